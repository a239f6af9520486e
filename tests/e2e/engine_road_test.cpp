// The main road on the real engine: a solution from the shipped template,
// IDF File and Simulation through the launcher's own commands, the engine
// found through ENERGYPLUS_DIR. Beside it the engine's own 5-zone example,
// unedited, run in the same engine with the same weather: the template's
// end uses must be the example's, and its warnings no more than the
// example's, kind by kind.
//
// Without an engine the engine steps are skipped with a line that says so;
// under CI (CI=true) that is a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "engine_support.h"
#include "launcher/file_opener.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/solution.h"
#include "platform/process/process.h"
#include "platform/ui/dialogs.h"

namespace {

namespace fs = std::filesystem;
using e2e::Completed;
using e2e::EndUses;
using e2e::MakeProgramFolder;
using e2e::Put;
using e2e::Slurp;
using e2e::Warnings;

class EngineRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Capital letters in every folder: the 7.x engine lower-cases the
        // program folder its ini names.
        root_ = fs::temp_directory_path() / ("Solwick_Engine_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

// ---- the run's CSV results -------------------------------------------------

// The fields of a line of comma-separated text, split at every ",".
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

// The run left <name>.csv and <name>Meter.csv beside its other results, and
// Sheaflow's statistics of the report variables' first column are the
// column's own: its sum, maximum, minimum and count computed here.
void ExpectCsvResultsAndTheirStatistics(const fs::path& output, const std::string& name) {
    const fs::path csv = output / (name + ".csv");
    ASSERT_GT(fs::exists(csv) ? fs::file_size(csv) : 0, 0u) << csv;
    EXPECT_GT(fs::exists(output / (name + "Meter.csv")) ? fs::file_size(output / (name + "Meter.csv")) : 0,
              0u);

    std::istringstream rows(Slurp(csv));
    std::string header;
    std::getline(rows, header);
    double sum = 0, max = -1e300, min = 1e300;
    long count = 0;
    for (std::string row; std::getline(rows, row);) {
        const std::vector<std::string> fields = CsvFields(row);
        if (fields.size() < 2 || fields[1].find_first_not_of(' ') == std::string::npos) continue;
        const double v = std::strtod(fields[1].c_str(), nullptr);
        sum += v;
        max = std::max(max, v);
        min = std::min(min, v);
        ++count;
    }
    ASSERT_GE(count, 8760) << "the first column: " << CsvFields(header).at(1);

    const platform::process::RunResult r = platform::process::SystemProcessRunner().Run(
        std::string(SOLWICK_BIN_DIR) + "/sheaflow", {csv.string()});
    ASSERT_TRUE(r.ok()) << r.error;
    std::map<std::string, double> stats;  // kind -> the first column's value
    std::istringstream lines(Slurp(output / (name + "-SHEAF.csv")));
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = CsvFields(line);
        if (fields.size() > 3) stats[fields[1]] = std::strtod(fields[3].c_str(), nullptr);
    }
    auto near = [](double a, double b, double digits) {
        return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * digits;
    };
    EXPECT_TRUE(near(stats["SUM"], sum, 1e-12)) << stats["SUM"] << " " << sum;
    EXPECT_TRUE(near(stats["MAX"], max, 1e-12)) << stats["MAX"] << " " << max;
    EXPECT_TRUE(near(stats["MIN"], min, 1e-6)) << stats["MIN"] << " " << min;  // single precision
    EXPECT_EQ(stats["COUNT"], count);
}

TEST_F(EngineRoadTest, TheTemplateSimulatesLikeTheEnginesExample) {
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::ScopedRecordingFileOpener opened;
    solwick::InitLanguage(solwick::kEnglish);
    const std::optional<fs::path> engine = e2e::EngineFolder();

    // The example starts at once, in a program folder of its own, through
    // the same script as the launcher's run.
    const fs::path program = root_ / "Prog";
    MakeProgramFolder(program);
    const fs::path inputs = root_ / "Inputs";
    fs::create_directories(inputs);
    Put(inputs / "Example.idf", Slurp(std::string(SOLWICK_FIXTURES) + "/e2e/5ZoneAirCooled.idf"));
    fs::copy_file(program / "Template/5ZoneAirCooled/weather/5ZoneAirCooled.epw",
                  inputs / "Chicago.epw");
    std::future<platform::process::RunResult> example;
    if (engine) example = e2e::StartRun(*engine, root_, inputs, "Example", "Chicago");

    // Solwick: a new solution from the template, IDF File, Simulation.
    std::optional<solwick::NewSolutionResult> created = solwick::CreateNewSolution(
        program.string(), "English", "5ZoneAirCooled", "Road", root_.string());
    ASSERT_TRUE(created);
    solwick::Launcher launcher(program.string());
    launcher.Create();
    launcher.SetSolution(created->name, created->Folder());
    launcher.IdfOutput();
    ASSERT_EQ(dialogs.dialogs.Texts(), std::vector<std::string>{"Convert Complete!"});
    dialogs.dialogs.shown.clear();
    E2E_NEEDS_ENGINE(engine);
    {
        e2e::ScopedEngineDir dir(*engine);
        launcher.Simulation();
    }

    const fs::path output = created->Folder() + "/output";
    EXPECT_TRUE(dialogs.dialogs.Texts().empty()) << dialogs.dialogs.Texts().front();
    EXPECT_EQ(opened.opener.openedAsText, std::vector<std::string>{launcher.ErrPath()});
    ASSERT_TRUE(Completed(output / "Road.end", output / "Road.err")) << Slurp(output / "Road.err");
    const platform::process::RunResult r = example.get();
    ASSERT_TRUE(r.ok()) << "the example ended with " << r.exitCode;
    ASSERT_TRUE(Completed(root_ / "Example/Example.end", root_ / "Example/Example.err"));

    // End uses of 0.5 GJ and more, side by side.
    const auto road = EndUses(output / "RoadTable.html");
    const auto full = EndUses(root_ / "Example/ExampleTable.html");
    ASSERT_FALSE(full.empty());
    std::string table = "end use                         example  template\n";
    for (const auto& [use, value] : full) {
        const double mine = road.count(use) ? road.at(use) : 0.0;
        if (std::max(value, mine) < 0.5) continue;
        char line[128];
        std::snprintf(line, sizeof line, "%-30s %8.2f %8.2f\n", use.c_str(), value, mine);
        table += line;
    }
    std::cout << table;
    EXPECT_EQ(e2e::EndUsesApart(road, full), "");

    // Warnings, kind by kind: none the example does not give.
    const auto mine = Warnings(output / "Road.err");
    auto allowed = Warnings(root_ / "Example/Example.err");
    for (const std::string& w : mine) {
        const auto it = allowed.find(w);
        EXPECT_NE(it, allowed.end()) << "a warning the example does not give: " << w;
        if (it != allowed.end()) allowed.erase(it);
    }

    ExpectCsvResultsAndTheirStatistics(output, "Road");
}

}  // namespace
