// DX and water-to-air heat pump coil forms: the bounds that matter, the
// legacy checks of the Chinese-only forms with their odd messages, the curve
// filters of the single-speed coils, the buttons that keep Chinese captions,
// the required coefficients and the unchecked parameter-estimation forms.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <algorithm>
#include <array>

#include "editor/core/registry.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Answer;
using platform::ui::Language;

// Drives the DX and heat pump coil forms against the fixture's document and compares what they
// show and store with fixed expectations. Most tests build a TPropertyForm directly, type into its
// controls and read the collected messages through Texts(). The focus, list and wheel tests send
// real Qt events, so they show and activate the form first. The last two tests edit an inserted
// node instead: Script queues what the user does, EditDeviceData opens the form and runs it, and
// the node's properties are read afterwards. Scripts and dialog answers must therefore be queued
// before EditDeviceData is called.
class DxCoilFormsTest : public FormsTest {
protected:
    // The document's curve list takes ownership of the new curve, so the local pointer is empty
    // after the move. The class name decides which curve fields offer it; the name is what their
    // lists show.
    void AddCurve(const std::string& cls, const std::string& name) {
        auto curve = CreateSystemData(cls, &doc);
        curve->SetName(name);
        doc.List(Group::Curves).Add(std::move(curve));
    }
};

// One row of the check table: the text left in a field and the single message that leaving it
// gives. The message must be "" and not null when none is expected, because the loop reads its
// first character.
struct LeaveCase {
    const char* form;
    const char* field;
    const char* text;
    const char* message;  // empty: none
};

