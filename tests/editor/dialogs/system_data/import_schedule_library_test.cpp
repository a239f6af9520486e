// The schedule-library import: ImportLibrarySheet over a workbook written by
// xlwt, and the dialog's OK and Cancel.
#include "editor/dialogs/import_schedule_library.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "editor/dialogs/dialog_runner.h"
#include "platform/text/idf_line.h"
#include "system_data_fixture.h"

namespace plenarium::dialogs::testing {
namespace {

using platform::workbook::Workbook;

class ImportLibraryTest : public SystemDataTest {
protected:
    ImportLibraryTest() : library(Workbook::Open(SCHEDULE_LIBRARY_FIXTURE)) {}
    const TSystemData* Schedule(const std::string& name) const {
        for (const auto& obj : doc.List(Group::Schedules))
            if (obj->Name() == name) return obj.get();
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& obj : doc.List(Group::Schedules)) out.push_back(obj->Name());
        return out;
    }
    Workbook library;
};

TEST_F(ImportLibraryTest, SheetListSkipsTheFirstWorksheet) {
    EXPECT_EQ(LibrarySheetNames(library), (std::vector<std::string>{"Office", "Home"}));
}

TEST_F(ImportLibraryTest, ImportsEachRowOnceWithTrimmedValues) {
    Add("TSchedule_Compact", "Used");
    EXPECT_EQ(ImportLibrarySheet(library, "Office", doc), 6);
    // Row 1 is a header; "Used" is taken, and so is "used", which the engine
    // reads as the same name; blank names and the second "Office_Occ" row
    // are skipped.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Used", "Office_Occ", "Padded", "Long", "NoLines",
                                                 "BlankCell", "Ctl"}));
    const TSystemData* occ = Schedule("Office_Occ");
    EXPECT_EQ(occ->GetProp("ScheduleType"), "Fraction");
    EXPECT_EQ(occ->Cells,
              (std::vector<std::string>{"Through: 12/31", "For: AllDays", "Until: 24:00,1"}));
    const TSystemData* padded = Schedule("Padded");
    EXPECT_EQ(padded->GetProp("ScheduleType"), "Any Number");
    // The empty column 5 ends the lines.
    EXPECT_EQ(padded->Cells, (std::vector<std::string>{"Through: 12/31", "For: AllDays"}));
    // Columns 3 to 100 only.
    const TSystemData* longRow = Schedule("Long");
    ASSERT_EQ(longRow->Cells.size(), 98u);
    EXPECT_EQ(longRow->Cells.front(), "L3");
    EXPECT_EQ(longRow->Cells.back(), "L100");
    EXPECT_EQ(Schedule("NoLines")->GetProp("ScheduleType"), "On/Off");
    EXPECT_TRUE(Schedule("NoLines")->Cells.empty());
    // A cell of blanks ends the lines.
    EXPECT_EQ(Schedule("BlankCell")->Cells, std::vector<std::string>{"L1"});
    const TSystemData* ctl = Schedule("Ctl");
    EXPECT_EQ(ctl->GetProp("ScheduleType"), "Fraction");
    EXPECT_EQ(ctl->Cells, std::vector<std::string>{"1"});
    EXPECT_TRUE(doc.List(Group::ScheduleTypes).Empty());
    EXPECT_TRUE(doc.Modified);

    // A second run finds every name used.
    EXPECT_EQ(ImportLibrarySheet(library, "Office", doc), 0);
}

// The engine stopped on a project holding "occupy-1" once the shipped
// library's Office sheet had added its "OCCUPY-1" ("Schedule:Compact Name,
// duplicate name=OCCUPY-1"); it reads Chinese names upper-cased byte by
// byte, so 疤 (B0CC) is 办 (B0EC) to it.
TEST_F(ImportLibraryTest, NamesTheEngineReadsAsOneAreUsed) {
    const Workbook shipped = Workbook::Open(SHIPPED_SCHEDULE_LIBRARY);
    Add("TSchedule_Compact", "occupy-1");
    ASSERT_GT(ImportLibrarySheet(shipped, "Office", doc), 0);
    int occupy = 0;
    for (const std::string& name : Names())
        occupy += platform::text::SameEngineName(name, "OCCUPY-1");
    EXPECT_EQ(occupy, 1);
    EXPECT_EQ(Names().front(), "occupy-1");

    EXPECT_TRUE(IsScheduleNameUsed(doc, "Occupy-1"));
    Add("TSchedule_Compact", "办公");
    EXPECT_TRUE(IsScheduleNameUsed(doc, "疤公"));
    EXPECT_FALSE(IsScheduleNameUsed(doc, "会议"));
}

