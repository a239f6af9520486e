#pragma once
// Name integrity: objects refer to one another by name only, so deleting or
// renaming an object clears or rewrites every reference to its name, and a
// list object left without rows is deleted in turn with its own cascade.
// References compare exactly; a blank name never removes or renames anything.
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

// The references an EnergyPlus node name of a deleted port leaves: loop
// properties, node-list rows, outdoor-air inlet lists and nodes, controllers
// and setpoint managers.
void RemoveNodeNameReferences(TGraphDocument& doc, std::string_view nodeName);

// A non-drawn object renamed from oldName to newName (called before the new
// name is stored): rewrites what deleting it would clear.
void RenameReferences(TGraphDocument& doc, const TSystemData& obj, std::string_view oldName,
                      std::string_view newName);
// A component renamed: the last matching cell of each branch and equipment list.
void RenameDeviceInTables(TGraphDocument& doc, std::string_view oldName, std::string_view newName);
// A mixer or splitter renamed: the connector lists' properties.
void RenameConnector(TGraphDocument& doc, std::string_view oldName, std::string_view newName);

}  // namespace plenarium
