// Rich-text cells on the shown control: their content as Rich Text Format
// through the interface, the rich editor opened by a double click or a
// typing key, the selection members acting on it, and what a commit stores.
#include "report/grid/rich_editor.h"

#include <gtest/gtest.h>

#include "report/grid/rich_layout.h"
#include "report/grid/rich_text.h"
#include "report/grid/text_layout.h"
#include "shown_grid.h"

namespace tabulon {
namespace {

using namespace platform::com;
using testing::ShownGrid;

const std::u16string kTwoParagraphs =
    u"{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 "
    u"\\'cb\\'ce\\'cc\\'e5;}}\r\n"
    u"\\pard\\f0\\fs18 first\\par\r\n\\b second\\b0\\par\r\n}";

struct RichEditorTest : ::testing::Test {
    ShownGrid g;
    TTabulon& r = g.report();
    TCellEditors& e = g.editors();

    void SetUp() override { ASSERT_EQ(g.itf().SetRichTextCell(2, 2), S_OK); }
    std::string Rtf(int col, int row) {
        std::u16string v;
        g.itf().GetCellRichTextValue(col, row, v);
        return Utf16ToUtf8(v);
    }
};

TEST_F(RichEditorTest, CellContentGoesInAsRtfAndComesOutUnchanged) {
    // A text cell takes none and gives none.
    g.itf().SetCellValue(1, 1, u"x");
    r.Saved = true;
    EXPECT_EQ(g.itf().SetCellRichTextValue(1, 1, kTwoParagraphs), S_OK);
    EXPECT_EQ(g.Value(1, 1), "x");
    EXPECT_TRUE(r.Saved);
    EXPECT_EQ(Rtf(1, 1), "");
    EXPECT_EQ(g.itf().SetCellRichTextValue(9, 9, kTwoParagraphs), S_OK);

    g.Take();
    EXPECT_EQ(g.itf().SetCellRichTextValue(2, 2, kTwoParagraphs), S_OK);
    std::u16string value;
    g.itf().GetCellValue(2, 2, value);
    EXPECT_EQ(value, u"first\r\nsecond");
    EXPECT_EQ(Rtf(2, 2), Utf16ToUtf8(kTwoParagraphs)) << "byte for byte";
    EXPECT_FALSE(r.Saved);
    const auto events = g.Take();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "OnCellChanging(2,2,first\r\nsecond)");
    EXPECT_EQ(events[1], "OnCellChanged(2,2,first\r\nsecond)");

    // Text GBK cannot hold never reaches the cell.
    r.Saved = true;
    EXPECT_EQ(g.itf().SetCellRichTextValue(2, 2, u"{\\rtf1 a\\u-10179?\\u-8704?}"), E_INVALIDARG);
    EXPECT_EQ(g.Value(2, 2), "first\r\nsecond");
    EXPECT_EQ(Rtf(2, 2), Utf16ToUtf8(kTwoParagraphs));
    EXPECT_TRUE(r.Saved);

    // An open editor is committed first: the new value is not overwritten.
    g.Select(2, 2);
    g.Type("zz");
    ASSERT_TRUE(EditorOpen(e.red_input));
    EXPECT_EQ(g.itf().SetCellRichTextValue(2, 2, u"{\\rtf1 new}"), S_OK);
    EXPECT_FALSE(EditorOpen(e.red_input));
    EXPECT_FALSE(r.Editing);
    EXPECT_EQ(g.Value(2, 2), "new");
    EXPECT_EQ(Rtf(2, 2), "{\\rtf1 new}");

