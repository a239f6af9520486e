// Multi-speed DX coil forms: a general page, one page per speed (the speed
// block is written once for speed 1) and the link nodes.
#include "editor/forms/airside/airside_forms.h"
#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

// Page indexes into kPages, counted from zero. The general page comes first, so that the page of a
// speed equals its number.
constexpr int kGeneral = 0;
// The page after the last speed, which is kSpeeds + 1. Another speed would shift it, and would
// also need a page in kPages and a higher upper bound on Numberofspeeds.
constexpr int kLink = 5;
// Number of speed blocks built for either coil. All four are created whatever value the user
// enters in Numberofspeeds.
constexpr int kSpeeds = 4;

const ListSource kSchedules = ListOf("Schedules");
const ListSource kTanks = Picker(ListSource::WaterTanks);
// Offered as the single item of the combos for sizes and flows; their numeric checks are set
// separately on each row.
const std::vector<std::string> kAutosize = {"autosize"};
const std::vector<std::string> kYesNo = {"Yes", "No"};
// Used by the cooling form's FuelType row. The heating form copies that row, so a change here
// reaches both coils.
const std::vector<std::string> kFuels = {"Electricity", "NaturalGas", "PropaneGas", "Diesel",
                                         "Gasoline",    "FuelOil#1",  "FuelOil#2"};

// Shared by both coils, and the order has to match the constants above: index 0 is the general
// page, 1 to 4 are the speeds and 5 is the link nodes. Moving an entry would put rows under the
// wrong caption, because rows refer to their page by number alone.
const std::vector<PageSpec> kPages = {{"Primary info", "基本属性"}, {"Speed1 ", "速度1"},
                                      {"Speed2 ", "速度2"},         {"Speed3 ", "速度3"},
                                      {"Speed4 ", "速度4"},         {"Link Node", "结点属性"}};

// Turns on both bounds, which are held as floats although the type is "int". Int(2, 4) thus
// describes a whole number from 2 to 4.
FieldCheck Int(float min, float max) {
    return {.kind = CheckKind::Field,
            .type = "int",
            .checkMin = true,
            .min = min,
            .checkMax = true,
            .max = max};
}

// Sorted lists of schedules and curves.
FieldSpec Listed(FieldSpec f, ListSource list) { return Sorted(Combo(std::move(f), {}, list)); }

// Builds a curve row without a unit, as a sorted combo that lists the curves of curveClass. The
// check decides how strict the row is: most callers pass Text(true), while optional curves pass
// {}.
FieldSpec Curve(std::string prop, std::string en, std::string cn, const char* curveClass,
                FieldCheck check) {
    return Listed(Row(std::move(prop), std::move(en), std::move(cn), "", std::move(check)),
                  CurvesOf({curveClass}));
}

// Each speed's block on its own page (speed n on page n).
std::vector<FieldSpec> SpeedPages(const std::vector<FieldSpec>& speed1) {
    // The callback sets nothing but the page; making the copies for each speed is left to
    // RowsForEachSpeed. A row for speed 3 gets page 3, which is "Speed3 " in kPages. This holds
    // only while the general page is the single page before the speeds.
    return RowsForEachSpeed(speed1, kSpeeds, [](FieldSpec& f, int speed) { f.page = speed; });
}

