#pragma once
// The main of the report benchmarks: a Qt application (offscreen unless the
// caller chose a platform), the benchmarks, then each of ours as a ratio to
// its peer.
#include <QApplication>
#include <initializer_list>

#include "bench/ratio_reporter.h"

inline int RunQtBenchmarks(int argc, char** argv, std::initializer_list<BenchRatio> ratios) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(ratios);
    benchmark::Shutdown();
    return 0;
}
