#pragma once
// Column letters and row titles of cell names ("A1", "AB12"), without Qt.
#include <cstdint>
#include <string>
#include <string_view>

namespace tabulon {

// Title letters of the 0-based column `index`: 0 "A", 25 "Z", 26 "AA";
// '' for a negative index.
std::string ColumnLetters(int index);
// 1-based column number of a letter group ("A" 1, "AA" 27, '' 0). Upper-case
// letters are expected; any other byte adds (code - 64), as callers rely on.
// Computed in 64 bits and clamped: a result outside the 32-bit range means
// "no cell reference" to the caller.
int64_t ColumnIndex(std::string_view letters);
inline constexpr bool ColumnIndexInRange(int64_t index) {
    return index >= INT32_MIN && index <= INT32_MAX;
}
// Decimal title of the 0-based row `index`.
std::string RowTitle(int index);

}  // namespace tabulon