// Builds the cooling coil in page order: 14 general rows, then 18 rows for each of the four
// speeds, then 3 link nodes, 89 rows in all. The heating form later picks some of the general rows
// by prop, so renaming one of those here means changing the lookup there.
FormDescription Cooling() {
    FormDescription d = Head("TFrmCoil_Cooling_DX_MultiSpeed", "DCoil_Cooling_DX_MultiSpeed",
                             "Coil:Cooling:DX:MultiSpeed", "多速直膨冷盘管属性窗口", kPages);
    // These rows pass no page argument and belong to the general page; only the link nodes name
    // theirs. Schedules and tanks are combos filled from a list source, while the condenser type,
    // the yes or no rows and the fuel have fixed items. Numberofspeeds accepts 2 to 4, and its
    // upper bound has to agree with kSpeeds.
    Append(
        d,
        {Star(Row("Name", "Name", "名称", "", NameCheck())),
         Star(Listed(
             Row("AvailabilitySchedule", "Availability Schedule", "可用时间表", "", Text(true)),
             kSchedules)),
         Combo(Row("CondenserType", "Condenser Type", "冷凝器类型", "", {}),
               {"EvaporativelyCooled", "AirCooled"}),
         Combo(Row("SupplyWaterStorageTankName", "Supply Water Storage Tank Name", "供水储水器名称",
                   "", {}),
               {}, kTanks),
         Combo(Row("CondensateCollectionWaterStorageTankName",
                   "Condensate Collection Water Storage Tank Name", "冷凝回收用储水器名称", "", {}),
               {}, kTanks),
         Combo(Row("ApplyPartLoadFractiontoSpeedsgreaterthan1",
                   "Apply Part Load Fraction to Speeds greater than 1",
                   "当速度大于速度1时部分负荷率是否适用", "", {}),
               kYesNo),
         Combo(Row("ApplyLatentDegradationtoSpeedsgreaterthan1",
                   "Apply Latent Degradation to Speeds greater than 1",
                   "当速度大于速度2时潜热退化是否适用", "", {}),
               kYesNo),
         Row("CrankcaseHeaterCapacity", "Crankcase Heater Capacity", "曲柄轴箱加热器容量", "W",
             FloatMin(0)),
         Row("MaximumOutdoorDrybulbTemperatureforCrankcaseHeaterOperation",
             "Max Outdoor Dry-bulb T for Crankcase Heater Operation",
             "曲柄轴箱加热器运行时的最大室外干球温度", "℃", FloatMin(0)),
         Row("BasinHeaterCapacity", "Basin Heater Capacity ", "水槽加热器容量", "W/K", FloatMin(0)),
         Row("BasinHeaterSetpointTemperature", "Basin Heater Setpoint Temperature",
             "水槽加热器定位点的温度", "℃", FloatMin(2)),
         Listed(Row("BasinHeaterOperatingScheduleName", "Basin Heater Operating Schedule Name",
                    "水槽加热器运行时间表", "", {}),
                kSchedules),
         Combo(Row("FuelType", "Fuel Type", "燃料类型", "", {}), kFuels),
         Row("Numberofspeeds", "Number of speeds", "速度级数的数量", "", Int(2, 4))});
    // Written for speed 1 only, with "Speed1" at the start of each prop; a row added here appears
    // on all four speed pages. Curves of temperature come from TCurve_Biquadratic, which has two
    // independent variables, while the flow fraction and part load curves come from
    // TCurve_Quadratic, which has one. The sensible heat ratio is limited to 0.5 to 1, so 0.75
    // passes and 0.4 does not. The evaporative condenser rows have no star, and neither has the
    // waste heat curve, which has no check either.
    Append(
        d,
        SpeedPages(
            {Star(Combo(Row("Speed1RatedTotalCoolingCapacity", "Rated Total Cooling Capacity",
                            "额定总的制冷量", "W", Required(FloatMin(0))),
                        kAutosize)),
             Star(Combo(Row("Speed1RatedSensibleHeatRatio", "Rated Sensible Heat Ratio",
                            "额定显热比", "", Required(FloatRange(0.5f, 1))),
                        kAutosize)),
             Star(Row("Speed1RatedCOP", "Rated COP", "额定COP", "", Required(FloatMin(0)))),
             Star(Combo(Row("Speed1RatedAirVolumeFlowRate", "Rated Air Volume Flow Rate",
                            "额定空气流量", "m3/s", Required(FloatMin(0))),
                        kAutosize)),
             Star(Curve("Speed1TotalCoolingCapacityFunctionofTemperatureCurveName",
                        "Total Cooling Capacity Function of Temperature Curve Name",
                        "总制冷容量关于温度的函数曲线", "TCurve_Biquadratic", Text(true))),
             Star(Curve("Speed1TotalCoolingCapacityFunctionofFlowFractionCurveName",
                        "Total Cooling Capacity Function of Flow Fraction Curve Name",
                        "总制冷容量关于流量比例的函数曲线", "TCurve_Quadratic", Text(true))),
             Star(Curve("Speed1EnergyInputRatioFunctionofTemperatureCurveName",
                        "Energy Input Ratio Function of Temperature Curve Name",
                        "能量输入比关于温度的函数曲线", "TCurve_Biquadratic", Text(true))),
             Star(Curve("Speed1EnergyInputRatioFunctionofFlowFractionCurveName",
                        "Energy Input Ratio Function of Flow Fraction Curve Name",
                        "能量输入比关于流量比例的函数曲线", "TCurve_Quadratic", Text(true))),
             Star(Curve("Speed1PartLoadFractionCorrelationCurveName",
                        "Part Load Fraction Correlation Curve Name", "部分负荷率相关曲线名称",
                        "TCurve_Quadratic", Text(true))),
             Row("Speed1NominalTimeforCondensateRemovaltoBegin",
                 "Nominal Time for Condensate Removal to Begin", "冷凝水开始排出的名义时间", "s",
                 FloatRange(0, 3000)),
             Row("Speed1RatioofInitialMoistureEvaporationRateandSteadystateLatent",
                 "Ratio of Initial Moisture Evaporation Rate and Steady-state Latent Capacity",
                 "初始的湿度蒸发率和稳态潜热力的比值", "dimensionless", FloatRange(0, 5)),
             Row("Speed1MaximumONOFFCyclingRate", "Maximum ON/OFF Cycling Rate", "最大启停变换率",
                 "cycles/hr", FloatRange(0, 5)),
             Row("Speed1LatentCapacityTimeConstant", "Latent Capacity Time Constant",
                 "潜热容量时间常数", "s", FloatRange(0, 500)),
             Star(Row("Speed1Ratedwasteheatfractionofpowerinput",
                      "Rated waste heat fraction of power input", "输入功率的额定废热比例",
                      "dimensionless", FloatRange(0, 1))),
             Curve("Speed1WasteheatFunctionofTemperatureCurveName",
                   "Waste heat Function of Temperature Curve Name", "废热关于温度的函数曲线",
                   "TCurve_Biquadratic", {}),
             Row("Speed1EvaporativeCondenserEffectiveness", "Evaporative Condenser Effectiveness",
                 "蒸发冷凝器的效率", "dimensionless", FloatRange(0, 1)),
             Combo(
                 Row("Speed1EvaporativeCondenserAirFlowRate", "Evaporative Condenser Air Flow Rate",
                     "蒸发冷凝器的空气流量", "m3/s", FloatMin(0)),
                 kAutosize),
             Combo(Row("Speed1EvaporativeCondenserPumpRatedPowerConsumption",
                       "Evaporative Condenser Pump Rated Power Consumption",
                       "蒸发冷凝器泵的额定功耗", "W", FloatMin(0)),
                   kAutosize)}));
    // Passing kLink puts these on the last page rather than on a speed page. The condenser inlet
    // is optional: it has neither star nor check.
    Append(d, {Star(Row("AirInletNode", "Air Inlet Node", "盘管进风点", "", Text(true), kLink)),
               Star(Row("AirOutletNode", "Air Outlet Node", "盘管出风点", "", Text(true), kLink)),
               Row("CondenserAirInletNodeName", "Condenser Air Inlet Node Name", "冷凝器空气进口点",
                   "", {}, kLink)});
    return d;
}

