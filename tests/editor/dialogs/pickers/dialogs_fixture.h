/*
 * Gives each test its own folder on disk and byte-exact file access. TempFolder creates a randomly
 * named directory when constructed and removes it with its contents when destroyed, so paths taken
 * from it are good only while it lives. Spit and Slurp both work in binary mode, so no line ending
 * is translated on the way.
 */
#pragma once
// Helpers of the dialog tests: a temporary folder, whole-file reads and
// writes, and the language switched for one test.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "editor/core/editor_context.h"
#include "platform/ui/language.h"
#include "support/editor_language.h"

namespace plenarium::dialogs::testing {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("plenarium_dialogs_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code a failed removal does not throw, which in a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, while the other object may still use it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Spit(const std::filesystem::path& file, const std::string& bytes) {
    // An ofstream creates the file but not its folders.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

using plenarium::testing::ScopedLanguage;

}  // namespace plenarium::dialogs::testing
