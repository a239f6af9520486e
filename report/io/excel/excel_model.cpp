#include "report/io/excel/excel_model.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "report/grid/cell_format.h"
#include "report/grid/gbk_chars.h"

namespace tabulon::excel {

ExcelUnitDefaults& UnitDefaults() {
    static ExcelUnitDefaults defaults;
    return defaults;
}

// ---- ExcelFont ----

ExcelFont::ExcelFont()
    : Name(UnitDefaults().FontName),
      Size(UnitDefaults().FontSize),
      Color(UnitDefaults().FontColor) {}

bool ExcelFont::SameAs(const ExcelFont& o) const {
    return Name == o.Name && Size == o.Size && Bold == o.Bold && Italic == o.Italic &&
           Underline == o.Underline && StrikeOut == o.StrikeOut && Color == o.Color &&
           Charset == o.Charset && Family == o.Family && Escapement == o.Escapement;
}

TBytes ExcelFont::Bytes() const {
    Font f;
    f.Height = static_cast<uint16_t>(std::clamp(Size, 1, 409) * 20);
    // Bit 0 repeats the weight's bold, as readers that look at the flags expect.
    f.Options =
        static_cast<uint16_t>((Bold ? 0x01 : 0) | (Italic ? 0x02 : 0) | (StrikeOut ? 0x08 : 0));
    f.Color = static_cast<uint16_t>(Color);
    f.Weight = Bold ? 700 : 400;
    f.Escapement = static_cast<uint16_t>(Escapement);
    f.Underline = static_cast<uint8_t>(Underline);
    f.Family = static_cast<uint8_t>(Family);
    f.Charset = static_cast<uint8_t>(Charset);
    f.Name = Name;
    return f.Bytes();
}

// ---- ExcelCellStyle ----

void ExcelCellStyle::SetBits(uint32_t& word, int shift, uint32_t mask, uint32_t value) {
    word = (word & ~(mask << shift)) | ((value & mask) << shift);
}

void ExcelCellStyle::SetFontIndex(int index) {
    fontIndex_ = index;
    Touch();
}
void ExcelCellStyle::SetFormatIndex(int index) {
    formatIndex_ = index;
    Touch();
}
void ExcelCellStyle::SetUsedAttributes(int flags) {
    usedAttributes_ = flags & 0xFF;
    Touch();
}
void ExcelCellStyle::SetLocked(bool on) {
    locked_ = on;
    protection_ = on ? (protection_ | 0x01) : (protection_ & ~0x01);
    Touch();
}
void ExcelCellStyle::SetHidden(bool on) {
    hidden_ = on;
    protection_ = on ? (protection_ | 0x02) : (protection_ & ~0x02);
    Touch();
}
void ExcelCellStyle::SetQuotePrefix(bool on) {
    quotePrefix_ = on;
    protection_ = on ? (protection_ | 0x08) : (protection_ & ~0x08);
    Touch();
}
void ExcelCellStyle::SetStyleXF(bool on) {
    styleXF_ = on;
    protection_ = on ? (protection_ | 0xFFF4) : (protection_ & ~0xFFF4);
    Touch();
}
void ExcelCellStyle::SetHorizontalAlign(int align) {
    hAlign_ = align;
    alignment_ = static_cast<uint8_t>((alignment_ & ~0x07) | (align & 0x07));
    Touch();
}
void ExcelCellStyle::SetWrap(bool on) {
    wrap_ = on;
    alignment_ = static_cast<uint8_t>(on ? (alignment_ | 0x08) : (alignment_ & ~0x08));
    Touch();
}
void ExcelCellStyle::SetVerticalAlign(int align) {
    vAlign_ = align;
    alignment_ = static_cast<uint8_t>((alignment_ & ~0x70) | ((align & 0x07) << 4));
    Touch();
}
void ExcelCellStyle::SetRotation(int degrees) {
    if (degrees < 0 || degrees > 180) return;
    rotation_ = degrees;
    rotationByte_ = static_cast<uint8_t>(degrees);
    Touch();
}
void ExcelCellStyle::SetStacked(bool on) {
    if (!on) return;
    stacked_ = true;
    rotationByte_ = 255;
    Touch();
}

void ExcelCellStyle::SetLeftLine(int style) {
    line_[Left] = style;
    SetBits(border1_, 0, 0x0F, style);
    if (style) color_[Left] = 64;
    usedAttributes_ |= 0x20;
    Touch();
}
void ExcelCellStyle::SetRightLine(int style) {
    line_[Right] = style;
    SetBits(border1_, 4, 0x0F, style);
    if (style) color_[Right] = 64;
    usedAttributes_ |= 0x20;
    Touch();
}
void ExcelCellStyle::SetTopLine(int style) {
    line_[Top] = style;
    SetBits(border1_, 8, 0x0F, style);
    if (style) color_[Top] = 64;
    usedAttributes_ |= 0x20;
    Touch();
}
void ExcelCellStyle::SetBottomLine(int style) {
    line_[Bottom] = style;
    SetBits(border1_, 12, 0x0F, style);
    if (style) color_[Bottom] = 64;
    usedAttributes_ |= 0x20;
    Touch();
}
void ExcelCellStyle::SetLeftColor(int color) {
    color_[Left] = color;
    SetBits(border1_, 16, 0x7F, color);
    Touch();
}
void ExcelCellStyle::SetRightColor(int color) {
    color_[Right] = color;
    SetBits(border1_, 23, 0x7F, color);
    Touch();
}
void ExcelCellStyle::SetTopColor(int color) {
    color_[Top] = color;
    SetBits(border2_, 0, 0x7F, color);
    Touch();
}
void ExcelCellStyle::SetBottomColor(int color) {
    color_[Bottom] = color;
    SetBits(border2_, 7, 0x7F, color);
    Touch();
}
void ExcelCellStyle::SetDiagonalDown(bool on) {
    diagDown_ = on;
    SetBits(border1_, 30, 0x01, on);
    usedAttributes_ |= 0x20;
    Touch();
}
void ExcelCellStyle::SetDiagonalUp(bool on) {
    diagUp_ = on;
    SetBits(border1_, 31, 0x01, on);
    usedAttributes_ |= 0x20;
    Touch();
}
void ExcelCellStyle::SetDiagonalLine(int style) {
    diagLine_ = style;
    SetBits(border2_, 21, 0x0F, style);
    if (style) diagColor_ = 64;
    usedAttributes_ |= 0x20;
    Touch();
}
void ExcelCellStyle::SetDiagonalColor(int color) {
    diagColor_ = color;
    SetBits(border2_, 14, 0x7F, color);
    Touch();
}
void ExcelCellStyle::SetFillPattern(int pattern) {
    fillPattern_ = pattern;
    SetBits(border2_, 26, 0x3F, pattern);
    Touch();
}
void ExcelCellStyle::SetPatternColor(int color) {
    patternColor_ = color;
    Touch();
}
void ExcelCellStyle::SetPatternBackColor(int color) {
    patternBackColor_ = color;
    Touch();
}
void ExcelCellStyle::SetBorderLine(int style) {
    allLine_ = style;
    SetLeftLine(style);
    SetRightLine(style);
    SetTopLine(style);
    SetBottomLine(style);
    if (style) SetBorderColor(64);
}
void ExcelCellStyle::SetBorderColor(int color) {
    allColor_ = color;
    SetLeftColor(color);
    SetRightColor(color);
    SetTopColor(color);
    SetBottomColor(color);
}

bool ExcelCellStyle::SameAs(const ExcelCellStyle& o) const {
    return fontIndex_ == o.fontIndex_ && formatIndex_ == o.formatIndex_ && locked_ == o.locked_ &&
           hidden_ == o.hidden_ && quotePrefix_ == o.quotePrefix_ && styleXF_ == o.styleXF_ &&
           hAlign_ == o.hAlign_ && vAlign_ == o.vAlign_ && wrap_ == o.wrap_ &&
           rotation_ == o.rotation_ && stacked_ == o.stacked_ &&
           std::equal(line_, line_ + 4, o.line_) && std::equal(color_, color_ + 4, o.color_) &&
           allLine_ == o.allLine_ && allColor_ == o.allColor_ && diagLine_ == o.diagLine_ &&
           diagColor_ == o.diagColor_ && diagDown_ == o.diagDown_ && diagUp_ == o.diagUp_ &&
           fillPattern_ == o.fillPattern_ && patternColor_ == o.patternColor_ &&
           patternBackColor_ == o.patternBackColor_;
}

ExtendedFormat ExcelCellStyle::XF() const {
    ExtendedFormat xf;
    xf.FontIndex = static_cast<uint16_t>(fontIndex_);
    xf.FormatIndex = static_cast<uint16_t>(formatIndex_);
    xf.Protection = protection_;
    xf.Alignment = alignment_;
    xf.Rotation = rotationByte_;
    xf.UsedAttributes = static_cast<uint8_t>(usedAttributes_);
    xf.Border1 = border1_;
    xf.Border2 = border2_;
    const int back = patternColor_ != 64 ? patternBackColor_ - 1 : patternBackColor_;
    xf.Color = static_cast<uint16_t>((patternColor_ & 0x7F) | ((back & 0x7F) << 7));
    return xf;
}

// ---- ExcelCell ----

void ExcelCell::SetValue(const std::string& value) {
    raw_ = ExcelValue::FromText(value);
    shown_ = ExcelValue();
    kind_ = value.empty() ? 1 : IsNumericText(value) ? 3 : value[0] == '=' ? 4 : 2;
    readable_ = kind_ == 3 && ReadNumber(value, number_);
    if (!value.empty() && value[0] == '=') return;  // shown once computed
    const size_t eq = value.find('=');
    if (eq != std::string::npos && eq > 0 && value.find_first_not_of('\'') == eq) {
        shown_ = ExcelValue::FromText(value.substr(1));
        return;
    }
    if (!value.empty()) shown_ = raw_;
}

int ExcelCell::Kind() const { return kind_; }

bool ExcelCell::IsResolved() const {
    const std::string text = shown_.AsText();
    return !text.empty() && (shown_.IsNumber() || IsNumericText(text));
}

bool ExcelCell::WritesAsText() const { return kind_ == 2 || (kind_ == 3 && !readable_); }

void ExcelCell::Calculate(const TCellList& cells) {
    const std::string& text = raw_.Text();
    if (text.empty()) return;
    if (!formula_) formula_ = std::make_unique<Formula>();
    formula_->ExternSheets = &workbook_.ExternSheets();
    formula_->Text = text;
    formula_->SheetIndex = sheetIndex_;
    Formula::SetSheetNames(workbook_.SheetNames());
    const ExcelValue value = formula_->Calculate(cells);
    if (value.IsNumber()) {
        shown_ = value;
        formula_->CachedValue = value.Number();
    } else if (!value.AsText().empty()) {
        throw ExcelError("公式结果不是数字");
    }
}

TBytes ExcelCell::Write() const {
    const CellRef at{static_cast<uint16_t>(row_), static_cast<uint16_t>(col_),
                     static_cast<uint16_t>(XFIndex < 0 ? 15 : XFIndex)};
    const int kind = Kind();
    if (kind == 1) return BlankBytes(at);
    if (WritesAsText()) return LabelSSTBytes(at, static_cast<uint32_t>(SharedStringIndex));
    if (kind == 3) {
        // An RK when the number's general form is a whole number in range.
        if (number_ >= -536870912.0 && number_ <= 536870911.0 &&
            GeneralNumberText(number_).find_first_of(".Ee") == std::string::npos)
            return RKBytes(at, static_cast<int32_t>(number_));
        return NumberBytes(at, number_);
    }
    Formula formula = formula_ ? *formula_ : Formula();
    if (!formula_) {
        formula.Text = raw_.AsText();
        formula.ExternSheets = &workbook_.ExternSheets();
        formula.SheetIndex = sheetIndex_;
    }
    formula.Row = at.Row;
    formula.Col = at.Col;
    formula.XF = at.XF;
    return formula.Write();
}

// ---- Rows, header, print setup ----

void ExcelRow::SetHeight(int pixels) {
    height_ = static_cast<uint16_t>(std::clamp(pixels, 0, 0x7FFF / 15) * 15);
    options_ |= 0x40;
}

void ExcelHeader::AddFontName(const std::string& name, int style) {
    static const char* const kStyles[] = {"Regular", "Bold", "Italic", "Bold Italic"};
    Text += "&\"" + name + "," + kStyles[std::clamp(style, 0, 3)] + "\"";
}

void ExcelHeader::AddText(const std::string& text) {
    for (char c : text) {
        Text += c;
        if (c == '&') Text += '&';
    }
}

void ExcelPrintSetup::SetScale(int percent) {
    Setup.Scale = static_cast<uint16_t>(std::clamp(percent, 0, 0xFFFF));
    WSBoolFlags &= ~0x0100;
}

void ExcelPrintSetup::SetOrientation(int value) {
    Setup.Options = value == 2 ? (Setup.Options | 0x0002) : (Setup.Options & ~0x0002);
}

// ---- ExternSheet ----

namespace {
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}
}  // namespace

