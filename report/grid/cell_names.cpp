#include "report/grid/cell_names.h"

namespace tabulon {

std::string ColumnLetters(int index) {
    std::string text;
    for (int64_t i = index; i >= 0; i = i / 26 - 1) text.insert(text.begin(), char('A' + i % 26));
    return text;
}

int64_t ColumnIndex(std::string_view letters) {
    // Past 2^31 either way the value only says "out of range"; stop there so
    // that the arithmetic itself cannot overflow.
    constexpr int64_t kLimit = int64_t(1) << 31;
    int64_t result = 0;
    for (char c : letters) {
        result = result * 26 + (static_cast<unsigned char>(c) - 64);
        if (result > kLimit) return kLimit;
        if (result < -kLimit) return -kLimit - 1;
    }
    return result;
}

std::string RowTitle(int index) { return std::to_string(static_cast<int64_t>(index) + 1); }

}  // namespace tabulon
