// Benchmarks of the grid's range operations against peers doing the same
// job, in the same binary on the same input; each of ours is printed as a
// ratio to its peer after the run (below 1: faster).
//   sorting: the ordering of 100,000 mixed keys (numbers and texts) as
//     SortCol computes it, against std::stable_sort of the same keys with
//     the same comparator; the whole SortCol over 100,000 rows without an
//     event sink is reported too (goal under 1 s);
//   filling: a series Fill over 100,000 cells against 100,000 SetCellValue
//     calls with the same texts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "qt_bench_main.h"
#include "report/grid/range_sort.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_control.h"

namespace {

using namespace tabulon;

constexpr int kRows = 100000;

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::mt19937 rng(7);
        std::vector<std::string> v(kRows);
        for (std::string& k : v) {
            const unsigned x = rng();
            k = x % 3 == 0 ? "key" + std::to_string(x % 5000) : std::to_string(int(x % 100000) - 50000);
            if (x % 7 == 0) k += ".5";
        }
        return v;
    }();
    return keys;
}

void SortOrder_100k(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<TSortKey> keys;
        keys.reserve(Keys().size());
        for (const std::string& k : Keys()) keys.push_back(MakeSortKey(k));
        benchmark::DoNotOptimize(SortOrder(keys, true));
    }
}
BENCHMARK(SortOrder_100k)->Unit(benchmark::kMillisecond);

void StdStableSort_100k(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<TSortKey> keys;
        keys.reserve(Keys().size());
        for (const std::string& k : Keys()) keys.push_back(MakeSortKey(k));
        std::stable_sort(keys.begin(), keys.end(), SortsBefore);
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(StdStableSort_100k)->Unit(benchmark::kMillisecond);

// A one-column report of the keys.
TabulonControl* KeyReport() {
    auto* control = new TabulonControl();
    ITabulon& itf = *control;
    itf.NewReport(2, kRows);
    TTabulon& r = control->Report();
    for (int row = 0; row < kRows; ++row) r.Cells[0][row].Value = Keys()[size_t(row)];
    return control;
}

void SortCol_100k(benchmark::State& state) {
    TabulonControl* control = KeyReport();
    for (auto _ : state) {
        state.PauseTiming();
        for (int row = 0; row < kRows; ++row) control->Report().Cells[0][row].Value = Keys()[size_t(row)];
        state.ResumeTiming();
        static_cast<ITabulon&>(*control).SortCol(1, 1, 1, 2, kRows, true);
    }
    control->Release();
}
BENCHMARK(SortCol_100k)->Unit(benchmark::kMillisecond);

void FillSeries_100k(benchmark::State& state) {
    TabulonControl* control = KeyReport();
    ITabulon& itf = *control;
    itf.SetCellValue(2, 1, u"1");
    for (auto _ : state) itf.Fill(2, 1, 2, kRows, 3, 1);
    control->Release();
}
BENCHMARK(FillSeries_100k)->Unit(benchmark::kMillisecond);

void SetCellValue_100k(benchmark::State& state) {
    TabulonControl* control = KeyReport();
    ITabulon& itf = *control;
    std::vector<std::u16string> texts;
    for (int row = 2; row <= kRows; ++row) {
        const std::string s = std::to_string(row);
        texts.emplace_back(s.begin(), s.end());
    }
    for (auto _ : state)
        for (int row = 2; row <= kRows; ++row) itf.SetCellValue(2, row, texts[size_t(row - 2)]);
    control->Release();
}
BENCHMARK(SetCellValue_100k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv, {
        {"SortOrder_100k", "StdStableSort_100k", "<= 1.5"},
        {"FillSeries_100k", "SetCellValue_100k", "<= 2"},
        });
}
