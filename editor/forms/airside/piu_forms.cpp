// Powered induction unit forms: the parallel and series fan-powered terminals
// with a hot-water or an electric reheat coil. One page per object (terminal
// box, fan, coil, zone mixer, air distribution unit); mirrors copy the names
// and node names that join the objects into the disabled fields that repeat
// them.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <stdexcept>

#include "editor/formkit/property_form.h"
#include "editor/forms/airside/airside_forms.h"
#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

using C = ControlKind;

// These values are used both as the page argument of the rows and as tab indexes:
// CheckUnitNameOnLeavingPages passes kUnit straight to setCurrentIndex. They must therefore run
// from 0 in the same order as kPages, so that kCoil, which is 2, lands on "Coil Info".
enum Page { kPrimary, kFan, kCoil, kMixer, kUnit };

// Indexed by Page. Inserting or moving a page here without the same change to the enum would put
// the rows of the later pages under the wrong tab.
const std::vector<PageSpec> kPages = {{"Primary Info", "基本属性"},
                                      {"Fan Info", "风机"},
                                      {"Coil Info", "盘管"},
                                      {"Zone Mixer Info", "温区混合器"},
                                      {"Air Distribution Unit", "空气输送单元"}};
const std::vector<std::string> kAutosize = {"autosize"};

// Like the next four helpers, it takes the row by value and returns the changed copy. Calls can be
// nested around Row(), and a row borrowed from another form is left as it was in its source.
FieldSpec Kind(FieldSpec f, ControlKind kind) {
    f.control = kind;
    return f;
}

// Replaces the whole target list rather than adding to it. A row that already carries mirrors
// loses them unless they are named again.
FieldSpec Mirrors(FieldSpec f, std::vector<std::string> targets) {
    f.mirrors = std::move(targets);
    return f;
}

// An empty check ({}) passed here removes the test a copied row brought along, as the electric
// units do for the fan schedule.
FieldSpec Check(FieldSpec f, FieldCheck check) {
    f.check = std::move(check);
    return f;
}

FieldSpec Keys(FieldSpec f, KeyMode key) {
    f.key = key;
    return f;
}

// Changes the property name and nothing else, so labels, unit, check and mirrors still come from
// the source row. Mirrors of other rows that point at the old name are not followed up; the caller
// has to redirect them.
FieldSpec Renamed(FieldSpec f, std::string prop) {
    f.prop = std::move(prop);
    return f;
}

// A float combo offering "autosize".
FieldSpec Autosized(std::string prop, std::string en, std::string cn, std::string unit,
                    FieldCheck check, int page) {
    return Combo(
        Row(std::move(prop), std::move(en), std::move(cn), std::move(unit), std::move(check), page),
        kAutosize);
}

// The control takes no typing, so a value gets here from the loaded object or from a row whose
// mirrors name this property. Renaming such a property means changing those mirrors as well.
FieldSpec Disabled(std::string prop, std::string en, std::string cn, FieldCheck check, int page) {
    return Kind(Row(std::move(prop), std::move(en), std::move(cn), {}, std::move(check), page),
                C::Disabled);
}

// The fixed choices are empty because the entries come from the document's "Schedules" list. The
// Chinese label is the same for every caller, while the English one varies.
FieldSpec Schedule(std::string prop, std::string en, FieldCheck check, int page) {
    return Sorted(
        Combo(Row(std::move(prop), std::move(en), "运行时间表", {}, std::move(check), page), {},
              ListOf("Schedules")));
}

// The air distribution unit's fields checked on OK only: no Cancel test, no refocus.
FieldCheck RequiredOnOk() {
    // Starts from the Text(true) check and changes just the variant, so what is accepted as a
    // value stays the same and only the moment and manner of testing differ.
    FieldCheck c = Text(true);
    c.variant = CheckVariant::NoRefocus;
    return c;
}

// Clears the checks but keeps stars, controls and mirrors. A starred row that went through here
// still looks mandatory although its own check is empty.
std::vector<FieldSpec> Unchecked(std::vector<FieldSpec> rows) {
    for (FieldSpec& f : rows) f.check = {};
    return rows;
}

// The row of `prop` among `rows`; std::logic_error when missing.
FieldSpec& RowOf(std::vector<FieldSpec>& rows, const std::string& prop) {
    // Returns a reference into the vector itself, so edits through it change the form being built.
    // It is valid only until the vector grows or is moved into Append; the builders finish their
    // edits before that call.
    for (FieldSpec& f : rows)
        if (f.prop == prop) return f;
    // A misspelled property name ends up here while the forms are being registered, not later when
    // a user opens one.
    throw std::logic_error("no row " + prop);
}

