/*
 * Supplies the functions and constants a script can name without declaring them: conversions,
 * arithmetic, texts, arrays, type tests, the clock and messages. FindBuiltin looks a folded name
 * up in a static table, and BuiltinId and BuiltinAt turn its row into a number and back, so the
 * table's order is the numbering. The functions share one shape (machine, arguments, argument
 * count) and keep no state; number and date forms, memory budget and site come from the machine.
 * Bad arguments end in Fail, which the code relies on not to return. FindBuiltinConstant makes a
 * constant's value from two further tables.
 */
#include "report/content/vbscript/builtins.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/com/variant.h"
#include "platform/text/codepage.h"
#include "report/content/vbscript/convert.h"
#include "report/content/vbscript/machine.h"

namespace tabulon::vbscript {

namespace {

using platform::com::Utf16ToUtf8;
using platform::com::Utf8ToUtf16;

// True when argument i was passed and not skipped, as the second one is in MsgBox("a", , "b"). The
// count is tested first so that args is not read past its end.
bool Given(const Value* args, int argc, int i) { return i < argc && !args[i].IsMissing(); }

Value Str(Machine& m, std::u16string_view s) { return Value::String(m.Budget(), s); }
std::u16string Text(Machine& m, const Value& v) { return ToText(v, m.Forms()); }

// An optional whole-number argument.
int32_t LongOr(const Value* args, int argc, int i, int32_t fallback) {
    // Past the end and skipped mean the same, so the fallback also serves for a gap in the middle
    // of a call.
    return Given(args, argc, i) ? ToLong(args[i]) : fallback;
}

// The compare argument: 0 binary, 1 text.
bool TextCompare(const Value* args, int argc, int i) {
    const int32_t c = LongOr(args, argc, i, 0);
    // A negative mode fails; 1 compares as text, and every other mode from 0 up compares binary.
    if (c < 0) Fail(5);
    return c == 1;
}

// Where `what` first occurs in `in` from `from` (0-based), or npos.
size_t Find(std::u16string_view in, std::u16string_view what, size_t from, bool text) {
    if (what.size() > in.size()) return std::u16string_view::npos;
    // The bound on i keeps each slice at full length. An empty `what` would match at `from` at
    // once without moving on, so the callers deal with an empty search text before they come here.
    for (size_t i = from; i + what.size() <= in.size(); ++i)
        if (CompareText(in.substr(i, what.size()), what, text) == 0) return i;
    return std::u16string_view::npos;
}

// ---- Conversions ----

Value CBool(Machine&, Value* a, int) { return Value::Boolean(ToBoolean(a[0])); }
Value CDate(Machine& m, Value* a, int) { return Value::Date(ToDate(a[0], m.Forms())); }
Value CDbl(Machine&, Value* a, int) { return Value::Double(ToDouble(a[0])); }
Value CInt(Machine&, Value* a, int) { return Value::Integer(ToInteger(a[0])); }
Value CLng(Machine&, Value* a, int) { return Value::Long(ToLong(a[0])); }
Value CStr(Machine& m, Value* a, int) { return Str(m, Text(m, a[0])); }

// ---- Numbers ----

Value Abs(Machine&, Value* a, int) {
    const Value& v = a[0];
    switch (v.Type()) {
        case Sub::Null:
            return Value::Null();
        case Sub::Empty:
            return Value::Integer(0);
        case Sub::Boolean:
        case Sub::Integer: {
            // Widening to 32 bits first lets -32768 be negated: 32768 no longer fits an Integer
            // and comes back as a Long, while -5 stays an Integer 5.
            const int32_t x = std::abs(static_cast<int32_t>(v.Number()));
            return x > 32767 ? Value::Long(x) : Value::Integer(static_cast<int16_t>(x));
        }
        case Sub::Long: {
            // The same step one size up: -2147483648 becomes 2147483648, which a Long cannot hold,
            // so the result is a Double.
            const int64_t x = std::llabs(static_cast<int64_t>(v.AsLong()));
            return x > INT32_MAX ? Value::Double(static_cast<double>(x))
                                 : Value::Long(static_cast<int32_t>(x));
        }
        case Sub::Date:
            return Value::Date(std::fabs(v.AsDouble()));
        default:
            return Value::Double(std::fabs(ToDouble(v)));
    }
}

// Values that rounding leaves whole: Null, Empty (0), Boolean (as Integer),
// Integer and Long; nothing for the others.
std::optional<Value> AlreadyWhole(const Value& v) {
    switch (v.Type()) {
        case Sub::Null:
            return Value::Null();
        case Sub::Empty:
            return Value::Integer(0);
        case Sub::Boolean:
            return Value::Integer(static_cast<int16_t>(v.Number()));
        case Sub::Integer:
        case Sub::Long:
            return v;
        default:
            return std::nullopt;
    }
}

// Int (floor) and Fix (toward zero); a Date stays a Date.
Value WholePart(const Value& v, bool floor) {
    if (std::optional<Value> whole = AlreadyWhole(v)) return *whole;
    const double d = ToDouble(v);
    // The two differ below zero: -2.5 gives -3 with floor and -2 with trunc.
    const double r = floor ? std::floor(d) : std::trunc(d);
    return v.Type() == Sub::Date ? Value::Date(r) : Value::Double(r);
}
Value Int(Machine&, Value* a, int) { return WholePart(a[0], true); }
Value Fix(Machine&, Value* a, int) { return WholePart(a[0], false); }

Value Round(Machine&, Value* a, int argc) {
    const Value& v = a[0];
    if (v.IsNull()) return Value::Null();
    // The digits are checked before whole values are returned, so Round(5, -1) fails although 5
    // needs no rounding. A Null value has already been answered by then.
    const int32_t digits = LongOr(a, argc, 1, 0);
    if (digits < 0) Fail(5);
    if (std::optional<Value> whole = AlreadyWhole(v)) return *whole;
    const double x = ToDouble(v);
    double r;
    if (digits == 0) {
        r = RoundHalfEven(x);
    } else {
        // The cap of 300 keeps the scale finite, as a double overflows a little above 1e308.
        const double scale = std::pow(10.0, std::min(digits, 300));
        const double scaled = x * scale;
        // Rounds at the wanted digit by scaling up and back: 1.25 with 1 digit becomes 12.5, then
        // 12, then 1.2. From 1e15 on a scaled double has hardly any fraction bits left, and an
        // infinite one would spoil the result, so x is then returned unchanged.
        r = std::isfinite(scaled) && std::fabs(scaled) < 1e15 ? RoundHalfEven(scaled) / scale : x;
    }
    return v.Type() == Sub::Date ? Value::Date(r) : Value::Double(r);
}

Value Sgn(Machine&, Value* a, int) {
    const double d = ToDouble(a[0]);
    return Value::Integer(d > 0 ? 1 : (d < 0 ? -1 : 0));
}

// Shared end of the functions that call the maths library: an undefined result fails with 5 and an
// infinite one with 6. NaN must be tested first, because it is not finite either and would
// otherwise be reported as 6. Exp(1000), for example, overflows to infinity and ends in 6.
Value Checked(double r) {
    if (std::isnan(r)) Fail(5);
    if (!std::isfinite(r)) Fail(6);
    return Value::Double(r);
}
Value Atn(Machine&, Value* a, int) { return Checked(std::atan(ToDouble(a[0]))); }
Value Cos(Machine&, Value* a, int) { return Checked(std::cos(ToDouble(a[0]))); }
Value Sin(Machine&, Value* a, int) { return Checked(std::sin(ToDouble(a[0]))); }
Value Tan(Machine&, Value* a, int) { return Checked(std::tan(ToDouble(a[0]))); }
Value Exp(Machine&, Value* a, int) { return Checked(std::exp(ToDouble(a[0]))); }
Value Log(Machine&, Value* a, int) {
    const double d = ToDouble(a[0]);
    // Tested here because log(0) is minus infinity, which Checked would report as 6 instead of 5.
    if (d <= 0) Fail(5);
    return Checked(std::log(d));
}
Value Sqr(Machine&, Value* a, int) {
    const double d = ToDouble(a[0]);
    if (d < 0) Fail(5);
    return Checked(std::sqrt(d));
}

Value Hex(Machine& m, Value* a, int) {
    const Value& v = a[0];
    if (v.IsNull()) return Value::Null();
    // The width follows the type: an Integer, Boolean or Empty is read as 16 bits and the rest as
    // 32, so -1 gives FFFF as an Integer and FFFFFFFF as a Long.
    uint32_t bits;
    if (v.Type() == Sub::Integer || v.Type() == Sub::Boolean || v.IsEmpty())
        bits = static_cast<uint16_t>(static_cast<int16_t>(v.Number()));
    else
        bits = static_cast<uint32_t>(ToLong(v));
    static const char digits[] = "0123456789ABCDEF";
    std::u16string out;
    // Takes the lowest four bits first and puts each digit in front of the last. The test stands
    // at the end so that 0 still gives one digit, "0".
    do {
        out.insert(out.begin(), static_cast<char16_t>(digits[bits & 15]));
        bits >>= 4;
    } while (bits);
    return Str(m, out);
}

// The pinned number settings: "." and "," grouping; rounding halves away
// from zero; FormatNumber(expr, digits, leading zero, parentheses, grouping).
Value FormatNumber(Machine& m, Value* a, int argc) {
    if (a[0].IsNull()) Fail(94);
    const double value = ToDouble(a[0]);
    // -1 stands both for no argument and for a script asking for the default, and becomes 2
    // digits. What remains must lie in 0 to 99.
    int32_t digits = LongOr(a, argc, 1, -1);
    if (digits == -1) digits = 2;
    if (digits < -1 || digits > 99) Fail(5);
    const int32_t leading = LongOr(a, argc, 2, -2);
    const int32_t parens = LongOr(a, argc, 3, -2);
    const int32_t group = LongOr(a, argc, 4, -2);
    // Only an explicit 0 turns grouping off; a missing argument reads as -2 and groups. With 2
    // digits the pattern becomes "#,##0.00".
    std::string pattern = group != 0 ? "#,##0" : "0";
    if (digits > 0) pattern += "." + std::string(static_cast<size_t>(digits), '0');
    // The magnitude is formatted alone and the sign put on afterwards, so that parentheses can
    // replace the minus: -1234.5 with 1 digit gives "1,234.5", then "-1,234.5" or "(1,234.5)".
    std::string text = FormatNumberText(std::fabs(value), pattern);
    // Drops the zero before the point, "0.50" to ".50", when the script passed 0. A plain "0"
    // stays, since nothing would be left of it.
    if (leading == 0 && text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
    // The sign depends on the rounded text as well: -0.001 with 2 digits formats as "0.00", has no
    // digit from 1 to 9 and so gets no minus.
    const bool negative = value < 0 && text.find_first_of("123456789") != std::string::npos;
    if (negative) text = parens == -1 ? "(" + text + ")" : "-" + text;
    return Str(m, Utf8ToUtf16(text));
}

// ---- Texts ----

Value Len(Machine& m, Value* a, int) {
    if (a[0].IsNull()) return Value::Null();
    // A String is measured in place, without making a text of it first. The length counts UTF-16
    // units, so a character outside the basic plane counts as 2.
    if (a[0].IsString()) return Value::Long(static_cast<int32_t>(a[0].AsString().size()));
    return Value::Long(static_cast<int32_t>(Text(m, a[0]).size()));
}

Value Left(Machine& m, Value* a, int) {
    if (a[0].IsNull()) return Value::Null();
    const int32_t n = ToLong(a[1]);
    if (n < 0) Fail(5);
    const std::u16string t = Text(m, a[0]);
    // substr stops at the end of the text, so an n beyond the length gives the whole text.
    return Str(m, std::u16string_view(t).substr(0, static_cast<size_t>(n)));
}

Value Right(Machine& m, Value* a, int) {
    if (a[0].IsNull()) return Value::Null();
    const int32_t n = ToLong(a[1]);
    if (n < 0) Fail(5);
    const std::u16string t = Text(m, a[0]);
    // Without this limit t.size() - keep would wrap around for an n beyond the length;
    // Right("abc", 10) keeps 3 and starts at 0.
    const size_t keep = std::min(t.size(), static_cast<size_t>(n));
    return Str(m, std::u16string_view(t).substr(t.size() - keep));
}

Value Mid(Machine& m, Value* a, int argc) {
    if (a[0].IsNull()) return Value::Null();
    const int32_t start = ToLong(a[1]);
    if (start < 1) Fail(5);
    // -1 means up to the end of the text. A script cannot pass it itself, because a given negative
    // length fails.
    int32_t length = -1;
    if (Given(a, argc, 2)) {
        length = ToLong(a[2]);
        if (length < 0) Fail(5);
    }
    // Holds the text of a value that is not a String; a String is viewed where it lies, which
    // spares copying a long text for a short piece. `t` may point into `own`, so `own` must live
    // until the result is built.
    const std::u16string own = a[0].IsString() ? std::u16string() : Text(m, a[0]);
    const std::u16string_view t = a[0].IsString() ? a[0].AsString() : std::u16string_view(own);
    const size_t from = static_cast<size_t>(start) - 1;
    // A start beyond the text gives an empty text; without this test substr would throw for a
    // position past the end. Mid("hello", 2, 3) takes 3 units from offset 1, "ell".
    if (from >= t.size()) return Str(m, u"");
    return Str(
        m, t.substr(from, length < 0 ? std::u16string_view::npos : static_cast<size_t>(length)));
}

Value CaseOf(Machine& m, const Value& v, bool upper) {
    if (v.IsNull()) return Value::Null();
    std::u16string t = Text(m, v);
    // Works unit by unit in place, so the length does not change. Upper case touches a to z alone,
    // while lower case leaves every unit to FoldCase; the two are therefore not exact opposites.
    for (char16_t& c : t) {
        if (upper && c >= u'a' && c <= u'z') c -= u'a' - u'A';
        if (!upper) c = FoldCase(c);
    }
    return Str(m, t);
}
Value LCase(Machine& m, Value* a, int) { return CaseOf(m, a[0], false); }
Value UCase(Machine& m, Value* a, int) { return CaseOf(m, a[0], true); }

// Removes the plain space character and nothing else, so tabs and line breaks stay. The loops test
// for empty first, as a text of spaces is used up by the first of them.
Value TrimOf(Machine& m, const Value& v, bool left, bool right) {
    if (v.IsNull()) return Value::Null();
    const std::u16string t = Text(m, v);
    std::u16string_view s(t);
    while (left && !s.empty() && s.front() == u' ') s.remove_prefix(1);
    while (right && !s.empty() && s.back() == u' ') s.remove_suffix(1);
    return Str(m, s);
}
Value LTrim(Machine& m, Value* a, int) { return TrimOf(m, a[0], true, false); }
Value RTrim(Machine& m, Value* a, int) { return TrimOf(m, a[0], false, true); }
Value Trim(Machine& m, Value* a, int) { return TrimOf(m, a[0], true, true); }

Value Space(Machine& m, Value* a, int) {
    const int32_t n = ToLong(a[0]);
    if (n < 0) Fail(5);
    // Tested before the text is built, since n can reach about two thousand million.
    if (static_cast<size_t>(n) > MemoryBudget::kMaxStringLength) Fail(7);
    return Str(m, std::u16string(static_cast<size_t>(n), u' '));
}

// The character of a code in the report's code page (936): ASCII as it
// is, a double-byte code as its GBK character; -32768 to 65535.
char16_t CharOfCode(int32_t code) {
    if (code < -32768 || code > 65535) Fail(5);
    // Brings the signed and unsigned forms of a code together: -10544 and 54992 both become
    // &HD6D0, which goes out below as byte D6 and then D0.
    const uint32_t bits = static_cast<uint32_t>(code) & 0xFFFF;
    if (bits < 0x80) return static_cast<char16_t>(bits);
    std::string gbk;
    if (bits > 0xFF) gbk.push_back(static_cast<char>(bits >> 8));
    gbk.push_back(static_cast<char>(bits & 0xFF));
    std::string utf8;
    size_t bad = 0;
    if (!platform::text::TryGbkToUtf8(gbk, utf8, bad)) Fail(5);
    const std::u16string wide = Utf8ToUtf16(utf8);
    // Two bytes may also be two characters: &H4142 reads as the letters A and B. Such a code
    // fails, as do bytes that are not valid GBK.
    if (wide.size() != 1) Fail(5);
    return wide[0];
}

Value Chr(Machine& m, Value* a, int) {
    const char16_t c = CharOfCode(ToLong(a[0]));
    return Str(m, std::u16string_view(&c, 1));
}

// The code of a text's first character in code page 936: a double-byte
// character as a signed Integer (&HD6D0 is -10544); one GBK cannot hold
// reads as "?".
Value Asc(Machine& m, Value* a, int) {
    if (a[0].IsNull()) Fail(94);
    const std::u16string t = Text(m, a[0]);
    if (t.empty()) Fail(5);
    if (t[0] < 0x80) return Value::Integer(static_cast<int16_t>(t[0]));
    // Both halves of a surrogate pair go to the converter together, since half a pair is not a
    // character.
    const size_t n = (t[0] >= 0xD800 && t[0] <= 0xDBFF && t.size() > 1) ? 2 : 1;
    const std::string gbk =
        platform::text::Utf8ToGbk(Utf16ToUtf8(std::u16string_view(t).substr(0, n)));
    if (gbk.size() == 2) {
        // The casts to uint8_t matter where char is signed: a byte from 80 hex up would extend its
        // sign and overwrite the high byte. The signed result fits CharOfCode, which accepts
        // negative codes, so the two must change together.
        const uint16_t code = static_cast<uint16_t>((static_cast<uint8_t>(gbk[0]) << 8) |
                                                    static_cast<uint8_t>(gbk[1]));
        return Value::Integer(static_cast<int16_t>(code));
    }
    return Value::Integer(gbk.empty() ? 63 : static_cast<uint8_t>(gbk[0]));
}

// Works out the character before it checks the upper limit of n, so an empty text or a bad code
// fails with 5 even when n is 0 or far too large.
Value StringOf(Machine& m, Value* a, int) {
    const int32_t n = ToLong(a[0]);
    if (n < 0) Fail(5);
    if (a[1].IsNull()) Fail(94);
    char16_t c;
    if (a[1].IsString()) {
        if (a[1].AsString().empty()) Fail(5);
        c = a[1].AsString()[0];
    } else {
        const int32_t code = ToLong(a[1]);
        // A code outside 0 to 65535 is cut to its low byte, so 65601 gives 65, "A". Chr differs
        // here: it fails for codes that are too large and reads negative ones as double-byte
        // codes.
        c = CharOfCode(code >= 0 && code <= 0xFFFF ? code : code & 0xFF);
    }
    if (static_cast<size_t>(n) > MemoryBudget::kMaxStringLength) Fail(7);
    return Str(m, std::u16string(static_cast<size_t>(n), c));
}

Value InStr(Machine& m, Value* a, int argc) {
    int first = 0;
    int32_t start = 1;
    // The start comes first in the call but is optional, so three or more arguments move both
    // texts one place on. The compare mode is read from the fourth place and can therefore not be
    // given without a start.
    if (argc >= 3) {
        if (a[0].IsNull()) Fail(94);
        start = ToLong(a[0]);
        if (start < 1) Fail(5);
        first = 1;
    }
    if (a[first].IsNull() || a[first + 1].IsNull()) return Value::Null();
    const bool text = TextCompare(a, argc, 3);
    const std::u16string in = Text(m, a[first]), what = Text(m, a[first + 1]);
    // Stands before the empty search text: searching "" for "" gives 0, while searching "abc" for
    // "" gives the start.
    if (static_cast<size_t>(start) > in.size()) return Value::Long(0);
    if (what.empty()) return Value::Long(start);
    // Positions count from the beginning of the text, not from the start: InStr(2, "abcab", "ab")
    // looks from offset 1, finds offset 3 and returns 4.
    const size_t at = Find(in, what, static_cast<size_t>(start) - 1, text);
    return Value::Long(at == std::u16string::npos ? 0 : static_cast<int32_t>(at) + 1);
}

Value InStrRev(Machine& m, Value* a, int argc) {
    if (a[0].IsNull() || a[1].IsNull()) return Value::Null();
    const std::u16string in = Text(m, a[0]), what = Text(m, a[1]);
    int32_t start = LongOr(a, argc, 2, -1);
    if (start == 0 || start < -1) Fail(5);
    const bool text = TextCompare(a, argc, 3);
    // Without a start the search begins at the last character. The start is the last position a
    // match may reach, not the place where it must begin.
    if (start == -1) start = static_cast<int32_t>(in.size());
    if (static_cast<size_t>(start) > in.size()) return Value::Long(0);
    if (what.empty()) return Value::Long(start);
    // Steps back from the last offset where `what` still ends by `start`: in "abcab", "ab" is
    // found at 4 without a start and at 1 with start 4. The index is signed because a search text
    // longer than `start` makes it negative, and the loop then does not run.
    for (int64_t i = static_cast<int64_t>(start) - static_cast<int64_t>(what.size()); i >= 0; --i)
        if (CompareText(std::u16string_view(in).substr(static_cast<size_t>(i), what.size()), what,
                        text) == 0)
            return Value::Long(static_cast<int32_t>(i) + 1);
    return Value::Long(0);
}

Value StrComp(Machine& m, Value* a, int argc) {
    if (a[0].IsNull() || a[1].IsNull()) return Value::Null();
    const bool text = TextCompare(a, argc, 2);
    return Value::Integer(static_cast<int16_t>(CompareText(Text(m, a[0]), Text(m, a[1]), text)));
}

// Replace(expression, find, with[, start[, count[, compare]]]): the text
// from `start` on, with at most `count` replacements.
Value Replace(Machine& m, Value* a, int argc) {
    if (a[0].IsNull()) return Value::Null();
    // Null is passed on for the text itself, but fails as the text to find or to put in.
    if (a[1].IsNull() || a[2].IsNull()) Fail(94);
    const std::u16string in = Text(m, a[0]), what = Text(m, a[1]), with = Text(m, a[2]);
    const int32_t start = LongOr(a, argc, 3, 1);
    const int32_t count = LongOr(a, argc, 4, -1);
    if (start < 1 || count < -1) Fail(5);
    const bool text = TextCompare(a, argc, 5);
    if (static_cast<size_t>(start) > in.size()) return Str(m, u"");
    // What lies before the start is dropped from the result: Replace("aXbX", "X", "-", 3) gives
    // "b-".
    const std::u16string_view s = std::u16string_view(in).substr(static_cast<size_t>(start) - 1);
    // An empty search text would match at the same place for ever in the loop below.
    if (what.empty() || count == 0) return Str(m, s);
    std::u16string out;
    size_t from = 0;
    int32_t done = 0;
    while (count < 0 || done < count) {
        const size_t at = Find(s, what, from, text);
        if (at == std::u16string_view::npos) break;
        out.append(s.substr(from, at - from));
        out.append(with);
        // Checked at each turn, because many short matches with a long replacement can grow far
        // beyond the limit before the loop ends.
        if (out.size() > MemoryBudget::kMaxStringLength) Fail(7);
        // Goes on behind the match in the source, so inserted text is not searched again:
        // replacing "a" by "aa" in "aa" ends with "aaaa".
        from = at + what.size();
        ++done;
    }
    out.append(s.substr(from));
    return Str(m, out);
}

// ---- Arrays ----

Value ArrayOf(Machine& m, Value* a, int argc) {
    // NewArray takes upper bounds, so three arguments pass 2 and none passes -1, an array without
    // elements. A skipped argument keeps its index, and its element stays as NewArray made it.
    Value array = Value::NewArray(m.Budget(), {argc - 1});
    ArrRep& rep = array.MutableArray();
    for (int i = 0; i < argc; ++i)
        if (!a[i].IsMissing()) PutElement(rep, static_cast<size_t>(i), a[i]);
    return array;
}

// Returns a reference into the argument itself, so it must not outlive that value.
const ArrRep& ArrayArgument(const Value& v) {
    if (!v.IsArray()) Fail(13);
    return v.Array();
}

// Turns the script's dimension, counted from 1 and 1 by default, into an index of `upper`; a
// dimension the array does not have fails with 9.
size_t Dimension(const ArrRep& array, const Value* a, int argc) {
    const int32_t d = LongOr(a, argc, 1, 1);
    if (d < 1 || static_cast<size_t>(d) > array.upper.size()) Fail(9);
    return static_cast<size_t>(d) - 1;
}
Value LBound(Machine&, Value* a, int argc) {
    // Called for its checks alone: the result is the same for every dimension, but a value that is
    // not an array or a wrong dimension must still fail.
    Dimension(ArrayArgument(a[0]), a, argc);
    return Value::Long(0);
}
Value UBound(Machine&, Value* a, int argc) {
    const ArrRep& array = ArrayArgument(a[0]);
    return Value::Long(array.upper[Dimension(array, a, argc)]);
}

Value Split(Machine& m, Value* a, int argc) {
    if (a[0].IsNull()) Fail(94);
    const std::u16string in = Text(m, a[0]);
    const std::u16string delimiter = Given(a, argc, 1) ? Text(m, a[1]) : u" ";
    const int32_t count = LongOr(a, argc, 2, -1);
    if (count < -1) Fail(5);
    const bool text = TextCompare(a, argc, 3);
    // The parts are views into `in`, which must stay unchanged until they become values at the
    // end.
    std::vector<std::u16string_view> parts;
    // An empty text or a count of 0 leaves no parts, and the array then gets the upper bound -1.
    if (!in.empty() && count != 0) {
        const std::u16string_view s(in);
        size_t from = 0;
        // Stops one short of the count so that the rest stays uncut as the last part: "a,b,c" with
        // count 2 gives "a" and "b,c". An empty delimiter skips the loop and gives the whole text
        // as one part.
        while (!delimiter.empty() &&
               (count < 0 || static_cast<int32_t>(parts.size()) < count - 1)) {
            const size_t at = Find(s, delimiter, from, text);
            if (at == std::u16string_view::npos) break;
            parts.push_back(s.substr(from, at - from));
            if (parts.size() >= MemoryBudget::kMaxArrayElements) Fail(7);
            from = at + delimiter.size();
        }
        // Runs even when nothing is left after the last delimiter, so "a," gives "a" and an empty
        // part.
        parts.push_back(s.substr(from));
    }
    Value array = Value::NewArray(m.Budget(), {static_cast<int32_t>(parts.size()) - 1});
    ArrRep& rep = array.MutableArray();
    for (size_t i = 0; i < parts.size(); ++i) rep.items[i] = Str(m, parts[i]);
    return array;
}

Value Join(Machine& m, Value* a, int argc) {
    const ArrRep& array = ArrayArgument(a[0]);
    // Only arrays of one dimension can be joined. One without elements gives an empty text.
    if (array.upper.size() != 1) Fail(13);
    const std::u16string delimiter = Given(a, argc, 1) ? Text(m, a[1]) : u" ";
    std::u16string out;
    for (size_t i = 0; i < array.items.size(); ++i) {
        if (i) out += delimiter;
        out += Text(m, m.DefaultValue(array.items[i]));
        if (out.size() > MemoryBudget::kMaxStringLength) Fail(7);
    }
    return Str(m, out);
}

// ---- Tests and types ----

Value IsArray(Machine&, Value* a, int) { return Value::Boolean(a[0].IsArray()); }
Value IsEmpty(Machine&, Value* a, int) { return Value::Boolean(a[0].IsEmpty()); }
Value IsNull(Machine&, Value* a, int) { return Value::Boolean(a[0].IsNull()); }
Value IsObject(Machine&, Value* a, int) { return Value::Boolean(a[0].IsObject()); }
Value IsNumeric(Machine&, Value* a, int) {
    const Value& v = a[0];
    // A String counts as numeric when it can be read as a number; the number itself is not used.
    if (v.IsString()) {
        double d;
        return Value::Boolean(ParseNumberText(v.AsString(), d));
    }
    // Empty counts as a number, and the test of the type keeps dates out.
    return Value::Boolean(v.IsEmpty() || (v.IsNumeric() && v.Type() != Sub::Date));
}
Value IsDate(Machine& m, Value* a, int) {
    if (a[0].Type() == Sub::Date) return Value::Boolean(true);
    double serial;
    return Value::Boolean(a[0].IsString() && ParseDateText(a[0].AsString(), m.Forms(), serial));
}

Value TypeName(Machine& m, Value* a, int) {
    static constexpr std::pair<Sub, std::u16string_view> kNames[] = {
        {Sub::Empty, u"Empty"},   {Sub::Null, u"Null"},       {Sub::Integer, u"Integer"},
        {Sub::Long, u"Long"},     {Sub::Double, u"Double"},   {Sub::Date, u"Date"},
        {Sub::String, u"String"}, {Sub::Boolean, u"Boolean"}, {Sub::Array, u"Variant()"},
    };
    // Objects are settled before the table, which has no row for them; a reference that holds no
    // object is "Nothing".
    if (a[0].IsObject()) return Str(m, a[0].AsObject() ? u"Object" : u"Nothing");
    for (const auto& [type, name] : kNames)
        if (type == a[0].Type()) return Str(m, name);
    return Str(m, u"Unknown");
}
// Hands the number of the Sub enumerator to the script, so those numbers are part of what scripts
// see and have to agree with constants such as vbString.
Value VarType(Machine&, Value* a, int) { return Value::Integer(static_cast<int16_t>(a[0].Type())); }

// ---- Clock and messages ----

double SerialOf(const LocalTime& t, bool date, bool time) {
    // Parts that are not asked for keep the defaults of TDateTimeParts; this is how Date leaves
    // out the time and Time the date.
    TDateTimeParts p;
    if (date) p.Year = t.year, p.Month = t.month, p.Day = t.day;
    if (time) p.Hour = t.hour, p.Minute = t.minute, p.Second = t.second;
    return DateSerialOf(p);
}
// Takes date and time from one reading of the clock. Two readings could fall on both sides of
// midnight and give a moment a day off.
Value Now(Machine& m, Value*, int) { return Value::Date(SerialOf(m.Site().Now(), true, true)); }
Value Date(Machine& m, Value*, int) { return Value::Date(SerialOf(m.Site().Now(), true, false)); }
Value Time(Machine& m, Value*, int) { return Value::Date(SerialOf(m.Site().Now(), false, true)); }
Value Timer(Machine& m, Value*, int) {
    const LocalTime t = m.Site().Now();
    // Seconds since midnight with the milliseconds as fraction: 01:02:03.500 gives 3723.5.
    return Value::Double(t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0);
}

// Common body of Year to Second: the member pointer chooses the field, and Null gives Null instead
// of a failed conversion.
Value DatePart(Machine& m, const Value& v, int TDateTimeParts::*part) {
    if (v.IsNull()) return Value::Null();
    const TDateTimeParts p = DatePartsOf(ToDate(v, m.Forms()));
    return Value::Integer(static_cast<int16_t>(p.*part));
}
Value Year(Machine& m, Value* a, int) { return DatePart(m, a[0], &TDateTimeParts::Year); }
Value Month(Machine& m, Value* a, int) { return DatePart(m, a[0], &TDateTimeParts::Month); }
Value Day(Machine& m, Value* a, int) { return DatePart(m, a[0], &TDateTimeParts::Day); }
Value Hour(Machine& m, Value* a, int) { return DatePart(m, a[0], &TDateTimeParts::Hour); }
Value Minute(Machine& m, Value* a, int) { return DatePart(m, a[0], &TDateTimeParts::Minute); }
Value Second(Machine& m, Value* a, int) { return DatePart(m, a[0], &TDateTimeParts::Second); }

// MsgBox(prompt[, buttons[, title]]): the buttons argument adds the button
// set (0-5), the icon (16, 32, 48, 64), the default button (0, 256, 512,
// 768) and the modality (ignored).
Value MsgBox(Machine& m, Value* a, int argc) {
    MessageRequest request;
    request.text = a[0].IsNull() ? std::u16string(u"Null") : Text(m, a[0]);
    // Taken apart by bit groups: 292 is 4 + 32 + 256, so button set 4, the question icon and
    // default button 1, counted from 0.
    const int32_t flags = LongOr(a, argc, 1, 0);
    const int32_t set = flags & 0xF;
    if (set > 5) Fail(5);
    // The cast needs the enumerators of Buttons to be numbered as the constants vbOKOnly (0) to
    // vbRetryCancel (5); sets above 5 have failed already.
    request.buttons = static_cast<MessageRequest::Buttons>(set);
    switch (flags & 0xF0) {
        case 16:
            request.icon = MessageRequest::Icon::Critical;
            break;
        case 32:
            request.icon = MessageRequest::Icon::Question;
            break;
        case 48:
            request.icon = MessageRequest::Icon::Exclamation;
            break;
        case 64:
            request.icon = MessageRequest::Icon::Information;
            break;
        // The four icon values are alternatives, not flags to combine: 16 + 64 matches none of
        // them and shows no icon.
        default:
            request.icon = MessageRequest::Icon::None;
            break;
    }
    // Keeps two bits, which also discards the modality: 4096 shifted down is 16 and leaves 0.
    request.defaultButton = (flags >> 8) & 3;
    request.caption = Given(a, argc, 2) && !a[2].IsNull() ? Text(m, a[2]) : u"VBScript";
    return Value::Integer(static_cast<int16_t>(m.Site().ShowMessage(request)));
}

Value CreateObject(Machine& m, Value* a, int) {
    // Creating an object fails whatever the name, which goes along with the error. No return
    // follows, as Fail does not come back.
    Fail(429, a[0].IsNull() ? std::u16string() : Text(m, a[0]));
}

// The two numbers in a row are the least and the most arguments. Functions such as Left read a[1]
// without looking at argc, so the least count must cover what they read. Inserting a row moves the
// ids of those behind it.
constexpr Builtin kBuiltins[] = {
    {u"abs", Abs, 1, 1, false},
    {u"array", ArrayOf, 0, 255, true},
    {u"asc", Asc, 1, 1, false},
    {u"atn", Atn, 1, 1, false},
    {u"cbool", CBool, 1, 1, false},
    {u"cdate", CDate, 1, 1, false},
    {u"cdbl", CDbl, 1, 1, false},
    {u"chr", Chr, 1, 1, false},
    {u"cint", CInt, 1, 1, false},
    {u"clng", CLng, 1, 1, false},
    {u"cos", Cos, 1, 1, false},
    {u"createobject", CreateObject, 1, 2, false},
    {u"cstr", CStr, 1, 1, false},
    {u"date", Date, 0, 0, false},
    {u"day", Day, 1, 1, false},
    {u"exp", Exp, 1, 1, false},
    {u"fix", Fix, 1, 1, false},
    {u"formatnumber", FormatNumber, 1, 5, false},
    {u"getobject", CreateObject, 0, 2, false},
    {u"hex", Hex, 1, 1, false},
    {u"hour", Hour, 1, 1, false},
    {u"instr", InStr, 2, 4, false},
    {u"instrrev", InStrRev, 2, 4, false},
    {u"int", Int, 1, 1, false},
    {u"isarray", IsArray, 1, 1, true},
    {u"isdate", IsDate, 1, 1, false},
    {u"isempty", IsEmpty, 1, 1, true},
    {u"isnull", IsNull, 1, 1, true},
    {u"isnumeric", IsNumeric, 1, 1, false},
    {u"isobject", IsObject, 1, 1, true},
    {u"join", Join, 1, 2, false},
    {u"lbound", LBound, 1, 2, false},
    {u"lcase", LCase, 1, 1, false},
    {u"left", Left, 2, 2, false},
    {u"len", Len, 1, 1, false},
    {u"log", Log, 1, 1, false},
    {u"ltrim", LTrim, 1, 1, false},
    {u"mid", Mid, 2, 3, false},
    {u"minute", Minute, 1, 1, false},
    {u"month", Month, 1, 1, false},
    {u"msgbox", MsgBox, 1, 5, false},
    {u"now", Now, 0, 0, false},
    {u"replace", Replace, 3, 6, false},
    {u"right", Right, 2, 2, false},
    {u"round", Round, 1, 2, false},
    {u"rtrim", RTrim, 1, 1, false},
    {u"second", Second, 1, 1, false},
    {u"sgn", Sgn, 1, 1, false},
    {u"sin", Sin, 1, 1, false},
    {u"space", Space, 1, 1, false},
    {u"split", Split, 1, 4, false},
    {u"sqr", Sqr, 1, 1, false},
    {u"strcomp", StrComp, 2, 3, false},
    {u"string", StringOf, 2, 2, false},
    {u"tan", Tan, 1, 1, false},
    {u"time", Time, 0, 0, false},
    {u"timer", Timer, 0, 0, false},
    {u"trim", Trim, 1, 1, false},
    {u"typename", TypeName, 1, 1, true},
    {u"ubound", UBound, 1, 2, false},
    {u"ucase", UCase, 1, 1, false},
    {u"vartype", VarType, 1, 1, true},
    {u"year", Year, 1, 1, false},
};

struct ConstantRow {
    std::u16string_view name;  // lower case
    int32_t value;
    // Marks a value that needs 32 bits. The others are narrowed to 16 when they are looked up,
    // which would ruin vbObjectError.
    bool isLong;
};

constexpr ConstantRow kConstants[] = {
    {u"vbtrue", -1, false},
    {u"vbfalse", 0, false},
    {u"vbusedefault", -2, false},
    {u"vbbinarycompare", 0, false},
    {u"vbtextcompare", 1, false},
    {u"vbokonly", 0, false},
    {u"vbokcancel", 1, false},
    {u"vbabortretryignore", 2, false},
    {u"vbyesnocancel", 3, false},
    {u"vbyesno", 4, false},
    {u"vbretrycancel", 5, false},
    {u"vbcritical", 16, false},
    {u"vbquestion", 32, false},
    {u"vbexclamation", 48, false},
    {u"vbinformation", 64, false},
    {u"vbdefaultbutton1", 0, false},
    {u"vbdefaultbutton2", 256, false},
    {u"vbdefaultbutton3", 512, false},
    {u"vbdefaultbutton4", 768, false},
    {u"vbapplicationmodal", 0, false},
    {u"vbsystemmodal", 4096, false},
    {u"vbok", 1, false},
    {u"vbcancel", 2, false},
    {u"vbabort", 3, false},
    {u"vbretry", 4, false},
    {u"vbignore", 5, false},
    {u"vbyes", 6, false},
    {u"vbno", 7, false},
    {u"vbempty", 0, false},
    {u"vbnull", 1, false},
    {u"vbinteger", 2, false},
    {u"vblong", 3, false},
    {u"vbsingle", 4, false},
    {u"vbdouble", 5, false},
    {u"vbcurrency", 6, false},
    {u"vbdate", 7, false},
    {u"vbstring", 8, false},
    {u"vbobject", 9, false},
    {u"vberror", 10, false},
    {u"vbboolean", 11, false},
    {u"vbvariant", 12, false},
    {u"vbdataobject", 13, false},
    {u"vbdecimal", 14, false},
    {u"vbbyte", 17, false},
    {u"vbarray", 8192, false},
    {u"vbobjecterror", -2147221504, true},
};

struct TextConstantRow {
    std::u16string_view name;
    std::u16string_view text;
};

constexpr TextConstantRow kTextConstants[] = {
    {u"vbcrlf", u"\r\n"}, {u"vbnewline", u"\r\n"}, {u"vbcr", u"\r"},
    {u"vblf", u"\n"},     {u"vbtab", u"\t"},       {u"vbnullstring", u""},
};

}  // namespace

// Compares exactly, so the name must already be in lower case like the table's. Returns null when
// there is no such function.
const Builtin* FindBuiltin(std::u16string_view folded) {
    for (const Builtin& b : kBuiltins)
        if (b.name == folded) return &b;
    return nullptr;
}

// Does not check the id, which must come from BuiltinId.
const Builtin& BuiltinAt(int id) { return kBuiltins[id]; }
// The subtraction needs a reference into the table itself, as FindBuiltin and BuiltinAt give; a
// copy of a row has no valid id.
int BuiltinId(const Builtin& b) { return static_cast<int>(&b - kBuiltins); }

// Looks through the numbers, then the texts. `out` is written only when the name is found, and the
// budget is used for texts alone.
bool FindBuiltinConstant(std::u16string_view folded, MemoryBudget& budget, Value& out) {
    for (const ConstantRow& c : kConstants) {
        if (c.name != folded) continue;
        out = c.isLong ? Value::Long(c.value) : Value::Integer(static_cast<int16_t>(c.value));
        return true;
    }
    for (const TextConstantRow& c : kTextConstants) {
        if (c.name != folded) continue;
        out = Value::String(budget, c.text);
        return true;
    }
    return false;
}

}  // namespace tabulon::vbscript
