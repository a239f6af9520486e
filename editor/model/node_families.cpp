#include "editor/model/node_families.h"

namespace plenarium {

void RegisterNodeFamilies(NodeClassCatalog& catalog) { RegisterZoneEquipmentNodes(catalog); }

}  // namespace plenarium