// The hot-water coil page, shared by both hot-water units.
std::vector<FieldSpec> WaterCoilRows() {
    // Serves as the pattern for the four design temperatures, which share the "autosize" combo,
    // the unit C and the plain Float() check. A change made here reaches all four.
    const FieldSpec temperature =
        Autosized("DesignInletWaterTemperature", "Design Inlet Water Temperature", "设计进水温度",
                  "C", Float(), kCoil);
    // Copies the pattern and swaps in a property name and the two labels. The pattern is captured
    // by reference, which holds because the lambda is used only inside this function.
    auto temp = [&temperature](std::string prop, std::string en, std::string cn) {
        FieldSpec f = temperature;
        f.prop = std::move(prop);
        f.labelEn = std::move(en);
        f.labelCn = std::move(cn);
        return f;
    };
    // The air inlet is disabled because another page supplies it: the mixer outlet in the parallel
    // unit, the fan outlet in the series unit. The air outlet feeds two fields at once, since the
    // coil is the last object in the air path and its outlet is also that of the terminal box and
    // of the distribution unit.
    return {
        Mirrors(Star(Row("CoilName", "Coil Name", "盘管名称", {}, NameCheck(), kCoil)),
                {"ReheatCoilName"}),
        Star(Schedule("AvailableSchedule", "Available Schedule", Text(), kCoil)),
        Autosized("UAoftheCoil", "UA of the Coil", "盘管的UA值", {}, Float(), kCoil),
        Autosized("MaxWaterFlowRateofCoil", "Max Water Flow Rate of Coil", "盘管的最大水流量",
                  "m3/s", Float(), kCoil),
        Mirrors(Star(Row("CoilWaterInletNode", "Coil_Water_Inlet_Node", "盘管进水点", {},
                         Text(true), kCoil)),
                {"ReheatWaterControlNode"}),
        Star(Row("CoilWaterOutletNode", "Coil_Water_Outlet_Node", "盘管出水点", {}, Text(true),
                 kCoil)),
        Star(Disabled("CoilAirInletNode", "Coil_Air_Inlet_Node", "盘管进风点", Text(true), kCoil)),
        Mirrors(Star(Row("CoilAirOutletNode", "Coil_Air_Outlet_Node", "盘管出风点", {}, Text(true),
                         kCoil)),
                {"TerminalBoxOutletNode", "AirDistUnitOutletNodeName"}),
        Combo(Row("CoilPerformanceInputMethod", "Coil Performance Input Method", "盘管性能输入模式",
                  {}, {}, kCoil),
              {"UFactorTimesAreaAndDesignWaterFlowRate", "NominalCapacity"}),
        Autosized("NominalCapacity", "Nominal Capacity", "名义容量", "W", FloatMin(0), kCoil),
        temperature,
        temp("DesignInletAirTemperature", "Design Inlet Air Temperature", "设计进风温度"),
        temp("DesignOutletWaterTemperature", "Design Outlet Water Temperature", "设计出水温度"),
        temp("DesignOutletAirTemperature", "Design Outlet Air Temperature", "设计出风温度"),
        Row("RatedRatioforAirandWaterConvection", "Rated Ratio for Air and Water Convection",
            "风侧与水侧对流换热比", {}, FloatMin(0), kCoil)};
}