TEST_F(ImportLibraryTest, BlankOrMissingSheetNames) {
    EXPECT_EQ(ImportLibrarySheet(library, "  ", doc), 0);
    EXPECT_THROW(ImportLibrarySheet(library, "Nowhere", doc), std::out_of_range);
    // The name is used as typed: surrounding blanks make another name.
    EXPECT_THROW(ImportLibrarySheet(library, " Home", doc), std::out_of_range);
    EXPECT_TRUE(doc.List(Group::Schedules).Empty());
}

// Shows the dialog, types the sheet, clicks a button; the result says
// whether the dialog is still open.
int TypeAndClick(QDialog& dialog, const QString& sheet, const char* button) {
    dialog.show();
    dialog.findChild<QComboBox*>("CBScheduleLibrary")->setEditText(sheet);
    dialog.findChild<QPushButton*>(button)->click();
    return dialog.isVisible() ? 1 : 0;
}

TEST_F(ImportLibraryTest, DialogImportsOnOkAndReportsFailuresStayingOpen) {
    TFrmImportScheduleLibrary dialog;
    dialog.SetScheduleLibraryPath(SCHEDULE_LIBRARY_FIXTURE);
    EXPECT_EQ(dialog.windowTitle(), "Import Schedule Library");

    dialog.CBScheduleLibraryDropDown();
    QComboBox* combo = dialog.ScheduleLibraryCombo();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "Office");

    {
        ScopedDialogRunner run([](QDialog& d) { return TypeAndClick(d, "Nowhere", "Button1"); });
        EXPECT_EQ(RunDialog(dialog), 1);
    }
    ASSERT_EQ(Dialogs().shown.size(), 1u);
    EXPECT_NE(Dialogs().shown[0].text.find("Nowhere"), std::string::npos);
    EXPECT_TRUE(doc.List(Group::Schedules).Empty());

    {
        ScopedDialogRunner run([](QDialog& d) { return TypeAndClick(d, "Home", "Button2"); });
        EXPECT_EQ(RunDialog(dialog), 0);
    }
    EXPECT_TRUE(doc.List(Group::Schedules).Empty());
    {
        ScopedDialogRunner run([](QDialog& d) { return TypeAndClick(d, "Home", "Button1"); });
        EXPECT_EQ(RunDialog(dialog), 0);
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"Home_Occ"});

    dialog.SetScheduleLibraryPath("/nonexistent/Schedule_Library.xls");
    {
        ScopedDialogRunner run([](QDialog& d) { return TypeAndClick(d, "Office", "Button1"); });
        EXPECT_EQ(RunDialog(dialog), 1);
    }
    EXPECT_EQ(Dialogs().shown.size(), 2u);
    EXPECT_EQ(doc.List(Group::Schedules).Count(), 1);
}

// The list filled as it opens; the wheel over the combo while the user is
// elsewhere leaves the typed sheet alone; in the combo it steps the list.
TEST_F(ImportLibraryTest, OpeningAndTheWheelKeepTheTypedSheet) {
    TFrmImportScheduleLibrary dialog;
    dialog.SetScheduleLibraryPath(SCHEDULE_LIBRARY_FIXTURE);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QComboBox* combo = dialog.ScheduleLibraryCombo();
    combo->setEditText("Office");
    combo->showPopup();  // opening the list fills it and keeps the typed sheet
    combo->hidePopup();
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "Office");
    auto wheel = [combo] {
        const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
        QWheelEvent e(at, combo->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &e);
    };
    dialog.findChild<QPushButton*>("Button2")->setFocus();
    wheel();
    EXPECT_EQ(combo->currentText(), "Office");
    EXPECT_FALSE(combo->hasFocus());
    combo->setEditText("Nowhere");
    combo->setFocus();
    wheel();
    EXPECT_TRUE(combo->currentText() == "Office" || combo->currentText() == "Home")
        << combo->currentText().toStdString();
}

TEST_F(ImportLibraryTest, ChineseCaptions) {
    ScopedLanguage chinese(platform::ui::Language::Chinese);
    TFrmImportScheduleLibrary dialog;
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("导入Schedule库"));
    EXPECT_EQ(dialog.findChild<QPushButton*>("Button1")->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(dialog.findChild<QPushButton*>("Button2")->text(), QString::fromUtf8("取消"));
}

}  // namespace
}  // namespace plenarium::dialogs::testing
