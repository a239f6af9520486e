// The air path forms' member lists and name check, and the VAV terminals'
// mirrors and the differences between the three twins.
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>

#include "editor/core/registry.h"
#include "editor/mainwin/member_grid_table.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

// Puts nodes and path objects into the fixture's document, then drives property forms over them
// and compares what the forms list, report and store. Some tests build a TPropertyForm directly
// and poke its grid or fields. Others hand Script a lambda before calling EditSystemData or
// EditDeviceData; the lambda acts as the user, and its return value is the dialog result. The
// document and the dialog recorder are shared within a test, so queued answers and shown messages
// carry over until cleared.
class AirPathVavFormsTest : public FormsTest {
protected:
    // Files the object in the list its class belongs to and returns the pointer that Add gives
    // back, since the local one has been moved from.
    TSystemData* AddPath(const std::string& cls, const std::string& name) {
        auto obj = CreateSystemData(cls, &doc);
        obj->SetName(name);
        return doc.List(*GroupOfClass(cls)).Add(std::move(obj));
    }
};

TEST_F(AirPathVavFormsTest, MemberNamesFollowTheExactTypeInRowOne) {
    TGraphNode* p1 = Insert("TZoneSupplyPlenum");
    Insert("TZoneSplitter");
    Insert("TZoneReturnPlenum");
    TGraphNode* p2 = Insert("TZoneSupplyPlenum");
    const FormDescription& supply = Form("TFrmAirLoopHVAC_SupplyPath");
    TPropertyForm form(supply, &doc);
    IMemberGrid& grid = *form.MembersGrid();
    // The last two arguments are column and row. Row 1 offers the member types of this kind of
    // path, row 2 the names of drawn nodes of the type chosen above it.
    EXPECT_EQ(GridListItems(supply, doc, grid, 1, 1),
              (std::vector<std::string>{"AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:SupplyPlenum"}));
    grid.SetCellValue(1, 1, "AirLoopHVAC:SupplyPlenum");
    grid.SetCellValue(2, 1, "airloophvac:supplyplenum");  // other letter case: no match
    grid.SetCellValue(3, 1, "AirLoopHVAC:ReturnPlenum");  // a return type on a supply path
    // Both supply plenums come back in the order they were inserted; the splitter and the return
    // plenum are left out.
    EXPECT_EQ(GridListItems(supply, doc, grid, 1, 2),
              (std::vector<std::string>{p1->Text, p2->Text}));
    // Column 2 fails on letter case, column 3 on the wrong kind of path, and column 4 has no type
    // in row 1 at all.
    for (int col : {2, 3, 4}) EXPECT_TRUE(GridListItems(supply, doc, grid, col, 2).empty()) << col;

    const FormDescription& ret = Form("TFrmAirLoopHVAC_ReturnPath");
    TPropertyForm retForm(ret, &doc);
    IMemberGrid& retGrid = *retForm.MembersGrid();
    retGrid.SetCellValue(1, 1, "AirLoopHVAC:ReturnPlenum");
    // One return plenum was drawn, so one name; the two supply plenums don't count here.
    EXPECT_EQ(GridListItems(ret, doc, retGrid, 1, 2).size(), 1u);
    EXPECT_EQ(GridListItems(ret, doc, retGrid, 1, 1),
              (std::vector<std::string>{"AirLoopHVAC:ZoneMixer", "AirLoopHVAC:ReturnPlenum"}));
}

