// Electric chiller forms: Chiller:Electric, Chiller:ConstantCOP and the
// older SPARK chiller.
#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

using C = ControlKind;

// Shared by the electric form and, through its copied row, the constant-COP form. ChillerSpark
// spells out the same three values itself, so an entry added here does not reach the SPARK form.
const std::vector<std::string> kCondenserTypes = {"AirCooled", "WaterCooled",
                                                  "EvaporativelyCooled"};
// Offered by all three forms: directly by the electric and SPARK forms, and through the copied
// ChillerFlowMode row by the constant-COP one. The EIR forms have their own list of the same name,
// local to their file, so a new mode must be added in both places.
const std::vector<std::string> kFlowModes = {"ConstantFlow", "VariableFlow"};

// Capacity, power and full-load ratio coefficients C1..C3.
std::vector<FieldSpec> Coefficients() {
    // Each entry holds a property stem followed by its English and Chinese label stems. The stems
    // end before the coefficient number, so one entry stands for a whole group of rows.
    return CurveCoefficientRows(
        {{"CapacityRatioCurve", "The Capacity Ratio Curve C", "容量率曲线系数C"},
         {"PowerRatioCurve", "The Power Ratio Curve C", "功率比曲线系数C"},
         {"FullLoadRatioCurve", "The Full Load Ratio Curve C", "满负荷率曲线系数C"}});
}

// The number closing a Row call is the index of its page in `pages`: 1 puts the part-load ratios
// under "Advanced Info", 2 puts the nodes under "Link Node", and rows without it belong to
// "Primary Info". The property names also serve as keys for ChillerConstCop, which picks its rows
// from this description by name, so renaming one here means renaming it there as well.
FormDescription ChillerElectric() {
    FormDescription d{
        .formClass = "TFrmChiller_Electric",
        .dataClass = "DChiller_Electric",
        .captionEn = "Chiller:Electric",
        .captionCn = "电制冷机",
        .pages = {{"Primary Info", "基本属性"},
                  {"Advanced Info", "高级属性"},
                  {"Link Node", "连接点信息"}},
        .cancelName = "ButtonCancel",
        .fields = {
            Star(Row("ChillerName", "Chiller Name", "制冷机名称", "", NameCheck())),
            Combo(Row("CondenserType", "Condenser Type", "冷凝类型", "", Text()), kCondenserTypes),
            Star(Combo(Row("NominalCapacity", "Nominal Capacity", "名义制冷量", "W",
                           Required(FloatMin(0))),
                       {"autosize"})),
            Star(Row("COP", "COP", "COP", "", Required(FloatMin(0)))),
            Row("TempDesignCondenserInlet", "Temp Design Condenser Inlet", "冷凝器进口设计温度",
                "C", Float()),
            Star(Row("TempRiseCoefficient", "Temp Rise Coefficient", "温升系数", "",
                     Required(FloatMin(0)))),
            Row("TempDesignEvaporatorOutlet", "Temp Design Evaporator Outlet", "蒸发器出口设计温度",
                "C", Float()),
            Combo(Row("DesignEvaporatorVolumetricWaterFlowRate",
                      "Design Evaporator Water Flow Rate", "蒸发器设计水流量", "m3/s", FloatMin(0)),
                  {"autosize"}),
            Combo(Row("DesignCondenserVolumetricWaterFlowRate", "Design Condenser Water Flow Rate",
                      "冷凝器设计水流量", "m3/s", FloatMin(0)),
                  {"autosize"}),
            Row("TempLowerLimitEvaporatorOutlet", "Temp Lower Limit Evaporator Outlet",
                "蒸发器出口温度下限", "", Float()),
            Combo(Row("ChillerFlowMode", "Chiller Flow Mode", "制冷机流量控制方式", "", Text()),
                  kFlowModes),
            Row("DesignHeatRecoveryWaterFlowRate", "Design Heat Recovery Water Flow Rate",
                "热回收设计水流量", "m3/s", FloatMin(0)),
            Row("SizingFactor", "Sizing Factor", "缩放因子", "", FloatMin(0)),
            Row("BasinHeaterCapacity", "Basin Heater Capacity", "流域加热器能力", "W/K",
                FloatMin(0)),
            Row("BasinHeaterSetpointTemperature", "Basin Heater Setpoint Temperature",
                "流域加热器设定点温度", "C", FloatMin(2)),
            Combo(Row("BasinHeaterOperatingScheduleName", "Basin Heater Operating Schedule Name",
                      "流域加热气运行时间表", "", Text()),
                  {}, ListOf("Schedules")),
            Row("MinimumPartLoadRatio", "Minimum Part Load Ratio", "部分负荷率下限", "",
                FloatMin(0), 1),
            Row("MaximumPartLoadRatio", "Maximum Part Load Ratio", "部分负荷率上限", "",
                FloatMin(0), 1),
            Row("OptPartLoadRatio", "Opt Part Load Ratio", "最优部分负荷率", "", FloatMin(0), 1),
        }};
    // Appended after the braced list because the coefficient rows are generated by a helper. The
    // returned vector lives until the loop ends, so its elements can be moved out.
    for (FieldSpec& f : Coefficients()) d.fields.push_back(std::move(f));
    // The loop variable is a copy on purpose: elements of a braced list are const and cannot be
    // moved from, so each row is copied once and that copy is then moved into the description.
    for (FieldSpec f : {
             Star(Row("PlantSideInletNode", "Plant Side Inlet Node", "冷冻水测进水点", "",
                      Text(true), 2)),
             Star(Row("PlantSideOutletNode", "Plant Side Outlet Node", "冷冻水测出口点", "",
                      Text(true), 2)),
             Row("CondenserSideInletNode", "Condenser Side Inlet Node", "冷凝侧入口点", "", Text(),
                 2),
             Row("CondenserSideOutletNode", "Condenser Side Outlet Node", "冷凝侧出口点", "",
                 Text(), 2),
             Row("HeatRecoverySideInletNode", "Heat Recovery Side Inlet Node", "热回收侧进口点", "",
                 Text(), 2),
             Row("HeatRecoverySideOutletNode", "Heat Recovery Side Outlet Node", "热回收侧出口点",
                 "", Text(), 2),
         })
        d.fields.push_back(std::move(f));
    return d;
}

