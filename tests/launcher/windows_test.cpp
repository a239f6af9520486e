// The windows, offscreen: captions in both languages and the wiring of the
// menus and buttons to the commands.
#include "launcher/windows.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "launcher/file_opener.h"
#include "launcher/launcher.h"
#include "launcher_test_util.h"
#include "platform/process/process.h"
#include "platform/text/codepage.h"
#include "platform/ui/dialogs.h"
#include "support/window_keys.h"

namespace {

using namespace launcher_test;
using Texts = std::vector<std::string>;

// Qt widgets need a QApplication, and a process can have only one, so the first test that comes
// here creates it and later ones return at once. It is not deleted and lives as long as the
// process.
void EnsureApplication() {
    if (QApplication::instance()) return;
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these have
    // to be static: locals would be gone once this function returns.
    static int argc = 1;
    static char name[] = "test_launcher";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// A control's object name, by which findChild finds it, and its caption in each language. Captions
// are compared exactly, so the padding spaces at the end of the button captions count.
struct Expected {
    const char* control;
    const char* english;
    const char* chinese;
};

class WindowTest : public TempDirTest {
protected:
    // The program folder is made inside the test's own folder, so the base class has to run first,
    // and the application must exist before a test builds a widget. EPWorkSpace is created because
    // Energy+.ini is written there; without it a main window begins with an error dialog.
    void SetUp() override {
        TempDirTest::SetUp();
        EnsureApplication();
        program = Path("prog");
        fs::create_directories(program + "/EPWorkSpace");
    }
    // The texts of the dialogs shown so far, in order. The list grows through a test until the
    // test clears `shown`.
    Texts Shown() const { return dialogs.dialogs.Texts(); }
    // Works for widgets and actions that have text(); a QMenu has title() instead, so menus are
    // read separately. A missing child is a failure, but an empty string is returned so that the
    // remaining captions are still checked.
    template <class W>
    static std::string TextOf(const QWidget& parent, const char* name) {
        auto* w = parent.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w ? w->text().toStdString() : std::string();
    }

    std::string program;
    // While this member lives, dialogs are answered from a script and recorded. A test queues
    // folders in `paths` and replies in `answers` before the click that needs them, and reads what
    // was asked from `shown` afterwards.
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
    // The language is set before the launcher and the window are built, and both are built anew in
    // each turn. The launcher is declared first so that it outlives the window that works on it.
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
            // The tables hold the Chinese captions in UTF-8, as toStdString returns them, so the
            // bytes can be compared directly.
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
        // No dialog means that the workspace file could be written; the next line looks for the
        // file itself.
        EXPECT_TRUE(Shown().empty());
        EXPECT_TRUE(fs::exists(program + "/EPWorkSpace/Energy+.ini"));
    }
}

TEST_F(WindowTest, WithoutEnergyPlusIniTheWindowStillGetsItsCaptions) {
    // Removing the folder makes writing Energy+.ini fail, which has to cost one message and not
    // the window.
    fs::remove_all(program + "/EPWorkSpace");
    solwick::Launcher launcher(program);
    solwick::TFrmMain window(launcher);
    ASSERT_EQ(Shown().size(), 1u);
    // rfind with position 0 asks whether the text starts with these words; the rest of the message
    // is left open.
    EXPECT_EQ(Shown()[0].rfind("Could not write ", 0), 0u);
    EXPECT_EQ(TextOf<QToolButton>(window, "SBtnHVAC"), "HVAC System             ");
}

TEST_F(WindowTest, SmallWindowsCaptionsInBothLanguages) {
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        bool chinese = language == solwick::kChinese;
        // Picks the expected text for the language of this turn. It returns a std::string, so that
        // EXPECT_EQ compares the contents and not the pointers.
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
        // An empty answer stands for a browser closed without a folder. It has to be queued before
        // the click; the title is then read from the record of the dialog just shown.
        dialogs.dialogs.paths.push_back(std::nullopt);
        dialog.BtnBrowseClick();  // the folder browser's title
        EXPECT_EQ(dialogs.dialogs.shown.back().title,
                  pick("Select Solution Path", "选择解决方案所在的文件夹"));
    }
}

