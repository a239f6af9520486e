#pragma once
// A base for test doubles and benchmark peers of ITabulon: every member
// answers E_NOTIMPL until overridden, late binding goes through the member
// table, and the double lives on the stack (no reference counting).
#include "report/grid/interface_table.h"
#include "tabulon/itabulon_stub.h"

namespace tabulon {

class TabulonDouble : public TabulonStub {
public:
    platform::com::HRESULT QueryInterface(const platform::com::Guid&, void** object) override {
        if (object) *object = nullptr;
        return platform::com::E_NOINTERFACE;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    platform::com::HRESULT GetTypeInfoCount(uint32_t& count) override {
        count = 0;
        return platform::com::S_OK;
    }
    platform::com::HRESULT GetTypeInfo(uint32_t, void**) override {
        return platform::com::E_NOTIMPL;
    }
    platform::com::HRESULT GetIDsOfNames(std::span<const std::u16string_view> names,
                                         int32_t* dispids) override {
        return iface::GetIDsOfNames(names, dispids);
    }
    platform::com::HRESULT Invoke(int32_t dispid, uint16_t flags,
                                  std::span<platform::com::Variant> args,
                                  platform::com::Variant* result, platform::com::ExcepInfo* excep,
                                  uint32_t* argError) override {
        return iface::Invoke(*this, dispid, flags, args, result, excep, argError);
    }

protected:
    ~TabulonDouble() = default;
};

}  // namespace tabulon
