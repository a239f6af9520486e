#pragma once
// The base interfaces of components: reference counting and interface
// queries (IUnknown), the class factory, and a smart pointer.
//
// Interfaces are abstract classes without data and without a virtual
// destructor, so that their virtual functions take the slots the platform's
// interfaces have (IUnknown 0-2, IDispatch 3-6, then the interface's own).
// An object is freed by its last Release, never by delete through an
// interface.
#include <cstdint>
#include <utility>

#include "platform/com/guid.h"
#include "platform/com/result.h"

namespace platform::com {

class IUnknown {
public:
    // S_OK and an added reference in `object`, or E_NOINTERFACE and null.
    virtual HRESULT QueryInterface(const Guid& iid, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    // `outer` must be null (no aggregation).
    virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** object) = 0;
    // Keeps the server loaded while locked.
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Holds one reference.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Adds a reference to `p`.
    explicit ComPtr(T* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    // Takes over a reference the caller already holds.
    static ComPtr Adopt(T* p) {
        ComPtr c;
        c.p_ = p;
        return c;
    }
    ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~ComPtr() { Reset(); }

    void Reset() {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Hands the reference to the caller.
    T* Detach() { return std::exchange(p_, nullptr); }
    // For out parameters of QueryInterface-like calls: releases what is held.
    void** ReceiveVoid() {
        Reset();
        return reinterpret_cast<void**>(&p_);
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }

private:
    T* p_ = nullptr;
};

// QueryInterface through a ComPtr.
template <class T, class U>
HRESULT QueryTo(U* from, const Guid& iid, ComPtr<T>& to) {
    if (!from) return E_POINTER;
    return from->QueryInterface(iid, to.ReceiveVoid());
}

}  // namespace platform::com
