// The PDF export of a report: page macros, the zero rule's number test, and
// whole reports exported and read back through poppler's tools.
#include "report/io/pdf_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "report/content/chart_model.h"
#include "report/grid/fake_services.h"
#include "report/grid/grid_fixtures.h"
#include "report/grid/grid_painter.h"
#include "report/grid/services.h"
#include "report/io/pagination.h"
#include "report/io/pdf_doc.h"
#include "report/io/pdf_probe.h"
#include "report/io/print_fixture.h"

namespace tabulon {
namespace {

TEST(PdfExportTest, PageMacrosExpandInAnyCase) {
    testing::FakeClock clock;
    struct Case {
        std::string text, expanded;
    } cases[] = {
        // 第@number页/共@pages页
        {"\xB5\xDA@number\xD2\xB3/\xB9\xB2@pages\xD2\xB3",
         "\xB5\xDA"
         "2\xD2\xB3/\xB9\xB2"
         "5\xD2\xB3"},
        {"@NUMBER of @COUNT", "2 of 5"},
        {"@Date @TIME", "2024-03-15 10:20:30"},
        {"@number@number@pagesx", "225x"},
        {"@numbe", "@numbe"},
        // "@" as the second byte of a double-byte character starts no macro.
        {"\x81@number", "\x81@number"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandPdfPageMacros(2, 5, c.text, clock), c.expanded) << c.text;
}

TEST(PdfExportTest, NumberTextForTheZeroRule) {
    struct Case {
        const char* text;
        bool number;
    } cases[] = {{"0", true},      {"-0", true},     {"+.5", true},    {"-.5", true},
                 {"1.5e-3", true}, {"1E+", true},    {"1e", true},     {"", false},
                 {"-", false},     {".", false},     {"-e5", false},   {".E5", false},
                 {"1.2.3", false}, {"1e5.0", false}, {"1e2e3", false}, {"1-2", false},
                 {"e5", false},    {" 1", false},    {"0x", false}};
    for (const Case& c : cases) EXPECT_EQ(IsPdfNumberText(c.text), c.number) << c.text;
}

const uint32_t kYellow = 0x00FFFF;  // $00BBGGRR
const unsigned kYellowPixel = 0xFFFF00, kWhitePixel = 0xFFFFFF;

bool Dark(unsigned pixel) {
    return ((pixel >> 16) & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
}

// A chart of nothing but its green background at (left, top) on the sheet.
void AddGreenChart(TTabulon& report, int left, int top, int width, int height) {
    TChartData chart;
    chart.Name = "Chart" + std::to_string(report.Charts.size() + 1);
    chart.Left = left;
    chart.Top = top;
    auto object = std::make_unique<TChartObject>();
    object->Width = width;
    object->Height = height;
    object->Color = RGB(0, 160, 0);
    object->LegendVisible = false;
    chart.Chart = std::move(object);
    report.Charts.push_back(std::move(chart));
}
bool Green(unsigned pixel) { return (pixel >> 16) < 0x30 && ((pixel >> 8) & 0xFF) > 0x80; }

// A report of 6 columns (80 pixels) by 8 rows (19 pixels) on the default
// A4 page, margins of 76 pixels.
class PdfRegionTest : public ::testing::Test {
protected:
    PdfRegionTest() { itf().NewReport(6, 8); }

    TTabulon& r() { return g.report(); }
    ITabulon& itf() { return g.itf(); }
    TReportCell& cell(int col, int row) { return g.cell(col, row); }

    // Draws columns c1..c2 by rows r1..r2 (1-based) as the body region of
    // page 2 of 5 into a one-page file; returns its path (checked by qpdf).
    std::string Render(int c1, int c2, int r1, int r2, const std::string& name = "region.pdf") {
        TReportPdfFileFrm form(r());
        TPDFDoc doc(form.Fonts, [this] { return g.services.clock.LocalNow(); });
        std::ostringstream out;
        doc.BeginDoc(out);
        RenderPdfRegion(form, doc.Contents(), c1 - 1, c2 - 1, r1 - 1, r2 - 1, 0, 0,
                        r().Print.PageHeightPx, 2, 5, PdfScale(r().Print.PrintZoom));
        content = doc.Contents().Text();
        doc.EndDoc();
        const std::string path = dir.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << out.str();
        const testing::ToolRun check = testing::RunTool("qpdf", {"--check", path});
        EXPECT_EQ(check.exitCode, 0) << check.out;
        return path;
    }
    std::string RenderAll() { return Render(1, 6, 1, 8); }
    // The pixel at the sheet pixel (px, py) from the top-left margin corner.
    unsigned At(const testing::RenderedPage& page, double px, double py) {
        const double zoom = g.report().Print.PrintZoom;
        const TPdfScale s = PdfScale(zoom);
        return page.Pixel(static_cast<int>((76 / zoom + px) * s.xs),
                          static_cast<int>((76 / zoom + py) * s.ys));
    }
    std::string Text(const std::string& path) { return testing::PdfText(path); }

    testing::GridControl g;
    QTemporaryDir dir;
    std::string content;  // the page's operators
};

TEST_F(PdfRegionTest, BackColoursFillTheCellBoxWhenPrinted) {
    itf().SetCellBackColor(3, 3, kYellow);
    for (bool printed : {true, false}) {
        r().Print.PrintBackColor = printed;
        const testing::RenderedPage page(RenderAll(), 1);
        ASSERT_TRUE(page.Valid());
        EXPECT_EQ(At(page, 200, 47), printed ? kYellowPixel : kWhitePixel) << printed;
        EXPECT_EQ(At(page, 150, 47), kWhitePixel);
        EXPECT_EQ(At(page, 200, 30), kWhitePixel);
    }
}

TEST_F(PdfRegionTest, BordersAreSolidBlackBandsStraddlingTheirLines) {
    itf().SetCellBorder(2, 2, 4, 2, 0);  // B2 bottom, solid
    itf().SetCellBorder(3, 2, 4, 2, 2);  // C2 bottom, dashed
    itf().SetCellBorder(5, 5, 1, 3, 0);  // E5 left, 3 wide
    const testing::RenderedPage page(RenderAll(), 1);
    ASSERT_TRUE(page.Valid());
    for (int px = 84; px < 236; px += 3) EXPECT_TRUE(Dark(At(page, px, 38))) << px;
    EXPECT_EQ(At(page, 120, 33), kWhitePixel);
    EXPECT_EQ(At(page, 120, 43), kWhitePixel);
    for (int py = 78; py < 94; py += 3) EXPECT_TRUE(Dark(At(page, 320, py))) << py;
    EXPECT_EQ(At(page, 314, 85), kWhitePixel);
    EXPECT_EQ(At(page, 326, 85), kWhitePixel);
    // Without PrintBorders none at all.
    r().Print.PrintBorders = false;
    const testing::RenderedPage bare(RenderAll(), 1);
    EXPECT_EQ(At(bare, 120, 38), kWhitePixel);
}

TEST_F(PdfRegionTest, ZoomDoublesTheGridAndPicturesButNotHeaderAndFooter) {
    itf().SetCellBackColor(3, 3, kYellow);  // C3: 160..240 x 38..57
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    cell(1, 6).HasPicture = true;  // A6 at 0..80 x 95..114, the picture at its own size
    cell(1, 6).Stretch = false;
    cell(1, 6).Extra.edit().Picture = std::make_shared<QImage>(red);
    r().Print.PageTexts[prHeaderLeft] = "head";
    std::string header[2];
    QPoint yellowAt, redAt;  // page points of the zoomed cell and picture
    for (int zoom : {1, 2}) {
        r().Print.PrintZoom = zoom;
        const testing::RenderedPage page(RenderAll(), 1);
        ASSERT_TRUE(page.Valid());
        EXPECT_EQ(At(page, 235, 55), kYellowPixel) << zoom;
        EXPECT_EQ(At(page, 15, 100) & 0xFFFF, 0u) << zoom;  // red
        EXPECT_EQ(At(page, 25, 100), kWhitePixel) << zoom;
        header[zoom - 1] = content.substr(0, content.find("ET\r"));
        const TPdfScale s = PdfScale(zoom);
        yellowAt = QPoint((76 / zoom + 235) * s.xs, (76 / zoom + 55) * s.ys);
        redAt = QPoint((76 / zoom + 15) * s.xs, (76 / zoom + 100) * s.ys);
    }
    // At zoom 1 those points lie outside the cell and the picture.
    r().Print.PrintZoom = 1;
    const testing::RenderedPage plain(RenderAll(), 1);
    EXPECT_EQ(plain.Pixel(yellowAt.x(), yellowAt.y()), kWhitePixel);
    EXPECT_EQ(plain.Pixel(redAt.x(), redAt.y()), kWhitePixel);
    // The header stands where it stood, in a font twice as large.
    std::smatch a, b;
    const std::regex td("\r([0-9. -]+) Td\r");
    ASSERT_TRUE(std::regex_search(header[0], a, td));
    ASSERT_TRUE(std::regex_search(header[1], b, td));
    EXPECT_EQ(a[1], b[1]);
    EXPECT_NE(header[0].find(" 9 Tf\r"), std::string::npos) << header[0];
    EXPECT_NE(header[1].find(" 18 Tf\r"), std::string::npos) << header[1];
}

TEST_F(PdfRegionTest, CellsHiddenInPrintAreLeftOut) {
    itf().SetCellValue(2, 2, u"hidden");
    itf().SetCellBackColor(2, 2, kYellow);
    itf().SetCellBorder(2, 2, 0, 2, 0);
    itf().SetCellPrintHide(2, 2, true);
    // A block whose master is hidden: neither it nor its borders.
    itf().MergeCell(4, 4, 5, 5);
    itf().SetCellBackColor(4, 4, kYellow);
    for (int c = 4; c <= 5; ++c)
        for (int row = 4; row <= 5; ++row) itf().SetCellBorder(c, row, 0, 2, 0);
    itf().SetCellPrintHide(4, 4, true);
    const testing::RenderedPage page(RenderAll(), 1);
    ASSERT_TRUE(page.Valid());
    EXPECT_EQ(content.find("hidden"), std::string::npos);
    for (auto [px, py] : {std::pair{120, 28},
                          {80, 28},
                          {120, 19},
                          {120, 38},
                          {280, 66},
                          {320, 80},
                          {360, 95},
                          {400, 80},
                          {360, 57}})
        EXPECT_EQ(At(page, px, py), kWhitePixel) << px << "," << py;
}

TEST_F(PdfRegionTest, ZeroIsLeftOutWhenHiddenButTheCellKeepsFillAndBorders) {
    struct Case {
        const char* name;
        bool displayZero;
        int cellType;
        int formatType;
        const char* formatText;
        const char* text;
        bool drawn;
    } cases[] = {
        {"zeros shown", true, 0, 0, "", "0", true},
        {"zeros hidden", false, 0, 0, "", "0", false},
        {"a signed zero with an exponent", false, 0, 0, "", "-0.0e5", false},
        {"not zero", false, 0, 0, "", "0.5", true},
        {"not a number", false, 0, 0, "", "0x", true},
        {"a format hiding zeros", true, 0, 1, "0.00;-0.00;;@", "0", false},
        {"a date cell", false, 5, 0, "", "0", true},
    };
    for (const Case& c : cases) {
        r().DisplayZero = c.displayZero;
        TReportCell& zero = cell(3, 3);
        zero.CellType = static_cast<uint8_t>(c.cellType);
        zero.FormatType = static_cast<uint8_t>(c.formatType);
        zero.Extra.edit().FormatText = c.formatText;
        zero.Text = c.text;
        zero.BackColor = kYellow;
        zero.Extra.edit().BorderWidth = {0, 0, 0, 2};
        const testing::RenderedPage page(RenderAll(), 1);
        EXPECT_EQ(content.find(std::string("(") + c.text + ") Tj") != std::string::npos, c.drawn)
            << c.name;
        EXPECT_EQ(At(page, 235, 41), kYellowPixel) << c.name;
        EXPECT_TRUE(Dark(At(page, 200, 57))) << c.name;
    }
}

TEST_F(PdfRegionTest, MergedBlocksAreDrawnWholeByTheirMaster) {
    itf().MergeCell(2, 2, 4, 3);  // B2:D3, across the edge after column B
    itf().SetCellBackColor(2, 2, kYellow);
    itf().SetCellValue(2, 2, u"block");
    const testing::RenderedPage left(Render(1, 2, 1, 8, "left.pdf"), 1);
    EXPECT_EQ(At(left, 100, 30), kYellowPixel);
    EXPECT_EQ(At(left, 300, 50), kYellowPixel);  // column D, past the region
    EXPECT_NE(content.find("(block) Tj"), std::string::npos);
    // The region that holds only covered cells draws nothing of the block.
    const testing::RenderedPage right(Render(3, 4, 1, 8, "right.pdf"), 1);
    EXPECT_EQ(content.find("block"), std::string::npos);
    EXPECT_EQ(At(right, 60, 30), kWhitePixel);
}

TEST_F(PdfRegionTest, EachCellKindDrawsItsOwnText) {
    itf().SetButtonCell(1, 1, u"press", u"");
    itf().SetCheckCell(1, 2, u"tick");
    itf().SetCellValue(1, 2, u"1");
    itf().SetCellValue(1, 3, u"plain");
    itf().SetCellValue(1, 4, u"BAR");
    cell(1, 4).CellType = 8;  // barcode
    itf().SetCellValue(1, 5, u"rich");
    cell(1, 5).CellType = 9;
    itf().SetCellValue(1, 6, u"line one\r\nline two");
    itf().SetCellMultiline(1, 6, true);
    itf().SetRowHeight(6, 40);
    RenderAll();
    EXPECT_NE(content.find("(press) Tj"), std::string::npos);
    EXPECT_NE(content.find("(1) Tj"), std::string::npos);  // the check box's stored value
    EXPECT_NE(content.find("(plain) Tj"), std::string::npos);
    EXPECT_EQ(content.find("BAR"), std::string::npos);
    EXPECT_EQ(content.find("rich"), std::string::npos);
    EXPECT_NE(content.find("(line one) Tj\rT*\r(line two) Tj"), std::string::npos) << content;
}

TEST_F(PdfRegionTest, ChineseCellTextComesBackInEitherFont) {
    itf().SetCellValue(1, 1, u"中文");  // the cells' default font, 宋体
    itf().SetCellValue(1, 2, u"x中文");
    itf().SetCellFontName(1, 2, u"Arial");
    itf().SetCellValue(1, 3, u"Arial");
    itf().SetCellFontName(1, 3, u"Arial");
    const std::string path = RenderAll();
    const std::string text = Text(path);
    EXPECT_TRUE(std::regex_search(text, std::regex("(^|\\s)中文"))) << text;
    EXPECT_NE(text.find("x中文"), std::string::npos) << text;
    // 宋体 and Arial with Chinese text as Type0 fonts, Arial alone TrueType.
    const std::string fonts = testing::RunTool("pdffonts", {path}).out;
    const std::regex type0("CID Type 0 +GBK-EUC-H");
    EXPECT_EQ(std::distance(std::sregex_iterator(fonts.begin(), fonts.end(), type0),
                            std::sregex_iterator()),
              2)
        << fonts;
    EXPECT_TRUE(std::regex_search(fonts, std::regex("\nArial +CID Type 0 +GBK-EUC-H"))) << fonts;
    EXPECT_TRUE(std::regex_search(fonts, std::regex("\nArial +TrueType +WinAnsi"))) << fonts;
}

TEST_F(PdfRegionTest, PicturesAreStretchedOrPlacedWithTheirStripsFilled) {
    QImage red(40, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    auto picture = std::make_shared<QImage>(red);
    // B2 stretched; B4 at its own size, narrower and lower than the cell,
    // on yellow; D4's picture wider (120) than the cell, its overhang over
    // E4 painted white.
    for (auto [c, row, stretch] : {std::tuple{2, 2, true}, {2, 4, false}, {4, 4, false}}) {
        cell(c, row).HasPicture = true;
        cell(c, row).Stretch = stretch;
        cell(c, row).Extra.edit().Picture = picture;
        itf().SetCellBackColor(c, row, kYellow);
    }
    QImage wide(120, 10, QImage::Format_RGB32);
    wide.fill(Qt::red);
    cell(4, 4).Extra.edit().Picture = std::make_shared<QImage>(wide);
    const testing::RenderedPage page(RenderAll(), 1);
    ASSERT_TRUE(page.Valid());
    auto red_ = [](unsigned p) { return (p & 0xFFFF) < 0x2020 && (p >> 16) > 0xD0; };
    EXPECT_TRUE(red_(At(page, 150, 35)));        // stretched over the whole cell
    EXPECT_TRUE(red_(At(page, 100, 60)));        // own size
    EXPECT_EQ(At(page, 140, 62), kYellowPixel);  // right of it
    EXPECT_EQ(At(page, 100, 72), kYellowPixel);  // below it
    EXPECT_TRUE(red_(At(page, 300, 62)));
    EXPECT_EQ(At(page, 340, 62), kWhitePixel);  // the overhang, over E4
}

TEST_F(PdfRegionTest, DiagonalsCrossTheCell) {
    itf().SetColWidth(2, 100);
    itf().SetRowHeight(2, 50);
    itf().SetCellBorder(2, 2, 5, 1, 0);  // B2 from its top-left corner
    itf().SetCellBorder(4, 2, 6, 1, 0);  // D2 from its top-right corner
    const testing::RenderedPage page(RenderAll(), 1);
    ASSERT_TRUE(page.Valid());
    EXPECT_TRUE(Dark(At(page, 130, 44)));  // the middle of B2 (80..180 x 19..69)
    EXPECT_EQ(At(page, 130, 30), kWhitePixel);
    EXPECT_TRUE(Dark(At(page, 300, 44)));  // the middle of D2 (260..340)
    EXPECT_TRUE(Dark(At(page, 334, 23)));  // near its top-right corner
    EXPECT_EQ(At(page, 270, 23), kWhitePixel);
}

TEST_F(PdfRegionTest, HeaderAndFooterTextsExpandTheirMacros) {
    const std::string page = "\xD2\xB3";  // 页
    r().Print.PageTexts[prFooterCenter] = "\xB5\xDA@number" + page + "/\xB9\xB2@pages" + page;
    r().Print.PageTexts[prHeaderRight] = "@NUMBER of @COUNT";
    r().Print.PageTexts[prFooterLeft] = "first line\r\nsecond line";
    const std::string text = Text(RenderAll());
    EXPECT_NE(text.find("第2页/共5页"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("2 +of +5"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("first line[^\n]*\n[^\n]*second line"))) << text;
    // The footer's lines go down by the page font's line height (the
    // fonts' 12 pixels, 9 points).
    EXPECT_NE(content.find("9 TL\r"), std::string::npos);
}

TEST_F(PdfRegionTest, ChartsAreCutAtTheRegionsEdges) {
    AddGreenChart(r(), 100, 30, 200, 60);  // across the edge after column B

    const testing::RenderedPage left(Render(1, 2, 1, 8, "left.pdf"), 1);
    EXPECT_TRUE(Green(At(left, 104, 34)));
    EXPECT_TRUE(Green(At(left, 156, 86)));
    EXPECT_EQ(At(left, 164, 60), kWhitePixel);  // past the region
    // The next region starts with the rest, from the chart's pixel 60 on.
    const testing::RenderedPage right(Render(3, 4, 1, 8, "right.pdf"), 1);
    EXPECT_TRUE(Green(At(right, 4, 34)));
    EXPECT_TRUE(Green(At(right, 136, 86)));
    EXPECT_EQ(At(right, 144, 60), kWhitePixel);
    EXPECT_EQ(At(right, 60, 95), kWhitePixel);
}

// Whole reports through ExportPdf.
class PdfExportFileTest : public ::testing::Test {
protected:
    TTabulon& r() { return g.report(); }
    ITabulon& itf() { return g.itf(); }
    std::string Path(const std::string& name) { return dir.path().toStdString() + "/" + name; }
    // Exports to `name` in the test's folder; checks the file with qpdf.
    std::string Export(const std::string& name = "report.pdf") {
        const std::string path = Path(name);
        EXPECT_EQ(itf().ExportPdf(platform::com::Utf8ToUtf16(path)), platform::com::S_OK);
        const testing::ToolRun check = testing::RunTool("qpdf", {"--check", path});
        EXPECT_EQ(check.exitCode, 0) << check.out;
        return path;
    }
    std::string PageText(const std::string& path, int page) { return testing::PdfText(path, page); }
    std::string Info(const std::string& path) { return testing::RunTool("pdfinfo", {path}).out; }
    // Every cell shows its own name ("B3").
    void Labels() {
        for (int c = 1; c <= r().ColCount; ++c)
            for (int row = 1; row <= r().RowCount; ++row) {
                std::string letters;
                for (int n = c; n > 0; n = (n - 1) / 26)
                    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
                itf().SetCellValue(c, row,
                                   platform::com::Utf8ToUtf16(letters + std::to_string(row)));
            }
    }

    testing::PrintControl g;
    QTemporaryDir dir;
};

TEST_F(PdfExportFileTest, PagesFollowThePagination) {
    g.Sheet(12, 60);  // 8 columns a page across, 51 rows down: 2 x 2 pages
    ASSERT_EQ(PageCount(r()), 4);
    std::string info = Info(Export());
    EXPECT_NE(info.find("Pages:           4\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       596 x 842 pts"), std::string::npos) << info;
    // The editor was closed first.
    EXPECT_NE(std::find(g.log.events.begin(), g.log.events.end(), "CommitCellEditor"),
              g.log.events.end());
    // A report without pages still makes a file, of the one empty page.
    itf().put_PrintArea(u"H1:C5");
    ASSERT_EQ(PageCount(r()), 0);
    info = Info(Export("empty.pdf"));
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
}

TEST_F(PdfExportFileTest, FootersNumberThePagesInPrintOrder) {
    g.Sheet(8, 255);                      // five pages down
    const std::string page = "\xD2\xB3";  // 页
    r().Print.PageTexts[prFooterCenter] = "\xB5\xDA@number" + page + "/\xB9\xB2@pages" + page;
    r().Print.PageTexts[prFooterRight] = "\xB5\xDA@number" + page + "/\xB9\xB2@COUNT" + page;
    const std::string path = Export();
    for (int k = 1; k <= 5; ++k) {
        const std::string text = PageText(path, k);
        const std::string expected = "第" + std::to_string(k) + "页/共5页";
        const size_t first = text.find(expected);
        ASSERT_NE(first, std::string::npos) << text;
        EXPECT_NE(text.find(expected, first + 1), std::string::npos) << text;
    }
}

// Title columns and rows, a print area, both page orders: each page shows
// the cells of its regions and the number of its place, as the print job
// prints them.
TEST_F(PdfExportFileTest, PagesAreComposedAsPrintingComposesThem) {
    g.Sheet(6, 9, 200);
    for (int row = 1; row <= 9; ++row) itf().SetRowHeight(row, 200);
    Labels();
    itf().put_LeftColCount(1);
    itf().put_TopRowCount(1);
    itf().put_PrintArea(u"B2:E7");  // two body columns and three body rows a page
    itf().put_PageFooterLeftText(u"page @number");
    auto labels = [](const std::string& text) {
        std::set<std::string> found;
        const std::regex label("\\b[A-F][0-9]\\b");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), label);
             it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    for (bool order : {true, false}) {
        itf().put_PrintOrder(order);
        ASSERT_EQ(PageCount(r()), 4);
        const std::string path = Export(order ? "down.pdf" : "across.pdf");
        ASSERT_EQ(itf().PrintSheet(false), platform::com::S_OK);
        const std::vector<std::string> printed = g.recorder.PageTexts();
        ASSERT_EQ(printed.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            const TPagePlace place = PageAt(r(), k);
            std::set<std::string> expected;
            DrawPageRegions(r(), place, [&](const TSheetRegion& region) {
                for (int c = region.FirstCol; c <= region.LastCol; ++c)
                    for (int row = region.FirstRow; row <= region.LastRow; ++row)
                        expected.insert(std::string(1, static_cast<char>('A' + c)) +
                                        std::to_string(row + 1));
            });
            const std::string text = PageText(path, k + 1);
            EXPECT_EQ(labels(text), expected) << "order " << order << ", page " << k + 1;
            EXPECT_EQ(labels(printed[k]), expected) << "order " << order << ", page " << k + 1;
            const std::string number = std::to_string(place.Number);
            EXPECT_TRUE(std::regex_search(text, std::regex("page\\s+" + number + "\\b"))) << text;
            EXPECT_NE(printed[k].find("page " + number), std::string::npos) << printed[k];
        }
    }
}

TEST_F(PdfExportFileTest, AFailedExportLeavesTheTargetAsItWas) {
    const std::string locked = Path("locked.pdf");
    std::ofstream(locked) << "earlier";
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    const std::string missing = Path("no-such-folder/report.pdf");
    // The message names the file and the reason, a missing name too.
    const std::pair<std::string, std::string> cases[] = {
        {locked, "：" + locked + "（文件被标记为只读）"},
        {missing, "：" + missing + "（没有那个文件或目录）"},
        {"", "（没有给出文件名）"},
    };
    for (const auto& [target, said] : cases) {
        g.Take();
        EXPECT_EQ(itf().ExportPdf(platform::com::Utf8ToUtf16(target)), platform::com::E_FAIL);
        const std::string message = "控件错误，不能导出PDF文件" + said;
        EXPECT_EQ(platform::com::Utf16ToUtf8(g.control->LastErrorText()), message);
        const std::vector<std::string> events = g.Take();
        EXPECT_NE(std::find(events.begin(), events.end(), "OnError(" + message + ")"),
                  events.end());
    }
    std::ifstream in(locked);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
    EXPECT_FALSE(std::filesystem::exists(missing));
    // Nothing else was left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                            std::filesystem::directory_iterator()),
              1);
    // A writable target is replaced.
    const std::string open = Path("open.pdf");
    std::ofstream(open) << "earlier";
    Export("open.pdf");
    std::ifstream now(open, std::ios::binary);
    std::string head(8, '\0');
    now.read(head.data(), 8);
    EXPECT_EQ(head, "%PDF-1.4");
}

TEST_F(PdfExportFileTest, AChartAcrossTwoPagesIsCutAtThePageEdge) {
    g.Sheet(12, 20);  // columns A..H (640 pixels) on page 1, I..L on page 2
    AddGreenChart(r(), 560, 40, 200, 100);
    const std::string path = Export();
    const TPdfScale s = PdfScale(1);
    auto at = [&](const testing::RenderedPage& page, int px, int py) {
        return page.Pixel(static_cast<int>((76 + px) * s.xs), static_cast<int>((76 + py) * s.ys));
    };
    const testing::RenderedPage first(path, 1), second(path, 2);
    ASSERT_TRUE(first.Valid() && second.Valid());
    EXPECT_TRUE(Green(at(first, 565, 45)));
    EXPECT_TRUE(Green(at(first, 636, 135)));
    EXPECT_EQ(at(first, 645, 90), kWhitePixel);
    EXPECT_TRUE(Green(at(second, 4, 45)));
    EXPECT_TRUE(Green(at(second, 116, 135)));
    EXPECT_EQ(at(second, 125, 90), kWhitePixel);
}

TEST_F(PdfExportFileTest, AZoomOfZeroFailsTheExportInsteadOfWritingNonsense) {
    g.Sheet(3, 3);
    itf().SetCellValue(1, 1, u"text");
    itf().SetCellBorder(1, 1, 0, 1, 0);
    const std::string target = Path("zero.pdf");
    std::ofstream(target) << "earlier";
    r().Print.PrintZoom = 0;  // as a damaged stream could give it
    g.Take();
    EXPECT_EQ(itf().ExportPdf(platform::com::Utf8ToUtf16(target)), platform::com::E_FAIL);
    const std::vector<std::string> events = g.Take();
    EXPECT_NE(std::find(events.begin(), events.end(),
                        "OnError(控件错误，不能导出PDF文件：" + target + "（PDF数值超出范围）)"),
              events.end());
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
}

// Reports in the fonts the control finds installed: the fonts service maps
// 宋体 to the installed Chinese face, which the file embeds.
class PdfInstalledFontsTest : public PdfExportFileTest {
protected:
    PdfInstalledFontsTest() {
        TabulonServices s;
        s.fonts = fonts.get();
        g.control->SetServices(s);
    }
    ~PdfInstalledFontsTest() override {
        TabulonServices s;
        s.fonts = &g.fonts;
        g.control->SetServices(s);
    }
    // One column 400 pixels wide, rows 40 high, a text a row.
    void Rows(const std::vector<std::u16string>& texts) {
        g.Sheet(1, static_cast<int>(texts.size()), 400);
        for (size_t i = 0; i < texts.size(); ++i) {
            itf().SetRowHeight(static_cast<int>(i) + 1, 40);
            itf().SetCellValue(1, static_cast<int>(i) + 1, texts[i]);
        }
    }
    // The columns of dark pixels in a box: first and last, or -1, -1.
    template <class Pixel>
    static std::pair<int, int> Ink(Pixel&& pixel, int left, int top, int right, int bottom) {
        int first = -1, last = -1;
        for (int x = left; x < right; ++x)
            for (int y = top; y < bottom; ++y) {
                const unsigned p = pixel(x, y);
                if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            }
        return {first, last};
    }
    // The ink of row `row` (1-based) inside its cell, in screen pixels: on
    // the page rendered at 96 dpi, and on the grid as it paints itself.
    std::pair<int, int> PageInk(const testing::RenderedPage& page, int row) {
        const TPdfScale s = PdfScale(1);
        const double px = s.xs * 96 / 72, py = s.ys * 96 / 72;  // page pixels per screen pixel
        const std::pair<int, int> ink = Ink([&](int x, int y) { return page.Pixel(x, y); },
                                            static_cast<int>((76 + 2) * px),
                                            static_cast<int>((76 + 40 * (row - 1) + 2) * py),
                                            static_cast<int>((76 + 398) * px),
                                            static_cast<int>((76 + 40 * row - 2) * py));
        if (ink.first < 0) return ink;
        return {static_cast<int>(ink.first / px), static_cast<int>(ink.second / px)};
    }
    // The dark pixels of row `row`'s cell on the page at 96 dpi.
    int PageInkCount(const testing::RenderedPage& page, int row) {
        const TPdfScale s = PdfScale(1);
        const double px = s.xs * 96 / 72, py = s.ys * 96 / 72;
        int count = 0;
        for (int x = static_cast<int>((76 + 2) * px); x < static_cast<int>((76 + 398) * px); ++x)
            for (int y = static_cast<int>((76 + 40 * (row - 1) + 2) * py);
                 y < static_cast<int>((76 + 40 * row - 2) * py); ++y)
                count += (page.Pixel(x, y) & 0xFF) < 128;
        return count;
    }
    std::pair<int, int> GridInk(const QImage& grid, int row) {
        const int left = r().PoleWidth, top = r().PoleHeight + 40 * (row - 1);
        return Ink([&](int x, int y) { return static_cast<unsigned>(grid.pixel(x, y)) & 0xFFFFFF; },
                   left + 2, top + 2, left + 398, top + 38);
    }
    QImage PaintGrid() {
        QImage image(r().ClientWidth, r().ClientHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintCellArea(r(), painter, image.size());
        return image;
    }

    std::unique_ptr<ITabulonFonts> fonts = MakeQtFonts();
};

TEST_F(PdfInstalledFontsTest, CellTextComesBackExactlyAsTyped) {
    const std::vector<std::u16string> texts = {
        u"Hello, World (1+2=3)", u"中文与Latin混排123", u"Ｈｅｌｌｏ全角",
        u"Arial 中文",           u"Plain Arial",         u"粗体 Bold"};
    Rows(texts);
    for (int row : {4, 5}) itf().SetCellFontName(1, row, u"Arial");
    itf().SetCellFontStyle(1, 6, 0, true);  // bold
    itf().put_PageFooterCenterText(u"第@number页");
    const std::string path = Export();
    const std::string text = testing::PdfText(path);
    for (const std::u16string& t : texts) {
        const std::string typed = platform::com::Utf16ToUtf8(t);
        EXPECT_NE(text.find(typed), std::string::npos) << typed << "\n" << text;
    }
    EXPECT_NE(text.find("第1页"), std::string::npos) << text;
    // Every font over GBK-EUC-H is embedded; Arial alone stays the viewer's.
    const std::string listed = testing::RunTool("pdffonts", {path}).out;
    int embedded = 0;
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("GBK-EUC-H") != std::string::npos) {
            EXPECT_TRUE(std::regex_search(line, std::regex("CID TrueType +GBK-EUC-H +yes +yes +yes")))
                << line;
            ++embedded;
        } else if (line.find("WinAnsi") != std::string::npos) {
            EXPECT_TRUE(std::regex_search(line, std::regex("^Arial +TrueType +WinAnsi +no"))) << line;
        }
    }
    EXPECT_EQ(embedded, 3) << listed;  // 宋体, 宋体 bold, Arial with Chinese text
}

// The installed Chinese face has no bold letters: bold text in it is
// thickened, as on the screen, at the same widths.
TEST_F(PdfInstalledFontsTest, BoldTextOnAFaceWithoutBoldLettersIsThickened) {
    // Bold first: the text after it is not thickened.
    Rows({u"粗体 Bold 123", u"粗体 Bold 123"});
    for (int row : {1, 2}) itf().SetCellFontSize(1, row, 18);
    itf().SetCellFontStyle(1, 1, 0, true);
    const testing::RenderedPage page(Export(), 1, 96);
    ASSERT_TRUE(page.Valid());
    const int bold = PageInkCount(page, 1), regular = PageInkCount(page, 2);
    EXPECT_GT(bold, regular * 5 / 4) << regular << " " << bold;
    const auto [boldFirst, boldLast] = PageInk(page, 1);
    const auto [first, last] = PageInk(page, 2);
    EXPECT_NEAR(boldLast - boldFirst, last - first, 3);
}

// A line is as wide on the page as the grid paints it, and blanks show as
// blanks.
TEST_F(PdfInstalledFontsTest, TextIsSetAtTheWidthsTheGridPaintsWithoutBoxesForBlanks) {
    Rows({u"Hello World 12345 iiiii WWWWW", u"报表 Report 2024 年", u"    ", u"　　",
          u"\t\t"});
    for (int row = 1; row <= 5; ++row) itf().SetCellFontSize(1, row, 18);
    const std::string path = Export();
    const testing::RenderedPage page(path, 1, 96);
    ASSERT_TRUE(page.Valid());
    const QImage grid = PaintGrid();
    for (int row : {1, 2}) {
        const auto [gridFirst, gridLast] = GridInk(grid, row);
        const auto [pageFirst, pageLast] = PageInk(page, row);
        ASSERT_GT(gridLast - gridFirst, 100) << row;
        const double ratio = static_cast<double>(pageLast - pageFirst) / (gridLast - gridFirst);
        EXPECT_NEAR(ratio, 1, 0.1) << "row " << row << ": page " << pageFirst << ".." << pageLast
                                   << ", grid " << gridFirst << ".." << gridLast;
    }
    // Blanks, ideographic blanks, tabs.
    for (int row : {3, 4, 5}) EXPECT_EQ(PageInk(page, row).first, -1) << row;
}

// The euro sign (the byte 0x80 in GBK, which GBK-EUC-H maps to no glyph)
// is drawn where the grid paints it, in 宋体, in a Western font given
// Chinese text and in a Western font alone, and copies as typed.
TEST_F(PdfInstalledFontsTest, TheEuroSignIsDrawnWhereTheGridPaintsIt) {
    Rows({u"€", u"€ 中", u"€"});
    for (int row = 1; row <= 3; ++row) itf().SetCellFontSize(1, row, 18);
    for (int row : {2, 3}) itf().SetCellFontName(1, row, u"Arial");
    const std::string path = Export();
    const testing::RenderedPage page(path, 1, 96);
    ASSERT_TRUE(page.Valid());
    const QImage grid = PaintGrid();
    // As wide, and as far from the cell's left edge (the page's left
    // margin, the grid's row header) as the two place their text.
    for (int row : {1, 3}) {
        const auto [gridFirst, gridLast] = GridInk(grid, row);
        const auto [pageFirst, pageLast] = PageInk(page, row);
        ASSERT_GE(gridFirst, 0) << row;
        EXPECT_NEAR(pageFirst - 76, gridFirst - r().PoleWidth, 4) << row;
        EXPECT_NEAR(pageLast - pageFirst, gridLast - gridFirst, 2) << row;
    }
    // Before the blank and the Chinese character.
    EXPECT_NEAR(PageInk(page, 2).first - 76, GridInk(grid, 2).first - r().PoleWidth, 4);
    const std::string text = testing::PdfText(path);
    size_t euros = 0;
    for (size_t at = text.find("€"); at != std::string::npos; at = text.find("€", at + 1)) ++euros;
    EXPECT_EQ(euros, 3u) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("€ *中"))) << text;
}

}  // namespace
}  // namespace tabulon
