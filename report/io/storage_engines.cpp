#include "report/io/storage_engines.h"

#include "report/io/pagination.h"
#include "report/io/range_stream.h"

namespace tabulon {

void TStorageEngines::PaginateColumns(TTabulon& r) { tabulon::PaginateColumns(r); }
void TStorageEngines::PaginateRows(TTabulon& r) { tabulon::PaginateRows(r); }
std::string TStorageEngines::WriteRangeStream(TTabulon& r, uint8_t kind, int col1, int row1,
                                              int col2, int row2, const std::string& chartName) {
    return tabulon::WriteRangeStream(r, kind, col1, row1, col2, row2, chartName);
}
void TStorageEngines::PasteRangeStream(TTabulon& r, int col, int row, bool applySizes,
                                       bool checkReadOnly, const std::string& stream, int& endCol,
                                       int& endRow) {
    tabulon::PasteRangeStream(r, col, row, applySizes, checkReadOnly, stream, endCol, endRow);
}

std::unique_ptr<IStorageEngines> MakeStorageEngines() {
    return std::make_unique<TStorageEngines>();
}

}  // namespace tabulon
