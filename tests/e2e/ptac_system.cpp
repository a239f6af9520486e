// PackagedTerminalAirConditioner's system: a packaged terminal air
// conditioner in each of the example's three zones, each zone a zone group
// of its own, one row per zone; the DX coils' curves and the zones' sizing
// and thermostats. The example heats the west zone with a gas coil and the
// north zone with a steam coil drawn through the fan: the classes' units
// heat with an electric coil (or a hot-water coil) after their fan, so
// these two are electric here, the steam loop gone.
#include "example_systems.h"
#include "system_drawing.h"
#include "zone_equipment_systems.h"

namespace e2e {

namespace {

// One unit of the example: its zone and node-name stem, its class, its
// fan's operating mode schedule, its flow rates (supply in cooling, in
// heating, otherwise; outdoor air likewise), its fan's flow and its DX
// coil's rating (capacity, sensible heat ratio, air flow) and the name of
// its cooling coil's outlet node.
struct Unit {
    // The numbers stay text because they go into the drawing's fields as written, so "autosize"
    // and a blank are as good as a figure.
    std::string zone, stem, cls, fanMode;
    // Indexes 0 to 2 are the supply air and 3 to 5 the outdoor air, each in the order cooling,
    // heating, neither; UnitParts reads them by position, so a swap changes the model without any
    // error.
    std::array<std::string, 6> flows;
    std::string fanFlow;
    std::array<std::string, 3> rating;
    // Spelled out per unit because it cannot be built from the stem: the west zone's name has
    // "DXCoolCoil" where the other two have "CoolCoil".
    std::string coolingOutlet;
};

// The position in this array is the unit's number less one, and UnitParts uses that number for the
// zone's node names ("Zone 1 Node"), so the order has to agree with the stems Zone1 to Zone3. Only
// the west unit has fixed sizes; the other two leave every flow and rating to the engine's sizing.
const Unit kUnits[] = {{"WEST ZONE",
                        "Zone1",
                        "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE",
                        "ConstantFanSch",
                        {"0.4", "0.4", "", "0.028", "0.028", "0.0186"},
                        "0.4",
                        {"7200.0", "0.75", "0.4"},
                        "Zone1PTACDXCoolCoilOutletNode"},
                       {"EAST ZONE",
                        "Zone2",
                        "TZoneHVAC_PackagedTerminalAirConditioner_FOFCHE",
                        "CyclingFanSch",
                        {"autosize", "autosize", "autosize", "autosize", "autosize", "autosize"},
                        "autosize",
                        {"autosize", "autosize", "autosize"},
                        "Zone2PTACCoolCoilOutletNode"},
                       {"NORTH ZONE",
                        "Zone3",
                        "TZoneHVAC_PackagedTerminalAirConditioner_FOFCHE",
                        "AlternateFanOperationSch",
                        {"autosize", "autosize", "autosize", "autosize", "autosize", "autosize"},
                        "autosize",
                        {"autosize", "autosize", "autosize"},
                        "Zone3PTACCoolCoilOutletNode"}};

// The other parts refer to these schedules by name alone, so a name changed here has to change in
// kUnits, ZoneControls and UnitParts too.
std::vector<Made> Schedules() {
    std::vector<Made> made;
    for (const char* always : {"FanAndCoilAvailSched", "CoolingCoilAvailSched",
                               "HeatingCoilAvailSched", "ConstantFanSch"})
        made.push_back(
            Schedule(always, "Fraction", {"Through: 12/31", "For: AllDays", "Until: 24:00,1.0"}));
    // EnergyPlus reads a fan operating mode of 0 as a fan that cycles with its coil and a value
    // above 0 as one that runs on, so the east unit's fan cycles all year.
    made.push_back(Schedule("CyclingFanSch", "Fraction",
                            {"Through: 12/31", "For: AllDays", "Until: 24:00,0.0"}));
    // The north unit changes mode within the day: it cycles until 7:00, runs continuously until
    // 18:00 and cycles again until midnight.
    made.push_back(Schedule("AlternateFanOperationSch", "Fraction",
                            {"Through: 12/31", "For: AllDays", "Until: 7:00,0.0",
                             "Until: 18:00,1.0", "Until: 24:00,0.0"}));
    // All three zones heat to 22.5 and cool to 23.5, through either kind of setpoint, which leaves
    // a band of one degree between the two.
    made.push_back(Schedule("Heating Setpoints", "Temperature",
                            {"Through: 12/31", "For: AllDays", "Until: 24:00,22.5"}));
    made.push_back(Schedule("Cooling Setpoints", "Temperature",
                            {"Through: 12/31", "For: AllDays", "Until: 24:00,23.5"}));
    // Control type 4 is EnergyPlus's dual setpoint with deadband, the one kind of setpoint the
    // west thermostat lists; the 1 and 2 of the next schedule are single heating and single
    // cooling.
    made.push_back(Schedule("West Zone Control Type Sched", "Control Type",
                            {"Through: 12/31", "For: AllDays", "Until: 24:00,4"}));
    // Heating alone in winter, cooling alone from April to September.
    made.push_back(Schedule(
        "Other Zone Control Type Sched", "Control Type",
        {"Through: 3/31", "For: AllDays", "Until: 24:00,1", "Through: 9/30", "For: AllDays",
         "Until: 24:00,2", "Through: 12/31", "For: AllDays", "Until: 24:00,1"}));
    return made;
}

// The zones' thermostats and sizing: the west zone on dual setpoints, the
// others on single heating and cooling setpoints.
std::vector<Made> ZoneControls() {
    // The setpoint objects come ahead of the thermostats that name them, and each of them points
    // to one of the setpoint schedules by name.
    std::vector<Made> made{
        {"SingleHeatingSetpoints",
         {{{"Name", "Heating Setpoint"},
           {"SetpointTemperatureScheduleName", "Heating Setpoints"}}}},
        {"SingleCoolingSetpoints",
         {{{"Name", "Cooling Setpoint"},
           {"SetpointTemperatureScheduleName", "Cooling Setpoints"}}}},
        {"DualSetpointWithDeadbands",
         {{{"Name", "DualSetPoint"},
           {"HeatingSetpointTemperatureScheduleName", "Heating Setpoints"},
           {"CoolingSetpointTemperatureScheduleName", "Cooling Setpoints"}}}},
        Thermostat("Zone 1 Thermostat", "WEST ZONE", "West Zone Control Type Sched",
                   {{"ThermostatSetpoint:DualSetpoint", "DualSetPoint"}})};
    // Both setpoints are listed because the control type schedule changes between 1 and 2 over the
    // year, and each type needs an object of its kind.
    for (const auto& [name, zone] : {std::pair{"Zone 2 Thermostat", "EAST ZONE"},
                                     std::pair{"Zone 3 Thermostat", "NORTH ZONE"}})
        made.push_back(Thermostat(name, zone, "Other Zone Control Type Sched",
                                  {{"ThermostatSetpoint:SingleHeating", "Heating Setpoint"},
                                   {"ThermostatSetpoint:SingleCooling", "Cooling Setpoint"}}));
    // The factors put a fifth on top of the calculated loads: an autosized flow that works out at
    // 0.30 becomes 0.36. The blank window leaves the averaging to the engine's default.
    made.push_back({"SizingParameters",
                    {{{"HeatingSizingFactor", "1.2"},
                      {"CoolingSizingFactor", "1.2"},
                      {"TimeStepsInAveragingWindow", ""}}}});
    // The west zone gets its sizing entry like the others, although its unit's flows and cooling
    // coil are fixed.
    for (const Unit& u : kUnits)
        made.push_back(ZoneSizing(u.zone, {"12.", "50.", "0.008", "0.008"}, "0.00944"));
    return made;
}

// Unit k (from 1) on the row whose air line is at `y`, and its zone.
void UnitParts(System& s, int k, const Unit& u, int y) {
    // For the west unit these are "1", "Zone1PTAC" and "ptac1": p begins the names in the
    // simulation input, while id is only the handle by which the wires and node lists below find
    // the drawn part.
    const std::string n = std::to_string(k), p = u.stem + "PTAC", id = "ptac" + n;
    // One drawn part carries the whole unit, so the fields of its fan, both coils and its mixer
    // share this single list and differ only in their prefixes.
    std::vector<std::pair<std::string, std::string>> f = {
        {"Airconditionername", p},
        {"Availabilityschedulename", "FanAndCoilAvailSched"},
        {"Supplyairvolumetricflowrateduringcoolingoperation", u.flows[0]},
        {"Supplyairvolumetricflowrateduringheatingoperation", u.flows[1]},
        {"Supplyairvolumetricflowratewhennocoolingorheatingisneeded", u.flows[2]},
        {"Outsideairvolumetricflowrateduringcoolingoperation", u.flows[3]},
        {"Outsideairvolumetricflowrateduringheatingoperation", u.flows[4]},
        {"Outsideairvolumetricflowratewhennocoolingorheatingisneeded", u.flows[5]},
        {"Supplyairfanoperatingmodeschedulename", u.fanMode},
        // The fan.
        {"UnitFanName", p + "Fan"},
        {"AvailableSchedule", "FanAndCoilAvailSched"},
        {"FanTotalEfficiency", "0.5"},
        {"DeltaPressure", "75.0"},
        {"MaxFlowRate", u.fanFlow},
        {"MotorEfficiency", "0.9"},
        {"MotorInAirstreamFraction", "1.0"},
        {"EndUseSubcategory", ""},
        {"FanOutletNode", p + "FanOutletNode"},
        // The DX cooling coil.
        {"UnitCoolingName", p + "DXCoolCoil"},
        {"CoolingAvailabilityScheduleName", "CoolingCoilAvailSched"},
        {"CoolingRatedTotalCoolingCapacity", u.rating[0]},
        {"CoolingRatedSensibleHeatRatio", u.rating[1]},
        {"CoolingRatedCOP", "3.0"},
        {"CoolingRatedAirFlowRate", u.rating[2]},
        {"CoolingRatedEvaporatorFanPowerPerVolumeFlowRate", ""},
        {"CoolingAirOutletNodeName", u.coolingOutlet},
        {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName", "HPACCoolCapFT"},
        {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName", "HPACCoolCapFFF"},
        {"CoolingEnergyInputRatioFunctionofTemperatureCurveName", "HPACEIRFT"},
        {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName", "HPACEIRFFF"},
        {"CoolingPartLoadFractionCorrelationCurveName", "HPACPLFFPLR"}};
    // These further fields of the DX coil come from a shared helper; they are added here so that
    // they follow the coil's own fields and precede the heater's.
    for (const auto& blank :
         DxCoilLeftToEngine("CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLat"))
        f.push_back(blank);
    // The node names trace the air through the unit: AirInletNode and OAInNode enter the mixer,
    // OAMixerOutletNode leaves it, then come the cooling coil's outlet, FanOutletNode and, after
    // the heater, AirOutletNode. The heater's outlet is thus the unit's own.
    f.insert(f.end(), {// The electric heating coil.
                       {"UnitHeatingCoilName", p + "Heater"},
                       {"HeatingAvailableSchedule", "HeatingCoilAvailSched"},
                       {"HeatingEfficiencyoftheCoil", "1.0"},
                       {"HeatingNominalCapacityoftheCoil", "autosize"},
                       {"HeatingCoilAirOutletNode", p + "AirOutletNode"},
                       {"HeatingCoilTempSetpointNode", ""},
                       // The outdoor-air mixer.
                       {"UnitOutsideAirMixerName", p + "OAMixer"},
                       {"MixedAirNode", p + "OAMixerOutletNode"},
                       {"OutsideAirStreamNode", p + "OAInNode"},
                       {"ReliefAirStreamNode", p + "ExhNode"},
                       {"ReturnAirStreamNode", p + "AirInletNode"}});
    // The two parts reach different heights above their shared air line: on the first row, with y
    // at 128, the unit's top is at 112 and the zone's at 96.
    s.parts.push_back({id, u.cls, 128, y - 16, {f}});
    s.parts.push_back({id + " zone", "TControlledZoneEquipConfiguration", 352, y - 32,
                       ZoneGroup(u.zone + " Group", {u.zone},
                                 {{"ZoneEquipmentListName", u.stem + "Equipment"},
                                  {"ZoneAirExhaustNodes", ""},
                                  {"ZoneAirNodeName", "Zone " + n + " Node"},
                                  {"ZoneReturnAirNodeName", "Zone " + n + " Outlet Node"}}),
                       true});
    s.wires.push_back({id, 0, id + " zone", 0});
    // The name has to equal the zone's ZoneEquipmentListName above. The two ones are the cooling
    // and heating sequence, both first because the unit is the zone's only equipment.
    s.after.push_back({"ZoneEquipmentLists",
                       {{{"Name", u.stem + "Equipment"}},
                        {{"ZoneHVAC:PackagedTerminalAirConditioner", p, "1", "1"}}}});
    // The directions turn round between unit and zone: what leaves the unit is the zone's inlet,
    // and what the unit draws in, listed next, is the zone's exhaust.
    s.after.push_back({"NodeLists", {{{"NodeListName", u.stem + "Inlets"}}, {{Out(id)}}}});
    s.after.push_back({"NodeLists", {{{"NodeListName", u.stem + "Exhausts"}}, {{In(id)}}}});
    // This entry names no list but the zone part in its last member, and gives that part the two
    // node lists made just above; the exhaust field was left blank when the part was described.
    s.after.push_back(
        {"",
         {{{"ZoneAirInletNodes", u.stem + "Inlets"}, {"ZoneAirExhaustNodes", u.stem + "Exhausts"}}},
         id + " zone"});
}

}  // namespace

// Outside the unnamed namespace, so other systems can take the same set; the units above pick
// their curves from it by name.
std::vector<Made> PackagedTerminalCurves() {
    std::vector<Made> made;
    // Each row holds the constant, linear and quadratic coefficients, then the lowest and highest
    // input. The flow curves give 1 at rated flow: HPACCoolCapFFF is 0.8 + 0.2 = 1.0 and
    // HPACEIRFFF is 1.1552 - 0.1808 + 0.0256 = 1.0. At half load HPACPLFFPLR gives 0.85 + 0.15 *
    // 0.5 = 0.925.
    for (const auto& [name, c] : std::vector<std::pair<std::string, std::array<std::string, 5>>>{
             {"HPACCoolCapFFF", {"0.8", "0.2", "0.0", "0.5", "1.5"}},
             {"HPACEIRFFF", {"1.1552", "-0.1808", "0.0256", "0.5", "1.5"}},
             {"HPACPLFFPLR", {"0.85", "0.15", "0.0", "0.0", "1.0"}},
             {"HPACHeatEIRFFF", {"1.3824", "-0.4336", "0.0512", "0.0", "1.0"}},
             {"HPACCOOLPLFFPLR", {"0.75", "0.25", "0.0", "0.0", "1.0"}}})
        made.push_back(QuadraticCurve(name, c));
    for (const Made& m : HeatPumpHeatingCurves()) made.push_back(m);
    // Both temperature curves hold over the same range: the first pair bounds the coil's entering
    // wet-bulb temperature, the second the outdoor temperature.
    const std::array<std::string, 4> bounds = {"12.77778", "23.88889", "18.0", "46.11111"};
    const std::array<std::string, 3> units = {"Temperature", "Temperature", "Dimensionless"};
    // The curve scales the rated capacity, so it has to come out near 1 at rating conditions: with
    // 19.44 wet-bulb and 35 outdoors the six terms add up to about 1.000. The energy input curve
    // below does the same.
    made.push_back(BiquadraticCurve("HPACCoolCapFT",
                                    {"0.942587793", "0.009543347", "0.000683770", "-0.011042676",
                                     "0.000005249", "-0.000009720"},
                                    bounds, units));
    made.push_back(BiquadraticCurve("HPACEIRFT",
                                    {"0.342414409", "0.034885008", "-0.000623700", "0.004977216",
                                     "0.000437951", "-0.000728028"},
                                    bounds, units));
    return made;
}

// Everything up to the last line only fills in a description; the editor is first touched when the
// drawing takes it.
void DrawPackagedTerminalSystem(Editor& e) {
    System s;
    s.before = Schedules();
    // The schedules are already in place, ahead of the setpoints and thermostats that refer to
    // them.
    for (const auto& made : {PackagedTerminalCurves(), ZoneControls()})
        s.before.insert(s.before.end(), made.begin(), made.end());
    // The units' outdoor-air inlets in one list under their zone's name.
    std::vector<std::vector<std::string>> outdoor;
    // k counts from 1 because it appears in part and node names; the air lines fall at 128, 256
    // and 384.
    for (int k = 1; k <= 3; ++k) {
        const Unit& u = kUnits[k - 1];
        UnitParts(s, k, u, 128 * k);
        // Port 1 is the unit's outdoor-air inlet, whereas the exhaust list in UnitParts takes the
        // port In gives by default. The first entry is "WEST ZONE_" followed by the node name of
        // ptac1's port.
        outdoor.push_back({u.zone + "_" + In("ptac" + std::to_string(k), 1)});
    }
    // The outdoor-air list refers to the node list below by name, so the two spellings have to
    // match; that list needs the loop finished, which gathers one node per unit.
    s.after.push_back({"OutsideAirInletNodeLists", {{}, {{"OutsideAirInletNodes"}}}});
    s.after.push_back({"NodeLists", {{{"NodeListName", "OutsideAirInletNodes"}}, outdoor}});
    Drawing(e).Draw(s);
}

}  // namespace e2e
