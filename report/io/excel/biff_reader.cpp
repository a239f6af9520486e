#include "report/io/excel/biff_reader.h"

#include <cmath>
#include <cstring>

#include "report/io/excel/compound_file.h"
#include "report/io/excel/excel_values.h"

namespace tabulon::excel {

namespace {

[[noreturn]] void Damaged() { throw ExcelError("EXCEL文件已损坏"); }

// One record and the CONTINUE records after it.
struct RawRecord {
    uint16_t Id = 0;
    std::vector<std::string_view> Pieces;  // the record's data, then each CONTINUE's
    std::string_view Data() const { return Pieces.front(); }
};

class RecordStream {
public:
    RecordStream(std::string_view stream, size_t at) : s_(stream), at_(at) {}
    // The next record with its CONTINUE records; false at the end.
    bool Next(RawRecord& r) {
        if (at_ >= s_.size()) return false;
        r.Pieces.clear();
        r.Id = static_cast<uint16_t>(ReadHeader(r));
        while (at_ + 4 <= s_.size() && GetU16(s_, at_) == 0x003C) ReadHeader(r);
        return true;
    }

private:
    unsigned ReadHeader(RawRecord& r) {
        if (at_ + 4 > s_.size()) Damaged();
        const unsigned id = GetU16(s_, at_);
        const size_t length = GetU16(s_, at_ + 2);
        if (length > s_.size() - at_ - 4) Damaged();
        r.Pieces.push_back(s_.substr(at_ + 4, length));
        at_ += 4 + length;
        return id;
    }
    std::string_view s_;
    size_t at_;
};

// Reads across a record and its CONTINUE records; characters that run into
// a CONTINUE go on after its fresh option byte.
class PieceReader {
public:
    explicit PieceReader(const std::vector<std::string_view>& pieces) : pieces_(pieces) {}
    bool AtEnd() {
        Settle();
        return piece_ >= pieces_.size();
    }
    uint8_t U8() {
        Settle();
        if (piece_ >= pieces_.size()) Damaged();
        return static_cast<uint8_t>(pieces_[piece_][at_++]);
    }
    unsigned U16() { return U8() | U8() << 8; }
    uint32_t U32() { return U16() | static_cast<uint32_t>(U16()) << 16; }
    void Skip(uint64_t n) {
        while (n > 0) {
            Settle();
            if (piece_ >= pieces_.size()) Damaged();
            const size_t take =
                static_cast<size_t>(std::min<uint64_t>(n, pieces_[piece_].size() - at_));
            at_ += take;
            n -= take;
        }
    }
    std::u16string Chars(size_t count, bool wide) {
        std::u16string out;
        while (out.size() < count) {
            if (piece_ < pieces_.size() && at_ == pieces_[piece_].size()) {
                ++piece_;
                at_ = 0;
                if (piece_ >= pieces_.size() || pieces_[piece_].empty()) Damaged();
                wide = static_cast<uint8_t>(pieces_[piece_][at_++]) & 0x01;
                continue;
            }
            if (piece_ >= pieces_.size()) Damaged();
            const std::string_view p = pieces_[piece_];
            while (out.size() < count && at_ + (wide ? 2 : 1) <= p.size()) {
                out += wide ? static_cast<char16_t>(GetU16(p, at_))
                            : static_cast<char16_t>(static_cast<uint8_t>(p[at_]));
                at_ += wide ? 2 : 1;
            }
            if (out.size() < count && at_ != p.size()) Damaged();  // half a character
        }
        return out;
    }
    // An XLUnicodeRichExtendedString: count (8 or 16 bits), option byte,
    // run and extension counts, characters, then runs and extension skipped.
    std::u16string String(bool shortCount) {
        const size_t count = shortCount ? U8() : U16();
        const uint8_t option = U8();
        const unsigned runs = (option & 0x08) ? U16() : 0;
        const uint32_t extension = (option & 0x04) ? U32() : 0;
        std::u16string text = Chars(count, option & 0x01);
        Skip(4ull * runs);
        Skip(extension);
        return text;
    }

private:
    // Moves past a used-up piece unless characters may continue there.
    void Settle() {
        while (piece_ < pieces_.size() && at_ == pieces_[piece_].size()) {
            ++piece_;
            at_ = 0;
        }
    }
    const std::vector<std::string_view>& pieces_;
    size_t piece_ = 0;
    size_t at_ = 0;
};

void Need(std::string_view d, size_t n) {
    if (d.size() < n) Damaged();
}

double RkValue(uint32_t rk) {
    double v;
    if (rk & 0x02) {
        v = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    } else {
        const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, 8);
    }
    return (rk & 0x01) ? v / 100 : v;
}

void ReadXFRecord(std::string_view d, ReadXF& xf) {
    Need(d, 20);
    xf.Font = static_cast<int>(GetU16(d, 0));
    xf.Format = static_cast<int>(GetU16(d, 2));
    xf.Locked = GetU16(d, 4) & 0x01;
    const uint8_t align = static_cast<uint8_t>(d[6]);
    xf.HAlign = align & 0x07;
    xf.Wrap = align & 0x08;
    xf.VAlign = (align >> 4) & 0x07;
    const uint32_t b1 = GetU32(d, 10);
    const uint32_t b2 = GetU32(d, 14);
    const unsigned color = GetU16(d, 18);
    xf.Line = {static_cast<int>(b1 & 0x0F), static_cast<int>((b1 >> 4) & 0x0F),
               static_cast<int>((b1 >> 8) & 0x0F), static_cast<int>((b1 >> 12) & 0x0F)};
    xf.LineColor = {static_cast<int>((b1 >> 16) & 0x7F), static_cast<int>((b1 >> 23) & 0x7F),
                    static_cast<int>(b2 & 0x7F), static_cast<int>((b2 >> 7) & 0x7F)};
    xf.DiagonalDown = (b1 >> 30) & 1;
    xf.DiagonalUp = (b1 >> 31) & 1;
    xf.DiagonalLine = static_cast<int>((b2 >> 21) & 0x0F);
    xf.Pattern = static_cast<int>((b2 >> 26) & 0x3F);
    xf.PatternColor = static_cast<int>(color & 0x7F);
    xf.PatternBackColor = static_cast<int>((color >> 7) & 0x7F);
}

class SheetReader {
public:
    SheetReader(ReadSheet& sheet, const std::vector<std::u16string>& sst)
        : sheet_(sheet), sst_(sst) {}

