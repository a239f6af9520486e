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

}  // namespace plenarium
