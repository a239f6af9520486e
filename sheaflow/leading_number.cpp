#include "sheaflow/leading_number.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace sheaflow {
namespace {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
inline unsigned Digit(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// Powers of ten that a double holds exactly.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kTwo53 = std::uint64_t{1} << 53;
constexpr std::int64_t kExponentCap = 1000000000;

// m × 10^e in one rounding when m and 10^|e| are exact doubles.
inline bool ExactProduct(std::uint64_t m, std::int64_t e, double& v) {
    if (m > kTwo53 || e < -22 || e > 22) return false;
    v = static_cast<double>(m);
    v = e < 0 ? v / kPow10[-e] : v * kPow10[e];
    return true;
}

// Correctly rounded conversion of clean text "digits[.digits][e±digits]".
// `order` is the decimal order of the value (it lies below 10^order and at or
// above 10^(order-1)); it tells overflow from underflow.
FieldValue Convert(const char* first, const char* last, bool negative, std::int64_t order) {
    double v = 0;
    auto r = std::from_chars(first, last, v);
    if (r.ec == std::errc::result_out_of_range) {
        if (order > 0) return {FieldKind::Overflow, 0};
        v = 0;  // below the smallest subnormal
    }
    return {FieldKind::Number, negative ? -v : v};
}

// The value of `digits` (significant digits, no leading or trailing zeros)
// times 10^exponent.
FieldValue DigitsValue(std::string_view digits, std::int64_t exponent, bool negative) {
    std::int64_t order = static_cast<std::int64_t>(digits.size()) + exponent;
    if (order > 310) return {FieldKind::Overflow, 0};
    if (order < -330) return {FieldKind::Number, negative ? -0.0 : 0.0};
    char small[128];
    std::string large;
    char* text = small;
    std::size_t size = digits.size() + 24;
    if (size > sizeof small) {
        large.resize(size);
        text = large.data();
    }
    char* p = std::copy(digits.begin(), digits.end(), text);
    *p++ = 'e';
    p = std::to_chars(p, text + size, exponent).ptr;
    return Convert(text, p, negative, order);
}

// Any form: blanks inside the number, many digits, a D exponent.
const char* ReadGeneral(const char* p, const char* end, bool negative, FieldValue& out) {
    const char* mantissa = p;
    bool point = false;
    std::int64_t fraction = 0;  // digits after the point
    std::size_t significant = 0;
    for (; p < end; ++p) {
        unsigned d = Digit(*p);
        if (d < 10) {
            if (d != 0 || significant != 0) ++significant;
            if (point) ++fraction;
        } else if (*p == '.' && !point) {
            point = true;
        } else if (!IsBlank(*p)) {
            break;
        }
    }
    const char* mantissaEnd = p;

    std::int64_t exponent = 0;
    if (p < end && ((*p | 0x20) == 'e' || (*p | 0x20) == 'd')) {
        const char* q = p + 1;
        while (q < end && IsBlank(*q)) ++q;
        bool expNegative = false;
        if (q < end && (*q == '+' || *q == '-')) {
            expNegative = *q == '-';
            ++q;
        }
        bool any = false;
        for (; q < end; ++q) {
            unsigned d = Digit(*q);
            if (d < 10) {
                any = true;
                if (exponent < kExponentCap) exponent = exponent * 10 + d;
            } else if (!IsBlank(*q)) {
                break;
            }
        }
        if (any) {
            if (expNegative) exponent = -exponent;
            p = q;
        }
    }

    // The significant digits alone, without trailing zeros.
    char small[128];
    std::string large;
    char* digits = small;
    if (significant > sizeof small) {
        large.resize(significant);
        digits = large.data();
    }
    std::size_t n = 0;
    for (const char* q = mantissa; q < mantissaEnd; ++q)
        if (Digit(*q) < 10 && (n != 0 || *q != '0')) digits[n++] = *q;
    exponent -= fraction;
    while (n > 0 && digits[n - 1] == '0') {
        --n;
        ++exponent;
    }
    double v = 0;
    if (n <= 19) {
        std::uint64_t m = 0;
        for (std::size_t i = 0; i < n; ++i) m = m * 10 + Digit(digits[i]);
        if (m == 0 || ExactProduct(m, exponent, v)) {
            out = {FieldKind::Number, negative ? -v : v};
            return p;
        }
    }
    out = DigitsValue(std::string_view(digits, n), exponent, negative);
    return p;
}

}  // namespace

const char* ReadLeadingNumber(const char* begin, const char* end, FieldValue& out) {
    const char* p = begin;
    bool onlySpaces = true;
    while (p < end && IsBlank(*p)) {
        if (*p != ' ') onlySpaces = false;
        ++p;
    }
    if (p == end || *p == ',') {
        out = {onlySpaces ? FieldKind::Empty : FieldKind::Number, 0};
        return p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }

    // The common form: digits, a point and digits, no blanks inside.
    const char* mantissa = p;
    std::uint64_t m = 0;
    unsigned d;
    while (p < end && (d = Digit(*p)) < 10) {
        m = m * 10 + d;
        ++p;
    }
    std::int64_t integerDigits = p - mantissa;
    std::int64_t fraction = 0;
    bool point = p < end && *p == '.';
    if (point) {
        const char* first = ++p;
        while (p < end && (d = Digit(*p)) < 10) {
            m = m * 10 + d;
            ++p;
        }
        fraction = p - first;
    }
    if (integerDigits + fraction > 19 || (p < end && IsBlank(*p)))
        return ReadGeneral(mantissa, end, negative, out);

    std::int64_t exponent = 0;
    bool letterD = false;
    if (p < end && ((*p | 0x20) == 'e' || (*p | 0x20) == 'd')) {
        letterD = (*p | 0x20) == 'd';
        const char* q = p + 1;
        bool expNegative = false;
        if (q < end && (*q == '+' || *q == '-')) {
            expNegative = *q == '-';
            ++q;
        }
        const char* first = q;
        while (q < end && (d = Digit(*q)) < 10) {
            if (exponent < kExponentCap) exponent = exponent * 10 + d;
            ++q;
        }
        if (q < end && IsBlank(*q)) return ReadGeneral(mantissa, end, negative, out);
        if (q > first) {
            if (expNegative) exponent = -exponent;
            p = q;
        } else {
            exponent = 0;  // a letter without digits ends the number
        }
    }

    if (m == 0) {
        out = {FieldKind::Number, negative ? -0.0 : 0.0};
        return p;
    }
    double v;
    if (ExactProduct(m, exponent - fraction, v)) {
        out = {FieldKind::Number, negative ? -v : v};
        return p;
    }
    // The text itself is clean enough for from_chars: digits, maybe a point
    // between digits, maybe an E exponent.
    if (letterD || integerDigits == 0 || (point && fraction == 0))
        return ReadGeneral(mantissa, end, negative, out);
    out = Convert(mantissa, p, negative, exponent > 0 ? 1 : 0);
    return p;
}

}  // namespace sheaflow
