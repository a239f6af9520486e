// Heat pump forms of the plant: the four water-to-water heat pumps (equation
// fit and parameter estimation, cooling and heating) and the Chinese-only
// heat pump water heater, which checks nothing.
#include <array>

#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

// Its fixed choices are the engine's keys: the form's older words ("ZONE AIR
// ONLY", "WATER HEATER:MIXED", "FAN:SIMPLE:ONOFF", "blow through",
// "EXTERIOR", ...) stop the simulation.
FormDescription WaterHeater() {
    FormDescription d =
        Head("TFrmHeatPump_WaterHeater", "DHeatPump_WaterHeater", {}, "热泵水加热器",
             {{{}, "属性设置1"},
              {{}, "属性设置2"},
              {{}, "属性设置3"},
              {{}, "属性设置4"},
              {{}, "连接点信息"}});
    d.legacy = true;
    d.sizeable = true;
    auto row = [](std::string prop, std::string cn, std::string unit, int page) {
        return ChineseRow(std::move(prop), std::move(cn), std::move(unit), {}, page);
    };
    auto typed = [&row](std::string prop, std::string cn, int page) {
        return Combo(row(std::move(prop), std::move(cn), {}, page), {});
    };
    auto schedule = [&row](std::string prop, std::string cn, int page) {
        return ScheduleList(row(std::move(prop), std::move(cn), {}, page));
    };
    Append(
        d,
        {
            row("HeatPumpName", "热泵名称", "", 0),
            schedule("AvailabilityScheduleName", "运行时间表", 0),
            schedule("HeatPumpCompressorSetPointTemperatureScheduleName",
                     "热泵压缩机设定温度时间表", 0),
            row("DeadBandTemperatureDifference", "温差死区", "deltaC", 0),
            row("CondenserWaterVolumetricFlowRate", "冷凝水流量", "m3/s", 0),
            row("EvaporatorAirVolumetricFlowRate", "蒸发器的空气流量", "m3/s", 0),
            Combo(row("InletAirConfiguration", "进口空气形式", "", 0),
                  {"Schedule", "ZoneAirOnly", "OutdoorAirOnly", "ZoneAndOutdoorAir"}),
            row("OutsideAirNodeName", "室外新风点", "", 1),
            row("ExhaustAirNodeName", "排风点", "", 1),
            schedule("InletAirTemperatureScheduleName", "进风温度时间表", 1),
            schedule("InletAirHumidityScheduleName", "进风湿度时间表", 1),
            typed("InletAirZoneName", "进风分区名称", 1),
            Combo(row("WaterHeaterTankType", "水加热器水箱类型", "", 1),
                  {"WaterHeater:Mixed", "WaterHeater:Stratified"}),
            typed("WaterHeaterTankName", "水加热器水箱名称", 1),
            row("WaterHeaterTankUseSideInletNodeName", "水加热器消耗侧进水点", "", 1),
            row("WaterHeaterTankUseSideOutletNodeName", "水加热器消耗侧出水点", "", 1),
            Combo(row("DXCoilType", "直膨盘管类型", "", 2),
                  {"Coil:WaterHeating:AirToWaterHeatPump"}),
            typed("DXCoilName", "直膨盘管名称", 2),
            row("MinimumInletAirTemperatureForHeatPumpCompressorOperation",
                "压缩机运行时的最小进风温度", "C", 2),
            Combo(row("CompressorLocation", "压缩机位置", "", 2), {"Schedule", "Zone", "Outdoors"}),
            schedule("CompressorAmbientTemperatureScheduleName", "压缩机室外空气温度时间表", 2),
            Combo(row("FanType", "风机类型", "", 2), {"Fan:OnOff"}),
            typed("FanName", "风机名称", 2),
            Combo(row("FanPlacement", "风机布置类型", "", 2), {"BlowThrough", "DrawThrough"}),
            row("OnCycleParasiticElectricLoad", "循环开启时附加电负荷", "W", 3),
            row("OffCycleParasiticElectricLoad", "循环关闭时附加电负荷", "W", 3),
            Combo(row("ParasiticHeatRejectionLocation", "附加热排出位置", "", 3),
                  {"Zone", "Outdoors"}),
            row("InletAirMixerNodeName", "进风混合点", "", 3),
            row("OutletAirSplitterNodeName", "排风分开点", "", 3),
            schedule("InletAirMixerScheduleName", "进风混合时间表", 3),
            row("CondenserWaterInletNodeName", "冷凝水进水点", "", 4),
            row("CondenserWaterOutletNodeName", "冷凝水出水点", "", 4),
            row("HeatPumpAirInletNodeName", "热泵进风点", "", 4),
            row("HeatPumpAirOutletNodeName", "热泵出风点", "", 4),
        });
    return d;
}

