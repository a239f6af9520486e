#pragma once
// Sheaflow's one routine: statistics of a result file into a companion file.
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

// The statistics file's text for the lines `reader` gives: the header line,
// then one line per statistic; empty for an empty input. `inputPath` names
// the input in the FileName column.
std::string StatisticsText(LineReader& reader, const std::string& inputPath);

// Reads `inputPath` and writes its statistics to OutputPath(inputPath).
// Returns 0 on success. Returns 1 with a one-line `message` when the path is
// empty, the input cannot be read or the output cannot be written; then no
// output is left behind and an existing output file is kept as it was.
int Main(const std::string& inputPath, std::string& message);

}  // namespace sheaflow
