// The list forms on the report control, loaded from the program folder as
// the start-up loads it: every member grid is the control, and the branch
// form's grid offers and stores a component type.
#include <QComboBox>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <filesystem>

#include "editor/formkit/member_grid_binding.h"
#include "editor/mainwin/tabulon_member_grid.h"
#include "editor/model/data_objects.h"
#include "editor/report_grid_clicks.h"
#include "forms_fixture.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "support/temp_folder.h"
#include "support/window_keys.h"

namespace plenarium::forms::testing {
namespace {

namespace fs = std::filesystem;
using platform::com::Utf16ToUtf8;

class ReportGridFormsTest : public FormsTest {
protected:
    void SetUp() override {
        platform::com::SetRegistryPath(registry_.string());
        std::optional<std::string> failure = RegisterReportGrid(SOLWICK_BIN_DIR "/");
        ASSERT_FALSE(failure) << *failure;
    }
    void TearDown() override { UnregisterMemberGrid(); }
    static TTabulonMemberGrid* ReportGridOf(TPropertyForm& form) {
        return dynamic_cast<TTabulonMemberGrid*>(form.MembersGrid());
    }

private:
    plenarium::testing::TempFolder temp_{"plenarium_forms"};
    fs::path registry_ = temp_.Path() / "registry";
};

TEST_F(ReportGridFormsTest, EveryListFormHoldsTheControl) {
    ScopedLanguage lang(platform::ui::Language::English);
    int grids = 0;
    for (const FormDescription* d : Forms().All()) {
        if (d->gridRows.empty()) continue;
        SCOPED_TRACE(d->formClass);
        TPropertyForm form(*d, &doc);
        TTabulonMemberGrid* grid = ReportGridOf(form);
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(grid->ControlWidget(), nullptr);
        EXPECT_EQ(FindMembersGrid(form), grid);
        EXPECT_EQ(grid->parentWidget()->objectName().left(5), "Panel");
        EXPECT_EQ(grid->ColCount(), 6);
        EXPECT_EQ(grid->RowCount(), static_cast<int>(d->gridRows.size()));
        int32_t width = 0, size = 0;
        grid->Control().get_PoleWidth(width);
        EXPECT_EQ(width, d->gridPoleWidth);
        grid->Control().GetCellFontSize(6, grid->RowCount(), size);
        EXPECT_EQ(size, 10);
        std::u16string title;
        grid->Control().GetPoleText(1, 1, title);
        EXPECT_EQ(Utf16ToUtf8(title), d->gridRows[0].en);
        ++grids;
    }
    EXPECT_GE(grids, 20);
}

// Row 1 of member 1 is clicked, its arrow opens the list of the diagram's
// component types, a type is picked and OK stores it.
TEST_F(ReportGridFormsTest, BranchFormPicksAComponentType) {
    Insert("TBoiler_Simple");
    Insert("TPump_VariableSpeed");
    doc.Names.Set(NameArea::Classes, 0, "TBoiler_Simple");
    doc.Names.Set(NameArea::Types, 0, "Boiler:HotWater");
    doc.Names.Set(NameArea::Classes, 1, "TPump_VariableSpeed");
    doc.Names.Set(NameArea::Types, 1, "Pump:VariableSpeed");
    auto made = CreateSystemData("TBranch", &doc);
    TSystemData* branch = doc.List(*GroupOfClass("TBranch")).Add(std::move(made));
    std::vector<std::string> offered;
    Script([&](TPropertyForm& form) {
        TTabulonMemberGrid* grid = ReportGridOf(form);
        EXPECT_NE(grid, nullptr);
        if (!grid) return int(QDialog::Rejected);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        using Clicks = plenarium::testing::ReportGridClicks;
        Clicks::Click(*grid, 1, 1);
        int32_t type = 0;
        grid->Control().GetCellType(1, 1, type);
        EXPECT_EQ(type, 1);  // a drop-down cell now
        offered = Clicks::OpenList(*grid, 1, 1);
        if (offered.size() == 2) Clicks::Pick(*grid, 1);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditSystemData("TFrmBranch", *branch, false));
    EXPECT_EQ(offered, (std::vector<std::string>{"Pump:VariableSpeed", "Boiler:HotWater"}));
    ASSERT_FALSE(branch->Cells.empty());
    EXPECT_EQ(branch->Cells[0], "Boiler:HotWater");
}

// The member grid scrolled one column, then a column widened: the header
// the user sees (the window's backing store) shows the letters of the
// cells below it, as a fresh painting of the header does.
TEST_F(ReportGridFormsTest, HeadersFollowTheScrolledAndWidenedColumns) {
    TPropertyForm form(Form("TFrmBranch"), &doc);
    TTabulonMemberGrid* grid = ReportGridOf(form);
    ASSERT_NE(grid, nullptr);
    grid->SetColCount(10);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWidget* top = grid->ControlWidget()->findChild<QWidget*>("pnl_top");
    auto* bar = grid->ControlWidget()->findChild<QScrollBar*>("sbr_horizontal");
    ASSERT_TRUE(top && bar);
    auto shown = [&] {
        const QImage window = form.screen()->grabWindow(form.winId()).toImage();
        return window.copy(QRect(top->mapTo(&form, QPoint(0, 0)), top->size()))
            .convertToFormat(QImage::Format_RGB32);
    };
    auto fresh = [&] { return top->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    EXPECT_EQ(shown(), fresh());
    bar->setValue(bar->value() + 1);
    int32_t left = 0;
    grid->Control().get_LeftCol(left);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(bar->value(), left);
    EXPECT_EQ(shown(), fresh()) << "scrolled one column";
    grid->Control().SetColWidth(2, 150);
    EXPECT_EQ(shown(), fresh()) << "column B widened";
}

// The member grid at its own size shows six member columns whole, so its
// horizontal bar has nowhere to go, whatever width the style gives bars.
TEST_F(ReportGridFormsTest, AMemberGridAtItsOwnSizeShowsSixWholeColumns) {
    class NarrowBars : public QProxyStyle {
    public:
        int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
            return m == PM_ScrollBarExtent ? 12 : QProxyStyle::pixelMetric(m, o, w);
        }
    };
    NarrowBars narrow;
    std::unique_ptr<IMemberGrid> made = RegisteredMemberGrid()(nullptr);
    auto* grid = dynamic_cast<TTabulonMemberGrid*>(made.get());
    ASSERT_NE(grid, nullptr);
    grid->setStyle(&narrow);
    grid->SetColCount(6);
    grid->SetRowCount(5);
    grid->resize(grid->sizeHint());
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    int32_t shown = 0;
    grid->Control().get_DisplayColCount(shown);
    EXPECT_EQ(shown, 6);
    auto* bar = grid->ControlWidget()->findChild<QScrollBar*>("sbr_horizontal");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), bar->maximum());
    grid->hide();
    grid->setStyle(nullptr);
}

// Enter and Escape typed in a member cell stay with the grid: Enter stores
// the cell and moves down, Escape drops the typing, and the form stays open.
// Enter in a field of the form presses its OK.
TEST_F(ReportGridFormsTest, TheGridKeepsEnterAndEscapeWhileItHasTheFocus) {
    TPropertyForm form(Form("TFrmController_MechanicalVentilation"), &doc);
    TTabulonMemberGrid* grid = ReportGridOf(form);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(form.OkButton()->isDefault());
    Type(form, "Name", "MV1");  // a blank name would call the focus back
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    using Clicks = plenarium::testing::ReportGridClicks;
    Clicks::Click(*grid, 1, 2);  // a typed row: the ventilation rate per area
    solwick::testing::TypeAtFocus("0.3");
    solwick::testing::SendKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(grid->GetCellValue(1, 2), "0.3");
    int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    grid->GetSelectCell(col1, row1, col2, row2);
    EXPECT_EQ(std::pair(col1, row1), std::pair(1, 3)) << "Enter moves down";

    solwick::testing::TypeAtFocus("7");
    solwick::testing::SendKey(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(grid->GetCellValue(1, 3), "");

    form.Control("Name")->setFocus();
    solwick::testing::SendKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

// A click on a member cell and a letter open the cell's editor with that
// letter, in a row that offers a list (the click made the cell a drop-down
// cell) as in a typed row; Enter stores what was typed, and the next click
// offers the list again.
TEST_F(ReportGridFormsTest, TypingAfterAClickOpensTheCellsEditor) {
    struct Case {
        const char* form;
        int row;
        bool listRow;
    };
    for (const Case& c : {Case{"TFrmNodeList", 1, true}, Case{"TFrmZoneEquipmentList", 2, true},
                          Case{"TFrmZoneEquipmentList", 3, false}}) {
        SCOPED_TRACE(std::string(c.form) + " row " + std::to_string(c.row));
        TPropertyForm form(Form(c.form), &doc);
        TTabulonMemberGrid* grid = ReportGridOf(form);
        ASSERT_NE(grid, nullptr);
        for (const char* name : {"Name", "NodeListName"})  // a blank name calls the focus back
            if (form.Control(name)) Type(form, name, "L1");
        grid->SetCellValue(1, c.row, "old");
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        using Clicks = plenarium::testing::ReportGridClicks;
        Clicks::Click(*grid, 1, c.row);
        int32_t type = -1;
        grid->Control().GetCellType(1, c.row, type);
        ASSERT_EQ(type, c.listRow ? 1 : 0) << "a drop-down cell after the click";
        if (c.listRow) {
            // A letter in the open list stays with the list.
            Clicks::OpenList(*grid, 1, c.row);
            QListWidget* list = Clicks::List(*grid);
            ASSERT_TRUE(list && list->isVisible());
            solwick::testing::SendKey(list, Qt::Key_V);
            grid->Control().GetCellType(1, c.row, type);
            EXPECT_EQ(type, 1);
            solwick::testing::SendKey(list, Qt::Key_Escape);
            EXPECT_FALSE(list->isVisible());
        }
        solwick::testing::TypeAtFocus("V");
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->objectName(), "edt_input");
        EXPECT_TRUE(editor->isVisible() && editor->width() > 0);
        EXPECT_EQ(editor->text(), "V") << "typing replaces the cell's text";
        solwick::testing::TypeAtFocus("AV Sys 1");
        solwick::testing::SendKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(grid->GetCellValue(1, c.row), "VAV Sys 1");
        if (c.listRow) {
            Clicks::Click(*grid, 1, c.row);
            grid->Control().GetCellType(1, c.row, type);
            EXPECT_EQ(type, 1);
            EXPECT_EQ(grid->GetCellValue(1, c.row), "VAV Sys 1");
        }
    }
}

// A press outside an open member list closes it and keeps the cell's value,
// whatever was highlighted, on the name field, on another row of the grid and
// on Cancel. The press then goes on to its target exactly when it does past
// the form's own drop-down lists (here, as on most platforms, it does not:
// the next press does its work).
TEST_F(ReportGridFormsTest, APressOutsideAnOpenMemberListClosesIt) {
    ScopedLanguage lang(platform::ui::Language::English);
    using Clicks = plenarium::testing::ReportGridClicks;
    auto show = [](TPropertyForm& form) {
        Type(form, "BranchName", "B1");  // a blank name would call the focus back
        form.show();
        QApplication::setActiveWindow(&form);
        return QTest::qWaitForWindowActive(&form);
    };
    auto press = [](TPropertyForm& form, QWidget* target, QPoint at) {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, target->mapTo(&form, at));
    };
    bool comboPassesThePress = false;
    {
        TPropertyForm form(Form("TFrmBranch"), &doc);
        ASSERT_TRUE(show(form));
        auto* combo = form.findChild<QComboBox*>("MaximumBranchFlowRate");
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        ASSERT_TRUE(combo->view()->isVisible());
        press(form, form.CancelButton(), form.CancelButton()->rect().center());
        EXPECT_FALSE(combo->view()->isVisible());
        comboPassesThePress = !form.isVisible();
    }

    TPropertyForm form(Form("TFrmBranch"), &doc);
    TTabulonMemberGrid* grid = ReportGridOf(form);
    ASSERT_NE(grid, nullptr);
    grid->SetCellValue(1, 1, "Pump:VariableSpeed");
    ASSERT_TRUE(show(form));
    QWidget* panel = Clicks::CellPanel(*grid);
    struct Target {
        const char* what;
        QWidget* widget;
        QPoint at;
    };
    const Target targets[] = {
        {"the name field", form.Control("BranchName"), form.Control("BranchName")->rect().center()},
        {"another row", panel, Clicks::CellPoint(*grid, 1, 3)},
        {"Cancel", form.CancelButton(), form.CancelButton()->rect().center()},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.what);
        Clicks::Click(*grid, 1, 1);
        Clicks::OpenList(*grid, 1, 1);
        QListWidget* list = Clicks::List(*grid);
        ASSERT_TRUE(list && list->isVisible());
        solwick::testing::SendKey(list, Qt::Key_Down);  // highlighted, not picked
        press(form, t.widget, t.at);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(grid->GetCellValue(1, 1), "Pump:VariableSpeed");
        int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
        grid->GetSelectCell(col1, row1, col2, row2);
        if (t.widget == panel) {
            EXPECT_EQ(row1 == 3, comboPassesThePress);
            if (!comboPassesThePress) press(form, panel, t.at);
            grid->GetSelectCell(col1, row1, col2, row2);
            EXPECT_EQ(std::pair(col1, row1), std::pair(1, 3));
        }
        if (t.widget == form.CancelButton()) {
            EXPECT_EQ(form.isVisible(), !comboPassesThePress);
            if (!comboPassesThePress) press(form, t.widget, t.at);
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(form.result(), int(QDialog::Rejected));
        }
    }
}

