// Evaporative cooler, steam humidifier and outdoor-air mixer forms. The two
// pad coolers are bilingual (the indirect one checks its values as text
// only); the wet-coil and RDD coolers are the older Chinese-only forms
// without checks, opening on their second page.
#include "editor/forms/airside/airside_forms.h"
#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

// A check of the text alone: nothing parsed, the bounds compare 0.
FieldCheck TextMin(float min) { return {.kind = CheckKind::Field, .checkMin = true, .min = min}; }

// Extends TextMin with an upper bound, so the kind and the lower bound are set in one place. With
// TextRange(0, 1), as on the secondary fan efficiency, the value compared is the constant 0 and
// not the number typed.
FieldCheck TextRange(float min, float max) {
    FieldCheck c = TextMin(min);
    c.checkMax = true;
    c.max = max;
    return c;
}

// Moves a finished row to another page. The mixer form needs it because its node helper takes no
// page argument, while two of the rows made with that helper belong on page 1.
FieldSpec OnPage(FieldSpec f, int page) {
    f.page = page;
    return f;
}

// Both pad coolers use these pages, so index 0 holds the properties and index 1 the nodes in each.
// That is what lets the indirect form copy rows from the direct one without changing their page.
const std::vector<PageSpec> kPadPages = {{"Primary Property", "基本属性"},
                                         {"Link Node", "结点信息"}};

FormDescription DirectPad() {
    FormDescription d = Head("TFrmEvapCooler_Direct_CelDekPad", "DEvapCooler_Direct_CelDekPad",
                             "EvaporativeCooler:Direct:CelDekPad", "填料直接蒸发冷却器", kPadPages);
    // These rows also feed IndirectPad, which looks them up by property name. A changed label,
    // unit or list carries over to that form, except where it overwrites the label or check of its
    // copy.
    Append(d, {Star(Row("EvapCoolerName", "EvapCooler Name", "冷却器名称", {}, NameCheck())),
               Combo(Row("AvailableSchedule", "Available Schedule", "运行时间表", {}, {}), {},
                     ListOf("Schedules")),
               Row("DirectPadArea", "Direct Pad Area", "填料面积", "m2", FloatMin(0)),
               Row("DirectPadDepth", "Direct Pad Depth", "填料深度", "m", FloatMin(0)),
               Row("RecircWaterPumpPowerConsumption", "Recirc Water Pump Power Consumption",
                   "循环水泵功耗", "W", FloatMin(0)),
               Row("ControlType", "Control Type", "控制类型", {}, {}),
               Combo(Row("NameOfWaterSupplyStorageTank", "Name of Water Supply Storage Tank",
                         "供水水箱名称", {}, {}),
                     {}, Picker(ListSource::WaterTanks)),
               Row("EvapAirInletNode", "Evap_Air_Inlet_Node", "蒸发空气进风点", {}, {}, 1),
               Row("EvapAirOutletNode", "Evap_Air_Outlet_Node", "蒸发空气出风点", {}, {}, 1)});
    return d;
}

// The indirect pad cooler: the direct one's rows, checked as text.
FormDescription IndirectPad(const FormDescription& direct) {
    FormDescription d =
        Head("TFrmEvapCooler_InDirect_CelDekPad", "DEvapCooler_InDirect_CelDekPad",
             "EvaporativeCooler:InDirect:CelDekPad", "填料间接蒸发冷却器", kPadPages);
    // The edits below address this vector by position, so they rely on the order of the names
    // requested here: 0 is the name, 1 the schedule, and 2 to 4 are area, depth and pump power.
    std::vector<FieldSpec> head = RowsFrom(direct,
                                           {"EvapCoolerName", "AvailableSchedule", "DirectPadArea",
                                            "DirectPadDepth", "RecircWaterPumpPowerConsumption"},
                                           0);
    head[0].labelCn = "间接蒸发冷却器名称";
    // The schedule is optional in the direct form but gets a star and a new text check here. Both
    // changes are made on the copy, so the direct form keeps its unmarked row.
    head[1] = Star(head[1]);
    head[1].check = Text(true);
    // Replaces the FloatMin(0) checks that came with area, depth and pump power. A name appended
    // to the request above would fall into this loop too and lose its own check.
    for (size_t i = 2; i < head.size(); ++i) head[i].check = TextMin(0);
    Append(d, std::move(head));
    Append(d, {Row("SecondaryFanFlowRate", "Secondary Fan Flow Rate", "二次空气风机流量", "m3/s",
                   TextMin(0)),
               Row("SecondaryFanEfficiency", "Secondary Fan Efficiency", "二次空气风机效率", {},
                   TextRange(0, 1)),
               Row("SecondaryFanDeltaPressure", "Secondary Fan Delta Pressure", "二次空气风机压降",
                   "Pa", TextMin(0)),
               Row("IndirectHeatExchangerEffectiveness", "Indirect Heat Exchanger Effectiveness",
                   "间接换热器效率", {}, TextMin(0))});
    // Fetched separately from the first group because the secondary fan and heat exchanger rows
    // have to stand between the pump power and these two.
    Append(d, RowsFrom(direct, {"ControlType", "NameOfWaterSupplyStorageTank"}, 0));
    Append(d, RowsFrom(direct, {"EvapAirInletNode", "EvapAirOutletNode"}, 1));
    Append(d, {Row("SecondaryOutsideAirInletNode", "Secondary Outside Air Inlet node",
                   "二次空气进风点", {}, {}, 1)});
    return d;
}

