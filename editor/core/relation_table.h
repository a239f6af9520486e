#pragma once
// The relation workbook XML_Idf_Relation.xls: which engine object type each
// class writes, and per class sheet one row for every Field the project
// writer produces, with the engine field name and the flags the launcher's
// converter reads. The class table goes into the document's name table
// (class and type areas); the sheets serve the project file's annotation
// and the restoring of property names on load.
//
// Workbook layout: the first sheet lists the classes from row 2 on (column 1
// the class, column 2 its object type; the table ends before the first empty
// cell of the column read, and after 256 classes at the latest); the sheet
// "Index" names the class sheet of class row r in row r, column 3; a class
// sheet describes Field k (from 0) in row 3 + k: column 1 the property name,
// column 2 the engine field name, column 3 the expand rule, column 4 an
// object type that starts a new object at this Field, column 5 "1" when the
// Field is left out of the engine input while empty. A row with a value in
// column 6 (and none in column 1) is a constant: an engine field that no
// property fills, written with that value; it describes no Field of the
// project writer. The value may name other rows of the sheet in braces
// ("SZ DSOA {NameOfAZone}": their Fields' texts), and column 7 says when the
// row is written: "<text>=<value>" when the text is that value (letter case
// ignored), "<text>!=<value>" when it is not, the value one of several when
// it lists them ("a|b"); "<text>" when the text is not empty, always when
// empty; a row whose value comes out empty is not written. Constant rows from the first
// one with an object type in column 4 on are derived objects: objects the
// class writes beside its own, after every Field of the object.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "editor/model/nocase.h"

namespace platform::workbook {
class Workbook;
}

namespace plenarium {

class NameTable;

struct RelationRow {
    std::string property;       // column 1: the Field's Name in the project file
    std::string field;          // column 2: the engine field name; may be empty
    std::string expand;         // column 3: the expand rule; empty for none (also "0")
    std::string unitType;       // column 4: object type starting at this Field, or empty
    bool deleteIfNull = false;  // column 5 is "1"
    std::string constant;       // column 6: the value of a constant row
    std::string when;           // column 7: when a constant row is written
    bool IsConstant() const { return !constant.empty(); }
};

struct RelationClass {
    std::string className;  // as the class table writes it
    std::string idfType;    // the class's object type; empty past the type column's end
    std::string sheetName;
    std::vector<RelationRow>
        rows;  // the class sheet's rows; without the constants, row k describes Field k
    size_t firstDerived = 0;  // the first row of the derived objects; rows.size() when none
    // The rows (column 1) whose texts constant rows take.
    std::unordered_set<std::string> readByConstants;
};

// The names a text takes in braces, in order.
std::vector<std::string> BracedNames(std::string_view text);

class RelationWorkbook {
public:
    static constexpr int kMaxClasses = 256;

    // Reads the workbook file; throws std::runtime_error when it cannot be
    // read, has no "Index" sheet, or an "Index" row names no sheet.
    static RelationWorkbook Load(const std::filesystem::path& path);
    // The same from a workbook already read.
    static RelationWorkbook FromWorkbook(const platform::workbook::Workbook& book);

    // The class table in order (at most kMaxClasses entries).
    const std::vector<RelationClass>& Classes() const { return classes_; }
    // The first entry whose class name equals className exactly, as the
    // annotation looks classes up; null when none.
    const RelationClass* FindExact(std::string_view className) const;
    // The first entry whose class name equals className, letter case ignored.
    const RelationClass* Find(std::string_view className) const;

private:
    struct ExactHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::vector<RelationClass> classes_;
    std::unordered_map<std::string, size_t, ExactHash, std::equal_to<>> exact_;
    NoCaseMap<size_t> noCase_;
};

// Fills the name table's class area (entry i: the class of table row i + 2)
// and type area (entry 256 + i: its object type) from the class table; the
// entries after the last class are emptied. IdfTypeOfClass and
// ClassesOfIdfType of the name table then answer from them.
void LoadRelationTable(NameTable& names, const RelationWorkbook& relation);

}  // namespace plenarium
