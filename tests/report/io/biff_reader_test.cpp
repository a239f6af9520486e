// The BIFF8 reader on workbooks of an independent writer (xlwt), on the
// project's own, and on damaged bytes.
#include "report/io/excel/biff_reader.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "excel_test_support.h"
#include "report/io/excel/excel_model.h"

using namespace tabulon::excel;
using namespace excel_test;

namespace {

// A file that cannot be opened is recorded as a failure, yet the function goes on and returns an
// empty string. The size is passed to the constructor because the bytes of a workbook contain
// zeros.
std::string ReadAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray b = f.readAll();
    return std::string(b.data(), b.size());
}

// The script runs on the first call and its bytes are kept for later tests in the same process.
// Empty bytes count as not yet made, so after a failed run the next caller starts Python again.
// The static directory stays until the process ends.
std::string XlwtFixture() {
    static QTemporaryDir dir;
    static std::string bytes;
    if (bytes.empty()) {
        QProcess python;
        python.start("/usr/bin/python3",
                     {SOLWICK_SOURCE_DIR "/tests/report/io/make_import_fixtures.py", dir.path()});
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        bytes = ReadAll(dir.filePath("formats.xls"));
    }
    return bytes;
}

// Drops the reason of a failure. A caller that gets an empty string knows just that no "Workbook"
// stream could be read.
std::string ReadCompoundStreamOrEmpty(const std::string& file) {
    CompoundFailure failure;
    return ReadCompoundStream(file, "Workbook", failure).value_or("");
}

