// The PDF writer: file layout and object bodies, number and string forms,
// the drawing operators, fonts and their measures, images; the files pass
// qpdf's check and read back through poppler's tools.
#include <gtest/gtest.h>

#include <QFile>
#include <QRawFont>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "report/grid/fake_services.h"
#include "report/grid/services.h"
#include "report/io/pdf_doc.h"
#include "report/io/pdf_probe.h"

namespace tabulon {
namespace {

using testing::PdfBytes;
using testing::RunTool;

const char* const kZhong = "\xD6\xD0";         // 中
const char* const kWen = "\xCE\xC4";           // 文
const char* const kSong = "\xCB\xCE\xCC\xE5";  // 宋体

// One document on the fake fonts and clock, open on its first page.
class PdfWriterTest : public ::testing::Test {
protected:
    PdfWriterTest() { doc.BeginDoc(out); }

    TPDFContents& page() { return doc.Contents(); }
    PdfBytes End() {
        doc.EndDoc();
        return PdfBytes(out.str());
    }
    // Writes the file and checks it with qpdf; returns its path.
    std::string Save(const PdfBytes& pdf, const std::string& name = "t.pdf") {
        const std::string path = dir.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << pdf.Bytes();
        const testing::ToolRun check = RunTool("qpdf", {"--check", path});
        EXPECT_EQ(check.exitCode, 0) << check.out;
        return path;
    }
    std::string Text(const std::string& path) { return testing::PdfText(path); }
    void Arial(int size = 10, bool bold = false, bool italic = false) {
        page().Font = {"Arial", size, bold, italic};
    }
    void Song(int size = 10, bool italic = false) { page().Font = {kSong, size, false, italic}; }

    tabulon::testing::FakeFonts fonts;
    tabulon::testing::FakeClock clock;
    TPDFDoc doc{fonts, [this] { return clock.LocalNow(); }};
    std::ostringstream out;
    QTemporaryDir dir;
};

TEST(PdfFormatTest, NumbersKeepTwoDecimalsInTheirShortestForm) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{0.125, "0.13"},  {2.0, "2"},       {1 / 255.0, "0"},
                 {-3.14, "-3.13"}, {12.25, "12.25"}, {0.5, "0.5"},
                 {-0.001, "0"},    {841.999, "842"}, {1e6, "1000000"}};
    for (const Case& c : cases) EXPECT_EQ(PdfNumber(c.v), c.text) << c.v;
    EXPECT_EQ(PdfColor(0x0080FF), "1 0.5 0");  // $00BBGGRR
    EXPECT_EQ(PdfColor(0xFFFFFF), "1 1 1");
}

TEST(PdfFormatTest, NumbersThatAreNotFiniteOrBeyondAnyPageAreRefused) {
    for (double v : {HUGE_VAL, -HUGE_VAL, std::nan(""), 1e15, -1e300})
        EXPECT_THROW(PdfNumber(v), std::range_error) << v;
    EXPECT_EQ(PdfNumber(123456789012.5), "123456789012.5");
}

TEST(PdfFormatTest, StringsAreLiteralOrHexByTheirCharacters) {
    struct Case {
        std::string text, pdf;
    } cases[] = {
        {"a(b)\\c", "(a\\(b\\)\\\\c)"},
        {kZhong, "<D6D0>"},
        {std::string("x") + kZhong + "(", "<78D6D028>"},
        {"", "()"},
        {"\xD6", "(\xD6)"},  // a lone lead byte at the end is a byte of its own
    };
    for (const Case& c : cases) EXPECT_EQ(PdfString(c.text), c.pdf) << c.text;
}

