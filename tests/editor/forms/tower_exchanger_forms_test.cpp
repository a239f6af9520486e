// Cooling tower and heat exchanger forms: the bounds where twins differ,
// labels that name their field in messages, the stars that are not
// required, the desiccant exchanger's list of drawn performance objects and
// the two columns of tower model coefficients.
#include <QGridLayout>
#include <QLabel>

#include "editor/core/registry.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Answer;
using platform::ui::Language;

// Drives the tower and exchanger property forms as a user would: text goes into a field and the
// field is left, OK is pressed, or a list is dropped down. The checks then look at the messages,
// the stored properties, the page and focus, or the grid cells that result. Message texts follow
// the language in force, so the tests that compare them set it through ScopedLanguage before
// building a form. Forms opened directly are built on the fixture's document, while the OK test
// scripts the dialog first and then lets EditDeviceData open it.
class TowerExchangerFormsTest : public FormsTest {};

// A field's text on leaving it and the message it gives ("" for none).
struct Leave {
    // Name of the control on the form, not its label; the label turns up in the expected message
    // alone.
    const char* field;
    const char* text;
    // A std::string because the expected text is put together from a label, a shared middle part
    // and the bound.
    std::string message;
};

// A row is compared with the whole list of messages that Exit returns, so a second message fails
// it just as a missing or differently worded one does.
TEST_F(TowerExchangerFormsTest, FieldChecksReportUnderTheirOwnLabels) {
    // Middle parts of the two bound messages. Label, part and bound make the text: "Blowdown
    // Concentration Ratio" + min + "2" reads "Blowdown Concentration Ratio must be larger than the
    // minimization 2".
    const std::string min = " must be larger than the minimization ";
    const std::string max = " must be smaller than the maximization ";
    const char* single = "TFrmCoolingTower_SingleSpeed";
    const char* two = "TFrmCoolingTower_TwoSpeed";
    const char* variable = "TFrmCoolingTower_VariableSpeed";
    const char* york = "TFrmCoolingTower_VariableSpeed_YorkcalcmodelCoefficients";
    const char* perf = "TFrmHeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1";
    const char* generic = "TFrmHeatExchanger_AirToAir_Generic";
    const char* hydronic = "TFrmHeatExchanger_Hydronic";
    const char* economizer = "TFrmHeatExchanger_WatersideEconomizer";
    // Bounds are inclusive: 2100000 passes and 2100001 is refused. The bound printed as
    // 0.200000002980232 is 0.2 held in single precision, yet a typed 0.2 passes as the minimum air
    // flow ratio while 0.19 does not. Near twins are listed side by side because they differ in
    // small ways: the free convection label has a trailing blank on the single-speed form and none
    // on the two-speed one.
    const std::vector<std::pair<const char*, std::vector<Leave>>> forms = {
        {single,
         {
             {"TowerUAValueAtDesignAirFlowRate", "2100000", ""},
             {"TowerUAValueAtDesignAirFlowRate", "2100001",
              "UA Value at Design Air Flow Rate" + max + "2100000"},
             // The single-speed label ends in a blank.
             {"TowerUAValueAtFreeConvectionAirFlowRate", "300001",
              "UA Value at Free Convection Air Flow Rate " + max + "300000"},
             {"DesignWaterFlowRate", "AutoSize", ""},
             {"BlowdownConcentrationRatio", "1.9", "Blowdown Concentration Ratio" + min + "2"},
             {"CellMinimumWaterFlowRateFraction", "0.1", ""},
             // The engine's bound holds beside the form's own.
             {"CellMinimumWaterFlowRateFraction", "0",
              "Cell Minimum  Water Flow Rate Fraction" + min + "0"},
             {"CellMinimumWaterFlowRateFraction", "1", ""},
             {"CellMaximumWaterFlowRateFraction", "0.99",
              "Cell Maximum Water Flow Rate Fraction" + min + "1"},
             {"NumberofCells", "2.5", "num of cells must be integer"},
             {"EvaporationLossFactor", "x", "Evaporation Loss Factor must be decimal"},
         }},
        {two,
         {
             {"TowerUAValueAtHighFanSpeed", "2100001",
              "Tower UA Value at High Fan Speed" + max + "2100000"},
             {"TowerUAValueAtFreeConvectionAirFlowRate", "300001",
              "UA Value at Free Convection Air Flow Rate" + max + "300000"},
             {"TowerUAValueAtLowFanSpeed", "300000", ""},
             {"TowerUAValueAtLowFanSpeed", "300001",
              "Tower UA Value at Low Fan Speed" + max + "300000"},
             {"BlowdownConcentrationRatio", "1.9", "Blowdown Concentration Ratio" + min + "2"},
             {"CellMinimumWaterFlowRateFraction", "1.01",
              "Cell Minimum  Water Flow Rate Fraction" + max + "1"},
             {"NumberofCells", "0", "num of cells" + min + "1"},
         }},
        {variable,
         {
             {"BlowdownConcentrationRatio", "2", ""},
             {"BlowdownConcentrationRatio", "1.9", "Blowdown Concentration Ratio" + min + "2"},
             {"EvaporationLossMode", "anything", ""},
             {"MinimumAirFlowRateRatio", "0.2", ""},
             {"MinimumAirFlowRateRatio", "0.5", ""},
             {"MinimumAirFlowRateRatio", "0.19",
              "Minimum Air Flow Rate Ratio" + min + "0.200000002980232"},
             {"MinimumAirFlowRateRatio", "0.51", "Minimum Air Flow Rate Ratio" + max + "0.5"},
             {"FractionOfTowerCapacityInFreeConvectionRegime", "0.21",
              "Fraction of Tower Capacity in Free Convection Regime" + max + "0.200000002980232"},
             {"DesignInletAirWetBulbTemperature", "19.9",
              "Design Inlet Air Wet-Bulb Temperature" + min + "20"},
         }},
        {york,
         {
             {"MaximumRangeTemperature", "x", "Maximum Range Temperature must be decimal"},
             {"MaximumLiquidToGasRatio", "x", "最大的液气比 must be decimal"},
             {"Coefficient27", "1e3", ""},
         }},
        {"TFrmCoolingTower_VariableSpeed_Cool",
         {
             {"Coefficient35", "x", "Coefficient 35 must be decimal"},
         }},
        {perf,
         {
             {"NominalAirFaceVelocity", "6", ""},
             {"NominalAirFaceVelocity", "6.1", "Nominal air face velocity" + max + "6"},
             {"MaximumRegenerationInletAirHumidityRatioForTemperatureEquation", "1.5",
              "Maximum regeneration inlet air humidity ratio for temperature equation" + max + "1"},
             {"MinimumRegenerationOutletAirHumidityRatioForHumidityRatioE", "0.5", ""},
             {"MinimumRegenerationOutletAirHumidityRatioForHumidityRatioE", "5",
              "Minimum regeneration outlet air humidity ratio for humidity ratio equation" + max +
                  "1"},
             {"MaximumRegenerationOutletAirHumidityRatioForHumidityRatioE", "-5",
              "Maximum regeneration outlet air humidity ratio for humidity ratio equation" + min +
                  "0"},
             {"MinimumProcessInletAirHumidityRatioForHumidityRatioEquation", "1.1",
              "Minimum process inlet air humidity ratio for humidity ratio equation" + max + "1"},
             {"MinimumRegenerationInletAirRelativeHumidityForTemperatureE", "100", ""},
             {"MaximumProcessInletAirRelativeHumidityForHumidityRatioEquation", "100.5",
              "Maximum process inlet air relative humidity for humidity ratio equation" + max +
                  "100"},
             {"MinimumRegenerationAirVelocityForHumidityRatioEquation", "x", ""},
             {"Coeff2ForHumidityRatioEquation", "x",
              "Coeff2 for humidity ratio equation must be decimal"},
             {"Coeff3ForHumidityRatioEquation", "x",
              "Coeff3 for humidity ratio equation must be decimal"},
         }},
        {generic,
         {
             {"SensibleEffectivenessAt100AirflowHeatingCondition", "1", ""},
             {"SensibleEffectivenessAt100AirflowHeatingCondition", "1.5",
              "Sensible effectiveness at 100% airflow heating condition" + max + "1"},
             {"LatentEffectivenessAt75AirflowHeatingCondition", "2",
              "Latent effectiveness at 75% airflow heating conditio" + max + "1"},
         }},
        {"TFrmHeatExchanger_AirToAir_FlatPlate",
         {
             {"FlowArrangement", "typed", ""},
         }},
        {hydronic,
         {
             {"UA", "-1", "UA" + min + "0"},
             {"Heatexchangemode", "typed", ""},
         }},
        {economizer,
         {
             {"HeatExchangerUA", "AUTOSIZE", ""},
             {"MinimumTemperatureDifferencetoActivateHeatExchanger", "50", ""},
             {"MinimumTemperatureDifferencetoActivateHeatExchanger", "50.5",
              "Minimum Temperature Difference to Activate Heat Exchanger" + max + "50"},
         }},
        {"TFrmHeatExchanger_Plate",
         {
             // The plate exchanger's labels are Chinese in both languages.
             {"Demandsideflowrate", "-1", "需求侧流量" + min + "0"},
         }},
    };
    // Set before the first form is built, since the table holds the English wording of the
    // messages.
    ScopedLanguage lang(Language::English);
    for (const auto& [formClass, leaves] : forms) {
        // One form serves all rows of its class, in table order. A row added further down
        // therefore meets a form that has already been through the rows above it.
        TPropertyForm form(Form(formClass), &doc);
        for (const Leave& l : leaves) {
            // The checks do not stop the loop, so the trace has to tell which form, field and text
            // a failure belongs to.
            SCOPED_TRACE(std::string(formClass) + "." + l.field + " = " + l.text);
            // An empty message stands for an empty list, not for a list holding one empty string.
            // Both branches spell out the vector type because the conditional operator needs a
            // common one.
            EXPECT_EQ(Exit(form, l.field, l.text), l.message.empty()
                                                       ? std::vector<std::string>{}
                                                       : std::vector<std::string>{l.message});
        }
    }
}

