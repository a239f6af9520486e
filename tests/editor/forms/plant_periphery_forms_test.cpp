// Solar and rain water, ground heat exchanger, water-to-water heat pump,
// thermal storage, water heater, storage tank and water use forms: their
// field checks, the required fields that hold OK back, the flat-plate
// collector's performance name, the tank and equipment lists, the forms that
// check nothing, and the ground heat exchanger's pair pages.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <array>

#include "editor/core/project_file.h"
#include "editor/core/registry.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Answer;
using platform::ui::Language;

// Exercises the plant-side forms in two ways: some tests build a TPropertyForm on `doc` and leave
// its fields one at a time, others run the form's own driver on an inserted node while a script
// plays the user. Both ways report through the dialog recorder, so a test clears the shown
// messages before the step it wants to judge. The driver path also needs its script and its answer
// queued before the edit starts, because the form opens and closes within that one call. What a
// form stored is then read back from the node's data.
class PlantPeripheryFormsTest : public FormsTest {
protected:
    // Opens the node's form, runs `script` in it and presses OK, answering
    // the incomplete-data question with `answer`; the messages shown.
    std::vector<std::string> Ok(TGraphNode& node, std::function<void(TPropertyForm&)> script,
                                Answer answer = Answer::Yes) {
        // Messages left by an earlier step would otherwise be returned as this run's. The result
        // covers the whole edit: what is shown while the script types, the incomplete-data
        // question and the messages of the OK pass.
        Dialogs().shown.clear();
        // Returning Accepted stands in for the click on OK. Callers may capture their locals by
        // reference, since the edit is over before this helper returns.
        Script([script = std::move(script)](TPropertyForm& form) {
            script(form);
            return int(QDialog::Accepted);
        });
        // The assignment replaces any queued answers, so just this one is waiting. A complete form
        // asks nothing and leaves it unused, which is why the queue is emptied again after the
        // edit: a leftover answer could be taken by a later question.
        Dialogs().answers = {answer};
        EditDeviceData(FormClassNameFor(node.ClassName()), node);
        Dialogs().answers.clear();
        return Texts();
    }

    // Opens the list before reading it, because these combos fill on dropping down and hold no
    // items before that. A control that is missing or no TFormCombo fails the expectation and
    // gives an empty list, so the caller carries on instead of using a null pointer.
    static std::vector<std::string> Dropped(TPropertyForm& form, const std::string& prop) {
        auto* combo = dynamic_cast<TFormCombo*>(form.Control(prop));
        EXPECT_NE(combo, nullptr) << prop;
        if (!combo) return {};
        combo->DropDown();
        return combo->Items();
    }
};

