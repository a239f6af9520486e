// Who may call what: guarded members refuse scripts and button actions until
// the host trusts the content; the host's own calls always run as the host's.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "report/grid/grid_fixtures.h"
#include "report/grid/interface_table.h"
#include "report/grid/tabulon_error.h"

namespace tabulon {
namespace {

using namespace platform::com;
using testing::GridControl;

// Arguments of the right count for an accessor: "A1" for strings, 1 else,
// references for outs.
struct Args {
    std::vector<Variant> held, args;
    explicit Args(const iface::AccessorInfo& a) : held(a.argc), args(a.argc) {
        for (size_t i = 0; i < a.argc; ++i) {
            held[i] = a.params[i].type == iface::ParamType::String ? Variant::String(u"A1")
                                                                   : Variant::I4(1);
            args[i] =
                a.params[i].direction == iface::Direction::In ? held[i] : Variant::Ref(&held[i]);
        }
    }
};

TEST(TrustTest, GuardedMembersRefuseEveryOriginButTheHostUntilTrusted) {
    GridControl t;
    std::set<std::string> guarded;
    for (const iface::MemberInfo& m : iface::Members())
        if (m.guarded) guarded.insert(m.name);
    EXPECT_EQ(guarded,
              (std::set<std::string>{"SaveReport", "ExportExcel", "ExportExcelOle", "ExportHtml",
                                     "ExportPdf", "OpenDatabaseGuide", "OpenQuery"}));
    t.Take();
    for (const iface::MemberInfo& m : iface::Members()) {
        if (!m.guarded) continue;
        const std::u16string refusal = u"不允许脚本调用" + Utf8ToUtf16(m.name);
        for (CallOrigin origin : {CallOrigin::Script, CallOrigin::ButtonAction}) {
            Args a(iface::Accessors()[m.firstAccessor]);
            Variant result = Variant::I4(7);
            ExcepInfo excep;
            EXPECT_EQ(t.control->InvokeAs(origin, m.dispid, DISPATCH_METHOD, a.args, &result,
                                          &excep, nullptr),
                      DISP_E_EXCEPTION)
                << m.name;
            EXPECT_EQ(excep.description, refusal);
            EXPECT_EQ(excep.scode, E_ACCESSDENIED);
            EXPECT_EQ(t.control->LastErrorText(), refusal);
            EXPECT_TRUE(result.IsEmpty());
            EXPECT_EQ(t.control->CurrentCallOrigin(), CallOrigin::Host);
        }
    }
    EXPECT_TRUE(t.Take().empty());
    EXPECT_TRUE(t.report().Saved);
}

TEST(TrustTest, TrustedContentAndTheHostReachTheGuardedMember) {
    GridControl t;
    QTemporaryDir dir;
    const std::u16string path = (dir.path() + "/r.tab").toStdU16String();
    Variant args[] = {Variant::String(path)};
    const int32_t saveReport = iface::FindMemberByName(u"SaveReport")->dispid;
    EXPECT_EQ(t.control->InvokeAs(CallOrigin::Script, saveReport, DISPATCH_METHOD, args, nullptr,
                                  nullptr, nullptr),
              DISP_E_EXCEPTION);
    EXPECT_FALSE(std::filesystem::exists(dir.path().toStdString() + "/r.tab"));
    EXPECT_NE(t.control->Invoke(saveReport, DISPATCH_METHOD, args, nullptr, nullptr, nullptr),
              E_ACCESSDENIED);
    t.control->SetContentTrusted(true);
    EXPECT_NE(t.control->InvokeAs(CallOrigin::Script, saveReport, DISPATCH_METHOD, args, nullptr,
                                  nullptr, nullptr),
              E_ACCESSDENIED);
}

// Inside an event that a script's call fired, the host's calls through the
// interface and through Invoke run as the host's, and the script's call goes
// on as the script's afterwards.
TEST(TrustTest, HostCallsInsideAScriptsEventRunAsTheHost) {
    std::vector<std::string> seen;
    GridControl t;
    QTemporaryDir dir;
    const std::u16string path = (dir.path() + "/r.tab").toStdU16String();
    auto origin = [&] {
        switch (t.control->CurrentCallOrigin()) {
            case CallOrigin::Host:
                return std::string("host");
            case CallOrigin::Script:
                return std::string("script");
            default:
                return std::string("button");
        }
    };
    auto refused = [&] {
        try {
            t.control->CheckTrustedCall("PrintSheet");
            return std::string("allowed");
        } catch (const TabulonError& e) {
            EXPECT_EQ(e.Code(), E_ACCESSDENIED);
            return std::string(e.what());
        }
    };
    t.sink.react = [&](const std::string& e) {
        if (e.rfind("OnCellChanged(1,1", 0) == 0) {
            seen.push_back(origin() + " " + refused());
            ASSERT_EQ(t.itf().SetCellValue(2, 2, u"x"), S_OK);
            Variant args[] = {Variant::String(path)};
            const int32_t saveReport = iface::FindMemberByName(u"SaveReport")->dispid;
            seen.push_back(t.control->Invoke(saveReport, DISPATCH_METHOD, args, nullptr, nullptr,
                                             nullptr) == E_ACCESSDENIED
                               ? "Invoke refused"
                               : "Invoke ran");
            seen.push_back(t.itf().SaveReport(path) == E_ACCESSDENIED ? "vtable refused"
                                                                      : "vtable ran");
            seen.push_back(origin() + " " + refused());
        } else if (e.rfind("OnCellChanged(2,2", 0) == 0) {
            seen.push_back(origin() + " " + refused());
        }
    };
    Variant args[] = {Variant::I4(1), Variant::I4(1), Variant::String(u"v")};
    const int32_t setCellValue = iface::FindMemberByName(u"SetCellValue")->dispid;
    ASSERT_EQ(t.control->InvokeAs(CallOrigin::Script, setCellValue, DISPATCH_METHOD, args, nullptr,
                                  nullptr, nullptr),
              S_OK);
    EXPECT_EQ(seen, (std::vector<std::string>{"script 不允许脚本调用PrintSheet", "host allowed",
                                              "Invoke ran", "vtable ran",
                                              "script 不允许脚本调用PrintSheet"}));
    EXPECT_EQ(origin() + " " + refused(), "host allowed");

    // Trusted content may write from a script too.
    seen.clear();
    t.control->SetContentTrusted(true);
    ASSERT_EQ(t.control->InvokeAs(CallOrigin::Script, setCellValue, DISPATCH_METHOD, args, nullptr,
                                  nullptr, nullptr),
              S_OK);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "script allowed");
    t.sink.react = nullptr;
}

}  // namespace
}  // namespace tabulon
