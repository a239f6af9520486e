#pragma once
// The entry points an in-process component library exports (extern "C"),
// and the host-side creation of a component by CLSID or ProgID.
#include <string>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/result.h"
#include "platform/com/unknown.h"

namespace platform::com {

// Exported by every component library under these names.
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
using DllGetClassObjectFn = HRESULT (*)(const Guid& clsid, const Guid& iid, void** object);
// S_OK when no object of the library and no factory lock is alive, else
// S_FALSE. Libraries are never unloaded here (their Qt objects would outlive
// the code), so this only reports.
using DllCanUnloadNowFn = HRESULT (*)();

// Creates an instance of a registered class by CLSID ("{...}") or ProgID
// (letter case ignored): looks its record up in the registry file, loads its
// library (once; never unloaded), asks the library's class factory for a new
// object and returns the interface `iid` of it with one reference.
// REGDB_E_CLASSNOTREG when the class is not registered; E_FAIL with `error`
// when the registry is damaged or the library cannot be loaded; otherwise the
// factory's result.
HRESULT CreateInstance(std::string_view clsidOrProgId, const Guid& iid, void** object,
                       std::string* error = nullptr);

template <class T>
HRESULT CreateInstance(std::string_view clsidOrProgId, const Guid& iid, ComPtr<T>& object,
                       std::string* error = nullptr) {
    return CreateInstance(clsidOrProgId, iid, object.ReceiveVoid(), error);
}

// Loads a component library (once; never unloaded) and returns one of its
// exports, or null with `error`.
void* ComponentExport(const std::string& libraryPath, const char* name, std::string* error);

}  // namespace platform::com
