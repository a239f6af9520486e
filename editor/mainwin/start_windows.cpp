/*
 * Runs the start in one pass: a member grid factory is registered first, then the main window is
 * built and taken through its creation steps, and the about box follows. A failed registration
 * shows its text and ends the start before either window exists.
 */
#include "editor/mainwin/start_windows.h"

#include "editor/mainwin/about_box.h"
#include "editor/mainwin/main_form.h"
#include "editor/mainwin/member_grid_table.h"
#include "editor/mainwin/tabulon_member_grid.h"
#include "platform/ui/dialogs.h"

namespace plenarium {

std::optional<EditorWindows> CreateEditorWindows(const std::string& programFolder,
                                                 MemberGridFactory grid,
                                                 std::optional<EditorConfig> handed) {
    std::optional<std::string> failure =
        grid ? RegisterMemberGrid(std::move(grid)) : RegisterReportGrid(programFolder);
    if (failure) {
        platform::ui::CurrentDialogs().ShowMessage(*failure, kApplicationTitle,
                                                   platform::ui::MessageKind::Error);
        return std::nullopt;
    }
    EditorWindows w;
    w.MainForm = std::make_unique<TMainForm>(programFolder);
    // Set before FormCreate, so that the creation steps find it.
    if (handed) w.MainForm->Session().SetHandedConfig(std::move(*handed));
    w.Created.push_back("MainForm");
    // A failure here is kept in the result and does not stop the start.
    w.StartupFailure = w.MainForm->FormCreate();
    w.FrmAbout = std::make_unique<TFrmAbout>();
    w.Created.push_back("FrmAbout");
    return w;
}

}  // namespace plenarium
