// Cells exchanged as text: the parsers of other programs' text, delimited
// text in and out, the HTML table and the CellXML document.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>

#include "report/grid/grid_fixtures.h"
#include "report/grid/grid_structure.h"
#include "report/grid/tabulon_error.h"
#include "report/io/foreign_text.h"
#include "report/io/text_exchange.h"
#include "stream_fixtures.h"

namespace tabulon {
namespace {

using namespace platform::com;
using testing::GridControl;
using testing::StreamControl;

struct Exchange : ::testing::Test {
    GridControl t;
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();
    std::string Value(int c, int rw) { return GridControl::Utf8(t.cell(c, rw).Value); }
    void Set(int c, int rw, const char* utf8) {
        ASSERT_EQ(itf.SetCellValue(c, rw, Utf8ToUtf16(utf8)), S_OK);
    }
    // Row `rw` from column `c1` to `c2`, "|" between values.
    std::string Row(int rw, int c1, int c2) {
        std::string s;
        for (int c = c1; c <= c2; ++c) s += (c > c1 ? "|" : "") + Value(c, rw);
        return s;
    }
};

// ---- The four parsers ----

struct ParseCase {
    const char* name;
    TFieldRule rule;
    const char* separator;
    const char* text;
    std::vector<const char*> rows;  // A1:D<n>, "|" between values; "old" was in every cell
    int endCol, endRow;             // 0-based
};

TEST_F(Exchange, ParsersFillTheirRectangleAndEmptyTheRestOfEachRow) {
    const ParseCase cases[] = {
        {"tab", TFieldRule::Tab, "", "a\tb\r\nc", {"a|b|old|old", "c||old|old"}, 1, 1},
        {"tab at line end", TFieldRule::Tab, "", "a\t", {"a||old|old"}, 1, 0},
        {"csv quoted separator", TFieldRule::Delimited, ",", "1,\"a,b\",3", {"1|a,b|3|old"}, 2, 0},
        {"csv doubled quote", TFieldRule::Delimited, ",", "\"x\"\"y\",z", {"x\"y|z|old|old"}, 1, 0},
        {"csv line ends in separator", TFieldRule::Delimited, ",", "a,b,", {"a|b||old"}, 2, 0},
        {"csv last field 5\"", TFieldRule::Delimited, ",", "1,5\"", {"1||old|old"}, 1, 0},
        {"csv 5\" before a separator",
         TFieldRule::Delimited,
         ",",
         "5\",x",
         {"5\"|x|old|old"},
         1,
         0},
        {"csv unclosed quote keeps its text",
         TFieldRule::Delimited,
         ",",
         "1,\"ab,c",
         {"1|ab,c|old|old"},
         1,
         0},
        {"csv two-character separator",
         TFieldRule::Delimited,
         "::",
         "a::\"b::c\"::d",
         {"a|b::c|d|old"},
         2,
         0},
        {"empty separator: one field a line",
         TFieldRule::Delimited,
         "",
         "a,b",
         {"a,b|old|old|old"},
         0,
         0},
        {"html single blanks", TFieldRule::Html, "", "a  b", {"a||b|old"}, 2, 0},
        {"html blank at line end", TFieldRule::Html, "", "a ", {"a|old|old|old"}, 0, 0},
        {"biff3 runs of blanks", TFieldRule::Biff3, "", "a  b", {"a|b|old|old"}, 1, 0},
        {"biff3 leading run", TFieldRule::Biff3, "", "  a", {"|a|old|old"}, 1, 0},
        {"empty line empties its row",
         TFieldRule::Tab,
         "",
         "a\tb\r\n\r\nc",
         {"a|b|old|old", "||old|old", "c||old|old"},
         1,
         2},
        {"lone CR and LF are text; last CR LF ends",
         TFieldRule::Tab,
         "",
         "a\rb\nc\r\n",
         {"a\rb\nc|old|old|old", "old|old|old|old"},
         0,
         0},
    };
    for (const ParseCase& k : cases) {
        SCOPED_TRACE(k.name);
        for (int c = 1; c <= 4; ++c)
            for (int rw = 1; rw <= 4; ++rw) r.Cells[c - 1][rw - 1].Value = "old";
        int endCol = -9, endRow = -9;
        switch (k.rule) {
            case TFieldRule::Tab:
                PasteTabText(r, 1, 1, k.text, true, endCol, endRow);
                break;
            case TFieldRule::Html:
                PasteHtmlText(r, 1, 1, k.text, true, endCol, endRow);
                break;
            case TFieldRule::Biff3:
                PasteBiff3Text(r, 1, 1, k.text, true, endCol, endRow);
                break;
            case TFieldRule::Delimited:
                PasteDelimitedText(r, 1, 1, k.text, k.separator, true, endCol, endRow);
                break;
        }
        for (size_t i = 0; i < k.rows.size(); ++i) EXPECT_EQ(Row(int(i) + 1, 1, 4), k.rows[i]);
        EXPECT_EQ(endCol, k.endCol);
        EXPECT_EQ(endRow, k.endRow);
    }
}

TEST_F(Exchange, AParsedFieldIsStoredWithItsEventsAndFormat) {
    t.cell(2, 3).FormatType = 1;
    t.cell(2, 3).Extra.edit().FormatText = "0.00";
    t.Take();
    int endCol, endRow;
    PasteTabText(r, 2, 3, "5", true, endCol, endRow);
    EXPECT_EQ(GridControl::Utf8(t.cell(2, 3).Text), "5.00");
    EXPECT_EQ(t.Take(),
              (std::vector<std::string>{"OnCellChanging(2,3,5)", "OnCellChanged(2,3,5.00)",
                                        "RefreshChartsForCell(1,2)"}));
    // An empty text changes nothing and ends at the start cell.
    PasteTabText(r, 2, 3, "", true, endCol, endRow);
    EXPECT_EQ(endCol, 1);
    EXPECT_EQ(endRow, 2);
    EXPECT_TRUE(t.Take().empty());
}

TEST_F(Exchange, ParsersGrowTheGridAndRefuseWhatTheLimitsCannotHold) {
    ASSERT_EQ(itf.NewReport(5, 3), S_OK);
    int endCol, endRow;
    PasteTabText(r, 5, 3, "a\tb\tc\r\nd", true, endCol, endRow);
    EXPECT_EQ(r.ColCount, 7);
    EXPECT_EQ(r.RowCount, 4);
    EXPECT_EQ(Row(3, 5, 7), "a|b|c");
    EXPECT_EQ(endCol, 6);
    EXPECT_EQ(endRow, 3);
    // 20,000 columns pass the column limit: nothing changes.
    MergeRange(r, 0, 0, 1, 1);
    const std::string wide(19999, '\t');
    EXPECT_THROW(PasteTabText(r, 1, 1, wide, true, endCol, endRow), TabulonError);
    EXPECT_EQ(r.ColCount, 7);
    EXPECT_EQ(t.cell(1, 1).CellSign, 1);
    // Through ImportText the host gets E_INVALIDARG.
    std::string csv(19999, ',');
    EXPECT_EQ(itf.ImportText(1, 1, Utf8ToUtf16(csv), u","), E_INVALIDARG);
    EXPECT_EQ(r.ColCount, 7);
}

TEST_F(Exchange, AReadOnlyTargetRefusesThePasteWithItsRectangleCut) {
    ASSERT_EQ(itf.NewReport(3, 3), S_OK);
    Set(2, 2, "keep");
    int endCol, endRow;
    // A read-only cell inside the target.
    t.cell(3, 3).ReadOnly = true;
    PasteTabText(r, 2, 2, "a\tb\tc\r\nd\r\ne", true, endCol, endRow);
    EXPECT_EQ(Value(2, 2), "keep");
    EXPECT_EQ(endCol, 2);  // cut at the grid's last column and row
    EXPECT_EQ(endRow, 2);
    EXPECT_EQ(r.ColCount, 3);
    // A block whose master is read-only; without the check it is pasted over.
    t.cell(3, 3).ReadOnly = false;
    MergeRange(r, 0, 0, 1, 1);
    t.cell(1, 1).ReadOnly = true;
    PasteTabText(r, 2, 2, "x\ty", true, endCol, endRow);
    EXPECT_EQ(Value(3, 2), "");
    EXPECT_EQ(t.cell(1, 1).CellSign, 1);
    PasteTabText(r, 2, 2, "x\ty", false, endCol, endRow);
    EXPECT_EQ(Value(2, 2), "x");
    EXPECT_EQ(Value(3, 2), "y");
    EXPECT_EQ(t.cell(1, 1).CellSign, 0);
}

TEST_F(Exchange, APasteSplitsEveryBlockItsRectangleTouches) {
    MergeRange(r, 1, 1, 3, 2);  // B2:D3
    MergeRange(r, 5, 5, 6, 6);  // F6:G7, away from the paste
    int endCol, endRow;
    // From the covered C3, one cell: the block B2:D3 splits whole.
    PasteTabText(r, 3, 3, "x", true, endCol, endRow);
    for (int c = 2; c <= 4; ++c)
        for (int rw = 2; rw <= 3; ++rw) EXPECT_EQ(t.cell(c, rw).CellSign, 0) << c << "," << rw;
    EXPECT_EQ(Value(3, 3), "x");
    EXPECT_EQ(t.cell(2, 2).Width, r.ColPole.Sizes[1]);
    EXPECT_EQ(t.cell(6, 6).CellSign, 1);
}

// ---- Delimited text in and out ----

TEST_F(Exchange, ExportTextQuotesWhatHoldsTheSeparatorOrAQuote) {
    Set(1, 1, "a,b");
    Set(2, 1, "say \"hi\"");
    Set(1, 2, "c");
    Set(2, 2, "d");
    std::u16string v;
    ASSERT_EQ(itf.ExportText(1, 1, 2, 2, u",", v), S_OK);
    EXPECT_EQ(v, u"\"a,b\",\"say \"\"hi\"\"\"\r\nc,d\r\n");
    ASSERT_EQ(itf.ExportText(1, 1, 2, 2, u"\t", v), S_OK);
    EXPECT_EQ(v, u"a,b\t\"say \"\"hi\"\"\"\r\nc\td\r\n");
    // A separator holding a quote, or a bad rectangle: nothing.
    EXPECT_EQ(itf.ExportText(1, 1, 2, 2, u"\"", v), S_OK);
    EXPECT_EQ(v, u"");
    EXPECT_EQ(itf.ExportText(2, 1, 1, 2, u",", v), S_OK);
    EXPECT_EQ(v, u"");
}

TEST_F(Exchange, WithoutDisplayZeroTextCellsShowingZeroExportEmpty) {
    Set(1, 1, "0");
    Set(2, 1, "0.00");
    ASSERT_EQ(itf.SetDropCell(3, 1, u"0\r\n1"), S_OK);
    Set(3, 1, "0");
    Set(4, 1, "1e");
    r.DisplayZero = false;
    std::u16string v;
    ASSERT_EQ(itf.ExportText(1, 1, 4, 1, u",", v), S_OK);
    EXPECT_EQ(v, u",,0,1e\r\n");
    // Under a format ending ";;@" a zero is hidden with DisplayZero on.
    r.DisplayZero = true;
    t.cell(1, 1).FormatType = 1;
    t.cell(1, 1).Extra.edit().FormatText = "0;-0;;@";
    ASSERT_EQ(itf.ExportText(1, 1, 2, 1, u",", v), S_OK);
    EXPECT_EQ(v, u",0.00\r\n");
}

TEST_F(Exchange, ImportTextStoresWithEventsAndLeavesTheSelection) {
    ASSERT_EQ(itf.SetSelectCell(1, 1, 1, 1), S_OK);
    r.Saved = true;
    t.Take();
    ASSERT_EQ(itf.ImportText(2, 2, u"1;\"a;b\"\r\n3", u";"), S_OK);
    EXPECT_EQ(Row(2, 2, 3), "1|a;b");
    EXPECT_EQ(Row(3, 2, 3), "3|");
    EXPECT_FALSE(r.Saved);
    EXPECT_EQ(r.SelectCol2, 0);
    for (const std::string& e : t.Take()) EXPECT_EQ(e.find("OnSelectChange"), std::string::npos);
    // Refused: a quote in the separator, a start outside the grid, text GBK
    // cannot hold.
    EXPECT_EQ(itf.ImportText(1, 1, u"x", u"\""), S_OK);
    EXPECT_EQ(itf.ImportText(31, 1, u"x", u","), S_OK);
    EXPECT_EQ(itf.ImportText(1, 1, u"x\U0001F600", u","), E_INVALIDARG);
    EXPECT_EQ(Value(1, 1), "");
}

// ---- HTML ----

struct Html : Exchange {
    QTemporaryDir dir;
    std::u16string Export(bool objects = false) {
        std::u16string v;
        EXPECT_EQ(itf.ExportHtml((dir.path() + "/pic").toStdU16String(), objects, v), S_OK);
        return v;
    }
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
            names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(Html, ATwoByTwoReportAsATableWithItsTextsEscaped) {
    ASSERT_EQ(itf.NewReport(2, 2), S_OK);
    Set(1, 1, "<b>&");
    ASSERT_EQ(itf.SetCellHAlignment(1, 1, 2), S_OK);
    Set(2, 1, "x'y");
    ASSERT_EQ(itf.SetCellFontStyle(2, 1, 0, true), S_OK);   // bold
    ASSERT_EQ(itf.SetCellFontStyle(2, 1, 1, true), S_OK);   // italic
    ASSERT_EQ(itf.SetCellBackColor(2, 1, 0x0000FF), S_OK);  // red
    ASSERT_EQ(itf.SetCheckCell(1, 2, u"ok<"), S_OK);
    Set(1, 2, "1");
    Set(2, 2, "0");
    r.DisplayZero = false;
    t.cell(2, 2).Extra.edit().BorderWidth = {1, 1, 1, 1};
    EXPECT_EQ(
        Export(),
        u"<Table width=161 height=39 border=1 cellspacing=0 cellpadding=0 "
        u"style='border-collapse:collapse;border:none;'>\r\n"
        u"<Tr height=18><Td width=79 align=right valign=center style='border:solid "
        u"windowtext .5pt;border-left:none;border-top:none;border-right:none;border-bottom:"
        u"none;' style='font-size:12.0pt;font-family:宋体;color:000000;'>&lt;b&gt;&amp;</Td>\r\n"
        u"<Td width=79 align=left valign=center style='border:solid windowtext .5pt;"
        u"border-left:none;border-top:none;border-right:none;border-bottom:none;"
        u"background:FF0000;' style='font-size:12.0pt;font-family:宋体;color:000000;'>"
        u"<b><i>x&#39;y</i></b></Td>\r\n"
        u"<Td width=1 style='border:solid windowtext .5pt;border:none;'></Td></Tr>\r\n"
        u"<Tr height=18><Td width=79 align=left valign=center style='border:solid "
        u"windowtext .5pt;border-left:none;border-top:none;border-right:none;border-bottom:"
        u"none;' style='font-size:12.0pt;font-family:宋体;color:000000;'><input "
        u"type=checkbox checked>ok&lt;</Td>\r\n"
        u"<Td width=79 align=left valign=center style='border:solid windowtext .5pt;' "
        u"style='font-size:12.0pt;font-family:宋体;color:000000;'></Td>\r\n"
        u"<Td width=1 style='border:solid windowtext .5pt;border:none;'></Td></Tr>\r\n"
        u"<Tr height=1><Td width=79 style='border:solid windowtext .5pt;border:none;'></Td>"
        u"<Td width=79 style='border:solid windowtext .5pt;border:none;'></Td></Tr></Table>");
    EXPECT_TRUE(Files().empty());
}

TEST_F(Html, HiddenColumnsLeaveNoCellAndShortenSpans) {
    ASSERT_EQ(itf.NewReport(3, 1), S_OK);
    ASSERT_EQ(itf.SetColWidth(2, 0), S_OK);
    ASSERT_EQ(itf.MergeCell(1, 1, 3, 1), S_OK);
    const std::string html = Utf16ToUtf8(Export());
    EXPECT_NE(html.find("<Td width=159 align=left valign=center colspan=2 rowspan=1"),
              std::string::npos);
    // The closing row has one cell for each shown column.
    EXPECT_NE(html.find("<Tr height=1><Td width=79 style='border:solid windowtext .5pt;border:"
                        "none;'></Td><Td width=79 "),
              std::string::npos);
    EXPECT_EQ(html.find("<Td width=-1"), std::string::npos);
}

TEST_F(Html, PicturesAndChartsBecomeBitmapFilesBesideThePath) {
    ASSERT_EQ(itf.NewReport(2, 2), S_OK);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    t.cell(1, 1).HasPicture = true;
    t.cell(1, 1).Extra.edit().Picture = std::make_shared<QImage>(picture);
    const std::string html = Utf16ToUtf8(Export());
    ASSERT_EQ(Files().size(), 1u);
    const std::string name = Files()[0];
    // "pic{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.Bmp"
    ASSERT_EQ(name.size(), 3 + 38 + 4);
    EXPECT_EQ(name.substr(name.size() - 4), ".Bmp");
    EXPECT_NE(
        html.find("<Img width=79 height=18 src='" + dir.path().toStdString() + "/" + name + "'>"),
        std::string::npos);
    QImage read(QString::fromStdString(dir.path().toStdString() + "/" + name), "BMP");
    EXPECT_EQ(read.size(), QSize(4, 3));
    EXPECT_EQ(read.pixel(0, 0), QColor(Qt::red).rgb());
}

TEST(HtmlCharts, ChartsBecomeBitmapsPlacedAtTheirPositionOnlyWhenAsked) {
    QTemporaryDir dir;
    const std::u16string path = (dir.path() + "/c").toStdU16String();
    StreamControl t{4, 4};
    t.Add(2, 3, u"Sales", 120, 90);
    std::u16string v;
    ASSERT_EQ(t.itf().ExportHtml(path, false, v), S_OK);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
    ASSERT_EQ(t.itf().ExportHtml(path, true, v), S_OK);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const std::string html = Utf16ToUtf8(v);
    EXPECT_NE(html.find("<Div style='left:80; top:38; position:absolute'><Img width=120 height=90 "
                        "src='" +
                        dir.path().toStdString() + "/" + files[0].toStdString() + "'></Div>"),
              std::string::npos);
    EXPECT_EQ(QImage(dir.filePath(files[0]), "BMP").size(), QSize(120, 90));
}

TEST_F(Html, AFileThatCannotBeWrittenEndsWithAnEmptyValueAndOnError) {
    ASSERT_EQ(itf.NewReport(1, 1), S_OK);
    t.cell(1, 1).HasPicture = true;
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    t.cell(1, 1).Extra.edit().Picture = std::make_shared<QImage>(picture);
    t.Take();
    std::u16string v = u"x";
    ASSERT_EQ(itf.ExportHtml((dir.path() + "/missing/pic").toStdU16String(), false, v), S_OK);
    EXPECT_EQ(v, u"");
    EXPECT_EQ(t.Take(),
              (std::vector<std::string>{"CommitCellEditor", "OnError(控件错误，不能导出HTML)"}));
}

// ---- CellXML ----

TEST_F(Exchange, ExportXmlByPositionAndByAlias) {
    ASSERT_EQ(itf.NewReport(3, 3), S_OK);
    Set(1, 1, "5");
    ASSERT_EQ(itf.MergeCell(1, 1, 2, 2), S_OK);
    Set(3, 2, "a<b");
    ASSERT_EQ(itf.SetCellAlias(3, 2, u"total"), S_OK);
    ASSERT_EQ(itf.SetCellAlias(3, 3, u"空"), S_OK);
    std::u16string v;
    ASSERT_EQ(itf.ExportXML(0, u"  ", v), S_OK);
    EXPECT_EQ(
        v,
        u"<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<CellXML>\r\n"
        u"  <Cell Col=\"1\" Row=\"1\">5</Cell>\r\n  <Cell Col=\"3\" Row=\"2\">a&lt;b</Cell>\r\n"
        u"</CellXML>");
    ASSERT_EQ(itf.ExportXML(1, u"GB2312", v), S_OK);
    EXPECT_EQ(v,
              u"<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<CellXML>\r\n"
              u"  <Cell Alias=\"total\">a&lt;b</Cell>\r\n  <Cell Alias=\"空\" />\r\n</CellXML>");
    ASSERT_EQ(itf.ExportXML(7, u"", v), S_OK);
    EXPECT_EQ(v, u"<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<CellXML />");
}

TEST_F(Exchange, AnExportedDocumentImportsBackByPositionAndByAlias) {
    Set(1, 1, "一");
    Set(2, 3, "x\r\ny & z");
    ASSERT_EQ(itf.SetCellAlias(4, 4, u"n"), S_OK);
    Set(4, 4, "42");
    std::u16string byPosition, byAlias;
    ASSERT_EQ(itf.ExportXML(0, u"", byPosition), S_OK);
    ASSERT_EQ(itf.ExportXML(1, u"", byAlias), S_OK);
    ASSERT_EQ(itf.ClearData(1, 1, 4, 4), S_OK);
    r.Saved = true;
    t.Take();
    ASSERT_EQ(itf.ImportXML(byPosition), S_OK);
    // The editor is dropped, not stored, and no cell event fires.
    const std::vector<std::string> events = t.Take();
    EXPECT_EQ(events.front(), "CancelCellEditor");
    for (const std::string& e : events) {
        EXPECT_EQ(e.find("OnCellChang"), std::string::npos) << e;
        EXPECT_NE(e, "CommitCellEditor");
    }
    EXPECT_EQ(Value(1, 1), "一");
    EXPECT_EQ(Value(2, 3), "x\r\ny & z");
    EXPECT_EQ(Value(4, 4), "42");
    EXPECT_FALSE(r.Saved);
    ASSERT_EQ(itf.ClearData(1, 1, 4, 4), S_OK);
    ASSERT_EQ(itf.ImportXML(byAlias), S_OK);
    EXPECT_EQ(Value(4, 4), "42");
    EXPECT_EQ(Value(1, 1), "");
}

TEST_F(Exchange, ImportXmlTakesItsModeFromTheFirstChild) {
    ASSERT_EQ(itf.SetCellAlias(2, 2, u"a"), S_OK);
    // By alias from the first child on: the later Col/Row are not looked at.
    ASSERT_EQ(itf.ImportXML(u"<CellXML><Cell Alias='a'>1</Cell><Cell Col='1' Row='1' "
                            u"Alias='a'>2</Cell><Cell Alias='none'>3</Cell></CellXML>"),
              S_OK);
    EXPECT_EQ(Value(2, 2), "2");
    EXPECT_EQ(Value(1, 1), "");
    // By position: rows and columns past this grid are skipped.
    ASSERT_EQ(itf.ImportXML(u"<?xml version='1.0' encoding='GBK'?><CellXML><Cell Col='31' "
                            u"Row='1'>x</Cell><Cell Col='1' Row='101'>y</Cell><Cell Col='3' "
                            u"Row='100'>z</Cell></CellXML>"),
              S_OK);
    EXPECT_EQ(Value(3, 100), "z");
    // A first child with no place: refused, naming it; nothing is stored.
    EXPECT_EQ(itf.ImportXML(u"<CellXML><Cell>q</Cell><Cell Col='1' Row='1'>q</Cell></CellXML>"),
              E_INVALIDARG);
    EXPECT_EQ(Utf16ToUtf8(t.control->LastErrorText()),
              "CellXML：第 1 行：单元格缺少Col和Row（或Alias）");
    EXPECT_EQ(Value(1, 1), "");
}

// A text starting with a byte-order mark, as editors save one, imports; a
// declared entity is refused by its name, the document type not being read.
TEST_F(Exchange, ImportXmlSkipsAByteOrderMarkAndNamesADeclaredEntity) {
    ASSERT_EQ(itf.ImportXML(u"\uFEFF<?xml version='1.0' encoding='GBK'?><CellXML><Cell Col='2' "
                            u"Row='3'>一</Cell></CellXML>"),
              S_OK);
    EXPECT_EQ(Value(2, 3), "一");
    ASSERT_EQ(itf.ImportXML(u"\uFEFF<CellXML><Cell Col='2' Row='3'>b</Cell></CellXML>"), S_OK);
    EXPECT_EQ(Value(2, 3), "b");
    // Only one mark is the file's; a second is text GBK cannot hold.
    EXPECT_EQ(itf.ImportXML(u"\uFEFF\uFEFF<CellXML/>"), E_INVALIDARG);
    EXPECT_LT(itf.ImportXML(u"<!DOCTYPE CellXML [<!ENTITY who 'x'>]>\n<CellXML><Cell Col='2' "
                            u"Row='3'>&who;</Cell></CellXML>"),
              0);
    EXPECT_EQ(Value(2, 3), "b");
    const std::string refusal = Utf16ToUtf8(t.control->LastErrorText());
    EXPECT_NE(refusal.find("第2行第32列：文档类型中声明的实体“&who;”：不读取声明的实体"),
              std::string::npos)
        << refusal;
}

// A cell without its place, or with one that is no number, is refused,
// naming its line, through the result and OnError; nothing of the document
// is stored, not even the cells before it, and Saved stays.
TEST_F(Exchange, ImportXmlRefusesWhatHasNoPlaceNamingItsLineAndStoresNothing) {
    const std::pair<const char16_t*, std::string> cases[] = {
        {u"Col='1' Row='x'", "Row不是数字：x"},
        {u"Col='1.5' Row='2'", "Col不是数字：1.5"},  // no number but its start
        {u"Col='' Row='2'", "Col不是数字："},
        {u"Row='2'", "单元格缺少Col"},
        {u"Col='2'", "单元格缺少Row"},
        {u"Alias='a'", "单元格缺少Col"},  // the first child chose places
    };
    for (const auto& [place, refusal] : cases) {
        SCOPED_TRACE(refusal);
        ASSERT_EQ(itf.ClearData(1, 1, 1, 1), S_OK);
        r.Saved = true;
        t.Take();
        const std::string message = "CellXML：第 3 行：" + refusal;
        EXPECT_EQ(itf.ImportXML(u"<CellXML>\r\n  <Cell Col='1' Row='1'>a</Cell>\n  <Cell " +
                                std::u16string(place) + u">b</Cell>\n</CellXML>"),
                  E_INVALIDARG);
        EXPECT_EQ(Utf16ToUtf8(t.control->LastErrorText()), message);
        std::vector<std::string> errors = t.Take();
        std::erase_if(errors, [](const std::string& e) { return e.rfind("OnError(", 0) != 0; });
        EXPECT_EQ(errors, std::vector<std::string>{"OnError(控件错误，" + message + ")"});
        EXPECT_EQ(Value(1, 1), "");
        EXPECT_TRUE(r.Saved);
    }
}

// A place outside the grid, whatever number it has, is skipped without a
// word, and the cells around it are stored.
TEST_F(Exchange, ImportXmlSkipsPlacesOutsideTheGridAndStoresTheRest) {
    const std::u16string pastGrid = Utf8ToUtf16(std::to_string(r.RowCount + 1));
    const std::u16string places[] = {
        u"Col='0' Row='2'",
        u"Col='2' Row='0'",
        u"Col='1' Row='" + pastGrid + u"'",
        u"Col='-5' Row='2'",
        u"Col='2' Row='-1'",
        u"Col='2000000000' Row='2'",
        u"Col='1' Row='1048577'",
        u"Col='1' Row='99999999999'",
        u"Col='99999999999999999999999' Row='2'",
        u"Col='-9223372036854775808' Row='2'",
    };
    std::u16string xml = u"<CellXML><Cell Col='3' Row='3'>c</Cell>";
    for (const std::u16string& place : places) xml += u"<Cell " + place + u">x</Cell>";
    xml += u"<Cell Col='1' Row='1'>a</Cell></CellXML>";
    r.Saved = true;
    t.Take();
    EXPECT_EQ(itf.ImportXML(xml), S_OK);
    EXPECT_EQ(Value(3, 3), "c");
    EXPECT_EQ(Value(1, 1), "a");
    EXPECT_EQ(Value(1, 2), "");
    EXPECT_EQ(Value(2, 1), "");
    EXPECT_EQ(Value(2, 2), "");
    EXPECT_FALSE(r.Saved);
    std::vector<std::string> events = t.Take();
    std::erase_if(events, [](const std::string& e) { return e.rfind("OnError(", 0) != 0; });
    EXPECT_TRUE(events.empty());
}

TEST_F(Exchange, ImportXmlFailuresStoreNothingAndKeepSaved) {
    r.Saved = true;
    const std::u16string bad[] = {
        u"<CellXML><Cell Col='1' Row='1'>a</Cell><Cell Col='x' Row='2'>b</Cell></CellXML>",
        u"<CellXML><Cell Col='1' Row='1'>a</Cell><Cell Row='2'>b</Cell></CellXML>",
        u"<CellXML><Cell Col='1' Row='1'>a</Cell><Cell Col='1' Row='2'>b",
        u"<Other><Cell Col='1' Row='1'>a</Cell></Other>",
    };
    for (const std::u16string& xml : bad) {
        SCOPED_TRACE(Utf16ToUtf8(xml));
        ASSERT_EQ(itf.SetCellValue(1, 1, u""), S_OK);
        r.Saved = true;
        EXPECT_LT(itf.ImportXML(xml), 0);
        EXPECT_TRUE(r.Saved);
        EXPECT_EQ(Value(1, 1), "");
        EXPECT_EQ(Value(1, 2), "");
    }
    ASSERT_EQ(itf.SetCellValue(1, 1, u"a"), S_OK);
    // Text that is not well-formed XML fails the call and stores nothing:
    // an entity no document type of ours declares (none is read), a bare
    // "&", an attribute given twice, a reference to NUL.
    for (const std::u16string& xml :
         {std::u16string(u"<!DOCTYPE CellXML [<!ENTITY e 'x'>]><CellXML><Cell Col='1' "
                         u"Row='1'>&e;</Cell></CellXML>"),
          std::u16string(u"<CellXML><Cell Col='1' Row='1'>a&nbsp;b</Cell></CellXML>"),
          std::u16string(u"<CellXML><Cell Col='1' Row='1'>a & b</Cell></CellXML>"),
          std::u16string(u"<CellXML><Cell Col='1' Row='1' Row='2'>b</Cell></CellXML>"),
          std::u16string(u"<CellXML><Cell Col='1' Row='1'>&#0;</Cell></CellXML>")}) {
        SCOPED_TRACE(Utf16ToUtf8(xml));
        r.Saved = true;
        EXPECT_LT(itf.ImportXML(xml), 0);
        EXPECT_EQ(Value(1, 1), "a");
        EXPECT_TRUE(r.Saved);
    }
    // A character GBK cannot hold: nothing changes.
    ASSERT_EQ(itf.SetCellValue(1, 1, u""), S_OK);
    EXPECT_EQ(itf.ImportXML(u"<CellXML><Cell Col='1' Row='1'>\U0001F600</Cell></CellXML>"),
              E_INVALIDARG);
    EXPECT_EQ(Value(1, 1), "");
}

}  // namespace
}  // namespace tabulon
