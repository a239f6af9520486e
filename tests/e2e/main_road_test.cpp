// The main road, headless, through the programs' own code: a solution from
// the shipped template, the building model and weather imported by Solwick,
// the HVAC system drawn and filled in the editor's forms and saved by its
// main window, the simulation input assembled by Solwick's IDF File, and the
// result checked against the engine's data dictionary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "editor/core/dialogs/dialog_runner.h"
#include "editor/core/dialogs/editor_dialogs.h"
#include "editor/core/dialogs/set_zone.h"
#include "editor/core/dialogs/simulation_control_window.h"
#include "editor/core/dialogs/system_data_list_window.h"
#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/forms/form_driver.h"
#include "editor/core/forms/property_form.h"
#include "editor/core/graph_objects.h"
#include "editor/core/linking.h"
#include "editor/core/mainwin/main_form.h"
#include "editor/core/mainwin/member_grid_table.h"
#include "editor/core/mainwin/start_windows.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "editor/forms/forms.h"
#include "idf_dictionary_check.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/solution.h"
#include "platform/process/process.h"
#include "platform/ui/dialogs.h"

namespace {

namespace fs = std::filesystem;
using plenarium::TGraphDocument;
using plenarium::TGraphNode;
using plenarium::forms::TPropertyForm;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Fixture(const std::string& name) {
    return std::string(SOLWICK_FIXTURES) + "/e2e/" + name;
}

// Runs the editor in place of its program when the launcher starts it.
class EditorInProcess : public platform::process::RecordingProcessRunner {
public:
    std::function<void()> editor;
    platform::process::RunResult Run(const std::string& program,
                                     const std::vector<std::string>& args,
                                     const platform::process::RunOptions& options) override {
        platform::process::RunResult r = RecordingProcessRunner::Run(program, args, options);
        if (fs::path(program).filename() == "plenarium" && editor) editor();
        return r;
    }
};

// What a property form gets typed into it before OK: fields by property
// name, and member-grid columns (one vector of rows per member).
struct Entry {
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::vector<std::string>> members = {};
    // Run on the filled form before OK (buttons of the form).
    std::function<void(TPropertyForm&)> then = {};
};

int TypeAndAccept(TPropertyForm& form, const Entry& entry) {
    for (const auto& [prop, text] : entry.fields) {
        QWidget* control = form.Control(prop);
        if (!control) {
            ADD_FAILURE() << form.Description().formClass << " has no control " << prop;
            continue;
        }
        TPropertyForm::SetTextOf(control, text);
    }
    for (size_t col = 0; col < entry.members.size(); ++col) {
        plenarium::TMemberGridTable* grid = form.MembersGrid();
        if (!grid) {
            ADD_FAILURE() << form.Description().formClass << " has no member grid";
            break;
        }
        for (size_t row = 0; row < entry.members[col].size(); ++row)
            grid->SetCellValue(static_cast<int>(col) + 1, static_cast<int>(row) + 1,
                               entry.members[col][row]);
    }
    if (entry.then) entry.then(form);
    return QDialog::Accepted;
}

void Click(QWidget& form, const char* button) {
    auto* b = form.findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

// Answers the dialogs the editor's own dialogs open next: the zone-group
// picker takes the given zones, the simulation control sets its switches.
int AnswerDialog(QDialog& dialog, const std::vector<std::string>& zones,
                 const plenarium::dialogs::SimulationControlFields& switches) {
    if (auto* picker = dynamic_cast<plenarium::dialogs::TFrmSetZone*>(&dialog)) {
        QListWidget* offered = picker->AvailableList();
        for (const std::string& zone : zones) {
            const auto found = offered->findItems(QString::fromStdString(zone), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1) << zone << " is not offered";
            for (QListWidgetItem* item : found) item->setSelected(true);
        }
        picker->Button1Click();
        picker->Button3Click();
        return picker->result();
    }
    if (auto* control = dynamic_cast<plenarium::dialogs::TFrmSimulationControl*>(&dialog)) {
        control->SetValues(switches);
        control->Button1Click();
        return QDialog::Accepted;
    }
    ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
    return QDialog::Rejected;
}

// The editor's side of the road, on its main window's document.
class Editor {
public:
    Editor(plenarium::TMainForm& main, plenarium::dialogs::TFrmSystemDataList& list)
        : main_(main), list_(list), doc_(main.Document()) {}

    TGraphNode* Insert(const std::string& cls, const Entry& entry) {
        TGraphNode* node = plenarium::InsertNodeAt(doc_, {next_, 64}, cls);
        next_ += 160;
        EXPECT_NE(node, nullptr) << cls;
        if (node) Fill(*node, entry);
        return node;
    }

    void Fill(TGraphNode& node, const Entry& entry) {
        plenarium::forms::ScopedModalRunner runner(
            [&](TPropertyForm& form) { return TypeAndAccept(form, entry); });
        plenarium::forms::EditDeviceData(plenarium::FormClassNameFor(node.ClassName()), node);
    }

    // New in the system data list's category: the object with its
    // defaults, its form, and on OK into its list.
    void New(const std::string& category, const Entry& entry) {
        ASSERT_TRUE(list_.SelectEntry(category)) << category;
        const int before = list_.Model().Items().size();
        plenarium::forms::ScopedModalRunner runner(
            [&](TPropertyForm& form) { return TypeAndAccept(form, entry); });
        list_.EditNewExecute();
        EXPECT_EQ(list_.Model().Items().size(), before + 1u) << category;
    }

    void Link(TGraphNode* from, int outlet, TGraphNode* to, int inlet) {
        ASSERT_TRUE(from && to);
        EXPECT_NE(plenarium::LinkPorts(doc_, from, outlet, to, inlet, {}), nullptr)
            << from->ClassName() << " -> " << to->ClassName();
    }

    TGraphDocument& Doc() { return doc_; }

private:
    plenarium::TMainForm& main_;
    plenarium::dialogs::TFrmSystemDataList& list_;
    TGraphDocument& doc_;
    int next_ = 64;
};

void DrawTheSystem(Editor& e) {
    // Zone side: two of the building's zones share one group with an
    // ideal-loads unit each.
    TGraphNode* zone = e.Insert("TControlledZoneEquipConfiguration",
                                {{{"ZoneGroupName", "Perimeter"},
                                  {"ZoneEquipmentListName", "Perimeter Equipment"},
                                  {"ZoneAirNodeName", "Perimeter Air Node"},
                                  {"ZoneReturnAirNodeName", "Perimeter Return Node"}},
                                 {},
                                 [](TPropertyForm& form) { Click(form, "Button4"); }});
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Data()->ZoneNames, (std::vector<std::string>{"SPACE1-1", "SPACE2-1"}));
    TGraphNode* ideal = e.Insert("TPurchasedAir", {{{"PurchasedAirName", "Perimeter Ideal Loads"},
                                                    {"HeatingSupplyAirTemp", "50"},
                                                    {"CoolingSupplyAirTemp", "13"},
                                                    {"HeatingSupplyAirHumidityRatio", "0.015"},
                                                    {"CoolingSupplyAirHumidityRatio", "0.009"}}});
    e.Link(ideal, 0, zone, 0);
    e.New("ZoneEquipmentLists",
          {{{"Name", "Perimeter Equipment"}},
           {{"ZoneHVAC:IdealLoadsAirSystem", "Perimeter Ideal Loads", "1", "1"}}});

    // Air loop: a fan and an electric heating coil on one branch.
    TGraphNode* fan = e.Insert("TFan_Simple_ConstVolume", {{{"FanName", "Supply Fan"},
                                                            {"AvailableSchedule", "ON"},
                                                            {"FanTotalEfficiency", "0.7"},
                                                            {"DeltaPressure", "600"},
                                                            {"MaxFlowRate", "autosize"},
                                                            {"MotorEfficiency", "0.9"},
                                                            {"MotorInAirstreamFraction", "1"}}});
    TGraphNode* coil =
        e.Insert("TCoil_Electric_Heating", {{{"CoilName", "Main Heating Coil"},
                                             {"AvailableSchedule", "ON"},
                                             {"NominalCapacityoftheCoil", "autosize"},
                                             {"CoilTempSetpointNode", "Air Loop Outlet"}}});
    e.Link(fan, 0, coil, 0);
    e.New(
        "Branches",
        {{{"BranchName", "Air Loop Main Branch"}, {"MaximumBranchFlowRate", "autosize"}},
         {{"Fan:ConstantVolume", "Supply Fan", fan->Data()->GetProp("FanInletNode"),
           fan->Data()->GetProp("FanOutletNode"), "Passive"},
          {"Coil:Heating:Electric", "Main Heating Coil", coil->Data()->GetProp("CoilAirInletNode"),
           coil->Data()->GetProp("CoilAirOutletNode"), "Passive"}}});
    e.New("BranchLists", {{{"BranchListName", "Air Loop Branches"}}, {{"Air Loop Main Branch"}}});
    e.New("AirPrimaryLoops",
          {{{"LoopName", "Air Loop"},
            {"PrimaryAirDesignVolumetricFlowRate", "autosize"},
            {"AirLoopBranchListName", "Air Loop Branches"},
            {"ReturnairAirloopInletNode", fan->Data()->GetProp("FanInletNode")},
            {"ZoneEquipGroupOutLetNode", "Air Loop Demand Outlet"},
            {"SupplyAirPathZoneEquipGroupInletNode", "Air Loop Demand Inlet"},
            {"AirLoopOutletNodes", coil->Data()->GetProp("CoilAirOutletNode")}}});

    // Plant loop: pump and boiler on the supply side, a pipe on the demand side.
    TGraphNode* pump = e.Insert("TPump_ConstantSpeed", {{{"PumpName", "HW Pump"},
                                                         {"RatedVolumetricFlowRate", "autosize"},
                                                         {"RatedPowerConsumption", "autosize"}}});
    TGraphNode* boiler = e.Insert("TBoiler_Simple", {{{"BoilerName", "Main Boiler"},
                                                      {"FuelType", "NaturalGas"},
                                                      {"NominalCapacity", "autosize"},
                                                      {"TheoreticalBoilerEfficiency", "0.8"},
                                                      {"DesignBoilerWaterOutletTemp", "82"},
                                                      {"MaxDesignBoilerWaterFlowRate", "autosize"},
                                                      {"BoilerFlowMode", "ConstantFlow"}}});
    TGraphNode* pipe = e.Insert("TPipe_Adiabatic", {{{"Name", "HW Demand Pipe"}}});
    e.Link(pump, 0, boiler, 0);
    e.New("Branches",
          {{{"BranchName", "HW Supply Branch"}, {"MaximumBranchFlowRate", "autosize"}},
           {{"Pump:ConstantSpeed", "HW Pump", pump->Data()->GetProp("InletNode"),
             pump->Data()->GetProp("OutletNode"), "Active"},
            {"Boiler:HotWater", "Main Boiler", boiler->Data()->GetProp("BoilerWaterInletNode"),
             boiler->Data()->GetProp("BoilerWaterOutletNode"), "Active"}}});
    e.New("Branches", {{{"BranchName", "HW Demand Branch"}, {"MaximumBranchFlowRate", "autosize"}},
                       {{"Pipe:Adiabatic", "HW Demand Pipe", pipe->Data()->GetProp("InletNodeName"),
                         pipe->Data()->GetProp("OutletNodeName"), "Passive"}}});
    e.New("BranchLists", {{{"BranchListName", "HW Supply Branches"}}, {{"HW Supply Branch"}}});
    e.New("BranchLists", {{{"BranchListName", "HW Demand Branches"}}, {{"HW Demand Branch"}}});
    e.New("PlantEquipmentLists",
          {{{"EquipListName", "HW Equipment"}}, {{"Boiler:HotWater", "Main Boiler"}}});
    e.New("PlantOperationSchemes",
          {{{"PlantOperationSchemeName", "HW Operation"}},
           {{"PlantEquipmentOperation:HeatingLoad", "HW Heating Operation", "ON"}}});
    e.New("PlantLoops",
          {{{"LoopName", "Hot Water Loop"},
            {"PlantOperationSchemeListName", "HW Operation"},
            {"LoopTempSetpointNodeName", boiler->Data()->GetProp("BoilerWaterOutletNode")},
            {"MaximumLoopTemp", "100"},
            {"MinimumLoopTemp", "10"},
            {"MaximumLoopVolumetricFlowRate", "autosize"},
            {"PlantSideInletNodeName", pump->Data()->GetProp("InletNode")},
            {"PlantSideOutletNodeName", boiler->Data()->GetProp("BoilerWaterOutletNode")},
            {"PlantSideBranchListName", "HW Supply Branches"},
            {"DemandSideInletNodeName", pipe->Data()->GetProp("InletNodeName")},
            {"DemandSideOutletNodeName", pipe->Data()->GetProp("OutletNodeName")},
            {"DemandSideBranchListName", "HW Demand Branches"}}});
}

class MainRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("solwick_e2e_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        program_ = root_ / "prog";
        fs::create_directories(program_);
        // The program folder as the build writes it, without the programs.
        const fs::path bin = SOLWICK_BIN_DIR;
        for (const char* item :
             {"Template", "EPWorkSpace", "Report.txt", "RunEPlus.sh", "V7-2-0-Energy+.idd",
              "XML_Idf_Relation.xls", "Schedule_Library.xls", "Chiller Electric EIR dataset.xls"})
            fs::copy(bin / item, program_ / item, fs::copy_options::recursive);
        previous_ = platform::process::InstallProcessRunner(&runner_);
    }
    void TearDown() override {
        platform::process::InstallProcessRunner(previous_);
        fs::remove_all(root_);
    }

