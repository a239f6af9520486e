// Rich Text Format in and out: documents in the shape a rich-edit control
// writes, their text and per-character formats, the round trip through the
// writer, and malformed input.
#include "report/grid/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

// "宋体" in GBK.
const std::string kSong = "\xcb\xce\xcc\xe5";
// "中文" in GBK.
const std::string kZhongWen = "\xd6\xd0\xce\xc4";

// The format of every byte, for comparing documents character by character.
std::vector<RichCharFormat> PerByte(const RichText& t) {
    std::vector<RichCharFormat> out;
    for (size_t i = 0; i < t.Text.size(); ++i) out.push_back(t.FormatAt(i));
    return out;
}

RichCharFormat Fmt(std::string face, int32_t height, uint32_t color = 0, uint32_t effects = 0,
                   int32_t offset = 0) {
    return RichCharFormat{std::move(face), height, color, effects, offset};
}

const char* const kHeader =
    "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
    "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}\r\n"
    "{\\*\\generator Riched20 5.50.99.2050;}\\viewkind4\\uc1";

struct Case {
    const char* name;
    std::string body;  // after the header, before the closing brace
    std::string text;
    // (first byte, format) pairs: each holds up to the next one.
    std::vector<std::pair<size_t, RichCharFormat>> formats;
};

