#include "report/content/chart_mouse.h"

#include <QCursor>
#include <algorithm>
#include <utility>

#include "report/content/chart_render.h"
#include "report/content/chart_series.h"
#include "report/content/chart_windows.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

TClearedMarks ClearCellMarks(TTabulon& r) {
    TClearedMarks was;
    was.input = r.InputCol >= 0 && r.InputRow >= 0;
    was.selection =
        r.SelectCol1 >= 0 && r.SelectRow1 >= 0 && r.SelectCol2 >= 0 && r.SelectRow2 >= 0;
    r.InputCol = r.InputRow = -1;
    r.SelectCol1 = r.SelectRow1 = r.SelectCol2 = r.SelectRow2 = -1;
    r.WholeColsSelected = r.WholeRowsSelected = false;
    return was;
}

namespace {

bool PointPending(const TTabulon& r) { return r.ChartPointDrag.Series >= 0; }

// Both edges of the chart's window and record move by (dx, dy).
void Shift(TChartData& chart, TChartObject& c, int64_t dx, int64_t dy) {
    chart.Left = ClampedSum(chart.Left, dx);
    chart.Top = ClampedSum(chart.Top, dy);
    c.PanelLeft = ClampedSum(c.PanelLeft, dx);
    c.PanelTop = ClampedSum(c.PanelTop, dy);
}

bool MarkerUnder(TTabulon& r, const TChartData& chart, int x, int y, int& entry, int& index) {
    const TChartObject* c = ChartObject(chart);
    if (!c) return false;
    const TChartLayout layout = LayoutChart(chart, QSize(c->Width, c->Height), r.Services.Fonts());
    return MarkerAt(chart, layout, x, y, entry, index);
}

}  // namespace

// ---- The chart's window ----

void ChartMouseDown(TTabulon& r, int id, TMouseButton button, int x, int y) {
    if (PointPending(r)) {
        // A point clicked on another chart is never applied here.
        if (r.ChartPointDrag.ChartId == id) return;
        r.ChartPointDrag = TChartPointDrag{};
    }
    TChartData* chart = FindChartById(r, id);
    TChartObject* c = chart ? ChartObject(*chart) : nullptr;
    if (!c) return;
    // 1.
    if (button == TMouseButton::Left && r.MoveChart && !r.CellReadOnly) {
        r.ChartMoving = true;
        r.ChartMoveX = x;
        r.ChartMoveY = y;
    }
    // 2.
    const std::u16string name = GbkToWide(chart->Name);
    r.SelectedChart = chart->Name;
    EnsureSizeHandles(r);
    PlaceSizeHandles(r, *c);
    const QPoint screen = r.View ? r.View->ScreenFromPanel(QPoint(ClampedSum(c->PanelLeft, x),
                                                                  ClampedSum(c->PanelTop, y)))
                                 : QPoint(ClampedSum(c->PanelLeft, x), ClampedSum(c->PanelTop, y));
    // 3.
    if (r.SelectCol1 >= 0 && r.SelectRow1 >= 0 && r.SelectCol2 >= 0 && r.SelectRow2 >= 0) {
        ClearCellMarks(r);
        r.RepaintIfPainted();
        r.FireInputChange();
        if (!FindChartById(r, id)) return;
        r.FireSelectChange();
        if (!FindChartById(r, id)) return;
    }
    // 4.
    r.Fire([&](ITabulonEvents& s) { s.OnSelectObject(1, name); });
    // 5.
    if (button != TMouseButton::Right || !FindChartById(r, id)) return;
    r.Fire([&](ITabulonEvents& s) { s.OnObjectRDown(1, name, screen.x(), screen.y()); });
}

void SeriesPointClick(TTabulon& r, int id, int entry, int index) {
    const TChartData* chart = FindChartById(r, id);
    if (!chart || entry < 0 || static_cast<size_t>(entry) >= chart->Series.size()) return;
    const TChartSeries* marker = SeriesObject(chart->Series[static_cast<size_t>(entry)]);
    if (!marker || marker->Tag < 0) return;
    r.ChartPointDrag.ChartId = id;
    r.ChartPointDrag.Series = marker->Tag;
    r.ChartPointDrag.Point = index;
}

