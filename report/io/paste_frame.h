#pragma once
// What every paste into the grid does before it stores cells: the
// read-only test of the target, the split of a block at the start cell,
// the grid grown to the target and the blocks in it split. Cells are
// 0-based; sizes are counted in 64 bits, so any count from outside fits.
#include <cstdint>

namespace tabulon {

class TTabulon;

// The last column and row of a target of `cols` x `rows` cells at (col,
// row), cut at the grid's last ones.
void ClippedTargetEnd(const TTabulon& report, int col, int row, int64_t cols, int64_t rows,
                      int& endCol, int& endRow);
// A cell of the target that lies in the grid is read-only, or is covered by
// a block whose master is.
bool TargetReadOnly(const TTabulon& report, int col, int row, int64_t cols, int64_t rows);
// The block the cell belongs to becomes plain cells; its former master is
// laid out again.
void SplitBlockAt(TTabulon& report, int col, int row);
// The grid grows to hold the cell (lastCol, lastRow); both directions are
// checked against the size limits before either grows (TabulonError
// E_INVALIDARG, nothing changed).
void GrowGridTo(TTabulon& report, int64_t lastCol, int64_t lastRow);
// Every block that the rectangle touches becomes plain cells.
void SplitBlocksIn(TTabulon& report, int col1, int row1, int col2, int row2);

}  // namespace tabulon
