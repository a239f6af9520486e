#pragma once
// Reading cell labels such as "B2" and ranges such as "B2:D10".
#include <string_view>

namespace tabulon {

// Reads a label or a range of two labels (1-based numbers, not checked
// against a grid). Blanks around it and its parts are ignored and letters
// may be of either case. All four results are first 0; Col1 and Row1 are
// written as soon as the first part is read, Col2 and Row2 only for a
// second one. False for an empty label, a character out of place, a part
// without a row number, or a number past the 32-bit range; the numbers
// already written then stay.
bool ParseLabelRange(std::string_view label, int& col1, int& row1, int& col2, int& row2);

}  // namespace tabulon
