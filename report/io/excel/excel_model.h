#pragma once
// The workbook model of the Excel writer: a workbook of sheets, rows and
// cells with their formats (fonts, number formats, XF styles), merged
// ranges, column widths, row heights, hyperlinks, pictures, page setup,
// header and footer. A caller fills it and saves it once (SaveAs). Rows and
// columns are 1-based in the operations a caller uses and 0-based inside;
// texts are GBK; colours are palette indices (8-63; 64 the automatic line
// and pattern colour, 65 the window background, 0x7FFF the automatic font
// colour); sizes given by callers are screen pixels.
//
// The unit defaults (UnitDefaults) are shared by every workbook of the
// process: the default font of new fonts, and the column width and row
// height that place pictures. A workbook's constructor and SetDefaultFont
// change them; fill one workbook at a time.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "report/io/excel/biff_records.h"
#include "report/io/excel/excel_formula.h"
#include "report/io/excel/excel_pictures.h"
#include "report/io/excel/excel_values.h"

namespace tabulon::excel {

class ExcelWorkbook;
class ExcelWorksheet;

struct ExcelUnitDefaults {
    std::string FontName = "\xBA\xDA\xCC\xE5";  // 黑体
    int FontSize = 12;
    int FontColor = 0;
    int ColWidth = 0;   // 0: 72 pixels
    int RowHeight = 0;  // 0: 19 pixels
};
ExcelUnitDefaults& UnitDefaults();

// The BIFF8 limits of a sheet.
inline constexpr int kExcelColumns = 256;
inline constexpr int kExcelRows = 65536;

class ExcelFont {
public:
    ExcelFont();  // from the unit defaults
    void SetName(std::string name) { Name = std::move(name), changed_ = true; }
    void SetSize(int size) { Size = size, changed_ = true; }
    void SetBold(bool on) { Bold = on, changed_ = true; }
    void SetItalic(bool on) { Italic = on, changed_ = true; }
    void SetStrikeOut(bool on) { StrikeOut = on, changed_ = true; }
    void SetUnderline(int kind) { Underline = kind, changed_ = true; }
    void SetColor(int color) { Color = color, changed_ = true; }
    void SetCharset(int charset) { Charset = charset, changed_ = true; }
    void SetFamily(int family) { Family = family, changed_ = true; }
    void SetEscapement(int escapement) { Escapement = escapement, changed_ = true; }
    bool Changed() const { return changed_; }
    bool SameAs(const ExcelFont& o) const;
    // The FONT record; empty for a font without a name.
    TBytes Bytes() const;

    std::string Name;
    int Size = 12;  // points
    bool Bold = false;
    bool Italic = false;
    bool StrikeOut = false;
    int Underline = 0;
    int Color = 0;
    int Charset = 0;
    int Family = 0;
    int Escapement = 0;

private:
    bool changed_ = false;
};

class ExcelFormat {
public:
    void SetText(std::string text) { Text = std::move(text), changed_ = true; }
    bool Changed() const { return changed_; }
    std::string Text;  // empty: General (0)
    int Index = 0;

private:
    bool changed_ = false;
};

// A cell format: its font, its number format and the XF bits kept up to
// date by every setter. Line styles: 1 thin, 2 medium, 3 dashed, 4 dotted,
// 5 thick, 6 double, 9 dash-dot, 11 dash-dot-dot. Setting a side's line
// style (non-zero) sets that side's stored colour to 64 but leaves the XF's
// colour bits: a colour set before the line style is the one written.
class ExcelCellStyle {
public:
    ExcelFont Font;
    ExcelFormat Format;

    void SetFontIndex(int index);
    void SetFormatIndex(int index);
    void SetUsedAttributes(int flags);
    void SetLocked(bool on);
    void SetHidden(bool on);
    void SetQuotePrefix(bool on);
    void SetStyleXF(bool on);
    void SetHorizontalAlign(int align);  // 0 general, 1 left, 2 centred, 3 right
    void SetWrap(bool on);
    void SetVerticalAlign(int align);  // 0 top, 1 centred, 2 bottom
    void SetRotation(int degrees);     // ignored above 180
    void SetStacked(bool on);          // only true acts
    void SetLeftLine(int style);
    void SetRightLine(int style);
    void SetTopLine(int style);
    void SetBottomLine(int style);
    void SetLeftColor(int color);
    void SetRightColor(int color);
    void SetTopColor(int color);
    void SetBottomColor(int color);
    void SetDiagonalDown(bool on);
    void SetDiagonalUp(bool on);
    void SetDiagonalLine(int style);
    void SetDiagonalColor(int color);
    void SetFillPattern(int pattern);
    void SetPatternColor(int color);
    void SetPatternBackColor(int color);
    // The same line style (colour) on all four sides; a non-zero line
    // style also sets colour 64 on all four, XF bits included.
    void SetBorderLine(int style);
    void SetBorderColor(int color);

