#include "report/grid/grid_keyboard.h"

#include <Qt>

#include "platform/com/variant.h"
#include "tabulon/tabulon_host.h"

#include "report/grid/cell_editors.h"
#include "report/grid/cell_format.h"
#include "report/grid/gbk_text.h"
#include "report/grid/grid_mouse.h"
#include "report/grid/grid_structure.h"
#include "report/grid/grid_support.h"
#include "report/grid/tabulon_error.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

namespace {

bool Selectable(const TTabulon& r, int col, int row) {
    const TReportCell& c = r.Cells[col][row];
    return c.CellSign != 2 && c.Width != 0 && c.Height != 0;
}

// A typing key: one that gives text (its code is the character), Space and
// Backspace.
bool TypingKey(int key) {
    return key == Qt::Key_Backspace || (key >= Qt::Key_Space && key < Qt::Key_Escape);
}

void CommitAndMove(TTabulon& r, int direction, bool followNext) {
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    int col = 0, row = 0;
    if (MoveToNextCell(r, direction, r.InputCol, r.InputRow, followNext, col, row))
        MoveInputCell(r, col, row);
}

// The next value of a radio cell: the options cycle 1 .. n; a value that is
// no number, or a cell without options, gives "0".
std::string NextRadioValue(std::string_view value, size_t options) {
    if (!IsDigitsText(value) || options == 0) return "0";
    size_t rest = 0;  // value mod options, digit by digit: any length fits
    for (char d : value) rest = (rest * 10 + static_cast<size_t>(d - '0')) % options;
    return std::to_string(rest + 1);
}

void ToggleInputCell(TTabulon& r) {
    TReportCell& cell = r.Cells[r.InputCol][r.InputRow];
    if (cell.CellType == 3)
        cell.Value = cell.Value == "1" ? "0" : "1";
    else
        cell.Value = NextRadioValue(cell.Value, cell.Lines.get().size());
    const std::string value = cell.Value.str();
    r.Hooks->StoreCellText(r, r.InputCol, r.InputRow, value, true);
    r.Saved = false;
    r.RepaintIfPainted();
}

// A member of the control's interface that a key calls. One that is not
// built yet leaves the key without effect; a failure goes to OnError.
void CallMember(TTabulon& r, FunctionRef<platform::com::HRESULT(ITabulon&)> call) {
    if (!r.Self) return;
    const platform::com::HRESULT hr = call(*r.Self);
    if (hr >= 0 || hr == platform::com::E_NOTIMPL) return;
    std::u16string text;
    if (auto* host = dynamic_cast<ITabulonHost*>(r.Self)) text = host->LastErrorText();
    throw TabulonError(hr, platform::com::Utf16ToUtf8(text));
}

bool HasSelection(const TTabulon& r) {
    return r.SelectCol1 >= 0 && r.SelectRow1 >= 0 && r.SelectCol2 >= 0 && r.SelectRow2 >= 0;
}

// Ctrl+C and Ctrl+X: the selected cells, else the selected chart.
void CopyOrCut(TTabulon& r, bool cut) {
    if (HasSelection(r)) {
        const int c1 = r.SelectCol1 + 1, r1 = r.SelectRow1 + 1, c2 = r.SelectCol2 + 1,
                  r2 = r.SelectRow2 + 1;
        CallMember(r, [&](ITabulon& t) { return cut ? t.CutCell(c1, r1, c2, r2) : t.CopyCell(c1, r1, c2, r2); });
    } else if (!r.SelectedChart.empty()) {
        const std::u16string name = GbkToWide(r.SelectedChart);
        CallMember(r, [&](ITabulon& t) { return cut ? t.CutObject(name) : t.CopyObject(name); });
    }
}

void PageUp(TTabulon& r) {
    const TScrollBarState& bar = r.VertBar;
    if (bar.Position - bar.LargeChange > bar.Min)
        SetScrollPosition(r, false, bar.Position - bar.LargeChange);
    else if (bar.Position > bar.Min)
        SetScrollPosition(r, false, bar.Min);
}

// Within a page of the end, Page Down goes to the last start, so the last
// row shows, as Page Up goes to the first.
void PageDown(TTabulon& r) {
    const TScrollBarState& bar = r.VertBar;
    if (bar.Position + bar.LargeChange < bar.Max)
        SetScrollPosition(r, false, bar.Position + bar.LargeChange);
    else if (const int last = LastScrollStart(r, false) + 1; bar.Position < last)
        SetScrollPosition(r, false, last);
}

}  // namespace

