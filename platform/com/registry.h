#pragma once
// The suite's own registry of in-process components: one small text file per
// user that records, for each registered class, its ProgID, the library that
// serves it and its type library. Component libraries write their record
// from DllRegisterServer; hosts look classes up to create them.
//
// The file is $SOLWICK_COM_REGISTRY when that is set, else
// $XDG_CONFIG_HOME/solwick/com-registry (~/.config when XDG_CONFIG_HOME is
// unset). Writers hold an advisory lock on "<file>.lock" and replace the file
// by renaming "<file>.tmp" over it, so readers never see half a file and two
// programs registering at once do not lose each other's records.
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/result.h"

namespace platform::com {

struct ClassRecord {
    Guid clsid;
    std::string progId;          // "Tabulon.Tabulon"
    std::string server;          // absolute path of the library
    std::string threadingModel;  // "Apartment"
    Guid typeLib;
    std::string version;  // of the type library: "1.0"

    friend bool operator==(const ClassRecord&, const ClassRecord&) = default;
};

// The environment variable that moves the file.
inline constexpr const char* kRegistryEnvironment = "SOLWICK_COM_REGISTRY";

// Where the file is now.
std::string RegistryPath();
// The host-side setting: moves the file for this process and for every
// component library it loads (they read the same environment).
void SetRegistryPath(const std::string& path);

// Text form. Parsing is strict: false with a message naming the line for
// anything but a well-formed file.
std::string FormatRegistry(const std::vector<ClassRecord>& records);
bool ParseRegistry(std::string_view text, std::vector<ClassRecord>& records, std::string& error);

// Adds or replaces the record of `record.clsid` (and drops another class's
// record that claims the same ProgID). A damaged file is replaced by a good
// one. E_FAIL with `error` when the file cannot be written; the previous
// file then stays as it was.
HRESULT RegisterClassRecord(const ClassRecord& record, std::string* error = nullptr);
// Removes the record of `clsid`; S_OK when there is none.
HRESULT UnregisterClassRecord(const Guid& clsid, std::string* error = nullptr);

// Finds a class by CLSID ("{...}") or ProgID, letter case ignored.
// REGDB_E_CLASSNOTREG when it is not registered (or there is no file);
// E_FAIL with `error` when the file cannot be read or is damaged.
HRESULT LookupClass(std::string_view clsidOrProgId, ClassRecord& record,
                    std::string* error = nullptr);

}  // namespace platform::com
