#include "report/grid/grid_structure.h"

#include <algorithm>
#include <climits>

#include "report/grid/grid_axis.h"
#include "report/grid/grid_support.h"
#include "report/grid/tabulon.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

namespace {

// One direction of the grid: "along" is the direction of the columns
// (horizontal) or rows being inserted or deleted, "across" the other one.
struct TDir {
    bool horizontal;
    int TReportCell::*master;
    int TReportCell::*end;
    int TReportCell::*crossMaster;
    int TReportCell::*crossEnd;
    int TReportCell::*pos;
    int TReportCell::*size;
    int TReportCell::*crossPos;
    int TReportCell::*crossSize;
};

constexpr TDir kCols{true,
                     &TReportCell::MasterCol,
                     &TReportCell::EndCol,
                     &TReportCell::MasterRow,
                     &TReportCell::EndRow,
                     &TReportCell::X,
                     &TReportCell::Width,
                     &TReportCell::Y,
                     &TReportCell::Height};
constexpr TDir kRows{false,
                     &TReportCell::MasterRow,
                     &TReportCell::EndRow,
                     &TReportCell::MasterCol,
                     &TReportCell::EndCol,
                     &TReportCell::Y,
                     &TReportCell::Height,
                     &TReportCell::X,
                     &TReportCell::Width};

struct TGridDir {
    TTabulon& r;
    const TDir& d;
    int& Count() const { return d.horizontal ? r.ColCount : r.RowCount; }
    int CrossCount() const { return d.horizontal ? r.RowCount : r.ColCount; }
    TReportPole& Pole() const { return d.horizontal ? r.ColPole : r.RowPole; }
    TReportPole& CrossPole() const { return d.horizontal ? r.RowPole : r.ColPole; }
    TReportCell& At(int along, int across) const {
        return d.horizontal ? r.Cells[static_cast<size_t>(along)][static_cast<size_t>(across)]
                            : r.Cells[static_cast<size_t>(across)][static_cast<size_t>(along)];
    }
    int NewSize() const { return d.horizontal ? r.CellWidth : r.CellHeight; }
    std::string Title(int index) const {
        return d.horizontal ? ColumnLetters(index) : RowTitle(index);
    }
    int& Select1() const { return d.horizontal ? r.SelectCol1 : r.SelectRow1; }
    int& Select2() const { return d.horizontal ? r.SelectCol2 : r.SelectRow2; }
    int& Input() const { return d.horizontal ? r.InputCol : r.InputRow; }
    int64_t Sum(int from, int to) const { return TGridAxis::Of(r, d.horizontal).Sum(from, to); }
    void Layout(int along, int across) const {
        if (d.horizontal)
            r.Hooks->LayoutCell(r, along, across);
        else
            r.Hooks->LayoutCell(r, across, along);
    }
    // Every cell of the block whose master is at (along, across).
    template <class F>
    void ForBlock(int along, int across, F&& f) const {
        const TReportCell& m = At(along, across);
        const int end = std::min(m.*d.end, Count() - 1);
        const int crossEnd = std::min(m.*d.crossEnd, CrossCount() - 1);
        for (int i = along; i <= end; ++i)
            for (int j = across; j <= crossEnd; ++j) f(At(i, j));
    }
};

void MakePlain(TReportCell& cell) {
    cell.CellSign = 0;
    cell.MasterCol = cell.MasterRow = cell.EndCol = cell.EndRow = -1;
}

// A covered cell's content back to a new cell's, keeping its place, size,
// borders and rich text.
void ResetCoveredContent(TTabulon& r, TReportCell& cell) {
    const int x = cell.X, y = cell.Y, w = cell.Width, h = cell.Height;
    const TCellExtra& old = cell.Extra.get();
    const auto widths = old.BorderWidth;
    const auto styles = old.BorderStyle;
    std::string rich = old.RichTextValue;
    r.InitCell(cell);
    cell.X = x;
    cell.Y = y;
    cell.Width = w;
    cell.Height = h;
    if (widths != decltype(widths){} || styles != decltype(styles){} || !rich.empty()) {
        TCellExtra& extra = cell.Extra.edit();
        extra.BorderWidth = widths;
        extra.BorderStyle = styles;
        extra.RichTextValue = std::move(rich);
    }
}

// Re-titles entry i (after a move from `oldIndex`): a default title follows
// the new index, a custom one moves with its column (row).
void Retitle(const TGridDir& g, std::vector<std::string>& titles, int i, int oldIndex) {
    std::string& t = titles[static_cast<size_t>(i)];
    if (t == g.Title(oldIndex)) t = g.Title(i);
}

void DeleteAlong(TTabulon& r, const TDir& d, int from, int count, bool& inputMoved,
                 bool& selectionChanged) {
    TGridDir g{r, d};
    const int n0 = g.Count();
    inputMoved = selectionChanged = false;
    if (from < 1 || from > n0 || count < 1 || (from == 1 && count >= n0)) return;
    const int64_t D = from - 1, L = int64_t(from) + count - 2;
    // 2. The selection.
    int& s1 = g.Select1();
    int& s2 = g.Select2();
    const int c1 = s1, c2 = s2;
    const auto in = [&](int64_t v) { return v >= D && v <= L; };
    if (c1 < D && in(c2)) {
        s2 = static_cast<int>(D - 1);
    } else if (c1 < D && c2 > L) {
        s2 -= count;
    } else if (in(c1) && in(c2)) {
        r.SelectCol1 = r.SelectRow1 = r.SelectCol2 = r.SelectRow2 = -1;
    } else if (in(c1) && c2 > L) {
        s1 = static_cast<int>(D);
        s2 -= count;
    } else if (c1 > L) {
        s1 -= count;
        s2 -= count;
    }
    selectionChanged = s1 != c1 || s2 != c2;
    // 3. The input cell.
    int& input = g.Input();
    if (in(input)) {
        r.InputCol = r.SelectCol1;
        r.InputRow = r.SelectRow1;
        inputMoved = true;
    } else if (input > L) {
        input -= count;
        inputMoved = true;
    }
    // 4.
    const int first = static_cast<int>(D);
    const int n = static_cast<int>(std::min<int64_t>(count, n0 - from + 1));
    const int after = first + n;  // first column (row) after the deleted ones
    const int64_t gone = g.Sum(first, after);
    const int cross = g.CrossCount();
    // 6. Blocks after the deleted ones move with their cells.
    for (int i = after; i < n0; ++i)
        for (int j = 0; j < cross; ++j)
            if (g.At(i, j).CellSign == 1)
                g.ForBlock(i, j, [&](TReportCell& c) {
                    c.*d.master -= n;
                    c.*d.end -= n;
                });
    // 7. Blocks that start in the deleted ones are dissolved (before the
    // sizes move, so their cells take their own sizes).
    for (int i = first; i < after; ++i)
        for (int j = 0; j < cross; ++j) {
            const TReportCell& m = g.At(i, j);
            if (m.CellSign != 1) continue;
            if (d.horizontal)
                SplitRange(r, i, j, m.EndCol, m.EndRow);
            else
                SplitRange(r, j, i, m.EndCol, m.EndRow);
        }
    // 5. The headers.
    TReportPole& pole = g.Pole();
    pole.Sizes.erase(pole.Sizes.begin() + first, pole.Sizes.begin() + after);
    pole.Titles.erase(pole.Titles.begin() + first, pole.Titles.begin() + after);
    g.Count() = n0 - n;
    pole.Count = g.Count();
    for (int i = first; i < g.Count(); ++i) Retitle(g, pole.Titles, i, i + n);
    // 8. The deleted cells go; the later ones move back.
    if (d.horizontal) {
        r.Cells.erase(r.Cells.begin() + first, r.Cells.begin() + after);
        for (int i = first; i < g.Count(); ++i)
            for (TReportCell& c : r.Cells[static_cast<size_t>(i)]) c.X = ClampToInt(c.X - gone);
    } else {
        for (std::vector<TReportCell>& column : r.Cells) {
            column.erase(column.begin() + first, column.begin() + after);
            for (size_t i = static_cast<size_t>(first); i < column.size(); ++i)
                column[i].Y = ClampToInt(column[i].Y - gone);
        }
    }
    // 9. Blocks that start before the deleted ones and reached into them.
    for (int i = 0; i < first; ++i)
        for (int j = 0; j < cross; ++j) {
            TReportCell& m = g.At(i, j);
            if (m.CellSign != 1 || m.*d.end < first) continue;
            int newEnd;
            if (m.*d.end > L) {
                newEnd = m.*d.end - n;
            } else if (i == first - 1 && m.*d.crossMaster == m.*d.crossEnd) {
                MakePlain(m);
                m.*d.size = pole.Sizes[static_cast<size_t>(i)];
                g.Layout(i, j);
                continue;
            } else {
                newEnd = first - 1;
            }
            m.*d.end = newEnd;  // ForBlock reads the block's extent from the master
            g.ForBlock(i, j, [&](TReportCell& c) { c.*d.end = newEnd; });
            m.*d.size = ClampToInt(g.Sum(i, newEnd + 1));
            g.Layout(i, j);
        }
    KeepFrozenInGrid(r, d.horizontal);
}

void InsertAlong(TTabulon& r, const TDir& d, int at, int count, bool& inputMoved,
                 bool& selectionChanged) {
    TGridDir g{r, d};
    const int n0 = g.Count();
    inputMoved = selectionChanged = false;
    if (at < 1 || at > n0 || count < 1) return;
    const int a = at - 1;
    const int size = g.NewSize();
    const int64_t shift = int64_t(count) * size;
    const int cross = g.CrossCount();
    // 2. Blocks from `a` on move; blocks over `a` grow (their cells before
    // `a` here, the others with the move below).
    for (int i = 0; i < a; ++i)
        for (int j = 0; j < cross; ++j) {
            TReportCell& c = g.At(i, j);
            if (c.CellSign != 0 && c.*d.end >= a) c.*d.end += count;
        }
    for (int i = a; i < n0; ++i)
        for (int j = 0; j < cross; ++j) {
            TReportCell& c = g.At(i, j);
            c.*d.pos = ClampToInt(c.*d.pos + shift);
            if (c.CellSign == 0) continue;
            if (c.*d.master >= a) c.*d.master += count;
            c.*d.end += count;
        }
    // 1. The headers.
    TReportPole& pole = g.Pole();
    pole.Sizes.insert(pole.Sizes.begin() + a, static_cast<size_t>(count), size);
    pole.Titles.insert(pole.Titles.begin() + a, static_cast<size_t>(count), std::string());
    g.Count() = n0 + count;
    pole.Count = g.Count();
    for (int i = a; i < a + count; ++i) pole.Titles[static_cast<size_t>(i)] = g.Title(i);
    for (int i = a + count; i < g.Count(); ++i) Retitle(g, pole.Titles, i, i - count);
    // 3, 4. The new cells.
    const int64_t start = g.Sum(0, a);
    std::vector<int64_t> crossPos(static_cast<size_t>(cross) + 1, 0);
    const std::vector<int>& crossSizes = g.CrossPole().Sizes;
    for (int j = 0; j < cross; ++j)
        crossPos[j + 1] = crossPos[j] + crossSizes[static_cast<size_t>(j)];
    // Copies of one new cell, each line across made once; then each line
    // along takes its place.
    TReportCell fresh;
    r.InitCell(fresh);
    std::vector<TReportCell> line(static_cast<size_t>(cross), fresh);
    for (int j = 0; j < cross; ++j) {
        line[static_cast<size_t>(j)].*d.crossPos = ClampToInt(crossPos[static_cast<size_t>(j)]);
        line[static_cast<size_t>(j)].*d.crossSize = crossSizes[static_cast<size_t>(j)];
    }
    if (d.horizontal) {
        r.Cells.insert(r.Cells.begin() + a, static_cast<size_t>(count), line);
        for (int k = 0; k < count; ++k)
            for (TReportCell& c : r.Cells[static_cast<size_t>(a + k)])
                c.*d.pos = ClampToInt(start + int64_t(k) * size);
    } else {
        for (int j = 0; j < cross; ++j) {
            std::vector<TReportCell>& column = r.Cells[static_cast<size_t>(j)];
            column.insert(column.begin() + a, static_cast<size_t>(count),
                          line[static_cast<size_t>(j)]);
            for (int k = 0; k < count; ++k)
                column[static_cast<size_t>(a + k)].*d.pos = ClampToInt(start + int64_t(k) * size);
        }
    }
    // 5. Blocks over the insertion point take the new cells in.
    for (int i = 0; i < a; ++i)
        for (int j = 0; j < cross; ++j) {
            TReportCell& m = g.At(i, j);
            if (m.CellSign != 1 || m.*d.end < a + count) continue;
            for (int k = a; k < a + count; ++k)
                for (int jj = j; jj <= std::min(m.*d.crossEnd, cross - 1); ++jj) {
                    TReportCell& c = g.At(k, jj);
                    c.CellSign = 2;
                    c.MasterCol = m.MasterCol;
                    c.MasterRow = m.MasterRow;
                    c.EndCol = m.EndCol;
                    c.EndRow = m.EndRow;
                }
            m.*d.size = ClampToInt(m.*d.size + shift);
            g.Layout(i, j);
        }
    // 6. Selection and input cell.
    int& s1 = g.Select1();
    int& s2 = g.Select2();
    if (s1 >= a) {
        s1 += count;
        s2 += count;
        selectionChanged = true;
    } else if (s2 >= a) {
        s2 += count;
        selectionChanged = true;
    }
    if (g.Input() >= a) {
        g.Input() += count;
        inputMoved = true;
    }
}

}  // namespace

