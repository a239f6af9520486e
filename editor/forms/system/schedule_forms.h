#pragma once
// The compact-schedule form's library pick: the schedule-library workbook it
// copies schedules from, and the two steps of a copy, reading one library row
// and laying its lines into the tree.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QTreeWidget;

namespace platform::workbook {
class Workbook;
}

namespace plenarium::forms {

// The schedule-library workbook of the editor session; the compact-schedule
// form takes it when it is made. Null (the default): the library pick
// reports that no library is open.
void SetScheduleLibrary(const platform::workbook::Workbook* library);
const platform::workbook::Workbook* ScheduleLibrary();

// A class sheet's cells by 1-based (row, column); "" for an empty cell.
using LibraryCells = std::function<std::string(int row, int col)>;

// The first row from 2 to `lastRow` whose column 1 equals `name` exactly:
// its columns 2 to 128 up to the first empty cell (item 0 the schedule type,
// then the lines), texts unchanged. Empty when no row matches.
std::vector<std::string> ReadLibraryRow(const LibraryCells& cells, int lastRow,
                                        std::string_view name);

// Clears the tree and lays out the lines of a library row (items 1 on; item
// 0, the type, is the caller's) by the rules of a schedule's own lines
// (PlaceScheduleLines): every line kept, prefixes compared ignoring case.
void FillScheduleTree(QTreeWidget& tree, const std::vector<std::string>& libraryRow);

}  // namespace plenarium::forms
