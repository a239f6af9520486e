/*
 * Implements a grid widget over QTableWidget whose columns and rows count from 1 for its host,
 * with cells that can carry a drop-down list, and keeps the factory that decides which grid a
 * window gets. A drop-down list is stored as text in the cell's item; opening an editor makes the
 * delegate ask the grid for it, which lets the host's handler refresh the text before it is split
 * into lines. MakeMemberGrid uses the registered factory and falls back to the built-in table, so
 * registration has to come first to have an effect.
 */
#include "editor/mainwin/member_grid_table.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <exception>

#include "platform/ui/language.h"

namespace plenarium {

namespace {

// The list of a drop-down cell, in the item; absent for other cells.
constexpr int kDropListRole = Qt::UserRole + 1;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The items of a list text: its lines, split at CR, LF or CR LF.
std::vector<std::string> ListItems(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    // CR LF counts as one break and an empty line inside the text stays an item, but a final break
    // adds none: "a\r\nb\n\nc\n" gives "a", "b", "", "c".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        items.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) items.push_back(text.substr(start));
    return items;
}

// Drop-down cells edit in a combo box of the list their host gives.
class DropCellDelegate : public QStyledItemDelegate {
public:
    explicit DropCellDelegate(TMemberGridTable* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const int col = index.column() + 1, row = index.row() + 1;
        // A cell without a stored list gets Qt's standard editor.
        if (!grid_->DropList(col, row)) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // The user may type a value that is not listed; NoInsert keeps it from being added to the
        // list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const std::string& item : grid_->OpenList(col, row)) combo->addItem(Q(item));
        return combo;
    }

private:
    TMemberGridTable* grid_;
};

}  // namespace

TMemberGridTable::TMemberGridTable(QWidget* parent) : QTableWidget(parent) {
    setObjectName("MembersList");
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The view does not own its delegate; the grid passed as parent does, so the delegate's
    // pointer to the grid stays valid for its lifetime.
    setItemDelegate(new DropCellDelegate(this));
    // Qt reports row before column, from 0; the host gets column first, from 1, so a press at row
    // 0, column 2 calls OnCellLDown(3, 1).
    connect(this, &QTableWidget::cellPressed, this, [this](int row, int col) {
        if (OnCellLDown) OnCellLDown(col + 1, row + 1);
    });
}

void TMemberGridTable::SetColCount(int value) {
    if (value <= 0 || value == columnCount()) return;
    setColumnCount(value);
}

void TMemberGridTable::SetRowCount(int value) {
    if (value <= 0 || value == rowCount()) return;
    setRowCount(value);
}

// Turns a position counted from 1 into the table's item, or null when out of range. An untouched
// cell has no item, so writers pass `create` and readers do not. Qt takes the row first: Cell(3,
// 1) is item(0, 2).
QTableWidgetItem* TMemberGridTable::Cell(int col, int row, bool create) {
    if (col < 1 || row < 1 || col > columnCount() || row > rowCount()) return nullptr;
    QTableWidgetItem* item = this->item(row - 1, col - 1);
    if (!item && create) {
        item = new QTableWidgetItem;
        setItem(row - 1, col - 1, item);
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
        // An editor open on this cell is closed first, so that it does not go on showing the old
        // value over the new one.
        if (state() == QAbstractItemView::EditingState) closePersistentEditor(item);
        item->setText(Q(value));
    }
}

std::string TMemberGridTable::GetCellValue(int col, int row) const {
    // Cell is not const because it can create items; with `create` false it changes nothing, which
    // makes the cast harmless.
    auto* self = const_cast<TMemberGridTable*>(this);
    if (QTableWidgetItem* item = self->Cell(col, row, false)) return item->text().toStdString();
    return {};
}

void TMemberGridTable::SetRowHeaderWidth(int width) {
    if (width > 0) verticalHeader()->setFixedWidth(width);
}

void TMemberGridTable::SetPoleText(int orientation, int index, const std::string& text) {
    const bool rows = orientation == 1;
    // Orientation 0 addresses column headers and 1 row headers. The range check comes before the
    // allocation because the table takes ownership only once the item is set.
    if ((orientation != 0 && !rows) || index < 1 || index > (rows ? rowCount() : columnCount()))
        return;
    auto* item = new QTableWidgetItem(Q(text));
    if (rows)
        setVerticalHeaderItem(index - 1, item);
    else
        setHorizontalHeaderItem(index - 1, item);
}

void TMemberGridTable::SetDropCell(int col, int row, const std::string& listText) {
    if (QTableWidgetItem* item = Cell(col, row, true)) {
        if (state() == QAbstractItemView::EditingState) closePersistentEditor(item);
        // The presence of this data is what makes a cell a drop-down, so an empty list text still
        // marks it. SetCellValue leaves the role alone, and the cell keeps its list when its value
        // changes.
        item->setData(kDropListRole, Q(listText));
        item->setText({});
    }
}

std::optional<std::string> TMemberGridTable::DropList(int col, int row) const {
    const QTableWidgetItem* item = const_cast<TMemberGridTable*>(this)->Cell(col, row, false);
    if (!item) return std::nullopt;
    const QVariant list = item->data(kDropListRole);
    if (!list.isValid()) return std::nullopt;
    return list.toString().toStdString();
}

std::vector<std::string> TMemberGridTable::OpenList(int col, int row) {
    std::optional<std::string> list = DropList(col, row);
    if (!list) return {};
    if (OnDropDown) {
        OnDropDown(col, row, *list);
        // The handler may have changed the grid meanwhile.
        if (QTableWidgetItem* item = Cell(col, row, false))
            if (item->data(kDropListRole).isValid()) item->setData(kDropListRole, Q(*list));
    }
    return ListItems(*list);
}

void TMemberGridTable::InvalidatePaint() { setUpdatesEnabled(false); }

void TMemberGridTable::ValidatePaint() {
    setUpdatesEnabled(true);
    viewport()->update();
}

void TMemberGridTable::GetSelectCell(int& col1, int& row1, int& col2, int& row2) const {
    // All zeros tell the caller that nothing is selected, as real positions start at 1.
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
    // A request that would remove all columns is refused as a whole.
    if (col == 1 && count >= cols) return;
    const int last = std::min(cols, col + count - 1);
    // Going from right to left keeps the remaining indexes valid. With 5 columns, col 4 and count
    // 10, `last` is 5, and columns 5 and 4 go.
    for (int c = last; c >= col; --c) removeColumn(c - 1);
}

void TMemberGridTable::EndEdit() {
    if (state() != EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !isAncestorOf(editor)) return;
    // Committing has to precede closing, since closing alone does not write the editor's text to
    // the cell.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

namespace {
MemberGridFactory& Factory() {
    // A local static is built on first use, so the factory does not depend on the initialisation
    // order of other files.
    static MemberGridFactory factory;
    return factory;
}
}  // namespace

const MemberGridFactory& RegisteredMemberGrid() { return Factory(); }

IMemberGrid* MakeMemberGrid(QWidget* parent) {
    std::unique_ptr<IMemberGrid> grid;
    if (Factory()) grid = Factory()(parent);
    // Reached with no factory registered, or when the factory returns null.
    if (!grid) grid = std::make_unique<TMemberGridTable>(parent);
    QWidget* widget = grid->GridWidget();
    widget->setParent(parent);
    widget->setObjectName("MembersList");
    return grid.release();  // the parent owns it
}

std::optional<std::string> RegisterMemberGrid(MemberGridFactory factory) {
    if (!factory)
        factory = [](QWidget* parent) { return std::make_unique<TMemberGridTable>(parent); };
    try {
        // A trial grid without a parent is built and destroyed before the factory is stored, so a
        // failure reported here leaves the earlier registration in place. Building a widget needs
        // a running QApplication.
        std::unique_ptr<IMemberGrid> probe = factory(nullptr);
        if (!probe)
            return std::string(platform::ui::Tr("The member grid control cannot be created",
                                                "无法创建成员表格控件"));
    } catch (const std::exception& e) {
        return platform::ui::Tr("The member grid control cannot be registered: ",
                                "无法注册成员表格控件：") +
               platform::ui::ErrorText(e);
    }
    Factory() = std::move(factory);
    return std::nullopt;
}

// With the factory empty, MakeMemberGrid goes back to the built-in table.
void UnregisterMemberGrid() { Factory() = nullptr; }

}  // namespace plenarium