    // Plain text is loaded as plain text: its lines become the paragraphs.
    EXPECT_EQ(g.itf().SetCellRichTextValue(2, 2, u"C:\\tmp\nb"), S_OK);
    EXPECT_EQ(g.Value(2, 2), "C:\\tmp\r\nb");
    EXPECT_EQ(Rtf(2, 2), "C:\\tmp\nb");
}

TEST_F(RichEditorTest, SelectionMembersNeedTheOpenEditor) {
    int32_t color = 0, offset = 7;
    bool style = true;
    std::u16string name = u"x";
    r.Saved = true;
    EXPECT_EQ(g.itf().SetRichTextFontName(u"Arial"), S_OK);
    EXPECT_EQ(g.itf().SetRichTextOffset(2), S_OK);
    EXPECT_TRUE(r.Saved);
    g.itf().GetRichTextFontColor(color);
    g.itf().GetRichTextOffset(offset);
    g.itf().GetRichTextFontStyle(0, style);
    g.itf().GetRichTextFontName(name);
    EXPECT_EQ(color, 0xFFFFFF);
    EXPECT_EQ(offset, 0);
    EXPECT_FALSE(style);
    EXPECT_EQ(name, u"");
}

TEST_F(RichEditorTest, SelectionFormatsGoIntoTheCommittedRtf) {
    g.itf().SetCellRichTextValue(2, 2, kTwoParagraphs);
    g.Select(2, 2);
    g.DoubleClick();
    ASSERT_TRUE(EditorOpen(e.red_input));
    EXPECT_EQ(e.red_input->toPlainText(), "first\nsecond");
    QTextCursor c = e.red_input->textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);  // "first"
    e.red_input->setTextCursor(c);

    r.Saved = true;
    EXPECT_EQ(g.itf().SetRichTextOffset(-3), S_OK);
    EXPECT_FALSE(r.Saved);
    EXPECT_EQ(ReadRichText(*e.red_input).FormatAt(0).Offset, -60);
    int32_t offset = 0;
    g.itf().GetRichTextOffset(offset);
    EXPECT_EQ(offset, -3);

    EXPECT_EQ(g.itf().SetRichTextFontStyle(4, true), S_OK);
    bool on = false;
    g.itf().GetRichTextFontStyle(4, on);
    EXPECT_TRUE(on);
    g.itf().GetRichTextFontStyle(0, on);
    EXPECT_FALSE(on) << "the other effects stay";
    r.Saved = true;
    EXPECT_EQ(g.itf().SetRichTextFontStyle(9, true), S_OK);
    EXPECT_FALSE(r.Saved);
    g.itf().SetRichTextFontColor(0x0000FF);
    g.itf().SetRichTextFontSize(20);
    int32_t color = 0, size = 0;
    g.itf().GetRichTextFontColor(color);
    g.itf().GetRichTextFontSize(size);
    EXPECT_EQ(color, 0x0000FF);
    EXPECT_EQ(size, 20);
    EXPECT_TRUE(EditorOpen(e.red_input)) << "no member commits";

