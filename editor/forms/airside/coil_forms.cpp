// Water, steam, electric and gas coil forms. The chilled-water, electric and
// simple hot-water coils are bilingual; the steam, gas, desuperheater,
// detailed flat and heat-exchanger-assisted coils are the older Chinese-only
// forms with legacy checks.
#include <array>
#include <initializer_list>

#include "editor/formkit/form_description.h"
#include "editor/forms/airside/airside_forms.h"

namespace plenarium::forms {

namespace {

using C = ControlKind;

const std::vector<std::string> kAutosize = {"autosize"};

FieldSpec Edit(std::string prop, std::string en, std::string cn, FieldCheck check = {},
               std::string unit = {}) {
    return {.prop = std::move(prop),
            .labelEn = std::move(en),
            .labelCn = std::move(cn),
            .unit = std::move(unit),
            .check = std::move(check)};
}

// The row as a combo box with fixed items and, when given, a drop-down list.
FieldSpec AsCombo(FieldSpec f, std::vector<std::string> items = {}, ListSource list = {}) {
    f.control = C::Combo;
    f.choices = std::move(items);
    f.list = std::move(list);
    return f;
}

// A float combo offering "autosize".
FieldSpec Autosized(std::string prop, std::string en, std::string cn, std::string unit,
                    FieldCheck check = Float()) {
    return AsCombo(
        Edit(std::move(prop), std::move(en), std::move(cn), std::move(check), std::move(unit)),
        kAutosize);
}

FieldSpec Starred(FieldSpec f) {
    f.star = true;
    return f;
}

FieldSpec WithCheck(FieldSpec f, FieldCheck check) {
    f.check = std::move(check);
    return f;
}

// Appends rows to page `page` of the form.
void Put(FormDescription& d, int page, std::vector<FieldSpec> rows) {
    for (FieldSpec& f : rows) {
        f.page = page;
        d.fields.push_back(std::move(f));
    }
}

// The text check of the Chinese-only forms: type "alpha", nothing parsed.
FieldCheck Alpha(bool required) {
    return {.kind = CheckKind::Field, .type = "alpha", .required = required};
}

// A row of a Chinese-only form. Its field check is the legacy variant, named
// by the label or by `caption` where the form gives another one.
FieldSpec Cn(std::string prop, std::string cn, FieldCheck check = {}, std::string unit = {},
             std::string caption = {}) {
    if (check.kind == CheckKind::Field)
        check = Legacy(std::move(check), caption.empty() ? cn : std::move(caption));
    return Edit(std::move(prop), {}, std::move(cn), std::move(check), std::move(unit));
}

// A Chinese-only row whose only check is the legacy empty-name test; the
// message is the label followed by "不能为空" unless given.
FieldSpec CnMust(std::string prop, std::string cn, std::string unit = {},
                 std::string message = {}) {
    if (message.empty()) message = cn + "不能为空";
    return Cn(std::move(prop), std::move(cn), LegacyName(std::move(message)), std::move(unit));
}

// Chinese-only number rows without a check: property, label, unit.
std::vector<FieldSpec> Plain(std::initializer_list<std::array<const char*, 3>> rows) {
    std::vector<FieldSpec> out;
    for (const auto& [prop, cn, unit] : rows) out.push_back(HoldsNumber(Cn(prop, cn, {}, unit)));
    return out;
}

// A form's frame; without an English caption it is a Chinese-only form in a
// sizeable window.
FormDescription Form(std::string formClass, std::string dataClass, std::string en, std::string cn,
                     std::vector<PageSpec> pages) {
    const bool legacy = en.empty();
    return {.formClass = std::move(formClass),
            .dataClass = std::move(dataClass),
            .captionEn = std::move(en),
            .captionCn = std::move(cn),
            .pages = std::move(pages),
            .legacy = legacy,
            .sizeable = legacy};
}

// The pages of the Chinese-only forms, the first `count` of them.
std::vector<PageSpec> LegacyPages(size_t count) {
    static const std::vector<PageSpec> pages = {
        {"", "基本属性"}, {"", "结点属性"}, {"", "高级属性"}};
    return {pages.begin(), pages.begin() + count};
}

FormDescription WaterCooling() {
    FormDescription d =
        Form("TFrmCOIL_Water_Cooling", "DCoiL_Water_Cooling", "Coil:Water:Cooling",
             "水冷盘管属性编辑窗口",
             {{"Primary info", "基本属性"}, {"Link Node", "结点"}, {"Advanced Info", "高级属性"}});
    FieldSpec schedule =
        Starred(AsCombo(Edit("AvailableSchedule", "Available Schedule", "运行时间表", Text(true)),
                        {}, ListOf("Schedules")));
    schedule.sorted = true;
    Put(d, 0,
        {Starred(Edit("CoilName", "Coil Name", "盘管名称", NameCheck())), schedule,
         Autosized("DesignWaterFlowRateofCoil", "Design Water Flow Rate of Coil",
                   "盘管的设计水流量", "m3/s"),
         Autosized("DesignAirVolumeFlowRate", "Design Air Volume Flow Rate", "盘管的设计空气流量",
                   "m3/s"),
         Autosized("DesignInletWaterTemperature", "Design Inlet Water Temperature", "设计进水温度",
                   "C"),
         Autosized("DesignInletAirTemperature", "Design Inlet Air Temperature", "设计进风温度",
                   "C"),
         Autosized("DesignOutletAirTemperature", "Design Outlet Air Temperature", "设计出风温度",
                   "C"),
         Autosized("DesignInletAirHumidityRatio", "Design Inlet Air Humidity Ratio", "设计进风湿度",
                   "kg-H2O/kg-air"),
         Autosized("DesignOutletAirHumidityRatio", "Design Outlet Air Humidity Ratio",
                   "设计出风湿度", "kg-H2O/kg-air")});
    std::vector<FieldSpec> nodes;
    for (const auto& [prop, en, cn] :
         {std::array<const char*, 3>{"CoilWaterInletNode", "Coil Water Inlet Node", "盘管进水点"},
          {"CoilWaterOutletNode", "Coil Water Outlet Node", "盘管出水点"},
          {"CoilAirInletNode", "Coil Air Inlet Node", "盘管进风点"},
          {"CoilAirOutletNode", "Coil Air Outlet Node", "盘管出风点"}})
        nodes.push_back(Starred(Edit(prop, en, cn, Text(true))));
    Put(d, 1, std::move(nodes));
    Put(d, 2,
        {AsCombo(Edit("TypeofAnalysis", "Type of Analysis", "分析类型", Text()),
                 {"SIMPLEANALYSIS", "DETAILEDANALYSIS"}),
         AsCombo(Edit("HeatExchangerConfiguration", "Heat Exchanger Configuration", "热回收器结构",
                      Text()),
                 {"CROSSFLOW", "COUNTERFLOW"}),
         AsCombo(Edit("NameofWaterStorageTankforCondensateCollection",
                      "Name of Condensate Collection Tank", "凝结水收集水箱名称"),
                 {}, Picker(ListSource::WaterTanks))});
    return d;
}

const std::vector<PageSpec> kHeatingPages = {{"Primary Info", "基本属性"},
                                             {"Link Node", "结点属性"}};

FormDescription ElectricHeating(const FormDescription& cooling) {
    FormDescription d = Form("TFrmCOIL_Electric_Heating", "DCoil_Electric_Heating",
                             "Coil:Electric:Heating", "电加热盘管", kHeatingPages);
    Put(d, 0, RowsFrom(cooling, {"CoilName", "AvailableSchedule"}, 0));
    // The schedule is optional here and shows no star.
    d.fields.back().star = false;
    d.fields.back().check = Text();
    Put(d, 0,
        {Edit("EfficiencyoftheCoil", "Efficiency of the Coil", "盘管效率", FloatRange(0, 1)),
         Autosized("NominalCapacityoftheCoil", "Nominal Capacity of the Coil", "盘管的名义容量",
                   "W")});
    Put(d, 1, RowsFrom(cooling, {"CoilAirInletNode", "CoilAirOutletNode"}, 1));
    // Starred, yet an empty setpoint node passes.
    Put(d, 1,
        {Starred(
            Edit("CoilTempSetpointNode", "Coil Temp Setpoint Node", "盘管的温度控制点", Text()))});
    return d;
}

FormDescription SimpleHeating(const FormDescription& cooling, const FormDescription& electric) {
    FormDescription d = Form("TFrmCOIL_Water_SimpleHeating", "DCoil_Water_SimpleHeating",
                             "Coil:Water:SimpleHeating", "普通加热器", kHeatingPages);
    Put(d, 0, RowsFrom(electric, {"CoilName", "AvailableSchedule"}, 0));
    Put(d, 0,
        {Autosized("UAoftheCoil", "UA of the Coil", "盘管的UA值", "W/K"),
         Autosized("MaxWaterFlowRateofCoil", "Max Water Flow Rate of Coil", "盘管的最大水流量",
                   "m3/s"),
         AsCombo(Edit("CoilPerformanceInputMethod", "Coil Performance Input Method",
                      "盘管性能输入模式"),
                 {"UFactorTimesAreaAndDesignWaterFlowRate", "NominalCapacity"}),
         Autosized("NominalCapacity", "Nominal Capacity", "名义容量", "W", FloatMin(0))});
    Put(d, 0, RowsFrom(cooling, {"DesignInletWaterTemperature", "DesignInletAirTemperature"}, 0));
    Put(d, 0,
        {Autosized("DesignOutletWaterTemperature", "Design Outlet Water Temperature",
                   "设计出水温度", "C")});
    Put(d, 0, RowsFrom(cooling, {"DesignOutletAirTemperature"}, 0));
    Put(d, 0,
        {Edit("RatedRatioforAirandWaterConvection", "Rated Ratio for Air and Water Convection",
              "空气和水对流的额定比例", FloatMin(0))});
    Put(d, 1,
        RowsFrom(
            cooling,
            {"CoilWaterInletNode", "CoilWaterOutletNode", "CoilAirInletNode", "CoilAirOutletNode"},
            1));
    return d;
}

FormDescription SteamHeating() {
    FormDescription d = Form("TFrmCOIL_Steam_AirHeating", "DCoil_Steam_AirHeating", {},
                             "蒸气加热盘管", LegacyPages(2));
    Put(d, 0,
        {Cn("CoilName", "盘管名称", Alpha(true)),
         AsCombo(Cn("AvailableSchedule", "运行时间表", Alpha(true)), {}, ListOf("Schedules")),
         AsCombo(Cn("MaxSteamVolumeFlowRate", "最大蒸气流量", FloatMin(0), "m3/s", "最大蒸汽流量"),
                 kAutosize),
         Cn("DegreeofSubcoolinginCoil", "盘管的过冷度", FloatRange(1, 5), "C"),
         Cn("DegreeofLoopSubcooling", "环路的过冷度", FloatRange(10, 20), "C"),
         AsCombo(Cn("TypeofCoilControlorlocation", "盘管的控制类型或位置"),
                 {"TEMPERATURESETPOINTCONTROL", "ZONELOADCONTROL"}),
         Cn("CoilTempSetpointNode", "盘管的温度控制点")});
    Put(d, 1,
        {Cn("CoilWaterInletNode", "盘管进水点", Alpha(true)),
         Cn("CoilWaterOutletNode", "盘管出水点", Alpha(true)),
         Cn("CoilAirInletNode", "盘管进风点", Alpha(true)),
         Cn("CoilAirOutletNode", "盘管出风点", Alpha(true))});
    return d;
}

// The gas coil: its own data, the ten fields of the engine's gas coil.
FormDescription GasHeating(const FormDescription& steam) {
    FormDescription d =
        Form("TFrmCOIL_Gas_Heating", "DCoil_Gas_Heating", {}, "气加热盘管", LegacyPages(2));
    Put(d, 0, RowsFrom(steam, {"CoilName", "AvailableSchedule"}, 0));
    Put(d, 0,
        {AsCombo(Cn("NominalCapacityoftheCoil", "盘管的名义容量", {}, "W"), kAutosize),
         Cn("GasBurnerEfficiencyoftheCoil", "盘管的气体燃烧效率", FloatRange(0, 1), "",
            "气体燃烧效率"),
         Cn("CoilTempSetpointNode", "盘管温度设定点名称"),
         HoldsNumber(Cn("ParasiticElectricLoad", "附加电负荷")),
         AsCombo(Cn("Partloadfractioncorrelation", "部分负荷率修正曲线")),
         Cn("ParasiticGasLoad", "附加燃气负荷", {}, "W")});
    Put(d, 1, RowsFrom(steam, {"CoilAirInletNode", "CoilAirOutletNode"}, 1));
    TwoColumns(d, 0);
    return d;
}

FormDescription HeatExchangerAssisted() {
    FormDescription d =
        Form("TFrmCOIL_Water_CoolingHeatExchangerAssisted",
             "DCoil_Water_CoolingHeatExchangerAssisted", {}, "换热器辅助表冷器", LegacyPages(0));
    Put(d, 0,
        {CnMust("NameOfTheHeatExchangerAssistedCoolingCoil", "换热器辅助表冷器的名称"),
         AsCombo(CnMust("HeatExchangerType", "换热器的类型", {}, "换热器的类型的名称不能为空"),
                 {"HeatExchanger:AirToAir:FlatPlate", "HeatExchanger:AirToAir:SensibleAndLatent"}),
         CnMust("HeatExchangerName", "换热器的名称", {}, "换热器的名字名称不能为空"),
         AsCombo(CnMust("CoolingCoilType", "表冷器的类型"),
                 {"Coil:Cooling:Water", "Coil:Cooling:Water:DetailedGeometry"}),
         AsCombo(CnMust("CoolingCoilName", "表冷器的名称", {}, "表冷器的类型名称不能为空"))});
    return d;
}

FormDescription DesuperheaterHeating(const FormDescription& steam) {
    FormDescription d =
        Form("TFrmCOIL_Water_DesuperheaterHeating", "DCoiL_Water_DesuperheaterHeating", {},
             "过热蒸气加热盘管", LegacyPages(3));
    FieldCheck flow = FloatMin(0);
    flow.required = true;
    Put(d, 0, RowsFrom(steam, {"CoilName"}, 0));
    Put(d, 0,
        {AsCombo(Cn("AvailabilityScheduleName", "运行时间表"), {}, ListOf("Schedules")),
         CnMust("RatedInletWaterTemperature", "额定进水温度", "C"),
         CnMust("RatedOutdoorAirTemperature", "额定室外温度", "C", "室外温度不能为空"),
         CnMust("MaximumInletWaterTemperatureforHeatReclaim", "热回收的最大进水水温", "C"),
         AsCombo(CnMust("HeatingSourceType", "热源类型"),
                 {"Coil:Cooling:DX:SingleSpeed", "Coil:Cooling:DX:TwoSpeed",
                  "Coil:Cooling:DX:TwoStageWithHumidityControlMode", "Refrigeration:CompressorRack",
                  "Refrigeration:Condenser:AirCooled", "Refrigeration:Condenser:EvaporativeCooled",
                  "Refrigeration:Condenser:WaterCooled"}),
         AsCombo(CnMust("HeatingSourceName", "热源名称")),
         Cn("DesuperheaterWaterVolumetricFlowRate", "过热水的流量", flow, "m3/s", "过热水流量")});
    Put(d, 1,
        {CnMust("DesuperheaterWaterInletNodeName", "过热水的进水点"),
         CnMust("DesuperheaterWaterOutletNodeName", "过热水的出水点")});
    Put(d, 2,
        {CnMust("DesuperheaterCoilSetPointTemperatureScheduleName",
                "过热蒸气加热盘管的温度设定时间表"),
         Cn("DeadBandTemperatureDifference", "温差范围", FloatRange(0, 20), "deltaC"),
         Cn("RatedHeatReclaimRecoveryEfficiency", "额定热回收范围", FloatRange(0, 0.3f)),
         AsCombo(CnMust("HeatReclaimEfficiencyModifierCurveNamefunctionoftemperature",
                        "热回收效率修正曲线名称（温度的函数）")),
         AsCombo(Cn("WaterHeaterTankType", "加热水箱类型"), {"WaterHeater:Mixed"}),
         CnMust("WaterHeaterTankName", "加热水箱名称"),
         Cn("WaterPumpPower", "水泵的功率", FloatMin(0), "W"),
         HoldsNumber(Cn("FractionofPumpHeattoWater", "泵的发热量散到水的比例")),
         Cn("OnCycleParasiticElectricLoad", "循环时的附加电负荷", FloatMin(0), "W"),
         Cn("OffCycleParasiticElectricLoad", "不循环时的附加电负荷", FloatMin(0), "W")});
    return d;
}

FormDescription DetailedFlatCooling(const FormDescription& steam) {
    FormDescription d =
        Form("TFrmCOIL_Water_DetailedFlatCooling", "DCoiL_Water_DetailedFlatCooling", {},
             "详细肋片式表冷器", LegacyPages(3));
    Put(d, 0, RowsFrom(steam, {"CoilName", "AvailableSchedule"}, 0));
    d.fields.back().check = {};  // the schedule has no check here
    Put(d, 0,
        Plain({{"MaxWaterFlowRateofCoil", "盘管的最大水流量", ""},
               {"TubeOutsideSurfArea", "管的外侧面积", "m2"},
               {"TotalTubeInsideArea", "管的内侧总面积", "m2"},
               {"FinSurfaceArea", "翅片表面积", "m2"},
               {"MinimumAirFlowArea", "最小空气流面积", "m2"},
               {"CoilDepth", "盘管深度", "m"}}));
    std::vector<FieldSpec> nodes;
    for (const FieldSpec& f : RowsFrom(
             steam,
             {"CoilWaterInletNode", "CoilWaterOutletNode", "CoilAirInletNode", "CoilAirOutletNode"},
             1))
        nodes.push_back(WithCheck(f, LegacyName(f.labelCn + "不能为空")));
    Put(d, 1, std::move(nodes));
    Put(d, 2,
        Plain({{"FinDiameter", "翅片直径", ""},
               {"FinThickness", "翅片厚度", ""},
               {"TubeInsideDiameter", "管的内直径", ""},
               {"TubeOutsideDiameter", "管的外直径", ""},
               {"TubeThermalConductivity", "管的导热系数", ""},
               {"FinThermalConductivity", "翅片的导热系数", ""},
               {"FinSpacing", "翅片的间隔", ""},
               {"TubeDepthSpacing", "管的间距", ""},
               {"NumberofTubeRows", "管的排数", ""},
               {"NumberofTubesperRow", "每排管的数量", ""}}));
    Put(d, 2, {AsCombo(Cn("NameofWaterStorageTankforCondensateCollection", "凝结水收集水箱名称"))});
    TwoColumns(d, 0);
    TwoColumns(d, 2);
    return d;
}

}  // namespace

void RegisterCoilForms(FormCatalog& forms) {
    const FormDescription cooling = WaterCooling();
    const FormDescription electric = ElectricHeating(cooling);
    const FormDescription steam = SteamHeating();
    forms.Add(SimpleHeating(cooling, electric));
    forms.Add(GasHeating(steam));
    forms.Add(HeatExchangerAssisted());
    forms.Add(DesuperheaterHeating(steam));
    forms.Add(DetailedFlatCooling(steam));
    forms.Add(cooling);
    forms.Add(electric);
    forms.Add(steam);
}

}  // namespace plenarium::forms
