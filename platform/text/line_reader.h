#pragma once
// Reads a text file line by line in chunks, so large files stream through
// a small buffer. CR LF and LF end a line (a CR elsewhere is kept as data);
// the last line may lack its line end. Lines are raw bytes: no code page
// conversion and no byte order mark handling.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::text {

class LineReader {
public:
    static constexpr std::size_t kDefaultChunk = 64 * 1024;

    // Opens `path`; throws FileError (failure.h) when it cannot.
    explicit LineReader(const std::filesystem::path& path, std::size_t chunk = kDefaultChunk);
    // Reads lines from the bytes of `text` instead of a file.
    static LineReader FromString(std::string text, std::size_t chunk = kDefaultChunk);

    ~LineReader();
    LineReader(LineReader&& other) noexcept;
    LineReader& operator=(LineReader&& other) noexcept;
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its line end; false at the end of the input.
    // Throws FileError when reading fails.
    bool Next(std::string& line);

    // 1-based number of the line last returned by Next (0 before the first).
    std::size_t LineNumber() const { return lineNumber_; }

private:
    LineReader() = default;
    // Appends up to one chunk to buffer_; false at the end of the input.
    bool Fill();

    int fd_ = -1;
    std::string path_;
    std::string text_;  // the source when reading from a string
    std::size_t textPos_ = 0;
    std::size_t chunk_ = kDefaultChunk;
    std::string buffer_;
    std::size_t pos_ = 0;  // start of the unread part of buffer_
    bool eof_ = false;
    std::size_t lineNumber_ = 0;
};

// Every line of the file at `path`; throws FileError when the file cannot be
// read.
std::vector<std::string> ReadAllLines(const std::filesystem::path& path);
// The bytes of the file at `path`, as they are; throws FileError when the
// file cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace platform::text
