// The guard around members and handlers, re-entrant events, a host that
// releases the control inside an event, and text at the interface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "report/grid/interface_table.h"
#include "report/grid/tabulon_form.h"
#include "support/window_keys.h"
#include "tabulon_fixtures.h"

namespace tabulon {
namespace {

using platform::com::E_FAIL;
using platform::com::E_INVALIDARG;
using platform::com::S_OK;
using testing::TestControl;

void Render(QWidget* form) {
    form->resize(200, 120);
    QImage image(200, 120, QImage::Format_ARGB32);
    form->render(&image);
}

TEST(GuardTest, AMemberBodysExceptionBecomesEFail) {
    TestControl t;
    t.hooks->throwOn = "CancelCellEditor";
    EXPECT_EQ(t.itf().NewReport(3, 3), E_FAIL);
    EXPECT_EQ(t.control->LastErrorText(), u"CancelCellEditor failed");
    // Through Invoke the text comes with DISP_E_EXCEPTION.
    platform::com::Variant args[] = {platform::com::Variant::I4(3), platform::com::Variant::I4(3)};
    platform::com::ExcepInfo excep;
    EXPECT_EQ(t.control->Invoke(114, platform::com::DISPATCH_METHOD, args, nullptr, &excep, nullptr),
              platform::com::DISP_E_EXCEPTION);
    EXPECT_EQ(excep.scode, E_FAIL);
    EXPECT_EQ(excep.description, u"CancelCellEditor failed");
    // The last failure's text stays until another call fails.
    bool saved;
    EXPECT_EQ(t.itf().get_Saved(saved), S_OK);
    EXPECT_EQ(t.control->LastErrorText(), u"CancelCellEditor failed");
}

TEST(GuardTest, LateBoundFailuresWithATextComeAsExceptionsWithTheirCode) {
    using namespace platform::com;
    TestControl t;
    struct Case {
        const char16_t* member;
        std::vector<Variant> args;
        HRESULT code;
        const char16_t* text;  // a part of it
    };
    Case cases[] = {
        {u"NewReport", {Variant::I4(kMaxColumns + 1), Variant::I4(1)}, E_INVALIDARG, u""},
        {u"SetRowHeight", {Variant::I4(1), Variant::I4(kMaxRowHeight + 1)}, E_INVALIDARG, u"行高"},
        {u"put_Caption", {Variant::String(u"a\U0001F600")}, E_INVALIDARG, u""},
    };
    for (Case& c : cases) {
        const bool put = std::u16string_view(c.member).starts_with(u"put_");
        const iface::MemberInfo* m =
            iface::FindMemberByName(put ? std::u16string_view(c.member).substr(4) : c.member);
        ASSERT_NE(m, nullptr);
        ExcepInfo excep;
        EXPECT_EQ(t.control->Invoke(m->dispid, put ? DISPATCH_PROPERTYPUT : DISPATCH_METHOD, c.args,
                                    nullptr, &excep, nullptr),
                  DISP_E_EXCEPTION)
            << Utf16ToUtf8(c.member);
        EXPECT_EQ(excep.scode, c.code);
        EXPECT_FALSE(excep.description.empty());
        EXPECT_NE(excep.description.find(c.text), std::u16string::npos);
        EXPECT_EQ(excep.source, u"Tabulon");
    }
    // A call that fails before the member has no text: its bare code, and
    // no text of an earlier failure.
    Variant wrong[] = {Variant::String(u"x"), Variant::I4(1)};
    ExcepInfo excep;
    EXPECT_EQ(t.control->Invoke(iface::FindMemberByName(u"NewReport")->dispid, DISPATCH_METHOD,
                                wrong, nullptr, &excep, nullptr),
              DISP_E_TYPEMISMATCH);
    EXPECT_TRUE(excep.description.empty());
}

TEST(GuardTest, AHandlersExceptionIsThisControlsOnError) {
    TestControl t;
    QWidget* form = t.control->Widget();
    t.sink.events.clear();
    t.hooks->throwOn = "PaintCells";
    Render(form);
    EXPECT_EQ(std::count(t.sink.events.begin(), t.sink.events.end(),
                         "OnError(控件错误，PaintCells failed)"),
              1);

    t.sink.events.clear();
    t.hooks->throwOn = "FormKeyPress";
    solwick::testing::SendKey(form, Qt::Key_Z);
    EXPECT_EQ(t.sink.events, (std::vector<std::string>{"OnKeyPress(122)",
                                                       "OnError(控件错误，FormKeyPress(122) failed)"}));

    // A script error was shown already: nothing more, and the flag clears.
    t.sink.events.clear();
    t.report().ScriptErrorShown = true;
    solwick::testing::SendKey(form, Qt::Key_Z);
    EXPECT_EQ(t.sink.events, (std::vector<std::string>{"OnKeyPress(122)"}));
    EXPECT_FALSE(t.report().ScriptErrorShown);
}

TEST(GuardTest, EachControlReportsToItsOwnHost) {
    TestControl first;
    QWidget* firstForm = first.control->Widget();
    {
        TestControl second;
        second.control->Widget();
    }  // the control made last is gone
    first.sink.events.clear();
    first.hooks->throwOn = "PaintCells";
    Render(firstForm);
    EXPECT_EQ(std::count(first.sink.events.begin(), first.sink.events.end(),
                         "OnError(控件错误，PaintCells failed)"),
              1);
}

TEST(GuardTest, AFailingSinkDoesNotUnwindThroughTheControl) {
    TestControl t;
    t.sink.react = [](const std::string& e) {
        if (e.rfind("OnSelectChange", 0) == 0) throw std::runtime_error("host failed");
    };
    t.report().SelectCol1 = t.report().SelectRow1 = t.report().SelectCol2 =
        t.report().SelectRow2 = 0;
    EXPECT_EQ(t.itf().NewReport(2, 2), S_OK);
    EXPECT_EQ(t.report().ColCount, 2);
}

TEST(ReentrancyTest, HostReleasesTheControlInsideAnEvent) {
    testing::EventLog log;
    auto* control = new TabulonControl();
    control->ConnectEvents(&log);
    QPointer<QWidget> form = control->Widget();
    control->Report().SelectCol1 = 2;
    control->Report().SelectRow1 = 2;
    control->Report().SelectCol2 = 2;
    control->Report().SelectRow2 = 2;
    log.react = [&](const std::string& e) {
        if (e.rfind("OnSelectChange", 0) == 0) control->Release();  // the host's last reference
    };
    EXPECT_EQ(control->NewReport(5, 5), S_OK);
    // Gone once the call was done, with its goodbye.
    EXPECT_EQ(log.events.back(), "OnDestroy()");
    EXPECT_TRUE(form.isNull());
}

TEST(ReentrancyTest, HostReleasesTheControlInsideAWindowHandler) {
    testing::EventLog log;
    auto* control = new TabulonControl();
    control->ConnectEvents(&log);
    QPointer<QWidget> form = control->Widget();
    log.react = [&](const std::string& e) {
        if (e.rfind("OnKeyPress", 0) == 0) control->Release();
    };
    solwick::testing::SendKey(form.data(), Qt::Key_Q);
    EXPECT_EQ(log.events.back(), "OnDestroy()");
    // The widget goes once Qt is done with the key.
    ASSERT_FALSE(form.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST(ReentrancyTest, HostCallsNewReportInsideOnInputChange) {
    TestControl t;
    TTabulon& r = t.report();
    r.InputCol = r.InputRow = 0;
    r.SelectCol1 = r.SelectRow1 = r.SelectCol2 = r.SelectRow2 = 0;
    bool once = true;
    t.sink.react = [&](const std::string& e) {
        if (e.rfind("OnInputChange", 0) == 0 && once) {
            once = false;
            EXPECT_EQ(t.itf().NewReport(7, 8), S_OK);
        }
    };
    EXPECT_EQ(t.itf().NewReport(3, 4), S_OK);
    EXPECT_EQ(r.ColCount, 7);
    EXPECT_EQ(r.RowCount, 8);
    EXPECT_EQ(r.Cells.size(), 7u);
    EXPECT_EQ(r.Cells[6].size(), 8u);
    EXPECT_TRUE(r.Saved);
}

TEST(TextTest, CaptionCrossesTheInterfaceAsUtf16) {
    TestControl t;
    EXPECT_EQ(t.itf().put_Caption(u"中文"), S_OK);
    std::u16string caption;
    EXPECT_EQ(t.itf().get_Caption(caption), S_OK);
    EXPECT_EQ(caption, u"中文");
    EXPECT_EQ(t.control->Widget()->windowTitle(), QStringLiteral("中文"));

    EXPECT_EQ(t.itf().put_Caption(u"a😀"), E_INVALIDARG);
    EXPECT_NE(t.control->LastErrorText().find(u"U+1F600"), std::u16string::npos);
    EXPECT_EQ(t.itf().put_Caption(u"\xD800x"), E_INVALIDARG);  // a lone surrogate
    EXPECT_EQ(t.itf().get_Caption(caption), S_OK);
    EXPECT_EQ(caption, u"中文");
    // The standard properties are not the report.
    EXPECT_TRUE(t.report().Saved);
}

}  // namespace
}  // namespace tabulon
