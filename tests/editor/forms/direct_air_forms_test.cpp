// The direct-air and purchased-air forms: the checks their tables give,
// among them a required field without a star and text-only rate checks, and
// the node name a form's store carries to the zone the unit feeds.
#include "editor/core/linking.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

// A text left in a field: the messages its exit check shows and whether it
// leaves RequiredFieldMissing set.
struct Leave {
    const char* field;
    const char* text;
    std::vector<std::string> messages = {};
    bool missing = false;
};

class DirectAirFormsTest : public FormsTest {
protected:
    void ExpectLeaving(const char* formClass, const std::vector<Leave>& leaves) {
        TPropertyForm form(*Forms().Find(formClass), &doc);
        for (const Leave& l : leaves) {
            SCOPED_TRACE(std::string(l.field) + " = '" + l.text + "'");
            Dialogs().shown.clear();
            Editor().RequiredFieldMissing = false;
            Type(form, l.field, l.text);
            form.RunExitHandler(form.Control(l.field));
            EXPECT_EQ(Texts(), l.messages);
            EXPECT_EQ(Editor().RequiredFieldMissing, l.missing);
        }
        Editor().RequiredFieldMissing = false;
    }
};

TEST_F(DirectAirFormsTest, DirectAirRateIsATextCheck) {
    ScopedLanguage lang(Language::English);
    ExpectLeaving("TFrmDIRECTAIR",
                  {{"MaximumAirFlowRate", "abc"}, {"MaximumAirFlowRate", "", {}, true}});
}

TEST_F(DirectAirFormsTest, PurchasedAirChecksFollowTheTable) {
    ScopedLanguage lang(Language::English);
    const std::string below = " must be larger than the minimization 0";
    ExpectLeaving("TFrmPurchasedAir",
                  {{"HeatingSupplyAirTemp", "0.1"},
                   {"HeatingSupplyAirTemp", "99.9"},
                   // The engine refuses the bounds themselves.
                   {"HeatingSupplyAirTemp", "0", {"Heating Supply Air Temp" + below}},
                   {"HeatingSupplyAirTemp",
                    "100",
                    {"Heating Supply Air Temp must be smaller than the maximization 100"}},
                   {"HeatingSupplyAirTemp", "-0.1", {"Heating Supply Air Temp" + below}},
                   {"HeatingSupplyAirTemp",
                    "100.1",
                    {"Heating Supply Air Temp must be smaller than the maximization 100"}},
                   {"HeatingSupplyAirTemp", "", {}, true},  // required, though it shows no star
                   {"MaximumCoolingAirFlowRate", "-1", {"Maximum Cooling Air Flow Rate" + below}},
                   {"MaximumHeatingAirFlowRate", "AutoSize"},
                   {"MaximumCoolingAirFlowRate", "AUTOSIZE"},
                   {"OutsideAirFlowRate", "autoSize"},
                   // Nothing checks these.
                   {"CoolingSupplyAirTemp", "x"},
                   {"HeatingSupplyAirHumidityRatio", "x"},
                   {"CoolingSupplyAirHumidityRatio", ""}});
    ScopedLanguage chinese(Language::Chinese);
    ExpectLeaving("TFrmPurchasedAir",
                  {{"MaximumCoolingAirFlowRate", "-1", {"最大供冷空气流量必须大于下限 0"}}});
}

// A unit's node renamed in its form: the zone it feeds follows where its
// inlet field named that node, and keeps the inlet node list that names the
// inlets of several units (the list's cell follows instead).
TEST_F(DirectAirFormsTest, RenamedNodeReachesTheZoneButNotItsInletNodeList) {
    const std::string kZone = "TControlledZoneEquipConfiguration";
    const struct {
        const char* cls;
        const char* form;
    } units[] = {{"TDirectAir", "TFrmDIRECTAIR"}, {"TPurchasedAir", "TFrmPurchasedAir"}};
    for (const auto& [cls, formClass] : units) {
        for (bool twoUnits : {false, true}) {
            SCOPED_TRACE(std::string(cls) + (twoUnits ? ", two units" : ", one unit"));
            doc.Clear();
            TGraphNode* zone = Insert(kZone);
            TGraphNode* unit = Insert(cls);
            ASSERT_NE(LinkPorts(doc, unit, 0, zone, 0, {}), nullptr);
            const std::string old = unit->Data()->GetProp("ZoneSupplyAirNodeName");
            TGraphNode* other = nullptr;
            TSystemData* list = nullptr;
            if (twoUnits) {
                other = Insert(cls);
                ASSERT_NE(LinkPorts(doc, other, 0, zone, 1, {}), nullptr);
                auto made = CreateSystemData("TNodeList", &doc);
                made->SetName("G_Inlet Nodelist");
                made->Cells = {old, other->Data()->GetProp("ZoneSupplyAirNodeName")};
                list = doc.List(Group::NodeLists).Add(std::move(made));
                zone->Data()->SetProp("ZoneAirInletNodes", "G_Inlet Nodelist");
            }
            const std::string otherNode =
                other ? other->Data()->GetProp("ZoneSupplyAirNodeName") : "";
            Script([](TPropertyForm& form) {
                Type(form, "ZoneSupplyAirNodeName", "NEW_NODE");
                return int(QDialog::Accepted);
            });
            Dialogs().answers = {platform::ui::Answer::Yes};
            EditDeviceData(formClass, *unit);
            Dialogs().answers.clear();
            EXPECT_EQ(unit->Data()->GetProp("ZoneSupplyAirNodeName"), "NEW_NODE");
            EXPECT_EQ(zone->Data()->GetProp("ZoneAirInletNodes"),
                      twoUnits ? "G_Inlet Nodelist" : "NEW_NODE");
            if (twoUnits) {
                EXPECT_EQ(other->Data()->GetProp("ZoneSupplyAirNodeName"), otherNode);
                EXPECT_EQ(list->Cells, (std::vector<std::string>{"NEW_NODE", otherNode}));
            }
        }
    }
}

// A coil's outlet node renamed in the coil's form: the unit it feeds holds
// one node for both ports, so the zone the unit feeds follows too.
TEST_F(DirectAirFormsTest, ANodeRenamedUpstreamReachesTheZoneThroughTheUnit) {
    for (const char* cls : {"TDirectAir", "TPurchasedAir"}) {
        SCOPED_TRACE(cls);
        doc.Clear();
        TGraphNode* zone = Insert("TControlledZoneEquipConfiguration");
        TGraphNode* unit = Insert(cls);
        TGraphNode* coil = Insert("TCoil_Electric_Heating");
        ASSERT_NE(LinkPorts(doc, unit, 0, zone, 0, {}), nullptr);
        ASSERT_NE(LinkPorts(doc, coil, 0, unit, 0, {}), nullptr);
        Script([](TPropertyForm& form) {
            Type(form, "CoilAirOutletNode", "NEW_NODE");
            return int(QDialog::Accepted);
        });
        Dialogs().answers = {platform::ui::Answer::Yes};
        EditDeviceData("TFrmCOIL_Electric_Heating", *coil);
        Dialogs().answers.clear();
        EXPECT_EQ(coil->Data()->GetProp("CoilAirOutletNode"), "NEW_NODE");
        EXPECT_EQ(unit->Data()->GetProp("ZoneSupplyAirNodeName"), "NEW_NODE");
        EXPECT_EQ(zone->Data()->GetProp("ZoneAirInletNodes"), "NEW_NODE");
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
