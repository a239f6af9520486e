#pragma once
// The process-wide user-interface language and (English, Chinese) caption pairs.
#include <string>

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

}  // namespace platform::ui
