// Radiant and baseboard forms: the high-temperature radiant heater, the
// low-temperature radiant systems (hydronic, constant flow, electric) and
// the baseboards. The radiant ones fill their surface field through the
// surface-group picker; four carry a hidden zone name, kept as loaded.
#include <optional>

#include "editor/forms/airside/airside_forms.h"
#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

// One shared source for the schedule fields of these forms. It says nothing about sorting, which
// is added by Schedules(); the electric radiant system uses the source bare to keep the list in
// its own order.
const ListSource kSchedules = ListOf("Schedules");
// The unnamed namespace gives this internal linkage, so it does not collide with the list of the
// same name in piu_forms.cpp as long as the two are compiled as separate units.
const std::vector<std::string> kAutosize = {"autosize"};

// Wraps a finished row, so the caller chooses labels, check and page. That is how the same helper
// serves the eight schedules on the second page of the constant flow form.
FieldSpec Schedules(FieldSpec f) { return Sorted(Combo(std::move(f), {}, kSchedules)); }

FieldSpec Autosized(FieldSpec f) { return Combo(std::move(f), kAutosize); }

// Sets the key mode and nothing else, so it can be wrapped around a combo or a sorted schedule
// list alike.
FieldSpec Blocked(FieldSpec f) {
    f.key = KeyMode::Block;
    return f;
}

// The surface field and its "Set" button, which runs the surface-group picker.
FieldSpec Surface(FieldSpec f) {
    // Leaves the control kind as Row made it. Callers may still change it afterwards: the hydronic
    // and electric systems turn the field into a simple combo, and the constant flow system wraps
    // it in Combo.
    f.setButton = "Button3";
    f.setPicker = SetPicker::SurfaceGroups;
    return f;
}

// The zone name no control shows: loaded and stored back unchanged.
FieldSpec HiddenZone(FieldCheck check = {}, int page = 0) {
    // The labels are empty because nothing is displayed, but the row must still be in the form's
    // list for the value to be carried along. Dropping it as apparently useless would take
    // ZoneName out of the description.
    FieldSpec f = Row("ZoneName", "", "", "", std::move(check), page);
    f.control = ControlKind::Hidden;
    return f;
}

// A text check whose bounds compare the number 0.
FieldCheck TextBounded(float min, std::optional<float> max = {}) {
    // Built on Text(), not Float(), so the bounds are added by hand to a check whose kind is text.
    FieldCheck c = Required(Text());
    c.checkMin = true;
    c.min = min;
    // The upper bound is optional rather than defaulting to 0 because 0 is itself used as a bound.
    // TextBounded(0) leaves checkMax as Text() set it, while TextBounded(0, 0) turns it on with a
    // maximum of 0.
    if (max) {
        c.checkMax = true;
        c.max = *max;
    }
    return c;
}

// The range is fixed to 0 to 1, so values are entered as 0.8 and not as 80. `required` is written
// after FloatRange has built the check and decides whether the field may be left empty; it does
// not add a star, which the caller does separately.
FieldSpec Fraction(std::string prop, std::string en, std::string cn, bool required) {
    FieldCheck c = FloatRange(0, 1);
    c.required = required;
    return Row(std::move(prop), std::move(en), std::move(cn), "", c);
}

