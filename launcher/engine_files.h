#pragma once
// The engine's own files as the launcher reads them: a weather file before
// it replaces the solution's, the error file after a run.
#include <optional>
#include <string>
#include <vector>

namespace platform::text {
class LineReader;
}

namespace solwick {

// Why the lines of `in` are no weather file of the engine, in a phrase for
// the user, or nothing when they are one: the eight header lines in their
// order (LOCATION, DESIGN CONDITIONS, ... DATA PERIODS), then data lines,
// at least one, each with the year, month, day, hour and minute as numbers
// in range and 35 fields in all. Empty lines may follow the last data line;
// the byte order mark of UTF-8 text may precede the first.
// Read errors throw std::runtime_error.
std::optional<std::string> WeatherFileFault(platform::text::LineReader& in);

// How many warnings and severe errors an engine's error file reports.
struct MessageCounts {
    long long warnings = 0;
    long long severe = 0;
};

// The counts of the error file's closing summary ("EnergyPlus Completed
// Successfully-- 3 Warning; 0 Severe Errors; ..." or "EnergyPlus
// Terminated--..."); without one, its "** Warning **" and "** Severe  **"
// messages counted.
MessageCounts ErrorFileCounts(platform::text::LineReader& in);

// What of an error file the failure box shows, as the file's bytes: the
// severe errors, each "** Severe  **" line with the "**   ~~~   **" lines
// that go on from it, as far as they stand before the last lines, and the
// last lines that hold more than blanks (right blanks and CR cut).
struct ErrorExcerpt {
    std::vector<std::string> severe;  // at most severeCount lines
    bool severeCut = false;           // more severe lines were left out
    std::vector<std::string> tail;    // at most tailCount lines
};
ErrorExcerpt ErrorFileExcerpt(platform::text::LineReader& in, size_t severeCount, size_t tailCount);

// The engine's end file says that it completed with no severe error
// ("EnergyPlus Completed Successfully-- 3 Warning; 0 Severe Errors; ...").
bool EndFileCompleted(platform::text::LineReader& in);

}  // namespace solwick
