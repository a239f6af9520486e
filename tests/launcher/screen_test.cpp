// The main window on a screen of 1024 x 600: it fits the screen, with room
// for a window manager's frame, and every button lies on it; on a large
// screen it keeps its size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QToolButton>

#include "launcher/launcher.h"
#include "launcher/windows.h"
#include "launcher_test_util.h"
#include "platform/ui/dialogs.h"

namespace {

using namespace launcher_test;

QScreen* ScreenNamed(const char* name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name) return s;
    return nullptr;
}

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

}  // namespace

// The screens of this program: LAUNCHER_SCREENS describes them.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LAUNCHER_SCREENS);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
