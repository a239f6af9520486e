#pragma once
// The program's start: the member grid's registration (checked), then the
// windows that live for the whole run, in their fixed order, each once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/mainwin/about_box.h"
#include "editor/mainwin/main_form.h"
#include "editor/mainwin/member_grid_table.h"

namespace plenarium {

class TMainForm;
class TFrmAbout;

struct EditorWindows {
    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TFrmAbout> FrmAbout;
    // The window names in the order they were created.
    std::vector<std::string> Created;
    // The main window's creation failure, if any (already shown).
    std::optional<std::string> StartupFailure;
};

// Registers the member grid and creates the windows; the main window runs
// its creation steps. Nothing when the registration fails: its message is
// shown and the program should end. `grid` makes the member grid; when none
// is given, the report control's library in `programFolder` is loaded and
// registered and the grid is the control. `handed`: the solution Solwick
// handed over, which the start-up takes in place of config.xml.
std::optional<EditorWindows> CreateEditorWindows(const std::string& programFolder,
                                                 MemberGridFactory grid = {},
                                                 std::optional<EditorConfig> handed = {});

}  // namespace plenarium