TEST(RichTextTest, ReadsWhatARichEditControlWritesAndWritesItBack) {
    const RichCharFormat song = Fmt(kSong, 180);
    const std::vector<Case> cases = {
        {"two paragraphs, the last closed by par",
         "\\pard\\lang2052\\f0\\fs18 ab\\par\r\ncd\\par\r\n", "ab\r\ncd", {{0, song}}},
        {"an empty paragraph between and a last one without par",
         "\\pard\\f0\\fs18 a\\par\\par b", "a\r\n\r\nb", {{0, song}}},
        {"hh pairs are one GBK character each",
         "\\pard\\f0\\fs18 \\'d6\\'d0\\'ce\\'c4x", kZhongWen + "x", {{0, song}}},
        {"u with its fallback skipped, uc2 in a group",
         "\\pard\\f0\\fs18 \\u20013?{\\uc2\\u25991\\'ce\\'c4}y", kZhongWen + "y", {{0, song}}},
        {"each effect on and off",
         "\\pard\\f0\\fs18 a\\b b\\b0\\i c\\i0\\ul d\\ulnone\\strike e\\strike0\\protect f\\protect0 g",
         "abcdefg",
         {{0, song},
          {1, Fmt(kSong, 180, 0, kRichBold)},
          {2, Fmt(kSong, 180, 0, kRichItalic)},
          {3, Fmt(kSong, 180, 0, kRichUnderline)},
          {4, Fmt(kSong, 180, 0, kRichStrikeOut)},
          {5, Fmt(kSong, 180, 0, kRichProtected)},
          {6, song}}},
        {"up and dn in half-points, fs, cf, f",
         "\\pard\\f0\\fs18 a\\up6 b\\dn4 c\\up0\\f1\\fs24\\cf2 d\\cf1 e\\plain f",
         "abcdef",
         {{0, song},
          {1, Fmt(kSong, 180, 0, 0, 60)},
          {2, Fmt(kSong, 180, 0, 0, -40)},
          {3, Fmt("Arial", 240, 0xFF8000)},
          {4, Fmt("Arial", 240, 0x0000FF)},
          {5, Fmt(kSong, 240)}}},
        {"nested groups restore the format, ignorable groups are skipped",
         "\\pard\\f0\\fs18 a{\\b b{\\i c}d}{\\*\\unknown x{y}z}e\\tab f\\{\\}\\\\",
         "abcde\tf{}\\",
         {{0, song},
          {1, Fmt(kSong, 180, 0, kRichBold)},
          {2, Fmt(kSong, 180, 0, kRichBold | kRichItalic)},
          {3, Fmt(kSong, 180, 0, kRichBold)},
          {4, song}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string doc = kHeader + c.body + "}";
        const RichText read = ReadRtf(doc);
        EXPECT_EQ(read.Text, c.text);
        EXPECT_FALSE(read.Unmappable);
        std::vector<RichCharFormat> want;
        for (size_t i = 0; i < c.text.size(); ++i) {
            size_t k = 0;
            while (k + 1 < c.formats.size() && c.formats[k + 1].first <= i) ++k;
            want.push_back(c.formats[k].second);
        }
        EXPECT_EQ(PerByte(read), want);
        const std::string written = WriteRtf(read);
        EXPECT_EQ(written.rfind("{\\rtf1\\ansi\\ansicpg936\\deff0", 0), 0u) << written;
        const RichText again = ReadRtf(written);
        EXPECT_EQ(again.Text, read.Text) << written;
        EXPECT_EQ(PerByte(again), PerByte(read)) << written;
    }
}

TEST(RichTextTest, WriterKeepsGbkAsHexPairsAndAddsNoEmptyParagraph) {
    RichText t;
    t.Append(kZhongWen + "a\r\n", Fmt(kSong, 240, 0x123456, kRichBold | kRichProtected, -60));
    t.Append("b", Fmt("Arial", 200));
    const std::string rtf = WriteRtf(t);
    EXPECT_NE(rtf.find("\\'d6\\'d0\\'ce\\'c4a"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\fcharset134 \\'cb\\'ce\\'cc\\'e5;"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\dn6"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\protect"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find('\xd6'), std::string::npos) << "no raw GBK byte";
    const RichText back = ReadRtf(rtf);
    EXPECT_EQ(back.Text, t.Text);
    EXPECT_EQ(PerByte(back), PerByte(t));

    // A text ending in an empty paragraph keeps it, and no more.
    RichText tail;
    tail.Append("x\r\n", Fmt("Arial", 240));
    EXPECT_EQ(ReadRtf(WriteRtf(tail)).Text, "x\r\n");
    EXPECT_EQ(ReadRtf(WriteRtf(RichText{})).Text, "");
}

TEST(RichTextTest, FaceNamesAreCutTo31BytesAtACharacterBoundary) {
    std::string longName;
    for (int i = 0; i < 20; ++i) longName += "\\'cb\\'ce";  // 40 bytes
    const RichText t =
        ReadRtf("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil " + longName + ";}}\\f0 x}");
    ASSERT_EQ(t.Text, "x");
    EXPECT_EQ(t.FormatAt(0).FaceName.size(), 30u);
}

// Without the RTF header a document is plain text, as a rich edit control
// loads it: every byte is text and every line break a paragraph.
TEST(RichTextTest, PlainTextKeepsItsLineBreaksAndBackslashes) {
    const std::pair<std::string, std::string> cases[] = {
        {"line1\r\nline2", "line1\r\nline2"},
        {"a\nb\rc", "a\r\nb\r\nc"},
        {"C:\\temp\\new {x}", "C:\\temp\\new {x}"},
        {" {\\rtf1 a}", " {\\rtf1 a}"},
        {"\xD6\xD0\xCE\xC4\r\n\xD6", "\xD6\xD0\xCE\xC4"},
    };
    for (const auto& [doc, text] : cases) {
        const RichText read = ReadRtf(doc);
        EXPECT_EQ(read.Text, text) << doc;
        const RichText again = ReadRtf(WriteRtf(read));
        EXPECT_EQ(again.Text, read.Text) << "written as RTF and read back: " << doc;
        EXPECT_EQ(again.Runs, read.Runs) << doc;
    }
    EXPECT_EQ(ReadRtf("{\\rtf1 a\\par b}").Text, "a\r\nb");
}

TEST(RichTextTest, MalformedDocumentsGiveTheirReadableText) {
    struct Bad {
        const char* name;
        std::string doc;
        std::string text;
    };
    std::string deep = "{\\rtf1 a";
    for (int i = 0; i < 10000; ++i) deep += "{\\b";
    deep += " b";
    const std::vector<Bad> cases = {
        {"unbalanced braces", "{\\rtf1 a}}}}b{{", "ab"},
        {"a huge fs", "{\\rtf1\\fs99999999999 a\\fs-5 b}", "ab"},
        {"a cut hex pair at the end", "{\\rtf1 a\\'4", "a"},
        {"a broken hex pair", "{\\rtf1 a\\'4xb}", "axb"},
        {"a lone lead byte", "{\\rtf1 a\\'d6\\par b\\'d6}", "a\r\nb"},
        {"a backslash at the end", "{\\rtf1 a\\", "a"},
        {"10,000 nested groups, never closed", deep, "ab"},
        {"an ignorable group never closed", "{\\rtf1 a{\\*\\x b", "a"},
        {"a u past the range", "{\\rtf1 \\u99999999999?a}", "?a"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadRtf(c.doc).Text, c.text);
    }
    EXPECT_EQ(ReadRtf("{\\rtf1\\fs99999999999 a}").FormatAt(0).Height, 32760);
    // A character GBK cannot hold is reported.
    const RichText emoji = ReadRtf("{\\rtf1 \\u-10179?\\u-8704?x}");
    EXPECT_TRUE(emoji.Unmappable);
    EXPECT_EQ(emoji.Text, "?x");
}

}  // namespace
}  // namespace tabulon
