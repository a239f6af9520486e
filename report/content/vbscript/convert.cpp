#include "report/content/vbscript/convert.h"

#include <cmath>
#include <limits>

#include "platform/com/variant.h"
#include "platform/text/codepage.h"
#include "platform/text/numbers.h"

namespace tabulon::vbscript {

using platform::com::Utf16ToUtf8;
using platform::com::Utf8ToUtf16;

std::u16string NumberText(double v) {
    std::string s = platform::text::FormatGeneral(v, 15, platform::text::NumberStyle::Basic);
    const size_t point = s[0] == '-' ? 1 : 0;
    if (point < s.size() && s[point] == '.')
        s.insert(s.begin() + static_cast<ptrdiff_t>(point), '0');
    return std::u16string(s.begin(), s.end());
}

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view TrimBlanks(std::u16string_view t) {
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return t;
}

// "&H1F", "&O17", "&17": the digits as a 32-bit pattern (16 bits when they
// fit, as the literals do).
bool ParseRadix(std::u16string_view t, double& out) {
    int radix = 8;
    size_t i = 1;
    if (i < t.size() && (t[i] == u'H' || t[i] == u'h'))
        radix = 16, ++i;
    else if (i < t.size() && (t[i] == u'O' || t[i] == u'o'))
        ++i;
    if (i >= t.size()) return false;
    uint64_t v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i];
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return false;
        if (d >= radix) return false;
        v = v * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
        if (v > 0xFFFFFFFFu) return false;
    }
    if (v <= 0xFFFF)
        out = static_cast<int16_t>(static_cast<uint16_t>(v));
    else
        out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
}

}  // namespace

bool ParseNumberText(std::u16string_view text, double& out) {
    const std::u16string_view t = TrimBlanks(text);
    if (t.empty()) return false;
    if (t[0] == u'&') return ParseRadix(t, out);
    std::string ascii;
    ascii.reserve(t.size());
    for (char16_t c : t) {
        if (c >= 0x80) return false;
        ascii.push_back(static_cast<char>(c));
    }
    const std::optional<double> v = platform::text::ParseNumber(ascii);
    if (!v) return false;
    out = *v;
    return true;
}

double RoundHalfEven(double v) {
    const double r = std::nearbyint(v);  // the default rounding mode: halves to even
    return r;
}

double ToDouble(const Value& v) {
    switch (v.Type()) {
        case Sub::Empty:
            return 0;
        case Sub::Integer:
        case Sub::Long:
        case Sub::Double:
        case Sub::Date:
        case Sub::Boolean:
            return v.Number();
        case Sub::String: {
            double d;
            if (!ParseNumberText(v.AsString(), d)) Fail(13);
            return d;
        }
        case Sub::Null:
            Fail(94);
        case Sub::Ref:
            return ToDouble(v.Deref());
        default:
            Fail(13);
    }
}

int32_t ToLong(const Value& v) {
    switch (v.Type()) {
        case Sub::Integer:
            return v.AsInteger();
        case Sub::Long:
            return v.AsLong();
        case Sub::Boolean:
            return v.AsBoolean() ? -1 : 0;
        default:
            break;
    }
    const double d = RoundHalfEven(ToDouble(v));
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) Fail(6);
    return static_cast<int32_t>(d);
}

int16_t ToInteger(const Value& v) {
    if (v.Type() == Sub::Integer) return v.AsInteger();
    const double d = RoundHalfEven(ToDouble(v));
    if (!(d >= -32768.0 && d <= 32767.0)) Fail(6);
    return static_cast<int16_t>(d);
}

int32_t ToLongIndex(const Value& v) { return ToLong(v); }

namespace {

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && CompareText(a, b, true) == 0;
}

}  // namespace

bool ToBoolean(const Value& v) {
    switch (v.Type()) {
        case Sub::Empty:
            return false;
        case Sub::Boolean:
            return v.AsBoolean();
        case Sub::Integer:
        case Sub::Long:
        case Sub::Double:
        case Sub::Date:
            return v.Number() != 0;
        case Sub::String: {
            const std::u16string_view t = TrimBlanks(v.AsString());
            if (EqualsIgnoringCase(t, u"True")) return true;
            if (EqualsIgnoringCase(t, u"False")) return false;
            double d;
            if (!ParseNumberText(t, d)) Fail(13);
            return d != 0;
        }
        case Sub::Null:
            Fail(94);
        case Sub::Ref:
            return ToBoolean(v.Deref());
        default:
            Fail(13);
    }
}

bool ToCondition(const Value& v) {
    if (v.Type() == Sub::Boolean) return v.AsBoolean();
    if (v.IsNull()) return false;
    return ToBoolean(v);
}

// ---- Dates ----

