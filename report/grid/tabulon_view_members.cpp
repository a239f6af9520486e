// The view members of the interface: scrolling, frozen ranges, the
// selection as the host sets and reads it, the view properties, the best
// sizes and the editor's end.
#include "report/grid/grid_structure.h"
#include "report/grid/member_support.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/text_layout.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

// LeftCol / TopRow put: through the bar, whose handler fires the event.
HRESULT PutScrollStart(TTabulon& r, bool horizontal, int32_t value) {
    // The value is 1-based, as the host sees it; anything outside the grid is ignored with S_OK.
    if (value < 1 || value > (horizontal ? r.ColCount : r.RowCount)) return S_OK;
    // An open edit is committed before the view moves, and the editing state ends with it.
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    SetScrollPosition(r, horizontal, value);
    return S_OK;
}

// Takes a 1-based range, where 0, 0 removes the freeze. The start is stored 0-based but the end as
// given, so the stored end is also the 0-based index of the first scrolling column: 2 to 3 is
// stored as 1 and 3, and scrolling starts at index 3, the fourth column.
HRESULT SetFrozen(TTabulon& r, bool horizontal, int32_t start, int32_t end) {
    // A frozen range always leaves a scrolling column (row).
    if (start < 0 || end < 0 || end < start || end >= (horizontal ? r.ColCount : r.RowCount))
        return S_OK;
    return r.Mutate([&] {
        // References, so the assignments below write straight into the report's fields for the
        // chosen direction.
        int& frozenStart = horizontal ? r.FrozenColStart : r.FrozenRowStart;
        int& frozenEnd = horizontal ? r.FrozenColEnd : r.FrozenRowEnd;
        int& first = horizontal ? r.LeftCol : r.TopRow;
        // Lives until the end of the step and so covers the bar update and the scroll position set
        // below.
        TBarUnbound unbound(horizontal ? r.HorzBar : r.VertBar);
        if (start > 0) {
            frozenStart = start - 1;
        } else {
            // Without a start, a view that had a frozen range returns to the beginning. This has
            // to read the old frozenEnd, so it stands before the new one is stored.
            if (frozenEnd > 0) first = 0;
            frozenStart = 0;
        }
        frozenEnd = end;
        // The scrolled start may not lie inside the frozen range. It is settled here because the
        // visible count and the bar are worked out after it.
        first = std::max(first, frozenEnd);
        (horizontal ? r.VisibleColCount : r.VisibleRowCount) = VisibleCount(r, horizontal);
        if (horizontal)
            UpdateColScrollBar(r);
        else
            UpdateRowScrollBar(r);
        // first is 0-based, the scroll position 1-based.
        SetScrollPosition(r, horizontal, first + 1);
        MoveChartPanels(r, horizontal);
    });
}

void GetFrozen(const TTabulon& r, bool horizontal, int32_t& start, int32_t& end) {
    // An end of 0 means nothing is frozen and gives 0, 0. Otherwise the start is turned back to
    // 1-based, so a range set as 2 to 3 reads as 2 and 3; one set with start 0 reads with start 1.
    const int frozenEnd = horizontal ? r.FrozenColEnd : r.FrozenRowEnd;
    start = frozenEnd != 0 ? (horizontal ? r.FrozenColStart : r.FrozenRowStart) + 1 : 0;
    end = frozenEnd;
}

// PoleWidth / PoleHeight put.
HRESULT PutPoleSize(TTabulon& r, bool horizontal, int32_t value) {
    // As wide as a column at most: the painter adds it to screen places.
    if (value < 0 || value > kMaxColumnWidth) return S_OK;
    // The order matters: the new size is stored and the panels laid out first, then the visible
    // count is taken, and the scroll start and bar are adjusted last.
    return r.Mutate([&] {
        (horizontal ? r.PoleWidth : r.PoleHeight) = value;
        (horizontal ? r.RowPole.Size : r.ColPole.Size) = value;  // the header's thickness
        // The report can exist without a view; the sizes are then stored with no panels to lay
        // out.
        if (r.View) r.View->LayoutPanels();
        MoveChartPanels(r, horizontal);
        (horizontal ? r.VisibleColCount : r.VisibleRowCount) = VisibleCount(r, horizontal);
        PullBackScrollStart(r, horizontal);
        if (horizontal)
            UpdateColScrollBar(r);
        else
            UpdateRowScrollBar(r);
    });
}

