#pragma once
// The family tables. Each family file defines one Register function that adds
// its descriptors; RegisterModelFamilies calls them all, so adding a family
// is a new table file plus one line in families.cpp.
#include "editor/model/class_info.h"

namespace plenarium {

void RegisterModelFamilies(ClassCatalog& catalog);

// Zone equipment connection (zone_equipment.cpp).
void RegisterZoneEquipment(ClassCatalog& catalog);
// Sizing objects, curves, schedules and outdoor-air nodes (sizing_curves_schedules.cpp).
void RegisterSizingCurvesSchedules(ClassCatalog& catalog);
// List objects, loops and branches (lists_loops_branches.cpp).
void RegisterListsLoopsBranches(ClassCatalog& catalog);
// Pipes and ducts (pipes_ducts.cpp).
void RegisterPipesDucts(ClassCatalog& catalog);
// Boilers, chillers and cooling towers (boilers_chillers_towers.cpp).
void RegisterBoilersChillersTowers(ClassCatalog& catalog);
// Pumps, valves, purchased utilities and other plant components (pumps_valves_plant.cpp).
void RegisterPumpsValvesPlant(ClassCatalog& catalog);
// Operation schemes, setpoint and availability managers (operation_setpoint_availability.cpp).
void RegisterOperationSetpointAvailability(ClassCatalog& catalog);
// Controllers, thermostats and zone controls (controllers_thermostats.cpp).
void RegisterControllersThermostats(ClassCatalog& catalog);
// Zone forced-air units (zone_forced_air_units.cpp).
void RegisterZoneForcedAirUnits(ClassCatalog& catalog);
// Unitary systems (unitary_systems.cpp).
void RegisterUnitarySystems(ClassCatalog& catalog);
// Coils (coils.cpp).
void RegisterCoils(ClassCatalog& catalog);
// Air terminal units (air_terminals.cpp).
void RegisterAirTerminals(ClassCatalog& catalog);
// Fans, evaporative coolers, humidifier, outdoor-air mixer, direct and purchased air
// (fans_evap_humidifiers.cpp).
void RegisterFansEvapHumidifiers(ClassCatalog& catalog);
// Desiccant dehumidifiers (desiccant_dehumidifiers.cpp).
void RegisterDesiccantDehumidifiers(ClassCatalog& catalog);
// Four-pipe fan coil units (fan_coils.cpp).
void RegisterFanCoils(ClassCatalog& catalog);
// Radiant and baseboard units, radiant surface groups (radiant_baseboard.cpp).
void RegisterRadiantBaseboard(ClassCatalog& catalog);
// Heat exchangers (heat_exchangers.cpp).
void RegisterHeatExchangers(ClassCatalog& catalog);
// Water-to-water heat pumps and the heat-pump water heater (water_heat_pumps.cpp).
void RegisterWaterHeatPumps(ClassCatalog& catalog);
// Water heating, storage and water use (water_heating.cpp).
void RegisterWaterHeating(ClassCatalog& catalog);
// Solar and rain-water collectors (solar_rainwater.cpp).
void RegisterSolarRainwater(ClassCatalog& catalog);

}  // namespace plenarium
