#pragma once
// Reports kept outside the control: a report file holds the report stream
// as it is, a report string the stream as text. Loading replaces the whole
// report and rebuilds the view; whatever fails, from a missing version to a
// damaged stream, leaves the open report as it was, with OnError naming the
// cause.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace tabulon {

class TTabulon;

// Fires OnError(`message`) and gives the message back, as the failure.
std::optional<std::string> FireFailure(TTabulon& report, std::string message);
// The message of a file the control could not open or write: the fixed
// `text`, then "：" and the file (UTF-8) when one is named, then the cause
// in "（）".
std::string FileFailure(std::string_view text, std::string_view file, std::string_view cause);
// The cause of a failed write: the system's reason for the writer's own
// failures, the text of any other.
std::string WriteFailureCause(const std::exception& failure);
// FileFailure("控件错误，不能打开文件", `source`, `cause`).
std::string OpenFailure(std::string_view source, std::string_view cause);

// Replaces the report by the stream, read first into a report of its own
// (an exception counts as a failed read); once it is read whole: the
// editor cancelled, the scroll bars' handlers detached, ClearReport, the
// read report in its place, the view rebuilt (the frozen ranges kept in the
// grid, the scroll start at their ends, the view state reset, the charts
// placed, pagination, scroll bars, Saved, a repaint, OnInputChange and
// OnSelectChange for what moved). A failed read fires and returns its
// message (OpenFailure with `source` and the damage) and leaves the report
// and Saved as they were; empty when it was read.
std::string LoadReportStream(TTabulon& report, std::string_view stream,
                             std::string_view source = {});

// OpenReport and OpenString. Nothing for a file that does not exist or an
// empty string. OnError("控件错误，需要控件版本<v>：<file>") for a version
// the control cannot read, and OpenFailure naming the file (or the string)
// and the cause for one that is no report (too short, not a report stream,
// a version that is no version, a string cut short), unreadable, too large
// (MaxStreamBytes) or damaged; the report stays as it was. Returns that
// message (fired already); nothing when the report opened or there was
// nothing to open.
std::optional<std::string> OpenReportFile(TTabulon& report, const std::string& path);
// OpenString on the report string's bytes (GBK).
std::optional<std::string> OpenReportString(TTabulon& report, std::string_view text,
                                            bool compression);

}  // namespace tabulon
