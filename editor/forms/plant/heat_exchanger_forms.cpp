// Heat exchanger forms: the flat-plate and generic air-to-air exchangers, the
// balanced-flow desiccant exchanger and its performance data, and the
// hydronic, plate and waterside-economizer free-cooling exchangers.
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/formkit/form_description.h"
#include "editor/formkit/property_form.h"
#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

using C = ControlKind;

constexpr const char* kPerformanceNode =
    "THeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1";

// A starred combo of the document's schedules, sorted, that must not be empty.
FieldSpec ScheduleRequired(std::string prop, std::string en, std::string cn) {
    return Star(Sorted(Combo(Row(std::move(prop), std::move(en), std::move(cn), "", Text(true)), {},
                             ListOf("Schedules"))));
}

// A starred edit box of `page` that must not be empty.
FieldSpec RequiredEdit(std::string prop, std::string en, std::string cn, int page) {
    return Star(Row(std::move(prop), std::move(en), std::move(cn), "", Text(true), page));
}

FormDescription FlatPlate() {
    FormDescription d =
        Head("TFrmHeatExchanger_AirToAir_FlatPlate", "DHeatExchanger_AirToAir_FlatPlate",
             "HEAT EXCHANGER:AIR TO AIR:FLAT PLATE", "空气-空气板式热回收器",
             {{"Primary info", "基本属性"}, {"Link node", "连接点信息"}});
    d.sizeable = true;
    Append(d, {
                  Star(Row("Name", "Name", "名称", "", NameCheck())),
                  ScheduleRequired("AvailableSchedule", "Available Schedule", "运行时间表"),
                  Combo(Row("FlowArrangement", "Flow arrangement", "流动组织", "", {}),
                        {"CounterFlow", "ParallelFlow", "CrossFlowBothUnmixed"}),
                  Combo(Row("EconomizerLockOut", "Economizer lockout", "经济器旁通", "", {}),
                        {"Yes", "No"}),
                  Row("HARatio", "HA ratio", "HA比例", "", FloatMin(0)),
                  Row("NominalSupplyAirFlowRate", "Nominal supply air flow rate", "名义送风量",
                      "m3/s", FloatMin(0)),
                  Row("NominalSupplyAirInletTemperature", "Nominal supply air inlet temp",
                      "名义送风进风温度", "C", Float()),
                  Row("NominalSupplyAirOutletTemperature", "Nominal supply air outlet temp",
                      "名义送风出风温度", "C", Float()),
                  Row("NominalSecondaryAirFlowRate", "Nominal secondary air flow rate",
                      "名义二次风流量", "m3/s", FloatMin(0)),
                  Row("NominalSecondaryAirInletTemperature", "Nominal secondary air inlet temp",
                      "名义二次风进风温度", "C", Float()),
                  Row("NominalElectricPower", "Nominal electric power", "名义电功率", "W", Float()),
                  Row("SupplyAirInletNode", "Supply air inlet node", "送风进风点", "", Text(), 1),
                  Row("SupplyAirOutletNode", "Supply air outlet node", "送风出风点", "", Text(), 1),
                  Row("SecondaryAirInletNode", "Secondary air inlet node", "二次风进风点", "",
                      Text(), 1),
                  Row("SecondaryAirOutletNode", "Secondary air outlet node", "二次风出风点", "",
                      Text(), 1),
              });
    return d;
}

