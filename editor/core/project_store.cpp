#include "editor/core/project_store.h"

#include "editor/core/document.h"
#include "editor/core/project_file.h"
#include "editor/core/relation_table.h"

namespace plenarium {

namespace {

class FileStore : public ProjectStore {
public:
    std::unique_ptr<TGraphDocument> Load(const std::filesystem::path& file,
                                         const RelationWorkbook& relation,
                                         std::vector<std::string>* warnings) override {
        return LoadProjectDocument(file, relation, warnings);
    }
    void Save(TGraphDocument& doc, const std::filesystem::path& file,
              const RelationWorkbook& relation, bool withZoneGroups,
              std::vector<std::string>* warnings) override {
        AnnotateAndSaveProject(doc, file, relation, withZoneGroups, warnings);
    }
    std::string Snapshot(const TGraphDocument& doc) override { return SaveDocumentToString(doc); }
    std::unique_ptr<TGraphDocument> Restore(const std::string& snapshot) override {
        return LoadDocumentFromString(snapshot);
    }
    void ReadBuildingNames(TGraphDocument& doc, const std::filesystem::path& file,
                           std::vector<std::string>* warnings) override {
        plenarium::ReadBuildingNames(doc, file, warnings);
    }
};

FileStore& DefaultStore() {
    static FileStore store;
    return store;
}

ProjectStore* g_store = nullptr;

}  // namespace

ProjectStore& CurrentProjectStore() { return g_store ? *g_store : DefaultStore(); }

ProjectStore* InstallProjectStore(ProjectStore* store) {
    ProjectStore* previous = g_store;
    g_store = store;
    return previous;
}

}  // namespace plenarium
