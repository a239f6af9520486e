/*
 * Checks how LineReader cuts bytes into lines, first over strings at several chunk sizes and then
 * over files in a temporary folder. The chunk size must never show in the result, so the same
 * cases are repeated with chunks as small as one byte. ReadAllLines is tested on top of it,
 * including the errors for a path that cannot be read.
 */
#include "platform/text/line_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "text_test_util.h"

using namespace platform::text;
using Lines = std::vector<std::string>;

namespace {

Lines ReadString(const std::string& text, std::size_t chunk) {
    auto reader = LineReader::FromString(text, chunk);
    Lines lines;
    std::string line;
    while (reader.Next(line)) lines.push_back(line);
    // The number counts the lines handed out so far, so it is 0 for an empty text and stays put
    // when Next returns false.
    EXPECT_EQ(reader.LineNumber(), lines.size());
    EXPECT_FALSE(reader.Next(line));  // stays at the end
    return lines;
}

}  // namespace

TEST(LineReader, LineEnds) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    } cases[] = {
        {"empty", "", {}},
        {"lf", "a\nbb\n", {"a", "bb"}},
        {"crlf", "a\r\nbb\r\n", {"a", "bb"}},
        {"mixed", "a\r\nb\nc\r\n", {"a", "b", "c"}},
        {"no final line end", "a\r\nlast", {"a", "last"}},
        {"blank lines", "\r\n\n\r\nx", {"", "", "", "x"}},
        {"lone CR is data", "a\rb\r\nc\r", {"a\rb", "c\r"}},
        {"raw bytes kept",
         "\xD6\xD0\xCE\xC4\r\n\xEF\xBB\xBFx\n",
         {"\xD6\xD0\xCE\xC4", "\xEF\xBB\xBFx"}},
    };
    // Chunk sizes that split CR from LF and lines across reads.
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, LineReader::kDefaultChunk})
        for (const auto& c : cases)
            EXPECT_EQ(ReadString(c.text, chunk), c.lines) << c.name << ", chunk " << chunk;
}

class LineReaderFile : public text_test::TempDirTest {};

TEST_F(LineReaderFile, LinesLongerThanTheChunk) {
    std::string longLine(10000, 'x');
    // Different first and last bytes show up a line that lost an end or was joined in the wrong
    // order.
    longLine[0] = 'a';
    longLine.back() = 'z';
    std::string text;
    for (int i = 0; i < 3; ++i) text += longLine + "\r\n" + std::to_string(i) + "\n";
    auto path = Put("long.txt", text);

    // With 64 bytes a chunk, each line of 10000 is put together from more than 150 reads.
    LineReader reader(path, 64);
    std::string line;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(reader.Next(line));
        EXPECT_EQ(line, longLine);
        ASSERT_TRUE(reader.Next(line));
        EXPECT_EQ(line, std::to_string(i));
    }
    EXPECT_FALSE(reader.Next(line));
    EXPECT_EQ(reader.LineNumber(), 6u);
}

TEST_F(LineReaderFile, ReadAllLines) {
    EXPECT_EQ(ReadAllLines(Put("a.txt", "one\r\ntwo\nthree")), (Lines{"one", "two", "three"}));
    // An empty file has no lines, rather than one empty line.
    EXPECT_EQ(ReadAllLines(Put("empty.txt", "")), Lines{});
}

TEST_F(LineReaderFile, FailuresNameThePath) {
    auto missing = dir_ / "missing.txt";
    try {
        ReadAllLines(missing);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // Only the path is looked for, so the rest of the message may change freely.
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
    // A folder opens but cannot be read.
    try {
        ReadAllLines(dir_);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(dir_.string()), std::string::npos) << e.what();
    }
}
