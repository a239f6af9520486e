// Setpoint-manager forms of the zones: single-zone cooling, heating, reheat,
// maximum and minimum humidity, the warmest temperature-flow manager and the
// six multizone managers.
#include <algorithm>
#include <stdexcept>

#include "editor/forms/system/setpoint_manager_forms.h"

namespace plenarium::forms::setpoint {

namespace {

using S = ListSource;

const PageSpec kOkMixedCase = {"Ok", "确定"};
const std::string kSetPoint = "NameOfTheSetPointNodeOrNodeList";
const std::string kZoneName = "ZoneNameOfTheControlZone";
const std::string kZoneNode = "NodeNameOfZoneNode";
const std::string kZoneInlet = "NodeNameOfZoneInletNode";

FieldSpec& Field(FormDescription& d, const std::string& prop) {
    auto it = std::find_if(d.fields.begin(), d.fields.end(),
                           [&prop](const FieldSpec& f) { return f.prop == prop; });
    if (it == d.fields.end()) throw std::logic_error(d.formClass + " lacks " + prop);
    return *it;
}

// A zone node filled by its Set button; greyed unless typing is allowed.
FieldSpec ZoneNode(std::string prop, std::string en, std::string cn, std::string button) {
    FieldSpec f =
        Star(NodeCombo(Edit(std::move(prop), std::move(en), std::move(cn), Text(true)), S::Nodes));
    f.control = ControlKind::Disabled;
    return SetBy(std::move(f), std::move(button));
}

FieldSpec SupplyTemperature(const std::string& end, const std::string& cn) {
    return Unit(
        Edit(end + "imumSupplyAirTemperature", end + "imum Supply Air Temperature", cn, Float()),
        "C");
}

FormDescription SingleZoneCooling() {
    FormDescription d = Manager(
        "SingleZoneCooling", "Setpoint Manager Single Zone Cooling", "设定点管理器(单区供冷)",
        {Combo(Edit("ControlVariable", "Control Variable", "控制变量"), {"Temperature"}),
         Combo(Edit(kZoneName, "Zone Name of the Control Zone", "控制区的温区名称", Text()), {},
               Picker(S::Zones)),
         NameRow(), SupplyTemperature("Min", "最小送风温度"),
         SupplyTemperature("Max", "最大送风温度"),
         SetBy(
             Star(NodeCombo(Edit(kSetPoint, "Name of the Set Point Node", "设定点名称", Text(true)),
                            S::NodeOrNodeList)),
             "Button3"),
         ZoneNode(kZoneNode, "Node Name of Zone Node", "温区点的点名称", "Button4"),
         ZoneNode(kZoneInlet, "Node Nname of Zone Inlet Node", "温区进口点的点名称", "Button5")});
    d.pages = {{"Fields", "属性设置"}};
    d.okCaption = kOkMixedCase;
    return d;
}

// The cooling form's rows in another order, with the set-point label given;
// the zone name drops its list on a key.
FormDescription SingleZoneTwin(const FormDescription& cooling, const std::string& what,
                               std::string en, std::string cn,
                               const std::vector<std::string>& order, std::string setPointEn,
                               std::string setPointCn) {
    FormDescription d = Manager(what, std::move(en), std::move(cn), RowsFrom(cooling, order, 0));
    d.pages = cooling.pages;
    Field(d, kZoneName).key = KeyMode::DropOnKey;
    Field(d, kZoneInlet).labelEn = "Node Name of Zone Inlet Node";
    Field(d, kSetPoint).labelEn = std::move(setPointEn);
    Field(d, kSetPoint).labelCn = std::move(setPointCn);
    return d;
}

// The heating form's zone nodes accept typing.
FormDescription SingleZoneHeating(const FormDescription& cooling) {
    FormDescription d =
        SingleZoneTwin(cooling, "SingleZoneHeating", "Setpoint Manager Single Zone Heating",
                       "设定点管理器(单区供热)",
                       {"Name", "MinimumSupplyAirTemperature", "MaximumSupplyAirTemperature",
                        kSetPoint, kZoneName, "ControlVariable", kZoneNode, kZoneInlet},
                       "Name of Set Point Node", "设定点的名称");
    d.okCaption = kOkMixedCase;
    Field(d, kZoneNode).control = ControlKind::SimpleCombo;
    Field(d, kZoneInlet).control = ControlKind::SimpleCombo;
    return d;
}

FormDescription SingleZoneReheat(const FormDescription& cooling) {
    FormDescription d =
        SingleZoneTwin(cooling, "SingleZoneReheat", "Setpoint Manager Single Zone Reheat",
                       "设定点管理器(单区再热)",
                       {"ControlVariable", kZoneName, "Name", "MinimumSupplyAirTemperature",
                        "MaximumSupplyAirTemperature", kSetPoint, kZoneNode, kZoneInlet},
                       "Set Point Node Name", "设定点名称");
    Field(d, kZoneName).labelEn = "Zone Name of Control Zone";
    return d;
}

// Maximum humidity: a Set button for each node, the zone air node greyed.
// Minimum humidity: only the zone air node has one, and it takes typing.
FormDescription SingleZoneHumidity(bool maximum) {
    const std::string kind = maximum ? "Max" : "Min";
    FieldSpec setPoint =
        Star(NodeCombo(Edit(kSetPoint, "Name of Set Point Node",
                            maximum ? "设定点或点清单的名称" : "设定点或名称", Text(true)),
                       S::NodeOrNodeList));
    FieldSpec airNode =
        Star(Sorted(Combo(Edit("ControlZoneAirNodeName", "Control Zone Air Node Name",
                               "设定区空气点名称", Text(true)),
                          {}, Picker(S::Nodes))));
    if (maximum) {
        setPoint = SetBy(With(std::move(setPoint), &FieldSpec::sorted, false), "Button4");
        airNode.sorted = false;
        airNode.control = ControlKind::Disabled;
    }
    FormDescription d =
        Manager("SingleZone" + kind + "Hum", "Setpoint Manager Single Zone " + kind + " Hum",
                maximum ? "设定点管理器(单区最大湿度)" : "设定点管理器(单区最小湿度)",
                {NameRow(), Edit("ControlVariable", "Control Variable", "控制变量", Text()),
                 Edit("ScheduleName", "Schedule Name", "时间表名称", Text()), setPoint,
                 SetBy(airNode, "Button3")});
    d.okCaption = kOkMixedCase;
    return d;
}

// The warmest manager's rows with the temperature-flow strategies and the
// minimum turndown.
FormDescription WarmestTempFlow(const FormDescription& warmest) {
    const std::string loop = "NameOfAIRPRIMARYLOOPForWhichWarmestStrategyWillBeEmployed";
    FormDescription d = Manager(
        "WarmestTempFlow", "Setpoint Manager Warmest TempFlow", "设定点管理器(最暖温度流量)",
        RowsFrom(warmest,
                 {"ControlVariable", loop, "Strategy", "Name", "MinimumSetPointTemperature",
                  "MaximumSetPointTemperature"},
                 0));
    Field(d, "ControlVariable").labelEn = "Control Variable:";
    Field(d, loop).labelCn = "\"最暖和\"策略要适用的一次空气回路的名称";
    Field(d, "Strategy").choices = {"TemperatureFirst", "FlowFirst"};
    d.fields.push_back(Edit("MinimumTurndown", "Minimum Turndown", "最小关断值", FloatMin(0)));
    d.fields.push_back(RowsFrom(warmest, {kSetPoint}, 0).front());
    d.fields.back().labelCn = "设定点名称";
    return d;
}

struct Multizone {
    const char* what;  // "Cooling_Average", ...
    const char* captionCn;
    bool temperature;  // setpoint temperatures, else humidity ratios
};

// One layout for the six: a name that no drawn object bears, the limits, the
// air loop and the set-point node.
FormDescription MultizoneForm(const Multizone& m) {
    const std::string what = m.what;
    std::string caption = "SetpointManager:MultiZone:" + what;
    std::replace(caption.begin(), caption.end(), '_', ':');
    const std::string quantity = m.temperature ? "Temperature" : "HumidityRatio";
    auto limit = [&m, &quantity](const std::string& end, const std::string& cnEnd) {
        const std::string en = m.temperature ? " Setpoint Temperature" : " Setpoint Humidity Ratio";
        const std::string cn = m.temperature ? "设定点温度" : "设定点含湿量";
        return Unit(
            Edit(end + "imumSetpoint" + quantity, end + "imum" + en, cnEnd + cn, FloatMin(0)),
            m.temperature ? "C" : "");
    };
    const std::string setPointEn =
        what == "MaximumHumidity_Average" ? "Setpoint Node" : "Setpoint Node or NodeList Name";
    FormDescription d = Manager(
        "MultiZone_" + what, caption, m.captionCn,
        {NameRow("Objects", "Name "), limit("Max", "最高"), limit("Min", "最低"),
         Star(Combo(Edit("HVACAirLoopName", "HVAC Air Loop Name", "空调空气环路的名称", Text(true)),
                    {}, ListOf("Loops", "TAirPrimaryLoop"))),
         SetBy(Star(Combo(Edit("SetpointNodeorNodeListName", setPointEn, "设定点名称", Text(true)),
                          {}, Picker(S::NodeOrNodeList))),
               "Button3")});
    d.dataClass = "TSetpointManager_MultiZone_" + what;
    d.sizeable = true;
    return d;
}

}  // namespace

void RegisterZoneSetpointManagerForms(FormCatalog& forms) {
    const FormDescription cooling = SingleZoneCooling();
    for (FormDescription d :
         {SingleZoneHeating(cooling), SingleZoneReheat(cooling), cooling, SingleZoneHumidity(true),
          SingleZoneHumidity(false), WarmestTempFlow(Warmest())})
        forms.Add(Finish(std::move(d)));
    const Multizone multizone[] = {
        {"Cooling_Average", "设定点管理器(多区供冷)", true},
        {"Heating_Average", "设定点管理器(多区供热)", true},
        {"MinimumHumidity_Average", "设定点管理器(多区最小湿度)", false},
        {"MaximumHumidity_Average", "设定点管理器(多区平均最大湿度)", false},
        {"Humidity_Minimum", "设定点管理器(多区最小湿度)", false},
        {"Humidity_Maximum", "设定点管理器(多区最大湿度)", false},
    };
    for (const Multizone& m : multizone) forms.Add(Finish(MultizoneForm(m)));
}

}  // namespace plenarium::forms::setpoint
