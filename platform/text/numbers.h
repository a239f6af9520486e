#pragma once
// Number <-> text in the forms the suite's files use: "." is always the
// decimal point, whatever the process locale.
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// How the general form lays out exponents and magnitudes below 1.
enum class NumberStyle {
    Pascal,  // "0.5", "1.5E-5", "1E20"
    Basic,   // ".5", "1.5E-05", "1E+20"
};

// General decimal form with at most `digits` significant digits (15 for
// doubles, 7 for single precision): trailing zeros dropped, exponent form
// when the magnitude needs more integer digits than `digits` or is below 1E-4.
std::string FormatGeneral(double v, int digits, NumberStyle style);

// Double with 15 digits, Pascal style ("0.1", "1.5E-5"). A single-precision
// value passed here is widened first: 0.1f prints "0.100000001490116".
std::string FloatToStr(double v);

// Basic's Str(): a blank in place of a plus sign, then the general form with
// 15 digits for doubles and 7 for singles (" .5", "-1E+12").
std::string BasicStr(double v);
std::string BasicStr(float v);
std::string BasicStr(long long v);

// Strict number parsing: optional sign, digits, optional "." and digits,
// optional exponent; at least one digit in the mantissa; no blanks, locale,
// inf, nan or hex. Returns nothing when the whole text is not such a number
// or the value is out of the double range.
std::optional<double> ParseNumber(std::string_view s);

}  // namespace platform::text
