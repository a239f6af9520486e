#pragma once
// The texts of printing that come from outside the control (the report
// stream, the host, the user): the print area, lengths in millimetres, the
// print dialog's page list and the preview's toolbar answer. Qt-free; none
// of them reads past its input or throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

// The first and last (0-based, inclusive) columns (`horizontal`) or rows of
// a print area such as "A1:H40" in a grid of `count`: a part that is no cell
// name gives 0 (first) or count - 1 (last); with no ":" the whole text is
// the last part; a cell beyond the grid counts as the one past the last
// (`count`), so an area wholly beyond it has no body.
void PrintAreaRange(std::string_view area, bool horizontal, int count, int64_t& first,
                    int64_t& last);

// Tenths of a millimetre of a millimetre text (blanks around it allowed),
// rounded half to even on its decimal digits; none when it is no number.
std::optional<int64_t> MmTextTenths(std::string_view mm);
// The text of tenths of a millimetre with one decimal ("0.0"): 2105 "210.5".
std::string TenthsText(int64_t tenths);

// The pages a list such as "1", "1-3", "1,4" or "2, 5-7" chooses among
// `count` pages: one entry per page (index = number - 1), true when chosen,
// and one more at the end, true when any is. Numbers outside 1 .. count
// and ranges that run backwards choose nothing; none when an item is not a
// whole number or a range of two (an empty item between commas included).
std::optional<std::vector<bool>> ParsePageList(std::u16string_view list, int count);

// The toolbar items (0 to 12) an OnPreviewShow answer removes: the part
// before the first ";", items split at "," and trimmed up to the first
// empty one; items of digits only that stand for 0 to 12.
std::vector<int> PreviewItemsToRemove(std::u16string_view answer);

}  // namespace tabulon
