/*
 * Builds a complete five-zone variable-air-volume building in the editor: an air loop with reheat
 * terminals, a boiler loop and a chiller loop. Schedules, thermostats and sizing are entered
 * directly through the Editor; the rest is first assembled as plain data, namely parts to place,
 * wires between their ports and objects to make afterwards, and handed to Drawing in one go.
 * Wires, branches, In and Out refer to a part by its short id, such as "oa mixer", while the
 * objects refer to each other by their written names, so a changed id or name has to be changed at
 * both ends. The builders outside the unnamed namespace take positions and varying values as
 * arguments, so another drawing can use them too.
 */
#include "five_zone_system.h"

#include <gtest/gtest.h>

#include <array>

#include "editor_driver.h"
#include "system_drawing.h"

namespace e2e {

namespace {

// ---- schedules, thermostats and sizing ----------------------------------

void Schedule(Editor& e, const std::string& name, const std::string& type,
              std::vector<std::string> lines) {
    // An entry holds the named fields first and list rows second. A schedule has no rows, so that
    // part stays empty and its lines go in the third.
    e.New("Schedules",
          {{{"Name", name}, {"ScheduleType", type}}, {}, ScheduleLines(std::move(lines))});
}

// One period, one day rule and one value: AllYear("12.8") gives "Through: 12/31", "For: AllDays",
// "Until: 24:00,12.8". The value is pasted in as text, so "82" and "7.22" are written just as the
// caller spells them.
std::vector<std::string> AllYear(const std::string& value) {
    return {"Through: 12/31", "For: AllDays", "Until: 24:00," + value};
}

// On from 6:00 to 20:00 on weekdays and on the design days; `winter` and
// `summer` from April to September, on all year round besides.
std::vector<std::string> OfficeHours(bool seasonal) {
    // Each "Through" opens a period that needs day rules of its own. The seasonal form closes the
    // first period, to 3/31, at once and leaves the second, to 9/30, open for the weekday rules
    // below; the plain form leaves its single period, to 12/31, open for the same rules.
    std::vector<std::string> lines;
    if (seasonal)
        lines = {"Through: 3/31", "For: AllDays", "Until: 24:00,1.0", "Through: 9/30"};
    else
        lines = {"Through: 12/31"};
    // "Until" gives the end of an interval, so the weekdays read 0.0 up to 6:00, 1.0 from 6:00 to
    // 20:00 and 0.0 up to midnight. "AllOtherDays" has to come last, since it takes whatever days
    // the rules before it leave, here the weekends and holidays.
    for (const char* line : {"For: WeekDays", "Until: 6:00,0.0", "Until: 20:00,1.0",
                             "Until: 24:00,0.0", "For: SummerDesignDay WinterDesignDay",
                             "Until: 24:00,1.0", "For: AllOtherDays", "Until: 24:00,0.0"})
        lines.push_back(line);
    // The open period ended on 9/30, so the rest of the year needs a last period; without it the
    // schedule would not reach 12/31.
    if (seasonal)
        for (const char* line : {"Through: 12/31", "For: AllDays", "Until: 24:00,1.0"})
            lines.push_back(line);
    return lines;
}

// A thermostat's setpoints: `day` from 6:00 to 20:00 on weekdays, `night`
// otherwise; the design days hold `summer` and `winter` all day.
std::vector<std::string> Setpoints(const std::string& day, const std::string& night,
                                   const std::string& summer, const std::string& winter) {
    // With the heating values ("22.2", "16.7", "16.7", "22.2") a weekday holds 16.7 until 6:00,
    // 22.2 until 20:00 and 16.7 until midnight, while the summer design day holds 16.7 and the
    // winter one 22.2. The arguments are four strings in the order day, night, summer, winter, so
    // a swapped pair still compiles.
    return {"Through: 12/31",        "For: SummerDesignDay",   "Until: 24:00," + summer,
            "For: WinterDesignDay",  "Until: 24:00," + winter, "For: WeekDays",
            "Until: 6:00," + night,  "Until: 20:00," + day,    "Until: 24:00," + night,
            "For: WeekEnds Holiday", "Until: 24:00," + night,  "For: AllOtherDays",
            "Until: 24:00," + night};
}

// These names are the only tie between a schedule and its users: the coils, fan, pumps,
// thermostats and setpoint managers below repeat them as text.
void Schedules(Editor& e) {
    // The heating setpoint drops to its night value on the summer design day, and the cooling
    // setpoint two lines down rises to its night value of 29.4 on the winter one. Each design day
    // is thus sized for its own kind of load. On a normal weekday the band between the two is 22.2
    // to 23.9.
    Schedule(e, "Htg-SetP-Sch", "Temperature", Setpoints("22.2", "16.7", "16.7", "22.2"));
    Schedule(e, "PlenumHtg-SetP-Sch", "Temperature", AllYear("12.8"));
    Schedule(e, "Clg-SetP-Sch", "Temperature", Setpoints("23.9", "29.4", "23.9", "29.4"));
    Schedule(e, "PlenumClg-SetP-Sch", "Temperature", AllYear("40.0"));
    // The values select the thermostat's control type: 1 is single heating, 2 single cooling and 4
    // dual setpoint with deadband. Every type that occurs here needs a matching row in each zone's
    // thermostat, so a new value also needs a new row in Thermostats.
    Schedule(e, "Zone Control Type Sched", "Control Type",
             {"Through: 12/31", "For: SummerDesignDay", "Until: 24:00,2", "For: WinterDesignDay",
              "Until: 24:00,1", "For: AllOtherDays", "Until: 24:00,4"});
    // The outdoor-air controller multiplies its minimum flow by this: 2 percent at night, all of
    // it from 6:00 to 20:00 on weekdays. The design days are not named, so they fall under
    // "AllOtherDays" and hold 0.02.
    Schedule(e, "Min OA Sched", "Fraction",
             {"Through: 12/31", "For: Weekdays", "Until: 6:00,0.02", "Until: 20:00,1.0",
              "Until: 24:00,0.02", "For: AllOtherDays", "Until: 24:00,0.02"});
    // Both the supply fan and the air loop's availability manager name this schedule, so they
    // switch together.
    Schedule(e, "FanAvailSched", "Fraction", OfficeHours(true));
    // The outdoor-air heating coil uses this schedule as well as the cooling coils, so a change
    // here reaches all three.
    Schedule(e, "CoolingCoilAvailSched", "Fraction", OfficeHours(false));
    // Named by the chilled water pump and by the low-temperature turn-off of the same loop.
    Schedule(e, "CoolingPumpAvailSched", "Fraction", AllYear("1.0"));
    Schedule(e, "ReheatCoilAvailSched", "Fraction", OfficeHours(true));
    Schedule(e, "CW Loop Temp Schedule", "Temperature", AllYear("7.22"));
    Schedule(e, "HW Loop Temp Schedule", "Temperature", AllYear("82"));
    Schedule(e, "PlantOnSched", "Fraction", AllYear("1.0"));
    // The supply air setpoint at the fan's outlet: 13.0 from April to September and 16.0 in the
    // rest of the year. The three periods follow on without a gap up to 12/31.
    Schedule(e, "Seasonal Reset Supply Air Temp Sch", "Temperature",
             {"Through: 3/31", "For: AllDays", "Until: 24:00,16.0", "Through: 9/30", "For: AllDays",
              "Until: 24:00,13.0", "Through: 12/31", "For: AllDays", "Until: 24:00,16.0"});
    // The two outdoor-air coils stand in series, so their setpoints are kept apart: the heating
    // coil works only on air below 4.5 and the cooling coil only on air above 11.5. Between the
    // two neither acts, and they cannot work against each other.
    Schedule(e, "OA Cooling Supply Air Temp Sch", "Temperature", AllYear("11.5"));
    Schedule(e, "OA Heating Supply Air Temp Sch", "Temperature", AllYear("4.5"));
}

// Works upwards from the schedules: single setpoints, then the dual setpoint, then the zones'
// thermostats, so that what an object names has been made before it.
void Thermostats(Editor& e) {
    for (const auto& [category, name, schedule] :
         {std::tuple{"SingleHeatingSetpoints", "HeatingSetpoint", "Htg-SetP-Sch"},
          std::tuple{"SingleCoolingSetpoints", "CoolingSetpoint", "Clg-SetP-Sch"},
          std::tuple{"SingleHeatingSetpoints", "PlenumHeatingSetpoint", "PlenumHtg-SetP-Sch"},
          std::tuple{"SingleCoolingSetpoints", "PlenumCoolingSetpoint", "PlenumClg-SetP-Sch"}})
        e.New(category, {{{"Name", name}, {"SetpointTemperatureScheduleName", schedule}}});
    // The dual setpoint reads the same two schedules as the single ones, so a switch of control
    // type changes which limits apply but not their values.
    e.New("DualSetpointWithDeadbands",
          {{{"Name", "DualSetPoint"},
            {"HeatingSetpointTemperatureScheduleName", "Htg-SetP-Sch"},
            {"CoolingSetpointTemperatureScheduleName", "Clg-SetP-Sch"}}});
    // Each zone gets three rows, one for every control type its schedule can ask for. On the
    // summer design day the schedule gives 2, which picks the single cooling setpoint and so 23.9
    // all day.
    for (const std::string& zone : FiveZones())
        e.New("ZoneControl_Thermostatics",
              {{{"ThermostatName", zone + " Control"},
                {"ZoneName", zone},
                {"ControlTypeScheduleName", "Zone Control Type Sched"}},
               {{"ThermostatSetpoint:SingleCooling", "CoolingSetpoint"},
                {"ThermostatSetpoint:SingleHeating", "HeatingSetpoint"},
                {"ThermostatSetpoint:DualSetpoint", "DualSetPoint"}}});
}

// The loop names written here have to match the names given to the loops later on, "VAV Sys 1",
// "Hot Water Loop" and "Chilled Water Loop", or the sizing belongs to no loop.
void Sizing(Editor& e) {
    e.New("SizingParameters", {{{"HeatingSizingFactor", "1.0"},
                                {"CoolingSizingFactor", "1.0"},
                                {"TimeStepsInAveragingWindow", ""}}});
    // The method "sum" adds the outdoor air for people, floor area and zone: 5 people on 100 m2
    // need 5 x 0.00236 + 100 x 0.000305 + 0 = 0.0423 m3/s. The zones' own sizing factors of 0.0
    // leave the global factors of 1.0 in force.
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
    // The preheat temperature equals the outdoor-air heating coil's setpoint schedule of 4.5; the
    // two should change together.
    e.New("SystemSizings", VavSystemSizing("4.5"));
    // The exit temperature and the difference fix the design return: 82 - 11 = 71 for hot water,
    // close to the coils' 82.2 to 71.1, and 7 + 4 = 11 for chilled water.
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

// The outdoor-air system's coils and mixer, the main coils and the fan.
std::vector<Part> AirHandler() {
    // Only the first coil names its air inlet, because no wire ends there. The devices after it
    // take their inlet names from the outlets wired to them, so an outlet renamed here carries
    // through to the next device.
    return {WaterCoil("oa heating coil", false, "OA Heating Coil 1", "CoolingCoilAvailSched", 304,
                      kOutdoor,
                      {{"CoilWaterInletNode", "OA Heating Coil 1 Water Inlet Node"},
                       {"CoilWaterOutletNode", "OA Heating Coil 1 Water Outlet Node"},
                       {"CoilAirInletNode", "Outside Air Inlet Node 1"},
                       {"CoilAirOutletNode", "OA Heating Coil 1 Air Outlet Node"}}),
            WaterCoil("oa cooling coil", true, "OA Cooling Coil 1", "CoolingCoilAvailSched", 448,
                      kOutdoor,
                      {{"CoilWaterInletNode", "OA Cooling Coil 1 Water Inlet Node"},
                       {"CoilWaterOutletNode", "OA Cooling Coil 1 Water Outlet Node"},
                       {"CoilAirOutletNode", "OA Mixing Box 1 Inlet Node"}}),
            MixingBox(kAir),
            MainCoil(true, kAir),
            MainCoil(false, kAir),
            SupplyFan(kAir)};
}

// The zones' side: the zone splitter, the VAV terminal with its reheat
// coil, the zone group with its equipment list and the return plenum.
// Objects of the zone group are written once per zone, the zone's name and
// "_" in front of their names.
std::vector<Part> ZoneSide() {
    return {ZoneSplitter(kAir), ReheatTerminal(kAir, {}), VavZones(kAir), ReturnPlenum(kAir)};
}

// Air links between devices: each inlet takes the outlet's node name. The
// loop closes by node names: the fan's outlet and the splitter's inlet, the
// plenum's outlet and the mixer's return inlet, are the loop's, not linked.
std::vector<Wire> AirLinks() {
    // A wire reads: from part, its outlet, to part, its inlet, with ports counted from 0. The
    // mixer takes outdoor air at inlet 1; its inlet 0 is the return air and is left open here.
    return {{"oa heating coil", 0, "oa cooling coil", 0},
            {"oa cooling coil", 0, "oa mixer", 1},
            {"oa mixer", 0, "cooling coil", 0},
            {"cooling coil", 0, "heating coil", 0},
            {"heating coil", 0, "fan", 0},
            {"zone splitter", 0, "terminal", 0},
            {"terminal", 0, "zone", 0},  // the zone's inlet takes "In Node"
            {"zone", 0, "plenum", 0}};
}

// The air loop's main branch, from the outdoor-air system to the fan.
Branch AirBranch() {
    // The components stand in the order the air meets them. The outdoor-air system counts as one
    // component placed at the mixer, and needs its own name "OA Sys 1" because the mixer's part is
    // called "OA Mixing Box 1". The fan is the active component, the one that drives the flow.
    return {"VAV Sys 1 Main Branch",
            {{"AirLoopHVAC:OutdoorAirSystem", "oa mixer", 0, "PASSIVE", "OA Sys 1"},
             {"Coil:Cooling:Water", "cooling coil"},
             {"Coil:Heating:Water", "heating coil"},
             {"Fan:VariableVolume", "fan", 0, "ACTIVE"}},
            "autosize"};
}

// The air loop's objects: its branch, controllers, outdoor-air system lists,
// availability, setpoint managers and the loop.
std::vector<Made> AirLoop() {
    // In the water coil controllers made below, "Normal" raises the water flow when the sensed air
    // is too cold, as heating needs, and "Reverse" when it is too warm. Port 1 of a coil is its
    // water side and port 0 its air side. The main coils sense the fan's outlet and not their own,
    // so the fan's heat is counted; the outdoor-air coils sense their own outlets.
    std::vector<Made> made{
        {"SystemAvailabilityManager_Scheduleds",
         {{{"Name", "VAV Sys 1 Avail"}, {"ScheduleName", "FanAvailSched"}}}},
        {"SystemAvailabilityManagerLists",
         {{{"Name", "VAV Sys 1 Avail List"}},
          {{"AvailabilityManager:Scheduled", "VAV Sys 1 Avail"}}}},
        BranchObject(AirBranch()),
        {"BranchLists", {{{"BranchListName", "VAV Sys 1 Branches"}}, {{"VAV Sys 1 Main Branch"}}}},
        // The outdoor-air system's equipment in the order the air passes it.
        {"AirLoopEquipmentLists",
         {{{"Name", "OA Sys 1 Equipment"}},
          {{"Coil:Heating:Water", "OA Heating Coil 1"},
           {"Coil:Cooling:Water", "OA Cooling Coil 1"},
           {"OutdoorAir:Mixer", "OA Mixing Box 1"}}}},
        {"OutsideAirInletNodeLists", {{}, {{"OutsideAirInletNodes"}}}},
        {"NodeLists", {{{"NodeListName", "OutsideAirInletNodes"}}, {{In("oa heating coil")}}}}};

    // Water coil controllers: each sets its coil's water flow to meet the
    // setpoint of its sensor node.
    for (const auto& [name, action, sensor, coil] :
         {std::tuple{"OA HC Controller 1", "Normal", Out("oa heating coil"), "oa heating coil"},
          std::tuple{"OA CC Controller 1", "Reverse", Out("oa cooling coil"), "oa cooling coil"},
          std::tuple{"Central Cooling Coil Controller 1", "Reverse", Out("fan"), "cooling coil"},
          std::tuple{"Central Heating Coil Controller 1", "Normal", Out("fan"), "heating coil"}})
        made.push_back({"Controller_Simples",
                        {{{"Name", name},
                          {"ControlVariable", "Temperature"},
                          {"Action", action},
                          {"ActuatorVariable", "FLOW"},
                          {"ControlNode", sensor},
                          {"ActuatorNode", In(coil, 1)},
                          {"ControllerConvergenceTorerance", "0.002"},
                          {"MaxActuatorFlow", "autosize"},
                          {"MinActuatorFlow", "0.0"}}}});
    // With "NoEconomizer" the outdoor air stays at its scheduled minimum, whatever the two
    // dry-bulb limits say. The actuator is the inlet of the outdoor-air heating coil, where the
    // outdoor stream starts, and not the mixer's inlet, which lies behind both coils. At the
    // mixer, inlet 0 is the return, outlet 0 the mixed air and outlet 1 the relief air.
    made.push_back({"Controller_OutsideAirs",
                    {{{"Name", "OA Controller 1"},
                      {"ReliefAirOutletNodeName", Out("oa mixer", 1)},
                      {"ReturnAirNodeName", In("oa mixer")},
                      {"MixedAirNodeName", Out("oa mixer")},
                      {"ActuatorNodeName", In("oa heating coil")},
                      {"MinimumOutdoorAirFlowRate", "autosize"},
                      {"MaximumOutdoorAirFlowRate", "autosize"},
                      {"EconomizerControlType", "NoEconomizer"},
                      {"EconomizerControlActionType", "ModulateFlow"},
                      {"EconomizerMaximumLimitDryBulbTemperature", "19."},
                      {"EconomizerMinimumLimitDryBulbTemperature", "4.6"},
                      {"LockoutType", "NoLockout"},
                      {"MinimumLimitType", "FixedMinimum"},
                      {"MinimumOutdoorAirScheduleName", "Min OA Sched"}}}});
    // The controllers are split by where their coils stand. This list is named by the air loop
    // itself and holds the coils of its main branch.
    made.push_back({"ControllerLists",
                    {{{"Name", "VAV Sys 1 Controllers"}},
                     {{"Controller:WaterCoil", "Central Cooling Coil Controller 1"},
                      {"Controller:WaterCoil", "Central Heating Coil Controller 1"}}}});
    // This list is named by the mixer's part, in MixingBox, and holds the controllers of the
    // outdoor-air stream.
    made.push_back({"ControllerLists",
                    {{{"Name", "OA Sys 1 Controllers"}},
                     {{"Controller:OutdoorAir", "OA Controller 1"},
                      {"Controller:WaterCoil", "OA CC Controller 1"},
                      {"Controller:WaterCoil", "OA HC Controller 1"}}}});

    // The setpoints go on exactly the nodes the water coil controllers sense. Take one away, or
    // move it to another node, and the controller there has no setpoint to meet.
    for (const auto& [name, schedule, node] :
         {std::tuple{"Supply Air Temp Manager 1", "Seasonal Reset Supply Air Temp Sch", Out("fan")},
          std::tuple{"OA Air Temp Manager 1", "OA Cooling Supply Air Temp Sch",
                     Out("oa cooling coil")},
          std::tuple{"OA Air Temp Manager 2", "OA Heating Supply Air Temp Sch",
                     Out("oa heating coil")}})
        made.push_back(ScheduledSetpoint(name, schedule, node));
    // The mixed air's setpoint is the one at the fan's outlet less the temperature rise across the
    // fan: with 13.0 at the outlet and a rise of 1.0, the mixer's outlet gets 12.0. That is why
    // both fan nodes are given.
    made.push_back({"SetPointManager_MixedAirs",
                    {{{"Name", "Mixed Air Temp Manager 1"},
                      {"ControlVariable", "Temperature"},
                      {"ReferenceSetPointNodeName", Out("fan")},
                      {"FanInletNodeName", In("fan")},
                      {"FanOutletNodeName", Out("fan")},
                      {"NameOfTheSetPointNodeOrNodeList", Out("oa mixer")}}}});

    // The four nodes are the places where the loop's two halves meet: the return into the mixer,
    // the plenum's outlet, the splitter's inlet and the fan's outlet. They are the ends AirLinks
    // leaves open, and this object is what closes the loop.
    made.push_back(AirLoopObject({"VAV Sys 1", "VAV Sys 1 Controllers", "VAV Sys 1 Avail List",
                                  "autosize", "VAV Sys 1 Branches", In("oa mixer"), Out("plenum"),
                                  In("zone splitter"), Out("fan")}));
    return made;
}

// ---- the plant ----------------------------------------------------------

// Where the plant lies: the demand sides' headers above and below the air
// loop, the supply sides at the bottom.
constexpr int kHotSupply = 880, kChilledSupply = 1040;

// What the node stage hands on to the object stage. Both sides refer to parts by id, so the
// objects can name the same nodes without knowing how they were drawn.
struct Plant {
    LoopSide supply, demand;
    std::string machine;  // the boiler's or the chiller's id
};

// Adds the loop's nodes to `parts` and returns the description HotWaterObjects needs later. The
// coils on the demand side are not made here: their ids belong to parts from AirHandler and
// ZoneSide.
Plant HotWaterNodes(std::vector<Part>& parts) {
    // The blank is the pump's schedule: unlike the chilled water pump, this one is given no flow
    // rate schedule.
    parts.push_back(Pump("hw pump", "HW Circ Pump", "HW Supply Inlet Node", "HW Pump Outlet Node",
                         "", 64, kHotSupply));
    parts.push_back(CentralBoiler(kHotSupply));
    // The pump and the boiler have to carry the ids passed here, "hw pump" and "boiler", since the
    // branches find them by these.
    const LoopSide supply = SupplySide(parts, "hw", HotWaterSupplyNames(), "hw pump", "boiler",
                                       "Boiler:HotWater", kHotSupply);

    // Each coil joins at port 1, its water side. The reheat coil lies inside the terminal's part,
    // whose own name is "VAV Reheat", so its branch gives the coil's name "Zone Coil" explicitly.
    // The numbers are the heights of the splitter, the mixer and the bypass pipe.
    const LoopSide demand = DemandSide(
        parts, "hw", HotWaterDemandNames(),
        {{"Reheat Branch", {{"Coil:Heating:Water", "terminal", 1, "ACTIVE", "Zone Coil"}}},
         {"OA Heating Coil Branch", {{"Coil:Heating:Water", "oa heating coil", 1, "ACTIVE"}}},
         {"Main Heating Coil 1 Branch", {{"Coil:Heating:Water", "heating coil", 1, "ACTIVE"}}}},
        112, 608, 656);
    return {supply, demand, "boiler"};
}

// Turns the drawn loop into its written objects. It reads only `p`, so it needs the Plant that
// HotWaterNodes returned for the same drawing.
std::vector<Made> HotWaterObjects(const Plant& p) {
    std::vector<Made> made{BoilerCurve()};
    for (const auto& side : {SideObjects(p.supply), SideObjects(p.demand)})
        made.insert(made.end(), side.begin(), side.end());
    // One load range from 0 to 1000000 with one equipment list, so the boiler answers for every
    // heating load up to the upper bound.
    for (const Made& m : OperationObjects(
             {"HeatingLoadRangeBasedOperations",
              "PlantEquipmentOperation:HeatingLoad",
              "Hot Loop Operation",
              "Central Boiler Only",
              "PlantOnSched",
              {{"0", "1000000", "heating plant", {{"Boiler:HotWater", "Central Boiler"}}}}}))
        made.push_back(m);
    // The boiler's outlet and the loop's outlet each get a setpoint from the same schedule, so the
    // boiler aims at the temperature the loop is held to.
    made.push_back(ScheduledSetpoint("Central Boiler Setpoint Manager", "HW Loop Temp Schedule",
                                     Out(p.machine)));
    // The last part of the supply side is its outlet pipe. PlantLoopObject names the same node as
    // the loop's setpoint node, so the two have to stay on one expression.
    made.push_back(ScheduledSetpoint("Hot Water Loop Setpoint Manager", "HW Loop Temp Schedule",
                                     Out(p.supply.Last())));
    // The limits are passed maximum first: 100, then 10. The final blank means the loop has no
    // availability list.
    made.push_back(PlantLoopObject("Hot Water Loop", "Hot Loop Operation", p.supply, p.demand,
                                   "100", "10", "Sequential", ""));
    return made;
}

// The counterpart of HotWaterNodes, with the chiller in the boiler's place and a pump that follows
// a schedule.
Plant ChilledWaterNodes(std::vector<Part>& parts) {
    parts.push_back(Pump("cw pump", "CW Circ Pump", "CW Supply Inlet Node", "CW Pump Outlet Node",
                         "CoolingPumpAvailSched", 64, kChilledSupply));
    parts.push_back(AirCooledChiller(kChilledSupply));
    const LoopSide supply = SupplySide(parts, "cw", ChilledWaterSupplyNames(), "cw pump", "chiller",
                                       "Chiller:Electric", kChilledSupply);

    // The headers lie 128 below those of the hot water loop, 240 against 112, 736 against 608 and
    // 784 against 656, so the two loops' lines do not fall on each other.
    const LoopSide demand = DemandSide(
        parts, "cw", ChilledWaterDemandNames(),
        {{"Cooling Coil Branch", {{"Coil:Cooling:Water", "cooling coil", 1, "Active"}}},
         {"OA Cooling Coil Branch", {{"Coil:Cooling:Water", "oa cooling coil", 1, "Active"}}}},
        240, 736, 784);
    return {supply, demand, "chiller"};
}

// Inlet 1 of the chiller is its condenser's air inlet; inlet 0 is on the water side.
std::vector<Made> ChilledWaterObjects(const Plant& p) {
    // The air-cooled condenser draws outdoor air at the weather file's
    // temperature (no height correction).
    std::vector<Made> made{
        {"OutsideAirNodes", {{{"Name", In(p.machine, 1)}, {"HeightAboveGround", "-1.0"}}}}};
    for (const auto& side : {SideObjects(p.supply), SideObjects(p.demand)})
        made.insert(made.end(), side.begin(), side.end());
    // A single range again, from 0 to 900000, served by the one chiller.
    for (const Made& m : OperationObjects(
             {"CoolingLoadRangeBasedOperations",
              "PlantEquipmentOperation:CoolingLoad",
              "CW Loop Operation",
              "Central Chiller Only",
              "PlantOnSched",
              {{"0", "900000", "Cooling Plant", {{"Chiller:Electric", "Central Chiller"}}}}}))
        made.push_back(m);
    // As in the hot water loop, both the machine's outlet and the loop's outlet take the loop's
    // schedule, here 7.22.
    made.push_back(ScheduledSetpoint("Central Chiller Setpoint Manager", "CW Loop Temp Schedule",
                                     Out(p.machine)));
    made.push_back(ScheduledSetpoint("Chilled Water Loop Setpoint Manager", "CW Loop Temp Schedule",
                                     Out(p.supply.Last())));
    // The chiller rests while the outdoor air is below 2 C.
    made.push_back({"SystemAvailabilityManager_LowTemperatureTurnOffs",
                    {{{"Name", "CW Low Temp Limit"},
                      {"SensorNode", In("oa heating coil")},
                      {"Temperature", "2.0"},
                      {"ApplicabilityScheduleName", "CoolingPumpAvailSched"}},
                     {},
                     {},
                     {{"Button3", "SensorNode"}}}});
    // The list is named by the plant loop below, so the turn-off acts on the loop and not on the
    // chiller alone.
    made.push_back({"SystemAvailabilityManagerLists",
                    {{{"Name", "CW Avail List"}},
                     {{"AvailabilityManager:LowTemperatureTurnOff", "CW Low Temp Limit"}}}});
    // The limits are 98 and 1, and the setpoint of 7.22 has to lie between them.
    made.push_back(PlantLoopObject("Chilled Water Loop", "CW Loop Operation", p.supply, p.demand,
                                   "98", "1", "SEQUENTIAL", "CW Avail List"));
    return made;
}
}  // namespace

// The list is built on the first call and shared from then on, so the reference stays valid.
// Thermostats, zone sizings and the zone group all walk it, so a zone added here reaches all
// three.
const std::vector<std::string>& FiveZones() {
    static const std::vector<std::string> zones = {"SPACE1-1", "SPACE2-1", "SPACE3-1", "SPACE4-1",
                                                   "SPACE5-1"};
    return zones;
}

// A pipe stands at `y` itself. The other builders raise their nodes by a fixed amount, 16 for the
// pump, 32 for the chiller and 64 for the boiler, so callers can pass the loop's line for each of
// them.
Part Pipe(const std::string& id, const std::string& name, const std::string& in,
          const std::string& out, int x, int y) {
    return {id,
            "TPipe_Adiabatic",
            x,
            y,
            {{{"Name", name}, {"InletNodeName", in}, {"OutletNodeName", out}}}};
}

// The power curve is 0 + 1 x + 0 + 0, so the pump's power follows its flow: half the flow takes
// half the power. None of the motor's losses go into the water. "INTERMITTENT" lets the pump stop
// when the loop has no load.
Part Pump(const std::string& id, const std::string& name, const std::string& in,
          const std::string& out, const std::string& schedule, int x, int y) {
    return {id,
            "TPump_VariableSpeed",
            x,
            y - 16,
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
              {"PumpFlowRateScheduleName", schedule}}}};
}

