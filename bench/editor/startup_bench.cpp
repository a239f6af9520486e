// Plenarium's start-up steps without a window:
//   build/bench/startup_bench
// config.xml, the three workbooks of the program folder, the relation
// table, and a 500-component project (annotated, written by Save) loaded
// with its undo snapshot. Goal: under 1 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "editor/core/document.h"
#include "editor/core/editor_startup.h"
#include "editor/core/node_factory.h"
#include "editor/core/project_store.h"

using namespace plenarium;
namespace fs = std::filesystem;

namespace {

fs::path MakeProgramFolder() {
    const fs::path dir = fs::temp_directory_path() / "plenarium_startup_bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "Study" / "HVAC");
    for (const char* name : {kRelationWorkbookFile, kScheduleLibraryFile, kChillerDatasetFile})
        fs::copy_file(fs::path(SOLWICK_BIN_DIR_PATH) / name, dir / name);
    std::ofstream(dir / "config.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root><language>English</language>"
        << "<solution>Study</solution><HVACsystem_input_path>" << (dir / "Study" / "HVAC").string()
        << "/</HVACsystem_input_path><building_input_path>" << (dir / "Study" / "BDL").string()
        << "/</building_input_path></Root>\n";

    // 500 components on a grid, written the way Save writes them.
    TGraphDocument doc;
    const RelationWorkbook relation = RelationWorkbook::Load(dir / kRelationWorkbookFile);
    const char* classes[] = {"TPump_ConstantSpeed", "TBoiler_Simple", "TCoil_Water_Cooling",
                             "TFan_Simple_ConstVolume", "TPipe_Adiabatic"};
    for (int i = 0; i < 500; ++i)
        InsertNodeAt(doc, {64 + (i % 25) * 160, 64 + (i / 25) * 128}, classes[i % 5]);
    CurrentProjectStore().Save(doc, dir / "Study" / "HVAC" / "Study.xml", relation, true, nullptr);
    return dir;
}

void BM_StartUp(benchmark::State& state) {
    const fs::path dir = MakeProgramFolder();
    for (auto _ : state) {
        EditorSession session(dir.string());
        auto doc = std::make_unique<TGraphDocument>();
        auto failure = session.Run(doc);
        if (failure || doc->Objects.Count() != 500) state.SkipWithError("start-up failed");
        benchmark::DoNotOptimize(doc);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
