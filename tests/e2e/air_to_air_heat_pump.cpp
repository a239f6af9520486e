// HeatPumpAuto: one air loop, an outdoor-air system and a unitary
// air-to-air heat pump (on/off fan, DX cooling and heating coils,
// supplemental heater), serving the example's three zones through a
// direct-air terminal drawn once for their zone group; the thermostat in
// the east zone controls the unit.
//
// The drawing: mixing box, unit and zone side on one row.
#include "example_systems.h"
#include "heat_pump_systems.h"
#include "heat_pump_units.h"

namespace e2e {

namespace {

// The zone side and the outdoor-air side take this y as it is, while HeatPump subtracts 16 from
// it, so the unit's top sits at 144. Move the row here and the three stay aligned.
constexpr int kAirY = 160;

// Built once on the first call and kept for the life of the program, so callers may hold the
// reference. The mixed case matters to the text built from these names, such as "West Zone List",
// and "EAST ZONE" has to stay the name HeatPump gives as the unit's controlling zone.
const std::vector<std::string>& Zones() {
    static const std::vector<std::string> zones = {"West Zone", "EAST ZONE", "NORTH ZONE"};
    return zones;
}

// Other objects refer to these schedules by name alone: FanAndCoilAvailSched is repeated in
// HeatPump and at the zone terminal, CyclingFanSchedule in HeatPump. A rename here has to be
// carried there.
std::vector<Made> Schedules() {
    // Weekdays from 7:00 to 17:00, and the design days.
    auto office = [](std::vector<std::string> lines, const std::string& otherDays) {
        // The caller's lines must end on a "For:" line, because these hours belong to the last
        // days named. Each value holds up to its time: 0 until 7:00, 1 until 17:00, 0 until
        // midnight.
        lines.insert(lines.end(), {"Until: 7:00,0.00", "Until: 17:00,1.00", "Until: 24:00,0.00"});
        // Empty when the caller's own "For:" line already covers these days, as for
        // OAFractionSched, whose weekends therefore get office hours too. A second block would
        // name the same days twice in one period.
        if (!otherDays.empty()) lines.insert(lines.end(), {otherDays, "Until: 24:00,0.00"});
        lines.insert(lines.end(), {"For: SummerDesignDay WinterDesignDay", "Until: 24:00,1.00"});
        return lines;
    };
    // With the weekdays and the two design days, these complete the day types; a compact schedule
    // has to cover every one in each period.
    const std::string weekends = "For: Weekends Holidays CustomDay1 CustomDay2";
    // The office hours close the second period only, so the fan and coils are available around the
    // clock through 3/31 and on weekdays from 7:00 to 17:00 through 9/30.
    std::vector<std::string> fanAndCoil = office(
        {"Through: 3/31", "For: Alldays", "Until: 24:00,1.00", "Through: 9/30", "For: Weekdays"},
        weekends);
    // Added after the helper returns, since the helper ends on the design days of the 9/30 period.
    // Without it October to December would have no values.
    fanAndCoil.insert(fanAndCoil.end(), {"Through: 12/31", "For: Alldays", "Until: 24:00,1.00"});
    // For heating this gives 15 until 7:00, 20 until 17:00 and 15 until midnight, with 15 on the
    // summer design day and 20 on the winter one. Cooling gets 50 on the winter design day, a
    // setpoint no zone reaches then, so it asks for no cooling.
    auto setpoints = [](const std::string& off, const std::string& on, const std::string& summer,
                        const std::string& winter) {
        return std::vector<std::string>{
            "Through: 12/31",         "For: Weekdays Weekends Holidays CustomDay1 CustomDay2",
            "Until: 7:00," + off,     "Until: 17:00," + on,
            "Until: 24:00," + off,    "For: SummerDesignDay",
            "Until: 24:00," + summer, "For: WinterDesignDay",
            "Until: 24:00," + winter};
    };
    return {
        Schedule("FanAndCoilAvailSched", "Fraction", fanAndCoil),
        Schedule("OutdoorAirAvailSched", "Fraction",
                 office({"Through: 12/31", "For: Weekdays"}, weekends)),
        Schedule("OAFractionSched", "Fraction",
                 office({"Through: 12/31", "For: Weekdays Weekends Holidays CustomDay1 CustomDay2"},
                        "")),
        Schedule("Heating Setpoints", "Temperature", setpoints("15.00", "20.00", "15.00", "20.00")),
        Schedule("Cooling Setpoints", "Temperature", setpoints("30.00", "24.00", "24.00", "50.00")),
        // Heating alone in winter, cooling alone from April to September.
        Schedule(
            "Zone Control Type Sched", "Control Type",
            {"Through: 3/31", "For: Alldays", "Until: 24:00,1", "Through: 9/30", "For: Alldays",
             "Until: 24:00,2", "Through: 12/31", "For: Alldays", "Until: 24:00,1"}),
        // The fan cycles with the compressor.
        Schedule("CyclingFanSchedule", "Any Number",
                 {"Through: 12/31", "For: AllDays", "Until: 24:00,0.0"})};
}

// The zones' thermostats on single setpoints, their sizing, the air
// loop's sizing and the coils' curves.
std::vector<Made> Controls() {
    std::vector<Made> made = SingleSetpointThermostats(Zones());
    for (const std::string& zone : Zones())
        made.push_back(ZoneSizing(zone, {"14.", "48.", "0.009", "0.009"}, "0.00944"));
    // The name has to equal the one DrawHeatPumpAutoSystem gives the air loop, which is how the
    // engine ties the sizing to the loop.
    made.push_back(SystemSizing("Heat Pump Sys 1", "autosize", "0.0", "13."));
    // Both cooling curves take two temperatures and give a dimensionless factor, so they share one
    // set of limits and units.
    const std::array<std::string, 4> bounds = {"12.77778", "23.88889", "18.0", "46.11111"};
    const std::array<std::string, 3> units = {"Temperature", "Temperature", "Dimensionless"};
    // The factor is c1 + c2·x + c3·x² + c4·y + c5·y² + c6·x·y. At the usual rating point, x = 19.4
    // and y = 35, it comes to about 1.00, so the rated capacity is left unchanged there.
    made.push_back(BiquadraticCurve(
        "HPACCoolCapFT",
        {"0.766956", "0.0107756", "-0.0000414703", "0.00134961", "-0.000261144", "0.000457488"},
        bounds, units));
    // Same form and order of coefficients; at x = 19.4 and y = 35 this one also gives about 1.00.
    made.push_back(BiquadraticCurve(
        "HPACCOOLEIRFT",
        {"0.297145", "0.0430933", "-0.000748766", "0.00597727", "0.000482112", "-0.000956448"},
        bounds, units));
    // HeatPump also names HPACHeatCapFT, HPACHeatCapFFF and HPACHeatEIRFT, which are not among the
    // curves spelled out in this function.
    for (const Made& m : HeatPumpHeatingCurves()) made.push_back(m);
    // Each row holds three coefficients, then the lowest and highest x. The coefficients add up to
    // 1, so at full flow or full load the curve changes nothing: 1.156 - 0.1816 + 0.0256 = 1.
    // HPACCOOLPLFFPLR gives 0.925 at half load and serves the heating coil as well as the cooling
    // coil.
    for (const auto& [name, c] : std::vector<std::pair<std::string, std::array<std::string, 5>>>{
             {"HPACCoolCapFFF", {"0.8", "0.2", "0.0", "0.5", "1.5"}},
             {"HPACCOOLEIRFFF", {"1.156", "-0.1816", "0.0256", "0.5", "1.5"}},
             {"HPACCOOLPLFFPLR", {"0.85", "0.15", "0.0", "0.0", "1.0"}},
             {"HPACHeatEIRFFF", {"1.3824", "-0.4336", "0.0512", "0.0", "1.0"}}})
        made.push_back(QuadraticCurve(name, c));
    return made;
}

// The unit as the example gives it; its supplemental heater is electric
// (the class's), of the example's gas heater's efficiency and capacity.
Part HeatPump(int x, int y) {
    // One list carries the fields of the unit, fan, both coils and supplemental heater. Node names
    // chain them in the order of the air: the fan leaves at the cooling coil's inlet, that coil at
    // the heating coil's, and so on to "Air Loop Outlet Node". Only the fan states an inlet; the
    // coils give just their outlets.
    Fields f = {{"NameOfHeatPump", "DXAC Heat Pump 1"},
                {"AvailabilityScheduleName", "FanAndCoilAvailSched"},
                {"SupplyAirVolumetricFlowRateDuringCoolingOperation", "autosize"},
                {"SupplyAirVolumetricFlowRateDuringHeatingOperation", "autosize"},
                {"SupplyAirVolumetricFlowRateWhenNoCoolingOrHeatingIsNeeded", "autosize"},
                {"ControllingZoneOrThermostatLocation", "EAST ZONE"},
                // Asked for by the form; 7.2 takes the zone's share from its terminal.
                {"FractionOfTheSupplyAirVolumetricFlow", "autosize"},
                {"MaximumSupplyAirTemperatureFromHeatPumpSupplementalHeater", "autosize"},
                {"MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation", "21.0"},
                {"SupplyAirFanOperatingModeScheduleName", "CyclingFanSchedule"},
                // The on/off fan.
                {"UnitFanName", "Supply Fan 1"},
                {"AvailableSchedule", "FanAndCoilAvailSched"},
                {"FanTotalEfficiency", "0.7"},
                {"DeltaPressure", "300.0"},
                {"MaxFlowRate", "autosize"},
                {"MotorEfficiency", "0.9"},
                {"MotorInAirstreamFraction", "1.0"},
                {"EndUseSubcategory", ""},
                {"FanInletNode", "Mixed Air Node"},
                {"FanOutletNode", "DX Cooling Coil Air Inlet Node"},
                // The DX cooling coil.
                {"UnitCoolingName", "Heat Pump ACDXCoil 1"},
                {"CoolingAvailabilityScheduleName", "FanAndCoilAvailSched"},
                {"CoolingRatedTotalCoolingCapacity", "autosize"},
                {"CoolingRatedSensibleHeatRatio", "autosize"},
                {"CoolingRatedCOP", "3.0"},
                {"CoolingRatedAirFlowRate", "autosize"},
                {"CoolingRatedEvaporatorFanPowerPerVolumeFlowRate", ""},
                {"CoolingAirOutletNodeName", "Heating Coil Air Inlet Node"},
                {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName", "HPACCoolCapFT"},
                {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName", "HPACCoolCapFFF"},
                {"CoolingEnergyInputRatioFunctionofTemperatureCurveName", "HPACCOOLEIRFT"},
                {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName", "HPACCOOLEIRFFF"},
                {"CoolingPartLoadFractionCorrelationCurveName", "HPACCOOLPLFFPLR"}};
    // Added before the heating coil's fields, as they belong to the cooling coil. Property names
    // that end in mid-word, here and below, are used exactly as they stand.
    for (const auto& blank :
         DxCoilLeftToEngine("CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLaten"))
        f.push_back(blank);
    // Timed defrost at 0.166667 takes 10 minutes of an hour. Its energy curve stays blank because
    // only reverse-cycle defrost uses one. Below -8.0 outdoors the compressor is off and the
    // supplemental heater, allowed up to 21.0, carries the heating.
    f.insert(f.end(),
             {// The DX heating coil, with a resistive defrost heater.
              {"UnitHeatingName", "Heat Pump DX Heating Coil 1"},
              {"HeatingAvailabilityScheduleName", "FanAndCoilAvailSched"},
              {"HeatingRatedTotalHeatingCapacity", "autosize"},
              {"HeatingRatedCOP", "2.75"},
              {"HeatingRatedAirFlowRate", "autosize"},
              {"HeatingDefrostEnergyInputRatioFunctionofTemperatureCurveName", ""},
              {"HeatingMinimumOutdoorDryBulbTemperatureforCompressorOperation", "-8.0"},
              {"HeatingMaximumOutdoorDryBulbTemperatureforDefrostOperation", "5.0"},
              {"HeatingCrankcaseHeaterCapacity", "200.0"},
              {"HeatingMaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperat", "10.0"},
              {"HeatingDefrostStrategy", "Resistive"},
              {"HeatingDefrostControl", "Timed"},
              {"HeatingDefrostTimePeriodFraction", "0.166667"},
              {"HeatingResistiveDefrostHeaterCapacity", "autosize"},
              {"HeatingTotalHeatingCapacityFunctionofTemperatureCurveName", "HPACHeatCapFT"},
              {"HeatingTotalHeatingCapacityFunctionofFlowFractionCurveName", "HPACHeatCapFFF"},
              {"HeatingEnergyInputRatioFunctionofTemperatureCurveName", "HPACHeatEIRFT"},
              {"HeatingEnergyInputRatioFunctionofFlowFractionCurveName", "HPACHeatEIRFFF"},
              {"HeatingPartLoadFractionCorrelationCurveName", "HPACCOOLPLFFPLR"},
              {"HeatingAirOutletNodeName", "SuppHeating Coil Air Inlet Node"},
              // The supplemental heater.
              {"UnitSHeatingCoilName", "Heat Pump DX Supp Heating Coil 1"},
              {"SHeatingAvailableSchedule", "FanAndCoilAvailSched"},
              {"SHeatingEfficiencyoftheCoil", "0.8"},
              {"SHeatingNominalCapacityoftheCoil", "autosize"},
              {"SHeatingCoilAirOutletNode", "Air Loop Outlet Node"},
              {"SHeatingCoilTempSetpointNode", ""}});
    // The wire, the branch and the air loop find the unit by the id "unit".
    return {"unit", "TUnitarySystem_HeatPump_AirToAir_FanOnF", x, y - 16, {f}};
}

}  // namespace

// Collects the whole system in one System and touches the editor only in the last statement. The
// ids "oa mixer", "mixer" and "splitter" belong to no part added directly here; they come with the
// outdoor-air and zone sides.
void DrawHeatPumpAutoSystem(Editor& e) {
    System s;
    s.before = Schedules();
    for (const auto& made : {Controls(), AvailabilityLists("1")})
        s.before.insert(s.before.end(), made.begin(), made.end());
    AddOutdoorAirSide(s, "",
                      {.n = "1",
                       .nodes = "",
                       .inletList = "OutsideAirInletNodes",
                       .minimum = "autosize",
                       .maximum = "autosize",
                       .minimumLimit = "ProportionalMinimum"},
                      416, kAirY);
    s.parts.push_back(HeatPump(560, kAirY));
    s.wires.push_back({"oa mixer", 0, "unit", 0});
    // The node lists below spell out each zone's air node, for example "West Zone_Node", so the
    // air node's name here and that suffix have to change together.
    AddZoneSide(s, "",
                {.zones = Zones(),
                 .group = "Heat Pump Zones",
                 .splitter = "Zone Supply Air Splitter",
                 .splitterInlet = "Zone Equipment Inlet Node",
                 .mixer = "Zone Return Air Mixer",
                 .mixerOutlet = "Return Air Mixer Outlet",
                 .terminal = "DirectAir",
                 .terminalSchedule = "FanAndCoilAvailSched",
                 .terminalFlow = "autosize",
                 .terminalInlet = "Inlet Node",
                 .equipment = "Equipment",
                 .inlets = "Inlets",
                 .airNode = "Node",
                 .returnNode = "Outlet Node",
                 .supplyPath = "HeatPumpSupplyPath",
                 .returnPath = "HeatPumpReturnPath",
                 .zoneInlet = 1},
                848, kAirY);
    // Each zone's air node in a list of its own, as the example has it.
    for (const std::string& zone : Zones())
        s.after.push_back({"NodeLists", {{{"NodeListName", zone + " List"}}, {{zone + "_Node"}}}});
    // Components stand in the order the air passes them, outdoor-air system first, since the
    // engine expects each outlet to be the next one's inlet.
    s.after.push_back(
        BranchObject({"Air Loop Main Branch",
                      {{"AirLoopHVAC:OutdoorAirSystem", "oa mixer", 0, "PASSIVE", "OA Sys 1"},
                       {"AirLoopHVAC:UnitaryHeatPump:AirToAir", "unit", 0, "ACTIVE"}},
                      "autosize"}));
    // The air loop names this list and the list names the branch, so both names must match
    // exactly.
    s.after.push_back(
        {"BranchLists", {{{"BranchListName", "Air Loop Branches"}}, {{"Air Loop Main Branch"}}}});
    // The four ends come in the engine's order: supply inlet, demand outlet, demand inlet, supply
    // outlet. Air thus enters at the outdoor-air mixer, leaves the unit for the splitter and
    // returns from the zone mixer.
    s.after.push_back(AirLoopObject({"Heat Pump Sys 1", "", "Heat Pump 1 Avail List", "autosize",
                                     "Air Loop Branches", In("oa mixer"), Out("mixer"),
                                     In("splitter"), Out("unit")}));
    Drawing(e).Draw(s);
}

}  // namespace e2e