void ChartMouseMove(TTabulon& r, int id, int x, int y) {
    if (!r.ChartMoving || r.SelectedChart.empty() || PointPending(r) || !r.MoveChart) return;
    TChartData* chart = FindChartById(r, id);
    TChartObject* c = chart ? ChartObject(*chart) : nullptr;
    if (!c) return;
    const int64_t dx = int64_t(x) - r.ChartMoveX, dy = int64_t(y) - r.ChartMoveY;
    Shift(*chart, *c, dx, dy);
    c->SyncWindow();
    for (int tag = 1; tag <= 8; ++tag)
        if (TSizeHandle* h = SizeHandle(r, tag)) {
            h->Left = ClampedSum(h->Left, dx);
            h->Top = ClampedSum(h->Top, dy);
            h->SyncWindow();
        }
    r.RepaintIfPainted();
}

void ChartMouseUp(TTabulon& r, int id, TMouseButton button, int x, int y) {
    if (button == TMouseButton::Left) {
        if (PointPending(r)) {
            const TChartPointDrag pending = std::exchange(r.ChartPointDrag, TChartPointDrag{});
            r.ChartMoving = false;
            const TChartData* chart = FindChartById(r, id);
            if (pending.ChartId == id && chart && !r.SelectedChart.empty() &&
                chart->ReadOnly == 0 && !r.CellReadOnly)
                DragSeriesPoint(r, id, pending.Series, pending.Point, x, y);
            return;
        }
        TChartData* chart = FindChartById(r, id);
        TChartObject* c = chart ? ChartObject(*chart) : nullptr;
        if (c && r.ChartMoving && !r.SelectedChart.empty() && r.MoveChart) {
            for (bool horizontal : {true, false}) {
                int& edge = horizontal ? chart->Left : chart->Top;
                if (edge >= 0) continue;
                edge = 0;
                MoveChartPanels(r, horizontal);
                PlaceSizeHandles(r, *c);
            }
        }
    }
    r.ChartMoving = false;
}

// ---- The handles ----

void SizeHandleMouseDown(TTabulon& r, int, int x, int y) {
    if (!r.MoveChart || r.CellReadOnly) return;
    r.HandleDragging = true;
    r.HandleDragX = x;
    r.HandleDragY = y;
}

void SizeHandleMouseMove(TTabulon& r, int tag, int x, int y) {
    if (!r.HandleDragging) return;
    TChartData* chart = FindChart(r, r.SelectedChart);
    TChartObject* c = chart ? ChartObject(*chart) : nullptr;
    if (!c) return;
    const int64_t dx = int64_t(x) - r.HandleDragX, dy = int64_t(y) - r.HandleDragY;
    // Which edges follow the handle: left, top, right, bottom.
    static const bool kEdges[9][4] = {{},
                                      {true, true, false, false},
                                      {false, true, false, false},
                                      {false, true, true, false},
                                      {true, false, false, false},
                                      {false, false, true, false},
                                      {true, false, false, true},
                                      {false, false, false, true},
                                      {false, false, true, true}};
    if (tag < 1 || tag > 8) return;
    const bool* e = kEdges[tag];
    Shift(*chart, *c, e[0] ? dx : 0, e[1] ? dy : 0);
    c->Width = ClampedSum(c->Width, (e[2] ? dx : 0) - (e[0] ? dx : 0));
    c->Height = ClampedSum(c->Height, (e[3] ? dy : 0) - (e[1] ? dy : 0));
    c->SyncWindow();
    PlaceSizeHandles(r, *c);
    r.RepaintIfPainted();
}

void SizeHandleMouseUp(TTabulon& r, int) {
    if (!r.HandleDragging) return;
    r.HandleDragging = false;
    TChartData* chart = FindChart(r, r.SelectedChart);
    TChartObject* c = chart ? ChartObject(*chart) : nullptr;
    if (!c) return;
    if (chart->Left < 0) {
        c->PanelLeft = ClampedSum(c->PanelLeft, -int64_t(chart->Left));
        chart->Left = 0;
    }
    if (chart->Top < 0) {
        c->PanelTop = ClampedSum(c->PanelTop, -int64_t(chart->Top));
        chart->Top = 0;
    }
    c->SyncWindow();
    PlaceSizeHandles(r, *c);
}

// ---- Point drags ----

