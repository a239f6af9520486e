// The chart members of the interface: creating, changing, selecting,
// sizing, listing and deleting charts, their series, and the UpdateChart
// and MoveChart properties. A member whose chart is not found succeeds and
// does nothing. Charts are looked up again by Id after every call that may
// fire an event.
#include "report/content/chart_mouse.h"
#include "report/content/chart_series.h"
#include "report/content/chart_snapshot.h"
#include "report/content/chart_windows.h"
#include "report/grid/member_support.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

void CommitEditor(TTabulon& r) {
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
}

// A chart's three texts, each kept by the report stream with a one-byte
// length.
struct TChartTexts {
    std::string title, horizontal, vertical;
};
TChartTexts ChartTexts(const std::u16string& title, const std::u16string& horizontal,
                       const std::u16string& vertical) {
    return {StreamText(title, kMaxShortTextBytes, "图表标题"),
            StreamText(horizontal, kMaxShortTextBytes, "横轴标题"),
            StreamText(vertical, kMaxShortTextBytes, "纵轴标题")};
}

// The chart named `name`, found again after the editor's commit; null when
// it is gone.
TChartData* CommittedChart(TTabulon& r, const std::u16string& name) {
    TChartData* chart = FindChart(r, WideToGbk(name));
    if (!chart) return nullptr;
    const int id = chart->Id;
    CommitEditor(r);
    return FindChartById(r, id);
}

int64_t SizeSum(const std::vector<int>& sizes, int to) {
    int64_t sum = 0;
    for (int i = 0; i < to && static_cast<size_t>(i) < sizes.size(); ++i)
        sum += sizes[static_cast<size_t>(i)];
    return sum;
}

// Scrolls so that the area of `extent` pixels from the 0-based column (row)
// shows, when that column (row) scrolls.
void BringIntoView(TTabulon& r, bool horizontal, int first, int64_t extent) {
    const std::vector<int>& sizes = horizontal ? r.ColPole.Sizes : r.RowPole.Sizes;
    const int count = horizontal ? r.ColCount : r.RowCount;
    if (first < 0 || first >= count || static_cast<size_t>(count) > sizes.size()) return;
    int last = first;
    int64_t run = sizes[static_cast<size_t>(first)];
    while (run < extent && last < count - 1) run += sizes[static_cast<size_t>(++last)];
    if (first >= (horizontal ? r.FrozenColEnd : r.FrozenRowEnd))
        SetScrollPosition(r, horizontal, ScrollStartFor(r, horizontal, first, last) + 1);
}

void BringCellIntoView(TTabulon& r, int col, int row, int width, int height) {
    BringIntoView(r, true, col, width);
    BringIntoView(r, false, row, height);
}

void PlaceAtCell(TTabulon& r, TChartData& chart, int col, int row) {
    chart.Left = ClampedSum(SizeSum(r.ColPole.Sizes, col), 0);
    chart.Top = ClampedSum(SizeSum(r.RowPole.Sizes, row), 0);
    MoveChartPanels(r, true);
    MoveChartPanels(r, false);
}

// The entry of a series given by its 1-based index; null when there is none.
TSeriesData* SeriesEntry(TTabulon& r, const std::u16string& chartName, int32_t index,
                         TChartData** chart) {
    *chart = FindChart(r, WideToGbk(chartName));
    if (!*chart) return nullptr;
    const int e = SeriesEntryIndex(**chart, index);
    return e < 0 ? nullptr : &(*chart)->Series[static_cast<size_t>(e)];
}

}  // namespace

// ---- Charts ----

