#include "editor/core/name_integrity.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace plenarium {

namespace {

constexpr std::string_view kZoneNode = "TControlledZoneEquipConfiguration";

// Drawn nodes with a data object (links and connectors skipped).
std::vector<TGraphNode*> DataNodes(TGraphDocument& doc) {
    std::vector<TGraphNode*> out;
    for (TGraphObject* o : doc.Objects) {
        if (o->IsLink()) continue;
        auto* n = static_cast<TGraphNode*>(o);
        if (!n->IsConnector() && n->Data()) out.push_back(n);
    }
    return out;
}

// Every published property equal to name becomes empty; true when any did.
bool ClearProps(TDataObject& obj, std::string_view name) {
    bool any = false;
    const int n = PropCount(obj);
    for (int i = 0; i < n; ++i)
        if (obj.PropAt(i) == name) {
            obj.SetPropAt(i, {});
            any = true;
        }
    return any;
}

void ClearPropertyReferences(TGraphDocument& doc, Group g, std::string_view name) {
    if (name.empty()) return;
    TSystemDataList& list = doc.List(g);
    for (int i = list.Count(); i-- > 0;) ClearProps(*list.GetItem(i), name);
}

void ClearNodeDataReferences(TGraphDocument& doc, std::string_view name) {
    if (name.empty()) return;
    std::vector<TGraphNode*> nodes = DataNodes(doc);
    for (size_t i = nodes.size(); i-- > 0;) ClearProps(*nodes[i]->Data(), name);
}

void RemoveRow(TSystemData& obj, int cellIndex) {
    const int n = obj.ColCount();
    const int first = cellIndex / n * n;
    const int last = std::min<int>(first + n, static_cast<int>(obj.Cells.size()));
    obj.Cells.erase(obj.Cells.begin() + first, obj.Cells.begin() + last);
}

// Removes from each object of the list the row of its last cell equal to
// name; an object whose last row this took is deleted with its cascade.
void RemoveTableRows(TGraphDocument& doc, Group g, std::string_view name,
                     bool deleteEmptied = true) {
    if (name.empty()) return;
    TSystemDataList& list = doc.List(g);
    std::vector<const TSystemData*> emptied;
    for (int i = list.Count(); i-- > 0;) {
        TSystemData* obj = list.GetItem(i);
        if (!obj->HasTable()) continue;
        for (int c = static_cast<int>(obj->Cells.size()); c-- > 0;)
            if (obj->Cells[c] == name) {
                RemoveRow(*obj, c);
                if (obj->Cells.empty()) emptied.push_back(obj);
                break;
            }
    }
    if (!deleteEmptied) return;
    for (const TSystemData* obj : emptied)
        if (list.Contains(obj)) RemoveSystemData(doc, g, obj);
}

void RenameProps(TDataObject& obj, std::string_view oldName, std::string_view newName,
                 bool onePerObject) {
    const int n = PropCount(obj);
    for (int i = n; i-- > 0;)
        if (obj.PropAt(i) == oldName) {
            obj.SetPropAt(i, std::string(newName));
            if (onePerObject) return;
        }
}

void RenamePropertyReferences(TGraphDocument& doc, Group g, std::string_view oldName,
                              std::string_view newName, bool onePerObject) {
    TSystemDataList& list = doc.List(g);
    for (int i = list.Count(); i-- > 0;)
        RenameProps(*list.GetItem(i), oldName, newName, onePerObject);
}

void RenameNodeDataReferences(TGraphDocument& doc, std::string_view oldName,
                              std::string_view newName) {
    std::vector<TGraphNode*> nodes = DataNodes(doc);
    for (size_t i = nodes.size(); i-- > 0;) RenameProps(*nodes[i]->Data(), oldName, newName, false);
}

void RenameTableCells(TGraphDocument& doc, Group g, std::string_view oldName,
                      std::string_view newName, bool onePerObject) {
    TSystemDataList& list = doc.List(g);
    for (int i = list.Count(); i-- > 0;) {
        std::vector<std::string>& cells = list.GetItem(i)->Cells;
        for (size_t c = cells.size(); c-- > 0;)
            if (cells[c] == oldName) {
                cells[c] = std::string(newName);
                if (onePerObject) break;
            }
    }
}

bool Blank(std::string_view a, std::string_view b) { return a.empty() || b.empty() || a == b; }

}  // namespace

