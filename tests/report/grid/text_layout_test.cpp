// Cell text layout and best sizes, with fixed measures: 5 px per single-byte
// character, 10 px per double-byte one, lines 12 px high.
#include "report/grid/text_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "grid_fixtures.h"
#include "report/grid/barcode.h"

namespace tabulon {
namespace {

using namespace platform::com;

using testing::GridControl;

// Lays out cells without a control: a bare report gets fixed fonts, so widths can be worked out by
// hand. `fonts` is declared before `report` and is therefore destroyed after it, which matters
// because the report is given a plain pointer to it.
class LayoutTest : public ::testing::Test {
protected:
    testing::FixedFonts fonts;
    TTabulon report;
    LayoutTest() {
        TabulonServices s;
        s.fonts = &fonts;
        report.Services.Inject(s);
    }
    TTextMeasurer& m() { return report.Measurer(); }

    // Text and Value get the same string because the layout reads one or the other depending on
    // the cell: plain cells go by Text, diagonal ones split Value. A test that needs them to
    // differ overwrites one afterwards.
    static TReportCell Cell(int width, int height, std::string text, bool multiline) {
        TReportCell c;
        c.Width = width;
        c.Height = height;
        c.Text = text;
        c.Value = text;
        c.Multiline = multiline;
        return c;
    }
    static std::vector<std::string> Texts(const TReportCell& c) {
        std::vector<std::string> out;
        for (const TCellStrings& l : c.Lines.get()) out.push_back(l.Text);
        return out;
    }
};

// A character joins a line while the line's width stays below the cell's width less 5. At 40 px
// the limit is 35: "aaa bb" is 30 px, and one more character would reach 35, so it starts the next
// line even in the middle of a word. A line takes at least one character however narrow the cell,
// or the wrapping could not advance.
TEST_F(LayoutTest, MultiLineTextBreaksBeforeTheWidthLessFive) {
    struct Case {
        const char* what;
        int width;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        // 15 characters make 75 px, which is not less than 80 - 5.
        {"exactly 75 px breaks", 80, std::string(16, 'a'), {std::string(14, 'a'), "aa"}},
        {"74 px stays", 80, std::string(14, 'a'), {std::string(14, 'a')}},
        {"empty paragraph kept", 80, "ab\r\n\r\ncd", {"ab", "", "cd"}},
        {"no empty last line", 80, "ab\r\n", {"ab"}},
        {"a CR takes the next byte whatever it is", 80, "ab\rXcd", {"ab", "cd"}},
        {"no word breaking", 40, "aaa bbbb", {"aaa bb", "bb"}},
        // 13 x 5 = 65, and the double-byte character would make 75.
        {"double-byte character never split",
         80,
         std::string(13, 'a') + GridControl::Gbk("中文"),
         {std::string(13, 'a'), GridControl::Gbk("中文")}},
        {"wider than the cell: alone",
         12,
         GridControl::Gbk("中中"),
         {GridControl::Gbk("中"), GridControl::Gbk("中")}},
        {"narrow cell: one character a line", 8, "ab", {"a", "b"}},
    };
    for (const Case& c : cases) {
        TReportCell cell = Cell(c.width, 19, c.text, true);
        WrapCellText(m(), cell);
        EXPECT_EQ(Texts(cell), c.lines) << c.what;
    }
}

// Kerned text: a whole line is narrower than its characters added up.
class KernedFonts : public testing::FixedFonts {
public:
    // Takes 1 px off for each neighbouring A and V, so the width of a string is less than the sum
    // of its characters' widths.
    int TextWidth(const QFont& font, const std::u16string& text) override {
        int w = FixedFonts::TextWidth(font, text);
        for (size_t i = 1; i < text.size(); ++i)
            if ((text[i - 1] == u'A' && text[i] == u'V') ||
                (text[i - 1] == u'V' && text[i] == u'A'))
                --w;
        return w;
    }
};

TEST(KernedLayoutTest, LinesBreakByTheWholeLinesWidth) {
    KernedFonts fonts;
    TTabulon report;
    TabulonServices s;
    s.fonts = &fonts;
    report.Services.Inject(s);
    TReportCell cell;
    cell.Width = 80;
    cell.Height = 19;
    cell.Multiline = true;
    // n characters measure 4n + 1: 18 make 73, 19 make 77 (not less than 75).
    std::string text;
    // The 40 characters break into 18, 18 and 4. Adding up single widths of 5 px would end the
    // first line after 14 characters, at 70 px. Since 18 is even, the second line starts with "A"
    // again and breaks at the same place.
    for (int i = 0; i < 20; ++i) text += "AV";
    cell.Text = text;
    WrapCellText(report.Measurer(), cell);
    ASSERT_EQ(cell.Lines.get().size(), 3u);
    EXPECT_EQ(cell.Lines.get()[0].Text.size(), 18u);
    EXPECT_EQ(cell.Lines.get()[1].Text.size(), 18u);
}

TEST_F(LayoutTest, WhatGetsLinesWithoutWrapping) {
    TReportCell empty = Cell(80, 19, "", true);
    empty.Diagonal = 1;
    empty.Value = "a\r\nb";
    WrapCellText(m(), empty);
    EXPECT_FALSE(empty.Lines.has()) << "an empty Text has no lines, even on a diagonal cell";

    // A one-line cell gets a single entry with an empty Text, even when the text is far wider than
    // the cell. The entry is there for the position, and the text stays in the cell.
    TReportCell one = Cell(80, 19, std::string(40, 'x'), false);
    WrapCellText(m(), one);
    ASSERT_EQ(one.Lines.get().size(), 1u);
    EXPECT_EQ(one.Lines.get()[0].Text, "");

    // Text and Value differ on purpose: the parts must come from Value, although Text has to be
    // non-empty for lines to be made at all.
    TReportCell diagonal = Cell(80, 40, "shown", false);
    diagonal.Diagonal = 2;
    diagonal.Value = "A\r\nB\r\nC";
    WrapCellText(m(), diagonal);
    EXPECT_EQ(Texts(diagonal), (std::vector<std::string>{"A", "B", "C"})) << "the parts of Value";

    TReportCell radio = Cell(80, 19, "0", false);
    // Type 4 is a radio cell. Its items come from ButtonScript, one to a line, and not from Text,
    // which holds "0" here.
    radio.CellType = 4;
    radio.Extra.edit().ButtonScript = "x\r\ny\r\nz";
    WrapCellText(m(), radio);
    EXPECT_EQ(Texts(radio), (std::vector<std::string>{"x", "y", "z"}));
}

// Parts keep 3 px from the edges. With diagonal 1, "Type" goes to the top right at 80 - 20 - 3 =
// 57 and "Year" to the bottom left at 40 - 12 - 3 = 25. Diagonal 2 mirrors the two. Of three
// parts, the middle one shares the first part's side: "BB" sits at 80 - 10 - 3 = 67 for diagonal 1
// and at 3 for diagonal 2.
TEST_F(LayoutTest, DiagonalPartsSitInTheirCorners) {
    struct Case {
        int diagonal;
        const char* value;
        std::vector<std::pair<int, int>> xy;
    } cases[] = {
        // tw("Type") = 20, th = 12; cell 80 x 40.
        {1, "Type\r\nYear", {{57, 3}, {3, 25}}},
        {2, "Type\r\nYear", {{3, 3}, {57, 25}}},
        // The middle part at Trunc(40 * 0.6) + 1 = 25; the third with the second's height.
        {1, "A\r\nBB\r\nC", {{72, 3}, {67, 25}, {3, 25}}},
        {2, "A\r\nBB\r\nC", {{3, 3}, {3, 25}, {72, 25}}},
        // Four parts: only the first is placed.
        {1, "A\r\nB\r\nC\r\nD", {{72, 3}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        TReportCell cell = Cell(80, 40, c.value, false);
        cell.Diagonal = static_cast<uint8_t>(c.diagonal);
        WrapCellText(m(), cell);
        // Wrapping must come first, as it creates the lines that placing fills with X and Y.
        PlaceCellLines(m(), cell);
        const std::vector<TCellStrings>& lines = cell.Lines.get();
        // Must be fatal: the loop below indexes `c.xy` by the number of lines.
        ASSERT_EQ(lines.size(), c.xy.size()) << c.value;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].X, c.xy[i].first) << c.diagonal << " " << c.value << " part " << i;
            EXPECT_EQ(lines[i].Y, c.xy[i].second) << c.diagonal << " " << c.value << " part " << i;
            // Diagonal parts leave Height at 0, unlike multi-line text and radio items.
            EXPECT_EQ(lines[i].Height, 0);
        }
    }
}

// The items are centred as one stack of 3 * 15 = 45 px in a 19 px cell, so the first starts above
// the cell and the last ends below it. The division cuts towards zero: -25 div 2 is -12, where
// rounding down would give -13. Each further item is 15 px lower.
TEST_F(LayoutTest, RadioItemsAreCentredAndMayStartAboveTheCell) {
    TReportCell cell = Cell(80, 19, "0", false);
    cell.CellType = 4;
    cell.Extra.edit().ButtonScript = "one\r\ntwo\r\nthree";
    WrapCellText(m(), cell);
    PlaceCellLines(m(), cell);
    const std::vector<TCellStrings>& items = cell.Lines.get();
    ASSERT_EQ(items.size(), 3u);
    // Item height max(12 + 2, 15) = 15; (19 + 1 - 45) div 2 = -12.
    const int ys[] = {-12, 3, 18};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].Height, 15);
        EXPECT_EQ(items[i].Y, ys[i]);
        EXPECT_EQ(items[i].X, ys[i] + 2) << "X holds the glyph's top";
    }
}