FormDescription HighTemperature() {
    FormDescription d =
        Head("TFrmZoneHVAC_HighTemperatureRadiant", "DZoneHVAC_HighTemperatureRadiant",
             "ZoneHVAC:HighTemperatureRadiant", "高温辐射系统");
    FieldSpec zone = HiddenZone();
    // The star is only a mark on the label and is independent of the check. HeatingThrottlingRange
    // is required without showing one, while the temperature control type shows one with an empty
    // check. When changing whether a field is mandatory, look at both.
    Append(
        d,
        {Star(Row("Name", "Name ", "名称", "", NameCheck())),
         Star(Schedules(Row("AvailabilityScheduleName", "Availability Schedule Name", "可用时间表",
                            "", Text(true)))),
         Star(Autosized(Row("MaximumPowerInput", "Maximum Power Input ", "最大输入功率", "W",
                            Required(FloatMin(0))))),
         Star(Combo(Row("FuelType", "Fuel Type", "燃料类型", "", Text(true)), {"Gas", "Electric"})),
         Star(Fraction("CombustionEfficiency", "Combustion Efficiency", "燃烧效率", true)),
         Star(Fraction("FractionofInputConvertedtoRadiantEnergy",
                       "Fraction of Input Converted to Radiant Energy", "辐射能转化率", true)),
         Star(Fraction("FractionofInputConvertedtoLatentEnergy",
                       "Fraction of Input Converted to Latent Energy", "潜热转化率", true)),
         Star(Fraction("FractionofInputthatIsLost", " Fraction of Input that Is Lost", "能量损耗率",
                       true)),
         Star(Combo(
             Row("Temperaturecontroltype", "Temperature control type", "温度控制类型", "C", {}),
             {"MeanAirTemperature", "MeanRadiantTemperature", "OperativeTemperature",
              "MeanAirTemperatureSetpoint", "MeanRadiantTemperatureSetpoint",
              "OperativeTemperatureSetpoint"})),
         Row("HeatingThrottlingRange", "Heating Throttling Range ", "温度节流范围", "",
             Required(FloatMin(0))),
         Schedules(Row("HeatingSetpointTemperatureScheduleName",
                       "Heating Setpoint Temperature Schedule Name", "加热设定点温度时间表", "",
                       {})),
         Fraction("FractionofRadiantEnergyIncidentonPeople",
                  "Fraction of Radiant Energy Incident on People", "辐射能到人体的比例", true),
         Surface(Row("SurfaceGroupName", "Surface Group  Name", "辐射面组", "", {})), zone});
    return d;
}

// Used by the hydronic and the electric system. The constant flow system has its own shorter list
// without MeanAirTemperature, so an entry added here does not appear there.
const std::vector<std::string> kControlTypes = {"MeanAirTemperature", "MeanRadiantTemperature",
                                                "OperativeTemperature", "OutdoorDryBulbTemperature",
                                                "OutdoorWetBulbTemperature"};

// The two pages are addressed by position: rows without a page argument go to "Field Info", and
// the four water nodes at the end pass 1 for "Link Node".
FormDescription Hydronic() {
    FormDescription d = Head("TFrmLowTempRadiantSystem_Hydronic", "DLowTempRadiantSystem_Hydronic",
                             "LOW TEMP RADIANT SYSTEM:HYDRONIC", "低温辐射水系统",
                             {{"Field Info", "属性设置"}, {"Link Node", "连接点信息"}});
    // The field holds one group name per zone of the zone group: "," passes.
    FieldSpec surface = Surface(Row("SurfaceNameOrGroup", "Surface Name or Group", "表面名或组", "",
                                    {.kind = CheckKind::Field, .type = "list"}));
    // Surface() sets up the button but not the control, so the kind is changed here on the
    // finished row. The button and its picker stay attached.
    surface.control = ControlKind::SimpleCombo;
    // Only the second caption of the pair is given; the first stays empty.
    surface.setCaption = {"", "设置"};
    // The hidden zone name is given a Text() check here, whereas the other three forms that carry
    // one use the empty default. The condensation offset is a plain Float(), so a negative offset
    // such as -1 is within its rules, unlike in the constant flow system, where the same field has
    // a minimum of 0.
    Append(
        d,
        {Star(Row("NameOfHydronicLowTemperatureRadiantSystem", "Name", "低温辐射水系统名称", "",
                  NameCheck())),
         Schedules(Row("AvailabilitySchedule", "Availability Schedule", "运行时间表", "", Text())),
         surface,
         Row("HydronicTubingInsideDiameter", "Hydronic Tubing Inside Diameter", "水管内径", "m",
             FloatMin(0)),
         Autosized(
             Row("HydronicTubingLength", "Hydronic Tubing Length", "水管长度", "m", FloatMin(0))),
         // The engine's keys in place of "MAT", "MRT", "OPERATIVE", "ODB", "OWB".
         Combo(Row("TemperatureControlType", "Temperature Control Type", "温度控制类型", "", {}),
               kControlTypes),
         Autosized(Row("MaximumHotWaterFlow", "Maximum Hot Water Flow", "最大热水流量", "m3/s",
                       FloatMin(0))),
         Row("HeatingControlThrottlingRange", "Heating Control Throttling Range",
             "供热控制节流范围", "deltaC", FloatMin(0)),
         Schedules(Row("HeatingControlTemperatureSchedule", "Heating Control Temperature Schedule",
                       "供热控制温度时间表", "", {})),
         Autosized(Row("MaximumColdWaterFlow", "Maximum Cold Water Flow", "最大冷水流量", "m3/s",
                       FloatMin(0))),
         Row("CoolingControlThrottlingRange", "Cooling Control Throttling Range",
             "供冷控制节流范围", "deltaC", FloatMin(0)),
         Schedules(Row("CoolingControlTemperatureSchedule", "Cooling control temperature schedule",
                       "供冷控制温度时间表", "", {})),
         Combo(Row("CondensationControlType", "Condensation Control Type", "冷凝控制方式", "", {}),
               {"Off", "SimpleOff"}),
         Row("CondensationControlDewpointOffset", "Condensation Control Dewpoint Offset",
             "冷凝控制露点偏移", "", Float()),
         HiddenZone(Text()),
         Row("HeatingWaterInletNode", "Heating Water Inlet Node", "热水进口点", "", Text(), 1),
         Row("HeatingWaterOutletNode", "Heating Water Outlet Node", "热水出口点", "", Text(), 1),
         Row("CoolingWaterInletNode", "Cooling Water Inlet Node", "冷水进口点", "", Text(), 1),
         Row("CoolingWaterOutletNode", "Cooling Water Outlet Node", "冷水出口点", "", Text(), 1)});
    return d;
}

