#include "editor/core/building_names.h"

#include <algorithm>
#include <array>
#include <utility>

#include "editor/model/nocase.h"
#include "platform/text/codepage.h"
#include "platform/text/idf_line.h"
#include "platform/text/line_reader.h"

namespace plenarium {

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
    for (const auto& k : kKeywords) doc.Names.ClearArea(k.second);
    std::error_code ec;
    if (!std::filesystem::exists(buildingFile, ec)) return;

    platform::text::LineReader reader(buildingFile);
    std::string line;
    while (reader.Next(line)) {
        const std::string_view token = platform::text::ObjectToken(line);
        for (size_t k = 0; k < kKeywords.size(); ++k) {
            if (!SameTextAscii(token, kKeywords[k].first)) continue;
            std::string nameLine;
            if (!reader.Next(nameLine)) nameLine.clear();
            std::string_view name = nameLine;
            // A name line without "," gives an empty name.
            const size_t comma = name.find(',');
            name = comma == std::string_view::npos
                       ? std::string_view()
                       : platform::text::TrimBlanks(name.substr(0, comma));
            // The file is GBK text.
            if (!doc.Names.Set(kKeywords[k].second, next[k], platform::text::GbkToUtf8(name)))
                ++dropped[k];
            ++next[k];
            break;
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
