#include "editor/model/families.h"

namespace plenarium {

void RegisterModelFamilies(ClassCatalog& catalog) {
    RegisterZoneEquipment(catalog);
    RegisterSizingCurvesSchedules(catalog);
    RegisterListsLoopsBranches(catalog);
}

}  // namespace plenarium
