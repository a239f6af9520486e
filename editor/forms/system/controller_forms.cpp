// Controller forms (water coil, outdoor air, mechanical ventilation with its
// zone grid, energy recovery ventilator) and the outdoor-air node forms.
#include "editor/forms/system/control_rows.h"
#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

namespace {

using namespace control_rows;

FieldCheck NoPageText(bool required = false) { return NoPage(Text(required)); }
FieldCheck NoPageFloat() { return NoPage(Float()); }

FieldSpec ControllerName(std::string en = "Name") {
    return Edit("Name", std::move(en), "名称", NameCheck("Controllers"));
}

// A node-name combo whose list drops down on a key.
FieldSpec NodeCombo(std::string prop, std::string en, std::string cn, FieldCheck check = {}) {
    return DropOnKey(Combo(Edit(std::move(prop), std::move(en), std::move(cn), std::move(check)),
                           {}, Picker(ListSource::Nodes)));
}

FormDescription WaterCoilController() {
    FormDescription d = Head("TController_Simple", "Controller:WaterCoil", "普通控制器");
    d.cancelName = "BtCancel";
    d.fields = {
        ControllerName(),
        Combo(Edit("ControlVariable", "Control Variable", "控制变量", NoPageText()),
              {"Temperature", "HumidityRatio", "TemperatureAndHumidityRatio"}),
        Combo(Edit("ActuatorVariable", "Actuator Variable", "执行变量", NoPageText()), {"Flow"}),
        Combo(Edit("Action", "Action", "执行", NoPageText()), {"NORMAL", "REVERSE"}),
        Simple(Edit("MinActuatorFlow", "Min Actuator Flow", "最小执行流量", NoPageFloat())),
        Combo(Edit("MaxActuatorFlow", "Max Actuator Flow", "最大执行流量", NoPageFloat()),
              {"autosize"}),
        // "autosize": the tolerance is autosizable, and the check admits no other word.
        Combo(Edit("ControllerConvergenceTorerance", "Torerance", "收敛公差", NoPageFloat()),
              {"autosize"}),
        NodeCombo("ControlNode", "Control Node", "控制点", NoPageText()),
        NodeCombo("ActuatorNode", "Actuator Node", "执行点", NoPageText()),
    };
    return d;
}

// A sorted combo of the outdoor-air controller.
FieldSpec OaCombo(std::string prop, std::string en, std::string cn,
                  std::vector<std::string> choices, ListSource list = {}) {
    return Sorted(Combo(Edit(std::move(prop), std::move(en), std::move(cn)), std::move(choices),
                        std::move(list)));
}

// A required, sorted node-name combo of the outdoor-air controller.
FieldSpec OaNode(std::string prop, std::string en, std::string cn) {
    FieldSpec f =
        OaCombo(std::move(prop), std::move(en), std::move(cn), {}, Picker(ListSource::Nodes));
    f.check = NoPageText(true);
    return Star(f);
}

FieldSpec OaFlowRate(std::string prop, std::string en, std::string cn) {
    FieldCheck check = NoPageText(true);
    check.checkMin = true;  // compared with 0: the check parses no number here
    FieldSpec f = OaCombo(std::move(prop), std::move(en), std::move(cn), {"autosize"});
    f.check = check;
    return Star(f);
}

FieldSpec OaSchedule(std::string prop, std::string en, std::string cn) {
    return OaCombo(std::move(prop), std::move(en), std::move(cn), {}, ListOf("Schedules"));
}

FormDescription OutdoorAirController() {
    FormDescription d = Head("TController_OutsideAir", "Controller:OutdoorAir", "室外空气控制器");
    d.fields = {
        Edit("Name", "Name", "名称"),  // no exit check on this form
        OaNode("ReliefAirOutletNodeName", "Relief Air Outlet Node Name", "排风点"),
        OaNode("ReturnAirNodeName", "Return Air Node Name", "回风点"),
        OaNode("MixedAirNodeName", "Mixed Air Node Name", "混合空气节点名称"),
        OaNode("ActuatorNodeName", "Actuator Node Name", "驱动器节点名称"),
        OaFlowRate("MinimumOutdoorAirFlowRate", "Minimum Outdoor Air Flow Rate",
                   "最低室外空气流量"),
        OaFlowRate("MaximumOutdoorAirFlowRate", "Maximum Outdoor Air Flow Rate",
                   "最高室外空气流量"),
        OaCombo("EconomizerControlType", "Economizer Control Type", "经济器控制型式",
                {"DifferentialDryBulb", "DifferentialDryBulbAndEnthalpy", "DifferentialEnthalpy",
                 "ElectronicEnthalpy", "FixedDewPointAndDryBulb", "FixedDryBulb", "FixedEnthalpy",
                 "NoEconomizer"}),
        OaCombo("EconomizerControlActionType", "Economizer Control Action Type", "经济器控制作用性",
                {"MinimumFlowWithBypass", "ModulateFlow"}),
        Simple(Edit("EconomizerMaximumLimitDryBulbTemperature",
                    "Economizer Maximum Limit Dry-Bulb Temperature", "经济器的最高限度干球温度")),
        Simple(Edit("EconomizerMaximumLimitEnthalpy", "Economizer Maximum Limit Enthalpy",
                    "经济器的最高限度焓")),
        Simple(Edit("EconomizerMaximumLimitDewpointTemperature",
                    "Economizer Maximum Limit Dewpoint Temperature", "经济器的最高限度露点温度")),
        OaCombo("ElectronicEnthalpyLimitCurveName", "Electronic Enthalpy Limit Curve Name",
                "电子焓极限曲线名称", {}, CurvesOf()),
        Simple(Edit("EconomizerMinimumLimitDryBulbTemperature",
                    "Economizer Minimum Limit Dry-Bulb Temperature", "经济器的最低限度干球温度")),
        OaCombo("LockoutType", "Lockout Type", "闭锁型式",
                {"LockoutWithCompressor", "LockoutWithHeating", "NoLockout"}),
        OaCombo("MinimumLimitType", "Minimum Limit Type", "最低限制型式",
                {"FixedMinimum", "ProportionalMinimum"}),
        OaSchedule("MinimumOutdoorAirScheduleName", "Minimum Outdoor Air Schedule Name",
                   "最低室外空气时间表"),
        OaSchedule("MinimumFractionofOutdoorAirScheduleName",
                   "Minimum Fraction of Outdoor Air Schedule Name", "最低室外空气分数时间表名称"),
        OaSchedule("MaximumFractionofOutdoorAirScheduleName",
                   "Maximum Fraction of Outdoor Air Schedule Name", "最高室外空气分数时间表名称"),
        OaCombo("MechanicalVentilationControllerName", "Mechanical Ventilation Controller Name",
                "机械通风控制器名称", {},
                ListOf("Controllers", "TController_MechanicalVentilation")),
        OaSchedule("TimeofDayEconomizerControlScheduleName",
                   "Time of Day Economizer Control Schedule Name", "经济器控制现状时间表名称"),
        OaCombo("HighHumidityControl", "High Humidity Control", "高湿度控制", {"No", "Yes"}),
        OaCombo("HumidistatControlZoneName", "Humidistat Control Zone Name", "恒湿控制区域名称", {},
                Picker(ListSource::Zones)),
        Simple(Edit("HighHumidityOutdoorAirFlowRatio", "High Humidity Outdoor Air Flow Ratio",
                    "含湿量高的室外空气流量")),
        OaCombo("ControlHighIndoorHumidityBasedonOutdoorHumidityRatio",
                "Control High Indoor Humidity Based on Outdoor Humidity Ratio",
                "基于室外含湿量控制室内的高湿度", {"No", "Yes"}),
        OaCombo("HeatRecoveryBypassControlType", "Heat Recovery Bypass Control Type",
                "热回收旁通控制方式",
                {"BypassWhenOAFlowGreaterThanMinimum", "BypassWhenWithinEconomizerLimits"}),
    };
    return d;
}

// One grid column per zone; rows 1 (zone) and 6 (schedule) are chosen.
FormDescription MechanicalVentilationController() {
    FormDescription d = Head("TController_MechanicalVentilation",
                             "Controller:MechanicalVentilation", "机械通风控制器");
    d.sizeable = d.minimizeBox = d.maximizeBox = true;
    d.fields = {
        ControllerName("Name "),
        Star(Combo(Edit("AvailabilityScheduleName", "Availability Schedule Name", "可用时间表",
                        NoPageText(true)),
                   {}, ListOf("Schedules"))),
        Combo(Edit("ZoneOutdoorAirMethod", "Zone Outdoor Air Method", "温区室外新风量计算方法"),
              {"Sum", "Maximum"}),
        Combo(
            Edit("SystemOutdoorAirMethod", "System Outdoor Air  Method", "系统室外新风量计算方法"),
            {"ZoneSum", "VentilationRateProcedure", "IndoorAirQualityProcedure",
             "ProportionalControl", "IndoorAirQualityProcedureGenericContaminant"})};
    d.gridRows = {{"Zone Name", "温区名称"},
                  {"Ventilation Rate per Unit Floor Area", "单位面积的换气量"},
                  {"Ventilation Rate per Occupant", "人均换气量"},
                  {"Zone Air Distribution Effectiveness in Cooling Mode", "气流组织效果(制冷)"},
                  {"Zone Air Distribution Effectiveness in Heating Mode", "气流组织效果(制热)"},
                  {"Zone Air Distribution Effectiveness Schedule Name", "气流组织效果时间表"}};
    d.gridPoleWidth = 120;
    d.gridLists = {{.kind = GridList::Zones},
                   {},
                   {},
                   {},
                   {},
                   {.kind = GridList::Objects, .group = "Schedules"}};
    return d;
}

FormDescription RecoveryVentilatorController() {
    FormDescription d = Head("TZoneHVAC_EnergyRecoveryVentilator_Controller",
                             "ZoneHVAC:EnergyRecoveryVentilator:Controller", "全热新风机控制器");
    d.fields = {
        ControllerName(),
        Edit("TemperatureHighLimit", "Temperature High Limit", "温度上限", NoPageFloat()),
        Edit("TemperatureLowLimit", "Temperature Low Limit", "温度下限", NoPageFloat()),
        Edit("EnthalpyHighLimit", "Enthalpy High Limit ", "焓的上限", NoPageFloat()),
        Edit("HighHumidityOutdoorAirFlowRatio", "High Humidity Outdoor Air Flow Ratio",
             "高湿度室外空气流量比"),
        Combo(Edit("ElectronicEnthalpyLimitCurveName", "Electronic Enthalpy Limit Curve Name",
                   "空气 焓的限制曲线"),
              {}, CurvesOf({"TCurve_Quadratic", "TCurve_Cubic"})),
        Combo(Edit("ExhaustAirTemperatureLimit", "Exhaust Air Temperature Limit", "排风温度限制"),
              {"ExhaustAirTemperatureLimit", "NoExhaustAirTemperatureLimit"}),
        Combo(Edit("ExhaustAirEnthalpyLimit", "Exhaust Air Enthalpy Limit", "排风的焓限制"),
              {"ExhaustAirEnthalpyLimit", "NoExhaustAirEnthalpyLimit"}),
        Combo(Edit("TimeofDayEconomizerFlowControlScheduleName",
                   "Time of Day Economizer Flow Control Schedule Name",
                   "一天的节约装置空气流量控制的时间表"),
              {}, ListOf("Schedules")),
        Combo(Edit("HighHumidityControlFlag", "High Humidity Control Flag", "高湿度控制标志"),
              {"Yes", "No"}),
        Combo(Edit("HumidistatControlZoneName", "Humidistat Control Zone Name",
                   "湿度调节器控制区名称"),
              {}, Picker(ListSource::Zones)),
        Combo(Edit("ControlHighIndoorHumiditybasedonOutdoorHumidityRatio",
                   "Control High Indoor Humidity based on Outdoor Humidity Ratio",
                   "基于室外含湿量对室内高湿度的控制"),
              {"Yes", "No"}),
        Edit("DewpointTemperatureLimit", "Dewpoint Temperature Limit", "露点温度限制",
             NoPageFloat()),
    };
    return d;
}

FormDescription OutdoorAirNode() {
    // The name takes any text, a blank one included.
    FormDescription d = Head("TOutsideAirNode", "OUTSIDE AIR NODE", "外部空气点设置");
    d.fields = {Edit("HeightAboveGround", "Height above ground", "离地距离", NoPageFloat()),
                Sorted(NodeCombo("Name", "Node Name", "外部点名称"))};
    return d;
}

FormDescription OutdoorAirInletNodeList() {
    FormDescription d =
        Head("TOutsideAirInletNodeList", "Outside Air Inlet Nodelist", "外空气进入结点名称");
    d.gridRows = {{"Node Name", "结点名称"}};
    d.gridPoleWidth = 100;
    d.gridLists = {{.kind = GridList::Nodes}};
    return d;
}

}  // namespace

void RegisterControllerForms(FormCatalog& forms) {
    for (auto make : {WaterCoilController, OutdoorAirController, MechanicalVentilationController,
                      RecoveryVentilatorController, OutdoorAirNode, OutdoorAirInletNodeList})
        forms.Add(make());
}

}  // namespace plenarium::forms
