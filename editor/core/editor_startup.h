#pragma once
// The steps from process start to a loaded project, without any window:
// config.xml, the language and the shared message texts, the file names,
// the three workbooks, the relation table, the project and the building
// names. A failing step ends the start-up with its message; what the steps
// before it set up stays. The solution Solwick hands over on the command
// line comes before config.xml. Without a solution (no config.xml, one naming
// none, or one that cannot be read) the workbooks load all the same and the
// drawing starts untitled, so that it can be saved under a name of its own.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/editor_config.h"
#include "editor/core/project_store.h"
#include "editor/core/relation_table.h"
#include "platform/workbook/workbook.h"

namespace plenarium {

class TGraphDocument;

inline constexpr const char* kRelationWorkbookFile = "XML_Idf_Relation.xls";
inline constexpr const char* kScheduleLibraryFile = "Schedule_Library.xls";
inline constexpr const char* kChillerDatasetFile = "Chiller Electric EIR dataset.xls";

class EditorSession {
public:
    explicit EditorSession(std::string programFolder);
    ~EditorSession();

    // The solution Solwick handed over (EditorConfigFromArguments): Run takes
    // it in place of config.xml.
    void SetHandedConfig(EditorConfig config) { handed_ = std::move(config); }

    const std::string& ProgramFolder() const { return programFolder_; }
    const EditorConfig& Config() const { return config_; }
    const std::string& ProjectFileName() const { return paths_.ProjectFileName; }
    const std::string& BuildingFileName() const { return paths_.BuildingFileName; }

    // The workbooks; null until their step has run.
    const RelationWorkbook* Relation() const { return relation_ ? &*relation_ : nullptr; }
    const platform::workbook::Workbook* ScheduleLibrary() const {
        return scheduleLibrary_ ? &*scheduleLibrary_ : nullptr;
    }
    const platform::workbook::Workbook* ChillerDataset() const {
        return chillerDataset_ ? &*chillerDataset_ : nullptr;
    }

    // Save may write ProjectFileName: the start-up loaded it, or it did not
    // exist when the start-up looked (the first Save creates it).
    bool ProjectWritable() const { return projectWritable_; }
    // The project file as the start-up found it, before reading it (absent
    // when it did not exist); empty when untitled.
    const ProjectFileStamp& ProjectStamp() const { return projectStamp_; }
    // No solution names a project file (no config.xml, or one without a
    // solution): the drawing starts untitled and Save asks for a file name.
    bool Untitled() const { return untitled_; }
    // What the start-up tells the user once when no solution is open.
    const std::optional<std::string>& Notice() const { return notice_; }

    // Runs the steps into `doc` (which may be replaced by the loaded
    // project). `progress` gets 15, 35, 55, 75, 95 and 100 as the steps
    // end. Returns the failing step's message, or nothing.
    std::optional<std::string> Run(std::unique_ptr<TGraphDocument>& doc,
                                   const std::function<void(int)>& progress = {});

    // Messages of the load that did not stop it.
    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    std::string programFolder_;
    EditorConfig config_;
    std::optional<EditorConfig> handed_;
    ProjectPaths paths_;
    std::optional<RelationWorkbook> relation_;
    std::optional<platform::workbook::Workbook> scheduleLibrary_;
    std::optional<platform::workbook::Workbook> chillerDataset_;
    bool projectWritable_ = false;
    ProjectFileStamp projectStamp_;
    bool untitled_ = false;
    std::optional<std::string> notice_;
    std::vector<std::string> warnings_;
};

}  // namespace plenarium
