// The older forms of unitary systems (heating and cooling, heating only,
// change-over bypass) and of the solid desiccant dehumidifier: Chinese texts
// in both languages, the sub-objects named by type and name fields, legacy
// checks whose caption is the label. Their nodes come only from project
// files. Fixed items are the engine's type names.
#include "editor/forms/compound/compound_forms.h"

namespace plenarium::forms::compound {

namespace {

// The three unitary forms share these lists; the dehumidifier writes its own fan items because it
// offers Fan:VariableVolume. C++ fixes the order of static initialisation within one source file
// but not across files, so the forms must not be built from another file's static initialiser,
// where the lists could still be empty.
const std::vector<std::string> kFans = {"Fan:OnOff", "Fan:ConstantVolume"};
const std::vector<std::string> kPlacements = {"BlowThrough", "DrawThrough"};
// ChangeOverBypass spells out its own heating coil list, since it also offers
// Coil:Heating:DX:SingleSpeed. A type added here reaches HeatCool and HeatOnly and leaves that
// form as it is.
const std::vector<std::string> kFuelCoils = {"Coil:Heating:Gas", "Coil:Heating:Electric"};
const std::vector<std::string> kDehumidification = {"None", "Multimode", "CoolReheat"};

// A row of a legacy form (argument order of this file's tables).
FieldSpec Old(std::string prop, std::string cn, FieldCheck check = {}, int page = 0,
              std::string unit = {}) {
    // LegacyRow takes the unit before the check and the page, while the tables below give it last.
    // A row with a unit therefore has to spell out check and page first, as in Old(prop, cn, {},
    // 0, "C").
    return LegacyRow(std::move(prop), std::move(cn), std::move(unit), std::move(check), page);
}

// A row that must not be left empty.
FieldSpec Must(std::string prop, std::string cn, int page = 0) {
    // The message copies the caption before the next line moves it away. Built inside that call,
    // it could read an already emptied string, because C++ leaves the order of evaluating
    // arguments open. The caption 送风风机名称 gives 送风风机名称不能为空.
    std::string message = cn + "不能为空";
    return Old(std::move(prop), std::move(cn), LegacyName(std::move(message)), page);
}

// Takes a finished row, so it nests around Old or Must once check, page and unit are settled.
// Without items the combo gets no fixed entries, as with the fan and coil names.
FieldSpec Box(FieldSpec f, std::vector<std::string> items = {}) {
    return Combo(std::move(f), std::move(items));
}

FormDescription Legacy(std::string formClass, std::string dataClass, std::string cn,
                       std::vector<PageSpec> pages) {
    // The empty third argument is the slot where the multi-speed heat pump passes its English
    // title.
    FormDescription d = Head(std::move(formClass), std::move(dataClass), "", std::move(cn),
                             std::move(pages));
    d.legacy = true;
    d.sizeable = d.minimizeBox = d.maximizeBox = true;
    // A starting size that a form may overwrite after the call. A change here reaches HeatCool and
    // HeatOnly in full, ChangeOverBypass in height alone, and SolidDesiccant not at all.
    d.width = 696;
    d.height = 480;
    return d;
}

// The rows below refer to these pages by position: 0 and 1 hold properties, 2 holds the connection
// nodes. Inserting or reordering a page means renumbering the rows of all three unitary forms.
const std::vector<PageSpec> kUnitaryPages = {{"", "属性设置1"}, {"", "属性设置2"}, {"", "连接点信息"}};

FormDescription HeatCool() {
    FormDescription d = Legacy("TFrmUnitarySystem_HeatCool", "DUnitarySystem_HeatCool",
                               "制冷或制热的单元式系统", kUnitaryPages);
    // One lower bound of 0 serves three flow rows. The cooling and heating flows wrap it in
    // Required, while the flow for times without either load takes it plain and so may stay blank.
    const FieldCheck flow = FloatMin(0);
    // These rows name no page or give 0, which puts them on the first page. The name row passes
    // its own message because Must would build one from the caption, which is worded differently.
    Append(d,
           {Old("NameOfFurnace", "单元式系统名称", LegacyName("单元机名称不能为空")),
            Box(Must("AvailabilityScheduleName", "运行时间表")),
            Box(Must("SupplyAirFanOperatingModeScheduleName", "送风风机运行模式时间表名")),
            Box(Old("MaximumSupplyAirTemperatureFromFurnaceHeater", "单元机加热器的最大送风温度",
                    {}, 0, "C"),
                {"autosize"}),
            Box(Old("SupplyAirVolumetricFlowRateDuringCoolingOperation", "供冷时送风量",
                    Required(flow), 0, "m3/s"),
                {"autosize"}),
            Box(Old("SupplyAirVolumetricFlowRateDuringHeatingOperation", "供热时送风量",
                    Required(flow), 0, "m3/s"),
                {"autosize"}),
            Box(Old("SupplyAirVolumetricFlowRateWhenNoCoolingOrHeatingIsNeeded",
                    "非供冷和供热时送风量", flow, 0, "m3/s"),
                {"autosize"}),
            Box(Must("ControllingZoneOrThermostatLocation", "控制热区或温控器位置"))});
    // The last argument of Old or Must sends these rows to page 1, and the two nodes to page 2.
    // Supply fan, heating coil and cooling coil must be filled in, whereas fan placement,
    // dehumidification and the reheat coil carry no check and may stay blank.
    Append(d,
           {Box(Old("FractionOfTheSupplyAirVolumetricFlow", "通过控制区的风量占总风量或设计风量的比例",
                    Required(FloatRange(0, 1)), 1)),
            Box(Must("SupplyFanType", "送风风机类型", 1), kFans),
            Box(Must("HeatingCoilType", "热盘管类型", 1), kFuelCoils),
            Box(Must("SupplyFanName", "送风风机名称", 1)),
            Box(Must("HeatingCoilName", "热盘管名称", 1)),
            Box(Old("FanPlacement", "风机位置", {}, 1), kPlacements),
            Box(Must("CoolingCoilType", "冷盘管类型", 1),
                {"Coil:Cooling:DX:SingleSpeed", "CoilSystem:Cooling:DX:HeatExchangerAssisted"}),
            Box(Old("DehumidificationControlType", "除湿控制类型", {}, 1), kDehumidification),
            Box(Must("CoolingCoilName", "冷盘管名称", 1)),
            Box(Old("ReheatCoilType", "再热盘管类型", {}, 1),
                {"Coil:Heating:Gas", "Coil:Heating:Electric", "Coil:Heating:Desuperheater"}),
            Box(Old("ReheatCoilName", "再热盘管名称", {}, 1)),
            Old("FurnaceAirInletNodeName", "单元机进风点", {}, 2),
            Old("FurnaceAirOutletNodeName", "单元机出风点", {}, 2)});
    // Runs after both Append calls, when the rows of page 1 are all in the description.
    RowsOfTwo(d, 1);
    return d;
}

FormDescription HeatOnly() {
    FormDescription d = Legacy("TFrmUnitarySystem_HeatOnly", "DUnitarySystem_HeatOnly",
                               "仅供热的单元式系统", kUnitaryPages);
    d.openPage = 1;
    // A single Append can fill three pages because each row carries its own page number. Unlike in
    // HeatCool, the fan placement is required here.
    Append(d,
           {Must("NameOfUnitarySystem", "单元式系统名称"),
            Box(Must("AvailabilityScheduleName", "运行时间表")),
            Box(Must("SupplyAirFanOperatingModeScheduleName", "送风风机运行模式时间表名")),
            Box(Old("MaximumSupplyAirTemperatureFromUnitarySystemHeater",
                    "单元机加热器的最大送风温度", {}, 0, "C"),
                {"autosize"}),
            Box(Old("DesignAirFlowRateThroughTheUnitarySystem", "单元机的设计风量",
                    Required(FloatMin(0)), 0, "m3/s")),
            Box(Must("ControllingZoneOrThermostatLocation", "控制热区或温控器位置")),
            Box(Old("FractionOfTheTotalOrDesignVolumeFlow", "通过控制区的风量占总风量或设计风量的比例",
                    Required(FloatRange(0, 1)), 1),
                {"autosize"}),
            Box(Must("SupplyFanType", "送风风机类型", 1), kFans),
            Box(Must("SupplyFanName", "送风风机名称", 1)),
            Box(Must("FanPlacement", "风机位置", 1), kPlacements),
            Box(Must("HeatingCoilType", "加热盘管类型", 1), kFuelCoils),
            Box(Must("HeatingCoilName", "加热盘管名称", 1)),
            Old("UnitarySystemAirInletNodeName", "单元机进风点", {}, 2),
            Old("UnitarySystemAirOutletNodeName", "单元机出风点", {}, 2)});
    RowsOfTwo(d, 1);
    return d;
}

FormDescription ChangeOverBypass() {
    FormDescription d =
        Legacy("TFrmUnitarySystem_VAV_ChangeOverBypass", "DUnitarySystem_VAV_ChangeOverBypass",
               "转换旁通单元式变风量系统", kUnitaryPages);
    d.openPage = 1;
    // Builds the six flow rows of the first page, which differ in property, caption and whether a
    // value is required. Each has a lower bound of 0, the unit m3/s and autosize as its item.
    auto flow = [](const char* prop, const char* cn, bool required) {
        return Box(Old(prop, cn, required ? Required(FloatMin(0)) : FloatMin(0), 0, "m3/s"),
                   {"autosize"});
    };
    // Of the six flows, the system flows during cooling and heating are required. The schedule of
    // the fan's operating mode stands on page 1 here, not on page 0 as in the other two unitary
    // forms.
    Append(d,
           {Must("NameOfUnitarySystem", "单元式系统名称"),
            Box(Must("AvailabilityScheduleName", "运行时间表")),
            flow("SystemAirVolumetricFlowRateDuringCoolingOperation", "供冷时系统送风量", true),
            flow("SystemAirVolumetricFlowRateDuringHeatingOperation", "供热时系统送风量", true),
            flow("SystemAirVolumetricFlowRateWhenNoCoolingOrHeatingIsNeeded",
                 "非供冷和供热时系统送风量", false),
            flow("OutsideAirVolumetricFlowRateDuringCoolingOperation", "供冷时新风量", false),
            flow("OutsideAirVolumetricFlowRateDuringHeatingOperation", "供热时新风量", false),
            flow("OutsideAirVolumetricFlowRateWhenNoCoolingOrHeatingIsNeeded",
                 "非供冷和供热时新风量", false),
            Old("OutsideAirVolumetricFlowRateMultiplierScheduleName", "新风量倍数时间表"),
            Box(Must("SupplyAirFanType", "送风风机类型", 1), kFans),
            Box(Must("HeatingCoilType", "加热盘管类型", 1),
                {"Coil:Heating:DX:SingleSpeed", "Coil:Heating:Gas", "Coil:Heating:Electric"}),
            Box(Must("SupplyAirFanName", "送风风机名称", 1)),
            Box(Must("HeatingCoilName", "加热盘管名称", 1)),
            Box(Must("SupplyAirFanPlacement", "送风风机位置", 1), kPlacements),
            Box(Old("PriorityControlMode", "优先控制模式", {}, 1),
                {"CoolingPriority", "HeatingPriority", "ZonePriority"}),
            Box(Must("SupplyAirFanOperatingModeScheduleName", "送风风机运行模式时间表名", 1)),
            Old("MinimumOutletAirTemperatureDuringCoolingOperation", "制冷时的最小送风温度",
                FloatMin(0), 1, "C"),
            Box(Must("CoolingCoilType", "制冷盘管类型", 1),
                {"Coil:Cooling:DX:SingleSpeed", "CoilSystem:Cooling:DX:HeatExchangerAssisted",
                 "Coil:Cooling:DX:TwoStageWithHumidityControlMode"}),
            Old("MaximumOutletAirTemperatureDuringHeatingOperation", "制热时的最大送风温度",
                FloatMin(0), 1, "C"),
            Box(Must("CoolingCoilName", "制冷盘管名称", 1)),
            Box(Old("DehumidificationControlType", "除湿控制类型", {}, 1), kDehumidification),
            Old("AirInletNodeName", "进风点", {}, 2),
            Old("BypassDuctMixerNodeName", "旁通风管混合点", {}, 2),
            Old("BypassDuctSplitterNodeName", "旁通风管分开点", {}, 2),
            Old("AirOutletNodeName", "出风点", {}, 2),
            Box(Old("OutsideAirMixerName", "室外新风混合点", {}, 2))});
    // Replaces the 696 set by Legacy; the height stays 480.
    d.width = 691;
    RowsOfTwo(d, 1);
    return d;
}

FormDescription SolidDesiccant() {
    FormDescription d =
        Legacy("TFrmDesiccantDehumidifier_Solid", "DDesiccantDehumidifier_Solid", "固体干燥除湿器",
               {{"", "基本属性"}, {"", "结点属性"}, {"", "高级属性"}});
    // This form has its own page list, in which the nodes are page 1 and the performance curves
    // page 2, so page numbers cannot be carried over from the unitary forms. Its schedule row
    // names Schedules() as the source of the list, where the unitary forms give their schedule
    // combos no source.
    Append(d,
           {Old("Name", "固体干燥除湿器名称", LegacyName("固体干燥除湿器名称不能为空")),
            Combo(Old("AvailabilitySchedule", "运行时间表"), {}, Schedules()),
            Box(Old("ControlType", "控制类型"),
                {"LeavingMaximumHumidityRatioSetpoint", "SystemNodeMaximumHumidityRatioSetpoint"}),
            Old("NominalProcessAirFlowRate", "名义处理空气流量", FloatMin(0), 0, "m3/s"),
            Old("NominalProcessAirVelocity", "名义处理空气流速", FloatRange(0, 6), 0, "m/s"),
            Box(Old("RegenFanName", "再生空气风机名称"), {"Fan:VariableVolume", "Fan:ConstantVolume"}),
            Old("RotorPower", "转轮电机功率", FloatMin(0), 0, "W"),
            Box(Old("RegenCoilType", "再生空气加热盘管类型"),
                {"Coil:Heating:Electric", "Coil:Heating:Gas"}),
            Box(Old("RegenCoilName", "再生空气加热盘管名称")),
            Box(Old("RegenFanType", "再生空气风机类型再生空气风机类型"),
                {"Fan:VariableVolume", "Fan:ConstantVolume"}),
            Old("LeavingMaxHumidityRatioSetpoint", "处理空气出口最大含湿量设定值"),
            Old("ProcessAirInletNode", "处理空气进风点", {}, 1),
            Old("ProcessAirOutletNode", "处理空气出风点", {}, 1),
            Old("RegenAirInletNode", "再生空气进风点", {}, 1),
            Old("RegenFanInletNode", "再生空气风机进口点", {}, 1),
            Box(Old("PerformanceModel", "性能曲线模型", {}, 2), {"Default", "UserCurves"})});
    // Each pair becomes an unchecked combo on page 2, in the order written. std::pair turns string
    // literals of different lengths into plain char pointers, which gives the entries the one
    // common type a braced list needs.
    for (const auto& [prop, cn] :
         {std::pair{"LeavingDryBulbfTWCurve", "出风干球温度fTW曲线"},
          std::pair{"LeavingDryBulbfVCurve", "出风干球温度fV曲线"},
          std::pair{"LeavingHumidityRatiofTWCurve", "出风含湿量fTW曲线"},
          std::pair{"LeavingHumidityRatiofVCurve", "出风含湿量fV曲线"},
          std::pair{"RegenEnergyfTWCurve", "再生能量的fTW曲线"},
          std::pair{"RegenEnergyfVCurve", "再生能量的fV曲线"},
          std::pair{"RegenVelocityfTWCurve", "再生速度的fTW曲线"},
          std::pair{"RegenVelocityfVCurve", "再生速度的fV曲线"}})
        Append(d, {Box(Old(prop, cn, {}, 2))});
    // Appended after the loop so that it follows the eight curves on page 2. Values run from 40 to
    // 250 C.
    Append(d, {Old("NominalRegenTemperature", "名义再生温度", FloatRange(40, 250), 2, "C")});
    d.width = 797;
    d.height = 480;
    d.labelsLeft = true;
    // The property page and the curve page are set in two columns once their rows exist; the page
    // with the four nodes is left out.
    TwoColumns(d, 0);
    TwoColumns(d, 2);
    return d;
}

}  // namespace

// Each description is built in full at this call, so the static lists above must already be
// initialised.
void RegisterLegacyUnitaryForms(FormCatalog& forms) {
    Add(forms, HeatCool());
    Add(forms, HeatOnly());
    Add(forms, ChangeOverBypass());
    Add(forms, SolidDesiccant());
}

}  // namespace plenarium::forms::compound
