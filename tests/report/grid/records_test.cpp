// Cell and header records: column letters, appending, resizing with merged
// blocks, and the cell test of Find.
#include <gtest/gtest.h>

#include "report/grid/tabulon.h"
#include "report/grid/tabulon_error.h"
#include "tabulon_fixtures.h"

namespace tabulon {
namespace {

// Checks the grid's data records: conversion between column numbers and letters, the text type
// that cells store, and how a report keeps positions, sizes and merged blocks consistent when it
// grows or is resized. The letter and text tests stand alone, while the others share a fixture
// that builds a new report of 30 columns by 100 rows, each cell 80 by 19 pixels. Cells are indexed
// column first from 0, but the resize calls number columns and rows from 1. Layout requests reach
// a recording hook, so the tests can check their number and order.
TEST(ColumnLettersTest, BijectiveBase26BothWays) {
    struct Case {
        int index;
        const char* letters;
    } cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"},
                 {16383, "XFD"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnLetters(c.index), c.letters) << c.index;
        // ColumnLetters counts from 0 and ColumnIndex from 1, so a round trip gains one: 52 gives
        // "BA", which reads back as 2 * 26 + 1 = 53.
        EXPECT_EQ(ColumnIndex(c.letters), c.index + 1) << c.letters;
    }
    EXPECT_EQ(ColumnLetters(-1), "");
    EXPECT_EQ(ColumnIndex(""), 0);
}

TEST(ColumnLettersTest, LongLetterGroupsDoNotOverflow) {
    // 26^7 already passes 2^31; the value only says "out of range".
    EXPECT_FALSE(ColumnIndexInRange(ColumnIndex("ZZZZZZZ")));
    EXPECT_FALSE(ColumnIndexInRange(ColumnIndex(std::string(200, 'Z'))));
    // In range means that the value fits an int, not that the grid has such a column; one letter
    // further is already too far.
    EXPECT_TRUE(ColumnIndexInRange(ColumnIndex("FXSHRXW")));  // 2147483647
    EXPECT_EQ(ColumnIndex("FXSHRXW"), 2147483647);
    EXPECT_FALSE(ColumnIndexInRange(ColumnIndex("FXSHRXX")));
    // Any byte counts (code - 64), as callers rely on; far below zero too.
    EXPECT_EQ(ColumnIndex("1"), '1' - 64);
    // Each byte counts 1 - 64 = -63, so a hundred of them fall far below the smallest int and must
    // not wrap back into range.
    EXPECT_FALSE(ColumnIndexInRange(ColumnIndex(std::string(100, '\x01'))));
}

TEST(CellTextTest, HoldsAnyBytesInlineOrOnTheHeap) {
    // The lengths straddle 15, the longest text kept inline.
    for (size_t n : {0, 1, 14, 15, 16, 40}) {
        std::string bytes(n, '\0');
        for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(0x80 + i);  // GBK-like
        TCellText t = bytes;
        EXPECT_EQ(t.size(), n);
        EXPECT_EQ(t.view(), bytes);
        EXPECT_EQ(t.c_str()[n], '\0');
        // Declarators are initialised from left to right, so copy is complete before it is moved
        // from.
        TCellText copy = t, moved = std::move(copy);
        EXPECT_EQ(moved, bytes);
        // A moved-from text must be empty, which is more than std::string promises.
        EXPECT_TRUE(copy.empty());
    }
    TCellText t = "0123456789";
    t += "abcdefghij";  // past the inline bytes
    EXPECT_EQ(t, "0123456789abcdefghij");
    // The view points into the buffer being replaced, so the assignment must not release or
    // overwrite those bytes before it has copied them.
    t = std::string_view(t).substr(5);  // from its own bytes
    EXPECT_EQ(t, "56789abcdefghij");
    t = std::string_view(t).substr(1, 3);
    EXPECT_EQ(t, "678");
    t.clear();
    EXPECT_TRUE(t.empty());
    // Byte-wise order: a GBK lead byte sorts after ASCII.
    EXPECT_LT(TCellText("Z"), TCellText("\xB0\xA1"));
    // A report holds one record per cell, 3000 in a new one, so a field that makes the record
    // larger is noticed here.
    EXPECT_EQ(sizeof(TReportCell), 112u);
}

TEST(CellTextTest, EveryShortLengthFromItsOwnOrHeapBytes) {
    const std::string all = "0123456789abcdefghij";
    for (size_t n = 0; n <= 15; ++n) {
        // Takes the first n and the last n of 15 bytes. With n = 10 the second pass moves bytes 5
        // to 14 onto 0 to 9, so source and target overlap.
        for (size_t from : {size_t(0), 15 - n}) {
            TCellText inlined = std::string_view(all).substr(0, 15);
            inlined = std::string_view(inlined).substr(from, n);  // overlapping itself
            EXPECT_EQ(inlined, all.substr(from, n)) << n;
            // Old bytes still follow the shortened text, so the terminator has to be written anew.
            EXPECT_EQ(inlined.c_str()[n], '\0');
        }
        TCellText heap = all;
        // Here the source lies in the heap block that a short result no longer needs.
        heap = std::string_view(heap).substr(5, n);
        EXPECT_EQ(heap, all.substr(5, n)) << n;
        const TCellText copy = heap;
        EXPECT_EQ(copy, all.substr(5, n));
    }
}

class RecordsTest : public ::testing::Test {
protected:
    RecordsTest() {
        auto h = std::make_unique<testing::RecordingHooks>();
        // Taken before the move, which leaves h null. The report's setup receives ownership, so
        // this pointer is only for looking at the recorded calls.
        hooks = h.get();
        report = std::make_unique<TTabulon>(TTabulonSetup{std::move(h), nullptr, nullptr});
    }
    // A merged block with its master at (c1, r1), the way merging leaves it.
    void Merge(int c1, int r1, int c2, int r2) {
        // Coordinates count from 0 and include both ends. The master gets sign 1 and covered cells
        // 2, and all of them name the same master and end cell.
        for (int c = c1; c <= c2; ++c)
            for (int r = r1; r <= r2; ++r) {
                TReportCell& cell = report->Cells[c][r];
                cell.CellSign = c == c1 && r == r1 ? 1 : 2;
                cell.MasterCol = c1;
                cell.MasterRow = r1;
                cell.EndCol = c2;
                cell.EndRow = r2;
            }
        TReportCell& master = report->Cells[c1][r1];
        // Only the master spans the block; covered cells keep the size of their own column and
        // row. For A1:C2 at default sizes it becomes 240 by 38.
        master.Width = master.Height = 0;
        for (int c = c1; c <= c2; ++c) master.Width += report->ColPole.Sizes[c];
        for (int r = r1; r <= r2; ++r) master.Height += report->RowPole.Sizes[r];
    }

