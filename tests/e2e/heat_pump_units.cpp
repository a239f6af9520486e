#include "heat_pump_units.h"

namespace e2e {

const char* const kCoolingCop = "7.007757577";
const char* const kHeatingCop = "3.167053691";
const std::vector<std::string> kCoolingCoefficients = {
    "-0.68126221", "1.99529297",  "-0.93611888", "0.02081177",  "0.008438868", "2.24209455",
    "7.28913391",  "-9.06079896", "-0.36729404", "0.218826161", "0.00901534",  "-3.20456384",
    "0.47656454",  "3.16734236",  "0.10244637",  "-0.038132556"};
const std::vector<std::string> kHeatingCoefficients = {
    "-5.50102734", "-0.96688754", "7.70755007", "0.031928881", "0.028112522",
    "-7.47517858", "6.40876653",  "1.99711665", "-0.050682973", "0.011385145"};

Part HeatPumpUnit(const std::string& id, const WaterToAirUnit& u, int x, int y) {
    Fields f = {{"HeatPumpName", u.name},
                {"AvailabilitySchedule", u.schedule},
                {"DesignAirFlowRateThroughTheHeatPump", u.airFlow},
                {"ControllingZoneOrThermostatLocation", u.zone},
                {"FractionOfTheTotalVolumeFlowThatGoesThroughTheControllingZone", "1.0"},
                {"HeatingConvergence", "0.001"},
                {"CoolingCoilConvergence", "0.001"},
                {"MaximumONOFFCyclingRate", "2.5"},
                {"HeatPumpTimeConstant", "60"},
                {"FractionOfOnCyclePowerUse", "0.01"},
                {"HeatPumpFanDelayTime", "60"},
                {"MaximumSupplyAirTemperatureFromHeatPumpSupplementalHeater",
                 u.maxSupplyTemperature},
                {"MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation",
                 u.maxOutdoorTemperature},
                {"NodeNameOfOutdoorDryBulbTemperatureSensor", u.outdoorSensor},
                // The fan's operating mode schedule, typed in the list's place.
                {"HeatPumpOperatingMode", u.fanMode},
                // The on/off fan: the example's; the engine's subcategory.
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
    const char* const cooling[] = {"CoolingTotalCoolingCapacityCoefficient",
                                   "CoolingSensibleCoolingCapacityCoefficient",
                                   "CoolingPowerConsumptionCoefficient"};
    const int coolingCounts[] = {5, 6, 5};
    for (size_t g = 0, k = 0; g < 3; ++g)
        for (int n = 1; n <= coolingCounts[g]; ++n)
            f.push_back({cooling[g] + std::to_string(n), kCoolingCoefficients[k++]});
    for (int n = 1; n <= 5; ++n) {
        f.push_back({"HeatingCapacityCoefficient" + std::to_string(n),
                     kHeatingCoefficients[static_cast<size_t>(n - 1)]});
        f.push_back({"HeatingPowerConsumptionCoefficient" + std::to_string(n),
                     kHeatingCoefficients[static_cast<size_t>(n + 4)]});
    }
    return {id, "TUnitarySystem_HeatPump_WaterToAir_FanOnF", x, y - 16, {f}};
}

std::vector<Branch> CoilBranches(const std::string& id, const WaterToAirUnit& u,
                                 const std::string& coolingBranch,
                                 const std::string& heatingBranch, const std::string& control) {
    return {{coolingBranch,
             {{"Coil:Cooling:WaterToAirHeatPump:EquationFit", id, 1, control, u.coolingCoil}}},
            {heatingBranch,
             {{"Coil:Heating:WaterToAirHeatPump:EquationFit", id, 2, control, u.heatingCoil}}}};
}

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
    s.parts.push_back({id + "zone", "TControlledZoneEquipConfiguration", x + 288, y - 16,
                       ZoneGroup(z.group, {z.zone},
                                 {{"ZoneEquipmentListName", z.equipment},
                                  {"ZoneAirExhaustNodes", ""},
                                  {"ZoneAirNodeName", z.airNode},
                                  {"ZoneReturnAirNodeName", z.returnNode}}),
                       true});
    s.parts.push_back({id + "mixer",
                       "TZoneMixer",
                       x + 432,
                       y + 16,
                       {{{"MixerName", z.mixer}, {"InNum", "1"}, {"OutletNodeName", z.mixerOutlet}}},
                       true});
    s.wires.insert(s.wires.end(), {{id + "splitter", 0, id + "terminal", 0},
                                   {id + "terminal", 0, id + "zone", 0},
                                   {id + "zone", 0, id + "mixer", 0}});
    s.after.push_back(
        {"ZoneEquipmentLists",
         {{{"Name", z.equipment}}, {{"AirTerminal:SingleDuct:Uncontrolled", z.terminal, "1", "1"}}}});
    s.after.push_back({"NodeLists", {{{"NodeListName", z.inlets}}, {{Out(id + "terminal")}}}});
    s.after.push_back({"", {{{"ZoneAirInletNodes", z.inlets}}}, id + "zone"});
    s.after.push_back({"AirLoopHVAC_SupplyPaths",
                       {{{"Name", z.supplyPath}, {"SupplyAirPathInletNodeName", In(id + "splitter")}},
                        {{"AirLoopHVAC:ZoneSplitter", z.splitter}}}});
    s.after.push_back({"AirLoopHVAC_ReturnPaths",
                       {{{"Name", z.returnPath}, {"ReturnAirPathOutletNodeName", Out(id + "mixer")}},
                        {{"AirLoopHVAC:ZoneMixer", z.mixer}}}});
}

Made ZoneSizing(const std::string& zone, const std::string& coolingHumidity,
                const std::string& heatingHumidity) {
    return {"ZoneSizings", {{{"NameOfAZone", zone},
                             {"ZoneCoolingDesignSupplyAirTemperature", "14."},
                             {"ZoneHeatingDesignSupplyAirTemperature", "50."},
                             {"ZoneCoolingDesignSupplyAirHumidityRatio", coolingHumidity},
                             {"ZoneHeatingDesignSupplyAirHumidityRatio", heatingHumidity},
                             {"OutsideAirMethod", "flow/person"},
                             {"OutsideAirFlowPerPerson", "0.00944"},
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