// A single page, so no page list is given to Head and the rows rely on the default page. It has
// neither a surface field nor a hidden zone name.
FormDescription WaterConvectiveBaseboard() {
    FormDescription d =
        Head("TFrmBaseboardHeater_Water_Convective", "DBaseboardHeater_Water_Convective",
             "Baseboard Heater:Water:Convective", "对流辐射加热板(水)");
    // UA shows a star but has an empty check, while the water flow rate is tied to
    // Required(Float()). The convergence tolerance is starred with FloatMin(0) and no Required
    // around it, so the two marks should be read separately here as well.
    Append(d,
           {Star(Row("BaseboardName", "Baseboard Name", "辐射板名称", "", NameCheck())),
            Star(Schedules(
                Row("AvailableSchedule", "Available Schedule", "运行时间表", "", Text(true)))),
            Star(Autosized(Row("UA", "UA", "UA值", "W/K", {}))),
            Star(Autosized(Row("MaxWaterFlowRate", "Max Water Flow Rate", "最大水流量", "m3/s",
                               Required(Float())))),
            Star(Row("ConvergenceTolerance", "Convergence Tolerance", "收敛公差", "", FloatMin(0))),
            Star(Row("InletNode", "Inlet Node", "进水点", "", Text(true))),
            Star(Row("OutletNode", "Outlet Node", "出水点", "", Text(true)))});
    return d;
}

