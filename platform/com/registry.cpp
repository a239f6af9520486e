#include "platform/com/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::com {

namespace {

constexpr std::string_view kHeader = "SolwickComRegistry 1";
constexpr size_t kMaxFileSize = 1 << 20;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// A value holds no control characters (they would break the line format).
bool IsCleanValue(std::string_view v) {
    for (char c : v)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadFile(const std::string& path, std::string& text, std::string& error) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return ReadResult::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = SystemError("cannot read the component registry", path);
        return ReadResult::Failed;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    if (text.size() > kMaxFileSize) {
        error = "the component registry " + path + " is too large";
        return ReadResult::Failed;
    }
    return ReadResult::Ok;
}

// Holds the writers' lock for its lifetime.
class WriterLock {
public:
    explicit WriterLock(const std::string& path) {
        std::string lockPath = path + ".lock";
        fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            error_ = SystemError("cannot lock the component registry", lockPath);
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                error_ = SystemError("cannot lock the component registry", lockPath);
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~WriterLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    bool Held() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes `text` to "<path>.tmp" and renames it over `path`.
bool ReplaceFile(const std::string& path, const std::string& text, std::string& error) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = SystemError("cannot write the component registry", tmp);
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = SystemError("cannot write the component registry", tmp);
    if (::close(fd) != 0 && ok) {
        error = SystemError("cannot write the component registry", tmp);
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        error = SystemError("cannot replace the component registry", path);
        ok = false;
    }
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

// Runs `edit` on the current records under the writers' lock and writes the
// result back when it changed them or the file was damaged (a damaged file
// counts as empty).
template <class Edit>
HRESULT EditRegistry(Edit edit, std::string* error) {
    std::string path = RegistryPath();
    std::string message;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    WriterLock lock(path);
    if (!lock.Held()) {
        if (error) *error = lock.Error();
        return E_FAIL;
    }
    std::string text;
    std::vector<ClassRecord> records;
    bool damaged = false;
    switch (ReadFile(path, text, message)) {
        case ReadResult::Failed:
            if (error) *error = message;
            return E_FAIL;
        case ReadResult::Missing: break;
        case ReadResult::Ok: damaged = !ParseRegistry(text, records, message); break;
    }
    if (!edit(records) && !damaged) return S_OK;
    if (!ReplaceFile(path, FormatRegistry(records), message)) {
        if (error) *error = message;
        return E_FAIL;
    }
    return S_OK;
}

}  // namespace

std::string RegistryPath() {
    if (const char* env = std::getenv(kRegistryEnvironment); env && *env) return env;
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        config = std::string(home) + "/.config";
    } else {
        config = "/tmp";
    }
    return config + "/solwick/com-registry";
}

void SetRegistryPath(const std::string& path) { ::setenv(kRegistryEnvironment, path.c_str(), 1); }

std::string FormatRegistry(const std::vector<ClassRecord>& records) {
    std::string out(kHeader);
    out += '\n';
    for (const ClassRecord& r : records) {
        out += "\n[" + FormatGuid(r.clsid) + "]\n";
        out += "ProgID=" + r.progId + "\n";
        out += "Server=" + r.server + "\n";
        out += "ThreadingModel=" + r.threadingModel + "\n";
        out += "TypeLib=" + FormatGuid(r.typeLib) + "\n";
        out += "Version=" + r.version + "\n";
    }
    return out;
}

bool ParseRegistry(std::string_view text, std::vector<ClassRecord>& records, std::string& error) {
    records.clear();
    static constexpr const char* kKeys[] = {"ProgID", "Server", "ThreadingModel", "TypeLib",
                                            "Version"};
    constexpr unsigned kAllKeys = (1u << 5) - 1;
    ClassRecord current;
    unsigned seen = 0;
    bool inRecord = false;
    size_t lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        records.clear();
        return false;
    };
    auto finish = [&]() {
        if (!inRecord) return true;
        if (seen != kAllKeys) return fail("the record " + FormatGuid(current.clsid) + " is incomplete");
        for (const ClassRecord& r : records) {
            if (r.clsid == current.clsid) return fail("the class " + FormatGuid(r.clsid) + " is listed twice");
            if (EqualsIgnoringCase(r.progId, current.progId))
                return fail("the ProgID " + r.progId + " is listed twice");
        }
        records.push_back(current);
        return true;
    };
    if (text.empty()) return fail("the file is empty");
    if (text.back() != '\n') {
        lineNo = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        return fail("the file is cut off");
    }
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        ++lineNo;
        if (lineNo == 1) {
            if (line != kHeader) return fail("not a component registry");
            continue;
        }
        if (line.empty()) continue;
        if (!IsCleanValue(line)) return fail("control characters");
        if (line.front() == '[') {
            if (!finish()) return false;
            auto guid = line.back() == ']' ? ParseGuid(line.substr(1, line.size() - 2)) : std::nullopt;
            if (!guid) return fail("a class identifier in braces is expected");
            current = ClassRecord{};
            current.clsid = *guid;
            seen = 0;
            inRecord = true;
            continue;
        }
        if (!inRecord) return fail("a value outside a record");
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) return fail("\"key=value\" is expected");
        std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        int k = -1;
        for (int i = 0; i < 5; ++i)
            if (key == kKeys[i]) k = i;
        if (k < 0) return fail("unknown key " + std::string(key));
        if (seen & (1u << k)) return fail("the key " + std::string(key) + " is repeated");
        seen |= 1u << k;
        if (value.empty()) return fail("the value of " + std::string(key) + " is empty");
        switch (k) {
            case 0: current.progId = value; break;
            case 1:
                if (value.front() != '/') return fail("the server path is not absolute");
                current.server = value;
                break;
            case 2: current.threadingModel = value; break;
            case 3: {
                auto lib = ParseGuid(value);
                if (!lib) return fail("the type library identifier is malformed");
                current.typeLib = *lib;
                break;
            }
            case 4: current.version = value; break;
        }
    }
    return finish();
}

