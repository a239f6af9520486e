#pragma once
// The leading number of one CSV field, read the way Basic's Val() reads it.
#include <cstdint>
#include <string_view>

namespace sheaflow {

enum class FieldKind {
    Empty,     // nothing but spaces: the field is not counted
    Number,    // counted with its value
    Overflow,  // beyond the double range: not counted either
};

struct FieldValue {
    FieldKind kind = FieldKind::Empty;
    double value = 0;
};

// Reads the number at the start of [begin, end) into `out` and returns where
// reading stopped (at the latest at the first ","). Blanks (space, tab, line
// feed) are skipped anywhere; one leading "+" or "-"; "." is the decimal
// point; an exponent letter E or D (either case) with an optional sign and
// digits may follow. Text without a leading number gives 0, so "abc" and "\t"
// count as 0, while a field of spaces only is Empty. Hex prefixes are not read.
const char* ReadLeadingNumber(const char* begin, const char* end, FieldValue& out);

inline FieldValue ReadLeadingNumber(std::string_view field) {
    FieldValue v;
    ReadLeadingNumber(field.data(), field.data() + field.size(), v);
    return v;
}

}  // namespace sheaflow
