// Property forms: building a form from its description and showing it, for
// every registered form; and opening a drawn component's form through the
// driver (filled from a new node, shown, each page brought to the front
// once), the multi-speed DX coil next to the drawn class with the fewest
// fields. Goal: under 50 ms for any form. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/form_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <string>

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/forms/form_driver.h"
#include "editor/core/forms/property_form.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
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

// EditDeviceData on a new node of `nodeClass`; the modal loop shows the form,
// turns to each page and cancels.
void BM_OpenThroughDriver(benchmark::State& state, std::string nodeClass) {
    TGraphDocument doc;
    ScopedMainDocument main(doc);
    TGraphNode* node = InsertNodeAt(doc, {64, 64}, nodeClass);
    const std::string formClass = FormClassNameFor(nodeClass);
    forms::ScopedModalRunner runner([](forms::TPropertyForm& form) {
        form.show();
        QApplication::processEvents();
        if (QTabWidget* pages = form.Pages()) {
            for (int i = 0; i < pages->count(); ++i) {
                pages->setCurrentIndex(i);
                QApplication::processEvents();
            }
        }
        return int(QDialog::Rejected);
    });
    for (auto _ : state) forms::EditDeviceData(formClass, *node);
}

// The drawable class whose form has the fewest fields.
std::string SimplestDrawnClass() {
    std::string best;
    size_t fewest = SIZE_MAX;
    for (const RegisteredClass* c : Registry().Classes()) {
        if (c->kind != RegKind::Node) continue;
        const forms::FormDescription* d = forms::Forms().Find(c->form);
        if (d && !d->dataClass.empty() && d->fields.size() < fewest) {
            fewest = d->fields.size();
            best = std::string(c->name);
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns at every window shown; the console writes
    // would be timed with the forms.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& m) {
        if (!m.contains("propagateSizeHints")) previous(type, context, m);
    });
    QApplication app(argc, argv);
    forms::RegisterAllForms();
    for (const forms::FormDescription* d : forms::Forms().All())
        benchmark::RegisterBenchmark(("BuildAndShow/" + d->formClass).c_str(), BM_BuildAndShowForm,
                                     d)
            ->Unit(benchmark::kMillisecond);
    for (const std::string& cls :
         {std::string("TCoil_Cooling_DX_MultiSpeed"), SimplestDrawnClass()})
        benchmark::RegisterBenchmark(("OpenThroughDriver/" + cls).c_str(), BM_OpenThroughDriver,
                                     cls)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
