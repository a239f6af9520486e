/*
 * Replaces an EnergyPlus node name in the document's tables and object properties, by exact
 * comparison. One function covers branches, node lists, outdoor-air inlet lists, outdoor-air nodes
 * and controllers; setpoint managers are left to the second, so a caller who wants them changed as
 * well must call both.
 */
#include "editor/core/node_names.h"

#include <string>

#include "editor/core/document.h"

namespace plenarium {

namespace {

// Every cell equal to oldName, or only the last one of each object.
void RenameTableCells(TSystemDataList& list, std::string_view oldName, std::string_view newName,
                      bool onePerObject) {
    // Both names are read throughout the walk, so neither may be a view into a cell that it
    // rewrites.
    for (int i = list.Count() - 1; i >= 0; --i) {
        std::vector<std::string>& cells = list.GetItem(i)->Cells;
        // The test decrements k, so the body sees size - 1 down to 0 and an object without cells
        // is skipped.
        for (size_t k = cells.size(); k-- > 0;) {
            if (cells[k] != oldName) continue;
            cells[k] = std::string(newName);
            if (onePerObject) break;
        }
    }
}

}  // namespace

void RenameNodeName(TGraphDocument& doc, std::string_view oldName, std::string_view newName) {
    if (oldName.empty() || newName.empty() || oldName == newName) return;
    RenameTableCells(doc.List(Group::Branches), oldName, newName, false);
    RenameTableCells(doc.List(Group::NodeLists), oldName, newName, true);
    RenameTableCells(doc.List(Group::OutsideAirInletNodeLists), oldName, newName, true);
    TSystemDataList& oaNodes = doc.List(Group::OutsideAirNodes);
    for (int i = oaNodes.Count() - 1; i >= 0; --i) {
        TSystemData* node = oaNodes.GetItem(i);
        if (node->Name() == oldName) {
            node->SetName(std::string(newName));
            break;
        }
    }
    TSystemDataList& controllers = doc.List(Group::Controllers);
    for (int i = controllers.Count() - 1; i >= 0; --i) {
        TSystemData* c = controllers.GetItem(i);
        for (int p = 0; p < PropCount(*c); ++p)
            if (c->PropAt(p) == oldName) c->SetPropAt(p, std::string(newName));
    }
}

void RenameSetpointManagerNodes(TGraphDocument& doc, std::string_view oldName,
                                std::string_view newName) {
    if (oldName.empty() || newName.empty() || oldName == newName) return;
    for (const auto& manager : doc.List(Group::SetPointManagers)) {
        // The manager's own name may equal the node name by chance; skipping its index keeps it.
        const int nameIndex = manager->Info().nameIndex;
        for (int p = 0; p < PropCount(*manager); ++p)
            if (p != nameIndex && manager->PropAt(p) == oldName)
                manager->SetPropAt(p, std::string(newName));
    }
}

}  // namespace plenarium
