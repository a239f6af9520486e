// Water heater and storage tank forms: the mixed and stratified water
// heaters and the water storage tank. The heaters' fuel and ambient choices
// are the engine's keys ("PurchasedHeating" and "OUTSIDE AIR NODE" are not).
#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

const std::vector<std::string> kFuels = {"Electricity", "NaturalGas",     "PropaneGas", "FuelOil#1",
                                         "FuelOil#2",   "Coal",           "Diesel",     "Gasoline",
                                         "Steam",       "DistrictHeating"};
const std::vector<std::string> kAmbientIndicators = {"Schedule", "Zone", "Outdoors"};

FieldSpec Number(std::string prop, std::string en, std::string cn, std::string unit,
                 FieldCheck check, int page) {
    return Row(std::move(prop), std::move(en), std::move(cn), std::move(unit), std::move(check),
               page);
}

FieldSpec Fraction(std::string prop, std::string en, std::string cn, int page) {
    return Number(std::move(prop), std::move(en), std::move(cn), "", FloatRange(0, 1), page);
}

FieldSpec Schedule(std::string prop, std::string en, std::string cn, int page) {
    return Sorted(ScheduleList(Row(std::move(prop), std::move(en), std::move(cn), "", {}, page)));
}

FieldSpec Choice(std::string prop, std::string en, std::string cn, std::vector<std::string> items,
                 int page) {
    return Sorted(
        Combo(Row(std::move(prop), std::move(en), std::move(cn), "", {}, page), std::move(items)));
}

FieldSpec MustChoose(std::string prop, std::string en, std::string cn,
                     std::vector<std::string> items, int page) {
    FieldSpec f =
        Star(Choice(std::move(prop), std::move(en), std::move(cn), std::move(items), page));
    f.check = Text(true);
    return f;
}

// A flow rate or height that may be sized by the engine: a combo of `item`.
FieldSpec Sized(std::string prop, std::string en, std::string cn, std::string unit,
                std::string item, int page) {
    return Combo(NonNegative(std::move(prop), std::move(en), std::move(cn), std::move(unit), page),
                 {std::move(item)});
}

FieldSpec Node(std::string prop, std::string en, std::string cn, int page) {
    return Row(std::move(prop), std::move(en), std::move(cn), "", {}, page);
}

