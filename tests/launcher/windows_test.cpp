// The windows, offscreen: captions in both languages and the wiring of the
// menus and buttons to the commands.
#include "launcher/windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include "launcher/launcher.h"
#include "launcher_test_util.h"
#include "platform/process/process.h"
#include "platform/ui/dialogs.h"

namespace {

using namespace launcher_test;
using Texts = std::vector<std::string>;

void EnsureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_launcher";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

struct Expected {
    const char* control;
    const char* english;
    const char* chinese;
};

class WindowTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        EnsureApplication();
        program = Path("prog");
        fs::create_directories(program + "/EPWorkSpace");
    }
    Texts Shown() const { return dialogs.dialogs.Texts(); }
    template <class W>
    static std::string TextOf(const QWidget& parent, const char* name) {
        auto* w = parent.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w ? w->text().toStdString() : std::string();
    }

    std::string program;
    platform::ui::ScopedScriptedDialogs dialogs;
};

TEST_F(WindowTest, MainWindowCaptionsInBothLanguages) {
    const Expected menus[] = {
        {"M_File", "File", "文件"},
        {"M_View", "View", "查看"},
        {"M_Help", "Help", "Solwick帮助"},
    };
    const Expected items[] = {
        {"N_NewSolution", "New Solution...", "新建解决方案"},
        {"N_OpenSolution", "Open Solution...", "打开解决方案"},
        {"N_ImportWeatherFile", "Select Weather File...", "导入天气文件"},
        {"N_Exit", "Exit", "退出"},
        {"N_ViewIDFFile", "View Idf File", "查看Idf文件"},
        {"N_About", "About", "关于"},
    };
    const Expected buttons[] = {
        {"SBtnBDL", "Import Building Model ", "导入建筑模型            "},
        {"SBtnHVAC", "HVAC System             ", "系统定义                 "},
        {"SBtnIDFOutput", "IDF File                       ", "IDF输出                    "},
        {"SBtnReportDefine", "Report Setup               ", "报告定义                 "},
        {"SBtnCalculate", "Simulation                   ", "计算                          "},
        {"SBtnViewReport", "View Report                ", "报告输出                 "},
    };
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        bool chinese = language == solwick::kChinese;
        solwick::Launcher launcher(program);
        solwick::TFrmMain window(launcher);
        EXPECT_EQ(window.windowTitle().toStdString(), "Solwick");
        EXPECT_EQ(window.size(), QSize(968, 615));
        for (const auto& e : menus) {
            auto* menu = window.findChild<QMenu*>(e.control);
            ASSERT_NE(menu, nullptr) << e.control;
            EXPECT_EQ(menu->title().toStdString(), chinese ? e.chinese : e.english);
        }
        for (const auto& e : items)
            EXPECT_EQ(TextOf<QAction>(window, e.control), chinese ? e.chinese : e.english);
        for (const auto& e : buttons) {
            EXPECT_EQ(TextOf<QToolButton>(window, e.control), chinese ? e.chinese : e.english);
            auto* b = window.findChild<QToolButton*>(e.control);
            EXPECT_GE(b->width(), 175);
            EXPECT_EQ(b->height(), 64);
            // The whole caption fits: nothing is elided.
            EXPECT_LE(b->sizeHint().width(), b->width()) << e.control;
            EXPECT_EQ(b->iconSize(), QSize(64, 64));
        }
        EXPECT_TRUE(Shown().empty());
        EXPECT_TRUE(fs::exists(program + "/EPWorkSpace/Energy+.ini"));
    }
}

TEST_F(WindowTest, WithoutEnergyPlusIniTheWindowStillGetsItsCaptions) {
    fs::remove_all(program + "/EPWorkSpace");
    solwick::Launcher launcher(program);
    solwick::TFrmMain window(launcher);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("Could not write ", 0), 0u);
    EXPECT_EQ(TextOf<QToolButton>(window, "SBtnHVAC"), "HVAC System             ");
}

TEST_F(WindowTest, SmallWindowsCaptionsInBothLanguages) {
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        bool chinese = language == solwick::kChinese;
        auto pick = [&](const char* en, const char* zh) { return std::string(chinese ? zh : en); };

        solwick::TFrmAbout about;
        EXPECT_EQ(about.windowTitle().toStdString(), pick("About Solwick", "关于Solwick"));
        EXPECT_EQ(TextOf<QLabel>(about, "Label1"), pick("Solwick  V2.0", "Solwick  2.0版"));
        EXPECT_EQ(TextOf<QPushButton>(about, "Button1"), pick("OK", "确定"));

        solwick::TFrmProgressBar progress;
        EXPECT_EQ(progress.windowTitle().toStdString(),
                  pick("Analyzing Idf File,Please Wait......", "正在解析Idf文件,请稍后......"));
        EXPECT_EQ(progress.ProgressBar1->size(), QSize(473, 33));

        solwick::TFrmNewSolution dialog(program, language);
        EXPECT_EQ(dialog.windowTitle().toStdString(), pick("New Solution", "新建解决方案"));
        const Expected captions[] = {
            {"Label1", "Solution Name", "方案名称"},
            {"Label2", "Solution Path", "方案路径"},
            {"Label3", "Basic Template", "基于模版"},
        };
        for (const auto& e : captions)
            EXPECT_EQ(TextOf<QLabel>(dialog, e.control), pick(e.english, e.chinese));
        const Expected buttons[] = {
            {"BtnBrowse", "Browse", "浏览"},
            {"BtnOK", "OK", "确定"},
            {"BtnCancel", "Cancel", "取消"},
        };
        for (const auto& e : buttons)
            EXPECT_EQ(TextOf<QPushButton>(dialog, e.control), pick(e.english, e.chinese));
        dialogs.dialogs.paths.push_back(std::nullopt);
        dialog.BtnBrowseClick();  // the folder browser's prompt
        EXPECT_EQ(Shown().back(), pick("Select Solution Path:", "选择解决方案所在的文件夹"));
    }
}