// The Chinese-only wet-coil cooler; the RDD cooler repeats most of its rows.
FormDescription WetCoil() {
    FormDescription d =
        Head("TFrmEvapCooler_InDirect_WetCoil", "DEvapCooler_InDirect_WetCoil", {},
             "湿盘管间接蒸发冷却器", {{{}, "基本属性"}, {{}, "高级属性"}, {{}, "连接点信息"}});
    // Head receives only names, captions and pages, so the legacy flag and the opening page are
    // set afterwards. Page indexes start at 0, which makes 1 the 高级属性 page.
    d.legacy = true;
    d.openPage = 1;
    auto edit = [](std::string prop, std::string cn, int page, std::string unit = {}) {
        return Row(std::move(prop), {}, std::move(cn), std::move(unit), {}, page);
    };
    // Builds on the edit helper and adds empty items, giving a combo for typed text. It holds edit
    // by reference, which is valid because both helpers are used only within this function.
    auto combo = [&edit](std::string prop, std::string cn, int page, std::string unit = {}) {
        return Combo(edit(std::move(prop), std::move(cn), page, std::move(unit)), {});
    };
    Append(d, {edit("EvapCoolerName", "湿盘管间接蒸发冷却器名称", 0),
               combo("CoilMaximumEfficiency", "盘管最大效率", 0),
               combo("CoilFlowRatio", "盘管风量比例", 0),
               combo("RecircWaterPumpPowerConsumption", "循环水泵功耗", 0, "W"),
               edit("ControlType", "控制类型", 0),
               combo("NameOfWaterSupplyStorageTank", "供水水箱名称", 0),
               Combo(edit("AvailableSchedule", "运行时间表", 1), {}, ListOf("Schedules")),
               combo("SecondaryFanFlowRate", "二次空气风机流量", 1, "m3/s"),
               combo("SecondaryFanEfficiency", "二次空气风机效率", 1),
               combo("SecondaryFanDeltaPressure", "二次空气风机压降", 1, "Pa"),
               edit("EvapAirInletNode", "蒸发空气进风点", 2),
               edit("EvapAirOutletNode", "蒸发空气出风点", 2),
               edit("SecondaryOutsideAirInletNode", "二次空气进风点", 2)});
    return d;
}

// Built from a finished wet-coil form, from which it takes the pages and most rows. The legacy
// flag and opening page are not copied with them and have to be set again here.
FormDescription RddSpecial(const FormDescription& wet) {
    FormDescription d =
        Head("TFrmEvapCooler_InDirect_RDDSpecial", "DEvapCooler_InDirect_RDDSpecial", {},
             "特定RDD的湿盘管间接蒸发冷却器", wet.pages);
    d.legacy = true;
    d.openPage = 1;
    std::vector<FieldSpec> first =
        RowsFrom(wet, {"EvapCoolerName", "CoilMaximumEfficiency", "CoilFlowRatio"}, 0);
    // Only the property changes, so the box keeps the wet-coil label 盘管最大效率 while it binds to
    // CoolerMaximumEffectiveness. The positions follow the three names requested just above.
    first[1].prop = "CoolerMaximumEffectiveness";
    first[2].prop = "CoolerFlowRatio";
    Append(d, std::move(first));
    Append(d, RowsFrom(wet,
                       {"RecircWaterPumpPowerConsumption", "ControlType",
                        "NameOfWaterSupplyStorageTank"},
                       0));
    Append(d, RowsFrom(wet,
                       {"AvailableSchedule", "SecondaryFanFlowRate", "SecondaryFanEfficiency",
                        "SecondaryFanDeltaPressure"},
                       1));
    // The control spells the property with a capital F; binding ignores case.
    Append(d, {Combo(Row("DewpointEffectivenessFactor", {}, "露点效率因数", {}, {}, 1), {}),
               Row("ControlNodeName", {}, "控制点名称", {}, {}, 1)});
    Append(d, RowsFrom(wet, {"EvapAirInletNode", "EvapAirOutletNode"}, 2));
    // The purge inlet has the same Chinese label as the secondary inlet of the wet-coil form,
    // 二次空气进风点, but binds to another property. It is therefore a new row and not a copy.
    Append(d, {Row("PurgeSecondaryAirInletNode", {}, "二次空气进风点", {}, {}, 2),
               Row("ReliefTertiaryAirInletNode", {}, "三次空气进风点", {}, {}, 2)});
    return d;
}