FormDescription Mixed() {
    FormDescription d =
        Head("TFrmWaterHeater_Mixed", "DWaterHeater_Mixed", "WaterHeater:Mixed", "混合型水加热器",
             {{"Primary Info", "基本属性"},
              {"Other Info 1", "高级属性1"},
              {"Other Info 2", "高级属性2"},
              {"Other Info 3", "高级属性3"},
              {"Node Info", "连接点信息"}});
    d.sizeable = true;
    Append(
        d,
        {
            Star(Row("Name", "Name", "名称", "", NameCheck())),
            NonNegative("TankVolume", "Tank Volume", "储水池体积", "m3", 0),
            NonNegative("DeadbandTemperatureDifference", "Deadband Temperature Difference",
                        "温差死区", "deltaC", 0),
            Number("MaximumTemperatureLimit", "Maximum Temperature Limit", "温度上限", "C", Float(),
                   0),
            NonNegative("PeakVolumetricUseFlowRate", "Peak Use Flow Rate", "用水体积流量峰值",
                        "m3/s", 0),
            Sized("UseSideDesignFlowRate", "Use Side Design Flow Rate", "用水侧设计流量", "gal/min",
                  "autosize", 0),
            Sized("SourceSideDesignFlowRate", "Source Side Design Flow Rate", "源侧设计流量",
                  "gal/min", "autosize", 0),
            Schedule("SetpointTemperatureSchedule", "Setpoint Temperature Schedule Name",
                     "设定温度时间表", 1),
            Choice("HeaterControlType", "Heater Control Type", "加热器控制类型",
                   {"CYCLE", "MODULATE"}, 1),
            NonNegative("HeaterMaximumCapacity", "Heater Maximum Capacity", "加热器最大功率", "W",
                        1),
            NonNegative("HeaterMinimumCapacity", "Heater Minimum Capacity", "加热器最小功率", "W",
                        1),
            NonNegative("HeaterIgnitionMinimumFlowRate", "Heater Ignition Minimum Flow Rate",
                        "加热器点火最小流量", "gal/min", 1),
            NonNegative("HeaterIgnitionDelay", "Heater Ignition Delay", "加热器点火延迟时间", "S",
                        1),
            MustChoose("HeaterFuelType", "Heater Fuel Type", "加热器燃料类型", kFuels, 1),
            Number("HeaterThermalEfficiency", "Heater Thermal Efficiency", "加热器热效率", "", {},
                   1),
            Sorted(Combo(Row("PartLoadFactorCurve", "Part Load Factor Curve Name",
                             "部分负荷系数曲线", "", {}, 1),
                         {}, CurvesOf({}))),
            NonNegative("OffCycleParasiticFuelConsumptionRate",
                        "Off Cycle Parasitic Fuel Consumption Rate", "不循环时附加燃料消耗量", "W",
                        2),
            Choice("OffCycleParasiticFuelType", "Off Cycle Parasitic Fuel Type",
                   "不循环时附加燃料类型", kFuels, 2),
            Fraction("OffCycleParasiticHeatFractionToTank",
                     "Off Cycle Parasitic Heat Fraction to Tank", "不循环时附加热散到储水池的比例",
                     2),
            NonNegative("OnCycleParasiticFuelConsumptionRate",
                        "On Cycle Parasitic Fuel Consumption Rate", "循环时附加燃料消耗量", "W", 2),
            Choice("OnCycleParasiticFuelType", "On Cycle Parasitic Fuel Type", "循环时附加燃料类型",
                   kFuels, 2),
            Fraction("OnCycleParasiticHeatFractionToTank",
                     "On Cycle Parasitic Heat Fraction to Tank", "循环时附加热散到储水池的比例", 2),
            MustChoose("AmbientTemperatureIndicator", "Ambient Temperature Indicator",
                       "环境温度指示器", kAmbientIndicators, 2),
            Schedule("AmbientTemperatureSchedule", "Ambient Temperature Schedule Name",
                     "环境温度时间表", 2),
            Sorted(Combo(Row("AmbientTemperatureZone", "Ambient Temperature Zone Name",
                             "环境温度所处热区", "", {}, 2),
                         {}, Picker(ListSource::Zones))),
            Node("AmbientTemperatureOutsideAirNode", "Ambient Temperature Outdoor Air Node Name",
                 "环境温度室外空气点", 2),
            NonNegative("OffCycleLossCoefficientToAmbientTemperature",
                        "Off Cycle Loss Coefficient to Ambient Temperature",
                        "不循环时损失部分到环境温度的比例", "W/K", 3),
            Fraction("OffCycleLossFractionToZone", "Off Cycle Loss Fraction to Zone",
                     "不循环时损失部分到热区的比例", 3),
            NonNegative("OnCycleLossCoefficientToAmbientTemperature",
                        "On Cycle Loss Coefficient to Ambient Temperature",
                        "循环时损失部分到环境温度的比例", "W/K", 3),
            Fraction("OnCycleLossFractionToZone", "On Cycle Loss Fraction to Zone",
                     "循环时损失部分到热区的比例", 3),
            Schedule("UseFlowRateFractionSchedule", "Use Flow Rate Fraction Schedule Name",
                     "用水流量比例时间表", 3),
            Schedule("ColdWaterSupplyTemperatureSchedule",
                     "Cold Water Supply Temperature Schedule Name", "冷水供给温度时间表", 3),
            Fraction("UseSideEffectiveness", "Use Side Effectiveness", "用水侧的效率", 3),
            Fraction("SourceSideEffectiveness", "Source Side Effectiveness", "源侧的效率", 3),
            NonNegative("IndirectWaterHeatingRecoveryTime", "Indirect Water Heating Recovery Time",
                        "间接水热回收使用时间数", "hr", 3),
            Node("UseSideInletNode", "Use Side Inlet Node Name", "用水侧进口点", 4),
            Node("UseSideOutletNode", "Use Side Outlet Node Name", "用水侧出口点", 4),
            Node("SourceSideInletNode", "Source Side Inlet Node Name", "源侧进口点", 4),
            Node("SourceSideOutletNode", "Source Side Outlet Node Name", "源侧出口点", 4),
        });
    return d;
}

