// Charts with the mouse on the shown control: selecting, moving, resizing
// by the handles, dragging marker points, the right button, hosts that
// delete a chart inside its own events, and charts under the headers.
#include <gtest/gtest.h>

#include "chart_fixtures.h"
#include "report/content/chart_render.h"
#include "report/grid/grid_painter.h"

namespace tabulon {
namespace {

using testing::ShownCharts;
using Events = std::vector<std::string>;

struct ChartMouseTest : ::testing::Test {
    ShownCharts t;
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();

    ChartMouseTest() {
        t.Add(2, 2, u"A", 200, 120);
        t.Take();
    }
    // Where a value pair of the chart's bottom and left axes lies.
    QPoint At(const char* chart, double x, double y) {
        const TChartObject& c = t.object(chart);
        const TChartLayout L =
            LayoutChart(t.chart(chart), QSize(c.Width, c.Height), r.Services.Fonts());
        return QPoint(std::lround(L.Axes[apBottom].PixelOf(x)),
                      std::lround(L.Axes[apLeft].PixelOf(y)));
    }
    // A chart with a line up to (3, 6) and the curve kind 8 through (1, 1)
    // and (2, 4).
    void CurveChart() {
        itf.AddChartSeries(u"A", 1, u"2", u"0,0,3,6", u"");
        itf.AddChartSeries(u"A", 8, u"2", u"1,1,2,4", u"");
        t.Take();
    }
    std::string Data(int index) {
        int32_t kind;
        std::u16string sign, data, cells;
        itf.GetChartSeries(u"A", index, kind, sign, data, cells);
        return platform::com::Utf16ToUtf8(data);
    }
};

TEST_F(ChartMouseTest, APressAndReleaseSelectsTheChartWithoutMovingIt) {
    itf.SetSelectCell(1, 1, 2, 2);
    t.Take();
    EXPECT_EQ(r.SelectedChart, "");
    QWidget* w = t.window("A");
    ASSERT_NE(w, nullptr);
    ShownCharts::Press(w, QPoint(50, 50));
    ShownCharts::Release(w, QPoint(50, 50));
    EXPECT_EQ(t.Take(),
              (Events{"OnInputChange(0,0)", "OnSelectChange(0,0,0,0)", "OnSelectObject(1,A)"}));
    EXPECT_EQ(r.SelectedChart, "A");
    EXPECT_EQ(t.chart("A").Left, 80);
    EXPECT_EQ(t.chart("A").Top, 19);
    EXPECT_EQ(t.HandleAt(1), QPoint(43 + 80, 17 + 19));
    ShownCharts::Press(w, QPoint(50, 50));
    ShownCharts::Release(w, QPoint(50, 50));
    EXPECT_EQ(t.Take(), (Events{"OnSelectObject(1,A)"})) << "at every press";
}

TEST_F(ChartMouseTest, HandlesResizeByTheirEdges) {
    struct Case {
        int tag;
        QPoint corner, size;
    };
    for (const Case c :
         {Case{1, {10, 10}, {-10, -10}}, Case{5, {0, 0}, {10, 0}}, Case{8, {0, 0}, {10, 10}},
          Case{2, {0, 10}, {0, -10}}, Case{6, {10, 0}, {-10, 10}}}) {
        const TChartData& chart = t.chart("A");
        const TChartObject& o = t.object("A");
        const QPoint corner(chart.Left, chart.Top), size(o.Width, o.Height);
        QWidget* h = t.handle(c.tag);
        ASSERT_NE(h, nullptr) << c.tag;
        ShownCharts::Press(h, QPoint(2, 2));
        ShownCharts::Move(h, QPoint(12, 12));
        ShownCharts::Release(h, QPoint(12, 12));
        EXPECT_EQ(QPoint(chart.Left, chart.Top) - corner, c.corner) << c.tag;
        EXPECT_EQ(QPoint(o.Width, o.Height) - size, c.size) << c.tag;
        EXPECT_EQ(t.window("A")->geometry(), QRect(o.PanelLeft, o.PanelTop, o.Width, o.Height));
        EXPECT_EQ(t.HandleAt(8), QPoint(o.PanelLeft + o.Width - 5, o.PanelTop + o.Height - 5));
    }
    EXPECT_FALSE(r.HandleDragging);
}

TEST_F(ChartMouseTest, AChartMovedPastTheLeftEdgeComesBackToZero) {
    r.Saved = true;
    QWidget* w = t.window("A");
    ShownCharts::Press(w, QPoint(60, 60));
    ShownCharts::Move(w, QPoint(0, 60));
    EXPECT_EQ(t.chart("A").Left, 20);
    EXPECT_EQ(w->x(), 43 + 20);
    ShownCharts::Release(w, QPoint(60, 60));
    ShownCharts::Press(w, QPoint(60, 60));
    ShownCharts::Move(w, QPoint(10, 70));
    EXPECT_EQ(t.chart("A").Left, -30);
    EXPECT_EQ(t.chart("A").Top, 29);
    ShownCharts::Release(w, QPoint(60, 60));
    EXPECT_EQ(t.chart("A").Left, 0);
    EXPECT_EQ(t.chart("A").Top, 29) << "only the left and top edges come back";
    EXPECT_EQ(w->x(), 43);
    EXPECT_EQ(t.HandleAt(1), QPoint(43, 17 + 29));
    EXPECT_TRUE(r.Saved) << "moving is no change of the report";
}

TEST_F(ChartMouseTest, AHandleDraggedPastTheTopEdgeComesBackToZero) {
    t.Add(1, 1, u"B", 100, 100);
    QWidget* h = t.handle(1);
    ShownCharts::Press(h, QPoint(2, 2));
    ShownCharts::Move(h, QPoint(2, -8));
    EXPECT_EQ(t.chart("B").Top, -10);
    ShownCharts::Release(h, QPoint(2, -8));
    EXPECT_EQ(t.chart("B").Top, 0);
    EXPECT_EQ(t.object("B").Height, 110);
    EXPECT_EQ(t.object("B").PanelTop, 17);
}

TEST_F(ChartMouseTest, DraggingAMarkerAdjustsTheLineAndTellsTheHost) {
    CurveChart();
    r.Saved = true;
    QWidget* w = t.window("A");
    const QPoint from = At("A", 2, 4), to = At("A", 2, 5);
    ShownCharts::Move(w, from, Qt::NoButton);
    EXPECT_EQ(w->cursor().shape(), Qt::SizeAllCursor) << "over a marker";
    ShownCharts::Move(w, from + QPoint(0, 20), Qt::NoButton);
    EXPECT_FALSE(w->testAttribute(Qt::WA_SetCursor));
    ShownCharts::Press(w, from);
    ShownCharts::Move(w, to);
    EXPECT_EQ(t.chart("A").Left, 80) << "a pending point moves no chart";
    ShownCharts::Release(w, to);
    EXPECT_EQ(t.Take(),
              (Events{"OnSelectObject(1,A)", "OnAdjustedSeries(A,2,8,2|1,1,2,4,@1,1,2,5|)"}));
    EXPECT_EQ(Data(2), "1,1,2,4,@1,1,2,5");
    EXPECT_EQ(t.Points("A", 2), (std::vector<std::pair<double, double>>{{1, 1}, {2, 4}}))
        << "the markers stay";
    EXPECT_EQ(t.Points("A", 1), (std::vector<std::pair<double, double>>{{1, 1}, {2, 5}}));
    EXPECT_EQ(r.ChartPointDrag.Series, -1);
    EXPECT_TRUE(r.Saved);
}

// Kind 10 draws its markers from the pairs after "@" and ignores the list
// before it: the drag moves the pair clicked, whatever that list holds.
TEST_F(ChartMouseTest, AFittedCurvesMarkersAreThePairsItFits) {
    for (const char16_t* before : {u"", u"3,9,1,1,2,4,"}) {
        const std::u16string data = std::u16string(before) + u"@1,1,2,4,3,9";
        itf.AddChartSeries(u"A", 10, u"3,2", data, u"");
        t.Take();
        QWidget* w = t.window("A");
        const QPoint from = At("A", 2, 4), to = At("A", 2, 5);
        ShownCharts::Press(w, from);
        ShownCharts::Release(w, to);
        EXPECT_EQ(Data(1), platform::com::Utf16ToUtf8(before) + "@1,1,2,5,3,9");
        const Events events = t.Take();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].rfind("OnAdjustedSeries(A,1,10,", 0), 0u) << events[1];
        itf.DelChartSeries(u"A", 1);
    }
}