// Three pages filled by three steps: the properties on page 0, the water and control temperature
// schedules on page 1, and the nodes on page 2. The numbers must agree with the order of the page
// list given to Head.
FormDescription ConstantFlow() {
    FormDescription d = Head(
        "TFrmLowTempRadiantSystem_ConstantFlow", "DLowTempRadiantSystem_ConstantFlow",
        "ZoneHVAC:LowTemperatureRadiant:ConstantFlow", "定流量低温辐射水系统",
        {{"Primary Property", "基本属性"}, {"Schedules", "水温时间表"}, {"Link Info", "结点属性"}});
    // The tubing length has a minimum of 1, not 0, and offers no "autosize", which differs from
    // the hydronic system: 0.5 is within the limit there and below it here. The choice lists are
    // wrapped in Blocked, but the surface field is not, because a name may be typed into it.
    Append(d,
           {Star(Row("NameOfConstantFlowHydronicLowTemperatureRadiantSystem", "Name ", "名称", "",
                     NameCheck())),
            Star(Blocked(Schedules(Row("AvailabilitySchedule", "Availability Schedule Name",
                                       "可用时间表", "", Text(true))))),
            // Typed or picked from the building's surfaces too: without a
            // radiant surface group there is no group to pick.
            Combo(Surface(Row("SurfaceNameOrGroup", "Surface Name or Radiant Surface Group Name",
                              "表面名称或辐射表面组名", "", {})),
                  {}, Picker(ListSource::Surfaces)),
            Row("HydronicTubingInsideDiameter", "Hydronic Tubing Inside Diameter",
                "液体循环管道内径", "m", FloatMin(0)),
            Row("HydronicTubingLength", "Hydronic Tubing Length", "液体循环管道长度", "m",
                FloatMin(1)),
            Blocked(Combo(
                Row("TemperatureControlType", "Temperature Control Type ", "温度控制类型", "", {}),
                {"MeanRadiantTemperature", "OperativeTemperature", "OutdoorDryBulbTemperature",
                 "OutdoorWetBulbTemperature"})),
            Row("RatedVolumetricFlowRate", "Rated Flow Rate", "额定流量", "m3/s", FloatMin(0)),
            Blocked(Schedules(Row("PumpFlowRateScheduleName", "Pump Flow Rate Schedule Name",
                                  "泵流量时间表", "", {}))),
            Row("RatedPumpHead", "Rated Pump Head", "额定压头", "Pa", FloatMin(0)),
            Row("RatedPowerConsumption", "Rated Power Consumption", "额定能耗", "W", FloatMin(0)),
            Row("MotorEfficiency", "Motor Efficiency", "电动机效率", "", FloatRange(0, 1)),
            Row("FractionOfMotorInefficienciesToFluidStream",
                "Fraction of Motor Inefficiencies to Fluid Stream", "电动机对流体所做无用功的比例",
                "", FloatRange(0, 1)),
            Blocked(Combo(
                Row("CondensationControlType", "Condensation Control Type", "冷却控制类型", "", {}),
                {"SimpleOff", "Off"})),
            Row("CondensationControlDewpointOffset", "Condensation Control Dewpoint Offset",
                "冷却控制露点补偿", "", FloatMin(0)),
            HiddenZone()});
    // Each entry holds the property name followed by the English and the Chinese label. The eight
    // rows differ in nothing else, so a new temperature schedule needs one more entry and no
    // further code.
    const std::pair<const char*, std::pair<const char*, const char*>> schedules[] = {
        {"HeatingHighWaterTemperatureSchedule",
         {"Heating High Water Temperature Schedule Name ", "高水位热水温时间表"}},
        {"HeatingLowWaterTemperatureSchedule",
         {"Heating Low Water Temperature Schedule Name ", "低水位热水温时间表"}},
        {"HeatingHighControlTemperatureSchedule",
         {"Heating High Control Temperature Schedule Name", "热水高控制温度时间表"}},
        {"HeatingLowControlTemperatureSchedule",
         {"Heating Low Control Temperature Schedule Name", "热水低控制温度时间表"}},
        {"CoolingHighWaterTemperatureSchedule",
         {"Cooling High Water Temperature Schedule Name", "高水位冷水时间表"}},
        {"CoolingLowWaterTemperatureSchedule",
         {"Cooling Low Water Temperature Schedule Name ", "低水位冷水时间表"}},
        {"CoolingHighControlTemperatureSchedule",
         {"Cooling High Control Temperature Schedule Name", "冷水高控制温度时间表"}},
        {"CoolingLowControlTemperatureSchedule",
         {"Cooling Low Control Temperature Schedule Name", "冷水低控制温度时间表"}}};
    // Rows are appended in table order, heating before cooling, and the final argument puts them
    // on page 1. Their checks are empty, so a schedule may be left out, as for a system that only
    // heats.
    for (const auto& [prop, label] : schedules)
        d.fields.push_back(Blocked(Schedules(Row(prop, label.first, label.second, "", {}, 1))));
    // The same four node properties as in the hydronic system, but on page 2 and without the
    // Text() check used there.
    Append(
        d,
        {Row("HeatingWaterInletNode", "Heating Water Inlet Node Name", "热水进口点名称", "", {}, 2),
         Row("HeatingWaterOutletNode", "Heating Water Outlet Node Name", "热水出口点名称", "", {},
             2),
         Row("CoolingWaterInletNode", "Cooling Water Inlet Node Name", "冷水进口点名称", "", {}, 2),
         Row("CoolingWaterOutletNode", "Cooling Water Outlet Node Name", "冷水出口点名称", "", {},
             2)});
    return d;
}

