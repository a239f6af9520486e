// The in-place editors on the shown control: opening on a double click or a
// typing key, the filters, the length in GBK bytes, widening, the drop-down
// list and the date/time panel, and what a commit stores.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "shown_grid.h"

namespace tabulon {
namespace {

using testing::ShownGrid;

// Cell A1 served by the single-line, the multi-line or the rich editor.
enum Kind { Line, Memo, Rich };
// Line needs no setup, since a plain cell opens the single-line editor. The helper returns void
// because ASSERT_EQ needs that, and a failed assertion leaves this function while the calling test
// goes on.
void UseEditor(ShownGrid& grid, Kind kind) {
    if (kind == Memo) grid.itf().SetCellMultiline(1, 1, true);
    if (kind == Rich) {
        ASSERT_EQ(grid.itf().SetRichTextCell(1, 1), platform::com::S_OK);
    }
}

// r and e refer into g, so g has to stay the first member: members are initialised in the order
// they are declared.
struct EditorsTest : ::testing::Test {
    ShownGrid g;
    TTabulon& r = g.report();
    TCellEditors& e = g.editors();
};

TEST_F(EditorsTest, ADoubleClickOpensTheValueAndEnterStoresIt) {
    g.itf().SetCellValue(2, 3, u"abc");
    g.Select(2, 3);
    EXPECT_FALSE(EditorOpen(e.edt_input));
    // The single-line editor has the focus before it opens, which is why the tests below can type
    // straight after Select.
    EXPECT_EQ(g.form->focusWidget(), e.edt_input) << "the closed editor holds the focus";
    g.DoubleClick();
    ASSERT_TRUE(EditorOpen(e.edt_input));
    EXPECT_TRUE(r.Editing);
    EXPECT_EQ(e.edt_input->text(), "abc");
    EXPECT_EQ(e.edt_input->cursorPosition(), 3);
    // Columns start at x 43 and are 80 px wide, rows start at y 17 and are 19 px high. Cell (2,3)
    // therefore begins at 123, 55, and the editor sits one pixel inside it, one pixel smaller each
    // way than the 80 by 19 cell.
    EXPECT_EQ(e.edt_input->geometry(), QRect(43 + 80 + 1, 17 + 38 + 1, 79, 18));
    EXPECT_EQ(g.Take(), std::vector<std::string>{"OnCellDblCLick(2,3)"});

    g.Type("d");
    // Saved is set by hand so that the commit has something to clear. The Take after it drops the
    // events of typing, leaving the commit's own events first in the next batch.
    r.Saved = true;
    g.Take();
    g.Key(Qt::Key_Return);
    EXPECT_FALSE(EditorOpen(e.edt_input));
    EXPECT_FALSE(r.Editing);
    EXPECT_EQ(g.Value(2, 3), "abcd");
    EXPECT_FALSE(r.Saved);
    const auto events = g.Take();
    // Moving on after Enter may add events of its own, so just the first two are pinned, with
    // OnCellChanging ahead of OnCellChanged.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "OnCellChanging(2,3,abcd)");
    EXPECT_EQ(events[1], "OnCellChanged(2,3,abcd)");
    // InputCol and InputRow count from 0 while the cell calls count from 1: column 2 is 1 here,
    // and row 3, index 2, has become index 3.
    EXPECT_EQ(std::make_pair(r.InputCol, r.InputRow), std::make_pair(1, 3)) << "moved down";
}

TEST_F(EditorsTest, TheControlTypeFiltersLoadedTypedAndPastedText) {
    // Under control type 2 the minus of the loaded "-5" is dropped, and a pasted fraction is
    // rounded, 12.6 to 13.
    g.itf().SetCellControl(1, 1, 2);
    g.itf().SetCellValue(1, 1, u"-5");
    g.Select(1, 1);
    g.DoubleClick();
    EXPECT_EQ(e.edt_input->text(), "5");
    g.Type("x");
    EXPECT_EQ(e.edt_input->text(), "5") << "a letter is refused";
    e.edt_input->clear();
    e.edt_input->insert("12.6");  // as a paste arrives
    EXPECT_EQ(e.edt_input->text(), "13");
    g.Key(Qt::Key_Escape);
    EXPECT_EQ(g.Value(1, 1), "-5") << "Esc stores nothing";

    // Opening and pressing Enter without typing still stores the filtered text, so "-5" becomes
    // "5" here although Esc had kept it.
    g.DoubleClick();
    g.Key(Qt::Key_Return);
    EXPECT_EQ(g.Value(1, 1), "5");
}

// A paste the filter rewrites leaves the caret at the end in every editor,
// so typing goes on after the pasted digits.
TEST_F(EditorsTest, TypingGoesOnAfterAPasteTheFilterRewrote) {
    // A new grid for each kind keeps the cell settings of one round out of the next, so the
    // fixture's own grid is not used.
    for (Kind kind : {Line, Memo, Rich}) {
        SCOPED_TRACE(kind);
        ShownGrid grid;
        UseEditor(grid, kind);
        grid.itf().SetCellControl(1, 1, 2);
        grid.Select(1, 1);
        grid.DoubleClick();
        TCellEditors& ed = grid.editors();
        if (kind == Line) ed.edt_input->insert("1a2");  // as a paste arrives
        if (kind == Memo) ed.mem_input->insertPlainText("1a2");
        if (kind == Rich) ed.red_input->insertPlainText("1a2");
        // The filter turns "1a2" into "12". A caret left at the start would make the result "312",
        // and one left after the first digit "132".
        grid.Type("3");
        grid.Key(Qt::Key_Return);
        EXPECT_EQ(grid.Value(1, 1), "123");
    }
}

// Delete and Backspace come with the texts "\x7f" and "\b": under every
// input filter both reach the single-line, the multi-line and the rich
// editor, deleting the character after and before the caret.
TEST_F(EditorsTest, DeleteAndBackspaceWorkUnderEveryFilterInEveryEditor) {
    // Each value is made of characters its filter accepts, so loading leaves it whole and any
    // difference at the end comes from the two keys.
    const std::pair<int, std::string> values[] = {{1, "abcd"}, {2, "1234"}, {3, "1234"},
                                                  {4, "ab12"}, {5, "a_bc"}, {6, "1.25"}};
    for (Kind kind : {Line, Memo, Rich}) {
        for (const auto& [type, value] : values) {
            SCOPED_TRACE(::testing::Message() << "editor " << kind << ", filter " << type);
            ShownGrid grid;
            UseEditor(grid, kind);
            grid.itf().SetCellControl(1, 1, type);
            // Widening char by char is enough because the values are plain ASCII.
            const std::u16string text(value.begin(), value.end());
            // The rich cell takes RTF source. The space after \rtf1 ends the control word and does
            // not become part of the text.
            if (kind == Rich)
                grid.itf().SetCellRichTextValue(1, 1, u"{\\rtf1 " + text + u"}");
            else
                grid.itf().SetCellValue(1, 1, text);
            grid.Select(1, 1);
            grid.DoubleClick();
            // The casts give the branches one common pointer type, which the conditional operator
            // needs for three different editor classes.
            QWidget* editor = kind == Line   ? static_cast<QWidget*>(grid.editors().edt_input)
                              : kind == Memo ? static_cast<QWidget*>(grid.editors().mem_input)
                                             : static_cast<QWidget*>(grid.editors().red_input);
            ASSERT_TRUE(EditorOpen(editor));
            ASSERT_EQ(grid.form->focusWidget(), editor);
            grid.Key(Qt::Key_Home);
            grid.Key(Qt::Key_Delete);
            grid.Key(Qt::Key_End);
            grid.Key(Qt::Key_Backspace);
            grid.Key(Qt::Key_Return);
            // Delete takes the first of the four characters and Backspace the last, so the middle
            // two remain: "abcd" gives "bc" and "1.25" gives ".2".
            EXPECT_EQ(grid.Value(1, 1), value.substr(1, 2));
        }
    }
}

TEST_F(EditorsTest, TextLengthCountsGbkBytesOfTypingOnly) {
    // A Chinese character takes two bytes in GBK, so a length of 4 holds two of the three typed.
    // Backspace then frees two bytes, which "ab" fills exactly.
    g.itf().SetCellTextLength(1, 1, 4);
    g.Select(1, 1);
    g.Type(QString::fromUtf8("中文字"));
    EXPECT_TRUE(r.Editing);
    EXPECT_EQ(e.edt_input->text(), QString::fromUtf8("中文")) << "two characters fit";
    g.Key(Qt::Key_Backspace);
    g.Type("ab");
    EXPECT_EQ(e.edt_input->text(), QString::fromUtf8("中ab"));
    g.Key(Qt::Key_Escape);

    g.itf().SetCellValue(1, 1, u"abcdefg");
    // The seven bytes of the loaded value exceed the length of 4, yet nothing is cut: the limit
    // acts on what is entered, not on what the cell already holds.
    g.DoubleClick();
    EXPECT_EQ(e.edt_input->text(), "abcdefg") << "a longer value is loaded whole";
}

// A paste (Ctrl+V) is cut to the cell's length in GBK bytes, in each of
// the three text editors, as typing is.
TEST_F(EditorsTest, APasteIsCutToTheLengthInEveryEditor) {
    struct Case {
        int length;
        const char* typed;
        const char* pasted;
        const char* shown;
    };
    // The typed "a" uses one byte. Of 4, three remain and take "pas"; of 6, five remain and take
    // two Chinese characters, with one byte unused; of 4, three remain and take one. A character
    // is never split to fill the last byte.
    const Case cases[] = {
        {4, "a", "pasted", "apas"}, {6, "a", "中文字", "a中文"}, {4, "a", "中文", "a中"}};
    for (Kind kind : {Line, Memo, Rich}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "editor " << kind << ", paste " << c.pasted);
            ShownGrid grid;
            UseEditor(grid, kind);
            grid.itf().SetCellTextLength(1, 1, c.length);
            grid.Select(1, 1);
            grid.Type(QString::fromUtf8(c.typed));
            // This is Qt's application clipboard, which the editor widgets paste from. It is
            // shared by all rounds, so it is set anew before each paste.
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            grid.Key(Qt::Key_V, Qt::ControlModifier);
            grid.Key(Qt::Key_Return);
            EXPECT_EQ(grid.Value(1, 1), c.shown);
        }
    }
}