    enum Side { Left, Right, Top, Bottom };
    int Line(Side side) const { return line_[side]; }
    int LineColor(Side side) const { return color_[side]; }
    int FontIndex() const { return fontIndex_; }
    int FormatIndex() const { return formatIndex_; }
    bool Locked() const { return locked_; }
    bool QuotePrefix() const { return quotePrefix_; }
    int FillPattern() const { return fillPattern_; }
    int PatternColor() const { return patternColor_; }

    // After any setter, or when the font or format changed.
    bool Changed() const { return changed_ || Font.Changed() || Format.Changed(); }
    // Equal in every field but the used attributes (and the XF bits).
    bool SameAs(const ExcelCellStyle& o) const;
    // The XF record's values.
    ExtendedFormat XF() const;

private:
    void Touch() { changed_ = true; }
    void SetBits(uint32_t& word, int shift, uint32_t mask, uint32_t value);

    int fontIndex_ = 0;
    int formatIndex_ = 0;
    bool locked_ = true;
    bool hidden_ = false;
    bool quotePrefix_ = false;
    bool styleXF_ = false;
    int hAlign_ = 0;
    bool wrap_ = false;
    int vAlign_ = 2;
    int rotation_ = 0;
    bool stacked_ = false;
    int line_[4] = {0, 0, 0, 0};
    int color_[4] = {0, 0, 0, 0};
    bool diagDown_ = false;
    bool diagUp_ = false;
    int diagLine_ = 0;
    int diagColor_ = 0;
    int fillPattern_ = 0;
    int patternColor_ = 64;
    int patternBackColor_ = 65;
    int allLine_ = 0;
    int allColor_ = 0;
    int usedAttributes_ = 0;
    bool changed_ = false;
    // The XF bits.
    uint16_t protection_ = 0x0001;
    uint8_t alignment_ = 0x20;
    uint8_t rotationByte_ = 0;
    uint32_t border1_ = 0;
    uint32_t border2_ = 0;
};

// One cell; its formula object when its value is a formula.
class ExcelCell : public ICellValue {
public:
    ExcelCell(ExcelWorkbook& workbook, int sheetIndex, int row, int col)
        : workbook_(workbook), sheetIndex_(sheetIndex), row_(row), col_(col) {}

    // Stores the raw value and its shown value: a formula ("=...") shows
    // nothing until computed; apostrophes before a "=" show the text less
    // its first character; anything else shows itself.
    void SetValue(const std::string& value);
    ExcelValue GetValue() const override { return shown_; }
    const ExcelValue& Shown() const { return shown_; }
    const ExcelValue& RawValue() const { return raw_; }
    // 1 blank, 2 string, 3 number, 4 formula.
    int Kind() const;
    // A formula whose shown value is a number.
    bool IsResolved() const;
    // Computes a formula cell (nothing for an empty value).
    void Calculate(const TCellList& cells);
    // Written as LABELSST: a string, or a number text no number reads from.
    bool WritesAsText() const;
    // The cell's record (BLANK, RK, NUMBER, LABELSST or FORMULA).
    TBytes Write() const;

    int Row() const { return row_; }
    int Col() const { return col_; }
    ExcelCellStyle Style;
    int XFIndex = -1;
    int SharedStringIndex = -1;

private:
    ExcelWorkbook& workbook_;
    int sheetIndex_;
    int row_, col_;  // 0-based
    ExcelValue raw_;
    ExcelValue shown_;
    // From the raw value when it is set: the kind, and the number a number
    // text reads as (when it reads as one).
    int kind_ = 1;
    bool readable_ = false;
    double number_ = 0;
    std::unique_ptr<Formula> formula_;
};

class ExcelRow {
public:
    ExcelRow(int row, int sheetIndex) : row_(row), sheetIndex_(sheetIndex) {}
    // Stores pixels x 15 twips and the height-set flag.
    void SetHeight(int pixels);
    // The cell at the 0-based column, or null.
    ExcelCell* Cell(int col) const {
        return col < static_cast<int>(cells_.size()) ? cells_[col].get() : nullptr;
    }
    int Number() const { return row_; }
    int FirstCol() const { return firstCol_; }
    int LastCol() const { return lastCol_; }
    bool HasHeight() const { return !(height_ & 0x8000); }
    int HeightTwips() const { return height_ & 0x7FFF; }

