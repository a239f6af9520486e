/*
 * Splits a file or an in-memory string into lines, and also reads whole files at once. Next
 * searches buffer_ for a line feed and calls Fill for another chunk until it finds one or the
 * input ends. A negative fd_ marks the string source, so Fill serves both kinds and Next need not
 * know which it has.
 */
#include "platform/text/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/text/failure.h"

namespace platform::text {

namespace {

FileError ReadError(FileAction action, const std::string& path, int err) {
    return FileError(action, path, SystemReason(err));
}

}  // namespace

LineReader::LineReader(const std::filesystem::path& path, std::size_t chunk)
    : path_(path.string()), chunk_(chunk ? chunk : kDefaultChunk) {
    do {
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw ReadError(FileAction::Open, path_, errno);
}

// fd_ keeps its -1 here, which sends Fill to text_ and leaves the destructor nothing to close.
LineReader LineReader::FromString(std::string text, std::size_t chunk) {
    LineReader r;
    r.text_ = std::move(text);
    r.chunk_ = chunk ? chunk : kDefaultChunk;
    return r;
}

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

// The source's fd_ becomes -1 so that only one reader closes the descriptor.
LineReader::LineReader(LineReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      text_(std::move(other.text_)),
      textPos_(other.textPos_),
      chunk_(other.chunk_),
      buffer_(std::move(other.buffer_)),
      pos_(other.pos_),
      eof_(other.eof_),
      lineNumber_(other.lineNumber_) {}

LineReader& LineReader::operator=(LineReader&& other) noexcept {
    // Without this check, self-assignment would close the reader's own descriptor.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        text_ = std::move(other.text_);
        textPos_ = other.textPos_;
        chunk_ = other.chunk_;
        buffer_ = std::move(other.buffer_);
        pos_ = other.pos_;
        eof_ = other.eof_;
        lineNumber_ = other.lineNumber_;
    }
    return *this;
}

bool LineReader::Fill() {
    if (eof_) return false;
    // Drop what has been handed out before growing the buffer.
    if (pos_ > 0) {
        // Erasing here keeps the buffer to the unread part plus one chunk, but moves positions, so
        // Next must recompute its own.
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    if (fd_ < 0) {
        std::size_t n = std::min(chunk_, text_.size() - textPos_);
        buffer_.append(text_, textPos_, n);
        textPos_ += n;
        eof_ = n == 0;
        return n > 0;
    }
    std::size_t old = buffer_.size();
    buffer_.resize(old + chunk_);
    ssize_t n;
    do {
        n = ::read(fd_, buffer_.data() + old, chunk_);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        // Saved first, as later calls may change errno; the resize then removes the unfilled space
        // and keeps the unread bytes.
        int err = errno;
        buffer_.resize(old);
        throw ReadError(FileAction::Read, path_, err);
    }
    buffer_.resize(old + static_cast<std::size_t>(n));
    // Only a read of zero bytes is the end; a short read just adds less.
    eof_ = n == 0;
    return n > 0;
}

bool LineReader::Next(std::string& line) {
    std::size_t searchFrom = pos_;
    for (;;) {
        std::size_t lf = buffer_.find('\n', searchFrom);
        if (lf != std::string::npos) {
            // The lf > pos_ test keeps an empty line from looking at a byte before its own start.
            std::size_t end = lf > pos_ && buffer_[lf - 1] == '\r' ? lf - 1 : lf;
            line.assign(buffer_, pos_, end - pos_);
            pos_ = lf + 1;
            ++lineNumber_;
            return true;
        }
        // Bytes already searched are not searched again: with pos_ 10 and 30 bytes buffered,
        // scanned is 20, and after Fill the search resumes at 20.
        std::size_t scanned = buffer_.size() - pos_;
        if (!Fill()) break;
        searchFrom = pos_ + scanned;  // Fill moved the unread part to the front
    }
    // Input that ends in a line feed gives no extra empty line; otherwise the rest is returned as
    // the last line.
    if (pos_ >= buffer_.size()) return false;
    line.assign(buffer_, pos_, std::string::npos);
    pos_ = buffer_.size();
    ++lineNumber_;
    return true;
}

std::vector<std::string> ReadAllLines(const std::filesystem::path& path) {
    LineReader reader(path);
    std::vector<std::string> lines;
    // Reused after each move, since Next overwrites it with assign.
    std::string line;
    while (reader.Next(line)) lines.push_back(std::move(line));
    return lines;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    int fd;
    do {
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw ReadError(FileAction::Open, name, errno);
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before close, which may set errno itself.
            const int err = errno;
            ::close(fd);
            throw ReadError(FileAction::Read, name, err);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace platform::text