// The base table of the family: the other three builders copy rows from it, directly or through
// each other, so an edit here can change all four forms. Its mirrors trace the parallel air path.
// The fan outlet becomes mixer inlet 2, the mixer outlet becomes the coil's air inlet, and the
// coil's air outlet becomes the outlet of the box and the unit.
FormDescription ParallelWater() {
    FormDescription d =
        Head("TFrmSingleDuct_ParallelPiu_Reheat_CoilHW", "DSingleDuct_ParallelPiu_Reheat_CoilHW",
             "Single Duct:Parallel Piu:Reheat(ConstVolume)",
             "带再热盘管的并联型单风道风机动力箱(定风量)", kPages);
    // Shared by the three air flow rows and FanOnFlowFraction. Required() refuses an empty field,
    // and no range is set.
    const FieldCheck flow = Required(Float());
    // The box name is repeated as ComponentName1 on the last page, which ties the distribution
    // unit to this box. ReheatWaterControlNode is a mirror target too, fed by the coil's water
    // inlet, but unlike the node rows around it, it is not built with Disabled.
    Append(
        d,
        {Mirrors(Star(Row("TerminalBoxName", "Terminal Box Name", "名称", {}, NameCheck())),
                 {"ComponentName1"}),
         Star(Schedule("UnitAvailabilitySchedule", "Availability Schedule", Text(true), kPrimary)),
         Star(Autosized("MaximumPrimaryAirVolumeFlowRate", "Maximum Primary Air Volume Flow Rate",
                        "最大总风量", "m3/s", flow, kPrimary)),
         Star(Autosized("MaximumSecondaryAirVolumeFlowRate",
                        "Maximum Secondary Air Volume Flow Rate", "最大一次风量", "m3/s", flow,
                        kPrimary)),
         Star(Autosized("MinimumPrimaryAirFlowFraction", "Minimum Primary Air Flow Fraction",
                        "最小一次风量", "m3/s", flow, kPrimary)),
         // Required, though its row shows no star.
         Autosized("FanOnFlowFraction", "Fan On Flow Fraction", "风机耗散到气流的比例", {}, flow,
                   kPrimary),
         Disabled("ZoneMixerComponentName", "Zone Mixer Component Name", "温区混合部件名称", Text(),
                  kPrimary),
         Disabled("TerminalBoxSupplyAirInletNode", "Terminal Box Supply Air Inlet Node",
                  "末端一次风进风点", Text(), kPrimary),
         Disabled("TerminalBoxSecondaryAirInletNode", "Terminal Box Secondary Air Inlet Node",
                  "末端二次风进风点", Text(), kPrimary),
         Disabled("TerminalBoxOutletNode", "Terminal Box Outlet Node", "末端出风点", Text(),
                  kPrimary),
         Disabled("ReheatCoilAirNodeInletNode", "Reheat Coil Air Node Inlet Node", "再热盘管进风点",
                  Text(), kPrimary),
         Row("ReheatWaterControlNode", "Reheat Water Control Node", "再热水控制点", {}, Text(),
             kPrimary),
         Disabled("FanComponentName", "Fan Component Name", "风机名称", {}, kPrimary),
         Disabled("ReheatCoilObject", "Reheat Coil Object", "再热盘管对象", {}, kPrimary),
         Disabled("ReheatCoilName", "Reheat Coil Name", "再热盘管名称", {}, kPrimary),
         Autosized("MaxReheatWaterFlow", "Max Reheat Water Flow", "最大再热水流量", "m3/s", Float(),
                   kPrimary),
         Kind(Row("MinReheatWaterFlow", "Min Reheat Water Flow", "最小再热水流量", "m3/s",
                  FloatMin(0), kPrimary),
              C::SimpleCombo),
         Kind(Row("ConvergenceTolerance", "Convergence Tolerance", "收敛公差", {}, FloatMin(0),
                  kPrimary),
              C::SimpleCombo)});
    // Fixes the page to kFan and leaves the check empty. The electric and the series builders put
    // ranges on their own copies of these rows, so a check added here would be replaced there for
    // the rows they name.
    auto simple = [](std::string prop, std::string en, std::string cn, std::string unit = {}) {
        return Kind(Row(std::move(prop), std::move(en), std::move(cn), std::move(unit), {}, kFan),
                    C::SimpleCombo);
    };
    // The fan outlet is mirrored into mixer inlet 2 because the parallel fan sits beside the
    // primary air stream and joins it at the mixer. The series builders replace this mirror.
    Append(d, {Mirrors(Star(Row("FanName", "Fan Name", "风机名称", {}, NameCheck(), kFan)),
                       {"FanComponentName"}),
               Schedule("FanAvailableSchedule", "Available Schedule", Text(), kFan),
               simple("FanTotalEfficiency", "Fan Total Efficiency ", "风机总效率"),
               simple("DeltaPressure", "Delta Pressure", "压降", "Pa"),
               Autosized("MaxFlowRate", "Max Flow Rate", "最大流量", "m3/s", {}, kFan),
               simple("MotorEfficiency", "Motor Efficiency", "电机效率"),
               simple("MotorInAirstreamFraction", "Motor In Airstream Fraction",
                      "电机耗散能进入气流的比例"),
               Row("EndUseSubcategory", "End-Use Subcategory", "末端类型", {}, {}, kFan),
               Disabled("FanInletNode", "Fan_Inlet_Node", "风机进风点", {}, kFan),
               Mirrors(Row("FanOutletNode", "Fan_Outlet_Node", "风机出风点", {}, {}, kFan),
                       {"ZoneMixerInletNode2"})});
    Append(d, WaterCoilRows());
    // Inlet 1 is typed and repeated as the box's supply inlet. Inlet 2 is disabled since the fan
    // page writes it, so to change it the user edits the fan outlet node.
    Append(
        d,
        {Mirrors(Star(Row("ZoneMixerName", "Name", "名称", {}, NameCheck(), kMixer)),
                 {"ZoneMixerComponentName"}),
         Mirrors(Star(Row("ZoneMixerInletNode1", "Inlet Node1", "进点1", {}, Text(true), kMixer)),
                 {"TerminalBoxSupplyAirInletNode"}),
         Star(Disabled("ZoneMixerInletNode2", "Inlet Node2", "进点2", Text(true), kMixer)),
         // The mixer's outlet is the reheat coil's inlet, the box's first name of it.
         Mirrors(Star(Row("ZoneMixerOutletNode", "Outlet Node", "出点", {}, Text(true), kMixer)),
                 {"CoilAirInletNode", "ReheatCoilAirNodeInletNode"})});
    // Only the unit's name and the two leakage fractions can be edited here. The outlet node
    // arrives from the coil page and the component name from the first page, which is why their
    // checks wait for OK: the user cannot correct them in place.
    Append(
        d,
        {Star(Row("AirDistributionUnitName", "Air Distribution Unit Name", "空气输送单元名称", {},
                  NameCheck(), kUnit)),
         Star(Disabled("AirDistUnitOutletNodeName", "Air Dist Unit Outlet Node Name",
                       "空气输送单元出点名称", RequiredOnOk(), kUnit)),
         Star(Disabled("Key_SystemComponentType1", "Key_System Component Type1", "组件类型",
                       RequiredOnOk(), kUnit)),
         Star(Disabled("ComponentName1", "Component Name1", "组件名称", RequiredOnOk(), kUnit)),
         Row("UpstreamNominalLeakageFraction", "Up Fraction", "进流泄漏比", {}, {}, kUnit),
         Row("DownstreamConstantLeakageFraction", "Down Fraction", "出流泄漏比", {}, {}, kUnit)});
    return d;
}

