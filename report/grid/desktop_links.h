#pragma once
// Link cells and button actions hand files and addresses to the desktop
// service, never to a shell. What they name comes from report files, so a
// program, a script, a missing file or an address of another scheme than
// http, https or mailto is refused with OnError.
#include <string>

#include "tabulon/tabulon_host.h"

namespace tabulon {

class TTabulon;

// Performs `verb` on `file` (GBK, as the report holds it; a relative path is
// taken from the working folder) through the desktop service. A refused
// target or a failing service fires OnError "控件错误，不能打开文件：<file>";
// false then.
bool OpenDesktopTarget(TTabulon& report, const std::string& file, ITabulonDesktop::Verb verb,
                       int showCommand);

// Opens the link of the 0-based link cell: its ButtonScript read as
// "file;verb;show", verb 0 open, 1 print, 2 explore (any other number or a
// missing or non-numeric field: open), show the window state (1 when absent).
void OpenLinkCell(TTabulon& report, int col, int row);

}  // namespace tabulon
