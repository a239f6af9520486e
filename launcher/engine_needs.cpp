#include "launcher/engine_needs.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

#include "editor/core/registry.h"
#include "editor/model/class_info.h"
#include "launcher/idd.h"
#include "launcher/idf_conversion.h"
#include "launcher/idf_objects.h"
#include "launcher/idf_text.h"
#include "launcher/messages.h"
#include "platform/text/codepage.h"

namespace solwick {

namespace {

std::string Key(std::string_view text) {
    std::string key(TrimBlanks(text));
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

// --- Fields the engine stops on when blank -----------------------------------

// Needed always (no key field), or while `keyField` holds `key` ("!key":
// anything but that key, blank too; ">=n": a number of n or more; "*": any value).
struct Needed {
    std::string_view type, field, keyField, key;
};

constexpr std::string_view kDirectFired = "ChillerHeater:Absorption:DirectFired";
constexpr std::string_view kElectricChiller = "Chiller:Electric";
constexpr std::string_view kAbsorptionChiller = "Chiller:Absorption";
constexpr std::string_view kVerticalGround = "GroundHeatExchanger:Vertical";
constexpr std::string_view kUaMethod = "UFactorTimesAreaAndDesignWaterFlowRate";
constexpr std::string_view kEstimationCooling = "HeatPump:WaterToWater:ParameterEstimation:Cooling";
constexpr std::string_view kEstimationHeating = "HeatPump:WaterToWater:ParameterEstimation:Heating";
constexpr std::string_view kConstantFlowRadiant = "ZoneHVAC:LowTemperatureRadiant:ConstantFlow";

// A DX heating coil's defrost curve with reverse-cycle defrost, the default
// strategy; a multi-speed DX coil's waste heat curve of each speed it runs,
// a multi-speed heat pump's fan mode schedule;
// a storage tank's keys without default, the other tank its float valve
// names and the ambient indicator of its thermal model; a water heater's
// setpoint schedules and efficiency, and the schedule, zone or outdoor node
// its ambient indicator names, and so for the chilled water tanks; the
// availability schedules of the water, steam and electric coils, desiccant
// wheel, evaporative coolers, humidifier, flat-plate exchanger,
// low-temperature radiants and chilled water tanks; the zone or schedules
// an indoor pipe's environment names, its diameter and length, an outdoor
// pipe's node; a water heater sizing's design mode; the seven curves of a
// direct-fired chiller-heater; a no-reheat VAV terminal's minimum flow
// method, a zone exhaust fan's flow; a surface ground heat exchanger's
// circuits, spacing and size; a constant-flow radiant system's surface; a
// stratified chilled water tank's setpoint; a tower's sizes by its
// performance input method; a parameter-estimation water-to-water heat
// pump's parameters, which the engine refuses at 0; an indirect absorption
// chiller's generator flow when hot water heats it.
constexpr Needed kNeeded[] = {
    {"Coil:Heating:DX:SingleSpeed", "Defrost Energy Input Ratio Function of Temperature Curve Name",
     "Defrost Strategy", "ReverseCycle"},
    {"Coil:Heating:DX:MultiSpeed", "Defrost Energy Input Ratio Function of Temperature Curve Name",
     "Defrost Strategy", "ReverseCycle"},
    // Measured: whatever its fuel, for each speed it runs.
    {"Coil:Cooling:DX:MultiSpeed", "Speed 1 Waste Heat Function of Temperature Curve Name", {}, {}},
    {"Coil:Cooling:DX:MultiSpeed", "Speed 2 Waste Heat Function of Temperature Curve Name", {}, {}},
    {"Coil:Cooling:DX:MultiSpeed", "Speed 3 Waste Heat Function of Temperature Curve Name",
     "Number of Speeds", ">=3"},
    {"Coil:Cooling:DX:MultiSpeed", "Speed 4 Waste Heat Function of Temperature Curve Name",
     "Number of Speeds", ">=4"},
    {"Coil:Heating:DX:MultiSpeed", "Speed 3 Waste Heat Function of Temperature Curve Name",
     "Number of Speeds", ">=3"},
    {"Coil:Heating:DX:MultiSpeed", "Speed 4 Waste Heat Function of Temperature Curve Name",
     "Number of Speeds", ">=4"},
    // Measured: blank, the engine finds no schedule, whatever the fan.
    {"AirLoopHVAC:UnitaryHeatPump:AirToAir:MultiSpeed",
     "Supply Air Fan Operating Mode Schedule Name",
     {},
     {}},
    {"Coil:Heating:Electric", "Availability Schedule Name", {}, {}},
    {"Coil:Heating:Water", "Availability Schedule Name", {}, {}},
    {"Coil:Heating:Steam", "Availability Schedule Name", {}, {}},
    {"Coil:Cooling:Water", "Availability Schedule Name", {}, {}},
    {"Coil:Cooling:Water:DetailedGeometry", "Availability Schedule Name", {}, {}},
    {"Dehumidifier:Desiccant:NoFans", "Availability Schedule Name", {}, {}},
    {"EvaporativeCooler:Direct:CelDekPad", "Availability Schedule Name", {}, {}},
    {"EvaporativeCooler:Indirect:CelDekPad", "Availability Schedule Name", {}, {}},
    {"Humidifier:Steam:Electric", "Availability Schedule Name", {}, {}},
    {"HeatExchanger:AirToAir:FlatPlate", "Availability Schedule Name", {}, {}},
    {"ZoneHVAC:LowTemperatureRadiant:Electric", "Availability Schedule Name", {}, {}},
    {"ThermalStorage:ChilledWater:Mixed", "Use Side Availability Schedule Name", {}, {}},
    {"ThermalStorage:ChilledWater:Mixed", "Source Side Availability Schedule Name", {}, {}},
    {"ThermalStorage:ChilledWater:Mixed", "Ambient Temperature Schedule Name",
     "Ambient Temperature Indicator", "Schedule"},
    {"ThermalStorage:ChilledWater:Mixed", "Ambient Temperature Zone Name",
     "Ambient Temperature Indicator", "Zone"},
    {"ThermalStorage:ChilledWater:Mixed", "Ambient Temperature Outdoor Air Node Name",
     "Ambient Temperature Indicator", "Outdoors"},
    {"ThermalStorage:ChilledWater:Stratified", "Use Side Availability Schedule Name", {}, {}},
    {"ThermalStorage:ChilledWater:Stratified", "Source Side Availability Schedule Name", {}, {}},
    {"ThermalStorage:ChilledWater:Stratified", "Setpoint Temperature Schedule Name", {}, {}},
    {"ThermalStorage:ChilledWater:Stratified", "Ambient Temperature Outdoor Air Node Name",
     "Ambient Temperature Indicator", "Outdoors"},
    {"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "Availability Schedule Name", {}, {}},
    {"ZoneHVAC:LowTemperatureRadiant:ConstantFlow", "Availability Schedule Name", {}, {}},
    {"ZoneHVAC:LowTemperatureRadiant:ConstantFlow",
     "Surface Name or Radiant Surface Group Name",
     {},
     {}},
    {"WaterUse:Storage", "Type of Supply Controlled by Float Valve", {}, {}},
    {"WaterUse:Storage", "Other Tank Name", "Type of Supply Controlled by Float Valve",
     "OtherTank"},
    // Measured: blank, a tank its float valve supplies never fills (no
    // water, no error); a new one has them.
    {"WaterUse:Storage", "Float Valve On Capacity", "Type of Supply Controlled by Float Valve",
     "!None"},
    {"WaterUse:Storage", "Float Valve Off Capacity", "Type of Supply Controlled by Float Valve",
     "!None"},
    {"WaterUse:Storage", "Water Thermal Mode", {}, {}},
    {"WaterUse:Storage", "Ambient Temperature Indicator", "Water Thermal Mode", "ThermalModel"},
    {"WaterHeater:Mixed", "Setpoint Temperature Schedule Name", {}, {}},
    {"WaterHeater:Mixed", "Heater Thermal Efficiency", {}, {}},
    {"WaterHeater:Mixed", "Ambient Temperature Schedule Name", "Ambient Temperature Indicator",
     "Schedule"},
    {"WaterHeater:Mixed", "Ambient Temperature Zone Name", "Ambient Temperature Indicator", "Zone"},
    {"WaterHeater:Mixed", "Ambient Temperature Outdoor Air Node Name",
     "Ambient Temperature Indicator", "Outdoors"},
    {"WaterHeater:Stratified", "Heater 1 Setpoint Temperature Schedule Name", {}, {}},
    {"WaterHeater:Stratified", "Heater 2 Setpoint Temperature Schedule Name", {}, {}},
    {"WaterHeater:Stratified", "Heater Thermal Efficiency", {}, {}},
    {"WaterHeater:Stratified", "Ambient Temperature Schedule Name", "Ambient Temperature Indicator",
     "Schedule"},
    {"WaterHeater:Stratified", "Ambient Temperature Zone Name", "Ambient Temperature Indicator",
     "Zone"},
    {"WaterHeater:Stratified", "Ambient Temperature Outdoor Air Node Name",
     "Ambient Temperature Indicator", "Outdoors"},
    {"WaterHeater:Sizing", "Design Mode", {}, {}},
    {"Pipe:Indoor", "Ambient Temperature Zone Name", "Environment Type", "Zone"},
    {"Pipe:Indoor", "Ambient Temperature Schedule Name", "Environment Type", "Schedule"},
    {"Pipe:Indoor", "Ambient Air Velocity Schedule Name", "Environment Type", "Schedule"},
    {"Pipe:Indoor", "Pipe Inside Diameter", {}, {}},
    {"Pipe:Indoor", "Pipe Length", {}, {}},
    {"Pipe:Outdoor", "Ambient Temperature Outdoor Air Node Name", {}, {}},
    {"GroundHeatExchanger:Surface", "Number of Tubing Circuits", {}, {}},
    {"GroundHeatExchanger:Surface", "Hydronic Tube Spacing", {}, {}},
    {"GroundHeatExchanger:Surface", "Surface Length", {}, {}},
    {"GroundHeatExchanger:Surface", "Surface Width", {}, {}},
    {"AirTerminal:SingleDuct:VAV:NoReheat", "Zone Minimum Air Flow Input Method", {}, {}},
    // Not autosizable: a blank is a fan of no flow.
    {"Fan:ZoneExhaust", "Maximum Flow Rate", {}, {}},
    {"CoolingTower:SingleSpeed", "Design Water Flow Rate", "Performance Input Method", kUaMethod},
    {"CoolingTower:SingleSpeed", "U-Factor Times Area Value at Design Air Flow Rate",
     "Performance Input Method", kUaMethod},
    {"CoolingTower:SingleSpeed", "Nominal Capacity", "Performance Input Method", "NominalCapacity"},
    {"CoolingTower:TwoSpeed", "Design Water Flow Rate", "Performance Input Method", kUaMethod},
    {"CoolingTower:TwoSpeed", "U-Factor Times Area Value at High Fan Speed",
     "Performance Input Method", kUaMethod},
    {"CoolingTower:TwoSpeed", "U-Factor Times Area Value at Low Fan Speed",
     "Performance Input Method", kUaMethod},
    {"CoolingTower:TwoSpeed", "High Speed Nominal Capacity", "Performance Input Method",
     "NominalCapacity"},
    {"CoolingTower:TwoSpeed", "Low Speed Nominal Capacity", "Performance Input Method",
     "NominalCapacity"},
    {kDirectFired, "Cooling Capacity Function of Temperature Curve Name", {}, {}},
    {kDirectFired, "Fuel Input to Cooling Output Ratio Function of Temperature Curve Name", {}, {}},
    {kDirectFired,
     "Fuel Input to Cooling Output Ratio Function of Part Load Ratio Curve Name",
     {},
     {}},
    {kDirectFired,
     "Electric Input to Cooling Output Ratio Function of Temperature Curve Name",
     {},
     {}},
    {kDirectFired,
     "Electric Input to Cooling Output Ratio Function of Part Load Ratio Curve Name",
     {},
     {}},
    {kDirectFired, "Heating Capacity Function of Cooling Capacity Curve Name", {}, {}},
    {kDirectFired,
     "Fuel Input to Heat Output Ratio During Heating Only Operation Curve Name",
     {},
     {}},
    // Found by the class sweep, measured in the engine: blank, each reads as 0
    // (a chiller's part-load ratios, temperatures and curves; a pump bank's
    // count; a pipe's size; an evaporative cooler's pad and secondary fan; a
    // humidifier's capacity; a variable-volume fan's power curve; a reheat
    // terminal's minimum flow, with which it reheats no air) or stops the
    // engine (a flat-plate exchanger's flow arrangement).
    {kElectricChiller, "Minimum Part Load Ratio", {}, {}},
    {kElectricChiller, "Maximum Part Load Ratio", {}, {}},
    {kElectricChiller, "Optimum Part Load Ratio", {}, {}},
    {kElectricChiller, "Design Condenser Inlet Temperature", {}, {}},
    {kElectricChiller, "Design Chilled Water Outlet Temperature", {}, {}},
    {kElectricChiller, "Coefficient 1 of Capacity Ratio Curve", {}, {}},
    {kElectricChiller, "Coefficient 2 of Capacity Ratio Curve", {}, {}},
    {kElectricChiller, "Coefficient 3 of Capacity Ratio Curve", {}, {}},
    {kElectricChiller, "Coefficient 1 of Power Ratio Curve", {}, {}},
    {kElectricChiller, "Coefficient 2 of Power Ratio Curve", {}, {}},
    {kElectricChiller, "Coefficient 3 of Power Ratio Curve", {}, {}},
    {kElectricChiller, "Coefficient 1 of Full Load Ratio Curve", {}, {}},
    {kElectricChiller, "Coefficient 2 of Full Load Ratio Curve", {}, {}},
    {kElectricChiller, "Coefficient 3 of Full Load Ratio Curve", {}, {}},
    {kElectricChiller, "Chilled Water Outlet Temperature Lower Limit", {}, {}},
    {kAbsorptionChiller, "Minimum Part Load Ratio", {}, {}},
    {kAbsorptionChiller, "Maximum Part Load Ratio", {}, {}},
    {kAbsorptionChiller, "Optimum Part Load Ratio", {}, {}},
    {kAbsorptionChiller, "Design Condenser Inlet Temperature", {}, {}},
    {kAbsorptionChiller,
     "Coefficient 1 of the Hot Water or Steam Use Part Load Ratio Curve",
     {},
     {}},
    {kAbsorptionChiller,
     "Coefficient 2 of the Hot Water or Steam Use Part Load Ratio Curve",
     {},
     {}},
    {kAbsorptionChiller,
     "Coefficient 3 of the Hot Water or Steam Use Part Load Ratio Curve",
     {},
     {}},
    {kAbsorptionChiller, "Coefficient 1 of the Pump Electric Use Part Load Ratio Curve", {}, {}},
    {kAbsorptionChiller, "Coefficient 2 of the Pump Electric Use Part Load Ratio Curve", {}, {}},
    {kAbsorptionChiller, "Coefficient 3 of the Pump Electric Use Part Load Ratio Curve", {}, {}},
    {kAbsorptionChiller, "Chilled Water Outlet Temperature Lower Limit", {}, {}},
    // Measured: autosized, the tower on its condenser loop sizes to 0.
    {kAbsorptionChiller, "Design Condenser Water Flow Rate", {}, {}},
    // Measured: blank, the engine stops on a pipe radius of 0.
    {kVerticalGround, "Maximum Flow Rate", {}, {}},
    {kVerticalGround, "Number of Bore Holes", {}, {}},
    {kVerticalGround, "Bore Hole Length", {}, {}},
    {kVerticalGround, "Bore Hole Radius", {}, {}},
    {kVerticalGround, "Ground Thermal Conductivity", {}, {}},
    {kVerticalGround, "Ground Thermal Heat Capacity", {}, {}},
    {kVerticalGround, "Ground Temperature", {}, {}},
    {kVerticalGround, "Design Flow Rate", {}, {}},
    {kVerticalGround, "Grout Thermal Conductivity", {}, {}},
    {kVerticalGround, "Pipe Thermal Conductivity", {}, {}},
    {kVerticalGround, "Pipe Out Diameter", {}, {}},
    {kVerticalGround, "U-Tube Distance", {}, {}},
    {kVerticalGround, "Pipe Thickness", {}, {}},
    {kVerticalGround, "Maximum Length of Simulation", {}, {}},
    {kVerticalGround, "Number of Data Pairs of the G Function", {}, {}},
    {"HeaderedPumps:VariableSpeed", "Number of Pumps in Bank", {}, {}},
    {"HeaderedPumps:ConstantSpeed", "Number of Pumps in Bank", {}, {}},
    {"Pipe:Outdoor", "Pipe Inside Diameter", {}, {}},
    {"Pipe:Outdoor", "Pipe Length", {}, {}},
    {"Pipe:Underground", "Pipe Inside Diameter", {}, {}},
    {"Pipe:Underground", "Pipe Length", {}, {}},
    {"EvaporativeCooler:Direct:CelDekPad", "Direct Pad Area", {}, {}},
    {"EvaporativeCooler:Direct:CelDekPad", "Direct Pad Depth", {}, {}},
    {"EvaporativeCooler:Indirect:CelDekPad", "Direct Pad Area", {}, {}},
    {"EvaporativeCooler:Indirect:CelDekPad", "Direct Pad Depth", {}, {}},
    {"EvaporativeCooler:Indirect:CelDekPad", "Secondary Fan Flow Rate", {}, {}},
    {"EvaporativeCooler:Indirect:CelDekPad", "Secondary Fan Efficiency", {}, {}},
    {"EvaporativeCooler:Indirect:CelDekPad", "Secondary Fan Delta Pressure", {}, {}},
    {"EvaporativeCooler:Indirect:CelDekPad", "Indirect Heat Exchanger Effectiveness", {}, {}},
    {"Humidifier:Steam:Electric", "Rated Capacity", {}, {}},
    {"HeatExchanger:AirToAir:FlatPlate", "Flow Arrangement Type", {}, {}},
    {"Fan:VariableVolume", "Fan Power Coefficient 1", {}, {}},
    {"Fan:VariableVolume", "Fan Power Coefficient 2", {}, {}},
    {"Fan:VariableVolume", "Fan Power Coefficient 3", {}, {}},
    {"Fan:VariableVolume", "Fan Power Coefficient 4", {}, {}},
    {"AirTerminal:SingleDuct:VAV:Reheat", "Zone Minimum Air Flow Input Method", {}, {}},
    {"AirTerminal:SingleDuct:VAV:Reheat", "Constant Minimum Air Flow Fraction",
     "Zone Minimum Air Flow Input Method", "Constant"},
    {"AirTerminal:SingleDuct:VAV:Reheat", "Fixed Minimum Air Flow Rate",
     "Zone Minimum Air Flow Input Method", "FixedFlowRate"},
    {"AirTerminal:SingleDuct:VAV:Reheat", "Minimum Air Flow Fraction Schedule Name",
     "Zone Minimum Air Flow Input Method", "Scheduled"},
    // Found by the class sweep: blank, a radiant unit heats no surface
    // (baseboards, high-temperature heater) or the engine finds no surface
    // or no setpoint schedule of the side it heats or cools.
    {"ZoneHVAC:Baseboard:RadiantConvective:Electric", "Surface 1 Name", {}, {}},
    {"ZoneHVAC:Baseboard:RadiantConvective:Water", "Surface 1 Name", {}, {}},
    {"ZoneHVAC:HighTemperatureRadiant", "Surface 1 Name", {}, {}},
    {"ZoneHVAC:HighTemperatureRadiant", "Heating Setpoint Temperature Schedule Name", {}, {}},
    {"ZoneHVAC:LowTemperatureRadiant:Electric",
     "Surface Name or Radiant Surface Group Name",
     {},
     {}},
    {"ZoneHVAC:LowTemperatureRadiant:Electric",
     "Heating Setpoint Temperature Schedule Name",
     {},
     {}},
    {"ZoneHVAC:LowTemperatureRadiant:VariableFlow",
     "Surface Name or Radiant Surface Group Name",
     {},
     {}},
    {"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "Heating Control Temperature Schedule Name",
     "Heating Water Inlet Node Name", "*"},
    {"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "Cooling Control Temperature Schedule Name",
     "Cooling Water Inlet Node Name", "*"},
    // Found by the class sweep: the parameter-estimation water-to-water heat
    // pumps' parameters, which the engine refuses at 0, and the indirect
    // absorption chiller's generator flow, on which it stops with hot water.
    {kEstimationCooling, "Nominal COP", {}, {}},
    {kEstimationCooling, "Load Side Flow Rate", {}, {}},
    {kEstimationCooling, "Source Side Flow Rate", {}, {}},
    {kEstimationCooling, "Load Side Heat Transfer Coefficient", {}, {}},
    {kEstimationCooling, "Source Side Heat Transfer Coefficient", {}, {}},
    {kEstimationCooling, "Piston Displacement", {}, {}},
    {kEstimationCooling, "Compressor Clearance Factor", {}, {}},
    {kEstimationCooling, "Compressor Suction and Discharge Pressure Drop", {}, {}},
    {kEstimationCooling, "Superheating", {}, {}},
    {kEstimationCooling, "Constant Part of Electromechanical Power Losses", {}, {}},
    {kEstimationCooling, "Loss Factor", {}, {}},
    {kEstimationHeating, "Nominal COP", {}, {}},
    {kEstimationHeating, "Load Side Flow Rate", {}, {}},
    {kEstimationHeating, "Source Side Flow Rate", {}, {}},
    {kEstimationHeating, "Load Side Heat Transfer Coefficient", {}, {}},
    {kEstimationHeating, "Source Side Heat Transfer Coefficient", {}, {}},
    {kEstimationHeating, "Piston Displacement", {}, {}},
    {kEstimationHeating, "Compressor Clearance Factor", {}, {}},
    {kEstimationHeating, "Compressor Suction and Discharge Pressure Drop", {}, {}},
    {kEstimationHeating, "Superheating", {}, {}},
    {kEstimationHeating, "Constant Part of Electromechanical Power Losses", {}, {}},
    {kEstimationHeating, "Loss Factor", {}, {}},
    {"Chiller:Absorption:Indirect", "Design Generator Fluid Flow Rate",
     "Generator Heat Source Type", "HotWater"},
    // Measured: blank, the surface ground heat exchanger's tubes take no
    // heat (0 J, no message).
    {"GroundHeatExchanger:Surface", "Hydronic Tubing Inside Diameter", {}, {}},
    // Measured on a steam loop: blank, the steam boiler stops the engine (its
    // outlet temperature, minimum part-load ratio), gives a severe error each
    // step (pressure), burns without end (efficiency), heats next to nothing
    // (maximum part-load ratio), or burns by a curve of 0 (coefficients).
    {"Boiler:Steam", "Maximum Operating Pressure", {}, {}},
    {"Boiler:Steam", "Theoretical Efficiency", {}, {}},
    {"Boiler:Steam", "Design Outlet Steam Temperature", {}, {}},
    {"Boiler:Steam", "Minimum Part Load Ratio", {}, {}},
    {"Boiler:Steam", "Maximum Part Load Ratio", {}, {}},
    {"Boiler:Steam", "Coefficient 1 of Fuel Use Function of Part Load Ratio Curve", {}, {}},
    {"Boiler:Steam", "Coefficient 2 of Fuel Use Function of Part Load Ratio Curve", {}, {}},
    {"Boiler:Steam", "Coefficient 3 of Fuel Use Function of Part Load Ratio Curve", {}, {}},
    // Measured: autosized, as the absorption chiller's, the condenser loop
    // overheats on the cooling design day; a new object leaves it blank.
    {"Chiller:Absorption:Indirect", "Design Condenser Water Flow Rate", {}, {}},
    // Found by the class sweep, measured: blank, a desiccant wheel's process
    // flow and its leaving humidity setpoint read as 0 (it removes no
    // water), its process velocity as 0 (its regeneration fan fails it at
    // every step).
    {"Dehumidifier:Desiccant:NoFans", "Nominal Process Air Flow Rate", {}, {}},
    {"Dehumidifier:Desiccant:NoFans", "Nominal Process Air Velocity", {}, {}},
    {"Dehumidifier:Desiccant:NoFans", "Leaving Maximum Humidity Ratio Setpoint", "Control Type",
     "!SystemNodeMaximumHumidityRatioSetpoint"},
    // Measured: with user curves, the engine stops on each blank one.
    {"Dehumidifier:Desiccant:NoFans",
     "Leaving Dry-Bulb Function of Entering Dry-Bulb and Humidity Ratio Curve Name",
     "Performance Model Type", "UserCurves"},
    {"Dehumidifier:Desiccant:NoFans", "Leaving Dry-Bulb Function of Air Velocity Curve Name",
     "Performance Model Type", "UserCurves"},
    {"Dehumidifier:Desiccant:NoFans",
     "Leaving Humidity Ratio Function of Entering Dry-Bulb and Humidity Ratio Curve Name",
     "Performance Model Type", "UserCurves"},
    {"Dehumidifier:Desiccant:NoFans", "Leaving Humidity Ratio Function of Air Velocity Curve Name",
     "Performance Model Type", "UserCurves"},
    {"Dehumidifier:Desiccant:NoFans",
     "Regeneration Energy Function of Entering Dry-Bulb and Humidity Ratio Curve Name",
     "Performance Model Type", "UserCurves"},
    {"Dehumidifier:Desiccant:NoFans", "Regeneration Energy Function of Air Velocity Curve Name",
     "Performance Model Type", "UserCurves"},
    {"Dehumidifier:Desiccant:NoFans",
     "Regeneration Velocity Function of Entering Dry-Bulb and Humidity Ratio Curve Name",
     "Performance Model Type", "UserCurves"},
    {"Dehumidifier:Desiccant:NoFans", "Regeneration Velocity Function of Air Velocity Curve Name",
     "Performance Model Type", "UserCurves"},
    // Measured: blank, a constant-flow radiant system's tubing length, flow
    // and heating water schedules read as 0 (it heats nothing), its pump
    // power as 0 (a severe error).
    {kConstantFlowRadiant, "Hydronic Tubing Length", {}, {}},
    {kConstantFlowRadiant, "Rated Flow Rate", {}, {}},
    {kConstantFlowRadiant, "Rated Power Consumption", {}, {}},
    {kConstantFlowRadiant, "Heating High Water Temperature Schedule Name",
     "Heating Water Inlet Node Name", "*"},
    {kConstantFlowRadiant, "Heating Low Water Temperature Schedule Name",
     "Heating Water Inlet Node Name", "*"},
    {kConstantFlowRadiant, "Heating High Control Temperature Schedule Name",
     "Heating Water Inlet Node Name", "*"},
    {kConstantFlowRadiant, "Heating Low Control Temperature Schedule Name",
     "Heating Water Inlet Node Name", "*"},
    // Measured: blank with its regeneration heater, the engine stops.
    {"Dehumidifier:Desiccant:System", "Regeneration Inlet Air Setpoint Temperature",
     "Regeneration Air Heater Object Type", "*"},
    // Measured: blank, the detailed ice storage's curves and their time step
    // (0 too) stop the engine.
    {"ThermalStorage:Ice:Detailed", "Discharging Curve Object Type", {}, {}},
    {"ThermalStorage:Ice:Detailed", "Discharging Curve Name", {}, {}},
    {"ThermalStorage:Ice:Detailed", "Charging Curve Object Type", {}, {}},
    {"ThermalStorage:Ice:Detailed", "Charging Curve Name", {}, {}},
    {"ThermalStorage:Ice:Detailed", "Timestep of the Curve Data", {}, {}},
    // Measured: the mixed chilled water tank stops without its setpoint, the
    // stratified one without what its ambient indicator names; on a load
    // scheme's list a tank with no capacity takes no load and the coils'
    // controllers fail (severe errors, yet "Completed Successfully").
    {"ThermalStorage:ChilledWater:Mixed", "Setpoint Temperature Schedule Name", {}, {}},
    {"ThermalStorage:ChilledWater:Mixed", "Nominal Cooling Capacity", "Use Side Inlet Node Name",
     "*"},
    {"ThermalStorage:ChilledWater:Stratified", "Nominal Cooling Capacity",
     "Use Side Inlet Node Name", "*"},
    {"ThermalStorage:ChilledWater:Stratified", "Ambient Temperature Schedule Name",
     "Ambient Temperature Indicator", "Schedule"},
    {"ThermalStorage:ChilledWater:Stratified", "Ambient Temperature Zone Name",
     "Ambient Temperature Indicator", "Zone"},
    // Measured: blank, the plate exchanger transfers nothing, without a word.
    {"HeatExchanger:Plate", "Demand Side Flow Rate", {}, {}},
    {"HeatExchanger:Plate", "Supply Side Flow Rate", {}, {}},
    // Measured: the free-cooling exchanger stops on each blank, ideal too.
    {"HeatExchanger:Hydronic", "Setpoint Schedule Name", "Free Cooling Control Mode", "Loop"},
    {"HeatExchanger:Hydronic", "U-Factor Times Area Value", {}, {}},
    {"HeatExchanger:Hydronic", "Condenser Side Flow Rate", {}, {}},
    {"HeatExchanger:Hydronic", "Plant Side Flow Rate", {}, {}},
    // Measured: blank, a water coil's controller stops the engine (its
    // actuator) or senses no node, silently (its sensor).
    {"Controller:WaterCoil", "Sensor Node Name", {}, {}},
    {"Controller:WaterCoil", "Actuator Node Name", {}, {}},
};

// A needed value the editor cannot make, or that only a drawn object names,
// and where it comes from.
struct ComesFrom {
    std::string_view type, field;
    std::string Messages::*where;
};
constexpr ComesFrom kComesFrom[] = {
    {"ThermalStorage:Ice:Detailed", "Discharging Curve Name", &Messages::MsgQuadraticLinearFrom},
    {"ThermalStorage:Ice:Detailed", "Charging Curve Name", &Messages::MsgQuadraticLinearFrom},
    // Its name is its fan's: a new one has none.
    {"FanPerformance:NightVentilation", "Fan Name", &Messages::MsgFanItIsFor},
};

// Needed: the numbered field `field` ("{n}" its number) from 1 up to the
// count `countField` holds (a g-function's data pairs).
struct NeededUpTo {
    std::string_view type, countField, field;
};
constexpr NeededUpTo kNeededUpTo[] = {
    {"GroundHeatExchanger:Vertical", "Number of Data Pairs of the G Function",
     "G-Function Ln(T/Ts) Value {n}"},
    {"GroundHeatExchanger:Vertical", "Number of Data Pairs of the G Function",
     "G-Function G Value {n}"},
};

std::string Numbered(std::string_view field, int n) {
    std::string name(field);
    const size_t at = name.find("{n}");
    if (at != std::string::npos) name.replace(at, 3, std::to_string(n));
    return name;
}

std::string ValueAt(const std::vector<std::string>& values, int j) {
    return j >= 0 && static_cast<size_t>(j) < values.size()
               ? std::string(TrimBlanks(values[static_cast<size_t>(j)]))
               : std::string();
}

// The key a choice field holds: its value, or the dictionary's default when
// blank, as the dictionary spells it; null for none or no key.
const std::string* KeyOf(const IddObject& o, const std::vector<std::string>& values,
                         std::string_view field) {
    const int j = o.FieldIndex(field);
    if (j < 0) return nullptr;
    const IddField& f = o.fields[static_cast<size_t>(j)];
    std::string key = ValueAt(values, j);
    if (key.empty()) key = f.defaultValue.value_or("");
    const std::string* k = f.FindKey(key);
    return k ? k : f.FindOlderKey(key);
}

bool KeyHolds(const IddObject& o, const std::vector<std::string>& values, const Needed& n) {
    if (n.keyField.empty()) return true;
    if (n.key == "*") return !ValueAt(values, o.FieldIndex(n.keyField)).empty();
    if (n.key.starts_with(">=")) {
        const std::optional<double> x = ParseIddNumber(ValueAt(values, o.FieldIndex(n.keyField)));
        const std::optional<double> at = ParseIddNumber(n.key.substr(2));
        return x && at && *x >= *at;
    }
    const std::string* k = KeyOf(o, values, n.keyField);
    if (n.key.starts_with('!')) return !k || !SameTextNoCase(*k, n.key.substr(1));
    if (!k) return false;
    return SameTextNoCase(*k, n.key);
}

// A size used only with another field's value (a water flow with its
// side's water nodes).
struct UsedWith {
    std::string_view type, field, with;
};
constexpr UsedWith kUsedWith[] = {
    {"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "Maximum Hot Water Flow",
     "Heating Water Inlet Node Name"},
    {"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "Maximum Cold Water Flow",
     "Cooling Water Inlet Node Name"},
};

// The fields of a speed ("Speed <n> ..."; with `suffix`, those ending so)
// are used only up to the count `count` holds.
struct SpeedsUpTo {
    std::string_view type, count, suffix;
};
constexpr SpeedsUpTo kSpeedsUpTo[] = {
    {"Coil:Cooling:DX:MultiSpeed", "Number of Speeds", {}},
    {"Coil:Heating:DX:MultiSpeed", "Number of Speeds", {}},
    {"AirLoopHVAC:UnitaryHeatPump:AirToAir:MultiSpeed", "Number of Speeds for Heating",
     "During Heating Operation"},
    {"AirLoopHVAC:UnitaryHeatPump:AirToAir:MultiSpeed", "Number of Speeds for Cooling",
     "During Cooling Operation"},
};

// --- The written HVAC part ------------------------------------------------------

struct Written {
    std::string type;
    std::vector<std::string> values;  // blanks trimmed
    std::vector<std::string> names;   // the field names the lines give, normalised
    const IddObject* idd = nullptr;

    std::string Name() const { return values.empty() ? std::string() : values.front(); }
    // The value of the field named so, by the lines' names, else by the
    // dictionary's place; "" when it has none.
    std::string Value(std::string_view field) const {
        const std::string key = NormaliseFieldName(field);
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == key) return values[i];
        return idd ? ValueAt(values, idd->FieldIndex(field)) : std::string();
    }
    bool Has(std::string_view field) const { return idd && idd->FieldIndex(field) >= 0; }
};

std::vector<Written> ReadWritten(const std::vector<std::string>& lines, const Idd* idd) {
    std::vector<Written> objects;
    for (const std::string& line : lines) {
        if (line.rfind("   ", 0) != 0) {
            if (TrimBlanks(line).empty()) continue;
            Written w;
            w.type = std::string(TrimBlanks(line));
            if (!w.type.empty() && w.type.back() == ',') w.type.pop_back();
            w.idd = idd ? idd->Find(w.type) : nullptr;
            objects.push_back(std::move(w));
            continue;
        }
        if (objects.empty()) continue;
        std::string_view rest = std::string_view(line).substr(3);
        const size_t bang = rest.find('!');
        objects.back().names.push_back(bang == std::string_view::npos
                                           ? std::string()
                                           : NormaliseFieldName(rest.substr(bang + 1)));
        objects.back().values.emplace_back(TrimBlanks(rest.substr(0, rest.find_first_of(",;"))));
    }
    return objects;
}

// One component of a branch or an outdoor air system's equipment list.
struct Member {
    std::string type, name, inlet;
    const Written* holder;    // the branch or list
    std::string outlet = {};  // on a branch
};

class HvacPart {
public:
    HvacPart(const std::vector<std::string>& lines, const Idd& idd, const ObjectClasses& classes)
        : objects_(ReadWritten(lines, &idd)), classes_(classes) {
        for (const Written& w : objects_) byName_[{Key(w.type), Key(w.Name())}] = &w;
        std::set<std::string> airBranches;
        for (const Written& w : objects_)
            if (SameTextNoCase(w.type, "AirLoopHVAC"))
                if (const Written* list = Find("BranchList", w.Value("Branch List Name")))
                    for (size_t i = 1; i < list->values.size(); ++i) {
                        airBranches.insert(Key(list->values[i]));
                        airLoops_[Key(list->values[i])] = &w;
                    }
        for (const Written& w : objects_) {
            if (SameTextNoCase(w.type, "Branch") && w.idd && w.idd->extensible > 0) {
                const size_t start = static_cast<size_t>(w.idd->extensibleStart);
                const size_t step = static_cast<size_t>(w.idd->extensible);
                for (size_t i = start; i + 2 < w.values.size(); i += step) {
                    Member m{w.values[i], w.values[i + 1], w.values[i + 2], &w,
                             i + 3 < w.values.size() ? w.values[i + 3] : std::string()};
                    if (m.type.empty()) continue;
                    (airBranches.count(Key(w.Name())) ? airBranch_ : plantBranch_).push_back(m);
                }
            } else if (SameTextNoCase(w.type, "AirLoopHVAC:OutdoorAirSystem:EquipmentList")) {
                for (size_t i = 1; i + 1 < w.values.size(); i += 2)
                    if (!w.values[i].empty())
                        outdoorAir_.push_back({w.values[i], w.values[i + 1], {}, &w});
            } else if (SameTextNoCase(w.type, "NodeList")) {
                std::vector<std::string>& nodes = nodeLists_[Key(w.Name())];
                for (size_t i = 1; i < w.values.size(); ++i) nodes.push_back(Key(w.values[i]));
            }
        }
        for (const Written& loop : objects_) {
            const bool condenser = SameTextNoCase(loop.type, "CondenserLoop");
            if (!condenser && !SameTextNoCase(loop.type, "PlantLoop")) continue;
            for (const auto& [field, supply] :
                 {std::pair{
                      condenser ? "Condenser Side Branch List Name" : "Plant Side Branch List Name",
                      true},
                  std::pair{condenser ? "Condenser Demand Side Branch List Name"
                                      : "Demand Side Branch List Name",
                            false}})
                if (const Written* list = Find("BranchList", loop.Value(field)))
                    for (size_t i = 1; i < list->values.size(); ++i)
                        sides_[Key(list->values[i])] = {&loop, supply};
        }
        NoteSetpoints();
    }

    // The air loop whose branch holds the component; null for none.
    const Written* AirLoopOf(std::string_view type, std::string_view name) const {
        for (const Member& c : airBranch_)
            if (SameTextNoCase(c.type, type) && SameTextNoCase(c.name, name)) {
                auto it = airLoops_.find(Key(c.holder->Name()));
                return it == airLoops_.end() ? nullptr : it->second;
            }
        return nullptr;
    }

    // The loop a branch is on, and whether on its supply side.
    struct LoopSide {
        const Written* loop = nullptr;
        bool supply = false;
    };
    LoopSide SideOf(std::string_view branch) const {
        auto it = sides_.find(Key(branch));
        return it == sides_.end() ? LoopSide{} : it->second;
    }

    const std::vector<Written>& Objects() const { return objects_; }
    // Field `field` of the object `name` of `type`, as its form shows it.
    std::string Field(std::string_view type, std::string_view name, std::string_view field) const {
        return FieldText(type, field, classes_.Of(type, name));
    }
    std::string Field(const Written& w, std::string_view field) const {
        return Field(w.type, w.Name(), field);
    }
    const std::vector<Member>& AirBranchMembers() const { return airBranch_; }
    const std::vector<Member>& PlantBranchMembers() const { return plantBranch_; }
    const std::vector<Member>& OutdoorAirMembers() const { return outdoorAir_; }

    const Written* Find(std::string_view type, std::string_view name) const {
        auto it = byName_.find({Key(type), Key(name)});
        return it == byName_.end() ? nullptr : it->second;
    }
    bool Any(std::string_view type) const {
        return std::any_of(objects_.begin(), objects_.end(),
                           [type](const Written& w) { return SameTextNoCase(w.type, type); });
    }
    // A setpoint manager sets `variable` at the node.
    bool SetsAt(std::string_view variable, std::string_view node) const {
        auto it = setpoints_.find(Key(variable));
        return it != setpoints_.end() && it->second.count(Key(node));
    }

private:
    // The nodes where the setpoint managers set each control variable: the
    // one they name, the dictionary's default, or what a manager without
    // one (or with a deprecated field of no keys) sets (the humidity
    // managers a minimum or a maximum, the others a temperature).
    void NoteSetpoints() {
        for (const Written& w : objects_) {
            if (!w.idd || !Key(w.type).starts_with("setpointmanager:")) continue;
            std::string variable;
            const int control = w.idd->FieldIndex("Control Variable");
            if (control >= 0 && !w.idd->fields[static_cast<size_t>(control)].keys.empty()) {
                const std::string* k = KeyOf(*w.idd, w.values, "Control Variable");
                variable = k ? *k : std::string();
            } else {
                const std::string t = Key(w.type);
                const bool humidity = t.find("humidity") != std::string::npos;
                variable = !humidity                                ? "Temperature"
                           : t.find("minimum") != std::string::npos ? "MinimumHumidityRatio"
                                                                    : "MaximumHumidityRatio";
            }
            const std::string node = Key(w.Value("Setpoint Node or NodeList Name"));
            if (variable.empty() || node.empty()) continue;
            std::set<std::string>& at = setpoints_[Key(variable)];
            auto list = nodeLists_.find(node);
            if (list == nodeLists_.end())
                at.insert(node);
            else
                at.insert(list->second.begin(), list->second.end());
        }
    }

    std::vector<Written> objects_;
    const ObjectClasses& classes_;
    std::map<std::pair<std::string, std::string>, const Written*> byName_;
    std::vector<Member> airBranch_, plantBranch_, outdoorAir_;
    std::unordered_map<std::string, std::vector<std::string>> nodeLists_;
    std::unordered_map<std::string, std::set<std::string>> setpoints_;
    std::unordered_map<std::string, LoopSide> sides_;           // by branch
    std::unordered_map<std::string, const Written*> airLoops_;  // by branch
};

// --- Values that cannot stand together ---------------------------------------

// A field that must be blank while another holds a key.
struct BlankUnder {
    std::string_view type, field, keyField, key;
};
constexpr BlankUnder kBlankUnder[] = {
    {"CoolingTower:SingleSpeed", "Design Water Flow Rate", "Performance Input Method",
     "NominalCapacity"},
    {"CoolingTower:SingleSpeed", "U-Factor Times Area Value at Design Air Flow Rate",
     "Performance Input Method", "NominalCapacity"},
    {"CoolingTower:TwoSpeed", "Design Water Flow Rate", "Performance Input Method",
     "NominalCapacity"},
    {"CoolingTower:TwoSpeed", "U-Factor Times Area Value at High Fan Speed",
     "Performance Input Method", "NominalCapacity"},
    {"CoolingTower:TwoSpeed", "U-Factor Times Area Value at Low Fan Speed",
     "Performance Input Method", "NominalCapacity"},
};

// A field that must be above 0 (or autosize) while another holds a number
// above 0 and a third a key.
struct AboveZeroWith {
    std::string_view type, field, given, keyField, key;
};
constexpr AboveZeroWith kAboveZeroWith[] = {
    {"CoolingTower:SingleSpeed", "Air Flow Rate in Free Convection Regime",
     "Free Convection Capacity", "Performance Input Method", "NominalCapacity"},
    {"CoolingTower:TwoSpeed", "Air Flow Rate in Free Convection Regime", "Free Convection Capacity",
     "Performance Input Method", "NominalCapacity"},
};

// Sizes the engine works out only with an object of `sizingType` named
// after this one.
struct SizedBy {
    std::string_view type, field, sizingType;
};
constexpr SizedBy kSizedBy[] = {
    {"WaterHeater:Mixed", "Tank Volume", "WaterHeater:Sizing"},
    {"WaterHeater:Mixed", "Heater Maximum Capacity", "WaterHeater:Sizing"},
    {"WaterHeater:Stratified", "Tank Volume", "WaterHeater:Sizing"},
    {"WaterHeater:Stratified", "Tank Height", "WaterHeater:Sizing"},
    {"WaterHeater:Stratified", "Heater 1 Capacity", "WaterHeater:Sizing"},
};

// A size of the component another one names (its type in `typeField`, its
// name in `nameField`) that must serve `perFlow` W for each m3/s the fan it
// names (`fanTypeField`, `fanNameField`) moves, and which the engine's
// autosize makes too small.
struct SizedShort {
    std::string_view holder, typeField, nameField, field, fanTypeField, fanNameField;
    double perFlow;
};
// Measured: a desiccant wheel's regeneration coil heats outdoor air to about
// 121 C (in Chicago's winter, 140 K: 170 kW per m3/s). Autosized, it is
// sized as a coil of the air loop and falls short; on the 5ZoneAirCooled
// template's VAV loop a 40 kW coil gives 55 severe errors ("Inadequate heat
// delivered by desiccant regen coil - RESULTS INVALID") and 50 kW 2, while
// 60 kW runs clean, its regeneration fan moving 0.33 m3/s of the 1.05 m3/s
// it is sized to (the air loop's design flow, which the fan's flow is
// taken as here).
constexpr SizedShort kSizedShort[] = {
    {"Dehumidifier:Desiccant:NoFans", "Regeneration Coil Object Type", "Regeneration Coil Name",
     "Nominal Capacity", "Regeneration Fan Object Type", "Regeneration Fan Name", 170000},
};

// A number as short as it reads: "0.3", not "0.300000".
std::string Trimmed(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", x);
    return text;
}

std::string Rounded(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", x);
    return text;
}

// A value `field` cannot hold while `keyField` holds `key` (blank too,
// which the engine takes for it), and the key to choose instead.
struct RefusedUnder {
    std::string_view type, keyField, key, field, value, instead;
};
// Measured: the default wheel model stops on a constant-volume fan.
constexpr RefusedUnder kRefusedUnder[] = {
    {"Dehumidifier:Desiccant:NoFans", "Performance Model Type", "Default",
     "Regeneration Fan Object Type", "Fan:ConstantVolume", "UserCurves"},
};

// A key the engine cannot run (blank too when it is the dictionary's
// default), why, and the key to choose instead.
struct KeyRefused {
    std::string_view type, field, key;
    std::string Messages::*why;
    std::string_view instead;
};
// Measured: an indoor pipe in a zone, on any loop and in any zone, turns
// the zone's humidity to NaN in the first hour of the design days' sizing.
constexpr KeyRefused kKeyRefused[] = {
    {"Pipe:Indoor", "Environment Type", "Zone", &Messages::MsgPipeInZoneStops, "Schedule"},
};

// A side's design flow that must not be 0 while the side's inlet is given
// (measured: the side carries no water, without a word).
struct FlowOfSide {
    std::string_view type, flow, inlet;
};
constexpr FlowOfSide kFlowsOfSides[] = {
    {"ThermalStorage:ChilledWater:Mixed", "Use Side Design Flow Rate", "Use Side Inlet Node Name"},
    {"ThermalStorage:ChilledWater:Mixed", "Source Side Design Flow Rate",
     "Source Side Inlet Node Name"},
    {"ThermalStorage:ChilledWater:Stratified", "Use Side Design Flow Rate",
     "Use Side Inlet Node Name"},
    {"ThermalStorage:ChilledWater:Stratified", "Source Side Design Flow Rate",
     "Source Side Inlet Node Name"},
};

// A key of the dictionary the engine stops on, and the one it takes there.
struct EngineKey {
    std::string_view type, field, dictionaryKey, engineKey;
};
constexpr EngineKey kEngineKeys[] = {
    {"ThermalStorage:Ice:Detailed", "Discharging Curve Object Type", "Curve:QuadraticLinear",
     "QuadraticLinear"},
    {"ThermalStorage:Ice:Detailed", "Charging Curve Object Type", "Curve:QuadraticLinear",
     "QuadraticLinear"},
};

bool IsPositive(std::string_view text) {
    const std::optional<double> x = ParseIddNumber(text);
    return (x && *x > 0) || SameTextNoCase(TrimBlanks(text), "autosize");
}

// An object that only one object of `by` may name (in a field of `field`,
// "{n}" its number). Measured: "already referenced by another object".
struct NamedOnce {
    std::string_view type, by, field;
};
constexpr NamedOnce kNamedOnce[] = {
    {"WaterUse:Equipment", "WaterUse:Connections", "Water Use Equipment {n} Name"},
};

void NoteNamedTwice(const HvacPart& part, std::vector<std::string>& out) {
    for (const NamedOnce& n : kNamedOnce) {
        std::map<std::string, const Written*> first;  // by the named object
        for (const Written& w : part.Objects()) {
            if (!SameTextNoCase(w.type, n.by)) continue;
            for (int i = 1; w.Has(Numbered(n.field, i)); ++i) {
                const std::string named = w.Value(Numbered(n.field, i));
                if (named.empty()) continue;
                auto [it, fresh] = first.emplace(Key(named), &w);
                if (!fresh && it->second != &w)
                    out.push_back(
                        Format(Msg().MsgNamedTwice, {std::string(n.type), named, std::string(n.by),
                                                     it->second->Name(), w.Name()}));
            }
        }
    }
}

void NoteConditions(const HvacPart& part, std::vector<std::string>& out) {
    const Messages& m = Msg();
    NoteNamedTwice(part, out);
    for (const Written& w : part.Objects()) {
        if (!w.idd) continue;
        for (const BlankUnder& b : kBlankUnder) {
            if (!SameTextNoCase(w.type, b.type)) continue;
            const std::string* k = KeyOf(*w.idd, w.values, b.keyField);
            const std::string value = w.Value(b.field);
            if (k && SameTextNoCase(*k, b.key) && !value.empty())
                out.push_back(
                    Format(m.MsgMustBeBlankUnder, {w.type, w.Name(), part.Field(w, b.field), value,
                                                   part.Field(w, b.keyField), *k}));
        }
        for (const AboveZeroWith& a : kAboveZeroWith) {
            if (!SameTextNoCase(w.type, a.type) || !IsPositive(w.Value(a.given))) continue;
            const std::string* k = KeyOf(*w.idd, w.values, a.keyField);
            if (k && SameTextNoCase(*k, a.key) && !IsPositive(w.Value(a.field)))
                out.push_back(
                    Format(m.MsgMustBeAboveZeroWith,
                           {w.type, w.Name(), part.Field(w, a.field), part.Field(w, a.given)}));
        }
        // Measured: the engine stops on a size to work out for a side
        // without its nodes.
        for (const UsedWith& u : kUsedWith)
            if (SameTextNoCase(w.type, u.type) && SameTextNoCase(w.Value(u.field), "autosize") &&
                w.Value(u.with).empty())
                out.push_back(
                    Format(m.MsgAutosizeWithout,
                           {w.type, w.Name(), part.Field(w, u.field), part.Field(w, u.with)}));
        for (const SizedBy& s : kSizedBy) {
            if (!SameTextNoCase(w.type, s.type) || !SameTextNoCase(w.Value(s.field), "autosize") ||
                part.Find(s.sizingType, w.Name()))
                continue;
            out.push_back(Format(m.MsgAutosizeNeedsObject,
                                 {w.type, w.Name(), part.Field(w, s.field), s.sizingType}));
        }
        for (const RefusedUnder& r : kRefusedUnder) {
            if (!SameTextNoCase(w.type, r.type) || !SameTextNoCase(w.Value(r.field), r.value))
                continue;
            const std::string held = w.Value(r.keyField);
            if (held.empty() || SameTextNoCase(held, r.key))
                out.push_back(
                    Format(m.MsgRefusedUnder, {w.type, w.Name(), part.Field(w, r.keyField), r.key,
                                               part.Field(w, r.field), r.value, r.instead}));
        }
        for (const KeyRefused& r : kKeyRefused) {
            if (!SameTextNoCase(w.type, r.type)) continue;
            const std::string* k = KeyOf(*w.idd, w.values, r.field);
            if (k && SameTextNoCase(*k, r.key))
                out.push_back(Format(m.MsgKeyRefused, {w.type, w.Name(), part.Field(w, r.field), *k,
                                                       m.*r.why, r.instead}));
        }
        for (const SizedShort& z : kSizedShort) {
            if (!SameTextNoCase(w.type, z.holder)) continue;
            const Written* sized = part.Find(w.Value(z.typeField), w.Value(z.nameField));
            if (!sized || !sized->Has(z.field)) continue;
            // The flow: the fan's, or where it is autosized the air loop's.
            std::optional<double> flow;
            if (const Written* fan = part.Find(w.Value(z.fanTypeField), w.Value(z.fanNameField)))
                flow = ParseIddNumber(fan->Value("Maximum Flow Rate"));
            if (const Written* loop = part.AirLoopOf(w.type, w.Name()); !flow && loop)
                flow = ParseIddNumber(loop->Value("Design Supply Air Flow Rate"));
            const std::string perFlow = Rounded(z.perFlow);
            const std::string value = sized->Value(z.field);
            const std::optional<double> size = ParseIddNumber(value);
            if (SameTextNoCase(value, "autosize"))
                out.push_back(Format(
                    m.MsgAutosizeFallsShort,
                    {sized->type, sized->Name(), part.Field(*sized, z.field), w.type, w.Name(), perFlow,
                     flow ? Format(m.MsgSizeForFlow, {Rounded(*flow * z.perFlow), Trimmed(*flow)})
                          : m.MsgFlowAutosized}));
            else if (size && flow && *size < *flow * z.perFlow)
                out.push_back(Format(m.MsgSizeFallsShort,
                                     {sized->type, sized->Name(), part.Field(*sized, z.field), value, w.type, w.Name(),
                                      Trimmed(*flow), Rounded(*flow * z.perFlow), perFlow}));
        }
        for (const FlowOfSide& f : kFlowsOfSides) {
            const std::optional<double> flow = ParseIddNumber(w.Value(f.flow));
            if (SameTextNoCase(w.type, f.type) && flow && *flow == 0 && !w.Value(f.inlet).empty())
                out.push_back(Format(m.MsgNoFlowOnSide, {w.type, w.Name(), part.Field(w, f.flow),
                                                         part.Field(w, f.inlet)}));
        }
        for (const EngineKey& k : kEngineKeys)
            if (SameTextNoCase(w.type, k.type) && SameTextNoCase(w.Value(k.field), k.dictionaryKey))
                out.push_back(Format(m.MsgEngineTakesKey, {w.type, w.Name(), part.Field(w, k.field),
                                                           w.Value(k.field), k.engineKey}));
        // A condenser cooled by air whose condenser inlet is on a loop: the
        // engine takes that loop for an air branch. One cooled by water on
        // no loop's branch, its chilled water on one, stops it (measured:
        // "not found on any plant loops"); one on no branch at all it leaves
        // out.
        if (w.Has("Condenser Type") && w.Has("Condenser Inlet Node Name")) {
            const std::string* k = KeyOf(*w.idd, w.values, "Condenser Type");
            const std::string inlet = w.Value("Condenser Inlet Node Name");
            if (!k || inlet.empty()) continue;
            const Member* condenser = nullptr;
            bool onBranch = false;
            for (const Member& b : part.PlantBranchMembers()) {
                if (SameTextNoCase(b.inlet, inlet)) condenser = &b;
                onBranch = onBranch ||
                           (SameTextNoCase(b.type, w.type) && SameTextNoCase(b.name, w.Name()));
            }
            if (!SameTextNoCase(*k, "WaterCooled") && condenser)
                out.push_back(Format(m.MsgAirCondenserOnLoop,
                                     {w.type, w.Name(), *k, inlet, condenser->holder->Name()}));
            else if (SameTextNoCase(*k, "WaterCooled") && !condenser && onBranch)
                out.push_back(Format(m.MsgCondenserOffLoop, {w.type, w.Name(), *k, inlet}));
        }
    }
}

// --- The fluid of a plant loop --------------------------------------------------

// Measured in the 7.2 engine: a node that a component of steam and one of
// water (or the loop of the other fluid) both hold stops it ("Existing Fluid
// type for node, incorrect for request"); elsewhere it warns of mixed fluid
// types and runs the component on the loop's fluid, which only an adiabatic
// pipe, which a steam loop's bypass has to be, takes as it is.
constexpr std::string_view kSteamComponents[] = {"Boiler:Steam", "Pump:VariableSpeed:Condensate",
                                                 "Pipe:Adiabatic:Steam", "Coil:Heating:Steam"};
// A component whose fluid at the node `inletField` names a key chooses;
// `steamFlow` its design flow there, which the engine sizes the steam loop
// by (measured: blank, the loop sizes to no flow and its boiler heats
// nothing; a blank under hot water is a needed field above).
struct FluidByKey {
    std::string_view type, inletField, keyField, steamFlow;
};
constexpr FluidByKey kFluidByKey[] = {
    {"Chiller:Absorption", "Generator Inlet Node Name", "Generator Heat Source Type", {}},
    {"Chiller:Absorption:Indirect", "Generator Inlet Node Name", "Generator Heat Source Type",
     "Design Generator Fluid Flow Rate"},
};

// Whether the component takes steam at the branch's nodes; `key` the key
// that chose it, if one did.
bool TakesSteam(const HvacPart& part, const Member& c, const std::string*& key,
                const FluidByKey*& byKey) {
    for (std::string_view type : kSteamComponents)
        if (SameTextNoCase(c.type, type)) return true;
    for (const FluidByKey& f : kFluidByKey) {
        if (!SameTextNoCase(c.type, f.type)) continue;
        const Written* w = part.Find(c.type, c.name);
        if (!w || !w->idd || !SameTextNoCase(w->Value(f.inletField), c.inlet)) return false;
        key = KeyOf(*w->idd, w->values, f.keyField);
        byKey = &f;
        return key && SameTextNoCase(*key, "Steam");
    }
    return false;
}

void NoteLoopFluids(const HvacPart& part, std::vector<std::string>& out) {
    enum : unsigned { kWater = 1, kSteam = 2 };
    std::map<std::string, const Written*> loopOf;  // by branch
    std::map<std::string, unsigned> held;          // the fluids of a node
    auto hold = [&](const std::string& node, bool steam) {
        if (!node.empty()) held[Key(node)] |= steam ? kSteam : kWater;
    };
    auto isSteam = [](const Written& loop) {
        const std::string* fluid = KeyOf(*loop.idd, loop.values, "Fluid Type");
        return fluid && SameTextNoCase(*fluid, "Steam");
    };
    for (const Written& loop : part.Objects()) {
        if (!SameTextNoCase(loop.type, "PlantLoop") || !loop.idd) continue;
        for (const char* side : {"Plant Side Branch List Name", "Demand Side Branch List Name"})
            if (const Written* list = part.Find("BranchList", loop.Value(side)))
                for (size_t i = 1; i < list->values.size(); ++i)
                    loopOf[Key(list->values[i])] = &loop;
        for (const char* node : {"Plant Side Inlet Node Name", "Plant Side Outlet Node Name",
                                 "Demand Side Inlet Node Name", "Demand Side Outlet Node Name"})
            hold(loop.Value(node), isSteam(loop));
    }
    struct OnLoop {
        const Member* c;
        const Written* loop;
        bool steam;
        const std::string* key;
        const FluidByKey* byKey;
    };
    std::vector<OnLoop> members;
    for (const Member& c : part.PlantBranchMembers()) {
        const auto at = loopOf.find(Key(c.holder->Name()));
        if (at == loopOf.end()) continue;
        OnLoop m{&c, at->second, false, nullptr, nullptr};
        m.steam = TakesSteam(part, c, m.key, m.byKey);
        hold(c.inlet, m.steam);
        hold(c.outlet, m.steam);
        members.push_back(m);
    }
    for (const OnLoop& m : members) {
        const Member& c = *m.c;
        const Written& loop = *m.loop;
        const std::string* fluid = KeyOf(*loop.idd, loop.values, "Fluid Type");
        if (!fluid) continue;
        const std::string* key = m.key;
        const FluidByKey* byKey = m.byKey;
        const bool steam = m.steam;
        if (steam && byKey && !byKey->steamFlow.empty())
            if (const Written* w = part.Find(c.type, c.name);
                w && w->Value(byKey->steamFlow).empty())
                out.push_back(Format(
                    Msg().MsgSteamFlowBlank,
                    {c.type, c.name, part.Field(c.type, c.name, byKey->steamFlow), loop.Name()}));
        if (steam == isSteam(loop)) continue;
        const bool shared = (c.inlet.empty() ? 0u : held[Key(c.inlet)]) == (kWater | kSteam) ||
                            (c.outlet.empty() ? 0u : held[Key(c.outlet)]) == (kWater | kSteam);
        if (!shared && SameTextNoCase(c.type, "Pipe:Adiabatic")) continue;
        // A member of the loop's own fluid (an adiabatic pipe takes either)
        // keeps the loop from changing fluid for this one.
        const OnLoop* held = nullptr;
        for (const OnLoop& other : members)
            if (!held && other.loop == m.loop && other.steam == isSteam(loop) &&
                !SameTextNoCase(other.c->type, "Pipe:Adiabatic"))
                held = &other;
        if (key)
            out.push_back(Format(Msg().MsgLoopFluidKeyDiffers,
                                 {c.type, c.name, part.Field(c.type, c.name, byKey->keyField), *key, loop.Name(), *fluid}));
        else if (held)
            out.push_back(Format(Msg().MsgLoopFluidHeld,
                                 {c.type, c.name, steam ? "Steam" : "Water", loop.Name(), *fluid,
                                  held->c->type, held->c->name}));
        else
            out.push_back(Format(Msg().MsgLoopFluidDiffers,
                                 {c.type, c.name, steam ? "Steam" : "Water", loop.Name(), *fluid}));
    }
}

// --- Setpoints a component needs ------------------------------------------------

// A component on an air loop (not inside a unit) that the engine controls to
// a setpoint at one of its nodes: the field naming that node and the
// control variable a setpoint manager must set there.
struct SetpointNeed {
    std::string_view type, nodeField, variable;
};
constexpr SetpointNeed kSetpointNeeds[] = {
    {"Coil:Heating:Electric", "Temperature Setpoint Node Name", "Temperature"},
    {"Coil:Heating:Gas", "Temperature Setpoint Node Name", "Temperature"},
    {"Humidifier:Steam:Electric", "Air Outlet Node Name", "MinimumHumidityRatio"},
    // Measured: the engine stops without it.
    {"Dehumidifier:Desiccant:System", "Sensor Node Name", "MaximumHumidityRatio"},
    {"CoilSystem:Cooling:DX", "DX Cooling Coil System Sensor Node Name", "Temperature"},
};

// A loop's setpoint node, where a setpoint manager must set its temperature
// (measured: "No Setpoint Manager Defined for Node").
struct LoopSetpoint {
    std::string_view type, nodeField;
};
constexpr LoopSetpoint kLoopSetpoints[] = {
    {"PlantLoop", "Loop Temperature Setpoint Node Name"},
    {"CondenserLoop", "Condenser Loop Temperature Setpoint Node Name"},
};

void NoteSetpoints(const HvacPart& part, std::vector<std::string>& out) {
    const Messages& m = Msg();
    for (const Written& w : part.Objects())
        for (const LoopSetpoint& l : kLoopSetpoints)
            if (SameTextNoCase(w.type, l.type))
                if (const std::string node = w.Value(l.nodeField);
                    !node.empty() && !part.SetsAt("Temperature", node))
                    out.push_back(
                        Format(m.MsgNoSetpointAt, {w.type, w.Name(), "Temperature", node}));
    std::set<std::pair<std::string, std::string>> seen;
    for (const std::vector<Member>* members : {&part.AirBranchMembers(), &part.OutdoorAirMembers()})
        for (const Member& c : *members)
            for (const SetpointNeed& n : kSetpointNeeds) {
                if (!SameTextNoCase(c.type, n.type) ||
                    !seen.insert({Key(c.type), Key(c.name)}).second)
                    continue;
                const Written* w = part.Find(c.type, c.name);
                if (!w) continue;
                const std::string node = w->Value(n.nodeField);
                // A blank node of another variable is a required field, named so.
                if (node.empty() && n.variable == "Temperature")
                    out.push_back(
                        Format(m.MsgSetpointNodeBlank,
                               {c.type, c.name, part.Field(c.type, c.name, n.nodeField)}));
                else if (!node.empty() && !part.SetsAt(n.variable, node))
                    out.push_back(Format(m.MsgNoSetpointAt, {c.type, c.name, n.variable, node}));
            }
}

// --- Places the engine does not take a component --------------------------------

enum Place : unsigned { kBranch = 1, kOutdoorAir = 2 };

// Measured in the 7.2 engine: the types it refuses on an air loop's branch
// ("Invalid Air Loop Component Type") or in an outdoor air system's
// equipment list ("invalid Outside Air Component"), with where they run.
struct Refused {
    std::string_view type;
    unsigned places;
    std::string Messages::*where;
};
constexpr Refused kRefused[] = {
    {"Coil:Cooling:DX:SingleSpeed", kBranch | kOutdoorAir, &Messages::MsgRunsInDxSystemOrUnit},
    {"Coil:Heating:DX:SingleSpeed", kBranch | kOutdoorAir, &Messages::MsgRunsInHeatPump},
    {"Coil:Cooling:DX:MultiSpeed", kBranch | kOutdoorAir, &Messages::MsgRunsInMultiSpeedHeatPump},
    {"Coil:Heating:DX:MultiSpeed", kBranch | kOutdoorAir, &Messages::MsgRunsInMultiSpeedHeatPump},
    {"Coil:Cooling:WaterToAirHeatPump:EquationFit", kBranch | kOutdoorAir,
     &Messages::MsgRunsInWaterToAirHeatPump},
    {"Coil:Heating:WaterToAirHeatPump:EquationFit", kBranch | kOutdoorAir,
     &Messages::MsgRunsInWaterToAirHeatPump},
    {"Fan:OnOff", kBranch | kOutdoorAir, &Messages::MsgOnOffFanRunsInUnit},
    {"Fan:ZoneExhaust", kBranch | kOutdoorAir, &Messages::MsgRunsAsZoneEquipment},
    {"OutdoorAir:Mixer", kBranch, &Messages::MsgRunsInOutdoorAirList},
    {"HeatExchanger:AirToAir:SensibleAndLatent", kBranch, &Messages::MsgRunsInOutdoorAirList},
    {"Humidifier:Steam:Electric", kOutdoorAir, &Messages::MsgRunsOnBranch},
    {"Duct", kOutdoorAir, &Messages::MsgRunsOnBranch},
    {"AirLoopHVAC:UnitaryHeatPump:AirToAir", kOutdoorAir, &Messages::MsgRunsOnBranch},
    {"AirLoopHVAC:UnitaryHeatPump:WaterToAir", kOutdoorAir, &Messages::MsgRunsOnBranch},
    {"AirLoopHVAC:UnitaryHeatPump:AirToAir:MultiSpeed", kOutdoorAir, &Messages::MsgRunsOnBranch},
    {"ZoneHVAC:FourPipeFanCoil", kBranch | kOutdoorAir, &Messages::MsgRunsAsZoneEquipment},
    {"ZoneHVAC:PackagedTerminalAirConditioner", kBranch | kOutdoorAir,
     &Messages::MsgRunsAsZoneEquipment},
    {"ZoneHVAC:PackagedTerminalHeatPump", kBranch, &Messages::MsgRunsAsZoneEquipment},
    {"ZoneHVAC:WaterToAirHeatPump", kBranch, &Messages::MsgRunsAsZoneEquipment},
    {"ZoneHVAC:EnergyRecoveryVentilator", kBranch, &Messages::MsgRunsAsZoneEquipment},
    {"ZoneHVAC:IdealLoadsAirSystem", kBranch, &Messages::MsgRunsAsZoneEquipment},
    {"AirTerminal:SingleDuct:Uncontrolled", kBranch, &Messages::MsgRunsAsZoneEquipment},
};

// A side of a component the engine takes only on a loop's supply side:
// the field naming its inlet there.
struct OnSupplySide {
    std::string_view type, inletField;
    std::string Messages::*why;
};
// Measured: "The plant side of component is not connected to the supply
// side of the loop".
constexpr OnSupplySide kOnSupplySide[] = {
    {"HeatExchanger:Hydronic", "Plant Inlet Node Name", &Messages::MsgFreeCoolingOnSupply},
};

// Components the engine stops on when a heating load scheme runs them.
// Measured on the 5ZoneWarmest template: the direct-fired chiller-heater
// in place of both chiller and boiler, or beside the boiler listed first or
// second, ends the run at its first cooling step on the cooling design day
// ("CalcGasAbsorberChillerModel: Condenser flow = 0"); on no heating list
// it cools.
struct NotOnHeatingList {
    std::string_view type;
    std::string Messages::*why;
};
constexpr NotOnHeatingList kNotOnHeatingList[] = {
    {"ChillerHeater:Absorption:DirectFired", &Messages::MsgChillerHeaterHeatingStops},
};

void NoteHeatingLists(const HvacPart& part, std::vector<std::string>& out) {
    constexpr std::string_view kRange = "Range {n} Equipment List Name";
    for (const Written& scheme : part.Objects()) {
        if (!SameTextNoCase(scheme.type, "PlantEquipmentOperation:HeatingLoad")) continue;
        for (int n = 1; scheme.Has(Numbered(kRange, n)); ++n) {
            const Written* list =
                part.Find("PlantEquipmentList", scheme.Value(Numbered(kRange, n)));
            if (!list) continue;
            for (size_t i = 1; i + 1 < list->values.size(); i += 2)
                for (const NotOnHeatingList& h : kNotOnHeatingList)
                    if (SameTextNoCase(list->values[i], h.type))
                        out.push_back(Format(
                            Msg().MsgInHeatingList,
                            {list->values[i], list->values[i + 1], list->Name(), Msg().*h.why}));
        }
    }
}

// The outdoor air system whose equipment list holds the component; null
// when none does.
const Written* OutdoorAirSystemOf(const HvacPart& part, const Member& c) {
    for (const Member& m : part.OutdoorAirMembers()) {
        if (!SameTextNoCase(m.type, c.type) || !SameTextNoCase(m.name, c.name)) continue;
        for (const Written& w : part.Objects())
            if (SameTextNoCase(w.type, "AirLoopHVAC:OutdoorAirSystem") &&
                SameTextNoCase(w.Value("Outdoor Air Equipment List Name"), m.holder->Name()))
                return &w;
    }
    return nullptr;
}

void NotePlaces(const HvacPart& part, std::vector<std::string>& out,
                std::vector<std::pair<std::string, std::string>>& elsewhere) {
    const Messages& m = Msg();
    NoteHeatingLists(part, out);
    for (const Member& c : part.PlantBranchMembers())
        for (const OnSupplySide& o : kOnSupplySide) {
            if (!SameTextNoCase(c.type, o.type)) continue;
            const Written* w = part.Find(c.type, c.name);
            const HvacPart::LoopSide side = part.SideOf(c.holder->Name());
            if (w && side.loop && !side.supply && SameTextNoCase(w->Value(o.inletField), c.inlet))
                out.push_back(Format(m.MsgOnDemandSide, {c.type, c.name, o.inletField, c.inlet,
                                                         side.loop->Name(), m.*o.why}));
        }
    for (const auto& [members, place, pattern] :
         {std::tuple{&part.AirBranchMembers(), kBranch, &Messages::MsgRefusedOnAirBranch},
          std::tuple{&part.OutdoorAirMembers(), kOutdoorAir,
                     &Messages::MsgRefusedInOutdoorAirList}})
        for (const Member& c : *members)
            for (const Refused& r : kRefused) {
                if (!(r.places & place) || !SameTextNoCase(c.type, r.type)) continue;
                std::string where = m.*r.where;
                // One that an outdoor air system holds already: the branch
                // names the system in its place.
                if (place == kBranch && r.where == &Messages::MsgRunsInOutdoorAirList)
                    if (const Written* system = OutdoorAirSystemOf(part, c))
                        where = Format(m.MsgBranchNamesOutdoorAirSystem,
                                       {system->type, system->Name()});
                out.push_back(Format(m.*pattern, {c.type, c.name, c.holder->Name(), where}));
                elsewhere.emplace_back(c.type, c.name);
            }
}

// --- What the engine runs, warning at each step ---------------------------------

// Whether the loop carries water for cooling only (a condenser loop, or a
// plant loop its schemes run on cooling loads alone): it stands still
// whenever nothing needs cooling.
bool CoolsOnly(const HvacPart& part, const Written& loop) {
    if (SameTextNoCase(loop.type, "CondenserLoop")) return true;
    const Written* schemes = part.Find("PlantEquipmentOperationSchemes",
                                       loop.Value("Plant Equipment Operation Scheme Name"));
    if (!schemes) return false;
    bool cooling = false;
    for (const std::string& v : schemes->values) {
        if (Key(v).find("heatingload") != std::string::npos) return false;
        cooling = cooling || Key(v).find("coolingload") != std::string::npos;
    }
    return cooling;
}

// A component outdoors that, while its loop stands still, takes the water
// to the outdoor air's temperature. Measured on the 5ZoneWarmest example's
// winter design day: on its condenser or chilled water loop, -17.3 C and
// more than 600 warnings that the loop falls below its minimum.
constexpr std::string_view kOutdoors[] = {"Pipe:Outdoor"};

void NoteWarned(const HvacPart& part, std::vector<std::string>& out) {
    for (const Member& c : part.PlantBranchMembers())
        for (std::string_view type : kOutdoors) {
            const HvacPart::LoopSide side = part.SideOf(c.holder->Name());
            if (SameTextNoCase(c.type, type) && side.loop && side.loop->idd &&
                CoolsOnly(part, *side.loop))
                out.push_back(
                    Format(Msg().MsgOutdoorsOnIdleLoop, {c.type, c.name, side.loop->Name()}));
        }
}

// --- Objects that can do nothing ------------------------------------------------

// Fields whose object draws water from the storage tank they name.
constexpr std::string_view kDrawsFromTank[] = {"Supply Water Storage Tank Name",
                                               "Water Supply Storage Tank Name",
                                               "Water Storage Tank Name",
                                               "Other Tank Name",
                                               "Evaporative Water Supply Tank Name",
                                               "Supply Inlet Water Storage Tank Name"};

// An object that does something only when one of `users` names it in the
// field `by` (in any of them, "{n}" its number), or (no field) when the
// input holds a `users` object at all.
struct UsedBy {
    std::string_view type, users, by;
    std::string Messages::*why;
};
constexpr UsedBy kUsedBy[] = {
    {"FanPerformance:NightVentilation",
     "AvailabilityManager:NightVentilation",
     {},
     &Messages::MsgIdleNightVentilation},
    {"HeatExchanger:Desiccant:BalancedFlow:PerformanceDataType1",
     "HeatExchanger:Desiccant:BalancedFlow", "Heat Exchanger Performance Name",
     &Messages::MsgIdlePerformanceData},
    // Measured: on a load scheme's list, or on none, it stores nothing.
    {"ThermalStorage:Ice:Simple", "PlantEquipmentOperation:ComponentSetpoint", "Equipment {n} Name",
     &Messages::MsgIdleIceStorage},
    {"ThermalStorage:Ice:Detailed", "PlantEquipmentOperation:ComponentSetpoint",
     "Equipment {n} Name", &Messages::MsgIdleIceStorage},
};

// Whether `user` names `name` in the field `by`, or in one of its
// numbered fields.
bool Names(const Written& user, std::string_view by, const std::string& name) {
    if (by.find("{n}") == std::string_view::npos) return SameTextNoCase(user.Value(by), name);
    for (int n = 1; user.Has(Numbered(by, n)); ++n)
        if (SameTextNoCase(user.Value(Numbered(by, n)), name)) return true;
    return false;
}

// An object whose fields `fields` are all 0 (blank: the dictionary's 0)
// does nothing.
struct IdleAtZero {
    std::string_view type;
    std::array<std::string_view, 8> fields;
    std::string Messages::*why;
};
// Measured: 8 to 64 J over a month wherever drawn; at 0.7, 1.4 to 4.0 GJ.
constexpr IdleAtZero kIdleAtZero[] = {
    {"HeatExchanger:AirToAir:SensibleAndLatent",
     {"Sensible Effectiveness at 100% Heating Air Flow",
      "Latent Effectiveness at 100% Heating Air Flow",
      "Sensible Effectiveness at 75% Heating Air Flow",
      "Latent Effectiveness at 75% Heating Air Flow",
      "Sensible Effectiveness at 100% Cooling Air Flow",
      "Latent Effectiveness at 100% Cooling Air Flow",
      "Sensible Effectiveness at 75% Cooling Air Flow",
      "Latent Effectiveness at 75% Cooling Air Flow"},
     &Messages::MsgIdleNoEffectiveness},
};

bool AtZero(const Written& w, std::string_view field) {
    const std::string v = w.Value(field);
    const std::optional<double> x = ParseIddNumber(v);
    return v.empty() || (x && *x == 0);
}

void NoteIdle(const HvacPart& part, std::vector<std::string>& out) {
    const Messages& m = Msg();
    for (const Written& w : part.Objects())
        for (const IdleAtZero& z : kIdleAtZero)
            if (SameTextNoCase(w.type, z.type) &&
                std::all_of(z.fields.begin(), z.fields.end(),
                            [&](std::string_view f) { return AtZero(w, f); }))
                out.push_back(Format(m.MsgIdleObject, {w.type, w.Name(), m.*z.why}));
    std::set<std::string> drawnTanks;
    for (const Written& w : part.Objects())
        for (std::string_view field : kDrawsFromTank)
            if (w.Has(field) && !w.Value(field).empty()) drawnTanks.insert(Key(w.Value(field)));
    for (const Written& w : part.Objects()) {
        if (SameTextNoCase(w.type, "WaterUse:Storage") && !drawnTanks.count(Key(w.Name())))
            out.push_back(Format(m.MsgIdleObject, {w.type, w.Name(), m.MsgIdleStorageTank}));
        for (const UsedBy& u : kUsedBy) {
            if (!SameTextNoCase(w.type, u.type)) continue;
            const bool used = u.by.empty()
                                  ? part.Any(u.users)
                                  : std::any_of(part.Objects().begin(), part.Objects().end(),
                                                [&](const Written& user) {
                                                    return SameTextNoCase(user.type, u.users) &&
                                                           Names(user, u.by, w.Name());
                                                });
            if (!used) out.push_back(Format(m.MsgIdleObject, {w.type, w.Name(), m.*u.why}));
        }
    }
}

}  // namespace

std::vector<size_t> NeededBlankFields(const IddObject& o, const std::vector<std::string>& values) {
    std::vector<size_t> blank;
    for (const Needed& n : kNeeded) {
        if (!SameTextNoCase(o.type, n.type)) continue;
        const int field = o.FieldIndex(n.field);
        if (field < 0 || !ValueAt(values, field).empty() || !KeyHolds(o, values, n)) continue;
        blank.push_back(static_cast<size_t>(field));
    }
    for (const NeededUpTo& n : kNeededUpTo) {
        if (!SameTextNoCase(o.type, n.type)) continue;
        const std::optional<double> count =
            ParseIddNumber(ValueAt(values, o.FieldIndex(n.countField)));
        for (int i = 1; count && i <= *count; ++i) {
            const int field = o.FieldIndex(Numbered(n.field, i));
            if (field < 0) break;
            if (ValueAt(values, field).empty()) blank.push_back(static_cast<size_t>(field));
        }
    }
    return blank;
}

std::string NeededFrom(std::string_view type, std::string_view field) {
    for (const ComesFrom& c : kComesFrom)
        if (SameTextNoCase(type, c.type) && SameTextNoCase(field, c.field)) return Msg().*c.where;
    return {};
}

bool NeedsRuleFor(const IddObject& o, size_t field) {
    return std::any_of(std::begin(kNeeded), std::end(kNeeded), [&](const Needed& n) {
        return SameTextNoCase(o.type, n.type) && o.FieldIndex(n.field) == static_cast<int>(field);
    });
}

bool SizeInUse(const IddObject& o, size_t field, const std::vector<std::string>& values) {
    for (const UsedWith& u : kUsedWith)
        if (SameTextNoCase(o.type, u.type) && o.FieldIndex(u.field) == static_cast<int>(field) &&
            ValueAt(values, o.FieldIndex(u.with)).empty())
            return false;
    const std::string name = NormaliseFieldName(o.FieldName(field));
    for (const SpeedsUpTo& u : kSpeedsUpTo) {
        if (!SameTextNoCase(o.type, u.type) || !name.starts_with("speed ") ||
            !name.ends_with(NormaliseFieldName(u.suffix)))
            continue;
        const std::optional<double> count = ParseIddNumber(ValueAt(values, o.FieldIndex(u.count)));
        const int speed = std::atoi(name.c_str() + 6);
        if (count && speed > *count) return false;
    }
    return true;
}

std::string_view NewObjectValue(std::string_view cls, std::string_view prop) {
    const plenarium::RegisteredClass* c = plenarium::Registry().TryFindClass(cls);
    const plenarium::ClassInfo* info = c ? c->Descriptor() : nullptr;
    const int i = info ? info->PropIndex(prop) : -1;
    return i < 0 ? std::string_view() : info->props[static_cast<size_t>(i)].defaultText;
}

std::string_view NewObjectSizing(std::string_view cls, std::string_view type,
                                 std::string_view field) {
    for (const plenarium::SizingDefault& d : plenarium::SizingDefaults())
        if (SameTextNoCase(d.cls, cls) && SameTextNoCase(d.type, type) &&
            NormaliseFieldName(d.field) == NormaliseFieldName(field) &&
            SameTextNoCase(NewObjectValue(cls, d.prop), d.word))
            return d.word;
    return {};
}

EngineNeeds FindEngineNeeds(const std::vector<std::string>& lines, const Idd& idd,
                            const ObjectClasses& classes) {
    const HvacPart part(lines, idd, classes);
    EngineNeeds needs;
    NoteConditions(part, needs.conditions);
    NoteLoopFluids(part, needs.conditions);
    NoteSetpoints(part, needs.setpoints);
    NotePlaces(part, needs.places, needs.runElsewhere);
    NoteIdle(part, needs.idle);
    NoteWarned(part, needs.warned);
    return needs;
}

namespace {

// The surfaces a radiant system heats or cools through: the one its field
// names, or the members of the surface group of that name.
constexpr std::string_view kRadiantSystems[] = {"ZoneHVAC:LowTemperatureRadiant:Electric",
                                                "ZoneHVAC:LowTemperatureRadiant:VariableFlow",
                                                "ZoneHVAC:LowTemperatureRadiant:ConstantFlow"};
constexpr std::string_view kRadiantSurfaceField = "Surface Name or Radiant Surface Group Name";

std::vector<std::string> RadiantSurfaces(const std::vector<Written>& written, const Written& w) {
    const std::string named = w.Value(kRadiantSurfaceField);
    for (const Written& g : written)
        if (SameTextNoCase(g.type, "ZoneHVAC:LowTemperatureRadiant:SurfaceGroup") &&
            SameTextNoCase(g.Name(), named)) {
            std::vector<std::string> surfaces;
            for (size_t i = 1; i < g.values.size(); i += 2)
                if (!g.values[i].empty()) surfaces.push_back(g.values[i]);
            return surfaces;
        }
    return named.empty() ? std::vector<std::string>{} : std::vector<std::string>{named};
}

}  // namespace

void NoteInternalSources(ConversionResult& result, std::string_view building, const Idd& idd) {
    // Names as the HVAC part's, in UTF-8.
    const std::vector<IdfObject> objects = ParseIdf(platform::text::Utf8OrGbkToUtf8(building));
    std::set<std::string> sources;
    std::map<std::string, std::string> constructionOf;  // by surface
    for (const IdfObject& o : objects) {
        const IddObject* d = idd.Find(o.type);
        if (!d) continue;
        if (SameTextNoCase(d->type, "Construction:InternalSource")) sources.insert(Key(o.Name()));
        const int c = d->FieldIndex("Construction Name");
        const IddField* name = d->Field(0);
        if (c < 0 || !name) continue;
        for (const std::string& ref : name->references)
            if (SameTextNoCase(ref, "SurfaceNames"))
                constructionOf[Key(o.Name())] = ValueAt(o.fields, c);
    }
    const Messages& m = Msg();
    const std::vector<Written> written = ReadWritten(result.lines, &idd);
    for (const Written& w : written) {
        if (SameTextNoCase(w.type, "GroundHeatExchanger:Surface")) {
            const std::string construction = w.Value("Construction Name");
            if (!construction.empty() && !sources.count(Key(construction)))
                result.conditions.push_back(Format(
                    m.MsgNoInternalSource, {w.type, w.Name(), FieldText(w.type, "Construction Name", result.classes.Of(w.type, w.Name())), construction,
                                            sources.empty() ? m.MsgImportSourceConstruction
                                                            : m.MsgNameSourceConstruction}));
        }
        if (std::none_of(std::begin(kRadiantSystems), std::end(kRadiantSystems),
                         [&](std::string_view t) { return SameTextNoCase(w.type, t); }))
            continue;
        for (const std::string& surface : RadiantSurfaces(written, w)) {
            auto it = constructionOf.find(Key(surface));
            if (it == constructionOf.end() || sources.count(Key(it->second))) continue;
            result.conditions.push_back(
                Format(m.MsgSurfaceNoInternalSource,
                       {w.type, w.Name(), surface, it->second,
                        sources.empty() ? m.MsgImportSourceSurface : m.MsgNameSourceSurface}));
        }
    }
}

namespace {

// Measured: the water-to-water parameter-estimation heat pumps read R22,
// which no field names; without its properties the engine stops.
struct RefrigerantOf {
    std::string_view type, refrigerant;
};
constexpr RefrigerantOf kRefrigerantOf[] = {
    {kEstimationCooling, "R22"},
    {kEstimationHeating, "R22"},
};

}  // namespace

void NoteRefrigerants(ConversionResult& result, const std::vector<std::string>& fluids) {
    const std::vector<Written> written = ReadWritten(result.lines, nullptr);
    std::set<std::string> known;
    for (const std::string& f : fluids) known.insert(Key(f));
    for (const Written& w : written)
        if (SameTextNoCase(w.type, "FluidProperties:Name")) known.insert(Key(w.Name()));
    for (const Written& w : written)
        for (const RefrigerantOf& r : kRefrigerantOf)
            if (SameTextNoCase(w.type, r.type) && !known.count(Key(r.refrigerant)))
                result.conditions.push_back(
                    Format(Msg().MsgNoRefrigerant, {w.type, w.Name(), std::string(r.refrigerant)}));
}

void NoteFrozenPonds(ConversionResult& result, std::string_view building, const Idd& idd) {
    constexpr std::string_view kPond = "GroundHeatExchanger:Pond";
    const std::vector<Written> written = ReadWritten(result.lines, nullptr);
    if (std::none_of(written.begin(), written.end(),
                     [&](const Written& w) { return SameTextNoCase(w.type, kPond); }))
        return;
    const IddObject* day = idd.Find("SizingPeriod:DesignDay");
    const IddObject* deep = idd.Find("Site:GroundTemperature:Deep");
    if (!day || !deep) return;
    const std::vector<IdfObject> objects = ParseIdf(building);
    const IdfObject* deepTemps = nullptr;
    for (const IdfObject& o : objects)
        if (SameTextNoCase(o.type, deep->type)) deepTemps = &o;
    // The first design day whose highest dry-bulb already starts a pond
    // below 0 C, and that start.
    std::optional<std::pair<double, std::string>> frozen;
    for (const IdfObject& o : objects) {
        if (frozen || !SameTextNoCase(o.type, day->type)) continue;
        const std::optional<double> month =
            ParseIddNumber(ValueAt(o.fields, day->FieldIndex("Month")));
        const std::optional<double> dryBulb =
            ParseIddNumber(ValueAt(o.fields, day->FieldIndex("Maximum Dry-Bulb Temperature")));
        if (!month || !dryBulb || *month < 1 || *month > 12) continue;
        const size_t m = static_cast<size_t>(*month) - 1;
        std::optional<double> ground =
            deepTemps ? ParseIddNumber(ValueAt(deepTemps->fields, static_cast<int>(m)))
                      : std::nullopt;
        if (!ground && m < deep->fields.size() && deep->fields[m].defaultValue)
            ground = ParseIddNumber(*deep->fields[m].defaultValue);
        if (ground && 0.5 * (*dryBulb + *ground) < 0)
            frozen =
                std::pair{0.5 * (*dryBulb + *ground), platform::text::Utf8OrGbkToUtf8(o.Name())};
    }
    if (!frozen) return;
    char start[32];
    std::snprintf(start, sizeof start, "%.2f", frozen->first);
    for (const Written& w : written)
        if (SameTextNoCase(w.type, kPond))
            result.conditions.push_back(
                Format(Msg().MsgPondStartsFrozen, {w.type, w.Name(), start, frozen->second}));
}

}  // namespace solwick
