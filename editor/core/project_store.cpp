/*
 * Puts the project-file functions behind the store interface the main window calls, and
 * fingerprints files on disk for comparison. The built-in store keeps no state and passes each
 * call straight on; one global pointer, while set, puts another store in its place. The stamp
 * functions work apart from the store: one records what lies at a path, the other compares two
 * such records.
 */
#include "editor/core/project_store.h"

#include <fstream>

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
        // Qualified because the bare name would find this member first and call itself without
        // end.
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

// Hand the returned pointer to a second call to undo an installation; null stands for the default
// store in both directions.
ProjectStore* InstallProjectStore(ProjectStore* store) {
    ProjectStore* previous = g_store;
    g_store = store;
    return previous;
}

// The error_code overloads keep a missing or unreadable file from throwing. Hash is set only after
// the last byte has been read, so a stamp without one means the content is unknown.
ProjectFileStamp StampProjectFile(const std::filesystem::path& file) {
    ProjectFileStamp stamp;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        // A folder or another kind of file in its place is there all the same.
        stamp.Exists = std::filesystem::exists(file, ec);
        return stamp;
    }
    stamp.Exists = true;
    stamp.Size = std::filesystem::file_size(file, ec);
    stamp.Time = std::filesystem::last_write_time(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (!in) return stamp;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    char buffer[1 << 16];
    // The last block usually falls short: read() then fails, but gcount() still holds the tail.
    // 70000 bytes give 65536, then 4464, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            // Where char is signed, a byte from 0x80 up would otherwise be sign-extended and flip
            // the hash's upper bits too.
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ull;
        }
    }
    if (in.bad()) return stamp;
    stamp.Hash = hash;
    return stamp;
}

bool SameProjectFile(const ProjectFileStamp& a, const ProjectFileStamp& b) {
    if (a.Exists != b.Exists) return false;
    if (!a.Exists) return true;
    if (a.Size != b.Size) return false;
    if (a.Hash && b.Hash) return *a.Hash == *b.Hash;
    return a.Time == b.Time;
}

}  // namespace plenarium