// The setpoint node is derived from the supply side, not passed in, so the caller's setpoint
// manager must act on Out(supply.Last()) as well. All the remaining arguments are strings, and the
// maximum temperature comes before the minimum.
Made PlantLoopObject(const std::string& name, const std::string& scheme, const LoopSide& supply,
                     const LoopSide& demand, const std::string& maxTemperature,
                     const std::string& minTemperature, const std::string& distribution,
                     const std::string& availability) {
    return LoopObject("PlantLoops", supply, demand,
                      {{"LoopName", name},
                       {"FluidType", "Water"},
                       {"PlantOperationSchemeListName", scheme},
                       {"LoopTempSetpointNodeName", Out(supply.Last())},
                       {"MaximumLoopTemp", maxTemperature},
                       {"MinimumLoopTemp", minTemperature},
                       {"MaximumLoopVolumetricFlowRate", "autosize"},
                       {"MinimumLoopVolumetricFlowRate", "0.0"},
                       {"VolumeOfThePlantLoop", ""}},
                      {{"LoadDistributionScheme", distribution},
                       {"SystemAvailabilityManagerList", availability}});
}

// Makes either kind of coil from one call: shared fields first, then the design values of the
// kind, then the caller's nodes, and for cooling the analysis settings at the end.
Part WaterCoil(const std::string& id, bool cooling, const std::string& name,
               const std::string& schedule, int x, int y,
               std::vector<std::pair<std::string, std::string>> nodes) {
    std::vector<std::pair<std::string, std::string>> fields{{"CoilName", name},
                                                            {"AvailableSchedule", schedule}};
    // A cooling coil leaves all seven design values to the sizing run.
    if (cooling) {
        for (const char* p :
             {"DesignWaterFlowRateofCoil", "DesignAirVolumeFlowRate", "DesignInletWaterTemperature",
              "DesignInletAirTemperature", "DesignOutletAirTemperature",
              "DesignInletAirHumidityRatio", "DesignOutletAirHumidityRatio"})
            fields.push_back({p, "autosize"});
    } else {
        // A heating coil is described by its UA value and water flow, both autosized, at fixed
        // design temperatures: water from 82.2 to 71.1, air from 16.6 to 32.2. ReheatTerminal
        // repeats these values for the coil inside it.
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
    // Only the nodes the caller lists are set. A missing air inlet is no oversight: the wire from
    // the device before it supplies that name.
    fields.insert(fields.end(), nodes.begin(), nodes.end());
    if (cooling) {
        fields.push_back({"TypeofAnalysis", "SimpleAnalysis"});
        fields.push_back({"HeatExchangerConfiguration", "CrossFlow"});
    }
    return {id, cooling ? "TCoil_Water_Cooling" : "TCoil_Water_SimpleHeating", x, y - 32, {fields}};
}

// Adds the two pipes and the side's own nodes to `parts`, and describes the whole side: pump
// branch, machine and bypass in parallel, outlet pipe. The pump and the machine must be added by
// the caller under the ids given here.
LoopSide SupplySide(std::vector<Part>& parts, const std::string& loop, const SupplyNames& n,
                    const std::string& pump, const std::string& machine,
                    const std::string& machineType, int y) {
    // The ids are built from the loop's prefix, "hw bypass" and "hw outlet" for "hw", so the
    // prefix must differ between loops. The bypass lies 80 below the machine at the same x, as a
    // parallel path.
    parts.push_back(Pipe(loop + " bypass", n.bypass[0], n.bypass[1], n.bypass[2], 304, y + 80));
    parts.push_back(Pipe(loop + " outlet", n.outlet[0], n.outlet[1], n.outlet[2], 560, y));
    // The members are filled by position. The last four numbers place the splitter at 176 and the
    // mixer at 480, on either side of the machine at 304.
    const LoopSide side{n.branchList,
                        n.connectorList,
                        n.splitter,
                        n.mixer,
                        {n.inletBranch, {{"Pump:VariableSpeed", pump, 0, n.active}}},
                        {{n.machineBranch, {{machineType, machine, 0, n.active}}},
                         {n.bypassBranch, {{"Pipe:Adiabatic", loop + " bypass", 0, "BYPASS"}}}},
                        {n.outletBranch, {{"Pipe:Adiabatic", loop + " outlet"}}},
                        176,
                        y,
                        480,
                        y};
    // The side's nodes can only be worked out once its branches are known, so they follow the
    // pipes.
    for (const Part& p : SideParts(side)) parts.push_back(p);
    return side;
}

// The demand counterpart of SupplySide, with the coils' branches in place of the machine. `coils`
// is taken by value because the bypass branch is added to it.
LoopSide DemandSide(std::vector<Part>& parts, const std::string& loop, const DemandNames& n,
                    std::vector<Branch> coils, int splitterY, int mixerY, int bypassY, int mixerX) {
    // The inlet pipe stands left of the splitter on its line; the outlet pipe, below, stands 64 to
    // the right of the mixer and moves with `mixerX`.
    parts.push_back(
        Pipe(loop + " demand inlet", n.inlet[0], n.inlet[1], n.inlet[2], 32, splitterY));
    parts.push_back(
        Pipe(loop + " demand bypass", n.bypass[0], n.bypass[1], n.bypass[2], 1040, bypassY));
    parts.push_back(
        Pipe(loop + " demand outlet", n.outlet[0], n.outlet[1], n.outlet[2], mixerX + 64, mixerY));
    // The bypass becomes the last parallel branch, so the hot water loop's three coil branches
    // make four and the chilled water loop's two make three. It gives the water a way round when
    // the coils take none.
    coils.push_back({n.bypassBranch, {{"Pipe:Adiabatic", loop + " demand bypass", 0, "BYPASS"}}});
    const LoopSide side{n.branchList,
                        n.connectorList,
                        n.splitter,
                        n.mixer,
                        {n.inletBranch, {{"Pipe:Adiabatic", loop + " demand inlet"}}},
                        coils,
                        {n.outletBranch, {{"Pipe:Adiabatic", loop + " demand outlet"}}},
                        144,
                        splitterY,
                        mixerX,
                        mixerY};
    for (const Part& p : SideParts(side)) parts.push_back(p);
    return side;
}

// The list names written here are those AirLoop gives its objects: the controllers, the equipment
// and the availability list. The return inlet is named by hand since no wire reaches it, whereas
// the outdoor inlet gets its name from the coil wired to it. `more` is merged in through With.
Part MixingBox(int y, const Fields& more) {
    return {"oa mixer",
            "TOutsideAirMixer",
            560,
            y - 16,
            {With({{"Name", "OA Mixing Box 1"},
                   {"MixedAirNode", "Mixed Air Node 1"},
                   {"ReliefAirStreamNode", "Relief Air Outlet Node 1"},
                   {"ReturnAirStreamNode", "VAV Sys 1 Inlet Node"},
                   {"OASystemName", "OA Sys 1"},
                   {"ControllerListName", "OA Sys 1 Controllers"},
                   {"NameOfAnAirLoopEquipmentList", "OA Sys 1 Equipment"},
                   {"NameOfASystemAvailabilityManagerList", "VAV Sys 1 Avail List"}},
                  more)}};
}

// Both coils leave out their air inlets, which the wires from the mixer and from the cooling coil
// name. Cooling stands before heating, at 720 and 864, in the order of the air's path.
Part MainCoil(bool cooling, int y) {
    return cooling ? WaterCoil("cooling coil", true, "Main Cooling Coil 1", "CoolingCoilAvailSched",
                               720, y,
                               {{"CoilWaterInletNode", "Main Cooling Coil 1 Water Inlet Node"},
                                {"CoilWaterOutletNode", "Main Cooling Coil 1 Water Outlet Node"},
                                {"CoilAirOutletNode", "Main Cooling Coil 1 Outlet Node"}})
                   : WaterCoil("heating coil", false, "Main Heating Coil 1", "ReheatCoilAvailSched",
                               864, y,
                               {{"CoilWaterInletNode", "Main Heating Coil 1 Water Inlet Node"},
                                {"CoilWaterOutletNode", "Main Heating Coil 1 Water Outlet Node"},
                                {"CoilAirOutletNode", "Main Heating Coil 1 Outlet Node"}});
}

// The fan's power follows a polynomial in the flow fraction. At full flow the coefficients add up
// to about 0.99; at 0.25 they give 0.351 + 0.077 - 0.034 + 0.014, about 0.41, and below that flow
// the power stays there. The minimum is given as a fraction, so the minimum flow rate is blank.
// The outlet is named by hand because the loop closes there by name.
Part SupplyFan(int y) {
    return {"fan",
            "TFan_Simple_VariableVolume",
            1008,
            y - 16,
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
              {"EndUseSubcategory", ""}}}};
}

