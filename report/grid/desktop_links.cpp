#include "report/grid/desktop_links.h"

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/com/variant.h"
#include "report/grid/cell_format.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon.h"

namespace tabulon {

namespace fs = std::filesystem;
using Verb = ITabulonDesktop::Verb;

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The scheme of an address ("http" of "http://h/p"), '' for a path. One
// letter before the colon is a drive, not a scheme.
std::string Scheme(std::string_view target) {
    const size_t colon = target.find(':');
    if (colon == std::string_view::npos || colon < 2) return {};
    const std::string_view scheme = target.substr(0, colon);
    if (!((scheme[0] >= 'a' && scheme[0] <= 'z') || (scheme[0] >= 'A' && scheme[0] <= 'Z')))
        return {};
    for (char c : scheme)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '+' || c == '-' || c == '.'))
            return {};
    return Lower(scheme);
}

// Programs and scripts by their name, whatever their mode bits.
bool HasProgramExtension(const fs::path& path) {
    static constexpr std::array<std::string_view, 26> kPrograms = {
        ".sh",  ".bash", ".csh", ".ksh", ".zsh",     ".py",  ".pyw",      ".pl",  ".rb",
        ".php", ".exe",  ".bat", ".cmd", ".com",     ".msi", ".scr",      ".ps1", ".vbs",
        ".vbe", ".js",   ".jse", ".wsf", ".desktop", ".jar", ".appimage", ".run"};
    const std::string ext = Lower(path.extension().string());
    return std::find(kPrograms.begin(), kPrograms.end(), ext) != kPrograms.end();
}

bool IsProgram(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::is_regular_file(st)) return false;
    const fs::perms exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (st.permissions() & exec) != fs::perms::none || HasProgramExtension(path);
}

// A number field of the link ("1", " 2 "): its value, saturated; -1 when it
// is not digits.
int DigitsField(std::string_view field) {
    field = Trim(field);
    if (!IsDigitsText(field)) return -1;
    long long v = 0;
    for (char c : field) v = std::min<long long>(v * 10 + (c - '0'), INT_MAX);
    return static_cast<int>(v);
}

bool Perform(TTabulon& r, std::string_view file, Verb verb, int show) {
    const std::string scheme = Scheme(file);
    ITabulonDesktop& desktop = r.Services.Desktop();
    const std::u16string wide = GbkToWide(file);
    if (!scheme.empty()) {
        if (verb != Verb::Open) return false;
        if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
        return desktop.Open(Verb::Open, wide, show);
    }
    if (file.empty()) return false;
    std::error_code ec;
    const fs::path path = fs::absolute(fs::path(platform::com::Utf16ToUtf8(wide)), ec);
    if (ec || !fs::exists(path, ec) || IsProgram(path)) return false;
    const bool folder = fs::is_directory(path, ec);
    switch (verb) {
        case Verb::Open:
            break;
        case Verb::Print:
            if (folder) return false;
            break;
        case Verb::Explore: {
            const fs::path dir = folder ? path : path.parent_path();
            return desktop.Open(Verb::Explore, platform::com::Utf8ToUtf16(dir.string()), show);
        }
    }
    return desktop.Open(verb, platform::com::Utf8ToUtf16(path.string()), show);
}

}  // namespace

bool OpenDesktopTarget(TTabulon& r, const std::string& file, Verb verb, int showCommand) {
    if (Perform(r, file, verb, showCommand)) return true;
    r.FireError("控件错误，不能打开文件：" + platform::com::Utf16ToUtf8(GbkToWide(file)));
    return false;
}

void OpenLinkCell(TTabulon& r, int col, int row) {
    if (col < 0 || col >= r.ColCount || row < 0 || row >= r.RowCount) return;
    const std::string address = r.Cells[col][row].Extra.get().ButtonScript + ";";
    std::vector<std::string_view> fields;
    std::string_view rest = address;
    for (size_t semi; (semi = rest.find(';')) != std::string_view::npos;) {
        fields.push_back(rest.substr(0, semi));
        rest.remove_prefix(semi + 1);
    }
    if (!rest.empty()) fields.push_back(rest);
    const std::string file(Trim(fields[0]));
    Verb verb = Verb::Open;
    int show = 1;
    if (fields.size() > 1) {
        const int v = DigitsField(fields[1]);
        if (v >= 0) {
            verb = v == 1 ? Verb::Print : v == 2 ? Verb::Explore : Verb::Open;
            if (fields.size() > 2) {
                const int s = DigitsField(fields[2]);
                if (s >= 0) show = s;
            }
        }
    }
    OpenDesktopTarget(r, file, verb, show);
}

}  // namespace tabulon
