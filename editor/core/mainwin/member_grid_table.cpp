/*
 * Adapts a QTableWidget to a grid whose cells count from 1, with row 0 and column 0 standing for
 * the headers. Reads and writes of cells go through Cell, which turns such a position into a
 * header or body item; selection and column deletion shift the indices themselves. The rest holds
 * one process-wide factory for these grids, which is replaced only after a trial grid has been
 * made.
 */
#include "editor/core/mainwin/member_grid_table.h"

#include <QHeaderView>
#include <exception>

namespace plenarium {

TMemberGridTable::TMemberGridTable(QWidget* parent) : QTableWidget(parent) {
    setObjectName("MembersList");
    setSelectionMode(QAbstractItemView::ContiguousSelection);
}

void TMemberGridTable::SetColCount(int value) {
    if (value <= 0 || value == columnCount()) return;
    setColumnCount(value);
}

void TMemberGridTable::SetRowCount(int value) {
    if (value < 0 || value == rowCount()) return;
    setRowCount(value);
}

QTableWidgetItem* TMemberGridTable::Cell(int col, int row, bool create) {
    // The upper bounds are inclusive because positions count from 1: with 3 columns, col 3 is the
    // last and maps to table column 2. The corner (0, 0) belongs to neither header and has no
    // item.
    if (col < 0 || row < 0 || col > columnCount() || row > rowCount()) return nullptr;
    if (col == 0 && row == 0) return nullptr;
    QTableWidgetItem* item = nullptr;
    if (row == 0) {
        item = horizontalHeaderItem(col - 1);
        if (!item && create) {
            item = new QTableWidgetItem;
            setHorizontalHeaderItem(col - 1, item);
        }
    } else if (col == 0) {
        item = verticalHeaderItem(row - 1);
        if (!item && create) {
            item = new QTableWidgetItem;
            setVerticalHeaderItem(row - 1, item);
        }
    } else {
        // Qt takes the row first, the reverse of this method's order. Items exist only once set,
        // so null here means an untouched cell; a new item passes to the table, which owns it.
        item = this->item(row - 1, col - 1);
        if (!item && create) {
            item = new QTableWidgetItem;
            setItem(row - 1, col - 1, item);
        }
    }
    return item;
}

void TMemberGridTable::SetCellFontSize(int col, int row, int size) {
    if (size <= 0) return;
    if (QTableWidgetItem* item = Cell(col, row, true)) {
        QFont f = item->font();
        f.setPointSize(size);
        item->setFont(f);
    }
}

void TMemberGridTable::SetCellValue(int col, int row, const std::string& value) {
    if (QTableWidgetItem* item = Cell(col, row, true)) {
        if (row > 0 && col > 0 && state() == QAbstractItemView::EditingState)
            closePersistentEditor(item);
        item->setText(QString::fromStdString(value));
    }
}

std::string TMemberGridTable::GetCellValue(int col, int row) const {
    // Casting const away changes nothing in the table, since Cell creates no item when its last
    // argument is false.
    auto* self = const_cast<TMemberGridTable*>(this);
    if (QTableWidgetItem* item = self->Cell(col, row, false)) return item->text().toStdString();
    return {};
}

void TMemberGridTable::SetRowHeaderWidth(int width) {
    if (width > 0) verticalHeader()->setFixedWidth(width);
}

void TMemberGridTable::InvalidatePaint() { setUpdatesEnabled(false); }

void TMemberGridTable::ValidatePaint() {
    // The updates flag does not count calls, so one ValidatePaint ends several InvalidatePaint
    // calls.
    setUpdatesEnabled(true);
    viewport()->update();
}

void TMemberGridTable::GetSelectCell(int& col1, int& row1, int& col2, int& row2) const {
    col1 = row1 = col2 = row2 = 0;
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) return;
    const QTableWidgetSelectionRange& r = ranges.front();
    col1 = r.leftColumn() + 1;
    row1 = r.topRow() + 1;
    col2 = r.rightColumn() + 1;
    row2 = r.bottomRow() + 1;
}

void TMemberGridTable::DeleteCol(int col, int count) {
    const int cols = columnCount();
    if (col < 1 || col > cols || count <= 0) return;
    if (col == 1 && count >= cols) return;
    const int last = std::min(cols, col + count - 1);
    // Removal runs from the right because each one shifts later columns left. With 5 columns, col
    // 4 and count 3, last is cut to 5 and table columns 4 and 3 go.
    for (int c = last; c >= col; --c) removeColumn(c - 1);
}

namespace {
MemberGridFactory& Factory() {
    static MemberGridFactory factory;
    return factory;
}
}  // namespace

const MemberGridFactory& RegisteredMemberGrid() { return Factory(); }

std::optional<std::string> RegisterMemberGrid(MemberGridFactory factory) {
    if (!factory)
        factory = [](QWidget* parent) { return std::make_unique<TMemberGridTable>(parent); };
    try {
        // The trial grid has no parent and is destroyed when the try block ends. On failure the
        // factory registered earlier stays in place.
        std::unique_ptr<TMemberGridTable> probe = factory(nullptr);
        if (!probe) return std::string("The member grid control cannot be created");
    } catch (const std::exception& e) {
        return std::string("The member grid control cannot be registered: ") + e.what();
    }
    Factory() = std::move(factory);
    return std::nullopt;
}

void UnregisterMemberGrid() { Factory() = nullptr; }

}  // namespace plenarium