// RightWidth / BottomHeight put: the strip's own resize handlers stay out.
HRESULT PutStripSize(TTabulon& r, bool horizontal, int32_t value) {
    // Negative sizes and those above the column limit are ignored, and the old size stays.
    if (value < 0 || value > kMaxColumnWidth) return S_OK;
    return r.Mutate(
        [&] {
            (horizontal ? r.RightWidth : r.BottomHeight) = value;
            if (r.View) {
                // Switched off just around the layout, so that the resize caused here is not
                // handled as if the strip had been dragged, and switched on again at once.
                r.StripResizeBound = false;
                r.View->LayoutPanels();
                r.StripResizeBound = true;
            }
            (horizontal ? r.VisibleColCount : r.VisibleRowCount) = VisibleCount(r, horizontal);
            // A changed strip alters how many columns (rows) fit, so the start is corrected after
            // the visible count and before the bar.
            PullBackScrollStart(r, horizontal);
            if (horizontal)
                UpdateColScrollBar(r);
            else
                UpdateRowScrollBar(r);
        },
        true);
}

// Stored; Saved cleared; nothing else.
template <class T>
HRESULT StoreSetting(TTabulon& r, T& field, T value) {
    // No repaint here: the callers store defaults and fonts, and the grid on screen is not redrawn
    // for them.
    field = value;
    r.Saved = false;
    return S_OK;
}

// Stored; repainted when Painted.
template <class T>
HRESULT StoreShown(TTabulon& r, T& field, T value) {
    // Leaves Saved alone; a property that counts as a change to the report has to clear it before
    // calling this.
    field = value;
    r.RepaintIfPainted();
    return S_OK;
}

}  // namespace

// ---- Scrolling and frozen ranges ----

HRESULT TabulonControl::Impl_get_LeftCol(int32_t& Value) {
    // The stored start is 0-based, so index 0 reads as column 1.
    return Read(Value, report_->LeftCol + 1);
}
HRESULT TabulonControl::Impl_put_LeftCol(int32_t Value) {
    return PutScrollStart(*report_, true, Value);
}
HRESULT TabulonControl::Impl_get_TopRow(int32_t& Value) { return Read(Value, report_->TopRow + 1); }
HRESULT TabulonControl::Impl_put_TopRow(int32_t Value) {
    return PutScrollStart(*report_, false, Value);
}

HRESULT TabulonControl::Impl_SetFrozenCol(int32_t aFrozenStart, int32_t aFrozenEnd) {
    return SetFrozen(*report_, true, aFrozenStart, aFrozenEnd);
}
HRESULT TabulonControl::Impl_SetFrozenRow(int32_t aFrozenStart, int32_t aFrozenEnd) {
    return SetFrozen(*report_, false, aFrozenStart, aFrozenEnd);
}
HRESULT TabulonControl::Impl_GetFrozenCol(int32_t& FrozenStart, int32_t& FrozenEnd) {
    GetFrozen(*report_, true, FrozenStart, FrozenEnd);
    return S_OK;
}
HRESULT TabulonControl::Impl_GetFrozenRow(int32_t& FrozenStart, int32_t& FrozenEnd) {
    GetFrozen(*report_, false, FrozenStart, FrozenEnd);
    return S_OK;
}
HRESULT TabulonControl::Impl_get_DisplayColCount(int32_t& Value) {
    // The scrolling page plus everything up to the frozen end: a page of 6 with the freeze ending
    // at column 2 gives 8.
    return Read(Value, ScrollPageSize(*report_, true) + report_->FrozenColEnd);
}
HRESULT TabulonControl::Impl_get_DisplayRowCount(int32_t& Value) {
    return Read(Value, ScrollPageSize(*report_, false) + report_->FrozenRowEnd);
}

