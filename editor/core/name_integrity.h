#pragma once
// Name integrity: objects refer to one another by name only, so deleting or
// renaming an object clears or rewrites every reference to its name, and a
// list object left without rows is deleted in turn with its own cascade.
// References compare exactly; a blank name never removes or renames anything.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "editor/core/document.h"

namespace plenarium {

// Deletes `obj` from the document list of group `g` after clearing the
// references to its name (the list kind's cascade). An object that is not
// in the list still has its references cleared; it is then left alone.
void RemoveSystemData(TGraphDocument& doc, Group g, const TSystemData* obj);

// Clears the document lists' references to a drawn node being deleted
// (components: branch rows, equipment-list rows and the node names of its
// inlets and outlets; connectors: their single-side node name, or a mixer's
// or splitter's name in the connector lists). The node itself is left to its
// caller. InstallNameIntegrity puts this into doc.RemoveNodeReferences.
void RemoveNodeReferences(TGraphDocument& doc, TGraphNode& node);
void InstallNameIntegrity(TGraphDocument& doc);

// Whether property `prop` of a drawn component's data class may name an
// object of group `g` (none: a drawn component or sub-component, or with
// `node` an EnergyPlus node name): a schedule rename or delete leaves a curve
// field of the same name alone, a curve's a schedule field, and a component's
// or a node name's both. The forms install it (they know which list each
// field offers); without it any property may.
using DrawnReferenceFilter = std::function<bool(std::string_view dataClass, std::string_view prop,
                                                std::optional<Group> g, bool node)>;
void SetDrawnReferenceFilter(DrawnReferenceFilter filter);

// The references an EnergyPlus node name of a deleted port leaves: loop and
// air path properties, node-list rows, outdoor-air inlet lists and nodes,
// controllers, setpoint and availability managers, operations, the drawn
// components' typed node fields (not their ports or copies of them).
void RemoveNodeNameReferences(TGraphDocument& doc, std::string_view nodeName);

// Renames: every reference to the old name takes the new one, each cell of
// a table that names it more than once included. Nothing happens when
// either name is blank or both are equal.
//
// A non-drawn object renamed (called before the new name is stored): every
// place that holds names of its list's objects.
void RenameReferences(TGraphDocument& doc, const TSystemData& obj, std::string_view oldName,
                      std::string_view newName);
// A component or one of its sub-components renamed: branch, equipment-list
// and operation tables, water heater sizings and the drawn components' data
// (another component's field holding one of its own names of that text, a
// copy of its name or a sub-component's, stays; `renamed`: the component
// renamed, whose copies follow, and whose type tells its rows from those of
// another type holding the old name; `subName`: one of its sub-components
// renamed, so rows of its own type keep the name it bears).
void RenameDeviceInTables(TGraphDocument& doc, std::string_view oldName, std::string_view newName,
                          const TGraphNode* renamed = nullptr, bool subName = false);
// The places that name where outdoor air enters the system: the outdoor-air
// nodes, the rows of the outdoor-air inlet lists and of the node lists they
// name, the outdoor-air controllers' actuator nodes.
enum class NodeRefs : uint8_t {
    All,
    ButOutdoorEntry,  // every place but those
    OutdoorEntry,     // those only (a name declared twice then is declared once)
};
// An EnergyPlus node name renamed: branch, node-list, outdoor-air inlet list
// and operation tables; the properties (their own names aside) of loops, air
// paths, operations, controllers, setpoint and availability managers; the
// outdoor-air nodes of that name; the drawn components' typed node fields (a
// sensor or setpoint node), not their ports or copies of them. `refs` keeps
// the rename from, or to, the places naming where outdoor air enters.
void RenameNodeName(TGraphDocument& doc, std::string_view oldName, std::string_view newName,
                    NodeRefs refs = NodeRefs::All);
// An outdoor-air node: one of that name, or a row of an outdoor-air inlet
// list or of a node list it names, holds it.
bool IsOutdoorAirNode(const TGraphDocument& doc, std::string_view name);
// A connector of class nodeClass renamed: a zone connector's or plenum's
// rows of the air paths, a mixer's or splitter's names in the connector lists.
void RenameConnector(TGraphDocument& doc, std::string_view oldName, std::string_view newName,
                     std::string_view nodeClass);

}  // namespace plenarium
