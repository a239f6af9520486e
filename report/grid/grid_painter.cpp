/*
 * Draws the cell area and the two headers of a report grid with a QPainter. TGridPass::Run works
 * in layers: ground colours, the selection fill, the cells of up to four frozen and scrolled
 * panes, then borders, the selection frame, separators and page breaks, so a later layer may cover
 * an earlier one. A merged block cut by a frozen edge, or whose master lies outside the pane, is
 * painted by a nested pass into an image of its own. While cells are painted, the clickable
 * rectangles are collected in the report's HotZones. The passes share the report's one text
 * measurer, so its font has to be set before text is measured. The headers skip Run and use only
 * the axes, the selection and the titles.
 */
#include "report/grid/grid_painter.h"

#include <QImage>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "report/grid/barcode.h"
#include "report/grid/cell_format.h"
#include "report/grid/gbk_text.h"
#include "report/grid/grid_axis.h"
#include "report/grid/grid_support.h"
#include "report/grid/rich_layout.h"
#include "report/grid/tabulon.h"
#include "report/grid/text_layout.h"

namespace tabulon {

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0;
// Red sits in the low byte of a TColor, the order in which BlendSelectionColor takes a colour
// apart, so 0x0000FF is red and not blue.
constexpr TColor kRed = 0x0000FF;

// Sizes of first .. last, inclusive; 0 when last < first.
int Span(const TGridAxis& a, int first, int last) { return ClampToInt(a.Sum(first, last + 1)); }
// Panel position of a shown column (row).
int Pos(const TGridAxis& a, int i) { return ClampToInt(a.ScreenPos(i)); }
// The scrolled panes start here, and a selection that begins in scrolled-away cells is cut off
// here.
int ScrollStart(const TGridAxis& a) { return ClampToInt(a.ScrollOrigin()); }
// The edge after the last shown (xe, ye).
int End(const TGridAxis& a) {
    // Sum excludes its end index, hence the + 1. The clamp comes after the addition, so that
    // origin and sizes are limited together.
    return ClampToInt(a.ScrollOrigin() + a.Sum(a.start, a.LastShown() + 1));
}

// The selection along one axis, in panel coordinates.
struct TSelectionAxis {
    bool inView = false;
    int firstShown = -1;
    // hi is exclusive and is not cut at the last shown column or row, so it can lie beyond the
    // panel; the painter's clip takes care of that.
    int lo = 0, hi = 0;
    // Set when lo was moved to the scroll start because the selection begins in cells scrolled out
    // of view. PaintFrame then leaves out the line on that side.
    bool loHidden = false;
};

// Finds the first selected column (row) that is shown and measures from its screen position in
// both directions. Example: scrolled part at 30, start 2, columns of 50 px, selection 1 to 3.
// Column 2 is at 30, lo becomes 30 - 50 = -20 and is moved to 30 with loHidden set, and hi is 30 +
// 100 = 130.
TSelectionAxis SelectionAxis(const TGridAxis& a, int sel1, int sel2) {
    TSelectionAxis s;
    // A negative first index means that nothing is selected. inView stays false, and lo and hi
    // must not be used then.
    if (sel1 < 0 || sel2 < sel1) return s;
    int c;
    if (sel1 < a.frozenEnd) {
        c = std::max(a.frozenStart, sel1);
        if (c > std::min(a.frozenEnd - 1, sel2)) return s;
    } else {
        c = std::max(a.start, sel1);
        if (c > std::min(a.LastShown(), sel2)) return s;
    }
    s.inView = true;
    s.firstShown = c;
    const int x = Pos(a, c);
    s.lo = x - Span(a, sel1, c - 1);
    if (sel1 >= a.frozenEnd && s.lo < ScrollStart(a)) {
        s.lo = ScrollStart(a);
        s.loHidden = true;
    }
    s.hi = x + Span(a, c, sel2);
    // Columns between the frozen end and the scroll start take no room on the screen and must be
    // taken off again. Example: frozen 0 to 1, start 5, columns of 50 px, selection 1 to 6. The
    // span of 300 loses columns 2 to 4, which leaves 150 for columns 1, 5 and 6.
    if (a.Frozen()) s.hi -= Span(a, std::max(c, a.frozenEnd), std::min(sel2, a.start - 1));
    return s;
}

// A rectangle of cells that share one scroll offset. c1 and r1 are inclusive; colLimit and
// rowLimit tell how far a block may reach before it would run into the neighbouring pane.
struct TPane {
    int c0, c1, r0, r1;      // shown columns and rows
    int colLimit, rowLimit;  // the frozen end - 1, or no limit
    int x, y;                // screen position of c0, r0
};

// One pass over the cell area.
class TGridPass {
public:
    TGridPass(TTabulon& r, QPainter& p)
        : r_(r), p_(p), cols_(TGridAxis::Columns(r)), rows_(TGridAxis::Rows(r)) {}

    void Run(QSize panel);
    void PaintColumnHeaders(QSize size) { PaintHeader(true, size); }
    void PaintRowHeaders(QSize size) { PaintHeader(false, size); }

private:
    // ---- selection ----
    bool InSelection(int c, int rw) const {
        return r_.SelectCol1 >= 0 && c >= r_.SelectCol1 && c <= r_.SelectCol2 &&
               rw >= r_.SelectRow1 && rw <= r_.SelectRow2;
    }
    bool IsInput(int c, int rw) const { return c == r_.InputCol && rw == r_.InputRow; }
    // The input cell belongs to the selection but keeps its own colours, so tints are decided here
    // and not by InSelection alone.
    bool Blended(int c, int rw) const { return InSelection(c, rw) && !IsInput(c, rw); }
    TColor Blend(TColor c) const { return BlendSelectionColor(r_, c); }
    // Selection is shown by changing the colours before drawing, not by a translucent layer
    // afterwards. A new element in a cell has to pass its colour through here, or it stays
    // untinted when the cell is selected.
    TColor Mark(int c, int rw, TColor color) const { return Blended(c, rw) ? Blend(color) : color; }
    std::optional<QRect> SelectedPart(int c, int rw, const TReportCell& cell, int x, int y) const;

    // ---- drawing primitives ----
    void Fill(int l, int t, int rgt, int b, TColor color) {
        // Right and bottom are exclusive. Empty or reversed rectangles draw nothing, and callers
        // count on that for narrow cells and for areas that have shrunk to zero.
        if (rgt > l && b > t) p_.fillRect(QRect(l, t, rgt - l, b - t), QColorOf(color));
    }
    void Fill(const QRect& q, TColor color) {
        if (!q.isEmpty()) p_.fillRect(q, QColorOf(color));
    }
    void Text(const QFont& font, TColor color, int x, int y, const std::u16string& text,
              const QRect& clip);
    void Line(int x1, int y1, int x2, int y2, TColor color, int width = 1);
    void AddZone(THotZone zone) { zones_->push_back(zone); }
    QSize panel_;

    // ---- cells ----
    void PaintPanes(const std::vector<TPane>& panes);
    void PaintCell(int c, int rw, int x, int y);
    void PaintCellBuffered(int c, int rw, int x, int y, const QRect& source);
    void PaintCellAt(int c, int rw, int x, int y);
    void PaintBackground(int c, int rw, const TReportCell& cell, int x, int y);
    void PaintContent(int c, int rw, const TReportCell& cell, int x, int y);
    void PaintLines(int c, int rw, const TReportCell& cell, int x, int y, bool byLines,
                    TColor color);
    void PaintDropDown(int c, int rw, const TReportCell& cell, int x, int y);
    void PaintButton(int c, int rw, const TReportCell& cell, int x, int y);
    void PaintCheck(int c, int rw, const TReportCell& cell, int x, int y);
    void PaintRadio(int c, int rw, const TReportCell& cell, int x, int y);
    void PaintBarcode(int c, int rw, const TReportCell& cell, int x, int y);
    void PaintRichText(int c, int rw, const TReportCell& cell, int x, int y);
    void PaintNote(int c, int rw, const TReportCell& cell, int x, int y);
    void PaintGridLines(int c, int rw, const TReportCell& cell, int x, int y);
    void PaintDiagonal(const TReportCell& cell, int x, int y);
    // The reference is to the shared measurer's current font, so use it before the font of another
    // cell or text run is set.
    const QFont& CellFont(const TReportCell& cell) {
        r_.Measurer().SetFont(cell.Font);
        return r_.Measurer().Font();
    }

