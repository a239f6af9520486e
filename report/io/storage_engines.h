#pragma once
// The control's storage engines: pagination and the range stream, behind
// the grid's storage seam.
#include "report/grid/grid_seams.h"

namespace tabulon {

class TStorageEngines : public IStorageEngines {
public:
    void PaginateColumns(TTabulon& report) override;
    void PaginateRows(TTabulon& report) override;
    std::string WriteRangeStream(TTabulon& report, uint8_t kind, int col1, int row1, int col2,
                                 int row2, const std::string& chartName) override;
    void PasteRangeStream(TTabulon& report, int col, int row, bool applySizes, bool checkReadOnly,
                          const std::string& stream, int& endCol, int& endRow) override;
};

}  // namespace tabulon
