/*
 * Cuts a file descriptor's bytes into lines without copying them out of the buffer. Next searches
 * the buffered text for an LF and calls Fill when there is none; Fill moves the unread rest to the
 * front and reads more behind it. Both keep begin_ ≤ scanned_ ≤ end_, so text already searched is
 * not searched again when a long line needs several reads.
 */
#include "sheaflow/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sheaflow {

// At least one byte per chunk, since a read of zero bytes would return 0 and look like the end of
// the file.
LineReader::LineReader(int fd, std::size_t chunkSize)
    : fd_(fd), chunkSize_(chunkSize < 1 ? 1 : chunkSize), buffer_(chunkSize_) {}

bool LineReader::Next(std::string_view& line) {
    for (;;) {
        const char* base = buffer_.data();
        if (scanned_ < end_) {
            const void* lf = std::memchr(base + scanned_, '\n', end_ - scanned_);
            if (lf) {
                std::size_t stop = static_cast<const char*>(lf) - base;
                std::size_t length = stop - begin_;
                // Without the length test an empty line would look at the byte before its own
                // start.
                if (length > 0 && base[stop - 1] == '\r') --length;
                line = std::string_view(base + begin_, length);
                begin_ = scanned_ = stop + 1;
                return true;
            }
            scanned_ = end_;
        }
        if (atEnd_ || error_) {
            // After a read error the unfinished rest is dropped; at the end of the file it is
            // given out as the last line.
            if (begin_ == end_ || error_) return false;
            std::size_t length = end_ - begin_;
            if (base[end_ - 1] == '\r') --length;
            line = std::string_view(base + begin_, length);
            begin_ = scanned_ = end_;
            return true;
        }
        if (!Fill()) continue;
    }
}

// Moves the unread text to the front and reads one more chunk after it,
// growing the buffer only when a single line fills it.
bool LineReader::Fill() {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        scanned_ -= begin_;
        begin_ = 0;
    }
    // Guarantees room for a full chunk behind the kept text: with chunks of 4 and 3 unread bytes
    // the buffer grows to 7.
    if (buffer_.size() - end_ < chunkSize_) buffer_.resize(end_ + chunkSize_);
    for (;;) {
        ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (n > 0) {
            end_ += static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0) {
            atEnd_ = true;
            return false;
        }
        // A read interrupted by a signal is simply tried again.
        if (errno != EINTR) {
            error_ = errno;
            return false;
        }
    }
}

}  // namespace sheaflow
