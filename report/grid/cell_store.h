#pragma once
// Storing a cell's text: the one road by which a text reaches a cell's
// display text. The caller has put the raw text into the cell's Value where
// that is wanted; this makes the display text.
#include <string>

#include "report/grid/cell_format.h"

namespace tabulon {

class TTabulon;

// For the 0-based cell, in this order: OnCellChanging (the host may veto or
// rewrite: with CellChange set its text replaces the text and the Value);
// the display text by FormatType (1 and 2 for text and barcode cells, 3 for
// text, date and barcode cells, 4 for text, time and barcode cells; a text
// the format cannot read stays as it is) and its layout; OnCellChanged with
// the display text; the charts bound to the cell when UpdateChart; the
// cell's script when ExecuteScript and it has one. Events, charts and
// script only with `fireEvents`. Neither Saved nor the screen changes. A
// cell the host's events took away ends it quietly.
void StoreCellText(TTabulon& report, int col, int row, std::string text, bool fireEvents);

// The date settings of the report's locale service.
TDateSettings DateSettings(TTabulon& report);

}  // namespace tabulon