TEST_F(ChartMouseTest, ReadOnlyChartsOrGridsRefusePointDrags) {
    CurveChart();
    for (int readOnly = 0; readOnly < 2; ++readOnly) {
        itf.SetChartReadOnly(u"A", readOnly == 0);
        itf.put_CellReadOnly(readOnly == 1);
        QWidget* w = t.window("A");
        const QPoint from = At("A", 1, 1), to = At("A", 1, 3);
        ShownCharts::Press(w, from);
        ShownCharts::Release(w, to);
        EXPECT_EQ(Data(2), "1,1,2,4,@1,1,2,4") << readOnly;
        EXPECT_EQ(t.Take(), (Events{"OnSelectObject(1,A)"})) << readOnly;
        EXPECT_EQ(r.ChartPointDrag.Series, -1);
    }
}

TEST_F(ChartMouseTest, WithoutMovingPressesStillSelect) {
    for (int refuse = 0; refuse < 2; ++refuse) {
        // MoveChart off, then the grid read-only.
        itf.put_MoveChart(refuse == 1);
        itf.put_CellReadOnly(refuse == 1);
        itf.SetSelectCell(1, 1, 1, 1);
        t.Take();
        QWidget* w = t.window("A");
        ShownCharts::Press(w, QPoint(50, 50));
        ShownCharts::Move(w, QPoint(80, 70));
        ShownCharts::Release(w, QPoint(80, 70));
        QWidget* h = t.handle(8);
        ShownCharts::Press(h, QPoint(2, 2));
        ShownCharts::Move(h, QPoint(30, 30));
        ShownCharts::Release(h, QPoint(30, 30));
        EXPECT_EQ(r.SelectedChart, "A");
        EXPECT_EQ(t.chart("A").Left, 80) << refuse;
        EXPECT_EQ(t.object("A").Width, 200) << refuse;
        EXPECT_EQ(t.Take().back(), "OnSelectObject(1,A)");
    }
}