// The rows of `mixed` named in `props`, on `page` in `column`, as the
// stratified heater shows them too.
std::vector<FieldSpec> From(const FormDescription& mixed, const std::vector<std::string>& props,
                            int page, int column = 0) {
    std::vector<FieldSpec> rows = RowsFrom(mixed, props, page);
    for (FieldSpec& f : rows) {
        f.column = column;
        if (f.control == ControlKind::Combo) f.sorted = true;
    }
    return rows;
}

// The first page holds two columns of rows.
FormDescription Stratified(const FormDescription& mixed) {
    FormDescription d = Head("TFrmWaterHeater_Stratified", "DWaterHeater_Stratified",
                             "WaterHeater:Stratified", "分层型水加热器",
                             {{"Primary Info", "属性设置"},
                              {"Heater", "加热器"},
                              {"Temperature", "环境温度"},
                              {"Heat Loss", "附加热损失系数"},
                              {"Node Info", "连接点信息"}});
    d.sizeable = true;
    auto must = [](std::string prop, std::string en, std::string cn, std::string unit) {
        return Star(Number(std::move(prop), std::move(en), std::move(cn), std::move(unit),
                           Required(FloatMin(0)), 0));
    };
    auto height = [](std::string prop, std::string en, std::string cn, int column = 0) {
        FieldSpec f = NonNegative(std::move(prop), std::move(en), std::move(cn), "m", 0);
        f.column = column;
        return f;
    };
    Append(d, From(mixed, {"Name"}, 0));
    Append(d, {
                  must("TankVolume", "Tank Volume", "储水池的体积", "m3"),
                  must("TankHeight", "Tank Height", "储水池的高度", "m"),
                  Choice("TankShape", "Tank Shape", "储水池的形状",
                         {"VerticalCylinder", "HorizontalCylinder", "Other"}, 0),
                  NonNegative("TankPerimeter", "Tank Perimeter", "储水池的周长", "m", 0),
              });
    Append(d, From(mixed, {"MaximumTemperatureLimit"}, 0));
    Append(d, {
                  Row("EndUseSubcategory", "End-Use Subcategory", "末端使用类型", "", {}),
                  NonNegative("PeakVolumetricUseFlowRate", "Peak Use Flow Rate", "使用的流量峰值",
                              "m3/s", 0),
                  Sorted(Sized("UseSideDesignFlowRate", "Use Side Design Flow Rate",
                               "使用侧设计流量", "gal/min", "autosize", 0)),
              });
    Append(d, From(mixed,
                   {"SourceSideDesignFlowRate", "OffCycleParasiticFuelConsumptionRate",
                    "OffCycleParasiticFuelType", "OffCycleParasiticHeatFractionToTank"},
                   0));
    Append(d, {height("OffCycleParasiticHeight", "Off Cycle Parasitic Height",
                      "不循环时附加热的高度")});
    Append(d, From(mixed, {"OnCycleParasiticFuelConsumptionRate", "OnCycleParasiticFuelType"}, 0));
    Append(
        d,
        {
            Fraction("OnCycleParasiticHeatFractionToTank",
                     "On Cycle Parasitic Heat Fraction to Tank", "循环时附加热到储水池的比例", 0),
            height("OnCycleParasiticHeight", "On Cycle Parasitic Height", "循环时附加热的高度"),
        });
    Append(d, From(mixed, {"UseFlowRateFractionSchedule", "ColdWaterSupplyTemperatureSchedule"}, 0,
                   1));
    Append(d,
           {
               Right(Fraction("UseSideEffectiveness", "Use Side Effectiveness", "使用侧的效率", 0)),
               height("UseSideInletHeight", "Use Side Inlet Height", "使用侧入口高度", 1),
               Right(Sorted(Sized("UseSideOutletHeight", "Use Side Outlet Height", "使用侧出口高度",
                                  "m", "autocalculate", 0))),
           });
    Append(d, From(mixed, {"SourceSideEffectiveness"}, 0, 1));
    Append(d, {
                  Right(Sorted(Sized("SourceSideInletHeight", "Source Side Inlet Height",
                                     "源侧入口高度", "m", "autocalculate", 0))),
                  height("SourceSideOutletHeight", "Source Side Outlet Height", "源侧出口高度", 1),
                  Right(Choice("InletMode", "Inlet Mode", "入口模式", {"FIXED", "SEEKING"}, 0)),
              });
    Append(d, From(mixed, {"IndirectWaterHeatingRecoveryTime"}, 0, 1));
    Append(
        d,
        {
            // A float check: 2.5 nodes pass.
            Right(Number("NumberOfNodes", "Number of Nodes", "点的数目", "", FloatRange(1, 10), 0)),
            Right(NonNegative("AdditionalDestratificationConductivity",
                              "Additional Destratification Conductivity", "附加的分层间导热系数",
                              "W/m-K", 0)),
        });
    Append(d, From(mixed, {"HeaterFuelType"}, 1));
    Append(d, {
                  NonNegative("HeaterThermalEfficiency", "Heater Thermal Efficiency",
                              "加热器热效率", "", 1),
                  Choice("HeaterPriorityControl", "Heater Priority Control", "加热器优先控制",
                         {"MasterSlave", "Simultaneous"}, 1),
              });
    for (const char* n : {"1", "2"}) {
        const std::string heater = std::string("Heater") + n;
        const std::string en = std::string("Heater ") + n;
        const std::string cn = std::string("加热器") + n;
        Append(d,
               {
                   Schedule(heater + "SetPointTemperatureSchedule",
                            en + " Setpoint Temperature Schedule Name", cn + "的设定温度时间表", 1),
                   NonNegative(heater + "DeadbandTemperatureDifference",
                               en + " Deadband Temperature Difference", cn + "的温差死区", "deltaC",
                               1),
                   NonNegative(heater + "Capacity", en + " Capacity", cn + "的体积", "W", 1),
                   NonNegative(heater + "Height", en + " Height", cn + "的高度", "m", 1),
               });
    }
    Append(d, From(mixed,
                   {"AmbientTemperatureIndicator", "AmbientTemperatureSchedule",
                    "AmbientTemperatureZone", "AmbientTemperatureOutsideAirNode"},
                   2));
    Append(d, {
                  NonNegative("UniformSkinLossCoefficientPerUnitAreaToAmbientTemperature",
                              "Uniform Skin Loss Coefficient per Unit Area To Ambient Temperature",
                              "每单位面积到环境温度的均匀表面损失系数", "W/m2-K", 2),
                  NonNegative("SkinLossFractionToZone", "Skin Loss Fraction to Zone",
                              "到分区的表面损失系数", "", 2),
                  NonNegative("OffCycleFlueLossCoefficientToAmbientTemperature",
                              "Off Cycle Flue Loss Coefficient to Ambient Temperature",
                              "不循环时损失部分到环境温度的比例", "W/K", 2),
                  Fraction("OffCycleFlueLossFractionToZone", "Off Cycle Flue Loss Fraction to Zone",
                           "不循环时损失部分到热区的比例", 2),
              });
    for (int i = 1; i <= 10; ++i) {
        const std::string n = std::to_string(i);
        d.fields.push_back(NonNegative("Node" + n + "AdditionalLossCoefficient",
                                       "Node " + n + " Additional Loss Coefficient",
                                       "点" + n + "的附加热损失系数", "W/m2-K", 3));
    }
    Append(d, {
                  Node("UseSideInletNode", "Use Side Inlet Node Name", "使用侧进口点", 4),
                  Node("UseSideOutletNode", "Use Side Outlet Node Name", "使用侧出口点", 4),
              });
    Append(d, From(mixed, {"SourceSideInletNode", "SourceSideOutletNode"}, 4));
    return d;
}

