/*
 * Builds three example HVAC systems as data and hands each to Drawing, which draws them through
 * the editor. A System has four lists: `before` for objects that need no drawn part (schedules,
 * sizing, thermostats), `parts` placed at x and y, `wires` between parts, and `after` for objects
 * that refer to those parts. Parts are known by a text id; In and Out take that id and a port
 * number and give the node to write into a field. Most other links are plain names repeated in two
 * places, so renaming an object means changing every field that quotes it. The helpers at the top
 * return single objects or groups of them for the drawing functions to append.
 */
#include "example_systems.h"

#include <array>
#include <map>

#include "five_zone_system.h"
#include "system_drawing.h"

namespace e2e {

// The name and type are ordinary fields and the second slot, used elsewhere for table rows, stays
// empty, so the schedule's lines land in the third slot. An entry may carry a time and its value
// together, as in "Until: 7:00,15.00".
Made Schedule(const std::string& name, const std::string& type, std::vector<std::string> lines) {
    return {"Schedules",
            {{{"Name", name}, {"ScheduleType", type}}, {}, ScheduleLines(std::move(lines))}};
}

// A zone's thermostat of the given controls (type, name).
Made Thermostat(const std::string& name, const std::string& zone, const std::string& schedule,
                std::vector<std::vector<std::string>> controls) {
    // Each row of `controls` is a pair of control object type and control object name. The rows
    // only offer the controls; the schedule named here decides hour by hour which of them acts, so
    // every type that schedule can call for needs a row.
    return {"ZoneControl_Thermostatics",
            {{{"ThermostatName", name}, {"ZoneName", zone}, {"ControlTypeScheduleName", schedule}},
             std::move(controls)}};
}

// Returns the two setpoint objects first and then one thermostat per zone that refers to them by
// name. The schedules "Heating Setpoints", "Cooling Setpoints" and "Zone Control Type Sched" are
// only named here, so whoever uses this list has to provide them. With no zones, just the two
// setpoint objects come back.
std::vector<Made> SingleSetpointThermostats(const std::vector<std::string>& zones) {
    std::vector<Made> made{{"SingleHeatingSetpoints",
                            {{{"Name", "Heating Setpoint with SB"},
                              {"SetpointTemperatureScheduleName", "Heating Setpoints"}}}},
                           {"SingleCoolingSetpoints",
                            {{{"Name", "Cooling Setpoint with SB"},
                              {"SetpointTemperatureScheduleName", "Cooling Setpoints"}}}}};
    // Thermostats are numbered by position, not by zone name: zones[0] gets "Zone 1 Thermostat".
    // Reordering the zones therefore renames their thermostats.
    for (size_t i = 0; i < zones.size(); ++i)
        made.push_back(Thermostat(
            "Zone " + std::to_string(i + 1) + " Thermostat", zones[i], "Zone Control Type Sched",
            {{"ThermostatSetpoint:SingleHeating", "Heating Setpoint with SB"},
             {"ThermostatSetpoint:SingleCooling", "Cooling Setpoint with SB"}}));
    return made;
}

// `c` holds the constant, the x and the x squared coefficients, then the lowest and highest x.
// With SmallOffice's CapFF values, x = 1 gives 0.77136 + 0.34053 - 0.11088 = 1.00101. The output
// limits are left blank, so only x is bounded.
Made QuadraticCurve(const std::string& name, const std::array<std::string, 5>& c) {
    return {"Curve_Quadratics",
            {{{"Name", name},
              {"Coeff1Constant", c[0]},
              {"Coeff2X", c[1]},
              {"Coeff3Xxx2", c[2]},
              {"MinimumValueOfX", c[3]},
              {"MaximumValueOfX", c[4]},
              {"MinimumCurveOutput", ""},
              {"MaximumCurveOutput", ""},
              {"InputUnitTypeforX", ""},
              {"OutputUnitType", ""}}}};
}

// `c` runs constant, x, x squared, y, y squared, x times y; `bounds` runs lowest x, highest x,
// lowest y, highest y; `units` runs x, y, output. All are arrays of text, so a value in the wrong
// position still compiles and simply gives another curve.
Made BiquadraticCurve(const std::string& name, const std::array<std::string, 6>& c,
                      const std::array<std::string, 4>& bounds,
                      const std::array<std::string, 3>& units) {
    // SmallOffice's CapFT values at x = 19.4 and y = 35 show the order at work: 0.42415 + 0.85864
    // - 0.15807 + 0.11655 - 0.098 - 0.14259 comes to about 1.0007, close to the 1 expected of a
    // multiplier near its rating point.
    return {"Curve_Biquadratics",
            {{{"Name", name},
              {"Coeff1Constant", c[0]},
              {"Coeff2X", c[1]},
              {"Coeff3Xxx2", c[2]},
              {"Coeff4Y", c[3]},
              {"Coeff5Yxx2", c[4]},
              {"Coeff6XxY", c[5]},
              {"MinimumValueOfX", bounds[0]},
              {"MaximumValueOfX", bounds[1]},
              {"MinimumValueOfY", bounds[2]},
              {"MaximumValueOfY", bounds[3]},
              {"MinimumCurveOutput", ""},
              {"MaximumCurveOutput", ""},
              {"InputUnitTypeforX", units[0]},
              {"InputUnitTypeforY", units[1]},
              {"OutputUnitType", units[2]}}}};
}

// Returns three cubic curves whose names the heat pump coils have to quote exactly. Each is c1 +
// c2 x + c3 x squared + c4 x cubed within its x limits.
std::vector<Made> HeatPumpHeatingCurves() {
    // In each row the name comes first, then four coefficients, the lowest and highest x, and the
    // input unit. An empty unit also blanks the output unit, so HPACHeatCapFFF gets neither while
    // the two temperature curves get "Temperature" and "Dimensionless". HPACHeatCapFFF at x = 1
    // gives 0.84 + 0.16 = 1.0.
    std::vector<Made> made;
    // The temperature curves name their units.
    for (const auto& c : std::vector<std::array<std::string, 8>>{
             {"HPACHeatCapFT", "0.758746", "0.027626", "0.000148716", "0.0000034992", "-20.0",
              "20.0", "Temperature"},
             {"HPACHeatCapFFF", "0.84", "0.16", "0.0", "0.0", "0.5", "1.5", ""},
             {"HPACHeatEIRFT", "1.19248", "-0.0300438", "0.00103745", "-0.000023328", "-20.0",
              "20.0", "Temperature"}})
        made.push_back({"Curve_Cubics",
                        {{{"Name", c[0]},
                          {"Coefficient1Constant", c[1]},
                          {"Coefficient2X", c[2]},
                          {"Coefficient3X2", c[3]},
                          {"Coefficient4X3", c[4]},
                          {"MinimumValueofx", c[5]},
                          {"MaximumValueofx", c[6]},
                          {"MinimumCurveOutput", ""},
                          {"MaximumCurveOutput", ""},
                          {"InputUnitTypeforX", c[7]},
                          {"OutputUnitType", c[7].empty() ? "" : "Dimensionless"}}}});
    return made;
}

// Returns the DX coil properties to be blanked, each paired with an empty text, so the engine
// falls back on its own defaults. The caller passes the name of the moisture evaporation ratio
// property, the one entry here that is not a constant.
std::vector<std::pair<std::string, std::string>> DxCoilLeftToEngine(const std::string& ratio) {
    std::vector<std::pair<std::string, std::string>> blank;
    // The literals are wrapped in std::string because a braced list in a range-for needs elements
    // of one type, and `ratio` is already a std::string. Plain literals beside it would not
    // compile.
    for (const std::string& prop :
         {std::string("CoolingNominalTimeforCondensateRemovaltoBegin"), ratio,
          std::string("CoolingMaximumCyclingRate"),
          std::string("CoolingLatentCapacityTimeConstant"),
          std::string("CoolingCondenserAirInletNodeName"), std::string("CoolingCondenserType"),
          std::string("CoolingEvaporativeCondenserEffectiveness"),
          std::string("CoolingEvaporativeCondenserAirFlowRate"),
          std::string("CoolingEvaporativeCondenserPumpRatedPowerConsumption"),
          std::string("CoolingCrankcaseHeaterCapacity"),
          std::string("CoolingMaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperat"),
          std::string("CoolingSupplyWaterStorageTankName"),
          std::string("CoolingCondensateCollectionWaterStorageTankName"),
          std::string("CoolingBasinHeaterCapacity"),
          std::string("CoolingBasinHeaterSetpointTemperature"),
          std::string("CoolingBasinHeaterOperatingScheduleName")})
        blank.push_back({prop, ""});
    return blank;
}

// `supply` holds the cooling temperature, the heating temperature, the cooling humidity ratio and
// the heating humidity ratio, in that order. 5ZoneWarmest passes 14., 50., 0.009 and 0.004.
Made ZoneSizing(const std::string& zone, const std::array<std::string, 4>& supply,
                const std::string& outdoorAirPerPerson) {
    // The outdoor air method is "flow/person", so the per-person value is the one that counts and
    // the area and zone flows stay at 0.0. A zone sizing factor of 0.0 makes the engine use the
    // global one from SizingParameters, which is 1.3 in WarmestBefore.
    return {"ZoneSizings",
            {{{"NameOfAZone", zone},
              {"ZoneCoolingDesignSupplyAirTemperature", supply[0]},
              {"ZoneHeatingDesignSupplyAirTemperature", supply[1]},
              {"ZoneCoolingDesignSupplyAirHumidityRatio", supply[2]},
              {"ZoneHeatingDesignSupplyAirHumidityRatio", supply[3]},
              {"OutsideAirMethod", "flow/person"},
              {"OutsideAirFlowPerPerson", outdoorAirPerPerson},
              {"OutsideAirFlowPerZoneArea", "0.0"},
              {"OutsideAirFlowPerZone", "0.0"},
              {"zoneheatingsizingfactor", "0.0"},
              {"zonecoolingsizingfactor", "0.0"},
              {"CoolingDesignAirFlowMethod", "DesignDay"},
              {"CoolingDesignAirFlowRate", "0"},
              {"CoolingMinAirFlowPerZoneArea", ""},
              {"CoolingMinAirFlow", ""},
              {"CoolingMinAirFlowFraction", ""},
              {"HeatingDesignAirFlowMethod", "DesignDay"},
              {"HeatingDesignAirFlowRate", "0"},
              {"HeatingMaxAirFlowPerZoneArea", ""},
              {"HeatingMaxAirFlow", ""},
              {"HeatingMaxAirFlowFraction", ""}}}};
}

// ---- PurchAirWithDaylighting ----------------------------------------------------

void DrawPurchAirSystem(Editor& e) {
    // The order matters twice: it numbers the thermostats below and it is the order in which the
    // zone group lists its zones.
    const std::vector<std::string> zones = {"West Zone", "EAST ZONE", "NORTH ZONE"};
    System s;
    // The control type schedule works with the thermostat rows added below: value 1 selects the
    // single heating setpoint and 2 the single cooling one. On a July day it reads 2, so the
    // cooling schedule alone acts, with 23 C between 7:00 and 20:00 and 30 C otherwise; in January
    // the heating schedule holds 20 C from 7:00 to 17:00 and 15 C otherwise.
    s.before = {Schedule("Heating Setpoints", "Temperature",
                         {"Through: 12/31", "For: Alldays", "Until: 7:00,15.00",
                          "Until: 17:00,20.00", "Until: 24:00,15.00"}),
                Schedule("Cooling Setpoints", "Temperature",
                         {"Through: 12/31", "For: Alldays", "Until: 7:00,30.00",
                          "Until: 20:00,23.00", "Until: 24:00,30.00"}),
                // Heating alone in winter, cooling alone from April to September.
                Schedule("Zone Control Type Sched", "Control Type",
                         {"Through: 3/31", "For: Alldays", "Until: 24:00,1", "Through: 9/30",
                          "For: Alldays", "Until: 24:00,2", "Through: 12/31", "For: Alldays",
                          "Until: 24:00,1"}),
                {"SingleHeatingSetpoints",
                 {{{"Name", "Heating Setpoint with SB"},
                   {"SetpointTemperatureScheduleName", "Heating Setpoints"}}}},
                {"SingleCoolingSetpoints",
                 {{{"Name", "Cooling Setpoint with SB"},
                   {"SetpointTemperatureScheduleName", "Cooling Setpoints"}}}}};
    for (size_t i = 0; i < zones.size(); ++i)
        s.before.push_back(Thermostat(
            "Zone " + std::to_string(i + 1) + " Thermostat", zones[i], "Zone Control Type Sched",
            {{"ThermostatSetpoint:SingleHeating", "Heating Setpoint with SB"},
             {"ThermostatSetpoint:SingleCooling", "Cooling Setpoint with SB"}}));
    // One ideal loads system per zone, written for each zone of the group.
    s.parts = {{"ideal loads",
                "TPurchasedAir",
                96,
                96,
                {{{"PurchasedAirName", "Air"},
                  {"ZoneSupplyAirNodeName", "Supply Node"},
                  {"HeatingSupplyAirTemp", "50"},
                  {"CoolingSupplyAirTemp", "13"},
                  {"HeatingSupplyAirHumidityRatio", "0.015"},
                  {"CoolingSupplyAirHumidityRatio", "0.009"},
                  {"HeatingLimit", "NoLimit"},
                  {"MaximumHeatingAirFlowRate", "autosize"},
                  {"CoolingLimit", "NoLimit"},
                  {"MaximumCoolingAirFlowRate", "autosize"},
                  {"OutsideAir", "NO OUTSIDE AIR"},
                  {"OutsideAirFlowRate", ""},
                  {"HeatingAvailabilitySchedule", ""},
                  {"CoolingAvailabilitySchedule", ""}}}},
               {"zones", "TControlledZoneEquipConfiguration", 256, 112,
                ZoneGroup("Zones", zones,
                          {{"ZoneEquipmentListName", "Equipment"},
                           {"ZoneAirExhaustNodes", ""},
                           {"ZoneAirNodeName", "Air Node"},
                           {"ZoneReturnAirNodeName", "Return Node"}}),
                true}};
    // One wire serves all three zones, because the zones are a single group part and the ideal
    // loads part is written once for each of its zones.
    s.wires = {{"ideal loads", 0, "zones", 0}};
    // The equipment list ties the pieces together by name: "Equipment" is the zone group's
    // ZoneEquipmentListName and "Air" is the ideal loads part's PurchasedAirName. The last entry
    // has no category but names the part "zones", so it sets a field of that drawn part; it
    // follows the node list "Inlets" that it quotes.
    s.after = {{"ZoneEquipmentLists",
                {{{"Name", "Equipment"}}, {{"ZoneHVAC:IdealLoadsAirSystem", "Air", "1", "1"}}}},
               // The zones' inlets as a node list, as the example has them.
               {"NodeLists", {{{"NodeListName", "Inlets"}}, {{Out("ideal loads")}}}},
               {"", {{{"ZoneAirInletNodes", "Inlets"}}}, "zones"}};
    // Nothing has reached the editor up to this point; the whole description is handed over in one
    // call.
    Drawing(e).Draw(s);
}

// ---- SmallOffice ------------------------------------------------------------------

namespace {

// One packaged single-zone system of the example: its zone, the rated COP
// of its DX coil and its zone's outdoor air per zone.
struct Packaged {
    // The numbers are kept as text because they go into form fields as written, with no rounding
    // or reformatting on the way.
    std::string zone, cop, outdoorAir;
};

// The position gives the system its number: entry 0 is PSZ-AC:1 and serves Core_ZN, entry 4 is
// PSZ-AC:5. DrawSmallOfficeSystem loops over exactly five entries, so a changed table needs its
// loop bounds changed too.
const Packaged kPackaged[] = {{"Core_ZN", "3.983821665", "0.0805156812"},
                              {"Perimeter_ZN_1", "3.816795635", "0.0610361"},
                              {"Perimeter_ZN_2", "3.967142632", "0.0362074"},
                              {"Perimeter_ZN_3", "3.820292798", "0.0610361"},
                              {"Perimeter_ZN_4", "3.961259628", "0.0362074"}};

// The curves of each DX coil (the example gives every coil its own copy).
std::vector<Made> DxCurves(const std::string& p) {
    // PackagedParts builds the same prefix when it fills the coil's curve fields, so for system 1
    // both sides must arrive at names like "PSZ-AC:1_CoolCStandard10Ton_CapFT". Changing the
    // prefix or a suffix here alone would leave the coil pointing at curves that do not exist.
    const std::string name = p + "_CoolCStandard10Ton_";
    // Limits for the two temperature curves only: x from 17 to 22 and y from 13 to 46. The three
    // quadratic curves bring their own x limits as their last two values; PLR, for instance, runs
    // from 0 to 1 and gives 0.771 + 0.229 = 1 at full load.
    const std::array<std::string, 4> bounds = {"17.00000", "22.00000", "13.00000", "46.00000"};
    return {
        BiquadraticCurve(name + "CapFT",
                         {"0.42415", "0.04426", "-0.00042", "0.00333", "-0.00008", "-0.00021"},
                         bounds),
        BiquadraticCurve(name + "EIRFT",
                         {"1.23649", "-0.02431", "0.00057", "-0.01434", "0.00063", "-0.00038"},
                         bounds),
        QuadraticCurve(name + "CapFF", {"0.77136", "0.34053", "-0.11088", "0.75918", "1.13877"}),
        QuadraticCurve(name + "EIRFFF", {"1.20550", "-0.32953", "0.12308", "0.75918", "1.13877"}),
        QuadraticCurve(name + "PLR", {"0.77100", "0.22900", "0.0", "0.0", "1.0"})};
}

// System k (from 1) on the row whose air line is at `y`: the outdoor-air
// mixer, the DX cooling coil system, the gas heating coil and the fan; the
// zone splitter, the direct-air terminal, the zone (a zone group of the one
// zone) and the zone mixer.
void PackagedParts(System& s, int k, const Packaged& unit, int y) {
    // `p` starts the names written into the input and `n` tells apart the objects that have no
    // such prefix, such as "Equipment 1". For k = 1 they are "PSZ-AC:1" and "1".
    const std::string p = "PSZ-AC:" + std::to_string(k), n = std::to_string(k);
    // Part ids must be unique across the whole System, as all five systems and the water loop
    // share one part list. The trailing space makes "psz1 fan" out of `id + "fan"`, and
    // PackagedObjects has to build the same prefix to find these parts.
    const std::string id = "psz" + n + " ";
    s.parts.push_back(
        {id + "mixer",
         "TOutsideAirMixer",
         96,
         y - 16,
         {{{"Name", p + "_OAMixing Box"},
           {"MixedAirNode", p + "_OA-" + p + "_CoolCNode"},
           {"OutsideAirStreamNode", p + "_OAInlet Node"},
           {"ReliefAirStreamNode", p + "_OARelief Node"},
           {"ReturnAirStreamNode", p + " Supply Equipment Inlet Node"},
           {"OASystemName", p + "_OA"},
           {"ControllerListName", p + "_OA_Controllers"},
           {"NameOfAnAirLoopEquipmentList", p + "_OA_Equipment"},
           {"NameOfASystemAvailabilityManagerList", p + " Availability Manager List"}}}});
    // The cooling coil system and the coil inside it are edited as one part, so several values
    // appear twice. The outlet node is also the sensor node, which makes the coil control its own
    // leaving air, and the coil name is given once as the system's reference and once as the
    // coil's own name. The curve names and the blanked properties are appended below.
    std::vector<std::pair<std::string, std::string>> dx = {
        {"Name", p + "_CoolC"},
        {"AvailabilityScheduleName", "ALWAYS_ON"},
        {"DXCoolingCoilSystemOutletNodeName", p + "_CoolC-" + p + "_HeatCNode"},
        {"CoolingAirOutletNodeName", p + "_CoolC-" + p + "_HeatCNode"},
        {"DXCoolingCoilSystemSensorNodeName", p + "_CoolC-" + p + "_HeatCNode"},
        {"CoolingCoilObjectType", "Coil:Cooling:DX:SingleSpeed"},
        {"CoolingCoilName", p + "_CoolC DXCoil"},
        {"UnitCoolingName", p + "_CoolC DXCoil"},
        {"DehumidificationControlType", ""},
        {"RunonSensibleLoad", ""},
        {"RunonLatentLoad", ""},
        {"CoolingAvailabilityScheduleName", "ALWAYS_ON"},
        {"CoolingRatedTotalCoolingCapacity", "AUTOSIZE"},
        {"CoolingRatedSensibleHeatRatio", "AUTOSIZE"},
        {"CoolingRatedCOP", unit.cop},
        {"CoolingRatedAirFlowRate", "AUTOSIZE"},
        {"CoolingRatedEvaporatorFanPowerPerVolumeFlowRate", ""}};
    // These suffixes are the ones DxCurves gives its five curves. A suffix without an entry in the
    // map makes at() throw instead of quietly leaving a curve field empty.
    for (const char* curve : {"CapFT", "CapFF", "EIRFT", "EIRFFF", "PLR"}) {
        // Maps the curve suffix to the property that takes the curve's name. Being static, the map
        // is built once and shared by all passes and all five systems.
        static const std::map<std::string, std::string> property = {
            {"CapFT", "CoolingTotalCoolingCapacityFunctionofTemperatureCurveName"},
            {"CapFF", "CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName"},
            {"EIRFT", "CoolingEnergyInputRatioFunctionofTemperatureCurveName"},
            {"EIRFFF", "CoolingEnergyInputRatioFunctionofFlowFractionCurveName"},
            {"PLR", "CoolingPartLoadFractionCorrelationCurveName"}};
        // For system 1 and "PLR" this sets CoolingPartLoadFractionCorrelationCurveName to
        // "PSZ-AC:1_CoolCStandard10Ton_PLR".
        dx.push_back({property.at(curve), p + "_CoolCStandard10Ton_" + curve});
    }
    // The property name passed here is cut off at "Laten"; it has to match the class's property
    // letter for letter, so it must not be completed.
    for (const auto& blank :
         DxCoilLeftToEngine("CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLaten"))
        dx.push_back(blank);
    // The field list is complete only now. The part takes a copy of `dx`, so additions to the
    // vector after this line would not reach it.
    s.parts.push_back({id + "dx", "TAirLoopHVAC_UnitaryCoolOnly_CoilHS", 224, y - 32, {dx}});
    // The setpoint node is the coil's own outlet node, so the burner follows whatever temperature
    // is set there. PackagedObjects puts a mixed-air setpoint manager on that node; without it the
    // coil would have no target.
    s.parts.push_back({id + "heating coil",
                       "TCoil_Gas_Heating",
                       368,
                       y - 32,
                       {{{"CoilName", p + "_HeatC"},
                         {"AvailableSchedule", "ALWAYS_ON"},
                         {"GasBurnerEfficiencyoftheCoil", "0.8"},
                         {"NominalCapacityoftheCoil", "AUTOSIZE"},
                         {"CoilAirOutletNode", p + "_HeatC-" + p + "_FanNode"},
                         {"CoilTempSetpointNode", p + "_HeatC-" + p + "_FanNode"},
                         {"ParasiticElectricLoad", ""},
                         {"Partloadfractioncorrelation", ""},
                         {"ParasiticGasLoad", ""}}}});
    // The fan comes after both coils and adds its heat to the supply air last, which is why the
    // setpoints upstream are corrected for the fan's temperature rise. Its schedule is also quoted
    // by the night-cycle manager in PackagedObjects, and the two should stay the same.
    s.parts.push_back({id + "fan",
                       "TFan_Simple_ConstVolume",
                       480,
                       y - 16,
                       {{{"FanName", p + "_Fan"},
                         {"AvailableSchedule", "HVACOperationSchd"},
                         {"FanTotalEfficiency", "0.53625"},
                         {"DeltaPressure", "622"},
                         {"MaxFlowRate", "AUTOSIZE"},
                         {"MotorEfficiency", "0.825"},
                         {"MotorInAirstreamFraction", "1.0"},
                         {"FanOutletNode", p + " Supply Equipment Outlet Node"},
                         {"EndUseSubcategory", "Fan Energy"}}}});
    // The zone side starts here. OutNum is 1 because each system serves one zone; it has to agree
    // with the number of wires leaving the splitter.
    s.parts.push_back({id + "splitter",
                       "TZoneSplitter",
                       704,
                       y,
                       {{{"SplitterName", p + " Supply Air Splitter"},
                         {"OutNum", "1"},
                         {"InletNodeName", p + " Zone Equipment Inlet Node"}}},
                       true});
    // The terminal's name is quoted by the equipment list "Equipment" plus the number in
    // PackagedObjects, and its supply node becomes the zone's inlet.
    s.parts.push_back({id + "terminal",
                       "TDirectAir",
                       832,
                       y - 16,
                       {{{"DirectAirName", "Direct Air " + n},
                         {"ScheduleNameForOnOffSchedule", "ALWAYS_ON"},
                         {"ZoneSupplyAirNodeName", "Direct Air " + n + " Inlet Node"},
                         {"MaximumAirFlowRate", "AUTOSIZE"}}},
                       true});
    // A group with one zone. The node names given here are the short ones; in the input the group
    // puts the zone's name before them, which PackagedObjects has to imitate when it names those
    // nodes itself.
    s.parts.push_back({id + "zone", "TControlledZoneEquipConfiguration", 992, y - 16,
                       ZoneGroup(p + " Zone", {unit.zone},
                                 {{"ZoneEquipmentListName", "Equipment " + n},
                                  {"ZoneAirExhaustNodes", ""},
                                  {"ZoneAirNodeName", "Air Node " + n},
                                  {"ZoneReturnAirNodeName", "Return Air Node " + n}}),
                       true});
    // InNum is 1 for the same reason as the splitter's OutNum: one zone returns its air here.
    s.parts.push_back({id + "mixer out",
                       "TZoneMixer",
                       1136,
                       y + 16,
                       {{{"MixerName", p + " Return Air Mixer"},
                         {"InNum", "1"},
                         {"OutletNodeName", p + " Zone Equipment Outlet Node"}}},
                       true});
    // The wires form two separate runs: mixer to fan, and splitter to zone mixer. No wire joins
    // the fan to the splitter or the zone mixer to the outdoor-air mixer; the AirLoopObject at the
    // end of PackagedObjects closes the circle by naming the four end nodes. The coils and the fan
    // name only their outlets, so the wires also tell which part feeds them.
    s.wires.insert(s.wires.end(), {{id + "mixer", 0, id + "dx", 0},
                                   {id + "dx", 0, id + "heating coil", 0},
                                   {id + "heating coil", 0, id + "fan", 0},
                                   {id + "splitter", 0, id + "terminal", 0},
                                   {id + "terminal", 0, id + "zone", 0},
                                   {id + "zone", 0, id + "mixer out", 0}});
}

// System k's objects: the zone's sizing, thermostat and lists, the loop's
// branch, outdoor-air system, setpoint managers, availability, sizing and
// the loop itself.
void PackagedObjects(System& s, int k, const Packaged& unit) {
    // These prefixes must be formed exactly as in PackagedParts, because the parts are found by id
    // and the objects by name.
    const std::string p = "PSZ-AC:" + std::to_string(k), n = std::to_string(k);
    const std::string id = "psz" + n + " ";
    // The zone's inlet as the example names it (the zone group's zone before
    // the node's own name).
    const std::string zoneInlet = unit.zone + "_" + Out(id + "terminal");
    // Written out by hand to match the group's naming: for system 1 the field says "Air Node 1"
    // and the node in the input is "Core_ZN_Air Node 1".
    const std::string zoneNode = unit.zone + "_Air Node " + n;
    // Filled in here and not through ZoneSizing because the method differs: "flow/zone" with the
    // zone's own outdoor air, 0.0805156812 for Core_ZN, so the per-person and per-area flows are
    // 0.0. The blank zone sizing factors leave the global 1.2 from DrawSmallOfficeSystem in force.
    s.before.push_back({"ZoneSizings",
                        {{{"NameOfAZone", unit.zone},
                          {"ZoneCoolingDesignSupplyAirTemperature", "14.0000"},
                          {"ZoneHeatingDesignSupplyAirTemperature", "40.0000"},
                          {"ZoneCoolingDesignSupplyAirHumidityRatio", "0.0085"},
                          {"ZoneHeatingDesignSupplyAirHumidityRatio", "0.0080"},
                          {"OutsideAirMethod", "flow/zone"},
                          {"OutsideAirFlowPerPerson", "0.0"},
                          {"OutsideAirFlowPerZoneArea", "0.0"},
                          {"OutsideAirFlowPerZone", unit.outdoorAir},
                          {"zoneheatingsizingfactor", ""},
                          {"zonecoolingsizingfactor", ""},
                          {"CoolingDesignAirFlowMethod", "DesignDayWithLimit"},
                          {"CoolingDesignAirFlowRate", ""},
                          {"CoolingMinAirFlowPerZoneArea", ""},
                          {"CoolingMinAirFlow", "0"},
                          {"CoolingMinAirFlowFraction", "0.0"},
                          {"HeatingDesignAirFlowMethod", "DesignDay"},
                          {"HeatingDesignAirFlowRate", "0.0"},
                          {"HeatingMaxAirFlowPerZoneArea", ""},
                          {"HeatingMaxAirFlow", ""},
                          {"HeatingMaxAirFlowFraction", ""}}}});
    // One dual setpoint object per zone, though all five use the same pair of schedules. The
    // thermostat added next refers to it by this name.
    s.before.push_back({"DualSetpointWithDeadbands",
                        {{{"Name", unit.zone + " DualSPSched"},
                          {"HeatingSetpointTemperatureScheduleName", "HTGSETP_SCH"},
                          {"CoolingSetpointTemperatureScheduleName", "CLGSETP_SCH"}}}});
    s.before.push_back(
        Thermostat(unit.zone + " Thermostat", unit.zone, "Dual Zone Control Type Sched",
                   {{"ThermostatSetpoint:DualSetpoint", unit.zone + " DualSPSched"}}));

    // Joins the zone to its terminal: the list name is the zone's ZoneEquipmentListName and the
    // row names the terminal. The two "1" entries are its places in the cooling and the heating
    // order, and there is no other equipment to rank.
    s.after.push_back({"ZoneEquipmentLists",
                       {{{"Name", "Equipment " + n}},
                        {{"AirTerminal:SingleDuct:Uncontrolled", "Direct Air " + n, "1", "1"}}}});
    s.after.push_back(
        {"NodeLists", {{{"NodeListName", "Inlet Nodes " + n}}, {{Out(id + "terminal")}}}});
    // An empty category with a part id sets a field on the drawn zone instead of adding an object.
    // It can only come after the drawing, since the list it names holds the terminal's outlet
    // node, and it replaces a direct node name by that list.
    s.after.push_back({"", {{{"ZoneAirInletNodes", "Inlet Nodes " + n}}}, id + "zone"});
    // The supply path has to begin at the splitter's inlet, the same node that AirLoopObject gets
    // as the start of the zone side. The return path below likewise ends at the zone mixer's
    // outlet, which is given to the loop as the end of that side.
    s.after.push_back({"AirLoopHVAC_SupplyPaths",
                       {{{"Name", p}, {"SupplyAirPathInletNodeName", In(id + "splitter")}},
                        {{"AirLoopHVAC:ZoneSplitter", p + " Supply Air Splitter"}}}});
    s.after.push_back({"AirLoopHVAC_ReturnPaths",
                       {{{"Name", p + " Return Air Path"},
                         {"ReturnAirPathOutletNodeName", Out(id + "mixer out")}},
                        {{"AirLoopHVAC:ZoneMixer", p + " Return Air Mixer"}}}});

    // The coils already quote these curves by name from the time they are drawn; the curves
    // themselves are added here, five for each system.
    for (const Made& m : DxCurves(p)) s.after.push_back(m);
    s.after.push_back(
        {"OutsideAirNodes", {{{"Name", p + "_CoolCOA Ref node"}, {"HeightAboveGround", ""}}}});
    // The rows follow the air: outdoor-air system, cooling coil, heating coil, fan. Each gives an
    // object type, a part id, a port and the control kind. The first row adds its own name because
    // the branch must hold the outdoor-air system "PSZ-AC:1_OA", not the mixer box that the part
    // is named after. The fan is the one active component, as it drives the flow.
    s.after.push_back(
        BranchObject({p + " Air Loop Main Branch",
                      {{"AirLoopHVAC:OutdoorAirSystem", id + "mixer", 0, "Passive", p + "_OA"},
                       {"CoilSystem:Cooling:DX", id + "dx", 0, "Passive"},
                       {"Coil:Heating:Gas", id + "heating coil", 0, "Passive"},
                       {"Fan:ConstantVolume", id + "fan", 0, "Active"}},
                      "AUTOSIZE"}));
    s.after.push_back(
        {"BranchLists",
         {{{"BranchListName", p + " Air Loop Branches"}}, {{p + " Air Loop Main Branch"}}}});
    // The mixer part quotes this list as its ControllerListName and the equipment list below as
    // NameOfAnAirLoopEquipmentList, so both names are set by PackagedParts.
    s.after.push_back(
        {"ControllerLists",
         {{{"Name", p + "_OA_Controllers"}}, {{"Controller:OutdoorAir", p + "_OA_Controller"}}}});
    s.after.push_back(
        {"AirLoopEquipmentLists",
         {{{"Name", p + "_OA_Equipment"}}, {{"OutdoorAir:Mixer", p + "_OAMixing Box"}}}});
    // This object has no name of its own, only a row that points to the node list added next.
    // Through it the engine gives the mixer's outdoor air inlet the weather's conditions.
    s.after.push_back({"OutsideAirInletNodeLists", {{}, {{p + "_OANode List"}}}});
    s.after.push_back(
        {"NodeLists", {{{"NodeListName", p + "_OANode List"}}, {{In(id + "mixer", 1)}}}});
    // Shows how the mixer's ports are numbered: inlet 0 is the return air and inlet 1 the outdoor
    // air, outlet 0 is the mixed air and outlet 1 the relief air. With "NoEconomizer" the dry-bulb
    // and enthalpy limits have no effect, and the outdoor air stays at its minimum as scaled by
    // MinOA_Sched.
    s.after.push_back({"Controller_OutsideAirs",
                       {{{"Name", p + "_OA_Controller"},
                         {"ReliefAirOutletNodeName", Out(id + "mixer", 1)},
                         {"ReturnAirNodeName", In(id + "mixer")},
                         {"MixedAirNodeName", Out(id + "mixer")},
                         {"ActuatorNodeName", In(id + "mixer", 1)},
                         {"MinimumOutdoorAirFlowRate", "AUTOSIZE"},
                         {"MaximumOutdoorAirFlowRate", "AUTOSIZE"},
                         {"EconomizerControlType", "NoEconomizer"},
                         {"EconomizerControlActionType", "ModulateFlow"},
                         {"EconomizerMaximumLimitDryBulbTemperature", "28.0"},
                         {"EconomizerMaximumLimitEnthalpy", "64000.0"},
                         {"EconomizerMaximumLimitDewpointTemperature", ""},
                         {"ElectronicEnthalpyLimitCurveName", ""},
                         {"EconomizerMinimumLimitDryBulbTemperature", "-100.0"},
                         {"LockoutType", "NoLockout"},
                         {"MinimumLimitType", "FixedMinimum"},
                         {"MinimumOutdoorAirScheduleName", "MinOA_Sched"}}}});
    // The mixed air, the cooling coil's and the heating coil's setpoints
    // follow the fan's outlet, which the zone's reheat manager sets.
    for (const auto& [name, node] :
         {std::pair{p + "_CoolC SAT Manager", Out(id + "dx")},
          std::pair{p + "_HeatC MixedAir Manager", Out(id + "heating coil")},
          std::pair{p + "_OAMixed Air Temp Manager", Out(id + "mixer")}})
        s.after.push_back({"SetPointManager_MixedAirs",
                           {{{"Name", name},
                             {"ControlVariable", "Temperature"},
                             {"ReferenceSetPointNodeName", Out(id + "fan")},
                             {"FanInletNodeName", In(id + "fan")},
                             {"FanOutletNodeName", Out(id + "fan")},
                             {"NameOfTheSetPointNodeOrNodeList", node}}}});
    // The source of the system's setpoints: from the zone's load it works out the supply
    // temperature, held between 10 and 50 C, and puts it on the fan's outlet. The three mixed-air
    // managers above take that value less the fan's temperature rise, so 13 C at the fan outlet
    // with a rise of 1 C becomes 12 C at the coils and the mixer. The last rows pair Button4 and
    // Button5 with the zone node fields they belong to.
    s.after.push_back(
        {"SetPointManager_SingleZoneReheats",
         {{{"Name", "SupAirTemp Mngr" + unit.zone},
           {"ControlVariable", "Temperature"},
           {"MinimumSupplyAirTemperature", "10.0"},
           {"MaximumSupplyAirTemperature", "50.0"},
           {"ZoneNameOfTheControlZone", unit.zone},
           {"NodeNameOfZoneNode", zoneNode},
           {"NodeNameOfZoneInletNode", zoneInlet},
           {"NameOfTheSetPointNodeOrNodeList", Out(id + "fan")}},
          {},
          {},
          {{"Button4", "NodeNameOfZoneNode"}, {"Button5", "NodeNameOfZoneInletNode"}}}});
    // Outside the hours of HVACOperationSchd the manager starts the system when any zone it serves
    // strays beyond the thermostat tolerance, and then runs it for 1800 seconds, half an hour.
    // With "CycleOnAny" no control zone has to be named.
    s.after.push_back({"SystemAvailabilityManager_NightCycles",
                       {{{"Name", p + " Availability Manager"},
                         {"ApplicabilityScheduleName", "ALWAYS_ON"},
                         {"FanScheduleName", "HVACOperationSchd"},
                         {"ControlType", "CycleOnAny"},
                         {"ThermostatOnOffTolerance", "1.0"},
                         {"CyclingRunTime", "1800"},
                         {"ControlZoneName", ""}}}});
    // Both the mixer part and the AirLoopObject below quote this list by name; if the three names
    // drift apart, night cycling no longer reaches the loop.
    s.after.push_back({"SystemAvailabilityManagerLists",
                       {{{"Name", p + " Availability Manager List"}},
                        {{"AvailabilityManager:NightCycle", p + " Availability Manager"}}}});
    // Bound to the loop by its name `p` alone. The minimum air flow ratio of 1.0 suits a
    // constant-volume system, whose air flow is the same for heating as for cooling.
    s.after.push_back({"SystemSizings",
                       {{{"NameOfAnAirPrimaryLoopObject", p},
                         {"TypeOfLoadToSizeOn", "Sensible"},
                         {"DesignOutsideAirVolumetricFlowRate", "AUTOSIZE"},
                         {"MinimumSystemAirFlowRatio", "1.0000"},
                         {"PreheatDesignTemperature", "7.0"},
                         {"PreheatDesignHumidityRatio", "0.008"},
                         {"PrecoolDesignTemperature", "12.8000"},
                         {"PrecoolDesignHumidityRatio", "0.008"},
                         {"CentralCoolingDesignSupplyAirTemperature", "12.8000"},
                         {"CentralHeatingDesignSupplyAirTemperature", "40.0"},
                         {"SizingOption", "NonCoincident"},
                         {"Cooling100OutsideAir", "No"},
                         {"Heating100OutsideAir", "No"},
                         {"CentralCoolingDesignSupplyAirHumidityRatio", "0.0085"},
                         {"CentralHeatingDesignSupplyAirHumidityRatio", "0.0080"},
                         {"CoolingDesignAirFlowMethod", "DesignDay"},
                         {"CoolingDesignAirFlowRate", "0.0"},
                         {"HeatingDesignAirFlowMethod", "DesignDay"},
                         {"HeatingDesignAirFlowRate", "0.0"}}}});
    // Closes the loop that the wires leave open. The arguments after the branch list are the
    // supply inlet, the zone side's outlet, the zone side's inlet and the supply outlet. The
    // controller list is empty because the DX and gas coils have no water flow to control, unlike
    // those of 5ZoneWarmest.
    s.after.push_back(AirLoopObject({p, "", p + " Availability Manager List", "AUTOSIZE",
                                     p + " Air Loop Branches", In(id + "mixer"),
                                     Out(id + "mixer out"), In(id + "splitter"), Out(id + "fan")}));
}

// The service hot water loop: a constant-speed pump and the gas water
// heater (its use side) beside a bypass on the supply side, the core zone's
// water use beside a bypass on the demand side.
void ServiceWater(System& s, int y) {
    // Prefix of nearly all names in this loop, and itself the loop's name, which PlantSizings
    // below must repeat. The water use objects are named after Core_ZN instead.
    const std::string p = "SWHSys1";
    // A head of 0.001 leaves the autosized pump power next to nothing, as it is sized from flow,
    // head and efficiency. "Intermittent" lets the pump stop when the loop has no demand.
    s.parts.push_back({"swh pump",
                       "TPump_ConstantSpeed",
                       64,
                       y - 16,
                       {{{"PumpName", p + " Pump"},
                         {"InletNode", p + " Supply Inlet Node"},
                         {"OutletNode", p + " Pump-" + p + " Water HeaterNodeviaConnector"},
                         {"RatedVolumetricFlowRate", "AUTOSIZE"},
                         {"RatedPumpHead", "0.001"},
                         {"RatedPowerConsumption", "AUTOSIZE"},
                         {"MotorEfficiency", "1"},
                         {"FractionOfMotorInefficienciesToFluidStream", "0.0"},
                         {"PumpControlType", "Intermittent"},
                         {"PumpFlowRateScheduleName", ""},
                         {"PumpCurveName", ""},
                         {"ImpellerDiameter", ""},
                         {"RotationalSpeed", ""}}}});
    // Connected to the loop by its use side only, so the source side nodes are blank. The ambient
    // temperature comes from a schedule, which is why the zone and outdoor node alternatives are
    // blank as well. With "Cycle" the burner runs at full capacity until the setpoint is reached
    // and restarts once the tank is 2 degrees below it.
    s.parts.push_back(
        {"water heater",
         "TWaterHeater_Mixed",
         272,
         y - 64,
         {{{"Name", p + " Water Heater"},
           {"TankVolume", "0.1514"},
           {"SetpointTemperatureSchedule", p + " Water Heater Setpoint Temperature Schedule Name"},
           {"DeadbandTemperatureDifference", "2.0"},
           {"MaximumTemperatureLimit", "82.2222"},
           {"HeaterControlType", "Cycle"},
           {"HeaterMaximumCapacity", "845000"},
           {"HeaterMinimumCapacity", ""},
           {"HeaterIgnitionMinimumFlowRate", ""},
           {"HeaterIgnitionDelay", ""},
           {"HeaterFuelType", "NATURALGAS"},
           {"HeaterThermalEfficiency", "0.8"},
           {"PartLoadFactorCurve", ""},
           {"OffCycleParasiticFuelConsumptionRate", "20"},
           {"OffCycleParasiticFuelType", "NATURALGAS"},
           {"OffCycleParasiticHeatFractionToTank", "0.8"},
           {"OnCycleParasiticFuelConsumptionRate", ""},
           {"OnCycleParasiticFuelType", "NATURALGAS"},
           {"OnCycleParasiticHeatFractionToTank", ""},
           {"AmbientTemperatureIndicator", "SCHEDULE"},
           {"AmbientTemperatureSchedule", p + " Water Heater Ambient Temperature Schedule Name"},
           {"AmbientTemperatureZone", ""},
           {"AmbientTemperatureOutsideAirNode", ""},
           {"OffCycleLossCoefficientToAmbientTemperature", "6.0"},
           {"OffCycleLossFractionToZone", ""},
           {"OnCycleLossCoefficientToAmbientTemperature", "6.0"},
           {"OnCycleLossFractionToZone", ""},
           {"PeakVolumetricUseFlowRate", ""},
           {"UseFlowRateFractionSchedule", ""},
           {"ColdWaterSupplyTemperatureSchedule", ""},
           {"UseSideInletNode", p + " Pump-" + p + " Water HeaterNode"},
           {"UseSideOutletNode", p + " Supply Equipment Outlet Node"},
           {"UseSideEffectiveness", "1.0"},
           {"SourceSideInletNode", ""},
           {"SourceSideOutletNode", ""},
           {"SourceSideEffectiveness", "1.0"},
           {"UseSideDesignFlowRate", "AUTOSIZE"},
           {"SourceSideDesignFlowRate", "AUTOSIZE"},
           {"IndirectWaterHeatingRecoveryTime", "1.5"}}}});
    // The bypass runs parallel to the heater so that pump flow the heater does not take still has
    // a way through.
    s.parts.push_back(Pipe("swh supply bypass", p + " Supply Equipment Bypass Pipe",
                           p + " Supply Equip Bypass Inlet Node",
                           p + " Supply Equip Bypass Outlet Node", 304, y + 64));
    s.parts.push_back(Pipe("swh supply outlet", p + " Supply Outlet Pipe",
                           p + " Supply Mixer-" + p + " Supply Outlet Pipe",
                           p + " Supply Outlet Node", 624, y));
    // The demand side is drawn 192 below the supply side: with y = 128 its main line is at 320 and
    // its bypass at 384, still above the first packaged system at 512.
    const int demand = y + 192;
    s.parts.push_back(Pipe("swh demand inlet", p + " Demand Inlet Pipe", p + " Demand Inlet Node",
                           p + " Demand Inlet Pipe-" + p + " Demand Mixer", 48, demand));
    // Only this part sits on the loop. It reaches the equipment below through
    // WaterUseEquipment1Name, so no wire joins the two, and the name must equal the equipment's.
    s.parts.push_back({"water use",
                       "TWaterUse_Connections",
                       320,
                       demand - 64,
                       {{{"Name", "Core_ZN Water Connections"},
                         {"InletNodeName", "Core_ZN Water Equipment Water Inlet Node"},
                         {"OutletNodeName", "Core_ZN Water Equipment Water Outlet Node"},
                         {"DrainWaterHeatExchangerType", ""},
                         {"DrainWaterHeatExchangerDestination", ""},
                         {"WaterUseEquipment1Name", "Core_ZN Water Equipment"}}}});
    // Draws the peak flow times the BLDG_SWH_SCH fraction, mixed from hot and cold water to the
    // target temperature. ZoneName and the two fraction schedules decide how much of the water's
    // heat goes to Core_ZN as sensible and latent gain.
    s.parts.push_back(
        {"water use equipment",
         "TWaterUse_Equipment",
         480,
         demand - 96,
         {{{"Name", "Core_ZN Water Equipment"},
           {"EndUseSubcategory", ""},
           {"PeakFlowRate", "3.15444444444444E-6"},
           {"FlowRateFractionScheduleName", "BLDG_SWH_SCH"},
           {"TargetTemperatureScheduleName", "Core_ZN Water Equipment Temp Sched"},
           {"HotWaterSupplyTemperatureScheduleName",
            "Core_ZN Water Equipment Hot Supply Temp Sched"},
           {"ColdWaterSupplyTemperatureScheduleName", ""},
           {"ZoneName", "Core_ZN"},
           {"SensibleFractionScheduleName", "Core_ZN Water Equipment Sensible fract sched"},
           {"LatentFractionScheduleName", "Core_ZN Water Equipment Latent fract sched"}}}});
    s.parts.push_back(Pipe("swh demand bypass", p + " Demand Bypass Pipe",
                           p + " Demand Bypass Pipe Inlet Node",
                           p + " Demand Bypass Pipe Outlet Node", 320, demand + 64));
    s.parts.push_back(Pipe("swh demand outlet", p + " Demand Outlet Pipe",
                           p + " Demand Mixer-" + p + " Demand Outlet Pipe",
                           p + " Demand Outlet Node", 624, demand));

    // A side is given as its list and connector names, the inlet branch, the parallel branches,
    // the outlet branch, and the positions of splitter and mixer. Branch rows quote part ids, so
    // the parts above must keep theirs. The heater appears with port 1, its use side; port 0 would
    // be the source side, whose nodes are blank.
    const LoopSide supply{
        p + " Supply Branches",
        p + " Supply Connectors",
        p + " Supply Splitter",
        p + " Supply Mixer",
        {p + " Supply Inlet Branch", {{"Pump:ConstantSpeed", "swh pump", 0, "Active"}}, ""},
        {{p + " Supply Equipment Branch", {{"WaterHeater:Mixed", "water heater", 1, "Active"}}, ""},
         {p + " Supply Equipment Bypass Branch",
          {{"Pipe:Adiabatic", "swh supply bypass", 0, "Bypass"}},
          ""}},
        {p + " Supply Outlet Branch", {{"Pipe:Adiabatic", "swh supply outlet"}}, ""},
        176,
        y,
        544,
        y};
    // Mirrors the supply side: inlet pipe, water use beside the bypass, outlet pipe. The inlet and
    // outlet pipes give the loop fixed end nodes on this side.
    const LoopSide demandSide{
        p + " Demand Branches",
        p + " Demand Connectors",
        p + " Demand Splitter",
        p + " Demand Mixer",
        {p + " Demand Inlet Branch", {{"Pipe:Adiabatic", "swh demand inlet"}}, ""},
        {{p + " Demand Load Branch 1", {{"WaterUse:Connections", "water use", 0, "Active"}}, ""},
         {p + " Demand Bypass Branch", {{"Pipe:Adiabatic", "swh demand bypass", 0, "Bypass"}}, ""}},
        {p + " Demand Outlet Branch", {{"Pipe:Adiabatic", "swh demand outlet"}}, ""},
        160,
        demand,
        544,
        demand};
    // SideParts supplies the splitter and mixer that no push above has added; SideWires then joins
    // them to the pump, heater, water use and pipes. Pointers in the list spare copying the two
    // sides.
    for (const LoopSide* side : {&supply, &demandSide})
        for (const Part& part : SideParts(*side)) s.parts.push_back(part);
    for (const LoopSide* side : {&supply, &demandSide})
        for (const Wire& w : SideWires(*side)) s.wires.push_back(w);

    // Refers to the loop by name, so it can stand in `before` although the loop itself is the last
    // object added. The hot water is sized to leave at 60 C and return 5 degrees cooler, at 55 C.
    s.before.push_back({"PlantSizings",
                        {{{"NameOfAPlantLoopOrCondenserLoopObject", p},
                          {"LoopType", "Heating"},
                          {"DesignLoopExitTemperature", "60"},
                          {"DesignLoopDeltaT", "5.0"}}}});
    // Adds each side's branches, lists and connectors ahead of the loop object that quotes them.
    for (const LoopSide* side : {&supply, &demandSide})
        for (const Made& m : SideObjects(*side)) s.after.push_back(m);
    // One range from 0 to 10 to the 15th W, wide enough for whatever load arises, so the water
    // heater is the machine called in all cases. The scheme list name is repeated in the loop
    // object below.
    for (const Made& m : OperationObjects({"HeatingLoadRangeBasedOperations",
                                           "PlantEquipmentOperation:HeatingLoad",
                                           p + " Loop Operation Scheme List",
                                           p + " Operation Scheme",
                                           "PlantOnSched",
                                           {{"0.0",
                                             "1000000000000000",
                                             p + " Equipment List",
                                             {{"WaterHeater:Mixed", p + " Water Heater"}}}}}))
        s.after.push_back(m);
    // The setpoint goes on the outlet of the supply side's last part, the same node the loop
    // object names as its LoopTempSetpointNodeName. If the two differed, the loop would watch a
    // node without a setpoint.
    s.after.push_back(ScheduledSetpoint(p + " Loop Setpoint Manager", p + "-Loop-Temp-Schedule",
                                        Out(supply.Last())));
    s.after.push_back(
        LoopObject("PlantLoops", supply, demandSide,
                   {{"LoopName", p},
                    {"FluidType", "Water"},
                    {"PlantOperationSchemeListName", p + " Loop Operation Scheme List"},
                    {"LoopTempSetpointNodeName", Out(supply.Last())},
                    {"MaximumLoopTemp", "60.0"},
                    {"MinimumLoopTemp", "10.0"},
                    {"MaximumLoopVolumetricFlowRate", "AUTOSIZE"},
                    {"MinimumLoopVolumetricFlowRate", "0.0"},
                    {"VolumeOfThePlantLoop", "AUTOSIZE"}},
                   {{"LoadDistributionScheme", "Optimal"}, {"SystemAvailabilityManagerList", ""}}));
}

}  // namespace

void DrawSmallOfficeSystem(Editor& e) {
    System s;
    // Global factors for all zones: their own factors are blank, so a design load of 1000 W is
    // sized as 1200 W.
    s.before.push_back({"SizingParameters",
                        {{{"HeatingSizingFactor", "1.2"},
                          {"CoolingSizingFactor", "1.2"},
                          {"TimeStepsInAveragingWindow", "6"}}}});
    // The service water loop on top, the packaged systems below it.
    ServiceWater(s, 128);
    // System k counts from 1 but the table from 0. The rows are 192 apart, from y = 512 for
    // PSZ-AC:1 to 1280 for PSZ-AC:5.
    for (int k = 1; k <= 5; ++k) PackagedParts(s, k, kPackaged[k - 1], 512 + (k - 1) * 192);
    // A second pass, so `parts` and `wires` hold all five systems row by row and `after` gets the
    // objects system by system behind those of the water loop.
    for (int k = 1; k <= 5; ++k) PackagedObjects(s, k, kPackaged[k - 1]);
    Drawing(e).Draw(s);
}

// ---- 5ZoneWarmest -------------------------------------------------------------------

namespace {

// Handed to each part of the air loop so that they line up; moving the loop means changing this
// value alone, as long as it stays clear of the water loops below.
constexpr int kWarmAir = 400;  // the y of the air loop's main line
// The main lines of the condenser loop's two sides, drawn below the chilled water supply at 1040.
// The demand bypass lies 64 under its line, at 1296, and the tower 80 above the supply line, at
// 1344.
constexpr int kCondenserDemand = 1232, kCondenserSupply = 1424;

// Sizing, thermostats and the one schedule the building part lacks: the
// condenser loop's setpoint that stands for the example's outdoor wet-bulb
// reset (see the README's limits).
void WarmestBefore(System& s) {
    s.before.push_back(Schedule("Condenser Setpoint Schedule", "Temperature",
                                {"Through: 12/31", "For: AllDays", "Until: 24:00,10"}));
    // These factors apply to the zones sized below, because ZoneSizing writes 0.0 for each zone's
    // own factors.
    s.before.push_back({"SizingParameters",
                        {{{"HeatingSizingFactor", "1.3"},
                          {"CoolingSizingFactor", "1.3"},
                          {"TimeStepsInAveragingWindow", ""}}}});
    for (const std::string& zone : FiveZones())
        s.before.push_back(ZoneSizing(zone, {"14.", "50.", "0.009", "0.004"}, "0.00944"));
    // The system sizing shared by the five-zone VAV examples; this one passes "7.0" as the value
    // that may differ.
    s.before.push_back({"SystemSizings", VavSystemSizing("7.0")});
    // The loop names must equal those given to WarmestLoop in WarmestPlant. The exit temperature
    // and the difference fix the design flow: hot water leaves at 82 C and returns at 71 C,
    // chilled water at 7.22 and 13.89 C. A smaller difference would size larger pumps and pipes.
    for (const auto& [loop, type, exit, difference] :
         {std::tuple{"Hot Water Loop", "heating", "82.", "11"},
          std::tuple{"Chilled Water Loop", "cooling", "7.22", "6.67"},
          std::tuple{"Condenser Water Loop", "condenser", "29.4", "5.6"}})
        s.before.push_back({"PlantSizings",
                            {{{"NameOfAPlantLoopOrCondenserLoopObject", loop},
                              {"LoopType", type},
                              {"DesignLoopExitTemperature", exit},
                              {"DesignLoopDeltaT", difference}}}});
    for (const auto& [category, name, schedule] :
         {std::tuple{"SingleHeatingSetpoints", "HeatingSetpoint", "Htg-SetP-Sch"},
          std::tuple{"SingleCoolingSetpoints", "CoolingSetpoint", "Clg-SetP-Sch"}})
        s.before.push_back(
            {category, {{{"Name", name}, {"SetpointTemperatureScheduleName", schedule}}}});
    // Uses the same two schedules as the single setpoints above, so the zones aim at the same
    // temperatures whichever control type is active.
    s.before.push_back({"DualSetpointWithDeadbands",
                        {{{"Name", "DualSetPoint"},
                          {"HeatingSetpointTemperatureScheduleName", "Htg-SetP-Sch"},
                          {"CoolingSetpointTemperatureScheduleName", "Clg-SetP-Sch"}}}});
    // Each thermostat offers three kinds of control, and "Zone Control Type Sched" from the
    // building part picks the one in force.
    for (const std::string& zone : FiveZones())
        s.before.push_back(Thermostat(zone + " Control", zone, "Zone Control Type Sched",
                                      {{"ThermostatSetpoint:SingleCooling", "CoolingSetPoint"},
                                       {"ThermostatSetpoint:SingleHeating", "HeatingSetpoint"},
                                       {"ThermostatSetpoint:DualSetpoint", "DualSetPoint"}}));
}

// The air loop: outdoor-air mixer, main coils and fan; the zone splitter,
// the VAV terminals with their hot-water reheat coils in the five zones of
// one zone group, the return plenum.
void WarmestAirParts(System& s) {
    // Assigns the whole list, dropping whatever was there, and `wires` below does the same. This
    // function therefore has to run before WarmestPlant, which appends to both. The shared
    // five-zone helpers supply the usual values and take the differences of this example as extra
    // pairs.
    s.parts = {MixingBox(kWarmAir, {{"OutsideAirStreamNode", "Outside Air Inlet Node 1"}}),
               MainCoil(true, kWarmAir), MainCoil(false, kWarmAir), SupplyFan(kWarmAir),
               ZoneSplitter(kWarmAir),
               // The reheat coils are sized from a nominal capacity; the
               // terminal units leak upstream and downstream.
               ReheatTerminal(kWarmAir, {{"DamperHeatingAction", "Reverse"},
                                         {"UAOfTheCoil", ""},
                                         {"MaxWaterFlowRateOfCoil", ""},
                                         {"CoilPerformanceInputMethod", "NominalCapacity"},
                                         {"NominalCapacity", "10000."},
                                         {"UpstreamNominalLeakageFraction", "0.05"},
                                         {"DownstreamConstantLeakageFraction", "0.07"}}),
               VavZones(kWarmAir), ReturnPlenum(kWarmAir)};
    // As in SmallOffice the air side is two open runs, mixer to fan and zone splitter to plenum.
    // AirLoopObject in WarmestAirObjects joins their ends by node name.
    s.wires = {{"oa mixer", 0, "cooling coil", 0}, {"cooling coil", 0, "heating coil", 0},
               {"heating coil", 0, "fan", 0},      {"zone splitter", 0, "terminal", 0},
               {"terminal", 0, "zone", 0},         {"zone", 0, "plenum", 0}};
}

void WarmestAirObjects(System& s) {
    // Starts from the zone objects shared by the five-zone systems and adds this example's own,
    // collecting them in `made` so they go into `after` as one block.
    std::vector<Made> made = ZoneObjects();
    // The zones' inlets as node lists, as the example has them.
    made.push_back({"NodeLists", {{{"NodeListName", "In Nodes"}}, {{Out("terminal")}}}});
    // Sets the inlet field of the drawn zone group to the list made just above; the empty category
    // marks it as a change to a part, not a new object.
    made.push_back({"", {{{"ZoneAirInletNodes", "In Nodes"}}}, "zone"});
    // Listed so that what is quoted comes ahead of what quotes it: manager before manager list,
    // branch before branch list. The branch rows follow the air flow, and the fan is the active
    // one. The water coils appear here with their air side, port 0; their water side, port 1,
    // belongs to the plant branches.
    const std::vector<Made> loop = {
        {"SystemAvailabilityManager_Scheduleds",
         {{{"Name", "VAV Sys 1 Avail"}, {"ScheduleName", "FanAvailSched"}}}},
        {"SystemAvailabilityManagerLists",
         {{{"Name", "VAV Sys 1 Avail List"}},
          {{"AvailabilityManager:Scheduled", "VAV Sys 1 Avail"}}}},
        BranchObject({"VAV Sys 1 Main Branch",
                      {{"AirLoopHVAC:OutdoorAirSystem", "oa mixer", 0, "PASSIVE", "OA Sys 1"},
                       {"Coil:Cooling:Water", "cooling coil"},
                       {"Coil:Heating:Water", "heating coil"},
                       {"Fan:VariableVolume", "fan", 0, "ACTIVE"}},
                      "autosize"}),
        {"BranchLists", {{{"BranchListName", "VAV Sys 1 Branches"}}, {{"VAV Sys 1 Main Branch"}}}},
        {"AirLoopEquipmentLists",
         {{{"Name", "OA Sys 1 Equipment"}}, {{"OutdoorAir:Mixer", "OA Mixing Box 1"}}}},
        {"OutsideAirInletNodeLists", {{}, {{"OutsideAirInletNodes"}}}},
        {"NodeLists", {{{"NodeListName", "OutsideAirInletNodes"}}, {{In("oa mixer", 1)}}}}};
    made.insert(made.end(), loop.begin(), loop.end());
    s.after.insert(s.after.end(), made.begin(), made.end());
    // Water coil controllers: each sets its coil's water flow to meet the
    // setpoint at the fan's outlet.
    for (const auto& [name, action, coil] :
         {std::tuple{"Central Cooling Coil Contoller 1", "Reverse", "cooling coil"},
          std::tuple{"Central Heating Coil Contoller 1", "Normal", "heating coil"}})
        s.after.push_back({"Controller_Simples",
                           {{{"Name", name},
                             {"ControlVariable", "Temperature"},
                             {"Action", action},
                             {"ActuatorVariable", "FLOW"},
                             {"ControlNode", Out("fan")},
                             {"ActuatorNode", In(coil, 1)},
                             {"ControllerConvergenceTorerance", "0.002"},
                             {"MaxActuatorFlow", "autosize"},
                             {"MinActuatorFlow", "0.0"}}}});
    // The economizer may raise the outdoor air above its minimum while the outdoor temperature
    // lies between 4 and 19 C. At 12 C it mixes toward the setpoint on the mixed air node; at 25 C
    // or at 0 C it falls back to the minimum.
    s.after.push_back({"Controller_OutsideAirs",
                       {{{"Name", "OA Controller 1"},
                         {"ReliefAirOutletNodeName", Out("oa mixer", 1)},
                         {"ReturnAirNodeName", In("oa mixer")},
                         {"MixedAirNodeName", Out("oa mixer")},
                         {"ActuatorNodeName", In("oa mixer", 1)},
                         {"MinimumOutdoorAirFlowRate", "autosize"},
                         {"MaximumOutdoorAirFlowRate", "autosize"},
                         {"EconomizerControlType", "FixedDryBulb"},
                         {"EconomizerControlActionType", "ModulateFlow"},
                         {"EconomizerMaximumLimitDryBulbTemperature", "19."},
                         {"EconomizerMaximumLimitEnthalpy", ""},
                         {"EconomizerMaximumLimitDewpointTemperature", ""},
                         {"ElectronicEnthalpyLimitCurveName", ""},
                         {"EconomizerMinimumLimitDryBulbTemperature", "4."},
                         {"LockoutType", "NoLockout"},
                         {"MinimumLimitType", "FixedMinimum"},
                         {"MinimumOutdoorAirScheduleName", "Min OA Sched"}}}});
    // Quotes the two coil controllers by the names given above, spelling included, so "Contoller"
    // has to change in both places or in neither. The air loop names this list; the outdoor-air
    // controller has its own list because it belongs to the mixer's outdoor-air system.
    s.after.push_back({"ControllerLists",
                       {{{"Name", "VAV Sys 1 Controllers"}},
                        {{"Controller:WaterCoil", "Central Cooling Coil Contoller 1"},
                         {"Controller:WaterCoil", "Central Heating Coil Contoller 1"}}}});
    s.after.push_back(
        {"ControllerLists",
         {{{"Name", "OA Sys 1 Controllers"}}, {{"Controller:OutdoorAir", "OA Controller 1"}}}});
    // The supply air follows the warmest zone's need.
    s.after.push_back(
        {"NodeLists", {{{"NodeListName", "Supply Air Temp Nodes 1"}}, {{Out("fan")}}}});
    // Each step it picks the highest supply temperature that still cools every zone of "VAV Sys
    // 1", held between 11.2 and 16 C. The value lands on the fan outlet through the node list
    // above, where both water coil controllers read it.
    s.after.push_back({"SetPointManager_Warmests",
                       {{{"Name", "Supply Air Temperature Manager 1"},
                         {"ControlVariable", "Temperature"},
                         {"NameOfAIRPRIMARYLOOPForWhichWarmestStrategyWillBeEmployed", "VAV Sys 1"},
                         {"MinimumSetPointTemperature", "11.2"},
                         {"MaximumSetPointTemperature", "16."},
                         {"Strategy", "MaximumTemperature"},
                         {"NameOfTheSetPointNodeOrNodeList", "Supply Air Temp Nodes 1"}}}});
    // Gives the outdoor-air controller its target: the fan outlet's setpoint less the fan's
    // temperature rise. With 14 C wanted after a fan that adds 1 C, the mixed air aims at 13 C.
    s.after.push_back({"SetPointManager_MixedAirs",
                       {{{"Name", "Mixed Air Temp Manager 1"},
                         {"ControlVariable", "Temperature"},
                         {"ReferenceSetPointNodeName", Out("fan")},
                         {"FanInletNodeName", In("fan")},
                         {"FanOutletNodeName", Out("fan")},
                         {"NameOfTheSetPointNodeOrNodeList", Out("oa mixer")}}}});
    // Unlike the packaged systems this loop names a controller list, for the two water coils. The
    // four nodes at the end run supply inlet, zone side outlet, zone side inlet, supply outlet.
    s.after.push_back(AirLoopObject({"VAV Sys 1", "VAV Sys 1 Controllers", "VAV Sys 1 Avail List",
                                     "autosize", "VAV Sys 1 Branches", In("oa mixer"),
                                     Out("plenum"), In("zone splitter"), Out("fan")}));
}

// A water or condenser loop of the example: its head values, its sides, the
// sequential distribution; the volume calculated.
Made WarmestLoop(const std::string& category, const std::string& name, const std::string& scheme,
                 const std::string& maxTemperature, const std::string& minTemperature,
                 const LoopSide& supply, const LoopSide& demand) {
    // The two loop classes hold the same values under different property names, and this flag
    // picks between them. Any category other than "PlantLoops" is treated as a condenser loop.
    const bool plant = category == "PlantLoops";
    std::vector<std::pair<std::string, std::string>> tail = {
        {"LoadDistributionScheme", "Sequential"}};
    // Only plant loops have this property, so it is added for them alone and left blank.
    if (plant) tail.push_back({"SystemAvailabilityManagerList", ""});
    // The setpoint node is the outlet of the supply side's last part, where WarmestPlant also
    // places the loop's setpoint. The maximum temperature comes before the minimum in the
    // parameters; both are text, so swapping them would compile.
    return LoopObject(
        category, supply, demand,
        {{"LoopName", name},
         {"FluidType", "Water"},
         {plant ? "PlantOperationSchemeListName" : "CondenserOperationSchemeListName", scheme},
         {plant ? "LoopTempSetpointNodeName" : "CondenserLoopTemperatureSetpointNodeOrReference",
          Out(supply.Last())},
         {plant ? "MaximumLoopTemp" : "MaximumLoopTemperature", maxTemperature},
         {plant ? "MinimumLoopTemp" : "MinimumLoopTemperature", minTemperature},
         {"MaximumLoopVolumetricFlowRate", "autosize"},
         {"MinimumLoopVolumetricFlowRate", "0.0"},
         {plant ? "VolumeOfThePlantLoop" : "VolumeOfTheCondenserLoop", "autocalculate"}},
        tail);
}

// The hot water, chilled water and condenser loops: the boiler; the
// water-cooled chiller, whose condenser side is the condenser loop's
// demand; the cooling tower.
void WarmestPlant(System& s) {
    // Refers to the vector, not to an element, so it stays valid while the pushes below make the
    // list grow. SupplySide and DemandSide get the same list beside the ids of the machines they
    // connect.
    std::vector<Part>& parts = s.parts;
    parts.push_back(Pump("hw pump", "HW Circ Pump", "HW Supply Inlet Node", "HW Pump Outlet Node",
                         "", 64, 880));
    parts.push_back(CentralBoiler(880));
    // "hw pump" and "boiler" are ids of parts that must already describe the pump and boiler
    // pushed above. The returned side is kept because its wires, branch objects and last node are
    // needed further down.
    const LoopSide hotSupply =
        SupplySide(parts, "hw", HotWaterSupplyNames(), "hw pump", "boiler", "Boiler:HotWater", 880);
    // Both branches use port 1, the water side of the coils. The reheat row also names "Zone
    // Coil", since the part there is the terminal and the branch needs the name of the coil within
    // it.
    const LoopSide hotDemand = DemandSide(
        parts, "hw", HotWaterDemandNames(),
        {{"Reheat Branch", {{"Coil:Heating:Water", "terminal", 1, "ACTIVE", "Zone Coil"}}},
         {"Main Heating Coil 1 Branch", {{"Coil:Heating:Water", "heating coil", 1, "ACTIVE"}}}},
        112, 608, 656);

    // The chilled water and condenser pumps quote CoolingPumpAvailSched, while the hot water pump
    // passes an empty text in that place.
    parts.push_back(Pump("cw pump", "CW Circ Pump", "CW Supply Inlet Node", "CW Pump Outlet Node",
                         "CoolingPumpAvailSched", 64, 1040));
    // Sits on two loops: its port 0 is the chilled water side and port 1 the condenser side. The
    // full load ratio curve gives the share of full power at a part load: at 1 it is 0.03303 +
    // 0.6852 + 0.2818 = 1.00003, at 0.5 it is 0.03303 + 0.3426 + 0.07045 = 0.446. The heat
    // recovery fields are blank, so that side is not used.
    parts.push_back({"chiller",
                     "TChiller_Electric",
                     304,
                     1040 - 32,
                     {{{"ChillerName", "Central Chiller"},
                       {"CondenserType", "WaterCooled"},
                       {"NominalCapacity", "autosize"},
                       {"COP", "3.2"},
                       {"PlantSideInletNode", "Central Chiller Inlet Node"},
                       {"PlantSideOutletNode", "Central Chiller Outlet Node"},
                       {"CondenserSideInletNode", "Central Chiller Condenser Inlet Node"},
                       {"CondenserSideOutletNode", "Central Chiller Condenser Outlet Node"},
                       {"MinimumPartLoadRatio", "0.0"},
                       {"MaximumPartLoadRatio", "1.0"},
                       {"OptPartLoadRatio", "0.65"},
                       {"TempDesignCondenserInlet", "29.44"},
                       {"TempRiseCoefficient", "2.682759"},
                       {"TempDesignEvaporatorOutlet", "6.667"},
                       {"DesignEvaporatorVolumetricWaterFlowRate", "autosize"},
                       {"DesignCondenserVolumetricWaterFlowRate", "autosize"},
                       {"Coefficient1OfTheCapacityRatioCurve", "0.94483600"},
                       {"Coefficient2OfTheCapacityRatioCurve", "-.05700880"},
                       {"Coefficient3OfTheCapacityRatioCurve", "-.00185486"},
                       {"Coefficient1OfThePowerRatioCurve", "1.907846"},
                       {"Coefficient2OfThePowerRatioCurve", "-1.20498700"},
                       {"Coefficient3OfThePowerRatioCurve", "0.26346230"},
                       {"Coefficient1OfTheFullLoadRatioCurve", "0.03303"},
                       {"Coefficient2OfTheFullLoadRatioCurve", "0.6852"},
                       {"Coefficient3OfTheFullLoadRatioCurve", "0.2818"},
                       {"TempLowerLimitEvaporatorOutlet", "5"},
                       {"ChillerFlowMode", "VariableFlow"},
                       {"DesignHeatRecoveryWaterFlowRate", ""},
                       {"HeatRecoverySideInletNode", ""},
                       {"HeatRecoverySideOutletNode", ""},
                       {"SizingFactor", ""}}}});
    const LoopSide chilledSupply = SupplySide(parts, "cw", ChilledWaterSupplyNames(), "cw pump",
                                              "chiller", "Chiller:Electric", 1040);
    // The main cooling coil is the only user of chilled water, again through port 1, its water
    // side.
    const LoopSide chilledDemand =
        DemandSide(parts, "cw", ChilledWaterDemandNames(),
                   {{"Cooling Coil Branch", {{"Coil:Cooling:Water", "cooling coil", 1, "Active"}}}},
                   240, 736, 784);

    // The condenser loop below: the chiller's condenser on its demand side,
    // the tower on its supply side.
    parts.push_back(Pipe("cond demand inlet", "Condenser Demand Inlet Pipe",
                         "Condenser Demand Inlet Node",
                         "Condenser Demand Entrance Pipe Outlet Node", 32, kCondenserDemand));
    // Gives the condenser water a way past the chiller when the chiller takes less than the pump
    // delivers.
    parts.push_back(Pipe("cond demand bypass", "Condenser Demand Side Bypass",
                         "Cond Demand Bypass Inlet Node", "Cond Demand Bypass Outlet Node", 304,
                         kCondenserDemand + 64));
    parts.push_back(Pipe("cond demand outlet", "Condenser Demand Outlet Pipe",
                         "Condenser Demand Exit Pipe Inlet Node", "Condenser Demand Outlet Node",
                         624, kCondenserDemand));
    // Built by hand where the other sides come from SupplySide or DemandSide, so its pipes are
    // pushed above and its splitter and mixer right below. The chiller is entered with port 1;
    // port 0 would put the chilled water nodes on the condenser loop.
    const LoopSide condenserDemand{
        "Condenser Demand Side Branches",
        "Condenser Demand Side Connectors",
        "Condenser Demand Splitter",
        "Condenser Demand Mixer",
        {"Condenser Demand Inlet Branch", {{"Pipe:Adiabatic", "cond demand inlet"}}},
        {{"Central Chiller Condenser Branch", {{"Chiller:Electric", "chiller", 1, "ACTIVE"}}},
         {"Condenser Demand Bypass Branch",
          {{"Pipe:Adiabatic", "cond demand bypass", 0, "BYPASS"}}}},
        {"Condenser Demand Outlet Branch", {{"Pipe:Adiabatic", "cond demand outlet"}}},
        144,
        kCondenserDemand,
        544,
        kCondenserDemand};
    for (const Part& p : SideParts(condenserDemand)) parts.push_back(p);
    parts.push_back(Pump("cond pump", "Cond Circ Pump", "Condenser Supply Inlet Node",
                         "Condenser Pump Outlet Node", "CoolingPumpAvailSched", 64,
                         kCondenserSupply));
    // The free convection flow and UA are 0.0, so the tower cools only while its fan runs. With no
    // outdoor air node named it takes the air's state straight from the weather. Its size follows
    // from the condenser loop's PlantSizings entry, 29.4 C and a difference of 5.6.
    parts.push_back({"tower",
                     "TCoolingTower_SingleSpeed",
                     288,
                     kCondenserSupply - 16 - 64,
                     {{{"TowerName", "Central Tower"},
                       {"WaterInletNodeName", "Condenser Tower Inlet Node"},
                       {"WaterOutletNodeName", "Condenser Tower Outlet Node"},
                       {"DesignWaterFlowRate", "autosize"},
                       {"DesignAirFlowRate", "autosize"},
                       {"FanPowerAtDesignAirFlowRate", "autosize"},
                       {"TowerUAValueAtDesignAirFlowRate", "autosize"},
                       {"AirFlowRateInFreeConvectionRegime", "0.0"},
                       {"TowerUAValueAtFreeConvectionAirFlowRate", "0.0"},
                       // Left out in the example, which the engine reads as
                       // this method; the rest as the class has it.
                       {"TowerPerformanceInputMethod", "UFactorTimesAreaAndDesignWaterFlowRate"},
                       {"OutdoorAirInletNodeName", ""}}}});
    // The names are given by member because nearly all are text and easily confused by position.
    // Designated initializers must keep the order in which the members are declared.
    const LoopSide condenserSupply =
        SupplySide(parts, "cond",
                   {.branchList = "Condenser Supply Side Branches",
                    .connectorList = "Condenser Supply Side Connectors",
                    .splitter = "Condenser Supply Splitter",
                    .mixer = "Condenser Supply Mixer",
                    .inletBranch = "Condenser Supply Inlet Branch",
                    .machineBranch = "Condenser Supply Tower Branch",
                    .bypassBranch = "Condenser Supply Bypass Branch",
                    .bypass = {"Condenser Supply Side Bypass", "Cond Supply Bypass Inlet Node",
                               "Cond Supply Bypass Outlet Node"},
                    .outlet = {"Condenser Supply Outlet", "Condenser Supply Exit Pipe Inlet Node",
                               "Condenser Supply Outlet Node"},
                    .outletBranch = "Condenser Supply Outlet Branch",
                    .active = "ACTIVE"},
                   "cond pump", "tower", "CoolingTower:SingleSpeed", kCondenserSupply);

    // The loops over this array write every side's wires and objects, so a side left out here
    // would stay unconnected and have no branches. The pointers refer to locals of this function
    // and are used only within it.
    const LoopSide* sides[] = {&hotSupply,     &hotDemand,       &chilledSupply,
                               &chilledDemand, &condenserSupply, &condenserDemand};
    for (const LoopSide* side : sides)
        for (const Wire& w : SideWires(*side)) s.wires.push_back(w);

    // The efficiency curve belonging to the central boiler drawn above.
    s.after.push_back(BoilerCurve());
    for (const LoopSide* side : sides)
        for (const Made& m : SideObjects(*side)) s.after.push_back(m);
    // Each operation has one range and one machine: the boiler up to 1000000 W, the chiller up to
    // 900000 W, the tower up to 90000000 W. A load beyond the upper limit would fall in no range,
    // so the limits must stay above what the sized machines can meet. The closing `true` is set
    // for the tower alone, whose operation belongs to the condenser loop.
    const Operation operations[] = {
        {"HeatingLoadRangeBasedOperations",
         "PlantEquipmentOperation:HeatingLoad",
         "Hot Loop Operation",
         "Central Boiler Only",
         "PlantOnSched",
         {{"0", "1000000", "heating plant", {{"Boiler:HotWater", "Central Boiler"}}}}},
        {"CoolingLoadRangeBasedOperations",
         "PlantEquipmentOperation:CoolingLoad",
         "CW Loop Operation",
         "Central Chiller Only",
         "PlantOnSched",
         {{"0", "900000", "Cooling Plant", {{"Chiller:Electric", "Central Chiller"}}}}},
        {"CoolingLoadRangeBasedOperations",
         "PlantEquipmentOperation:CoolingLoad",
         "Tower Loop Operation",
         "Year Round Tower Operation",
         "PlantOnSched",
         {{"0", "90000000", "All Towers", {{"CoolingTower:SingleSpeed", "Central Tower"}}}},
         true}};
    for (const Operation& o : operations)
        for (const Made& m : OperationObjects(o)) s.after.push_back(m);
    // Setpoints: the loops' outlets through node lists, the machines' own.
    for (const auto& [manager, schedule, list, node] :
         {std::tuple{"Hot Water Loop Setpoint Manager", "HW Loop Temp Schedule",
                     "Hot Water Loop Setpoint Node List", Out(hotSupply.Last())},
          std::tuple{"Chilled Water Loop Setpoint Manager", "CW Loop Temp Schedule",
                     "Chilled Water Loop Setpoint Node List", Out(chilledSupply.Last())}}) {
        // The list must carry the name that the manager on the next line sets its temperature on;
        // the manager knows the loop's outlet node only through it.
        s.after.push_back({"NodeLists", {{{"NodeListName", list}}, {{node}}}});
        s.after.push_back(ScheduledSetpoint(manager, schedule, list));
    }
    // The boiler's outlet gets the same schedule as its loop's outlet, so machine and loop aim at
    // one temperature. The chiller below is treated alike with the chilled water schedule.
    s.after.push_back(ScheduledSetpoint("Central Boiler Setpoint Manager", "HW Loop Temp Schedule",
                                        Out("boiler")));
    s.after.push_back(ScheduledSetpoint("Central Chiller Setpoint Manager", "CW Loop Temp Schedule",
                                        Out("chiller")));
    // Holds the condenser water at the constant 10 C of the schedule made in WarmestBefore. It
    // names the node directly, without a list between.
    s.after.push_back(ScheduledSetpoint("MyCondenserControl", "Condenser Setpoint Schedule",
                                        Out(condenserSupply.Last())));
    // The scheme name must be that of an operation above, and the loop name that of a PlantSizings
    // entry. 100 and 10 are the highest and lowest loop temperatures.
    s.after.push_back(WarmestLoop("PlantLoops", "Hot Water Loop", "Hot Loop Operation", "100", "10",
                                  hotSupply, hotDemand));
    s.after.push_back(WarmestLoop("PlantLoops", "Chilled Water Loop", "CW Loop Operation", "98",
                                  "1", chilledSupply, chilledDemand));
    // The category makes WarmestLoop use the condenser class's property names. The chiller's heat
    // enters on the demand side given here and leaves through the tower on the supply side.
    s.after.push_back(WarmestLoop("CondenserLoops", "Condenser Water Loop", "Tower Loop Operation",
                                  "80", "10", condenserSupply, condenserDemand));
}

}  // namespace

void DrawFiveZoneWarmestSystem(Editor& e) {
    // Filled by four steps whose order counts: WarmestAirParts assigns the part and wire lists and
    // so must precede WarmestPlant, which appends to them. WarmestAirObjects comes last, which
    // puts the air loop's objects behind the plant's in `after`.
    System s;
    WarmestBefore(s);
    WarmestAirParts(s);
    WarmestPlant(s);
    WarmestAirObjects(s);
    Drawing(e).Draw(s);
}

}  // namespace e2e
