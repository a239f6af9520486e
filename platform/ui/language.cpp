#include "platform/ui/language.h"

namespace platform::ui {

namespace {
Language g_language = Language::English;
}

void SetLanguage(Language lang) { g_language = lang; }
Language CurrentLanguage() { return g_language; }

}  // namespace platform::ui
