#pragma once
// What the cells' display formats do with a text, without any window: the
// text tests, rounding to significant digits, the general number form, the
// number pattern language of FormatType 1 and the date and time pattern
// language of FormatType 3 and 4. Texts are GBK; patterns are scanned as GBK,
// so a double-byte character is always a literal. Nothing here throws or
// reads past its input, whatever text it is given.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabulon {

// ---- Text tests ----
// Not empty, and only the digits 0 to 9.
bool IsDigitsText(std::string_view text);
// An optional sign or leading point, digits with at most one point, and at
// most one exponent letter that a sign may follow directly. "5.", ".5",
// "1E-3" pass, and so do "1e" and "1e+", which are no readable number.
bool IsNumberText(std::string_view text);
// Letters then digits, at least two characters: "B12", "AB3".
bool IsCellNameText(std::string_view text);
// The text without the control characters and blanks at its ends.
std::string_view TrimBlanks(std::string_view text);
// year-month-day, each part digits, year below 10000, a real calendar day.
bool IsDateText(std::string_view text);
// hour:minute:second, each part digits, hour <= 23, minute and second < 60.
bool IsTimeText(std::string_view text);

// ---- Numbers ----
// The number a text stands for, when it is one ("1e" and "-." are not).
std::optional<double> ReadNumberText(std::string_view text);
// The general form: up to 15 significant digits, "." as the point, trailing
// zeros dropped, "1E20" and "1.5E-7" beyond 15 integer digits or below 1E-4.
std::string GeneralNumberText(double value);

// Rounds a number text to the significant digits that `digitsText` counts
// (FormatType 2). Result is "#Error" for a digit count that is no digits
// text, "0" for a zero or a count of 0, and empty when the text is no
// readable number or the count is too large to write out.
void RoundToDigits(std::string_view text, std::string_view digitsText, std::string& result);

// The value in the number pattern (FormatType 1): "0" and "#" digits, "."
// the point, "," grouping, "E+"/"E-" exponents, quoted literals, up to three
// sections for positive, negative and zero values. The mantissa of the
// general form is formatted and its exponent tail appended ("1.5E20" with
// "0.00" gives "1.50E20"). Decimals are rounded halves away from zero.
std::string FormatNumberText(double value, std::string_view pattern);

// ---- Dates and times ----
// The date settings: the short date form and the time form in the pattern
// letters below, and the separators "/" and ":" stand for.
struct TDateSettings {
    std::string ShortDateFormat = "yyyy-m-d";
    std::string TimeFormat = "hh:nn:ss";
    char DateSeparator = '-';
    char TimeSeparator = ':';
};
// Settings from the two forms; each separator is the first character of its
// form that is no pattern letter ('-' and ':' when there is none).
TDateSettings MakeDateSettings(std::string shortDate, std::string timeForm);

struct TDateTimeParts {
    int Year = 1899, Month = 12, Day = 30;  // a time alone falls on day 0
    int Hour = 0, Minute = 0, Second = 0;
};
// Days since 1970-01-01 of a calendar date (proleptic Gregorian), and back.
int64_t DaysFromCivil(int64_t year, int month, int day);
TDateTimeParts CivilFromDays(int64_t days);
// A date text read in the order and with the separator of the short date
// form; nothing when the settings cannot read it.
std::optional<TDateTimeParts> ReadDateText(std::string_view text, const TDateSettings& settings);
// A time text "h:n:s" with the settings' time separator.
std::optional<TDateTimeParts> ReadTimeText(std::string_view text, const TDateSettings& settings);

// Writes the value with a date/time pattern: y, yy, yyyy; m, mm, mmm, mmmm
// (minutes after an hour part); d, dd, ddd, dddd; h, hh; n, nn; s, ss;
// am/pm and a/p for a 12-hour clock; "/" and ":" the settings' separators;
// quoted text copied; every other character copied. An empty pattern writes
// the short date form (`time` false) or the time form (`time` true).
std::string FormatDateTimeText(const TDateTimeParts& value, std::string_view pattern,
                               const TDateSettings& settings, bool time);

}  // namespace tabulon
