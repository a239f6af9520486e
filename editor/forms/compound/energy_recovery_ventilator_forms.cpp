// The zone energy recovery ventilator: the unit, its air-to-air heat
// exchanger and its supply and exhaust fans. Each air stream passes the
// exchanger, then its fan. The controller is named only, as typed.
#include "editor/forms/compound/compound_forms.h"

namespace plenarium::forms::compound {

namespace {

// Describes the ventilator as one form of four pages and registers it. The primary page takes the
// unit's name, schedule, flow rates and controller name, and shows the other names and nodes as
// copies. Values travel along the two air streams: an exchanger inlet is copied to the unit's
// inlet, an exchanger outlet to the inlet of that stream's fan, and the fan's outlet back to the
// unit's outlet. These links are property names, so they work whatever order the pages are
// appended in.
constexpr int kExchanger = 1, kSupplyFan = 2, kExhaustFan = 3;

// Effectiveness is a fraction, not a percentage: 76% is entered as 0.76. The 100 and 75 in the
// property names refer to the share of nominal airflow, not to this value. The field is optional
// unless the caller adds a star.
FieldSpec Effectiveness(std::string prop, std::string en, std::string cn) {
    return Row(std::move(prop), std::move(en), std::move(cn), "", FloatRange(0, 1), kExchanger);
}

// A required node on the exchanger page that fills one field elsewhere. The two inlets go to the
// primary page, the two outlets to the fan pages, so `copy` decides whether the node is an outer
// end of the unit or a joint inside it.
FieldSpec Port(std::string prop, std::string en, std::string cn, std::string copy) {
    return Star(
        Mirror(Row(std::move(prop), std::move(en), std::move(cn), "", Text(true), kExchanger),
               std::move(copy)));
}

// The unit's supply outlet is the supply fan's outlet, not the exchanger's. With "S1" typed at the
// exchanger's supply outlet and "S2" at the fan's outlet, the fan page shows "S1" as its inlet and
// the primary page shows "S2". The exhaust stream works the same way.
FormDescription Ventilator() {
    FormDescription d =
        Head("TFrmZoneHVAC_EnergyRecoveryVentilator", "DZoneHVAC_EnergyRecoveryVentilator",
             "ZoneHVAC:EnergyRecoveryVentilator", "全热新风机",
             {{"Primary Property", "基本属性"},
              {"HX", "热交换机"},
              {"Supply Fan", "送风风机"},
              {"Exhaust Fan", "排风风机"}});
    // Both flow rates are typed here, required and not below zero. They are not linked to the
    // exchanger's nominal flow rate, so a change in one does not reach the other.
    Append(d, {Star(Row("StandaloneERVname", "Stand alone ERV name", "热回收空调器名称", "",
                        NameCheck())),
               Star(ScheduleCombo(Row("Availabilityschedulename", "Availability schedule name",
                                      "运行时间表", "", Text(true)))),
               Copy("Heatexchangername", "Heat exchanger name", "热回收器名"),
               Star(Row("Supplyairflowrate", "Supply air flow rate", "送风量", "m3/s",
                        Required(FloatMin(0)))),
               Copy("Supplyairinletnodename", "Supply air inlet node name", "送风进风点"),
               Copy("Supplyairoutletnodename", "Supply air outlet node name", "送风出风点"),
               Star(Row("Exhaustairflowrate", "Exhaust air flow rate", "排风量", "m3/s",
                        Required(FloatMin(0)))),
               Copy("Exhaustairinletnodename", "Exhaust air inlet node name", "排风进风点"),
               Copy("Exhaustairoutletnodename", "Exhaust air outlet node name", "排风出风点"),
               Copy("Supplyairfanname", "Supply air fan name", "送风风机名称"),
               Copy("Exhaustairfanname", "Exhaust air fan name", "排风风机名称"),
               Row("ERVcontrollername", "ERV controller name", "ERV控制器名", "", {})});
    const int x = kExchanger;
    // The exchanger's name and schedule carry the prefix "Unit" to keep their properties apart
    // from those of the primary page. The initial defrost fraction is held between 0 and 1,
    // whereas its rate of increase has just a lower bound of 0, being a slope and not a share.
    Append(
        d,
        {Star(Mirror(Row("UnitHeatExchangerName", "Heat exchanger name", "热回收器名称", "",
                         NameCheck(), x),
                     "Heatexchangername")),
         Star(ScheduleCombo(Row("UnitAvailabilityScheduleName", "Availability schedule name",
                                "运行时间表", "", Text(true), x))),
         Star(Row("NominalSupplyAirFlowRate", "Nominal supply air flow rate", "名义送风量", "m3/s",
                  Required(FloatMin(0)), x)),
         Row("NominalElectricPower", "Nominal electric power", "名义电功率", "W", FloatMin(0), x),
         Combo(Row("SupplyAirOutletTemperatureControl", "Supply air outlet temperature control",
                   "是否控制送风出口温度", "", {}, x),
               {"No", "Yes"}),
         Combo(Row("HeatExchangerType", "Heat exchanger type", "热交换器类型", "", {}, x),
               {"Plate", "Rotary"}),
         // The engine's keys.
         Combo(Row("FrostControlType", "Frost control type", "除霜控制类型", "", {}, x),
               {"None", "ExhaustAirRecirculation", "ExhaustOnly", "MinimumExhaustTemperature"}),
         Row("ThresholdTemperature", "Threshold temperature", "除霜开始温度", "C", Float(), x),
         Row("InitialDefrostTimeFraction", "Initial defrost time fraction", "最初除霜时间比例", "",
             FloatRange(0, 1), x),
         Row("RateOfDefrostTimeFractionIncrease", "Rate of defrost time fraction increase",
             "除霜时间比例的上升", "", FloatMin(0), x),
         Combo(Row("EconomizerLockout", "Economizer Lockout", "经济器锁定", "", {}, x),
               {"Yes", "No"}),
         Star(Effectiveness("SensibleEffectivenessAt100AirflowHeatingCondition",
                            "Sensible effectiveness at 100% airflow heating condition",
                            "供热工况100％空气流量时的显热换热效率")),
         Effectiveness("LatentEffectivenessAt100AirflowHeatingCondition",
                       "Latent effectiveness at 100% airflow heating conditio",
                       "供热工况100％空气流量时的潜热换热效率"),
         Effectiveness("SensibleEffectivenessAt75AirflowHeatingCondition",
                       "Sensible effectiveness at 75% airflow heating conditio",
                       "供热工况75％空气流量时的显热换热效率"),
         Effectiveness("LatentEffectivenessAt75AirflowHeatingCondition",
                       "Latent effectiveness at 75% airflow heating conditio",
                       "供热工况75％空气流量时的潜热换热效率"),
         Effectiveness("SensibleEffectivenessAt100AirflowCoolingCondition",
                       "Sensible effectiveness at 100% airflow cooling condition",
                       "供冷工况100％空气流量时的显热换热效率"),
         Effectiveness("LatentEffectivenessAt100AirflowCoolingCondition",
                       "Latent effectiveness at 100% airflow cooling condition",
                       "供冷工况100％空气流量时的潜热换热效率"),
         Effectiveness("SensibleEffectivenessAt75AirflowCoolingCondition",
                       "Sensible effectiveness at 75% airflow cooling condition",
                       "供冷工况75％空气流量时的显热换热效率"),
         Effectiveness("LatentEffectivenessAt75AirflowCoolingCondition",
                       "Latent effectiveness at 75% airflow cooling condition",
                       "供冷工况75％空气流量时的潜热换热效率"),
         Port("UnitSupplyAirInletNodeName", "Supply air inlet node name", "送风进风点",
              "Supplyairinletnodename"),
         Port("UnitSupplyAirOutletNodeName", "Supply air outlet node nam", "送风出风点",
              "SFanInletNode"),
         Port("UnitExhaustAirInletNodeName", "Exhaust air inlet node name", "排风进风点",
              "Exhaustairinletnodename"),
         Port("UnitExhaustAirOutletNodeName", "Exhaust air outlet node name", "排风出风点",
              "EFanInletNode")});
    // The supply fan's name is not checked, the exhaust fan's is; both fans
    // are Fan:OnOff objects, which the engine refuses under one name.
    Append(d, FanPage(kSupplyFan, {}, "Supplyairfanname", "Supplyairoutletnodename", "S"));
    FieldCheck exhaustName = NameCheck();
    // `unlike` holds the property name of another field, not a fan name, and the value is compared
    // with what that field contains. SFanName is the supply fan's name field, with the "S" coming
    // from the prefix given to FanPage.
    exhaustName.unlike = {"SFanName"};
    // The prefix "E" keeps this page's properties distinct from those of the supply fan. It must
    // agree with EFanInletNode, the target named by the exchanger's exhaust outlet; another prefix
    // would cut that link.
    Append(d, FanPage(kExhaustFan, std::move(exhaustName), "Exhaustairfanname",
                      "Exhaustairoutletnodename", "E"));
    d.width = 900;
    d.height = 560;
    // The exchanger page alone is set in two columns: it holds 23 fields against 12 on the primary
    // page.
    TwoColumns(d, kExchanger);
    return d;
}

}  // namespace

void RegisterEnergyRecoveryVentilatorForms(FormCatalog& forms) { Add(forms, Ventilator()); }

}  // namespace plenarium::forms::compound