// ---- Selection ----

HRESULT TabulonControl::Impl_SetSelectCell(int32_t aCol1, int32_t aRow1, int32_t aCol2,
                                           int32_t aRow2) {
    TTabulon& r = *report_;
    // Zero passes on purpose, since it asks for clearing; negative, reversed or too large
    // coordinates leave the selection as it was.
    if (aCol1 < 0 || aRow1 < 0 || aCol2 > r.ColCount || aRow2 > r.RowCount || aCol2 < aCol1 ||
        aRow2 < aRow1)
        return S_OK;
    const bool select = aCol1 > 0 && aRow1 > 0;
    if (select) {
        // Only whole blocks can be selected.
        int c1 = aCol1 - 1, r1 = aRow1 - 1, c2 = aCol2 - 1, r2 = aRow2 - 1;
        ExpandToMergedBlocks(r, c1, r1, c2, r2);
        // A rectangle that cuts through a merged block is refused, not widened: with A1:B2 merged,
        // asking for A1 alone changes nothing.
        if (c1 != aCol1 - 1 || r1 != aRow1 - 1 || c2 != aCol2 - 1 || r2 != aRow2 - 1) return S_OK;
    }
    return r.MutateView([&] {
        // The second corner is tested again in case the grid has become smaller by now; a
        // rectangle that no longer fits clears the selection.
        if (select && InGrid(r, aCol2, aRow2)) {
            r.SelectCol1 = aCol1 - 1;
            r.SelectRow1 = aRow1 - 1;
            r.SelectCol2 = aCol2 - 1;
            r.SelectRow2 = aRow2 - 1;
            r.InputCol = r.SelectCol1;
            r.InputRow = r.SelectRow1;
        } else {
            // -1 marks no selection and no input cell. The getters add 1, so the host reads zeros.
            r.SelectCol1 = r.SelectRow1 = r.SelectCol2 = r.SelectRow2 = -1;
            r.InputCol = r.InputRow = -1;
        }
        // A selection set by the host is a plain rectangle, even when it covers whole columns or
        // rows.
        r.WholeColsSelected = r.WholeRowsSelected = false;
        // Comes last, because the input cell must already be the new one when the editor is shown.
        r.Hooks->ShowCellEditor(r);
    });
}

HRESULT TabulonControl::Impl_GetSelectCell(int32_t& Col1, int32_t& Row1, int32_t& Col2,
                                           int32_t& Row2) {
    Col1 = report_->SelectCol1 + 1;
    Row1 = report_->SelectRow1 + 1;
    Col2 = report_->SelectCol2 + 1;
    Row2 = report_->SelectRow2 + 1;
    return S_OK;
}

HRESULT TabulonControl::Impl_GetInputCell(int32_t& Col, int32_t& Row) {
    // Gives 0, 0 when there is no input cell.
    Col = report_->InputCol + 1;
    Row = report_->InputRow + 1;
    return S_OK;
}

// Keeps the first colour whole and also splits both colours into parts, three for each, in
// SelectColorRGB.
HRESULT TabulonControl::Impl_SetCellSelectColor(int32_t aColor1, int32_t aColor2) {
    TTabulon& r = *report_;
    r.CellSelectColor1 = static_cast<TColor>(aColor1);
    int i = 0;
    // The low byte comes first: 660520 (0x0A1428) is split into 40, 20 and 10. The first colour
    // fills places 0 to 2, the second 3 to 5. The last part is not reduced to a byte, so no bits
    // above the low 24 are lost.
    for (int32_t c : {aColor1, aColor2}) {
        r.SelectColorRGB[i++] = c % 256;
        r.SelectColorRGB[i++] = (c / 256) % 256;
        r.SelectColorRGB[i++] = (c / 256) / 256;
    }
    r.RepaintIfPainted();
    return S_OK;
}

