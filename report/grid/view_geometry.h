#pragma once
// View geometry: which columns and rows the control shows and where. The
// scrolled origin (LeftCol, TopRow), the frozen ranges that stay in view,
// how many columns and rows fit, the two scroll bars (TScrollBarState, the
// window only mirrors them) and the wheel, the screen position of a cell,
// and the placing of chart windows. Every operation has a column form
// (`horizontal` true: widths, LeftCol, frozen columns, PoleWidth,
// RightWidth, the client width) and a row form (heights, TopRow, ...).
#include "report/grid/tabulon.h"

namespace tabulon {

// Counts the columns shown from LeftCol in the width left after the headers,
// the scroll-bar strip and the frozen columns (the last one may be cut);
// fills ColEdges and LastColFits. The caller stores the result in
// VisibleColCount.
int VisibleCount(TTabulon& report, bool horizontal);
// The wholly visible columns: VisibleColCount, less the cut one.
int ScrollPageSize(const TTabulon& report, bool horizontal);
// The furthest useful LeftCol: the smallest start at or after the frozen
// end from which all remaining columns fit (the last column when even it
// alone does not).
int LastScrollStart(const TTabulon& report, bool horizontal);
// The start that brings columns first..last (0-based) into view.
int ScrollStartFor(const TTabulon& report, bool horizontal, int first, int last);

// Range (frozen end + 1 .. count), page size and large change of a bar.
void UpdateColScrollBar(TTabulon& report);
void UpdateRowScrollBar(TTabulon& report);
// The page size and large change of the current visible count.
void UpdateScrollPage(TTabulon& report, bool horizontal);

// Sets a bar's position, kept within Min .. Max; a change runs the bar's
// change handler while the bar is bound. The window calls it for the user.
void SetScrollPosition(TTabulon& report, bool horizontal, int position);
// Keeps a bar's change handler unbound for its lifetime.
class TBarUnbound {
public:
    explicit TBarUnbound(TScrollBarState& bar) : bar_(bar), bound_(bar.Bound) { bar.Bound = false; }
    ~TBarUnbound() { bar_.Bound = bound_; }
    TBarUnbound(const TBarUnbound&) = delete;
    TBarUnbound& operator=(const TBarUnbound&) = delete;

private:
    TScrollBarState& bar_;
    bool bound_;
};

// The change handlers of the bars (sbr_horizontalChange,
// sbr_verticalChange): commit the editor, keep the position at most
// LastScrollStart + 1, scroll, fire OnLeftChange (OnTopChange).
void ScrollBarChange(TTabulon& report, bool horizontal);
// After a change that may leave LeftCol past LastScrollStart: move the bar
// there (its change handler fires OnLeftChange).
void PullBackScrollStart(TTabulon& report, bool horizontal);
// The bottom (right) strip was resized: visible count, pull back, bar.
void StripResize(TTabulon& report, bool horizontal);
// The mouse wheel: one column or row per 240 units.
void MouseWheel(TTabulon& report, int delta);
// Places every chart's window by its stored position and the scrolling.
void MoveChartPanels(TTabulon& report, bool horizontal);
// After the columns (rows) changed size or number: pagination, the shown
// count, the scroll bar.
void AfterResize(TTabulon& report, bool horizontal);

// Left (top) edge of a 0-based column (row) on the cell panel.
int CellScreenLeft(const TTabulon& report, int col);
int CellScreenTop(const TTabulon& report, int row);

// A frozen range that no longer leaves a scrolling column (row) is cut to
// count - 1, and LeftCol (TopRow) stays a column (row) of the grid.
void KeepFrozenInGrid(TTabulon& report, bool horizontal);

}  // namespace tabulon
