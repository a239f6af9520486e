// The PDF export against Qt's PDF writer, on the same 50-page report: 8
// columns by 2,550 rows of text cells, each with its four borders and every
// fifth one filled, a header with the date and a footer with the page
// number and count, all in the default font 宋体. Ours: ExportPdf into a
// file, embedding the subset of the installed Chinese face its text uses
// (reading the face's tables, cutting them with HarfBuzz, writing the maps).
// The peer: QPdfWriter at the screen's 96 ppi painting the same pages
// through printing's page renderer (each page's regions drawn by DrawPage),
// into a file as well, embedding its own subsets of the same face. Goal: at
// least as fast as the peer.
#include <benchmark/benchmark.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "platform/com/variant.h"
#include "qt_bench_main.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_control.h"
#include "report/io/page_renderer.h"
#include "report/io/pagination.h"

namespace {

using namespace tabulon;

constexpr int kCols = 8, kRows = 2550, kPages = 50;

struct Report {
    TabulonControl* control = new TabulonControl();
    QTemporaryDir dir;
    Report() {
        ITabulon& itf = *control;
        itf.NewReport(kCols, kRows);
        TTabulon& r = control->Report();
        r.InvalidatePaint();
        for (int c = 1; c <= kCols; ++c)
            for (int row = 1; row <= kRows; ++row) {
                itf.SetCellValue(c, row, QStringLiteral("R%1C%2").arg(row).arg(c).toStdU16String());
                itf.SetCellBorder(c, row, 0, 1, 0);
                if ((c + row) % 5 == 0) itf.SetCellBackColor(c, row, 0x80FFFF);
            }
        itf.put_PageHeaderLeftText(u"Report @date");
        itf.put_PageFooterCenterText(u"第@number页/共@count页");
        if (PageCount(r) != kPages) std::abort();
    }
    ~Report() { control->Release(); }
    std::string Path(const char* name) const {
        return dir.filePath(QString::fromLatin1(name)).toStdString();
    }
};

Report& Shared() {
    static Report report;
    return report;
}

void ExportPdf_50Pages(benchmark::State& state) {
    Report& report = Shared();
    const std::u16string path = platform::com::Utf8ToUtf16(report.Path("ours.pdf"));
    for (auto _ : state)
        if (static_cast<ITabulon&>(*report.control).ExportPdf(path) != platform::com::S_OK)
            state.SkipWithError("ExportPdf failed");
}
BENCHMARK(ExportPdf_50Pages)->Unit(benchmark::kMillisecond);

void QPdfWriter_50Pages(benchmark::State& state) {
    Report& report = Shared();
    TTabulon& r = report.control->Report();
    const QString path = QString::fromStdString(report.Path("peer.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (int k = 0; k < kPages; ++k) {
            if (k > 0) writer.newPage();
            DrawWholePage(r, painter, PageAt(r, k), 9600, 9600, true);
        }
    }
}
BENCHMARK(QPdfWriter_50Pages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv, {{"ExportPdf_50Pages", "QPdfWriter_50Pages", "at most 1"}});
}