    testing::RecordingHooks* hooks;
    std::unique_ptr<TTabulon> report;
};

TEST_F(RecordsTest, NewCellHasItsDefaults) {
    // Column 3 starts at 3 * 80 = 240 and row 5 at 5 * 19 = 95; -1 marks a cell outside any merged
    // block.
    const TReportCell& cell = report->Cells[3][5];
    EXPECT_EQ(cell.X, 240);
    EXPECT_EQ(cell.Y, 95);
    EXPECT_EQ(cell.Width, 80);
    EXPECT_EQ(cell.Height, 19);
    EXPECT_EQ(cell.VAlignment, 1);
    EXPECT_TRUE(cell.Stretch);
    EXPECT_EQ(cell.BackColor, 0xFFFFFFu);
    EXPECT_EQ(cell.MasterCol, -1);
    EXPECT_EQ(cell.EndRow, -1);
    EXPECT_EQ(cell.Font.Name(), "\xCB\xCE\xCC\xE5");  // 宋体
    EXPECT_EQ(cell.Font.Size(), 12);
    EXPECT_EQ(cell.Font.Color(), 0u);
    EXPECT_EQ(cell.Font.Style(), 0);
}

TEST_F(RecordsTest, CellFontsAreSeparateValues) {
    report->Cells[0][0].Font.SetSize(20);
    EXPECT_EQ(report->Cells[0][0].Font.Size(), 20);
    EXPECT_EQ(report->Cells[0][1].Font.Size(), 12);
}

TEST_F(RecordsTest, AddColumnsAppendsAfterTheLastColumn) {
    report->Cells[29][0].Text = "kept";
    report->ResizeRow(3, 0);
    // Applies to columns added from now on; existing ones keep their 80 pixels.
    report->CellWidth = 50;
    report->AddColumns(2);
    ASSERT_EQ(report->ColCount, 32);
    EXPECT_EQ(report->ColPole.Count, 32);
    EXPECT_EQ(report->ColPole.Titles[30], "AE");
    EXPECT_EQ(report->ColPole.Titles[31], "AF");
    EXPECT_EQ(report->ColPole.Sizes[30], 50);
    EXPECT_EQ(report->Cells[30][0].X, 30 * 80);
    EXPECT_EQ(report->Cells[31][0].X, 30 * 80 + 50);
    EXPECT_EQ(report->Cells[31][0].Width, 50);
    // Four rows lie above index 4, but only three of them have any height.
    EXPECT_EQ(report->Cells[30][4].Y, 3 * 19);  // row 3 is 0 px high now
    EXPECT_EQ(report->Cells[30][2].Height, 0);
    EXPECT_EQ(report->Cells[29][0].Text, "kept");
    EXPECT_EQ(report->Cells[29][0].Width, 80);

    report->AddColumns(0);
    report->AddColumns(-3);
    EXPECT_EQ(report->ColCount, 32);
}

TEST_F(RecordsTest, AddRowsTakesEachColumnsWidth) {
    report->ResizeColumn(2, 0);
    report->AddRows(1);
    ASSERT_EQ(report->RowCount, 101);
    EXPECT_EQ(report->RowPole.Titles[100], "101");
    // The new cell takes its width from the column, here 0, and not from the default.
    EXPECT_EQ(report->Cells[1][100].Width, 0);
    EXPECT_EQ(report->Cells[2][100].X, 80);
    EXPECT_EQ(report->Cells[0][100].Y, 100 * 19);
}

TEST_F(RecordsTest, AddingPastTheLimitsChangesNothing) {
    EXPECT_THROW(report->AddColumns(kMaxColumns), TabulonError);
    EXPECT_THROW(report->AddRows(kMaxRows), TabulonError);
    EXPECT_EQ(report->ColCount, 30);
    EXPECT_EQ(report->RowCount, 100);
    // The limit has to be checked before anything grows, or counts and cells would disagree after
    // the exception.
    EXPECT_EQ(report->Cells.size(), 30u);
}

TEST_F(RecordsTest, ResizeColumnMovesCellsAndResizesBlocks) {
    Merge(0, 0, 2, 1);  // A1:C2
    hooks->calls.clear();
    report->ResizeColumn(1, 120);
    EXPECT_EQ(report->ColPole.Sizes[0], 120);
    // Every column to the right moves by the 40 pixels that column A gained.
    for (int c = 1; c < report->ColCount; ++c) EXPECT_EQ(report->Cells[c][7].X, c * 80 + 40);
    EXPECT_EQ(report->Cells[0][0].Width, 280);  // the master: the block
    EXPECT_EQ(report->Cells[0][1].Width, 120);  // covered, in the column
    EXPECT_EQ(report->Cells[1][0].Width, 80);   // covered, in B and C
    EXPECT_EQ(report->Cells[2][1].Width, 80);
    EXPECT_EQ(report->Cells[0][5].Width, 120);
    // Each row laid out again; a covered cell's master in its place.
    ASSERT_EQ(hooks->calls.size(), 100u);
    // One call for each row of the resized column. Rows 0 and 1 both lead to the master at (0,0),
    // so it appears twice; row 2 is outside the block.
    EXPECT_EQ(hooks->calls[0], "LayoutCell(0,0)");
    EXPECT_EQ(hooks->calls[1], "LayoutCell(0,0)");
    EXPECT_EQ(hooks->calls[2], "LayoutCell(0,2)");
}

TEST_F(RecordsTest, ResizeColumnWidensMastersLeftOfIt) {
    Merge(0, 0, 2, 1);
    report->ResizeColumn(3, 100);  // C, the block's last column
    // The master lies in column A, yet it must grow when any column of its block does: 80 + 80 +
    // 100.
    EXPECT_EQ(report->Cells[0][0].Width, 260);
    EXPECT_EQ(report->Cells[2][0].Width, 100);
    EXPECT_EQ(report->Cells[3][0].X, 260);
    report->ResizeColumn(4, 10);  // D: past the block
    EXPECT_EQ(report->Cells[0][0].Width, 260);
}

TEST_F(RecordsTest, ResizeRowMirrorsResizeColumn) {
    Merge(1, 1, 2, 3);  // B2:C4
    report->ResizeRow(3, 30);
    EXPECT_EQ(report->Cells[1][1].Height, 19 + 19 + 30);
    EXPECT_EQ(report->Cells[1][2].Height, 30);
    EXPECT_EQ(report->Cells[0][3].Y, 2 * 19 + 30);
    // Of the 99 rows above, 98 are still 19 pixels high and one is 30.
    EXPECT_EQ(report->Cells[5][99].Y, 98 * 19 + 30);
}

TEST_F(RecordsTest, ResizeOutOfRangeChangesNothing) {
    struct Case {
        // Columns count from 1, so 0 and 31 lie just outside the 30 columns. A width of 0 is
        // allowed, -1 is not.
        int col, width;
    } cases[] = {{0, 50}, {31, 50}, {1, -1}, {1, kMaxColumnWidth + 1}};
    for (const Case& c : cases) {
        report->ResizeColumn(c.col, c.width);
        EXPECT_EQ(report->ColPole.Sizes[0], 80) << c.col << " " << c.width;
        EXPECT_EQ(report->Cells[1][0].X, 80);
    }
    report->ResizeRow(101, 5);
    report->ResizeRow(1, kMaxRowHeight + 1);
    EXPECT_EQ(report->RowPole.Sizes[0], 19);
    EXPECT_TRUE(hooks->calls.empty());
}

TEST_F(RecordsTest, MatchCellText) {
    report->Cells[2][3].Text = "Total Load";
    // "中A": a double-byte character whose second byte is 'A', then "A".
    report->Cells[0][0].Text = "\x81\x41\x41";
    struct Case {
        int col, row;
        bool whole, caseSensitive;
        // The last case splits its literal because in "\x41a" the letter a would be read as a
        // further hex digit.
        const char* find;
        bool match;
    } cases[] = {
        {2, 3, true, true, "Total Load", true},   {2, 3, true, true, "total load", false},
        {2, 3, true, false, "TOTAL LOAD", true},  {2, 3, false, true, "Load", true},
        {2, 3, false, true, "load", false},       {2, 3, false, false, "LOAD", true},
        {2, 3, true, false, "Total", false},      {2, 3, false, false, "", true},
        {0, 0, false, true, "A", true},           // the single-byte A at the end
        {0, 0, false, true, "AA", false},         // would start inside the character
        {0, 0, false, false, "\x81\x61", false},  // its second byte is not a letter to fold
        {0, 0, true, false, "\x81\x41" "a", true},
    };
    for (const Case& c : cases) {
        // No cell has the position -7, so a search without a match can be seen to leave both
        // outputs alone.
        int col = -7, row = -7;
        bool found = report->MatchCellText(c.col, c.row, c.whole, c.caseSensitive, c.find, col, row);
        EXPECT_EQ(found, c.match) << c.find << " whole " << c.whole << " case " << c.caseSensitive;
        EXPECT_EQ(col, c.match ? c.col : -7);
        EXPECT_EQ(row, c.match ? c.row : -7);
    }
}

}  // namespace
}  // namespace tabulon
