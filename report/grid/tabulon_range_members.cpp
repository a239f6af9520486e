// The members that work on a rectangle of cells: finding, replacing,
// sorting, transposing, clearing, copying and filling.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/grid/cell_store.h"
#include "report/grid/expression_refs.h"
#include "report/grid/gbk_chars.h"
#include "report/grid/grid_structure.h"
#include "report/grid/member_support.h"
#include "report/grid/range_sort.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/text_replace.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

using platform::com::HRESULT;
using platform::com::S_OK;

// Kind 0 is a number, 1 a text, 2 an empty value. A NaN goes with the texts because it compares
// false with every number and would break the sort's ordering. The key keeps a view of `v`, so the
// value must stay in place as long as the key is used.
TSortKey MakeSortKey(std::string_view v) {
    if (v.empty()) return {2, 0, v};
    if (IsNumberText(v))
        if (std::optional<double> d = ReadNumberText(v); d && !std::isnan(*d)) return {0, *d, v};
    return {1, 0, v};
}

// Ascending order is numbers, then texts, then empties: "10", "", "abc", "9" become "9", "10",
// "abc", "". Texts compare by their bytes. Two empties count as equal, which the stable sort needs
// to keep them in place.
bool SortsBefore(const TSortKey& a, const TSortKey& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.kind == 0) return a.number < b.number;
    if (a.kind == 1) return a.text < b.text;
    return false;
}

// order[k] is the old index of what belongs at place k. Descending swaps the arguments and does
// not reverse the result, so equal keys keep their order both ways: keys 3, 1, 3 give 1, 0, 2
// ascending and 0, 2, 1 descending. Descending also puts the empties first.
std::vector<int> SortOrder(const std::vector<TSortKey>& keys, bool ascending) {
    std::vector<int> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ascending ? SortsBefore(keys[a], keys[b]) : SortsBefore(keys[b], keys[a]);
    });
    return order;
}

