#include "launcher/file_opener.h"

#include "platform/process/process.h"

namespace solwick {

namespace {

class XdgOpener : public FileOpener {
public:
    bool Open(const std::string& path) override {
        return platform::process::Start("xdg-open", {path}).started;
    }
};

FileOpener* g_opener = nullptr;

}  // namespace

FileOpener& CurrentFileOpener() {
    static XdgOpener fallback;
    return g_opener ? *g_opener : fallback;
}

FileOpener* InstallFileOpener(FileOpener* opener) {
    FileOpener* previous = g_opener;
    g_opener = opener;
    return previous;
}

}  // namespace solwick
