// The keyboard on the shown control: where Enter and the arrows move, the
// toggles of Space, the keys that type into a cell, pages, and the keys an
// open editor keeps.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "report/grid/grid_keyboard.h"
#include "report/grid/view_geometry.h"
#include "shown_grid.h"

namespace tabulon {
namespace {

using testing::ShownGrid;

// Sends keys to a shown grid of four columns and five rows, then compares the input cell, the cell
// values, the open editor and the host's events. A test sets cells up through g.itf(), places the
// input cell with g.Select, sends keys with g.Key or g.Type, and reads the state through r and e
// or drains the recorded events with g.Take. r and e refer into g, so g must stay declared before
// them. The interface counts cells from 1 while the report's fields count from 0; Input() adds the
// one, so its pairs match the arguments of Select.
struct KeyboardTest : ::testing::Test {
    ShownGrid g{4, 5};
    TTabulon& r = g.report();
    TCellEditors& e = g.editors();
    std::pair<int, int> Input() const { return {r.InputCol + 1, r.InputRow + 1}; }
};

TEST_F(KeyboardTest, EnterAndTheArrowsWalkTheGridAndWrap) {
    struct Case {
        const char* what;
        int col, row;  // 1-based start
        int key;
        int enterTo;
        std::pair<int, int> to;
    };
    // EnterTo 1 sends Enter down, 0 right and 3 up. A step off the edge goes on in the
    // neighbouring column or row: down from (2,5) gives (3,1), right from (4,2) gives (1,3). Left
    // and Up run with EnterTo 1 and still go their own way, so the arrows do not depend on it.
    const Case cases[] = {
        {"Enter down", 2, 2, Qt::Key_Return, 1, {2, 3}},
        {"Enter down from the last row", 2, 5, Qt::Key_Return, 1, {3, 1}},
        {"Enter from the last cell", 4, 5, Qt::Key_Enter, 1, {1, 1}},
        {"Enter right from the row's end", 4, 2, Qt::Key_Return, 0, {1, 3}},
        {"Enter up from the top", 2, 1, Qt::Key_Return, 3, {1, 5}},
        {"Left from the first cell", 1, 1, Qt::Key_Left, 1, {4, 5}},
        {"Left from column A", 1, 3, Qt::Key_Left, 1, {4, 2}},
        {"Right", 1, 3, Qt::Key_Right, 1, {2, 3}},
        {"Up from the top", 3, 1, Qt::Key_Up, 1, {2, 5}},
        {"Down", 3, 1, Qt::Key_Down, 1, {3, 2}},
    };
    for (const Case& c : cases) {
        r.EnterTo = c.enterTo;
        g.Select(c.col, c.row);
        g.Key(c.key);
        EXPECT_EQ(Input(), c.to) << c.what;
        std::vector<std::string> events{
            "OnInputChange(" + std::to_string(c.to.first) + "," + std::to_string(c.to.second) + ")",
            "OnSelectChange(" + std::to_string(c.to.first) + "," + std::to_string(c.to.second) +
                "," + std::to_string(c.to.first) + "," + std::to_string(c.to.second) + ")"};
        // Enter types a carriage return, which the host hears after the move.
        if (c.key == Qt::Key_Return || c.key == Qt::Key_Enter) events.push_back("OnKeyPress(13)");
        // The whole list is compared, so a stray event from Select or a second report of the same
        // move fails the case too.
        EXPECT_EQ(g.Take(), events) << c.what;
    }
}

TEST_F(KeyboardTest, EnterFollowsTheNextCellAndSkipsWhatCannotBeSelected) {
    g.itf().SetCellNextPos(1, 1, 3, 5);
    g.Select(1, 1);
    g.Key(Qt::Key_Down);
    EXPECT_EQ(Input(), std::make_pair(1, 2)) << "the arrows ignore the next cell";
    g.Select(1, 1);
    g.Key(Qt::Key_Return);
    EXPECT_EQ(Input(), std::make_pair(3, 5));

    g.itf().MergeCell(2, 2, 2, 3);  // B3 covered
    g.itf().SetColWidth(3, 0);      // C hidden
    g.itf().SetCellReadOnly(2, 4, true);
    r.EnterTo = 1;
    // The selection spans the merged B2:B3, so Enter must leave the whole block: row 3 is covered
    // and row 4 is the first stop below it.
    g.itf().SetSelectCell(2, 2, 2, 3);
    g.Key(Qt::Key_Return);
    EXPECT_EQ(Input(), std::make_pair(2, 4)) << "past the covered cell, onto the read-only one";
    // These fields count from 0, so 3 is row 4: the two-row selection has shrunk to the new input
    // cell.
    EXPECT_EQ(std::make_pair(r.SelectRow1, r.SelectRow2), std::make_pair(3, 3));
    r.EnterTo = 0;
    // Going right from B1, the next column is C with width 0, so the move ends on D1.
    g.Select(2, 1);
    g.Key(Qt::Key_Return);
    EXPECT_EQ(Input(), std::make_pair(4, 1)) << "past the hidden column";

    int col = 0, row = 0;
    EXPECT_TRUE(MoveToNextCell(r, 1, -1, -1, false, col, row)) << "no input cell: the first cell";
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(0, 0));
}

// A key that moves the input cell has done its work: it does not go on to
// the editor the move opens, so a date or time cell's panel shows now.
TEST_F(KeyboardTest, AMoveKeyStaysOutOfTheEditorTheMoveOpens) {
    g.itf().SetDateCell(2, 2);
    g.itf().SetDateCell(2, 3);
    g.itf().SetTimeCell(3, 2);
    struct Case {
        const char* what;
        int col, row;
        int key;
        std::pair<int, int> to;
        const char* stored;
    };
    // Had the arrow also reached the panel, it could have changed the value before Return stores
    // it, so the stored text shows whether the key stopped at the move.
    const Case cases[] = {
        {"Down onto a date cell", 2, 1, Qt::Key_Down, {2, 2}, "2024-3-15"},
        {"Up onto a date cell", 2, 4, Qt::Key_Up, {2, 3}, "2024-3-15"},
        {"Down from a date cell's panel to the next", 2, 2, Qt::Key_Down, {2, 3}, "2024-3-15"},
        {"Up onto a time cell", 3, 3, Qt::Key_Up, {3, 2}, "10:20:30"},
    };
    for (const Case& c : cases) {
        g.Select(c.col, c.row);
        g.Key(c.key);
        ASSERT_EQ(Input(), c.to) << c.what;
        ASSERT_TRUE(EditorOpen(e.pnl_datetime)) << c.what;
        g.Key(Qt::Key_Return);  // takes the panel's value
        EXPECT_EQ(g.Value(c.to.first, c.to.second), c.stored) << c.what;
    }
}

TEST_F(KeyboardTest, SpaceTogglesCheckAndRadioCells) {
    g.itf().SetCheckCell(1, 1, u"ok");
    g.itf().SetRadioCell(2, 1, u"a\r\nb\r\nc");
    g.itf().SetRadioCell(3, 1, u"");
    struct Case {
        int col;
        const char16_t* before;
        const char* after;
    };
    // A check cell turns 1 into 0 and everything else into 1. The radio cell has three choices
    // counted from 0, and the results fit adding one modulo three: 1 gives 2, and the out-of-range
    // 3 gives 1. Text that is no number starts at 0, as does a radio cell without choices.
    const Case cases[] = {{1, u"1", "0"}, {1, u"0", "1"}, {1, u"x", "1"}, {2, u"1", "2"},
                          {2, u"3", "1"}, {2, u"x", "0"}, {3, u"2", "0"}};
    for (const Case& c : cases) {
        g.itf().SetCellValue(c.col, 1, c.before);
        g.Select(c.col, 1);
        // Set after SetCellValue, so that only the key press can be what clears it.
        r.Saved = true;
        g.Key(Qt::Key_Space);
        EXPECT_EQ(g.Value(c.col, 1), c.after) << c.col;
        EXPECT_FALSE(r.Saved);
        EXPECT_FALSE(r.Editing);
    }
    // Without the read-only mark, Space would turn this 1 into 0, as in the first case above.
    g.itf().SetCellReadOnly(1, 1, true);
    g.itf().SetCellValue(1, 1, u"1");
    g.Select(1, 1);
    g.Key(Qt::Key_Space);
    EXPECT_EQ(g.Value(1, 1), "1") << "read-only";
}

TEST_F(KeyboardTest, TypingReplacesTheCellsText) {
    g.itf().SetCellValue(1, 1, u"old");
    g.Select(1, 1);
    g.Type("A");
    ASSERT_TRUE(EditorOpen(e.edt_input));
    // The first character replaces the old text instead of being added to it, but the cell itself
    // keeps "old" until the editor commits.
    EXPECT_EQ(e.edt_input->text(), "A");
    g.Key(Qt::Key_Escape);
    EXPECT_FALSE(r.Editing);
    EXPECT_EQ(g.Value(1, 1), "old");

    // Backspace also opens an editor, and an empty one. Unlike Escape, leaving it with an arrow
    // commits, so the empty text overwrites "old".
    g.Key(Qt::Key_Backspace);
    EXPECT_TRUE(EditorOpen(e.edt_input));
    EXPECT_EQ(e.edt_input->text(), "");
    g.Key(Qt::Key_Up);
    EXPECT_EQ(g.Value(1, 1), "") << "the empty editor was stored";

    g.Select(2, 2);
    g.Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(r.Editing) << "Ctrl types nothing";
}

TEST_F(KeyboardTest, AnOpenEditorKeepsLeftAndRightButNotUpAndDown) {
    g.Select(2, 2);
    g.Type("abc");
    g.Key(Qt::Key_Left);
    g.Key(Qt::Key_Left);
    // The cursor stands at 3 after "abc", so two steps left put it at 1; the input cell has not
    // moved.
    EXPECT_EQ(e.edt_input->cursorPosition(), 1);
    EXPECT_EQ(Input(), std::make_pair(2, 2));
    g.Key(Qt::Key_Home);
    EXPECT_EQ(e.edt_input->cursorPosition(), 0);
    g.Key(Qt::Key_Right);
    EXPECT_EQ(Input(), std::make_pair(2, 2));
    // Down belongs to the grid even while editing: it stores "abc" in the cell being left, then
    // moves the input cell.
    g.Key(Qt::Key_Down);
    EXPECT_EQ(Input(), std::make_pair(2, 3));
    EXPECT_EQ(g.Value(2, 2), "abc");
    EXPECT_FALSE(EditorOpen(e.edt_input));
}

TEST_F(KeyboardTest, AFillLeavesTheOpenEditorToStoreOverIt) {
    g.itf().SetCellValue(1, 1, u"1");
    g.Select(1, 2);
    g.Type("7");
    ASSERT_TRUE(r.Editing);
    // The series counts on from the 1 in row 1, giving 2 and 3. It writes row 2 beneath the open
    // editor without committing the typed 7 first.
    ASSERT_EQ(g.itf().Fill(1, 1, 1, 3, 3, 1), platform::com::S_OK);
    EXPECT_TRUE(r.Editing) << "the editor stays open";
    EXPECT_EQ(g.Value(1, 2), "2");
    EXPECT_EQ(g.Value(1, 3), "3");
    g.Key(Qt::Key_Return);
    EXPECT_EQ(g.Value(1, 2), "7") << "committing stores over the filled value";
}

TEST_F(KeyboardTest, ClipboardKeysGoToTheEditorWhileItIsOpen) {
    g.itf().SetCellValue(1, 1, u"x");
    g.itf().SetSelectCell(1, 1, 2, 2);
    // Empties the log, so that the first event read further down comes from the clipboard keys.
    g.Take();
    // The selection is copied, cut and pasted back at the input cell.
    g.Key(Qt::Key_C, Qt::ControlModifier);
    // A tab parts the columns and a CRLF ends each row, the last included. A1:B2 holds only "x",
    // so the other three cells appear as empty fields.
    EXPECT_EQ(g.services.clipboard.Data("text/plain"), "x\t\r\n\t\r\n");
    g.Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(g.Value(1, 1), "");
    g.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(g.Value(1, 1), "x");
    // Ctrl+C reaches the host as the control character 3, C being the third letter.
    EXPECT_EQ(g.Take()[0], "OnKeyPress(3)");
    // The paste leaves the editor open on the input cell; Escape closes it.
    g.Key(Qt::Key_Escape);
    EXPECT_FALSE(r.Editing);
    // Delete clears the selection's values.
    g.itf().SetCellValue(2, 2, u"y");
    // A1:B2 is still selected after the paste and Escape, so both corners are cleared, and no
    // editor opens as it does for Backspace.
    g.Key(Qt::Key_Delete);
    EXPECT_EQ(g.Value(1, 1), "");
    EXPECT_EQ(g.Value(2, 2), "");
    EXPECT_FALSE(r.Editing);

    // The open text editor pastes from Qt's clipboard, so the text is put there and lands after
    // the typed "a".
    QGuiApplication::clipboard()->setText("pasted");
    g.Type("a");
    g.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.edt_input->text(), "apasted");
}

