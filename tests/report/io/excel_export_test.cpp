// ExportExcel and ExportExcelOle: reports written as workbooks, read back by
// xlrd (one run per group of files) and by the project's own readers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <map>

#include "excel_test_support.h"
#include "report/content/chart_fixtures.h"
#include "report/grid/grid_fixtures.h"
#include "report/grid/grid_structure.h"
#include "report/io/excel/biff_reader.h"
#include "report/io/excel/excel_model.h"
#include "report/io/jpeg_encoder.h"
#include "report/io/report_excel.h"

using namespace tabulon;
using namespace tabulon::testing;
using excel_test::Rec;
using excel_test::Records;
using excel_test::WithId;
using platform::com::E_FAIL;
using platform::com::S_OK;
using tabulon::excel::GetU16;
using tabulon::excel::GetU32;

namespace {

// QJsonDocument takes an array or object at its top level, so the value is wrapped in a
// one-element array and the two brackets are cut off again. The string Arial becomes ["Arial"] and
// then "Arial", quotes included, which lets a test compare a nested value with one literal.
std::string Json(const QJsonValue& v) {
    return QJsonDocument(QJsonArray{v})
        .toJson(QJsonDocument::Compact)
        .mid(1)
        .chopped(1)
        .toStdString();
}

// A control with its own temporary directory. The directory goes when the object is destroyed, so
// files written through Path() can be read only while the Exporter lives.
struct Exporter : GridControl {
    QTemporaryDir dir;
    std::u16string Path(const char* name) { return dir.filePath(name).toStdU16String(); }
    std::string Local(const char* name) { return dir.filePath(name).toStdString(); }
    bool Exists(const char* name) { return QFileInfo::exists(dir.filePath(name)); }
    // A cell's value and display text.
    void Put(int col, int row, const std::string& value, const std::string& text = "") {
        // Columns and rows count from 1 here, column first.
        cell(col, row).Value = value;
        // An empty text falls back to the value, so a cell with a value always gets a display
        // text. The reverse, a text without a value, is possible: Put(5, 6, "", "shown").
        cell(col, row).Text = text.empty() ? value : text;
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        // Take() hands over the events gathered so far, and those that are not OnError are dropped
        // here. Tests that count errors after several exports rely on one call not repeating what
        // an earlier call returned.
        for (const std::string& e : Take())
            if (e.rfind("OnError", 0) == 0) out.push_back(e);
        return out;
    }
};

// The first sheet xlrd read from a file; the file holds one stream.
QJsonObject FirstSheet(const QJsonObject& dump, const std::string& path) {
    // The dump is keyed by the local path, so pass the same string that was given to Dump(). The
    // checks are EXPECT because the function returns a value, which rules out ASSERT; the caller
    // goes on after a failure.
    const QJsonObject f = dump[QString::fromStdString(path)].toObject();
    EXPECT_FALSE(f.contains("error")) << f["error"].toString().toStdString();
    EXPECT_EQ(Json(f["streams"]), R"(["Workbook"])");
    return f["sheets"].toArray()[0].toObject();
}

// Row comes first and both count from 0, the opposite of Exporter::Put: what Put(1, 4, ...) wrote
// is found at Cell(s, 3, 0).
QJsonObject Cell(const QJsonObject& sheet, int row, int col) {
    return sheet["cells"].toObject()[QString("%1,%2").arg(row).arg(col)].toObject();
}

}  // namespace

// Days count from 1899-12-30 as 0. Excel's calendar has a 29 February 1900 that never existed, and
// this base makes the numbers agree from 1 March 1900 on: 2 days to 1 January, 31 for January and
// 28 for February give 61. A date that does not exist, another separator or hour 24 gives no
// value.
TEST(ExcelDates, DayNumbersAndFractions) {
    EXPECT_EQ(DayNumber("2024-2-29"), 45351);
    EXPECT_EQ(DayNumber("1899-12-30"), 0);
    EXPECT_EQ(DayNumber("1900-3-1"), 61);
    EXPECT_FALSE(DayNumber("2023-2-29"));
    EXPECT_FALSE(DayNumber("2024/2/29"));
    EXPECT_EQ(DayFraction("12:00:00"), 0.5);
    EXPECT_EQ(DayFraction("06:00:30"), (6 * 3600 + 30) / 86400.0);
    EXPECT_FALSE(DayFraction("24:00:00"));
}

