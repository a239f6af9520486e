#include "report/grid/view_geometry.h"

#include <algorithm>
#include <climits>

namespace tabulon {

namespace {

// One direction of the view: the columns (horizontal) or the rows.
struct TAxis {
    const std::vector<int>& sizes;
    int count;
    int& start;  // LeftCol / TopRow
    int& frozenStart;
    int& frozenEnd;
    int& visible;
    bool& lastFits;
    std::vector<int>& edges;
    TScrollBarState& bar;
    int client, pole, strip;

    int Size(int i) const { return i >= 0 && i < count ? sizes[static_cast<size_t>(i)] : 0; }
    // Sum of the sizes of from .. to - 1, within the grid.
    int64_t Sum(int from, int to) const {
        int64_t s = 0;
        for (int i = std::max(0, from); i < std::min(to, count); ++i)
            s += sizes[static_cast<size_t>(i)];
        return s;
    }
    int64_t FrozenSize() const { return frozenEnd > 0 ? Sum(frozenStart, frozenEnd) : 0; }
    // The length left for the scrolled part.
    int64_t Avail() const { return int64_t(client) - pole - strip - FrozenSize(); }
};

TAxis Axis(TTabulon& r, bool horizontal) {
    if (horizontal)
        return TAxis{r.ColPole.Sizes, r.ColCount,        r.LeftCol,     r.FrozenColStart,
                     r.FrozenColEnd,  r.VisibleColCount, r.LastColFits, r.ColEdges,
                     r.HorzBar,       r.ClientWidth,     r.PoleWidth,   r.RightWidth};
    return TAxis{r.RowPole.Sizes, r.RowCount,        r.TopRow,      r.FrozenRowStart,
                 r.FrozenRowEnd,  r.VisibleRowCount, r.LastRowFits, r.RowEdges,
                 r.VertBar,       r.ClientHeight,    r.PoleHeight,  r.BottomHeight};
}

TAxis Axis(const TTabulon& r, bool horizontal) {
    return Axis(const_cast<TTabulon&>(r), horizontal);
}

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

void NotifyBars(TTabulon& r) {
    if (r.View) r.View->ScrollBarsChanged();
}

// Moves the bar; a change runs its handler while it is bound.
void MoveBar(TTabulon& r, bool horizontal, int position) {
    TScrollBarState& bar = horizontal ? r.HorzBar : r.VertBar;
    position = std::clamp(position, bar.Min, std::max(bar.Min, bar.Max));
    if (position == bar.Position) return;
    bar.Position = position;
    NotifyBars(r);
    if (!bar.Bound) return;
    if (horizontal)
        r.Hooks->sbr_horizontalChange(r);
    else
        r.Hooks->sbr_verticalChange(r);
}

int PageFor(const TAxis& a) {
    if (a.visible <= 1) return 1;
    return a.lastFits ? a.visible : a.visible - 1;
}

}  // namespace

int VisibleCount(TTabulon& r, bool horizontal) {
    TAxis a = Axis(r, horizontal);
    const int start = std::clamp(a.start, 0, std::max(0, a.count - 1));
    const int64_t avail = a.Avail();
    int p = start;
    int64_t acc = a.Size(p);
    while (p < a.count - 1 && acc < avail) acc += a.Size(++p);
    a.edges.clear();
    int64_t edge = 0;
    a.edges.push_back(0);
    if (a.frozenEnd > 0) {
        for (int i = a.frozenStart; i < std::min(a.frozenEnd, a.count); ++i) {
            edge += a.Size(i);
            a.edges.push_back(ClampToInt(edge));
        }
    }
    for (int i = start; i <= p; ++i) {
        edge += a.Size(i);
        a.edges.push_back(ClampToInt(edge));
    }
    a.lastFits = p == a.count - 1 && acc < avail;
    return p - start + 1;
}

int ScrollPageSize(const TTabulon& r, bool horizontal) {
    TAxis a = Axis(r, horizontal);
    return a.lastFits ? a.visible : a.visible - 1;
}

int LastScrollStart(const TTabulon& r, bool horizontal) {
    TAxis a = Axis(r, horizontal);
    const int64_t avail = a.Avail();
    int i = a.count - 1;
    int64_t acc = a.Size(i);
    while (i > a.frozenEnd && acc <= avail) {
        acc += a.Size(i - 1);
        --i;
    }
    if (i != a.count - 1 && acc > avail) ++i;
    return std::max(0, i);
}

int ScrollStartFor(const TTabulon& r, bool horizontal, int first, int last) {
    TAxis a = Axis(r, horizontal);
    const int64_t span = a.Sum(first, last + 1);
    const int64_t avail = a.Avail();
    if (a.start < first && span < avail) {
        int k = a.start;
        int64_t gap = a.Sum(a.start, first);
        while (span + gap >= avail && k < first) gap -= a.Size(k++);
        return k;
    }
    return first;
}

namespace {

void UpdateScrollBar(TTabulon& r, bool horizontal) {
    TAxis a = Axis(r, horizontal);
    a.bar.PageSize = 1;
    a.bar.Max = std::max(1, a.count);
    a.bar.Min = std::min(a.frozenEnd + 1, a.bar.Max);
    a.bar.SmallChange = 1;
    // A position out of the new range moves, and the move is a change.
    MoveBar(r, horizontal, a.bar.Position);
    UpdateScrollPage(r, horizontal);
}

}  // namespace

void UpdateColScrollBar(TTabulon& r) { UpdateScrollBar(r, true); }
void UpdateRowScrollBar(TTabulon& r) { UpdateScrollBar(r, false); }

void UpdateScrollPage(TTabulon& r, bool horizontal) {
    TAxis a = Axis(r, horizontal);
    a.bar.PageSize = a.bar.LargeChange = PageFor(a);
    NotifyBars(r);
}

void SetScrollPosition(TTabulon& r, bool horizontal, int position) {
    MoveBar(r, horizontal, position);
}

void ScrollBarChange(TTabulon& r, bool horizontal) {
    // 1.
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    TAxis a = Axis(r, horizontal);
    // 2. Never further than the last useful start.
    {
        TBarUnbound unbound(a.bar);
        const int last = LastScrollStart(r, horizontal);
        if (a.bar.Position > last + 1) {
            a.bar.Position = last + 1;
            NotifyBars(r);
        }
    }
    // 3.
    a.start = std::clamp(a.bar.Position - 1, 0, std::max(0, a.count - 1));
    a.visible = VisibleCount(r, horizontal);
    UpdateScrollPage(r, horizontal);
    // 4.
    MoveChartPanels(r, horizontal);
    r.RepaintIfPainted();
    // 5.
    const int index = a.start + 1;
    if (horizontal)
        r.Fire([&](ITabulonEvents& s) { s.OnLeftChange(index); });
    else
        r.Fire([&](ITabulonEvents& s) { s.OnTopChange(index); });
}

void PullBackScrollStart(TTabulon& r, bool horizontal) {
    const int last = LastScrollStart(r, horizontal);
    if (last >= Axis(r, horizontal).start) return;
    MoveBar(r, horizontal, last + 1);
    // Unbound, or the bar was there already: the view follows all the same.
    TAxis a = Axis(r, horizontal);
    if (a.start > last) {
        a.start = last;
        a.visible = VisibleCount(r, horizontal);
    }
}

void StripResize(TTabulon& r, bool horizontal) {
    TAxis a = Axis(r, horizontal);
    a.visible = VisibleCount(r, horizontal);
    PullBackScrollStart(r, horizontal);
    UpdateScrollBar(r, horizontal);
}

void MouseWheel(TTabulon& r, int delta) {
    r.WheelAccum = ClampToInt(int64_t(r.WheelAccum) + delta);
    // The vertical bar, unless every row fits.
    const bool horizontal = r.VertBar.PageSize == r.VertBar.Max;
    const TScrollBarState& bar = horizontal ? r.HorzBar : r.VertBar;
    int step;
    if (delta <= 0) {
        if (bar.Position >= bar.Max - bar.PageSize + 1) {
            r.WheelAccum = 0;
            return;
        }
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
    TAxis a = Axis(r, horizontal);
    a.visible = VisibleCount(r, horizontal);
    UpdateScrollBar(r, horizontal);
}

void MoveChartPanels(TTabulon& r, bool horizontal) {
    if (r.Charts.empty()) return;
    TAxis a = Axis(r, horizontal);
    const int64_t shift = int64_t(a.pole) + a.FrozenSize() - a.Sum(0, a.start);
    for (TChartData& chart : r.Charts)
        r.Content->MoveChartWindow(r, chart, horizontal,
                                   ClampToInt((horizontal ? chart.Left : chart.Top) + shift));
}

namespace {

int ScreenEdge(const TTabulon& r, bool horizontal, int i) {
    TAxis a = Axis(r, horizontal);
    int64_t x = a.pole;
    auto walkFrom = [&](int from) {
        if (i >= from)
            x += a.Sum(from, i);
        else
            x -= a.Sum(i, from);
    };
    if (a.frozenEnd > 0) {
        if (i < a.frozenStart) {
            x -= a.Sum(i, a.frozenStart);
        } else {
            x += a.Sum(a.frozenStart, std::min(i, a.frozenEnd));
            if (i >= a.frozenEnd) walkFrom(a.start);
        }
    } else {
        walkFrom(a.start);
    }
    return ClampToInt(x);
}

}  // namespace

int CellScreenLeft(const TTabulon& r, int col) { return ScreenEdge(r, true, col); }
int CellScreenTop(const TTabulon& r, int row) { return ScreenEdge(r, false, row); }

void KeepFrozenInGrid(TTabulon& r, bool horizontal) {
    TAxis a = Axis(r, horizontal);
    if (a.frozenEnd > a.count - 1) a.frozenEnd = std::max(0, a.count - 1);
    if (a.frozenEnd == 0)
        a.frozenStart = 0;
    else
        a.frozenStart = std::min(a.frozenStart, a.frozenEnd - 1);
    a.start = std::clamp(a.start, a.frozenEnd, std::max(a.frozenEnd, a.count - 1));
}

}  // namespace tabulon
