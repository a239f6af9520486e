#pragma once
// The members of the report grid control that the editor's member-list
// windows use. Columns and rows count from 1; column 0 and row 0 are the
// headers. Every member ignores cells outside the grid. Strings are UTF-8.
#include <functional>
#include <string>

class QWidget;

namespace plenarium {

class IMemberGrid {
public:
    virtual ~IMemberGrid() = default;
    // The widget that shows the grid (placed in the window's panel).
    virtual QWidget* GridWidget() = 0;
    virtual int ColCount() const = 0;
    // 0 or less, or the current value, is ignored; columns are added or
    // removed at the end.
    virtual void SetColCount(int value) = 0;
    virtual int RowCount() const = 0;
    // As SetColCount, for rows.
    virtual void SetRowCount(int value) = 0;
    virtual void SetCellFontSize(int col, int row, int size) = 0;
    virtual void SetCellValue(int col, int row, const std::string& value) = 0;
    // Empty for a cell outside the grid.
    virtual std::string GetCellValue(int col, int row) const = 0;
    // The width of the row titles' column, in pixels.
    virtual void SetRowHeaderWidth(int width) = 0;
    // Orientation 0: the title of column `index`; 1: of row `index`.
    virtual void SetPoleText(int orientation, int index, const std::string& text) = 0;
    // Makes the cell a drop-down cell with the list `listText` (items
    // separated by line breaks) and clears its value.
    virtual void SetDropCell(int col, int row, const std::string& listText) = 0;
    // Painting off until ValidatePaint, which repaints.
    virtual void InvalidatePaint() = 0;
    virtual void ValidatePaint() = 0;
    // Corners of the selected range; all 0 when nothing is selected.
    virtual void GetSelectCell(int& col1, int& row1, int& col2, int& row2) const = 0;
    // Deletes `count` columns from `col` (cut at the last one); ignored for a
    // column outside 1..ColCount, a count of 0 or less, and when it would
    // delete every column.
    virtual void DeleteCol(int col, int count) = 0;
    // Stores the text of an open in-place editor into its cell and closes it.
    virtual void EndEdit() = 0;

    // The left mouse button went down on cell (col, row).
    std::function<void(int col, int row)> OnCellLDown;
    // The list of drop-down cell (col, row) is about to open; `listText`
    // holds the cell's list and what the handler leaves in it is shown.
    std::function<void(int col, int row, std::string& listText)> OnDropDown;
};

}  // namespace plenarium