HRESULT TabulonControl::Impl_AddObjectChart(int32_t aCol, int32_t aRow,
                                            const std::u16string& aChartName, int32_t aWidth,
                                            int32_t aHeight, const std::u16string& aTitleText,
                                            const std::u16string& aHorizontalText,
                                            const std::u16string& aVerticalText,
                                            std::u16string& Value) {
    TTabulon& r = *report_;
    Value.clear();
    const std::string name = StreamText(aChartName, kMaxShortTextBytes, "图表名");
    const TChartTexts texts = ChartTexts(aTitleText, aHorizontalText, aVerticalText);
    const std::string &title = texts.title, &horizontal = texts.horizontal,
                      &vertical = texts.vertical;
    // 1.
    if (!InGrid(r, aCol, aRow) || ChartNameExists(r, name)) return S_OK;
    // 2.
    CommitEditor(r);
    // 3. Scrolling fires OnLeftChange and OnTopChange: the host may have
    // changed the grid or the charts meanwhile.
    BringCellIntoView(r, aCol - 1, aRow - 1, aWidth, aHeight);
    if (!InGrid(r, aCol, aRow) || ChartNameExists(r, name)) return S_OK;
    // 4.
    TChartData chart;
    chart.Id = NextChartId(r);
    chart.Name = name.empty() ? "Chart" + std::to_string(chart.Id) : name;
    chart.TitleText = title;
    chart.HorizontalText = horizontal;
    chart.VerticalText = vertical;
    const int id = chart.Id;
    r.SelectedChart = chart.Name;
    // 5-9.
    TChartObject& object = MakeChartObject(r, chart, QRect(0, 0, aWidth, aHeight));
    ApplyNewChartTexts(object, r.Cells[aCol - 1][aRow - 1].Font, title, horizontal, vertical);
    r.Charts.push_back(std::move(chart));
    PlaceAtCell(r, r.Charts.back(), aCol - 1, aRow - 1);
    // 10.
    EnsureSizeHandles(r);
    PlaceSizeHandles(r, object);
    // 11.
    const TClearedMarks was = ClearCellMarks(r);
    r.Saved = false;
    r.RepaintIfPainted();
    // 12.
    const std::u16string made = GbkToWide(r.Charts.back().Name);
    if (was.input) r.FireInputChange();
    if (was.selection && FindChartById(r, id)) r.FireSelectChange();
    if (FindChartById(r, id)) r.Fire([&](ITabulonEvents& s) { s.OnSelectObject(1, made); });
    // 13.
    Value = made;
    return S_OK;
}

HRESULT TabulonControl::Impl_DelObjectChart(const std::u16string& aChartName) {
    TTabulon& r = *report_;
    TChartData* chart = CommittedChart(r, aChartName);
    if (!chart) return S_OK;
    FreeChartAt(r, static_cast<size_t>(chart - r.Charts.data()));
    r.Saved = false;
    r.RepaintIfPainted();
    return S_OK;
}

HRESULT TabulonControl::Impl_GetObjectChart(const std::u16string& aChartName,
                                            std::u16string& aTitleText,
                                            std::u16string& aHorizontalText,
                                            std::u16string& aVerticalText) {
    aTitleText.clear();
    aHorizontalText.clear();
    aVerticalText.clear();
    if (const TChartData* chart = FindChart(*report_, WideToGbk(aChartName))) {
        aTitleText = GbkToWide(chart->TitleText);
        aHorizontalText = GbkToWide(chart->HorizontalText);
        aVerticalText = GbkToWide(chart->VerticalText);
    }
    return S_OK;
}

HRESULT TabulonControl::Impl_ChangeObjectChart(const std::u16string& aChartName, int32_t aCol,
                                               int32_t aRow, const std::u16string& aTitleText,
                                               const std::u16string& aHorizontalText,
                                               const std::u16string& aVerticalText) {
    TTabulon& r = *report_;
    const TChartTexts texts = ChartTexts(aTitleText, aHorizontalText, aVerticalText);
    const std::string &title = texts.title, &horizontal = texts.horizontal,
                      &vertical = texts.vertical;
    TChartData* found = CommittedChart(r, aChartName);
    if (!found) return S_OK;
    const int id = found->Id;
    if (InGrid(r, aCol, aRow)) {
        const QSize size = ChartSize(*found);
        BringCellIntoView(r, aCol - 1, aRow - 1, size.width(), size.height());
        TChartData* chart = FindChartById(r, id);
        if (!chart) return S_OK;
        if (InGrid(r, aCol, aRow)) PlaceAtCell(r, *chart, aCol - 1, aRow - 1);
    }
    TChartData* chart = FindChartById(r, id);
    if (!chart) return S_OK;
    chart->TitleText = title;
    chart->HorizontalText = horizontal;
    chart->VerticalText = vertical;
    if (TChartObject* c = ChartObject(*chart)) {
        ApplyChangedChartTexts(*c, title, horizontal, vertical);
        c->SyncWindow();
    }
    r.Saved = false;
    return S_OK;
}

