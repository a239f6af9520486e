// Operation-scheme, controller and outdoor-air node forms: which list a
// scheme's name is checked against, the grid rows' lists, the two-filter
// curve list, and the checks that differ from the usual ones.
#include <QHeaderView>
#include <QPushButton>

#include "editor/core/name_integrity.h"
#include "editor/mainwin/member_grid_table.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;
using Items = std::vector<std::string>;

class OperationControllerFormsTest : public FormsTest {
protected:
    TSystemData* Add(const std::string& cls, const std::string& name = {}) {
        TSystemData* obj = doc.List(*GroupOfClass(cls)).Add(CreateSystemData(cls, &doc));
        if (!name.empty()) obj->SetName(name);
        return obj;
    }
    TGraphNode* Boiler(const std::string& in, const std::string& out) {
        TGraphNode* boiler = Insert("TBoiler_Simple");
        boiler->Data()->SetProp("BoilerWaterInletNode", in);
        boiler->Data()->SetProp("BoilerWaterOutletNode", out);
        return boiler;
    }
};

// Every scheme checks its name against all operation schemes, whatever
// their types: the engine stops on two schemes of one name. A name equal to
// a drawn component's is no clash.
TEST_F(OperationControllerFormsTest, SchemeNamesAreCheckedAgainstEveryScheme) {
    const std::string drawn = Insert("TBoiler_Simple")->Text;
    doc.ClearSelection();  // a selected node is the one being edited
    Add("TCoolingLoadRangeBasedOperation", "Scheme_A");
    Add("TOutdoorDrybulbTemperatureDifferenceBasedOperation", "Scheme_D");
    const Items exists = {Editor().MsgNameExists};
    for (const char* name :
         {"TFrmCoolingLoadRangeBasedOperation", "TFrmHeatingLoadRangeBasedOperation",
          "TFrmOutdoorDrybulbRangeBasedOperation", "TFrmOutdoorRhpercentRangeBasedOperation",
          "TFrmOutdoorWetbulbRangeBasedOperation", "TFrmComponentSetpointBasedOperation",
          "TFrmUncontrolledLoopOperation", "TFrmOutDoorDrybulbTemperatureDifferenceBasedOperation",
          "TFrmOutdoorWetbulbTemperatureDifferenceBasedOperation"}) {
        SCOPED_TRACE(name);
        TPropertyForm form(Form(name), &doc);
        EXPECT_TRUE(Exit(form, "Name", drawn).empty());
        EXPECT_EQ(Exit(form, "Name", "Scheme_A"), exists);
        EXPECT_EQ(Exit(form, "Name", "Scheme_D"), exists);
        EXPECT_TRUE(Exit(form, "Name", "Scheme_B").empty());
    }
}

TEST_F(OperationControllerFormsTest, GridShapes) {
    struct Case {
        std::string form;
        int rows, poleWidth;
    };
    const std::vector<Case> cases = {
        {"TFrmCoolingLoadRangeBasedOperation", 3, 120},
        {"TFrmOutdoorWetbulbRangeBasedOperation", 3, 120},
        {"TFrmComponentSetpointBasedOperation", 6, 120},
        {"TFrmOutDoorDrybulbTemperatureDifferenceBasedOperation", 3, 140},
        {"TFrmOutdoorWetbulbTemperatureDifferenceBasedOperation", 3, 140},
        {"TFrmController_MechanicalVentilation", 6, 120},
        {"TFrmOutsideAirInletNodeList", 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        TPropertyForm form(Form(c.form), &doc);
        ASSERT_NE(form.MembersGrid(), nullptr);
        EXPECT_EQ(form.MembersGrid()->RowCount(), c.rows);
        auto* table = dynamic_cast<TMemberGridTable*>(form.MembersGrid());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->verticalHeader()->maximumWidth(), c.poleWidth);
    }
}

