#pragma once
// A fake host for the script interpreter: a small "Tabulon" object whose
// members keep cells in a map and record every call, a fixed clock, a
// message box answering from a queue, and a stop flag. The fuzz harness
// uses it too, so it needs nothing but the interpreter.
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/dispatch.h"
#include "report/content/vbscript/script_site.h"

namespace tabulon::vbscript::testing {

// A dispatch object made of named members; each member checks its own
// argument count and answers through a function.
class FakeObject final : public platform::com::IDispatch {
public:
    using Body = std::function<platform::com::HRESULT(
        uint16_t flags, std::span<platform::com::Variant> args, platform::com::Variant* result,
        platform::com::ExcepInfo* excep)>;
    struct Member {
        std::u16string name;
        size_t argc;  // arguments of a call; a property put passes one more
        Body body;
    };
    std::vector<Member> members;
    std::vector<std::string> calls;  // "SetCellValue(I4 1, I4 1, BSTR \"x\")"

    void Add(std::u16string name, size_t argc, Body body) {
        members.push_back({std::move(name), argc, std::move(body)});
    }

    platform::com::HRESULT QueryInterface(const platform::com::Guid& iid, void** object) override {
        if (iid == platform::com::IID_IUnknown || iid == platform::com::IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return platform::com::S_OK;
        }
        *object = nullptr;
        return platform::com::E_NOINTERFACE;
    }
    // Owned by the test (or the harness); counted only to check balance.
    uint32_t AddRef() override { return ++refs; }
    uint32_t Release() override { return --refs; }
    platform::com::HRESULT GetTypeInfoCount(uint32_t& count) override {
        count = 0;
        return platform::com::S_OK;
    }
    platform::com::HRESULT GetTypeInfo(uint32_t, void** info) override {
        if (info) *info = nullptr;
        return platform::com::E_NOTIMPL;
    }
    platform::com::HRESULT GetIDsOfNames(std::span<const std::u16string_view> names,
                                         int32_t* dispids) override {
        if (names.empty()) return platform::com::S_OK;
        for (size_t i = 0; i < names.size(); ++i) dispids[i] = platform::com::DISPID_UNKNOWN;
        for (size_t i = 0; i < members.size(); ++i)
            if (platform::com::EqualsIgnoringAsciiCase(members[i].name, names[0]))
                dispids[0] = static_cast<int32_t>(i + 1);
        return dispids[0] == platform::com::DISPID_UNKNOWN ? platform::com::DISP_E_UNKNOWNNAME
                                                           : platform::com::S_OK;
    }
    platform::com::HRESULT Invoke(int32_t dispid, uint16_t flags,
                                  std::span<platform::com::Variant> args,
                                  platform::com::Variant* result, platform::com::ExcepInfo* excep,
                                  uint32_t*) override {
        if (result) *result = platform::com::Variant();
        if (dispid < 1 || static_cast<size_t>(dispid) > members.size())
            return platform::com::DISP_E_MEMBERNOTFOUND;
        const Member& m = members[static_cast<size_t>(dispid) - 1];
        const bool put =
            flags & (platform::com::DISPATCH_PROPERTYPUT | platform::com::DISPATCH_PROPERTYPUTREF);
        std::string call = platform::com::Utf16ToUtf8(m.name) + (put ? "=(" : "(");
        for (size_t i = 0; i < args.size(); ++i)
            call += (i ? ", " : "") + args[i].Deref().Describe();
        calls.push_back(call + ")");
        if (args.size() != m.argc + (put ? 1 : 0)) return platform::com::DISP_E_BADPARAMCOUNT;
        return m.body(flags, args, result, excep);
    }

    uint32_t refs = 1;
};

// The fake "Tabulon": cells by (column, row), ColCount, GetCellScript and
// GetSelectCell with out parameters, Replace with eight arguments, a Font
// object with a Name, and SaveReport, which refuses a script.
class FakeTabulon {
public:
    std::map<std::pair<int32_t, int32_t>, std::u16string> cells;
    int32_t colCount = 10;
    FakeObject object, font;
    std::u16string fontName = u"宋体";