    void Read(const RawRecord& r) {
        const std::string_view d = r.Data();
        switch (r.Id) {
            case 0x0006:
                Formula(d);
                break;
            case 0x0207:
                if (pending_) {
                    PieceReader p(r.Pieces);
                    pending_->Type = ReadCell::Kind::Text;
                    pending_->Text = p.String(false);
                    pending_ = nullptr;
                }
                break;
            case 0x00FD: {
                Need(d, 10);
                const uint32_t index = GetU32(d, 6);
                if (index >= sst_.size()) Damaged();
                Put(d, ReadCell::Kind::Text).Text = sst_[index];
                break;
            }
            case 0x0204: {
                Need(d, 6);
                std::vector<std::string_view> pieces = r.Pieces;
                pieces.front() = d.substr(6);
                PieceReader p(pieces);
                const std::u16string text = p.String(false);
                Put(d, ReadCell::Kind::Text).Text = text;
                break;
            }
            case 0x0203:
                Need(d, 14);
                Put(d, ReadCell::Kind::Number).Number = GetDouble(d, 6);
                break;
            case 0x027E:
                Need(d, 10);
                Put(d, ReadCell::Kind::Number).Number = RkValue(GetU32(d, 6));
                break;
            case 0x00BD: {  // MULRK
                Need(d, 6);
                const int row = static_cast<int>(GetU16(d, 0));
                const int first = static_cast<int>(GetU16(d, 2));
                const size_t n = (d.size() - 6) / 6;
                for (size_t i = 0; i < n; ++i) {
                    ReadCell& cell = At(row, first + static_cast<int>(i));
                    cell = ReadCell{};
                    cell.Type = ReadCell::Kind::Number;
                    cell.XF = static_cast<int>(GetU16(d, 4 + 6 * i));
                    cell.Number = RkValue(GetU32(d, 6 + 6 * i));
                }
                break;
            }
            case 0x0201:
                Need(d, 6);
                Put(d, ReadCell::Kind::Blank);
                break;
            case 0x00BE: {  // MULBLANK
                Need(d, 6);
                const int row = static_cast<int>(GetU16(d, 0));
                const int first = static_cast<int>(GetU16(d, 2));
                const size_t n = (d.size() - 6) / 2;
                for (size_t i = 0; i < n; ++i) {
                    ReadCell& cell = At(row, first + static_cast<int>(i));
                    cell = ReadCell{};
                    cell.XF = static_cast<int>(GetU16(d, 4 + 2 * i));
                }
                break;
            }
            case 0x0205: {  // BOOLERR
                Need(d, 8);
                const bool error = d[7] != 0;
                ReadCell& cell = Put(d, error ? ReadCell::Kind::Error : ReadCell::Kind::Boolean);
                cell.Boolean = !error && d[6] != 0;
                break;
            }
            case 0x0208: {  // ROW
                Need(d, 8);
                const unsigned height = GetU16(d, 6);
                sheet_.Rows[static_cast<int>(GetU16(d, 0))] =
                    ReadRow{static_cast<int>(height & 0x7FFF), (height & 0x8000) != 0};
                break;
            }
            case 0x007D: {  // COLINFO
                Need(d, 10);
                ReadColInfo info;
                info.FirstCol = static_cast<int>(GetU16(d, 0));
                info.LastCol = static_cast<int>(GetU16(d, 2));
                info.Width = static_cast<int>(GetU16(d, 4));
                info.XF = static_cast<int>(GetU16(d, 6));
                info.Hidden = GetU16(d, 8) & 0x01;
                sheet_.ColInfos.push_back(info);
                break;
            }
            case 0x00E5: {  // MERGEDCELLS
                Need(d, 2);
                const size_t n = GetU16(d, 0);
                Need(d, 2 + 8 * n);
                for (size_t i = 0; i < n; ++i) {
                    const size_t at = 2 + 8 * i;
                    sheet_.Merged.push_back(
                        {static_cast<int>(GetU16(d, at)), static_cast<int>(GetU16(d, at + 2)),
                         static_cast<int>(GetU16(d, at + 4)), static_cast<int>(GetU16(d, at + 6))});
                }
                break;
            }
            case 0x00A1: {  // SETUP
                Need(d, 12);
                const unsigned options = GetU16(d, 10);
                ReadSetup setup;
                setup.PaperSize = static_cast<int>(GetU16(d, 0));
                setup.Scale = static_cast<int>(GetU16(d, 2));
                setup.Portrait = options & 0x02;
                setup.Valid = !(options & 0x04);
                sheet_.Setup = setup;
                break;
            }
            case 0x0026:
                sheet_.LeftMargin = Margin(d);
                break;
            case 0x0027:
                sheet_.RightMargin = Margin(d);
                break;
            case 0x0028:
                sheet_.TopMargin = Margin(d);
                break;
            case 0x0029:
                sheet_.BottomMargin = Margin(d);
                break;
            case 0x023E:
                Need(d, 2);
                sheet_.ShowZeros = GetU16(d, 0) & 0x10;
                break;
            case 0x0099:
                Need(d, 2);
                sheet_.StandardWidth = static_cast<int>(GetU16(d, 0));
                break;
            case 0x0225:
                Need(d, 4);
                sheet_.DefaultRowHeight = static_cast<int>(GetU16(d, 2) & 0x7FFF);
                break;
            default:
                break;
        }
        if (r.Id != 0x0006 && r.Id != 0x0207 && IsCellRecord(r.Id)) pending_ = nullptr;
    }

private:
    static bool IsCellRecord(uint16_t id) {
        return id == 0x00FD || id == 0x0204 || id == 0x0203 || id == 0x027E || id == 0x00BD ||
               id == 0x0201 || id == 0x00BE || id == 0x0205;
    }
    static double Margin(std::string_view d) {
        Need(d, 8);
        const double v = GetDouble(d, 0);
        return std::isfinite(v) ? v : 0;
    }
    ReadCell& At(int row, int col) { return sheet_.Cells[{row, col}]; }
    ReadCell& Put(std::string_view d, ReadCell::Kind kind) {
        ReadCell& cell = At(static_cast<int>(GetU16(d, 0)), static_cast<int>(GetU16(d, 2)));
        cell = ReadCell{};
        cell.Type = kind;
        cell.XF = static_cast<int>(GetU16(d, 4));
        return cell;
    }
    void Formula(std::string_view d) {
        Need(d, 14);
        pending_ = nullptr;
        if (GetU16(d, 12) != 0xFFFF) {
            Put(d, ReadCell::Kind::Number).Number = GetDouble(d, 6);
            return;
        }
        switch (static_cast<uint8_t>(d[6])) {
            case 0:
                pending_ = &Put(d, ReadCell::Kind::Text);
                break;  // STRING follows
            case 1:
                Put(d, ReadCell::Kind::Boolean).Boolean = d[8] != 0;
                break;
            case 2:
                Put(d, ReadCell::Kind::Error);
                break;
            default:
                Put(d, ReadCell::Kind::Text);
                break;  // an empty text
        }
    }

