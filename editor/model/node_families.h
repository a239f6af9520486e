#pragma once
// The node-class tables of the families. Each family file that draws
// components defines one Register<Family>Nodes function next to its data
// descriptors; RegisterNodeFamilies calls them all, so a family adds its node
// classes with its table rows plus one line here and one in node_families.cpp.
#include "editor/model/node_class_info.h"

namespace plenarium {

void RegisterNodeFamilies(NodeClassCatalog& catalog);

// Zone equipment connection (zone_equipment.cpp).
void RegisterZoneEquipmentNodes(NodeClassCatalog& catalog);
// Mixers, splitters and plenums (connectors.cpp).
void RegisterConnectorNodes(NodeClassCatalog& catalog);
// Pipes and duct (pipes_ducts.cpp).
void RegisterPipeDuctNodes(NodeClassCatalog& catalog);
// Boilers, chillers and cooling towers (boilers_chillers_towers.cpp).
void RegisterBoilerChillerTowerNodes(NodeClassCatalog& catalog);
// Pumps, valves, purchased utilities and other plant components (pumps_valves_plant.cpp).
void RegisterPumpValvePlantNodes(NodeClassCatalog& catalog);
// Four-pipe fan coils (fan_coils.cpp).
void RegisterFanCoilNodes(NodeClassCatalog& catalog);
// Radiant and baseboard units (radiant_baseboard.cpp).
void RegisterRadiantBaseboardNodes(NodeClassCatalog& catalog);
// Heat exchangers (heat_exchangers.cpp).
void RegisterHeatExchangerNodes(NodeClassCatalog& catalog);
// Water-to-water heat pumps (water_heat_pumps.cpp).
void RegisterWaterHeatPumpNodes(NodeClassCatalog& catalog);
// Water heaters, storages and water use (water_heating.cpp).
void RegisterWaterHeatingNodes(NodeClassCatalog& catalog);
// Solar and rain-water collectors (solar_rainwater.cpp).
void RegisterSolarRainwaterNodes(NodeClassCatalog& catalog);

// Coils (coils.cpp).
void RegisterCoilNodes(NodeClassCatalog& catalog);
// Air terminal units (air_terminals.cpp).
void RegisterAirTerminalNodes(NodeClassCatalog& catalog);
// Fans, evaporative coolers, humidifier, outdoor-air mixer, direct and purchased air.
void RegisterFanEvapHumidifierNodes(NodeClassCatalog& catalog);
// Desiccant dehumidifiers (desiccant_dehumidifiers.cpp).
void RegisterDesiccantDehumidifierNodes(NodeClassCatalog& catalog);
// Zone forced-air units (zone_forced_air_units.cpp).
void RegisterZoneForcedAirUnitNodes(NodeClassCatalog& catalog);
// Unitary systems (unitary_systems.cpp).
void RegisterUnitarySystemNodes(NodeClassCatalog& catalog);

}  // namespace plenarium
