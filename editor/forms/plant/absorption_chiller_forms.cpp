// Absorption chiller forms: Chiller:Absorption, the direct-fired absorption
// chiller-heater and Chiller:Absorption:Indirect.
#include <iterator>

#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

const std::vector<std::string> kFlowModes = {"ConstantFlow", "VariableFlow"};

// Part load ratio curve coefficients C1..C3 of the steam use and the pump.
std::vector<FieldSpec> PartLoadCoefficients() {
    return CurveCoefficientRows(
        {{"SteamUsePartLoadRatioCurve", "Steam Use Part Load Ratio Curve C",
          "蒸气消耗部分负荷率曲线系数C"},
         {"PumpElectricUsePartLoadRatioCurve", "Pump Electric Use Part Load Ratio Curve C",
          "水泵电耗部分负荷率曲线系数C"}});
}

// The two checks that pass the type name in lower case.
FieldCheck LowerFloat(FieldCheck c) {
    c.type = "float";
    return c;
}

FormDescription Absorption() {
    FormDescription d = Head(
        "TFrmChiller_Absorption", "DChiller_Absorption", "Chiller:Absorption", "吸收式制冷机",
        {{"Primary Info", "基本属性"}, {"Advanced Info", "高级属性"}, {"Link Node", "连接点信息"}});
    Append(d,
           {
               Star(Row("ChillerName", "Chiller Name", "制冷机名称", "", NameCheck())),
               Star(Row("NominalCapacity", "Nominal Capacity", "名义制冷量", "W",
                        Required(FloatMin(0)))),
               Star(Row("NominalPumpingPower", "Nominal Pumping Power", "水泵名义功率", "W",
                        Required(FloatMin(0)))),
               Row("TempDesignCondenserInlet", "Temp Design Condenser Inlet", "冷凝器入口设计温度",
                   "C", Float()),
               Row("DesignEvaporatorVolumetricWaterFlowRate", "Design Evaporator Water Flow Rate",
                   "蒸发器设计水流量", "m3/s", FloatMin(0)),
               Row("DesignCondenserVolumetricWaterFlowRate", "Design Condenser Water Flow Rate",
                   "冷凝器设计水流量", "m3/s", FloatMin(0)),
               Row("TempLowerLimitEvaporatorOutlet", "Temp Lower Limit Evaporator Outlet",
                   "蒸发器出口温度下限", "", Float()),
               Combo(Row("ChillerFlowMode", "Chiller Flow Mode", "制冷机流量控制方式", "", Text()),
                     kFlowModes),
               // Required although no star marks them.
               Combo(Row("GeneratorFluidType", "Generator Fluid Type", "发生器中流量型式", "",
                         Text(true)),
                     {"Steam", "HotWater"}),
               Combo(Row("DesignGeneratorFluidFlowRate", "Design Generator Fluid Flow Rate",
                         "设计发生器流体流量", "m3/s", LowerFloat(Required(FloatMin(0)))),
                     {"autosize"}),
               Row("DegreeofSubcoolinginSteamGenerator", "Degree of Subcooling in Steam Generator",
                   "蒸汽发生器中的过冷度", "C", LowerFloat(Required(Float()))),
               Row("SizingFactor", "Sizing Factor", "缩放因子", "", FloatMin(0)),
               Row("MinimumPartLoadRatio", "Minimum Part Load Ratio", "部分负荷率下限", "",
                   FloatMin(0), 1),
               Row("MaximumPartLoadRatio", "Maximum Part Load Ratio", "部分负荷率上限", "",
                   FloatMin(0), 1),
               Row("OptPartLoadRatio", "Opt Part Load Ratio", "最优部分负荷率", "", FloatMin(0), 1),
           });
    Append(d, PartLoadCoefficients());
    Append(d, {
                  Star(Row("PlantSideInletNode", "Plant Side Inlet Node", "冷冻水测进水点", "",
                           Text(true), 2)),
                  Star(Row("PlantSideOutletNode", "Plant Side Outlet Node", "冷冻水测出口点", "",
                           Text(true), 2)),
                  Star(Row("CondenserSideInletNode", "Condenser Side Inlet Node", "冷凝侧入口点",
                           "", Text(true), 2)),
                  Star(Row("CondenserSideOutletNode", "Condenser Side Outlet Node", "冷凝侧出口点",
                           "", Text(true), 2)),
                  Row("AbsorberSteamInletNode", "Absorber Steam Inlet Node", "吸收器蒸气入口点", "",
                      Text(), 2),
                  Row("AbsorberSteamOutletNode", "Absorber Steam Outlet Node", "吸收器蒸气出口点",
                      "", Text(), 2),
              });
    return d;
}