bool MoveToNextCell(const TTabulon& r, int direction, int col, int row, bool followNext,
                    int& newCol, int& newRow) {
    newCol = col;
    newRow = row;
    const int cols = r.ColCount, rows = r.RowCount;
    if (cols <= 0 || rows <= 0) return false;
    if (col < 0 || row < 0 || col >= cols || row >= rows) {
        for (int c = 0; c < cols; ++c)
            for (int w = 0; w < rows; ++w)
                if (Selectable(r, c, w)) {
                    newCol = c;
                    newRow = w;
                    return true;
                }
        return false;
    }
    if (followNext) {
        const TCellExtra& extra = r.Cells[col][row].Extra.get();
        if (extra.NextCol >= 1 && extra.NextCol <= cols && extra.NextRow >= 1 &&
            extra.NextRow <= rows) {
            newCol = extra.NextCol - 1;
            newRow = extra.NextRow - 1;
            return true;
        }
    }
    // Right and left walk the cells row by row, down and up column by
    // column; both wrap through the whole grid back to the start.
    const bool byRows = direction == 0 || direction == 2;
    const int64_t step = direction == 0 || direction == 1 ? 1 : -1;
    const int64_t total = int64_t{cols} * rows;
    const int64_t start = byRows ? int64_t{row} * cols + col : int64_t{col} * rows + row;
    for (int64_t k = 1; k < total; ++k) {
        const int64_t i = ((start + step * k) % total + total) % total;
        const int c = static_cast<int>(byRows ? i % cols : i / rows);
        const int w = static_cast<int>(byRows ? i / cols : i % rows);
        if (Selectable(r, c, w)) {
            newCol = c;
            newRow = w;
            return true;
        }
    }
    return false;
}

void MoveInputCell(TTabulon& r, int col, int row) {
    r.InputCol = col;
    r.InputRow = row;
    int c1 = col, r1 = row, c2 = col, r2 = row;
    ExpandToMergedBlocks(r, c1, r1, c2, r2);
    r.SelectCol1 = c1;
    r.SelectRow1 = r1;
    r.SelectCol2 = c2;
    r.SelectRow2 = r2;
    if (r.SelectCol1 >= r.FrozenColEnd)
        SetScrollPosition(r, true, ScrollStartFor(r, true, r.SelectCol1, r.SelectCol2) + 1);
    if (r.SelectRow1 >= r.FrozenRowEnd)
        SetScrollPosition(r, false, ScrollStartFor(r, false, r.SelectRow1, r.SelectRow2) + 1);
    r.WholeColsSelected = false;
    r.WholeRowsSelected = false;
    r.Hooks->ShowCellEditor(r);
    r.RepaintIfPainted();
    r.FireInputChange();
    r.FireSelectChange();
}

void ActiveFormKeyDown(TTabulon& r, int key, int modifiers) {
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    const bool multiline = HasInputCell(r) && r.Cells[r.InputCol][r.InputRow].Multiline;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Ctrl+Enter in a multi-line cell breaks the editor's line.
            if (ctrl && r.Editing && multiline) return;
            if (DateTimePanelOpen(r)) {
                StoreDateTimePanel(r);
                r.Saved = false;
            }
            CloseDateTimePanel(r);
            return CommitAndMove(r, r.EnterTo, true);
        case Qt::Key_Escape:
            r.Hooks->CancelCellEditor(r);
            r.Editing = false;
            return;
        case Qt::Key_PageUp: return PageUp(r);
        case Qt::Key_PageDown: return PageDown(r);
        case Qt::Key_Home:
        case Qt::Key_End: return;  // an open editor moves its caret
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (!r.Editing) CommitAndMove(r, key == Qt::Key_Left ? 2 : 0, false);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down: return CommitAndMove(r, key == Qt::Key_Up ? 3 : 1, false);
        default: break;
    }
    if (!r.Editing) {
        // The clipboard and clearing; the editor takes these keys while it is open.
        if (key == Qt::Key_Delete) {
            const int c1 = r.SelectCol1 + 1, r1 = r.SelectRow1 + 1, c2 = r.SelectCol2 + 1,
                      r2 = r.SelectRow2 + 1;
            return CallMember(r, [&](ITabulon& t) { return t.ClearData(c1, r1, c2, r2); });
        }
        if (ctrl && key == Qt::Key_A) return pnl_selectMouseDown(r);  // the corner button
        if (ctrl && (key == Qt::Key_C || key == Qt::Key_X)) return CopyOrCut(r, key == Qt::Key_X);
        if (ctrl && key == Qt::Key_V) {
            const int col = r.InputCol + 1, row = r.InputRow + 1;
            return CallMember(r, [&](ITabulon& t) { return t.Paste(col, row, -1); });
        }
    }
    if (key == Qt::Key_Space && HasInputCell(r) && !ctrl && !r.CellReadOnly) {
        const TReportCell& cell = r.Cells[r.InputCol][r.InputRow];
        if ((cell.CellType == 3 || cell.CellType == 4) && !cell.ReadOnly) return ToggleInputCell(r);
    }
    if (TypingKey(key) && !ctrl) OpenEditorForTyping(r);
}

}  // namespace tabulon