TEST_F(ChartMouseTest, APendingPointNeverReachesAnotherChart) {
    CurveChart();
    t.Add(6, 2, u"B", 200, 120);
    itf.AddChartSeries(u"B", 1, u"2", u"0,0,3,6", u"");
    itf.AddChartSeries(u"B", 8, u"2", u"1,1,2,4", u"");
    t.Take();
    QWidget *a = t.window("A"), *b = t.window("B");
    // Clicked with the right button on A, released with the left on B.
    ShownCharts::Press(a, At("A", 2, 4), Qt::RightButton);
    ShownCharts::Release(a, At("A", 2, 4), Qt::RightButton);
    EXPECT_EQ(r.ChartPointDrag.Series, 1) << "the kind 8 entry";
    EXPECT_EQ(r.ChartPointDrag.ChartId, t.chart("A").Id);
    ShownCharts::Release(b, At("B", 1, 5));
    // Clicked on A, then a press on B.
    ShownCharts::Press(a, At("A", 2, 4), Qt::RightButton);
    ShownCharts::Press(b, QPoint(5, 5));
    ShownCharts::Release(b, At("B", 1, 5));
    EXPECT_EQ(Data(2), "1,1,2,4,@1,1,2,4");
    int32_t kind;
    std::u16string sign, data, cells;
    itf.GetChartSeries(u"B", 2, kind, sign, data, cells);
    EXPECT_EQ(data, u"1,1,2,4,@1,1,2,4");
    for (const std::string& e : t.Take()) EXPECT_EQ(e.find("OnAdjustedSeries"), std::string::npos);
    // A change of the chart's series also drops its pending point.
    ShownCharts::Press(a, At("A", 2, 4), Qt::RightButton);
    itf.AddChartSeries(u"A", 1, u"1", u"1,1", u"");
    EXPECT_EQ(r.ChartPointDrag.Series, -1);
}

