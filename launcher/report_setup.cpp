#include "launcher/report_setup.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "launcher/captions.h"
#include "launcher/idf_text.h"
#include "launcher/messages.h"
#include "platform/text/codepage.h"
#include "platform/text/text_writer.h"

namespace solwick {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kVariableType = "Output:Variable";
constexpr std::string_view kMeterType = "Output:Meter:MeterFileOnly";
constexpr std::string_view kRunPeriodType = "RunPeriod";
// The most fields each object has in the engine's data dictionary.
constexpr size_t kVariableFields = 4;
constexpr size_t kMeterFields = 2;
constexpr size_t kRunPeriodFields = 14;

// Lines split at LF, a CR before the LF dropped; no line after a final LF.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        size_t end = lf == std::string::npos ? text.size() : lf;
        size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text, start, stop - start);
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return lines;
}

// A header line: exactly the type and a comma, blanks around.
bool IsHeader(std::string_view line, std::string_view type) {
    std::string_view t = TrimBlanks(line);
    return t.size() == type.size() + 1 && t.back() == ',' &&
           SameTextNoCase(t.substr(0, type.size()), type);
}

std::string_view WithoutComment(std::string_view line) {
    size_t bang = line.find('!');
    return bang == std::string_view::npos ? line : line.substr(0, bang);
}

