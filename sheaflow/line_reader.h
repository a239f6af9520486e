#pragma once
// Lines of a file read in fixed-size chunks: memory stays at one chunk (or
// the longest line) however many lines the file has.
#include <cstddef>
#include <string_view>
#include <vector>

namespace sheaflow {

class LineReader {
public:
    explicit LineReader(int fd, std::size_t chunkSize = std::size_t{1} << 20);

    // The next line without its LF or CR LF; a last line without a line end
    // is read too. The view stays valid until the next call. False at the end
    // of the file or on a read error (then Error() is the errno).
    bool Next(std::string_view& line);
    int Error() const { return error_; }

private:
    bool Fill();

    int fd_;
    std::size_t chunkSize_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;    // start of the unread text
    std::size_t scanned_ = 0;  // [begin_, scanned_) holds no LF
    std::size_t end_ = 0;      // end of the text in the buffer
    bool atEnd_ = false;
    int error_ = 0;
};

}  // namespace sheaflow