TEST_F(WindowTest, NewSolutionDialogChecksItsInputAndMovesTheFocus) {
    solwick::TFrmNewSolution dialog(program, "English");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.EditSolutionDir->setText(QString::fromStdString(dir_.string()));
    dialog.BtnOKClick();  // no name
    dialog.EditSolutionName->setText("Office");
    dialog.EditSolutionDir->setText(QString::fromStdString(Path("missing")));
    dialog.BtnOKClick();
    EXPECT_EQ(Shown(), Texts({"Solution Name Must not be NULL!", "Solution Path Not Exist!"}));
    EXPECT_EQ(dialog.focusWidget(), dialog.EditSolutionDir);
    EXPECT_TRUE(dialog.NameResult.empty());
    EXPECT_TRUE(dialog.isVisible());

    dialogs.dialogs.paths.push_back(dir_.string() + "/");
    dialog.BtnBrowseClick();
    EXPECT_EQ(dialog.EditSolutionDir->text().toStdString(), dir_.string() + "/");
    EXPECT_EQ(Shown().back(), "Select Solution Path:");
    dialog.BtnOKClick();
    EXPECT_EQ(dialog.NameResult, "Office");
    EXPECT_EQ(dialog.PathResult, dir_.string());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(fs::is_directory(Path("Office/price")));
}

TEST_F(WindowTest, TemplateListIsFilledWhenItDropsDown) {
    fs::create_directories(program + "/Template/5ZoneAirCooled");
    fs::create_directories(program + "/Template/xy");
    solwick::TFrmNewSolution dialog(program, "English");
    EXPECT_EQ(dialog.BasicTemplate->count(), 0);
    dialog.BasicTemplate->showPopup();
    ASSERT_EQ(dialog.BasicTemplate->count(), 2);
    EXPECT_EQ(dialog.BasicTemplate->itemText(0).toStdString(), "none");
    EXPECT_EQ(dialog.BasicTemplate->itemText(1).toStdString(), "5ZoneAirCooled");
    dialog.BasicTemplate->hidePopup();
}

TEST_F(WindowTest, NewSolutionOpensTheSolutionAndCancelClosesIt) {
    solwick::Launcher launcher(program);
    solwick::TFrmMain window(launcher);
    window.showNewSolution = [&](solwick::TFrmNewSolution& d) {
        d.EditSolutionName->setText("Office");
        d.EditSolutionDir->setText(QString::fromStdString(dir_.string()));
        d.BtnOKClick();
    };
    window.N_NewSolutionClick();
    EXPECT_EQ(launcher.SolutionName(), "Office");
    EXPECT_EQ(launcher.SolutionDir(), Path("Office"));
    EXPECT_TRUE(fs::exists(program + "/config.xml"));

    window.showNewSolution = [](solwick::TFrmNewSolution& d) { d.BtnCancelClick(); };
    window.N_NewSolutionClick();
    EXPECT_FALSE(launcher.HasSolution());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(WindowTest, ButtonsAndMenuItemsRunTheirCommands) {
    solwick::Launcher launcher(program);
    solwick::TFrmMain window(launcher);
    window.show();
    window.findChild<QToolButton*>("SBtnIDFOutput")->click();
    window.findChild<QToolButton*>("SBtnHVAC")->click();
    window.findChild<QAction*>("N_ViewIDFFile")->trigger();
    EXPECT_EQ(Shown(), Texts({"Invalid Solution File!", "There is No Existed Solution File!",
                              "There is No Existed Solution File!"}));

    // The editor is waited for on another thread while the window repaints.
    launcher.SetSolution("Office", Path("Office"));
    platform::process::ScopedRecordingProcessRunner runner;
    window.findChild<QToolButton*>("SBtnHVAC")->click();
    ASSERT_EQ(runner.runner.calls.size(), 1u);
    EXPECT_EQ(runner.runner.calls[0].program, program + "/plenarium");
    EXPECT_EQ(runner.runner.calls[0].workingDirectory, program);

    window.findChild<QAction*>("N_Exit")->trigger();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