// Shares the absorption form's name, flow, sizing and part load rows.
FormDescription DirectFired(const FormDescription& absorption) {
    FormDescription d = Head("TFrmChiller_DirectFiredAbsorption", "DChiller_DirectFiredAbsorption",
                             "Chiller:Direct Fired Absorption", "直燃吸收式制冷机",
                             {{"Primary Info1", "基本属性1"},
                              {"Primary Info2", "基本属性2"},
                              {"Curve", "曲线"},
                              {"Link Node", "连接点信息"}});
    auto ratio = [](std::string prop, std::string en, std::string cn) {
        return Row(std::move(prop), std::move(en), std::move(cn), "", FloatMin(0));
    };
    auto autosize = [](std::string prop, std::string en, std::string cn, FieldCheck check) {
        return Combo(Row(std::move(prop), std::move(en), std::move(cn), "m3/s", std::move(check)),
                     {"autosize"});
    };
    Append(d, RowsFrom(absorption, {"ChillerName"}, 0));
    Append(d, {
                  Star(Combo(Row("NominalCoolingCapacity", "Nominal Cooling Capacity", "名义制冷量",
                                 "W", Required(FloatMin(0))),
                             {"autosize"})),
                  ratio("HeatingToCoolingCapacityRatio", "Heating To Cooling Capacity Ratio",
                        "加热量与制冷量比值"),
                  ratio("FuelInputToCoolingOutputRatio", "Fuel Input To Cooling Output Ratio",
                        "燃料输入量与制冷量输出比值"),
                  ratio("FuelInputToHeatingOutputRatio", "Fuel Input To Heating Output Ratio",
                        "燃料输入量与供热量输出比值"),
                  ratio("ElectricInputToCoolingOutputRatio",
                        "Electric Input To Cooling Output Ratio", "电输入量与制冷量输出比值"),
                  ratio("ElectricInputToHeatingOutputRatio",
                        "Electric Input To Heating Output Ratio", "电输入量与供热量输出比值"),
                  Row("DesignEnteringCondenserWaterTemperature",
                      "Design Entering Condenser Water Temp", "冷凝器入口设计温度", "C", Float()),
                  Row("DesignLeavingChilledWaterTemperature", "Design Leaving Chilled Water Temp",
                      "蒸发器设计出水温度", "C", Float()),
                  autosize("DesignEvaporatorVolumetricWaterFlowRate",
                           "Design Evaporator Water Flow Rate", "蒸发器设计水流量", Float()),
                  autosize("DesignCondenserVolumetricWaterFlowRate",
                           "Design Condenser Water Flow Rate", "冷凝器设计水流量", Float()),
                  Star(autosize("DesignHotWaterFlowRate", "Design Hot Water Flow Rate",
                                "热水设计流量", Required(FloatMin(0)))),
              });
    Append(d, RowsFrom(absorption, {"SizingFactor"}, 0));
    Append(
        d,
        {
            // The engine reads a curve's name here: a number stops it.
            Row("FuelInputToHeatOutputRatioDuringHeatingOnlyFunction",
                "FuelInput To HeatOutput Ratio(Heating Only)", "仅供热燃料输入与热量产出之比", "",
                Text(), 1),
            Combo(Row("TemperatureCurveInputVariable", "Temperature Curve Input Variable",
                      "温度曲线的输入变量", "", Text(), 1),
                  {"LeavingCondenser", "EnteringCondenser"}),
            Combo(Row("CondenserType", "Condenser Type", "冷凝器类型", "", Text(), 1),
                  {"AirCooled", "WaterCooled"}),
            Row("ChilledWaterLowerLimitTemperature", "Chilled Water Lower Limit Temperature",
                "冷冻水的温度下限", "", Float(), 1),
            Row("FuelHeatingValue", "Fuel Heating Value", "燃料的热值", "", Float(), 1),
            Combo(Row("ChillerFlowMode", "Chiller Flow Mode", "制冷机流量控制模式", "", Text(), 1),
                  kFlowModes),
            Star(Combo(
                Row("FuelType", "Fuel Type", "燃料类型", "", Text(true), 1),
                {"NaturalGas", "PropaneGas", "Diesel", "Gasoline", "FuelOil#1", "FuelOil#2"})),
        });
    Append(d, RowsFrom(absorption, {"MinimumPartLoadRatio"}, 1));
    Append(d, {Row("MaximumPartLoadRatio", "Maximum Part Load Ratio", "部分负荷率上限", "",
                   FloatMin(0.5f), 1),
               Row("OptimumPartLoadRatio", "Optimum Part Load Ratio", "最优部分负荷率", "",
                   FloatMin(0), 1)});
    const struct {
        const char* prop;
        const char* en;
        const char* cn;
    } curves[] = {
        {"CoolingCapacityFunctionOfTemperatureCurve",
         "Cooling Capacity Function Of Temperature Curve", "制冷量与温度的函数曲线"},
        {"FuelInputToCoolingOutputRatioFunctionOfTemperatureCurve",
         "Fuel Input To Cooling Output Ratio Function Of Temperature Curve",
         "燃料输入量与制冷量输出比值与温度的函数曲线"},
        {"FuelInputToCoolingOutputRatioFunctionOfPartLoadRatioCurve",
         "Fuel Input To Cooling Output Ratio Function Of Part Load Ratio Curve",
         "燃料输入量与制冷量输出比值与部分负荷率的函数曲线"},
        {"ElectricInputToCoolingOutputRatioFunctionOfTemperatureCurve",
         "Electric Input To Cooling Output Ratio Function Of Temperature Curve",
         "电输入量与制冷量输出比值与温度的函数曲线"},
        {"ElectricInputToCoolingOutputRatioFunctionOfPartLoadRatioCurve",
         "Electric Input To Cooling Output Ratio Function Of Part Load Ratio Curve",
         "电输入量与制冷量输出比值与部分负荷率的函数曲线"},
        {"HeatingCapacityFunctionOfCoolingCapacityCurve",
         "Heating Capacity Function Of Cooling Capacity Curve", "加热量与制冷量的函数曲线"},
    };
    for (const auto& c : curves) d.fields.push_back(Row(c.prop, c.en, c.cn, "", Text(), 2));
    const struct {
        const char* prop;
        const char* en;
        const char* cn;
    } nodes[] = {
        {"ChilledWaterSideInletNode", "Chilled Water Side Inlet Node", "冷冻水侧进水点"},
        {"ChilledWaterSideOutletNode", "Chilled Water Side Outlet Node", "冷冻水测出口点"},
        {"CondenserSideInletNode", "Condenser Side Inlet Node", "冷凝侧入口点"},
        {"CondenserSideOutletNode", "Condenser Side Outlet Node", "冷凝侧出口点"},
        {"HotWaterSideInletNode", "Hot Water Side Inlet Node", "热水侧进水点"},
        {"HotWaterSideOutletNode", "Hot Water Side Outlet Node", "热水侧出水点"},
    };
    for (const auto& n : nodes)
        d.fields.push_back(Star(Row(n.prop, n.en, n.cn, "", Text(true), 3)));
    return d;
}