// The names must match the property strings in ParallelWater exactly. The three derived forms use
// this list to take over the whole page, so a row added to that page has to be added here too or
// it will be absent from them.
const std::vector<std::string> kUnitProps = {
    "AirDistributionUnitName",        "AirDistUnitOutletNodeName",
    "Key_SystemComponentType1",       "ComponentName1",
    "UpstreamNominalLeakageFraction", "DownstreamConstantLeakageFraction"};

// Names all ten fan rows of ParallelWater. The builders that copy them later look single rows up
// with RowOf, which throws if a name they use is dropped from this list.
const std::vector<std::string> kFanProps = {
    "FanName",      "FanAvailableSchedule", "FanTotalEfficiency",       "DeltaPressure",
    "MaxFlowRate",  "MotorEfficiency",      "MotorInAirstreamFraction", "EndUseSubcategory",
    "FanInletNode", "FanOutletNode"};

// Both inlets and the outlet travel together, but their mirrors differ between parallel and series
// units. Whoever copies these rows has to check that each mirror target exists in the new form.
const std::vector<std::string> kMixerProps = {"ZoneMixerName", "ZoneMixerInletNode1",
                                              "ZoneMixerInletNode2", "ZoneMixerOutletNode"};

// The electric units check the air distribution unit's name as the focus
// leaves the pages for a button (never for Cancel), bringing its page forward
// when it fails; it is not among the checks OK runs again.
void CheckUnitNameOnLeavingPages(TPropertyForm& form) {
    QTabWidget* pages = form.Pages();
    QWidget* name = form.Control("AirDistributionUnitName");
    // Without tabs or without the name field there is nothing to watch, so no connection is made.
    if (!pages || !name) return;
    // Focus changes made by the handler itself would emit focusChanged again and run the check a
    // second time. The flag is shared because the lambda keeps its own copy of the pointer and
    // uses it after this function has returned.
    auto busy = std::make_shared<bool>(false);
    // The form is the context object, so Qt drops the connection when the form is destroyed; qApp
    // outlives it and would otherwise call a lambda holding dangling pointers. The signal fires
    // for the whole application, hence the filter: the focus must go from a visible widget inside
    // the tabs to one in this form outside them. Moving from a fan field to OK runs the check,
    // moving from one fan field to another does not. Either pointer is null when the focus enters
    // or leaves the application.
    QObject::connect(qApp, &QApplication::focusChanged, &form,
                     [&form, pages, name, busy](QWidget* old, QWidget* now) {
                         // A page being turned hides the field, and the focus
                         // passes by the buttons: no leaving.
                         if (*busy || !old || !now || !old->isVisible() ||
                             !pages->isAncestorOf(old) || pages->isAncestorOf(now) ||
                             !form.isAncestorOf(now) || QApplication::focusWidget() != now ||
                             now == form.CancelButton())
                             return;
                         *busy = true;
                         // The caption goes into the check so that a message can name the field as
                         // the user sees it, in the language shown. The property name stands in if
                         // the row has no label.
                         const QLabel* label = form.Label("AirDistributionUnitName");
                         const std::string caption = label ? label->text().toStdString()
                                                           : std::string("AirDistributionUnitName");
                         // NameCheck() is given explicitly because the row's own check was emptied
                         // by Unchecked. The document is passed along with the text.
                         if (!RunFieldCheck(NameCheck(), TPropertyForm::TextOf(name), caption,
                                            form.Document())) {
                             // The page comes first: a field on a hidden tab cannot show the
                             // focus. Turning the page may itself move the focus, which the busy
                             // flag keeps from starting another round.
                             pages->setCurrentIndex(kUnit);
                             name->setFocus(Qt::OtherFocusReason);
                             // With the mouse, the focus moves at the press, before the button
                             // emits clicked. The form is told at this point, while that press is
                             // still under way.
                             form.RefuseButtonPress();
                         }
                         *busy = false;
                     });
}

