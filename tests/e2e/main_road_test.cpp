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

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/graph_objects.h"
#include "editor/core/linking.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "editor/dialogs/dialog_runner.h"
#include "editor/dialogs/editor_dialogs.h"
#include "editor/dialogs/simulation_control_window.h"
#include "editor/dialogs/system_data_list_window.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/property_form.h"
#include "editor/forms/forms.h"
#include "editor/mainwin/main_form.h"
#include "editor/mainwin/member_grid_table.h"
#include "editor/mainwin/start_windows.h"
#include "editor_driver.h"
#include "five_zone_system.h"
#include "launcher/idd.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/solution.h"
#include "platform/process/process.h"
#include "platform/ui/dialogs.h"
#include "road_support.h"
#include "support/idf_checker.h"

namespace {

namespace fs = std::filesystem;
using plenarium::TGraphDocument;
using plenarium::TGraphNode;
using plenarium::forms::TPropertyForm;

using e2e::Fixture;
using e2e::Slurp;

// The template library's copy of the template's system.
constexpr const char* kLibraryFile = "VAVReheatChilledAndHotWater.xml";

// Answers the simulation control dialog: it sets its switches. (Zone
// groups pick their zones themselves.)
int AnswerDialog(QDialog& dialog, const plenarium::dialogs::SimulationControlFields& switches) {
    if (auto* control = dynamic_cast<plenarium::dialogs::TFrmSimulationControl*>(&dialog)) {
        control->SetValues(switches);
        control->Button1Click();
        return QDialog::Accepted;
    }
    ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
    return QDialog::Rejected;
}

class MainRoadTest : public e2e::EditorRoadTest {
protected:
    MainRoadTest() : EditorRoadTest("solwick_e2e_") {}
};

TEST_F(MainRoadTest, TheDrawnFiveZoneSystemBecomesASimulationInputWithoutFinding) {
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::InitLanguage(solwick::kEnglish);

    // Solwick: New Solution from the template, then the building model and
    // the weather file. The system is drawn anew: the template's own HVAC
    // project is set aside.
    std::unique_ptr<solwick::Launcher> solution = TemplateSolution("Road");
    ASSERT_TRUE(solution);
    solwick::Launcher& launcher = *solution;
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
        e2e::InEditor(
            program_,
            [](QDialog& d) {
                return AnswerDialog(d, {"Yes", "Yes", "Yes", "No", "Yes"});
            },
            [&](plenarium::TMainForm& main, plenarium::dialogs::TFrmSystemDataList& list) {
                ASSERT_EQ(main.Document().Objects.Count(), 0);
                e2e::Editor editor(main, list);
                e2e::DrawFiveZoneSystem(editor);
                // The run switches of the building model, from the system
                // data list.
                ASSERT_TRUE(list.SelectEntry("Simulation Control"));
                list.findChild<QListWidget*>("SystemDataList")->setCurrentRow(0);
                list.SystemDataListDblClick();
                ASSERT_TRUE(main.FileSaveExecute());
                edited = true;
            });
    };
    launcher.HvacSystem();
    ASSERT_TRUE(edited);
    EXPECT_TRUE(dialogs.dialogs.Texts().empty()) << dialogs.dialogs.Texts().front();

    // The shipped template holds what the editor draws, as its solution's
    // project and in the template library. SOLWICK_WRITE_TEMPLATE names the
    // source tree whose copies are rewritten from this drawing.
    const std::string saved = Slurp(launcher.HvacPath());
    e2e::ExpectShipped(saved, "5ZoneAirCooled", "HVAC/5ZoneAirCooled.xml");
    e2e::ExpectShipped(saved, "5ZoneAirCooled", kLibraryFile);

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
