#pragma once
// What the editor takes from config.xml in its program folder, and the
// project and building file names derived from it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/language.h"

namespace plenarium {

struct EditorConfig {
    // The text of "solution"; none when the element is missing or blank.
    std::optional<std::string> Solution;
    // English when "language" reads "english" in any letter case (or when
    // there is no such element); Chinese for any other text.
    platform::ui::Language Language = platform::ui::Language::English;
    std::string HvacPath;      // "HVACsystem_input_path"
    std::string BuildingPath;  // "building_input_path"
};

// Reads config.xml: the children of the root element in order; "language"
// is found with letter case ignored, "solution" and the two path elements
// by their exact names; a later element overwrites an earlier one; anything
// else is ignored. Throws platform::xml::XmlError for a missing or malformed
// file.
EditorConfig ReadEditorConfig(const std::filesystem::path& configFile);

// What Solwick hands the editor it starts as arguments: the solution its
// window has open, as config.xml would name it ("--language=", "--solution=",
// "--hvac-path=", "--building-path="; the language read as in config.xml).
// The editor takes it in place of config.xml, which another Solwick window on
// the same program folder may have written since. None without a solution
// (no "--solution=", or a blank one); other arguments are not read.
std::optional<EditorConfig> EditorConfigFromArguments(const std::vector<std::string>& arguments);

// The program folder: the folder of the running program, ending with "/".
std::string ProgramFolder();

// Appends "/" unless the text already ends with one (an empty path stays empty).
std::string WithTrailingSlash(std::string path);

struct ProjectPaths {
    std::string HvacPath;          // ending with "/"; relative paths resolved
    std::string ProjectFileName;   // <HVAC path><solution>.xml; empty without a solution
    std::string BuildingFileName;  // <building path><solution>.bdl; empty without a solution
};

// Derives the file names. A relative HVAC path that names a folder inside
// the program folder is taken from there; an absolute one is used as it is.
// The building path is used as written.
ProjectPaths ResolveProjectPaths(const std::string& programFolder, const EditorConfig& config);

}  // namespace plenarium