void ExpandToMergedBlocks(const TTabulon& r, int& col1, int& row1, int& col2, int& row2) {
    if (col1 == -1 || row1 == -1 || col2 == -1 || row2 == -1) return;
    col1 = std::max(col1, 0);
    row1 = std::max(row1, 0);
    col2 = std::min(col2, r.ColCount - 1);
    row2 = std::min(row2, r.RowCount - 1);
    if (col1 > col2 || row1 > row2) return;
    // A block that reaches out of the rectangle crosses its edge, so the
    // edge cells are enough.
    bool grew = true;
    while (grew) {
        int c1 = col1, r1 = row1, c2 = col2, r2 = row2;
        auto take = [&](int c, int rw) {
            const TReportCell& cell = r.Cells[static_cast<size_t>(c)][static_cast<size_t>(rw)];
            if (cell.CellSign == 0) return;
            c1 = std::min(c1, std::max(0, cell.MasterCol));
            r1 = std::min(r1, std::max(0, cell.MasterRow));
            c2 = std::max(c2, std::min(cell.EndCol, r.ColCount - 1));
            r2 = std::max(r2, std::min(cell.EndRow, r.RowCount - 1));
        };
        for (int c = col1; c <= col2; ++c) {
            take(c, row1);
            take(c, row2);
        }
        for (int rw = row1; rw <= row2; ++rw) {
            take(col1, rw);
            take(col2, rw);
        }
        grew = c1 != col1 || r1 != row1 || c2 != col2 || r2 != row2;
        col1 = c1, row1 = r1, col2 = c2, row2 = r2;
    }
}

