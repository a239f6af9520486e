#include "platform/text/numbers.h"

#include <charconv>
#include <cerrno>
#include <clocale>
#include <locale.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::text {

std::string FormatGeneral(double v, int digits, NumberStyle style) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0) return "0";
    if (digits < 1) digits = 1;
    if (digits > 17) digits = 17;

    // Rounded digits and decimal exponent from to_chars, which rounds
    // exactly and knows no locale; the rest works in fixed buffers (a number
    // text is one allocation at most).
    char buf[64];
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, digits - 1);
    *r.ptr = 0;
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', static_cast<size_t>(r.ptr - buf)));
    const bool negative = buf[0] == '-';
    const int exp10 = std::atoi(e + 1);
    char mant[20];
    int m = 0;
    for (const char* p = buf + (negative ? 1 : 0); p < e; ++p)
        if (*p >= '0' && *p <= '9') mant[m++] = *p;
    while (m > 1 && mant[m - 1] == '0') --m;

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
