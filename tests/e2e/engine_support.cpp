/*
 * Runs a real EnergyPlus from throwaway program folders for the end-to-end tests and turns its
 * results into values they can compare. StartRun fills a folder, runs RunEPlus.sh in the
 * background and has the results put in root/name; Completed, EndUses, ColumnTotal and Warnings
 * then read files from there. SetField, WithoutObjects and JanuaryOnly edit input text before a
 * run and touch no files. Reading goes through Slurp, which gives an empty string for a file it
 * cannot open, so a missing result looks like an empty one. ENERGYPLUS_DIR is shared by the whole
 * process, and ScopedEngineDir changes it for its own lifetime.
 */
#include "engine_support.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "launcher/idf_text.h"
#include "launcher/launcher.h"

namespace e2e {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The parent folder must exist already, since ofstream creates none.
void Put(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The engine beside the source tree wins over ENERGYPLUS_DIR, and a folder counts when it holds an
// entry named EnergyPlus. With neither, the result is nullopt.
std::optional<fs::path> EngineFolder() {
    const fs::path beside =
        fs::path(SOLWICK_SOURCE_DIR).parent_path() / "shared/tools/energyplus-7.2/bin";
    if (fs::exists(beside / "EnergyPlus")) return beside;
    if (const char* set = std::getenv("ENERGYPLUS_DIR"))
        if (fs::exists(fs::path(set) / "EnergyPlus")) return fs::path(set);
    return std::nullopt;
}

std::string NoEngineReason() {
    return "the engine steps are skipped: no EnergyPlus 7.2 in ../shared/tools/energyplus-7.2/bin "
           "and none in ENERGYPLUS_DIR";
}

ScopedEngineDir::ScopedEngineDir(const fs::path& engine) {
    // Copied into a string at once, because the setenv below may invalidate the pointer getenv
    // returned.
    if (const char* previous = std::getenv("ENERGYPLUS_DIR")) previous_ = previous;
    ::setenv("ENERGYPLUS_DIR", engine.c_str(), 1);
}

ScopedEngineDir::~ScopedEngineDir() {
    // An empty previous_ means the variable was unset before, so it is removed again instead of
    // being left as an empty string.
    if (previous_)
        ::setenv("ENERGYPLUS_DIR", previous_->c_str(), 1);
    else
        ::unsetenv("ENERGYPLUS_DIR");
}

bool UnderCi() {
    const char* ci = std::getenv("CI");
    // The value must be exactly "true": "1" or "TRUE" does not count.
    return ci && std::string(ci) == "true";
}

void MakeProgramFolder(const fs::path& program) {
    fs::create_directories(program);
    const fs::path bin = SOLWICK_BIN_DIR;
    // Needs a folder without these items: without an overwrite option, fs::copy throws when a file
    // is already there.
    for (const char* item :
         {"Template", "EPWorkSpace", "Report.txt", "RunEPlus.sh", "V7-2-0-Energy+.idd"})
        fs::copy(bin / item, program / item, fs::copy_options::recursive);
    solwick::WriteEnergyPlusIni(program.string());
}

std::future<platform::process::RunResult> StartRun(const fs::path& engine, const fs::path& root,
                                                   const fs::path& folder, const std::string& name,
                                                   const std::string& weather) {
    // Each run in a program folder of its own: the 7.x engine runs in the
    // script's workspace.
    const fs::path program = root / (name + "Prog");
    // Done on the caller's thread, so a failed copy throws here and not from the future. A name
    // can be used once under a root, as a second run would copy onto the first one's files.
    MakeProgramFolder(program);
    platform::process::RunOptions options;
    options.environment = {{"ENERGYPLUS_DIR", engine.string()}};
    options.timeout = std::chrono::minutes(10);
    options.captureOutput = true;  // the engine's progress lines
    // Everything is captured by value because the task outlives this call. The future comes from
    // std::async, so destroying it without get() still waits for the run to end.
    return std::async(std::launch::async, [=] {
        platform::process::SystemProcessRunner runner;
        return runner.Run((program / "RunEPlus.sh").string(),
                          {name, weather, folder.string(), (root / name).string(), folder.string()},
                          options);
    });
}

// Both files are needed for a verdict: a run can reach its end and still have logged a severe
// error. A missing .end file reads as empty and gives false.
bool Completed(const fs::path& end, const fs::path& err) {
    return Slurp(end).find("EnergyPlus Completed Successfully") != std::string::npos &&
           Slurp(err).find("** Severe  **") == std::string::npos;
}

std::string RunDesignDays(const fs::path& engine, const fs::path& root, const std::string& idf,
                          const fs::path& epw, const std::string& name) {
    const fs::path inputs = root / "Inputs";
    fs::create_directories(inputs);
    // idf is the input's text, not a path. Sizing periods are turned on and weather file run
    // periods off, so the run covers the design days alone.
    std::string days = SetField(idf, "Run Simulation for Sizing Periods", "Yes");
    days = SetField(days, "Run Simulation for Weather File Run Periods", "No");
    Put(inputs / (name + ".idf"), days);
    fs::copy_file(epw, inputs / (name + ".epw"), fs::copy_options::overwrite_existing);
    // get() waits for the run; its result is dropped, because the verdict comes from the .end and
    // .err files.
    StartRun(engine, root, inputs, name, name).get();
    const fs::path out = root / name;
    return Completed(out / (name + ".end"), out / (name + ".err")) ? std::string()
                                                                   : Slurp(out / (name + ".err"));
}

namespace {

std::string Trim(std::string s) {
    // Takes unsigned char because isspace is undefined for negative values, which bytes above 127
    // can be in a plain char.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    return s;
}

// The cells of each row of the first table after `heading` in a page of
// the engine's summary tables.
std::vector<std::vector<std::string>> Table(const std::string& html, const std::string& heading) {
    std::vector<std::vector<std::string>> rows;
    const size_t at = html.find("<b>" + heading + "</b>");
    if (at == std::string::npos) return rows;
    const size_t end = html.find("</table>", at);
    for (size_t row = html.find("<tr>", at); row < end; row = html.find("<tr>", row + 1)) {
        // Capped at the table's end, so a row without its closing tag takes no cells from a later
        // table.
        const size_t rowEnd = std::min(html.find("</tr>", row), end);
        std::vector<std::string> cells;
        for (size_t cell = html.find("<td", row); cell < rowEnd;
             cell = html.find("<td", cell + 1)) {
            // Starts after the tag's own ">", so attributes in the td tag stay out of the text.
            const size_t from = html.find('>', cell) + 1;
            cells.push_back(Trim(html.substr(from, html.find("</td>", from) - from)));
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

}  // namespace

// Keys join row and column: the row "Heating" under "Electricity [GJ]" becomes "Heating /
// Electricity". Columns in other units and rows without a name are left out; without the table the
// map is empty.
std::map<std::string, double> EndUses(const fs::path& tables) {
    std::map<std::string, double> uses;
    const auto rows = Table(Slurp(tables), "End Uses");
    if (rows.empty()) return uses;
    const std::vector<std::string>& header = rows.front();
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& cells = rows[r];
        if (cells.empty() || cells[0].empty() || cells[0] == "&nbsp;") continue;
        for (size_t c = 1; c < cells.size() && c < header.size(); ++c) {
            const size_t unit = header[c].find(" [GJ]");
            if (unit == std::string::npos) continue;
            uses[cells[0] + " / " + header[c].substr(0, unit)] =
                std::strtod(cells[c].c_str(), nullptr);
        }
    }
    return uses;
}

// nullopt means no such column, which keeps it apart from a column that adds up to 0.
std::optional<double> ColumnTotal(const fs::path& csv, const std::string& column) {
    std::istringstream in(Slurp(csv));
    std::string line;
    std::getline(in, line);
    std::optional<size_t> index;
    std::istringstream header(line);
    // The name must run right up to the unit's bracket, so a longer name that begins the same is
    // no match. The first match ends the search. line can be reused as the buffer because header
    // holds its own copy.
    for (size_t k = 0; !index && std::getline(header, line, ','); ++k)
        if (const std::string name = Trim(line);
            name.rfind(column + " [", 0) == 0 || name.rfind(column + "[", 0) == 0)
            index = k;
    if (!index) return std::nullopt;
    double total = 0;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string cell;
        for (size_t k = 0; k <= *index && std::getline(row, cell, ','); ++k)
            if (k == *index) total += std::strtod(cell.c_str(), nullptr);
    }
    return total;
}

// A multiset, so a warning given twice counts twice. Lines without the marker, which is 13
// characters long, are passed over.
std::multiset<std::string> Warnings(const fs::path& err) {
    std::multiset<std::string> warnings;
    std::istringstream in(Slurp(err));
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("** Warning **");
        if (at != std::string::npos) warnings.insert(Trim(line.substr(at + 13)));
    }
    return warnings;
}

std::string EndUsesApart(const std::map<std::string, double>& got,
                         const std::map<std::string, double>& expected) {
    // The union of both sides, so a use found on one side alone is compared with 0.
    std::set<std::string> uses;
    for (const auto& [use, value] : got) uses.insert(use);
    for (const auto& [use, value] : expected) uses.insert(use);
    std::string apart;
    for (const std::string& use : uses) {
        const double mine = got.count(use) ? got.at(use) : 0.0;
        const double theirs = expected.count(use) ? expected.at(use) : 0.0;
        // Passed over when both values are under 0.5 or they differ by at most 1% of the expected
        // one. Against 100, 100.5 passes and 102 is reported; against 0, 0.6 is reported.
        if (std::max(mine, theirs) < 0.5 || std::fabs(mine - theirs) <= 0.01 * std::fabs(theirs))
            continue;
        char line[160];
        std::snprintf(line, sizeof line, "%s: %.2f, expected %.2f\n", use.c_str(), mine, theirs);
        apart += line;
    }
    return apart;
}

std::string WithoutObjects(std::string text, const std::string& type) {
    // Object by object: each begins past the blanks and comments after the
    // ";" of the one before, so a field holding an object type is no start.
    for (size_t at = 0;;) {
        for (;;) {
            at = text.find_first_not_of(" \t\r\n", at);
            if (at == std::string::npos || text[at] != '!') break;
            at = text.find('\n', at);
        }
        if (at == std::string::npos) return text;
        size_t semicolon = at;
        // A ";" inside a comment does not end the object, so comments are jumped over to their
        // newline.
        while (semicolon < text.size() && text[semicolon] != ';')
            semicolon = text[semicolon] == '!' ? text.find('\n', semicolon) : semicolon + 1;
        if (semicolon >= text.size()) return text;
        // Just past the newline after the ";", or the text's end when there is none, so a comment
        // behind the last field goes with the object.
        const size_t end = std::min(text.find('\n', semicolon), text.size() - 1) + 1;
        const size_t comma = text.find_first_of(",;", at);
        if (solwick::SameTextNoCase(
                solwick::TrimBlanks(std::string_view(text).substr(at, comma - at)), type)) {
            at = text.rfind('\n', at) + 1;  // npos + 1: the first line
            text.erase(at, end - at);
        } else {
            at = end;
        }
    }
}

// Finds a value by the "!- name" comment behind it and changes each match; a non-empty type limits
// this to objects of that type.
std::string SetField(std::string text, const std::string& field, const std::string& value,
                     const std::string& type) {
    for (size_t at = text.find(field); at != std::string::npos;
         at = text.find(field, at + field.size())) {
        const size_t line = text.rfind('\n', at) + 1;
        const size_t bang = text.find('!', line);
        const size_t eol = text.find_first_of("\r\n", at);
        // The field's name must be the whole comment: looking for "Month" passes over "!- Begin
        // Month", and anything between the name and the line's end rules the line out too.
        if (bang > at ||
            text.substr(bang, at - bang).find_first_not_of("!- ") != std::string::npos ||
            at + field.size() != eol)
            continue;
        if (!type.empty()) {
            // The nearest type name at or before the line's start must still be open: a ";"
            // between it and this line means the field belongs to another object.
            const size_t start = text.rfind(type + ",", line);
            if (start == std::string::npos || text.find(';', start) < line) continue;
        }
        const size_t begin = text.find_first_not_of(' ', line);
        const size_t sep = text.find_first_of(",;", begin);
        text.replace(begin, sep - begin, value);
        // Turning "Yes" into "No" moves the name back by one. Without this the next search would
        // start from a stale place, and after a long enough value would find the same name again.
        at = at - (sep - begin) + value.size();  // the field's name, moved
    }
    return text;
}

// Ends the first RunPeriod on January 31. Its begin date stays as it is, and text without such an
// object comes back unchanged.
std::string JanuaryOnly(std::string idf) {
    size_t at = std::string::npos;
    for (size_t from = 0; (from = idf.find("RunPeriod,", from)) != std::string::npos; ++from) {
        const size_t line = idf.rfind('\n', from) + 1;  // npos + 1: the first line
        if (solwick::SameObjectToken(idf.substr(line, from + 10 - line), "runperiod,")) {
            at = from + 10;
            break;
        }
    }
    if (at == std::string::npos) return idf;
    // Fields 3 and 4 after the name: the end month and day.
    const std::pair<int, const char*> ends[] = {{3, "1"}, {4, "31"}};
    for (const auto& [field, value] : ends) {
        // Counted afresh from the object's start for each field, since the replacement before may
        // have shifted the text. Three separators are passed to reach the end month: those after
        // the name, begin month and begin day.
        size_t pos = at;
        for (int f = 0; f < field; ++f) {
            for (;;) {
                const size_t next = idf.find_first_of(",!", pos);
                // Commas inside a comment separate no fields, so the count resumes on the next
                // line.
                if (idf[next] == '!') {
                    pos = idf.find('\n', next);
                    continue;
                }
                pos = next + 1;
                break;
            }
        }
        const size_t begin = idf.find_first_not_of(" \t\r\n", pos);
        const size_t end = idf.find_first_of(",;", begin);
        idf.replace(begin, end - begin, value);
    }
    return idf;
}

}  // namespace e2e
