#pragma once
// The member grid of the list forms bound to an object's table: one grid
// column per member, one row per field.
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/member_grid.h"

class QTreeWidget;

namespace plenarium {
class TSystemData;
}

namespace plenarium::forms {

class TPropertyForm;

// The form's member grid, wherever its panel sits; null: none.
IMemberGrid* FindMembersGrid(const TPropertyForm& form);
// Members into columns 1.., fields into rows 1..k; three empty columns follow.
void LoadMembersGrid(IMemberGrid& grid, const TSystemData& data);
// Every column whose first field is filled becomes a member, in column
// order; a column with an empty first field is skipped, later ones are kept.
// A member typed into a cell whose editor is still open counts.
void StoreMembersGrid(IMemberGrid& grid, TSystemData& data);
// "+": one more column, its rows in font size 10.
void AppendGridColumn(IMemberGrid& grid);
// "x": deletes the selected column range; nothing without a column selected.
void DeleteGridColumn(IMemberGrid& grid);

// A compact-schedule line by its prefix, letter case ignored.
enum class ScheduleLine { Through, For, Until, Other };
ScheduleLine ScheduleLineKind(std::string_view line);

// Clears the tree and lays the lines out: the first line at the top whatever
// it says; then "Through" lines at the top, "For" lines below the current
// Through line, "Until" lines below the current For line (at the top before
// any For line). Any other line is kept where it stands, below the deepest
// current line, so that storing the tree gives back every line in its order.
void PlaceScheduleLines(QTreeWidget& tree, const std::vector<std::string>& lines);
// The object's lines (its cells) laid out by PlaceScheduleLines.
void LoadScheduleTree(QTreeWidget& tree, const TSystemData& data);
// The cells := every line of the tree, each before its children.
void StoreScheduleTree(const QTreeWidget& tree, TSystemData& data);

}  // namespace plenarium::forms
