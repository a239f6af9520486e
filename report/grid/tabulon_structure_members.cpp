// The structure members of the interface: inserting, appending and deleting
// columns and rows, the counts, merging and splitting.
#include "report/grid/grid_structure.h"
#include "report/grid/member_support.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

// Throughout these helpers horizontal means columns and its opposite rows, so one body serves both
// directions.
int Count(const TTabulon& r, bool horizontal) { return horizontal ? r.ColCount : r.RowCount; }

// The sum is made in 64 bits because the added count comes from the host: 10 rows plus 2147483647
// would overflow an int before the size could be checked.
void CheckGrowth(const TTabulon& r, bool horizontal, int64_t added) {
    if (horizontal)
        CheckGridSize(int64_t(r.ColCount) + added, r.RowCount);
    else
        CheckGridSize(r.ColCount, int64_t(r.RowCount) + added);
}

// The position is 1-based and must name an existing column (row). With 5 columns, 6 does nothing;
// adding behind the last one is left to Append. The size check precedes Mutate, so it happens
// before any step of the change.
HRESULT Insert(TTabulon& r, bool horizontal, int32_t at, int32_t count) {
    if (at < 1 || at > Count(r, horizontal) || count < 1) return S_OK;
    CheckGrowth(r, horizontal, count);
    return r.Mutate([&] {
        bool inputMoved, selectionChanged;
        if (horizontal)
            InsertColumns(r, at, count, inputMoved, selectionChanged);
        else
            InsertRows(r, at, count, inputMoved, selectionChanged);
        // Runs inside the same step, once the new count is in place.
        AfterResize(r, horizontal);
    });
}

HRESULT Append(TTabulon& r, bool horizontal, int32_t count) {
    // A zero or negative count is a successful call that changes nothing.
    if (count <= 0) return S_OK;
    CheckGrowth(r, horizontal, count);
    return r.Mutate([&] {
        if (horizontal)
            r.AddColumns(count);
        else
            r.AddRows(count);
        AfterResize(r, horizontal);
    });
}

// Deletes, then pulls the scrolled start back (with its event). True when
// the input cell moved, also onto its own coordinates with another cell's
// content under them.
bool DeleteAndPullBack(TTabulon& r, bool horizontal, int from, int count) {
    // Both flags start without a value and are filled by the delete call; only inputMoved is
    // passed on to the caller.
    bool inputMoved, selectionChanged;
    if (horizontal)
        DeleteColumns(r, from, count, inputMoved, selectionChanged);
    else
        DeleteRows(r, from, count, inputMoved, selectionChanged);
    // Must follow the deletion, since it is the smaller count that can leave the scrolled start
    // too far along.
    PullBackScrollStart(r, horizontal);
    return inputMoved;
}

// Every step of a change that may delete columns (rows); OnInputChange
// whenever the deletion moved the input cell.
HRESULT MutateDeleting(TTabulon& r, FunctionRef<bool()> change) {
    // The marks are copied before the change, because afterwards the old selection and input cell
    // can no longer be read from the report.
    const TTabulon::TCellMarks before = r.Marks();
    bool inputMoved = false;
    r.Change([&] { inputMoved = change(); },
             TTabulon::csCommit | TTabulon::csUnsave | TTabulon::csRepaint);
    // Fired after Change has returned, so the comparison is with the final marks. inputMoved
    // covers the case where the coordinates are equal but the cell under them is another one.
    r.FireMarkChanges(before, inputMoved);
    return S_OK;
}

HRESULT Delete(TTabulon& r, bool horizontal, int32_t from, int32_t count) {
    const int n = Count(r, horizontal);
    // Deleting everything is refused, so a column (row) remains: with 5 columns, from 1 count 5
    // does nothing. From 2 count 100 passes this check, and the count goes on unclipped.
    if (from < 1 || from > n || count < 1 || (from == 1 && count >= n)) return S_OK;
    return MutateDeleting(r, [&] {
        const bool inputMoved = DeleteAndPullBack(r, horizontal, from, count);
        AfterResize(r, horizontal);
        return inputMoved;
    });
}