TEST_F(KeyboardTest, PagesScrollTheRowsWithinTheBar) {
    ShownGrid big(4, 200);
    TTabulon& b = big.report();
    // The bar's positions count from 1, so one page down from the start is 1 + page.
    const int page = b.VertBar.LargeChange;
    ASSERT_GT(page, 1);
    big.Key(Qt::Key_PageDown);
    EXPECT_EQ(b.VertBar.Position, 1 + page);
    big.Key(Qt::Key_PageUp);
    big.Key(Qt::Key_PageUp);
    EXPECT_EQ(b.VertBar.Position, 1) << "clamped to the start";
    // Within a page of the end: to the last start, which shows the last row.
    const int last = LastScrollStart(b, false) + 1;
    // One row short of the last start, where a full page would overshoot. The key must then move
    // by a single row and report it once.
    SetScrollPosition(b, false, last - 1);
    ASSERT_GE(b.VertBar.Position + page, b.VertBar.Max);
    big.Take();
    big.Key(Qt::Key_PageDown);
    EXPECT_EQ(b.VertBar.Position, last);
    // TopRow counts from 0, so adding the visible rows gives the 1-based number of the last row
    // shown.
    EXPECT_EQ(b.TopRow + b.VisibleRowCount, 200) << "the last row shows";
    EXPECT_EQ(big.Take(), (std::vector<std::string>{"OnTopChange(" + std::to_string(last) + ")"}));
    big.Key(Qt::Key_PageDown);
    EXPECT_EQ(b.VertBar.Position, last) << "no page past the end";
    EXPECT_TRUE(big.Take().empty());
}

}  // namespace
}  // namespace tabulon
