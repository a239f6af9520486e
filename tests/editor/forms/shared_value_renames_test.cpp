// Renames through the real driver when a value is reached through several
// property names (shared values): every name's rule sees the change, the
// first-declared control's text is what is stored and what references get,
// and one store renames a value once.
#include "editor/core/linking.h"
#include "editor/core/registry.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

class SharedValueRenamesTest : public FormsTest {
protected:
    // `unit` linked by its air outlet to a downstream fan; a node list and a
    // branch name the unit and its outlet node name.
    struct Diagram {
        TGraphNode* unit = nullptr;
        TGraphNode* down = nullptr;
        std::string outletProp;  // the property of the unit's air outlet port
        std::string oldOutlet;
        TSystemData* nodeList = nullptr;
        TSystemData* branch = nullptr;
        TSystemData* equipment = nullptr;
    };

    Diagram Build(const std::string& cls) {
        Diagram d;
        d.unit = Insert(cls);
        d.down = Insert("TFan_Simple_ConstVolume");
        int out = -1;
        for (size_t i = 0; i < d.unit->Outlets.size(); ++i)
            if (d.unit->Outlets[i].Medium == mdAir) out = static_cast<int>(i);
        EXPECT_GE(out, 0) << cls;
        d.outletProp = d.unit->Outlets[out].PortName;
        EXPECT_NE(LinkPorts(doc, d.unit, out, d.down, 0, {}), nullptr);
        d.oldOutlet = d.unit->Data()->GetProp(d.outletProp);

        d.nodeList = Add("TNodeList", Group::NodeLists);
        d.nodeList->Cells = {"Other", d.oldOutlet};
        d.branch = Add("TBranch", Group::Branches);
        d.branch->Cells = {"AirTerminal", d.unit->Text, "In", d.oldOutlet, "ACTIVE"};
        d.equipment = Add("TZoneEquipmentList", Group::EquipmentLists);
        d.equipment->Cells = std::vector<std::string>(d.equipment->ColCount(), "");
        d.equipment->Cells[1] = d.unit->Text;
        return d;
    }

    TSystemData* Add(const std::string& cls, Group g) {
        return doc.List(g).Add(CreateSystemData(cls, &doc));
    }

    void Edit(TGraphNode& node, std::function<void(TPropertyForm&)> typing) {
        Script([typing](TPropertyForm& form) {
            typing(form);
            return int(QDialog::Accepted);
        });
        for (int i = 0; i < 4; ++i) Dialogs().answers.push_back(platform::ui::Answer::Yes);
        EditDeviceData(FormClassNameFor(node.ClassName()), node);
        Dialogs().answers.clear();
    }
};

TEST_F(SharedValueRenamesTest, OutletRenameReachesDownstreamNodeListAndBranch) {
    for (const char* cls :
         {"TSingleDuct_VAV_Reheat_CoilHE", "TSingleDuct_VAV_Reheat_CoilHW",
          "TSingleDuct_VAV_NoReheat", "TSingleDuct_SeriesPiu_Reheat_CoilHE",
          "TSingleDuct_SeriesPiu_Reheat_CoilHW", "TSingleDuct_ParallelPiu_Reheat_CoilHE",
          "TSingleDuct_ParallelPiu_Reheat_CoilHW", "TFan_Simple_ConstVolume"}) {
        SCOPED_TRACE(cls);
        Diagram d = Build(cls);
        ASSERT_FALSE(d.oldOutlet.empty());
        const std::string prop = d.outletProp;
        Edit(*d.unit, [prop](TPropertyForm& form) { Type(form, prop, "NEW_OUT"); });
        EXPECT_EQ(d.unit->Data()->GetProp(d.outletProp), "NEW_OUT");
        EXPECT_EQ(d.down->PortNodeName(d.down->Inlets[0]), "NEW_OUT");
        EXPECT_EQ(d.nodeList->Cells, (std::vector<std::string>{"Other", "NEW_OUT"}));
        EXPECT_EQ(d.branch->Cells[3], "NEW_OUT");
    }
}

TEST_F(SharedValueRenamesTest, RenameThroughTheSharedNameReachesBranchAndEquipmentList) {
    Diagram d = Build("TSingleDuct_VAV_Reheat_CoilHW");
    // NameOfSystem mirrors into ComponentName1, its later twin.
    Edit(*d.unit, [](TPropertyForm& form) { Type(form, "NameOfSystem", "VAV_NEW"); });
    EXPECT_EQ(d.unit->Text, "VAV_NEW");
    EXPECT_EQ(d.unit->Data()->GetProp("ComponentName1"), "VAV_NEW");
    EXPECT_EQ(d.branch->Cells[1], "VAV_NEW");
    EXPECT_EQ(d.equipment->Cells[1], "VAV_NEW");
}

TEST_F(SharedValueRenamesTest, FirstDeclaredControlWinsAndNothingIsRenamedToTheOther) {
    Diagram d = Build("TSingleDuct_VAV_Reheat_CoilHW");
    // The later-declared twin edited without a mirror back: its text is lost.
    Edit(*d.unit, [](TPropertyForm& form) {
        Type(form, "CoilAirOutletNode", "NEW_OUT");
        Type(form, "AirDistUnitOutletNodeName", "STRAY");
    });
    for (const char* p : {"UnitAirOutletNode", "CoilAirOutletNode", "AirDistUnitOutletNodeName"})
        EXPECT_EQ(d.unit->Data()->GetProp(p), "NEW_OUT") << p;
    EXPECT_EQ(d.down->PortNodeName(d.down->Inlets[0]), "NEW_OUT");
    EXPECT_EQ(d.nodeList->Cells[1], "NEW_OUT");
    EXPECT_EQ(d.branch->Cells[3], "NEW_OUT");

    // Only the later twin typed: the stored value stays, nothing is renamed.
    Edit(*d.unit, [](TPropertyForm& form) { Type(form, "AirDistUnitOutletNodeName", "STRAY"); });
    EXPECT_EQ(d.unit->Data()->GetProp("AirDistUnitOutletNodeName"), "NEW_OUT");
    EXPECT_EQ(d.nodeList->Cells[1], "NEW_OUT");
}

TEST_F(SharedValueRenamesTest, AValueWithTwoPortsIsRenamedEverywhere) {
    // The parallel hot-water unit's mixer outlet is also its coil's air inlet,
    // two internal ports over one stored text.
    TGraphNode* unit = Insert("TSingleDuct_ParallelPiu_Reheat_CoilHW");
    const std::string old = unit->Data()->GetProp("ZoneMixerOutletNode");
    ASSERT_EQ(unit->Data()->GetProp("CoilAirInletNode"), old);
    TSystemData* list = Add("TNodeList", Group::NodeLists);
    list->Cells = {old, "Other", old};
    Edit(*unit, [](TPropertyForm& form) { Type(form, "ZoneMixerOutletNode", "MIX_OUT"); });
    EXPECT_EQ(unit->Data()->GetProp("CoilAirInletNode"), "MIX_OUT");
    EXPECT_EQ(list->Cells, (std::vector<std::string>{"MIX_OUT", "Other", "MIX_OUT"}));
}

}  // namespace
}  // namespace plenarium::forms::testing
