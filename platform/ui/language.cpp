/*
 * Keeps the current language in one variable, which the error functions read at each call, so a
 * string already returned keeps its language after SetLanguage.
 */
#include "platform/ui/language.h"

#include "platform/text/failure.h"

namespace platform::ui {

namespace {
Language g_language = Language::English;
}

void SetLanguage(Language lang) { g_language = lang; }
Language CurrentLanguage() { return g_language; }

std::string ErrorText(const std::exception& e) {
    return platform::text::FailureText(e, UseChinese());
}

std::string ErrorReason(const std::exception& e) {
    return platform::text::FailureReason(e, UseChinese());
}

std::string ErrorReason(const std::error_code& ec) {
    return platform::text::SystemReason(ec).In(UseChinese());
}

}  // namespace platform::ui
