#pragma once
// Inlet node fields the engine takes as references to outdoor air rather
// than as connections: nothing has to feed them.
#include <cstddef>
#include <string_view>

namespace solwick {

struct IddObject;

// Field `field` of `object` is such an inlet: a condenser air inlet (DX
// coils), a tower's outdoor air inlet, the condenser inlet of a chiller
// not cooled by water (`condenserType`: the object's Condenser Type as
// written, blank for the dictionary's default), or an inlet of
// refrigeration equipment.
bool IsOutdoorAirReference(const IddObject& object, size_t field, std::string_view condenserType);

}  // namespace solwick