// One outlet is enough for five zones, because it leads to the zone group, whose objects are
// written once per zone. The inlet's name is repeated by the supply path in ZoneObjects and must
// match it.
Part ZoneSplitter(int y) {
    return {"zone splitter",
            "TZoneSplitter",
            1200,
            y,
            {{{"SplitterName", "Zone Supply Air Splitter 1"},
              {"OutNum", "1"},
              {"InletNodeName", "Zone Eq In Node"}}},
            true};
}

// The terminal and its coil share one part and are joined by equal node names: air enters at "ATU
// In Node", leaves the damper at "Zone Coil Air In Node" and leaves the coil at "In Node", which
// is also the outlet of the unit and of the distribution unit. Renaming one of a pair breaks the
// chain. The minimum flow is 0.3 of the maximum, so a zone sized for 0.5 m3/s never gets less than
// 0.15. `changes` is merged in through With.
Part ReheatTerminal(int y, const Fields& changes) {
    return {"terminal",
            "TSingleDuct_VAV_Reheat_CoilHW",
            1328,
            y - 16,
            {With({{"NameOfSystem", "VAV Reheat"},
                   {"SystemAvailabilitySchedule", "ReheatCoilAvailSched"},
                   {"DamperAirOutletNode", "Zone Coil Air In Node"},
                   {"UnitAirInletNode", "ATU In Node"},
                   {"MaximumAirFlowRate", "autosize"},
                   {"ZoneMinimumAirFlowInputMethod", "Constant"},
                   {"ConstantMinimumAirFlowFraction", "0.3"},
                   {"FixedMinimumAirFlowRate", ""},
                   {"MinimumAirFlowFractionScheduleName", ""},
                   {"ReheatComponentObject", "COIL:Heating:Water"},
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
                   {"ComponentName1", "VAV Reheat"}},
                  changes)},
            true};
}