    g.Key(Qt::Key_Return);
    EXPECT_FALSE(EditorOpen(e.red_input));
    const std::string rtf = Rtf(2, 2);
    EXPECT_NE(rtf.find("\\dn6"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\protect"), std::string::npos) << rtf;
    EXPECT_EQ(g.Value(2, 2), "first\r\nsecond");
    const RichText stored = ReadRtf(g.cell(2, 2).Extra.get().RichTextValue);
    EXPECT_EQ(stored.FormatAt(0),
              (RichCharFormat{"\xcb\xce\xcc\xe5", 400, 0x0000FF, kRichProtected, -60}));
    EXPECT_EQ(stored.FormatAt(7).Effects, kRichBold) << "the second paragraph kept its format";
}

TEST_F(RichEditorTest, TypingOpensTheEditorInTheCellFontAndEscStoresNothing) {
    g.itf().SetCellFontName(2, 2, u"Arial");
    g.itf().SetCellFontSize(2, 2, 14);
    g.itf().SetCellFontColor(2, 2, 0x00FF00);
    g.itf().SetCellFontStyle(2, 2, 0, true);  // bold
    g.itf().SetCellRichTextValue(2, 2, kTwoParagraphs);
    g.Select(2, 2);
    g.Type("xy");
    ASSERT_TRUE(EditorOpen(e.red_input));
    EXPECT_TRUE(r.Editing);
    EXPECT_EQ(e.red_input->toPlainText(), "xy") << "opened empty";
    EXPECT_EQ(ReadRichText(*e.red_input).FormatAt(0),
              (RichCharFormat{"Arial", 280, 0x00FF00, kRichBold, 0}));
    g.Key(Qt::Key_Escape);
    EXPECT_FALSE(EditorOpen(e.red_input));
    EXPECT_FALSE(r.Editing);
    EXPECT_EQ(g.Value(2, 2), "first\r\nsecond");
    EXPECT_EQ(Rtf(2, 2), Utf16ToUtf8(kTwoParagraphs));
    g.itf().SetRichTextFontName(u"x");  // closed: nothing to change
    EXPECT_EQ(Rtf(2, 2), Utf16ToUtf8(kTwoParagraphs));

    g.Type(QString::fromUtf8("ab"));
    e.red_input->insertPlainText(
        QString::fromUtf8("c\xF0\x9F\x98\x80"
                          "d"));  // a pasted emoji
    EXPECT_EQ(e.red_input->toPlainText(), "abcd");
    g.Key(Qt::Key_Return);
    EXPECT_EQ(g.Value(2, 2), "abcd");
    const RichText stored = ReadRtf(g.cell(2, 2).Extra.get().RichTextValue);
    EXPECT_EQ(stored.Text, "abcd");
    EXPECT_EQ(stored.FormatAt(3).FaceName, "Arial");
}

// A value given without Rich Text Format (SetCellValue) opens as its plain
// text in the cell's font: a double click and Enter keep it.
TEST_F(RichEditorTest, AValueWithoutRtfOpensAsPlainTextAndSurvivesTheCommit) {
    g.itf().SetCellFontName(2, 2, u"Arial");
    g.itf().SetCellValue(2, 2, u"first\r\nsecond");
    ASSERT_EQ(Rtf(2, 2), "");
    g.Select(2, 2);
    g.DoubleClick();
    ASSERT_TRUE(EditorOpen(e.red_input));
    EXPECT_EQ(e.red_input->toPlainText(), "first\nsecond");
    EXPECT_EQ(ReadRichText(*e.red_input).FormatAt(0).FaceName, "Arial");
    g.Key(Qt::Key_Return);
    EXPECT_EQ(g.Value(2, 2), "first\r\nsecond");
    EXPECT_EQ(ReadRtf(g.cell(2, 2).Extra.get().RichTextValue).Text, "first\r\nsecond");
}

TEST_F(RichEditorTest, AMultiLineRichCellWidensAndTakesLineBreaks) {
    g.itf().SetCellMultiline(2, 2, true);
    g.Select(2, 2);
    g.Type(QString(20, QLatin1Char('x')));  // 100 px: two columns
    ASSERT_TRUE(EditorOpen(e.red_input));
    EXPECT_EQ(r.EditorLastCol, 2);
    EXPECT_EQ(e.red_input->width(), 79 + 80);
    g.Key(Qt::Key_Return, Qt::ControlModifier);
    g.Type("y");
    EXPECT_TRUE(EditorOpen(e.red_input)) << "Ctrl+Enter breaks the line";
    g.Key(Qt::Key_Return);
    EXPECT_EQ(g.Value(2, 2), std::string(20, 'x') + "\r\ny");

    // A one-line rich cell does not widen.
    g.itf().SetCellMultiline(2, 2, false);
    g.Select(2, 2);
    g.Type(QString(20, QLatin1Char('x')));
    EXPECT_EQ(r.EditorLastCol, 1);
    g.Key(Qt::Key_Escape);
}

// 5 px a single-byte character, 10 a double-byte one, whatever the format.
class FakeRunMeasurer : public TRunMeasurer {
public:
    int RunWidth(std::string_view gbk, const RichCharFormat&) override {
        return gbk.size() == 1 ? 5 : 10;
    }
};

RichText Content(std::string text, RichCharFormat format = {}) {
    RichText t;
    t.Append(text, format);
    return t;
}

std::vector<std::string> RowTexts(const TTextRows& rows) {
    std::vector<std::string> out;
    for (const TTextRow& row : rows) {
        std::string s;
        for (const std::string& t : row.Texts) s += t;
        out.push_back(s);
    }
    return out;
}

TEST(RichLayoutTest, RowsBreakAtTheWidthAndAtParagraphs) {
    FakeRunMeasurer m;
    TReportCell cell;
    cell.Width = 30;
    cell.Height = 100;
    cell.VAlignment = 0;
    // The walk starts at 6: four characters fit in 30, a fifth would not.
    EXPECT_EQ(RowTexts(LayoutRichText(m, cell, Content("abcdefgh"))),
              (std::vector<std::string>{"abcd", "efgh"}));
    // A paragraph end starts a row; an empty paragraph is an empty row; a
    // double-byte character stays whole.
    EXPECT_EQ(RowTexts(LayoutRichText(m, cell, Content("ab\r\n\r\n\xd6\xd0x"))),
              (std::vector<std::string>{"ab", "", "\xd6\xd0x"}));
    // A row's first run is placed even when it does not fit.
    cell.Width = 4;
    EXPECT_EQ(RowTexts(LayoutRichText(m, cell, Content("ab"))),
              (std::vector<std::string>{"a", "b"}));
    // An empty value: one row without runs.
    const TTextRows none = LayoutRichText(m, cell);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].Texts.empty());
    EXPECT_EQ(none[0].Height, 0);