HRESULT RegisterClassRecord(const ClassRecord& record, std::string* error) {
    if (!IsCleanValue(record.progId) || !IsCleanValue(record.server) ||
        !IsCleanValue(record.threadingModel) || !IsCleanValue(record.version) ||
        record.progId.empty() || record.server.empty() || record.server.front() != '/') {
        if (error) *error = "the class record is not fit to be registered";
        return E_INVALIDARG;
    }
    return EditRegistry(
        [&](std::vector<ClassRecord>& records) {
            std::erase_if(records, [&](const ClassRecord& r) {
                return r.clsid == record.clsid || EqualsIgnoringCase(r.progId, record.progId);
            });
            records.push_back(record);
            return true;
        },
        error);
}

HRESULT UnregisterClassRecord(const Guid& clsid, std::string* error) {
    return EditRegistry(
        [&](std::vector<ClassRecord>& records) {
            return std::erase_if(records, [&](const ClassRecord& r) { return r.clsid == clsid; }) > 0;
        },
        error);
}

HRESULT LookupClass(std::string_view clsidOrProgId, ClassRecord& record, std::string* error) {
    std::string path = RegistryPath();
    std::string text, message;
    switch (ReadFile(path, text, message)) {
        case ReadResult::Missing:
            if (error) *error = "no component is registered (" + path + " does not exist)";
            return REGDB_E_CLASSNOTREG;
        case ReadResult::Failed:
            if (error) *error = message;
            return E_FAIL;
        case ReadResult::Ok: break;
    }
    std::vector<ClassRecord> records;
    if (!ParseRegistry(text, records, message)) {
        if (error) *error = "the component registry " + path + " is damaged: " + message;
        return E_FAIL;
    }
    auto clsid = ParseGuid(clsidOrProgId);
    for (const ClassRecord& r : records) {
        if (clsid ? r.clsid == *clsid : EqualsIgnoringCase(r.progId, clsidOrProgId)) {
            record = r;
            return S_OK;
        }
    }
    if (error) *error = "the class " + std::string(clsidOrProgId) + " is not registered";
    return REGDB_E_CLASSNOTREG;
}

}  // namespace platform::com
