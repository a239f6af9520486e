// Thermostat setpoint forms (the Thermostats list) and zone-control forms
// (the ZoneControls list).
#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

namespace {

using C = ControlKind;

// FieldExitCheck without pages: the caption is the label's text.
FieldCheck Exit(std::string type, bool required) {
    return {.kind = CheckKind::Field,
            .variant = CheckVariant::NoPage,
            .type = std::move(type),
            .required = required};
}

FieldCheck ExitRange(float min, float max, bool required) {
    FieldCheck c = FloatRange(min, max);
    c.variant = CheckVariant::NoPage;
    c.required = required;
    return c;
}

FieldSpec Edit(std::string prop, PageSpec label, FieldCheck check) {
    return {.prop = std::move(prop),
            .labelEn = std::move(label.en),
            .labelCn = std::move(label.cn),
            .check = std::move(check)};
}

// A sorted combo whose list is the document's schedules.
FieldSpec Schedule(std::string prop, PageSpec label, FieldCheck check = {},
                   KeyMode key = KeyMode::Normal) {
    FieldSpec f = Edit(std::move(prop), std::move(label), std::move(check));
    f.control = C::Combo;
    f.sorted = true;
    f.key = key;
    f.list = ListOf("Schedules");
    return f;
}

FieldSpec Choice(std::string prop, PageSpec label, std::vector<std::string> items) {
    FieldSpec f = Edit(std::move(prop), std::move(label), {});
    f.control = C::Combo;
    f.choices = std::move(items);
    return f;
}

// The form of class T<kind>, named TFrm<kind>.
FormDescription FormOf(const std::string& kind, PageSpec caption, std::vector<FieldSpec> fields) {
    return {.formClass = "TFrm" + kind,
            .dataClass = "T" + kind,
            .captionEn = std::move(caption.en),
            .captionCn = std::move(caption.cn),
            .fields = std::move(fields)};
}

// A thermostat form wide enough to show a default name ("TCHCS_WithDeadband1")
// whole; its height is what its rows need.
FormDescription ThermostatFormOf(const std::string& kind, PageSpec caption,
                                 std::vector<FieldSpec> fields) {
    FormDescription d = FormOf(kind, std::move(caption), std::move(fields));
    d.width = 480;
    d.height = 1;
    return d;
}

// ------------------------------------------------------------ thermostats

FieldSpec ThermostatName() { return Edit("Name", {"Name", "名称"}, NameCheck("Thermostats")); }

void AddThermostatForms(FormCatalog& forms) {
    // Single setpoints: a schedule chosen from the list only.
    const FieldSpec drybulb =
        Schedule("SetpointTemperatureScheduleName",
                 {"Setpoint Temperature Schedule Name", "设定点温度时间表"}, {}, KeyMode::Block);
    const FieldSpec pmv =
        Schedule("FangerThermalComfortPMVScheduleName",
                 {"PMV SCHEDULE Name", "模型的PMV时间表名称"}, Exit("", true), KeyMode::Block);
    const struct {
        const char* kind;
        PageSpec caption;
        bool comfort;
    } singles[] = {
        {"SingleHeatingSetpoint", {"Single Heating Setpoint", "单供热设定温度"}, false},
        {"SingleCoolingSetpoint", {"Single Cooling Setpoint", "单供冷设定温度"}, false},
        {"SingleHeatingCoolingSetpoint",
         {"Single Heating Cooling Setpoint", "单供热/供冷设定温度"},
         false},
        {"SingleThermalComfortHeatingSetpoint_Fanger",
         {"Single Thermal Comfort Heating Setpoint: Fanger", "热舒适单供热设定温度(FANGER)"},
         true},
        {"SingleThermalComfortCoolingSetpoint_Fanger",
         {"Single Thermal Comfort Cooling Setpoint: Fanger", "热舒适单供冷设定温度(FANGER)"},
         true},
        {"SingleThermalComfortHeatingCoolingSetpoint_Fanger",
         {"Single Thermal Comfort Heating Cooling Setpoint: Fanger",
          "热舒适单供热/供冷设定温度(FANGER)"},
         true},
    };
    for (const auto& s : singles) {
        FormDescription d = s.comfort
                                ? ThermostatFormOf(s.kind, s.caption, {ThermostatName(), pmv})
                                : ThermostatFormOf(s.kind, s.caption, {drybulb, ThermostatName()});
        d.sizeable = d.formClass == "TFrmSingleCoolingSetpoint";
        forms.Add(std::move(d));
    }
    forms.Add(ThermostatFormOf(
        "DualSetpointWithDeadband", {"Dual Setpoint With Deadband", "带死区的双设定温度"},
        {ThermostatName(),
         Schedule("HeatingSetpointTemperatureScheduleName",
                  {"Heating Setpoint Temperature Schdule Name", "供热设定温度温度时间表"}),
         Schedule("CoolingSetpointTemperatureScheduleName",
                  {"Cooling Setpoint Temperature Schdule Name", "供冷设定温度温度时间表"})}));
    forms.Add(ThermostatFormOf(
        "DualThermalComfortSetpointWithDeadband_Fanger",
        {"Dual Thermal Comfort Setpoint With Deadband:Fanger", "带死区的热舒适双设定温度(FANGER)"},
        {ThermostatName(),
         Schedule("FangerThermalComfortHeatingSetpointPMVScheduleName",
                  {"Heating Setpoint PMV Schedule Name", "供热设定温度PMV时间表名称"},
                  Exit("", true)),
         Schedule("FangerThermalComfortCoolingSetpointPMVScheduleName",
                  {"Cooling Setpoint PMV Schedle Name", "供冷设定温度PMV时间表名称"},
                  Exit("", true))}));
}

// ---------------------------------------------------------- zone controls

FieldSpec ControlName(std::string prop, PageSpec label) {
    return Edit(std::move(prop), std::move(label), NameCheck("ZoneControls"));
}

FieldSpec ZoneName() {
    FieldSpec f = Edit("ZoneName", {"Zone Name", "温区名称"}, Exit("", true));
    f.control = C::Combo;
    f.sorted = true;
    f.key = KeyMode::DropOnKey;
    f.list = Picker(ListSource::Zones);
    return f;
}

// The setpoint grid: the object type in row 1, and in row 2 the thermostats
// of that type (every thermostat while the type is empty or unknown).
void AddSetpointGrid(FormDescription& d, std::vector<std::string> types) {
    d.gridRows = {{"Control Object type", "控制器类型"}, {"ControlName Name", "控制器名称"}};
    d.gridPoleWidth = 120;
    d.gridLists = {{.kind = GridList::Fixed, .items = std::move(types)},
                   {.kind = GridList::ObjectsOfRow1Type, .group = "Thermostats"}};
}

FormDescription ZoneControlForm(const std::string& kind, PageSpec caption,
                                std::vector<FieldSpec> fields) {
    return FormOf("ZoneControl_" + kind, std::move(caption), std::move(fields));
}

void AddZoneControlForms(FormCatalog& forms) {
    FormDescription humidistat = ZoneControlForm(
        "Humidistat", {"Zone Control: Humidistat", "温区湿度控制器"},
        {ControlName("HumidistatName", {"Humidistat Name", "湿度调节器名称"}), ZoneName(),
         Schedule("RelativeHumiditySchedualeEName",
                  {"Relative Humidity Schedule Name", "相对湿度时间表名称"}, Exit("", true))});
    humidistat.sizeable = true;
    forms.Add(std::move(humidistat));

    FormDescription thermostatic = ZoneControlForm(
        "Thermostatic", {"Zone Control: Thermostatic", "温区温度控制器"},
        {ControlName("ThermostatName", {"Thermostat Name", "温度调节器名称"}), ZoneName(),
         Schedule("ControlTypeScheduleName", {"Control Type Schedule Name", "控制类型时间表名称"},
                  Exit("", true))});
    AddSetpointGrid(
        thermostatic,
        {"ThermostatSetpoint:SingleHeating", "ThermostatSetpoint:SingleCooling",
         "ThermostatSetpoint:SingleHeatingOrCooling", "ThermostatSetpoint:DualSetpoint"});
    forms.Add(std::move(thermostatic));

    FieldSpec comfortSchedule = Schedule(
        "ThermalComfortControlTypeSCHEDULEName",
        {"Thermal Comfort Control Schedule Name", "热舒适控制类型时间表名称"}, Exit("", true));
    FormDescription comfort = ZoneControlForm(
        "ThermalComfort", {"Zone Control：Thermal Comfort", "温区热舒适控制器"},
        {ZoneName(),
         // A People object's name: no rename of the editor's objects reaches it.
         HoldsNumber(Choice("ObjectNameForSpecificObjectAveragingMethod",
                            {"Object Name for Averaging Method", "特定对象平均方法的对象名称"},
                            {})),
         comfortSchedule,
         Choice("AveragingMethodForZonesWithMultiplePeopleObjects",
                {"Averaging Method for Zones", "多人温区对象的平均方法"},
                {"PeopleAverage", "SpecificObject", "ObjectAverage"}),
         ControlName("ThermalComfortControlName",
                     {"Thermal Comfort Control Name", "热舒适控制器名称"}),
         Edit("MaximumDryBulbTemperatureSetpoint",
              {"Maximum dry-bulb temperature Setpoint", "最大干球温度设定点"},
              ExitRange(0, 50, true)),
         Edit("MinimumDryBulbTemperatureSetpoint",
              {"Minimum dry-bulb temperature Setpoint", "最小干球温度设定点"},
              ExitRange(0, 50, true))});
    AddSetpointGrid(comfort, {"ThermostatSetpoint:ThermalComfort:Fanger:SingleHeating",
                              "ThermostatSetpoint:ThermalComfort:Fanger:SingleCooling",
                              "ThermostatSetpoint:ThermalComfort:Fanger:SingleHeatingOrCooling",
                              "ThermostatSetpoint:ThermalComfort:Fanger:DualSetpoint"});
    forms.Add(std::move(comfort));

    forms.Add(ZoneControlForm(
        "Thermostatic_OperativeTemperature",
        {"Zone Control: Thermostatic: Operative Temperature", "温区温度控制器(操作温度)"},
        {Choice("RadiativeFractionInputMode", {"Radiative Fraction Input Mode", "辐射比例输入模式"},
                {"CONSTANT", "SCHEDULED"}),
         Schedule("RadiativeFractionSchedule", {"Radiative Fraction Schedule", "辐射比例时间表"}),
         Edit("FixedRadiativeFraction", {"Fixed Radiative Fraction", "固定辐射比例"},
              ExitRange(0, 0.9f, false)),
         ControlName("ZoneControlThermostaticName",
                     {"Zone Control: Thermostatic Name", "温区温度控制器名称"})}));
}

}  // namespace

void RegisterThermostatForms(FormCatalog& forms) {
    AddThermostatForms(forms);
    AddZoneControlForms(forms);
}

}  // namespace plenarium::forms
