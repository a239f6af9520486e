// FanCoilAutoSize's system: one four-pipe fan coil drawn for the zone group
// of the example's three zones, written once per zone, and two water loops
// of purchased energy. The fan coil sits on the air row with its zone to
// the right; the demand sides' splitters lie above it and their mixers
// below, the supply sides at the bottom.
#include "example_systems.h"
#include "five_zone_system.h"
#include "system_drawing.h"
#include "zone_equipment_systems.h"

namespace e2e {

namespace {

// The one list of the example's zones. Sizing, thermostats, the zone group and the outdoor-air
// node list all read it, so a changed spelling, case or order reaches them together. Order matters
// because thermostats are numbered from 1 along it: "West Zone" gets "Zone 1 Thermostat".
const std::vector<std::string>& FanCoilZones() {
    static const std::vector<std::string> zones = {"West Zone", "EAST ZONE", "NORTH ZONE"};
    return zones;
}

// The fan coil and the zone group are both placed at kAir - 32 = 368, which keeps them on one row;
// move the row here rather than in either part.
constexpr int kAir = 400;                               // the fan coil's air ports
// Each pump takes its row as it stands, while the purchased-energy part beside it is placed 32
// higher, at 816 and 976. Both rows stay below the lowest demand pipe, the hot loop's bypass at
// 720.
constexpr int kChilledSupply = 848, kHotSupply = 1008;  // the supply sides' rows

// Other objects refer to these schedules by name alone, so a renamed schedule has to be renamed at
// its users too: FanCoil() names the first two, the plant operation names "ON", and LoopObjects()
// puts together "CW Loop Temp Schedule" and "HW Loop Temp Schedule" from its prefix.
std::vector<Made> Schedules() {
    // Each value holds until the time beside it. On an April to September weekday the unit is
    // therefore off until 7:00, on until 17:00 and off again until midnight; on weekends and
    // holidays of that period it is off all day, but both design days keep it on.
    return {Schedule("FanAndCoilAvailSched", "Fraction",
                     {"Through: 3/31", "For: Alldays", "Until: 24:00,1.00", "Through: 9/30",
                      "For: Weekdays", "Until: 7:00,0.00", "Until: 17:00,1.00", "Until: 24:00,0.00",
                      "For: Weekends Holidays CustomDay1 CustomDay2", "Until: 24:00,0.00",
                      "For: SummerDesignDay", "Until: 24:00,1.00", "For: WinterDesignDay",
                      "Until: 24:00,1.00", "Through: 12/31", "For: Alldays", "Until: 24:00,1.00"}),
            Schedule("OUTAIRFANCOILSCHEDULE", "FractionOutAir",
                     {"Through: 12/31", "For: Alldays", "Until: 7:00,1.00", "Until: 17:00,1.00",
                      "Until: 24:00,1.00"}),
            Schedule("ON", "Fraction", {"Through: 12/31", "For: Alldays", "Until: 24:00,1.00"}),
            Schedule("CW Loop Temp Schedule", "Temperature",
                     {"Through: 12/31", "For: Alldays", "Until: 24:00,7.22"}),
            Schedule("HW Loop Temp Schedule", "Temperature",
                     {"Through: 12/31", "For: Alldays", "Until: 24:00,82.00"}),
            Schedule("Heating Setpoints", "Temperature",
                     {"Through: 12/31", "For: Weekdays Weekends Holidays CustomDay1 CustomDay2",
                      "Until: 7:00,15.00", "Until: 17:00,20.00", "Until: 24:00,15.00",
                      "For: SummerDesignDay", "Until: 24:00,15.00", "For: WinterDesignDay",
                      "Until: 24:00,20.00"}),
            Schedule("Cooling Setpoints", "Temperature",
                     {"Through: 12/31", "For: Weekdays Weekends Holidays CustomDay1 CustomDay2",
                      "Until: 7:00,30.00", "Until: 17:00,24.00", "Until: 24:00,30.00",
                      "For: SummerDesignDay", "Until: 24:00,24.00", "For: WinterDesignDay",
                      "Until: 24:00,50.00"}),
            // Heating alone in winter, cooling alone from April to September.
            Schedule(
                "Zone Control Type Sched", "Control Type",
                {"Through: 3/31", "For: Alldays", "Until: 24:00,1", "Through: 9/30", "For: Alldays",
                 "Until: 24:00,2", "Through: 12/31", "For: Alldays", "Until: 24:00,1"})};
}

// Thermostats and sizing: each zone heats and cools on single setpoints,
// is sized with 0.00944 m3/s of outdoor air per person.
std::vector<Made> ZoneControls() {
    // The reference is to a function-local static, so it stays valid for the whole run.
    const auto& zones = FanCoilZones();
    std::vector<Made> made = SingleSetpointThermostats(zones);
    for (const std::string& zone : zones)
        made.push_back(ZoneSizing(zone, {"14.", "50.", "0.009", "0.004"}, "0.00944"));
    // The loop names must equal those LoopObjects() builds, since the sizing finds its loop by
    // name. The exit temperatures repeat the constant loop schedules, 82 and 7.22, so a change to
    // one needs the other. With the differences, the design return temperatures come to 82 - 11 =
    // 71 and 7.22 + 6.67 = 13.89.
    for (const auto& [loop, type, exit, difference] :
         {std::tuple{"Hot Water Loop", "heating", "82.", "11"},
          std::tuple{"Chilled Water Loop", "cooling", "7.22", "6.67"}})
        made.push_back({"PlantSizings",
                        {{{"NameOfAPlantLoopOrCondenserLoopObject", loop},
                          {"LoopType", type},
                          {"DesignLoopExitTemperature", exit},
                          {"DesignLoopDeltaT", difference}}}});
    return made;
}

// The fan coil: return air in at the left, supply air out at the right,
// chilled and hot water in from above and out below, outdoor air in below.
Part FanCoil() {
    // One flat list of fields covers the unit, its fan, both coils and the mixer. The node names
    // chain the air path: mixer outlet, fan outlet, cooling coil outlet, and last the heating coil
    // outlet, which is the unit's own supply air node. Changing one name breaks the chain at that
    // point.
    std::vector<std::pair<std::string, std::string>> f = {
        {"NameOfFanCoilUnit", "FanCoil"},
        {"AvailabilitySchedule", "FanAndCoilAvailSched"},
        {"CapacityControlMethod", "ConstantFanVariableFlow"},
        {"MaximumAirFlowRate", "autosize"},
        {"LowSpeedSupplyAirFlowRatio", ""},
        {"MediumSpeedSupplyAirFlowRatio", ""},
        {"MaximumOutsideAirFlowRate", "autosize"},
        {"OutsideAirScheduleName", "OUTAIRFANCOILSCHEDULE"},
        {"MaximumColdWaterFlow", "autosize"},
        {"MinimumColdWaterFlow", "0.0"},
        {"CoolingConvergenceTolerance", "0.001"},
        {"MaximumHotWaterFlow", "autosize"},
        {"MinimumHotWaterFlow", "0.0"},
        {"HeatingConvergenceTolerance", "0.001"},
        // The fan.
        {"UnitFanName", "FanCoilFan"},
        {"AvailableSchedule", "FanAndCoilAvailSched"},
        {"FanTotalEfficiency", "0.5"},
        {"DeltaPressure", "75.0"},
        {"MaxFlowRate", "autosize"},
        {"MotorEfficiency", "0.9"},
        {"MotorInAirstreamFraction", "1.0"},
        {"EndUseSubcategory", ""},
        {"FanOutletNode", "FanCoilFanOutletNode"},
        // The chilled-water coil.
        {"UnitCoolingCoilName", "FanCoilCoolingCoil"},
        {"CoolingAvailableSchedule", "FanAndCoilAvailSched"}};
    // The cooling coil's seven design values are all autosized, so they are added in a loop
    // between the coil's schedule above and its nodes below.
    for (const char* design :
         {"CoolingDesignWaterFlowRateofCoil", "CoolingDesignAirVolumeFlowRate",
          "CoolingDesignInletWaterTemperature", "CoolingDesignInletAirTemperature",
          "CoolingDesignOutletAirTemperature", "CoolingDesignInletAirHumidityRatio",
          "CoolingDesignOutletAirHumidityRatio"})
        f.push_back({design, "autosize"});
    f.insert(f.end(),
             {{"CoolingCoilWaterInletNode", "FanCoilChWInletNode"},
              {"CoolingCoilWaterOutletNode", "FanCoilChWOutletNode"},
              {"CoolingCoilAirOutletNode", "FanCoilCCOutletNode"},
              {"CoolingTypeofAnalysis", "SimpleAnalysis"},
              {"CoolingHeatExchangerConfiguration", "CrossFlow"},
              {"CoolingNameofWaterStorageTankforCondensateCollection", ""},
              // The hot-water coil.
              {"UnitHeatingCoilName", "FanCoilHeatingCoil"},
              {"HeatingAvailableSchedule", "FanAndCoilAvailSched"},
              {"HeatingUAOfTheCoil", "autosize"},
              {"HeatingMaxWaterFlowRateOfCoil", "autosize"},
              {"HeatingCoilWaterInletNode", "FanCoilHWInletNode"},
              {"HeatingCoilWaterOutletNode", "FanCoilHWOutletNode"},
              {"HeatingCoilAirOutletNode", "FanCoilAirOutletNode"},
              {"HeatingCoilPerformanceInputMethod", "UFactorTimesAreaAndDesignWaterFlowRate"},
              {"HeatingNominalCapacity", "autosize"},
              {"HeatingDesignInletWaterTemperature", "82.2"},
              {"HeatingDesignInletAirTemperature", "16.6"},
              {"HeatingDesignOutletWaterTemperature", "71.1"},
              {"HeatingDesignOutletAirTemperature", "32.2"},
              {"HeatingRatedRatioforAirandWaterConvection", ""},
              // The outdoor-air mixer.
              {"UnitOutsideAirMixerName", "FanCoilOAMixer"},
              {"MixedAirNode", "FanCoilOAMixerOutletNode"},
              {"OutsideAirStreamNode", "FanCoilOAInNode"},
              {"ReliefAirStreamNode", "FanCoilExhNode"},
              {"ReturnAirStreamNode", "FanCoilAirInletNode"}});
    // The id "fan coil" is what the wires, the demand branches and the In() and Out() calls use to
    // find this part; it is separate from the unit's name, "FanCoil".
    return {"fan coil", "TFanCoilUnit_4Pipe_FanCon", 608, kAir - 32, {f}};
}

// A supply side on the row `y`: the pump, a splitter to the purchased
// energy above a bypass pipe, a mixer and the outlet pipe.
LoopSide Supply(std::vector<Part>& parts, const std::string& loop, const std::string& up,
                const std::string& name, const std::string& machine, const std::string& machineType,
                int y) {
    // The pump's id, "cw pump" or "hw pump", is passed again at the end of the SupplySide() call
    // below, and the two must agree.
    parts.push_back(Pump(loop + " pump", up + " Circ Pump", up + " Supply Inlet Node",
                         up + " Pump Outlet Node", "", 64, y));
    // The trailing space lets the names below be joined directly: "Cooling" gives "Cooling Supply
    // Splitter" and "Cooling Supply Side Branches".
    const std::string supply = name + " Supply ";
    // Names come from two prefixes: most from `name`, but the outlet pipe's last node from `up`,
    // as in "ChW Supply Outlet Node". The machine branch reads "Hot" only for the loop id "hw";
    // any other id gives "Chilled".
    return SupplySide(
        parts, loop,
        {.branchList = supply + "Side Branches",
         .connectorList = supply + "Side Connectors",
         .splitter = supply + "Splitter",
         .mixer = supply + "Mixer",
         .inletBranch = supply + "Inlet Branch",
         .machineBranch =
             name + " Purchased " + (loop == "hw" ? "Hot" : "Chilled") + " Water Branch",
         .bypassBranch = supply + "Bypass Branch",
         .bypass = {supply + "Side Bypass", supply + "Bypass Inlet Node",
                    supply + "Bypass Outlet Node"},
         .outlet = {supply + "Outlet", supply + "Exit Pipe Inlet Node", up + " Supply Outlet Node"},
         .outletBranch = supply + "Outlet Branch",
         .active = "ACTIVE"},
        loop + " pump", machine, machineType, y);
}

// A demand side: the inlet pipe at the top left, the fan coil's coil
// `coil` (its water ports `port`) and a bypass pipe between the splitter
// above the air row (`splitterY`) and the mixer below it (`mixerY`), the
// outlet pipe at the right.
LoopSide Demand(std::vector<Part>& parts, const std::string& loop, const std::string& up,
                const std::string& name, const std::string& coilType, const std::string& coil,
                int port, int splitterY, int mixerY, int bypassY) {
    // Both loops add to the same parts list, so each pipe's id carries its loop, as in "cw demand
    // inlet" and "hw demand inlet". The branches below find the pipes by these ids.
    const std::string id = loop + " demand ";
    const std::string z = "Zones" + up;
    parts.push_back(Pipe(id + "inlet", z + "InletPipe", up + " Demand Inlet Node",
                         up + " Demand Entrance Pipe Outlet Node", 32, splitterY));
    // The bypass shares the fan coil's x of 608, and the callers put it 64 below the mixer row:
    // 592 under 528 for chilled water, 720 under 656 for hot.
    parts.push_back(Pipe(id + "bypass", z + "BypassPipe", z + "BypassInletNode",
                         z + "BypassOutletNode", 608, bypassY));
    parts.push_back(Pipe(id + "outlet", z + "OutletPipe", up + " Demand Exit Pipe Inlet Node",
                         up + " Demand Outlet Node", 1120, mixerY));
    // The coil is no part of its own: its branch points at the fan coil and picks the water port,
    // but names the coil's type and name. That is how one drawn unit serves both loops, on port 1
    // for chilled water and port 2 for hot. Splitter and mixer stand at x 144 and 1056, between
    // the inlet pipe at 32 and the outlet pipe at 1120.
    const LoopSide side{name + " Demand Side Branches",
                        name + " Demand Side Connectors",
                        "Zones " + up + " Splitter",
                        "Zones " + up + " Mixer",
                        {z + "InletBranch", {{"Pipe:Adiabatic", id + "inlet"}}},
                        {{up + "Branch", {{coilType, "fan coil", port, "ACTIVE", coil}}},
                         {z + "BypassBranch", {{"Pipe:Adiabatic", id + "bypass", 0, "BYPASS"}}}},
                        {z + "OutletBranch", {{"Pipe:Adiabatic", id + "outlet"}}},
                        144,
                        splitterY,
                        1056,
                        mixerY};
    // SideParts() works from the finished description, so the side has to be complete before this
    // step.
    for (const Part& p : SideParts(side)) parts.push_back(p);
    return side;
}

// A loop of purchased energy: its two sides' objects, its operation, its
// setpoint on the supply outlet through a node list, and the loop.
std::vector<Made> LoopObjects(const std::string& up, bool hot, const LoopSide& supply,
                              const LoopSide& demand, const std::string& machine) {
    // Here `up` is "CW" or "HW", not the "ChW" that Supply() and Demand() take. It serves only to
    // name the setpoint manager's schedule, and Schedules() defines no "ChW Loop Temp Schedule".
    std::vector<Made> made;
    for (const auto& side : {SideObjects(supply), SideObjects(demand)})
        made.insert(made.end(), side.begin(), side.end());
    const std::string kind = hot ? "Heating" : "Cooling";
    const std::string type = hot ? "DistrictHeating" : "DistrictCooling";
    // The explicit std::string is needed: the conditional yields a character pointer, and two
    // pointers cannot be added.
    const std::string loop = (hot ? "Hot Water" : "Chilled Water") + std::string(" Loop");
    const std::string scheme = hot ? "Hot Loop Operation" : "Chilled Loop Operation";
    // A single load range, 0 to 1000000, holds a single machine. Its upper end equals the
    // NominalCapacity given to both purchased-energy parts, so the two should change together.
    // `scheme` is passed again to PlantLoopObject() below, which ties the loop to this operation.
    for (const Made& m : OperationObjects({kind + "LoadRangeBasedOperations",
                                           "PlantEquipmentOperation:" + kind + "Load",
                                           scheme,
                                           "Purchased " + kind + " Only",
                                           "ON",
                                           {{"0",
                                             "1000000",
                                             hot ? "heating plant" : "cooling plant",
                                             {{type, Name(machine)}}}}}))
        made.push_back(m);
    // The setpoint manager reaches the supply outlet through this list's name, for example "Hot
    // Water Loop Setpoint Node List", so both objects take it from one variable.
    const std::string nodes = loop + " Setpoint Node List";
    made.push_back({"NodeLists", {{{"NodeListName", nodes}}, {{Out(supply.Last())}}}});
    made.push_back(
        ScheduledSetpoint(loop + " Setpoint Manager", up + " Loop Temp Schedule", nodes));
    made.push_back(
        PlantLoopObject(loop, scheme, supply, demand, "100", hot ? "10" : "1", "Optimal", ""));
    return made;
}

}  // namespace

// Collects the whole system in `s` first: objects to go before the drawing, parts, wires, and
// objects to go after it. The editor is not touched until the last line.
void DrawFanCoilSystem(Editor& e) {
    System s;
    s.before = Schedules();
    for (const Made& m : ZoneControls()) s.before.push_back(m);

    // This assignment replaces the whole list, so it has to come before the Supply() and Demand()
    // calls, which append their pumps, pipes and other parts to it.
    s.parts = {FanCoil(),
               {"zones", "TControlledZoneEquipConfiguration", 1216, kAir - 32,
                ZoneGroup("Fan Coil Zones", FanCoilZones(),
                          {{"ZoneEquipmentListName", "Equipment"},
                           {"ZoneAirExhaustNodes", ""},
                           {"ZoneAirNodeName", "Node"},
                           {"ZoneReturnAirNodeName", "Outlet Node"}}),
                true},
               {"purchased cooling",
                "TPurchased_ChilledWater",
                304,
                kChilledSupply - 32,
                {{{"PurchasedChilledWaterName", "Purchased Cooling"},
                  {"PlantLoopInletNode", "Purchased Cooling Inlet Node"},
                  {"PlantLoopOutletNode", "Purchased Cooling Outlet Node"},
                  {"NominalCapacity", "1000000"}}}},
               {"purchased heating",
                "TPurchased_HotWater",
                304,
                kHotSupply - 32,
                {{{"PurchasedHotWaterName", "Purchased Heating"},
                  {"PlantLoopInletNode", "Purchased Heat Inlet Node"},
                  {"PlantLoopOutletNode", "Purchased Heat Outlet Node"},
                  {"NominalCapacity", "1000000"}}}}};
    // The machine is given by the id of a part listed above, and the row constant is the one that
    // part was placed by, so pump and machine line up.
    const LoopSide chilledSupply = Supply(s.parts, "cw", "ChW", "Cooling", "purchased cooling",
                                          "DistrictCooling", kChilledSupply);
    const LoopSide hotSupply =
        Supply(s.parts, "hw", "HW", "Heating", "purchased heating", "DistrictHeating", kHotSupply);
    // The last numbers are the coil's water port, then the splitter, mixer and bypass rows. The
    // chilled side (272, 528) lies nearer the air row at 400 and the hot side (208, 656) encloses
    // it, which keeps their rows apart.
    const LoopSide chilledDemand = Demand(s.parts, "cw", "ChW", "Cooling", "Coil:Cooling:Water",
                                          "FanCoilCoolingCoil", 1, 272, 528, 592);
    const LoopSide hotDemand = Demand(s.parts, "hw", "HW", "Heating", "Coil:Heating:Water",
                                      "FanCoilHeatingCoil", 2, 208, 656, 720);
    // The wires are derived from the four finished sides, so a change to a side's branches carries
    // over to its connections.
    for (const LoopSide* side : {&chilledSupply, &hotSupply, &chilledDemand, &hotDemand})
        for (const Wire& w : SideWires(*side)) s.wires.push_back(w);
    // The supply air connection, from the fan coil to the zone group, belongs to no water loop and
    // is added by hand.
    s.wires.push_back({"fan coil", 0, "zones", 0});

    // The zones' inlets and exhausts as node lists, as the example has them;
    // the fan coils' outdoor-air inlets in one list under their zone's name.
    std::vector<std::vector<std::string>> outdoor;
    // One row per zone, with the zone's name and an underscore put before the node at port 3, the
    // outdoor-air inlet: the rows begin "West Zone_", "EAST ZONE_" and "NORTH ZONE_".
    for (const std::string& zone : FanCoilZones())
        outdoor.push_back({zone + "_" + In("fan coil", 3)});
    // The entry with an empty type names the part "zones" instead and gives its inlet and exhaust
    // fields the two node lists just above. "Equipment" matches the ZoneEquipmentListName set on
    // the zone group.
    s.after = {
        {"ZoneEquipmentLists",
         {{{"Name", "Equipment"}}, {{"ZoneHVAC:FourPipeFanCoil", "FanCoil", "1", "1"}}}},
        {"NodeLists", {{{"NodeListName", "Inlets"}}, {{Out("fan coil")}}}},
        {"NodeLists", {{{"NodeListName", "Exhausts"}}, {{In("fan coil")}}}},
        {"", {{{"ZoneAirInletNodes", "Inlets"}, {"ZoneAirExhaustNodes", "Exhausts"}}}, "zones"},
        {"OutsideAirInletNodeLists", {{}, {{"OutsideAirInletNodes"}}}},
        {"NodeLists", {{{"NodeListName", "OutsideAirInletNodes"}}, outdoor}}};
    // Appended after the assignment above, which would otherwise discard them. The flag and the
    // prefix must agree, false with "CW" and true with "HW", as the flag picks the loop's name and
    // the prefix its temperature schedule.
    for (const auto& made :
         {LoopObjects("CW", false, chilledSupply, chilledDemand, "purchased cooling"),
          LoopObjects("HW", true, hotSupply, hotDemand, "purchased heating")})
        s.after.insert(s.after.end(), made.begin(), made.end());
    Drawing(e).Draw(s);
}

}  // namespace e2e
