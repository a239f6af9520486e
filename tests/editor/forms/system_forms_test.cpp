// The branch, member-list and loop forms through EditSystemData: the rename
// cascade, the member grid, the class-restricted lists and their checks.
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <map>

#include "editor/formkit/member_grid_binding.h"
#include "editor/mainwin/member_grid_table.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

// Tests that need the whole store path go through EditSystemData with a scripted form. Those that
// look at lists, checks or labels build a TPropertyForm directly on the fixture's document.
class SystemFormsTest : public FormsTest {
protected:
    // The object gets its name before it joins the list for its class, and the document's list
    // then takes it over. The returned pointer is for use while the object stays in that list.
    // `cls` must have a group, as the result of GroupOfClass is not checked.
    TSystemData* Add(const std::string& cls, const std::string& name = {}) {
        auto obj = CreateSystemData(cls, &doc);
        if (!name.empty()) obj->SetName(name);
        return doc.List(*GroupOfClass(cls)).Add(std::move(obj));
    }
    // Clears the recorded messages first, so the result holds what this one check raised. The exit
    // handler is called directly, which lets it run on a form that is not shown and has no focus
    // to lose.
    std::vector<std::string> Exit(TPropertyForm& form, const std::string& prop,
                                  const std::string& text) {
        Dialogs().shown.clear();
        Type(form, prop, text);
        form.RunExitHandler(form.Control(prop));
        return Texts();
    }
};

