// Grid structure: inserting, deleting and appending columns and rows, the
// counts, merging and splitting, and what moves with the cells.
#include <gtest/gtest.h>

#include "grid_fixtures.h"

namespace tabulon {
namespace {

using namespace platform::com;

using testing::GridControl;
using Events = std::vector<std::string>;

// Each test gets a fresh control and sees it from two sides: through the interface, which counts
// columns and rows from 1, and through the report's own records, which count from 0. `r` and `itf`
// are initialised from `t`, so `t` must stay declared before them.
struct StructureTest : ::testing::Test {
    GridControl t;
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();

    // Taking the events here drops those of the selection itself, so the next Take() shows what
    // the step under test raised. A failed ASSERT_EQ returns from this helper but does not stop
    // the calling test.
    void Select(int c1, int r1, int c2, int r2) {
        ASSERT_EQ(itf.SetSelectCell(c1, r1, c2, r2), S_OK);
        t.Take();
    }
    std::vector<int> Selection() {
        int32_t c1, r1, c2, r2;
        itf.GetSelectCell(c1, r1, c2, r2);
        return {c1, r1, c2, r2};
    }
    // Yields the sign (0 plain, 1 master, 2 covered) followed by the block's corners, shifted from
    // the stored zero-based indexes to the interface's one-based ones. Five zeros therefore mean a
    // plain cell whose four stored indexes are all -1.
    std::vector<int> Block(int col, int row) {
        const TReportCell& c = t.cell(col, row);
        return {c.CellSign, c.MasterCol + 1, c.MasterRow + 1, c.EndCol + 1, c.EndRow + 1};
    }
    std::string Value(int col, int row) {
        std::u16string v;
        itf.GetCellValue(col, row, v);
        return platform::com::Utf16ToUtf8(v);
    }
    // Cells sit where the headers say.
    void ExpectPositions() {
        // Rebuilds the running sums of column widths and row heights and compares them with the X
        // and Y stored in the cells, covered ones included. With 80 px columns, the cells of index
        // 2 must have X = 160. `y` starts again at 0 for each column.
        int x = 0;
        for (int c = 0; c < r.ColCount; ++c) {
            int y = 0;
            for (int rw = 0; rw < r.RowCount; ++rw) {
                const TReportCell& cell = r.Cells[c][rw];
                ASSERT_EQ(cell.X, x) << c << "," << rw;
                ASSERT_EQ(cell.Y, y) << c << "," << rw;
                y += r.RowPole.Sizes[rw];
            }
            x += r.ColPole.Sizes[c];
        }
        // The header arrays have to be resized together with the counts. Titles are checked for
        // the columns and sizes for the rows.
        ASSERT_EQ(r.ColPole.Titles.size(), static_cast<size_t>(r.ColCount));
        ASSERT_EQ(r.RowPole.Sizes.size(), static_cast<size_t>(r.RowCount));
    }
};

// An edge inside the deleted range is pulled to the nearest surviving cell, and an edge behind it
// moves up by the count. Selecting columns 4 to 6 and deleting 3 and 4 leaves old 5 and 6, now 3
// and 4. If the whole selection goes, as with 3 to 4 when 2 to 5 are deleted, it becomes 0,0,0,0.
// OnInputChange is expected when the selection's first corner is moved or deleted, not when the
// far edge alone shrinks.
TEST_F(StructureTest, DeletionMovesTheSelection) {
    struct Case {
        std::array<int, 4> selection;
        bool columns;
        int from, count;
        std::vector<int> after;
        Events events;
    } cases[] = {
        {{2, 2, 4, 5}, true, 3, 5, {2, 2, 2, 5}, {"OnSelectChange(2,2,2,5)"}},
        {{2, 2, 4, 5}, false, 4, 5, {2, 2, 4, 3}, {"OnSelectChange(2,2,4,3)"}},
        {{3, 1, 4, 2}, true, 2, 4, {0, 0, 0, 0}, {"OnInputChange(0,0)", "OnSelectChange(0,0,0,0)"}},
        {{4, 2, 6, 3}, true, 3, 2, {3, 2, 4, 3}, {"OnInputChange(3,2)", "OnSelectChange(3,2,4,3)"}},
        {{6, 2, 7, 3}, true, 2, 2, {4, 2, 5, 3}, {"OnInputChange(4,2)", "OnSelectChange(4,2,5,3)"}},
        {{1, 1, 2, 2}, true, 5, 2, {1, 1, 2, 2}, {}},
        // The input cell's column (row) goes and the next takes its
        // coordinates: the input cell moved, to another cell's content.
        {{3, 1, 4, 2}, true, 3, 1, {3, 1, 3, 2}, {"OnInputChange(3,1)", "OnSelectChange(3,1,3,2)"}},
        {{1, 3, 2, 4},
         false,
         3,
         1,
         {1, 3, 2, 3},
         {"OnInputChange(1,3)", "OnSelectChange(1,3,2,3)"}},
    };
    for (const Case& c : cases) {
        // A new report for each case undoes the previous deletion. It must come before Select,
        // which also discards the events raised by the reset.
        itf.NewReport(30, 100);
        Select(c.selection[0], c.selection[1], c.selection[2], c.selection[3]);
        if (c.columns)
            itf.DeleteCol(c.from, c.count);
        else
            itf.DeleteRow(c.from, c.count);
        Events events = t.Take();
        // The tables list the selection events alone, so the editor commit is removed before
        // comparing.
        std::erase(events, "CommitCellEditor");
        EXPECT_EQ(Selection(), c.after) << c.from << "," << c.count;
        EXPECT_EQ(events, c.events) << c.from << "," << c.count;
    }
}

TEST_F(StructureTest, DeletionShrinksSplitsAndMovesBlocks) {
    itf.SetCellValue(2, 2, u"master");
    itf.MergeCell(2, 2, 4, 3);  // B2:D3
    // Columns C and D go, so B2:D3 keeps one column and two rows: 80 px wide and 2 * 19 = 38 px
    // high. It is still a block, with B3 covered.
    itf.DeleteCol(3, 2);
    EXPECT_EQ(Block(2, 2), (std::vector<int>{1, 2, 2, 2, 3}));
    EXPECT_EQ(Block(2, 3), (std::vector<int>{2, 2, 2, 2, 3}));
    EXPECT_EQ(t.cell(2, 2).Width, 80);
    EXPECT_EQ(t.cell(2, 2).Height, 38);
    EXPECT_EQ(Value(2, 2), "master");

    itf.NewReport(30, 100);
    itf.MergeCell(2, 2, 3, 2);  // B2:C2
    // A block cut down to one cell must lose its block marks as well as its extra width.
    itf.DeleteCol(3, 1);
    EXPECT_EQ(Block(2, 2), (std::vector<int>{0, 0, 0, 0, 0})) << "B2 a plain cell";
    EXPECT_EQ(t.cell(2, 2).Width, 80);

    itf.NewReport(30, 100);
    itf.MergeCell(2, 2, 6, 2);  // B2:F2 loses C:D and ends at D
    itf.MergeCell(8, 1, 9, 1);  // H1:I1 moves to F1:G1
    // The unequal width shows that the master is measured from the surviving columns. B, old E and
    // old F add up to 80 + 50 + 80 = 210, whereas taking two default widths off a stale total
    // would give another result.
    itf.SetColWidth(5, 50);
    itf.DeleteCol(3, 2);
    EXPECT_EQ(Block(2, 2), (std::vector<int>{1, 2, 2, 4, 2}));
    EXPECT_EQ(t.cell(2, 2).Width, 80 + 50 + 80);
    EXPECT_EQ(Block(4, 2), (std::vector<int>{2, 2, 2, 4, 2}));
    EXPECT_EQ(Block(6, 1), (std::vector<int>{1, 6, 1, 7, 1}));
    EXPECT_EQ(Block(7, 1), (std::vector<int>{2, 6, 1, 7, 1}));

    itf.NewReport(30, 100);
    itf.MergeCell(3, 2, 5, 3);  // C2:E3 starts in the deleted columns
    // Deleting B and C takes the master's column away. The remaining cells of the block, old D and
    // E, are not given a new master but become plain cells in columns 2 and 3.
    itf.DeleteCol(2, 2);
    EXPECT_EQ(Block(2, 2), (std::vector<int>{0, 0, 0, 0, 0})) << "old D2 a plain cell";
    EXPECT_EQ(Block(3, 3), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(t.cell(2, 2).Width, 80);
    ExpectPositions();
}

TEST_F(StructureTest, InsertionGrowsAndMovesBlocks) {
    itf.SetCellValue(2, 2, u"m");
    itf.MergeCell(2, 2, 4, 3);  // B2:D3
    // Column 3 lies inside the block B:D, so the block grows by the two new columns and ends at 4
    // + 2 = 6. Row 4 is below it, and its new cells stay plain.
    itf.InsertCol(3, 2);
    EXPECT_EQ(Block(2, 2), (std::vector<int>{1, 2, 2, 6, 3}));
    EXPECT_EQ(Block(3, 2), (std::vector<int>{2, 2, 2, 6, 3}))
        << "new cells inside the block are covered";
    EXPECT_EQ(Block(4, 3), (std::vector<int>{2, 2, 2, 6, 3}));
    EXPECT_EQ(Block(6, 3), (std::vector<int>{2, 2, 2, 6, 3}));
    EXPECT_EQ(Block(3, 4), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(t.cell(2, 2).Width, 240 + 2 * 80);
    // Inserting at the block's first column pushes the block along without widening it: 2 to 6
    // becomes 3 to 7. The row insertion at 2 below does the same downwards.
    itf.InsertCol(2, 1);
    EXPECT_EQ(Block(3, 2), (std::vector<int>{1, 3, 2, 7, 3})) << "the whole block moves";
    EXPECT_EQ(Value(3, 2), "m");
    itf.InsertRow(2, 1);
    EXPECT_EQ(Block(3, 3), (std::vector<int>{1, 3, 3, 7, 4}));
    // Row 4 is the last row of the block, which still counts as inside. Rows 3 to 4 become 3 to 6,
    // four rows of 19 px.
    itf.InsertRow(4, 2);
    EXPECT_EQ(Block(3, 3), (std::vector<int>{1, 3, 3, 7, 6}));
    EXPECT_EQ(t.cell(3, 3).Height, 4 * 19);
    EXPECT_EQ(Block(7, 5), (std::vector<int>{2, 3, 3, 7, 6}));
    ExpectPositions();

    Select(4, 10, 5, 11);
    // Column 5 is the selection's right edge. The new column goes in before it, so the selection
    // widens from 4-5 to 4-6 while its first corner stays.
    itf.InsertCol(5, 1);
    EXPECT_EQ(Selection(), (std::vector<int>{4, 10, 6, 11}));
    Events events = t.Take();
    EXPECT_EQ(events.back(), "OnSelectChange(4,10,6,11)");
    // Rows inserted above move both corners by 3, and with them the input cell. The order is part
    // of the check: the editor is committed first, then the input cell is reported, then the
    // selection.
    itf.InsertRow(1, 3);
    EXPECT_EQ(Selection(), (std::vector<int>{4, 13, 6, 14}));
    EXPECT_EQ(t.Take(),
              (Events{"CommitCellEditor", "OnInputChange(4,13)", "OnSelectChange(4,13,6,14)"}));
}

// A custom title travels with its column, while a default one is made from the current index.
// "Custom" goes from 4 to 3 on the deletion and back to 4 on the insertion, and the columns around
// it are lettered anew. The first argument of the pole calls picks columns (0) or rows (1).
TEST_F(StructureTest, TitlesMoveOrFollowTheirIndex) {
    itf.SetPoleText(0, 4, u"Custom");
    itf.DeleteCol(2, 1);
    std::u16string title;
    itf.GetPoleText(0, 3, title);
    EXPECT_EQ(title, u"Custom");
    itf.GetPoleText(0, 4, title);
    EXPECT_EQ(title, u"D") << "old E's default title";
    itf.InsertCol(1, 1);
    itf.GetPoleText(0, 4, title);
    EXPECT_EQ(title, u"Custom");
    itf.GetPoleText(0, 1, title);
    EXPECT_EQ(title, u"A");
    itf.GetPoleText(0, 2, title);
    EXPECT_EQ(title, u"B");
    itf.InsertRow(1, 2);
    itf.GetPoleText(1, 3, title);
    EXPECT_EQ(title, u"3");
}

TEST_F(StructureTest, CountsAndArgumentsOutOfRange) {
    itf.SetCellValue(6, 100, u"last kept");
    itf.SetPoleText(0, 6, u"F!");
    // Cutting 30 columns to 6 must keep the content and title of column 6, the last one left.
    // Growing to 8 afterwards must give column 8 its default title.
    ASSERT_EQ(itf.put_ColCount(6), S_OK);
    int32_t n;
    itf.get_ColCount(n);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(Value(6, 100), "last kept");
    std::u16string title;
    itf.GetPoleText(0, 6, title);
    EXPECT_EQ(title, u"F!");
    itf.GetPoleText(0, 1, title);
    EXPECT_EQ(title, u"A");
    itf.put_ColCount(8);
    itf.GetPoleText(0, 8, title);
    EXPECT_EQ(title, u"H");
    ExpectPositions();

    t.Take();
    // The flag and the emptied event log act as tripwires: a call that changed the report would
    // clear Saved or leave an event.
    r.Saved = true;
    // With 8 columns these calls succeed and do nothing. Position 9 is out of range for inserting
    // too, so InsertCol does not append. DeleteCol(1, 8) would leave no column. The others pass a
    // count of zero, the present count, a one-cell or reversed merge, or a split starting at
    // column 0.
    for (auto call : std::initializer_list<std::function<HRESULT()>>{
             [&] { return itf.InsertCol(0, 1); }, [&] { return itf.InsertCol(9, 1); },
             [&] { return itf.InsertCol(1, 0); }, [&] { return itf.DeleteCol(1, 8); },
             [&] { return itf.DeleteCol(9, 1); }, [&] { return itf.DeleteCol(1, 0); },
             [&] { return itf.AppendCol(0); }, [&] { return itf.put_ColCount(0); },
             [&] { return itf.put_ColCount(8); }, [&] { return itf.MergeCell(2, 2, 2, 2); },
             [&] { return itf.MergeCell(2, 2, 1, 3); }, [&] { return itf.SplitCell(0, 1, 2, 2); }})
        EXPECT_EQ(call(), S_OK);
    itf.get_ColCount(n);
    EXPECT_EQ(n, 8);
    EXPECT_TRUE(r.Saved);
    EXPECT_TRUE(t.Take().empty()) << "not even the editor is committed";

    // A count that runs past the end is cut to the columns there are. This works from column 2
    // because column 1 remains.
    ASSERT_EQ(itf.DeleteCol(2, 1000), S_OK);
    itf.get_ColCount(n);
    EXPECT_EQ(n, 1) << "only column A remains";

    // The size limits, before any change.
    EXPECT_EQ(itf.put_RowCount(kMaxRows + 1), E_INVALIDARG);
    EXPECT_EQ(itf.AppendRow(kMaxRows), E_INVALIDARG);
    // One column is left at this point, so adding kMaxColumns goes one over the limit.
    EXPECT_EQ(itf.InsertCol(1, kMaxColumns), E_INVALIDARG);
    // 100 + INT32_MAX does not fit in 32 bits. The limit has to be tested without letting that sum
    // wrap to a negative number that would pass.
    EXPECT_EQ(itf.InsertRow(1, INT32_MAX), E_INVALIDARG);
    itf.get_RowCount(n);
    EXPECT_EQ(n, 100);
}

TEST_F(StructureTest, MergeDissolvesTouchedBlocksWhole) {
    itf.SetCellValue(2, 2, u"b2");
    itf.SetCellValue(3, 3, u"c3");
    itf.MergeCell(2, 2, 3, 3);  // B2:C3
    EXPECT_EQ(Value(3, 3), "") << "covered content is reset";
    itf.SetCellValue(1, 1, u"a1");
    // A1:B2 overlaps the older block B2:C3 in B2 alone, yet that whole block is dissolved first.
    // B3, C2 and C3 end up plain and empty, and B2 is covered by the new master A1.
    itf.MergeCell(1, 1, 2, 2);
    EXPECT_EQ(Block(1, 1), (std::vector<int>{1, 1, 1, 2, 2}));
    EXPECT_EQ(Block(2, 2), (std::vector<int>{2, 1, 1, 2, 2}));
    for (auto [c, rw] : {std::pair{2, 3}, {3, 2}, {3, 3}}) {
        EXPECT_EQ(Block(c, rw), (std::vector<int>{0, 0, 0, 0, 0})) << c << "," << rw;
        EXPECT_EQ(Value(c, rw), "");
    }
    EXPECT_EQ(Value(1, 1), "a1");
    EXPECT_EQ(t.cell(1, 1).Width, 160);
    EXPECT_EQ(t.cell(1, 1).Height, 38);

    // Splitting at a covered cell dissolves the whole block.
    ASSERT_EQ(itf.SplitCell(2, 2, 2, 2), S_OK);
    EXPECT_EQ(Block(1, 1), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(t.cell(1, 1).Width, 80);

    // A merge that covers the input cell moves it to the selection's corner.
    Select(3, 3, 3, 3);
    // The input cell C3 would be covered, so it moves to B2, the master. The selection grows from
    // one cell to the whole block.
    itf.MergeCell(2, 2, 4, 4);
    EXPECT_EQ(Selection(), (std::vector<int>{2, 2, 4, 4}));
    int32_t c, rw;
    itf.GetInputCell(c, rw);
    EXPECT_EQ(std::pair(c, rw), std::pair(2, 2));
    EXPECT_EQ(t.Take(),
              (Events{"CommitCellEditor", "OnInputChange(2,2)", "OnSelectChange(2,2,4,4)"}));

    int32_t c1 = 3, r1 = 3, c2 = 3, r2 = 3;
    // The four arguments are both input and output: C3 comes back as its block B2:D4. The next
    // call is cut to the grid, columns -5 to 100 becoming 1 to 30 and row 0 becoming 1. The
    // reversed range is returned as given although its corners span part of the block.
    itf.GetExpandCell(c1, r1, c2, r2);
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({2, 2, 4, 4}));
    c1 = -5, r1 = 0, c2 = 100, r2 = 1;
    itf.GetExpandCell(c1, r1, c2, r2);
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({1, 1, 30, 1}));
    c1 = 5, r1 = 1, c2 = 2, r2 = 3;
    itf.GetExpandCell(c1, r1, c2, r2);
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({5, 1, 2, 3}))
        << "reversed: unexpanded";
}

// Cells that leave a block get back their own size and a layout for it.
TEST_F(StructureTest, CellsLeavingABlockFitTheirOwnCell) {
    itf.MergeCell(2, 2, 3, 3);
    // B2 was a master of 160 x 38 px before this merge. As a covered cell of A1:D4 it must hold
    // its own 80 x 19 px again.
    itf.MergeCell(1, 1, 4, 4);  // encloses B2:C3 whole
    EXPECT_EQ(Block(2, 2), (std::vector<int>{2, 1, 1, 4, 4}));
    EXPECT_EQ(std::pair(t.cell(2, 2).Width, t.cell(2, 2).Height), std::pair(80, 19));

    // Text set on a covered record, then its column widened while covered.
    itf.SetCellValue(3, 2, u"x");
    itf.SetCellHAlignment(3, 2, 2);
    // At 5 px a character the right-aligned "x" belongs at 200 - 5 - 2 = 193. A layout left over
    // from the 80 px column would put it at 73, which the comparison below would show.
    itf.SetColWidth(3, 200);
    itf.SplitCell(1, 1, 4, 4);
    for (auto [c, rw] : {std::pair{2, 2}, {3, 2}}) {
        TReportCell& cell = t.cell(c, rw);
        EXPECT_EQ(cell.CellSign, 0);
        EXPECT_EQ(std::pair(cell.Width, cell.Height), std::pair(c == 3 ? 200 : 80, 19));
        // This has to be a copy, because LayoutCell replaces the cell's lines. The split must
        // already have left what a fresh layout gives. The hook takes zero-based indexes, hence
        // the - 1.
        std::vector<TCellStrings> shown = cell.Lines.get();
        r.Hooks->LayoutCell(r, c - 1, rw - 1);
        ASSERT_EQ(shown.size(), cell.Lines.get().size()) << c << "," << rw;
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(std::pair(shown[i].X, shown[i].Y),
                      std::pair(cell.Lines.get()[i].X, cell.Lines.get()[i].Y))
                << c << "," << rw;
    }
}

TEST_F(StructureTest, FrozenRangeStaysInsideTheGrid) {
    itf.SetFrozenCol(1, 3);
    itf.SetFrozenRow(0, 2);
    // Two columns cannot hold three frozen ones and still scroll, so the frozen end is cut from 3
    // to 1. LeftCol can then be index 1 alone, and the scroll bar starts at column 2, the same
    // column counted from 1.
    ASSERT_EQ(itf.put_ColCount(2), S_OK);
    int32_t s, e;
    itf.GetFrozenCol(s, e);
    EXPECT_EQ(e, 1) << "cut so that one column scrolls";
    EXPECT_GE(r.LeftCol, r.FrozenColEnd);
    EXPECT_LT(r.LeftCol, r.ColCount);
    EXPECT_EQ(r.HorzBar.Min, 2);
    EXPECT_EQ(r.ColEdges, (std::vector<int>{0, 80, 160}));
    // A single row is left. It has to scroll, so nothing can stay frozen.
    itf.DeleteRow(2, 99);
    itf.GetFrozenRow(s, e);
    EXPECT_EQ(std::pair(s, e), std::pair(0, 0));
    EXPECT_EQ(r.TopRow, 0);
    // Views of the cut grid read no size past it.
    int32_t v;
    itf.get_DisplayColCount(v);
    EXPECT_EQ(v, 2);
    // The interface counts from 1, so column 2 is stored as index 1.
    itf.put_LeftCol(2);
    EXPECT_EQ(r.LeftCol, 1);
}

TEST_F(StructureTest, DeleteAfterScrollingPullsTheViewBack) {
    // Column 20 is itself among the deleted columns 10 to 24. Of the 15 left, 629 / 80 gives 7
    // whole ones, so the view goes back to column 15 - 7 + 1 = 9, index 8.
    itf.put_LeftCol(20);
    t.Take();
    itf.DeleteCol(10, 15);  // 15 columns remain; in 629 px the last 7 fit from column 9
    EXPECT_EQ(r.LeftCol, 8);
    Events events = t.Take();
    EXPECT_NE(std::find(events.begin(), events.end(), "OnLeftChange(9)"), events.end());
    ExpectPositions();
}

// The row twin of the column cases: a block that reaches into the deleted
// rows shrinks or becomes a plain cell, one that starts in them is split,
// one below them moves up.
TEST_F(StructureTest, RowDeletionShrinksSplitsAndMovesBlocks) {
    // The second case starts with rows 2 to 6 and loses 3 and 4, leaving 5 - 2 = 3 rows of 19 px,
    // which is 57. The last one lies below the deleted rows 2 and 3, so rows 8 to 9 become 6 to 7.
    struct Case {
        std::array<int, 4> block;
        int from, count;
        std::array<int, 2> at;  // a cell of the block after the deletion
        std::vector<int> after;
        int masterHeight;  // 0: not a master after the deletion
    } cases[] = {
        {{2, 2, 3, 4}, 3, 5, {3, 2}, {2, 2, 2, 3, 2}, 19},
        {{2, 2, 3, 6}, 3, 2, {3, 4}, {2, 2, 2, 3, 4}, 57},
        {{3, 2, 3, 3}, 3, 1, {3, 2}, {0, 0, 0, 0, 0}, 19},
        {{2, 3, 3, 5}, 2, 2, {3, 3}, {0, 0, 0, 0, 0}, 0},
        {{2, 8, 3, 9}, 2, 2, {3, 7}, {2, 2, 6, 3, 7}, 0},
    };
    for (const Case& c : cases) {
        itf.NewReport(30, 100);
        itf.MergeCell(c.block[0], c.block[1], c.block[2], c.block[3]);
        itf.DeleteRow(c.from, c.count);
        // Names the block in failures raised inside ExpectPositions, whose own messages give just
        // the cell.
        SCOPED_TRACE(std::to_string(c.block[0]) + "," + std::to_string(c.block[1]));
        EXPECT_EQ(Block(c.at[0], c.at[1]), c.after);
        if (c.masterHeight) {
            const TReportCell& m = t.cell(c.block[0], c.block[1]);
            EXPECT_EQ(m.Height, c.masterHeight);
            // `after[0]` tells whether a block is left. If so, the master still spans its original
            // columns, since deleting rows must not touch the width. A plain cell is back at 80
            // px.
            EXPECT_EQ(m.Width, c.after[0] ? 80 * (c.block[2] - c.block[0] + 1) : 80);
        }
        ExpectPositions();
    }
}

}  // namespace
}  // namespace tabulon
