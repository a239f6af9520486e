// Benchmarks of the grid's cells against peers doing the same job, in the
// same binary on the same input; each of ours is printed as a ratio to its
// peer after the run (below 1: faster).
//   number text: FormatType 1 "0.00" against snprintf("%.2f"), the general
//     form against snprintf("%.15g"), one million values;
//   wrapping: WrapCellText of 10,000 cells of 200 mixed ASCII and Chinese
//     characters in 80-px cells with the control's own measurer, against
//     QTextLayout wrapping the same texts anywhere at the same width;
//   structure: InsertCol(1, 1) on a filled grid of 200 columns x 10,000 rows
//     against QStandardItemModel::insertColumn on a model of the same size
//     and content.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTextLayout>
#include <cstdio>
#include <map>
#include <random>

#include "qt_bench_main.h"
#include "report/grid/cell_format.h"
#include "report/grid/gbk_text.h"
#include "report/grid/services.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/text_layout.h"

namespace {

using namespace tabulon;

const std::vector<double>& Values() {
    static const std::vector<double> values = [] {
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> d(-1e6, 1e6);
        std::vector<double> v(1000000);
        for (double& x : v) x = d(rng);
        return v;
    }();
    return values;
}

void NumberPattern_0_00(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state)
        for (double v : Values()) bytes += FormatNumberText(v, "0.00").size();
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(NumberPattern_0_00)->Unit(benchmark::kMillisecond);

void Snprintf_2f(benchmark::State& state) {
    size_t bytes = 0;
    char buf[64];
    for (auto _ : state)
        for (double v : Values())
            bytes += std::string(buf, std::snprintf(buf, sizeof buf, "%.2f", v)).size();
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(Snprintf_2f)->Unit(benchmark::kMillisecond);

void GeneralForm(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state)
        for (double v : Values()) bytes += GeneralNumberText(v).size();
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(GeneralForm)->Unit(benchmark::kMillisecond);

void Snprintf_15g(benchmark::State& state) {
    size_t bytes = 0;
    char buf[64];
    for (auto _ : state)
        for (double v : Values())
            bytes += std::string(buf, std::snprintf(buf, sizeof buf, "%.15g", v)).size();
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(Snprintf_15g)->Unit(benchmark::kMillisecond);

// 10,000 texts of 200 characters, about one in three Chinese.
const std::vector<std::u16string>& WrapTexts() {
    static const std::vector<std::u16string> texts = [] {
        std::mt19937 rng(7);
        const std::u16string chinese = u"报表单元格文字排版宽度测试中文字符建筑能耗模拟";
        std::vector<std::u16string> out(10000);
        for (std::u16string& t : out)
            for (int i = 0; i < 200; ++i)
                t += rng() % 3 == 0 ? chinese[rng() % chinese.size()] : char16_t(u'a' + rng() % 26);
        return out;
    }();
    return texts;
}

void WrapCellText_10k(benchmark::State& state) {
    TServices services;
    TTextMeasurer measurer(services);
    std::vector<TReportCell> cells(WrapTexts().size());
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i].Text = WideToGbk(WrapTexts()[i]);
        cells[i].Width = 80;
        cells[i].Multiline = true;
    }
    size_t lines = 0;
    for (auto _ : state)
        for (TReportCell& c : cells) {
            WrapCellText(measurer, c);
            lines += c.Lines.get().size();
        }
    state.counters["lines_per_cell"] =
        double(lines) / double(state.iterations()) / double(cells.size());
}
BENCHMARK(WrapCellText_10k)->Unit(benchmark::kMillisecond);

void QTextLayout_10k(benchmark::State& state) {
    TServices services;
    const QFont font = services.Fonts().Font(u"宋体", 12, false, false, false, false);
    std::vector<QString> texts;
    for (const std::u16string& t : WrapTexts()) texts.push_back(QString::fromStdU16String(t));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    size_t lines = 0;
    for (auto _ : state)
        for (const QString& text : texts) {
            QTextLayout layout(text, font);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(75);
                ++lines;
            }
            layout.endLayout();
        }
    state.counters["lines_per_cell"] =
        double(lines) / double(state.iterations()) / double(texts.size());
}
BENCHMARK(QTextLayout_10k)->Unit(benchmark::kMillisecond);

constexpr int kCols = 200, kRows = 10000;

void InsertCol_Filled(benchmark::State& state) {
    TabulonControl* control = new TabulonControl();
    ITabulon& itf = *control;
    itf.NewReport(kCols, kRows);
    TTabulon& r = control->Report();
    for (int c = 0; c < kCols; ++c)
        for (int row = 0; row < kRows; ++row) {
            const std::string text = std::to_string(row * kCols + c);
            r.Cells[c][row].Value = text;
            r.Cells[c][row].Text = text;
        }
    for (auto _ : state) {
        itf.InsertCol(1, 1);
        state.PauseTiming();
        itf.DeleteCol(1, 1);
        state.ResumeTiming();
    }
    control->Release();
}
BENCHMARK(InsertCol_Filled)->Unit(benchmark::kMillisecond);

void QStandardItemModel_InsertColumn(benchmark::State& state) {
    QStandardItemModel model(kRows, kCols);
    for (int row = 0; row < kRows; ++row)
        for (int c = 0; c < kCols; ++c)
            model.setItem(row, c, new QStandardItem(QString::number(row * kCols + c)));
    for (auto _ : state) {
        model.insertColumn(0);
        state.PauseTiming();
        model.removeColumn(0);
        state.ResumeTiming();
    }
}
BENCHMARK(QStandardItemModel_InsertColumn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv, {
        {"NumberPattern_0_00", "Snprintf_2f", "<= 2"},
        {"GeneralForm", "Snprintf_15g", "<= 2"},
        {"WrapCellText_10k", "QTextLayout_10k", "<= 2"},
        {"InsertCol_Filled", "QStandardItemModel_InsertColumn", "<= 1"},
        });
}
