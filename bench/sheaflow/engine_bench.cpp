// The statistics engine per data line and the number reading per field form.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sheaflow/column_statistics.h"
#include "sheaflow/leading_number.h"
#include "sim_csv.h"

namespace {

void BM_AddLine(benchmark::State& state) {
    sheaflow_bench::SimulationCsv csv(200);
    std::vector<std::string> lines(64);
    for (int r = 0; r < 64; ++r) {
        csv.AppendRow(lines[r], r);
        lines[r].pop_back();  // the LF
    }
    sheaflow::ColumnStatistics statistics;
    std::size_t bytes = 0, r = 0;
    for (auto _ : state) {
        const std::string& line = lines[r++ & 63];
        statistics.AddLine(line);
        bytes += line.size();
    }
    benchmark::DoNotOptimize(statistics.Sum(1));
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_AddLine);

void BM_ReadLeadingNumber(benchmark::State& state, const char* text) {
    std::string field = text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.data());
        benchmark::DoNotOptimize(sheaflow::ReadLeadingNumber(field));
    }
}
BENCHMARK_CAPTURE(BM_ReadLeadingNumber, fixed, "21.4532178763");
BENCHMARK_CAPTURE(BM_ReadLeadingNumber, integer, "21");
BENCHMARK_CAPTURE(BM_ReadLeadingNumber, exponent, "1.23456789012e-03");
BENCHMARK_CAPTURE(BM_ReadLeadingNumber, long_mantissa, "3.14159265358979323846264338");
BENCHMARK_CAPTURE(BM_ReadLeadingNumber, large_exponent, "6.02214076E+23");

}  // namespace