// A twin of the electric form: its rows, with the differences below.
FormDescription ChillerConstCop(const FormDescription& electric) {
    // This form has two pages where the electric one has three, so "Link Node" is index 1 here and
    // not 2. A row keeping its electric page number 2 would point past the last page.
    FormDescription d{.formClass = "TFrmChiller_ConstCop",
                      .dataClass = "DChiller_ConstCop",
                      .captionEn = "Chiller:Const COP",
                      .captionCn = "定COP制冷机",
                      .pages = {{"Primary Info", "基本属性"}, {"Link Node", "连接点信息"}}};
    // Takes the rows by value, so they can be moved into the description while the electric form
    // they were taken from stays whole.
    auto add = [&d](std::vector<FieldSpec> rows) {
        for (FieldSpec& f : rows) d.fields.push_back(std::move(f));
    };
    add(RowsFrom(electric, {"ChillerName", "NominalCapacity", "COP"}, 0));
    // These rows are handled one at a time because some differ from the electric form. Each `f` is
    // a copy, so the changes below stay within this form.
    for (FieldSpec f : RowsFrom(
             electric,
             {"DesignEvaporatorVolumetricWaterFlowRate", "DesignCondenserVolumetricWaterFlowRate",
              "CondenserType", "ChillerFlowMode", "SizingFactor", "BasinHeaterCapacity",
              "BasinHeaterSetpointTemperature", "BasinHeaterOperatingScheduleName"},
             0)) {
        // Of the eight names requested, just the two design water flow rates start with "Design".
        // A further row with that prefix would also lose its drop-down list here.
        if (f.prop.starts_with("Design")) {
            f.control = C::Edit;  // plain edit boxes, no "autosize" item
            f.choices.clear();
        }
        if (f.prop == "CondenserType") f.labelCn = "冷凝器类型";
        // Any number passes here, while the electric row sets a minimum of 0.
        if (f.prop == "SizingFactor") f.check = Float();
        d.fields.push_back(std::move(f));
    }
    // The two heat recovery nodes of the electric form are left out, so four node rows remain, and
    // they go to this form's second page.
    add(RowsFrom(electric,
                 {"PlantSideInletNode", "PlantSideOutletNode", "CondenserSideInletNode",
                  "CondenserSideOutletNode"},
                 1));
    // Relies on the four node rows having just been added in the order requested. With 3 + 8 + 4 =
    // 15 rows, size - 4 is index 11, the plant side inlet, and size - 3 is index 12, the outlet.
    // Add any further rows below these two lines, or the captions land on the wrong rows.
    d.fields[d.fields.size() - 4].labelCn = "冷冻水侧进水点";
    d.fields[d.fields.size() - 3].labelCn = "冷冻水侧出水点";
    return d;
}