// Each row gets a form of its own, so a failing value in one row cannot colour the next. The rows
// come mostly in pairs around a bound: a sensible heat ratio of 0.5 or 1 passes while 0.49 and
// 1.01 are refused, so these bounds are inclusive.
TEST_F(DxCoilFormsTest, FieldChecksFollowEachFormsTable) {
    // The defrost maximum is shown as 7.21999979019165, which is 7.22 held in single precision.
    // The text 7.22 must still pass although as a double it is slightly larger, so a plain double
    // comparison against the shown bound would break that row. The Chinese-only forms keep their
    // Chinese captions even inside the English bound messages, and their texts for empty names are
    // compared literally, so tidying the wording fails here.
    const LeaveCase cases[] = {
        {"TFrmCoil_Cooling_DX_SingleSpeed", "RatedSensibleHeatRatio", "0.5", ""},
        {"TFrmCoil_Cooling_DX_SingleSpeed", "RatedSensibleHeatRatio", "1", ""},
        {"TFrmCoil_Cooling_DX_SingleSpeed", "RatedSensibleHeatRatio", "Autosize", ""},
        {"TFrmCoil_Cooling_DX_SingleSpeed", "RatedSensibleHeatRatio", "0.49",
         "Rated Sensible Heat Ratio must be larger than the minimization 0.5"},
        {"TFrmCoil_Cooling_DX_SingleSpeed", "RatedSensibleHeatRatio", "1.01",
         "Rated Sensible Heat Ratio must be smaller than the maximization 1"},
        {"TFrmCoil_Cooling_DX_SingleSpeed", "BasinHeaterSetpointTemperature", "1.9",
         "Basin Heater Setpoint Temperature must be larger than the minimization 2"},
        {"TFrmCoil_Cooling_DX_SingleSpeed", "BasinHeaterSetpointTemperature", "1000", ""},
        {"TFrmCoil_Heating_DX_SingleSpeed",
         "MinimumOutdoorDryBulbTemperatureforCompressorOperation", "-20", ""},
        {"TFrmCoil_Heating_DX_SingleSpeed",
         "MinimumOutdoorDryBulbTemperatureforCompressorOperation", "-20.5",
         "Minimum Outdoor Dry-Bulb Temperature for Compressor Operation must be larger than the "
         "minimization -20"},
        {"TFrmCoil_Heating_DX_SingleSpeed", "MaximumOutdoorDryBulbTemperatureforDefrostOperation",
         "7.22", ""},
        {"TFrmCoil_Heating_DX_SingleSpeed", "MaximumOutdoorDryBulbTemperatureforDefrostOperation",
         "7.3",
         "Maximum Outdoor Dry-Bulb Temperature for Defrost Operation must be smaller than the "
         "maximization 7.21999979019165"},
        {"TFrmCoil_Heating_DX_SingleSpeed", "RatedAirFlowRate", "1251",
         "Rated Air Flow Rate must be smaller than the maximization 1250"},
        // Chinese-only forms: fixed captions, legacy empty-name messages.
        {"TFrmCOIL_DX_MultiMode_CoolingEmpirical", "NumberofCapacityStages", "2", ""},
        {"TFrmCOIL_DX_MultiMode_CoolingEmpirical", "NumberofCapacityStages", "3",
         "容量级数 must be smaller than the maximization 2"},
        {"TFrmCOIL_DX_MultiMode_CoolingEmpirical", "NumberofEnhancedDehumidificationModes", "0",
         "强化除湿模式的数量 must be larger than the minimization 1"},
        {"TFrmCOIL_DX_MultiMode_CoolingEmpirical", "CoilAirInletNode", "", "盘管进风点不能为空"},
        {"TFrmCOIL_DX_MultiMode_CoolingEmpirical", "NormalModeStage1CoilPerformanceObjectType", "",
         "常规模式1级盘管性能对象类型"},
        {"TFrmCOIL_DX_MultiMode_CoolingEmpirical", "NormalModeStage12CoilPerformanceObjectType", "",
         ""},
        {"TFrmCOIL_DX_CoolingBypassFactorEmpirical", "EvaporativeCondenserAirVolumeFlowRate", "big",
         ""},
        {"TFrmCOIL_DX_CoolingBypassFactorEmpirical", "CrankcaseHeaterCapacity", "abc", ""},
        {"TFrmCOIL_DX_CoolingBypassFactorEmpirical", "RatedSHR", "0.4",
         "额定潜热比 must be larger than the minimization 0.5"},
        {"TFrmCoilPerformance_DX_CoolingBypassFactorEmpirical", "RatedCOP", "-1",
         "COP must be larger than the minimization 0"},
        {"TFrmCoilPerformance_DX_CoolingBypassFactorEmpirical",
         "TotalCoolingCapacityModifierCurvefunctionofflowfraction", "",
         "总制冷容量的修正曲线（温度的函数）不能为空"},
        {"TFrmCoilPerformance_DX_CoolingBypassFactorEmpirical",
         "PartLoadFractionCorrelationfunctionofpartloadratio", "",
         "部分负荷相关性部分负荷率的函数 不能为空"},
        // Equation-fit heat pump coils.
        {"TFrmCOILWaterToAirHPEquationFitCooling",
         "RatioofInitialMoistureEvaporationRateandSCapacity", "5", ""},
        {"TFrmCOILWaterToAirHPEquationFitCooling",
         "RatioofInitialMoistureEvaporationRateandSCapacity", "5.5",
         "Ratio of Initial Moisture Evaporation Rate and Steady-state Latent Capacity must be "
         "smaller than the maximization 5"},
        {"TFrmCOILWaterToAirHPEquationFitCooling", "NominalTimeforCondensateRemovaltoBegin", "3001",
         "Nominal Time for Condensate Removal to Begin must be smaller than the "
         "maximization 3000"},
        {"TFrmCOILWaterToAirHPEquationFitCooling", "SensibleCoolingCapacityCoefficient6", "-12.5",
         ""},
        {"TFrmCOILWaterToAirHPEquationFitCooling", "TotalCoolingCapacityCoefficient3", "autosize",
         ""},
        {"TFrmCOILWaterToAirHPEquationFitCooling", "TotalCoolingCapacityCoefficient3", "1e",
         "Total Cooling Capacity Coefficient 3 must be decimal"},
        {"TFrmCOILWaterToAirHPEquationFitHeating", "HeatingPowerConsumptionCoefficient5", "x",
         "Heating Power Consumption Coefficient 5 must be decimal"},
        {"TFrmCOILWaterToAirHPEquationFitHeating", "RatedHeatingCapacity", "-1",
         "Rated Heating Capacity must be larger than the minimization 0"},
    };
    ScopedLanguage lang(Language::English);
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.field + " = " + c.text);
        TPropertyForm form(Form(c.form), &doc);
        std::vector<std::string> want;
        // An empty message becomes an empty vector, so a silent row demands that nothing at all is
        // shown, and a row with a message demands exactly that one; a second message fails the
        // comparison too.
        if (*c.message) want.push_back(c.message);
        EXPECT_EQ(Exit(form, c.field, c.text), want);
    }
}