TEST_F(LayoutTest, AlignmentPlacesLines) {
    // Alignment 0 is left or top with a margin of 3 px, 1 is centred, and 2 is right or bottom
    // with a margin of 2 px. Halves round to the even number, which is why both 80 and 78 px are
    // tried: 27.5 goes up to 28 and 26.5 down to 26. "abcd" on the right gives 80 - 20 - 2 = 58.
    struct Case {
        int h, v, width;
        bool multiline;
        std::string text;
        int x, y;  // of the first line
    } cases[] = {
        {1, 1, 80, false, "abcde", 28, 4},  // 55 px to spare: 27.5 rounds to even 28; (19-12)/2
                                            // = 3.5 -> 4
        {1, 1, 78, false, "abcde", 26, 4},  // 53 px: 26.5 rounds to 26
        {0, 0, 80, false, "abc", 3, 3},
        {2, 2, 80, false, "abc", 63, 5},       // 80 - 15 - 2; 19 - 12 - 2
        {1, 1, 80, true, "ab\r\ncd", 35, -2},  // two lines of 12: Round((19 - 24) / 2) = -2.5 -> -2
        {2, 0, 80, true, "abcd", 58, 3},
        {7, 9, 80, true, "abc", 0, 0},  // other values set nothing
    };
    for (const Case& c : cases) {
        TReportCell cell = Cell(c.width, 19, c.text, c.multiline);
        cell.HAlignment = static_cast<uint8_t>(c.h);
        cell.VAlignment = static_cast<uint8_t>(c.v);
        WrapCellText(m(), cell);
        PlaceCellLines(m(), cell);
        // at() throws if no line was made, so such a case fails instead of reading past the end.
        const TCellStrings& first = cell.Lines.get().at(0);
        EXPECT_EQ(first.X, c.x) << c.text << " h" << c.h;
        EXPECT_EQ(first.Y, c.y) << c.text << " v" << c.v;
        // The case with vertical alignment 9 is left out, because an unknown value is not expected
        // to set a height.
        if (c.multiline && c.v <= 2) {
            EXPECT_EQ(first.Height, 12);
        }
    }
}

