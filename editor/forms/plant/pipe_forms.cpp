// Pipe, duct, plant connection and purchased utility forms, the tempering
// valve and the older plant load profile.
#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

using C = ControlKind;

const std::vector<std::string> kFlowModes = {"ConstantFlow", "VariableFlow"};

FormDescription ConnectionComponent() {
    FormDescription d =
        Head("TFrmConnection_Component_PlantLoop", "DConnection_Component_PlantLoop",
             "Connection Component:PlantLoop", "水环路联接器",
             {{"Primary Info", "基本属性"}, {"Link Node", "连接点信息"}});
    Append(d, {
                  Star(Row("ConnectionComponentName", "Connection Component Name", "联接部件名称",
                           "", NameCheck())),
                  Star(Row("ControlledComponentName", "Controlled Component Name", "受控部件名称",
                           "", Text(true))),
                  Star(Row("ControlledComponentObjectType", "Controlled Component Object Type",
                           "受控部件对象类型", "", Text(true))),
                  Row("PrimarySideDesignMaxFlowRate", "Primary Side Design Max Flow Rate",
                      "一次管网设计最大流量", "", Text(true)),
                  Combo(Row("PrimarySideFlowMode", "Primary Side Flow Mode", "一次管网流量控制模式",
                            "", {}),
                        kFlowModes),
                  Row("SecondarySideDesignMaxFlowRate", "Secondary Side Design Max Flow Rate",
                      "二次管网设计最大流量", "m3/s", Text(true)),
                  Combo(Row("SecondarySideFlowMode", "Secondary Side Flow Mode",
                            "二次管网流量控制模式", "", {}),
                        kFlowModes),
                  Star(Row("PrimarySideInletNode", "Primary Side Inlet Node", "一次管网入水点", "",
                           Text(true), 1)),
                  Star(Row("PrimarySideOutletNode", "Primary Side Outlet Node", "一次管网出水点",
                           "", Text(true), 1)),
                  Star(Row("SecondarySideInletNode", "Secondary Side Inlet Node", "二次管网入水点",
                           "", Text(true), 1)),
                  Star(Row("SecondarySideOutletNode", "Secondary Side Outlet Node",
                           "二次管网出水点", "", Text(true), 1)),
              });
    return d;
}

// The adiabatic pipe; the duct differs only in its title.
FormDescription PipeAdiabatic() {
    FormDescription d =
        Head("TFrmPipe_Adiabatic", "DPipe_Adiabatic", "Pipe:Adiabatic:Steam", "绝热管道");
    Append(d, {
                  Star(Row("Name", "Pipe Name", "管道名称", "", NameCheck())),
                  Star(Row("InletNodeName", "Inlet Node Name", "管道进点", "", Text(true))),
                  Star(Row("OutletNodeName", "Outlet Node Name", "管道出点", "", Text(true))),
              });
    return d;
}

FormDescription Duct(const FormDescription& pipe) {
    FormDescription d = pipe;
    d.formClass = "TFrmDuct";
    d.dataClass = "DDuct";
    d.captionEn = "Duct";
    d.captionCn = "风管";
    return d;
}

// The underground pipe, whose rows the indoor and outdoor pipes share.
FormDescription PipeUnderground() {
    FormDescription d =
        Head("TFrmPipe_Underground", "DPipe_Underground", "Pipe:Underground", "地下管道");
    Append(d,
           {
               Star(Row("Name", "Name", "名称", "", NameCheck())),
               Star(Sorted(
                   Combo(Row("ConstructionName", "Construction Name", "构造名称", "", Text(true)),
                         {}, Picker(ListSource::Constructions)))),
               Star(Row("FluidInletNodeName", "Fluid Inlet Node Name", "流体入口点的名称", "",
                        Text(true))),
               Star(Row("FluidOutletNodeName", "Fluid Outlet Node Name ", "流体出口点的名称", "",
                        Text(true))),
               Star(Combo(Row("FluidName", "Fluid Name ", "流体名称", "", Text(true)), {"Water"})),
               Star(Combo(Row("SunExposure", "Sun Exposure ", "日照", "", Text(true)),
                          {"SunExposed", "NoSun"})),
               Row("PipeInsideDiameter", "Pipe Inside Diameter", "管道内径", "m", FloatMin(0)),
               Row("PipeLength", "Pipe Length", "管道长度", "m", FloatMin(0)),
               Star(Row("SoilMaterialName", "Soil Material Name", "土质材料名称", "", Text(true))),
               Row("AverageSoilSurfaceTemperature", "Average Soil Surface Temperature",
                   "平均土壤表面温度", "C", Float()),
               Row("AmplitudeofSoilSurfaceTemperature", "Amplitude of Soil Surface Temperature",
                   "土壤表面温度的振幅", "C", FloatMin(0)),
               Row("PhaseConstantofSoilSurfaceTemperature",
                   "Phase Constant of Soil Surface Temperature", "土壤表面温度的相位常量", "days",
                   FloatMin(0)),
           });
    return d;
}

const std::vector<std::string> kPipeHead = {"Name", "ConstructionName", "FluidInletNodeName",
                                            "FluidOutletNodeName", "FluidName"};
const std::vector<std::string> kPipeSize = {"PipeInsideDiameter", "PipeLength"};

// A pipe from the underground pipe's head rows, `middle` and its size rows.
FormDescription PipeLike(const FormDescription& underground, std::string formClass,
                         std::string dataClass, std::string en, std::string cn,
                         std::vector<FieldSpec> middle) {
    FormDescription d =
        Head(std::move(formClass), std::move(dataClass), std::move(en), std::move(cn));
    Append(d, RowsFrom(underground, kPipeHead, 0));
    Append(d, std::move(middle));
    Append(d, RowsFrom(underground, kPipeSize, 0));
    return d;
}