// The failing field lies on the page with index 2 while the form opens on page 0, so the user
// would not see the field in question unless the check changed the page.
TEST_F(TowerExchangerFormsTest, FailedCheckBringsItsPageForward) {
    // Same field and value as in the English table, where the text ends in "must be larger than
    // the minimization 1"; here the Chinese wording is compared.
    ScopedLanguage lang(Language::Chinese);
    TPropertyForm form(Form("TFrmCoolingTower_SingleSpeed"), &doc);
    // QApplication::focusWidget() reports a widget of the active window. Without showing and
    // activating the form the focus check at the end would have nothing to find.
    form.show();
    QApplication::setActiveWindow(&form);
    // Fixes the starting point: if the form opened on page 2, the later page check would prove
    // nothing.
    ASSERT_EQ(form.Pages()->currentIndex(), 0);
    EXPECT_EQ(Exit(form, "CellMaximumWaterFlowRateFraction", "0.99"),
              std::vector<std::string>{"单元最大流量分数必须大于下限 1"});
    EXPECT_EQ(form.Pages()->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), form.Control("CellMaximumWaterFlowRateFraction"));
}

// OK with one field emptied and every other one filled: a starred field that
// is not required is stored empty without a question; an empty required one
// brings up the question, and No keeps the old value.
TEST_F(TowerExchangerFormsTest, OnlyRequiredFieldsHoldTheStoreBack) {
    const struct {
        // Class of the node, not of its form; the form class is looked up from it when the dialog
        // is opened.
        const char* node;
        const char* prop;
        // Whether emptying the field must bring up the question. It also settles the stored
        // result: "0.5" is kept when asked, and "" is stored when not.
        bool asks;
    } cases[] = {
        {"THeatExchanger_AirToAir_Generic", "SensibleEffectivenessAt100AirflowHeatingCondition",
         false},
        {"THeatExchanger_Hydronic", "Controlledequipmentplantsideinletnode", false},
        {"TCoolingTower_VariableSpeed", "FanPowerRatioAsAFunctionOfAirFlowRateRatioCurveName",
         true},
        {"TCoolingTower_VariableSpeed_YorkcalcmodelCoefficients", "MaximumRangeTemperature", true},
        {"TCoolingTower_VariableSpeed_CooltoolsmodelCoefficients", "Coefficient1", true},
        {"THeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1",
         "MaximumRegenerationAirVelocityForHumidityRatioEquation", false},
    };
    ScopedLanguage lang(Language::English);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        TGraphNode* node = Insert(c.node);
        ASSERT_NE(node, nullptr);
        TDeviceData& data = *node->Data();
        // The old value differs from the "1" typed into the other fields and from the empty text,
        // so the final check can tell keeping from storing.
        data.SetProp(c.prop, "0.5");
        // A std::string makes the comparison with the property name one of text rather than of
        // pointers, and the script can hold its own copy.
        const std::string emptied = c.prop;
        // The script has to be in place before EditDeviceData, which runs it on the form it opens
        // and takes the returned value as the dialog's result. Filling the other fields leaves the
        // emptied one as the sole cause of a question.
        Script([&data, emptied](TPropertyForm& form) {
            for (const PropInfo& p : data.Info().props)
                Type(form, p.name, p.name == emptied ? "" : "1");
            return int(QDialog::Accepted);
        });
        Dialogs().shown.clear();
        // One No is queued. A question uses it up, so an empty queue after the dialog means that
        // the user was asked.
        Dialogs().answers = {Answer::No};
        EditDeviceData(std::string(FindClass(c.node).form), *node);
        const bool asked = Dialogs().answers.empty();
        EXPECT_EQ(asked, c.asks);
        EXPECT_EQ(data.GetProp(c.prop), c.asks ? "0.5" : "");
        // A case without a question leaves its No in the queue; it is dropped here so that it does
        // not outlast the case.
        Dialogs().answers.clear();
    }
}