// The single-line editor holds its whole text in the cell's character
// case: the loaded value and a paste as well as typed letters.
TEST_F(EditorsTest, TheSingleLineEditorHoldsItsTextInTheCellsCase) {
    g.itf().SetCellCharCase(1, 1, 1);
    g.itf().SetCellValue(1, 1, u"ab1");
    g.Select(1, 1);
    g.DoubleClick();
    EXPECT_EQ(e.edt_input->text(), "AB1");
    // The caret goes between "B" and "1" to show that changing the case of the whole text does not
    // move it. Pasting two characters at 2 must leave it at 4; QLineEdit's setText alone would put
    // it at the end, 5.
    e.edt_input->setCursorPosition(2);
    QGuiApplication::clipboard()->setText("xy");
    g.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.edt_input->text(), "ABXY1");
    EXPECT_EQ(e.edt_input->cursorPosition(), 4) << "the caret stays after the paste";
    g.Key(Qt::Key_Return);
    EXPECT_EQ(g.Value(1, 1), "ABXY1");

    // Case 2 gives lower case where case 1 gave upper. The typed "a" is lower already, so it is
    // the pasted "BC" that proves the conversion.
    g.itf().SetCellCharCase(2, 1, 2);
    g.Select(2, 1);
    g.Type("a");
    QGuiApplication::clipboard()->setText("BC");
    g.Key(Qt::Key_V, Qt::ControlModifier);
    g.Key(Qt::Key_Return);
    EXPECT_EQ(g.Value(2, 1), "abc");
}