namespace {

constexpr double kMinSerial = -657434;  // 100-01-01
constexpr double kMaxSerial = 2958466;  // 10000-01-01, excluded

constexpr int64_t kEpoch = -25569;  // 1899-12-30 in days since 1970-01-01

}  // namespace

double DateSerialOf(const TDateTimeParts& p) {
    const double days = static_cast<double>(DaysFromCivil(p.Year, p.Month, p.Day) - kEpoch);
    const double time = (p.Hour * 3600.0 + p.Minute * 60.0 + p.Second) / 86400.0;
    // Before day 0 the time counts away from zero.
    const double serial = days < 0 ? days - time : days + time;
    if (!(serial >= kMinSerial && serial < kMaxSerial)) Fail(6);
    return serial;
}

TDateTimeParts DatePartsOf(double serial) {
    if (!(serial >= kMinSerial && serial < kMaxSerial)) Fail(6);
    double days = std::trunc(serial);
    int64_t seconds = std::llround(std::fabs(serial - days) * 86400.0);
    if (seconds >= 86400) {
        seconds = 0;
        days += serial < 0 ? -1 : 1;
    }
    TDateTimeParts p = CivilFromDays(static_cast<int64_t>(days) + kEpoch);
    p.Hour = static_cast<int>(seconds / 3600);
    p.Minute = static_cast<int>(seconds / 60 % 60);
    p.Second = static_cast<int>(seconds % 60);
    return p;
}

namespace {

bool AsciiOf(std::u16string_view t, std::string& out) {
    out.clear();
    for (char16_t c : t) {
        if (c >= 0x80) return false;
        out.push_back(static_cast<char>(c));
    }
    return true;
}

}  // namespace

bool ParseDateText(std::u16string_view text, const TDateSettings& forms, double& serial) {
    const std::u16string_view t = TrimBlanks(text);
    std::string ascii;
    if (t.empty() || !AsciiOf(t, ascii)) return false;
    const size_t blank = ascii.find_first_of(" \t");
    std::optional<TDateTimeParts> date, time;
    if (blank == std::string::npos) {
        date = ReadDateText(ascii, forms);
        if (!date) time = ReadTimeText(ascii, forms);
        if (!date && !time) return false;
    } else {
        const size_t rest = ascii.find_first_not_of(" \t", blank);
        date = ReadDateText(std::string_view(ascii).substr(0, blank), forms);
        time = ReadTimeText(std::string_view(ascii).substr(rest), forms);
        if (!date || !time) return false;
    }
    TDateTimeParts p = date ? *date : TDateTimeParts{};
    if (time) p.Hour = time->Hour, p.Minute = time->Minute, p.Second = time->Second;
    if (p.Year < 100) return false;
    serial = DateSerialOf(p);
    return true;
}

std::u16string DateText(double serial, const TDateSettings& forms) {
    const TDateTimeParts p = DatePartsOf(serial);
    const bool hasTime = p.Hour || p.Minute || p.Second;
    const bool hasDate = std::trunc(serial) != 0 || !hasTime;
    std::string gbk;
    if (hasDate) gbk = FormatDateTimeText(p, "", forms, false);
    if (hasTime) {
        if (hasDate) gbk += ' ';
        gbk += FormatDateTimeText(p, "", forms, true);
    }
    return Utf8ToUtf16(platform::text::GbkToUtf8(gbk));
}

double ToDate(const Value& v, const TDateSettings& forms) {
    switch (v.Type()) {
        case Sub::Date:
            return v.AsDouble();
        case Sub::String: {
            double serial;
            if (ParseDateText(v.AsString(), forms, serial)) return serial;
            double d;
            if (!ParseNumberText(v.AsString(), d)) Fail(13);
            DatePartsOf(d);  // the range check
            return d;
        }
        case Sub::Ref:
            return ToDate(v.Deref(), forms);
        default: {
            const double d = ToDouble(v);
            DatePartsOf(d);
            return d;
        }
    }
}

std::u16string ToText(const Value& v, const TDateSettings& forms) {
    switch (v.Type()) {
        case Sub::Empty:
            return {};
        case Sub::String:
            return std::u16string(v.AsString());
        case Sub::Boolean:
            return v.AsBoolean() ? u"True" : u"False";
        case Sub::Integer:
            return Utf8ToUtf16(std::to_string(v.AsInteger()));
        case Sub::Long:
            return Utf8ToUtf16(std::to_string(v.AsLong()));
        case Sub::Double:
            return NumberText(v.AsDouble());
        case Sub::Date:
            return DateText(v.AsDouble(), forms);
        case Sub::Null:
            Fail(94);
        case Sub::Ref:
            return ToText(v.Deref(), forms);
        default:
            Fail(13);
    }
}

char16_t FoldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

int CompareText(std::u16string_view a, std::u16string_view b, bool textCompare) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char16_t x = a[i], y = b[i];
        if (textCompare) x = FoldCase(x), y = FoldCase(y);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace tabulon::vbscript