// Opening a field's list is no leaving of it: a value that fails its check,
// or an empty legacy name, says nothing until the user leaves the field, so
// the list can mend it.
TEST_F(DxCoilFormsTest, OpeningAListRunsNoCheck) {
    ScopedLanguage lang(Language::English);
    // The availability schedule field needs an entry to pick from, so the schedule has to be in
    // the document before its list is opened.
    auto schedule = CreateSystemData("TSchedule_Compact", &doc);
    schedule->SetName("Always");
    doc.List(Group::Schedules).Add(std::move(schedule));
    // The text is a value that would fail on leaving, and pick is the list entry that mends it: a
    // ratio of 2 lies above the maximum 1, for example, and choosing autosize makes it valid.
    struct Case {
        const char* form;
        const char* field;
        const char* text;
        const char* pick;
    };
    for (const Case& c :
         {Case{"TFrmCoil_Cooling_DX_SingleSpeed", "RatedSensibleHeatRatio", "2", "autosize"},
          Case{"TFrmCOIL_DX_MultiMode_CoolingEmpirical", "AvailabilitySchedule", "", "Always"},
          Case{"TFrmFan_Simple_VariableVolume", "FanTotalEfficiency", "1.2", "autosize"},
          Case{"TFrmZoneHVAC_HighTemperatureRadiant", "MaximumPowerInput", "-1", "autosize"}}) {
        SCOPED_TRACE(std::string(c.form) + " " + c.field);
        TPropertyForm form(Form(c.form), &doc);
        form.show();
        // Qt gives keyboard focus only within the active window; without this the setFocus calls
        // below would not make the combo the application's focus widget.
        QApplication::setActiveWindow(&form);
        auto* combo = qobject_cast<QComboBox*>(form.Control(c.field));
        ASSERT_NE(combo, nullptr);
        Type(form, c.field, c.text);
        // Not every form calls its name field "Name" (the multi-mode coil has CoilName), hence the
        // test for a null control.
        if (form.Control("Name")) Type(form, "Name", "Unit 1");  // the field focused first
        combo->setFocus();
        // Cleared after the typing and the focus change, so that only messages caused by opening
        // the list are counted.
        Dialogs().shown.clear();
        // F4 opens a combo's list. The list's popup then takes the focus from the combo, and a
        // check tied to every loss of focus would speak at this point.
        QTest::keyClick(combo, Qt::Key_F4);
        // The streamed front() is evaluated only when the expectation fails, that is when there is
        // at least one text, so an empty list is never read.
        EXPECT_TRUE(Texts().empty()) << Texts().front();
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(list->isVisible());
        // findText gives -1 when the entry is missing, which makes an invalid index; Return then
        // has nothing to choose and the text comparison below reports it.
        list->setCurrentIndex(list->model()->index(combo->findText(c.pick), 0));
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(TextIn(form, c.field), c.pick);
        // Leaving the mended field is silent; the focus moves on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(Texts().empty()) << Texts().front();
        // A field that fails its check keeps the focus, so the focus having moved confirms that
        // the picked value was accepted.
        EXPECT_NE(QApplication::focusWidget(), combo);
    }
}