// The electric units' node rows of "Primary Info", without checks, and the
// reheat rows of `reheat`.
void AppendElectricPrimaryRows(FormDescription& d, const FormDescription& nodes,
                               const std::string& coilInlet, const FormDescription& reheat) {
    // The inlet name is a parameter because the field is called ReheatCoilAirNodeInletNode in the
    // parallel unit and ReheatCoilAirInletNode in the series one.
    Append(d, Unchecked(RowsFrom(nodes,
                                 {"ZoneMixerComponentName", "TerminalBoxSupplyAirInletNode",
                                  "TerminalBoxSecondaryAirInletNode", "TerminalBoxOutletNode",
                                  coilInlet, "ReheatWaterControlNode"},
                                 kPrimary)));
    // These rows keep their checks, unlike the node rows above. They have a separate source
    // because SeriesWater exchanges the controls of the two reheat flows; the series electric unit
    // passes the parallel form here and so keeps "autosize" on the maximum.
    Append(d, RowsFrom(reheat,
                       {"FanComponentName", "ReheatCoilObject", "ReheatCoilName",
                        "MaxReheatWaterFlow", "MinReheatWaterFlow", "ConvergenceTolerance"},
                       kPrimary));
}

// Copies the water unit's rows and adjusts the copies, leaving `water` untouched for SeriesWater,
// which is built from it afterwards. Only the coil page is largely written anew.
FormDescription ParallelElectric(const FormDescription& water) {
    FormDescription d =
        Head("TFrmSingleDuct_ParallelPiu_Reheat_CoilHE", "DSingleDuct_ParallelPiu_Reheat_CoilHE",
             "Single Duct:Parallel Piu:Reheat(ConstVolume)", "带再热盘管的并联型单风道风机动力箱",
             kPages);
    std::vector<FieldSpec> primary = RowsFrom(
        water,
        {"TerminalBoxName", "UnitAvailabilitySchedule", "MaximumPrimaryAirVolumeFlowRate",
         "MaximumSecondaryAirVolumeFlowRate", "MinimumPrimaryAirFlowFraction", "FanOnFlowFraction"},
        kPrimary);
    // Index 1 is UnitAvailabilitySchedule, second both in the list above and in the source form.
    // Reordering them would put the key mode on another row.
    primary[1].key = KeyMode::Block;
    Append(d, std::move(primary));
    AppendElectricPrimaryRows(d, water, "ReheatCoilAirNodeInletNode", water);

    std::vector<FieldSpec> fan = RowsFrom(water, kFanProps, kFan);
    // The copied schedule loses its Text() check and gets the Block key mode. The series electric
    // unit starts from this row and sets the mode back to Normal.
    RowOf(fan, "FanAvailableSchedule") =
        Keys(Check(RowOf(fan, "FanAvailableSchedule"), {}), KeyMode::Block);
    // Turns the water unit's simple combo into a plain edit and gives it a check in one step. The
    // row is copied through the helpers and assigned back, so its label, unit and page survive.
    auto ranged = [&fan](const std::string& prop, FieldCheck check) {
        FieldSpec& f = RowOf(fan, prop);
        f = Check(Kind(f, C::Edit), std::move(check));
    };
    ranged("FanTotalEfficiency", FloatRange(0, 1));
    // The water unit's label ends in a blank; this copy drops it.
    RowOf(fan, "FanTotalEfficiency").labelEn = "Fan Total Efficiency";
    ranged("DeltaPressure", Float());
    ranged("MotorEfficiency", FloatRange(0, 1));
    ranged("MotorInAirstreamFraction", FloatRange(0, 1));
    // Just the check changes: the row keeps its "autosize" combo, so it does not go through
    // `ranged`, which would turn it into an edit.
    RowOf(fan, "MaxFlowRate").check = FloatMin(0);
    Append(d, std::move(fan));

    const FieldSpec coilName = RowsFrom(water, {"CoilName"}, kCoil).front();
    // Fetched for its mirrors alone. The electric outlet has a different property name but must
    // feed the same two fields, the outlets of the box and of the distribution unit.
    const FieldSpec airOutlet = RowsFrom(water, {"CoilAirOutletNode"}, kCoil).front();
    // The properties carry a "Heating" prefix that the water coil's do not, so mirrors aimed at
    // CoilAirInletNode have no target in this form. The name row is the exception and is reused
    // whole, including its mirror into ReheatCoilName.
    Append(
        d,
        {coilName,
         Keys(Combo(Row("HeatingAvailableSchedule", "Available Schedule", "运行时间表", {}, {},
                        kCoil),
                    {}, ListOf("Schedules")),
              KeyMode::Block),
         Row("HeatingEfficiencyoftheCoil", "Efficiency of the Coil", "盘管效率", {},
             FloatRange(0, 1), kCoil),
         Autosized("HeatingNominalCapacityoftheCoil", "Nominal Capacity of the Coil",
                   "盘管的名义容量", "W", Float(), kCoil),
         Star(Disabled("HeatingCoilAirInletNode", "Coil Air Inlet Node", "盘管进风点", {}, kCoil)),
         Mirrors(Star(Row("HeatingCoilAirOutletNode", "Coil Air Outlet Node", "盘管出风点", {},
                          Text(true), kCoil)),
                 airOutlet.mirrors),
         Star(Row("HeatingCoilTempSetpointNode", "Coil Temp Setpoint Node", "盘管的温度控制点", {},
                  Text(), kCoil))});
    // RowOf searches the finished list, so this has to follow the Append above; earlier it would
    // throw.
    RowOf(d.fields, "HeatingAvailableSchedule").sorted = true;

    std::vector<FieldSpec> mixer = RowsFrom(water, kMixerProps, kMixer);
    RowOf(mixer, "ZoneMixerName").check = {};
    // The copied mirrors name the water coil's inlet, which this form lacks. They are replaced so
    // that the mixer outlet reaches the electric coil's inlet as well as the box's field.
    RowOf(mixer, "ZoneMixerOutletNode").mirrors = {"HeatingCoilAirInletNode",
                                                   "ReheatCoilAirNodeInletNode"};
    Append(d, std::move(mixer));
    // This also empties the check on the unit's name. The hook installed below takes over that one
    // test; the disabled fields of the page go without.
    Append(d, Unchecked(RowsFrom(water, kUnitProps, kUnit)));
    d.special = CheckUnitNameOnLeavingPages;
    return d;
}