TEST_F(WindowTest, NewSolutionDialogChecksItsInputAndMovesTheFocus) {
    solwick::TFrmNewSolution dialog(program, "English");
    dialog.show();
    // The test follows where the focus goes, so the dialog is made the active window first.
    QApplication::setActiveWindow(&dialog);
    dialog.EditSolutionDir->setText(QString::fromStdString(dir_.string()));
    // The folder is valid and only the name is missing; the second click has a name and a missing
    // folder. Each click therefore has one thing to complain of, and the two messages show which
    // check gave them.
    dialog.BtnOKClick();  // no name
    dialog.EditSolutionName->setText("Office");
    dialog.EditSolutionDir->setText(QString::fromStdString(Path("missing")));
    dialog.BtnOKClick();
    EXPECT_EQ(Shown(), Texts({"Solution Name Must not be NULL!", "Solution Path Not Exist!"}));
    // The focus is on the field at fault in the last click. A refused OK also leaves the result
    // empty and the dialog open, so the user can correct the entry and press OK again.
    EXPECT_EQ(dialog.focusWidget(), dialog.EditSolutionDir);
    EXPECT_TRUE(dialog.NameResult.empty());
    EXPECT_TRUE(dialog.isVisible());

    // The browser returns a folder with a slash at its end. The edit field shows it as it came,
    // while PathResult, checked below, has it without the slash.
    dialogs.dialogs.paths.push_back(dir_.string() + "/");
    dialog.BtnBrowseClick();
    EXPECT_EQ(dialog.EditSolutionDir->text().toStdString(), dir_.string() + "/");
    EXPECT_EQ(dialogs.dialogs.shown.back().title, "Select Solution Path");
    dialog.BtnOKClick();
    EXPECT_EQ(dialog.NameResult, "Office");
    EXPECT_EQ(dialog.PathResult, dir_.string());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK has created the solution's folder under the chosen path, with its price folder inside,
    // and has not merely closed the dialog.
    EXPECT_TRUE(fs::is_directory(Path("Office/price")));
}

TEST_F(WindowTest, TemplateListIsFilledWhenItDropsDown) {
    fs::create_directories(program + "/Template/5ZoneAirCooled");
    // The second folder must not be offered: the list ends up with two entries, "none" and
    // 5ZoneAirCooled, and xy is not among them.
    fs::create_directories(program + "/Template/xy");
    solwick::TFrmNewSolution dialog(program, "English");
    // The dialog starts with an empty list; the folders are read when the list opens, so showPopup
    // has to come before the entries can be checked.
    EXPECT_EQ(dialog.BasicTemplate->count(), 0);
    dialog.BasicTemplate->showPopup();
    ASSERT_EQ(dialog.BasicTemplate->count(), 2);
    EXPECT_EQ(dialog.BasicTemplate->itemText(0).toStdString(), "none");
    EXPECT_EQ(dialog.BasicTemplate->itemText(1).toStdString(), "5ZoneAirCooled");
    dialog.BasicTemplate->hidePopup();
}

// Opening the list again reads the folders again and keeps the template
// chosen: closing the list without a choice (Escape) loses nothing, and OK
// copies that template's files.
TEST_F(WindowTest, ReopeningTheTemplateListKeepsTheChoice) {
    const std::string t = program + "/Template/5ZoneAirCooled";
    fs::create_directories(t + "/HVAC");
    // The file carries the template's name. The end of the test looks for it under the solution's
    // name, which shows that the template was used and its file renamed.
    std::ofstream(t + "/HVAC/5ZoneAirCooled.xml") << "<EnergyPlusRoot/>";
    solwick::TFrmNewSolution dialog(program, "English");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QComboBox* combo = dialog.BasicTemplate;
    // The list is opened by a real click and then driven with keys, as a user would do it. It
    // opens on "none", so one Down and Return choose 5ZoneAirCooled.
    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    ASSERT_EQ(combo->currentText().toStdString(), "5ZoneAirCooled");

    fs::create_directories(program + "/Template/Office");  // appears on the next drop-down
    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_TRUE(combo->view()->isVisible());
    // Three entries, "none" and the two folders, prove that the folders were read again; with the
    // old list kept there would be two.
    EXPECT_EQ(combo->count(), 3);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    EXPECT_EQ(combo->currentText().toStdString(), "5ZoneAirCooled");

    dialog.EditSolutionName->setText("Office");
    dialog.EditSolutionDir->setText(QString::fromStdString(dir_.string()));
    dialog.BtnOKClick();
    EXPECT_TRUE(fs::exists(Path("Office/HVAC/Office.xml")));
}

