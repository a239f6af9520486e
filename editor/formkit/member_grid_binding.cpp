#include "editor/formkit/member_grid_binding.h"

#include <QTreeWidget>
#include <functional>

#include "editor/formkit/property_form.h"
#include "editor/model/data_objects.h"
#include "editor/model/nocase.h"

namespace plenarium::forms {

IMemberGrid* FindMembersGrid(const TPropertyForm& form) {
    // The grid the form built: on a form larger than its screen the panel
    // holding it sits in a scroll area, out of reach of a search of the
    // form's panels.
    return form.MembersGrid();
}

void LoadMembersGrid(IMemberGrid& grid, const TSystemData& data) {
    const int k = data.ColCount();
    if (k < 1) return;
    const int n = static_cast<int>(data.Cells.size());
    grid.SetColCount(n / k + 3);
    for (int c = 1; c <= grid.ColCount(); ++c) {
        for (int r = 1; r <= grid.RowCount(); ++r) {
            grid.SetCellValue(c, r, {});
            grid.SetCellFontSize(c, r, 10);
        }
    }
    for (int i = n - 1; i >= 0; --i) grid.SetCellValue(i / k + 1, i % k + 1, data.Cells[i]);
}

void StoreMembersGrid(IMemberGrid& grid, TSystemData& data) {
    // OK takes the focus from the grid without ending its edit.
    grid.EndEdit();
    const int k = data.ColCount();
    data.Cells.clear();
    if (k < 1) return;
    for (int c = 1; c <= grid.ColCount(); ++c) {
        if (grid.GetCellValue(c, 1).empty()) continue;
        for (int r = 1; r <= k; ++r) data.Cells.push_back(grid.GetCellValue(c, r));
    }
}

void AppendGridColumn(IMemberGrid& grid) {
    grid.SetColCount(grid.ColCount() + 1);
    grid.InvalidatePaint();
    for (int r = 1; r <= grid.RowCount(); ++r) grid.SetCellFontSize(grid.ColCount(), r, 10);
    grid.ValidatePaint();
}

void DeleteGridColumn(IMemberGrid& grid) {
    int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    grid.GetSelectCell(col1, row1, col2, row2);
    if (col1 >= 1) grid.DeleteCol(col1, col2 - col1 + 1);
}

namespace {

bool StartsNoCase(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (AsciiLower(line[i]) != AsciiLower(prefix[i])) return false;
    return true;
}

}  // namespace

ScheduleLine ScheduleLineKind(std::string_view line) {
    if (StartsNoCase(line, "Through")) return ScheduleLine::Through;
    if (StartsNoCase(line, "For")) return ScheduleLine::For;
    if (StartsNoCase(line, "Until")) return ScheduleLine::Until;
    return ScheduleLine::Other;
}

void PlaceScheduleLines(QTreeWidget& tree, const std::vector<std::string>& lines) {
    tree.clear();
    QTreeWidgetItem* through = nullptr;
    QTreeWidgetItem* forLine = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const QStringList text{QString::fromStdString(line)};
        const ScheduleLine kind = ScheduleLineKind(line);
        if (i == 0 || kind == ScheduleLine::Through) {
            through = new QTreeWidgetItem(&tree, text);
            forLine = nullptr;
        } else if (kind == ScheduleLine::For) {
            forLine = new QTreeWidgetItem(through, text);
        } else if (kind == ScheduleLine::Until && !forLine) {
            // An Until before any For line stands on its own at the top.
            through = new QTreeWidgetItem(&tree, text);
        } else {
            new QTreeWidgetItem(forLine ? forLine : through, text);
        }
    }
    tree.expandAll();
}

void LoadScheduleTree(QTreeWidget& tree, const TSystemData& data) {
    PlaceScheduleLines(tree, data.Cells);
}

void StoreScheduleTree(const QTreeWidget& tree, TSystemData& data) {
    data.Cells.clear();
    std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* item) {
        data.Cells.push_back(item->text(0).toStdString());
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i));
}

}  // namespace plenarium::forms
