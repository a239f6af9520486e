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
    try {
        config_ = ReadEditorConfig(programFolder_ + "config.xml");
        platform::ui::SetLanguage(config_.Language);
        Editor().SetSharedMessages();
        report(15);

        paths_ = ResolveProjectPaths(programFolder_, config_);
        if (!config_.Solution) {
            return platform::ui::Tr("config.xml names no solution: no project file is opened.",
                                    "config.xml中没有方案名称：未打开项目文件。");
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
        std::error_code ec;
        if (std::filesystem::exists(paths_.ProjectFileName, ec)) {
            std::unique_ptr<TGraphDocument> loaded =
                store.Load(paths_.ProjectFileName, *relation_, &warnings_);
            loaded->Names = doc->Names;
            doc = std::move(loaded);
        }
        projectWritable_ = true;
        doc->UndoSnapshot = store.Snapshot(*doc);
        report(95);

        if (std::filesystem::exists(paths_.BuildingFileName, ec))
            store.ReadBuildingNames(*doc, paths_.BuildingFileName, &warnings_);
        report(100);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace plenarium