// Stands for all five zones at once. "Eq" is the equipment list made in ZoneObjects, and the blank
// means no exhaust nodes.
Part VavZones(int y) {
    return {"zone",
            "TControlledZoneEquipConfiguration",
            1488,
            y - 16,
            ZoneGroup("VAV Zones", FiveZones(),
                      {{"ZoneEquipmentListName", "Eq"},
                       {"ZoneAirExhaustNodes", ""},
                       {"ZoneAirNodeName", "Node"},
                       {"ZoneReturnAirNodeName", "Out Node"}}),
            true};
}

// One inlet serves the whole zone group. The plenum is a zone of its own, PLENUM-1, outside
// FiveZones(), and its outlet name is repeated by the return path in ZoneObjects.
Part ReturnPlenum(int y) {
    return {"plenum",
            "TZoneReturnPlenum",
            1632,
            y,
            {{{"ZonePlenumName", "Return-Plenum-1"},
              {"InNum", "1"},
              {"OutletNodeName", "PLENUM-1 Out Node"},
              {"ZoneName", "PLENUM-1"},
              {"ZoneNodeName", "PLENUM-1 Node"}}}};
}

// These objects tie the drawn parts together by name: "Eq" belongs to the zone group, "ATU" to the
// terminal, and each path names the splitter's inlet or the plenum's outlet as its end. The two
// numbers after "ATU" put it first in both the cooling and the heating order.
std::vector<Made> ZoneObjects() {
    return {
        {"ZoneEquipmentLists",
         {{{"Name", "Eq"}}, {{"ZoneHVAC:AirDistributionUnit", "ATU", "1", "1"}}}},
        {"AirLoopHVAC_SupplyPaths",
         {{{"Name", "Zone Supply Air Path 1"}, {"SupplyAirPathInletNodeName", "Zone Eq In Node"}},
          {{"AirLoopHVAC:ZoneSplitter", "Zone Supply Air Splitter 1"}}}},
        {"AirLoopHVAC_ReturnPaths",
         {{{"Name", "ReturnAirPath1"}, {"ReturnAirPathOutletNodeName", "PLENUM-1 Out Node"}},
          {{"AirLoopHVAC:ReturnPlenum", "Return-Plenum-1"}}}}};
}