FieldSpec PumpName() {
    return Star(Row("WaterToWaterHeatPumpName", "Water to Water Heat Pump Name", "水-水热泵名称",
                    "", NameCheck()));
}

// The four water connections, required, on `page`.
std::vector<FieldSpec> NodeRows(int page) {
    std::vector<FieldSpec> rows;
    const std::array<std::array<const char*, 3>, 4> nodes = {{
        {"SourceSideInletNode", "Source Side Inlet Node", "源侧入口点"},
        {"SourceSideOutletNode", "Source Side Outlet Node", "源侧出口点"},
        {"LoadSideInletNode", "Load Side Inlet Node", "负荷侧入口点"},
        {"LoadSideOutletNode", "Load Side Outlet Node", "负荷侧出口点"},
    }};
    for (const auto& [prop, en, cn] : nodes) rows.push_back(RequiredNode(prop, en, cn, page));
    return rows;
}

// What sets the equation-fit cooling and heating forms apart.
struct EquationFitMode {
    const char* mode;  // "Cooling", "Heating"
    const char* captionCn;
    const char* capacityCn;
    const char* powerCn;
    const char* capacityCoefficientCn;
    const char* powerCoefficientCn;
    float minCycleTime;
};

// Every field starred and, but the name, required.
FormDescription EquationFit(const EquationFitMode& m) {
    const std::string mode = m.mode;
    FormDescription d = Head(
        "TFrmHeatPump_WaterToWater_EquationFit_" + mode,
        "DHeatPump_WaterToWater_EquationFit_" + mode, "HeatPump:WaterToWater:EquationFit:" + mode,
        m.captionCn,
        {{"Primary Property", "基本属性"}, {"Curve Para", "曲线系数"}, {"Link Node", "结点信息"}});
    auto must = [](std::string prop, std::string en, std::string cn, std::string unit,
                   FieldCheck check, int page) {
        return Star(Row(std::move(prop), std::move(en), std::move(cn), std::move(unit),
                        Required(std::move(check)), page));
    };
    Append(d,
           {
               PumpName(),
               must("RatedLoadSideVolumetricFlowRate", "Rated Load Side Volumetric Flow Rate",
                    "负荷侧额定流量", "m3/s", FloatMin(0), 0),
               must("RatedSourceSideVolumetricFlowRate", "Rated Source Side Volumetric Flow Rate",
                    "源侧额定流量", "m3/s", FloatMin(0), 0),
               must("Rated" + mode + "Capacity", "Rated " + mode + " Capacity", m.capacityCn, "W",
                    FloatMin(0), 0),
               must("Rated" + mode + "PowerConsumption", "Rated " + mode + " Power Consumption",
                    m.powerCn, "W", FloatMin(0), 0),
               must("HeatPumpUnitsCycleTime", "Heat pump unit's cycle time", "热泵单位周期时间",
                    "hr", FloatMin(m.minCycleTime), 0),
           });
    const std::array<std::array<std::string, 3>, 2> curves = {{
        {"Capacity", " Capacity Coefficient ", m.capacityCoefficientCn},
        {"CompressorPower", " Compressor Power Coefficient ", m.powerCoefficientCn},
    }};
    for (const auto& [what, en, cn] : curves)
        for (int i = 1; i <= 5; ++i) {
            const std::string n = std::to_string(i);
            d.fields.push_back(
                must(mode + what + "Coefficient" + n, mode + en + n, cn + "C" + n, "", Float(), 1));
        }
    Append(d, NodeRows(2));
    return d;
}

