// Copying, cutting and pasting cells and charts through the clipboard
// service: the fake one, and Qt's own offscreen; range copies through the
// range stream.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "report/grid/shown_grid.h"
#include "report/io/clipboard_formats.h"
#include "report/io/range_stream.h"
#include "report/io/stream/report_text.h"
#include "stream_fixtures.h"
#include "support/window_keys.h"

namespace tabulon {
namespace {

using namespace platform::com;
using namespace tabulon::testing;

const std::string kText = "text/plain";
// The keys come from the table of formats that the program uses, so the tests look under the same
// names as the control.
const std::string kRange = ClipFormat(TClipFormat::Range).key;
const std::string kObject = ClipFormat(TClipFormat::Object).key;

struct Clip : ::testing::Test {
    // The references below are bound to parts of t, so t has to be declared before them.
    StreamControl t{6, 6};
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();
    FakeClipboard& clipboard = t.services.clipboard;
    // Takes column and row from 1, as the interface does, while Cells counts from 0, column first.
    // The stored text is GBK and is turned into UTF-8 for comparing.
    std::string Value(int c, int rw) { return GridControl::Utf8(r.Cells[c - 1][rw - 1].Value); }
    void Set(int c, int rw, const char* utf8) {
        ASSERT_EQ(itf.SetCellValue(c, rw, Utf8ToUtf16(utf8)), S_OK);
    }
    // A1 "a", B1 "b", A2 "c", B2 "d".
    void Abcd() {
        Set(1, 1, "a");
        Set(2, 1, "b");
        Set(1, 2, "c");
        Set(2, 2, "d");
    }
    // Gives the fields as the model holds them, counted from 0: "2,2:3,3 input 2,2" is C3:D4 with
    // the input cell C3. -1 stands for no cell.
    std::string Selection() {
        return std::to_string(r.SelectCol1) + "," + std::to_string(r.SelectRow1) + ":" +
               std::to_string(r.SelectCol2) + "," + std::to_string(r.SelectRow2) + " input " +
               std::to_string(r.InputCol) + "," + std::to_string(r.InputRow);
    }
    // Clipboard text of a range stream's bytes.
    void PutStream(const std::string& stream) {
        // The frame is added here, so a test can damage the stream and still get past the check of
        // the frame. The range is then the sole format on the clipboard.
        clipboard.content = {{kRange, FrameClipboardStream(stream)}};
    }
};

TEST_F(Clip, CopyCellPutsTheShownTextsAndTheRangeStream) {
    Set(1, 1, "1");
    Set(2, 1, "x");
    Set(1, 2, "0");
    // With zeros hidden, the "0" in A2 is shown as nothing, so the second line of the text is just
    // a tab.
    r.DisplayZero = false;
    r.Saved = true;
    ASSERT_EQ(itf.CopyCell(1, 1, 2, 2), S_OK);
    ASSERT_EQ(clipboard.content.size(), 2u);
    EXPECT_EQ(clipboard.Data(kText), "1\tx\r\n\t\r\n");
    const std::string framed = clipboard.Data(kRange);
    EXPECT_EQ(framed.rfind("TABULONCLIPBOARD", 0), 0u);
    // The length is given because the end mark contains a zero byte, at which a plain literal
    // would stop.
    EXPECT_EQ(framed.substr(framed.size() - 2), std::string("#\0", 2));
    EXPECT_TRUE(r.Saved);
    // A range that cuts a merged block puts nothing.
    clipboard.content.clear();
    // MergeRange counts from 0, unlike the interface: this merges B2:C3, and the copied A1:B2 cuts
    // it at B2.
    MergeRange(r, 1, 1, 2, 2);
    ASSERT_EQ(itf.CopyCell(1, 1, 2, 2), S_OK);
    EXPECT_TRUE(clipboard.content.empty());
}

TEST_F(Clip, APastedRangeGrowsTheGridAndBringsItsBlocks) {
    Abcd();
    ASSERT_EQ(itf.MergeCell(1, 1, 2, 2), S_OK);
    ASSERT_EQ(itf.CopyCell(1, 1, 2, 2), S_OK);
    // At C3 the block merges C3:D4.
    ASSERT_EQ(itf.Paste(3, 3, 0), S_OK);
    // CellSign 1 marks the master of a block, 2 a cell it covers. EndCol counts from 0, so 3 is
    // column D.
    EXPECT_EQ(r.Cells[2][2].CellSign, 1);
    EXPECT_EQ(r.Cells[3][3].CellSign, 2);
    EXPECT_EQ(r.Cells[2][2].EndCol, 3);
    EXPECT_EQ(Value(3, 3), "a");
    EXPECT_EQ(Selection(), "2,2:3,3 input 2,2");
    // At the last column the grid grows by one.
    ASSERT_EQ(itf.Paste(6, 1, 0), S_OK);
    // The block is two columns wide and starts in column 6, so a seventh is needed. The master's
    // width is then the sum of both columns.
    EXPECT_EQ(r.ColCount, 7);
    EXPECT_EQ(r.Cells[5][0].CellSign, 1);
    EXPECT_EQ(r.Cells[5][0].Width, r.ColPole.Sizes[5] + r.ColPole.Sizes[6]);
}

TEST_F(Clip, PastingOntoACoveredCellSplitsItsBlockFirst) {
    Abcd();
    ASSERT_EQ(itf.CopyCell(1, 1, 2, 2), S_OK);
    ASSERT_EQ(itf.MergeCell(3, 3, 5, 5), S_OK);
    ASSERT_EQ(itf.Paste(4, 4, 0), S_OK);
    // The paste fills D4:E5 alone, but all nine cells of C3:E5 must be free: the block is split as
    // a whole and not just where the new cells land.
    for (int c = 3; c <= 5; ++c)
        for (int rw = 3; rw <= 5; ++rw) EXPECT_EQ(r.Cells[c - 1][rw - 1].CellSign, 0);
    EXPECT_EQ(Value(4, 4), "a");
    EXPECT_EQ(Value(5, 5), "d");
}

// The third argument of Paste asks for the sizes: 0 leaves them, 1 and -1 both take them. With
// PoleReadOnly set, the sizes stay even when asked for.
TEST_F(Clip, SizesComeWithTheRangeOnlyWhenAskedAndTheHeadersAllowIt) {
    ASSERT_EQ(itf.SetColWidth(1, 33), S_OK);
    ASSERT_EQ(itf.SetRowHeight(1, 44), S_OK);
    ASSERT_EQ(itf.CopyCell(1, 1, 1, 1), S_OK);
    ASSERT_EQ(itf.Paste(3, 3, 0), S_OK);
    EXPECT_EQ(r.ColPole.Sizes[2], 80);
    r.PoleReadOnly = true;
    ASSERT_EQ(itf.Paste(3, 3, 1), S_OK);
    EXPECT_EQ(r.ColPole.Sizes[2], 80);
    r.PoleReadOnly = false;
    ASSERT_EQ(itf.Paste(3, 3, -1), S_OK);
    EXPECT_EQ(r.ColPole.Sizes[2], 33);
    EXPECT_EQ(r.RowPole.Sizes[2], 44);
    // Column D begins after A, B and C. A was set to 33, which is 47 less than 80, and C has just
    // received 33: 33 + 80 + 33 = 146. The paste must therefore move the cells to the right of the
    // changed column.
    EXPECT_EQ(r.Cells[3][3].X, 80 + 80 + 33 - 47);
}

TEST_F(Clip, PasteFiresTheCellEventsThenShowsTheEditorAndMovesTheSelection) {
    Abcd();
    ASSERT_EQ(itf.CopyCell(1, 1, 2, 1), S_OK);
    ASSERT_EQ(itf.SetSelectCell(1, 1, 1, 1), S_OK);
    r.Saved = true;
    // Empties the log so that what follows holds the events of the paste alone. Each cell reports
    // changing and changed before the next one starts, and the input cell and the selection come
    // after the last cell.
    t.Take();
    ASSERT_EQ(itf.Paste(3, 4, 0), S_OK);
    EXPECT_EQ(t.Take(),
              (std::vector<std::string>{"OnCellChanging(3,4,a)", "OnCellChanged(3,4,a)",
                                        "OnCellChanging(4,4,b)", "OnCellChanged(4,4,b)",
                                        "OnInputChange(3,4)", "OnSelectChange(3,4,4,4)"}));
    EXPECT_FALSE(r.Saved);
    // Refused on a read-only grid.
    r.CellReadOnly = true;
    // A refused paste still returns S_OK, so the caller cannot tell it from the result.
    ASSERT_EQ(itf.Paste(1, 1, 0), S_OK);
    EXPECT_EQ(Value(1, 1), "a");
}

TEST_F(Clip, AReadOnlyTargetChangesNoCellAndSelectsTheTarget) {
    Abcd();
    ASSERT_EQ(itf.CopyCell(1, 1, 2, 2), S_OK);
    // F6 is the last cell of the target E5:F6. That E5 stays empty shows that the whole target is
    // checked before the first cell is written.
    r.Cells[5][5].ReadOnly = true;
    ASSERT_EQ(itf.Paste(5, 5, 0), S_OK);
    EXPECT_EQ(Value(5, 5), "");
    EXPECT_EQ(r.ColCount, 6);
    EXPECT_EQ(Selection(), "4,4:5,5 input 4,4");
    EXPECT_FALSE(r.Saved);
    // A covered cell whose master is read-only refuses too.
    ASSERT_EQ(itf.MergeCell(3, 3, 4, 4), S_OK);
    // The target starts at D4, which C3 covers. The read-only master must be noticed before the
    // block is split, so C3 is still a master afterwards.
    r.Cells[2][2].ReadOnly = true;
    ASSERT_EQ(itf.Paste(4, 4, 0), S_OK);
    EXPECT_EQ(r.Cells[2][2].CellSign, 1);
}

TEST_F(Clip, CutEmptiesTheRangeUnlessAReadOnlyCellStandsInIt) {
    Abcd();
    ASSERT_EQ(itf.MergeCell(1, 1, 2, 1), S_OK);
    // A read-only covered cell of a whole block does not stop it.
    r.Cells[1][0].ReadOnly = true;
    // Cutting has to clear the expression along with the value, or A2 would keep a formula behind
    // an empty cell.
    r.Cells[0][1].Extra.edit().Expression = "B9";
    ASSERT_EQ(itf.CutCell(1, 1, 2, 2), S_OK);
    EXPECT_EQ(Value(1, 1), "");
    EXPECT_EQ(Value(1, 2), "");
    EXPECT_EQ(r.Cells[0][1].Extra.get().Expression, "");
    EXPECT_NE(clipboard.Data(kRange), "");
    ASSERT_EQ(itf.Paste(4, 4, 0), S_OK);
    EXPECT_EQ(Value(4, 4), "a");
    // A read-only master does: only an empty text.
    Set(1, 1, "keep");
    r.Cells[0][0].ReadOnly = true;
    r.Saved = true;
    ASSERT_EQ(itf.CutCell(1, 1, 2, 2), S_OK);
    EXPECT_EQ(Value(1, 1), "keep");
    // The refused cut replaces the clipboard: the range of the earlier cut is gone and an empty
    // text stands in its place.
    EXPECT_EQ(clipboard.content, (std::vector<std::pair<std::string, std::string>>{{kText, ""}}));
    EXPECT_FALSE(r.Saved);
    // Nothing at all on a read-only grid.
    r.Cells[0][0].ReadOnly = false;
    r.CellReadOnly = true;
    // Emptied first, so that a cut which wrote even an empty text would show.
    clipboard.content.clear();
    ASSERT_EQ(itf.CutCell(1, 1, 2, 2), S_OK);
    EXPECT_EQ(Value(1, 1), "keep");
    EXPECT_TRUE(clipboard.content.empty());
}

TEST_F(Clip, AChartPastedTwiceMakesTwoChartsAtTheTargetCell) {
    t.Add(1, 1, u"Sales", 120, 90, u"T", u"H", u"V");
    itf.AddChartSeries(u"Sales", 1, u"2", u"1,1,2,2", u"");
    ASSERT_EQ(itf.CopyObject(u"Sales"), S_OK);
    EXPECT_FALSE(clipboard.Data("image/png").empty());
    // The picture has the size of the chart itself, 120 by 90.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(clipboard.Data("image/png"))).size(),
              QSize(120, 90));
    ASSERT_EQ(itf.SetSelectCell(2, 2, 2, 2), S_OK);
    t.Take();
    ASSERT_EQ(itf.Paste(3, 2, 0), S_OK);
    ASSERT_EQ(itf.Paste(3, 2, 0), S_OK);
    ASSERT_EQ(r.Charts.size(), 3u);
    // Each pasted chart gets its own Id and a name made from it. That keeps the names apart while
    // "Sales" is still in the report and the same data is pasted twice.
    EXPECT_NE(r.Charts[1].Id, r.Charts[2].Id);
    for (const TChartData* c : {&r.Charts[1], &r.Charts[2]}) {
        EXPECT_EQ(c->Name, "Chart" + std::to_string(c->Id));
        // The chart is put at the corner of C2: two columns of 80 to its left, one row of 19
        // above.
        EXPECT_EQ(c->Left, 160);
        EXPECT_EQ(c->Top, 19);
        EXPECT_EQ(c->Series.size(), 1u);
    }
    EXPECT_EQ(r.SelectedChart, r.Charts[2].Name);
    // Selecting the pasted chart takes the selection away from the cells, including the B2 set
    // above.
    EXPECT_EQ(Selection(), "-1,-1:-1,-1 input -1,-1");
    const std::vector<std::string> e = t.Take();
    EXPECT_NE(std::find(e.begin(), e.end(), "OnSelectObject(1," + r.Charts[2].Name + ")"), e.end());
}

TEST_F(Clip, CutObjectDeletesTheChartUnlessItIsReadOnly) {
    t.Add(1, 1, u"A", 50, 40);
    ASSERT_EQ(itf.SetChartReadOnly(u"A", true), S_OK);
    // As with cells, a refused cut returns S_OK and leaves an empty text on the clipboard.
    ASSERT_EQ(itf.CutObject(u"A"), S_OK);
    EXPECT_EQ(r.Charts.size(), 1u);
    EXPECT_EQ(clipboard.content, (std::vector<std::pair<std::string, std::string>>{{kText, ""}}));
    ASSERT_EQ(itf.SetChartReadOnly(u"A", false), S_OK);
    // Set by hand so that the cut has something to clear; the name of a deleted chart must not
    // stay selected.
    r.SelectedChart = "A";
    ASSERT_EQ(itf.CutObject(u"A"), S_OK);
    EXPECT_TRUE(r.Charts.empty());
    EXPECT_TRUE(r.SelectedChart.empty());
    EXPECT_NE(clipboard.Data(kObject), "");
    ASSERT_EQ(itf.Paste(2, 2, 0), S_OK);
    EXPECT_EQ(r.Charts.size(), 1u);
}

TEST_F(Clip, OtherProgramsTextIsPastedByTheFormatsItComesWith) {
    // The formats offered next to the text decide how it is split. At tabs, "a\tb c" gives "a" and
    // "b c". At single blanks, "a  b" gives "a", an empty cell and "b"; at runs of blanks it gives
    // "a" and "b". In Csv the quoted comma stays inside its cell.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> content;
        const char* row1;  // A1|B1|C1 after the paste at A1
    } cases[] = {
        {"plain text as tab text", {{kText, "a\tb c"}}, "a|b c|"},
        {"Biff8 with HTML Format: the plain text as tab text",
         {{"text/html", "<table>"},
          {"application/x-openoffice-biff-8;windows_formatname=\"Biff8\"", "\xD0\xCF"},
          {kText, "a b\tc"}},
         "a b|c|"},
        {"HTML Format alone: single blanks", {{"text/html", "<p>"}, {kText, "a  b"}}, "a||b"},
        {"Csv: its own data", {{"text/csv", "1,\"x,y\""}, {kText, "ignored"}}, "1|x,y|"},
        {"Biff3: runs of blanks", {{"application/x-biff3", "?"}, {kText, "a  b"}}, "a|b|"},
        {"UTF-8 text", {{kText, "中\t文"}}, "中|文|"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Clears A1:C1 so that no value of the case before can pass for a result of this one.
        ASSERT_EQ(itf.ClearData(1, 1, 3, 1), S_OK);
        clipboard.content = k.content;
        ASSERT_EQ(itf.Paste(1, 1, 0), S_OK);
        EXPECT_EQ(Value(1, 1) + "|" + Value(2, 1) + "|" + Value(3, 1), k.row1);
    }
}

TEST_F(Clip, EmptyOrUnholdableTextChangesNoCell) {
    Set(1, 1, "keep");
    r.Saved = true;
    clipboard.content = {{kText, "x\xF0\x9F\x98\x80"}};  // an emoji
    // GBK has no emoji, so the whole text is refused with an error. The "x" in front of it, which
    // would fit, is not written either.
    EXPECT_EQ(itf.Paste(1, 1, 0), E_INVALIDARG);
    EXPECT_EQ(Value(1, 1), "keep");
    // An empty text ends the paste, unless Biff8 offered it.
    clipboard.content = {{kText, ""}};
    ASSERT_EQ(itf.Paste(1, 1, 0), S_OK);
    EXPECT_TRUE(r.Saved);
    // Biff8 is offered without any text. The paste then runs with an empty text: it clears Saved
    // although A1 keeps its value.
    clipboard.content = {{"application/x-openoffice-biff-8;windows_formatname=\"Biff8\"", "x"}};
    ASSERT_EQ(itf.Paste(1, 1, 0), S_OK);
    EXPECT_FALSE(r.Saved);
    EXPECT_EQ(Value(1, 1), "keep");
    // Our own format without its frame: nothing at all.
    r.Saved = true;
    clipboard.content = {{kRange, "TABULON-NO-FRAME"}};
    ASSERT_EQ(itf.Paste(1, 1, 0), S_OK);
    EXPECT_TRUE(r.Saved);
}

TEST_F(Clip, DamagedRangeStreamsStopInsideTheirData) {
    Abcd();
    // WriteRangeStream counts from 0, so this is A1:B2.
    const std::string good = WriteRangeStream(r, 1, 0, 0, 1, 1, {});
    // Cut short inside the third cell: the first two cells are pasted.
    const size_t third = good.find("\x40", good.find("\x40", good.find("\x40") + 1) + 1);
    // The cuts fall inside the magic, soon after it, inside the third cell and one byte before the
    // end. Each must return S_OK and leave the grid at six columns.
    for (size_t n : {size_t(3), size_t(20), third + 3, good.size() - 1}) {
        SCOPED_TRACE(n);
        ASSERT_EQ(itf.ClearData(4, 1, 6, 6), S_OK);
        PutStream(good.substr(0, n));
        ASSERT_EQ(itf.Paste(4, 4, 0), S_OK);
        EXPECT_EQ(r.ColCount, 6);
    }
    // The target is cleared in each round, so these values come from the last cut, the one that
    // lacks a single byte.
    EXPECT_EQ(Value(4, 4), "a");
    EXPECT_EQ(Value(4, 5), "c");
    // A block longer than its records, and one shorter: the paste stops at
    // that cell, which keeps what it read.
    for (uint8_t delta : {1, 0xFF}) {
        std::string bad = good;
        const size_t cell = bad.find("\x40");
        // The byte at +4 is the low byte of the block's length. Adding 0xFF wraps around and so
        // takes one away, which makes the block one byte too short.
        bad[cell + 4] = static_cast<char>(bad[cell + 4] + delta);
        ASSERT_EQ(itf.ClearData(4, 1, 6, 6), S_OK);
        PutStream(bad);
        ASSERT_EQ(itf.Paste(4, 4, 0), S_OK);
        EXPECT_EQ(Value(4, 4), "a");
        EXPECT_EQ(GridControl::Utf8(r.Cells[3][3].Text), "a");
        // The next cell of the stream is not reached once the first one's length has proved wrong.
        EXPECT_EQ(Value(4, 5), "");
    }
    // A wrong magic pastes nothing and selects the start cell.
    PutStream("TABULOX" + good.substr(7));
    ASSERT_EQ(itf.Paste(5, 5, 0), S_OK);
    EXPECT_EQ(Selection(), "4,4:4,4 input 4,4");
    // Counts the data cannot hold, and a block re-based out of the range.
    std::string big = good;
    // Writes a count of 1 << 30 as four bytes, high byte first. It has to be refused before the
    // grid grows to that size, so the column count is still 6.
    big.replace(big.find("\x20") + 6, 4, WriteBigEndian(4, 1 << 30));
    PutStream(big);
    ASSERT_EQ(itf.Paste(1, 1, 0), S_OK);
    EXPECT_EQ(r.ColCount, 6);
}

TEST_F(Clip, CopyRangeToRangeStacksCopiesOfABlock) {
    Set(1, 1, "m");
    ASSERT_EQ(itf.MergeCell(1, 1, 2, 2), S_OK);
    // The last argument is the number of copies, set one below the other from D1. Three copies of
    // two rows fill the six rows exactly: the masters stand in rows 1, 3 and 5.
    ASSERT_EQ(itf.CopyRangeToRange(1, 1, 2, 2, 4, 1, 3), S_OK);
    for (int k = 0; k < 3; ++k) {
        const TReportCell& m = r.Cells[3][2 * k];
        EXPECT_EQ(m.CellSign, 1) << k;
        EXPECT_EQ(m.EndCol, 4);
        EXPECT_EQ(m.EndRow, 2 * k + 1);
        EXPECT_EQ(m.Value, "m");
    }
}

// ---- Qt's own clipboard, offscreen ----

TEST(QtClipboard, ControlToControlThroughQtAndTheKeys) {
    // The shown grid's services, but Qt's clipboard.
    FakeServices services;
    // The control is given pointers to these locals. They are declared before it and outlive it,
    // since Release comes at the end of the test.
    FixedFonts fonts;
    TabulonServices s = services.All();
    s.fonts = &fonts;
    // Without a clipboard service the control uses Qt's own, which is why the test can read the
    // result from QGuiApplication.
    s.clipboard = nullptr;
    auto* control = new TabulonControl();
    control->SetServices(s);
    auto* form = static_cast<TTabulonForm*>(control->Widget());
    form->resize(600, 300);
    form->show();
    ITabulon& itf = *control;
    itf.NewReport(6, 6);
    itf.SetCellValue(1, 1, u"一");
    itf.SetCellValue(2, 2, u"2");
    TTabulon& r = control->Report();
    // Keys go to the widget that has the focus, such as an open cell editor, and to the form if
    // there is none. The control has to take Ctrl+C and Ctrl+V in either case.
    auto key = [&](int k) {
        QWidget* target = form->focusWidget() ? form->focusWidget() : form;
        solwick::testing::SendKey(target, k, Qt::ControlModifier);
    };
    // Ctrl+C on A1:B2, Ctrl+V at D5.
    itf.SetSelectCell(1, 1, 2, 2);
    key(Qt::Key_C);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text().toStdU16String(), u"一\t\r\n\t2\r\n");
    EXPECT_TRUE(data->hasFormat(QString::fromStdString(kRange)));
    itf.SetSelectCell(4, 5, 4, 5);
    key(Qt::Key_V);
    EXPECT_EQ(r.Cells[3][4].Value, GridControl::Gbk("一"));
    EXPECT_EQ(r.Cells[4][5].Value, "2");
    // Text another program put there.
    QGuiApplication::clipboard()->setText("x\ty");
    // setText replaced everything on the clipboard, the range copied before included, so the paste
    // finds plain text and splits it at the tab.
    itf.Paste(1, 6, 0);
    EXPECT_EQ(r.Cells[0][5].Value, "x");
    EXPECT_EQ(r.Cells[1][5].Value, "y");
    // Text GBK cannot hold, pasted by the keys: OnError, no cell changes.
    EventLog sink;
    control->ConnectEvents(&sink);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("z\xF0\x9F\x98\x80"));
    itf.SetSelectCell(1, 6, 1, 6);
    // Drops what the selection has fired, so that the first event left is the one caused by the
    // key.
    sink.events.clear();
    key(Qt::Key_V);
    EXPECT_EQ(r.Cells[0][5].Value, "x");
    ASSERT_FALSE(sink.events.empty());
    // rfind with position 0 tests for a prefix. The message names the character by its code point,
    // and the rest of the text is left open.
    EXPECT_EQ(sink.events.front().rfind("OnError(控件错误，字符 U+1F600", 0), 0u)
        << sink.events.front();
    // The sink is a local, so it is disconnected before it goes out of scope and before the
    // control is released.
    control->ConnectEvents(nullptr);
    control->Release();
}

}  // namespace
}  // namespace tabulon
