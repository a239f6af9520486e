// HeatPumpWaterToAirEquationFit: five single-zone air loops, each an
// outdoor-air system and a water-to-air heat pump, on a condenser loop
// whose supply side is a vertical ground heat exchanger beside a bypass.
//
// The drawing: the condenser's demand splitter at the left, the air loops
// in rows to its right (mixing box, unit, then the zone side), the demand
// mixer right of the zone sides, the coils' links in lanes between the rows
// (CoilWires), the supply side below.
#include <array>

#include "five_zone_system.h"
#include "heat_pump_systems.h"
#include "heat_pump_units.h"

namespace e2e {

namespace {

// What differs between the example's five systems.
struct Row {
    std::string availability;  // the air loop's availability list
    // Lower end of the outdoor-air flow whose upper end is "1.0" in all five systems, so system 5
    // with "0.2" takes at least a fifth of the maximum and system 2 with "0.05" a twentieth.
    std::string minimumOutdoorAir;
    // All kept as text, so a value reaches its field spelled as in the table: "23125.6" and
    // "23125.59" stay distinct. waterFlow serves both coils of a unit.
    std::string coolingCapacity, sensibleCapacity, heatingCapacity, waterFlow;
};

// Position is identity: entry k - 1 belongs to system k, so reordering the entries would give a
// system another's capacities. The water flows add up to four times 0.00165 plus 0.0033, which is
// 0.0099, the flow given to the condenser pump, the heat exchanger and the loop's maximum; a
// change to one flow calls for a look at those three.
const Row kRows[] = {
    {"Heat Pump 1 Avail List", "0.1", "23125.6", "16267.06", "19156.73", "0.00165"},
    {"Heat Pump 1 Avail List", "0.05", "11562.8", "8133.53", "10078.365", "0.00165"},
    {"Heat Pump 3 Avail List", "0.1", "23125.6", "16267.06", "19156.73", "0.00165"},
    {"Heat Pump 4 Avail List", "0.05", "11562.8", "8133.53", "10078.365", "0.00165"},
    {"Heat Pump 1 Avail List", "0.2", "23125.59", "16267", "19156.73", "0.0033"}};

// Centre line of the supply side. The heat exchanger is placed at 1408 - 64 = 1344 and the bypass
// at 1408 + 80 = 1488, so the two parallel branches lie on either side of the pump and the outlet
// pipe.
constexpr int kSupplyY = 1408;

// Builds the full record of unit k, with k from 1 to 5; any other number would index outside
// kRows. AirLoop and CondenserLoop each call it for the same k, and since it depends on k alone
// they get identical node and coil names. The air nodes form a chain in which each outlet is named
// after the next component's inlet: mixed air, fan, cooling coil, heating coil, supplemental coil,
// air loop outlet. The designated initialisers must follow the declaration order of the struct's
// fields.
WaterToAirUnit Unit(int k) {
    const Row& r = kRows[k - 1];
    const std::string n = std::to_string(k), sys = "Sys " + n;
    // A prefix without a trailing space, completed below by "1" for the cooling coil and "2" for
    // the heating coil. For k = 2 the cooling inlet becomes "Sys 2 Water to Air Heat Pump Source
    // Side1 Inlet Node".
    const std::string source = sys + " Water to Air Heat Pump Source Side";
    return {.name = "Water-To-Air Heat Pump Unit " + n,
            .schedule = "FanAndCoilAvailSched",
            .airFlow = "1.0",
            .zone = "SPACE" + n + "-1",
            .fanMode = "ContinuousFanSch",
            .fan = "Supply Fan " + n,
            .fanEfficiency = "0.5",
            .fanPressure = "300.0",
            .fanFlow = "1.0",
            .coolingCoil = sys + " Heat Pump Cooling Mode",
            .heatingCoil = sys + " Heat Pump Heating Mode",
            .supplemental = "Heat Pump DX Supp Heating Coil " + n,
            .supplementalSchedule = "FanAndCoilAvailSched",
            .coolingAirFlow = "1.0",
            .coolingWaterFlow = r.waterFlow,
            .coolingCapacity = r.coolingCapacity,
            .sensibleCapacity = r.sensibleCapacity,
            .heatingAirFlow = "1.0",
            .heatingWaterFlow = r.waterFlow,
            .heatingCapacity = r.heatingCapacity,
            .supplementalEfficiency = "0.8",
            .supplementalCapacity = "32000",
            .maxSupplyTemperature = "50",
            .maxOutdoorTemperature = "21",
            .outdoorSensor = sys + " Outside Air Inlet Node",
            .inlet = sys + " Mixed Air Node",
            .fanOutlet = sys + " Cooling Coil Air Inlet Node",
            .coolingOutlet = sys + " Heating Coil Air Inlet Node",
            .heatingOutlet = sys + " SuppHeating Coil Air Inlet Node",
            .outlet = sys + " Air Loop Outlet Node",
            .coolingWaterInlet = source + "1 Inlet Node",
            .coolingWaterOutlet = source + "1 Outlet Node",
            .heatingWaterInlet = source + "2 Inlet Node",
            .heatingWaterOutlet = source + "2 Outlet Node"};
}

// System k (from 1) on its row: parts, links and objects.
void AirLoop(System& s, int k) {
    const Row& r = kRows[k - 1];
    const WaterToAirUnit unit = Unit(k);
    // Two prefixes with different uses: sys begins the names written into objects, id begins the
    // keys of drawn parts. For k = 1 the unit's key is "sys1 unit", which CondenserLoop spells out
    // again to reach the same part, so both places must change together.
    const std::string n = std::to_string(k), sys = "Sys " + n, id = "sys" + n + " ";
    // The same rows go to CoilWires later, which keeps the coil links in line with the units
    // placed here. UnitRows must hold an entry for each of the five systems.
    const int y = UnitRows()[static_cast<size_t>(k - 1)];
    AddOutdoorAirSide(s, id,
                      {.n = n,
                       .nodes = sys + " ",
                       .inletList = sys + " OutsideAirInletNodes",
                       .minimum = r.minimumOutdoorAir,
                       .maximum = "1.0",
                       .minimumLimit = "FixedMinimum"},
                      416, y);
    s.parts.push_back(HeatPumpUnit(id + "unit", unit, kUnitX, y));
    // Joins the outdoor-air side to the unit by part key, so both parts have to exist under these
    // exact names. The main branch below lists the two in this same order.
    s.wires.push_back({id + "oa mixer", 0, id + "unit", 0});
    // The zone name comes from the unit record rather than being spelled again, so the unit, the
    // zone side, the sizing object and the thermostat all refer to one zone.
    AddZoneSide(s, id,
                {.zones = {unit.zone},
                 .group = sys + " Zone",
                 .splitter = sys + " Zone Supply Air Splitter",
                 .splitterInlet = sys + " Zone Equipment Inlet Node",
                 .mixer = sys + " Zone Return Air Mixer",
                 .mixerOutlet = sys + " Return Air Mixer Outlet",
                 .terminal = "Zone" + n + "DirectAir",
                 .terminalSchedule = "FanAndCoilAvailSched",
                 .terminalFlow = "1.0",
                 .terminalInlet = "Zone " + n + " Inlet Node",
                 .equipment = "Zone" + n + "Equipment",
                 .inlets = "Zone" + n + "Inlets",
                 .airNode = "Zone " + n + " Node",
                 .returnNode = "Zone " + n + " Outlet Node",
                 .supplyPath = sys + " HeatPumpSupplyPath",
                 .returnPath = sys + " HeatPumpReturnPath"},
                1104, y);

    s.before.push_back(ZoneSizing(unit.zone, "0.009", "0.004"));
    // The name carries the system's number and is what the thermostat below refers to. The heating
    // and cooling setpoint schedules have no number, so all five systems share them.
    s.before.push_back({"DualSetpointWithDeadbands",
                        {{{"Name", "Dual Setpoint Sched " + n},
                          {"HeatingSetpointTemperatureScheduleName", "Heating Setpoints"},
                          {"CoolingSetpointTemperatureScheduleName", "Cooling Setpoints"}}}});
    s.before.push_back({"ZoneControl_Thermostatics",
                        {{{"ThermostatName", "Zone " + n + " Thermostat"},
                          {"ZoneName", unit.zone},
                          {"ControlTypeScheduleName", "Dual Zone Control Type Sched"}},
                         {{"ThermostatSetpoint:DualSetpoint", "Dual Setpoint Sched " + n}}}});
    // Called for each system with its own number, while the list an air loop uses comes from
    // kRows: systems 2 and 5 name "Heat Pump 1 Avail List".
    for (const Made& m : AvailabilityLists(n)) s.before.push_back(m);

    // The zone's air node in a list of its own, as the example has it.
    s.after.push_back(
        {"NodeLists",
         {{{"NodeListName", "Zone" + n + " List"}}, {{unit.zone + "_Zone " + n + " Node"}}}});
    // Components stand in the order the air meets them. The first entry points at the mixer's part
    // but stands for the whole outdoor-air system, hence the explicit name "OA Sys " plus the
    // number.
    s.after.push_back(BranchObject(
        {sys + " Air Loop Main Branch",
         {{"AirLoopHVAC:OutdoorAirSystem", id + "oa mixer", 0, "PASSIVE", "OA Sys " + n},
          {"AirLoopHVAC:UnitaryHeatPump:WaterToAir", id + "unit", 0, "ACTIVE"}},
         "1.0"}));
    s.after.push_back(
        {"BranchLists",
         {{{"BranchListName", sys + " Air Loop Branches"}}, {{sys + " Air Loop Main Branch"}}}});
    // The four ends are taken from the drawn parts instead of being typed as node names. In order
    // they are the supply side's start, the zone side's end, the zone side's start and the supply
    // side's end.
    s.after.push_back(AirLoopObject({"WAHP package single zone " + n, "", r.availability, "1.0",
                                     sys + " Air Loop Branches", In(id + "oa mixer"),
                                     Out(id + "mixer"), In(id + "splitter"), Out(id + "unit")}));
}

// The condenser loop: a constant-speed pump, the ground heat exchanger
// beside a bypass, the outlet pipe; on the demand side the units' coils
// beside a bypass between two pipes.
void CondenserLoop(System& s) {
    const int y = kSupplyY;
    s.parts.push_back(ConstantSpeedPump("pump", "Cond Circ Pump", "Condenser Supply Inlet Node",
                                        "Condenser Pump Outlet Node", ".0099", "50000", "600", 64,
                                        y));
    // Only what identifies this exchanger in this loop, plus the reference ratio, is set here; the
    // ground, borehole and response data are appended from EquationFitGroundExchanger.
    Fields ghe = {{"GroundHeatExchangerName", "Vertical Ground Heat Exchanger"},
                  {"GHEInletNode", "GHE Inlet Node"},
                  {"GHEOutletNode", "GHE Outlet Node"},
                  {"GFunctionReferenceRatio", "0.0005"}};
    for (const auto& field : EquationFitGroundExchanger()) ghe.push_back(field);
    s.parts.push_back({"ghe", "TGroundHeatExchanger_Vertical", 304, y - 64, {ghe}});
    s.parts.push_back(Pipe("supply bypass", "Condenser Supply Side Bypass",
                           "Cond Supply Bypass Inlet Node", "Cond Supply Bypass Outlet Node", 304,
                           y + 80));
    s.parts.push_back(Pipe("supply outlet", "Condenser Supply Outlet",
                           "Condenser Supply Exit Pipe Inlet Node", "Condenser Supply Outlet Node",
                           624, y));
    // The keys "pump", "ghe", "supply bypass" and "supply outlet" must match the parts pushed
    // above. The splitter at x 176 and the mixer at 544 enclose the two parallel branches at 304,
    // with the pump at 64 before them and the outlet pipe at 624 after.
    const LoopSide supply{
        "Condenser Supply Side Branches",
        "Condenser Supply Side Connectors",
        "Condenser Supply Splitter",
        "Condenser Supply Mixer",
        {"Condenser Supply Inlet Branch", {{"Pump:ConstantSpeed", "pump", 0, "ACTIVE"}}},
        {{"Condenser Supply GHE Branch", {{"GroundHeatExchanger:Vertical", "ghe", 0, "ACTIVE"}}},
         {"Condenser Supply Bypass Branch", {{"Pipe:Adiabatic", "supply bypass", 0, "BYPASS"}}}},
        {"Condenser Supply Outlet Branch", {{"Pipe:Adiabatic", "supply outlet"}}},
        176,
        y,
        544,
        y};
    std::vector<Branch> coils;
    for (int k = 1; k <= 5; ++k) {
        const std::string sys = "Sys " + std::to_string(k);
        for (const Branch& b : CoilBranches("sys" + std::to_string(k) + " unit", Unit(k),
                                            sys + " Gshp Cooling Condenser Branch",
                                            sys + " Gshp Heating Condenser Branch", "ACTIVE"))
            coils.push_back(b);
    }
    // The demand side is handed the part list itself and gets its links from CoilWires, whereas
    // the supply side goes through SideParts and SideWires. Both sides then yield their objects in
    // the same way.
    const LoopSide demand = CoilDemandSide(s.parts, "Condenser", coils);
    for (const Part& p : SideParts(supply)) s.parts.push_back(p);
    for (const Wire& w : SideWires(supply)) s.wires.push_back(w);
    for (const Wire& w : CoilWires(demand, UnitRows(), kUnitX)) s.wires.push_back(w);
    for (const LoopSide* side : {&supply, &demand})
        for (const Made& m : SideObjects(*side)) s.after.push_back(m);

    // Always on, the heat exchanger uncontrolled; the loop's outlet held
    // at the deep ground temperature.
    s.before.push_back({"Schedules",
                        {{{"Name", "Ground Temperature Schedule"}, {"ScheduleType", "Temperature"}},
                         {},
                         ScheduleLines({"Through: 12/31", "For: AllDays", "Until: 24:00,16.5"})}});
    // Start of a chain held together by names alone: the loop names "Tower Loop Operation", that
    // scheme names "Year Round Tower Operation", that operation names "All Towers", and this list
    // names the exchanger. Renaming one link means renaming its reference too.
    s.after.push_back({"CondenserEquipmentLists",
                       {{{"EquipListName", "All Towers"}},
                        {{"GroundHeatExchanger:Vertical", "Vertical Ground Heat Exchanger"}}}});
    s.after.push_back(
        {"UncontrolledLoopOperations",
         {{{"Name", "Year Round Tower Operation"}, {"EquipmentListName", "All Towers"}}}});
    s.after.push_back(
        {"CondenserOperationSchemes",
         {{{"CondenserOperationSchemeName", "Tower Loop Operation"}},
          {{"PlantEquipmentOperation:Uncontrolled", "Year Round Tower Operation", "ON"}}}});
    // The setpoint is placed on the same node that the loop object below gives as its setpoint
    // reference. Both derive it from supply.Last(), so they stay in step if the outlet branch
    // changes.
    s.after.push_back(
        ScheduledSetpoint("MyCondenserControl", "Ground Temperature Schedule", Out(supply.Last())));
    s.after.push_back(
        LoopObject("CondenserLoops", supply, demand,
                   {{"LoopName", "Water Source Heat Pump Condenser Loop"},
                    {"FluidType", "Water"},
                    {"CondenserOperationSchemeListName", "Tower Loop Operation"},
                    {"CondenserLoopTemperatureSetpointNodeOrReference", Out(supply.Last())},
                    {"MaximumLoopTemperature", "80"},
                    {"MinimumLoopTemperature", "10"},
                    {"MaximumLoopVolumetricFlowRate", "0.0099"},
                    {"MinimumLoopVolumetricFlowRate", "0"},
                    {"VolumeOfTheCondenserLoop", "autocalculate"}},
                   {{"LoadDistributionScheme", "Sequential"}}));
}

}  // namespace

// Returns the exchanger's data without its name, nodes or reference ratio, which the caller
// supplies. It stands outside the unnamed namespace, so other drawings can use the same data.
Fields EquationFitGroundExchanger() {
    Fields ghe = {{"MaxGHEFlowRate", "0.0099"},
                  {"NumberofBoreholes", "120"},
                  {"BoreHoleLength", "76.2"},
                  {"BoreHoleRadius", ".635080E-01"},
                  {"KofGround", ".692626E+00"},
                  {"rhoCpofGround", ".234700E+07"},
                  {"TempofGround", "13.375"},
                  {"DesignGHEVolFlowrate", "0.002"},
                  {"KofGrout", ".692626E+00"},
                  {"KofPipe", ".391312E+00"},
                  {"PipeOutDiameter", "2.66667E-02"},
                  {"UTubeDistance", "2.53977E-02"},
                  {"PipeThickness", "2.41285E-03"},
                  {"Maximumlengthofsimulationinyears", "2"},
                  {"NumberofdatapairsoftheGfunction", "35"}};
    // Both columns rise from first to last pair. The size 35 must agree with the pair count given
    // as text above: too many pairs fail to compile, but too few leave null pointers at the end
    // that the loop below would read as text.
    const std::array<std::pair<const char*, const char*>, 35> pairs = {
        {{"-15.2996", "-0.348322"}, {"-14.201", "0.022208"},  {"-13.2202", "0.412345"},
         {"-12.2086", "0.867498"},  {"-11.1888", "1.357839"}, {"-10.1816", "1.852024"},
         {"-9.1815", "2.345656"},   {"-8.6809", "2.593958"},  {"-8.5", "2.679"},
         {"-7.8", "3.023"},         {"-7.2", "3.32"},         {"-6.5", "3.681"},
         {"-5.9", "4.071"},         {"-5.2", "4.828"},        {"-4.5", "6.253"},
         {"-3.963", "7.894"},       {"-3.27", "11.82"},       {"-2.864", "15.117"},
         {"-2.577", "18.006"},      {"-2.171", "22.887"},     {"-1.884", "26.924"},
         {"-1.191", "38.004"},      {"-0.497", "49.919"},     {"-0.274", "53.407"},
         {"-0.051", "56.632"},      {"0.196", "59.825"},      {"0.419", "62.349"},
         {"0.642", "64.524"},       {"0.873", "66.412"},      {"1.112", "67.993"},
         {"1.335", "69.162"},       {"1.679", "70.476"},      {"2.028", "71.361"},
         {"2.275", "71.79"},        {"3.003", "72.511"}}};
    // Field numbers start at 1 while the index starts at 0: i = 0 gives LnValue1 "-15.2996" and
    // GValue1 "-0.348322", and i = 34 gives LnValue35 "3.003".
    for (size_t i = 0; i < pairs.size(); ++i) {
        ghe.push_back({"LnValue" + std::to_string(i + 1), pairs[i].first});
        ghe.push_back({"GValue" + std::to_string(i + 1), pairs[i].second});
    }
    return ghe;
}

// Collects everything in one System and draws it once at the end. The air loops come first because
// the condenser loop's coil branches and links refer to the units they add.
void DrawHeatPumpEquationFitSystem(Editor& e) {
    System s;
    s.before.push_back({"SizingParameters",
                        {{{"HeatingSizingFactor", "1.3"},
                          {"CoolingSizingFactor", "1.3"},
                          {"TimeStepsInAveragingWindow", ""}}}});
    for (int k = 1; k <= 5; ++k) AirLoop(s, k);
    CondenserLoop(s);
    // Added once for the whole drawing, outside AirLoop, so the curves are not repeated for each
    // of the five units.
    for (const Made& m : PartLoadCurves()) s.after.push_back(m);
    Drawing(e).Draw(s);
}

}  // namespace e2e
