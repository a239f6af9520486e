#include "platform/ui/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/language.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/window_frame.h"
#include "support/boxes_on_screen.h"

using namespace platform::ui;
using solwick::testing::SeeAndClose;
using solwick::testing::SeenBox;

TEST(ScriptedDialogs, RecordsTextsAndAnswersFromQueue) {
    ScopedScriptedDialogs scripted;
    scripted.dialogs.answers = {Answer::No, Answer::Cancel};
    scripted.dialogs.paths = {std::string("/tmp/a.xml"), std::nullopt};

    Dialogs& d = CurrentDialogs();
    d.ShowMessage("Hello");
    EXPECT_EQ(d.AskYesNo("Save?"), Answer::No);
    EXPECT_EQ(d.AskYesNoCancel("Really?"), Answer::Cancel);
    EXPECT_EQ(d.PickOpenFile("Open", {{"XML", "*.xml"}}), "/tmp/a.xml");
    EXPECT_EQ(d.PickFolder("Folder"), std::nullopt);
    EXPECT_EQ(scripted.dialogs.Texts(),
              (std::vector<std::string>{"Hello", "Save?", "Really?", "Open", "Folder"}));
    EXPECT_EQ(scripted.dialogs.shown[1].kind, "yesno");
    EXPECT_EQ(scripted.dialogs.shown[3].filters.at(0).patterns, "*.xml");

    // An unexpected question fails loudly instead of guessing an answer.
    EXPECT_THROW(d.AskOkCancel("More?"), std::runtime_error);
}

TEST(ScriptedDialogs, GuardRestoresPrevious) {
    ScriptedDialogs outer;
    Dialogs* before = InstallDialogs(&outer);
    {
        ScopedScriptedDialogs inner;
        EXPECT_EQ(&CurrentDialogs(), &inner.dialogs);
    }
    EXPECT_EQ(&CurrentDialogs(), &outer);
    InstallDialogs(before);
}

TEST(Language, CaptionPairsFollowTheProcessLanguage) {
    Caption c{"File", "文件"};
    SetLanguage(Language::Chinese);
    EXPECT_TRUE(UseChinese());
    EXPECT_EQ(c.text(), "文件");
    EXPECT_STREQ(Tr("Open", "打开"), "打开");
    SetLanguage(Language::English);
    EXPECT_EQ(c.text(), "File");
    EXPECT_EQ(c.text(Language::Chinese), "文件");
}

TEST(QtDialogs, AnswersWithTheButtonPressed) {
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = {arg0};
    QApplication app(argc, argv);
    QtDialogs dialogs;
    // Press "No" on the box once it is shown.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Save changes?");
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.AskYesNoCancel("Save changes?", "Loopwright"), Answer::No);

    // A question whose Yes loses work can make No the default button.
    for (Answer preferred : {Answer::Yes, Answer::No}) {
        QTimer::singleShot(0, [preferred] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                      box->button(preferred == Answer::No ? QMessageBox::No : QMessageBox::Yes));
            box->button(QMessageBox::Yes)->click();
        });
        EXPECT_EQ(dialogs.AskYesNo("Replace?", "", preferred), Answer::Yes);
    }

    // A box belongs to the modal form that raised it (a field check), so
    // closing it leaves the form above its own owner.
    QWidget main;
    main.show();
    QDialog form(&main);
    form.setModal(true);
    form.show();
    EXPECT_EQ(ActiveOwner(), &form);
    QWidget* parent = nullptr;
    QTimer::singleShot(0, [&parent] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.ShowMessage("The value must be a number", "", MessageKind::Warning);
    EXPECT_EQ(parent, &form);

    // A message quoting a file shows its text, never markup.
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&format] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.ShowMessage("<b>Zone</b>,\n<img src=x>", "", MessageKind::Warning);
    EXPECT_EQ(format, Qt::PlainText);
}

// Qt's own buttons follow the language: Chinese texts from Qt's
// translations (a missing translations package fails here), English again
// once they are dropped.
TEST(QtDialogs, QtsOwnTextsFollowTheLanguage) {
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = {arg0};
    QApplication app(argc, argv);
    ASSERT_TRUE(InstallQtTranslations(Language::Chinese));
    EXPECT_EQ(QMessageBox(QMessageBox::Question, "", "", QMessageBox::Cancel)
                  .button(QMessageBox::Cancel)
                  ->text(),
              QString::fromUtf8("取消"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "&Open"), "&Open");
    EXPECT_FALSE(InstallQtTranslations(Language::English));
    EXPECT_EQ(QMessageBox(QMessageBox::Question, "", "", QMessageBox::Cancel)
                  .button(QMessageBox::Cancel)
                  ->text(),
              "Cancel");
}

