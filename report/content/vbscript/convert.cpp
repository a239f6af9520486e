#include "report/content/vbscript/convert.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/com/variant.h"
#include "platform/text/codepage.h"
#include "platform/text/numbers.h"

namespace tabulon::vbscript {

using platform::com::Utf16ToUtf8;
using platform::com::Utf8ToUtf16;

std::u16string NumberText(double v) {
    std::string s = platform::text::FormatGeneral(v, 15, platform::text::NumberStyle::Basic);
    // The zero goes behind a minus sign, not in front of it: "-.5" becomes "-0.5" and ".5" becomes
    // "0.5". Text that already has a digit before the point stays as it is.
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
    // The caller has already seen "&" at index 0, so reading starts at 1. With no letter after it
    // the digits are octal: "&17" gives 15.
    int radix = 8;
    size_t i = 1;
    if (i < t.size() && (t[i] == u'H' || t[i] == u'h'))
        radix = 16, ++i;
    else if (i < t.size() && (t[i] == u'O' || t[i] == u'o'))
        ++i;
    // A bare "&", "&H" or "&O" has no digits and is no number.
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
        // Hex letters are decoded whatever the radix, so this test is what turns down "&O18" and
        // "&1F".
        if (d >= radix) return false;
        v = v * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
        // Checking after each digit keeps v within 32 bits before the next multiplication, so the
        // 64-bit sum cannot wrap however long the text is.
        if (v > 0xFFFFFFFFu) return false;
    }
    // The value decides the width, not the number of digits. "&HFFFF" and "&H0000FFFF" both give
    // -1, "&H10000" gives 65536, and "&HFFFFFFFF" gives -1 again through the 32-bit branch.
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
        // This check makes the narrowing to char below lossless; a full-width digit, for instance,
        // fails here instead of being cut down to some other character.
        if (c >= 0x80) return false;
        ascii.push_back(static_cast<char>(c));
    }
    const std::optional<double> v = platform::text::ParseNumber(ascii);
    if (!v) return false;
    out = *v;
    return true;
}

// 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The result depends on the thread's floating-point
// rounding mode, so code that changes that mode must restore it.
double RoundHalfEven(double v) {
    const double r = std::nearbyint(v);  // the default rounding mode: halves to even
    return r;
}

// Relies on Fail throwing: the Null case has no break and would otherwise run on into the Ref
// case.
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
    // The range is tested after rounding: 2147483647.4 passes as 2147483647, while 2147483647.5
    // rounds up to 2147483648 and fails. Writing the test as a negation also catches NaN, for
    // which both comparisons are false, before a cast that would be undefined.
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) Fail(6);
    return static_cast<int32_t>(d);
}

