// Water-to-water heat pumps (equation fit and parameter estimation, cooling
// and heating) and the heat-pump water heater, which only project files
// create.
#include "editor/model/families.h"
#include "editor/model/node_families.h"
#include "editor/model/prop_builder.h"

namespace plenarium {

namespace {
// Describes the same five heat pumps twice, once as data classes with fields and default values
// and once as node classes with ports, symbol and hit region. The two halves meet only through
// strings: a data class and its node class have the same name after the leading D or T, and the
// ports of the four water-to-water kinds refer to data fields by name. Neither registration
// function calls the other or keeps state for it, so a node field renamed in one half has to be
// renamed in the other by hand.
constexpr DataKind D = DataKind::Device;
}

// Adds the five data classes to the catalog. In each entry nameProp repeats the spelling of the
// first field, so renaming that field means changing both strings.
void RegisterWaterHeatPumps(ClassCatalog& c) {
    // The equation fit kinds go through a builder because their coefficient fields are generated
    // by Series, which a plain field list cannot do. The parameter estimation kinds and the water
    // heater have no numbered fields and pass their lists directly.
    PropsBuilder cooling{{"WaterToWaterHeatPumpName"},
                         {"SourceSideInletNode"},
                         {"SourceSideOutletNode"},
                         {"LoadSideInletNode"},
                         {"LoadSideOutletNode"},
                         {"RatedLoadSideVolumetricFlowRate"},
                         {"RatedSourceSideVolumetricFlowRate"},
                         {"RatedCoolingCapacity"},
                         {"RatedCoolingPowerConsumption"}};
    // Each Series call takes a name pattern with a # and the bounds 1 and 5, in place of five
    // written-out fields. The calls chain on the same builder: capacity coefficients, then
    // compressor power coefficients, then the cycle time with its default of 0.1.
    cooling.Series("CoolingCapacityCoefficient#", 1, 5)
        .Series("CoolingCompressorPowerCoefficient#", 1, 5)
        .Add({{"HeatPumpUnitsCycleTime", "0.1"}});
    c.Add({.name = "DHeatPump_WaterToWater_EquationFit_Cooling",
           .base = "DHeatPump",
           .kind = D,
           .nameProp = "WaterToWaterHeatPumpName",
           .props = cooling.Specs()});

    // The first seven fields are those of the cooling kind, but the rated capacity, rated power
    // and both coefficient patterns say Heating. That difference is why the two equation fit kinds
    // have a list each instead of one loop.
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
        // Only the class name changes between the two passes, so an edit to this list alters both
        // kinds at once. The last three fields are the ones with defaults, and the high pressure
        // cut-off of 500000000 lies above the low one of 0.0.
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

    // This kind has its own name field, HeatPumpName, and gives no field a default. The tank, the
    // DX coil and the fan are separate objects here, each referred to by a type field and a name
    // field that have to describe the same object.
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

namespace {

// A heat pump is hit only on the band of its two bars, 13 to 35 pixels below
// its top, across its full width.
bool RegionHeatPumpBand(const NodeBox& box, TPoint p) {
    // The offsets are fixed pixels added to the top of the body, so the band does not grow with
    // it. With a body top of 100 the band runs from 113 to 135: a point at 120 hits, while points
    // at 105 and 150 miss although they may lie on the node.
    const TRect band{box.body.Left, box.body.Top + 13, box.body.Right, box.body.Top + 35};
    return band.Contains(p);
}

}  // namespace

// Every heat pump is 3G x 3G with two any-water circuits entering on the
// left and leaving on the right: the source side at row 1, the load side at
// row 2. The water heater keeps these ports although its data names none of
// them, and takes no default name.
void RegisterWaterHeatPumpNodes(NodeClassCatalog& c) {
    using enum PortKind;
    // One list serves all five kinds. The body is 3 units wide, so x = -1 and x = 4 each lie one
    // unit outside it, and an inlet and outlet on the same row form one circuit. The inlet order,
    // source then load, is also the order of the two port colors given below.
    const std::vector<PortSpec> ports = {{Inlet, -1_G, 1_G, "SourceSideInletNode", mdAnyWater},
                                         {Outlet, 4_G, 1_G, "SourceSideOutletNode", mdAnyWater},
                                         {Inlet, -1_G, 2_G, "LoadSideInletNode", mdAnyWater},
                                         {Outlet, 4_G, 2_G, "LoadSideOutletNode", mdAnyWater}};
    // The rows below fill these members by position, and all five have the same type, so two
    // swapped strings would still compile. The order has to stay name, prefix, button, label,
    // shape.
    struct Kind {
        std::string_view name, prefix, button, label, shape;
    };
    // The label tells the model and mode apart, EF or PE followed by C or H, while the shape
    // depends on the mode alone: EFC and PEC both use heat_pump_cooling. The water heater row
    // leaves its prefix, button and label empty and asks for the ports_only shape.
    const Kind kinds[] = {
        {"THeatPump_WaterToWater_EquationFit_Cooling", "HeatPump_EFC",
         "TBHeatPump_WaterToWater_EquationFit_Cooling", "EFC", "heat_pump_cooling"},
        {"THeatPump_WaterToWater_EquationFit_Heating", "HeatPump_EFH",
         "TBHeatPump_WaterToWater_EquationFit_Heating", "EFH", "heat_pump_heating"},
        {"THeatPump_WaterToWater_ParameterEstimation_Cooling", "HeatPump_PEC",
         "TBHeatPump_WaterToWater_ParameterEstimation_Cooling", "PEC", "heat_pump_cooling"},
        {"THeatPump_WaterToWater_ParameterEstimation_Heating", "HeatPump_PEH",
         "TBHeatPump_WaterToWater_ParameterEstimation_Heating", "PEH", "heat_pump_heating"},
        {"THeatPump_WaterHeater", "", "", "", "ports_only"},
    };
    // Size, ports, colors and hit region are the same for each row, so a kind that needs other
    // geometry cannot simply be added to the table.
    for (const Kind& k : kinds)
        c.Add({.name = k.name,
               .base = "THeatPump",
               .namePrefix = k.prefix,
               .toolbarButton = k.button,
               .width = 3_G,
               .height = 3_G,
               .ports = ports,
               .portColors = {kAnyWaterColor, kAnyWaterColor},
               .shape = k.shape,
               .label = k.label,
               .region = &RegionHeatPumpBand});
}

}  // namespace plenarium
