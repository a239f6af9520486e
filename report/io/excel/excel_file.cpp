// Assembling the workbook stream: each sheet's substream with its row
// blocks, then the globals, then the stream positions records hold.
#include <algorithm>

#include "platform/text/text_writer.h"
#include "report/io/excel/compound_file.h"
#include "report/io/excel/excel_model.h"

namespace tabulon::excel {

void ExcelWorksheet::WriteRowBlocks(BinaryWriter& w) {
    if (rowCount_ == 0) return;
    const int blocks = (lastRow_ - firstRow_) / 32 + 1;
    SST& sst = workbook_.SharedStrings();
    for (int b = 0; b < blocks; ++b) {
        const size_t start = w.Position();
        std::vector<ExcelRow*> rows;
        try {
            for (int r = firstRow_ + 32 * b; r <= std::min(lastRow_, firstRow_ + 32 * b + 31); ++r)
                if (ExcelRow* row = FindRow(r)) rows.push_back(row);
        } catch (const std::exception&) {
            throw ExcelError("计算行出错");
        }
        try {
            for (ExcelRow* row : rows) {
                if (row->Style.Changed()) {
                    row->XF = StyleIndex(row->Style);
                    row->options_ |= 0x80;
                }
                auto thick = [&](ExcelCellStyle::Side side) {
                    auto isThick = [](int line) { return line == 5 || line == 6; };
                    if (isThick(row->Style.Line(side))) return true;
                    for (const auto& cell : row->cells_)
                        if (cell && isThick(cell->Style.Line(side))) return true;
                    return false;
                };
                Row2 rec;
                rec.Row = static_cast<uint16_t>(row->Number());
                rec.Height = row->height_;
                rec.Options = row->options_;
                rec.XF = static_cast<uint16_t>((row->XF & 0x0FFF) |
                                               (thick(ExcelCellStyle::Top) ? 0x1000 : 0) |
                                               (thick(ExcelCellStyle::Bottom) ? 0x2000 : 0));
                row->position_ = w.Position();
                w.Write(rec.Bytes());
            }
            for (ExcelRow* row : rows) {
                for (int c = row->FirstCol(); c <= row->LastCol() && c >= 0; ++c) {
                    ExcelCell* cell = row->Cell(c);
                    if (!cell) continue;
                    if (cell->WritesAsText())
                        cell->SharedStringIndex =
                            sst.AddSharedString(cell->Shown().IsNumber() ? cell->Shown().AsText()
                                                                         : cell->Shown().Text());
                    int xf = cell->Style.Changed() ? StyleIndex(cell->Style) : row->XF;
                    if (xf == 15) xf = ColumnStyleIndex(c + 1);
                    cell->XFIndex = xf;
                    w.Write(cell->Write());
                }
            }
        } catch (const std::exception&) {
            throw ExcelError("写入行出错");
        }
        DBCell2 dbcell;
        dbcell.Offset = static_cast<uint32_t>(w.Position() - start);
        dbcell.RowCount = static_cast<uint16_t>(rows.size());
        dbcellPlaces_.push_back(w.Position());
        w.Write(dbcell.Bytes());
    }
}

void ExcelWorksheet::BuildStream() {
    try {
        BinaryWriter w;
        dbcellPlaces_.clear();
        w.Write(BOF{BOF::kWorksheet}.Bytes());
        hasIndex_ = rowCount_ > 0;
        if (hasIndex_) {
            Index2 index;
            index.FirstRow = static_cast<uint32_t>(firstRow_);
            index.LastRowPlus1 = static_cast<uint32_t>(lastRow_ + 1);
            index.DBCellPositions.assign((lastRow_ - firstRow_) / 32 + 1, 0);
            indexPlace_ = w.Position();
            w.Write(index.Bytes());
        }
        w.Write(CalcmodeBytes());
        w.Write(PrintSheetHeadersBytes());
        w.Write(PrintGridLinesBytes());
        w.Write(WSBool{PrintSetup.WSBoolFlags}.Bytes());
        auto sectioned = [](std::string text) {
            if (!text.empty() && text.rfind("&L", 0) != 0 && text.rfind("&C", 0) != 0 &&
                text.rfind("&R", 0) != 0)
                text = "&L" + text;
            return text;
        };
        w.Write(Header2{0x0014, sectioned(Header.Text)}.Bytes());
        w.Write(Header2{0x0015, sectioned(Footer.Text)}.Bytes());
        w.Write(Center{0x0083, PrintSetup.HCenter}.Bytes());
        w.Write(Center{0x0084, PrintSetup.VCenter}.Bytes());
        w.Write(Margin{0x0026, PrintSetup.LeftMargin}.Bytes());
        w.Write(Margin{0x0027, PrintSetup.RightMargin}.Bytes());
        w.Write(Margin{0x0028, PrintSetup.TopMargin}.Bytes());
        w.Write(Margin{0x0029, PrintSetup.BottomMargin}.Bytes());
        w.Write(PrintSetup.Setup.Bytes());
        if (!Password.empty()) w.Write(ProtectionBytes(Password));
        defColWidthPlace_ = w.Position();
        w.Write(DefaultColWidth2{}.Bytes());
        for (const ColInfo& info : colInfos_) {
            ColInfo2 rec;
            rec.FirstCol = static_cast<uint16_t>(std::clamp(info.FirstCol - 1, 0, 255));
            rec.LastCol = static_cast<uint16_t>(std::clamp(info.LastCol - 1, 0, 255));
            rec.Width = static_cast<uint16_t>(info.WidthUnits);
            rec.XF = static_cast<uint16_t>(info.XF);
            rec.Options = info.Hidden ? 1 : 0;
            w.Write(rec.Bytes());
        }
        Dimensions dim;
        dim.FirstRow = static_cast<uint32_t>(std::max(firstRow_, 0));
        dim.LastRowPlus1 = static_cast<uint32_t>(lastRow_ + 1);
        dim.FirstCol = static_cast<uint16_t>(std::max(firstCol_, 0));
        dim.LastColPlus1 = static_cast<uint16_t>(lastCol_ + 1);
        w.Write(dim.Bytes());
        WriteRowBlocks(w);
        WriteDrawings(w);
        w.Write(Window2{windowFlags_, static_cast<uint16_t>(topRow_),
                        static_cast<uint16_t>(leftCol_), gridColor_}
                    .Bytes());
        if (frozen_) w.Write(pane_.Bytes());
        for (const auto& link : hyperlinks_) {
            HLink2 rec;
            rec.FirstRow = static_cast<uint16_t>(std::max(link->FirstRow - 1, 0));
            rec.LastRow = static_cast<uint16_t>(std::max(link->LastRow - 1, 0));
            rec.FirstCol = static_cast<uint16_t>(std::max(link->FirstCol - 1, 0));
            rec.LastCol = static_cast<uint16_t>(std::max(link->LastCol - 1, 0));
            rec.Options = link->Options;
            rec.Kind = link->Kind;
            rec.Address = link->Address;
            rec.UpLevels = static_cast<uint16_t>(link->UpLevels);
            rec.Target = link->Target;
            w.Write(rec.Bytes());
        }
        if (!merged_.empty()) w.Write(MergedCells{merged_}.Bytes());
        w.Write(EofRecord());
        stream_ = w.GetBytes();
    } catch (const std::exception&) {
        throw ExcelError("创建表页内容出错");
    }
}

void ExcelWorksheet::FixIndex(uint32_t base) {
    if (!hasIndex_) return;
    Index2 index;
    index.FirstRow = static_cast<uint32_t>(firstRow_);
    index.LastRowPlus1 = static_cast<uint32_t>(lastRow_ + 1);
    index.DefColWidthPosition = base + static_cast<uint32_t>(defColWidthPlace_);
    for (size_t place : dbcellPlaces_)
        index.DBCellPositions.push_back(base + static_cast<uint32_t>(place));
    const TBytes bytes = index.Bytes();
    stream_.replace(indexPlace_, bytes.size(), bytes);
}

TBytes ExcelWorkbook::GlobalsBytes(std::vector<size_t>& boundsheetPlaces) {
    BinaryWriter w;
    w.Write(BOF{BOF::kGlobals}.Bytes());
    w.Write(window_.Bytes());
    SetDefaultFont("\xCB\xCE\xCC\xE5", 12);  // 宋体
    for (const ExcelFont& font : defaultFonts_) w.Write(font.Bytes());
    for (const auto& font : fonts_) w.Write(font->Bytes());
    w.Write(BuiltInFormats());
    for (size_t p = 0; p < formats_.size(); ++p)
        w.Write(Format2{static_cast<uint16_t>(p + 164), formats_[p]}.Bytes());
    for (const auto& style : styles_) w.Write(style->XF().Bytes());
    w.Write(BuiltInStyles());
    boundsheetPlaces.clear();
    for (const Boundsheet& entry : boundsheets_) {
        boundsheetPlaces.push_back(w.Position());
        w.Write(entry.Bytes());
    }
    w.Write(SupBook{static_cast<uint16_t>(sheets_.size())}.Bytes());
    w.Write(ExternSheet2{externSheet_.Entries()}.Bytes());
    w.Write(pictures_.DrawingGroupBytes());
    w.Write(SST2{sst_.Strings()}.Bytes());
    w.Write(EofRecord());
    return w.GetBytes();
}

std::optional<TBytes> ExcelWorkbook::BuildWorkbookStream() {
    try {
        if (!CalculateFormulas() && !(ConfirmUnresolved && ConfirmUnresolved()))
            return std::nullopt;
        if (!sheets_.empty()) SetActiveSheet(0);
        for (const auto& sheet : sheets_)
            if (!sheet->Pictures().empty())
                pictures_.SetSheetCount(sheet->Index(), static_cast<int>(sheet->Pictures().size()));
        for (const auto& sheet : sheets_) {
            if (!Password.empty()) sheet->Password = Password;
            sheet->BuildStream();
        }
        std::vector<size_t> places;
        TBytes globals = GlobalsBytes(places);
        uint64_t position = globals.size();
        for (size_t i = 0; i < sheets_.size(); ++i) {
            if (position > UINT32_MAX) throw ExcelError("文件过大");
            boundsheets_[i].Position = static_cast<uint32_t>(position);
            const TBytes bytes = boundsheets_[i].Bytes();
            globals.replace(places[i], bytes.size(), bytes);
            position += sheets_[i]->Stream().size();
        }
        TBytes stream = std::move(globals);
        for (const auto& sheet : sheets_) {
            sheet->FixIndex(static_cast<uint32_t>(stream.size()));
            stream += sheet->Stream();
        }
        return stream;
    } catch (const std::exception&) {
        throw ExcelError("创建EXCEL文档出错");
    }
}

bool ExcelWorkbook::SaveAs(const std::string& fileName) {
    const std::optional<TBytes> stream = BuildWorkbookStream();
    if (!stream) return false;
    std::string file;
    try {
        file = WriteCompoundFile("Workbook", *stream);
    } catch (const std::exception&) {
        throw ExcelError("创建EXCEL文档出错");
    }
    // The writer's failure names the file and the system's reason.
    platform::text::TextWriter writer(fileName);
    writer.WriteRaw(file);
    writer.Commit();
    return true;
}

}  // namespace tabulon::excel
