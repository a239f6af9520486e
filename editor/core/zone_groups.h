#pragma once
// Zone-group membership: on Save every object element of the project tree
// gets BelongedGroup, the zone group whose equipment the object serves ("N"
// for none), or for mixers, splitters, plenums, branch lists and outdoor-air
// inlet node lists one entry per port or member, joined with ",".
#include <string>
#include <string_view>

#include "editor/core/document.h"

namespace platform::xml {
class XmlDocument;
}

namespace plenarium {

class BranchIndex;

// Sets BelongedGroup on every object element of a tree the project writer
// built from `doc` (before annotation: Types are class names and the first
// Field holds the object's name). Elements without a Field, and those whose
// computed value is empty, get none. `branches`, when given, is the
// document's branch index.
void ComputeBelongedGroups(const TGraphDocument& doc, platform::xml::XmlDocument& xml,
                           const BranchIndex* branches = nullptr);

// The 30 zone-equipment classes: by exact class name, and by "is a" for a node.
bool IsZoneEquipmentClassName(std::string_view className);
bool IsZoneEquipmentNode(const TGraphNode& node);
// An air terminal: TAirDistributionEquipment, one of its family or derived from them.
bool IsAirTerminal(const TGraphNode& node);

// The zone group served by a drawn node through the zone equipment lists,
// or "N".
std::string ZoneGroupOfNode(const TGraphDocument& doc, const TGraphNode& node);

}  // namespace plenarium
