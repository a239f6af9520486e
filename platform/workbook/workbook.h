#pragma once
// Read-only access to an Excel 97-2003 (.xls) workbook, the way the editor
// reads its workbooks through Excel automation: sheets by 1-based index or by
// name, cells by 1-based (row, col) as text. The whole workbook is read into
// memory by Open(); the file is not kept open.
//
// Cell text:
// - numbers: integers without decimals ("1", "-7"), others in the general
//   form with 15 significant digits ("0.5", "1.5E-5", "1E15");
// - text: UTF-8;
// - dates and times (numbers with a date format): "YYYY-MM-DD",
//   "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS";
// - booleans: "1" and "0" (FreeXL reports them as integers; an error cell
//   such as #DIV/0! reads "1" the same way);
// - formulas: "" (FreeXL does not return the stored result);
// - empty cells and cells outside the used range: "".
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::workbook {

class Sheet {
public:
    const std::string& Name() const { return name_; }
    // Text of the cell at 1-based (row, col); "" for an empty cell or one
    // outside the sheet, including row or col below 1.
    const std::string& Cells(int row, int col) const;
    // The last row holding a value (a non-empty cell); 0 for an empty sheet.
    int LastUsedRow() const { return static_cast<int>(rows_.size()); }
    // The last column holding a value in any row; 0 for an empty sheet.
    int LastUsedColumn() const { return lastColumn_; }

private:
    friend class Workbook;
    std::string name_;
    // rows_[r][c] for 0-based r, c; each row trimmed after its last value,
    // the list trimmed after the last row holding one.
    std::vector<std::vector<std::string>> rows_;
    int lastColumn_ = 0;
};

class Workbook {
public:
    // Reads the workbook at `path`; throws std::runtime_error naming the path
    // when it is missing, unreadable, not an .xls workbook or encrypted.
    static Workbook Open(const std::filesystem::path& path);

    const std::filesystem::path& Path() const { return path_; }
    int SheetCount() const { return static_cast<int>(sheets_.size()); }
    std::vector<std::string> SheetNames() const;

    // 1-based, in workbook order; throws std::out_of_range otherwise.
    const Sheet& Sheets(int index) const;
    // By name, letter case ignored (ASCII letters); throws std::out_of_range
    // naming the sheet and the workbook when there is none.
    const Sheet& Sheets(std::string_view name) const;
    // As above, but nullptr when there is no such sheet.
    const Sheet* FindSheet(std::string_view name) const;

private:
    std::filesystem::path path_;
    std::vector<Sheet> sheets_;
};

}  // namespace platform::workbook