bool ExternSheet::FindSheet(const std::string& name, int& index) const {
    const std::vector<std::string> names = workbook_.SheetNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (SameIgnoringAsciiCase(names[i], name)) {
            index = static_cast<int>(i);
            return true;
        }
    }
    index = -1;
    return false;
}

int ExternSheet::RefIndex(const std::string& first, const std::string& last) {
    int a, z;
    if (!FindSheet(first, a) || !FindSheet(last.empty() ? first : last, z))
        throw ExcelError("无效表页名");
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].FirstSheet == a && entries_[i].LastSheet == z) return static_cast<int>(i);
    entries_.push_back({0, static_cast<uint16_t>(a), static_cast<uint16_t>(z)});
    return static_cast<int>(entries_.size()) - 1;
}

// ---- BinaryWriter ----

void BinaryWriter::Write(std::string_view bytes) {
    const size_t end = position_ + bytes.size();
    if (end > bytes_.size()) {
        if (end > bytes_.capacity()) {
            constexpr size_t kStep = 0x100000;
            bytes_.reserve((end / kStep + 1) * kStep);
        }
        bytes_.resize(end);
    }
    std::memcpy(bytes_.data() + position_, bytes.data(), bytes.size());
    position_ = end;
}

void BinaryWriter::Seek(long long position) {
    if (position < 0) throw ExcelError("文件写入出错");
    position_ = static_cast<size_t>(position);
}