    FakeTabulon() {
        using namespace platform::com;
        object.Add(u"SetCellValue", 3,
                   [this](uint16_t, std::span<Variant> a, Variant*, ExcepInfo*) {
                       int32_t c, r;
                       std::u16string v;
                       if (ToInt32(a[0], c) || ToInt32(a[1], r) || ToString(a[2], v))
                           return DISP_E_TYPEMISMATCH;
                       cells[{c, r}] = v;
                       return S_OK;
                   });
        object.Add(u"GetCellValue", 2,
                   [this](uint16_t, std::span<Variant> a, Variant* result, ExcepInfo*) {
                       int32_t c, r;
                       if (ToInt32(a[0], c) || ToInt32(a[1], r)) return DISP_E_TYPEMISMATCH;
                       if (result) *result = Variant::String(cells[{c, r}]);
                       return S_OK;
                   });
        object.Add(u"ColCount", 0,
                   [this](uint16_t flags, std::span<Variant> a, Variant* result, ExcepInfo*) {
                       if (flags & DISPATCH_PROPERTYPUT) return ToInt32(a[0], colCount);
                       if (result) *result = Variant::I4(colCount);
                       return S_OK;
                   });
        object.Add(u"GetCellScript", 4,
                   [this](uint16_t, std::span<Variant> a, Variant*, ExcepInfo*) {
                       int32_t c, r;
                       if (ToInt32(a[0], c) || ToInt32(a[1], r)) return DISP_E_TYPEMISMATCH;
                       if (a[2].IsRef()) a[2].Deref() = Variant::I4(1);
                       if (a[3].IsRef())
                           a[3].Deref() = Variant::String(u"script of " + cells[{c, r}]);
                       return S_OK;
                   });
        object.Add(u"GetSelectCell", 4, [](uint16_t, std::span<Variant> a, Variant*, ExcepInfo*) {
            for (size_t i = 0; i < 4; ++i)
                if (a[i].IsRef()) a[i].Deref() = Variant::I4(static_cast<int32_t>(i + 2));
            return S_OK;
        });
        object.Add(u"Replace", 8, [](uint16_t, std::span<Variant>, Variant* result, ExcepInfo*) {
            if (result) *result = Variant::I4(1);
            return S_OK;
        });
        object.Add(u"Font", 0, [this](uint16_t, std::span<Variant>, Variant* result, ExcepInfo*) {
            if (result) *result = Variant::Object(&font);
            return S_OK;
        });
        object.Add(u"SaveReport", 1, [](uint16_t, std::span<Variant>, Variant*, ExcepInfo* excep) {
            if (excep) {
                excep->scode = E_FAIL;
                excep->description = u"不允许脚本调用SaveReport";
            }
            return DISP_E_EXCEPTION;
        });
        font.Add(u"Name", 0,
                 [this](uint16_t flags, std::span<Variant> a, Variant* result, ExcepInfo*) {
                     if (flags & DISPATCH_PROPERTYPUT) return ToString(a[0], fontName);
                     if (result) *result = Variant::String(fontName);
                     return S_OK;
                 });
    }
};

class FakeSite : public IScriptSite {
public:
    FakeTabulon tabulon;
    bool withObject = true;
    LocalTime now{2024, 3, 15, 10, 20, 30, 250};
    std::vector<MessageRequest> messages;
    std::deque<MessageAnswer> answers;  // none left: Ok
    std::function<void()> onMessage;    // runs while a message is "shown"
    std::atomic<bool> stop{false};

    platform::com::IDispatch* ScriptObject() override {
        return withObject ? &tabulon.object : nullptr;
    }
    platform::com::HRESULT GetMemberId(std::u16string_view name, int32_t& dispid) override {
        return tabulon.object.GetIDsOfNames(std::span<const std::u16string_view>(&name, 1),
                                            &dispid);
    }
    platform::com::HRESULT InvokeMember(int32_t dispid, uint16_t flags,
                                        std::span<platform::com::Variant> args,
                                        platform::com::Variant* result,
                                        platform::com::ExcepInfo* excep,
                                        uint32_t* argError) override {
        return tabulon.object.Invoke(dispid, flags, args, result, excep, argError);
    }
    LocalTime Now() override { return now; }
    MessageAnswer ShowMessage(const MessageRequest& request) override {
        messages.push_back(request);
        if (onMessage) onMessage();
        if (answers.empty()) return MessageAnswer::Ok;
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    const std::atomic<bool>* StopFlag() override { return &stop; }
    TDateSettings DateForms() override { return MakeDateSettings("yyyy-m-d", "hh:nn:ss"); }
};

}  // namespace tabulon::vbscript::testing
