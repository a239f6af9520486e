#pragma once
// Writes a text file with CR LF line ends and replaces the target in one
// step: the bytes go to a temporary file in the target's folder, which
// Commit() renames over the target. A writer destroyed without Commit()
// (an early return, an exception) removes the temporary and leaves the
// target as it was.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

class TextWriter {
public:
    // Creates the temporary file; throws std::runtime_error naming the target
    // when it cannot (missing folder, no permission).
    explicit TextWriter(const std::filesystem::path& target);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Writes `line` and CR LF. A bare LF inside `line` is written as CR LF.
    void WriteLine(std::string_view line);
    // Writes bytes exactly as given.
    void WriteRaw(std::string_view bytes);

    // Flushes, syncs and renames the temporary over the target. Write errors
    // (disk full, ...) surface here at the latest, as std::runtime_error
    // naming the target; the target is then untouched.
    void Commit();

    const std::filesystem::path& Target() const { return target_; }

private:
    void CheckOpen() const;
    void Flush();
    void Fail(const char* what, int err);
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
    std::string buffer_;
    bool committed_ = false;
};

// Writes `lines`, each ended by CR LF, to `path` through a TextWriter.
void WriteTextFileAtomic(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace platform::text
