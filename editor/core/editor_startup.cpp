/*
 * Runs the start-up in one pass and stores each result in a session member as it is reached, so
 * after an exception the accessors show how far it got. Two problems do not stop it: a config.xml
 * that cannot be read and a missing project folder are noted in failure, the remaining steps still
 * run, and the text is returned at the end. The caller's document first receives the relation
 * table's names and may then be replaced by the loaded project.
 */
#include "editor/core/editor_startup.h"

#include <exception>
#include <system_error>

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/project_store.h"
#include "platform/ui/language.h"

namespace plenarium {

EditorSession::EditorSession(std::string programFolder)
    : programFolder_(WithTrailingSlash(std::move(programFolder))) {}

EditorSession::~EditorSession() = default;

std::optional<std::string> EditorSession::Run(std::unique_ptr<TGraphDocument>& doc,
                                              const std::function<void(int)>& progress) {
    auto report = [&](int value) {
        if (progress) progress(value);
    };
    std::optional<std::string> failure;
    bool projectLoaded = false;
    try {
        const std::string configFile = programFolder_ + "config.xml";
        // Passed to the filesystem checks below, so an error there gives false instead of an
        // exception that would end the start-up.
        std::error_code ec;
        if (handed_) {
            config_ = *handed_;
        } else if (std::filesystem::exists(configFile, ec)) {
            try {
                config_ = ReadEditorConfig(configFile);
            } catch (const std::exception& e) {
                failure = e.what();  // reported; the drawing starts untitled
                config_ = {};
            }
        }
        // Has to come before the Tr calls below, whose texts are built on the spot and kept in
        // failure and notice_.
        platform::ui::SetLanguage(config_.Language);
        Editor().SetSharedMessages();
        report(15);

        paths_ = ResolveProjectPaths(programFolder_, config_);
        untitled_ = !config_.Solution;
        // A solution whose folder is gone: said now, not when Save fails.
        if (!untitled_ && !failure && !std::filesystem::is_directory(paths_.HvacPath, ec))
            failure = platform::ui::Tr(
                "The solution \"" + *config_.Solution + "\" is not there: its project folder " +
                    paths_.HvacPath +
                    " does not exist, so Save cannot write its project file.\nOpen the solution "
                    "in Solwick again, or keep the drawing elsewhere with Save As (Ctrl+Shift+S).",
                "方案“" + *config_.Solution + "”不存在：其项目文件夹" + paths_.HvacPath +
                    "不存在，保存无法写入项目文件。\n请在Solwick中重新打开方案，或用另存为"
                    "（Ctrl+Shift+S）将图形保存到别处。");
        // An unreadable config.xml also ends up here untitled, but its failure text is then
        // reported instead of the notice.
        if (untitled_ && !failure) {
            notice_ = platform::ui::Tr(
                "No solution is open, so the drawing is untitled: Save asks for a file name.\n"
                "Solwick opens the editor on a solution.",
                "未打开方案，图形未命名：保存时将询问文件名。\nSolwick会在方案上打开编辑器。");
        }

        relation_ = RelationWorkbook::Load(programFolder_ + kRelationWorkbookFile);
        report(35);
        scheduleLibrary_ =
            platform::workbook::Workbook::Open(programFolder_ + kScheduleLibraryFile);
        report(55);
        chillerDataset_ = platform::workbook::Workbook::Open(programFolder_ + kChillerDatasetFile);
        report(75);

        LoadRelationTable(doc->Names, *relation_);

        ProjectStore& store = CurrentProjectStore();
        // Taken before the read: a change while it reads counts as a change.
        if (!untitled_) projectStamp_ = StampProjectFile(paths_.ProjectFileName);
        if (!untitled_ && std::filesystem::exists(paths_.ProjectFileName, ec)) {
            std::unique_ptr<TGraphDocument> loaded =
                store.Load(paths_.ProjectFileName, *relation_, &warnings_);
            // The relation table was read into the caller's document, which the next line gives
            // up, so its names must be carried over first.
            loaded->Names = doc->Names;
            doc = std::move(loaded);
        }
        // Reached after a successful load and also when the file does not exist yet. If Load
        // throws, this line is skipped and the catch keeps saving off.
        projectWritable_ = !untitled_;
        projectLoaded = true;
        // Taken before the building names are read, so a failure in that step still leaves the
        // document with its snapshot.
        doc->UndoSnapshot = store.Snapshot(*doc);
        report(95);

        if (!untitled_ && std::filesystem::exists(paths_.BuildingFileName, ec))
            store.ReadBuildingNames(*doc, paths_.BuildingFileName, &warnings_);
        report(100);
    } catch (const std::exception& e) {
        // A later step (the building's names) leaves the loaded project savable.
        if (!projectLoaded) projectWritable_ = false;
        return platform::ui::ErrorText(e);
    }
    return failure;
}

}  // namespace plenarium
