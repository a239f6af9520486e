// ITabulon as hosts and script engines see it: the member table, vtable
// slots, name lookup, Invoke with every parameter shape, coercions, members
// not built yet, events by dispatch identifier, and the Font object.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstring>
#include <map>
#include <set>

#include "report/grid/interface_table.h"
#include "report/grid/tabulon_double.h"
#include "support/window_keys.h"
#include "tabulon_fixtures.h"

namespace tabulon {
namespace {

using namespace platform::com;
using iface::AccessorKind;

// Vtable position of a virtual member function (Itanium C++ ABI: the
// pointer holds 1 + the byte offset in the vtable).
template <class F>
int VtableSlot(F f) {
    struct {
        uintptr_t ptr;
        ptrdiff_t adj;
    } rep;
    static_assert(sizeof(f) == sizeof(rep));
    std::memcpy(&rep, &f, sizeof rep);
    return static_cast<int>((rep.ptr - 1) / sizeof(void*));
}

const iface::MemberInfo& Member(const char* name) {
    const iface::MemberInfo* m = iface::FindMemberByName(Utf8ToUtf16(name));
    if (!m) throw std::runtime_error(std::string("no member ") + name);
    return *m;
}

int Slot(const char* name, AccessorKind kind = AccessorKind::Method) {
    const iface::MemberInfo& m = Member(name);
    for (const auto& a : iface::Accessors().subspan(m.firstAccessor, m.accessorCount))
        if (a.kind == kind) return a.slot;
    return -1;
}

TEST(MemberTableTest, CountsSlotsAndAccessorOrder) {
    EXPECT_EQ(iface::Members().size(), 289u);
    EXPECT_EQ(iface::Accessors().size(), 380u);
    EXPECT_EQ(kTabulonEntryCount, 380);
    int slot = 7;
    for (const auto& a : iface::Accessors()) EXPECT_EQ(a.slot, slot++);
    EXPECT_EQ(slot, 387);
    for (const auto& m : iface::Members()) {
        auto accessors = iface::Accessors().subspan(m.firstAccessor, m.accessorCount);
        for (size_t i = 1; i < accessors.size(); ++i)
            EXPECT_LT(accessors[i - 1].kind, accessors[i].kind) << m.name;  // get, put, putref
        EXPECT_EQ(m.isProperty, accessors[0].kind != AccessorKind::Method) << m.name;
    }
    EXPECT_EQ(iface::ScriptGlobalNames().size(), 289u);
    EXPECT_EQ(iface::Events().size(), 30u);
}

TEST(MemberTableTest, DispatchIdentifiers) {
    std::set<int> ids;
    for (const auto& m : iface::Members()) EXPECT_TRUE(ids.insert(m.dispid).second) << m.name;
    std::set<int> expected = {-518, -514, -512, -501};
    for (int i = 1; i <= 285; ++i) expected.insert(i);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(Member("Caption").dispid, -518);
    EXPECT_EQ(Member("Color").dispid, -501);
    EXPECT_EQ(Member("Font").dispid, -512);
    EXPECT_EQ(Member("Enabled").dispid, -514);
}

TEST(MemberTableTest, TheEditorsMembersKeepTheirSlotsAndIdentifiers) {
    struct Case {
        const char* name;
        AccessorKind kind;
        int slot, dispid;
    } cases[] = {{"DeleteCol", AccessorKind::Method, 51, 22},
                 {"SetCellFontSize", AccessorKind::Method, 61, 32},
                 {"SetDropCell", AccessorKind::Method, 78, 49},
                 {"SetCellValue", AccessorKind::Method, 114, 87},
                 {"GetCellValue", AccessorKind::Method, 115, 88},
                 {"InvalidatePaint", AccessorKind::Method, 132, 95},
                 {"ValidatePaint", AccessorKind::Method, 133, 96},
                 {"GetSelectCell", AccessorKind::Method, 154, 116},
                 {"SetPoleText", AccessorKind::Method, 258, 192},
                 {"PoleWidth", AccessorKind::Get, 116, 89},
                 {"PoleWidth", AccessorKind::Put, 117, 89},
                 {"ColCount", AccessorKind::Get, 120, 67},
                 {"ColCount", AccessorKind::Put, 121, 67},
                 {"RowCount", AccessorKind::Get, 122, 68},
                 {"RowCount", AccessorKind::Put, 123, 68}};
    for (const Case& c : cases) {
        EXPECT_EQ(Slot(c.name, c.kind), c.slot) << c.name;
        EXPECT_EQ(Member(c.name).dispid, c.dispid) << c.name;
    }
    std::map<std::string, int> events;
    for (const auto& e : iface::Events()) events[e.name] = e.dispid;
    EXPECT_EQ(events["OnDropDown"], 27);
    EXPECT_EQ(events["OnCellLDown"], 28);
    EXPECT_EQ(events["OnSelectChange"], 4);
    EXPECT_EQ(events["OnInputChange"], 8);
    EXPECT_EQ(events["OnPreviewShow"], 30);
}

TEST(MemberTableTest, TheHeaderPutsEveryAccessorInItsSlot) {
    EXPECT_EQ(VtableSlot(&ITabulon::QueryInterface), 0);
    EXPECT_EQ(VtableSlot(&ITabulon::Invoke), 6);
    struct Check {
        const char* name;
        int tableSlot;
        int vtableSlot;
    } checks[] = {
#define SLOT_CHECK(name, slot) {#name, slot, VtableSlot(&ITabulon::name)},
#include TABULON_SLOT_CHECKS
#undef SLOT_CHECK
    };
    ASSERT_EQ(std::size(checks), 380u);
    for (size_t i = 0; i < std::size(checks); ++i) {
        EXPECT_EQ(checks[i].vtableSlot, checks[i].tableSlot) << checks[i].name;
        EXPECT_STREQ(checks[i].name, iface::Accessors()[i].cppName);
    }
}

TEST(NameLookupTest, NamesIgnoreAsciiCase) {
    struct Case {
        const char16_t* name;
        int dispid;
    } cases[] = {{u"deletecol", 22},         {u"EXPLAINALLEXPRESION", 101}, {u"GetFeildOrder", 233},
                 {u"changechartseires", 186}, {u"Caption", -518},           {u"getcellvalue", 88}};
    TabulonControl* control = new TabulonControl();
    for (const Case& c : cases) {
        std::u16string_view names[] = {c.name};
        int32_t id = 0;
        EXPECT_EQ(control->GetIDsOfNames(names, &id), S_OK);
        EXPECT_EQ(id, c.dispid);
    }
    for (const char16_t* unknown : {u"DeleteColumn", u"", u"DeleteCo", u"DeleteColl", u"ÐeleteCol"}) {
        std::u16string_view names[] = {unknown};
        int32_t id = 0;
        EXPECT_EQ(control->GetIDsOfNames(names, &id), DISP_E_UNKNOWNNAME);
        EXPECT_EQ(id, DISPID_UNKNOWN);
    }
    // Named arguments are not supported.
    std::u16string_view withParameter[] = {u"NewReport", u"aColCount"};
    int32_t ids[2];
    EXPECT_EQ(control->GetIDsOfNames(withParameter, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 114);
    control->Release();
}

// Records what arrives through the interface and answers fixed values.
class RecordingTabulon final : public TabulonDouble {
public:
    std::vector<std::string> calls;
    IDispatch* font = nullptr;
    bool saved = true;

    HRESULT NewReport(int32_t c, int32_t r) override {
        return Log("NewReport(" + std::to_string(c) + "," + std::to_string(r) + ")");
    }
    HRESULT get_Saved(bool& v) override {
        v = saved;
        return Log("get_Saved");
    }
    HRESULT put_Saved(bool v) override {
        saved = v;
        return Log(std::string("put_Saved(") + (v ? "true" : "false") + ")");
    }
    HRESULT put_Font(IDispatch* f) override {
        font = f;
        return Log("put_Font");
    }
    HRESULT putref_Font(IDispatch* f) override {
        font = f;
        return Log("putref_Font");
    }
    HRESULT GetSelectCell(int32_t& c1, int32_t& r1, int32_t& c2, int32_t& r2) override {
        c1 = 2, r1 = 3, c2 = 4, r2 = 5;
        return Log("GetSelectCell");
    }
    HRESULT GetExpandCell(int32_t& c1, int32_t& r1, int32_t& c2, int32_t& r2) override {
        Log("GetExpandCell(" + std::to_string(c1) + "," + std::to_string(r1) + "," +
            std::to_string(c2) + "," + std::to_string(r2) + ")");
        c1 -= 1, r1 -= 1, c2 += 1, r2 += 1;
        return S_OK;
    }
    HRESULT GetCellValue(int32_t c, int32_t r, std::u16string& v) override {
        v = u"值" + Utf8ToUtf16(std::to_string(c * 100 + r));
        return Log("GetCellValue(" + std::to_string(c) + "," + std::to_string(r) + ")");
    }
    HRESULT GetLabelRange(const std::u16string& label, int32_t& c1, int32_t& r1, int32_t& c2,
                          int32_t& r2, bool& v) override {
        c1 = 1, r1 = 2, c2 = 3, r2 = 4;
        v = true;
        return Log("GetLabelRange(" + Utf16ToUtf8(label) + ")");
    }
    HRESULT SetCellValue(int32_t c, int32_t r, const std::u16string& v) override {
        return Log("SetCellValue(" + std::to_string(c) + "," + std::to_string(r) + "," +
                   Utf16ToUtf8(v) + ")");
    }
    HRESULT SetCellMultiline(int32_t, int32_t, bool v) override {
        return Log(std::string("SetCellMultiline(") + (v ? "true" : "false") + ")");
    }

private:
    HRESULT Log(std::string s) {
        calls.push_back(std::move(s));
        return S_OK;
    }
};

HRESULT Call(IDispatch& d, int32_t dispid, uint16_t flags, std::vector<Variant> args,
             Variant* result = nullptr, uint32_t* argError = nullptr) {
    return d.Invoke(dispid, flags, args, result, nullptr, argError);
}

TEST(InvokeTest, EveryParameterShapeArrivesAndComesBack) {
    RecordingTabulon t;
    EXPECT_EQ(Call(t, 114, DISPATCH_METHOD, {Variant::I4(3), Variant::I4(4)}), S_OK);

    Variant value;
    EXPECT_EQ(Call(t, 73, DISPATCH_PROPERTYPUT, {Variant::Bool(false)}), S_OK);
    EXPECT_EQ(Call(t, 73, DISPATCH_PROPERTYGET, {}, &value), S_OK);
    EXPECT_EQ(value, Variant::Bool(false));

    RecordingTabulon fontObject;  // any dispatch object will do
    EXPECT_EQ(Call(t, -512, DISPATCH_PROPERTYPUTREF, {Variant::Object(&fontObject)}), S_OK);
    EXPECT_EQ(t.font, &fontObject);

    Variant outs[4];
    EXPECT_EQ(Call(t, 116, DISPATCH_METHOD,
                   {Variant::Ref(&outs[0]), Variant::Ref(&outs[1]), Variant::Ref(&outs[2]),
                    Variant::Ref(&outs[3])}),
              S_OK);
    EXPECT_EQ(outs[0], Variant::I4(2));
    EXPECT_EQ(outs[3], Variant::I4(5));

    Variant inouts[4] = {Variant::I4(10), Variant::String(u"20"), Variant::I2(30), Variant::I4(40)};
    EXPECT_EQ(Call(t, 127, DISPATCH_METHOD,
                   {Variant::Ref(&inouts[0]), Variant::Ref(&inouts[1]), Variant::Ref(&inouts[2]),
                    Variant::Ref(&inouts[3])}),
              S_OK);
    EXPECT_EQ(inouts[0], Variant::I4(9));
    EXPECT_EQ(inouts[1], Variant::I4(19));
    EXPECT_EQ(inouts[3], Variant::I4(41));

    // The retval comes back as the call's result; script engines call
    // methods with the get flag too.
    EXPECT_EQ(Call(t, 88, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Variant::I4(2), Variant::I4(7)},
                   &value),
              S_OK);
    EXPECT_EQ(value, Variant::String(u"值207"));

    Variant range[4];
    EXPECT_EQ(Call(t, 269, DISPATCH_METHOD,
                   {Variant::String(u"总计"), Variant::Ref(&range[0]), Variant::Ref(&range[1]),
                    Variant::Ref(&range[2]), Variant::Ref(&range[3])},
                   &value),
              S_OK);
    EXPECT_EQ(range[1], Variant::I4(2));
    EXPECT_EQ(value, Variant::Bool(true));

    EXPECT_EQ(t.calls, (std::vector<std::string>{
                           "NewReport(3,4)", "put_Saved(false)", "get_Saved", "putref_Font",
                           "GetSelectCell", "GetExpandCell(10,20,30,40)", "GetCellValue(2,7)",
                           "GetLabelRange(总计)"}));
}

TEST(InvokeTest, WrongCallsAreRefused) {
    RecordingTabulon t;
    uint32_t argError = 99;
    EXPECT_EQ(Call(t, 114, DISPATCH_METHOD, {Variant::I4(3)}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(t, 114, DISPATCH_METHOD, {Variant::I4(3), Variant::String(u"abc")}, nullptr,
                   &argError),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argError, 1u);
    EXPECT_EQ(Call(t, 114, DISPATCH_METHOD, {Variant::String(u" 12 "), Variant::String(u"2.5")}),
              S_OK);
    EXPECT_EQ(Call(t, 114, DISPATCH_METHOD, {Variant::String(u"3e9"), Variant::I4(1)}),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Call(t, 9999, DISPATCH_METHOD, {}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(t, 114, DISPATCH_PROPERTYPUT, {Variant::I4(1), Variant::I4(1)}),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(t, 9, DISPATCH_PROPERTYPUT, {Variant::Bool(true)}), DISP_E_MEMBERNOTFOUND);  // Active: read-only
    EXPECT_EQ(t.calls, (std::vector<std::string>{"NewReport(12,2)"}));  // 2.5 to even
}

TEST(InvokeTest, BooleanRule) {
    RecordingTabulon t;
    struct Case {
        Variant sent;
        bool received;
    } cases[] = {{Variant::I4(65536), false}, {Variant::I4(-1), true},  {Variant::I4(1), true},
                 {Variant::I4(0x10001), true}, {Variant::RawBool(1), true}, {Variant::I2(0), false},
                 {Variant::String(u"True"), true}, {Variant::String(u"-1"), true},
                 {Variant(), false}};
    for (const Case& c : cases) {
        t.saved = !c.received;
        EXPECT_EQ(Call(t, 73, DISPATCH_PROPERTYPUT, {c.sent}), S_OK);
        EXPECT_EQ(t.saved, c.received) << c.sent.Describe();
    }
    Variant value;
    t.saved = true;
    EXPECT_EQ(Call(t, 73, DISPATCH_PROPERTYGET, {}, &value), S_OK);
    EXPECT_EQ(value.Type(), VarType::Bool);
    EXPECT_EQ(value.AsBoolRaw(), -1);
}

// The state a call that is not built must leave alone.
std::string Fingerprint(TabulonControl& control) {
    const TTabulon& r = control.Report();
    std::string s = std::to_string(r.ColCount) + "x" + std::to_string(r.RowCount) +
                    (r.Saved ? " saved" : " changed") + (r.Painted ? " painted" : "") +
                    " sel " + std::to_string(r.SelectCol1) + std::to_string(r.InputCol) +
                    " " + std::to_string(r.Cells.size()) + " " +
                    std::to_string(r.ColPole.Sizes[0]) + r.Cells[0][0].Text;
    return s + Utf16ToUtf8(control.Form().Caption);
}

TEST(NotBuiltTest, EveryEntryNotBuiltAnswersENotImplAndChangesNothing) {
    testing::TestControl t;
    t.report().Cells[0][0].Text = "x";
    const std::string before = Fingerprint(*t.control);
    int notBuilt = 0;
    for (const iface::AccessorInfo& a : iface::Accessors()) {
        const iface::MemberInfo& m = iface::Members()[a.member];
        if (m.built) continue;
        ++notBuilt;
        // Arguments of the right count: plain values, references for outs.
        std::vector<Variant> held(a.argc), args(a.argc);
        for (size_t i = 0; i < a.argc; ++i) {
            bool byRef = a.params[i].direction != iface::Direction::In;
            held[i] = a.params[i].type == iface::ParamType::String ? Variant::String(u"A1")
                                                                     : Variant::I4(1);
            args[i] = byRef ? Variant::Ref(&held[i]) : held[i];
        }
        iface::ArgPack pack(args, nullptr);
        EXPECT_EQ(a.thunk(*t.control, pack), E_NOTIMPL) << a.cppName;
        uint16_t flags = a.kind == AccessorKind::Put      ? DISPATCH_PROPERTYPUT
                         : a.kind == AccessorKind::PutRef ? DISPATCH_PROPERTYPUTREF
                         : a.kind == AccessorKind::Get    ? DISPATCH_PROPERTYGET
                                                          : DISPATCH_METHOD;
        Variant result;
        ExcepInfo excep;
        EXPECT_EQ(t.control->Invoke(m.dispid, flags, args, &result, &excep, nullptr), E_NOTIMPL)
            << a.cppName;
        EXPECT_TRUE(result.IsEmpty()) << a.cppName;
        EXPECT_EQ(excep.description, Utf8ToUtf16(std::string(m.name) + ": not implemented"));
        for (size_t i = 0; i < a.argc; ++i)
            EXPECT_EQ(held[i], a.params[i].type == iface::ParamType::String ? Variant::String(u"A1")
                                                                             : Variant::I4(1))
                << a.cppName;
    }
    // Form, core, the cells and view of the grid, its range operations and rich text;
    // the dialog icon, formulas and scripts; charts; print settings, pagination and printing;
    // the Excel export and import; the PDF export; database reports;
    // report files, clipboard and exchange.
    EXPECT_EQ(notBuilt, 380 - 40 - 7 - 142 - 9 - 12 - 11 - 21 - 75 - 3 - 1 - 45 - 14);
    EXPECT_EQ(Fingerprint(*t.control), before);
    EXPECT_TRUE(t.sink.events.empty());
    EXPECT_TRUE(t.hooks->calls.empty());
}

// A host's dispatch sink that records events by identifier and answers the
// var parameters of OnKeyPress.
class DispatchSink final : public IDispatch {
public:
    std::vector<std::string> events;
    int keyAnswer = -1;
    HRESULT QueryInterface(const Guid&, void**) override { return E_NOINTERFACE; }
    uint32_t AddRef() override { return ++refs; }
    uint32_t Release() override { return --refs; }
    HRESULT GetTypeInfoCount(uint32_t& n) override {
        n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t, void**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(std::span<const std::u16string_view>, int32_t*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(int32_t dispid, uint16_t flags, std::span<Variant> args, Variant*, ExcepInfo*,
                   uint32_t*) override {
        std::string e = std::to_string(dispid) + (flags == DISPATCH_METHOD ? ":" : "?");
        for (const Variant& v : args) e += " " + v.Describe();
        events.push_back(e);
        if (dispid == 11 && keyAnswer >= 0) args[0].Deref() = Variant::I2(int16_t(keyAnswer));
        return S_OK;
    }
    int refs = 1;
};

TEST(EventDispatchTest, EventsReachADispatchSinkByIdentifier) {
    DispatchSink sink;
    auto* control = new TabulonControl();
    ASSERT_EQ(control->ConnectEventDispatch(&sink), S_OK);
    EXPECT_EQ(sink.refs, 2);
    control->Report().InputCol = control->Report().InputRow = 1;
    control->Report().SelectCol1 = control->Report().SelectRow1 = 1;
    control->Report().SelectCol2 = control->Report().SelectRow2 = 1;
    ASSERT_EQ(control->NewReport(2, 2), S_OK);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"8: I4 0 I4 0", "4: I4 0 I4 0 I4 0 I4 0"}));

    // A var parameter travels by reference and is read back.
    QWidget* form = control->Widget();
    sink.events.clear();
    sink.keyAnswer = 0;
    auto hooks = std::make_unique<testing::RecordingHooks>();
    testing::RecordingHooks* seen = hooks.get();
    control->Report().Hooks = std::move(hooks);
    solwick::testing::SendKey(form, Qt::Key_A);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"11: REF I2 97"}));
    EXPECT_TRUE(seen->calls.empty());

