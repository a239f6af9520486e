// Pumps, headered pump banks, the tempering valve, purchased utilities, the
// plant connection component, the ground-water well and the plant load profile.
#include "editor/model/families.h"

namespace plenarium {

namespace {
constexpr DataKind D = DataKind::Device;
}  // namespace

void RegisterPumpsValvesPlant(ClassCatalog& c) {
    // Pumps and headered pump banks.
    c.Add({.name = "DPump_ConstantSpeed",
           .base = "DPump",
           .kind = D,
           .nameProp = "PumpName",
           .props = {{"PumpName"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"RatedVolumetricFlowRate"},
                     {"RatedPumpHead", "179352"},
                     {"RatedPowerConsumption"},
                     {"MotorEfficiency", "0.9"},
                     {"FractionOfMotorInefficienciesToFluidStream", "0"},
                     {"PumpControlType", "CONTINUOUS"},
                     {"PumpFlowRateScheduleName"},
                     {"PumpCurveName"},
                     {"ImpellerDiameter"},
                     {"RotationalSpeed"}}});

    c.Add({.name = "DPump_VariableSpeed",
           .base = "DPump",
           .kind = D,
           .nameProp = "PumpName",
           .props = {{"PumpName"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"RatedVolumetricFlowRate"},
                     {"RatedPumpHead", "179352"},
                     {"RatedPowerConsumption"},
                     {"MotorEfficiency", "0.9"},
                     {"FractionOfMotorInefficienciesToFluidStream", "0"},
                     {"Coefficient1OfThePartLoadPerformanceCurve", "0"},
                     {"Coefficient2OfThePartLoadPerformanceCurve", "1"},
                     {"Coefficient3OfThePartLoadPerformanceCurve", "0"},
                     {"Coefficient4OfThePartLoadPerformanceCurve", "0"},
                     {"MinFlowRateWhileOperatingInVariableFlowCapacity", "0"},
                     {"PumpControlType", "CONTINUOUS"},
                     {"PumpFlowRateScheduleName"}}});

    c.Add({.name = "DPump_Condensate",
           .base = "DPump",
           .kind = D,
           .nameProp = "PumpName",
           .props = {{"PumpName"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"RatedVolumetricFlowRate"},
                     {"RatedPumpHead", "179352"},
                     {"RatedPowerConsumption"},
                     {"MotorEfficiency", "0.9"},
                     {"FractionOfMotorInefficienciesToFluidStream", "0"},
                     {"Coefficient1OfThePartLoadPerformanceCurve", "0"},
                     {"Coefficient2OfThePartLoadPerformanceCurve", "1"},
                     {"Coefficient3OfThePartLoadPerformanceCurve", "0"},
                     {"Coefficient4OfThePartLoadPerformanceCurve", "0"},
                     {"PumpFlowRateScheduleName"}}});

    c.Add({.name = "DHeaderedPumps_Simple_ConstantSpeed",
           .base = "DHeaderedPumps",
           .kind = D,
           .nameProp = "PumpName",
           .props = {{"PumpName"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"TotalRatedVolumetricFlowRatePumpBank"},
                     {"NumberOfPumpsInBank"},
                     {"FlowSequencingControlScheme", "SEQUENTIAL"},
                     {"RatedPumpHead", "179352"},
                     {"RatedPowerConsumption"},
                     {"MotorEfficiency", "0.9"},
                     {"FractionOfMotorInefficienciesToFluidStream", "0"},
                     {"PumpControlType", "CONTINUOUS"},
                     {"PumpFlowRateScheduleName"}}});

    c.Add({.name = "DHeaderedPumps_Simple_VariableSpeed",
           .base = "DHeaderedPumps",
           .kind = D,
           .nameProp = "PumpName",
           .props = {{"PumpName"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"TotalRatedVolumetricFlowRatePumpBank"},
                     {"NumberOfPumpsInBank"},
                     {"FlowSequencingControlScheme", "SEQUENTIAL"},
                     {"RatedPumpHead", "179352"},
                     {"RatedPowerConsumptionOfThePumpBank"},
                     {"MotorEfficiency", "0.9"},
                     {"FractionOfMotorInefficienciesToFluidStream", "0"},
                     {"Coefficient1OfThePartLoadPerformanceCurve", "0"},
                     {"Coefficient2OfThePartLoadPerformanceCurve", "1"},
                     {"Coefficient3OfThePartLoadPerformanceCurve", "0"},
                     {"Coefficient4OfThePartLoadPerformanceCurve", "0"},
                     {"MinFlowRateAsAFractionOfNominalFlow", "0"},
                     {"PumpControlType", "CONTINUOUS"},
                     {"PumpFlowRateScheduleName"}}});

    // Valve, purchased utilities, well, connection component, load profile.
    c.Add({.name = "DTemperingValve",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"InletNodeName"},
                     {"OutletNodeName"},
                     {"Stream2SourceNodeName"},
                     {"TemperatureSetpointNodeName"},
                     {"PumpOutletNodeName"}}});

    c.Add({.name = "DPurchased_ChilledWater",
           .base = "DPurchased",
           .kind = D,
           .nameProp = "PurchasedChilledWaterName",
           .props = {{"PurchasedChilledWaterName"},
                     {"PlantLoopInletNode"},
                     {"PlantLoopOutletNode"},
                     {"NominalCapacity"}}});

    c.Add({.name = "DPurchased_HotWater",
           .base = "DPurchased",
           .kind = D,
           .nameProp = "PurchasedHotWaterName",
           .props = {{"PurchasedHotWaterName"},
                     {"PlantLoopInletNode"},
                     {"PlantLoopOutletNode"},
                     {"NominalCapacity"}}});

    c.Add({.name = "DGroundWaterWell",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"StorageTank"},
                     {"DepthOfPump"},
                     {"PumpRatedVolumetricFlowRate"},
                     {"PumpRatedHead"},
                     {"PumpRatedPowerConsumption"},
                     {"PumpEfficiency"},
                     {"WellRecoveryRate"},
                     {"NominalWellStorageVolume"},
                     {"WaterTableDepthMode"},
                     {"WaterTableDepth"},
                     {"WaterTableDepthSchedule"}}});

    c.Add({.name = "DConnection_Component_PlantLoop",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "ConnectionComponentName",
           .props = {{"ConnectionComponentName"},
                     {"PrimarySideInletNode"},
                     {"PrimarySideOutletNode"},
                     {"SecondarySideInletNode"},
                     {"SecondarySideOutletNode"},
                     {"PrimarySideDesignMaxFlowRate"},
                     {"PrimarySideFlowMode"},
                     {"SecondarySideDesignMaxFlowRate"},
                     {"SecondarySideFlowMode"}}});

    // Its node never joins the document; the data class stays for its form.
    c.Add({.name = "DPlantLoadProfile",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"LoadSchedule"},
                     {"PeakVolumetric_Flow_Rate"},
                     {"FlowRateFractionSchedule"}}});
}

}  // namespace plenarium
