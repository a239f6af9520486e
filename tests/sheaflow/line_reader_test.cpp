/*
 * Writes small files, reads them back through LineReader with several chunk sizes and compares the
 * lines. Next hands out one line at a time until it returns false; Error then tells the end of the
 * file (0) from a failed read.
 */
#include "sheaflow/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "test_support.h"

using sheaflow::LineReader;
using sheaflow_test::TempDir;

namespace {

std::vector<std::string> ReadAll(const std::string& path, std::size_t chunk) {
    int fd = ::open(path.c_str(), O_RDONLY);
    LineReader reader(fd, chunk);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line)) lines.emplace_back(line);
    EXPECT_EQ(reader.Error(), 0);
    ::close(fd);
    return lines;
}

}  // namespace

TEST(LineReader, LineEndsAndChunkBoundaries) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\n\n\r\nb\r\n", {"a", "", "", "b"}},
        {"a\rb\n", {"a\rb"}},  // a lone CR stays
        {"last\r", {"last"}},
        {"x,1,2\r\n" + std::string(5000, 'y') + "\r\nz", {"x,1,2", std::string(5000, 'y'), "z"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        sheaflow_test::WriteFile(dir / "in.csv", c.text);
        // Chunk 1 parts every CR from its LF, and the 5000-character line outgrows all chunks but
        // the largest, so the lines must not depend on where a read ends.
        for (std::size_t chunk : {1, 2, 3, 7, 64, 1 << 20})
            EXPECT_EQ(ReadAll(dir / "in.csv", chunk), c.lines) << "chunk " << chunk;
    }
}

TEST(LineReader, ReadErrorEndsTheLines) {
    TempDir dir;
    int fd = ::open(dir.path().c_str(), O_RDONLY);  // a folder opens but cannot be read
    // A failed open would end the lines as well, but with another error than EISDIR.
    ASSERT_GE(fd, 0);
    LineReader reader(fd);
    std::string_view line;
    EXPECT_FALSE(reader.Next(line));
    EXPECT_EQ(reader.Error(), EISDIR);
    ::close(fd);
}