TEST_F(PlantPeripheryFormsTest, FieldChecksFollowTheTables) {
    // English selects the message wording, not necessarily the label in it: the collector forms
    // keep Chinese labels, so a bad gross area is expected to read "总面积 must be decimal".
    ScopedLanguage lang(Language::English);
    // Range messages are put together as label, `min` or `max`, then the limit, for example "Temp
    // of Ground" + min + "0". The limit is compared as text, so its exact digits matter.
    const std::string& min = kMin;
    const std::string& max = kMax;
    // Values are taken from both sides of each limit. An emissivity of 0 or 1 passes and 1.01
    // fails, so both ends belong to the range; a thickness of 0.0005 or 0.007 passes while 0.0004
    // and 0.008 do not.
    const std::string unglazed = "TFrmSolarCollector_UnglazedTranspired";
    // The ground temperature's lower bound is exclusive: 0.1 passes, but 0 itself gives the
    // minimum message. Whole numbers are demanded for the data pairs, where 2.5 fails, but not for
    // the boreholes, where 2.5 passes.
    const std::string vertical = "TFrmGroundHeatExchanger_Vertical";
    const std::string pond = "TFrmGroundHeatExchanger_Pond";
    const std::string coolingFit = "TFrmHeatPump_WaterToWater_EquationFit_Cooling";
    // The cycle time's limit is 0.016 held in single precision, which prints as
    // 0.0160000007599592. A typed 0.016 is therefore just below the limit and fails, while 0.02
    // passes. Changing the limit to double precision would change both that outcome and the
    // message.
    const std::string heatingFit = "TFrmHeatPump_WaterToWater_EquationFit_Heating";
    // The mixed and the stratified tank differ on purpose in these rows: a minimum temperature
    // limit of -5 passes on the mixed one and breaks a minimum of 0 on the stratified one.
    const std::string mixedTank = "TFrmThermalStorage_ChilledWater_Mixed";
    const std::string stratTank = "TFrmThermalStorage_ChilledWater_Stratified";
    // The heater's property is spelled NumberOfNodes and the stratified tank's NumberofNodes; each
    // row has to use its own form's spelling. Both run from 1 to 10, and the heater also takes 2.5
    // and AutoSize.
    const std::string stratHeater = "TFrmWaterHeater_Stratified";
    const std::string equipment = "TFrmWaterUse_Equipment";
    // Each row gives the form, the property, the text typed into it and the message expected on
    // leaving, with "" for none.
    ExpectLeaving({
        {unglazed, "ThermalEmissivityOfCollectorSurface", "0", ""},
        {unglazed, "ThermalEmissivityOfCollectorSurface", "1", ""},
        {unglazed, "ThermalEmissivityOfCollectorSurface", "1.01", "收集板的热发射率" + max + "1"},
        {unglazed, "SolarAbsorbtivityOfCollectorSurface", "-0.01",
         "收集板的太阳能吸收率" + min + "0"},
        {unglazed, "SolarAbsorbtivityOfCollectorSurface", "1", ""},
        {unglazed, "CollectorThickness", "0.0005", ""},
        {unglazed, "CollectorThickness", "0.007", ""},
        {unglazed, "CollectorThickness", "0.0004", "*"},
        {unglazed, "CollectorThickness", "0.008", "*"},
        {unglazed, "RatioOfActualCollectorSurfaceAreaToProjectedSurfaceArea", "2", ""},
        {unglazed, "RatioOfActualCollectorSurfaceAreaToProjectedSurfaceArea", "0.9", "*"},
        {"TFrmSolarCollectorParameters_FlatPlate", "GrossArea", "x", "总面积 must be decimal"},
        // The engine's bounds hold beside the form's own: ground above 0 C.
        {vertical, "TempofGround", "0.1", ""},
        {vertical, "TempofGround", "0", "Temp of Ground" + min + "0"},
        {vertical, "TempofGround", "-1", "Temp of Ground" + min + "0"},
        {vertical, "NumberofBoreholes", "2.5", ""},
        {vertical, "NumberofdatapairsoftheGfunction", "3", ""},
        {vertical, "NumberofdatapairsoftheGfunction", "2.5",
         "Number of data pairs of the G function must be integer"},
        {vertical, "GValue57", "anything", ""},
        {pond, "ponddepth", "100", ""},
        {pond, "ponddepth", "100.5", "pond depth" + max + "100"},
        {pond, "Numberofhydronictubingcircuits", "1", ""},
        {pond, "Numberofhydronictubingcircuits", "0",
         "Number of hydronic tubing circuits" + min + "1"},
        {heatingFit, "HeatPumpUnitsCycleTime", "0.02", ""},
        {heatingFit, "HeatPumpUnitsCycleTime", "0.016",
         "Heat pump unit's cycle time" + min + "0.0160000007599592"},
        {heatingFit, "HeatPumpUnitsCycleTime", "autosize", ""},
        {heatingFit, "HeatPumpUnitsCycleTime", "0.01",
         "Heat pump unit's cycle time" + min + "0.0160000007599592"},
        {heatingFit, "HeatingCompressorPowerCoefficient3", "-4.5", ""},
        {heatingFit, "HeatingCompressorPowerCoefficient3", "x",
         "Heating Compressor Power Coefficient 3 must be decimal"},
        {coolingFit, "HeatPumpUnitsCycleTime", "0.02", ""},
        {coolingFit, "HeatPumpUnitsCycleTime", "0.01",
         "Heat pump unit's cycle time" + min + "0.0160000007599592"},
        {coolingFit, "RatedCoolingCapacity", "-1", "Rated Cooling Capacity" + min + "0"},
        // The heating twin checks as the cooling form does.
        {"TFrmHeatPump_WaterToWater_ParameterEstimation_Cooling", "COP", "-1", "COP" + min + "0"},
        {"TFrmHeatPump_WaterToWater_ParameterEstimation_Heating", "COP", "-1", "COP" + min + "0"},
        {"TFrmHeatPump_WaterToWater_ParameterEstimation_Heating", "HeatPumpUnitsCycleTime", "0.01",
         "*"},
        {"TFrmHeatPump_WaterHeater", "DeadBandTemperatureDifference", "abc", ""},
        {"TFrmGroundWaterWell", "PumpEfficiency", "abc", ""},
        {"TFrmThermalStorage_Ice_Simple", "IceStorageCapacity", "-1", ""},
        {"TFrmThermalStorage_IceDetailed", "IceStorageCapacity", "-1",
         "Ice Storage Capacity" + min + "0"},
        {stratTank, "NumberofNodes", "10", ""},
        {stratTank, "NumberofNodes", "12", "Number of Nodes" + max + "10"},
        {stratTank, "NumberofNodes", "0.5", "Number of Nodes" + min + "1"},
        {stratTank, "UseSideHeatTransferEffectiveness", "1.5",
         "Use Side Heat Transfer Effectiveness" + max + "1"},
        {stratTank, "SourceSideHeatTransferEffectiveness", "1", ""},
        {stratTank, "SourceSideHeatTransferEffectiveness", "1.5",
         "Source Side Heat Transfer Effectiveness" + max + "1"},
        {stratTank, "SourceSideHeatTransferEffectiveness", "-0.1",
         "Source Side Heat Transfer Effectiveness" + min + "0"},
        {stratTank, "SourceSideDesignFlowRate", "abc",
         "Source Side Design Flow Rate must be decimal"},
        {stratTank, "SourceSideDesignFlowRate", "autocalculate", ""},
        {mixedTank, "MinimumTemperatureLimit", "-5", ""},
        {stratTank, "MinimumTemperatureLimit", "-5", "Minimum Temperature Limit" + min + "0"},
        {stratHeater, "NumberOfNodes", "1", ""},
        {stratHeater, "NumberOfNodes", "10", ""},
        {stratHeater, "NumberOfNodes", "2.5", ""},
        {stratHeater, "NumberOfNodes", "AutoSize", ""},
        {stratHeater, "NumberOfNodes", "0.5", "Number of Nodes" + min + "1"},
        {stratHeater, "NumberOfNodes", "11", "Number of Nodes" + max + "10"},
        {stratHeater, "Node5AdditionalLossCoefficient", "x",
         "Node 5 Additional Loss Coefficient must be decimal"},
        {"TFrmWaterHeater_Mixed", "MaximumTemperatureLimit", "-20", ""},
        {"TFrmWaterHeater_Mixed", "TankVolume", "-1", "Tank Volume" + min + "0"},
        {"TFrmWaterStorageTank", "TankUValue", "-3", ""},
        {"TFrmWaterStorageTank", "TankUValue", "x", "Tank U Value must be decimal"},
        {equipment, "PeakFlowRate", "0", ""},
        {equipment, "PeakFlowRate", "-1", "Peak Flow Rate" + min + "0"},
        {equipment, "PeakFlowRate", "autosize", ""},
        {equipment, "PeakFlowRate", "fast", "Peak Flow Rate must be decimal"},
    });
}