FormDescription Indirect() {
    FormDescription d = Head(
        "TFrmChiller_Absorption_Indirect", "DChiller_Absorption_Indirect",
        "Chiller:Absorption:Indirect", "间接吸收式制冷机",
        {{"Primary Info", "基本属性"}, {"Advanced Info", "高级属性"}, {"Link Node", "连接点信息"}});
    d.sizeable = true;
    const FieldCheck none;
    auto autosize = [](std::string prop, std::string en, std::string cn, std::string unit,
                       FieldCheck check) {
        return Combo(
            Row(std::move(prop), std::move(en), std::move(cn), std::move(unit), std::move(check)),
            {"autosize"});
    };
    FieldSpec condenserInlet =
        Row("DesignCondenserInletTemperature", "Design Condenser Inlet Temperature",
            "冷凝器设计进水温", "", Float());
    condenserInlet.control = ControlKind::SimpleCombo;
    Append(
        d,
        {
            Star(Row("Name", "Name", "名称", "", NameCheck())),
            Star(autosize("NominalCapacity", "Nominal Capacity", "名义制冷量", "",
                          Required(FloatMin(0)))),
            Star(autosize("NominalPumpingPower", "Nominal Pumping Power", "名义泵功率", "W",
                          Required(FloatMin(0)))),
            condenserInlet,
            Row("CondenserInletTemperatureLowerLimit", "Condenser Inlet Temperature Lower Limit",
                "冷凝器进水温下限", "C", Float()),
            Row("ChilledWaterOutletTemperatureLowerLimit",
                "Chilled Water Outlet Temperature Lower Limit ", "冷冻水出水温下限", "C", Float()),
            autosize("DesignChilledWaterFlowRate", "Design Chilled Water Flow Rate",
                     "冷冻水设计流量", "m3/s", FloatMin(0)),
            autosize("DesignCondenserWaterFlowRate", "Design Condenser Water Flow Rate",
                     "冷凝水设计流量", "m3/s", FloatMin(0)),
            Combo(Row("ChillerFlowMode", "Chiller Flow Mode", "制冷机水流量控制方式", "", none),
                  kFlowModes),
            Combo(Row("GeneratorHeatSourceType", "Generator Heat Source Type", "发生器热源类型", "",
                      none),
                  {"hotwater", "steam"}),
            autosize("DesignGeneratorFluidFlowRate", "Design Generator Fluid Flow Rate",
                     "发生器设计流量", "m3/s", FloatMin(0)),
            Row("TemperatureLowerLimitGeneratorInlet", "Temperature Lower Limit Generator Inlet",
                "发生器进水温下限", "C", Float()),
            Row("DegreeofSubcoolinginSteamGenerator", "Degree of Subcooling in Steam Generator",
                "蒸汽发生器的过冷度", "C", FloatMin(0)),
            Row("DegreeofSubcoolinginSteamCondensateLoop",
                "Degree of Subcooling in Steam Condensate Loop", "蒸汽冷凝环路的过冷度", "C",
                FloatMin(0)),
            Row("MinimumPartLoadRatio", "Minimum Part Load Ratio", "部分负荷率下限", "",
                FloatRange(0, 1), 1),
            Row("MaximumPartLoadRatio", "Maximum Part Load Ratio", "部分负荷率上限", "",
                FloatRange(0, 1.1f), 1),
            Row("OptimumPartLoadRatio", "Optimum Part Load Ratio", "最优部分负荷率", "",
                FloatMin(0), 1),
        });
    // Every curve of the document, sorted; the first two are required.
    const struct {
        const char* prop;
        const char* en;
        const char* cn;
    } curves[] = {
        {"GeneratorHeatInputFunctionofPartLoadRatioCurveName", "GHIF of Part Load Ratio Curve Name",
         "发生器热输入关于部分负荷率的函数曲线名称"},
        {"PumpElectricInputFunctionofPartLoadRatioCurveName", "PEIF of Part Load Ratio Curve Name",
         "泵电输入关于部分负荷率的函数曲线名称"},
        {"CapacityCorrectionFunctionofCondenserTemperatureCurveName",
         "CCF of Condenser Temperature Curve Name ", "修正制冷量关于冷凝器进水温度的函数曲线名称"},
        {"CapacityCorrectionFunctionofChilledWaterTemperatureCurveName",
         "CCF of Chilled Water Temperature Curve Name",
         "修正制冷量关于蒸发器出水温度的函数曲线名称"},
        {"CapacityCorrectionFunctionofGeneratorTemperatureCurveName",
         "CCF of Generator Temperature Curve Name", "修正制冷量关于发生器进水温度的函数曲线名称"},
        {"GeneratorHeatInputCorrectionFunctionofCondenserTemperatureCu",
         "GHICF of Condenser Temperature Curve Name",
         "修正发生器热输入量关于冷凝器进水温度的函数曲线名称"},
        {"GeneratorHeatInputCorrectionFunctionofChilledWaterTemperatur",
         "GHICF of Chilled Water Temperature Curve Name",
         "修正发生器热输入量关于蒸发器出水温度的函数曲线名称"},
    };
    for (size_t i = 0; i < std::size(curves); ++i) {
        FieldSpec f = Sorted(
            Combo(Row(curves[i].prop, curves[i].en, curves[i].cn, "", i < 2 ? Text(true) : none, 1),
                  {}, CurvesOf()));
        d.fields.push_back(i < 2 ? Star(std::move(f)) : std::move(f));
    }
    const struct {
        const char* prop;
        const char* en;
        const char* cn;
    } nodes[] = {
        {"ChilledWaterInletNodeName", "Chilled Water Inlet Node Name", "冷冻水进水点名称"},
        {"ChilledWaterOutletNodeName", "Chilled Water Outlet Node Name", "冷冻水出水点名称"},
        {"CondenserInletNodeName", "Condenser Inlet Node Name", "冷凝器进水点名称"},
        {"CondenserOutletNodeName", "Condenser Outlet Node Name", "冷凝器出水点名称"},
        {"GeneratorInletNodeName", "Generator Inlet Node Name", "发生器输入点名称"},
        {"GeneratorOutletNodeName", "Generator Outlet Node Name", "发生器输出点名称"},
    };
    for (size_t i = 0; i < std::size(nodes); ++i) {
        FieldSpec f =
            Row(nodes[i].prop, nodes[i].en, nodes[i].cn, "", i < 4 ? Text(true) : none, 2);
        d.fields.push_back(i < 4 ? Star(std::move(f)) : std::move(f));
    }
    return d;
}

}  // namespace

void RegisterAbsorptionChillerForms(FormCatalog& forms) {
    const FormDescription absorption = Absorption();
    forms.Add(DirectFired(absorption));
    forms.Add(absorption);
    forms.Add(Indirect());
}

}  // namespace plenarium::forms
