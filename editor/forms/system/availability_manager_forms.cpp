// Availability-manager forms: scheduled (and its schedule-on and -off twins),
// differential thermostat, high- and low-temperature turn-off and turn-on,
// night cycle, night ventilation and hybrid ventilation control.
#include <functional>
#include <utility>
#include <vector>

#include "editor/formkit/property_form.h"
#include "editor/forms/system/panel_rows.h"
#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

namespace {

using C = ControlKind;
using namespace panel;

constexpr const char* kManagers = "SystemAvailabilityManagers";

FieldSpec NameRow() {
    FieldSpec f = Row("Name", "Name", "名称");
    f.check = NameCheck(kManagers);
    f.star = true;
    return f;
}

FieldSpec Schedule(std::string prop, std::string en, std::string cn, FieldCheck check = {}) {
    return ComboRow(Row(std::move(prop), std::move(en), std::move(cn), std::move(check)),
                    ListOf("Schedules"));
}

FieldSpec ZoneCombo(std::string prop, std::string en, std::string cn, FieldCheck check) {
    FieldSpec f = ComboRow(Row(std::move(prop), std::move(en), std::move(cn), std::move(check)),
                           Picker(ListSource::Zones));
    f.key = KeyMode::DropOnKey;
    return f;
}

// A node field filled only by its Set button (the zone-node picker): a simple
// combo over the node names that the form greys out (GreyOut).
FieldSpec NodeRow(std::string prop, std::string en, std::string cn, std::string button) {
    FieldSpec f =
        ComboRow(Row(std::move(prop), std::move(en), std::move(cn)), Picker(ListSource::Nodes));
    f.control = C::SimpleCombo;
    f.key = KeyMode::DropOnKey;
    f.star = true;
    f.setButton = std::move(button);
    return f;
}

// The node fields take neither focus nor typing: only their Set button fills them.
std::function<void(TPropertyForm&)> GreyOut(std::vector<std::string> props) {
    return [props = std::move(props)](TPropertyForm& form) {
        for (const std::string& prop : props)
            if (QWidget* field = form.Control(prop)) field->setEnabled(false);
    };
}

FormDescription Manager(std::string cls, std::string en, std::string cn,
                        std::vector<FieldSpec> fields, bool okLower = true) {
    FormDescription d{.formClass = "TFrm" + cls,
                      .dataClass = "T" + cls,
                      .captionEn = std::move(en),
                      .captionCn = std::move(cn),
                      .fields = std::move(fields)};
    if (okLower) d.okCaption = {"Ok", "确定"};
    return d;
}

FormDescription Scheduled() {
    FormDescription d = Manager(
        "SystemAvailabilityManager_Scheduled", "System Availability Manager Scheduled",
        "系统运行管理器(时间表)",
        {NameRow(), Sorted(Required(Schedule("ScheduleName", "Schedule", "时间表", Text())))});
    d.cancelName = "ButtonCancel";
    return d;
}

// The schedule-on and schedule-off managers: the scheduled form's rows with
// the longer schedule label.
FormDescription ScheduleOnOff(const FormDescription& scheduled, const std::string& kind,
                              const std::string& en, const std::string& cn) {
    FormDescription d = Manager("SystemAvailabilityManager_Schedule" + kind, en, cn,
                                RowsFrom(scheduled, {"Name", "ScheduleName"}, 0), false);
    d.fields[1].labelEn = "Schedule Name";
    return d;
}

FormDescription DifferentialThermostat() {
    FormDescription d =
        Manager("SystemAvailabilityManager_DifferentialThermostat",
                "System Availability Manager Differential Thermostat", "系统运行管理器(温差调节器)",
                {NameRow(),
                 Required(Row("TemperatureDifferenceOnLimit", "Temperature Difference On Limit",
                              "开启温差限", Float(), "deltaC"),
                          false),
                 Row("TemperatureDifferenceOffLimit", "Temperature Difference Off Limit",
                     "关闭温差限", {}, "deltaC"),
                 NodeRow("HotNode", "Hot Node", "热点", "Button3"),
                 NodeRow("ColdNode", "Cold Node", "冷点", "Button4")},
                false);
    d.sizeable = true;
    d.special = GreyOut({"HotNode", "ColdNode"});
    return d;
}

// The high- and low-temperature managers: a temperature and a sensor node.
FormDescription Temperature(const std::string& kind, const std::string& en, const std::string& cn) {
    FormDescription d =
        Manager("SystemAvailabilityManager_" + kind, en, cn,
                {NameRow(), Required(Row("Temperature", "Temperature", "温度", Float(), "C")),
                 NodeRow("SensorNode", "Sensor Node", "感应点", "Button3")});
    d.special = GreyOut({"SensorNode"});
    return d;
}

FormDescription LowTemperatureTurnOff() {
    FormDescription d =
        Temperature("LowTemperatureTurnOff", "System Availability Manager Low Temperature Turn Off",
                    "系统运行管理器(低温关断)");
    d.fields.insert(
        d.fields.begin() + 2,
        Sorted(Schedule("ApplicabilityScheduleName", "Applicability schedule name", "适用时间表")));
    return d;
}

FormDescription LowTemperatureTurnOn() {
    FormDescription d =
        Temperature("LowTemperatureTurnOn", "System Availability Manager Low Temperature Turn On",
                    "系统运行管理器(低温开启)");
    d.fields.back().sorted = true;
    return d;
}

// Night cycle and night ventilation share the schedule and zone rows.
FieldSpec ApplicabilitySchedule(std::string en) {
    return Required(Schedule("ApplicabilityScheduleName", std::move(en), "适用时间表", Text()));
}
FieldSpec FanSchedule() {
    return Required(Schedule("FanScheduleName", "Fan Schedule Name", "风机时间表名称", Text()));
}
FieldSpec ControlZone() {
    return ZoneCombo("ControlZoneName", "Control Zone Name", "控制区名称", Text());
}

FormDescription NightCycle() {
    return Manager(
        "SystemAvailabilityManager_NightCycle", "System Availability Manager Night Cycle",
        "系统运行管理器(夜间循环)",
        {NameRow(),
         Row("ThermostatOnOffTolerance", "Thermostat On/Off Tolerance", "温度控制器开/关公差", {},
             "deltaC"),
         Row("CyclingRunTime", "Cycling Runtime", "循环运行时间", {}, "s"),
         ApplicabilitySchedule("Applicability Schedule Name"), FanSchedule(),
         ComboRow(Row("ControlType", "Control Type", "控制类型"), {},
                  {"StayOff", "CycleOnAny", "CycleOnControlZone", "CycleOnAnyZoneFansOnly"}),
         ControlZone()});
}

FormDescription NightVentilation() {
    return Manager(
        "SystemAvailabilityManager_NightVentilation",
        "System Availability Manager Night Ventilation", "系统运行管理器(夜间通风)",
        {NameRow(), Row("VentilationDeltaT", "Ventilation Delta T", "通风温差", {}, "deltaC"),
         Row("VentilationTemperatureLowLimit", "Ventilation Temperature Low Limit", "通风温度下限",
             {}, "C"),
         Row("NightVentingFlowFraction", "Night venting Flow Fraction", "夜间通风量比例", Float()),
         ApplicabilitySchedule("Applicability Achedule Name"), FanSchedule(),
         Schedule("VentilationTemperatureSchedule", "Ventilation temperature Schedule",
                  "通风温差时间表", Text()),
         ControlZone()});
}

FormDescription HybridVentilationControl() {
    auto bounded = [](std::string prop, std::string en, std::string cn, float lo, float hi,
                      std::string unit = {}) {
        return Row(std::move(prop), std::move(en), std::move(cn), FloatRange(lo, hi),
                   std::move(unit));
    };
    return Manager(
        "SystemAvailabilityManager_HybridVentilationControl",
        "System Availability Manager Hybrid Ventilation Control", "系统运行管理器(混合通风控制)",
        {NameRow(), bounded("MaximumWindSpeed", "Maximum Wind speed", "最大风速", 0, 40),
         bounded("MinimumOutdoorTemperature", "Minimum Outdoor Temperature", "最小室外温度", -100,
                 100, "C"),
         bounded("MaximumOutdoorTemperature", "Maximum Outdoor Temperature", "最大室外温度", -100,
                 100, "C"),
         bounded("MinimumOutdoorEnthalpy", "Minimum Outdoor Enthalpy", "最小室外焓值", 0, 300000,
                 "J/kg"),
         bounded("MaximumOutdoorEnthalpy", "Maximum Outdoor Enthalpy", "最大室外焓值", 0, 300000,
                 "J/kg"),
         bounded("MinimumOutdoorDewpoint", "Minimum Outdoor Dewpoint", "最小室外露点", -100, 100,
                 "C"),
         bounded("MaximumOutdoorDewpoint", "Maximum Outdoor Dewpoint", "最大室外露点", -100, 100,
                 "C"),
         Required(ComboRow(
             Row("AirPrimaryLoopName", "Air Primary Loop Name", "空气一次环路名称", Text()),
             ListOf("Loops", "TAirPrimaryLoop"))),
         Required(ZoneCombo("ControlledZoneName", "Controlled Zone Name", "控制区名称", Text())),
         Required(Schedule("VentilationControlModeScheduleName",
                           "Ventilation control mode schedule name", "通风控制模式时间表名称",
                           Text())),
         ComboRow(Row("UseWeatherFileRainIndicators", "Use WeatherFile Rain Indicators",
                      "使用天气文件的降水指数"),
                  {}, {"Yes", "No"}),
         Schedule("MinimumOutdoorVentilationAirScheduleName",
                  "Minimum Outdoor Ventilation Air Schedule Name", "最小室外通风空气时间表名称"),
         ComboRow(
             Row("OpeningFactorFunctionofWindSpeedCurveName",
                 "Opening Factor Function of Wind Speed Curve Name", "影响系数风速函数曲线名称"),
             ListOf("Curves")),
         Schedule("AirflowNetworkControlTypeScheduleName",
                  "AirflowNetwork Control Type Schedule Name", "网络控制型气流时间表名称"),
         Schedule("SimpleAirflowControlTypeScheduleName",
                  "Simple Airflow Control Type Schedule Name", "简化气流控制型时间表名称"),
         ComboRow(
             Row("ZoneVentilationObjectName", "ZoneVentilation Object Name", "区域通风对像名称"),
             {})},
        false);
}

}  // namespace

void RegisterAvailabilityManagerForms(FormCatalog& forms) {
    const FormDescription scheduled = Scheduled();
    forms.Add(ScheduleOnOff(scheduled, "On", "AvailabilityManager:ScheduledOn",
                            "系统运行管理器(开启时间表)"));
    forms.Add(ScheduleOnOff(scheduled, "Off", "AvailabilityManager:ScheduledOff",
                            "系统运行管理器(关断时间表)"));
    forms.Add(scheduled);
    forms.Add(DifferentialThermostat());
    forms.Add(Temperature("HighTemperatureTurnOff",
                          "System Availability Manager High Temperature Turn Off",
                          "系统运行管理器(高温关断)"));
    forms.Add(Temperature("HighTemperatureTurnOn",
                          "System Availability Manager High Temperature Turn On",
                          "系统运行管理器(高温开启)"));
    forms.Add(LowTemperatureTurnOff());
    forms.Add(LowTemperatureTurnOn());
    forms.Add(NightCycle());
    forms.Add(NightVentilation());
    forms.Add(HybridVentilationControl());
}

}  // namespace plenarium::forms