// One empty required field makes OK ask before storing; with it filled the
// form stores without asking.
TEST_F(PlantPeripheryFormsTest, EmptyRequiredFieldAsksBeforeStoring) {
    // `others` lists what has to be typed besides `field`, so that `field` alone decides whether
    // OK asks. An empty list means the inserted object needs nothing more.
    const struct {
        const char* node;
        const char* field;  // left empty, then filled with "1"
        std::vector<std::pair<const char*, const char*>> others;
    } cases[] = {
        {"TSolarCollector_UnglazedTranspired", "CdDischargeCoefficientForOpenings", {}},
        {"TThermalStorage_ChilledWater_Stratified",
         "NumberofNodes",
         {{"TankVolume", "1"}, {"TankHeight", "2"}, {"AmbientTemperatureIndicator", "Zone"}}},
        {"TWaterHeater_Stratified",
         "TankVolume",
         {{"TankHeight", "2"},
          {"HeaterFuelType", "Electricity"},
          {"AmbientTemperatureIndicator", "Zone"}}},
        {"TWaterUse_Connections", "WaterUseEquipment1Name", {{"WaterUseEquipment2Name", "Sink"}}},
    };
    ScopedLanguage lang(Language::English);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + "." + c.field);
        TGraphNode* node = Insert(c.node);
        // Read ahead of the loop, whose empty pass has to come first. Answering No there leaves
        // the stored value alone, so the comparison with `before` holds; had "1" been stored
        // first, it would fail.
        const std::string before = node->Data()->GetProp(c.field);
        for (const char* value : {"", "1"}) {
            // No overrides the helper's default Yes, which would store the form despite the gap.
            // On the pass with "1" no question comes up and the answer is not used.
            const std::vector<std::string> shown = Ok(
                *node,
                [&c, value](TPropertyForm& form) {
                    for (const auto& [prop, text] : c.others) Type(form, prop, text);
                    Type(form, c.field, value);
                },
                Answer::No);
            // Looks for the one question among the messages, so another message from the OK pass
            // does not count as having asked. `*value == 0` is true just for the empty string.
            const bool asked =
                std::count(shown.begin(), shown.end(), Editor().MsgDataIncomplete) > 0;
            EXPECT_EQ(asked, *value == 0) << "with '" << value << "'";
            // No keeps the stored value; a complete form stores.
            EXPECT_EQ(node->Data()->GetProp(c.field), *value == 0 ? before : "1");
        }
    }
}