TEST_F(EditorsTest, ACharacterGbkCannotHoldNeverEntersTheEditor) {
    g.Select(1, 1);
    g.Type("a");
    // The literal is split before "c" because c is a hex digit and would otherwise be read as part
    // of the \x80 escape. insert sends no key press, so the character has to be caught when the
    // text changes.
    e.edt_input->insert(
        QString::fromUtf8("b\xF0\x9F\x98\x80"
                          "c"));  // an emoji pasted
    EXPECT_EQ(e.edt_input->text(), "abc");
    g.Key(Qt::Key_Return);
    EXPECT_EQ(g.Value(1, 1), "abc");
}

TEST_F(EditorsTest, TypingPastTheCellWidensColumnByColumn) {
    // 5 columns of 80 px from x 43: typing 40 characters (200 px) needs three.
    g.Select(2, 1);
    g.Type(QString(40, QLatin1Char('x')));
    // The editor covers columns 2 to 4, its own 79 px and two more columns of 80. EditorLastCol
    // counts from 0, so column 4 is 3.
    EXPECT_EQ(e.edt_input->width(), 79 + 80 + 80);
    EXPECT_EQ(r.EditorLastCol, 3);
    // Past the last column nothing more.
    g.Type(QString(60, QLatin1Char('x')));
    // The text is now 100 characters, 500 px, but just three columns follow column 2, so the width
    // ends at 79 + 240 = 319.
    EXPECT_EQ(r.EditorLastCol, 4);
    EXPECT_EQ(e.edt_input->width(), 79 + 3 * 80);
    g.Key(Qt::Key_Escape);

    // The panel's edge (600 - 16) stops it before the last column.
    g.itf().SetColWidth(5, 300);
    g.Select(2, 2);
    g.Type(QString(100, QLatin1Char('x')));
    EXPECT_EQ(r.EditorLastCol, 3);
    EXPECT_LE(e.edt_input->x() + e.edt_input->width(), 600 - 16);
}