// ---- ExcelWorksheet ----

ExcelWorksheet::ExcelWorksheet(ExcelWorkbook& workbook, int index, std::string name)
    : workbook_(workbook), index_(index), name_(std::move(name)) {
    rows_.resize(50);
}

ExcelWorksheet::~ExcelWorksheet() = default;

void ExcelWorksheet::Widen(int row, int col) {
    if (row >= 0) {
        if (firstRow_ < 0 || row < firstRow_) firstRow_ = row;
        if (row > lastRow_) lastRow_ = row;
    }
    if (col >= 0) {
        if (firstCol_ < 0 || col < firstCol_) firstCol_ = col;
        if (col > lastCol_) lastCol_ = col;
    }
}

ExcelRow& ExcelWorksheet::GetRow(int row) {
    row = std::max(row, 1);
    if (row > kExcelRows) throw ExcelError("获取行出错");
    if (static_cast<int>(rows_.size()) < row) rows_.resize(row + 11);
    std::unique_ptr<ExcelRow>& slot = rows_[row - 1];
    if (!slot) {
        slot = std::make_unique<ExcelRow>(row - 1, index_);
        Widen(row - 1, -1);
        ++rowCount_;
    }
    return *slot;
}

ExcelCell& ExcelWorksheet::AddCell(int col, int row, const std::string& value,
                                   const ExcelCellStyle* style) {
    col = std::max(col, 1);
    row = std::max(row, 1);
    if (col > kExcelColumns || row > kExcelRows) throw ExcelError("添加单元格出错");
    ExcelRow& r = GetRow(row);
    const int c = col - 1;
    if (r.firstCol_ < 0 || c < r.firstCol_) r.firstCol_ = c;
    if (c > r.lastCol_) r.lastCol_ = c;
    Widen(row - 1, c);
    auto cell = std::make_unique<ExcelCell>(workbook_, index_, row - 1, c);
    if (!value.empty()) cell->SetValue(value);
    if (style) cell->Style = *style;
    if (static_cast<int>(r.cells_.size()) <= c) r.cells_.resize(c + 1);
    r.cells_[c] = std::move(cell);
    return *r.cells_[c];
}