    ExcelCellStyle Style;
    int XF = 15;

private:
    friend class ExcelWorksheet;
    std::vector<std::unique_ptr<ExcelCell>> cells_;  // up to 256 slots, grown as used
    int row_;
    int sheetIndex_;
    int firstCol_ = -1;
    int lastCol_ = -1;
    uint16_t height_ = 0x8000;
    uint8_t options_ = 0;
    size_t position_ = 0;  // of its ROW record in the sheet's stream
};

struct ColInfo {
    int FirstCol = 1;  // 1-based as given
    int LastCol = 1;
    int WidthPx = 0;
    int WidthUnits = 0;  // 1/256 of the default font's digit (8 pixels): pixels x 32
    int XF = 10;
    bool Hidden = false;
};

// The page header or footer, built from Excel's header codes.
class ExcelHeader {
public:
    void AddLeft() { Text += "&L"; }
    void AddCenter() { Text += "&C"; }
    void AddRight() { Text += "&R"; }
    void AddPageNumber() { Text += "&P"; }
    void AddPageCount() { Text += "&N"; }
    void AddDate() { Text += "&D"; }
    void AddTime() { Text += "&T"; }
    void AddFontSize(int size) { Text += "&" + std::to_string(size); }
    // &"name,style": Regular 0, Bold 1, Italic 2, Bold Italic 3.
    void AddFontName(const std::string& name, int style);
    // The text with every "&" doubled.
    void AddText(const std::string& text);
    std::string Text;
};
using ExcelFooter = ExcelHeader;

class ExcelHLink {
public:
    void SetKind(int kind) { Kind = kind; }
    void SetAbsolute(bool on) { Options = on ? (Options | 2u) : (Options & ~2u); }
    void SetUpLevels(int levels) { UpLevels = levels; }
    void SetTarget(std::string target) { Target = std::move(target); }
    int FirstRow = 1, LastRow = 1, FirstCol = 1, LastCol = 1;  // 1-based
    uint32_t Options = 1;
    int Kind = 1;
    std::string Address;
    int UpLevels = 0;
    std::string Target;
};

class ExcelPrintSetup {
public:
    void SetPaperSize(int code) { Setup.PaperSize = static_cast<uint16_t>(code & 0x7F); }
    void SetScale(int percent);
    // 2 portrait; any other value landscape.
    void SetOrientation(int value);
    // Centimetres, kept as inches (2.54 to the inch).
    void SetTopMargin(double cm) { TopMargin = cm / 2.54; }
    void SetBottomMargin(double cm) { BottomMargin = cm / 2.54; }
    void SetLeftMargin(double cm) { LeftMargin = cm / 2.54; }
    void SetRightMargin(double cm) { RightMargin = cm / 2.54; }
    void SetHeaderMargin(double cm) { Setup.HeaderMargin = cm / 2.54; }
    void SetFooterMargin(double cm) { Setup.FooterMargin = cm / 2.54; }

    Setup2 Setup;  // paper, scale, orientation, header and footer margins
    uint16_t WSBoolFlags = 0x00C1;
    double TopMargin = 1.0, LeftMargin = 0.7, BottomMargin = 1.0, RightMargin = 0.7;
    bool HCenter = false, VCenter = false;
};

// The workbook's EXTERNSHEET entries.
class ExternSheet : public IExternSheet {
public:
    explicit ExternSheet(const ExcelWorkbook& workbook) : workbook_(workbook) {}
    bool FindSheet(const std::string& name, int& index) const override;
    int RefIndex(const std::string& first, const std::string& last) override;
    const std::vector<ExternSheetEntry>& Entries() const { return entries_; }

private:
    const ExcelWorkbook& workbook_;
    std::vector<ExternSheetEntry> entries_;
};

// The shared strings, in order of addition, never merged.
class SST {
public:
    int AddSharedString(const std::string& text) {
        strings_.push_back(text);
        return static_cast<int>(strings_.size()) - 1;
    }
    const std::vector<std::string>& Strings() const { return strings_; }

private:
    std::vector<std::string> strings_;
};

// A growable byte buffer with a position (records are written at it).
class BinaryWriter {
public:
    void Write(std::string_view bytes);
    // Throws ExcelError "文件写入出错" for a negative position.
    void Seek(long long position);
    size_t Position() const { return position_; }
    const TBytes& GetBytes() const { return bytes_; }

private:
    TBytes bytes_;
    size_t position_ = 0;
};

class ExcelWorksheet {
public:
    ExcelWorksheet(ExcelWorkbook& workbook, int index, std::string name);
    ~ExcelWorksheet();
    ExcelWorksheet(const ExcelWorksheet&) = delete;
    ExcelWorksheet& operator=(const ExcelWorksheet&) = delete;

