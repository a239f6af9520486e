// Ground heat exchanger forms: the vertical borehole field with its hundred
// g-function pairs, the pond and surface exchangers, and the ground-water
// well's Chinese-only form without any handler.
#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

constexpr int kPairs = 100;
constexpr int kPairsPerPage = 20;

FormDescription Vertical() {
    std::vector<PageSpec> pages = {{"Primary Property", "基本属性"}};
    // The page captions as the form shows them, each ending in a blank.
    pages.push_back({"Para Group 1 ", "参数组1 "});
    for (int g = 2; g <= kPairs / kPairsPerPage; ++g)
        pages.push_back(
            {"Para Group" + std::to_string(g) + " ", "参数组" + std::to_string(g) + " "});
    const int nodePage = static_cast<int>(pages.size());
    pages.push_back({"Node Info", "结点信息"});
    FormDescription d = Head("TFrmGroundHeatExchanger_Vertical", "DGroundHeatExchanger_Vertical",
                             "GroundHeatExchanger:Vertical", "垂直土壤换热器", std::move(pages));
    Append(d, {
                  Star(Row("GroundHeatExchangerName", "Ground Heat Exchanger Name",
                           "土壤热交换器名称", "", NameCheck())),
                  NonNegative("MaxGHEFlowRate", "Max GHE FlowRate", "最大土壤热交换器流速", "m3/s"),
                  NonNegative("NumberofBoreholes", "Number of Boreholes", "凿洞的数量", ""),
                  NonNegative("BoreHoleLength", "Bore Hole Length", "凿洞的长度", "m"),
                  NonNegative("BoreHoleRadius", "Bore Hole Radius", "凿洞的半径", "m"),
                  NonNegative("KofGround", "K of Ground", "土壤的K值", "W/m-K"),
                  NonNegative("rhoCpofGround", "rhoCp of Ground", "土壤的比热", "J/m3-K"),
                  NonNegative("rhoCpofFluid", "rhoCp of Fluid", "流体的比热", "J/m3-K"),
                  NonNegative("TempofGround", "Temp of Ground", "土壤的温度", "C"),
                  NonNegative("DesignGHEVolFlowrate", "Design GHE Vol Flowrate",
                              "土壤热交换器的设计流量", "m3/s"),
                  Right(NonNegative("KofGrout", "K of Grout", "填浆的K值", "W/m-K")),
                  Right(NonNegative("KofPipe", "K of Pipe", "管的K值", "W/m-K")),
                  Right(NonNegative("KofFluid", "K of Fluid", "流体的K值", "W/m-K")),
                  Right(NonNegative("RhoofFluid", "Rho of Fluid", "流体的密度", "kg/m3")),
                  Right(NonNegative("MuofFluid", "Mu of Fluid", "流体动力黏度系数", "N-s/m2")),
                  Right(NonNegative("PipeOutDiameter", "Pipe Out Diameter", "管的外径", "m")),
                  Right(NonNegative("UTubeDistance", "U Tube Distance", "U型管距离", "m")),
                  Right(NonNegative("PipeThickness", "Pipe Thickness", "管的厚度", "m")),
                  Right(NonNegative("Maximumlengthofsimulationinyears",
                                    "Maximum length of simulation in years", "模拟的最大年数", "")),
                  Right(NonNegative("GFunctionReferenceRatio", "G Function Reference Ratio",
                                    "G函数参考比", "dimensionless")),
                  Right(Row("NumberofdatapairsoftheGfunction",
                            "Number of data pairs of the G function", "G函数数据量的数量", "",
                            IntMin(0))),
              });
    // Pair i on row i of its page: the Ln(T/Ts) value left, the G value right.
    for (int i = 1; i <= kPairs; ++i) {
        const std::string n = std::to_string(i);
        const int page = 1 + (i - 1) / kPairsPerPage;
        d.fields.push_back(Row("LnValue" + n, "G-Function Ln(T/Ts) Value #" + n,
                               "G函数的Ln(T/Ts)值" + n, "", {}, page));
        d.fields.push_back(
            Right(Row("GValue" + n, "G-Function 'G' Value #" + n, "G函数G值" + n, "", {}, page)));
    }
    Append(d, {RequiredNode("GHEInletNode", "GHE Inlet Node", "土壤热交换器进口点", nodePage),
               RequiredNode("GHEOutletNode", "GHE Outlet Node", "土壤热交换器出口点", nodePage)});
    return d;
}

const std::vector<PageSpec> kPages = {{"Primary Property", "基本属性"}, {"Link Node", "结点信息"}};

// A starred number that must be given.
FieldSpec Must(FieldSpec f) {
    f.star = true;
    f.check.required = true;
    return f;
}

