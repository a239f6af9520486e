// Radiant and baseboard units: the low-temperature radiant systems (constant
// flow, variable flow, electric), the water and electric baseboards and the
// high-temperature radiant heater, and the radiant-system surface group they
// name in SurfaceNameOrGroup and SurfaceGroupName.
#include "editor/model/families.h"
#include "editor/model/node_families.h"

namespace plenarium {

namespace {
constexpr DataKind D = DataKind::Device;
}

// Data classes based on DRadiantDevice pair with node classes based on TRadiantDevice, and those
// based on TDeviceData with node classes that set no base. Defaults are text, so the "1" and "1.0"
// given for CondensationControlDewpointOffset are different strings for the same number.
void RegisterRadiantBaseboard(ClassCatalog& c) {
    // This system has its own pump, with the schedule, head, power and motor properties that the
    // hydronic row lacks. Heating and cooling are separate circuits with the same six properties
    // each: two nodes, a high and a low water temperature schedule, and a high and a low control
    // temperature schedule.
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

    // Each circuit here is set by a maximum flow, a throttling range of 0.5 and one control
    // temperature schedule, in place of the high and low schedules of the constant-flow row.
    // TemperatureControlType has no default, while the other two low-temperature systems start
    // with MeanAirTemperature.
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
                     {"HeatingControlThrottlingRange", "0.5"},
                     {"HeatingControlTemperatureSchedule"},
                     {"MaximumColdWaterFlow"},
                     {"CoolingWaterInletNode"},
                     {"CoolingWaterOutletNode"},
                     {"CoolingControlThrottlingRange", "0.5"},
                     {"CoolingControlTemperatureSchedule"},
                     {"CondensationControlType", "SimpleOff"},
                     {"CondensationControlDewpointOffset", "1.0"}}});

    // Heats only and has no water nodes, so its node class has no ports. The throttling range
    // defaults to 0 here, not to the 0.5 of the hydronic row.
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

    // The node properties are InletNode and OutletNode, while the radiant-convective water unit
    // uses InletNodeName and OutletNodeName. The ports further down follow the same split, so a
    // row can't be copied from one to the other unchanged.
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

    // With an efficiency of 1, read as heat given over power drawn, 1500 W of heat takes 1500 W of
    // electricity; at 0.8 it would take 1875 W.
    c.Add(
        {.name = "DZoneHVAC_Baseboard_Convective_Electric",
         .base = "TDeviceData",
         .kind = D,
         .nameProp = "Name",
         .props = {{"Name"}, {"AvailableScheduleName"}, {"NominalCapacity"}, {"Efficiency", "1"}}});

    // The two radiant fractions have no default and build on each other: the second is a share of
    // the radiant part, not of the whole output. With 0.3 radiant and 0.1 of that on people, 0.3 x
    // 0.1 = 0.03 of the heat reaches people as radiation.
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

    // Capacity and efficiency replace the nodes, flows and tolerance of the water unit. The
    // schedule property is AvailableScheduleName here, not AvailabilityScheduleName.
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

    // The shares of the input are 0.7 radiant, 0 latent and 0 lost by default, which leaves 0.3
    // unassigned. They are parts of one whole, so latent and lost together can rise to 0.3 before
    // the sum passes 1. The control type is spelled Temperaturecontroltype here, unlike in the
    // low-temperature rows, and has no default.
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

