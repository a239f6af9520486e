#include "sheaflow/main_mod.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/text/codepage.h"
#include "platform/text/text_writer.h"
#include "sheaflow/column_statistics.h"
#include "sheaflow/line_reader.h"

namespace sheaflow {
namespace {

std::string ErrorText(int error) { return std::strerror(error); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The output, written to a temporary file in its folder and renamed over the
// output only when everything is written: a failed run leaves no partial file
// and keeps an existing output as it was.
class OutputFile {
public:
    explicit OutputFile(std::string path) : path_(std::move(path)) {}
    ~OutputFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!temporary_.empty()) ::unlink(temporary_.c_str());
    }

    bool Create(std::string& message) {
        struct stat existing;
        mode_t mode;
        if (::stat(path_.c_str(), &existing) == 0) {
            if (auto why = platform::text::ReplaceRefusal(path_))
                return Fail(message, why->english);
            mode = existing.st_mode & 07777;
        } else if (errno != ENOENT) {
            return Fail(message, errno);  // a name too long, a folder that is missing, ...
        } else {
            mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        auto slash = path_.rfind('/');
        std::string folder = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
        std::string name = folder + ".sheaflow-XXXXXX";
        fd_ = ::mkstemp(name.data());
        if (fd_ < 0) return Fail(message, errno);
        temporary_ = name;
        if (::fchmod(fd_, mode) != 0) return Fail(message, errno);
        return true;
    }

    bool Write(std::string_view text, std::string& message) {
        while (!text.empty()) {
            ssize_t n = ::write(fd_, text.data(), text.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return Fail(message, errno);
            }
            text.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    bool Commit(std::string& message) {
        if (::fsync(fd_) != 0) return Fail(message, errno);
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return Fail(message, errno);
        if (::rename(temporary_.c_str(), path_.c_str()) != 0) return Fail(message, errno);
        temporary_.clear();
        return true;
    }

private:
    bool Fail(std::string& message, int error) { return Fail(message, ErrorText(error)); }
    bool Fail(std::string& message, const std::string& reason) {
        message = "sheaflow: cannot write " + path_ + ": " + reason;
        return false;
    }

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
};

}  // namespace

std::string JoinArguments(int argc, const char* const* argv) {
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) joined += ' ';
        joined += argv[i];
    }
    return joined;
}

std::string OutputPath(std::string_view inputPath) {
    auto slash = inputPath.rfind('/');
    std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    auto dot = inputPath.rfind('.');
    std::string out(inputPath);
    if (dot != std::string_view::npos && dot > nameStart) out.resize(dot);
    out += "-SHEAF.csv";
    return out;
}

std::optional<std::string> NotTextReason(std::string_view header) {
    struct Mark {
        std::string_view bytes;
        const char* encoding;
    };
    // UTF-32 LE first: its mark begins with that of UTF-16 LE.
    static constexpr Mark kMarks[] = {
        {std::string_view("\xFF\xFE\0\0", 4), "UTF-32 LE"},
        {std::string_view("\0\0\xFE\xFF", 4), "UTF-32 BE"},
        {"\xFF\xFE", "UTF-16 LE"},
        {"\xFE\xFF", "UTF-16 BE"},
    };
    for (const Mark& mark : kMarks)
        if (header.substr(0, mark.bytes.size()) == mark.bytes)
            return std::string("it is ") + mark.encoding +
                   " text (it starts with that byte-order mark); Sheaflow reads text in the "
                   "system code page (GBK): save the file as ANSI or UTF-8 comma-separated text";
    if (header.find('\0') != std::string_view::npos)
        return std::string(
            "its first line holds NUL bytes, so it is not text in the system code page (GBK); "
            "UTF-16 or UTF-32 text without a byte-order mark looks like this");
    return std::nullopt;
}

std::string PathInHeaderCodePage(std::string_view path, std::string_view header, bool* replaced) {
    using namespace platform::text;
    if (replaced) *replaced = false;
    if (AsciiPrefix(path) == path.size() || ValidUtf8Prefix(path) != path.size())
        return std::string(path);
    const bool asciiHeader = AsciiPrefix(header) == header.size();
    if (!asciiHeader && ValidUtf8Prefix(header) == header.size()) return std::string(path);
    if (FitsGbk(path)) return Utf8ToGbk(path);
    if (asciiHeader) return std::string(path);
    if (replaced) *replaced = true;
    return Utf8ToGbk(path);
}

std::string StatisticsText(LineReader& reader, const std::string& inputPath, std::string* refusal,
                           std::string* note) {
    std::string_view line;
    std::string text;
    if (reader.Next(line)) {
        if (auto why = NotTextReason(line)) {
            if (refusal) *refusal = *why;
            return {};
        }
        bool replaced = false;
        const std::string path = PathInHeaderCodePage(inputPath, line, &replaced);
        if (replaced && note)
            *note =
                "the statistics file names the input with \"?\" for each character of its "
                "path that its header's code page (GBK) cannot hold";
        text = "FileName,Kind,";
        text += line;
        text += "\r\n";
        ColumnStatistics statistics;
        while (reader.Next(line)) statistics.AddLine(line);
        statistics.WriteStatistics(path, text);
    }
    return text;
}

int Main(const std::string& inputPath, std::string& message) {
    if (inputPath.empty()) {
        message = "usage: sheaflow <result file>";
        return 1;
    }
    FileDescriptor input(::open(inputPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.get() < 0) {
        message = "sheaflow: cannot read " + inputPath + ": " + ErrorText(errno);
        return 1;
    }
    OutputFile output(OutputPath(inputPath));
    if (!output.Create(message)) return 1;

    LineReader reader(input.get());
    std::string refusal, note;
    const std::string text = StatisticsText(reader, inputPath, &refusal, &note);
    if (reader.Error() != 0) {
        message = "sheaflow: cannot read " + inputPath + ": " + ErrorText(reader.Error());
        return 1;
    }
    if (!refusal.empty()) {
        message = "sheaflow: cannot read " + inputPath + ": " + refusal;
        return 1;
    }
    if (!output.Write(text, message) || !output.Commit(message)) return 1;
    if (!note.empty()) message = "sheaflow: " + note;
    return 0;
}

}  // namespace sheaflow
