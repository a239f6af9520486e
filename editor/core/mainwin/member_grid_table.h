#pragma once
// The member grid the member-list windows hold until the report control
// takes its place: a QTableWidget behind IMemberGrid. Header row and
// column are the table's own headers.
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

    int ColCount() const override { return columnCount(); }
    void SetColCount(int value) override;
    int RowCount() const override { return rowCount(); }
    void SetRowCount(int value) override;
    void SetCellFontSize(int col, int row, int size) override;
    void SetCellValue(int col, int row, const std::string& value) override;
    std::string GetCellValue(int col, int row) const override;
    void SetRowHeaderWidth(int width) override;
    void InvalidatePaint() override;
    void ValidatePaint() override;
    void GetSelectCell(int& col1, int& row1, int& col2, int& row2) const override;
    void DeleteCol(int col, int count) override;

private:
    QTableWidgetItem* Cell(int col, int row, bool create);
};

// Makes a member grid inside `parent`; the windows that hold one call it.
using MemberGridFactory = std::function<std::unique_ptr<TMemberGridTable>(QWidget* parent)>;

// The factory the start-up registers; null before registration.
const MemberGridFactory& RegisteredMemberGrid();
// The start-up's registration step: installs `factory` (the table when
// none is given) after trying it once; the failure's text when it cannot
// make a grid.
std::optional<std::string> RegisterMemberGrid(MemberGridFactory factory = {});
void UnregisterMemberGrid();

}  // namespace plenarium