TEST(PdfFormatTest, TextLinesBreakAtCarriageReturns) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a\nb"}},
        {"a\r\n", {"a"}},
        {"", {}},
        {"\r\n\r\nb", {"", "", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(PdfTextLines(c.text), c.lines) << c.text;
}

TEST_F(PdfWriterTest, EmptyDocumentHasFiveObjectsAndItsCrossReference) {
    const PdfBytes pdf = End();
    const std::string& b = pdf.Bytes();
    EXPECT_EQ(b.substr(0, 11), "%PDF-1.4 \r\n");
    EXPECT_EQ(doc.ObjectCount(), 5u);
    EXPECT_EQ(pdf.Object(1), "<<\r\n/Type /Catalog\r\n/Pages 2 0 R\r\n>>\r\n");
    EXPECT_EQ(
        pdf.Object(2),
        "<<\r\n/Kids [4 0 R ]\r\n/Count 1\r\n/Type /Pages\r\n/MediaBox [ 0 0 596 842 ]\r\n>>\r\n");
    EXPECT_EQ(pdf.Object(3),
              "<<\r\n/CreationDate (20240315102030)\r\n/Creator <>\r\n/Producer ()\r\n"
              "/Author <>\r\n/Title <>\r\n/Subject <>\r\n>>\r\n");
    EXPECT_EQ(
        pdf.Object(4),
        "<<\r\n/Type /Page\r\n/Parent 2 0 R\r\n/Resources <<\r\n/Font <<\r\n>>\r\n"
        "/XObject  <<\r\n>>\r\n/ProcSet [/PDF/Text/ImageC]\r\n>>\r\n/Contents 5 0 R\r\n>>\r\n");
    const std::string data = pdf.Stream(5);
    EXPECT_EQ(pdf.Object(5), "<<\r\n/Filter /FlateDecode /Length " + std::to_string(data.size()) +
                                 "\r\n>>\r\nstream\r\n" + data + "\nendstream\r\n");
    EXPECT_EQ(testing::Inflate(data), "");
    EXPECT_EQ(static_cast<unsigned char>(data[0]), 0x78);  // zlib format

    // The table: six entries, each offset at its object.
    const size_t xref = b.find("xref\r\n");
    ASSERT_NE(xref, std::string::npos);
    EXPECT_EQ(b.substr(xref, 31), "xref\r\n0 6\r\n0000000000 65535 f\r\n");
    for (int n = 1; n <= 5; ++n) {
        const size_t offset = std::stoul(b.substr(xref + 11 + 20 * n, 10));
        EXPECT_EQ(b.substr(xref + 21 + 20 * n, 10), " 00000 n\r\n");
        EXPECT_EQ(b.substr(offset, std::to_string(n).size() + 8), std::to_string(n) + " 0 obj\r\n");
    }
    EXPECT_EQ(b.substr(xref + 11 + 20 * 6),
              "trailer\r\n<<\r\n/Size 6\r\n/Root 1 0 R\r\n/Info 3 0 R\r\n>>\r\nstartxref\r\n" +
                  std::to_string(xref) + "\r\n%%EOF\r\n");

    const std::string info = RunTool("pdfinfo", {Save(pdf)}).out;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       596 x 842 pts"), std::string::npos) << info;
}

TEST_F(PdfWriterTest, MediaSizeIsSetOnlyBeforeTheFirstPage) {
    TPDFDoc fresh(fonts, [this] { return clock.LocalNow(); });
    fresh.SetMediaWidth(842);
    fresh.SetMediaHeight(0);  // refused: not above 0
    EXPECT_EQ(fresh.MediaWidth(), 842);
    EXPECT_EQ(fresh.MediaHeight(), 842);
    fresh.SetMediaHeight(596);
    std::ostringstream file;
    fresh.BeginDoc(file);
    fresh.SetMediaWidth(100);  // a page exists
    fresh.NewPage();
    fresh.EndDoc();
    const PdfBytes pdf(file.str());
    EXPECT_NE(pdf.Object(2).find("/Kids [4 0 R 6 0 R ]\r\n/Count 2\r\n"), std::string::npos);
    EXPECT_NE(pdf.Object(2).find("/MediaBox [ 0 0 842 596 ]"), std::string::npos);
    const std::string info = RunTool("pdfinfo", {Save(pdf)}).out;
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       842 x 596 pts"), std::string::npos) << info;
}

TEST_F(PdfWriterTest, LinesAndRectanglesWriteTheirOperatorLines) {
    TPDFContents& c = page();
    c.LineWidth = 0.5;
    c.StrokeColor = 0x0000FF;
    c.DrawLine(10, 20, 30.125, 40);
    c.FillColor = 0x00FFFF;
    c.FillRect(false, 1, 2, 3, 4);
    const PdfBytes pdf = End();
    EXPECT_EQ(pdf.Content(5),
              "10 822 m\r0 J\r1 0 0 RG \r0.5 w\r30.13 802 l\rS\rn\r"
              "1 840 m\r0.5 w\r0 j\r1 1 0 rg \r1 838 l\r3 838 l\r3 840 l\rh\rf\r");
    Save(pdf);
}

TEST_F(PdfWriterTest, ClippingRectanglesSaveTheStateOnceAndRestoreItAtThePageEnd) {
    page().FillRect(true, 0, 0, 100, 100);
    page().FillRect(true, 10, 10, 50, 50);
    doc.NewPage();
    page().FillRect(false, 0, 0, 10, 10);
    const PdfBytes pdf = End();
    const std::string first = pdf.Content(5);
    EXPECT_EQ(std::count(first.begin(), first.end(), 'q'), 1);
    EXPECT_NE(first.find("q\rW\rf\r"), std::string::npos);
    EXPECT_EQ(first.substr(first.size() - 2), "Q\r");
    EXPECT_EQ(pdf.Content(7).find('Q'), std::string::npos);
    const std::string path = Save(pdf);
    const testing::ToolRun render = RunTool("pdftoppm", {"-r", "10", path, path});
    EXPECT_EQ(render.exitCode, 0);
    EXPECT_EQ(render.out, "");  // poppler has nothing to complain about
}

TEST_F(PdfWriterTest, TextLinesGoDownByTheLeading) {
    Arial(12);
    page().Leading = 14;
    page().FillColor = 0xFF0000;
    page().DrawTextLines("first\r\nsecond", 72, 100);
    const PdfBytes pdf = End();
    EXPECT_EQ(pdf.Content(5),
              "BT\r/F0 12 Tf\r0 0 1 rg \r14 TL\r72 742 Td\r(first) Tj\rT*\r(second) Tj\rET\r");
    const std::string text = Text(Save(pdf));
    EXPECT_TRUE(std::regex_search(text, std::regex("first\\s*\n\\s*second"))) << text;
}

TEST_F(PdfWriterTest, TextComesBackFromTheFile) {
    Arial();
    page().DrawTextLines("a(b)\\c", 72, 100);
    Song();
    page().DrawTextLines(std::string(kZhong) + kWen, 72, 200);
    Arial();
    page().DrawTextLines(std::string("x") + kWen + kZhong, 72, 300);
    const std::string text = Text(Save(End()));
    EXPECT_NE(text.find("a(b)\\c"), std::string::npos) << text;
    EXPECT_NE(text.find("中文"), std::string::npos) << text;
    EXPECT_NE(text.find("x文中"), std::string::npos) << text;
}

TEST_F(PdfWriterTest, WesternFontsAreTrueTypeOnePerNameAndStyle) {
    Arial(10, true);
    page().DrawTextLines("bold", 0, 20);
    Arial(10, false);
    page().DrawTextLines("plain", 0, 40);
    Arial(14, true);  // the same font and style at another size
    page().DrawTextLines("again", 0, 60);
    page().Font = {"Times New Roman", 10, false, true};
    page().DrawTextLines("times", 0, 80);
    const PdfBytes pdf = End();

    EXPECT_EQ(doc.Fonts().size(), 3u);
    // Each font takes two numbers in a row: the font and its descriptor.
    const std::string bold = pdf.Object(6);
    EXPECT_NE(bold.find("/Name /F0\r\n/Subtype /TrueType\r\n/BaseFont /Arial,Bold\r\n"
                        "/FirstChar 32\r\n/LastChar 255\r\n/Widths [ 500 500 "),
              std::string::npos)
        << bold;
    EXPECT_NE(bold.find("/Encoding /WinAnsiEncoding\r\n/FontDescriptor 7 0 R\r\n>>"),
              std::string::npos);
    EXPECT_EQ(pdf.Object(7),
              "<<\r\n/Type /FontDescriptor\r\n/FontName /Arial,Bold\r\n/Flags 32\r\n"
              "/FontBBox [ -100 -250 1200 950 ]\r\n/StemV 166\r\n/Ascent 900\r\n"
              "/CapHeight 1150\r\n/Descent -200\r\n/ItalicAngle 0\r\n>>\r\n");
    // The widths run from FirstChar to LastChar; the Windows-1252 codes
    // measure their own characters (the fake makes "€" 1000 wide).
    std::smatch widths;
    ASSERT_TRUE(std::regex_search(bold, widths, std::regex("/Widths \\[ ([0-9 ]*)\\]")));
    std::istringstream list(widths[1].str());
    std::vector<int> w{std::istream_iterator<int>(list), std::istream_iterator<int>()};
    ASSERT_EQ(w.size(), 224u);
    EXPECT_EQ(w[0x80 - 32], 1000);
    EXPECT_EQ(w['A' - 32], 500);

    EXPECT_NE(pdf.Object(8).find("/Name /F1\r\n/Subtype /TrueType\r\n/BaseFont /Arial\r\n"),
              std::string::npos);
    EXPECT_NE(pdf.Object(9).find("/StemV 88\r\n"), std::string::npos);
    EXPECT_NE(pdf.Object(10).find("/BaseFont /Times#20New#20Roman,Italic\r\n"), std::string::npos);
    EXPECT_NE(pdf.Object(11).find("/Flags 96\r\n"), std::string::npos);
    EXPECT_NE(pdf.Object(11).find("/ItalicAngle -12\r\n"), std::string::npos);

    const std::string content = pdf.Content(5);
    EXPECT_NE(content.find("/F0 10 Tf\r"), std::string::npos);
    EXPECT_NE(content.find("/F1 10 Tf\r"), std::string::npos);
    EXPECT_NE(content.find("/F0 14 Tf\r"), std::string::npos);
    EXPECT_NE(pdf.Object(4).find("/Font <<\r\n/F0 6 0 R\r\n/F1 8 0 R\r\n/F2 10 0 R\r\n>>"),
              std::string::npos);

    const std::string listed = RunTool("pdffonts", {Save(pdf)}).out;
    EXPECT_TRUE(std::regex_search(listed, std::regex("Arial,Bold +TrueType +WinAnsi"))) << listed;
    EXPECT_TRUE(std::regex_search(listed, std::regex("\nArial +TrueType +WinAnsi"))) << listed;
}

// The fake fonts service reads no font files: Type0 fonts embed nothing
// and are left to the viewer's fonts, with the text's characters in their
// ToUnicode maps.
TEST_F(PdfWriterTest, ChineseTextTakesType0FontsOverGbk) {
    Song(10, true);
    page().DrawTextLines(kZhong, 0, 20);
    Arial();
    page().DrawTextLines(std::string("a") + kZhong, 0, 40);  // a Western name, Chinese text
    page().DrawTextLines("a", 0, 60);
    const PdfBytes pdf = End();

    // A Chinese font takes four numbers: Type0, its CID font, the
    // descriptor, the ToUnicode map.
    EXPECT_EQ(pdf.Object(6),
              "<<\r\n/Type /Font\r\n/Name /F0\r\n/Subtype /Type0\r\n"
              "/BaseFont /#CB#CE#CC#E5#2C#49#74#61#6C#69#63\r\n/Encoding /GBK-EUC-H\r\n"
              "/DescendantFonts [7 0 R]\r\n/ToUnicode 9 0 R\r\n>>\r\n");
    EXPECT_EQ(pdf.Object(7),
              "<<\r\n/Type /Font\r\n/Name /F0\r\n/Subtype /CIDFontType0\r\n"
              "/BaseFont /#CB#CE#CC#E5#2C#49#74#61#6C#69#63\r\n/WinCharSet /134\r\n"
              "/CIDSystemInfo <<\r\n/Registry(Adobe)\r\n/Ordering(GB1)\r\n/Supplement 4\r\n>>\r\n"
              "/DW 1000\r\n/W [ 1 903 500 ]\r\n/FontDescriptor 8 0 R\r\n>>\r\n");
    EXPECT_NE(pdf.Object(8).find("/FontName /#CB#CE#CC#E5#2C#49#74#61#6C#69#63\r\n/Flags 98\r\n"),
              std::string::npos);
    EXPECT_EQ(pdf.Object(8).find("/FontFile"), std::string::npos);
    EXPECT_NE(pdf.Content(9).find("1 beginbfchar\n<D6D0> <4E2D>\nendbfchar\n"), std::string::npos)
        << pdf.Content(9);
    // Arial with Chinese text: a Type0 resource of its own; Arial with plain
    // text the TrueType one.
    EXPECT_NE(pdf.Object(10).find("/Name /F1\r\n/Subtype /Type0\r\n/BaseFont /#41#72#69#61#6C\r\n"),
              std::string::npos);
    EXPECT_NE(pdf.Object(12).find("/Flags 34\r\n"), std::string::npos);
    EXPECT_NE(pdf.Content(13).find("2 beginbfchar\n<61> <0061>\n<D6D0> <4E2D>\nendbfchar\n"),
              std::string::npos);
    EXPECT_NE(pdf.Object(14).find("/Name /F2\r\n/Subtype /TrueType\r\n/BaseFont /Arial\r\n"),
              std::string::npos);
    // The descendant is no page resource.
    EXPECT_NE(pdf.Object(4).find("/Font <<\r\n/F0 6 0 R\r\n/F1 10 0 R\r\n/F2 14 0 R\r\n>>"),
              std::string::npos);
    EXPECT_NE(pdf.Content(5).find("<D6D0> Tj"), std::string::npos);
    EXPECT_NE(pdf.Content(5).find("<61D6D0> Tj"), std::string::npos);

    const std::string listed = RunTool("pdffonts", {Save(pdf)}).out;
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n') - 2, 3) << listed;
    EXPECT_TRUE(std::regex_search(listed, std::regex("CID Type 0 +GBK-EUC-H"))) << listed;
}

// The euro sign, the byte 0x80 in GBK text, maps to no CID in GBK-EUC-H:
// a Type0 font that shows it encodes through an embedded CMap built on
// GBK-EUC-H that adds it; the text's bytes stay as they are, and a font
// that never shows it keeps the predefined CMap.
TEST_F(PdfWriterTest, TheEuroSignTakesAnEmbeddedCMapOverGbk) {
    Song();
    page().DrawTextLines(std::string("\x80") + "5 " + kZhong, 0, 20);
    Arial();
    page().DrawTextLines(kZhong, 0, 40);
    const PdfBytes pdf = End();

    // 宋体: Type0 6, CID font 7, descriptor 8, ToUnicode 9; Arial with
    // Chinese text 10 to 13; the CMap, made at the end, 14.
    EXPECT_NE(pdf.Object(6).find("/Encoding 14 0 R\r\n/DescendantFonts [7 0 R]\r\n"),
              std::string::npos)
        << pdf.Object(6);
    EXPECT_NE(pdf.Object(10).find("/Encoding /GBK-EUC-H\r\n"), std::string::npos);
    EXPECT_NE(pdf.Object(14).find("/Type /CMap\r\n/CMapName /GBK-EUC-H-Euro\r\n/CIDSystemInfo << "
                                  "/Registry (Adobe) /Ordering (GB1) /Supplement 4 >>\r\n"
                                  "/UseCMap /GBK-EUC-H\r\n"),
              std::string::npos)
        << pdf.Object(14);
    const std::string cmap = pdf.Content(14);
    EXPECT_NE(cmap.find("/GBK-EUC-H usecmap\n"), std::string::npos) << cmap;
    EXPECT_NE(cmap.find("1 begincidchar\n<80> 22353\nendcidchar\n"), std::string::npos) << cmap;
    EXPECT_NE(pdf.Content(5).find("<803520D6D0> Tj"), std::string::npos) << pdf.Content(5);
    EXPECT_NE(pdf.Content(9).find("<80> <20AC>"), std::string::npos);

    const std::string path = Save(pdf);
    EXPECT_TRUE(std::regex_search(Text(path), std::regex("€5 +中"))) << Text(path);
    const std::string listed = RunTool("pdffonts", {path}).out;
    // (poppler names an embedded CMap "Custom".)
    EXPECT_TRUE(std::regex_search(listed, std::regex("CID Type 0 +Custom .* 6  0\n")));
    EXPECT_TRUE(std::regex_search(listed, std::regex("CID Type 0 +GBK-EUC-H .* 10  0\n")));
}

TEST(PdfFormatTest, GbkEucCodesAndTheCidsOfTheirCMap) {
    struct Case {
        std::string character;
        int code, cid;
    } cases[] = {
        {" ", 0x20, 7716},
        {"\t", 0x09, 7716},  // its notdef range
        {"!", 0x21, 814},
        {"H", 0x48, 853},
        {"~", 0x7E, 907},
        {"\x80", 0x80, 0},  // in the code space, not mapped
        {"\x81\x40", 0x8140, 10072},
        {"\xA1\xA1", 0xA1A1, 96},  // the ideographic space
        {"\xA3\xC8", 0xA3C8, 301},  // a full-width H
        {kZhong, 0xD6D0, 4559},
        {"\xFE\xA0", 0xFEA0, 22126},
        {"\xFF", -1, 0},
        {"\xD6", -1, 0},  // a lead byte alone
        {"\x81\x3F", -1, 0},
        {"\xFE\xFF", -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GbkEucCode(c.character), c.code) << c.character;
        EXPECT_EQ(GbkEucCid(c.code), c.cid) << c.character;
    }
}

// Widths and outline measures of the real Arial (Liberation Sans here), as
// the font file has them.
TEST(PdfRealFontTest, ArialWidthsAndMeasuresAreTheFontFilesScaledTo1000) {
    std::unique_ptr<ITabulonFonts> fonts = MakeQtFonts();
    TPDFDoc doc(*fonts, {});
    std::ostringstream out;
    doc.BeginDoc(out);
    doc.Contents().Font = {"Arial", 10, false, false};
    doc.Contents().DrawTextLines("x", 0, 20);
    doc.Contents().Font = {"Arial", 10, true, true};
    doc.Contents().DrawTextLines("x", 0, 40);
    doc.EndDoc();
    const PdfBytes pdf(out.str());

    const QFont font = fonts->Font(u"Arial", 750, false, false, false, false);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(raw.familyName(), "Liberation Sans");
    QFile file(QString::fromStdString(
        RunTool("fc-match", {"--format=%{file}", "Liberation Sans:regular"}).out));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ttf = file.readAll();
    auto u16 = [&](int at) {
        return (static_cast<uint8_t>(ttf[at]) << 8) | static_cast<uint8_t>(ttf[at + 1]);
    };
    auto s16 = [&](int at) { return static_cast<int16_t>(u16(at)); };
    auto table = [&](const char* tag) {
        for (int i = 0, n = u16(4); i < n; ++i)
            if (ttf.mid(12 + 16 * i, 4) == tag)
                return (u16(12 + 16 * i + 8) << 16) | u16(12 + 16 * i + 10);
        return -1;
    };
    const int head = table("head"), hhea = table("hhea"), hmtx = table("hmtx"), os2 = table("OS/2");
    ASSERT_TRUE(head > 0 && hhea > 0 && hmtx > 0 && os2 > 0);
    const double em = u16(head + 18);
    const int metrics = u16(hhea + 34);
    auto scaled = [&](int v) { return static_cast<int>(std::lround(v * 1000 / em)); };

    const std::string def = pdf.Object(6);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        def, m, std::regex("/FirstChar (\\d+)\r\n/LastChar (\\d+)\r\n/Widths \\[ ([0-9 ]*)\\]")));
    const int first = std::stoi(m[1]), last = std::stoi(m[2]);
    EXPECT_LE(first, 32);
    EXPECT_EQ(last, 255);
    std::istringstream list(m[3].str());
    std::vector<int> widths{std::istream_iterator<int>(list), std::istream_iterator<int>()};
    ASSERT_EQ(widths.size(), static_cast<size_t>(last - first + 1));
    for (int code = 32; code < 256; ++code) {
        const char16_t c = Cp1252Char(static_cast<unsigned char>(code));
        const QList<quint32> glyph = raw.glyphIndexesForString(QString(QChar(c)));
        if (glyph.isEmpty() || glyph[0] == 0) continue;
        const int g = std::min<int>(glyph[0], metrics - 1);
        EXPECT_NEAR(widths[code - first], u16(hmtx + 4 * g) * 1000 / em, 1) << code;
    }
    const std::string descriptor = pdf.Object(7);
    const std::string expected =
        "/FontBBox [ " + std::to_string(scaled(s16(head + 36))) + " " +
        std::to_string(scaled(s16(head + 38))) + " " + std::to_string(scaled(s16(head + 40))) +
        " " + std::to_string(scaled(s16(head + 42))) + " ]\r\n/StemV 88\r\n/Ascent " +
        std::to_string(scaled(s16(os2 + 68))) + "\r\n/CapHeight " +
        std::to_string(scaled(u16(os2 + 74) + u16(os2 + 76))) + "\r\n/Descent " +
        std::to_string(scaled(s16(os2 + 70))) + "\r\n/ItalicAngle 0\r\n";
    EXPECT_NE(descriptor.find(expected), std::string::npos) << descriptor << expected;
    // Liberation Sans Bold Italic leans 12 degrees (its post table).
    const std::string boldItalic = pdf.Object(9);
    EXPECT_NE(boldItalic.find("/FontName /Arial,BoldItalic\r\n/Flags 96\r\n"), std::string::npos);
    EXPECT_NE(boldItalic.find("/StemV 166\r\n"), std::string::npos);
    EXPECT_NE(boldItalic.find("/ItalicAngle -12\r\n"), std::string::npos) << boldItalic;
}

