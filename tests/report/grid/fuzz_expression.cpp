// Formula texts and find-and-replace over report text, from report files
// and hosts. Neither may read past its input or throw; a moved formula
// grows by at most a few characters per reference.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/grid/expression_refs.h"
#include "report/grid/text_replace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tabulon;
    if (size < 2) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);
    const int distance = static_cast<int8_t>(data[0]) * (data[0] & 1 ? 1 : 0xFFFFFF);
    for (int axis = 0; axis <= 1; ++axis) {
        const std::string moved = ShiftExpressionRefs(all, axis, distance);
        // A reference of n bytes becomes at most n + 12 (sign and ten digits, or letters).
        if (moved.size() > all.size() * 14 + 16) __builtin_trap();
    }
    const size_t third = all.size() / 3;
    const std::string_view text = all.substr(0, third), find = all.substr(third, third),
                           with = all.substr(2 * third);
    for (int flags = 0; flags < 4; ++flags) ReplaceText(text, find, with, flags & 1, flags & 2);
    TextMatches(text, find, false, false);
    return 0;
}
