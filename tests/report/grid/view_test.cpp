// View geometry: visible counts, scrolling, frozen ranges, the selection as
// the host sets it, the wheel, view properties and the bars of the window.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

#include "grid_fixtures.h"
#include "report/grid/tabulon_form.h"
#include "report/grid/view_geometry.h"
#include "shown_grid.h"

namespace tabulon {
namespace {

using namespace platform::com;

using testing::GridControl;
using Events = std::vector<std::string>;

// 30 columns of 80 px in 600 px for columns (the form is 43 + 600 + 16 wide).
struct ViewTest : ::testing::Test {
    GridControl t;
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();
    ViewTest() {
        r.ClientWidth = 43 + 600 + 16;
        r.Hooks->pnl_bottomResize(r);
        t.Take();
    }
    int32_t Get(HRESULT (ITabulon::*getter)(int32_t&)) {
        int32_t v = -99;
        EXPECT_EQ((itf.*getter)(v), S_OK);
        return v;
    }
};

TEST_F(ViewTest, CountsOfAGridWiderThanTheView) {
    EXPECT_EQ(r.VisibleColCount, 8) << "seven whole columns and one cut";
    EXPECT_FALSE(r.LastColFits);
    EXPECT_EQ(Get(&ITabulon::get_DisplayColCount), 7);
    EXPECT_EQ(r.HorzBar.PageSize, 7);
    EXPECT_EQ(r.HorzBar.Min, 1);
    EXPECT_EQ(r.HorzBar.Max, 30);
    EXPECT_EQ(r.ColEdges, (std::vector<int>{0, 80, 160, 240, 320, 400, 480, 560, 640}));
    EXPECT_EQ(LastScrollStart(r, true), 23);
    // Columns 5..6 are in view from start 0 already; 9..10 come in from 4.
    EXPECT_EQ(ScrollStartFor(r, true, 5, 6), 0);
    r.LeftCol = 0;
    EXPECT_EQ(ScrollStartFor(r, true, 9, 10), 4);
}

TEST_F(ViewTest, LeftColStopsAtTheLastUsefulStart) {
    ASSERT_EQ(itf.put_LeftCol(30), S_OK);
    EXPECT_EQ(r.LeftCol, 23);
    EXPECT_EQ(Get(&ITabulon::get_LeftCol), 24);
    EXPECT_EQ(t.Take(), (Events{"CommitCellEditor", "CommitCellEditor", "OnLeftChange(24)"}));
    EXPECT_TRUE(r.Saved) << "scrolling is no change of the report";
    itf.put_LeftCol(0);
    itf.put_LeftCol(31);
    EXPECT_EQ(r.LeftCol, 23);
    EXPECT_TRUE(t.Take().empty());
    itf.put_TopRow(50);
    EXPECT_EQ(r.TopRow, 49);
    EXPECT_EQ(t.Take().back(), "OnTopChange(50)");
}

// Seven columns fill the room to the pixel: the seventh counts as cut, so
// the view may start one column further than where all the rest fit, and
// the window's bar and the view agree on its last position.
TEST(ViewWindowTest, ColumnsEndingOnTheEdgeLetTheBarReachItsEnd) {
    GridControl t;
    TTabulon& r = t.report();
    auto* form = static_cast<TTabulonForm*>(t.control->Widget());
    form->resize(43 + 7 * 80 + 16, 300);
    form->show();
    EXPECT_EQ(r.VisibleColCount, 7);
    EXPECT_FALSE(r.LastColFits);
    EXPECT_EQ(LastScrollStart(r, true), 24);
    EXPECT_EQ(ScrollStartFor(r, true, 6, 6), 1) << "the cut seventh comes wholly in";
    QScrollBar* bar = form->sbr_horizontal;
    bar->setValue(bar->maximum());  // the user drags the thumb to the end
    EXPECT_EQ(r.LeftCol, 24);
    EXPECT_TRUE(r.LastColFits);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the thumb stays where it was put";
    EXPECT_EQ(bar->value(), r.LeftCol + 1);
    form->hide();
}

TEST_F(ViewTest, FrozenColumns) {
    itf.put_LeftCol(2);
    t.Take();
    ASSERT_EQ(itf.SetFrozenCol(0, 2), S_OK);
    int32_t s = -1, e = -1;
    itf.GetFrozenCol(s, e);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 2);
    EXPECT_GE(r.LeftCol, 2) << "the scrolled part starts after the frozen columns";
    EXPECT_EQ(r.HorzBar.Min, 3);
    EXPECT_EQ(t.Take(), (Events{"CommitCellEditor"})) << "no OnLeftChange";
    EXPECT_FALSE(r.Saved);
    // The frozen columns take their width from the view.
    EXPECT_EQ(r.VisibleColCount, 6);
    EXPECT_EQ(CellScreenLeft(r, 0), 43);
    EXPECT_EQ(CellScreenLeft(r, 2), 43 + 160);
    EXPECT_EQ(CellScreenLeft(r, 4), 43 + 160 + 160);

