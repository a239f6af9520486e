#include "report/io/excel_import.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "report/grid/cell_format.h"
#include "report/grid/cell_store.h"
#include "report/grid/gbk_text.h"
#include "report/grid/grid_structure.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_error.h"
#include "report/io/excel/biff_reader.h"
#include "report/io/print_settings.h"

namespace tabulon {

using namespace excel;
using platform::com::E_FAIL;
using platform::com::E_INVALIDARG;

int DigitWidth(int fontHeightTwips) {
    const double px = fontHeightTwips / 20.0 * kPixelsPerInch / 72;
    return static_cast<int>(std::clamp(std::lround(px / 2), 1L, 1000L));
}

int ColumnPixels(double units, int digitWidth) {
    const double px = units * digitWidth / 256;
    return static_cast<int>(std::clamp(std::nearbyint(px), 0.0, double(kMaxColumnWidth)));
}

int DefaultColumnPixels(int digitWidth) {
    return static_cast<int>(std::nearbyint(8.43 * digitWidth + 5));
}

int RowPixels(double points) {
    return static_cast<int>(std::clamp(std::nearbyint(points * 4 / 3), 0.0, double(kMaxRowHeight)));
}

namespace {

TColor ToColor(uint32_t rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Hair and the thin lines 1, the medium ones and double 2, thick 3.
int BorderWidthOf(int line) {
    switch (line) {
        case 1:
        case 3:
        case 4:
        case 7:
        case 9:
        case 11:
            return 1;
        case 2:
        case 6:
        case 8:
        case 10:
        case 12:
        case 13:
            return 2;
        case 5:
            return 3;
        default:
            return 0;
    }
}

// Text of the file in GBK; a character GBK cannot hold names its cell.
std::string ToGbk(const std::u16string& text, int col, int row) {
    try {
        return WideToGbk(text);
    } catch (const TabulonError& e) {
        throw TabulonError(E_INVALIDARG,
                           "EXCEL单元格" + ColumnLetters(col) + RowTitle(row) + "：" + e.what());
    }
}

// A date serial (days from 1899-12-30) as date and time parts.
TDateTimeParts FromSerial(double serial) {
    long long days = static_cast<long long>(std::floor(serial));
    long long seconds = std::llround((serial - static_cast<double>(days)) * 86400);
    if (seconds >= 86400) ++days, seconds -= 86400;
    // Civil from days (proleptic Gregorian), day 0 being 1899-12-30.
    const long long z = days + 693899;  // days since 0000-03-01
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    TDateTimeParts p;
    p.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    p.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    p.Year = static_cast<int>(yoe + era * 400 + (p.Month <= 2));
    p.Hour = static_cast<int>(seconds / 3600);
    p.Minute = static_cast<int>(seconds / 60 % 60);
    p.Second = static_cast<int>(seconds % 60);
    return p;
}

// The text the report stores for a cell read from the file.
std::string ValueText(const ReadWorkbook& book, const ReadCell& cell, const TDateSettings& dates,
                      int col, int row) {
    switch (cell.Type) {
        case ReadCell::Kind::Text:
            return ToGbk(cell.Text, col, row);
        case ReadCell::Kind::Boolean:
            return cell.Boolean ? "True" : "False";
        case ReadCell::Kind::Blank:
        case ReadCell::Kind::Error:
            return {};
        case ReadCell::Kind::Number:
            break;
    }
    bool timeOnly = false;
    const ReadXF* xf = book.XF(cell.XF);
    const double serial = cell.Number + (book.Date1904 ? 1462 : 0);
    if (!xf || !book.IsDateFormat(*xf, timeOnly) || !(serial >= 0 && serial < 2958466))
        return GeneralNumberText(cell.Number);
    const TDateTimeParts parts = FromSerial(serial);
    const bool hasTime = parts.Hour || parts.Minute || parts.Second;
    if (timeOnly) return FormatDateTimeText(parts, "", dates, true);
    std::string text = FormatDateTimeText(parts, "", dates, false);
    if (hasTime) text += " " + FormatDateTimeText(parts, "", dates, true);
    return text;
}

// The formats of a cell from its XF; an XF or font the file lacks leaves
// the defaults.
void ApplyFormats(const ReadWorkbook& book, const ReadXF& xf, TReportCell& cell, int col, int row) {
    if (const ReadFont* f = book.FontOf(xf)) {
        const uint8_t style = (f->Bold ? fsBold : 0) | (f->Italic ? fsItalic : 0) |
                              (f->Underline ? fsUnderline : 0) | (f->StrikeOut ? fsStrikeOut : 0);
        // Sizes the report keeps: a file's 0.05 points is 1, its 3,276 is 1,638.
        const long points = std::clamp(std::lrint(f->Height / 20.0), 1L, long(kMaxFontSize));
        cell.Font = TCellFont(ToGbk(f->Name, col, row), static_cast<int>(points),
                              ToColor(book.Color(f->Color)), style);
    }
    if (xf.HAlign >= 1 && xf.HAlign <= 3) cell.HAlignment = static_cast<uint8_t>(xf.HAlign - 1);
    if (xf.VAlign >= 0 && xf.VAlign <= 2) cell.VAlignment = static_cast<uint8_t>(xf.VAlign);
    cell.BackColor = xf.Pattern == 0 ? 0xFFFFFF : ToColor(book.Color(xf.PatternColor));
    cell.Multiline = xf.Wrap;
    // The report's sides: left, top, right, bottom; the file's: left, right, top, bottom.
    const int widths[4] = {BorderWidthOf(xf.Line[0]), BorderWidthOf(xf.Line[2]),
                           BorderWidthOf(xf.Line[1]), BorderWidthOf(xf.Line[3])};
    if (widths[0] || widths[1] || widths[2] || widths[3])
        for (int i = 0; i < 4; ++i) cell.Extra.edit().BorderWidth[i] = widths[i];
    if (xf.DiagonalDown) cell.Diagonal = 1;
    if (xf.DiagonalUp) cell.Diagonal = 2;
}

std::string ReadFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || (!in.eof() && in.fail()))
        throw TabulonError(E_FAIL, "不能读取文件：" + fileName);
    return bytes;
}

std::string MmText(double inches) {
    return std::to_string(std::lrint(inches * 72 * 4 * 25.4 / 3 / kPixelsPerInch)) + ".0";
}

}  // namespace