// A failing check turns to the field's page and gives the focus back to that
// field, whichever page was in front and whatever its neighbours hold.
TEST_F(PlantPeripheryFormsTest, FailingCheckTurnsToItsPageAndRefocusesTheField) {
    ScopedLanguage lang(Language::English);
    const std::string noChinese = "Chinese characters is not allowed";
    // `page` is a zero-based tab index. No case uses page 0, because that is the page put in front
    // before the field is left.
    const struct {
        const char* form;
        const char* field;
        const char* text;
        int page;
        std::string message;
    } cases[] = {
        {"TFrmChiller_CombustionTurbine", "PlantSideInletNode", "节点", 2, noChinese},
        {"TFrmChiller_CombustionTurbine", "Coefficient2OfUACurve", "x", 1,
         "Coefficient2 of UA curve must be decimal"},
        {"TFrmThermalStorage_IceDetailed", "PlantLoopInletNode", "节点", 1, noChinese},
        {"TFrmHeatPump_WaterToWater_EquationFit_Cooling", "SourceSideOutletNode", "节点", 2,
         noChinese},
        {"TFrmHeatPump_WaterToWater_EquationFit_Heating", "HeatingCompressorPowerCoefficient3", "x",
         1, "Heating Compressor Power Coefficient 3 must be decimal"},
        {"TFrmHeatPump_WaterToWater_EquationFit_Heating", "HeatingCompressorPowerCoefficient2", "x",
         1, "Heating Compressor Power Coefficient 2 must be decimal"},
        {"TFrmThermalStorage_ChilledWater_Stratified", "SourceSideHeatTransferEffectiveness", "-0.1",
         1, "Source Side Heat Transfer Effectiveness" + kMin + "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.field);
        TPropertyForm form(Form(c.form), &doc);
        // The form has to be shown and active, or the focus widget read further down would say
        // nothing about this form.
        form.show();
        QApplication::setActiveWindow(&form);
        // Some forms do not open on their first page. The stratified storage tank opens on page 1,
        // where its tested field stands, so without this reset that case would pass even if the
        // check never turned the page.
        form.Pages()->setCurrentIndex(0);
        EXPECT_EQ(Exit(form, c.field, c.text), std::vector<std::string>{c.message});
        // Delivers events still queued by leaving the field before the page and the focus are
        // read.
        QApplication::processEvents();
        EXPECT_EQ(form.Pages()->currentIndex(), c.page);
        EXPECT_EQ(QApplication::focusWidget(), form.Control(c.field));
        // The rejected text stays in the field for the user to correct; the check does not restore
        // the old value.
        EXPECT_EQ(TextIn(form, c.field), c.text);
    }
}

// The simple ice storage's type check speaks on leaving the field, even for
// Cancel, and on OK, but never holds the store back.
TEST_F(PlantPeripheryFormsTest, EmptyIceStorageTypeSpeaksButNeverHoldsBack) {
    TGraphNode* node = Insert("TThermalStorage_Ice_Simple");
    // The later expectation of an empty stored type proves something only if the type starts out
    // filled.
    ASSERT_EQ(node->Data()->GetProp("IceStorageType"), "IceOnCoilInternal");
    const std::string message = "蓄冰槽类型不能为空";
    {
        ScopedLanguage lang(Language::English);
        // Built in a block of its own, so this window and the language setting are gone before the
        // driver opens a second form on the node.
        TPropertyForm form(Form("TFrmThermalStorage_Ice_Simple"), &doc);
        form.show();
        QApplication::setActiveWindow(&form);
        form.CancelButton()->setFocus();
        EXPECT_EQ(Exit(form, "IceStorageType", ""), std::vector<std::string>{message});
        EXPECT_EQ(form.OkButton()->text().toStdString(), "Ok");
    }
    // The second half goes through the driver. Exactly one message is expected, so the empty type
    // brings up its own text and no incomplete-data question, and both typed values are stored.
    const std::vector<std::string> shown = Ok(*node, [](TPropertyForm& form) {
        Type(form, "IceStorageCapacity", "1.5");
        Type(form, "IceStorageType", "");
    });
    EXPECT_EQ(shown, std::vector<std::string>{message});
    EXPECT_EQ(node->Data()->GetProp("IceStorageType"), "");
    EXPECT_EQ(node->Data()->GetProp("IceStorageCapacity"), "1.5");
}

TEST_F(PlantPeripheryFormsTest, FlatPlatePerformanceNameFollowsTheNameOnPageTwo) {
    ScopedLanguage lang(Language::English);
    TGraphNode* node = Insert("TSolarCollector_FlatPlate");
    TDeviceData& data = *node->Data();
    // Taken before the form edits Name, so the exit check at the end is tried with the name the
    // node was drawn with.
    const std::string own = node->Text;

    // Stored apart, both show as stored; editing the name joins them again.
    data.SetProp("SolarCollectorPerformanceName", "PerfA");
    // Setting Name through the data leaves PerfA in place: the two names are joined by typing in
    // the form, not by the stored properties.
    data.SetProp("Name", "PerfB");
    Ok(*node, [](TPropertyForm& form) {
        EXPECT_EQ(TextIn(form, "SolarCollectorPerformanceName"), "PerfA");
        EXPECT_EQ(TextIn(form, "Name"), "PerfB");
        // The performance name is disabled, so the user changes it only by way of Name, which sits
        // on the second page, index 1.
        EXPECT_FALSE(form.Control("SolarCollectorPerformanceName")->isEnabled());
        EXPECT_EQ(form.Pages()->indexOf(form.Control("Name")->parentWidget()), 1);
        Type(form, "Name", "Perf2");
        EXPECT_EQ(TextIn(form, "SolarCollectorPerformanceName"), "Perf2");
        Type(form, "TestVolumetricFlowRate", "0.001");
        Type(form, "TestCorrelationType", "Inlet");
        Type(form, "Coefficient1OfEfficiencyEquation", "0.7");
        Type(form, "Coefficient2OfEfficiencyEquation", "-3");
        Type(form, "SurfaceName", "Roof");
    });
    EXPECT_EQ(data.GetProp("SolarCollectorPerformanceName"), "Perf2");
    EXPECT_EQ(data.GetProp("Name"), "Perf2");

    // The performance name may be the collector's own name: the edited node
    // is not counted. Another collector's name is.
    TGraphNode* other = Insert("TSolarCollector_FlatPlate");
    // This form is built directly, with no node handed to it, so the selection is what tells the
    // name check which node is being edited. With `node` as the only selected one, its own name
    // passes and the other collector's is reported as existing.
    doc.ClearSelection();
    node->SetSelected(true);
    TPropertyForm form(Form("TFrmSolarCollector_FlatPlate"), &doc);
    EXPECT_TRUE(Exit(form, "Name", own).empty());
    EXPECT_EQ(Exit(form, "Name", other->Text), std::vector<std::string>{Editor().MsgNameExists});
}

// A component's tank field lists the drawn storage tanks only: the engine
// fails on a water heater named there. The water heater sizing lists both.
TEST_F(PlantPeripheryFormsTest, TankAndEquipmentListsOfferTheDrawnNodes) {
    TGraphNode* tank1 = Insert("TWaterStorageTank");
    TGraphNode* tank2 = Insert("TWaterStorageTank");
    TGraphNode* heater = Insert("TWaterHeater_Mixed");
    TGraphNode* stratified = Insert("TWaterHeater_Stratified");
    const std::vector<std::string> lastDrawnFirst = {tank2->Text, tank1->Text};
    // The lists are compared with the nodes' texts, which works only while each node's data name
    // equals its text.
    for (const TGraphNode* n : {tank1, tank2, heater, stratified})
        ASSERT_EQ(n->DataName(), n->Text);
    for (const auto& [form, field] : std::vector<std::pair<std::string, std::string>>{
             {"TFrmHumidifier_Steam_Electrical", "NameOfWaterStorageTank"},
             {"TFrmEvapCooler_Direct_CelDekPad", "NameOfWaterSupplyStorageTank"},
             {"TFrmUnitarySystem_HeatPump_AirToAir_FanCon", "CoolingSupplyWaterStorageTankName"},
             {"TFrmUnitarySystem_HeatPump_AirToAir_FanOnF",
              "CoolingCondensateCollectionWaterStorageTankName"}}) {
        // Only the set of tanks matters for these four forms, so both sides are sorted. The two
        // heaters drawn above must not appear.
        TPropertyForm f(Form(form), &doc);
        std::vector<std::string> listed = Dropped(f, field);
        std::sort(listed.begin(), listed.end());
        std::vector<std::string> tanks = lastDrawnFirst;
        std::sort(tanks.begin(), tanks.end());
        EXPECT_EQ(listed, tanks) << form;
    }
    {
        TPropertyForm sizing(Form("TFrmWaterHeaterSizing"), &doc);
        // Here the order counts too: all four nodes, the last drawn first, so the stratified
        // heater leads and tank1 ends the list.
        EXPECT_EQ(
            Dropped(sizing, "WaterHeaterName"),
            (std::vector<std::string>{stratified->Text, heater->Text, tank2->Text, tank1->Text}));
    }
    // The edited tank's own form lists it too; a typed name is kept.
    Ok(*tank2, [&](TPropertyForm& form) {
        // `tank2` is the node being edited and still leads its own lists; nothing filters out a
        // tank that names itself.
        EXPECT_EQ(Dropped(form, "OverflowDestination"), lastDrawnFirst);
        EXPECT_EQ(Dropped(form, "OtherTankName"), lastDrawnFirst);
        Type(form, "OtherTankName", "NoSuchTank");
    });
    EXPECT_EQ(tank2->Data()->GetProp("OtherTankName"), "NoSuchTank");

    // With no document there is nothing to list, and dropping down has to give an empty list.
    TPropertyForm empty(Form("TFrmWaterUse_Connections"), nullptr);
    EXPECT_TRUE(Dropped(empty, "SupplyWaterStorageTankName").empty());

    for (const char* name : {"Sink", "Bath", "Shower"}) {
        TGraphNode* e = Insert("TWaterUse_Equipment");
        e->Data()->SetName(name);
        // The name in the data and the text of the drawn node are separate, so both are set to
        // keep them equal.
        e->Text = name;
    }
    TPropertyForm form(Form("TFrmWaterUse_Connections"), &doc);
    std::vector<std::string> sortedTanks = lastDrawnFirst;
    std::sort(sortedTanks.begin(), sortedTanks.end());
    EXPECT_EQ(Dropped(form, "ReclamationWaterStorageTankName"), sortedTanks);
    // A name already used in the first field stays on offer in all ten. The equipment drawn as
    // Sink, Bath, Shower is listed alphabetically as Bath, Shower, Sink.
    Type(form, "WaterUseEquipment1Name", "Sink");
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(Dropped(form, "WaterUseEquipment" + std::to_string(i) + "Name"),
                  (std::vector<std::string>{"Bath", "Shower", "Sink"}))
            << i;
}

// What each window shows in English: the collectors and the forms without
// caption setter keep "确定"/"取消", the latter their Chinese title and labels
// too; the opening page and whether the window can be resized.
TEST_F(PlantPeripheryFormsTest, WindowsShowTheirDesignInEnglish) {
    ScopedLanguage lang(Language::English);
    const struct {
        const char* form;
        const char* ok;  // "" for "OK"
        // "" leaves this caption unchecked, unlike `ok`, where "" still demands "OK".
        const char* cancel;
        const char* title;  // "" to leave unchecked
        const char* prop;   // one label, "" for none
        const char* label;
        int page;
        bool sizeable;
    } cases[] = {
        {"TFrmSolarCollector_FlatPlate", "确定", "取消", "SolarCollector:FlatPlate:Water", "Name",
         "Name", 0, false},
        {"TFrmSolarCollectorParameters_FlatPlate", "确定", "取消", "", "GrossArea", "总面积", 1,
         false},
        {"TFrmSolarCollector_UnglazedTranspired", "确定", "取消", "蒸发式太阳能集热器",
         "SurfaceName9", "表面名称9", 0, false},
        {"TFrmSolarCollector_UnglazedTranspired_MultiSystem", "确定", "取消",
         "蒸发式多系统太阳能集热器", "ControlNodeForOASystem3", "室外空气系统3的控制点", 0, false},
        {"TFrmRainWaterCollector", "确定", "取消", "雨水收集器", "CollectionSurface10", "收集面10",
         0, false},
        {"TFrmGroundWaterWell", "确定", "取消", "", "", "", 1, true},
        {"TFrmHeatPump_WaterHeater", "确定", "取消", "", "", "", 0, true},
        {"TFrmThermalStorage_Ice_Simple", "Ok", "", "", "", "", 0, false},
        {"TFrmThermalStorage_ChilledWater_Stratified", "", "", "", "", "", 1, false},
        {"TFrmWaterHeater_Mixed", "", "", "", "", "", 0, true},
        {"TFrmWaterHeater_Stratified", "", "", "", "", "", 0, true},
        {"TFrmWaterUse_Equipment", "", "", "", "", "", 0, true},
        {"TFrmWaterUse_Connections", "", "", "", "", "", 0, true},
        {"TFrmGroundHeatExchanger_Vertical", "", "", "", "GValue100", "G-Function 'G' Value #100",
         0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        TPropertyForm form(Form(c.form), &doc);
        form.show();
        EXPECT_EQ(form.OkButton()->text().toStdString(), *c.ok ? c.ok : "OK");
        if (*c.cancel) {
            EXPECT_EQ(form.CancelButton()->text().toStdString(), c.cancel);
        }
        if (*c.title) {
            EXPECT_EQ(form.windowTitle().toStdString(), c.title);
        }
        if (*c.prop) {
            EXPECT_EQ(form.Label(c.prop)->text().toStdString(), c.label);
        }
        // A form without tabs has no page widget, and its `page` value is then not looked at.
        if (form.Pages()) {
            EXPECT_EQ(form.Pages()->currentIndex(), c.page);
        }
        // A window counts as resizable when the fixed-size dialog hint is absent from its flags.
        EXPECT_EQ(!form.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint), c.sizeable);
        form.hide();
    }
}

// The heat pump water heater and the well check nothing: any text, an empty
// name included, is stored without a word.
TEST_F(PlantPeripheryFormsTest, FormsWithoutChecksStoreWhateverIsTyped) {
    for (const char* cls : {"THeatPump_WaterHeater", "TGroundWaterWell"}) {
        SCOPED_TRACE(cls);
        TGraphNode* node = Insert(cls);
        const auto& props = node->Data()->Info().props;
        // Property 0 is emptied and every other one gets a text with its own index, such as "x y
        // 3", so two values stored in each other's place would be noticed. The text contains
        // letters and spaces, which a numeric check would reject.
        const std::vector<std::string> shown = Ok(*node, [&props](TPropertyForm& form) {
            for (size_t i = 0; i < props.size(); ++i)
                Type(form, props[i].name, i == 0 ? "" : "x y " + std::to_string(i));
        });
        // The streamed part is evaluated only when the expectation fails, so front() is never
        // called on an empty vector.
        EXPECT_TRUE(shown.empty()) << shown.front();
        for (size_t i = 0; i < props.size(); ++i)
            EXPECT_EQ(node->Data()->PropAt(static_cast<int>(i)),
                      i == 0 ? "" : "x y " + std::to_string(i));
    }
}

// Pair i on row (i - 1) mod 20 of page 2 + (i - 1) div 20, its G value right
// of its Ln value.
TEST_F(PlantPeripheryFormsTest, GFunctionPairsStandSideBySideTwentyToAPage) {
    ScopedLanguage lang(Language::English);
    TPropertyForm form(Form("TFrmGroundHeatExchanger_Vertical"), &doc);
    // A hundred pairs at twenty to a page take five pages, indices 1 to 5, between the first page
    // and "Node Info" at index 6. The trailing space in "Para Group 1 " belongs to the caption.
    ASSERT_EQ(form.Pages()->count(), 7);
    EXPECT_EQ(form.Pages()->tabText(1).toStdString(), "Para Group 1 ");
    EXPECT_EQ(form.Pages()->tabText(6).toStdString(), "Node Info");
    // Gives the page index, grid row and grid column of a control. It relies on the control being
    // a direct child of its page and on that page having a grid layout; the spans are read only
    // because Qt's call returns them as well.
    auto where = [&form](const std::string& prop) {
        QWidget* c = form.Control(prop);
        auto* grid = static_cast<QGridLayout*>(c->parentWidget()->layout());
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(c), &row, &col, &rs, &cs);
        return std::array<int, 3>{form.Pages()->indexOf(c->parentWidget()), row, col};
    };
    // Pairs 1 and 20 are the ends of the first pair page, 21 starts the next and 100 ends the
    // last. Page indices count from zero here: pair 57 gives 1 + 56 / 20 = 3 and row 56 % 20 = 16.
    for (int i : {1, 20, 21, 57, 100}) {
        SCOPED_TRACE(i);
        const auto ln = where("LnValue" + std::to_string(i));
        const auto g = where("GValue" + std::to_string(i));
        EXPECT_EQ(ln[0], 1 + (i - 1) / 20);
        EXPECT_EQ(ln[1], (i - 1) % 20);
        EXPECT_EQ(g[0], ln[0]);
        EXPECT_EQ(g[1], ln[1]);
        EXPECT_GT(g[2], ln[2]);
    }
    EXPECT_EQ(form.Label("GValue57")->text().toStdString(), "G-Function 'G' Value #57");
}

