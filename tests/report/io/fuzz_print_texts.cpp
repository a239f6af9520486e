// Printing's readers of outside text: the print area, millimetre lengths,
// the page list and the preview's toolbar answer. None may read past its
// input, throw, or answer outside its range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/io/print_text/print_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tabulon;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A count from the first byte, so that small grids and page counts come up.
    const int count = size > 0 ? data[0] * 97 + 1 : 1;
    for (bool horizontal : {true, false}) {
        int64_t first = 0, last = 0;
        PrintAreaRange(text, horizontal, count, first, last);
        if (first < -1 || first > count || last < -1 || last > count) __builtin_trap();
    }
    if (const std::optional<int64_t> t = MmTextTenths(text)) {
        const std::string back = TenthsText(*t);
        if (MmTextTenths(back) != t) __builtin_trap();
    }
    std::u16string wide;
    for (size_t i = 0; i + 1 < size; i += 2)
        wide += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    for (const std::u16string& s : {wide, std::u16string(text.begin(), text.end())}) {
        if (const auto chosen = ParsePageList(s, count % 50)) {
            if (chosen->size() != static_cast<size_t>(count % 50) + 1) __builtin_trap();
        }
        for (int n : PreviewItemsToRemove(s))
            if (n < 0 || n > 12) __builtin_trap();
    }
    return 0;
}
