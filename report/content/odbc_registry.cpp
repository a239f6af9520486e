#include "report/content/odbc_registry.h"

#include <dlfcn.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace tabulon {

namespace {

// The two calls of the installer's interface used here (odbcinst.h).
using TGetInstalledDrivers = int (*)(char* buffer, unsigned short size, unsigned short* used);
using TGetProfileString = int (*)(const char* section, const char* entry, const char* fallback,
                                  char* buffer, int size, const char* file);

struct TInstaller {
    TGetInstalledDrivers installed = nullptr;
    TGetProfileString profile = nullptr;
};

// Loaded once and kept for the process, as the driver manager keeps it.
const TInstaller* Installer() {
    static const TInstaller installer = [] {
        TInstaller i;
        void* library = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return i;
        i.installed =
            reinterpret_cast<TGetInstalledDrivers>(dlsym(library, "SQLGetInstalledDrivers"));
        i.profile =
            reinterpret_cast<TGetProfileString>(dlsym(library, "SQLGetPrivateProfileString"));
        if (!i.installed || !i.profile) i = {};
        return i;
    }();
    return installer.installed ? &installer : nullptr;
}

std::string ProfileString(const TInstaller& i, const std::string& section, const char* entry,
                          const char* file) {
    std::vector<char> buffer(4096);
    const int n =
        i.profile(section.c_str(), entry, "", buffer.data(), static_cast<int>(buffer.size()), file);
    if (n <= 0) return {};
    buffer.back() = '\0';
    return std::string(buffer.data());
}

}  // namespace

std::optional<std::string> RegisteredOdbcDriver(const std::string& name) {
    const TInstaller* i = Installer();
    if (!i || name.empty()) return std::nullopt;
    // The names as a list of texts, each ended by NUL, the list by another.
    std::vector<char> buffer(65535);
    unsigned short used = 0;
    if (!i->installed(buffer.data(), static_cast<unsigned short>(buffer.size() - 1), &used))
        return std::nullopt;
    bool listed = false;
    const char* end = buffer.data() + buffer.size();
    for (const char* p = buffer.data(); p < end && *p && !listed;) {
        const std::string_view listedName(p, strnlen(p, static_cast<size_t>(end - p)));
        listed = listedName == name;
        p += listedName.size() + 1;
    }
    if (!listed) return std::nullopt;
    // The driver manager's own look-up: Driver64 first, then Driver.
    for (const char* entry : {"Driver64", "Driver"}) {
        std::string library = ProfileString(*i, name, entry, "ODBCINST.INI");
        if (!library.empty()) return library;
    }
    return std::nullopt;
}

std::string DataSourceEntry(const std::string& dsn, const std::string& entry) {
    const TInstaller* i = Installer();
    return i && !dsn.empty() ? ProfileString(*i, dsn, entry.c_str(), "ODBC.INI") : std::string();
}

}  // namespace tabulon
