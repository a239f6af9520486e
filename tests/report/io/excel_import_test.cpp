// ImportExcelOle: a rectangle of a workbook's first sheet becomes the report;
// the workbooks come from xlwt (an independent writer) and from the
// control's own export.
#include "report/io/excel_import.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "excel_test_support.h"
#include "platform/workbook/workbook.h"
#include "report/grid/grid_fixtures.h"
#include "report/grid/grid_structure.h"
#include "report/io/excel/excel_model.h"

using namespace tabulon;
using namespace tabulon::testing;
using platform::com::E_FAIL;
using platform::com::E_INVALIDARG;
using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

// The xlwt workbooks, written once.
const QTemporaryDir& Fixtures() {
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        QProcess python;
        python.start("/usr/bin/python3",
                     {SOLWICK_SOURCE_DIR "/tests/report/io/make_import_fixtures.py", dir.path()});
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        made = true;
    }
    return dir;
}
std::u16string Fixture(const char* name) { return Fixtures().filePath(name).toStdU16String(); }

struct Importer : GridControl {
    HRESULT Import(const std::u16string& file, int c1, int r1, int c2, int r2, bool texts = false) {
        return itf().ImportExcelOle(file, c1, r1, c2, r2, texts);
    }
    std::string Value(int col, int row) { return Utf8(cell(col, row).Value.view()); }
    // What an import must leave alone when it fails.
    std::string Fingerprint() {
        TTabulon& r = report();
        std::string s = std::to_string(r.ColCount) + "x" + std::to_string(r.RowCount);
        for (int c = 0; c < r.ColCount; ++c) {
            s += "|" + std::to_string(r.ColPole.Sizes[c]);
            for (int row = 0; row < r.RowCount; ++row) s += "," + r.Cells[c][row].Value.str();
        }
        return s + r.Print.LeftMargin + r.Database.QueryFrom + (r.Saved ? "S" : "");
    }
};

}  // namespace

TEST(ExcelImport, SizesConvertToPixels) {
    // The width unit is 1/256 of the widest digit of the first font: 8
    // pixels in 宋体 12 (240 twips), 7 in Arial 10 and Calibri 11.
    EXPECT_EQ(DigitWidth(240), 8);
    EXPECT_EQ(DigitWidth(200), 7);
    EXPECT_EQ(DigitWidth(220), 7);
    EXPECT_EQ(ColumnPixels(2560, 8), 80);
    EXPECT_EQ(ColumnPixels(2158, 7), 59);
    EXPECT_EQ(ColumnPixels(0, 8), 0);
    EXPECT_EQ(ColumnPixels(1e9, 8), kMaxColumnWidth);
    EXPECT_EQ(DefaultColumnPixels(8), 72);
    EXPECT_EQ(DefaultColumnPixels(7), 64);
    EXPECT_EQ(RowPixels(15), 20);
    EXPECT_EQ(RowPixels(12.75), 17);
    EXPECT_EQ(RowPixels(1e9), kMaxRowHeight);
}

