#pragma once
// A report as text: the report string ("TABULON" + the writer's version +
// "#" + the stream in base64, deflated first when asked, its line breaks
// written "--", + "#"), the base64 of 76-character lines with CR LF after
// each full line, zlib (RFC 1950) at the default level, and the version
// check of files and strings. Nothing here reads past its input; decoded
// and inflated sizes are bounded by the caller's limit.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tabulon {

// Base64 (standard alphabet, "=" padding), CR LF after every 76 characters,
// also after a last line of exactly 76.
std::string EncodeBase64Lines(std::string_view bytes);
// The bytes of base64 text, skipping CR and LF; none for any other
// character outside the alphabet, misplaced padding or a cut group, or
// when the bytes would pass `limit`.
std::optional<std::string> DecodeBase64(std::string_view text, size_t limit);

// One zlib stream at the default level.
std::string Deflate(std::string_view bytes);
// The bytes of one zlib stream; none when it is damaged or cut short, or
// when it inflates past `limit` bytes.
std::optional<std::string> Inflate(std::string_view zlib, size_t limit);

// Deflate, then base64 in lines.
std::string CompressReportText(std::string_view bytes);
// Base64, then inflate; none as for DecodeBase64 and Inflate.
std::optional<std::string> ExpandReportText(std::string_view text, size_t limit);

// Can a control of version `control` read what version `file` wrote? The
// first numbers and the second numbers are compared each on its own (the
// control's at least the file's); a version needs two dots, and a part
// that is no integer fails.
bool IsVersionReadable(std::string_view control, std::string_view file);

// The report string of a stream written by a control of `version`.
std::string MakeReportString(std::string_view version, std::string_view stream, bool compression);

// A report string taken apart: the text trimmed of blanks and control
// characters at its ends (`blank` when nothing is left) must begin with
// "TABULON" in any case (`prefixed`, also when it is cut within that word)
// and hold a "#" after it (`framed`); the version
// lies between the two. A second "#" ends the payload (`hasPayload`), whose
// "-" and the character after it are CR LF again.
struct TReportString {
    bool blank = false;
    bool prefixed = false;
    bool framed = false;
    std::string version;
    bool hasPayload = false;
    std::string payload;
};
TReportString SplitReportString(std::string_view text);
// The stream in a payload: base64, inflated with `compression`.
std::optional<std::string> DecodeReportPayload(std::string_view payload, bool compression,
                                               size_t limit);

}  // namespace tabulon
