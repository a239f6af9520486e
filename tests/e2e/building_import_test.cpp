// A building model written by a Linux editor (UTF-8, with or without its
// byte order mark) imported through the launcher: the solution keeps it in
// GBK, and the editor's zone and surface lists show its Chinese names. One
// another program marked after the import goes into the input unmarked.
#include <gtest/gtest.h>

#include <tuple>

#include "editor/core/building_names.h"
#include "editor/core/document.h"
#include "engine_support.h"
#include "launcher/file_opener.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/solution.h"
#include "platform/text/codepage.h"
#include "platform/ui/dialogs.h"
#include "road_support.h"

namespace {

namespace fs = std::filesystem;

TEST(BuildingImportTest, AUtf8BuildingIsStoredInGbkAndTheEditorReadsItsNames) {
    solwick::InitLanguage(solwick::kEnglish);
    const fs::path root = e2e::FreshTestFolder("Solwick_Utf8Building_");
    const fs::path program = root / "Prog";
    e2e::MakeProgramFolder(program);
    const fs::path sol = root / "Office";
    for (const char* sub : solwick::kSolutionSubfolders) fs::create_directories(sol / sub);

    // In UTF-8, and below in GBK.
    const std::string office = "办公室1-1";
    const std::string meeting = "会议室2-1";
    const std::string wall = "东墙";
    auto building = [](const std::string& a, const std::string& b, const std::string& c) {
        return "Version,7.2;\r\nZone,\r\n  " + a + ",   !- Name\r\n  0;\r\nZone,\r\n  " + b +
               ";\r\nBuildingSurface:Detailed,\r\n  " + c + ",\r\n  Wall,\r\n  Ext;\r\n";
    };
    const std::string gbk = building(
        "\xB0\xEC\xB9\xAB\xCA\xD2"
        "1-1",
        "\xBB\xE1\xD2\xE9\xCA\xD2"
        "2-1",
        "\xB6\xAB\xC7\xBD");

    for (const char* mark : {"", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(*mark ? "with the mark" : "without the mark");
        e2e::Put(root / "in.idf", mark + building(office, meeting, wall));
        platform::ui::ScopedScriptedDialogs dialogs;
        dialogs.dialogs.paths = {(root / "in.idf").string()};
        solwick::Launcher launcher(program.string());
        launcher.SetSolution("Office", sol.string());
        launcher.ImportBuildingModel();
        EXPECT_EQ(dialogs.dialogs.Texts(), std::vector<std::string>({"Select Idf File"}));
        EXPECT_EQ(e2e::Slurp(sol / "BDL/Office.bdl"), gbk + "\r\n");

        plenarium::TGraphDocument doc;
        plenarium::ReadBuildingNames(doc, sol / "BDL/Office.bdl");
        EXPECT_EQ(doc.Names.Names(plenarium::NameArea::Zones),
                  (std::vector<std::string>{office, meeting}));
        EXPECT_EQ(doc.Names.Names(plenarium::NameArea::Surfaces), std::vector<std::string>{wall});
    }
    fs::remove_all(root);
}

// Building models in UTF-8 stored in the solution: one another program saved
// with its byte order mark, and one an older import kept as it came, UTF-8
// names beside the example's Latin-1 "°" and a "m²" in its comments. IDF
// File writes both in GBK (the mark left out, what GBK cannot hold in a
// comment replaced and named), and the engine runs the input (the one-zone
// example over its design days, its zone named in Chinese).
TEST(BuildingImportTest, StoredUtf8BuildingModelsGiveInputsTheEngineRuns) {
    const std::optional<fs::path> engine = e2e::EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    solwick::InitLanguage(solwick::kEnglish);
    const fs::path root = e2e::FreshTestFolder("Solwick_StoredBuilding_");
    const fs::path program = root / "Prog";
    e2e::MakeProgramFolder(program);
    const fs::path sol = root / "Office";
    for (const char* sub : solwick::kSolutionSubfolders) fs::create_directories(sol / sub);
    std::string latin1 =
        e2e::SetField(e2e::Slurp(std::string(SOLWICK_FIXTURES) + "/e2e/1ZoneUncontrolled.idf"),
                      "Run Simulation for Weather File Run Periods", "No", "SimulationControl");
    for (size_t at; (at = latin1.find("ZONE ONE")) != std::string::npos;)
        latin1.replace(at, 8, "办公室1-1");
    // Its lines ended by CR LF, as the input's are.
    std::string crlf;
    for (char c : latin1) {
        if (c == '\n' && (crlf.empty() || crlf.back() != '\r')) crlf += '\r';
        crlf += c;
    }
    latin1 = "! Floor area 232 m²\r\n" + crlf;
    ASSERT_NE(latin1.find('\xB0'), std::string::npos);
    // The example's "°" as the editor that saved it as UTF-8 wrote it.
    std::string utf8 = latin1;
    for (size_t at = 0; (at = utf8.find('\xB0', at)) != std::string::npos; at += 2)
        utf8.replace(at, 1, "°");
    const std::string kept = platform::text::Utf8ToGbk(utf8);  // "?" for "²"
    std::string older = latin1;
    const std::string office = "办公室1-1", officeGbk = platform::text::Utf8ToGbk(office);
    for (size_t at; (at = older.find(office)) != std::string::npos;)
        older.replace(at, office.size(), officeGbk);
    older.replace(older.find("m²"), std::string("m²").size(), "m?");
    const std::string note =
        "Comments of the building model held characters that GBK, the code page of building "
        "models, cannot hold; each was replaced with \"?\" (EnergyPlus skips comments, and no "
        "name changed):\nline 1: ²";
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"saved with the mark", "\xEF\xBB\xBF" + utf8, kept},
        {"kept by an older import", latin1, older},
    };
    e2e::Put(sol / "HVAC/Office.xml", "<EnergyPlusRoot/>");
    fs::copy_file(program / "Template/5ZoneAirCooled/weather/5ZoneAirCooled.epw",
                  sol / "weather/Office.epw");
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::ScopedRecordingFileOpener opened;
    solwick::Launcher launcher(program.string());
    launcher.Create();
    launcher.SetSolution("Office", sol.string());
    for (const auto& [what, stored, input] : cases) {
        SCOPED_TRACE(what);
        e2e::Put(sol / "BDL/Office.bdl", stored);
        dialogs.dialogs.shown.clear();
        launcher.IdfOutput();
        EXPECT_EQ(dialogs.dialogs.Texts(), std::vector<std::string>({"Convert Complete!", note}));
        EXPECT_EQ(e2e::Slurp(launcher.IdfPath()).rfind(input, 0), 0u);
        dialogs.dialogs.shown.clear();
        {
            e2e::ScopedEngineDir dir(*engine);
            launcher.Simulation();
        }
        EXPECT_TRUE(dialogs.dialogs.Texts().empty()) << dialogs.dialogs.Texts().front();
        EXPECT_TRUE(e2e::Completed(launcher.EndPath(), launcher.ErrPath()))
            << e2e::Slurp(launcher.ErrPath());
    }
    fs::remove_all(root);
}

}  // namespace
