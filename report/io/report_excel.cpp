#include "report/io/report_excel.h"

#include <QUuid>
#include <cmath>

#include "report/content/chart_snapshot.h"
#include "report/grid/cell_format.h"
#include "report/grid/gbk_chars.h"
#include "report/grid/tabulon.h"
#include "report/io/excel/excel_model.h"
#include "report/io/jpeg_encoder.h"
#include "report/io/report_files.h"

namespace tabulon {

using namespace excel;

namespace {

constexpr const char* kTooLarge = "控件错误，报表超出EXCEL的行列范围";
constexpr const char* kCannotExport = "控件错误，不能导出EXCEL文件";
const std::string kFormulaAsText = "控件错误，EXCEL不能写入的公式写为文本：";
const std::string kSongTi = "\xCB\xCE\xCC\xE5";  // 宋体

enum TSide { sLeft, sTop, sRight, sBottom };  // the order of BorderWidth

int PaletteIndex(TColor color) {
    return NearestPaletteColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// A side's colour, then its line style: the colour set first is written.
void SetSide(ExcelCellStyle& s, TSide side, int line, int color) {
    switch (side) {
        case sLeft:
            s.SetLeftColor(color), s.SetLeftLine(line);
            break;
        case sTop:
            s.SetTopColor(color), s.SetTopLine(line);
            break;
        case sRight:
            s.SetRightColor(color), s.SetRightLine(line);
            break;
        case sBottom:
            s.SetBottomColor(color), s.SetBottomLine(line);
            break;
    }
}

void SetFill(ExcelCellStyle& s, const TReportCell& cell) {
    if (cell.BackColor == 0xFFFFFF) return;
    s.SetFillPattern(1);
    s.SetPatternColor(PaletteIndex(cell.BackColor));
}

void SetAlignment(ExcelCellStyle& s, const TReportCell& cell) {
    s.SetHorizontalAlign(cell.HAlignment + 1);
    s.SetVerticalAlign(cell.VAlignment);
}

// A picture as a JPEG named by a new GUID; nothing for a null image.
void AddJpegPicture(ExcelWorksheet& sheet, int col, int row, int offsetX, int offsetY,
                    const QImage& image) {
    std::string jpeg = EncodeJpeg(image);
    if (jpeg.empty()) return;
    const std::string name =
        QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toStdString();
    sheet.AddPicture(col, row, offsetX, offsetY, name + ".jpg",
                     std::make_shared<const TBytes>(std::move(jpeg)));
}

// The cell's picture at the cell.
void AddCellPicture(ExcelWorksheet& sheet, int col, int row, const TReportCell& cell) {
    const std::shared_ptr<const QImage>& picture = cell.Extra.get().Picture;
    if (cell.HasPicture && picture) AddJpegPicture(sheet, col, row, 0, 0, *picture);
}

// The export's fixed text with the file and the cause.
std::string ExportFailure(const std::string& fileName, const std::exception& e) {
    return FileFailure(kCannotExport, fileName, WriteFailureCause(e));
}

// Saves the workbook; the formula question goes to the user.
void Save(TTabulon& r, ExcelWorkbook& book, const std::string& fileName) {
    book.ConfirmUnresolved = [&r] {
        return r.Services.Messages().Ask(ITabulonMessages::Buttons::YesNo, u"提示",
                                         u"公式计算出错，是否继续？") ==
               ITabulonMessages::Answer::Yes;
    };
    book.SaveAs(fileName);
}

// Print lengths are millimetre texts; the workbook takes centimetres.
double Centimetres(const std::string& mm) { return ReadNumberText(mm).value_or(0) / 10; }

void SetPageMargins(ExcelPrintSetup& setup, const TPrintSettings& p) {
    setup.SetLeftMargin(Centimetres(p.LeftMargin));
    setup.SetTopMargin(Centimetres(p.TopMargin));
    setup.SetRightMargin(Centimetres(p.RightMargin));
    setup.SetBottomMargin(Centimetres(p.BottomMargin));
    setup.SetScale(static_cast<int>(std::lrint(p.PrintZoom * 100)));
    setup.SetOrientation(p.PrintOrientation == 1 ? 0 : 2);
}

std::string_view Trimmed(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool IsQuoteOnly(std::string_view s) { return s.find_first_not_of('\'') == std::string_view::npos; }

// Whether the workbook's formula converter can write a formula text: its
// tokens, and an expression that computes (over cells not filled yet).
bool CanEncodeFormula(ExcelWorkbook& book, const std::string& text) {
    Formula formula;
    formula.Text = text;
    formula.ExternSheets = &book.ExternSheets();
    try {
        formula.Parse();
        formula.Calculate(TCellList());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::optional<double> DayNumber(std::string_view date) {
    if (!IsDateText(date)) return std::nullopt;
    int y = 0, m = 0, d = 0;
    const size_t a = date.find('-'), b = date.find('-', a + 1);
    for (char c : date.substr(0, a)) y = y * 10 + (c - '0');
    for (char c : date.substr(a + 1, b - a - 1)) m = m * 10 + (c - '0');
    for (char c : date.substr(b + 1)) d = d * 10 + (c - '0');
    // Days from civil (proleptic Gregorian), counted from 1899-12-30.
    auto days = [](int y, int m, int d) {
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = y - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe;
    };
    return static_cast<double>(days(y, m, d) - days(1899, 12, 30));
}

std::optional<double> DayFraction(std::string_view time) {
    if (!IsTimeText(time)) return std::nullopt;
    int parts[3] = {0, 0, 0}, i = 0;
    for (char c : time) {
        if (c == ':')
            ++i;
        else
            parts[i] = parts[i] * 10 + (c - '0');
    }
    return (parts[0] * 3600 + parts[1] * 60 + parts[2]) / 86400.0;
}

TPictureStart PictureStart(const std::vector<int>& sizes, int position) {
    long long sum = 0;
    size_t added = 0;
    while (added < sizes.size() && sum < position) sum += sizes[added++];
    if (added == 0 || sum == position) return {static_cast<int>(added) + 1, 0};
    return {static_cast<int>(added), static_cast<int>(position - (sum - sizes[added - 1]))};
}

void TReportExcel8::AddHeaderText(const std::string& text, ExcelHeader& header) {
    static constexpr std::string_view kMacros[] = {"@date", "@time", "@number", "@count"};
    auto startsWith = [&](size_t at, std::string_view macro) {
        if (text.size() - at < macro.size()) return false;
        for (size_t k = 0; k < macro.size(); ++k) {
            char c = text[at + k];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
            if (c != macro[k]) return false;
        }
        return true;
    };
    size_t from = 0;
    for (size_t i = 0; i < text.size();) {
        int found = -1;
        for (int m = 0; m < 4 && found < 0; ++m)
            if (startsWith(i, kMacros[m])) found = m;
        if (found < 0) {
            i += GbkCharBytes(text, i);
            continue;
        }
        header.AddText(text.substr(from, i - from));
        if (found == 0) header.AddDate();
        if (found == 1) header.AddTime();
        if (found == 2) header.AddPageNumber();
        if (found == 3) header.AddPageCount();
        i += kMacros[found].size();
        from = i;
    }
    header.AddText(text.substr(from));
}

std::optional<std::string> TReportExcel8::Convert(const std::string& fileName,
                                                  const std::string& sheetName, bool displayValue) {
    TTabulon& r = report_;
    if (r.ColCount > kExcelColumns || r.RowCount > kExcelRows) return FireFailure(r, kTooLarge);
    try {
        ExcelWorkbook book;
        Fill(book, sheetName, displayValue);
        Save(r, book, fileName);
    } catch (const std::exception& e) {
        return FireFailure(r, ExportFailure(fileName, e));
    }
    return std::nullopt;
}

void TReportExcel8::Fill(ExcelWorkbook& book, const std::string& sheetName, bool displayValue) {
    TTabulon& r = report_;
    const TPrintSettings& print = r.Print;
    // 1.
    book.SetDefaultFont(kSongTi, 12);
    book.SetDefaultColWidth(72);
    book.SetDefaultRowHeight(19);
    ExcelWorksheet& sheet = book.AddWorksheet(sheetName, true);
    // 2.
    if (r.FrozenColStart || r.FrozenRowStart || r.FrozenColEnd || r.FrozenRowEnd) {
        sheet.SetFreezePanes(true);
        sheet.SetLeftColumn(r.FrozenColStart);
        sheet.SetTopRow(r.FrozenRowStart);
        sheet.SetPaneLeftColumn(r.FrozenColEnd);
        sheet.SetPaneTopRow(r.FrozenRowEnd);
    }
    // 3.
    ExcelPrintSetup& setup = sheet.PrintSetup;
    setup.SetPaperSize(print.PaperSize & 0xFF);
    setup.SetHeaderMargin(Centimetres(print.HeaderMargin));
    setup.SetFooterMargin(Centimetres(print.FooterMargin));
    SetPageMargins(setup, print);
    // 4., 5.
    auto sections = [&](ExcelHeader& header, int first) {
        for (int i = 0; i < 3; ++i) {
            if (i == 0) header.AddLeft();
            if (i == 1) header.AddCenter();
            if (i == 2) header.AddRight();
            const TCellFont& font = print.PageFonts[first + i];
            header.AddFontName(font.Name(), (font.Bold() ? 1 : 0) + (font.Italic() ? 2 : 0));
            header.AddFontSize(font.Size());
            AddHeaderText(print.PageTexts[first + i], header);
        }
    };
    sections(sheet.Header, prHeaderLeft);
    sections(sheet.Footer, prFooterLeft);
    // 6.-8.
    sheet.SetShowZeros(r.DisplayZero);
    for (int c = 1; c <= r.ColCount; ++c)
        sheet.AddColumnInfo(c, c, r.ColPole.Sizes[c - 1], nullptr, false);
    for (int row = 1; row <= r.RowCount; ++row)
        sheet.GetRow(row).SetHeight(r.RowPole.Sizes[row - 1]);
    // 9.
    for (int c = 1; c <= r.ColCount; ++c) {
        for (int row = 1; row <= r.RowCount; ++row) {
            const TReportCell& cell = r.Cells[c - 1][row - 1];
            const TCellExtra& extra = cell.Extra.get();
            if (cell.CellSign != 2) {
                // 1. The value text.
                std::string value = displayValue ? cell.Text.str() : cell.Value.str();
                if (!displayValue) {
                    std::optional<double> number;
                    if (cell.FormatType == 3) number = DayNumber(cell.Value);
                    if (cell.FormatType == 4) number = DayFraction(cell.Value);
                    if (number) value = GeneralNumberText(*number);
                }
                // 2., 3.: a text with "=" stays a text.
                ExcelCell& x = sheet.AddCell(c, row, value);
                ExcelCellStyle& s = x.Style;
                const std::string_view shown = displayValue ? cell.Text.view() : cell.Value.view();
                const size_t eq = shown.find('=');
                if (eq != std::string_view::npos && IsQuoteOnly(shown.substr(0, eq))) {
                    x.SetValue("'" + std::string(shown));
                    s.SetQuotePrefix(true);
                }
                // 4.
                if (!displayValue &&
                    (cell.FormatType == 1 || cell.FormatType == 3 || cell.FormatType == 4))
                    s.Format.SetText(extra.FormatText);
                // 5.
                const TCellFont& font = cell.Font;
                if (font.Name() != kSongTi) s.Font.SetName(font.Name());
                if (font.Size() != 12) s.Font.SetSize(font.Size());
                if (font.Color() != 0) s.Font.SetColor(PaletteIndex(font.Color()));
                if (font.Bold()) s.Font.SetBold(true);
                if (font.Italic()) s.Font.SetItalic(true);
                if (font.Underline()) s.Font.SetUnderline(1);
                if (font.StrikeOut()) s.Font.SetStrikeOut(true);
                s.Font.SetCharset(font.Charset());
                // 6.-8.
                SetFill(s, cell);
                if (cell.Multiline) s.SetWrap(true);
                if (cell.ReadOnly) s.SetLocked(true);
                SetAlignment(s, cell);
                // 9. Borders by style and width.
                static constexpr int kDashes[] = {0, 3, 4, 9, 11};
                for (TSide side : {sLeft, sTop, sRight, sBottom}) {
                    const int width = extra.BorderWidth[side];
                    const int style = extra.BorderStyle[side];
                    const int line = style == 0   ? (width <= 0   ? 0
                                                     : width == 1 ? 1
                                                                  : 2)
                                     : style <= 4 ? kDashes[style]
                                                  : 0;
                    if (line) SetSide(s, side, line, 8);
                }
                // 10.
                if (cell.Diagonal == 1 || cell.Diagonal == 2) {
                    if (cell.Diagonal == 1) s.SetDiagonalDown(true);
                    if (cell.Diagonal == 2) s.SetDiagonalUp(true);
                    s.SetDiagonalLine(1);
                    s.SetDiagonalColor(8);
                    s.SetWrap(true);
                }
                // 11.
                if (cell.CellSign == 1)
                    sheet.MergeCells(cell.MasterCol + 1, cell.MasterRow + 1, cell.EndCol + 1,
                                     cell.EndRow + 1);
            }
            // The link step: "address;kind".
            if (cell.CellType == 7) {
                const std::string& link = extra.ButtonScript;
                const size_t semi = link.find(';');
                const std::string address(Trimmed(std::string_view(link).substr(0, semi)));
                if (ExcelHLink* h = sheet.AddHyperlink(c, row, c, row, address)) {
                    h->SetKind(0);
                    h->SetAbsolute(address.find(':') != std::string::npos);
                    h->SetUpLevels(0);
                    h->SetTarget(address);
                    if (semi != std::string::npos) {
                        const std::string_view rest = std::string_view(link).substr(semi + 1);
                        if (Trimmed(rest.substr(0, rest.find(';'))) == "2") h->SetKind(1);
                    }
                }
            }
        }
    }
    // 10.
    for (int c = 1; c <= r.ColCount; ++c)
        for (int row = 1; row <= r.RowCount; ++row)
            AddCellPicture(sheet, c, row, r.Cells[c - 1][row - 1]);
    // 11. Charts as pictures where they float over the grid.
    for (const TChartData& chart : r.Charts) {
        const TPictureStart col = PictureStart(r.ColPole.Sizes, chart.Left);
        const TPictureStart row = PictureStart(r.RowPole.Sizes, chart.Top);
        AddJpegPicture(sheet, col.Index, row.Index, col.Offset, row.Offset,
                       ChartSnapshot(r, chart));
    }
}

void WriteExcelRange(TTabulon& r, const std::string& fileName, int col1, int row1, int col2,
                     int row2, const std::string& sheetName, bool valuesOnly) {
    if (col2 - col1 + 1 > kExcelColumns || row2 - row1 + 1 > kExcelRows) {
        r.FireError(kTooLarge);
        return;
    }
    try {
        ExcelWorkbook book;
        book.SetDefaultFont(kSongTi, 12);
        ExcelWorksheet& sheet = book.AddWorksheet(sheetName, true);
        if (!valuesOnly) {
            if (!r.Services.Printers().PrinterNames().empty()) {
                sheet.PrintSetup.SetPaperSize(r.Print.PaperSize);
                SetPageMargins(sheet.PrintSetup, r.Print);
            }
            sheet.SetShowZeros(r.DisplayZero);
        }
        // Formulas the converter cannot write go as the texts they show,
        // named once in OnError.
        std::string unwritten;
        auto fromCol = [&](int c) { return std::clamp(c - col1 + 1, 1, kExcelColumns); };
        auto fromRow = [&](int row) { return std::clamp(row - row1 + 1, 1, kExcelRows); };
        for (int c = col1; c <= col2; ++c) {
            for (int row = row1; row <= row2; ++row) {
                const int x = c - col1 + 1, y = row - row1 + 1;
                // The width in the file's unit, which holds the padding a
                // spreadsheet's ColumnWidth leaves out.
                if (!valuesOnly && row == row1)
                    sheet.AddColumnInfo(x, x, r.ColPole.Sizes[c], nullptr, false);
                if (!valuesOnly && c == col1) sheet.GetRow(y).SetHeight(r.RowPole.Sizes[row]);
                const TReportCell& cell = r.Cells[c][row];
                if (cell.CellSign == 2) continue;
                ExcelCell& xc = sheet.AddCell(x, y, cell.Text.str());
                if (cell.Text.view().starts_with('=') && !CanEncodeFormula(book, cell.Text.str())) {
                    xc.SetValue("'" + cell.Text.str());
                    xc.Style.SetQuotePrefix(true);
                    if (!unwritten.empty()) unwritten += ", ";
                    unwritten += ColumnLetters(c) + std::to_string(row + 1);
                }
                if (valuesOnly) continue;
                ExcelCellStyle& s = xc.Style;
                const TCellFont& font = cell.Font;
                s.Font.SetName(font.Name());
                s.Font.SetSize(font.Size());
                s.Font.SetColor(PaletteIndex(font.Color()));
                if (font.Bold()) s.Font.SetBold(true);
                if (font.Italic()) s.Font.SetItalic(true);
                if (font.Underline()) s.Font.SetUnderline(1);
                if (font.StrikeOut()) s.Font.SetStrikeOut(true);
                if (cell.ReadOnly) s.SetLocked(true);
                SetAlignment(s, cell);
                SetFill(s, cell);
                s.SetWrap(cell.Multiline);
                // Widths 1 thin, 2 medium, 3 and more thick; on a block's
                // master they go to the block's edges with the merge.
                for (TSide side : {sLeft, sTop, sRight, sBottom}) {
                    const int width = cell.Extra.get().BorderWidth[side];
                    if (width > 0) SetSide(s, side, width == 1 ? 1 : width == 2 ? 2 : 5, 64);
                }
                if (cell.Diagonal == 1) s.SetDiagonalDown(true);
                if (cell.Diagonal == 2) s.SetDiagonalUp(true);
                if (cell.Diagonal == 1 || cell.Diagonal == 2) {
                    s.SetDiagonalColor(64);
                    s.SetDiagonalLine(1);
                }
                AddCellPicture(sheet, x, y, cell);
                if (cell.CellSign == 1)
                    sheet.MergeCells(fromCol(cell.MasterCol), fromRow(cell.MasterRow),
                                     fromCol(cell.EndCol), fromRow(cell.EndRow));
            }
        }
        if (!unwritten.empty()) r.FireError(kFormulaAsText + unwritten);
        Save(r, book, fileName);
    } catch (const std::exception& e) {
        r.FireError(ExportFailure(fileName, e));
    }
}

}  // namespace tabulon
