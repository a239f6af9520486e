/*
 * Builds the property lists of an air-side unit's components, which a data class appends to its
 * own leading fields with +. Each function returns a new PropsBuilder and keeps no state, so the
 * calls can come in whatever order the class needs. The order of entries becomes the field order
 * of the class, and the second string of an entry, where there is one, is its default. The fan and
 * the electric coil build their names from a prefix, so one class can hold two of them without a
 * repeated property name.
 */
#include "editor/model/unit_field_groups.h"

namespace plenarium {

// The two prefixes act on different fields: namePrefix goes on the fan's name alone, fieldPrefix
// on the other nine. With the default arguments the name is "UnitFanName" while the inlet is plain
// "FanInletNode", which is the spelling the heat pumps' shared pairs and ports use.
PropsBuilder FanGroup(std::string_view namePrefix, std::string_view fieldPrefix) {
    // The copy is needed because a string_view cannot be joined to a literal with +.
    std::string p(fieldPrefix);
    return {{std::string(namePrefix) + "FanName"},
            {p + "AvailableSchedule"},
            {p + "FanTotalEfficiency"},
            {p + "DeltaPressure"},
            {p + "MaxFlowRate"},
            {p + "MotorEfficiency"},
            {p + "MotorInAirstreamFraction"},
            {p + "FanInletNode"},
            {p + "FanOutletNode"},
            {p + "EndUseSubcategory", "General"}};
}

// The argument changes the spelling of one property and nothing else; order and defaults are the
// same for both. Code that looks the sixteenth property up by name must use the spelling its class
// was built with.
PropsBuilder DxCoolingGroup(DxRatioName ratioName) {
    std::string_view ratio =
        ratioName == DxRatioName::Lat
            ? "CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLat"
            : "CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLaten";
    // The coil's own name comes first, and a class shares it with its CoolingCoilName. Entries
    // without a second string start with no default; a class that wants none at all calls
    // WithoutDefaults on the result.
    return {{"UnitCoolingName"},
            {"CoolingAvailabilityScheduleName"},
            {"CoolingRatedTotalCoolingCapacity"},
            {"CoolingRatedSensibleHeatRatio"},
            {"CoolingRatedCOP", "3"},
            {"CoolingRatedAirFlowRate"},
            {"CoolingRatedEvaporatorFanPowerPerVolumeFlowRate", "773.3"},
            {"CoolingAirInletNodeName"},
            {"CoolingAirOutletNodeName"},
            {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName"},
            {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName"},
            {"CoolingEnergyInputRatioFunctionofTemperatureCurveName"},
            {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName"},
            {"CoolingPartLoadFractionCorrelationCurveName"},
            {"CoolingNominalTimeforCondensateRemovaltoBegin", "0"},
            {ratio, "0"},
            {"CoolingMaximumCyclingRate", "0"},
            {"CoolingLatentCapacityTimeConstant", "0"},
            {"CoolingCondenserAirInletNodeName"},
            {"CoolingCondenserType", "AirCooled"},
            {"CoolingEvaporativeCondenserEffectiveness", "0.9"},
            {"CoolingEvaporativeCondenserAirFlowRate", "autosize"},
            {"CoolingEvaporativeCondenserPumpRatedPowerConsumption", "0"},
            {"CoolingCrankcaseHeaterCapacity", "10"},
            {"CoolingMaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperat"},
            {"CoolingSupplyWaterStorageTankName"},
            {"CoolingCondensateCollectionWaterStorageTankName"},
            {"CoolingBasinHeaterCapacity", "0"},
            {"CoolingBasinHeaterSetpointTemperature", "2"},
            {"CoolingBasinHeaterOperatingScheduleName"}};
}

// Node names here read "HeatingAirInletNodeName", without "Coil", unlike those of the hot-water,
// electric and water-to-air groups. A shared pair or port must copy the spelling of the group its
// class really uses.
PropsBuilder DxHeatingGroup() {
    return {{"UnitHeatingName"},
            {"HeatingAvailabilityScheduleName"},
            {"HeatingRatedTotalHeatingCapacity"},
            {"HeatingRatedCOP", "3"},
            {"HeatingRatedAirFlowRate"},
            {"HeatingAirInletNodeName"},
            {"HeatingAirOutletNodeName"},
            {"HeatingTotalHeatingCapacityFunctionofTemperatureCurveName"},
            {"HeatingTotalHeatingCapacityFunctionofFlowFractionCurveName"},
            {"HeatingEnergyInputRatioFunctionofTemperatureCurveName"},
            {"HeatingEnergyInputRatioFunctionofFlowFractionCurveName"},
            {"HeatingPartLoadFractionCorrelationCurveName"},
            {"HeatingDefrostEnergyInputRatioFunctionofTemperatureCurveName"},
            {"HeatingMinimumOutdoorDryBulbTemperatureforCompressorOperation", "-8"},
            {"HeatingMaximumOutdoorDryBulbTemperatureforDefrostOperation", "5"},
            {"HeatingCrankcaseHeaterCapacity", "0"},
            {"HeatingMaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperat", "10"},
            {"HeatingDefrostStrategy", "ReverseCycle"},
            {"HeatingDefrostControl", "Timed"},
            {"HeatingDefrostTimePeriodFraction", "0.058333"},
            {"HeatingResistiveDefrostHeaterCapacity", "0.0"}};
}

// The default input method is the one by UA and water flow, yet those two fields start without a
// value. The design temperatures describe water cooling from 82.2 to 71.1, a drop of 11.1, while
// air warms from 16.6 to 32.2, a rise of 15.6. Four names, among them UnitHeatingCoilName, also
// occur in the electric group, so a class takes one group or the other.
PropsBuilder HotWaterHeatingGroup() {
    return {{"UnitHeatingCoilName"},
            {"HeatingAvailableSchedule"},
            {"HeatingUAOfTheCoil"},
            {"HeatingMaxWaterFlowRateOfCoil"},
            {"HeatingCoilWaterInletNode"},
            {"HeatingCoilWaterOutletNode"},
            {"HeatingCoilAirInletNode"},
            {"HeatingCoilAirOutletNode"},
            {"HeatingCoilPerformanceInputMethod", "UFactorTimesAreaAndDesignWaterFlowRate"},
            {"HeatingNominalCapacity"},
            {"HeatingDesignInletWaterTemperature", "82.2"},
            {"HeatingDesignInletAirTemperature", "16.6"},
            {"HeatingDesignOutletWaterTemperature", "71.1"},
            {"HeatingDesignOutletAirTemperature", "32.2"},
            {"HeatingRatedRatioforAirandWaterConvection", "0.5"}};
}

namespace {

// The electric coil's fields; the supplemental heater has "S" before
// "Heating" in every name.
PropsBuilder ElectricCoilFields(std::string_view s) {
    // With "" the stem is "Heating" and the coil's name is "UnitHeatingCoilName"; with "S" they
    // are "SHeating" and "UnitSHeatingCoilName". The prefix thus lands after "Unit", not at the
    // front of the name.
    std::string h = std::string(s) + "Heating";
    return {{"Unit" + h + "CoilName"},        {h + "AvailableSchedule"},
            {h + "EfficiencyoftheCoil", "1"}, {h + "NominalCapacityoftheCoil"},
            {h + "CoilAirInletNode"},         {h + "CoilAirOutletNode"},
            {h + "CoilTempSetpointNode"}};
}

}  // namespace

PropsBuilder ElectricHeatingGroup() { return ElectricCoilFields(""); }

// Because of the "S", this group can follow another heating coil's group in the same class, as it
// does in the heat pumps.
PropsBuilder SupplementalHeatingGroup() { return ElectricCoilFields("S"); }

// Heating and cooling start from the same four values. Effectiveness is higher at the lower
// airflow: sensible goes from 0.76 at 100 to 0.81 at 75, latent from 0.68 to 0.73.
PropsBuilder PlateEffectivenessGroup() {
    return {{"SensibleEffectivenessAt100AirflowHeatingCondition", "0.76"},
            {"LatentEffectivenessAt100AirflowHeatingCondition", "0.68"},
            {"SensibleEffectivenessAt75AirflowHeatingCondition", "0.81"},
            {"LatentEffectivenessAt75AirflowHeatingCondition", "0.73"},
            {"SensibleEffectivenessAt100AirflowCoolingCondition", "0.76"},
            {"LatentEffectivenessAt100AirflowCoolingCondition", "0.68"},
            {"SensibleEffectivenessAt75AirflowCoolingCondition", "0.81"},
            {"LatentEffectivenessAt75AirflowCoolingCondition", "0.73"}};
}

// Frost control starts as "None", but the threshold and the two time fractions still get values,
// so they are filled in when another type is chosen.
PropsBuilder ExchangerControlGroup() {
    return {{"NominalElectricPower", "0"},
            {"SupplyAirOutletTemperatureControl", "No"},
            {"HeatExchangerType", "Plate"},
            {"FrostControlType", "None"},
            {"ThresholdTemperature", "1.7"},
            {"InitialDefrostTimeFraction", "0.083"},
            {"RateOfDefrostTimeFractionIncrease", "0.012"},
            {"EconomizerLockout", "Yes"}};
}

// One name and four air nodes, none with a default.
PropsBuilder OutdoorAirMixerGroup() {
    return {{"UnitOutsideAirMixerName"},
            {"MixedAirNode"},
            {"OutsideAirStreamNode"},
            {"ReliefAirStreamNode"},
            {"ReturnAirStreamNode"}};
}

// The operands of + are joined in field order: 10 named fields, 5 + 6 + 5 numbered coefficients,
// then 2 more, 28 in all. Only the sensible capacity has a sixth coefficient. Some names, such as
// CoolingRatedTotalCoolingCapacity, also occur in the DX cooling group, so the two groups are
// alternatives within a class.
PropsBuilder WaterToAirCoolingGroup() {
    return PropsBuilder{{"UnitCoolingNameofCoil"},
                        {"CoolingCoilWaterInletNodeName"},
                        {"CoolingCoilWaterOutletNodeName"},
                        {"CoolingCoilAirInletNodeName"},
                        {"CoolingCoilAirOutletNodeName"},
                        {"CoolingRatedAirVolumetricFlowRate"},
                        {"CoolingRatedWaterVolumetricFlowRate"},
                        {"CoolingRatedTotalCoolingCapacity"},
                        {"CoolingRatedSensibleCoolingCapacity"},
                        {"CoolingRatedCoolingPowerConsumption"}} +
           PropsBuilder().Series("CoolingTotalCoolingCapacityCoefficient#", 1, 5) +
           PropsBuilder().Series("CoolingSensibleCoolingCapacityCoefficient#", 1, 6) +
           PropsBuilder().Series("CoolingPowerConsumptionCoefficient#", 1, 5) +
           PropsBuilder{{"CoolingNominalTimeforCondensateRemovaltoBegin", "0"},
                        {"CoolingRatioofInitialMoistureEvaporationRateandSCapacity", "0"}};
}

// Nine named fields and two runs of five coefficients give 19. The air nodes end in "NodeName",
// where the electric coil's end in "Node".
PropsBuilder WaterToAirHeatingGroup() {
    return PropsBuilder{{"UnitHeatingNameofCoil"},
                        {"HeatingCoilWaterInletNodeName"},
                        {"HeatingCoilWaterOutletNodeName"},
                        {"HeatingCoilAirInletNodeName"},
                        {"HeatingCoilAirOutletNodeName"},
                        {"HeatingRatedAirVolumetricFlowRate"},
                        {"HeatingRatedWaterVolumetricFlowRate"},
                        {"HeatingRatedHeatingCapacity"},
                        {"HeatingRatedHeatingPowerConsumption"}} +
           PropsBuilder().Series("HeatingCapacityCoefficient#", 1, 5) +
           PropsBuilder().Series("HeatingPowerConsumptionCoefficient#", 1, 5);
}

}  // namespace plenarium