// 宋体 on the face the fonts service maps it to: a Type0 font over
// GBK-EUC-H whose CIDFontType2 descendant embeds a subset of that face, with
// the glyph of each CID the text used, the face's own widths and a
// ToUnicode map.
TEST(PdfRealFontTest, SongEmbedsASubsetOfItsFaceWithItsMaps) {
    std::unique_ptr<ITabulonFonts> fonts = MakeQtFonts();
    TPDFDoc doc(*fonts, {});
    std::ostringstream out;
    doc.BeginDoc(out);
    TPDFContents& c = doc.Contents();
    c.Font = {kSong, 10, false, false};
    // Latin letters at their own widths, not all alike.
    const double narrow = c.MeasureText("iiii"), wide = c.MeasureText("WWWW");
    EXPECT_LT(narrow * 2, wide);
    EXPECT_NEAR(c.MeasureText(kZhong), 10, 0.5);
    c.DrawTextLines(std::string("Hello ") + kZhong + kWen, 72, 100);
    doc.EndDoc();
    const PdfBytes pdf(out.str());

    // Type0 6, CID font 7, descriptor 8, CIDToGIDMap 9, program 10,
    // ToUnicode 11.
    const std::string type0 = pdf.Object(6), cid = pdf.Object(7);
    std::smatch name;
    ASSERT_TRUE(std::regex_search(type0, name, std::regex("/BaseFont /([A-Z]{6})\\+#CB#CE#CC#E5\r\n")))
        << type0;
    EXPECT_NE(type0.find("/Encoding /GBK-EUC-H\r\n/DescendantFonts [7 0 R]\r\n/ToUnicode 11 0 R\r\n"),
              std::string::npos)
        << type0;
    EXPECT_NE(cid.find("/Subtype /CIDFontType2\r\n/BaseFont /" + name[1].str() + "+#CB#CE#CC#E5\r\n"),
              std::string::npos)
        << cid;
    EXPECT_NE(cid.find("/FontDescriptor 8 0 R\r\n/CIDToGIDMap 9 0 R\r\n"), std::string::npos) << cid;
    // W gives the used Latin CIDs (814 + code - 0x21) the face's widths.
    std::smatch w;
    ASSERT_TRUE(std::regex_search(cid, w, std::regex("/W \\[ ([^\r]*)\\]\r\n"))) << cid;
    auto width = [&](int cidNo) {
        std::smatch m;
        const std::string run = w[1].str();
        return std::regex_search(run, m, std::regex("(^| )" + std::to_string(cidNo) + " \\[ (\\d+)"))
                   ? std::stoi(m[2])
                   : -1;
    };
    EXPECT_GT(width(853), 2 * width(889)) << w[1];  // H, l
    EXPECT_NE(pdf.Object(8).find("/FontFile2 10 0 R\r\n>>"), std::string::npos);

    // Each CID used has a glyph of the subset.
    const std::string map = pdf.Content(9);
    ASSERT_EQ(map.size(), 2u * (7716 + 1));  // up to the blank's CID
    auto glyph = [&](int cidNo) {
        return static_cast<uint8_t>(map[2 * cidNo]) << 8 | static_cast<uint8_t>(map[2 * cidNo + 1]);
    };
    std::set<int> glyphs;
    for (int cidNo : {853, 882, 889, 892, 7716, 4559, 3795}) {  // H e l o, blank, 中 文
        EXPECT_GT(glyph(cidNo), 0) << cidNo;
        glyphs.insert(glyph(cidNo));
    }
    EXPECT_EQ(glyphs.size(), 7u);
    const std::string program = pdf.Content(10);
    EXPECT_NE(pdf.Object(10).find("/Length1 " + std::to_string(program.size()) + "\r\n"),
              std::string::npos);
    const QRawFont subset(QByteArray::fromStdString(program), 10);
    ASSERT_TRUE(subset.isValid());
    const QByteArray maxp = subset.fontTable("maxp");
    ASSERT_GE(maxp.size(), 6);
    // The glyphs used and the missing glyph, with what the subsetter keeps
    // them with (the parts of composite glyphs), far from the whole face.
    const int count = static_cast<uint8_t>(maxp[4]) << 8 | static_cast<uint8_t>(maxp[5]);
    EXPECT_GE(count, 8);
    EXPECT_LT(count, 20);

    const std::string toUnicode = pdf.Content(11);
    for (const char* entry : {"<20> <0020>", "<48> <0048>", "<D6D0> <4E2D>", "<CEC4> <6587>"})
        EXPECT_NE(toUnicode.find(entry), std::string::npos) << entry << toUnicode;

    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/song.pdf";
    std::ofstream(path, std::ios::binary) << pdf.Bytes();
    const testing::ToolRun check = RunTool("qpdf", {"--check", path});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    const std::string listed = RunTool("pdffonts", {path}).out;
    EXPECT_TRUE(std::regex_search(listed, std::regex("CID TrueType +GBK-EUC-H +yes +yes +yes")))
        << listed;
    EXPECT_NE(testing::PdfText(path).find("Hello 中文"), std::string::npos) << testing::PdfText(path);
}

