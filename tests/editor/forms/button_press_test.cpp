// A click on OK or Cancel while the focused field fails its check: the
// check speaks once and takes the focus back, and the click is lost as under
// a message box; past a field that passes, the click closes the form.
#include <QPushButton>
#include <QTest>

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

}  // namespace
}  // namespace plenarium::forms::testing
