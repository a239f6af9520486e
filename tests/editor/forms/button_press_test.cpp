// A click on a button while the focused field fails its check: the check
// speaks once and takes the focus back, and the click is lost as under a
// message box; past a field that passes, the click does its work (OK and
// Cancel close the form, a Set button asks the picker, "+" adds a member).
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "editor/core/member_grid.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

class ButtonPressTest : public FormsTest {};

TEST_F(ButtonPressTest, ClickPastAFailingFieldIsLost) {
    ScopedLanguage lang(Language::English);
    const std::string chinese = "Chinese characters is not allowed";
    const struct {
        std::string form, field, text;
        bool cancel;          // the click on Cancel, else on OK
        std::string message;  // empty: the form closes without a word
    } cases[] = {
        {"TFrmBoiler_Simple", "TheoreticalBoilerEfficiency", "1.5x", false,
         "Theoretical Boiler Efficiency must be decimal"},
        {"TFrmBoiler_Simple", "TheoreticalBoilerEfficiency", "1.5x", true, ""},
        // The legacy check runs whatever takes the focus: Cancel too is lost.
        {"TFrmBoiler_Spark_Sboiler", "TheoreticalBoilerEfficiency", "1.5x", true,
         "锅炉理论效率 must be decimal"},
        {"TFrmHeatPump_WaterToWater_EquationFit_Cooling", "WaterToWaterHeatPumpName", "泵", false,
         chinese},
        {"TFrmUnitarySystem_HeatPump_WaterToAir_FanCon", "UnitFanName", "风机", false, chinese},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form + " " + c.field + (c.cancel ? " Cancel" : " OK"));
        TPropertyForm form(Form(c.form), &doc);
        form.show();
        QApplication::setActiveWindow(&form);
        QWidget* field = form.Control(c.field);
        for (const FieldSpec& f : form.Description().fields)
            if (f.prop == c.field) form.Pages()->setCurrentIndex(f.page);
        field->setFocus(Qt::MouseFocusReason);
        Type(form, c.field, c.text);
        Dialogs().shown.clear();
        QPushButton* button = c.cancel ? form.CancelButton() : form.OkButton();
        QTest::mouseClick(button, Qt::LeftButton);
        if (c.message.empty()) {
            EXPECT_FALSE(form.isVisible());
            EXPECT_TRUE(Texts().empty());
            continue;
        }
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(button->isDown());
        EXPECT_EQ(QApplication::focusWidget(), field);

        // Mended, the next click closes the form.
        Type(form, c.field, c.field == "TheoreticalBoilerEfficiency" ? "0.8" : "Pump9");
        Dialogs().shown.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), c.cancel ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_TRUE(Texts().empty());
    }
}

// The form-level name checks (the splitter's panel, the electric induction
// units' pages) refuse a click on OK as the field checks do: the message, the
// name focused, the form still open; once the name is mended OK closes it.
TEST_F(ButtonPressTest, ClickPastAFailingFormNameCheckIsLost) {
    ScopedLanguage lang(Language::English);
    const struct {
        std::string form, left, leftText, name;
        int page;  // the page the name is on, -1 on a panel
    } cases[] = {
        {"TFrmSplitter", "OutNum", "2", "SplitterName", -1},
        {"TFrmSingleDuct_ParallelPiu_Reheat_CoilHE", "TerminalBoxName", "Box",
         "AirDistributionUnitName", 4},
        {"TFrmSingleDuct_SeriesPiu_Reheat_CoilHE", "TerminalBoxName", "Box",
         "AirDistributionUnitName", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        TPropertyForm form(Form(c.form), &doc);
        Type(form, c.name, "Named");
        form.show();
        QApplication::setActiveWindow(&form);
        QWidget* left = form.Control(c.left);
        left->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), left);
        Type(form, c.left, c.leftText);
        // The name emptied where only the form's own check sees it.
        Type(form, c.name, "");
        Dialogs().shown.clear();
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Texts(), std::vector<std::string>{Editor().MsgNameBlank});
        EXPECT_FALSE(form.OkButton()->isDown());
        EXPECT_EQ(QApplication::focusWidget(), form.Control(c.name));
        if (c.page >= 0) { EXPECT_EQ(form.Pages()->currentIndex(), c.page); }

        Type(form, c.name, "Renamed");
        Dialogs().shown.clear();
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_TRUE(Texts().empty());
    }
}

TEST_F(ButtonPressTest, SetAndGridButtonsLoseAClickPastAFailingFieldToo) {
    ScopedLanguage lang(Language::English);
    int asked = 0;
    const ZoneNodePicker previous = SetZoneNodePicker([&asked] {
        ++asked;
        return std::optional<std::string>("Z1_N1");
    });
    const struct {
        std::string form, name, field, text, button, message, mended;
    } cases[] = {
        {"TFrmSetpointManager_SingleZoneCooling", "Name", "MinimumSupplyAirTemperature", "abc",
         "Button4", "Minimum Supply Air Temperature must be decimal", "12"},
        {"TFrmSystemAvailabilityManager_HighTemperatureTurnOff", "Name", "Temperature", "abc",
         "Button3", "Temperature must be decimal", "30"},
        {"TFrmZoneControl_Thermostatic", "ThermostatName", "ZoneName", "区", "BTNAdd",
         "No zone of the building model is named \"区\"; pick one of its zones from the list.",
         "Zone1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form + " " + c.button);
        TPropertyForm form(Form(c.form), &doc);
        form.show();
        QApplication::setActiveWindow(&form);
        Type(form, c.name, "Named");
        QWidget* field = form.Control(c.field);
        field->setFocus(Qt::MouseFocusReason);
        Type(form, c.field, c.text);
        auto* button = form.findChild<QPushButton*>(QString::fromStdString(c.button));
        ASSERT_NE(button, nullptr);
        // What the button's work changes: the picker's calls or the members.
        auto done = [&] {
            return asked + (form.MembersGrid() ? form.MembersGrid()->ColCount() : 0);
        };
        const int before = done();
        Dialogs().shown.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(done(), before);
        EXPECT_FALSE(button->isDown());
        EXPECT_EQ(QApplication::focusWidget(), field);

        Type(form, c.field, c.mended);
        Dialogs().shown.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(Texts().empty());
        EXPECT_EQ(done(), before + 1);
    }
    SetZoneNodePicker(previous);
}

}  // namespace
}  // namespace plenarium::forms::testing
