#pragma once
// The project file as the main window uses it: load, annotate and save,
// the undo snapshot and the building-model names. The main window goes
// through the installed store only, so tests can install their own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plenarium {

class TGraphDocument;
class RelationWorkbook;

class ProjectStore {
public:
    virtual ~ProjectStore() = default;
    // A new document read from a project file; throws on a file that is not
    // a project (the caller keeps its current document).
    virtual std::unique_ptr<TGraphDocument> Load(const std::filesystem::path& file,
                                                 const RelationWorkbook& relation,
                                                 std::vector<std::string>* warnings) = 0;
    // Annotates the document and writes it (atomically); throws on failure.
    virtual void Save(TGraphDocument& doc, const std::filesystem::path& file,
                      const RelationWorkbook& relation, bool withZoneGroups,
                      std::vector<std::string>* warnings) = 0;
    // The document as text for Undo, and back.
    virtual std::string Snapshot(const TGraphDocument& doc) = 0;
    virtual std::unique_ptr<TGraphDocument> Restore(const std::string& snapshot) = 0;
    // Harvests the building model's names into the document's name table.
    virtual void ReadBuildingNames(TGraphDocument& doc, const std::filesystem::path& file,
                                   std::vector<std::string>* warnings) = 0;
};

// The installed store: the project file reader and writer of the editor
// unless another one is installed.
ProjectStore& CurrentProjectStore();
// Installs `store` (owned by the caller; null: the default) and returns the previous one.
ProjectStore* InstallProjectStore(ProjectStore* store);

// A project file as it lies on disk, so that Save can tell whether another
// program has written it since this editor read or wrote it.
struct ProjectFileStamp {
    bool Exists = false;
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Time{};
    std::optional<std::uint64_t> Hash;  // of its bytes; none when they cannot be read
};
ProjectFileStamp StampProjectFile(const std::filesystem::path& file);
// The same file content: both absent, or the same size and bytes (the same
// modification time when either could not be read). A file rewritten with
// the same bytes counts as the same.
bool SameProjectFile(const ProjectFileStamp& a, const ProjectFileStamp& b);

}  // namespace plenarium