// PictureStart turns a pixel position into a 1-based column and an offset in it. With ten columns
// of 80, left 100 is 20 pixels into column 2, and a position on a boundary (80) belongs to the
// column that starts there. Beyond the last column the offset just grows: column 10 starts at 720,
// so 900 gives 180. A negative position becomes column 1, offset 0.
TEST(ExcelExport, PictureStartsFollowTheColumnWidths) {
    const std::vector<int> widths(10, 80);
    struct Case {
        int left, col, offset;
    };
    for (const Case& c : {Case{100, 2, 20}, Case{80, 2, 0}, Case{0, 1, 0}, Case{79, 1, 79},
                          Case{900, 10, 180}, Case{-5, 1, 0}}) {
        const TPictureStart s = PictureStart(widths, c.left);
        EXPECT_EQ(s.Index, c.col) << c.left;
        EXPECT_EQ(s.Offset, c.offset) << c.left;
    }
}

// Macro names match in either case. An ampersand of the text is doubled, since a single one starts
// a code in an Excel header.
TEST(ExcelExport, HeaderMacros) {
    excel::ExcelHeader header;
    TReportExcel8::AddHeaderText("Page @number of @COUNT, @Date @time & more", header);
    EXPECT_EQ(header.Text, "Page &P of &N, &D &T && more");
    excel::ExcelHeader chinese;
    // A macro never starts inside a double-byte character ("\x81@" is one).
    TReportExcel8::AddHeaderText("\x81@date@date", chinese);
    // The first @ is the second byte of a character, so the word after it stays plain text and the
    // second @date alone becomes &D.
    EXPECT_EQ(chinese.Text, "\x81@date&D");
}

TEST(ExcelExport, JpegIsThreeComponentsEvenForGrey) {
    QImage grey(30, 20, QImage::Format_Grayscale8);
    grey.fill(128);
    const std::string jpeg = EncodeJpeg(grey);
    int w = 0, h = 0;
    ASSERT_TRUE(excel::JpegSize(jpeg, w, h));
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 20);
    // FF C0 opens the baseline frame header. Marker (2 bytes), length (2), precision (1), height
    // (2) and width (2) come before the component count, hence offset 9.
    const size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    EXPECT_EQ(static_cast<int>(jpeg[sof + 9]), 3) << "components";
    EXPECT_EQ(QImage::fromData(QByteArray(jpeg.data(), jpeg.size())).size(), QSize(30, 20));
    // A null image gives an empty string rather than a JPEG of no size.
    EXPECT_EQ(EncodeJpeg(QImage()), "");
}

// ---- ExportExcel ----

class ExportExcelFiles : public ::testing::Test {
protected:
    // Builds one report, exports it twice and runs xlrd once for both files. The tests of this
    // suite share the result and only read it, so a cell changed here can affect several of them.
    static void SetUpTestSuite() {
        e_ = new Exporter();
        Exporter& e = *e_;
        TTabulon& r = e.report();
        // A report of 4 columns by 8 rows.
        r.NewReport(4, 8);
        // Value and display text differ on purpose: values.xls must hold the day number,
        // display.xls the text.
        e.Put(1, 1, "2024-2-29", "2024-02-29");
        e.cell(1, 1).FormatType = 3;
        e.cell(1, 1).Extra.edit().FormatText = "yyyy-mm-dd";
        // Marked as a date like the cell above, but 2023 has no 29 February, so it must arrive as
        // text.
        e.Put(1, 2, "2023-2-29");
        e.cell(1, 2).FormatType = 3;
        e.Put(1, 3, "12:00:00");
        e.cell(1, 3).FormatType = 4;
        // ExportExcel writes no formulas: a value with a leading equals sign must become quoted
        // text. The next cell has the sign in the middle and needs no quote.
        e.Put(1, 4, "=A1+1");
        e.Put(1, 5, "x=1");
        e.Put(1, 6, "1234.5", "1,234.50");
        e.cell(1, 6).FormatType = 1;
        e.cell(1, 6).Extra.edit().FormatText = "#,##0.00";
        e.Put(2, 1, "link");
        e.cell(2, 1).CellType = 7;
        // The link target is the part before the semicolon, without the blanks around it: c:\a.
        // The drive makes it an absolute link, while a.txt below stays relative.
        e.cell(2, 1).Extra.edit().ButtonScript = " c:\\a ;2";
        e.Put(2, 2, "file");
        e.cell(2, 2).CellType = 7;
        e.cell(2, 2).Extra.edit().ButtonScript = "a.txt";
        TReportCell& styled = e.cell(2, 3);
        e.Put(2, 3, "styled");
        styled.Font = TCellFont("Arial", 14, RGB(255, 0, 0), fsBold | fsItalic | fsUnderline);
        styled.BackColor = RGB(0, 0, 255);
        styled.HAlignment = 2;
        styled.VAlignment = 0;
        styled.Multiline = true;
        styled.Diagonal = 2;
        // Left, top, right, bottom, in both arrays. The bottom border is 1 wide with style 2,
        // which is what makes it dotted.
        styled.Extra.edit().BorderWidth = {1, 2, 3, 1};
        styled.Extra.edit().BorderStyle = {0, 0, 0, 2};
        e.Put(2, 4, "plain");  // 宋体 12, black: nothing of its own
        e.Put(3, 1, "block");
        // MergeRange counts from 0, unlike cell(): columns 2 to 3 and rows 0 to 2.
        MergeRange(r, 2, 0, 3, 2);  // C1:D3
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::green);
        e.cell(1, 8).HasPicture = true;
        e.cell(1, 8).Extra.edit().Picture = std::make_shared<QImage>(picture);
        // Sizes are pixels, indexed from 0: column A and, in the next line, row 2.
        r.ColPole.Sizes[0] = 64;
        r.RowPole.Sizes[1] = 30;
        r.Print.PageTexts[prHeaderCenter] = "Page @number of @COUNT";
        r.Print.PrintOrientation = 1;
        r.Print.PaperSize = 8;
        r.Print.PrintZoom = 0.75;
        r.DisplayZero = false;
        r.FrozenColEnd = 1;
        r.FrozenRowEnd = 2;
        EXPECT_EQ(e.itf().ExportExcel(e.Path("values.xls"), u"", false), S_OK);
        EXPECT_EQ(e.itf().ExportExcel(e.Path("display.xls"), u"Shown", true), S_OK);
        EXPECT_TRUE(e.Errors().empty());
        dump_ = new QJsonObject(excel_test::Dump({e.Local("values.xls"), e.Local("display.xls")}));
    }
    // Deleting the Exporter removes the directory with the exported files. Stream() opens them
    // again on each call, so this must wait until the last test has run.
    static void TearDownTestSuite() {
        delete dump_;
        delete e_;
    }
    static QJsonObject Sheet(const char* name) { return FirstSheet(*dump_, e_->Local(name)); }
    static std::vector<Rec> Stream(const char* name) {
        return Records(excel_test::WorkbookStream(e_->Local(name)));
    }
    static inline Exporter* e_ = nullptr;
    static inline QJsonObject* dump_ = nullptr;
};

