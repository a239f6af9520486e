/*
 * Keeps the scroll state of the view in step with its row and column sizes: the scrolled start,
 * the shown count, and the range, page and position of each bar. Both directions run through the
 * same code, with `horizontal` choosing the fields. Bar positions count from 1 and start indexes
 * from 0, hence the + 1 and - 1 between them. VisibleCount has to run before the page is updated,
 * because the page comes from the shown count and from whether the last one fits.
 */
#include "report/grid/view_geometry.h"

#include <algorithm>
#include <climits>

#include "report/grid/grid_axis.h"
#include "report/grid/grid_support.h"

namespace tabulon {

namespace {

// One direction of the view and the view state it keeps: the scrolled
// start, the frozen range, the shown count, the shown edges and the bar.
struct TViewAxis {
    int& start;  // LeftCol / TopRow
    int& frozenStart;
    int& frozenEnd;
    int& visible;
    bool& lastFits;
    std::vector<int>& edges;
    TScrollBarState& bar;
};

// The result holds references, so assigning to its members changes the report, and a change made
// by a handler shows through it at once.
TViewAxis View(TTabulon& r, bool horizontal) {
    if (horizontal)
        return {r.LeftCol,     r.FrozenColStart, r.FrozenColEnd, r.VisibleColCount,
                r.LastColFits, r.ColEdges,       r.HorzBar};
    return {r.TopRow,      r.FrozenRowStart, r.FrozenRowEnd, r.VisibleRowCount,
            r.LastRowFits, r.RowEdges,       r.VertBar};
}

TGridAxis Axis(const TTabulon& r, bool horizontal) { return TGridAxis::Of(r, horizontal); }

void NotifyBars(TTabulon& r) {
    if (r.View) r.View->ScrollBarsChanged();
}

// Moves the bar; a change runs its handler while it is bound.
void MoveBar(TTabulon& r, bool horizontal, int position) {
    TScrollBarState& bar = horizontal ? r.HorzBar : r.VertBar;
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    position = std::clamp(position, bar.Min, std::max(bar.Min, bar.Max));
    if (position == bar.Position) return;
    // Stored before the handler runs, so the handler reads the new position.
    bar.Position = position;
    NotifyBars(r);
    if (!bar.Bound) return;
    if (horizontal)
        r.Hooks->sbr_horizontalChange(r);
    else
        r.Hooks->sbr_verticalChange(r);
}

int PageFor(const TViewAxis& v) {
    if (v.visible <= 1) return 1;
    // A last column or row that is cut off is not part of the page: 8 shown with the last cut
    // gives 7.
    return v.lastFits ? v.visible : v.visible - 1;
}

}  // namespace

// Returns the count, including one that is cut at the edge, and leaves storing it to the caller;
// the edges and the fit flag are written here. With nothing frozen, room for 100 and sizes of 40,
// it returns 3 with edges 0, 40, 80, 120.
int VisibleCount(TTabulon& r, bool horizontal) {
    const TGridAxis a = Axis(r, horizontal);
    TViewAxis v = View(r, horizontal);
    const int start = std::clamp(a.start, 0, std::max(0, a.count - 1));
    const int64_t avail = a.Avail();
    int p = start;
    int64_t acc = a.Size(p);
    while (p < a.count - 1 && acc < avail) acc += a.Size(++p);
    v.edges.clear();
    int64_t edge = 0;
    v.edges.push_back(0);
    if (a.Frozen()) {
        for (int i = a.frozenStart; i < std::min(a.frozenEnd, a.count); ++i) {
            edge += a.Size(i);
            v.edges.push_back(ClampToInt(edge));
        }
    }
    for (int i = start; i <= p; ++i) {
        edge += a.Size(i);
        v.edges.push_back(ClampToInt(edge));
    }
    // Ending exactly on the edge counts as not fitting.
    v.lastFits = p == a.count - 1 && acc < avail;
    return p - start + 1;
}

int ScrollPageSize(const TTabulon& r, bool horizontal) {
    const int visible = horizontal ? r.VisibleColCount : r.VisibleRowCount;
    // Has no floor of 1, unlike PageFor: a single cut column gives 0.
    return (horizontal ? r.LastColFits : r.LastRowFits) ? visible : visible - 1;
}

int LastScrollStart(const TTabulon& r, bool horizontal) {
    const TGridAxis a = Axis(r, horizontal);
    // One pixel less than VisibleCount's room: a column that ends on the
    // edge counts as cut there, so the start must pass it.
    const int64_t avail = a.Avail() - 1;
    int i = a.count - 1;
    int64_t acc = a.Size(i);
    // Walks back from the end while the sizes still fit. With room for 100, so 99 here, and sizes
    // of 40, the third makes 120 and stops the walk; the step forward below then leaves the last
    // two.
    while (i > a.frozenEnd && acc <= avail) {
        acc += a.Size(i - 1);
        --i;
    }
    // If the last one alone is too large, it stays the start.
    if (i != a.count - 1 && acc > avail) ++i;
    return std::max(0, i);
}

int ScrollStartFor(const TTabulon& r, bool horizontal, int first, int last) {
    const TGridAxis a = Axis(r, horizontal);
    const int64_t span = a.Sum(first, last + 1);
    const int64_t avail = a.Avail() - 1;  // as LastScrollStart
    if (a.start < first && span < avail) {
        // Scrolls forward only as far as needed. From start 2 to show item 6, with sizes of 40 and
        // room for 200, the gap of 160 plus 40 is not below 199; dropping one item makes it 160,
        // so the start becomes 3.
        int k = a.start;
        int64_t gap = a.Sum(a.start, first);
        while (span + gap >= avail && k < first) gap -= a.Size(k++);
        return k;
    }
    // A range that lies at or before the start, or is too large for the view, is put at the start
    // itself.
    return first;
}

namespace {

void UpdateScrollBar(TTabulon& r, bool horizontal) {
    const TGridAxis a = Axis(r, horizontal);
    TScrollBarState& bar = View(r, horizontal).bar;
    bar.PageSize = 1;
    bar.Max = std::max(1, a.count);
    // The first position after the frozen ones: a frozenEnd of 2 gives 3.
    bar.Min = std::min(a.frozenEnd + 1, bar.Max);
    bar.SmallChange = 1;
    // A position out of the new range moves, and the move is a change.
    MoveBar(r, horizontal, bar.Position);
    // Comes last because a handler run by the move may change the shown count.
    UpdateScrollPage(r, horizontal);
}

}  // namespace

void UpdateColScrollBar(TTabulon& r) { UpdateScrollBar(r, true); }
void UpdateRowScrollBar(TTabulon& r) { UpdateScrollBar(r, false); }

void UpdateScrollPage(TTabulon& r, bool horizontal) {
    TViewAxis v = View(r, horizontal);
    v.bar.PageSize = v.bar.LargeChange = PageFor(v);
    NotifyBars(r);
}

void SetScrollPosition(TTabulon& r, bool horizontal, int position) {
    MoveBar(r, horizontal, position);
}

void ScrollBarChange(TTabulon& r, bool horizontal) {
    // 1.
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    TViewAxis v = View(r, horizontal);
    // 2. Never further than the last useful start.
    {
        TBarUnbound unbound(v.bar);
        const int last = LastScrollStart(r, horizontal);
        if (v.bar.Position > last + 1) {
            // Assigned directly and not through MoveBar, so this correction does not call the
            // change handler.
            v.bar.Position = last + 1;
            NotifyBars(r);
        }
    }
    // 3.
    v.start = std::clamp(v.bar.Position - 1, 0, std::max(0, Axis(r, horizontal).count - 1));
    v.visible = VisibleCount(r, horizontal);
    UpdateScrollPage(r, horizontal);
    // 4.
    MoveChartPanels(r, horizontal);
    r.RepaintIfPainted();
    // 5.
    const int index = v.start + 1;
    if (horizontal)
        r.Fire([&](ITabulonEvents& s) { s.OnLeftChange(index); });
    else
        r.Fire([&](ITabulonEvents& s) { s.OnTopChange(index); });
}

void PullBackScrollStart(TTabulon& r, bool horizontal) {
    const int last = LastScrollStart(r, horizontal);
    TViewAxis v = View(r, horizontal);
    // Only ever moves the start back, when space would be left empty after the last column or row.
    if (last >= v.start) return;
    MoveBar(r, horizontal, last + 1);
    // Unbound, or the bar was there already: the view follows all the same.
    if (v.start > last) {
        v.start = last;
        v.visible = VisibleCount(r, horizontal);
    }
}

void StripResize(TTabulon& r, bool horizontal) {
    // The bar's range is refreshed last, once the start has settled.
    View(r, horizontal).visible = VisibleCount(r, horizontal);
    PullBackScrollStart(r, horizontal);
    UpdateScrollBar(r, horizontal);
}

void MouseWheel(TTabulon& r, int delta) {
    // Added in 64 bits so that the sum cannot overflow before it is clamped.
    r.WheelAccum = ClampToInt(int64_t(r.WheelAccum) + delta);
    // The vertical bar, unless every row fits: its page spans its whole
    // range (from the first row after the frozen ones).
    const bool horizontal = r.VertBar.PageSize >= r.VertBar.Max - r.VertBar.Min + 1;
    const TScrollBarState& bar = horizontal ? r.HorzBar : r.VertBar;
    int step;
    if (delta <= 0) {
        // At the end of the range the collected movement is dropped, so turning back starts from
        // zero. With Max 50 and a page of 10 the end is 41.
        if (bar.Position >= bar.Max - bar.PageSize + 1) {
            r.WheelAccum = 0;
            return;
        }
        // One step takes 240 units, such as two deltas of 120; anything beyond that is discarded
        // with the reset below.
        if (r.WheelAccum > -240) return;
        step = 1;
    } else {
        if (bar.Position <= bar.Min) {
            r.WheelAccum = 0;
            return;
        }
        if (r.WheelAccum < 240) return;
        step = -1;
    }
    r.WheelAccum = 0;
    MoveBar(r, horizontal, bar.Position + step);
}

void AfterResize(TTabulon& r, bool horizontal) {
    if (horizontal)
        r.Storage->PaginateColumns(r);
    else
        r.Storage->PaginateRows(r);
    // Unlike StripResize, this recounts and refreshes the bar without pulling the start back
    // first.
    View(r, horizontal).visible = VisibleCount(r, horizontal);
    UpdateScrollBar(r, horizontal);
}

void MoveChartPanels(TTabulon& r, bool horizontal) {
    if (r.Charts.empty()) return;
    const TGridAxis a = Axis(r, horizontal);
    // One shift serves all charts: the distance from the grid's own coordinates to the scrolled
    // view.
    const int64_t shift = a.ScrollOrigin() - a.Sum(0, a.start);
    for (TChartData& chart : r.Charts)
        r.Content->MoveChartWindow(r, chart, horizontal,
                                   ClampToInt((horizontal ? chart.Left : chart.Top) + shift));
}

int CellScreenLeft(const TTabulon& r, int col) { return ClampToInt(Axis(r, true).ScreenPos(col)); }
int CellScreenTop(const TTabulon& r, int row) { return ClampToInt(Axis(r, false).ScreenPos(row)); }

void KeepFrozenInGrid(TTabulon& r, bool horizontal) {
    const int count = horizontal ? r.ColCount : r.RowCount;
    TViewAxis v = View(r, horizontal);
    // The end is corrected first because the other two limits depend on it. With 5 columns a
    // frozenEnd of 7 becomes 4, frozenStart is at most 3, and the scrolled start becomes 4.
    if (v.frozenEnd > count - 1) v.frozenEnd = std::max(0, count - 1);
    if (v.frozenEnd == 0)
        v.frozenStart = 0;
    else
        v.frozenStart = std::min(v.frozenStart, v.frozenEnd - 1);
    v.start = std::clamp(v.start, v.frozenEnd, std::max(v.frozenEnd, count - 1));
}

}  // namespace tabulon
