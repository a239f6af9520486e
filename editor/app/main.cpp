// Plenarium: the HVAC diagram editor. The solution comes from the arguments
// Solwick starts it with, or else from config.xml in its program folder.
#include <QApplication>
#include <string>
#include <vector>

#include "editor/core/editor_config.h"
#include "editor/dialogs/editor_dialogs.h"
#include "editor/formkit/form_driver.h"
#include "editor/forms/forms.h"
#include "editor/forms/plant/eir_chiller_forms.h"
#include "editor/forms/system/schedule_forms.h"
#include "editor/mainwin/about_box.h"
#include "editor/mainwin/main_form.h"
#include "editor/mainwin/start_windows.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qt_dialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt has taken its own options out; the rest as given, byte for byte.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    QApplication::setApplicationName(plenarium::kApplicationTitle);
    platform::ui::QtDialogs dialogs;
    platform::ui::InstallDialogs(&dialogs);

    std::optional<plenarium::EditorWindows> windows = plenarium::CreateEditorWindows(
        plenarium::ProgramFolder(), {}, plenarium::EditorConfigFromArguments(arguments));
    if (!windows) return 1;
    dialogs.SetParent(windows->MainForm.get());
    plenarium::forms::RegisterAllForms();
    plenarium::dialogs::EditorDialogs editorDialogs =
        plenarium::dialogs::CreateEditorDialogs(*windows);
    windows->MainForm->OnEditProperties = plenarium::forms::EditProperties;
    // The compact-schedule form copies schedules from the start-up's library.
    plenarium::forms::SetScheduleLibrary(windows->MainForm->Session().ScheduleLibrary());
    // The EIR chiller forms copy models and curves from the chiller dataset.
    plenarium::forms::SetChillerDataset(windows->MainForm->Session().ChillerDataset());
    windows->MainForm->showMaximized();
    const int status = app.exec();
    platform::ui::InstallDialogs(nullptr);
    return status;
}