// Setting a count adds or deletes at the end. Zero, negative and unchanged values do nothing, and
// growth is checked before the change starts.
HRESULT PutCount(TTabulon& r, bool horizontal, int32_t value) {
    const int n = Count(r, horizontal);
    if (value <= 0 || value == n) return S_OK;
    if (value > n) CheckGrowth(r, horizontal, int64_t(value) - n);
    return MutateDeleting(r, [&] {
        // Counted again, because the commit step can run events that change the grid after the
        // first count. Going from 10 to 7 deletes 3 starting at 8.
        const int now = Count(r, horizontal);
        bool inputMoved = false;
        if (value < now)
            inputMoved = DeleteAndPullBack(r, horizontal, value + 1, now - value);
        else if (horizontal)
            r.AddColumns(value - now);
        else
            r.AddRows(value - now);
        AfterResize(r, horizontal);
        return inputMoved;
    });
}

// The 1-based rectangle is inside the grid and not reversed.
bool RectangleInGrid(const TTabulon& r, int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    // The lower bounds on the first corner and the upper bounds on the second, together with the
    // order test, hold all four coordinates inside the grid.
    return c1 >= 1 && r1 >= 1 && c2 <= r.ColCount && r2 <= r.RowCount && c2 >= c1 && r2 >= r1;
}

}  // namespace

HRESULT TabulonControl::Impl_InsertCol(int32_t aCol, int32_t aCount) {
    return Insert(*report_, true, aCol, aCount);
}
HRESULT TabulonControl::Impl_InsertRow(int32_t aRow, int32_t aCount) {
    return Insert(*report_, false, aRow, aCount);
}
HRESULT TabulonControl::Impl_AppendCol(int32_t aCount) { return Append(*report_, true, aCount); }
HRESULT TabulonControl::Impl_AppendRow(int32_t aCount) { return Append(*report_, false, aCount); }
HRESULT TabulonControl::Impl_DeleteCol(int32_t aCol, int32_t aCount) {
    return Delete(*report_, true, aCol, aCount);
}
HRESULT TabulonControl::Impl_DeleteRow(int32_t aRow, int32_t aCount) {
    return Delete(*report_, false, aRow, aCount);
}
HRESULT TabulonControl::Impl_get_ColCount(int32_t& Value) { return Read(Value, report_->ColCount); }
HRESULT TabulonControl::Impl_put_ColCount(int32_t Value) { return PutCount(*report_, true, Value); }
HRESULT TabulonControl::Impl_get_RowCount(int32_t& Value) { return Read(Value, report_->RowCount); }
HRESULT TabulonControl::Impl_put_RowCount(int32_t Value) {
    return PutCount(*report_, false, Value);
}

