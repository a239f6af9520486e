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

#include "editor/dialogs/dialog_runner.h"
#include "editor/dialogs/editor_dialogs.h"
#include "editor/dialogs/set_zone.h"
#include "editor/dialogs/simulation_control_window.h"
#include "editor/dialogs/system_data_list_window.h"
#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/property_form.h"
#include "editor/core/graph_objects.h"
#include "editor/core/linking.h"
#include "editor/mainwin/main_form.h"
#include "editor/mainwin/member_grid_table.h"
#include "platform/com/registry.h"
#include "platform/com/server.h"
#include "editor/mainwin/start_windows.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "editor/forms/forms.h"
#include "editor_driver.h"
#include "five_zone_system.h"
#include "launcher/idd.h"
#include "support/idf_checker.h"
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

// The template library's copy of the template's system.
constexpr const char* kLibraryFile = "VAVReheatChilledAndHotWater.xml";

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
        // The report control the editor loads from its folder, registered in
        // a registry of this test. Loaded by its own path first: a library
        // knows itself by the name it was first loaded under.
        std::string error;
        ASSERT_NE(platform::com::ComponentExport((bin / "libtabulon.so").string(),
                                                 "DllRegisterServer", &error),
                  nullptr)
            << error;
        fs::create_symlink(bin / "libtabulon.so", program_ / "libtabulon.so");
        platform::com::SetRegistryPath((root_ / "com-registry").string());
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

TEST_F(MainRoadTest, TheDrawnFiveZoneSystemBecomesASimulationInputWithoutFinding) {
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::InitLanguage(solwick::kEnglish);

    // Solwick: New Solution from the template, then the building model and
    // the weather file. The system is drawn anew: the template's own HVAC
    // project is set aside.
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
    ASSERT_TRUE(fs::remove(launcher.HvacPath()));
    dialogs.dialogs.shown.clear();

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
        plenarium::dialogs::ScopedDialogRunner answers([](QDialog& d) {
            return AnswerDialog(d, e2e::FiveZones(), {"Yes", "Yes", "Yes", "No", "Yes"});
        });
        plenarium::TMainForm& main = *windows->MainForm;
        plenarium::dialogs::TFrmSystemDataList& list = *own.FrmSystemDataList;
        ASSERT_EQ(main.Document().Objects.Count(), 0);
        e2e::Editor editor(main, list);
        e2e::DrawFiveZoneSystem(editor);
        // The run switches of the building model, from the system data list.
        ASSERT_TRUE(list.SelectEntry("Simulation Control"));
        list.findChild<QListWidget*>("SystemDataList")->setCurrentRow(0);
        list.SystemDataListDblClick();
        ASSERT_TRUE(main.FileSaveExecute());
        edited = true;
    };
    launcher.HvacSystem();
    ASSERT_TRUE(edited);
    EXPECT_TRUE(dialogs.dialogs.Texts().empty()) << dialogs.dialogs.Texts().front();

    // The shipped template holds what the editor draws, as its solution's
    // project and in the template library. SOLWICK_WRITE_TEMPLATE names the
    // source tree whose copies are rewritten from this drawing.
    const std::string saved = Slurp(launcher.HvacPath());
    const fs::path shipped = fs::path(SOLWICK_SOURCE_DIR) / "data/Template/5ZoneAirCooled";
    if (const char* source = std::getenv("SOLWICK_WRITE_TEMPLATE")) {
        const fs::path folder = fs::path(source) / "data/Template/5ZoneAirCooled";
        for (const fs::path& copy : {folder / "HVAC/5ZoneAirCooled.xml", folder / kLibraryFile}) {
            std::ofstream out(copy, std::ios::binary);
            out << saved;
        }
    }
    EXPECT_EQ(saved, Slurp(shipped / "HVAC/5ZoneAirCooled.xml"))
        << "the shipped template differs from the drawing: rebuild it with "
           "SOLWICK_WRITE_TEMPLATE=<source folder>";
    EXPECT_EQ(saved, Slurp(shipped / kLibraryFile));

    dialogs.dialogs.shown.clear();
    launcher.IdfOutput();
    EXPECT_EQ(dialogs.dialogs.Texts(), std::vector<std::string>{"Convert Complete!"});
    const std::string idf = Slurp(launcher.IdfPath());
    const std::string building = Slurp(launcher.BdlPath());
    const std::string report = Slurp(program_ / "Report.txt");
    ASSERT_FALSE(idf.empty());
    ASSERT_EQ(idf.rfind(building, 0), 0u) << "the building model comes first";
    ASSERT_GE(idf.size(), building.size() + report.size());
    EXPECT_EQ(idf.substr(idf.size() - report.size()), report) << "Report.txt comes last";
    if (const char* keep = std::getenv("SOLWICK_E2E_KEEP")) {
        // For a run in an installed engine by hand.
        fs::create_directories(keep);
        fs::copy_file(launcher.IdfPath(), fs::path(keep) / "Road.idf",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(launcher.EpwPath(), fs::path(keep) / "Road.epw",
                      fs::copy_options::overwrite_existing);
    }

    // The building model as imported, its run switches moved to its end by
    // the simulation control dialog.
    EXPECT_EQ(building.find("Sizing:Parameters"), std::string::npos);
    const std::string switches =
        "SimulationControl,\r\n    Yes,\r\n    Yes,\r\n    Yes,\r\n    No,\r\n    Yes;\r\n\r\n";
    ASSERT_GE(building.size(), switches.size());
    EXPECT_EQ(building.substr(building.size() - switches.size()), switches);

    // The whole input passes the checker: types, fields, references and the
    // node connections of every loop.
    const solwick::Idd idd = solwick::Idd::LoadFile((program_ / solwick::kIddFileName).string());
    const idfcheck::Checker checker(idd);
    EXPECT_EQ(idfcheck::FormatFindings(checker.CheckText(idf)), "");

    // The HVAC part holds every object of the engine's example that follows
    // its building (the zone group's once per zone), as many of each type;
    // and nothing else.
    std::map<std::string, int> expected, drawn;
    bool hvac = false;
    for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(Slurp(Fixture("5ZoneAirCooled.idf")))) {
        hvac = hvac || o.type == "Sizing:Parameters";
        if (hvac && o.type.rfind("Output", 0) != 0 && o.type.rfind("Meter:", 0) != 0 &&
            o.type != "ProgramControl")
            ++expected[o.type];
    }
    for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(Slurp(launcher.HvacPath() + ".idf")))
        ++drawn[o.type];
    EXPECT_EQ(drawn, expected);
}

}  // namespace
