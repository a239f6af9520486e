// The member grid's contract, one typed test for both grids: the simple
// table and the report control loaded from the program folder as the
// start-up loads it. Clicks and list picks are real mouse clicks on both.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "editor/mainwin/member_grid_table.h"
#include "editor/mainwin/tabulon_member_grid.h"
#include "editor/report_grid_clicks.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "support/temp_folder.h"
#include "support/window_keys.h"

namespace plenarium {
namespace {

// Counts the paint events of one widget.
class PaintCounter : public QObject {
public:
    // Qt drops the filter by itself when this object is destroyed, so a local counter needs no
    // clean-up. The widget must exist, as the pointer is used unchecked.
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        // False lets the event go on to the widget, so painting is counted but not changed.
        return false;
    }
};

// The test bodies reach what IMemberGrid does not offer through these static functions, and
// ReportGrid has the same set, so either type can be the type parameter. Cells are counted from 1
// here and from 0 in Qt: column 2, row 1 becomes item(0, 1).
struct TableGrid {
    using Grid = TMemberGridTable;
    static std::unique_ptr<Grid> Make() { return std::make_unique<Grid>(); }
    // A Qt item view paints its cells on the viewport, so the paint events arrive there and not at
    // the table itself.
    static QWidget* PaintTarget(Grid& g) { return g.viewport(); }
    static void ClearSelection(Grid& g) { g.clearSelection(); }
    static std::string RowTitle(Grid& g, int row) {
        // Qt returns null for a row that was never given a header item; that reads as an empty
        // title.
        const QTableWidgetItem* item = g.verticalHeaderItem(row - 1);
        return item ? item->text().toStdString() : std::string();
    }
    static bool IsDropCell(Grid& g, int col, int row) { return g.DropList(col, row).has_value(); }
    static int FontSize(Grid& g, int col, int row) {
        // The item is used unchecked, so the cell must have been given one before, as by setting
        // its value or font size.
        return g.item(row - 1, col - 1)->font().pointSize();
    }
    // A real press on the cell.
    static void Click(Grid& g, int col, int row) {
        // visualItemRect answers in viewport coordinates, which is why the click is sent to the
        // viewport.
        const QRect r = g.visualItemRect(g.item(row - 1, col - 1));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
    }
    // Opens the cell's editor; its combo box's items.
    static std::vector<std::string> OpenList(Grid& g, int col, int row) {
        g.setCurrentCell(row - 1, col - 1);
        g.editItem(g.item(row - 1, col - 1));
        auto* combo = g.viewport()->findChild<QComboBox*>();
        // An empty result makes the caller's comparison fail with a readable message when no list
        // editor opened.
        if (!combo) return {};
        std::vector<std::string> items;
        for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
        return items;
    }
    // Opens the cell's text editor.
    static void Edit(Grid& g, int col, int row) {
        g.setCurrentCell(row - 1, col - 1);
        g.editItem(g.item(row - 1, col - 1));
    }
    static void Pick(Grid& g, int index) {
        auto* combo = g.viewport()->findChild<QComboBox*>();
        // A failed assertion leaves only this function; the calling test runs on and fails at its
        // own check of the value.
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
        solwick::testing::SendKey(combo, Qt::Key_Return);
        // Qt's stock delegates answer Return with a queued commit, so the value reaches the cell
        // only once the events have run.
        QApplication::processEvents();
    }
};

// The report control, made by the factory the start-up registers, against a
// registry file of its own.
struct ReportGrid {
    using Grid = TTabulonMemberGrid;
    // Registers the report control, has the registered factory build one grid, and takes the
    // factory out again, so no registration is left for later tests. A null result stops the
    // fixture's SetUp.
    static std::unique_ptr<Grid> Make() {
        // The program's registry file, in a folder that goes with the program.
        static const plenarium::testing::TempFolder folder("plenarium_grid");
        // A static initialiser runs once per process, so every grid made here shares one registry
        // file. The folder is declared first because its path is needed here.
        static const bool registered = [] {
            platform::com::SetRegistryPath((folder.Path() / "registry").string());
            return true;
        }();
        (void)registered;
        if (std::optional<std::string> failure = RegisterReportGrid(SOLWICK_BIN_DIR "/"))
            ADD_FAILURE() << *failure;
        std::unique_ptr<IMemberGrid> made = RegisteredMemberGrid()(nullptr);
        UnregisterMemberGrid();
        auto* grid = dynamic_cast<Grid*>(made.get());
        if (!grid) return nullptr;
        // Ownership moves to the concrete type. Without the release both pointers would delete the
        // grid; when the cast fails, the first pointer still owns and deletes it.
        made.release();
        return std::unique_ptr<Grid>(grid);
    }
    static QWidget* PaintTarget(Grid& g) {
        return g.ControlWidget()->findChild<QWidget*>("pnl_cell");
    }
    static void ClearSelection(Grid& g) { g.Control().SetSelectCell(0, 0, 0, 0); }
    static std::string RowTitle(Grid& g, int row) {
        std::u16string title;
        g.Control().GetPoleText(1, row, title);
        return platform::com::Utf16ToUtf8(title);
    }
    static int FontSize(Grid& g, int col, int row) {
        // Starting from 0 means a call that fills nothing in cannot pass for the expected size.
        int32_t size = 0;
        g.Control().GetCellFontSize(col, row, size);
        return size;
    }
    static bool IsDropCell(Grid& g, int col, int row) {
        int32_t type = 0;
        g.Control().GetCellType(col, row, type);
        return type == 1;
    }
    using Clicks = plenarium::testing::ReportGridClicks;
    static void Click(Grid& g, int col, int row) { Clicks::Click(g, col, row); }
    static std::vector<std::string> OpenList(Grid& g, int col, int row) {
        return Clicks::OpenList(g, col, row);
    }
    static void Pick(Grid& g, int index) { Clicks::Pick(g, index); }
    // A click on a text cell; the first key typed opens its editor.
    static void Edit(Grid& g, int col, int row) { Clicks::Click(g, col, row); }
};

// Each test gets a fresh grid of six columns and three rows, and the ranges used in the tests rest
// on these numbers.
template <class T>
class MemberGridContract : public ::testing::Test {
protected:
    void SetUp() override {
        grid = T::Make();
        ASSERT_NE(grid, nullptr);
        grid->SetColCount(6);
        grid->SetRowCount(3);
        grid->resize(600, 200);
    }
    // Kept as the concrete type because the helpers take it; the tests call the contract itself
    // through an IMemberGrid reference.
    std::unique_ptr<typename T::Grid> grid;
};

using Grids = ::testing::Types<TableGrid, ReportGrid>;
class GridNames {
public:
    template <class T>
    static std::string GetName(int) {
        // Gives readable suite names ending in Table or Report where googletest would use the
        // type's index.
        return std::is_same_v<T, TableGrid> ? "Table" : "Report";
    }
};
TYPED_TEST_SUITE(MemberGridContract, Grids, GridNames);

TYPED_TEST(MemberGridContract, ColumnAndRowCounts) {
    IMemberGrid& g = *this->grid;
    g.SetCellValue(2, 1, "kept");
    g.SetCellValue(6, 1, "last");
    // 0 and -1 are ignored, and 6 is the present count; the value in the last column shows that
    // none of them cleared or rebuilt it.
    for (int n : {0, -1, 6}) {
        g.SetColCount(n);
        EXPECT_EQ(g.ColCount(), 6) << n;
    }
    EXPECT_EQ(g.GetCellValue(6, 1), "last");
    g.SetColCount(8);
    EXPECT_EQ(g.ColCount(), 8);
    EXPECT_EQ(g.GetCellValue(6, 1), "last");
    EXPECT_EQ(g.GetCellValue(8, 1), "");
    g.SetColCount(3);
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.GetCellValue(2, 1), "kept");
    g.SetColCount(6);
    EXPECT_EQ(g.GetCellValue(6, 1), "");  // removed, not hidden