HRESULT TabulonControl::Impl_GetCellSelectColor(int32_t& Color1, int32_t& Color2) {
    const std::array<int, 6>& rgb = report_->SelectColorRGB;
    Color1 = static_cast<int32_t>(report_->CellSelectColor1);
    // Rebuilds the second colour from its three parts, the highest at index 5: 10 * 65536 + 20 *
    // 256 + 40 gives 660520 again.
    Color2 = rgb[5] * 65536 + rgb[4] * 256 + rgb[3];
    return S_OK;
}

// ---- View properties ----

HRESULT TabulonControl::Impl_get_PoleWidth(int32_t& Value) {
    return Read(Value, report_->PoleWidth);
}
HRESULT TabulonControl::Impl_put_PoleWidth(int32_t Value) {
    return PutPoleSize(*report_, true, Value);
}
HRESULT TabulonControl::Impl_get_PoleHeight(int32_t& Value) {
    return Read(Value, report_->PoleHeight);
}
HRESULT TabulonControl::Impl_put_PoleHeight(int32_t Value) {
    return PutPoleSize(*report_, false, Value);
}
HRESULT TabulonControl::Impl_get_RightWidth(int32_t& Value) {
    return Read(Value, report_->RightWidth);
}
HRESULT TabulonControl::Impl_put_RightWidth(int32_t Value) {
    return PutStripSize(*report_, true, Value);
}
HRESULT TabulonControl::Impl_get_BottomHeight(int32_t& Value) {
    return Read(Value, report_->BottomHeight);
}
HRESULT TabulonControl::Impl_put_BottomHeight(int32_t Value) {
    return PutStripSize(*report_, false, Value);
}

HRESULT TabulonControl::Impl_get_CellWidth(int32_t& Value) {
    return Read(Value, report_->CellWidth);
}
HRESULT TabulonControl::Impl_put_CellWidth(int32_t Value) {
    // Checked before storing, so a width that fails the check does not reach the field. Existing
    // columns are not touched here.
    CheckCellSize(Value, kMaxColumnWidth, "列宽");
    return StoreSetting(*report_, report_->CellWidth, Value);
}
HRESULT TabulonControl::Impl_get_CellHeight(int32_t& Value) {
    return Read(Value, report_->CellHeight);
}
HRESULT TabulonControl::Impl_put_CellHeight(int32_t Value) {
    CheckCellSize(Value, kMaxRowHeight, "行高");
    return StoreSetting(*report_, report_->CellHeight, Value);
}
HRESULT TabulonControl::Impl_get_FontName(std::u16string& Value) {
    // The name is held in GBK and widened for the host on each read.
    Value = GbkToWide(report_->FontName);
    return S_OK;
}
HRESULT TabulonControl::Impl_put_FontName(const std::u16string& Value) {
    // StreamText converts the name and gets the byte limit before anything is stored.
    return StoreSetting(*report_, report_->FontName,
                        StreamText(Value, kMaxShortTextBytes, "字体名"));
}
HRESULT TabulonControl::Impl_get_FontSize(int32_t& Value) { return Read(Value, report_->FontSize); }
HRESULT TabulonControl::Impl_put_FontSize(int32_t Value) {
    // A size that fails the test is dropped silently, and Saved is not cleared.
    if (!IsFontSize(Value)) return S_OK;
    return StoreSetting(*report_, report_->FontSize, static_cast<int>(Value));
}

