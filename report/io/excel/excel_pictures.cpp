// Pictures on sheets: the store in the workbook globals (MSODRAWINGGROUP)
// and each sheet's drawing (MSODRAWING, OBJ, MSODRAWINGSELECTION), the
// published Office drawing records, anchored to cells.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "report/io/excel/excel_model.h"

namespace tabulon::excel {

namespace {

// Rounded to the nearest integer, halves to the even one; 0 over 0.
int RoundDiv(long long numerator, long long denominator) {
    if (denominator == 0) return 0;
    if (denominator < 0) numerator = -numerator, denominator = -denominator;
    long long q = numerator / denominator;
    long long r = numerator % denominator;
    if (r < 0) r += denominator, --q;
    if (2 * r > denominator || (2 * r == denominator && (q & 1))) ++q;
    return static_cast<int>(q);
}

std::u16string NameChars(const std::string& fileName) { return GbkToUtf16(fileName); }

}  // namespace

bool JpegSize(std::string_view jpeg, int& width, int& height) {
    if (jpeg.size() < 4 || static_cast<uint8_t>(jpeg[0]) != 0xFF ||
        static_cast<uint8_t>(jpeg[1]) != 0xD8)
        return false;
    size_t at = 2;
    while (at + 4 <= jpeg.size()) {
        if (static_cast<uint8_t>(jpeg[at]) != 0xFF) return false;
        const uint8_t marker = static_cast<uint8_t>(jpeg[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const size_t length =
            static_cast<uint8_t>(jpeg[at + 2]) << 8 | static_cast<uint8_t>(jpeg[at + 3]);
        if (length < 2) return false;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > jpeg.size()) return false;
            height = static_cast<uint8_t>(jpeg[at + 5]) << 8 | static_cast<uint8_t>(jpeg[at + 6]);
            width = static_cast<uint8_t>(jpeg[at + 7]) << 8 | static_cast<uint8_t>(jpeg[at + 8]);
            return true;
        }
        at += 2 + length;
    }
    return false;
}

int SPTable::RegisterPicture(const std::string& fileName, const std::string& kind,
                             std::shared_ptr<const TBytes> data, int& width, int& height) {
    for (size_t i = 0; i < stored_.size(); ++i) {
        if (stored_[i].FileName == fileName) {
            width = stored_[i].Width;
            height = stored_[i].Height;
            return static_cast<int>(i) + 1;
        }
    }
    Stored s;
    s.FileName = fileName;
    s.Kind = kind;
    if (data) {
        s.Data = std::move(data);
    } else {
        std::ifstream in(fileName, std::ios::binary);
        if (!in) throw ExcelError("不能读取图片：" + fileName);
        s.Data = std::make_shared<TBytes>(std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>());
    }
    if (kind == "JPG" && !JpegSize(*s.Data, s.Width, s.Height))
        throw ExcelError("图片不是JPEG：" + fileName);
    width = s.Width;
    height = s.Height;
    stored_.push_back(std::move(s));
    return static_cast<int>(stored_.size());
}

void SPTable::SetSheetCount(int sheetIndex, int count) {
    for (auto& entry : sheetCounts_) {
        if (entry.first == sheetIndex) {
            entry.second = count;
            return;
        }
    }
    sheetCounts_.emplace_back(sheetIndex, count);
    std::sort(sheetCounts_.begin(), sheetCounts_.end());
}

int SPTable::SheetsWithPictures() const { return static_cast<int>(sheetCounts_.size()); }

int SPTable::DrawingId(int sheetIndex) const {
    for (size_t i = 0; i < sheetCounts_.size(); ++i)
        if (sheetCounts_[i].first == sheetIndex) return static_cast<int>(i) + 1;
    return 0;
}

TBytes SPTable::DrawingGroupBytes() const {
    if (stored_.empty()) return {};
    const uint32_t n = static_cast<uint32_t>(stored_.size());
    const uint32_t m = static_cast<uint32_t>(sheetCounts_.size());
    uint64_t s = 0;
    for (const Stored& p : stored_) s += p.Data->size();
    if (s > UINT32_MAX / 2) throw ExcelError("图片过大");
    TBytes d = HexBytes("0F0000F0");
    PutU32(d, static_cast<uint32_t>(69 * n + 8 * m + s + 82));
    d += HexBytes("000006F0");
    PutU32(d, 8 * m + 16);
    d += HexBytes("02040000");
    PutU32(d, m + 1);
    PutU32(d, n + m);
    PutU32(d, m);
    for (uint32_t id = 1; id <= m; ++id) {
        PutU32(d, id);
        PutU32(d, m + 1);
    }
    PutU16(d, static_cast<unsigned>(n * 16 + 15));
    d += HexBytes("01F0");
    PutU32(d, static_cast<uint32_t>(69 * n + s));
    for (const Stored& p : stored_) {
        if (p.Kind != "JPG") continue;
        const uint32_t size = static_cast<uint32_t>(p.Data->size());
        d += HexBytes("520007F0");
        PutU32(d, size + 61);
        d += HexBytes("050500000000000000000000000000000000FF00");
        PutU32(d, size + 25);
        d += HexBytes("01000000000000000000AA00A0461DF0");
        PutU32(d, size + 17);
        d += HexBytes("00000000000000000000000000000000FF");
        d += *p.Data;
    }
    d += HexBytes(
        "33000BF012000000BF0008000800810109000008C0014000000840001EF1100000000D0000080C0000081700"
        "0008F7000010");
    TBytes out;
    for (size_t at = 0; at < d.size(); at += kMaxRecordData)
        out += Record(at == 0 ? 0x00EB : 0x003C,
                      std::string_view(d).substr(at, std::min(kMaxRecordData, d.size() - at)));
    return out;
}

TBytes PictureDrawingBytes(const ExcelPicture& p, int drawingId, int pictureCount,
                           int totalNameChars) {
    const std::u16string name = NameChars(p.FileName);
    const uint32_t n = static_cast<uint32_t>(name.size() * 2);
    const uint32_t count = static_cast<uint32_t>(pictureCount);
    const uint32_t l = static_cast<uint32_t>(totalNameChars);
    const uint32_t d = static_cast<uint32_t>(drawingId);
    TBytes data;
    if (p.ShapeNumber == 1) {
        data += HexBytes("0F0002F0");
        PutU32(data, 92 * count + 2 * l + 72);
        PutU16(data, d * 16);
        data += HexBytes("08F008000000");
        PutU32(data, count + 1);
        PutU32(data, d * 1024 + count);
        data += HexBytes("0F0003F0");
        PutU32(data, 92 * count + 2 * l + 48);
        data += HexBytes(
            "0F0004F028000000010009F01000000000000000000000000000000000000000"
            "02000AF008000000");
        PutU32(data, d * 1024);
        data += HexBytes("05000000");
    }
    data += HexBytes("0F0004F0");
    PutU32(data, n + 84);
    data += HexBytes("B2040AF008000000");
    PutU32(data, d * 1024 + static_cast<uint32_t>(p.ShapeNumber));
    data += HexBytes("000A0000");
    data += HexBytes("43000BF0");
    PutU32(data, n + 26);
    data += HexBytes("0441");
    PutU32(data, static_cast<uint32_t>(p.BlipIndex));
    data += HexBytes("05C1");
    PutU32(data, n + 2);
    data += HexBytes("BF0100000100BF0300000800");
    PutUtf16(data, name);
    data += HexBytes("0000000010F0120000000200");  // the name's 0, the anchor's header
    for (int v : {p.FirstCol, p.Dx1, p.FirstRow, p.Dy1, p.FirstCol + p.Cols, p.Dx2,
                  p.FirstRow + p.Rows, p.Dy2})
        PutU16(data, static_cast<unsigned>(v));
    data += HexBytes("000011F000000000");
    TBytes out = Record(0x00EC, data);

    TBytes obj = HexBytes("150012000800");
    PutU16(obj, static_cast<unsigned>(p.ShapeNumber));
    obj += HexBytes("1160000000000000AA000000000007000200FFFF08000200010000000000");
    out += Record(0x005D, obj);
    return out;
}

TBytes DrawingSelectionBytes(int drawingId, int pictureCount) {
    TBytes data = HexBytes("000019F1100000000100000000000000");
    const uint32_t last = static_cast<uint32_t>(drawingId * 1024 + pictureCount);
    PutU32(data, last);
    PutU32(data, last);
    return Record(0x00ED, data);
}

ExcelPicture* ExcelWorksheet::AddPicture(int col, int row, int offsetX, int offsetY,
                                         const std::string& fileName,
                                         std::shared_ptr<const TBytes> data) {
    std::string kind;
    const size_t dot = fileName.rfind('.');
    if (dot != std::string::npos)
        for (char c : fileName.substr(dot + 1))
            kind += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    // Only JPEG pictures are stored (their BSE says JPEG).
    if (kind != "JPG") return nullptr;
    if (!data) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(fileName, ec)) return nullptr;
    }
    auto picture = std::make_unique<ExcelPicture>();
    picture->SheetIndex = index_;
    picture->Col = std::max(col, 1);
    picture->Row = std::max(row, 1);
    picture->OffsetX = std::max(offsetX, 0);
    picture->OffsetY = std::max(offsetY, 0);
    picture->FileName = fileName;
    picture->Kind = kind;
    picture->Data = std::move(data);
    pictures_.push_back(std::move(picture));
    return pictures_.back().get();
}