int16_t ToInteger(const Value& v) {
    if (v.Type() == Sub::Integer) return v.AsInteger();
    const double d = RoundHalfEven(ToDouble(v));
    // Same order as in ToLong: -32768.5 rounds to the even -32768 and is accepted, 32767.5 rounds
    // to 32768 and is error 6.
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
            // The words are tried before the number, since "True" would fail as numeric text.
            // Blanks are trimmed here because the word comparison needs equal lengths.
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

// Null has to be caught before ToBoolean, which raises error 94 for it.
bool ToCondition(const Value& v) {
    if (v.Type() == Sub::Boolean) return v.AsBoolean();
    if (v.IsNull()) return false;
    return ToBoolean(v);
}

// ---- Dates ----

namespace {

constexpr double kMinSerial = -657434;  // 100-01-01
constexpr double kMaxSerial = 2958466;  // 10000-01-01, excluded

// Subtracting this negative number moves a day count onto the serial scale: 1970-01-01 is day 0
// there and serial 25569 here.
constexpr int64_t kEpoch = -25569;  // 1899-12-30 in days since 1970-01-01

}  // namespace

// The whole part carries the day and the fraction the size of the time, whatever the sign.
// 1899-12-29 06:00 is day -1 with 0.25, stored as -1.25 and not -0.75, so serials before day 0
// don't run in time order within a day.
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
    // Truncation toward zero, not floor, mirrors DateSerialOf: -1.25 splits into day -1 and 0.25,
    // which is 21600 seconds or 06:00.
    double days = std::trunc(serial);
    int64_t seconds = std::llround(std::fabs(serial - days) * 86400.0);
    // Rounding to whole seconds can fill up the day. For 1.999999 the fraction is 86399.91
    // seconds, which rounds to 86400 and becomes midnight of day 2, so the hour cannot come out as
    // 24.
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

// On false, out holds just the characters before the first non-ASCII one, so it is of use only
// after true.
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
    // The first blank is the only split: everything before it must read as a date and everything
    // after as a time. A single word is tried as a date first and as a time only if that fails.
    const size_t blank = ascii.find_first_of(" \t");
    std::optional<TDateTimeParts> date, time;
    if (blank == std::string::npos) {
        date = ReadDateText(ascii, forms);
        if (!date) time = ReadTimeText(ascii, forms);
        if (!date && !time) return false;
    } else {
        // Cannot be npos, because the trailing blanks were trimmed above and some character must
        // follow the blank.
        const size_t rest = ascii.find_first_not_of(" \t", blank);
        date = ReadDateText(std::string_view(ascii).substr(0, blank), forms);
        time = ReadTimeText(std::string_view(ascii).substr(rest), forms);
        if (!date || !time) return false;
    }
    TDateTimeParts p = date ? *date : TDateTimeParts{};
    if (time) p.Hour = time->Hour, p.Minute = time->Minute, p.Second = time->Second;
    // Such a year is reported as unreadable text, before DateSerialOf could raise error 6 for it.
    if (p.Year < 100) return false;
    serial = DateSerialOf(p);
    return true;
}

namespace {

// One piece of a date literal: a run of digits, a run of letters, or one of
// the signs "/", "-", ".", "," and ":" (blanks only part pieces).
struct LiteralPiece {
    char kind;  // '9' digits, 'a' letters, or the sign
    // A view into the string given to LiteralPieces, which must outlive the pieces.
    std::string_view text;
};

// A piece also ends where digits meet letters, so "2Jan20" and "2 Jan 20" give the same three
// pieces. Any other character makes the whole literal invalid.
bool LiteralPieces(std::string_view s, std::vector<LiteralPiece>& out) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        size_t j = i + 1;
        if (c == ' ' || c == '\t') {
            i = j;
            continue;
        }
        if (digit(c) || letter(c)) {
            while (j < s.size() && (digit(c) ? digit(s[j]) : letter(s[j]))) ++j;
            out.push_back({digit(c) ? '9' : 'a', s.substr(i, j - i)});
        } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ':') {
            out.push_back({c, s.substr(i, 1)});
        } else {
            return false;
        }
        i = j;
    }
    return true;
}

// The value of up to four digits.
bool PieceNumber(const LiteralPiece& p, int& v) {
    // Four digits are enough for a year up to 9999 and keep the sum far from overflowing an int.
    if (p.kind != '9' || p.text.size() > 4) return false;
    v = 0;
    for (char c : p.text) v = v * 10 + (c - '0');
    return true;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(static_cast<char16_t>(a[i])) != FoldCase(static_cast<char16_t>(b[i])))
            return false;
    return true;
}

// 1 to 12 for a month's English name or its first three letters, else 0.
int MonthOfName(std::string_view word) {
    static constexpr std::string_view kMonths[] = {"january",   "february", "march",    "april",
                                                   "may",       "june",     "july",     "august",
                                                   "september", "october",  "november", "december"};
    // Only the full name or exactly three letters match: "sep" and "september" give 9, "sept"
    // gives 0.
    for (int m = 0; m < 12; ++m)
        if (SameLetters(word, kMonths[m]) || SameLetters(word, kMonths[m].substr(0, 3)))
            return m + 1;
    return 0;
}