    g.SetRowCount(0);
    EXPECT_EQ(g.RowCount(), 3);
    g.SetRowCount(5);
    EXPECT_EQ(g.RowCount(), 5);
}

TYPED_TEST(MemberGridContract, CellsInsideAndOutside) {
    IMemberGrid& g = *this->grid;
    g.SetCellValue(2, 3, "泵1");
    EXPECT_EQ(g.GetCellValue(2, 3), "泵1");
    g.SetCellFontSize(2, 3, 10);
    EXPECT_EQ(TypeParam::FontSize(*this->grid, 2, 3), 10);
    struct Cell {
        int col, row;
    };
    // One step past the last column and row, then a negative column and row. Writes there are
    // dropped and reads give an empty text.
    for (Cell c : {Cell{7, 1}, Cell{1, 4}, Cell{-1, 1}, Cell{1, -1}}) {
        g.SetCellValue(c.col, c.row, "outside");
        g.SetCellFontSize(c.col, c.row, 10);
        EXPECT_EQ(g.GetCellValue(c.col, c.row), "") << c.col << "," << c.row;
    }
    EXPECT_EQ(g.ColCount(), 6);
    EXPECT_EQ(g.RowCount(), 3);
}

TYPED_TEST(MemberGridContract, SuspendedPaintingRepaintsOnce) {
    IMemberGrid& g = *this->grid;
    g.GridWidget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g.GridWidget()));
    // Lets the paints caused by showing the window finish before the counter is attached.
    QApplication::processEvents();
    PaintCounter paints(TypeParam::PaintTarget(*this->grid));
    g.InvalidatePaint();
    g.SetColCount(7);
    for (int r = 1; r <= 3; ++r) {
        g.SetCellFontSize(7, r, 10);
        g.SetCellValue(7, r, "x" + std::to_string(r));
    }
    // Qt delivers repaints through the event loop; without this call a count of 0 would prove
    // nothing.
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
    g.ValidatePaint();
    QApplication::processEvents();
    // One added column and six cell changes end in a single repaint.
    EXPECT_EQ(paints.count, 1);
}

