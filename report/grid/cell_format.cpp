#include "report/grid/cell_format.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/text/numbers.h"
#include "report/grid/gbk_chars.h"

namespace tabulon {

namespace {

bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsExponentLetter(char c) { return c == 'e' || c == 'E'; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Past the quoted text that starts at `i` (its closing quote, or the end).
size_t QuoteEnd(std::string_view s, size_t i) {
    const size_t close = s.find(s[i], i + 1);
    return close == std::string_view::npos ? s.size() : close + 1;
}

// The text inside the quotes that start at `i`.
std::string_view QuotedText(std::string_view s, size_t i) {
    const size_t close = s.find(s[i], i + 1);
    return s.substr(i + 1, (close == std::string_view::npos ? s.size() : close) - i - 1);
}

// The value of a digits text, or -1 when it has more than `maxDigits`
// significant digits.
int64_t DigitsValue(std::string_view digits, int maxDigits) {
    int64_t v = 0;
    int significant = 0;
    for (char c : digits) {
        if (v > 0 || c != '0') ++significant;
        if (significant > maxDigits) return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Exactly three digits texts joined by `sep`; each value, or -1 when it has
// more than `maxDigits` significant digits.
bool SplitThree(std::string_view text, char sep, int maxDigits, std::array<int64_t, 3>& out) {
    size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        size_t end = part < 2 ? text.find(sep, start) : text.size();
        if (end == std::string_view::npos) return false;
        std::string_view p = text.substr(start, end - start);
        if (!IsDigitsText(p)) return false;
        out[part] = DigitsValue(p, maxDigits);
        start = end + 1;
    }
    return true;
}

bool IsLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int64_t y, int64_t m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool ValidDate(int64_t y, int64_t m, int64_t d, int64_t minYear) {
    return y >= minYear && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

// ---- Decimal digits ----

// A non-negative decimal: 0.Digits x 10^IntDigits, Digits without leading or
// trailing zeros (empty for zero).
struct TDecimal {
    std::string Digits;
    int IntDigits = 0;
};

// Reads "[-]digits[.digits]" (the mantissa of the general form).
TDecimal ParseDecimal(std::string_view s) {
    TDecimal d;
    size_t point = s.find('.');
    std::string_view intPart = s.substr(0, point);
    std::string_view fracPart =
        point == std::string_view::npos ? std::string_view{} : s.substr(point + 1);
    d.Digits.reserve(intPart.size() + fracPart.size());
    d.Digits.append(intPart).append(fracPart);
    d.IntDigits = static_cast<int>(intPart.size());
    size_t lead = 0;
    while (lead < d.Digits.size() && d.Digits[lead] == '0') ++lead;
    d.Digits.erase(0, lead);
    d.IntDigits -= static_cast<int>(lead);
    while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
    if (d.Digits.empty()) d.IntDigits = 0;
    return d;
}

// Rounds to `decimals` places after the point, halves away from zero.
void RoundDecimal(TDecimal& d, int decimals) {
    const int64_t keep = int64_t(d.IntDigits) + decimals;
    if (keep >= static_cast<int64_t>(d.Digits.size())) return;
    if (keep < 0) {
        d.Digits.clear();
        d.IntDigits = 0;
        return;
    }
    const bool up = d.Digits[static_cast<size_t>(keep)] >= '5';
    d.Digits.resize(static_cast<size_t>(keep));
    if (up) {
        size_t i = d.Digits.size();
        while (i > 0 && d.Digits[i - 1] == '9') d.Digits[--i] = '0';
        if (i == 0) {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.IntDigits;
        } else {
            ++d.Digits[i - 1];
        }
    }
    while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
    if (d.Digits.empty()) d.IntDigits = 0;
}

// The digit at decimal position `pos` counted from the first integer digit
// (0-based; negative positions are leading zeros).
char DigitAt(const TDecimal& d, int64_t pos) {
    return pos >= 0 && pos < static_cast<int64_t>(d.Digits.size())
               ? d.Digits[static_cast<size_t>(pos)]
               : '0';
}

// ---- Number patterns ----

// The sections of a pattern, split at ";" outside quotes; at most three.
std::array<std::string_view, 3> PatternSections(std::string_view pattern, int& count) {
    std::array<std::string_view, 3> sections{};
    count = 0;
    size_t start = 0, i = 0;
    while (i < pattern.size() && count < 3) {
        char c = pattern[i];
        if (IsQuote(c)) {
            i = QuoteEnd(pattern, i);
        } else if (c == ';') {
            sections[count++] = pattern.substr(start, i - start);
            start = ++i;
        } else {
            i += GbkCharBytes(pattern, i);
        }
    }
    if (count < 3) sections[count++] = pattern.substr(start);
    return sections;
}

// What a section asks for.
struct TSectionShape {
    int IntCount = 0;    // digit places before the point
    int DecCount = 0;    // digit places after it
    int FirstZero = -1;  // index among all places of the first "0"
    int LastZero = 0;    // one past the last "0"
    bool Thousands = false;
    bool Scientific = false;
};

// An exponent at `i`: "E" or "e" followed by a sign.
bool ExponentAt(std::string_view s, size_t i) {
    return IsExponentLetter(s[i]) && i + 1 < s.size() && IsSign(s[i + 1]);
}

TSectionShape ScanSection(std::string_view s) {
    TSectionShape shape;
    bool point = false;
    int places = 0;
    for (size_t i = 0; i < s.size();) {
        char c = s[i];
        if (IsQuote(c)) {
            i = QuoteEnd(s, i);
            continue;
        }
        if (c == '0' || c == '#') {
            if (c == '0') {
                if (shape.FirstZero < 0) shape.FirstZero = places;
                shape.LastZero = places + 1;
            }
            ++places;
            ++(point ? shape.DecCount : shape.IntCount);
        } else if (c == '.') {
            point = true;
        } else if (c == ',') {
            shape.Thousands = true;
        } else if (!shape.Scientific && ExponentAt(s, i)) {
            shape.Scientific = true;
            i += 2;
            while (i < s.size() && s[i] == '0') ++i;
            continue;
        }
        i += GbkCharBytes(s, i);
    }
    return shape;
}

// Formats the decimal `value` (its sign apart) with one section.
std::string RenderSection(std::string_view s, TDecimal value, bool minus) {
    const TSectionShape shape = ScanSection(s);
    std::string intDigits, fracDigits;
    int exponent = 0;
    if (shape.Scientific) {
        const int places = std::max(1, shape.IntCount + shape.DecCount);
        if (!value.Digits.empty()) exponent = value.IntDigits - shape.IntCount;
        RoundDecimal(value, places - value.IntDigits);
        if (!value.Digits.empty()) exponent = value.IntDigits - shape.IntCount;
        for (int i = 0; i < shape.IntCount; ++i) intDigits += DigitAt(value, i);
        for (int i = 0; i < shape.DecCount; ++i) fracDigits += DigitAt(value, shape.IntCount + i);
        size_t lead = 0;
        while (lead < intDigits.size() && intDigits[lead] == '0') ++lead;
        intDigits.erase(0, lead);
    } else {
        RoundDecimal(value, shape.DecCount);
        for (int i = 0; i < value.IntDigits; ++i) intDigits += DigitAt(value, i);
        for (int i = 0; i < shape.DecCount; ++i) fracDigits += DigitAt(value, value.IntDigits + i);
    }
    const int minInt = shape.FirstZero >= 0 && shape.FirstZero < shape.IntCount
                           ? shape.IntCount - shape.FirstZero
                           : 0;
    if (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(0, static_cast<size_t>(minInt) - intDigits.size(), '0');
    const size_t minDec = static_cast<size_t>(std::max(0, shape.LastZero - shape.IntCount));
    while (fracDigits.size() > minDec && fracDigits.back() == '0') fracDigits.pop_back();

    bool allZero = true;
    for (char c : intDigits + fracDigits) allZero = allZero && c == '0';
    std::string out;
    if (minus && !allZero) out += '-';

    const int total = static_cast<int>(intDigits.size());
    // Integer digits from index `from` to `to` (inclusive), grouped.
    auto emitInt = [&](int from, int to) {
        for (int j = std::max(0, from); j <= to && j < total; ++j) {
            out += intDigits[static_cast<size_t>(j)];
            if (shape.Thousands && j < total - 1 && (total - 1 - j) % 3 == 0) out += ',';
        }
    };
    int intPlace = 0;
    size_t decPlace = 0;
    bool point = false, exponentDone = false;
    for (size_t i = 0; i < s.size();) {
        char c = s[i];
        if (IsQuote(c)) {
            out.append(QuotedText(s, i));
            i = QuoteEnd(s, i);
            continue;
        }
        if (c == '0' || c == '#') {
            if (!point) {
                const int p = total - shape.IntCount + intPlace;
                emitInt(intPlace == 0 ? 0 : p, p);
                ++intPlace;
            } else if (decPlace < fracDigits.size()) {
                out += fracDigits[decPlace++];
            }
            ++i;
            continue;
        }
        if (c == '.') {
            if (!point) {
                point = true;
                if (shape.IntCount == 0) emitInt(0, total - 1);
                if (!fracDigits.empty()) out += '.';
            }
            ++i;
            continue;
        }
        if (c == ',') {
            ++i;
            continue;
        }
        if (shape.Scientific && !exponentDone && ExponentAt(s, i)) {
            exponentDone = true;
            out += c;
            if (exponent < 0)
                out += '-';
            else if (s[i + 1] == '+')
                out += '+';
            i += 2;
            int zeros = 0;
            while (i < s.size() && s[i] == '0') ++zeros, ++i;
            std::string e = std::to_string(std::abs(exponent));
            if (static_cast<int>(e.size()) < std::min(zeros, 4))
                e.insert(0, static_cast<size_t>(std::min(zeros, 4)) - e.size(), '0');
            out += e;
            continue;
        }
        const size_t n = GbkCharBytes(s, i);
        out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

// Formats a plain decimal text "[-]digits[.digits]" with a pattern.
std::string FormatDecimalText(std::string_view number, std::string_view pattern) {
    const bool negative = !number.empty() && number[0] == '-';
    if (negative) number.remove_prefix(1);
    TDecimal value = ParseDecimal(number);
    int count = 0;
    const std::array<std::string_view, 3> sections = PatternSections(pattern, count);
    int use = 0;
    if (value.Digits.empty() && count >= 3 && !sections[2].empty())
        use = 2;
    else if (negative && !value.Digits.empty() && count >= 2 && !sections[1].empty())
        use = 1;
    return RenderSection(sections[use], std::move(value), negative && use == 0);
}

// ---- Dates and times ----

struct TNames {
    std::array<std::string, 12> months;
    std::array<std::string, 7> shortDays;
    std::array<std::string, 7> longDays;
};

const TNames& Names() {
    static const TNames names = [] {
        TNames n;
        static const char* const kMonths[12] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                                "七月", "八月", "九月", "十月", "十一月", "十二月"};
        static const char* const kDays[7] = {"日", "一", "二", "三", "四", "五", "六"};
        for (int i = 0; i < 12; ++i) n.months[i] = platform::text::Utf8ToGbk(kMonths[i]);
        for (int i = 0; i < 7; ++i) {
            n.shortDays[i] = platform::text::Utf8ToGbk(std::string("周") + kDays[i]);
            n.longDays[i] = platform::text::Utf8ToGbk(std::string("星期") + kDays[i]);
        }
        return n;
    }();
    return names;
}

// 0 Sunday .. 6 Saturday (of a real date; anything else gives some day).
int DayOfWeek(int y, int m, int d) {
    static constexpr int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 1 || m > 12 || y < 1 || y > 9999 || d < 1 || d > 31) return 0;
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

void AppendNumber(std::string& out, int value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) out.append(static_cast<size_t>(width) - s.size(), '0');
    out += s;
}

bool StartsNoCase(std::string_view s, size_t i, std::string_view word) {
    if (s.size() - i < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (UpperAscii(s[i + k]) != UpperAscii(word[k])) return false;
    return true;
}

// Does the pattern from `i` on ask for a 12-hour clock?
bool TwelveHourFrom(std::string_view s, size_t i) {
    while (i < s.size()) {
        char c = s[i];
        if (IsQuote(c)) {
            i = QuoteEnd(s, i);
            continue;
        }
        if (StartsNoCase(s, i, "am/pm") || StartsNoCase(s, i, "a/p")) return true;
        i += GbkCharBytes(s, i);
    }
    return false;
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// ---- Text tests ----

bool IsDigitsText(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!IsAsciiDigit(c)) return false;
    return true;
}

bool IsNumberText(std::string_view t) {
    if (t.empty()) return false;
    const char first = t[0];
    if (!IsSign(first) && first != '.' && !IsAsciiDigit(first)) return false;
    if (IsSign(first) || first == '.') {
        if (t.size() < 2 || IsExponentLetter(t[1])) return false;
    }
    bool point = first == '.', exponent = false;
    for (size_t i = 1; i < t.size(); ++i) {
        const char c = t[i];
        if (IsAsciiDigit(c)) continue;
        if (c == '.') {
            if (point || exponent) return false;
            point = true;
        } else if (IsExponentLetter(c)) {
            if (exponent) return false;
            exponent = true;
        } else if (IsSign(c)) {
            if (!IsExponentLetter(t[i - 1])) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool IsCellNameText(std::string_view t) {
    if (t.size() < 2 || !IsAsciiLetter(t.front()) || !IsAsciiDigit(t.back())) return false;
    bool digits = false;
    for (char c : t) {
        if (IsAsciiDigit(c))
            digits = true;
        else if (!IsAsciiLetter(c) || digits)
            return false;
    }
    return true;
}

bool IsDateText(std::string_view text) {
    std::array<int64_t, 3> v{};
    if (!SplitThree(text, '-', 5, v)) return false;
    return v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && ValidDate(v[0], v[1], v[2], 0);
}

bool IsTimeText(std::string_view text) {
    std::array<int64_t, 3> v{};
    if (!SplitThree(text, ':', 3, v)) return false;
    return v[0] >= 0 && v[0] <= 23 && v[1] >= 0 && v[1] < 60 && v[2] >= 0 && v[2] < 60;
}

// ---- Numbers ----

std::optional<double> ReadNumberText(std::string_view text) {
    return platform::text::ParseNumber(text);
}

std::string GeneralNumberText(double value) {
    return platform::text::FormatGeneral(value, 15, platform::text::NumberStyle::Pascal);
}

void RoundToDigits(std::string_view text, std::string_view digitsText, std::string& result) {
    // Counts beyond this are written out as zeros only; a longer one is
    // refused like a count too large for a whole number.
    constexpr int kMaxDigits = 4096;
    result.clear();
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    const std::string_view digits = TrimBlanks(digitsText);
    if (!IsDigitsText(digits)) {
        result = "#Error";
        return;
    }
    const int64_t n = DigitsValue(digits, 10);
    if (n < 0 || n > INT_MAX) return;
    const std::optional<double> value = ReadNumberText(text);
    if (!value) return;
    if (n == 0 || std::fabs(*value) < 1e-16) {
        result = "0";
        return;
    }
    if (n > kMaxDigits) return;
    const size_t count = static_cast<size_t>(n);

    // 1. The mantissa of the general form and its exponent tail.
    std::string mantissa = GeneralNumberText(std::fabs(*value));
    std::string tail;
    if (size_t e = mantissa.find_first_of("eE"); e != std::string::npos) {
        tail = mantissa.substr(e);
        mantissa.resize(e);
    }
    if (!mantissa.empty() && mantissa[0] == '.') mantissa.insert(0, "0");
    // 2. Digits without the point, leading zeros apart.
    size_t pointAt = mantissa.find('.');
    if (pointAt == std::string::npos) pointAt = mantissa.size();
    std::string all = mantissa.substr(0, pointAt);
    if (pointAt < mantissa.size()) all += mantissa.substr(pointAt + 1);
    all.append(count + 2, '0');
    size_t leadingZeros = all.find_first_not_of('0');
    if (leadingZeros == std::string::npos) leadingZeros = all.size();
    std::string kept = all.substr(leadingZeros, count);
    const char next = leadingZeros + count < all.size() ? all[leadingZeros + count] : '0';
    // 3. Round up on a next digit above 4; a carry adds a digit.
    bool carry = false;
    if (next > '4') {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            kept.resize(count);
            carry = true;
        } else {
            ++kept[i - 1];
        }
    }
    // 5. With an exponent, a carry moves into the exponent.
    if (carry && !tail.empty()) {
        std::string m = kept.substr(0, 1);
        if (count > 1) m += "." + kept.substr(1);
        const int exponent = std::atoi(tail.c_str() + 1) + 1;
        result = (negative ? "-" : "") + m + tail.substr(0, 1) + std::to_string(exponent);
        return;
    }
    if (carry) {
        if (leadingZeros > 0)
            --leadingZeros;
        else
            ++pointAt;
    }
    // 4. The point back at its place; digits ending before it are padded.
    std::string out(leadingZeros, '0');
    out += kept;
    if (out.size() <= pointAt)
        out.append(pointAt - out.size(), '0');
    else
        out.insert(pointAt, 1, '.');
    result = (negative ? "-" : "") + out + tail;
}

std::string FormatNumberText(double value, std::string_view pattern) {
    std::string general = GeneralNumberText(value);
    if (!std::isfinite(value)) return general;
    const size_t e = general.find_first_of("eE");
    if (e == std::string::npos) return FormatDecimalText(general, pattern);
    std::string out = FormatDecimalText(std::string_view(general).substr(0, e), pattern);
    out.append(general, e, std::string::npos);
    return out;
}

// ---- Dates and times ----

int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

TDateTimeParts CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    TDateTimeParts p;
    p.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    p.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    p.Year = static_cast<int>(yoe + era * 400 + (p.Month <= 2));
    return p;
}

TDateSettings MakeDateSettings(std::string shortDate, std::string timeForm) {
    TDateSettings s;
    auto separator = [](const std::string& form, char fallback) {
        for (size_t i = 0; i < form.size(); i += GbkCharBytes(form, i))
            if (!IsAsciiLetter(form[i]) && !IsGbkLeadByte(form[i]) && !IsQuote(form[i]))
                return form[i];
        return fallback;
    };
    s.DateSeparator = separator(shortDate, '-');
    s.TimeSeparator = separator(timeForm, ':');
    if (!shortDate.empty()) s.ShortDateFormat = std::move(shortDate);
    if (!timeForm.empty()) s.TimeFormat = std::move(timeForm);
    return s;
}

std::optional<TDateTimeParts> ReadDateText(std::string_view text, const TDateSettings& settings) {
    // The order of year, month and day in the short date form.
    char order = 'Y';
    for (char c : settings.ShortDateFormat) {
        const char u = UpperAscii(c);
        if (u == 'Y' || u == 'M' || u == 'D') {
            order = u;
            break;
        }
    }
    std::array<int64_t, 3> v{};
    if (!SplitThree(text, settings.DateSeparator, 5, v)) return std::nullopt;
    int64_t y = v[0], m = v[1], d = v[2];
    if (order == 'M') y = v[2], m = v[0], d = v[1];
    if (order == 'D') y = v[2], m = v[1], d = v[0];
    if (!ValidDate(y, m, d, 1)) return std::nullopt;
    TDateTimeParts parts;
    parts.Year = static_cast<int>(y);
    parts.Month = static_cast<int>(m);
    parts.Day = static_cast<int>(d);
    return parts;
}

std::optional<TDateTimeParts> ReadTimeText(std::string_view text, const TDateSettings& settings) {
    std::array<int64_t, 3> v{};
    if (!SplitThree(text, settings.TimeSeparator, 3, v)) return std::nullopt;
    if (v[0] < 0 || v[0] > 23 || v[1] < 0 || v[1] > 59 || v[2] < 0 || v[2] > 59)
        return std::nullopt;
    TDateTimeParts parts;
    parts.Hour = static_cast<int>(v[0]);
    parts.Minute = static_cast<int>(v[1]);
    parts.Second = static_cast<int>(v[2]);
    return parts;
}

std::string FormatDateTimeText(const TDateTimeParts& v, std::string_view s,
                               const TDateSettings& settings, bool time) {
    if (s.empty()) s = time ? settings.TimeFormat : settings.ShortDateFormat;
    const TNames& names = Names();
    std::string out;
    char last = ' ';  // the last pattern letter, upper case
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (IsGbkLeadByte(c)) {
            const size_t n = GbkCharBytes(s, i);
            out.append(s.substr(i, n));
            i += n;
            last = ' ';
            continue;
        }
        if (IsQuote(c)) {
            out.append(QuotedText(s, i));
            i = QuoteEnd(s, i);
            continue;
        }
        char token = UpperAscii(c);
        if (token == 'A') {
            if (StartsNoCase(s, i, "am/pm")) {
                out.append(s.substr(v.Hour >= 12 ? i + 3 : i, 2));
                i += 5;
            } else if (StartsNoCase(s, i, "a/p")) {
                out.append(s.substr(v.Hour >= 12 ? i + 2 : i, 1));
                i += 3;
            } else {
                out += c;
                ++i;
            }
            last = 'A';
            continue;
        }
        if (!IsAsciiLetter(c)) {
            out += c == '/' ? settings.DateSeparator : c == ':' ? settings.TimeSeparator : c;
            ++i;
            continue;
        }
        size_t count = 1;
        while (i + count < s.size() && UpperAscii(s[i + count]) == token) ++count;
        if (token == 'M' && last == 'H') token = 'N';
        last = token;
        switch (token) {
            case 'Y':
                if (count <= 2)
                    AppendNumber(out, v.Year % 100, 2);
                else
                    AppendNumber(out, v.Year, 4);
                break;
            case 'M':
                if (count <= 2)
                    AppendNumber(out, v.Month, static_cast<int>(count));
                else
                    out += names.months[static_cast<size_t>(std::clamp(v.Month, 1, 12) - 1)];
                break;
            case 'D':
                if (count <= 2)
                    AppendNumber(out, v.Day, static_cast<int>(count));
                else
                    out += (count == 3 ? names.shortDays : names.longDays)[static_cast<size_t>(
                        DayOfWeek(v.Year, v.Month, v.Day))];
                break;
            case 'H': {
                int h = v.Hour;
                if (TwelveHourFrom(s, i + count)) {
                    h %= 12;
                    if (h == 0) h = 12;
                }
                AppendNumber(out, h, count == 1 ? 1 : 2);
                break;
            }
            case 'N':
                AppendNumber(out, v.Minute, count == 1 ? 1 : 2);
                break;
            case 'S':
                AppendNumber(out, v.Second, count == 1 ? 1 : 2);
                break;
            default:
                out.append(s.substr(i, count));
                break;
        }
        i += count;
    }
    return out;
}

}  // namespace tabulon
