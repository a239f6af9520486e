// Controllers, zone thermostat setpoint objects and zone controls.
#include "editor/model/families.h"

namespace plenarium {

namespace {
constexpr DataKind S = DataKind::System;
}  // namespace

// Adds sixteen classes to the catalog: four controllers, eight thermostats and four zone controls.
// Each entry is plain data; TDataObject's constructor later copies the defaults into the object's
// texts. Property keys are looked up by spelling with case ignored, so renaming a key here makes
// SetProp and GetProp raise PropertyNotFound for callers that keep the old one. Three entries have
// columns. With the six of TController_MechanicalVentilation, 13 cells count as two rows, and row
// 1, column 2 is cell 1 * 6 + 2 = 8.
void RegisterControllersThermostats(ClassCatalog& c) {
    // Controllers (base TController).
    c.Add({.name = "TController_MechanicalVentilation",
           .base = "TController",
           .kind = S,
           .list = "Controllers",
           .nameProp = "Name",
           .namePrefix = "Controller_MV",
           .props = {{"Name"},
                     {"AvailabilityScheduleName"},
                     {"ZoneOutdoorAirMethod"},
                     {"SystemOutdoorAirMethod"}},
           .columns = {"Zone Name", "Ventilation Rate per Unit Floor Area",
                       "Ventilation Rate per Occupant",
                       "Zone Air Distribution Effectiveness in Cooling Mode",
                       "Zone Air Distribution Effectiveness in Heating Mode",
                       "Zone Air Distribution Effectiveness Schedule Name"}});

    // The defaults start a new controller with the economizer off (NoEconomizer) and high humidity
    // control at No, while the fields that matter once either is turned on, such as ModulateFlow
    // and the flow ratio 1.0, are already filled. MechanicalVentilationControllerName and the node
    // names are plain texts, not pointers: SetName on another object changes only that object's
    // own text and leaves a copy held here as it was.
    c.Add({.name = "TController_OutsideAir",
           .base = "TController",
           .kind = S,
           .list = "Controllers",
           .nameProp = "Name",
           .namePrefix = "Controller_OA",
           .props = {{"Name"},
                     {"ReliefAirOutletNodeName"},
                     {"ReturnAirNodeName"},
                     {"MixedAirNodeName"},
                     {"ActuatorNodeName"},
                     {"MinimumOutdoorAirFlowRate"},
                     {"MaximumOutdoorAirFlowRate"},
                     {"EconomizerControlType", "NoEconomizer"},
                     {"EconomizerControlActionType", "ModulateFlow"},
                     {"EconomizerMaximumLimitDryBulbTemperature"},
                     {"EconomizerMaximumLimitEnthalpy"},
                     {"EconomizerMaximumLimitDewpointTemperature"},
                     {"ElectronicEnthalpyLimitCurveName"},
                     {"EconomizerMinimumLimitDryBulbTemperature"},
                     {"LockoutType", "NoLockout"},
                     {"MinimumLimitType", "ProportionalMinimum"},
                     {"MinimumOutdoorAirScheduleName"},
                     {"MinimumFractionofOutdoorAirScheduleName"},
                     {"MaximumFractionofOutdoorAirScheduleName"},
                     {"MechanicalVentilationControllerName"},
                     {"TimeofDayEconomizerControlScheduleName"},
                     {"HighHumidityControl", "No"},
                     {"HumidistatControlZoneName"},
                     {"HighHumidityOutdoorAirFlowRatio", "1.0"},
                     {"ControlHighIndoorHumidityBasedonOutdoorHumidityRatio", "Yes"},
                     {"HeatRecoveryBypassControlType", "BypassWhenWithinEconomizerLimits"}}});

    // Values are text, so the minimum flow keeps exactly the notation written here, 0.0000001,
    // until something sets it anew. MaxActuatorFlow is given no default beside it.
    c.Add({.name = "TController_Simple",
           .base = "TController",
           .kind = S,
           .list = "Controllers",
           .nameProp = "Name",
           .namePrefix = "Controller_SM",
           .props = {{"Name"},
                     {"ControlVariable"},
                     {"Action"},
                     {"ActuatorVariable"},
                     {"ControlNode"},
                     {"ActuatorNode"},
                     {"ControllerConvergenceTorerance"},
                     {"MaxActuatorFlow"},
                     {"MinActuatorFlow", "0.0000001"}}});

    // Close to TController_OutsideAir but not interchangeable with it: HighHumidityControlFlag
    // stands here where that class has HighHumidityControl, and the time-of-day schedule key
    // differs too. Code serving both must choose the key by class or test with HasProp first. The
    // flow ratio default is "1" here and "1.0" there, equal as numbers but not as texts.
    c.Add({.name = "TZoneHVAC_EnergyRecoveryVentilator_Controller",
           .base = "TController",
           .kind = S,
           .list = "Controllers",
           .nameProp = "Name",
           .namePrefix = "Controller_ZHERV",
           .props = {{"Name"},
                     {"TemperatureHighLimit"},
                     {"TemperatureLowLimit"},
                     {"EnthalpyHighLimit"},
                     {"DewpointTemperatureLimit"},
                     {"ElectronicEnthalpyLimitCurveName"},
                     {"ExhaustAirTemperatureLimit", "NoExhaustAirTemperatureLimit"},
                     {"ExhaustAirEnthalpyLimit", "NoExhaustAirEnthalpyLimit"},
                     {"TimeofDayEconomizerFlowControlScheduleName"},
                     {"HighHumidityControlFlag", "No"},
                     {"HumidistatControlZoneName"},
                     {"HighHumidityOutdoorAirFlowRatio", "1"},
                     {"ControlHighIndoorHumiditybasedonOutdoorHumidityRatio", "Yes"}}});

    // Zone thermostat setpoint objects (base TThermostat): one list, one
    // default-name space.
    c.Add({.name = "TDualSetpointWithDeadband",
           .base = "TThermostat",
           .kind = S,
           .list = "Thermostats",
           .nameProp = "Name",
           .namePrefix = "DS_WithDeadband",
           .props = {{"Name"},
                     {"HeatingSetpointTemperatureScheduleName"},
                     {"CoolingSetpointTemperatureScheduleName"}}});

    // The comfort counterpart of TDualSetpointWithDeadband: it also holds a heating and a cooling
    // schedule, but of PMV values instead of temperatures. The keys differ as well, so reading
    // this object with the temperature keys raises PropertyNotFound.
    c.Add({.name = "TDualThermalComfortSetpointWithDeadband_Fanger",
           .base = "TThermostat",
           .kind = S,
           .list = "Thermostats",
           .nameProp = "Name",
           .namePrefix = "DTCS_WithDeadband",
           .props = {{"Name"},
                     {"FangerThermalComfortHeatingSetpointPMVScheduleName"},
                     {"FangerThermalComfortCoolingSetpointPMVScheduleName"}}});

    // This class and the next two share one key, SetpointTemperatureScheduleName, so code can read
    // the schedule of any of them without knowing which it has. Its default-name prefix is the
    // only one of the eight thermostats without the _WithDeadband ending.
    c.Add({.name = "TSingleCoolingSetpoint",
           .base = "TThermostat",
           .kind = S,
           .list = "Thermostats",
           .nameProp = "Name",
           .namePrefix = "SCS",
           .props = {{"Name"}, {"SetpointTemperatureScheduleName"}}});

    // A single schedule serves both heating and cooling. The prefix is only the start of a default
    // name: no second setpoint is stored, unlike the two schedules of TDualSetpointWithDeadband.
    c.Add({.name = "TSingleHeatingCoolingSetpoint",
           .base = "TThermostat",
           .kind = S,
           .list = "Thermostats",
           .nameProp = "Name",
           .namePrefix = "SHCS_WithDeadband",
           .props = {{"Name"}, {"SetpointTemperatureScheduleName"}}});

    // The fields are the same as in TSingleCoolingSetpoint, so only the class tells a heating
    // setpoint from a cooling one. Decide by ClassName, not by the properties present or by a name
    // the user can change.
    c.Add({.name = "TSingleHeatingSetpoint",
           .base = "TThermostat",
           .kind = S,
           .list = "Thermostats",
           .nameProp = "Name",
           .namePrefix = "SHS_WithDeadband",
           .props = {{"Name"}, {"SetpointTemperatureScheduleName"}}});

    // The first of three comfort classes with one PMV schedule under a common key,
    // FangerThermalComfortPMVScheduleName. The temperature classes above do not have that key, so
    // FindProp returns null for it there.
    c.Add({.name = "TSingleThermalComfortCoolingSetpoint_Fanger",
           .base = "TThermostat",
           .kind = S,
           .list = "Thermostats",
           .nameProp = "Name",
           .namePrefix = "TCCS_WithDeadband",
           .props = {{"Name"}, {"FangerThermalComfortPMVScheduleName"}}});

    // One PMV schedule for heating and cooling together. Its prefix differs from the other seven,
    // which keeps default names telling apart classes that sit in one list.
    c.Add({.name = "TSingleThermalComfortHeatingCoolingSetpoint_Fanger",
           .base = "TThermostat",
           .kind = S,
           .list = "Thermostats",
           .nameProp = "Name",
           .namePrefix = "TCHCS_WithDeadband",
           .props = {{"Name"}, {"FangerThermalComfortPMVScheduleName"}}});

    // The heating case, with the same two properties as the cooling case; the class name carries
    // the difference.
    c.Add({.name = "TSingleThermalComfortHeatingSetpoint_Fanger",
           .base = "TThermostat",
           .kind = S,
           .list = "Thermostats",
           .nameProp = "Name",
           .namePrefix = "TCHS_WithDeadband",
           .props = {{"Name"}, {"FangerThermalComfortPMVScheduleName"}}});

    // Zone controls; the thermal-comfort and thermostatic controls keep one
    // table row per control object.
    c.Add({.name = "TZoneControl_Humidistat",
           .base = "TSystemData",
           .kind = S,
           .list = "ZoneControls",
           .nameProp = "HumidistatName",
           .namePrefix = "ZoneControl_H",
           .props = {{"HumidistatName"}, {"ZoneName"}, {"RelativeHumiditySchedualeEName"}}});

    // The name lives in ThermalComfortControlName and there is no property called Name, so generic
    // code must call Name() and SetName(), which follow nameProp; GetProp("Name") would raise. The
    // dry-bulb limits start at 0 and 50. The table has two columns, so five cells make two whole
    // rows and the fifth is not counted.
    c.Add({.name = "TZoneControl_ThermalComfort",
           .base = "TSystemData",
           .kind = S,
           .list = "ZoneControls",
           .nameProp = "ThermalComfortControlName",
           .namePrefix = "ZoneControl_TC",
           .props = {{"ThermalComfortControlName"},
                     {"ZoneName"},
                     // The forms' preset texts, in the engine's keys.
                     {"AveragingMethodForZonesWithMultiplePeopleObjects", "PeopleAverage"},
                     {"ObjectNameForSpecificObjectAveragingMethod"},
                     {"MinimumDryBulbTemperatureSetpoint", "0"},
                     {"MaximumDryBulbTemperatureSetpoint", "50"},
                     {"ThermalComfortControlTypeSCHEDULEName"}},
           .columns = {"Control Object Type", "Control Name"}});

    // Each table row pairs a control object type with a control name. Cells must be added two at a
    // time to keep the pairs aligned: the second row's type is cell 1 * 2 + 0 = 2 and its name is
    // cell 3.
    c.Add({.name = "TZoneControl_Thermostatic",
           .base = "TSystemData",
           .kind = S,
           .list = "ZoneControls",
           .nameProp = "ThermostatName",
           .namePrefix = "ZoneControl_T",
           .props = {{"ThermostatName"}, {"ZoneName"}, {"ControlTypeScheduleName"}},
           .columns = {"Control Object Type", "Control Name"}});

    // Without columns RowCount gives 0. SetName writes ZoneControlThermostaticName, the same text
    // that GetProp returns under that key.
    c.Add({.name = "TZoneControl_Thermostatic_OperativeTemperature",
           .base = "TSystemData",
           .kind = S,
           .list = "ZoneControls",
           .nameProp = "ZoneControlThermostaticName",
           .namePrefix = "ZoneControl_T_OT",
           .props = {{"ZoneControlThermostaticName"},
                     {"RadiativeFractionInputMode", "CONSTANT"},  // the engine needs one
                     {"FixedRadiativeFraction"},
                     {"RadiativeFractionSchedule"}}});
}

}  // namespace plenarium
