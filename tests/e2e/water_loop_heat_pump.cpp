// 5ZoneWaterLoopHeatPump: five single-zone air loops, each a water-to-air
// heat pump alone on its branch, on a plant loop whose supply side is an
// air-cooled electric chiller and a boiler beside a bypass, both held with
// the loop between two scheduled setpoints.
//
// The drawing: the demand splitter at the left, the air loops in rows to
// its right (unit, then the zone side), the demand mixer right of the zone
// sides, the coils' links in lanes between the rows (CoilWires), the supply
// side below.

#include "five_zone_system.h"
#include "heat_pump_systems.h"
#include "heat_pump_units.h"

namespace e2e {

namespace {

constexpr int kSupplyY = 1568;

// The equation-fit coils at the estimation coils' nominal capacity (38 kW)
// and source-side flow, the unit's air flow, and the sensible share of the
// equation-fit example's rated capacity.
const char* const kCapacity = "38000";
const char* const kSensible = "26730";
const char* const kWaterFlow = "0.0015";
const char* const kAirFlow = "2.0";

WaterToAirUnit Unit(int k) {
    const std::string n = std::to_string(k), ahu = "AHU " + n, tag = "AHU" + n;
    const std::string source = tag + " Water to Air Heat Pump Source Side";
    return {.name = ahu + " DXAC Heat Pump",
            .schedule = "FanAvailSched",
            .airFlow = kAirFlow,
            .zone = "SPACE" + n + "-1",
            .fanMode = "CyclingFanSch",
            .fan = ahu + " Supply Fan",
            .fanEfficiency = "0.7",
            .fanPressure = "600.0",
            .fanFlow = "2.0",
            .coolingCoil = "Heat Pump Cooling Mode " + tag,
            .heatingCoil = "Heat Pump Heating Mode " + tag,
            .supplemental = "Heat Pump DX Supp Heating Coil " + tag,
            .supplementalSchedule = "FanAvailSched",
            .coolingAirFlow = kAirFlow,
            .coolingWaterFlow = kWaterFlow,
            .coolingCapacity = kCapacity,
            .sensibleCapacity = kSensible,
            .heatingAirFlow = kAirFlow,
            .heatingWaterFlow = kWaterFlow,
            .heatingCapacity = kCapacity,
            .supplementalEfficiency = "0.8",
            .supplementalCapacity = "32000",
            .maxSupplyTemperature = "50",
            .maxOutdoorTemperature = "21",
            .outdoorSensor = "Outside Air Inlet Node",
            .inlet = ahu + " Air Loop Inlet",
            .fanOutlet = ahu + " Supply Fan Outlet",
            .coolingOutlet = "Cooling Coil Air Outlet Node " + tag,
            .heatingOutlet = "Heating Coil Air Outlet Node " + tag,
            .outlet = ahu + " Air Loop Outlet",
            .coolingWaterInlet = source + "1 Inlet Node",
            .coolingWaterOutlet = source + "1 Outlet Node",
            .heatingWaterInlet = source + "2 Inlet Node",
            .heatingWaterOutlet = source + "2 Outlet Node"};
}

// An object in the layout of the engine's examples.
std::string Object(const std::string& type, const std::vector<std::string>& fields) {
    std::string text = "\n" + type + ",\n";
    for (size_t i = 0; i < fields.size(); ++i)
        text += "    " + fields[i] + (i + 1 < fields.size() ? ",\n" : ";\n");
    return text;
}

// System k (from 1) on its row: parts, links and objects.
void AirLoop(System& s, int k) {
    const WaterToAirUnit unit = Unit(k);
    const std::string n = std::to_string(k), ahu = "AHU " + n, id = "ahu" + n + " ";
    const std::string zone = unit.zone;
    const int y = UnitRows()[static_cast<size_t>(k - 1)];
    s.parts.push_back(HeatPumpUnit(id + "unit", unit, kUnitX, y));
    AddZoneSide(s, id,
                {.zones = {zone},
                 .group = ahu + " Zone",
                 .splitter = ahu + " Zone Splitter",
                 .splitterInlet = ahu + " Zone Equip Inlet",
                 .mixer = ahu + " Zone Mixer",
                 .mixerOutlet = ahu + " Return Air Outlet",
                 .terminal = zone + " Direct Air",
                 .terminalSchedule = "FanAvailSched",
                 .terminalFlow = "autosize",
                 .terminalInlet = zone + " Supply Inlet",
                 .equipment = zone + " Equipment",
                 .inlets = zone + " Inlets",
                 .airNode = zone + " Zone Air Node",
                 .returnNode = zone + " Return Outlet",
                 .supplyPath = ahu + " Supply Path",
                 .returnPath = ahu + " Return Path"},
                1104, y);

    s.before.push_back({"ZoneControl_Thermostatics",
                        {{{"ThermostatName", zone + " Control"},
                          {"ZoneName", zone},
                          {"ControlTypeScheduleName", "Zone Control Type Sched"}},
                         {{"ThermostatSetpoint:SingleCooling", "CoolingSetPoint"},
                          {"ThermostatSetpoint:SingleHeating", "HeatingSetpoint"},
                          {"ThermostatSetpoint:DualSetpoint", "DualSetPoint"}}}});
    s.before.push_back(ZoneSizing(zone, "0.008", "0.008"));
    s.before.push_back(SystemSizing(ahu, "0.0", "1.0", "12."));
    s.before.push_back({"SystemAvailabilityManager_Scheduleds",
                        {{{"Name", ahu + " Availability 1"}, {"ScheduleName", "FanAvailSched"}}}});
    s.before.push_back({"SystemAvailabilityManagerLists",
                        {{{"Name", ahu + " Availability Managers"}},
                         {{"AvailabilityManager:Scheduled", ahu + " Availability 1"}}}});

    s.after.push_back(
        BranchObject({ahu + " Main Branch",
                      {{"AirLoopHVAC:UnitaryHeatPump:WaterToAir", id + "unit", 0, "ACTIVE"}},
                      "2.0"}));
    s.after.push_back(
        {"BranchLists", {{{"BranchListName", ahu + " Branches"}}, {{ahu + " Main Branch"}}}});
    s.after.push_back(
        AirLoopObject({ahu, "", ahu + " Availability Managers", "autosize", ahu + " Branches",
                       In(id + "unit"), Out(id + "mixer"), In(id + "splitter"), Out(id + "unit")}));
}

// The plant loop: a constant-speed pump; the chiller and the boiler beside
// a bypass; the outlet pipe; on the demand side the units' coils beside a
// bypass between two pipes.
void PlantLoop(System& s) {
    const int y = kSupplyY;
    s.parts.push_back(ConstantSpeedPump("pump", "Plant Circ Pump", "Plant Supply Inlet Node",
                                        "Plant Pump Outlet Node", "0.007", "5000", "50", 64, y));
    Part chiller = AirCooledChiller(y - 128);
    chiller.x = 320;
    chiller.entry.fields =
        With(chiller.entry.fields, {{"NominalCapacity", "200000"},
                                    {"DesignEvaporatorVolumetricWaterFlowRate", "0.007"},
                                    {"DesignCondenserVolumetricWaterFlowRate", "0.001"}});
    s.parts.push_back(chiller);
    Part boiler = CentralBoiler(y);
    boiler.entry.fields = With(boiler.entry.fields, {{"NominalCapacity", "90000"},
                                                     {"MaxDesignBoilerWaterFlowRate", "0.007"}});
    s.parts.push_back(boiler);
    s.parts.push_back(Pipe("supply bypass", "Plant Supply Side Bypass",
                           "Plant Supply Bypass Inlet Node", "Plant Supply Bypass Outlet Node", 320,
                           y + 96));
    s.parts.push_back(Pipe("supply outlet", "Plant Supply Outlet",
                           "Plant Supply Exit Pipe Inlet Node", "Plant Supply Outlet Node", 672,
                           y));
    const LoopSide supply{
        "Plant Supply Side Branches",
        "Plant Supply Side Connectors",
        "Plant Supply Splitter",
        "Plant Supply Mixer",
        {"Plant Supply Inlet Branch", {{"Pump:ConstantSpeed", "pump", 0, "ACTIVE"}}},
        {{"Plant Supply Chiller Branch", {{"Chiller:Electric", "chiller", 0, "ACTIVE"}}},
         {"Central Boiler Branch", {{"Boiler:HotWater", "boiler", 0, "ACTIVE"}}},
         {"Plant Supply Bypass Branch", {{"Pipe:Adiabatic", "supply bypass", 0, "BYPASS"}}}},
        {"Plant Supply Outlet Branch", {{"Pipe:Adiabatic", "supply outlet"}}},
        176,
        y,
        592,
        y};
    std::vector<Branch> coils;
    for (int k = 1; k <= 5; ++k) {
        const std::string tag = "AHU" + std::to_string(k);
        for (const Branch& b : CoilBranches("ahu" + std::to_string(k) + " unit", Unit(k),
                                            "Gshp Cooling Plant Branch " + tag,
                                            "Gshp Heating Plant Branch " + tag, "ACTIVE"))
            coils.push_back(b);
    }
    const LoopSide demand = CoilDemandSide(s.parts, "Plant", coils);
    for (const Part& p : SideParts(supply)) s.parts.push_back(p);
    for (const Wire& w : SideWires(supply)) s.wires.push_back(w);
    for (const Wire& w : CoilWires(demand, UnitRows(), kUnitX)) s.wires.push_back(w);
    for (const LoopSide* side : {&supply, &demand})
        for (const Made& m : SideObjects(*side)) s.after.push_back(m);

    // The boiler heats and the chiller cools, each over any load; the loop
    // and both machines are held between the two scheduled temperatures.
    s.after.push_back(BoilerCurve());
    for (const auto& [list, type, machine, operation, category] :
         {std::tuple{"heating plant", "Boiler:HotWater", "Central Boiler",
                     "Central Plant Heating Only", "HeatingLoadRangeBasedOperations"},
          std::tuple{"cooling plant", "Chiller:Electric", "Central Chiller",
                     "Central Plant Cooling Only", "CoolingLoadRangeBasedOperations"}}) {
        s.after.push_back({"PlantEquipmentLists", {{{"EquipListName", list}}, {{type, machine}}}});
        s.after.push_back({category, {{{"Name", operation}}, {{"0", "1000000", list}}}});
    }
    s.after.push_back({"PlantOperationSchemes",
                       {{{"PlantOperationSchemeName", "Plant Loop Operation"}},
                        {{"PlantEquipmentOperation:HeatingLoad", "Central Plant Heating Only",
                          "PlantHeatingOnSched"},
                         {"PlantEquipmentOperation:CoolingLoad", "Central Plant Cooling Only",
                          "PlantCoolingOnSched"}}}});
    for (const auto& [name, node] : {std::pair{"Water Loop Setpoint Manager", Out(supply.Last())},
                                     std::pair{"Central Chiller Setpoint Manager", Out("chiller")},
                                     std::pair{"Central Boiler Setpoint Manager", Out("boiler")}})
        s.after.push_back({"SetPointManager_Scheduled_DualSetpoints",
                           {{{"Name", name},
                             {"ControlVariable", "Temperature"},
                             {"ScheduleNameForHighSetpoint", "Plant Loop High Temp Schedule"},
                             {"ScheduleNameForLowSetpoint", "Plant Loop Low Temp Schedule"},
                             {"NameOfTheSetPointNodeOrNodeList", node}}}});
    s.after.push_back(
        {"OutsideAirNodes",
         {{{"Name", "Central Chiller Condenser Inlet Node"}, {"HeightAboveGround", "-1.0"}}}});
    s.after.push_back(LoopObject("PlantLoops", supply, demand,
                                 {{"LoopName", "Single Water Plant Loop"},
                                  {"FluidType", "Water"},
                                  {"PlantOperationSchemeListName", "Plant Loop Operation"},
                                  {"LoopTempSetpointNodeName", Out(supply.Last())},
                                  {"MaximumLoopTemp", "98"},
                                  {"MinimumLoopTemp", "1"},
                                  {"MaximumLoopVolumetricFlowRate", "0.007000"},
                                  {"MinimumLoopVolumetricFlowRate", "0"},
                                  {"VolumeOfThePlantLoop", "autocalculate"}},
                                 {{"LoadDistributionScheme", "Sequential"},
                                  {"SystemAvailabilityManagerList", ""},
                                  {"PlantLoopDemandCalculationScheme", "DualSetPointDeadband"}}));
}

}  // namespace

void DrawWaterLoopHeatPumpSystem(Editor& e) {
    System s;
    s.before.push_back({"SizingParameters",
                        {{{"HeatingSizingFactor", "1.3"},
                          {"CoolingSizingFactor", "1.3"},
                          {"TimeStepsInAveragingWindow", ""}}}});
    // Plant sizing of two loops the example does not have, as it gives them.
    for (const auto& [loop, type, exit, difference] :
         {std::tuple{"Hot Water Loop", "heating", "82.", "11"},
          std::tuple{"Chilled Water Loop", "cooling", "7.22", "6.67"}})
        s.before.push_back({"PlantSizings",
                            {{{"NameOfAPlantLoopOrCondenserLoopObject", loop},
                              {"LoopType", type},
                              {"DesignLoopExitTemperature", exit},
                              {"DesignLoopDeltaT", difference}}}});
    for (const auto& [category, name, schedule] :
         {std::tuple{"SingleHeatingSetpoints", "HeatingSetpoint", "Htg-SetP-Sch"},
          std::tuple{"SingleCoolingSetpoints", "CoolingSetpoint", "Clg-SetP-Sch"},
          std::tuple{"SingleHeatingSetpoints", "PlenumHeatingSetpoint", "PlenumHtg-SetP-Sch"},
          std::tuple{"SingleCoolingSetpoints", "PlenumCoolingSetpoint", "PlenumClg-SetP-Sch"}})
        s.before.push_back(
            {category, {{{"Name", name}, {"SetpointTemperatureScheduleName", schedule}}}});
    s.before.push_back({"DualSetpointWithDeadbands",
                        {{{"Name", "DualSetPoint"},
                          {"HeatingSetpointTemperatureScheduleName", "Htg-SetP-Sch"},
                          {"CoolingSetpointTemperatureScheduleName", "Clg-SetP-Sch"}}}});
    for (int k = 1; k <= 5; ++k) AirLoop(s, k);
    PlantLoop(s);
    // The node the units' outdoor temperature sensors name.
    s.after.push_back(
        {"OutsideAirNodes", {{{"Name", "Outside Air Inlet Node"}, {"HeightAboveGround", ""}}}});
    for (const Made& m : PartLoadCurves()) s.after.push_back(m);
    Drawing(e).Draw(s);
}

std::string WaterLoopEquationFitCoils() {
    std::string text;
    for (int k = 1; k <= 5; ++k) {
        const WaterToAirUnit u = Unit(k);
        std::vector<std::string> cooling{
            u.coolingCoil,      u.coolingWaterInlet, u.coolingWaterOutlet, u.fanOutlet,
            u.coolingOutlet,    u.coolingAirFlow,    u.coolingWaterFlow,   u.coolingCapacity,
            u.sensibleCapacity, kCoolingCop};
        cooling.insert(cooling.end(), kCoolingCoefficients.begin(), kCoolingCoefficients.end());
        cooling.insert(cooling.end(), {"0", "0"});
        std::vector<std::string> heating{
            u.heatingCoil,      u.heatingWaterInlet, u.heatingWaterOutlet,
            u.coolingOutlet,    u.heatingOutlet,     u.heatingAirFlow,
            u.heatingWaterFlow, u.heatingCapacity,   kHeatingCop};
        heating.insert(heating.end(), kHeatingCoefficients.begin(), kHeatingCoefficients.end());
        text += Object("Coil:Cooling:WaterToAirHeatPump:EquationFit", cooling) +
                Object("Coil:Heating:WaterToAirHeatPump:EquationFit", heating);
    }
    return text;
}

}  // namespace e2e