// A short message leaves its title room in the window frame: the box is at
// least as wide as the title in bold beside the frame's icon and three
// buttons, so that no frame cuts it to "Lo…ght"; the box grows no taller.
TEST(QtDialogs, AShortMessageLeavesRoomForItsTitle) {
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = {arg0};
    QApplication app(argc, argv);
    const QString title = "Loopwright";
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const int room = QFontMetrics(bold).horizontalAdvance(title) + 4 * 32;
    QtDialogs dialogs;
    for (const char* text : {"不允许输入汉字", "此名称已存在"}) {
        SCOPED_TRACE(text);
        QSize shown;
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->size();
            box->button(QMessageBox::Ok)->click();
        });
        dialogs.ShowMessage(text, title.toStdString(), MessageKind::Warning);
        EXPECT_GE(shown.width(), room);
        QMessageBox plain(QMessageBox::Warning, title, QString::fromUtf8(text), QMessageBox::Ok);
        plain.show();
        QApplication::processEvents();
        EXPECT_LE(shown.height(), plain.height());

        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->size();
            box->button(QMessageBox::Yes)->click();
        });
        EXPECT_EQ(dialogs.AskYesNo(text, title.toStdString(), Answer::Yes), Answer::Yes);
        EXPECT_GE(shown.width(), room);
    }
}

// A message a list makes taller than its screen keeps its buttons on the
// screen: its first line stays the box's text and the rest scrolls below
// it, in all that the screen leaves free beside a window frame; on a large
// screen the list shows whole. Messages and questions alike, in both
// languages; a short message stays as it is.
TEST(QtDialogs, ALongMessageKeepsItsButtonsOnTheScreen) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DIALOG_SCREENS);
    {
        int argc = 1;
        char arg0[] = "test";
        char* argv[] = {arg0};
        QApplication app(argc, argv);
        struct Case {
            Language language;
            const char* first;
            const char* item;
        };
        const Case cases[] = {
            {Language::English, "EnergyPlus requires these fields, which have no value:",
             "Coil:Heating:WaterToAirHeatPump:EquationFit \"Heat Pump Heating Mode\": Rated "
             "Heating Capacity"},
            {Language::Chinese, "以下字段是EnergyPlus必需的，但在IDF文件中没有值：",
             "Coil:Heating:WaterToAirHeatPump:EquationFit \"热泵制热模式\"：Rated Heating "
             "Capacity"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.language));
            InstallQtTranslations(c.language);
            QString list;
            for (int i = 1; i <= 40; ++i)
                list += QString::fromUtf8(c.item) + " " + QString::number(i) + (i < 40 ? "\n" : "");
            const QString text = QString::fromUtf8(c.first) + "\n" + list;
            for (const char* name : {"Netbook", "Large"}) {
                SCOPED_TRACE(name);
                QScreen* screen = solwick::testing::ScreenNamed(name);
                ASSERT_NE(screen, nullptr);
                const QRect free = screen->availableGeometry();
                QWidget owner;
                solwick::testing::ShowOn(owner, *screen, QSize(400, 300));
                QtDialogs dialogs(&owner);
                for (bool question : {false, true}) {
                    std::vector<SeenBox> shown;
                    QTimer::singleShot(0, [&shown, question] {
                        EXPECT_NE(SeeAndClose(shown, question ? QMessageBox::No : QMessageBox::Ok),
                                  nullptr);
                    });
                    if (question)
                        EXPECT_EQ(dialogs.AskYesNo(text.toStdString(), "Solwick", Answer::Yes),
                                  Answer::No);
                    else
                        dialogs.ShowMessage(text.toStdString(), "Solwick", MessageKind::Warning);
                    ASSERT_EQ(shown.size(), 1u);
                    const SeenBox& seen = shown[0];
                    EXPECT_TRUE(solwick::testing::FramedWithin(seen.box, free))
                        << question << " " << seen.box.top() << " " << free.top();
                    EXPECT_LE(seen.box.height(), free.height() - kWindowFrameRoom.height());
                    EXPECT_EQ(seen.buttons.size(), question ? 2u : 1u);
                    for (const QRect& b : seen.buttons) EXPECT_TRUE(free.contains(b)) << question;
                    EXPECT_EQ(seen.text, QString::fromUtf8(c.first));
                    EXPECT_EQ(seen.list, list);
                    EXPECT_EQ(seen.scrolls, std::string(name) == "Netbook");
                    if (!seen.scrolls) continue;
                    // The list takes what the screen leaves free.
                    EXPECT_EQ(seen.box.height(), free.height() - kWindowFrameRoom.height());
                }
            }
        }
        InstallQtTranslations(Language::English);
        QWidget owner;
        solwick::testing::ShowOn(owner, *solwick::testing::ScreenNamed("Netbook"), QSize(400, 300));
        QtDialogs dialogs(&owner);
        const std::string shortText =
            "These node lists are claimed by more than one zone "
            "group:\nNodeList \"N1\": zone groups G1, G2";
        std::vector<SeenBox> shown;
        QTimer::singleShot(0, [&shown] { EXPECT_NE(SeeAndClose(shown), nullptr); });
        dialogs.ShowMessage(shortText, "Solwick", MessageKind::Warning);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text.toStdString(), shortText);
        EXPECT_TRUE(shown[0].list.isEmpty());
    }
    qputenv("QT_QPA_PLATFORM", platform);
}
