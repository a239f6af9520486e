#pragma once
// A temporary program folder with config.xml, the three workbooks and a
// solution's HVAC folder, and a project store that keeps node positions in
// a line-per-node text so the main window can be tested without the
// project file code.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "editor/core/document.h"
#include "editor/core/editor_startup.h"
#include "editor/core/node_factory.h"
#include "editor/core/project_store.h"
#include "platform/com/registry.h"
#include "platform/com/server.h"

namespace plenarium::testing {

namespace fs = std::filesystem;

// Nodes as "class left top lr" lines.
class LineStore : public ProjectStore {
public:
    bool failSave = false;
    int saves = 0;
    bool lastWithZoneGroups = false;  // of the last save

    std::unique_ptr<TGraphDocument> Load(const fs::path& file, const RelationWorkbook&,
                                         std::vector<std::string>*) override {
        std::ifstream in(file);
        if (!in) throw std::runtime_error("cannot read " + file.string());
        std::stringstream text;
        text << in.rdbuf();
        return Restore(text.str());
    }
    void Save(TGraphDocument& doc, const fs::path& file, const RelationWorkbook&,
              bool withZoneGroups, std::vector<std::string>*) override {
        if (failSave) throw std::runtime_error("disk full");
        std::ofstream(file) << Snapshot(doc);
        ++saves;
        lastWithZoneGroups = withZoneGroups;
    }
    std::string Snapshot(const TGraphDocument& doc) override {
        std::string text;
        for (TGraphObject* o : doc.Objects) {
            if (o->IsLink()) continue;
            auto* n = static_cast<TGraphNode*>(o);
            text += n->ClassName() + " " + std::to_string(n->Left) + " " + std::to_string(n->Top) +
                    " " + std::to_string(n->LR) + "\n";
        }
        return text;
    }
    std::unique_ptr<TGraphDocument> Restore(const std::string& snapshot) override {
        auto doc = std::make_unique<TGraphDocument>();
        std::istringstream in(snapshot);
        std::string cls;
        NewNodeValues v;
        while (in >> cls >> v.Left >> v.Top >> v.LR) CreateNode(*doc, cls, osLoading, v);
        return doc;
    }
    void ReadBuildingNames(TGraphDocument&, const fs::path&, std::vector<std::string>*) override {
        ++buildingReads;
        if (failBuilding) throw std::runtime_error("Cannot read the building file");
    }
    int buildingReads = 0;
    bool failBuilding = false;
};

class ScopedStore {
public:
    ScopedStore() : previous_(InstallProjectStore(&store)) {}
    ~ScopedStore() { InstallProjectStore(previous_); }
    LineStore store;

private:
    ProjectStore* previous_;
};

// A program folder under the system's temporary folder, removed at the end.
class TempProgramFolder {
public:
    explicit TempProgramFolder(const std::string& tag) {
        dir = fs::temp_directory_path() / ("plenarium_" + tag + "_" + std::to_string(::getpid()) +
                                           "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(dir);
        fs::create_directories(dir / "Study" / "HVAC");
        LinkGridLibrary();
        platform::com::SetRegistryPath(Registry().string());
    }
    ~TempProgramFolder() { fs::remove_all(dir); }

    std::string Path() const { return dir.string() + "/"; }
    // The report control's library, as in the program folder. It is loaded
    // by its own path first: a loaded library knows itself by the name it was
    // first loaded under, and these folders go at the end of each test.
    void LinkGridLibrary() const {
        static const bool loaded = [] {
            std::string error;
            return platform::com::ComponentExport(SOLWICK_BIN_DIR "/libtabulon.so",
                                                  "DllRegisterServer", &error) != nullptr;
        }();
        if (!loaded) throw std::runtime_error("cannot load " SOLWICK_BIN_DIR "/libtabulon.so");
        fs::create_symlink(SOLWICK_BIN_DIR "/libtabulon.so", dir / "libtabulon.so");
    }
    // The component registry the start-up writes.
    fs::path Registry() const { return dir / "com-registry"; }
    std::string ProjectFile() const { return (dir / "Study" / "HVAC" / "Study.xml").string(); }

    void WriteConfig(const std::string& children) const {
        std::ofstream(dir / "config.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root>" << children << "</Root>\n";
    }
    // A launcher-style config.xml for the solution "Study" in the folder.
    void WriteStudyConfig(const std::string& language = "English") const {
        WriteConfig("<language>" + language + "</language><solution>Study</solution>" +
                    "<HVACsystem_input_path>" + dir.string() +
                    "/Study/HVAC/</HVACsystem_input_path>" + "<building_input_path>" +
                    dir.string() + "/Study/BDL/</building_input_path>");
    }
    void CopyWorkbooks() const {
        fs::copy_file(RELATION_WORKBOOK, dir / kRelationWorkbookFile,
                      fs::copy_options::overwrite_existing);
        fs::copy_file(SCHEDULE_LIBRARY, dir / kScheduleLibraryFile,
                      fs::copy_options::overwrite_existing);
        fs::copy_file(CHILLER_DATASET, dir / kChillerDatasetFile,
                      fs::copy_options::overwrite_existing);
    }
    void WriteProject(const std::string& text) const { std::ofstream(ProjectFile()) << text; }
    std::string ReadProject() const {
        std::ifstream in(ProjectFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

}  // namespace plenarium::testing
