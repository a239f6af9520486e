#include "report/io/report_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/text/failure.h"
#include "platform/text/text_writer.h"
#include "report/content/chart_windows.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon.h"
#include "report/grid/view_geometry.h"
#include "report/io/report_stream.h"
#include "report/io/stream/report_text.h"

namespace tabulon {

namespace {

using platform::text::SystemReason;

constexpr std::string_view kReportString = "报表字符串";

// A version as the writer writes one: digits and dots. Anything else is
// damage, not a version to ask for.
bool IsVersionText(std::string_view v) {
    return !v.empty() && std::all_of(v.begin(), v.end(),
                                     [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// The version check of a file or string: a version that is no version is
// damage; one the control cannot read is asked for, naming what asks.
std::optional<std::string> RefusedVersion(TTabulon& r, std::string_view source,
                                          std::string_view version) {
    if (!IsVersionText(version)) return FireFailure(r, OpenFailure(source, "版本号已损坏"));
    if (!IsVersionReadable(r.ControlVersion, version))
        return FireFailure(
            r, "控件错误，需要控件版本" + std::string(version) + "：" + std::string(source));
    return std::nullopt;
}

// The seams of `owner` lent to `reader` while it reads, then given back.
class TLentSeams {
public:
    TLentSeams(TTabulon& owner, TTabulon& reader) : owner_(owner), reader_(reader) { Swap(); }
    ~TLentSeams() { Swap(); }
    TLentSeams(const TLentSeams&) = delete;
    TLentSeams& operator=(const TLentSeams&) = delete;

private:
    void Swap() {
        std::swap(owner_.Hooks, reader_.Hooks);
        std::swap(owner_.Content, reader_.Content);
        std::swap(owner_.Storage, reader_.Storage);
    }
    TTabulon& owner_;
    TTabulon& reader_;
};

// A report of its own for a stream to be read into, without a window:
// no-op seams (it borrows the control's while it reads) and the services
// reading takes from the control's (text measures, pictures, formats).
std::unique_ptr<TTabulon> ReadingReport(TTabulon& r) {
    auto fresh = std::make_unique<TTabulon>(TTabulonSetup{std::make_unique<IGridHooks>(),
                                                          std::make_unique<IContentEngines>(),
                                                          std::make_unique<IStorageEngines>()});
    TabulonServices services;
    services.clock = &r.Services.Clock();
    services.fonts = &r.Services.Fonts();
    services.pictures = &r.Services.Pictures();
    services.locale = &r.Services.Locale();
    fresh->Services.Inject(services);
    fresh->ControlVersion = r.ControlVersion;
    fresh->MaxStreamBytes = r.MaxStreamBytes;
    return fresh;
}

// The view after a good read: the frozen ranges kept in the grid, the
// scroll start at their ends, the view state reset, the size handles, the
// charts placed, pagination, visible counts and scroll bars, the handlers
// attached, Saved, a repaint, then OnInputChange and OnSelectChange for
// what moved.
void RefreshAfterLoad(TTabulon& r) {
    // 1.
    for (bool horizontal : {true, false}) {
        int& start = horizontal ? r.FrozenColStart : r.FrozenRowStart;
        int& end = horizontal ? r.FrozenColEnd : r.FrozenRowEnd;
        start = std::max(start, 0);
        end = std::max(end, 0);
        KeepFrozenInGrid(r, horizontal);
    }
    r.LeftCol = r.FrozenColEnd;
    r.TopRow = r.FrozenRowEnd;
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
    r.FireMarkChanges(before);
}

}  // namespace

std::optional<std::string> FireFailure(TTabulon& r, std::string message) {
    r.FireError(message);
    return message;
}

std::string FileFailure(std::string_view text, std::string_view file, std::string_view cause) {
    std::string message(text);
    if (!file.empty()) message += "：" + std::string(file);
    return message + "（" + std::string(cause) + "）";
}

std::string WriteFailureCause(const std::exception& failure) {
    return platform::text::FailureReason(failure, true);
}

std::string OpenFailure(std::string_view source, std::string_view cause) {
    return FileFailure("控件错误，不能打开文件", source, cause);
}

std::string LoadReportStream(TTabulon& r, std::string_view stream, std::string_view source) {
    // Read into a report of its own: a damaged stream leaves the open
    // report, its edits, its editor and Saved as they were.
    const std::unique_ptr<TTabulon> fresh = ReadingReport(r);
    std::string damage;
    bool read = false;
    try {
        TLentSeams lent(r, *fresh);
        read = ReadReportStream(*fresh, stream, &damage);
    } catch (const std::exception& e) {
        read = false;
        damage = std::string("数据无法读取：") + e.what();
    }
    if (!read) return *FireFailure(r, OpenFailure(source, damage));
    r.Hooks->CancelCellEditor(r);
    r.Editing = false;
    r.BindScrollBars(false);
    r.ClearReport();
    SwapReadReport(r, *fresh);
    if (r.View) {
        r.StripResizeBound = false;
        r.View->LayoutPanels();
        r.StripResizeBound = true;
        MakeChartWindows(r);
    }
    RefreshAfterLoad(r);
    return {};
}

std::optional<std::string> OpenReportFile(TTabulon& r, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A file that is not there: nothing, as ever.
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (status.type() == fs::file_type::none)
        return FireFailure(r, OpenFailure(path, "无法读取：" + SystemReason(ec).chinese));
    if (fs::is_directory(status)) return FireFailure(r, OpenFailure(path, "这是文件夹"));
    if (!fs::is_regular_file(status)) return FireFailure(r, OpenFailure(path, "不是普通文件"));
    std::ifstream file(path, std::ios::binary);
    if (!file) return FireFailure(r, OpenFailure(path, "无法读取：" + SystemReason(errno).chinese));
    // The magic, the version record's tag, its length at offset 8 and its
    // text from 9.
    char head[9 + 255];
    file.read(head, sizeof head);
    const size_t got = static_cast<size_t>(file.gcount());
    const std::string_view magic(head, std::min<size_t>(got, 7));
    if (magic != std::string_view(kStreamMagic).substr(0, magic.size()))
        return FireFailure(r, OpenFailure(path, "不是报表文件：开头不是“TABULON”"));
    if (got < 9 || got < 9 + size_t(static_cast<uint8_t>(head[8])))
        return FireFailure(r, OpenFailure(path, "文件过短（" + std::to_string(got) +
                                                    " 字节），不是完整的报表文件"));
    if (static_cast<uint8_t>(head[7]) != 0x10)
        return FireFailure(r, OpenFailure(path, "不是报表文件：没有版本记录"));
    if (auto refused = RefusedVersion(r, path, std::string_view(head + 9, uint8_t(head[8]))))
        return refused;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return FireFailure(r, OpenFailure(path, "无法读取：" + SystemReason(ec).chinese));
    if (size > r.MaxStreamBytes)
        return FireFailure(
            r, OpenFailure(path, "文件有 " + std::to_string(size) + " 字节，超过报表的上限 " +
                                     std::to_string(r.MaxStreamBytes) + " 字节"));
    std::string bytes(static_cast<size_t>(size), '\0');
    file.clear();
    file.seekg(0);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(file.gcount()));
    const std::string failure = LoadReportStream(r, bytes, path);
    return failure.empty() ? std::nullopt : std::optional<std::string>(failure);
}

std::optional<std::string> OpenReportString(TTabulon& r, std::string_view text, bool compression) {
    const TReportString s = SplitReportString(text);
    // An empty string: nothing, as a missing file.
    if (s.blank) return std::nullopt;
    if (!s.prefixed)
        return FireFailure(r, OpenFailure(kReportString, "不是报表字符串：开头不是“TABULON”"));
    if (!s.framed)
        return FireFailure(r, OpenFailure(kReportString, "报表字符串不完整：版本号后没有“#”"));
    if (auto refused = RefusedVersion(r, kReportString, s.version)) return refused;
    if (!s.hasPayload)
        return FireFailure(r, OpenFailure(kReportString, "报表字符串不完整：没有结尾的“#”"));
    const std::optional<std::string> stream =
        DecodeReportPayload(s.payload, compression, r.MaxStreamBytes);
    if (!stream)
        return FireFailure(
            r,
            OpenFailure(kReportString, compression ? "内容不是压缩的报表数据，或已损坏、过大"
                                                   : "内容不是未压缩的报表数据，或已损坏、过大"));
    const std::string failure = LoadReportStream(r, *stream, kReportString);
    return failure.empty() ? std::nullopt : std::optional<std::string>(failure);
}

}  // namespace tabulon
