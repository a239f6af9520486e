// Range streams from the clipboard, pasted into a report with a block, a
// read-only cell and a chart: the first bytes give the start column and
// row, whether sizes come along and whether the target is checked. A
// damaged stream stops the paste; the grid keeps the painter's rules.
#include "report/io/range_stream.h"

#include "report/grid/grid_structure.h"
#include "report/grid/tabulon_error.h"
#include "report_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::StartQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    auto r = fuzz::NewReport(6, 6);
    tabulon::MergeRange(*r, 1, 1, 2, 2);
    r->Cells[4][4].ReadOnly = true;
    int endCol = -1, endRow = -1;
    try {
        tabulon::PasteRangeStream(*r, data[0] % 8, data[1] % 8, data[2] & 1, data[2] & 2,
                                  fuzz::Bytes(data + 4, size - 4), endCol, endRow);
    } catch (const tabulon::TabulonError&) {
    }
    fuzz::CheckAndPaint(*r);
    return 0;
}
