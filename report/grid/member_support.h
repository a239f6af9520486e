#pragma once
// What the interface members of the grid share: reaching a cell by its
// 1-based column and row, and text across the interface.
#include <cstdint>
#include <optional>
#include <string>

#include "report/grid/gbk_text.h"
#include "report/grid/grid_structure.h"
#include "report/grid/grid_support.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_error.h"

namespace tabulon {

// The 1-based cell lies in the grid.
inline bool InGrid(const TTabulon& r, int64_t col, int64_t row) {
    return IsGridCell(r, col - 1, row - 1);
}

// The cell of the 1-based column and row; null outside the grid.
inline TReportCell* CellAt(TTabulon& r, int64_t col, int64_t row) {
    return InGrid(r, col, row)
               ? &r.Cells[static_cast<size_t>(col - 1)][static_cast<size_t>(row - 1)]
               : nullptr;
}

// The 0-based rectangle of a valid 1-based range.
struct TRange {
    int c1, r1, c2, r2;
};

// The rectangle of a 1-based range that lies in the grid, first corner
// first; none otherwise.
inline std::optional<TRange> ValidRange(const TTabulon& r, int32_t c1, int32_t r1, int32_t c2,
                                        int32_t r2) {
    if (c1 < 1 || r1 < 1 || c2 > r.ColCount || r2 > r.RowCount || c1 > c2 || r1 > r2)
        return std::nullopt;
    return TRange{c1 - 1, r1 - 1, c2 - 1, r2 - 1};
}

// The range cuts through a merged block.
inline bool CutsBlock(const TTabulon& r, const TRange& g) {
    int c1 = g.c1, r1 = g.r1, c2 = g.c2, r2 = g.r2;
    ExpandToMergedBlocks(r, c1, r1, c2, r2);
    return c1 != g.c1 || r1 != g.r1 || c2 != g.c2 || r2 != g.r2;
}

// Value := text, then the store with events; nothing for a 0-based cell
// the host's events took out of the grid.
inline void StoreWithEvents(TTabulon& r, int col, int row, std::string text) {
    if (!IsGridCell(r, col, row)) return;
    r.Cells[col][row].Value = text;
    r.Hooks->StoreCellText(r, col, row, std::move(text), true);
}

// A change of one cell through the mutator's `steps`; nothing outside the
// grid. The cell is looked up again after the editor's commit, whose events
// may have changed the grid. A change that fails halfway (a store the
// cell's format cannot convert) keeps what it changed, so it clears Saved.
template <class F>
platform::com::HRESULT ChangeCell(TTabulon& r, int32_t col, int32_t row, unsigned steps,
                                  F&& change) {
    if (!InGrid(r, col, row)) return platform::com::S_OK;
    return r.Change(
        [&] {
            TReportCell* cell = CellAt(r, col, row);
            if (!cell) return;
            try {
                change(*cell);
            } catch (...) {
                if (steps & TTabulon::csUnsave) r.Saved = false;
                throw;
            }
        },
        steps);
}

inline constexpr unsigned kSetterSteps =
    TTabulon::csCommit | TTabulon::csUnsave | TTabulon::csRepaint | TTabulon::csEvents;
// A setter that changes nothing shown: no repaint.
inline constexpr unsigned kQuietSetterSteps =
    TTabulon::csCommit | TTabulon::csUnsave | TTabulon::csEvents;

// A getter's result.
template <class T, class U>
platform::com::HRESULT Read(T& value, const U& field) {
    value = static_cast<T>(field);
    return platform::com::S_OK;
}

// The input cell is the 1-based cell.
inline bool IsInputCell(const TTabulon& r, int32_t col, int32_t row) {
    return r.InputCol == col - 1 && r.InputRow == row - 1;
}

// A value a member takes only within `lo` .. `max`; throws
// TabulonError(E_INVALIDARG) naming it before any change.
inline void CheckRange(int64_t value, int64_t lo, int64_t max, const char* what) {
    if (value < lo || value > max)
        throw TabulonError(platform::com::E_INVALIDARG,
                           std::string(what) + "超出范围：" + std::to_string(value) + "（" +
                               std::to_string(lo) + " 到 " + std::to_string(max) + "）");
}
// Sizes of columns and rows stay within 0 .. `max` (pixel sums then fit in
// 32 bits).
inline void CheckCellSize(int64_t value, int max, const char* what) {
    CheckRange(value, 0, max, what);
}

// `wide` in GBK when it fits in `maxBytes` (kMaxShortTextBytes for the
// report stream's texts with a one-byte length, kMaxTextBytes for those
// with two), so that a saved report keeps it whole; throws
// TabulonError(E_INVALIDARG) naming `what` before any change otherwise.
inline std::string StreamText(std::u16string_view wide, size_t maxBytes, const char* what) {
    std::string gbk = WideToGbk(wide);
    if (gbk.size() > maxBytes)
        throw TabulonError(platform::com::E_INVALIDARG,
                           std::string(what) + "过长：" + std::to_string(gbk.size()) +
                               " 字节（最多 " + std::to_string(maxBytes) + " 字节）");
    return gbk;
}

}  // namespace tabulon
