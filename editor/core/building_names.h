#pragma once
// Zone, surface, material and construction names harvested from the
// solution's building file (IDF text) into the document's name table, where
// the forms' drop-down lists find them.
#include <filesystem>
#include <string>
#include <vector>

#include "editor/core/document.h"

namespace plenarium {

// Empties the four areas and fills them in file order: after a "Zone,",
// "BuildingSurface:Detailed,", "Material," or "Construction," line (object
// token compared whole, letter case ignored) the name is the next field, on
// the keyword line itself or else on the next line that is not a comment:
// its text before the first "," or ";", comment dropped, trimmed, from GBK
// to UTF-8; objects after a ";" on that line are read too. A name already in
// its area is not stored again. A missing file leaves the areas empty.
// Names past an area's capacity are dropped and reported in `warnings`.
// Throws std::runtime_error when the file exists but cannot be read.
void ReadBuildingNames(TGraphDocument& doc, const std::filesystem::path& buildingFile,
                       std::vector<std::string>* warnings = nullptr);

}  // namespace plenarium
