/*
 * Collects output in memory, moves it in large chunks to a new temporary beside the destination,
 * then renames that over the destination, so a reader finds either the old content or the new. The
 * constructor does the checks and opens the temporary; the write methods fill buffer_, and Flush
 * hands it to WriteOut. Failures of write, fsync, close and rename go through Fail, which drops
 * the temporary before throwing. From then on fd_ is -1 while committed_ is false, and CheckOpen
 * turns further writes away.
 */
#include "platform/text/text_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <utility>

namespace platform::text {

namespace {

constexpr std::size_t kFlushAt = 64 * 1024;
constexpr std::string_view kTempMark = ".saving-";
constexpr std::string_view kTempEnd = ".tmp";

// Shared by naming and cleanup, which must agree: "a.txt" gives ".a.txt.saving-".
std::string TempPrefix(const std::filesystem::path& file) {
    return "." + file.filename().string() + std::string(kTempMark);
}

std::string TempName(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 rng{std::random_device{}()};
    char buf[48];
    // RemoveStaleTemporaries reads the process id back from here, so it must stay first and be
    // followed by '-'.
    std::snprintf(buf, sizeof buf, "%ld-%08x%04x", static_cast<long>(::getpid()),
                  static_cast<unsigned>(rng()), counter.fetch_add(1) & 0xFFFF);
    return TempPrefix(file) + buf + std::string(kTempEnd);
}

}  // namespace

std::filesystem::path SaveDestination(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    fs::path p = target;
    std::error_code ec;
    // The hop limit ends a cycle of links. A relative link counts from its own folder: /d/a
    // pointing to b/c gives /d/b/c. A missing file is no link and passes through, so a new file
    // keeps its name.
    for (int hop = 0; hop < 40 && fs::is_symlink(p, ec); ++hop) {
        fs::path link = fs::read_symlink(p, ec);
        if (ec) break;
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return p.lexically_normal();
}

std::optional<Bilingual> ReplaceRefusal(const std::filesystem::path& file) {
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) {
        // A missing file is simply a new one; other stat errors refuse the save.
        if (errno == ENOENT) return std::nullopt;
        return SystemReason(errno);
    }
    if (S_ISDIR(st.st_mode)) return SystemReason(EISDIR);
    // Root may write anything: the file's own marks decide too.
    if ((st.st_mode & 0222) == 0)
        return Bilingual{"the file is marked read-only", "文件被标记为只读"};
    // A rename needs write permission on the folder, not on the file it replaces, so without this
    // test a protected file would be replaced all the same.
    if (::access(file.c_str(), W_OK) != 0) return SystemReason(errno);
    return std::nullopt;
}

int RemoveStaleTemporaries(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const std::string prefix = TempPrefix(file);
    fs::path dir = file.parent_path();
    // A bare file name has an empty parent path, which cannot be listed.
    if (dir.empty()) dir = ".";
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return 0;
    int removed = 0;
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(kTempEnd)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        long pid = 0;
        // For "4242-1a2b3c4d0007.tmp" this yields 4242 and stops at '-'. The name is known to end
        // in kTempEnd, so *end is readable. Zero and negative ids are skipped because kill would
        // take them for process groups.
        auto [end, err] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (err != std::errc() || end == rest.data() || *end != '-' || pid <= 0) continue;
        std::error_code timeError;
        const auto modified = entry.last_write_time(timeError);
        // Signal 0 only asks whether the process exists. EPERM means it lives under another user,
        // so ESRCH alone counts as ended; the age test covers ids that have since been reused.
        const bool ended = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        const bool old = !timeError && modified < dayAgo;
        if (pid == ::getpid() && !old) continue;  // a save of this process may be running
        if ((ended || old) && ::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

TextWriter::TextWriter(const std::filesystem::path& target)
    : target_(target), destination_(SaveDestination(target)) {
    if (target_.empty())
        throw WriteError(FileAction::Write, target_, {"no file name given", "没有给出文件名"});
    // Checked before the cleanup and the open, so a refused save leaves the folder as it was.
    if (std::optional<Bilingual> why = ReplaceRefusal(destination_))
        throw WriteError(FileAction::Write, target_, *why);
    RemoveStaleTemporaries(destination_);
    std::filesystem::path dir = destination_.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = dir / TempName(destination_);
        // The same folder means the same file system, which rename requires. O_EXCL never opens an
        // existing file; a name clash is the one error that earns another attempt, with a new
        // name.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
        // Kept before other calls can overwrite errno.
        int err = errno;
        temp_.clear();
        const Bilingual reason = SystemReason(err);
        throw WriteError(
            FileAction::Create, target_,
            err == EACCES || err == EROFS || err == EPERM
                ? Bilingual{"the folder " + dir.string() + " cannot be written (" + reason.english +
                                ")",
                            "文件夹" + dir.string() + "不可写（" + reason.chinese + "）"}
                : reason);
    }
    // Keep the permissions of a file being replaced.
    struct stat st;
    if (::stat(destination_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd_, st.st_mode & 07777);
}

TextWriter::~TextWriter() {
    if (!committed_) Discard();
}

// Resets what it releases, so the destructor can call it again after Fail without effect.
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

// The caller passes errno by value because the close and unlink in Discard may change it.
void TextWriter::Fail(FileAction action, int err) {
    Discard();
    throw WriteError(action, target_, SystemReason(err));
}

void TextWriter::CheckOpen() const {
    if (committed_) throw std::logic_error("TextWriter used after Commit");
    if (fd_ < 0)
        throw WriteError(FileAction::Write, target_,
                         {"an earlier write failed", "之前的一次写入已失败"});
}

// Turns "a\nb\r\nc" into three lines, each ended by one CR LF. A trailing LF adds an empty line:
// "a\n" comes out as "a", then nothing.
void TextWriter::WriteLine(std::string_view line) {
    CheckOpen();
    std::size_t start = 0;
    for (std::size_t lf = line.find('\n'); lf != std::string_view::npos;
         lf = line.find('\n', start)) {
        // Drops the CR of an existing CR LF so that it is not doubled. With lf equal to start the
        // piece is empty, and lf - 1 would lie before it.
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
    if (bytes.size() >= kFlushAt) {  // a large piece goes out as it is
        // Earlier buffered bytes must go first to keep the order.
        Flush();
        WriteOut(bytes);
        return;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushAt) Flush();
}

void TextWriter::WriteOut(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from done; an interrupted
        // call is simply repeated.
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            int err = errno;
            if (err == EINTR) continue;
            buffer_.clear();
            Fail(FileAction::Write, err);
        }
        done += static_cast<std::size_t>(n);
    }
}

void TextWriter::Flush() {
    CheckOpen();
    WriteOut(buffer_);
    buffer_.clear();
}

void TextWriter::Commit() {
    Flush();
    // Synced before the rename, so that the destination's name is not given to data still waiting
    // to reach the disk.
    if (::fsync(fd_) != 0) Fail(FileAction::Write, errno);
    // fd_ is given up before close: after a failed close, Discard must not close the same number
    // again, as it may already belong to another file.
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) Fail(FileAction::Write, errno);
    if (::rename(temp_.c_str(), destination_.c_str()) != 0) Fail(FileAction::Replace, errno);
    temp_.clear();
    committed_ = true;
}

// An exception on the way destroys w uncommitted; an empty list produces an empty file.
void WriteTextFileAtomic(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    TextWriter w(path);
    for (const auto& line : lines) w.WriteLine(line);
    w.Commit();
}

}  // namespace platform::text
