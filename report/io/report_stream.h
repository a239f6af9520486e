#pragma once
// The report stream: a whole report (grid size, headers, every cell, print
// settings, page texts and fonts, the database definition, the background
// picture, the charts) as the control's own bytes: "TABULON", the version
// record, block 0x20 (report properties), block 0x30 (headers), one block
// 0x40 per cell in column-major order, one block 0x50 per chart, 0xFF.
// The range stream of the clipboard shares its cell and chart records.
#include <string>
#include <string_view>
#include <vector>

#include "report/grid/report_settings.h"

class QImage;
#include "report/io/stream/stream_bytes.h"

namespace tabulon {

class TTabulon;

// The stream of the whole report; the report does not change.
std::string WriteReportStream(TTabulon& report);
// What the control writes it must read again: a stream larger than its
// readers take (MaxStreamBytes) is refused with TabulonError(E_INVALIDARG),
// before a file, a string or the clipboard gets it.
void CheckStreamReadable(const TTabulon& report, size_t bytes);

// Applies a stream to a report its caller has cleared (ClearReport). True
// when the end byte was reached with every check passed. A damaged stream
// ends the read with false where the damage is, never reading past its
// bytes; what was applied before stays. The grid stays whole: the counts
// pass the size limits and fit the bytes before anything is allocated,
// blocks 0x20 and 0x30 come once, in this order, before any cell, the
// headers' sums fit in 32 bits, cells lie within them and merged blocks
// are only those merging makes. Throws for a value the control cannot take
// (a bitmap that is none). A failed read says in `damage` what is wrong:
// too short, not beginning with the magic, no end byte, or the offset where
// the damage was met.
bool ReadReportStream(TTabulon& report, std::string_view stream, std::string* damage = nullptr);
// The two reports trade what a stream holds and ReadReportStream sets: the
// grid, its headers and cells, the charts, the print and database settings,
// the background picture, the strips' and new cells' sizes, the new cells'
// font and the flags of block 0x20. View state, seams and services stay.
void SwapReadReport(TTabulon& a, TTabulon& b);

// ---- What the range stream shares ----
inline constexpr char kStreamMagic[] = "TABULON";
// Magic and version record.
void WriteStreamHead(TStreamWriter& out, const TTabulon& report);
// The picture as a Windows bitmap file.
std::string BitmapFileBytes(const QImage& image);
// A cell's sub-records 2 to 29, those whose condition holds.
void WriteCellRecords(TStreamWriter& out, const TReportCell& cell);
// The chart's 0x50 block.
void WriteChartBlock(TStreamWriter& out, const TChartData& chart);
// Reads a stream's records: the magic, then up to the end byte the version
// record skipped and each block read by the reader's Properties (0x20),
// Headers (0x30), Cell (0x40) or Chart (0x50), which say whether to go on.
// True when the end byte was reached; false at the first other tag or at
// damage.
template <class TReader>
bool ReadStreamRecords(TStreamReader& in, TReader& reader) {
    std::string_view magic;
    if (!in.Raw(7, magic) || magic != kStreamMagic) return false;
    for (uint8_t tag; in.Byte(tag);) {
        std::string version;
        const bool ok = tag == 0xFF   ? true
                        : tag == 0x10 ? in.Str(1, version)
                        : tag == 0x20 ? reader.Properties()
                        : tag == 0x30 ? reader.Headers()
                        : tag == 0x40 ? reader.Cell()
                        : tag == 0x50 ? reader.Chart()
                                      : false;
        if (!ok) return false;
        if (tag == 0xFF) return true;
    }
    return false;
}

// The database definition: sub-records 33 to 46 of block 0x20, and one of
// them read (false when it is damaged or the tag is none of them).
void WriteDatabaseRecords(TStreamWriter& out, const TTabulon& report);
bool ReadDatabaseRecord(TStreamReader& in, TTabulon& report, uint8_t tag);

// Where a cell block's record lands and what it may merge: with `rebase`
// a master's block moves with the cell and the cell keeps its place (the
// range stream), else the block must start at the cell and the place read
// must lie within the headers' sums (the report stream); either way a
// block must end by (lastCol, lastRow) and in the grid, and cover only
// plain cells.
struct TCellTarget {
    int col = 0;
    int row = 0;
    bool rebase = false;
    int lastCol = 0;
    int lastRow = 0;
    int64_t width = 0;  // the headers' sums: a cell's place and size lie within them
    int64_t height = 0;
};
// Reads the sub-records of the cell block that begins after its tag; false
// when it is damaged. The caller stores the cell's text.
bool ReadCellBlock(TTabulon& report, TStreamReader& in, const TCellTarget& target);

// A chart block's record, as read.
struct TChartRecord {
    int Id = 0;
    std::string Name;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::string TitleText, HorizontalText, VerticalText;
    std::string FontName;
    int FontSize = 0;
    struct TSeries {
        int Kind = 0;  // as stored: type - 1
        std::string SignText, DataText;
        std::vector<int> Cols, Rows;
    };
    std::vector<TSeries> Series;
};
// Reads the chart block that begins after its tag; false when it is
// damaged.
bool ReadChartBlock(TStreamReader& in, TChartRecord& chart);
// Appends the chart of a record to Charts with its chart object parked
// off the panel (MoveChartPanels places it), its texts and its series.
TChartData& AddChart(TTabulon& report, const TChartRecord& record);

}  // namespace tabulon