    control->ConnectEventDispatch(nullptr);
    EXPECT_EQ(sink.refs, 1);
    control->Release();
}

TEST(CallOriginTest, InvokeRecordsWhoCalls) {
    std::vector<CallOrigin> seen;  // outlives the control, which says goodbye to the sink
    testing::TestControl t;
    EXPECT_FALSE(t.control->ContentTrusted());
    t.control->SetContentTrusted(true);
    EXPECT_TRUE(t.control->ContentTrusted());

    t.sink.react = [&](const std::string&) { seen.push_back(t.control->CurrentCallOrigin()); };
    t.report().InputCol = t.report().InputRow = 0;
    Variant args[] = {Variant::I4(2), Variant::I4(2)};
    ASSERT_EQ(t.control->InvokeAs(CallOrigin::Script, 114, DISPATCH_METHOD, args, nullptr, nullptr,
                                  nullptr),
              S_OK);
    EXPECT_EQ(seen, (std::vector<CallOrigin>{CallOrigin::Script}));
    EXPECT_EQ(t.control->CurrentCallOrigin(), CallOrigin::Host);

    seen.clear();
    t.report().InputCol = t.report().InputRow = 0;
    ASSERT_EQ(t.control->Invoke(114, DISPATCH_METHOD, args, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(seen, (std::vector<CallOrigin>{CallOrigin::Host}));
}

TEST(FontObjectTest, FontTravelsAsAnObject) {
    testing::TestControl t;
    ComPtr<IDispatch> font;
    ASSERT_EQ(t.itf().get_Font(font), S_OK);
    Variant value;
    ASSERT_EQ(InvokeByName(*font, u"name", DISPATCH_PROPERTYGET, {}, &value), S_OK);
    EXPECT_EQ(value, Variant::String(u"宋体"));
    ASSERT_EQ(InvokeByName(*font, u"Size", DISPATCH_PROPERTYGET, {}, &value), S_OK);
    EXPECT_EQ(value, Variant::I4(9));

    // Changing the object changes the control only when it is put back.
    Variant name[] = {Variant::String(u"黑体")};
    Variant bold[] = {Variant::Bool(true)};
    ASSERT_EQ(InvokeByName(*font, u"Name", DISPATCH_PROPERTYPUT, name, nullptr), S_OK);
    ASSERT_EQ(InvokeByName(*font, u"Bold", DISPATCH_PROPERTYPUT, bold, nullptr), S_OK);
    EXPECT_EQ(t.control->Form().Font.Name, u"宋体");
    ASSERT_EQ(t.itf().putref_Font(font.Get()), S_OK);
    EXPECT_EQ(t.control->Form().Font.Name, u"黑体");
    EXPECT_TRUE(t.control->Form().Font.Bold);
    EXPECT_TRUE(t.report().Saved);

    Variant emoji[] = {Variant::String(u"😀")};
    EXPECT_EQ(InvokeByName(*font, u"Name", DISPATCH_PROPERTYPUT, emoji, nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace tabulon
