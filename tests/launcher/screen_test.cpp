// The launcher on small screens: the main window on a screen of 1024 x 600
// fits it, with room for a window manager's frame, and every button lies on
// it (on a large screen it keeps its size); long messages keep their OK on
// the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "launcher/launcher.h"
#include "launcher/solution.h"
#include "launcher/windows.h"
#include "launcher_test_util.h"
#include "platform/text/codepage.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/window_frame.h"
#include "support/boxes_on_screen.h"

namespace {

using namespace launcher_test;
using solwick::testing::ScreenNamed;
using solwick::testing::SeenBox;

QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

TEST_F(TempDirTest, TheMainWindowFitsItsScreen) {
    fs::create_directories(dir_ / "EPWorkSpace");
    platform::ui::ScopedScriptedDialogs dialogs;
    struct Case {
        const char* screen;
        QSize size;
    };
    // What a window manager's frame takes is left free: 16 x 48 pixels.
    const Case cases[] = {{"Large", QSize(968, 615)}, {"Netbook", QSize(968, 600 - 48)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        QScreen* screen = ScreenNamed(c.screen);
        ASSERT_NE(screen, nullptr);
        solwick::Launcher launcher(dir_.string());
        solwick::TFrmMain window(launcher);
        window.setScreen(screen);
        window.move(screen->availableGeometry().topLeft() + QPoint(40, 40));
        window.show();
        EXPECT_EQ(window.size(), c.size);
        const QRect room = screen->availableGeometry();
        // With a frame of that size around it, it lies on the screen.
        EXPECT_TRUE(room.contains(QRect(window.pos(), window.size() + QSize(16, 48))))
            << window.pos().x() << ", " << window.pos().y();
        const QWidget* panel = window.findChild<QWidget*>("Panel1");
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->findChildren<QToolButton*>().size(), 6);
        for (const QToolButton* button : panel->findChildren<QToolButton*>()) {
            EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
            EXPECT_TRUE(room.contains(OnScreen(button))) << button->objectName().toStdString();
        }
    }
}

// IDF File's list of names the engine takes for one, 90 lines long, and the
// box of a run that failed with 8 severe errors: on a 1024 x 600 and a
// 1380 x 860 screen, in both languages, each box and its OK lie on the
// screen with room for a window frame, its first line shown and the rest in
// a list below it that scrolls where the screen is too small for it.
TEST_F(TempDirTest, LongMessagesKeepTheirOkOnTheScreen) {
    const std::string program = dir_.string();
    const std::string sol = Path("sol/Office");
    fs::create_directories(program + "/EPWorkSpace");
    fs::copy_file(Fixture("mini.idd"), program + "/" + solwick::kIddFileName);
    Put(program + "/" + solwick::kReportFile, "");
    for (const char* sub : solwick::kSolutionSubfolders) fs::create_directories(sol + "/" + sub);
    std::string building = "Version,7.2;\r\n";
    for (int i = 1; i <= 90; ++i) {
        const std::string n = std::to_string(i);
        building += "Zone,办公室" + n + ";\r\nZone,疤公室" + n + ";\r\n";
    }
    Put(sol + "/BDL/Office.bdl", platform::text::Utf8ToGbk(building));
    Put(sol + "/HVAC/Office.xml", "<EnergyPlusRoot/>");
    Put(sol + "/weather/Office.epw", "weather");
    std::string err;
    for (int i = 1; i <= 8; ++i) {
        const std::string zone = "ZONE " + std::to_string(i);
        err += "   ** Severe  ** Node Connection Error, Node=" + zone +
               " INLET NODE, Inlet node did not find an appropriate matching \"outlet\" "
               "node.\r\n   **   ~~~   ** Reference Object=ZoneHVAC:WaterToAirHeatPump, Name=" +
               zone +
               " WATER TO AIR HEAT PUMP\r\n   **   ~~~   ** Node Types are still UNKNOWN -- "
               "please report to the developers\r\n";
    }
    for (int i = 1; i <= 12; ++i) err += "   ************* line " + std::to_string(i) + "\r\n";
    Put(program + "/err.txt", err);
    Put(program + "/" + solwick::kSimulationScript,
        "#!/bin/bash\ncp \"$PWD/err.txt\" \"$4$1.err\"\nexit 1\n");
    fs::permissions(program + "/" + solwick::kSimulationScript, fs::perms::owner_all);

    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        platform::ui::InstallQtTranslations(language == solwick::kChinese
                                                ? platform::ui::Language::Chinese
                                                : platform::ui::Language::English);
        for (const char* name : {"Netbook", "Laptop"}) {
            SCOPED_TRACE(std::string(language) + " on " + name);
            QScreen* screen = ScreenNamed(name);
            ASSERT_NE(screen, nullptr);
            const QRect free = screen->availableGeometry();
            QWidget owner;
            solwick::testing::ShowOn(owner, *screen, QSize(968, 400));
            platform::ui::QtDialogs qt(&owner);
            platform::ui::Dialogs* before = platform::ui::InstallDialogs(&qt);
            std::vector<SeenBox> seen;
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout,
                             [&seen] { solwick::testing::SeeAndClose(seen); });
            closer.start(10);
            solwick::Launcher launcher(program);
            launcher.SetSolution("Office", sol);
            launcher.IdfOutput();
            launcher.Simulation();
            closer.stop();
            platform::ui::InstallDialogs(before);

            // "Convert Complete!", the list, the failure.
            ASSERT_EQ(seen.size(), 3u);
            const solwick::Messages& m = solwick::Msg();
            const std::string how = solwick::Format(
                m.MsgEndAndCounts,
                {solwick::Format(m.MsgExitStatus, {"1"}), solwick::MessageCountsText(0, 8)});
            const std::string failed = solwick::Format(m.MsgSimulationFailedSevere,
                                                       {how, sol + "/output/Office.err", "", ""});
            const QString heads[] = {QString::fromStdString(m.MsgNamesMerged),
                                     QString::fromStdString(failed).section('\n', 0, 0)};
            for (int i = 1; i <= 2; ++i) {
                const SeenBox& box = seen[static_cast<size_t>(i)];
                EXPECT_TRUE(solwick::testing::FramedWithin(box.box, free)) << i;
                EXPECT_LE(box.box.height() + platform::ui::kWindowFrameRoom.height(), free.height())
                    << i;
                ASSERT_EQ(box.buttons.size(), 1u);
                EXPECT_TRUE(free.contains(box.buttons[0])) << i;
                EXPECT_EQ(box.text, heads[i - 1]) << i;
                EXPECT_FALSE(box.list.isEmpty()) << i;
                // The larger screen shows the failure whole, the list wider.
                EXPECT_TRUE(box.scrolls || (i == 2 && std::string(name) == "Laptop")) << i;
            }
        }
    }
    platform::ui::InstallQtTranslations(platform::ui::Language::English);
}

}  // namespace

// The screens of this program: LAUNCHER_SCREENS describes them.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LAUNCHER_SCREENS);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