// Compares the two exports of the same cells: typed numbers with their formats in values.xls,
// display texts in General format in display.xls.
TEST_F(ExportExcelFiles, ValuesFormatsAndQuotedFormulas) {
    const QJsonObject s = Sheet("values.xls");
    EXPECT_EQ(s["name"].toString(), "Tabulon");
    const QJsonObject date = Cell(s, 0, 0);
    EXPECT_EQ(date["value"].toDouble(), 45351);
    EXPECT_EQ(date["format"].toString(), "yyyy-mm-dd");
    EXPECT_EQ(Cell(s, 1, 0)["value"].toString(), "2023-2-29");
    EXPECT_EQ(Cell(s, 2, 0)["value"].toDouble(), 0.5);
    const QJsonObject formula = Cell(s, 3, 0);
    // xlrd's type 1 is text. The quote flag keeps Excel from taking the text for a formula when
    // the cell is edited.
    EXPECT_EQ(formula["type"].toInt(), 1);
    EXPECT_EQ(formula["value"].toString(), "=A1+1");
    EXPECT_EQ(formula["quote"].toInt(), 1);
    EXPECT_EQ(Cell(s, 4, 0)["value"].toString(), "x=1");
    EXPECT_EQ(Cell(s, 4, 0)["quote"].toInt(), 0);
    EXPECT_EQ(Cell(s, 5, 0)["value"].toDouble(), 1234.5);
    EXPECT_EQ(Cell(s, 5, 0)["format"].toString(), "#,##0.00");
    // 0x0006 is the FORMULA record.
    EXPECT_TRUE(WithId(Stream("values.xls"), 0x0006).empty()) << "no formula records";

    const QJsonObject shown = Sheet("display.xls");
    EXPECT_EQ(shown["name"].toString(), "Shown");
    EXPECT_EQ(Cell(shown, 0, 0)["value"].toString(), "2024-02-29");
    EXPECT_EQ(Cell(shown, 0, 0)["format"].toString(), "General");
    EXPECT_EQ(Cell(shown, 5, 0)["value"].toString(), "1,234.50");
}

