/*
 * Checks how ReadLeadingNumber turns the text of a field into a double and a kind: Number, Empty
 * or Overflow. One form takes the whole text and returns the result; the other takes a range,
 * fills a FieldValue and returns where it stopped. Fixed cases pin down the accepted forms, and a
 * random run compares the values exactly with strtod.
 */
#include "sheaflow/leading_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

using sheaflow::FieldKind;
using sheaflow::ReadLeadingNumber;

TEST(ReadLeadingNumber, ReadsLikeVal) {
    // Text without a leading number still has the kind Number, with the value 0. Blanks vanish
    // inside an exponent too, so "1e3 1" has the exponent 31, and D serves as an exponent letter
    // like E.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"21.4532178763", 21.4532178763},
        {"  -12.5", -12.5},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"-.25", -0.25},
        {"1 2", 12},  // blanks are skipped anywhere
        {" 1 . 5 ", 1.5},
        {"1\t2", 12},
        {"- 5", -5},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"2.5d2", 250},
        {"2.5D-2", 0.025},
        {"1e 3", 1000},
        {"1e- 3", 0.001},
        {"1e3 1", 1e31},
        {"1e", 1},  // a letter without digits ends the number
        {"1e+", 1},
        {"1ex", 1},
        {"1.2.3", 1.2},
        {"12abc", 12},
        {"abc", 0},
        {"\t", 0},  // only spaces make a field empty
        {"-", 0},
        {".", 0},
        {"--5", 0},  // one sign only
        {"+-5", 0},
        {"&H10", 0},  // no hex prefixes
        {"0x10", 0},
        {"1e-999", 0},  // below the smallest subnormal
        {"0e99999", 0},
        {"1.7976931348623157e308", DBL_MAX},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"9007199254740993", 9007199254740992.0},  // 2^53 + 1: ties to even
        {"0.000000000000000000000000000001", 1e-30},
        {"1.5 e-5", 1.5e-5},
    };
    for (const auto& c : cases) {
        auto v = ReadLeadingNumber(c.text);
        EXPECT_EQ(v.kind, FieldKind::Number) << c.text;
        EXPECT_EQ(v.value, c.value) << c.text;
    }
}

TEST(ReadLeadingNumber, EmptyAndOverflowFieldsAreNotNumbers) {
    for (const char* text : {"", " ", "   "})
        EXPECT_EQ(ReadLeadingNumber(text).kind, FieldKind::Empty) << text;
    // The last text is about 1e320 though its exponent alone is in range, so digits and exponent
    // must be judged together.
    for (const char* text : {"1e999", "-1e999", "1.8e308", "1 e 400", "99999999999999999999e300"})
        EXPECT_EQ(ReadLeadingNumber(text).kind, FieldKind::Overflow) << text;
}

TEST(ReadLeadingNumber, StopsAtTheFieldEnd) {
    const std::string line = " 12 ,34";
    sheaflow::FieldValue v;
    const char* stop = ReadLeadingNumber(line.data(), line.data() + line.size(), v);
    EXPECT_EQ(v.value, 12);
    EXPECT_EQ(*stop, ',');
    const std::string blanks = "   ,1";
    // v still holds 12 and Number from the call before, so the kind must be written for a blank
    // field too.
    stop = ReadLeadingNumber(blanks.data(), blanks.data() + blanks.size(), v);
    EXPECT_EQ(v.kind, FieldKind::Empty);
    EXPECT_EQ(*stop, ',');
}

// Every form the fast path and the fallback see, against strtod's correctly
// rounded result; the same text with a blank inserted reads the same.
TEST(ReadLeadingNumber, CorrectlyRoundedLikeStrtod) {
    std::mt19937_64 rng(20240613);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 20000; ++n) {
        std::string digits;
        // 25 digits are more than 64 bits can hold. With exponents of at most 40 the values stay
        // below 1e65, so none may report an overflow.
        int count = pick(1, 25);
        for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + pick(0, 9));
        std::string text = pick(0, 3) == 0 ? "-" : "";
        // For the digits "1234", 0 gives ".1234", 1 gives "1.234" and 4 gives "1234" or "1234.".
        int point = pick(0, count);
        text += digits.substr(0, point);
        if (point < count || pick(0, 1)) text += '.';
        text += digits.substr(point);
        if (pick(0, 1)) text += (pick(0, 1) ? "e" : "E") + std::to_string(pick(-40, 40));
        if (text == "." || text == "-.") continue;

        double expected = std::strtod(text.c_str(), nullptr);
        auto v = ReadLeadingNumber(text);
        ASSERT_EQ(v.kind, FieldKind::Number) << text;
        ASSERT_EQ(v.value, expected) << text;

        std::string blanked = text;
        // strtod would stop at a blank inside the number, so the expected value comes from the
        // text before the insertion.
        blanked.insert(static_cast<std::size_t>(pick(0, static_cast<int>(text.size()))), " ");
        ASSERT_EQ(ReadLeadingNumber(blanked).value, expected) << "'" << blanked << "'";
    }
}
