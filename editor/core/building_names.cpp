#include "editor/core/building_names.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>
#include <utility>

#include "editor/model/nocase.h"
#include "platform/text/codepage.h"
#include "platform/text/idf_line.h"
#include "platform/text/line_reader.h"

namespace plenarium {

namespace {

// A line without its comment.
std::string_view Uncommented(std::string_view line) { return line.substr(0, line.find('!')); }

// What follows the keyword's "," on its line, without a comment.
std::string AfterKeyword(std::string_view line) {
    return std::string(Uncommented(line.substr(line.find(',') + 1)));
}

// The name field: the text before the first "," or ";" that ends it, trimmed.
std::string_view NameField(std::string_view text) {
    const size_t end = text.find_first_of(",;");
    return end == std::string_view::npos ? std::string_view{}
                                         : platform::text::TrimBlanks(text.substr(0, end));
}

}  // namespace

void ReadBuildingNames(TGraphDocument& doc, const std::filesystem::path& buildingFile,
                       std::vector<std::string>* warnings) {
    static constexpr std::array<std::pair<std::string_view, NameArea>, 4> kKeywords = {{
        {"zone", NameArea::Zones},
        {"buildingsurface:detailed", NameArea::Surfaces},
        {"material", NameArea::Materials},
        {"construction", NameArea::Constructions},
    }};
    std::array<int, 4> next{};
    std::array<int, 4> dropped{};
    // Names already harvested, per area: a keyword that is a field value
    // ("Zone" as a surface's outside boundary condition, "Construction" as a
    // cost line item's type) is followed by the name of an object of that
    // kind, which is offered once.
    std::array<std::unordered_set<std::string>, 4> seen;
    for (const auto& k : kKeywords) doc.Names.ClearArea(k.second);
    std::error_code ec;
    if (!std::filesystem::exists(buildingFile, ec)) return;

    platform::text::LineReader reader(buildingFile);
    std::string line;
    for (bool first = true; reader.Next(line); first = false) {
        // A byte order mark is no part of the first keyword.
        if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        // Objects may follow one another on a line, each after the ";"
        // that ends the one before.
        std::string text(Uncommented(line));
        for (size_t start = 0;;) {
            const size_t end = text.find(';', start);
            const bool last = end == std::string::npos;
            const std::string piece = text.substr(start, last ? end : end + 1 - start);
            const std::string_view token = platform::text::ObjectToken(piece);
            // Set when the name came from a later line: what follows the ";"
            // there starts the next object.
            std::optional<std::string> rest;
            for (size_t k = 0; k < kKeywords.size(); ++k) {
                if (!SameTextAscii(token, kKeywords[k].first)) continue;
                // The name follows the keyword on its line, or stands on the
                // next line that is not blank or a comment; a name may end
                // the object with ";".
                std::string nameLine = AfterKeyword(piece);
                if (last && platform::text::TrimBlanks(nameLine).empty()) {
                    bool more = reader.Next(nameLine);
                    while (more && platform::text::TrimBlanks(Uncommented(nameLine)).empty())
                        more = reader.Next(nameLine);
                    if (!more) nameLine.clear();
                    const std::string_view fields = Uncommented(nameLine);
                    const size_t semi = fields.find(';');
                    if (semi != std::string_view::npos) rest = std::string(fields.substr(semi + 1));
                }
                // The file is GBK text.
                std::string name =
                    platform::text::GbkToUtf8(NameField(Uncommented(nameLine)));
                // No name (a keyword that is a field value before a blank
                // field, or an object cut short) takes no entry: an empty
                // one would end the area for the pickers.
                if (name.empty() || !seen[k].insert(name).second) break;
                if (!doc.Names.Set(kKeywords[k].second, next[k], std::move(name))) ++dropped[k];
                ++next[k];
                break;
            }
            if (rest) {
                text = std::move(*rest);
                start = 0;
                continue;
            }
            if (last) break;
            start = end + 1;
        }
    }
    if (warnings)
        for (size_t k = 0; k < kKeywords.size(); ++k)
            if (dropped[k])
                warnings->push_back(buildingFile.string() + ": " + std::to_string(dropped[k]) +
                                    " " + std::string(kKeywords[k].first) +
                                    " names beyond the editor's capacity were not read");
}

}  // namespace plenarium