TEST_F(AirPathVavFormsTest, PathNamesAreUniqueAcrossSupplyAndReturn) {
    ScopedLanguage lang(Language::English);
    AddPath("TAirLoopHVAC_ReturnPath", "Back");
    TSystemData* supply = AddPath("TAirLoopHVAC_SupplyPath", "Out");
    supply->SetProp("SupplyAirPathInletNodeName", "N1");
    std::vector<std::string> seen;
    Script([&](TPropertyForm& form) {
        EXPECT_EQ(form.windowTitle().toStdString(), "AirLoopHVAC:SupplyPath");
        EXPECT_EQ(form.MembersGrid()->ColCount(), 3);  // no members: three spare columns
        EXPECT_NE(form.findChild<QWidget*>("Star_MembersList"), nullptr);  // members starred
        seen = Exit(form, "Name", "Back");
        EXPECT_TRUE(Exit(form, "Name", "Out").empty());  // its own name
        // The check of "Out" came last, so the clashing name has to be typed again for the
        // accepted form to store it.
        Type(form, "Name", "Back");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditSystemData("TFrmAirLoopHVAC_SupplyPath", *supply, false));
    EXPECT_EQ(seen, std::vector<std::string>{"The Name Has Already Existed"});
    EXPECT_EQ(supply->Name(), "Back");  // reported, stored all the same
}

// The model keeps mirrored properties equal; the form's mirrors follow
// every keystroke of the source into its targets.
TEST_F(AirPathVavFormsTest, HotWaterMirrorsFollowEveryKeystroke) {
    TGraphNode* node = Insert("TSingleDuct_VAV_Reheat_CoilHW");
    TDeviceData& data = *node->Data();
    data.SetProp("NameOfSystem", "Box");
    data.SetProp("DamperAirOutletNode", "Damper");
    data.SetProp("CoilName", "Coil");
    data.SetProp("CoilAirOutletNode", "Out");
    // An empty UnitAirInletNode makes this form ask before saving, and no answer is queued here,
    // so it gets a filler value along with the other nodes.
    for (const char* p : {"SystemAvailabilitySchedule", "UnitAirInletNode", "CoilWaterInletNode",
                          "CoilWaterOutletNode"})
        data.SetProp(p, "n");
    std::vector<std::string> typed;
    Script([&](TPropertyForm& form) {
        EXPECT_EQ(form.Pages()->currentIndex(), 1);  // opens on "Coil"
        // Only the sources were set above; these four targets must already show the sources' text
        // when the form opens.
        EXPECT_EQ(TextIn(form, "ComponentName1"), "Box");
        EXPECT_EQ(TextIn(form, "CoilAirInletNode"), "Damper");
        EXPECT_EQ(TextIn(form, "NameOfReheatComponent"), "Coil");
        EXPECT_EQ(TextIn(form, "AirDistUnitOutletNodeName"), "Out");
        auto* source = qobject_cast<QLineEdit*>(form.Control("CoilAirOutletNode"));
        // Clearing counts as a change too: both targets go empty, then read "A" and "AB" as the
        // two keys arrive.
        source->clear();
        typed.push_back(TextIn(form, "UnitAirOutletNode") + "|" +
                        TextIn(form, "AirDistUnitOutletNodeName"));
        for (const char* key : {"A", "B"}) {
            source->insert(key);
            typed.push_back(TextIn(form, "UnitAirOutletNode") + "|" +
                            TextIn(form, "AirDistUnitOutletNodeName"));
        }
        Type(form, "NameOfSystem", "Box2");
        return int(QDialog::Accepted);
    });
    EditDeviceData("TFrmSingleDuct_VAV_Reheat_CoilHW", *node);
    EXPECT_EQ(typed, (std::vector<std::string>{"|", "A|A", "AB|AB"}));
    EXPECT_EQ(data.GetProp("UnitAirOutletNode"), "AB");
    EXPECT_EQ(data.GetProp("AirDistUnitOutletNodeName"), "AB");
    EXPECT_EQ(data.GetProp("ComponentName1"), "Box2");
}

// The electric twin drops the required checks of the unit's nodes, the
// hot-water one keeps them; the form without reheat mirrors its outlet.
TEST_F(AirPathVavFormsTest, TwinsDifferInRequiredNodesAndMirrors) {
    struct Case {
        const char* nodeClass;
        // Whether saving with a blank unit air inlet brings up the incomplete-data question.
        bool asks;
    };
    for (const Case& c : {Case{"TSingleDuct_VAV_Reheat_CoilHW", true},
                          Case{"TSingleDuct_VAV_Reheat_CoilHE", false}}) {
        TGraphNode* node = Insert(c.nodeClass);
        // One list serves both twins: Control gives null for a field the form lacks, and the loop
        // skips it.
        Script([](TPropertyForm& form) {
            // Fill every required field but the unit's air inlet.
            for (const char* p :
                 {"SystemAvailabilitySchedule", "DamperAirOutletNode", "CoilWaterInletNode",
                  "CoilWaterOutletNode", "CoilAirOutletNode", "HeatingCoilAirOutletNode",
                  "NameOfSystem", "CoilName", "AirDistributionUnitName"})
                if (form.Control(p)) Type(form, p, std::string("x") + p);
            Type(form, "UnitAirInletNode", "");
            return int(QDialog::Accepted);
        });
        // Queued for both twins, though only the hot-water one is expected to use it.
        Dialogs().answers.push_back(platform::ui::Answer::Yes);
        EditDeviceData(FormClassNameFor(c.nodeClass), *node);
        const auto texts = Texts();
        const bool asked = std::find(texts.begin(), texts.end(),
                                     "Required Data is Not Completed,Save?") != texts.end();
        EXPECT_EQ(asked, c.asks) << c.nodeClass;
        Dialogs().answers.clear();
        // Without this the electric pass would still find the hot-water form's question among the
        // texts and count as having asked.
        Dialogs().shown.clear();
    }

    TGraphNode* plain = Insert("TSingleDuct_VAV_NoReheat");
    Script([](TPropertyForm& form) {
        Type(form, "UnitAirOutletNode", "ZoneIn");
        EXPECT_EQ(TextIn(form, "AirDistUnitOutletNodeName"), "ZoneIn");
        // The mirror is checked while the form is open, so nothing needs to be saved.
        return int(QDialog::Rejected);
    });
    EditDeviceData("TFrmSingleDuct_VAV_NoReheat", *plain);
}

TEST_F(AirPathVavFormsTest, ElectricEfficiencyIsBoundedAndShowsTheCoilPage) {
    ScopedLanguage lang(Language::English);
    TPropertyForm form(Form("TFrmSingleDuct_VAV_Reheat_CoilHE"), &doc);
    EXPECT_EQ(form.Pages()->currentIndex(), 0);
    // The upper limit is inclusive: 1 passes, 1.5 is refused.
    EXPECT_TRUE(Exit(form, "HeatingEfficiencyoftheCoil", "1").empty());
    // Moves to a page other than the coil's, so that index 1 afterwards can only come from the
    // failed check switching pages.
    form.Pages()->setCurrentIndex(2);
    EXPECT_EQ(
        Exit(form, "HeatingEfficiencyoftheCoil", "1.5"),
        std::vector<std::string>{"Efficiency of the Coil must be smaller than the maximization 1"});
    EXPECT_EQ(form.Pages()->currentIndex(), 1);
    EXPECT_TRUE(Exit(form, "HeatingNominalCapacityoftheCoil", "AutoSize").empty());
    EXPECT_EQ(Exit(form, "MaximumAirFlowRate", "-1").size(), 1u);
}

}  // namespace
}  // namespace plenarium::forms::testing
