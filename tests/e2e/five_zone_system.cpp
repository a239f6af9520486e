#include "five_zone_system.h"

#include <gtest/gtest.h>

#include <array>

#include "editor/formkit/property_form.h"
#include "editor_driver.h"

namespace e2e {

using plenarium::TGraphNode;
using plenarium::TPoint;

namespace {

// The members of a member grid, each with its values in order.
using Members = std::vector<std::vector<std::string>>;
Members Rows(Members members) { return members; }

// A branch row: component type, name, inlet and outlet node, control type.
std::vector<std::string> Component(const std::string& type, const std::string& name,
                                   const std::string& in, const std::string& out,
                                   const std::string& control) {
    return {type, name, in, out, control};
}

// The same for a drawn component, through its ports (a water port pair
// at `port`).
std::vector<std::string> Component(const std::string& type, const TGraphNode* node, int port,
                                   const std::string& control, const std::string& name = {}) {
    return Component(type, name.empty() ? node->DataName() : name, Editor::Inlet(node, port),
                     Editor::Outlet(node, port), control);
}

// ---- schedules, thermostats and sizing ----------------------------------

void Schedule(Editor& e, const std::string& name, const std::string& type,
              std::vector<std::string> lines) {
    e.New("Schedules",
          {{{"Name", name}, {"ScheduleType", type}}, {}, ScheduleLines(std::move(lines))});
}

std::vector<std::string> AllYear(const std::string& value) {
    return {"Through: 12/31", "For: AllDays", "Until: 24:00," + value};
}

// On from 6:00 to 20:00 on weekdays and on the design days; `winter` and
// `summer` from April to September, on all year round besides.
std::vector<std::string> OfficeHours(bool seasonal) {
    std::vector<std::string> lines;
    if (seasonal)
        lines = {"Through: 3/31", "For: AllDays", "Until: 24:00,1.0", "Through: 9/30"};
    else
        lines = {"Through: 12/31"};
    for (const char* line : {"For: WeekDays", "Until: 6:00,0.0", "Until: 20:00,1.0",
                             "Until: 24:00,0.0", "For: SummerDesignDay WinterDesignDay",
                             "Until: 24:00,1.0", "For: AllOtherDays", "Until: 24:00,0.0"})
        lines.push_back(line);
    if (seasonal)
        for (const char* line : {"Through: 12/31", "For: AllDays", "Until: 24:00,1.0"})
            lines.push_back(line);
    return lines;
}

// A thermostat's setpoints: `day` from 6:00 to 20:00 on weekdays, `night`
// otherwise; the design days hold `summer` and `winter` all day.
std::vector<std::string> Setpoints(const std::string& day, const std::string& night,
                                   const std::string& summer, const std::string& winter) {
    return {"Through: 12/31",        "For: SummerDesignDay",   "Until: 24:00," + summer,
            "For: WinterDesignDay",  "Until: 24:00," + winter, "For: WeekDays",
            "Until: 6:00," + night,  "Until: 20:00," + day,    "Until: 24:00," + night,
            "For: WeekEnds Holiday", "Until: 24:00," + night,  "For: AllOtherDays",
            "Until: 24:00," + night};
}

void Schedules(Editor& e) {
    Schedule(e, "Htg-SetP-Sch", "Temperature", Setpoints("22.2", "16.7", "16.7", "22.2"));
    Schedule(e, "PlenumHtg-SetP-Sch", "Temperature", AllYear("12.8"));
    Schedule(e, "Clg-SetP-Sch", "Temperature", Setpoints("23.9", "29.4", "23.9", "29.4"));
    Schedule(e, "PlenumClg-SetP-Sch", "Temperature", AllYear("40.0"));
    Schedule(e, "Zone Control Type Sched", "Control Type",
             {"Through: 12/31", "For: SummerDesignDay", "Until: 24:00,2", "For: WinterDesignDay",
              "Until: 24:00,1", "For: AllOtherDays", "Until: 24:00,4"});
    Schedule(e, "Min OA Sched", "Fraction",
             {"Through: 12/31", "For: Weekdays", "Until: 6:00,0.02", "Until: 20:00,1.0",
              "Until: 24:00,0.02", "For: AllOtherDays", "Until: 24:00,0.02"});
    Schedule(e, "FanAvailSched", "Fraction", OfficeHours(true));
    Schedule(e, "CoolingCoilAvailSched", "Fraction", OfficeHours(false));
    Schedule(e, "CoolingPumpAvailSched", "Fraction", AllYear("1.0"));
    Schedule(e, "ReheatCoilAvailSched", "Fraction", OfficeHours(true));
    Schedule(e, "CW Loop Temp Schedule", "Temperature", AllYear("7.22"));
    Schedule(e, "HW Loop Temp Schedule", "Temperature", AllYear("82"));
    Schedule(e, "PlantOnSched", "Fraction", AllYear("1.0"));
    Schedule(e, "Seasonal Reset Supply Air Temp Sch", "Temperature",
             {"Through: 3/31", "For: AllDays", "Until: 24:00,16.0", "Through: 9/30", "For: AllDays",
              "Until: 24:00,13.0", "Through: 12/31", "For: AllDays", "Until: 24:00,16.0"});
    Schedule(e, "OA Cooling Supply Air Temp Sch", "Temperature", AllYear("11.5"));
    Schedule(e, "OA Heating Supply Air Temp Sch", "Temperature", AllYear("4.5"));
}

void Thermostats(Editor& e) {
    for (const auto& [category, name, schedule] :
         {std::tuple{"SingleHeatingSetpoints", "HeatingSetpoint", "Htg-SetP-Sch"},
          std::tuple{"SingleCoolingSetpoints", "CoolingSetpoint", "Clg-SetP-Sch"},
          std::tuple{"SingleHeatingSetpoints", "PlenumHeatingSetpoint", "PlenumHtg-SetP-Sch"},
          std::tuple{"SingleCoolingSetpoints", "PlenumCoolingSetpoint", "PlenumClg-SetP-Sch"}})
        e.New(category, {{{"Name", name}, {"SetpointTemperatureScheduleName", schedule}}});
    e.New("DualSetpointWithDeadbands",
          {{{"Name", "DualSetPoint"},
            {"HeatingSetpointTemperatureScheduleName", "Htg-SetP-Sch"},
            {"CoolingSetpointTemperatureScheduleName", "Clg-SetP-Sch"}}});
    for (const std::string& zone : FiveZones())
        e.New("ZoneControl_Thermostatics",
              {{{"ThermostatName", zone + " Control"},
                {"ZoneName", zone},
                {"ControlTypeScheduleName", "Zone Control Type Sched"}},
               Rows({{"ThermostatSetpoint:SingleCooling", "CoolingSetpoint"},
                     {"ThermostatSetpoint:SingleHeating", "HeatingSetpoint"},
                     {"ThermostatSetpoint:DualSetpoint", "DualSetPoint"}})});
}

void Sizing(Editor& e) {
    e.New("SizingParameters", {{{"HeatingSizingFactor", "1.0"},
                                {"CoolingSizingFactor", "1.0"},
                                {"TimeStepsInAveragingWindow", ""}}});
    for (const std::string& zone : FiveZones())
        e.New("ZoneSizings", {{{"NameOfAZone", zone},
                               {"ZoneCoolingDesignSupplyAirTemperature", "14."},
                               {"ZoneHeatingDesignSupplyAirTemperature", "50."},
                               {"ZoneCoolingDesignSupplyAirHumidityRatio", "0.009"},
                               {"ZoneHeatingDesignSupplyAirHumidityRatio", "0.004"},
                               // The example's outdoor air, which 7.2 keeps in
                               // an object the zone sizing names.
                               {"OutsideAirMethod", "sum"},
                               {"OutsideAirFlowPerPerson", "0.00236"},
                               {"OutsideAirFlowPerZoneArea", "0.000305"},
                               {"OutsideAirFlowPerZone", "0.0"},
                               {"zoneheatingsizingfactor", "0.0"},
                               {"zonecoolingsizingfactor", "0.0"},
                               {"CoolingDesignAirFlowMethod", "DesignDayWithLimit"},
                               {"CoolingDesignAirFlowRate", ""},
                               {"CoolingMinAirFlowPerZoneArea", ""},
                               {"CoolingMinAirFlow", ""},
                               {"CoolingMinAirFlowFraction", ""},
                               {"HeatingDesignAirFlowMethod", "DesignDay"},
                               {"HeatingDesignAirFlowRate", ""},
                               {"HeatingMaxAirFlowPerZoneArea", ""},
                               {"HeatingMaxAirFlow", ""},
                               {"HeatingMaxAirFlowFraction", ""}}});
    e.New("SystemSizings", {{{"NameOfAnAirPrimaryLoopObject", "VAV Sys 1"},
                             {"TypeOfLoadToSizeOn", "sensible"},
                             {"DesignOutsideAirVolumetricFlowRate", "autosize"},
                             {"MinimumSystemAirFlowRatio", "0.3"},
                             {"PreheatDesignTemperature", "4.5"},
                             {"PreheatDesignHumidityRatio", "0.008"},
                             {"PrecoolDesignTemperature", "11.0"},
                             {"PrecoolDesignHumidityRatio", "0.008"},
                             {"CentralCoolingDesignSupplyAirTemperature", "12.8"},
                             {"CentralHeatingDesignSupplyAirTemperature", "16.7"},
                             {"SizingOption", "noncoincident"},
                             {"Cooling100OutsideAir", "no"},
                             {"Heating100OutsideAir", "no"},
                             {"CentralCoolingDesignSupplyAirHumidityRatio", "0.008"},
                             {"CentralHeatingDesignSupplyAirHumidityRatio", "0.008"},
                             {"CoolingDesignAirFlowMethod", "DesignDay"},
                             {"CoolingDesignAirFlowRate", "0"},
                             {"HeatingDesignAirFlowMethod", "DesignDay"},
                             {"HeatingDesignAirFlowRate", "0"}}});
    for (const auto& [loop, type, exit, difference] :
         {std::tuple{"Hot Water Loop", "heating", "82.", "11"},
          std::tuple{"Chilled Water Loop", "cooling", "7.00", "4.00"}})
        e.New("PlantSizings", {{{"NameOfAPlantLoopOrCondenserLoopObject", loop},
                                {"LoopType", type},
                                {"DesignLoopExitTemperature", exit},
                                {"DesignLoopDeltaT", difference}}});
}

// ---- the drawing ----------------------------------------------------------

constexpr int kAir = 400;      // the y of the air loop's main line
constexpr int kOutdoor = 528;  // the y of the outdoor-air coils' air ports

struct Drawn {
    TGraphNode *oaHeatingCoil, *oaCoolingCoil, *oaMixer;
    TGraphNode *coolingCoil, *heatingCoil, *fan;
    TGraphNode *zoneSplitter, *terminal, *zone, *plenum;
};

TGraphNode* WaterCoil(Editor& e, bool cooling, const std::string& name, const std::string& schedule,
                      int x, int y, std::vector<std::pair<std::string, std::string>> nodes) {
    std::vector<std::pair<std::string, std::string>> fields{{"CoilName", name},
                                                            {"AvailableSchedule", schedule}};
    if (cooling) {
        for (const char* p :
             {"DesignWaterFlowRateofCoil", "DesignAirVolumeFlowRate", "DesignInletWaterTemperature",
              "DesignInletAirTemperature", "DesignOutletAirTemperature",
              "DesignInletAirHumidityRatio", "DesignOutletAirHumidityRatio"})
            fields.push_back({p, "autosize"});
    } else {
        fields.insert(fields.end(),
                      {{"UAoftheCoil", "autosize"},
                       {"MaxWaterFlowRateofCoil", "autosize"},
                       {"CoilPerformanceInputMethod", "UFactorTimesAreaAndDesignWaterFlowRate"},
                       {"NominalCapacity", "autosize"},
                       {"DesignInletWaterTemperature", "82.2"},
                       {"DesignInletAirTemperature", "16.6"},
                       {"DesignOutletWaterTemperature", "71.1"},
                       {"DesignOutletAirTemperature", "32.2"},
                       {"RatedRatioforAirandWaterConvection", ""}});
    }
    fields.insert(fields.end(), nodes.begin(), nodes.end());
    if (cooling) {
        fields.push_back({"TypeofAnalysis", "SimpleAnalysis"});
        fields.push_back({"HeatExchangerConfiguration", "CrossFlow"});
    }
    // The coil's air ports lie on `y`.
    return e.Insert(cooling ? "TCoil_Water_Cooling" : "TCoil_Water_SimpleHeating", x, y - 32,
                    {fields});
}

// The outdoor-air system's coils and mixer, the main coils and the fan.
void AirHandler(Editor& e, Drawn& d) {
    d.oaHeatingCoil =
        WaterCoil(e, false, "OA Heating Coil 1", "CoolingCoilAvailSched", 304, kOutdoor,
                  {{"CoilWaterInletNode", "OA Heating Coil 1 Water Inlet Node"},
                   {"CoilWaterOutletNode", "OA Heating Coil 1 Water Outlet Node"},
                   {"CoilAirInletNode", "Outside Air Inlet Node 1"},
                   {"CoilAirOutletNode", "OA Heating Coil 1 Air Outlet Node"}});
    d.oaCoolingCoil =
        WaterCoil(e, true, "OA Cooling Coil 1", "CoolingCoilAvailSched", 448, kOutdoor,
                  {{"CoilWaterInletNode", "OA Cooling Coil 1 Water Inlet Node"},
                   {"CoilWaterOutletNode", "OA Cooling Coil 1 Water Outlet Node"},
                   {"CoilAirOutletNode", "OA Mixing Box 1 Inlet Node"}});
    d.oaMixer = e.Insert("TOutsideAirMixer", 560, kAir - 16,
                         {{{"Name", "OA Mixing Box 1"},
                           {"MixedAirNode", "Mixed Air Node 1"},
                           {"ReliefAirStreamNode", "Relief Air Outlet Node 1"},
                           {"ReturnAirStreamNode", "VAV Sys 1 Inlet Node"},
                           {"OASystemName", "OA Sys 1"},
                           {"ControllerListName", "OA Sys 1 Controllers"},
                           {"NameOfAnAirLoopEquipmentList", "OA Sys 1 Equipment"},
                           {"NameOfASystemAvailabilityManagerList", "VAV Sys 1 Avail List"}}});
    d.coolingCoil = WaterCoil(e, true, "Main Cooling Coil 1", "CoolingCoilAvailSched", 720, kAir,
                              {{"CoilWaterInletNode", "Main Cooling Coil 1 Water Inlet Node"},
                               {"CoilWaterOutletNode", "Main Cooling Coil 1 Water Outlet Node"},
                               {"CoilAirOutletNode", "Main Cooling Coil 1 Outlet Node"}});
    d.heatingCoil = WaterCoil(e, false, "Main Heating Coil 1", "ReheatCoilAvailSched", 864, kAir,
                              {{"CoilWaterInletNode", "Main Heating Coil 1 Water Inlet Node"},
                               {"CoilWaterOutletNode", "Main Heating Coil 1 Water Outlet Node"},
                               {"CoilAirOutletNode", "Main Heating Coil 1 Outlet Node"}});
    d.fan = e.Insert("TFan_Simple_VariableVolume", 1008, kAir - 16,
                     {{{"FanName", "Supply Fan 1"},
                       {"AvailableSchedule", "FanAvailSched"},
                       {"FanTotalEfficiency", "0.7"},
                       {"DeltaPressure", "600.0"},
                       {"MaxFlowRate", "autosize"},
                       {"FanPowerMinimumFlowRateInputMethod", "Fraction"},
                       {"FanPowerMinimumFlowFraction", "0.25"},
                       {"FanPowerMinimumAirFlowRate", ""},
                       {"MotorEfficiency", "0.9"},
                       {"MotorInAirstreamFraction", "1.0"},
                       {"FanCoefficient1", "0.35071223"},
                       {"FanCoefficient2", "0.30850535"},
                       {"FanCoefficient3", "-0.54137364"},
                       {"FanCoefficient4", "0.87198823"},
                       {"FanCoefficient5", "0.000"},
                       {"FanOutletNode", "VAV Sys 1 Outlet Node"},
                       {"EndUseSubcategory", ""}}});
}

// The zones' side: the zone splitter, the VAV terminal with its reheat
// coil, the zone group with its equipment list, the return plenum and the
// two air paths. Objects of the zone group are written once per zone, the
// zone's name and "_" in front of their names.
void ZoneSide(Editor& e, Drawn& d) {
    d.zoneSplitter = e.Insert("TZoneSplitter", 1200, kAir,
                              {{{"SplitterName", "Zone Supply Air Splitter 1"},
                                {"OutNum", "1"},
                                {"InletNodeName", "Zone Eq In Node"}}});
    e.Rotate(d.zoneSplitter);
    d.terminal =
        e.Insert("TSingleDuct_VAV_Reheat_CoilHW", 1328, kAir - 16,
                 {{{"NameOfSystem", "VAV Reheat"},
                   {"SystemAvailabilitySchedule", "ReheatCoilAvailSched"},
                   {"DamperAirOutletNode", "Zone Coil Air In Node"},
                   {"UnitAirInletNode", "ATU In Node"},
                   {"MaximumAirFlowRate", "autosize"},
                   {"ZoneMinimumAirFlowInputMethod", "Constant"},
                   {"ConstantMinimumAirFlowFraction", "0.3"},
                   {"FixedMinimumAirFlowRate", ""},
                   {"MinimumAirFlowFractionScheduleName", ""},
                   {"ReheatComponentObject", "Coil:Heating:Water"},
                   {"NameOfReheatComponent", "Zone Coil"},
                   {"MaxReheatWaterFlow", "autosize"},
                   {"MinReheatWaterFlow", "0.0"},
                   {"UnitAirOutletNode", "In Node"},
                   {"ConvergenceTolerance", "0.001"},
                   {"DamperHeatingAction", "NORMAL"},
                   {"CoilName", "Zone Coil"},
                   {"AvailableSchedule", "ReheatCoilAvailSched"},
                   {"UAOfTheCoil", "autosize"},
                   {"MaxWaterFlowRateOfCoil", "autosize"},
                   {"CoilWaterInletNode", "Zone Coil Water In Node"},
                   {"CoilWaterOutletNode", "Zone Coil Water Out Node"},
                   {"CoilAirInletNode", "Zone Coil Air In Node"},
                   {"CoilAirOutletNode", "In Node"},
                   {"CoilPerformanceInputMethod", "UFactorTimesAreaAndDesignWaterFlowRate"},
                   {"NominalCapacity", "autosize"},
                   {"DesignInletWaterTemperature", "82.2"},
                   {"DesignInletAirTemperature", "16.6"},
                   {"DesignOutletWaterTemperature", "71.1"},
                   {"DesignOutletAirTemperature", "32.2"},
                   {"RatedRatioforAirandWaterConvection", ""},
                   {"AirDistributionUnitName", "ATU"},
                   {"AirDistUnitOutletNodeName", "In Node"},
                   {"ComponentName1", "VAV Reheat"}}});
    e.Rotate(d.terminal);
    d.zone = e.Insert("TControlledZoneEquipConfiguration", 1488, kAir - 16,
                      {{{"ZoneGroupName", "VAV Zones"},
                        {"ZoneEquipmentListName", "Eq"},
                        {"ZoneAirExhaustNodes", ""},
                        {"ZoneAirNodeName", "Node"},
                        {"ZoneReturnAirNodeName", "Out Node"}},
                       {},
                       [](plenarium::forms::TPropertyForm& form) { Click(form, "Button4"); }});
    e.Rotate(d.zone);
    d.plenum = e.Insert("TZoneReturnPlenum", 1632, kAir,
                        {{{"ZonePlenumName", "Return-Plenum-1"},
                          {"InNum", "1"},
                          {"OutletNodeName", "PLENUM-1 Out Node"},
                          {"ZoneName", "PLENUM-1"},
                          {"ZoneNodeName", "PLENUM-1 Node"}}});
    e.New("ZoneEquipmentLists",
          {{{"Name", "Eq"}}, Rows({{"ZoneHVAC:AirDistributionUnit", "ATU", "1", "1"}})});
    e.New("AirLoopHVAC_SupplyPaths",
          {{{"Name", "Zone Supply Air Path 1"}, {"SupplyAirPathInletNodeName", "Zone Eq In Node"}},
           Rows({{"AirLoopHVAC:ZoneSplitter", "Zone Supply Air Splitter 1"}})});
    e.New("AirLoopHVAC_ReturnPaths",
          {{{"Name", "ReturnAirPath1"}, {"ReturnAirPathOutletNodeName", "PLENUM-1 Out Node"}},
           Rows({{"AirLoopHVAC:ReturnPlenum", "Return-Plenum-1"}})});
}

// Air links between devices: each inlet takes the outlet's node name. The
// loop closes by node names: the fan's outlet and the splitter's inlet, the
// plenum's outlet and the mixer's return inlet, are the loop's, not linked.
void AirLinks(Editor& e, const Drawn& d) {
    e.Link(d.oaHeatingCoil, 0, d.oaCoolingCoil, 0);
    e.Link(d.oaCoolingCoil, 0, d.oaMixer, 1);
    e.Link(d.oaMixer, 0, d.coolingCoil, 0);
    e.Link(d.coolingCoil, 0, d.heatingCoil, 0);
    e.Link(d.heatingCoil, 0, d.fan, 0);
    e.Link(d.zoneSplitter, 0, d.terminal, 0);
    e.Link(d.terminal, 0, d.zone, 0);  // the zone's inlet takes "In Node"
    e.Link(d.zone, 0, d.plenum, 0);
}

// The air loop's objects: its branch, controllers, outdoor-air system lists,
// availability, setpoint managers and the loop.
void AirLoop(Editor& e, const Drawn& d) {
    e.New("SystemAvailabilityManager_Scheduleds",
          {{{"Name", "VAV Sys 1 Avail"}, {"ScheduleName", "FanAvailSched"}}});
    e.New("SystemAvailabilityManagerLists",
          {{{"Name", "VAV Sys 1 Avail List"}},
           Rows({{"AvailabilityManager:Scheduled", "VAV Sys 1 Avail"}})});
    e.New("Branches",
          {{{"BranchName", "VAV Sys 1 Main Branch"}, {"MaximumBranchFlowRate", "autosize"}},
           Rows({Component("AirLoopHVAC:OutdoorAirSystem", "OA Sys 1", Editor::Inlet(d.oaMixer, 0),
                           Editor::Outlet(d.oaMixer, 0), "PASSIVE"),
                 Component("Coil:Cooling:Water", d.coolingCoil, 0, "PASSIVE"),
                 Component("Coil:Heating:Water", d.heatingCoil, 0, "PASSIVE"),
                 Component("Fan:VariableVolume", d.fan, 0, "ACTIVE")})});
    e.New("BranchLists",
          {{{"BranchListName", "VAV Sys 1 Branches"}}, Rows({{"VAV Sys 1 Main Branch"}})});

    // The outdoor-air system's equipment in the order the air passes it.
    e.New("AirLoopEquipmentLists", {{{"Name", "OA Sys 1 Equipment"}},
                                    Rows({{"Coil:Heating:Water", "OA Heating Coil 1"},
                                          {"Coil:Cooling:Water", "OA Cooling Coil 1"},
                                          {"OutdoorAir:Mixer", "OA Mixing Box 1"}})});
    e.New("OutsideAirInletNodeLists", {{}, Rows({{"OutsideAirInletNodes"}})});
    e.New("NodeLists", {{{"NodeListName", "OutsideAirInletNodes"}},
                        Rows({{Editor::Inlet(d.oaHeatingCoil, 0)}})});

    // Water coil controllers: each sets its coil's water flow to meet the
    // setpoint of its sensor node.
    for (const auto& [name, action, sensor, coil] :
         {std::tuple{"OA HC Controller 1", "Normal", Editor::Outlet(d.oaHeatingCoil, 0),
                     d.oaHeatingCoil},
          std::tuple{"OA CC Controller 1", "Reverse", Editor::Outlet(d.oaCoolingCoil, 0),
                     d.oaCoolingCoil},
          std::tuple{"Central Cooling Coil Controller 1", "Reverse", Editor::Outlet(d.fan, 0),
                     d.coolingCoil},
          std::tuple{"Central Heating Coil Controller 1", "Normal", Editor::Outlet(d.fan, 0),
                     d.heatingCoil}})
        e.New("Controller_Simples", {{{"Name", name},
                                      {"ControlVariable", "Temperature"},
                                      {"Action", action},
                                      {"ActuatorVariable", "FLOW"},
                                      {"ControlNode", sensor},
                                      {"ActuatorNode", Editor::Inlet(coil, 1)},
                                      {"ControllerConvergenceTorerance", "0.002"},
                                      {"MaxActuatorFlow", "autosize"},
                                      {"MinActuatorFlow", "0.0"}}});
    e.New("Controller_OutsideAirs", {{{"Name", "OA Controller 1"},
                                      {"ReliefAirOutletNodeName", Editor::Outlet(d.oaMixer, 1)},
                                      {"ReturnAirNodeName", Editor::Inlet(d.oaMixer, 0)},
                                      {"MixedAirNodeName", Editor::Outlet(d.oaMixer, 0)},
                                      {"ActuatorNodeName", Editor::Inlet(d.oaHeatingCoil, 0)},
                                      {"MinimumOutdoorAirFlowRate", "autosize"},
                                      {"MaximumOutdoorAirFlowRate", "autosize"},
                                      {"EconomizerControlType", "NoEconomizer"},
                                      {"EconomizerControlActionType", "ModulateFlow"},
                                      {"EconomizerMaximumLimitDryBulbTemperature", "19."},
                                      {"EconomizerMinimumLimitDryBulbTemperature", "4.6"},
                                      {"LockoutType", "NoLockout"},
                                      {"MinimumLimitType", "FixedMinimum"},
                                      {"MinimumOutdoorAirScheduleName", "Min OA Sched"}}});
    e.New("ControllerLists",
          {{{"Name", "VAV Sys 1 Controllers"}},
           Rows({{"Controller:WaterCoil", "Central Cooling Coil Controller 1"},
                 {"Controller:WaterCoil", "Central Heating Coil Controller 1"}})});
    e.New("ControllerLists", {{{"Name", "OA Sys 1 Controllers"}},
                              Rows({{"Controller:OutdoorAir", "OA Controller 1"},
                                    {"Controller:WaterCoil", "OA CC Controller 1"},
                                    {"Controller:WaterCoil", "OA HC Controller 1"}})});

    for (const auto& [name, schedule, node] :
         {std::tuple{"Supply Air Temp Manager 1", "Seasonal Reset Supply Air Temp Sch",
                     Editor::Outlet(d.fan, 0)},
          std::tuple{"OA Air Temp Manager 1", "OA Cooling Supply Air Temp Sch",
                     Editor::Outlet(d.oaCoolingCoil, 0)},
          std::tuple{"OA Air Temp Manager 2", "OA Heating Supply Air Temp Sch",
                     Editor::Outlet(d.oaHeatingCoil, 0)}})
        e.New("SetPointManager_Schedules", {{{"Name", name},
                                             {"ControlVariable", "Temperature"},
                                             {"ScheduleName", schedule},
                                             {"NameOfTheSetPointNodeOrNodeList", node}}});
    e.New("SetPointManager_MixedAirs",
          {{{"Name", "Mixed Air Temp Manager 1"},
            {"ControlVariable", "Temperature"},
            {"ReferenceSetPointNodeName", Editor::Outlet(d.fan, 0)},
            {"FanInletNodeName", Editor::Inlet(d.fan, 0)},
            {"FanOutletNodeName", Editor::Outlet(d.fan, 0)},
            {"NameOfTheSetPointNodeOrNodeList", Editor::Outlet(d.oaMixer, 0)}}});

    e.New("AirPrimaryLoops",
          {{{"LoopName", "VAV Sys 1"},
            {"ControllerListName", "VAV Sys 1 Controllers"},
            {"SystemAvailabilityManagerListName", "VAV Sys 1 Avail List"},
            {"PrimaryAirDesignVolumetricFlowRate", "autosize"},
            {"AirLoopBranchListName", "VAV Sys 1 Branches"},
            {"AirLoopConnectorListName", ""},
            {"ReturnairAirloopInletNode", Editor::Inlet(d.oaMixer, 0)},
            {"ZoneEquipGroupOutLetNode", Editor::Outlet(d.plenum, 0)},
            {"SupplyAirPathZoneEquipGroupInletNode", Editor::Inlet(d.zoneSplitter, 0)},
            {"AirLoopOutletNodes", Editor::Outlet(d.fan, 0)}}});
}

// ---- the plant ----------------------------------------------------------

TGraphNode* Pipe(Editor& e, const std::string& name, const std::string& in, const std::string& out,
                 int x, int y) {
    return e.Insert("TPipe_Adiabatic", x, y,
                    {{{"Name", name}, {"InletNodeName", in}, {"OutletNodeName", out}}});
}

TGraphNode* Pump(Editor& e, const std::string& name, const std::string& in, const std::string& out,
                 const std::string& schedule, int x, int y) {
    return e.Insert("TPump_VariableSpeed", x, y - 16,
                    {{{"PumpName", name},
                      {"InletNode", in},
                      {"OutletNode", out},
                      {"RatedVolumetricFlowRate", "autosize"},
                      {"RatedPumpHead", "179352"},
                      {"RatedPowerConsumption", "autosize"},
                      {"MotorEfficiency", "0.9"},
                      {"FractionOfMotorInefficienciesToFluidStream", "0.0"},
                      {"Coefficient1OfThePartLoadPerformanceCurve", "0"},
                      {"Coefficient2OfThePartLoadPerformanceCurve", "1"},
                      {"Coefficient3OfThePartLoadPerformanceCurve", "0"},
                      {"Coefficient4OfThePartLoadPerformanceCurve", "0"},
                      {"MinFlowRateWhileOperatingInVariableFlowCapacity", "0"},
                      {"PumpControlType", "INTERMITTENT"},
                      {"PumpFlowRateScheduleName", schedule}}});
}

// A splitter or mixer with `n` ports on its many side, turned to face the
// flow, its single port at (x, y).
TGraphNode* Connector(Editor& e, bool splitter, const std::string& name, int n, int x, int y) {
    const std::string count = std::to_string(n);
    TGraphNode* c = splitter ? e.Insert("TMySplitter", x + 16, y - n / 2 * 16,
                                        {{{"SplitterName", name}, {"OutNum", count}}})
                             : e.Insert("TMixer", x - 48, y - n / 2 * 16,
                                        {{{"MixerName", name}, {"InNum", count}}});
    e.Rotate(c);
    return c;
}

// One side of a plant loop: the first component (pump or inlet pipe), a
// splitter to the parallel branches, a mixer, an outlet pipe; each
// component on a branch of its own, in the order of `branches`.
struct Side {
    std::string branchList, connectorList, splitter, mixer;
    TGraphNode* first;
    std::string firstBranch, firstType, firstControl;
    // The parallel branches: name, component type, node, water port, control.
    struct Parallel {
        std::string branch, type;
        TGraphNode* node;
        int port;
        std::string control;
        std::string component = {};  // its name when not the node's
    };
    std::vector<Parallel> parallel;
    TGraphNode* last;
    std::string lastBranch;
    TPoint splitterAt, mixerAt;  // their single ports
    TGraphNode* splitterNode = nullptr;
    TGraphNode* mixerNode = nullptr;
};

void PlaceConnectors(Editor& e, Side& s) {
    const int n = static_cast<int>(s.parallel.size());
    s.splitterNode = Connector(e, true, s.splitter, n, s.splitterAt.X, s.splitterAt.Y);
    s.mixerNode = Connector(e, false, s.mixer, n, s.mixerAt.X, s.mixerAt.Y);
}

void LinkSide(Editor& e, const Side& s) {
    e.Link(s.first, 0, s.splitterNode, 0);
    for (size_t i = 0; i < s.parallel.size(); ++i) {
        const int k = static_cast<int>(i);
        e.Link(s.splitterNode, k, s.parallel[i].node, s.parallel[i].port);
        e.Link(s.parallel[i].node, s.parallel[i].port, s.mixerNode, k);
    }
    e.Link(s.mixerNode, 0, s.last, 0);
}

// The side's branches, branch list and connector list.
void SideObjects(Editor& e, const Side& s) {
    Members branches{{s.firstBranch}};
    e.New("Branches", {{{"BranchName", s.firstBranch}, {"MaximumBranchFlowRate", "0"}},
                       Rows({Component(s.firstType, s.first, 0, s.firstControl)})});
    for (const Side::Parallel& p : s.parallel) {
        branches.push_back({p.branch});
        e.New("Branches", {{{"BranchName", p.branch}, {"MaximumBranchFlowRate", "0"}},
                           Rows({Component(p.type, p.node, p.port, p.control, p.component)})});
    }
    branches.push_back({s.lastBranch});
    e.New("Branches", {{{"BranchName", s.lastBranch}, {"MaximumBranchFlowRate", "0"}},
                       Rows({Component("Pipe:Adiabatic", s.last, 0, "PASSIVE")})});
    e.New("BranchLists", {{{"BranchListName", s.branchList}}, Rows(branches)});
    e.New("ConnectorLists", {{{"ConnectorListName", s.connectorList},
                              {"TypeOfConnector1", "Connector:Splitter"},
                              {"NameOfConnector1", s.splitter},
                              {"TypeOfConnector2", "Connector:Mixer"},
                              {"NameOfConnector2", s.mixer}}});
}

// The loop's operation: its one machine on a load range, always on.
void Operation(Editor& e, const std::string& category, const std::string& type,
               const std::string& scheme, const std::string& operation, const std::string& limit,
               const std::string& list, const std::string& machineType,
               const std::string& machine) {
    e.New("PlantEquipmentLists", {{{"EquipListName", list}}, Rows({{machineType, machine}})});
    e.New(category, {{{"Name", operation}}, Rows({{"0", limit, list}})});
    e.New("PlantOperationSchemes",
          {{{"PlantOperationSchemeName", scheme}}, Rows({{type, operation, "PlantOnSched"}})});
}

void SetpointManager(Editor& e, const std::string& name, const std::string& schedule,
                     const std::string& node) {
    e.New("SetPointManager_Schedules", {{{"Name", name},
                                         {"ControlVariable", "Temperature"},
                                         {"ScheduleName", schedule},
                                         {"NameOfTheSetPointNodeOrNodeList", node}}});
}

void PlantLoopObject(Editor& e, const std::string& name, const std::string& scheme,
                     const Side& supply, const Side& demand, const std::string& maxTemperature,
                     const std::string& minTemperature, const std::string& distribution,
                     const std::string& availability) {
    e.New("PlantLoops", {{{"LoopName", name},
                          {"FluidType", "Water"},
                          {"PlantOperationSchemeListName", scheme},
                          {"LoopTempSetpointNodeName", Editor::Outlet(supply.last, 0)},
                          {"MaximumLoopTemp", maxTemperature},
                          {"MinimumLoopTemp", minTemperature},
                          {"MaximumLoopVolumetricFlowRate", "autosize"},
                          {"MinimumLoopVolumetricFlowRate", "0.0"},
                          {"VolumeOfThePlantLoop", ""},
                          {"PlantSideInletNodeName", Editor::Inlet(supply.first, 0)},
                          {"PlantSideOutletNodeName", Editor::Outlet(supply.last, 0)},
                          {"PlantSideBranchListName", supply.branchList},
                          {"PlantSideConnectorListName", supply.connectorList},
                          {"DemandSideInletNodeName", Editor::Inlet(demand.first, 0)},
                          {"DemandSideOutletNodeName", Editor::Outlet(demand.last, 0)},
                          {"DemandSideBranchListName", demand.branchList},
                          {"DemandSideConnectorListName", demand.connectorList},
                          {"LoadDistributionScheme", distribution},
                          {"SystemAvailabilityManagerList", availability}}});
}

// Where the plant lies: the demand sides' headers above and below the air
// loop, the supply sides at the bottom.
constexpr int kHotSupply = 880, kChilledSupply = 1040;

// A supply side's names, as the example gives them.
struct SupplyNames {
    std::string branchList, connectorList, splitter, mixer;
    std::string inletBranch, machineBranch, bypassBranch;
    std::array<std::string, 3> bypass, outlet;  // pipes: name, inlet and outlet node
    std::string outletBranch;
    std::string active;  // the letter case of the example's control type
};

// A supply side laid out on the row `y`: the pump, a splitter to the machine
// above a bypass pipe, a mixer and the outlet pipe.
Side SupplySide(Editor& e, const SupplyNames& n, TGraphNode* pump, TGraphNode* machine,
                const std::string& machineType, int y) {
    Side s{n.branchList,
           n.connectorList,
           n.splitter,
           n.mixer,
           pump,
           n.inletBranch,
           "Pump:VariableSpeed",
           n.active,
           {{n.machineBranch, machineType, machine, 0, n.active},
            {n.bypassBranch, "Pipe:Adiabatic",
             Pipe(e, n.bypass[0], n.bypass[1], n.bypass[2], 304, y + 80), 0, "BYPASS"}},
           Pipe(e, n.outlet[0], n.outlet[1], n.outlet[2], 560, y),
           n.outletBranch,
           {176, y},
           {480, y}};
    PlaceConnectors(e, s);
    return s;
}

struct Plant {
    Side supply, demand;
    TGraphNode* machine;  // the boiler or the chiller
};

Plant HotWaterNodes(Editor& e, const Drawn& d) {
    TGraphNode* pump =
        Pump(e, "HW Circ Pump", "HW Supply Inlet Node", "HW Pump Outlet Node", "", 64, kHotSupply);
    TGraphNode* boiler = e.Insert("TBoiler_Simple", 304, kHotSupply - 64,
                                  {{{"BoilerName", "Central Boiler"},
                                    {"FuelType", "NaturalGas"},
                                    {"NominalCapacity", "autosize"},
                                    {"TheoreticalBoilerEfficiency", "0.8"},
                                    {"NormalizedBoilerEfficiencyCurveName", "BoilerEfficiency"},
                                    {"DesignBoilerWaterOutletTemp", "81."},
                                    {"MaxDesignBoilerWaterFlowRate", "autosize"},
                                    {"MinimumPartLoadRatio", "0.0"},
                                    {"MaximumPartLoadRatio", "1.2"},
                                    {"OptPartLoadRatio", "1.0"},
                                    {"BoilerWaterInletNode", "Central Boiler Inlet Node"},
                                    {"BoilerWaterOutletNode", "Central Boiler Outlet Node"},
                                    {"TempUpperLimitWaterOutlet", "100."},
                                    {"BoilerFlowMode", "VariableFlow"},
                                    {"ParasiticElectricLoad", ""},
                                    {"SizingFactor", ""}}});
    const Side supply =
        SupplySide(e,
                   {.branchList = "Heating Supply Side Branches",
                    .connectorList = "Heating Supply Side Connectors",
                    .splitter = "Heating Supply Splitter",
                    .mixer = "Heating Supply Mixer",
                    .inletBranch = "Heating Supply Inlet Branch",
                    .machineBranch = "Central Boiler Branch",
                    .bypassBranch = "Heating Supply Bypass Branch",
                    .bypass = {"Heating Supply Side Bypass", "Heating Supply Bypass Inlet Node",
                               "Heating Supply Bypass Outlet Node"},
                    .outlet = {"Heating Supply Outlet", "Heating Supply Exit Pipe Inlet Node",
                               "HW Supply Outlet Node"},
                    .outletBranch = "Heating Supply Outlet Branch",
                    .active = "ACTIVE"},
                   pump, boiler, "Boiler:HotWater", kHotSupply);

    Side demand{"Heating Demand Side Branches",
                "Heating Demand Side Connectors",
                "Heating Demand Splitter",
                "Heating Demand Mixer",
                Pipe(e, "Heating Demand Inlet Pipe", "HW Demand Inlet Node",
                     "HW Demand Entrance Pipe Outlet Node", 32, 112),
                "Heating Demand Inlet Branch",
                "Pipe:Adiabatic",
                "PASSIVE",
                {{"Reheat Branch", "Coil:Heating:Water", d.terminal, 1, "ACTIVE",
                  d.terminal->Data()->GetProp("NameOfReheatComponent")},
                 {"OA Heating Coil Branch", "Coil:Heating:Water", d.oaHeatingCoil, 1, "ACTIVE"},
                 {"Main Heating Coil 1 Branch", "Coil:Heating:Water", d.heatingCoil, 1, "ACTIVE"},
                 {"Heating Demand Bypass Branch", "Pipe:Adiabatic",
                  Pipe(e, "Heating Demand Bypass", "Heating Demand Bypass Inlet Node",
                       "Heating Demand Bypass Outlet Node", 1040, 656),
                  0, "BYPASS"}},
                Pipe(e, "Heating Demand Outlet Pipe", "HW Demand Exit Pipe Inlet Node",
                     "HW Demand Outlet Node", 1824, 608),
                "Heating Demand Outlet Branch",
                {144, 112},
                {1760, 608}};
    PlaceConnectors(e, demand);
    return {supply, demand, boiler};
}

void HotWaterObjects(Editor& e, const Plant& p) {
    e.New("Curve_Quadratics", {{{"Name", "BoilerEfficiency"},
                                {"Coeff1Constant", "1.0"},
                                {"Coeff2X", "0.0"},
                                {"Coeff3Xxx2", "0.0"},
                                {"MinimumValueOfX", "0"},
                                {"MaximumValueOfX", "1"},
                                {"InputUnitTypeforX", ""},
                                {"OutputUnitType", ""}}});
    SideObjects(e, p.supply);
    SideObjects(e, p.demand);

    Operation(e, "HeatingLoadRangeBasedOperations", "PlantEquipmentOperation:HeatingLoad",
              "Hot Loop Operation", "Central Boiler Only", "1000000", "heating plant",
              "Boiler:HotWater", "Central Boiler");
    SetpointManager(e, "Central Boiler Setpoint Manager", "HW Loop Temp Schedule",
                    Editor::Outlet(p.machine, 0));
    SetpointManager(e, "Hot Water Loop Setpoint Manager", "HW Loop Temp Schedule",
                    Editor::Outlet(p.supply.last, 0));
    PlantLoopObject(e, "Hot Water Loop", "Hot Loop Operation", p.supply, p.demand, "100", "10",
                    "Sequential", "");
}

Plant ChilledWaterNodes(Editor& e, const Drawn& d) {
    TGraphNode* pump = Pump(e, "CW Circ Pump", "CW Supply Inlet Node", "CW Pump Outlet Node",
                            "CoolingPumpAvailSched", 64, kChilledSupply);
    TGraphNode* chiller =
        e.Insert("TChiller_Electric", 304, kChilledSupply - 32,
                 {{{"ChillerName", "Central Chiller"},
                   {"CondenserType", "AirCooled"},
                   {"NominalCapacity", "autosize"},
                   {"COP", "3.2"},
                   {"PlantSideInletNode", "Central Chiller Inlet Node"},
                   {"PlantSideOutletNode", "Central Chiller Outlet Node"},
                   {"CondenserSideInletNode", "Central Chiller Condenser Inlet Node"},
                   {"CondenserSideOutletNode", "Central Chiller Condenser Outlet Node"},
                   {"MinimumPartLoadRatio", "0.0"},
                   {"MaximumPartLoadRatio", "1.0"},
                   {"OptPartLoadRatio", "0.65"},
                   {"TempDesignCondenserInlet", "35.0"},
                   {"TempRiseCoefficient", "2.778"},
                   {"TempDesignEvaporatorOutlet", "6.67"},
                   {"DesignEvaporatorVolumetricWaterFlowRate", "autosize"},
                   {"DesignCondenserVolumetricWaterFlowRate", "autosize"},
                   {"Coefficient1OfTheCapacityRatioCurve", "0.9949"},
                   {"Coefficient2OfTheCapacityRatioCurve", "-0.045954"},
                   {"Coefficient3OfTheCapacityRatioCurve", "-0.0013543"},
                   {"Coefficient1OfThePowerRatioCurve", "2.333"},
                   {"Coefficient2OfThePowerRatioCurve", "-1.975"},
                   {"Coefficient3OfThePowerRatioCurve", "0.6121"},
                   {"Coefficient1OfTheFullLoadRatioCurve", "0.03303"},
                   {"Coefficient2OfTheFullLoadRatioCurve", "0.6852"},
                   {"Coefficient3OfTheFullLoadRatioCurve", "0.2818"},
                   {"TempLowerLimitEvaporatorOutlet", "5"},
                   {"ChillerFlowMode", "VariableFlow"},
                   {"DesignHeatRecoveryWaterFlowRate", ""},
                   {"SizingFactor", ""},
                   {"BasinHeaterCapacity", ""},
                   {"BasinHeaterSetpointTemperature", ""}}});
    const Side supply =
        SupplySide(e,
                   {.branchList = "Cooling Supply Side Branches",
                    .connectorList = "Cooling Supply Side Connectors",
                    .splitter = "CW Loop Splitter",
                    .mixer = "CW Loop Mixer",
                    .inletBranch = "CW Pump Branch",
                    .machineBranch = "Central Chiller Branch",
                    .bypassBranch = "Cooling Supply Bypass Branch",
                    .bypass = {"Supply Side Bypass", "CW Supply Bypass Inlet Node",
                               "CW Supply Bypass Outlet Node"},
                    .outlet = {"Supply Side Outlet Pipe", "Supply Side Exit Pipe Inlet Node",
                               "CW Supply Outlet Node"},
                    .outletBranch = "Cooling Supply Outlet",
                    .active = "Active"},
                   pump, chiller, "Chiller:Electric", kChilledSupply);

    Side demand{"Cooling Demand Side Branches",
                "Cooling Demand Side Connectors",
                "CW Demand Splitter",
                "CW Demand Mixer",
                Pipe(e, "Cooling Demand Side Inlet Pipe", "CW Demand Inlet Node",
                     "CW Demand Entrance Pipe Outlet Node", 32, 240),
                "Cooling Demand Inlet",
                "Pipe:Adiabatic",
                "PASSIVE",
                {{"Cooling Coil Branch", "Coil:Cooling:Water", d.coolingCoil, 1, "Active"},
                 {"OA Cooling Coil Branch", "Coil:Cooling:Water", d.oaCoolingCoil, 1, "Active"},
                 {"Cooling Demand Bypass Branch", "Pipe:Adiabatic",
                  Pipe(e, "Cooling Demand Side Bypass", "CW Demand Bypass Inlet Node",
                       "CW Demand Bypass Outlet Node", 1040, 784),
                  0, "BYPASS"}},
                Pipe(e, "CW Demand Side Outlet Pipe", "CW Demand Exit Pipe Inlet Node",
                     "CW Demand Outlet Node", 1824, 736),
                "Cooling Demand Outlet",
                {144, 240},
                {1760, 736}};
    PlaceConnectors(e, demand);
    return {supply, demand, chiller};
}

void ChilledWaterObjects(Editor& e, const Drawn& d, const Plant& p) {
    // The air-cooled condenser draws outdoor air at the weather file's
    // temperature (no height correction).
    e.New("OutsideAirNodes",
          {{{"Name", Editor::Inlet(p.machine, 1)}, {"HeightAboveGround", "-1.0"}}});
    SideObjects(e, p.supply);
    SideObjects(e, p.demand);

    Operation(e, "CoolingLoadRangeBasedOperations", "PlantEquipmentOperation:CoolingLoad",
              "CW Loop Operation", "Central Chiller Only", "900000", "Cooling Plant",
              "Chiller:Electric", "Central Chiller");
    SetpointManager(e, "Central Chiller Setpoint Manager", "CW Loop Temp Schedule",
                    Editor::Outlet(p.machine, 0));
    SetpointManager(e, "Chilled Water Loop Setpoint Manager", "CW Loop Temp Schedule",
                    Editor::Outlet(p.supply.last, 0));
    // The chiller rests while the outdoor air is below 2 C.
    e.New("SystemAvailabilityManager_LowTemperatureTurnOffs",
          {{{"Name", "CW Low Temp Limit"},
            {"SensorNode", Editor::Inlet(d.oaHeatingCoil, 0)},
            {"Temperature", "2.0"},
            {"ApplicabilityScheduleName", "CoolingPumpAvailSched"}}});
    e.New("SystemAvailabilityManagerLists",
          {{{"Name", "CW Avail List"}},
           Rows({{"AvailabilityManager:LowTemperatureTurnOff", "CW Low Temp Limit"}})});
    PlantLoopObject(e, "Chilled Water Loop", "CW Loop Operation", p.supply, p.demand, "98", "1",
                    "SEQUENTIAL", "CW Avail List");
}
}  // namespace

const std::vector<std::string>& FiveZones() {
    static const std::vector<std::string> zones = {"SPACE1-1", "SPACE2-1", "SPACE3-1", "SPACE4-1",
                                                   "SPACE5-1"};
    return zones;
}

void DrawFiveZoneSystem(Editor& e) {
    Schedules(e);
    Thermostats(e);
    Sizing(e);
    // Every node first, so each link is routed around all of them.
    Drawn d{};
    AirHandler(e, d);
    ZoneSide(e, d);
    const Plant hot = HotWaterNodes(e, d);
    const Plant chilled = ChilledWaterNodes(e, d);
    AirLinks(e, d);
    for (const Side* side : {&hot.supply, &hot.demand, &chilled.supply, &chilled.demand})
        LinkSide(e, *side);
    AirLoop(e, d);
    HotWaterObjects(e, hot);
    ChilledWaterObjects(e, d, chilled);
}

}  // namespace e2e
