// Water use forms: the water-using equipment and the connections object that
// ties up to ten of them to the plant and the storage tanks. Every combo of
// both forms is sorted.
#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

FieldSpec SortedList(std::string prop, std::string en, std::string cn, ListSource list,
                     int page = 0) {
    return Sorted(Combo(Row(std::move(prop), std::move(en), std::move(cn), "", {}, page), {},
                        std::move(list)));
}

FieldSpec Schedule(std::string prop, std::string en, std::string cn) {
    return Sorted(ScheduleList(Row(std::move(prop), std::move(en), std::move(cn), "", {})));
}

// One panel in one column.
FormDescription Equipment() {
    FormDescription d =
        Head("TFrmWaterUse_Equipment", "DWaterUse_Equipment", "WaterUse:Equipment", "用水设备");
    d.sizeable = true;
    Append(
        d,
        {
            Star(Row("Name", "Name", "名称", "", NameCheck())),
            Row("EndUseSubcategory", "End-Use Subcategory", "末端用途子类", "", {}),
            Star(Row("PeakFlowRate", "Peak Flow Rate", "峰值流量", "m3/s", Required(Float()))),
            Schedule("FlowRateFractionScheduleName", "Flow Rate Fraction Schedule Name",
                     "流量时间表"),
            Schedule("TargetTemperatureScheduleName", "Target Temperature Schedule Name",
                     "目标温度时间表"),
            Schedule("HotWaterSupplyTemperatureScheduleName",
                     "Hot Water Supply Temperature Schedule Name", "供热水温度时间表"),
            Schedule("ColdWaterSupplyTemperatureScheduleName",
                     "Cold Water Supply Temperature Schedule Name", "供冷水温度时间表"),
            SortedList("ZoneName", "Zone Name", "温区名", Picker(ListSource::Zones)),
            Schedule("SensibleFractionScheduleName", "Sensible Fraction Schedule Name",
                     "显热比时间表"),
            Schedule("LatentFractionScheduleName", "Latent Fraction Schedule Name", "潜热比时间表"),
        });
    return d;
}

// Only the first of the ten equipment slots must be filled; each lists every
// drawn water use equipment, whatever the other slots hold.
FormDescription Connections(const FormDescription& equipment) {
    FormDescription d =
        Head("TFrmWaterUse_Connections", "DWaterUse_Connections", "WaterUse:Connections",
             "水箱连接器", {{"Primary Info", "基本属性"}, {"WaterUse Equipments", "用水设备"}});
    d.sizeable = true;
    Append(d, RowsFrom(equipment, {"Name"}, 0));
    Append(d,
           {
               Row("InletNodeName", "Inlet Node Name", "入口名称", "", {}),
               Row("OutletNodeName", "Outlet Node Name", "出口名称", "", {}),
               SortedList("SupplyWaterStorageTankName", "Supply Water Storage Tank Name",
                          "供水储水箱名称", Picker(ListSource::WaterTanks)),
               SortedList("ReclamationWaterStorageTankName", "Reclamation Water Storage Tank Name",
                          "再利用废水的储水箱名称", Picker(ListSource::WaterTanks)),
           });
    Append(d, RowsFrom(equipment,
                       {"HotWaterSupplyTemperatureScheduleName",
                        "ColdWaterSupplyTemperatureScheduleName"},
                       0));
    Append(d,
           {
               Sorted(Combo(Row("DrainWaterHeatExchangerType", "Drain Water Heat Exchanger Type",
                                "排水热交换器种类", "", {}),
                            {"CounterFlow", "CrossFlow", "Ideal", "None"})),
               Sorted(Combo(Row("DrainWaterHeatExchangerDestination",
                                "Drain Water Heat Exchanger Destination", "排水热回收用途", "", {}),
                            {"Equipment", "Plant", "PlantAndEquipment"})),
               Row("DrainWaterHeatExchangerUFactorTimesArea",
                   "Drain Water Heat Exchanger U-Factor Times Area", "排水热交换器UA值", "W/K", {}),
           });
    for (int i = 1; i <= 10; ++i) {
        const std::string n = std::to_string(i);
        FieldSpec slot =
            SortedList("WaterUseEquipment" + n + "Name", "Water Use Equipment " + n + " Name",
                       "水使用设备名称" + n, Picker(ListSource::WaterUseEquipment), 1);
        if (i == 1) {
            slot.star = true;
            slot.check = Text(true);
        }
        d.fields.push_back(std::move(slot));
    }
    return d;
}

}  // namespace

void RegisterWaterUseForms(FormCatalog& forms) {
    const FormDescription equipment = Equipment();
    forms.Add(equipment);
    forms.Add(Connections(equipment));
}

}  // namespace plenarium::forms
