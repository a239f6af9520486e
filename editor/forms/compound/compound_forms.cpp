#include "editor/forms/compound/compound_forms.h"

#include "editor/forms/forms.h"

namespace plenarium::forms {

namespace {

std::vector<std::string>& Registered() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

std::vector<const FormDescription*> CompoundForms() {
    std::vector<const FormDescription*> all;
    for (const std::string& name : Registered())
        if (const FormDescription* d = Forms().Find(name)) all.push_back(d);
    return all;
}

namespace compound {

void Add(FormCatalog& forms, FormDescription d) {
    d.keysClose = false;
    Registered().push_back(d.formClass);
    forms.Add(std::move(d));
}

FormDescription Twin(const FormDescription& base, std::string formClass, std::string dataClass,
                     std::string en, std::string cn) {
    FormDescription d = base;
    d.formClass = std::move(formClass);
    d.dataClass = std::move(dataClass);
    d.captionEn = std::move(en);
    d.captionCn = std::move(cn);
    return d;
}

const ListSource& Schedules() {
    static const ListSource s = ListOf("Schedules");
    return s;
}

const ListSource& WaterTanks() {
    static const ListSource s = Picker(ListSource::WaterTanks);
    return s;
}

const std::vector<std::string>& Autosize() {
    static const std::vector<std::string> items = {"autosize"};
    return items;
}

FieldSpec ScheduleCombo(FieldSpec f) { return Sorted(Combo(std::move(f), {}, Schedules())); }

FieldSpec Sizable(std::string prop, std::string en, std::string cn, std::string unit,
                  FieldCheck check, int page) {
    return Combo(
        Row(std::move(prop), std::move(en), std::move(cn), std::move(unit), std::move(check), page),
        Autosize());
}

FieldCheck AtMost(float max) {
    FieldCheck c = Float();
    c.checkMax = true;
    c.max = max;
    return c;
}

FieldSpec Copy(std::string prop, std::string en, std::string cn, int page) {
    return Star(Disabled(Row(std::move(prop), std::move(en), std::move(cn), "", {}, page)));
}

FieldSpec UnitFlow(std::string prop, std::string en, std::string cn, bool required) {
    FieldSpec f = Sizable(std::move(prop), std::move(en), std::move(cn), "m3/s",
                          required ? Required(FloatMin(0)) : FloatMin(0), 0);
    f.star = required;
    return f;
}

std::vector<FieldSpec> FanPage(int page, FieldCheck nameCheck, std::string nameCopy,
                               std::string outletCopy, const std::string& letter) {
    const std::string name = letter.empty() ? "UnitFanName" : letter + "FanName";
    return {
        Star(Mirror(Row(name, "Fan Name", "风机名称", "", std::move(nameCheck), page),
                    std::move(nameCopy))),
        ScheduleCombo(
            Row(letter + "AvailableSchedule", "Available Schedule", "运行时间表", "", {}, page)),
        Row(letter + "FanTotalEfficiency", "Fan Total Efficiency", "风机总效率", "",
            FloatRange(0, 1), page),
        Row(letter + "DeltaPressure", "Delta Pressure", "压降", "Pa", Float(), page),
        Sizable(letter + "MaxFlowRate", "Max Flow Rate", "最大流量", "m3/s", FloatMin(0), page),
        Row(letter + "MotorEfficiency", "Motor Efficiency", "电机效率", "", FloatRange(0, 1), page),
        Row(letter + "MotorInAirstreamFraction", "Motor In Airstream Fraction",
            "电机耗散能进入气流的比例", "", FloatRange(0, 1), page),
        Row(letter + "EndUseSubcategory", "End-Use Subcategory", "末端类型", "", {}, page),
        Disabled(Row(letter + "FanInletNode", "Fan_Inlet_Node", "风机进风点", "", {}, page)),
        Mirror(Row(letter + "FanOutletNode", "Fan_Outlet_Node", "风机出风点", "", {}, page),
               std::move(outletCopy))};
}

std::vector<FieldSpec> MixerPage(int page, std::string nameCopy, std::string unitInlet) {
    auto node = [page](const char* prop, const char* en, const char* cn) {
        return Star(Row(prop, en, cn, "", Text(true), page));
    };
    return {Star(Mirror(Row("UnitOutsideAirMixerName", "OA Name", "OA名称", "", NameCheck(), page),
                        std::move(nameCopy))),
            Mirror(node("MixedAirNode", "Mixed Air Node", "混合空气点"), "FanInletNode"),
            node("OutsideAirStreamNode", "Outside Air Stream Node", "室外进风点"),
            node("ReliefAirStreamNode", "Relief Air Stream Node", "排风点"),
            Mirror(node("ReturnAirStreamNode", "Return Air Stream Node", "回风点"),
                   std::move(unitInlet))};
}

std::vector<FieldSpec> ElectricCoilPage(int page, const std::string& prefix, std::string nameCopy,
                                        std::vector<std::string> capacityItems) {
    return {Star(Mirror(
                Row("Unit" + prefix + "CoilName", "Coil Name", "盘管名称", "", NameCheck(), page),
                std::move(nameCopy))),
            ScheduleCombo(Row(prefix + "AvailableSchedule", "Available Schedule", "运行时间表", "",
                              {}, page)),
            Row(prefix + "EfficiencyoftheCoil", "Efficiency of the Coil", "盘管效率", "",
                FloatRange(0, 1), page),
            Combo(Row(prefix + "NominalCapacityoftheCoil", "Nominal Capacity of the Coil",
                      "盘管的名义容量", "W", Float(), page),
                  std::move(capacityItems)),
            Star(Disabled(Row(prefix + "CoilAirInletNode", "Coil Air Inlet Node", "盘管进风点", "",
                              Text(true), page))),
            Star(Mirror(Row(prefix + "CoilAirOutletNode", "Coil Air Outlet Node", "盘管出风点", "",
                            Text(true), page),
                        "Airoutletnodename")),
            Row(prefix + "CoilTempSetpointNode", "Coil Temp Setpoint Node", "盘管的温度控制点", "",
                Text(), page)};
}

std::vector<FieldSpec> HotWaterCoilPage(int page, std::string airOutletCopy) {
    auto node = [page](const char* prop, const char* en, const char* cn) {
        return Star(Row(prop, en, cn, "", Text(true), page));
    };
    auto temperature = [page](const char* prop, const char* en, const char* cn) {
        return Sizable(prop, en, cn, "C", Float(), page);
    };
    return {
        Star(Mirror(Row("UnitHeatingCoilName", "Coil Name", "盘管名称", "", NameCheck(), page),
                    "Heatingcoilname")),
        ScheduleCombo(
            Row("HeatingAvailableSchedule", "Available Schedule", "运行时间表", "", {}, page)),
        Sizable("HeatingUAoftheCoil", "UA of the Coil", "盘管的UA值", "W/K", Float(), page),
        Sizable("HeatingMaxWaterFlowRateOfCoil", "Max Water Flow Rate of Coil", "盘管的最大水流量",
                "m3/s", Float(), page),
        Combo(Row("HeatingCoilPerformanceInputMethod", "Coil Performance Input Method",
                  "盘管性能输入模式", "", {}, page),
              {"UFactorTimesAreaAndDesignWaterFlowRate", "NominalCapacity"}),
        Sizable("HeatingNominalCapacity", "Nominal Capacity", "名义容量", "W", FloatMin(0), page),
        temperature("HeatingDesignInletWaterTemperature", "Design Inlet Water Temperature",
                    "设计进水温度"),
        temperature("HeatingDesignInletAirTemperature", "Design Inlet Air Temperature",
                    "设计进风温度"),
        temperature("HeatingDesignOutletWaterTemperature", "Design Outlet Water Temperature",
                    "设计出水温度"),
        temperature("HeatingDesignOutletAirTemperature", "Design Outlet Air Temperature",
                    "设计出风温度"),
        Row("HeatingRatedRatioforAirandWaterConvection", "Rated Ratio for Air and Water Convection",
            "风侧与水侧对流换热比", "", FloatMin(0), page),
        node("HeatingCoilWaterInletNode", "Coil Water Inlet Node", "盘管进水点"),
        node("HeatingCoilWaterOutletNode", "Coil Water Outlet Node", "盘管出水点"),
        Disabled(node("HeatingCoilAirInletNode", "Coil Air Inlet Node", "盘管进风点")),
        Mirror(node("HeatingCoilAirOutletNode", "Coil Air Outlet Node", "盘管出风点"),
               std::move(airOutletCopy))};
}

}  // namespace compound

void RegisterCompoundForms() {
    compound::RegisterFanCoilForms(Forms());
    compound::RegisterPackagedTerminalForms(Forms());
    compound::RegisterZoneWaterToAirHeatPumpForms(Forms());
    compound::RegisterEnergyRecoveryVentilatorForms(Forms());
    compound::RegisterUnitarySystemForms(Forms());
    compound::RegisterDesiccantForms(Forms());
    compound::RegisterMultiSpeedHeatPumpForms(Forms());
    compound::RegisterLegacyUnitaryForms(Forms());
}

}  // namespace plenarium::forms