// Here the fan stands behind the mixer and carries the whole air stream. The mirrors are rewired
// to match: mixer outlet to fan inlet, then fan outlet to coil inlet.
FormDescription SeriesWater(const FormDescription& parallel) {
    FormDescription d =
        Head("TFrmSingleDuct_SeriesPiu_Reheat_CoilHW", "DSingleDuct_SeriesPiu_Reheat_CoilHW",
             "Single Duct:Series Piu:Reheat(ConstVolume)",
             "带再热盘管的串联型单风道风机动力箱(定风量)", kPages);
    // The flow rows keep the parallel unit's labels on the series fields.
    std::vector<FieldSpec> flows =
        RowsFrom(parallel, {"MaximumPrimaryAirVolumeFlowRate", "MaximumSecondaryAirVolumeFlowRate"},
                 kPrimary);
    Append(d, RowsFrom(parallel, {"TerminalBoxName", "UnitAvailabilitySchedule"}, kPrimary));
    // MaximumPrimaryAirVolumeFlowRate thus stands for different rows in the two families: in the
    // parallel forms it is the first flow row, here it is the second. Code that looks a row up by
    // this name must know which form it is searching. FanOnFlowFraction is not carried over.
    Append(d, {Renamed(flows[0], "MaximumTotalAirVolumeFlowRate"),
               Renamed(flows[1], "MaximumPrimaryAirVolumeFlowRate")});
    Append(d, RowsFrom(parallel,
                       {"MinimumPrimaryAirFlowFraction", "ZoneMixerComponentName",
                        "TerminalBoxSupplyAirInletNode", "TerminalBoxSecondaryAirInletNode",
                        "TerminalBoxOutletNode"},
                       kPrimary));
    // The series name of the field differs from the parallel one, so the fan outlet's mirrors
    // further down use ReheatCoilAirInletNode.
    Append(d, {Renamed(RowsFrom(parallel, {"ReheatCoilAirNodeInletNode"}, kPrimary).front(),
                       "ReheatCoilAirInletNode")});
    Append(d, RowsFrom(parallel,
                       {"ReheatWaterControlNode", "FanComponentName", "ReheatCoilObject",
                        "ReheatCoilName"},
                       kPrimary));
    // Here the maximum is the simple box and the minimum offers "autosize".
    const std::vector<FieldSpec> reheat =
        RowsFrom(parallel, {"MaxReheatWaterFlow", "MinReheatWaterFlow"}, kPrimary);
    // reheat[0] is the maximum and reheat[1] the minimum. The maximum is built from the minimum's
    // row to inherit its simple box, then takes back its own name and labels. Its check becomes
    // Float(), replacing the FloatMin(0) that came with the row.
    FieldSpec max = Check(reheat[1], Float());
    max.prop = reheat[0].prop;
    max.labelEn = reheat[0].labelEn;
    max.labelCn = reheat[0].labelCn;
    // The reverse exchange: the minimum inherits the "autosize" combo and gets FloatMin(0). The
    // unit needs no swap because both rows are in m3/s.
    FieldSpec min = Check(reheat[0], FloatMin(0));
    min.prop = reheat[1].prop;
    min.labelEn = reheat[1].labelEn;
    min.labelCn = reheat[1].labelCn;
    Append(d, {max, min});
    Append(d, RowsFrom(parallel, {"ConvergenceTolerance"}, kPrimary));

    std::vector<FieldSpec> fan = RowsFrom(parallel, kFanProps, kFan);
    // Unlike `ranged` in ParallelElectric, this leaves the control alone, so the simple combos
    // remain. An empty `cn` means the Chinese label is kept.
    auto checked = [&fan](const std::string& prop, FieldCheck check, std::string cn = {}) {
        FieldSpec& f = RowOf(fan, prop);
        f.check = std::move(check);
        if (!cn.empty()) f.labelCn = std::move(cn);
    };
    RowOf(fan, "FanTotalEfficiency").labelEn = "Fan Total Efficiency";
    checked("FanTotalEfficiency", FloatRange(0, 1), "风机总效率 ");
    checked("DeltaPressure", Float());
    checked("MaxFlowRate", FloatMin(0));
    checked("MotorEfficiency", FloatRange(0, 1), "电机效率 ");
    checked("MotorInAirstreamFraction", FloatRange(0, 1), "电机耗散能进入气流的比例 ");
    checked("EndUseSubcategory", Text());
    checked("FanInletNode", Text());
    checked("FanOutletNode", Text());
    // Replaces the copied mirror into ZoneMixerInletNode2, since the series fan discharges into
    // the coil. Leaving it would make the fan's outlet overwrite a mixer inlet that the user types
    // in this form.
    RowOf(fan, "FanOutletNode").mirrors = {"CoilAirInletNode", "ReheatCoilAirInletNode"};
    Append(d, std::move(fan));

    Append(d, WaterCoilRows());
    std::vector<FieldSpec> mixer = RowsFrom(parallel, kMixerProps, kMixer);
    FieldSpec& inlet2 = RowOf(mixer, "ZoneMixerInletNode2");
    // The inlet was disabled in the parallel unit because the fan filled it. Nothing fills it
    // here, so it becomes an edit, and it now supplies the box's secondary inlet. The reference
    // must not be used once `mixer` has been moved.
    inlet2.control = C::Edit;
    inlet2.mirrors = {"TerminalBoxSecondaryAirInletNode"};
    // Drops the mirrors into the coil's inlet; those fields now follow the fan outlet, and two
    // sources for one field would overwrite each other.
    RowOf(mixer, "ZoneMixerOutletNode").mirrors = {"FanInletNode"};
    Append(d, std::move(mixer));
    Append(d, RowsFrom(parallel, kUnitProps, kUnit));
    return d;
}

