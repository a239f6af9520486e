/*
 * Checks numbers turned into text in the Pascal and Basic styles and text turned back into
 * numbers. FormatGeneral is compared with fixed examples and then, over many generated doubles,
 * with what snprintf gives. The remaining tests cover the float and integer forms, the strict
 * grammar of ParseNumber, and independence from the process locale.
 */
#include "platform/text/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace platform::text;

TEST(FormatGeneral, PascalAndBasicForms) {
    struct Case {
        double v;
        // Significant digits, which also decide the form: at 15, 123456789012345 is written out,
        // while 1e15 would need a 16th digit and becomes 1E15.
        int digits;
        const char* pascal;
        // Differs from Pascal in dropping the zero before the point and in writing the exponent
        // with a sign and at least two digits.
        const char* basic;
    } cases[] = {
        {0.5, 15, "0.5", ".5"},
        {-0.5, 15, "-0.5", "-.5"},
        {1, 15, "1", "1"},
        {12.5, 15, "12.5", "12.5"},
        {1.5e-5, 15, "1.5E-5", "1.5E-05"},
        {0.0001, 15, "0.0001", ".0001"},
        {1e12, 7, "1E12", "1E+12"},
        {123456789012345.0, 15, "123456789012345", "123456789012345"},
        {1e15, 15, "1E15", "1E+15"},
        {-99999999999.9, 15, "-99999999999.9", "-99999999999.9"},
        {0.1 + 0.2, 15, "0.3", ".3"},
        {double(0.1f), 15, "0.100000001490116", ".100000001490116"},
        {double(0.1f), 7, "0.1", ".1"},
        {1e100, 15, "1E100", "1E+100"},
        {0, 15, "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatGeneral(c.v, c.digits, NumberStyle::Pascal), c.pascal) << c.v;
        EXPECT_EQ(FormatGeneral(c.v, c.digits, NumberStyle::Basic), c.basic) << c.v;
    }
}

// The digits are the value rounded to `digits` significant ones, as C's %g
// gives them (the same switch to the exponent form), whichever way they are
// found: over doubles of every magnitude, subnormal ones, powers of ten and
// their neighbours, and short decimals of either sign.
TEST(FormatGeneral, DigitsAreTheExactlyRoundedOnes) {
    auto expected = [](double v, int digits) {
        char g[64];
        // %G writes 1.5E-05 and 1E+12; the exponent is then read as an integer and put back
        // without plus sign or padding, giving 1.5E-5 and 1E12.
        std::snprintf(g, sizeof g, "%.*G", digits, v);
        std::string s = g;
        if (const size_t e = s.find('E'); e != std::string::npos)
            s = s.substr(0, e + 1) + std::to_string(std::atoi(s.c_str() + e + 1));
        return s;
    };
    // A fixed seed, so a failing value comes up again on the next run.
    std::mt19937_64 random(36);
    std::vector<double> values = {5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                                  9.999999999999999e22, 1e23, 0.1, 0.3, 2.675, 1e-4, 9.9999e-5,
                                  999999999999999.0, 999999999999999.9, 1e15, 123456.7,
                                  1.0000000000000002, 9.9999999999999995e-5};
    for (int i = 0; i < 5000; ++i) {
        const uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // Random bits can also spell an infinity or a NaN, which are left out.
        if (std::isfinite(v)) values.push_back(v);
        // Small multiples of the smallest double, 2 to the power -1074, so all of these are
        // subnormal or zero.
        values.push_back(std::ldexp(static_cast<double>(random() % 100000), -1074));
        // Powers from -300 to 299, nudged by at most 2e-16 of their size to land on or right
        // beside the power of ten.
        values.push_back(std::pow(10.0, static_cast<int>(random() % 600) - 300) *
                         (1 + static_cast<double>(static_cast<int>(random() % 5) - 2) * 1e-16));
        const double sign = random() % 2 ? 1 : -1;
        values.push_back(sign * static_cast<double>(random() % 100000000) /
                         std::pow(10.0, static_cast<int>(random() % 22)));
    }
    for (double v : values)
        for (int digits : {1, 2, 7, 15, 16, 17})
            ASSERT_EQ(FormatGeneral(v, digits, NumberStyle::Pascal), expected(v, digits))
                << std::hexfloat << v << " to " << digits;
}

TEST(BasicStr, BlankInPlaceOfPlus) {
    EXPECT_EQ(BasicStr(0.5), " .5");
    EXPECT_EQ(BasicStr(-2.0), "-2");
    // The float nearest to 1e12. Seven digits round it to 1E+12, where fifteen would show
    // 999999995904.
    EXPECT_EQ(BasicStr(999999995904.0f), " 1E+12");
    EXPECT_EQ(BasicStr(0.1f), " .1");
    EXPECT_EQ(BasicStr(25LL), " 25");
    // Unlike BasicStr, FloatToStr shows the float at 15 digits, so its rounding error becomes
    // visible.
    EXPECT_EQ(FloatToStr(0.1f), "0.100000001490116");
}

TEST(ParseNumber, StrictGrammar) {
    EXPECT_EQ(ParseNumber("1.5"), 1.5);
    EXPECT_EQ(ParseNumber("-2"), -2.0);
    EXPECT_EQ(ParseNumber("+.5"), 0.5);
    EXPECT_EQ(ParseNumber("5."), 5.0);
    EXPECT_EQ(ParseNumber("1e3"), 1000.0);
    EXPECT_EQ(ParseNumber("1.5E-5"), 1.5e-5);
    // 1e999 fits the grammar but is too large for a double, and is refused instead of becoming
    // infinity.
    for (const char* bad : {"", " 1", "1 ", "1,5", "inf", "nan", "0x10", ".", "-", "e5", "1e", "1e+",
                            "1.2.3", "1e999"})
        EXPECT_FALSE(ParseNumber(bad).has_value()) << bad;
}

TEST(ParseNumber, IgnoresProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string it returned.
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    // Under a decimal comma, strtod would stop at the point and return 2. EXPECT rather than
    // ASSERT, so that a failure still reaches the line that restores the locale.
    EXPECT_EQ(ParseNumber("2.25"), 2.25);
    EXPECT_EQ(FormatGeneral(2.25, 15, NumberStyle::Pascal), "2.25");
    std::setlocale(LC_NUMERIC, saved.c_str());
}