// A line starting like an object: one word, then a comma.
bool StartsLikeObject(std::string_view text) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos || comma == 0) return false;
    std::string_view word = text.substr(0, comma);
    return word.find_first_of(" \t") == std::string_view::npos &&
           std::any_of(word.begin(), word.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Reads the fields of the object whose header is at lines[i - 1], from
// lines[i] up to the line holding ";" (or the end), and moves `i` past them.
// A line end inside a field reads as one blank, so that every value is saved
// on one line. `runOn` tells whether a value left open at a line end went on
// into a line starting like an object (its ";" missing).
std::vector<std::string> ReadFields(const std::vector<std::string>& lines, size_t& i, bool& runOn) {
    std::string text;
    bool ended = false;
    bool open = false;
    runOn = false;
    while (i < lines.size() && !ended) {
        std::string_view content = WithoutComment(lines[i++]);
        size_t semicolon = content.find(';');
        if (semicolon != std::string_view::npos) {
            content = content.substr(0, semicolon);
            ended = true;
        }
        std::string_view t = TrimBlanks(content);
        if (!t.empty()) {
            if (open && StartsLikeObject(t)) runOn = true;
            open = t.back() != ',';
        }
        text.append(t);
        text += ' ';
    }
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::string_view field(text.data() + start,
                               (comma == std::string::npos ? text.size() : comma) - start);
        fields.emplace_back(TrimBlanks(field));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // "a,b, " ends in an empty piece that is no field.
    if (!ended && fields.size() > 1 && fields.back().empty()) fields.pop_back();
    return fields;
}

std::string Field(const std::vector<std::string>& fields, size_t n) {
    return n < fields.size() ? fields[n] : std::string();
}

// Digits only, 1 to `maxDigits` of them.
std::optional<int> Number(std::string_view s, size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

OutputObjects ParseOutputObjects(const std::string& text, int year,
                                 const ReportProgress& progress) {
    // A byte order mark (some editors write it twice) would hide an object
    // on the first line.
    std::string_view body = text;
    while (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    std::vector<std::string> lines = SplitLines(std::string(body));
    const size_t total = lines.size();
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    const std::string y = std::to_string(year);

    OutputObjects out;
    size_t handled = 0;
    size_t i = 0;
    auto report = [&] {
        ++handled;
        if (progress) progress(static_cast<int>(handled * 100 / (total + 1)));
    };
    auto skipBlankAfterObject = [&] {
        if (i < lines.size() && TrimBlanks(lines[i]).empty()) ++i;
    };
    // The fields of the object whose header was just read; nothing when they
    // run past the fields its type has or into another object, its ";"
    // missing: its lines up to the next ";" are then kept as they stand (so
    // that reading the saved text again finds the same).
    auto fieldsOf = [&](size_t most) -> std::optional<std::vector<std::string>> {
        bool runOn = false;
        auto f = ReadFields(lines, i, runOn);
        if (f.size() <= most && !runOn) return f;
        return std::nullopt;
    };
    // Inside an object kept as it stands (its ";" not yet seen), a line
    // that reads like a header is one of its fields.
    bool inObject = false;
    while (i < lines.size()) {
        const size_t header = i;
        const std::string& line = lines[i++];
        std::optional<std::vector<std::string>> fields;
        const bool atObject = !inObject;
        if (atObject && IsHeader(line, kVariableType) && (fields = fieldsOf(kVariableFields))) {
            const auto& f = *fields;
            ReportVariable v;
            v.key = Field(f, 0).empty() ? "*" : Field(f, 0);
            v.name = Field(f, 1);
            v.frequency = Field(f, 2);
            v.schedule = Field(f, 3);
            out.variables.push_back(std::move(v));
            skipBlankAfterObject();
        } else if (atObject && IsHeader(line, kMeterType) && (fields = fieldsOf(kMeterFields))) {
            const auto& f = *fields;
            out.meters.push_back({Field(f, 0), Field(f, 1)});
            skipBlankAfterObject();
        } else if (atObject && IsHeader(line, kRunPeriodType) &&
                   (fields = fieldsOf(kRunPeriodFields))) {
            const auto& f = *fields;
            out.runPeriods.push_back({y + "-" + Field(f, 1) + "-" + Field(f, 2),
                                      y + "-" + Field(f, 3) + "-" + Field(f, 4), f});
            skipBlankAfterObject();
        }
        if (!fields) {
            for (size_t k = header; k < i; ++k) {
                out.otherLines.push_back(lines[k]);
                for (char c : WithoutComment(lines[k]))
                    if (c == ';')
                        inObject = false;
                    else if (c != ' ' && c != '\t')
                        inObject = true;
            }
        }
        report();
    }
    if (progress) progress(100);
    return out;
}

OutputObjects ReadOutputObjects(const fs::path& path, int year, const ReportProgress& progress) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(Format(Msg().MsgFileNotOpened, {path.string()}));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error(Format(Msg().MsgFileNotOpened, {path.string()}));
    return ParseOutputObjects(text, year, progress);
}

std::optional<ReportDate> ParseReportDate(const std::string& text) {
    std::string_view t = TrimBlanks(text);
    size_t a = t.find('-');
    if (a == std::string_view::npos) return std::nullopt;
    size_t b = t.find('-', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    auto y = Number(t.substr(0, a), 4);
    auto m = Number(t.substr(a + 1, b - a - 1), 2);
    auto d = Number(t.substr(b + 1), 2);
    if (!y || !m || !d || *y < 1) return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year(*y),
                                    std::chrono::month(static_cast<unsigned>(*m)),
                                    std::chrono::day(static_cast<unsigned>(*d))};
    if (!ymd.ok()) return std::nullopt;
    return ReportDate{*y, *m, *d};
}

std::string WeekdayName(const ReportDate& date) {
    static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    std::chrono::year_month_day ymd{std::chrono::year(date.year),
                                    std::chrono::month(static_cast<unsigned>(date.month)),
                                    std::chrono::day(static_cast<unsigned>(date.day))};
    return kNames[std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding()];
}

std::optional<std::string> FormatOutputObjects(const OutputObjects& objects, std::string* error) {
    // A typed name or frequency is written as one field: one that would end
    // it early or comment it out would break the simulation input.
    auto refused = [error](const std::string& value, const char* grid, size_t n) {
        if (value.find_first_of(",;!\r\n") == std::string::npos) return false;
        if (error)
            *error = Format(Msg().MsgBadReportValue,
                            {platform::text::Utf8OrGbkToUtf8(value),
                             CaptionOf(ReportSetupCaptions(), grid), std::to_string(n + 1)});
        return true;
    };
    for (size_t n = 0; n < objects.variables.size(); ++n) {
        const auto& v = objects.variables[n];
        if (!v.name.empty() && (refused(v.name, "Label1", n) || refused(v.frequency, "Label1", n)))
            return std::nullopt;
    }
    for (size_t n = 0; n < objects.meters.size(); ++n) {
        const auto& m = objects.meters[n];
        if (!m.name.empty() && (refused(m.name, "Label2", n) || refused(m.frequency, "Label2", n)))
            return std::nullopt;
    }
    std::string out;
    auto line = [&out](std::string_view s) {
        out.append(s);
        out += "\r\n";
    };
    for (const auto& l : objects.otherLines) line(l);
    for (const auto& v : objects.variables) {
        if (v.name.empty()) continue;
        line("Output:Variable,");
        line("  " + (TrimBlanks(v.key).empty() ? std::string("*") : v.key) + ",");
        line(" " + v.name + ",");
        if (v.schedule.empty()) {
            line(" " + v.frequency + ";");
        } else {
            line(" " + v.frequency + ",");
            line(" " + v.schedule + ";");
        }
        line("");
    }
    for (const auto& m : objects.meters) {
        if (m.name.empty()) continue;
        line("Output:Meter:MeterFileOnly,");
        line(" " + m.name + ",");
        line(" " + m.frequency + ";");
        line("");
    }
    for (size_t n = 0; n < objects.runPeriods.size(); ++n) {
        const auto& r = objects.runPeriods[n];
        if (r.start.empty()) continue;
        auto start = ParseReportDate(r.start);
        auto end = ParseReportDate(r.end);
        if (!start || !end) {
            if (error)
                *error = Format(Msg().MsgBadRunPeriodDate,
                                {start ? r.end : r.start, std::to_string(n + 1)});
            return std::nullopt;
        }
        // Fields the window does not edit keep what was read; a field
        // left empty there takes the default.
        auto kept = [&r](size_t n, std::string_view fallback) {
            return n < r.fields.size() && !r.fields[n].empty() ? r.fields[n]
                                                               : std::string(fallback);
        };
        std::vector<std::string> fields = {kept(0, ""),
                                           std::to_string(start->month),
                                           std::to_string(start->day),
                                           std::to_string(end->month),
                                           std::to_string(end->day),
                                           WeekdayName(*start),
                                           kept(6, "Yes"),
                                           kept(7, "Yes"),
                                           kept(8, "No"),
                                           kept(9, "Yes"),
                                           kept(10, "Yes")};
        for (size_t n = fields.size(); n < r.fields.size(); ++n) fields.push_back(r.fields[n]);
        while (fields.size() > 11 && fields.back().empty()) fields.pop_back();
        line("RunPeriod,");
        for (size_t n = 0; n < fields.size(); ++n)
            line(" " + fields[n] + (n + 1 < fields.size() ? "," : ";"));
    }
    out += "\r\n";
    return out;
}

bool SaveOutputObjects(const fs::path& path, const OutputObjects& objects, std::string* error) {
    auto text = FormatOutputObjects(objects, error);
    if (!text) return false;
    platform::text::TextWriter out(path);
    out.WriteRaw(*text);
    out.Commit();
    return true;
}

int CurrentYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

}  // namespace solwick