// At a COP of 3.2 a load of 100 kW takes about 31 kW at design conditions. The full-load ratio
// curve adds up to about 1.0 at full load and gives about 0.60 at the optimum of 0.65, so part
// load costs somewhat less than its share. The condenser inlet is the node ChilledWaterObjects
// declares as an outdoor-air node.
Part AirCooledChiller(int y) {
    return {"chiller",
            "TChiller_Electric",
            304,
            y - 32,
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
              {"BasinHeaterSetpointTemperature", ""}}}};
}

// The efficiency curve is the one BoilerCurve makes, and its name has to match. Since that curve
// is constant at 1.0, the efficiency stays 0.8 at every load: 100 kW of heat takes 125 kW of gas.
Part CentralBoiler(int y) {
    return {"boiler",
            "TBoiler_Simple",
            304,
            y - 64,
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
              {"SizingFactor", ""}}}};
}

// The arguments are the values that vary between systems; the rest is fixed here. Both flow
// methods are "DesignDay", so the flow rates of 0 are not used. All six arguments are strings, so
// their order needs care.
Entry SystemSizingEntry(const std::string& loop, const std::string& outdoorAir,
                        const std::string& minimumRatio, const std::string& preheat,
                        const std::string& coolingSupply, const std::string& heatingSupply) {
    return {{{"NameOfAnAirPrimaryLoopObject", loop},
             {"TypeOfLoadToSizeOn", "sensible"},
             {"DesignOutsideAirVolumetricFlowRate", outdoorAir},
             {"MinimumSystemAirFlowRatio", minimumRatio},
             {"PreheatDesignTemperature", preheat},
             {"PreheatDesignHumidityRatio", "0.008"},
             {"PrecoolDesignTemperature", "11.0"},
             {"PrecoolDesignHumidityRatio", "0.008"},
             {"CentralCoolingDesignSupplyAirTemperature", coolingSupply},
             {"CentralHeatingDesignSupplyAirTemperature", heatingSupply},
             {"SizingOption", "noncoincident"},
             {"Cooling100OutsideAir", "no"},
             {"Heating100OutsideAir", "no"},
             {"CentralCoolingDesignSupplyAirHumidityRatio", "0.008"},
             {"CentralHeatingDesignSupplyAirHumidityRatio", "0.008"},
             {"CoolingDesignAirFlowMethod", "DesignDay"},
             {"CoolingDesignAirFlowRate", "0"},
             {"HeatingDesignAirFlowMethod", "DesignDay"},
             {"HeatingDesignAirFlowRate", "0"}}};
}