TEST_F(TowerExchangerFormsTest, PerformanceNameListsDrawnPerformanceObjectsNewestFirst) {
    TPropertyForm form(Form("TFrmHeatExchanger_Desiccant_BalancedFlow"), &doc);
    // Dropping the list down and reading its items need the combo type. The cast gives null for a
    // missing or different control, and the assertion then stops the test before it is used.
    auto* names = dynamic_cast<TFormCombo*>(form.Control("HeatExchangerPerformanceName"));
    ASSERT_NE(names, nullptr);
    names->DropDown();
    // With nothing drawn yet the list is empty, which also shows that the items counted later come
    // from the drawing.
    EXPECT_TRUE(names->Items().empty());

    const char* performance = "THeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1";
    TGraphNode* a = Insert(performance);
    // An exchanger is drawn among the performance objects to show that nodes of another class stay
    // out of the list: four nodes are inserted, three names are expected.
    Insert("THeatExchanger_Desiccant_BalancedFlow");
    TGraphNode* b = Insert(performance);
    TGraphNode* c = Insert(performance);
    // The data objects' names are listed, not the captions; no de-duplication.
    a->Data()->SetProp("Name", "A");
    b->Data()->SetProp("Name", "B");
    c->Data()->SetProp("Name", "A");
    // Text of the user's own, matching none of the names, so that the last check can show that
    // refilling the items leaves it alone.
    Type(form, "HeatExchangerPerformanceName", "typed");
    // The nodes were drawn and named after the first drop-down, so the items have to be collected
    // anew at this call.
    names->DropDown();
    EXPECT_EQ(names->Items(), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(TextIn(form, "HeatExchangerPerformanceName"), "typed");
}

// Coefficients stand in two columns: the first of the right column beside
// coefficient 1, the last of the left column at the foot of the page.
TEST_F(TowerExchangerFormsTest, ModelCoefficientsStandInTwoColumns) {
    const struct {
        const char* form;
        // Number of the last coefficient in the left column. Counting starts at 1, so it is also
        // the number of rows there: 14 on the first form, which leaves 15 to 27 for the right
        // column.
        int lastLeft;
        int count;
    } cases[] = {{"TFrmCoolingTower_VariableSpeed_YorkcalcmodelCoefficients", 14, 27},
                 {"TFrmCoolingTower_VariableSpeed_Cool", 18, 35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        TPropertyForm form(Form(c.form), &doc);
        // Gives the row and column of a coefficient's control in the grid of its parent. The cast
        // is unchecked, so the parent's layout has to be a QGridLayout.
        auto position = [&form](int i) {
            QWidget* control = form.Control("Coefficient" + std::to_string(i));
            auto* grid = static_cast<QGridLayout*>(control->parentWidget()->layout());
            // getItemPosition writes all four values; the spans are taken because the call demands
            // them and are not used.
            int row = 0, col = 0, rowSpan = 0, colSpan = 0;
            grid->getItemPosition(grid->indexOf(control), &row, &col, &rowSpan, &colSpan);
            return std::pair{row, col};
        };
        // Rows are measured from coefficient 1, so whatever stands above it on the page does not
        // matter.
        const auto first = position(1);
        // With 14 on the left, coefficient 14 stands 13 rows below coefficient 1 and in the same
        // column; with 18 it stands 17 rows below.
        EXPECT_EQ(position(c.lastLeft), (std::pair{first.first + c.lastLeft - 1, first.second}));
        const auto right = position(c.lastLeft + 1);
        EXPECT_EQ(right.first, first.first);
        // Just "further right" is asked for, which leaves room for other columns, such as labels,
        // in between.
        EXPECT_GT(right.second, first.second);
        // The right column starts in the first row again: 27 - 14 - 1 puts coefficient 27 twelve
        // rows down, and 35 - 18 - 1 puts coefficient 35 sixteen rows down.
        EXPECT_EQ(position(c.count),
                  (std::pair{first.first + c.count - c.lastLeft - 1, right.second}));
        // A shared parent shows that the last label sits on the same page as the first control and
        // has not moved to another one.
        EXPECT_EQ(form.Label("Coefficient" + std::to_string(c.count))->parentWidget(),
                  form.Control("Coefficient1")->parentWidget());
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
