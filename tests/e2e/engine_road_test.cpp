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

#include "conversion_support.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/node_factory.h"
#include "editor/core/relation_table.h"
#include "launcher/estimation_coils.h"
#include "launcher/file_opener.h"
#include "launcher/idd.h"
#include "launcher/idf_text.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/solution.h"
#include "platform/process/process.h"
#include "platform/ui/dialogs.h"
#include "support/idf_checker.h"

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

// Runs <inputs>/<name>.idf with <inputs>/<weather>.epw through the run
// script of a program folder of its own under `root`, the results in
// <root>/<name>; at once, the result later.
std::future<platform::process::RunResult> StartRun(const fs::path& engine, const fs::path& root,
                                                   const std::string& name, const fs::path& inputs,
                                                   const std::string& weather) {
    const fs::path folder = root / (name + "Prog");
    MakeProgramFolder(folder);
    platform::process::RunOptions options;
    options.environment = {{"ENERGYPLUS_DIR", engine.string()}};
    options.timeout = std::chrono::minutes(10);
    options.captureOutput = true;  // the engine's progress lines
    return std::async(std::launch::async, [=] {
        platform::process::SystemProcessRunner runner;
        return runner.Run((folder / "RunEPlus.sh").string(),
                          {name, weather, inputs.string(), (root / name).string(), inputs.string()},
                          options);
    });
}

// Waits for the runs StartRun began under `root`: each ends "Completed
// Successfully" without a severe error.
void AwaitRuns(std::map<std::string, std::future<platform::process::RunResult>>& runs,
               const fs::path& root) {
    for (auto& [name, run] : runs) {
        const platform::process::RunResult r = run.get();
        ASSERT_TRUE(r.ok()) << name << " ended with " << r.exitCode;
        ASSERT_TRUE(Completed(root / name / (name + ".end"), root / name / (name + ".err")))
            << Slurp(root / name / (name + ".err"));
    }
}

// Says why the engine steps are skipped; under CI (CI=true) that fails.
std::string EngineSkipped() {
    const std::string why =
        "the engine steps are skipped: no EnergyPlus 7.2 in ../shared/tools/energyplus-7.2/bin "
        "and none in ENERGYPLUS_DIR";
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") ADD_FAILURE() << why;
    return why;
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
    if (engine)
        for (const std::string name : {"Example", "Edited"})
            runs[name] = StartRun(*engine, root_, name, inputs, "Chicago");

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
    if (!engine) GTEST_SKIP() << EngineSkipped();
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
    ASSERT_NO_FATAL_FAILURE(AwaitRuns(runs, root_));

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
}

// ---- the parameter-estimation coils -----------------------------------------

// The engine's water-loop heat pump example with the editor's coils in
// place of its parameter-estimation coils: each an editor node holding the
// example's values, the numbered parameters as the older layout numbers
// them for its scroll compressors on water, saved through the relation
// workbook and converted by the launcher. `blankFirst` leaves the first
// coil's numbered parameters blank.
std::string WithEditorCoils(const std::string& example, bool blankFirst) {
    static const plenarium::RelationWorkbook relation =
        plenarium::RelationWorkbook::Load(fs::path(SOLWICK_BIN_DIR) / "XML_Idf_Relation.xls");
    static const solwick::Idd idd =
        solwick::Idd::LoadFile(std::string(SOLWICK_BIN_DIR) + "/V7-2-0-Energy+.idd");
    const char* const scrollOnWater[] = {"Refrigerant Volume Flow Rate", "Volume Ratio",
                                         "Leak Rate Coefficient",
                                         "Source Side Heat Transfer Coefficient"};
    plenarium::TGraphDocument doc;
    int x = 64;
    bool blank = blankFirst;
    for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(example)) {
        if (!solwick::IsEstimationCoil(o.type)) continue;
        const solwick::IddObject& d = *idd.Find(o.type);
        auto value = [&](const std::string& field) {
            const size_t at = static_cast<size_t>(d.FieldIndex(field));
            return at < o.fields.size() ? o.fields[at] : std::string();
        };
        EXPECT_EQ(value("Compressor Type"), "Scroll") << o.Name();
        const std::string cls = o.type.find("Cooling") != std::string::npos
                                    ? "TCoil_WaterToAirHP_ParameterEstimation_Cooling"
                                    : "TCoil_WaterToAirHP_ParameterEstimation_Heating";
        plenarium::TGraphNode* node = plenarium::InsertNodeAt(doc, {x, 64}, cls);
        x += 128;
        node->SetText(o.Name());
        plenarium::TDeviceData& data = *node->Data();
        const plenarium::RelationClass& rc = *relation.FindExact(cls);
        const std::vector<const solwick::IddField*> fields = e2e::EngineFieldsOf(rc, idd);
        size_t numbered = 0, row = 0;
        for (const plenarium::RelationRow& r : rc.rows) {
            if (r.IsConstant()) continue;
            const solwick::IddField* field = fields[row++];
            if (field)
                data.SetProp(r.property, value(field->name));
            else if (r.property == solwick::kSourceFluidProperty)
                data.SetProp(r.property, "Water");
            else if (const size_t n = numbered++; n < std::size(scrollOnWater))
                data.SetProp(r.property, blank ? "" : value(scrollOnWater[n]));
        }
        blank = false;
    }
    // The example's objects stand at the start of a line, their fields
    // indented (the unitary heat pumps name the coil types in fields).
    std::string text = example;
    for (const char* type : {"Coil:Cooling:WaterToAirHeatPump:ParameterEstimation",
                             "Coil:Heating:WaterToAirHeatPump:ParameterEstimation"})
        for (size_t at; (at = text.find("\n" + std::string(type) + ",")) != std::string::npos;)
            text.erase(at + 1, text.find('\n', text.find(';', at)) - at);
    return text + e2e::SavedAndConverted(doc, relation, idd, "estimation_coils");
}

