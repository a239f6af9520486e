// The input checker over the engine's 5-zone example (3,600 lines, every
// rule). Goal: under 50 ms. The dictionary is read once, as the tests and
// idf_check do; reading it is timed on its own.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "launcher/idd.h"
#include "support/idf_checker.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string& Dictionary() {
    static const std::string text =
        Slurp(std::string(SOLWICK_SOURCE_DIR) + "/data/V7-2-0-Energy+.idd");
    return text;
}

const std::string& Example() {
    static const std::string text =
        Slurp(std::string(SOLWICK_SOURCE_DIR) + "/tests/fixtures/e2e/5ZoneAirCooled.idf");
    return text;
}

void BM_CheckFiveZoneExample(benchmark::State& state) {
    const solwick::Idd idd = solwick::Idd::Parse(Dictionary());
    const idfcheck::Checker checker(idd);
    size_t findings = 0;
    for (auto _ : state) findings += checker.CheckText(Example()).size();
    if (findings) state.SkipWithError("the example has findings");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Example().size()));
}
BENCHMARK(BM_CheckFiveZoneExample)->Unit(benchmark::kMillisecond);

// The object rules alone, as a form check of single objects uses them.
void BM_CheckFiveZoneObjectsOnly(benchmark::State& state) {
    const solwick::Idd idd = solwick::Idd::Parse(Dictionary());
    const idfcheck::Checker checker(idd);
    const auto objects = idfcheck::ParseIdf(Example());
    for (auto _ : state)
        for (const auto& o : objects) benchmark::DoNotOptimize(checker.CheckObject(o));
}
BENCHMARK(BM_CheckFiveZoneObjectsOnly)->Unit(benchmark::kMillisecond);

void BM_ReadDictionary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(solwick::Idd::Parse(Dictionary()).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Dictionary().size()));
}
BENCHMARK(BM_ReadDictionary)->Unit(benchmark::kMillisecond);

}  // namespace