    fs::path root_, program_;
    EditorInProcess runner_;
    platform::process::ProcessRunner* previous_ = nullptr;
};

TEST_F(MainRoadTest, AnEmptySolutionBecomesASimulationInput) {
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::InitLanguage(solwick::kEnglish);

    // Solwick: New Solution from the template, then the building model and
    // the weather file.
    std::optional<solwick::NewSolutionResult> created = solwick::CreateNewSolution(
        program_.string(), "English", "5ZoneAirCooled", "Road", root_.string());
    ASSERT_TRUE(created);
    solwick::Launcher launcher(program_.string());
    launcher.Create();
    launcher.SetSolution(created->name, created->Folder());
    dialogs.dialogs.paths = {
        Fixture("5ZoneAirCooled.idf"),
        (program_ / "Template/5ZoneAirCooled/weather/5ZoneAirCooled.epw").string()};
    launcher.ImportBuildingModel();
    launcher.ImportWeatherFile();

    // HVAC System starts the editor on the program folder; it opens the
    // solution's project, the system is drawn and saved.
    bool edited = false;
    runner_.editor = [&] {
        std::optional<plenarium::EditorWindows> windows =
            plenarium::CreateEditorWindows(program_.string());
        ASSERT_TRUE(windows);
        ASSERT_FALSE(windows->StartupFailure) << *windows->StartupFailure;
        plenarium::forms::RegisterAllForms();
        plenarium::dialogs::EditorDialogs own = plenarium::dialogs::CreateEditorDialogs(*windows);
        EXPECT_EQ(windows->Created,
                  (std::vector<std::string>{"MainForm", "FrmAbout", "FrmSystemDataList",
                                            "FrmZoneNameSet", "FrmSimulationControl"}));
        plenarium::dialogs::ScopedDialogRunner answers([](QDialog& d) {
            return AnswerDialog(d, {"SPACE1-1", "SPACE2-1"}, {"Yes", "Yes", "Yes", "No", "Yes"});
        });
        plenarium::TMainForm& main = *windows->MainForm;
        plenarium::dialogs::TFrmSystemDataList& list = *own.FrmSystemDataList;
        Editor editor(main, list);
        DrawTheSystem(editor);
        // The run switches of the building model, from the system data list.
        ASSERT_TRUE(list.SelectEntry("Simulation Control"));
        list.findChild<QListWidget*>("SystemDataList")->setCurrentRow(0);
        list.SystemDataListDblClick();
        ASSERT_TRUE(main.FileSaveExecute());
        edited = true;
    };
    launcher.HvacSystem();
    ASSERT_TRUE(edited);

    launcher.IdfOutput();
    const std::string idf = Slurp(launcher.IdfPath());
    const std::string building = Slurp(launcher.BdlPath());
    const std::string report = Slurp(program_ / "Report.txt");
    ASSERT_FALSE(idf.empty());
    ASSERT_EQ(idf.rfind(building, 0), 0u) << "the building model comes first";
    ASSERT_GE(idf.size(), building.size() + report.size());
    EXPECT_EQ(idf.substr(idf.size() - report.size()), report) << "Report.txt comes last";
    const std::string hvac =
        idf.substr(building.size(), idf.size() - building.size() - report.size());

    // The building model as imported, its run switches moved to its end by
    // the simulation control dialog.
    EXPECT_EQ(building.find("Sizing:Parameters"), std::string::npos);
    EXPECT_NE(building.find("SPACE2-1"), std::string::npos);
    const std::string switches =
        "SimulationControl,\r\n    Yes,\r\n    Yes,\r\n    Yes,\r\n    No,\r\n    Yes;\r\n\r\n";
    ASSERT_GE(building.size(), switches.size());
    EXPECT_EQ(building.substr(building.size() - switches.size()), switches);

    const IdfDictionary dictionary = IdfDictionary::Load(Fixture("idd72_objects.tsv"));
    int switchObjects = 0;
    for (const IdfObject& o : ParseIdfObjects(idf)) {
        EXPECT_EQ(dictionary.Check(o), "")
            << o.type << " " << (o.fields.empty() ? "" : o.fields[0]);
        if (o.type == "SimulationControl") ++switchObjects;
    }
    EXPECT_EQ(switchObjects, 1);

    // The HVAC part: what was drawn and filled in, the zone group's objects
    // once per zone with the zone's name in front.
    std::map<std::string, int> types;
    std::map<std::string, IdfObject> byName;  // "<type>|<name>"
    for (const IdfObject& o : ParseIdfObjects(hvac)) {
        ++types[o.type];
        byName[o.type + "|" + (o.fields.empty() ? "" : o.fields[0])] = o;
    }
    EXPECT_EQ(types, (std::map<std::string, int>{{"AirLoopHVAC", 1},
                                                 {"Boiler:HotWater", 1},
                                                 {"Branch", 3},
                                                 {"BranchList", 3},
                                                 {"Coil:Heating:Electric", 1},
                                                 {"Fan:ConstantVolume", 1},
                                                 {"Pipe:Adiabatic", 1},
                                                 {"PlantEquipmentList", 1},
                                                 {"PlantEquipmentOperationSchemes", 1},
                                                 {"PlantLoop", 1},
                                                 {"Pump:ConstantSpeed", 1},
                                                 {"ZoneHVAC:EquipmentConnections", 2},
                                                 {"ZoneHVAC:EquipmentList", 2},
                                                 {"ZoneHVAC:IdealLoadsAirSystem", 2}}));
    auto field = [&](const std::string& key, size_t i) -> std::string {
        const auto it = byName.find(key);
        if (it == byName.end()) return "(no " + key + ")";
        return i < it->second.fields.size() ? it->second.fields[i] : "(no field)";
    };
    for (const std::string zone : {"SPACE1-1", "SPACE2-1"}) {
        EXPECT_EQ(field("ZoneHVAC:EquipmentConnections|" + zone, 1), zone + "_Perimeter Equipment");
        EXPECT_EQ(field("ZoneHVAC:EquipmentConnections|" + zone, 4), zone + "_Perimeter Air Node");
        EXPECT_EQ(field("ZoneHVAC:EquipmentList|" + zone + "_Perimeter Equipment", 2),
                  zone + "_Perimeter Ideal Loads");
        // Maximum Heating Supply Air Temperature.
        EXPECT_EQ(field("ZoneHVAC:IdealLoadsAirSystem|" + zone + "_Perimeter Ideal Loads", 4),
                  "50");
        // The unit's supply node is the zone's inlet.
        EXPECT_EQ(field("ZoneHVAC:IdealLoadsAirSystem|" + zone + "_Perimeter Ideal Loads", 2),
                  field("ZoneHVAC:EquipmentConnections|" + zone, 2));
    }
    EXPECT_EQ(field("Fan:ConstantVolume|Supply Fan", 3), "600");    // Pressure Rise
    EXPECT_EQ(field("Boiler:HotWater|Main Boiler", 3), "0.8");      // Nominal Thermal Efficiency
    EXPECT_EQ(field("Coil:Heating:Electric|Main Heating Coil", 4),  // Air Inlet Node Name
              field("Fan:ConstantVolume|Supply Fan", 8));           // Air Outlet Node Name
    EXPECT_EQ(field("PlantLoop|Hot Water Loop", 3), "HW Operation");
    EXPECT_EQ(field("AirLoopHVAC|Air Loop", 4), "Air Loop Branches");
    EXPECT_EQ(dialogs.dialogs.Texts().back(), "Convert Complete!");
}

}  // namespace