FormDescription PipeIndoor(const FormDescription& underground) {
    auto schedule = [](std::string prop, std::string en, std::string cn) {
        return Sorted(Combo(Row(std::move(prop), std::move(en), std::move(cn), "", {}), {},
                            ListOf("Schedules")));
    };
    return PipeLike(underground, "TFrmPipe_Indoor", "DPipe_Indoor", "Pipe:Indoor", "室内管道",
                    {Combo(Row("EnvironmentType", "Environment Type", "环境类型", "", {}),
                           {"Zone", "Schedule"}),
                     Sorted(Combo(Row("AmbientTemperatureZoneName", "Ambient Temperature Zone Name",
                                      "管道所在温区名称 ", "", {}),
                                  {}, Picker(ListSource::Zones))),
                     schedule("AmbientTemperatureScheduleName", "Ambient Temperature Schedule Name",
                              "环境温度时间表名称"),
                     schedule("AmbientAirVelocityScheduleName",
                              "Ambient Air Velocity Schedule Name", "环境空气速度时间表名称")});
}

FormDescription PipeOutdoor(const FormDescription& underground) {
    FieldSpec node =
        Row("AmbientTemperatureOutdoorAirNodeName", "Ambient Temperature Outdoor Air Node Name",
            "室外空气周围环境温度节点名称", "", {});
    node.control = C::SimpleCombo;
    return PipeLike(underground, "TFrmPipe_Outdoor", "DPipe_Outdoor", "Pipe:Outdoor", "室外管道",
                    {node});
}

// The older form: Chinese texts in both languages; its checks only refuse
// an empty text and never hold OK back.
FormDescription PlantLoadProfile() {
    auto schedule = [](FieldSpec f) { return Combo(std::move(f), {}, ListOf("Schedules")); };
    FormDescription d = Head("TFrmPlantLoadProfile", "DPlantLoadProfile", "", "系统负荷曲线",
                             {{"", "基本属性"}, {"", "连接点信息"}});
    d.legacy = true;
    Append(
        d,
        {
            Row("Name", "", "名称", "", LegacyName("名称不能为空")),
            schedule(Row("LoadSchedule", "", "负荷时间表", "", LegacyName("负荷时间表不能为空"))),
            Row("PeakVolumetric_Flow_Rate", "", "流量峰值", "m3/s", LegacyName("流量峰值不能为空")),
            schedule(Row("FlowRateFractionSchedule", "", "流量比例时间表", "",
                         LegacyName("流量比例时间表不能为空"))),
            Row("InletNode", "", "入水点", "", {}, 1),
            Row("OutletNode", "", "出水点", "", {}, 1),
        });
    return d;
}

// The chilled-water utility; the hot-water one takes an empty capacity.
FormDescription PurchasedChilledWater() {
    FormDescription d = Head("TFrmPurchased_ChilledWater", "DPurchased_ChilledWater",
                             "Purchased: Chilled Water", "外购冷冻水");
    Append(d, {
                  Star(Row("PurchasedChilledWaterName", "Purchased Chilled Water Name",
                           "外购冷冻水名称", "", NameCheck())),
                  Star(Row("NominalCapacity", "Nominal Capacity", "名义容量", "W",
                           Required(FloatMin(0)))),
                  Star(Row("PlantLoopInletNode", "Plant Loop Inlet Node", "冷热源环路进水点", "",
                           Text(true))),
                  Star(Row("PlantLoopOutletNode", "Plant Loop Outlet Node", "冷热源环路出水点", "",
                           Text(true))),
              });
    return d;
}

FormDescription PurchasedHotWater(const FormDescription& chilled) {
    FormDescription d =
        Head("TFrmPurchased_HotWater", "DPurchased_HotWater", "Purchased: Hot Water", "外购热水");
    Append(d, {Star(Row("PurchasedHotWaterName", "Purchased Hot Water Name", "外购热水名称", "",
                        NameCheck()))});
    Append(d,
           RowsFrom(chilled, {"NominalCapacity", "PlantLoopInletNode", "PlantLoopOutletNode"}, 0));
    d.fields[1].check.required = false;
    return d;
}

FormDescription TemperingValve() {
    auto node = [](std::string prop, std::string en, std::string cn) {
        return Star(Row(std::move(prop), std::move(en), std::move(cn), "", Text(true)));
    };
    FormDescription d = Head("TFrmTemperingValve", "DTemperingValve", "TemperingValve", "调温阀");
    Append(d, {
                  Star(Row("Name", "Name ", "名称", "", NameCheck())),
                  node("InletNodeName", "Inlet Node Name", "入口点名称"),
                  node("OutletNodeName", "Outlet Node Name", "出口点名称"),
                  node("Stream2SourceNodeName", "Stream 2 Source Node Name", "两支流交汇点名称"),
                  node("TemperatureSetpointNodeName", "Temperature Setpoint Node Name",
                       "温度设定点名称"),
                  node("PumpOutletNodeName", "Pump Outlet Node Name", "泵出口点名称"),
              });
    return d;
}

}  // namespace

void RegisterPipeForms(FormCatalog& forms) {
    forms.Add(ConnectionComponent());
    const FormDescription adiabatic = PipeAdiabatic();
    forms.Add(Duct(adiabatic));
    forms.Add(adiabatic);
    const FormDescription underground = PipeUnderground();
    forms.Add(PipeIndoor(underground));
    forms.Add(PipeOutdoor(underground));
    forms.Add(underground);
    forms.Add(PlantLoadProfile());
    const FormDescription chilled = PurchasedChilledWater();
    forms.Add(PurchasedHotWater(chilled));
    forms.Add(chilled);
    forms.Add(TemperingValve());
}

}  // namespace plenarium::forms
