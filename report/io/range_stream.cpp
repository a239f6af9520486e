#include "report/io/range_stream.h"

#include "report/content/chart_model.h"
#include "report/grid/grid_support.h"
#include "report/grid/tabulon.h"
#include "report/io/paste_frame.h"
#include "report/io/report_stream.h"

namespace tabulon {

namespace {

struct TRangePaste {
    TTabulon& r;
    TStreamReader in;
    const int col, row;
    const bool applySizes, checkTarget;
    int& endCol;
    int& endRow;
    int cols = 0, rows = 0;  // the range's size, once block 0x20 is read
    int c = 0, w = 0;        // the next cell block's cell

    int64_t Sum(const std::vector<int>& sizes, int to) {
        int64_t sum = 0;
        for (int i = 0; i < to; ++i) sum += sizes[static_cast<size_t>(i)];
        return sum;
    }

    // Block 0x20; false to stop (also when a read-only target refused it).
    bool Properties() {
        size_t outer;
        uint8_t tag;
        int32_t a, b;
        if (cols || !in.BeginBlock(outer) || !in.Byte(tag) || tag != 1 || !in.Int(4, a) ||
            !in.Int(4, b) || !in.Byte(tag) || tag != 0xFF || !in.EndBlock(outer) || a < 1 || b < 1)
            return false;
        // Every cell has its block: the cells must fit the bytes left.
        if (int64_t(a) * b > int64_t(in.StreamLeft() / 6)) return false;
        // 1.
        if (checkTarget && TargetReadOnly(r, col, row, a, b)) {
            ClippedTargetEnd(r, col, row, a, b, endCol, endRow);
            return false;
        }
        const int64_t lastCol = int64_t(col) + a - 1, lastRow = int64_t(row) + b - 1;
        CheckGridSize(std::max<int64_t>(r.ColCount, lastCol + 1),
                      std::max<int64_t>(r.RowCount, lastRow + 1));
        if (checkTarget) SplitBlockAt(r, col, row);
        // 2-3.
        GrowGridTo(r, lastCol, lastRow);
        SplitBlocksIn(r, col, row, static_cast<int>(lastCol), static_cast<int>(lastRow));
        // 4.
        cols = a;
        rows = b;
        endCol = static_cast<int>(lastCol);
        endRow = static_cast<int>(lastRow);
        // 5. Fresh cells at their places, of the font the writer leaves out.
        int64_t x = Sum(r.ColPole.Sizes, col);
        const int64_t top = Sum(r.RowPole.Sizes, row);
        for (int cc = col; cc <= endCol; ++cc) {
            int64_t y = top;
            for (int rw = row; rw <= endRow; ++rw) {
                TReportCell& cell = r.Cells[static_cast<size_t>(cc)][static_cast<size_t>(rw)];
                FreeCell(cell);
                r.InitCell(cell);
                cell.Font = TCellFont();
                cell.X = ClampToInt(x);
                cell.Y = ClampToInt(y);
                cell.Width = r.ColPole.Sizes[static_cast<size_t>(cc)];
                cell.Height = r.RowPole.Sizes[static_cast<size_t>(rw)];
                y += cell.Height;
            }
            x += r.ColPole.Sizes[static_cast<size_t>(cc)];
        }
        c = col;
        w = row;
        return true;
    }

    // Block 0x30: the range's widths and heights.
    bool Headers() {
        size_t outer;
        if (!cols || !in.BeginBlock(outer)) return false;
        for (uint8_t tag; in.Byte(tag);) {
            if (tag == 0xFF) return in.EndBlock(outer);
            if (tag != 1 && tag != 2) return false;
            const bool columns = tag == 1;
            const int count = columns ? cols : rows, first = columns ? col : row;
            for (int i = 0; i < count; ++i) {
                int32_t size;
                if (!in.Int(2, size)) return false;
                const int index = first + i;
                if (!applySizes || r.PoleReadOnly) continue;
                // The host's events may have changed the grid.
                if (columns && index < r.ColCount && r.ColPole.Sizes[size_t(index)] != size)
                    r.ResizeColumn(index + 1, size);
                if (!columns && index < r.RowCount && r.RowPole.Sizes[size_t(index)] != size)
                    r.ResizeRow(index + 1, size);
            }
        }
        return false;
    }

    // One 0x40 block at the next cell of the range.
    bool Cell() {
        if (!cols || c > endCol || !IsGridCell(r, c, w)) return false;
        const TCellTarget target{c, w, true, endCol, endRow};
        const bool read = ReadCellBlock(r, in, target);
        const int cellCol = c, cellRow = w;
        if (++w > endRow) {
            w = row;
            ++c;
        }
        // The value goes through the events, also that of a damaged block,
        // which is the last one; the host may change the grid.
        const TReportCell& cell =
            r.Cells[static_cast<size_t>(cellCol)][static_cast<size_t>(cellRow)];
        r.Hooks->StoreCellText(r, cellCol, cellRow, cell.Value.str(), true);
        return read;
    }

    // A 0x50 block: a new chart at the start cell, with an Id of its own.
    bool Chart() {
        TChartRecord record;
        if (!ReadChartBlock(in, record)) return false;
        if (ChartIdExists(r, record.Id)) record.Id = NextChartId(r);
        record.Name = "Chart" + std::to_string(record.Id);
        record.Left = ClampToInt(Sum(r.ColPole.Sizes, std::min(col, r.ColCount)));
        record.Top = ClampToInt(Sum(r.RowPole.Sizes, std::min(row, r.RowCount)));
        AddChart(r, record);
        endCol = record.Id;
        return true;
    }

    void Paste() { ReadStreamRecords(in, *this); }
};

}  // namespace

std::string WriteRangeStream(TTabulon& r, uint8_t kind, int col1, int row1, int col2, int row2,
                             const std::string& chartName) {
    TStreamWriter out;
    WriteStreamHead(out, r);
    if (kind == 1) {
        size_t block = out.BeginBlock(0x20);
        out.Byte(1);
        out.Int(4, col2 - col1 + 1);
        out.Int(4, row2 - row1 + 1);
        out.EndBlock(block);
        block = out.BeginBlock(0x30);
        out.Byte(1);
        for (int c = col1; c <= col2; ++c) out.Int(2, r.ColPole.Sizes[static_cast<size_t>(c)]);
        out.Byte(2);
        for (int w = row1; w <= row2; ++w) out.Int(2, r.RowPole.Sizes[static_cast<size_t>(w)]);
        out.EndBlock(block);
        for (int c = col1; c <= col2; ++c)
            for (int w = row1; w <= row2; ++w) {
                block = out.BeginBlock(0x40);
                WriteCellRecords(out, r.Cells[static_cast<size_t>(c)][static_cast<size_t>(w)]);
                out.EndBlock(block);
            }
    } else if (const TChartData* chart = FindChart(r, chartName)) {
        WriteChartBlock(out, *chart);
    }
    out.Byte(0xFF);
    return std::move(out.Bytes());
}

void PasteRangeStream(TTabulon& r, int col, int row, bool applySizes, bool checkTarget,
                      std::string_view stream, int& endCol, int& endRow) {
    TRangePaste paste{r, TStreamReader(stream), col, row, applySizes, checkTarget, endCol, endRow};
    paste.Paste();
}

}  // namespace tabulon