// LayoutCell lays a one-line cell out without the pair; cells laid out
// alike may share their lines, but each stays its own value.
TEST_F(LayoutTest, LayoutCellGivesOneLineCellsThePairsLinesAsTheirOwn) {
    // Three cells in one row, laid out one after another from the same values, give LayoutCell the
    // chance to share lines between them.
    report.NewReport(3, 1);
    struct Case {
        int h, v, width;
        std::string text;
    } cases[] = {{0, 1, 80, "abc"},
                 {1, 1, 78, "abcde"},
                 {2, 2, 80, "abc"},
                 {0, 0, 80, "abc"},
                 {7, 9, 80, "abc"}};
    for (const Case& c : cases) {
        TReportCell expected = Cell(c.width, 19, c.text, false);
        expected.HAlignment = static_cast<uint8_t>(c.h);
        expected.VAlignment = static_cast<uint8_t>(c.v);
        // The wrap and place pair is the reference that LayoutCell's shorter way must match.
        WrapCellText(m(), expected);
        PlaceCellLines(m(), expected);
        const TCellStrings& want = expected.Lines.get().at(0);
        for (int col = 0; col < 3; ++col) {
            TReportCell& cell = report.Cells[col][0];
            cell = expected;
            // The assignment above also copied the finished lines. They are dropped and replaced
            // by a stale entry, so the check passes only if LayoutCell writes X, Y, Height and the
            // empty Text itself.
            cell.Lines.reset();
            cell.Lines.edit().push_back(TCellStrings{"old", 1, 2, 3});
            LayoutCell(report, col, 0);
            ASSERT_EQ(cell.Lines.get().size(), 1u) << c.text << " h" << c.h << " v" << c.v;
            const TCellStrings& got = cell.Lines.get()[0];
            EXPECT_EQ(got.Text, "");
            EXPECT_EQ(std::tie(got.X, got.Y, got.Height), std::tie(want.X, want.Y, want.Height))
                << c.text << " h" << c.h << " v" << c.v;
        }
    }
    // The three cells hold alike lines: changing one leaves the others.
    report.Cells[1][0].VAlignment = 0;
    // The cells still hold the last case, alignments 7 and 9, which leaves X and Y at 0. Top
    // alignment moves this cell's line to Y = 3, and the first cell must not follow.
    LayoutCell(report, 1, 0);
    EXPECT_EQ(report.Cells[1][0].Lines.get()[0].Y, 3);
    EXPECT_EQ(report.Cells[0][0].Lines.get()[0].Y, 0);
    // From here on, edit() and reset() on one holder must not reach the others, whether the lines
    // came to be alike through LayoutCell or through copying the cell.
    report.Cells[2][0].Lines.edit()[0].X = 42;
    EXPECT_EQ(report.Cells[0][0].Lines.get()[0].X, 0);
    TReportCell copy = report.Cells[0][0];
    copy.Lines.edit()[0].Y = 7;
    EXPECT_EQ(report.Cells[0][0].Lines.get()[0].Y, 0);
    report.Cells[0][0].Lines.reset();
    EXPECT_EQ(report.Cells[2][0].Lines.get()[0].X, 42);
    EXPECT_EQ(copy.Lines.get()[0].Y, 7);
}

