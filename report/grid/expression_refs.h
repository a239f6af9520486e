#pragma once
// Moving the cell references of a formula text, as a fill carries a formula
// from cell to cell.
#include <string>
#include <string_view>

namespace tabulon {

// The formula `expr` with every cell reference (letters then digits, "a1",
// "AB12") moved by -`distance` rows (axis 1) or columns (axis 0). Function
// names (pi, ln, sin, cos, exp, abs, fac, tan, sqrt, arctan) keep their
// case; other letter groups come out in upper case. An alias "@(...)" is
// copied unchanged, and so is the rest after an unclosed "@(". A reference
// moved above row 1 gets row 0 or a negative row; one moved left of column
// A loses its letters. A reference whose row or column is past the 32-bit
// range stays as it is. Double-byte characters are copied whole.
std::string ShiftExpressionRefs(std::string_view expr, int axis, int distance);

}  // namespace tabulon