// A member typed into a cell and left in its open editor is stored when OK
// is clicked at once, in a list row and in a typed row.
TEST_F(ReportGridFormsTest, OkStoresTheMemberStillInTheCellsEditor) {
    struct Case {
        const char* cls;
        const char* form;
        std::vector<std::string> before;  // member 1's fields before the typing
        int row;
        std::vector<std::string> cells;
    };
    for (const Case& c : {Case{"TNodeList", "TFrmNodeList", {}, 1, {"Node A"}},
                          Case{"TZoneEquipmentList",
                               "TFrmZoneEquipmentList",
                               {"ZoneHVAC:IdealLoadsAirSystem", "I1"},
                               3,
                               {"ZoneHVAC:IdealLoadsAirSystem", "I1", "2", ""}}}) {
        SCOPED_TRACE(c.form);
        auto obj = CreateSystemData(c.cls, &doc);
        obj->SetName("L1");
        obj->Cells = c.before;
        TSystemData* data = doc.List(*GroupOfClass(c.cls)).Add(std::move(obj));
        Script([&c](TPropertyForm& form) {
            TTabulonMemberGrid* grid = ReportGridOf(form);
            form.show();
            QApplication::setActiveWindow(&form);
            if (!grid || !QTest::qWaitForWindowActive(&form)) return int(QDialog::Rejected);
            plenarium::testing::ReportGridClicks::Click(*grid, 1, c.row);
            solwick::testing::TypeAtFocus(c.row == 1 ? "Node A" : "2");
            QTest::mouseClick(form.OkButton(), Qt::LeftButton);
            return form.result();
        });
        EXPECT_TRUE(EditSystemData(c.form, *data, false));
        EXPECT_EQ(data->Cells, c.cells);
    }
}

