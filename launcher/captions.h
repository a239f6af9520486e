#pragma once
// Captions of the launcher's windows in both languages, keyed by the
// control's object name. The windows set them from here.
#include <string>
#include <vector>

#include "platform/ui/language.h"

namespace solwick {

struct ControlCaption {
    std::string control;  // objectName, or "title" for the window's title
    platform::ui::Caption caption;
};

// TFrmMain: menus, menu items, the six buttons (with their trailing blanks),
// the titles of the three open dialogs (OpenSolutionDialog, OpenIDFDialog,
// OpenEpwDialog) and the names of their filters (IdfFilter, BdlFilter,
// EpwFilter).
const std::vector<ControlCaption>& MainWindowCaptions();
// TFrmNewSolution, TFrmAbout and TFrmProgressBar.
const std::vector<ControlCaption>& NewSolutionCaptions();
const std::vector<ControlCaption>& AboutCaptions();
const std::vector<ControlCaption>& ProgressBarCaptions();
// TFrmSimulationProgress: title, the status while the engine runs, the
// elapsed time ("%1" the time), Cancel and Close.
const std::vector<ControlCaption>& SimulationProgressCaptions();
// TFrmReportSetup: title, labels, buttons and the grids' row titles
// ("<grid>.Items", "<grid>.Row1", "<grid>.Row2").
const std::vector<ControlCaption>& ReportSetupCaptions();

// The caption of `control` in one of the tables in the current language;
// empty when the table has no such control.
std::string CaptionOf(const std::vector<ControlCaption>& table, const std::string& control);

}  // namespace solwick