// A legacy check keeps the page when its field is left; on OK, with its page
// behind, it turns to that page before it takes the focus back.
TEST_F(PlantPeripheryFormsTest, FailingLegacyCheckTurnsToItsPageOnOk) {
    // The legacy message is compared in Chinese below, so the language is pinned to it.
    ScopedLanguage lang(Language::Chinese);
    TPropertyForm form(Form("TFrmSolarCollectorParameters_FlatPlate"), &doc);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(form.Pages()->currentIndex(), 1);
    // These fields are filled so that the flow rate is the only one left to fail; the pass further
    // down expects a single message.
    Type(form, "Name", "Perf1");
    Type(form, "TestCorrelationType", "INLET");
    Type(form, "Coefficient1OfEfficiencyEquation", "0.7");
    Type(form, "Coefficient2OfEfficiencyEquation", "-3");
    // The flow rate is on page 0 while page 1 is in front. Leaving the field reports the error but
    // does not turn the page.
    EXPECT_EQ(Exit(form, "TestVolumetricFlowRate", "x").size(), 1u);
    EXPECT_EQ(form.Pages()->currentIndex(), 1);

    // Drops the message from leaving the field, so that the next comparison sees the OK pass
    // alone.
    Dialogs().shown.clear();
    const ClassInfo* info = FindClassInfo("DSolarCollectorParameters_FlatPlate");
    ASSERT_NE(info, nullptr);
    // Runs the validation directly on the controls bound to the class's properties. It is expected
    // to return true even though the flow rate fails, so the failure shows in the message, the
    // page turn and the focus, not in the return value.
    EXPECT_TRUE(ValidateControls(form, FindBoundControls(form, info->props)));
    EXPECT_EQ(Texts(), std::vector<std::string>{"测试流量必须是小数类型的"});
    EXPECT_EQ(form.Pages()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form.Control("TestVolumetricFlowRate"));
}

