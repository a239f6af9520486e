// The cells' readers of outside text: number and date patterns, rounding,
// the text tests, labels and the input filters. None may read past its
// input, throw or grow its output without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/grid/barcode.h"
#include "report/grid/cell_format.h"
#include "report/grid/cell_labels.h"
#include "report/grid/input_filters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tabulon;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    // The first half is a text, the rest a pattern.
    const std::string_view text = all.substr(0, size / 2), pattern = all.substr(size / 2);
    IsNumberText(text);
    IsDateText(text);
    IsTimeText(text);
    IsCellNameText(text);
    std::string rounded;
    RoundToDigits(text, pattern, rounded);
    if (std::optional<double> v = ReadNumberText(text)) {
        std::string out = FormatNumberText(*v, pattern);
        // Digits, group separators and the exponent tail: linear in the pattern.
        if (out.size() > 2 * pattern.size() + 64) __builtin_trap();
    }
    const TDateSettings settings = MakeDateSettings(std::string(pattern.substr(0, 16)), "hh:nn:ss");
    if (std::optional<TDateTimeParts> d = ReadDateText(text, settings))
        FormatDateTimeText(*d, pattern, settings, false);
    FormatDateTimeText(TDateTimeParts{}, pattern, settings, true);
    int c1, r1, c2, r2;
    ParseLabelRange(all, c1, r1, c2, r2);
    BarcodeElements(size % 2, text);
    std::u16string wide(all.begin(), all.end());
    for (int type = 0; type <= 6; ++type) {
        ChangeFilter(wide, type);
        if (!wide.empty())
            KeyPasses(wide.substr(1), static_cast<int>(data[0] % 8), data[0] % 3, wide[0], type,
                      data[0] & 1);
    }
    return 0;
}