TEST_F(EditorsTest, CharCaseAndTheMultiLineEditor) {
    g.itf().SetCellCharCase(1, 1, 1);
    g.Select(1, 1);
    g.Type("ab");
    EXPECT_EQ(e.edt_input->text(), "AB");
    g.Key(Qt::Key_Return);

    g.itf().SetCellMultiline(1, 3, true);
    g.Select(1, 3);
    g.Type("ab");
    ASSERT_TRUE(EditorOpen(e.mem_input));
    EXPECT_FALSE(EditorOpen(e.edt_input));
    g.Key(Qt::Key_Return, Qt::ControlModifier);
    g.Type("c");
    EXPECT_TRUE(EditorOpen(e.mem_input)) << "Ctrl+Enter breaks the line";
    g.Key(Qt::Key_Return);
    // The line break made with Ctrl+Enter is stored as CR LF, though Qt's plain text uses a lone
    // LF.
    EXPECT_EQ(g.Value(1, 3), "ab\r\nc");
    // Either outcome passes: the editor may be emptied or merely closed.
    EXPECT_TRUE(e.mem_input->toPlainText().isEmpty() || !EditorOpen(e.mem_input));
}

TEST_F(EditorsTest, ReadOnlyCellsOpenNoEditor) {
    g.itf().SetCellValue(1, 1, u"x");
    g.itf().SetCellReadOnly(1, 1, true);
    g.Select(1, 1);
    // Both ways of opening are tried, the double click and then a typing key, since either could
    // slip past the read-only setting.
    g.DoubleClick();
    g.Type("a");
    EXPECT_FALSE(EditorOpen(e.edt_input));
    EXPECT_FALSE(r.Editing);
    EXPECT_EQ(g.Value(1, 1), "x");
}

