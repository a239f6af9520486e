/*
 * Fills one shared node-class catalog by handing it to each family's table function in turn, zone
 * equipment first and unitary systems last.
 */
#include "editor/model/node_families.h"

namespace plenarium {

// Add throws for a class name given twice, so names must differ across families too; nothing here
// catches that error.
void RegisterNodeFamilies(NodeClassCatalog& catalog) {
    RegisterZoneEquipmentNodes(catalog);
    RegisterConnectorNodes(catalog);
    RegisterPipeDuctNodes(catalog);
    RegisterBoilerChillerTowerNodes(catalog);
    RegisterPumpValvePlantNodes(catalog);
    RegisterFanCoilNodes(catalog);
    RegisterRadiantBaseboardNodes(catalog);
    RegisterHeatExchangerNodes(catalog);
    RegisterWaterHeatPumpNodes(catalog);
    RegisterWaterHeatingNodes(catalog);
    RegisterSolarRainwaterNodes(catalog);
    RegisterCoilNodes(catalog);
    RegisterAirTerminalNodes(catalog);
    RegisterFanEvapHumidifierNodes(catalog);
    RegisterDesiccantDehumidifierNodes(catalog);
    RegisterZoneForcedAirUnitNodes(catalog);
    RegisterUnitarySystemNodes(catalog);
}

}  // namespace plenarium
