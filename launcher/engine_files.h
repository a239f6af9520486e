#pragma once
// The engine's own files as the launcher reads them: a weather file before
// it replaces the solution's, the error file after a run.
#include <optional>
#include <string>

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

}  // namespace solwick
