// The class sweep's table: every class of the editor's toolbar, the shipped
// template and the place it goes in, the fields and objects typed as IDF
// File and the input checker asked, and the output variable of its own that
// shows it working; or what IDF File says of a class the engine cannot run
// as drawn.
#include <string_view>
#include <utility>

#include "class_sweep.h"
#include "engine_support.h"
#include "five_zone_system.h"
#include "heat_pump_systems.h"
#include "system_drawing.h"

namespace e2e::sweep {

namespace {

// The curves of a water-cooled EIR chiller of the chiller dataset (McQuay
// WSC 471 kW), as its form imports them.
std::vector<Object> ChillerCurves() {
    // The property names stand in the order in which the value lists below give their numbers: six
    // coefficients, then the lower and upper limit of X, then those of Y. Names and values are
    // paired by position alone, so moving a name here moves the numbers of both biquadratic
    // curves. For the first curve, 0.2521130 goes to Coeff1Constant, 7.22 to MinimumValueOfX and
    // 26.67 to MaximumValueOfY.
    const char* const biquadratic[] = {"Coeff1Constant",  "Coeff2X",         "Coeff3Xxx2",
                                       "Coeff4Y",         "Coeff5Yxx2",      "Coeff6XxY",
                                       "MinimumValueOfX", "MaximumValueOfX", "MinimumValueOfY",
                                       "MaximumValueOfY"};
    // Builds one biquadratic curve object from its name and its numbers. The values index the name
    // array without a check, so a list must not be longer than ten; a shorter one would leave the
    // last properties at the form's defaults.
    auto curve = [&](const char* name, std::vector<const char*> values) {
        // A class and a name are given, so the curve is made new in the system data list rather
        // than an existing one being edited.
        Object o{"TCurve_Biquadratic", name};
        for (size_t k = 0; k < values.size(); ++k) o.props.emplace_back(biquadratic[k], values[k]);
        return o;
    };
    // The names given here are those the TChiller_Electric_Eir row types into its three curve
    // fields, so both must be changed together. The third curve depends on the part load ratio
    // alone and is a quadratic: at full load it gives 0.2778889 + 0.2338363 + 0.4883748 = 1.0001,
    // at half load about 0.517. Its lower limit of 0.10 bounds X, so the curve is not read below a
    // tenth of the load.
    return {curve("WSC CAPFT", {"0.2521130", "0.01324053", "-0.008637329", "0.08581056",
                                "-0.004261176", "0.008661899", "7.22", "12.78", "12.78", "26.67"}),
            curve("WSC EIRFT", {"0.4475238", "-0.02588210", "-0.001459053", "0.04342595",
                                "-0.001000651", "0.001920106", "7.22", "12.78", "12.78", "26.67"}),
            {"TCurve_Quadratic",
             "WSC EIRFPLR",
             {{"Coeff1Constant", "0.2778889"},
              {"Coeff2X", "0.2338363"},
              {"Coeff3Xxx2", "0.4883748"},
              {"MinimumValueOfX", "0.10"},
              {"MaximumValueOfX", "1.15"}}}};
}

// The building with the floors of its three zones on a construction with a
// heat source after its first layer, as a radiant floor needs.
std::string RadiantFloors(std::string building) {
    // The match is on the building's raw text: the object's type, a CR LF line end, four blanks
    // and the construction's name. The construction's own definition is not preceded by "Floor,"
    // and so stays as it is. A building with other line ends or indentation has no match, and its
    // floors would keep the old construction.
    const std::string floor = "Floor,\r\n    FLOOR SLAB 8 IN,",
                      radiant = "Floor,\r\n    Radiant Slab,";
    // The step runs after the replacement and moves past the text just put in, so the search goes
    // on behind it and ends when no floor is left. The replacement is three characters shorter
    // than what it replaces (25 against 28), which is why the step is the size of the new text and
    // not of the old.
    for (size_t at = 0; (at = building.find(floor, at)) != std::string::npos; at += radiant.size())
        building.replace(at, floor.size(), radiant);
    // The construction the floors now name has to exist, so it is added at the end. The numbers
    // after its name put the heat source and the temperature calculation after layer 1, in one
    // dimension, with tubes 0.15 m apart; the layers must be materials the building already has.
    // The line break in front keeps the object off a last line that has no line end of its own.
    return building +
           "\r\nConstruction:InternalSource,Radiant Slab,1,1,1,0.15,C12 - 2 IN HW CONCRETE,"
           "C10 - 8 IN HW CONCRETE;\r\n";
}

// The building with the refrigerant R22's properties, which a
// parameter-estimation heat pump reads, as the water-loop heat pump
// template's building has them.
std::string WithR22(std::string building) {
    // The text is read from the source tree and not copied into this table, so the refrigerant
    // data are those the shipped water-loop template runs with. The path is fixed when the tests
    // are built, through SOLWICK_SOURCE_DIR.
    const std::string shipped = Slurp(std::filesystem::path(SOLWICK_SOURCE_DIR) /
                                      "data/Template/5ZoneWaterLoopHeatPump/BDL/"
                                      "5ZoneWaterLoopHeatPump.bdl");
    // The block to copy starts at the first FluidProperties:Name object, the one that declares a
    // fluid by name; the property tables are expected to come after it.
    const size_t from = shipped.find("FluidProperties:Name,");
    // The search from the end finds the start of the last fluid object of whatever kind. What lies
    // between the first and the last is copied as one block, so this relies on the template
    // keeping its fluid objects together.
    const size_t last = shipped.rfind("FluidProperties:");
    // An IDF object ends at its semicolon, so the block ends at the first one after the start of
    // the last fluid object. Where there is no such object, the npos is passed on for the check
    // below.
    const size_t to = last == std::string::npos ? last : shipped.find(';', last);
    // With the start or the end missing there is no block to cut, and the building is handed back
    // as it came, without R22. The npos test has to come before the arithmetic below, which would
    // wrap around on it.
    if (from == std::string::npos || to == std::string::npos) return building;
    // The length counts both ends, so that the closing semicolon is copied too: a block from 10 to
    // 50 is 41 characters long. The line breaks on either side keep the block apart from the
    // building's last object and from whatever a later change appends.
    return building + "\r\n" + shipped.substr(from, to + 1 - from) + "\r\n";
}

// The building with a concrete slab of a tube layer after its first layer,
// as a surface ground heat exchanger names.
std::string WithExchangerSlab(std::string building) {
    // Two layers of CC03 with the source after the first and tubes 0.3 m apart. The name and the
    // spacing agree with what the TGroundHeatExchanger_Surface row types (Constructionname and
    // Hydronictubespacing), so change them in both places. CC03 has to be a material of the
    // building this is added to.
    return building + "\r\nConstruction:InternalSource,Exchanger Slab,1,1,1,0.3,CC03,CC03;\r\n";
}

// A water-to-water heat pump's ports in place of a chiller's and of a
// boiler's.
Values ChillerToHeatPump() {
    // In each pair the property of the old node's port comes first and that of the new node's port
    // taking over its link second. The names of the two classes share nothing to pair them by, so
    // all four are spelled out: the chilled water side goes to the load side, the condenser side
    // to the source side.
    return {{"PlantSideInletNode", "LoadSideInletNode"},
            {"PlantSideOutletNode", "LoadSideOutletNode"},
            {"CondenserSideInletNode", "SourceSideInletNode"},
            {"CondenserSideOutletNode", "SourceSideOutletNode"}};
}
// A boiler has only one water circuit, so only the load side finds links to take over. The heat
// pump's source side is left open here, and the rows that use this list connect it with a tap of
// port pair 0 between the condenser loop's demand splitter and mixer.
Values BoilerToHeatPump() {
    return {{"BoilerWaterInletNode", "LoadSideInletNode"},
            {"BoilerWaterOutletNode", "LoadSideOutletNode"}};
}

// A ground source for a heating water-to-water heat pump on 5ZoneWarmest's
// condenser loop: a vertical ground heat exchanger in place of its tower
// (which cannot warm the loop in winter), and the loop's pump, idle from
// January to March, run all year.
Also GroundSource() {
    // Another new component, so it is drawn before the heat pump that needs it, and the tower is
    // already gone when the heat pump is tapped onto the condenser loop. The object without a
    // class edits the template's own pump. No output is given, so the exchanger is not checked by
    // itself; a row that wants that passes the result through Shown.
    return {.cls = "TGroundHeatExchanger_Vertical",
            .where = Where::InPlaceOf,
            .at = "Central Tower",
            .fields = EquationFitGroundExchanger(),
            .objects = {{"", "Cond Circ Pump", {{"PumpFlowRateScheduleName", "PlantOnSched"}}}}};
}

// The hot water loop held at 45 C, which a heat pump reaches, in place of
// the boiler's 82 C.
std::vector<Object> HeatPumpHotWater() {
    // The name is used three times below, once to make the schedule and twice to point a setpoint
    // manager at it, so it is kept in one variable: a name that differed would leave a manager on
    // a schedule that does not exist.
    const std::string schedule = "Heat Pump Hot Water Temp Schedule";
    // Both of the template's managers, the loop's and the boiler's, are moved to the new schedule,
    // so that neither goes on asking for the boiler's 82 C. They have no class here because they
    // are edited, not made. The last cell of the schedule holds the time and the value together,
    // "Until: 24:00,45".
    return {{"TSchedule_Compact",
             schedule,
             {{"ScheduleType", "Temperature"}},
             {"Through: 12/31", "For: AllDays", "Until: 24:00,45"}},
            {"", "Hot Water Loop Setpoint Manager", {{"ScheduleName", schedule}}},
            {"", "Central Boiler Setpoint Manager", {{"ScheduleName", schedule}}}};
}

// A parameter-estimation water-to-water heat pump's parameters.
Values EstimationHeatPump() {
    // The heating and the cooling row type the same parameters, so no field that belongs to one
    // direction only can be added here. Load and source side have the same flow, 0.0019 m3/s, and
    // the same heat transfer coefficient. The refrigerant's properties come from the building, so
    // a row that uses these fields also needs WithR22.
    return {{"COP", "3.5"},
            {"LoadSideVolumetricFlowRate", "0.0019"},
            {"SourceSideVolumetricFlowRate", "0.0019"},
            {"LoadSideHeatTransferCoefficient", "4500"},
            {"SourceSideHeatTransferCoefficient", "4500"},
            {"PistonDisplacement", "0.004"},
            {"CompressorClearanceFactor", "0.05"},
            {"CompressorSuctionAndDischargePressureDrop", "20000"},
            {"Superheating", "4"},
            {"ConstantPartOfElectroMechanicalPowerLosses", "1000"},
            {"LossFactor", "0.9"}};
}

// Why rows of the same family wait.
// A schedule of one value all year.
Object Constant(const std::string& name, const std::string& value) {
    // The value is glued to the last time, so Constant("Free Cooling Outdoor Air", "0.1") ends in
    // the cell "Until: 24:00,0.1". The type "Any Number" sets no range, which lets one helper
    // serve fractions, relative humidities in percent, air velocities and, in some rows,
    // temperatures. The value goes in as text and is not checked.
    return {"TSchedule_Compact",
            name,
            {{"ScheduleType", "Any Number"}},
            {"Through: 12/31", "For: AllDays", "Until: 24:00," + value}};
}

// Water-side free cooling in winter on 5ZoneWarmest: the condenser pump and
// the cooling coil run all year, the air side on a tenth of outdoor air with
// no economizer (so that the coil has a load in January), and the condenser
// loop held at 5 C (its minimum lowered to it), below the 7.22 C chilled
// water. The chilled-water pump runs all year, or with `winterOnly` from
// October to March only (an exchanger of no control of its own would carry
// the condenser's heat into the chilled water in summer).
std::vector<Object> WinterFreeCooling(bool winterOnly) {
    // The chilled-water pump is put on this schedule whichever way the caller chooses: on one made
    // at the end of this function, or on the template's own all-year PlantOnSched.
    const std::string season = winterOnly ? "Free Cooling Season" : "PlantOnSched";
    // Only the two constant schedules are new here; the objects without a class are edits of what
    // the 5ZoneWarmest template has. The setpoint and the loop's minimum have to go down together,
    // since a loop whose minimum stayed above 5 C could not be held there. Without the fixed tenth
    // of outdoor air the economizer would cool the building by itself in January and leave the
    // coil, and so the exchanger, nothing to do.
    std::vector<Object> objects = {
        Constant("Free Cooling Outdoor Air", "0.1"),
        Constant("Free Cooling Condenser Temp", "5"),
        {"", "CW Circ Pump", {{"PumpFlowRateScheduleName", season}}},
        {"", "Cond Circ Pump", {{"PumpFlowRateScheduleName", "PlantOnSched"}}},
        {"", "Main Cooling Coil 1", {{"AvailableSchedule", "PlantOnSched"}}},
        {"",
         "OA Controller 1",
         {{"EconomizerControlType", "NoEconomizer"},
          {"MinimumOutdoorAirScheduleName", "Free Cooling Outdoor Air"}}},
        {"", "MyCondenserControl", {{"ScheduleName", "Free Cooling Condenser Temp"}}},
        {"", "Condenser Water Loop", {{"MinimumLoopTemperature", "5"}}}};
    // The schedule is made only when the pump names it; otherwise the name is PlantOnSched, which
    // the template has already. Three periods make up the year: 1 until 3/31, 0 until 9/30 and 1
    // until 12/31, so the pump is off from April to the end of September. The last period has to
    // reach 12/31, because a compact schedule must cover the whole year.
    if (winterOnly)
        objects.push_back(
            {"TSchedule_Compact",
             season,
             {{"ScheduleType", "Fraction"}},
             {"Through: 3/31", "For: AllDays", "Until: 24:00,1", "Through: 9/30", "For: AllDays",
              "Until: 24:00,0", "Through: 12/31", "For: AllDays", "Until: 24:00,1"}});
    return objects;
}

// A balanced-flow desiccant exchanger's performance data, drawn: a plain
// one's, the regeneration air leaving at the mean of both inlets'
// temperatures and taking up 30 % of the process air's humidity ratio, for
// any inlet state.
Object DesiccantPerformance(const std::string& name) {
    // Fifty properties are collected in one object: the two nominal values here, then for each of
    // two equations eight coefficients and eight pairs of limits. The name may be empty: one row
    // of the second table uses only the `props`, as the fields of a performance node it draws and
    // names by itself.
    Object o{"THeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1",
             name,
             {{"NominalAirVolumeFlowRate", "0.5"}, {"NominalAirFaceVelocity", "3.0"}}};
    // Each equation's limits (minimum and maximum): the inlets' humidity
    // ratios and temperatures, the velocity, the regeneration outlet's
    // value, the relative humidities.
    const char* const temperature[] = {"RegenerationInletAirHumidityRatioForTemperatureEquation",
                                       "RegenerationInletAirTemperatureForTemperatureEquation",
                                       "ProcessInletAirHumidityRatioForTemperatureEquation",
                                       "ProcessInletAirTemperatureForTemperatureEquation",
                                       "RegenerationAirVelocityForTemperatureEquation",
                                       "RegenerationOutletAirTemperatureForTemperatureEquation",
                                       "RegenerationInletAirRelativeHumidityForTemperatureE",
                                       "ProcessInletAirRelativeHumidityForTemperatureEquation"};
    // The same eight quantities as in `temperature`, in the same order, for the other equation.
    // The order is a rule: `ranges` below gives its limits by position to both arrays, so entry 0
    // has to be the regeneration inlet's humidity ratio and entry 5 the regeneration outlet's
    // value in each. Some names stop before the word is complete; they are used as property names
    // just as they stand.
    const char* const humidity[] = {"RegenerationInletAirHumidityRatioForHumidityRatioE",
                                    "RegenerationInletAirTemperatureForHumidityRatioEquation",
                                    "ProcessInletAirHumidityRatioForHumidityRatioEquation",
                                    "ProcessInletAirTemperatureForHumidityRatioEquation",
                                    "RegenerationAirVelocityForHumidityRatioEquation",
                                    "RegenerationOutletAirHumidityRatioForHumidityRatioE",
                                    "RegenerationInletAirRelativeHumidityForHumidityRatioE",
                                    "ProcessInletAirRelativeHumidityForHumidityRatioEquation"};
    // What differs between the two equations, so that one loop can write the properties of both.
    struct Equation {
        // The property name with a '#' where the number of the coefficient goes.
        const char* coefficient;
        // The coefficients from the first to the eighth. In both equations the first is the
        // constant, followed by the terms of the regeneration inlet's humidity ratio and
        // temperature, their quotient, the same three of the process inlet, and the velocity.
        std::vector<const char*> values;
        // Points at one of the two name arrays above. The length is lost on the way, so an array
        // must have at least as many names as `ranges` has entries, which is eight.
        const char* const* limits;
        // The limits of the equation's own result at the regeneration outlet, the only ones that
        // differ between the two equations.
        std::pair<const char*, const char*> outlet;
    };
    // In the first equation the two 0.5 stand at the inlet temperatures: regeneration air at 46 C
    // and process air at 12 C give 29 C. In the second the 1 stands at the regeneration inlet's
    // humidity ratio and the 0.3 at the process inlet's: 0.010 and 0.008 give 0.010 + 0.3 * 0.008
    // = 0.0124. The velocity and the quotients have no weight, and neither does the constant,
    // which is what makes the exchanger behave alike at any inlet state.
    const Equation equations[] = {{"Coeff#ForTemperatureEquation",
                                   {"0", "0", "0.5", "0", "0", "0.5", "0", "0"},
                                   temperature,
                                   {"-30", "60"}},
                                  {"Coeff#ForHumidityRatioEquation",
                                   {"0", "1", "0", "0", "0.3", "0", "0", "0"},
                                   humidity,
                                   {"0", "0.03"}}};
    // Each pass writes one equation in full, its coefficients before its limits.
    for (const Equation& e : equations) {
        // The index counts from 0 and the coefficients in the property names from 1, hence the k +
        // 1 below.
        for (size_t k = 0; k < e.values.size(); ++k) {
            // Works on a copy, since the pattern with its '#' is needed again for the next
            // coefficient.
            std::string prop = e.coefficient;
            // For k = 2 "Coeff#ForTemperatureEquation" becomes "Coeff3ForTemperatureEquation",
            // which takes 0.5. The pattern has to contain a '#': without one, find returns npos
            // and replace throws.
            prop.replace(prop.find('#'), 1, std::to_string(k + 1));
            o.props.emplace_back(prop, e.values[k]);
        }
        // Built anew for each equation because the sixth entry is the equation's own `outlet`: -30
        // to 60 for the temperature, 0 to 0.03 for the humidity ratio. The others are wide enough
        // for what the air loops here bring: humidity ratios up to 0.03 kg/kg, temperatures from
        // -30 to 60 C, 0.1 to 6 m/s and relative humidities in percent.
        const std::pair<const char*, const char*> ranges[] = {
            {"0", "0.03"}, {"-30", "60"}, {"0", "0.03"}, {"-30", "60"},
            {"0.1", "6"},  e.outlet,      {"0", "100"},  {"0", "100"}};
        // Walks the ranges and the names side by side, so each of the eight quantities gets a
        // minimum and a maximum property.
        for (size_t k = 0; k < std::size(ranges); ++k) {
            // The limit properties are the names from the arrays with a word in front: for k = 0
            // of the first equation it is
            // "MinimumRegenerationInletAirHumidityRatioForTemperatureEquation", with "0".
            o.props.emplace_back(std::string("Minimum") + e.limits[k], ranges[k].first);
            o.props.emplace_back(std::string("Maximum") + e.limits[k], ranges[k].second);
        }
    }
    return o;
}

// A desiccant system's fields: the template's schedule and cooling coil
// curves, its own outlet as its sensor node.
Values DesiccantSystem() {
    // The component's process air runs through its port 1, so "{new>1}" is the node the air leaves
    // by, and the rows that draw it give 1 as inlet and outlet too. "HX Performance" has to be the
    // name DesiccantSystemObjects gives the exchanger's data for its default tag; a row that
    // passes another tag also types HeatExchangerPerformanceName anew.
    Values fields = {{"AvailabilityScheduleName", "ALWAYS_ON"},
                     {"SensorNodeName", "{new>1}"},
                     {"AvailableSchedule", "ALWAYS_ON"},
                     {"DeltaPressure", "600"},
                     {"CoolingAvailabilityScheduleName", "ALWAYS_ON"},
                     {"CoolingRatedTotalCoolingCapacity", "autosize"},
                     {"CoolingRatedSensibleHeatRatio", "autosize"},
                     {"CoolingRatedAirFlowRate", "autosize"},
                     {"RegenerationInletAirSetpointTemperature", "46"},
                     {"HeatingAvailableSchedule", "ALWAYS_ON"},
                     {"HXAvailabilityScheduleName", "ALWAYS_ON"},
                     {"HeatExchangerPerformanceName", "HX Performance"}};
    // Each pair holds the property of the unit's cooling coil and the last part of the name of the
    // template's curve for it.
    const char* const curves[][2] = {
        {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName", "CapFT"},
        {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName", "CapFF"},
        {"CoolingEnergyInputRatioFunctionofTemperatureCurveName", "EIRFT"},
        {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName", "EIRFFF"},
        {"CoolingPartLoadFractionCorrelationCurveName", "PLR"}};
    // The curves carry the name of the first air loop's coil, so "CapFT" becomes
    // "PSZ-AC:1_CoolCStandard10Ton_CapFT". A desiccant system on another loop of the small office
    // uses these same curves, which is why the prefix is not built from the loop.
    for (const auto& [prop, curve] : curves)
        fields.emplace_back(prop, std::string("PSZ-AC:1_CoolCStandard10Ton_") + curve);
    return fields;
}

// What a desiccant system needs made: its regeneration air from outdoors,
// its exchanger's performance, a humidistat of the zone its air loop serves
// (at 30 %, below the core's 44 % on the cooling design day) and a maximum
// humidity setpoint at its sensor node, and a temperature
// setpoint at its cooling coil's outlet, where IDF File names one missing.
std::vector<Object> DesiccantSystemObjects(const std::string& zone = "Core_ZN",
                                           const std::string& airNode = "Core_ZN_Air Node 1",
                                           const std::string& tag = "Core") {
    // The tag goes in front of the names made here, so that two systems in one input do not make
    // two objects of one name: "Perimeter 1" gives "Perimeter 1 Humidistat" and so on. The
    // performance data are the exception for "Core", where the plain name is the one
    // DesiccantSystem types. `zone` and `airNode` must belong together, as the humidity setpoint
    // is found from that zone's humidistat and air node. The last setpoint goes to a node inside
    // the unit, named after the component with "_CoolingAirOutletNodeName" behind it.
    return {{"TOutsideAirNode", "{new<0}", {{"HeightAboveGround", "-1"}}},
            DesiccantPerformance(tag == "Core" ? "HX Performance" : tag + " HX Performance"),
            Constant(tag + " Humidity Setpoint", "30"),
            {"TZoneControl_Humidistat",
             tag + " Humidistat",
             {{"ZoneName", zone}, {"RelativeHumiditySchedualeEName", tag + " Humidity Setpoint"}}},
            {"TSetPointManager_SingleZoneMaxHum",
             tag + " Desiccant Setpoint",
             {{"NameOfTheSetPointNodeOrNodeList", "{new>1}"}, {"ControlZoneAirNodeName", airNode}}},
            Constant(tag + " Desiccant Coil Temperature", "12"),
            {"TSetPointManager_Schedule",
             tag + " Desiccant Coil Setpoint",
             {{"ControlVariable", "Temperature"},
              {"ScheduleName", tag + " Desiccant Coil Temperature"},
              {"NameOfTheSetPointNodeOrNodeList", "{new}_CoolingAirOutletNodeName"}}}};
}

// A desiccant wheel's fields, the template's schedule, and `more`.
Values DesiccantWheel(Values more) {
    // What both wheels share. The two hold the same properties for the schedules, fan pressure and
    // coil but differ in how their performance is given: the constant-fan one is handed user
    // curves through `more`, the variable-fan one the coefficients of its fan's power.
    Values fields = {
        {"AvailabilityScheduleName", "ALWAYS_ON"}, {"NominalProcessAirFlowRate", "0.3"},
        {"NominalProcessAirVelocity", "3.0"},      {"LeavingMaximumHumidityRatioSetpoint", "0.007"},
        {"FanAvailableSchedule", "ALWAYS_ON"},     {"DeltaPressure", "600"},
        {"CoilAvailableSchedule", "ALWAYS_ON"},    {"NominalCapacityoftheCoil", "40000"}};
    // The additions are put at the end and replace nothing: a property already listed above would
    // then be in the list twice. Both callers in the first table pass only properties that do not
    // occur above. To override one, use With, as Again does.
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// The wheel's regeneration fan drawing outdoor air.
Object WheelRegenerationOutdoorAir() {
    // The regeneration side comes in at the wheel's inlet 1, and an outdoor air node of that name
    // gives it the weather. The negative height tells the engine to use the weather file's
    // conditions without a correction for height.
    return {"TOutsideAirNode", "{new<1}", {{"HeightAboveGround", "-1"}}};
}

// A constant-fan wheel's user curves (the default model takes only a
// variable-volume fan): a plain wheel's, its process air 15 K warmer and
// 40 % drier, 5 MJ to regenerate a kilogram of water at 3 m/s, whatever
// the velocity.
Values WheelUserCurves() {
    // Four of the eight curves depend on temperature and humidity ratio and each has its own; the
    // four that depend on velocity share "Wheel fV". The names must be those WheelCurves makes, so
    // a row that types these fields also needs those objects. Property names that break off, such
    // as the ones ending in "RatioC", are used as they stand.
    return {{"PerformanceModelType", "UserCurves"},
            {"LeavingDryBulbFunctionofEnteringDryBulbandHumidityRatioCurve", "Wheel DB fTW"},
            {"LeavingDryBulbFunctionofAirVelocityCurveName", "Wheel fV"},
            {"LeavingHumidityRatioFunctionofEnteringDryBulbandHumidityRatioC", "Wheel W fTW"},
            {"LeavingHumidityRatioFunctionofAirVelocityCurveName", "Wheel fV"},
            {"RegenerationEnergyFunctionofEnteringDryBulbandHumidityRatioCurv", "Wheel E fTW"},
            {"RegenerationEnergyFunctionofAirVelocityCurveName", "Wheel fV"},
            {"RegenerationVelocityFunctionofEnteringDryBulbandHumidityRatioC", "Wheel V fTW"},
            {"RegenerationVelocityFunctionofAirVelocityCurveName", "Wheel fV"}};
}
// The five curves WheelUserCurves names. They are kept apart from the fields because they are
// objects of the system data list, and a row that takes its fields from the first table through
// Again has to ask for them itself.
std::vector<Object> WheelCurves() {
    // A plane in the two inlet values, c1 + c2 * T + c4 * W, with the squares and the product set
    // to 0. X is the dry-bulb temperature from -20 to 50 C and Y the humidity ratio from 0 to
    // 0.03, the same range for all four curves.
    auto ftw = [](const char* name, const char* c1, const char* c2, const char* c4) {
        return Object{"TCurve_Biquadratic",
                      name,
                      {{"Coeff1Constant", c1},
                       {"Coeff2X", c2},
                       {"Coeff3Xxx2", "0"},
                       {"Coeff4Y", c4},
                       {"Coeff5Yxx2", "0"},
                       {"Coeff6XxY", "0"},
                       {"MinimumValueOfX", "-20"},
                       {"MaximumValueOfX", "50"},
                       {"MinimumValueOfY", "0"},
                       {"MaximumValueOfY", "0.03"}}};
    };
    // With process air at 25 C and 0.010 kg/kg the first gives 15 + 25 = 40 C and the second 0.6 *
    // 0.010 = 0.006 kg/kg. The energy (5,000,000 J per kg of water) and the regeneration velocity
    // (3 m/s) are constants. "Wheel fV" is 1 from 0 to 6 m/s; it is the factor for the velocity,
    // so it leaves all four unchanged.
    return {ftw("Wheel DB fTW", "15", "1", "0"),
            ftw("Wheel W fTW", "0", "0", "0.6"),
            ftw("Wheel E fTW", "5000000", "0", "0"),
            ftw("Wheel V fTW", "3", "0", "0"),
            {"TCurve_Quadratic",
             "Wheel fV",
             {{"Coeff1Constant", "1"},
              {"Coeff2X", "0"},
              {"Coeff3Xxx2", "0"},
              {"MinimumValueOfX", "0"},
              {"MaximumValueOfX", "6"}}}};
}

// The chiller upstream of the new ice storage on its branch, both run to
// the setpoints at their outlets: the chiller to 10 C, the storage on to the
// loop's.
std::vector<Object> ChillerUpstreamOfIce(const std::string& iceType) {
    // The chiller's own setpoint is raised to 10 C, so that it leaves the rest of the way down to
    // the loop's temperature (7.22 C in 5ZoneWarmest) for the ice. The operation lists six cells a
    // component: type, name, inlet node, outlet node, flow and "Cooling", the chiller first, as on
    // the branch. The last object has `whole` set: the loop's table is typed anew and not added
    // to, so that only this setpoint-based scheme runs the loop. `iceType` has to be the engine's
    // type name of the class the row draws.
    return {
        {"TSchedule_Compact",
         "Chiller Upstream Temp Schedule",
         {{"ScheduleType", "Temperature"}},
         {"Through: 12/31", "For: AllDays", "Until: 24:00,10"}},
        {"",
         "Central Chiller Setpoint Manager",
         {{"ScheduleName", "Chiller Upstream Temp Schedule"}}},
        {"TSetPointManager_Schedule",
         "Ice Storage Setpoint Manager",
         {{"ControlVariable", "Temperature"},
          {"ScheduleName", "CW Loop Temp Schedule"},
          {"NameOfTheSetPointNodeOrNodeList", "{new>0}"}}},
        {"TComponentSetpointBasedOperation",
         "Chiller And Ice Operation",
         {},
         {"Chiller:Electric", "Central Chiller", "Central Chiller Inlet Node",
          "Central Chiller Outlet Node", "autosize", "Cooling", iceType, "{new}", "{new<0}",
          "{new>0}", "autosize", "Cooling"}},
        {"",
         "CW Loop Operation",
         {},
         {"PlantEquipmentOperation:ComponentSetpoint", "Chiller And Ice Operation", "PlantOnSched"},
         true}};
}

// The building with the detailed ice storage's curves of the engine's
// documentation, which no object of the system data list makes.
std::string WithIceCurves(std::string building) {
    // The same curve is added twice, under the two names the detailed storage's row types for
    // discharging and for charging. The ten numbers are six coefficients followed by the lower and
    // upper limits of the two variables. Being text of the building model, the curves reach the
    // input without passing through the editor.
    for (const char* name : {"Ice Discharging Curve", "Ice Charging Curve"})
        building += std::string("\r\nCurve:QuadraticLinear,") + name +
                    ",0.0,0.09,-0.15,0.612,-0.324,-0.216,0.0,1.0,0.0,9.9;\r\n";
    return building;
}

// A chilled water tank charged through the chilled water loop's demand side
// and discharged on its supply side, first on the loop's cooling list; its
// size, as IDF File asks, and what IDF File names.
Row ChilledWaterTank(const std::string& cls, const std::string& type, Values fields) {
    // Appended to what the caller gives, which in the rows here is nothing or the tank's volume
    // and height. Nothing is replaced, so a caller must not pass one of these properties itself.
    // The ambient zone is one of the 5-zone building; a row in a building with other zones has to
    // name its own, as the fan coil template's does.
    fields.insert(fields.end(), {{"SetpointTemperatureScheduleName", "CW Loop Temp Schedule"},
                                 {"NominalCoolingCapacity", "20000"},
                                 {"AmbientTemperatureIndicator", "Zone"},
                                 {"AmbientTemperatureZoneName", "SPACE5-1"},
                                 {"UseSideAvailabilityScheduleName", "PlantOnSched"},
                                 {"SourceSideAvailabilityScheduleName", "PlantOnSched"}});
    // Port pair 0 goes on the demand side, where the chiller's water cools the tank, and pair 1 on
    // the supply side, where the tank serves the loop like a chiller. The equipment list is typed
    // as a whole with the tank in front, so that the tank is called on before the chiller; behind
    // it the chiller could take the load and the tank might show no use. The least of the output
    // is not given here: Floored adds it when the table is built.
    return {.cls = cls,
            .from = "5ZoneWarmest",
            .where = Where::Alone,
            .taps = {{0, "CW Demand Splitter", "CW Demand Mixer"},
                     {1, "CW Loop Splitter", "CW Loop Mixer"}},
            .fields = std::move(fields),
            .objects = {{"",
                         "Cooling Plant",
                         {},
                         {type, "{new}", "Chiller:Electric", "Central Chiller"},
                         true}},
            .output = "Chilled Water Tank Use Energy"};
}

// Joins two lists into a new one, the first list's objects in front. The first argument is taken
// by value and extended, so the caller's own list, such as a row's that is read through FirstRow,
// stays unchanged.
std::vector<Object> And(std::vector<Object> a, const std::vector<Object>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A radiant surface group of surfaces, each of an equal share.
Object SurfaceGroup(const std::string& name, const std::vector<std::string>& surfaces) {
    // The cells are the rows of the group's table one after the other: a surface's name, then its
    // share. The surfaces must exist in the building under these very names.
    Object group{"TRadiantSystemSurfaceGroup", name};
    // Two surfaces get "0.500000" each. to_string writes six decimals, so the shares of three
    // would be "0.333333" and add up to 0.999999. The groups in this table have two surfaces each.
    // With none the loop does not run and the group has no rows, so there is no division by zero.
    for (const std::string& s : surfaces)
        group.cells.insert(group.cells.end(), {s, std::to_string(1.0 / surfaces.size())});
    return group;
}

// The walls of the west zone of the packaged terminal template's building.
Object WestWalls() { return SurfaceGroup("West Walls", {"Zn001:Wall001", "Zn001:Wall002"}); }

// The walls of each of the fan coil template's zones.
std::vector<Object> ZoneWalls() {
    // One group a zone. The rows that use them list the names in one field, as "West Walls,East
    // Walls,North Walls", in the order of the zones of the group node, so the names here and in
    // that field belong together.
    return {SurfaceGroup("West Walls", {"Zn001:Wall001", "Zn001:Wall002"}),
            SurfaceGroup("East Walls", {"Zn002:Wall001", "Zn002:Wall002"}),
            SurfaceGroup("North Walls", {"Zn003:Wall001", "Zn003:Wall002"})};
}

// A flat-plate collector on the south slope of the small office's attic
// roof, with a listed collector's test data (2.97 m2, water, linear).
Values SolarCollector() {
    // The test was made against the inlet temperature, and the efficiency falls in a straight line
    // with it: 0.691 - 3.396 * (inlet - outdoor) / sun. With water at 60 C, air at 30 C and 1000
    // W/m2 that is 0.691 - 0.102 = 0.589, or about 1750 W from the 2.9646 m2. In cold weather with
    // little sun it turns negative and the collector loses heat. A building without this attic
    // roof needs another SurfaceName.
    return {{"SurfaceName", "Attic_roof_south"},
            {"GrossArea", "2.9646"},
            {"TestVolumetricFlowRate", "0.0000388"},
            {"TestCorrelationType", "Inlet"},
            {"Coefficient1OfEfficiencyEquation", "0.691"},
            {"Coefficient2OfEfficiencyEquation", "-3.396"}};
}

// A temperature schedule of one value all year.
Object Temperature(const std::string& name, const std::string& value) {
    // The same as Constant but for the type, "Temperature" in place of "Any Number", for schedules
    // that setpoint managers and the like read as temperatures. Temperature("Steam Loop
    // Temperature", "100") ends in the cell "Until: 24:00,100".
    return {"TSchedule_Compact",
            name,
            {{"ScheduleType", "Temperature"}},
            {"Through: 12/31", "For: AllDays", "Until: 24:00," + value}};
}

// An indirect absorption chiller in place of the 5ZoneWarmest template's:
// its sizes, its generator's curve (made as the object below) and its
// condenser flow.
Values IndirectAbsorption() {
    // The curve named here is not in the template, so a row with these fields must also make
    // GeneratorHeatInput, by itself or through SteamLoop. The flow through the generator is left
    // out: the rows add it with With, one of them together with the kind of heat source.
    return {{"NominalCapacity", "autosize"},
            {"NominalPumpingPower", "autosize"},
            {"GeneratorHeatInputFunctionofPartLoadRatioCurveName", "Generator Heat Input"},
            {"DesignCondenserWaterFlowRate", "0.0032"}};
}
// Kept apart from IndirectAbsorption because the curve is made in the system data list while the
// fields go into the chiller's form.
Object GeneratorHeatInput() {
    // The heat the generator takes as a fraction of its full-load heat, by part load ratio: at 1
    // it is 0.03303 + 0.6852 + 0.2818 = 1.00003, at 0.5 it is 0.446. The constant term is the heat
    // taken near no load. The same three coefficients are typed straight into the
    // TChiller_Absorption row, whose class has fields for them instead of a curve.
    return {"TCurve_Quadratic",
            "Generator Heat Input",
            {{"Coeff1Constant", "0.03303"},
             {"Coeff2X", "0.6852"},
             {"Coeff3Xxx2", "0.2818"},
             {"MinimumValueOfX", "0"},
             {"MaximumValueOfX", "1"}}};
}

// A steam boiler's values as the engine's steam example has them.
Values SteamBoiler() {
    // The three coefficients of the fuel curve add up to 1.0, so at full load the boiler runs at
    // its theoretical efficiency of 0.8. Its highest outlet temperature of 115 C leaves room above
    // the 100 C the steam loop is set to in SteamLoop.
    return {{"FuelType", "NaturalGas"},
            {"BoilerMaximumOperatingPressure", "160000"},
            {"TheoreticalBoilerEfficiency", "0.8"},
            {"MaxDesignOutletSteamTemp", "115"},
            {"MinimumPartLoadRatio", "0.00001"},
            {"MaximumPartLoadRatio", "1.0"},
            {"Coefficient1OfTheFuelUsePartLoadRatioCurve", "0.8"},
            {"Coefficient2OfTheFuelUsePartLoadRatioCurve", "0.1"},
            {"Coefficient3OfTheFuelUsePartLoadRatioCurve", "0.1"}};
}

// The steam loop a user draws in the 5ZoneWarmest template for a steam
// boiler: the condensate pump `pump` and the boiler `boiler` (as texts name
// new components: "new", "also0") on the supply side's one branch, the
// steam generator of an indirect absorption chiller `chiller` in place of
// the template's chiller on the demand side's one branch; its operation,
// setpoint and sizing as the engine's steam example has them.
std::vector<Object> SteamLoop(const std::string& pump, const std::string& boiler,
                              const std::string& chiller) {
    // Builds the texts that name a new component or one of its nodes: at("also0", ">0") gives
    // "{also0>0}", the node at the outlet of the first other component, and at("new", "") gives
    // "{new}". With it the same loop can be written whichever of the three components is the row's
    // own.
    auto at = [](const std::string& id, const char* port) { return "{" + id + port + "}"; };
    // The supply side ends at the boiler, so this one node is used four times below: at the end of
    // the branch, as the loop's setpoint node, as its supply outlet and as the node the setpoint
    // manager controls. They have to agree for the loop to close and be controlled.
    const std::string boilerOut = at(boiler, ">0");
    // The pump stands before the boiler on the supply branch, and the row's wire from pump to
    // boiler makes the pump's outlet the boiler's inlet. The chiller appears with its port pair 2,
    // the generator. With one branch a side the loop needs neither splitter nor mixer. The
    // setpoint of 100 C lies below the loop's maximum of 110 C, and the plant sizing carries the
    // loop's own name, by which the engine finds it. The heating range of 0 to 1e9 W gives the
    // boiler the load whatever its size.
    return {GeneratorHeatInput(),
            {"TBranch",
             "Steam Supply Branch",
             {},
             {"Pump:VariableSpeed:Condensate", at(pump, ""), at(pump, "<0"), at(pump, ">0"),
              "Active", "Boiler:Steam", at(boiler, ""), at(boiler, "<0"), boilerOut, "Active"}},
            {"TBranch",
             "Steam Demand Branch",
             {},
             {"Chiller:Absorption:Indirect", at(chiller, ""), at(chiller, "<2"), at(chiller, ">2"),
              "Active"}},
            {"TBranchList", "Steam Supply Branches", {}, {"Steam Supply Branch"}},
            {"TBranchList", "Steam Demand Branches", {}, {"Steam Demand Branch"}},
            {"TPlantLoop",
             "Steam Loop",
             {{"FluidType", "Steam"},
              {"PlantOperationSchemeListName", "Steam Loop Operation"},
              {"LoopTempSetpointNodeName", boilerOut},
              {"MaximumLoopTemp", "110"},
              {"MinimumLoopTemp", "10"},
              {"MaximumLoopVolumetricFlowRate", "autosize"},
              {"PlantSideInletNodeName", at(pump, "<0")},
              {"PlantSideOutletNodeName", boilerOut},
              {"PlantSideBranchListName", "Steam Supply Branches"},
              {"DemandSideInletNodeName", at(chiller, "<2")},
              {"DemandSideOutletNodeName", at(chiller, ">2")},
              {"DemandSideBranchListName", "Steam Demand Branches"}}},
            {"TPlantOperationSchemes",
             "Steam Loop Operation",
             {},
             {"PlantEquipmentOperation:HeatingLoad", "Steam Loop Heating", "PlantOnSched"}},
            {"THeatingLoadRangeBasedOperation",
             "Steam Loop Heating",
             {},
             {"0", "1000000000", "Steam Loop Plant"}},
            {"TPlantEquipmentList", "Steam Loop Plant", {}, {"Boiler:Steam", at(boiler, "")}},
            Temperature("Steam Loop Temperature", "100"),
            {"TSetPointManager_Schedule",
             "Steam Loop Setpoint Manager",
             {{"ControlVariable", "Temperature"},
              {"ScheduleName", "Steam Loop Temperature"},
              {"NameOfTheSetPointNodeOrNodeList", boilerOut}}},
            {"TPlantSizing",
             "Steam Loop",
             {{"LoopType", "Steam"},
              {"DesignLoopExitTemperature", "100"},
              {"DesignLoopDeltaT", "25"}}}};
}

// A direct-fired chiller-heater's sizes, fuel and curves, as the
// chiller-heater test types them: flat curves of temperature, linear ones
// of part load.
const char* const kChillerHeaterCurves[][3] = {
    {"CoolingCapacityFunctionOfTemperatureCurve", "1", "0"},
    {"FuelInputToCoolingOutputRatioFunctionOfTemperatureCurve", "1", "0"},
    {"FuelInputToCoolingOutputRatioFunctionOfPartLoadRatioCurve", "0.1", "0.9"},
    {"ElectricInputToCoolingOutputRatioFunctionOfTemperatureCurve", "1", "0"},
    {"ElectricInputToCoolingOutputRatioFunctionOfPartLoadRatioCurve", "1", "0"},
    {"HeatingCapacityFunctionOfCoolingCapacityCurve", "1", "0"},
    {"FuelInputToHeatOutputRatioDuringHeatingOnlyFunction", "0.1", "0.9"}};
// The fields of the form; the curves they name are made by ChillerHeaterCurves. Both read the same
// table, so a row that uses one needs the other as well.
Values ChillerHeater() {
    Values v = {{"NominalCoolingCapacity", "autosize"},
                {"DesignCondenserVolumetricWaterFlowRate", "autosize"},
                {"FuelType", "NaturalGas"}};
    // The property's name serves as the curve's name too, so each field holds its own name. That
    // saves a second set of names and lets ChillerHeaterCurves make the matching objects from the
    // same column.
    for (const auto& c : kChillerHeaterCurves) v.emplace_back(c[0], c[0]);
    return v;
}
// One quadratic for each line of the table above. A line added there gives a new field and a new
// curve together.
std::vector<Object> ChillerHeaterCurves() {
    std::vector<Object> curves;
    // The square term is 0: the second column is the constant and the third the slope. With 0.1
    // and 0.9 half load gives 0.55 and full load 1, while 1 and 0 give 1 throughout. The range of
    // 0 to 50 is wide because the same limits have to serve part load ratios and temperatures in
    // C.
    for (const auto& c : kChillerHeaterCurves)
        curves.push_back({"TCurve_Quadratic",
                          c[0],
                          {{"Coeff1Constant", c[1]},
                           {"Coeff2X", c[2]},
                           {"Coeff3Xxx2", "0"},
                           {"MinimumValueOfX", "0"},
                           {"MaximumValueOfX", "50"}}});
    return curves;
}

// The DX cooling coil curves of the packaged terminal template, made in a
// template that has none.
std::vector<Object> PackagedCoolingCurves() {
    // Takes five numbers: three coefficients and the two limits of X. They are read by position
    // and without a check, so a shorter list would be read past its end.
    auto quadratic = [](const char* name, std::vector<const char*> c) {
        return Object{"TCurve_Quadratic",
                      name,
                      {{"Coeff1Constant", c[0]},
                       {"Coeff2X", c[1]},
                       {"Coeff3Xxx2", c[2]},
                       {"MinimumValueOfX", c[3]},
                       {"MaximumValueOfX", c[4]}}};
    };
    // Takes six numbers, the coefficients only. The limits are the same for both curves that use
    // it and are written out here: X from 12.8 to 23.9 C is the wet-bulb temperature of the air
    // entering the coil, Y from 18 to 46.1 C the air at the condenser.
    auto biquadratic = [](const char* name, std::vector<const char*> c) {
        return Object{"TCurve_Biquadratic",
                      name,
                      {{"Coeff1Constant", c[0]},
                       {"Coeff2X", c[1]},
                       {"Coeff3Xxx2", c[2]},
                       {"Coeff4Y", c[3]},
                       {"Coeff5Yxx2", c[4]},
                       {"Coeff6XxY", c[5]},
                       {"MinimumValueOfX", "12.77778"},
                       {"MaximumValueOfX", "23.88889"},
                       {"MinimumValueOfY", "18.0"},
                       {"MaximumValueOfY", "46.11111"}}};
    };
    // The curves are 1 at rated conditions: the first gives about 1.00 at 19.44 and 35 C, the flow
    // curves 0.8 + 0.2 and 1.1552 - 0.1808 + 0.0256, the part-load curve 0.85 + 0.15.
    // HeatPumpCurves makes curves of the names HPACCoolCapFT and HPACCoolCapFFF too, the first
    // with other coefficients, so the two sets must not go into one input.
    return {biquadratic("HPACCoolCapFT", {"0.942587793", "0.009543347", "0.000683770",
                                          "-0.011042676", "0.000005249", "-0.000009720"}),
            biquadratic("HPACEIRFT", {"0.342414409", "0.034885008", "-0.000623700", "0.004977216",
                                      "0.000437951", "-0.000728028"}),
            quadratic("HPACCoolCapFFF", {"0.8", "0.2", "0.0", "0.5", "1.5"}),
            quadratic("HPACEIRFFF", {"1.1552", "-0.1808", "0.0256", "0.5", "1.5"}),
            quadratic("HPACPLFFPLR", {"0.85", "0.15", "0.0", "0.0", "1.0"})};
}

// The packaged terminal heat pumps' fields, the template's curves and schedules.
Values PackagedTerminalHeatPump() {
    // The unit takes over the template's outdoor air node of the third zone, where the first row
    // puts it in place of the template's unit; drawn into another zone it needs a node of its own,
    // which the rows of the second table type. Heating has no part-load or defrost curve of its
    // own here: the cooling coil's HPACPLFFPLR and HPACEIRFT serve for both. Fields that begin
    // with "Cooling", "Heating" and "SHeating" belong to the unit's coils, the last to the
    // supplemental heater.
    return {{"Availabilityschedulename", "FanAndCoilAvailSched"},
            {"Supplyairvolumetricflowrateduringcoolingoperation", "autosize"},
            {"Supplyairvolumetricflowrateduringheatingoperation", "autosize"},
            {"Outsideairvolumetricflowrateduringcoolingoperation", "autosize"},
            {"Outsideairvolumetricflowrateduringheatingoperation", "autosize"},
            {"AvailableSchedule", "FanAndCoilAvailSched"},
            {"DeltaPressure", "75.0"},
            {"CoolingAvailabilityScheduleName", "CoolingCoilAvailSched"},
            {"CoolingRatedTotalCoolingCapacity", "autosize"},
            {"CoolingRatedSensibleHeatRatio", "autosize"},
            {"CoolingRatedAirFlowRate", "autosize"},
            {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName", "HPACCoolCapFT"},
            {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName", "HPACCoolCapFFF"},
            {"CoolingEnergyInputRatioFunctionofTemperatureCurveName", "HPACEIRFT"},
            {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName", "HPACEIRFFF"},
            {"CoolingPartLoadFractionCorrelationCurveName", "HPACPLFFPLR"},
            {"HeatingAvailabilityScheduleName", "HeatingCoilAvailSched"},
            {"HeatingRatedTotalHeatingCapacity", "autosize"},
            {"HeatingRatedAirFlowRate", "autosize"},
            {"HeatingTotalHeatingCapacityFunctionofTemperatureCurveName", "HPACHeatCapFT"},
            {"HeatingTotalHeatingCapacityFunctionofFlowFractionCurveName", "HPACHeatCapFFF"},
            {"HeatingEnergyInputRatioFunctionofTemperatureCurveName", "HPACHeatEIRFT"},
            {"HeatingEnergyInputRatioFunctionofFlowFractionCurveName", "HPACHeatEIRFFF"},
            {"HeatingPartLoadFractionCorrelationCurveName", "HPACPLFFPLR"},
            {"HeatingDefrostEnergyInputRatioFunctionofTemperatureCurveName", "HPACEIRFT"},
            {"Maximumsupplyairtemperaturefromsupplementalheater", "50"},
            {"SHeatingAvailableSchedule", "HeatingCoilAvailSched"},
            {"OutsideAirStreamNode", "Zone3PTACOAInNode"}};
}

// The hot-water packaged terminal air conditioners' fields.
Values HotWaterPackagedTerminal() {
    // The HPAC curves named here belong to the packaged terminal template and are missing from
    // those these units are drawn into, so the rows add PackagedCoolingCurves. No outdoor air node
    // is typed: the rows list the node at the unit's inlet 1 among the outdoor air nodes instead.
    // The heating coil is a water coil and has only its schedule here; its water comes through the
    // row's tap.
    return {{"Availabilityschedulename", "FanAndCoilAvailSched"},
            {"Supplyairvolumetricflowrateduringcoolingoperation", "autosize"},
            {"Supplyairvolumetricflowrateduringheatingoperation", "autosize"},
            {"Outsideairvolumetricflowrateduringcoolingoperation", "autosize"},
            {"Outsideairvolumetricflowrateduringheatingoperation", "autosize"},
            {"AvailableSchedule", "FanAndCoilAvailSched"},
            {"DeltaPressure", "75.0"},
            {"CoolingAvailabilityScheduleName", "FanAndCoilAvailSched"},
            {"CoolingRatedTotalCoolingCapacity", "autosize"},
            {"CoolingRatedSensibleHeatRatio", "autosize"},
            {"CoolingRatedAirFlowRate", "autosize"},
            {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName", "HPACCoolCapFT"},
            {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName", "HPACCoolCapFFF"},
            {"CoolingEnergyInputRatioFunctionofTemperatureCurveName", "HPACEIRFT"},
            {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName", "HPACEIRFFF"},
            {"CoolingPartLoadFractionCorrelationCurveName", "HPACPLFFPLR"},
            {"HeatingAvailableSchedule", "FanAndCoilAvailSched"}};
}

// The zone water-to-air heat pumps' fields, the template's unit's values.
Values ZoneWaterToAirHeatPump() {
    // Not to be confused with the function of the same name that takes three texts and returns a
    // whole row: that one gets these values by way of Again. The flows are fixed, not autosized,
    // with a tenth of the air from outdoors (0.2 of 2.0 m3/s). The sensible share is 26730 / 38000
    // = 0.70. The outdoor air node must be the one the row makes with TOutsideAirNode.
    return {{"Availabilityschedulename", "FanAvailSched"},
            {"SupplyAirFlowRateDuringCoolingOperation", "2.0"},
            {"SupplyAirFlowRateDuringHeatingOperation", "2.0"},
            {"OutdoorAirFlowRateDuringCoolingOperation", "0.2"},
            {"OutdoorAirFlowRateDuringHeatingOperation", "0.2"},
            {"MaximumSupplyAirTemperaturefromSupplementalHeater", "50"},
            {"AvailableSchedule", "FanAvailSched"},
            {"DeltaPressure", "600.0"},
            {"CoolingRatedAirVolumetricFlowRate", "2.0"},
            {"CoolingRatedWaterVolumetricFlowRate", "0.0015"},
            {"CoolingRatedTotalCoolingCapacity", "38000"},
            {"CoolingRatedSensibleCoolingCapacity", "26730"},
            {"CoolingRatedCoolingPowerConsumption", "7.007757577"},
            {"CoolingTotalCoolingCapacityCoefficient1", "-0.68126221"},
            {"CoolingTotalCoolingCapacityCoefficient2", "1.99529297"},
            {"CoolingTotalCoolingCapacityCoefficient3", "-0.93611888"},
            {"CoolingTotalCoolingCapacityCoefficient4", "0.02081177"},
            {"CoolingTotalCoolingCapacityCoefficient5", "0.008438868"},
            {"CoolingSensibleCoolingCapacityCoefficient1", "2.24209455"},
            {"CoolingSensibleCoolingCapacityCoefficient2", "7.28913391"},
            {"CoolingSensibleCoolingCapacityCoefficient3", "-9.06079896"},
            {"CoolingSensibleCoolingCapacityCoefficient4", "-0.36729404"},
            {"CoolingSensibleCoolingCapacityCoefficient5", "0.218826161"},
            {"CoolingSensibleCoolingCapacityCoefficient6", "0.00901534"},
            {"CoolingPowerConsumptionCoefficient1", "-3.20456384"},
            {"CoolingPowerConsumptionCoefficient2", "0.47656454"},
            {"CoolingPowerConsumptionCoefficient3", "3.16734236"},
            {"CoolingPowerConsumptionCoefficient4", "0.10244637"},
            {"CoolingPowerConsumptionCoefficient5", "-0.038132556"},
            {"HeatingRatedAirVolumetricFlowRate", "2.0"},
            {"HeatingRatedWaterVolumetricFlowRate", "0.0015"},
            {"HeatingRatedHeatingCapacity", "38000"},
            {"HeatingRatedHeatingPowerConsumption", "3.167053691"},
            {"HeatingCapacityCoefficient1", "-5.50102734"},
            {"HeatingCapacityCoefficient2", "-0.96688754"},
            {"HeatingCapacityCoefficient3", "7.70755007"},
            {"HeatingCapacityCoefficient4", "0.031928881"},
            {"HeatingCapacityCoefficient5", "0.028112522"},
            {"HeatingPowerConsumptionCoefficient1", "-7.47517858"},
            {"HeatingPowerConsumptionCoefficient2", "6.40876653"},
            {"HeatingPowerConsumptionCoefficient3", "1.99711665"},
            {"HeatingPowerConsumptionCoefficient4", "-0.050682973"},
            {"HeatingPowerConsumptionCoefficient5", "0.011385145"},
            {"SHeatingAvailableSchedule", "FanAvailSched"},
            {"OutsideAirStreamNode", "SPACE1-1 Heat Pump Outdoor Air"}};
}

// The unitary water-to-air heat pumps' fields, the equation-fit example's.
Values WaterToAirHeatPump() {
    // The coefficients are those of the zone units above; the rated values differ, with half the
    // air flow and a smaller capacity at the same sensible share (16267.06 / 23125.6 = 0.70). They
    // are fixed numbers, which the engine does not size. The controlling zone is that of the loop
    // the first row draws in; on another loop it has to be typed anew, or the unit would follow a
    // zone it does not serve.
    return {{"AvailabilitySchedule", "FanAvailSched"},
            {"DesignAirFlowRateThroughTheHeatPump", "1.0"},
            {"ControllingZoneOrThermostatLocation", "SPACE1-1"},
            {"AvailableSchedule", "FanAvailSched"},
            {"DeltaPressure", "300.0"},
            {"CoolingRatedAirVolumetricFlowRate", "1.0"},
            {"CoolingRatedWaterVolumetricFlowRate", "0.00165"},
            {"CoolingRatedTotalCoolingCapacity", "23125.6"},
            {"CoolingRatedSensibleCoolingCapacity", "16267.06"},
            {"CoolingRatedCoolingPowerConsumption", "7.007757577"},
            {"CoolingTotalCoolingCapacityCoefficient1", "-0.68126221"},
            {"CoolingTotalCoolingCapacityCoefficient2", "1.99529297"},
            {"CoolingTotalCoolingCapacityCoefficient3", "-0.93611888"},
            {"CoolingTotalCoolingCapacityCoefficient4", "0.02081177"},
            {"CoolingTotalCoolingCapacityCoefficient5", "0.008438868"},
            {"CoolingSensibleCoolingCapacityCoefficient1", "2.24209455"},
            {"CoolingSensibleCoolingCapacityCoefficient2", "7.28913391"},
            {"CoolingSensibleCoolingCapacityCoefficient3", "-9.06079896"},
            {"CoolingSensibleCoolingCapacityCoefficient4", "-0.36729404"},
            {"CoolingSensibleCoolingCapacityCoefficient5", "0.218826161"},
            {"CoolingSensibleCoolingCapacityCoefficient6", "0.00901534"},
            {"CoolingPowerConsumptionCoefficient1", "-3.20456384"},
            {"CoolingPowerConsumptionCoefficient2", "0.47656454"},
            {"CoolingPowerConsumptionCoefficient3", "3.16734236"},
            {"CoolingPowerConsumptionCoefficient4", "0.10244637"},
            {"CoolingPowerConsumptionCoefficient5", "-0.038132556"},
            {"HeatingRatedAirVolumetricFlowRate", "1.0"},
            {"HeatingRatedWaterVolumetricFlowRate", "0.00165"},
            {"HeatingRatedHeatingCapacity", "19156.73"},
            {"HeatingRatedHeatingPowerConsumption", "3.167053691"},
            {"HeatingCapacityCoefficient1", "-5.50102734"},
            {"HeatingCapacityCoefficient2", "-0.96688754"},
            {"HeatingCapacityCoefficient3", "7.70755007"},
            {"HeatingCapacityCoefficient4", "0.031928881"},
            {"HeatingCapacityCoefficient5", "0.028112522"},
            {"HeatingPowerConsumptionCoefficient1", "-7.47517858"},
            {"HeatingPowerConsumptionCoefficient2", "6.40876653"},
            {"HeatingPowerConsumptionCoefficient3", "1.99711665"},
            {"HeatingPowerConsumptionCoefficient4", "-0.050682973"},
            {"HeatingPowerConsumptionCoefficient5", "0.011385145"},
            {"SHeatingAvailableSchedule", "FanAvailSched"}};
}

// The unitary air-to-air heat pumps' fields, the template's curves and schedules.
Values AirToAirHeatPump() {
    // The curves are those of the HeatPumpAuto template. A row in another template has to make
    // them with HeatPumpCurves and put the five schedule fields on a schedule that exists there,
    // for which Scheduled is used. The supplemental heater, the part-load curve of heating and the
    // defrost curve have no data of their own: the last two borrow the cooling coil's curves. The
    // zone is the one whose thermostat runs the unit.
    return {{"AvailabilityScheduleName", "FanAndCoilAvailSched"},
            {"SupplyAirVolumetricFlowRateDuringCoolingOperation", "autosize"},
            {"SupplyAirVolumetricFlowRateDuringHeatingOperation", "autosize"},
            {"ControllingZoneOrThermostatLocation", "EAST ZONE"},
            {"MaximumSupplyAirTemperatureFromHeatPumpSupplementalHeater", "50"},
            {"AvailableSchedule", "FanAndCoilAvailSched"},
            {"DeltaPressure", "300.0"},
            {"CoolingAvailabilityScheduleName", "FanAndCoilAvailSched"},
            {"CoolingRatedTotalCoolingCapacity", "autosize"},
            {"CoolingRatedSensibleHeatRatio", "autosize"},
            {"CoolingRatedAirFlowRate", "autosize"},
            {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName", "HPACCoolCapFT"},
            {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName", "HPACCoolCapFFF"},
            {"CoolingEnergyInputRatioFunctionofTemperatureCurveName", "HPACCOOLEIRFT"},
            {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName", "HPACCOOLEIRFFF"},
            {"CoolingPartLoadFractionCorrelationCurveName", "HPACCOOLPLFFPLR"},
            {"HeatingAvailabilityScheduleName", "FanAndCoilAvailSched"},
            {"HeatingRatedTotalHeatingCapacity", "autosize"},
            {"HeatingRatedAirFlowRate", "autosize"},
            {"HeatingTotalHeatingCapacityFunctionofTemperatureCurveName", "HPACHeatCapFT"},
            {"HeatingTotalHeatingCapacityFunctionofFlowFractionCurveName", "HPACHeatCapFFF"},
            {"HeatingEnergyInputRatioFunctionofTemperatureCurveName", "HPACHeatEIRFT"},
            {"HeatingEnergyInputRatioFunctionofFlowFractionCurveName", "HPACHeatEIRFFF"},
            {"HeatingPartLoadFractionCorrelationCurveName", "HPACCOOLPLFFPLR"},
            {"HeatingDefrostEnergyInputRatioFunctionofTemperatureCurveName", "HPACCOOLEIRFT"},
            {"SHeatingAvailableSchedule", "FanAndCoilAvailSched"}};
}

// The multi-speed heat pumps' fields: two speeds each way on the template's curves.
Values MultiSpeedHeatPump() {
    // The prefix tells the part of the unit: "C" the cooling coil, "H" the heating coil,
    // "SHeating" the supplemental heater. The number of speeds is typed for the unit and again for
    // each coil, and the three have to agree. Both speeds use the same curves, and the waste heat
    // and the defrost borrow HPACCoolCapFT, since the template has no curves for them. The fan's
    // operating mode schedule is not here; the row of the cycling fan adds it.
    return {{"AvailabilityScheduleName", "FanAndCoilAvailSched"},
            {"ControllingZoneOrThermostatLocation", "EAST ZONE"},
            {"NumberOfSpeedsForHeating", "2"},
            {"NumberOfSpeedsForCooling", "2"},
            {"SupplyAirVolumetricFlowRateDuringHeatingOperationSpeed1", "autosize"},
            {"SupplyAirVolumetricFlowRateDuringHeatingOperationSpeed2", "autosize"},
            {"SupplyAirVolumetricFlowRateDuringCoolingOperationSpeed1", "autosize"},
            {"SupplyAirVolumetricFlowRateDuringCoolingOperationSpeed2", "autosize"},
            {"AvailableSchedule", "FanAndCoilAvailSched"},
            {"DeltaPressure", "300.0"},
            {"CAvailabilitySchedule", "FanAndCoilAvailSched"},
            {"CNumberofspeeds", "2"},
            {"CSpeed1RatedTotalCoolingCapacity", "autosize"},
            {"CSpeed1RatedSensibleHeatRatio", "autosize"},
            {"CSpeed1RatedAirVolumeFlowRate", "autosize"},
            {"CSpeed1TotalCoolingCapacityFunctionofTemperatureCurveName", "HPACCoolCapFT"},
            {"CSpeed1TotalCoolingCapacityFunctionofFlowFractionCurveName", "HPACCoolCapFFF"},
            {"CSpeed1EnergyInputRatioFunctionofTemperatureCurveName", "HPACCOOLEIRFT"},
            {"CSpeed1EnergyInputRatioFunctionofFlowFractionCurveName", "HPACCOOLEIRFFF"},
            {"CSpeed1PartLoadFractionCorrelationCurveName", "HPACCOOLPLFFPLR"},
            {"CSpeed1Ratedwasteheatfractionofpowerinput", "0.2"},
            {"CSpeed1WasteheatFunctionofTemperatureCurveName", "HPACCoolCapFT"},
            {"CSpeed2RatedTotalCoolingCapacity", "autosize"},
            {"CSpeed2RatedSensibleHeatRatio", "autosize"},
            {"CSpeed2RatedAirVolumeFlowRate", "autosize"},
            {"CSpeed2TotalCoolingCapacityFunctionofTemperatureCurveName", "HPACCoolCapFT"},
            {"CSpeed2TotalCoolingCapacityFunctionofFlowFractionCurveName", "HPACCoolCapFFF"},
            {"CSpeed2EnergyInputRatioFunctionofTemperatureCurveName", "HPACCOOLEIRFT"},
            {"CSpeed2EnergyInputRatioFunctionofFlowFractionCurveName", "HPACCOOLEIRFFF"},
            {"CSpeed2PartLoadFractionCorrelationCurveName", "HPACCOOLPLFFPLR"},
            {"CSpeed2Ratedwasteheatfractionofpowerinput", "0.2"},
            {"CSpeed2WasteheatFunctionofTemperatureCurveName", "HPACCoolCapFT"},
            {"HAvailabilityScheduleName", "FanAndCoilAvailSched"},
            {"HNumberofspeeds", "2"},
            {"HSpeed1RatedTotalHeatingCapacity", "autosize"},
            {"HSpeed1RatedCOP", "3"},
            {"HSpeed1RatedAirFlowRate", "autosize"},
            {"HSpeed1TotalHeatingCapacityFunctionofTemperatureCurveName", "HPACHeatCapFT"},
            {"HSpeed1TotalHeatingCapacityFunctionofFlowFractionCurveName", "HPACHeatCapFFF"},
            {"HSpeed1EnergyInputRatioFunctionofTemperatureCurveName", "HPACHeatEIRFT"},
            {"HSpeed1EnergyInputRatioFunctionofFlowFractionCurveName", "HPACHeatEIRFFF"},
            {"HSpeed1PartLoadFractionCorrelationCurveName", "HPACCOOLPLFFPLR"},
            {"HSpeed1RatedWasteHeatFractionofPowerInput", "0.2"},
            {"HSpeed1WasteHeatFunctionofTemperatureCurveName", "HPACCoolCapFT"},
            {"HSpeed2RatedTotalHeatingCapacity", "autosize"},
            {"HSpeed2RatedCOP", "3"},
            {"HSpeed2RatedAirFlowRate", "autosize"},
            {"HSpeed2TotalHeatingCapacityFunctionofTemperatureCurveName", "HPACHeatCapFT"},
            {"HSpeed2TotalHeatingCapacityFunctionofFlowFractionCurveName", "HPACHeatCapFFF"},
            {"HSpeed2EnergyInputRatioFunctionofTemperatureCurveName", "HPACHeatEIRFT"},
            {"HSpeed2EnergyInputRatioFunctionofFlowFractionCurveName", "HPACHeatEIRFFF"},
            {"HSpeed2PartLoadFractionCorrelationCurveName", "HPACCOOLPLFFPLR"},
            {"HSpeed2RatedWasteHeatFractionofPowerInput", "0.2"},
            {"HSpeed2WasteHeatFunctionofTemperatureCurveName", "HPACCoolCapFT"},
            {"HDefrostenergyinputratiomodifiercurve", "HPACCoolCapFT"},
            {"SHeatingAvailableSchedule", "FanAndCoilAvailSched"}};
}

// The four-pipe fan coils' fields, the template's unit's.
Values FanCoil() {
    // The capacity control method is left out because it is what tells the constant-fan from the
    // variable-fan unit; the rows add it with With, the variable one together with its fan
    // coefficients. FanCoilOAInNode belongs to the template's own unit, so it can be used only in
    // place of that unit. A second fan coil beside it needs another node.
    return {{"AvailabilitySchedule", "FanAndCoilAvailSched"},
            {"MaximumAirFlowRate", "autosize"},
            {"MaximumOutsideAirFlowRate", "autosize"},
            {"MaximumColdWaterFlow", "autosize"},
            {"MaximumHotWaterFlow", "autosize"},
            {"AvailableSchedule", "FanAndCoilAvailSched"},
            {"DeltaPressure", "75.0"},
            {"CoolingAvailableSchedule", "FanAndCoilAvailSched"},
            {"HeatingAvailableSchedule", "FanAndCoilAvailSched"},
            {"OutsideAirStreamNode", "FanCoilOAInNode"}};
}

// The packaged terminal air conditioners' fields, the template's curves and schedules.
Values PackagedTerminalUnit() {
    // The outdoor air node is missing on purpose: the two units of the first table go into
    // different zones, and each row adds the node of the unit it replaces, such as
    // Zone1PTACOAInNode. The heating coil is electric and needs no more than its schedule.
    return {{"Availabilityschedulename", "FanAndCoilAvailSched"},
            {"Supplyairvolumetricflowrateduringcoolingoperation", "autosize"},
            {"Supplyairvolumetricflowrateduringheatingoperation", "autosize"},
            {"Outsideairvolumetricflowrateduringcoolingoperation", "autosize"},
            {"Outsideairvolumetricflowrateduringheatingoperation", "autosize"},
            {"AvailableSchedule", "FanAndCoilAvailSched"},
            {"DeltaPressure", "75.0"},
            {"CoolingAvailabilityScheduleName", "CoolingCoilAvailSched"},
            {"CoolingRatedTotalCoolingCapacity", "autosize"},
            {"CoolingRatedSensibleHeatRatio", "autosize"},
            {"CoolingRatedAirFlowRate", "autosize"},
            {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName", "HPACCoolCapFT"},
            {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName", "HPACCoolCapFFF"},
            {"CoolingEnergyInputRatioFunctionofTemperatureCurveName", "HPACEIRFT"},
            {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName", "HPACEIRFFF"},
            {"CoolingPartLoadFractionCorrelationCurveName", "HPACPLFFPLR"},
            {"HeatingAvailableSchedule", "HeatingCoilAvailSched"}};
}

// Classes run as the row of another but for the class: the other pump
// speed, fan operation or fan of one unit.
constexpr std::pair<std::string_view, std::string_view> kRunAs[] = {
    {"TPump_VariableSpeed", "TPump_ConstantSpeed"},
    {"THeaderedPumps_Simple_ConstantSpeed", "THeaderedPumps_Simple_VariableSpeed"},
    {"TZoneHVAC_PackagedTerminalHeatPump_FanOnF", "TZoneHVAC_PackagedTerminalHeatPump_FanCon"},
    {"TFanCoilUnit_4Pipe_FanOnF", "TFanCoilUnit_4Pipe_FanCon"},
    {"TZoneHVAC_PackagedTerminalAirConditioner_FOFCHW",
     "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHW"},
    {"TZoneHVAC_WaterToAirHeatPump_FanOnF", "TZoneHVAC_WaterToAirHeatPump_FanCon"},
    {"TUnitarySystem_HeatPump_AirToAir_FanOnF", "TUnitarySystem_HeatPump_AirToAir_FanCon"},
    {"TUnitarySystem_HeatPump_WaterToAir_FanOnF", "TUnitarySystem_HeatPump_WaterToAir_FanCon"},
    {"TDehumidifier_Desiccant_System_FanOnF", "TDehumidifier_Desiccant_System_FanCon"},
};

// The table with each class of kRunAs after the row it runs as.
std::vector<Row> WithRunAs(const std::vector<Row>& table) {
    // A new list, as the rows added lie between the others: each class that runs as another
    // follows directly behind that one, which keeps the order of the tests close to that of the
    // table.
    std::vector<Row> rows;
    for (const Row& row : table) {
        // The row itself goes in first, whether or not another class runs as it.
        rows.push_back(row);
        // The pair holds the class to add and the class whose row it takes. The test looks at the
        // last row added, which is still the row of the table here, because the loop is left as
        // soon as a copy has been put behind it.
        for (const auto& [cls, as] : kRunAs)
            if (rows.back().cls == as) {
                // The copy is a value and not a reference, because push_back may move the vector's
                // storage, and a reference to its last row would then point nowhere.
                Row same = rows.back();
                // Only the class changes; template, place, fields, objects and output stay.
                // TPump_VariableSpeed, for instance, is drawn in place of HW Circ Pump of
                // 5ZoneAirCooled as TPump_ConstantSpeed is. So the two classes must share the
                // property names the row types.
                same.cls = cls;
                rows.push_back(std::move(same));
                // At most one class is added for a row. The right-hand names of kRunAs are all
                // different, so none is lost; a second class that runs as the same one would be
                // skipped and needs a change here.
                break;
            }
    }
    return rows;
}

// The least of each output that shows its class working over the run (the
// design days and a day of January), and why; "above 0" lets through what
// does next to nothing (an exchanger of effectiveness 0 moved 64 J).
struct Floor {
    // The output variable as a row writes it. It is compared as a whole and with its case, so a
    // name spelled differently finds no floor.
    std::string_view output;
    // In the unit of the total over the run: joules, cubic metres or kilograms for amounts, and
    // for rates and flows the sum of the hourly values.
    double least;
    // The reason in words. It also marks a row as settled: Floored leaves alone what already has
    // one.
    const char* why;
};
// 1000 W for 3600 s. The floors of heat and of electricity are written as this or a part of it.
constexpr double kKWh = 3.6e6;  // J
// Shared by the outputs of heat or cold moved, whose floor is one kKWh.
constexpr const char* kHeatMoved =
    "1 kWh: heating or cooling an hour at 1 kW, far below what a unit of a zone, an air loop or "
    "a plant moves over three days of heating and cooling";
// The floor that goes with it is kKWh / 10 = 360,000 J, which is 100 W for 3600 s.
constexpr const char* kDriven = "0.1 kWh: a fan or pump running an hour at 100 W";
// For outputs that are flows and not energies: the hourly values are added up, so 1 is reached by
// one hour at 1 kg/s or ten hours at 0.1 kg/s.
constexpr const char* kCarried =
    "a flow of 1 kg/s for an hour (summed hourly), less than one zone's supply air or one "
    "loop's water";
// Looked up by name from the top, so the order is only for the reader. The unit of the floor
// follows the output: a heat rate in W summed by the hour gives W h, so its 1 kWh is 1000 and not
// 3.6e6, water volumes are in m3 (0.001 is 1 L), and the valve's flow fraction is a plain number.
// An output missing from this list leaves a row with a least of 0 and no reason, so a row with a
// new output needs an entry here or its own `least` and `why`.
constexpr Floor kFloors[] = {
    {"Baseboard Heating Energy", kKWh, kHeatMoved},
    {"Boiler Heating Output Energy", kKWh, kHeatMoved},
    {"Chilled Water Tank Use Energy", kKWh, kHeatMoved},
    {"Chiller Electric Consumption", kKWh,
     "1 kWh of electricity: a chiller cooling its loop on a cooling design day uses far more"},
    {"Chiller Evap Heat Trans", kKWh, kHeatMoved},
    {"Constant Flow Low Temp Radiant Heating Energy", kKWh, kHeatMoved},
    {"DX Coil Total Cooling Energy", kKWh, kHeatMoved},
    {"DX Coil Total Heating Energy", kKWh, kHeatMoved},
    {"Desiccant Dehumidifier Water Removed", 1,
     "1 kg of water taken from the air, a few minutes' work of a wheel on a humid design day"},
    {"Detailed Ice Thermal Storage Cooling/Discharge Energy", kKWh, kHeatMoved},
    {"Direct Air Sensible Heating Energy", kKWh, kHeatMoved},
    {"District Chilled Water Energy", kKWh, kHeatMoved},
    {"District Hot Water Energy", kKWh, kHeatMoved},
    {"Electric Low Temp Radiant Heating Energy", kKWh, kHeatMoved},
    {"Evap Cooler Tank Water Consumption", 0.001,
     "1 L of water its pad evaporates from the tank, less than an hour's on a cooling design day"},
    {"Evap Cooler Water Consumption", 0.001,
     "1 L of water its pad evaporates, less than an hour's on a cooling design day"},
    {"Fan Coil Heating Energy", kKWh, kHeatMoved},
    {"Fan Electric Consumption", kKWh / 10, kDriven},
    {"Free Cooling Heat Exchanger Heat Transfer Energy", kKWh, kHeatMoved},
    {"GSHP COOLING Load Side Heat Transferred", kKWh, kHeatMoved},
    {"GSHP HEATING Load Side Heat Transferred", kKWh, kHeatMoved},
    {"GSHP Load Side Heat Transferred", kKWh, kHeatMoved},
    {"Ground Heat Exchanger Mass Flow Rate", 1, kCarried},
    {"Heat Exchanger Sensible Heating Energy", kKWh, kHeatMoved},
    {"Heating Coil Energy", kKWh, kHeatMoved},
    {"High Temperature Radiant Heating Energy", kKWh, kHeatMoved},
    {"Humidifier Electric Consumption", kKWh,
     "1 kWh: the steam for a zone's humidity over a winter day takes more"},
    {"Hydronic Low Temp Radiant Heating Energy", kKWh, kHeatMoved},
    {"Ice Thermal Storage Cooling Energy", kKWh, kHeatMoved},
    {"Ideal Loads Total Heating Energy", kKWh, kHeatMoved},
    {"Packaged Terminal Air Conditioner Total Zone Heating Energy", kKWh, kHeatMoved},
    {"Packaged Terminal Heat Pump Total Zone Heating Energy", kKWh, kHeatMoved},
    {"Pipe Heat Transfer Fluid Heat Transfer Energy", kKWh,
     "1 kWh lost or gained through its wall, less than a pipe of a working loop exchanges with "
     "its surroundings over three days"},
    {"Plate Cooling Heat Exchanger Heat Transfer Rate", 1000,
     "1 kWh of free cooling (its rate summed hourly, in W h)"},
    {"Pump Bank Electric Consumption", kKWh / 10, kDriven},
    {"Pump Electric Consumption", kKWh / 10, kDriven},
    {"Solar Collector Heat Gain Rate", 1000,
     "1 kWh of the sun's heat (its rate summed hourly, in W h) over the run's clear days"},
    {"Storage Tank Mains Water", 0.1, "100 L its float valve takes from the mains"},
    {"Surface Ground Heat Exchanger Energy", kKWh, kHeatMoved},
    {"System Node MassFlowRate", 1, kCarried},
    {"Tempering Valve Flow Fraction", 1,
     "the boiler's stream tempered for an hour (its fraction summed hourly)"},
    {"Total Water Cooling Coil Energy", kKWh, kHeatMoved},
    {"Total Water Heating Coil Energy", kKWh, kHeatMoved},
    {"Tower Fan Electric Consumption", kKWh / 10, kDriven},
    {"Water Heater Heating Energy", kKWh,
     "1 kWh: heating the hot water its loop draws over three days takes more"},
    {"Water Use Connections Hot Water Consumption", 0.01,
     "10 L of hot water drawn, less than a day's hand washing of an office"},
    {"Water Use Equipment Hot Water Consumption", 0.01,
     "10 L of hot water drawn, less than a day's hand washing of an office"},
    {"WatertoAirHP Load Side Total Heating Energy", kKWh, kHeatMoved},
    {"Zone/Sys Sensible Cooling Energy", kKWh, kHeatMoved},
    {"Zone/Sys Sensible Heating Energy", kKWh, kHeatMoved},
};

// A condensate pump lifts little water: a steam loop of 100 kW returns
// under 0.05 L/s.
constexpr double kCondensatePumped = kKWh / 100;
// Goes with kCondensatePumped, 36,000 J. Rows give the two together: with the reason filled in,
// Floored does not put the 0.1 kWh of an ordinary pump in their place, which a condensate pump
// would not reach.
constexpr const char* kCondensate =
    "10 W h: the condensate of a steam loop of 100 kW, under 0.05 L/s, takes little lifting";

// `least` and `why` of `output` from kFloors where a row gives none.
void Floored(const std::string& output, double& least, std::string& why) {
    // Nothing to do for a component without an output, such as one that IDF File names, or one
    // that comes with its own reason. The reason decides, not the number: a `least` given without
    // a `why` would be replaced. It also makes a second call harmless, since the first has filled
    // in `why`.
    if (output.empty() || !why.empty()) return;
    // Writes through the references into the row or the other component it was called for. If no
    // entry matches, both stay as they were.
    for (const Floor& f : kFloors)
        if (f.output == output) {
            // The number and its reason are taken from the same entry, so they cannot drift apart.
            least = f.least;
            why = f.why;
        }
}

// For a whole row. It is taken by value and returned, so a row of a const table can be passed as
// well as one moved in.
Row Floored(Row row) {
    Floored(row.output, row.least, row.why);
    // Other components drawn for the row can have an output of their own, and then they are held
    // to a floor just as the row is; those without one are skipped by the first test above.
    for (Also& a : row.also) Floored(a.output, a.least, a.why);
    return row;
}

// For the second table, whose inputs hold several rows each; the first is floored row by row in
// Rows, before its rows become inputs.
std::vector<Input> Floored(std::vector<Input> inputs) {
    // Each row is moved into the call and the result assigned back to the same place, so the order
    // and the number of rows do not change.
    for (Input& input : inputs)
        for (Row& row : input.rows) row = Floored(std::move(row));
    return inputs;
}

// The first way of each class.
const std::vector<Row>& Rows() {
    // Built at the first call and kept, so the references FirstRow hands out stay valid. The
    // initializers name their members, and C++ wants them in the order of Row's declaration:
    // `taps` before `also` and `wires`, `building` before `fields`. What is not named keeps its
    // default. A row has either an `output`, and is run, or a `named` text, and is not. Floors are
    // not written here except where a class needs a lower one, as the condensate pump does.
    // Classes in kRunAs have no row of their own.
    static const std::vector<Row> table = {
        // ---- boilers
        {.cls = "TBoiler_Simple",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Central Boiler",
         .fields = {{"FuelType", "NaturalGas"}, {"TheoreticalBoilerEfficiency", "0.8"}},
         .output = "Boiler Heating Output Energy"},
        // ---- chillers
        {.cls = "TChiller_Electric_Eir",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Chiller",
         .fields = {{"ReferenceCapacity", "autosize"},
                    {"ReferenceCOP", "5.89"},
                    {"CoolingCapacityFunctionOfTemperatureCurve", "WSC CAPFT"},
                    {"ElectricInputToCoolingOutputRatioFunctionOfTemperatureCurve", "WSC EIRFT"},
                    {"ElectricInputToCoolingOutputRatioFunctionOfPartLoadRatioCurve",
                     "WSC EIRFPLR"}},
         .objects = ChillerCurves(),
         .output = "Chiller Electric Consumption"},
        // ---- coils
        {.cls = "TCoil_Water_Cooling",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Main Cooling Coil 1",
         .fields = {{"AvailableSchedule", "CoolingCoilAvailSched"}},
         .output = "Total Water Cooling Coil Energy"},
        {.cls = "TCoil_Water_SimpleHeating",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Main Heating Coil 1",
         .fields = {{"AvailableSchedule", "FanAvailSched"}},
         .output = "Total Water Heating Coil Energy"},
        {.cls = "TCoil_Electric_Heating",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_HeatC",
         .fields = {{"AvailableSchedule", "ALWAYS_ON"}, {"CoilTempSetpointNode", "{new>0}"}},
         .output = "Heating Coil Energy"},
        // ---- cooling towers
        {.cls = "TCoolingTower_VariableSpeed",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Tower",
         .fields = {{"DesignAirFlowRate", "autosize"},
                    {"DesignFanPower", "autosize"},
                    {"DesignWaterFlowRate", "autosize"}},
         .output = "Tower Fan Electric Consumption"},
        // ---- fans
        {.cls = "TFan_Simple_ConstVolume",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_Fan",
         .fields = {{"AvailableSchedule", "HVACOperationSchd"}, {"DeltaPressure", "622"}},
         .output = "Fan Electric Consumption"},
        // ---- mixers and the outdoor-air mixer
        {.cls = "TMixer",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Heating Supply Mixer",
         .output = "System Node MassFlowRate",
         .key = "{new>0}"},
        {.cls = "TZoneMixer",
         .from = "HeatPumpAuto",
         .where = Where::InPlaceOf,
         .at = "Zone Return Air Mixer",
         .output = "System Node MassFlowRate",
         .key = "{new>0}"},
        // ---- pipes and ducts
        {.cls = "TPipe_Adiabatic",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Heating Supply Outlet",
         .output = "System Node MassFlowRate",
         .key = "{new<0}"},
        {.cls = "TDuct",
         .from = "SmallOffice",
         .where = Where::After,
         .at = "PSZ-AC:1_HeatC",
         .output = "System Node MassFlowRate",
         .key = "{new<0}"},
        // ---- pumps
        {.cls = "TPump_ConstantSpeed",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "HW Circ Pump",
         .output = "Pump Electric Consumption"},
        // ---- air terminals
        {.cls = "TDirectAir",
         .from = "HeatPumpAuto",
         .where = Where::InPlaceOf,
         .at = "DirectAir",
         .fields = {{"ScheduleNameForOnOffSchedule", "FanAndCoilAvailSched"},
                    {"MaximumAirFlowRate", "autosize"}},
         .output = "Direct Air Sensible Heating Energy"},
        // ---- splitters
        {.cls = "TMySplitter",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Heating Supply Splitter",
         .output = "System Node MassFlowRate",
         .key = "{new<0}"},
        {.cls = "TZoneSplitter",
         .from = "HeatPumpAuto",
         .where = Where::InPlaceOf,
         .at = "Zone Supply Air Splitter",
         .output = "System Node MassFlowRate",
         .key = "{new<0}"},
        // ---- zone forced air units
        {.cls = "TPurchasedAir",
         .from = "PurchAirWithDaylighting",
         .where = Where::InPlaceOf,
         .at = "Air",
         .output = "Ideal Loads Total Heating Energy"},
        // ---- plenums
        {.cls = "TZoneReturnPlenum",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Return-Plenum-1",
         .output = "System Node MassFlowRate",
         .key = "{new>0}"},

        {.cls = "TChiller_Electric",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Chiller",
         .fields = {{"NominalCapacity", "autosize"},
                    {"COP", "3.2"},
                    {"TempRiseCoefficient", "2.682759"},
                    {"CondenserType", "WaterCooled"},
                    {"MinimumPartLoadRatio", "0.0"},
                    {"MaximumPartLoadRatio", "1.0"},
                    {"OptPartLoadRatio", "0.65"},
                    {"TempDesignCondenserInlet", "29.44"},
                    {"TempDesignEvaporatorOutlet", "6.667"},
                    {"Coefficient1OfTheCapacityRatioCurve", "0.944836"},
                    {"Coefficient2OfTheCapacityRatioCurve", "-0.0570088"},
                    {"Coefficient3OfTheCapacityRatioCurve", "-0.00185486"},
                    {"Coefficient1OfThePowerRatioCurve", "1.907846"},
                    {"Coefficient2OfThePowerRatioCurve", "-1.204987"},
                    {"Coefficient3OfThePowerRatioCurve", "0.2634623"},
                    {"Coefficient1OfTheFullLoadRatioCurve", "0.03303"},
                    {"Coefficient2OfTheFullLoadRatioCurve", "0.6852"},
                    {"Coefficient3OfTheFullLoadRatioCurve", "0.2818"},
                    {"TempLowerLimitEvaporatorOutlet", "5"}},
         .output = "Chiller Electric Consumption"},
        {.cls = "TChiller_ConstCop",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Chiller",
         .fields = {{"NominalCapacity", "autosize"},
                    {"COP", "3.0"},
                    {"CondenserType", "WaterCooled"}},
         .output = "Chiller Electric Consumption"},
        {.cls = "TChiller_Absorption",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Chiller",
         .fields = {{"NominalCapacity", "autosize"},
                    {"NominalPumpingPower", "1000"},
                    {"MinimumPartLoadRatio", "0.15"},
                    {"MaximumPartLoadRatio", "1.0"},
                    {"OptPartLoadRatio", "0.65"},
                    {"TempDesignCondenserInlet", "35.0"},
                    {"DesignCondenserVolumetricWaterFlowRate", "0.0032"},
                    {"Coefficient1OfTheSteamUsePartLoadRatioCurve", "0.03303"},
                    {"Coefficient2OfTheSteamUsePartLoadRatioCurve", "0.6852"},
                    {"Coefficient3OfTheSteamUsePartLoadRatioCurve", "0.2818"},
                    {"Coefficient1OfThePumpElectricUsePartLoadRatioCurve", "1.0"},
                    {"Coefficient2OfThePumpElectricUsePartLoadRatioCurve", "0"},
                    {"Coefficient3OfThePumpElectricUsePartLoadRatioCurve", "0"},
                    {"TempLowerLimitEvaporatorOutlet", "5"}},
         .output = "Chiller Evap Heat Trans"},
        {.cls = "TCoolingTower_SingleSpeed",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Tower",
         .fields = {{"DesignAirFlowRate", "autosize"}, {"FanPowerAtDesignAirFlowRate", "autosize"}},
         .output = "Tower Fan Electric Consumption"},
        {.cls = "TCoolingTower_TwoSpeed",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Tower",
         .fields = {{"AirFlowRateAtHighFanSpeed", "autosize"},
                    {"FanPowerAtHighFanSpeed", "autosize"},
                    {"AirFlowRateAtLowFanSpeed", "autocalculate"},
                    {"FanPowerAtLowFanSpeed", "autocalculate"}},
         .output = "Tower Fan Electric Consumption"},
        {.cls = "THeaderedPumps_Simple_VariableSpeed",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "HW Circ Pump",
         .fields = {{"NumberOfPumpsInBank", "2"}},
         .output = "Pump Bank Electric Consumption"},
        {.cls = "TPipe_Indoor",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Heating Supply Outlet",
         .fields = {{"ConstructionName", "WALL-1"},
                    {"AmbientTemperatureScheduleName", "Pipe Room Temperature"},
                    {"AmbientAirVelocityScheduleName", "Pipe Air Velocity"},
                    {"PipeInsideDiameter", "0.05"},
                    {"PipeLength", "20"}},
         .objects = {Constant("Pipe Room Temperature", "20"), Constant("Pipe Air Velocity", "0.1")},
         .output = "Pipe Heat Transfer Fluid Heat Transfer Energy"},
        {.cls = "TPipe_Outdoor",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Heating Supply Outlet",
         .fields = {{"ConstructionName", "WALL-1"},
                    {"AmbientTemperatureOutdoorAirNodeName", "Outdoor Pipe Air Node"},
                    {"PipeInsideDiameter", "0.05"},
                    {"PipeLength", "20"}},
         .output = "Pipe Heat Transfer Fluid Heat Transfer Energy"},
        {.cls = "TPipe_Underground",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Heating Supply Outlet",
         .fields = {{"ConstructionName", "WALL-1"},
                    {"SunExposure", "NoSun"},
                    {"SoilMaterialName", "CC03"},
                    {"PipeInsideDiameter", "0.05"},
                    {"PipeLength", "2"}},
         .output = "Pipe Heat Transfer Fluid Heat Transfer Energy"},
        {.cls = "TPurchased_ChilledWater",
         .from = "FanCoilAutoSize",
         .where = Where::InPlaceOf,
         .at = "Purchased Cooling",
         .output = "District Chilled Water Energy"},
        {.cls = "TPurchased_HotWater",
         .from = "FanCoilAutoSize",
         .where = Where::InPlaceOf,
         .at = "Purchased Heating",
         .output = "District Hot Water Energy"},
        {.cls = "TOutsideAirMixer",
         .from = "HeatPumpAuto",
         .where = Where::InPlaceOf,
         .at = "OA Mixing Box 1",
         .fields = {{"ControllerListName", "OA Sys 1 Controllers"},
                    {"NameOfAnAirLoopEquipmentList", "OA Sys 1 Equipment"}},
         .output = "System Node MassFlowRate",
         .key = "{new>0}"},
        {.cls = "TZoneSupplyPlenum",
         .from = "HeatPumpWaterToAirEquationFit",
         .where = Where::InPlaceOf,
         .at = "Sys 1 Zone Supply Air Splitter",
         .fields = {{"ZoneName", "PLENUM-1"}, {"ZoneNodeName", "PLENUM-1 Node"}},
         .output = "System Node MassFlowRate",
         .key = "{new<0}"},
        {.cls = "TCoil_Cooling_DX_SingleSpeed",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_CoolC",
         .named = "it runs only inside a CoilSystem:Cooling:DX or a unit that holds it"},
        {.cls = "TCoil_Cooling_DX_MultiSpeed",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_CoolC",
         .named = "it runs only inside a multi-speed heat pump"},
        {.cls = "TCoil_Heating_DX_SingleSpeed",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_HeatC",
         .named = "it runs only inside a heat pump that holds it"},
        {.cls = "TCoil_Heating_DX_MultiSpeed",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_HeatC",
         .named = "it runs only inside a multi-speed heat pump"},
        {.cls = "TCoilWaterToAirHPEquationFitHeating",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_HeatC",
         .named = "it runs only inside a water-to-air heat pump"},
        {.cls = "TCoilWaterToAirHPEquationFitCooling",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_CoolC",
         .named = "it runs only inside a water-to-air heat pump"},
        {.cls = "TFan_OnOff",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_Fan",
         .named = "it runs only inside a unit; on a branch use a constant- or variable-volume fan"},
        {.cls = "TFanPerformance_NightVentilation",
         .from = "5ZoneAirCooled",
         .where = Where::Alone,
         .named = "no night ventilation availability manager uses it: add one, or delete it"},
        {.cls = "THeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1",
         .from = "HeatPumpAuto",
         .where = Where::Alone,
         .named = "no desiccant heat exchanger names it: name it in one, or delete it"},
        {.cls = "TWaterStorageTank",
         .from = "SmallOffice",
         .where = Where::Alone,
         .named =
             "nothing draws water from it: name it as a component's supply tank, or delete it"},

        {.cls = "TEvapCooler_Direct_CelDekPad",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_CoolC",
         .fields = {{"AvailableSchedule", "HVACOperationSchd"},
                    {"DirectPadArea", "0.6"},
                    {"DirectPadDepth", "0.2"}},
         .output = "Evap Cooler Water Consumption"},
        {.cls = "TEvapCooler_InDirect_CelDekPad",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_CoolC",
         .fields = {{"AvailableSchedule", "HVACOperationSchd"},
                    {"DirectPadArea", "0.6"},
                    {"DirectPadDepth", "0.2"},
                    {"SecondaryFanFlowRate", "0.5"},
                    {"SecondaryFanEfficiency", "0.7"},
                    {"SecondaryFanDeltaPressure", "200"},
                    {"IndirectHeatExchangerEffectiveness", "0.67"}},
         .output = "Evap Cooler Water Consumption"},
        {.cls = "THumidifier_Steam_Electrical",
         .from = "SmallOffice",
         .where = Where::After,
         .at = "PSZ-AC:1_HeatC",
         .fields = {{"AvailableSchedule", "ALWAYS_ON"}, {"RatedCapacity", "0.00002"}},
         .objects = {{"TSchedule_Compact",
                      "Core Humidity Setpoint",
                      {{"ScheduleType", "Any Number"}},
                      {"Through: 12/31", "For: AllDays", "Until: 24:00,40"}},
                     {"TZoneControl_Humidistat",
                      "Core Humidistat",
                      {{"ZoneName", "Core_ZN"},
                       {"RelativeHumiditySchedualeEName", "Core Humidity Setpoint"}}},
                     {"TSetPointManager_SingleZoneMinHum",
                      "Humidifier Setpoint",
                      {{"NameOfTheSetPointNodeOrNodeList", "{new>0}"},
                       {"ControlZoneAirNodeName", "Core_ZN_Air Node 1"}}}},
         .output = "Humidifier Electric Consumption"},
        {.cls = "THeatExchanger_AirToAir_FlatPlate",
         .from = "HeatPumpAuto",
         .where = Where::Before,
         .at = "OA Mixing Box 1",
         .port = 1,
         .wires = {{"OA Mixing Box 1", 1, "new", 1}},
         .fields = {{"AvailableSchedule", "FanAndCoilAvailSched"},
                    {"FlowArrangement", "CounterFlow"},
                    {"NominalSupplyAirFlowRate", "0.2"},
                    {"NominalSupplyAirInletTemperature", "5"},
                    {"NominalSupplyAirOutletTemperature", "15"},
                    {"NominalSecondaryAirFlowRate", "0.2"},
                    {"NominalSecondaryAirInletTemperature", "20"}},
         .output = "Heat Exchanger Sensible Heating Energy"},
        {.cls = "THeatExchanger_AirToAir_Generic",
         .from = "HeatPumpAuto",
         .where = Where::Before,
         .at = "OA Mixing Box 1",
         .port = 1,
         .wires = {{"OA Mixing Box 1", 1, "new", 1}},
         .fields = {{"AvailabilityScheduleName", "FanAndCoilAvailSched"},
                    {"NominalSupplyAirFlowRate", "autosize"}},
         .output = "Heat Exchanger Sensible Heating Energy"},
        {.cls = "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE",
         .from = "PackagedTerminalAirConditioner",
         .where = Where::InPlaceOf,
         .at = "Zone1PTAC",
         .fields = With(PackagedTerminalUnit(), {{"OutsideAirStreamNode", "Zone1PTACOAInNode"}}),
         .output = "Packaged Terminal Air Conditioner Total Zone Heating Energy"},
        {.cls = "TZoneHVAC_PackagedTerminalAirConditioner_FOFCHE",
         .from = "PackagedTerminalAirConditioner",
         .where = Where::InPlaceOf,
         .at = "Zone2PTAC",
         .fields = With(PackagedTerminalUnit(), {{"OutsideAirStreamNode", "Zone2PTACOAInNode"}}),
         .output = "Packaged Terminal Air Conditioner Total Zone Heating Energy"},
        {.cls = "TZoneHVAC_PackagedTerminalHeatPump_FanCon",
         .from = "PackagedTerminalAirConditioner",
         .where = Where::InPlaceOf,
         .at = "Zone3PTAC",
         .fields = PackagedTerminalHeatPump(),
         .output = "Packaged Terminal Heat Pump Total Zone Heating Energy"},
        {.cls = "TZoneHVAC_EnergyRecoveryVentilator",
         .from = "PackagedTerminalAirConditioner",
         .where = Where::InZone,
         .at = "WEST ZONE Group",
         .fields = {{"Availabilityschedulename", "FanAndCoilAvailSched"},
                    {"Supplyairflowrate", "0.05"},
                    {"Exhaustairflowrate", "0.05"},
                    {"UnitAvailabilityScheduleName", "FanAndCoilAvailSched"},
                    {"NominalSupplyAirFlowRate", "0.05"},
                    {"SAvailableSchedule", "FanAndCoilAvailSched"},
                    {"SDeltaPressure", "75"},
                    {"EAvailableSchedule", "FanAndCoilAvailSched"},
                    {"EDeltaPressure", "75"}},
         .objects = {{"", "Zone1Exhausts", {}, {"{new<1}"}},
                     {"", "OutsideAirInletNodes", {}, {"WEST ZONE_{new<0}"}}},
         .output = "Heat Exchanger Sensible Heating Energy"},
        {.cls = "TFan_ZoneExhaust",
         .from = "PackagedTerminalAirConditioner",
         .where = Where::InZone,
         .at = "WEST ZONE Group",
         .port = -1,
         .fields = {{"AvailabilitySchedule", "FanAndCoilAvailSched"},
                    {"DeltaPressure", "125"},
                    {"MaxFlowRate", "0.1"}},
         .objects = {{"", "Zone1Exhausts", {}, {"{new<0}"}}},
         .output = "Fan Electric Consumption"},
        {.cls = "TZoneHVAC_Baseboard_Convective_Electric",
         .from = "PackagedTerminalAirConditioner",
         .where = Where::InZone,
         .at = "WEST ZONE Group",
         .fields = {{"AvailableScheduleName", "FanAndCoilAvailSched"},
                    {"NominalCapacity", "autosize"}},
         .output = "Baseboard Heating Energy"},
        {.cls = "TZoneHVAC_Baseboard_RadiantConvective_Electric",
         .from = "PackagedTerminalAirConditioner",
         .where = Where::InZone,
         .at = "WEST ZONE Group",
         .fields = {{"AvailableScheduleName", "FanAndCoilAvailSched"},
                    {"NominalCapacity", "autosize"},
                    {"FractionRadiant", "0.3"},
                    {"SurfaceGroupName", "West Walls"}},
         .objects = {WestWalls()},
         .output = "Baseboard Heating Energy"},
        {.cls = "TZoneHVAC_HighTemperatureRadiant",
         .from = "PackagedTerminalAirConditioner",
         .where = Where::InZone,
         .at = "WEST ZONE Group",
         .fields = {{"AvailabilityScheduleName", "FanAndCoilAvailSched"},
                    {"MaximumPowerInput", "autosize"},
                    {"FuelType", "Electric"},
                    {"HeatingThrottlingRange", "2"},
                    {"HeatingSetpointTemperatureScheduleName", "Heating Setpoints"},
                    {"SurfaceGroupName", "West Walls"}},
         .objects = {WestWalls()},
         .output = "High Temperature Radiant Heating Energy"},
        {.cls = "TFanCoilUnit_4Pipe_FanCon",
         .from = "FanCoilAutoSize",
         .where = Where::InPlaceOf,
         .at = "FanCoil",
         .fields = With(FanCoil(), {{"CapacityControlMethod", "ConstantFanVariableFlow"}}),
         .output = "Fan Coil Heating Energy"},
        {.cls = "TFanCoilUnit_4Pipe_FanVar",
         .from = "FanCoilAutoSize",
         .where = Where::InPlaceOf,
         .at = "FanCoil",
         .fields = With(FanCoil(), {{"CapacityControlMethod", "VariableFanVariableFlow"},
                                    {"FanCoefficient1", "0.35071223"},
                                    {"FanCoefficient2", "0.30850535"},
                                    {"FanCoefficient3", "-0.54137364"},
                                    {"FanCoefficient4", "0.87198823"}}),
         .output = "Fan Coil Heating Energy"},
        {.cls = "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHW",
         .from = "FanCoilAutoSize",
         .where = Where::InZone,
         .at = "Fan Coil Zones",
         .taps = {{0, "Zones HW Splitter", "Zones HW Mixer", "Coil:Heating:Water",
                   "UnitHeatingcoilname"}},
         .fields = HotWaterPackagedTerminal(),
         .objects = And(PackagedCoolingCurves(),
                        {{"", "Exhausts", {}, {"{new<0}"}},
                         {"",
                          "OutsideAirInletNodes",
                          {},
                          {"West Zone_{new<1}", "EAST ZONE_{new<1}", "NORTH ZONE_{new<1}"}}}),
         .output = "Packaged Terminal Air Conditioner Total Zone Heating Energy"},
        {.cls = "TBaseboardHeater_Water_Convective",
         .from = "FanCoilAutoSize",
         .where = Where::InZone,
         .at = "Fan Coil Zones",
         .taps = {{0, "Zones HW Splitter", "Zones HW Mixer"}},
         .fields = {{"AvailableSchedule", "FanAndCoilAvailSched"},
                    {"UA", "autosize"},
                    {"MaxWaterFlowRate", "autosize"}},
         .output = "Baseboard Heating Energy"},
        {.cls = "TZoneHVAC_Baseboard_RadiantConvective_Water",
         .from = "FanCoilAutoSize",
         .where = Where::InZone,
         .at = "Fan Coil Zones",
         .taps = {{0, "Zones HW Splitter", "Zones HW Mixer"}},
         .fields = {{"AvailabilityScheduleName", "FanAndCoilAvailSched"},
                    {"MaximumWaterFlowRate", "autosize"},
                    {"FractionRadiant", "0.3"},
                    {"SurfaceGroupName", "West Walls,East Walls,North Walls"}},
         .objects = ZoneWalls(),
         .output = "Baseboard Heating Energy"},
        {.cls = "TLowTempRadiantSystem_Hydronic",
         .from = "FanCoilAutoSize",
         .where = Where::InZone,
         .at = "Fan Coil Zones",
         .taps = {{0, "Zones HW Splitter", "Zones HW Mixer"}},
         .building = RadiantFloors,
         .fields = {{"AvailabilitySchedule", "FanAndCoilAvailSched"},
                    {"SurfaceNameOrGroup", "Zn001:Flr001,Zn002:Flr001,Zn003:Flr001"},
                    {"HeatingControlTemperatureSchedule", "Heating Setpoints"},
                    {"CoolingWaterInletNode", ""},
                    {"MaximumColdWaterFlow", ""}},
         .output = "Hydronic Low Temp Radiant Heating Energy"},
        {.cls = "TLowTempRadiantSystem_Electric",
         .from = "FanCoilAutoSize",
         .where = Where::InZone,
         .at = "Fan Coil Zones",
         .building = RadiantFloors,
         .fields = {{"AvailabilitySchedule", "FanAndCoilAvailSched"},
                    {"SurfaceNameOrGroup", "Zn001:Flr001,Zn002:Flr001,Zn003:Flr001"},
                    {"HeatingSetpointTemperatureSchedule", "Heating Setpoints"}},
         .output = "Electric Low Temp Radiant Heating Energy"},
        {.cls = "TZoneHVAC_WaterToAirHeatPump_FanCon",
         .from = "5ZoneWaterLoopHeatPump",
         .where = Where::InZone,
         .at = "AHU 1 Zone",
         .taps = {{0, "Plant Demand Splitter", "Plant Demand Mixer",
                   "Coil:Cooling:WaterToAirHeatPump:EquationFit", "UnitCoolingNameOfCoil"},
                  {1, "Plant Demand Splitter", "Plant Demand Mixer",
                   "Coil:Heating:WaterToAirHeatPump:EquationFit", "UnitHeatingNameofCoil"}},
         .fields = ZoneWaterToAirHeatPump(),
         .objects = {{"TNodeList", "SPACE1-1 Exhausts", {}, {"{new<0}"}},
                     {"", "AHU 1 Zone", {{"ZoneAirExhaustNodes", "SPACE1-1 Exhausts"}}},
                     {"TOutsideAirNode",
                      "SPACE1-1 Heat Pump Outdoor Air",
                      {{"HeightAboveGround", "-1"}}}},
         .output = "WatertoAirHP Load Side Total Heating Energy"},
        {.cls = "TControlledZoneEquipConfiguration",
         .from = "PurchAirWithDaylighting",
         .where = Where::InPlaceOf,
         .at = "Zones",
         .fields = {{"ZoneNames", "West Zone,EAST ZONE,NORTH ZONE"},
                    {"ZoneGroupName", "Zones"},
                    {"ZoneAirNodeName", "Air Node"}},
         .output = "Zone/Sys Sensible Heating Energy",
         .key = "West Zone"},
        {.cls = "TSingleDuct_VAV_NoReheat",
         // Not on a single-zone reheat manager's loop (SmallOffice's): that
         // manager sets the supply temperature by the flow into the zone,
         // which the terminal, at its minimum of 0, closes to nothing.
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "VAV Reheat",
         .fields = {{"SystemAvailabilitySchedule", "ReheatCoilAvailSched"},
                    {"ZoneMinimumAirFlowInputMethod", "Constant"}},
         .output = "Zone/Sys Sensible Cooling Energy",
         .key = "SPACE1-1"},
        {.cls = "TSingleDuct_VAV_Reheat_CoilHE",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "VAV Reheat",
         .fields = {{"SystemAvailabilitySchedule", "ReheatCoilAvailSched"},
                    {"HeatingAvailableSchedule", "ReheatCoilAvailSched"},
                    {"ZoneMinimumAirFlowInputMethod", "Constant"},
                    {"ConstantMinimumAirFlowFraction", "0.3"}},
         .output = "Heating Coil Energy"},
        {.cls = "TSingleDuct_VAV_Reheat_CoilHW",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "VAV Reheat",
         .fields = {{"SystemAvailabilitySchedule", "ReheatCoilAvailSched"},
                    {"AvailableSchedule", "ReheatCoilAvailSched"},
                    {"ZoneMinimumAirFlowInputMethod", "Constant"},
                    {"ConstantMinimumAirFlowFraction", "0.3"}},
         .output = "Total Water Heating Coil Energy"},
        {.cls = "TSingleDuct_SeriesPiu_Reheat_CoilHE",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "Direct Air 1",
         .fields = {{"UnitAvailabilitySchedule", "ALWAYS_ON"},
                    {"MinimumPrimaryAirFlowFraction", "0.3"},
                    {"FanAvailableSchedule", "ALWAYS_ON"},
                    {"DeltaPressure", "300"},
                    {"MaximumTotalAirVolumeFlowRate", "autosize"},
                    {"MaximumPrimaryAirVolumeFlowRate", "autosize"},
                    {"HeatingAvailableSchedule", "ALWAYS_ON"}},
         .objects = {{"",
                      "SupAirTemp MngrCore_ZN",
                      {{"NodeNameOfZoneInletNode", "Core_ZN_{new>0}"}}},
                     {"TNodeList", "PIU Exhausts", {}, {"{new<1}"}},
                     {"", "PSZ-AC:1 Zone", {{"ZoneAirExhaustNodes", "PIU Exhausts"}}}},
         .output = "Heating Coil Energy"},
        {.cls = "TSingleDuct_ParallelPiu_Reheat_CoilHE",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "Direct Air 1",
         .fields = {{"UnitAvailabilitySchedule", "ALWAYS_ON"},
                    {"MinimumPrimaryAirFlowFraction", "0.3"},
                    {"FanAvailableSchedule", "ALWAYS_ON"},
                    {"DeltaPressure", "300"},
                    {"MaximumPrimaryAirVolumeFlowRate", "autosize"},
                    {"MaximumSecondaryAirVolumeFlowRate", "autosize"},
                    {"FanOnFlowFraction", "0.3"},
                    {"HeatingAvailableSchedule", "ALWAYS_ON"}},
         .objects = {{"",
                      "SupAirTemp MngrCore_ZN",
                      {{"NodeNameOfZoneInletNode", "Core_ZN_{new>0}"}}},
                     {"TNodeList", "PIU Exhausts", {}, {"{new<1}"}},
                     {"", "PSZ-AC:1 Zone", {{"ZoneAirExhaustNodes", "PIU Exhausts"}}}},
         .output = "Heating Coil Energy"},
        {.cls = "TSingleDuct_SeriesPiu_Reheat_CoilHW",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "VAV Reheat",
         .fields = {{"UnitAvailabilitySchedule", "ReheatCoilAvailSched"},
                    {"MinimumPrimaryAirFlowFraction", "0.3"},
                    {"FanAvailableSchedule", "FanAvailSched"},
                    {"DeltaPressure", "300"},
                    {"AvailableSchedule", "ReheatCoilAvailSched"},
                    {"MaximumTotalAirVolumeFlowRate", "autosize"},
                    {"MaximumPrimaryAirVolumeFlowRate", "autosize"}},
         .objects = {{"TNodeList", "PIU Exhausts", {}, {"{new<2}"}},
                     {"", "VAV Zones", {{"ZoneAirExhaustNodes", "PIU Exhausts"}}}},
         .output = "Total Water Heating Coil Energy"},
        {.cls = "TSingleDuct_ParallelPiu_Reheat_CoilHW",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "VAV Reheat",
         .fields = {{"UnitAvailabilitySchedule", "ReheatCoilAvailSched"},
                    {"MinimumPrimaryAirFlowFraction", "0.3"},
                    {"FanAvailableSchedule", "FanAvailSched"},
                    {"DeltaPressure", "300"},
                    {"AvailableSchedule", "ReheatCoilAvailSched"},
                    {"MaximumPrimaryAirVolumeFlowRate", "autosize"},
                    {"MaximumSecondaryAirVolumeFlowRate", "autosize"},
                    {"FanOnFlowFraction", "0.3"}},
         .objects = {{"TNodeList", "PIU Exhausts", {}, {"{new<2}"}},
                     {"", "VAV Zones", {{"ZoneAirExhaustNodes", "PIU Exhausts"}}}},
         .output = "Total Water Heating Coil Energy"},
        {.cls = "TUnitarySystem_HeatPump_AirToAir_FanCon",
         .from = "HeatPumpAuto",
         .where = Where::InPlaceOf,
         .at = "DXAC Heat Pump 1",
         .fields = AirToAirHeatPump(),
         .output = "DX Coil Total Heating Energy"},
        {.cls = "TUnitarySystem_HeatPump_WaterToAir_FanCon",
         .from = "5ZoneWaterLoopHeatPump",
         .where = Where::InPlaceOf,
         .at = "AHU 1 DXAC Heat Pump",
         .fields = WaterToAirHeatPump(),
         .output = "WatertoAirHP Load Side Total Heating Energy"},
        {.cls = "TGroundHeatExchanger_Vertical",
         .from = "HeatPumpWaterToAirEquationFit",
         .where = Where::InPlaceOf,
         .at = "Vertical Ground Heat Exchanger",
         // As a user reads them off the exchanger it replaces.
         .fields = EquationFitGroundExchanger(),
         .output = "Ground Heat Exchanger Mass Flow Rate"},
        {.cls = "TWaterHeater_Mixed",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "SWHSys1 Water Heater",
         .fields = {{"SetpointTemperatureSchedule",
                     "SWHSys1 Water Heater Setpoint Temperature Schedule Name"},
                    {"HeaterMaximumCapacity", "4500"},
                    {"HeaterFuelType", "ELECTRICITY"},
                    {"HeaterThermalEfficiency", "0.98"},
                    {"AmbientTemperatureIndicator", "SCHEDULE"},
                    {"AmbientTemperatureSchedule",
                     "SWHSys1 Water Heater Ambient Temperature Schedule Name"},
                    {"SourceSideInletNode", ""}},
         .output = "Water Heater Heating Energy"},
        {.cls = "TWaterHeater_Stratified",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "SWHSys1 Water Heater",
         .fields = {{"TankVolume", "0.1514"},
                    {"TankHeight", "1.4"},
                    {"Heater1SetPointTemperatureSchedule",
                     "SWHSys1 Water Heater Setpoint Temperature Schedule Name"},

                    {"Heater2SetPointTemperatureSchedule",
                     "SWHSys1 Water Heater Setpoint Temperature Schedule Name"},

                    {"Heater1Capacity", "4500"},
                    {"HeaterFuelType", "ELECTRICITY"},
                    {"HeaterThermalEfficiency", "0.98"},
                    {"AmbientTemperatureIndicator", "SCHEDULE"},
                    {"AmbientTemperatureSchedule",
                     "SWHSys1 Water Heater Ambient Temperature Schedule Name"},
                    {"SourceSideInletNode", ""}},
         .output = "Water Heater Heating Energy"},
        {.cls = "TWaterUse_Equipment",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "Core_ZN Water Equipment",
         .fields = {{"PeakFlowRate", "3.15444444444444E-6"}},
         .objects = {{"", "Core_ZN Water Connections", {{"WaterUseEquipment1Name", "{new}"}}}},
         .output = "Water Use Equipment Hot Water Consumption"},
        {.cls = "TWaterUse_Connections",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "Core_ZN Water Connections",
         .fields = {{"WaterUseEquipment1Name", "Core_ZN Water Equipment"}},
         .output = "Water Use Connections Hot Water Consumption"},
        {.cls = "TFan_Simple_VariableVolume",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_Fan",
         .fields = {{"AvailableSchedule", "HVACOperationSchd"},
                    {"DeltaPressure", "600"},
                    {"FanCoefficient1", "0.35071223"},
                    {"FanCoefficient2", "0.30850535"},
                    {"FanCoefficient3", "-0.54137364"},
                    {"FanCoefficient4", "0.87198823"}},
         .output = "Fan Electric Consumption"},
        {.cls = "TAirLoopHVAC_UnitaryCoolOnly_CoilHS",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_CoolC",
         .fields = {{"AvailabilityScheduleName", "HVACOperationSchd"},
                    {"DXCoolingCoilSystemSensorNodeName", "{new>0}"},
                    {"CoolingAvailabilityScheduleName", "HVACOperationSchd"},
                    {"CoolingRatedTotalCoolingCapacity", "autosize"},
                    {"CoolingRatedSensibleHeatRatio", "autosize"},
                    {"CoolingRatedAirFlowRate", "autosize"},
                    {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName",
                     "PSZ-AC:1_CoolCStandard10Ton_CapFT"},
                    {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName",
                     "PSZ-AC:1_CoolCStandard10Ton_CapFF"},
                    {"CoolingEnergyInputRatioFunctionofTemperatureCurveName",
                     "PSZ-AC:1_CoolCStandard10Ton_EIRFT"},
                    {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName",
                     "PSZ-AC:1_CoolCStandard10Ton_EIRFFF"},
                    {"CoolingPartLoadFractionCorrelationCurveName",
                     "PSZ-AC:1_CoolCStandard10Ton_PLR"}},
         .output = "DX Coil Total Cooling Energy"},
        {.cls = "TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF",
         .from = "HeatPumpAuto",
         .where = Where::InPlaceOf,
         .at = "DXAC Heat Pump 1",
         .fields = With(MultiSpeedHeatPump(),
                        {{"SupplyAirFanOperatingModeScheduleName", "CyclingFanSchedule"}}),
         .output = "DX Coil Total Heating Energy"},
        {.cls = "TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon",
         .from = "HeatPumpAuto",
         .where = Where::InPlaceOf,
         .at = "DXAC Heat Pump 1",
         .fields = MultiSpeedHeatPump(),
         .output = "DX Coil Total Heating Energy"},
        // On a steam loop drawn for it (no template has one).
        {.cls = "TBoiler_Steam",
         .from = "5ZoneWarmest",
         .where = Where::Alone,
         .also = {{"TPump_Condensate", Where::Alone},
                  {"TChiller_Absorption_Indirect", Where::InPlaceOf, "Central Chiller", 0,
                   With(IndirectAbsorption(), {{"DesignGeneratorFluidFlowRate", "autosize"}})}},
         .wires = {{"also0", 0, "new", 0}},
         .fields = SteamBoiler(),
         .objects = SteamLoop("also0", "new", "also1"),
         .output = "Boiler Heating Output Energy"},
        {.cls = "TChiller_Absorption_Indirect",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Chiller",
         .taps = {{2, "Heating Demand Splitter", "Heating Demand Mixer"}},
         .fields = With(IndirectAbsorption(), {{"GeneratorHeatSourceType", "HotWater"},
                                               {"DesignGeneratorFluidFlowRate", "autosize"}}),
         .objects = {GeneratorHeatInput()},
         .output = "Chiller Evap Heat Trans"},
        // Cooling only: its hot-water side on a branch of the heating supply,
        // as the engine requires, but on no heating equipment list (listed
        // there too, 7.2 stops at the cooling design day's first step:
        // "Condenser flow = 0").
        {.cls = "TChiller_DirectFiredAbsorption",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Chiller",
         .taps = {{2, "Heating Supply Splitter", "Heating Supply Mixer"}},
         .fields = ChillerHeater(),
         .objects = ChillerHeaterCurves(),
         .output = "Chiller Evap Heat Trans"},
        // Water-side free cooling in winter; its rate is above 0 while it
        // cools the chilled water.
        {.cls = "TConnection_Component_PlantLoop",
         .from = "5ZoneWarmest",
         .where = Where::Alone,
         .taps = {{0, "Condenser Demand Splitter", "Condenser Demand Mixer"},
                  {1, "CW Loop Splitter", "CW Loop Mixer"}},
         .fields = {{"PrimarySideDesignMaxFlowRate", "0.01"},
                    {"SecondarySideDesignMaxFlowRate", "0.01"},
                    {"ControlledComponentName", "Central Chiller"},
                    {"ControlledComponentObjectType", "Chiller:Electric"}},
         .objects = WinterFreeCooling(true),
         .output = "Plate Cooling Heat Exchanger Heat Transfer Rate"},
        {.cls = "TPump_Condensate",
         .from = "5ZoneWarmest",
         .where = Where::Alone,
         .also = {{"TBoiler_Steam", Where::Alone, {}, 0, SteamBoiler()},
                  {"TChiller_Absorption_Indirect", Where::InPlaceOf, "Central Chiller", 0,
                   With(IndirectAbsorption(), {{"DesignGeneratorFluidFlowRate", "autosize"}})}},
         .wires = {{"new", 0, "also0", 0}},
         .objects = SteamLoop("new", "also0", "also1"),
         .output = "Pump Electric Consumption",
         .least = kCondensatePumped,
         .why = kCondensate},
        // Beside the water heater, tempering the tank's water down to a
        // delivery temperature below the tank's.
        {.cls = "TTemperingValve",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "SWHSys1 Supply Equipment Bypass Pipe",
         .fields = {{"Stream2SourceNodeName", "SWHSys1 Supply Equipment Outlet Node"},
                    {"TemperatureSetpointNodeName", "SWHSys1 Supply Outlet Node"},
                    {"PumpOutletNodeName", "SWHSys1 Pump-SWHSys1 Water HeaterNodeviaConnector"}},
         .objects = {Temperature("SWHSys1 Delivery Temperature", "45"),
                     {{},
                      "SWHSys1 Loop Setpoint Manager",
                      {{"ScheduleName", "SWHSys1 Delivery Temperature"}}}},
         .output = "Tempering Valve Flow Fraction"},
        // On the south slope of the attic roof. With the loop's water at 60 C
        // it gains on the summer design day and loses more on the winter
        // days: its gain shows it working.
        {.cls = "TSolarCollector_FlatPlate",
         .from = "SmallOffice",
         .where = Where::After,
         .at = "SWHSys1 Pump",
         .fields = SolarCollector(),
         .output = "Solar Collector Heat Gain Rate"},
        {.cls = "THeatPump_WaterToWater_EquationFit_Cooling",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Chiller",
         .ports = ChillerToHeatPump(),
         .fields = {{"RatedLoadSideVolumetricFlowRate", "0.00189"},
                    {"RatedSourceSideVolumetricFlowRate", "0.00189"},
                    {"RatedCoolingCapacity", "39890.91"},
                    {"RatedCoolingPowerConsumption", "4790.0"},
                    {"CoolingCapacityCoefficient1", "-1.52030596"},
                    {"CoolingCapacityCoefficient2", "3.46625667"},
                    {"CoolingCapacityCoefficient3", "-1.32267797"},
                    {"CoolingCapacityCoefficient4", "0.09395678"},
                    {"CoolingCapacityCoefficient5", "0.038975504"},
                    {"CoolingCompressorPowerCoefficient1", "-8.59564386"},
                    {"CoolingCompressorPowerCoefficient2", "0.96265085"},
                    {"CoolingCompressorPowerCoefficient3", "8.69489229"},
                    {"CoolingCompressorPowerCoefficient4", "0.02501669"},
                    {"CoolingCompressorPowerCoefficient5", "-0.20132665"}},
         .output = "GSHP Load Side Heat Transferred"},
        {.cls = "THeatPump_WaterToWater_ParameterEstimation_Cooling",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Chiller",
         .ports = ChillerToHeatPump(),
         .building = WithR22,
         .fields = EstimationHeatPump(),
         .output = "GSHP COOLING Load Side Heat Transferred"},
        {.cls = "THeatPump_WaterToWater_EquationFit_Heating",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Boiler",
         .ports = BoilerToHeatPump(),
         .taps = {{0, "Condenser Demand Splitter", "Condenser Demand Mixer"}},
         .also = {GroundSource()},
         .fields = {{"RatedLoadSideVolumetricFlowRate", "0.00189"},
                    {"RatedSourceSideVolumetricFlowRate", "0.00189"},
                    {"RatedHeatingCapacity", "39040.92"},
                    {"RatedHeatingPowerConsumption", "5130.0"},
                    {"HeatingCapacityCoefficient1", "-3.33491153"},
                    {"HeatingCapacityCoefficient2", "-0.51451946"},
                    {"HeatingCapacityCoefficient3", "4.51592706"},
                    {"HeatingCapacityCoefficient4", "0.01797107"},
                    {"HeatingCapacityCoefficient5", "0.155797661"},
                    {"HeatingCompressorPowerCoefficient1", "-8.93121751"},
                    {"HeatingCompressorPowerCoefficient2", "8.57035762"},
                    {"HeatingCompressorPowerCoefficient3", "1.29660976"},
                    {"HeatingCompressorPowerCoefficient4", "-0.21629222"},
                    {"HeatingCompressorPowerCoefficient5", "0.033862378"}},
         .objects = HeatPumpHotWater(),
         .output = "GSHP Load Side Heat Transferred"},
        {.cls = "THeatPump_WaterToWater_ParameterEstimation_Heating",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Boiler",
         .ports = BoilerToHeatPump(),
         .taps = {{0, "Condenser Demand Splitter", "Condenser Demand Mixer"}},
         .also = {GroundSource()},
         .building = WithR22,
         .fields = EstimationHeatPump(),
         .objects = HeatPumpHotWater(),
         .output = "GSHP HEATING Load Side Heat Transferred"},
        ChilledWaterTank("TThermalStorage_ChilledWater_Mixed", "ThermalStorage:ChilledWater:Mixed",
                         {}),
        ChilledWaterTank("TThermalStorage_ChilledWater_Stratified",
                         "ThermalStorage:ChilledWater:Stratified",
                         {{"TankVolume", "10"}, {"TankHeight", "3"}}),
        {.cls = "TThermalStorage_Ice_Simple",
         .from = "5ZoneWarmest",
         .where = Where::After,
         .at = "Central Chiller",
         // Discharged only: the water loop cannot charge ice.
         .fields = {{"IceStorageCapacity", "10"}},
         .objects = ChillerUpstreamOfIce("ThermalStorage:Ice:Simple"),
         .output = "Ice Thermal Storage Cooling Energy"},
        {.cls = "TThermalStorage_IceDetailed",
         .from = "5ZoneWarmest",
         .where = Where::After,
         .at = "Central Chiller",
         .building = WithIceCurves,
         .fields = {{"DetailedIceStorageAvailabilityScheduleName", "PlantOnSched"},
                    {"IceStorageCapacity", "10"},
                    {"DischargingCurveFitType", "QuadraticLinear"},
                    {"DischargingCurveFitName", "Ice Discharging Curve"},
                    {"ChargingCurveFitType", "QuadraticLinear"},
                    {"ChargingCurveFitName", "Ice Charging Curve"},
                    {"TimeStepOfTheCurveFitData", "1"}},
         .objects = ChillerUpstreamOfIce("ThermalStorage:Ice:Detailed"),
         .output = "Detailed Ice Thermal Storage Cooling/Discharge Energy"},
        {.cls = "TGroundHeatExchanger_Pond",
         .from = "HeatPumpWaterToAirEquationFit",
         .where = Where::InPlaceOf,
         .at = "Vertical Ground Heat Exchanger",
         .fields = {{"ponddepth", "10.0"},
                    {"pondarea", "200000"},
                    {"Hydronictubinginsidediameter", "0.02"},
                    {"Hydronictubingoutsidediameter", "0.025"},
                    {"Hydronictubingthermalconductivity", "0.4"},
                    {"Groundthermalconductivity", "1.0"},
                    {"Numberofhydronictubingcircuits", "10"},
                    {"Lengthofeachhydroniccircuit", "200"}},
         // Measured: the engine starts a pond at the mean of the outdoor
         // dry-bulb and the deep ground temperature, -0.40 C on the heating
         // design day, and stops once it has been frozen 30 hours; started
         // above 0 (deep ground 18 C) it freezes within hours at any size
         // (2 m by 2,000 m2 to 10 m by 200,000 m2) as the loop's source.
         .named = "the engine starts the pond frozen"},
        {.cls = "TGroundHeatExchanger_Surface",
         .from = "HeatPumpWaterToAirEquationFit",
         .where = Where::InPlaceOf,
         .at = "Vertical Ground Heat Exchanger",
         .building = WithExchangerSlab,
         .fields = {{"Constructionname", "Exchanger Slab"},
                    {"Hydronictubinginsidediameter", "0.013"},
                    {"Numberofhydronictubingcircuits", "40"},
                    {"Hydronictubespacing", "0.3"},
                    {"surfacelength", "100"},
                    {"surfacewidth", "100"}},
         .output = "Surface Ground Heat Exchanger Energy"},
        {.cls = "TDehumidifier_Desiccant_FanConCoil",
         .from = "SmallOffice",
         .where = Where::After,
         .at = "PSZ-AC:1_CoolC",
         .fields = DesiccantWheel(WheelUserCurves()),
         .objects = And({WheelRegenerationOutdoorAir()}, WheelCurves()),
         .output = "Desiccant Dehumidifier Water Removed"},
        {.cls = "TDehumidifier_Desiccant_FanVarCoil",
         .from = "SmallOffice",
         .where = Where::After,
         .at = "PSZ-AC:1_CoolC",
         .fields = DesiccantWheel({{"FanCoefficient1", "0.0407598940"},
                                   {"FanCoefficient2", "0.08804497"},
                                   {"FanCoefficient3", "-0.072926120"},
                                   {"FanCoefficient4", "0.9437398230"}}),
         .objects = {WheelRegenerationOutdoorAir()},
         .output = "Desiccant Dehumidifier Water Removed"},
        {.cls = "TDehumidifier_Desiccant_System_FanCon",
         .from = "SmallOffice",
         .where = Where::After,
         .at = "PSZ-AC:1_CoolC",
         .outlet = 1,
         .inlet = 1,
         .fields = DesiccantSystem(),
         .objects = DesiccantSystemObjects(),
         .output = "Desiccant Dehumidifier Water Removed"},
        {.cls = "THeatExchanger_Desiccant_BalancedFlow",
         .from = "HeatPumpAuto",
         .where = Where::Before,
         .at = "OA Mixing Box 1",
         .port = 1,
         .outlet = 1,
         .wires = {{"OA Mixing Box 1", 1, "new", 0}},
         .fields = {{"AvailabilityScheduleName", "FanAndCoilAvailSched"},
                    {"HeatExchangerPerformanceName", "HX Performance"}},
         .objects = {DesiccantPerformance("HX Performance")},
         .output = "Heat Exchanger Sensible Heating Energy"},
        // Water-side free cooling in winter, the chiller off meanwhile.
        {.cls = "THeatExchanger_Hydronic",
         .from = "5ZoneWarmest",
         .where = Where::Alone,
         .taps = {{0, "Condenser Demand Splitter", "Condenser Demand Mixer"},
                  {1, "CW Loop Splitter", "CW Loop Mixer"}},
         .fields = {{"Controlledcomponentname", "Central Chiller"},
                    {"Controlledcomponenttype", "Chiller:Electric"},
                    {"Setpointschedulename", "CW Loop Temp Schedule"},
                    {"Freecoolingcontrolmode", "Loop"},
                    {"UA", "100000"},
                    {"condensersideflowrate", "0.005"},
                    {"plantsideflowrate", "0.005"},
                    {"Controlledequipmentcondensersideinletnode",
                     "Central Chiller Condenser Inlet Node"},
                    {"Controlledequipmentcondensersideoutletnode",
                     "Central Chiller Condenser Outlet Node"},
                    {"Controlledequipmentplantsideinletnode", "Central Chiller Inlet Node"},
                    {"Controlledequipmentplantsideoutletnode", "Central Chiller Outlet Node"}},
         .objects = WinterFreeCooling(false),
         .output = "Free Cooling Heat Exchanger Heat Transfer Energy"},
        {.cls = "TLowTempRadiantSystem_ConstantFlow",
         .from = "FanCoilAutoSize",
         .where = Where::InZone,
         .at = "Fan Coil Zones",
         .taps = {{0, "Zones HW Splitter", "Zones HW Mixer"}},
         .building = RadiantFloors,
         .fields = {{"AvailabilitySchedule", "FanAndCoilAvailSched"},
                    {"SurfaceNameOrGroup", "Zn001:Flr001,Zn002:Flr001,Zn003:Flr001"},
                    {"HydronicTubingLength", "100"},
                    {"RatedVolumetricFlowRate", "0.0005"},
                    {"RatedPowerConsumption", "150"},
                    {"HeatingHighWaterTemperatureSchedule", "Radiant Hot Water High"},
                    {"HeatingLowWaterTemperatureSchedule", "Radiant Hot Water Low"},
                    {"HeatingHighControlTemperatureSchedule", "Radiant Control High"},
                    {"HeatingLowControlTemperatureSchedule", "Radiant Control Low"},
                    {"CoolingWaterInletNode", ""}},
         .objects = {Constant("Radiant Hot Water High", "50"),
                     Constant("Radiant Hot Water Low", "30"),
                     Constant("Radiant Control High", "21"), Constant("Radiant Control Low", "15")},
         .output = "Constant Flow Low Temp Radiant Heating Energy"},
    };
    // A second static, made from the first by a function run once: the classes that run as others
    // are added first and the floors filled in afterwards, so the copies get theirs by the same
    // path.
    static const std::vector<Row> rows = [&] {
        std::vector<Row> out;
        // The list WithRunAs returns is a temporary, which the range-based loop keeps alive until
        // it ends; `row` may therefore refer into it, and Floored makes the copy that stays.
        for (const Row& row : WithRunAs(table)) out.push_back(Floored(row));
        return out;
    }();
    // The finished table, which both FirstWays and FirstRow read, so what a second way takes over
    // already has its floor.
    return rows;
}

// The row of `cls` in the first table.
const Row& FirstRow(const std::string& cls) {
    // A plain search; the first row of the class wins. The classes added by WithRunAs are found
    // too, so FirstRow("TPump_VariableSpeed") gives the copy made from the constant-speed pump's
    // row.
    for (const Row& row : Rows())
        if (row.cls == cls) return row;
    // A class that is not in the table gets an empty row and not an error: its fields, objects,
    // output and `named` text are all empty. A static, so that the reference returned outlives the
    // call. A misspelled class in the second table therefore shows up as a component with nothing
    // typed into it.
    static const Row none{.cls = "", .from = "", .where = Where::Alone};
    return none;
}

// A class drawn another way: `place`, with the fields of its first row and
// `place`'s in place of theirs, and its first row's output unless `place`
// names one.
Row Again(Row place) {
    // A reference into the first table, which is built by now because FirstRow calls Rows; the row
    // itself is never changed here.
    const Row& first = FirstRow(place.cls);
    // Only the fields are merged. Objects, taps, ports, wires, other components and the building's
    // change are not carried over, as they belong to the first row's template; a place that needs
    // the same ones asks for them, for example with FirstRow(...).objects. A field of the first
    // row that names a schedule or a curve missing from the new template has to be typed over in
    // `place`.
    place.fields = With(first.fields, place.fields);
    // Output, key, least and reason belong together. If the place has an output of its own,
    // nothing of the first row's is taken, and the floor comes from kFloors later, when SecondWays
    // passes through Floored. The small office's heat pumps use this: their first row shows
    // heating, these show cooling.
    if (place.output.empty()) {
        place.output = first.output;
        // A place can keep the first row's output and change only the object it is read for, such
        // as the key SPACE2-1 for a terminal whose first row reads SPACE1-1. A key like "{new>0}"
        // holds in any template, since it is filled in with the new component's own node.
        if (place.key.empty()) place.key = first.key;
        // Tested by the reason, as in Floored, and both are taken or neither, so a floor never
        // stands beside the reason of another.
        if (place.why.empty()) {
            place.least = first.least;
            place.why = first.why;
        }
    }
    return place;
}

// `fields` without the one of `prop`.
Values Dropping(Values fields, std::string_view prop) {
    // Takes out a property that With could only replace. The air-cooled chiller of the water-loop
    // template uses it for CondenserType: without the field nothing is typed, and the form keeps
    // its default. A property that is not there changes nothing.
    std::erase_if(fields, [&](const auto& f) { return f.first == prop; });
    return fields;
}

// `also` with its class shown working by `output`.
Also Shown(Also also, std::string output) {
    // Used where a helper such as GroundSource gives the component without an output. The least
    // and the reason stay empty here and are filled in by Floored when the table of second ways is
    // built.
    also.output = std::move(output);
    return also;
}

// The new component, of `type`, listed first in the equipment list `list`.
Object ListedFirst(const std::string& list, const std::string& type) {
    // The first text is empty, so the list is an existing one and is edited. The two cells are one
    // row of it, a type and a name. The last two values are `whole`, false so that the template's
    // equipment stays listed, and `front`, true so that the new one comes before it. Being first
    // in the list it is called on first; behind equipment big enough for the load it might never
    // run. `type` has to be the engine's name of the class drawn.
    return {"", list, {}, {type, "{new}"}, false, true};
}

// The schedule fields of the air-to-air heat pumps and of the multi-speed
// ones, each on `schedule`.
const std::vector<std::string> kHeatPumpSchedules = {
    "AvailabilityScheduleName", "AvailableSchedule", "CoolingAvailabilityScheduleName",
    "HeatingAvailabilityScheduleName", "SHeatingAvailableSchedule"};
// The same five parts in the same order as above, but the multi-speed unit calls its coils'
// schedules by the prefixes "C" and "H". Only the unit's, the fan's and the supplemental heater's
// names are alike, which is why there are two lists.
const std::vector<std::string> kMultiSpeedSchedules = {
    "AvailabilityScheduleName", "AvailableSchedule", "CAvailabilitySchedule",
    "HAvailabilityScheduleName", "SHeatingAvailableSchedule"};
// Turns a list of properties into fields that all hold one schedule: kHeatPumpSchedules with
// "HVACOperationSchd" gives five. Rows that move a heat pump to another template use it to replace
// the first template's schedule everywhere at once, and add the controlling zone with With.
Values Scheduled(const std::vector<std::string>& props, const std::string& schedule) {
    Values fields;
    for (const std::string& prop : props) fields.emplace_back(prop, schedule);
    return fields;
}

// The HeatPumpAuto template's DX curves, which its heat pumps name, made in
// a template that has none.
std::vector<Object> HeatPumpCurves() {
    // One helper for three kinds of curve, since the kinds differ in class and property names. It
    // goes by the length of the names, so a curve must have at least as many values as its kind
    // has names.
    auto curve = [](const char* cls, const char* name, std::vector<const char*> props,
                    std::vector<const char*> values) {
        // Made new, under the name the heat pumps' fields use for it.
        Object o{cls, name};
        for (size_t k = 0; k < props.size(); ++k) o.props.emplace_back(props[k], values[k]);
        return o;
    };
    // Ten names: six coefficients, then the limits of X and of Y.
    const std::vector<const char*> biquadratic = {
        "Coeff1Constant",  "Coeff2X",        "Coeff3Xxx2",      "Coeff4Y",
        "Coeff5Yxx2",      "Coeff6XxY",      "MinimumValueOfX", "MaximumValueOfX",
        "MinimumValueOfY", "MaximumValueOfY"};
    // The cubic's properties are spelled another way than those of the other two:
    // "Coefficient1Constant" and not "Coeff1Constant", and "MinimumValueofx" with small letters.
    // Six names: four coefficients and two limits.
    const std::vector<const char*> cubic = {"Coefficient1Constant", "Coefficient2X",
                                            "Coefficient3X2",       "Coefficient4X3",
                                            "MinimumValueofx",      "MaximumValueofx"};
    // Five names: three coefficients and the limits of X.
    const std::vector<const char*> quadratic = {"Coeff1Constant", "Coeff2X", "Coeff3Xxx2",
                                                "MinimumValueOfX", "MaximumValueOfX"};
    // An input may have these only once. Where two heat pumps are drawn together, as in
    // SmallOfficeHeatPumps, the first row makes them and the second relies on that. They are 1 at
    // rated conditions: the cooling capacity about 1.00 at 19.44 and 35 C, the heating capacity
    // 1.001 at 8.33 C and 0.76 at 0 C, and the flow curves at full flow, for example 0.84 + 0.16
    // and 1.156 - 0.1816 + 0.0256.
    return {
        curve("TCurve_Biquadratic", "HPACCoolCapFT", biquadratic,
              {"0.766956", "0.0107756", "-0.0000414703", "0.00134961", "-0.000261144",
               "0.000457488", "12.77778", "23.88889", "18.0", "46.11111"}),
        curve("TCurve_Biquadratic", "HPACCOOLEIRFT", biquadratic,
              {"0.297145", "0.0430933", "-0.000748766", "0.00597727", "0.000482112", "-0.000956448",
               "12.77778", "23.88889", "18.0", "46.11111"}),
        curve("TCurve_Cubic", "HPACHeatCapFT", cubic,
              {"0.758746", "0.027626", "0.000148716", "0.0000034992", "-20.0", "20.0"}),
        curve("TCurve_Cubic", "HPACHeatCapFFF", cubic,
              {"0.84", "0.16", "0.0", "0.0", "0.5", "1.5"}),
        curve("TCurve_Cubic", "HPACHeatEIRFT", cubic,
              {"1.19248", "-0.0300438", "0.00103745", "-0.000023328", "-20.0", "20.0"}),
        curve("TCurve_Quadratic", "HPACCoolCapFFF", quadratic, {"0.8", "0.2", "0.0", "0.5", "1.5"}),
        curve("TCurve_Quadratic", "HPACCOOLEIRFFF", quadratic,
              {"1.156", "-0.1816", "0.0256", "0.5", "1.5"}),
        curve("TCurve_Quadratic", "HPACCOOLPLFFPLR", quadratic,
              {"0.85", "0.15", "0.0", "0.0", "1.0"}),
        curve("TCurve_Quadratic", "HPACHeatEIRFFF", quadratic,
              {"1.3824", "-0.4336", "0.0512", "0.0", "1.0"})};
}

// A zone water-to-air heat pump of `cls` beside the unit of the
// water-to-air example's zone `k` ("Sys k Zone", SPACEk-1), its coils on the
// condenser loop's demand side, its exhaust and outdoor air node made.
Row ZoneWaterToAirHeatPump(const std::string& cls, const std::string& k,
                           const std::string& outdoorAir) {
    // For k = "3" these are "Sys 3 Zone", the node the unit is drawn beside, and "SPACE3-1", the
    // building's zone. Both follow the template's way of naming, so k has to be the number of one
    // of its zones.
    const std::string node = "Sys " + k + " Zone", zone = "SPACE" + k + "-1";
    // Flows, capacities and coefficients come from the first row; only the schedules and the
    // outdoor air node are typed over, since the templates name their schedules differently. Each
    // of the two coils has its own branch on the condenser loop: port pair 0 for cooling, pair 1
    // for heating. The field takes the bare node name, while the node made for it has the zone in
    // front, "SPACE3-1_" and then the name. The exhaust list is made first and then entered in the
    // zone's node, so the air the unit draws has a way out of the zone.
    return Again(
        {.cls = cls,
         .from = "HeatPumpWaterToAirEquationFit",
         .where = Where::InZone,
         .at = node,
         .taps = {{0, "Condenser Demand Splitter", "Condenser Demand Mixer",
                   "Coil:Cooling:WaterToAirHeatPump:EquationFit", "UnitCoolingNameOfCoil"},
                  {1, "Condenser Demand Splitter", "Condenser Demand Mixer",
                   "Coil:Heating:WaterToAirHeatPump:EquationFit", "UnitHeatingNameofCoil"}},
         .fields = {{"Availabilityschedulename", "FanAndCoilAvailSched"},
                    {"AvailableSchedule", "FanAndCoilAvailSched"},
                    {"SHeatingAvailableSchedule", "FanAndCoilAvailSched"},
                    {"OutsideAirStreamNode", outdoorAir}},
         .objects = {{"TNodeList", zone + " Exhausts", {}, {"{new<0}"}},
                     {"", node, {{"ZoneAirExhaustNodes", zone + " Exhausts"}}},
                     {"TOutsideAirNode", zone + "_" + outdoorAir, {{"HeightAboveGround", "-1"}}}}});
}

// The zone sizing of `zone`, which autosized zone equipment needs:
// supplying 14 C to cool and 50 C to heat.
Object ZoneSizing(const std::string& zone) {
    // The object has the zone's name. The supply temperatures of 14 and 50 C fix the air flow for
    // a given load, and the humidity ratios go with them: 0.009 kg/kg for the cold air and 0.004
    // for the warm air. It is for templates without zone sizing, such as the one with ideal loads,
    // and needs one call for each zone.
    return {"TZoneSizing",
            zone,
            {{"ZoneCoolingDesignSupplyAirTemperature", "14"},
             {"ZoneHeatingDesignSupplyAirTemperature", "50"},
             {"ZoneCoolingDesignSupplyAirHumidityRatio", "0.009"},
             {"ZoneHeatingDesignSupplyAirHumidityRatio", "0.004"}}};
}

// The system sizing of a single-zone unit's air loop: constant volume,
// supplying 12.8 C to cool and 40 C to heat.
Object UnitSystemSizing(const std::string& loop) {
    // The loop's name is given twice, as the name of the object and to the helper that fills in
    // the entry, and both must be the template's air loop name, by which the engine matches sizing
    // and loop. Only the entry's fields are taken; the class is the editor's own.
    return {"TSystemSizing", loop,
            SystemSizingEntry(loop, "autosize", "1.0", "7.0", "12.8", "40.0").fields};
}

// The 5-zone building with the floors of its five offices on a construction
// with a heat source after its first layer, as a radiant floor needs.
std::string RadiantOfficeFloors(std::string building) {
    // This building is written with a comment behind each field, and the text matched includes it
    // with its blanks. The comment "Construction Name" is what limits the change to surfaces:
    // where the construction itself is defined its name stands beside another comment. The
    // replacement is as long as the original, so the columns stay in line.
    const std::string floor = "FLOOR-SLAB-1,            !- Construction Name",
                      radiant = "Radiant Slab,            !- Construction Name";
    // As in RadiantFloors, the step goes past the text just put in, and the loop ends when no
    // floor is left to change.
    for (size_t at = 0; (at = building.find(floor, at)) != std::string::npos; at += radiant.size())
        building.replace(at, floor.size(), radiant);
    // The same name as the slab of RadiantFloors but with two layers of CC03, a material of this
    // building, in place of the other building's concretes. A row uses one of the two functions,
    // according to its template's building, and the two must not be applied to the same one.
    return building + "\r\nConstruction:InternalSource,Radiant Slab,1,1,1,0.15,CC03,CC03;\r\n";
}

// A radiant surface group a zone of the 5-zone building each, of its
// outside or first walls.
std::vector<Object> OfficeWalls() {
    // Two surfaces for each zone, each with a share of one half. The names of the groups are
    // repeated in kOfficeWalls and the surfaces are those of the 5-zone building.
    return {SurfaceGroup("SPACE1-1 Walls", {"FRONT-1", "SB12"}),
            SurfaceGroup("SPACE2-1 Walls", {"RIGHT-1", "SB21"}),
            SurfaceGroup("SPACE3-1 Walls", {"BACK-1", "SB32"}),
            SurfaceGroup("SPACE4-1 Walls", {"LEFT-1", "SB41"}),
            SurfaceGroup("SPACE5-1 Walls", {"SB51", "SB52"})};
}
// The groups OfficeWalls makes, as one text for a unit drawn in the node of the whole zone group:
// one name a zone, in the order SPACE1-1 to SPACE5-1. Rename a group there and here together.
constexpr const char* kOfficeWalls =
    "SPACE1-1 Walls,SPACE2-1 Walls,SPACE3-1 Walls,SPACE4-1 Walls,SPACE5-1 Walls";
// The floors of the five offices in the order of the zones, one a zone, as the radiant units of
// the zone group want them. RadiantOfficeFloors puts them on the construction with the heat
// source.
constexpr const char* kOfficeFloors = "F1-1,F2-1,F3-1,F4-1,F5-1";

}  // namespace

// What the tests of the first ways run over, one input for each row, the classes that run as
// others included.
const std::vector<Input>& FirstWays() {
    static const std::vector<Input> inputs = [] {
        std::vector<Input> out;
        // The input takes the class as its name, so a failing test names the class. With a single
        // row in each, a component cannot hide the failure of another, and no two rows have to
        // share a template.
        for (const Row& row : Rows()) out.push_back({row.cls, {row}});
        return out;
    }();
    // The same list at each call, so the tests that are made from it and those that read it see
    // the same inputs.
    return inputs;
}

// A class the engine cannot run as drawn, in place of the template's
// component `at`: named as in its first row.
Row NamedInPlaceOf(const std::string& cls, const std::string& from, const std::string& at) {
    // No fields are typed and no output is given: the row ends with what IDF File says, and the
    // engine is not run. The text comes from the first row, so a change of the message has to be
    // made in one place only. A class whose first row has no such text would leave both `named`
    // and `output` empty.
    return {.cls = cls,
            .from = from,
            .where = Where::InPlaceOf,
            .at = at,
            .named = FirstRow(cls).named};
}

// Units drawn into the VAV templates' zone group beside its terminals,
// their coils tapped on the loops' demand sides.
Row FanCoilBesideTerminal(const std::string& cls, const std::string& from) {
    // The unit stands in the zone group's node, so one drawing is a unit in each of the five
    // zones. That is why the outdoor air nodes are listed five times, with the zone's name in
    // front of the name typed in the field, while the exhaust list has one entry for the node at
    // the unit's inlet. Each water coil goes on its own branch, and the tap names the coil inside
    // the unit by its type and the property that holds its name. The control method and the fan's
    // coefficients come from the class's first row.
    return Again({.cls = cls,
                  .from = from,
                  .where = Where::InZone,
                  .at = "VAV Zones",
                  .taps = {{0, "CW Demand Splitter", "CW Demand Mixer", "Coil:Cooling:Water",
                            "CoolingCoilName"},
                           {1, "Heating Demand Splitter", "Heating Demand Mixer",
                            "Coil:Heating:Water", "HeatingCoilName"}},
                  .fields = {{"AvailabilitySchedule", "FanAvailSched"},
                             {"AvailableSchedule", "FanAvailSched"},
                             {"CoolingAvailableSchedule", "FanAvailSched"},
                             {"HeatingAvailableSchedule", "FanAvailSched"},
                             {"OutsideAirStreamNode", "Fan Coil Outdoor Air"}},
                  .objects = {{"TNodeList", "Fan Coil Exhausts", {}, {"{new<0}"}},
                              {"", "VAV Zones", {{"ZoneAirExhaustNodes", "Fan Coil Exhausts"}}},
                              {"",
                               "OutsideAirInletNodes",
                               {},
                               {"SPACE1-1_Fan Coil Outdoor Air", "SPACE2-1_Fan Coil Outdoor Air",
                                "SPACE3-1_Fan Coil Outdoor Air", "SPACE4-1_Fan Coil Outdoor Air",
                                "SPACE5-1_Fan Coil Outdoor Air"}}}});
}

// The counterpart for packaged units with a hot water coil. They cool with a DX coil, so only the
// heating coil is tapped onto a loop, and the curves of that DX coil have to be made, as the VAV
// templates have none.
Row PackagedTerminalBesideTerminal(const std::string& cls, const std::string& from) {
    // Unlike the fan coil's, the outdoor air node is not typed but is the one at the unit's inlet
    // 1, so the list of outdoor air nodes names it as "{new<1}" behind each zone's name. Again
    // brings the autosized flows and the curve names from the first row; the schedules are typed
    // over because the fan coil template's schedule is not in this one.
    return Again({.cls = cls,
                  .from = from,
                  .where = Where::InZone,
                  .at = "VAV Zones",
                  .taps = {{0, "Heating Demand Splitter", "Heating Demand Mixer",
                            "Coil:Heating:Water", "UnitHeatingcoilname"}},
                  .fields = {{"Availabilityschedulename", "FanAvailSched"},
                             {"AvailableSchedule", "FanAvailSched"},
                             {"CoolingAvailabilityScheduleName", "FanAvailSched"},
                             {"HeatingAvailableSchedule", "FanAvailSched"}},
                  .objects = And(PackagedCoolingCurves(),
                                 {{"TNodeList", "Terminal Exhausts", {}, {"{new<0}"}},
                                  {"", "VAV Zones", {{"ZoneAirExhaustNodes", "Terminal Exhausts"}}},
                                  {"",
                                   "OutsideAirInletNodes",
                                   {},
                                   {"SPACE1-1_{new<1}", "SPACE2-1_{new<1}", "SPACE3-1_{new<1}",
                                    "SPACE4-1_{new<1}", "SPACE5-1_{new<1}"}}})});
}

// Grouped by template, since the rows of an input are drawn into one model and must name the same
// one. Rows go together where neither takes what another needs; a unit that changes the whole zone
// group mostly has an input to itself.
const std::vector<Input>& SecondWays() {
    // Built once, at the first call, and Again reads the first table while it is being built.
    // Objects with fixed names are made once an input: "PIU Exhausts", the HPAC curves and the
    // like would clash if two rows made them, so a later row may rely on an earlier one's. At most
    // one row of an input changes the building; the row that needs two changes chains them in a
    // lambda. Where a new component stands beside the template's it is listed first, so that it
    // gets the load and its output can reach the floor. Rows with a `named` text are checked for
    // the message only.
    static const std::vector<Input> inputs = Floored({
        // ---- 5ZoneWaterLoopHeatPump: units beside a zone's direct air, the
        // plant's and the air paths' components at their ports
        {"WaterLoopHeatPumpZones",
         {Again({.cls = "TPipe_Adiabatic",
                 .from = "5ZoneWaterLoopHeatPump",
                 .where = Where::InPlaceOf,
                 .at = "Plant Demand Inlet Pipe"}),
          Again({.cls = "TDirectAir",
                 .from = "5ZoneWaterLoopHeatPump",
                 .where = Where::InPlaceOf,
                 .at = "SPACE1-1 Direct Air",
                 .fields = {{"ScheduleNameForOnOffSchedule", "FanAvailSched"}}}),
          Again({.cls = "TZoneHVAC_Baseboard_Convective_Electric",
                 .from = "5ZoneWaterLoopHeatPump",
                 .where = Where::InZone,
                 .at = "AHU 4 Zone",
                 .fields = {{"AvailableScheduleName", "FanAvailSched"}}}),
          Again({.cls = "TZoneHVAC_Baseboard_RadiantConvective_Electric",
                 .from = "5ZoneWaterLoopHeatPump",
                 .where = Where::InZone,
                 .at = "AHU 3 Zone",
                 .fields = {{"AvailableScheduleName", "FanAvailSched"},
                            {"SurfaceGroupName", "SPACE3-1 Walls"}},
                 .objects = {SurfaceGroup("SPACE3-1 Walls", {"BACK-1", "SB32"})}}),
          Again(
              {.cls = "TFan_ZoneExhaust",
               .from = "5ZoneWaterLoopHeatPump",
               .where = Where::InZone,
               .at = "AHU 5 Zone",
               .port = -1,
               .fields = {{"AvailabilitySchedule", "FanAvailSched"}},
               .objects = {{"TNodeList", "SPACE5-1 Exhausts", {}, {"{new<0}"}},
                           {"", "AHU 5 Zone", {{"ZoneAirExhaustNodes", "SPACE5-1 Exhausts"}}}}})}},
        {"WaterLoopHeatPumpNewPlant",
         {Again({.cls = "TBoiler_Simple",
                 .from = "5ZoneWaterLoopHeatPump",
                 .where = Where::InPlaceOf,
                 .at = "Central Boiler"}),
          // Air-cooled as the template's (IDF File asks no condenser of it),
          // the loop sized as IDF File asks.
          {.cls = "TChiller_Electric",
           .from = "5ZoneWaterLoopHeatPump",
           .where = Where::InPlaceOf,
           .at = "Central Chiller",
           .fields = Dropping(FirstRow("TChiller_Electric").fields, "CondenserType"),
           .objects = {{"TPlantSizing",
                        "Single Water Plant Loop",
                        {{"LoopType", "Heating"},
                         {"DesignLoopExitTemperature", "30"},
                         {"DesignLoopDeltaT", "10"}}}},
           .output = FirstRow("TChiller_Electric").output},
          Again({.cls = "TPump_ConstantSpeed",
                 .from = "5ZoneWaterLoopHeatPump",
                 .where = Where::InPlaceOf,
                 .at = "Plant Circ Pump"})}},
        {"WaterLoopHeatPumpAirPaths",
         {Again({.cls = "TSingleDuct_VAV_NoReheat",
                 .from = "5ZoneWaterLoopHeatPump",
                 .where = Where::InPlaceOf,
                 .at = "SPACE2-1 Direct Air",
                 .fields = {{"SystemAvailabilitySchedule", "FanAvailSched"}},
                 .key = "SPACE2-1"}),
          Again({.cls = "TZoneMixer",
                 .from = "5ZoneWaterLoopHeatPump",
                 .where = Where::InPlaceOf,
                 .at = "AHU 2 Zone Mixer"}),
          Again({.cls = "TZoneSplitter",
                 .from = "5ZoneWaterLoopHeatPump",
                 .where = Where::InPlaceOf,
                 .at = "AHU 3 Zone Splitter"}),
          // A return plenum in place of a zone mixer.
          Again({.cls = "TZoneReturnPlenum",
                 .from = "5ZoneWaterLoopHeatPump",
                 .where = Where::InPlaceOf,
                 .at = "AHU 1 Zone Mixer",
                 .fields = {{"ZoneName", "PLENUM-1"}, {"ZoneNodeName", "PLENUM-1 Node"}}})}},
        // ---- 5ZoneWarmest: a second of a class beside the template's,
        // listed first; the loops' and air loop's components
        {"WarmestSecondTower",
         {Again({.cls = "TCoolingTower_SingleSpeed",
                 .from = "5ZoneWarmest",
                 .where = Where::Alone,
                 .taps = {{0, "Condenser Supply Splitter", "Condenser Supply Mixer"}},
                 .objects = {ListedFirst("All Towers", "CoolingTower:SingleSpeed")}}),
          Again({.cls = "TPump_VariableSpeed",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "CW Circ Pump"}),
          Again({.cls = "TFan_Simple_VariableVolume",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "Supply Fan 1",
                 .fields = {{"AvailableSchedule", "FanAvailSched"}}}),
          Again({.cls = "TSingleDuct_VAV_Reheat_CoilHW",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "VAV Reheat"})}},
        {"WarmestSecondChiller",
         {Again({.cls = "TChiller_Absorption",
                 .from = "5ZoneWarmest",
                 .where = Where::Alone,
                 .taps = {{0, "CW Loop Splitter", "CW Loop Mixer"},
                          {1, "Condenser Demand Splitter", "Condenser Demand Mixer"}},
                 .objects = {ListedFirst("Cooling Plant", "Chiller:Absorption")}}),
          Again({.cls = "TCoolingTower_TwoSpeed",
                 .from = "5ZoneWarmest",
                 .where = Where::Alone,
                 .taps = {{0, "Condenser Supply Splitter", "Condenser Supply Mixer"}},
                 .objects = {ListedFirst("All Towers", "CoolingTower:TwoSpeed")}}),
          Again({.cls = "THeatExchanger_AirToAir_FlatPlate",
                 .from = "5ZoneWarmest",
                 .where = Where::Before,
                 .at = "OA Mixing Box 1",
                 .port = 1,
                 .wires = {{"OA Mixing Box 1", 1, "new", 1}},
                 .fields = {{"AvailableSchedule", "FanAvailSched"}}})}},
        // A steam loop for an indirect absorption chiller beside the
        // electric one: the pump and the boiler on its supply branch, the
        // chiller's generator on its demand branch.
        {"WarmestSteamChillerBesideChiller",
         {{.cls = "TChiller_Absorption_Indirect",
           .from = "5ZoneWarmest",
           .where = Where::Alone,
           .taps = {{0, "CW Loop Splitter", "CW Loop Mixer"},
                    {1, "Condenser Demand Splitter", "Condenser Demand Mixer"}},
           .also = {{.cls = "TPump_Condensate",
                     .where = Where::Alone,
                     .output = "Pump Electric Consumption",
                     .least = kCondensatePumped,
                     .why = kCondensate},
                    {.cls = "TBoiler_Steam",
                     .where = Where::Alone,
                     .fields = SteamBoiler(),
                     .output = "Boiler Heating Output Energy"}},
           .wires = {{"also0", 0, "also1", 0}},
           .fields = With(IndirectAbsorption(), {{"DesignGeneratorFluidFlowRate", "autosize"}}),
           .objects = And(SteamLoop("also0", "also1", "new"),
                          {ListedFirst("Cooling Plant", "Chiller:Absorption:Indirect")}),
           .output = "Chiller Evap Heat Trans"},
          Again({.cls = "TCoolingTower_VariableSpeed",
                 .from = "5ZoneWarmest",
                 .where = Where::Alone,
                 .taps = {{0, "Condenser Supply Splitter", "Condenser Supply Mixer"}},
                 .objects = {ListedFirst("All Towers", "CoolingTower:VariableSpeed")}}),
          Again({.cls = "TEvapCooler_InDirect_CelDekPad",
                 .from = "5ZoneWarmest",
                 .where = Where::After,
                 .at = "OA Mixing Box 1",
                 .fields = {{"AvailableSchedule", "FanAvailSched"}}})}},
        {"WarmestHeatPumpBesideChiller",
         {Again({.cls = "THeatPump_WaterToWater_EquationFit_Cooling",
                 .from = "5ZoneWarmest",
                 .where = Where::Alone,
                 .taps = {{1, "CW Loop Splitter", "CW Loop Mixer"},
                          {0, "Condenser Demand Splitter", "Condenser Demand Mixer"}},
                 .objects = {ListedFirst("Cooling Plant",
                                         "HeatPump:WaterToWater:EquationFit:Cooling")}}),
          // Reheating the supply air to 16 C, a setpoint at its outlet.
          Again({.cls = "TCoil_Electric_Heating",
                 .from = "5ZoneWarmest",
                 .where = Where::After,
                 .at = "Main Heating Coil 1",
                 .fields = {{"AvailableSchedule", "FanAvailSched"}},
                 .objects = {Temperature("Electric Coil Temperature", "16"),
                             {"TSetPointManager_Schedule",
                              "Electric Coil Setpoint",
                              {{"ControlVariable", "Temperature"},
                               {"ScheduleName", "Electric Coil Temperature"},
                               {"NameOfTheSetPointNodeOrNodeList", "{new>0}"}}}}}),
          // Its performance data drawn on its own and named in it: both work.
          Again({.cls = "THeatExchanger_Desiccant_BalancedFlow",
                 .from = "5ZoneWarmest",
                 .where = Where::Before,
                 .at = "OA Mixing Box 1",
                 .port = 1,
                 .outlet = 1,
                 .also = {{.cls = "THeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1",
                           .where = Where::Alone,
                           .fields = DesiccantPerformance("").props,
                           .output = "Heat Exchanger Sensible Heating Energy",
                           .key = "{new}"}},
                 .wires = {{"OA Mixing Box 1", 1, "new", 0}},
                 .fields = {{"AvailabilityScheduleName", "FanAvailSched"},
                            {"HeatExchangerPerformanceName", "{also0}"}}})}},
        {"WarmestEstimationHeatPumpBesideChiller",
         {Again({.cls = "THeatPump_WaterToWater_ParameterEstimation_Cooling",
                 .from = "5ZoneWarmest",
                 .where = Where::Alone,
                 .taps = {{1, "CW Loop Splitter", "CW Loop Mixer"},
                          {0, "Condenser Demand Splitter", "Condenser Demand Mixer"}},
                 .building = WithR22,
                 .objects = {ListedFirst("Cooling Plant",
                                         "HeatPump:WaterToWater:ParameterEstimation:Cooling")}}),
          Again({.cls = "THumidifier_Steam_Electrical",
                 .from = "5ZoneWarmest",
                 .where = Where::After,
                 .at = "Main Heating Coil 1",
                 .fields = {{"AvailableSchedule", "FanAvailSched"}},
                 .objects = {Constant("Office Humidity Setpoint", "40"),
                             {"TZoneControl_Humidistat",
                              "SPACE1-1 Humidistat",
                              {{"ZoneName", "SPACE1-1"},
                               {"RelativeHumiditySchedualeEName", "Office Humidity Setpoint"}}},
                             {"TSetPointManager_SingleZoneMinHum",
                              "Humidifier Setpoint",
                              {{"NameOfTheSetPointNodeOrNodeList", "{new>0}"},
                               {"ControlZoneAirNodeName", "SPACE1-1_Node"}}}}})}},
        {"WarmestHeatPumpBesideBoiler",
         {Again({.cls = "THeatPump_WaterToWater_EquationFit_Heating",
                 .from = "5ZoneWarmest",
                 .where = Where::Alone,
                 .taps = {{0, "Condenser Demand Splitter", "Condenser Demand Mixer"},
                          {1, "Heating Supply Splitter", "Heating Supply Mixer"}},
                 .also = {Shown(GroundSource(), "Ground Heat Exchanger Mass Flow Rate")},
                 .objects = And(HeatPumpHotWater(),
                                {ListedFirst("heating plant",
                                             "HeatPump:WaterToWater:EquationFit:Heating")})})}},
        {"WarmestEstimationHeatPumpBesideBoiler",
         {Again({.cls = "THeatPump_WaterToWater_ParameterEstimation_Heating",
                 .from = "5ZoneWarmest",
                 .where = Where::Alone,
                 .taps = {{0, "Condenser Demand Splitter", "Condenser Demand Mixer"},
                          {1, "Heating Supply Splitter", "Heating Supply Mixer"}},
                 .also = {{.cls = "TGroundHeatExchanger_Surface",
                           .where = Where::InPlaceOf,
                           .at = "Central Tower",
                           .fields = FirstRow("TGroundHeatExchanger_Surface").fields,
                           .objects = {{"",
                                        "Cond Circ Pump",
                                        {{"PumpFlowRateScheduleName", "PlantOnSched"}}}},
                           .output = "Surface Ground Heat Exchanger Energy"}},
                 .building = [](std::string b) { return WithExchangerSlab(WithR22(std::move(b))); },
                 .objects =
                     And(HeatPumpHotWater(),
                         {ListedFirst("heating plant",
                                      "HeatPump:WaterToWater:ParameterEstimation:Heating")})})}},
        // The chiller-heater heating as well: its hot water on the heating
        // supply, listed first there, which the engine stops on.
        {"WarmestChillerHeater",
         {Again({.cls = "TChiller_DirectFiredAbsorption",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "Central Chiller",
                 .taps = {{2, "Heating Supply Splitter", "Heating Supply Mixer"}},
                 .objects =
                     And(ChillerHeaterCurves(),
                         {ListedFirst("heating plant", "ChillerHeater:Absorption:DirectFired")}),
                 .named = "when a heating scheme runs it, alone or after a boiler, EnergyPlus "
                          "7.2 stops where it is first asked to cool"})}},
        // The hydronic exchanger's chilled water side on the chilled water's
        // demand side, which the engine stops on, and the plate exchanger's,
        // which runs.
        {"WarmestFreeCoolingOnDemandSide",
         {Again({.cls = "THeatExchanger_Hydronic",
                 .from = "5ZoneWarmest",
                 .where = Where::Alone,
                 .taps = {{0, "Condenser Demand Splitter", "Condenser Demand Mixer"},
                          {1, "CW Demand Splitter", "CW Demand Mixer"}},
                 .objects = WinterFreeCooling(false),
                 .named = "EnergyPlus takes its plant side only on the supply side of the "
                          "chilled water loop"})}},
        {"WarmestPlateExchangerOnDemandSide",
         {Again({.cls = "TConnection_Component_PlantLoop",
                 .from = "5ZoneWarmest",
                 .where = Where::Alone,
                 .taps = {{0, "Condenser Demand Splitter", "Condenser Demand Mixer"},
                          {1, "CW Demand Splitter", "CW Demand Mixer"}},
                 .objects = WinterFreeCooling(true)})}},
        {"WarmestLoopEnds",
         {Again({.cls = "THeaderedPumps_Simple_VariableSpeed",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "Cond Circ Pump"}),
          Again({.cls = "TMixer",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "CW Demand Mixer"}),
          Again({.cls = "TMySplitter",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "Heating Demand Splitter"}),
          Again({.cls = "TPipe_Indoor",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "Heating Demand Outlet Pipe",
                 .objects = FirstRow("TPipe_Indoor").objects}),
          Again({.cls = "TPipe_Underground",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "Cooling Demand Side Inlet Pipe"})}},
        // ---- a zone group's unit replaced, or a unit beside it
        {"WarmestElectricReheat",
         {Again({.cls = "TSingleDuct_VAV_Reheat_CoilHE",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "VAV Reheat"})}},
        {"WarmestSeriesPiu",
         {Again({.cls = "TSingleDuct_SeriesPiu_Reheat_CoilHE",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "VAV Reheat",
                 .fields = {{"UnitAvailabilitySchedule", "ReheatCoilAvailSched"},
                            {"FanAvailableSchedule", "FanAvailSched"},
                            {"HeatingAvailableSchedule", "ReheatCoilAvailSched"}},
                 .objects = {{"TNodeList", "PIU Exhausts", {}, {"{new<1}"}},
                             {"", "VAV Zones", {{"ZoneAirExhaustNodes", "PIU Exhausts"}}}}})}},
        {"WarmestSeriesPiuHotWater",
         {Again({.cls = "TSingleDuct_SeriesPiu_Reheat_CoilHW",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "VAV Reheat",
                 .objects = FirstRow("TSingleDuct_SeriesPiu_Reheat_CoilHW").objects})}},
        {"WarmestParallelPiuHotWater",
         {Again({.cls = "TSingleDuct_ParallelPiu_Reheat_CoilHW",
                 .from = "5ZoneWarmest",
                 .where = Where::InPlaceOf,
                 .at = "VAV Reheat",
                 .objects = FirstRow("TSingleDuct_ParallelPiu_Reheat_CoilHW").objects})}},
        {"WarmestFanCoilBesideTerminal",
         {FanCoilBesideTerminal("TFanCoilUnit_4Pipe_FanVar", "5ZoneWarmest")}},
        {"WarmestPackagedTerminalBesideTerminal",
         {PackagedTerminalBesideTerminal("TZoneHVAC_PackagedTerminalAirConditioner_FOFCHW",
                                         "5ZoneWarmest")}},
        {"WarmestRadiantOffices",
         {Again({.cls = "TLowTempRadiantSystem_ConstantFlow",
                 .from = "5ZoneWarmest",
                 .where = Where::InZone,
                 .at = "VAV Zones",
                 .taps = {{0, "Heating Demand Splitter", "Heating Demand Mixer"}},
                 .building = RadiantOfficeFloors,
                 .fields = {{"AvailabilitySchedule", "FanAvailSched"},
                            {"SurfaceNameOrGroup", kOfficeFloors}},
                 .objects = FirstRow("TLowTempRadiantSystem_ConstantFlow").objects})}},
        {"WarmestRadiantBaseboards",
         {Again({.cls = "TZoneHVAC_Baseboard_RadiantConvective_Water",
                 .from = "5ZoneWarmest",
                 .where = Where::InZone,
                 .at = "VAV Zones",
                 .taps = {{0, "Heating Demand Splitter", "Heating Demand Mixer"}},
                 .fields = {{"AvailabilityScheduleName", "FanAvailSched"},
                            {"SurfaceGroupName", kOfficeWalls}},
                 .objects = OfficeWalls()}),
          Again({.cls = "TDehumidifier_Desiccant_FanVarCoil",
                 .from = "5ZoneWarmest",
                 .where = Where::After,
                 .at = "Main Cooling Coil 1",
                 .fields = {{"AvailabilityScheduleName", "FanAvailSched"},
                            {"FanAvailableSchedule", "FanAvailSched"},
                            {"CoilAvailableSchedule", "FanAvailSched"},
                            {"NominalCapacityoftheCoil", "150000"}},
                 .objects = {WheelRegenerationOutdoorAir()}})}},
        // ---- 5ZoneAirCooled
        {"AirCooledOutdoorAirCoils",
         {Again({.cls = "TCoil_Water_Cooling",
                 .from = "5ZoneAirCooled",
                 .where = Where::InPlaceOf,
                 .at = "OA Cooling Coil 1"}),
          Again({.cls = "TCoil_Water_SimpleHeating",
                 .from = "5ZoneAirCooled",
                 .where = Where::InPlaceOf,
                 .at = "OA Heating Coil 1",
                 .fields = {{"AvailableSchedule", "CoolingCoilAvailSched"}}}),
          Again({.cls = "TPurchased_HotWater",
                 .from = "5ZoneAirCooled",
                 .where = Where::InPlaceOf,
                 .at = "Central Boiler"}),
          Again({.cls = "TChiller_Electric_Eir",
                 .from = "5ZoneAirCooled",
                 .where = Where::InPlaceOf,
                 .at = "Central Chiller",
                 .fields = {{"CondenserType", "AirCooled"}},
                 .objects = ChillerCurves()})}},
        {"AirCooledHotWater",
         {{.cls = "TWaterHeater_Mixed",
           .from = "5ZoneAirCooled",
           .where = Where::InPlaceOf,
           .at = "Central Boiler",
           .ports = {{"BoilerWaterInletNode", "UseSideInletNode"},
                     {"BoilerWaterOutletNode", "UseSideOutletNode"}},
           .fields = {{"SetpointTemperatureSchedule", "HW Loop Temp Schedule"},
                      {"HeaterMaximumCapacity", "200000"},
                      {"HeaterFuelType", "NaturalGas"},
                      {"HeaterThermalEfficiency", "0.8"},
                      {"AmbientTemperatureIndicator", "SCHEDULE"},
                      {"AmbientTemperatureSchedule", "Pipe Room Temperature"},
                      {"SourceSideInletNode", ""}},
           .objects = {Constant("Pipe Room Temperature", "20")},
           .output = "Water Heater Heating Energy"},

          Again({.cls = "TOutsideAirMixer",
                 .from = "5ZoneAirCooled",
                 .where = Where::InPlaceOf,
                 .at = "OA Mixing Box 1",
                 .fields = {{"NameOfAnAirLoopEquipmentList", "OA Sys 1 Equipment"}}})}},
        {"AirCooledChilledWaterTank",
         {Again({.cls = "TThermalStorage_ChilledWater_Stratified",
                 .from = "5ZoneAirCooled",
                 .where = Where::Alone,
                 .taps = {{0, "CW Demand Splitter", "CW Demand Mixer"},
                          {1, "CW Loop Splitter", "CW Loop Mixer"}},
                 .fields = {{"AmbientTemperatureZoneName", "SPACE5-1"}},
                 .objects = {ListedFirst("Cooling Plant",
                                         "ThermalStorage:ChilledWater:Stratified")}}),
          Again({.cls = "THeatExchanger_AirToAir_Generic",
                 .from = "5ZoneAirCooled",
                 .where = Where::Before,
                 .at = "OA Heating Coil 1",
                 .wires = {{"OA Mixing Box 1", 1, "new", 1}},
                 .fields = {{"AvailabilityScheduleName", "FanAvailSched"}}}),
          Again({.cls = "TBaseboardHeater_Water_Convective",
                 .from = "5ZoneAirCooled",
                 .where = Where::InZone,
                 .at = "VAV Zones",
                 .taps = {{0, "Heating Demand Splitter", "Heating Demand Mixer"}},
                 .fields = {{"AvailableSchedule", "FanAvailSched"}}})}},
        {"AirCooledIceStorage",
         {// Tempering the boiler's water with the loop's return.
          {.cls = "TTemperingValve",
           .from = "5ZoneAirCooled",
           .where = Where::InPlaceOf,
           .at = "Heating Supply Side Bypass",
           .fields = {{"Stream2SourceNodeName", "Central Boiler Outlet Node"},
                      {"TemperatureSetpointNodeName", "HW Supply Outlet Node"},
                      {"PumpOutletNodeName", "HW Pump Outlet Node"}},
           .output = "Tempering Valve Flow Fraction"},
          Again({.cls = "TThermalStorage_Ice_Simple",
                 .from = "5ZoneAirCooled",
                 .where = Where::After,
                 .at = "Central Chiller",
                 .objects = ChillerUpstreamOfIce("ThermalStorage:Ice:Simple")}),
          Again({.cls = "TLowTempRadiantSystem_Hydronic",
                 .from = "5ZoneAirCooled",
                 .where = Where::InZone,
                 .at = "VAV Zones",
                 .taps = {{0, "Heating Demand Splitter", "Heating Demand Mixer"}},
                 .building = RadiantOfficeFloors,
                 .fields = {{"AvailabilitySchedule", "FanAvailSched"},
                            {"SurfaceNameOrGroup", kOfficeFloors},
                            {"HeatingControlTemperatureSchedule", "Htg-SetP-Sch"}}})}},
        {"AirCooledDetailedIceStorage",
         {Again({.cls = "TThermalStorage_IceDetailed",
                 .from = "5ZoneAirCooled",
                 .where = Where::After,
                 .at = "Central Chiller",
                 .building = WithIceCurves,
                 .objects = ChillerUpstreamOfIce("ThermalStorage:Ice:Detailed")}),
          Again({.cls = "TDehumidifier_Desiccant_FanConCoil",
                 .from = "5ZoneAirCooled",
                 .where = Where::After,
                 .at = "Main Cooling Coil 1",
                 .fields = {{"AvailabilityScheduleName", "FanAvailSched"},
                            {"FanAvailableSchedule", "FanAvailSched"},
                            {"CoilAvailableSchedule", "FanAvailSched"},
                            {"NominalCapacityoftheCoil", "150000"}},
                 .objects = And({WheelRegenerationOutdoorAir()}, WheelCurves())})}},
        {"AirCooledDistrictCooling",
         {Again({.cls = "TPurchased_ChilledWater",
                 .from = "5ZoneAirCooled",
                 .where = Where::InPlaceOf,
                 .at = "Central Chiller"})}},
        {"AirCooledCoolOnlyUnit",
         {Again(
             {.cls = "TAirLoopHVAC_UnitaryCoolOnly_CoilHS",
              .from = "5ZoneAirCooled",
              .where = Where::InPlaceOf,
              .at = "Main Cooling Coil 1",
              .fields =
                  {{"AvailabilityScheduleName", "FanAvailSched"},
                   {"CoolingAvailabilityScheduleName", "CoolingCoilAvailSched"},
                   {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName", "HPACCoolCapFT"},
                   {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName", "HPACCoolCapFFF"},
                   {"CoolingEnergyInputRatioFunctionofTemperatureCurveName", "HPACEIRFT"},
                   {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName", "HPACEIRFFF"},
                   {"CoolingPartLoadFractionCorrelationCurveName", "HPACPLFFPLR"}},
              .objects =
                  And(PackagedCoolingCurves(),
                      {{"TSetPointManager_Schedule",
                        "Cooling Unit Setpoint",
                        {{"ControlVariable", "Temperature"},
                         {"ScheduleName", "Seasonal Reset Supply Air Temp Sch"},
                         {"NameOfTheSetPointNodeOrNodeList", "{new>0}"}}},
                       // The deleted coil's controller, which IDF File
                       // says names nothing drawn.
                       {.cls = "", .name = "Central Cooling Coil Controller 1", .gone = true}})})}},
        {"AirCooledZoneNode",
         {Again({.cls = "TControlledZoneEquipConfiguration",
                 .from = "5ZoneAirCooled",
                 .where = Where::InPlaceOf,
                 .at = "VAV Zones",
                 .fields = {{"ZoneNames", "SPACE1-1,SPACE2-1,SPACE3-1,SPACE4-1,SPACE5-1"},
                            {"ZoneGroupName", "VAV Zones"},
                            {"ZoneAirNodeName", "Node"}},
                 .key = "SPACE1-1"})}},
        {"AirCooledParallelPiu",
         {Again({.cls = "TSingleDuct_ParallelPiu_Reheat_CoilHE",
                 .from = "5ZoneAirCooled",
                 .where = Where::InPlaceOf,
                 .at = "VAV Reheat",
                 .fields = {{"UnitAvailabilitySchedule", "ReheatCoilAvailSched"},
                            {"FanAvailableSchedule", "FanAvailSched"},
                            {"HeatingAvailableSchedule", "ReheatCoilAvailSched"}},
                 .objects = {{"TNodeList", "PIU Exhausts", {}, {"{new<1}"}},
                             {"", "VAV Zones", {{"ZoneAirExhaustNodes", "PIU Exhausts"}}}}})}},
        {"AirCooledFanCoilBesideTerminal",
         {FanCoilBesideTerminal("TFanCoilUnit_4Pipe_FanCon", "5ZoneAirCooled")}},
        {"AirCooledPackagedTerminalBesideTerminal",
         {PackagedTerminalBesideTerminal("TZoneHVAC_PackagedTerminalAirConditioner_FCVCHW",
                                         "5ZoneAirCooled")}},
        // Classes the engine cannot run as drawn, drawn in place of the
        // template's coils, fan and tower, and on their own.
        {"NamedAgain",
         {NamedInPlaceOf("TCoil_Cooling_DX_SingleSpeed", "5ZoneWarmest", "Main Cooling Coil 1"),
          NamedInPlaceOf("TCoil_Heating_DX_SingleSpeed", "5ZoneWarmest", "Main Heating Coil 1"),
          NamedInPlaceOf("TFan_OnOff", "5ZoneWarmest", "Supply Fan 1"),
          {.cls = "TGroundHeatExchanger_Pond",
           .from = "5ZoneWarmest",
           .where = Where::InPlaceOf,
           .at = "Central Tower",
           .fields = FirstRow("TGroundHeatExchanger_Pond").fields,
           .named = FirstRow("TGroundHeatExchanger_Pond").named},
          {.cls = "TFanPerformance_NightVentilation",
           .from = "5ZoneWarmest",
           .where = Where::Alone,
           .named = FirstRow("TFanPerformance_NightVentilation").named}}},
        {"NamedOnTheOutdoorAir",
         {NamedInPlaceOf("TCoil_Cooling_DX_MultiSpeed", "5ZoneAirCooled", "OA Cooling Coil 1"),
          NamedInPlaceOf("TCoil_Heating_DX_MultiSpeed", "5ZoneAirCooled", "OA Heating Coil 1"),
          NamedInPlaceOf("TCoilWaterToAirHPEquationFitCooling", "5ZoneAirCooled",
                         "Main Cooling Coil 1"),
          NamedInPlaceOf("TCoilWaterToAirHPEquationFitHeating", "5ZoneAirCooled",
                         "Main Heating Coil 1")}},
        // ---- FanCoilAutoSize
        {"FanCoilPlant",
         {{.cls = "TChiller_ConstCop",
           .from = "FanCoilAutoSize",
           .where = Where::InPlaceOf,
           .at = "Purchased Cooling",
           .fields = {{"NominalCapacity", "autosize"}, {"COP", "3.0"}},
           .output = "Chiller Electric Consumption"},
          {.cls = "TWaterHeater_Stratified",
           .from = "FanCoilAutoSize",
           .where = Where::InPlaceOf,
           .at = "Purchased Heating",
           .ports = {{"PlantLoopInletNode", "UseSideInletNode"},
                     {"PlantLoopOutletNode", "UseSideOutletNode"}},
           .fields = {{"TankVolume", "0.5"},
                      {"TankHeight", "1.5"},
                      {"Heater1SetPointTemperatureSchedule", "HW Loop Temp Schedule"},
                      {"Heater2SetPointTemperatureSchedule", "HW Loop Temp Schedule"},
                      {"Heater1Capacity", "200000"},
                      {"HeaterFuelType", "NaturalGas"},
                      {"HeaterThermalEfficiency", "0.8"},
                      {"AmbientTemperatureIndicator", "SCHEDULE"},
                      {"AmbientTemperatureSchedule", "Pipe Room Temperature"},
                      {"SourceSideInletNode", ""}},
           .objects = {Constant("Pipe Room Temperature", "20")},
           .output = "Water Heater Heating Energy"},
          Again({.cls = "TThermalStorage_ChilledWater_Mixed",
                 .from = "FanCoilAutoSize",
                 .where = Where::Alone,
                 .taps = {{0, "Zones ChW Splitter", "Zones ChW Mixer"},
                          {1, "Cooling Supply Splitter", "Cooling Supply Mixer"}},
                 .fields = {{"AmbientTemperatureZoneName", "NORTH ZONE"},
                            {"UseSideAvailabilityScheduleName", "ON"},
                            {"SourceSideAvailabilityScheduleName", "ON"}},
                 .objects = {ListedFirst("cooling plant", "ThermalStorage:ChilledWater:Mixed")}}),
          Again({.cls = "TSolarCollector_FlatPlate",
                 .from = "FanCoilAutoSize",
                 .where = Where::After,
                 .at = "HW Circ Pump",
                 .fields = {{"SurfaceName", "Zn001:Roof001"}}})}},
        {"FanCoilLoopEnds",
         {Again({.cls = "THeaderedPumps_Simple_ConstantSpeed",
                 .from = "FanCoilAutoSize",
                 .where = Where::InPlaceOf,
                 .at = "ChW Circ Pump"}),
          Again({.cls = "TPipe_Outdoor",
                 .from = "FanCoilAutoSize",
                 .where = Where::InPlaceOf,
                 .at = "ZonesHWOutletPipe",
                 .fields = {{"ConstructionName", "EXTWALL80"}}})}},
        {"FanCoilIdealLoadsBesideFanCoil",
         {Again({.cls = "TPurchasedAir",
                 .from = "FanCoilAutoSize",
                 .where = Where::InZone,
                 .at = "Fan Coil Zones"})}},
        {"FanCoilSecondFanCoil",
         {Again({.cls = "TFanCoilUnit_4Pipe_FanOnF",
                 .from = "FanCoilAutoSize",
                 .where = Where::InZone,
                 .at = "Fan Coil Zones",
                 .taps = {{0, "Zones ChW Splitter", "Zones ChW Mixer", "Coil:Cooling:Water",
                           "CoolingCoilName"},
                          {1, "Zones HW Splitter", "Zones HW Mixer", "Coil:Heating:Water",
                           "HeatingCoilName"}},
                 .fields = {{"OutsideAirStreamNode", "Second Fan Coil Outdoor Air"}},
                 .objects = {{"", "Exhausts", {}, {"{new<0}"}},
                             {"",
                              "OutsideAirInletNodes",
                              {},
                              {"West Zone_Second Fan Coil Outdoor Air",
                               "EAST ZONE_Second Fan Coil Outdoor Air",
                               "NORTH ZONE_Second Fan Coil Outdoor Air"}}}})}},
        {"FanCoilRecoveryVentilator",
         {Again(
             {.cls = "TZoneHVAC_EnergyRecoveryVentilator",
              .from = "FanCoilAutoSize",
              .where = Where::InZone,
              .at = "Fan Coil Zones",
              .objects = {{"", "Exhausts", {}, {"{new<1}"}},
                          {"",
                           "OutsideAirInletNodes",
                           {},
                           {"West Zone_{new<0}", "EAST ZONE_{new<0}", "NORTH ZONE_{new<0}"}}}})}},
        // A storage tank supplying an evaporative cooler on the outdoor air.
        {"WarmestTankFedCooler",
         {{.cls = "TWaterStorageTank",
           .from = "5ZoneWarmest",
           .where = Where::Alone,
           .also = {{.cls = "TEvapCooler_Direct_CelDekPad",
                     .where = Where::Before,
                     .at = "OA Mixing Box 1",
                     .port = 1,
                     .fields = With(FirstRow("TEvapCooler_Direct_CelDekPad").fields,
                                    {{"AvailableSchedule", "FanAvailSched"},
                                     {"NameOfWaterSupplyStorageTank", "{new}"}}),
                     .output = "Evap Cooler Tank Water Consumption"}},
           .fields = {{"WaterTemperatureSchedule", "Tank Water Temperature"},
                      {"WaterThermalMode", "ScheduledTemperature"}},
           .objects = {Temperature("Tank Water Temperature", "15")},
           .output = "Storage Tank Mains Water"}}},
        // ---- HeatPumpAuto: the outdoor air's components
        {"HeatPumpAutoOutdoorAir",
         {Again({.cls = "TDuct",
                 .from = "HeatPumpAuto",
                 .where = Where::After,
                 .at = "OA Mixing Box 1"})}},
        // ---- HeatPumpWaterToAirEquationFit: its units autosize, and their
        // air loops get the system sizing IDF File asks for
        {"WaterToAirHeatPumpUnits",
         {Again({.cls = "TUnitarySystem_HeatPump_WaterToAir_FanCon",
                 .from = "HeatPumpWaterToAirEquationFit",
                 .where = Where::InPlaceOf,
                 .at = "Water-To-Air Heat Pump Unit 1",
                 .fields = {{"ControllingZoneOrThermostatLocation", "SPACE1-1"},
                            {"AvailabilitySchedule", "FanAndCoilAvailSched"},
                            {"AvailableSchedule", "FanAndCoilAvailSched"},
                            {"SHeatingAvailableSchedule", "FanAndCoilAvailSched"}},
                 .objects = {UnitSystemSizing("WAHP package single zone 1")}}),
          Again({.cls = "TUnitarySystem_HeatPump_WaterToAir_FanOnF",
                 .from = "HeatPumpWaterToAirEquationFit",
                 .where = Where::InPlaceOf,
                 .at = "Water-To-Air Heat Pump Unit 2",
                 .fields = {{"ControllingZoneOrThermostatLocation", "SPACE2-1"},
                            {"AvailabilitySchedule", "FanAndCoilAvailSched"},
                            {"AvailableSchedule", "FanAndCoilAvailSched"},
                            {"SHeatingAvailableSchedule", "FanAndCoilAvailSched"}},
                 .objects = {UnitSystemSizing("WAHP package single zone 2")}})}},
        {"WaterToAirZoneHeatPumps",
         {ZoneWaterToAirHeatPump("TZoneHVAC_WaterToAirHeatPump_FanCon", "3",
                                 "Zone Heat Pump Outdoor Air")}},
        {"WaterToAirCyclingZoneHeatPump",
         {ZoneWaterToAirHeatPump("TZoneHVAC_WaterToAirHeatPump_FanOnF", "2",
                                 "Cycling Heat Pump Outdoor Air")}},
        // ---- PackagedTerminalAirConditioner: a second unit in a zone that
        // has one
        {"SecondPackagedTerminals",
         {Again(
              {.cls = "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE",
               .from = "PackagedTerminalAirConditioner",
               .where = Where::InZone,
               .at = "WEST ZONE Group",
               .fields = {{"OutsideAirStreamNode", "West Second Unit Outdoor Air"}},
               .objects =
                   {{"", "Zone1Exhausts", {}, {"{new<0}"}},
                    {"", "OutsideAirInletNodes", {}, {"WEST ZONE_West Second Unit Outdoor Air"}}}}),
          Again(
              {.cls = "TZoneHVAC_PackagedTerminalAirConditioner_FOFCHE",
               .from = "PackagedTerminalAirConditioner",
               .where = Where::InZone,
               .at = "EAST ZONE Group",
               .fields = {{"OutsideAirStreamNode", "East Second Unit Outdoor Air"}},
               .objects =
                   {{"", "Zone2Exhausts", {}, {"{new<0}"}},
                    {"", "OutsideAirInletNodes", {}, {"EAST ZONE_East Second Unit Outdoor Air"}}}}),
          Again({.cls = "TZoneHVAC_PackagedTerminalHeatPump_FanCon",
                 .from = "PackagedTerminalAirConditioner",
                 .where = Where::InZone,
                 .at = "NORTH ZONE Group",
                 .fields = {{"OutsideAirStreamNode", "North Second Unit Outdoor Air"}},
                 .objects = {{"", "Zone3Exhausts", {}, {"{new<0}"}},
                             {"",
                              "OutsideAirInletNodes",
                              {},
                              {"NORTH ZONE_North Second Unit Outdoor Air"}}}})}},
        {"SecondPackagedHeatPump",
         {Again({.cls = "TZoneHVAC_PackagedTerminalHeatPump_FanOnF",
                 .from = "PackagedTerminalAirConditioner",
                 .where = Where::InZone,
                 .at = "WEST ZONE Group",
                 .fields = {{"OutsideAirStreamNode", "West Second Unit Outdoor Air"}},
                 .objects = {{"", "Zone1Exhausts", {}, {"{new<0}"}},
                             {"",
                              "OutsideAirInletNodes",
                              {},
                              {"WEST ZONE_West Second Unit Outdoor Air"}}}})}},
        {"PackagedTerminalRadiantFloor",
         {Again({.cls = "TLowTempRadiantSystem_Electric",
                 .from = "PackagedTerminalAirConditioner",
                 .where = Where::InZone,
                 .at = "NORTH ZONE Group",
                 .building = RadiantFloors,
                 .fields = {{"AvailabilitySchedule", "FanAndCoilAvailSched"},
                            {"SurfaceNameOrGroup", "Zn003:Flr001"}}})}},
        // ---- PurchAirWithDaylighting: a radiant heater beside the ideal loads,
        // the zones sized as IDF File asks
        {"PurchasedAirZones",
         {Again({.cls = "TZoneHVAC_HighTemperatureRadiant",
                 .from = "PurchAirWithDaylighting",
                 .where = Where::InZone,
                 .at = "Zones",
                 .fields = {{"AvailabilityScheduleName", "Radiant Availability"},
                            {"SurfaceGroupName", "West Walls,East Walls,North Walls"}},
                 .objects = And(And(ZoneWalls(), {Constant("Radiant Availability", "1")}),
                                {ZoneSizing("West Zone"), ZoneSizing("EAST ZONE"),
                                 ZoneSizing("NORTH ZONE")})})}},
        // ---- SmallOffice: other units of its five air loops, and its water
        {"SmallOfficeLoops",
         {Again({.cls = "TFan_Simple_ConstVolume",
                 .from = "SmallOffice",
                 .where = Where::InPlaceOf,
                 .at = "PSZ-AC:2_Fan"}),
          // A second equipment of the core's water connections.
          {.cls = "TWaterUse_Equipment",
           .from = "SmallOffice",
           .where = Where::Alone,
           .fields = FirstRow("TWaterUse_Equipment").fields,
           .objects = {{"", "Core_ZN Water Connections", {{"WaterUseEquipment2Name", "{new}"}}}},
           .output = FirstRow("TWaterUse_Equipment").output}}},
        // Heat pumps in place of the small office's cooling units, the
        // loops' gas coils and fans left as they are.
        {"SmallOfficeHeatPumps",
         {Again({.cls = "TUnitarySystem_HeatPump_AirToAir_FanCon",
                 .from = "SmallOffice",
                 .where = Where::InPlaceOf,
                 .at = "PSZ-AC:2_CoolC",
                 .fields = With(Scheduled(kHeatPumpSchedules, "HVACOperationSchd"),
                                {{"ControllingZoneOrThermostatLocation", "Perimeter_ZN_1"}}),
                 .objects = HeatPumpCurves(),
                 .output = "DX Coil Total Cooling Energy"}),
          Again({.cls = "TUnitarySystem_HeatPump_AirToAir_FanOnF",
                 .from = "SmallOffice",
                 .where = Where::InPlaceOf,
                 .at = "PSZ-AC:3_CoolC",
                 .fields = With(Scheduled(kHeatPumpSchedules, "HVACOperationSchd"),
                                {{"ControllingZoneOrThermostatLocation", "Perimeter_ZN_2"}}),
                 .output = "DX Coil Total Cooling Energy"})}},
        {"SmallOfficeMultiSpeedHeatPumps",
         {Again({.cls = "TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon",
                 .from = "SmallOffice",
                 .where = Where::InPlaceOf,
                 .at = "PSZ-AC:4_CoolC",
                 .fields = With(Scheduled(kMultiSpeedSchedules, "HVACOperationSchd"),
                                {{"ControllingZoneOrThermostatLocation", "Perimeter_ZN_3"}}),
                 .objects = HeatPumpCurves(),
                 .output = "DX Coil Total Cooling Energy"}),
          Again({.cls = "TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF",
                 .from = "SmallOffice",
                 .where = Where::InPlaceOf,
                 .at = "PSZ-AC:1_CoolC",
                 .fields = With(Scheduled(kMultiSpeedSchedules, "HVACOperationSchd"),
                                {{"ControllingZoneOrThermostatLocation", "Core_ZN"}}),
                 .objects = {Constant("CyclingFanSchedule", "0")},
                 .output = "DX Coil Total Cooling Energy"})}},
        {"SmallOfficeDesiccantSystems",
         {Again({.cls = "TDehumidifier_Desiccant_System_FanCon",
                 .from = "SmallOffice",
                 .where = Where::After,
                 .at = "PSZ-AC:2_CoolC",
                 .outlet = 1,
                 .inlet = 1,
                 .fields = {{"HeatExchangerPerformanceName", "Perimeter 1 HX Performance"}},
                 .objects = DesiccantSystemObjects("Perimeter_ZN_1", "Perimeter_ZN_1_Air Node 2",
                                                   "Perimeter 1")}),
          Again({.cls = "TDehumidifier_Desiccant_System_FanOnF",
                 .from = "SmallOffice",
                 .where = Where::After,
                 .at = "PSZ-AC:3_CoolC",
                 .outlet = 1,
                 .inlet = 1,
                 .fields = {{"HeatExchangerPerformanceName", "Perimeter 2 HX Performance"}},
                 .objects = DesiccantSystemObjects("Perimeter_ZN_2", "Perimeter_ZN_2_Air Node 3",
                                                   "Perimeter 2")})}},
        {"SmallOfficeWaterConnections",
         {{.cls = "TWaterUse_Connections",
           .from = "SmallOffice",
           .where = Where::Alone,
           .taps = {{0, "SWHSys1 Demand Splitter", "SWHSys1 Demand Mixer"}},
           .also = {{.cls = "TWaterUse_Equipment",
                     .where = Where::Alone,
                     .fields = FirstRow("TWaterUse_Equipment").fields}},
           .fields = {{"WaterUseEquipment1Name", "{also0}"}},
           .output = FirstRow("TWaterUse_Connections").output}}},
        {"SmallOfficeSupplyPlenum",
         {Again({.cls = "TZoneSupplyPlenum",
                 .from = "SmallOffice",
                 .where = Where::InPlaceOf,
                 .at = "PSZ-AC:5 Supply Air Splitter",
                 .fields = {{"ZoneName", "Attic"}, {"ZoneNodeName", "Attic Air Node"}}})}},
    });
    // The inputs with their floors filled in; a reference to the one list, as in FirstWays.
    return inputs;
}

// GoogleTest finds this by its name and by the namespace of Input when it prints a test's
// parameter. Without it a failure would show the bytes of the struct in place of a name such as
// "WarmestSecondTower".
void PrintTo(const Input& input, std::ostream* os) { *os << input.name; }

}  // namespace e2e::sweep
