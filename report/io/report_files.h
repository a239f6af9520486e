#pragma once
// Reports kept outside the control: a report file holds the report stream
// as it is, a report string the stream as text. Loading replaces the whole
// report and rebuilds the view; a damaged stream leaves the empty default
// grid with whatever the read applied, and OnError.
#include <string>
#include <string_view>

namespace tabulon {

class TTabulon;

// Replaces the report by the stream: the editor cancelled, the scroll bars'
// handlers detached, ClearReport, ReadReportStream (an exception counts as
// a failed read), then RefreshAfterLoad.
void LoadReportStream(TTabulon& report, std::string_view stream);
// The view after a load: on a failed read the default 30 x 100 grid; the
// frozen ranges kept in the grid, the scroll start at their ends, the view
// state reset, the size handles, the charts placed, pagination, visible
// counts and scroll bars, the handlers attached, Saved, a repaint, then
// OnError("控件错误，不能打开文件") for a failed read, OnInputChange and
// OnSelectChange for what moved.
void RefreshAfterLoad(TTabulon& report, bool read);

// OpenReport: nothing for a file that does not exist, cannot be read or is
// too short for its version; OnError("控件错误，需要控件版本<v>") for a
// version the control cannot read; a file larger than MaxStreamBytes is
// damaged.
void OpenReportFile(TTabulon& report, const std::string& path);
// OpenString on the report string's bytes (GBK).
void OpenReportString(TTabulon& report, std::string_view text, bool compression);

}  // namespace tabulon