    ReadSheet& sheet_;
    const std::vector<std::u16string>& sst_;
    ReadCell* pending_ = nullptr;
};

}  // namespace

const ReadCell* ReadSheet::Cell(int row, int col) const {
    auto it = Cells.find({row, col});
    return it == Cells.end() ? nullptr : &it->second;
}

std::optional<int> ReadSheet::ColumnWidth(int col) const {
    for (const ReadColInfo& info : ColInfos)
        if (col >= info.FirstCol && col <= info.LastCol) return info.Width;
    return std::nullopt;
}

const ReadXF* ReadWorkbook::XF(int index) const {
    return index >= 0 && index < static_cast<int>(XFs.size()) ? &XFs[index] : nullptr;
}

const ReadFont* ReadWorkbook::FontOf(const ReadXF& xf) const {
    // BIFF has no font 4: indices from 5 count one less.
    const int at = xf.Font >= 4 ? xf.Font - 1 : xf.Font;
    return xf.Font != 4 && at < static_cast<int>(Fonts.size()) ? &Fonts[at] : nullptr;
}

uint32_t ReadWorkbook::Color(int index) const {
    static constexpr uint32_t kBuiltIn[8] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                             0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};
    if (index >= 0 && index < 8) return kBuiltIn[index];
    if (index >= 8 && index <= 63)
        return Palette ? (*Palette)[index - 8] : DefaultPaletteColor(index);
    if (index == 65) return 0xFFFFFF;  // the window background
    return 0x000000;                   // automatic and system colours
}

