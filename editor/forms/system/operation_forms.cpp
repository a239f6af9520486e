// Operation-scheme forms: eight schemes keep their ranges or controlled
// components in the member grid (one column per entry), the uncontrolled
// loop scheme names one equipment list.
#include "editor/core/registry.h"
#include "editor/forms/system/control_rows.h"
#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

namespace {

using namespace control_rows;

GridList Of(GridList::Kind kind, std::string group = {}) {
    return {.kind = kind, .group = std::move(group)};
}
GridList Fixed(std::vector<std::string> items) {
    return {.kind = GridList::Fixed, .items = std::move(items)};
}

// A scheme form: the starred name, checked against every operation scheme
// (the engine wants one name per scheme, whatever its type), above the
// starred grid.
FormDescription GridScheme(FormDescription d, std::string nameCn, std::vector<PageSpec> rows,
                           std::vector<GridList> lists, int poleWidth = 120) {
    d.fields = {Star(Edit("Name", "Name", std::move(nameCn), NameCheck("Operations")))};
    d.gridRows = std::move(rows);
    d.gridPoleWidth = poleWidth;
    d.gridLists = std::move(lists);
    d.gridStar = true;
    return d;
}

// A range scheme's class, captions and the titles of its two limit rows.
struct RangeScheme {
    const char *data, *en, *cn;
    PageSpec lower, upper;
};

// Load, dry-bulb, humidity and wet-bulb ranges: the limits typed, the
// equipment list chosen.
const RangeScheme kRangeSchemes[] = {
    {"TCoolingLoadRangeBasedOperation",
     "PlantEquipmentOperation:CoolingLoad",
     "基于供冷负荷的运行策略",
     {"LoadRange Lower Limit", "负荷范围下限"},
     {"LoadRange Upper Limit", "负荷范围上限"}},
    {"THeatingLoadRangeBasedOperation",
     "Scheme Property",
     "基于供热负荷的运行策略",
     {"LoadRange Lower Limit", "负荷范围下限"},
     {"LoadRange Upper Limit", "负荷范围上限"}},
    {"TOutdoorDrybulbRangeBasedOperation",
     "PlantEquipmentOperation:OutdoorDryBulb",
     "基于室外干球温度的运行策略",
     {"DrybulbTempRange Lower Limit", "室外干球温度下限"},
     {"DrybulbTempRange Upper Limit", "室外干球温度上限"}},
    {"TOutdoorRhpercentRangeBasedOperation",
     "PlantEquipmentOperation:OutdoorRelativeHumidity",
     "基于室外相对湿度的运行策略",
     {"Relative Humidity Range Lower Limit", "室外相对湿度下限"},
     {"Relative Humidity Range Upper Limit", "室外相对湿度上限"}},
    {"TOutdoorWetbulbRangeBasedOperation",
     "PlantEquipmentOperation:OutdoorWetBulb",
     "基于室外湿球温度的运行策略",
     {"WetbulbTempRange Lower Limit", "室外湿球温度范围下限"},
     {"WetbulbTempRange Upper Limit", "室外湿球温度范围上限"}},
};

// Dry-bulb and wet-bulb differences: a starred reference node beside the
// name; the equipment lists in row 3, as the range schemes have them.
const RangeScheme kDifferenceSchemes[] = {
    {"TOutdoorDrybulbTemperatureDifferenceBasedOperation",
     "PlantEquipmentOperation:OutdoorDryBulbDifferenceOPERATION",
     "基于室外干球温度差的运行策略",
     {"DrybulbTempDifferenceRange Lower Limit", "室外干球温度下限"},
     {"DrybulbTempDifferenceRange Upper Limit", "室外干球温度上限"}},
    {"TOutdoorWetbulbTemperatureDifferenceBasedOperation",
     "PlantEquipmentOperation:OutdoorWetBulbDifference",
     "基于室外湿球温度差的运行策略",
     {"WetbulbTempDifferenceRange Lower Limit", "室外湿球温度差下限"},
     {"WetbulbTempDifferenceRange Upper Limit", "室外湿球温度差上限"}},
};

FormDescription Range(const RangeScheme& s) {
    return GridScheme(Head(s.data, s.en, s.cn), "名称",
                      {s.lower, s.upper, {"Priority Control EquipList Name", "优先控制的设备列表"}},
                      {{}, {}, Of(GridList::Objects, "EquipmentLists")});
}

// The class keeps a fourth, unnamed column, which the grid does not show:
// it stays empty for new entries (and the converter drops it).
FormDescription Difference(const RangeScheme& s) {
    FormDescription d = GridScheme(
        Head(s.data, s.en, s.cn), "名称",
        {s.lower, s.upper, {"Priority Control EquipList Name", "优先控制的设备清单名称"}},
        {{}, {}, Of(GridList::Objects, "EquipmentLists")}, 140);
    d.formClass = std::string(FindClass(s.data).form);  // the dry-bulb one is spelt "OutDoor"
    d.fields.push_back(Star(DropOnKey(Sorted(
        Combo(Edit("ReferenceTemperatureNodeName", "Reference Temperature Node", "温度参考点名称"),
              {}, Picker(ListSource::Nodes))))));
    return d;
}

FormDescription ComponentSetpoint() {
    return GridScheme(Head("TComponentSetpointBasedOperation",
                           "PlantEquipmentOperation:ComponentSetpoint", "基于设定值的运行策略"),
                      "策略名称",
                      {{"Equipment Type", "设备类型"},
                       {"Equipment Name", "设备名字"},
                       {"Demand Caculation Node", "需求计算点"},
                       {"Setpoint Node", "设定点"},
                       {"Component Flowrate", "部件流量"},
                       {"Operation Type", "运行类型"}},
                      {Of(GridList::DiagramTypes), Of(GridList::ObjectsOfRow1Type, "Objects"),
                       Of(GridList::Nodes), Of(GridList::Nodes), Fixed({"autosize"}),
                       Fixed({"Heating", "Cooling", "Dual"})});
}

FormDescription UncontrolledLoop() {
    FormDescription d =
        Head("TUncontrolledLoopOperation", "Uncontrolled Loop Operation", "不受控制的环路运行");
    d.fields = {
        Edit("Name", "Name", "名称", NameCheck("Operations")),
        Combo(Edit("EquipmentListName", "Equipment List Name", "设备清单名称", NoPage(Text())), {},
              ListOf("EquipmentLists"))};
    return d;
}

}  // namespace

void RegisterOperationForms(FormCatalog& forms) {
    for (const RangeScheme& s : kRangeSchemes) forms.Add(Range(s));
    for (const RangeScheme& s : kDifferenceSchemes) forms.Add(Difference(s));
    forms.Add(ComponentSetpoint());
    forms.Add(UncontrolledLoop());
}

}  // namespace plenarium::forms
