// The SimulationControl object read out of the building file and written
// back at its end; the dialog over it.
#include "editor/dialogs/simulation_control.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialogs_fixture.h"
#include "editor/dialogs/dialog_runner.h"
#include "editor/dialogs/simulation_control_window.h"
#include "platform/ui/dialogs.h"
#include "support/window_keys.h"

namespace plenarium::dialogs {
namespace {

using testing::ScopedLanguage;
using testing::Slurp;
using testing::Spit;
using testing::TempFolder;
using Lines = std::vector<std::string>;

struct ParseCase {
    const char* name;
    std::string text;
    Lines kept;
    std::optional<SimulationControlFields> fields;
};

TEST(SimulationControlText, ReadsTheObjectByItsFields) {
    const SimulationControlFields yyyyy{"Yes", "Yes", "Yes", "Yes", "Yes"};
    const ParseCase cases[] = {
        {"field lines with comments after the separators",
         "Version,7.2;\r\n"
         "SimulationControl,\r\n"
         "    Yes,                     !- Do Zone Sizing Calculation\r\n"
         "    No ,                     !- Do System Sizing Calculation\r\n"
         "    No,!- a comment holding , and ;\r\n"
         "    Yes,                     !- Run Simulation for Sizing Periods\r\n"
         "    No;                      !- Run Simulation for Weather File Run Periods\r\n"
         "Building,\r\n",
         {"Version,7.2;", "Building,"},
         SimulationControlFields{"Yes", "No", "No", "Yes", "No"}},
        {"two objects: both removed, the later one's values",
         "SimulationControl,\r\nYes,\r\nYes,\r\nYes,\r\nYes,\r\nYes;\r\nTimestep,4;\r\n"
         "SimulationControl,\r\nNo,\r\nNo,\r\nYes,\r\nNo,\r\nNo;\r\n",
         {"Timestep,4;"},
         SimulationControlFields{"No", "No", "Yes", "No", "No"}},
        {"upper-case header", "  SIMULATIONCONTROL,\nYes,\nYes,\nYes,\nYes,\nYes;\n", {}, yyyyy},
        {"no object",
         "Version,7.2;\r\n\r\n  ! SimulationControl, commented out\r\n",
         {"Version,7.2;", "", "  ! SimulationControl, commented out"},
         std::nullopt},
        {"one-line object",
         "A;\r\nSimulationControl,Yes,No,Yes,No,Yes;\r\nB;\r\n",
         {"A;", "B;"},
         SimulationControlFields{"Yes", "No", "Yes", "No", "Yes"}},
        {"fields sharing lines",
         "SimulationControl, Yes, No,   !- zone, system\r\n  No,\r\n Yes, No; !- end\r\n",
         {},
         SimulationControlFields{"Yes", "No", "No", "Yes", "No"}},
        {"another object after the ; on the same line",
         "SimulationControl,Yes,Yes,Yes,Yes,Yes; Timestep,6;\r\n",
         {" Timestep,6;"},
         yyyyy},
        {"a short object leaves the later fields empty",
         "SimulationControl,\r\n  No;\r\nC;\r\n",
         {"C;"},
         SimulationControlFields{"No", "", "", "", ""}},
        {"the empty line after an object at the end is not kept",
         "A;\r\n\r\nSimulationControl,Yes,Yes,Yes,Yes,Yes;\r\n\r\n\r\n",
         {"A;", ""},
         yyyyy},
        {"a fifth field without its ; ends the object: the next object is kept",
         "SimulationControl,\r\n Yes,\r\n No,\r\n Yes,\r\n No,\r\n Yes,  !- weather\r\n"
         "Building,\r\n  B1;\r\nSimulationControl,No,No,No,No,No,Timestep,4;\r\n",
         {"Building,", "  B1;", "Timestep,4;"},
         SimulationControlFields{"No", "No", "No", "No", "No"}},
        {"a fifth value without any separator ends with its line: the next object is kept",
         "SimulationControl,\r\n Yes,\r\n No,\r\n Yes,\r\n No,\r\n Yes  !- weather\r\n\r\n"
         "Building,\r\n  B1;\r\n",
         {"", "Building,", "  B1;"},
         SimulationControlFields{"Yes", "No", "Yes", "No", "Yes"}},
        {"a fifth value whose ; stands on the next line",
         "SimulationControl,\r\n Yes,\r\n No,\r\n Yes,\r\n No,\r\n Yes\r\n  ; !- end\r\nB;\r\n",
         {"B;"},
         SimulationControlFields{"Yes", "No", "Yes", "No", "Yes"}},
        {"an object of default fields, written with ; alone, is removed as well",
         "Version,7.2;\r\n  SIMULATIONCONTROL ;  !- defaults\r\nB;\r\n",
         {"Version,7.2;", "B;"},
         SimulationControlFields{}},
        {"a byte order mark before the object",
         "\xEF\xBB\xBFSimulationControl,Yes,Yes,Yes,Yes,Yes;\r\nB;\r\n",
         {"B;"},
         yyyyy},
        {"a byte order mark before another object stays",
         "\xEF\xBB\xBFVersion,7.2;\r\n",
         {"\xEF\xBB\xBFVersion,7.2;"},
         std::nullopt},
        {"another object's field value written like the header",
         "Schedule:Compact,\r\n  ! named oddly\r\n\r\n"
         "    SimulationControl,       !- Name\r\n    Fraction,\r\n    Through: 12/31,\r\n"
         "    For: AllDays,\r\n    Until: 24:00,\r\n    1;\r\nB;\r\n",
         {"Schedule:Compact,", "  ! named oddly", "", "    SimulationControl,       !- Name",
          "    Fraction,", "    Through: 12/31,", "    For: AllDays,", "    Until: 24:00,",
          "    1;", "B;"},
         std::nullopt},
        {"a header at the line's start after an unended object, as written here",
         "Foo,\r\nSimulationControl,\r\n    Yes,\r\n    No,\r\n    No,\r\n    Yes,\r\n"
         "    No;\r\n\r\n",
         {"Foo,"},
         SimulationControlFields{"Yes", "No", "No", "Yes", "No"}},
        {"objects on one line: the one after a ; is read and removed",
         "Version,7.2; simulationcontrol,No,No,Yes,No,Yes;Timestep,4;\r\n"
         "  Foo,\r\n    x; SimulationControl;\r\n",
         {"Version,7.2;", "Timestep,4;", "  Foo,", "    x;"},
         SimulationControlFields{}},
        {"a ; in a comment opens nothing",
         "A; ! x; SimulationControl,Yes,Yes,Yes,Yes,Yes;\r\n",
         {"A; ! x; SimulationControl,Yes,Yes,Yes,Yes,Yes;"},
         std::nullopt},
        {"a name that only begins like the header",
         "SimulationControlX,\r\nYes;\r\n",
         {"SimulationControlX,", "Yes;"},
         std::nullopt},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationControlText parsed = ParseSimulationControl(c.text);
        EXPECT_EQ(parsed.keptLines, c.kept);
        EXPECT_EQ(parsed.fields, c.fields);
    }
}

TEST(SimulationControlText, WritesTheFixedLayoutAfterTheKeptBytes) {
    TempFolder dir;
    const std::string gbk = "  Building,\xBD\xA8\xD6\xFE;  !- \xC3\xFB\xB3\xC6";  // GBK bytes
    Spit(dir / "m.bdl", "Version,7.2;\n" + gbk +
                            "\r\nSimulationControl,\r\n Yes,\r\n No,\r\n No,\r\n Yes,\r\n No;"
                            "\r\n\r\nTimestep,4;");
    SimulationControlText parsed = ReadSimulationControl(dir / "m.bdl");
    ASSERT_TRUE(parsed.fields);
    WriteSimulationControl(dir / "m.bdl", parsed.keptLines, {"No", "Yes", "No", "", "Yes"});
    EXPECT_EQ(Slurp(dir / "m.bdl"),
              "Version,7.2;\r\n" + gbk +
                  "\r\n\r\nTimestep,4;\r\n"
                  "SimulationControl,\r\n    No,\r\n    Yes,\r\n    No,\r\n    ,\r\n    Yes;\r\n"
                  "\r\n");
    // Only the file itself is left in the folder (the temporary was renamed).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(SimulationControlText, SavingAgainKeepsTheFileAsItIsAndItsLink) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "models");
    Spit(dir / "models" / "m.bdl",
         "Version,7.2;\r\nSimulationControl,\r\nYes,\r\nNo,\r\nNo,\r\n"
         "Yes,\r\nNo;\r\nTimestep,4;\r\n\r\n");
    // The solution's building model may be a link to a shared file.
    std::filesystem::create_symlink("models/m.bdl", dir / "link.bdl");
    std::string first;
    for (int save = 0; save < 3; ++save) {
        SimulationControlText parsed = ReadSimulationControl(dir / "link.bdl");
        ASSERT_TRUE(parsed.fields);
        WriteSimulationControl(dir / "link.bdl", parsed.keptLines, *parsed.fields);
        if (save == 0) first = Slurp(dir / "models" / "m.bdl");
        EXPECT_EQ(Slurp(dir / "models" / "m.bdl"), first) << "save " << save + 1;
    }
    EXPECT_EQ(first,
              "Version,7.2;\r\nTimestep,4;\r\n\r\nSimulationControl,\r\n    Yes,\r\n    No,\r\n"
              "    No,\r\n    Yes,\r\n    No;\r\n\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.bdl"));
}

TEST(SimulationControlText, ReadingAMissingFileThrows) {
    TempFolder dir;
    EXPECT_THROW(ReadSimulationControl(dir / "none.bdl"), std::runtime_error);
}

// ---- the dialog ----

class SimulationControlDialog : public ::testing::Test {
protected:
    // Runs the dialog; `act` plays the user and the dialog's result is returned.
    int Run(TFrmSimulationControl& form, const std::function<void(TFrmSimulationControl&)>& act) {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto& f = static_cast<TFrmSimulationControl&>(d);
            act(f);
            return f.result();
        });
        return form.Execute();
    }
    platform::ui::ScopedScriptedDialogs dialogs_;
    TempFolder dir_;
};