// "AM" or "PM" (or "A" or "P"): 1 for the morning, 2 for the afternoon, 0
// for neither.
int HalfOfDay(const LiteralPiece& p) {
    if (p.kind != 'a') return 0;
    if (SameLetters(p.text, "am") || SameLetters(p.text, "a")) return 1;
    if (SameLetters(p.text, "pm") || SameLetters(p.text, "p")) return 2;
    return 0;
}

// The date of the pieces: three numbers (month/day/year, or year-month-day
// when the first has three or four digits; day/month/year when the month
// cannot be one), or a month's name with a day and a year in any order
// (the year first when it has three or four digits), one sign at most
// between two of them.
bool LiteralDate(const std::vector<LiteralPiece>& pieces, TDateTimeParts& p) {
    std::vector<const LiteralPiece*> numbers;
    int month = 0;
    // The flag means that the last piece was a sign. Starting it as true refuses a leading sign, a
    // second sign in a row fails in the loop, and a trailing one is caught after it.
    bool sign = true;  // a sign may not come first
    for (const LiteralPiece& piece : pieces) {
        if (piece.kind != '9' && piece.kind != 'a') {
            if (sign) return false;
            sign = true;
            continue;
        }
        sign = false;
        if (piece.kind == '9') {
            numbers.push_back(&piece);
        } else {
            if (month != 0) return false;
            month = MonthOfName(piece.text);
            if (month == 0) return false;
        }
    }
    // A named month takes the place of one number, leaving the day and the year.
    if (sign || numbers.size() != (month != 0 ? 2u : 3u)) return false;
    int v[3] = {};
    for (size_t i = 0; i < numbers.size(); ++i)
        if (!PieceNumber(*numbers[i], v[i])) return false;
    // Judged by the number of digits, not by the value, so "0099" counts as a year in first place.
    const bool yearFirst = numbers[0]->text.size() >= 3;
    int y, m, d;
    const size_t yearAt = yearFirst ? 0 : numbers.size() - 1;
    if (month != 0) {
        m = month;
        y = v[yearAt];
        d = v[yearFirst ? 1 : 0];
    } else if (yearFirst) {
        y = v[0], m = v[1], d = v[2];
    } else {
        // "1/2/2020" is January 2, while "13/5/2020" has no month 13 and is swapped to May 13. If
        // both numbers exceed 12 there is no swap, and the month check below refuses the date.
        m = v[0], d = v[1], y = v[2];
        if (m > 12 && d <= 12) std::swap(m, d);
    }
    // Years of one or two digits: 1930 to 2029.
    if (numbers[yearAt]->text.size() <= 2) y += y < 30 ? 2000 : 1900;
    if (y < 100 || m < 1 || m > 12 || d < 1) return false;
    // Converting to a day count and back exposes days the month doesn't have: February 30 cannot
    // return as itself, so it is refused instead of sliding into March.
    const TDateTimeParts back = CivilFromDays(DaysFromCivil(y, m, d));
    if (back.Year != y || back.Month != m || back.Day != d) return false;
    p.Year = y, p.Month = m, p.Day = d;
    return true;
}

}  // namespace

