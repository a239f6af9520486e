// The grid painter against QTableView, in the same binary on the same input:
// a report of 1,000 rows x 200 columns of text, a tenth of the cells
// coloured, some bordered, some blocks merged, painted whole (cells and both
// headers) into a 1920 x 1080 image; then one column scrolled and painted
// again. The peer is a QTableView over a QStandardItemModel with the same
// texts, colours and section sizes, rendered into an image of the same size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include "qt_bench_main.h"
#include "report/grid/grid_painter.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/view_geometry.h"

namespace {

using namespace tabulon;

constexpr int kCols = 200, kRows = 1000, kWidth = 1920, kHeight = 1080;

bool Coloured(int c, int r) { return (c * 7 + r * 3) % 10 == 0; }
QString CellText(int c, int r) { return QStringLiteral("R%1C%2").arg(r).arg(c); }

struct Report {
    TabulonControl* control = new TabulonControl();
    Report() {
        ITabulon& itf = *control;
        itf.NewReport(kCols, kRows);
        TTabulon& r = control->Report();
        r.ClientWidth = kWidth + r.RightWidth;
        r.ClientHeight = kHeight + r.BottomHeight;
        r.InvalidatePaint();
        for (int c = 1; c <= kCols; ++c)
            for (int row = 1; row <= kRows; ++row) {
                itf.SetCellValue(c, row, CellText(c, row).toStdU16String());
                if (Coloured(c, row)) itf.SetCellBackColor(c, row, 0x80FFFF);
                if ((c + row) % 13 == 0) itf.SetCellBorder(c, row, 0, 1, 0);
            }
        for (int row = 5; row + 1 <= kRows; row += 50)
            for (int c = 3; c + 1 <= kCols; c += 20) itf.MergeCell(c, row, c + 1, row + 1);
        r.ValidatePaint();
        r.Hooks->RefreshVisibleCounts(r);
    }
    ~Report() { control->Release(); }
    void Paint(QImage& image) {
        TTabulon& r = control->Report();
        QPainter p(&image);
        PaintCellArea(r, p, image.size());
        p.translate(r.PoleWidth, 0);
        PaintColumnHeaders(r, p, QSize(kWidth - r.PoleWidth, r.PoleHeight));
        p.translate(-r.PoleWidth, r.PoleHeight);
        PaintRowHeaders(r, p, QSize(r.PoleWidth, kHeight - r.PoleHeight));
    }
};

struct Peer {
    QStandardItemModel model{kRows, kCols};
    QTableView view;
    Peer() {
        for (int row = 0; row < kRows; ++row)
            for (int c = 0; c < kCols; ++c) {
                auto* item = new QStandardItem(CellText(c + 1, row + 1));
                if (Coloured(c + 1, row + 1)) item->setBackground(QColor(255, 255, 128));
                model.setItem(row, c, item);
            }
        for (int row = 5; row + 1 <= kRows; row += 50)
            for (int c = 3; c + 1 <= kCols; c += 20) {
                view.setSpan(row - 1, c - 1, 2, 2);
            }
        view.setModel(&model);
        view.horizontalHeader()->setDefaultSectionSize(80);
        view.verticalHeader()->setDefaultSectionSize(19);
        view.setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        view.resize(kWidth, kHeight);
        view.show();
        QApplication::processEvents();
    }
};

void Tabulon_FullPaint(benchmark::State& state) {
    Report report;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) report.Paint(image);
}
BENCHMARK(Tabulon_FullPaint)->Unit(benchmark::kMillisecond);

void QTableView_FullPaint(benchmark::State& state) {
    Peer peer;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) peer.view.render(&image);
}
BENCHMARK(QTableView_FullPaint)->Unit(benchmark::kMillisecond);

void Tabulon_ScrollPaint(benchmark::State& state) {
    Report report;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    TTabulon& r = report.control->Report();
    int step = 0;
    for (auto _ : state) {
        SetScrollPosition(r, true, 1 + (++step % 2));
        report.Paint(image);
    }
}
BENCHMARK(Tabulon_ScrollPaint)->Unit(benchmark::kMillisecond);

void QTableView_ScrollPaint(benchmark::State& state) {
    Peer peer;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        peer.view.horizontalScrollBar()->setValue(++step % 2);
        peer.view.render(&image);
    }
}
BENCHMARK(QTableView_ScrollPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv, {
        {"Tabulon_FullPaint", "QTableView_FullPaint", "<= 1"},
        {"Tabulon_ScrollPaint", "QTableView_ScrollPaint", "<= 1"},
        });
}