// The electric counterpart of the hydronic system: it has the same surface button and control
// types, but no water side, so there is a single page and no node rows.
FormDescription Electric() {
    FormDescription d = Head("TFrmLowTempRadiantSystem_Electric", "DLowTempRadiantSystem_Electric",
                             "ZoneHVAC:LowTemperatureRadiant:Electric", "低温辐射系统(电)");
    FieldSpec surface =
        Surface(Row("SurfaceNameOrGroup", "Radiant Surface Group Name", "表面组", "", {}));
    // The same change of control as in the hydronic system. The row keeps its empty check and the
    // button's default caption, so neither the list check nor the caption set there applies here.
    surface.control = ControlKind::SimpleCombo;
    // The first schedule field is built with Combo directly because Schedules() would sort it. The
    // heating setpoint schedule further down does go through Schedules(), so the two lists can
    // show the same names in a different order.
    Append(
        d,
        {Star(Row("NameOfElectricResistanceLowTemperatureRadiantSystem", "Name",
                  "低温辐射系统(电)名称", "", NameCheck())),
         // The filler's order: the document's last schedule first.
         Combo(Row("AvailabilitySchedule", "Availability Schedule Name", "运行时间表", "", {}), {},
               kSchedules),
         surface,
         Autosized(Row("MaximumElectricalPowerToPanel", "Maximum Electrical Power to Panel",
                       "辐射板最大电功率", "W", FloatMin(0))),
         Combo(Row("TemperatureControlType", "Temperature Control Type", "温度控制类型", "", {}),
               kControlTypes),
         Row("HeatingThrottlingRange", "Heating Throttling Range", "供热节流范围", "deltaC",
             FloatMin(0)),
         Schedules(Row("HeatingSetpointTemperatureSchedule",
                       "Heating Setpoint Temperature Schedule Name", "供热温度设置时间表", "", {})),
         HiddenZone()});
    return d;
}

// The convective type has no radiant share, hence no fraction rows and no surface field, unlike
// the radiant-convective baseboard below. Its efficiency uses TextBounded and not Fraction, so the
// 0 to 1 range of the other forms does not apply to it.
FormDescription ElectricConvectiveBaseboard() {
    FormDescription d = Head("TFrmZoneHVAC_Baseboard_Convective_Electric",
                             "DZoneHVAC_Baseboard_Convective_Electric",
                             "ZoneHVAC:Baseboard:Convective:Electric", "对流加热板(电)");
    // Both value checks are text checks: their bounds compare the number 0.
    Append(d, {Star(Row("Name", "Name", "名称", "", NameCheck())),
               Star(Schedules(Row("AvailableScheduleName", "Available Schedule Name ", "可用时间表",
                                  "", Text(true)))),
               Star(Autosized(
                   Row("NominalCapacity", "Nominal Capacity", "额定容量", "W", TextBounded(0)))),
               Star(Row("Efficiency", "Efficiency", "效率", "", TextBounded(0, 0)))});
    return d;
}