// "+" and "x" pressed while a typed member is still in its cell's editor:
// the text lands in its own cell, or goes with its deleted column, and
// never into the column that moves into its place.
TEST_F(ReportGridFormsTest, GridButtonsPressedWithAnOpenCellEditor) {
    struct Case {
        const char* button;
        int col;  // the cell typed into, row 1
        std::vector<std::string> cells;
    };
    int lists = 0;
    for (const Case& c :
         {Case{"BTNAdd", 1, {"Typed", "N2", "N3"}}, Case{"BTNAdd", 4, {"N1", "N2", "N3", "Typed"}},
          Case{"BTNDelete", 2, {"N1", "N3"}}}) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.col));
        auto obj = CreateSystemData("TNodeList", &doc);
        obj->SetName("L" + std::to_string(++lists));
        obj->Cells = {"N1", "N2", "N3"};
        TSystemData* data = doc.List(*GroupOfClass("TNodeList")).Add(std::move(obj));
        Script([&c](TPropertyForm& form) {
            TTabulonMemberGrid* grid = ReportGridOf(form);
            form.show();
            QApplication::setActiveWindow(&form);
            if (!grid || !QTest::qWaitForWindowActive(&form)) return int(QDialog::Rejected);
            plenarium::testing::ReportGridClicks::Click(*grid, c.col, 1);
            solwick::testing::TypeAtFocus("Typed");
            QTest::mouseClick(form.findChild<QPushButton*>(c.button), Qt::LeftButton);
            QTest::mouseClick(form.OkButton(), Qt::LeftButton);
            return form.result();
        });
        EXPECT_TRUE(EditSystemData("TFrmNodeList", *data, false));
        EXPECT_EQ(data->Cells, c.cells);
    }
}