ExcelCell& ExcelWorksheet::GetCell(int col, int row) {
    col = std::max(col, 1);
    row = std::max(row, 1);
    if (col > kExcelColumns || row > kExcelRows) throw ExcelError("获取单元格出错");
    if (ExcelRow* r = FindRow(row - 1))
        if (ExcelCell* cell = r->Cell(col - 1)) return *cell;
    return AddCell(col, row, "", nullptr);
}

void ExcelWorksheet::MergeCells(int col1, int row1, int col2, int row2) {
    try {
        auto zeroBased = [](int v) { return static_cast<uint16_t>(std::clamp(v - 1, 0, 0xFFFF)); };
        merged_.push_back({zeroBased(row1), zeroBased(row2), zeroBased(col1), zeroBased(col2)});
        const ExcelCell& topLeft = GetCell(col1, row1);
        const int left = topLeft.Style.Line(ExcelCellStyle::Left);
        const int right = topLeft.Style.Line(ExcelCellStyle::Right);
        const int top = topLeft.Style.Line(ExcelCellStyle::Top);
        const int bottom = topLeft.Style.Line(ExcelCellStyle::Bottom);
        for (int c = col1; c <= col2; ++c) {
            for (int r = row1; r <= row2; ++r) {
                if (c == col1 && r == row1) continue;
                ExcelCellStyle& s = AddCell(c, r, "", nullptr).Style;
                if (c == col1) s.SetLeftLine(left);
                if (c == col2) s.SetRightLine(right);
                if (r == row1) s.SetTopLine(top);
                if (r == row2) s.SetBottomLine(bottom);
            }
        }
    } catch (const std::exception&) {
        throw ExcelError("合并单元格出错");
    }
}

