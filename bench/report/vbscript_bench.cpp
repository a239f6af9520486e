// The script interpreter against QJSEngine on the same loop of a million
// turns (arithmetic, Mod, a one-character Mid and a concatenation): ours
// compiles and runs the text in a fresh engine, the peer evaluates the same
// loop as top-level code in a fresh QJSEngine. Printed as a ratio to the
// peer (goal: within 5x).
#include <benchmark/benchmark.h>

#include <QJSEngine>

#include "platform/com/variant.h"
#include "qt_bench_main.h"
#include "report/content/vbscript/engine.h"
#include "tests/report/content/fake_script_site.h"

namespace {

void VbScript_Loop1M(benchmark::State& state) {
    const std::u16string text =
        u"For i = 1 To 1000000: t = t + (i Mod 7) * 2: "
        u"s = Mid(\"abcdef\", (i Mod 5) + 1, 1) & \"x\": Next";
    for (auto _ : state) {
        tabulon::vbscript::testing::FakeSite site;
        tabulon::vbscript::ScriptError error;
        if (!tabulon::vbscript::RunScript(text, site, error)) state.SkipWithError("script failed");
    }
}
BENCHMARK(VbScript_Loop1M)->Unit(benchmark::kMillisecond);

void QJSEngine_Loop1M(benchmark::State& state) {
    const QString text = QStringLiteral(
        "for (var i = 1; i <= 1000000; i++) { t += (i % 7) * 2; "
        "s = \"abcdef\".substr(i % 5, 1) + \"x\"; }");
    for (auto _ : state) {
        QJSEngine engine;
        engine.evaluate(QStringLiteral("var t = 0; var s = '';"));
        const QJSValue result = engine.evaluate(text);
        if (result.isError()) state.SkipWithError("script failed");
    }
}
BENCHMARK(QJSEngine_Loop1M)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv, {{"VbScript_Loop1M", "QJSEngine_Loop1M", "within 5x"}});
}
