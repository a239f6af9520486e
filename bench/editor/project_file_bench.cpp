// Save and reload of a project with the relation workbook loaded:
//   build/bench/project_file_bench [workbook]
// BM_SaveAndReload: 500 drawn components (50 plant units of a splitter, four
// branches of two pumps and a mixer), 300 non-drawn objects (200 two-row
// branches, 50 branch lists, 50 loops) and 600 links. Goal: one save (zone
// groups, annotation, file written) plus one reload (file read, names
// restored, document rebuilt) under 200 ms.
// BM_Load10k, BM_Save10k against BM_PugixmlParse10k, BM_PugixmlWrite10k: the
// same plant 400 times over (11,200 objects), loaded and saved as the editor
// does, and the same file only parsed and written by pugixml. Goal: the
// editor's load plus save within 3 times pugixml's parse plus write; the
// ratio of their CPU times (the least of five repetitions each) is printed
// at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/annotation.h"
#include "editor/core/project_file.h"
#include "editor/core/zone_groups.h"
#include "platform/xml/xml.h"
#include "tests/editor/core/project_rows.h"

using namespace plenarium;
using plenarium::testing::AddObject;
using plenarium::testing::Join;
using plenarium::testing::MakeNode;
using plenarium::testing::Place;

namespace {

std::string g_workbook = SOLWICK_RELATION_WORKBOOK_PATH;

void BuildPlant(TGraphDocument& doc, int count = 50) {
    struct Unit {
        TGraphNode* split;
        TGraphNode* mix;
        TGraphNode* pumps[4][2];
    };
    std::vector<Unit> units(static_cast<size_t>(count));
    for (int u = 0; u < count; ++u) {
        const int top = u * 400;
        const std::string k = std::to_string(u);
        Unit& unit = units[u];
        unit.split = Place(doc, "TMySplitter", 0, top, 1, 4);
        unit.split->Text = "S" + k;
        unit.mix = Place(doc, "TMixer", 800, top, 4, 1);
        unit.mix->Text = "M" + k;
        std::vector<std::string> branches;
        for (int b = 0; b < 4; ++b) {
            std::vector<std::string> cells;
            for (int s = 0; s < 2; ++s) {
                TGraphNode* p = Place(doc, "TPump_ConstantSpeed", 200 + 250 * s, top + 96 * b);
                const std::string name =
                    "P" + k + "_" + std::to_string(b) + "_" + std::to_string(s);
                p->Data()->SetProp("PumpName", name);
                p->Data()->SetProp("InletNode", name + "_In");
                p->Data()->SetProp("OutletNode", name + "_Out");
                p->Text = name;
                unit.pumps[b][s] = p;
                cells.insert(cells.end(),
                             {"Pump:ConstantSpeed", name, name + "_In", name + "_Out", "Active"});
            }
            const std::string branch = "B" + k + "_" + std::to_string(b);
            AddObject(doc, "TBranch", branch, cells);
            branches.push_back(branch);
        }
        AddObject(doc, "TBranchList", "BL" + k, branches);
        AddObject(doc, "TPlantLoop", "Loop" + k)->SetProp("PlantSideBranchListName", "BL" + k);
    }
    for (Unit& unit : units)
        for (int b = 0; b < 4; ++b) {
            Join(doc, unit.split, b, unit.pumps[b][0], 0);
            Join(doc, unit.pumps[b][0], 0, unit.pumps[b][1], 0);
            Join(doc, unit.pumps[b][1], 0, unit.mix, b);
        }
    AttachLinksToPorts(doc);
}

void BM_SaveAndReload(benchmark::State& state) {
    const RelationWorkbook relation = RelationWorkbook::Load(g_workbook);
    TGraphDocument doc;
    BuildPlant(doc);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "project_file_bench.xml";
    for (auto _ : state) {
        // Save: what AnnotateAndSaveProject does.
        platform::xml::XmlDocument out(platform::xml::Encoding::Gbk);
        const BranchIndex branches(doc);
        WriteDocument(doc, out, &branches);
        ComputeBelongedGroups(doc, out, &branches);
        AnnotateProject(out, relation);
        out.SaveFile(file.string());
        // Load: what LoadProjectDocument does, with the bench's node rows.
        platform::xml::XmlDocument in = platform::xml::XmlDocument::LoadFile(file.string());
        RestorePropertyNames(in, relation);
        TGraphDocument back;
        ReadDocument(back, in, nullptr,
                     [](TGraphDocument& d, std::string_view cls, uint8_t mode,
                        const NewNodeValues& v) { return MakeNode(d, cls, mode, v); });
        benchmark::DoNotOptimize(back.Objects.Count());
    }
    state.counters["objects"] = doc.Objects.Count();
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveAndReload)->Unit(benchmark::kMillisecond);

// ---- 10,000 objects, side by side with pugixml

struct Large {
    RelationWorkbook relation = RelationWorkbook::Load(g_workbook);
    TGraphDocument doc;
    std::filesystem::path file = std::filesystem::temp_directory_path() / "project_file_bench_10k.xml";
    Large() {
        BuildPlant(doc, 400);
        Save();
    }
    ~Large() { std::filesystem::remove(file); }
    void Save() {
        platform::xml::XmlDocument out(platform::xml::Encoding::Gbk);
        const BranchIndex branches(doc);
        WriteDocument(doc, out, &branches);
        ComputeBelongedGroups(doc, out, &branches);
        AnnotateProject(out, relation);
        out.SaveFile(file.string());
    }
};

Large& TheLarge() {
    static Large large;
    return large;
}

void BM_Save10k(benchmark::State& state) {
    Large& large = TheLarge();
    for (auto _ : state) large.Save();
    state.counters["objects"] = large.doc.Objects.Count() + 2400;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(large.file));
}
BENCHMARK(BM_Save10k)->Unit(benchmark::kMillisecond);