std::string Utf8(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

// An empty result means that the workbook was read. Exceptions other than ExcelError are not
// caught here and so fail the calling test.
std::string ErrorOf(std::string_view file) {
    try {
        ReadBiffWorkbook(file);
    } catch (const ExcelError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(BiffReader, WorkbookOfAnIndependentWriter) {
    const ReadWorkbook book = ReadBiffWorkbook(XlwtFixture());
    const ReadSheet& s = book.FirstSheet;
    EXPECT_EQ(Utf8(s.Name), "Data");
    ASSERT_EQ(book.SheetNames.size(), 2u);

    // A missing cell is reported with its position and replaced by a default one, so the checks
    // after it still run. EXPECT is needed here because gtest's ASSERT macros cannot return from a
    // function that has a result.
    auto cell = [&](int row, int col) {
        const ReadCell* c = s.Cell(row, col);
        EXPECT_NE(c, nullptr) << row << "," << col;
        return c ? *c : ReadCell{};
    };
    EXPECT_EQ(cell(0, 0).Number, 1);
    EXPECT_EQ(Utf8(cell(0, 1).Text), "text");
    EXPECT_EQ(cell(0, 2).Number, 2.5);
    EXPECT_EQ(cell(0, 3).Type, ReadCell::Kind::Boolean);
    EXPECT_TRUE(cell(0, 3).Boolean);
    EXPECT_EQ(cell(5, 3).Number, -7);
    EXPECT_EQ(Utf8(cell(3, 0).Text), "中文");
    // xlwt stores its formula's result as an empty text.
    EXPECT_EQ(cell(3, 2).Type, ReadCell::Kind::Text);
    EXPECT_EQ(cell(3, 2).Text, u"");

    // Starts as true so that the first check proves the call writes it. Serial 45351 is 29
    // February 2024, a date; 0.5 is half a day, a time alone; the number format of 2.5 is neither.
    bool timeOnly = true;
    EXPECT_EQ(cell(1, 0).Number, 45351);
    EXPECT_TRUE(book.IsDateFormat(*book.XF(cell(1, 0).XF), timeOnly));
    EXPECT_FALSE(timeOnly);
    EXPECT_EQ(cell(2, 0).Number, 0.5);
    EXPECT_TRUE(book.IsDateFormat(*book.XF(cell(2, 0).XF), timeOnly));
    EXPECT_TRUE(timeOnly);
    EXPECT_FALSE(book.IsDateFormat(*book.XF(cell(0, 2).XF), timeOnly));

    const ReadXF& big = *book.XF(cell(3, 0).XF);
    const ReadFont& font = *book.FontOf(big);
    EXPECT_EQ(Utf8(font.Name), "Arial");
    // BIFF keeps font heights in twentieths of a point, so 280 is 14 pt.
    EXPECT_EQ(font.Height, 280);
    EXPECT_TRUE(font.Bold && font.Italic && font.StrikeOut);
    EXPECT_EQ(font.Underline, 1);
    EXPECT_EQ(book.Color(font.Color), 0xFF0000u);

    const ReadXF& merged = *book.XF(cell(1, 1).XF);
    EXPECT_EQ(merged.Pattern, 1);
    EXPECT_EQ(book.Color(merged.PatternColor), 0xFFFF00u);
    EXPECT_EQ(merged.HAlign, 2);
    EXPECT_EQ(book.Color(book.XF(cell(3, 1).XF)->PatternColor), 0x123456u) << "the file's palette";

    const ReadXF& wrapped = *book.XF(cell(4, 0).XF);
    // The four edges have four different line styles, so a reader that swaps two edges fails here.
    EXPECT_EQ(wrapped.Line, (std::array<int, 4>{1, 2, 5, 3}));
    EXPECT_TRUE(wrapped.Wrap);
    EXPECT_EQ(wrapped.HAlign, 3);
    EXPECT_EQ(wrapped.VAlign, 0);
    EXPECT_TRUE(book.XF(cell(4, 1).XF)->DiagonalDown);
    EXPECT_TRUE(book.XF(cell(4, 2).XF)->DiagonalUp);

    ASSERT_EQ(s.Merged.size(), 1u);
    EXPECT_EQ(s.Merged[0].FirstRow, 1);
    EXPECT_EQ(s.Merged[0].LastCol, 2);
    // Widths are in 1/256 of a character: 2158 is about 8.43 characters. A column that has no
    // width of its own gives no value instead of a default one, and the caller has to supply it.
    EXPECT_EQ(s.ColumnWidth(0), 2158);
    EXPECT_EQ(s.ColumnWidth(1), 153);
    EXPECT_FALSE(s.ColumnWidth(2).has_value());
    EXPECT_EQ(s.Rows.at(2).Height, 300);
    EXPECT_EQ(s.Rows.at(4).Height, 600);
}

// The writer counts from 1 and takes the column first, the reader counts from 0 and takes the row
// first: AddCell(4, 2) is read back as Cell(1, 3). Texts go in as GBK and come out as UTF-16.
TEST(BiffReader, WorkbookOfTheProjectsWriter) {
    ExcelWorkbook book;
    ExcelWorksheet& sheet = book.AddWorksheet(Gbk("报表"));
    std::string chinese;
    // A BIFF8 record holds at most 8,224 bytes. 5,000 Chinese characters at two bytes each need
    // 10,000, so this text has to be split as well, and between whole characters.
    for (int i = 0; i < 5000; ++i) chinese += Gbk("字");
    sheet.AddCell(1, 1, std::string(9000, 'a'));  // splits across CONTINUE
    sheet.AddCell(2, 1, chinese);
    sheet.AddCell(1, 2, "-7");
    sheet.AddCell(2, 2, "1.25");
    sheet.AddCell(3, 2, "");
    sheet.AddCell(4, 2, "=A2*2");  // a formula's cached result
    sheet.AddColumnInfo(1, 2, 80, nullptr, false);
    sheet.GetRow(2).SetHeight(20);
    sheet.MergeCells(1, 3, 2, 4);
    sheet.PrintSetup.SetOrientation(0);
    sheet.PrintSetup.SetPaperSize(8);
    sheet.PrintSetup.SetLeftMargin(2.54);
    sheet.SetShowZeros(false);
    // The bare record stream is read here, without the compound file around it.
    const ReadWorkbook read = ReadBiffStream(book.BuildWorkbookStream().value());
    const ReadSheet& s = read.FirstSheet;
    EXPECT_EQ(s.Name, u"报表");
    EXPECT_EQ(s.Cell(0, 0)->Text, std::u16string(9000, u'a'));
    EXPECT_EQ(s.Cell(0, 1)->Text, std::u16string(5000, u'字'));
    EXPECT_EQ(s.Cell(1, 0)->Number, -7);
    EXPECT_EQ(s.Cell(1, 1)->Number, 1.25);
    EXPECT_EQ(s.Cell(1, 2)->Type, ReadCell::Kind::Blank);
    // A2 is -7, so the cached result of =A2*2 is -14.
    EXPECT_EQ(s.Cell(1, 3)->Number, -14);
    // 80 comes back as 2560, 32 for each unit, and the row height of 20 as 300, 15 for each unit.
    // The margin goes in as 2.54 cm and is read as 1 inch.
    EXPECT_EQ(s.ColumnWidth(1), 2560);
    EXPECT_EQ(s.Rows.at(1).Height, 300);
    EXPECT_TRUE(s.Rows.at(0).DefaultHeight);
    ASSERT_EQ(s.Merged.size(), 1u);
    ASSERT_TRUE(s.Setup.has_value());
    EXPECT_FALSE(s.Setup->Portrait);
    EXPECT_EQ(s.Setup->PaperSize, 8);
    EXPECT_DOUBLE_EQ(*s.LeftMargin, 1.0);
    EXPECT_FALSE(s.ShowZeros);
    EXPECT_EQ(Utf8(read.FontOf(*read.XF(s.Cell(0, 0)->XF))->Name), "宋体");
}

TEST(BiffReader, WhatIsNoWorkbookOrIsDamagedFailsWithItsReason) {
    const std::string good = XlwtFixture();
    const std::string stream = ReadCompoundStreamOrEmpty(good);
    struct Case {
        std::string name;
        std::string file;
        const char* error;
    };
    // A record starts with two bytes of id and two of length, so the BOF version is at bytes 4 and
    // 5, low byte first.
    std::string biff5 = stream;
    biff5[4] = 0x00;  // BOF version 0x0500
    biff5[5] = 0x05;
    // The BOF record takes 20 bytes, 4 of header and 16 of data. Record 0x002F, which marks an
    // encrypted workbook, is put in right behind it.
    std::string encrypted =
        stream.substr(0, 20) + Record(0x002F, std::string(54, '\0')) + stream.substr(20);
    const Case cases[] = {
        {"text", "plain text, not a compound file", "不是EXCEL文件"},
        {"empty", "", "不是EXCEL文件"},
        {"other stream", WriteCompoundFile("Book", stream), "文件中没有EXCEL 97-2003工作簿"},
        {"BIFF5", WriteCompoundFile("Workbook", biff5), "文件中没有EXCEL 97-2003工作簿"},
        {"encrypted", WriteCompoundFile("Workbook", encrypted), "EXCEL文件已加密"},
        {"cut", WriteCompoundFile("Workbook", stream.substr(0, stream.size() / 2)),
         "EXCEL文件已损坏"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.file), c.error) << c.name;
    // The untouched file must read without error; otherwise the cases above would prove nothing
    // about their damage.
    EXPECT_EQ(ErrorOf(good), "");
}

TEST(BiffReader, CompoundFileChainsThatLoopOrLeaveTheFile) {
    // A stream past the mini stream's 4,096 bytes lives in regular sectors.
    const std::string stream = "\x09\x08" + std::string(9000, 'w');
    const std::string file = WriteCompoundFile("Workbook", stream);
    CompoundFailure failure;
    // The stream was written as "Workbook" and is asked for in capitals: the lookup ignores case.
    ASSERT_EQ(ReadCompoundStream(file, "WORKBOOK", failure).value_or(""), stream);
    // Header offset 76 holds the number of the first FAT sector, offset 48 that of the first
    // directory sector.
    const uint32_t fat = GetU32(file, 76);
    const uint32_t dir = GetU32(file, 48);
    // The header fills the first 512 bytes, so sector n begins at (n + 1) * 512. Directory entries
    // are 128 bytes long and begin with their name; the search steps over "Root Entry" to the
    // first name with a W.
    size_t entry = (dir + 1) * 512;
    while (GetU16(file, entry) != 'W') entry += 128;
    const uint32_t start = GetU32(file, entry + 116);
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
    };
    // A FAT entry is 4 bytes and names the next sector of its chain, so an entry that holds its
    // own number loops. In a directory entry, offset 116 is the first sector and 120 the size;
    // header offset 44 counts the FAT sectors.
    for (const Case& c : {Case{"loop", (fat + 1) * 512 + 4 * start, start},
                          Case{"past the file", entry + 116, 100000},
                          Case{"larger than the file", entry + 120, 1u << 30},
                          Case{"directory loop", (fat + 1) * 512 + 4 * dir, dir},
                          Case{"FAT sector count", 44, 0x7FFFFFFF}}) {
        std::string damaged = file;
        SetU32(damaged, c.at, c.value);
        EXPECT_FALSE(ReadCompoundStream(damaged, "Workbook", failure)) << c.name;
        EXPECT_EQ(failure, CompoundFailure::Damaged) << c.name;
    }
}

TEST(BiffReader, DamagedRecordsAreCaught) {
    // Each damage of a small workbook's stream: a length past the end, an
    // SST index past the table, a string longer than its record.
    ExcelWorkbook book;
    ExcelWorksheet& sheet = book.AddWorksheet("S");
    sheet.AddCell(1, 1, "abc");
    sheet.AddCell(1, 2, "5");
    const std::string stream = book.BuildWorkbookStream().value();
    const std::vector<Rec> recs = Records(stream);
    const Rec label = WithId(recs, 0x00FD).at(0);
    const Rec sst = WithId(recs, 0x00FC).at(0);

    std::string badIndex = stream;
    // Past the 4 header bytes come row, column and format, two bytes each; the string index
    // follows at 6.
    SetU32(badIndex, label.offset + 4 + 6, 7);
    std::string badLength = stream;
    SetU16(badLength, label.offset + 2, 0xFFF0);
    std::string longString = stream;
    // The table's data opens with two 4-byte counts, so the first string's length is at 8. 500
    // characters are far more than the record has.
    SetU16(longString, sst.offset + 4 + 8, 500);
    std::string badSheet = stream;
    const Rec entry = WithId(recs, 0x0085).at(0);
    // The sheet's entry begins with the stream position of its first record, which now lies 10
    // bytes behind the end.
    SetU32(badSheet, entry.offset + 4, static_cast<uint32_t>(stream.size() + 10));
    // A table that claims more strings than it holds.
    std::string fewerStrings = stream;
    // A huge count has to end in ExcelError; a std::bad_alloc from reserving room for it would
    // fail the test too. The next case claims just one string too many, which catches a bound that
    // is off by one.
    SetU32(fewerStrings, sst.offset + 4 + 4, 0x7FFFFFFF);
    std::string oneMore = stream;
    SetU32(oneMore, sst.offset + 4 + 4, GetU32(sst.data, 4) + 1);
    for (const std::string& damaged :
         {badIndex, badLength, longString, badSheet, fewerStrings, oneMore})
        EXPECT_THROW(ReadBiffStream(damaged), ExcelError);
}
