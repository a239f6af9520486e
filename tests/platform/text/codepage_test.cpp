#include "platform/text/codepage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

using namespace platform::text;

TEST(Codepage, ChineseRoundTrip) {
    const std::string gbk = "\xD6\xD0\xCE\xC4";  // 中文
    EXPECT_EQ(GbkToUtf8(gbk), "中文");
    EXPECT_EQ(Utf8ToGbk("中文"), gbk);
    const std::string mixed = "Zone 1 区域, 20℃ ±0.5°, Ⅱ";
    EXPECT_EQ(GbkToUtf8(Utf8ToGbk(mixed)), mixed);
    EXPECT_EQ(GbkToUtf8(""), "");
    EXPECT_EQ(Utf8ToGbk(""), "");
    EXPECT_EQ(GbkToUtf8("plain ASCII\r\n"), "plain ASCII\r\n");
}

TEST(Codepage, InvalidGbkBytesBecomeReplacementCharacter) {
    struct Case {
        std::string gbk;
        std::string utf8;
    } cases[] = {
        {"\xFF", "\xEF\xBF\xBD"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        // A lead byte with a trail byte that cannot follow it: only the lead
        // byte is lost.
        {"\x81 x", "\xEF\xBF\xBD x"},
        // A lead byte cut off at the end.
        {"\xD6\xD0\xCE", "中\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
}

TEST(Codepage, CharactersGbkCannotHoldBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80"
                        "b"),
              "a?b");                        // emoji: one character, one "?"
    EXPECT_EQ(Utf8ToGbk("\xE4\xB8"), "??");  // truncated sequence: byte by byte
    EXPECT_EQ(Utf8ToGbk("x\xC0\xAF"
                        "y"),
              "x??y");                            // overlong form is not UTF-8
    EXPECT_EQ(Utf8ToGbk("\xED\xA0\x80"), "???");  // an encoded surrogate is not UTF-8 either
    EXPECT_EQ(Utf8ToGbk("m²"), "m?");             // ² is not in GBK
}

TEST(Codepage, CallbackReplacesUnmappableCharacters) {
    auto reference = [](char32_t cp) { return "&#" + std::to_string(cp) + ";"; };
    EXPECT_EQ(Utf8ToGbk("中\xF0\x9F\x98\x80文", reference), "\xD6\xD0&#128512;\xCE\xC4");
    EXPECT_EQ(Utf8ToGbk("a\xFF", reference), "a&#65533;");
    auto strict = [](char32_t) -> std::string { throw std::invalid_argument("no GBK"); };
    EXPECT_THROW(Utf8ToGbk("a\xF0\x9F\x98\x80", strict), std::invalid_argument);
    EXPECT_EQ(Utf8ToGbk("中文", strict), "\xD6\xD0\xCE\xC4");
}

TEST(Codepage, LongInputAndThreads) {
    // Longer than iconv's working buffer, converted on several threads at once.
    std::string utf8;
    for (int i = 0; i < 2000; ++i) utf8 += "中文\xF0\x9F\x98\x80";
    std::string expected;
    for (int i = 0; i < 2000; ++i) expected += "\xD6\xD0\xCE\xC4?";
    std::vector<std::thread> threads;
    std::vector<int> ok(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i) {
                std::string gbk = Utf8ToGbk(utf8);
                ok[t] += gbk == expected && GbkToUtf8(gbk).size() == 2000 * 7;
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(ok[t], 5) << t;
}