    // X by the alignment, from widths summed from 0 (20 px for "abcd").
    cell.Width = 30;
    for (auto [align, x] :
         std::initializer_list<std::pair<int, int>>{{0, 3}, {1, 5}, {2, 8}, {3, 0}}) {
        cell.HAlignment = static_cast<uint8_t>(align);
        EXPECT_EQ(LayoutRichText(m, cell, Content("abcd"))[0].X, x) << align;
    }
}

TEST(RichLayoutTest, HeightsLoweringsAndTheRunsPlaces) {
    FakeRunMeasurer m;
    TReportCell cell;
    cell.Width = 200;
    cell.Height = 100;
    cell.VAlignment = 0;
    RichText t;
    t.Append("a", RichCharFormat{"", 240, 0, 0, 0});    // 12 pt: 16 px
    t.Append("b", RichCharFormat{"", 240, 0, 0, 120});  // raised 6 pt: 8 px more
    t.Append("c", RichCharFormat{"", 240, 0, 0, -60});  // lowered 3 pt: 4 px
    t.Append("\r\nd", RichCharFormat{"", 240, 0, 0, 0});
    const TTextRows rows = LayoutRichText(m, cell, t);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Height, 24);
    EXPECT_EQ(rows[0].Lowering, -4);
    EXPECT_EQ(rows[0].Y, 3);
    EXPECT_EQ(rows[1].Y, 3 + 24 - 4) << "the next row follows Height and Lowering";
    EXPECT_EQ(rows[1].Height, 16);
    // Bottom-aligned on the row's Height; the raised run higher by a third of
    // its raise in px; the lowered one is not moved.
    EXPECT_EQ(RichRunTop(rows[0], rows[0].Formats[0]), 3 + 24 - 16);
    EXPECT_EQ(RichRunTop(rows[0], rows[0].Formats[1]), 3 + 24 - 16 - 8);
    EXPECT_EQ(RichRunTop(rows[0], rows[0].Formats[2]), 3 + 24 - 16);

    // Centred vertically on the rows' total.
    cell.VAlignment = 1;
    EXPECT_EQ(LayoutRichText(m, cell, t)[0].Y, 32) << "(100 - 36) / 2";
}

TEST_F(RichEditorTest, BestSizesMeasureTheRichRows) {
    g.itf().SetCellRichTextValue(2, 2, u"{\\rtf1\\ansi\\pard\\fs24 ab\\par\\fs40 abcd\\par}");
    EXPECT_EQ(GetColBestWidth(r, 1), 6 + 20) << "the widest row's runs";
    EXPECT_EQ(GetRowBestHeight(r, 1), 6 + 16 + 27) << "the rows' Heights";
}

}  // namespace
}  // namespace tabulon
