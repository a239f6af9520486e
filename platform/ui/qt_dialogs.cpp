#include "platform/ui/qt_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>
#include <QTranslator>
#include <algorithm>
#include <memory>

namespace platform::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString TitleOr(const std::string& title) {
    return title.empty() ? QApplication::applicationDisplayName() : Q(title);
}

// What a window frame's title bar takes beside the title's text: the
// window's icon and its buttons.
constexpr int kTitleBarRoom = 150;

// A box as wide as its frame needs to show the title whole: a short
// message makes the box as narrow as its text, and the frame cut the title
// ("Lo…ght"). At most half the screen.
void MakeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    const int index = grid && buttons ? grid->indexOf(buttons) : -1;
    if (index < 0) return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() / 2);
    // Beside the buttons' row, so the box grows no taller.
    int row = 0, col = 0, rowSpan = 0, colSpan = 0;
    grid->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), row, 0,
                  rowSpan, grid->columnCount());
}

QString FilterText(const std::vector<FileFilter>& filters) {
    QStringList parts;
    for (const auto& f : filters) parts << Q(f.description) + " (" + Q(f.patterns) + ")";
    return parts.join(";;");
}

Answer Ask(QWidget* parent, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def,
           const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Question, TitleOr(title), Q(text), buttons, parent);
    box.setDefaultButton(def);
    MakeRoomForTitle(box);
    switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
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
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (language != Language::Chinese) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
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
    QMessageBox box(icon, TitleOr(title), Q(text), QMessageBox::Ok, Owner(parent_));
    // Messages quote file names and file contents: never read as markup.
    box.setTextFormat(Qt::PlainText);
    MakeRoomForTitle(box);
    box.exec();
}

Answer QtDialogs::AskOkCancel(const std::string& text, const std::string& title) {
    return Ask(Owner(parent_), QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, text, title);
}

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
    if (dir.isEmpty()) return std::nullopt;
    if (!dir.endsWith('/')) dir += '/';
    return dir.toStdString();
}

}  // namespace platform::ui