ColInfo& ExcelWorksheet::AddColumnInfo(int col1, int col2, int widthPx, const ExcelCellStyle* style,
                                       bool hidden) {
    ColInfo info;
    info.FirstCol = col1;
    info.LastCol = col2;
    info.WidthPx = widthPx;
    // A column holds at most 255 characters.
    info.WidthUnits = static_cast<int>(std::clamp<long long>(widthPx * 32LL, 0, 65280));
    if (style) {
        ExcelCellStyle copy = *style;
        info.XF = StyleIndex(copy);
    }
    info.Hidden = hidden;
    colInfos_.push_back(info);
    return colInfos_.back();
}

ExcelHLink* ExcelWorksheet::AddHyperlink(int col1, int row1, int col2, int row2,
                                         const std::string& text) {
    if (text.find_first_not_of(' ') == std::string::npos) return nullptr;
    auto link = std::make_unique<ExcelHLink>();
    link->FirstCol = col1;
    link->FirstRow = row1;
    link->LastCol = col2;
    link->LastRow = row2;
    link->Address = text;
    hyperlinks_.push_back(std::move(link));
    return hyperlinks_.back().get();
}

void ExcelWorksheet::SetFreezePanes(bool on) {
    frozen_ = on;
    SetFlag(0x08, on);
    if (on) {
        pane_.FrozenCols = static_cast<uint16_t>(std::max(0, pane_.LeftCol - leftCol_));
        pane_.FrozenRows = static_cast<uint16_t>(std::max(0, pane_.TopRow - topRow_));
    } else {
        pane_ = Pane2();
    }
}

void ExcelWorksheet::SetLeftColumn(int col) {
    leftCol_ = std::max(col, 0);
    if (frozen_) pane_.FrozenCols = static_cast<uint16_t>(std::max(0, pane_.LeftCol - leftCol_));
}

void ExcelWorksheet::SetTopRow(int row) {
    topRow_ = std::max(row, 0);
    if (frozen_) pane_.FrozenRows = static_cast<uint16_t>(std::max(0, pane_.TopRow - topRow_));
}

void ExcelWorksheet::SetPaneLeftColumn(int col) {
    pane_.LeftCol = static_cast<uint16_t>(std::max(col, 0));
    if (frozen_) pane_.FrozenCols = static_cast<uint16_t>(std::max(0, pane_.LeftCol - leftCol_));
}

