#include "platform/com/server.h"

#include <dlfcn.h>

#include <map>

#include "platform/com/registry.h"

namespace platform::com {

void* ComponentExport(const std::string& libraryPath, const char* name, std::string* error) {
    // RTLD_NODELETE: the library stays mapped for the life of the process,
    // whatever closes it, because objects it made may still be alive.
    static std::map<std::string, void*> loaded;
    void*& handle = loaded[libraryPath];
    if (!handle) {
        handle = ::dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle) {
            const char* why = ::dlerror();
            if (error) *error = "cannot load " + libraryPath + ": " + (why ? why : "unknown error");
            loaded.erase(libraryPath);
            return nullptr;
        }
    }
    void* symbol = ::dlsym(handle, name);
    if (!symbol && error) *error = libraryPath + " does not export " + name;
    return symbol;
}

HRESULT CreateInstance(std::string_view clsidOrProgId, const Guid& iid, void** object,
                       std::string* error) {
    if (!object) return E_POINTER;
    *object = nullptr;
    ClassRecord record;
    HRESULT hr = LookupClass(clsidOrProgId, record, error);
    if (Failed(hr)) return hr;
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(
        ComponentExport(record.server, "DllGetClassObject", error));
    if (!getClassObject) return E_FAIL;
    ComPtr<IClassFactory> factory;
    hr = getClassObject(record.clsid, IID_IClassFactory, factory.ReceiveVoid());
    if (Failed(hr) || !factory) {
        if (error) *error = record.server + " has no class factory for " + FormatGuid(record.clsid);
        return Failed(hr) ? hr : E_FAIL;
    }
    hr = factory->CreateInstance(nullptr, iid, object);
    if (Failed(hr) && error) *error = "the class factory of " + FormatGuid(record.clsid) + " failed";
    return hr;
}

}  // namespace platform::com
