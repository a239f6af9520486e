// Workbooks (.xls) through FreeXL and the editor's readers of them: the
// relation workbook and the chiller dataset's curves. A damaged workbook
// gives a message, never a crash.
#include <stdexcept>

#include "editor/core/document.h"
#include "editor/core/pickers.h"
#include "editor/core/relation_table.h"
#include "fuzz_support.h"
#include "platform/workbook/workbook.h"

using platform::workbook::Workbook;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MemoryFile file(fuzz::Bytes(data, size));
    std::optional<Workbook> book;
    try {
        book = Workbook::Open(file.Path());
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (int s = 1; s <= book->SheetCount(); ++s) {
        const auto& sheet = book->Sheets(s);
        for (int r = 0; r <= sheet.LastUsedRow() + 1; ++r) (void)sheet.Cells(r, 1);
    }
    try {
        plenarium::RelationWorkbook::FromWorkbook(*book);
    } catch (const std::runtime_error&) {
    }
    plenarium::TGraphDocument doc;
    for (int kind = 1; kind <= 3; ++kind)
        for (int row = 1; row <= 20; ++row) {
            try {
                plenarium::ImportChillerCurves(doc, *book, row, kind);
            } catch (const std::out_of_range&) {
                break;
            }
        }
    return 0;
}