// A press on a member cell while the list's name fails its check is lost,
// as under the message box: the message is shown once, the name keeps the
// focus, the cell is neither made a drop-down cell nor its list opened.
// Once the name is mended the same presses do their work.
TEST_F(ReportGridFormsTest, CellPressPastAFailingNameIsLost) {
    ScopedLanguage lang(platform::ui::Language::English);
    auto branch = CreateSystemData("TBranch", &doc);
    branch->SetName("B1");
    doc.List(*GroupOfClass("TBranch")).Add(std::move(branch));
    using Clicks = plenarium::testing::ReportGridClicks;
    struct Case {
        const char* form;
        const char* name;
        bool arrow;  // a press on the arrow of a cell already a drop-down cell
    };
    for (const Case& c : {Case{"TFrmNodeList", "NodeListName", false},
                          Case{"TFrmBranchList", "BranchListName", true},
                          Case{"TFrmZoneEquipmentList", "Name", false}}) {
        SCOPED_TRACE(c.form);
        TPropertyForm form(Form(c.form), &doc);
        TTabulonMemberGrid* grid = ReportGridOf(form);
        ASSERT_NE(grid, nullptr);
        Type(form, c.name, "L1");
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        if (c.arrow) Clicks::Click(*grid, 2, 1);
        QWidget* name = form.Control(c.name);
        name->setFocus(Qt::MouseFocusReason);
        Type(form, c.name, "名");
        Dialogs().shown.clear();
        int32_t type = -1;
        if (c.arrow) {
            EXPECT_TRUE(Clicks::OpenList(*grid, 2, 1).empty());
        } else {
            Clicks::Click(*grid, 2, 1);
            grid->Control().GetCellType(2, 1, type);
            EXPECT_EQ(type, 0) << "no drop-down cell";
        }
        EXPECT_EQ(Texts(), std::vector<std::string>{"Chinese characters is not allowed"});
        EXPECT_EQ(QApplication::focusWidget(), name);
        solwick::testing::TypeAtFocus("x");
        EXPECT_EQ(TextIn(form, c.name), "名x");
        EXPECT_EQ(grid->GetCellValue(2, 1), "");

        Type(form, c.name, "L1");
        Dialogs().shown.clear();
        if (c.arrow) {
            EXPECT_EQ(Clicks::OpenList(*grid, 2, 1), std::vector<std::string>{"B1"});
            Clicks::Pick(*grid, 0);
            EXPECT_EQ(grid->GetCellValue(2, 1), "B1");
        } else {
            Clicks::Click(*grid, 2, 1);
            grid->Control().GetCellType(2, 1, type);
            EXPECT_EQ(type, 1);
        }
        EXPECT_TRUE(Texts().empty());
        form.close();
    }
}