void ImportExcel(TTabulon& r, const std::string& fileName, int col1, int row1, int col2, int row2,
                 bool valuesOnly) {
    ReadWorkbook book;
    try {
        book = ReadBiffWorkbook(ReadFile(fileName));
    } catch (const ExcelError& e) {
        throw TabulonError(E_FAIL, e.what());
    }
    const ReadSheet& sheet = book.FirstSheet;
    const int cols = col2 - col1 + 1, rows = row2 - row1 + 1;
    const TDateSettings dates = DateSettings(r);

    // Sizes.
    std::vector<int> widths(cols, r.CellWidth), heights(rows, r.CellHeight);
    if (!valuesOnly) {
        const int digit = DigitWidth(book.Fonts.empty() ? 240 : book.Fonts.front().Height);
        for (int c = 0; c < cols; ++c) {
            std::optional<int> w = sheet.ColumnWidth(col1 + c);
            if (!w) w = sheet.StandardWidth;
            widths[c] = w ? ColumnPixels(*w, digit) : DefaultColumnPixels(digit);
        }
        const double standardHeight = sheet.DefaultRowHeight ? *sheet.DefaultRowHeight / 20.0 : 15;
        for (int row = 0; row < rows; ++row) {
            auto it = sheet.Rows.find(row1 + row);
            const bool own = it != sheet.Rows.end() && !it->second.DefaultHeight;
            heights[row] = RowPixels(own ? it->second.Height / 20.0 : standardHeight);
        }
    }

    // The cells, column by column, aside.
    std::vector<std::vector<TReportCell>> cells(cols);
    int64_t x = 0;
    for (int c = 0; c < cols; ++c) {
        cells[c].resize(rows);
        int64_t y = 0;
        for (int row = 0; row < rows; ++row) {
            TReportCell& cell = cells[c][row];
            r.InitCell(cell);
            cell.Width = widths[c];
            cell.Height = heights[row];
            cell.X = static_cast<int>(x);
            cell.Y = static_cast<int>(y);
            y += heights[row];
            const ReadCell* read = sheet.Cell(row1 + row, col1 + c);
            if (!read) continue;
            if (!valuesOnly)
                if (const ReadXF* xf = book.XF(read->XF))
                    ApplyFormats(book, *xf, cell, col1 + c, row1 + row);
            cell.Value = ValueText(book, *read, dates, col1 + c, row1 + row);
        }
        x += widths[c];
    }

    // Merged ranges cut to the rectangle; one over an earlier one is left.
    struct TBlock {
        int c1, r1, c2, r2;
    };
    std::vector<TBlock> blocks;
    if (!valuesOnly) {
        for (const ReadRange& m : sheet.Merged) {
            const TBlock b{std::max(m.FirstCol, col1) - col1, std::max(m.FirstRow, row1) - row1,
                           std::min(m.LastCol, col2) - col1, std::min(m.LastRow, row2) - row1};
            if (b.c1 > b.c2 || b.r1 > b.r2 || (b.c1 == b.c2 && b.r1 == b.r2)) continue;
            bool overlaps = false;
            for (const TBlock& o : blocks)
                overlaps |= b.c1 <= o.c2 && o.c1 <= b.c2 && b.r1 <= o.r2 && o.r1 <= b.r2;
            if (!overlaps) blocks.push_back(b);
        }
    }

    // Page setup.
    const bool printer = !r.Services.Printers().PrinterNames().empty();
    // What the import sets of the print settings; the printer, its paper
    // source and (without a page setup read) the paper size stay.
    TPrintSettings print = DefaultPrintSettings();
    print.PrinterName = r.Print.PrinterName;
    print.PaperSource = r.Print.PaperSource;
    print.PaperSize = r.Print.PaperSize;
    bool displayZero = r.DisplayZero;
    const bool valid = sheet.Setup && sheet.Setup->Valid;
    if (printer && !valuesOnly) {
        print.PrintOrientation = valid && !sheet.Setup->Portrait ? 1 : 0;
        print.PaperSize = 9;
        if (print.PrintOrientation == 1) std::swap(print.PageWidth, print.PageHeight);
        print.LeftMargin = MmText(sheet.LeftMargin.value_or(0.75));
        print.TopMargin = MmText(sheet.TopMargin.value_or(1.0));
        print.RightMargin = MmText(sheet.RightMargin.value_or(0.75));
        print.BottomMargin = MmText(sheet.BottomMargin.value_or(1.0));
        print.PrintZoom = valid && sheet.Setup->Scale > 0 ? sheet.Setup->Scale / 100.0 : 1.0;
        displayZero = sheet.ShowZeros;
    } else if (!printer) {
        displayZero = sheet.ShowZeros;
    }
    for (auto [text, px] : {std::pair{&print.PageWidth, &print.PageWidthPx},
                            {&print.PageHeight, &print.PageHeightPx},
                            {&print.LeftMargin, &print.LeftMarginPx},
                            {&print.TopMargin, &print.TopMarginPx},
                            {&print.RightMargin, &print.RightMarginPx},
                            {&print.BottomMargin, &print.BottomMarginPx}})
        *px = MmTextToPx(*text);

    // The report from here on: nothing below fails.
    const bool hadInput = r.InputCol >= 0 || r.InputRow >= 0;
    const bool hadSelection = r.SelectCol1 >= 0 || r.SelectRow1 >= 0;
    r.BindScrollBars(false);
    r.ClearReport();
    r.Print = std::move(print);
    r.DisplayZero = displayZero;
    r.LeftCol = r.TopRow = 0;
    r.ColCount = cols;
    r.RowCount = rows;
    auto pole = [](TReportPole& p, uint8_t orientation, int size, std::vector<int> sizes,
                   bool letters) {
        p.Orientation = orientation;
        p.Count = static_cast<int>(sizes.size());
        p.Size = size;
        p.Titles.clear();
        for (int i = 0; i < p.Count; ++i)
            p.Titles.push_back(letters ? ColumnLetters(i) : RowTitle(i));
        p.Sizes = std::move(sizes);
    };
    pole(r.ColPole, 0, r.PoleHeight, std::move(widths), true);
    pole(r.RowPole, 1, r.PoleWidth, std::move(heights), false);
    r.Cells = std::move(cells);
    for (const TBlock& b : blocks) MergeRange(r, b.c1, b.r1, b.c2, b.r2);
    // The file's paper, looked up in the list of the report's printer.
    if (printer && !valuesOnly) PutPaperSize(r, valid ? sheet.Setup->PaperSize : 9);
    for (int c = 0; c < cols; ++c)
        for (int row = 0; row < rows; ++row)
            r.Hooks->StoreCellText(r, c, row, r.Cells[c][row].Value.str(), false);

    // The defaults of an imported report.
    r.ResetViewState();
    r.SeparatorLine = false;
    r.ExecuteScript = true;
    r.PoleReadOnly = r.CellReadOnly = false;
    r.FrozenColStart = r.FrozenColEnd = r.FrozenRowStart = r.FrozenRowEnd = 0;
    r.Database = TDatabaseSettings{};
    r.RestartView();
    r.BindScrollBars(true);
    r.Saved = true;
    r.RepaintIfPainted();
    if (hadInput) r.FireInputChange();
    if (hadSelection) r.FireSelectChange();
}

}  // namespace tabulon
