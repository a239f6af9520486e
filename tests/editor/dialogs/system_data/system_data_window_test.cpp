// The system data list dialog offscreen: it shows, lists a category's
// objects with their references, sets its captions by language and runs the
// schedule-library import.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "editor/dialogs/dialog_runner.h"
#include "editor/dialogs/system_data_list_window.h"
#include "system_data_fixture.h"

namespace plenarium::dialogs::testing {
namespace {

using platform::ui::Answer;

TEST_F(SystemDataTest, WindowShowsListsAndCaptions) {
    TSystemData* path = Add("TAirLoopHVAC_SupplyPath", "Supply");
    TSystemData* b1 = Add("TBranch", "B1");
    TFrmSystemDataList window(&doc);
    window.show();
    auto* tree = window.findChild<QTreeWidget*>("GeneralList");
    auto* list = window.findChild<QListWidget*>("SystemDataList");
    ASSERT_TRUE(tree && list);
    EXPECT_EQ(tree->topLevelItemCount(), 24);
    EXPECT_EQ(tree->currentItem()->text(0), "AirPaths");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Supply");
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).value<quintptr>(),
              reinterpret_cast<quintptr>(path));
    EXPECT_FALSE(window.EditNew()->isEnabled());  // a top-level entry with children

    EXPECT_EQ(window.windowTitle(), "System Parameters List");
    EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(), "Total System Parameters List");
    EXPECT_EQ(window.findChild<QLabel*>("Label2")->text(), "Detail System Parameters List");
    EXPECT_EQ(window.findChild<QPushButton*>("BtnSortByName")->text(), "Refrseh");
    EXPECT_EQ(window.findChild<QPushButton*>("Button1")->text(), "Import Schedule From BDL");
    EXPECT_EQ(window.EditNew()->text(), "New");
    EXPECT_EQ(window.EditDelete()->text(), "Delete");
    EXPECT_EQ(window.ImportScheduleLibraryAction()->text(), "Import Schedule Library");

    ASSERT_TRUE(window.SelectEntry("Branches"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).value<quintptr>(), reinterpret_cast<quintptr>(b1));
    EXPECT_TRUE(window.EditNew()->isEnabled());
    EXPECT_FALSE(window.EditDelete()->isEnabled());
    // A mouse click on the row enables Delete, as the arrow keys do.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_TRUE(window.EditDelete()->isEnabled());
    Dialogs().answers = {Answer::Yes};
    window.EditDelete()->trigger();
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(doc.List(Group::Branches).Empty());

    {
        ScopedLanguage chinese(platform::ui::Language::Chinese);
        window.hide();
        window.show();
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8("系统参数列表"));
        EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(),
                  QString::fromUtf8("总的系统参数列表"));
        EXPECT_EQ(window.findChild<QLabel*>("Label2")->text(),
                  QString::fromUtf8("具体系统参数列表"));
        EXPECT_EQ(window.findChild<QPushButton*>("BtnSortByName")->text(),
                  QString::fromUtf8("刷新"));
        EXPECT_EQ(window.findChild<QPushButton*>("Button1")->text(),
                  QString::fromUtf8("从BDL导入Schedule"));
        EXPECT_EQ(window.EditNew()->text(), QString::fromUtf8("新建"));
        EXPECT_EQ(window.ImportScheduleLibraryAction()->text(),
                  QString::fromUtf8("导入Schedule库"));
    }
}

// Every category reads whole: at the dialog's own size without scrolling,
// and in a dialog narrowed to a small screen by scrolling, never cut short
// (the six multi-zone manager entries differ only after their 26th letter).
TEST_F(SystemDataTest, EveryCategoryShowsItsWholeText) {
    TFrmSystemDataList window(&doc);
    window.show();
    auto* tree = window.findChild<QTreeWidget*>("GeneralList");
    ASSERT_TRUE(tree);
    tree->expandAll();
    QApplication::processEvents();
    const int needed = static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(0);
    EXPECT_GE(tree->columnWidth(0), needed);
    EXPECT_LE(needed, tree->viewport()->width());

    window.resize(320, 240);
    QApplication::processEvents();
    EXPECT_GE(tree->columnWidth(0), needed);
}

