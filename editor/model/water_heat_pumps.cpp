// Water-to-water heat pumps (equation fit and parameter estimation, cooling
// and heating) and the heat-pump water heater, which only project files
// create.
#include "editor/model/families.h"
#include "editor/model/prop_builder.h"

namespace plenarium {

namespace {
constexpr DataKind D = DataKind::Device;
}

void RegisterWaterHeatPumps(ClassCatalog& c) {
    PropsBuilder cooling{{"WaterToWaterHeatPumpName"},
                         {"SourceSideInletNode"},
                         {"SourceSideOutletNode"},
                         {"LoadSideInletNode"},
                         {"LoadSideOutletNode"},
                         {"RatedLoadSideVolumetricFlowRate"},
                         {"RatedSourceSideVolumetricFlowRate"},
                         {"RatedCoolingCapacity"},
                         {"RatedCoolingPowerConsumption"}};
    cooling.Series("CoolingCapacityCoefficient#", 1, 5)
        .Series("CoolingCompressorPowerCoefficient#", 1, 5)
        .Add({{"HeatPumpUnitsCycleTime", "0.1"}});
    c.Add({.name = "DHeatPump_WaterToWater_EquationFit_Cooling",
           .base = "DHeatPump",
           .kind = D,
           .nameProp = "WaterToWaterHeatPumpName",
           .props = cooling.Specs()});

    PropsBuilder heating{{"WaterToWaterHeatPumpName"},
                         {"SourceSideInletNode"},
                         {"SourceSideOutletNode"},
                         {"LoadSideInletNode"},
                         {"LoadSideOutletNode"},
                         {"RatedLoadSideVolumetricFlowRate"},
                         {"RatedSourceSideVolumetricFlowRate"},
                         {"RatedHeatingCapacity"},
                         {"RatedHeatingPowerConsumption"}};
    heating.Series("HeatingCapacityCoefficient#", 1, 5)
        .Series("HeatingCompressorPowerCoefficient#", 1, 5)
        .Add({{"HeatPumpUnitsCycleTime", "0.1"}});
    c.Add({.name = "DHeatPump_WaterToWater_EquationFit_Heating",
           .base = "DHeatPump",
           .kind = D,
           .nameProp = "WaterToWaterHeatPumpName",
           .props = heating.Specs()});

    // The cooling and heating kinds of the parameter estimation model have the
    // same fields.
    for (std::string_view name : {"DHeatPump_WaterToWater_ParameterEstimation_Cooling",
                                  "DHeatPump_WaterToWater_ParameterEstimation_Heating"}) {
        c.Add({.name = name,
               .base = "DHeatPump",
               .kind = D,
               .nameProp = "WaterToWaterHeatPumpName",
               .props = {{"WaterToWaterHeatPumpName"},
                         {"SourceSideInletNode"},
                         {"SourceSideOutletNode"},
                         {"LoadSideInletNode"},
                         {"LoadSideOutletNode"},
                         {"COP"},
                         {"NominalCapacity"},
                         {"MinPLR"},
                         {"MaxPLR"},
                         {"OptimumPartLoadRatio"},
                         {"LoadSideVolumetricFlowRate"},
                         {"SourceSideVolumetricFlowRate"},
                         {"LoadSideHeatTransferCoefficient"},
                         {"SourceSideHeatTransferCoefficient"},
                         {"PistonDisplacement"},
                         {"CompressorClearanceFactor"},
                         {"CompressorSuctionAndDischargePressureDrop"},
                         {"Superheating"},
                         {"ConstantPartOfElectroMechanicalPowerLosses"},
                         {"LossFactor"},
                         {"HighPressureCutOff", "500000000"},
                         {"LowPressureCutOff", "0.0"},
                         {"HeatPumpUnitsCycleTime", "0.1"}}});
    }

    c.Add({.name = "DHeatPump_WaterHeater",
           .base = "DHeatPump",
           .kind = D,
           .nameProp = "HeatPumpName",
           .props = {{"HeatPumpName"},
                     {"AvailabilityScheduleName"},
                     {"HeatPumpCompressorSetPointTemperatureScheduleName"},
                     {"DeadBandTemperatureDifference"},
                     {"CondenserWaterInletNodeName"},
                     {"CondenserWaterOutletNodeName"},
                     {"CondenserWaterVolumetricFlowRate"},
                     {"EvaporatorAirVolumetricFlowRate"},
                     {"InletAirConfiguration"},
                     {"HeatPumpAirInletNodeName"},
                     {"HeatPumpAirOutletNodeName"},
                     {"OutsideAirNodeName"},
                     {"ExhaustAirNodeName"},
                     {"InletAirTemperatureScheduleName"},
                     {"InletAirHumidityScheduleName"},
                     {"InletAirZoneName"},
                     {"WaterHeaterTankType"},
                     {"WaterHeaterTankName"},
                     {"WaterHeaterTankUseSideInletNodeName"},
                     {"WaterHeaterTankUseSideOutletNodeName"},
                     {"DXCoilType"},
                     {"DXCoilName"},
                     {"MinimumInletAirTemperatureForHeatPumpCompressorOperation"},
                     {"CompressorLocation"},
                     {"CompressorAmbientTemperatureScheduleName"},
                     {"FanType"},
                     {"FanName"},
                     {"FanPlacement"},
                     {"OnCycleParasiticElectricLoad"},
                     {"OffCycleParasiticElectricLoad"},
                     {"ParasiticHeatRejectionLocation"},
                     {"InletAirMixerNodeName"},
                     {"OutletAirSplitterNodeName"},
                     {"InletAirMixerScheduleName"}}});
}

}  // namespace plenarium