TEST_F(ExportExcelFiles, LayoutFontsFillsAndBorders) {
    const QJsonObject s = Sheet("values.xls");
    // Widths are 256ths of a digit 8 pixels wide, so a pixel is 256 / 8 = 32 units. Column B keeps
    // the default of 80 pixels.
    EXPECT_EQ(s["widths"].toObject()["0"].toInt(), 64 * 32);
    EXPECT_EQ(s["widths"].toObject()["1"].toInt(), 80 * 32);
    // Heights are twips, 15 to the pixel: 30 pixels give 450, and the default row of 19 pixels
    // gives 285.
    EXPECT_EQ(Json(s["heights"].toObject()["1"]), "[450,0]");
    EXPECT_EQ(Json(s["heights"].toObject()["0"]), "[285,0]");
    EXPECT_EQ(s["zeros"].toInt(), 0);
    // The frozen flag, then one column and two rows.
    EXPECT_EQ(Json(s["frozen"]), "[1,1,2]");
    const QJsonObject styled = Cell(s, 2, 1);
    // Name, height in twips (14 points * 20 = 280), bold, italic, underline, strikeout, and the
    // palette index, where 10 is red. In the fill below, 1 is a solid pattern and 12 is blue.
    EXPECT_EQ(Json(styled["font"]), R"(["Arial",280,true,true,1,false,10])");
    EXPECT_EQ(Json(styled["fill"]), "[1,12]");
    EXPECT_EQ(Json(styled["align"]), "[3,0]");
    EXPECT_EQ(styled["wrap"].toInt(), 1);
    // Left thin, top medium, right width 3 medium, bottom dotted, in black.
    EXPECT_EQ(Json(styled["borders"]), "[1,2,2,4]");
    EXPECT_EQ(Json(styled["border_colours"]), "[8,8,8,8]");
    EXPECT_EQ(Json(styled["diagonal"]), "[0,1,1]");
    const QJsonObject plain = Cell(s, 3, 1);
    // 12 points are 240 twips. Colour 32767 means automatic: black that was not chosen for the
    // cell is not written as palette black, unlike in ExportExcelOle, where the same font comes
    // back with colour 8.
    EXPECT_EQ(Json(plain["font"]), R"(["宋体",240,false,false,0,false,32767])");
    EXPECT_EQ(Json(plain["align"]), "[1,1]");
    // The four fixed fonts, the report's default font with its character set,
    // Arial: no font of its own for the plain cell.
    EXPECT_EQ(WithId(Stream("values.xls"), 0x0031).size(), 6u);
}

TEST_F(ExportExcelFiles, MergedBlocksLinksAndPictures) {
    const QJsonObject s = Sheet("values.xls");
    // First row, row after the last, first column, column after the last: C1:D3 is rows 0 to 2 and
    // columns 2 to 3.
    EXPECT_EQ(Json(s["merged"]), "[[0,3,2,4]]");
    EXPECT_EQ(Cell(s, 0, 2)["value"].toString(), "block");
    const std::vector<Rec> recs = Stream("values.xls");
    // The covered cells hold no value, only the block's formats.
    for (const Rec& rec : recs) {
        // LABELSST, RK and NUMBER, records that carry a value; each starts with its row and
        // column.
        if (rec.id != 0x00FD && rec.id != 0x027E && rec.id != 0x0203) continue;
        const unsigned row = GetU16(rec.data, 0), col = GetU16(rec.data, 2);
        EXPECT_FALSE(col >= 2 && row <= 2 && !(col == 2 && row == 0)) << col << "," << row;
    }
    EXPECT_EQ(Json(s["links"]), R"([[0,1,"url","c:\\a"],[1,1,"local file","a.txt"]])");
    const std::vector<Rec> links = WithId(recs, 0x01B8);
    ASSERT_EQ(links.size(), 2u);
    // The option flags of an HLINK record follow the cell range (8 bytes), a GUID (16) and a
    // version (4), so they start at 28. Bit 1 says there is a target, bit 2 that it is absolute.
    EXPECT_EQ(GetU32(links[0].data, 28), 3u) << "absolute";
    EXPECT_EQ(GetU32(links[1].data, 28), 1u);
    // The picture: one JPEG stored, anchored at A8.
    ASSERT_EQ(WithId(recs, 0x00EC).size(), 1u);
    const std::string drawing = WithId(recs, 0x00EC)[0].data;
    // The drawing ends with the anchor's eight 16-bit fields and an 8-byte header, 24 bytes
    // together. The first row is the third field, at offset 4; A8 is row 7 counted from 0.
    EXPECT_EQ(GetU16(drawing, drawing.size() - 24 + 4), 7u) << "first row";
    std::string group;
    // A BIFF record holds a limited number of bytes, so a large drawing group (0x00EB) runs on in
    // CONTINUE records (0x003C). The parts are joined before the search, as the JPEG may be split
    // between them. The inner loop takes record i whatever its id, then goes on while CONTINUE
    // records follow.
    for (size_t i = 0; i < recs.size(); ++i)
        if (recs[i].id == 0x00EB)
            for (size_t j = i; j == i || recs[j].id == 0x003C; ++j) group += recs[j].data;
    const size_t jpeg = group.find("\xFF\xD8\xFF");
    ASSERT_NE(jpeg, std::string::npos);
    int w = 0, h = 0;
    EXPECT_TRUE(excel::JpegSize(group.substr(jpeg), w, h));
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
}