void ExcelWorksheet::WriteDrawings(BinaryWriter& w) {
    if (pictures_.empty()) return;
    SPTable& store = workbook_.Pictures();
    const int drawingId = store.DrawingId(index_);
    const int count = static_cast<int>(pictures_.size());
    int totalChars = 0;
    for (const auto& p : pictures_) totalChars += static_cast<int>(NameChars(p->FileName).size());
    int number = 0;
    for (const auto& p : pictures_) {
        int width = 0, height = 0;
        p->BlipIndex = store.RegisterPicture(p->FileName, p->Kind, p->Data, width, height);
        p->ShapeNumber = ++number;
        int col = p->Col, row = p->Row, offsetX = p->OffsetX, offsetY = p->OffsetY;
        if (offsetX >= ColumnWidthPx(col)) ++col, offsetX = 0;
        if (offsetY >= RowHeightPx(row)) ++row, offsetY = 0;
        p->Dx1 = RoundDiv(offsetX * 1024LL, ColumnWidthPx(col));
        p->Dy1 = RoundDiv(offsetY * 256LL, RowHeightPx(row));
        int j = 0;
        long long rest = ColumnWidthPx(col) - offsetX;
        while (width >= rest && col + j < kExcelColumns) rest += ColumnWidthPx(col + ++j);
        p->Dx2 = RoundDiv((width + ColumnWidthPx(col + j) - rest) * 1024LL, ColumnWidthPx(col + j));
        int k = 0;
        rest = RowHeightPx(row) - offsetY;
        while (height >= rest && row + k < kExcelRows) rest += RowHeightPx(row + ++k);
        p->Dy2 = RoundDiv((height + RowHeightPx(row + k) - rest) * 256LL, RowHeightPx(row + k));
        p->FirstCol = col - 1;
        p->FirstRow = row - 1;
        p->Cols = j;
        p->Rows = k;
        w.Write(PictureDrawingBytes(*p, drawingId, count, totalChars));
    }
    w.Write(DrawingSelectionBytes(drawingId, count));
}

}  // namespace tabulon::excel