TEST_F(ChartMouseTest, TheRightButtonReportsScreenCoordinates) {
    QWidget* w = t.window("A");
    ShownCharts::Press(w, QPoint(30, 40), Qt::RightButton);
    ShownCharts::Release(w, QPoint(30, 40), Qt::RightButton);
    const QPoint screen = t.grid.form->pnl_cell->mapToGlobal(
        QPoint(t.object("A").PanelLeft + 30, t.object("A").PanelTop + 40));
    EXPECT_EQ(t.Take(),
              (Events{"OnSelectObject(1,A)", "OnObjectRDown(1,A," + std::to_string(screen.x()) +
                                                 "," + std::to_string(screen.y()) + ")"}));
    EXPECT_EQ(t.chart("A").Left, 80);
}

TEST_F(ChartMouseTest, AHostMayDeleteThePressedChartInsideItsEvents) {
    CurveChart();
    t.sink.react = [&](const std::string& e) {
        if (e == "OnSelectObject(1,A)") itf.DelObjectChart(u"A");
    };
    QPointer<QWidget> w = t.window("A");
    ShownCharts::Press(w, At("A", 2, 4));
    EXPECT_TRUE(r.Charts.empty());
    EXPECT_EQ(r.ChartPointDrag.Series, -1);
    EXPECT_EQ(r.SelectedChart, "");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    ShownCharts::Release(w, QPoint(5, 5));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w) << "the window went once its handler was done";
}

TEST_F(ChartMouseTest, ChartsScrolledUnderTheHeadersStayUnderThem) {
    itf.put_LeftCol(3);
    itf.put_TopRow(3);
    const TChartObject& o = t.object("A");
    ASSERT_LT(o.PanelLeft, 0);
    ASSERT_LT(o.PanelTop, 0);
    EXPECT_EQ(t.window("A")->pos(), QPoint(o.PanelLeft, o.PanelTop));
    TTabulonForm* form = t.grid.form;
    const QPoint inRowHeader(2, 17 + 19 * 2 + 9), inColumnHeader(43 + 30, 8), corner(5, 5);
    EXPECT_EQ(form->pnl_cell->childAt(inRowHeader), form->pnl_left);
    EXPECT_EQ(form->pnl_cell->childAt(inColumnHeader), form->pnl_top);
    EXPECT_EQ(form->pnl_cell->childAt(corner), form->pnl_select);
    const QImage shown = form->pnl_cell->grab().toImage();
    EXPECT_EQ(shown.pixelColor(inRowHeader), QColorOf(r.PoleColor));
    EXPECT_EQ(shown.pixelColor(o.PanelLeft + 120, o.PanelTop + 100), QColor(Qt::white))
        << "the chart shows beside them";
}

TEST(ChartWindowTest, ChartsMadeBeforeTheWindowGetTheirsWithIt) {
    auto* control = new TabulonControl();
    ITabulon& itf = *control;
    std::u16string name;
    itf.AddObjectChart(2, 1, u"A", 120, 90, u"T", u"H", u"V", name);
    TChartObject& c = *ChartObject(control->Report().Charts.at(0));
    EXPECT_EQ(c.Window, nullptr);
    auto* form = static_cast<TTabulonForm*>(control->Widget());
    ASSERT_NE(form, nullptr);
    ASSERT_NE(c.Window, nullptr);
    QWidget* w = form->pnl_cell->childAt(43 + 80 + 60, 17 + 45);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), QRect(43 + 80, 17, 120, 90));
    QWidget* handle = form->pnl_cell->childAt(43 + 80 + 2, 17 + 2);
    EXPECT_EQ(handle->geometry(), QRect(43 + 80, 17, 5, 5)) << "the selected chart's handle";
    EXPECT_EQ(handle->cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(form->pnl_cell->childAt(43 + 80 + 60, 17 + 2)->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(form->pnl_cell->childAt(43 + 80 + 2, 17 + 45)->cursor().shape(), Qt::SizeHorCursor);
    control->Release();
}

}  // namespace
}  // namespace tabulon
