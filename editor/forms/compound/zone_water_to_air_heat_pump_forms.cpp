// Zone water-to-air heat pumps with a constant-volume or an on/off supply
// fan: one design built twice, the on/off form showing the same captions.
#include "editor/forms/compound/compound_forms.h"

namespace plenarium::forms::compound {

namespace {

// Page numbers in the order of the titles given to Head in HeatPump. The first five agree with the
// unitary forms, so the shared coil builder gets pages 2 and 3 from both; the mixer page exists in
// the zone form alone.
constexpr int kUnit = 0, kFan = 1, kCooling = 2, kHeating = 3, kSupplemental = 4, kMixer = 5;

// A required number with its star; `autosize` offers the item.
FieldSpec Rated(std::string prop, std::string en, std::string cn, std::string unit, bool autosize,
                int page) {
    // Star and Required go together here, so a row made this way is marked and checked alike, with
    // 0 as its lower bound. The two performance coefficient rows pass false for `autosize` and
    // stay plain number rows; flows and capacities pass true.
    FieldSpec f = Star(Row(std::move(prop), std::move(en), std::move(cn), std::move(unit),
                           Required(FloatMin(0)), page));
    return autosize ? Combo(std::move(f), Autosize()) : f;
}

// For node names that the user types, with a star and a required text check. The coils' air inlets
// are not made this way: they are Copy rows, filled from the component upstream.
FieldSpec Node(std::string prop, std::string en, std::string cn, int page) {
    return Star(Row(std::move(prop), std::move(en), std::move(cn), "", Text(true), page));
}

// Equation-fit coefficients "<prop><n>", labelled "<en> <n>" / "<cn>C<n>".
std::vector<FieldSpec> Coefficients(const std::string& prop, const std::string& en,
                                    const std::string& cn, int count, bool star, int page) {
    std::vector<FieldSpec> rows;
    // Counts from 1 up to and including count, because the property names are numbered from 1.
    // With the prefix CoolingTotalCoolingCapacityCoefficient and count 5 the rows end in 1 to 5,
    // and the first is labelled "Total Cooling Capacity Coefficient 1" and "总的制冷量系数C1".
    for (int n = 1; n <= count; ++n) {
        const std::string i = std::to_string(n);
        FieldSpec f = Row(prop + i, en + " " + i, cn + "C" + i, "", Required(Float()), page);
        // Set apart from the check, which is required for each coefficient. With star false, as
        // for the cooling power coefficients, a row is still required but carries no mark.
        f.star = star;
        rows.push_back(std::move(f));
    }
    return rows;
}

}  // namespace

// Shared with the unitary water-to-air form, so it sits outside the unnamed namespaces. It returns
// the rows of both coils, cooling first, each already carrying its page number. The caller's form
// must supply the rows these refer to: CoolingCoilName and HeatingCoilName on the unit's page, and
// SHeatingCoilAirInletNode on the supplemental heater's page.
std::vector<FieldSpec> WaterToAirCoilPages(int coolingPage, int heatingPage) {
    FormDescription d;  // only its rows
    const int c = coolingPage;
    // The name check of each coil is given the other coil's name row, so the two strings must be
    // kept in step. The outlet row is typed and mirrored into the heating coil's inlet, which is
    // how the air path runs from one page to the next.
    Append(
        d,
        {Star(Mirror(Row("UnitCoolingNameofCoil", "Name of Coil", "盘管名称", "",
                         DxCoilName("UnitHeatingNameofCoil"), c),
                     "CoolingCoilName")),
         Rated("CoolingRatedAirVolumetricFlowRate", "Rated Air Volumetric Flow Rate",
               "额定空气流量", "m3/s", true, c),
         Rated("CoolingRatedWaterVolumetricFlowRate", "Rated Water Volumetric Flow Rate",
               "额定水流量", "m3/s", true, c),
         Rated("CoolingRatedTotalCoolingCapacity", "Rated Total Cooling Capacity", "额定总的制冷量",
               "W", true, c),
         Rated("CoolingRatedSensibleCoolingCapacity", "Rated Sensible Cooling Capacity ",
               "额定潜热制冷量", "W", true, c),
         Rated("CoolingRatedCoolingPowerConsumption", "Rated Cooling Coefficient of Performance",
               "额定的制冷曲线系数", "", false, c),
         Row("CoolingNominalTimeforCondensateRemovaltoBegin",
             "Nominal Time for Condensate Removal to Begin", "冷凝水开始排出的名义时间", "",
             FloatRange(0, 3000), c),
         Row("CoolingRatioofInitialMoistureEvaporationRateandSCapacity",
             "Ratio of Initial Moisture Evaporation Rate and Steady-state Latent Capacity",
             "初始的湿度蒸发率和稳态潜热力的比值", "", FloatRange(0, 5), c),
         Node("CoolingCoilWaterInletNodeName", "Coil Water Inlet Node Name", "盘管进水点", c),
         Node("CoolingCoilWaterOutletNodeName", "Coil Water Outlet Node Name", "盘管出水点", c),
         Copy("CoolingCoilAirInletNodeName", "Coil Air Inlet Node Name", "盘管进风点", c),
         Mirror(Node("CoolingCoilAirOutletNodeName", "Coil Air Outlet Node Name", "盘管出风点", c),
                "HeatingCoilAirInletNodeName")});
    Append(d, Coefficients("CoolingTotalCoolingCapacityCoefficient",
                           "Total Cooling Capacity Coefficient", "总的制冷量系数", 5, true, c));
    // The sensible capacity takes six coefficients, where the total capacity and the power take
    // five each. That makes 16 coefficient rows after the 12 rows above, 28 on the cooling page.
    Append(d, Coefficients("CoolingSensibleCoolingCapacityCoefficient",
                           "Sensible Cooling Capacity Coefficient", "潜热制冷量系数", 6, true, c));
    Append(d, Coefficients("CoolingPowerConsumptionCoefficient",
                           "Cooling Power Consumption Coefficient", "制冷功耗系数", 5, false, c));
    const int h = heatingPage;
    // Built like the cooling rows but without the two moisture rows and the sensible capacity. The
    // air inlet is a copy because the cooling coil's outlet fills it, and the outlet passes on to
    // the supplemental heater.
    Append(
        d,
        {Star(Mirror(Row("UnitHeatingNameofCoil", "Name of Coil", "盘管名称", "",
                         DxCoilName("UnitCoolingNameofCoil"), h),
                     "HeatingCoilName")),
         Rated("HeatingRatedAirVolumetricFlowRate", "Rated Air Volumetric Flow Rate",
               "额定空气流量", "m3/s", true, h),
         Rated("HeatingRatedWaterVolumetricFlowRate", "Rated Water Volumetric Flow Rate",
               "额定水流量", "m3/s", true, h),
         Rated("HeatingRatedHeatingCapacity", "Rated Heating Capacity", "额定制热量", "W", true, h),
         Rated("HeatingRatedHeatingPowerConsumption", "Rated Heating Coefficient of Performance",
               "额定制热曲线系数", "", false, h),
         Node("HeatingCoilWaterInletNodeName", "Coil Water Inlet Node Name", "盘管进水点", h),
         Node("HeatingCoilWaterOutletNodeName", "Coil Water Outlet Node Name", "盘管出水点", h),
         Copy("HeatingCoilAirInletNodeName", "Coil Air Inlet Node Name", "盘管进风点", h),
         Mirror(Node("HeatingCoilAirOutletNodeName", "Coil Air Outlet Node Name", "盘管出风点", h),
                "SHeatingCoilAirInletNode")});
    Append(d, Coefficients("HeatingCapacityCoefficient", "Heating Capacity Coefficient",
                           "额定的制热量系数", 5, true, h));
    // Starred, unlike the cooling coil's power coefficients. These five bring the heating page to
    // 19 rows and the result to 47.
    Append(d, Coefficients("HeatingPowerConsumptionCoefficient",
                           "Heating Power Consumption Coefficient", "制热功耗系数", 5, true, h));
    // A member of a local is not moved on return by itself, so without std::move the whole vector
    // of rows would be copied.
    return std::move(d.fields);
}

namespace {

// Builds the constant-volume form, from which the on/off one is made. The unit's page comes first,
// then fan, coils, supplemental heater and mixer, linked to one another by row name. As the names
// are strings, a misspelt one is not caught when compiling.
FormDescription HeatPump() {
    FormDescription d =
        Head("TFrmZoneHVAC_WaterToAirHeatPump_FanCon", "DZoneHVAC_WaterToAirHeatPump_FanCon",
             "ZoneHVAC:WaterToAirHeatPump(Fan:ConstantVolume)", "水-空气热泵(定风量风机)",
             {{"Primary Info", "基本属性"},
              {"Fan:CV", "定风量风机"},
              {"Cooling Coil", "冷盘管"},
              {"Heating Coil:Electric", "热盘管"},
              {"S Heating Coil", "补充电热盘管"},
              {"OA Mixer", "新风混合箱"}});
    // The fan and coil types are plain copies here, with no key lists as in the unitary forms.
    // UnitFlow gets true for the cooling and heating flows and false for the two flows when
    // neither is needed, much as the air-to-air form leaves its own such flow unstarred.
    Append(
        d,
        {Star(Row("Name", "Name", "热泵名称", "", NameCheck())),
         Star(ScheduleCombo(Row("Availabilityschedulename", "Availability schedule name",
                                "运行时间表", "", Text(true)))),
         Copy("Airinletnodename", "Air inlet node name", "进风点"),
         Copy("Airoutletnodename", "Air outlet node name", "出风点"),
         Copy("OutdoorAirMixerName", "Outdoor Air Mixer Name", "新风混合箱名称"),
         UnitFlow("SupplyAirFlowRateDuringCoolingOperation",
                  "Supply Air Flow Rate During Cooling Operation", "供冷工况下的送风量", true),
         UnitFlow("SupplyAirFlowRateDuringHeatingOperation",
                  "Supply Air Flow Rate During Heating Operation", "供热工况下的送风量", true),
         UnitFlow("SupplyAirFlowRateWhenNoCoolingorHeatingisNeeded",
                  "Supply Air Flow Rate When No Cooling or Heating is Needed",
                  "非供热与供冷时的送风量", false),
         UnitFlow("OutdoorAirFlowRateDuringCoolingOperation",
                  "Outdoor Air Flow Rate During Cooling Operation", "供冷工况下的新风量", true),
         UnitFlow("OutdoorAirFlowRateDuringHeatingOperation",
                  "Outdoor Air Flow Rate During Heating Operation", "供热工况下的新风量", true),
         UnitFlow("OutdoorAirFlowRateWhenNoCoolingorHeatingisNeeded",
                  "Outdoor Air Flow Rate When No Cooling or Heating is Needed",
                  "非供热与供冷时的新风量", false),
         Copy("SupplyAirFanObjectType", "Supply Air Fan Object Type", "送风风机类型"),
         Copy("SupplyAirFanName", "Supply Air Fan Name", "送风风机名称"),
         Copy("HeatingCoilObjectType", "Heating Coil Object Type", "热盘管类型"),
         Copy("HeatingCoilName", "Heating Coil Name", "热盘管名称"),
         Copy("CoolingCoilObjectType", "Cooling Coil Object Type", "冷盘管类型"),
         Copy("CoolingCoilName", "Cooling Coil Name", "冷盘管名称"),
         Row("MaximumCyclingRate", "Maximum Cycling Rate", "最大循环率", "cycles/hr",
             FloatRange(0, 5)),
         Row("HeatPumpTimeConstant", "Heat Pump Time Constant", "热泵时间常数", "s",
             FloatRange(0, 500)),
         Row("FractionofOnCyclePowerUse", "Fraction of On-Cycle Power Use", "循环期内功率使用率",
             "", FloatRange(0, 0.05f)),
         Row("HeatPumpFanDelayTime", "Heat Pump Fan Delay Time", "热泵风机延迟时间", "s",
             FloatMin(0)),
         Copy("SupplementalHeatingCoilObjectType", "Supplemental Heating Coil Object Type",
              "补充加热盘管类型"),
         Copy("SupplementalHeatingCoilName", "Supplemental Heating Coil Name", "补充加热盘管名称"),
         Sizable("MaximumSupplyAirTemperaturefromSupplementalHeater",
                 "Maximum Supply Air Temperature from Supplemental Heater",
                 "补充加热器的最大送风温度", "C", Float(), kUnit),
         Row("MaximumOutdoorDryBulbTemperatureforSupplementalHeaterOperation",
             "Maximum Outdoor Dry-Bulb Temperature for Supplemental Heater Operation",
             "补充加热器运行的最大室外干球温度", "C", AtMost(21)),
         Row("OutdoorDryBulbTemperatureSensorNodeName",
             "Outdoor Dry-Bulb Temperature Sensor Node Name", "室外干球温度传感器节点名称", "", {}),
         // The engine's keys; the fan always blows through the coils.
         Disabled(Sorted(Combo(Row("FanPlacement", "Fan Placement ", "风机位置", "", {}),
                               {"BlowThrough", "DrawThrough"}))),
         Sorted(Combo(
             Row("SupplyAirFanOperatingModeScheduleName",
                 "Supply Air Fan Operating Mode Schedule Name", "送风风机运行模式时间表名", "", {}),
             {"ContFanCycComp", "CycFanCycComp"}))});
    // Passes an empty name check, where the unitary forms pass NameCheck(). The last argument is
    // the inlet row that WaterToAirCoilPages adds in the next call.
    Append(d, FanPage(kFan, {}, "SupplyAirFanName", "CoolingCoilAirInletNodeName"));
    Append(d, WaterToAirCoilPages(kCooling, kHeating));
    // Adds the SHeating rows, including the SHeatingCoilAirInletNode that the heating coil's
    // outlet mirrors into. The prefix must stay as it is for that link to hold.
    Append(d,
           ElectricCoilPage(kSupplemental, "SHeating", "SupplementalHeatingCoilName", Autosize()));
    // Ties the mixer's page to two rows of the unit's page, the mixer's name and the unit's air
    // inlet. Their spelling differs from the unitary forms: Airinletnodename here,
    // HeatPumpAirInletNodeName there.
    Append(d, MixerPage(kMixer, "OutdoorAirMixerName", "Airinletnodename"));
    d.width = 888;
    d.height = 617;
    // Lays out the unit's page and the two coil pages in two columns; the fan, supplemental heater
    // and mixer pages are left as they are.
    for (int page : {kUnit, kCooling, kHeating}) TwoColumns(d, page);
    return d;
}

}  // namespace

void RegisterZoneWaterToAirHeatPumpForms(FormCatalog& forms) {
    // Finished before the twin is made, because the twin starts from its rows, pages and sizes.
    // The captions are read from this form too, so a new caption in HeatPump shows on both.
    const FormDescription fanCon = HeatPump();
    // The on/off unit's form is the same form, captions included; its data
    // object names the on/off fan's type.
    FormDescription fanOnF =
        Twin(fanCon, "TFrmZoneHVAC_WaterToAirHeatPump_FanOnF",
             "DZoneHVAC_WaterToAirHeatPump_FanOnF", fanCon.captionEn, fanCon.captionCn);
    // The one layout change on the twin: 623 high instead of 617, with the width of 888 kept. It
    // is set on the twin, so the form it came from stays as built.
    fanOnF.height = 623;
    Add(forms, fanOnF);
    Add(forms, fanCon);
}

}  // namespace plenarium::forms::compound