// The heating twin has the cooling form's fields, labels and checks: the
// data classes share their property names.
FormDescription ParameterEstimation(const std::string& mode, const std::string& captionCn) {
    FormDescription d = Head("TFrmHeatPump_WaterToWater_ParameterEstimation_" + mode,
                             "DHeatPump_WaterToWater_ParameterEstimation_" + mode,
                             "HeatPump:WaterToWater:ParameterEstimation:" + mode, captionCn,
                             {{"Primary Property", "基本属性"}, {"Link Node", "结点信息"}});
    auto number = [](std::string prop, std::string en, std::string cn, std::string unit) {
        return NonNegative(std::move(prop), std::move(en), std::move(cn), std::move(unit));
    };
    Append(d, {
                  PumpName(),
                  number("COP", "COP", "COP", ""),
                  number("NominalCapacity", "Nominal Capacity", "名义容量", "W"),
                  number("MinPLR", "Min PLR", "PLR下限", ""),
                  number("MaxPLR", "Max PLR", "PLR上限", ""),
                  number("OptimumPartLoadRatio", "Optimum Part Load Ratio", "最优PLR", ""),
                  number("LoadSideVolumetricFlowRate", "Load side Volumetric Flow Rate",
                         "负荷侧流量", "m3/s"),
                  number("SourceSideVolumetricFlowRate", "Source Side Volumetric Flow Rate",
                         "源侧流量", "m3/s"),
                  number("LoadSideHeatTransferCoefficient", "Load side Heat Transfer Coefficient",
                         "负荷侧传热系数", "W/K"),
                  number("SourceSideHeatTransferCoefficient",
                         "Source Side Heat Transfer Coefficient", "源侧传热系数", "W/K"),
                  Right(number("PistonDisplacement", "Piston Displacement", "活塞排量", "m3/s")),
                  Right(number("CompressorClearanceFactor", "Compressor Clearance Factor %",
                               "压缩机余隙系数", "")),
                  Right(number("CompressorSuctionAndDischargePressureDrop",
                               "Compressor Suction And Discharge Pressure Drop",
                               "压缩机吸气排气压差", "Pa")),
                  Right(number("Superheating", "Superheating", "过热度", "C")),
                  Right(number("ConstantPartOfElectroMechanicalPowerLosses",
                               "Constant Part Of Electro Mechanical Power Losses",
                               "机械能损失的常量部分", "W")),
                  Right(number("LossFactor", "Loss Factor", "损失系数", "")),
                  Right(number("HighPressureCutOff", "High Pressure Cut off", "高压上限", "Pa")),
                  Right(number("LowPressureCutOff", "LowPressure Cut off", "低压下限", "Pa")),
                  Right(Row("HeatPumpUnitsCycleTime", "Heat pump unit's cycle time",
                            "热泵单位周期时间", "hr", FloatMin(0.016f))),
              });
    Append(d, NodeRows(1));
    return d;
}

}  // namespace

void RegisterWaterHeatPumpForms(FormCatalog& forms) {
    forms.Add(WaterHeater());
    forms.Add(EquationFit({"Cooling", "水-水热泵(方程拟合/供冷用）", "制冷额定容量",
                           "供冷消耗额定功率", "制冷量系数", "供冷压缩机功率系数", 0}));
    forms.Add(EquationFit({"Heating", "水-水热泵(方程拟合/供热用)", "供热额定容量",
                           "供热消耗额定功率", "制热量系数", "供热压缩机功率系数", 0.016f}));
    forms.Add(ParameterEstimation("Cooling", "水-水热泵（参数估计/供冷用）"));
    forms.Add(ParameterEstimation("Heating", "水-水热泵（参数估计/供热用）"));
}

}  // namespace plenarium::forms
