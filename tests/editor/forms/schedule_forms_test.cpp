// The compact-schedule editor: the tree buttons, the three line editors, the
// copy from the schedule library and the schedule type's name check.
#include "editor/forms/system/schedule_forms.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <tuple>

#include "editor/forms/system/schedule_line_editors.h"
#include "forms_fixture.h"
#include "platform/workbook/workbook.h"
#include "support/window_keys.h"

namespace plenarium::forms::testing {
namespace {

using Lines = std::vector<std::string>;

// The tree's lines in tree order, each after one ">" per level.
Lines Outline(const QTreeWidget& tree) {
    // A parent goes in before its children and siblings keep their order, so a Through holding a
    // For holding an Until reads "Through:", ">For:", ">>Until:". A top line has level 0 and gets
    // no mark.
    Lines out;
    // A std::function gives the lambda a name it can call itself by; it captures that name by
    // reference, so it must not outlive this call.
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item,
                                                                int level) {
        out.push_back(std::string(level, '>') + item->text(0).toStdString());
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), level + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i), 0);
    return out;
}

// The tree belongs to the form, so the reference is good only while the form lives.
QTreeWidget& Tree(TPropertyForm& form) {
    auto* tree = form.findChild<QTreeWidget*>("TreeSchedule");
    EXPECT_NE(tree, nullptr);
    return *tree;
}

