// Two simulations at once through one program folder, on the real engine:
// the launcher's and one from the shell, of two inputs, each over the
// one-zone example's two design days. Each output folder holds its own
// results only. The zones are named in Chinese (GBK): the engine gives the
// names back upper-cased byte by byte (办 B0EC as 疤 B0CC), and the
// launcher's run gives its CSV results and its report the input's names
// back.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine_support.h"
#include "launcher/engine_names.h"
#include "launcher/file_opener.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "platform/text/codepage.h"
#include "platform/ui/dialogs.h"

namespace {

namespace fs = std::filesystem;
using platform::text::Utf8ToGbk;

// The one-zone example over its design days only, its zone named `zone`.
std::string DesignDaysOf(const std::string& zone) {
    std::string text = e2e::Slurp(std::string(SOLWICK_FIXTURES) + "/e2e/1ZoneUncontrolled.idf");
    text = e2e::SetField(text, "Run Simulation for Weather File Run Periods", "No",
                         "SimulationControl");
    for (size_t at; (at = text.find("ZONE ONE")) != std::string::npos;) text.replace(at, 8, zone);
    return text;
}

std::string FirstLine(const fs::path& file) {
    const std::string text = e2e::Slurp(file);
    return text.substr(0, text.find('\n'));
}

// Every entry of `folder` is a file named after `name`.
void ExpectOnlyResultsOf(const fs::path& folder, const std::string& name) {
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string f = e.path().filename().string();
        EXPECT_TRUE(e.is_regular_file()) << f;
        EXPECT_EQ(f.rfind(name, 0), 0u) << f;
    }
}

TEST(EngineRunsTest, TwoRunsAtOnceKeepTheirOwnResultsAndTheLaunchersGetTheirNamesBack) {
    const std::optional<fs::path> engine = e2e::EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    const fs::path root =
        fs::temp_directory_path() / ("Solwick_Runs_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path program = root / "Prog";
    e2e::MakeProgramFolder(program);
    const fs::path weather = program / "Template/5ZoneAirCooled/weather/5ZoneAirCooled.epw";

    const std::string office = Utf8ToGbk("办公室1-1"), meeting = Utf8ToGbk("会议室2-1");
    const fs::path sol = root / "Office";
    fs::create_directories(sol / "output");
    fs::create_directories(sol / "weather");
    e2e::Put(sol / "output/Office.idf", DesignDaysOf(office));
    fs::copy_file(weather, sol / "weather/Office.epw");
    const fs::path shell = root / "Shell";
    fs::create_directories(shell / "in");
    e2e::Put(shell / "in/Shell.idf", DesignDaysOf(meeting));
    fs::copy_file(weather, shell / "in/Shell.epw");

    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::ScopedRecordingFileOpener opened;
    solwick::InitLanguage(solwick::kEnglish);
    solwick::Launcher launcher(program.string());
    launcher.Create();
    launcher.SetSolution("Office", sol.string());
    {
        e2e::ScopedEngineDir dir(*engine);
        auto byHand = std::async(std::launch::async, [&] {
            platform::process::RunOptions options;
            options.timeout = std::chrono::minutes(5);
            options.captureOutput = true;
            const std::string in = (shell / "in").string() + "/";
            return platform::process::SystemProcessRunner().Run(
                (program / "RunEPlus.sh").string(),
                {"Shell", "Shell", in, (shell / "out").string() + "/", in}, options);
        });
        launcher.Simulation();
        const platform::process::RunResult r = byHand.get();
        EXPECT_TRUE(r.ok()) << r.exitCode << "\n" << r.output;
    }
    EXPECT_TRUE(dialogs.dialogs.Texts().empty()) << dialogs.dialogs.Texts().front();
    const fs::path out = sol / "output";
    ASSERT_TRUE(e2e::Completed(out / "Office.end", out / "Office.err"))
        << e2e::Slurp(out / "Office.err");
    ASSERT_TRUE(e2e::Completed(shell / "out/Shell.end", shell / "out/Shell.err"));

    // The engine's forms, as the shell's run and the reports keep them.
    const std::string officeUpper = Utf8ToGbk("疤公室1-1"), meetingUpper = Utf8ToGbk("涣疑室2-1");
    EXPECT_EQ(solwick::EngineUpperCase(office), officeUpper);
    EXPECT_EQ(solwick::EngineUpperCase(meeting), meetingUpper);

    const std::string officeCsv = FirstLine(out / "Office.csv");
    EXPECT_NE(officeCsv.find(office + ":Zone Mean Air Temperature [C](Hourly)"), std::string::npos)
        << officeCsv;
    EXPECT_EQ(officeCsv.find(officeUpper), std::string::npos) << officeCsv;
    EXPECT_EQ(officeCsv.find(meetingUpper), std::string::npos) << officeCsv;
    const std::string shellCsv = FirstLine(shell / "out/Shell.csv");
    EXPECT_NE(shellCsv.find(meetingUpper + ":Zone Mean Air Temperature"), std::string::npos)
        << shellCsv;
    EXPECT_EQ(shellCsv.find(officeUpper), std::string::npos) << shellCsv;

    // The report View Report opens: the cells hold the user's name, and the
    // page says it is GBK.
    const std::string officeTables = e2e::Slurp(out / "OfficeTable.html");
    EXPECT_NE(officeTables.find(">" + office + "</td>"), std::string::npos);
    EXPECT_EQ(officeTables.find(">" + officeUpper + "</td>"), std::string::npos);
    EXPECT_EQ(officeTables.find(meetingUpper), std::string::npos);
    EXPECT_NE(officeTables.find("<head>\n<meta http-equiv=\"Content-Type\" "
                                "content=\"text/html; charset=GBK\">"),
              std::string::npos);
    const std::string shellTables = e2e::Slurp(shell / "out/ShellTable.html");
    EXPECT_NE(shellTables.find(meetingUpper), std::string::npos);
    EXPECT_EQ(shellTables.find(officeUpper), std::string::npos);

    ExpectOnlyResultsOf(out, "Office");
    ExpectOnlyResultsOf(shell / "out", "Shell");
    std::vector<std::string> workspace;
    for (const auto& e : fs::directory_iterator(program / "EPWorkSpace"))
        workspace.push_back(e.path().filename().string());
    std::sort(workspace.begin(), workspace.end());
    EXPECT_EQ(workspace, std::vector<std::string>({"Energy+.ini", "README.txt"}));
    fs::remove_all(root);
}

}  // namespace