TEST_F(LayoutTest, CellFontSizeIsMeasuredWithAUsableSize) {
    // Passes requests on to the fixed fonts and notes the point size that was asked for.
    struct Recorder : testing::FixedFonts {
        std::vector<int> points;
        QFont Font(const std::u16string& n, int p, bool b, bool i, bool u, bool s) override {
            points.push_back(p);
            return FixedFonts::Font(n, p, b, i, u, s);
        }
    } recorder;
    TabulonServices s;
    s.fonts = &recorder;
    // Replaces the fonts injected by the fixture's constructor. It has to happen before the first
    // wrap, or that size would go unrecorded.
    report.Services.Inject(s);
    TReportCell cell = Cell(80, 19, "abc", true);
    // Sizes are brought into 1 to 4096 for measuring alone, and the cell keeps the size it was
    // given. The recorder ends up with one entry for each wrap, even though 0 and -5 both become
    // 1.
    for (int size : {0, -5, 1 << 30}) {
        cell.Font.SetSize(size);
        WrapCellText(m(), cell);
        EXPECT_EQ(cell.Font.Size(), size);
    }
    EXPECT_EQ(recorder.points, (std::vector<int>{1, 1, 4096}));
}

TEST(BestSizeTest, FirstCandidateReplacesTheSizeAndLaterOnesRaiseIt) {
    GridControl t;
    ITabulon& itf = t.itf();
    int32_t v = -1;
    // Empty text cells have no candidate; a check cell with an empty caption
    // offers 0 + 21, smaller than the column's 80 px.
    ASSERT_EQ(itf.SetCheckCell(2, 5, u""), S_OK);
    // The first candidate replaces the present 80 px, so the best width may be smaller than the
    // column. If 80 were the starting maximum, the answer would be 80 and not 21.
    ASSERT_EQ(itf.GetColBestWidth(2, v), S_OK);
    EXPECT_EQ(v, 21);
    ASSERT_EQ(itf.GetRowBestHeight(1, v), S_OK);
    EXPECT_EQ(v, 19) << "a row of empty text cells keeps its height";

    itf.SetCellValue(2, 7, u"abcdefghijklmnopqrstuvwxyz");  // 130 + 6
    itf.GetColBestWidth(2, v);
    EXPECT_EQ(v, 136);
    // Wrapping in the 80 px column allows 14 characters a line, as 15 would make 75 px. The widest
    // line is then 70 px, and 6 more give 76.
    itf.SetCellMultiline(2, 7, true);  // 14 + 14 + ... : lines of 70 px at most
    itf.GetColBestWidth(2, v);
    EXPECT_EQ(v, 76);
    itf.GetRowBestHeight(7, v);
    EXPECT_EQ(v, 12 * 2 + 6) << "26 characters in two lines of 14 and 12";

    // A block wider than the column is no candidate; neither are its covered cells.
    itf.SetCellValue(3, 2, std::u16string(60, u'w'));
    // The 60 characters would ask for 306 px in column 3. As the text now belongs to a block of
    // two columns, both columns are left without a candidate and report their present 80 px.
    itf.MergeCell(3, 2, 4, 2);
    itf.GetColBestWidth(3, v);
    EXPECT_EQ(v, 80);
    itf.GetColBestWidth(4, v);
    EXPECT_EQ(v, 80);
    EXPECT_EQ(t.report().Saved, false);  // from the setters above
    // The setters above cleared the flag, so it is set again to show that measuring leaves it
    // alone.
    t.report().Saved = true;
    itf.GetColBestWidth(2, v);
    EXPECT_TRUE(t.report().Saved) << "measuring changes nothing";
    // Columns count from 1, so 0 is out of range, and the result is set to 0 and does not keep its
    // last value.
    itf.GetColBestWidth(0, v);
    EXPECT_EQ(v, 0);
}

