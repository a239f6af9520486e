// The library's entry points: self-registration into the suite's registry
// file, the class factory, and the count of live objects.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <atomic>

#include "platform/com/registry.h"
#include "platform/com/server.h"
#include "report/grid/module.h"
#include "report/grid/tabulon_control.h"

// C linkage keeps the names unmangled, so that a host can look them up by name; default visibility
// exports them even when the library is built with hidden symbols.
#define TABULON_EXPORT extern "C" __attribute__((visibility("default")))

namespace tabulon {

using namespace platform::com;

namespace {

std::atomic<int> g_objects{0};
std::atomic<int> g_locks{0};

class ClassFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(const Guid& iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The factory lives as long as the library.
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }

    HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        TabulonControl* control;
        // An exception must not cross the interface to the host, which expects a result code.
        try {
            control = new TabulonControl();
        } catch (const std::exception&) {
            return E_FAIL;
        }
        HRESULT hr = control->QueryInterface(iid, object);
        // Gives up the reference held since construction. After a successful QueryInterface the
        // caller's reference keeps the object; after a failed one this call destroys it.
        control->Release();
        return hr;
    }
    HRESULT LockServer(bool lock) override {
        ModuleLock(lock);
        return S_OK;
    }
};

ClassFactory g_factory;

// The absolute path of this library, from the loaded image.
std::string LibraryPath() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&LibraryPath), &info) || !info.dli_fname) return {};
    char resolved[PATH_MAX];
    // The loader may report a relative path or a link. The record needs a path that holds from any
    // working directory. Each failure here gives an empty string.
    if (!realpath(info.dli_fname, resolved)) return {};
    return resolved;
}

}  // namespace

void ModuleObjectCreated() { ++g_objects; }
void ModuleObjectDestroyed() { --g_objects; }
void ModuleLock(bool lock) {
    if (lock)
        ++g_locks;
    else if (g_locks > 0)
        --g_locks;
}
bool ModuleInUse() { return g_objects > 0 || g_locks > 0; }

}  // namespace tabulon

using namespace tabulon;

TABULON_EXPORT HRESULT DllRegisterServer() {
    ClassRecord record;
    record.clsid = CLSID_Tabulon;
    record.progId = kTabulonProgId;
    record.server = LibraryPath();
    record.threadingModel = "Apartment";
    record.typeLib = LIBID_Tabulon;
    record.version = kTypeLibraryVersion;
    // Tested before anything is written: a record without a server path is not registered.
    if (record.server.empty()) return E_FAIL;
    HRESULT hr = RegisterClassRecord(record);
    return Failed(hr) ? E_FAIL : S_OK;
}

TABULON_EXPORT HRESULT DllUnregisterServer() {
    HRESULT hr = UnregisterClassRecord(CLSID_Tabulon);
    return Failed(hr) ? E_FAIL : S_OK;
}

TABULON_EXPORT HRESULT DllGetClassObject(const Guid& clsid, const Guid& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // The out pointer is already null here, so a caller that ignores the result finds no stale
    // pointer.
    if (!(clsid == CLSID_Tabulon)) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}

// S_FALSE asks the host to keep the library loaded: an object or a lock is still counted.
TABULON_EXPORT HRESULT DllCanUnloadNow() { return ModuleInUse() ? S_FALSE : S_OK; }

// The signatures hosts look the entry points up with.
static_assert(std::is_same_v<decltype(&DllRegisterServer), DllRegisterServerFn>);
static_assert(std::is_same_v<decltype(&DllUnregisterServer), DllUnregisterServerFn>);
static_assert(std::is_same_v<decltype(&DllGetClassObject), DllGetClassObjectFn>);
static_assert(std::is_same_v<decltype(&DllCanUnloadNow), DllCanUnloadNowFn>);
