#pragma once
// Sheaflow's one routine: statistics of a result file into a companion file.
#include <optional>
#include <string>
#include <string_view>

namespace sheaflow {

// The input path: the program's arguments joined by single blanks.
std::string JoinArguments(int argc, const char* const* argv);

// The input path up to its file name's last "." (a leading "." of the file
// name does not count), then "-SHEAF.csv": /data/run.csv gives
// /data/run-SHEAF.csv, /data/a.b/run gives /data/a.b/run-SHEAF.csv.
std::string OutputPath(std::string_view inputPath);

class LineReader;

// Why a file whose first line is `header` is not read as text in the system
// code page: it starts with the byte-order mark of UTF-32 or UTF-16 (named
// with its byte order), or its first line holds NUL bytes. None for text.
std::optional<std::string> NotTextReason(std::string_view header);

// The input's path as the statistics file writes it: in the header's code
// page. That is UTF-8 when the header holds non-ASCII text that is valid
// UTF-8, else GBK; an ASCII header takes a path GBK cannot hold in UTF-8 (the
// whole file is UTF-8 then). A path that is not valid UTF-8 is written as its
// bytes. Beside a GBK header, a character GBK cannot hold becomes "?" and
// `replaced` (when given) is set.
std::string PathInHeaderCodePage(std::string_view path, std::string_view header,
                                 bool* replaced = nullptr);

// The statistics file's text for the lines `reader` gives: the header line,
// then one line per statistic; empty for an empty input. `inputPath` names
// the input in the FileName column. Empty, with the reason in `refusal`,
// for a file that is not text (NotTextReason); `note` tells of a path
// written with "?" in it.
std::string StatisticsText(LineReader& reader, const std::string& inputPath,
                           std::string* refusal = nullptr, std::string* note = nullptr);

// Reads `inputPath` and writes its statistics to OutputPath(inputPath).
// Returns 0 on success (then `message` may hold a note for the user).
// Returns 1 with a one-line `message` when the path is empty, the input cannot
// be read or is not text, or the output cannot be written; then no output is
// left behind and an existing output file is kept as it was.
int Main(const std::string& inputPath, std::string& message);

}  // namespace sheaflow