// Member columns take the width of their names within the grid's view:
// a name wider than a new column widens its column when it is loaded and
// when it is typed; an empty column keeps a new column's width; a name
// wider than the view is cut at the view's edge.
TEST_F(ReportGridFormsTest, MemberColumnsFitTheirNamesWithinTheView) {
    TPropertyForm form(Form("TFrmNodeList"), &doc);
    TTabulonMemberGrid* grid = ReportGridOf(form);
    ASSERT_NE(grid, nullptr);
    Type(form, "NodeListName", "L1");
    const std::string loaded = "VAV Sys 1 Main Branch Outlet Node";
    grid->SetCellValue(1, 1, loaded);
    grid->SetCellValue(3, 1, std::string(300, 'x'));
    grid->SetCellValue(4, 1, "n");
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto width = [&](int col) {
        int32_t w = 0;
        grid->Control().GetColWidth(col, w);
        return int(w);
    };
    // What a text needs: the control's own measure of the column.
    auto needs = [&](int col) {
        int32_t w = 0;
        grid->Control().GetColBestWidth(col, w);
        return int(w);
    };
    int32_t pole = 0, right = 0;
    grid->Control().get_PoleWidth(pole);
    grid->Control().get_RightWidth(right);
    const int room = grid->width() - pole - right;
    EXPECT_GT(width(1), 80);
    EXPECT_EQ(width(1), needs(1)) << "the loaded name is shown whole";
    EXPECT_EQ(width(2), 80) << "an empty column";
    EXPECT_LE(width(3), room) << "a name wider than the view";
    EXPECT_GE(width(3), room - 8);
    EXPECT_EQ(width(4), 80) << "a short name";

    using Clicks = plenarium::testing::ReportGridClicks;
    Clicks::Click(*grid, 2, 1);
    solwick::testing::TypeAtFocus("Chilled Water Loop Supply Inlet");
    solwick::testing::SendKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->GetCellValue(2, 1), "Chilled Water Loop Supply Inlet");
    EXPECT_GT(width(2), 80);
    EXPECT_EQ(width(2), needs(2)) << "a typed name";
}

