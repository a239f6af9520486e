// A simulation the engine stops, on the real engine through the launcher's
// own command: the 7.x engine exits with status 0 after its fatal error, so
// only its end file tells. The user gets the failure with the severe errors
// and the end of the error file, and no result file of an earlier run is
// left beside it, so View Report shows no stale report but says that the
// run did not complete.
#include <gtest/gtest.h>

#include "engine_support.h"
#include "launcher/file_opener.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "platform/ui/dialogs.h"

namespace {

namespace fs = std::filesystem;

TEST(EngineFailureTest, AnInputTheEngineStopsIsAFailedRunWithNoEarlierResultsLeft) {
    const std::optional<fs::path> engine = e2e::EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    const fs::path root = fs::temp_directory_path() / ("Solwick_Failure_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path program = root / "Prog";
    e2e::MakeProgramFolder(program);
    const fs::path sol = root / "Broken";
    fs::create_directories(sol / "output");
    fs::create_directories(sol / "weather");
    // No GlobalGeometryRules: the engine stops while it reads the input.
    e2e::Put(sol / "output/Broken.idf", "Version,7.2;\r\nZone,Z1;\r\n");
    fs::copy_file(program / "Template/5ZoneAirCooled/weather/5ZoneAirCooled.epw",
                  sol / "weather/Broken.epw");
    const std::vector<std::string> earlier = {"BrokenTable.html", "Broken.csv", "BrokenMeter.csv",
                                              "Broken.eso", "Broken.mtr"};
    for (const std::string& f : earlier) e2e::Put(sol / "output" / f, "of an earlier run");

    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::ScopedRecordingFileOpener opened;
    solwick::InitLanguage(solwick::kEnglish);
    solwick::Launcher launcher(program.string());
    launcher.Create();
    launcher.SetSolution("Broken", sol.string());
    {
        e2e::ScopedEngineDir dir(*engine);
        launcher.Simulation();
    }
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    const platform::ui::ScriptedDialogs::Shown& shown = dialogs.dialogs.shown[0];
    EXPECT_EQ(shown.messageKind, platform::ui::MessageKind::Error);
    EXPECT_EQ(shown.text.rfind("The simulation did not complete (exit status 1; ", 0), 0u)
        << shown.text;
    // The severe errors the end does not show first, then the end.
    EXPECT_NE(shown.text.find("). The severe errors in its error file " + launcher.ErrPath() +
                              ":\n\n   ** Severe  ** IP: No items found for Required "
                              "Object=BUILDING\n"),
              std::string::npos)
        << shown.text;
    EXPECT_NE(shown.text.find("\n\nThe end of the error file:\n\n"), std::string::npos)
        << shown.text;
    EXPECT_NE(shown.text.find("EnergyPlus Terminated--Fatal Error Detected."), std::string::npos)
        << shown.text;
    EXPECT_EQ(opened.opener.openedAsText, std::vector<std::string>{launcher.ErrPath()});
    for (const std::string& f : earlier) EXPECT_FALSE(fs::exists(sol / "output" / f)) << f;

    dialogs.dialogs.shown.clear();
    launcher.ViewReport();
    EXPECT_EQ(
        dialogs.dialogs.Texts(),
        std::vector<std::string>{"The last simulation did not complete, so there is no report (" +
                                 launcher.ReportPath() + "). Its error file " + launcher.ErrPath() +
                                 " says why."});
    fs::remove_all(root);
}

}  // namespace
