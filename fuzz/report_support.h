#pragma once
// What the harnesses of the report's readers share: an offscreen Qt
// application made once, text measures that need no fonts, a report of
// their own, the grid's rules checked and its top left painted.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "fuzz_support.h"
#include "report/grid/tabulon.h"
#include "tabulon/tabulon_host.h"

// Fontconfig keeps some of the patterns it matches for the process beyond
// any pointer of its own (one harness, one file including this).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace fuzz {

// 5 pixels a character below U+0080, 10 above; lines 12 high. Every font
// is the same one: Qt keeps the engines of the fonts it draws with for the
// process, which the leak check would take for the input's leak.
class FixedFonts : public tabulon::ITabulonFonts {
public:
    QFont Font(const std::u16string&, int, bool, bool, bool, bool) override { return Fixed(); }
    int TextWidth(const QFont&, const std::u16string& text) override {
        int w = 0;
        for (char16_t c : text) w += c < 0x80 ? 5 : 10;
        return w;
    }
    int LineHeight(const QFont&) override { return 12; }
    int Ascent(const QFont&) override { return 10; }
    static QFont Fixed() {
        QFont f;
        f.setPixelSize(12);
        return f;
    }
};

inline void StartQt(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: what Qt and fontconfig keep for the process stays
    // reachable, and the leak check at the end does not take it for ours.
    new QGuiApplication(*argc, *argv);
    // Qt's font engines and caches are made once, before the inputs.
    QImage image(40, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(FixedFonts::Fixed());
    painter.drawText(0, 12, QString::fromUtf8("A\xE4\xB8\xAD?"));
}

// A report of `cols` x `rows` measured by FixedFonts, reading at most
// 1 MiB of stream.
inline std::unique_ptr<tabulon::TTabulon> NewReport(int cols = 30, int rows = 100) {
    static FixedFonts fonts;
    auto r = std::make_unique<tabulon::TTabulon>();
    tabulon::TabulonServices services;
    services.fonts = &fonts;
    r->Services.Inject(services);
    r->MaxStreamBytes = size_t(1) << 20;
    if (cols != 30 || rows != 100) r->NewReport(cols, rows);
    return r;
}

// The rules the painter and the layout rely on: sizes agree, cells lie
// within the headers' sums, blocks are whole. Then the top left is painted.
inline void CheckAndPaint(tabulon::TTabulon& r) {
    if (r.ColCount < 1 || r.RowCount < 1 || r.Cells.size() != size_t(r.ColCount) ||
        r.ColPole.Sizes.size() != size_t(r.ColCount) ||
        r.RowPole.Sizes.size() != size_t(r.RowCount))
        Broken("grid sizes disagree");
    int64_t width = 0, height = 0;
    for (int s : r.ColPole.Sizes) width += s;
    for (int s : r.RowPole.Sizes) height += s;
    for (int c = 0; c < r.ColCount; ++c) {
        if (r.Cells[c].size() != size_t(r.RowCount)) Broken("a column's cells");
        for (int w = 0; w < r.RowCount; ++w) {
            const tabulon::TReportCell& e = r.Cells[c][w];
            if (e.X < 0 || e.Width < 0 || e.X + int64_t(e.Width) > width || e.Y < 0 ||
                e.Height < 0 || e.Y + int64_t(e.Height) > height)
                Broken("a cell outside the headers");
            if (e.CellSign == 0) continue;
            if (e.MasterCol < 0 || e.MasterCol > c || e.EndCol < c || e.EndCol >= r.ColCount ||
                e.MasterRow < 0 || e.MasterRow > w || e.EndRow < w || e.EndRow >= r.RowCount)
                Broken("a block outside the grid");
            const tabulon::TReportCell& m = r.Cells[e.MasterCol][e.MasterRow];
            if (m.CellSign != 1 || m.EndCol != e.EndCol || m.EndRow != e.EndRow ||
                e.CellSign != (c == e.MasterCol && w == e.MasterRow ? 1 : 2))
                Broken("a block that merging cannot make");
        }
    }
    QImage image(160, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    r.Hooks->PaintCells(r, painter, image.rect());
    r.Hooks->PaintColumnHeader(r, painter, image.rect());
    r.Hooks->PaintRowHeader(r, painter, image.rect());
}

}  // namespace fuzz
