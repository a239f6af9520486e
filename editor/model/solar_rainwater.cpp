// Solar and rain-water collectors. The flat-plate collector carries its
// performance object, whose Name is a second name of the collector's
// SolarCollectorPerformanceName.
#include "editor/model/families.h"
#include "editor/model/prop_builder.h"

namespace plenarium {

namespace {
constexpr DataKind D = DataKind::Device;
}

void RegisterSolarRainwater(ClassCatalog& c) {
    // The performance object's name is its one sub-component, with no type.
    c.Add({.name = "DSolarCollector_FlatPlate",
           .base = "DSolarCollector",
           .kind = D,
           .nameProp = "SystemName",
           .props = {{"SystemName"},
                     {"SolarCollectorPerformanceName"},
                     {"SurfaceName"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"MaximumVolumetricFlowRate"},
                     {"Name"},
                     {"GrossArea"},
                     {"TestFluid", "Water"},
                     {"TestVolumetricFlowRate"},
                     {"TestCorrelationType"},
                     {"Coefficient1OfEfficiencyEquation"},
                     {"Coefficient2OfEfficiencyEquation"},
                     {"Coefficient3OfEfficiencyEquation"},
                     {"Coefficient2OfIncidentAngleModifier"},
                     {"Coefficient3OfIncidentAngleModifier"}},
           .shared = {{"SolarCollectorPerformanceName", "Name"}},
           .subNameProps = {"Name"},
           .subIdfTypes = {""}});

    // Classes that only project files create; none sets a default.
    PropsBuilder transpired{{"Name"},
                            {"OtherSideConditionsModelObjectName"},
                            {"AvailabilitySchedule"},
                            {"InletNode"},
                            {"OutletNode"},
                            {"SetpointNode"},
                            {"ZoneNode"},
                            {"FreeHeatingSetpointScheduleName"},
                            {"DiameterOfPerforationsInCollector"},
                            {"PitchDistanceBetweenPerforationsInCollector"},
                            {"ThermalEmissivityOfCollectorSurface"},
                            {"SolarAbsorbtivityOfCollectorSurface"},
                            {"EffectiveOverallHeightOfCollector"},
                            {"EffectiveGapThicknessOfPlenumBehindCollector"},
                            {"EffectiveCrossSectionAreaOfPlenumBehindCollector"},
                            {"HoleLayoutPatternForPitch"},
                            {"HeatExchangeEffectivenessCorrelation"},
                            {"RatioOfActualCollectorSurfaceAreaToProjectedSurfaceArea"},
                            {"RoughnessOfCollector"},
                            {"CollectorThickness"},
                            {"CvEffectivenessForPerforationsWithRespectToWind"},
                            {"CdDischargeCoefficientForOpenings"}};
    transpired.Series("SurfaceName#", 1, 9);
    c.Add({.name = "DSolarCollector_UnglazedTranspired",
           .base = "DSolarCollector",
           .kind = D,
           .nameProp = "Name",
           .props = transpired.Specs()});

    c.Add({.name = "DSolarCollector_UnglazedTranspired_MultiSystem",
           .base = "DSolarCollector",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"InletNodeForOASystem1"},
                     {"OutletNodeForOASystem1"},
                     {"ControlNodeForOASystem1"},
                     {"ZoneNodeForOASystem1"},
                     {"InletNodeForOASystem2"},
                     {"OutletNodeForOASystem2"},
                     {"ControlNodeForOASystem2"},
                     {"ZoneNodeForOASystem2"},
                     {"InletNodeForOASystem3"},
                     {"OutletNodeForOASystem3"},
                     {"ControlNodeForOASystem3"},
                     {"ZoneNodeForOASystem3"},
                     {"InletNodeForOASystem4"},
                     {"OutletNodeForOASystem4"},
                     {"ControlNodeForOASystem4"},
                     {"ZoneNodeForOASystem4"},
                     {"InletNodeForOASystem5"},
                     {"OutletNodeForOASystem5"},
                     {"ControlNodeForOASystem5"},
                     {"ZoneNodeForOASystem5"}}});

    c.Add({.name = "DSolarCollectorParameters_FlatPlate",
           .base = "DSolarCollector",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"GrossArea"},
                     {"TestFluid"},
                     {"TestVolumetricFlowRate"},
                     {"TestCorrelationType"},
                     {"Coefficient1OfEfficiencyEquation"},
                     {"Coefficient2OfEfficiencyEquation"},
                     {"Coefficient3OfEfficiencyEquation"},
                     {"Coefficient2OfIncidentAngleModifier"},
                     {"Coefficient3OfIncidentAngleModifier"}}});

    PropsBuilder rainWater{{"Name"},
                           {"StorageTank"},
                           {"LossFactorMode"},
                           {"CollectionLossFactor"},
                           {"CollectionLossFactorScheduleName"},
                           {"MaximumCollectionRate"}};
    rainWater.Series("CollectionSurface#", 1, 10);
    c.Add({.name = "DRainWaterCollector",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = rainWater.Specs()});
}

}  // namespace plenarium