// Every unit is 4G x 4G. Water enters on the left and leaves on the right,
// hot water at row 1, chilled water at row 3; the electric kinds have no
// ports. The symbols are drawn the same in every orientation.
void RegisterRadiantBaseboardNodes(NodeClassCatalog& c) {
    using enum PortKind;
    // Shared by the constant-flow and hydronic systems, whose data classes use the same four node
    // property names; renaming one in a single class would need separate lists here. The outlets
    // are at 4G + 1G = 5G, as far outside the body as the inlets at -1G.
    const std::vector<PortSpec> twoCircuits = {
        {Inlet, -1_G, 1_G, "HeatingWaterInletNode", mdHotWater},
        {Outlet, 5_G, 1_G, "HeatingWaterOutletNode", mdHotWater},
        {Inlet, -1_G, 3_G, "CoolingWaterInletNode", mdChilledWater},
        {Outlet, 5_G, 3_G, "CoolingWaterOutletNode", mdChilledWater}};
    // One colour per circuit, not per port: hot first, then chilled, in the order of the pairs
    // above. The single-circuit units below give one colour for their two ports.
    const std::vector<TColor> twoColors = {kHotWaterColor, kChilledWaterColor};
    // Body colours group the units: green for the three low-temperature systems, yellow for the
    // four baseboards.
    const TColor green = RGB(0, 255, 0);
    const TColor yellow = RGB(255, 255, 128);
    // Size, ports, colours and shape are the same as for the hydronic system, so the label, C
    // against V, is what sets the two symbols apart.
    c.Add({.name = "TLowTempRadiantSystem_ConstantFlow",
           .base = "TRadiantDevice",
           .namePrefix = "LTRSystem_CF",
           .toolbarButton = "TBLowTempRadiantSystem_ConstantFlow",
           .width = 4_G,
           .height = 4_G,
           .ports = twoCircuits,
           .portColors = twoColors,
           .shape = "radiant_low_temp",
           .bodyColor = green,
           .label = "C"});
    c.Add({.name = "TLowTempRadiantSystem_Hydronic",
           .base = "TRadiantDevice",
           .namePrefix = "LTRSystem_VF",
           .toolbarButton = "TBLowTempRadiantSystem_Hydronic",
           .width = 4_G,
           .height = 4_G,
           .ports = twoCircuits,
           .portColors = twoColors,
           .shape = "radiant_low_temp",
           .bodyColor = green,
           .label = "V"});
    // Leaves out ports and port colours, as its data class has no node property for a link to
    // fill.
    c.Add({.name = "TLowTempRadiantSystem_Electric",
           .base = "TRadiantDevice",
           .namePrefix = "LTRSystem_E",
           .toolbarButton = "TBLowTempRadiantSystem_Electric",
           .width = 4_G,
           .height = 4_G,
           .shape = "radiant_low_temp",
           .bodyColor = green,
           .label = "E"});
    c.Add({.name = "TBaseboardHeater_Water_Convective",
           .base = "TRadiantDevice",
           .namePrefix = "Baseboard_CW",
           .toolbarButton = "TBBaseboardHeater_Water_Convective",
           .width = 4_G,
           .height = 4_G,
           .ports = {{Inlet, -1_G, 1_G, "InletNode", mdHotWater},
                     {Outlet, 5_G, 1_G, "OutletNode", mdHotWater}},
           .portColors = {kHotWaterColor},
           .shape = "baseboard",
           .bodyColor = yellow,
           .label = "W"});
    // Shares shape and colour with the water convective unit; the label E and the lack of ports
    // set it apart.
    c.Add({.name = "TZoneHVAC_Baseboard_Convective_Electric",
           .namePrefix = "Baseboard_CE",
           .toolbarButton = "TBZoneHVAC_Baseboard_Convective_Electric",
           .width = 4_G,
           .height = 4_G,
           .shape = "baseboard",
           .bodyColor = yellow,
           .label = "E"});
    // The port names end in Name to match DZoneHVAC_Baseboard_RadiantConvective_Water, which has
    // no InletNode or OutletNode property.
    c.Add({.name = "TZoneHVAC_Baseboard_RadiantConvective_Water",
           .namePrefix = "Baseboard_RCW",
           .toolbarButton = "TBZoneHVAC_Baseboard_RadiantConvective_Water",
           .width = 4_G,
           .height = 4_G,
           .ports = {{Inlet, -1_G, 1_G, "InletNodeName", mdHotWater},
                     {Outlet, 5_G, 1_G, "OutletNodeName", mdHotWater}},
           .portColors = {kHotWaterColor},
           .shape = "baseboard_radiant",
           .bodyColor = yellow,
           .label = "W"});
    c.Add({.name = "TZoneHVAC_Baseboard_RadiantConvective_Electric",
           .namePrefix = "Baseboard_RCE",
           .toolbarButton = "TBZoneHVAC_Baseboard_RadiantConvective_Electric",
           .width = 4_G,
           .height = 4_G,
           .shape = "baseboard_radiant",
           .bodyColor = yellow,
           .label = "E"});
    // The one unit here with this shape and a red body, and the only one without a label. Its data
    // class has a FuelType and no water nodes, which fits a node without ports.
    c.Add({.name = "TZoneHVAC_HighTemperatureRadiant",
           .namePrefix = "HTRSystem",
           .toolbarButton = "TBZoneHVAC_HighTemperatureRadiant",
           .width = 4_G,
           .height = 4_G,
           .shape = "radiant_high_temp",
           .bodyColor = RGB(255, 0, 0)});
}

}  // namespace plenarium
