#pragma once
// Report state that the grid declares and other parts of the control own:
// print settings, database-report settings, charts, and the handles of the
// windows the control shows for a moment (hints, chart windows).
#include <QRect>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "report/grid/report_records.h"

namespace tabulon {

// Something a record owns whose kind another part of the control defines:
// a chart window, a chart series, a hint window. Freed with its owner.
class TOwned {
public:
    virtual ~TOwned() = default;
};

// A hint window the control shows (a cell's note, a column's size while it
// is dragged); it goes when freed.
class THintWindow : public TOwned {
public:
    // New text (UTF-16) in the same rectangle.
    virtual void SetText(const std::u16string& text) = 0;
};

// The control's own pixels per inch: print lengths convert with it, never
// with the screen's.
inline constexpr int kPixelsPerInch = 96;
// Millimetres (text with one decimal, "20.0") to pixels at kPixelsPerInch,
// rounded half to even; 0 for a text that is not a number.
int MmTextToPx(const std::string& mm);

// Indexes of the six page fonts and texts.
enum TPageRegion { prHeaderLeft, prHeaderCenter, prHeaderRight, prFooterLeft, prFooterCenter,
                   prFooterRight };
// The order in which the report stream and the print setup dialog's working
// copies hold the six: header-left, footer-left, header-centre,
// footer-centre, header-right, footer-right.
inline constexpr std::array<TPageRegion, 6> kPageSlotRegions{
    prHeaderLeft, prFooterLeft, prHeaderCenter, prFooterCenter, prHeaderRight, prFooterRight};

// The most copies and the largest print zoom (percent) the settings take:
// what the report stream's two bytes keep.
inline constexpr int kMaxPrintCopies = 65535;
inline constexpr int kMaxPrintZoom = 65535;
// The longest length of the settings, in tenths of a millimetre.
inline constexpr int64_t kMaxLengthTenths = INT32_MAX;

// Print settings; their meaning belongs to printing and pagination. Lengths
// are millimetre texts with their pixel values.
struct TPrintSettings {
    std::string PrinterName;
    std::string PaperName;  // GBK
    int PaperSize = 9;
    std::string PageWidth = "210.0";
    std::string PageHeight = "297.0";
    int PageWidthPx = 0;
    int PageHeightPx = 0;
    std::string LeftMargin = "20.0";
    std::string TopMargin = "20.0";
    std::string RightMargin = "20.0";
    std::string BottomMargin = "20.0";
    std::string HeaderMargin = "8.0";
    std::string FooterMargin = "12.0";
    int LeftMarginPx = 0;
    int TopMarginPx = 0;
    int RightMarginPx = 0;
    int BottomMarginPx = 0;
    int HeaderMarginPx = 0;
    int FooterMarginPx = 0;
    int PaperSource = 256;
    bool PrintBorders = true;
    bool PrintBackColor = true;
    std::array<TCellFont, 6> PageFonts;     // by TPageRegion
    std::array<std::string, 6> PageTexts;   // by TPageRegion
    int LeftColCount = 0;
    int RightColCount = 0;
    int TopRowCount = 0;
    int BottomRowCount = 0;
    int PrintOrientation = 0;  // 0 portrait, 1 landscape
    int PrintCopies = 1;
    double PrintZoom = 1.0;
    bool PrintAll = true;   // no print area in force
    std::string PrintArea;  // "A1:D20" while PrintAll is false
    int PrintOrder = 1;
    int PreviewPage = 0;  // the page the preview shows, 0-based; not stored
};
// The values of a new control and of a new report.
TPrintSettings DefaultPrintSettings();

// One entry of a database report's field lists (query fields, group
// fields, sort orders, alias bindings); which fields a list uses is told
// with TDatabaseSettings.
struct TDatabaseField {
    std::string Name;    // field name or SQL expression (GBK)
    int Column = 0;      // 0-based grid column of its values
    int AutoWidth = 0;   // 1: the column gets its best width after a fill
    bool Visible = true;
    int GroupLevel = 0;  // group row (layouts 0, 2) or key level (layout 1); 0 none
    uint8_t Aggregate = 0;  // 0 none, 1 sum, 2 avg, 3 max, 4 min, 5 count, 6 stdev, 7 var
    bool Ascending = false;  // sort orders only
    bool Total = false;      // the column shows running totals
    std::string Argument;    // alias bindings only: the cell alias (GBK)
};

// The largest numbers of the definition the report stream keeps, and so
// the members take: a field's Column in two bytes and GroupLevel in one;
// GroupType in one byte, ReportLeft and ReportTop in two (AlternatingColor
// in three: IsRgbColor).
inline constexpr int kMaxFieldColumn = 65535;
inline constexpr int kMaxGroupLevel = 255;
inline constexpr int kMaxGroupType = 255;
inline constexpr int kMaxReportOrigin = 65535;

// The database report's definition. Fields: every entry; GroupFields: Name
// only; FieldOrders: Name and Ascending; TTabulon::FieldCells (the alias
// bindings): Argument, Name and Aggregate (1, 2 or 5).
struct TDatabaseSettings {
    std::string ConnectionString;
    std::string QueryFrom;
    std::string QueryWhere;
    std::string QueryHaving;
    std::string TableFieldList;
    std::vector<TDatabaseField> Fields;
    std::vector<TDatabaseField> GroupFields;
    std::vector<TDatabaseField> FieldOrders;
    int ReportType = 0;
    int GroupType = 0;
    bool GroupPageBreak = false;
    TColor AlternatingColor = 0xFFFFFF;
    bool ColTotal = false;
    bool RowTotal = false;
    int ReportLeft = 1;
    int ReportTop = 2;
};

// One series entry of a chart: its kind (1-10; 0 for the entry of marker
// points that follows a kind 8-10 entry), its texts (GBK) and the cells it
// reads, and its series object.
struct TSeriesData {
    uint8_t SeriesType = 0;
    std::string SignText;
    std::string DataText;
    std::vector<int> Cols;  // 0-based; cell i is (Cols[i], Rows[i])
    std::vector<int> Rows;
    std::unique_ptr<TOwned> Series;
};

// One chart object: its number and name, its position in grid pixels from
// the left edge of column 0 and the top of row 0, its three texts as given
// (GBK), its series, and its chart object (settings, size, window).
struct TChartData {
    int Id = 0;
    std::string Name;
    int Left = 0;
    int Top = 0;
    uint8_t ReadOnly = 0;  // 1: its points cannot be dragged, it cannot be cut
    std::string TitleText;
    std::string HorizontalText;
    std::string VerticalText;
    std::vector<TSeriesData> Series;
    std::unique_ptr<TOwned> Chart;
};

// A clickable area the last paint found; the mouse handlers only read
// them. Kinds: 0 drop-down button, 1 push button, 2 check box, 3 radio
// option, 5 link text, 6 note marker. Left..Bottom on the cell panel,
// right and bottom excluded.
struct THotZone {
    int Kind = 0;
    int Col = -1;  // the cell's (a block's master's), 0-based
    int Row = -1;
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Option = 0;  // radio option, 1-based
    int CellLeft = 0;  // the cell's top left on the panel (drop-down only)
    int CellTop = 0;
};

// A marker point clicked on a chart, waiting for the left button's release:
// the chart (by Id), its entry in Series (-1: none pending) and the point's
// rank by x.
struct TChartPointDrag {
    int ChartId = 0;
    int Series = -1;
    int Point = 0;
};

}  // namespace tabulon
