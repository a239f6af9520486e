// The main road on the real engine: a solution from the shipped template,
// IDF File and Simulation through the launcher's own commands, the engine
// found through ENERGYPLUS_DIR. Beside it the engine's own 5-zone example,
// and the example less what the class layout cannot carry, run in the same
// engine with the same weather: the template's end uses must be the
// example's, or the edited example's where that edit explains a difference,
// and its warnings no more than the edited example's, kind by kind.
//
// The engine: ../shared/tools/energyplus-7.2/bin beside the project, else
// the ENERGYPLUS_DIR the test runs with. Without one the engine steps are
// skipped with a line that says so; under CI (CI=true) that is a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "launcher/file_opener.h"
#include "launcher/idf_text.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/solution.h"
#include "platform/process/process.h"
#include "platform/ui/dialogs.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The folder holding the 7.2 engine's program "EnergyPlus"; none when there
// is none to run.
std::optional<fs::path> EngineFolder() {
    const fs::path beside =
        fs::path(SOLWICK_SOURCE_DIR).parent_path() / "shared/tools/energyplus-7.2/bin";
    if (fs::exists(beside / "EnergyPlus")) return beside;
    if (const char* set = std::getenv("ENERGYPLUS_DIR"))
        if (fs::exists(fs::path(set) / "EnergyPlus")) return fs::path(set);
    return std::nullopt;
}

// ---- the engine's results ------------------------------------------------

std::string Trim(std::string s) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    return s;
}

