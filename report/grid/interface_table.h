#pragma once
// The member table of ITabulon as data (generated from itabulon.table): the
// members, their accessors in slot order with a thunk that calls each through
// the interface, the events, and the names the script engines publish.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"
#include "tabulon/itabulon.h"

namespace tabulon {
class ITabulonEvents;
}

namespace tabulon::iface {

enum class Area : uint8_t { Grid, Content, Storage };
enum class AccessorKind : uint8_t { Method, Get, Put, PutRef };
enum class ParamType : uint8_t { Integer, SmallInt, String, Boolean, OleColor, OleFont, Enum };
enum class Direction : uint8_t { In, Out, InOut, Retval, Var };

struct ParamInfo {
    const char* name;
    ParamType type;
    Direction direction;
    const char* typeName;  // as the table writes it: "Integer", "TxPrintScale", ...
};

// Reads the Variant arguments of one call and writes back its outs and
// retval. Read* coerce (see platform/com/variant.h) and remember the failing
// argument; Write* store into a by-reference argument and ignore others.
class ArgPack {
public:
    ArgPack(std::span<platform::com::Variant> args, platform::com::Variant* result)
        : args_(args), result_(result) {}

    platform::com::HRESULT Read(size_t i, int32_t& v);
    platform::com::HRESULT Read(size_t i, int16_t& v);
    platform::com::HRESULT Read(size_t i, uint32_t& v);
    platform::com::HRESULT Read(size_t i, bool& v);
    platform::com::HRESULT Read(size_t i, std::u16string& v);
    platform::com::HRESULT Read(size_t i, platform::com::IDispatch*& v);

    void Write(size_t i, int32_t v) { Store(i, platform::com::Variant::I4(v)); }
    void Write(size_t i, int16_t v) { Store(i, platform::com::Variant::I2(v)); }
    void Write(size_t i, uint32_t v) { Store(i, platform::com::Variant::I4(static_cast<int32_t>(v))); }
    void Write(size_t i, bool v) { Store(i, platform::com::Variant::Bool(v)); }
    void Write(size_t i, const std::u16string& v) { Store(i, platform::com::Variant::String(v)); }
    void Write(size_t i, platform::com::IDispatch* v) { Store(i, platform::com::Variant::Object(v)); }

    template <class T>
    void Return(T v) {
        if (result_) *result_ = Convert(v);
    }

    uint32_t FailedArg() const { return failed_; }

private:
    void Store(size_t i, platform::com::Variant v);
    platform::com::HRESULT Check(size_t i, platform::com::HRESULT hr);
    static platform::com::Variant Convert(int32_t v) { return platform::com::Variant::I4(v); }
    static platform::com::Variant Convert(int16_t v) { return platform::com::Variant::I2(v); }
    static platform::com::Variant Convert(uint32_t v) { return platform::com::Variant::I4(static_cast<int32_t>(v)); }
    static platform::com::Variant Convert(bool v) { return platform::com::Variant::Bool(v); }
    static platform::com::Variant Convert(const std::u16string& v) { return platform::com::Variant::String(v); }
    static platform::com::Variant Convert(platform::com::IDispatch* v) { return platform::com::Variant::Object(v); }

    std::span<platform::com::Variant> args_;
    platform::com::Variant* result_;
    uint32_t failed_ = 0;
};

using Thunk = platform::com::HRESULT (*)(ITabulon& target, ArgPack& args);

struct AccessorInfo {
    int16_t member;  // index into Members()
    AccessorKind kind;
    int16_t slot;
    uint8_t argc;  // arguments a call passes: the parameters but the retval
    bool hasRetval;
    const ParamInfo* params;
    uint8_t paramCount;
    const char* cppName;  // "get_Saved", "NewReport"
    Thunk thunk;
};

struct MemberInfo {
    const char* name;
    const char16_t* wideName;
    int32_t dispid;
    Area area;
    bool built;
    // Writes files or opens databases: a script or a button action may call
    // it only while the host trusts the report's content.
    bool guarded;
    bool isProperty;
    int16_t firstAccessor;  // index into Accessors()
    uint8_t accessorCount;
};

struct EventInfo {
    const char* name;
    int32_t dispid;
    const ParamInfo* params;
    uint8_t paramCount;
};

std::span<const MemberInfo> Members();
// In slot order: Accessors()[i].slot == 7 + i.
std::span<const AccessorInfo> Accessors();
// In the event interface's order.
std::span<const EventInfo> Events();
// Member names in slot order, for a script's global name space.
std::span<const char* const> ScriptGlobalNames();

const MemberInfo* FindMemberByDispid(int32_t dispid);
// Names compared ignoring ASCII case.
const MemberInfo* FindMemberByName(std::u16string_view name);

// Events sent to a host's dispatch sink by identifier.
std::unique_ptr<ITabulonEvents> MakeDispatchEventSink(
    platform::com::ComPtr<platform::com::IDispatch> sink);

// Late binding over any ITabulon: the member found by `dispid` and `flags`,
// its arguments checked and coerced, the call made through the interface,
// outs and retval written back. A failing result with a text, and E_FAIL,
// becomes DISP_E_EXCEPTION with the member's code and text in `excep`.
// `errorText` supplies the text of the member's failure.
platform::com::HRESULT Invoke(ITabulon& target, int32_t dispid, uint16_t flags,
                              std::span<platform::com::Variant> args,
                              platform::com::Variant* result, platform::com::ExcepInfo* excep,
                              uint32_t* argError, const std::u16string* errorText = nullptr);
platform::com::HRESULT GetIDsOfNames(std::span<const std::u16string_view> names, int32_t* dispids);

}  // namespace tabulon::iface