// The failing assertion returns from this helper alone and the calling test goes on. click() sends
// the signal at once without moving the focus, so the form need not be shown.
void Click(QWidget& parent, const char* button) {
    auto* b = parent.findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

std::string SelectedText(const QTreeWidget& tree) {
    const auto selected = tree.selectedItems();
    return selected.size() == 1 ? selected.front()->text(0).toStdString() : "<none>";
}

Lines ListItems(const QListWidget& list) {
    Lines out;
    for (int i = 0; i < list.count(); ++i) out.push_back(list.item(i)->text().toStdString());
    return out;
}

class ScheduleFormsTest : public FormsTest {
protected:
    // The document's list takes over the object; the pointer returned is what the tests hand to
    // EditSystemData and read back afterwards. With no name given, SetName is not called at all.
    TSystemData* Add(const std::string& cls, const std::string& name = {}) {
        auto obj = CreateSystemData(cls, &doc);
        if (!name.empty()) obj->SetName(name);
        return doc.List(*GroupOfClass(cls)).Add(std::move(obj));
    }
};

TEST_F(ScheduleFormsTest, TreeButtonsAddAndDeleteLinesByLevel) {
    TSystemData* schedule = Add("TSchedule_Compact");
    // The script runs inside the EditSystemData call further down, and the value it returns
    // becomes the form's answer: Accepted there makes that call return true and store the tree.
    Script([](TPropertyForm& form) {
        QTreeWidget& tree = Tree(form);
        Click(form, "Button2");  // empty tree, nothing selected
        Click(form, "Button3");
        EXPECT_EQ(Outline(tree), Lines{});
        Click(form, "Button1");
        EXPECT_EQ(Outline(tree), Lines{"Through:"});
        EXPECT_EQ(SelectedText(tree), "Through:");
        // A new line becomes the selected one, so the same button works one level deeper at the
        // next press: Through, then For, then Until, where it stops.
        Click(form, "Button2");  // For below the Through
        Click(form, "Button2");  // Until below the For
        Click(form, "Button2");  // nothing below an Until
        EXPECT_EQ(Outline(tree), (Lines{"Through:", ">For:", ">>Until:"}));
        EXPECT_EQ(SelectedText(tree), "Until:");

        // The two texts are changed by hand so that these lines can be told from the ones the
        // buttons add, which carry the bare prefix.
        QTreeWidgetItem* through = tree.topLevelItem(0);
        through->setText(0, "Through:6/30");
        through->child(0)->setText(0, "For: Weekdays");
        tree.setCurrentItem(through->child(0));
        // Button1 adds beside the selected line and Button2 below it, both at the end. The first
        // two presses here add the two bare For lines, the third adds the second Until, which
        // makes one Through, three For and two Until lines.
        Click(form, "Button1");  // a For after its siblings
        tree.setCurrentItem(through);
        Click(form, "Button2");  // after the existing For lines
        tree.setCurrentItem(through->child(0)->child(0));
        Click(form, "Button1");  // an Until below the same For
        EXPECT_EQ(Outline(tree), (Lines{"Through:6/30", ">For: Weekdays",
                                        ">>Until:", ">>Until:", ">For:", ">For:"}));

        tree.clearSelection();  // lines present, none selected: every button does nothing
        // Button1 works without a selection only while the tree is empty, as at the start of this
        // script; with six lines present it must leave the count at six.
        for (const char* b : {"Button1", "Button2", "Button3"}) Click(form, b);
        EXPECT_EQ(Outline(tree).size(), 6u);

        tree.setCurrentItem(through);
        Click(form, "Button1");  // a second Through at the end
        EXPECT_EQ(SelectedText(tree), "Through:");
        // The second Through is bare, so what remains after the delete shows that the first one,
        // "Through:6/30", went together with its five lower lines.
        tree.setCurrentItem(through);
        Click(form, "Button3");  // with its For and Until lines
        EXPECT_EQ(Outline(tree), Lines{"Through:"});
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditSystemData("TFrmSchedule_Compact", *schedule, false));
    // The cells hold the line texts in tree order without any mark of their level; the levels have
    // to be found again from the prefixes when a schedule is loaded.
    EXPECT_EQ(schedule->Cells, Lines{"Through:"});
}

// The editor of the line's prefix (whatever the tree level) opened on a line
// with Ok pressed and nothing changed; a line of other text opens none.
TEST_F(ScheduleFormsTest, LineEditorsReadTheirLineAndWriteItBackUnchanged) {
    struct Case {
        int level;  // where the line stands in the tree
        std::string line;
        Lines boxes;  // month and day; hour, minute and value; the For lines left list
        std::string written;
        std::string editor = {};  // the editor opened, when it is not the line's level's
    };
    // The numbers are cut at the separators and nothing is trimmed: "Until: 7:30,0.5" gives " 7",
    // "30" and "0.5", which join to the same line again. The written text differs from the line
    // read just where the prefix or a day type takes the editor's own spelling, or the day types
    // take list order.
    const std::vector<Case> cases = {
        {0, "Through:12/31", {"12", "31"}, "Through:12/31"},
        {0, "Through: 12/31", {" 12", "31"}, "Through: 12/31"},  // a blank stays a blank
        {2, "Until:24:00,1", {"24", "00", "1"}, "Until:24:00,1"},
        {2, "Until: 7:30,0.5", {" 7", "30", "0.5"}, "Until: 7:30,0.5"},
        {1,
         "For: Weekdays SummerDesignDay",
         {"Weekdays", "SummerDesignDay"},
         "For: Weekdays SummerDesignDay"},
        // the chosen types stand in list order and in the list's spelling
        {1,
         "For: summerdesignday weekdays",
         {"Weekdays", "SummerDesignDay"},
         "For: Weekdays SummerDesignDay"},
        {1, "For:", {}, "For:"},
        // the engine's other keys: the remaining days and its singular forms
        {1, "For: AllOtherDays", {"AllOtherDays"}, "For: AllOtherDays"},
        {1, "For: Weekends Holiday", {"Weekends", "Holidays"}, "For: Weekends Holidays"},
        {1, "For: Weekday", {"Weekdays"}, "For: Weekdays"},
        {0, "Until:24:00,1", {"24", "00", "1"}, "Until:24:00,1", "Until"},  // at the top
        {2, "through:12/31", {"12", "31"}, "Through:12/31", "Through"},
        {1, "Interpolate:No", {}, "Interpolate:No", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QTreeWidget tree;
        QTreeWidgetItem* node = new QTreeWidgetItem(&tree, QStringList{"Through:"});
        // Filler lines put the node at the wanted depth: level 0 leaves it at the top, level 2
        // makes it a grandchild. Its text is set afterwards, so the level and the prefix can
        // disagree, as the last cases need.
        for (int l = 0; l < c.level; ++l) node = new QTreeWidgetItem(node, QStringList{"x"});
        node->setText(0, QString::fromStdString(c.line));
        Lines boxes;
        // If no editor opens, the runner is not called and this stays "none" with the boxes empty,
        // which is what "Interpolate:No" expects.
        std::string opened = "none";
        // While the runner is in scope, it receives the dialog in place of a user and its return
        // value is the dialog's answer. A new one is made for each case because it writes into
        // that case's variables.
        ScopedLineEditorRunner runner([&](QDialog& dialog) {
            opened = dynamic_cast<TFrmThrough*>(&dialog) ? "Through"
                     : dynamic_cast<TFrmFor*>(&dialog)   ? "For"
                                                         : "Until";
            // The boxes are read before Ok is pressed, so they show what the editor took from the
            // line and not what it wrote.
            if (auto* d = dynamic_cast<TFrmThrough*>(&dialog)) {
                boxes = {d->ComMon->currentText().toStdString(),
                         d->ComDay->currentText().toStdString()};
                d->Button1->click();
            } else if (auto* d = dynamic_cast<TFrmUntil*>(&dialog)) {
                boxes = {d->ComHour->currentText().toStdString(),
                         d->ComMin->currentText().toStdString(), d->Value->text().toStdString()};
                d->Button1->click();
            } else if (auto* d = dynamic_cast<TFrmFor*>(&dialog)) {
                boxes = ListItems(*d->LBCurrentDaySchedule);
                // A day type stands in one of the two lists, never in both and never in neither,
                // so their counts add up to the full set: two chosen for "For: Weekdays
                // SummerDesignDay", the rest on the other side.
                EXPECT_EQ(boxes.size() + d->LBAllDaySchedules->count(), DayTypes().size());
                d->Button1->click();
            }
            return dialog.result();
        });
        EditScheduleLine(*node);
        // The level is the index here, so a case's level must stay between 0 and 2.
        const char* byLevel[] = {"Through", "For", "Until"};
        EXPECT_EQ(opened, c.editor.empty() ? byLevel[c.level] : c.editor);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(node->text(0).toStdString(), c.written);
    }
}

TEST_F(ScheduleFormsTest, LineEditorsComposeTheLineAndKeepTheirBoxesBetweenUses) {
    QTreeWidget tree;
    auto* through = new QTreeWidgetItem(&tree, QStringList{"Through:12/31"});
    auto* forLine = new QTreeWidgetItem(through, QStringList{"For: Weekdays"});
    auto* until = new QTreeWidgetItem(forLine, QStringList{"Until:24:00,1"});

    // Opens the line's editor once and lets the given function act on it. Returning the dialog's
    // own result leaves the choice between Ok and Cancel to the button that the function clicks.
    auto run = [](QTreeWidgetItem& node, std::function<void(QDialog&)> act) {
        ScopedLineEditorRunner runner([&](QDialog& d) {
            act(d);
            return d.result();
        });
        EditScheduleLine(node);
    };
    run(*until, [](QDialog& dialog) {
        // A cast to a reference throws std::bad_cast when another editor opens, so a wrong editor
        // cannot pass unnoticed as it could with a null pointer that is skipped.
        auto& d = dynamic_cast<TFrmUntil&>(dialog);
        d.ComHour->setEditText("18");
        d.ComMin->setEditText("30");
        d.Value->setText("0.5");
        d.Button1->click();
    });
    EXPECT_EQ(until->text(0).toStdString(), "Until:18:30,0.5");

    // Cancel leaves the line; a line without separators shows the last boxes.
    run(*until, [](QDialog& dialog) {
        auto& d = dynamic_cast<TFrmUntil&>(dialog);
        d.Value->setText("0.7");
        d.Button2->click();
    });
    EXPECT_EQ(until->text(0).toStdString(), "Until:18:30,0.5");
    // A bare "Until:" has nothing to load, so Ok writes what the boxes still hold: 18 and 30 from
    // the line edited before, and the 0.7 that was typed and then cancelled.
    auto* fresh = new QTreeWidgetItem(forLine, QStringList{"Until:"});
    run(*fresh, [](QDialog& dialog) { dynamic_cast<TFrmUntil&>(dialog).Button1->click(); });
    EXPECT_EQ(fresh->text(0).toStdString(), "Until:18:30,0.7");

    run(*through, [](QDialog& dialog) {
        auto& d = dynamic_cast<TFrmThrough&>(dialog);
        d.ComMon->setEditText("6");
        d.ComDay->setEditText("30");
        d.Button1->click();
    });
    EXPECT_EQ(through->text(0).toStdString(), "Through:6/30");
    // The Through editor keeps its boxes in the same way: 6 and 30 come from the edit just above,
    // and this line has no numbers of its own.
    auto* next = new QTreeWidgetItem(&tree, QStringList{"Through:"});
    run(*next, [](QDialog& dialog) { dynamic_cast<TFrmThrough&>(dialog).Button1->click(); });
    EXPECT_EQ(next->text(0).toStdString(), "Through:6/30");

    // The selected entries move in list order, to the end of the other list.
    run(*forLine, [](QDialog& dialog) {
        auto& d = dynamic_cast<TFrmFor&>(dialog);
        // Setting the flag on all the entries, true or false, also clears any selection that was
        // there before.
        for (int i = 0; i < d.LBAllDaySchedules->count(); ++i) {
            const QString t = d.LBAllDaySchedules->item(i)->text();
            d.LBAllDaySchedules->item(i)->setSelected(t == "Holidays" || t == "Alldays");
        }
        d.Button3->click();
        // Weekdays was in the list already and stays first; the two that were moved follow it in
        // the order of the list they came from.
        EXPECT_EQ(ListItems(*d.LBCurrentDaySchedule), (Lines{"Weekdays", "Alldays", "Holidays"}));
        d.Button1->click();
    });
    EXPECT_EQ(forLine->text(0).toStdString(), "For: Weekdays Alldays Holidays");
    // The line now reads Weekdays, Alldays, Holidays, but on opening the chosen types are put in
    // list order, so Alldays comes first when all three are moved back to the end of the other
    // list.
    run(*forLine, [](QDialog& dialog) {
        auto& d = dynamic_cast<TFrmFor&>(dialog);
        d.LBCurrentDaySchedule->selectAll();
        d.Button4->click();
        const Lines right = ListItems(*d.LBAllDaySchedules);
        // This stops the function before the step back by three from the end, which needs at least
        // three entries.
        ASSERT_EQ(right.size(), DayTypes().size());
        EXPECT_EQ(Lines(right.end() - 3, right.end()), (Lines{"Alldays", "Weekdays", "Holidays"}));
        // With no day type chosen the line is the bare prefix, without the blank that otherwise
        // follows the colon.
        d.Button1->click();
    });
    EXPECT_EQ(forLine->text(0).toStdString(), "For:");
}

// The wheel over a number box the user is not in leaves its number alone.
TEST_F(ScheduleFormsTest, LineEditorsNumberBoxesTakeTheWheelOnlyWithTheFocus) {
    TFrmThrough through;
    TFrmUntil until;
    // The second member is the box the wheel turns over, the third is the one that has the focus
    // meanwhile.
    for (auto [editor, box, other] :
         {std::tuple<QDialog*, QComboBox*, QComboBox*>{&through, through.ComMon, through.ComDay},
          {&until, until.ComMin, until.ComHour}}) {
        editor->show();
        QApplication::setActiveWindow(editor);
        // A widget gets the real focus only in an active window, so the wait has to come before
        // setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        // Index 2 has entries before it; from index 0 a wheel step towards the start would have
        // nowhere to go and the test could pass for the wrong reason.
        box->setCurrentIndex(2);
        other->setFocus();
        solwick::testing::SendWheel(box);
        EXPECT_EQ(box->currentIndex(), 2) << box->objectName().toStdString();
        editor->hide();
    }
}

TEST_F(ScheduleFormsTest, DoubleClickOpensTheEditorOfTheSelectedLinesLevel) {
    TSystemData* schedule = Add("TSchedule_Compact");
    schedule->Cells = {"Through:12/31", "For: Alldays", "Until:24:00,1"};
    Lines opened;
    // This runner must live until EditSystemData returns, because the line editors open from
    // inside the form that call runs. It notes which editor came up, changes one box in the Until
    // and Through editors, and leaves the For editor as loaded.
    ScopedLineEditorRunner runner([&opened](QDialog& d) {
        opened.push_back(d.objectName().toStdString());
        if (auto* until = dynamic_cast<TFrmUntil*>(&d)) until->Value->setText("0");
        if (auto* through = dynamic_cast<TFrmThrough*>(&d)) through->ComDay->setEditText("30");
        d.findChild<QPushButton*>("Button1")->click();
        return d.result();
    });
    Script([](TPropertyForm& form) {
        QTreeWidget& tree = Tree(form);
        QTreeWidgetItem* through = tree.topLevelItem(0);
        // The lines are taken from the deepest up, which gives the order of names expected below.
        // The signal is sent directly, so the form need not be on the screen.
        for (QTreeWidgetItem* item : {through->child(0)->child(0), through->child(0), through}) {
            tree.setCurrentItem(item);
            emit tree.itemDoubleClicked(item, 0);
        }
        tree.clearSelection();
        // The signal still carries a real line, so the missing fourth editor shows that the form
        // goes by the selection and not by the line it is told of.
        emit tree.itemDoubleClicked(through, 0);  // nothing selected: no editor
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditSystemData("TFrmSchedule_Compact", *schedule, false));
    EXPECT_EQ(opened, (Lines{"FrmUntil", "FrmFor", "FrmThrough"}));
    EXPECT_EQ(schedule->Cells, (Lines{"Through:12/30", "For: Alldays", "Until:24:00,0"}));
}

TEST_F(ScheduleFormsTest, LibraryRowReadsColumnsTwoTo128UpToTheFirstEmptyCell) {
    // Row 3 names "S" with values in columns 2 to 130; row 4 names it again.
    auto wide = [](int row, int col) -> std::string {
        if (col == 1) return row == 2 ? "T" : row <= 4 ? "S" : "";
        if (row == 3) return col <= 130 ? "c" + std::to_string(col) : "";
        return row == 4 ? "second" : "";
    };
    // The first row with the name wins, so nothing of "second" from row 4 appears. Columns 2 to
    // 128 make 127 values; c129 and c130 are filled but left out.
    const Lines row = ReadLibraryRow(wide, 4, "S");
    ASSERT_EQ(row.size(), 127u);
    EXPECT_EQ(row.front(), "c2");
    EXPECT_EQ(row.back(), "c128");
    EXPECT_TRUE(ReadLibraryRow(wide, 4, "s").empty());  // names compare exactly
    // A last row of 2 ends the search before row 3, where the name first stands. The empty result
    // is the same as for a name that has no values.
    EXPECT_TRUE(ReadLibraryRow(wide, 2, "S").empty());  // beyond the last row
    EXPECT_TRUE(ReadLibraryRow(wide, 4, "T").empty());  // no values after the name
    // The name "v1" stands in column 1 and column 4 is blank, so reading ends after v3 although v5
    // and later cells are filled.
    auto gap = [](int, int col) -> std::string {
        return col == 4 ? "" : "v" + std::to_string(col);
    };
    EXPECT_EQ(ReadLibraryRow(gap, 2, "v1"), (Lines{"v2", "v3"}));
}

TEST_F(ScheduleFormsTest, FillScheduleTreeKeepsEveryLineAsTheTreeBindingDoes) {
    QTreeWidget tree;
    // This line must be gone after the call, which shows that the tree is emptied before it is
    // filled.
    new QTreeWidgetItem(&tree, QStringList{"old"});
    // The first entry is the schedule type and gets no line in the tree. Prefixes count in any
    // letter case. "Interpolate:No" lands two levels down because a For is open, while "7" lands
    // one level down because the second Through has closed that For.
    FillScheduleTree(
        tree, {"Fraction", "through: 1/31", "Until: 8:00,0", "FOR: AllDays", "until: 24:00,1",
               "Interpolate:No", "through: 12/31", "7", "For: AllDays", "Until: 24:00,0.5"});
    // The first line stands at the top whatever it says; an Until before any
    // For is a top line; any other line stays below the deepest line.
    EXPECT_EQ(Outline(tree), (Lines{"through: 1/31", "Until: 8:00,0", ">FOR: AllDays",
                                    ">>until: 24:00,1", ">>Interpolate:No", "through: 12/31", ">7",
                                    ">For: AllDays", ">>Until: 24:00,0.5"}));
    // A row with nothing after its type leaves an empty tree, so the nine lines from before do not
    // linger.
    FillScheduleTree(tree, {"On/Off"});
    EXPECT_EQ(Outline(tree), Lines{});
}

// Puts a workbook in place as the schedule library for the length of a test, and adds helpers that
// work the form's combo boxes.
class ScheduleLibraryTest : public ScheduleFormsTest {
protected:
    // The library is set by pointer, so the workbook must be open before this body runs; being a
    // member, it is.
    ScheduleLibraryTest() : book_(platform::workbook::Workbook::Open(SCHEDULE_LIBRARY_FIXTURE)) {
        SetScheduleLibrary(&book_);
    }
    // A destructor's body runs before the members are destroyed, so the pointer is withdrawn while
    // the workbook still exists.
    ~ScheduleLibraryTest() override { SetScheduleLibrary(nullptr); }

    // The cast is not checked at run time, so the name must be that of a combo box on the form.
    static TFormCombo& Combo(TPropertyForm& form, const std::string& name) {
        return *static_cast<TFormCombo*>(form.Control(name));
    }
    // Picks `name` from the Name list as the user does.
    static void Choose(TPropertyForm& form, const std::string& name) {
        // The list is filled when it drops down, from the class name standing in the form, so
        // ScheduleClassName has to be set first. Of two equal names findText gives the first.
        TFormCombo& combo = Combo(form, "Name");
        combo.DropDown();
        const int i = combo.findText(QString::fromStdString(name));
        ASSERT_GE(i, 0) << name;
        combo.setCurrentIndex(i);
        // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the
        // signal is sent by hand.
        emit combo.activated(i);
    }

private:
    platform::workbook::Workbook book_;
};

TEST_F(ScheduleLibraryTest, ChoosingALibraryScheduleFillsTheFormAndOnlyOkStoresIt) {
    TSystemData* schedule = Add("TSchedule_Compact", "Mine");
    schedule->SetProp("ScheduleType", "Any");
    schedule->Cells = {"Through:12/31", "For: Alldays", "Until:24:00,1"};
    const Lines cells = schedule->Cells;
    // The rejected round comes first, while the schedule still has its own values; after an
    // accepted round there would be no old name, type or lines left to compare.
    for (int result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        Script([result](TPropertyForm& form) {
            TFormCombo& className = Combo(form, "ScheduleClassName");
            Combo(form, "Name").DropDown();  // no class chosen: no names
            EXPECT_EQ(Combo(form, "Name").Items(), Lines{});
            className.DropDown();
            EXPECT_EQ(className.Items(), (Lines{"Office", "Home"}));  // never the first sheet
            className.setEditText("Office");
            Combo(form, "Name").DropDown();
            const Lines names = Combo(form, "Name").Items();
            EXPECT_EQ(names.size(), 11u);  // rows 2 on, blanks and repeats included
            EXPECT_EQ(std::count(names.begin(), names.end(), "Office_Occ"), 2);
            EXPECT_EQ(std::count(names.begin(), names.end(), ""), 1);

            // Besides the lines, the pick replaces the name and the type in the form; the schedule
            // itself changes only when the form is accepted.
            Choose(form, "Office_Occ");  // the first of the two rows
            EXPECT_EQ(TextIn(form, "ScheduleType"), "Fraction");
            EXPECT_EQ(TextIn(form, "Name"), "Office_Occ");
            EXPECT_EQ(Outline(Tree(form)),
                      (Lines{"Through: 12/31", ">For: AllDays", ">>Until: 24:00,1"}));
            return result;
        });
        EXPECT_EQ(EditSystemData("TFrmSchedule_Compact", *schedule, false),
                  result == int(QDialog::Accepted));
        if (result == int(QDialog::Rejected)) {
            EXPECT_EQ(schedule->Name(), "Mine");
            EXPECT_EQ(schedule->GetProp("ScheduleType"), "Any");
            EXPECT_EQ(schedule->Cells, cells);
        }
    }
    EXPECT_EQ(schedule->Name(), "Office_Occ");
    EXPECT_EQ(schedule->GetProp("ScheduleType"), "Fraction");
    EXPECT_EQ(schedule->Cells, (Lines{"Through: 12/31", "For: AllDays", "Until: 24:00,1"}));
}

TEST_F(ScheduleLibraryTest, ALibraryPickKeepsLinesOfAnyCaseAndOtherLines) {
    TSystemData* schedule = Add("TSchedule_Compact");
    Script([this](TPropertyForm& form) {
        Combo(form, "ScheduleClassName").setEditText("Home");
        Choose(form, "Home_Occ");
        return int(QDialog::Accepted);
    });
    // The stored lines keep the library's spelling, "THROUGH" and "for" included, and
    // "Interpolate:No" keeps its place between the For and the Until.
    EXPECT_TRUE(EditSystemData("TFrmSchedule_Compact", *schedule, false));
    EXPECT_EQ(schedule->Cells,
              (Lines{"THROUGH: 12/31", "for: AllDays", "Interpolate:No", "until: 24:00,1"}));
}

TEST_F(ScheduleLibraryTest, ATypeOnlyRowEmptiesTheTreeAndAMissingSheetChangesNothing) {
    TSystemData* schedule = Add("TSchedule_Compact");
    schedule->Cells = {"Through:12/31", "For: Alldays", "Until:24:00,1"};
    Script([this](TPropertyForm& form) {
        Combo(form, "ScheduleClassName").setEditText("Office");
        Choose(form, "NoLines");
        EXPECT_EQ(TextIn(form, "ScheduleType"), "On/Off");
        EXPECT_EQ(Outline(Tree(form)), Lines{});

        // A full row is picked again so that the form has a type and three lines that a failed
        // pick could spoil.
        Choose(form, "Office_Occ");
        Combo(form, "ScheduleClassName").setEditText("Missing");
        Dialogs().shown.clear();
        Combo(form, "Name").DropDown();
        // The list reports the missing sheet once when it drops down, and the choice reports it
        // again. The messages are not cleared in between, so the count goes from 1 to 2.
        EXPECT_EQ(Texts().size(), 1u);
        emit Combo(form, "Name").activated(0);
        EXPECT_EQ(Texts().size(), 2u);
        EXPECT_EQ(TextIn(form, "ScheduleType"), "Fraction");
        EXPECT_EQ(Outline(Tree(form)).size(), 3u);
        // Rejecting keeps the schedule's own three lines, which the second half of the test counts
        // on.
        return int(QDialog::Rejected);
    });
    EditSystemData("TFrmSchedule_Compact", *schedule, false);

    // Without a library the pick reports it and keeps the form as it is.
    SetScheduleLibrary(nullptr);
    Script([this](TPropertyForm& form) {
        Dialogs().shown.clear();
        Combo(form, "ScheduleClassName").DropDown();
        EXPECT_EQ(Combo(form, "ScheduleClassName").Items(), Lines{});
        EXPECT_EQ(Texts().size(), 1u);
        // These three lines are the schedule's own, loaded afresh from its cells.
        EXPECT_EQ(Outline(Tree(form)).size(), 3u);
        return int(QDialog::Rejected);
    });
    EditSystemData("TFrmSchedule_Compact", *schedule, false);
}

TEST_F(ScheduleFormsTest, CreateScheduleTypeKeepsANewTypeWhateverTheScheduleFormAnswers) {
    TSystemData* schedule = Add("TSchedule_Compact");
    const TSystemDataList& types = doc.List(Group::ScheduleTypes);
    for (int typeResult : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        // The same script serves two forms, one inside the other: Button6 in the schedule form
        // opens the type form, which comes back here and is told apart by its form class.
        Script([typeResult](TPropertyForm& form) {
            if (form.Description().formClass == "TFrmScheduleType") {
                Type(form, "NumericType", "DISCRETE");
                return typeResult;
            }
            form.findChild<QPushButton*>("Button6")->click();
            return int(QDialog::Rejected);
        });
        // The outer form is rejected in both rounds, so whatever stays in the type list was kept
        // by the inner form's answer alone.
        EXPECT_FALSE(EditSystemData("TFrmSchedule_Compact", *schedule, false));
        EXPECT_EQ(doc.EditedData, nullptr);
    }
    // Two rounds leave one type: the rejected one was taken out again and the accepted one stayed.
    // The check also guards the reads of item 0 below.
    ASSERT_EQ(types.Count(), 1);
    EXPECT_EQ(types.GetItem(0)->Name(), "ScheduleType1");
    EXPECT_EQ(types.GetItem(0)->GetProp("NumericType"), "DISCRETE");
    // The script typed only the numeric type, so this value came with the new type.
    EXPECT_EQ(types.GetItem(0)->GetProp("UnitType"), "Dimensionless");
}

TEST_F(ScheduleFormsTest, ScheduleTypeNameCheck) {
    Add("TScheduleType", "Fraction");
    TSystemData* own = Add("TScheduleType", "OnOff");
    const Lines blank{Editor().MsgNameBlank}, exists{Editor().MsgNameExists};
    // Leaving for Cancel skips the blank test but not the in-use test.
    {
        TPropertyForm form(Form("TFrmScheduleType"), &doc);
        form.show();
        QApplication::setActiveWindow(&form);
        // The check depends on where the focus goes, so Cancel must really hold it; the assertion
        // below stops the test if it does not.
        form.CancelButton()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form.CancelButton());
        EXPECT_EQ(Exit(form, "ScheduleTypeName", ""), Lines{});
        EXPECT_EQ(Exit(form, "ScheduleTypeName", "Fraction"), exists);
    }
    // Here the form edits the type named "OnOff", so that name is free to it, while "Fraction"
    // belongs to another type.
    Script([&](TPropertyForm& form) {
        EXPECT_EQ(Exit(form, "ScheduleTypeName", ""), blank);
        EXPECT_EQ(Exit(form, "ScheduleTypeName", "Fraction"), exists);
        EXPECT_EQ(Exit(form, "ScheduleTypeName", "OnOff"), Lines{});  // its own name
        EXPECT_EQ(Exit(form, "ScheduleTypeName", "开关"), Lines{});   // double-byte passes
        EXPECT_EQ(Exit(form, "ScheduleTypeName", "a,b").size(), 1u);  // a field separator
        // The check speaks on OK but holds nothing back.
        Type(form, "ScheduleTypeName", "");
        // The messages of the checks above are dropped, so what is read after EditSystemData was
        // raised by OK itself: the blank-name message, although the blank name is then stored.
        Dialogs().shown.clear();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditSystemData("TFrmScheduleType", *own, false));
    EXPECT_EQ(Texts(), blank);
    EXPECT_EQ(own->Name(), "");
}

// A library name typed into the Name box and ended by Enter, as X11 sends
// the keys, names the schedule but chooses nothing: OK keeps its own lines.
TEST_F(ScheduleLibraryTest, ALibraryNameTypedAndEnteredKeepsTheLines) {
    TSystemData* schedule = Add("TSchedule_Compact", "Mine");
    // The 7 marks these lines as the schedule's own; the library's Office_Occ ends in 1.
    schedule->Cells = {"Through:12/31", "For: Alldays", "Until:24:00,7"};
    const Lines cells = schedule->Cells;
    Script([](TPropertyForm& form) {
        form.show();
        Combo(form, "ScheduleClassName").setEditText("Office");
        TFormCombo& name = Combo(form, "Name");
        // The list is filled first, so the name typed below matches one of its entries and could
        // be taken for a pick.
        name.DropDown();
        name.setFocus();
        // With the old text selected, the keys replace "Mine" instead of adding to it.
        name.lineEdit()->selectAll();
        QTest::keyClicks(&name, "Office_Occ");
        QTest::keyClick(&name, Qt::Key_Return);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditSystemData("TFrmSchedule_Compact", *schedule, false));
    EXPECT_EQ(schedule->Name(), "Office_Occ");
    EXPECT_EQ(schedule->Cells, cells);
}

}  // namespace
}  // namespace plenarium::forms::testing
