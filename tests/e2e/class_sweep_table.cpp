// The class sweep's table: every class of the editor's toolbar, the shipped
// template and the place it goes in, the fields and objects typed as IDF
// File and the input checker asked, and the output variable of its own that
// shows it working; or what IDF File says of a class the engine cannot run
// as drawn.
#include <string_view>
#include <utility>

#include "class_sweep.h"
#include "engine_support.h"
#include "heat_pump_systems.h"
#include "system_drawing.h"

namespace e2e::sweep {

namespace {

// The curves of a water-cooled EIR chiller of the chiller dataset (McQuay
// WSC 471 kW), as its form imports them.
std::vector<Object> ChillerCurves() {
    const char* const biquadratic[] = {"Coeff1Constant",  "Coeff2X",         "Coeff3Xxx2",
                                       "Coeff4Y",         "Coeff5Yxx2",      "Coeff6XxY",
                                       "MinimumValueOfX", "MaximumValueOfX", "MinimumValueOfY",
                                       "MaximumValueOfY"};
    auto curve = [&](const char* name, std::vector<const char*> values) {
        Object o{"TCurve_Biquadratic", name};
        for (size_t k = 0; k < values.size(); ++k) o.props.emplace_back(biquadratic[k], values[k]);
        return o;
    };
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
    const std::string floor = "Floor,\r\n    FLOOR SLAB 8 IN,",
                      radiant = "Floor,\r\n    Radiant Slab,";
    for (size_t at = 0; (at = building.find(floor, at)) != std::string::npos; at += radiant.size())
        building.replace(at, floor.size(), radiant);
    return building +
           "\r\nConstruction:InternalSource,Radiant Slab,1,1,1,0.15,C12 - 2 IN HW CONCRETE,"
           "C10 - 8 IN HW CONCRETE;\r\n";
}

// The building with the refrigerant R22's properties, which a
// parameter-estimation heat pump reads, as the water-loop heat pump
// template's building has them.
std::string WithR22(std::string building) {
    const std::string shipped = Slurp(std::filesystem::path(SOLWICK_SOURCE_DIR) /
                                      "data/Template/5ZoneWaterLoopHeatPump/BDL/"
                                      "5ZoneWaterLoopHeatPump.bdl");
    const size_t from = shipped.find("FluidProperties:Name,");
    const size_t last = shipped.rfind("FluidProperties:");
    const size_t to = last == std::string::npos ? last : shipped.find(';', last);
    if (from == std::string::npos || to == std::string::npos) return building;
    return building + "\r\n" + shipped.substr(from, to + 1 - from) + "\r\n";
}

// The building with a concrete slab of a tube layer after its first layer,
// as a surface ground heat exchanger names.
std::string WithExchangerSlab(std::string building) {
    return building + "\r\nConstruction:InternalSource,Exchanger Slab,1,1,1,0.3,CC03,CC03;\r\n";
}

// A water-to-water heat pump's ports in place of a chiller's and of a
// boiler's.
Values ChillerToHeatPump() {
    return {{"PlantSideInletNode", "LoadSideInletNode"},
            {"PlantSideOutletNode", "LoadSideOutletNode"},
            {"CondenserSideInletNode", "SourceSideInletNode"},
            {"CondenserSideOutletNode", "SourceSideOutletNode"}};
}
Values BoilerToHeatPump() {
    return {{"BoilerWaterInletNode", "LoadSideInletNode"},
            {"BoilerWaterOutletNode", "LoadSideOutletNode"}};
}

// A ground source for a heating water-to-water heat pump on 5ZoneWarmest's
// condenser loop: a vertical ground heat exchanger in place of its tower
// (which cannot warm the loop in winter), and the loop's pump, idle from
// January to March, run all year.
Also GroundSource() {
    return {.cls = "TGroundHeatExchanger_Vertical",
            .where = Where::InPlaceOf,
            .at = "Central Tower",
            .fields = EquationFitGroundExchanger(),
            .objects = {{"", "Cond Circ Pump", {{"PumpFlowRateScheduleName", "PlantOnSched"}}}}};
}

// The hot water loop held at 45 C, which a heat pump reaches, in place of
// the boiler's 82 C.
std::vector<Object> HeatPumpHotWater() {
    const std::string schedule = "Heat Pump Hot Water Temp Schedule";
    return {{"TSchedule_Compact",
             schedule,
             {{"ScheduleType", "Temperature"}},
             {"Through: 12/31", "For: AllDays", "Until: 24:00,45"}},
            {"", "Hot Water Loop Setpoint Manager", {{"ScheduleName", schedule}}},
            {"", "Central Boiler Setpoint Manager", {{"ScheduleName", schedule}}}};
}

// A parameter-estimation water-to-water heat pump's parameters.
Values EstimationHeatPump() {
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
    const std::string season = winterOnly ? "Free Cooling Season" : "PlantOnSched";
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
    const char* const humidity[] = {"RegenerationInletAirHumidityRatioForHumidityRatioE",
                                    "RegenerationInletAirTemperatureForHumidityRatioEquation",
                                    "ProcessInletAirHumidityRatioForHumidityRatioEquation",
                                    "ProcessInletAirTemperatureForHumidityRatioEquation",
                                    "RegenerationAirVelocityForHumidityRatioEquation",
                                    "RegenerationOutletAirHumidityRatioForHumidityRatioE",
                                    "RegenerationInletAirRelativeHumidityForHumidityRatioE",
                                    "ProcessInletAirRelativeHumidityForHumidityRatioEquation"};
    struct Equation {
        const char* coefficient;
        std::vector<const char*> values;
        const char* const* limits;
        std::pair<const char*, const char*> outlet;
    };
    const Equation equations[] = {{"Coeff#ForTemperatureEquation",
                                   {"0", "0", "0.5", "0", "0", "0.5", "0", "0"},
                                   temperature,
                                   {"-30", "60"}},
                                  {"Coeff#ForHumidityRatioEquation",
                                   {"0", "1", "0", "0", "0.3", "0", "0", "0"},
                                   humidity,
                                   {"0", "0.03"}}};
    for (const Equation& e : equations) {
        for (size_t k = 0; k < e.values.size(); ++k) {
            std::string prop = e.coefficient;
            prop.replace(prop.find('#'), 1, std::to_string(k + 1));
            o.props.emplace_back(prop, e.values[k]);
        }
        const std::pair<const char*, const char*> ranges[] = {
            {"0", "0.03"}, {"-30", "60"}, {"0", "0.03"}, {"-30", "60"},
            {"0.1", "6"},  e.outlet,      {"0", "100"},  {"0", "100"}};
        for (size_t k = 0; k < std::size(ranges); ++k) {
            o.props.emplace_back(std::string("Minimum") + e.limits[k], ranges[k].first);
            o.props.emplace_back(std::string("Maximum") + e.limits[k], ranges[k].second);
        }
    }
    return o;
}

// A desiccant system's fields: the template's schedule and cooling coil
// curves, its own outlet as its sensor node.
Values DesiccantSystem() {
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
    const char* const curves[][2] = {
        {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName", "CapFT"},
        {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName", "CapFF"},
        {"CoolingEnergyInputRatioFunctionofTemperatureCurveName", "EIRFT"},
        {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName", "EIRFFF"},
        {"CoolingPartLoadFractionCorrelationCurveName", "PLR"}};
    for (const auto& [prop, curve] : curves)
        fields.emplace_back(prop, std::string("PSZ-AC:1_CoolCStandard10Ton_") + curve);
    return fields;
}

// What a desiccant system needs made: its regeneration air from outdoors,
// its exchanger's performance, a humidistat of the zone its air loop serves
// (at 30 %, below the core's 44 % on the cooling design day) and a maximum
// humidity setpoint at its sensor node, and a temperature
// setpoint at its cooling coil's outlet, where IDF File names one missing.
std::vector<Object> DesiccantSystemObjects() {
    return {
        {"TOutsideAirNode", "{new<0}", {{"HeightAboveGround", "-1"}}},
        DesiccantPerformance("HX Performance"),
        Constant("Core Humidity Setpoint", "30"),
        {"TZoneControl_Humidistat",
         "Core Humidistat",
         {{"ZoneName", "Core_ZN"}, {"RelativeHumiditySchedualeEName", "Core Humidity Setpoint"}}},
        {"TSetPointManager_SingleZoneMaxHum",
         "Desiccant Setpoint",
         {{"NameOfTheSetPointNodeOrNodeList", "{new>1}"},
          {"ControlZoneAirNodeName", "Core_ZN_Air Node 1"}}},
        Constant("Desiccant Coil Temperature", "12"),
        {"TSetPointManager_Schedule",
         "Desiccant Coil Setpoint",
         {{"ControlVariable", "Temperature"},
          {"ScheduleName", "Desiccant Coil Temperature"},
          {"NameOfTheSetPointNodeOrNodeList", "{new}_CoolingAirOutletNodeName"}}}};
}

// A desiccant wheel's fields, the template's schedule, and `more`.
Values DesiccantWheel(Values more) {
    Values fields = {
        {"AvailabilityScheduleName", "ALWAYS_ON"}, {"NominalProcessAirFlowRate", "0.3"},
        {"NominalProcessAirVelocity", "3.0"},      {"LeavingMaximumHumidityRatioSetpoint", "0.007"},
        {"FanAvailableSchedule", "ALWAYS_ON"},     {"DeltaPressure", "600"},
        {"CoilAvailableSchedule", "ALWAYS_ON"},    {"NominalCapacityoftheCoil", "40000"}};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// The wheel's regeneration fan drawing outdoor air.
Object WheelRegenerationOutdoorAir() {
    return {"TOutsideAirNode", "{new<1}", {{"HeightAboveGround", "-1"}}};
}

// A constant-fan wheel's user curves (the default model takes only a
// variable-volume fan): a plain wheel's, its process air 15 K warmer and
// 40 % drier, 5 MJ to regenerate a kilogram of water at 3 m/s, whatever
// the velocity.
Values WheelUserCurves() {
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
std::vector<Object> WheelCurves() {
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
    for (const char* name : {"Ice Discharging Curve", "Ice Charging Curve"})
        building += std::string("\r\nCurve:QuadraticLinear,") + name +
                    ",0.0,0.09,-0.15,0.612,-0.324,-0.216,0.0,1.0,0.0,9.9;\r\n";
    return building;
}

// A chilled water tank charged through the chilled water loop's demand side
// and discharged on its supply side, first on the loop's cooling list; its
// size, as IDF File asks, and what IDF File names.
Row ChilledWaterTank(const std::string& cls, const std::string& type, Values fields) {
    fields.insert(fields.end(), {{"SetpointTemperatureScheduleName", "CW Loop Temp Schedule"},
                                 {"NominalCoolingCapacity", "20000"},
                                 {"AmbientTemperatureIndicator", "Zone"},
                                 {"AmbientTemperatureZoneName", "SPACE5-1"},
                                 {"UseSideAvailabilityScheduleName", "PlantOnSched"},
                                 {"SourceSideAvailabilityScheduleName", "PlantOnSched"}});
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

std::vector<Object> And(std::vector<Object> a, const std::vector<Object>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A radiant surface group of surfaces, each of an equal share.
Object SurfaceGroup(const std::string& name, const std::vector<std::string>& surfaces) {
    Object group{"TRadiantSystemSurfaceGroup", name};
    for (const std::string& s : surfaces)
        group.cells.insert(group.cells.end(), {s, std::to_string(1.0 / surfaces.size())});
    return group;
}

// The walls of the west zone of the packaged terminal template's building.
Object WestWalls() { return SurfaceGroup("West Walls", {"Zn001:Wall001", "Zn001:Wall002"}); }

// The walls of each of the fan coil template's zones.
std::vector<Object> ZoneWalls() {
    return {SurfaceGroup("West Walls", {"Zn001:Wall001", "Zn001:Wall002"}),
            SurfaceGroup("East Walls", {"Zn002:Wall001", "Zn002:Wall002"}),
            SurfaceGroup("North Walls", {"Zn003:Wall001", "Zn003:Wall002"})};
}

// A flat-plate collector on the south slope of the small office's attic
// roof, with a listed collector's test data (2.97 m2, water, linear).
Values SolarCollector() {
    return {{"SurfaceName", "Attic_roof_south"},
            {"GrossArea", "2.9646"},
            {"TestVolumetricFlowRate", "0.0000388"},
            {"TestCorrelationType", "Inlet"},
            {"Coefficient1OfEfficiencyEquation", "0.691"},
            {"Coefficient2OfEfficiencyEquation", "-3.396"}};
}

// A temperature schedule of one value all year.
Object Temperature(const std::string& name, const std::string& value) {
    return {"TSchedule_Compact",
            name,
            {{"ScheduleType", "Temperature"}},
            {"Through: 12/31", "For: AllDays", "Until: 24:00," + value}};
}

// An indirect absorption chiller in place of the 5ZoneWarmest template's:
// its sizes, its generator's curve (made as the object below) and its
// condenser flow.
Values IndirectAbsorption() {
    return {{"NominalCapacity", "autosize"},
            {"NominalPumpingPower", "autosize"},
            {"GeneratorHeatInputFunctionofPartLoadRatioCurveName", "Generator Heat Input"},
            {"DesignCondenserWaterFlowRate", "0.0032"}};
}
Object GeneratorHeatInput() {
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
    auto at = [](const std::string& id, const char* port) { return "{" + id + port + "}"; };
    const std::string boilerOut = at(boiler, ">0");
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
Values ChillerHeater() {
    Values v = {{"NominalCoolingCapacity", "autosize"},
                {"DesignCondenserVolumetricWaterFlowRate", "autosize"},
                {"FuelType", "NaturalGas"}};
    for (const auto& c : kChillerHeaterCurves) v.emplace_back(c[0], c[0]);
    return v;
}
std::vector<Object> ChillerHeaterCurves() {
    std::vector<Object> curves;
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
    auto quadratic = [](const char* name, std::vector<const char*> c) {
        return Object{"TCurve_Quadratic",
                      name,
                      {{"Coeff1Constant", c[0]},
                       {"Coeff2X", c[1]},
                       {"Coeff3Xxx2", c[2]},
                       {"MinimumValueOfX", c[3]},
                       {"MaximumValueOfX", c[4]}}};
    };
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
    std::vector<Row> rows;
    for (const Row& row : table) {
        rows.push_back(row);
        for (const auto& [cls, as] : kRunAs)
            if (rows.back().cls == as) {
                Row same = rows.back();
                same.cls = cls;
                rows.push_back(std::move(same));
                break;
            }
    }
    return rows;
}

}  // namespace

const std::vector<Row>& Rows() {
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
                    {"ZoneEquipmentListName", "Equipment"},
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
         .output = "Pump Electric Consumption"},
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
    static const std::vector<Row> rows = WithRunAs(table);
    return rows;
}

void PrintTo(const Row& row, std::ostream* os) { *os << row.cls; }

}  // namespace e2e::sweep
