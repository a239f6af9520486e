// Four-pipe fan coil forms: the constant-volume form in full, its
// variable-volume and on/off twins by their differences. The primary page
// repeats the four sub-object names and the unit's four air nodes greyed.
#include "editor/forms/compound/compound_forms.h"

namespace plenarium::forms::compound {

namespace {

// Describes a fan coil unit as five pages and derives two further fan variants from it. The
// constant-volume form is built in full; the others copy it, then patch single fields or replace
// whole pages. Air runs from the mixer to the fan, the cooling coil and the heating coil, and each
// outlet typed on the way fills the greyed inlet of the next component. The outer ends are copied
// to the primary page. All of this rests on property names, so a page that replaces another must
// keep the names its neighbours write to.
constexpr int kUnit = 0, kFan = 1, kCooling = 2, kHeating = 3, kMixer = 4;

// The order must match kUnit to kMixer. This is a global built at program start, so the forms have
// to be registered after static initialisation, not from a global constructor in another source
// file.
const std::vector<PageSpec> kPages = {{"Primary Info", "基本属性"},
                                      {"Fan", "风机"},
                                      {"Cooling Coil", "冷盘管"},
                                      {"Heating Coil", "热盘管"},
                                      {"OA Mixer", "新风混合箱"}};

// A greyed copy of a sub-object's name: its check tests the name field on
// the sub-object's page, where the name is typed.
FieldSpec NameCopy(std::string prop, std::string en, std::string cn, std::string namedOnPage) {
    FieldCheck check = Text(true);
    // The link runs both ways and both ends must be kept in step. For the fan, FanName has
    // UnitFanName as its target for checking, while UnitFanName mirrors its text into FanName for
    // display.
    check.target = std::move(namedOnPage);
    return Star(Disabled(Row(std::move(prop), std::move(en), std::move(cn), "", check)));
}

// A required text field with its star.
FieldSpec Needed(std::string prop, std::string en, std::string cn, int page) {
    // Star marks the label, and Text(true) makes the entry required; the two are set separately,
    // so a change to one does not bring the other along.
    return Star(Row(std::move(prop), std::move(en), std::move(cn), "", Text(true), page));
}

// A sub-object's name typed on its page: a blank one passes on leaving (OK
// asks for it), a name in use does not, nor the name of the unit's other
// water coil (`otherCoil`): the engine lists the fans, the mixers and the
// heating and cooling water coils each under one set of names.
FieldSpec SubName(std::string prop, std::string en, std::string cn, int page,
                  std::string otherCoil = {}) {
    FieldSpec f = Needed(std::move(prop), std::move(en), std::move(cn), page);
    f.check.nameInUse = true;
    // The fan and the mixer leave `otherCoil` empty and so get no comparison with a sibling. The
    // two coils each name the other's field, which means a clash is caught whichever of the two is
    // typed last.
    if (!otherCoil.empty()) f.check.unlike = {std::move(otherCoil)};
    return f;
}

// A node is entered once, where the air leaves a component. If the mixer's mixed air node is "M"
// and the fan's outlet is "F", the fan page shows "M" as its inlet and the cooling coil page shows
// "F". The heating coil's outlet is the last in line and becomes the unit's AirOutletNode.
FormDescription FanCon() {
    FormDescription d = Head("TFrmFanCoilUnit_4Pipe_FanCon", "DFanCoilUnit_4Pipe_FanCon",
                             "Fan Coil Unit_4Pipe(ConstVolume)", "四管制风机盘管(定风量)", kPages);
    // The list order is the layout order. RowsOfTwo sets this page in pairs at the end, so
    // inserting one field shifts the partner of each field after it. The four greyed nodes are
    // required although they cannot be typed here; the mixer and heating coil pages supply them.
    Append(
        d,
        {Star(Row("NameOfFanCoilUnit", " Name of FanCoilUnit", "风机盘管的名称", "", NameCheck())),
         Star(ScheduleCombo(
             Row("AvailabilitySchedule", "Availability Schedule", "运行时间表", "", Text(true)))),
         Star(Combo(Row("CapacityControlMethod", "Capacity Control Method", "容量控制方法", "",
                        Text(true)),
                    {"ConstantFanVariableFlow", "CyclingFan", "VariableFanVariableFlow",
                     "VariableFanConstantFlow"})),
         // "autosize" until the list first opens, then the schedules.
         Sorted(Combo(Row("OutsideAirScheduleName", "Outside Air Schedule Name",
                          "室外空气流速时间表名称", "", {}),
                      Autosize(), Schedules())),
         Row("LowSpeedSupplyAirFlowRatio", "Low Speed Supply Air Flow Ratio ",
             "低速送风量与最大风量之比", "", FloatMin(0)),
         Row("MediumSpeedSupplyAirFlowRatio", "Medium Speed Supply Air Flow Ratio",
             "中速送风量与最大风量之比", "", FloatMin(0)),
         Star(Sizable("MaximumAirFlowRate", "Maximum Air Flow Rate", "最大风量", "m3/s",
                      Required(Float()), kUnit)),
         NameCopy("OutsideAirMixerName", "Outside Air Mixer Name", "新风混合点",
                  "UnitOutsideAirMixerName"),
         Star(Sizable("MaximumOutsideAirFlowRate", "Maximum Outside Air Flow Rate", "最大新风量",
                      "m3/s", Required(Float()), kUnit)),
         NameCopy("FanName", "Fan Name", "风机名称", "UnitFanName"),
         NameCopy("CoolingCoilName", "Cooling Coil Name", "冷盘管名称", "UnitCoolingCoilName"),
         SimpleCombo(Row("CoolingConvergenceTolerance", "Cooling Convergence Tolerance",
                         "供冷收敛公差", "", Float())),
         Star(Sizable("MaximumColdWaterFlow", "Maximum Cold Water Flow", "最大冷水流量", "m3/s",
                      Required(Float()), kUnit)),
         SimpleCombo(Row("HeatingConvergenceTolerance", "Heating Convergence Tolerance",
                         "供热收敛公差", "", Float())),
         SimpleCombo(Row("MinimumColdWaterFlow", "Minimum Cold Water Flow", "最小冷水流量", "m3/s",
                         Float())),
         // Shows the stored object type; its design items are never seen.
         Disabled(
             SimpleCombo(Combo(Row("CoolingCoilType", "Cooling Coil Type ", "冷盘管类型", "", {}),
                               {"Coil:Cooling:Water", "", ""}))),
         NameCopy("HeatingCoilName", "Heating Coil Name", "热盘管名称", "UnitHeatingCoilName"),
         Star(Disabled(Row("AirInletNode", "Air Inlet Node", "进风点", "", Text(true)))),
         Star(Sizable("MaximumHotWaterFlow", "Maximum Hot Water Flow", "最大热水流量", "m3/s",
                      Required(Float()), kUnit)),
         Star(Disabled(Row("AirOutletNode", "Air Outlet Node", "出风点", "", Text(true)))),
         SimpleCombo(
             Row("MinimumHotWaterFlow", "Minimum Hot Water Flow", "最小热水流量", "m3/s", Float())),
         Star(Disabled(Row("OutsideAirNode", "Outside Air Node", "新风点", "", Text(true)))),
         Star(Disabled(Row("AirReliefNode", "Air Relief Node", "排风点", "", Text(true))))});
    // The inlet is greyed because the mixer page fills it, and the outlet is open because it fills
    // the cooling coil's inlet. Property names on this page are also the keys by which the
    // variable-volume form picks up its rows.
    Append(d, {Mirror(SubName("UnitFanName", "Fan Name", "风机名称", kFan), "FanName"),
               ScheduleCombo(
                   Row("AvailableSchedule", "Available Schedule ", "运行时间表", "", Text(), kFan)),
               SimpleCombo(Row("FanTotalEfficiency", "Fan Total Efficiency  ", "风机总效率 ", "",
                               FloatRange(0, 1), kFan)),
               SimpleCombo(Row("DeltaPressure", "Delta Pressure", "压降", "Pa", Float(), kFan)),
               Sizable("MaxFlowRate", "Max Flow Rate", "最大流量", "m3/s", FloatMin(0), kFan),
               SimpleCombo(Row("MotorEfficiency", "Motor Efficiency ", "电机效率 ", "",
                               FloatRange(0, 1), kFan)),
               SimpleCombo(Row("MotorInAirstreamFraction", "Motor In Airstream Fraction  ",
                               "电机耗散能进入气流的比例 ", "", FloatRange(0, 1), kFan)),
               Row("EndUseSubcategory", "End Use Subcategory ", "末端类型", "", Text(), kFan),
               Disabled(Row("FanInletNode", "Fan Inlet Node", "风机进风点", "", Text(), kFan)),
               Mirror(Row("FanOutletNode", "Fan Outlet Node ", "风机出风点", "", Text(), kFan),
                      "CoolingCoilAirInletNode")});
    // The properties carry the prefix "Cooling" because the heating page has fields with the same
    // captions, and lookups by name span the whole form. The name is checked against
    // UnitHeatingCoilName, and the air outlet is passed to the heating coil's inlet.
    Append(
        d,
        {Mirror(SubName("UnitCoolingCoilName", "Cooling Coil Name", "冷盘管名称", kCooling,
                        "UnitHeatingCoilName"),
                "CoolingCoilName"),
         Sizable("CoolingDesignWaterFlowRateofCoil", "Design Water Flow Rate", "盘管的设计水流量",
                 "m3/s", Float(), kCooling),
         Sizable("CoolingDesignAirVolumeFlowRate", "Design Air Volume Flow Rate",
                 "盘管的设计空气流量", "m3/s", Float(), kCooling),
         Sizable("CoolingDesignInletWaterTemperature", "Design Inlet Water Temperature",
                 "设计进水温度", "C", Float(), kCooling),
         Sizable("CoolingDesignInletAirTemperature", "Design Inlet Air Temperature", "设计进风温度",
                 "C", Float(), kCooling),
         Sizable("CoolingDesignOutletAirTemperature", "Design Outlet Air Temperature",
                 "设计出风温度", "C", Float(), kCooling),
         Sizable("CoolingDesignInletAirHumidityRatio", "Design Inlet Air Humidity Ratio",
                 "设计进风湿度", "kg-H2O/kg-air", Float(), kCooling),
         Sizable("CoolingDesignOutletAirHumidityRatio", "Design Outlet Air Humidity Ratio",
                 "设计出风湿度", "kg-H2O/kg-air", Float(), kCooling),
         Star(ScheduleCombo(Row("CoolingAvailableSchedule", "Available Schedule", "运行时间表", "",
                                Text(true), kCooling))),
         Star(Row("CoolingCoilWaterInletNode", "Coil Water Inlet Node", "盘管进水点", "", Text(),
                  kCooling)),
         Needed("CoolingCoilWaterOutletNode", "Coil Water Outlet Node", "盘管出水点", kCooling),
         Disabled(Needed("CoolingCoilAirInletNode", "Coil Air Inlet Node", "盘管进风点", kCooling)),
         Mirror(Needed("CoolingCoilAirOutletNode", "Coil Air Outlet Node", "盘管出风点", kCooling),
                "HeatingCoilAirInletNode"),
         Combo(Row("CoolingTypeofAnalysis", "Type of Analysis", "分析类型", "", Text(), kCooling),
               {"SIMPLEANALYSIS", "DETAILEDANALYSIS"}),
         Combo(Row("CoolingHeatExchangerConfiguration", "Heat Exchanger Configuration",
                   "热回收器结构", "", Text(), kCooling),
               {"CROSSFLOW", "COUNTERFLOW"}),
         Combo(Row("CoolingNameofWaterStorageTankforCondensateCollection",
                   "Condensate Collection Tank", "凝结水收集水箱名称", "", Text(), kCooling),
               {}, WaterTanks())});
    // The performance input method offers two ways to describe the coil: by UA and water flow, or
    // by nominal capacity. The fields for both are present and enabled, whichever is chosen. The
    // air outlet closes the air path by filling the unit's outlet on the primary page.
    Append(
        d,
        {Mirror(SubName("UnitHeatingCoilName", "Heating Coil Name", "热盘管名称", kHeating,
                        "UnitCoolingCoilName"),
                "HeatingCoilName"),
         ScheduleCombo(Row("HeatingAvailableSchedule", "Available Schedule", "运行时间表", "",
                           Text(), kHeating)),
         Sizable("HeatingMaxWaterFlowRateOfCoil", "Max Water Flow Rate", "盘管的最大水流量", "m3/s",
                 Float(), kHeating),
         Sizable("HeatingUAOfTheCoil", "UA of the Coil", "盘管的UA值", "W/K", Float(), kHeating),
         Needed("HeatingCoilWaterInletNode", "Coil Water Inlet Node", "盘管进水点", kHeating),
         Needed("HeatingCoilWaterOutletNode", "Coil Water Outlet Node", "盘管出水点", kHeating),
         Disabled(Needed("HeatingCoilAirInletNode", "Coil Air Inlet Node", "盘管进风点", kHeating)),
         Mirror(Needed("HeatingCoilAirOutletNode", "Coil Air Outlet Node", "盘管出风点", kHeating),
                "AirOutletNode"),
         Combo(Row("HeatingCoilPerformanceInputMethod", "Coil Performance Input Method",
                   "盘管性能输入模式", "", {}, kHeating),
               {"UFactorTimesAreaAndDesignWaterFlowRate", "NominalCapacity"}),
         Sizable("HeatingNominalCapacity", "Nominal Capacity", "名义容量", "W", FloatMin(0),
                 kHeating),
         Sizable("HeatingDesignInletWaterTemperature", "Design Inlet Water Temperature",
                 "设计进水温度", "C", Float(), kHeating),
         Sizable("HeatingDesignInletAirTemperature", "Design Inlet Air Temperature", "设计进风温度",
                 "C", Float(), kHeating),
         Sizable("HeatingDesignOutletWaterTemperature", "Design Outlet Water Temperature",
                 "设计出水温度", "C", Float(), kHeating),
         Sizable("HeatingDesignOutletAirTemperature", "Design Outlet Air Temperature",
                 "设计出风温度", "C", Float(), kHeating),
         Row("HeatingRatedRatioforAirandWaterConvection",
             "Rated Ratio for Air and Water Convection", "风侧与水侧对流换热比", "", FloatMin(0),
             kHeating)});
    FieldSpec mixerName = Mirror(SubName("UnitOutsideAirMixerName", "OA Name", "OA名称", kMixer),
                                 "OutsideAirMixerName");
    // The mixer page labels this field just "OA Name". The check therefore takes its caption from
    // the primary page's field, which is labelled "Outside Air Mixer Name". It is set on a local
    // copy, as SubName has no parameter for it.
    mixerName.check.captionFrom = "OutsideAirMixerName";
    // The mixed air node leads inward to the fan. The other three are the unit's outer connections
    // and go to the primary page: outside air to OutsideAirNode, relief air to AirReliefNode and
    // return air to AirInletNode.
    Append(d,
           {mixerName,
            Mirror(Needed("MixedAirNode", "Mixed Air Node", "混合空气点", kMixer), "FanInletNode"),
            Mirror(Needed("OutsideAirStreamNode", "Outside Air Stream Node", "室外进风点", kMixer),
                   "OutsideAirNode"),
            Mirror(Needed("ReliefAirStreamNode", "Relief Air Stream Node", "排风点", kMixer),
                   "AirReliefNode"),
            Mirror(Needed("ReturnAirStreamNode", "Return Air Stream Node", "回风点", kMixer),
                   "AirInletNode")});
    d.width = 866;
    d.height = 577;
    RowsOfTwo(d, kUnit);
    return d;
}

// The variable-volume fan adds eight fields to the fan page, which reads in
// full in the twin; labels differ from the constant-volume form by blanks.
FormDescription FanVar(const FormDescription& con) {
    // Works on a full copy, so `con` stays unchanged for the on/off form built from it later.
    // Whatever is not touched below, such as the mixer page and the coil checks, is inherited.
    FormDescription d = con;
    d.formClass = "TFrmFanCoilUnit_4Pipe_FanVar";
    d.dataClass = "DFanCoilUnit_4Pipe_FanVar";
    d.captionEn = "Fan Coil Unit_4Pipe(VariableVolume)";
    d.captionCn = "四管制风机盘管(变风量)";
    auto old = [&con](const char* prop, std::string en, std::string cn) {
        // Reads from `con` and not from `d`, so the page being assembled has no effect on its
        // source. The property must exist on the constant-volume fan page, since front() on an
        // empty result is undefined behaviour. Only the labels are then changed; check, unit and
        // mirrors come along as they were.
        FieldSpec f = RowsFrom(con, {prop}, kFan).front();
        SetLabel(std::move(en), std::move(cn))(f);
        return f;
    };
    // The new fields stand in a column of their own beside the old ones.
    auto coefficient = [](int n) {
        const std::string i = std::to_string(n);
        // The Chinese label gets a trailing blank from the fourth coefficient on: 3 gives
        // "风机系数C3", 4 gives "风机系数C4 ". The property never has one, so FanCoefficient4 is found
        // under its plain name.
        return Right(SimpleCombo(Row("FanCoefficient" + i, "Fan Coefficient" + i,
                                     "风机系数C" + i + (n >= 4 ? " " : ""), "", Float(), kFan)));
    };
    FieldSpec efficiency = old("FanTotalEfficiency", "Fan Total Efficiency  ", "风机总效率  ");
    // In the constant-volume form the efficiency is a simple combo without an autosize entry. Both
    // the control kind and the choices are switched here, while the range of 0 to 1 in its check
    // is carried over.
    efficiency.control = ControlKind::Combo;
    efficiency.choices = Autosize();
    // Old and new fields alternate so that each right-hand field sits beside an old one: the first
    // coefficient follows the efficiency, the second the pressure, the third the maximum flow. All
    // ten old fields are listed again, because a row left out would vanish with the replaced page.
    // FanInletNode and FanOutletNode are needed for more than display, as they join the fan to the
    // mixer and the cooling coil.
    ReplacePage(
        d, kFan,
        {old("UnitFanName", "Fan Name ", "风机名称 "),
         old("AvailableSchedule", "Available Schedule  ", "运行时间表 "), efficiency,
         coefficient(1), old("DeltaPressure", "Delta Pressure", "压降 "), coefficient(2),
         old("MaxFlowRate", "Max Flow Rate ", "最大流量 "), coefficient(3),
         Right(Combo(Row("FanPowerMinimumFlowRateInputMethod",
                         "Fan Power Minimum Flow Rate Input Method", "风机最小流量输入法", "", {}),
                     {"Fraction", "FixedFlowRate"})),
         coefficient(4),
         Right(Row("FanPowerMinimumFlowFraction", "Fan Power Minimum Flow Fraction",
                   "风机最小流量分数", "", FloatRange(0, 1))),
         coefficient(5),
         Right(Row("FanPowerMinimumAirFlowRate", "Fan Power Minimum Air Flow Rate",
                   "风机最小流量体积", "m3/s", FloatMin(0))),
         old("FanInletNode", "Fan Inlet Node", "风机进风点 "),
         old("MotorEfficiency", "Motor Efficiency ", "电机效率 "),
         old("FanOutletNode", "Fan Outlet Node", "风机出风点 "),
         old("MotorInAirstreamFraction", "Motor In Airstream Fraction  ",
             "电机耗散能进入气流的比例 "),
         old("EndUseSubcategory", "End-Use Subcategory", "末端类型 ")});
    // This and the next four patches change captions alone, so the checks and links of those
    // fields remain those of the constant-volume form.
    Patch(d, {"NameOfFanCoilUnit"}, SetLabel("Name Of Fan Coil Unit", "风机盘管的名称"));
    Patch(d, {"LowSpeedSupplyAirFlowRatio"},
          SetLabel("Low Speed Supply Air Flow Ratio", "低速送风量与最大风量之比"));
    Patch(d, {"CoolingCoilType"}, SetLabel("Cooling Coil Type", "冷盘管类型"));
    Patch(d, {"UnitCoolingCoilName"}, SetLabel("Cooling Coil Name ", "冷盘管名称 "));
    Patch(d, {"UnitHeatingCoilName"}, SetLabel("Heating Coil Name ", "热盘管名称 "));
    d.width = 797;
    d.height = 624;
    return d;
}

// The on/off fan: the sub-object names are checked as names, their greyed
// copies and the unit's air nodes not at all; the fan and heating coil pages
// are those of the zone units, and the cooling coil page holds its schedule
// and design fields before the node fields.
FormDescription FanOnF(const FormDescription& con) {
    // Again a copy, so the changes below stay within this form. The order matters: checks and
    // labels are patched before the cooling page is rearranged from the patched fields, and the
    // heating name is patched after its page has been replaced.
    FormDescription d = con;
    d.formClass = "TFrmFanCoilUnit_4Pipe_FanOnF";
    d.dataClass = "DFanCoilUnit_4Pipe_FanOnF";
    d.captionEn = "Fan Coil Unit_4Pipe(OnOff)";
    d.captionCn = "四管制风机盘管(启停)";
    // SetCheck replaces the whole check instead of adding to it. The ratio becomes required here,
    // and the lower bound of FloatMin(0) gives way to a plain Float().
    Patch(d, {"LowSpeedSupplyAirFlowRatio"}, SetCheck(Required(Float())));
    // Clearing the check also drops the `target` that NameCopy had set, so the greyed names no
    // longer test the fields on the other pages. The name fields themselves are given checks on
    // their own pages below.
    Patch(d,
          {"OutsideAirMixerName", "FanName", "CoolingCoilName", "HeatingCoilName", "AirInletNode",
           "AirOutletNode", "OutsideAirNode", "AirReliefNode",
           "CoolingNameofWaterStorageTankforCondensateCollection"},
          SetCheck({}));
    Patch(d, {"UnitOutsideAirMixerName"}, SetCheck(NameCheck()));
    // Its two coils are water coils, under one set of names: each refuses
    // the other's name.
    FieldCheck coil = NameCheck();
    coil.unlike = {"UnitHeatingCoilName"};
    // The check is copied into the field, which lets the same variable be altered and used again
    // for the heating coil further down.
    Patch(d, {"UnitCoolingCoilName"}, SetCheck(coil));
    Patch(d, {"UnitCoolingCoilName"}, SetLabel("Coil Name", "盘管名称"));
    Patch(d, {"CoolingDesignWaterFlowRateofCoil"},
          SetLabel("Design Water Flow Rate of Coil", "盘管的设计水流量"));
    Patch(d, {"CoolingNameofWaterStorageTankforCondensateCollection"},
          SetLabel("Name of Condensate Collection Tank", "凝结水收集水箱名称"));
    // The constant-volume form stars this node but checks it with Text(); here a blank is refused
    // as well.
    Patch(d, {"CoolingCoilWaterInletNode"}, SetCheck(Text(true)));
    // The shared fan page replaces all the fan rows. Its two last arguments restore the links out
    // of the page: the name goes to the primary page's FanName, the outlet to the cooling coil's
    // inlet.
    ReplacePage(d, kFan, FanPage(kFan, NameCheck(), "FanName", "CoolingCoilAirInletNode"));
    // Moves the schedule and the analysis and tank fields ahead of the nodes. The rows are read
    // from `d` before ReplacePage runs, so they include the patches made above; reading from `con`
    // would lose them. All 16 fields of the page are listed, and one added to the constant-volume
    // page must be added here too, or it will be missing from this form.
    ReplacePage(
        d, kCooling,
        RowsFrom(
            d,
            {"UnitCoolingCoilName", "CoolingAvailableSchedule", "CoolingDesignWaterFlowRateofCoil",
             "CoolingDesignAirVolumeFlowRate", "CoolingDesignInletWaterTemperature",
             "CoolingDesignInletAirTemperature", "CoolingDesignOutletAirTemperature",
             "CoolingDesignInletAirHumidityRatio", "CoolingDesignOutletAirHumidityRatio",
             "CoolingTypeofAnalysis", "CoolingHeatExchangerConfiguration",
             "CoolingNameofWaterStorageTankforCondensateCollection", "CoolingCoilWaterInletNode",
             "CoolingCoilWaterOutletNode", "CoolingCoilAirInletNode", "CoolingCoilAirOutletNode"},
            kCooling));
    // Brings in the shared hot water coil page, with its outlet tied to the unit's AirOutletNode
    // so that the air path still ends on the primary page.
    ReplacePage(d, kHeating, HotWaterCoilPage(kHeating, "AirOutletNode"));
    // Turns the comparison round for the heating coil, overwriting the entry used for the cooling
    // coil. The patch has to follow the page replacement, which would otherwise discard it.
    coil.unlike = {"UnitCoolingCoilName"};
    Patch(d, {"UnitHeatingCoilName"}, SetCheck(coil));
    d.width = 834;
    d.height = 604;
    return d;
}

}  // namespace

// The constant-volume form is built once and both twins are derived from it before it is added
// itself. It is const, and the builders take it by const reference, so neither twin can alter what
// the other starts from.
void RegisterFanCoilForms(FormCatalog& forms) {
    const FormDescription con = FanCon();
    Add(forms, FanVar(con));
    Add(forms, FanOnF(con));
    Add(forms, con);
}

}  // namespace plenarium::forms::compound