    // A new cell at the place (replacing one there), with the value unless
    // it is empty and a copy of `style` when given. Throws ExcelError
    // "添加单元格出错" outside 256 columns and 65536 rows.
    ExcelCell& AddCell(int col, int row, const std::string& value,
                       const ExcelCellStyle* style = nullptr);
    // The cell there, made empty when missing ("获取单元格出错").
    ExcelCell& GetCell(int col, int row);
    // The row, made when missing ("获取行出错").
    ExcelRow& GetRow(int row);
    // Records the range and fills it with empty cells carrying the top-left
    // cell's outer line styles ("合并单元格出错").
    void MergeCells(int col1, int row1, int col2, int row2);
    // XF 10 without a style.
    ColInfo& AddColumnInfo(int col1, int col2, int widthPx, const ExcelCellStyle* style,
                           bool hidden);
    // Null when no data is given and no file of that name exists.
    ExcelPicture* AddPicture(int col, int row, int offsetX, int offsetY,
                             const std::string& fileName, std::shared_ptr<const TBytes> data);
    // Null for a text that is empty after trimming blanks.
    ExcelHLink* AddHyperlink(int col1, int row1, int col2, int row2, const std::string& text);

    void SetShowGridLines(bool on) { SetFlag(0x02, on); }
    void SetShowHeadings(bool on) { SetFlag(0x04, on); }
    void SetShowZeros(bool on) { SetFlag(0x10, on); }
    void SetSelected(bool on) { SetFlag(0x200, on); }
    void SetFreezePanes(bool on);
    void SetLeftColumn(int col);
    void SetTopRow(int row);
    void SetPaneLeftColumn(int col);
    void SetPaneTopRow(int row);

    // The XF index of a style: fonts, formats and styles resolved in order
    // of first use ("获取单元格类型出错").
    int StyleIndex(ExcelCellStyle& style);
    // Pixels of the first column info holding the 1-based column, else the
    // default; of the row's height, else the default (the row is made).
    int ColumnWidthPx(int col);
    int RowHeightPx(int row);

    // The sheet's substream ("创建表页内容出错").
    void BuildStream();
    // INDEX positions made absolute from the sheet's place in the stream.
    void FixIndex(uint32_t base);
    const TBytes& Stream() const { return stream_; }

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }
    int FirstRow() const { return firstRow_; }
    int LastRow() const { return lastRow_; }
    int FirstCol() const { return firstCol_; }
    int LastCol() const { return lastCol_; }
    int RowCount() const { return rowCount_; }
    // The row at the 0-based number, or null.
    ExcelRow* FindRow(int row) const {
        return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row].get() : nullptr;
    }
    const std::vector<std::unique_ptr<ExcelPicture>>& Pictures() const { return pictures_; }
    const std::vector<ColInfo>& ColumnInfos() const { return colInfos_; }
    const std::vector<MergedRange>& MergedRanges() const { return merged_; }
    uint16_t WindowFlags() const { return windowFlags_; }

    ExcelPrintSetup PrintSetup;
    ExcelHeader Header;
    ExcelFooter Footer;
    std::string Password;