// A press on another combo's arrow past a failing field opens no list: the
// field keeps the focus and speaks once, as for a button.
TEST_F(DxCoilFormsTest, APressOnAComboPastAFailingFieldOpensNoList) {
    ScopedLanguage lang(Language::English);
    TPropertyForm form(Form("TFrmCoil_Cooling_DX_SingleSpeed"), &doc);
    form.show();
    QApplication::setActiveWindow(&form);
    Type(form, "Name", "C1");
    QWidget* cop = form.Control("RatedCOP");
    // The check under test runs when the focus leaves RatedCOP, so the focus must be there before
    // the click on the other combo.
    cop->setFocus();
    QTest::keyClicks(cop, "-1");
    auto* shr = qobject_cast<QComboBox*>(form.Control("RatedSensibleHeatRatio"));
    Dialogs().shown.clear();
    // Five pixels in from the right edge at half height lands on the arrow: a combo 120 wide and
    // 24 high is hit at (115, 12). A click further left could fall into the text part, which opens
    // no list.
    QTest::mouseClick(shr, Qt::LeftButton, {}, QPoint(shr->width() - 5, shr->height() / 2));
    // Exactly one text is expected. The focus goes back to the failing field after the press, and
    // that return must not run the check a second time.
    EXPECT_EQ(Texts(),
              std::vector<std::string>{"Rated COP must be larger than the minimization 0"});
    EXPECT_FALSE(shr->view()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), cop);
    // Mended, the field lets the next press open the list.
    Type(form, "RatedCOP", "3");
    QTest::mouseClick(shr, Qt::LeftButton, {}, QPoint(shr->width() - 5, shr->height() / 2));
    EXPECT_TRUE(shr->view()->isVisible());
    // An open popup grabs mouse and keyboard, so it is closed before the form goes out of scope.
    shr->hidePopup();
}

// The wheel over a combo the user is not in is the page's (this one
// scrolls): the combo neither takes the focus nor changes its value. In the
// combo the wheel steps its list.
TEST_F(DxCoilFormsTest, WheelOverAComboKeepsItsValue) {
    TPropertyForm form(Form("TFrmCoil_Cooling_DX_SingleSpeed"), &doc);
    form.show();
    QApplication::setActiveWindow(&form);
    Type(form, "Name", "C1");
    Type(form, "RatedSensibleHeatRatio", "0.8");
    Type(form, "CondenserType", "EvaporativelyCooled");
    form.Control("Name")->setFocus();
    // Sends one wheel notch downwards (an angle delta of -120) to the middle of the widget and
    // tells whether the event came back accepted. sendEvent delivers at once and takes no
    // ownership, so the event can live on the stack.
    auto wheel = [](QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(at, w->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    };
    for (const char* field : {"RatedSensibleHeatRatio", "CondenserType"}) {
        SCOPED_TRACE(field);
        QWidget* combo = form.Control(field);
        // WheelFocus is QComboBox's default policy and lets the wheel alone pull the focus into
        // the combo, after which it would step the value. A form that leaves the default in place
        // fails here.
        EXPECT_NE(combo->focusPolicy(), Qt::WheelFocus);
        EXPECT_FALSE(wheel(combo));  // handed on to the page
    }
    EXPECT_EQ(TextIn(form, "RatedSensibleHeatRatio"), "0.8");
    EXPECT_EQ(TextIn(form, "CondenserType"), "EvaporativelyCooled");
    EXPECT_EQ(QApplication::focusWidget(), form.Control("Name"));

    form.Control("CondenserType")->setFocus();
    EXPECT_TRUE(wheel(form.Control("CondenserType")));
    // A notch down moves to the next entry, so this also relies on AirCooled following
    // EvaporativelyCooled in the list.
    EXPECT_EQ(TextIn(form, "CondenserType"), "AirCooled");
}

// The document holds one curve of each of three classes, so the names a field offers show which
// classes its filter lets through. The defrost curve field takes all three, while the others take
// one class or none.
TEST_F(DxCoilFormsTest, CurveListsFilterByCurveClass) {
    AddCurve("TCurve_Biquadratic", "Biq");
    AddCurve("TCurve_Quadratic", "Quad");
    AddCurve("TCurve_Cubic", "Cub");
    const std::vector<std::string> biq = {"Biq"}, quad = {"Quad"};
    const struct {
        const char* form;
        const char* field;
        std::vector<std::string> items;
    } cases[] = {
        {"TFrmCoil_Cooling_DX_SingleSpeed", "TotalCoolingCapacityFunctionofTemperatureCurveName",
         biq},
        {"TFrmCoil_Cooling_DX_SingleSpeed", "EnergyInputRatioFunctionofFlowFractionCurveName",
         quad},
        {"TFrmCoil_Cooling_DX_SingleSpeed", "PartLoadFractionCorrelationCurveName", quad},
        {"TFrmCoil_Heating_DX_SingleSpeed", "TotalHeatingCapacityFunctionofTemperatureCurveName",
         biq},
        {"TFrmCoil_Heating_DX_SingleSpeed",
         "DefrostEnergyInputRatioFunctionofTemperatureCurveName",
         {"Biq", "Cub", "Quad"}},
        // The empirical coils' curve fields are free text.
        {"TFrmCOIL_DX_CoolingBypassFactorEmpirical",
         "TotalCoolingCapacityModifierCurvefunctionoftemperature",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.field);
        TPropertyForm form(Form(c.form), &doc);
        // The cast gives null for a missing control or one of another type. The free-text curve
        // field is still a TFormCombo, so it passes this step and must then show an empty list.
        auto* combo = dynamic_cast<TFormCombo*>(form.Control(c.field));
        ASSERT_NE(combo, nullptr);
        combo->DropDown();
        std::vector<std::string> items = combo->Items();
        // Sorted so that the test pins which curves are offered and not their order; the expected
        // names in the table must therefore be written in sorted order.
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, c.items);
    }
}