// The multi-system collector's 21 values, the fourth system's control node
// among them, through the form and the project file.
TEST_F(PlantPeripheryFormsTest, MultiSystemCollectorKeepsAllItsNodes) {
    TGraphNode* node = Insert("TSolarCollector_UnglazedTranspired_MultiSystem");
    TDeviceData& data = *node->Data();
    // Each property holds its own index as text, so a value that is lost or swapped shows up in
    // the form and again after loading.
    for (int i = 0; i < PropCount(data); ++i) data.SetPropAt(i, "v" + std::to_string(i));
    const std::vector<std::string> shown = Ok(*node, [&data](TPropertyForm& form) {
        for (int i = 0; i < PropCount(data); ++i)
            EXPECT_EQ(TextIn(form, data.Info().props[i].name), "v" + std::to_string(i));
        Type(form, "ControlNodeForOASystem4", "OA4 Control");
    });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(data.GetProp("ControlNodeForOASystem4"), "OA4 Control");
    // The saved text is read into a second document, whose first object is the only node inserted
    // here. `back` refers into that document, so `loaded` has to outlive the loop.
    auto loaded = LoadDocumentFromString(SaveDocumentToString(doc));
    const TDeviceData& back = *static_cast<TGraphNode*>(loaded->Objects.Items(0))->Data();
    for (int i = 0; i < PropCount(data); ++i) EXPECT_EQ(back.PropAt(i), data.PropAt(i));
}