FormDescription StorageTank() {
    FormDescription d =
        Head("TFrmWaterStorageTank", "DWaterStorageTank", "WaterUse:Storage", "储水槽",
             {{"Primary Info 1", "基本属性1"},
              {"Primary Info 2", "基本属性2"},
              {"Primary Info 3", "基本属性3"}});
    auto tanks = [](std::string prop, std::string en, std::string cn) {
        return Combo(Row(std::move(prop), std::move(en), std::move(cn), "", {}, 1), {},
                     Picker(ListSource::WaterTanks));
    };
    FieldSpec temperature = Schedule("WaterTemperatureSchedule", "Water Temperature Schedule Name",
                                     "水的温度时间表", 2);
    temperature.star = true;
    temperature.check = Text(true);
    Append(d,
           {
               Star(Row("Name", "Name", "储水槽名称", "", NameCheck())),
               Row("WaterQualitySubcategory", "Water Quality Subcategory", "水质类型", "", {}),
               NonNegative("MaximumCapacity", "Maximum Capacity", "最大容量", "m3", 0),
               NonNegative("InitialVolume", "Initial Volume", "初始容量", "m3", 0),
               NonNegative("DesignInFlowRate", "Design In Flow Rate", "设计入水流量", "m3/s", 0),
               NonNegative("DesignOutFlowRate", "Design Out Flow Rate", "设计出水流量", "m3/s", 0),
               Combo(Row("ZoneName", "Zone Name", "热区名", "", {}), {}, Picker(ListSource::Zones)),
               tanks("OverflowDestination", "Overflow Destination", "溢流目的地"),
               Combo(Row("TypeOfSupplyControlledByFloatValve",
                         "Type of Supply Controlled by Float Valve", "浮球阀控制的补水类型", "", {},
                         1),
                     {"None", "Mains", "GroundwaterWell", "OtherTank"}),
               NonNegative("FloatValveOnCapacity", "Float Valve On Capacity", "浮球阀开启时的容量",
                           "m3", 1),
               NonNegative("FloatValveOffCapacity", "Float Valve Off Capacity",
                           "浮球阀关闭时的容量", "m3", 1),
               NonNegative("BackupMainsCapacity", "Backup Mains Capacity", "启用备用水槽时的容量",
                           "m3", 1),
               tanks("OtherTankName", "Other Tank Name", "其它的水槽名称"),
               Combo(Row("WaterThermalMode", "Water Thermal Mode", "水温控制模式", "", {}, 2),
                     {"ScheduledTemperature", "ThermalModel"}),
               temperature,
               Combo(Row("AmbientTemperatureIndicator", "Ambient Temperature Indicator",
                         "室外温度确定模式", "", {}, 2),
                     kAmbientIndicators),
               Schedule("AmbientTemperatureSchedule", "Ambient Temperature Schedule Name",
                        "室外空气温度时间表", 2),
               NonNegative("TankSurfaceArea", "Tank Surface Area", "水槽的外表面积", "m2", 2),
               Number("TankUValue", "Tank U Value", "水槽的U值", "W/m2-K", Float(), 2),
               Combo(Row("NameOfMaterialForTankOutsideSurface",
                         "Tank Outside Surface Material Name", "水槽外表面的材料名称", "", {}, 2),
                     {}, Picker(ListSource::Materials)),
           });
    return d;
}

}  // namespace

void RegisterWaterHeaterForms(FormCatalog& forms) {
    const FormDescription mixed = Mixed();
    forms.Add(Stratified(mixed));
    forms.Add(mixed);
    forms.Add(StorageTank());
}

}  // namespace plenarium::forms