bool ReadWorkbook::IsDateFormat(const ReadXF& xf, bool& timeOnly) const {
    const int f = xf.Format;
    timeOnly = (f >= 18 && f <= 21) || f == 45 || f == 46 || f == 47 || f == 32 || f == 33 ||
               f == 55 || f == 56;
    if ((f >= 14 && f <= 22) || (f >= 27 && f <= 36) || (f >= 45 && f <= 47) ||
        (f >= 50 && f <= 58))
        return true;
    auto it = Formats.find(f);
    if (it == Formats.end()) return false;
    // Letters outside quotes, brackets and escapes; one section is enough.
    bool date = false, time = false;
    const std::u16string& text = it->second;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'"') {
            while (++i < text.size() && text[i] != u'"') {
            }
        } else if (c == u'[') {
            const size_t end = text.find(u']', i);
            const std::u16string inner =
                text.substr(i + 1, end == std::u16string::npos ? 0 : end - i - 1);
            if (inner == u"h" || inner == u"hh" || inner == u"m" || inner == u"mm" ||
                inner == u"s" || inner == u"ss")
                time = true;
            if (end == std::u16string::npos) break;
            i = end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u';') {
            break;
        } else {
            const char16_t l = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
            if (l == u'y' || l == u'd') date = true;
            if (l == u'h' || l == u's') time = true;
            if (l == u'm') date = date || !time;
        }
    }
    timeOnly = time && !date;
    return date || time;
}