FormDescription Humidifier() {
    FormDescription d = Head("TFrmHumidifier_Steam_Electrical", "DHumidifier_Steam_Electrical",
                             "HUMIDIFIER:STEAM:ELECTRICAL", "蒸汽电加湿器",
                             {{"Primary info", "基本属性"}, {"Link Node", "连接点信息"}});
    // Name is the only starred row. The schedule combo is sorted, unlike the schedule combos of
    // the other forms in this group, and the water tank row uses the tank picker. Both node rows
    // go on page 1 with a text check.
    Append(d,
           {Star(Row("Name", "Name", "蒸汽电加湿器名称", {}, NameCheck())),
            Sorted(Combo(Row("AvailableSchedule", "Available Schedule", "运行时间表", {}, {}), {},
                         ListOf("Schedules"))),
            Row("RatedCapacity", "Rated capacity", "额定风量", "m3/s", FloatMin(0)),
            Row("RatedPower", "Rated power", "额定功率", "W", FloatMin(0)),
            Row("RatedFanPower", "Rated fan power", "额定风机功率", "W", FloatMin(0)),
            Row("StandbyPower", "Standby power", "待机功率", "W", FloatMin(0)),
            Combo(Row("NameOfWaterStorageTank", "Name of Water Storage Tank", "储水箱名称", {}, {}),
                  {}, Picker(ListSource::WaterTanks)),
            Row("AirInletNode", "Air inlet node", "进风点", {}, Text(), 1),
            Row("AirOutletNode", "Air outlet node", "出风点", {}, Text(), 1)});
    return d;
}

FormDescription OutsideAirMixer() {
    FormDescription d =
        Head("TFrmOutsideAirMixer", "DOutsideAirMixer", "OUTSIDE AIR MIXER", "新风混合箱",
             {{"Primary Property", "基本属性"}, {"System Property", "系统属性"}});
    // Star and Text(true) go together here, so each row made by this helper is marked and checked
    // alike. The helper gives no page, which leaves the row on the default one unless OnPage moves
    // it.
    auto node = [](std::string prop, std::string en, std::string cn) {
        return Star(Row(std::move(prop), std::move(en), std::move(cn), {}, Text(true)));
    };
    // The four air stream nodes come first, on the default page. The rows after them describe the
    // outdoor air system and sit on page 1, where the controller list is the only one without a
    // star.
    Append(d, {Star(Row("Name", "Name", "名称", {}, NameCheck())),
               node("MixedAirNode", "Mixed_Air_Node", "混合空气点"),
               node("OutsideAirStreamNode", "Outside_Air_Stream_Node", "室外进风点"),
               node("ReliefAirStreamNode", "Relief_Air_Stream_Node", "排风点"),
               node("ReturnAirStreamNode", "Return_Air_Stream_Node", "回风点"),
               Star(Row("OASystemName", "OA System Name", "外部空气系统名称", {}, NameCheck(), 1)),
               Combo(Row("ControllerListName", "ControllerList Name", "外部空气系统控制器名称", {},
                         {}, 1),
                     {}, ListOf("ControllerLists")),
               // The air loop equipment lists only: a plant, condenser or zone
               // list named here would give the outdoor air system no equipment.
               OnPage(Combo(node("NameOfAnAirLoopEquipmentList", "Air Loop Equipment List Name",
                                 "气路设备列表名称"),
                            {}, ListOf("EquipmentLists", "TAirLoopEquipmentList")),
                      1),
               OnPage(Combo(node("NameOfASystemAvailabilityManagerList",
                                 "System Availability ManagerList Name", "系统运行管理"),
                            {}, ListOf("SystemAvailabilityManagerLists")),
                      1)});
    return d;
}

}  // namespace

void RegisterEvapHumidifierForms(FormCatalog& forms) {
    const FormDescription direct = DirectPad();
    const FormDescription wet = WetCoil();
    // The braced list holds copies of direct and wet, and its elements are const, so the loop
    // variable is a further copy that can be moved into the catalog. Since the base forms are
    // never moved from, their position in the list does not matter to the forms derived from them.
    for (FormDescription d :
         {IndirectPad(direct), direct, RddSpecial(wet), wet, Humidifier(), OutsideAirMixer()})
        forms.Add(std::move(d));
}

}  // namespace plenarium::forms
