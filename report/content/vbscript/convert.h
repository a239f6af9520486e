#pragma once
// Conversions between the subtypes, as the language's conversion functions
// and its implicit coercions make them. Failures throw Fault: 13 for a text
// that is no number (or a value of the wrong kind), 6 for a number out of
// range, 94 for Null where a value is needed.
#include <cstdint>
#include <string>
#include <string_view>

#include "report/content/vbscript/value.h"
#include "report/grid/cell_format.h"

namespace tabulon::vbscript {

// The general form with up to 15 significant digits, "." as the point and a
// zero before it: "0.5", "1E+20", "1.5E-07", "-2".
std::u16string NumberText(double v);

// A text that stands for a number: blanks around, an optional sign, decimal
// digits with "." and an exponent, or "&H" hex and "&O" octal digits.
bool ParseNumberText(std::u16string_view text, double& out);

// Halves to the even neighbour.
double RoundHalfEven(double v);

// Numbers of every subtype (Empty 0, Boolean -1 or 0, numeric texts).
double ToDouble(const Value& v);
// Rounded halves to even, error 6 outside the subtype's range.
int32_t ToLong(const Value& v);
int16_t ToInteger(const Value& v);
// A subscript or count: as ToLong.
int32_t ToLongIndex(const Value& v);
// CBool: numbers (non-zero is True), "True" and "False" in any case, and
// numeric texts.
bool ToBoolean(const Value& v);
// The value of a condition (If, While, Until): as ToBoolean, but Null is
// False.
bool ToCondition(const Value& v);

// Dates: serial numbers (days since 1899-12-30, the time as the fraction)
// and their parts. Years 100 to 9999; error 6 outside.
double DateSerialOf(const TDateTimeParts& parts);
TDateTimeParts DatePartsOf(double serial);
// A date, a time, or a date and a time separated by blanks, in the control's
// forms.
bool ParseDateText(std::u16string_view text, const TDateSettings& forms, double& serial);
// The text between the "#" signs of a date literal, read in the language's
// own forms whatever the control's: "1/2/2020" (month first), "2020-01-02",
// "January 2, 2020", "2 Jan 20", a time "10:30", "10:30:15" or "3 PM", or a
// date and then a time. Years of two digits are 1930 to 2029.
bool ParseDateLiteral(std::u16string_view text, double& serial);
// The date in the short date form, the time in the time form; the date alone
// when the time is midnight, the time alone on day 0.
std::u16string DateText(double serial, const TDateSettings& forms);
// CDate: dates, numbers and date texts.
double ToDate(const Value& v, const TDateSettings& forms);

// CStr and the implicit text of a value: Empty "", Boolean "True"/"False",
// numbers in the general form, dates in the control's forms. Null is 94.
std::u16string ToText(const Value& v, const TDateSettings& forms);

// ASCII letters folded to lower case (the language's text comparison).
char16_t FoldCase(char16_t c);
// -1, 0 or 1: binary (code units) or text (letter case ignored).
int CompareText(std::u16string_view a, std::u16string_view b, bool textCompare);

}  // namespace tabulon::vbscript
