#pragma once
// Dialogs shown with Qt's message boxes and file dialogs.
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"

class QWidget;

namespace platform::ui {

// The window a box or a dialog opened now belongs to: the running modal
// dialog (a property form checking a field), else the active window; null
// when there is none. Boxes and dialogs are its children, so they stay on
// top of it and closing them leaves it on top.
QWidget* ActiveOwner();

// Qt's own texts (the buttons of message boxes, the file dialogs) in
// `language`: loads Qt's translations for Chinese (Debian's
// qt6-translations-l10n) into the running application, or drops them for
// English. True when translations are installed afterwards.
bool InstallQtTranslations(Language language);

class QtDialogs : public Dialogs {
public:
    // `parent` may be null; boxes then belong to ActiveOwner().
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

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

private:
    QWidget* parent_;
};

}  // namespace platform::ui