FormDescription Pond() {
    FormDescription d = Head("TFrmGroundHeatExchanger_Pond", "DGroundHeatExchanger_Pond",
                             "GroundHeatExchanger:Pond", "水源热交换器", kPages);
    Append(d,
           {
               Star(Row("nameofoutsidepondheatexchanger", "name of outside pond heat exchanger",
                        "水源热交换器名称", "", NameCheck())),
               Star(Combo(Row("Fluidname", "Fluid name", "流体名称", "", Text(true)), {"Water"})),
               Must(NonNegative("fluidglycolconcentration", "fluid/glycol concentration",
                                "乙二醇溶液浓度", "percent")),
               Star(Row("ponddepth", "pond depth", "水池深度", "m", Required(FloatRange(0, 100)))),
               Must(NonNegative("pondarea", "pond area", "水池面积", "m2")),
               Must(NonNegative("Hydronictubinginsidediameter", "Hydronic tubing inside diameter",
                                "水管内径", "m")),
               Must(NonNegative("Hydronictubingoutsidediameter", "Hydronic tubing outside diameter",
                                "水管外径", "m")),
               Must(NonNegative("Hydronictubingthermalconductivity",
                                "Hydronic tubing thermal conductivity", "水管导热系数", "W/m-K")),
               Must(NonNegative("Groundthermalconductivity", "Ground thermal conductivity",
                                "土壤导热系数", "W/m-K")),
               Must(Row("Numberofhydronictubingcircuits", "Number of hydronic tubing circuits",
                        "水管环路的数量", "", IntMin(1))),
               Must(NonNegative("Lengthofeachhydroniccircuit", "Length of each hydronic circuit",
                                "每个水管环路的长度", "m")),
               RequiredNode("Fluidinletnode", "Fluid inlet node", "流体进口点", 1),
               RequiredNode("Fluidoutletnode", "Fluid outlet node", "流体出口点", 1),
           });
    return d;
}

FormDescription Surface(const FormDescription& pond) {
    FormDescription d = Head("TFrmGroundHeatExchanger_Surface", "DGroundHeatExchanger_Surface",
                             "GroundHeatExchanger:Surface", "表面土壤热交换器", kPages);
    Append(d,
           {
               Star(Row("nameofoutsidepanelheatexchanger", "name of outside panel heat exchanger",
                        "热交换器的名称", "", NameCheck())),
               Star(Combo(Row("Constructionname", "Construction name", "结构名称", "", Text(true)),
                          {})),
           });
    // The pond's rows, none of them required here.
    for (FieldSpec f : RowsFrom(
             pond, {"Fluidname", "Hydronictubinginsidediameter", "Numberofhydronictubingcircuits"},
             0)) {
        if (f.prop != "Fluidname") f.star = f.check.required = false;
        d.fields.push_back(std::move(f));
    }
    Append(d, {
                  NonNegative("Hydronictubespacing", "Hydronic tube spacing", "水管间距", "m"),
                  NonNegative("surfacelength", "surface length", "表面的长度", "m"),
                  NonNegative("surfacewidth", "surface width", "表面的宽度", "m"),
                  Combo(Row("Lowersurfaceenvironment", "Lower surface environment", "表面下的环境",
                            "", {}),
                        {"GROUND", "EXPOSED"}),
                  RequiredNode("Fluidinletnode", "Fluid inlet node", "流体入口点", 1),
                  RequiredNode("Fluidoutletnode", "Fluid outlet node", "流体出口点", 1),
              });
    return d;
}

// No handler of any kind: every value is stored as typed.
FormDescription GroundWaterWell() {
    FormDescription d = Head("TFrmGroundWaterWell", "DGroundWaterWell", {}, "地下井水",
                             {{{}, "基本属性"}, {{}, "高级属性"}});
    d.legacy = true;
    d.sizeable = true;
    d.openPage = 1;
    auto row = [](std::string prop, std::string cn, std::string unit, int page) {
        return ChineseRow(std::move(prop), std::move(cn), std::move(unit), {}, page);
    };
    Append(d,
           {
               row("Name", "名称", "", 0),
               Combo(row("StorageTank", "储水槽", "", 0), {}),
               row("WellRecoveryRate", "水井的恢复流量", "m3/s", 0),
               row("NominalWellStorageVolume", "额定水井储水量", "m3", 0),
               Combo(row("WaterTableDepthMode", "水位深度模式", "", 0), {"CONSTANT", "SCHEDULED"}),
               row("WaterTableDepth", "水位深度", "", 0),
               row("DepthOfPump", "水泵深度", "m", 1),
               row("PumpRatedVolumetricFlowRate", "水泵的额定流量", "m3/s", 1),
               row("PumpRatedHead", "水泵的额定扬程", "Pa", 1),
               row("PumpRatedPowerConsumption", "水泵的额定功率", "W", 1),
               row("PumpEfficiency", "水泵的效率", "", 1),
               Combo(row("WaterTableDepthSchedule", "水位深度时间表", "", 1), {}),
           });
    return d;
}

}  // namespace

void RegisterGroundHeatExchangerForms(FormCatalog& forms) {
    forms.Add(Vertical());
    const FormDescription pond = Pond();
    forms.Add(Surface(pond));
    forms.Add(pond);
    forms.Add(GroundWaterWell());
}

}  // namespace plenarium::forms
