// Radiant and baseboard units: the low-temperature radiant systems (constant
// flow, variable flow, electric), the water and electric baseboards and the
// high-temperature radiant heater, and the radiant-system surface group they
// name in SurfaceNameOrGroup and SurfaceGroupName.
#include "editor/model/families.h"

namespace plenarium {

namespace {
constexpr DataKind D = DataKind::Device;
}

void RegisterRadiantBaseboard(ClassCatalog& c) {
    c.Add({.name = "DLowTempRadiantSystem_ConstantFlow",
           .base = "DRadiantDevice",
           .kind = D,
           .nameProp = "NameOfConstantFlowHydronicLowTemperatureRadiantSystem",
           .props = {{"NameOfConstantFlowHydronicLowTemperatureRadiantSystem"},
                     {"AvailabilitySchedule"},
                     {"ZoneName"},
                     {"SurfaceNameOrGroup"},
                     {"HydronicTubingInsideDiameter", "0.013"},
                     {"HydronicTubingLength"},
                     {"TemperatureControlType", "MeanAirTemperature"},
                     {"RatedVolumetricFlowRate"},
                     {"PumpFlowRateScheduleName"},
                     {"RatedPumpHead", "179352"},
                     {"RatedPowerConsumption"},
                     {"MotorEfficiency", "0.9"},
                     {"FractionOfMotorInefficienciesToFluidStream", "0"},
                     {"HeatingWaterInletNode"},
                     {"HeatingWaterOutletNode"},
                     {"HeatingHighWaterTemperatureSchedule"},
                     {"HeatingLowWaterTemperatureSchedule"},
                     {"HeatingHighControlTemperatureSchedule"},
                     {"HeatingLowControlTemperatureSchedule"},
                     {"CoolingWaterInletNode"},
                     {"CoolingWaterOutletNode"},
                     {"CoolingHighWaterTemperatureSchedule"},
                     {"CoolingLowWaterTemperatureSchedule"},
                     {"CoolingHighControlTemperatureSchedule"},
                     {"CoolingLowControlTemperatureSchedule"},
                     {"CondensationControlType", "SimpleOff"},
                     {"CondensationControlDewpointOffset", "1"}}});

    c.Add({.name = "DLowTempRadiantSystem_Hydronic",
           .base = "DRadiantDevice",
           .kind = D,
           .nameProp = "NameOfHydronicLowTemperatureRadiantSystem",
           .props = {{"NameOfHydronicLowTemperatureRadiantSystem"},
                     {"AvailabilitySchedule"},
                     {"ZoneName"},
                     {"SurfaceNameOrGroup"},
                     {"HydronicTubingInsideDiameter", "0.013"},
                     {"HydronicTubingLength"},
                     {"TemperatureControlType"},
                     {"MaximumHotWaterFlow"},
                     {"HeatingWaterInletNode"},
                     {"HeatingWaterOutletNode"},
                     {"HeatingControlThrottlingRange", "0"},
                     {"HeatingControlTemperatureSchedule"},
                     {"MaximumColdWaterFlow"},
                     {"CoolingWaterInletNode"},
                     {"CoolingWaterOutletNode"},
                     {"CoolingControlThrottlingRange", "0"},
                     {"CoolingControlTemperatureSchedule"},
                     {"CondensationControlType", "SimpleOff"},
                     {"CondensationControlDewpointOffset", "1.0"}}});

    c.Add({.name = "DLowTempRadiantSystem_Electric",
           .base = "DRadiantDevice",
           .kind = D,
           .nameProp = "NameOfElectricResistanceLowTemperatureRadiantSystem",
           .props = {{"NameOfElectricResistanceLowTemperatureRadiantSystem"},
                     {"AvailabilitySchedule"},
                     {"ZoneName"},
                     {"SurfaceNameOrGroup"},
                     {"MaximumElectricalPowerToPanel"},
                     {"TemperatureControlType", "MeanAirTemperature"},
                     {"HeatingThrottlingRange", "0"},
                     {"HeatingSetpointTemperatureSchedule"}}});

    c.Add({.name = "DBaseboardHeater_Water_Convective",
           .base = "DRadiantDevice",
           .kind = D,
           .nameProp = "BaseboardName",
           .props = {{"BaseboardName"},
                     {"AvailableSchedule"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"UA"},
                     {"MaxWaterFlowRate"},
                     {"ConvergenceTolerance", "0.001"}}});

    c.Add(
        {.name = "DZoneHVAC_Baseboard_Convective_Electric",
         .base = "TDeviceData",
         .kind = D,
         .nameProp = "Name",
         .props = {{"Name"}, {"AvailableScheduleName"}, {"NominalCapacity"}, {"Efficiency", "1"}}});

    c.Add({.name = "DZoneHVAC_Baseboard_RadiantConvective_Water",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"AvailabilityScheduleName"},
                     {"InletNodeName"},
                     {"OutletNodeName"},
                     {"RatedAverageWaterTemperature", "87.78"},
                     {"RatedWaterMassFlowRate", "0.063"},
                     {"RatedCapacity"},
                     {"MaximumWaterFlowRate"},
                     {"ConvergenceTolerance", "0.001"},
                     {"FractionRadiant"},
                     {"FractionofRadiantEnergyIncidentonPeople"},
                     {"SurfaceGroupName"}}});

    c.Add({.name = "DZoneHVAC_Baseboard_RadiantConvective_Electric",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"AvailableScheduleName"},
                     {"NominalCapacity"},
                     {"Efficiency", "1"},
                     {"FractionRadiant"},
                     {"FractionofRadiantEnergyIncidentonPeople"},
                     {"SurfaceGroupName"}}});

    c.Add({.name = "DZoneHVAC_HighTemperatureRadiant",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"AvailabilityScheduleName"},
                     {"ZoneName"},
                     {"MaximumPowerInput"},
                     {"FuelType"},
                     {"CombustionEfficiency", "0.9"},
                     {"FractionofInputConvertedtoRadiantEnergy", "0.7"},
                     {"FractionofInputConvertedtoLatentEnergy", "0"},
                     {"FractionofInputthatIsLost", "0"},
                     {"Temperaturecontroltype"},
                     {"HeatingThrottlingRange"},
                     {"HeatingSetpointTemperatureScheduleName"},
                     {"FractionofRadiantEnergyIncidentonPeople"},
                     {"SurfaceGroupName"}}});

    // The surface group: a named list of surfaces with their flow fractions.
    c.Add({.name = "TRadiantSystemSurfaceGroup",
           .base = "TSystemData",
           .kind = DataKind::System,
           .list = "SurfaceGroups",
           .nameProp = "NameOfThisListOfSurfaces",
           .namePrefix = "SurfaceGroup",
           .props = {{"NameOfThisListOfSurfaces"}},
           .columns = {"SurfaceName", "FlowFractionForSurface"}});
}

}  // namespace plenarium
