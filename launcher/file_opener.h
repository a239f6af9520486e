#pragma once
// Showing a file or folder to the user with the desktop's opener: the
// simulation input, its error file and the results. The window installs an
// opener over QDesktopServices; tests install a RecordingFileOpener.
#include <string>
#include <vector>

namespace solwick {

class FileOpener {
public:
    virtual ~FileOpener() = default;
    // Opens `path` (a file or a folder) and returns at once; false when the
    // opener could not be started.
    virtual bool Open(const std::string& path) = 0;
};

// The installed opener; when none is, one that starts "xdg-open" through the
// process runner.
FileOpener& CurrentFileOpener();
// Installs `opener` (owned by the caller; nullptr for the default) and
// returns the previous one.
FileOpener* InstallFileOpener(FileOpener* opener);

class RecordingFileOpener : public FileOpener {
public:
    std::vector<std::string> opened;
    bool result = true;
    bool Open(const std::string& path) override {
        opened.push_back(path);
        return result;
    }
};

class ScopedRecordingFileOpener {
public:
    ScopedRecordingFileOpener() : previous_(InstallFileOpener(&opener)) {}
    ~ScopedRecordingFileOpener() { InstallFileOpener(previous_); }
    ScopedRecordingFileOpener(const ScopedRecordingFileOpener&) = delete;
    ScopedRecordingFileOpener& operator=(const ScopedRecordingFileOpener&) = delete;
    RecordingFileOpener opener;

private:
    FileOpener* previous_;
};

}  // namespace solwick
