// The members over a rectangle of cells: find, replace, sort, transpose,
// clear, copy through the range stream, fill; and the text routines under
// them (replacing text, moving formula references).
#include <gtest/gtest.h>

#include <functional>

#include "grid_fixtures.h"
#include "report/grid/expression_refs.h"
#include "report/grid/text_replace.h"

namespace tabulon {
namespace {

using namespace platform::com;

using testing::GridControl;
using Events = std::vector<std::string>;

// The helpers count columns and rows from 1, as ITabulon does, while the report's own fields count
// from 0. Value is the stored text and Text what the cell displays; a format can make the two
// differ.
struct RangeTest : ::testing::Test {
    GridControl t;
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();
    std::string Value(int c, int rw) { return GridControl::Utf8(t.cell(c, rw).Value); }
    std::string Text(int c, int rw) { return GridControl::Utf8(t.cell(c, rw).Text); }
    // Goes through SetCellValue, so host events and formatting run as for any caller. A failing
    // ASSERT here leaves only this helper, not the test that called it.
    void Set(int c, int rw, const char* utf8) {
        ASSERT_EQ(itf.SetCellValue(c, rw, Utf8ToUtf16(utf8)), S_OK);
    }
    // Column `c` from row 1 down.
    void Column(int c, std::vector<const char*> values) {
        // Empty strings are stored too, which lets a table-driven test wipe what the previous case
        // left in the column.
        for (size_t i = 0; i < values.size(); ++i) Set(c, int(i) + 1, values[i]);
    }
    std::vector<std::string> ColumnValues(int c, int from, int to) {
        std::vector<std::string> v;
        for (int rw = from; rw <= to; ++rw) v.push_back(Value(c, rw));
        return v;
    }
    // A search without a match is still S_OK; only `found` tells. A match also moves the input
    // cell, which is how the tests learn where it was.
    bool Find(int c1, int r1, int c2, int r2, bool byCol, bool back, const char16_t* what,
              bool cs = false, bool whole = false) {
        bool found = false;
        EXPECT_EQ(itf.Find(c1, r1, c2, r2, byCol, back, cs, whole, what, found), S_OK);
        return found;
    }
    // Takes one-based numbers, stores zero-based ones and shrinks the selection to that one cell.
    void Input(int c, int rw) {
        r.InputCol = c - 1;
        r.InputRow = rw - 1;
        r.SelectCol1 = r.SelectCol2 = c - 1;
        r.SelectRow1 = r.SelectRow2 = rw - 1;
    }
    std::string InputName() { return ColumnLetters(r.InputCol) + std::to_string(r.InputRow + 1); }
    // Writes the expression past the interface, so no event is recorded and no value is computed
    // from it.
    void Expression(int c, int rw, const char* e) { t.cell(c, rw).Extra.edit().Expression = e; }
    std::string Expression(int c, int rw) { return t.cell(c, rw).Extra.get().Expression; }
};

// ---- Find ----

TEST_F(RangeTest, FindWalksFromTheInputCellInItsOrder) {
    // Every cell of A1:C10 holds "x"; each Find steps to the next match.
    for (int c = 1; c <= 3; ++c)
        for (int rw = 1; rw <= 10; ++rw) Set(c, rw, "x");
    // Starting at B3 by columns, the walk goes down B4 to B10 and then C1 to C10. The input cell
    // itself is skipped, so each call moves on and the loop below ends.
    Input(2, 3);
    std::vector<std::string> visited;
    while (Find(1, 1, 3, 10, true, false, u"x")) visited.push_back(InputName());
    std::vector<std::string> expected;
    for (int rw = 4; rw <= 10; ++rw) expected.push_back("B" + std::to_string(rw));
    for (int rw = 1; rw <= 10; ++rw) expected.push_back("C" + std::to_string(rw));
    EXPECT_EQ(visited, expected) << "B3 itself and column A are never tested";

    // Without an input cell the search starts at A1 and tests it.
    r.InputCol = r.InputRow = -1;
    EXPECT_TRUE(Find(1, 1, 3, 10, true, false, u"x"));
    EXPECT_EQ(InputName(), "A1");
    r.InputCol = r.InputRow = -1;
    EXPECT_TRUE(Find(1, 1, 3, 10, true, true, u"x"));
    EXPECT_EQ(InputName(), "A1");
    r.InputCol = r.InputRow = -1;
    Set(1, 1, "");
    EXPECT_FALSE(Find(1, 1, 3, 10, true, true, u"x")) << "backward tests A1 alone";

    // The input cell in column E: forward finds nothing; backward walks E to A,
    // rows 10 up to 1.
    Input(5, 4);
    // A forward walk starts behind the input cell, and E lies past the range's last column C, so
    // nothing is left to test.
    EXPECT_FALSE(Find(1, 1, 3, 10, true, false, u"x"));
    Set(4, 10, "x");
    EXPECT_TRUE(Find(1, 1, 3, 10, true, true, u"x"));
    EXPECT_EQ(InputName(), "D10") << "columns E down to A, each from row 10";
}

TEST_F(RangeTest, FindLandsOnBlocksAndScrolls) {
    ASSERT_EQ(itf.MergeCell(3, 60, 4, 61), S_OK);
    Set(3, 60, "needle");
    Input(1, 1);
    r.Saved = true;
    // Take returns the recorded events and empties the list, so the next comparison sees only what
    // Find caused.
    t.Take();
    EXPECT_TRUE(Find(1, 1, 10, 100, true, false, u"NEEDLE"));
    // The vertical bar's handler scrolls (committing, as it always does).
    EXPECT_EQ(t.Take(), (Events{"CommitCellEditor", "CommitCellEditor", "OnTopChange(60)",
                                "ShowCellEditor", "OnInputChange(3,60)",
                                "OnSelectChange(3,60,4,61)"}));
    // TopRow counts from 0, so 59 is row 60. SelectCol2 3 is column D: landing on the master
    // selects the whole block.
    EXPECT_EQ(r.TopRow, 59) << "the found row was out of view";
    EXPECT_EQ(r.SelectCol2, 3);
    // Finding moves the input cell and the selection but changes no content, so the report stays
    // saved.
    EXPECT_TRUE(r.Saved);
    // Covered cells are never tested; case matters when asked.
    t.cell(4, 61).Text = "hidden";
    // The search goes on from the input cell, which the match moved to row 60; without going back
    // to A1, the checks below would pass for the wrong reason.
    Input(1, 1);
    EXPECT_FALSE(Find(1, 1, 10, 100, true, false, u"hidden"));
    EXPECT_FALSE(Find(1, 1, 10, 100, true, false, u"NEEDLE", true));
    EXPECT_FALSE(Find(1, 1, 10, 100, true, false, u"need", false, true)) << "whole text";
}

TEST_F(RangeTest, MatchingNeverStartsInsideADoubleByteCharacter) {
    // 丁 is 0xB6 0xA1 in GBK; 啊 is 0xB0 0xA1; a character whose trail byte is
    // 'd' (0x64): 0x81 0x64.
    t.cell(1, 1).Value = t.cell(1, 1).Text = std::string("\x81\x64", 2);
    Input(1, 1);
    // Without an input cell the search tests A1 itself; otherwise the start cell would be skipped
    // and the result would prove nothing.
    r.InputCol = r.InputRow = -1;
    EXPECT_FALSE(Find(1, 1, 1, 1, true, false, u"d"));
    EXPECT_FALSE(Find(1, 1, 1, 1, true, false, u"D"));
    ASSERT_EQ(itf.Replace(1, 1, 1, 1, false, false, u"d", u"x"), S_OK);
    EXPECT_EQ(t.cell(1, 1).Value.view(), std::string_view("\x81\x64", 2));
    // The literal is split because d is a hex digit: written together, the escape would read as
    // \x64d. Only the real d behind the character is replaced.
    EXPECT_EQ(ReplaceText("\x81\x64" "d", "d", "x", true, false), "\x81\x64x");
}

// ---- Replace ----

TEST_F(RangeTest, ReplaceText) {
    // An empty search text matches in whole mode only, and there only an empty cell text; in part
    // mode it never matches, which also avoids an endless replacement.
    struct Case {
        const char *text, *find, *with;
        bool cs, whole;
        const char* expected;
    } cases[] = {
        {"banana", "a", "aa", true, false, "baanaanaa"},  // inserted text is not searched again
        {"aXbx", "x", "-", false, false, "a-b-"},
        {"aXbx", "x", "-", true, false, "aXb-"},
        {"ABC", "abc", "z", false, true, "z"},
        {"ABC", "abc", "z", true, true, "ABC"},
        {"abc", "", "z", false, false, "abc"},
        {"", "", "z", false, true, "z"},
        {"a", "", "z", false, true, "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceText(c.text, c.find, c.with, c.cs, c.whole), c.expected)
            << c.text << " " << c.find;
}

TEST_F(RangeTest, ReplaceStoresChangedDisplayTexts) {
    Column(1, {"banana", "", "apple"});
    ASSERT_EQ(itf.SetCellFormat(2, 1, 1, u"0.00"), S_OK);
    // B1 stores 1.5 and shows 1.50. Replace works on the shown text, so 5 to 7 gives 1.70, and
    // that becomes the stored value.
    Set(2, 1, "1.5");
    r.Saved = true;
    t.Take();
    ASSERT_EQ(itf.Replace(1, 1, 2, 3, false, false, u"5", u"7"), S_OK);
    EXPECT_EQ(Value(2, 1), "1.70") << "built from the display text 1.50";
    EXPECT_EQ(t.Take(), (Events{"CommitCellEditor", "OnCellChanging(2,1,1.70)",
                                "OnCellChanged(2,1,1.70)", "RefreshChartsForCell(1,0)"}))
        << "only the changed cell is stored";
    EXPECT_FALSE(r.Saved);

    // Without whole mode an empty search text changes nothing; with it, just the empty A2 is
    // filled.
    ASSERT_EQ(itf.Replace(1, 1, 1, 3, false, false, u"", u"z"), S_OK);
    EXPECT_EQ(ColumnValues(1, 1, 3), (std::vector<std::string>{"banana", "", "apple"}));
    ASSERT_EQ(itf.Replace(1, 1, 1, 3, false, true, u"", u"z"), S_OK);
    EXPECT_EQ(ColumnValues(1, 1, 3), (std::vector<std::string>{"banana", "z", "apple"}));
    // An invalid range is a silent success without change.
    r.Saved = true;
    // Columns count from 1, so column 0 makes the range invalid.
    ASSERT_EQ(itf.Replace(0, 1, 1, 3, false, true, u"", u"z"), S_OK);
    EXPECT_TRUE(r.Saved);
}

// ---- Sorting ----

TEST_F(RangeTest, SortOrdersNumbersTextsAndEmptyKeys) {
    Column(1, {"10", "9", "abc", "", "2.5", "Abc"});
    Column(2, {"a", "b", "c", "d", "e", "f"});
    // The arguments are the key column, then the range's first column and row, its last column and
    // row, and the direction. Column B shows that whole rows move along with their key.
    ASSERT_EQ(itf.SortCol(1, 1, 1, 2, 6, true), S_OK);
    // Ascending order puts numbers first, by value and not by digits (9 before 10), then texts,
    // then empty keys. Descending is the exact reverse, so the empty key comes first.
    EXPECT_EQ(ColumnValues(1, 1, 6), (std::vector<std::string>{"2.5", "9", "10", "Abc", "abc", ""}));
    EXPECT_EQ(ColumnValues(2, 1, 6), (std::vector<std::string>{"e", "b", "a", "f", "c", "d"}));
    ASSERT_EQ(itf.SortCol(1, 1, 1, 2, 6, false), S_OK);
    EXPECT_EQ(ColumnValues(1, 1, 6), (std::vector<std::string>{"", "abc", "Abc", "10", "9", "2.5"}));

    // Equal keys keep their order both ways.
    Column(3, {"1", "1.0", "01"});
    Column(4, {"x", "y", "z"});
    for (bool ascending : {true, false}) {
        ASSERT_EQ(itf.SortCol(3, 3, 1, 4, 3, ascending), S_OK);
        EXPECT_EQ(ColumnValues(4, 1, 3), (std::vector<std::string>{"x", "y", "z"}));
    }

    // A key that looks like a number but reads as none sorts as a text.
    Column(5, {"b", "1e", "3"});
    ASSERT_EQ(itf.SortCol(5, 5, 1, 5, 3, true), S_OK);
    EXPECT_EQ(ColumnValues(5, 1, 3), (std::vector<std::string>{"3", "1e", "b"}));

    // The key column outside the range: nothing.
    r.Saved = true;
    ASSERT_EQ(itf.SortCol(6, 1, 1, 5, 3, true), S_OK);
    EXPECT_TRUE(r.Saved);
}

TEST_F(RangeTest, SortMovesOnlyValuesAndStoresEveryCell) {
    Set(1, 1, "2");
    Set(1, 2, "1");
    ASSERT_EQ(itf.SetCellFormat(1, 1, 1, u"0.00"), S_OK);
    t.cell(1, 2).ReadOnly = true;
    t.Take();
    ASSERT_EQ(itf.SortRow(1, 1, 1, 1, 2, true), S_OK) << "one column: nothing to order";
    // Values travel and cell properties stay. A2 is read-only, and its value is still stored,
    // while the flag remains with the cell.
    ASSERT_EQ(itf.SortCol(1, 1, 1, 1, 2, true), S_OK);
    EXPECT_EQ(Value(1, 1), "1");
    EXPECT_EQ(Text(1, 1), "1.00") << "the format stayed with its cell";
    EXPECT_TRUE(t.cell(1, 2).ReadOnly);
    const Events events = t.Take();
    // The test rfind(..., 0) == 0 means "starts with". Two sorts over two cells give 4, so the
    // first sort stores its cells as well, although one column leaves it nothing to move.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("OnCellChanged", 0) == 0; }),
              4) << "both sorts stored every cell of the range";

    // Rows sort columns.
    Set(1, 5, "b");
    Set(2, 5, "a");
    Set(1, 6, "1");
    Set(2, 6, "2");
    // Row 5 is the key for A5:B6. Its a stands in B, so the two columns swap and carry row 6 with
    // them: a, b above 2, 1.
    ASSERT_EQ(itf.SortRow(5, 1, 5, 2, 6, true), S_OK);
    EXPECT_EQ(Value(1, 5) + Value(2, 5) + Value(1, 6) + Value(2, 6), "ab21");
}

// ---- Transpose ----

TEST_F(RangeTest, TransposeMirrorsAndGrowsTheGrid) {
    ASSERT_EQ(itf.put_RowCount(2), S_OK);
    Column(1, {"1", "x"});
    Set(2, 1, "2");
    Set(3, 1, "3");
    // A1:C1 needs three rows once mirrored, and the grid has two, so one is appended. The mirror
    // swaps both ways over the whole square: x from A2 goes to B1, and the empty A3 to C1.
    ASSERT_EQ(itf.Transpose(1, 1, 3, 1), S_OK);
    ASSERT_EQ(r.RowCount, 3);
    EXPECT_EQ(ColumnValues(1, 1, 3), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Value(2, 1), "x");
    EXPECT_EQ(Value(3, 1), "");

    // Tall ranges mirror into columns, appending them too.
    ASSERT_EQ(itf.put_ColCount(2), S_OK);
    ASSERT_EQ(itf.Transpose(1, 1, 1, 3), S_OK);
    ASSERT_EQ(r.ColCount, 3);
    EXPECT_EQ(Value(1, 1) + Value(2, 1) + Value(3, 1), "123");
    EXPECT_FALSE(r.Saved);
}

// ---- Clearing ----

TEST_F(RangeTest, ClearCellRefusesCutBlocksAndDissolvesWholeOnes) {
    ASSERT_EQ(itf.MergeCell(2, 2, 3, 3), S_OK);
    Set(2, 2, "m");
    ASSERT_EQ(itf.SetCellFormat(1, 1, 1, u"0.00"), S_OK);
    Set(1, 1, "5");
    r.Saved = true;
    // A1:B2 holds only one cell of the block B2:C3, and the refusal covers the whole range: A1 is
    // not cleared either.
    ASSERT_EQ(itf.ClearCell(1, 1, 2, 2), S_OK);
    EXPECT_EQ(Value(2, 2), "m");
    EXPECT_TRUE(r.Saved) << "the range cuts the block: nothing at all";

    ASSERT_EQ(itf.SetColWidth(3, 50), S_OK);  // the poles decide the fresh geometry
    ASSERT_EQ(itf.ClearCell(1, 1, 3, 3), S_OK);
    EXPECT_EQ(Value(2, 2), "");
    EXPECT_EQ(Value(1, 1), "");
    EXPECT_EQ(t.cell(1, 1).FormatType, 0);
    // CellSign 0 marks a cell that is in no block, so both the former master and a formerly
    // covered cell must have it.
    EXPECT_EQ(t.cell(2, 2).CellSign, 0);
    EXPECT_EQ(t.cell(3, 3).CellSign, 0);
    // A fresh cell's position is the sum of the sizes before it: C3 starts after columns A and B
    // and rows 1 and 2. B2 goes back from the block's width to that of its own column.
    EXPECT_EQ(t.cell(3, 3).X, r.ColPole.Sizes[0] + r.ColPole.Sizes[1]);
    EXPECT_EQ(t.cell(3, 3).Y, r.RowPole.Sizes[0] + r.RowPole.Sizes[1]);
    EXPECT_EQ(t.cell(3, 3).Width, 50);
    EXPECT_EQ(t.cell(2, 2).Width, r.ColPole.Sizes[1]);
    EXPECT_FALSE(r.Saved);
}

TEST_F(RangeTest, ClearDataStopsAtReadOnlyCells) {
    Column(1, {"a", "b"});
    Expression(1, 1, "B1*2");
    t.cell(1, 2).ReadOnly = true;
    r.Saved = true;
    // One read-only cell keeps the whole range: A1 stands before A2 and can be written, but it
    // holds on to its value too.
    ASSERT_EQ(itf.ClearData(1, 1, 1, 2), S_OK);
    EXPECT_EQ(ColumnValues(1, 1, 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(r.Saved) << "Saved clears even when a read-only cell stopped it";

    t.cell(1, 2).ReadOnly = false;
    ASSERT_EQ(itf.SetCellFormat(1, 1, 1, u"0.00"), S_OK);
    ASSERT_EQ(itf.ClearData(1, 1, 1, 2), S_OK);
    EXPECT_EQ(ColumnValues(1, 1, 2), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Expression(1, 1), "");
    EXPECT_EQ(t.cell(1, 1).FormatType, 1) << "other properties stay";

    Set(1, 1, "a");
    // CellReadOnly is the grid's own switch and acts earlier than a cell's flag: here Saved is
    // left alone.
    r.CellReadOnly = true;
    r.Saved = true;
    ASSERT_EQ(itf.ClearData(1, 1, 1, 2), S_OK);
    EXPECT_EQ(Value(1, 1), "a");
    EXPECT_TRUE(r.Saved) << "a read-only grid: nothing at all";
}

// A member that fails in a store after changing cells keeps what it
// changed, so the report is unsaved. Here the host gives back a value GBK
// cannot hold from the first store on.
TEST_F(RangeTest, AFailingStoreLeavesTheReportUnsaved) {
    struct Case {
        const char* member;
        std::function<HRESULT()> call;
    } cases[] = {
        {"Replace", [&] { return itf.Replace(1, 1, 1, 2, false, false, u"a", u"b"); }},
        {"SortCol", [&] { return itf.SortCol(1, 1, 1, 1, 2, true); }},
        {"SortRow", [&] { return itf.SortRow(1, 1, 1, 2, 1, true); }},
        {"Transpose", [&] { return itf.Transpose(1, 1, 2, 2); }},
        {"ClearCell", [&] { return itf.ClearCell(1, 1, 1, 2); }},
        {"ClearData", [&] { return itf.ClearData(1, 1, 1, 2); }},
    };
    for (const Case& c : cases) {
        // The host's answer is switched off while the columns are filled, or the stores of the
        // setup itself would fail. It is switched on again just before the call under test.
        t.sink.changeAnswer = false;
        Column(1, {"za", "a"});
        Column(2, {"b", "c"});
        t.sink.changeAnswer = true;
        t.sink.changeText = u"\U0001F600";
        r.Saved = true;
        EXPECT_EQ(c.call(), E_INVALIDARG) << c.member;
        // The values are read as A1, B1, A2, B2, and "zabac" is what the setup stored. A different
        // string proves that at least one cell had changed when the member failed.
        EXPECT_NE(Value(1, 1) + Value(2, 1) + Value(1, 2) + Value(2, 2), "zabac") << c.member;
        EXPECT_FALSE(r.Saved) << c.member;
    }
}

// ---- Copying through the range stream ----

struct FakeStorage : IStorageEngines {
    // The engine only records its calls. Write returns a fixed word, which has to show up in each
    // Paste entry, so the test sees that the same stream is passed on.
    std::vector<std::string> calls;
    std::string WriteRangeStream(TTabulon&, uint8_t kind, int c1, int r1, int c2, int r2,
                                 const std::string& chart) override {
        calls.push_back("Write(" + std::to_string(kind) + "," + std::to_string(c1) + "," +
                        std::to_string(r1) + "," + std::to_string(c2) + "," + std::to_string(r2) +
                        "," + chart + ")");
        return "stream";
    }
    void PasteRangeStream(TTabulon&, int col, int row, bool applySizes, bool checkReadOnly,
                          const std::string& stream, int& endCol, int& endRow) override {
        calls.push_back("Paste(" + std::to_string(col) + "," + std::to_string(row) + "," +
                        (applySizes ? "sizes" : "-") + "," + (checkReadOnly ? "check" : "-") +
                        "," + stream + ")");
        // Both results are set because the caller gets them by reference; the paste counts as one
        // cell at its target.
        endCol = col;
        endRow = row;
    }
};

TEST_F(RangeTest, CopyRangeToRangeStacksPastesDownward) {
    auto storage = std::make_unique<FakeStorage>();
    // The report takes over the engine below; the reference stays valid because the object itself
    // does not move when its unique_ptr does.
    FakeStorage& s = *storage;
    r.Storage = std::move(storage);
    // The source A1:B3 is three rows high, so two copies at E1 start at rows 0 and 3 of column 4,
    // counted from 0. It is written once and pasted twice.
    ASSERT_EQ(itf.CopyRangeToRange(1, 1, 2, 3, 5, 1, 2), S_OK);
    EXPECT_EQ(s.calls, (Events{"Write(1,0,0,1,2,)", "Paste(4,0,sizes,-,stream)",
                               "Paste(4,3,sizes,-,stream)"}));
    s.calls.clear();
    r.Saved = true;
    // Zero copies still write the stream and mark the report unsaved; only the pastes are missing.
    ASSERT_EQ(itf.CopyRangeToRange(1, 1, 2, 3, 5, 1, 0), S_OK);
    EXPECT_FALSE(r.Saved);
    EXPECT_EQ(s.calls.size(), 1u);

    // Copies past the grid's size limit fail before the first paste.
    s.calls.clear();
    // The single recorded call is the Write: the size is checked after reading the source and
    // before the first paste, so no copy is left half done.
    EXPECT_EQ(itf.CopyRangeToRange(1, 1, 2, 3, 5, 1, 0x7FFFFFFF), E_INVALIDARG);
    EXPECT_EQ(s.calls.size(), 1u);

    // A source cutting a block, or a target outside the grid: nothing.
    ASSERT_EQ(itf.MergeCell(2, 2, 3, 3), S_OK);
    s.calls.clear();
    // B2 belongs to the block, C2 does not belong to the source. The second call is refused for
    // its target, column 31. Both return S_OK without reaching the engine.
    ASSERT_EQ(itf.CopyRangeToRange(1, 1, 2, 3, 5, 1, 1), S_OK);
    ASSERT_EQ(itf.CopyRangeToRange(1, 1, 1, 1, 31, 1, 1), S_OK);
    EXPECT_TRUE(s.calls.empty());
}

TEST_F(RangeTest, CopyRangeToRangeThroughTheRangeStream) {
    // This test leaves the report's own storage engine in place, so the value really travels
    // through a written and read stream.
    Set(1, 1, "a");
    r.Saved = true;
    EXPECT_EQ(itf.CopyRangeToRange(1, 1, 1, 1, 2, 1, 1), S_OK);
    EXPECT_FALSE(r.Saved);
    EXPECT_EQ(Value(2, 1), "a");
}

// ---- Fill ----

TEST_F(RangeTest, FillSeriesAndProducts) {
    // Type 1 is a series, 2 a product and 0 a plain copy. In a series the second cell sets the
    // step: 1, 3 gives 2, and 2008-1-30 with 2008-2-1 gives two days. Without one the step is 1,
    // and a whole first number ignores a fraction such as 4.5.
    struct Case {
        int type;
        const char *a1, *a2;
        std::vector<std::string> expected;  // A2 to A5
    } cases[] = {
        {1, "1", "", {"2", "3", "4", "5"}},
        {1, "1", "3", {"3", "5", "7", "9"}},
        {1, "1.5", "", {"2.5", "3.5", "4.5", "5.5"}},
        {1, "2008-1-30", "", {"2008-1-31", "2008-2-1", "2008-2-2", "2008-2-3"}},
        {1, "2008-1-30", "2008-2-1", {"2008-2-1", "2008-2-3", "2008-2-5", "2008-2-7"}},
        {1, "3", "4.5", {"4", "5", "6", "7"}},
        {1, "1.5", "2", {"2", "2.5", "3", "3.5"}},
        {1, "abc", "x", {"abc", "abc", "abc", "abc"}},
        {1, "", "x", {"", "", "", ""}},
        {1, "2147483646", "", {"2147483647", "-2147483648", "-2147483647", "-2147483646"}},
        {1, "1e", "", {"1e", "1e", "1e", "1e"}},
        {2, "2", "", {"4", "8", "16", "32"}},
        {2, "2", "3", {"3", "6", "18", "54"}},
        {2, "65536", "", {"0", "0", "0", "0"}},
        {2, "0.5", "", {"0.25", "0.125", "0.0625", "0.03125"}},
        {2, "2008-1-30", "", {"2008-1-30", "2008-1-30", "2008-1-30", "2008-1-30"}},
        {0, "7", "1", {"7", "7", "7", "7"}},
    };
    // Whole numbers wrap at 32 bits: 2147483647 is followed by -2147483648, and 65536 * 65536
    // gives 0. In a product the second cell is the factor and is kept, so 2, 3 gives 3, 6, 18, 54;
    // alone, the first cell is its own factor. Texts are copied.
    for (const Case& c : cases) {
        Column(1, {c.a1, c.a2, "", "", ""});
        ASSERT_EQ(itf.Fill(1, 1, 1, 5, 3, c.type), S_OK);
        EXPECT_EQ(ColumnValues(1, 2, 5), c.expected) << c.type << " " << c.a1 << " " << c.a2;
    }
}

// "0-1-1" passes the date test but reads as no date: only the rules that
// count its days fail on it, and a failed line keeps its cells.
TEST_F(RangeTest, FillReadsADateOnlyWhereARuleCountsItsDays) {
    // With a number first, the second cell's date is never read, and a product simply copies a
    // date. Only a series that starts from a date has to count days, and then either cell can make
    // it fail.
    struct Case {
        int type;
        const char *a1, *a2;
        HRESULT result;
        std::vector<std::string> expected;  // A2 to A5
    } cases[] = {
        {1, "1", "0-1-1", S_OK, {"2", "3", "4", "5"}},
        {1, "1.5", "0-1-1", S_OK, {"2.5", "3.5", "4.5", "5.5"}},
        {2, "2", "0-1-1", S_OK, {"4", "8", "16", "32"}},
        {2, "0-1-1", "", S_OK, {"0-1-1", "0-1-1", "0-1-1", "0-1-1"}},
        {1, "0-1-1", "", DISP_E_TYPEMISMATCH, {"", "", "", ""}},
        {1, "2008-1-30", "0-1-1", DISP_E_TYPEMISMATCH, {"0-1-1", "", "", ""}},
    };
    for (const Case& c : cases) {
        Column(1, {c.a1, c.a2, "", "", ""});
        EXPECT_EQ(itf.Fill(1, 1, 1, 5, 3, c.type), c.result)
            << c.type << " " << c.a1 << " " << c.a2;
        // The second failing case shows it best: A2 still holds its own "0-1-1", so nothing was
        // written before the error.
        EXPECT_EQ(ColumnValues(1, 2, 5), c.expected) << c.type << " " << c.a1 << " " << c.a2;
    }
    // The first column is filled before the second fails: it stays, unsaved.
    Column(1, {"1", "", "", "", ""});
    Column(2, {"0-1-1", "", "", "", ""});
    r.Saved = true;
    EXPECT_EQ(itf.Fill(1, 1, 2, 5, 3, 1), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(ColumnValues(1, 2, 5), (std::vector<std::string>{"2", "3", "4", "5"}));
    EXPECT_FALSE(r.Saved);
}

TEST_F(RangeTest, FillDirectionsAndFormats) {
    // To the left over A1:E1 from E1; upward from A5; rows as lines.
    Set(5, 1, "10");
    Set(5, 2, "x");
    // Direction 0 fills to the left, 1 upward, 2 to the right and 3 down. From E1 the series
    // counts up while moving left, D1 to A1 becoming 11 to 14, and row 2 is a line of its own that
    // copies its text.
    ASSERT_EQ(itf.Fill(1, 1, 5, 2, 0, 1), S_OK);
    EXPECT_EQ(Value(4, 1) + "," + Value(1, 1) + "," + Value(1, 2), "11,14,x");
    Set(1, 5, "2008-12-31");
    ASSERT_EQ(itf.SetCellFormat(1, 5, 3, u"yyyy/mm/dd"), S_OK);
    // Upward from A5 the dates also run forward, so A4 is the day after 2008-12-31.
    ASSERT_EQ(itf.Fill(1, 4, 1, 5, 1, 1), S_OK);
    EXPECT_EQ(Value(1, 4), "2009-01-01") << "written with the source's pattern";

    // Any other direction or type changes no cell but clears Saved.
    r.Saved = true;
    ASSERT_EQ(itf.Fill(1, 1, 5, 2, 5, 1), S_OK);
    ASSERT_EQ(itf.Fill(1, 1, 5, 2, 2, 4), S_OK);
    EXPECT_EQ(Value(2, 1), "13");
    EXPECT_FALSE(r.Saved);

    // Read-only and covered targets are written like any other.
    ASSERT_EQ(itf.MergeCell(2, 7, 2, 8), S_OK);
    t.cell(3, 7).ReadOnly = true;
    Set(1, 7, "a");
    ASSERT_EQ(itf.Fill(1, 7, 3, 8, 2, 0), S_OK);
    EXPECT_EQ(Value(3, 7), "a");
    EXPECT_EQ(Value(3, 8), "");
    Set(1, 7, "b");
    Set(1, 8, "c");
    ASSERT_EQ(itf.Fill(1, 7, 2, 8, 2, 0), S_OK);
    EXPECT_EQ(Value(2, 8), "c");
}

TEST_F(RangeTest, FillLeavesAnOpenEditorOpen) {
    r.Editing = true;
    Input(1, 2);
    Set(1, 1, "1");
    // Editing is set once more after the setup calls, so that the fill itself surely starts with
    // an open editor.
    r.Editing = true;
    t.Take();
    ASSERT_EQ(itf.Fill(1, 1, 1, 3, 3, 1), S_OK);
    EXPECT_TRUE(r.Editing);
    const Events events = t.Take();
    // A2 is being edited and lies in the filled range. The fill writes it without committing the
    // editor first.
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("CommitCellEditor")), 0);
    EXPECT_EQ(Value(1, 2), "2");
}

TEST_F(RangeTest, FillExpressionsMoveTheirReferences) {
    Expression(1, 1, "a1+B2*2");
    // Type 3 carries the expression and not the value. Each target moves the references by its own
    // distance from the source, and a moved reference is written in capitals: a1 becomes A2.
    ASSERT_EQ(itf.Fill(1, 1, 1, 3, 3, 3), S_OK);
    EXPECT_EQ(Expression(1, 2), "A2+B3*2");
    EXPECT_EQ(Expression(1, 3), "A3+B4*2");
    ASSERT_EQ(itf.Fill(1, 1, 3, 1, 2, 3), S_OK);
    EXPECT_EQ(Expression(2, 1), "B1+C2*2");
    EXPECT_EQ(Expression(3, 1), "C1+D2*2");
    EXPECT_EQ(Value(2, 1), "") << "only the expression is written";

    // Filling upward lowers the row with each step and does not stop at 1: A1 becomes A0 in A5 and
    // A-1 in A4.
    Expression(1, 6, "A1*2");
    ASSERT_EQ(itf.Fill(1, 4, 1, 6, 1, 3), S_OK);
    EXPECT_EQ(Expression(1, 5), "A0*2");
    EXPECT_EQ(Expression(1, 4), "A-1*2");
}

TEST_F(RangeTest, ShiftExpressionRefs) {
    // Axis 1 moves rows and axis 0 columns, and the distance is subtracted: -1 turns A1 into A2,
    // and -2 turns A1 into C1. Columns carry over, Z to AA and AA to AB, while moving B back by 2
    // leaves no letters at all.
    struct Case {
        const char* expr;
        int axis, distance;
        const char* expected;
    } cases[] = {
        {"sin(A1)+pi", 1, -1, "sin(A2)+pi"},
        {"ln(A1)", 1, -1, "ln(A2)"},
        {"SQRT(b2)^arctan(c3)", 1, -1, "SQRT(B3)^arctan(C4)"},
        {"@(total)+A1", 1, -1, "@(total)+A2"},
        {"@(T1)*2", 1, -1, "@(T1)*2"},
        {"A1+@(t", 1, -1, "A2+@(t"},
        {"sum(A1)", 1, -1, "SUM(A2)"},
        {"1.5e3*A1", 0, -2, "1.5e3*C1"},
        {"B1", 0, 2, "1"},
        {"Z1+AA1", 0, -1, "AA1+AB1"},
        {"A99999999999", 1, -1, "A99999999999"},
        {"ZZZZZZZZZZZZ1", 0, -1, "ZZZZZZZZZZZZ1"},
        {"A2147483647", 1, -1, "A2147483648"},
        {"A1x", 1, -1, "A2x"},
        {"\xB0\xA1" "A1", 1, -1, "\xB0\xA1" "A2"},
        {"\x81" "A1", 1, -1, "\x81" "A1"},  // the trail byte A belongs to the character
    };
    // Known functions, pi and @( ) names stay as written, even when the bracket is not closed; sum
    // is put in capitals. References too large to read are left alone. The byte literals are split
    // because A is a hex digit and would be taken into the escape.
    for (const Case& c : cases)
        EXPECT_EQ(ShiftExpressionRefs(c.expr, c.axis, c.distance), c.expected) << c.expr;
}

}  // namespace
}  // namespace tabulon