    // ---- after the cells ----
    void PaintBorders(int c, int rw, int x, int y, int sides, std::optional<TColor> color);
    void PaintFrame();
    void PaintPageBreaks();
    void PaintPicture(const std::vector<TPane>& panes);
    void PaintHeader(bool horizontal, QSize size);

    TTabulon& r_;
    QPainter& p_;
    TGridAxis cols_, rows_;
    TSelectionAxis sc_, sr_;
    // Must point to a list before a cell is painted: Run sets it to the report's HotZones,
    // PaintCellBuffered to a local list whose zones it converts to panel coordinates.
    std::vector<THotZone>* zones_ = nullptr;
    // An image starts plain white, with neither the selection fill nor the report picture below
    // it. PaintBackground, PaintCheck and PaintRadio therefore behave differently when this is
    // set.
    bool buffered_ = false;  // drawing into a block's own image
    int xe_ = 0, ye_ = 0;
};

// Returns the part of a cell or merged block to tint, in the coordinates of x and y, or nothing.
// When the selection holds the block's first cell but ends inside the block, the tint covers just
// that first column or row.
std::optional<QRect> TGridPass::SelectedPart(int c, int rw, const TReportCell& cell, int x,
                                             int y) const {
    const int W = cell.Width, H = cell.Height;
    const bool master = cell.CellSign == 1;
    if (InSelection(c, rw)) {
        if (IsInput(c, rw)) return std::nullopt;
        if (master && cell.EndCol > r_.SelectCol2) return QRect(x, y, cols_.Size(c), H);
        if (master && cell.EndRow > r_.SelectRow2) return QRect(x, y, W, rows_.Size(rw));
        return QRect(x, y, W, H);
    }
    // From here on the first cell is outside the selection. A block is still tinted in part when
    // the selection lies within it on one axis and covers it on the other; other overlaps give
    // nothing.
    if (!master || r_.SelectCol1 < 0) return std::nullopt;
    const bool colsWithin = r_.SelectCol1 >= c && r_.SelectCol2 <= cell.EndCol;
    const bool rowsWithin = r_.SelectRow1 >= rw && r_.SelectRow2 <= cell.EndRow;
    const bool colsCover = r_.SelectCol1 <= c && r_.SelectCol2 >= cell.EndCol;
    const bool rowsCover = r_.SelectRow1 <= rw && r_.SelectRow2 >= cell.EndRow;
    if (!((colsWithin && rowsCover) || (colsCover && rowsWithin))) return std::nullopt;
    // The unselected columns and rows are cut from both ends. Example: block of columns 2 to 5 at
    // x 100, 50 px each, selection 3 to 4: l is 100 + 50 = 150 and rt is 300 - 50 = 250. On the
    // covered axis both spans are empty, so the full extent remains.
    const int l = x + Span(cols_, c, r_.SelectCol1 - 1);
    const int rt = x + W - Span(cols_, r_.SelectCol2 + 1, cell.EndCol);
    const int t = y + Span(rows_, rw, r_.SelectRow1 - 1);
    const int b = y + H - Span(rows_, r_.SelectRow2 + 1, cell.EndRow);
    return QRect(l, t, rt - l, b - t);
}

// y is the top of the text; the ascent is added because drawText takes the baseline. The clip is
// intersected with the current one and restored, so text stays inside both its cell and whatever
// limit was set before.
void TGridPass::Text(const QFont& font, TColor color, int x, int y, const std::u16string& text,
                     const QRect& clip) {
    if (text.empty() || clip.isEmpty()) return;
    p_.save();
    p_.setClipRect(clip, Qt::IntersectClip);
    p_.setFont(font);
    p_.setPen(QColorOf(color));
    p_.drawText(QPoint(x, y + r_.Services.Fonts().Ascent(font)), QString::fromStdU16String(text));
    p_.restore();
}

// A 1-px line: horizontal and vertical ones as strips without their end
// point, others with the pen.
void TGridPass::Line(int x1, int y1, int x2, int y2, TColor color, int width) {
    if (width == 1 && y1 == y2) {
        Fill(std::min(x1, x2), y1, std::max(x1, x2), y1 + 1, color);
    } else if (width == 1 && x1 == x2) {
        Fill(x1, std::min(y1, y2), x1 + 1, std::max(y1, y2), color);
    } else {
        p_.save();
        p_.setPen(QPen(QColorOf(color), width, Qt::SolidLine, Qt::FlatCap));
        p_.drawLine(x1, y1, x2, y2);
        p_.restore();
    }
}

// The order of the steps carries the picture: white cells leave the ground visible, borders must
// follow the contents of both neighbours, and the frame must follow the borders it whitens.
void TGridPass::Run(QSize panel) {
    if (!r_.Painted || r_.Cells.empty() || r_.ColCount <= 0) return;
    // 1. Selection geometry.
    sc_ = SelectionAxis(cols_, r_.SelectCol1, r_.SelectCol2);
    sr_ = SelectionAxis(rows_, r_.SelectRow1, r_.SelectRow2);
    const bool selInView = sc_.inView && sr_.inView;
    xe_ = End(cols_);
    ye_ = End(rows_);
    // The strips of RightWidth and BottomHeight are left out of the ground fills, although the
    // clip covers the whole panel.
    const int right = r_.ClientWidth - r_.RightWidth, bottom = r_.ClientHeight - r_.BottomHeight;
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setClipRect(QRect(QPoint(0, 0), panel));
    panel_ = panel;
    // 3. White.
    Fill(r_.PoleWidth, r_.PoleHeight, right, bottom, kWhite);
    // 4. Selection fill with the input cell's block white.
    if (selInView) {
        // Has to come before the cells: a white cell painted straight onto the panel fills nothing
        // and lets this colour show, while a later fill would cover the text.
        Fill(sc_.lo, sr_.lo, sc_.hi, sr_.hi, r_.CellSelectColor1);
        if (r_.InputCol >= 0 && r_.InputRow >= 0 && r_.InputCol < r_.ColCount &&
            r_.InputRow < r_.RowCount) {
            // Cells is indexed by column first, then row. If the input cell heads a merged block,
            // the whole block is made white again.
            const TReportCell& in = r_.Cells[r_.InputCol][r_.InputRow];
            const int ec = in.CellSign == 1 ? in.EndCol : r_.InputCol;
            const int er = in.CellSign == 1 ? in.EndRow : r_.InputRow;
            // The first walked column (row) of the block and its position.
            auto walk = [](const TGridAxis& a, const TSelectionAxis& s, int sel1, int sel2,
                           int from, int to, int& pos) -> int {
                // Both loops return in their first round, so they act as range checks: first the
                // frozen part of the block, then the scrolled part, else -1. Example with nothing
                // frozen: start 3, scrolled part at 30, block 2 to 4 inside the selection. The
                // result is column 3 with pos 30, and the white area is then columns 3 to 4 wide.
                for (int i = std::max(from, sel1); i <= std::min(to, a.frozenEnd - 1); ++i) {
                    pos = s.lo + Span(a, sel1, i - 1);
                    return i;
                }
                for (int i = std::max(from, a.start); i <= std::min(to, sel2); ++i) {
                    pos = ScrollStart(a) + Span(a, a.start, i - 1);
                    return i;
                }
                return -1;
            };
            int x = 0, y = 0;
            const int c = walk(cols_, sc_, r_.SelectCol1, r_.SelectCol2, r_.InputCol, ec, x);
            const int rw =
                c < 0 ? -1 : walk(rows_, sr_, r_.SelectRow1, r_.SelectRow2, r_.InputRow, er, y);
            if (rw >= 0) Fill(x, y, x + Span(cols_, c, ec), y + Span(rows_, rw, er), kWhite);
        }
    }
    // The panes.
    std::vector<TPane> panes;
    const int fcx = cols_.pole, fry = rows_.pole;
    const int scx = ScrollStart(cols_), sry = ScrollStart(rows_);
    const int fc1 = r_.FrozenColEnd - 1, fr1 = r_.FrozenRowEnd - 1;
    const int lc1 = cols_.LastShown(), lr1 = rows_.LastShown();
    // One, two or four panes result, depending on which axes are frozen. The corner comes first
    // and the fully scrolled pane, which is present in each case, last. INT_MAX stands for no
    // frozen end that a block could cross.
    if (cols_.Frozen() && rows_.Frozen())
        panes.push_back({r_.FrozenColStart, fc1, r_.FrozenRowStart, fr1, fc1, fr1, fcx, fry});
    if (cols_.Frozen())
        panes.push_back({r_.FrozenColStart, fc1, r_.TopRow, lr1, fc1, INT_MAX, fcx, sry});
    if (rows_.Frozen())
        panes.push_back({r_.LeftCol, lc1, r_.FrozenRowStart, fr1, INT_MAX, fr1, scx, fry});
    panes.push_back({r_.LeftCol, lc1, r_.TopRow, lr1, INT_MAX, INT_MAX, scx, sry});
    // 5. Background picture.
    if (r_.HasReportPicture && r_.ReportPicture && !r_.ReportPicture->isNull()) PaintPicture(panes);
    // 6. Beyond the sheet.
    if (xe_ <= right) Fill(xe_, r_.PoleHeight, right, bottom, r_.PoleColor);
    if (ye_ <= bottom) Fill(r_.PoleWidth, ye_, right, bottom, r_.PoleColor);
    // 7, 8. Zones and cells.
    r_.HotZones.clear();
    zones_ = &r_.HotZones;
    PaintPanes(panes);
    // 9. Borders after every content.
    for (const TPane& pane : panes) {
        // A separate walk over the panes is needed because a border straddles the cell edge. Drawn
        // together with its cell, the half lying in the next cell would be covered by that cell's
        // background.
        for (int c = pane.c0, x = pane.x; c <= pane.c1 && c < r_.ColCount; x += cols_.Size(c), ++c)
            for (int rw = pane.r0, y = pane.y; rw <= pane.r1 && rw < r_.RowCount;
                 y += rows_.Size(rw), ++rw) {
                const TReportCell& cell = r_.Cells[c][rw];
                if (cell.Width != 0 && cell.Height != 0)
                    PaintBorders(c, rw, x, y, 0xF, std::nullopt);
            }
    }
    // 10. Selection frame.
    if (selInView) PaintFrame();
    // 11. Frozen separators.
    if (cols_.Frozen()) Fill(scx, r_.PoleHeight, scx + 1, ye_, kBlack);
    if (rows_.Frozen()) Fill(r_.PoleWidth, sry, xe_, sry + 1, kBlack);
    // 12. Page ends.
    if (r_.SeparatorLine) PaintPageBreaks();
}

void TGridPass::PaintPanes(const std::vector<TPane>& panes) {
    for (const TPane& pane : panes) {
        std::vector<std::pair<int, int>> drawn;  // masters drawn in this pane
        for (int c = pane.c0, x = pane.x; c <= pane.c1 && c < r_.ColCount;
             x += cols_.Size(c), ++c) {
            for (int rw = pane.r0, y = pane.y; rw <= pane.r1 && rw < r_.RowCount;
                 y += rows_.Size(rw), ++rw) {
                const TReportCell& cell = r_.Cells[c][rw];
                if (cell.Width == 0 || cell.Height == 0) continue;
                if (cell.CellSign == 0) {
                    PaintCell(c, rw, x, y);
                } else if (cell.CellSign == 1) {
                    // A block that ends before the frozen limit can be drawn directly; what goes
                    // past the panel is clipped. Beyond the limit it would spill over the
                    // neighbouring pane, so it goes through an image cut at the pane's last column
                    // and row.
                    if (cell.EndCol <= pane.colLimit && cell.EndRow <= pane.rowLimit)
                        PaintCell(c, rw, x, y);
                    else
                        PaintCellBuffered(
                            c, rw, x, y,
                            QRect(QPoint(0, 0),
                                  QPoint(Span(cols_, c,
                                              std::min({cell.EndCol, pane.colLimit, pane.c1})),
                                         Span(rows_, rw,
                                              std::min({cell.EndRow, pane.rowLimit, pane.r1})))));
                } else {
                    // A covered cell stands in for a master that lies before this pane. If the
                    // master is inside the pane, its own turn draws the block.
                    const int mc = cell.MasterCol, mr = cell.MasterRow;
                    if (mc < 0 || mr < 0 || (mc >= pane.c0 && mr >= pane.r0)) continue;
                    if (std::find(drawn.begin(), drawn.end(), std::pair{mc, mr}) != drawn.end())
                        continue;
                    // The walk goes down the columns from the left, so the first covered cell met
                    // is the block's top left corner in this pane; the list stops the others from
                    // drawing it again. Example: block of columns 1 to 4, pane from column 3, 50
                    // px each: the source runs from 100 to 200 and is placed at column 3.
                    drawn.emplace_back(mc, mr);
                    PaintCellBuffered(
                        mc, mr, x, y,
                        QRect(
                            QPoint(Span(cols_, mc, pane.c0 - 1), Span(rows_, mr, pane.r0 - 1)),
                            QPoint(
                                Span(cols_, mc, std::min({cell.EndCol, pane.colLimit, pane.c1})),
                                Span(rows_, mr, std::min({cell.EndRow, pane.rowLimit, pane.r1})))));
                }
            }
        }
    }
}

void TGridPass::PaintCell(int c, int rw, int x, int y) { PaintCellAt(c, rw, x, y); }

// Source: the shown part in block coordinates (its right and bottom the
// block's own edges there, which carry the block's right and bottom grid
// lines). Only what the panel shows of that part is drawn into the buffer:
// a large block needs no image of its whole size.
void TGridPass::PaintCellBuffered(int c, int rw, int x, int y, const QRect& source) {
    const int sl = source.left(), st = source.top();
    // Stops the image at the panel's last pixel. Example: panel 800 wide, x 700, source 0 to 5000:
    // sr is 99 and the image 100 px wide. The 64-bit sum cannot overflow, and the max keeps at
    // least one pixel when x lies beyond the panel.
    const int sr = static_cast<int>(
        std::min<int64_t>(source.right(), int64_t(sl) + std::max(0, panel_.width() - 1 - x)));
    const int sb = static_cast<int>(
        std::min<int64_t>(source.bottom(), int64_t(st) + std::max(0, panel_.height() - 1 - y)));
    // QRect's right and bottom are inclusive here, so a block part of 100 px gives an image of 101
    // px, the last pixel holding the closing grid line.
    QImage image(sr - sl + 1, sb - st + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<THotZone> zones;
    {
        // The inner block ends this painter before the image is drawn onto the panel.
        QPainter inner(&image);
        inner.setRenderHint(QPainter::Antialiasing, false);
        TGridPass pass(r_, inner);
        // The nested pass does not go through Run, so the selection, zone list and flag are handed
        // over by hand. A new member that PaintCellAt or its helpers read must be copied here too.
        pass.sc_ = sc_;
        pass.sr_ = sr_;
        pass.zones_ = &zones;
        pass.buffered_ = true;
        // The negative offset places the source's top left corner at the image's origin.
        pass.PaintCellAt(c, rw, -sl, -st);
    }
    // Zones come in image coordinates.
    auto mx = [&](int v) { return x + std::clamp(v, 0, sr - sl); };
    auto my = [&](int v) { return y + std::clamp(v, 0, sb - st); };
    for (THotZone z : zones) {
        z.Left = mx(z.Left);
        z.Right = mx(z.Right);
        z.Top = my(z.Top);
        z.Bottom = my(z.Bottom);
        // This is the origin of the whole block and is not clamped, so it may lie left of or above
        // the pane.
        z.CellLeft = x - sl;
        z.CellTop = y - st;
        zones_->push_back(z);
    }
    p_.drawImage(QPoint(x, y), image);
}

// Later parts lie on top: the note's corner covers the text, and the grid lines cover the edges of
// the content.
void TGridPass::PaintCellAt(int c, int rw, int x, int y) {
    const TReportCell& cell = r_.Cells[c][rw];
    PaintBackground(c, rw, cell, x, y);
    PaintContent(c, rw, cell, x, y);
    if (!cell.Extra.get().NoteText.empty()) PaintNote(c, rw, cell, x, y);
    if (r_.GridLine) PaintGridLines(c, rw, cell, x, y);
    if (cell.CellType == 0 && (cell.Diagonal == 1 || cell.Diagonal == 2)) PaintDiagonal(cell, x, y);
}

void TGridPass::PaintBackground(int c, int rw, const TReportCell& cell, int x, int y) {
    const int W = cell.Width, H = cell.Height;
    const std::shared_ptr<const QImage>& picture = cell.Extra.get().Picture;
    const bool hasPicture = cell.HasPicture && picture && !picture->isNull();
    // A stretched picture fills the whole cell, so neither the background colour nor the selection
    // tint is drawn.
    if (hasPicture && cell.Stretch) {
        p_.drawImage(QRect(x, y, W, H), *picture);
        return;
    }
    // On the panel, a selected white cell needs no fill because Run has laid the selection colour
    // below it. In an image that ground is missing, so the tint has to be painted here.
    const bool selectedWhite = buffered_ && cell.BackColor == kWhite && Blended(c, rw);
    if (cell.BackColor != kWhite || selectedWhite || (buffered_ && hasPicture)) {
        if (buffered_ && hasPicture) {
            Fill(x, y, x + W, y + H, Mark(c, rw, cell.BackColor));
        } else {
            Fill(x, y, x + W, y + H, cell.BackColor);
            if (auto part = SelectedPart(c, rw, cell, x, y)) Fill(*part, Blend(cell.BackColor));
        }
    }
    // An unstretched picture keeps its size from the top left corner and is cropped to the cell;
    // its own colours are not blended.
    if (hasPicture)
        p_.drawImage(QPoint(x, y), *picture,
                     QRect(0, 0, std::min(W, picture->width()), std::min(H, picture->height())));
}

// The cell's text: line by line, or Text once at the first line's place.
void TGridPass::PaintLines(int c, int rw, const TReportCell& cell, int x, int y, bool byLines,
                           TColor color) {
    const std::vector<TCellStrings>& lines = cell.Lines.get();
    if (lines.empty()) return;
    const QFont& font = CellFont(cell);
    const QRect clip(x, y, cell.Width, cell.Height);
    (void)c;
    (void)rw;
    if (byLines) {
        // Lines entirely above or below the cell are skipped before their text is converted;
        // partly visible ones are cut by the clip.
        for (const TCellStrings& line : lines)
            if (line.Y <= cell.Height && line.Y + line.Height >= 0)
                Text(font, color, x + line.X, y + line.Y, GbkToWide(line.Text), clip);
    } else {
        Text(font, color, x + lines[0].X, y + lines[0].Y, GbkToWide(cell.Text), clip);
    }
}

void TGridPass::PaintContent(int c, int rw, const TReportCell& cell, int x, int y) {
    const TColor color = Mark(c, rw, cell.Font.Color());
    switch (cell.CellType) {
        case 0:
            if (cell.Text.empty() || ZeroHidden(r_, cell)) return;
            // A cell with a diagonal needs each caption at its own place, so it is drawn by lines
            // even when it is not Multiline.
            PaintLines(c, rw, cell, x, y, cell.Multiline || cell.Diagonal != 0, color);
            return;
        case 5:
        case 6:
            if (!cell.Text.empty()) PaintLines(c, rw, cell, x, y, cell.Multiline, color);
            return;
        case 7: {
            if (cell.Text.empty()) return;
            PaintLines(c, rw, cell, x, y, cell.Multiline, color);
            const std::vector<TCellStrings>& lines = cell.Lines.get();
            if (lines.empty()) return;
            TTextMeasurer& m = r_.Measurer();
            m.SetFont(cell.Font);
            const TCellStrings& first = lines.front();
            // The zone surrounds the text rather than the cell and is limited to the cell.
            // Example: W 50, first.X -4, text width 60: it runs from x to x + 50, since 56 is cut
            // to 50. Multiline text takes the width from its first line and the bottom from its
            // last.
            THotZone z{5, c, rw};
            z.Left = x + std::max(0, first.X);
            z.Top = y + std::max(0, first.Y);
            if (cell.Multiline) {
                z.Right = x + std::min(cell.Width, first.X + m.TextWidth(first.Text));
                z.Bottom = y + std::min(cell.Height, lines.back().Y + m.TextHeight());
            } else {
                z.Right = x + std::min(cell.Width, first.X + m.TextWidth(cell.Text));
                z.Bottom = y + std::min(cell.Height, first.Y + m.TextHeight());
            }
            AddZone(z);
            return;
        }
        case 1:
            PaintDropDown(c, rw, cell, x, y);
            return;
        case 2:
            PaintButton(c, rw, cell, x, y);
            return;
        case 3:
            PaintCheck(c, rw, cell, x, y);
            return;
        case 4:
            PaintRadio(c, rw, cell, x, y);
            return;
        case 8:
            PaintBarcode(c, rw, cell, x, y);
            return;
        case 9:
            PaintRichText(c, rw, cell, x, y);
            return;
        default:
            return;  // others draw nothing
    }
}

// Each run of each laid-out row in its own font, bottom-aligned on the row.
void TGridPass::PaintRichText(int c, int rw, const TReportCell& cell, int x, int y) {
    if (cell.Extra.get().RichTextValue.empty() || ZeroHidden(r_, cell)) return;
    TTextMeasurer& m = r_.Measurer();
    TFontRunMeasurer runs(m);
    const QRect clip(x, y, cell.Width, cell.Height);
    for (const TTextRow& row : LayoutRichText(runs, cell)) {
        int runX = row.X;
        for (size_t k = 0; k < row.Texts.size(); ++k) {
            const RichCharFormat& f = row.Formats[k];
            const int w = runs.RunWidth(row.Texts[k], f);  // the run's font is now set
            Text(m.Font(), Mark(c, rw, f.Color), x + runX, y + RichRunTop(row, f),
                 GbkToWide(row.Texts[k]), clip);
            runX += w;
        }
    }
}

void TGridPass::PaintDropDown(int c, int rw, const TReportCell& cell, int x, int y) {
    const int W = cell.Width, H = cell.Height;
    if (!cell.Text.empty())
        PaintLines(c, rw, cell, x, y, cell.Multiline, Mark(c, rw, cell.Font.Color()));
    // The button is 15 px wide at the right and is painted over the text; a cell narrower than
    // that becomes button throughout.
    const int sl = W < 15 ? x : x + W - 15;
    Fill(sl, y + 1, x + W, y + H, Mark(c, rw, r_.PoleColor));
    THotZone z{0, c, rw, sl, y + 1, x + W, y + H};
    z.CellLeft = x;
    z.CellTop = y;
    AddZone(z);
    const TColor black = Mark(c, rw, kBlack);
    const int m = H / 2;
    const bool open = r_.DroppedCell == CellKey(c, rw);
    // The arrow is a stack of strips of 7, 5, 3 and 1 px, pointing down. Closed, the first strip
    // runs from W - 11 to W - 4 one pixel above the middle; open, it runs from W - 10 to W - 3 on
    // the middle row, so the arrow moves one pixel right and down.
    for (int k = open ? 0 : -1; k <= (open ? 3 : 2); ++k) {
        int from = x + W - 10 + k;
        const int to = open ? x + W - 3 - k : x + W - 5 - k;
        if (from <= x) from = x;
        if (to <= 0) continue;
        Fill(from, y + m + k, to, y + m + k + 1, black);
    }
    if (open) {
        const TColor edge = Mark(c, rw, r_.PoleSeparatorColor);
        if (W >= 3) Line(W < 16 ? x : x + W - 15, y + 2, x + W - 2, y + 2, edge);
        if (W >= 16) Line(x + W - 15, y + 2, x + W - 15, y + H - 2, edge);
    }
}

void TGridPass::PaintButton(int c, int rw, const TReportCell& cell, int x, int y) {
    const int W = cell.Width, H = cell.Height;
    // The first pixel column and row stay free for the grid lines at x and y.
    Fill(x + 1, y + 1, x + W, y + H, Mark(c, rw, r_.PoleColor));
    AddZone({1, c, rw, x + 1, y + 1, x + W, y + H});
    const bool pressed = r_.PressedButton == CellKey(c, rw);
    if (!cell.Text.empty()) {
        TTextMeasurer& m = r_.Measurer();
        m.SetFont(cell.Font);
        // A pressed button moves its caption one pixel right and down and gets an edge line along
        // its left and top.
        const int shift = pressed ? 1 : 0;
        Text(m.Font(), Mark(c, rw, cell.Font.Color()), x + (W - m.TextWidth(cell.Text)) / 2 + shift,
             y + (H - m.TextHeight()) / 2 + shift, GbkToWide(cell.Text), QRect(x, y, W, H));
    }
    if (pressed) {
        const TColor edge = Mark(c, rw, r_.PoleSeparatorColor);
        Line(x + 1, y + 1, x + W, y + 1, edge);
        Line(x + 1, y + 1, x + 1, y + H, edge);
    }
}

void TGridPass::PaintCheck(int c, int rw, const TReportCell& cell, int x, int y) {
    const int W = cell.Width, H = cell.Height;
    // Centres a box of 12 rows, also when the cell is lower than the box. Example: H 20 gives y +
    // 4, H 8 gives y - 2, so that the box sticks out by two pixels at each end.
    const int t = H >= 11 ? y + (H - 11) / 2 : y - (12 - H) / 2;
    const bool draw = buffered_ || (W > 4 && H > 0);
    if (draw) {
        p_.save();
        if (!buffered_) p_.setClipRect(QRect(x + 3, y, W - 3, H), Qt::IntersectClip);
        DrawCheckBox(p_, x, t, cell.Value == "1", Mark(c, rw, kBlack), Mark(c, rw, kWhite));
        p_.restore();
    }
    AddZone({2, c, rw, x + 3, t, std::min(x + 15, x + W), std::min(t + 12, y + H)});
    const std::string& caption = cell.Extra.get().ButtonScript;
    if (!caption.empty()) {
        TTextMeasurer& m = r_.Measurer();
        m.SetFont(cell.Font);
        Text(m.Font(), Mark(c, rw, cell.Font.Color()), x + 18, y + (H - m.TextHeight()) / 2,
             GbkToWide(caption), QRect(x, y, W, H));
    }
}

void TGridPass::PaintRadio(int c, int rw, const TReportCell& cell, int x, int y) {
    const int W = cell.Width, H = cell.Height;
    const std::vector<TCellStrings>& lines = cell.Lines.get();
    const TColor color = Mark(c, rw, kBlack);
    for (size_t i = 0; i < lines.size(); ++i) {
        // For radio options, X of a laid-out line holds the vertical offset of the round mark, not
        // a horizontal place; the caption uses Y of the same line.
        const int g = lines[i].X;
        // Value is the number of the chosen option as text, counted from 1: "2" marks lines[1].
        const bool checked = cell.Value == std::to_string(i + 1);
        const int option = static_cast<int>(i) + 1;
        if (buffered_) {
            DrawRadioGlyph(p_, x + 3, y + g, 12, 12, color, checked);
            AddZone({3, c, rw, x + 3, y + g, x + 15, y + g + 12, option});
        } else if (W > 15 && 0 < g && g + 12 < H) {
            AddZone({3, c, rw, x + 3, y + g, x + 14, y + g + 11, option});
            DrawRadioGlyph(p_, x + 3, y + g, 12, 12, color, checked);
        } else if (W > 4 && H > 0 && g <= H && g + 12 >= 0) {
            p_.save();
            p_.setClipRect(QRect(x, y, W, H), Qt::IntersectClip);
            DrawRadioGlyph(p_, x + 3, y + g, 12, 12, color, checked);
            p_.restore();
            AddZone({3, c, rw, x + 3, std::max(y, y + g), std::min(x + W, x + 14),
                     std::min(y + H, y + g + 11), option});
        }
        if (!lines[i].Text.empty()) {
            Text(CellFont(cell), Mark(c, rw, cell.Font.Color()), x + 18, y + lines[i].Y,
                 GbkToWide(lines[i].Text), QRect(x, y, W, H));
        }
    }
}

void TGridPass::PaintBarcode(int c, int rw, const TReportCell& cell, int x, int y) {
    if (cell.Code != kCode39 && cell.Code != kCode128) return;
    const int W = cell.Width, H = cell.Height;
    TTextMeasurer& m = r_.Measurer();
    m.SetFont(cell.Font);
    const TBarcodeLayout b =
        LayoutBarcode(BarcodeElements(cell.Code, cell.Text), W, H, m.TextHeight());
    const TColor color = Mark(c, rw, cell.Font.Color());
    for (const auto& [left, width] : b.Bars)
        Fill(x + left, y + b.Top, x + left + width, y + b.Bottom, color);
    const int bottom = y + b.Bottom;
    // Code 39 text is shown between asterisks, the symbology's start and stop character.
    const std::string shown = cell.Code == kCode39 ? "*" + cell.Text.str() + "*" : cell.Text.str();
    // Centred with 3 px kept free on both sides. Example: W 100, text 40 px wide: x + 3 + 54 / 2 =
    // x + 30.
    Text(m.Font(), color, x + 3 + (W - m.TextWidth(shown) - 6) / 2, bottom + 3, GbkToWide(shown),
         QRect(x + 1, y + 1, W - 1, H - 1));
}

void TGridPass::PaintNote(int c, int rw, const TReportCell& cell, int x, int y) {
    const int W = cell.Width, H = cell.Height;
    // The zone covers the whole cell, not just the red corner.
    AddZone({6, c, rw, x + 1, y + 1, x + W, y + H});
    // Legs of 5 px from the top right corner; shorter in a smaller cell.
    const int leg = W >= 6 && H >= 6 ? 5 : std::min(W, H);
    const TColor red = Mark(c, rw, kRed);
    // With a leg of 5, the top strip is 5 px wide and the fifth 1 px, all ending at the right
    // edge, which gives a triangle.
    for (int k = 0; k < leg; ++k) Fill(x + W - (leg - k), y + k, x + W, y + k + 1, red);
}

// Cells draw their left and top line; the right and bottom line are added only at the last shown
// or last frozen column and row, where no neighbour in the same pane would draw them.
void TGridPass::PaintGridLines(int c, int rw, const TReportCell& cell, int x, int y) {
    const int W = cell.Width, H = cell.Height;
    const bool master = cell.CellSign == 1;
    const std::array<int, 4> none{};
    // Neighbours outside the sheet count as having no borders, so callers need no range check of
    // their own.
    auto borders = [&](int cc, int rr) -> const std::array<int, 4>& {
        if (cc < 0 || rr < 0 || cc >= r_.ColCount || rr >= r_.RowCount) return none;
        return r_.Cells[cc][rr].Extra.get().BorderWidth;
    };
    const std::array<int, 4>& bw = cell.Extra.get().BorderWidth;
    const TColor sep = r_.CellSeparatorColor, blend = Blend(sep);
    const bool selected = InSelection(c, rw) || IsInput(c, rw);
    const int endCol = master ? cell.EndCol : c, endRow = master ? cell.EndRow : rw;
    // Selected part of a vertical line (top, bottom) and of a horizontal one.
    std::optional<std::pair<int, int>> vpart, hpart;
    if (selected) {
        vpart = {y, y + (master && cell.EndRow > r_.SelectRow2 ? rows_.Size(rw) : H)};
        hpart = {x, x + (master && cell.EndCol > r_.SelectCol2 ? cols_.Size(c) : W)};
    } else if (master && r_.SelectCol1 >= 0) {
        const bool colsCover = r_.SelectCol1 <= c && r_.SelectCol2 >= cell.EndCol;
        const bool rowsWithin = r_.SelectRow1 >= rw && r_.SelectRow2 <= cell.EndRow;
        const bool colsWithin = r_.SelectCol1 >= c && r_.SelectCol2 <= cell.EndCol;
        const bool rowsCover = r_.SelectRow1 <= rw && r_.SelectRow2 >= cell.EndRow;
        if (colsCover && rowsWithin)
            vpart = {y + Span(rows_, rw, r_.SelectRow1 - 1),
                     y + H - Span(rows_, r_.SelectRow2 + 1, cell.EndRow)};
        if (colsWithin && rowsCover)
            hpart = {x + Span(cols_, c, r_.SelectCol1 - 1),
                     x + W - Span(cols_, r_.SelectCol2 + 1, cell.EndCol)};
    }
    auto vline = [&](int lx) {
        // The line is first drawn whole in the normal colour, then its selected part is drawn over
        // it in the blended one.
        Fill(lx, y, lx + 1, y + H, sep);
        if (vpart) Fill(lx, vpart->first, lx + 1, vpart->second, blend);
    };
    auto hline = [&](int ly) {
        Fill(x, ly, x + W, ly + 1, sep);
        if (hpart) Fill(hpart->first, ly, hpart->second, ly + 1, blend);
    };
    const bool firstCol = c == cols_.FirstShown(), firstRow = rw == rows_.FirstShown();
    // The line is left out where this cell's left border or the left neighbour's right border
    // exists, as PaintBorders draws on the same edge. A merged block draws its line regardless.
    if ((firstCol && (master || bw[0] == 0)) ||
        (c >= 1 && (master || (bw[0] == 0 && borders(c - 1, rw)[2] == 0))))
        vline(x);
    if ((firstRow && (master || bw[1] == 0)) ||
        (rw >= 1 && (master || (bw[1] == 0 && borders(c, rw - 1)[3] == 0))))
        hline(y);
    if (bw[2] == 0 &&
        (endCol == cols_.LastShown() || (cols_.Frozen() && endCol == r_.FrozenColEnd - 1)))
        vline(x + W);
    if (bw[3] == 0 &&
        (endRow == rows_.LastShown() || (rows_.Frozen() && endRow == r_.FrozenRowEnd - 1)))
        hline(y + H);
}

void TGridPass::PaintDiagonal(const TReportCell& cell, int x, int y) {
    const int W = cell.Width, H = cell.Height;
    // More than two captions need three fields, and so two lines from the corner.
    const bool two = cell.Lines.get().size() > 2;
    p_.save();
    // One pixel larger than the cell, so that the lines can reach the right and bottom grid lines.
    p_.setClipRect(QRect(x, y, W + 1, H + 1), Qt::IntersectClip);
    p_.setPen(QPen(Qt::black, 1));
    // Lines end one pixel before their end point, as the grid draws them.
    auto line = [&](int x1, int y1, int x2, int y2) {
        const QPointF a(x1, y1), b(x2, y2);
        const QPointF d = b - a;
        // Dividing by the longer axis gives a step of one pixel along the line. Example: from 0,0
        // to 100,50 the step is 1,0.5 and the line ends at 99,49.5.
        const double len = std::max(std::abs(d.x()), std::abs(d.y()));
        if (len <= 0) return;
        p_.drawLine(a, b - d / len);
    };
    if (cell.Diagonal == 1) {
        if (two) {
            line(x, y, x + W, y + static_cast<int>(H * 0.6));
            line(x, y, x + static_cast<int>(W * 0.6), y + H);
        } else {
            line(x, y, x + W, y + H);
        }
    } else {
        if (two) {
            line(x + W, y, x, y + static_cast<int>(H * 0.6));
            // 0.4 from the left is 0.6 from the starting corner at the right, the mirror image of
            // the other direction: with W 100 the lines end at x + 40 here and x + 60 there.
            line(x + W, y, x + static_cast<int>(W * 0.4), y + H);
        } else {
            line(x + W, y, x, y + H);
        }
    }
    p_.restore();
}

// The bands named by `sides` (bit 0 left, 1 top, 2 right, 3 bottom).
void TGridPass::PaintBorders(int c, int rw, int x, int y, int sides, std::optional<TColor> color) {
    const TReportCell& cell = r_.Cells[c][rw];
    const TCellExtra& e = cell.Extra.get();
    const int wl = e.BorderWidth[0], wt = e.BorderWidth[1], wr = e.BorderWidth[2],
              wb = e.BorderWidth[3];
    if (wl <= 0 && wt <= 0 && wr <= 0 && wb <= 0) return;
    // A given colour wins, which PaintFrame uses to whiten borders; otherwise the ink is black,
    // tinted for selected cells and for the input cell.
    const TColor ink =
        color ? *color : (InSelection(c, rw) || IsInput(c, rw) ? Blend(kBlack) : kBlack);
    const bool covered = cell.CellSign == 2, plain = cell.CellSign == 0;
    // The cell's own row and column size are used, not the block's, because the border of a merged
    // block is put together piece by piece from the cells along its edge.
    const int ch = rows_.Size(rw), cw = cols_.Size(c);
    // Bands lie across the edge and are lengthened by the crossing borders so that corners are
    // filled. Example: width 3 at x 100 covers 99 to 101, width 2 covers 99 to 100.
    const int vt = y - wt / 2, vb = y + ch + wb - wb / 2;  // along a vertical band
    const int hl = x - wl / 2, hr = x + cw + wr - wr / 2;
    auto band = [&](int side, const QRect& q, bool vertical) {
        const int style = e.BorderStyle[side];
        if (style == 0)
            Fill(q, ink);
        else
            FillDashedLine(p_, style, q, vertical, ink);
    };
    // A covered cell draws a side only where it lies on the outer edge of its block, so no borders
    // appear inside merged cells.
    if ((sides & 1) && wl > 0 && (!covered || c == cell.MasterCol))
        band(0, QRect(QPoint(x - wl / 2, vt), QPoint(x + wl - wl / 2 - 1, vb - 1)), true);
    if ((sides & 2) && wt > 0 && (!covered || rw == cell.MasterRow))
        band(1, QRect(QPoint(hl, y - wt / 2), QPoint(hr - 1, y + wt - wt / 2 - 1)), false);
    if ((sides & 4) && wr > 0 && (plain || c == cell.EndCol))
        band(2,
             QRect(QPoint(x + cell.Width - wr / 2, vt),
                   QPoint(x + cell.Width + wr - wr / 2 - 1, vb - 1)),
             true);
    if ((sides & 8) && wb > 0 && (plain || rw == cell.EndRow))
        band(3,
             QRect(QPoint(hl, y + cell.Height - wb / 2),
                   QPoint(hr - 1, y + cell.Height + wb - wb / 2 - 1)),
             false);
}

void TGridPass::PaintFrame() {
    const int L = sc_.lo, T = sr_.lo, R = sc_.hi, B = sr_.hi;
    const bool col1Shown = cols_.Shown(r_.SelectCol1), row1Shown = rows_.Shown(r_.SelectRow1);
    const bool col2Shown = cols_.Shown(r_.SelectCol2), row2Shown = rows_.Shown(r_.SelectRow2);
    const int t = sr_.loHidden ? T : T - 1, l = sc_.loHidden ? L : L - 1;
    const bool row2Gap = rows_.InGap(r_.SelectRow2), col2Gap = cols_.InGap(r_.SelectCol2);
    // The lines end 2 px past the edge so that they meet the crossing ones. b2 and r2 stop at 3 px
    // before it, which leaves one free pixel before the 5 px square at the corner that starts at R
    // - 2, B - 2.
    const int b = row2Gap ? B : B + 2, b2 = row2Gap ? B : B - 3;
    const int rr = col2Gap ? R : R + 2, r2 = col2Gap ? R : R - 3;
    const bool left = !sc_.loHidden && col1Shown, top = !sr_.loHidden && row1Shown;
    // Frame lines are 3 px wide with the selection's edge in the middle, L - 1 to L + 1.
    if (left) Fill(L - 1, t, L + 2, b, kBlack);
    if (top) Fill(l, T - 1, rr, T + 2, kBlack);
    if (col2Shown) Fill(R - 1, t, R + 2, b2, kBlack);
    if (row2Shown) Fill(l, B - 1, r2, B + 2, kBlack);
    if (col2Shown && row2Shown) Fill(R - 2, B - 2, R + 3, B + 3, kBlack);

    // The borders under the frame, white inside it. Shown selected rows
    // (columns) in screen order, each at its position.
    auto shownSelected = [](const TGridAxis& a, int sel1, int sel2) {
        std::vector<std::pair<int, int>> v;
        if (a.Frozen())
            for (int i = std::max(a.frozenStart, sel1); i <= std::min(a.frozenEnd - 1, sel2); ++i)
                v.emplace_back(i, Pos(a, i));
        for (int i = std::max(a.start, sel1); i <= std::min(a.LastShown(), sel2); ++i)
            v.emplace_back(i, Pos(a, i));
        return v;
    };
    // Gives the neighbour on the screen, not the next index, or -1 if there is none. Example:
    // frozen 0 to 1, start 5: before 5 comes 1, and after 1 comes 5.
    auto before = [](const TGridAxis& a, int s1) {
        const bool exists = a.Frozen() ? s1 > a.frozenStart : s1 > a.start;
        return !exists ? -1 : (s1 == a.start && a.Frozen() ? a.frozenEnd - 1 : s1 - 1);
    };
    auto after = [](const TGridAxis& a, int s2) {
        if (s2 >= a.LastShown()) return -1;
        return a.Frozen() && s2 == a.frozenEnd - 1 ? a.start : s2 + 1;
    };
    // The side number is turned into the bit that PaintBorders expects, and cells outside the
    // sheet are skipped.
    auto side = [&](int c, int rw, int x, int y, int s) {
        if (c >= 0 && rw >= 0 && c < r_.ColCount && rw < r_.RowCount)
            PaintBorders(c, rw, x, y, 1 << s, kWhite);
    };
    const auto rowsShown = shownSelected(rows_, r_.SelectRow1, r_.SelectRow2),
               colsShown = shownSelected(cols_, r_.SelectCol1, r_.SelectCol2);
    // An edge can carry two borders, the selected cell's own and the opposite one of its
    // neighbour, so both are whitened. The same holds for the three sides below.
    if (left) {
        const int n = before(cols_, r_.SelectCol1);
        for (auto [rw, y] : rowsShown) {
            side(r_.SelectCol1, rw, L, y, 0);
            if (n >= 0) side(n, rw, L - cols_.Size(n), y, 2);
        }
    }
    if (top) {
        const int n = before(rows_, r_.SelectRow1);
        for (auto [c, x] : colsShown) {
            side(c, r_.SelectRow1, x, T, 1);
            if (n >= 0) side(c, n, x, T - rows_.Size(n), 3);
        }
    }
    if (col2Shown) {
        const int n = after(cols_, r_.SelectCol2);
        for (auto [rw, y] : rowsShown) {
            side(r_.SelectCol2, rw, R - cols_.Size(r_.SelectCol2), y, 2);
            if (n >= 0) side(n, rw, R, y, 0);
        }
    }
    if (row2Shown) {
        const int n = after(rows_, r_.SelectRow2);
        for (auto [c, x] : colsShown) {
            side(c, r_.SelectRow2, x, B - rows_.Size(r_.SelectRow2), 3);
            if (n >= 0) side(c, n, x, B, 1);
        }
    }
}

void TGridPass::PaintPageBreaks() {
    const bool all = r_.Print.PrintAll;
    auto screen = [](const TGridAxis& a, int i) {
        return i < a.frozenEnd ? a.pole + Span(a, a.frozenStart, i - 1)
                               : ScrollStart(a) + Span(a, a.start, i - 1);
    };
    auto inView = [](const TGridAxis& a, int i) {
        // Accepts the index after the last visible one too, because a page can end at the far edge
        // of the last shown column or row.
        return (i >= a.frozenStart && i < a.frozenEnd) ||
               (i >= a.start && i <= a.start + a.visible);
    };
    // A dotted black line over a white one, one pixel on, one off.
    auto dotted = [&](int x1, int y1, int x2, int y2) {
        const bool vertical = x1 == x2;
        const int from = vertical ? y1 : x1, to = vertical ? y2 : x2;
        if (vertical)
            Fill(x1, from, x1 + 1, to, kWhite);
        else
            Fill(from, y1, to, y1 + 1, kWhite);
        for (int v = from; v < to; v += 2) {
            if (vertical)
                Fill(x1, v, x1 + 1, v + 1, kBlack);
            else
                Fill(v, y1, v + 1, y1 + 1, kBlack);
        }
    };
    auto lines = [&](const TGridAxis& a, const TGridAxis& other, const std::vector<int>& starts,
                     const std::vector<int>& otherStarts, bool vertical) {
        if (starts.empty()) return;
        int from, to;
        // With PrintAll the lines run across the whole shown sheet; otherwise they stop at the
        // first and last page start of the other axis and frame the printed range.
        if (all) {
            from = other.pole;
            to = End(other);
        } else {
            if (otherStarts.empty()) return;
            from = screen(other, otherStarts.front());
            to = screen(other, otherStarts.back());
        }
        for (int i : starts) {
            if (!inView(a, i)) continue;
            // Breaks inside the sheet are drawn in both modes, its outer edges only without
            // PrintAll. Example: count 10, starts 0, 4, 10: PrintAll draws 4, otherwise 0, 4 and
            // 10 are drawn.
            if (!((i > 0 && i < a.count) || (!all && (i == 0 || i == a.count)))) continue;
            const int p = screen(a, i);
            if (vertical)
                dotted(p, from, p, to);
            else
                dotted(from, p, to, p);
        }
    };
    lines(cols_, rows_, r_.ColPageStarts, r_.RowPageStarts, true);
    lines(rows_, cols_, r_.RowPageStarts, r_.ColPageStarts, false);
}

void TGridPass::PaintPicture(const std::vector<TPane>& panes) {
    // Relies on Run having checked that the picture exists and is not null; the remainders below
    // divide by its width and height.
    const QImage& picture = *r_.ReportPicture;
    const int pw = picture.width(), ph = picture.height();
    for (const TPane& pane : panes) {
        const int w = Span(cols_, pane.c0, pane.c1), h = Span(rows_, pane.r0, pane.r1);
        if (w <= 0 || h <= 0) continue;
        // Tiles are anchored to the sheet's origin, so the pattern scrolls with the cells.
        // Example: 130 px of columns before the pane and a picture 100 px wide give a phase of 30,
        // so the first tile starts 30 px left of the pane and is clipped.
        const int phaseX = Span(cols_, 0, pane.c0 - 1) % pw,
                  phaseY = Span(rows_, 0, pane.r0 - 1) % ph;
        p_.save();
        p_.setClipRect(QRect(pane.x, pane.y, w, h), Qt::IntersectClip);
        for (int ty = pane.y - phaseY; ty < pane.y + h; ty += ph)
            for (int tx = pane.x - phaseX; tx < pane.x + w; tx += pw)
                p_.drawImage(QPoint(tx, ty), picture);
        p_.restore();
    }
}

// Works in header pixels, where 0 is the first title, so a.pole is taken off the selection's panel
// positions.
void TGridPass::PaintHeader(bool horizontal, QSize size) {
    if (!r_.Painted || r_.Cells.empty() || r_.ColCount <= 0) return;
    const TGridAxis& a = horizontal ? cols_ : rows_;
    const TReportPole& pole = horizontal ? r_.ColPole : r_.RowPole;
    const TSelectionAxis s = horizontal ? SelectionAxis(a, r_.SelectCol1, r_.SelectCol2)
                                        : SelectionAxis(a, r_.SelectRow1, r_.SelectRow2);
    p_.setRenderHint(QPainter::Antialiasing, false);
    Fill(0, 0, size.width(), size.height(), r_.PoleColor);
    if (s.inView) {
        if (horizontal)
            Fill(s.lo - a.pole, 0, s.hi - a.pole, size.height(), r_.PoleSelectColor);
        else
            Fill(0, s.lo - a.pole, size.width(), s.hi - a.pole, r_.PoleSelectColor);
    }
    ITabulonFonts& fonts = r_.Services.Fonts();
    const QFont font = fonts.Font(u"宋体", 9, false, false, false, false);
    const int th = fonts.LineHeight(font);
    int p = 0;
    auto title = [&](int i) {
        const int w = a.Size(i);
        // Columns or rows beyond the end of Titles get an empty title but keep their separator.
        const std::u16string text =
            i < static_cast<int>(pole.Titles.size()) ? GbkToWide(pole.Titles[i]) : std::u16string();
        const int tw = fonts.TextWidth(font, text);
        if (horizontal) {
            Text(font, kBlack, p + (w - tw) / 2 + 1, (size.height() - th) / 2 + 1, text,
                 QRect(p, 0, w, size.height()));
            Fill(p, 0, p + 1, size.height(), r_.PoleSeparatorColor);
        } else {
            Text(font, kBlack, (size.width() - tw) / 2 + 1, p + (w - th) / 2 + 1, text,
                 QRect(0, p, size.width(), w));
            Fill(0, p, size.width(), p + 1, r_.PoleSeparatorColor);
        }
        p += w;
    };
    // p runs on from the frozen titles to the scrolled ones, which puts them side by side without
    // the hidden ones between them.
    if (a.Frozen())
        for (int i = a.frozenStart; i < a.frozenEnd && i < a.count; ++i) title(i);
    for (int i = a.start; i <= a.LastShown() && i < a.count; ++i) title(i);
    // Titles draw only the line at their start, so the last one needs a closing line.
    if (horizontal)
        Fill(p, 0, p + 1, size.height(), r_.PoleSeparatorColor);
    else
        Fill(0, p, size.width(), p + 1, r_.PoleSeparatorColor);
}

}  // namespace

void PaintCellArea(TTabulon& report, QPainter& painter, QSize panel) {
    TGridPass(report, painter).Run(panel);
}

void PaintColumnHeaders(TTabulon& report, QPainter& painter, QSize size) {
    TGridPass(report, painter).PaintColumnHeaders(size);
}

void PaintRowHeaders(TTabulon& report, QPainter& painter, QSize size) {
    TGridPass(report, painter).PaintRowHeaders(size);
}

TColor BlendSelectionColor(const TTabulon& report, TColor color) {
    const std::array<int, 6>& s = report.SelectColorRGB;
    int out[3];
    for (int i = 0; i < 3; ++i) {
        const int v = (color >> (8 * i)) & 0xFF;
        // Maps each channel between two colours: 255 gives s[i], 0 gives s[3 + i]. Example: s[i]
        // 200, s[3 + i] 50, v 128: 50 + 75 = 125.
        const int mixed =
            s[3 + i] + static_cast<int>(std::nearbyint(v / 255.0 * (s[i] - s[3 + i])));
        // Brings the result into 0 to 255 by wrapping, also for negative values: -1 becomes 255.
        out[i] = ((mixed % 256) + 256) % 256;
    }
    return RGB(out[0], out[1], out[2]);
}

void FillDashedLine(QPainter& painter, int style, const QRect& rect, bool vertical, TColor color) {
    // Lengths alternate between ink and gap. Each list must have an even count, since the parity
    // of the index tells ink from gap after it wraps round.
    static const std::vector<int> kRuns[] = {{4, 2}, {2, 2}, {4, 2, 2, 2}, {4, 2, 2, 2, 2, 2}};
    if (style < 1 || style > 4 || rect.isEmpty()) return;
    const std::vector<int>& runs = kRuns[style - 1];
    const int s = vertical ? rect.top() : rect.left();
    const int e = s + (vertical ? rect.height() : rect.width());
    const QColor q = QColorOf(color);
    for (int a = s, i = 0; a < e; a += runs[i], i = (i + 1) % static_cast<int>(runs.size())) {
        if (i % 2 != 0) continue;
        // The last dash is cut at the end of the rectangle. Example: style 1 on 15 px draws 0 to
        // 3, 6 to 9 and 12 to 14.
        const int n = std::min(a + runs[i], e) - a;
        if (vertical)
            painter.fillRect(QRect(rect.left(), a, rect.width(), n), q);
        else
            painter.fillRect(QRect(a, rect.top(), n, rect.height()), q);
    }
}

// x is the cell's left edge; the box itself starts 3 px further in and is 12 px square.
void DrawCheckBox(QPainter& painter, int x, int top, bool checked, TColor ink, TColor paper) {
    const QColor i = QColorOf(ink), w = QColorOf(paper);
    painter.fillRect(QRect(x + 3, top, 12, 1), i);
    painter.fillRect(QRect(x + 3, top + 11, 12, 1), i);
    painter.fillRect(QRect(x + 3, top, 1, 12), i);
    painter.fillRect(QRect(x + 14, top, 1, 12), i);
    painter.fillRect(QRect(x + 4, top + 1, 10, 10), w);
    if (!checked) return;
    painter.save();
    painter.setPen(QPen(i, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(x + 5, top + 5, x + 8, top + 8);
    painter.drawLine(x + 8, top + 7, x + 13, top + 2);
    painter.restore();
    // Clears the last column inside the box after the tick is drawn, so the tick does not touch
    // the right edge.
    painter.fillRect(QRect(x + 13, top + 1, 1, 10), w);
}

void DrawRadioGlyph(QPainter& painter, int x, int y, int width, int height, TColor color,
                    bool checked) {
    // Drawn three times as large and averaged down to 12 by 12, which gives a smooth ring without
    // the painter's antialiasing. The image is opaque, so the square around the ring is painted
    // white as well.
    QImage big(36, 36, QImage::Format_RGB32);
    big.fill(Qt::white);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColorOf(color), 3));
        p.setBrush(Qt::white);
        // Three ellipses, each one pixel further in, overlap with their 3 px pens into a thicker
        // ring without holes.
        for (int k = 1; k <= 3; ++k) p.drawEllipse(QRect(QPoint(k, k), QPoint(35 - k, 35 - k)));
        if (checked) {
            p.setBrush(QColorOf(color));  // the ring's pen outlines the dot too
            p.drawEllipse(QRect(12, 12, 12, 12));
        }
    }
    QImage small(12, 12, QImage::Format_RGB32);
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 12; ++i) {
            // Each small pixel is the mean of a 3 by 3 field. Example: three black and six white
            // pixels give 6 * 255 / 9 = 170.
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx) {
                    const QRgb v = big.pixel(3 * i + dx, 3 * j + dy);
                    sum[0] += qRed(v);
                    sum[1] += qGreen(v);
                    sum[2] += qBlue(v);
                }
            small.setPixel(i, j, qRgb(sum[0] / 9, sum[1] / 9, sum[2] / 9));
        }
    if (width == 12 && height == 12)
        painter.drawImage(QPoint(x, y), small);
    else
        painter.drawImage(QRect(x, y, width, height), small);
}

}  // namespace tabulon