TEST(ExcelImport, ARectangleOfAnIndependentWritersWorkbook) {
    Importer t;
    t.report().Print.PageTexts[prHeaderLeft] = "old header";
    t.report().Database.QueryFrom = "orders";
    t.report().Charts.emplace_back().Name = "old chart";
    t.report().Saved = false;
    ASSERT_EQ(t.Import(Fixture("formats.xls"), 1, 1, 3, 5), S_OK);
    TTabulon& r = t.report();
    EXPECT_EQ(r.ColCount, 3);
    EXPECT_EQ(r.RowCount, 5);
    EXPECT_EQ(r.ColPole.Titles, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(r.RowPole.Titles, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // 8.43 and 0.6 digits of Arial 10 (7 pixels); C has no width of its own.
    EXPECT_EQ(r.ColPole.Sizes, (std::vector<int>{59, 4, 64}));
    EXPECT_EQ(r.RowPole.Sizes, (std::vector<int>{17, 17, 20, 17, 40}));
    EXPECT_EQ(t.cell(2, 1).X, 59);
    EXPECT_EQ(t.cell(1, 3).Y, 34);

    EXPECT_EQ(t.Value(1, 1), "1");
    EXPECT_EQ(t.Value(2, 1), "text");
    EXPECT_EQ(t.Value(3, 1), "2.5");
    EXPECT_EQ(t.Value(1, 2), "2024-2-29");
    EXPECT_EQ(t.Value(1, 3), "12:00:00");
    EXPECT_EQ(t.Value(3, 4), "") << "xlwt stores no formula result";
    EXPECT_EQ(t.cell(1, 1).Text, "1");

    const TReportCell& chinese = t.cell(1, 4);
    EXPECT_EQ(t.Value(1, 4), "中文");
    EXPECT_EQ(chinese.Font.Name(), "Arial");
    EXPECT_EQ(chinese.Font.Size(), 14);
    EXPECT_EQ(chinese.Font.Color(), RGB(255, 0, 0));
    EXPECT_EQ(chinese.Font.Style(), fsBold | fsItalic | fsUnderline | fsStrikeOut);
    EXPECT_EQ(t.cell(1, 1).BackColor, 0xFFFFFFu);
    EXPECT_EQ(t.cell(2, 4).BackColor, RGB(0x12, 0x34, 0x56)) << "the file's own palette";

    const TReportCell& block = t.cell(2, 2);
    EXPECT_EQ(block.CellSign, 1);
    EXPECT_EQ(block.EndCol, 2);
    EXPECT_EQ(block.EndRow, 2);
    EXPECT_EQ(block.BackColor, RGB(255, 255, 0));
    EXPECT_EQ(block.HAlignment, 1);
    EXPECT_EQ(t.cell(3, 3).CellSign, 2);

    const TReportCell& wrapped = t.cell(1, 5);
    EXPECT_EQ(wrapped.Extra.get().BorderWidth, (std::array<int, 4>{1, 3, 2, 1}));
    EXPECT_TRUE(wrapped.Multiline);
    EXPECT_EQ(wrapped.HAlignment, 2);
    EXPECT_EQ(wrapped.VAlignment, 0);
    EXPECT_EQ(t.cell(2, 5).Extra.get().BorderWidth, (std::array<int, 4>{1, 1, 2, 2}));
    EXPECT_EQ(t.cell(2, 5).Diagonal, 1);
    EXPECT_EQ(t.cell(3, 5).Diagonal, 2);

    EXPECT_TRUE(r.Print.PageTexts[prHeaderLeft].empty());
    EXPECT_TRUE(r.Database.QueryFrom.empty());
    EXPECT_TRUE(r.Charts.empty());
    EXPECT_TRUE(r.Saved);

    // Booleans and numbers beyond the first rectangle.
    ASSERT_EQ(t.Import(Fixture("formats.xls"), 4, 1, 4, 6), S_OK);
    EXPECT_EQ(t.Value(1, 1), "True");
    EXPECT_EQ(t.Value(1, 6), "-7");
}

TEST(ExcelImport, NumbersAndTextsAgreeWithTheWorkbookReader) {
    Importer t;
    ASSERT_EQ(t.Import(Fixture("formats.xls"), 1, 1, 4, 6), S_OK);
    const platform::workbook::Workbook book = platform::workbook::Workbook::Open(
        QString::fromStdU16String(Fixture("formats.xls")).toStdString());
    for (auto [col, row] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 4}, {2, 2}, {1, 5}, {4, 6}})
        EXPECT_EQ(t.Value(col, row), book.Sheets(1).Cells(row, col)) << col << "," << row;
}