    ASSERT_EQ(itf.SetFrozenCol(0, 0), S_OK);
    itf.GetFrozenCol(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(r.LeftCol, 0) << "back at column 1";

    itf.SetFrozenCol(3, 5);  // columns 3..5; 1 and 2 are not shown
    itf.GetFrozenCol(s, e);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(CellScreenLeft(r, 2), 43);
    EXPECT_EQ(CellScreenLeft(r, 0), 43 - 160);
    EXPECT_EQ(CellScreenLeft(r, 5), 43 + 240);
    t.Take();
    r.Saved = true;
    for (auto [a, b] : {std::pair{3, 2}, {-1, 2}, {0, 30}, {0, -1}}) {
        itf.SetFrozenCol(a, b);
        itf.GetFrozenCol(s, e);
        EXPECT_EQ(std::pair(s, e), std::pair(3, 5)) << a << "," << b;
    }
    EXPECT_TRUE(t.Take().empty());
    EXPECT_TRUE(r.Saved);
    itf.SetFrozenCol(0, 29);  // one scrolling column remains
    itf.GetFrozenCol(s, e);
    EXPECT_EQ(e, 29);
    EXPECT_EQ(r.LeftCol, 29);
}

TEST_F(ViewTest, SelectionOfWholeBlocks) {
    itf.MergeCell(1, 1, 2, 2);
    t.Take();
    r.Saved = true;
    ASSERT_EQ(itf.SetSelectCell(1, 1, 1, 1), S_OK);
    EXPECT_TRUE(t.Take().empty()) << "part of a block: nothing, not even the editor";
    ASSERT_EQ(itf.SetSelectCell(1, 1, 2, 2), S_OK);
    EXPECT_EQ(t.Take(), (Events{"CommitCellEditor", "ShowCellEditor", "OnInputChange(1,1)",
                                "OnSelectChange(1,1,2,2)"}));
    int32_t c1, r1, c2, r2;
    itf.GetInputCell(c1, r1);
    EXPECT_EQ(std::pair(c1, r1), std::pair(1, 1));
    EXPECT_TRUE(r.Saved);
    EXPECT_EQ(r.LeftCol, 0);
    ASSERT_EQ(itf.SetSelectCell(0, 0, 0, 0), S_OK);
    itf.GetSelectCell(c1, r1, c2, r2);
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({0, 0, 0, 0}));
    itf.GetInputCell(c1, r1);
    EXPECT_EQ(std::pair(c1, r1), std::pair(0, 0));
    EXPECT_EQ(t.Take().back(), "OnSelectChange(0,0,0,0)");
    for (auto rect : {std::array{-1, 1, 1, 1}, {1, 1, 31, 1}, {2, 1, 1, 1}, {1, 1, 1, 101}}) {
        itf.SetSelectCell(rect[0], rect[1], rect[2], rect[3]);
        EXPECT_TRUE(t.Take().empty());
    }
}

TEST_F(ViewTest, WheelScrollsOneRowPerTwoNotches) {
    r.Hooks->MouseWheel(r, -120);
    EXPECT_EQ(r.WheelAccum, -120);
    EXPECT_EQ(r.TopRow, 0);
    r.Hooks->MouseWheel(r, -120);
    EXPECT_EQ(r.TopRow, 1);
    EXPECT_EQ(r.WheelAccum, 0);
    EXPECT_EQ(t.Take().back(), "OnTopChange(2)");
    r.Hooks->MouseWheel(r, 120);
    r.Hooks->MouseWheel(r, 120);
    EXPECT_EQ(r.TopRow, 0);
    r.Hooks->MouseWheel(r, 120);
    EXPECT_EQ(r.WheelAccum, 0) << "at the start the sum is cleared";
    // At the last row.
    itf.put_TopRow(100);
    const int last = r.TopRow;
    r.Hooks->MouseWheel(r, -120);
    EXPECT_EQ(r.WheelAccum, 0);
    r.Hooks->MouseWheel(r, -120);
    EXPECT_EQ(r.TopRow, last);
    // All rows fit: the wheel turns the columns.
    itf.put_RowCount(5);
    t.Take();
    r.Hooks->MouseWheel(r, -240);
    EXPECT_EQ(r.LeftCol, 1);
    EXPECT_EQ(t.Take().back(), "OnLeftChange(2)");
}

// Frozen rows and every scrolled row in view: the vertical bar cannot move,
// so the wheel turns the columns as when no row is frozen.
TEST_F(ViewTest, WithFrozenRowsThatAllFitTheWheelTurnsTheColumns) {
    itf.put_RowCount(5);
    itf.SetFrozenRow(0, 2);
    t.Take();
    r.Hooks->MouseWheel(r, -240);
    EXPECT_EQ(r.TopRow, 2);
    EXPECT_EQ(r.LeftCol, 1);
    EXPECT_EQ(t.Take().back(), "OnLeftChange(2)");
    itf.put_RowCount(100);
    t.Take();
    r.Hooks->MouseWheel(r, -240);
    EXPECT_EQ(r.TopRow, 3) << "rows that do not fit take the wheel again";
    EXPECT_EQ(r.LeftCol, 1);
}

TEST_F(ViewTest, ViewProperties) {
    itf.put_EnterTo(4);
    EXPECT_EQ(Get(&ITabulon::get_EnterTo), 1);
    itf.put_EnterTo(3);
    EXPECT_EQ(Get(&ITabulon::get_EnterTo), 3);
    r.Saved = true;
    // Sizes below 0 or past a column's widest, and font sizes no font
    // takes, are ignored.
    itf.put_PoleWidth(-1);
    itf.put_PoleHeight(kMaxColumnWidth + 1);
    itf.put_RightWidth(-1);
    itf.put_BottomHeight(kMaxColumnWidth + 1);
    itf.put_FontSize(0);
    itf.put_FontSize(kMaxFontSize + 1);
    EXPECT_EQ(Get(&ITabulon::get_PoleWidth), 43);
    EXPECT_EQ(Get(&ITabulon::get_PoleHeight), 17);
    EXPECT_EQ(Get(&ITabulon::get_RightWidth), 16);
    EXPECT_EQ(Get(&ITabulon::get_BottomHeight), 16);
    EXPECT_EQ(Get(&ITabulon::get_FontSize), 12);
    EXPECT_TRUE(r.Saved);
    itf.put_PoleWidth(123);  // 40 px less for the columns: 6 whole and one cut
    EXPECT_EQ(r.VisibleColCount, 7);
    EXPECT_FALSE(r.Saved);
    itf.put_RightWidth(0);  // 16 px more
    EXPECT_EQ(r.VisibleColCount, 7);
    EXPECT_EQ(r.HorzBar.PageSize, 6);

    // What clears Saved and what repaints.
    struct Case {
        const char* name;
        std::function<void()> put;
        bool saved, repaints;
    } cases[] = {
        {"GridLine", [&] { itf.put_GridLine(false); }, false, true},
        {"DisplayZero", [&] { itf.put_DisplayZero(false); }, false, true},
        {"SeparatorLine", [&] { itf.put_SeparatorLine(true); }, true, true},
        {"PoleReadOnly", [&] { itf.put_PoleReadOnly(true); }, true, false},
        {"CellReadOnly", [&] { itf.put_CellReadOnly(true); }, true, false},
        {"PoleColor", [&] { itf.put_PoleColor(0x123456); }, true, true},
        {"CellWidth", [&] { itf.put_CellWidth(60); }, false, false},
        {"FontSize", [&] { itf.put_FontSize(9); }, false, false},
    };
    for (const Case& c : cases) {
        r.Saved = true;
        t.view.repaints = 0;
        c.put();
        EXPECT_EQ(r.Saved, c.saved) << c.name;
        EXPECT_EQ(t.view.repaints > 0, c.repaints) << c.name;
    }
    EXPECT_EQ(itf.put_CellWidth(70000), E_INVALIDARG);
    EXPECT_EQ(Get(&ITabulon::get_CellWidth), 60);
    itf.AppendCol(1);
    int32_t w;
    itf.GetColWidth(31, w);
    EXPECT_EQ(w, 60) << "new columns take CellWidth";

    itf.SetCellSelectColor(RGB(1, 2, 3), RGB(10, 20, 30));
    int32_t c1 = 0, c2 = 0;
    itf.GetCellSelectColor(c1, c2);
    EXPECT_EQ(c1, int32_t(RGB(1, 2, 3)));
    EXPECT_EQ(c2, int32_t(RGB(10, 20, 30)));
    EXPECT_EQ(r.SelectColorRGB, (std::array<int, 6>{1, 2, 3, 10, 20, 30}));
}

TEST_F(ViewTest, ChartWindowsFollowTheScrolling) {
    TChartData chart;
    chart.Name = "c1";
    chart.Left = 200;
    chart.Top = 100;
    r.Charts.push_back(std::move(chart));
    itf.put_LeftCol(2);
    EXPECT_EQ(t.Take().back(), "OnLeftChange(2)");
    itf.SetFrozenCol(0, 1);
    // Left 200 + pole 43 + frozen 80 - columns before LeftCol (1 column).
    EXPECT_EQ(t.Take(), (Events{"CommitCellEditor", "MoveChartWindow(c1,left,243)"}));
}

TEST(ViewWindowTest, BarsOfTheWindowMirrorTheModel) {
    GridControl t;
    TTabulon& r = t.report();
    r.View = nullptr;
    QWidget* widget = t.control->Widget();
    ASSERT_NE(widget, nullptr);
    auto* form = static_cast<TTabulonForm*>(widget);
    widget->resize(43 + 600 + 16, 300);
    widget->show();
    ASSERT_EQ(r.ClientWidth, 659);
    EXPECT_EQ(r.VisibleColCount, 8);
    // The QScrollBar's maximum leaves the page out: 30 - 7 + 1.
    EXPECT_EQ(form->sbr_horizontal->minimum(), 1);
    EXPECT_EQ(form->sbr_horizontal->maximum(), 24);
    EXPECT_EQ(form->sbr_horizontal->pageStep(), 7);
    t.Take();
    form->sbr_horizontal->setValue(5);  // the user
    EXPECT_EQ(r.LeftCol, 4);
    EXPECT_EQ(t.Take().back(), "OnLeftChange(5)");
    t.itf().put_LeftCol(10);  // code: the bar follows without a second event
    EXPECT_EQ(form->sbr_horizontal->value(), 10);
    EXPECT_EQ(t.Take(), (Events{"CommitCellEditor", "CommitCellEditor", "OnLeftChange(10)"}));
    t.itf().put_RightWidth(0);
    EXPECT_EQ(form->pnl_right->width(), 0) << "the right strip has no width";
    t.itf().put_PoleWidth(100);
    EXPECT_EQ(form->pnl_left->width(), 100);
    widget->hide();
}

// One notch of the wheel as the window system delivers it: to the widget
// under the mouse, passed up to its parents while none takes it.
void TurnWheel(QWidget* under, int delta) {
    const QPointF pos(under->width() / 2.0, under->height() / 2.0);
    QWheelEvent ev(pos, under->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&ev);
    qApp->notify(under, &ev);
}

// Over the cells, the headers and either bar, the wheel turns the rows, one
// per two notches.
TEST(ViewWindowTest, TheWheelTurnsTheRowsWhereverTheMouseIs) {
    GridControl t;
    TTabulon& r = t.report();
    r.View = nullptr;
    auto* form = static_cast<TTabulonForm*>(t.control->Widget());
    form->resize(43 + 600 + 16, 300);
    form->show();
    int row = 0;
    for (QWidget* under :
         {static_cast<QWidget*>(form->pnl_cell), static_cast<QWidget*>(form->pnl_top),
          static_cast<QWidget*>(form->sbr_vertical), static_cast<QWidget*>(form->sbr_horizontal)}) {
        SCOPED_TRACE(under->objectName().toStdString());
        TurnWheel(under, -120);
        EXPECT_EQ(r.TopRow, row);
        TurnWheel(under, -120);
        EXPECT_EQ(r.TopRow, ++row);
        EXPECT_EQ(r.LeftCol, 0);
        EXPECT_EQ(form->sbr_vertical->value(), row + 1);
    }
    form->hide();
}

// Over an open date cell's panel the wheel turns the rows as well: it closes
// the panel and leaves the cell's value alone, and the panel's date stays.
TEST(ViewWindowTest, TheWheelOverTheDatePanelTurnsTheRows) {
    testing::ShownGrid g(4, 200);
    TTabulon& r = g.report();
    TCellEditors& e = g.editors();
    g.itf().SetDateCell(1, 2);
    g.itf().SetCellValue(1, 2, u"1999-1-1");
    g.Select(1, 2);
    ASSERT_TRUE(EditorOpen(e.pnl_datetime));
    const QDate today = e.dtp_datetime->date();
    TurnWheel(e.dtp_datetime, -120);
    TurnWheel(e.dtp_datetime, -120);
    EXPECT_EQ(r.TopRow, 1);
    EXPECT_EQ(e.dtp_datetime->date(), today);
    EXPECT_FALSE(EditorOpen(e.pnl_datetime));
    EXPECT_EQ(g.Value(1, 2), "1999-1-1");
}

}  // namespace
}  // namespace tabulon