FormDescription Generic(const FormDescription& flatPlate) {
    FormDescription d = Head(
        "TFrmHeatExchanger_AirToAir_Generic", "DHeatExchanger_AirToAir_Generic",
        "HEAT EXCHANGER:AIR TO AIR:GENERIC", "空气-空气全热回收器",
        {{"Primary info", "基本属性"}, {"Advanced info", "高级属性"}, {"Link node", "连接点信息"}});
    Append(
        d,
        {
            Star(Row("HeatExchangerName", "Heat exchanger name", "热回收器名称", "", NameCheck())),
            ScheduleRequired("AvailabilityScheduleName", "Availability schedule name",
                             "运行时间表"),
        });
    for (FieldSpec f :
         RowsFrom(flatPlate, {"NominalSupplyAirFlowRate", "NominalElectricPower"}, 0)) {
        if (f.prop == "NominalSupplyAirFlowRate") {
            f.star = true;
            f.check.required = true;
        }
        if (f.prop == "NominalElectricPower") f.check = FloatMin(0);
        d.fields.push_back(std::move(f));
    }
    // Four English labels are cut short, as the form shows them.
    auto effectiveness = [](std::string prop, std::string en, std::string cn) {
        return Row(std::move(prop), std::move(en), std::move(cn), "", FloatRange(0, 1), 1);
    };
    Append(
        d,
        {
            Combo(Row("SupplyAirOutletTemperatureControl", "Supply air outlet temperature control",
                      "是否控制送风出口温度", "", {}),
                  {"No", "Yes"}),
            Combo(Row("HeatExchangerType", "Heat exchanger type", "热交换器类型", "", {}),
                  {"Plate", "Rotary"}),
            Combo(Row("FrostControlType", "Frost control type", "除霜控制类型", "", {}),
                  {"None", "ExhaustAirRecirculation", "ExhaustOnly", "MinimumExhaustTemperature"}),
            Row("ThresholdTemperature", "Threshold temperature", "除霜开始温度", "C", Float()),
            Row("InitialDefrostTimeFraction", "Initial defrost time fraction", "最初除霜时间比例",
                "", FloatRange(0, 1)),
            Row("RateOfDefrostTimeFractionIncrease", "Rate of defrost time fraction increase",
                "除霜时间比例的上升", "", FloatMin(0)),
            Combo(Row("EconomizerLockout", "Economizer Lockout", "经济器锁定", "", {}),
                  {"Yes", "No"}),
            // Starred, yet it may stay empty.
            Star(effectiveness("SensibleEffectivenessAt100AirflowHeatingCondition",
                               "Sensible effectiveness at 100% airflow heating condition",
                               "供热工况100％空气流量时的显热换热效率")),
            effectiveness("LatentEffectivenessAt100AirflowHeatingCondition",
                          "Latent effectiveness at 100% airflow heating conditio",
                          "供热工况100％空气流量时的潜热换热效率"),
            effectiveness("SensibleEffectivenessAt75AirflowHeatingCondition",
                          "Sensible effectiveness at 75% airflow heating conditio",
                          "供热工况75％空气流量时的显热换热效率"),
            effectiveness("LatentEffectivenessAt75AirflowHeatingCondition",
                          "Latent effectiveness at 75% airflow heating conditio",
                          "供热工况75％空气流量时的潜热换热效率"),
            effectiveness("SensibleEffectivenessAt100AirflowCoolingCondition",
                          "Sensible effectiveness at 100% airflow cooling condition",
                          "供冷工况100％空气流量时的显热换热效率"),
            effectiveness("LatentEffectivenessAt100AirflowCoolingCondition",
                          "Latent effectiveness at 100% airflow cooling condition",
                          "供冷工况100％空气流量时的潜热换热效率"),
            effectiveness("SensibleEffectivenessAt75AirflowCoolingCondition",
                          "Sensible effectiveness at 75% airflow cooling condition",
                          "供冷工况75％空气流量时的显热换热效率"),
            effectiveness("LatentEffectivenessAt75AirflowCoolingCondition",
                          "Latent effectiveness at 75% airflow cooling condition",
                          "供冷工况75％空气流量时的潜热换热效率"),
            RequiredEdit("SupplyAirInletNodeName", "Supply air inlet node name", "送风进风点", 2),
            RequiredEdit("SupplyAirOutletNodeName", "Supply air outlet node nam", "送风出风点", 2),
            RequiredEdit("ExhaustAirInletNodeName", "Exhaust air inlet node name", "排风进风点", 2),
            RequiredEdit("ExhaustAirOutletNodeName", "Exhaust air outlet node name", "排风出风点",
                         2),
        });
    return d;
}

// The names of the drawn performance-data objects, last drawn first, as
// their data objects hold them; neither sorted nor de-duplicated.
std::vector<std::string> PerformanceNames(const TGraphDocument* doc) {
    std::vector<std::string> names;
    if (!doc) return names;
    for (int i = doc->Objects.Count() - 1; i >= 0; --i) {
        const auto* node = dynamic_cast<const TGraphNode*>(doc->Objects.Items(i));
        if (node && !node->IsLink() && !node->IsConnector() &&
            node->ClassName() == kPerformanceNode)
            names.push_back(node->DataName());
    }
    return names;
}

