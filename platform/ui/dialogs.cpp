#include "platform/ui/dialogs.h"

#include <stdexcept>

namespace platform::ui {

namespace {
// Not owned: whoever installs an object must keep it alive until another, or null, takes its
// place.
Dialogs* g_dialogs = nullptr;
}

Dialogs& CurrentDialogs() {
    if (!g_dialogs) throw std::logic_error("no Dialogs implementation installed");
    return *g_dialogs;
}

// The returned pointer lets a caller put the former one back, so installations can nest; null
// leaves none installed.
Dialogs* InstallDialogs(Dialogs* d) {
    Dialogs* previous = g_dialogs;
    g_dialogs = d;
    return previous;
}

void ScriptedDialogs::ShowMessage(const std::string& text, const std::string& title,
                                  MessageKind kind) {
    shown.push_back({"message", text, title, kind, {}, {}, Answer::Yes});
}

// Recorded before the queue is checked, so an unexpected question still appears in shown. The
// reply is not matched to the buttons: a queued Yes is returned even to AskOkCancel. preferred is
// recorded but does not choose the answer.
Answer ScriptedDialogs::NextAnswer(const char* kind, const std::string& text,
                                   const std::string& title, Answer preferred) {
    shown.push_back({kind, text, title, MessageKind::Information, {}, {}, preferred});
    if (answers.empty())
        throw std::runtime_error(std::string("unexpected question: ") + text);
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

// A queued nullopt plays the user cancelling, which differs from an empty queue, which throws. The
// title is stored as the text too, so Texts() lists pickers as well.
std::optional<std::string> ScriptedDialogs::NextPath(const char* kind, const std::string& title,
                                                     const std::vector<FileFilter>& filters,
                                                     const std::string& startDir) {
    shown.push_back({kind, title, title, MessageKind::Information, filters, startDir, Answer::Yes});
    if (paths.empty()) throw std::runtime_error(std::string("unexpected picker: ") + title);
    auto p = paths.front();
    paths.pop_front();
    return p;
}

Answer ScriptedDialogs::AskOkCancel(const std::string& text, const std::string& title) {
    return NextAnswer("okcancel", text, title);
}
Answer ScriptedDialogs::AskYesNo(const std::string& text, const std::string& title,
                                 Answer preferred) {
    return NextAnswer("yesno", text, title, preferred);
}
Answer ScriptedDialogs::AskYesNoCancel(const std::string& text, const std::string& title) {
    return NextAnswer("yesnocancel", text, title);
}
std::optional<std::string> ScriptedDialogs::PickOpenFile(const std::string& title,
                                                         const std::vector<FileFilter>& filters,
                                                         const std::string& startDir) {
    return NextPath("open", title, filters, startDir);
}
std::optional<std::string> ScriptedDialogs::PickSaveFile(const std::string& title,
                                                         const std::vector<FileFilter>& filters,
                                                         const std::string& proposedPath) {
    // The proposed path is recorded in startDir.
    return NextPath("save", title, filters, proposedPath);
}
std::optional<std::string> ScriptedDialogs::PickFolder(const std::string& title,
                                                       const std::string& startDir) {
    return NextPath("folder", title, {}, startDir);
}

std::vector<std::string> ScriptedDialogs::Texts() const {
    std::vector<std::string> t;
    for (const auto& s : shown) t.push_back(s.text);
    return t;
}

}  // namespace platform::ui