// Merges exactly the rectangle asked for, after breaking up blocks that stick out of it. A single
// cell or a rectangle outside the grid is ignored.
HRESULT TabulonControl::Impl_MergeCell(int32_t aCol1, int32_t aRow1, int32_t aCol2, int32_t aRow2) {
    TTabulon& r = *report_;
    if (!RectangleInGrid(r, aCol1, aRow1, aCol2, aRow2) || (aCol1 == aCol2 && aRow1 == aRow2))
        return S_OK;
    return r.Mutate([&] {
        // Tested again inside the step: the grid may have shrunk since the first test, and the
        // indices below rely on it.
        if (!RectangleInGrid(r, aCol1, aRow1, aCol2, aRow2)) return;
        const int c1 = aCol1 - 1, r1 = aRow1 - 1, c2 = aCol2 - 1, r2 = aRow2 - 1;
        // Every block the rectangle touches goes whole first.
        int e1 = c1, f1 = r1, e2 = c2, f2 = r2;
        ExpandToMergedBlocks(r, e1, f1, e2, f2);
        // With A1:B2 merged, a request for B2:C3 expands to A1:C3. That whole area is split, then
        // only B2:C3 is merged, and A1 stays a single cell.
        if (e1 != c1 || f1 != r1 || e2 != c2 || f2 != r2) SplitRange(r, e1, f1, e2, f2);
        MergeRange(r, c1, r1, c2, r2);
        r.Hooks->LayoutCell(r, c1, r1);
        // Widens the selection in place, so that it does not cut through the new block.
        ExpandToMergedBlocks(r, r.SelectCol1, r.SelectRow1, r.SelectCol2, r.SelectRow2);
        // The tests for 0 come first because -1 stands for no input cell and must not index Cells.
        // The input cell then takes the selection's top left corner, which is why the selection is
        // widened before this.
        if (r.InputCol >= 0 && r.InputRow >= 0 && r.Cells[r.InputCol][r.InputRow].CellSign == 2) {
            r.InputCol = r.SelectCol1;
            r.InputRow = r.SelectRow1;
        }
    });
}

// Any cell of a merged block is enough to split it: the rectangle is first widened to the whole
// blocks it touches. Unlike merging, a single cell is therefore a valid request.
HRESULT TabulonControl::Impl_SplitCell(int32_t aCol1, int32_t aRow1, int32_t aCol2, int32_t aRow2) {
    TTabulon& r = *report_;
    if (!RectangleInGrid(r, aCol1, aRow1, aCol2, aRow2)) return S_OK;
    return r.Mutate([&] {
        if (!RectangleInGrid(r, aCol1, aRow1, aCol2, aRow2)) return;
        int c1 = aCol1 - 1, r1 = aRow1 - 1, c2 = aCol2 - 1, r2 = aRow2 - 1;
        ExpandToMergedBlocks(r, c1, r1, c2, r2);
        SplitRange(r, c1, r1, c2, r2);
    });
}

// The four parameters are both input and output: a 1-based rectangle comes in, is clipped to the
// grid and goes out widened to whole merged blocks.
HRESULT TabulonControl::Impl_GetExpandCell(int32_t& Col1, int32_t& Row1, int32_t& Col2,
                                           int32_t& Row2) {
    const TTabulon& r = *report_;
    // 64 bits keep the subtraction from overflowing for the lowest int32. In a 5 by 5 grid, 0, 0,
    // 100, 100 is clipped to 0-based 0, 0, 4, 4 and returns as 1, 1, 5, 5 or more precisely the
    // full grid.
    const int64_t c1 = std::max<int64_t>(int64_t(Col1) - 1, 0);
    const int64_t r1 = std::max<int64_t>(int64_t(Row1) - 1, 0);
    const int64_t c2 = std::min<int64_t>(int64_t(Col2) - 1, r.ColCount - 1);
    const int64_t r2 = std::min<int64_t>(int64_t(Row2) - 1, r.RowCount - 1);
    // Nothing is left after clipping, so no blocks are looked up and the clipped numbers go back
    // as they are: columns 8 to 9 of a five-column grid return as 8 and 5.
    if (c1 > c2 || r1 > r2) {
        Col1 = static_cast<int32_t>(c1 + 1);
        Row1 = static_cast<int32_t>(r1 + 1);
        Col2 = static_cast<int32_t>(c2 + 1);
        Row2 = static_cast<int32_t>(r2 + 1);
        return S_OK;
    }
    int e1 = static_cast<int>(c1), f1 = static_cast<int>(r1), e2 = static_cast<int>(c2),
        f2 = static_cast<int>(r2);
    ExpandToMergedBlocks(r, e1, f1, e2, f2);
    Col1 = e1 + 1;
    Row1 = f1 + 1;
    Col2 = e2 + 1;
    Row2 = f2 + 1;
    return S_OK;
}

}  // namespace tabulon
