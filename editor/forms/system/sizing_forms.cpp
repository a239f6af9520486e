// Sizing forms: the global sizing parameters and the sizing of a plant or
// condenser loop, an air loop, a zone and a water heater. A sizing object is
// named after what it sizes: its name field picks that object and only
// refuses a blank or double-byte name, never one another sizing object uses.
#include <tuple>
#include <utility>

#include "editor/forms/system/panel_rows.h"
#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

namespace {

using namespace panel;

// The name field: a combo of the objects that can be sized.
FieldSpec SizedObject(std::string prop, std::string en, std::string cn, ListSource list) {
    FieldSpec f = ComboRow(Row(std::move(prop), std::move(en), std::move(cn)), std::move(list));
    f.check = NameCheck();
    f.check.testInUse = false;
    return f;
}

FieldCheck FloatRequired(FieldCheck c = Float()) {
    c.required = true;
    return c;
}

FieldCheck IntMin(float min) {
    FieldCheck c = Int();
    c.checkMin = true;
    c.min = min;
    return c;
}

FormDescription Sizing(std::string cls, std::string en, std::string cn,
                       std::vector<FieldSpec> fields, bool sizeable, bool okLower = false) {
    FormDescription d{.formClass = "TFrm" + cls,
                      .dataClass = "T" + cls,
                      .captionEn = std::move(en),
                      .captionCn = std::move(cn),
                      .sizeable = sizeable,
                      .fields = std::move(fields)};
    if (okLower) d.okCaption = {"Ok", "确定"};
    return d;
}

// The red star beside each required field, added once every row is in.
FormDescription Starred(FormDescription d) {
    StarRequiredFields(d);
    return d;
}

FormDescription SizingParameters() {
    return Sizing(
        "SizingParameters", "Sizing Parameters", "估算参数设定",
        {SimpleRow(
             Row("CoolingSizingFactor", "Cooling Sizing Factor", "制冷估算因数", FloatMin(0))),
         SimpleRow(Row("TimeStepsInAveragingWindow", "Time Steps", "时间步长", IntMin(1))),
         SimpleRow(
             Row("HeatingSizingFactor", "Heating Sizing Factor", "制热估算因数", FloatMin(0)))},
        true);
}

FormDescription PlantSizing() {
    FormDescription d = Sizing("PlantSizing", "Plant Sizing", "设备参数估算",
                               {SizedObject("NameOfAPlantLoopOrCondenserLoopObject", "Loop Name",
                                            "设备循环名称", ListOf("Loops")),
                                Required(ComboRow(Row("LoopType", "Loop Type", "循环类型", Text()),
                                                  {}, {"Heating", "Cooling", "Condenser"})),
                                Row("DesignLoopExitTemperature", "Design Loop Exit Temperature",
                                    "循环设计输出温度", FloatRequired()),
                                Row("DesignLoopDeltaT", "Design Loop Delta T", "循环设计温差",
                                    FloatRequired(FloatMin(0)))},
                               true, true);
    d.minimizeBox = d.maximizeBox = true;
    return d;
}

FormDescription SystemSizing() {
    const std::vector<std::string> flowMethods = {"flow/system", "DesignDay"};
    auto choice = [](std::string prop, std::string en, std::string cn,
                     std::vector<std::string> items) {
        return ComboRow(Row(std::move(prop), std::move(en), std::move(cn), Text()), {},
                        std::move(items));
    };
    auto required = [](std::string prop, std::string en, std::string cn) {
        return Row(std::move(prop), std::move(en), std::move(cn), FloatRequired());
    };
    return Sizing(
        "SystemSizing", "SystemSizing", "空气循环估算",
        {SizedObject("NameOfAnAirPrimaryLoopObject", "Air Primary Loop Name", "空气循环名称",
                     ListOf("Loops", "TAirPrimaryLoop")),
         Required(choice("TypeOfLoadToSizeOn", "Type Of Load To Size On", "负荷类型",
                         {"Sensible", "VentilationRequirement"})),
         choice("SizingOption", "Sizing Option", "估算选项", {"coincident", "noncoincident"}),
         choice("Cooling100OutsideAir", "Cooling 100% Outside Air", "冷却全部外部空气",
                {"yes", "no"}),
         choice("Heating100OutsideAir", "Heating 100% Outside Air", "加热全部外部空气",
                {"yes", "no"}),
         choice("CoolingDesignAirFlowMethod", "Cooling Design Air Flow Method", "制冷设计气流方法",
                flowMethods),
         choice("HeatingDesignAirFlowMethod", "Heating Design Air Flow Method", "供暖设计气流方法",
                flowMethods),
         Row("MinimumSystemAirFlowRatio", "Minimum System Air Flow Ratio", "最小循环空气量",
             FloatRequired(FloatRange(0, 1))),
         required("PreheatDesignTemperature", "Preheat Design Temperature", "预热设计温度"),
         required("PreheatDesignHumidityRatio", "Preheat Design Humidity Ratio", "预热设计湿度"),
         required("PrecoolDesignTemperature", "Precool Design Temperature", "预冷设计温度"),
         required("PrecoolDesignHumidityRatio", "Precool Design Humidity Ratio", "预冷设计湿度"),
         required("CentralCoolingDesignSupplyAirTemperature",
                  "Cooling Design Supply Air Temperature", "供冷设计供风温度"),
         required("CentralHeatingDesignSupplyAirTemperature",
                  "Heating Design Supply Air Temperature", "供热设计供风温度"),
         required("CentralCoolingDesignSupplyAirHumidityRatio",
                  "Central Cooling Design Supply Air HR", "供冷设计供风湿度"),
         required("CentralHeatingDesignSupplyAirHumidityRatio",
                  "Central Heating Design Supply Air HR", "供热设计供奉湿度"),
         Row("CoolingDesignAirFlowRate", "Cooling Design Air Flow Rate", "制冷设计气流量"),
         Row("HeatingDesignAirFlowRate", "Heating Design Air Flow Rate", "供暖设计气流量"),
         ComboRow(Row("DesignOutsideAirVolumetricFlowRate",
                      "Design Outside Air Volumetric Flow Rate", "设计外部空气流量", FloatMin(0)),
                  {}, {"autosize"})},
        true, true);
}

FormDescription ZoneSizing() {
    const std::vector<std::string> flowMethods = {"DesignDay", "Flow/Zone", "DesignDayWithLimit"};
    auto simple = [](std::string prop, std::string en, std::string cn, FieldCheck check) {
        return SimpleRow(Row(std::move(prop), std::move(en), std::move(cn), std::move(check)));
    };
    auto choice = [](std::string prop, std::string en, std::string cn,
                     std::vector<std::string> items) {
        return ComboRow(Row(std::move(prop), std::move(en), std::move(cn)), {}, std::move(items));
    };
    return Sizing(
        "ZoneSizing", "ZoneSizing", "温区参数估算",
        {Sorted(
             SizedObject("NameOfAZone", "Name Of A Zone", "温区名称", Picker(ListSource::Zones))),
         simple("ZoneCoolingDesignSupplyAirTemperature",
                "Zone Cooling Design Supply Air Temperature", "温区制冷设计供风温度",
                FloatRequired()),
         simple("ZoneHeatingDesignSupplyAirTemperature",
                "Zone Heating Design Supply Air Temperature", "温区制热设计供风温度",
                FloatRequired()),
         simple("ZoneCoolingDesignSupplyAirHumidityRatio", "Zone Cooling Design Supply Air HR",
                "温区制冷设计供风湿度", FloatRequired()),
         simple("ZoneHeatingDesignSupplyAirHumidityRatio", "Zone Heating Design Supply Air HR",
                "温区制热设计供风湿度", FloatRequired()),
         choice("OutsideAirMethod", "Outside Air Method", "新风模式",
                {"flow/person", "flow/zone", "flow/area", "sum", "maximum"}),
         simple("OutsideAirFlowPerPerson", "Outside Air Flow PerPerson", "每人新风流量", Float()),
         simple("OutsideAirFlowPerZoneArea", "Outside Air Flow PerZone Area", "单位面积新风流量",
                Float()),
         simple("OutsideAirFlowPerZone", "Outside Air Flow PerZone", "温区新风流量", Float()),
         simple("zoneheatingsizingfactor", "Zone Heating Sizing Factor", "制热估算因数",
                FloatMin(0)),
         choice("CoolingDesignAirFlowMethod", "Cooling Design Air Flow Method",
                "制冷设计空气流量模式", flowMethods),
         simple("CoolingDesignAirFlowRate", "Cooling Design Air Flow Rate", "制冷设计空气速率",
                Float()),
         simple("CoolingMinAirFlowPerZoneArea", "Cooling Min Air Flow PerZone Area",
                "单位区域最小制冷空气速率", Float()),
         simple("CoolingMinAirFlow", "Cooling Min Air Flow", "制冷最小空气流量", Float()),
         simple("CoolingMinAirFlowFraction", "Cooling Min Air Flow Fraction",
                "制冷最小空气流量比例", FloatMin(0)),
         choice("HeatingDesignAirFlowMethod", "Heating Design Air Flow Method",
                "制热设计空气流量模式", flowMethods),
         simple("HeatingDesignAirFlowRate", "Heating Design Air Flow Rate", "制热设计空气速率",
                Float()),
         simple("HeatingMaxAirFlowPerZoneArea", "Heating Max Air Flow PerZone Area",
                "单位区域最大制热空气速率", Float()),
         simple("HeatingMaxAirFlow", "Heating Max Air Flow", "制热最大空气流量", Float()),
         simple("HeatingMaxAirFlowFraction", "Heating MaxAir Flow Fraction", "制热最大空气流量比例",
                FloatMin(0)),
         simple("zonecoolingsizingfactor", "Zone Cooling Sizing Factor", "制冷估算因数",
                FloatMin(0))},
        false);
}

// The water heater's capacity fields and their lower bounds; the counts of
// bedrooms, bathrooms and units are checked as decimals too.
// Each row: property, English and Chinese label, lower bound.
constexpr std::tuple<const char*, const char*, const char*, float> kWaterHeaterRows[] = {
    {"TimeStorageCanMeetPeakDraw", "Time Storage Can Meet Peak Draw",
     "储水槽在峰值流量下的维持时间", 0},
    {"StorageCapacityperPerson", "Storage Capacity per Person", "每人储水量", 0},
    {"StorageCapacityperUnit", "Storage Capacity per Unit", "每单元储水量", 0},
    {"RecoveryCapacityPerUnit", "Recovery Capacity PerUnit", "每单元恢复水量", 0},
    {"StorageCapacityperCollectorArea", "Storage Capacity per Collector Area",
     "单位集热器面积储水量", 0},
    {"HeightAspectRatio", "Height Aspect Ratio", "直径与高度之比", 0},
    {"TimeforTankRecovery", "Time for Tank Recovery", "储水槽的恢复时间", 0},
    {"NominalTankVolumeforAutosizingPlantConnections",
     "Nominal Tank Volume for Autosizing Plant Connections", "与自动选型的机组连接的水槽的名义体积",
     0},
    {"NumberofBedrooms", "Number of Bedrooms", "卧室数量", 1},
    {"NumberofBathrooms", "Number of Bathrooms", "浴室数量", 1},
    {"RecoveryCapacityperPerson", "Recovery Capacity per Person", "每人每小时恢复水量", 0},
    {"StorageCapacityperFloorArea", "Storage Capacity per Floor Area", "单位地板面积的储水量", 0},
    {"RecoveryCapacityperFloorArea", "Recovery Capacity per Floor Area", "单位地板面积恢复水量", 0},
    {"NumberofUnits", "Number of Units", "单元数", 1},
};

FormDescription WaterHeaterSizing() {
    FormDescription d = Sizing("WaterHeaterSizing", "WaterHeater:Sizing", "加热器参数估算",
                               {ComboRow(Row("DesignMode", "Design Mode", "设计模式"), {},
                                         {"PeakDraw", "ResidentialHUD-FHAMinimum", "PerPerson",
                                          "PerFloorArea", "PerUnit", "PerSolarCollectorArea"}),
                                SizedObject("WaterHeaterName", "WaterHeater Name", "加热器名称",
                                            {.kind = ListSource::WaterTanks,
                                             .classes = {"TWaterStorageTank", "TWaterHeater_Mixed",
                                                         "TWaterHeater_Stratified"}})},
                               true);
    for (const auto& [prop, en, cn, min] : kWaterHeaterRows)
        d.fields.push_back(Row(prop, en, cn, FloatMin(min)));
    return d;
}

}  // namespace

void RegisterSizingForms(FormCatalog& forms) {
    forms.Add(Starred(SizingParameters()));
    forms.Add(Starred(PlantSizing()));
    forms.Add(Starred(SystemSizing()));
    forms.Add(Starred(ZoneSizing()));
    forms.Add(Starred(WaterHeaterSizing()));
}

}  // namespace plenarium::forms
