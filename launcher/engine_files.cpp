/*
 * Reads the simulation engine's text files line by line: it checks a weather file's layout, counts
 * and excerpts the messages of an error file, and decides whether a run completed. Each function
 * takes its reader from the current position and does not rewind, so each needs a reader at the
 * start of its file. Counts written in the engine's closing line are read backwards from the words
 * that follow them, by NumberBefore.
 */
#include "launcher/engine_files.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <iterator>
#include <string_view>
#include <vector>

#include "launcher/idf_text.h"
#include "launcher/messages.h"
#include "platform/text/idf_line.h"
#include "platform/text/line_reader.h"

namespace solwick {

namespace {

using platform::text::SameTextNoCase;
using platform::text::TrimBlanks;

// The order matters: line n of the file must begin with entry n - 1, and data starts on the line
// after the last entry.
constexpr const char* kWeatherHeaders[] = {
    "LOCATION",    "DESIGN CONDITIONS", "TYPICAL/EXTREME PERIODS", "GROUND TEMPERATURES",
    "HOLIDAYS/DAYLIGHT SAVINGS", "COMMENTS 1", "COMMENTS 2", "DATA PERIODS"};
// A minimum: further fields are accepted.
constexpr size_t kWeatherFields = 35;

// A whole number within [low, high], blanks around it allowed.
bool WholeNumber(std::string_view text, long low, long high) {
    text = TrimBlanks(text);
    long value = 0;
    // from_chars stops at the first character that does not fit, so the end is compared too: "12"
    // passes, "1.5" and "+5" fail. A number too large for long fails through ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() &&
           value >= low && value <= high;
}

// Only the date and time fields are checked for their values; the others just have to be there.
// Hours run from 1 to 24, so 0 is refused, and day 31 passes in any month.
bool IsDataLine(std::string_view line) {
    const std::vector<std::string_view> f = SplitAtCommas(line);
    return f.size() >= kWeatherFields && WholeNumber(f[0], -9999, 9999) &&
           WholeNumber(f[1], 1, 12) && WholeNumber(f[2], 1, 31) && WholeNumber(f[3], 1, 24) &&
           WholeNumber(f[4], 0, 60);
}

bool Blank(std::string_view line) { return TrimBlanks(line).empty(); }

// The number written just before `at` in `line` (blanks between allowed);
// none when there is no digit there.
std::optional<long long> NumberBefore(std::string_view line, size_t at) {
    while (at > 0 && line[at - 1] == ' ') --at;
    // Without a digit `from` stays at `at`, and from_chars reports the empty range as an error. A
    // count too large for long long gives none as well.
    size_t from = at;
    while (from > 0 && line[from - 1] >= '0' && line[from - 1] <= '9') --from;
    long long value = 0;
    const auto [end, ec] = std::from_chars(line.data() + from, line.data() + at, value);
    if (ec != std::errc() || end != line.data() + at) return std::nullopt;
    return value;
}

}  // namespace

// Stops at the first fault and returns its message; none means the file passed.
std::optional<std::string> WeatherFileFault(platform::text::LineReader& in) {
    std::string line;
    size_t dataLines = 0;
    size_t blankSince = 0;  // the first of the empty lines read last
    while (in.Next(line)) {
        const size_t number = in.LineNumber();
        // A UTF-8 byte order mark would otherwise make the first header differ.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        if (line.find('\0') != std::string::npos) return Msg().MsgInputNotText;
        if (number <= std::size(kWeatherHeaders)) {
            const char* header = kWeatherHeaders[number - 1];
            // Without a comma this is the whole line, which the next test refuses even if the name
            // is right.
            const std::string_view first = TrimBlanks(std::string_view(line).substr(0, line.find(',')));
            if (line.find(',') == std::string::npos || !SameTextNoCase(first, header))
                return Format(Msg().MsgWeatherHeader, {std::to_string(number), header});
            continue;
        }
        if (Blank(line)) {
            if (!blankSince) blankSince = number;
            continue;
        }
        if (blankSince || !IsDataLine(line))
            return Format(Msg().MsgWeatherDataLine,
                          {std::to_string(blankSince ? blankSince : number)});
        ++dataLines;
    }
    if (in.LineNumber() < std::size(kWeatherHeaders))
        return Format(Msg().MsgWeatherHeader, {std::to_string(in.LineNumber() + 1),
                                                kWeatherHeaders[in.LineNumber()]});
    if (dataLines == 0) return Msg().MsgWeatherNoData;
    return std::nullopt;
}

MessageCounts ErrorFileCounts(platform::text::LineReader& in) {
    // Two counts are kept: lines bearing a mark, and the totals the engine writes in its closing
    // line. The totals win whenever they can be read; the marks serve a file that has no such
    // line.
    MessageCounts marked, summary;
    bool summarized = false;
    std::string line;
    while (in.Next(line)) {
        const std::string_view l = line;
        if (l.find("** Warning **") != std::string_view::npos) ++marked.warnings;
        if (l.find("** Severe  **") != std::string_view::npos) ++marked.severe;
        if (l.find("EnergyPlus Completed Successfully") == std::string_view::npos &&
            l.find("EnergyPlus Terminated") == std::string_view::npos)
            continue;
        // In "EnergyPlus Completed Successfully-- 3 Warning; 0 Severe Errors" the numbers before
        // the two finds are 3 and 0.
        const size_t warning = l.find(" Warning;");
        const size_t severe = l.find(" Severe Errors");
        if (warning == std::string_view::npos || severe == std::string_view::npos) continue;
        const std::optional<long long> w = NumberBefore(l, warning);
        const std::optional<long long> s = NumberBefore(l, severe);
        if (!w || !s) continue;
        // A later closing line replaces an earlier one.
        summary = {*w, *s};
        summarized = true;
    }
    return summarized ? summary : marked;
}

// Gives the first severe messages and the last lines of the file, without showing a line twice.
// Both limits count lines, not messages, and blank lines are not counted.
ErrorExcerpt ErrorFileExcerpt(platform::text::LineReader& in, size_t severeCount,
                              size_t tailCount) {
    struct Line {
        size_t number;
        std::string text;
    };
    std::vector<Line> severe;
    size_t firstLeftOut = 0;  // the first severe line past severeCount
    std::deque<Line> tail;
    bool inSevere = false;
    std::string line;
    while (in.Next(line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (Blank(line)) continue;
        // A continuation line keeps the state of the line before it, so it is taken with a severe
        // message and passed over after a warning. Any other line ends the message.
        const std::string_view l = line;
        if (l.find("** Severe  **") != std::string_view::npos)
            inSevere = true;
        else if (l.find("**   ~~~   **") == std::string_view::npos)
            inSevere = false;
        if (inSevere) {
            if (severe.size() < severeCount)
                severe.push_back({in.LineNumber(), line});
            else if (!firstLeftOut)
                firstLeftOut = in.LineNumber();
        }
        // The move comes last because the tests above and the copy into `severe` still need the
        // text.
        tail.push_back({in.LineNumber(), std::move(line)});
        if (tail.size() > tailCount) tail.pop_front();
    }
    ErrorExcerpt excerpt;
    const size_t tailStart = tail.empty() ? 0 : tail.front().number;
    for (Line& s : severe)
        if (tail.empty() || s.number < tailStart) excerpt.severe.push_back(std::move(s.text));
    // A line past the limit that the tail still shows does not count as cut.
    excerpt.severeCut = firstLeftOut && firstLeftOut < tailStart;
    for (Line& t : tail) excerpt.tail.push_back(std::move(t.text));
    return excerpt;
}

bool EndFileCompleted(platform::text::LineReader& in) {
    std::string line;
    while (in.Next(line)) {
        const std::string_view l = line;
        if (l.find("EnergyPlus Completed Successfully") == std::string_view::npos) continue;
        const size_t severe = l.find(" Severe Errors");
        if (severe == std::string_view::npos) continue;
        const std::optional<long long> count = NumberBefore(l, severe);
        // Completion with severe errors is not enough; warnings do not matter.
        if (count && *count == 0) return true;
    }
    return false;
}

}  // namespace solwick
