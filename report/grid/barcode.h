#pragma once
// Barcode element strings: one character per bar or space, alternating and
// starting with a bar; "1" to "4" (or "a" to "d") stand for 1 to 4 modules.
// The cell painter draws the bars from them and the best column width
// counts their modules.
#include <string>
#include <string_view>

namespace tabulon {

inline constexpr int kCode39 = 0;
inline constexpr int kCode128 = 1;

// Code 39: start, each character, stop; a character outside the 43 of the
// set gives ''. Code 128 set B: start B, each character's value, the check
// character and stop; a character below 32 or above 127 gives ''. Another
// code gives ''.
std::string BarcodeElements(int code, std::string_view text);

// The total modules of an element string.
int BarcodeModules(std::string_view elements);

// The tables, for checks: the pattern of one Code 39 character (nine
// elements and the gap; '' outside the set) and of one Code 128 value
// (0 to 106).
std::string_view Code39Pattern(char c);
std::string_view Code128Pattern(int value);

}  // namespace tabulon
