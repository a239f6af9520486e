#pragma once
// Failures told to the user in either language of the suite's messages. The
// system's reasons (error numbers) have one mapping to their two texts, and a
// failure carries its text in both, so that a Chinese message never holds an
// English reason. what() is always the English text.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform::text {

// A text for the user in English and in Chinese (UTF-8).
struct Bilingual {
    std::string english;
    std::string chinese;
    const std::string& In(bool useChinese) const { return useChinese ? chinese : english; }
    bool operator==(const Bilingual&) const = default;
};

// The same text in both languages (a name, a number, another program's words).
inline Bilingual Both(std::string text) { return {text, std::move(text)}; }

// The system's reason for the error number `err` (an errno value): its
// strerror text and the Chinese of it. A number without a Chinese text is
// "系统错误<err>（<strerror>）" in Chinese.
Bilingual SystemReason(int err);
// The same for an error code of the system or generic category; another
// category's message stands in both languages.
Bilingual SystemReason(const std::error_code& ec);

// A failure with its whole text and the reason within it in both languages.
class Failure : public std::runtime_error {
public:
    explicit Failure(const Bilingual& text) : Failure(text, text) {}
    Failure(const Bilingual& text, Bilingual reason)
        : std::runtime_error(text.english), chinese_(text.chinese), reason_(std::move(reason)) {}
    std::string Text(bool useChinese) const { return useChinese ? chinese_ : what(); }
    const Bilingual& Reason() const { return reason_; }

private:
    std::string chinese_;
    Bilingual reason_;
};

// What was done to a file when it failed.
enum class FileAction { Open, Read, Write, Create, Replace };

// A file that could not be opened, read or written: "Cannot write
// \"<file>\": <reason>", "无法写入“<file>”：<reason>"; the reason alone is
// the failure's Reason().
class FileError : public Failure {
public:
    FileError(FileAction action, std::filesystem::path file, const Bilingual& reason);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

// `e` as a Failure: a copy of it when it is one, else its what() in both
// languages.
Failure AsFailure(const std::exception& e);

// The text of a failure in the language: a Failure's own, what() of any
// other exception.
std::string FailureText(const std::exception& e, bool useChinese);
// The reason alone, for a message that names the file itself: a Failure's
// Reason(), what() of any other exception.
std::string FailureReason(const std::exception& e, bool useChinese);

}  // namespace platform::text
