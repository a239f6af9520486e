#pragma once
// Solutions: the solution folder, config.xml and the solution file, the
// checks of a new solution's name and folder, and the template list.
#include <optional>
#include <string>
#include <vector>

namespace solwick {

// The sub-folders of a solution folder, in the order they are created.
inline const char* const kSolutionSubfolders[] = {"BDL", "HVAC", "output", "weather", "price"};

// Writes a SolutionConfig document (root Root; language, solution and the
// five folder paths) to `file`. The paths are `base` + "HVAC/" and so on:
// absolute for config.xml, `base` empty for the solution file.
void WriteSolutionConfig(const std::string& file, const std::string& languageName,
                         const std::string& solutionName, const std::string& base);

// config.xml in the program folder, for the solution `solutionName` in the
// folder `solutionDir` (absolute, no trailing "/").
void WriteConfigXml(const std::string& programDir, const std::string& languageName,
                    const std::string& solutionName, const std::string& solutionDir);

// The arguments that hand the editor the solution `solutionName` in the
// folder `solutionDir` (absolute, no trailing "/"), as config.xml would:
// "--language=", "--solution=", "--hvac-path=" and "--building-path=".
std::vector<std::string> EditorArguments(const std::string& languageName,
                                         const std::string& solutionName,
                                         const std::string& solutionDir);

// The message refusing `name` as a solution name, or nothing when it is
// fine: empty (MsgSolutionNameEmpty), a blank or tab (MsgSolutionNameBlank),
// "/", "\", "..", a control character, "." alone or a character GB2312
// cannot hold (MsgSolutionNameInvalid).
std::optional<std::string> CheckSolutionName(const std::string& name);

// The input check of the New Solution dialog, on the texts as typed.
enum class InputField { Name, Path };
struct InputProblem {
    std::string message;
    InputField focus;
};
std::optional<InputProblem> ValidateNewSolutionInput(const std::string& name,
                                                     const std::string& path);

// Where the New Solution dialog's folder browser opens: the folder typed,
// or the nearest folder above it that exists; `fallback` when nothing is
// typed or nothing of it exists.
std::string BrowseStartFolder(const std::string& typed, const std::string& fallback);

// Why the solution file `file` is no solution file, or nothing when it is
// one: it is the program folder's config.xml, or its folder holds none of a
// solution's sub-folders.
std::optional<std::string> SolutionFileFault(const std::string& file,
                                             const std::string& programDir);

// "none", then the names (longer than 2 characters) of the folders in
// "<programDir>/Template", sorted.
std::vector<std::string> ListTemplates(const std::string& programDir);

// What OK in the New Solution dialog hands back.
struct NewSolutionResult {
    std::string name;        // NameResult
    std::string parentPath;  // PathResult: the parent folder, absolute, no trailing "/"
    std::string Folder() const { return parentPath + "/" + name; }
};

// OK of the New Solution dialog after its input check: creates the solution
// folder and its sub-folders, copies the template's files (`templateName`
// empty or "none": none), writes the solution file and then config.xml.
// A folder that cannot be created, a template file that cannot be written
// (a full disk) or a configuration file that cannot be written is reported
// in one message and nothing more is done: nothing is returned and
// config.xml is as it was. Files the template lacks are reported together
// and the rest goes on. When the template would replace a file of a
// solution of that name in that folder, the user is asked first (default
// No); No changes nothing and returns nothing.
std::optional<NewSolutionResult> CreateNewSolution(const std::string& programDir,
                                                   const std::string& languageName,
                                                   const std::string& templateName,
                                                   const std::string& name,
                                                   const std::string& path);

}  // namespace solwick
