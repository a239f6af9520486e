// Solwick: the launcher of the simulation suite.
#include <QApplication>

#include "launcher/file_opener.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/windows.h"
#include "platform/ui/qt_dialogs.h"

#ifndef SOLWICK_DEFAULT_LANGUAGE
// A build may define another name beforehand; InitLanguage takes whatever is not kChinese for
// English.
#define SOLWICK_DEFAULT_LANGUAGE "English"
#endif

int main(int argc, char** argv) {
    solwick::InitLanguage(SOLWICK_DEFAULT_LANGUAGE);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Solwick");
    platform::ui::InstallQtTranslations(platform::ui::CurrentLanguage());

    // Outlives the launcher and the window, since locals are destroyed in reverse order of
    // declaration.
    platform::ui::QtDialogs dialogs;
    platform::ui::InstallDialogs(&dialogs);
    solwick::DesktopFileOpener opener;
    solwick::InstallFileOpener(&opener);

    // applicationDirPath needs the application object, so this follows app. The launcher cannot be
    // copied: the window works on this one.
    solwick::Launcher launcher(QCoreApplication::applicationDirPath().toStdString());
    solwick::TFrmMain window(launcher);
    dialogs.SetParent(&window);
    window.show();
    return app.exec();
}