HRESULT TabulonControl::Impl_GetAllChartName(std::u16string& Value) {
    std::string names;
    for (size_t i = 0; i < report_->Charts.size(); ++i) {
        if (i) names += "\r\n";
        names += report_->Charts[i].Name;
    }
    Value = GbkToWide(names);
    return S_OK;
}

HRESULT TabulonControl::Impl_SetChartReadOnly(const std::u16string& aChartName, bool aReadOnly) {
    if (TChartData* chart = FindChart(*report_, WideToGbk(aChartName)))
        chart->ReadOnly = aReadOnly ? 1 : 0;
    return S_OK;
}

HRESULT TabulonControl::Impl_GetChartReadOnly(const std::u16string& aChartName, bool& Value) {
    const TChartData* chart = FindChart(*report_, WideToGbk(aChartName));
    Value = chart && chart->ReadOnly != 0;
    return S_OK;
}

HRESULT TabulonControl::Impl_SetChartRange(const std::u16string& aChartName, int32_t aChartWidth,
                                           int32_t aChartHeight) {
    TChartData* chart = FindChart(*report_, WideToGbk(aChartName));
    if (TChartObject* c = chart ? ChartObject(*chart) : nullptr) {
        c->Width = aChartWidth;
        c->Height = aChartHeight;
        c->SyncWindow();
    }
    return S_OK;
}

HRESULT TabulonControl::Impl_GetChartRange(const std::u16string& aChartName, int32_t& ChartWidth,
                                           int32_t& ChartHeight) {
    const TChartData* chart = FindChart(*report_, WideToGbk(aChartName));
    const QSize size = chart ? ChartSize(*chart) : QSize(0, 0);
    ChartWidth = size.width();
    ChartHeight = size.height();
    return S_OK;
}

HRESULT TabulonControl::Impl_SetSelectObjectChart(const std::u16string& aChartName) {
    TTabulon& r = *report_;
    TChartData* found = CommittedChart(r, aChartName);
    if (!found) return S_OK;
    TChartData& chart = *found;
    const int id = chart.Id;
    const TClearedMarks was = ClearCellMarks(r);
    r.SelectedChart = chart.Name;
    EnsureSizeHandles(r);
    if (const TChartObject* c = ChartObject(chart)) PlaceSizeHandles(r, *c);
    r.RepaintIfPainted();
    const std::u16string name = GbkToWide(chart.Name);
    r.Fire([&](ITabulonEvents& s) { s.OnSelectObject(1, name); });
    if (was.input && FindChartById(r, id)) r.FireInputChange();
    if (was.selection && FindChartById(r, id)) r.FireSelectChange();
    return S_OK;
}

HRESULT TabulonControl::Impl_GetSelectChartName(std::u16string& Value) {
    Value = GbkToWide(report_->SelectedChart);
    return S_OK;
}

// ---- Series ----

HRESULT TabulonControl::Impl_AddChartSeries(const std::u16string& aChartName, int32_t aSeriesType,
                                            const std::u16string& aSeriesSignText,
                                            const std::u16string& aSeriesDataText,
                                            const std::u16string& aSeriesCell) {
    TTabulon& r = *report_;
    std::string sign = WideToGbk(aSeriesSignText), data = WideToGbk(aSeriesDataText);
    const std::string cell = WideToGbk(aSeriesCell);
    std::vector<int> cols, rows;
    if (!TrimField(cell).empty()) {
        ReadCellList(cell, cols, rows);
        SeriesDataFromCells(r, aSeriesType, cols, rows, sign, data);
    }
    TChartData* chart = CommittedChart(r, aChartName);
    if (!chart) return S_OK;
    BuildChartSeries(r, *chart, aSeriesType, std::move(sign), std::move(data), cols, rows);
    r.Saved = false;
    return S_OK;
}