// The ratio of 0.3 equals the terminals' constant minimum flow fraction. The last two values are
// the central supply air for cooling, 12.8, and for heating, 16.7.
Entry VavSystemSizing(const std::string& preheat) {
    return SystemSizingEntry("VAV Sys 1", "autosize", "0.3", preheat, "12.8", "16.7");
}

// 1.0 + 0 x + 0 x2 is 1.0 for any x, so the curve leaves the boiler's efficiency as it is.
Made BoilerCurve() {
    return {"Curve_Quadratics",
            {{{"Name", "BoilerEfficiency"},
              {"Coeff1Constant", "1.0"},
              {"Coeff2X", "0.0"},
              {"Coeff3Xxx2", "0.0"},
              {"MinimumValueOfX", "0"},
              {"MaximumValueOfX", "1"},
              {"InputUnitTypeforX", ""},
              {"OutputUnitType", ""}}}};
}

// Each pipe's triple is its name, inlet node and outlet node, the order in which SupplySide hands
// them to Pipe. The designated initializers have to keep the order of the struct's members.
SupplyNames HotWaterSupplyNames() {
    return {.branchList = "Heating Supply Side Branches",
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
            .active = "ACTIVE"};
}

// There is no name for the coils' branches here: HotWaterNodes gives those together with the
// coils.
DemandNames HotWaterDemandNames() {
    return {.branchList = "Heating Demand Side Branches",
            .connectorList = "Heating Demand Side Connectors",
            .splitter = "Heating Demand Splitter",
            .mixer = "Heating Demand Mixer",
            .inletBranch = "Heating Demand Inlet Branch",
            .bypassBranch = "Heating Demand Bypass Branch",
            .outletBranch = "Heating Demand Outlet Branch",
            .inlet = {"Heating Demand Inlet Pipe", "HW Demand Inlet Node",
                      "HW Demand Entrance Pipe Outlet Node"},
            .bypass = {"Heating Demand Bypass", "Heating Demand Bypass Inlet Node",
                       "Heating Demand Bypass Outlet Node"},
            .outlet = {"Heating Demand Outlet Pipe", "HW Demand Exit Pipe Inlet Node",
                       "HW Demand Outlet Node"}};
}