void ExcelWorksheet::SetPaneTopRow(int row) {
    pane_.TopRow = static_cast<uint16_t>(std::max(row, 0));
    if (frozen_) pane_.FrozenRows = static_cast<uint16_t>(std::max(0, pane_.TopRow - topRow_));
}

int ExcelWorksheet::StyleIndex(ExcelCellStyle& style) {
    try {
        style.SetFontIndex(workbook_.FontIndexOf(style.Font));
        style.SetFormatIndex(workbook_.FormatIndexOf(style.Format));
        return workbook_.XFIndexOf(style);
    } catch (const std::exception&) {
        throw ExcelError("获取单元格类型出错");
    }
}

int ExcelWorksheet::ColumnStyleIndex(int col) const {
    for (const ColInfo& info : colInfos_)
        if (col >= info.FirstCol && col <= info.LastCol) return info.XF;
    return 15;
}

int ExcelWorksheet::ColumnWidthPx(int col) {
    for (const ColInfo& info : colInfos_)
        if (col >= info.FirstCol && col <= info.LastCol) return info.WidthPx;
    return UnitDefaults().ColWidth ? UnitDefaults().ColWidth : 72;
}

int ExcelWorksheet::RowHeightPx(int row) {
    const int fallback = UnitDefaults().RowHeight ? UnitDefaults().RowHeight : 19;
    // A row that is not there keeps the default: placing a picture makes
    // no rows, which INDEX and DIMENSIONS have counted already.
    const ExcelRow* r = row >= 1 && row <= kExcelRows ? FindRow(row - 1) : nullptr;
    return r && r->HasHeight() ? r->HeightTwips() / 15 : fallback;
}

// ---- ExcelWorkbook ----

ExcelWorkbook::ExcelWorkbook() : externSheet_(*this) {
    ExcelUnitDefaults& d = UnitDefaults();
    d.FontName = "\xBA\xDA\xCC\xE5";  // 黑体
    d.FontSize = 12;
    d.ColWidth = 0;
    d.RowHeight = 0;
    AddBuiltInStyles();
}

ExcelWorkbook::~ExcelWorkbook() = default;

void ExcelWorkbook::AddBuiltInStyles() {
    struct Fixed {
        bool style;
        int font, used, format;
    };
    std::vector<Fixed> fixed;
    fixed.push_back({true, 0, 0, 0});
    for (int i = 1; i <= 2; ++i) fixed.push_back({true, 1, 0xF4, 0});
    for (int i = 3; i <= 4; ++i) fixed.push_back({true, 2, 0xF4, 0});
    for (int i = 5; i <= 14; ++i) fixed.push_back({true, 0, 0xF4, 0});
    fixed.push_back({false, 0, 0, 0});
    for (int format : {43, 41, 44, 42, 9}) fixed.push_back({true, 1, 0xF8, format});
    for (const Fixed& f : fixed) {
        auto s = std::make_unique<ExcelCellStyle>();
        s->SetVerticalAlign(2);
        s->SetPatternColor(64);
        s->SetPatternBackColor(65);
        s->SetLocked(true);
        if (f.style) s->SetStyleXF(true);
        s->SetFontIndex(f.font);
        s->SetUsedAttributes(f.used);
        s->SetFormatIndex(f.format);
        styles_.push_back(std::move(s));
    }
}

namespace {
// []:*?/\ become "_"; at most 31 characters, cut between characters.
std::string SafeSheetName(const std::string& name) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < name.size() && chars < 31; ++chars) {
        const size_t n = GbkCharBytes(name, i);
        if (n == 1 && std::strchr("[]:*?/\\", name[i]) && name[i] != '\0')
            out += '_';
        else
            out.append(name, i, n);
        i += n;
    }
    return out;
}
}  // namespace

ExcelWorksheet& ExcelWorkbook::AddWorksheet(const std::string& name, bool visible) {
    const int index = SheetCount();
    const std::string sheetName =
        name.empty() ? "Sheet" + std::to_string(index) + "1" : SafeSheetName(name);
    sheets_.push_back(std::make_unique<ExcelWorksheet>(*this, index, sheetName));
    Boundsheet entry;
    entry.Visibility = visible ? 0 : 1;
    entry.Name = sheetName;
    boundsheets_.push_back(entry);
    return *sheets_.back();
}