void RemoveSystemData(TGraphDocument& doc, Group g, const TSystemData* obj) {
    if (!obj) return;
    const std::string name = obj->Name();
    const bool zoneList = obj->ClassName() == "TZoneEquipmentList";
    if (!name.empty()) {
        switch (g) {
            case Group::Branches:
                RemoveTableRows(doc, Group::BranchLists, name);
                break;
            case Group::BranchLists:
            case Group::ConnectorLists:
            case Group::Schemes:
            case Group::ControllerLists:
            case Group::SystemAvailabilityManagerLists:
                ClearPropertyReferences(doc, Group::Loops, name);
                break;
            case Group::EquipmentLists:
                if (zoneList) {
                    for (TGraphNode* n : DataNodes(doc))
                        if (n->ClassName() == kZoneNode &&
                            n->Data()->HasProp("ZoneEquipmentListName") &&
                            n->Data()->GetProp("ZoneEquipmentListName") == name)
                            n->Data()->SetProp("ZoneEquipmentListName", {});
                } else {
                    // An uncontrolled loop operation names its list by property.
                    for (const auto& op : doc.List(Group::Operations))
                        if (op->ClassName() == "TUncontrolledLoopOperation" &&
                            op->HasProp("EquipmentListName") &&
                            op->GetProp("EquipmentListName") == name)
                            op->SetProp("EquipmentListName", {});
                    RemoveTableRows(doc, Group::Operations, name);
                }
                break;
            case Group::Operations:
                RemoveTableRows(doc, Group::Schemes, name);
                break;
            case Group::NodeLists:
                ClearPropertyReferences(doc, Group::SetPointManagers, name);
                break;
            case Group::Controllers:
                RemoveTableRows(doc, Group::ControllerLists, name);
                break;
            case Group::SystemAvailabilityManagers:
                RemoveTableRows(doc, Group::SystemAvailabilityManagerLists, name);
                break;
            case Group::Thermostats:
                ClearPropertyReferences(doc, Group::ZoneControls, name);
                break;
            case Group::Curves:
                ClearNodeDataReferences(doc, name);
                break;
            case Group::Schedules:
                ClearNodeDataReferences(doc, name);
                for (Group l : {Group::ZoneControls, Group::Thermostats, Group::Controllers,
                                Group::SetPointManagers, Group::SystemAvailabilityManagers})
                    ClearPropertyReferences(doc, l, name);
                for (const auto& scheme : doc.List(Group::Schemes))
                    for (std::string& cell : scheme->Cells)
                        if (cell == name) cell.clear();
                break;
            default:
                break;
        }
    }
    doc.List(g).Remove(obj);
}

void RemoveNodeNameReferences(TGraphDocument& doc, std::string_view nodeName) {
    if (nodeName.empty()) return;
    const std::string name(nodeName);  // the caller's text may live in a freed object
    ClearPropertyReferences(doc, Group::Loops, name);
    RemoveTableRows(doc, Group::NodeLists, name);
    RemoveTableRows(doc, Group::OutsideAirInletNodeLists, name, false);
    TSystemDataList& oaNodes = doc.List(Group::OutsideAirNodes);
    for (int i = oaNodes.Count(); i-- > 0;)
        if (oaNodes.GetItem(i)->Name() == name) {
            oaNodes.Delete(i);
            break;
        }
    ClearPropertyReferences(doc, Group::Controllers, name);
    ClearPropertyReferences(doc, Group::SetPointManagers, name);
}

void RemoveNodeReferences(TGraphDocument& doc, TGraphNode& node) {
    if (node.IsConnector()) {
        const std::string& cls = node.ClassName();
        auto single = [](const std::vector<TNode>& ports) {
            return ports.empty() ? std::string() : ports.front().PortName;
        };
        if (cls == "TZoneMixer" || cls == "TZoneReturnPlenum") {
            RemoveNodeNameReferences(doc, single(node.Outlets));
        } else if (cls == "TZoneSplitter" || cls == "TZoneSupplyPlenum") {
            RemoveNodeNameReferences(doc, single(node.Inlets));
        } else if (!node.Text.empty()) {
            TSystemDataList& lists = doc.List(Group::ConnectorLists);
            std::vector<const TSystemData*> emptied;
            for (int i = lists.Count(); i-- > 0;) {
                TSystemData* l = lists.GetItem(i);
                if (!ClearProps(*l, node.Text)) continue;
                const std::string* a = l->FindProp("NameOfConnector1");
                const std::string* b = l->FindProp("NameOfConnector2");
                if (a && b && a->empty() && b->empty()) emptied.push_back(l);
            }
            for (const TSystemData* l : emptied)
                if (lists.Contains(l)) RemoveSystemData(doc, Group::ConnectorLists, l);
        }
        return;
    }
    TDeviceData* data = node.Data();
    if (!data) return;
    const std::string name = node.DataName();
    std::vector<std::string> subs;
    for (size_t i = 0; i < node.SubNameProps().size(); ++i)
        if (!node.SubName(i).empty()) subs.push_back(node.SubName(i));

    // Branch rows: the node's own name ends a branch's scan, a sub-component
    // name removes its row and the scan goes on.
    TSystemDataList& branches = doc.List(Group::Branches);
    std::vector<const TSystemData*> emptied;
    for (int i = branches.Count(); i-- > 0;) {
        TSystemData* b = branches.GetItem(i);
        if (!b->HasTable()) continue;
        bool removed = false;
        for (int c = static_cast<int>(b->Cells.size()); c-- > 0;) {
            if (c >= static_cast<int>(b->Cells.size())) continue;
            const std::string& cell = b->Cells[c];
            if (!name.empty() && cell == name) {
                RemoveRow(*b, c);
                removed = true;
                break;
            }
            bool sub = false;
            for (const std::string& s : subs) sub = sub || cell == s;
            if (sub) {
                const int rowStart = c / b->ColCount() * b->ColCount();
                RemoveRow(*b, c);
                removed = true;
                c = rowStart;  // continue with the rows before it
            }
        }
        if (removed && b->Cells.empty()) emptied.push_back(b);
    }
    for (const TSystemData* b : emptied)
        if (branches.Contains(b)) RemoveSystemData(doc, Group::Branches, b);

    RemoveTableRows(doc, Group::EquipmentLists, name);

    std::vector<std::string> portNames;
    for (size_t i = node.Inlets.size(); i-- > 0;)
        portNames.push_back(node.PortNodeName(node.Inlets[i]));
    for (size_t i = node.Outlets.size(); i-- > 0;)
        portNames.push_back(node.PortNodeName(node.Outlets[i]));
    for (const std::string& p : portNames) RemoveNodeNameReferences(doc, p);
}