// `active` is the control keyword for both the pump's and the chiller's branch; only the bypass
// gets "BYPASS" instead.
SupplyNames ChilledWaterSupplyNames() {
    return {.branchList = "Cooling Supply Side Branches",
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
            .active = "Active"};
}

// These must differ from the hot water names, since both loops are written into one model.
DemandNames ChilledWaterDemandNames() {
    return {.branchList = "Cooling Demand Side Branches",
            .connectorList = "Cooling Demand Side Connectors",
            .splitter = "CW Demand Splitter",
            .mixer = "CW Demand Mixer",
            .inletBranch = "Cooling Demand Inlet",
            .bypassBranch = "Cooling Demand Bypass Branch",
            .outletBranch = "Cooling Demand Outlet",
            .inlet = {"Cooling Demand Side Inlet Pipe", "CW Demand Inlet Node",
                      "CW Demand Entrance Pipe Outlet Node"},
            .bypass = {"Cooling Demand Side Bypass", "CW Demand Bypass Inlet Node",
                       "CW Demand Bypass Outlet Node"},
            .outlet = {"CW Demand Side Outlet Pipe", "CW Demand Exit Pipe Inlet Node",
                       "CW Demand Outlet Node"}};
}

// Draws the whole system into the editor behind `e`. The schedules come first because nearly
// everything after them names one.
void DrawFiveZoneSystem(Editor& e) {
    Schedules(e);
    Thermostats(e);
    Sizing(e);
    // Every node first, so each link is routed around all of them.
    System s;
    // The air side goes in first; the water loops then add their nodes to the same list, and their
    // branches point back at the coils placed here.
    s.parts = AirHandler();
    for (const Part& p : ZoneSide()) s.parts.push_back(p);
    // Both calls append to s.parts and must stay ahead of the wires and objects below, which are
    // worked out from the loop sides they return.
    const Plant hot = HotWaterNodes(s.parts);
    const Plant chilled = ChilledWaterNodes(s.parts);
    s.wires = AirLinks();
    // The plant's wires come from the sides' descriptions, so a branch added to a loop is wired
    // without a change here.
    for (const LoopSide* side : {&hot.supply, &hot.demand, &chilled.supply, &chilled.demand})
        for (const Wire& w : SideWires(*side)) s.wires.push_back(w);
    // The objects are gathered apart from the parts because many of them refer to nodes of drawn
    // parts through In and Out.
    for (const auto& made :
         {ZoneObjects(), AirLoop(), HotWaterObjects(hot), ChilledWaterObjects(chilled)})
        s.after.insert(s.after.end(), made.begin(), made.end());
    // Up to here the system is only data; this call places the nodes, links them and makes the
    // objects.
    Drawing(e).Draw(s);
}

}  // namespace e2e
