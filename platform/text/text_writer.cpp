#include "platform/text/text_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <utility>

namespace platform::text {

namespace {

constexpr std::size_t kFlushAt = 64 * 1024;

std::string TempSuffix() {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 rng{std::random_device{}()};
    char buf[32];
    std::snprintf(buf, sizeof buf, ".%08x%04x.tmp", static_cast<unsigned>(rng()),
                  counter.fetch_add(1) & 0xFFFF);
    return buf;
}

}  // namespace

TextWriter::TextWriter(const std::filesystem::path& target) : target_(target) {
    std::filesystem::path dir = target_.parent_path();
    std::string base = "." + target_.filename().string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = dir / (base + TempSuffix());
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
        int err = errno;
        throw std::runtime_error("Cannot create \"" + target_.string() +
                                 "\": " + std::strerror(err));
    }
    // Keep the permissions of a file being replaced.
    struct stat st;
    if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd_, st.st_mode & 07777);
}

TextWriter::~TextWriter() {
    if (!committed_) Discard();
}

void TextWriter::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

void TextWriter::Fail(const char* what, int err) {
    Discard();
    throw std::runtime_error(std::string(what) + " \"" + target_.string() +
                             "\": " + std::strerror(err));
}

void TextWriter::CheckOpen() const {
    if (committed_) throw std::logic_error("TextWriter used after Commit");
    if (fd_ < 0)
        throw std::runtime_error("Cannot write \"" + target_.string() +
                                 "\": an earlier write failed");
}

void TextWriter::WriteLine(std::string_view line) {
    CheckOpen();
    std::size_t start = 0;
    for (std::size_t lf = line.find('\n'); lf != std::string_view::npos;
         lf = line.find('\n', start)) {
        std::size_t end = lf > start && line[lf - 1] == '\r' ? lf - 1 : lf;
        buffer_.append(line.substr(start, end - start));
        buffer_ += "\r\n";
        start = lf + 1;
    }
    buffer_.append(line.substr(start));
    buffer_ += "\r\n";
    if (buffer_.size() >= kFlushAt) Flush();
}

void TextWriter::WriteRaw(std::string_view bytes) {
    CheckOpen();
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushAt) Flush();
}

void TextWriter::Flush() {
    CheckOpen();
    std::size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            int err = errno;
            if (err == EINTR) continue;
            buffer_.clear();
            Fail("Cannot write", err);
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void TextWriter::Commit() {
    Flush();
    if (::fsync(fd_) != 0) Fail("Cannot write", errno);
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) Fail("Cannot write", errno);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail("Cannot replace", errno);
    temp_.clear();
    committed_ = true;
}

void WriteTextFileAtomic(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    TextWriter w(path);
    for (const auto& line : lines) w.WriteLine(line);
    w.Commit();
}

}  // namespace platform::text