FormDescription DesiccantBalancedFlow() {
    FormDescription d =
        Head("TFrmHeatExchanger_Desiccant_BalancedFlow", "DHeatExchanger_Desiccant_BalancedFlow",
             "HeatExchanger:Desiccant:BalancedFlow", "风量平衡的除湿型热回收器",
             {{"Primary Property", "基本属性"}});
    Append(d, {
                  Star(Row("DesiccantHeatExchangerName", "Desiccant heat exchanger name",
                           "除湿型热回收器名称", "", NameCheck())),
                  ScheduleRequired("AvailabilityScheduleName", "Availability schedule name",
                                   "运行时间表"),
                  Combo(Row("HeatExchangerPerformanceType", "Heat exchanger performance type",
                            "换热器性能输入类型", "", {}),
                        {"HeatExchanger:Desiccant:BalancedFlow:PerformanceDataType1"}),
                  // Names a drawn performance object: no schedule or curve.
                  Combo(Row("HeatExchangerPerformanceName", "Heat exchanger performance name",
                            "换热器性能名称", "", {}),
                        {}, ListOf("Objects", kPerformanceNode)),
                  RequiredEdit("RegenerationAirInletNodeName", "Regeneration air inlet node name",
                               "再生空气进风点", 0),
                  RequiredEdit("RegenerationAirOutletNodeName", "Regeneration air outlet node name",
                               "再生空气出风点", 0),
                  RequiredEdit("ProcessAirInletNodeName", "Process air inlet node name",
                               "处理空气进风点", 0),
                  RequiredEdit("ProcessAirOutletNodeName", "Process air outlet node name",
                               "处理空气出风点", 0),
              });
    d.special = [](TPropertyForm& form) {
        auto* combo = dynamic_cast<TFormCombo*>(form.Control("HeatExchangerPerformanceName"));
        if (!combo) return;
        const TGraphDocument* doc = form.Document();
        combo->OnDropDown = [combo, doc] { combo->SetItems(PerformanceNames(doc)); };
    };
    return d;
}

// One pair of limits of a performance equation: the property and English
// label after "Minimum"/"Maximum", the Chinese label around "最小"/"最大".
struct Limit {
    const char* prop;
    const char* en;
    const char* cnBefore;
    const char* cnAfter;
    const char* unit;
    FieldCheck check;
    bool star = true;
};

void AppendLimits(FormDescription& d, const std::string& equationEn, const std::string& equationCn,
                  const std::vector<Limit>& limits, int page) {
    for (const Limit& l : limits)
        for (const auto& [en, cn] : {std::pair{"Minimum", "最小"}, std::pair{"Maximum", "最大"}}) {
            FieldSpec f =
                Row(en + std::string(l.prop), en + std::string(" ") + l.en + equationEn,
                    equationCn + "的" + l.cnBefore + cn + l.cnAfter, l.unit, l.check, page);
            f.star = l.star;
            d.fields.push_back(std::move(f));
        }
}

// Coeff1 .. Coeff8 of an equation, each required.
void AppendEquationCoefficients(FormDescription& d, const std::string& propTail,
                                const std::string& en, const std::string& cn, int page) {
    for (int i = 1; i <= 8; ++i) {
        const std::string n = std::to_string(i);
        d.fields.push_back(Star(
            Row("Coeff" + n + propTail, "Coeff" + n + en, cn + n, "", Required(Float()), page)));
    }
}

