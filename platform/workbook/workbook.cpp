#include "platform/workbook/workbook.h"

#include <freexl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/text/numbers.h"

namespace platform::workbook {

namespace {

const char* FreeXlErrorText(int rc) {
    switch (rc) {
        case FREEXL_FILE_NOT_FOUND:
            return "file not found or not readable";
        case FREEXL_INSUFFICIENT_MEMORY:
            return "out of memory";
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_READ_ERROR:
        case FREEXL_CFBF_SEEK_ERROR:
        case FREEXL_CFBF_INVALID_SIGNATURE:
        case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        case FREEXL_CFBF_EMPTY_FAT_CHAIN:
        case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
        case FREEXL_INVALID_MINI_STREAM:
        case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
            return "not an Excel 97-2003 workbook (.xls) or damaged";
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return "the file holds no Excel workbook";
        case FREEXL_UNSUPPORTED_CHARSET:
            return "unsupported character set";
        default:
            return "damaged or unsupported workbook";
    }
}

// Closes the FreeXL handle on every path out of Open().
struct Handle {
    const void* h = nullptr;
    ~Handle() {
        if (h) freexl_close(h);
    }
};

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& why) {
    throw std::runtime_error("Cannot open workbook \"" + path.string() + "\": " + why);
}

std::string CellText(const FreeXL_CellValue& v) {
    switch (v.type) {
        case FREEXL_CELL_INT:
            return std::to_string(v.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return platform::text::FloatToStr(v.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return v.value.text_value ? v.value.text_value : "";
        default:
            return {};
    }
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

const std::string kEmpty;

}  // namespace

const std::string& Sheet::Cells(int row, int col) const {
    if (row < 1 || col < 1 || row > static_cast<int>(rows_.size())) return kEmpty;
    const auto& r = rows_[static_cast<size_t>(row - 1)];
    if (col > static_cast<int>(r.size())) return kEmpty;
    return r[static_cast<size_t>(col - 1)];
}

Workbook Workbook::Open(const std::filesystem::path& path) {
    Handle handle;
    int rc = freexl_open(path.c_str(), &handle.h);
    if (rc != FREEXL_OK) Fail(path, FreeXlErrorText(rc));

    unsigned int info = 0;
    if (freexl_get_info(handle.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        Fail(path, "the workbook is password protected");
    unsigned int count = 0;
    rc = freexl_get_info(handle.h, FREEXL_BIFF_SHEET_COUNT, &count);
    if (rc != FREEXL_OK) Fail(path, FreeXlErrorText(rc));

    Workbook wb;
    wb.path_ = path;
    wb.sheets_.resize(count);
    for (unsigned int s = 0; s < count; ++s) {
        Sheet& sheet = wb.sheets_[s];
        auto index = static_cast<unsigned short>(s);
        const char* name = nullptr;
        rc = freexl_get_worksheet_name(handle.h, index, &name);
        if (rc != FREEXL_OK) Fail(path, FreeXlErrorText(rc));
        sheet.name_ = name ? name : "";

        rc = freexl_select_active_worksheet(handle.h, index);
        // The counts of rows and columns in use (FreeXL's header calls them
        // zero-based, but they are counts).
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(handle.h, &rows, &cols);
        if (rc != FREEXL_OK) Fail(path, FreeXlErrorText(rc));

        for (unsigned int r = 0; r < rows; ++r) {
            std::vector<std::string> cells;
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                rc = freexl_get_cell_value(handle.h, r, c, &v);
                if (rc != FREEXL_OK) Fail(path, FreeXlErrorText(rc));
                std::string text = CellText(v);
                if (text.empty()) continue;
                cells.resize(static_cast<size_t>(c) + 1);
                cells[c] = std::move(text);
            }
            if (cells.empty()) continue;
            sheet.lastColumn_ = std::max(sheet.lastColumn_, static_cast<int>(cells.size()));
            sheet.rows_.resize(static_cast<size_t>(r) + 1);
            sheet.rows_[r] = std::move(cells);
        }
    }
    return wb;
}

std::vector<std::string> Workbook::SheetNames() const {
    std::vector<std::string> names;
    names.reserve(sheets_.size());
    for (const auto& s : sheets_) names.push_back(s.Name());
    return names;
}

const Sheet& Workbook::Sheets(int index) const {
    if (index < 1 || index > SheetCount())
        throw std::out_of_range("Workbook \"" + path_.string() + "\" has no sheet " +
                                std::to_string(index));
    return sheets_[static_cast<size_t>(index - 1)];
}

const Sheet* Workbook::FindSheet(std::string_view name) const {
    for (const auto& s : sheets_)
        if (EqualIgnoringCase(s.Name(), name)) return &s;
    return nullptr;
}

const Sheet& Workbook::Sheets(std::string_view name) const {
    if (const Sheet* s = FindSheet(name)) return *s;
    throw std::out_of_range("Workbook \"" + path_.string() + "\" has no sheet \"" +
                            std::string(name) + "\"");
}

}  // namespace platform::workbook
