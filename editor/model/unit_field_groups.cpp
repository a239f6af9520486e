#include "editor/model/unit_field_groups.h"

#include <stdexcept>

namespace plenarium {

Fields::Fields(std::initializer_list<PropSpec> props) {
    items_.reserve(props.size());
    for (const PropSpec& p : props) items_.emplace_back(p.name, p.defaultText);
}

Fields& Fields::operator+=(const Fields& more) {
    items_.insert(items_.end(), more.items_.begin(), more.items_.end());
    return *this;
}

Fields Fields::Numbered(std::string_view stem, int first, int last) {
    Fields f;
    for (int n = first; n <= last; ++n)
        f.items_.emplace_back(std::string(stem) + std::to_string(n), std::string());
    return f;
}

Fields Fields::ForEachSpeed(const Fields& speed1, int count) {
    constexpr std::string_view kMark = "Speed1";
    Fields f;
    for (int n = 1; n <= count; ++n) {
        for (const auto& [name, def] : speed1.items_) {
            std::string named = name;
            size_t at = named.find(kMark);
            if (at == std::string::npos)
                throw std::logic_error("speed block property " + name + " has no Speed1");
            named.replace(at, kMark.size(), "Speed" + std::to_string(n));
            f.items_.emplace_back(std::move(named), def);
        }
    }
    return f;
}

Fields Fields::WithoutDefaults() const {
    Fields f = *this;
    for (auto& item : f.items_) item.second.clear();
    return f;
}

std::vector<PropSpec> Fields::Specs() const {
    std::vector<PropSpec> specs;
    specs.reserve(items_.size());
    for (const auto& [name, def] : items_) specs.push_back({name, def});
    return specs;
}

Fields FanGroup(std::string_view namePrefix, std::string_view fieldPrefix) {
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

Fields DxCoolingGroup(DxRatioName ratioName) {
    std::string_view ratio =
        ratioName == DxRatioName::Lat
            ? "CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLat"
            : "CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLaten";
    return {{"UnitCoolingName"},
            {"CoolingAvailabilityScheduleName"},
            {"CoolingRatedTotalCoolingCapacity"},
            {"CoolingRatedSensibleHeatRatio"},
            {"CoolingRatedCOP", "3"},
            {"CoolingRatedAirFlowRate", "773.3"},
            {"CoolingRatedEvaporatorFanPowerPerVolumeFlowRate"},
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
            {"CoolingEvaporativeCondenserAirFlowRate", "0"},
            {"CoolingEvaporativeCondenserPumpRatedPowerConsumption", "0"},
            {"CoolingCrankcaseHeaterCapacity", "10"},
            {"CoolingMaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperat"},
            {"CoolingSupplyWaterStorageTankName"},
            {"CoolingCondensateCollectionWaterStorageTankName"},
            {"CoolingBasinHeaterCapacity", "0"},
            {"CoolingBasinHeaterSetpointTemperature", "2"},
            {"CoolingBasinHeaterOperatingScheduleName"}};
}

Fields DxHeatingGroup() {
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

Fields HotWaterHeatingGroup() {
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
Fields ElectricCoilFields(std::string_view s) {
    std::string h = std::string(s) + "Heating";
    return {{"Unit" + h + "CoilName"},        {h + "AvailableSchedule"},
            {h + "EfficiencyoftheCoil", "1"}, {h + "NominalCapacityoftheCoil"},
            {h + "CoilAirInletNode"},         {h + "CoilAirOutletNode"},
            {h + "CoilTempSetpointNode"}};
}

}  // namespace

Fields ElectricHeatingGroup() { return ElectricCoilFields(""); }

Fields SupplementalHeatingGroup() { return ElectricCoilFields("S"); }

Fields OutdoorAirMixerGroup() {
    return {{"UnitOutsideAirMixerName"},
            {"MixedAirNode"},
            {"OutsideAirStreamNode"},
            {"ReliefAirStreamNode"},
            {"ReturnAirStreamNode"}};
}

Fields WaterToAirCoolingGroup() {
    return Fields{{"UnitCoolingNameofCoil"},
                  {"CoolingCoilWaterInletNodeName"},
                  {"CoolingCoilWaterOutletNodeName"},
                  {"CoolingCoilAirInletNodeName"},
                  {"CoolingCoilAirOutletNodeName"},
                  {"CoolingRatedAirVolumetricFlowRate"},
                  {"CoolingRatedWaterVolumetricFlowRate"},
                  {"CoolingRatedTotalCoolingCapacity"},
                  {"CoolingRatedSensibleCoolingCapacity"},
                  {"CoolingRatedCoolingPowerConsumption"}} +
           Fields::Numbered("CoolingTotalCoolingCapacityCoefficient", 1, 5) +
           Fields::Numbered("CoolingSensibleCoolingCapacityCoefficient", 1, 6) +
           Fields::Numbered("CoolingPowerConsumptionCoefficient", 1, 5) +
           Fields{{"CoolingNominalTimeforCondensateRemovaltoBegin", "0"},
                  {"CoolingRatioofInitialMoistureEvaporationRateandSCapacity", "0"}};
}

Fields WaterToAirHeatingGroup() {
    return Fields{{"UnitHeatingNameofCoil"},
                  {"HeatingCoilWaterInletNodeName"},
                  {"HeatingCoilWaterOutletNodeName"},
                  {"HeatingCoilAirInletNodeName"},
                  {"HeatingCoilAirOutletNodeName"},
                  {"HeatingRatedAirVolumetricFlowRate"},
                  {"HeatingRatedWaterVolumetricFlowRate"},
                  {"HeatingRatedHeatingCapacity"},
                  {"HeatingRatedHeatingPowerConsumption"}} +
           Fields::Numbered("HeatingCapacityCoefficient", 1, 5) +
           Fields::Numbered("HeatingPowerConsumptionCoefficient", 1, 5);
}

}  // namespace plenarium
