#pragma once
// The mouse on the cells and on the headers: hit tests, selecting and
// extending, the clickable parts the painter records in HotZones (drop-down
// buttons, push buttons, check boxes, radio options, links), the drags that
// scroll by themselves, the hover cursor and the cell-note hint, and the
// header's column and row resizing. Coordinates are cell-panel pixels for
// the cells and header pixels (0 at the first frozen or scrolled column or
// row) for the headers. Window-free: the view does the timing, the cursor
// and the hint windows.
#include "report/grid/tabulon.h"

namespace tabulon {

enum class TMouseButton { Left, Right, Middle };

// The 0-based column (row) under a cell-panel x (y): only between the
// header and the scroll-bar strip, frozen columns first, then from
// LeftCol; a right boundary pixel belongs to its column. -1 outside.
int ColumnAtPanel(const TTabulon& report, int x);
int RowAtPanel(const TTabulon& report, int y);

// The cell panel.
void pnl_cellMouseDown(TTabulon& report, TMouseButton button, bool shift, int x, int y);
void pnl_cellMouseMove(TTabulon& report, bool shift, int x, int y);
void pnl_cellMouseUp(TTabulon& report, TMouseButton button, bool shift, int x, int y);
// The double click stands for the second mouse-down of a double click.
void pnl_cellDblClick(TTabulon& report);

// The headers (orientation 0 the column header, 1 the row header), in
// header pixels along the header.
void HeaderMouseDown(TTabulon& report, int orientation, TMouseButton button, bool shift, int pos);
void HeaderMouseMove(TTabulon& report, int orientation, bool shift, int pos);
void HeaderMouseUp(TTabulon& report, int orientation, TMouseButton button, int pos);
void HeaderDblClick(TTabulon& report, int orientation);
// The corner button (and Ctrl+A): selects the whole grid.
void pnl_selectMouseDown(TTabulon& report);

// One step of a drag that scrolls by itself, when the view's timer runs out.
void DragTick(TTabulon& report);

}  // namespace tabulon