// What each grid row offers; a row without items is typed.
TEST_F(OperationControllerFormsTest, GridRowsOfferTheirLists) {
    TGraphNode* b1 = Boiler("Shared_In", "B1_Out");
    TGraphNode* b2 = Boiler("Shared_In", "B2_Out");
    doc.Names.Set(NameArea::Classes, 0, "TBoiler_Simple");
    doc.Names.Set(NameArea::Types, 0, "Boiler:HotWater");
    doc.Names.Set(NameArea::Zones, 0, "Zone_1");
    Add("TPlantEquipmentList", "EL_1");
    Add("TPlantEquipmentList", "EL_2");
    Add("TSchedule_Compact", "Sch_1");
    const Items nodes = {"Shared_In", "B2_Out", "B1_Out"};
    struct Case {
        std::string form;
        int row;
        Items items;
    };
    const std::vector<Case> cases = {
        {"TFrmHeatingLoadRangeBasedOperation", 1, {}},
        {"TFrmHeatingLoadRangeBasedOperation", 2, {}},
        {"TFrmHeatingLoadRangeBasedOperation", 3, {"EL_2", "EL_1"}},
        {"TFrmOutdoorRhpercentRangeBasedOperation", 3, {"EL_2", "EL_1"}},
        {"TFrmOutdoorWetbulbTemperatureDifferenceBasedOperation", 2, {}},
        {"TFrmOutdoorWetbulbTemperatureDifferenceBasedOperation", 3, {"EL_2", "EL_1"}},
        {"TFrmOutDoorDrybulbTemperatureDifferenceBasedOperation", 3, {"EL_2", "EL_1"}},
        {"TFrmComponentSetpointBasedOperation", 1, {"Boiler:HotWater"}},  // two boilers, one type
        {"TFrmComponentSetpointBasedOperation", 2, {b2->DataName(), b1->DataName()}},
        {"TFrmComponentSetpointBasedOperation", 3, nodes},
        {"TFrmComponentSetpointBasedOperation", 5, {"autosize"}},
        {"TFrmComponentSetpointBasedOperation", 6, {"Heating", "Cooling", "Dual"}},
        {"TFrmController_MechanicalVentilation", 1, {"Zone_1"}},
        {"TFrmController_MechanicalVentilation", 3, {}},
        {"TFrmController_MechanicalVentilation", 6, {"Sch_1"}},
        {"TFrmOutsideAirInletNodeList", 1, nodes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form + " row " + std::to_string(c.row));
        const FormDescription& d = Form(c.form);
        TPropertyForm form(d, &doc);
        IMemberGrid& grid = *form.MembersGrid();
        grid.SetCellValue(1, 1, "Boiler:HotWater");
        EXPECT_EQ(GridListItems(d, doc, grid, 1, c.row), c.items);
    }
    // The equipment names follow the type in row 1 of their own column.
    const FormDescription& setpoint = Form("TFrmComponentSetpointBasedOperation");
    TPropertyForm form(setpoint, &doc);
    form.MembersGrid()->SetCellValue(2, 1, "Chiller:Electric");
    EXPECT_TRUE(GridListItems(setpoint, doc, *form.MembersGrid(), 2, 2).empty());
}

// A range of a temperature-difference scheme shows three rows and keeps
// four cells, the unshown fourth empty; the reference node is stored with
// the name.
TEST_F(OperationControllerFormsTest, DifferenceSchemeStoresFourCellsPerRange) {
    TSystemData* scheme = Add("TOutdoorDrybulbTemperatureDifferenceBasedOperation");
    scheme->Cells = {"-5", "5", "EqList1", "stray"};
    Script([](TPropertyForm& form) {
        IMemberGrid& grid = *form.MembersGrid();
        EXPECT_EQ(grid.ColCount(), 4);
        EXPECT_EQ(grid.GetCellValue(1, 3), "EqList1");
        const Items range = {"0", "5", "EqList2"};
        for (int r = 1; r <= 3; ++r) grid.SetCellValue(2, r, range[r - 1]);
        Type(form, "ReferenceTemperatureNodeName", "Ref_Node");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(
        EditSystemData("TFrmOutDoorDrybulbTemperatureDifferenceBasedOperation", *scheme, true));
    EXPECT_EQ(scheme->Cells, (Items{"-5", "5", "EqList1", "", "0", "5", "EqList2", ""}));
    EXPECT_EQ(*scheme->FindProp("ReferenceTemperatureNodeName"), "Ref_Node");
}

// A node name renamed or deleted reaches the schemes' node fields alike: a
// temperature-difference scheme's reference node and a setpoint operation's
// node cells follow or are emptied; the limits, types and names of equal
// text keep it.
TEST_F(OperationControllerFormsTest, NodeRenamesAndDeletesReachTheSchemesNodeFields) {
    const std::string kOld = "Same", kNew = "Renamed";
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "deleted" : "renamed");
        doc.List(Group::Operations).Clear();
        TSystemData* difference = Add("TOutdoorDrybulbTemperatureDifferenceBasedOperation", "D");
        difference->SetProp("ReferenceTemperatureNodeName", kOld);
        difference->Cells = {kOld, kOld, kOld, ""};
        TSystemData* setpoint = Add("TComponentSetpointBasedOperation", "C");
        setpoint->Cells = {kOld, kOld, kOld, kOld, kOld, kOld};
        if (deleting)
            RemoveNodeNameReferences(doc, kOld);
        else
            RenameNodeName(doc, kOld, kNew);
        const std::string now = deleting ? "" : kNew;
        EXPECT_EQ(*difference->FindProp("ReferenceTemperatureNodeName"), now);
        EXPECT_EQ(difference->Cells, (Items{kOld, kOld, kOld, ""}));
        EXPECT_EQ(setpoint->Cells, (Items{kOld, kOld, now, now, kOld, kOld}));
    }
}