TEST(ExcelImport, MergedRangesAreCutToTheRectangle) {
    struct Case {
        int c1, r1, c2, r2;
        int masterCol, masterRow, endCol, endRow;  // 1-based; 0: no block
    };
    for (const Case& c : {Case{1, 1, 4, 4, 2, 2, 3, 3}, Case{2, 3, 4, 4, 1, 1, 2, 1},
                          Case{3, 3, 4, 4, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.c1 * 10 + c.r1);
        Importer t;
        ASSERT_EQ(t.Import(Fixture("formats.xls"), c.c1, c.r1, c.c2, c.r2), S_OK);
        int masters = 0;
        for (int col = 1; col <= t.report().ColCount; ++col)
            for (int row = 1; row <= t.report().RowCount; ++row)
                if (t.cell(col, row).CellSign == 1) {
                    ++masters;
                    EXPECT_EQ(col, c.masterCol);
                    EXPECT_EQ(row, c.masterRow);
                    EXPECT_EQ(t.cell(col, row).EndCol + 1, c.endCol);
                    EXPECT_EQ(t.cell(col, row).EndRow + 1, c.endRow);
                }
        EXPECT_EQ(masters, c.masterCol ? 1 : 0);
    }
}

TEST(ExcelImport, TextsOnly) {
    Importer t;
    ASSERT_EQ(t.Import(Fixture("formats.xls"), 1, 1, 3, 5, true), S_OK);
    EXPECT_EQ(t.report().ColPole.Sizes, std::vector<int>(3, 80));
    EXPECT_EQ(t.report().RowPole.Sizes, std::vector<int>(5, 19));
    EXPECT_EQ(t.Value(1, 4), "中文");
    EXPECT_EQ(t.Value(1, 2), "2024-2-29");
    EXPECT_EQ(t.cell(1, 4).Font.Name(), "\xCB\xCE\xCC\xE5") << "宋体, not read";
    EXPECT_EQ(t.cell(2, 2).BackColor, 0xFFFFFFu);
    EXPECT_EQ(t.cell(2, 2).CellSign, 0);
    EXPECT_FALSE(t.cell(1, 5).Extra.has());
}

TEST(ExcelImport, WhatCannotBeImportedLeavesTheReport) {
    Importer t;
    t.report().NewReport(3, 3);
    t.cell(1, 1).Value = "kept";
    QTemporaryDir dir;
    QFile text(dir.filePath("text.xls"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a workbook");
    text.close();
    // A string table that claims 2^31 - 1 strings and holds 4.
    {
        excel::ExcelWorkbook book;
        excel::ExcelWorksheet& sheet = book.AddWorksheet("S");
        for (int i = 1; i <= 4; ++i) sheet.AddCell(1, i, "s" + std::to_string(i));
        std::string stream = book.BuildWorkbookStream().value();
        const excel_test::Rec sst =
            excel_test::WithId(excel_test::Records(stream), 0x00FC).at(0);
        ASSERT_EQ(excel::GetU32(sst.data, 4), 4u);
        excel::SetU32(stream, sst.offset + 8, 0x7FFFFFFF);
        QFile damaged(dir.filePath("sst.xls"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        const std::string file = excel::WriteCompoundFile("Workbook", stream);
        damaged.write(file.data(), static_cast<qint64>(file.size()));
    }
    const std::string before = t.Fingerprint();
    struct Case {
        const char* name;
        std::u16string file;
        int c1, r1, c2, r2;
        HRESULT result;
    };
    const Case cases[] = {
        {"missing", dir.filePath("none.xls").toStdU16String(), 1, 1, 2, 2, S_OK},
        {"not a workbook", dir.filePath("text.xls").toStdU16String(), 1, 1, 2, 2, E_FAIL},
        {"a string table short of its count", dir.filePath("sst.xls").toStdU16String(), 1, 1,
         2, 2, E_FAIL},
        {"reversed", Fixture("formats.xls"), 3, 1, 2, 2, S_OK},
        {"below 1", Fixture("formats.xls"), 0, 1, 2, 2, S_OK},
        {"past the caps", Fixture("formats.xls"), 1, 1, 20000, 2, E_INVALIDARG},
        {"an emoji", Fixture("emoji.xls"), 1, 1, 2, 2, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.Import(c.file, c.c1, c.r1, c.c2, c.r2), c.result) << c.name;
        EXPECT_EQ(t.Fingerprint(), before) << c.name;
    }
    EXPECT_NE(t.control->LastErrorText().find(u"B2"), std::u16string::npos)
        << platform::com::Utf16ToUtf8(t.control->LastErrorText());
}

TEST(ExcelImport, EventsAndPageSetupOfAnExportedReport) {
    QTemporaryDir dir;
    const std::u16string file = dir.filePath("export.xls").toStdU16String();
    Importer source;
    TTabulon& s = source.report();
    s.NewReport(4, 3);
    s.Print.PrintOrientation = 1;
    s.Print.LeftMargin = "15.0";
    s.Print.TopMargin = "30.0";
    s.Print.PrintZoom = 0.8;
    s.Print.PaperSize = 8;
    ASSERT_EQ(source.itf().ExportExcelOle(file, 1, 1, 4, 3, u"", false), S_OK);

    Importer t;
    t.report().Print.PrinterName = "PDF";
    t.report().InputCol = t.report().InputRow = 0;
    t.report().SelectCol1 = t.report().SelectRow1 = t.report().SelectCol2 = t.report().SelectRow2 =
        0;
    t.Take();
    ASSERT_EQ(t.Import(file, 1, 1, 4, 3), S_OK);
    std::vector<std::string> events;
    for (const std::string& e : t.Take())
        if (e.rfind("On", 0) == 0) events.push_back(e);
    EXPECT_EQ(events, (std::vector<std::string>{"OnInputChange(0,0)", "OnSelectChange(0,0,0,0)"}));
    const TPrintSettings& p = t.report().Print;
    EXPECT_EQ(p.PrintOrientation, 1);
    // The file's A3 from the printer's list, turned as the report is.
    EXPECT_EQ(p.PaperSize, 8);
    EXPECT_EQ(p.PaperName, "A3");
    EXPECT_EQ(p.PageWidth, "420.0");
    EXPECT_EQ(p.LeftMargin, "15.0");
    EXPECT_EQ(p.TopMargin, "30.0");
    EXPECT_EQ(p.LeftMarginPx, MmTextToPx("15.0"));
    EXPECT_EQ(p.HeaderMargin, "8.0");
    EXPECT_DOUBLE_EQ(p.PrintZoom, 0.8);
    EXPECT_EQ(p.PrinterName, "PDF");
    EXPECT_TRUE(t.report().Saved);

    // Without a printer the page setup keeps its defaults.
    Importer none;
    none.services.printers.names.clear();
    ASSERT_EQ(none.Import(file, 1, 1, 4, 3), S_OK);
    EXPECT_EQ(none.report().Print.PrintOrientation, 0);
    EXPECT_EQ(none.report().Print.LeftMargin, "20.0");
    none.report().Print.PaperSize = 11;
    ASSERT_EQ(none.Import(file, 1, 1, 4, 3), S_OK);
    EXPECT_EQ(none.report().Print.PaperSize, 11);
}

TEST(ExcelImport, AnExportedRectangleComesBack) {
    QTemporaryDir dir;
    const std::u16string file = dir.filePath("round.xls").toStdU16String();
    Importer source;
    TTabulon& s = source.report();
    s.NewReport(5, 4);
    s.ColPole.Sizes = {80, 10, 73, 120, 40};
    s.RowPole.Sizes = {19, 20, 45, 30};
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 4; ++r) {
            TReportCell& cell = source.cell(c, r);
            cell.Value = cell.Text = std::to_string(c * 10 + r);
            cell.HAlignment = static_cast<uint8_t>((c + r) % 3);
            cell.VAlignment = static_cast<uint8_t>(c % 3);
            cell.Extra.edit().BorderWidth = {c % 4, r % 4, (c + r) % 4, (c * r) % 4};
        }
    source.cell(2, 2).Font =
        TCellFont("Arial", 16, RGB(0, 0, 255), fsBold | fsItalic | fsUnderline | fsStrikeOut);
    source.cell(3, 2).BackColor = RGB(255, 255, 0);
    source.cell(4, 4).Multiline = true;
    source.cell(1, 4).Diagonal = 2;
    for (TReportCell* cell :
         {&source.cell(3, 3), &source.cell(4, 3), &source.cell(3, 4), &source.cell(4, 4)})
        cell->Extra.edit().BorderWidth = {2, 2, 2, 2};
    MergeRange(s, 2, 2, 3, 3);  // C3:D4
    ASSERT_EQ(source.itf().ExportExcelOle(file, 1, 1, 5, 4, u"", false), S_OK);

    Importer t;
    ASSERT_EQ(t.Import(file, 1, 1, 5, 4), S_OK);
    TTabulon& r = t.report();
    EXPECT_EQ(r.ColPole.Sizes, s.ColPole.Sizes);
    EXPECT_EQ(r.RowPole.Sizes, s.RowPole.Sizes);
    for (int c = 1; c <= 5; ++c)
        for (int row = 1; row <= 4; ++row) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(row));
            const TReportCell &a = source.cell(c, row), &b = t.cell(c, row);
            EXPECT_EQ(b.CellSign, a.CellSign);
            if (a.CellSign == 2) continue;
            EXPECT_EQ(b.Value, a.Value);
            EXPECT_EQ(b.HAlignment, a.HAlignment);
            EXPECT_EQ(b.VAlignment, a.VAlignment);
            EXPECT_EQ(b.Extra.get().BorderWidth, a.Extra.get().BorderWidth);
            EXPECT_EQ(b.BackColor, a.BackColor);
            EXPECT_EQ(b.Multiline, a.Multiline);
            EXPECT_EQ(b.Diagonal, a.Diagonal);
            EXPECT_EQ(b.Font.Name(), a.Font.Name());
            EXPECT_EQ(b.Font.Size(), a.Font.Size());
            EXPECT_EQ(b.Font.Color(), a.Font.Color());
            EXPECT_EQ(b.Font.Style(), a.Font.Style());
        }
    EXPECT_EQ(t.cell(3, 3).EndCol, 3);
    EXPECT_EQ(t.cell(3, 3).EndRow, 3);
}
