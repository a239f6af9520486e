// VBScript cells on the control: the script host runs the interpreter with
// the control as "Tabulon" (its members also global), its errors reach the
// host with their line, under the host's time limit and re-entry bound; the
// message boxes of scripts go through the control's message service.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <chrono>
#include <thread>

#include "report/content/button_actions.h"
#include "report/content/script_fixtures.h"
#include "report/content/script_host.h"
#include "report/grid/services.h"
#include "report/grid/tabulon_error.h"

namespace tabulon {
namespace {

using namespace platform::com;
using testing::ScriptControl;

// A control whose cell E5 runs `script` in VBScript; A1 holds "start", B1
// "21", C5 has the alias "total".
struct VbControl : ScriptControl {
    VbControl() {
        cell(1, 1).Value = "start";
        cell(2, 1).Value = "21";
        cell(3, 5).Extra.edit().Alias = "total";
    }
    // Runs the script as E5's; true when the run succeeded.
    bool Run(const std::string& script) {
        Script(5, 5, script, 0);
        return itf().ExplainCellScript(5, 5) == S_OK;
    }
};

TEST(VbScriptCellTest, TheControlIsTabulonWithItsMembersAlsoGlobal) {
    struct Case {
        std::string script;
        int col, row;
        std::string expected;
    } cases[] = {
        {"Tabulon.SetCellValue 2, 1, Tabulon.GetCellValue(2, 1) * 2", 2, 1, "42"},
        {"SetCellValue 2, 1, GetCellValue(2, 1) * 2", 2, 1, "42"},
        {"Call Tabulon.SetCellValue(2, 1, \"x\")", 2, 1, "x"},
        {"setcellvalue 2, 1, \"case\"", 2, 1, "case"},
        {"SetCellValue @(total), \"at C5\"", 3, 5, "at C5"},
        {"SetCellValue 1, 1, 2.5", 1, 1, "2.5"},
        {"SetCellValue 1, 1, 1 / 3", 1, 1, "0.333333333333333"},
        {"SetCellScript 1, 1, 1, \"js\"\r\nGetCellScript 1, 1, t, s\r\nSetCellValue 2, 1, t & "
         "\":\" & s",
         2, 1, "1:js"},
        {"SetSelectCell 2, 3, 4, 5\r\nGetSelectCell c1, r1, c2, r2\r\n"
         "SetCellValue 2, 1, c1 & r1 & c2 & r2",
         2, 1, "2345"},
        {"ColCount = 40: SetCellValue 2, 1, Tabulon.ColCount", 2, 1, "40"},
        {"Dim ColCount\r\nColCount = 7\r\nSetCellValue 2, 1, ColCount & \"/\" & Tabulon.ColCount",
         2, 1, "7/30"},
        {"SetCellValue 2, 1, Tabulon.Font.Name & Font.Size", 2, 1, "宋体9"},
        {"Set f = Font: f.Bold = True: Set Tabulon.Font = f: SetCellValue 2, 1, Font.Bold", 2, 1,
         "True"},
        {"SetCellValue 1, 2, \"a-a\"\r\nReplace 1, 1, 2, 2, False, False, \"a\", \"b\"", 1, 2,
         "b-b"},
        {"SetCellValue 2, 1, Year(Now) & \" \" & CStr(Date) & \" \" & CStr(Time)", 2, 1,
         "2024 2024-3-15 10:20:30"},
        // A cell's text against numbers written in the script.
        {"If GetCellValue(2, 1) = 21 Then SetCellValue 1, 1, \"eq\" Else SetCellValue 1, 1, "
         "\"ne\"",
         1, 1, "eq"},
        {"If GetCellValue(2, 1) > 100 Then SetCellValue 1, 1, \"gt\" Else SetCellValue 1, 1, "
         "\"le\"",
         1, 1, "le"},
        {"Select Case GetCellValue(2, 1)\r\nCase 21: SetCellValue 1, 1, \"21\"\r\n"
         "Case Else: SetCellValue 1, 1, \"else\"\r\nEnd Select",
         1, 1, "21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        VbControl t;
        ASSERT_TRUE(t.Run(c.script));
        EXPECT_EQ(t.Value(c.col, c.row), c.expected);
        EXPECT_TRUE(t.Errors().empty());
    }
    // Dates in the control's forms.
    VbControl t;
    t.services.locale.date = u"d/m/yyyy";
    ASSERT_TRUE(t.Run("SetCellValue 2, 1, CStr(CDate(\"1/3/2024\") + 1)"));
    EXPECT_EQ(t.Value(2, 1), "2/3/2024");
    // A script storing into its own cell runs once.
    t.Script(1, 1, "SetCellValue 1, 1, GetCellValue(1, 1) & \"x\"", 0);
    ASSERT_EQ(t.itf().ExplainCellScript(1, 1), S_OK);
    EXPECT_EQ(t.Value(1, 1), "startx");
}

TEST(VbScriptCellTest, ErrorsReachTheHostOnceWithTheirLine) {
    struct Case {
        std::string script;
        std::string error;
    } cases[] = {
        {"x = 1\r\ny = 2\r\nz = Foo(1)", "脚本错误，第3行，第类型不匹配: 'Foo'"},
        {"SetCellValue 2, 1, \"ran\"\r\nx = 1\r\nx = 2\r\nx = 3\r\nx = (1",
         "脚本错误，第5行，第缺少 ')'"},
        {"SetCellValue 2, 1, \"ran\"\r\nx = 1 + _\r\n  2 + _\r\n  Foo(3)",
         "脚本错误，第2行，第类型不匹配: 'Foo'"},
        {"Set o = CreateObject(\"Scripting.FileSystemObject\")",
         "脚本错误，第1行，第不能创建对象: 'Scripting.FileSystemObject'"},
        {"SaveReport \"x.tab\"", "脚本错误，第1行，第不允许脚本调用SaveReport"},
        {"SetCellValue 1, 1, 2, 3",
         "脚本错误，第1行，第错误的参数个数或无效的属性赋值: 'SetCellValue'"},
        {"Tabulon.NoSuch 1", "脚本错误，第1行，第对象不支持此属性或方法: 'NoSuch'"},
        {"Sub R: R: End Sub\r\nR", "脚本错误，第1行，第堆栈溢出"},
        {"ReDim a(2000000000)", "脚本错误，第1行，第内存不足"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        VbControl t;
        EXPECT_FALSE(t.Run(c.script));
        EXPECT_EQ(t.Errors(), std::vector<std::string>{c.error});
        // A syntax error stops the whole text before anything runs.
        if (c.error.find("缺少 ')'") != std::string::npos) {
            EXPECT_EQ(t.Value(2, 1), "21");
        }
    }
    // Trusted, the guarded member is called.
    VbControl t;
    t.control->SetContentTrusted(true);
    t.Run(
        "On Error Resume Next\r\nSaveReport \"\"\r\nSetCellValue 2, 1, InStr(Err.Description, "
        "\"不允许\")");
    EXPECT_EQ(t.Value(2, 1), "0");
}

// Each failure reaches the host once: an inner failure that the outer run
// passes on is not told again, but failures with the same words are.
TEST(VbScriptCellTest, EveryFailureIsToldOnce) {
    const std::string foo = "脚本错误，第1行，第类型不匹配: 'Foo'";
    struct Case {
        std::string script;
        bool ok;
        std::vector<std::string> errors;
    } cases[] = {
        // Passed on through two runs: told once.
        {"SetCellValue 1, 2, \"a\"", false, {foo}},
        // Two sibling cells failing alike: told twice.
        {"On Error Resume Next\r\nSetCellValue 1, 2, \"a\"\r\nSetCellValue 1, 3, \"b\"",
         true,
         {foo, foo}},
        // The outer run caught the inner failure, then fails itself alike.
        {"On Error Resume Next\r\nSetCellValue 1, 2, \"a\"\r\nOn Error GoTo 0\r\nx = Foo(1)",
         false,
         {foo, "脚本错误，第4行，第类型不匹配: 'Foo'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        VbControl t;
        t.Script(1, 2, "x = Foo(1)", 0);
        t.Script(1, 3, "x = Foo(1)", 0);
        EXPECT_EQ(t.Run(c.script), c.ok);
        EXPECT_EQ(t.Errors(), c.errors);
    }
}

TEST(VbScriptCellTest, TheTimeLimitStopsLoopsButNotTheUsersMessageBox) {
    for (const char* script : {"Do : Loop", "On Error Resume Next\r\nDo\r\nx = 1 / 0\r\nLoop"}) {
        SCOPED_TRACE(script);
        VbControl t;
        t.control->SetScriptTimeLimit(200);
        EXPECT_FALSE(t.Run(script));
        const std::vector<std::string> errors = t.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("行，第脚本运行超时"), std::string::npos) << errors[0];
    }
    // Time the user spends in a message box does not count.
    VbControl t;
    t.control->SetScriptTimeLimit(200);
    t.services.messages.whileShown = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    ASSERT_TRUE(t.Run("MsgBox \"hi\"\r\nSetCellValue 2, 1, \"after\""));
    EXPECT_EQ(t.Value(2, 1), "after");
    ASSERT_EQ(t.services.messages.shown.size(), 1u);
    EXPECT_EQ(t.services.messages.shown[0].caption, u"VBScript");
    EXPECT_EQ(t.services.messages.shown[0].text, u"hi");
}

TEST(VbScriptCellTest, MsgBoxAsksThroughTheMessageService) {
    VbControl t;
    t.services.messages.answers = {ITabulonMessages::Answer::No};
    ASSERT_TRUE(
        t.Run("x = MsgBox(\"q\", vbYesNo + vbQuestion + vbDefaultButton2, \"t\")\r\n"
              "SetCellValue 2, 1, x = vbNo"));
    EXPECT_EQ(t.Value(2, 1), "True");
    ASSERT_EQ(t.services.messages.boxes.size(), 1u);
    EXPECT_EQ(t.services.messages.boxes[0].buttons, ITabulonMessages::Buttons::YesNo);
    EXPECT_EQ(t.services.messages.boxes[0].icon, ITabulonMessages::Icon::Question);
    EXPECT_EQ(t.services.messages.boxes[0].defaultButton, 1);
    EXPECT_EQ(t.services.messages.shown.back().caption, u"t");
    EXPECT_EQ(t.services.messages.shown.back().text, u"q");
}

// A button's action of kind 2 runs a VBScript cell like any other.
TEST(VbScriptCellTest, AButtonActionRunsAVbScriptCell) {
    VbControl t;
    t.Script(2, 3, "SetCellValue 4, 4, \"B3\" & GetCellValue(2, 1)", 0);
    t.cell(1, 1).Extra.edit().ButtonScript = "2;2,3";
    RunButtonActions(t.report(), 0, 0);
    EXPECT_EQ(t.Value(4, 4), "B321");
    EXPECT_TRUE(t.Errors().empty());
}

// From the script editor, the error goes to the editor with its line.
TEST(VbScriptCellTest, TheEditorHearsOfTheError) {
    VbControl t;
    int line = 0;
    std::u16string description;
    const TEditorErrors editor = [&](int l, const std::u16string& d) {
        line = l;
        description = d;
    };
    EXPECT_THROW(RunCellScript(t.report(), -1, -1, "x = 1\r\ny = 1 / 0", false, &editor),
                 TabulonError);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(description, u"被零除");
    EXPECT_TRUE(t.Errors().empty());
}

// The Qt message service shows a script's box with the button set, icon and
// default button asked for, and answers with the button pressed.
TEST(ScriptMessageBoxTest, QtBoxHasTheButtonsIconAndDefault) {
    std::unique_ptr<ITabulonMessages> messages = MakeQtMessages();
    using M = ITabulonMessages;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "q");
        EXPECT_EQ(box->windowTitle(), "t");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(),
                  QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                  box->button(QMessageBox::Ignore));
        box->button(QMessageBox::Retry)->click();
    });
    EXPECT_EQ(messages->ShowBox(M::Buttons::AbortRetryIgnore, M::Icon::Critical, 2, u"t", u"q"),
              M::Answer::Retry);

    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Retry | QMessageBox::Cancel);
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                  box->button(QMessageBox::Retry));
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(messages->ShowBox(M::Buttons::RetryCancel, M::Icon::None, 0, u"t", u"q"),
              M::Answer::Cancel);

    // A message a list makes taller than the screen: the list scrolls, OK
    // stays on the screen.
    std::u16string list = u"名称：";
    for (int i = 0; i < 100; ++i) list += u"\n第" + QString::number(i).toStdU16String() + u"行";
    bool onScreen = false;
    QTimer::singleShot(0, [&onScreen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8("名称："));
        EXPECT_NE(box->findChild<QScrollArea*>(), nullptr);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        onScreen = box->screen()->availableGeometry().contains(
            QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()));
        ok->click();
    });
    messages->ShowMessage(M::Kind::Warning, u"t", list);
    EXPECT_TRUE(onScreen);
}

}  // namespace
}  // namespace tabulon
