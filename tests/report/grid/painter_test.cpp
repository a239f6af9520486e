// The grid painter, probed pixel by pixel on an image: panes, selection,
// merged blocks, cell kinds and their zones, borders, headers, page ends.
// Cells are 80 x 19 from (43, 17); text is never probed by its glyphs.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "grid_fixtures.h"
#include "report/grid/grid_painter.h"
#include "report/grid/grid_structure.h"
#include "report/grid/tabulon_form.h"

namespace tabulon {
namespace {

using testing::GridControl;

// A colour none of the probes expects from the painter: Paint fills the image with it first, so a
// pixel that still holds it afterwards was never drawn on.
constexpr TColor kSentinel = RGB(1, 2, 3);

// QImage hands back 0xAARRGGBB while a TColor keeps red in its low byte, so the channels are
// repacked and the alpha dropped. The probes can then compare with 0 for black and 0xFFFFFF for
// white.
TColor At(const QImage& image, int x, int y) {
    const QRgb v = image.pixel(x, y);
    return RGB(qRed(v), qGreen(v), qBlue(v));
}

// The initialisers of r and itf read t, so t has to stay declared first. gtest builds a new
// fixture for each test, so widths, scrolling and selection set in one test do not reach the next.
struct PainterTest : ::testing::Test {
    GridControl t;
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();

