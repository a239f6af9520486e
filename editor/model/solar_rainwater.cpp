// Solar and rain-water collectors. The flat-plate collector carries its
// performance object: its Name is stored apart from the collector's
// SolarCollectorPerformanceName, which the form keeps equal to it.
#include "editor/model/families.h"
#include "editor/model/node_families.h"
#include "editor/model/prop_builder.h"

namespace plenarium {

namespace {
constexpr DataKind D = DataKind::Device;
}

void RegisterSolarRainwater(ClassCatalog& c) {
    // The performance object's name is its one sub-component, with no type. A
    // project file may hold the two names apart: each keeps its own value.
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

// The solar collectors share a 5G x 4G body with hot water entering and
// leaving one grid unit below it, at columns 1 and 4. Only the flat-plate
// collector names its ports, takes a default name and names its performance
// object after itself; the other three keep unnamed ports.
// The rain-water collector's one outlet lies at (4G, 2G) from its corner and
// carries neither a node-name property nor a medium, so nothing links to it.
void RegisterSolarRainwaterNodes(NodeClassCatalog& c) {
    using enum PortKind;
    c.Add({.name = "TSolarCollector_FlatPlate",
           .base = "TSolarCollector",
           .namePrefix = "SolarCollector_FP",
           .toolbarButton = "TBSolarCollector_FlatPlate",
           .width = 5_G,
           .height = 4_G,
           .ports = {{Inlet, 1_G, 5_G, "InletNode", mdHotWater},
                     {Outlet, 4_G, 5_G, "OutletNode", mdHotWater}},
           .portColors = {kHotWaterColor},
           .shape = "solar_collector",
           .subNames = {{"SolarCollectorPerformanceName", "_Perfoamance"},
                        {"Name", "_Perfoamance"}}});
    for (std::string_view name :
         {"TSolarCollector_UnglazedTranspired", "TSolarCollector_UnglazedTranspired_MultiSystem",
          "TSolarCollectorParameters_FlatPlate"})
        c.Add({.name = name,
               .base = "TSolarCollector",
               .width = 5_G,
               .height = 4_G,
               .ports = {{Inlet, 1_G, 5_G, "", mdHotWater}, {Outlet, 4_G, 5_G, "", mdHotWater}},
               .portColors = {kHotWaterColor},
               .shape = "solar_collector"});
    c.Add({.name = "TRainWaterCollector",
           .width = 2_G,
           .height = 4_G,
           .ports = {{Outlet, 4_G, 2_G, "", 0}},
           .portColors = {kCondenserWaterColor},
           .shape = "rain_water_collector",
           .bodyColor = RGB(255, 255, 255)});
}

}  // namespace plenarium