TEST(BestSizeTest, KindsOfferTheirOwnCandidates) {
    GridControl t;
    ITabulon& itf = t.itf();
    int32_t v;
    // The widest item decides the width: 12 characters make 60 px, and 21 px are added as for the
    // check cell. The height adds up the items instead.
    itf.SetRadioCell(1, 1, u"a\r\nabcdefghijkl");  // 60 + 21
    itf.GetColBestWidth(1, v);
    EXPECT_EQ(v, 81);
    itf.GetRowBestHeight(1, v);
    EXPECT_EQ(v, 3 + 15 + 15) << "items of 12 px text: 12 + 3 each";
    itf.SetButtonCell(2, 1, u"", u"");
    itf.GetColBestWidth(2, v);
    EXPECT_EQ(v, 80) << "an empty button offers nothing";
    itf.SetBarCodeCell(3, 1, 0);
    // The bars of "ABC" take 64 modules at 1 px each, plus 12 px. Lower-case letters have no Code
    // 39 pattern, so the same cell then offers nothing and the column keeps its 80 px.
    itf.SetCellValue(3, 1, u"ABC");
    itf.GetColBestWidth(3, v);
    EXPECT_EQ(v, 12 + 64);
    itf.SetCellValue(3, 1, u"abc");
    itf.GetColBestWidth(3, v);
    EXPECT_EQ(v, 80) << "no bars for characters outside Code 39";
}

