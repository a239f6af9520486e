// Every family's painters, registered once when the painters are first used.
#include "editor/core/canvas/painters.h"

namespace plenarium {

void RegisterZoneEquipmentPainters(PainterRegistry& r);

void RegisterFamilyPainters(PainterRegistry& r) { RegisterZoneEquipmentPainters(r); }

}  // namespace plenarium