private:
    friend class ExcelWorkbook;
    void SetFlag(uint16_t flag, bool on) {
        windowFlags_ = on ? (windowFlags_ | flag) : (windowFlags_ & ~flag);
    }
    void WriteRowBlocks(BinaryWriter& w);
    void WriteDrawings(BinaryWriter& w);
    int ColumnStyleIndex(int col) const;
    void Widen(int row, int col);

    ExcelWorkbook& workbook_;
    int index_;
    std::string name_;
    std::vector<std::unique_ptr<ExcelRow>> rows_;
    int rowCount_ = 0;
    int firstRow_ = -1, lastRow_ = -1, firstCol_ = -1, lastCol_ = -1;
    std::vector<ColInfo> colInfos_;
    std::vector<MergedRange> merged_;
    std::vector<std::unique_ptr<ExcelPicture>> pictures_;
    std::vector<std::unique_ptr<ExcelHLink>> hyperlinks_;
    uint16_t windowFlags_ = 0x0016;
    uint16_t gridColor_ = 64;
    int topRow_ = 0, leftCol_ = 0;
    bool frozen_ = false;
    Pane2 pane_;
    // BuildStream's working data.
    TBytes stream_;
    size_t indexPlace_ = 0;
    bool hasIndex_ = false;
    size_t defColWidthPlace_ = 0;
    std::vector<size_t> dbcellPlaces_;
};

class ExcelWorkbook {
public:
    // The 21 fixed styles; the unit defaults "黑体" 12, column width and
    // row height 0.
    ExcelWorkbook();
    ~ExcelWorkbook();
    ExcelWorkbook(const ExcelWorkbook&) = delete;
    ExcelWorkbook& operator=(const ExcelWorkbook&) = delete;

    // A new sheet; an empty name becomes "Sheet" + its index + "1"
    // ("Sheet01"). []:*?/\ become "_" and the name is cut to 31 characters.
    // The workbook owns its sheets.
    ExcelWorksheet& AddWorksheet(const std::string& name, bool visible = true);
    // First call only: fonts 0-3 of this name and size, and the unit
    // defaults Name, Size and colour 0x7FFF.
    void SetDefaultFont(const std::string& name, int size);
    void SetDefaultColWidth(int pixels) { UnitDefaults().ColWidth = pixels; }
    void SetDefaultRowHeight(int pixels) { UnitDefaults().RowHeight = pixels; }
    // First call only: the sheet of this index, or of this exact name
    // ("无效页名," + the text when there is none).
    void SetActiveSheet(const std::string& sheet);
    void SetActiveSheet(int index) { SetActiveSheet(std::to_string(index)); }

    // Computes every formula; true when all were resolved ("公式计算错误").
    bool CalculateFormulas();
    // The "Workbook" stream; nothing when formulas stayed unresolved and
    // `ConfirmUnresolved` said No. Changes the model: build once.
    std::optional<TBytes> BuildWorkbookStream();
    // Builds the stream and saves it as the one stream "Workbook" of a new
    // compound file replacing `fileName` in one step; false when the
    // formula question was answered No (nothing is written). Throws
    // ExcelError "创建EXCEL文档出错" when the file cannot be built, the
    // writer's WriteError when it cannot be written.
    bool SaveAs(const std::string& fileName);
    // Asked "公式计算出错，是否继续？" when formulas stay unresolved; Yes is
    // true. Without it the answer is No.
    std::function<bool()> ConfirmUnresolved;

    std::string Password;
    int SheetCount() const { return static_cast<int>(sheets_.size()); }
    ExcelWorksheet& Sheet(int index) { return *sheets_.at(index); }
    std::vector<std::string> SheetNames() const;
    ExternSheet& ExternSheets() { return externSheet_; }
    SPTable& Pictures() { return pictures_; }
    SST& SharedStrings() { return sst_; }
    int ActiveSheet() const { return window_.ActiveSheet; }

private:
    friend class ExcelWorksheet;
    void AddBuiltInStyles();
    int FontIndexOf(ExcelFont& font);
    int FormatIndexOf(ExcelFormat& format);
    int XFIndexOf(ExcelCellStyle& style);
    TBytes GlobalsBytes(std::vector<size_t>& boundsheetPlaces);

    std::vector<std::unique_ptr<ExcelWorksheet>> sheets_;
    std::vector<Boundsheet> boundsheets_;
    std::vector<ExcelFont> defaultFonts_;
    // Copies of the fonts, formats and styles in order of first use; the
    // styles begin with the 21 fixed ones.
    std::vector<std::unique_ptr<ExcelFont>> fonts_;
    std::vector<std::string> formats_;
    std::vector<std::unique_ptr<ExcelCellStyle>> styles_;
    SPTable pictures_;
    SST sst_;
    ExternSheet externSheet_;
    Window1 window_;
    bool activeChosen_ = false;
    bool defaultFontsMade_ = false;
};

}  // namespace tabulon::excel
