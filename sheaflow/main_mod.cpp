/*
 * Turns a result file into a statistics file beside it. Main opens the input, prepares the output
 * writer, lets StatisticsText build the whole text in memory and only then writes and commits it.
 * StatisticsText takes the first line as header, which decides whether the file is accepted and in
 * which code page the path is written, and feeds the other lines to ColumnStatistics. While the
 * output is pending, TemporaryGuard and a signal handler share gTemporary, so that an ending
 * signal removes the temporary file.
 */
#include "sheaflow/main_mod.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/text/codepage.h"
#include "platform/text/text_writer.h"
#include "sheaflow/column_statistics.h"
#include "sheaflow/line_reader.h"

namespace sheaflow {
namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// Owns one descriptor and closes it on every way out of the scope. Copying is deleted because two
// owners would close the same number twice. A negative value, from a failed open, is held but not
// closed.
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

// The temporary the output is being written to, removed when an ending
// signal stops the run; a kill that cannot be caught leaves it to the next
// run of the same output.
char gTemporary[4096];

// Uses only calls that are allowed inside a signal handler. Restoring the default action and
// raising the signal again makes the process end by that signal, so its parent sees the true
// cause.
void RemoveTemporaryAndEnd(int signal) {
    if (gTemporary[0] != '\0') ::unlink(gTemporary);
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(signal, &byDefault, nullptr);
    ::raise(signal);
}

// Installs the handler for its own lifetime and puts the previous handlers back afterwards. There
// is one global path buffer, so only one guard may be active at a time.
class TemporaryGuard {
public:
    explicit TemporaryGuard(const std::filesystem::path& temporary) {
        const std::string& path = temporary.native();
        // A path that does not fit the buffer leaves the guard inactive: no handler is installed,
        // and the destructor has nothing to undo.
        if (path.empty() || path.size() >= sizeof gTemporary) return;
        // The path must be complete before the first handler is installed, because a signal may
        // arrive right after that.
        std::memcpy(gTemporary, path.c_str(), path.size() + 1);
        // A signal ignored (as under nohup) stays ignored.
        for (size_t i = 0; i < std::size(kSignals); ++i)
            if ((previous_[i] = ::signal(kSignals[i], RemoveTemporaryAndEnd)) == SIG_IGN)
                ::signal(kSignals[i], SIG_IGN);
        active_ = true;
    }
    ~TemporaryGuard() {
        if (!active_) return;
        // The handlers go back before the path is cleared, the reverse of the constructor's order.
        for (size_t i = 0; i < std::size(kSignals); ++i) ::signal(kSignals[i], previous_[i]);
        gTemporary[0] = '\0';
    }
    TemporaryGuard(const TemporaryGuard&) = delete;
    TemporaryGuard& operator=(const TemporaryGuard&) = delete;

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    void (*previous_[std::size(kSignals)])(int) = {};
    bool active_ = false;
};

// An older Sheaflow wrote its output through ".sheaflow-XXXXXX" beside it and
// left that file when it was killed. One last written more than a day ago
// belongs to no run.
void RemoveOlderTemporaries(const std::string& outputPath) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(outputPath).parent_path();
    // A bare file name has no parent path, so the current folder is searched.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A folder that cannot be listed just skips the cleanup.
    if (ec) return;
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        constexpr std::string_view kPrefix = ".sheaflow-";
        // Only names of exactly 16 characters qualify, such as ".sheaflow-a1B2c3": the prefix of
        // 10 and 6 letters or digits.
        if (name.size() != kPrefix.size() + 6 || !name.starts_with(kPrefix)) continue;
        if (!std::all_of(name.begin() + kPrefix.size(), name.end(),
                         [](unsigned char c) { return std::isalnum(c); }))
            continue;
        std::error_code e;
        // is_regular_file follows links, so the separate symlink test is what leaves links alone.
        if (!entry.is_regular_file(e) || entry.is_symlink(e)) continue;
        const auto modified = entry.last_write_time(e);
        // If the time could not be read, `e` is set and the file stays.
        if (!e && modified < dayAgo) fs::remove(entry.path(), e);
    }
}