// Quadratic curves, then cubic ones, each in list order, the same at every opening.
TEST_F(OperationControllerFormsTest, RecoveryVentilatorCurvesAreQuadraticThenCubic) {
    Add("TCurve_Cubic", "Cubic_1");
    Add("TCurve_Quadratic", "Quad_1");
    Add("TCurve_Biquadratic", "Biquad_1");
    Add("TCurve_Quadratic", "Quad_2");
    TPropertyForm form(Form("TFrmZoneHVAC_EnergyRecoveryVentilator_Controller"), &doc);
    auto* combo = dynamic_cast<TFormCombo*>(form.Control("ElectronicEnthalpyLimitCurveName"));
    ASSERT_NE(combo, nullptr);
    for (int opening = 0; opening < 2; ++opening) {
        combo->DropDown();
        EXPECT_EQ(combo->Items(), (Items{"Quad_1", "Quad_2", "Cubic_1"}));
    }
    TPropertyForm oa(Form("TFrmController_OutsideAir"), &doc);
    auto* all = dynamic_cast<TFormCombo*>(oa.Control("ElectronicEnthalpyLimitCurveName"));
    all->DropDown();
    EXPECT_EQ(all->Items().size(), 4u);
}

TEST_F(OperationControllerFormsTest, FieldChecks) {
    ScopedLanguage lang(Language::English);
    struct Case {
        std::string form, prop, text;
        Items messages;
    };
    const std::string oa = "TFrmController_OutsideAir", coil = "TFrmController_Simple",
                      erv = "TFrmZoneHVAC_EnergyRecoveryVentilator_Controller",
                      node = "TFrmOutsideAirNode";
    const std::vector<Case> cases = {
        // No type: only double-byte text fails, the bound compares 0.
        {oa, "MinimumOutdoorAirFlowRate", "-5", {}},
        {oa, "MaximumOutdoorAirFlowRate", "abc", {}},
        {oa, "MaximumOutdoorAirFlowRate", "流量", {"Chinese characters is not allowed"}},
        // The tolerance's own item passes its check.
        {coil, "ControllerConvergenceTorerance", "autosize", {}},
        {coil, "ControllerConvergenceTorerance", "abc", {"Torerance must be decimal"}},
        {erv, "EnthalpyHighLimit", "high", {"Enthalpy High Limit  must be decimal"}},
        {node, "HeightAboveGround", "tall", {"Height above ground must be decimal"}},
        {node, "HeightAboveGround", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form + "." + c.prop + " = " + c.text);
        TPropertyForm form(Form(c.form), &doc);
        EXPECT_EQ(Exit(form, c.prop, c.text), c.messages);
    }
    // Names that take any text.
    for (const std::string& name : {oa, node}) {
        TPropertyForm form(Form(name), &doc);
        EXPECT_FALSE(form.HasExitHandler(form.Control("Name"))) << name;
    }
    // The water-coil form's Cancel button is BtCancel.
    TPropertyForm coilForm(Form(coil), &doc);
    EXPECT_EQ(coilForm.CancelButton()->objectName().toStdString(), "BtCancel");
}

// OK asks about missing data only where a field is required.
TEST_F(OperationControllerFormsTest, OkAsksOnlyForRequiredFields) {
    ScopedLanguage lang(Language::English);
    TSystemData* node = Add("TOutsideAirNode");
    Script([](TPropertyForm& form) {
        EXPECT_EQ(TextIn(form, "Name"), "");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditSystemData("TFrmOutsideAirNode", *node, true));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(node->Name(), "");
    EXPECT_EQ(*node->FindProp("HeightAboveGround"), "");

    TSystemData* controller = Add("TController_OutsideAir");
    Script([](TPropertyForm&) { return int(QDialog::Accepted); });
    Dialogs().answers.push_back(platform::ui::Answer::No);
    EXPECT_FALSE(EditSystemData("TFrmController_OutsideAir", *controller, true));
    EXPECT_EQ(Texts(), Items{Editor().MsgDataIncomplete});
}

}  // namespace
}  // namespace plenarium::forms::testing