HRESULT TabulonControl::Impl_get_PoleSelectColor(int32_t& Value) {
    return Read(Value, report_->PoleSelectColor);
}
HRESULT TabulonControl::Impl_put_PoleSelectColor(int32_t Value) {
    // Repaints but does not mark the report as changed; the two separator colours behave alike.
    return StoreShown(*report_, report_->PoleSelectColor, static_cast<TColor>(Value));
}
HRESULT TabulonControl::Impl_get_PoleSeparatorColor(int32_t& Value) {
    return Read(Value, report_->PoleSeparatorColor);
}
HRESULT TabulonControl::Impl_put_PoleSeparatorColor(int32_t Value) {
    return StoreShown(*report_, report_->PoleSeparatorColor, static_cast<TColor>(Value));
}
HRESULT TabulonControl::Impl_get_CellSeparatorColor(int32_t& Value) {
    return Read(Value, report_->CellSeparatorColor);
}
HRESULT TabulonControl::Impl_put_CellSeparatorColor(int32_t Value) {
    return StoreShown(*report_, report_->CellSeparatorColor, static_cast<TColor>(Value));
}
HRESULT TabulonControl::Impl_get_PoleColor(int32_t& Value) {
    return Read(Value, report_->PoleColor);
}
HRESULT TabulonControl::Impl_put_PoleColor(int32_t Value) {
    // Not done through StoreShown, because the layout has to come between storing the colour and
    // repainting.
    report_->PoleColor = static_cast<TColor>(Value);
    if (report_->View) report_->View->LayoutPanels();  // the corner and headers take it
    report_->RepaintIfPainted();
    return S_OK;
}

HRESULT TabulonControl::Impl_get_GridLine(bool& Value) { return Read(Value, report_->GridLine); }
HRESULT TabulonControl::Impl_put_GridLine(bool Value) {
    // Cleared here because StoreShown does not do it: showing grid lines counts as a change to the
    // report.
    report_->Saved = false;
    return StoreShown(*report_, report_->GridLine, Value);
}
HRESULT TabulonControl::Impl_get_DisplayZero(bool& Value) {
    return Read(Value, report_->DisplayZero);
}
HRESULT TabulonControl::Impl_put_DisplayZero(bool Value) {
    report_->Saved = false;
    return StoreShown(*report_, report_->DisplayZero, Value);
}
HRESULT TabulonControl::Impl_get_SeparatorLine(bool& Value) {
    return Read(Value, report_->SeparatorLine);
}
HRESULT TabulonControl::Impl_put_SeparatorLine(bool Value) {
    // Unlike GridLine, this leaves Saved as it is.
    return StoreShown(*report_, report_->SeparatorLine, Value);
}
HRESULT TabulonControl::Impl_get_PoleReadOnly(bool& Value) {
    return Read(Value, report_->PoleReadOnly);
}
HRESULT TabulonControl::Impl_put_PoleReadOnly(bool Value) {
    // Just a flag for later input: nothing is repainted, and an open editor is not closed here.
    report_->PoleReadOnly = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_CellReadOnly(bool& Value) {
    return Read(Value, report_->CellReadOnly);
}
HRESULT TabulonControl::Impl_put_CellReadOnly(bool Value) {
    report_->CellReadOnly = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_EnterTo(int32_t& Value) { return Read(Value, report_->EnterTo); }
HRESULT TabulonControl::Impl_put_EnterTo(int32_t Value) {
    // Values outside 0 to 3 keep the previous setting and still report S_OK.
    if (Value >= 0 && Value <= 3) report_->EnterTo = Value;
    return S_OK;
}

// ---- Best sizes and the editor ----

HRESULT TabulonControl::Impl_GetColBestWidth(int32_t aCol, int32_t& Value) {
    // The qualified name calls the free function, which takes a 0-based column. A column outside
    // the grid gives 0 instead of an error.
    Value =
        aCol >= 1 && aCol <= report_->ColCount ? tabulon::GetColBestWidth(*report_, aCol - 1) : 0;
    return S_OK;
}
HRESULT TabulonControl::Impl_GetRowBestHeight(int32_t aRow, int32_t& Value) {
    Value =
        aRow >= 1 && aRow <= report_->RowCount ? tabulon::GetRowBestHeight(*report_, aRow - 1) : 0;
    return S_OK;
}

// Ends the edit either way: cancelling and committing go through different hooks, and Editing is
// cleared after whichever ran.
HRESULT TabulonControl::Impl_EndEditCell(bool aCancel) {
    if (aCancel)
        report_->Hooks->CancelCellEditor(*report_);
    else
        report_->Hooks->CommitCellEditor(*report_);
    report_->Editing = false;
    return S_OK;
}

}  // namespace tabulon