// Every schedule drop-down of the pipe, heat exchanger, collector and load
// profile forms lists the document's schedules when it opens: alphabetically
// where the form sorts it, else the last schedule first.
TEST_F(PlantPeripheryFormsTest, ScheduleListsOpenWithTheDocumentsSchedules) {
    // The names are added in an order that tells the cases apart: b, A, c as added, A, b, c when
    // sorted and c, A, b with the last first.
    for (const char* name : {"b", "A", "c"}) {
        auto schedule = CreateSystemData("TSchedule_Compact", &doc);
        schedule->SetName(name);
        doc.List(Group::Schedules).Add(std::move(schedule));
    }
    const std::vector<std::string> sorted = {"A", "b", "c"}, lastFirst = {"c", "A", "b"};
    const struct {
        const char* form;
        const char* combo;
        // A reference to one of the two vectors above, which therefore have to outlive the table.
        const std::vector<std::string>& items;
    } cases[] = {
        {"TFrmPipe_Indoor", "AmbientTemperatureScheduleName", sorted},
        {"TFrmPipe_Indoor", "AmbientAirVelocityScheduleName", sorted},
        {"TFrmPlantLoadProfile", "LoadSchedule", lastFirst},
        {"TFrmPlantLoadProfile", "FlowRateFractionSchedule", lastFirst},
        {"TFrmSolarCollector_UnglazedTranspired", "AvailabilitySchedule", lastFirst},
        {"TFrmRainWaterCollector", "CollectionLossFactorScheduleName", lastFirst},
        {"TFrmHeatExchanger_AirToAir_FlatPlate", "AvailableSchedule", sorted},
        {"TFrmHeatExchanger_AirToAir_Generic", "AvailabilityScheduleName", sorted},
        {"TFrmHeatExchanger_Desiccant_BalancedFlow", "AvailabilityScheduleName", sorted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.combo);
        TPropertyForm form(Form(c.form), &doc);
        auto* combo = dynamic_cast<TFormCombo*>(form.Control(c.combo));
        ASSERT_NE(combo, nullptr);
        // A freshly built form has an empty list; the schedules are fetched when the popup opens,
        // so the list shows what the document holds at that moment.
        EXPECT_TRUE(combo->Items().empty());
        combo->showPopup();
        EXPECT_EQ(combo->Items(), c.items);
        combo->hidePopup();
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