TEST_F(ExportExcelFiles, PageSetup) {
    const std::vector<Rec> recs = Stream("values.xls");
    const std::string header = WithId(recs, 0x0014).at(0).data;
    EXPECT_EQ(static_cast<uint8_t>(header[2]), 1) << "UTF-16";
    // The text starts at byte 3, after a 16-bit length and the flag byte checked above.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(header.data() + 3),
                                            (header.size() - 3) / 2);
    EXPECT_EQ(text.toStdString(),
              "&L&\"宋体,Regular\"&9&C&\"宋体,Regular\"&9Page &P of &N&R&\"宋体,Regular\"&9");
    // SETUP holds the paper size at 0, the zoom in percent at 2, the options at 10 and the header
    // margin, a double in inches, at 16. Option bit 2 stands for portrait, so landscape leaves it
    // clear.
    const std::string setup = WithId(recs, 0x00A1).at(0).data;
    EXPECT_EQ(GetU16(setup, 0), 8u);
    EXPECT_EQ(GetU16(setup, 2), 75u);
    EXPECT_EQ(GetU16(setup, 10) & 2u, 0u) << "landscape";
    // 20 mm at 2.54 cm to the inch; header 8 mm.
    EXPECT_NEAR(excel::GetDouble(WithId(recs, 0x0026).at(0).data, 0), 2.0 / 2.54, 1e-12);
    EXPECT_NEAR(excel::GetDouble(setup, 16), 0.8 / 2.54, 1e-12);
}

