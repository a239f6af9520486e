// Plant operation schemes, setpoint managers and availability managers: the
// non-drawn objects that operate plant loops and control air loops.
#include <string_view>
#include <utility>
#include <vector>

#include "editor/model/families.h"

namespace plenarium {

namespace {
// Used by every row in this file. The unnamed namespace keeps the one-letter name local, so other
// family files can have their own.
constexpr DataKind S = DataKind::System;
}  // namespace

// Adds three groups of rows in order: operation schemes through a local helper, then setpoint
// managers and availability managers written out in full. Within a group the base and list repeat
// exactly, so a new row must copy both from its neighbours.
void RegisterOperationSetpointAvailability(ClassCatalog& c) {
    // Operation schemes (base TScheme, list Operations, named by Name); the
    // schemes with ranges keep one table row per range.
    auto scheme = [&c](std::string_view name, std::string_view prefix, std::vector<PropSpec> props,
                       std::vector<std::string_view> columns) {
        // Only the four arguments differ between schemes. The two vectors arrive by value and are
        // moved on, so a caller may pass a temporary or a shared list. Designated initializers
        // must keep the field order of the struct, here as in all rows below.
        c.Add({.name = name,
               .base = "TScheme",
               .kind = S,
               .list = "Operations",
               .nameProp = "Name",
               .namePrefix = prefix,
               .props = std::move(props),
               .columns = std::move(columns)});
    };
    // Three cells per range, shared by the cooling-load and heating-load schemes. Being const, it
    // is copied at each call, so the first use cannot empty it for the second.
    const std::vector<std::string_view> loadRange = {"LoadRangeLowerLimit", "LoadRangeUpperLimit",
                                                     "PriorityControlEquipListName"};
    // The temperature-difference schemes have a fourth, unnamed column, so a
    // range holds four cells; the wet-bulb scheme uses the dry-bulb names.
    const std::vector<std::string_view> tempDifference = {"DrybulbTempDifferenceRangeLowerLimit",
                                                          "DrybulbTempDifferenceRangeUpperLimit",
                                                          "PriorityControlEquipListName", ""};
    // One fixed property and a three-cell row per range: a scheme with two ranges holds six cells,
    // lower limit, upper limit and equipment list for each.
    scheme("TCoolingLoadRangeBasedOperation", "CLRBOperation", {{"Name"}}, loadRange);
    // The one scheme here whose rows describe equipment rather than a range. Each row has six
    // cells: type, name, two nodes, flow rate and operation type, with no lower or upper limit.
    scheme("TComponentSetpointBasedOperation", "CSBOperation", {{"Name"}},
           {"EquipmentType", "EquipmentName", "DemandCaculationNode", "SetpointNode",
            "ComponentFlowrate", "OperationType"});
    // Takes the same column list as the cooling-load scheme, so a change to that list alters both.
    // The limits' column names do not tell which load is meant; only the class does.
    scheme("THeatingLoadRangeBasedOperation", "HLRBOperation", {{"Name"}}, loadRange);
    // Has its own limit names, so the columns are written in place. They lack the word Difference
    // that the temperature-difference schemes use, and the two sets of names are not
    // interchangeable.
    scheme("TOutdoorDrybulbRangeBasedOperation", "ODRBOperation", {{"Name"}},
           {"DrybulbTempRangeLowerLimit", "DrybulbTempRangeUpperLimit",
            "PriorityControlEquipListName"});
    // The reference node is a fixed property, held once for the scheme and not per range. With two
    // ranges the table has eight cells, and the fourth and eighth belong to the unnamed column.
    scheme("TOutdoorDrybulbTemperatureDifferenceBasedOperation", "ODTDBOperation",
           {{"Name"}, {"ReferenceTemperatureNodeName"}}, tempDifference);
    // Three cells per range like the dry-bulb range scheme, but the limits are named for relative
    // humidity. The equipment-list column keeps the name it has in the other range schemes.
    scheme("TOutdoorRhpercentRangeBasedOperation", "ORRBOperation", {{"Name"}},
           {"RelativeHumidityRangeLowerLimit", "RelativeHumidityRangeUpperLimit",
            "PriorityControlEquipListName"});
    // Here the limits do carry wet-bulb names, unlike in the wet-bulb difference scheme below.
    // Code that reads limits by column name has to treat the two wet-bulb schemes differently.
    scheme("TOutdoorWetbulbRangeBasedOperation", "OWRBOperation", {{"Name"}},
           {"WetbulbTempRangeLowerLimit", "WetbulbTempRangeUpperLimit",
            "PriorityControlEquipListName"});
    // Same fixed properties and the same shared columns as the dry-bulb difference scheme. Its
    // limits are therefore found under DrybulbTempDifferenceRange names, and only the class name
    // and the name prefix tell the two apart.
    scheme("TOutdoorWetbulbTemperatureDifferenceBasedOperation", "OWTDBOperation",
           {{"Name"}, {"ReferenceTemperatureNodeName"}}, tempDifference);
    // Has no ranges, so the column list is empty. The equipment list is a fixed property,
    // EquipmentListName, instead of a PriorityControlEquipListName cell in each row.
    scheme("TUncontrolledLoopOperation", "ULOperation", {{"Name"}, {"EquipmentListName"}}, {});

    // Setpoint managers; the six multi-zone managers get no default name.
    c.Add({.name = "TSetPointManager_Warmest",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_Warmest",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"NameOfAIRPRIMARYLOOPForWhichWarmestStrategyWillBeEmployed"},
                     {"MinimumSetPointTemperature", "12"},
                     {"MaximumSetPointTemperature", "18"},
                     {"Strategy"},
                     {"NameOfTheSetPointNodeOrNodeList"}}});