FormDescription DesiccantPerformance() {
    FormDescription d = Head("TFrmHeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1",
                             "DHeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1",
                             "HeatExchanger:Desiccant:BalancedFlow:PerformanceDataType1",
                             "风量平衡的除湿型热回收器（性能参数类型1）",
                             {{"Primary Property", "基本属性"},
                              {"Coeff for temperature equation", "温度方程系数"},
                              {"HT For temperature equation", "温度方程温湿度"},
                              {"Coeff for humidity ratio equation", "含湿量方程系数"},
                              {"HT For  humidity ratio equation", "含湿量方程温湿度"}});
    Append(d, {
                  Star(Row("Name", "Name", "名称", "", NameCheck())),
                  Row("NominalAirVolumeFlowRate", "Nominal air volume flow rate",
                      "名义空气体积流量", "m3/s", FloatMin(0)),
                  Star(Row("NominalAirFaceVelocity", "Nominal air face velocity", "名义迎面风速",
                           "m/s", Required(FloatRange(0, 6)))),
                  Row("NominalElectricPower", "Nominal electric power", "名义电功率", "W",
                      FloatMin(0)),
              });
    const FieldCheck value = Required(Float());
    const FieldCheck ratio = Required(FloatRange(0, 1));
    const FieldCheck percent = Required(FloatRange(0, 100));
    AppendEquationCoefficients(d, "ForTemperatureEquation", " for temperature equation",
                               "温度方程系数C", 1);
    AppendLimits(
        d, " for temperature equation", "温度方程",
        {
            {"RegenerationInletAirHumidityRatioForTemperatureEquation",
             "regeneration inlet air humidity ratio", "再生空气进风", "含湿量", "kg/kg",
             FloatRange(0, 1), false},
            {"RegenerationInletAirTemperatureForTemperatureEquation",
             "regeneration inlet air temperature", "再生空气进风", "温度", "C", value},
            {"ProcessInletAirHumidityRatioForTemperatureEquation",
             "process inlet air humidity ratio", "处理空气进风", "湿度", "kg/kg", ratio},
            {"ProcessInletAirTemperatureForTemperatureEquation", "process inlet air temperature",
             "处理空气进风", "温度", "C", value},
            {"RegenerationAirVelocityForTemperatureEquation", "regeneration air velocity",
             "再生空气进风", "风速", "m/s", Required(FloatMin(0))},
            {"RegenerationOutletAirTemperatureForTemperatureEquation",
             "regeneration outlet air temperature", "再生空气出风", "温度", "C", value},
            {"RegenerationInletAirRelativeHumidityForTemperatureE",
             "regeneration inlet air relative humidity", "再生空气进风", "相对湿度", "percent",
             percent},
            {"ProcessInletAirRelativeHumidityForTemperatureEquation",
             "process inlet air relative humidity", "处理空气进风", "相对湿度", "percent", percent},
        },
        2);
    AppendEquationCoefficients(d, "ForHumidityRatioEquation", " for humidity ratio equation",
                               "含湿量方程系数C", 3);
    AppendLimits(
        d, " for humidity ratio equation", "含湿量方程",
        {
            {"RegenerationInletAirHumidityRatioForHumidityRatioE",
             "regeneration inlet air humidity ratio", "再生空气进风", "含湿量", "kg/kg", ratio},
            {"RegenerationInletAirTemperatureForHumidityRatioEquation",
             "regeneration inlet air temperature", "再生空气进风", "温度", "C", value},
            {"ProcessInletAirHumidityRatioForHumidityRatioEquation",
             "process inlet air humidity ratio", "处理空气进风", "含湿量", "kg/kg", ratio},
            {"ProcessInletAirTemperatureForHumidityRatioEquation", "process inlet air temperature",
             "处理空气进风", "温度", "C", value},
            // Starred, but without an exit check.
            {"RegenerationAirVelocityForHumidityRatioEquation",
             "regeneration air velocity",
             "再生空气进风",
             "风速",
             "m/s",
             {}},
            {"RegenerationOutletAirHumidityRatioForHumidityRatioE",
             "regeneration outlet air humidity ratio", "再生空气出风", "含湿量", "kg/kg", value},
            {"RegenerationInletAirRelativeHumidityForHumidityRatioE",
             "regeneration inlet air relative humidity", "再生空气进风", "相对湿度", "percent",
             percent},
            {"ProcessInletAirRelativeHumidityForHumidityRatioEquation",
             "process inlet air relative humidity", "处理空气进风", "相对湿度", "percent", percent},
        },
        4);
    return d;
}

const std::vector<PageSpec> kHydronicPages = {{"Primary Property", "基本属性"},
                                              {"Link Node", "结点信息"}};
const std::vector<std::string> kWater = {"Water"};
const std::vector<std::string> kExchangeModes = {"Ideal", "UFactorTimesAreaEffectiveness"};

FieldSpec FlowRate(std::string prop, std::string en, std::string cn) {
    return Row(std::move(prop), std::move(en), std::move(cn), "m3/s", FloatMin(0));
}

