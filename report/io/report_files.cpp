#include "report/io/report_files.h"

#include <filesystem>
#include <fstream>

#include "report/content/chart_windows.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon.h"
#include "report/grid/view_geometry.h"
#include "report/io/report_stream.h"
#include "report/io/stream/report_text.h"

namespace tabulon {

namespace {

void VersionRefused(TTabulon& r, std::string_view version) {
    r.FireError("控件错误，需要控件版本" + platform::com::Utf16ToUtf8(GbkToWide(version)));
}

}  // namespace

void LoadReportStream(TTabulon& r, std::string_view stream) {
    r.Hooks->CancelCellEditor(r);
    r.Editing = false;
    r.BindScrollBars(false);
    r.ClearReport();
    bool read = false;
    try {
        read = ReadReportStream(r, stream);
    } catch (const std::exception&) {
        read = false;
    }
    RefreshAfterLoad(r, read);
}

void RefreshAfterLoad(TTabulon& r, bool read) {
    // 1.
    if (!read) {
        r.ColCount = 30;
        r.RowCount = 100;
        r.BuildGrid();
    }
    for (bool horizontal : {true, false}) {
        int& start = horizontal ? r.FrozenColStart : r.FrozenRowStart;
        int& end = horizontal ? r.FrozenColEnd : r.FrozenRowEnd;
        start = std::max(start, 0);
        end = std::max(end, 0);
        KeepFrozenInGrid(r, horizontal);
    }
    r.LeftCol = read ? r.FrozenColEnd : 0;
    r.TopRow = read ? r.FrozenRowEnd : 0;
    // 2.
    const TTabulon::TCellMarks before = r.Marks();
    r.ResetViewState();
    // 3.
    EnsureSizeHandles(r);
    // 4.
    MoveChartPanels(r, true);
    MoveChartPanels(r, false);
    // 5.
    r.Storage->PaginateColumns(r);
    r.Storage->PaginateRows(r);
    // 6.
    r.Hooks->RefreshVisibleCounts(r);
    r.Hooks->UpdateScrollBars(r);
    // 7.
    r.Hooks->SetScrollPositions(r, r.FrozenColEnd + 1, r.FrozenRowEnd + 1);
    r.BindScrollBars(true);
    // 8-9.
    r.Saved = true;
    r.RepaintIfPainted();
    // 10.
    if (!read) r.FireError("控件错误，不能打开文件");
    r.FireMarkChanges(before);
}

void OpenReportFile(TTabulon& r, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    std::ifstream file(path, std::ios::binary);
    if (!file) return;
    // The version: its length at offset 8, its text from 9.
    char head[9 + 255];
    file.read(head, sizeof head);
    const size_t got = static_cast<size_t>(file.gcount());
    if (got < 9 || got < 9 + size_t(static_cast<uint8_t>(head[8]))) return;
    const std::string_view version(head + 9, static_cast<uint8_t>(head[8]));
    if (!IsVersionReadable(r.ControlVersion, version)) return VersionRefused(r, version);
    const uintmax_t size = std::filesystem::file_size(path, ec);
    std::string bytes;
    if (!ec && size <= r.MaxStreamBytes) {
        bytes.resize(static_cast<size_t>(size));
        file.clear();
        file.seekg(0);
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(file.gcount()));
    }
    // Too large a file reads as damaged: the empty string.
    LoadReportStream(r, bytes);
}

void OpenReportString(TTabulon& r, std::string_view text, bool compression) {
    const TReportString s = SplitReportString(text);
    if (!s.framed) return;
    if (!IsVersionReadable(r.ControlVersion, s.version)) return VersionRefused(r, s.version);
    if (!s.hasPayload) return;
    const std::optional<std::string> stream =
        DecodeReportPayload(s.payload, compression, r.MaxStreamBytes);
    LoadReportStream(r, stream ? std::string_view(*stream) : std::string_view());
}

}  // namespace tabulon