// A return path's members through the grid's buttons, pressed as a user
// presses them: "x" with no cell chosen removes nothing, a pressed member
// keeps its name, and "x" over columns 2 to 3 removes both members.
TEST_F(ReportGridFormsTest, PathMembersGoWithTheSelectedColumns) {
    auto made = CreateSystemData("TAirLoopHVAC_ReturnPath", &doc);
    made->SetName("Back");
    made->SetProp("ReturnAirPathOutletNodeName", "Out");
    made->Cells = {"AirLoopHVAC:ZoneMixer", "M1", "AirLoopHVAC:ReturnPlenum", "P1",
                   "AirLoopHVAC:ZoneMixer", "M2", "AirLoopHVAC:ReturnPlenum", "P2"};
    TSystemData* path = doc.List(*GroupOfClass("TAirLoopHVAC_ReturnPath")).Add(std::move(made));
    std::vector<std::string> unchosen, pressed;
    Script([&](TPropertyForm& form) {
        TTabulonMemberGrid* grid = ReportGridOf(form);
        form.show();
        QApplication::setActiveWindow(&form);
        if (!grid || !QTest::qWaitForWindowActive(&form)) return int(QDialog::Rejected);
        auto row2 = [grid] {
            std::vector<std::string> names;
            for (int c = 1; c <= grid->ColCount(); ++c) names.push_back(grid->GetCellValue(c, 2));
            return names;
        };
        auto* remove = form.findChild<QPushButton*>("BTNDelete");
        QTest::mouseClick(remove, Qt::LeftButton);
        unchosen = row2();
        using Clicks = plenarium::testing::ReportGridClicks;
        Clicks::Click(*grid, 2, 1);
        Clicks::CellPanel(*grid)->repaint();
        QTest::mouseClick(Clicks::CellPanel(*grid), Qt::LeftButton, Qt::ShiftModifier,
                          Clicks::CellPoint(*grid, 3, 2));
        pressed = row2();
        QTest::mouseClick(remove, Qt::LeftButton);
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        return form.result();
    });
    EXPECT_TRUE(EditSystemData("TFrmAirLoopHVAC_ReturnPath", *path, false));
    const std::vector<std::string> loaded = {"M1", "P1", "M2", "P2", "", "", ""};
    EXPECT_EQ(unchosen, loaded);
    EXPECT_EQ(pressed, loaded);
    EXPECT_EQ(path->Cells, (std::vector<std::string>{"AirLoopHVAC:ZoneMixer", "M1",
                                                     "AirLoopHVAC:ReturnPlenum", "P2"}));
}

}  // namespace
}  // namespace plenarium::forms::testing
