// Late binding of ITabulon over the generated member table.
#include "platform/com/dispatch.h"

#include "report/grid/interface_table.h"

namespace tabulon::iface {

using namespace platform::com;

HRESULT ArgPack::Check(size_t i, HRESULT hr) {
    if (hr != S_OK) failed_ = static_cast<uint32_t>(i);
    return hr;
}

HRESULT ArgPack::Read(size_t i, int32_t& v) { return Check(i, ToInt32(args_[i], v)); }
HRESULT ArgPack::Read(size_t i, int16_t& v) { return Check(i, ToInt16(args_[i], v)); }
HRESULT ArgPack::Read(size_t i, uint32_t& v) { return Check(i, ToUInt32(args_[i], v)); }
HRESULT ArgPack::Read(size_t i, bool& v) { return Check(i, ToBool(args_[i], v)); }
HRESULT ArgPack::Read(size_t i, std::u16string& v) { return Check(i, ToString(args_[i], v)); }
HRESULT ArgPack::Read(size_t i, IDispatch*& v) { return Check(i, ToObject(args_[i], v)); }

void ArgPack::Store(size_t i, Variant v) {
    Variant& arg = args_[i];
    if (arg.IsRef() && arg.AsRef()) arg.Deref() = std::move(v);
}

namespace {

const AccessorInfo* ChooseAccessor(const MemberInfo& m, uint16_t flags) {
    auto accessors = Accessors().subspan(m.firstAccessor, m.accessorCount);
    auto find = [&](AccessorKind kind) -> const AccessorInfo* {
        for (const AccessorInfo& a : accessors)
            if (a.kind == kind) return &a;
        return nullptr;
    };
    if (!m.isProperty)
        return flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET) ? &accessors[0] : nullptr;
    if (flags & DISPATCH_PROPERTYPUTREF) {
        if (const AccessorInfo* a = find(AccessorKind::PutRef)) return a;
        return find(AccessorKind::Put);
    }
    if (flags & DISPATCH_PROPERTYPUT) return find(AccessorKind::Put);
    if (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) return find(AccessorKind::Get);
    return nullptr;
}

}  // namespace

HRESULT Invoke(ITabulon& target, int32_t dispid, uint16_t flags, std::span<Variant> args,
               Variant* result, ExcepInfo* excep, uint32_t* argError,
               const std::u16string* errorText) {
    if (result) *result = Variant();
    const MemberInfo* member = FindMemberByDispid(dispid);
    if (!member) return DISP_E_MEMBERNOTFOUND;
    const AccessorInfo* accessor = ChooseAccessor(*member, flags);
    if (!accessor) return DISP_E_MEMBERNOTFOUND;
    if (args.size() != accessor->argc) return DISP_E_BADPARAMCOUNT;
    ArgPack pack(args, result);
    HRESULT hr = accessor->thunk(target, pack);
    if (hr == DISP_E_TYPEMISMATCH) {
        if (argError) *argError = pack.FailedArg();
        return hr;
    }
    // A failure with a text reaches late-bound callers as an exception:
    // its code and text in the exception information.
    const bool text = errorText && !errorText->empty();
    if (Failed(hr) && excep) {
        excep->scode = hr;
        excep->source = u"Tabulon";
        excep->description = text ? *errorText : std::u16string();
    }
    return Failed(hr) && (text || hr == E_FAIL) ? DISP_E_EXCEPTION : hr;
}

HRESULT GetIDsOfNames(std::span<const std::u16string_view> names, int32_t* dispids) {
    if (names.empty()) return S_OK;
    const MemberInfo* member = FindMemberByName(names[0]);
    dispids[0] = member ? member->dispid : DISPID_UNKNOWN;
    // Parameter names: named arguments are not supported.
    for (size_t i = 1; i < names.size(); ++i) dispids[i] = DISPID_UNKNOWN;
    return member && names.size() == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

}  // namespace tabulon::iface
