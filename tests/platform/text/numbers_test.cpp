#include "platform/text/numbers.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace platform::text;

TEST(FormatGeneral, PascalAndBasicForms) {
    struct Case {
        double v;
        int digits;
        const char* pascal;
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

TEST(BasicStr, BlankInPlaceOfPlus) {
    EXPECT_EQ(BasicStr(0.5), " .5");
    EXPECT_EQ(BasicStr(-2.0), "-2");
    EXPECT_EQ(BasicStr(999999995904.0f), " 1E+12");
    EXPECT_EQ(BasicStr(0.1f), " .1");
    EXPECT_EQ(BasicStr(25LL), " 25");
    EXPECT_EQ(FloatToStr(0.1f), "0.100000001490116");
}

TEST(ParseNumber, StrictGrammar) {
    EXPECT_EQ(ParseNumber("1.5"), 1.5);
    EXPECT_EQ(ParseNumber("-2"), -2.0);
    EXPECT_EQ(ParseNumber("+.5"), 0.5);
    EXPECT_EQ(ParseNumber("5."), 5.0);
    EXPECT_EQ(ParseNumber("1e3"), 1000.0);
    EXPECT_EQ(ParseNumber("1.5E-5"), 1.5e-5);
    for (const char* bad : {"", " 1", "1 ", "1,5", "inf", "nan", "0x10", ".", "-", "e5", "1e", "1e+",
                            "1.2.3", "1e999"})
        EXPECT_FALSE(ParseNumber(bad).has_value()) << bad;
}

TEST(ParseNumber, IgnoresProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_EQ(ParseNumber("2.25"), 2.25);
    EXPECT_EQ(FormatGeneral(2.25, 15, NumberStyle::Pascal), "2.25");
    std::setlocale(LC_NUMERIC, saved.c_str());
}