// Here `parallel` is the electric form, not the water one. The air path and flow rows come from
// `series`, the coil and the fan with its ranges from `parallel`; exchanging the arguments would
// make the lookups ask for properties the other form does not have.
FormDescription SeriesElectric(const FormDescription& series, const FormDescription& parallel) {
    FormDescription d =
        Head("TFrmSingleDuct_SeriesPiu_Reheat_CoilHE", "DSingleDuct_SeriesPiu_Reheat_CoilHE",
             "Single Duct:Series Piu:Reheat(ConstVolume)",
             "带再热盘管的串联型单风道风机动力箱(定风量)", kPages);
    Append(d,
           RowsFrom(series,
                    {"TerminalBoxName", "UnitAvailabilitySchedule", "MaximumTotalAirVolumeFlowRate",
                     "MaximumPrimaryAirVolumeFlowRate", "MinimumPrimaryAirFlowFraction"},
                    kPrimary));
    // Node rows come from the series form, which has the renamed coil inlet. The reheat rows come
    // from the parallel form, where the maximum still offers "autosize".
    AppendElectricPrimaryRows(d, series, "ReheatCoilAirInletNode", parallel);
    std::vector<FieldSpec> fan = RowsFrom(parallel, kFanProps, kFan);
    RowOf(fan, "FanAvailableSchedule").key = KeyMode::Normal;
    // Same wiring as in SeriesWater, but aimed at the electric coil's own inlet property. The row
    // copied from the parallel unit still pointed at mixer inlet 2.
    RowOf(fan, "FanOutletNode").mirrors = {"HeatingCoilAirInletNode", "ReheatCoilAirInletNode"};
    Append(d, std::move(fan));
    std::vector<FieldSpec> coil =
        RowsFrom(parallel,
                 {"CoilName", "HeatingAvailableSchedule", "HeatingEfficiencyoftheCoil",
                  "HeatingNominalCapacityoftheCoil", "HeatingCoilAirInletNode",
                  "HeatingCoilAirOutletNode", "HeatingCoilTempSetpointNode"},
                 kCoil);
    // Undoes the Block mode of the parallel electric unit, as was done for the fan schedule. The
    // sorted list set there is kept.
    RowOf(coil, "HeatingAvailableSchedule").key = KeyMode::Normal;
    Append(d, std::move(coil));
    // Taken from the series form for its mirrors: inlet 2 feeds the box's secondary inlet and the
    // outlet feeds the fan inlet. Both targets exist here under the same names, so no redirection
    // is needed.
    std::vector<FieldSpec> mixer = RowsFrom(series, kMixerProps, kMixer);
    RowOf(mixer, "ZoneMixerName").check = {};
    Append(d, std::move(mixer));
    Append(d, RowsFrom(parallel, kUnitProps, kUnit));
    // Needed again because Head starts a fresh description and RowsFrom brings rows, not the hook.
    // The unit rows above were already stripped of their checks.
    d.special = CheckUnitNameOnLeavingPages;
    return d;
}

}  // namespace

void RegisterPiuForms(FormCatalog& forms) {
    // The order of construction follows the borrowing: the water parallel unit first, then the two
    // forms that read it, and last the series electric one, which reads both of those. The sources
    // are const, so no builder can alter a form that another still copies from.
    const FormDescription parallelWater = ParallelWater();
    const FormDescription parallelElectric = ParallelElectric(parallelWater);
    const FormDescription seriesWater = SeriesWater(parallelWater);
    forms.Add(SeriesElectric(seriesWater, parallelElectric));
    forms.Add(seriesWater);
    forms.Add(parallelElectric);
    forms.Add(parallelWater);
}

}  // namespace plenarium::forms