std::vector<std::string> ExcelWorkbook::SheetNames() const {
    std::vector<std::string> names;
    for (const auto& s : sheets_) names.push_back(s->Name());
    return names;
}

void ExcelWorkbook::SetDefaultFont(const std::string& name, int size) {
    if (defaultFontsMade_) return;
    ExcelUnitDefaults& d = UnitDefaults();
    d.FontName = name;
    d.FontSize = size;
    d.FontColor = 0x7FFF;
    defaultFonts_.assign(4, ExcelFont());
    defaultFontsMade_ = true;
}

void ExcelWorkbook::SetActiveSheet(const std::string& sheet) {
    if (activeChosen_) return;
    int index = -1;
    if (IsNumericText(sheet)) {
        double number;
        if (ReadNumber(sheet, number) && number >= 0 && number < SheetCount() &&
            number == static_cast<int>(number))
            index = static_cast<int>(number);
    } else {
        for (int i = 0; i < SheetCount(); ++i)
            if (sheets_[i]->Name() == sheet) index = i;
    }
    if (index < 0) throw ExcelError("无效页名," + sheet);
    window_.ActiveSheet = static_cast<uint16_t>(index);
    sheets_[index]->SetSelected(true);
    activeChosen_ = true;
}

int ExcelWorkbook::FontIndexOf(ExcelFont& font) {
    for (size_t p = 0; p < defaultFonts_.size(); ++p)
        if (defaultFonts_[p].SameAs(font)) return static_cast<int>(p);
    for (size_t p = 0; p < fonts_.size(); ++p)
        if (fonts_[p]->SameAs(font)) return static_cast<int>(p) + 5;
    if (font.Name.empty()) return 0;
    fonts_.push_back(std::make_unique<ExcelFont>(font));
    return static_cast<int>(fonts_.size()) + 4;
}

int ExcelWorkbook::FormatIndexOf(ExcelFormat& format) {
    if (format.Text.empty()) return format.Index = 0;
    for (size_t p = 0; p < formats_.size(); ++p)
        if (formats_[p] == format.Text) return format.Index = static_cast<int>(p) + 164;
    formats_.push_back(format.Text);
    return format.Index = static_cast<int>(formats_.size()) + 163;
}

int ExcelWorkbook::XFIndexOf(ExcelCellStyle& style) {
    for (size_t p = 0; p < styles_.size(); ++p)
        if (styles_[p]->SameAs(style)) return static_cast<int>(p);
    styles_.push_back(std::make_unique<ExcelCellStyle>(style));
    return static_cast<int>(styles_.size()) - 1;
}

bool ExcelWorkbook::CalculateFormulas() {
    try {
        // Every number and formula cell, sheet by sheet, row by row.
        auto eachCell = [&](auto visit) {
            for (const auto& sheet : sheets_) {
                if (sheet->RowCount() == 0) continue;
                for (int r = sheet->FirstRow(); r <= sheet->LastRow(); ++r) {
                    const ExcelRow* row = sheet->FindRow(r);
                    if (!row) continue;
                    for (int c = row->FirstCol(); c <= row->LastCol() && c >= 0; ++c)
                        if (ExcelCell* cell = row->Cell(c)) visit(*sheet, r, c, *cell);
                }
            }
        };
        std::vector<ExcelCell*> formulas;
        eachCell([&](ExcelWorksheet&, int, int, ExcelCell& cell) {
            if (cell.Kind() == 4) formulas.push_back(&cell);
        });
        if (formulas.empty()) return true;
        TCellList values;
        eachCell([&](ExcelWorksheet& sheet, int r, int c, ExcelCell& cell) {
            if (cell.Kind() == 3 || cell.Kind() == 4) values[{sheet.Index(), r, c}] = &cell;
        });
        size_t previous = 0;
        for (;;) {
            size_t unresolved = 0;
            for (ExcelCell* cell : formulas) {
                if (cell->IsResolved()) continue;
                cell->Calculate(values);
                if (!cell->IsResolved()) ++unresolved;
            }
            if (unresolved == previous) return unresolved == 0;
            previous = unresolved;
        }
    } catch (const std::exception&) {
        throw ExcelError("公式计算错误");
    }
}

}  // namespace tabulon::excel