// The legacy form: Chinese texts in both languages, legacy checks whose
// caption is the label's text; its first page in two columns.
FormDescription ChillerSpark() {
    // An empty check, given to the rows that carry no rule of their own.
    const FieldCheck none;
    // captionEn and the English page titles stay empty, since this form has Chinese texts only.
    // The last argument 1 sends the four node rows to the second page, leaving 15 rows on the
    // first.
    FormDescription d{
        .formClass = "TFrmChiller_Spark_Echiller",
        .dataClass = "DChiller_Spark_Echiller",
        .captionCn = "电制冷机（SPARK）",
        .pages = {{"", "属性设置"}, {"", "连接点信息"}},
        .legacy = true,
        .fields = {
            LegacyRow("ChillerName", "制冷机名称", "", LegacyName("制冷机名称不能为空")),
            Combo(LegacyRow("CondenserType", "冷凝器类型", "", LegacyName("冷凝器类型不能为空")),
                  {"AirCooled", "WaterCooled", "EvaporativelyCooled"}),
            Combo(LegacyRow("RefrigerantType", "制冷剂类型", "", none),
                  {"REFRIGERANT 12", "REFRIGERANT 134a", "REFRIGERANT 114", "REFRIGERANT 22",
                   "REFRIGERANT 502", "REFRIGERANT 717"}),
            Combo(LegacyRow("ChillerFlowMode", "制冷机流量控制方式", "", none), kFlowModes),
            LegacyRow("MinimumOperatingCapacityOfChiller", "制冷机最小运行容量", "W",
                      Required(FloatMin(0))),
            LegacyRow("MaximumOperatingCapacityOfChiller", "制冷机最大运行容量", "W",
                      Required(FloatMin(0))),
            LegacyRow("OptimumOperatingCapacityOfChiller", "制冷机最佳运行容量", "W",
                      Required(FloatMin(0))),
            LegacyRow("DesignEvaporatorVolumetricWaterFlowRate", "蒸发器设计水流量", "m3/s",
                      FloatMin(0)),
            LegacyRow("DesignCondenserVolumetricWaterFlowRate", "冷凝器设计水流量", "m3/s",
                      FloatMin(0)),
            LegacyRow("TempDesignCondenserInlet", "冷凝器设计入水温度", "C", none),
            LegacyRow("LossFactorForElectromechanicalLossInCompressor", "压缩机机械损失系数", "",
                      Required(Float())),
            LegacyRow("ConstantPartOfTheElectromechanicalLossesInCompressor",
                      "压缩机机械损失的定值部分", "", Required(Float())),
            LegacyRow("ClearanceFactorOfCompressor", "余隙系数", "", Required(Float())),
            LegacyRow("EvaporatorHeatTransferCoefficient", "蒸发器的传热系数", "W/K",
                      Required(Float())),
            LegacyRow("CondenserHeatTransferCoefficient", "冷凝器的传热系数", "W/K",
                      Required(Float())),
            LegacyRow("PlantSideInletNode", "冷冻水侧进水点", "", none, 1),
            LegacyRow("PlantSideOutletNode", "冷冻水侧出水点", "", none, 1),
            LegacyRow("CondenserSideInletNode", "冷凝侧入口点", "", none, 1),
            LegacyRow("CondenserSideOutletNode", "冷凝侧出口点", "", none, 1),
        }};
    // Comes after all rows are in place, as it is handed the description with its complete first
    // page, index 0.
    TwoColumns(d, 0);
    return d;
}

}  // namespace

void RegisterChillerForms(FormCatalog& forms) {
    // Built before the others because the constant-COP form is derived from it. Being const, it
    // cannot be altered by that derivation, and the catalog receives it unchanged afterwards.
    const FormDescription electric = ChillerElectric();
    forms.Add(ChillerConstCop(electric));
    forms.Add(electric);
    forms.Add(ChillerSpark());
}

}  // namespace plenarium::forms