namespace {

constexpr unsigned kRangeSteps = TTabulon::csCommit | TTabulon::csUnsave | TTabulon::csRepaint;

// A change of the range through `steps`; `change` sets its flag once it
// starts changing cells. One that fails after that (a store the host's
// answer or the cell's format cannot take) keeps what it changed, so the
// report is unsaved.
template <class F>
HRESULT ChangeRange(TTabulon& r, unsigned steps, F&& change) {
    bool began = false;
    try {
        return r.Change([&] { change(began); }, steps);
    } catch (...) {
        if (began) r.Saved = false;
        throw;
    }
}

// Stores every cell of the range again with its own Value, column by column.
void StoreAgain(TTabulon& r, const TRange& g) {
    // The bounds are tested anew for each cell, because the events of one store may shrink the
    // grid. The value is copied into a string first, since the store replaces the value it would
    // otherwise be read from.
    for (int c = g.c1; c <= g.c2; ++c)
        for (int w = g.r1; w <= g.r2; ++w)
            if (c < r.ColCount && w < r.RowCount)
                StoreWithEvents(r, c, w, std::string(r.Cells[c][w].Value.view()));
}

// ---- Find ----

bool FindCell(TTabulon& r, const TRange& g, bool byColumn, bool backward, bool caseSensitive,
              bool wholeText, std::string_view findText, int& foundCol, int& foundRow) {
    // Without an input cell the search counts from 0, 0; `origin` below then lets that cell itself
    // be tried.
    const bool hasInput = r.InputCol != -1 && r.InputRow != -1;
    const int sc = hasInput ? r.InputCol : 0, sr = hasInput ? r.InputRow : 0;
    // Outer and inner index of the start cell and of the loops.
    const int so = byColumn ? sc : sr, si = byColumn ? sr : sc;
    const int innerFirst = byColumn ? g.r1 : g.c1, innerLast = byColumn ? g.r2 : g.c2;
    const int outerFirst = byColumn ? g.c1 : g.r1, outerLast = byColumn ? g.c2 : g.r2;
    const int step = backward ? -1 : 1;
    const int outerEnd = backward ? outerFirst - 1 : outerLast + 1;
    // The walk begins at the start cell's line and does not wrap round. A forward search from a
    // line beyond the range's last one therefore finds nothing.
    for (int o = so; backward ? o > outerEnd : o < outerEnd; o += step) {
        const int innerStart = backward ? innerLast : innerFirst;
        const int innerEnd = backward ? innerFirst - 1 : innerLast + 1;
        for (int i = innerStart; i != innerEnd; i += step) {
            // On the start line only cells past the start cell count, on later lines the whole
            // span. Going forward by rows from row 2, column 3, the search takes row 2 from column
            // 4 on, then row 3 from the range's first column. Leaving out the start cell lets
            // repeated calls move from hit to hit.
            const bool after =
                backward ? (o < so || (o == so && i < si)) : (o > so || (o == so && i > si));
            const bool origin = !hasInput && o == 0 && i == 0;
            if (!after && !origin) continue;
            const int col = byColumn ? o : i, row = byColumn ? i : o;
            if (col < 0 || row < 0 || col >= r.ColCount || row >= r.RowCount) continue;
            if (r.Cells[col][row].CellSign == 2) continue;
            if (r.MatchCellText(col, row, wholeText, caseSensitive, findText, foundCol, foundRow))
                return true;
        }
    }
    return false;
}

// Scrolls so that the selection's first column (row) is wholly shown.
void ScrollToSelection(TTabulon& r, bool horizontal) {
    const int first = horizontal ? r.SelectCol1 : r.SelectRow1;
    const int frozen = horizontal ? r.FrozenColEnd : r.FrozenRowEnd;
    const int start = horizontal ? r.LeftCol : r.TopRow;
    // A selection that starts in the frozen part needs no scrolling.
    if (first < frozen) return;
    if (first < start || first > start + ScrollPageSize(r, horizontal) - 1)
        SetScrollPosition(r, horizontal, first + 1);
}

// ---- Sorting ----

// Sorts the range's rows by column `key` (byColumn), or its columns by row `key`.
void SortRange(TTabulon& r, const TRange& g, int key, bool byColumn, bool ascending) {
    const int first = byColumn ? g.r1 : g.c1, last = byColumn ? g.r2 : g.c2;
    std::vector<TSortKey> keys;
    keys.reserve(static_cast<size_t>(last - first + 1));
    for (int i = first; i <= last; ++i)
        keys.push_back(
            MakeSortKey(byColumn ? r.Cells[key][i].Value.view() : r.Cells[i][key].Value.view()));
    // The keys look into the cells' values, so the order must be settled before the first value
    // moves; the keys are not used after this.
    const std::vector<int> order = SortOrder(keys, ascending);
    // Only values move, along each line across the sorted direction.
    const int across1 = byColumn ? g.c1 : g.r1, across2 = byColumn ? g.c2 : g.r2;
    // Each line is first gathered whole in its new order and then written back. Moving cell to
    // cell would overwrite values that are still to be taken.
    std::vector<TCellText> values(order.size());
    for (int a = across1; a <= across2; ++a) {
        auto cell = [&](int i) -> TReportCell& { return byColumn ? r.Cells[a][i] : r.Cells[i][a]; };
        for (size_t k = 0; k < order.size(); ++k)
            values[k] = std::move(cell(first + order[k]).Value);
        for (size_t k = 0; k < order.size(); ++k)
            cell(first + static_cast<int>(k)).Value = std::move(values[k]);
    }
    // The moves above went past the store. Now each cell's value is stored in its new place, with
    // events.
    StoreAgain(r, g);
}

HRESULT Sort(TTabulon& r, int32_t key, int32_t c1, int32_t r1, int32_t c2, int32_t r2,
             bool ascending, bool byColumn) {
    const std::optional<TRange> g = ValidRange(r, c1, r1, c2, r2);
    if (!g) return S_OK;
    // The key counts from 1 like the range's corners. It must lie within the range, or the call
    // does nothing: for columns 2 to 4, key 5 gives k = 4, past c2 = 3.
    const int k = key - 1;
    if (byColumn ? (k < g->c1 || k > g->c2) : (k < g->r1 || k > g->r2)) return S_OK;
    return ChangeRange(r, kRangeSteps, [&](bool& began) {
        // `g` was worked out before the change began. If the grid has shrunk since, its indexes
        // would run past the cells.
        if (!ValidRange(r, c1, r1, c2, r2)) return;
        began = true;
        SortRange(r, *g, k, byColumn, ascending);
    });
}

// ---- Fill ----

enum TValueClass : unsigned { vcInteger = 1, vcNumber = 2, vcDate = 4 };

// An optional sign then digits, within 32 bits.
std::optional<int32_t> ReadIntegerText(std::string_view s) {
    // Skips one leading sign. An empty text or a sign alone is no integer.
    size_t i = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
    if (i == s.size()) return std::nullopt;
    int64_t v = 0;
    for (size_t k = i; k < s.size(); ++k) {
        if (!IsAsciiDigit(s[k])) return std::nullopt;
        v = v * 10 + (s[k] - '0');
        // Stops a long row of digits before it can overflow 64 bits. 2147483648 is let through
        // because with a minus it is the smallest 32-bit integer; the test after the sign refuses
        // it as a positive number.
        if (v > int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    if (s[0] == '-') v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

// A value of a fill: its classes and what it reads as. A date text is read
// only by the rules that compute with its day.
struct TFillValue {
    // Bits of TValueClass, and one text can have several. The texts are views: the string or cell
    // behind a TFillValue must not change while it is in use.
    unsigned classes = 0;
    int32_t integer = 0;
    double number = 0;
    std::string_view text;
    const TDateSettings& dates;
    TFillValue(std::string_view value, const TDateSettings& settings)
        : text(value), dates(settings) {
        if (text.empty()) return;
        if (std::optional<int32_t> i = ReadIntegerText(text)) {
            classes |= vcInteger;
            integer = *i;
        }
        // A number text that reads as no number ("1e") counts as a text.
        if (IsNumberText(text))
            if (std::optional<double> d = ReadNumberText(text)) {
                classes |= vcNumber;
                number = *d;
            }
        if (IsDateText(text)) classes |= vcDate;
    }
    bool Is(TValueClass c) const { return (classes & c) != 0; }
    int64_t Day() const {
        // A text that passed IsDateText may still not be readable under the date settings. The
        // throw then leaves the fill by way of ChangeRange.
        std::optional<TDateTimeParts> p = ReadDateText(text, dates);
        if (!p)
            throw TabulonError(platform::com::DISP_E_TYPEMISMATCH, "日期无法按系统短日期格式读取");
        return DaysFromCivil(p->Year, p->Month, p->Day);
    }
};

// The integer fills count in unsigned numbers, where overflow is defined, and turn back here: the
// number after 2147483647 is -2147483648.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }

// The texts the series or product gives the targets, target by target
// (index 0 is N); an empty optional leaves that target as it is.
using TFillTexts = std::vector<std::optional<std::string>>;

// `s` is the source and `n` the first target as it was before the fill. If `n` has the source's
// class it sets the pace and is kept; otherwise the source goes on alone and `n` is overwritten.
TFillTexts SeriesTexts(const TFillValue& s, const TFillValue& n, size_t count,
                       const std::string& pattern, const TDateSettings& dates, bool product) {
    TFillTexts out(count);
    auto date = [&](int64_t day) {
        return FormatDateTimeText(CivilFromDays(day), pattern, dates, false);
    };
    if (s.Is(vcInteger) && !n.Is(vcInteger)) {
        // Source 5 with three targets: a series gives 6, 7, 8, a product 25, 125, 625. Index 0 is
        // filled here.
        uint32_t v = static_cast<uint32_t>(s.integer);
        for (size_t k = 0; k < count; ++k) {
            v = product ? v * static_cast<uint32_t>(s.integer)
                        : static_cast<uint32_t>(s.integer) + static_cast<uint32_t>(k + 1);
            out[k] = std::to_string(Wrap(v));
        }
    } else if (s.Is(vcNumber) && !n.Is(vcNumber)) {
        double v = s.number;
        for (size_t k = 0; k < count; ++k) {
            // The series multiplies out its distance from the source and does not add to the last
            // sum, so rounding errors do not pile up.
            v = product ? v * s.number : s.number + double(k + 1);
            out[k] = GeneralNumberText(v);
        }
    } else if (!product && s.Is(vcDate) && !n.Is(vcDate)) {
        const int64_t day = s.Day();
        for (size_t k = 0; k < count; ++k) out[k] = date(day + int64_t(k + 1));
    } else if (s.Is(vcInteger) && n.Is(vcInteger)) {
        // Source 2 and N 5: the series steps by 3 and goes on with 8, 11. The product starts from
        // the source and multiplies by N: 10, 50. Index 0 stays empty, so N keeps its value.
        const uint32_t step = static_cast<uint32_t>(n.integer) - static_cast<uint32_t>(s.integer);
        uint32_t v = static_cast<uint32_t>(product ? s.integer : n.integer);
        for (size_t k = 1; k < count; ++k) {
            v = product ? v * static_cast<uint32_t>(n.integer) : v + step;
            out[k] = std::to_string(Wrap(v));
        }
    } else if (s.Is(vcNumber) && n.Is(vcNumber)) {
        const double step = n.number - s.number;
        double v = product ? s.number : n.number;
        for (size_t k = 1; k < count; ++k) {
            v = product ? v * n.number : n.number + double(k) * step;
            out[k] = GeneralNumberText(v);
        }
    } else if (!product && s.Is(vcDate) && n.Is(vcDate)) {
        // The gap in days between the two dates is carried on: a week apart stays a week apart,
        // and an earlier second date makes the series run backwards.
        const int64_t first = s.Day(), next = n.Day();
        for (size_t k = 1; k < count; ++k) out[k] = date(next + int64_t(k) * (next - first));
    }
    return out;
}

// Sets `stored` once a target's value is stored.
void FillLine(TTabulon& r, int sc, int sr, int dc, int dr, int count, int fillType,
              const TDateSettings& dates, bool& stored) {
    // Target 0 is the source's neighbour. With sc = 4 and dc = -1 the targets are columns 3, 2, 1.
    auto target = [&](int k) { return std::pair<int, int>{sc + dc * (k + 1), sr + dr * (k + 1)}; };
    // Type 3 copies the expression and not the value. A source without one leaves the targets as
    // they are.
    if (fillType == 3) {
        const std::string expr = r.Cells[sc][sr].Extra.get().Expression;
        if (expr.empty()) return;
        // Axis 1 is a fill along a column, 0 along a row. Filling to the right, the second target
        // gets the distance -2.
        const int axis = dc == 0 ? 1 : 0;
        for (int k = 0; k < count; ++k) {
            auto [c, w] = target(k);
            // The source's index minus the target's.
            const int distance = -(dc + dr) * (k + 1);
            r.Cells[c][w].Extra.edit().Expression = ShiftExpressionRefs(expr, axis, distance);
        }
        return;
    }
    // A copy, since the stores below fire events that may change the source cell while later
    // targets still need its text.
    const std::string source(r.Cells[sc][sr].Value.view());
    // The default is a plain copy of the source. It stands for type 0, and also for a source whose
    // text the chosen type cannot compute with.
    TFillTexts texts(static_cast<size_t>(count), source);
    if (fillType != 0) {
        const TFillValue s(source, dates);
        const bool series = fillType == 1;
        // A product takes no dates: a source that is only a date is copied.
        const unsigned classes = series ? (vcInteger | vcNumber | vcDate) : (vcInteger | vcNumber);
        if (s.classes & classes) {
            auto [nc, nr] = target(0);
            // Read before the first store, as N may be overwritten by it.
            const TFillValue n(r.Cells[nc][nr].Value.view(), dates);
            texts = SeriesTexts(s, n, static_cast<size_t>(count),
                                r.Cells[sc][sr].Extra.get().FormatText, dates, !series);
        }
    }
    for (int k = 0; k < count; ++k) {
        auto [c, w] = target(k);
        if (texts[static_cast<size_t>(k)] && c < r.ColCount && w < r.RowCount) {
            // Set before the call, because a store that throws may already have changed the cell.
            stored = true;
            StoreWithEvents(r, c, w, std::move(*texts[static_cast<size_t>(k)]));
        }
    }
}

}  // namespace

HRESULT TabulonControl::Impl_Find(int32_t aCol1, int32_t aRow1, int32_t aCol2, int32_t aRow2,
                                  bool aColOrRow, bool aUpOrDown, bool aCaseSensitive,
                                  bool aWholeWords, const std::u16string& aFindString,
                                  bool& Value) {
    TTabulon& r = *report_;
    Value = false;
    const std::optional<TRange> g = ValidRange(r, aCol1, aRow1, aCol2, aRow2);
    if (aFindString.empty() || !g) return S_OK;
    const std::string find = WideToGbk(aFindString);
    // The open editor is committed first, so that the search sees what was typed. The commit may
    // change the grid, so the range is checked once more after it.
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    if (!ValidRange(r, aCol1, aRow1, aCol2, aRow2)) return S_OK;
    int col = -1, row = -1;
    if (!FindCell(r, *g, aColOrRow, aUpOrDown, aCaseSensitive, aWholeWords, find, col, row))
        return S_OK;
    Value = true;
    // Kept to tell the host only of real changes: finding the cell that is already the input cell
    // and the whole selection fires nothing.
    const int oldCol = r.InputCol, oldRow = r.InputRow;
    const int old1 = r.SelectCol1, old2 = r.SelectRow1, old3 = r.SelectCol2, old4 = r.SelectRow2;
    const TReportCell& found = r.Cells[col][row];
    // A hit in a cell with CellSign 1 selects the whole block that its master and end indexes
    // span; the input cell becomes the block's first cell.
    if (found.CellSign == 1) {
        r.SelectCol1 = found.MasterCol;
        r.SelectRow1 = found.MasterRow;
        r.SelectCol2 = found.EndCol;
        r.SelectRow2 = found.EndRow;
    } else {
        r.SelectCol1 = r.SelectCol2 = col;
        r.SelectRow1 = r.SelectRow2 = row;
    }
    r.InputCol = r.SelectCol1;
    r.InputRow = r.SelectRow1;
    r.WholeColsSelected = r.WholeRowsSelected = false;
    ScrollToSelection(r, true);
    ScrollToSelection(r, false);
    // Comes after the scrolling, so that the editor is placed by the final view.
    r.Hooks->ShowCellEditor(r);
    r.RepaintIfPainted();
    // The events come last, when input cell, selection and view agree; a handler may read or
    // change them.
    if (r.InputCol != oldCol || r.InputRow != oldRow) r.FireInputChange();
    if (r.SelectCol1 != old1 || r.SelectRow1 != old2 || r.SelectCol2 != old3 ||
        r.SelectRow2 != old4)
        r.FireSelectChange();
    return S_OK;
}

HRESULT TabulonControl::Impl_Replace(int32_t aCol1, int32_t aRow1, int32_t aCol2, int32_t aRow2,
                                     bool aCaseSensitive, bool aWholeWords,
                                     const std::u16string& aFindString,
                                     const std::u16string& aReplaceString) {
    TTabulon& r = *report_;
    const std::optional<TRange> g = ValidRange(r, aCol1, aRow1, aCol2, aRow2);
    if (!g) return S_OK;
    const std::string find = WideToGbk(aFindString), with = WideToGbk(aReplaceString);
    return ChangeRange(r, kRangeSteps, [&](bool& began) {
        for (int c = g->c1; c <= g->c2; ++c)
            for (int w = g->r1; w <= g->r2; ++w) {
                if (c >= r.ColCount || w >= r.RowCount) continue;
                // Searches the cell's Text, not its Value, and stores the result as the new
                // content.
                std::string_view text = r.Cells[c][w].Text.view();
                std::string replaced = ReplaceText(text, find, with, aCaseSensitive, aWholeWords);
                // A cell without a hit is not stored, so it fires no events and does not count as
                // a change.
                if (replaced == text) continue;
                began = true;
                StoreWithEvents(r, c, w, std::move(replaced));
            }
    });
}

HRESULT TabulonControl::Impl_SortCol(int32_t aCol, int32_t aCol1, int32_t aRow1, int32_t aCol2,
                                     int32_t aRow2, bool aAscending) {
    return Sort(*report_, aCol, aCol1, aRow1, aCol2, aRow2, aAscending, true);
}

HRESULT TabulonControl::Impl_SortRow(int32_t aRow, int32_t aCol1, int32_t aRow1, int32_t aCol2,
                                     int32_t aRow2, bool aAscending) {
    return Sort(*report_, aRow, aCol1, aRow1, aCol2, aRow2, aAscending, false);
}

HRESULT TabulonControl::Impl_Transpose(int32_t aCol1, int32_t aRow1, int32_t aCol2, int32_t aRow2) {
    TTabulon& r = *report_;
    const std::optional<TRange> g = ValidRange(r, aCol1, aRow1, aCol2, aRow2);
    if (!g) return S_OK;
    // Both are one less than the number of lines. Columns 1 to 4 by rows 2 to 3 give w = 3 and h =
    // 1: the image ends at row 2 + 3 = 5, so a grid of 4 rows gets one more.
    const int w = g->c2 - g->c1, h = g->r2 - g->r1;
    // The mirrored image may run past the grid: its size is checked before any change.
    if (h < w && int64_t(aRow1) + w > r.RowCount) CheckGridSize(r.ColCount, int64_t(aRow1) + w);
    if (h >= w && int64_t(aCol1) + h > r.ColCount) CheckGridSize(int64_t(aCol1) + h, r.RowCount);
    return ChangeRange(r, kRangeSteps, [&](bool& began) {
        began = true;
        if (h < w && aRow1 + w > r.RowCount) r.AddRows(aRow1 + w - r.RowCount);
        if (h >= w && aCol1 + h > r.ColCount) r.AddColumns(aCol1 + h - r.ColCount);
        // Two stores per pair, the second cell's value into the first first.
        auto exchange = [&](int c, int rw, int c2, int rw2) {
            if (std::max(c, c2) >= r.ColCount || std::max(rw, rw2) >= r.RowCount) return;
            // Copied out, because the next store overwrites this cell. The bounds were tested
            // above since the events of an earlier pair may have shrunk the grid.
            std::string first(r.Cells[c][rw].Value.view());
            StoreWithEvents(r, c, rw, std::string(r.Cells[c2][rw2].Value.view()));
            StoreWithEvents(r, c2, rw2, std::move(first));
        };
        if (h < w) {
            // Starting j at i + 1 takes each pair of mirrored cells once and leaves the diagonal
            // alone; a second exchange would undo the first. A range 3 wide and 2 high makes three
            // exchanges. Cells below the range that the image covers are swapped into it and not
            // lost.
            for (int i = 0; i <= h; ++i)
                for (int j = i + 1; j <= w; ++j)
                    exchange(g->c1 + j, g->r1 + i, g->c1 + i, g->r1 + j);
        } else {
            for (int j = 0; j <= w; ++j)
                for (int i = j + 1; i <= h; ++i)
                    exchange(g->c1 + j, g->r1 + i, g->c1 + i, g->r1 + j);
        }
        AfterResize(r, true);
        AfterResize(r, false);
    });
}

HRESULT TabulonControl::Impl_ClearCell(int32_t aCol1, int32_t aRow1, int32_t aCol2, int32_t aRow2) {
    TTabulon& r = *report_;
    const std::optional<TRange> g = ValidRange(r, aCol1, aRow1, aCol2, aRow2);
    // A range that cuts through a block is refused without an error, before anything is changed.
    if (!g || CutsBlock(r, *g)) return S_OK;
    return ChangeRange(r, kRangeSteps, [&](bool& began) {
        began = true;
        // First the values go, with events, then the cells are built afresh without any. The range
        // is checked between the two because the events may have shrunk the grid.
        for (int c = g->c1; c <= g->c2; ++c)
            for (int w = g->r1; w <= g->r2; ++w) StoreWithEvents(r, c, w, std::string());
        if (!ValidRange(r, aCol1, aRow1, aCol2, aRow2)) return;
        int64_t x = 0;
        // The range's left edge is the sum of the column sizes before it: with sizes 50, 60, 70
        // and c1 = 2 it is 110.
        for (int c = 0; c < g->c1; ++c) x += r.ColPole.Sizes[c];
        for (int c = g->c1; c <= g->c2; ++c) {
            int64_t y = 0;
            for (int w = 0; w < g->r1; ++w) y += r.RowPole.Sizes[w];
            for (int w = g->r1; w <= g->r2; ++w) {
                TReportCell& cell = r.Cells[c][w];
                FreeCell(cell);
                r.InitCell(cell);
                // Place and size are set again from the poles, since the cell has just been freed
                // and set up anew.
                cell.X = static_cast<int>(x);
                cell.Y = static_cast<int>(y);
                cell.Width = r.ColPole.Sizes[c];
                cell.Height = r.RowPole.Sizes[w];
                y += r.RowPole.Sizes[w];
            }
            x += r.ColPole.Sizes[c];
        }
    });
}

HRESULT TabulonControl::Impl_ClearData(int32_t aCol1, int32_t aRow1, int32_t aCol2, int32_t aRow2) {
    TTabulon& r = *report_;
    const std::optional<TRange> g = ValidRange(r, aCol1, aRow1, aCol2, aRow2);
    if (!g || r.CellReadOnly || CutsBlock(r, *g)) return S_OK;
    return ChangeRange(r, kRangeSteps, [&](bool& began) {
        if (!ValidRange(r, aCol1, aRow1, aCol2, aRow2)) return;
        // One read-only cell stops the whole call, so this pass must end before the first cell is
        // cleared. The flag of a cell with CellSign 2 is not asked.
        for (int c = g->c1; c <= g->c2; ++c)
            for (int w = g->r1; w <= g->r2; ++w) {
                const TReportCell& cell = r.Cells[c][w];
                if (cell.CellSign != 2 && cell.ReadOnly) return;
            }
        began = true;
        for (int c = g->c1; c <= g->c2; ++c)
            for (int w = g->r1; w <= g->r2; ++w) {
                if (c >= r.ColCount || w >= r.RowCount) continue;
                TReportCell& cell = r.Cells[c][w];
                // Unlike Impl_ClearCell this takes only the expression and the content; the cell
                // is not set up anew.
                if (cell.Extra.has()) cell.Extra.edit().Expression.clear();
                StoreWithEvents(r, c, w, std::string());
            }
    });
}

HRESULT TabulonControl::Impl_CopyRangeToRange(int32_t aCol1, int32_t aRow1, int32_t aCol2,
                                              int32_t aRow2, int32_t aToCol, int32_t aToRow,
                                              int32_t aCount) {
    TTabulon& r = *report_;
    const std::optional<TRange> g = ValidRange(r, aCol1, aRow1, aCol2, aRow2);
    if (!g || aToCol < 1 || aToCol > r.ColCount || aToRow < 1 || aToRow > r.RowCount ||
        aCount < 0 || CutsBlock(r, *g))
        return S_OK;
    return ChangeRange(r, kRangeSteps, [&](bool& began) {
        // Written once, ahead of the pastes: a target that overlaps the source does not alter the
        // copies that follow.
        const std::string stream =
            r.Storage->WriteRangeStream(r, 1, g->c1, g->r1, g->c2, g->r2, std::string());
        const int64_t height = int64_t(g->r2) - g->r1 + 1;
        // The copies may grow the grid: their size is checked before the first paste.
        const int64_t lastRow = int64_t(aToRow) - 1 + int64_t(aCount) * height;
        if (lastRow > r.RowCount) CheckGridSize(r.ColCount, lastRow);
        began = aCount > 0;
        for (int32_t k = 0; k < aCount; ++k) {
            // The copies stand below one another. This index counts from 0: in that example the
            // second copy starts at 7, which is row 8.
            const int64_t row = int64_t(aToRow) - 1 + k * height;
            int endCol = 0, endRow = 0;
            r.Storage->PasteRangeStream(r, aToCol - 1, static_cast<int>(row), true, false, stream,
                                        endCol, endRow);
        }
    });
}

HRESULT TabulonControl::Impl_Fill(int32_t aCol1, int32_t aRow1, int32_t aCol2, int32_t aRow2,
                                  int32_t aDirection, int32_t aFillType) {
    TTabulon& r = *report_;
    const std::optional<TRange> g = ValidRange(r, aCol1, aRow1, aCol2, aRow2);
    if (!g) return S_OK;
    // The open editor stays open: what it holds is stored when it closes.
    // A line that fails keeps the lines filled before it: they are unsaved.
    return ChangeRange(r, TTabulon::csUnsave | TTabulon::csRepaint, [&](bool& stored) {
        if (aDirection < 0 || aDirection > 3 || aFillType < 0 || aFillType > 3) return;
        const TDateSettings dates = DateSettings(r);
        const bool horizontal = aDirection == 0 || aDirection == 2;
        // Directions 0 to 3 are left, up, right and down; one of dc and dr is always 0.
        const int dc = aDirection == 0 ? -1 : aDirection == 2 ? 1 : 0;
        const int dr = aDirection == 1 ? -1 : aDirection == 3 ? 1 : 0;
        // The targets without the source: columns 2 to 5 make three. A range one cell long in the
        // fill's direction has none, and the loop does not run.
        const int count = horizontal ? g->c2 - g->c1 : g->r2 - g->r1;
        const int lines1 = horizontal ? g->r1 : g->c1, lines2 = horizontal ? g->r2 : g->c2;
        for (int line = lines1; line <= lines2 && count > 0; ++line) {
            // Tested for each line, since the events of the line before may have shrunk the grid.
            // The lines already filled stay.
            if (!ValidRange(r, aCol1, aRow1, aCol2, aRow2)) return;
            // The source lies at the end the fill moves away from: the last column when filling
            // left, the last row when filling up.
            const int sc = horizontal ? (dc < 0 ? g->c2 : g->c1) : line;
            const int sr = horizontal ? line : (dr < 0 ? g->r2 : g->r1);
            FillLine(r, sc, sr, dc, dr, count, aFillType, dates, stored);
        }
    });
}

}  // namespace tabulon
