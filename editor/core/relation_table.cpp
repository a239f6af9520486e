/*
 * Turns the relation workbook into one entry per class, with its sheet's rows, and finds entries
 * by class name. Loading reads the class table's two columns, follows the Index sheet to each
 * class sheet, and then notes which rows the constants refer to. Both name maps hold positions in
 * the class list, so that list must keep its order once filled. A separate step copies class names
 * and object types into a document's name table.
 */
#include "editor/core/relation_table.h"

#include <optional>
#include <stdexcept>

#include "editor/core/name_table.h"
#include "platform/text/numbers.h"
#include "platform/workbook/workbook.h"

namespace plenarium {

namespace {

using platform::workbook::Sheet;
using platform::workbook::Workbook;

constexpr const char* kIndexSheet = "Index";
constexpr int kFirstClassRow = 2;
constexpr int kFirstFieldRow = 3;

// A flag cell as text: a number written by a spreadsheet program may read
// "1.0" or " 1"; whole numbers become their digits.
std::string FlagText(const std::string& cell) {
    size_t first = cell.find_first_not_of(' ');
    size_t last = cell.find_last_not_of(' ');
    if (first == std::string::npos) return {};
    std::optional<double> v = platform::text::ParseNumber(cell.substr(first, last - first + 1));
    // " 1.0" becomes "1", while "12", "0.5" and "x" come back as written, spaces included. The
    // range is tested before the cast, since converting a double too large for int is undefined.
    if (v && *v >= 0 && *v <= 9 && *v == static_cast<double>(static_cast<int>(*v)))
        return std::to_string(static_cast<int>(*v));
    return cell;
}

// Column col of the first sheet from row 2 on, up to the first empty cell,
// the sheet's last used row or kMaxClasses entries.
std::vector<std::string> TableColumn(const Sheet& sheet, int col) {
    std::vector<std::string> out;
    for (int r = kFirstClassRow; r <= sheet.LastUsedRow(); ++r) {
        const std::string& cell = sheet.Cells(r, col);
        // Each column stops at its own first gap, so the type column may come out shorter than the
        // class column.
        if (cell.empty() || static_cast<int>(out.size()) == RelationWorkbook::kMaxClasses) break;
        out.push_back(cell);
    }
    return out;
}

// Blank rows in between are kept: a Field is matched to its row by position, and dropping one
// would shift all that follow.
std::vector<RelationRow> SheetRows(const Sheet& sheet) {
    std::vector<RelationRow> rows;
    for (int r = kFirstFieldRow; r <= sheet.LastUsedRow(); ++r) {
        RelationRow row;
        row.property = sheet.Cells(r, 1);
        row.field = sheet.Cells(r, 2);
        row.expand = FlagText(sheet.Cells(r, 3));
        if (row.expand == "0") row.expand.clear();
        row.unitType = sheet.Cells(r, 4);
        row.deleteIfNull = FlagText(sheet.Cells(r, 5)) == "1";
        row.constant = sheet.Cells(r, 6);
        row.when = sheet.Cells(r, 7);
        rows.push_back(std::move(row));
    }
    return rows;
}

// rows.size() doubles as "none found yet", so only the first constant row with an object type sets
// firstDerived. With 5 rows and such constants at 3 and 4, it ends as 3; an ordinary row with an
// object type doesn't count.
void IndexConstants(RelationClass& cls) {
    cls.firstDerived = cls.rows.size();
    for (size_t i = 0; i < cls.rows.size(); ++i) {
        const RelationRow& row = cls.rows[i];
        if (!row.IsConstant()) continue;
        if (!row.unitType.empty() && cls.firstDerived == cls.rows.size()) cls.firstDerived = i;
        for (const std::string* text : {&row.constant, &row.when})
            for (std::string& name : BracedNames(*text))
                cls.readByConstants.insert(std::move(name));
    }
}

}  // namespace

RelationWorkbook RelationWorkbook::Load(const std::filesystem::path& path) {
    return FromWorkbook(Workbook::Open(path));
}

RelationWorkbook RelationWorkbook::FromWorkbook(const Workbook& book) {
    RelationWorkbook out;
    if (book.SheetCount() == 0)
        throw std::runtime_error("The relation workbook \"" + book.Path().string() +
                                 "\" has no sheet");
    const Sheet& table = book.Sheets(1);
    std::vector<std::string> names = TableColumn(table, 1);
    std::vector<std::string> types = TableColumn(table, 2);
    // An empty class table is accepted before the Index sheet is asked for, so such a workbook
    // loads without one.
    if (names.empty()) return out;

    const Sheet* index = book.FindSheet(kIndexSheet);
    if (!index)
        throw std::runtime_error("The relation workbook \"" + book.Path().string() +
                                 "\" has no sheet \"Index\"");
    out.classes_.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        RelationClass cls;
        cls.className = names[i];
        if (i < types.size()) cls.idfType = types[i];
        // The Index sheet runs parallel to the class table: entry 0 is described in row 2, entry 5
        // in row 7.
        int row = kFirstClassRow + static_cast<int>(i);
        cls.sheetName = index->Cells(row, 3);
        const Sheet* sheet = cls.sheetName.empty() ? nullptr : book.FindSheet(cls.sheetName);
        if (!sheet)
            throw std::runtime_error("The relation workbook's \"Index\" row " +
                                     std::to_string(row) + " (class " + cls.className +
                                     ") names no sheet: \"" + cls.sheetName + "\"");
        cls.rows = SheetRows(*sheet);
        IndexConstants(cls);
        // i is also the entry's place in classes_, since each pass either appends one entry or
        // throws. A repeated class name stays in the list but is reached by position only, as
        // emplace leaves the earlier key alone.
        out.exact_.emplace(cls.className, i);  // the first equal entry wins
        out.noCase_.emplace(cls.className, i);
        out.classes_.push_back(std::move(cls));
    }
    return out;
}

std::vector<std::string> BracedNames(std::string_view text) {
    std::vector<std::string> names;
    for (size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        // Stopping at either brace makes the innermost pair count: in "{a{b}" the first brace
        // meets another opening one and is passed over, and the next yields "b". An unclosed brace
        // ends the search.
        const size_t close = text.find_first_of("{}", open + 1);
        if (close == std::string_view::npos) break;
        if (text[close] == '}') names.emplace_back(text.substr(open + 1, close - open - 1));
    }
    return names;
}

// The pointer leads into classes_, so it is good only while the workbook lives.
const RelationClass* RelationWorkbook::FindExact(std::string_view className) const {
    auto it = exact_.find(className);
    return it == exact_.end() ? nullptr : &classes_[it->second];
}

const RelationClass* RelationWorkbook::Find(std::string_view className) const {
    auto it = noCase_.find(className);
    return it == noCase_.end() ? nullptr : &classes_[it->second];
}

void LoadRelationTable(NameTable& names, const RelationWorkbook& relation) {
    // Set touches only the entries the new table has; without clearing, a shorter table would
    // leave old names behind it.
    names.ClearArea(NameArea::Classes);
    names.ClearArea(NameArea::Types);
    const auto& classes = relation.Classes();
    for (size_t i = 0; i < classes.size(); ++i) {
        names.Set(NameArea::Classes, static_cast<int>(i), classes[i].className);
        // The type column ends at its own first empty cell.
        if (!classes[i].idfType.empty())
            names.Set(NameArea::Types, static_cast<int>(i), classes[i].idfType);
    }
}

}  // namespace plenarium
