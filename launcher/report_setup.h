#pragma once
// The report objects of an assembled input: the Output:Variable,
// Output:Meter:MeterFileOnly and RunPeriod objects are read out of the file,
// every other line is kept, and saving writes the kept lines followed by
// the objects in one fixed format.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace solwick {

struct ReportVariable {
    std::string key = "*";  // the key as read; new variables report every key
    std::string name;
    std::string frequency;
    std::string schedule;  // the reporting schedule read; none when empty
};

struct ReportMeter {
    std::string name;
    std::string frequency;
};

// Dates as shown in the window: year-month-day with "-".
struct ReportRunPeriod {
    std::string start;
    std::string end;
    // The fields read, kept for those the window does not edit (the name,
    // the weather file and holiday flags, repeats); none for a new column.
    std::vector<std::string> fields;
};

struct OutputObjects {
    std::vector<std::string> otherLines;  // every other line, in order, without its line end
    std::vector<ReportVariable> variables;
    std::vector<ReportMeter> meters;
    std::vector<ReportRunPeriod> runPeriods;
};

// Called with the share of the file read so far (0 to 100).
using ReportProgress = std::function<void(int percent)>;

// Reads `path`. An object starts at a line that is exactly its type and a
// comma (case ignored, blanks around allowed) and runs to the line holding
// its ";" (or the end of the file); missing fields are empty and fields
// past the expected ones are dropped. A blank line right after an object
// belongs to it, as does a blank last line of the file (the one saving adds).
// An object that runs past the fields its type has, its ";" missing, is not
// read: its lines up to the next ";" are kept as they stand, and the objects
// after them are read. Inside an object kept as it stands, a line like a
// header is one of its fields.
// Run-period dates get the year `year`. Throws std::runtime_error when the
// file cannot be read.
OutputObjects ReadOutputObjects(const std::filesystem::path& path, int year,
                                const ReportProgress& progress = {});
// The same on text already read.
OutputObjects ParseOutputObjects(const std::string& text, int year,
                                 const ReportProgress& progress = {});

// A parsed run-period date.
struct ReportDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
// "yyyy-m-d" (leading zeros allowed, blanks around ignored) when it names a
// real day; nothing otherwise.
std::optional<ReportDate> ParseReportDate(const std::string& text);
// "Sunday" ... "Saturday".
std::string WeekdayName(const ReportDate& date);

// The text saving writes: the kept lines, the report variables, meters and
// run periods with a non-empty first value, and one more CR LF. A run period
// whose date does not parse gives nothing and `error` names it.
std::optional<std::string> FormatOutputObjects(const OutputObjects& objects, std::string* error);

// Formats, then replaces `path` in one step. Returns false and leaves the
// file untouched (with the reason in `error`) when a date does not parse;
// write failures throw std::runtime_error.
bool SaveOutputObjects(const std::filesystem::path& path, const OutputObjects& objects,
                       std::string* error);

// The current year on this machine's calendar.
int CurrentYear();

}  // namespace solwick