void DragSeriesPoint(TTabulon& r, int id, int entryIndex, int rank, int x, int y) {
    TChartData* chart = FindChartById(r, id);
    const TChartObject* c = chart ? ChartObject(*chart) : nullptr;
    if (!c || entryIndex < 0 || static_cast<size_t>(entryIndex) >= chart->Series.size()) return;
    TSeriesData& entry = chart->Series[static_cast<size_t>(entryIndex)];
    TChartSeries* line = SeriesObject(entry);
    TSeriesSign sign;
    if (!line || !IsCurveKind(entry.SeriesType) ||
        !ReadSignText(entry.SeriesType, entry.SignText, sign))
        return;
    const TChartLayout layout = LayoutChart(*chart, QSize(c->Width, c->Height), r.Services.Fonts());
    if (layout.Plot.isEmpty()) return;
    const double vx = layout.Axes[line->HorizontalAxis()].PickedValue(x);
    const double vy = layout.Axes[line->VerticalAxis()].PickedValue(y);
    std::string adjusted;
    std::vector<TSeriesPoint> points;
    if (!AdjustedDataText(entry.SeriesType, entry.DataText, sign.Count, rank, vx, vy, adjusted,
                          points))
        return;
    line->Points.clear();
    switch (entry.SeriesType) {
        case 8:
            for (const TSeriesPoint& p : points) line->Points.push_back({p.X, p.Y, {}});
            std::stable_sort(line->Points.begin(), line->Points.end(),
                             [](const TChartPoint& a, const TChartPoint& b) { return a.X < b.X; });
            break;
        case 9:
            for (const TCurvePoint& p : SplineCurve(points)) line->Points.push_back({p.X, p.Y, {}});
            break;
        default:
            for (const TCurvePoint& p : FitCurve(points, sign.Terms))
                line->Points.push_back({p.X, p.Y, {}});
            break;
    }
    entry.DataText = std::move(adjusted);
    if (c->Window) c->Window->Update();
    FireAdjustedSeries(r, *chart, entryIndex);
}

void FireAdjustedSeries(TTabulon& r, const TChartData& chart, int entryIndex) {
    if (entryIndex < 0 || static_cast<size_t>(entryIndex) >= chart.Series.size()) return;
    int index = 1;
    for (int i = 0; i < entryIndex; ++i)
        index += chart.Series[static_cast<size_t>(i)].SeriesType != 0;
    const TSeriesData& e = chart.Series[static_cast<size_t>(entryIndex)];
    const std::u16string name = GbkToWide(chart.Name), sign = GbkToWide(e.SignText),
                         data = GbkToWide(e.DataText),
                         cells = GbkToWide(WriteCellList(e.Cols, e.Rows));
    const int kind = e.SeriesType;
    r.Fire([&](ITabulonEvents& s) { s.OnAdjustedSeries(name, index, kind, sign, data, cells); });
}

// ---- The windows' mouse ----

void ChartWindowMouse(TTabulon& r, int id, const TPanelMouse& m) {
    const auto button = static_cast<TMouseButton>(m.button);
    switch (m.kind) {
        case TPanelMouse::Press: {
            ChartMouseDown(r, id, button, m.x, m.y);
            const TChartData* chart = FindChartById(r, id);
            int entry = -1, index = -1;
            if (chart && MarkerUnder(r, *chart, m.x, m.y, entry, index))
                SeriesPointClick(r, id, entry, index);
            break;
        }
        case TPanelMouse::Move: {
            ChartMouseMove(r, id, m.x, m.y);
            const TChartData* chart = FindChartById(r, id);
            const TChartObject* c = chart ? ChartObject(*chart) : nullptr;
            if (!c || !c->Window || r.ChartMoving) break;
            int entry = -1, index = -1;
            c->Window->SetCursorShape(
                MarkerUnder(r, *chart, m.x, m.y, entry, index) ? Qt::SizeAllCursor : -1);
            break;
        }
        case TPanelMouse::Release:
            ChartMouseUp(r, id, button, m.x, m.y);
            break;
    }
}

void SizeHandleWindowMouse(TTabulon& r, int tag, const TPanelMouse& m) {
    switch (m.kind) {
        case TPanelMouse::Press:
            SizeHandleMouseDown(r, tag, m.x, m.y);
            break;
        case TPanelMouse::Move:
            SizeHandleMouseMove(r, tag, m.x, m.y);
            break;
        case TPanelMouse::Release:
            SizeHandleMouseUp(r, tag);
            break;
    }
}

}  // namespace tabulon
