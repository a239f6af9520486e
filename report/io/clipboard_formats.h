#pragma once
// The clipboard formats of the control and of other programs, by the names
// the control gives them, with the keys the clipboard service carries them
// under (MIME types on this desktop).
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

enum class TClipFormat { Range, Object, Text, Bitmap, Biff8, Html, Csv, Biff3 };

struct TClipFormatInfo {
    TClipFormat format;
    const char* name;  // the control's name for it
    const char* key;   // what the control puts and reads
    // What marks it among another program's offers besides `key` (a part of
    // the offered name, letter case ignored); none when only `key` does.
    const char* offered;
};
inline constexpr TClipFormatInfo kClipFormats[] = {
    {TClipFormat::Range, "tabulon", "application/x-tabulon", nullptr},
    {TClipFormat::Object, "tabulon object", "application/x-tabulon-object", nullptr},
    // UTF-8 on the clipboard, GBK in the report.
    {TClipFormat::Text, "CF_TEXT", "text/plain", nullptr},
    // The chart's picture, as PNG bytes.
    {TClipFormat::Bitmap, "CF_BITMAP", "image/png", nullptr},
    // Spreadsheets offer a BIFF8 workbook by its Windows format name.
    {TClipFormat::Biff8, "Biff8", "application/x-openoffice-biff-8;windows_formatname=\"Biff8\"",
     "windows_formatname=\"Biff8\""},
    {TClipFormat::Html, "HTML Format", "text/html", nullptr},
    {TClipFormat::Csv, "Csv", "text/csv", nullptr},
    {TClipFormat::Biff3, "Biff3", "application/x-openoffice-biff-3;windows_formatname=\"Biff3\"",
     "Biff3"},
};

const TClipFormatInfo& ClipFormat(TClipFormat format);
// Is the format among those offered?
bool Offered(const std::vector<std::string>& offered, TClipFormat format);

// The text a range or chart stream travels in: "TABULONCLIPBOARD", the
// stream in base64 lines, "#", a NUL byte.
inline constexpr std::string_view kClipboardPrefix = "TABULONCLIPBOARD";
std::string FrameClipboardStream(std::string_view stream);

}  // namespace tabulon
