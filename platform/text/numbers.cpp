#include "platform/text/numbers.h"

#include <cerrno>
#include <clocale>
#include <locale.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform::text {

std::string FormatGeneral(double v, int digits, NumberStyle style) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0) return "0";
    if (digits < 1) digits = 1;
    if (digits > 17) digits = 17;

    // Rounded digits and decimal exponent from printf, which rounds exactly.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    std::string s(buf);
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    auto epos = s.find('e');
    int exp10 = std::atoi(s.c_str() + epos + 1);
    std::string mant;
    for (size_t i = 0; i < epos; ++i)
        if (s[i] >= '0' && s[i] <= '9') mant += s[i];  // any decimal point of the locale dropped
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();

    // Number of digits before the decimal point.
    int intDigits = exp10 + 1;
    std::string out = negative ? "-" : "";
    if (intDigits > digits || intDigits < -3) {
        out += mant[0];
        if (mant.size() > 1) {
            out += '.';
            out.append(mant, 1, std::string::npos);
        }
        out += 'E';
        if (style == NumberStyle::Basic) {
            out += exp10 < 0 ? '-' : '+';
            int a = std::abs(exp10);
            if (a < 10) out += '0';
            out += std::to_string(a);
        } else {
            out += std::to_string(exp10);
        }
    } else if (intDigits <= 0) {
        if (style == NumberStyle::Pascal) out += '0';
        out += '.';
        out.append(static_cast<size_t>(-intDigits), '0');
        out += mant;
    } else {
        if (static_cast<int>(mant.size()) <= intDigits) {
            out += mant;
            out.append(static_cast<size_t>(intDigits) - mant.size(), '0');
        } else {
            out.append(mant, 0, static_cast<size_t>(intDigits));
            out += '.';
            out.append(mant, static_cast<size_t>(intDigits), std::string::npos);
        }
    }
    return out;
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
