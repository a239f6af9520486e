// Single-speed and empirical DX coil forms and the water-to-air heat pump
// coil forms. The single-speed DX and equation-fit heat pump coils are
// bilingual; the empirical DX coils and the parameter-estimation heat pump
// coils are the older Chinese-only forms (legacy checks, or none at all).
#include <array>
#include <string>
#include <vector>

#include "editor/formkit/form_description.h"
#include "editor/formkit/form_rows.h"
#include "editor/forms/airside/airside_forms.h"

namespace plenarium::forms {

namespace {

// An edit box row on page `page`.
FieldSpec Line(int page, std::string prop, std::string en, std::string cn, FieldCheck check = {},
               std::string unit = {}) {
    // Row takes unit and check before the page, the reverse of this helper's order, so the
    // arguments are passed on rearranged. With check and unit last and defaulted, a plain row such
    // as the condenser air inlet node needs only page, property and two labels.
    return Row(std::move(prop), std::move(en), std::move(cn), std::move(unit), std::move(check),
               page);
}

// The row as a combo box with fixed items and an optional drop-down list.
FieldSpec Box(FieldSpec f, std::vector<std::string> items = {}, ListSource list = {}) {
    // Items and list are independent, and both may be empty. CondenserType passes only items, the
    // tank rows pass only a list source, and Free passes neither, which leaves a combo the user
    // types into.
    return Combo(std::move(f), std::move(items), std::move(list));
}

// The only fixed item is the word autosize, and no list source is attached. The numeric limits
// travel in the row handed in, so they are written on the inner Line or Cn call.
FieldSpec Autosize(FieldSpec f) { return Box(std::move(f), {"autosize"}); }

// A starred row whose check also marks it required.
FieldSpec Must(FieldSpec f) {
    // The star and the required flag are separate settings and this helper sets both. Name rows
    // set only the star and leave the rest to NameCheck, while the Chinese-only forms use Req or
    // Alpha(true), which set the flag without adding a star.
    f.star = true;
    f.check.required = true;
    return f;
}

// Marks a check as required before it is put into a row. The Chinese-only forms need it in this
// order, because Cn hands the whole check to Legacy while building the row, and the flag has to be
// in the check by then.
FieldCheck Req(FieldCheck c) {
    c.required = true;
    return c;
}

// A sorted combo filled from `list`.
FieldSpec SortedList(FieldSpec f, ListSource list) {
    // The row is moved into Box and the result assigned back to the same variable, so f holds a
    // complete row again before sorted is set on it.
    f = Box(std::move(f), {}, std::move(list));
    f.sorted = true;
    return f;
}

// Appends rows to the form in the order given; existing rows stay in front. The vector is taken by
// value, so its elements can be moved out whether the caller passes a braced list, the result of
// RowsFrom or a named vector. An empty vector adds nothing.
void Add(FormDescription& d, std::vector<FieldSpec> rows) {
    for (FieldSpec& f : rows) d.fields.push_back(std::move(f));
}

// These sources are built once, during static initialisation, and each row receives its own copy
// because Box and SortedList take the list by value. Changing one here therefore changes the
// drop-down of every row in this file that uses it.
const ListSource kSchedules = ListOf("Schedules");
const ListSource kTanks = Picker(ListSource::WaterTanks);
// The two curve sources differ in the curve class they name. Curves over temperature use the
// biquadratic source; curves over flow fraction and the part-load curve use the quadratic one. A
// new curve row has to pick the source that matches its curve's shape.
const ListSource kBiquadratic = CurvesOf({"TCurve_Biquadratic"});
const ListSource kQuadratic = CurvesOf({"TCurve_Quadratic"});

// Creates a form with its captions and pages but without any rows; the callers add those
// afterwards through Add. Page numbers in the rows are zero-based indexes into the pages vector
// given here, so reordering the pages moves rows to a different tab.
FormDescription Bilingual(std::string formClass, std::string dataClass, std::string en,
                          std::string cn, std::vector<PageSpec> pages) {
    // Members not named in this initialiser, such as legacy, sizeable, openPage and labelsAbove,
    // keep their defaults. A builder that needs another value sets it on the returned description.
    return {.formClass = std::move(formClass),
            .dataClass = std::move(dataClass),
            .captionEn = std::move(en),
            .captionCn = std::move(cn),
            .pages = std::move(pages)};
}

// A Chinese-only form in a sizeable window with the pages 基本属性, 结点属性, 高级属性.
FormDescription ChineseOnly(std::string formClass, std::string dataClass, std::string cn) {
    // The English caption and the English page titles are left empty. The three pages are fixed,
    // so in every form built this way page 0 is 基本属性, page 1 is 结点属性 and page 2 is 高级属性, and
    // openPage = 2 selects the last.
    FormDescription d = Bilingual(std::move(formClass), std::move(dataClass), {}, std::move(cn),
                                  {{"", "基本属性"}, {"", "结点属性"}, {"", "高级属性"}});
    d.legacy = true;
    d.sizeable = true;
    return d;
}

// ---- single-speed DX coils ----

const std::vector<PageSpec> kDxPages = {
    {"Primary info", "基本属性"}, {"Related Curves", "相关曲线"}, {"Link Node", "结点属性"}};

// The DX forms' buttons keep their Chinese captions in English.
void ChineseButtons(FormDescription& d) {
    d.okCaption = {"", "确定"};
    d.cancelCaption = {"", "取消"};
}

// Builds a required, sorted curve combo on page 1, the Related Curves page of kDxPages. The page
// is fixed here, so the helper suits only forms that keep their curves on that index. Text()
// checks the entry as text, since the row holds the name of a curve and not a number.
FieldSpec CurveRow(std::string prop, std::string en, std::string cn, const ListSource& list) {
    return Must(SortedList(Line(1, std::move(prop), std::move(en), std::move(cn), Text()), list));
}

// Builds the complete cooling form, which is also the source of rows for HeatingDxSingleSpeed.
// Changing a row that the heating form copies, such as RatedCOP or the energy input ratio curves,
// changes both forms.
FormDescription CoolingDxSingleSpeed() {
    FormDescription d =
        Bilingual("TFrmCoil_Cooling_DX_SingleSpeed", "DCoil_Cooling_DX_SingleSpeed",
                  "Coil:Cooling:DX:SingleSpeed", "单速直膨冷盘管属性窗口", kDxPages);
    ChineseButtons(d);
    // NameCheck supplies the test for the name, so only the star is added by hand and Must is not
    // used. The heating form copies this row together with its star.
    FieldSpec name = Line(0, "Name", "Name", "盘管名称", NameCheck());
    name.star = true;
    // Rows are listed page by page in display order. The property strings also serve as keys:
    // RowsFrom and TwoColumns find rows by them, so they must be kept letter for letter, including
    // those whose wording differs from the label beside them.
    Add(d,
        {name,
         Must(SortedList(Line(0, "AvailabilityScheduleName", "Availability Schedule Name",
                              "运行时间表", Text()),
                         kSchedules)),
         Must(Autosize(Line(0, "RatedTotalCoolingCapacity", "Rated Total Cooling Capacity",
                            "额定总制冷能力", FloatMin(0)))),
         Must(Autosize(Line(0, "RatedSensibleHeatRatio", "Rated Sensible Heat Ratio", "额定显热比",
                            FloatRange(0.5f, 1)))),
         Line(0, "RatedCOP", "Rated COP", "额定COP", FloatMin(0)),
         Must(Autosize(Line(0, "RatedAirFlowRate", "Rated Air Flow Rate", "额定的空气流量", Float(),
                            "m3/s"))),
         Line(0, "RatedEvaporatorFanPowerPerVolumeFlowRate",
              "Rated Evaporator Fan Power Per Volume Flow Rate", "单位体积流量额定蒸发器风机功率",
              FloatRange(0, 1250), "W/(m3·s)"),
         Line(0, "NominalTimeforCondensateRemovaltoBegin",
              "Nominal Time for Condensate Removal to Begin", "冷凝水开始排出的名义时间",
              FloatRange(0, 3000)),
         Line(0, "RatioofInitialMoistureEvaporationRateandSteadyStateLatentCapaci",
              "Ratio of Initial Moisture Evaporation Rate and Steady State Latent Capacity",
              "初始湿度蒸发率和稳态潜热力比", FloatRange(0, 5), "dimensionless"),
         Line(0, "MaximumCyclingRate", "Maximum Cycling Rate", "最大的循环率", FloatRange(0, 5),
              "cycles/hr"),
         Line(0, "LatentCapacityTimeConstant", "Latent Capacity Time Constant", "潜热容量时间常数",
              FloatRange(0, 500), "s"),
         Box(Line(0, "CondenserType", "Condenser Type", "冷凝类型"),
             {"AirCooled", "EvaporativelyCooled"}),
         Line(0, "EvaporativeCondenserEffectiveness", "Evaporative Condenser Effectiveness",
              "蒸发冷凝器的效率", FloatRange(0, 1), "dimensionless"),
         Autosize(Line(0, "EvaporativeCondenserAirFlowRate", "Evaporative Condenser Air Flow Rate",
                       "蒸发冷凝器的空气流量", FloatMin(0), "m3/s")),
         Autosize(Line(0, "EvaporativeCondenserPumpRatedPowerConsumption",
                       "Evaporative Condenser Pump Rated Power Consumption",
                       "蒸发冷凝器泵的额定功耗", FloatMin(0), "W")),
         Line(0, "CrankcaseHeaterCapacity", "Crankcase Heater Capacity", "曲柄轴箱加热器容量",
              FloatMin(0), "W"),
         Line(0, "MaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperation",
              "Maximum Outdoor Dry-Bulb Temperature for Crankcase Heater Operation",
              "曲柄轴箱最大室外干球温度", FloatMin(0), "℃"),
         Box(Line(0, "SupplyWaterStorageTankName", "Supply Water Storage Tank Name",
                  "供水储水箱的名称"),
             {}, kTanks),
         Box(Line(0, "CondensateCollectionWaterStorageTankName",
                  "Condensate Collection Water Storage Tank Name", "冷凝水集水箱的名称"),
             {}, kTanks),
         Line(0, "BasinHeaterCapacity", "Basin Heater Capacity", "水槽加热器容量", FloatMin(0),
              "W/K"),
         Line(0, "BasinHeaterSetpointTemperature", "Basin Heater Setpoint Temperature",
              "水槽加热器定位点的温度", FloatMin(2), "℃"),
         SortedList(Line(0, "BasinHeaterOperatingScheduleName",
                         "Basin Heater Operating Schedule Name", "水槽加热器运行时间表"),
                    kSchedules),
         CurveRow("TotalCoolingCapacityFunctionofTemperatureCurveName",
                  "Total Cooling Capacity Function of Temperature Curve Name",
                  "冷凝总制冷量关于温度的函数曲线型", kBiquadratic),
         CurveRow("TotalCoolingCapacityFunctionofFlowFractionCurveName",
                  "Total Cooling Capacity Function of Flow Fraction Curve Name",
                  "总制冷量关于流量比例的函数曲线", kQuadratic),
         CurveRow("EnergyInputRatioFunctionofTemperatureCurveName",
                  "Energy Input Ratio Function of Temperature Curve Name",
                  "能量输入比关于温度的函数曲线", kBiquadratic),
         CurveRow("EnergyInputRatioFunctionofFlowFractionCurveName",
                  "Energy Input Ratio Function of Flow Fraction Curve Name",
                  "能量输入比关于流量比例的函数曲线", kQuadratic),
         CurveRow("PartLoadFractionCorrelationCurveName",
                  "Part Load Fraction Correlation Curve Name", "部分负荷率相关性曲线", kQuadratic),
         Must(Line(2, "AirInletNodeName", "Air Inlet Node Name", "盘管进风点", Text())),
         Must(Line(2, "AirOutletNodeName", "Air Outlet Node Name", "盘管出风点", Text())),
         Line(2, "CondenserAirInletNodeName", "Condenser Air Inlet Node Name", "冷凝空气进口点")});
    // CondenserType starts the second column. It is the twelfth of the 22 rows on page 0, so the
    // split leaves 11 rows on each side; rows inserted before or after it change that balance.
    TwoColumns(d, 0, "CondenserType");
    return d;
}

// Builds the heating form by alternating rows copied from the cooling form with rows of its own.
// Order on the page follows order of addition, which is why the copies are fetched in several
// small groups and not in one call. The cooling description is only read, and it must still hold
// its rows at this point.
FormDescription HeatingDxSingleSpeed(const FormDescription& cooling) {
    FormDescription d = Bilingual("TFrmCoil_Heating_DX_SingleSpeed", "DCoil_Heating_DX_SingleSpeed",
                                  "Coil:Heating:DX:SingleSpeed", "单速直膨热盘管", kDxPages);
    ChineseButtons(d);
    Add(d, RowsFrom(cooling, {"Name"}, 0));
    // The availability schedule is written out again because its Chinese label, 可用时间表, differs
    // from the 运行时间表 of the cooling form. Property, list and required check match the cooling row,
    // so a change to those has to be made in both places.
    Add(d, {Must(SortedList(Line(0, "AvailabilityScheduleName", "Availability Schedule Name",
                                 "可用时间表", Text()),
                            kSchedules)),
            Must(Autosize(Line(0, "RatedTotalHeatingCapacity", "Rated Total Heating Capacity",
                               "额定总供热能力", FloatMin(0))))});
    Add(d, RowsFrom(cooling, {"RatedCOP"}, 0));
    // The defrost curve row calls CurvesOf without naming a curve class, unlike the rows made by
    // CurveRow, which name a biquadratic or quadratic one. It also lacks Must, so it carries
    // neither star nor required flag.
    Add(d, {Must(Autosize(Line(0, "RatedAirFlowRate", "Rated Air Flow Rate", "额定的空气流量",
                               FloatRange(0, 1250), "m3/s"))),
            Box(Line(0, "DefrostEnergyInputRatioFunctionofTemperatureCurveName",
                     "Defrost Energy Input Ratio Function of Temperature Curve Name",
                     "除霜能量输入关于温度的函数曲线"),
                {}, CurvesOf()),
            Line(0, "MinimumOutdoorDryBulbTemperatureforCompressorOperation",
                 "Minimum Outdoor Dry-Bulb Temperature for Compressor Operation",
                 "压缩机运作的最小室外干球温度", FloatMin(-20), "℃"),
            Line(0, "MaximumOutdoorDryBulbTemperatureforDefrostOperation",
                 "Maximum Outdoor Dry-Bulb Temperature for Defrost Operation",
                 "除霜运行的最大室外干球温度", FloatRange(0, 7.22f), "℃")});
    Add(d, RowsFrom(cooling, {"CrankcaseHeaterCapacity"}, 0));
    // The crankcase temperature row has the same property and limit as in the cooling form but a
    // longer Chinese label, so it is not copied. Only the heater capacity just before it comes
    // from the cooling form.
    Add(d, {Line(0, "MaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperation",
                 "Maximum Outdoor Dry-Bulb Temperature for Crankcase Heater Operation",
                 "曲柄轴箱加热器运行时的最大室外干球温度", FloatMin(0), "℃"),
            Box(Line(0, "DefrostStrategy", "Defrost Strategy", "除霜策略"),
                {"ReverseCycle", "Resistive"}),
            Box(Line(0, "DefrostControl", "Defrost Control", "除霜控制"), {"Timed", "OnDemand"}),
            Line(0, "DefrostTimePeriodFraction", "Defrost Time Period Fraction", "除霜时长比例",
                 FloatMin(0)),
            Autosize(Line(0, "ResistiveDefrostHeaterCapacity", "Resistive Defrost Heater Capacity",
                          "电阻加热除霜器的容量", FloatMin(0), "W")),
            CurveRow("TotalHeatingCapacityFunctionofTemperatureCurveName",
                     "Total Heating Capacity Function of Temperature Curve Name",
                     "总供热量关于温度的函数曲线", kBiquadratic),
            CurveRow("TotalHeatingCapacityFunctionofFlowFractionCurveName",
                     "Total Heating Capacity Function of Flow Fraction Curve Name",
                     "总供热量关于流量比例的函数曲线", kQuadratic)});
    // These three curves apply to both coils, so labels, lists and required checks come from the
    // cooling form. The last argument puts them on page 1, after the two heating capacity curves
    // added just above.
    Add(d, RowsFrom(cooling,
                    {"EnergyInputRatioFunctionofTemperatureCurveName",
                     "EnergyInputRatioFunctionofFlowFractionCurveName",
                     "PartLoadFractionCorrelationCurveName"},
                    1));
    // Only the two coil air nodes are taken over. The condenser air inlet node of the cooling form
    // has no row here.
    Add(d, RowsFrom(cooling, {"AirInletNodeName", "AirOutletNodeName"}, 2));
    return d;
}

// ---- empirical DX coils (Chinese only) ----

// The text check of the Chinese-only forms.
FieldCheck Alpha(bool required = false) {
    // The type string selects a text check. The required flag defaults to false, so Alpha() gives
    // an optional entry, as on the evaporative condenser rows, and Alpha(true) a mandatory one, as
    // on the coil name and nodes.
    return {.kind = CheckKind::Field, .type = "alpha", .required = required};
}

// A row of a Chinese-only form; a field check becomes the legacy variant
// named by the label, or by `caption` where given.
FieldSpec Cn(int page, std::string prop, std::string cn, FieldCheck check = {},
             std::string unit = {}, std::string caption = {}) {
    // A check of any other kind passes through unchanged. For a field check the label is copied
    // into the legacy check and stays intact for the row built below. A caption replaces it only
    // inside the check: the RatedCOP row of CoilPerformance passes COP there while its visible
    // label remains 额定COP.
    if (check.kind == CheckKind::Field)
        check = Legacy(std::move(check), caption.empty() ? cn : std::move(caption));
    return Line(page, std::move(prop), {}, std::move(cn), std::move(check), std::move(unit));
}

// A free-text combo: no items, no list.
FieldSpec Free(FieldSpec f) { return Box(std::move(f)); }

// A Chinese-only row with the legacy empty-name test; the message is the
// label followed by "不能为空" unless given.
FieldSpec NotEmpty(int page, std::string prop, std::string cn, std::string message = {}) {
    // The default message has to be composed before the label is moved into the row on the next
    // line. For the label 盘管名称 it becomes 盘管名称不能为空.
    if (message.empty()) message = cn + "不能为空";
    return Line(page, std::move(prop), {}, std::move(cn), LegacyName(std::move(message)));
}

// Besides being a form of its own, this is the source of shared rows for MultiModeCoil and
// CoilPerformance. They fetch tank, curve, condenser and moisture rows from it by property name,
// so renaming a property here breaks their requests.
FormDescription BypassFactorCoil() {
    FormDescription d =
        ChineseOnly("TFrmCOIL_DX_CoolingBypassFactorEmpirical",
                    "DCoil_DX_CoolingBypassFactorEmpirical", "直膨冷盘管旁通系数经验公式");
    // Required rows here carry the flag inside the check, through Alpha(true) or Req, and show no
    // star. Autosize wraps Cn from the outside, so the check has already been turned into its
    // legacy form when the row becomes a combo.
    Add(d, {Cn(0, "CoilName", "盘管名称", Alpha(true)),
            Box(Cn(0, "AvailabilitySchedule", "运行时间表", Alpha(true)), {}, kSchedules),
            Autosize(Cn(0, "RatedTotalCoolingCapacity", "额定总制冷容量", Req(FloatMin(0)), "W")),
            Autosize(Cn(0, "RatedSHR", "额定潜热比", Req(FloatRange(0.5f, 1)))),
            Cn(0, "RatedCOP", "额定COP", FloatMin(0)),
            Autosize(Cn(0, "RatedAirVolumeFlowRate", "额定的空气流量", {}, "m3/s")),
            Box(Cn(0, "CondenserType", "冷凝类型"), {"AirCooled", "EvaporativelyCooled"}),
            Cn(1, "CoilAirInletNode", "盘管进风点", Alpha(true)),
            Cn(1, "CoilAirOutletNode", "盘管出风点", Alpha(true)),
            Cn(1, "CondenserAirInletNodeName", "冷凝空气进口点"),
            Free(Cn(2, "TotalCoolingCapacityModifierCurvefunctionoftemperature",
                    "总制冷容量的修正曲线温度的函数")),
            Free(Cn(2, "TotalCoolingCapacityModifierCurvefunctionofflowfraction",
                    "总制冷容量的修正曲线流量比例的函数")),
            Free(Cn(2, "EnergyInputRatioModifierCurvefunctionoftemperature",
                    "能量输入比的修正曲线温度的函数")),
            Free(Cn(2, "EnergyInputRatioModifierCurvefunctionofflowfraction",
                    "能量输入比的修正曲线流量比例的函数")),
            Free(Cn(2, "PartLoadFractionCorrelationfunctionofpartloadratio",
                    "部分负荷相关性部分负荷率的函数")),
            Box(Cn(2, "SupplyAirFanOperationMode", "空气供给风机的运行模式"),
                {"CycFanCycComp", "ContFanCycComp"}),
            Cn(2, "NominalTimeforCondensateRemovaltoBegin", "冷凝水开始排出的名义时间",
               FloatRange(0, 3000), "s"),
            Cn(2, "RatioofInitialMoistureEvaporationRateandSteadystateLatentCapacity",
               "初始的湿度蒸发率和稳态潜热力的比值", FloatRange(0, 5), "dimensionless"),
            Cn(2, "MaximumONOFFCyclingRate", "最大启停变换率", FloatRange(0, 5), "cycles/hr"),
            Cn(2, "LatentCapacityTimeConstant", "潜热容量时间常数", FloatRange(0, 500), "s"),
            Cn(2, "EvaporativeCondenserEffectiveness", "蒸发冷凝器的效率", FloatRange(0, 1),
               "dimensionless"),
            Autosize(Cn(2, "EvaporativeCondenserAirVolumeFlowRate", "蒸发冷凝器的空气流量", Alpha(),
                        "m3/s")),
            Autosize(Cn(2, "EvaporativeCondenserPumpRatedPowerConsumption",
                        "蒸发冷凝器泵的额定功耗", Alpha(), "W")),
            Cn(2, "CrankcaseHeaterCapacity", "曲柄轴箱加热器容量", Alpha(), "W"),
            Cn(2, "MaximumOutdoorDrybulbTemperatureforCrankcaseHeaterOperation",
               "曲柄轴箱加热器运行时的最大室外干球温度", {}, "C"),
            Free(Cn(2, "NameofWaterStorageTankforSupply", "供水储水箱的名称")),
            Free(Cn(2, "NameofWaterStorageTankforCondensateCollection", "冷凝水集水箱的名称"))});
    // Page 2 has 17 rows. LatentCapacityTimeConstant is the tenth, so nine rows remain in the
    // first column and eight go into the second.
    TwoColumns(d, 2, "LatentCapacityTimeConstant");
    return d;
}

// Builds the multi-mode form mostly from its own rows and borrows just the two storage tank rows
// from the bypass form, which must therefore be complete and not yet moved into the catalog.
FormDescription MultiModeCoil(const FormDescription& bypass) {
    FormDescription d =
        ChineseOnly("TFrmCOIL_DX_MultiMode_CoolingEmpirical", "DCoil_DX_MultiMode_CoolingEmpirical",
                    "直膨多工况冷盘管经验公式");
    // The crankcase rows are written anew because here both have a lower limit of 0, while the
    // bypass form checks the capacity as text and the temperature not at all. Coil name and
    // schedule use the empty-name test instead of Alpha(true).
    Add(d,
        {NotEmpty(0, "CoilName", "盘管名称"),
         Box(NotEmpty(0, "AvailabilitySchedule", "运行时间表"), {}, kSchedules),
         Cn(0, "CrankcaseHeaterCapacity", "曲柄轴箱加热器容量", FloatMin(0), "W"),
         Cn(0, "MaximumOutdoorDrybulbTemperatureforCrankcaseHeaterOperation",
            "曲柄轴箱加热器运行时的最大室外干球温度", FloatMin(0), "C"),
         Cn(0, "NumberofCapacityStages", "容量级数", FloatRange(1, 2)),
         Cn(0, "NumberofEnhancedDehumidificationModes", "强化除湿模式的数量", FloatRange(1, 2))});
    // The tank rows stand on page 2 of the bypass form. The final 0 places the copies on the first
    // page of this form, below the two mode counts.
    Add(d, RowsFrom(
               bypass,
               {"NameofWaterStorageTankforSupply", "NameofWaterStorageTankforCondensateCollection"},
               0));
    Add(d, {NotEmpty(1, "CoilAirInletNode", "盘管进风点"),
            NotEmpty(1, "CoilAirOutletNode", "盘管出风点"),
            Box(NotEmpty(2, "NormalModeStage1CoilPerformanceObjectType",
                         "常规模式1级盘管性能对象类型", "常规模式1级盘管性能对象类型"),
                {"CoilPerformance:DX:Cooling"}),
            Free(NotEmpty(2, "NormalModeStage1CoilPerformanceObjectName",
                          "常规模式1级盘管性能对象名称", "常规模式1级盘管性能对象名称"))});
    // The first normal stage is written out above because its rows carry an empty-name test and
    // its type row offers a fixed item. The remaining three stages are optional and alike, so the
    // loop makes a type row and a name row for each.
    for (const char* mode : {"NormalModeStage12", "DehumidMode1Stage1", "DehumidMode1Stage12"}) {
        // The std::string copy makes the comparisons below compare text and not pointers, and
        // allows the suffix to be appended with +. For DehumidMode1Stage1 the loop adds
        // DehumidMode1Stage1CoilPerformanceObjectType, labelled 除湿模式1级盘管性能对象类型, and the matching
        // name row.
        const std::string m = mode;
        const std::string cn = m == "NormalModeStage12"    ? "常规模式12级"
                               : m == "DehumidMode1Stage1" ? "除湿模式1级"
                                                           : "除湿模式12级";
        Add(d, {Free(Cn(2, m + "CoilPerformanceObjectType", cn + "盘管性能对象类型")),
                Free(Cn(2, m + "CoilPerformanceObjectName", cn + "盘管性能对象名称"))});
    }
    d.labelsAbove = true;
    // Normal mode on the left, dehumidification mode on the right.
    TwoColumns(d, 0, "NumberofCapacityStages");
    // The named row comes from the second pass of the loop above, so the split depends on the
    // order of the modes there. Four normal-mode rows precede it, and it opens the four
    // dehumidification rows.
    TwoColumns(d, 2, "DehumidMode1Stage1CoilPerformanceObjectType");
    return d;
}

// Builds the performance form from bypass rows and its own, added in turn so that each page keeps
// its display order. It copies from the bypass form wherever label and check agree and writes a
// new row where either differs.
FormDescription CoilPerformance(const FormDescription& bypass) {
    FormDescription d =
        ChineseOnly("TFrmCoilPerformance_DX_CoolingBypassFactorEmpirical",
                    "DCoilPerformance_DX_CoolingBypassFactorEmpirical", "直膨多工况冷盘管性能");
    d.openPage = 2;
    // One required, non-negative check serves both the capacity and the air flow row. Cn takes it
    // by value and adds the label of its own row, so the two rows do not share a message.
    const FieldCheck capacity = Req(FloatMin(0));
    Add(d, {NotEmpty(0, "CoilPerformanceSpecificationName", "盘管性能类型名称"),
            Autosize(Cn(0, "RatedTotalCoolingCapacitygross", "额定总制冷总能力", capacity, "W"))});
    Add(d, RowsFrom(bypass, {"RatedSHR"}, 0));
    // The fan mode stands on page 0 here and is free text with an empty-name test. The bypass form
    // has the same property on page 2 with two fixed items and no such test, which is why the row
    // is not copied.
    Add(d, {Cn(0, "RatedCOP", "额定COP", FloatMin(0), {}, "COP"),
            Autosize(Cn(0, "RatedAirVolumeFlowRate", "额定空气流量", capacity, "m3/s")),
            Free(NotEmpty(0, "SupplyAirFanOperationMode", "空气供给风机的运行模式"))});
    Add(d, RowsFrom(bypass, {"CondenserType"}, 0));
    Add(d, RowsFrom(bypass, {"CondenserAirInletNodeName"}, 1));
    Add(d,
        {Cn(2, "FractionofAirFlowBypassedAroundCoil", "绕着盘管的空气流的比例", FloatRange(0, 1))});
    // The bypass coil's free-text curve rows, here each with its empty-name test.
    std::vector<FieldSpec> curves =
        RowsFrom(bypass,
                 {"TotalCoolingCapacityModifierCurvefunctionoftemperature",
                  "TotalCoolingCapacityModifierCurvefunctionofflowfraction",
                  "EnergyInputRatioModifierCurvefunctionoftemperature",
                  "EnergyInputRatioModifierCurvefunctionofflowfraction",
                  "PartLoadFractionCorrelationfunctionofpartloadratio"},
                 2);
    // The copied rows have no empty-name test of their own, so each gets one built from its label.
    // This changes only the copies in the local vector; the bypass form keeps its rows as they
    // are.
    for (FieldSpec& f : curves) f.check = LegacyName(f.labelCn + "不能为空");
    curves[1].check.message = "总制冷容量的修正曲线（温度的函数）不能为空";
    // Index 4 is the part-load row, the last of the five names requested above. Adding or
    // reordering names in that request would put this message on another row, so the index has to
    // be changed along with it.
    curves[4].check.message = "部分负荷相关性部分负荷率的函数 不能为空";
    Add(d, std::move(curves));
    Add(d, RowsFrom(bypass,
                    {"NominalTimeforCondensateRemovaltoBegin",
                     "RatioofInitialMoistureEvaporationRateandSteadystateLatentCapacity",
                     "MaximumONOFFCyclingRate", "LatentCapacityTimeConstant"},
                    2));
    // These rows share their properties with the bypass form but are labelled for low speed (低速).
    // The air flow and pump power rows are plain edit boxes without a check, where the bypass form
    // makes them autosize combos with a text check.
    Add(d, {Cn(2, "EvaporativeCondenserEffectiveness", "蒸发冷凝器的效率低速", FloatRange(0, 1),
               "dimensionless"),
            Cn(2, "EvaporativeCondenserAirVolumeFlowRate", "蒸发冷凝器的空气流量低速", {}, "m3/s"),
            Cn(2, "EvaporativeCondenserPumpRatedPowerConsumption", "蒸发冷凝器泵的额定功耗低速", {},
               "W")});
    // Seven rows stay in the first column: the bypassed air fraction, the five curves and the
    // condensate removal time. The other six of the 13 rows on this page follow in the second.
    TwoColumns(d, 2, "RatioofInitialMoistureEvaporationRateandSteadystateLatentCapacity");
    return d;
}

// ---- water-to-air heat pump coils ----

// Required float coefficients `prefix`1 .. `prefix`count on page 1, labelled
// "<en> n" / "<cn>n".
std::vector<FieldSpec> Coefficients(const std::string& prefix, int count, const std::string& en,
                                    const std::string& cn) {
    // The number is appended directly to the property and the Chinese label, but after a space in
    // the English one. With the prefix TotalCoolingCapacityCoefficient, n = 1 gives
    // TotalCoolingCapacityCoefficient1, "Total Cooling Capacity Coefficient 1" and 总的制冷量系数C1. A
    // count of zero gives no rows.
    std::vector<FieldSpec> rows;
    for (int n = 1; n <= count; ++n) {
        const std::string k = std::to_string(n);
        rows.push_back(Must(Line(1, prefix + k, en + " " + k, cn + k, Float())));
    }
    return rows;
}

FormDescription EquationFitCooling() {
    FormDescription d = Bilingual(
        "TFrmCOILWaterToAirHPEquationFitCooling", "DCoilWaterToAirHPEquationFitCooling",
        "Coil:Cooling:WaterToAirHeatPump:EquationFit", "水－空气热泵（方程拟合/供冷用）",
        {{"Primary info", "基本属性"}, {"Advanced Info", "高级属性"}, {"Link Node", "结点信息"}});
    // The name property differs between the two equation-fit forms: HPCNameofCoil here and
    // HPHNameofCoil in the heating form. This row has to stay first in the form, because the
    // heating form takes it by position.
    FieldSpec name = Line(0, "HPCNameofCoil", "Name of Coil", "盘管名称", NameCheck());
    name.star = true;
    Add(d,
        {name,
         Must(Autosize(Line(0, "RatedAirVolumetricFlowRate", "Rated Air Volumetric Flow Rate",
                            "额定空气流量", FloatMin(0), "m3/s"))),
         Must(Autosize(Line(0, "RatedWaterVolumetricFlowRate", "Rated Water Volumetric Flow Rate",
                            "额定水流量", FloatMin(0), "m3/s"))),
         Must(Autosize(Line(0, "RatedTotalCoolingCapacity", "Rated Total Cooling Capacity",
                            "额定总的制冷量", FloatMin(0), "W"))),
         Must(Autosize(Line(0, "RatedSensibleCoolingCapacity", "Rated Sensible Cooling Capacity",
                            "额定潜热制冷量", FloatMin(0), "W"))),
         Must(Line(0, "RatedCoolingPowerConsumption", "Rated Cooling Coefficient of Performance",
                   "额定的制冷曲线系数", FloatMin(0))),
         Line(0, "NominalTimeforCondensateRemovaltoBegin",
              "Nominal Time for Condensate Removal to Begin", "冷凝水开始排出的名义时间",
              FloatRange(0, 3000)),
         Line(0, "RatioofInitialMoistureEvaporationRateandSCapacity",
              "Ratio of Initial Moisture Evaporation Rate and Steady-state Latent Capacity",
              "初始的湿度蒸发率和稳态潜热力的比值", FloatRange(0, 5))});
    // The three coefficient groups put 5 + 6 + 5 = 16 rows on page 1. Each count has to match the
    // numbered properties of the data class, since every generated row is required.
    Add(d, Coefficients("TotalCoolingCapacityCoefficient", 5, "Total Cooling Capacity Coefficient",
                        "总的制冷量系数C"));
    Add(d, Coefficients("SensibleCoolingCapacityCoefficient", 6,
                        "Sensible Cooling Capacity Coefficient", "潜热制冷量系数C"));
    Add(d, Coefficients("CoolingPowerConsumptionCoefficient", 5,
                        "Cooling Power Consumption Coefficient", "制冷功耗系数C"));
    // The first element spells out the array type so that the loop can deduce it; the others are
    // plain braced lists converted to that type. Each entry holds property, English label and
    // Chinese label, in the order in which the binding unpacks them.
    for (const auto& [prop, en, cn] :
         {std::array<const char*, 3>{"CoilWaterInletNodeName", "Coil Water Inlet Node Name",
                                     "盘管进水点"},
          {"CoilWaterOutletNodeName", "Coil Water Outlet Node Name", "盘管出水点"},
          {"CoilAirInletNodeName", "Coil Air Inlet Node Name", "盘管进风点"},
          {"CoilAirOutletNodeName", "Coil Air Outlet Node Name", "盘管出风点"}})
        d.fields.push_back(Must(Line(2, prop, en, cn, Text())));
    // The split name is one generated by Coefficients, the prefix followed by 1. The 5 total and 6
    // sensible coefficients stay in the first column and the 5 power coefficients fill the second.
    TwoColumns(d, 1, "CoolingPowerConsumptionCoefficient1");
    return d;
}

FormDescription EquationFitHeating(const FormDescription& cooling) {
    FormDescription d =
        Bilingual("TFrmCOILWaterToAirHPEquationFitHeating", "DCoilWaterToAirHPEquationFitHeating",
                  "Coil:Heatling:WaterToAirHeatPump:EquationFit", "水－空气热泵（方程拟合/供热用）",
                  cooling.pages);
    // Takes the first row of the cooling form, so that form must not be empty and must begin with
    // its name row. The copy keeps label, check and star; only the property it is bound to is
    // replaced.
    FieldSpec name = cooling.fields.front();
    name.prop = "HPHNameofCoil";
    Add(d, {name});
    Add(d, RowsFrom(cooling, {"RatedAirVolumetricFlowRate", "RatedWaterVolumetricFlowRate"}, 0));
    Add(d, {Must(Autosize(Line(0, "RatedHeatingCapacity", "Rated Heating Capacity", "额定制热量",
                               FloatMin(0), "W"))),
            Must(Line(0, "RatedHeatingPowerConsumption", "Rated Heating Coefficient of Performance",
                      "额定制热曲线系数", FloatMin(0)))});
    Add(d, Coefficients("HeatingCapacityCoefficient", 5, "Heating Capacity Coefficient",
                        "额定的制热量系数C"));
    Add(d, Coefficients("HeatingPowerConsumptionCoefficient", 5,
                        "Heating Power Consumption Coefficient", "制热功耗系数C"));
    // The four node rows are taken from the cooling form with their required checks. Page 2 is the
    // Link Node page in both forms, because the page list is copied from the cooling form as well.
    Add(d, RowsFrom(cooling,
                    {"CoilWaterInletNodeName", "CoilWaterOutletNodeName", "CoilAirInletNodeName",
                     "CoilAirOutletNodeName"},
                    2));
    return d;
}

// The plain rows "Parameter<n>" / "参数<n>" of the parameter-estimation forms.
std::vector<FieldSpec> NumberedParameters(int first, int last) {
    // Both bounds are included, so (6, 10) gives the five rows Parameter6 to Parameter10, and
    // first greater than last gives none. The rows go on page 2 and must be added after the named
    // parameters to continue their numbering on screen.
    std::vector<FieldSpec> rows;
    for (int n = first; n <= last; ++n)
        rows.push_back(
            HoldsNumber(Cn(2, "Parameter" + std::to_string(n), "参数" + std::to_string(n))));
    return rows;
}

// The parameter-estimation forms: no checks, no lists; they open on 高级属性.
FormDescription ParameterEstimationCooling() {
    FormDescription d = ChineseOnly("TFrmCOIL_WaterToAirHP_ParameterEstimation_Cooling",
                                    "DCoil_WaterToAirHP_ParameterEstimation_Cooling",
                                    "水－空气热泵（参数估计/供冷用）");
    d.openPage = 2;
    // Named parameters 1 to 5 carry their meaning in both property and label. The numbered ones
    // added below have only a number, so the two groups together must cover 1 to 10 without a gap
    // or a repeat.
    Add(d, {Cn(0, "HeatPumpCoolingCoilName", "热泵制冷盘管名称"),
            Box(Cn(0, "CompressorType", "压缩机类型"), {"Reciprocating", "Rotary", "Scroll"}),
            Free(Cn(0, "SourceSideFluidname", "源侧的流体名称")),
            Free(Cn(0, "RefrigerantType", "制冷剂类型")),
            Cn(0, "DesignSourceSideFlowRateofHeatPump", "热泵源侧的设计流量", {}, "m3/s"),
            Cn(0, "NominalHPCoolingCoilCapacity", "热泵冷盘管的名义容量", {}, "W"),
            Cn(1, "HeatPumpCoolingCoilWaterInletNodeName", "热泵冷盘管的进水点"),
            Cn(1, "HeatPumpCoolingCoilWaterOutletNodeName", "热泵冷盘管的出水点"),
            Cn(1, "CoolingCoilAirInletNodeName", "冷盘管进风点"),
            Cn(1, "CoolingCoilAirOutletNodeName", "冷盘管出风点"),
            Cn(2, "NominalTimeforCondensateRemovaltoBegin", "冷凝水开始排出的名义时间", {}, "s"),
            Cn(2, "RatioofInitialMoistureEvaporationRateandSteadystateLatentCap",
               "初始的湿度蒸发率和稳态潜热力的比值", {}, "dimensionless"),
            Cn(2, "HighPressureCutOff", "高压切断上限", {}, "Pa"),
            Cn(2, "LowPressureCutOff", "低压切断下限", {}, "Pa"),
            HoldsNumber(Cn(2, "Parameter1LoadSideOutsideSurfaceHeatTransferCoefficient",
                           "参数1（负荷侧外表面传热系数）")),
            Cn(2, "Parameter2LoadSideTotalHeatTransferCoefficient", "参数2（负荷侧总传热系数）", {},
               "W/K"),
            Cn(2, "Parameter3SuperheatTemperature", "参数3（过热温度）", {}, "C"),
            Cn(2, "Parameter4CompressorPowerLosses", "参数4（压缩机功率损失）", {}, "W"),
            HoldsNumber(Cn(2, "Parameter5CompressorEfficiency", "参数5（压缩机效率）"))});
    Add(d, NumberedParameters(6, 10));
    // The condensate, moisture and two pressure rows form the first column. The second starts at
    // parameter 1 and holds all ten parameters.
    TwoColumns(d, 2, "Parameter1LoadSideOutsideSurfaceHeatTransferCoefficient");
    return d;
}

// The heating twin: its rows are captioned after the heating fields (the
// parameters mean other things than the cooling coil's).
FormDescription ParameterEstimationHeating(const FormDescription& cooling) {
    FormDescription d = ChineseOnly("TFrmCOIL_WaterToAirHP_ParameterEstimation_Heating",
                                    "DCoil_WaterToAirHP_ParameterEstimation_Heating",
                                    "水－空气热泵（参数估计/供热用）");
    d.openPage = 2;
    Add(d, {Cn(0, "HeatPumpHeatingCoilName", "热泵制热盘管名称")});
    // Only rows whose property and label do not mention the cooling coil can be copied. Name,
    // capacity and nodes have heating properties of their own and are written out around these
    // copies.
    Add(d, RowsFrom(cooling,
                    {"CompressorType", "SourceSideFluidname", "RefrigerantType",
                     "DesignSourceSideFlowRateofHeatPump"},
                    0));
    Add(d, {Cn(0, "NominalHPHeatingCoilCapacity", "热泵热盘管的名义容量", {}, "W"),
            Cn(1, "HeatPumpHeatingCoilWaterInletNodeName", "热泵热盘管的进水点"),
            Cn(1, "HeatPumpHeatingCoilWaterOutletNodeName", "热泵热盘管的出水点"),
            Cn(1, "HeatingCoilAirInletNodeName", "热盘管进风点"),
            Cn(1, "HeatingCoilAirOutletNodeName", "热盘管出风点")});
    Add(d, RowsFrom(cooling, {"HighPressureCutOff", "LowPressureCutOff"}, 2));
    // Parameters cannot be copied by number. Total heat transfer is parameter 2 in the cooling
    // form and parameter 1 here, and the later named ones shift down likewise, so compressor
    // efficiency moves from 5 to 4. Numbered rows therefore start at 5 and end at 9.
    Add(d, {Cn(2, "Parameter1LoadSideTotalHeatTransferCoefficient", "参数1（负荷侧总传热系数）", {},
               "W/K"),
            Cn(2, "Parameter2SuperheatTemperature", "参数2（过热温度）", {}, "C"),
            Cn(2, "Parameter3CompressorPowerLosses", "参数3（压缩机功率损失）", {}, "W"),
            HoldsNumber(Cn(2, "Parameter4CompressorEfficiency", "参数4（压缩机效率）"))});
    Add(d, NumberedParameters(5, 9));
    TwoColumns(d, 2, "Parameter1LoadSideTotalHeatTransferCoefficient");
    return d;
}

}  // namespace

// Adds nine forms to the catalog in four groups. In each group the base form is built first, the
// forms that copy its rows are built from it, and only then is the base itself moved into the
// catalog.
void RegisterDxCoilForms(FormCatalog& forms) {
    FormDescription cooling = CoolingDxSingleSpeed();
    forms.Add(HeatingDxSingleSpeed(cooling));
    // The move has to come after the heating form is built. Done earlier, RowsFrom would search a
    // moved-from description whose rows may be gone. The same order applies to bypass, fitCooling
    // and estCooling below.
    forms.Add(std::move(cooling));
    FormDescription bypass = BypassFactorCoil();
    forms.Add(MultiModeCoil(bypass));
    forms.Add(CoilPerformance(bypass));
    forms.Add(std::move(bypass));
    FormDescription fitCooling = EquationFitCooling();
    forms.Add(EquationFitHeating(fitCooling));
    forms.Add(std::move(fitCooling));
    FormDescription estCooling = ParameterEstimationCooling();
    forms.Add(ParameterEstimationHeating(estCooling));
    forms.Add(std::move(estCooling));
}

}  // namespace plenarium::forms