TEST_F(SystemFormsTest, RenameCascadesOnlyFromANonBlankDifferentName) {
    TSystemData* branch = Add("TBranch", "B1");
    TSystemData* list = Add("TBranchList", "BL");
    list->Cells = {"B1"};
    struct Case {
        std::string oldName, newName, listCell;
    };
    // The cases run in order on the same branch and list, so each list cell builds on the one
    // before. In the third case the list still holds B2 from the first.
    const std::vector<Case> cases = {
        {"B1", "B2", "B2"},  // renamed: the list follows
        {"B2", "B2", "B2"},  // the same name: nothing
        {"", "B3", "B2"},    // from blank: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldName + " -> " + c.newName);
        // Sets the starting name without the driver, and this leaves the list alone: blanking the
        // branch in the third case does not blank the B2 in its list.
        branch->SetName(c.oldName);
        Script([&c](TPropertyForm& form) {
            Type(form, "BranchName", c.newName);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(EditSystemData("TFrmBranch", *branch, false));
        EXPECT_EQ(branch->Name(), c.newName);
        EXPECT_EQ(list->Cells, std::vector<std::string>{c.listCell});
        // The document must not go on pointing at the branch as the edited object once the form
        // has closed.
        EXPECT_EQ(doc.EditedData, nullptr);
    }
}

TEST_F(SystemFormsTest, EveryResultButOkIsACancel) {
    TSystemData* list = Add("TBranchList");
    const std::string name = list->Name();
    // 3 is neither Accepted nor Rejected. It shows that the driver stores on Accepted and does not
    // merely test for Rejected.
    for (int result : {int(QDialog::Rejected), 3}) {
        Script([result](TPropertyForm& form) {
            Type(form, "BranchListName", "Changed");
            return result;
        });
        EXPECT_FALSE(EditSystemData("TFrmBranchList", *list, true));
        EXPECT_EQ(list->Name(), name);
        // A cancelled edit must not mark the document as changed either.
        EXPECT_FALSE(doc.Modified);
    }
}

TEST_F(SystemFormsTest, MemberGridLoadsWithThreeSpareColumnsAndStoresBack) {
    TSystemData* list = Add("TPlantEquipmentList");
    // Two members of two fields each, stored flat. The grid shows them turned: a column for each
    // member and a row for each field, both counted from 1.
    list->Cells = {"Boiler:Simple", "B1", "Chiller:Electric", "C1"};
    Script([](TPropertyForm& form) {
        IMemberGrid* grid = form.MembersGrid();
        // Two members and three spare columns make 5, and the Add button then makes it 6.
        EXPECT_EQ(grid->ColCount(), 5);
        EXPECT_EQ(grid->RowCount(), 2);
        form.findChild<QPushButton*>("BTNAdd")->click();
        EXPECT_EQ(grid->ColCount(), 6);
        // Clearing the type alone drops the whole member, although its name B1 is still in row 2.
        grid->SetCellValue(1, 1, "");  // an empty first field skips the member
        // Column 3 stays empty on purpose. On OK columns 1 and 3 are skipped, so the stored cells
        // are those of column 2 followed by those of column 4, with no gap.
        grid->SetCellValue(4, 1, "Pump:ConstantSpeed");
        grid->SetCellValue(4, 2, "P1");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditSystemData("TFrmPlantEquipmentList", *list, false));
    EXPECT_EQ(list->Cells,
              (std::vector<std::string>{"Chiller:Electric", "C1", "Pump:ConstantSpeed", "P1"}));
}

TEST_F(SystemFormsTest, ConnectorListOffersPlainSplittersAndMixersLastFirst) {
    // The zone splitter and the zone mixer are there to be left out. Two plain splitters are
    // needed to show the order.
    for (const char* cls : {"TMySplitter", "TZoneSplitter", "TMySplitter", "TMixer", "TZoneMixer"})
        Insert(cls);
    TSystemData* list = Add("TConnectorList");
    Script([this](TPropertyForm& form) {
        auto* splitters = dynamic_cast<TFormCombo*>(form.Control("NameOfConnector1"));
        auto* mixers = dynamic_cast<TFormCombo*>(form.Control("NameOfConnector2"));
        splitters->DropDown();
        mixers->DropDown();
        std::vector<std::string> expected;
        // Walks the drawing backwards to build the expected list, so the splitter inserted last
        // comes first.
        for (int i = doc.Objects.Count() - 1; i >= 0; --i)
            if (doc.Objects.Items(i)->ClassName() == "TMySplitter")
                expected.push_back(doc.Objects.Items(i)->Text);
        EXPECT_EQ(splitters->Items(), expected);
        // TMixer is offered and TZoneMixer is not.
        EXPECT_EQ(mixers->Items().size(), 1u);
        EXPECT_FALSE(form.Control("TypeOfConnector1")->isEnabled());
        return int(QDialog::Rejected);
    });
    EditSystemData("TFrmConnectorList", *list, false);
}

TEST_F(SystemFormsTest, ListDropDownWithAClassOffersOnlyThatClass) {
    Add("TPlantLoop", "PL");
    Add("TAirPrimaryLoop", "AL1");
    Add("TCondenserLoop", "CL");
    Add("TAirPrimaryLoop", "AL2");
    // A description made up for this test. BranchName merely gives the combo a property to stand
    // for; what is tested is the class given as the second argument of ListOf.
    FormDescription d{.formClass = "TFrmLoopProbe",
                      .dataClass = "TBranch",
                      .fields = {{.prop = "BranchName",
                                  .control = ControlKind::Combo,
                                  .list = ListOf("Loops", "TAirPrimaryLoop")}}};
    TPropertyForm form(d, &doc);
    auto* combo = dynamic_cast<TFormCombo*>(form.Control("BranchName"));
    combo->DropDown();
    // The plant and condenser loops are left out, and the air loop added last comes first.
    EXPECT_EQ(combo->Items(), (std::vector<std::string>{"AL2", "AL1"}));
}

TEST_F(SystemFormsTest, LoopChecksAndLists) {
    // The messages are compared as English text, so the language is fixed for the whole test.
    ScopedLanguage lang(Language::English);
    const FormDescription& condenser = *Forms().Find("TFrmCondenserLoop");
    TPropertyForm form(condenser, &doc);
    // The bound itself is allowed: 4 is refused and 5 passes.
    EXPECT_EQ(Exit(form, "MinimumLoopTemperature", "4"),
              std::vector<std::string>{
                  "Minimum Loop Tempperature must be larger than the minimization 5"});
    EXPECT_TRUE(Exit(form, "MinimumLoopTemperature", "5").empty());

    TPropertyForm plant(*Forms().Find("TFrmPlantLoop"), &doc);
    // The plant loop's maximum temperature accepts a value far below zero, so the condenser loop's
    // limit of 5 must not be carried over to it.
    EXPECT_TRUE(Exit(plant, "MaximumLoopTemp", "-40").empty());

    TPropertyForm branch(*Forms().Find("TFrmBranch"), &doc);
    // Autosize is accepted in place of a number, while a real number is still held to the lower
    // bound of 0.
    EXPECT_TRUE(Exit(branch, "MaximumBranchFlowRate", "Autosize").empty());
    EXPECT_EQ(Exit(branch, "MaximumBranchFlowRate", "-1"),
              std::vector<std::string>{"Max Flow Rate must be larger than the minimization 0"});
}

TEST_F(SystemFormsTest, AirLoopOutletNodesListNodesAndNodeListsSorted) {
    Add("TNodeList", "Alpha_List");
    TGraphNode* boiler = Insert("TBoiler_Simple");
    // The names are chosen to show that sorting ignores letter case. By character code the capital
    // Z of Zin would come before the small b of bout, yet bout is expected first.
    boiler->Data()->SetProp("BoilerWaterInletNode", "Zin");
    boiler->Data()->SetProp("BoilerWaterOutletNode", "bout");
    TPropertyForm form(*Forms().Find("TFrmAirPrimaryLoop"), &doc);
    auto* combo = dynamic_cast<TFormCombo*>(form.Control("AirLoopOutletNodes"));
    combo->DropDown();
    EXPECT_EQ(combo->Items(), (std::vector<std::string>{"Alpha_List", "bout", "Zin"}));
}

TEST_F(SystemFormsTest, PlantLoopBranchListsAreThereWhenTheFormOpens) {
    Add("TBranchList", "Supply");
    TPropertyForm form(*Forms().Find("TFrmPlantLoop"), &doc);
    // DropDown is deliberately not called: the list must already be filled when the form has been
    // built.
    auto* combo = dynamic_cast<TFormCombo*>(form.Control("PlantSideBranchListName"));
    EXPECT_EQ(combo->Items(), std::vector<std::string>{"Supply"});
}

}  // namespace
}  // namespace plenarium::forms::testing

namespace plenarium::forms::testing {
namespace {

TEST_F(SystemFormsTest, MemberGridRowsOfferTheirLists) {
    TGraphNode* boiler = Insert("TBoiler_Simple");
    boiler->Data()->SetProp("BoilerWaterInletNode", "B_In");
    boiler->Data()->SetProp("BoilerWaterOutletNode", "B_Out");
    Add("TBranch", "First");
    Add("TBranch", "Second");
    const FormDescription& branch = *Forms().Find("TFrmBranch");
    TPropertyForm form(branch, &doc);
    IMemberGrid& grid = *form.MembersGrid();
    // Row 2 names the component, and the lists of rows 3 and 4 depend on it. The last two
    // arguments of GridListItems are the column and then the row, so (1, 3) asks for the inlets of
    // the component in column 1.
    grid.SetCellValue(1, 2, boiler->Text);
    EXPECT_EQ(GridListItems(branch, doc, grid, 1, 3), std::vector<std::string>{"B_In"});
    EXPECT_EQ(GridListItems(branch, doc, grid, 1, 4), std::vector<std::string>{"B_Out"});
    EXPECT_TRUE(GridListItems(branch, doc, grid, 2, 3).empty());  // no component named
    // Row 5 has four choices whatever the component is; the test checks their number, not their
    // texts.
    EXPECT_EQ(GridListItems(branch, doc, grid, 1, 5).size(), 4u);

    const FormDescription& lists = *Forms().Find("TFrmBranchList");
    TPropertyForm listForm(lists, &doc);
    EXPECT_EQ(GridListItems(lists, doc, *listForm.MembersGrid(), 1, 1),
              (std::vector<std::string>{"Second", "First"}));
    // A component with two inlets offers both, in port order.
    TGraphNode* chiller = Insert("TChiller_Electric");
    // The chiller's node names begin with its data name, so the expected texts are built from it.
    const std::string c = chiller->DataName();
    grid.SetCellValue(2, 2, c);
    EXPECT_EQ(GridListItems(branch, doc, grid, 2, 3),
              (std::vector<std::string>{c + "_PlantSideInletNode", c + "_CondenserSideInletNode"}));
    // A sub-component's name finds its unit: its inlets (outlets), then its
    // internal ports.
    TGraphNode* unit = Insert("TFanCoilUnit_4Pipe_FanCon");
    const std::string u = unit->DataName();
    grid.SetCellValue(3, 2, u + "_CCoil");
    // These ports are neither inlets nor outlets of the unit, so both lists offer them, after the
    // unit's own.
    const std::vector<std::string> internals = {u + "_MixedAirNode", u + "_FanOutletNode",
                                                u + "_CoolingCoilAirOutletNode"};
    std::vector<std::string> inlets = {u + "_ReturnAirStreamNode", u + "_CoolingCoilWaterInletNode",
                                       u + "_HeatingCoilWaterInletNode",
                                       u + "_OutsideAirStreamNode"};
    std::vector<std::string> outlets = {u + "_HeatingCoilAirOutletNode",
                                        u + "_CoolingCoilWaterOutletNode",
                                        u + "_HeatingCoilWaterOutletNode", u + "_ReliefAirStreamNode"};
    inlets.insert(inlets.end(), internals.begin(), internals.end());
    outlets.insert(outlets.end(), internals.begin(), internals.end());
    EXPECT_EQ(GridListItems(branch, doc, grid, 3, 3), inlets);
    EXPECT_EQ(GridListItems(branch, doc, grid, 3, 4), outlets);
    // Beginning with the unit's name is not enough: an ending that belongs to no sub-component
    // finds nothing.
    grid.SetCellValue(3, 2, u + "_Nothing");
    EXPECT_TRUE(GridListItems(branch, doc, grid, 3, 3).empty());

    // A row without a list is typed.
    const FormDescription& zones = *Forms().Find("TFrmZoneEquipmentList");
    TPropertyForm zoneForm(zones, &doc);
    EXPECT_TRUE(GridListItems(zones, doc, *zoneForm.MembersGrid(), 1, 3).empty());
    EXPECT_EQ(GridListItems(zones, doc, *zoneForm.MembersGrid(), 1, 1).size(), 18u);
}

}  // namespace
}  // namespace plenarium::forms::testing

namespace plenarium::forms::testing {
namespace {

// Row 2 of the zone equipment list: an air distribution unit is named by the
// terminal's AirDistributionUnitName, any other type by the drawn objects of
// that type, an empty type by nothing.
TEST_F(SystemFormsTest, ZoneEquipmentNamesFollowTheType) {
    TGraphNode* vav = Insert("TSingleDuct_VAV_Reheat_CoilHE");
    vav->Data()->SetProp("AirDistributionUnitName", "ADU_VAV");
    TGraphNode* direct = Insert("TDirectAir");
    TGraphNode* piu = Insert("TSingleDuct_SeriesPiu_Reheat_CoilHW");
    piu->Data()->SetProp("AirDistributionUnitName", "ADU_PIU");
    // Entry 0 in both areas pairs the class with its type text. Column 2 relies on this to get
    // from the type in row 1 to the drawn TDirectAir object.
    doc.Names.Set(NameArea::Classes, 0, "TDirectAir");
    doc.Names.Set(NameArea::Types, 0, "AirTerminal:SingleDuct:Uncontrolled");
    const FormDescription& zones = *Forms().Find("TFrmZoneEquipmentList");
    TPropertyForm form(zones, &doc);
    IMemberGrid& grid = *form.MembersGrid();
    grid.SetCellValue(1, 1, "ZoneHVAC:AirDistributionUnit");
    grid.SetCellValue(2, 1, "AirTerminal:SingleDuct:Uncontrolled");
    grid.SetCellValue(3, 1, "zonehvac:airdistributionunit");  // exact type only
    // The series unit was inserted after the VAV terminal, so its name comes first.
    EXPECT_EQ(GridListItems(zones, doc, grid, 1, 2),
              (std::vector<std::string>{"ADU_PIU", "ADU_VAV"}));
    EXPECT_EQ(GridListItems(zones, doc, grid, 2, 2), std::vector<std::string>{direct->DataName()});
    // The type in small letters must not bring up the distribution unit names. What the list may
    // otherwise hold is left open, so the check looks for ADU_VAV alone.
    const std::vector<std::string> otherCase = GridListItems(zones, doc, grid, 3, 2);
    EXPECT_EQ(std::find(otherCase.begin(), otherCase.end(), "ADU_VAV"), otherCase.end());
    EXPECT_TRUE(GridListItems(zones, doc, grid, 4, 2).empty());  // no type yet
}

}  // namespace
}  // namespace plenarium::forms::testing

namespace plenarium::forms::testing {
namespace {

// The red star beside every required field (and right of a scheme's grid),
// and the loops' unit labels.
TEST_F(SystemFormsTest, RequiredFieldsCarryStarsAndLoopsTheirUnits) {
    using Names = std::vector<std::string>;
    // `stars` must be written in sorted order, because the test sorts the names it finds before
    // comparing. `units` maps a property to the text of its unit label.
    struct Case {
        std::string form;
        Names stars;
        std::map<std::string, std::string> units;
    };
    // MembersList stands for the star beside the grid. The uncontrolled scheme has neither stars
    // nor units, and its empty lists make sure that none appear.
    const std::vector<Case> cases = {
        {"TFrmPlantLoop",
         {"LoopTempSetpointNodeName", "MaximumLoopTemp", "MaximumLoopVolumetricFlowRate",
          "MinimumLoopTemp", "PlantOperationSchemeListName"},
         {{"MaximumLoopTemp", "C"},
          {"MinimumLoopTemp", "C"},
          {"MaximumLoopVolumetricFlowRate", "m3/s"},
          {"MinimumLoopVolumetricFlowRate", "m3/s"},
          {"VolumeOfThePlantLoop", "m3"}}},
        {"TFrmCondenserLoop",
         {"CondenserDemandSideBranchListName", "CondenserDemandSideConnectorListName",
          "CondenserOperationSchemeListName", "CondenserSideBranchListName",
          "CondenserSideConnectorListName", "FluidType", "MaximumLoopTemperature",
          "MaximumLoopVolumetricFlowRate", "MinimumLoopTemperature"},
         {{"MaximumLoopTemperature", "C"},
          {"MinimumLoopTemperature", "C"},
          {"MaximumLoopVolumetricFlowRate", "m3/s"},
          {"MinimumLoopVolumetricFlowRate", "m3/s"},
          {"VolumeOfTheCondenserLoop", "m3"}}},
        {"TFrmAirPrimaryLoop",
         {"AirLoopBranchListName"},
         {{"PrimaryAirDesignVolumetricFlowRate", "m3/s"}}},
        {"TFrmControlledZoneEquipConfiguration",
         {"ZoneAirNodeName", "ZoneEquipmentListName", "ZoneReturnAirNodeName"},
         {}},
        {"TFrmCoolingLoadRangeBasedOperation", {"MembersList", "Name"}, {}},
        {"TFrmComponentSetpointBasedOperation", {"MembersList", "Name"}, {}},
        {"TFrmOutdoorWetbulbTemperatureDifferenceBasedOperation",
         {"MembersList", "Name", "ReferenceTemperatureNodeName"},
         {}},
        {"TFrmUncontrolledLoopOperation", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        TPropertyForm form(Form(c.form), &doc);
        Names stars;
        std::map<std::string, std::string> units;
        // Stars and units are told apart by the label's object name. Both prefixes are five
        // characters long, so substr(5) leaves the property: Star_FluidType gives FluidType. Other
        // labels are passed over.
        for (const QLabel* label : form.findChildren<QLabel*>()) {
            const std::string name = label->objectName().toStdString();
            if (name.starts_with("Star_")) {
                stars.push_back(name.substr(5));
                EXPECT_EQ(label->text(), "*");
                EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
            } else if (name.starts_with("Unit_")) {
                units[name.substr(5)] = label->text().toStdString();
            }
        }
        // The labels come in the order of the form's widgets, which is not part of the rule being
        // tested.
        std::sort(stars.begin(), stars.end());
        EXPECT_EQ(stars, c.stars);
        // Whole maps are compared, so a unit label too many fails as surely as a missing or wrong
        // one.
        EXPECT_EQ(units, c.units);
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