// The single-speed forms mix languages: OK and Cancel stay Chinese while the page tab is English.
// The heat pump form at the end is the counter-check, showing that the English setting does reach
// the buttons of a form without fixed captions.
TEST_F(DxCoilFormsTest, SingleSpeedButtonsStayChineseInEnglish) {
    ScopedLanguage lang(Language::English);
    for (const char* name :
         {"TFrmCoil_Cooling_DX_SingleSpeed", "TFrmCoil_Heating_DX_SingleSpeed"}) {
        TPropertyForm form(Form(name), &doc);
        EXPECT_EQ(form.OkButton()->text().toStdString(), "确定") << name;
        EXPECT_EQ(form.CancelButton()->text().toStdString(), "取消") << name;
        EXPECT_EQ(form.Pages()->tabText(1).toStdString(), "Related Curves") << name;
    }
    TPropertyForm fit(Form("TFrmCOILWaterToAirHPEquationFitHeating"), &doc);
    EXPECT_EQ(fit.OkButton()->text().toStdString(), "OK");
    EXPECT_EQ(fit.windowTitle().toStdString(), "Coil:Heatling:WaterToAirHeatPump:EquationFit");
}

// The multi-mode coil's captions stand above their fields, left-aligned with
// them; the other empirical forms keep theirs beside.
TEST_F(DxCoilFormsTest, MultiModeCaptionsStandAboveTheirFields) {
    const struct {
        const char* form;
        std::array<const char*, 3> props;
        bool above;
    } cases[] = {
        {"TFrmCOIL_DX_MultiMode_CoolingEmpirical",
         {"CoilName", "NumberofCapacityStages", "DehumidMode1Stage12CoilPerformanceObjectName"},
         true},
        {"TFrmCOIL_DX_CoolingBypassFactorEmpirical",
         {"CoilName", "CoilAirInletNode", "LatentCapacityTimeConstant"},
         false},
    };
    for (const auto& c : cases) {
        TPropertyForm form(Form(c.form), &doc);
        form.show();
        for (const char* prop : c.props) {
            SCOPED_TRACE(std::string(c.form) + "." + prop);
            QWidget* control = form.Control(prop);
            auto* label = form.findChild<QWidget*>(QString("Label_") + prop);
            ASSERT_TRUE(control && label);
            // Brings the page holding the field to the front, since the widgets of a page not yet
            // shown may have no final geometry. The events processed next let the layout settle
            // before anything is measured.
            for (int i = 0; i < form.Pages()->count(); ++i)
                if (form.Pages()->widget(i)->isAncestorOf(control)) form.Pages()->setCurrentIndex(i);
            QApplication::processEvents();
            // Both rectangles are mapped to the form's coordinates, because a widget's own
            // position is relative to its parent and the caption and field need not share one.
            const QRect l(label->mapTo(&form, QPoint()), label->size());
            const QRect f(control->mapTo(&form, QPoint()), control->size());
            if (c.above) {
                // QRect's bottom() is top plus height minus 1: a caption at y 10 with height 20
                // has its bottom at 29, so a field starting at 30 passes.
                EXPECT_LE(l.bottom(), f.top());
                EXPECT_EQ(l.left(), f.left());
            } else {
                EXPECT_LE(l.right(), f.left());
                // The centres may lie up to 2 pixels apart, which absorbs rounding and small
                // differences in height: 42 against 44 passes, 42 against 45 does not.
                EXPECT_LT(std::abs(l.center().y() - f.center().y()), 3);
            }
        }
    }
}

