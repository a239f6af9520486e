/*
 * Builds the parts, fields, wires and list entries that the heat pump drawings have in common; its
 * functions return these values or append them to the System or parts vector they are given.
 * WaterToAirUnit feeds both the unit's form and its two coil branches; those branches go through
 * CoilDemandSide to become a LoopSide, which CoilWires then routes around the unit rows. That
 * chain rests on one order: rows from the top, the heating coil before the cooling coil in each,
 * the bypass last. Zone and outdoor-air sides add entries that refer to each other by name, so a
 * name changed in one entry must change wherever it is repeated.
 */
#include "heat_pump_units.h"

#include <cctype>
#include <climits>

#include "example_systems.h"
#include "five_zone_system.h"

namespace e2e {

namespace {

// The cast to unsigned char is required because std::tolower is undefined for a negative char.
// CoilDemandSide uses the result as its id prefix, so "Condenser" gives "condenser".
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// These constants have external linkage only because the header declares them extern; a
// namespace-scope const is otherwise private to its file. The values stay text because they go
// into form fields as they stand.
const char* const kCoolingCop = "7.007757577";
const char* const kHeatingCop = "3.167053691";
// The three cooling groups lie end to end without separators, so WaterToAirComponents depends on
// the order and on the 5, 6, 5 split. As a vector of strings it is filled at run time, so another
// file's static initializer must not read it.
const std::vector<std::string> kCoolingCoefficients = {
    "-0.68126221", "1.99529297",  "-0.93611888", "0.02081177",  "0.008438868", "2.24209455",
    "7.28913391",  "-9.06079896", "-0.36729404", "0.218826161", "0.00901534",  "-3.20456384",
    "0.47656454",  "3.16734236",  "0.10244637",  "-0.038132556"};
// The first five belong to capacity and the last five to power consumption; the loop in
// WaterToAirComponents reads both halves at once.
const std::vector<std::string> kHeatingCoefficients = {
    "-5.50102734", "-0.96688754", "7.70755007", "0.031928881", "0.028112522",
    "-7.47517858", "6.40876653",  "1.99711665", "-0.050682973", "0.011385145"};

// Fills one flat list in the order fan, cooling coil, heating coil, supplemental heater, then the
// coefficients. The rated COPs go into the fields whose names speak of power consumption. The
// unit's one schedule serves the fan here and the heat pump itself in HeatPumpUnit, while the
// supplemental heater has its own.
Fields WaterToAirComponents(const WaterToAirUnit& u) {
    Fields f = {// The on/off fan: the example's; the engine's subcategory.
                {"UnitFanName", u.fan},
                {"AvailableSchedule", u.schedule},
                {"FanTotalEfficiency", u.fanEfficiency},
                {"DeltaPressure", u.fanPressure},
                {"MaxFlowRate", u.fanFlow},
                {"MotorEfficiency", "0.9"},
                {"MotorInAirstreamFraction", "1.0"},
                {"EndUseSubcategory", "General"},
                {"FanInletNode", u.inlet},
                {"FanOutletNode", u.fanOutlet},
                // The cooling coil.
                {"UnitCoolingNameofCoil", u.coolingCoil},
                {"CoolingRatedAirVolumetricFlowRate", u.coolingAirFlow},
                {"CoolingRatedWaterVolumetricFlowRate", u.coolingWaterFlow},
                {"CoolingRatedTotalCoolingCapacity", u.coolingCapacity},
                {"CoolingRatedSensibleCoolingCapacity", u.sensibleCapacity},
                {"CoolingRatedCoolingPowerConsumption", kCoolingCop},
                {"CoolingNominalTimeforCondensateRemovaltoBegin", "0"},
                {"CoolingRatioofInitialMoistureEvaporationRateandSCapacity", "0"},
                {"CoolingCoilWaterInletNodeName", u.coolingWaterInlet},
                {"CoolingCoilWaterOutletNodeName", u.coolingWaterOutlet},
                {"CoolingCoilAirOutletNodeName", u.coolingOutlet},
                // The heating coil.
                {"UnitHeatingNameofCoil", u.heatingCoil},
                {"HeatingRatedAirVolumetricFlowRate", u.heatingAirFlow},
                {"HeatingRatedWaterVolumetricFlowRate", u.heatingWaterFlow},
                {"HeatingRatedHeatingCapacity", u.heatingCapacity},
                {"HeatingRatedHeatingPowerConsumption", kHeatingCop},
                {"HeatingCoilWaterInletNodeName", u.heatingWaterInlet},
                {"HeatingCoilWaterOutletNodeName", u.heatingWaterOutlet},
                {"HeatingCoilAirOutletNodeName", u.heatingOutlet},
                // The supplemental heater (electric: the class's).
                {"UnitSHeatingCoilName", u.supplemental},
                {"SHeatingAvailableSchedule", u.supplementalSchedule},
                {"SHeatingEfficiencyoftheCoil", u.supplementalEfficiency},
                {"SHeatingNominalCapacityoftheCoil", u.supplementalCapacity},
                {"SHeatingCoilAirOutletNode", u.outlet},
                {"SHeatingCoilTempSetpointNode", ""}};
    // A unit without node names keeps the ones its class gives.
    if (u.inlet.empty())
        std::erase_if(f, [](const auto& field) {
            // The test goes by the end of the field's name, so a node field added above must end
            // in "Node" or "NodeName" to be dropped too. Dropping matters because a field left in
            // the list with an empty value would not be the same as one not given. Only `inlet`
            // decides: a unit that gives it must give its other node names as well.
            return field.first.ends_with("Node") || field.first.ends_with("NodeName");
        });
    // The names and the counts below are parallel arrays, and their order must be that of
    // kCoolingCoefficients.
    const char* const cooling[] = {"CoolingTotalCoolingCapacityCoefficient",
                                   "CoolingSensibleCoolingCapacityCoefficient",
                                   "CoolingPowerConsumptionCoefficient"};
    const int coolingCounts[] = {5, 6, 5};
    // `k` runs on across the groups while `n` starts again at 1 in each. Sensible coefficients 1
    // to 6 are therefore entries 5 to 10, from 2.24209455 to 0.00901534, and power coefficient 1
    // is entry 11, -3.20456384. The counts must add up to the vector's 16 entries, since the index
    // is not checked.
    for (size_t g = 0, k = 0; g < 3; ++g)
        for (int n = 1; n <= coolingCounts[g]; ++n)
            f.push_back({cooling[g] + std::to_string(n), kCoolingCoefficients[k++]});
    for (int n = 1; n <= 5; ++n) {
        f.push_back({"HeatingCapacityCoefficient" + std::to_string(n),
                     kHeatingCoefficients[static_cast<size_t>(n - 1)]});
        // The power half starts at entry 5, so n = 1 reads -7.47517858 and n = 5 reads the last
        // entry, 9.
        f.push_back({"HeatingPowerConsumptionCoefficient" + std::to_string(n),
                     kHeatingCoefficients[static_cast<size_t>(n + 4)]});
    }
    return f;
}

// The heat pump's own fields come first and the component fields are appended to the same list, so
// the unit is filled as one group. The part is placed 16 above `y` to bring its air ports onto the
// row's air line.
Part HeatPumpUnit(const std::string& id, const WaterToAirUnit& u, int x, int y) {
    Fields f = {
        {"HeatPumpName", u.name},
        {"AvailabilitySchedule", u.schedule},
        {"DesignAirFlowRateThroughTheHeatPump", u.airFlow},
        {"ControllingZoneOrThermostatLocation", u.zone},
        {"HeatingConvergence", "0.001"},
        {"CoolingCoilConvergence", "0.001"},
        {"MaximumONOFFCyclingRate", "2.5"},
        {"HeatPumpTimeConstant", "60"},
        {"FractionOfOnCyclePowerUse", "0.01"},
        {"HeatPumpFanDelayTime", "60"},
        {"MaximumSupplyAirTemperatureFromHeatPumpSupplementalHeater", u.maxSupplyTemperature},
        {"MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation", u.maxOutdoorTemperature},
        {"NodeNameOfOutdoorDryBulbTemperatureSensor", u.outdoorSensor},
        // The fan's operating mode schedule, typed in the list's place.
        {"HeatPumpOperatingMode", u.fanMode}};
    for (auto& field : WaterToAirComponents(u)) f.push_back(std::move(field));
    return {id, "TUnitarySystem_HeatPump_WaterToAir_FanOnF", x, y - 16, {f}};
}

// Gives 160, 400, 640, 880 and 1120. CoilWires takes two coils for each entry, so the number of
// rows must match the number of units whose branches are on the loop.
std::vector<int> UnitRows() {
    std::vector<int> rows;
    for (int k = 0; k < 5; ++k) rows.push_back(kUnitRowY + k * kUnitRowStep);
    return rows;
}

// Both branches name the same part `id` and differ in the port pair: with the default, cooling
// uses pair 1 and heating pair 2. CoilWires tells the coils apart only by whether a branch's index
// is even, so swapping these two entries would send each link to the other coil's side of the
// unit.
std::vector<Branch> CoilBranches(const std::string& id, const WaterToAirUnit& u,
                                 const std::string& coolingBranch, const std::string& heatingBranch,
                                 const std::string& control, int coolingPort) {
    return {{heatingBranch,
             {{"Coil:Heating:WaterToAirHeatPump:EquationFit", id, coolingPort + 1, control,
               u.heatingCoil}}},
            {coolingBranch,
             {{"Coil:Cooling:WaterToAirHeatPump:EquationFit", id, coolingPort, control,
               u.coolingCoil}}}};
}

// The names are built from `loop`, except the two bypass nodes, which read "Cond Demand ..." for
// any loop. `coils` must hold the units' branches from the top row down. With the shared constants
// the splitter is at y 640, the mixer at 720 and the bypass at 1232, which is 32 below the last
// row's lowest return lane at 1200.
LoopSide CoilDemandSide(std::vector<Part>& parts, const std::string& loop,
                        std::vector<Branch> coils) {
    const std::string d = loop + " Demand ";
    return DemandSide(
        parts, Lower(loop),
        {.branchList = d + "Side Branches",
         .connectorList = d + "Side Connectors",
         .splitter = d + "Splitter",
         .mixer = d + "Mixer",
         .inletBranch = d + "Inlet Branch",
         .bypassBranch = d + "Bypass Branch",
         .outletBranch = d + "Outlet Branch",
         .inlet = {d + "Inlet Pipe", d + "Inlet Node", d + "Entrance Pipe Outlet Node"},
         .bypass = {d + "Side Bypass", "Cond Demand Bypass Inlet Node",
                    "Cond Demand Bypass Outlet Node"},
         .outlet = {d + "Outlet Pipe", d + "Exit Pipe Inlet Node", d + "Outlet Node"}},
        std::move(coils), kUnitRowY + 2 * kUnitRowStep, kCoilMixerY,
        kUnitRowY + 4 * kUnitRowStep + 112, kCoilMixerX);
}

// Starts from the plain links of SideWires and sets the turns of those leaving the splitter or
// entering the mixer; the others stay as they are. Columns are worked out for all ports first,
// because a link's column depends on how many of its neighbours turn the same way. It expects two
// parallel branches per row and then the bypass: 11 for five rows.
std::vector<Wire> CoilWires(const LoopSide& side, const std::vector<int>& rows, int unitX) {
    const int n = static_cast<int>(side.parallel.size());
    // Branch indices below this are coils, with i / 2 as the row and an even i as the heating
    // coil; the index after them is the bypass.
    const int coils = 2 * static_cast<int>(rows.size());
    // A connector's many ports lie 16 apart, centred on its single port's row.
    auto portY = [n](int y, int i) { return y - n / 2 * 16 + 16 * i; };
    // The x of the ports that face the parallel branches: the splitter's right edge and the
    // mixer's left edge.
    const int splitterPort = side.splitterX + 64, mixerPort = side.mixerX - 64;
    // Each coil's lanes: the heating coil's above the cooling coil's on
    // both sides of the unit; the bypass's below every row.
    auto lane = [&](int i, int heating, int cooling) {
        // The bypass has no row. INT_MAX puts it below every port, so it always falls in the
        // groups that run to lower lanes, and the `i < coils` tests further down keep the value
        // out of the turns.
        if (i >= coils) return INT_MAX;
        const int y = rows[static_cast<size_t>(i / 2)];
        return y + (i % 2 == 0 ? heating : cooling);
    };
    // The columns beside a connector: links that turn the same way nest, the
    // outermost port's furthest out.
    std::vector<int> splitterColumn(static_cast<size_t>(n)), mixerColumn(static_cast<size_t>(n));
    // Ports whose lane lies above them, counted from the top, so the top port takes the column
    // nearest the splitter. With five rows and the splitter at 640, port 0 is at 560 and climbs to
    // lane 80 in column +32, while port 1 at 576 climbs to 96 in column +48. Were the columns
    // swapped, port 0's way out would cut port 1's climb.
    for (int i = 0, up = 0; i < n; ++i)
        if (lane(i, -80, -64) < portY(side.splitterY, i))
            splitterColumn[i] = splitterPort + 32 + 16 * up++;
    // The same from the bottom up for lanes below their ports. Offsets start at +32 again without
    // a clash, since one group's columns run up from its ports and the other's run down.
    for (int i = n - 1, down = 0; i >= 0; --i)
        if (lane(i, -80, -64) >= portY(side.splitterY, i))
            splitterColumn[i] = splitterPort + 32 + 16 * down++;
    // On the mixer's side the columns count leftwards. With the mixer at 720 its ports start at
    // 640, so coils 0 to 3, whose lanes are at 224, 240, 464 and 480, come down to them.
    for (int i = 0, down = 0; i < n; ++i)
        if (lane(i, 64, 80) < portY(side.mixerY, i)) mixerColumn[i] = mixerPort - 32 - 16 * down++;
    // Takes lanes level with their port as well as those below. The third row's return lanes, 704
    // and 720, meet ports 4 and 5 exactly, so those links run straight in. The columns start at 16
    // rather than 32, which leaves the nearest one to the bypass.
    for (int i = n - 1, up = 0; i >= 0; --i)
        if (lane(i, 64, 80) >= portY(side.mixerY, i)) mixerColumn[i] = mixerPort - 16 - 16 * up++;

    std::vector<Wire> wires = SideWires(side);
    for (Wire& w : wires) {
        // The turns alternate between x and y, starting with an x: out to the column, along the
        // lane at y, then to the x beside the unit where the link turns to its port. For the first
        // row at unitX 560, the heating link is {column, 80, 736} and the cooling link {column,
        // 96, 512}. The bypass keeps only its column.
        if (w.from == side.SplitterId()) {
            const int i = w.outlet, y = lane(i, -80, -64);
            // The cooling coil's inlet is reached from the left under the
            // unit's caption, the heating coil's from the right.
            w.turns = {splitterColumn[i]};
            if (i < coils)
                w.turns.insert(w.turns.end(), {y, i % 2 == 0 ? unitX + 176 : unitX - 48});
        } else if (w.to == side.MixerId()) {
            const int i = w.inlet;
            // Out sideways, clear of the unit's caption below it.
            w.turns = {mixerColumn[i]};
            // Put in front of the column because this link starts at the coil: first the x where
            // it leaves the unit, then the return lane. In the first row at unitX 560, heating
            // leaves at 656 for lane 224 and cooling at 592 for lane 240.
            if (i < coils)
                w.turns.insert(w.turns.begin(),
                               {i % 2 == 0 ? unitX + 96 : unitX + 32, lane(i, 64, 80)});
        }
    }
    return wires;
}

// Appends four parts from left to right, the three links between them, and then the list and path
// entries in `after`. The ids all start with `id`, which must differ between air loops in one
// system or their parts and links would be confused. The names in `z` used by both a part and a
// list, such as the equipment list's, tie the two together.
void AddZoneSide(System& s, const std::string& id, const ZoneSide& z, int x, int y) {
    s.parts.push_back({id + "splitter",
                       "TZoneSplitter",
                       x,
                       y,
                       {{{"SplitterName", z.splitter},
                         {"OutNum", "1"},
                         {"InletNodeName", z.splitterInlet}}},
                       true});
    s.parts.push_back({id + "terminal",
                       "TDirectAir",
                       x + 128,
                       y - 16,
                       {{{"DirectAirName", z.terminal},
                         {"ScheduleNameForOnOffSchedule", z.terminalSchedule},
                         {"ZoneSupplyAirNodeName", z.terminalInlet},
                         {"MaximumAirFlowRate", z.terminalFlow}}},
                       true});
    // Raising the zone by 16 for each inlet above the one used keeps the terminal's link level:
    // with zoneInlet 2 the zone moves up by 32. The mixer moves by the same amount, so the return
    // link keeps its shape.
    const int lift = 16 * z.zoneInlet;  // the zone's and its return's
    s.parts.push_back({id + "zone", "TControlledZoneEquipConfiguration", x + 288, y - 16 - lift,
                       ZoneGroup(z.group, z.zones,
                                 {{"ZoneEquipmentListName", z.equipment},
                                  {"ZoneAirExhaustNodes", ""},
                                  {"ZoneAirNodeName", z.airNode},
                                  {"ZoneReturnAirNodeName", z.returnNode}}),
                       true});
    s.parts.push_back(
        {id + "mixer",
         "TZoneMixer",
         x + 432,
         y + 16 - lift,
         {{{"MixerName", z.mixer}, {"InNum", "1"}, {"OutletNodeName", z.mixerOutlet}}},
         true});
    s.wires.insert(s.wires.end(), {{id + "splitter", 0, id + "terminal", 0},
                                   {id + "terminal", 0, id + "zone", z.zoneInlet},
                                   {id + "zone", 0, id + "mixer", 0}});
    s.after.push_back(
        {"ZoneEquipmentLists",
         {{{"Name", z.equipment}}, {{"AirTerminal:SingleDuct:Uncontrolled", z.terminal, "1", "1"}}}});
    // The list's node is taken from the terminal's outlet through Out, as ZoneSide holds no name
    // for it. The next entry carries the zone's part id and gives the zone this list's name.
    s.after.push_back({"NodeLists", {{{"NodeListName", z.inlets}}, {{Out(id + "terminal")}}}});
    s.after.push_back({"", {{{"ZoneAirInletNodes", z.inlets}}}, id + "zone"});
    s.after.push_back({"AirLoopHVAC_SupplyPaths",
                       {{{"Name", z.supplyPath}, {"SupplyAirPathInletNodeName", In(id + "splitter")}},
                        {{"AirLoopHVAC:ZoneSplitter", z.splitter}}}});
    s.after.push_back({"AirLoopHVAC_ReturnPaths",
                       {{{"Name", z.returnPath}, {"ReturnAirPathOutletNodeName", Out(id + "mixer")}},
                        {{"AirLoopHVAC:ZoneMixer", z.mixer}}}});
}

// Places the mixing box and then its inlet lists, controller, controller list and equipment list,
// all named from `o.n`. The box also names "Outdoor Air <n> Avail List", which AvailabilityLists
// makes, so both must be called with the same number.
void AddOutdoorAirSide(System& s, const std::string& id, const OutdoorAirSide& o, int x, int y) {
    const std::string mixer = id + "oa mixer", sys = "OA Sys " + o.n;
    s.parts.push_back(
        {mixer,
         "TOutsideAirMixer",
         x,
         y - 16,
         {{{"Name", "OA Mixing Box " + o.n},
           {"MixedAirNode", o.nodes + "Mixed Air Node"},
           {"OutsideAirStreamNode", o.nodes + "Outside Air Inlet Node"},
           {"ReliefAirStreamNode", o.nodes + "Relief Air Outlet Node"},
           {"ReturnAirStreamNode", o.nodes + "Outdoor Air Mixer Inlet Node"},
           {"OASystemName", sys},
           {"ControllerListName", sys + " Controllers"},
           {"NameOfAnAirLoopEquipmentList", sys + " Equipment"},
           {"NameOfASystemAvailabilityManagerList", "Outdoor Air " + o.n + " Avail List"}}}});
    s.after.push_back({"OutsideAirInletNodeLists", {{}, {{o.inletList}}}});
    s.after.push_back({"NodeLists", {{{"NodeListName", o.inletList}}, {{In(mixer, 1)}}}});
    // The controller takes its nodes from the mixing box's ports: inlet 0 is return air, inlet 1
    // outdoor air, outlet 0 mixed air and outlet 1 relief air. The actuator is on the outdoor-air
    // inlet, the same node that the inlet node list holds. The schedule OAFractionSched is only
    // named here, so the system has to supply it.
    s.after.push_back({"Controller_OutsideAirs",
                       {{{"Name", "OA Controller " + o.n},
                         {"ReliefAirOutletNodeName", Out(mixer, 1)},
                         {"ReturnAirNodeName", In(mixer)},
                         {"MixedAirNodeName", Out(mixer)},
                         {"ActuatorNodeName", In(mixer, 1)},
                         {"MinimumOutdoorAirFlowRate", o.minimum},
                         {"MaximumOutdoorAirFlowRate", o.maximum},
                         {"EconomizerControlType", "NoEconomizer"},
                         {"EconomizerControlActionType", "ModulateFlow"},
                         {"EconomizerMaximumLimitDryBulbTemperature", ""},
                         {"EconomizerMaximumLimitEnthalpy", ""},
                         {"EconomizerMaximumLimitDewpointTemperature", ""},
                         {"ElectronicEnthalpyLimitCurveName", ""},
                         {"EconomizerMinimumLimitDryBulbTemperature", ""},
                         {"LockoutType", "NoLockout"},
                         {"MinimumLimitType", o.minimumLimit},
                         {"MinimumOutdoorAirScheduleName", "OAFractionSched"}}}});
    s.after.push_back(
        {"ControllerLists",
         {{{"Name", sys + " Controllers"}}, {{"Controller:OutdoorAir", "OA Controller " + o.n}}}});
    s.after.push_back(
        {"AirLoopEquipmentLists",
         {{{"Name", sys + " Equipment"}}, {{"OutdoorAir:Mixer", "OA Mixing Box " + o.n}}}});
}

// Gives four entries, each manager directly before the list that holds it; for "1" these begin
// with "Heat Pump 1 Avail" and "Heat Pump 1 Avail List". The two schedules are shared by every
// number and are not made here.
std::vector<Made> AvailabilityLists(const std::string& n) {
    std::vector<Made> made;
    for (const auto& [manager, schedule] :
         {std::pair{"Heat Pump " + n + " Avail", "FanAndCoilAvailSched"},
          std::pair{"Outdoor Air " + n + " Avail", "OutdoorAirAvailSched"}}) {
        made.push_back({"SystemAvailabilityManager_Scheduleds",
                        {{{"Name", manager}, {"ScheduleName", schedule}}}});
        made.push_back(
            {"SystemAvailabilityManagerLists",
             {{{"Name", manager + " List"}}, {{"AvailabilityManager:Scheduled", manager}}}});
    }
    return made;
}

Made ZoneSizing(const std::string& zone, const std::string& coolingHumidity,
                const std::string& heatingHumidity) {
    // The braced group in second place selects the shared overload of the same name, so this is
    // not a recursive call.
    return ZoneSizing(zone, {"14.", "50.", coolingHumidity, heatingHumidity}, "0.00944");
}

Made SystemSizing(const std::string& loop, const std::string& outdoorAir,
                  const std::string& minimumRatio, const std::string& coolingSupply) {
    return {"SystemSizings",
            SystemSizingEntry(loop, outdoorAir, minimumRatio, "7.0", coolingSupply, "50.")};
}

// Both curves are 0.75 + 0.25x for x from 0 to 1: 0.75 at no load, 0.875 at half load and 1 at
// full load.
std::vector<Made> PartLoadCurves() {
    std::vector<Made> made;
    for (const char* name : {"HPACCOOLPLFFPLR", "HPACHEATPLFFPLR"})
        made.push_back({"Curve_Quadratics", {{{"Name", name},
                                              {"Coeff1Constant", "0.75"},
                                              {"Coeff2X", "0.25"},
                                              {"Coeff3Xxx2", "0.0"},
                                              {"MinimumValueOfX", "0.0"},
                                              {"MaximumValueOfX", "1.0"},
                                              {"MinimumCurveOutput", ""},
                                              {"MaximumCurveOutput", ""},
                                              {"InputUnitTypeforX", ""},
                                              {"OutputUnitType", ""}}}});
    return made;
}

// Callers choose flow, head and power; motor efficiency and control are the same for each pump.
// The 0.0 fraction means that none of the motor's losses warm the loop's water. As with the heat
// pump unit, the part sits 16 above `y` so that its ports lie on it.
Part ConstantSpeedPump(const std::string& id, const std::string& name, const std::string& in,
                       const std::string& out, const std::string& flow, const std::string& head,
                       const std::string& power, int x, int y) {
    return {id,
            "TPump_ConstantSpeed",
            x,
            y - 16,
            {{{"PumpName", name},
              {"InletNode", in},
              {"OutletNode", out},
              {"RatedVolumetricFlowRate", flow},
              {"RatedPumpHead", head},
              {"RatedPowerConsumption", power},
              {"MotorEfficiency", ".87"},
              {"FractionOfMotorInefficienciesToFluidStream", "0.0"},
              {"PumpControlType", "CONTINUOUS"},
              {"PumpFlowRateScheduleName", ""},
              {"PumpCurveName", ""},
              {"ImpellerDiameter", ""},
              {"RotationalSpeed", ""}}}};
}

}  // namespace e2e