void BM_Load10k(benchmark::State& state) {
    Large& large = TheLarge();
    for (auto _ : state) {
        platform::xml::XmlDocument in = platform::xml::XmlDocument::LoadFile(large.file.string());
        RestorePropertyNames(in, large.relation);
        TGraphDocument back;
        ReadDocument(back, in, nullptr,
                     [](TGraphDocument& d, std::string_view cls, uint8_t mode,
                        const NewNodeValues& v) { return MakeNode(d, cls, mode, v); });
        benchmark::DoNotOptimize(back.Objects.Count());
    }
}
BENCHMARK(BM_Load10k)->Unit(benchmark::kMillisecond);

// The peer: pugixml parses the same bytes (ASCII but for the declaration's
// name) and writes the tree with its own indentation, to a file.
void BM_PugixmlParse10k(benchmark::State& state) {
    Large& large = TheLarge();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(large.file.c_str()));
    }
}
BENCHMARK(BM_PugixmlParse10k)->Unit(benchmark::kMillisecond);

void BM_PugixmlWrite10k(benchmark::State& state) {
    Large& large = TheLarge();
    pugi::xml_document doc;
    doc.load_file(large.file.c_str());
    const std::filesystem::path out = large.file.string() + ".pugixml";
    for (auto _ : state) doc.save_file(out.c_str(), "  ");
    std::filesystem::remove(out);
}
BENCHMARK(BM_PugixmlWrite10k)->Unit(benchmark::kMillisecond);

// Keeps the least CPU time of each benchmark over its repetitions (the
// machine may be busy with other work; the least time is the least
// disturbed), for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.iterations == 0 || r.run_type != Run::RT_Iteration) continue;
            const double t =
                r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            auto [it, added] = seconds.emplace(r.run_name.function_name, t);
            if (!added) it->second = std::min(it->second, t);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Five repetitions unless told otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::string_view(argv[i]).starts_with("--benchmark_repetitions");
    if (!given) args.insert(args.begin() + 1, repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (count > 1) g_workbook = args[1];
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.seconds;
    if (t.count("BM_Load10k") && t.count("BM_Save10k") && t.count("BM_PugixmlParse10k") &&
        t.count("BM_PugixmlWrite10k")) {
        const double ours = t["BM_Load10k"] + t["BM_Save10k"];
        const double peer = t["BM_PugixmlParse10k"] + t["BM_PugixmlWrite10k"];
        std::printf("load + save of 10,000 objects: %.1f ms CPU (load %.1f, save %.1f); pugixml "
                    "parse + write: %.1f ms CPU (parse %.1f, write %.1f); ratio %.2f "
                    "(goal: at most 3; least times of the repetitions)\n",
                    ours * 1e3, t["BM_Load10k"] * 1e3, t["BM_Save10k"] * 1e3, peer * 1e3,
                    t["BM_PugixmlParse10k"] * 1e3, t["BM_PugixmlWrite10k"] * 1e3, ours / peer);
    }
    benchmark::Shutdown();
    return 0;
}