TEST_F(EditorsTest, TheDateTimePanelOpensOnTodayAndItsButtonsStore) {
    g.itf().SetDateCell(2, 2);
    g.itf().SetCellValue(2, 2, u"1999-1-1");
    g.Select(2, 2);
    // Selecting a date cell is enough to open the panel, with no double click or key.
    ASSERT_TRUE(EditorOpen(e.pnl_datetime));
    EXPECT_TRUE(r.Editing);
    // The panel starts at the cell's own top left, the second row beginning at 17 + 19, and with
    // 200 by 23 px it is larger than the cell.
    EXPECT_EQ(e.pnl_datetime->geometry(), QRect(43 + 80, 17 + 19, 200, 23));
    // The panel shows the day that FakeClock::localNow starts with, not the 1999 date in the cell,
    // so the result does not depend on the real date.
    EXPECT_EQ(e.dtp_datetime->date(), QDate(2024, 3, 15));

    e.pnl_datetimecancel->click();
    EXPECT_FALSE(EditorOpen(e.pnl_datetime));
    EXPECT_EQ(g.Value(2, 2), "1999-1-1");

    // Each button closes the panel, so the cell is selected again to reopen it before the next
    // one.
    g.Select(2, 2);
    e.pnl_datetimeok->click();
    EXPECT_EQ(g.Value(2, 2), "2024-3-15");
    EXPECT_TRUE(r.Editing) << "the buttons leave Editing";

    g.Select(2, 2);
    e.pnl_datetimeclear->click();
    EXPECT_EQ(g.Value(2, 2), "");

    g.itf().SetTimeCell(3, 2);
    g.Select(3, 2);
    g.Key(Qt::Key_Return);
    EXPECT_EQ(g.Value(3, 2), "10:20:30") << "Enter stores the panel's time";
}

TEST_F(EditorsTest, TheDropDownListTakesTheHostsItemsAndStoresThePick) {
    g.itf().SetDropCell(2, 2, u"x");
    g.itf().SetCellValue(2, 2, u"b");
    // A carriage return ends each item, including the last, and the one at the end adds no empty
    // third item.
    g.sink.dropAnswer = u"a\rb\r";
    g.Select(2, 2);
    g.DoubleClick();
    TCellCombobox* list = e.cbb_input;
    ASSERT_TRUE(list->IsOpen());
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->Text(), "b") << "the cell's value is chosen";
    EXPECT_EQ(list->width(), 80 + 16) << "the cell and its button";
    // The list's position is in screen coordinates, so the expected corner is mapped from
    // pnl_cell. Row 2 ends at 17 + 38, which puts the list right under the cell.
    EXPECT_EQ(list->geometry().topLeft(),
              g.form->pnl_cell->mapToGlobal(QPoint(43 + 80 - 15, 17 + 38)))
        << "15 px left of the cell, below it";
    // DropCellx counts from 0, so column 2 is 1.
    EXPECT_EQ(list->DropCellx, 1);
    EXPECT_TRUE(r.Editing);
    g.Take();

    // Emitting the signal stands for a mouse click on the first item. The events of opening were
    // taken just before, so the count below covers the pick alone.
    emit list->itemClicked(list->item(0));
    EXPECT_FALSE(list->IsOpen());
    EXPECT_FALSE(r.Editing) << "closed up";
    EXPECT_EQ(g.Value(2, 2), "a");
    const auto events = g.Take();
    ASSERT_EQ(events.size(), 2u) << ::testing::PrintToString(events);
    EXPECT_EQ(events[0], "OnCellChanging(2,2,a)");
    EXPECT_EQ(events[1], "OnCellChanged(2,2,a)");
}

TEST_F(EditorsTest, TheDropDownListShowsItsWidestItemWithinTheScreen) {
    const QString item = "Boiler:HotWater of a name far wider than the cell";
    g.itf().SetDropCell(5, 2, u"x");
    g.sink.dropAnswer = u"a\r" + item.toStdU16String() + u"\r";
    const QRect screen = g.form->screen()->availableGeometry();
    // The form at the screen's left edge, then at its right edge, where the
    // list moves left to stay on the screen.
    const int atRight = screen.right() + 1 - g.form->width();
    for (int left : {screen.left(), atRight}) {
        SCOPED_TRACE(left);
        g.form->move(left, screen.top() + 20);
        g.Select(5, 2);
        g.DoubleClick();
        TCellCombobox* list = e.cbb_input;
        ASSERT_TRUE(list->IsOpen());
        EXPECT_GE(list->width(), list->fontMetrics().horizontalAdvance(item));
        EXPECT_TRUE(screen.contains(list->geometry()));
        // At the right edge the exact x depends on the list's width, so there just the fit within
        // the screen is checked. At the left edge the list keeps its usual place, 15 px left of
        // column 5.
        if (left != atRight) {
            EXPECT_EQ(list->x(), g.form->pnl_cell->mapToGlobal(QPoint(43 + 4 * 80 - 15, 0)).x());
        }
        // Closing the list makes the next round's IsOpen check speak of a new opening.
        list->hide();
    }
}