ReadWorkbook ReadBiffStream(std::string_view stream) {
    ReadWorkbook book;
    RecordStream records(stream, 0);
    RawRecord r;
    if (!records.Next(r) || r.Id != 0x0809 || r.Data().size() < 4 ||
        GetU16(r.Data(), 0) != 0x0600 || GetU16(r.Data(), 2) != 0x0005)
        throw ExcelError("文件中没有EXCEL 97-2003工作簿");
    std::vector<std::u16string> sst;
    std::optional<uint32_t> firstSheet;
    bool globalsEnd = false;
    while (!globalsEnd && records.Next(r)) {
        const std::string_view d = r.Data();
        switch (r.Id) {
            case 0x002F:
                throw ExcelError("EXCEL文件已加密");
            case 0x0022:
                Need(d, 2);
                book.Date1904 = GetU16(d, 0) == 1;
                break;
            case 0x0031: {  // FONT
                Need(d, 14);
                ReadFont font;
                font.Height = static_cast<int>(GetU16(d, 0));
                const unsigned options = GetU16(d, 2);
                font.Italic = options & 0x02;
                font.StrikeOut = options & 0x08;
                font.Color = static_cast<int>(GetU16(d, 4));
                font.Bold = GetU16(d, 6) >= 600;
                font.Underline = static_cast<uint8_t>(d[10]);
                std::vector<std::string_view> pieces = r.Pieces;
                pieces.front() = d.substr(14);
                font.Name = PieceReader(pieces).String(true);
                book.Fonts.push_back(std::move(font));
                break;
            }
            case 0x041E: {  // FORMAT
                Need(d, 2);
                std::vector<std::string_view> pieces = r.Pieces;
                pieces.front() = d.substr(2);
                book.Formats[static_cast<int>(GetU16(d, 0))] = PieceReader(pieces).String(false);
                break;
            }
            case 0x00E0: {
                ReadXF xf;
                ReadXFRecord(d, xf);
                book.XFs.push_back(xf);
                break;
            }
            case 0x0092: {  // PALETTE
                Need(d, 2);
                const size_t n = GetU16(d, 0);
                Need(d, 2 + 4 * n);
                std::array<uint32_t, 56> palette;
                for (int i = 0; i < 56; ++i) palette[i] = DefaultPaletteColor(i + 8);
                for (size_t i = 0; i < n && i < 56; ++i)
                    palette[i] = static_cast<uint32_t>(static_cast<uint8_t>(d[2 + 4 * i])) << 16 |
                                 static_cast<uint32_t>(static_cast<uint8_t>(d[3 + 4 * i])) << 8 |
                                 static_cast<uint8_t>(d[4 + 4 * i]);
                book.Palette = palette;
                break;
            }
            case 0x0085: {  // BOUNDSHEET
                Need(d, 6);
                std::vector<std::string_view> pieces = r.Pieces;
                pieces.front() = d.substr(6);
                book.SheetNames.push_back(PieceReader(pieces).String(true));
                if (!firstSheet && static_cast<uint8_t>(d[5]) == 0) {
                    firstSheet = GetU32(d, 0);
                    book.FirstSheet.Name = book.SheetNames.back();
                }
                break;
            }
            case 0x00FC: {  // SST
                PieceReader p(r.Pieces);
                p.U32();
                const uint32_t unique = p.U32();
                // Every string the table counts must be there.
                for (uint32_t i = 0; i < unique; ++i) {
                    if (p.AtEnd()) Damaged();
                    sst.push_back(p.String(false));
                }
                break;
            }
            case 0x0099:
                Need(d, 2);
                book.FirstSheet.StandardWidth = static_cast<int>(GetU16(d, 0));
                break;
            case 0x0225:
                Need(d, 4);
                book.FirstSheet.DefaultRowHeight = static_cast<int>(GetU16(d, 2) & 0x7FFF);
                break;
            case 0x000A:
                globalsEnd = true;
                break;
            default:
                break;
        }
    }
    if (!firstSheet) throw ExcelError("文件中没有工作表");
    if (*firstSheet >= stream.size()) Damaged();
    RecordStream sheetRecords(stream, *firstSheet);
    if (!sheetRecords.Next(r) || r.Id != 0x0809 || r.Data().size() < 4 ||
        GetU16(r.Data(), 2) != 0x0010)
        Damaged();
    SheetReader sheet(book.FirstSheet, sst);
    while (sheetRecords.Next(r) && r.Id != 0x000A) sheet.Read(r);
    return book;
}

ReadWorkbook ReadBiffWorkbook(std::string_view file) {
    CompoundFailure failure;
    const std::optional<std::string> stream = ReadCompoundStream(file, "Workbook", failure);
    if (!stream) {
        if (failure == CompoundFailure::NotCompound) throw ExcelError("不是EXCEL文件");
        if (failure == CompoundFailure::NoStream) throw ExcelError("文件中没有EXCEL 97-2003工作簿");
        Damaged();
    }
    return ReadBiffStream(*stream);
}

}  // namespace tabulon::excel
