// Save and reload of a project with the relation workbook loaded:
//   build/bench/project_file_bench [workbook]
// 500 drawn components (50 plant units of a splitter, four branches of two
// pumps and a mixer), 300 non-drawn objects (200 two-row branches, 50 branch
// lists, 50 loops) and 600 links. Goal: one save (zone groups, annotation,
// file written) plus one reload (file read, names restored, document
// rebuilt) under 200 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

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

void BuildPlant(TGraphDocument& doc) {
    struct Unit {
        TGraphNode* split;
        TGraphNode* mix;
        TGraphNode* pumps[4][2];
    };
    std::vector<Unit> units(50);
    for (int u = 0; u < 50; ++u) {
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
        WriteDocument(doc, out);
        ComputeBelongedGroups(doc, out);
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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1) g_workbook = argv[1];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