TEST(BarcodeTest, ElementStringsFollowTheSymbologies) {
    // Start, three characters and stop are five symbols of 13 modules, gap included. The gap after
    // the stop is dropped: 5 * 13 - 1 = 64.
    EXPECT_EQ(BarcodeModules(BarcodeElements(kCode39, "ABC")), 64);
    const std::string a128 = BarcodeElements(kCode128, "A");
    // Start, "A" and check take 11 modules each and the stop 13, together 46. In the string below,
    // start and stop write their bars as letters (a = 1, b = 2, c = 3), while the two symbols
    // between them keep the digits of the table.
    EXPECT_EQ(BarcodeModules(a128), 46);
    // start B, "A" (value 33), check (104 + 33) mod 103 = 34, stop
    EXPECT_EQ(a128, std::string("b1a2a4") + std::string(Code128Pattern(33)) +
                        std::string(Code128Pattern(34)) + "b3c1a1b");
    // Input that cannot be encoded gives an empty string, not a partial one: a lower-case letter
    // in Code 39, a control character in Code 128, or the unknown symbology 2.
    EXPECT_EQ(BarcodeElements(kCode39, "abc"), "");
    EXPECT_EQ(BarcodeElements(kCode128, "\x1F"), "");
    EXPECT_EQ(BarcodeElements(2, "A"), "");
    EXPECT_EQ(BarcodeModules(BarcodeElements(kCode39, "")), 13 + 12) << "start and stop alone";
    // Without data the check value is 104 mod 103 = 1. Its symbol is still written between start
    // and stop.
    EXPECT_EQ(BarcodeModules(BarcodeElements(kCode128, "")), 11 + 11 + 13) << "check value 1";
}

// `seen` rejects a pattern that occurs twice, since two characters with the same bars could not be
// told apart. It is cleared between the tables because the symbologies are independent of each
// other.
TEST(BarcodeTest, TablesHoldTheStandardsCounts) {
    std::set<std::string> seen;
    for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%")) {
        std::string_view p = Code39Pattern(c);
        ASSERT_EQ(p.size(), 10u) << c;
        // Six narrow elements, three wide ones of 2 modules and the narrow gap make 6 + 6 + 1 =
        // 13.
        EXPECT_EQ(BarcodeModules(p), 13) << c;  // three wide of nine, and the gap
        EXPECT_EQ(p.back(), '1') << c;
        EXPECT_TRUE(seen.insert(std::string(p)).second) << c;
    }
    // The asterisk marks start and stop in Code 39, so it must not be accepted as data.
    EXPECT_TRUE(Code39Pattern('*').empty());
    EXPECT_TRUE(Code39Pattern('a').empty());
    seen.clear();
    for (int v = 0; v <= 105; ++v) {
        std::string_view p = Code128Pattern(v);
        ASSERT_EQ(p.size(), 6u) << v;
        EXPECT_EQ(BarcodeModules(p), 11) << v;
        // Each symbol's bars take an even number of modules.
        EXPECT_EQ(((p[0] - '0') + (p[2] - '0') + (p[4] - '0')) % 2, 0) << v;
        EXPECT_TRUE(seen.insert(std::string(p)).second) << v;
    }
    // Value 106 is the stop symbol. It is kept out of the loop because it has 13 modules and not
    // 11.
    EXPECT_EQ(BarcodeModules(Code128Pattern(106)), 13);
    EXPECT_EQ(Code128Pattern(104), "211214") << "start B";
}

}  // namespace
}  // namespace tabulon