FormDescription Hydronic() {
    FormDescription d = Head("TFrmHeatExchanger_Hydronic", "DHeatExchanger_Hydronic",
                             "HeatExchanger:Hydronic", "免费供冷水换热器", kHydronicPages);
    auto schedule = [](std::string prop, std::string en, std::string cn) {
        return Sorted(Combo(Row(std::move(prop), std::move(en), std::move(cn), "", {}), {},
                            ListOf("Schedules")));
    };
    auto controlled = [](std::string prop, std::string en, std::string cn) {
        return Star(Row(std::move(prop), std::move(en), std::move(cn), "", {}, 1));
    };
    Append(
        d,
        {
            Star(Row("Nameoffreecoolingheatexchanger", "Name of free cooling heat exchanger",
                     "免费供冷热交换器名称", "", NameCheck())),
            RequiredEdit("Controlledcomponentname", "Controlled component name", "控制部件名称", 0),
            RequiredEdit("Controlledcomponenttype", "Controlled component type", "控制部件类型", 0),
            schedule("Setpointschedulename", "Setpoint schedule name", "设定参数时间表"),
            Star(Combo(Row("Condenserloopfluidname", "Condenser loop fluid name ",
                           "冷凝侧环路流体名称", "", Text(true)),
                       kWater)),
            Star(Combo(Row("plantloopfluidname", "plant loop fluid name", "机组侧环路流体名称", "",
                           Text(true)),
                       kWater)),
            Star(Combo(Row("Freecoolingcontrolmode", "Free cooling control mode ",
                           "免费供冷控制模式", "", Text(true)),
                       {"WetBulbTemperature", "DryBulbTemperature", "Schedule", "Loop"})),
            schedule("HeatExchangerSetpointschedulename", "Heat Exchanger Setpoint schedule name",
                     "热交换器设定点的时间表"),
            Combo(Row("Heatexchangemode", "Heat exchange mode", "热交换模式", "", {}),
                  kExchangeModes),
            Row("UA", "UA", "UA", "W/K", FloatMin(0)),
            FlowRate("condensersideflowrate", "condenser side flow rate", "冷凝侧流量"),
            FlowRate("plantsideflowrate", "plant side flow rate", "机组侧流量"),
            RequiredEdit("Condensersidefluidinletnode", "Condenser side fluid inlet node",
                         "冷凝侧流体入口点", 1),
            RequiredEdit("Condensersidefluidoutletnode", "Condenser side fluid outlet node",
                         "冷凝侧流体出口点", 1),
            RequiredEdit("plantsidefluidinletnode", "plant side fluid inlet node",
                         "机组侧流体入口点", 1),
            RequiredEdit("plantsidefluidoutletnode", "plant side fluid outlet node",
                         "机组侧流体出口点", 1),
            // Starred, but they may stay empty.
            controlled("Controlledequipmentcondensersideinletnode",
                       "Controlled equipment condenser side inlet node", "控制设备的冷凝侧入口点"),
            controlled("Controlledequipmentcondensersideoutletnode",
                       "Controlled equipment condenser side outlet node", "控制设备的冷凝侧出口点"),
            controlled("Controlledequipmentplantsideinletnode",
                       "Controlled equipment plant side inlet node", "控制设备的机组侧入口点"),
            controlled("Controlledequipmentplantsideoutletnode",
                       "Controlled equipment plant side outlet node", "控制设备的机组侧出口点"),
        });
    return d;
}