// Works from the end: first the AM or PM mark is taken off, then the time, and what is left in
// front must be a date.
bool ParseDateLiteral(std::u16string_view text, double& serial) {
    std::string ascii;
    if (!AsciiOf(text, ascii)) return false;
    std::vector<LiteralPiece> pieces;
    if (!LiteralPieces(ascii, pieces) || pieces.empty()) return false;
    // The time at the end: h:m or h:m:s, or an hour, with AM or PM after it
    // or not (an hour alone needs it).
    size_t n = pieces.size();
    const int half = HalfOfDay(pieces[n - 1]);
    if (half != 0) --n;
    // Index of the first piece of the time, and so the number of pieces in the date. It stays at n
    // when there is no time.
    size_t timeAt = n;
    int hms[3] = {};
    const size_t colon = [&] {
        for (size_t i = 0; i < n; ++i)
            if (pieces[i].kind == ':') return i;
        return n;
    }();
    if (colon < n) {
        // Counts the pieces from the hour, just before the first colon, to the end. "1/2/2020
        // 10:30" has 8 pieces with the colon at 6, so parts is 3 and the time starts at 5; seconds
        // make it 5 parts.
        const size_t parts = n - colon + 1;
        if (colon == 0 || (parts != 3 && parts != 5)) return false;
        timeAt = colon - 1;
        for (size_t k = 0; k < parts; ++k) {
            const LiteralPiece& piece = pieces[timeAt + k];
            if (k % 2 == 1 ? piece.kind != ':' : !PieceNumber(piece, hms[k / 2])) return false;
        }
    } else if (half != 0) {
        if (n == 0 || !PieceNumber(pieces[n - 1], hms[0])) return false;
        timeAt = n - 1;
    }
    if (half != 0) {
        if (hms[0] > 12) return false;
        // The remainder turns hour 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12
        // and 3 PM is 15.
        hms[0] = hms[0] % 12 + (half == 2 ? 12 : 0);
    }
    if (hms[0] > 23 || hms[1] > 59 || hms[2] > 59) return false;
    TDateTimeParts p;
    // With the time alone, p keeps the day it was default-constructed with.
    if (timeAt > 0) {
        const std::vector<LiteralPiece> date(pieces.begin(),
                                             pieces.begin() + static_cast<ptrdiff_t>(timeAt));
        if (!LiteralDate(date, p)) return false;
    }
    p.Hour = hms[0], p.Minute = hms[1], p.Second = hms[2];
    serial = DateSerialOf(p);
    return true;
}

std::u16string DateText(double serial, const TDateSettings& forms) {
    const TDateTimeParts p = DatePartsOf(serial);
    const bool hasTime = p.Hour || p.Minute || p.Second;
    // Midnight on day 0 still prints its date, so the text is not empty. The same holds for
    // 0.999999, which rounds up to midnight and has no time left to show.
    const bool hasDate = std::trunc(serial) != 0 || !hasTime;
    std::string gbk;
    if (hasDate) gbk = FormatDateTimeText(p, "", forms, false);
    if (hasTime) {
        if (hasDate) gbk += ' ';
        gbk += FormatDateTimeText(p, "", forms, true);
    }
    // The pieces are joined as GBK bytes and converted once, by way of UTF-8.
    return Utf8ToUtf16(platform::text::GbkToUtf8(gbk));
}

double ToDate(const Value& v, const TDateSettings& forms) {
    switch (v.Type()) {
        case Sub::Date:
            return v.AsDouble();
        case Sub::String: {
            double serial;
            // The date forms come before the number, so a text that fits both is a date.
            if (ParseDateText(v.AsString(), forms, serial)) return serial;
            double d;
            if (!ParseNumberText(v.AsString(), d)) Fail(13);
            // The parts are discarded; the call is made for the error 6 it raises on a serial
            // outside the supported years.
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

// Conversion of a string hands back its characters untouched, blanks included, unlike the parsers
// above.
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

// Letters outside A to Z pass through unchanged, so accented capitals and small letters stay
// different even in a text comparison.
char16_t FoldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

int CompareText(std::u16string_view a, std::u16string_view b, bool textCompare) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char16_t x = a[i], y = b[i];
        // Folding to lower case also affects order: "_" lies between "Z" and "a", so it sorts
        // after "A" in binary mode but before it in text mode.
        if (textCompare) x = FoldCase(x), y = FoldCase(y);
        if (x != y) return x < y ? -1 : 1;
    }
    // When one text begins with the other, the shorter comes first: "ab" is less than "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace tabulon::vbscript