// The cells of each row of the first table after `heading` in a page of
// the engine's summary tables.
std::vector<std::vector<std::string>> Table(const std::string& html, const std::string& heading) {
    std::vector<std::vector<std::string>> rows;
    const size_t at = html.find("<b>" + heading + "</b>");
    if (at == std::string::npos) return rows;
    const size_t end = html.find("</table>", at);
    for (size_t row = html.find("<tr>", at); row < end; row = html.find("<tr>", row + 1)) {
        const size_t rowEnd = std::min(html.find("</tr>", row), end);
        std::vector<std::string> cells;
        for (size_t cell = html.find("<td", row); cell < rowEnd;
             cell = html.find("<td", cell + 1)) {
            const size_t from = html.find('>', cell) + 1;
            cells.push_back(Trim(html.substr(from, html.find("</td>", from) - from)));
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

// "End Uses" in GJ: "Heating / Natural Gas" -> 68.82.
std::map<std::string, double> EndUses(const fs::path& tables) {
    std::map<std::string, double> uses;
    const auto rows = Table(Slurp(tables), "End Uses");
    if (rows.empty()) return uses;
    const std::vector<std::string>& header = rows.front();
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& cells = rows[r];
        if (cells.empty() || cells[0].empty() || cells[0] == "&nbsp;") continue;
        for (size_t c = 1; c < cells.size() && c < header.size(); ++c) {
            const size_t unit = header[c].find(" [GJ]");
            if (unit == std::string::npos) continue;
            uses[cells[0] + " / " + header[c].substr(0, unit)] =
                std::strtod(cells[c].c_str(), nullptr);
        }
    }
    return uses;
}

// The messages of the warnings in an error file, each once per warning.
std::multiset<std::string> Warnings(const fs::path& err) {
    std::multiset<std::string> warnings;
    std::istringstream in(Slurp(err));
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("** Warning **");
        if (at != std::string::npos) warnings.insert(Trim(line.substr(at + 13)));
    }
    return warnings;
}

bool Completed(const fs::path& end, const fs::path& err) {
    return Slurp(end).find("EnergyPlus Completed Successfully") != std::string::npos &&
           Slurp(err).find("** Severe  **") == std::string::npos;
}

// ---- the example less what the classes cannot carry ----------------------

// Drops every object of `type` from IDF text laid out one field a line.
std::string WithoutObjects(std::string text, const std::string& type) {
    for (size_t at; (at = text.find("  " + type + ",")) != std::string::npos;) {
        const size_t semicolon = text.find(';', at);
        text.erase(at, text.find('\n', semicolon) + 1 - at);
    }
    return text;
}

// Blanks the value of every field line whose comment is `field`.
std::string WithoutField(std::string text, const std::string& field) {
    const std::string comment = "!- " + field;
    for (size_t at = text.find(comment); at != std::string::npos;
         at = text.find(comment, at + comment.size())) {
        const size_t line = text.rfind('\n', at) + 1;
        const size_t value = text.find_first_not_of(' ', line);
        const size_t sep = text.find_first_of(",;", value);
        text.erase(value, sep - value);
        at -= sep - value;
    }
    return text;
}

// The example as the template's classes can hold it (the README's limits):
// zone sizing names no outdoor-air design specification, the boiler names
// no temperature its efficiency curve is evaluated at.
std::string EditedExample(const std::string& example) {
    std::string text = WithoutObjects(example, "DesignSpecification:OutdoorAir");
    text = WithoutField(text, "Design Specification Outdoor Air Object Name");
    return WithoutField(text, "Efficiency Curve Temperature Evaluation Variable");
}

// ---- runs -----------------------------------------------------------------

// A program folder with what a simulation needs: the script, the data
// dictionary and the engine's workspace with its ini.
void MakeProgramFolder(const fs::path& program) {
    fs::create_directories(program);
    const fs::path bin = SOLWICK_BIN_DIR;
    for (const char* item :
         {"Template", "EPWorkSpace", "Report.txt", "RunEPlus.sh", "V7-2-0-Energy+.idd"})
        fs::copy(bin / item, program / item, fs::copy_options::recursive);
    solwick::WriteEnergyPlusIni(program.string());
}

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
        if (fields.size() < 2 || Trim(fields[1]).empty()) continue;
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
    const std::optional<fs::path> engine = EngineFolder();

    // The example and the edited example start at once, each in a program
    // folder of its own, through the same script as the launcher's run.
    const fs::path program = root_ / "Prog";
    MakeProgramFolder(program);
    const fs::path inputs = root_ / "Inputs";
    fs::create_directories(inputs);
    const std::string example = Slurp(std::string(SOLWICK_FIXTURES) + "/e2e/5ZoneAirCooled.idf");
    Put(inputs / "Example.idf", example);
    Put(inputs / "Edited.idf", EditedExample(example));
    fs::copy_file(program / "Template/5ZoneAirCooled/weather/5ZoneAirCooled.epw",
                  inputs / "Chicago.epw");
    std::map<std::string, std::future<platform::process::RunResult>> runs;
    if (engine) {
        for (const std::string name : {"Example", "Edited"}) {
            const fs::path folder = root_ / (name + "Prog");
            MakeProgramFolder(folder);
            platform::process::RunOptions options;
            options.environment = {{"ENERGYPLUS_DIR", engine->string()}};
            options.timeout = std::chrono::minutes(10);
            options.captureOutput = true;  // the engine's progress lines
            runs[name] = std::async(std::launch::async, [=, root = root_] {
                platform::process::SystemProcessRunner runner;
                return runner.Run(
                    (folder / "RunEPlus.sh").string(),
                    {name, "Chicago", inputs.string(), (root / name).string(), inputs.string()},
                    options);
            });
        }
    }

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
    if (!engine) {
        const std::string why =
            "the engine steps are skipped: no EnergyPlus 7.2 in ../shared/tools/energyplus-7.2/bin "
            "and none in ENERGYPLUS_DIR";
        if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") FAIL() << why;
        GTEST_SKIP() << why;
    }
    const char* previous = std::getenv("ENERGYPLUS_DIR");
    const std::string kept = previous ? previous : "";
    ::setenv("ENERGYPLUS_DIR", engine->string().c_str(), 1);
    launcher.Simulation();
    if (previous)
        ::setenv("ENERGYPLUS_DIR", kept.c_str(), 1);
    else
        ::unsetenv("ENERGYPLUS_DIR");

    const fs::path output = created->Folder() + "/output";
    EXPECT_TRUE(dialogs.dialogs.Texts().empty()) << dialogs.dialogs.Texts().front();
    EXPECT_EQ(opened.opener.openedAsText, std::vector<std::string>{launcher.ErrPath()});
    ASSERT_TRUE(Completed(output / "Road.end", output / "Road.err")) << Slurp(output / "Road.err");
    for (auto& [name, run] : runs) {
        const platform::process::RunResult r = run.get();
        ASSERT_TRUE(r.ok()) << name << " ended with " << r.exitCode;
        ASSERT_TRUE(Completed(root_ / name / (name + ".end"), root_ / name / (name + ".err")))
            << name;
    }

    // End uses of 0.5 GJ and more, side by side.
    const auto road = EndUses(output / "RoadTable.html");
    const auto full = EndUses(root_ / "Example/ExampleTable.html");
    const auto edited = EndUses(root_ / "Edited/EditedTable.html");
    ASSERT_FALSE(full.empty());
    auto near = [](double a, double b) { return std::fabs(a - b) <= 0.01 * std::fabs(b); };
    std::string table = "end use                         example   edited  template\n";
    for (const auto& [use, value] : full) {
        const double mine = road.count(use) ? road.at(use) : 0.0;
        const double without = edited.count(use) ? edited.at(use) : 0.0;
        if (std::max({value, mine, without}) < 0.5) continue;
        char line[128];
        std::snprintf(line, sizeof line, "%-30s %8.2f %8.2f %8.2f\n", use.c_str(), value, without,
                      mine);
        table += line;
        // A difference counts as explained where the edit moves the example.
        const bool explained = !near(without, value);
        EXPECT_TRUE(near(mine, value) || (explained && near(mine, without))) << use;
    }
    std::cout << table;

    // Warnings, kind by kind: none the edited example does not give (no
    // chiller running below 0 C all winter).
    const auto mine = Warnings(output / "Road.err");
    auto allowed = Warnings(root_ / "Edited/Edited.err");
    for (const std::string& w : mine) {
        const auto it = allowed.find(w);
        EXPECT_NE(it, allowed.end()) << "a warning the example does not give: " << w;
        if (it != allowed.end()) allowed.erase(it);
    }

    ExpectCsvResultsAndTheirStatistics(output, "Road");
}

}  // namespace
