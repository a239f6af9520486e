// The parameter-estimation water-to-air heat pump coils on the road to the
// engine: EnergyPlus's water-loop heat pump example with the editor's coils,
// converted by the launcher, in place of its own. The input checker finds
// nothing the example does not give, and a coil without its numbered
// parameters; the engine reports for the editor's coils what it reports for
// the example's.
//
// Without an engine the engine test is skipped with a line that says so;
// under CI (CI=true) that is a failure.
#include "launcher/estimation_coils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "conversion_support.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/node_factory.h"
#include "editor/core/relation_table.h"
#include "engine_support.h"
#include "launcher/idd.h"
#include "platform/process/process.h"
#include "support/idf_checker.h"

namespace {

namespace fs = std::filesystem;
using e2e::Completed;
using e2e::Put;
using e2e::Slurp;

// The engine's water-loop heat pump example with the editor's coils in
// place of its parameter-estimation coils: each an editor node holding the
// example's values, the numbered parameters as the older layout numbers
// them for its scroll compressors on water, saved through the relation
// workbook and converted by the launcher. `blankFirst` leaves the first
// coil's numbered parameters blank.
std::string WithEditorCoils(const std::string& example, bool blankFirst) {
    const plenarium::RelationWorkbook& relation = e2e::ShippedRelation();
    const solwick::Idd& idd = e2e::ShippedIdd();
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
    const idfcheck::Checker checker(e2e::ShippedIdd());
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
TEST(EstimationCoils, TheEditorsSimulateAsTheExamplesOwn) {
    const std::optional<fs::path> engine = e2e::EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    // Capital letters in every folder: the 7.x engine lower-cases the
    // program folder its ini names.
    const struct Root {
        fs::path path =
            fs::temp_directory_path() / ("Solwick_Estimation_" + std::to_string(::getpid()));
        Root() {
            fs::remove_all(path);
            fs::create_directories(path);
        }
        ~Root() { fs::remove_all(path); }
    } scratch;
    const fs::path& root = scratch.path;
    std::string example =
        Slurp(std::string(SOLWICK_FIXTURES) + "/examples/5ZoneWaterLoopHeatPump.idf");
    // Its run periods run too (the file runs the design days only).
    const std::string control =
        "SimulationControl,\n    Yes,\n    Yes,\n    Yes,\n    Yes,\n    No;";
    const size_t at = example.find(control);
    ASSERT_NE(at, std::string::npos);
    example.replace(at + control.size() - 3, 2, "Yes");
    const fs::path inputs = root / "Inputs";
    fs::create_directories(inputs);
    Put(inputs / "Example.idf", example);
    Put(inputs / "Editor.idf", WithEditorCoils(example, false));
    fs::copy_file(fs::path(SOLWICK_BIN_DIR) / "Template/5ZoneAirCooled/weather/5ZoneAirCooled.epw",
                  inputs / "Chicago.epw");

    std::map<std::string, std::future<platform::process::RunResult>> runs;
    for (const std::string name : {"Example", "Editor"})
        runs[name] = e2e::StartRun(*engine, root, inputs, name, "Chicago");
    for (auto& [name, run] : runs) {
        const platform::process::RunResult r = run.get();
        EXPECT_TRUE(r.ok()) << name << " ended with " << r.exitCode;
        EXPECT_TRUE(Completed(root / name / (name + ".end"), root / name / (name + ".err")))
            << Slurp(root / name / (name + ".err"));
    }
    // The report variables (every coil's power, heat transfer rates and
    // temperatures, hour by hour) and the meters, after the first line of
    // each file (the engine's version and the time of the run).
    auto results = [&](const std::string& name) {
        std::string all;
        for (const char* kind : {".eso", ".mtr"}) {
            const std::string text = Slurp(root / name / (name + kind));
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
