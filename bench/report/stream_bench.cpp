// SaveReport and OpenReport of a report of 100 columns by 1,000 rows of
// filled cells, against zlib compressing the same stream's bytes at the
// default level (as a report string does). The ratio is printed after the
// run (goal: within 3x).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QTemporaryDir>
#include <string>

#include "qt_bench_main.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_control.h"
#include "report/io/report_stream.h"

namespace {

using namespace tabulon;

constexpr int kCols = 100;
constexpr int kRows = 1000;

TabulonControl* Report() {
    auto* control = new TabulonControl();
    static_cast<ITabulon&>(*control).NewReport(kCols, kRows);
    TTabulon& r = control->Report();
    for (int c = 0; c < kCols; ++c)
        for (int row = 0; row < kRows; ++row) {
            TReportCell& cell = r.Cells[c][row];
            cell.Value = cell.Text =
                c % 2 ? std::to_string(row * 7 + c) + ".5" : "item " + std::to_string(row % 97);
            if (row % 50 == 0) cell.Font.SetStyle(fsBold);
        }
    return control;
}

void SaveOpenReport_100x1000(benchmark::State& state) {
    QTemporaryDir dir;
    const std::u16string path = dir.filePath("report.tab").toStdU16String();
    TabulonControl* control = Report();
    auto* copy = new TabulonControl();
    for (auto _ : state) {
        static_cast<ITabulon&>(*control).SaveReport(path);
        static_cast<ITabulon&>(*copy).OpenReport(path);
    }
    if (copy->Report().ColCount != kCols) state.SkipWithError("the report did not open");
    copy->Release();
    control->Release();
}
BENCHMARK(SaveOpenReport_100x1000)->Unit(benchmark::kMillisecond);

void ZlibDeflate_100x1000(benchmark::State& state) {
    TabulonControl* control = Report();
    const std::string stream = WriteReportStream(control->Report());
    control->Release();
    std::string out(compressBound(static_cast<uLong>(stream.size())), '\0');
    for (auto _ : state) {
        uLongf size = static_cast<uLongf>(out.size());
        compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size()),
                  Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(size);
    }
    state.counters["stream_bytes"] = static_cast<double>(stream.size());
}
BENCHMARK(ZlibDeflate_100x1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv,
                           {{"SaveOpenReport_100x1000", "ZlibDeflate_100x1000", "<= 3"}});
}
