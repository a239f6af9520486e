#pragma once
// A console reporter that remembers each benchmark's time per iteration
// (in its display unit), for the ratios a benchmark prints after its run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

struct BenchRatio {
    const char *ours, *peer, *goal;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Each of ours as a ratio to its peer (below 1: faster).
    void PrintRatios(std::initializer_list<BenchRatio> ratios) const {
        std::printf("\nratio to peer (goal):\n");
        for (const BenchRatio& r : ratios) {
            auto a = times.find(r.ours), b = times.find(r.peer);
            if (a == times.end() || b == times.end() || b->second == 0) continue;
            std::printf("  %-26s / %-32s %6.2f  (%s)\n", r.ours, r.peer, a->second / b->second,
                        r.goal);
        }
    }
};