// The wheel over the template list while the user types elsewhere keeps the
// template chosen.
TEST_F(WindowTest, TheWheelOverTheTemplateListNeedsItsFocus) {
    // Two templates give the wheel somewhere to go: with Office chosen there is an entry on either
    // side, "none" and School, so a wheel step that was taken would show.
    for (const char* t : {"Office", "School"}) fs::create_directories(program + "/Template/" + t);
    solwick::TFrmNewSolution dialog(program, "English");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // hasFocus is true only in the active window, so the test stops here if the dialog never
    // becomes active, rather than fail later for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QComboBox* combo = dialog.BasicTemplate;
    // Opening and closing the list once fills it; before that there is no entry "Office" to
    // choose.
    combo->showPopup();
    combo->hidePopup();
    combo->setCurrentText("Office");
    dialog.EditSolutionName->setFocus();
    solwick::testing::SendWheel(combo);
    EXPECT_EQ(combo->currentText().toStdString(), "Office");
    // The wheel must neither change the choice nor pull the focus to the list, or the user's next
    // keys would go there.
    EXPECT_TRUE(dialog.EditSolutionName->hasFocus());
}

// OK opens the new solution; Cancel, whatever came before it in the
// dialog (No to replacing a solution, a full disk), leaves the open
// solution and config.xml as they were.
TEST_F(WindowTest, NewSolutionOpensTheSolutionAndCancelKeepsTheOpenOne) {
    Put(program + "/Template/Small/BDL/Small.bdl", "Version,7.2;\r\n");
    // The padding makes this file longer than 5000 bytes, which is over the 4000 byte limit of the
    // full disk case below, while the template's other files stay well under it.
    Put(program + "/Template/Small/HVAC/Small.xml", std::string(5000, ' ') + "<EnergyPlusRoot />");
    Put(program + "/Template/Small/weather/Small.epw", "weather");
    solwick::Launcher launcher(program);
    solwick::TFrmMain window(launcher);
    // The template is added to the box by hand, because the list is still empty as long as it has
    // not been dropped down.
    auto fill = [&](solwick::TFrmNewSolution& d, const char* name, const char* templateName) {
        d.EditSolutionName->setText(name);
        d.EditSolutionDir->setText(QString::fromStdString(dir_.string()));
        d.BasicTemplate->addItem(templateName);
        d.BasicTemplate->setCurrentText(templateName);
    };
    // The hook stands in for showing the dialog: it gets the dialog the command has made, fills it
    // and presses OK, so no modal loop waits for a user.
    window.showNewSolution = [&](solwick::TFrmNewSolution& d) {
        fill(d, "Office", "Small");
        d.BtnOKClick();
    };
    window.N_NewSolutionClick();
    ASSERT_EQ(launcher.SolutionName(), "Office");
    EXPECT_EQ(launcher.SolutionDir(), Path("Office"));
    // Taken after the first solution is open. Each case below compares the file with this text
    // byte for byte, so even rewriting it with other contents would fail.
    const std::string config = Slurp(program + "/config.xml");
    ASSERT_NE(config.find("<solution>Office</solution>"), std::string::npos);
    EXPECT_TRUE(Shown().empty());

    // `before` is what the user does in the dialog ahead of Cancel, and `shown` is the number of
    // messages or questions this brings up.
    struct Case {
        const char* what;
        std::function<void(solwick::TFrmNewSolution&)> before;  // then Cancel
        size_t shown;
    };
    const Case cases[] = {
        {"Cancel alone", [](solwick::TFrmNewSolution&) {}, 0},
        {"No to replacing, then Cancel",
         [&](solwick::TFrmNewSolution& d) {
             fill(d, "Office", "Small");
             // Office exists already from the first part of the test, so OK asks whether to
             // replace it. The No is queued ahead of that question, and the dialog must still be
             // there to take the Cancel.
             dialogs.dialogs.answers = {platform::ui::Answer::No};
             d.BtnOKClick();
         },
         1},
        {"a full disk, then Cancel",
         [&](solwick::TFrmNewSolution& d) {
             fill(d, "Other", "Small");
             // The limit holds until the end of this function, so it covers OK alone: it is lifted
             // again before Cancel is pressed and before the test reads config.xml.
             FileSizeLimit full(4000);
             d.BtnOKClick();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that the count below belongs to this case and not to those
        // before it.
        dialogs.dialogs.shown.clear();
        window.showNewSolution = [&](solwick::TFrmNewSolution& d) {
            c.before(d);
            d.BtnCancelClick();
        };
        window.N_NewSolutionClick();
        EXPECT_EQ(Shown().size(), c.shown);
        EXPECT_EQ(launcher.SolutionName(), "Office");
        EXPECT_EQ(launcher.SolutionDir(), Path("Office"));
        EXPECT_EQ(Slurp(program + "/config.xml"), config);
    }
    // The commands still work on it.
    dialogs.dialogs.shown.clear();
    // The message says that the solution has no Idf file. With no solution open the same command
    // answers "There is No Existed Solution File!" instead, so this text shows that Office is
    // still open.
    window.findChild<QAction*>("N_ViewIDFFile")->trigger();
    EXPECT_EQ(Shown(), Texts({"There is No Idf File in Current Solution!"}));
}

// The folder browser opens in the folder typed, or the nearest one above it
// that exists, else in the home folder; not in the last folder any dialog
// used.
TEST_F(WindowTest, BrowseOpensInTheTypedFolder) {
    fs::create_directories(Path("parent/child"));
    solwick::TFrmNewSolution dialog(program, "English");
    // A slash at the end is dropped. For "parent/missing/deeper" neither "deeper" nor "missing"
    // exists, so the search climbs two steps and starts in "parent". An empty field has nothing to
    // climb from and gives the home folder.
    const struct {
        std::string typed, start;
    } cases[] = {
        {Path("parent/child"), Path("parent/child")},
        {Path("parent/child/"), Path("parent/child")},
        {Path("parent/missing/deeper"), Path("parent")},
        {"", QDir::homePath().toStdString()},
    };
    for (const auto& c : cases) {
        dialog.EditSolutionDir->setText(QString::fromStdString(c.typed));
        // One empty answer is queued for each click, so that the browser closes without a folder
        // and only the place where it opened matters.
        dialogs.dialogs.paths.push_back(std::nullopt);
        dialog.BtnBrowseClick();
        EXPECT_EQ(dialogs.dialogs.shown.back().startDir, c.start) << c.typed;
        EXPECT_EQ(dialogs.dialogs.shown.back().title, "Select Solution Path");
    }
}

TEST_F(WindowTest, ButtonsAndMenuItemsRunTheirCommands) {
    solwick::Launcher launcher(program);
    solwick::TFrmMain window(launcher);
    // The window is shown so that the check at the end means something: a window never shown would
    // count as not visible even if Exit did nothing.
    window.show();
    window.findChild<QToolButton*>("SBtnIDFOutput")->click();
    window.findChild<QToolButton*>("SBtnHVAC")->click();
    window.findChild<QAction*>("N_ViewIDFFile")->trigger();
    // No solution is open yet, so each of the three commands ends in its message, and their order
    // shows that each control runs its own command.
    EXPECT_EQ(Shown(), Texts({"Invalid Solution File!", "There is No Existed Solution File!",
                              "There is No Existed Solution File!"}));

    // The editor is waited for on another thread while the window repaints.
    launcher.SetSolution("Office", Path("Office"));
    // From here to the end of the test, processes are recorded and not started. It has to be in
    // place before the click, or the command would try to run the real editor.
    platform::process::ScopedRecordingProcessRunner runner;
    window.findChild<QToolButton*>("SBtnHVAC")->click();
    // The call is read straight after click(), which works because the command returns only when
    // the wait for the editor is over. The ASSERT protects the access to calls[0] below.
    ASSERT_EQ(runner.runner.calls.size(), 1u);
    EXPECT_EQ(runner.runner.calls[0].program, program + "/plenarium");
    EXPECT_EQ(runner.runner.calls[0].workingDirectory, program);

    window.findChild<QAction*>("N_Exit")->trigger();
    EXPECT_FALSE(window.isVisible());
}

// Each button's picture holds its word inside the tile, with a margin: no
// letter is cut by the tile's edge ("HVAC", "VIEW").
TEST_F(WindowTest, ButtonPicturesDrawTheirWordsInsideTheTile) {
    solwick::Launcher launcher(program);
    solwick::TFrmMain window(launcher);
    for (const char* name :
         {"SBtnBDL", "SBtnHVAC", "SBtnIDFOutput", "SBtnReportDefine", "SBtnCalculate", "SBtnViewReport"}) {
        // Converted to a format with 8 bits for each channel and alpha, so that the pixel test
        // below reads the same kind of values whatever format the icon is kept in.
        const QImage picture =
            window.findChild<QToolButton*>(name)->icon().pixmap(64, 64).toImage().convertToFormat(
                QImage::Format_ARGB32);
        // The loops below read x and y up to 63, so a smaller picture has to end the test here.
        ASSERT_EQ(picture.size(), QSize(64, 64));
        int letters = 0, atTheEdge = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const QColor c = picture.pixelColor(x, y);
                // A pixel counts as part of a letter when it is at least half opaque and nearly
                // white, with red, green and blue all 200 or more. The tile's own colour has to
                // stay below that in at least one channel.
                if (c.alpha() < 128 || c.red() < 200 || c.green() < 200 || c.blue() < 200) continue;
                ++letters;
                // The margin is 8 pixels at the left and the right, columns 0 to 7 and 56 to 63.
                // The top and bottom edges are not measured.
                if (x < 8 || x >= 56) ++atTheEdge;
            }
        // Without this a picture with no word at all would pass, having no letter pixels at the
        // edge either.
        EXPECT_GT(letters, 20) << name;
        EXPECT_EQ(atTheEdge, 0) << name;
    }
}

// Each run starts in the window's own colour, whatever the last one ended
// with, and its elapsed time follows the clock while the engine runs (the
// test drives the clock; the window shows it again several times a second).
TEST_F(WindowTest, TheSimulationWindowStartsEachRunAfreshAndFollowsTheClock) {
    solwick::TFrmSimulationProgress progress;
    // The clock is in milliseconds and starts at 5000, not 0, so a window that showed the clock
    // itself and not the time since the start would give 00:00:05. It is atomic because the
    // running work sets it while the window reads it.
    std::atomic<qint64> now{5000};
    progress.SetClock([&now] { return now.load(); });
    const QColor normal = progress.LabelStatus->palette().color(QPalette::WindowText);
    const auto* clock = progress.findChild<QTimer*>("ElapsedClock");
    ASSERT_NE(clock, nullptr);
    EXPECT_LE(clock->interval(), 250);

    std::atomic<bool> cancel{false};
    // A run with nothing to do, ended as a failure, leaves the status in another colour. That is
    // the leftover state the second run must clear, and the EXPECT_NE below makes sure that it is
    // really there.
    progress.Run([] {}, cancel);
    progress.Finished("The simulation was cancelled.", false);
    EXPECT_NE(progress.LabelStatus->palette().color(QPalette::WindowText), normal);

    // The worker moves the clock and waits until the window shows it.
    std::atomic<int> shown{0};
    std::vector<std::string> running;
    QColor colour;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const std::string text = progress.LabelElapsed->text().toStdString();
        // Only changes are recorded, so front() and back() are the first and the last distinct
        // times that were seen.
        if (running.empty() || running.back() != text) running.push_back(text);
        colour = progress.LabelStatus->palette().color(QPalette::WindowText);
        if (text == "Elapsed time: 00:00:01") shown = 1;
        if (text == "Elapsed time: 01:01:01") shown = 2;
    });
    poll.start(10);
    // The wait is bounded: 2000 rounds of 10 ms are 20 seconds. If the window never shows the
    // time, the work goes on and the test fails at the check of `shown` instead of hanging.
    auto waitFor = [&shown](int step) {
        for (int i = 0; i < 2000 && shown.load() < step; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    progress.Run(
        [&] {
            // 1000 ms after the start has to read 00:00:01. The second value is 3661000 ms, or
            // 3661 seconds: one hour, one minute and one second.
            now = 5000 + 1000;
            waitFor(1);
            now = 5000 + 3661000;
            waitFor(2);
        },
        cancel);
    poll.stop();
    EXPECT_EQ(shown.load(), 2);
    ASSERT_FALSE(running.empty());
    EXPECT_EQ(running.front(), "Elapsed time: 00:00:00");
    EXPECT_EQ(running.back(), "Elapsed time: 01:01:01");
    // The colour was last read by the timer during the second run, so this tells that the run
    // showed the normal colour while it was going on.
    EXPECT_EQ(colour, normal);
    // Finished has not been called for the second run, so the status still has the text set at its
    // start.
    EXPECT_EQ(progress.LabelStatus->text().toStdString(), "EnergyPlus is running...");
}

// The engine writes the input's names in GBK, the script its lines in
// UTF-8: each line shows as written, also when a piece of the output ends
// inside a character.
TEST_F(WindowTest, TheSimulationWindowShowsGbkAndUtf8LinesDecoded) {
    solwick::TFrmSimulationProgress progress;
    std::atomic<bool> cancel{false};
    const std::string gbk =
        platform::text::Utf8ToGbk(" Starting Simulation at 01/21 for 冬季设计日\r\n");
    // The text before the name is 34 ASCII bytes, and the character after it takes two bytes in
    // GBK, so 35 bytes end between its halves. The first half must be held back until the next
    // piece arrives, not decoded by itself.
    const std::string cut = gbk.substr(0, 35);  // inside 冬
    progress.Run(
        [&] {
            progress.Output(cut);
            // One piece carries the rest of the GBK line and a whole UTF-8 line, so the encoding
            // has to be decided for each line and not for each piece.
            progress.Output(gbk.substr(cut.size()) + "RunEPlus.sh: 模拟计算没有完成");
        },
        cancel);
    // The second line came without a line end, so the text is compared only after the run has been
    // finished.
    progress.Finished("", false);
    EXPECT_EQ(progress.MemoOutput->toPlainText().toStdString(),
              " Starting Simulation at 01/21 for 冬季设计日\nRunEPlus.sh: 模拟计算没有完成");
}

// Simulation in its window, on the shipped script and a stand-in engine
// that prints and sleeps: its lines show while it runs, Cancel ends it
// and leaves none of the run's files; a completed run says so with the
// error file's counts, and a missing text viewer is a note, not an error.
class SimulationWindowTest : public WindowTest {
protected:
    // Sets up a solution ready to run: the real script, a dictionary file that is only a
    // placeholder, an input and a weather file. ENERGYPLUS_DIR then points to the folder where
    // Engine() puts its program.
    void SetUp() override {
        WindowTest::SetUp();
        fs::copy_file(std::string(SOLWICK_SOURCE_DIR) + "/data/RunEPlus.sh", program + "/RunEPlus.sh");
        fs::permissions(program + "/RunEPlus.sh", fs::perms::owner_all);
        Put(program + "/V7-2-0-Energy+.idd", "dictionary");
        sol = Path("Office");
        Put(sol + "/output/Office.idf", "Version,7.2;\r\n");
        Put(sol + "/weather/Office.epw", "weather");
        // The old value is saved before it is overwritten, since the environment belongs to the
        // whole process and later tests would otherwise find this test's folder in it.
        if (const char* dir = std::getenv("ENERGYPLUS_DIR")) previousEngine_ = dir;
        ::setenv("ENERGYPLUS_DIR", Path("ep72").c_str(), 1);
    }
    void TearDown() override {
        // The optional keeps "not set" apart from "set to nothing": a variable that was missing
        // before is removed again, not left behind empty.
        if (previousEngine_)
            ::setenv("ENERGYPLUS_DIR", previousEngine_->c_str(), 1);
        else
            ::unsetenv("ENERGYPLUS_DIR");
        WindowTest::TearDown();
    }
    void Engine(const std::string& body) {
        Put(Path("ep72/EnergyPlus"), "#!/bin/bash\n" + body);
        fs::permissions(Path("ep72/EnergyPlus"), fs::perms::owner_all);
    }
    // Lists what is in the output folder and the workspace beyond the input, its lock and the
    // engine's settings and dictionary, so after a cancelled run the list has to be empty. The
    // order of the entries is up to the file system, which does not matter when comparing with an
    // empty list.
    std::vector<std::string> ResultFiles() const {
        std::vector<std::string> files;
        for (const std::string& folder : {sol + "/output", program + "/EPWorkSpace"})
            for (const auto& e : fs::directory_iterator(folder)) {
                const std::string f = e.path().filename().string();
                // The input's lock stays: the kernel keeps it, not the file.
                if (f != "Office.idf" && f != "Office.lock" && f != "Energy+.ini" &&
                    f != "Energy+.idd")
                    files.push_back(f);
            }
        return files;
    }

    std::string sol;
    // Records the files the program asks to have opened, so no viewer starts; a test can also make
    // the opening fail through `result` and `missing`.
    solwick::ScopedRecordingFileOpener opener;

private:
    std::optional<std::string> previousEngine_;
};

TEST_F(SimulationWindowTest, TheEnginesLinesShowAndCancelEndsTheRunWithoutItsFiles) {
    const std::string pidFile = Path("engine.pid");
    // The script notes its own process number, leaves two unfinished result files and then sleeps,
    // so it is still busy when Cancel comes. The number goes to a file outside the two result
    // folders, where it is not taken for a leftover.
    Engine("echo $$ > '" + pidFile + "'\n"
           "echo ' EnergyPlus Starting'\n"
           "echo 'half written' > eplusout.err\n"
           "echo 'half written' > eplusout.eso\n"
           "echo ' Warming up {1}'\n"
           "sleep 30\n");
    // A table from an earlier run. ResultFiles does not exempt it, so it too has to be gone after
    // the cancelled run.
    Put(sol + "/output/OfficeTable.html", "of an earlier run");
    solwick::Launcher launcher(program);
    solwick::TFrmMain window(launcher);
    window.show();
    launcher.SetSolution("Office", sol);
    solwick::TFrmSimulationProgress& progress = window.SimulationProgress();

    std::string seen, elapsed;
    int ticks = 0;
    QTimer poll;
    // The timer is connected and started before the button is pressed, because click() does not
    // return until the run is over; the timer fires inside it, from the events handled during the
    // run.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const bool warming = progress.MemoOutput->toPlainText().contains("Warming up {1}");
        // Cancel waits for the warm-up line, but not for ever: after 500 ticks of 20 ms, about 10
        // seconds, it is pressed anyway. The test then fails on the missing line and does not sit
        // out the engine's sleep.
        if (!progress.isVisible() || !progress.Running() || (!warming && ++ticks < 500)) return;
        // Taken before Cancel is pressed, so the lines are known to have been on show while the
        // engine was still running.
        seen = progress.MemoOutput->toPlainText().toStdString();
        elapsed = progress.LabelElapsed->text().toStdString();
        progress.BtnCancel->click();
        poll.stop();
    });
    poll.start(20);
    window.findChild<QToolButton*>("SBtnCalculate")->click();

    EXPECT_NE(seen.find(" EnergyPlus Starting\n Warming up {1}"), std::string::npos) << seen;
    // The seconds are left open, as they depend on how fast the machine is; hours and minutes have
    // to be zero.
    EXPECT_EQ(elapsed.rfind("Elapsed time: 00:00:", 0), 0u) << elapsed;
    EXPECT_TRUE(progress.isVisible());
    EXPECT_FALSE(progress.Running());
    EXPECT_EQ(progress.LabelStatus->text().toStdString(),
              "The simulation was cancelled; the files it had written were removed.");
    EXPECT_TRUE(progress.BtnClose->isVisible());
    EXPECT_FALSE(progress.BtnCancel->isVisible());
    EXPECT_EQ(ResultFiles(), Texts{}) << "left behind";
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(opener.opener.opened.empty());
    std::ifstream pid(pidFile);
    long long enginePid = 0;
    pid >> enginePid;
    // A process number of 0 would mean that the engine never started, and the check below would
    // then pass for a process that never was.
    ASSERT_GT(enginePid, 0);
    // A process that has ended but has not been collected still has its folder in /proc, with an
    // empty cmdline. So the engine counts as running only if that file exists and holds something.
    EXPECT_FALSE(fs::exists("/proc/" + std::to_string(enginePid) + "/cmdline") &&
                 !Slurp("/proc/" + std::to_string(enginePid) + "/cmdline").empty())
        << "the engine still runs";

    progress.BtnClose->click();
    EXPECT_FALSE(progress.isVisible());
}