HRESULT TabulonControl::Impl_ClearChartSeries(const std::u16string& aChartName) {
    TTabulon& r = *report_;
    TChartData* chart = CommittedChart(r, aChartName);
    if (!chart) return S_OK;
    RemoveSeriesEntries(*chart, 0, chart->Series.size());
    DiscardPendingPoint(r, *chart);
    r.Saved = false;
    return S_OK;
}

HRESULT TabulonControl::Impl_GetChartSeriesCount(const std::u16string& aChartName, int32_t& Value) {
    Value = 0;
    if (const TChartData* chart = FindChart(*report_, WideToGbk(aChartName)))
        for (const TSeriesData& e : chart->Series) Value += e.SeriesType != 0;
    return S_OK;
}

HRESULT TabulonControl::Impl_GetChartSeries(const std::u16string& aChartName, int32_t aIndex,
                                            int32_t& SeriesType, std::u16string& SeriesSignText,
                                            std::u16string& SeriesDataText,
                                            std::u16string& SeriesCell) {
    SeriesType = 0;
    SeriesSignText.clear();
    SeriesDataText.clear();
    SeriesCell.clear();
    TChartData* chart;
    if (const TSeriesData* e = SeriesEntry(*report_, aChartName, aIndex, &chart)) {
        SeriesType = e->SeriesType;
        SeriesSignText = GbkToWide(e->SignText);
        SeriesDataText = GbkToWide(e->DataText);
        SeriesCell = GbkToWide(WriteCellList(e->Cols, e->Rows));
    }
    return S_OK;
}

HRESULT TabulonControl::Impl_DelChartSeries(const std::u16string& aChartName, int32_t aIndex) {
    TChartData* chart;
    if (!SeriesEntry(*report_, aChartName, aIndex, &chart)) return S_OK;
    const size_t e = static_cast<size_t>(SeriesEntryIndex(*chart, aIndex));
    const bool marker = e + 1 < chart->Series.size() && chart->Series[e + 1].SeriesType == 0;
    RemoveSeriesEntries(*chart, e, e + (marker ? 2 : 1));
    DiscardPendingPoint(*report_, *chart);
    return S_OK;
}

HRESULT TabulonControl::Impl_ChangeChartSeires(const std::u16string& aChartName, int32_t aIndex,
                                               int32_t aSeriesType,
                                               const std::u16string& aSeriesSignText,
                                               const std::u16string& aSeriesDataText,
                                               const std::u16string& aSeriesCell) {
    TTabulon& r = *report_;
    std::string sign = WideToGbk(aSeriesSignText), data = WideToGbk(aSeriesDataText);
    const std::string cell = WideToGbk(aSeriesCell);
    TChartData* chart;
    TSeriesData* e = SeriesEntry(r, aChartName, aIndex, &chart);
    if (!e) return S_OK;
    if (IsSeriesKind(aSeriesType)) e->SeriesType = static_cast<uint8_t>(aSeriesType);
    e->SignText = std::move(sign);
    e->DataText = std::move(data);
    ReadCellList(cell, e->Cols, e->Rows);
    RefreshChart(r, static_cast<size_t>(chart - r.Charts.data()));
    r.Saved = false;
    return S_OK;
}

// ---- Properties ----

HRESULT TabulonControl::Impl_get_UpdateChart(bool& Value) {
    return Read(Value, report_->UpdateChart);
}
HRESULT TabulonControl::Impl_put_UpdateChart(bool Value) {
    report_->UpdateChart = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_MoveChart(bool& Value) { return Read(Value, report_->MoveChart); }
HRESULT TabulonControl::Impl_put_MoveChart(bool Value) {
    report_->MoveChart = Value;
    return S_OK;
}

}  // namespace tabulon