namespace tabulon {
namespace {

// With the installed fonts (ligatures, kerning, fractional advances) the
// lines break exactly where the walk measuring each whole candidate line
// would break them.
TEST(RealFontLayoutTest, LinesBreakWhereTheWholeCandidateReachesTheLimit) {
    // `fonts` owns the object and the report gets a plain pointer, so it must be declared before
    // `report` to be destroyed after it.
    auto fonts = MakeQtFonts();
    TTabulon report;
    TabulonServices s;
    s.fonts = fonts.get();
    report.Services.Inject(s);
    TTextMeasurer& m = report.Measurer();
    const char* faces[] = {"宋体", "Arial", "Times New Roman", "DejaVu Serif"};
    // The pieces are chosen so that joining them can change the width, through ligatures such as
    // "fi" and kerned pairs such as "AV". Widths added up piece by piece would then miss the true
    // break.
    const std::string pieces[] = {"fi", "ffl", "AV", "To", "Wa", "ij", " ", "y.", "Te",
                                  "LT", "m",  "W",  "iii", "office ", "Yo", "1.",
                                  GridControl::Gbk("中文")};
    constexpr unsigned kPieces = sizeof pieces / sizeof pieces[0];
    // The fixed seed gives the same texts on every run. Unsigned overflow wraps by definition, and
    // the shift drops the low bits, which repeat quickly in such a generator.
    unsigned seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
    for (int iter = 0; iter < 400; ++iter) {
        std::string text;
        for (unsigned k = 0, n = 5 + next() % 40; k < n; ++k) text += pieces[next() % kPieces];
        TReportCell cell;
        cell.Width = 30 + static_cast<int>(next() % 150);
        cell.Height = 19;
        cell.Multiline = true;
        cell.Text = text;
        // Faces, sizes (9 to 15) and styles cycle with periods 4, 7 and 3. These share no factor,
        // so 400 rounds go through all 84 combinations.
        cell.Font = TCellFont(GridControl::Gbk(faces[iter % 4]), 9 + iter % 7, 0,
                              static_cast<uint8_t>(iter % 3), GB2312_CHARSET);
        WrapCellText(m, cell);
        // The walk below measures through the same measurer, so the cell's font is selected before
        // it starts.
        m.SetFont(cell.Font);
        std::vector<std::string> expected;
        std::string line;
        for (size_t i = 0; i < text.size();) {
            // In GBK a byte from 0x81 up begins a two-byte character, which has to be taken whole.
            const size_t n = static_cast<unsigned char>(text[i]) >= 0x81 ? 2 : 1;
            const std::string candidate = line + text.substr(i, n);
            // The reference walk measures the whole line again for each character. A candidate
            // that fits is kept and the walk goes on. One that does not fit ends the line without
            // advancing `i`, so its character opens the next line. If the line is still empty, the
            // character is taken anyway and stands alone; otherwise the loop would not end.
            if (m.TextWidth(candidate) < cell.Width - 5 || line.empty()) {
                line = candidate;
                i += n;
                if (m.TextWidth(candidate) < cell.Width - 5) continue;
            }
            expected.push_back(line);
            line.clear();
        }
        if (!line.empty()) expected.push_back(line);
        std::vector<std::string> lines;
        for (const TCellStrings& l : cell.Lines.get()) lines.push_back(l.Text);
        ASSERT_EQ(lines, expected) << faces[iter % 4] << " width " << cell.Width << ": " << text;
    }
}

}  // namespace
}  // namespace tabulon