TEST_F(PdfWriterTest, MeasuresAddSpacingAndKeepDoubleByteCharactersWhole) {
    Arial();  // the fake: 5 points a character at size 10
    TPDFContents& c = page();
    EXPECT_DOUBLE_EQ(c.MeasureText("ab"), 10);
    // The lines of a header or footer measure as their widest.
    EXPECT_DOUBLE_EQ(c.MeasureLines("ab\r\nabcd\r\nabc"), 20);
    c.CharSpacing = 1;
    c.WordSpacing = 2;
    EXPECT_DOUBLE_EQ(c.MeasureText("a b"), 5 + (1 + 5 + 2) + (1 + 5));
    // A double-byte character: the width of code 0 (1000) in its Type0 font.
    EXPECT_DOUBLE_EQ(c.MeasureText(std::string(kZhong) + "a"), 10 + 1 + 5);
    c.CharSpacing = c.WordSpacing = 0;

    struct Case {
        std::string text;
        double width;
        size_t fit;
    } fits[] = {
        {"abcdef", 15, 3},  // exactly full
        {"abcdef", 14.9, 2},
        {"abcdef", 0, 1},  // at least one
        {"", 10, 0},
        {std::string("a") + kZhong, 12, 1},  // never half a character
        {std::string(kZhong) + kWen, 3, 2},  // at least one whole character
        {std::string(kZhong) + kWen, 20, 4},
    };
    for (const Case& f : fits)
        EXPECT_EQ(c.FitCount(f.text, f.width), f.fit) << f.text << " " << f.width;

    EXPECT_EQ(c.WrapText("abcdefghij", 20), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    EXPECT_EQ(c.WrapText("ab\r\ncd", 20), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(c.WrapText(std::string("a") + kZhong + kWen, 12),
              (std::vector<std::string>{"a", kZhong, kWen}));
}

// Boxes of 32 x 20 points at (100, 100) on the 842-point page, 10-point
// text: the fake's Western characters are 5 points wide, Chinese ones 10.
TEST_F(PdfWriterTest, TextBoxesAlignCutAndWrapTheirText) {
    struct Case {
        const char* name;
        bool chinese;
        int h, v;
        double width;
        bool wrap;
        std::string text;
        std::string expected;  // from "TL" to "ET"
    } cases[] = {
        {"cut to what fits", false, 0, 0, 32, false, "abcdefghij",
         "0 TL\r101 731 Td\r(abcdef) Tj\r"},
        {"centred", false, 1, 1, 32, false, "abc", "0 TL\r108.5 727 Td\r(abc) Tj\r"},
        {"right and bottom", false, 2, 2, 32, false, "abc", "0 TL\r116 723 Td\r(abc) Tj\r"},
        {"Chinese cut whole", true, 0, 0, 25, false, std::string(kZhong) + kWen + kZhong,
         "0 TL\r101 731 Td\r<D6D0CEC4> Tj\r"},
        {"one character at least", true, 0, 0, 5, false, std::string(kZhong) + kWen,
         "0 TL\r101 731 Td\r<D6D0> Tj\r"},
        {"no half character", false, 0, 0, 12, false, std::string("a") + kZhong,
         "0 TL\r101 731 Td\r(a) Tj\r"},
        {"wrapped from the top", false, 2, 0, 22, true, "abcdefghij",
         "10 TL\r101 731 Td\r(abcd) Tj\rT*\r(efgh) Tj\rT*\r(ij) Tj\r"},
        {"wrapped centred", false, 0, 1, 22, true, "abcdefghij",
         "10 TL\r101 737 Td\r(abcd) Tj\rT*\r(efgh) Tj\rT*\r(ij) Tj\r"},
        {"wrapped to the bottom", false, 0, 2, 22, true, "ab\r\ncd",
         "10 TL\r101 733 Td\r(ab) Tj\rT*\r(cd) Tj\r"},
    };
    for (const Case& c : cases) {
        std::ostringstream file;
        TPDFDoc d(fonts, {});
        d.BeginDoc(file);
        d.Contents().Font = {c.chinese ? kSong : "Arial", 10, false, false};
        d.Contents().DrawTextBox(c.h, c.v, 100, 100, c.width, 20, c.wrap, c.text);
        const std::string content = d.Contents().Text();
        const size_t tl = content.rfind('\r', content.find(" TL")) + 1;
        EXPECT_EQ(content.substr(0, 3), "BT\r") << c.name;
        EXPECT_EQ(content.substr(tl), c.expected + "ET\r") << c.name;
    }
}

TEST_F(PdfWriterTest, PicturesBecomeRgbJpegImages) {
    QImage grey(10, 6, QImage::Format_Grayscale8);
    grey.fill(128);
    page().DrawImage(grey, 5, 110, 20, 10);
    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    page().DrawImage(clear, 0, 10, 4, 4);
    EXPECT_THROW(page().DrawImage(QImage(), 0, 0, 1, 1), std::runtime_error);
    const PdfBytes pdf = End();

    EXPECT_EQ(pdf.Content(5), "q\r20 0 0 10 5 732 cm\r/I0 Do\rQ\rq\r4 0 0 4 0 832 cm\r/I1 Do\rQ\r");
    const std::string jpeg = pdf.Stream(6);
    EXPECT_EQ(pdf.Object(6),
              "<<\r\n/Type /XObject\r\n/Name /I0\r\n/Subtype /Image\r\n/Filter /DCTDecode\r\n"
              "/Length " +
                  std::to_string(jpeg.size()) +
                  "\r\n/Width 10\r\n/Height 6\r\n/BitsPerComponent 8\r\n/ColorSpace /DeviceRGB\r\n"
                  ">>\r\nstream\r\n" +
                  jpeg + "\nendstream\r\n");
    ASSERT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");
    // The frame header names three components, also for the grey picture.
    const size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    EXPECT_EQ(jpeg[sof + 9], 3);
    EXPECT_NE(pdf.Object(4).find("/XObject  <<\r\n/I0 6 0 R\r\n/I1 7 0 R\r\n>>"),
              std::string::npos);
    // The transparent picture lies on white.
    const QImage decoded = QImage::fromData(QByteArray::fromStdString(pdf.Stream(7)));
    EXPECT_GT(qGray(decoded.pixel(1, 1)), 245);
    Save(pdf);
}

}  // namespace
}  // namespace tabulon
