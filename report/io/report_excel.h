#pragma once
// Reports into Excel 97-2003 workbooks through the project's BIFF8 writer:
// the whole report (ExportExcel) and a rectangle written at A1 of a new
// workbook (ExportExcelOle's stand-in for driving a spreadsheet program).
// A report past the sheet's 256 columns or 65,536 rows is refused, and a
// failure leaves any earlier file as it was; both reach the host through
// OnError, which names the file and the cause of a failed write.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

class TTabulon;
namespace excel {
class ExcelHeader;
class ExcelWorkbook;
}  // namespace excel

// Days since 1899-12-30 of a "year-month-day" text the grid reads as a date.
std::optional<double> DayNumber(std::string_view date);
// The fraction of a day of an "hour:minute:second" text.
std::optional<double> DayFraction(std::string_view time);

// Where a picture at `position` pixels (a chart's Left or Top) starts: the
// 1-based column (row) and the offset into it, from the column widths (row
// heights) added while their sum is below `position`.
struct TPictureStart {
    int Index = 1;
    int Offset = 0;
};
TPictureStart PictureStart(const std::vector<int>& sizes, int position);

// ExportExcel's converter: one sheet with the report's layout, formats,
// merges, links, pictures and page setup.
class TReportExcel8 {
public:
    explicit TReportExcel8(TTabulon& report) : report_(report) {}
    // `fileName` is a path; `sheetName` GBK. A failure fires OnError with
    // its message, which names the file and the cause, and returns it.
    std::optional<std::string> Convert(const std::string& fileName, const std::string& sheetName,
                                       bool displayValue);

    // The text with "@date", "@time", "@number" and "@count" (any case) as
    // header codes, the rest as text.
    static void AddHeaderText(const std::string& text, excel::ExcelHeader& header);
    static void AddFooterText(const std::string& text, excel::ExcelHeader& footer) {
        AddHeaderText(text, footer);
    }

private:
    void Fill(excel::ExcelWorkbook& book, const std::string& sheetName, bool displayValue);
    TTabulon& report_;
};

// The 0-based rectangle at A1 of a new one-sheet workbook; with
// `valuesOnly` only the display texts. Failures fire OnError.
void WriteExcelRange(TTabulon& report, const std::string& fileName, int col1, int row1, int col2,
                     int row2, const std::string& sheetName, bool valuesOnly);

}  // namespace tabulon
