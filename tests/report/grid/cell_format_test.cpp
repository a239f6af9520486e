// What the cells' formats and input filters do with a text.
#include "report/grid/cell_format.h"

#include <gtest/gtest.h>

#include "grid_fixtures.h"
#include "report/grid/cell_labels.h"
#include "report/grid/input_filters.h"

namespace tabulon {
namespace {

using namespace platform::com;

using testing::GridControl;

// Each predicate takes the whole text or refuses it: a stray character before, between or after
// the parts makes it false. Messages carry the text, because the loops would otherwise hide which
// one failed.
TEST(TextTestsTest, DatesTimesNumbersAndNames) {
    // The leap rule is checked on both sides: 2024 divides by 4 and 2000 by 400, so both have a 29
    // February. 9999 is the last year accepted; 10000 fails below.
    for (const char* t : {"2024-2-29", "2000-2-29", "0001-01-31", "9999-12-31"})
        EXPECT_TRUE(IsDateText(t)) << t;
    // 1900 divides by 100 but not by 400, so it has no 29 February. The fourteen-digit year does
    // not fit 32 bits and has to be refused rather than wrap round to some valid year.
    for (const char* t :
         {"2023-2-29", "1900-2-29", "10000-1-1", "2024-13-1", "2024-4-31", "2024/2/1", "2024-2",
          "2024-2-1-1", "2024--1", "-2024-1-1", "99999999999999-1-1", ""})
        EXPECT_FALSE(IsDateText(t)) << t;
    // One or two digits are taken for each part, and all three parts must be there.
    for (const char* t : {"23:59:59", "0:0:0", "07:05:09"}) EXPECT_TRUE(IsTimeText(t)) << t;
    for (const char* t : {"24:00:00", "12:30", "12:60:00", "12:00:60", "1:2:3:4", "a:00:00"})
        EXPECT_FALSE(IsTimeText(t)) << t;
    // Incomplete exponents such as "1e" and "1e+" count as numbers here. A sign is also enough
    // before a lone point: "-." passes, while "." and "+" alone fail below.
    for (const char* t : {"-.5", "5.", "1E-3", "1e", "1e+", "+5", ".5", "7", "1.5e+20", "-."})
        EXPECT_TRUE(IsNumberText(t)) << t;
    for (const char* t :
         {"e5", "+e", "--1", "1.2.3", "1e5.5", "", "+", ".", "1e5e5", "1+5", "1 ", "+-1"})
        EXPECT_FALSE(IsNumberText(t)) << t;
    // A cell name is letters first, then digits, in either case, with nothing after the digits.
    for (const char* t : {"B12", "AB3", "b2"}) EXPECT_TRUE(IsCellNameText(t)) << t;
    for (const char* t : {"B", "12", "12B", "A1B2", "B1C2", "_1"})
        EXPECT_FALSE(IsCellNameText(t)) << t;
    EXPECT_TRUE(IsDigitsText("0123"));
    EXPECT_FALSE(IsDigitsText(""));
    EXPECT_FALSE(IsDigitsText("1.5"));
}

// Rounding goes by significant digits, halves away from zero, and the result keeps trailing zeros
// to show the count. When a carry adds a leading digit the count still holds: 9.996 to 3 gives
// 10.0, not 10.00, and 0.0999 to 2 gives 0.10.
TEST(RoundToDigitsTest, SignificantDigits) {
    struct Case {
        // The digit count is text too. Spaces around it are accepted, but a count that is no
        // number gives "#Error", while one that is too large gives an empty result.
        const char *text, *digits, *result;
    } cases[] = {
        {"123.456", "2", "120"},
        {"0.012345", "3", "0.0123"},
        {"9.996", "3", "10.0"},
        {"0.0999", "2", "0.10"},
        {"-2.5", "1", "-3"},
        {"1.23456E20", "3", "1.23E20"},
        {"9.996E20", "3", "1.00E21"},
        {"1.5", "x", "#Error"},
        {"-1.5", " ", "#Error"},
        {"0", "3", "0"},
        {"-0.0", "3", "0"},
        {"5", "0", "0"},
        {"123.456", " 10 ", "123.4560000"},
        {"1e", "2", ""},           // no readable number
        {"5", "99999999999", ""},  // a count too large for a whole number
        {"5", "100000", ""},       // too long to write out
        {"-9.6", "1", "-10"},
    };
    for (const Case& c : cases) {
        // Starting from "stale" shows that the result is overwritten even where an empty text is
        // expected.
        std::string result = "stale";
        RoundToDigits(c.text, c.digits, result);
        EXPECT_EQ(result, c.result) << c.text << " to " << c.digits;
    }
}

// At most 15 significant digits are written, which hides binary noise: 0.1 + 0.2 is stored
// slightly above 0.3 and still reads "0.3". A 16-digit whole number no longer fits and turns to an
// exponent; on the small side the change comes between 0.0001 and 0.00001.
TEST(GeneralFormTest, FifteenDigitsAndExponentsFarOut) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{1e20, "1E20"},
                 {1.5e-7, "1.5E-7"},
                 {0.0001, "0.0001"},
                 {0.00001, "1E-5"},
                 {123456789012345.0, "123456789012345"},
                 {1234567890123456.0, "1.23456789012346E15"},
                 {0.1 + 0.2, "0.3"},
                 {-2.5, "-2.5"},
                 {100, "100"},
                 {0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(GeneralNumberText(c.v), c.text) << c.text;
}

// Sections are split by ";" for positive, negative and zero values. Rounding has to follow the
// decimal digits: 1.005 is stored slightly below that value in binary, yet must give 1.01. It also
// comes before grouping and the sign, so 999.996 gains a thousands comma and -0.001 loses its
// minus.
TEST(NumberPatternTest, PatternsSectionsAndRounding) {
    struct Case {
        double v;
        const char *pattern, *text;
    } cases[] = {
        {1.5e20, "0.00", "1.50E20"},  // the mantissa is formatted, the exponent appended
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1.5, "0.00;(0.00)", "(1.50)"},
        {-1.5, "0.00", "-1.50"},
        {-1.5, "0.00;", "-1.50"},  // an empty section falls back to the first
        {0, "#,##0.00;-#,##0.00;;@", "0.00"},
        {0, "0.00;-0.00;zero", "zero"},
        {5, "0;-0;z;ignored", "5"},
        {2.5, "0", "3"},  // halves away from zero
        {-2.5, "0", "-3"},
        {1.005, "0.00", "1.01"},
        {-0.001, "0.00", "0.00"},  // no sign on a zero
        {0.5, "#.##", ".5"},
        {12.5, ".00", "12.50"},
        {1, "0.##", "1"},
        {42, "000", "042"},
        {1234, "0-00", "12-34"},
        {3.14159, "\"pi=\"0.00' rad'", "pi=3.14 rad"},
        {123456, "0.00E+00", "1.23E+05"},
        {0.000123, "0.0E-0", "1.2E-4"},
        {123, "0.0e-00", "1.2e02"},
        {7, "0.0 \xD6\xD0", "7.0 \xD6\xD0"},  // a double-byte literal
        {7,
         "0 \xD6"
         "E+",
         "7 \xD6"
         "E+"},  // ... whose trail byte is a letter "E"
        {999.996, "#,##0.00", "1,000.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumberText(c.v, c.pattern), c.text) << c.pattern;
}

TEST(DatePatternTest, DatesAndTimesInPatterns) {
    const TDateSettings s;  // "yyyy-m-d", "hh:nn:ss"
    // Both optionals are dereferenced unchecked, so these texts must be valid in the default
    // forms.
    const TDateTimeParts leap = *ReadDateText("2024-2-29", s);
    const TDateTimeParts afternoon = *ReadTimeText("13:05:00", s);
    struct Case {
        // This is a reference because the loop below compares addresses to recognise the time
        // value; a copy would never match.
        const TDateTimeParts& v;
        const char *pattern, *text;
    } cases[] = {
        {leap,
         "yyyy\xC4\xEA"
         "m\xD4\xC2"
         "d\xC8\xD5",
         "2024\xC4\xEA"
         "2\xD4\xC2"
         "29\xC8\xD5"},  // 年月日
        {leap, "yy/mm/dd", "24-02-29"},
        {leap, "dddd", "\xD0\xC7\xC6\xDA\xCB\xC4"},  // 星期四
        {leap, "mmmm", "\xB6\xFE\xD4\xC2"},          // 二月
        {afternoon, "h:nn am/pm", "1:05 pm"},
        {afternoon, "hh:mm:ss", "13:05:00"},  // m after an hour part is minutes
        {afternoon, "h:m A/P", "1:5 P"},
        {afternoon, "", "13:05:00"},  // an empty pattern: the time form
        {leap, "", "2024-2-29"},
        {leap, "'m' \"d\" x", "m d x"},
        // 蘭 is 0xCC 0x6D: its trail byte "m" stays part of the character.
        {leap,
         "\xCC\x6D"
         "d",
         "\xCC\x6D"
         "29"},
        {afternoon, "yyyy-m-d", "1899-12-30"},  // a time falls on day 0
    };
    // The last argument asks for the time form and is true only for the empty pattern with the
    // time value. The other empty pattern therefore gives the date form.
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTimeText(c.v, c.pattern, s, c.pattern[0] == 0 && &c.v == &afternoon),
                  c.text)
            << c.pattern;
}

TEST(DatePatternTest, SettingsReadTheirOwnForms) {
    // The separators are not passed in; they are taken from the two patterns.
    const TDateSettings ymd = MakeDateSettings("yyyy-m-d", "hh:nn:ss");
    EXPECT_EQ(ymd.DateSeparator, '-');
    EXPECT_EQ(ymd.TimeSeparator, ':');
    EXPECT_TRUE(ReadDateText("2024-2-29", ymd));
    EXPECT_FALSE(ReadDateText("0-1-1", ymd)) << "no year 0";
    // A day-first pattern changes both the separator and the order in which the parts are read, so
    // the year-first text fails and 29/2/2024 is the same leap day.
    const TDateSettings dmy = MakeDateSettings("dd/mm/yyyy", "hh.nn.ss");
    EXPECT_EQ(dmy.DateSeparator, '/');
    EXPECT_FALSE(ReadDateText("2024-2-29", dmy)) << "the separator does not match";
    std::optional<TDateTimeParts> d = ReadDateText("29/2/2024", dmy);
    ASSERT_TRUE(d);
    EXPECT_EQ(FormatDateTimeText(*d, "yyyy/mm/dd", dmy, false), "2024/02/29");
    // These settings separate times with ".", so a text with colons is not a time for them.
    EXPECT_FALSE(ReadTimeText("13:05:00", dmy));
}

TEST(LabelTest, LabelsAndRanges) {
    struct Case {
        const char* label;
        bool ok;
        // Columns count in base 26 with A as 1 and no zero digit: AB is 1*26 + 2 = 28, and ZZZ is
        // 26*676 + 26*26 + 26 = 18278. A corner that was read is kept even when the range fails,
        // as in "B2:D", which still gives 2, 2.
        int c1, r1, c2, r2;
    } cases[] = {
        {" b2 : d10 ", true, 2, 2, 4, 10}, {"B2:D", false, 2, 2, 0, 0},
        {"2B", false, 0, 0, 0, 0},         {"B2C", false, 0, 0, 0, 0},
        {"ZZZZZZZ9", false, 0, 0, 0, 0},  // past the 32-bit range
        {"ZZZ9", true, 18278, 9, 0, 0},    {"A99999999999", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},           {"AB12", true, 28, 12, 0, 0},
        {"A1:B2:C3", false, 1, 1, 0, 0},   {":A1", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The -1 seeds show that all four outputs are written, on failure too.
        int c1 = -1, r1 = -1, c2 = -1, r2 = -1;
        EXPECT_EQ(ParseLabelRange(c.label, c1, r1, c2, r2), c.ok) << c.label;
        EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({c.c1, c.r1, c.c2, c.r2}))
            << c.label;
    }
}

TEST(InputFilterTest, ChangeFilterRebuildsTheText) {
    struct Case {
        // The cases show 0 leaving the text alone, 1 keeping letters, 4 letters and digits, and 5
        // the underscore as well. 2 and 3 round to whole numbers, 3 with a minus allowed, and 6
        // keeps a point and an exponent. For type 2, "1.2.5" loses its second point, becomes 1.25
        // and rounds to "1".
        int type;
        std::u16string text, result;
    } cases[] = {
        {2, u"-5", u"5"},        {2, u"12.6", u"13"},    {2, u"+4a2", u"+42"},
        {2, u"1.2.5", u"1"},     {2, u".", u""},         {3, u"-.", u"-"},
        {3, u"-2.5", u"-3"},     {3, u"4-", u"4"},       {6, u"1.5e3x", u"1.5e3"},
        {6, u"2e", u"2"},        {6, u"2e-", u"2"},      {6, u"-.5E+2", u"-.5E+2"},
        {6, u"+e5", u"+5"},      {6, u"1.2.3", u"1.23"}, {6, u"1e5e6", u"1e56"},
        {1, u"a1b_c", u"abc"},   {4, u"a1b_c", u"a1bc"}, {5, u"a1b_c中", u"a1b_c"},
        {0, u"a1 中", u"a1 中"},
        // Rounded numbers far from 1 are written out in full, never with an
        // exponent, which the filter would then take apart.
        {2, u"99999999999999999999.5", u"100000000000000000000"},
        {3, u"-123456789012345678901.2", u"-123456789012346000000"},
        {2, u"0.000000000000000000016", u"0"},
        {3, u"-0.00000000000000000001", u"0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChangeFilter(c.text, c.type), c.result)
            << c.type << " " << platform::com::Utf16ToUtf8(c.text);
        // The editor's own change notification filters the result again.
        EXPECT_EQ(ChangeFilter(c.result, c.type), c.result)
            << c.type << " " << platform::com::Utf16ToUtf8(c.result);
    }
}

TEST(InputFilterTest, KeyFilterAdmitsByPosition) {
    struct Case {
        int type;
        std::u16string text;
        // The selection begins at the caret and is judged as already replaced. So "+" is refused
        // before "+12" but allowed when the old "+" is selected.
        int caret, sel;
        char16_t key;
        bool ctrl, passes;
    } cases[] = {
        {6, u"12", 2, 0, u'e', false, false},  // an exponent letter only arrives by paste
        {6, u"12", 2, 0, u'e', true, true},
        {2, u"12", 1, 0, u'+', false, false},  // "+" only at the start
        {2, u"12", 0, 0, u'+', false, true},
        {2, u"+12", 0, 0, u'+', false, false},
        {2, u"+12", 0, 1, u'+', false, true},
        {2, u"", 0, 0, u'-', false, false},
        {3, u"12", 0, 0, u'-', false, true},
        {3, u"-12", 0, 0, u'+', false, false},
        {6, u"1.5", 3, 0, u'.', false, false},
        {6, u"1.5", 0, 2, u'.', false, true},  // the point is selected
        {6, u"1e", 2, 0, u'-', false, true},   // after the exponent letter
        {6, u"1e-", 2, 0, u'+', false, false},
        {6, u"12", 1, 0, u'-', false, false},
        {6, u"", 0, 0, u'-', false, true},
        {1, u"ab", 2, 0, u'1', false, false},
        {5, u"ab", 2, 0, u'_', false, true},
        {0, u"", 0, 0, u'中', false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyPasses(c.text, c.caret, c.sel, c.key, c.type, c.ctrl), c.passes)
            << c.type << " key " << char(c.key) << " at " << c.caret;
    // Editing keys pass for all filtered types, while a character outside ASCII is refused even
    // with Ctrl held.
    for (int type = 1; type <= 6; ++type) {
        for (char16_t key : {kBackspace, char16_t(0x7F)})  // Backspace, Delete
            EXPECT_TRUE(KeyPasses(u"1", 1, 0, key, type, false)) << type << " key " << int(key);
        EXPECT_FALSE(KeyPasses(u"1", 1, 0, u'中', type, true)) << type;
    }
    // Mode 1 gives upper case, 2 lower case and 0 no change; a character without case comes back
    // as it is.
    EXPECT_EQ(ApplyCharCase(u'a', 1), u'A');
    EXPECT_EQ(ApplyCharCase(u'A', 2), u'a');
    EXPECT_EQ(ApplyCharCase(u'A', 0), u'A');
    EXPECT_EQ(ApplyCharCase(u'中', 1), u'中');
}

}  // namespace
}  // namespace tabulon