// Fills the ratings and node names but sets none of the coefficients, so that those are what the
// form finds missing when it is accepted.
TEST_F(DxCoilFormsTest, EmptyCoefficientsHoldTheStoreBack) {
    TGraphNode* node = Insert("TCoilWaterToAirHPEquationFitCooling");
    TDeviceData& data = *node->Data();
    for (const char* prop :
         {"RatedAirVolumetricFlowRate", "RatedWaterVolumetricFlowRate", "RatedTotalCoolingCapacity",
          "RatedSensibleCoolingCapacity", "RatedCoolingPowerConsumption"})
        data.SetProp(prop, "1");
    for (const char* prop : {"CoilWaterInletNodeName", "CoilWaterOutletNodeName",
                             "CoilAirInletNodeName", "CoilAirOutletNodeName"})
        if (data.GetProp(prop).empty()) data.SetProp(prop, std::string("N_") + prop);
    // Answers the question about incomplete data with No. It must be queued first, because the
    // question comes up inside EditDeviceData.
    Dialogs().answers = {Answer::No};
    Script([](TPropertyForm& form) {
        Type(form, "RatedTotalCoolingCapacity", "5000");
        return int(QDialog::Accepted);
    });
    EditDeviceData("TFrmCOILWaterToAirHPEquationFitCooling", *node);
    EXPECT_EQ(Texts(), std::vector<std::string>{Editor().MsgDataIncomplete});
    // No drops the whole edit: the 5000 typed into a valid field is not stored either, and the
    // earlier 1 remains.
    EXPECT_EQ(data.GetProp("RatedTotalCoolingCapacity"), "1");
}

// These forms take words in number fields and an emptied compressor type without a message or a
// question, and the node must hold exactly what was typed. No dialog answer is queued, since none
// should be asked for.
TEST_F(DxCoilFormsTest, ParameterEstimationFormsStoreAnyText) {
    for (const auto& [nodeClass, formClass, param] :
         {std::array<const char*, 3>{"TCoil_WaterToAirHP_ParameterEstimation_Cooling",
                                     "TFrmCOIL_WaterToAirHP_ParameterEstimation_Cooling",
                                     "Parameter10"},
          {"TCoil_WaterToAirHP_ParameterEstimation_Heating",
           "TFrmCOIL_WaterToAirHP_ParameterEstimation_Heating",
           "Parameter2SuperheatTemperature"}}) {
        SCOPED_TRACE(formClass);
        Dialogs().shown.clear();
        TGraphNode* node = Insert(nodeClass);
        TDeviceData& data = *node->Data();
        // Seeded with a value so that the empty text expected later proves the form stored it; on
        // a property that was empty from the start the check would pass even if nothing had been
        // written.
        data.SetProp("CompressorType", "Rotary");
        // The parameter name is copied into the lambda as a string of its own, since C++17 does
        // not allow a structured binding to be captured by name.
        Script([param = std::string(param)](TPropertyForm& form) {
            Type(form, param, "not a number");
            Type(form, "CompressorType", "");
            Type(form, "HighPressureCutOff", "高压");
            return int(QDialog::Accepted);
        });
        EditDeviceData(formClass, *node);
        EXPECT_TRUE(Texts().empty());
        EXPECT_EQ(data.GetProp(param), "not a number");
        EXPECT_EQ(data.GetProp("CompressorType"), "");
        EXPECT_EQ(data.GetProp("HighPressureCutOff"), "高压");
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
