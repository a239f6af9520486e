/*
 * Shows messages, questions and file pickers with Qt and gives the answers back in the types of
 * the Dialogs interface. Questions pass through one helper that runs the shared message box and
 * turns the pressed button into an Answer; the pickers use QFileDialog's static functions, whose
 * empty result becomes nullopt. Strings are converted to QString on the way in, and chosen paths
 * back to UTF-8 on the way out. The owner window is settled anew at each call, while the
 * translator for Qt's own texts is state of the whole process, independent of the dialog objects.
 */
#include "platform/ui/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <memory>

#include "platform/ui/message_box.h"

namespace platform::ui {

namespace {

// fromStdString reads the bytes as UTF-8, so callers must pass UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

QString TitleOr(const std::string& title) {
    return title.empty() ? QApplication::applicationDisplayName() : Q(title);
}

// Qt's filter syntax: {"Text", "*.txt *.log"} and {"All", "*"} become "Text (*.txt *.log);;All
// (*)". An empty list gives an empty string.
QString FilterText(const std::vector<FileFilter>& filters) {
    QStringList parts;
    for (const auto& f : filters) parts << Q(f.description) + " (" + Q(f.patterns) + ")";
    return parts.join(";;");
}

Answer Ask(QWidget* parent, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def,
           const std::string& text, const std::string& title) {
    switch (RunMessageBox(QMessageBox::Question, TitleOr(title), Q(text), buttons, def, parent)) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        // Any result other than the three above counts as Cancel, even where the box had no Cancel
        // button, so callers do best to test for the answer they want.
        default: return Answer::Cancel;
    }
}

QWidget* Owner(QWidget* parent) { return parent ? parent : ActiveOwner(); }

std::optional<std::string> Picked(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace

bool InstallQtTranslations(Language language) {
    // Owns the translator, because the application keeps only a raw pointer to it.
    static std::unique_ptr<QTranslator> installed;
    // Runs before the language is looked at, so a repeated call replaces the translator instead of
    // stacking a second one, and a failed load leaves none installed.
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (language != Language::Chinese) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // Moving the unique_ptr does not move the translator, so the pointer just installed stays
    // valid.
    installed = std::move(translator);
    return true;
}

QWidget* ActiveOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void QtDialogs::ShowMessage(const std::string& text, const std::string& title, MessageKind kind) {
    auto icon = kind == MessageKind::Error     ? QMessageBox::Critical
                : kind == MessageKind::Warning ? QMessageBox::Warning
                                               : QMessageBox::Information;
    RunMessageBox(icon, TitleOr(title), Q(text), QMessageBox::Ok, QMessageBox::NoButton,
                  Owner(parent_));
}

Answer QtDialogs::AskOkCancel(const std::string& text, const std::string& title) {
    return Ask(Owner(parent_), QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, text, title);
}

// Only No changes the default button; Ok or Cancel as `preferred` act like Yes.
Answer QtDialogs::AskYesNo(const std::string& text, const std::string& title, Answer preferred) {
    return Ask(Owner(parent_), QMessageBox::Yes | QMessageBox::No,
               preferred == Answer::No ? QMessageBox::No : QMessageBox::Yes, text, title);
}

Answer QtDialogs::AskYesNoCancel(const std::string& text, const std::string& title) {
    return Ask(Owner(parent_), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
               text, title);
}

std::optional<std::string> QtDialogs::PickOpenFile(const std::string& title,
                                                   const std::vector<FileFilter>& filters,
                                                   const std::string& startDir) {
    return Picked(QFileDialog::getOpenFileName(Owner(parent_), Q(title), Q(startDir), FilterText(filters)));
}

std::optional<std::string> QtDialogs::PickSaveFile(const std::string& title,
                                                   const std::vector<FileFilter>& filters,
                                                   const std::string& proposedPath) {
    return Picked(
        QFileDialog::getSaveFileName(Owner(parent_), Q(title), Q(proposedPath), FilterText(filters)));
}

std::optional<std::string> QtDialogs::PickFolder(const std::string& title,
                                                 const std::string& startDir) {
    QString dir = QFileDialog::getExistingDirectory(Owner(parent_), Q(title), Q(startDir));
    // Tested before the slash is added, or a cancelled dialog would come back as "/".
    if (dir.isEmpty()) return std::nullopt;
    // Callers can append a file name directly: "/home/a" becomes "/home/a/", while "/" stays as it
    // is.
    if (!dir.endsWith('/')) dir += '/';
    return dir.toStdString();
}

}  // namespace platform::ui
