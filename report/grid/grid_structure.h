#pragma once
// Grid structure: merged blocks, and inserting and deleting columns and
// rows. A block is a rectangle given by its master (top-left, CellSign 1)
// and its end; every cell of it carries the master and end, every cell but
// the master is covered (CellSign 2); the master's size is the block's.
// These operations keep the records consistent and move the selection and
// the input cell with the cells; none commits the editor, clears Saved,
// repaints or fires events (the members of the interface do). Indexes are
// 0-based unless said.
namespace tabulon {

class TTabulon;

// Grows the rectangle until it holds every block it touches; a rectangle
// with a -1 is left as it is.
void ExpandToMergedBlocks(const TTabulon& report, int& col1, int& row1, int& col2, int& row2);
// Makes the rectangle one block; the covered cells' content is reset.
void MergeRange(TTabulon& report, int col1, int row1, int col2, int row2);
// Dissolves every block cell in the rectangle (callers pass whole blocks).
void SplitRange(TTabulon& report, int col1, int row1, int col2, int row2);

// Delete `count` columns (rows) from the 1-based `from`, cut at the last;
// nothing when from is outside the grid, count < 1, or every column (row)
// would go. The flags say whether the input cell and the selection moved.
// A frozen range that no longer leaves a scrolling column (row) is cut.
void DeleteColumns(TTabulon& report, int from, int count, bool& inputMoved, bool& selectionChanged);
void DeleteRows(TTabulon& report, int from, int count, bool& inputMoved, bool& selectionChanged);
// Insert `count` new columns (rows) so that the first has the 1-based
// number `at`; nothing when at is outside the grid or count < 1. The caller
// checks the size limits first.
void InsertColumns(TTabulon& report, int at, int count, bool& inputMoved, bool& selectionChanged);
void InsertRows(TTabulon& report, int at, int count, bool& inputMoved, bool& selectionChanged);

}  // namespace tabulon
