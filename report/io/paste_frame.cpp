#include "report/io/paste_frame.h"

#include <algorithm>

#include "report/grid/grid_structure.h"
#include "report/grid/grid_support.h"
#include "report/grid/tabulon.h"

namespace tabulon {

void ClippedTargetEnd(const TTabulon& r, int col, int row, int64_t cols, int64_t rows, int& endCol,
                      int& endRow) {
    endCol = static_cast<int>(std::min<int64_t>(col + cols - 1, r.ColCount - 1));
    endRow = static_cast<int>(std::min<int64_t>(row + rows - 1, r.RowCount - 1));
}

bool TargetReadOnly(const TTabulon& r, int col, int row, int64_t cols, int64_t rows) {
    int endCol, endRow;
    ClippedTargetEnd(r, col, row, cols, rows, endCol, endRow);
    for (int c = std::max(col, 0); c <= endCol; ++c)
        for (int w = std::max(row, 0); w <= endRow; ++w) {
            const TReportCell& cell = r.Cells[c][w];
            if (cell.ReadOnly) return true;
            if (cell.CellSign == 2 && IsGridCell(r, cell.MasterCol, cell.MasterRow) &&
                r.Cells[cell.MasterCol][cell.MasterRow].ReadOnly)
                return true;
        }
    return false;
}

void SplitBlockAt(TTabulon& r, int col, int row) {
    if (!IsGridCell(r, col, row)) return;
    const TReportCell& cell = r.Cells[col][row];
    if (cell.CellSign == 0) return;
    // SplitRange lays out the former master.
    SplitRange(r, cell.MasterCol, cell.MasterRow, cell.EndCol, cell.EndRow);
}

void GrowGridTo(TTabulon& r, int64_t lastCol, int64_t lastRow) {
    const int64_t cols = std::max<int64_t>(r.ColCount, lastCol + 1);
    const int64_t rows = std::max<int64_t>(r.RowCount, lastRow + 1);
    CheckGridSize(cols, rows);
    r.AddColumns(static_cast<int>(cols - r.ColCount));
    r.AddRows(static_cast<int>(rows - r.RowCount));
}

void SplitBlocksIn(TTabulon& r, int col1, int row1, int col2, int row2) {
    ExpandToMergedBlocks(r, col1, row1, col2, row2);
    SplitRange(r, col1, row1, col2, row2);
}

}  // namespace tabulon