    // X and Y give the grid line at the left or top of a screen slot counted from 0, not of a
    // report column. X(2) is 43 + 160 = 203, and with two frozen columns and LeftCol 5 that is
    // where F begins. They hold only while the slots before it keep the 80 x 19 size.
    static int X(int col) { return 43 + 80 * col; }
    static int Y(int row) { return 17 + 19 * row; }
    // The tests write FrozenColEnd and LeftCol straight into the report, past any member that
    // could react to them, so the visible counts are brought up to date by hand before the next
    // Paint.
    void Refresh() { r.Hooks->RefreshVisibleCounts(r); }
    // Corners are zero-based and inclusive, unlike the one-based ITabulon members: Select(0, 0, 2,
    // 2, 0, 0) is A1:C3 with A1 as the input cell.
    void Select(int c1, int r1, int c2, int r2, int ic, int ir) {
        r.SelectCol1 = c1, r.SelectRow1 = r1, r.SelectCol2 = c2, r.SelectRow2 = r2;
        r.InputCol = ic, r.InputRow = ir;
    }
    // Painting has a second result: the pass refills r.HotZones, which the zone tests read
    // afterwards. That is why some of them call Paint and drop the image.
    QImage Paint() {
        QImage image(r.ClientWidth - r.RightWidth, r.ClientHeight - r.BottomHeight,
                     QImage::Format_RGB32);
        image.fill(QColorOf(kSentinel));
        QPainter p(&image);
        PaintCellArea(r, p, image.size());
        return image;
    }
    // Header images have their own origin: column A starts at x 0 and row 1 at y 0, without the 43
    // and 17 of the cell area. Column B is therefore probed from x 80 and row 3 from y 38.
    QImage Header(bool columns) {
        QImage image(columns ? 600 : r.PoleWidth, columns ? r.PoleHeight : 400, QImage::Format_RGB32);
        QPainter p(&image);
        if (columns)
            PaintColumnHeaders(r, p, image.size());
        else
            PaintRowHeaders(r, p, image.size());
        return image;
    }
    // Gives the first zone of that kind from the last pass, or nullptr. The pointer leads into
    // r.HotZones, which the next Paint replaces, so it must not be kept across one.
    const THotZone* Zone(int kind) const {
        for (const THotZone& z : r.HotZones)
            if (z.Kind == kind) return &z;
        return nullptr;
    }
};

TEST_F(PainterTest, ASmallGridHasPoleColourBeyondItAndNoSeparator) {
    r.NewReport(3, 4);
    Refresh();
    const QImage image = Paint();
    // X(1) + 40, Y(1) + 9 is the middle of B2. The same offsets are used in other tests because
    // they stay clear of the grid lines and of a 3-px selection frame.
    EXPECT_EQ(At(image, X(1) + 40, Y(1) + 9), 0xFFFFFFu);
    EXPECT_EQ(At(image, X(0), Y(1) + 9), r.CellSeparatorColor) << "left grid line";
    EXPECT_EQ(At(image, X(3), Y(1) + 9), r.CellSeparatorColor) << "closing grid line";
    EXPECT_EQ(At(image, X(3) + 5, Y(1)), r.PoleColor);
    EXPECT_EQ(At(image, X(1), Y(4) + 5), r.PoleColor);
    // The separator after frozen columns is black. One scan across all three columns, at a height
    // without a grid line, would meet it wherever it stood.
    for (int x = X(0); x < X(3); ++x) ASSERT_NE(At(image, x, Y(2) + 5), 0u) << x;

    itf.SetCellBorder(3, 2, 3, 1, 0);  // right border of the last column
    // The border replaces the closing grid line beside row 2 only, so the probe beside row 1 still
    // finds the separator colour.
    const QImage bordered = Paint();
    EXPECT_EQ(At(bordered, X(3), Y(1) + 9), 0u) << "the border, no grid line";
    EXPECT_EQ(At(bordered, X(3), Y(0) + 9), r.CellSeparatorColor);
}

TEST_F(PainterTest, FrozenColumnsThenTheScrolledOnesWithASeparator) {
    // FrozenColEnd is an exclusive end: 2 freezes A and B. LeftCol 5 then puts F into the slot
    // after them, and C to E are not shown.
    r.FrozenColEnd = 2;
    r.LeftCol = 5;
    Refresh();
    r.Cells[5][0].BackColor = RGB(255, 0, 0);
    r.Cells[1][0].BackColor = RGB(0, 255, 0);
    const QImage image = Paint();
    EXPECT_EQ(At(image, X(1) + 40, Y(0) + 9), RGB(0, 255, 0)) << "B";
    EXPECT_EQ(At(image, X(2) + 40, Y(0) + 9), RGB(255, 0, 0)) << "F right after B";
    EXPECT_EQ(At(image, X(2), Y(3)), 0u) << "separator";
    // The separator is one pixel wide, so the next pixel to its right is already ordinary cell
    // area.
    EXPECT_NE(At(image, X(2) + 1, Y(3)), 0u);
}

TEST_F(PainterTest, SelectionFillInputCellFrameAndFillHandle) {
    Select(0, 0, 2, 2, 0, 0);
    const QImage image = Paint();
    const TColor sel = r.CellSelectColor1;
    EXPECT_EQ(At(image, X(1) + 40, Y(0) + 9), sel);
    EXPECT_EQ(At(image, X(2) + 40, Y(2) + 9), sel);
    EXPECT_EQ(At(image, X(0) + 40, Y(1) + 9), sel);
    // The input cell lies in the selection but keeps its own colour, which is why the fill is
    // probed in other cells.
    EXPECT_EQ(At(image, X(0) + 40, Y(0) + 9), 0xFFFFFFu) << "input cell";
    // L is 43, R is 283 and B is 74. The frame is 3 px wide and centred on the grid line, here 42
    // to 44; the handle reaches 2 px to each side of the corner, 281 to 285 across.
    const int L = X(0), R = X(3), B = Y(3);
    for (int x : {L - 1, L, L + 1}) EXPECT_EQ(At(image, x, Y(1) + 9), 0u) << x;
    EXPECT_NE(At(image, L + 2, Y(1) + 9), 0u);
    for (int d : {-2, 2}) EXPECT_EQ(At(image, R + d, B + d), 0u) << "fill handle " << d;
    EXPECT_NE(At(image, R + 3, B + 3), 0u);
    EXPECT_NE(At(image, R + 2, B - 4), 0u) << "right edge stops short of the handle";
}

TEST_F(PainterTest, SelectionPartlyOutOfView) {
    // First column scrolled out: no left edge, fill from the scrolling edge.
    r.LeftCol = 2;
    Refresh();
    // With C in the first slot, only the C and D part of A1:D2 shows. A left edge would blacken
    // X(0) - 1 to X(0) + 1, so finding the fill colour at X(0) + 1 proves that none was drawn.
    Select(0, 0, 3, 1, 0, 0);
    QImage image = Paint();
    EXPECT_EQ(At(image, X(0) + 1, Y(1) + 9), r.CellSelectColor1);
    EXPECT_NE(At(image, X(0) + 1, Y(1) + 9), 0u);

    // Ending in the columns hidden between the frozen one and LeftCol.
    r.FrozenColEnd = 1;
    r.LeftCol = 4;
    Refresh();
    // A is frozen and B to D are hidden, so A2:C2 ends out of sight. Its top edge may run over A
    // only, and the corner at X(1), Y(2) must not get a handle, because the selection does not
    // really end there.
    Select(0, 1, 2, 1, 0, 1);
    image = Paint();
    EXPECT_EQ(At(image, X(0) + 40, Y(1)), 0u) << "top edge";
    EXPECT_NE(At(image, X(1) + 5, Y(1)), 0u) << "stops at the frozen edge";
    EXPECT_NE(At(image, X(1) + 2, Y(2) + 2), 0u) << "no fill handle";
}

TEST_F(PainterTest, ABlockCutByTheFrozenEdgeLooksLikeTheWholeBlockCut) {
    // MergeRange counts from 0 and SetCellNote from 1: the block is B1:D2, and the note at (2, 1)
    // sits on its master, B1.
    MergeRange(r, 1, 0, 3, 1);
    r.Cells[1][0].BackColor = RGB(255, 255, 0);
    itf.SetCellNote(2, 1, u"n");
    const QImage whole = Paint();
    r.FrozenColEnd = 2;
    // C is now hidden, and D moves from slot 3 to slot 2. What the whole picture has at X(3) + dx
    // must therefore appear at X(2) + dx in the cut one.
    r.LeftCol = 3;
    Refresh();
    const QImage cut = Paint();
    for (int y = Y(0); y <= Y(2); ++y) {
        for (int dx = 0; dx <= 80; ++dx) {
            // The pixel column at X(2) is left out of both comparisons: B's part stops before it
            // and D's starts after it, because the cut picture has the black pane separator there.
            if (dx < 80) {
                ASSERT_EQ(At(cut, X(1) + dx, y), At(whole, X(1) + dx, y)) << "B " << dx << "," << y;
            }
            if (dx > 0) {
                ASSERT_EQ(At(cut, X(2) + dx, y), At(whole, X(3) + dx, y)) << "D " << dx << "," << y;
            }
        }
    }
    // Kind 6 is the note's zone. Only the last pass counts here, since each pass replaces the
    // zones, and it yields one zone for each pane that shows a part of the block.
    std::vector<std::pair<int, int>> notes;  // cut to the part each pane shows
    for (const THotZone& z : r.HotZones)
        if (z.Kind == 6) notes.emplace_back(z.Left, z.Right);
    EXPECT_EQ(notes, (std::vector<std::pair<int, int>>{{X(1) + 1, X(2)}, {X(2), X(3)}}));
}

// A block far larger than the panel, cut by the frozen edge: what the panel
// shows of it is painted (through a buffer of that size, not the block's).
TEST_F(PainterTest, AHugeBlockCutByTheFrozenEdgePaintsWhatThePanelShows) {
    // The height is set before NewReport so that the new rows are created with it; only then does
    // the block become taller than any buffer should be.
    r.CellHeight = kMaxRowHeight;
    ASSERT_EQ(itf.NewReport(4, 10000), platform::com::S_OK);  // 20 million pixels tall
    MergeRange(r, 1, 0, 3, 9999);
    r.Cells[1][0].BackColor = RGB(255, 255, 0);
    r.FrozenColEnd = 2;
    r.LeftCol = 3;
    Refresh();
    const QImage cut = Paint();
    EXPECT_EQ(At(cut, X(1) + 40, 100), RGB(255, 255, 0)) << "frozen part";
    EXPECT_EQ(At(cut, X(2) + 40, 100), RGB(255, 255, 0)) << "scrolled part";
}

TEST_F(PainterTest, BlendSelectionColor) {
    EXPECT_EQ(BlendSelectionColor(r, 0xFFFFFF), RGB(181, 203, 239));
    EXPECT_EQ(BlendSelectionColor(r, 0), RGB(18, 38, 70));
    EXPECT_EQ(BlendSelectionColor(r, r.PoleColor), RGB(171, 193, 217));
    // Each channel is blended on its own. 0x0000FF is pure red in a TColor, so red gives the 181
    // that white gives, while green and blue give the 38 and 70 of black.
    EXPECT_EQ(BlendSelectionColor(r, 0x0000FF), RGB(181, 38, 70));
    r.Cells[1][0].BackColor = RGB(255, 255, 0);
    Select(0, 0, 1, 0, 0, 0);
    // B1 is probed and not A1, because A1 is the input cell and would show without the blend.
    EXPECT_EQ(At(Paint(), X(1) + 40, Y(0) + 9), RGB(181, 203, 70));
    // With white and black as the two selection colours the blend changes nothing, so any other
    // result would mean a rounding or channel error.
    itf.SetCellSelectColor(RGB(255, 255, 255), RGB(0, 0, 0));
    EXPECT_EQ(BlendSelectionColor(r, RGB(10, 20, 30)), RGB(10, 20, 30));
}

TEST_F(PainterTest, NoteMarkersGridLinesOfABlockAndDiagonals) {
    itf.SetCellNote(1, 1, u"n");
    itf.SetCellNote(2, 1, u"n");
    // Four pixels leave B just as wide as the marker, which is the case where the triangle starts
    // from the top left instead of hanging in the top right corner.
    itf.SetColWidth(2, 4);
    QImage image = Paint();
    const int x = X(0), y = Y(0);
    // Row 0 lies under the top grid line, drawn after the marker.
    EXPECT_EQ(At(image, x + 79, y + 1), RGB(255, 0, 0));
    // In a wide cell the marker's first visible row spans x + 76 to x + 79 and its right side y +
    // 1 to y + 4. The pixels just past either end must stay free.
    EXPECT_EQ(At(image, x + 76, y + 1), RGB(255, 0, 0));
    EXPECT_NE(At(image, x + 75, y + 1), RGB(255, 0, 0));
    EXPECT_EQ(At(image, x + 79, y + 4), RGB(255, 0, 0));
    EXPECT_NE(At(image, x + 79, y + 5), RGB(255, 0, 0));
    EXPECT_EQ(At(image, X(1) + 1, y + 1), RGB(255, 0, 0)) << "4-px legs from the top left";
    EXPECT_EQ(At(image, X(1) + 3, y + 3), RGB(255, 0, 0));
    EXPECT_NE(At(image, X(1) + 3, y + 4), RGB(255, 0, 0));

    // A selected master reaching right of the selection: its first column only.
    itf.SetColWidth(2, 80);
    MergeRange(r, 0, 2, 2, 2);
    Select(0, 0, 0, 5, 0, 0);  // column A through the block
    r.Cells[0][2].BackColor = RGB(0, 255, 0);
    image = Paint();
    EXPECT_EQ(At(image, X(0) + 40, Y(2) + 9), BlendSelectionColor(r, RGB(0, 255, 0)));
    EXPECT_EQ(At(image, X(1) + 40, Y(2) + 9), RGB(0, 255, 0));
    // The grid line on top of the block is blended along the selected column only, just like the
    // fill below it.
    EXPECT_EQ(At(image, X(0) + 40, Y(2)), BlendSelectionColor(r, r.CellSeparatorColor));
    EXPECT_EQ(At(image, X(1) + 40, Y(2)), r.CellSeparatorColor);

    // Diagonal 1 with three lines.
    TReportCell& d = r.Cells[4][4];
    // Three lines split the diagonal into two strokes. With W 80 and H 19, the first ends at (80,
    // 11) and passes y 5.5 at x 40; the second ends at (48, 19) and passes y 9.5 at x 24. A single
    // corner-to-corner stroke would pass y 16.6 at x 70.
    d.Diagonal = 1;
    d.Lines.edit() = {{"a", 0, 0, 12}, {"b", 0, 0, 12}, {"c", 0, 0, 12}};
    image = Paint();
    // Looks along a short vertical run, both ends included, because rounding may put a stroke on
    // either of two neighbouring rows.
    auto dark = [&](int px, int py0, int py1) {
        for (int py = py0; py <= py1; ++py)
            if (At(image, px, py) == 0) return true;
        return false;
    };
    EXPECT_TRUE(dark(X(4) + 40, Y(4) + 4, Y(4) + 7)) << "to (x + W, y + 11)";
    EXPECT_TRUE(dark(X(4) + 24, Y(4) + 9, Y(4) + 10)) << "to (x + 48, y + H)";
    EXPECT_FALSE(dark(X(4) + 70, Y(4) + 15, Y(4) + 18)) << "no single diagonal";
}

TEST_F(PainterTest, DropDownButtonOpenAndClosed) {
    itf.SetDropCell(1, 1, u"a\r\nb");
    const int x = X(0), y = Y(0);
    for (bool open : {false, true}) {
        // DroppedCell names a cell as zero-based "column,row", so "0,0" is the cell set as (1, 1)
        // above; an empty string means that no list is open.
        r.DroppedCell = open ? "0,0" : "";
        const QImage image = Paint();
        EXPECT_EQ(At(image, x + 66, y + 15), r.PoleColor);
        EXPECT_EQ(At(image, x + 60, y + 15), 0xFFFFFFu);
        // Rows of the arrow: (y, first x, last x).
        const std::vector<std::array<int, 3>> rows =
            open ? std::vector<std::array<int, 3>>{{9, 70, 76}, {10, 71, 75}, {11, 72, 74}, {12, 73, 73}}
                 : std::vector<std::array<int, 3>>{{8, 69, 75}, {9, 70, 74}, {10, 71, 73}, {11, 72, 72}};
        // Each row is probed at both ends and one pixel beyond them, which fixes the widths at 7,
        // 5, 3 and 1. Opening the list moves the whole arrow one pixel right and one down.
        for (auto [ry, from, to] : rows) {
            EXPECT_EQ(At(image, x + from, y + ry), 0u) << open << " " << ry;
            EXPECT_EQ(At(image, x + to, y + ry), 0u) << open << " " << ry;
            EXPECT_NE(At(image, x + from - 1, y + ry), 0u) << open << " " << ry;
            EXPECT_NE(At(image, x + to + 1, y + ry), 0u) << open << " " << ry;
        }
        // Comparing the match with `open` checks both ways: the button's top and left lines must
        // show while the list is open and must be missing while it is closed.
        EXPECT_EQ(At(image, x + 70, y + 2) == r.PoleSeparatorColor, open);
        EXPECT_EQ(At(image, x + 65, y + 10) == r.PoleSeparatorColor, open);
    }
    // Kind 0 is the drop-down button. Right and bottom are exclusive, so x + 80 is the next cell's
    // grid line. CellLeft and CellTop keep the corner of the cell itself, not of the button.
    const THotZone* z = Zone(0);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(std::make_tuple(z->Left, z->Top, z->Right, z->Bottom, z->CellLeft, z->CellTop),
              std::make_tuple(x + 65, y + 1, x + 80, y + 19, x, y));
}

TEST_F(PainterTest, CheckBoxInThreeWidths) {
    itf.SetCheckCell(1, 1, u"");
    itf.SetCellValue(1, 1, u"1");
    const int x = X(0), y = Y(0);
    QImage image = Paint();
    // The box is 12 x 12, from (3, 4) to (14, 15) in the cell. The scans below stay between its
    // lines, so a black pixel found there belongs to the tick.
    EXPECT_EQ(At(image, x + 3, y + 4), 0u);
    EXPECT_EQ(At(image, x + 14, y + 15), 0u);
    EXPECT_EQ(At(image, x + 10, y + 10), 0xFFFFFFu) << "inside";
    int inked = 0;
    for (int px = x + 5; px <= x + 13; ++px)
        for (int py = y + 6; py <= y + 13; ++py) inked += At(image, px, py) == 0;
    EXPECT_GT(inked, 8) << "the tick";
    itf.SetCellValue(1, 1, u"0");
    image = Paint();
    inked = 0;
    for (int px = x + 5; px <= x + 13; ++px)
        for (int py = y + 6; py <= y + 13; ++py) inked += At(image, px, py) == 0;
    EXPECT_EQ(inked, 0);

    // The box is cut at the cell's edge, not shrunk: of its columns 3 to 14, a 10-px cell keeps 3
    // to 9. At 4 px it is left out altogether.
    itf.SetColWidth(1, 10);
    image = Paint();
    EXPECT_EQ(At(image, x + 9, y + 4), 0u) << "the box's left 7 px";
    EXPECT_NE(At(image, x + 10, y + 4), 0u) << "next cell";
    itf.SetColWidth(1, 4);
    image = Paint();
    EXPECT_NE(At(image, x + 3, y + 4), 0u) << "no box";
}

TEST_F(PainterTest, RadioOptionsAndTheirZones) {
    itf.SetRowHeight(1, 60);
    itf.SetRadioCell(1, 1, u"a\r\nb\r\nc");
    itf.SetCellValue(1, 1, u"2");
    const QImage image = Paint();
    const std::vector<TCellStrings>& lines = r.Cells[0][0].Lines.get();
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // In a radio cell a line's X is the option's distance down the cell, so it is added to
        // Y(0). The glyph starts 3 px in, and + 6 is its middle, where the dot is.
        const QRgb centre = image.pixel(X(0) + 3 + 6, Y(0) + lines[i].X + 6);
        // The cell's value counts options from 1, so "2" marks the line with index 1. The zones'
        // Option counts the same way, hence the - 1 below.
        EXPECT_EQ(qRed(centre) < 100, i == 1) << i;
    }
    int options = 0;
    for (const THotZone& z : r.HotZones)
        if (z.Kind == 3) {
            ++options;
            EXPECT_EQ(z.Left, X(0) + 3);
            EXPECT_EQ(z.Top, Y(0) + lines[z.Option - 1].X);
            EXPECT_EQ(z.Right - z.Left, 11);
        }
    EXPECT_EQ(options, 3);
}

// The glyph is drawn three times as large and reduced: the dot keeps the
// ring's 3-px pen, so its edge greys the pixels beside it; asked for 24 x 24
// it is the 12 x 12 glyph stretched.
TEST(RadioGlyphTest, DotRingAndStretch) {
    auto glyph = [](int size, bool checked) {
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        DrawRadioGlyph(p, 0, 0, size, size, TColor(0), checked);
        return image;
    };
    // `white` and `black` mean exactly that value. Both false demands a grey, as at (3, 6) and (6,
    // 3), where the reduction averages the dot's edge with the white around it.
    struct Case {
        bool checked;
        int x, y;
        bool white, black;
    };
    const QImage on = glyph(12, true), off = glyph(12, false);
    for (const Case& c : {Case{false, 6, 6, true, false}, Case{false, 3, 6, true, false},
                          Case{false, 0, 6, false, true}, Case{true, 5, 5, false, true},
                          Case{true, 6, 6, false, true}, Case{true, 3, 6, false, false},
                          Case{true, 6, 3, false, false}, Case{true, 3, 3, true, false}}) {
        SCOPED_TRACE(std::to_string(c.checked) + " " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        const int red = qRed((c.checked ? on : off).pixel(c.x, c.y));
        EXPECT_EQ(red == 255, c.white) << red;
        EXPECT_EQ(red == 0, c.black) << red;
    }
    const QImage big = glyph(24, true);
    // Doubling turns each source pixel into a 2 x 2 block, whose lower right pixel is compared.
    // Exact equality rules out smoothing: drawing afresh at 24 x 24 would fail here.
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 12; ++i) ASSERT_EQ(big.pixel(2 * i + 1, 2 * j + 1), on.pixel(i, j));
}

TEST_F(PainterTest, Code39Bars) {
    itf.SetColWidth(1, 200);
    itf.SetRowHeight(1, 60);
    // Kind 0 is Code 39; the next test uses kind 1, Code 128.
    itf.SetBarCodeCell(1, 1, 0);
    const int x = X(0), y = Y(0);
    // The bars start a sixth of the row height plus 3 px down, here 13 px; the probes go 2 px
    // lower to be inside them.
    const int top = y + 60 / 6 + 3;
    // Code 39 has no lower-case letters, so "abc" must leave the place of the first bar empty,
    // while "ABC" draws it from x + 4 to x + 6.
    for (auto [text, bars] : {std::pair{u"ABC", true}, std::pair{u"abc", false}}) {
        itf.SetCellValue(1, 1, text);
        const QImage image = Paint();
        EXPECT_EQ(At(image, x + 4, top + 2) == 0, bars);
        EXPECT_EQ(At(image, x + 6, top + 2) == 0, bars) << "a narrow bar of 3 px";
        EXPECT_NE(At(image, x + 3, top + 2), 0u);
        EXPECT_NE(At(image, x + 7, top + 2), 0u) << "then a space";
    }
}

TEST_F(PainterTest, Code128PressedButtonAndBackgroundPicture) {
    // Code 128 "A": 46 modules, 4 px each in 200 px; the start's first bar
    // is 2 modules from x + 8.
    itf.SetColWidth(1, 200);
    itf.SetRowHeight(1, 60);
    itf.SetBarCodeCell(1, 1, 1);
    // The 46 modules are 11 for the start, 11 for the letter, 11 for the check character and 13
    // for the stop. At 4 px they fill 184 of 200 px, and half of the remaining 16 gives the 8-px
    // margin.
    itf.SetCellValue(1, 1, u"A");
    const int top = Y(0) + 60 / 6 + 3;
    QImage image = Paint();
    EXPECT_NE(At(image, X(0) + 7, top + 2), 0u);
    EXPECT_EQ(At(image, X(0) + 8, top + 2), 0u);
    EXPECT_EQ(At(image, X(0) + 15, top + 2), 0u);
    EXPECT_NE(At(image, X(0) + 16, top + 2), 0u);

    // A held button: the face's top and left lines.
    itf.SetColWidth(1, 80);
    itf.SetRowHeight(1, 19);
    itf.SetButtonCell(2, 1, u"Go", u"");
    for (bool pressed : {false, true}) {
        // PressedButton uses zero-based "column,row" like DroppedCell: "1,0" is the button set as
        // (2, 1).
        r.PressedButton = pressed ? "1,0" : "";
        image = Paint();
        EXPECT_EQ(At(image, X(1) + 60, Y(0) + 1) == r.PoleSeparatorColor, pressed);
        EXPECT_EQ(At(image, X(1) + 1, Y(0) + 15) == r.PoleSeparatorColor, pressed);
        EXPECT_EQ(At(image, X(1) + 60, Y(0) + 15), r.PoleColor);
    }

    // The report's picture, tiled from column 0, row 0 and moving with the
    // scrolled pane.
    QImage tile(30, 30, QImage::Format_RGB32);
    tile.fill(QColor(0, 0, 255));
    // A single red pixel in a blue tile shows the tiling's phase: it can match only where the
    // tile's offset is exactly (5, 5).
    tile.setPixel(5, 5, qRgb(255, 0, 0));
    r.ReportPicture = std::make_unique<QImage>(tile);
    r.HasReportPicture = true;
    image = Paint();
    // Measured from the first cell, the probe is at x 35 and y 38 + 5 - 8 = 35, which is pixel (5,
    // 5) of the second tile both across and down.
    EXPECT_EQ(At(image, X(0) + 35, Y(2) + 5 - 8), RGB(255, 0, 0));
    EXPECT_EQ(At(image, X(0) + 36, Y(2) + 5 - 8), RGB(0, 0, 255));
    r.LeftCol = 1;  // 80 px scrolled: the phase is 20
    Refresh();
    image = Paint();
    // Offset 15 plus the 80 px scrolled is 95, or 3 * 30 + 5, so the red pixel lands here. Rows
    // are not scrolled, and y stays at 35.
    EXPECT_EQ(At(image, X(0) + 15, Y(1) + 5 - 19 + 30), RGB(255, 0, 0));
}

TEST_F(PainterTest, BordersDashesAndTheWhiteLineInsideTheFrame) {
    itf.SetCellBorder(2, 2, 1, 2, 0);  // B2, 2-px solid left
    QImage image = Paint();
    const int x = X(1), y = Y(1) + 9;
    // A 2-px border lies on the grid line and the pixel before it, so it reaches into the
    // neighbouring cell and not further into its own.
    EXPECT_EQ(At(image, x - 1, y), 0u);
    EXPECT_EQ(At(image, x, y), 0u);
    EXPECT_NE(At(image, x - 2, y), 0u);
    EXPECT_NE(At(image, x + 1, y), 0u);

    Select(1, 1, 2, 2, 1, 1);
    itf.SetCellBorder(3, 3, 0, 1, 0);  // C3 inside the selection
    image = Paint();
    // Inside the selection a black border takes the blended black, the value BlendSelectionColor
    // gives for 0.
    EXPECT_EQ(At(image, X(2) + 40, Y(2)), RGB(18, 38, 70)) << "a border in the selection";
    // The frame covers x - 1 to x + 1. Where B2's 2-px border lies under it, at x - 1 and x, the
    // border turns white, and only x + 1 of the frame stays black.
    EXPECT_EQ(At(image, x + 1, y), 0u) << "the frame";
    EXPECT_EQ(At(image, x, y), 0xFFFFFFu) << "the border white inside the frame";
    EXPECT_EQ(At(image, x - 1, y), 0xFFFFFFu);

    struct Case {
        int style, length;
        std::string on;
    };
    // Style 2 repeats 2 on, 2 off; style 3 repeats 4-2-2-2 and style 4 repeats 4-2-2-2-2-2. A
    // length that is no whole number of repeats cuts the last dash, and an unknown style such as 9
    // draws nothing.
    for (const Case& c : {Case{2, 10, "xx..xx..xx"}, Case{3, 13, "xxxx..xx..xxx"},
                          Case{4, 15, "xxxx..xx..xx..x"}, Case{3, 7, "xxxx..x"}, Case{9, 4, "...."}}) {
        for (bool vertical : {false, true}) {
            QImage dash(16, 16, QImage::Format_RGB32);
            dash.fill(Qt::white);
            QPainter p(&dash);
            // The strip is 2 px thick from offset 2 and is read back at 3, its second pixel, so a
            // line drawn too thin fails as well.
            FillDashedLine(p, c.style, vertical ? QRect(2, 0, 2, c.length) : QRect(0, 2, c.length, 2),
                           vertical, 0);
            p.end();
            std::string got;
            for (int i = 0; i < c.length; ++i)
                got += At(dash, vertical ? 3 : i, vertical ? i : 3) == 0 ? 'x' : '.';
            EXPECT_EQ(got, c.on) << c.style << " " << vertical;
        }
    }
}

TEST_F(PainterTest, AMergedBlocksOutlineIsDrawnByTheCellsOnItsEdges) {
    itf.MergeCell(2, 2, 3, 3);  // B2:C3
    // Every cell of the block carries the block's border, 1-px solid.
    for (int c : {2, 3})
        for (int rw : {2, 3}) itf.SetCellBorder(c, rw, 0, 1, 0);
    const QImage image = Paint();
    // Side 0 sets all four sides, so the cells also have borders between them. Only the outline at
    // X(1), X(3), Y(1) and Y(3) may show; X(2) and Y(2) lie inside the block.
    for (int row : {1, 2}) {
        EXPECT_EQ(At(image, X(1), Y(row) + 9), 0u) << "left, row " << row;
        EXPECT_EQ(At(image, X(3), Y(row) + 9), 0u) << "right, row " << row;
        EXPECT_NE(At(image, X(2), Y(row) + 9), 0u) << "no band inside, row " << row;
    }
    for (int col : {1, 2}) {
        EXPECT_EQ(At(image, X(col) + 40, Y(1)), 0u) << "top, column " << col;
        EXPECT_EQ(At(image, X(col) + 40, Y(3)), 0u) << "bottom, column " << col;
        EXPECT_NE(At(image, X(col) + 40, Y(2)), 0u) << "no band inside, column " << col;
    }
}

TEST_F(PainterTest, HeadersHighlightTheShownSelection) {
    Select(1, 2, 1, 2, 1, 2);
    QImage cols = Header(true), rows = Header(false);
    EXPECT_EQ(At(cols, 80 + 3, 2), r.PoleSelectColor);
    EXPECT_EQ(At(cols, 3, 2), r.PoleColor);
    EXPECT_EQ(At(cols, 80, 2), r.PoleSeparatorColor) << "separator between A and B";
    EXPECT_EQ(At(rows, 2, 38 + 2), r.PoleSelectColor);
    EXPECT_EQ(At(rows, 2, 19 + 2), r.PoleColor);

    r.FrozenColEnd = 2;
    r.LeftCol = 5;
    Refresh();
    // C to E are exactly the columns hidden between the frozen ones and F, so no header may be
    // highlighted, not even at the pane's edge.
    Select(2, 0, 4, 0, 2, 0);
    cols = Header(true);
    for (int px = 0; px < 600; ++px) ASSERT_NE(At(cols, px, 2), r.PoleSelectColor) << px;
}

// A selection starting left of the scrolled columns is highlighted from
// their first edge, after the frozen ones (each 80 wide).
TEST_F(PainterTest, HeaderHighlightOfASelectionScrolledInFromTheLeft) {
    struct Case {
        int frozenEnd, leftCol, sel1, sel2;
        int from, to;  // the highlight in header x
    };
    // In the first case A and B take 160 px, then F and G are the visible part of D:G, giving 160
    // to 320. In the second, nothing is frozen and D and E of B:E fill 0 to 160.
    for (const Case& c : {Case{2, 5, 3, 6, 160, 320}, Case{0, 3, 1, 4, 0, 160}}) {
        SCOPED_TRACE(c.frozenEnd);
        r.FrozenColEnd = c.frozenEnd;
        r.LeftCol = c.leftCol;
        Refresh();
        Select(c.sel1, 0, c.sel2, 0, c.leftCol, 0);
        const QImage cols = Header(true);
        for (int px = 0; px < 480; px += 10) {
            if (px % 80 == 0) continue;  // separators
            const bool in = px >= c.from && px < c.to;
            EXPECT_EQ(At(cols, px, 2), in ? r.PoleSelectColor : r.PoleColor) << px;
        }
    }
}

TEST_F(PainterTest, PageEndsAreDottedBlackOnWhite) {
    r.SeparatorLine = true;
    r.ColPageStarts = {0, 3, 6};
    r.RowPageStarts = {0, 10};
    QImage image = Paint();
    // Neighbouring pixels that differ, each of them black or white, make the line dotted. Y(12)
    // lies below row start 10, and the line at column 3 still runs there.
    EXPECT_NE(At(image, X(3), Y(12)), At(image, X(3), Y(12) + 1));
    for (int py : {Y(12), Y(12) + 1}) {
        const TColor v = At(image, X(3), py);
        EXPECT_TRUE(v == 0 || v == 0xFFFFFFu) << py;
    }
    EXPECT_EQ(At(image, X(0), Y(5)), r.CellSeparatorColor) << "no line at the sheet's edge";

    r.Print.PrintAll = false;
    r.ColPageStarts = {1, 3, 6};
    r.RowPageStarts = {1, 20};
    image = Paint();
    // Either of two neighbouring pixels may be the black one, since the test does not fix where
    // the dots begin.
    EXPECT_TRUE(At(image, X(1), Y(5)) == 0 || At(image, X(1), Y(5) + 1) == 0) << "the area's edge";
    // The area starts at row 1, so row 0 above it keeps its plain grid line.
    EXPECT_EQ(At(image, X(3), Y(0) + 5), r.CellSeparatorColor) << "lines span only the area";
}

TEST_F(PainterTest, NothingWhileNotPainted) {
    r.Painted = false;
    const QImage image = Paint();
    EXPECT_EQ(At(image, 100, 100), kSentinel);
    // This point lies left of and above the first cell: not even the background around the cells
    // may be touched.
    EXPECT_EQ(At(image, 10, 10), kSentinel);
}

// Zero values of text and rich-text cells are left blank as the caption is;
// date cells and other texts always draw.
TEST_F(PainterTest, ZeroValuesAreNotDrawn) {
    struct Case {
        uint8_t type;
        const char* text;
        bool displayZero;
        const char* pattern;  // FormatType 1 when not empty
        bool drawn;
    } cases[] = {
        {0, "0", false, "", false},
        {0, "-0", false, "", false},
        {0, "0.00", false, "", false},
        {0, "0 kg", false, "", true},
        {0, "0", true, "", true},
        {0, "0", true, "#,##0.00;-#,##0.00;;@", false},
        {5, "0", false, "", true},
        {9, "0", false, "", false},
        {9, "0", true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " '" + c.text + "' " + c.pattern);
        itf.put_DisplayZero(c.displayZero);
        // The fields are written directly, past the members that would lay the cell out, so
        // LayoutCell has to run before painting or the old lines would be drawn.
        TReportCell& cell = r.Cells[1][1];
        cell.CellType = c.type;
        cell.Text = c.text;
        cell.FormatType = *c.pattern ? 1 : 0;
        cell.Extra.edit().FormatText = c.pattern;
        cell.Extra.edit().RichTextValue =
            c.type == 9 ? std::string("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs20 ") +
                              c.text + "}"
                        : "";
        r.Hooks->LayoutCell(r, 1, 1);
        const QImage image = Paint();
        bool inked = false;
        // The scan stays strictly between the grid lines of B2, so a pixel that is not white can
        // only come from the text.
        for (int px = X(1) + 1; px < X(2); ++px)
            for (int py = Y(1) + 1; py < Y(2); ++py)
                if (At(image, px, py) != RGB(255, 255, 255)) inked = true;
        EXPECT_EQ(inked, c.drawn);
    }
}

TEST_F(PainterTest, ZonesOfEveryKind) {
    itf.SetButtonCell(1, 1, u"Go", u"");
    itf.SetCheckCell(2, 1, u"c");
    itf.SetLinkCell(3, 1, u"link", u"a.txt");
    Paint();
    const THotZone* button = Zone(1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(std::make_tuple(button->Left, button->Top, button->Right, button->Bottom),
              std::make_tuple(X(0) + 1, Y(0) + 1, X(1), Y(1)));
    const THotZone* check = Zone(2);
    ASSERT_NE(check, nullptr);
    // The zone is the 12 x 12 box with exclusive right and bottom, 3 + 12 and 4 + 12, and does not
    // include the caption.
    EXPECT_EQ(std::make_tuple(check->Left, check->Top, check->Right, check->Bottom),
              std::make_tuple(X(1) + 3, Y(0) + 4, X(1) + 15, Y(0) + 16));
    const THotZone* link = Zone(5);
    ASSERT_NE(link, nullptr);
    const TCellStrings& line = r.Cells[2][0].Lines.get().front();
    EXPECT_EQ(std::make_tuple(link->Left, link->Right), std::make_tuple(X(2) + line.X, X(2) + line.X + 20))
        << "4 characters of 5 px";
    // Zones hold zero-based columns: the link set in column 3 reports 2.
    EXPECT_EQ(link->Col, 2);
    Paint();
    EXPECT_EQ(r.HotZones.size(), 3u) << "every pass replaces them";
}

TEST(PainterWindowTest, TheShownControlPaintsCellsAndHeaders) {
    GridControl t;
    TTabulon& r = t.report();
    r.View = nullptr;
    auto* form = static_cast<TTabulonForm*>(t.control->Widget());
    form->resize(400, 200);
    form->show();
    t.itf().SetCellBackColor(2, 1, 0x00FF00);
    // B1 is both the selection and the input cell. An input cell is not tinted, so the green set
    // above must come out unblended.
    r.SelectCol1 = r.SelectCol2 = r.InputCol = 1;
    r.SelectRow1 = r.SelectRow2 = r.InputRow = 0;
    // grab() renders the panel through its own paint event, so this checks that the window reaches
    // the painter with the same origins the tests above use.
    const QImage cells = form->pnl_cell->grab().toImage();
    EXPECT_EQ(At(cells, 43 + 80 + 40, 17 + 9), RGB(0, 255, 0));
    EXPECT_EQ(At(cells, 43 + 80 + 40, 17 + 19 + 9), 0xFFFFFFu);
    const QImage header = form->pnl_top->grab().toImage();
    EXPECT_EQ(At(header, 80 + 3, 2), r.PoleSelectColor);
    EXPECT_EQ(At(header, 3, 2), r.PoleColor);
    form->hide();
}

}  // namespace
}  // namespace tabulon
