#include "platform/text/numbers.h"

#include <charconv>
#include <cerrno>
#include <clocale>
#include <locale.h>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform::text {

namespace {

// A value's significant digits, trailing zeros dropped, and the decimal
// exponent of the first.
struct TDigits {
    char mant[20];
    int m = 0;
    int exp10 = 0;
};

// Short decimals (prices, measures) are a whole number n over a power of
// ten. When n has at most `digits` (up to 15) digits and n / 10^k reads back
// as `v`, n's digits are `v` rounded to `digits`: a normal double lies
// closer to that decimal than half a unit in its 15th digit.
bool ShortDecimal(double v, int digits, TDigits& d) {
    static constexpr double kPow10[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits > 15) return false;
    const double a = std::fabs(v);
    for (int k = 0; k <= 15; ++k) {
        const double t = a * kPow10[k];
        if (t >= kPow10[digits]) return false;
        const auto n = static_cast<int64_t>(t);
        if (n == 0 || static_cast<double>(n) != t || t / kPow10[k] != a) continue;
        const std::to_chars_result r = std::to_chars(d.mant, d.mant + sizeof d.mant, n);
        d.m = static_cast<int>(r.ptr - d.mant);
        d.exp10 = d.m - 1 - k;
        while (d.m > 1 && d.mant[d.m - 1] == '0') --d.m;
        return true;
    }
    return false;
}

// The same from to_chars, which rounds exactly and knows no locale.
void RoundedDigits(double v, int digits, TDigits& d) {
    char buf[64];
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, digits - 1);
    *r.ptr = 0;
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', static_cast<size_t>(r.ptr - buf)));
    d.exp10 = std::atoi(e + 1);
    for (const char* p = buf; p < e; ++p)
        if (*p >= '0' && *p <= '9') d.mant[d.m++] = *p;
    while (d.m > 1 && d.mant[d.m - 1] == '0') --d.m;
}

}  // namespace

std::string FormatGeneral(double v, int digits, NumberStyle style) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0) return "0";
    if (digits < 1) digits = 1;
    if (digits > 17) digits = 17;

    // The rest works in fixed buffers (a number text is one allocation at
    // most).
    TDigits d;
    if (!ShortDecimal(v, digits, d)) RoundedDigits(v, digits, d);
    const bool negative = v < 0;
    const char* mant = d.mant;
    const int m = d.m;
    const int exp10 = d.exp10;

    // Number of digits before the decimal point.
    const int intDigits = exp10 + 1;
    char out[64];
    int o = 0;
    if (negative) out[o++] = '-';
    if (intDigits > digits || intDigits < -3) {
        out[o++] = mant[0];
        if (m > 1) {
            out[o++] = '.';
            for (int i = 1; i < m; ++i) out[o++] = mant[i];
        }
        out[o++] = 'E';
        int a = exp10;
        if (style == NumberStyle::Basic) {
            out[o++] = exp10 < 0 ? '-' : '+';
            a = std::abs(exp10);
            if (a < 10) out[o++] = '0';
        }
        o += std::snprintf(out + o, sizeof out - static_cast<size_t>(o), "%d", a);
    } else if (intDigits <= 0) {
        if (style == NumberStyle::Pascal) out[o++] = '0';
        out[o++] = '.';
        for (int i = intDigits; i < 0; ++i) out[o++] = '0';
        for (int i = 0; i < m; ++i) out[o++] = mant[i];
    } else {
        for (int i = 0; i < intDigits; ++i) out[o++] = i < m ? mant[i] : '0';
        if (m > intDigits) {
            out[o++] = '.';
            for (int i = intDigits; i < m; ++i) out[o++] = mant[i];
        }
    }
    return std::string(out, static_cast<size_t>(o));
}

std::string FloatToStr(double v) { return FormatGeneral(v, 15, NumberStyle::Pascal); }

static std::string WithSignBlank(std::string s) {
    if (!s.empty() && s[0] == '-') return s;
    return " " + s;
}

std::string BasicStr(double v) { return WithSignBlank(FormatGeneral(v, 15, NumberStyle::Basic)); }
std::string BasicStr(float v) { return WithSignBlank(FormatGeneral(v, 7, NumberStyle::Basic)); }
std::string BasicStr(long long v) { return WithSignBlank(std::to_string(v)); }

std::optional<double> ParseNumber(std::string_view s) {
    size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t mantDigits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++mantDigits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++mantDigits;
    }
    if (mantDigits == 0) return std::nullopt;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    // Parsed in the C locale: a Qt program switches LC_NUMERIC to the user's.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    std::string copy(s);
    errno = 0;
    double v = strtod_l(copy.c_str(), nullptr, cLocale);
    if (errno == ERANGE && std::isinf(v)) return std::nullopt;
    return v;
}

}  // namespace platform::text
