// The interface members that write and read Excel 97-2003 workbooks.
#include <filesystem>

#include "platform/com/variant.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/tabulon_error.h"
#include "report/io/excel_import.h"
#include "report/io/report_excel.h"

namespace tabulon {

using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

std::string PathOf(const std::u16string& fileName) { return platform::com::Utf16ToUtf8(fileName); }

// The sheet's name, "Tabulon" when none is given.
std::string SheetName(const std::u16string& name) {
    // Only a given name is converted to GBK; the default is plain ASCII and reads the same in both
    // encodings.
    return name.empty() ? std::string("Tabulon") : WideToGbk(name);
}

}  // namespace

HRESULT TabulonControl::Impl_ExportExcel(const std::u16string& aFileName,
                                         const std::u16string& aSheetName, bool aDisplayValue) {
    TTabulon& r = *report_;
    const std::string sheet = SheetName(aSheetName);
    std::optional<std::string> failure;
    // The lambda stores the failure in a local, so the exception below is thrown after Change has
    // returned and does not unwind through it.
    r.Change([&] { failure = TReportExcel8(r).Convert(PathOf(aFileName), sheet, aDisplayValue); },
             TTabulon::csCommit);
    // Told through OnError already; the call fails as ExportPdf's does.
    if (failure) throw TabulonError(platform::com::E_FAIL, *failure);
    return S_OK;
}

HRESULT TabulonControl::Impl_ExportExcelOle(const std::u16string& aFileName, int32_t aCol1,
                                            int32_t aRow1, int32_t aCol2, int32_t aRow2,
                                            const std::u16string& aSheetName, bool aOleText) {
    TTabulon& r = *report_;
    // Columns and rows are 1-based and inclusive here. A range that is reversed or reaches past
    // the grid writes no file, yet the call still returns S_OK.
    if (aCol1 < 1 || aCol1 > aCol2 || aCol2 > r.ColCount || aRow1 < 1 || aRow1 > aRow2 ||
        aRow2 > r.RowCount)
        return S_OK;
    const std::string sheet = SheetName(aSheetName);
    r.Change(
        [&] {
            // The editor's commit may have changed the grid.
            if (aCol2 > r.ColCount || aRow2 > r.RowCount) return;
            // The writer takes 0-based inclusive bounds, so columns 2 to 4 go in as 1 to 3.
            WriteExcelRange(r, PathOf(aFileName), aCol1 - 1, aRow1 - 1, aCol2 - 1, aRow2 - 1, sheet,
                            aOleText);
        },
        TTabulon::csCommit);
    return S_OK;
}

HRESULT TabulonControl::Impl_ImportExcelOle(const std::u16string& aFileName, int32_t aCol1,
                                            int32_t aRow1, int32_t aCol2, int32_t aRow2,
                                            bool aOleText) {
    TTabulon& r = *report_;
    // Unlike the export, the range is not compared with ColCount and RowCount, so it may reach
    // past the present grid; its size is checked next instead.
    if (aCol1 < 1 || aRow1 < 1 || aCol2 < aCol1 || aRow2 < aRow1) return S_OK;
    // Only the extent counts, not the position: columns 3 to 7 are checked as 5. This runs before
    // Change, so a refusal by exception leaves the import unstarted.
    CheckGridSize(int64_t(aCol2) - aCol1 + 1, int64_t(aRow2) - aRow1 + 1);
    const std::string path = PathOf(aFileName);
    r.Change(
        [&] {
            std::error_code ec;
            // The error_code overload reports a bad path as false instead of throwing. A missing
            // file or a directory therefore imports nothing, and the call returns S_OK.
            if (!std::filesystem::is_regular_file(path, ec)) return;
            ImportExcel(r, path, aCol1 - 1, aRow1 - 1, aCol2 - 1, aRow2 - 1, aOleText);
        },
        TTabulon::csCommit);
    return S_OK;
}

}  // namespace tabulon
