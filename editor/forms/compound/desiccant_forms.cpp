// Desiccant dehumidifiers: the desiccant wheel with its regeneration fan
// (constant or variable volume) and electric regeneration coil, the wheel
// alone, and the desiccant system with its regeneration fan, companion DX
// cooling coil, regeneration heater and balanced-flow heat exchanger.
#include "editor/forms/compound/compound_forms.h"

namespace plenarium::forms::compound {

namespace {

// Builds five dehumidifier input forms and adds them to the catalog. Each builder starts a
// FormDescription with Head, appends field rows page by page, then sets the size and columns.
// Pages are tied together by property name: a name or node typed on a sub-object's page is
// mirrored into a greyed field on another page, so neighbouring components share one node along
// the air path. The wheel forms share WheelRows, while the on/off system form is derived from the
// finished constant-volume one. The page numbers must follow the order of the titles passed to
// Head.
constexpr int kWheel = 0, kWheelFan = 1, kWheelCoil = 2;

// The list has no fixed choices; it is filled from the curves of the one class passed in. That
// class must fit the number of inputs the curve takes: the dry-bulb and humidity ratio curves
// below pass TCurve_Biquadratic, which has two variables, and the air velocity curves pass
// TCurve_Quadratic, which has one. The empty check leaves the field optional.
FieldSpec Curve(std::string prop, std::string en, std::string cn, const char* curveClass) {
    return Combo(Row(std::move(prop), std::move(en), std::move(cn), "", {}), {},
                 CurvesOf({curveClass}));
}

// The wheel's own fields; the regeneration nodes greyed when `greyed` (the
// sub-objects' pages feed them). The fan and coil names are always greyed.
std::vector<FieldSpec> WheelRows(bool greyed) {
    // Just the two regeneration nodes go through this lambda. With fan and coil pages present they
    // are filled by mirrors from those pages, so typing here would break the match between the
    // two; without such pages they are the sole place to enter the nodes.
    auto copy = [greyed](const char* prop, const char* en, const char* cn) {
        FieldSpec f = Row(prop, en, cn, "", {});
        f.disabled = greyed;
        return f;
    };
    // The property strings are keys, not captions: mirrors on the fan and coil pages reach
    // RegenerationFanName, RegenerationCoilName and the two regeneration nodes by exactly these
    // spellings. A changed string still compiles but no longer meets its partner, so change both
    // ends together and keep even the odd spellings as they stand.
    return {
        Star(Row("Name", "Name", "名称", "", NameCheck())),
        Combo(Row("AvailabilityScheduleName", "Availability Schedule Name", "运行时间表", "", {}),
              {}, Schedules()),
        Row("ProcessAirInletNode", "Process Air Inlet Node", "处理空气进风点", "", {}),
        Row("ProcessAirOutletNode", "Process Air Outlet Node", "处理空气出风点", "", {}),
        copy("RegenerationAirInletNode", "Regeneration Air Inlet Node", "再生空气进风点"),
        copy("RegenerationFanInletNode", "Regeneration Fan Inlet Node", "再生空气风机进口点"),
        // The engine's keys.
        Combo(Row("ControlType", "Control Type", "控制类型", "", {}),
              {"LeavingMaximumHumidityRatioSetpoint", "SystemNodeMaximumHumidityRatioSetpoint"}),
        Row("LeavingMaximumHumidityRatioSetpoint", "Leaving Maximum Humidity Ratio Setpoint",
            "处理空气出口最大含湿量设定值", "", Float()),
        Row("NominalProcessAirFlowRate", "Nominal Process Air Flow Rate", "名义处理空气流量",
            "m3/s", FloatMin(0)),
        Row("NominalProcessAirVelocity", "Nominal Process Air Velocity", "名义处理空气流速", "m/s",
            FloatRange(0, 6)),
        Row("RotorPower", "Rotor Power", "转轮电机功率", "W", FloatMin(0)),
        Disabled(Row("RegeneratonCoilType", "Regeneraton Coil Type", "再生空气加热盘管类型", "", {})),
        Disabled(Row("RegenerationCoilName", "Regeneration Coil Name", "再生空气加热盘管名称", "", {})),
        Disabled(Row("RegenerationFanType", "Regeneration Fan Type", "再生空气风机类型", "", {})),
        Disabled(Row("RegenerationFanName", "Regeneration Fan Name", "再生空气风机名称", "", {})),
        Combo(Row("PerformanceModelType", "Performance Model Type", "性能曲线模型", "", {}),
              {"Default", "UserCurves"}),
        Curve("LeavingDryBulbFunctionofEnteringDryBulbandHumidityRatioCurve",
              "Leaving Dry-Bulb Function of Entering Dry-Bulb and Humidity Ratio Curve Name",
              "出风干球温度fTW曲线", "TCurve_Biquadratic"),
        Curve("LeavingDryBulbFunctionofAirVelocityCurveName",
              "Leaving Dry-Bulb Function of Air Velocity Curve Name", "出风干球温度fV曲线",
              "TCurve_Quadratic"),
        Curve("LeavingHumidityRatioFunctionofEnteringDryBulbandHumidityRatioC",
              "Leaving Humidity Ratio Function of Entering Dry-Bulb and Humidity Ratio Curve Name",
              "出风含湿量fTW曲线", "TCurve_Biquadratic"),
        Curve("LeavingHumidityRatioFunctionofAirVelocityCurveName",
              "Leaving Humidity Ratio Function of Air Velocity Curve Name", "出风含湿量fV曲线",
              "TCurve_Quadratic"),
        Curve("RegenerationEnergyFunctionofEnteringDryBulbandHumidityRatioCurv",
              "Regeneration Energy Function of Entering Dry-Bulb and Humidity Ratio Curve Name",
              "再生能量的fTW曲线", "TCurve_Biquadratic"),
        Curve("RegenerationEnergyFunctionofAirVelocityCurveName",
              "Regeneration Energy Function of Air Velocity Curve Name", "再生能量的fV曲线",
              "TCurve_Quadratic"),
        Curve("RegenerationVelocityFunctionofEnteringDryBulbandHumidityRatioC",
              "Regeneration Velocity Function of Entering Dry-Bulb and Humidity Ratio Curve Name",
              "再生速度的fTW曲线", "TCurve_Biquadratic"),
        Curve("RegenerationVelocityFunctionofAirVelocityCurveName",
              "Regeneration Velocity Function of Air Velocity Curve Name", "再生速度的fV曲线",
              "TCurve_Quadratic"),
        Row("NominalRegenerationTemperature", "Nominal Regeneration Temperature", "名义再生温度",
            "C", {})};
}

// The wheel's regeneration fan ends in its two nodes: the inlet is the
// wheel's regeneration fan inlet, the outlet the coil's inlet.
std::vector<FieldSpec> WheelFanNodes(FieldCheck check) {
    // Both targets are greyed fields, so this page is where their values are typed. If the outlet
    // is entered as "N2", the coil page shows "N2" as its air inlet, and the fan and the coil meet
    // at one node. The same check serves both nodes; the constant-volume form passes an empty one
    // and the variable-volume form passes Text().
    return {Mirror(Row("FanInletNode", "Fan Inlet Node", "风机进风点", "", check, kWheelFan),
                   "RegenerationFanInletNode"),
            Mirror(Row("FanOutletNode", "Fan Outlet Node", "风机出风点", "", check, kWheelFan),
                   "CoilAirInletNode")};
}

// The electric heater stands between the fan and the wheel. Its inlet arrives from the fan page
// and its outlet is mirrored to the wheel's RegenerationAirInletNode, which completes the chain
// fan, coil, wheel.
std::vector<FieldSpec> WheelCoilPage() {
    const int p = kWheelCoil;
    // The coil's air inlet is greyed yet required, so it can be satisfied only by filling in the
    // fan's outlet node. The efficiency is a fraction: 95% is entered as 0.95, while 95 falls
    // outside the range of 0 to 1. The capacity takes a number or the autosize choice.
    return {Star(Mirror(Row("CoilName", "Coil Name", "盘管名称", "", NameCheck(), p),
                        "RegenerationCoilName")),
            Combo(Row("CoilAvailableSchedule", "Available Schedule", "运行时间表", "", {}, p), {},
                  Schedules()),
            Row("EfficiencyoftheCoil", "Efficiency of the Coil", "盘管效率", "", FloatRange(0, 1),
                p),
            Combo(Row("NominalCapacityoftheCoil", "Nominal Capacity of the Coil", "盘管的名义容量",
                      "W", Float(), p),
                  Autosize()),
            Star(Disabled(
                Row("CoilAirInletNode", "Coil Air Inlet Node", "盘管进风点", "", Text(true), p))),
            Star(Mirror(
                Row("CoilAirOutletNode", "Coil Air Outlet Node", "盘管出风点", "", Text(true), p),
                "RegenerationAirInletNode")),
            Star(Row("CoilTempSetpointNode", "Coil Temp Setpoint Node", "盘管的温度控制点", "",
                     Text(), p))};
}

// One suffix yields both class names, so the form and its data object cannot drift apart:
// "FanConCoil" gives TFrmDehumidifier_Desiccant_FanConCoil and DDehumidifier_Desiccant_FanConCoil.
// The three titles stand in the order of kWheel, kWheelFan and kWheelCoil; moving one without its
// constant would put fields under the wrong heading.
FormDescription Wheel(std::string variant, std::string en, std::string cn) {
    return Head("TFrmDehumidifier_Desiccant_" + variant, "DDehumidifier_Desiccant_" + variant,
                std::move(en), std::move(cn),
                {{"Primary Info ", "基本属性 "},
                 {"Fan Info ", "风机属性 "},
                 {"Heating Coil Node ", "热盘管属性 "}});
}

// The fan is named on its own page, and the greyed RegenerationFanName on the wheel page follows
// it, so the wheel refers to the fan by the same name.
FieldSpec FanName() {
    return Star(Mirror(Row("FanName", "Fan Name", "风机名称", "", NameCheck(), kWheelFan),
                       "RegenerationFanName"));
}

// The check is a parameter because the two wheel forms differ in it: Text() for constant volume,
// an empty one for variable volume.
FieldSpec FanSchedule(FieldCheck check) {
    return Combo(Row("FanAvailableSchedule", "Available Schedule", "运行时间表", "",
                     std::move(check), kWheelFan),
                 {}, Schedules());
}

// Wheel, fan and coil rows are appended in page order, with the node fields closing the fan page.
// The fan and coil pages exist here, so the wheel's regeneration nodes are greyed.
FormDescription ConstantVolumeWheel() {
    FormDescription d = Wheel("FanConCoil", "Dehumidifier:Desiccant:NoFans(Fan:Con)",
                              "固体干燥除湿器(定风量风机)");
    Append(d, WheelRows(true));
    const int p = kWheelFan;
    auto simple = [p](const char* prop, const char* en, const char* cn, const char* unit,
                      FieldCheck check) {
        // The check is taken by value and moved on, so each call hands over its own. In this form
        // the maximum flow rate alone is built with Sizable; the efficiencies, the pressure and
        // the airstream fraction are simple combos, unlike in the variable-volume form.
        return SimpleCombo(Row(prop, en, cn, unit, std::move(check), p));
    };
    Append(d, {FanName(), FanSchedule(Text()),
               simple("FanTotalEfficiency", "Fan Total Efficiency", "风机总效率", "",
                      FloatRange(0, 1)),
               simple("DeltaPressure", "Delta Pressure", "压降", "Pa", Float()),
               Sizable("MaxFlowRate", "Max Flow Rate", "最大流量", "m3/s", FloatMin(0), p),
               simple("MotorEfficiency", "Motor Efficiency ", "电机效率", "", FloatRange(0, 1)),
               simple("MotorInAirstreamFraction", "Motor In Airstream Fraction",
                      "电机耗散能进入气流的比例", "", FloatRange(0, 1)),
               Row("EndUseSubcategory", "End-Use Subcategory", "末端类型", "", {}, p)});
    Append(d, WheelFanNodes({}));
    Append(d, WheelCoilPage());
    d.width = 901;
    d.height = 635;
    TwoColumns(d, kWheel);
    return d;
}

// Uses the same wheel and coil pages as the constant-volume form. The fan page differs: five
// ratings are built with Sizable, and the minimum flow settings and the power coefficients are
// added.
FormDescription VariableVolumeWheel() {
    FormDescription d = Wheel("FanVarCoil", "Dehumidifier:Desiccant:NoFans(FanVar)",
                              "固体干燥除湿器(变风量风机)");
    Append(d, WheelRows(true));
    const int p = kWheelFan;
    auto sizable = [p](const char* prop, const char* en, const char* cn, const char* unit,
                       FieldCheck check) { return Sizable(prop, en, cn, unit, std::move(check), p); };
    // The input method decides which of the next two fields matters: "Fraction" goes with the
    // share between 0 and 1, "FixedFlowRate" with the flow in m3/s. Nothing in this description
    // greys the other one, so both stay open whichever method is picked.
    Append(d,
           {FanName(), FanSchedule({}),
            sizable("FanTotalEfficiency", "Fan Total Efficiency", "风机总效率 ", "",
                    FloatRange(0, 1)),
            sizable("DeltaPressure", "Delta Pressure", "压降", "Pa", Float()),
            sizable("MaxFlowRate", "Max Flow Rate", "最大流量", "m3/s", FloatMin(0)),
            Combo(Row("FanPowerMinimumFlowRateInputMethod",
                      "Fan Power Minimum Flow Rate Input Method", "风机最小流量输入法", "", {}, p),
                  {"Fraction", "FixedFlowRate"}),
            Row("FanPowerMinimumFlowFraction", "Fan Power Minimum Flow Fraction", "风机最小流量分数",
                "", FloatRange(0, 1), p),
            Row("FanPowerMinimumAirFlowRate", "Fan Power Minimum Air Flow Rate", "风机最小流量体积",
                "m3/s", FloatMin(0), p),
            sizable("MotorEfficiency", "Motor Efficiency", "电机效率", "", FloatRange(0, 1)),
            sizable("MotorInAirstreamFraction", "Motor In Airstream Fraction",
                    "电机耗散能进入气流的比例", "", FloatRange(0, 1)),
            Row("EndUseSubcategory", "End-Use Subcategory", "末端类型", "", {}, p)});
    // Adds FanCoefficient1 to FanCoefficient5, with the digit in both the property and the label.
    // Float() sets no lower bound, unlike the FloatMin(0) of the flow rates, because polynomial
    // coefficients may be negative.
    for (int n = 1; n <= 5; ++n) {
        const std::string i = std::to_string(n);
        Append(d, {SimpleCombo(Row("FanCoefficient" + i, "Fan Coefficient" + i, "风机系数C" + i, "",
                                   Float(), p))});
    }
    Append(d, WheelFanNodes(Text()));
    Append(d, WheelCoilPage());
    d.width = 927;
    d.height = 647;
    TwoColumns(d, kWheel);
    // The fan page is set in two columns as well, since here it also carries the minimum flow
    // fields and the five coefficients.
    TwoColumns(d, kWheelFan);
    return d;
}

// The wheel alone: one panel, no data object behind it.
FormDescription WheelAlone() {
    // Head gets no page titles here, which leaves the single panel, and the data class is blank to
    // match.
    FormDescription d = Head("TFrmDehumidifier_Desiccant_NoFanCoil", "",
                             "Dehumidifier:Desiccant:NoFans(NoFanCoil)", "固体干燥除湿器(无风机盘管)");
    d.sizeable = true;
    // No fan or coil page exists to mirror into the regeneration nodes, so they are opened for
    // typing. The fan and coil type and name rows stay greyed even so, as WheelRows disables those
    // whatever its argument.
    Append(d, WheelRows(false));
    d.minimizeBox = d.maximizeBox = true;
    d.width = 883;
    d.height = 656;
    TwoColumns(d, kWheel);
    return d;
}

// Numbering starts at 1 because the primary page, page 0, is reached by leaving the page argument
// out. The order matches the titles in DesiccantSystem, and kSystemFan is also used as an index
// into the pages when the on/off form is registered.
constexpr int kSystemFan = 1, kSystemCooling = 2, kSystemHeater = 3, kSystemHx = 4;

// Two air paths run through the pages. Regeneration air goes from the heater to the heat exchanger
// and then to the fan; process air goes from the companion cooling coil to the heat exchanger.
// Where a path starts its inlet is typed, and where it passes between components the upstream
// outlet fills the downstream inlet.
FormDescription DesiccantSystem() {
    FormDescription d = Head("TFrmDehumidifier_Desiccant_System_FanCon",
                             "DDehumidifier_Desiccant_System_FanCon",
                             "Dehumidifier: Desiccant: System(FanCon)", "干燥除湿器系统(定风量风机)",
                             {{"Primary Info", "基本属性"},
                              {"Fan:ConstantVolume", "定风量风机"},
                              {"Cooling Coil", "冷盘管"},
                              {"Heating Coil:Electric", "电热盘管"},
                              {"HX", "热交换器"}});
    // Marks a field that is shown but not typed and carries no check of its own; the coil and
    // heater names on this page are filled from the pages where those objects are named.
    auto greyed = [](const char* prop, const char* en, const char* cn) {
        return Disabled(Row(prop, en, cn, "", {}));
    };
    auto yesNo = [](const char* prop, const char* en, const char* cn) {
        return Combo(Row(prop, en, cn, "", {}), {"Yes", "No"});
    };
    Append(
        d,
        {Star(Row("Name", "Name", "名称", "", NameCheck())),
         ScheduleCombo(
             Row("AvailabilityScheduleName", "Availability Schedule Name", "运行时间表", "", {})),
         Copy("DesiccantHeatExchangerObjectType", "Desiccant Heat Exchanger Object Type",
              "干燥换热器类型"),
         Copy("DesiccantHeatExchangerName", "Desiccant Heat Exchanger Name", "干燥换热器名称"),
         Star(Row("SensorNodeName", "Sensor Node Name", "传感器节点名称", "", Text(true))),
         Copy("RegenerationAirFanObjectType", "Regeneration Air Fan Object Type",
              "再生空气风机类型"),
         Copy("RegenerationAirFanName", "Regeneration Air Fan Name", "再生空气风机名称"),
         // The fan always draws through the heat exchanger.
         Disabled(Combo(Row("RegenerationAirFanPlacement", "Regeneration Air Fan Placement",
                            "再生空气风机的布置", "", {}),
                        {"BlowThrough", "DrawThrough"})),
         greyed("RegenerationAirHeaterObjectType", "Regeneration Air Heater Object Type",
                "再生空气加热器类型"),
         greyed("RegenerationAirHeaterObjectName", "Regeneration Air Heater Object Name",
                "再生空气加热器名称"),
         Row("RegenerationInletAirSetpointTemperature",
             "Regeneration Inlet Air Setpoint Temperature", "再生空气入口设定点的温度", "℃",
             Float()),
         greyed("CompanionCoolingCoilObjectType", "Companion Cooling Coil Object Type",
                "配套冷盘管的类型"),
         greyed("CompanionCoolingCoilObjectName", "Companion Cooling Coil Object Name",
                "配套冷盘管的名称"),
         yesNo("CompanionCoolingCoilUpstreamofDehumidifierProcessInlet",
               "Companion Cooling Coil Upstream of Dehumidifier Process Inlet",
               "冷盘管是否位于干燥器处理入口的上游"),
         yesNo("CompanionCoilRegenerationAirHeating", "Companion Coil Regeneration Air Heating",
               "冷盘管的余热是否用于再生入口空气加热"),
         Row("ExhaustFanMaximumFlowRate", "Exhaust Fan Maximum Flow Rate", "排风机最大流量", "m3/s",
             FloatMin(0)),
         Row("ExhaustFanMaximumPower", "Exhaust Fan Maximum Power", "排风机最大功率", "W",
             FloatMin(0)),
         Row("ExhaustFanPowerCurveName", "Exhaust Fan Power Curve Name", "排风机功率曲线名称", "",
             {})});

    // The fan draws the regeneration air out of the heat exchanger, whose
    // page names the fan's inlet; its outlet is the unit's.
    Append(d, FanPage(kSystemFan, NameCheck(), "RegenerationAirFanName", ""));
    // The page builder is shared with units where the fan's outlet feeds another field. Here the
    // regeneration path ends at the fan, so the outlet must copy to nothing. The field is looked
    // up in d, hence this has to come after the fan page is appended.
    FieldNamed(d, "FanOutletNode").mirrors.clear();

    // The coil's name is repeated on the primary page and its air outlet goes to the heat
    // exchanger's process inlet. That inlet is appended further down, which works because a mirror
    // holds only the property name. The patches that follow change fields of this page and so must
    // stay after it.
    Append(d, DxCoolingCoilPage(kSystemCooling, "CompanionCoolingCoilObjectName",
                                "ProcessAirInletNodeName"));
    // A std::string, not "W": GCC 12 warns falsely (-Wrestrict) on the literal.
    FieldNamed(d, "CoolingRatedTotalCoolingCapacity").unit = std::string("W");
    // Replaces the check the shared coil page came with, making the schedule a required entry in
    // this form.
    Patch(d, {"CoolingAvailabilityScheduleName"}, SetCheck(Text(true)));
    // The coil is the first component on the process air path, so no other page supplies its inlet
    // node. The field is therefore opened for typing and made required; left greyed, it could
    // never be filled in.
    Patch(d, {"CoolingAirInletNodeName"}, [](FieldSpec& f) {
        f.disabled = false;
        f.check = Text(true);
    });
    // Leaves these two tank lists in the order they are supplied instead of sorting them.
    Patch(d, {"CoolingSupplyWaterStorageTankName", "CoolingCondensateCollectionWaterStorageTankName"},
          [](FieldSpec& f) { f.sorted = false; });
    Patch(d, {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName"},
          SetLabel("Total Cooling Capacity Function of Temperature Curve Name",
                   "冷凝总制冷量关于温度的函数曲线型"));

    Append(d, ElectricCoilPage(kSystemHeater, "Heating", "RegenerationAirHeaterObjectName",
                               Autosize()));
    // The heater is where regeneration air enters, so its inlet is typed by hand, just like the
    // cooling coil's. Its outlet, by contrast, is handed on to the heat exchanger.
    Patch(d, {"HeatingCoilAirInletNode"}, SetDisabled(false));
    // The heater's outlet is the heat exchanger's regeneration inlet, a value
    // of its own that the form always shows equal to the heater's outlet.
    FieldNamed(d, "HeatingCoilAirOutletNode").mirrors = {"RegenerationAirInletNodeName"};
    // Adds the star only; the check set by the shared coil page is left as it is.
    FieldNamed(d, "HeatingCoilTempSetpointNode").star = true;

    const int x = kSystemHx;
    // Builds a starred, required node. The callers below then add what depends on its place in the
    // path: the two inlets are greyed because the heater and the cooling coil fill them, and the
    // regeneration outlet is mirrored to the fan.
    auto node = [x](const char* prop, const char* en, const char* cn) {
        return Star(Row(prop, en, cn, "", Text(true), x));
    };
    // The property is UnitDesiccantHeatExchangerName because the primary page already holds
    // DesiccantHeatExchangerName, and fields are found by name across the whole form. If "R2" is
    // typed as the regeneration outlet, the fan page shows "R2" as its inlet. The process outlet
    // is the end of its path and feeds no other field.
    Append(d,
           {Star(Mirror(Row("UnitDesiccantHeatExchangerName", "Desiccant heat exchanger name",
                            "除湿型热回收器名称", "", {}, x),
                        "DesiccantHeatExchangerName")),
            Star(ScheduleCombo(Row("HXAvailabilityScheduleName", "Availability schedule name",
                                   "运行时间表", "", Text(true), x))),
            Combo(Row("HeatExchangerPerformanceType", "Heat exchanger performance type",
                      "换热器性能输入类型", "", {}, x),
                  {"HeatExchanger:Desiccant:BalancedFlow:PerformanceDataType1"}),
            Combo(Row("HeatExchangerPerformanceName", "Heat exchanger performance name",
                      "换热器性能名称", "", {}, x),
                  {}),
            Disabled(node("RegenerationAirInletNodeName", "Regeneration air inlet node name",
                          "再生空气进风点")),
            Mirror(node("RegenerationAirOutletNodeName", "Regeneration air outlet node name",
                        "再生空气出风点"),
                   "FanInletNode"),
            Disabled(node("ProcessAirInletNodeName", "Process air inlet node name",
                          "处理空气进风点")),
            node("ProcessAirOutletNodeName", "Process air outlet node name", "处理空气出风点")});
    d.width = 928;
    d.height = 657;
    TwoColumns(d, kSystemCooling, "CoolingCrankcaseHeaterCapacity");
    return d;
}

}  // namespace

// Each form is added as a finished description, so sizes, columns and patches have to be complete
// before Add is called.
void RegisterDesiccantForms(FormCatalog& forms) {
    Add(forms, ConstantVolumeWheel());
    Add(forms, VariableVolumeWheel());
    Add(forms, WheelAlone());
    // Kept const and held in a variable because it serves twice: as the source of the on/off twin
    // and as a form in its own right. Changes for the twin must be made on onOff, after Twin
    // returns.
    const FormDescription fanCon = DesiccantSystem();
    FormDescription onOff = Twin(fanCon, "TFrmDehumidifier_Desiccant_System_FanOnF",
                                 "DDehumidifier_Desiccant_System_FanOnF",
                                 "Dehumidifier: Desiccant: System(Fan_OnOff)",
                                 "干燥除湿器系统(启停式风机)");
    // Replaces the title of page 1 in the twin alone, so the constant-volume form keeps its
    // "Fan:ConstantVolume" heading.
    onOff.pages[kSystemFan] = {"Fan:FanOnOff", "启停式风机"};
    onOff.width = 942;
    Add(forms, onOff);
    Add(forms, fanCon);
}

}  // namespace plenarium::forms::compound