TEST_F(SimulationWindowTest, ACompletedRunSaysSoAndAMissingTextViewerIsANote) {
    // The error file holds one warning line, but its closing line speaks of 3, and the window has
    // to say 3: the count comes from the engine's summary, not from counting lines. The error
    // file's lines end in CR LF.
    Engine("echo ' EnergyPlus Starting'\n"
           "printf '   ** Warning ** one\\r\\n   ************* EnergyPlus Completed Successfully-- 3 "
           "Warning; 0 Severe Errors; Elapsed Time=00hr 00min  1.00sec\\r\\n' > eplusout.err\n"
           "echo ' EnergyPlus Completed Successfully-- 3 Warning; 0 Severe Errors;' > eplusout.end\n"
           "echo '<html/>' > eplustbl.htm\n"
           "echo ' EnergyPlus Run Time=00hr 00min  1.00sec'\n");
    // The opener reports a failure and gives its reason; that reason has to turn up at the end of
    // the status text.
    opener.opener.result = false;
    opener.opener.missing = "No program to show text files was found.";
    solwick::Launcher launcher(program);
    solwick::TFrmMain window(launcher);
    window.show();
    launcher.SetSolution("Office", sol);
    window.findChild<QToolButton*>("SBtnCalculate")->click();

    solwick::TFrmSimulationProgress& progress = window.SimulationProgress();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_NE(progress.MemoOutput->toPlainText().toStdString().find(
                  " EnergyPlus Starting\n EnergyPlus Run Time=00hr 00min  1.00sec"),
              std::string::npos);
    const std::string status = progress.LabelStatus->text().toStdString();
    // The result of the run comes first and the note about the viewer after it, so the user reads
    // that the run was a success before anything else.
    EXPECT_EQ(status.rfind("The simulation completed: 3 warnings, 0 severe errors.", 0), 0u) << status;
    EXPECT_NE(status.find("The error file " + sol + "/output/Office.err was not shown: No program "
                          "to show text files was found."),
              std::string::npos)
        << status;
    // front() is evaluated only if the expectation fails, and then the list has an entry to show.
    EXPECT_TRUE(Shown().empty()) << Shown().front();  // no error box
    // The engine wrote eplustbl.htm, and the solution has it under its own name.
    EXPECT_TRUE(fs::exists(sol + "/output/OfficeTable.html"));
}

}  // namespace
