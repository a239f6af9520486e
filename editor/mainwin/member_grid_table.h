#pragma once
// The simple member grid: a QTableWidget behind IMemberGrid, used where the
// report control is not loaded. Header row and column are the table's own
// headers. A press on a cell fires OnCellLDown; a drop-down cell edits in a
// combo box whose items OnDropDown gives.
#include <QTableWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/core/member_grid.h"

namespace plenarium {

class TMemberGridTable : public QTableWidget, public IMemberGrid {
public:
    explicit TMemberGridTable(QWidget* parent = nullptr);

    QWidget* GridWidget() override { return this; }
    int ColCount() const override { return columnCount(); }
    void SetColCount(int value) override;
    int RowCount() const override { return rowCount(); }
    void SetRowCount(int value) override;
    void SetCellFontSize(int col, int row, int size) override;
    void SetCellValue(int col, int row, const std::string& value) override;
    std::string GetCellValue(int col, int row) const override;
    void SetRowHeaderWidth(int width) override;
    void SetPoleText(int orientation, int index, const std::string& text) override;
    void SetDropCell(int col, int row, const std::string& listText) override;
    void InvalidatePaint() override;
    void ValidatePaint() override;
    void GetSelectCell(int& col1, int& row1, int& col2, int& row2) const override;
    void DeleteCol(int col, int count) override;
    void EndEdit() override;

    // The list a drop-down cell holds; none for another cell.
    std::optional<std::string> DropList(int col, int row) const;
    // The items the cell's list shows when it opens (OnDropDown asked).
    std::vector<std::string> OpenList(int col, int row);

private:
    QTableWidgetItem* Cell(int col, int row, bool create);
};

// Makes a member grid inside `parent`; the windows that hold one call it.
using MemberGridFactory = std::function<std::unique_ptr<IMemberGrid>(QWidget* parent)>;

// The factory the start-up registers; null before registration.
const MemberGridFactory& RegisteredMemberGrid();
// A member grid from the registered factory, the simple grid when none is
// registered; a child of `parent`.
IMemberGrid* MakeMemberGrid(QWidget* parent);
// The start-up's registration step: installs `factory` (the simple grid when
// none is given) after trying it once; the failure's text when it cannot
// make a grid.
std::optional<std::string> RegisterMemberGrid(MemberGridFactory factory = {});
void UnregisterMemberGrid();

}  // namespace plenarium