// Copies only five general rows from the cooling form: the name, the crankcase heater capacity,
// the part load choice, the fuel and the number of speeds. The rest is written out because props,
// labels or checks differ, for example AvailabilityScheduleName here against AvailabilitySchedule
// there. The result has 14 general rows, 10 for each speed and 2 link nodes, 56 in all.
FormDescription Heating(const FormDescription& cooling) {
    FormDescription d = Head("TFrmCoil_Heating_DX_MultiSpeed", "DCoil_Heating_DX_MultiSpeed",
                             "Coil:Heating:DX:MultiSpeed", "多速直膨热盘管属性窗口", kPages);
    // The second entry is the Chinese caption, in the same order as in the page list. The cooling
    // form does not set these two captions.
    d.okCaption = {"", "确定"};
    d.cancelCaption = {"", "取消"};
    // front() needs a row to be found, so the cooling form has to keep a row with the prop "Name".
    // The copy brings its star and name check along, and only the Chinese label is replaced.
    FieldSpec name = RowsFrom(cooling, {"Name"}, kGeneral).front();
    name.labelCn = "盘管名称";
    // The lower limit of -20 lets the compressor's minimum temperature be below zero, whereas the
    // crankcase heater's maximum starts at 0.
    Append(d, {name,
               Star(Listed(Row("AvailabilityScheduleName", "Availability Schedule Name",
                               "可用时间表", "", Text(true)),
                           kSchedules)),
               Row("MinimumOutdoorDrybulbTemperatureforCompressorOperation",
                   "Minimum Outdoor Dry-bulb Temperature for Compressor Operation",
                   "压缩机运行的最小室外干球温度", "℃", FloatMin(-20))});
    // Appended on its own to keep the row order: the heater capacity comes directly before the
    // outdoor temperature limit that belongs to it.
    Append(d, RowsFrom(cooling, {"CrankcaseHeaterCapacity"}, kGeneral));
    // The crankcase limit has the same prop as in the cooling form but spells out its English
    // label, so it is not copied. The outdoor limit for defrost must lie between 0 and 7.22, so 5
    // passes and 8 does not. The defrost curve is optional and takes no check.
    Append(d, {Row("MaximumOutdoorDrybulbTemperatureforCrankcaseHeaterOperation",
                   "Maximum Outdoor Dry-bulb Temperature for Crankcase Heater Operation",
                   "曲柄轴箱加热器运行时的最大室外干球温度", "℃", FloatMin(0)),
               Curve("Defrostenergyinputratiomodifiercurve",
                     "Defrost energy input ratio modifier curve (function of temperature)",
                     "除霜能量输入率的修正曲线（温度的函数）", "TCurve_Biquadratic", {}),
               Row("MaximumOutdoorDrybulbTemperatureforDefrostOperation",
                   "Maximum Outdoor Dry-bulb Temperature for Defrost Operation",
                   "除霜运行的最大室外干球温度", "℃", FloatRange(0, 7.22f)),
               // The engine's keys in place of "reverse-cycle", "resistive" and
               // "timed", "on-demand".
               Combo(Row("DefrostStrategy", "Defrost Strategy", "除霜策略", "", {}),
                     {"ReverseCycle", "Resistive"}),
               Combo(Row("DefrostControl", "Defrost Control", "除霜控制", "", {}),
                     {"Timed", "OnDemand"}),
               Row("DefrostTimePeriodFraction", "Defrost Time Period Fraction", "除霜时长比例", "",
                   FloatMin(0)),
               Combo(Row("ResistiveDefrostHeaterCapacity", "Resistive Defrost Heater Capacity",
                         "电阻加热除霜器的容量", "W", FloatMin(0)),
                     kAutosize)});
    // The number of speeds is an integer check here too: the engine's field
    // is an integer, as in the multi-speed heat pumps.
    Append(d, RowsFrom(cooling,
                       {"ApplyPartLoadFractiontoSpeedsgreaterthan1", "FuelType", "Numberofspeeds"},
                       kGeneral));
    // Not shared with the cooling block, since even similar rows have other props:
    // Speed1RatedAirFlowRate here, Speed1RatedAirVolumeFlowRate there. The letter case differs
    // too, as in WasteHeat against Wasteheat, so a row can't be moved between the two forms by its
    // name. Unlike in the cooling form, the waste heat curve has a star and a check.
    Append(d, SpeedPages(
                  {Star(Combo(Row("Speed1RatedTotalHeatingCapacity", "Rated Total Heating Capacity",
                                  "额定总的供热量", "", Required(FloatMin(0))),
                              kAutosize)),
                   Star(Row("Speed1RatedCOP", "Rated COP", "额定COP", "", Required(FloatMin(0)))),
                   Star(Combo(Row("Speed1RatedAirFlowRate", "Rated Air Flow Rate", "额定空气流量",
                                  "m3/s", Required(FloatMin(0))),
                              kAutosize)),
                   Star(Curve("Speed1TotalHeatingCapacityFunctionofTemperatureCurveName",
                              "Total Heating Capacity Function of Temperature Curve Name",
                              "总供热容量的函数曲线", "TCurve_Biquadratic", Text(true))),
                   Star(Curve("Speed1TotalHeatingCapacityFunctionofFlowFractionCurveName",
                              "Total Heating Capacity Function of Flow Fraction Curve Name",
                              "总供热容量的函数曲线", "TCurve_Quadratic", Text(true))),
                   Star(Curve("Speed1EnergyInputRatioFunctionofTemperatureCurveName",
                              "Energy Input Ratio Function of Temperature Curve Name",
                              "能量输入比的函数曲线", "TCurve_Biquadratic", Text(true))),
                   Star(Curve("Speed1EnergyInputRatioFunctionofFlowFractionCurveName",
                              "Energy Input Ratio Function of Flow Fraction Curve Name",
                              "能量输入比的函数曲线", "TCurve_Quadratic", Text(true))),
                   Star(Curve("Speed1PartLoadFractionCorrelationCurveName",
                              "Part Load Fraction Correlation Curve Name", "部分负荷相关性",
                              "TCurve_Quadratic", Text(true))),
                   Star(Row("Speed1RatedWasteHeatFractionofPowerInput",
                            "Rated Waste Heat Fraction of Power Input", "输入功率的额定废热比例",
                            "dimensionless", Required(FloatRange(0, 1)))),
                   Star(Curve("Speed1WasteHeatFunctionofTemperatureCurveName",
                              "Waste Heat Function of Temperature Curve Name", "废热的函数曲线",
                              "TCurve_Biquadratic", Text(true)))}));
    // Written out rather than copied, because the props end in "Name" here and the cooling form's
    // do not. There is no condenser node on this form.
    Append(
        d,
        {Star(Row("AirInletNodeName", "Air Inlet Node Name", "盘管进风点", "", Text(), kLink)),
         Star(Row("AirOutletNodeName", "Air Outlet Node Name", "盘管出风点", "", Text(), kLink))});
    return d;
}

}  // namespace

void RegisterMultiSpeedDxCoilForms(FormCatalog& forms) {
    // Has to exist before Heating runs, which copies rows out of it. It is const, so relabelling
    // the heating coil's name row cannot change the cooling form that is added afterwards.
    const FormDescription cooling = Cooling();
    forms.Add(Heating(cooling));
    forms.Add(cooling);
}

}  // namespace plenarium::forms
