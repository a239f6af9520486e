#pragma once
// The process-wide user-interface language and (English, Chinese) caption pairs.
#include <exception>
#include <string>
#include <system_error>

namespace platform::ui {

enum class Language { English, Chinese };

void SetLanguage(Language lang);
Language CurrentLanguage();
inline bool UseChinese() { return CurrentLanguage() == Language::Chinese; }

// A caption in both languages; texts are UTF-8.
struct Caption {
    std::string english;
    std::string chinese;
    const std::string& text() const { return UseChinese() ? chinese : english; }
    const std::string& text(Language lang) const {
        return lang == Language::Chinese ? chinese : english;
    }
};

// Picks the text of the current language.
inline const char* Tr(const char* english, const char* chinese) {
    return UseChinese() ? chinese : english;
}
inline std::string Tr(const std::string& english, const std::string& chinese) {
    return UseChinese() ? chinese : english;
}

// A failure's text, and its reason alone (for a message that names the file
// itself), in the current language: see platform/text/failure.h.
std::string ErrorText(const std::exception& e);
std::string ErrorReason(const std::exception& e);
// The system's reason for `ec` in the current language.
std::string ErrorReason(const std::error_code& ec);

}  // namespace platform::ui
