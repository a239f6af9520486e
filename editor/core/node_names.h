#pragma once
// Renaming an EnergyPlus node name wherever the document's lists use it.
#include <string_view>

namespace plenarium {

class TGraphDocument;

// OldName takes NewName in: every branch cell; the last matching cell of
// each node list and of each outdoor-air inlet node list; the last outdoor-air
// node of that name; every property of every controller. Nothing happens
// when either name is blank or both are equal.
void RenameNodeName(TGraphDocument& doc, std::string_view oldName, std::string_view newName);

// OldName takes NewName in every property but the name of every setpoint
// manager (its controlled and reference nodes). The same blank and equal
// names change nothing.
void RenameSetpointManagerNodes(TGraphDocument& doc, std::string_view oldName,
                                std::string_view newName);

}  // namespace plenarium
