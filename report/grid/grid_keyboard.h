#pragma once
// The keyboard on the grid: the form sees every key first (ActiveFormKeyDown)
// and consumes none; the key then goes on to the focused editor. Keys move
// the input cell, scroll by pages, commit or cancel the editor, open it for
// typing and toggle check and radio cells.
#include "report/grid/tabulon.h"

namespace tabulon {

// A key going down: the Qt key and modifiers.
void ActiveFormKeyDown(TTabulon& report, int qtKey, int qtModifiers);

// The cell a move from (col, row) lands on: 0 right, 1 down, 2 left, 3 up,
// wrapping through the grid; with `followNext` a cell's NextCol/NextRow in
// the grid win. Covered cells and hidden columns and rows are passed over;
// the start cell is never the result. No input cell (-1): the first
// selectable cell in column order.
bool MoveToNextCell(const TTabulon& report, int direction, int col, int row, bool followNext,
                    int& newCol, int& newRow);

// Makes (col, row) the input cell and the selection its block, scrolls it
// into view, prepares its editor, repaints and fires OnInputChange and
// OnSelectChange.
void MoveInputCell(TTabulon& report, int col, int row);

}  // namespace tabulon