std::string CannotWrite(const std::string& path, const std::string& reason) {
    return "sheaflow: cannot write " + path + ": " + reason;
}

}  // namespace

// A path with single blanks works without quotes: the arguments "my" and "run.csv" give "my
// run.csv". Without arguments the result is empty, which Main answers with the usage line.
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
    // The dot must come after the first character of the name: ".run" has it at nameStart and
    // stays whole, and a dot in a folder name lies before nameStart. Inputs that differ only in
    // extension, such as run.csv and run.dat, share one output.
    if (dot != std::string_view::npos && dot > nameStart) out.resize(dot);
    out += "-SHEAF.csv";
    return out;
}

std::optional<std::string> NotTextReason(std::string_view header) {
    // The UTF-32 marks below need their explicit length of 4, because a plain literal ends at its
    // first NUL. The big-endian mark would then be empty and match every header.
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
    // In UTF-16 or UTF-32 an ASCII letter carries zero bytes, while GBK and UTF-8 use a zero byte
    // only for NUL itself.
    if (header.find('\0') != std::string_view::npos)
        return std::string(
            "its first line holds NUL bytes, so it is not text in the system code page (GBK); "
            "UTF-16 or UTF-32 text without a byte-order mark looks like this");
    return std::nullopt;
}

std::string PathInHeaderCodePage(std::string_view path, std::string_view header, bool* replaced) {
    using namespace platform::text;
    if (replaced) *replaced = false;
    // An ASCII path has the same bytes in either code page, and one that is not valid UTF-8 cannot
    // be converted.
    if (AsciiPrefix(path) == path.size() || ValidUtf8Prefix(path) != path.size())
        return std::string(path);
    const bool asciiHeader = AsciiPrefix(header) == header.size();
    // Pure ASCII is valid UTF-8 as well, so without the asciiHeader test an ASCII header would
    // never lead to a GBK path.
    if (!asciiHeader && ValidUtf8Prefix(header) == header.size()) return std::string(path);
    if (FitsGbk(path)) return Utf8ToGbk(path);
    if (asciiHeader) return std::string(path);
    if (replaced) *replaced = true;
    return Utf8ToGbk(path);
}

// A read error ends the loop just as the end of the file does and leaves partial statistics, so
// the caller must check reader.Error() before using the text.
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
        // Two names go in front of the header to match the path and label of each statistics line:
        // "T,V" becomes "FileName,Kind,T,V", with T as column 0. `line` is a view into the
        // reader's buffer, so it is copied here before the next call to Next.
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
    // The suite's writer: a temporary beside the file the output names (a
    // symbolic link is written through), renamed over it once whole, so a
    // failed run keeps an earlier output as it was.
    const std::string outputPath = OutputPath(inputPath);
    RemoveOlderTemporaries(outputPath);
    // Held in an optional so that construction can fail inside the try while the writer lives on
    // to the end of the function. An output that cannot be created is reported before any input is
    // read.
    std::optional<platform::text::TextWriter> output;
    try {
        output.emplace(outputPath);
    } catch (const platform::text::WriteError& e) {
        message = CannotWrite(outputPath, e.Reason());
        return 1;
    }
    // Declared after `output`, so it is destroyed first: the earlier handlers are back before the
    // writer goes.
    TemporaryGuard guard(output->Temporary());

    LineReader reader(input.get());
    std::string refusal, note;
    const std::string text = StatisticsText(reader, inputPath, &refusal, &note);
    // Checked before anything is written, since totals of a half-read file would look like a valid
    // result.
    if (reader.Error() != 0) {
        message = "sheaflow: cannot read " + inputPath + ": " + ErrorText(reader.Error());
        return 1;
    }
    if (!refusal.empty()) {
        message = "sheaflow: cannot read " + inputPath + ": " + refusal;
        return 1;
    }
    // An empty input gets here with empty text and no refusal, so it yields an empty output file
    // and status 0.
    try {
        output->WriteRaw(text);
        output->Commit();
    } catch (const platform::text::WriteError& e) {
        message = CannotWrite(outputPath, e.Reason());
        return 1;
    }
    if (!note.empty()) message = "sheaflow: " + note;
    return 0;
}

}  // namespace sheaflow