// HeatExchanger:Plate has no data class: the form stands registered with its
// node class, never opened with data. Its labels are Chinese in both languages.
FormDescription Plate(const FormDescription& hydronic) {
    FormDescription d = Head("TFrmHeatExchanger_Plate", "", "HeatExchanger:Plate",
                             "免费供冷板换热器", kHydronicPages);
    d.sizeable = true;
    auto chinese = [](FieldSpec f) {
        f.labelEn = f.labelCn;
        return f;
    };
    auto required = [&chinese](std::string prop, std::string cn, int page) {
        return chinese(RequiredEdit(std::move(prop), "", std::move(cn), page));
    };
    auto fluid = [&chinese](std::string prop, std::string cn) {
        return chinese(
            Star(Combo(Row(std::move(prop), "", std::move(cn), "", Text(true)), kWater)));
    };
    Append(d, RowsFrom(hydronic, {"Nameoffreecoolingheatexchanger"}, 0));
    d.fields.back() = chinese(d.fields.back());
    Append(d, {
                  required("Componentname", "部件名称", 0),
                  required("Componenttype", "部件类型", 0),
                  fluid("Demandsideloopfluidname", "需求侧流体名称"),
                  fluid("supplysideloopfluidname", "供给侧流体名称"),
                  chinese(Star(Combo(Row("Heatexchangemode", "", "热交换模式", "", Text(true)),
                                     kExchangeModes))),
              });
    Append(d, RowsFrom(hydronic, {"UA"}, 0));
    Append(d, {
                  chinese(FlowRate("Demandsideflowrate", "", "需求侧流量")),
                  chinese(FlowRate("Supplysideflowrate", "", "供给侧流量")),
                  required("Demandsidefluidinletnode", "需求侧流体入口点", 1),
                  required("Demandsidefluidoutletnode", "需求侧流体出口点", 1),
                  required("Supplysidefluidinletnode", "供给侧流体入口点", 1),
                  required("Supplysidefluidoutletnode", "供给侧流体出口点", 1),
              });
    return d;
}

// HeatExchanger:WatersideEconomizer has no data class either; it opens on
// its node page.
FormDescription WatersideEconomizer() {
    FormDescription d =
        Head("TFrmHeatExchanger_WatersideEconomizer", "", "HeatExchanger:WatersideEconomizer",
             "水侧经济器热交换器", kHydronicPages);
    d.sizeable = true;
    d.openPage = 1;
    auto autosize = [](std::string prop, std::string en, std::string cn, std::string unit) {
        return Star(Combo(Row(std::move(prop), std::move(en), std::move(cn), std::move(unit),
                              Required(FloatMin(0))),
                          {"autosize"}));
    };
    Append(
        d,
        {
            Star(Row("Name", "Name", "名称", "", NameCheck())),
            Star(Combo(
                Row("HeatExchangerType", "Heat Exchanger Type", "热交换器类型", "", Text(true)),
                {"PLATEFRAME", "COUNTERFLOW", "PARALLELFLOW", "IDEAL"})),
            Combo(Row("AvailabilitySchedule", "Availability Schedule", "可行性时间表", "", {}), {}),
            Star(Combo(Row("ChilledWaterLoopFluidName", "Chilled Water Loop Fluid Name",
                           "冷冻水环路流体名称", "", Text(true)),
                       {})),
            Star(Combo(Row("CondenserLoopFluidName", "Condenser Loop Fluid Name",
                           "冷凝环路流体名称", "", Text(true)),
                       kWater)),
            autosize("ChilledWaterSideMaximumVolumetricFlowRate",
                     "Chilled Water Side Maximum Volumetric Flow Rate", "冷冻水侧最大流量", "m3/s"),
            autosize("CondenserSideMaximumVolumetricFlowRate",
                     "Condenser Side Maximum Volumetric Flow Rate", "冷凝侧最大流量", "m3/s"),
            autosize("HeatExchangerUA", "Heat Exchanger UA", "热交换器UA", "W/K"),
            Row("MinimumTemperatureDifferencetoActivateHeatExchanger",
                "Minimum Temperature Difference to Activate Heat Exchanger",
                "运行的热交换器的最小温差", "deltaC", FloatRange(0, 50)),
            RequiredEdit("ChilledWaterSideInletNode", "Chilled Water Side Inlet Node",
                         "冷冻水侧入口点", 1),
            RequiredEdit("ChilledWaterSideOutletNode", "Chilled Water Side Outlet Node",
                         "冷冻水侧出口点", 1),
            RequiredEdit("CondenserSideInletNode", "Condenser Side Inlet Node", "冷凝侧入口点", 1),
            RequiredEdit("CondenserSideOutletNode", "Condenser Side Outlet Node", "冷凝侧出口点",
                         1),
        });
    return d;
}

}  // namespace

void RegisterHeatExchangerForms(FormCatalog& forms) {
    const FormDescription flatPlate = FlatPlate();
    const FormDescription hydronic = Hydronic();
    forms.Add(Generic(flatPlate));
    forms.Add(flatPlate);
    forms.Add(DesiccantBalancedFlow());
    forms.Add(DesiccantPerformance());
    forms.Add(Plate(hydronic));
    forms.Add(WatersideEconomizer());
    forms.Add(hydronic);
}

}  // namespace plenarium::forms