TEST_F(SimulationControlDialog, ShowsTheValuesAndOkMovesTheObjectToTheEnd) {
    const std::filesystem::path file = dir_ / "m.bdl";
    Spit(file, "A,\xB0\xA1;\r\nsimulationcontrol, no, YES, No, Yes, No;\r\nB;\r\n");
    TFrmSimulationControl form;
    form.BuildingFileName = file.string();
    const int result = Run(form, [](TFrmSimulationControl& f) {
        EXPECT_EQ(f.Values(), (SimulationControlFields{"No", "Yes", "No", "Yes", "No"}));
        EXPECT_EQ(f.Edit1->count(), 2);  // Yes and No only
        EXPECT_FALSE(f.Edit1->isEditable());
        f.ComboBox4->setCurrentText("Yes");
        f.Button1->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(dialogs_.dialogs.shown.empty());
    EXPECT_EQ(Slurp(file),
              "A,\xB0\xA1;\r\nB;\r\nSimulationControl,\r\n    No,\r\n    Yes,\r\n    No,\r\n"
              "    Yes,\r\n    Yes;\r\n\r\n");
}

// The wheel over a switch the user is not in leaves it alone; in the
// focused one it steps.
TEST_F(SimulationControlDialog, TheWheelStepsOnlyTheFocusedSwitch) {
    TFrmSimulationControl form;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (QComboBox* c : {form.Edit1, form.ComboBox4}) c->setCurrentIndex(0);
    form.Edit1->setFocus();
    solwick::testing::SendWheel(form.ComboBox4);
    EXPECT_EQ(form.ComboBox4->currentIndex(), 0);
    EXPECT_TRUE(form.Edit1->hasFocus());
    solwick::testing::SendWheel(form.Edit1);
    EXPECT_EQ(form.Edit1->currentIndex(), 1);
}

TEST_F(SimulationControlDialog, CancelLeavesTheFileAlone) {
    const std::filesystem::path file = dir_ / "m.bdl";
    const std::string text = "SimulationControl,\nYes,\nYes,\nYes,\nYes,\nYes;\n";
    Spit(file, text);
    TFrmSimulationControl form;
    form.BuildingFileName = file.string();
    Run(form, [](TFrmSimulationControl& f) {
        f.Edit1->setCurrentText("No");
        f.Button2->click();
    });
    EXPECT_EQ(Slurp(file), text);
}

// Without a building model the switches have nowhere to go: a file holding
// only them would pass for a building model. The dialog says so and OK
// stays disabled, so nothing closes as stored; a file read again enables it.
TEST_F(SimulationControlDialog, WithoutABuildingFileItSaysSoAndOkCannotClose) {
    TFrmSimulationControl form;
    // An earlier show read values; the instance keeps them.
    Spit(dir_ / "m.bdl", "SimulationControl,No,No,Yes,No,Yes;\n");
    form.BuildingFileName = (dir_ / "m.bdl").string();
    Run(form, [](TFrmSimulationControl& f) { f.Button2->click(); });
    ASSERT_TRUE(dialogs_.dialogs.shown.empty());

    const std::filesystem::path missing = dir_ / "none.bdl";
    const std::string importFirst =
        "\nThe switches are kept in the building model: import one in Solwick first.";
    for (const std::string& name : {missing.string(), std::string()}) {
        SCOPED_TRACE(name);
        form.BuildingFileName = name;
        dialogs_.dialogs.shown.clear();
        const int result = Run(form, [](TFrmSimulationControl& f) {
            EXPECT_EQ(f.Values(), (SimulationControlFields{"No", "No", "Yes", "No", "Yes"}));
            EXPECT_FALSE(f.Button1->isEnabled());
            f.Button1->click();
            f.Button1Click();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        ASSERT_EQ(dialogs_.dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs_.dialogs.shown[0].text,
                  name.empty() ? "No building model file is set: the simulation control cannot "
                                 "be read." +
                                     importFirst
                               : "The building model file does not exist: " + missing.string() +
                                     importFirst);
        EXPECT_FALSE(std::filesystem::exists(missing));
    }
    {
        ScopedLanguage chinese(platform::ui::Language::Chinese);
        form.BuildingFileName = missing.string();
        dialogs_.dialogs.shown.clear();
        Run(form, [](TFrmSimulationControl& f) { f.Button1->click(); });
        EXPECT_EQ(dialogs_.dialogs.Texts(),
                  (Lines{"建筑模型文件不存在：" + missing.string() +
                         "\n模拟计算控制保存在建筑模型中：请先在Solwick中导入建筑模型。"}));
    }
    form.BuildingFileName = (dir_ / "m.bdl").string();
    const int result = Run(form, [](TFrmSimulationControl& f) {
        EXPECT_TRUE(f.Button1->isEnabled());
        f.Button1->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(SimulationControlDialog, AFileThatCannotBeReadIsReportedAndNotWritten) {
    // A folder in place of the file: it exists but cannot be read as text.
    std::filesystem::create_directories(dir_ / "m.bdl");
    TFrmSimulationControl form;
    form.BuildingFileName = (dir_ / "m.bdl").string();
    Run(form, [](TFrmSimulationControl& f) { f.Button1->click(); });
    ASSERT_EQ(dialogs_.dialogs.shown.size(), 1u);
    EXPECT_EQ(
        dialogs_.dialogs.shown[0].text.rfind("The building model file could not be read: ", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "m.bdl"));
}

TEST_F(SimulationControlDialog, CaptionsInBothLanguages) {
    struct Want {
        platform::ui::Language language;
        const char* title;
        const char* label1;
        const char* label5;
        const char* ok;
        const char* cancel;
    };
    const Want wants[] = {
        {platform::ui::Language::English, "Simulation Control", "Do Zone Sizing Calculation ",
         "Run Simulation for Weather File Run Periods", "OK", "Cancel"},
        {platform::ui::Language::Chinese, "模拟计算控制", "进行温区参数估算",
         "按照天气文件的周期计算", "确定", "取消"},
    };
    Spit(dir_ / "m.bdl", "");
    for (const Want& w : wants) {
        ScopedLanguage language(w.language);
        TFrmSimulationControl form;
        form.BuildingFileName = (dir_ / "m.bdl").string();
        form.FormShow();
        EXPECT_EQ(form.windowTitle().toStdString(), w.title);
        EXPECT_EQ(form.findChild<QLabel*>("Label1")->text().toStdString(), w.label1);
        EXPECT_EQ(form.findChild<QLabel*>("Label5")->text().toStdString(), w.label5);
        EXPECT_EQ(form.Button1->text().toStdString(), w.ok);
        EXPECT_EQ(form.Button2->text().toStdString(), w.cancel);
        EXPECT_EQ(form.findChild<QComboBox*>("ComboBox4"), form.ComboBox4);
    }
}

}  // namespace
}  // namespace plenarium::dialogs
