/*
 * Creates a solution on disk, writes the XML configuration files that name it, and checks names,
 * folders and solution files. Nothing is remembered between calls: everything goes through the
 * arguments and the file system. The checks hand their message back to the caller and show
 * nothing, while the creating step shows its own dialogs and returns nothing when it stops.
 * ValidateNewSolutionInput has to pass before CreateNewSolution, which joins the name and folder
 * into paths without testing them again.
 */
#include "launcher/solution.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "launcher/idf_text.h"
#include "launcher/messages.h"
#include "platform/text/codepage.h"
#include "platform/text/failure.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"
#include "platform/xml/xml.h"

namespace solwick {

namespace fs = std::filesystem;
using platform::xml::Encoding;
using platform::xml::XmlDocument;

namespace {

bool HasBlankOrTab(const std::string& s) { return s.find_first_of(" \t") != std::string::npos; }

// Every character is one GB2312 can hold: ASCII, or a GBK double byte whose
// lead and trail bytes lie in A1-FE (lead at most F7).
bool FitsGb2312(const std::string& utf8) {
    std::string gbk;
    // The callback runs for a character GBK cannot hold; throwing from it ends the conversion
    // there, and the catch turns that into a plain refusal.
    try {
        gbk = platform::text::Utf8ToGbk(
            utf8, [](char32_t) -> std::string { throw std::range_error("unmappable"); });
    } catch (const std::range_error&) {
        return false;
    }
    // GBK is wider than GB2312, so a successful conversion is not enough. The bytes B0 A1 pass,
    // while 81 40 is refused because its lead byte is below A1. The extra step at the end of the
    // loop skips the trail byte, which would otherwise be read as a lead.
    for (size_t i = 0; i < gbk.size(); ++i) {
        auto b = static_cast<unsigned char>(gbk[i]);
        if (b < 0x80) continue;
        if (i + 1 >= gbk.size()) return false;
        auto t = static_cast<unsigned char>(gbk[i + 1]);
        if (b < 0xA1 || b > 0xF7 || t < 0xA1 || t > 0xFE) return false;
        ++i;
    }
    return true;
}

bool HasControlChar(const std::string& s) {
    // The bytes must be unsigned: as signed char, the UTF-8 bytes from 0x80 up would be negative,
    // count as below 0x20 and refuse every Chinese name.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

void ShowMessage(const std::string& text) { platform::ui::CurrentDialogs().ShowMessage(text); }

// Creates `dir` unless it is a folder already; reports a failure.
bool EnsureFolder(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    if (fs::create_directory(dir, ec) && !ec) return true;
    // create_directory can return false without setting an error, so a reason is filled in for the
    // message. It makes one level only, so the parent must exist already.
    if (!ec) ec = std::make_error_code(std::errc::file_exists);
    ShowMessage(Format(Msg().MsgFolderNotCreated, {dir.string(), platform::ui::ErrorReason(ec)}));
    return false;
}

}  // namespace

// `base` is put straight before the folder names, so it must be empty or end in "/": "/w/a/" gives
// "/w/a/HVAC/", but "/w/a" would give "/w/aHVAC/".
void WriteSolutionConfig(const std::string& file, const std::string& languageName,
                         const std::string& solutionName, const std::string& base) {
    XmlDocument doc(Encoding::Gbk);
    auto root = doc.CreateRoot("Root");
    root.AppendChild("language").SetText(languageName);
    root.AppendChild("solution").SetText(solutionName);
    root.AppendChild("HVACsystem_input_path").SetText(base + "HVAC/");
    root.AppendChild("building_input_path").SetText(base + "BDL/");
    root.AppendChild("price_path").SetText(base + "price/");
    root.AppendChild("output_path").SetText(base + "output/");
    root.AppendChild("weather_path").SetText(base + "weather/");
    doc.SaveFile(file);
}

void WriteConfigXml(const std::string& programDir, const std::string& languageName,
                    const std::string& solutionName, const std::string& solutionDir) {
    WriteSolutionConfig(programDir + "/config.xml", languageName, solutionName, solutionDir + "/");
}

std::vector<std::string> EditorArguments(const std::string& languageName,
                                         const std::string& solutionName,
                                         const std::string& solutionDir) {
    return {"--language=" + languageName, "--solution=" + solutionName,
            "--hvac-path=" + solutionDir + "/HVAC/", "--building-path=" + solutionDir + "/BDL/"};
}

// The first test that fails picks the message, so a tab is reported as a blank, not as a control
// character. ".." is refused anywhere in the name: "a..b" fails, "a.b" passes.
std::optional<std::string> CheckSolutionName(const std::string& name) {
    if (name.empty()) return Msg().MsgSolutionNameEmpty;
    if (HasBlankOrTab(name)) return Msg().MsgSolutionNameBlank;
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos ||
        name == "." || HasControlChar(name) || !FitsGb2312(name))
        return Msg().MsgSolutionNameInvalid;
    return std::nullopt;
}

// The name is judged first, so when both texts are wrong the focus goes to the name.
std::optional<InputProblem> ValidateNewSolutionInput(const std::string& name,
                                                     const std::string& path) {
    if (auto problem = CheckSolutionName(name)) return InputProblem{*problem, InputField::Name};
    if (path.empty()) return InputProblem{Msg().MsgSolutionPathEmpty, InputField::Path};
    if (HasBlankOrTab(path)) return InputProblem{Msg().MsgSolutionPathBlank, InputField::Path};
    std::error_code ec;
    if (!fs::is_directory(path, ec))
        return InputProblem{Msg().MsgSolutionPathMissing, InputField::Path};
    return std::nullopt;
}

std::string BrowseStartFolder(const std::string& typed, const std::string& fallback) {
    if (typed.empty()) return fallback;
    std::error_code ec;
    fs::path p = fs::absolute(typed, ec).lexically_normal();
    if (ec) return fallback;
    // Climbs one folder at a time: for "/home/u/new/x" with only "/home/u" there, the third try
    // succeeds.
    for (; !p.empty(); p = p.parent_path()) {
        if (fs::is_directory(p, ec)) {
            // A typed trailing "/" survives normalising and is cut here, except for the root,
            // which is nothing but "/".
            std::string folder = p.string();
            while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
            return folder;
        }
        // The root is its own parent, so without this stop the loop would never end.
        if (p == p.root_path()) break;
    }
    return fallback;
}

std::optional<std::string> SolutionFileFault(const std::string& file,
                                             const std::string& programDir) {
    std::error_code ec;
    // Compares the files themselves, not their spelling, so a link to config.xml is caught too. If
    // the comparison fails, it counts as different and the folder test decides.
    if (fs::equivalent(file, fs::path(programDir) / "config.xml", ec))
        return Msg().MsgSolutionIsConfig;
    // The folders it names are not read (absolute paths are no fault): the
    // solution is the file's folder.
    const fs::path folder = fs::absolute(file, ec).parent_path();
    // One sub-folder is enough; a solution lacking the others is still accepted.
    for (const char* sub : kSolutionSubfolders)
        if (fs::is_directory(folder / sub, ec)) return std::nullopt;
    return Msg().MsgSolutionFoldersMissing;
}

std::vector<std::string> ListTemplates(const std::string& programDir) {
    std::vector<std::string> names;
    fs::path dir = fs::path(programDir) / "Template";
    std::error_code ec;
    if (fs::is_directory(dir, ec)) {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            // A separate error code: in `ec`, one entry whose type cannot be read would end the
            // whole listing.
            std::error_code typeEc;
            if (!it->is_directory(typeEc)) continue;
            std::string name = it->path().filename().string();
            // Counts the bytes that do not continue a UTF-8 character: two Chinese characters are
            // 6 bytes but count 2, so that folder is left out.
            size_t chars = 0;  // characters, not bytes
            for (unsigned char c : name)
                if ((c & 0xC0) != 0x80) ++chars;
            if (chars > 2) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
    }
    // Inserted after the sort so that it stays first.
    names.insert(names.begin(), "none");
    return names;
}

std::optional<NewSolutionResult> CreateNewSolution(const std::string& programDir,
                                                   const std::string& languageName,
                                                   const std::string& templateName,
                                                   const std::string& name,
                                                   const std::string& path) {
    // "/" becomes empty here and Folder() then gives "/" + name. An empty path would end the same
    // way, so it must be refused beforehand. "/w/./a/" becomes "/w/a".
    std::string parent = path;
    if (!parent.empty() && parent.back() == '/') parent.pop_back();
    if (!parent.empty()) {
        parent = fs::absolute(parent).lexically_normal().string();
        while (!parent.empty() && parent.back() == '/') parent.pop_back();
    }
    NewSolutionResult result{name, parent};
    const fs::path folder = result.Folder();

    // config.xml goes into the program folder: a read-only installation
    // cannot take a solution, and nothing is created then.
    if (::access(programDir.c_str(), W_OK) != 0) {
        ShowMessage(Format(Msg().MsgProgramFolderNotWritable,
                           {programDir, platform::text::SystemReason(errno).In(IsChinese())}));
        return std::nullopt;
    }
    const bool withTemplate = !templateName.empty() && templateName != "none";
    const fs::path t = fs::path(programDir) / "Template" / templateName;
    // Each file is named after its template and takes the solution's name on the way:
    // "T1/BDL/T1.bdl" becomes "BDL/<name>.bdl".
    const std::pair<fs::path, fs::path> copies[] = {
        {t / "BDL" / (templateName + ".bdl"), folder / "BDL" / (name + ".bdl")},
        {t / "HVAC" / (templateName + ".xml"), folder / "HVAC" / (name + ".xml")},
        {t / "weather" / (templateName + ".epw"), folder / "weather" / (name + ".epw")},
    };
    // A solution of that name there already: its files are replaced only
    // when the user says so; No changes nothing.
    if (withTemplate) {
        std::error_code ec;
        bool replaces = false;
        // One existing target is enough to ask, and the single answer covers all three files.
        for (const auto& copy : copies) replaces = replaces || fs::exists(copy.second, ec);
        if (replaces && platform::ui::CurrentDialogs().AskYesNo(
                            Format(Msg().MsgReplaceSolution, {name, parent, templateName}), {},
                            platform::ui::Answer::No) != platform::ui::Answer::Yes)
            return std::nullopt;
    }

    // The solution folder comes first, since its sub-folders cannot be made without it. Folders
    // already there are kept, and later failures remove nothing created so far.
    if (!EnsureFolder(folder)) return std::nullopt;
    for (const char* sub : kSolutionSubfolders)
        if (!EnsureFolder(folder / sub)) return std::nullopt;

    // What fails from here on (a full disk) ends the command with one
    // message, config.xml and the open solution as they were; a file the
    // template lacks is only noted.
    const std::string notCreated = Format(Msg().MsgSolutionNotCreated, {name});
    std::string missing;
    if (withTemplate) {
        for (const auto& [from, to] : copies) {
            try {
                CopyFileReplacing(from, to);
            } catch (const std::exception& e) {
                const std::string text = Format(
                    Msg().MsgCopyFailed, {from.string(), to.string(), platform::ui::ErrorText(e)});
                std::error_code ec;
                // Tells the two failures apart: if the source is there, the copy itself failed and
                // the command stops; if not, the template lacks it, and the text is kept while the
                // other files are still copied.
                if (fs::is_regular_file(from, ec)) {
                    ShowMessage(text + "\n\n" + notCreated);
                    return std::nullopt;
                }
                missing += (missing.empty() ? "" : "\n") + text;
            }
        }
    }

    // config.xml last: it names the solution once the solution is whole.
    try {
        // The empty base makes the paths relative, such as "HVAC/", so this file holds no absolute
        // folder.
        WriteSolutionConfig((folder / (name + ".xml")).string(), languageName, name, "");
    } catch (const std::exception& e) {
        ShowMessage(platform::ui::ErrorText(e) + "\n\n" + notCreated);
        return std::nullopt;
    }
    try {
        WriteConfigXml(programDir, languageName, name, result.Folder());
    } catch (const std::exception& e) {
        ShowMessage(
            Format(Msg().MsgProgramFolderNotWritable, {programDir, platform::ui::ErrorReason(e)}));
        return std::nullopt;
    }
    // Reached only on success: the lacking files are shown in one message, and the solution is
    // still returned.
    if (!missing.empty()) ShowMessage(missing);
    return result;
}

}  // namespace solwick
