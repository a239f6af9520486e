#include "report/content/chart_series.h"

#include <algorithm>

#include "report/content/chart_render.h"
#include "report/grid/cell_format.h"
#include "report/grid/tabulon.h"

namespace tabulon {

namespace {

TSeriesStyle StyleOf(int kind) {
    switch (kind) {
        case 2:
            return TSeriesStyle::Bar;
        case 3:
            return TSeriesStyle::HorizBar;
        case 4:
            return TSeriesStyle::Area;
        case 5:
            return TSeriesStyle::Point;
        case 6:
            return TSeriesStyle::Pie;
        default:
            return TSeriesStyle::Line;
    }
}

void SetPoints(TChartSeries& s, const std::vector<TSeriesPoint>& points) {
    s.Points.clear();
    s.Points.reserve(points.size());
    for (const TSeriesPoint& p : points) s.Points.push_back({p.X, p.Y, p.Label});
}

void SetCurve(TChartSeries& s, const std::vector<TCurvePoint>& curve) {
    s.Points.clear();
    s.Points.reserve(curve.size());
    for (const TCurvePoint& p : curve) s.Points.push_back({p.X, p.Y, {}});
}

// The points in the order the series holds them: ascending x.
void SortByX(TChartSeries& s) {
    std::stable_sort(s.Points.begin(), s.Points.end(),
                     [](const TChartPoint& a, const TChartPoint& b) { return a.X < b.X; });
}

void ApplyAxes(TChartSeries& s, const TSeriesSign& sign) {
    if (sign.TopAxis) s.TopAxis = *sign.TopAxis;
    if (sign.RightAxis) s.RightAxis = *sign.RightAxis;
}

bool Holds(const TSeriesData& entry, int col, int row) {
    const size_t n = std::min(entry.Cols.size(), entry.Rows.size());
    for (size_t i = 0; i < n; ++i)
        if (entry.Cols[i] == col && entry.Rows[i] == row) return true;
    return false;
}

bool CellBound(const TSeriesData& entry) {
    return entry.SeriesType != 0 && !entry.Cols.empty() && entry.Cols.size() == entry.Rows.size();
}

void Repaint(const TChartData& chart) {
    if (TChartObject* c = ChartObject(chart); c && c->Window) c->Window->Update();
}

// Rebuilds the chart's series, re-reading from their cells the bound
// entries `reread` picks.
template <class Pick>
void Rebuild(TTabulon& r, TChartData& chart, Pick&& reread) {
    struct TCopy {
        int kind;
        std::string sign, data;
        std::vector<int> cols, rows;
    };
    std::vector<TCopy> copies;
    copies.reserve(chart.Series.size());
    for (const TSeriesData& e : chart.Series) {
        TCopy copy{e.SeriesType, e.SignText, e.DataText, e.Cols, e.Rows};
        if (CellBound(e) && reread(e))
            SeriesDataFromCells(r, e.SeriesType, e.Cols, e.Rows, copy.sign, copy.data);
        copies.push_back(std::move(copy));
    }
    RemoveSeriesEntries(chart, 0, chart.Series.size());
    for (TCopy& copy : copies)
        if (copy.kind != 0)
            BuildChartSeries(r, chart, copy.kind, std::move(copy.sign), std::move(copy.data),
                             copy.cols, copy.rows);
    DiscardPendingPoint(r, chart);
    Repaint(chart);
}

}  // namespace

bool BuildChartSeries(TTabulon& r, TChartData& chart, int kind, std::string sign, std::string data,
                      const std::vector<int>& cols, const std::vector<int>& rows) {
    if (!IsSeriesKind(kind)) return false;
    TSeriesSign settings;
    if (!ReadSignText(kind, sign, settings)) return false;
    std::vector<TSeriesPoint> line, markers;
    if (!ReadSeriesData(kind, settings.Count, data, line, markers)) return false;

    const size_t order =
        static_cast<size_t>(std::count_if(chart.Series.begin(), chart.Series.end(),
                                          [](const TSeriesData& e) { return e.SeriesType != 0; }));
    auto main = std::make_unique<TChartSeries>();
    main->Style = StyleOf(kind);
    main->Color = PaletteColor(order);
    main->Pointer = kind == 5;
    if (settings.Color) main->Color = *settings.Color & 0xFFFFFF;
    if (settings.LineStyle) main->LineStyle = *settings.LineStyle;
    if (settings.LineWidth) main->LineWidth = *settings.LineWidth;
    if (settings.Marks) main->Marks = *settings.Marks;
    ApplyAxes(*main, settings);
    switch (kind) {
        case 7:
            SetCurve(*main, SplineCurve(line));
            break;
        case 9:
            SetCurve(*main, SplineCurve(line));
            break;
        case 10:
            SetCurve(*main, FitCurve(markers, settings.Terms));
            break;
        default:
            SetPoints(*main, line);
            SortByX(*main);
            break;
    }
    std::unique_ptr<TChartSeries> marker;
    TChartSeries& pointed =
        IsCurveKind(kind) ? *(marker = std::make_unique<TChartSeries>()) : *main;
    if (marker) {
        marker->Style = TSeriesStyle::Point;
        marker->Pointer = true;
        marker->Tag = static_cast<int>(chart.Series.size());
        marker->Color = settings.PointColor ? *settings.PointColor & 0xFFFFFF : main->Color;
        ApplyAxes(*marker, settings);
        std::vector<double> xs;
        for (const TSeriesPoint& m : markers) xs.push_back(m.X);
        for (size_t i : ExchangeOrder(xs))
            marker->Points.push_back({markers[i].X, markers[i].Y, markers[i].Label});
    }
    if (settings.PointWidth) pointed.PointWidth = *settings.PointWidth;
    if (settings.PointHeight) pointed.PointHeight = *settings.PointHeight;
    if (settings.PointStyle) pointed.PointStyle = *settings.PointStyle;

    TSeriesData entry;
    entry.SeriesType = static_cast<uint8_t>(kind);
    entry.SignText = std::move(sign);
    entry.DataText = std::move(data);
    entry.Cols = cols;
    entry.Rows = rows;
    entry.Series = std::move(main);
    chart.Series.push_back(std::move(entry));
    if (marker) {
        TSeriesData markerEntry;
        markerEntry.Series = std::move(marker);
        chart.Series.push_back(std::move(markerEntry));
    }
    DiscardPendingPoint(r, chart);
    Repaint(chart);
    return true;
}

void SeriesDataFromCells(const TTabulon& r, int kind, const std::vector<int>& cols,
                         const std::vector<int>& rows, std::string& sign, std::string& data) {
    const bool anySecond = kind == 2 || kind == 3 || kind == 4 || kind == 6;
    auto value = [&](size_t i, std::string_view& out) {
        const int c = cols[i], rw = rows[i];
        if (c < 0 || c >= r.ColCount || rw < 0 || rw >= r.RowCount) return false;
        out = TrimField(r.Cells[static_cast<size_t>(c)][static_cast<size_t>(rw)].Value.view());
        return true;
    };
    data.clear();
    int64_t count = 0;
    const size_t cells = std::min(cols.size(), rows.size());
    for (size_t k = 0; k + 1 < cells; k += 2) {
        std::string_view a, b;
        if (!value(k, a) || !value(k + 1, b)) continue;
        if (!IsNumberText(a) || (!anySecond && !IsNumberText(b))) continue;
        data.append(a).append(",").append(b).append(",");
        ++count;
    }
    if (!data.empty()) data.pop_back();
    sign = ReplaceSignCount(sign, count);
}

void RefreshChart(TTabulon& r, size_t index) {
    if (index >= r.Charts.size()) return;
    Rebuild(r, r.Charts[index], [](const TSeriesData&) { return true; });
}

void RefreshChartForCell(TTabulon& r, size_t index, int col, int row) {
    if (index >= r.Charts.size()) return;
    TChartData& chart = r.Charts[index];
    if (std::none_of(chart.Series.begin(), chart.Series.end(),
                     [&](const TSeriesData& e) { return Holds(e, col, row); }))
        return;
    Rebuild(r, chart, [&](const TSeriesData& e) { return Holds(e, col, row); });
}

void RefreshChartsForCell(TTabulon& r, int col, int row) {
    for (size_t i = 0; i < r.Charts.size(); ++i) RefreshChartForCell(r, i, col, row);
}

void RemoveSeriesEntries(TChartData& chart, size_t from, size_t to) {
    to = std::min(to, chart.Series.size());
    if (from >= to) return;
    chart.Series.erase(chart.Series.begin() + static_cast<std::ptrdiff_t>(from),
                       chart.Series.begin() + static_cast<std::ptrdiff_t>(to));
    // Marker series name their entry by index.
    for (size_t i = from; i < chart.Series.size(); ++i)
        if (TChartSeries* s = SeriesObject(chart.Series[i]); s && s->Tag >= 0)
            s->Tag = static_cast<int>(i) - 1;
    Repaint(chart);
}

int SeriesEntryIndex(const TChartData& chart, int index) {
    if (index < 1) return -1;
    int k = 0;
    for (size_t i = 0; i < chart.Series.size(); ++i)
        if (chart.Series[i].SeriesType != 0 && ++k == index) return static_cast<int>(i);
    return -1;
}

void DiscardPendingPoint(TTabulon& r, const TChartData& chart) {
    if (r.ChartPointDrag.Series >= 0 && r.ChartPointDrag.ChartId == chart.Id)
        r.ChartPointDrag = TChartPointDrag{};
}

void FreeChartAt(TTabulon& r, size_t index) {
    DiscardPendingPoint(r, r.Charts[index]);
    std::vector<TChartData> gone;
    gone.push_back(std::move(r.Charts[index]));
    r.Charts.erase(r.Charts.begin() + static_cast<std::ptrdiff_t>(index));
    RemoveSeriesEntries(gone[0], 0, gone[0].Series.size());
}

}  // namespace tabulon
