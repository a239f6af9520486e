#pragma once
// Late binding: a member is found by name (GetIDsOfNames) and called by its
// dispatch identifier with Variant arguments (Invoke). Script engines and
// hosts that bind events by identifier use it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/unknown.h"
#include "platform/com/variant.h"

namespace platform::com {

// What Invoke is asked to do; a method may also be called with DISPATCH_PROPERTYGET, as
// script engines do.
inline constexpr uint16_t DISPATCH_METHOD = 1;
inline constexpr uint16_t DISPATCH_PROPERTYGET = 2;
inline constexpr uint16_t DISPATCH_PROPERTYPUT = 4;
inline constexpr uint16_t DISPATCH_PROPERTYPUTREF = 8;

inline constexpr int32_t DISPID_UNKNOWN = -1;

// Filled when Invoke returns DISP_E_EXCEPTION (or another failure with a
// text): the member's own result and its error text.
struct ExcepInfo {
    HRESULT scode = S_OK;
    std::u16string source;
    std::u16string description;
};

class IDispatch : public IUnknown {
public:
    // No type information is published: 0 and E_NOTIMPL.
    virtual HRESULT GetTypeInfoCount(uint32_t& count) = 0;
    virtual HRESULT GetTypeInfo(uint32_t index, void** info) = 0;
    // `dispids` receives one identifier per name. The first name is the
    // member; further names would be parameter names, which are not
    // supported (DISPID_UNKNOWN and DISP_E_UNKNOWNNAME).
    virtual HRESULT GetIDsOfNames(std::span<const std::u16string_view> names,
                                  int32_t* dispids) = 0;
    // `args` in natural order (first parameter first), no named arguments;
    // the value of a property put is the last argument. `result` (may be
    // null) receives a getter's value or a method's retval. On failure
    // `argError` (may be null) names the argument at fault, and `excep`
    // (may be null) the error text.
    virtual HRESULT Invoke(int32_t dispid, uint16_t flags, std::span<Variant> args,
                           Variant* result, ExcepInfo* excep, uint32_t* argError) = 0;

protected:
    ~IDispatch() = default;
};

// Calls a member by name: GetIDsOfNames, then Invoke.
HRESULT InvokeByName(IDispatch& target, std::u16string_view name, uint16_t flags,
                     std::span<Variant> args, Variant* result, ExcepInfo* excep = nullptr);

}  // namespace platform::com
