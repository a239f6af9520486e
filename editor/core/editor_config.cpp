/*
 * Gathers the editor's start settings from an XML file or from command-line arguments and turns
 * them into project file names. Both readers pass solution and language texts through the same two
 * helpers, so blank names and language words are treated alike, and ResolveProjectPaths then works
 * the same for either source.
 */
#include "editor/core/editor_config.h"

#include <QCoreApplication>
#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/xml/xml.h"

namespace plenarium {

namespace {

// tolower needs unsigned char values; a negative char would be undefined behaviour.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

platform::ui::Language LanguageOf(const std::string& text) {
    return Lower(text) == "english" ? platform::ui::Language::English
                                    : platform::ui::Language::Chinese;
}

// A blank name names no solution (its project file would be ".xml").
std::optional<std::string> SolutionOf(std::string text) {
    // Only tests for blankness: " demo " is kept with its spaces.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    return text;
}

}  // namespace

EditorConfig ReadEditorConfig(const std::filesystem::path& configFile) {
    auto doc = platform::xml::XmlDocument::LoadFile(configFile.string());
    EditorConfig config;
    platform::xml::XmlElement root = doc.Root();
    if (!root) return config;
    for (const platform::xml::XmlElement& child : root.Children()) {
        const std::string name = child.Name();
        if (name == "solution") {
            // A later blank element resets the solution to none.
            config.Solution = SolutionOf(child.Text());
        } else if (Lower(name) == "language") {
            config.Language = LanguageOf(child.Text());
        } else if (name == "HVACsystem_input_path") {
            config.HvacPath = child.Text();
        } else if (name == "building_input_path") {
            config.BuildingPath = child.Text();
        }
    }
    return config;
}

std::optional<EditorConfig> EditorConfigFromArguments(const std::vector<std::string>& arguments) {
    EditorConfig config;
    for (const std::string& argument : arguments) {
        // Splits at the first '=', so a value may hold more: --hvac-path=/a=b gives /a=b.
        const size_t equals = argument.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = argument.substr(0, equals), value = argument.substr(equals + 1);
        if (key == "--solution")
            config.Solution = SolutionOf(value);
        else if (key == "--language")
            config.Language = LanguageOf(value);
        else if (key == "--hvac-path")
            config.HvacPath = value;
        else if (key == "--building-path")
            config.BuildingPath = value;
    }
    if (!config.Solution) return std::nullopt;
    return config;
}

std::string ProgramFolder() {
    std::string dir;
    // Before the Qt application exists, the folder comes from the /proc link instead; if that
    // fails too, the result is an empty string.
    if (QCoreApplication::instance()) dir = QCoreApplication::applicationDirPath().toStdString();
    if (dir.empty()) {
        std::error_code ec;
        dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
    }
    return WithTrailingSlash(dir);
}

std::string WithTrailingSlash(std::string path) {
    // Adding a slash to an empty path would make it the root folder.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

ProjectPaths ResolveProjectPaths(const std::string& programFolder, const EditorConfig& config) {
    ProjectPaths paths;
    paths.HvacPath = WithTrailingSlash(config.HvacPath);
    const std::string building = WithTrailingSlash(config.BuildingPath);
    // With program folder /opt/ed, path "in" and solution "demo", the project file is
    // /opt/ed/in/demo.xml if that folder exists, otherwise in/demo.xml, relative to the working
    // directory. An empty path counts as relative and gives the program folder itself.
    if (std::filesystem::path(paths.HvacPath).is_relative()) {
        std::error_code ec;
        const std::string inside = WithTrailingSlash(programFolder) + paths.HvacPath;
        if (std::filesystem::is_directory(inside, ec)) paths.HvacPath = inside;
    }
    if (config.Solution) {
        paths.ProjectFileName = paths.HvacPath + *config.Solution + ".xml";
        paths.BuildingFileName = building + *config.Solution + ".bdl";
    }
    return paths;
}

}  // namespace plenarium
