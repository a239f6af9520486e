// Benchmarks of the report control's core. Peers run in the same binary on
// the same input; after the run each of ours is printed as a ratio to its
// peer (below 1: faster).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QStandardItemModel>
#include <cstdio>
#include <map>

#include "qt_bench_main.h"
#include "qt_peer.h"
#include "report/grid/interface_table.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/tabulon_double.h"

namespace {

using namespace platform::com;
using namespace tabulon;

// The same trivial bodies as the Qt peer, so only the calling differs.
class TrivialTabulon final : public TabulonDouble {
public:
    bool saved = true;
    int calls = 0;
    HRESULT get_Saved(bool& v) override {
        v = saved;
        return S_OK;
    }
    HRESULT NewReport(int32_t c, int32_t r) override {
        calls += c + r;
        return S_OK;
    }
};

void DirectVirtual_SavedGet(benchmark::State& state) {
    TrivialTabulon t;
    ITabulon& itf = t;
    bool v;
    for (auto _ : state) {
        itf.get_Saved(v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(DirectVirtual_SavedGet);

void Invoke_SavedGet(benchmark::State& state) {
    TrivialTabulon t;
    Variant result;
    for (auto _ : state) {
        t.Invoke(73, DISPATCH_PROPERTYGET, {}, &result, nullptr, nullptr);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(Invoke_SavedGet);

void InvokeControl_SavedGet(benchmark::State& state) {
    TabulonControl* control = new TabulonControl();
    Variant result;
    for (auto _ : state) {
        control->Invoke(73, DISPATCH_PROPERTYGET, {}, &result, nullptr, nullptr);
        benchmark::DoNotOptimize(result);
    }
    control->Release();
}
BENCHMARK(InvokeControl_SavedGet);

void QtInvokeMethod_Saved(benchmark::State& state) {
    QtPeer peer;
    bool v = false;
    for (auto _ : state) {
        QMetaObject::invokeMethod(&peer, "Saved", Qt::DirectConnection, Q_RETURN_ARG(bool, v));
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(QtInvokeMethod_Saved);

void DirectVirtual_NewReport(benchmark::State& state) {
    TrivialTabulon t;
    ITabulon& itf = t;
    for (auto _ : state) itf.NewReport(3, 4);
    benchmark::DoNotOptimize(t.calls);
}
BENCHMARK(DirectVirtual_NewReport);

void Invoke_NewReport(benchmark::State& state) {
    TrivialTabulon t;
    for (auto _ : state) {
        Variant args[] = {Variant::I4(3), Variant::I4(4)};
        t.Invoke(114, DISPATCH_METHOD, args, nullptr, nullptr, nullptr);
    }
    benchmark::DoNotOptimize(t.calls);
}
BENCHMARK(Invoke_NewReport);

void NameAndInvoke_NewReport(benchmark::State& state) {
    TrivialTabulon t;
    for (auto _ : state) {
        Variant args[] = {Variant::I4(3), Variant::I4(4)};
        InvokeByName(t, u"NewReport", DISPATCH_METHOD, args, nullptr);
    }
    benchmark::DoNotOptimize(t.calls);
}
BENCHMARK(NameAndInvoke_NewReport);

void QtInvokeMethod_NewReport(benchmark::State& state) {
    QtPeer peer;
    for (auto _ : state)
        QMetaObject::invokeMethod(&peer, "NewReport", Qt::DirectConnection, Q_ARG(int, 3),
                                  Q_ARG(int, 4));
    benchmark::DoNotOptimize(peer.calls);
}
BENCHMARK(QtInvokeMethod_NewReport);

size_t HeapInUse() { return mallinfo2().uordblks; }

constexpr int kCols = 200, kRows = 5000;

void NewReport_1M(benchmark::State& state) {
    TTabulon report;
    size_t before = HeapInUse();
    for (auto _ : state) report.NewReport(kCols, kRows);
    // The default report held 30 x 100 cells before.
    state.counters["bytes_per_cell"] =
        double(HeapInUse() - before) / (double(kCols) * kRows - 30 * 100);
    state.counters["record_bytes"] = sizeof(TReportCell);
}
BENCHMARK(NewReport_1M)->Unit(benchmark::kMillisecond);

void QStandardItemModel_1M(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        size_t before = HeapInUse();
        QStandardItemModel model(kRows, kCols);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) model.setItem(r, c, new QStandardItem());
        bytes = HeapInUse() - before;
        state.PauseTiming();
        model.clear();
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = double(bytes) / (double(kCols) * kRows);
}
BENCHMARK(QStandardItemModel_1M)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv, {
        {"Invoke_SavedGet", "QtInvokeMethod_Saved", "<= 1"},
        {"InvokeControl_SavedGet", "QtInvokeMethod_Saved", "<= 1"},
        {"Invoke_NewReport", "QtInvokeMethod_NewReport", "<= 1"},
        {"NameAndInvoke_NewReport", "QtInvokeMethod_NewReport", "<= 2"},
        {"NewReport_1M", "QStandardItemModel_1M", "<= 1"},
        });
}