    // Same seven positions as the warmest manager, with two differences: the air loop property has
    // Coldest in its name, and the limits are 20 and 50 instead of 12 and 18.
    c.Add({.name = "TSetPointManager_Coldest",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_Coldest",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"NameOfAIRPRIMARYLOOPForWhichColdestStrategyWillBeEmployed"},
                     {"MinimumSetPointTemperature", "20"},
                     {"MaximumSetPointTemperature", "50"},
                     {"Strategy"},
                     {"NameOfTheSetPointNodeOrNodeList"}}});

    // Names three nodes besides the one it sets: the reference setpoint node and the fan's inlet
    // and outlet. None of its properties is given a value here.
    c.Add({.name = "TSetPointManager_MixedAir",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_MixedAir",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"ReferenceSetPointNodeName"},
                     {"FanInletNodeName"},
                     {"FanOutletNodeName"},
                     {"NameOfTheSetPointNodeOrNodeList"}}});

    // Holds two sets of low and high points. The second set repeats the first four names with a 2
    // at the end and follows ScheduleName. The setpoint node property is therefore seventh of
    // twelve, so it must not be looked for at the end of the list.
    c.Add({.name = "TSetPointManager_OutsideAir",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_OutsideAir",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"SetPointAtOutsideLow"},
                     {"OutsideLow"},
                     {"SetPointAtOutsideHigh"},
                     {"OutsideHigh"},
                     {"NameOfTheSetPointNodeOrNodeList"},
                     {"ScheduleName"},
                     {"SetPointAtOutsideLow2"},
                     {"OutsideLow2"},
                     {"SetPointAtOutsideHigh2"},
                     {"OutsideHigh2"}}});

    // Has two pairs of limits, temperature from -99 to 99 and humidity ratio from 0.00001 to 1.0,
    // and four node properties that it refers to. The property for the node it sets is
    // SetPointNodeNameOrNodeList, without the NameOfThe that the other single-word-prefix rows
    // use.
    c.Add({.name = "TSetPointManager_OutsideAirPretreat",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_OutsideAirPretreat",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"MinimumSetPointTemperature", "-99"},
                     {"MaximumSetPointTemperature", "99"},
                     {"MinimumSetPointHumidityRatio", "0.00001"},
                     {"MaximumSetPointHumidityRatio", "1.0"},
                     {"ReferenceSetPointNodeName"},
                     {"MixedAirStreamNodeName"},
                     {"OutsideAirStreamNodeName"},
                     {"ReturnAirStreamNodeName"},
                     {"SetPointNodeNameOrNodeList"}}});

    // The only setpoint manager in this table without a property for the setpoint node or node
    // list. Code that walks all the managers to collect their setpoint nodes has to allow for its
    // absence.
    c.Add({.name = "TSetPointManager_ReturnAirBypassFlow",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_ReturnAirBypassFlow",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"NameOfAIRPRIMARYLOOPForWhichManagerWillBeEmployed"},
                     {"ScheduleNameScheduledTemperatureSetpoint"}}});

    // The class name ends in Schedule, while the two-schedule manager below has Scheduled in its
    // name. The spelling matters wherever a class is looked up by name.
    c.Add({.name = "TSetPointManager_Schedule",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_Schedule",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"ScheduleName"},
                     {"NameOfTheSetPointNodeOrNodeList"}}});

    // Replaces the single ScheduleName with two properties, high setpoint first and low setpoint
    // second. Reading them by position in the opposite order would swap the two setpoints.
    c.Add({.name = "TSetPointManager_Scheduled_DualSetpoint",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_Scheduled_DualSetpoint",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"ScheduleNameForHighSetpoint"},
                     {"ScheduleNameForLowSetpoint"},
                     {"NameOfTheSetPointNodeOrNodeList"}}});

    // The controlled zone is described by three separate properties: the zone's name, its zone
    // node and its inlet node. The limits are given as -99 and 99.
    c.Add({.name = "TSetPointManager_SingleZoneCooling",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_SingleZoneCooling",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"MinimumSupplyAirTemperature", "-99"},
                     {"MaximumSupplyAirTemperature", "99"},
                     {"ZoneNameOfTheControlZone"},
                     {"NodeNameOfZoneNode"},
                     {"NodeNameOfZoneInletNode"},
                     {"NameOfTheSetPointNodeOrNodeList"}}});

    // Property for property the same as the single-zone cooling manager, including the limits.
    // Only the class name and the name prefix differ, so a property added to one probably needs a
    // look at the other and at the reheat manager.
    c.Add({.name = "TSetPointManager_SingleZoneHeating",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_SingleZoneHeating",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"MinimumSupplyAirTemperature", "-99"},
                     {"MaximumSupplyAirTemperature", "99"},
                     {"ZoneNameOfTheControlZone"},
                     {"NodeNameOfZoneNode"},
                     {"NodeNameOfZoneInletNode"},
                     {"NameOfTheSetPointNodeOrNodeList"}}});

    // The sensed zone node comes last here, after the node that is set. In the single-zone
    // temperature managers the order is the other way round, with the zone nodes before the
    // setpoint node.
    c.Add({.name = "TSetPointManager_SingleZoneMaxHum",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_SingleZoneMaxHum",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"ScheduleName"},
                     {"NameOfTheSetPointNodeOrNodeList"},
                     {"ControlZoneAirNodeName"}}});

    // Same five properties as the maximum-humidity manager. Nothing in the data says whether the
    // schedule gives an upper or a lower limit; that follows from the class alone.
    c.Add({.name = "TSetPointManager_SingleZoneMinHum",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_SingleZoneMinHum",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"ScheduleName"},
                     {"NameOfTheSetPointNodeOrNodeList"},
                     {"ControlZoneAirNodeName"}}});

    // Third of the single-zone temperature managers with one identical property list; the cooling
    // and heating rows are the other two.
    c.Add({.name = "TSetPointManager_SingleZoneReheat",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_SingleZoneReheat",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"MinimumSupplyAirTemperature", "-99"},
                     {"MaximumSupplyAirTemperature", "99"},
                     {"ZoneNameOfTheControlZone"},
                     {"NodeNameOfZoneNode"},
                     {"NodeNameOfZoneInletNode"},
                     {"NameOfTheSetPointNodeOrNodeList"}}});

    // Repeats the warmest manager's seven properties in the same order, with the same 12 and 18,
    // and adds MinimumTurndown at the end with the value 1. The shared properties therefore keep
    // the same positions in both classes.
    c.Add({.name = "TSetPointManager_WarmestTempFlow",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .namePrefix = "SM_WarmestTempFlow",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"NameOfAIRPRIMARYLOOPForWhichWarmestStrategyWillBeEmployed"},
                     {"MinimumSetPointTemperature", "12"},
                     {"MaximumSetPointTemperature", "18"},
                     {"Strategy"},
                     {"NameOfTheSetPointNodeOrNodeList"},
                     {"MinimumTurndown", "1"}}});

    // From here on the class names have Setpoint with a small p, while the base and the list keep
    // SetPoint. The property names change too: the loop is HVACAirLoopName, the limits are spelled
    // Setpoint, and there is no ControlVariable.
    c.Add({.name = "TSetpointManager_MultiZone_Cooling_Average",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .props = {{"Name"},
                     {"HVACAirLoopName"},
                     {"MinimumSetpointTemperature", "20"},
                     {"MaximumSetpointTemperature", "50"},
                     {"SetpointNodeorNodeListName"}}});

    // Same five properties and the same limits, 20 and 50, as the cooling average manager; the two
    // rows differ in the class name only.
    c.Add({.name = "TSetpointManager_MultiZone_Heating_Average",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .props = {{"Name"},
                     {"HVACAirLoopName"},
                     {"MinimumSetpointTemperature", "20"},
                     {"MaximumSetpointTemperature", "50"},
                     {"SetpointNodeorNodeListName"}}});

    // Limits are humidity ratios instead of temperatures, 0.005 to 0.012, under property names
    // that differ from the temperature managers' as well. Loop and node properties stay the same.
    c.Add({.name = "TSetpointManager_MultiZone_Humidity_Maximum",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .props = {{"Name"},
                     {"HVACAirLoopName"},
                     {"MinimumSetpointHumidityRatio", "0.005"},
                     {"MaximumSetpointHumidityRatio", "0.012"},
                     {"SetpointNodeorNodeListName"}}});

    // Uses the same property names as the maximum manager, but both limits lie 0.003 higher: 0.008
    // against 0.005 and 0.015 against 0.012.
    c.Add({.name = "TSetpointManager_MultiZone_Humidity_Minimum",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .props = {{"Name"},
                     {"HVACAirLoopName"},
                     {"MinimumSetpointHumidityRatio", "0.008"},
                     {"MaximumSetpointHumidityRatio", "0.015"},
                     {"SetpointNodeorNodeListName"}}});

    // Easily confused with TSetpointManager_MultiZone_Humidity_Maximum, whose properties and
    // limits are the same. They are separate classes, so each needs its own row.
    c.Add({.name = "TSetpointManager_MultiZone_MaximumHumidity_Average",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .props = {{"Name"},
                     {"HVACAirLoopName"},
                     {"MinimumSetpointHumidityRatio", "0.005"},
                     {"MaximumSetpointHumidityRatio", "0.012"},
                     {"SetpointNodeorNodeListName"}}});

    // Pairs with TSetpointManager_MultiZone_Humidity_Minimum in the same way, sharing its limits
    // of 0.008 and 0.015.
    c.Add({.name = "TSetpointManager_MultiZone_MinimumHumidity_Average",
           .base = "TSetPointManager",
           .kind = S,
           .list = "SetPointManagers",
           .nameProp = "Name",
           .props = {{"Name"},
                     {"HVACAirLoopName"},
                     {"MinimumSetpointHumidityRatio", "0.008"},
                     {"MaximumSetpointHumidityRatio", "0.015"},
                     {"SetpointNodeorNodeListName"}}});

    // Availability managers.
    c.Add({.name = "TSystemAvailabilityManager_HybridVentilationControl",
           .base = "TSystemAvailabilityManager",
           .kind = S,
           .list = "SystemAvailabilityManagers",
           .nameProp = "Name",
           .namePrefix = "SAM_HVC",
           .props = {{"Name"},
                     {"AirPrimaryLoopName"},
                     {"ControlledZoneName"},
                     {"VentilationControlModeScheduleName"},
                     {"UseWeatherFileRainIndicators", "yes"},
                     {"MaximumWindSpeed", "40.0"},
                     {"MinimumOutdoorTemperature", "-100"},
                     {"MaximumOutdoorTemperature", "100"},
                     {"MinimumOutdoorEnthalpy"},
                     {"MaximumOutdoorEnthalpy"},
                     {"MinimumOutdoorDewpoint", "-100"},
                     {"MaximumOutdoorDewpoint", "100"},
                     {"MinimumOutdoorVentilationAirScheduleName"},
                     {"OpeningFactorFunctionofWindSpeedCurveName"},
                     {"AirflowNetworkControlTypeScheduleName"},
                     {"SimpleAirflowControlTypeScheduleName"},
                     {"ZoneVentilationObjectName"}}});

    // Compares two nodes, so it has HotNode and ColdNode where the other temperature managers have
    // one SensorNode. The on and off limits are separate properties and neither is given a value
    // here.
    c.Add({.name = "TSystemAvailabilityManager_DifferentialThermostat",
           .base = "TSystemAvailabilityManager",
           .kind = S,
           .list = "SystemAvailabilityManagers",
           .nameProp = "Name",
           .namePrefix = "SAM_DifferentialThermostat",
           .props = {{"Name"},
                     {"HotNode"},
                     {"ColdNode"},
                     {"TemperatureDifferenceOnLimit"},
                     {"TemperatureDifferenceOffLimit"}}});

    // One sensor node and one temperature. Neither the direction of the comparison nor the action
    // is stored as data; both are told by the class name only.
    c.Add({.name = "TSystemAvailabilityManager_HighTemperatureTurnOff",
           .base = "TSystemAvailabilityManager",
           .kind = S,
           .list = "SystemAvailabilityManagers",
           .nameProp = "Name",
           .namePrefix = "SAM_HighTemperatureTurnOff",
           .props = {{"Name"}, {"SensorNode"}, {"Temperature"}}});

    // Same three properties as the high-temperature turn-off manager, so changing an object from
    // one class to the other would keep every field but reverse its action.
    c.Add({.name = "TSystemAvailabilityManager_HighTemperatureTurnOn",
           .base = "TSystemAvailabilityManager",
           .kind = S,
           .list = "SystemAvailabilityManagers",
           .nameProp = "Name",
           .namePrefix = "SAM_HighTemperatureTurnOn",
           .props = {{"Name"}, {"SensorNode"}, {"Temperature"}}});

    // Again the three-property form. Its turn-off counterpart has one more property, so the
    // low-temperature pair is not symmetrical.
    c.Add({.name = "TSystemAvailabilityManager_LowTemperatureTurnOn",
           .base = "TSystemAvailabilityManager",
           .kind = S,
           .list = "SystemAvailabilityManagers",
           .nameProp = "Name",
           .namePrefix = "SAM_LowTemperatureTurnOn",
           .props = {{"Name"}, {"SensorNode"}, {"Temperature"}}});

    // The only one of the four high and low temperature managers with an applicability schedule.
    // It stands last, which leaves the first three properties at the same positions as in the
    // others.
    c.Add({.name = "TSystemAvailabilityManager_LowTemperatureTurnOff",
           .base = "TSystemAvailabilityManager",
           .kind = S,
           .list = "SystemAvailabilityManagers",
           .nameProp = "Name",
           .namePrefix = "SAM_LowTemperatureTurnOff",
           .props = {{"Name"}, {"SensorNode"}, {"Temperature"}, {"ApplicabilityScheduleName"}}});

    // Three properties come with values: control type StayOff, tolerance 1.0 and run time 3600.
    // The schedules and the control zone are left without one.
    c.Add({.name = "TSystemAvailabilityManager_NightCycle",
           .base = "TSystemAvailabilityManager",
           .kind = S,
           .list = "SystemAvailabilityManagers",
           .nameProp = "Name",
           .namePrefix = "SAM_NightCycle",
           .props = {{"Name"},
                     {"ApplicabilityScheduleName"},
                     {"FanScheduleName"},
                     {"ControlType", "StayOff"},
                     {"ThermostatOnOffTolerance", "1.0"},
                     {"CyclingRunTime", "3600"},
                     {"ControlZoneName"}}});

    // Starts with the same three properties as the night-cycle manager and ends with the same
    // ControlZoneName. The four between them are its own, three of them with values: 2.0, 15 and
    // 1.
    c.Add({.name = "TSystemAvailabilityManager_NightVentilation",
           .base = "TSystemAvailabilityManager",
           .kind = S,
           .list = "SystemAvailabilityManagers",
           .nameProp = "Name",
           .namePrefix = "SAM_NightVentilation",
           .props = {{"Name"},
                     {"ApplicabilityScheduleName"},
                     {"FanScheduleName"},
                     {"VentilationTemperatureSchedule"},
                     {"VentilationDeltaT", "2.0"},
                     {"VentilationTemperatureLowLimit", "15"},
                     {"NightVentingFlowFraction", "1"},
                     {"ControlZoneName"}}});

    // Unlike the scheduled-on and -off managers after it, this one has a name prefix.
    c.Add({.name = "TSystemAvailabilityManager_Scheduled",
           .base = "TSystemAvailabilityManager",
           .kind = S,
           .list = "SystemAvailabilityManagers",
           .nameProp = "Name",
           .namePrefix = "SAM_Scheduled",
           .props = {{"Name"}, {"ScheduleName"}}});

    // The scheduled-on and -off managers publish the scheduled manager's two
    // properties, so their name can be read; stored files hold no fields for them.
    c.Add({.name = "TSystemAvailabilityManager_ScheduleOn",
           .base = "TSystemAvailabilityManager",
           .kind = S,
           .list = "SystemAvailabilityManagers",
           .nameProp = "Name",
           .props = {{"Name"}, {"ScheduleName"}}});

    // Identical to the scheduled-on row apart from the class name. It has no name prefix either,
    // but still goes into the common SystemAvailabilityManagers list.
    c.Add({.name = "TSystemAvailabilityManager_ScheduleOff",
           .base = "TSystemAvailabilityManager",
           .kind = S,
           .list = "SystemAvailabilityManagers",
           .nameProp = "Name",
           .props = {{"Name"}, {"ScheduleName"}}});
}

}  // namespace plenarium