TYPED_TEST(MemberGridContract, SelectionAndColumnDeletion) {
    IMemberGrid& g = *this->grid;
    TypeParam::ClearSelection(*this->grid);
    // Starting at -1 shows that the zeros were really written by the call.
    int c1 = -1, r1 = -1, c2 = -1, r2 = -1;
    g.GetSelectCell(c1, r1, c2, r2);
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({0, 0, 0, 0}));

    for (int c = 1; c <= 6; ++c) g.SetCellValue(c, 1, "m" + std::to_string(c));
    struct Case {
        int col, count;
    };
    // Refused in turn: all six columns, a start before the first, a start past the last, and a
    // count of nothing.
    for (Case c : {Case{1, 6}, Case{0, 1}, Case{7, 1}, Case{1, 0}}) {
        g.DeleteCol(c.col, c.count);
        EXPECT_EQ(g.ColCount(), 6) << c.col << "," << c.count;
    }
    // The count is cut to what is there: from column 2 on, five columns go and column 1 stays.
    g.DeleteCol(2, 99);
    EXPECT_EQ(g.ColCount(), 1);
    EXPECT_EQ(g.GetCellValue(1, 1), "m1");
}

TYPED_TEST(MemberGridContract, RowTitles) {
    IMemberGrid& g = *this->grid;
    g.SetPoleText(1, 2, "名称");
    EXPECT_EQ(TypeParam::RowTitle(*this->grid, 2), "名称");
    g.SetPoleText(1, 9, "outside");  // ignored
    EXPECT_EQ(g.RowCount(), 3);
}

// The list forms' protocol: a click keeps the value and makes the cell a
// drop-down cell; its list comes from the host when it opens.
TYPED_TEST(MemberGridContract, ClickedCellOpensTheHostsList) {
    IMemberGrid& g = *this->grid;
    g.GridWidget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g.GridWidget()));
    g.SetCellValue(2, 1, "Pump 1");
    std::vector<std::pair<int, int>> clicks, opened;
    g.OnCellLDown = [&](int col, int row) {
        clicks.emplace_back(col, row);
        // The value is read before the cell changes type and written back after, so it survives
        // whatever the change does to the text.
        const std::string v = g.GetCellValue(col, row);
        g.SetDropCell(col, row, {});
        g.SetCellValue(col, row, v);
    };
    g.OnDropDown = [&](int col, int row, std::string& list) {
        opened.emplace_back(col, row);
        EXPECT_EQ(list, "");
        // Each entry ends with a carriage return, and the last one must not add an empty fourth
        // item.
        list = "Pump 1\rPump 2\r泵3\r";
    };
    TypeParam::Click(*this->grid, 2, 1);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_TRUE(TypeParam::IsDropCell(*this->grid, 2, 1));
    EXPECT_EQ(g.GetCellValue(2, 1), "Pump 1");
    EXPECT_EQ(TypeParam::OpenList(*this->grid, 2, 1),
              (std::vector<std::string>{"Pump 1", "Pump 2", "泵3"}));
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{2, 1}}));
    // The index counts from 0, so 2 picks the third entry.
    TypeParam::Pick(*this->grid, 2);
    EXPECT_EQ(g.GetCellValue(2, 1), "泵3");
}

// What is typed into a cell's open editor reaches the cell by EndEdit, as
// the focus leaving for another window control does not make it; without an
// open editor EndEdit changes nothing.
TYPED_TEST(MemberGridContract, EndEditStoresTheOpenEditorsText) {
    IMemberGrid& g = *this->grid;
    g.GridWidget()->show();
    // Typed keys go to the widget with the focus, so the window has to be active first.
    QApplication::setActiveWindow(g.GridWidget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(g.GridWidget()));
    g.SetCellValue(2, 1, "old");
    g.EndEdit();
    EXPECT_EQ(g.GetCellValue(2, 1), "old");
    TypeParam::Edit(*this->grid, 2, 1);
    // The typed text replaces the old value; the result is "Fan 1" with nothing left of "old".
    solwick::testing::TypeAtFocus("Fan 1");
    g.EndEdit();
    EXPECT_EQ(g.GetCellValue(2, 1), "Fan 1");
    // The editor is already closed, so a second call must leave the stored text alone.
    g.EndEdit();
    EXPECT_EQ(g.GetCellValue(2, 1), "Fan 1");
}

}  // namespace
}  // namespace plenarium