// Del is the dialog's shortcut of Delete: it acts on the list's selected
// object wherever the focus is in the dialog, asking first.
TEST_F(SystemDataTest, DelKeyDeletesTheSelectedObjectFromAnyControl) {
    Add("TBranch", "B1");
    Add("TBranch", "B2");
    TFrmSystemDataList window(&doc);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(window.SelectEntry("Branches"));
    auto* tree = window.findChild<QTreeWidget*>("GeneralList");
    auto* list = window.findChild<QListWidget*>("SystemDataList");
    for (QWidget* focus : {static_cast<QWidget*>(list), static_cast<QWidget*>(tree)}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        ASSERT_GT(list->count(), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        focus->setFocus();
        const int before = doc.List(Group::Branches).Count();
        Dialogs().answers = {Answer::Yes};
        QTest::keyClick(focus, Qt::Key_Delete);  // text "\x7f", as X11 gives it
        EXPECT_EQ(Dialogs().Texts().back(), "Really Delete?");
        EXPECT_EQ(doc.List(Group::Branches).Count(), before - 1);
    }
}

// A right press on a tree entry selects it and shows its objects, then opens
// New and Import Schedule Library for "Schedules", New alone elsewhere; a
// press below the entries opens nothing.
TEST_F(SystemDataTest, RightPressOnAnEntrySelectsItAndOpensItsMenu) {
    Add("TBranch", "B1");
    TFrmSystemDataList window(&doc);
    window.show();
    QApplication::setActiveWindow(&window);
    auto* tree = window.findChild<QTreeWidget*>("GeneralList");
    auto* list = window.findChild<QListWidget*>("SystemDataList");
    ASSERT_TRUE(tree && list);
    struct Case {
        const char* entry;  // null: below the last entry
        const char* menu;   // null: none
        int actions;
    };
    const Case cases[] = {{"Schedules", "PopupMenu3", 2},
                          {"Branches", "PopupMenu1", 1},
                          {nullptr, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry ? c.entry : "below the entries");
        QPoint at = tree->viewport()->rect().bottomLeft() + QPoint(20, -2);
        if (c.entry) {
            const auto found = tree->findItems(c.entry, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            at = tree->visualItemRect(found[0]).center();
        }
        const QString before = tree->currentItem()->text(0);
        // Through the window, which turns the press into a context menu request.
        QTest::mousePress(window.windowHandle(), Qt::RightButton, {},
                          tree->viewport()->mapTo(&window, at));
        QApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!c.menu) {
            EXPECT_EQ(menu, nullptr);
            EXPECT_EQ(tree->currentItem()->text(0), before);
            continue;
        }
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), c.menu);
        EXPECT_EQ(menu->actions().size(), c.actions);
        EXPECT_EQ(menu->actions()[0], window.EditNew());
        EXPECT_TRUE(window.EditNew()->isEnabled());
        menu->close();
        EXPECT_EQ(tree->currentItem()->text(0), c.entry);
        EXPECT_EQ(list->count(), std::string(c.entry) == "Branches" ? 1 : 0);
    }
}

TEST_F(SystemDataTest, WindowImportsTheLibraryAndRefreshes) {
    TFrmSystemDataList window(&doc);
    window.SetScheduleLibraryPath(SCHEDULE_LIBRARY_FIXTURE);
    window.show();
    ASSERT_TRUE(window.SelectEntry("Schedules"));
    int runs = 0;
    ScopedDialogRunner run([&runs](QDialog& d) {
        ++runs;
        d.findChild<QComboBox*>("CBScheduleLibrary")->setEditText("Home");
        d.findChild<QPushButton*>("Button1")->click();
        return 0;
    });
    window.ImportScheduleLibraryAction()->trigger();
    EXPECT_EQ(runs, 1);
    auto* list = window.findChild<QListWidget*>("SystemDataList");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Home_Occ");
}

}  // namespace
}  // namespace plenarium::dialogs::testing
