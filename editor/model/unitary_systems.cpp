// Unitary systems on an air loop's supply branch: the DX cooling coil system,
// the air-to-air, water-to-air and multi-speed heat pumps, and three data
// classes whose nodes never join a drawing (furnace, heating-only system,
// changeover-bypass system). The compound classes are built like the zone
// forced-air units: the parent's fields, then one field group per component.
#include "editor/model/families.h"
#include "editor/model/node_families.h"
#include "editor/model/unit_field_groups.h"

namespace plenarium {

namespace {

// Multi-speed DX cooling coil (89): 17 fields, then 18 for each of 4 speeds.
PropsBuilder MultiSpeedCoolingGroup() {
    // The member call binds tighter than +, so ForEachSpeed repeats only the second list: 17 + 4 x
    // 18 = 89. A field that belongs to the whole coil must stay in the first list, or it would be
    // repeated with the speeds. In the second list the names are written for speed 1, and "Speed1"
    // is the part that stands for the speed. All four sets exist whatever CNumberofspeeds holds.
    return PropsBuilder{{"CName"},
                        {"CAvailabilitySchedule"},
                        {"CAirInletNode"},
                        {"CAirOutletNode"},
                        {"CCondenserAirInletNodeName"},
                        {"CCondenserType", "AirCooled"},
                        {"CSupplyWaterStorageTankName"},
                        {"CCondensateCollectionWaterStorageTankName"},
                        {"CApplyPartLoadFractiontoSpeedsgreaterthan1", "No"},
                        {"CApplyLatentDegradationtoSpeedsgreaterthan1", "No"},
                        {"CCrankcaseHeaterCapacity", "0"},
                        {"CMaximumOutdoorDrybulbTemperatureforCrankcaseHeaterOperation", "10.0"},
                        {"CBasinHeaterCapacity", "0"},
                        {"CBasinHeaterSetpointTemperature", "2"},
                        {"CBasinHeaterOperatingScheduleName"},
                        // Electricity, as the multi-speed DX coil's own default
                        // (coils.cpp): the compressor's fuel.
                        {"CFuelType", "Electricity"},
                        {"CNumberofspeeds"}} +
           PropsBuilder{{"CSpeed1RatedTotalCoolingCapacity"},
                        {"CSpeed1RatedSensibleHeatRatio"},
                        {"CSpeed1RatedCOP", "3.0"},
                        {"CSpeed1RatedAirVolumeFlowRate"},
                        {"CSpeed1TotalCoolingCapacityFunctionofTemperatureCurveName"},
                        {"CSpeed1TotalCoolingCapacityFunctionofFlowFractionCurveName"},
                        {"CSpeed1EnergyInputRatioFunctionofTemperatureCurveName"},
                        {"CSpeed1EnergyInputRatioFunctionofFlowFractionCurveName"},
                        {"CSpeed1PartLoadFractionCorrelationCurveName"},
                        {"CSpeed1NominalTimeforCondensateRemovaltoBegin", "0.0"},
                        {"CSpeed1RatioofInitialMoistureEvaporationRateandSteadystateLaten", "0.0"},
                        {"CSpeed1MaximumONOFFCyclingRate", "0.0"},
                        {"CSpeed1LatentCapacityTimeConstant", "0.0"},
                        {"CSpeed1Ratedwasteheatfractionofpowerinput"},
                        {"CSpeed1WasteheatFunctionofTemperatureCurveName"},
                        {"CSpeed1EvaporativeCondenserEffectiveness", "0.9"},
                        {"CSpeed1EvaporativeCondenserAirFlowRate"},
                        {"CSpeed1EvaporativeCondenserPumpRatedPowerConsumption"}}
               .ForEachSpeed(4);
}

// Multi-speed DX heating coil (56): 16 fields, then 10 for each of 4 speeds.
PropsBuilder MultiSpeedHeatingGroup() {
    // Built like the cooling coil: the first 16 fields occur once and the 10 after the + are
    // repeated, 16 + 4 x 10 = 56. The "H" in front keeps these names apart from the cooling coil's
    // "C" names, as both groups go into one class. Unlike the cooling coil's COP, which starts at
    // 3.0, the heating COP has no default.
    return PropsBuilder{{"HName"},
                        {"HAvailabilityScheduleName"},
                        {"HAirInletNodeName"},
                        {"HAirOutletNodeName"},
                        {"HMinimumOutdoorDrybulbTemperatureforCompressorOperation", "-8.0"},
                        {"HCrankcaseHeaterCapacity", "0.0"},
                        {"HMaximumOutdoorDrybulbTemperatureforCrankcaseHeaterOperation", "10."},
                        {"HDefrostenergyinputratiomodifiercurve"},
                        {"HMaximumOutdoorDrybulbTemperatureforDefrostOperation", "5.0"},
                        {"HDefrostStrategy", "ReverseCycle"},
                        {"HDefrostControl", "Timed"},
                        {"HDefrostTimePeriodFraction", "0.058333"},
                        {"HResistiveDefrostHeaterCapacity", "0.0"},
                        {"HApplyPartLoadFractiontoSpeedsgreaterthan1", "No"},
                        // Electricity, as the cooling coil's.
                        {"HFuelType", "Electricity"},
                        {"HNumberofspeeds"}} +
           PropsBuilder{{"HSpeed1RatedTotalHeatingCapacity"},
                        {"HSpeed1RatedCOP"},
                        {"HSpeed1RatedAirFlowRate"},
                        {"HSpeed1TotalHeatingCapacityFunctionofTemperatureCurveName"},
                        {"HSpeed1TotalHeatingCapacityFunctionofFlowFractionCurveName"},
                        {"HSpeed1EnergyInputRatioFunctionofTemperatureCurveName"},
                        {"HSpeed1EnergyInputRatioFunctionofFlowFractionCurveName"},
                        {"HSpeed1PartLoadFractionCorrelationCurveName"},
                        {"HSpeed1RatedWasteHeatFractionofPowerInput"},
                        {"HSpeed1WasteHeatFunctionofTemperatureCurveName"}}
               .ForEachSpeed(4);
}

// Registers one single-speed air-to-air heat pump. The constant-volume and on-off variants differ
// only in the class name and in the default of SupplyAirFanType, which takes fanType as passed,
// letter case included.
void AddAirToAirHeatPump(ClassCatalog& c, std::string_view name, std::string_view fanType) {
    // The parent's 21 fields come first, then the fan (10), cooling coil (30), heating coil (21)
    // and supplemental heater (7), 89 in all. The parent refers to each component by a type and a
    // name, and the component's group holds that name again under its own property; the shared
    // pairs below tie the two together. The order of the groups is the order in which air passes
    // the components.
    PropsBuilder f =
        PropsBuilder{{"NameOfHeatPump"},
                     {"AvailabilityScheduleName"},
                     {"HeatPumpAirInletNodeName"},
                     {"HeatPumpAirOutletNodeName"},
                     {"SupplyAirVolumetricFlowRateDuringCoolingOperation"},
                     {"SupplyAirVolumetricFlowRateDuringHeatingOperation"},
                     {"SupplyAirVolumetricFlowRateWhenNoCoolingOrHeatingIsNeeded"},
                     {"ControllingZoneOrThermostatLocation"},
                     {"FractionOfTheSupplyAirVolumetricFlow"},
                     {"SupplyAirFanType", fanType},
                     {"SupplyAirFanName"},
                     {"HeatingCoilType", "Coil:Heating:DX:SingleSpeed"},
                     {"HeatingCoilName"},
                     {"CoolingCoilType", "Coil:Cooling:DX:SingleSpeed"},
                     {"CoolingCoilName"},
                     {"SupplementalHeatingCoilType", "Coil:Heating:Electric"},
                     {"SupplementalHeatingCoilName"},
                     {"MaximumSupplyAirTemperatureFromHeatPumpSupplementalHeater"},
                     {"MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation", "21.0"},
                     {"FanPlacement", "blowthrough"},
                     {"SupplyAirFanOperatingModeScheduleName"}} +
        FanGroup() + DxCoolingGroup(DxRatioName::Laten) + DxHeatingGroup() +
        SupplementalHeatingGroup();
    // The first four shared pairs give parent and component one name. The other five join the air
    // path: heat pump inlet to fan, fan to cooling coil, cooling to heating coil, heating coil to
    // supplemental heater, and that heater's outlet to the heat pump's. Ten node properties thus
    // hold five nodes. The chain has the fan first, in line with the "blowthrough" default. The
    // subNameProps and subIdfTypes lists run in parallel, so an entry moved in one must move in
    // the other; here heating stands before cooling, unlike in the air path.
    c.Add({.name = name,
           .base = "DUnitarySystem",
           .nameProp = "NameOfHeatPump",
           .props = f.Specs(),
           .shared = {{"SupplyAirFanName", "UnitFanName"},
                      {"HeatingCoilName", "UnitHeatingName"},
                      {"CoolingCoilName", "UnitCoolingName"},
                      {"SupplementalHeatingCoilName", "UnitSHeatingCoilName"},
                      {"HeatPumpAirInletNodeName", "FanInletNode"},
                      {"FanOutletNode", "CoolingAirInletNodeName"},
                      {"CoolingAirOutletNodeName", "HeatingAirInletNodeName"},
                      {"HeatingAirOutletNodeName", "SHeatingCoilAirInletNode"},
                      {"HeatPumpAirOutletNodeName", "SHeatingCoilAirOutletNode"}},
           .subNameProps = {"UnitFanName", "UnitHeatingName", "UnitCoolingName",
                            "UnitSHeatingCoilName"},
           .subIdfTypes = {"", "Coil:Heating:DX:SingleSpeed", "Coil:Cooling:DX:SingleSpeed",
                           "Coil:Heating:Electric"}});
}

// The constant-volume variant names its fan and heater by the parent's
// fields (shared with UnitFanName and UnitSHeatingCoilName), so both
// variants find the same components.
void AddWaterToAirHeatPump(ClassCatalog& c, std::string_view name, std::string_view fanType,
                           bool parentNames) {
    // The parent has 26 fields of its own, and with the fan (10), cooling coil (28), heating coil
    // (19) and supplemental heater (7) the class has 90. It has a single design air flow where the
    // air-to-air heat pump has separate flows for cooling, heating and neither. The two coil
    // groups must be the water-to-air ones, because the coil types set as defaults here are the
    // equation-fit kind.
    PropsBuilder f =
        PropsBuilder{{"HeatPumpName"},
                     {"AvailabilitySchedule"},
                     {"HeatPumpAirInletNodeName"},
                     {"HeatPumpAirOutletNodeName"},
                     {"DesignAirFlowRateThroughTheHeatPump"},
                     {"ControllingZoneOrThermostatLocation"},
                     {"FractionOfTheTotalVolumeFlowThatGoesThroughTheControllingZone"},
                     {"SupplyAirFanType", fanType},
                     {"SupplyAirFanName"},
                     {"HeatingCoilType", "Coil:Heating:WaterToAirHeatPump:EquationFit"},
                     {"HeatingCoilName"},
                     {"HeatingConvergence", "0.001"},
                     {"CoolingCoilType", "Coil:Cooling:WaterToAirHeatPump:EquationFit"},
                     {"CoolingCoilName"},
                     {"CoolingCoilConvergence", "0.001"},
                     {"MaximumONOFFCyclingRate", "2.5"},
                     {"HeatPumpTimeConstant", "60"},
                     {"FractionOfOnCyclePowerUse", "0.01"},
                     {"HeatPumpFanDelayTime", "60"},
                     {"SupplementalHeatingCoilType", "Coil:Heating:Electric"},
                     {"SupplementalHeatingCoilName"},
                     {"MaximumSupplyAirTemperatureFromHeatPumpSupplementalHeater", "21.0"},
                     {"MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation"},
                     {"NodeNameOfOutdoorDryBulbTemperatureSensor"},
                     {"FanPlacement", "blowthrough"},
                     {"HeatPumpOperatingMode", "CycFanCycComp"}} +
        FanGroup() + WaterToAirCoolingGroup() + WaterToAirHeatingGroup() +
        SupplementalHeatingGroup();
    // The air chain is that of the air-to-air heat pump, but the coils' properties are spelled
    // with "Coil", as in "CoolingCoilAirInletNodeName", and the coil names end in "NameofCoil".
    // The coils' water nodes are in no pair, since each belongs to one coil alone. parentNames
    // picks which property of a shared pair is listed; both hold the same value only as long as
    // the pairs for fan and supplemental heater stay in the shared list.
    c.Add(
        {.name = name,
         .base = "DUnitarySystem",
         .nameProp = "HeatPumpName",
         .props = f.Specs(),
         .shared = {{"SupplyAirFanName", "UnitFanName"},
                    {"HeatingCoilName", "UnitHeatingNameofCoil"},
                    {"CoolingCoilName", "UnitCoolingNameofCoil"},
                    {"SupplementalHeatingCoilName", "UnitSHeatingCoilName"},
                    {"HeatPumpAirInletNodeName", "FanInletNode"},
                    {"FanOutletNode", "CoolingCoilAirInletNodeName"},
                    {"CoolingCoilAirOutletNodeName", "HeatingCoilAirInletNodeName"},
                    {"HeatingCoilAirOutletNodeName", "SHeatingCoilAirInletNode"},
                    {"HeatPumpAirOutletNodeName", "SHeatingCoilAirOutletNode"}},
         .subNameProps = {parentNames ? "SupplyAirFanName" : "UnitFanName", "UnitHeatingNameofCoil",
                          "UnitCoolingNameofCoil",
                          parentNames ? "SupplementalHeatingCoilName" : "UnitSHeatingCoilName"},
         .subIdfTypes = {"", "Coil:Heating:WaterToAirHeatPump:EquationFit",
                         "Coil:Cooling:WaterToAirHeatPump:EquationFit", "Coil:Heating:Electric"}});
}

// Registers one multi-speed heat pump; the two fan variants again differ only in class name and
// default fan type. Its coils come from the two groups at the top of the file, so their properties
// begin with "C" and "H" instead of "Cooling" and "Heating".
void AddMultiSpeedHeatPump(ClassCatalog& c, std::string_view name, std::string_view fanType) {
    // The parent has 27 fields and two runs of four air flows, heating before cooling, which makes
    // 35. The fan (10), cooling coil (89), heating coil (56) and supplemental heater (7) bring the
    // class to 197. Although the flows list heating first, the cooling group is appended first, to
    // follow the air.
    PropsBuilder f =
        PropsBuilder{{"NameOfMultispeedHeatPump"},
                     {"AvailabilityScheduleName"},
                     {"HeatPumpAirInletNodeName"},
                     {"HeatPumpAirOutletNodeName"},
                     {"ControllingZoneOrThermostatLocation"},
                     {"SupplyAirFanType", fanType},
                     {"SupplyAirFanName"},
                     // Read-only on the form; the node chains the fan first.
                     {"SupplyAirFanPlacement", "BlowThrough"},
                     {"SupplyAirFanOperatingModeScheduleName"},
                     {"HeatingCoilType", "Coil:Heating:DX:MultiSpeed"},
                     {"HeatingCoilName"},
                     {"MinimumOutdoorDryBulbTemperatureForCompressorOperation", "-8.0"},
                     {"CoolingCoilType", "Coil:Cooling:DX:MultiSpeed"},
                     {"CoolingCoilName"},
                     {"SupplementalHeatingCoilType", "Coil:Heating:Electric"},
                     {"SupplementalHeatingCoilName"},
                     {"MaximumSupplyAirTemperatureFromSupplementalHeater"},
                     {"MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation", "21.0"},
                     {"AuxiliaryOnCycleElectricPower", "0"},
                     {"AuxiliaryOffCycleElectricPower", "0"},
                     {"DesignHeatRecoveryWaterFlowRate", "0.0"},
                     {"MaximumTempForHeatRecovery", "80.0"},
                     {"HeatRecoveryWaterInletNodeName"},
                     {"HeatRecoveryWaterOutletNodeName"},
                     {"SupplyAirVolumetricFlowRateWhenNoCoolingOrHeatingIsNeeded"},
                     {"NumberOfSpeedsForHeating"},
                     {"NumberOfSpeedsForCooling"}} +
        PropsBuilder().Series("SupplyAirVolumetricFlowRateDuringHeatingOperationSpeed#", 1, 4) +
        PropsBuilder().Series("SupplyAirVolumetricFlowRateDuringCoolingOperationSpeed#", 1, 4) +
        FanGroup() + MultiSpeedCoolingGroup() + MultiSpeedHeatingGroup() +
        SupplementalHeatingGroup();
    // Cooling comes before heating in subNameProps here, the reverse of the single-speed classes,
    // and subIdfTypes follows the same order. The numbers of speeds are not shared:
    // NumberOfSpeedsForCooling and CNumberofspeeds keep separate values, as do the heating pair.
    // The same holds for the compressor's minimum outdoor temperature, which starts at -8.0 both
    // in the parent and in the heating coil.
    c.Add({.name = name,
           .base = "DUnitarySystem",
           .nameProp = "NameOfMultispeedHeatPump",
           .props = f.Specs(),
           .shared = {{"SupplyAirFanName", "UnitFanName"},
                      {"CoolingCoilName", "CName"},
                      {"HeatingCoilName", "HName"},
                      {"SupplementalHeatingCoilName", "UnitSHeatingCoilName"},
                      {"HeatPumpAirInletNodeName", "FanInletNode"},
                      {"FanOutletNode", "CAirInletNode"},
                      {"CAirOutletNode", "HAirInletNodeName"},
                      {"HAirOutletNodeName", "SHeatingCoilAirInletNode"},
                      {"HeatPumpAirOutletNodeName", "SHeatingCoilAirOutletNode"}},
           .subNameProps = {"UnitFanName", "CName", "HName", "UnitSHeatingCoilName"},
           .subIdfTypes = {"", "Coil:Cooling:DX:MultiSpeed", "Coil:Heating:DX:MultiSpeed",
                           "Coil:Heating:Electric"}});
}

}  // namespace

// Fills the catalog with ten data classes: the cooling coil system, six heat pumps through the
// helpers above, and three plain field lists. A node class has the name of its data class with "T"
// in place of "D", so a renamed data class needs the same change in RegisterUnitarySystemNodes.
void RegisterUnitarySystems(ClassCatalog& c) {
    // The cooling coil system's DX group carries no defaults.
    PropsBuilder coolOnly = PropsBuilder{{"Name"},
                                         {"AvailabilityScheduleName"},
                                         {"DXCoolingCoilSystemInletNodeName"},
                                         {"DXCoolingCoilSystemOutletNodeName"},
                                         {"DXCoolingCoilSystemSensorNodeName"},
                                         {"CoolingCoilObjectType", "Coil:Cooling:DX:SingleSpeed"},
                                         {"CoolingCoilName"},
                                         {"DehumidificationControlType", "None"},
                                         {"RunonSensibleLoad", "Yes"},
                                         {"RunonLatentLoad", "No"}} +
                            DxCoolingGroup(DxRatioName::Laten).WithoutDefaults();
    // With the coil as the only component, the system's inlet and outlet are the coil's own, and
    // no node lies between. The sensor node is left out of the shared list and keeps its own
    // value. WithoutDefaults is called on the DX group alone, so the parent's defaults, such as
    // "None" for dehumidification, remain. The class has 10 + 30 = 40 properties.
    c.Add({.name = "DAirLoopHVAC_UnitaryCoolOnly_CoilHS",
           .base = "DUnitarySystem",
           .nameProp = "Name",
           .props = coolOnly.Specs(),
           .shared = {{"CoolingCoilName", "UnitCoolingName"},
                      {"DXCoolingCoilSystemInletNodeName", "CoolingAirInletNodeName"},
                      {"DXCoolingCoilSystemOutletNodeName", "CoolingAirOutletNodeName"}},
           .subNameProps = {"UnitCoolingName"},
           .subIdfTypes = {"Coil:Cooling:DX:SingleSpeed"}});

    AddAirToAirHeatPump(c, "DUnitarySystem_HeatPump_AirToAir_FanCon", "FAN:ConstantVolume");
    AddAirToAirHeatPump(c, "DUnitarySystem_HeatPump_AirToAir_FanOnF", "FAN:OnOff");
    // The last argument makes this variant list the parent's SupplyAirFanName and
    // SupplementalHeatingCoilName as its sub-component names; the on-off variant passes false and
    // lists the components' own properties.
    AddWaterToAirHeatPump(c, "DUnitarySystem_HeatPump_WaterToAir_FanCon", "Fan:ConstantVolume",
                          true);
    AddWaterToAirHeatPump(c, "DUnitarySystem_HeatPump_WaterToAir_FanOnF", "FAN:OnOff", false);
    // The fan type is the only default that differs between this class and the next.
    AddMultiSpeedHeatPump(c, "DUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon",
                          "Fan:ConstantVolume");
    AddMultiSpeedHeatPump(c, "DUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF", "Fan:OnOff");

    // Data of nodes that never join a drawing: no defaults, no shared values.
    c.Add({.name = "DUnitarySystem_HeatCool",
           .base = "DUnitarySystem",
           .nameProp = "NameOfFurnace",
           .props = {{"NameOfFurnace"},
                     {"AvailabilityScheduleName"},
                     {"FurnaceAirInletNodeName"},
                     {"FurnaceAirOutletNodeName"},
                     {"SupplyAirFanOperatingModeScheduleName"},
                     {"MaximumSupplyAirTemperatureFromFurnaceHeater"},
                     {"SupplyAirVolumetricFlowRateDuringCoolingOperation"},
                     {"SupplyAirVolumetricFlowRateDuringHeatingOperation"},
                     {"SupplyAirVolumetricFlowRateWhenNoCoolingOrHeatingIsNeeded"},
                     {"ControllingZoneOrThermostatLocation"},
                     {"FractionOfTheSupplyAirVolumetricFlow"},
                     {"SupplyFanType"},
                     {"SupplyFanName"},
                     {"FanPlacement"},
                     {"HeatingCoilType"},
                     {"HeatingCoilName"},
                     {"CoolingCoilType"},
                     {"CoolingCoilName"},
                     {"DehumidificationControlType"},
                     {"ReheatCoilType"},
                     {"ReheatCoilName"}}});
    // Fourteen fields, with the fan and the heating coil present only as type and name. As no
    // component group is appended, the class has no sub-component names to list, and the air nodes
    // are the system's own inlet and outlet.
    c.Add({.name = "DUnitarySystem_HeatOnly",
           .base = "DUnitarySystem",
           .nameProp = "NameOfUnitarySystem",
           .props = {{"NameOfUnitarySystem"},
                     {"AvailabilityScheduleName"},
                     {"UnitarySystemAirInletNodeName"},
                     {"UnitarySystemAirOutletNodeName"},
                     {"SupplyAirFanOperatingModeScheduleName"},
                     {"MaximumSupplyAirTemperatureFromUnitarySystemHeater"},
                     {"DesignAirFlowRateThroughTheUnitarySystem"},
                     {"ControllingZoneOrThermostatLocation"},
                     {"FractionOfTheTotalOrDesignVolumeFlow"},
                     {"SupplyFanType"},
                     {"SupplyFanName"},
                     {"FanPlacement"},
                     {"HeatingCoilType"},
                     {"HeatingCoilName"}}});
    // Twenty-six fields, among them two sets of three air flows, system air and outside air, each
    // for cooling, heating and neither. Mixer, fan and coils are again mere references by name.
    // The name property is spelled as in the heating-only class, while the furnace uses
    // NameOfFurnace.
    c.Add({.name = "DUnitarySystem_VAV_ChangeOverBypass",
           .base = "DUnitarySystem",
           .nameProp = "NameOfUnitarySystem",
           .props = {{"NameOfUnitarySystem"},
                     {"AvailabilityScheduleName"},
                     {"SystemAirVolumetricFlowRateDuringCoolingOperation"},
                     {"SystemAirVolumetricFlowRateDuringHeatingOperation"},
                     {"SystemAirVolumetricFlowRateWhenNoCoolingOrHeatingIsNeeded"},
                     {"OutsideAirVolumetricFlowRateDuringCoolingOperation"},
                     {"OutsideAirVolumetricFlowRateDuringHeatingOperation"},
                     {"OutsideAirVolumetricFlowRateWhenNoCoolingOrHeatingIsNeeded"},
                     {"OutsideAirVolumetricFlowRateMultiplierScheduleName"},
                     {"AirInletNodeName"},
                     {"BypassDuctMixerNodeName"},
                     {"BypassDuctSplitterNodeName"},
                     {"AirOutletNodeName"},
                     {"OutsideAirMixerName"},
                     {"SupplyAirFanType"},
                     {"SupplyAirFanName"},
                     {"SupplyAirFanPlacement"},
                     {"SupplyAirFanOperatingModeScheduleName"},
                     {"CoolingCoilType"},
                     {"CoolingCoilName"},
                     {"HeatingCoilType"},
                     {"HeatingCoilName"},
                     {"PriorityControlMode"},
                     {"MinimumOutletAirTemperatureDuringCoolingOperation"},
                     {"MaximumOutletAirTemperatureDuringHeatingOperation"},
                     {"DehumidificationControlType"}}});
}

// Sizes and positions in grid units. The three placeholder classes have no
// row: their nodes never join a drawing.
void RegisterUnitarySystemNodes(NodeClassCatalog& c) {
    using enum PortKind;
    // Short names keep the port tables below readable. Condenser air is drawn in the same colour
    // as supply air, since both are air ports.
    constexpr TColor P = kAirColor;
    constexpr TColor R = kHotWaterColor;
    constexpr TColor B = kChilledWaterColor;
    // The cool-only system's coil suffix has no underscore.
    c.Add({.name = "TAirLoopHVAC_UnitaryCoolOnly_CoilHS",
           .base = "TUnitarySystem",
           .namePrefix = "UnitaryCoolOnly",
           .toolbarButton = "TBAirLoopHVAC_UnitaryCoolOnly_CoilHS",
           .width = 4_G,
           .height = 4_G,
           .ports = {{Inlet, -1_G, 2_G, "CoolingAirInletNodeName", mdAir},
                     {Inlet, 2_G, -1_G, "CoolingCondenserAirInletNodeName", mdAir},
                     {Outlet, 5_G, 2_G, "CoolingAirOutletNodeName", mdAir}},
           .portColors = {P, P},
           .shape = "unitary_cool_only",
           .subNames = {{"CoolingCoilName", "CCoil"}}});

    // One list serves all six heat pumps, because its keys are parent fields that the three
    // families spell alike. A heat pump named X gives its components the names X_Fan, X_CCoil,
    // X_HCoil and X_SHCoil. The components' own name properties need no entry: the data classes
    // share them with these.
    const std::vector<SubNameSuffix> subs = {{"SupplyAirFanName", "_Fan"},
                                             {"CoolingCoilName", "_CCoil"},
                                             {"HeatingCoilName", "_HCoil"},
                                             {"SupplementalHeatingCoilName", "_SHCoil"}};
    // Air-to-air and multi-speed heat pumps: air through, condenser air from above.
    auto airToAir = [&](std::string_view name, std::string_view prefix, std::string_view button,
                        std::string_view condenser, std::string_view coolOut,
                        std::string_view heatOut, std::string_view label) {
        // The body is 8 by 2 units, and the outer ports lie one unit outside it: air enters at
        // column -1 and leaves at 9, both at mid-height. Cut into four equal parts of 2 units, the
        // second spans columns 2 to 4, so the condenser port at column 3 is above its middle. The
        // three Internal ports have no position; they are the joints between the four components.
        // Each port names one property of a shared pair, and the other follows. The node names
        // come in as arguments because single- and multi-speed classes spell them differently.
        c.Add({.name = name,
               .base = "TUnitarySystem",
               .namePrefix = prefix,
               .toolbarButton = button,
               .width = 8_G,
               .height = 2_G,
               .ports = {{Inlet, -1_G, 1_G, "FanInletNode", mdAir},
                         {Inlet, 3_G, -1_G, condenser, mdAir},
                         {Outlet, 9_G, 1_G, "SHeatingCoilAirOutletNode", mdAir},
                         {Internal, {}, {}, "FanOutletNode"},
                         {Internal, {}, {}, coolOut},
                         {Internal, {}, {}, heatOut}},
               .portColors = {P, P},
               .shape = "compartments",
               .label = label,
               .subNames = subs});
    };
    // The label lists the four components in the order of the air path, separated by "|", and
    // after ";" comes the family's short name. Its first part changes with the fan variant: "F:C"
    // here, "F:OF" in the on-off class.
    airToAir("TUnitarySystem_HeatPump_AirToAir_FanCon", "USHPAA_FanCon",
             "TBUnitarySystem_HeatPump_AirToAir_FanCon", "CoolingCondenserAirInletNodeName",
             "CoolingAirOutletNodeName", "HeatingAirOutletNodeName", "F:C|C:DS|H:DS|H:E;USHPAA");
    // This prefix ends in "FanOF", while the other two on-off heat pumps use "FanOnF"; the label
    // is the same as above but for the fan part.
    airToAir("TUnitarySystem_HeatPump_AirToAir_FanOnF", "USHPAA_FanOF",
             "TBUnitarySystem_HeatPump_AirToAir_FanOnF", "CoolingCondenserAirInletNodeName",
             "CoolingAirOutletNodeName", "HeatingAirOutletNodeName", "F:OF|C:DS|H:DS|H:E;USHPAA");
    // The multi-speed classes pass the "C" and "H" spellings of the node properties. Passing the
    // single-speed names here would point the ports at properties that the data class does not
    // have.
    airToAir("TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon", "USMSHP_FanCon",
             "TBUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon", "CCondenserAirInletNodeName",
             "CAirOutletNode", "HAirOutletNodeName", "F:C|C:DM|H:DM|H:E;USMSHP");
    airToAir("TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF", "USMSHP_FanOnF",
             "TBUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF", "CCondenserAirInletNodeName",
             "CAirOutletNode", "HAirOutletNodeName", "F:OF|C:DM|H:DM|H:E;USMSHP");

    // Separate from airToAir because each coil has a water circuit here and there is no condenser
    // air port. The node names are fixed in the body, as both variants are built from the same
    // field groups.
    auto waterToAir = [&](std::string_view name, std::string_view prefix, std::string_view button,
                          std::string_view label) {
        // Each coil's water enters one unit above the body and leaves one unit below it in the
        // same column: 3 for the chilled-water coil, 5 for the hot-water coil. With four equal
        // parts of 2 units these are the middles of the second and third. Inlets and outlets are
        // both listed as air, chilled water, hot water, and portColors keeps that order, so a
        // reordered port list needs its colours checked. The three Internal ports join the
        // components as in airToAir, here with the "Coil" spellings.
        c.Add({.name = name,
               .base = "TUnitarySystem",
               .namePrefix = prefix,
               .toolbarButton = button,
               .width = 8_G,
               .height = 2_G,
               .ports = {{Inlet, -1_G, 1_G, "FanInletNode", mdAir},
                         {Inlet, 3_G, -1_G, "CoolingCoilWaterInletNodeName", mdChilledWater},
                         {Inlet, 5_G, -1_G, "HeatingCoilWaterInletNodeName", mdHotWater},
                         {Outlet, 9_G, 1_G, "SHeatingCoilAirOutletNode", mdAir},
                         {Outlet, 3_G, 3_G, "CoolingCoilWaterOutletNodeName", mdChilledWater},
                         {Outlet, 5_G, 3_G, "HeatingCoilWaterOutletNodeName", mdHotWater},
                         {Internal, {}, {}, "FanOutletNode"},
                         {Internal, {}, {}, "CoolingCoilAirOutletNodeName"},
                         {Internal, {}, {}, "HeatingCoilAirOutletNodeName"}},
               .portColors = {P, B, R},
               .shape = "compartments",
               .label = label,
               .subNames = subs});
    };
    // Both coils carry "HP" in the label, where the air-to-air classes have "DS" or "DM"; the
    // supplemental heater's part is the same "H:E" throughout.
    waterToAir("TUnitarySystem_HeatPump_WaterToAir_FanCon", "USHPWA_FanCon",
               "TBUnitarySystem_HeatPump_WaterToAir_FanCon", "F:C|C:HP|H:HP|H:E;USHPWA");
    waterToAir("TUnitarySystem_HeatPump_WaterToAir_FanOnF", "USHPWA_FanOnF",
               "TBUnitarySystem_HeatPump_WaterToAir_FanOnF", "F:OF|C:HP|H:HP|H:E;USHPWA");
}

}  // namespace plenarium