// The example with the editor's coils gives the input checker nothing the
// example does not; a coil whose numbered parameters are blank is its
// finding, before any run.
TEST(EstimationCoils, ABlankCoilIsAFindingOfTheChecker) {
    const solwick::Idd idd =
        solwick::Idd::LoadFile(std::string(SOLWICK_BIN_DIR) + "/V7-2-0-Energy+.idd");
    const idfcheck::Checker checker(idd);
    // The findings wherever they stand, in order.
    auto findings = [&](const std::string& idf) {
        std::multiset<std::string> out;
        for (const idfcheck::Finding& f : checker.CheckText(idf))
            out.insert(f.type + " \"" + f.name + "\": " + f.fieldName + " [" +
                       idfcheck::RuleName(f.rule) + "]");
        return out;
    };
    auto added = [&](const std::string& idf, std::multiset<std::string> before) {
        std::vector<std::string> out;
        for (const std::string& f : findings(idf))
            if (auto it = before.find(f); it != before.end())
                before.erase(it);
            else
                out.push_back(f);
        return out;
    };
    const std::string example =
        Slurp(std::string(SOLWICK_FIXTURES) + "/examples/5ZoneWaterLoopHeatPump.idf");
    const std::multiset<std::string> own = findings(example);
    EXPECT_EQ(added(WithEditorCoils(example, false), own), std::vector<std::string>{});
    const std::string coil =
        "Coil:Cooling:WaterToAirHeatPump:ParameterEstimation \"Heat Pump Cooling Mode AHU1\": ";
    EXPECT_EQ(added(WithEditorCoils(example, true), own),
              (std::vector<std::string>{coil + "Refrigerant Volume Flow Rate [required]",
                                        coil + "Source Side Heat Transfer Coefficient [required]",
                                        coil + "Volume Ratio [required]"}));
}

// The editor's coils simulate as the example's own: both runs over the
// example's design days and its two days of weather report the same values.
TEST_F(EngineRoadTest, TheEditorsEstimationCoilsSimulateAsTheExamplesOwn) {
    const std::optional<fs::path> engine = EngineFolder();
    if (!engine) GTEST_SKIP() << EngineSkipped();
    std::string example =
        Slurp(std::string(SOLWICK_FIXTURES) + "/examples/5ZoneWaterLoopHeatPump.idf");
    // Its run periods run too (the file runs the design days only).
    const std::string control =
        "SimulationControl,\n    Yes,\n    Yes,\n    Yes,\n    Yes,\n    No;";
    const size_t at = example.find(control);
    ASSERT_NE(at, std::string::npos);
    example.replace(at + control.size() - 3, 2, "Yes");
    const fs::path inputs = root_ / "Inputs";
    fs::create_directories(inputs);
    Put(inputs / "Example.idf", example);
    Put(inputs / "Editor.idf", WithEditorCoils(example, false));
    const fs::path bin = SOLWICK_BIN_DIR;
    fs::copy_file(bin / "Template/5ZoneAirCooled/weather/5ZoneAirCooled.epw",
                  inputs / "Chicago.epw");

    std::map<std::string, std::future<platform::process::RunResult>> runs;
    for (const std::string name : {"Example", "Editor"})
        runs[name] = StartRun(*engine, root_, name, inputs, "Chicago");
    ASSERT_NO_FATAL_FAILURE(AwaitRuns(runs, root_));
    // The report variables (every coil's power, heat transfer rates and
    // temperatures, hour by hour) and the meters, after the first line of
    // each file (the engine's version and the time of the run).
    auto results = [&](const std::string& name) {
        std::string all;
        for (const char* kind : {".eso", ".mtr"}) {
            const std::string text = Slurp(root_ / name / (name + kind));
            all += text.substr(std::min(text.size(), text.find('\n') + 1));
        }
        return all;
    };
    const std::string mine = results("Editor"), theirs = results("Example");
    EXPECT_GT(theirs.size(), 100000u);
    const auto diff = std::mismatch(mine.begin(), mine.end(), theirs.begin(), theirs.end());
    EXPECT_TRUE(mine == theirs) << "the results differ from byte " << (diff.first - mine.begin())
                                << ": "
                                << std::string(diff.first, std::min(diff.first + 80, mine.end()));
}

}  // namespace
