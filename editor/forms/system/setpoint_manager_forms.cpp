// Setpoint-manager forms of the air loop: scheduled, warmest, coldest, mixed
// air, outdoor-air reset, outdoor-air pretreat, return-air bypass flow and
// scheduled dual setpoint. The zone-level and multizone managers are in
// setpoint_manager_zone_forms.cpp.
#include "editor/forms/system/setpoint_manager_forms.h"

#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

namespace setpoint {

FormDescription Manager(const std::string& what, std::string en, std::string cn,
                        std::vector<FieldSpec> fields) {
    FormDescription d;
    d.formClass = "TFrmSetpointManager_" + what;
    d.dataClass = "TSetPointManager_" + what;
    d.captionEn = std::move(en);
    d.captionCn = std::move(cn);
    d.fields = std::move(fields);
    return d;
}

FieldSpec NameRow(std::string list, std::string en) {
    return Star(Edit("Name", std::move(en), "名称", NameCheck(std::move(list))));
}

FieldSpec Unit(FieldSpec f, std::string unit) {
    return With(std::move(f), &FieldSpec::unit, std::move(unit));
}

FieldSpec NodeCombo(FieldSpec f, ListSource::Kind picker) {
    return Sorted(DropOnKey(Combo(std::move(f), {}, Picker(picker))));
}

FieldSpec SetBy(FieldSpec f, std::string button) {
    return With(std::move(f), &FieldSpec::setButton, std::move(button));
}

FieldCheck Required(FieldCheck c) {
    c.required = true;
    return c;
}

FieldCheck FloatMax(float max) {
    return {.kind = CheckKind::Field, .type = "Float", .checkMax = true, .max = max};
}

FormDescription Finish(FormDescription d) {
    if (d.pages.empty())
        for (FieldSpec& f : d.fields)
            if (f.check.kind == CheckKind::Field && f.check.variant == CheckVariant::Normal)
                f.check.variant = CheckVariant::NoPage;
    return d;
}

namespace {

using S = ListSource;

const PageSpec kOkMixedCase = {"Ok", "确定"};
const std::string kSetPoint = "NameOfTheSetPointNodeOrNodeList";

FieldSpec ControlVariable(std::vector<std::string> items, FieldCheck check = {}) {
    return Combo(Edit("ControlVariable", "Control Variable", "控制变量", std::move(check)),
                 std::move(items));
}

FieldSpec Temperature(std::string prop, std::string en, std::string cn, FieldCheck check) {
    return Unit(Edit(std::move(prop), std::move(en), std::move(cn), std::move(check)), "C");
}

FormDescription Schedule() {
    FieldSpec control =
        Star(ControlVariable({"Temperature", "MaximumTemperature", "MinimumTemperature",
                              "HumidityRatio", "MaximumHumidityRatio", "MinimumHumidityRatio",
                              "MassFlowRate", "MaximumMassFlowRate", "MinimumMassFlowRate"}));
    control.labelEn = "Control Parameter";
    control.key = KeyMode::Block;
    // The set-point list offers the document's node lists only.
    FieldSpec setPoint = Sorted(DropOnKey(Combo(
        Edit(kSetPoint, "Setpoint Name", "设置点名称", Text(true)), {}, ListOf("NodeLists"))));
    FormDescription d = Manager(
        "Schedule", "SetPointManager Fields", "SetPointManager属性编辑窗口",
        {NameRow(), control, SetBy(Star(setPoint), "Button3"),
         Star(Sorted(Combo(Edit("ScheduleName", "Schedule Name", "Schedule名称", Text(true)), {},
                           ListOf("Schedules"))))});
    d.formClass = "TFrmSetPointManager_Schedule";
    d.cancelName = "ButtonCancel";
    d.okCaption = kOkMixedCase;
    return d;
}

}  // namespace

FormDescription Warmest() {
    return Manager("Warmest", "Setpoint Manager Warmest", "设定点管理器(最暖)",
                   {ControlVariable({"Temperature", ""}),
                    Star(Combo(Edit("NameOfAIRPRIMARYLOOPForWhichWarmestStrategyWillBeEmployed",
                                    "AirPrimaryLoop Name(WarmestStrategy)",
                                    "一次空气回路名称(最暖和策略)", Text(true)),
                               {}, ListOf("Loops"))),
                    With(Combo(Edit("Strategy", "Strategy", "策略", Text()), {"MaximumTemperature"}),
                         &FieldSpec::key, KeyMode::Block),
                    NameRow(),
                    Temperature("MinimumSetPointTemperature", "Minimum Set Point Temperature",
                                "最小的设定温度", FloatMin(0)),
                    Temperature("MaximumSetPointTemperature", "Maximum Set Point Temperature",
                                "最大的设定温度", FloatMin(0)),
                    SetBy(Star(NodeCombo(Edit(kSetPoint, "Name of Set Point Node",
                                              "设定点或点清单的名称", Text(true)),
                                         S::NodeOrNodeList)),
                          "Button3")});
}

namespace {

// Its own loop (air loops only) and strategy rows, then the warmest manager's
// name, limits and set point, the set point unstarred and labelled anew.
FormDescription Coldest(const FormDescription& warmest) {
    FormDescription d =
        Manager("Coldest", "SET POINT MANAGER:COLDEST", "设定点管理器(最冷)",
                {ControlVariable({"Temperature"}),
                 Star(Sorted(Combo(Edit("NameOfAIRPRIMARYLOOPForWhichColdestStrategyWillBeEmployed",
                                        "AirPrimariLoop Name(coldest strategy)",
                                        "最寒冷策略一次空气回路名称", Text(true)),
                                   {}, ListOf("Loops", "TAirPrimaryLoop")))),
                 Combo(Edit("Strategy", "Strategy", "策略"), {"MinimumTemperature"})});
    for (FieldSpec& f : RowsFrom(
             warmest,
             {"Name", "MinimumSetPointTemperature", "MaximumSetPointTemperature", kSetPoint}, 0))
        d.fields.push_back(std::move(f));
    FieldSpec& setPoint = d.fields.back();
    setPoint.star = false;
    setPoint.labelEn = "Name of the Setpoint Node";
    setPoint.labelCn = "设定点名称";
    return d;
}

// The set-point field is not checked, whatever its star.
FormDescription MixedAir() {
    auto fanNode = [](std::string prop, std::string en, std::string cn) {
        return Star(
            NodeCombo(Edit(std::move(prop), std::move(en), std::move(cn), Text(true)), S::Nodes));
    };
    return Manager(
        "MixedAir", "SET POINT MANAGER:Mixed Air", "设定点管理器(混合空气)",
        {ControlVariable({"Temperature"}), NameRow(),
         Star(NodeCombo(Edit(kSetPoint, "Setpoint Node/Node List Name", "设定点或点清单的名称"),
                        S::NodeOrNodeList)),
         fanNode("ReferenceSetPointNodeName", "Reference Set Point Node Name", "参考设定点名称"),
         fanNode("FanInletNodeName", "Fan Inlet Nnode Name", "风机进风点名称"),
         fanNode("FanOutletNodeName", "Fan Outlet Node Nname", "风机出风点名称")});
}

// The first reset pair and its outdoor temperatures are required; the
// second set repeats them, optional.
FormDescription OutsideAir() {
    FormDescription d = Manager(
        "OutsideAir", "SET POINT MANAGER:OUTSIDE AIR", "设定点管理器(新风)",
        {Star(ControlVariable({"Temperature"})), NameRow(),
         Combo(Edit("ScheduleName", "Schedule name", "时间表名称"), {}, ListOf("Schedules")),
         SetBy(NodeCombo(Edit(kSetPoint, "Name of the set point Node", "设定点名称", Text(true)),
                         S::NodeOrNodeList),
               "Button3")});
    d.pages = {{"Primary info", "基本属性"}};
    const std::vector<FieldSpec> first = {
        Temperature("SetPointAtOutsideLow", "Set point at outside low",
                    "室外温度较低时的送风设定温度", Required(Float())),
        Temperature("OutsideLow", "Outside low", "较低室外温度", Required(Float())),
        Temperature("SetPointAtOutsideHigh", "Set point at outside high",
                    "室外温度较高时的送风设定温度", Required(Float())),
        Temperature("OutsideHigh", "Outside high", "较高室外温度", Required(Float()))};
    for (const FieldSpec& f : first) d.fields.push_back(Star(f));
    for (FieldSpec f : first) {
        f.prop += "2";
        f.labelEn += " 2";
        f.labelCn += "2";
        f.check.required = false;
        d.fields.push_back(std::move(f));
    }
    return d;
}

// None of the node fields is checked, whatever its star.
FormDescription OutsideAirPretreat() {
    auto humidity = [](std::string prop, std::string en, std::string cn) {
        return Unit(Edit(std::move(prop), std::move(en), std::move(cn), FloatMax(1)), "kg/kg");
    };
    auto stream = [](std::string prop, std::string en, std::string cn, S::Kind picker) {
        return Star(NodeCombo(Edit(std::move(prop), std::move(en), std::move(cn)), picker));
    };
    FormDescription d = Manager(
        "OutsideAirPretreat", "SET POINT MANAGER:OUTSIDE AIR PRETREAT", "设定点管理器(新风预处理)",
        {ControlVariable(
             {"Temperature", "HumidityRatio", "MaximumHumidityRatio", "MinimumHumidityRatio"}),
         NameRow(),
         Temperature("MinimumSetPointTemperature", "Minimum Set Point Temperature",
                     "最小设定点温度", Float()),
         Temperature("MaximumSetPointTemperature", "Maximum Set Point Temperature",
                     "最大设定点温度", Float()),
         humidity("MaximumSetPointHumidityRatio", "Maximum Set Point Humidity Ratio",
                  "最大设定点湿度"),
         humidity("MinimumSetPointHumidityRatio", "Minimum Set Point Humidity Ratio",
                  "最小设定点湿度"),
         NodeCombo(
             Edit("ReferenceSetPointNodeName", "Reference Set Point Node Name", "参考设定点名称"),
             S::Nodes),
         stream("MixedAirStreamNodeName", "Mixed Air Stream Node Name", "混合气流点名称", S::Nodes),
         stream("SetPointNodeNameOrNodeList", "Set Point Node Name/Node List",
                "设定点或点清单的名称", S::NodeOrNodeList),
         stream("OutsideAirStreamNodeName", "Outside Air Stream Node Name", "新风气流点名称",
                S::Nodes),
         stream("ReturnAirStreamNodeName", "Return Air Stream Node Name", "回风气流点名称",
                S::Nodes)});
    d.pages = {{"Feild info", "属性设置"}};
    d.fields[9].sorted = d.fields[10].sorted = false;  // the outdoor and return air streams
    return d;
}

FormDescription ReturnAirBypassFlow() {
    return Manager(
        "ReturnAirBypassFlow", "SET POINT MANAGER:RETURN AIR BYPASS FLOW",
        "设定点管理器(回风旁通流量)",
        {ControlVariable({"FLOW"}),
         Star(Combo(
             Edit("NameOfAIRPRIMARYLOOPForWhichManagerWillBeEmployed",
                  "AirPrimaryLoop Name(Manager employed)", "一次空气回路名称(控制器)", Text(true)),
             {}, ListOf("Loops", "TAirPrimaryLoop"))),
         Combo(Edit("ScheduleNameScheduledTemperatureSetpoint", "Schedule Name", "时间表名称"), {},
               ListOf("Schedules")),
         NameRow()});
}

FormDescription ScheduledDualSetpoint(const FormDescription& warmest) {
    FieldCheck controlCheck = Text(true);
    controlCheck.variant = CheckVariant::NoRefocus;
    auto schedule = [](std::string prop, std::string en, std::string cn) {
        return Star(Combo(Edit(std::move(prop), std::move(en), std::move(cn), Text(true)), {},
                          ListOf("Schedules")));
    };
    FormDescription d =
        Manager("Scheduled_DualSetpoint", "Setpoint Manager Scheduled Dual Setpoint",
                "设定点管理器(双设定点时间表)",
                {Star(ControlVariable({"Temperature"}, controlCheck)), NameRow(),
                 schedule("ScheduleNameForHighSetpoint", "Schedule Name for High Setpoint",
                          "设定上限时间表名称"),
                 schedule("ScheduleNameForLowSetpoint", "Schedule Name for Low Setpoint",
                          "设定下限时间表名称"),
                 RowsFrom(warmest, {kSetPoint}, 0).front()});
    d.fields.back().labelCn = "设定点名称";
    d.okCaption = kOkMixedCase;
    return d;
}

}  // namespace

}  // namespace setpoint

void RegisterSetpointManagerForms(FormCatalog& forms) {
    using namespace setpoint;
    const FormDescription warmest = Warmest();
    for (FormDescription d :
         {Schedule(), Coldest(warmest), MixedAir(), OutsideAir(), OutsideAirPretreat(),
          ReturnAirBypassFlow(), ScheduledDualSetpoint(warmest), warmest})
        forms.Add(Finish(std::move(d)));
    RegisterZoneSetpointManagerForms(forms);
}

}  // namespace plenarium::forms
