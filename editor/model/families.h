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

}  // namespace plenarium
