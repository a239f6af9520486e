#pragma once
// The range stream: the report stream cut down to a rectangle of cells
// (block 0x20 with the counts, block 0x30 with the sizes, the cells'
// records without their places) or to one chart, for the clipboard and for
// copies of ranges. Cells are 0-based.
#include <cstdint>
#include <string>
#include <string_view>

namespace tabulon {

class TTabulon;

// Kind 1: the cells col1..col2 x row1..row2 (inside the grid); any other
// kind: the first chart named `chartName` (nothing but the frame when there
// is none).
std::string WriteRangeStream(TTabulon& report, uint8_t kind, int col1, int row1, int col2, int row2,
                             const std::string& chartName);
// Pastes a range stream with its top left at (col, row). endCol/endRow:
// the target's last column and row (cut at the grid's end when a read-only
// target refused it, as the caller gave them when the magic is wrong);
// after a chart, endCol holds the new chart's Id. With `applySizes` (and
// the headers not read-only) the widths and heights come along; with
// `checkTarget` a read-only target refuses the paste and a block at the
// start cell is split first. Every pasted cell fires the cell events. A
// damaged stream stops the paste where the damage is; the cells pasted so
// far stay. Throws TabulonError(E_INVALIDARG) for a range the grid's limits
// cannot take, before any change.
void PasteRangeStream(TTabulon& report, int col, int row, bool applySizes, bool checkTarget,
                      std::string_view stream, int& endCol, int& endRow);

}  // namespace tabulon
