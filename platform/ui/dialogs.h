#pragma once
// The one way the programs talk to the user in modal boxes: messages,
// questions and file or folder pickers. The app installs the Qt
// implementation; tests install ScriptedDialogs.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

enum class Answer { Ok, Cancel, Yes, No };
enum class MessageKind { Information, Warning, Error };

struct FileFilter {
    std::string description;  // "Project files"
    std::string patterns;     // "*.xml *.idf"
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void ShowMessage(const std::string& text, const std::string& title = {},
                             MessageKind kind = MessageKind::Information) = 0;
    // OK / Cancel
    virtual Answer AskOkCancel(const std::string& text, const std::string& title = {}) = 0;
    // Yes / No; `preferred` (Yes or No) is the default button.
    virtual Answer AskYesNo(const std::string& text, const std::string& title = {},
                            Answer preferred = Answer::Yes) = 0;
    // Yes / No / Cancel
    virtual Answer AskYesNoCancel(const std::string& text, const std::string& title = {}) = 0;
    // Empty when the user cancels.
    virtual std::optional<std::string> PickOpenFile(const std::string& title,
                                                    const std::vector<FileFilter>& filters,
                                                    const std::string& startDir = {}) = 0;
    virtual std::optional<std::string> PickSaveFile(const std::string& title,
                                                    const std::vector<FileFilter>& filters,
                                                    const std::string& proposedPath = {}) = 0;
    virtual std::optional<std::string> PickFolder(const std::string& title,
                                                  const std::string& startDir = {}) = 0;
};

// The installed implementation; throws std::logic_error when none is.
Dialogs& CurrentDialogs();
// Installs `d` (owned by the caller) and returns the previous one.
Dialogs* InstallDialogs(Dialogs* d);

// Records every text shown and answers from queues; a question or pick with
// an empty queue fails the test by throwing std::runtime_error.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        std::string kind;  // "message", "okcancel", "yesno", "yesnocancel", "open", "save", "folder"
        std::string text;
        std::string title;
        MessageKind messageKind = MessageKind::Information;  // of a message
        std::vector<FileFilter> filters;                     // of a file picker
        std::string startDir;                                // of a picker: where it opens
        Answer preferred = Answer::Yes;                      // of a yes/no question
    };

    std::vector<Shown> shown;
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> paths;

    void ShowMessage(const std::string& text, const std::string& title,
                     MessageKind kind) override;
    Answer AskOkCancel(const std::string& text, const std::string& title) override;
    Answer AskYesNo(const std::string& text, const std::string& title, Answer preferred) override;
    Answer AskYesNoCancel(const std::string& text, const std::string& title) override;
    std::optional<std::string> PickOpenFile(const std::string& title,
                                            const std::vector<FileFilter>& filters,
                                            const std::string& startDir) override;
    std::optional<std::string> PickSaveFile(const std::string& title,
                                            const std::vector<FileFilter>& filters,
                                            const std::string& proposedPath) override;
    std::optional<std::string> PickFolder(const std::string& title,
                                          const std::string& startDir) override;

    // Texts of everything shown, in order.
    std::vector<std::string> Texts() const;

private:
    Answer NextAnswer(const char* kind, const std::string& text, const std::string& title,
                      Answer preferred = Answer::Yes);
    std::optional<std::string> NextPath(const char* kind, const std::string& title,
                                        const std::vector<FileFilter>& filters,
                                        const std::string& startDir);
};

// Installs a ScriptedDialogs for the lifetime of the guard.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs() : previous_(InstallDialogs(&dialogs)) {}
    ~ScopedScriptedDialogs() { InstallDialogs(previous_); }
    ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
    ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;
    ScriptedDialogs dialogs;

private:
    Dialogs* previous_;
};

}  // namespace platform::ui