void InstallNameIntegrity(TGraphDocument& doc) {
    doc.RemoveNodeReferences = [&doc](TGraphNode& node) { RemoveNodeReferences(doc, node); };
}

void RenameReferences(TGraphDocument& doc, const TSystemData& obj, std::string_view oldName,
                      std::string_view newName) {
    if (Blank(oldName, newName)) return;
    const std::string from(oldName), to(newName);
    std::optional<Group> g = GroupOfClass(obj.ClassName());
    if (!g) return;
    switch (*g) {
        case Group::Branches:
            RenameTableCells(doc, Group::BranchLists, from, to, true);
            break;
        case Group::BranchLists:
        case Group::ConnectorLists:
        case Group::Schemes:
        case Group::ControllerLists:
        case Group::SystemAvailabilityManagerLists:
            RenamePropertyReferences(doc, Group::Loops, from, to, false);
            break;
        case Group::EquipmentLists:
            if (obj.ClassName() == "TZoneEquipmentList") {
                for (TGraphNode* n : DataNodes(doc))
                    if (n->ClassName() == kZoneNode &&
                        n->Data()->HasProp("ZoneEquipmentListName") &&
                        n->Data()->GetProp("ZoneEquipmentListName") == from)
                        n->Data()->SetProp("ZoneEquipmentListName", to);
            } else {
                for (const auto& op : doc.List(Group::Operations))
                    if (op->ClassName() == "TUncontrolledLoopOperation" &&
                        op->HasProp("EquipmentListName") &&
                        op->GetProp("EquipmentListName") == from)
                        op->SetProp("EquipmentListName", to);
                RenameTableCells(doc, Group::Operations, from, to, true);
            }
            break;
        case Group::Operations:
            RenameTableCells(doc, Group::Schemes, from, to, true);
            break;
        case Group::NodeLists:
            RenamePropertyReferences(doc, Group::SetPointManagers, from, to, false);
            break;
        case Group::Controllers:
            RenameTableCells(doc, Group::ControllerLists, from, to, true);
            break;
        case Group::SystemAvailabilityManagers:
            RenameTableCells(doc, Group::SystemAvailabilityManagerLists, from, to, true);
            break;
        case Group::Thermostats:
            RenamePropertyReferences(doc, Group::ZoneControls, from, to, false);
            break;
        case Group::Curves:
            RenameNodeDataReferences(doc, from, to);
            break;
        case Group::Schedules:
            for (Group l : {Group::ZoneControls, Group::Thermostats, Group::Controllers,
                            Group::SetPointManagers, Group::SystemAvailabilityManagers})
                RenamePropertyReferences(doc, l, from, to, false);
            RenameNodeDataReferences(doc, from, to);
            RenameTableCells(doc, Group::Schemes, from, to, false);
            break;
        default:
            break;
    }
}

void RenameDeviceInTables(TGraphDocument& doc, std::string_view oldName, std::string_view newName) {
    if (Blank(oldName, newName)) return;
    const std::string from(oldName), to(newName);
    RenameTableCells(doc, Group::Branches, from, to, true);
    RenameTableCells(doc, Group::EquipmentLists, from, to, true);
}

void RenameConnector(TGraphDocument& doc, std::string_view oldName, std::string_view newName) {
    if (Blank(oldName, newName)) return;
    RenamePropertyReferences(doc, Group::ConnectorLists, std::string(oldName), std::string(newName),
                             false);
}

}  // namespace plenarium
