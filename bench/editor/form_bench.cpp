// Property forms: building a form from its description and showing it, for
// every registered form. Goal: under 50 ms for any form. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/form_bench
#include <benchmark/benchmark.h>

#include <QApplication>

#include "editor/core/document.h"
#include "editor/core/forms/property_form.h"
#include "editor/forms/forms.h"

using namespace plenarium;

namespace {

void BM_BuildAndShowForm(benchmark::State& state, const forms::FormDescription* d) {
    TGraphDocument doc;
    for (auto _ : state) {
        forms::TPropertyForm form(*d, &doc);
        form.show();
        QApplication::processEvents();
        form.hide();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::RegisterAllForms();
    for (const forms::FormDescription* d : forms::Forms().All())
        benchmark::RegisterBenchmark(("BuildAndShow/" + d->formClass).c_str(), BM_BuildAndShowForm,
                                     d)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