TEST_F(EditorsTest, ACommitWithNothingPickedKeepsTheCellsValue) {
    g.itf().SetDropCell(1, 1, u"a\r\nb");
    g.itf().SetCellValue(1, 1, u"zz");
    g.Select(1, 1);
    g.DoubleClick();
    ASSERT_TRUE(e.cbb_input->IsOpen());
    // "zz" matches neither item, so no row is chosen and the list's text is empty. A commit that
    // stored this text would wipe the cell.
    EXPECT_EQ(e.cbb_input->Text(), "");
    g.control->Guard([&] { r.Hooks->CommitCellEditor(r); });
    EXPECT_FALSE(e.cbb_input->IsOpen());
    EXPECT_EQ(g.Value(1, 1), "zz");
}

// Delete types no character: a host that swallows every typed character
// (OnKeyPress answering 0) neither sees Delete nor takes it from the editor.
TEST_F(EditorsTest, DeleteIsNoTypedCharacterForTheHost) {
    g.itf().SetCellValue(1, 1, u"abcd");
    g.Select(1, 1);
    g.DoubleClick();
    ASSERT_TRUE(EditorOpen(e.edt_input));
    // The answer is set after the editor has opened, so it cannot affect the opening itself.
    g.sink.keyAnswer = 0;
    g.Take();
    g.Key(Qt::Key_Home);
    g.Key(Qt::Key_Delete);
    EXPECT_EQ(e.edt_input->text(), "bcd");
    // rfind with position 0 finds a match at the very start or nowhere, so this tests that no
    // event begins with OnKeyPress.
    for (const std::string& event : g.Take())
        EXPECT_EQ(event.rfind("OnKeyPress", 0), std::string::npos) << event;
    g.Type("x");
    EXPECT_EQ(e.edt_input->text(), "bcd") << "a typed character is still the host's";
}

// An input method's commit reaches the host's OnKeyPress character by
// character, as typed keys do: the host that swallows keys swallows it too.
TEST_F(EditorsTest, AnInputMethodsTextIsTheHostsAsTypedKeysAre) {
    for (Kind kind : {Line, Memo, Rich}) {
        ShownGrid grid;
        UseEditor(grid, kind);
        grid.Select(1, 1);
        QWidget* editor = grid.Target();
        // The three editors share no text accessor, so the widget's class decides which one is
        // read. The last cast relies on the rich editor being the one kind left.
        auto text = [&] {
            if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
            if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) return memo->toPlainText();
            return static_cast<QTextEdit*>(editor)->toPlainText();
        };
        // sendEvent delivers the commit before it returns, so the text and events can be checked
        // at once.
        auto commit = [&](const QString& s) {
            QInputMethodEvent event;
            event.setCommitString(s);
            QCoreApplication::sendEvent(editor, &event);
        };
        grid.sink.keyAnswer = 0;
        commit(QStringLiteral("中文"));
        EXPECT_EQ(text(), "") << kind;
        // The event carries the decimal UTF-16 code: 20013 is U+4E2D and 25991 is U+6587, in the
        // order they were committed.
        EXPECT_EQ(grid.Take(), (std::vector<std::string>{"OnKeyPress(20013)", "OnKeyPress(25991)"}))
            << kind;
        // With -1 the host lets the characters through, so the same commit now arrives in the
        // editor.
        grid.sink.keyAnswer = -1;
        commit(QStringLiteral("中文"));
        EXPECT_EQ(text(), "中文") << kind;
    }
}

}  // namespace
}  // namespace tabulon
