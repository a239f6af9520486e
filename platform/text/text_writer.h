#pragma once
// Writes a text file with CR LF line ends and replaces the target in one
// step: the bytes go to a temporary file in the target's folder, which
// Commit() renames over the target. A writer destroyed without Commit()
// (an early return, an exception) removes the temporary and leaves the
// target as it was.
//
// Every saver of the suite goes this way: a file marked read-only is never
// replaced, a symbolic link is written through (the link stays and the file
// it names gets the bytes), and the temporary is named after the target
// (".<name>.saving-<pid>-<random>.tmp"), so that one a killed save left
// behind is recognised and removed by the next save of the same file.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::text {

// The file a save of `target` writes: `target` itself, or the file its
// chain of symbolic links ends in.
std::filesystem::path SaveDestination(const std::filesystem::path& target);

// Why a save must not replace `file` (the reason as a short text: a folder,
// a file marked read-only or one this process may not write); nothing when
// it may, or when the file does not exist yet.
std::optional<std::string> ReplaceRefusal(const std::filesystem::path& file);

// Removes the temporaries of earlier saves of `file` whose process has ended
// (or that are more than a day old); returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& file);

// A save that failed: what() says it whole ("Cannot write \"<target>\":
// <reason>"); the target as asked for and the system's reason apart.
class WriteError : public std::runtime_error {
public:
    WriteError(const std::string& what, std::filesystem::path target, std::string reason)
        : std::runtime_error(what + " \"" + target.string() + "\": " + reason),
          target_(std::move(target)),
          reason_(std::move(reason)) {}
    const std::filesystem::path& Target() const { return target_; }
    const std::string& Reason() const { return reason_; }

private:
    std::filesystem::path target_;
    std::string reason_;
};

class TextWriter {
public:
    // Creates the temporary file; throws WriteError when it cannot (no name,
    // missing folder, no permission) or must not (ReplaceRefusal).
    explicit TextWriter(const std::filesystem::path& target);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Writes `line` and CR LF. A bare LF inside `line` is written as CR LF.
    void WriteLine(std::string_view line);
    // Writes bytes exactly as given.
    void WriteRaw(std::string_view bytes);

    // Flushes, syncs and renames the temporary over the target. Write errors
    // (disk full, ...) surface here at the latest, as WriteError; the target
    // is then untouched.
    void Commit();

    const std::filesystem::path& Target() const { return target_; }
    // The temporary file the bytes go to until Commit().
    const std::filesystem::path& Temporary() const { return temp_; }

private:
    void CheckOpen() const;
    void Flush();
    // Writes `bytes` to the temporary file; Fail on an error.
    void WriteOut(std::string_view bytes);
    void Fail(const char* what, int err);
    void Discard();

    std::filesystem::path target_;       // as asked for (messages)
    std::filesystem::path destination_;  // the file replaced
    std::filesystem::path temp_;
    int fd_ = -1;
    std::string buffer_;
    bool committed_ = false;
};

// Writes `lines`, each ended by CR LF, to `path` through a TextWriter.
void WriteTextFileAtomic(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace platform::text