void MergeRange(TTabulon& r, int col1, int row1, int col2, int row2) {
    const int64_t w = TGridAxis::Columns(r).Sum(col1, col2 + 1);
    const int64_t h = TGridAxis::Rows(r).Sum(row1, row2 + 1);
    for (int c = col1; c <= col2; ++c)
        for (int rw = row1; rw <= row2; ++rw) {
            TReportCell& cell = r.Cells[static_cast<size_t>(c)][static_cast<size_t>(rw)];
            const bool master = c == col1 && rw == row1;
            if (!master) ResetCoveredContent(r, cell);
            cell.CellSign = master ? 1 : 2;
            cell.MasterCol = col1;
            cell.MasterRow = row1;
            cell.EndCol = col2;
            cell.EndRow = row2;
            if (master) {
                cell.Width = ClampToInt(w);
                cell.Height = ClampToInt(h);
            } else {
                // A block's master inside the rectangle had its block's size.
                cell.Width = r.ColPole.Sizes[static_cast<size_t>(c)];
                cell.Height = r.RowPole.Sizes[static_cast<size_t>(rw)];
            }
        }
}

void SplitRange(TTabulon& r, int col1, int row1, int col2, int row2) {
    col1 = std::max(col1, 0);
    row1 = std::max(row1, 0);
    col2 = std::min(col2, r.ColCount - 1);
    row2 = std::min(row2, r.RowCount - 1);
    for (int c = col1; c <= col2; ++c)
        for (int rw = row1; rw <= row2; ++rw) {
            TReportCell& cell = r.Cells[static_cast<size_t>(c)][static_cast<size_t>(rw)];
            if (cell.CellSign == 1) {
                MakePlain(cell);
                cell.Width = r.ColPole.Sizes[static_cast<size_t>(c)];
                cell.Height = r.RowPole.Sizes[static_cast<size_t>(rw)];
                r.Hooks->LayoutCell(r, c, rw);
            } else if (cell.CellSign == 2) {
                MakePlain(cell);
                // Text set on the covered record was laid out at an older size.
                if (!cell.Text.empty()) r.Hooks->LayoutCell(r, c, rw);
            }
        }
}

void DeleteColumns(TTabulon& r, int from, int count, bool& inputMoved, bool& selectionChanged) {
    DeleteAlong(r, kCols, from, count, inputMoved, selectionChanged);
}
void DeleteRows(TTabulon& r, int from, int count, bool& inputMoved, bool& selectionChanged) {
    DeleteAlong(r, kRows, from, count, inputMoved, selectionChanged);
}
void InsertColumns(TTabulon& r, int at, int count, bool& inputMoved, bool& selectionChanged) {
    InsertAlong(r, kCols, at, count, inputMoved, selectionChanged);
}
void InsertRows(TTabulon& r, int at, int count, bool& inputMoved, bool& selectionChanged) {
    InsertAlong(r, kRows, at, count, inputMoved, selectionChanged);
}

}  // namespace tabulon