// An export that writes nothing fails, and its OnError names the file and
// the system's reason; the old file stays and no temporary is left.
TEST(ExcelExport, RefusedAndFailedExportsFailAndLeaveNoFileOrTheOldOne) {
    Exporter e;
    // The format has 256 columns at most, so 300 are refused before a file appears.
    e.report().NewReport(300, 2);
    EXPECT_EQ(e.itf().ExportExcel(e.Path("wide.xls"), u"", false), E_FAIL);
    EXPECT_FALSE(e.Exists("wide.xls"));
    EXPECT_EQ(e.Errors(), std::vector<std::string>{"OnError(控件错误，报表超出EXCEL的行列范围)"});
    // The two exports differ here: ExportExcelOle raises OnError once but still returns S_OK, so
    // its result does not tell whether a file was written.
    EXPECT_EQ(e.itf().ExportExcelOle(e.Path("wide.xls"), 1, 1, 300, 2, u"", false), S_OK);
    EXPECT_FALSE(e.Exists("wide.xls"));
    EXPECT_EQ(e.Errors().size(), 1u);

    e.report().NewReport(3, 3);
    QFile old(e.dir.filePath("old.xls"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous bytes");
    old.close();
    ASSERT_EQ(::chmod(e.Local("old.xls").c_str(), 0444), 0);
    ASSERT_TRUE(QDir(e.dir.path()).mkdir("folder"));
    // Each target fails for another reason: a read-only file, a directory that does not exist, a
    // directory in the file's place, and a file used as a directory. The texts in brackets must
    // match to the character.
    const std::pair<const char*, std::string> cases[] = {
        {"old.xls", "文件被标记为只读"},
        {"missing/new.xls", "没有那个文件或目录"},
        {"folder", "是一个目录"},
        {"old.xls/new.xls", "不是目录"},
    };
    for (const auto& [name, reason] : cases) {
        EXPECT_EQ(e.itf().ExportExcel(e.Path(name), u"", false), E_FAIL) << name;
        EXPECT_EQ(e.Errors(), std::vector<std::string>{"OnError(控件错误，不能导出EXCEL文件：" +
                                                       e.Local(name) + "（" + reason + "）)"});
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "previous bytes");
    // QDir::Hidden also lists names with a leading dot, so a hidden temporary would show up. The
    // subdirectory is left out because only files are asked for.
    EXPECT_EQ(QDir(e.dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(),
              "old.xls")
        << "no temporary left";
}

// ---- ExportExcelOle ----

TEST(ExcelExportOle, RectanglesOutsideTheGridDoNothing) {
    // The rectangles are first column, first row, last column, last row: one column too many,
    // columns reversed, column 0, rows reversed. They are ignored without an OnError, unlike a
    // report too wide for the format.
    Exporter e;
    e.report().NewReport(4, 4);
    for (auto [c1, r1, c2, r2] :
         {std::array{1, 1, 5, 4}, {3, 1, 2, 4}, {0, 1, 2, 2}, {1, 3, 2, 2}}) {
        EXPECT_EQ(e.itf().ExportExcelOle(e.Path("x.xls"), c1, r1, c2, r2, u"", false), S_OK);
        EXPECT_FALSE(e.Exists("x.xls"));
    }
    EXPECT_TRUE(e.Errors().empty());
}

class ExportOleFiles : public ::testing::Test {
protected:
    // One report, three exports: the rectangle D5:E6 with its layout, the same rectangle as texts
    // only, and the whole grid over an existing file.
    static void SetUpTestSuite() {
        e_ = new Exporter();
        Exporter& e = *e_;
        TTabulon& r = e.report();
        r.NewReport(6, 6);
        e.Put(4, 5, "42");
        e.Put(5, 5, "text");
        e.Put(4, 6, "=A1*2");  // a display text with "=" is a formula of the new sheet
        // No value, only a display text. It must arrive even though the export does not ask for
        // texts only.
        e.Put(5, 6, "", "shown");
        e.cell(5, 6).Extra.edit().BorderWidth = {1, 0, 2, 3};
        r.ColPole.Sizes[3] = 80;
        r.ColPole.Sizes[4] = 10;
        r.RowPole.Sizes[4] = 20;
        e.Put(2, 2, "block");
        MergeRange(r, 1, 1, 2, 3);  // B2:C4
        r.Print.PaperSize = 8;
        // An older file under the target name; xlrd must later find a workbook there, not these
        // bytes.
        QFile old(e.dir.filePath("replaced.xls"));
        old.open(QIODevice::WriteOnly);
        old.write("old");
        old.close();
        EXPECT_EQ(e.itf().ExportExcelOle(e.Path("rect.xls"), 4, 5, 5, 6, u"Part", false), S_OK);
        EXPECT_EQ(e.itf().ExportExcelOle(e.Path("texts.xls"), 4, 5, 5, 6, u"", true), S_OK);
        EXPECT_EQ(e.itf().ExportExcelOle(e.Path("replaced.xls"), 1, 1, 6, 6, u"", false), S_OK);
        EXPECT_TRUE(e.Errors().empty());
        dump_ = new QJsonObject(
            excel_test::Dump({e.Local("rect.xls"), e.Local("texts.xls"), e.Local("replaced.xls")}));
    }
    static void TearDownTestSuite() {
        delete dump_;
        delete e_;
    }
    static QJsonObject Sheet(const char* name) { return FirstSheet(*dump_, e_->Local(name)); }
    static inline Exporter* e_ = nullptr;
    static inline QJsonObject* dump_ = nullptr;
};

TEST_F(ExportOleFiles, TheRectangleLandsAtA1) {
    const QJsonObject s = Sheet("rect.xls");
    EXPECT_EQ(s["name"].toString(), "Part");
    EXPECT_EQ(Cell(s, 0, 0)["value"].toDouble(), 42);
    EXPECT_EQ(Cell(s, 0, 1)["value"].toString(), "text");
    // The formula =A1*2 refers to the new sheet, where A1 holds the 42 moved from D5, so 84. The
    // report's own A1 is empty.
    EXPECT_EQ(Cell(s, 1, 0)["value"].toDouble(), 84) << "the formula's result";
    EXPECT_EQ(Cell(s, 1, 1)["value"].toString(), "shown");
    // 256ths of the 8-pixel digit of 宋体 12, padding included.
    EXPECT_EQ(s["widths"].toObject()["0"].toInt(), 2560) << "80 pixels";
    EXPECT_EQ(s["widths"].toObject()["1"].toInt(), 320) << "10 pixels";
    // 20 pixels * 15 twips.
    EXPECT_EQ(Json(s["heights"].toObject()["0"]), "[300,0]");
    // Width 3 becomes a thick line (5) here, while ExportExcel writes it as medium (2).
    EXPECT_EQ(Json(Cell(s, 1, 1)["borders"]), "[1,0,2,5]");
    EXPECT_EQ(Json(Cell(s, 0, 0)["borders"]), "[0,0,0,0]");
    EXPECT_EQ(Json(Cell(s, 0, 0)["font"]), R"(["宋体",240,false,false,0,false,8])");
}

TEST_F(ExportOleFiles, TextsOnlyAndMergedBlocks) {
    const QJsonObject texts = Sheet("texts.xls");
    EXPECT_EQ(Cell(texts, 0, 1)["value"].toString(), "text");
    // With texts only, widths, row heights and cell formats stay at the defaults. Format 15 is the
    // workbook's default cell format, so the border set on E6 is not carried over.
    EXPECT_TRUE(texts["widths"].toObject().isEmpty());
    EXPECT_EQ(Json(texts["heights"].toObject()["0"]), "[0,1]");
    EXPECT_EQ(Cell(texts, 1, 1)["xf"].toInt(), 15);

    const QJsonObject whole = Sheet("replaced.xls");
    // Rows 1 to 3 and columns 1 to 2, ends exclusive: B2:C4.
    EXPECT_EQ(Json(whole["merged"]), "[[1,4,1,3]]");
    EXPECT_EQ(Cell(whole, 1, 1)["value"].toString(), "block");
}

TEST(ExcelExportOle, PageSetupOnlyWithAPrinter) {
    for (bool printer : {true, false}) {
        Exporter e;
        // An empty list of names stands for a system without a printer. The report's paper size 8
        // is then not used and the file says 9.
        if (!printer) e.services.printers.names.clear();
        e.report().NewReport(2, 2);
        e.report().Print.PaperSize = 8;
        e.report().DisplayZero = false;
        ASSERT_EQ(e.itf().ExportExcelOle(e.Path("p.xls"), 1, 1, 2, 2, u"", false), S_OK);
        const std::vector<Rec> recs = Records(excel_test::WorkbookStream(e.Local("p.xls")));
        EXPECT_EQ(GetU16(WithId(recs, 0x00A1).at(0).data, 0), printer ? 8u : 9u);
        // Bit 0x10 of the WINDOW2 options shows zeros. It must be clear in both runs, as hiding
        // zeros does not depend on a printer.
        EXPECT_EQ(GetU16(WithId(recs, 0x023E).at(0).data, 0) & 0x10u, 0u) << "zeros hidden";
    }
}

TEST(ExcelExportOle, UnresolvedFormulasAskFirst) {
    for (auto answer : {ITabulonMessages::Answer::No, ITabulonMessages::Answer::Yes}) {
        Exporter e;
        e.report().NewReport(2, 2);
        e.Put(1, 1, "=AVERAGE(B1:B2)");  // over empty cells: no result
        // The answer is queued before the export, which asks while it runs.
        e.services.messages.answers.push_back(answer);
        EXPECT_EQ(e.itf().ExportExcelOle(e.Path("f.xls"), 1, 1, 2, 2, u"", false), S_OK);
        ASSERT_EQ(e.services.messages.shown.size(), 1u);
        EXPECT_EQ(e.services.messages.shown[0].text, u"公式计算出错，是否继续？");
        // Answering No writes no file, yet the call returns S_OK and raises no OnError: the user's
        // choice is not a failure.
        EXPECT_EQ(e.Exists("f.xls"), answer == ITabulonMessages::Answer::Yes);
        EXPECT_TRUE(e.Errors().empty());
    }
}

TEST(ExcelExport, ChartsArePicturesWhereTheyFloat) {
    tabulon::testing::ChartControl t(6, 6);
    QTemporaryDir dir;
    struct Case {
        const char16_t* name;
        int left, top, width;
        unsigned col, dx1, row;  // the anchor's first column, its offset and first row
    };
    // Columns are 80 pixels wide and rows 19 high. A starts at 100, 20 pixels into the second
    // column, and the offset is in 1024ths of the column: 20 * 1024 / 80 = 256. B lies exactly on
    // both boundaries and so starts the next column and row. C at top 30 is inside the second row.
    const Case cases[] = {{u"A", 100, 0, 120, 1, 256, 0},
                          {u"B", 80, 19, 120, 1, 0, 1},
                          {u"C", 0, 30, 120, 0, 0, 1},
                          {u"Empty", 10, 10, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        t.Add(1, 1, c.name, c.width, 90);
        TChartData& chart = t.chart(platform::com::Utf16ToUtf8(c.name).c_str());
        chart.Left = c.left;
        chart.Top = c.top;
    }
    const std::u16string path = dir.filePath("charts.xls").toStdU16String();
    ASSERT_EQ(t.itf().ExportExcel(path, u"", false), S_OK);
    const std::vector<Rec> recs =
        Records(excel_test::WorkbookStream(QString::fromStdU16String(path).toStdString()));
    const std::vector<Rec> drawings = WithId(recs, 0x00EC);
    ASSERT_EQ(drawings.size(), 3u) << "a chart of no size gives no picture";
    // Drawings are matched to cases by position, so the chart without a picture has to stay last
    // in the table.
    for (size_t i = 0; i < 3; ++i) {
        // The same 24-byte tail as in MergedBlocksLinksAndPictures, cut to the anchor's 16 bytes:
        // column at 0, its offset at 2, row at 4.
        const std::string a = drawings[i].data.substr(drawings[i].data.size() - 24, 16);
        EXPECT_EQ(GetU16(a, 0), cases[i].col) << i;
        EXPECT_EQ(GetU16(a, 2), cases[i].dx1) << i;
        EXPECT_EQ(GetU16(a, 4), cases[i].row) << i;
    }
}

TEST(ExcelExportOle, FormulasTheWriterCannotEncodeGoAsTheirText) {
    Exporter e;
    e.report().NewReport(2, 3);
    // A1 calls an unknown function and A3 ends in an operator, so neither can be encoded. A2 is a
    // good formula between them: B1 * 2 = 8.
    e.Put(1, 1, "=foo(1)");
    e.Put(2, 1, "4");
    e.Put(1, 2, "=B1*2");
    e.Put(1, 3, "=A1+");
    ASSERT_EQ(e.itf().ExportExcelOle(e.Path("f.xls"), 1, 1, 2, 3, u"", false), S_OK);
    // One report of the export, naming every such cell.
    EXPECT_EQ(e.Errors(), std::vector<std::string>{
                              "OnError(控件错误，EXCEL不能写入的公式写为文本：A1, A3)"});
    const QJsonObject s =
        FirstSheet(excel_test::Dump({e.Local("f.xls")}), e.Local("f.xls"));
    EXPECT_EQ(Cell(s, 0, 0)["value"].toString(), "=foo(1)");
    EXPECT_EQ(Cell(s, 0, 0)["quote"].toInt(), 1);
    EXPECT_EQ(Cell(s, 1, 0)["value"].toDouble(), 8) << "a formula it can write stays one";
    EXPECT_EQ(Cell(s, 2, 0)["value"].toString(), "=A1+");
}

TEST(ExcelExport, IndexAndDimensionsCountTheSameRowsWhenPicturesReachPastThem) {
    // A 3-row report with a chart far below its last row.
    tabulon::testing::ChartControl t(2, 3);
    QTemporaryDir dir;
    // 240 pixels high over three rows of 19, so the chart reaches far beyond the 57 pixels of the
    // report.
    t.Add(1, 1, u"Tall", 120, 240);
    const std::u16string path = dir.filePath("tall.xls").toStdU16String();
    ASSERT_EQ(t.itf().ExportExcel(path, u"", false), S_OK);
    const std::string local = QString::fromStdU16String(path).toStdString();
    const std::vector<Rec> recs = Records(excel_test::WorkbookStream(local));
    const Rec index = WithId(recs, 0x020B).at(0);
    const Rec dims = WithId(recs, 0x0200).at(0);
    // INDEX has its first row at 4 and the row after the last at 8; DIMENSIONS has the same pair
    // at 0 and 4. Both must say 0 and 3, whatever the picture covers.
    EXPECT_EQ(GetU32(index.data, 4), 0u);
    EXPECT_EQ(GetU32(index.data, 8), 3u);
    EXPECT_EQ(GetU32(dims.data, 0), 0u);
    EXPECT_EQ(GetU32(dims.data, 4), 3u);
    EXPECT_EQ(WithId(recs, 0x0208).size(), 3u) << "no ROW beyond the report's rows";
    // After 16 bytes INDEX lists one 4-byte position for each DBCELL record (0x00D7), so the two
    // counts must agree.
    EXPECT_EQ(WithId(recs, 0x00D7).size(), (index.data.size() - 16) / 4);
    ASSERT_EQ(WithId(recs, 0x00EC).size(), 1u);
    const QJsonObject s = FirstSheet(excel_test::Dump({local}), local);
    EXPECT_EQ(s["nrows"].toInt(), 3);
}

TEST(ExcelExport, ColumnWidthsComeBackInTheFilesWidthUnit) {
    // Both exports write 256ths of the first font's digit (8 pixels in
    // 宋体 12); the import reads them back to the pixel.
    const std::vector<int> widths{80, 10, 73, 300, 2040};
    for (bool ole : {false, true}) {
        SCOPED_TRACE(ole ? "ExportExcelOle" : "ExportExcel");
        Exporter e;
        e.report().NewReport(5, 2);
        e.report().ColPole.Sizes = widths;
        const std::u16string file = e.Path("w.xls");
        ASSERT_EQ(ole ? e.itf().ExportExcelOle(file, 1, 1, 5, 2, u"", false)
                      : e.itf().ExportExcel(file, u"", false),
                  S_OK);
        const QJsonObject dump = excel_test::Dump({e.Local("w.xls")});
        const int fontHeight = dump[QString::fromStdString(e.Local("w.xls"))]
                                   .toObject()["first_font_height"]
                                   .toInt();
        // The width unit is a digit of the first font, so the factor 256 / 8 below holds only
        // while that font is 12 points (240 twips).
        EXPECT_EQ(fontHeight, 240);
        const QJsonObject units = FirstSheet(dump, e.Local("w.xls"))["widths"].toObject();
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(units[QString::number(c)].toInt(), widths[c] * 256 / 8) << c;
        // A fresh control, so the widths can come only from the file. The file lies in e's
        // directory, so e must still be alive here.
        Exporter back;
        ASSERT_EQ(back.itf().ImportExcelOle(file, 1, 1, 5, 2, false), S_OK);
        EXPECT_EQ(back.report().ColPole.Sizes, widths);
    }
}