// Adds to a plain baseboard the radiant share, the part of it that reaches people, and the
// surfaces that receive it. The surface field is a plain row with the "Set" button, without the
// simple combo of the low-temperature systems.
FormDescription WaterRadiantConvectiveBaseboard() {
    FormDescription d = Head("TFrmZoneHVAC_Baseboard_RadiantConvective_Water",
                             "DZoneHVAC_Baseboard_RadiantConvective_Water",
                             "ZoneHVAC:Baseboard:RadiantConvective:Water", "对流辐射散热片(水)");
    // The average water temperature is held between 20 and 150 C, so 15 is outside the range and
    // 80 inside. Both fractions pass false and may stay empty, even FractionRadiant, which shows a
    // star; the flow rate beside it is likewise starred without Required. Of the two sizing
    // fields, both offer "autosize" but just the flow rate is starred.
    Append(d, {Star(Row("Name", "Name", "名称", "", NameCheck())),
               Star(Schedules(Row("AvailabilityScheduleName", "Availability Schedule Name",
                                  "可用时间表", "", Text(true)))),
               Star(Row("InletNodeName", "Inlet Node Name", "入口点名称", "", Text(true))),
               Star(Row("OutletNodeName", "Outlet Node Name", "出口点名称", "", Text(true))),
               Row("RatedAverageWaterTemperature", "Rated Average Water Temperature",
                   "名义平均水温", "C", FloatRange(20, 150)),
               Row("RatedWaterMassFlowRate", " Rated Water Mass Flow Rate ", "名义水质量流量",
                   "kg/s", FloatMin(0)),
               Autosized(Row("RatedCapacity", "Rated Capacity ", "名义容量", "W", FloatMin(0))),
               Star(Autosized(Row("MaximumWaterFlowRate", "Maximum Water Flow Rate", "最大水流量",
                                  "m3/s", FloatMin(0)))),
               Row("ConvergenceTolerance", "Convergence Tolerance", "收敛公差", "", FloatMin(0)),
               Star(Fraction("FractionRadiant", "Fraction Radiant ", "辐射率", false)),
               Fraction("FractionofRadiantEnergyIncidentonPeople",
                        " Fraction of Radiant Energy Incident on People",
                        "辐射到人员身上的辐射能比例", false),
               Surface(Row("SurfaceGroupName", "Surface Group  Name", "辐射面组", "", {}))});
    return d;
}

// Resembles the water version but is stricter: the capacity, the efficiency and the radiant
// fraction are required as well as starred. Only the share incident on people stays optional, and
// there are no water nodes or flow rates.
FormDescription ElectricRadiantConvectiveBaseboard() {
    FormDescription d = Head("TFrmZoneHVAC_Baseboard_RadiantConvective_Electric",
                             "DZoneHVAC_Baseboard_RadiantConvective_Electric",
                             "ZoneHVAC:Baseboard:RadiantConvective:Electric", "对流辐射加热板(电)");
    Append(d, {Star(Row("Name", "Name ", "名称", "", NameCheck())),
               Star(Schedules(Row("AvailableScheduleName", "Available Schedule Name", "可用时间表",
                                  "", Text(true)))),
               Star(Autosized(Row("NominalCapacity", "Nominal Capacity", "额定容量", "W",
                                  Required(FloatMin(0))))),
               Star(Fraction("Efficiency", "Efficiency", "效率", true)),
               Star(Fraction("FractionRadiant", "Fraction Radiant", "辐射率", true)),
               Fraction("FractionofRadiantEnergyIncidentonPeople",
                        "Fraction of Radiant Energy Incident on People",
                        "辐射到人员身上的辐射能比例", false),
               Surface(Row("SurfaceGroupName", "Surface Group  Name ", "辐射表面组", "", {}))});
    return d;
}

}  // namespace

// Each builder starts from its own Head and borrows no rows from another form, so unlike the
// induction units these can be built in any order, and changing one does not alter the rest. What
// they do share are the small helpers and lists at the top. A new form has to be added here to
// reach the catalog.
void RegisterRadiantForms(FormCatalog& forms) {
    forms.Add(HighTemperature());
    forms.Add(Hydronic());
    forms.Add(WaterConvectiveBaseboard());
    forms.Add(ConstantFlow());
    forms.Add(Electric());
    forms.Add(ElectricConvectiveBaseboard());
    forms.Add(WaterRadiantConvectiveBaseboard());
    forms.Add(ElectricRadiantConvectiveBaseboard());
}

}  // namespace plenarium::forms
