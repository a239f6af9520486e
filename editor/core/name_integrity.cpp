#include "editor/core/name_integrity.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

#include "editor/model/nocase.h"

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

// The index of the object's own name, which is no reference to anything
// (unless it names the object it refers to, as a sizing object does); -1
// when the name is a reference.
int OwnName(const TDataObject& obj) {
    return obj.Info().nameIsReference ? -1 : obj.Info().nameIndex;
}

DrawnReferenceFilter& Filter() {
    static DrawnReferenceFilter filter;
    return filter;
}

// Whether property i of an object's data may name an object of group
// `kind` (none: any kind, or with `node` an EnergyPlus node name only).
bool MayName(const TDataObject& obj, int i, std::optional<Group> kind, bool node = false) {
    if (!kind && !node) return true;
    return !Filter() || Filter()(obj.ClassName(), PropList(obj)[i].name, kind, node);
}

// Whether property i of a drawn component's data may name a component: not
// a field that offers only schedules, curves or another document list.
bool MayNameComponent(const TDataObject& obj, int i) {
    return !Filter() || Filter()(obj.ClassName(), PropList(obj)[i].name, std::nullopt, false);
}

// Every published property equal to name becomes empty; true when any did.
// The object's own name stays: names of different lists may be equal.
bool ClearProps(TDataObject& obj, std::string_view name, std::optional<Group> kind = {},
                bool node = false) {
    bool any = false;
    const int n = PropCount(obj);
    const int own = OwnName(obj);
    for (int i = 0; i < n; ++i)
        if (i != own && obj.PropAt(i) == name && MayName(obj, i, kind, node)) {
            obj.SetPropAt(i, {});
            any = true;
        }
    return any;
}

// kind: the group of the object named (none: any property, or with `node`
// those that may hold a node name).
void ClearPropertyReferences(TGraphDocument& doc, Group g, std::string_view name,
                             std::optional<Group> kind = {}, bool node = false) {
    if (name.empty()) return;
    TSystemDataList& list = doc.List(g);
    for (int i = list.Count(); i-- > 0;) ClearProps(*list.GetItem(i), name, kind, node);
}

void ClearNodeDataReferences(TGraphDocument& doc, std::string_view name, Group kind) {
    if (name.empty()) return;
    std::vector<TGraphNode*> nodes = DataNodes(doc);
    for (size_t i = nodes.size(); i-- > 0;) ClearProps(*nodes[i]->Data(), name, kind);
}

// The kind of a name, where tables of one list hold names of different
// kinds: a scheme row names an operation and its schedule, a branch row or a
// setpoint operation's row a component and its nodes, a range operation's
// row an equipment list. Equal names of two kinds are different objects.
enum class NameKind {
    Any,
    Component,
    OperatedComponent,  // a setpoint operation's equipment name
    NodeName,
    EquipmentList,
    Operation,
    Schedule,
    Member  // a list member's name: not the type key beside it
};

bool ColumnHolds(std::string_view column, NameKind kind) {
    const bool node = column.find("Node") != std::string_view::npos;
    const bool list = column.ends_with("EquipListName");
    // A row's type key ("ControllerType", "Key_ControlScheme") holds no name.
    const bool key = column.ends_with("Type") || column.starts_with("Key_");
    switch (kind) {
        case NameKind::Component:
            // Not a type, control type, priority or limit of equal text.
            return !node && !list && column.ends_with("Name");
        case NameKind::OperatedComponent:
            return column == "EquipmentName";
        case NameKind::EquipmentList:
            return list;
        case NameKind::NodeName:
            return node;
        case NameKind::Operation:
            return !key && column != "SchemeSchedule";
        case NameKind::Schedule:
            return !key && column != "SchemeName";
        case NameKind::Member:
            return !key;
        case NameKind::Any:
            break;
    }
    return true;
}

// Whether cell i of the object's table may hold a name of the kind; with
// `type` (the named object's type), only in a row whose type key, where it
// has one, is that type: two operations, controllers, availability managers
// or thermostats of different types may share a name.
bool CellHolds(const TSystemData& obj, size_t i, NameKind kind, std::string_view type = {}) {
    if (kind == NameKind::Any) return true;
    const std::vector<std::string>& columns = obj.Columns();
    if (columns.empty()) return true;
    if (!ColumnHolds(columns[i % columns.size()], kind)) return false;
    const std::string& first = columns.front();
    if (type.empty() || !(first.starts_with("Key_") || first.ends_with("Type"))) return true;
    const std::string& key = obj.Cells[i - i % columns.size()];
    return key.empty() || SameTextAscii(key, type);
}

// The object types (lower case) under which components other than `self`
// hold `name`, as their own name or a sub-component's, and `self` does not
// (under `name` or `selfName`, the name it holds now): the engine keeps
// names apart by type, so a row of one of these types names that other
// component. Empty without `self` or the class table's types.
std::set<std::string> OtherComponentTypes(TGraphDocument& doc, const TGraphNode* self,
                                          std::string_view name, std::string_view selfName) {
    std::set<std::string> own, other;
    if (!self || name.empty()) return other;
    for (TGraphNode* n : DataNodes(doc)) {
        const bool me = n == self;
        auto holds = [&](const std::string& held) {
            return !held.empty() && (held == name || (me && held == selfName));
        };
        std::set<std::string>& into = me ? own : other;
        if (!n->Data()->Info().nameIsReference && holds(n->DataName()))
            into.insert(AsciiLowerCase(doc.Names.IdfTypeOfClass(n->ClassName())));
        const std::vector<std::string>& types = n->SubIdfTypes();
        for (size_t k = 0; k < n->SubNameProps().size() && k < types.size(); ++k)
            if (holds(n->SubName(k))) into.insert(AsciiLowerCase(types[k]));
    }
    for (const std::string& t : own) other.erase(t);
    other.erase("");
    return other;
}

// Whether cell i lies in a row whose type key (the first column) is one of
// `types`.
bool RowOfType(const TSystemData& obj, size_t i, const std::set<std::string>& types) {
    const std::vector<std::string>& columns = obj.Columns();
    if (types.empty() || columns.size() < 2) return false;
    if (!columns.front().ends_with("Type") && !columns.front().starts_with("Key_")) return false;
    return types.contains(AsciiLowerCase(obj.Cells[i - i % columns.size()]));
}

// Whether a water heater sizing named like a component that is no water
// heater belongs to another component, a water heater of that name.
bool HeaterOfOther(const std::set<std::string>& otherTypes) {
    return std::any_of(otherTypes.begin(), otherTypes.end(),
                       [](const std::string& t) { return t.starts_with("waterheater:"); });
}

void RemoveRow(TSystemData& obj, int cellIndex) {
    const int n = obj.ColCount();
    const int first = cellIndex / n * n;
    const int last = std::min<int>(first + n, static_cast<int>(obj.Cells.size()));
    obj.Cells.erase(obj.Cells.begin() + first, obj.Cells.begin() + last);
}

// Every cell of a schedule column of the list's tables (a ventilation
// controller's zone rows name a schedule beside their zone): the cells a
// schedule's name can stand in, where a zone's name must not be taken for it.
template <typename Fn>
void ForScheduleCells(TGraphDocument& doc, Group g, Fn fn) {
    for (const auto& obj : doc.List(g)) {
        const size_t n = obj->Columns().size();
        for (size_t i = 0; i < obj->Cells.size(); ++i)
            if (obj->Columns()[i % n].ends_with("Schedule Name")) fn(obj->Cells[i]);
    }
}

// Removes from each object of the list every row holding a cell equal to
// name (a list may name an object more than once); an object whose last
// row this took is deleted with its cascade.
void RemoveTableRows(TGraphDocument& doc, Group g, std::string_view name, bool deleteEmptied = true,
                     NameKind kind = NameKind::Any, std::string_view type = {},
                     const std::set<std::string>& otherTypes = {}) {
    if (name.empty()) return;
    TSystemDataList& list = doc.List(g);
    std::vector<const TSystemData*> emptied;
    for (int i = list.Count(); i-- > 0;) {
        TSystemData* obj = list.GetItem(i);
        if (!obj->HasTable()) continue;
        bool removed = false;
        for (int c = static_cast<int>(obj->Cells.size()); c-- > 0;) {
            if (c >= static_cast<int>(obj->Cells.size()) || obj->Cells[c] != name ||
                !CellHolds(*obj, static_cast<size_t>(c), kind, type) ||
                RowOfType(*obj, static_cast<size_t>(c), otherTypes))
                continue;
            const int rowStart = c / obj->ColCount() * obj->ColCount();
            RemoveRow(*obj, c);
            removed = true;
            c = rowStart;  // on with the rows before it
        }
        if (removed && obj->Cells.empty()) emptied.push_back(obj);
    }
    if (!deleteEmptied) return;
    for (const TSystemData* obj : emptied)
        if (list.Contains(obj)) RemoveSystemData(doc, g, obj);
}

// Whether property i of node n's data holds one of n's own names (its name,
// a sub-component's): a copy of it, not a reference to another component of
// equal text.
bool HoldsOwnName(const TGraphNode& n, const TDataObject& obj, int i) {
    const std::string& value = obj.PropAt(i);
    if (value.empty()) return false;
    if (!obj.Info().nameIsReference && value == n.DataName()) return true;
    for (size_t s = 0; s < n.SubNameProps().size(); ++s)
        if (value == n.SubName(s)) return true;
    return false;
}

// The fields of n that may name a component other than n.
auto NamesOtherComponent(const TGraphNode& n) {
    return [&n](const TDataObject& o, int i) {
        return MayNameComponent(o, i) && !HoldsOwnName(n, o, i);
    };
}

// Every property equal to oldName that `may` name it takes newName but the
// object's own name (the caller stores the renamed object's new name).
template <typename May>
void RenamePropsWhere(TDataObject& obj, std::string_view oldName, std::string_view newName,
                      May may) {
    const int n = PropCount(obj);
    const int own = OwnName(obj);
    for (int i = 0; i < n; ++i)
        if (i != own && obj.PropAt(i) == oldName && may(obj, i))
            obj.SetPropAt(i, std::string(newName));
}

void RenameProps(TDataObject& obj, std::string_view oldName, std::string_view newName,
                 std::optional<Group> kind = {}, bool node = false) {
    RenamePropsWhere(obj, oldName, newName,
                     [&](const TDataObject& o, int i) { return MayName(o, i, kind, node); });
}

void RenameCells(TSystemData& obj, std::string_view oldName, std::string_view newName,
                 NameKind kind, std::string_view type) {
    for (size_t i = 0; i < obj.Cells.size(); ++i)
        if (obj.Cells[i] == oldName && CellHolds(obj, i, kind, type))
            obj.Cells[i] = std::string(newName);
}

// Where the names of one kind are held: any property of the objects of
// `props`, any cell of the tables of the objects of `cells`, and with
// `drawn` any property of the drawn components' data.
struct Holders {
    std::vector<Group> props;
    std::vector<Group> cells;
    bool drawn;
};
constexpr bool kDrawn = true;

// `group`: the renamed object's, when it is a document list's; `kind`: the
// kind of name, for tables holding several; `type`: the renamed object's
// type, for tables naming objects by type and name.
void RenameIn(TGraphDocument& doc, const Holders& h, std::string_view oldName,
              std::string_view newName, std::optional<Group> group = {},
              NameKind kind = NameKind::Any, std::string_view type = {}) {
    const bool node = kind == NameKind::NodeName;
    for (Group g : h.props)
        for (const auto& obj : doc.List(g)) RenameProps(*obj, oldName, newName, group, node);
    for (Group g : h.cells)
        for (const auto& obj : doc.List(g)) RenameCells(*obj, oldName, newName, kind, type);
    if (h.drawn)
        for (TGraphNode* n : DataNodes(doc)) RenameProps(*n->Data(), oldName, newName, group, node);
}

// The holders of the names of each document list's objects: every place a
// form offers them from, each cell of a table included.
const Holders* HoldersOf(Group g) {
    using enum Group;
    static const std::vector<std::pair<Group, Holders>> table = {
        {Branches, {{}, {BranchLists}, false}},
        {BranchLists, {{Loops}, {}, false}},
        {ConnectorLists, {{Loops}, {}, false}},
        {Schemes, {{Loops}, {}, false}},
        {ControllerLists, {{Loops}, {}, kDrawn}},
        {SystemAvailabilityManagerLists, {{Loops}, {}, kDrawn}},
        {EquipmentLists, {{Operations}, {Operations}, kDrawn}},
        {Operations, {{}, {Schemes}, false}},
        {NodeLists, {{SetPointManagers, Loops}, {}, kDrawn}},
        {Controllers, {{Controllers}, {ControllerLists}, kDrawn}},
        {SystemAvailabilityManagers, {{}, {SystemAvailabilityManagerLists}, false}},
        // A zone control names its thermostats in its table only.
        {Thermostats, {{}, {ZoneControls}, false}},
        {Schedules,
         {{ZoneControls, Thermostats, Controllers, SetPointManagers, SystemAvailabilityManagers},
          {Schemes},
          kDrawn}},
        {Curves, {{Branches, Controllers, SystemAvailabilityManagers}, {}, kDrawn}},
        {Loops,
         {{PlantSizings, SystemSizings, SetPointManagers, SystemAvailabilityManagers}, {}, false}},
        {ScheduleTypes, {{Schedules}, {}, false}},
    };
    for (const auto& [group, holders] : table)
        if (group == g) return &holders;
    return nullptr;
}

// Components and their sub-components, by name (the drawn components' data
// apart: only their fields that may name a component; water heater sizings
// apart: only their heater's name).
const Holders kComponentHolders{
    {}, {Group::Branches, Group::EquipmentLists, Group::Operations}, false};
// EnergyPlus node names (the outdoor-air nodes, named after them, apart).
const Holders kNodeNameHolders{
    {Group::Loops, Group::AirPaths, Group::Operations, Group::Controllers, Group::SetPointManagers,
     Group::SystemAvailabilityManagers},
    {Group::Branches, Group::NodeLists, Group::OutsideAirInletNodeLists, Group::Operations},
    false};
// The air paths' member type of a zone connector or plenum class; empty for
// any other class.
std::string_view PathMemberType(std::string_view nodeClass) {
    static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
        {"TZoneSplitter", "AirLoopHVAC:ZoneSplitter"},
        {"TZoneSupplyPlenum", "AirLoopHVAC:SupplyPlenum"},
        {"TZoneMixer", "AirLoopHVAC:ZoneMixer"},
        {"TZoneReturnPlenum", "AirLoopHVAC:ReturnPlenum"}};
    for (const auto& [cls, type] : kTypes)
        if (cls == nodeClass) return type;
    return {};
}

// Whether cell i of an air path is the name of a member of that type and
// name: a name cell whose row names the type (letter case aside). A type
// cell of equal text, or a member of another type, is no reference.
bool NamesPathMember(const TSystemData& path, size_t i, std::string_view type,
                     std::string_view name) {
    const size_t n = static_cast<size_t>(path.ColCount());
    return n >= 2 && i % n == 1 && path.Cells[i] == name && SameTextAscii(path.Cells[i - 1], type);
}

void RemovePathMembers(TGraphDocument& doc, std::string_view type, std::string_view name) {
    if (name.empty()) return;
    for (const auto& path : doc.List(Group::AirPaths))
        for (size_t i = path->Cells.size(); i-- > 0;)
            if (NamesPathMember(*path, i, type, name)) RemoveRow(*path, static_cast<int>(i));
}

// A connector list's property naming a mixer or splitter (not its type);
// with `type`, only where the type beside it is blank or that type: a mixer
// and a splitter may share a name.
bool NamesConnector(const TDataObject& obj, int i, std::string_view type = {}) {
    constexpr std::string_view kName = "NameOfConnector";
    const std::string& prop = PropList(obj)[i].name;
    if (!prop.starts_with(kName)) return false;
    if (type.empty()) return true;
    const std::string* key = obj.FindProp("TypeOfConnector" + prop.substr(kName.size()));
    return !key || key->empty() || SameTextAscii(*key, type);
}

bool Blank(std::string_view a, std::string_view b) { return a.empty() || b.empty() || a == b; }

// Whether property i of a drawn node's data is a typed node field (a sensor,
// setpoint or control node), not one of its ports, which the linking rule
// keeps, nor a copy of one (another name of the port's stored value, or the
// forms' mirrors, which follow their port): a node's rename or delete
// reaches the first only.
bool TypedNodeField(const TGraphNode& n, const TDataObject& obj, int i) {
    if (!Filter()) return false;
    const std::vector<PropInfo>& props = PropList(obj);
    for (const std::vector<TNode>* ports : {&n.Inlets, &n.Outlets, &n.Internals})
        for (const TNode& p : *ports)
            for (const PropInfo& q : props)
                if (q.slot == props[i].slot && SameTextAscii(p.PortName, q.name)) return false;
    return MayName(obj, i, std::nullopt, true);
}

// The drawn nodes' typed node fields holding oldName take newName (empty:
// cleared).
void RenameTypedNodeFields(TGraphDocument& doc, std::string_view oldName,
                           std::string_view newName) {
    for (TGraphNode* n : DataNodes(doc))
        RenamePropsWhere(*n->Data(), oldName, newName,
                         [n](const TDataObject& o, int i) { return TypedNodeField(*n, o, i); });
}

// Deletes the sizing objects named by a deleted loop or water heater: a
// sizing of nothing stops the engine.
void RemoveSizingsOf(TGraphDocument& doc, std::initializer_list<Group> lists,
                     std::string_view name) {
    if (name.empty()) return;
    for (Group g : lists) {
        TSystemDataList& list = doc.List(g);
        for (int i = list.Count(); i-- > 0;)
            if (list.GetItem(i)->Name() == name) list.Delete(i);
    }
}

// The radiant units name their surface groups in a comma list, one group
// for each zone of their zone group: the equal items follow a rename, and a
// delete empties them, so the other zones keep their places.
void RenameSurfaceGroup(TGraphDocument& doc, std::string_view oldName, std::string_view newName) {
    for (TGraphNode* n : DataNodes(doc)) {
        for (std::string_view prop : {"SurfaceNameOrGroup", "SurfaceGroupName"}) {
            const std::string* value = n->Data()->FindProp(prop);
            if (!value || value->find(oldName) == std::string::npos) continue;
            std::string renamed;
            for (size_t start = 0;;) {
                const size_t comma = std::min(value->find(',', start), value->size());
                const std::string_view item = std::string_view(*value).substr(start, comma - start);
                renamed += item == oldName ? newName : item;
                if (comma == value->size()) break;
                renamed += ',';
                start = comma + 1;
            }
            n->Data()->SetProp(prop, std::move(renamed));
        }
    }
}

// Empties the fields naming an object of list g that a rename of it reaches:
// none may name an object that is gone.
void ClearRenamedFields(TGraphDocument& doc, Group g, std::string_view name) {
    const Holders* h = HoldersOf(g);
    if (!h) return;
    for (Group l : h->props) ClearPropertyReferences(doc, l, name, g);
    if (h->drawn) ClearNodeDataReferences(doc, name, g);
}

}  // namespace

void RemoveSystemData(TGraphDocument& doc, Group g, const TSystemData* obj) {
    if (!obj) return;
    const std::string name = obj->Name();
    const bool zoneList = obj->ClassName() == "TZoneEquipmentList";
    // Lists name their members by type and name.
    const std::string type = doc.Names.IdfTypeOfClass(obj->ClassName());
    if (!name.empty()) {
        switch (g) {
            case Group::Branches:
                RemoveTableRows(doc, Group::BranchLists, name);
                break;
            case Group::BranchLists:
            case Group::ConnectorLists:
            case Group::Schemes:
                // Only fields that may name one: a choice of equal text stays.
                ClearPropertyReferences(doc, Group::Loops, name, g);
                break;
            case Group::Loops:
                RemoveSizingsOf(doc, {Group::PlantSizings, Group::SystemSizings}, name);
                // The managers' fields naming it.
                ClearRenamedFields(doc, g, name);
                break;
            case Group::ControllerLists:
            case Group::SystemAvailabilityManagerLists:
                // The loops' and the outdoor-air systems' fields.
                ClearRenamedFields(doc, g, name);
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
                    // An outdoor-air system names its air loop equipment list.
                    ClearNodeDataReferences(doc, name, g);
                    RemoveTableRows(doc, Group::Operations, name, true, NameKind::EquipmentList);
                }
                break;
            case Group::Operations:
                RemoveTableRows(doc, Group::Schemes, name, true, NameKind::Operation, type);
                break;
            case Group::NodeLists:
                // Setpoint managers, an air loop's outlets, drawn nodes.
                ClearRenamedFields(doc, g, name);
                break;
            case Group::Controllers:
                RemoveTableRows(doc, Group::ControllerLists, name, true, NameKind::Member, type);
                // An outdoor-air controller's ventilation controller, a
                // recovery ventilator's controller.
                ClearRenamedFields(doc, g, name);
                break;
            case Group::SystemAvailabilityManagers:
                RemoveTableRows(doc, Group::SystemAvailabilityManagerLists, name, true,
                                NameKind::Member, type);
                break;
            case Group::Thermostats:
                // Zone controls name their thermostats in their tables only.
                RemoveTableRows(doc, Group::ZoneControls, name, false, NameKind::Member, type);
                break;
            case Group::Curves:
                ClearNodeDataReferences(doc, name, g);
                // The optional curves of branches, controllers and managers,
                // which a rename reaches too.
                for (Group l :
                     {Group::Branches, Group::Controllers, Group::SystemAvailabilityManagers})
                    ClearPropertyReferences(doc, l, name, g);
                break;
            case Group::SurfaceGroups:
                RenameSurfaceGroup(doc, name, {});
                break;
            case Group::ScheduleTypes:
                // A schedule's type limits are optional.
                ClearPropertyReferences(doc, Group::Schedules, name, g);
                break;
            case Group::Schedules:
                ClearNodeDataReferences(doc, name, g);
                for (Group l : {Group::ZoneControls, Group::Thermostats, Group::Controllers,
                                Group::SetPointManagers, Group::SystemAvailabilityManagers})
                    ClearPropertyReferences(doc, l, name, g);
                // Scheme rows and ventilation controllers' zone rows keep
                // their other cells.
                for (const auto& scheme : doc.List(Group::Schemes))
                    for (size_t i = 0; i < scheme->Cells.size(); ++i)
                        if (scheme->Cells[i] == name && CellHolds(*scheme, i, NameKind::Schedule))
                            scheme->Cells[i].clear();
                ForScheduleCells(doc, Group::Controllers, [&name](std::string& cell) {
                    if (cell == name) cell.clear();
                });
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
    constexpr bool kNode = true;       // fields of other kinds keep an equal name
    ClearPropertyReferences(doc, Group::Loops, name, std::nullopt, kNode);
    RemoveTableRows(doc, Group::NodeLists, name);
    RemoveTableRows(doc, Group::OutsideAirInletNodeLists, name, false);
    TSystemDataList& oaNodes = doc.List(Group::OutsideAirNodes);
    for (int i = oaNodes.Count(); i-- > 0;)
        if (oaNodes.GetItem(i)->Name() == name) {
            oaNodes.Delete(i);
            break;
        }
    // The air paths' inlet and outlet nodes too, which a rename reaches.
    for (Group g : {Group::AirPaths, Group::Controllers, Group::SetPointManagers,
                    Group::SystemAvailabilityManagers})
        ClearPropertyReferences(doc, g, name, std::nullopt, kNode);
    // A temperature-difference scheme's reference node, a setpoint
    // operation's node cells.
    ClearPropertyReferences(doc, Group::Operations, name, std::nullopt, kNode);
    for (const auto& op : doc.List(Group::Operations))
        for (size_t i = 0; i < op->Cells.size(); ++i)
            if (op->Cells[i] == name && CellHolds(*op, i, NameKind::NodeName)) op->Cells[i].clear();
    RenameTypedNodeFields(doc, name, {});
}

void RemoveNodeReferences(TGraphDocument& doc, TGraphNode& node) {
    if (node.IsConnector()) {
        const std::string& cls = node.ClassName();
        auto single = [](const std::vector<TNode>& ports) {
            return ports.empty() ? std::string() : ports.front().PortName;
        };
        const bool zoneMixing = cls == "TZoneMixer" || cls == "TZoneReturnPlenum";
        if (zoneMixing || cls == "TZoneSplitter" || cls == "TZoneSupplyPlenum") {
            RemoveNodeNameReferences(doc, single(zoneMixing ? node.Outlets : node.Inlets));
            // The air paths' rows naming it go, as a rename reaches them; an
            // emptied path stays.
            RemovePathMembers(doc, PathMemberType(cls), node.Text);
        } else if (!node.Text.empty()) {
            const std::string type = doc.Names.IdfTypeOfClass(cls);
            TSystemDataList& lists = doc.List(Group::ConnectorLists);
            std::vector<const TSystemData*> emptied;
            for (int i = lists.Count(); i-- > 0;) {
                TSystemData* l = lists.GetItem(i);
                bool cleared = false;
                for (int p = 0; p < PropCount(*l); ++p)
                    if (l->PropAt(p) == node.Text && NamesConnector(*l, p, type)) {
                        l->SetPropAt(p, {});
                        cleared = true;
                    }
                if (!cleared) continue;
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
    // A name that names another object is that object's, which stays.
    const std::string name = data->Info().nameIsReference ? std::string() : node.DataName();
    std::vector<std::string> subs;
    for (size_t i = 0; i < node.SubNameProps().size(); ++i)
        if (!node.SubName(i).empty()) subs.push_back(node.SubName(i));

    // Each of its names, with the types other components hold it under: rows
    // of those types name them and stay.
    std::vector<std::pair<std::string, std::set<std::string>>> names;
    if (!name.empty()) names.emplace_back(name, OtherComponentTypes(doc, &node, name, name));
    for (const std::string& s : subs) names.emplace_back(s, OtherComponentTypes(doc, &node, s, s));

    // Branch rows naming the node or one of its sub-components, every one.
    TSystemDataList& branches = doc.List(Group::Branches);
    std::vector<const TSystemData*> emptied;
    for (int i = branches.Count(); i-- > 0;) {
        TSystemData* b = branches.GetItem(i);
        if (!b->HasTable()) continue;
        bool removed = false;
        for (int c = static_cast<int>(b->Cells.size()); c-- > 0;) {
            if (c >= static_cast<int>(b->Cells.size())) continue;
            const std::string& cell = b->Cells[c];
            if (!CellHolds(*b, static_cast<size_t>(c), NameKind::Component)) continue;
            bool named = false;
            for (const auto& [held, others] : names)
                named = named || (cell == held && !RowOfType(*b, static_cast<size_t>(c), others));
            if (named) {
                const int rowStart = c / b->ColCount() * b->ColCount();
                RemoveRow(*b, c);
                removed = true;
                c = rowStart;  // on with the rows before it
            }
        }
        if (removed && b->Cells.empty()) emptied.push_back(b);
    }
    for (const TSystemData* b : emptied)
        if (branches.Contains(b)) RemoveSystemData(doc, Group::Branches, b);

    if (!names.empty() && names.front().first == name && !HeaterOfOther(names.front().second))
        RemoveSizingsOf(doc, {Group::WaterHeaterSizings}, name);
    for (const auto& [held, others] : names) {
        // Equipment lists name a unit, or an air terminal by its air
        // distribution unit, one of its sub-components.
        RemoveTableRows(doc, Group::EquipmentLists, held, true, NameKind::Component, {}, others);
        // Setpoint operations' rows operating it; an emptied operation goes.
        if (held == name)
            RemoveTableRows(doc, Group::Operations, name, true, NameKind::OperatedComponent, {},
                            others);
    }
    // Other components' fields naming it or a sub-component, which a rename
    // rewrites (a night-ventilation fan performance names its fan).
    std::vector<std::string> gone = subs;
    if (!name.empty()) gone.push_back(name);
    for (TGraphNode* n : DataNodes(doc)) {
        if (n == &node) continue;
        for (const std::string& g : gone) {
            RenamePropsWhere(*n->Data(), g, {}, NamesOtherComponent(*n));
            if (n->Data()->Info().nameIsReference && n->Text == g) n->Text = n->DataName();
        }
    }

    std::vector<std::string> portNames;
    for (size_t i = node.Inlets.size(); i-- > 0;)
        portNames.push_back(node.PortNodeName(node.Inlets[i]));
    for (size_t i = node.Outlets.size(); i-- > 0;)
        portNames.push_back(node.PortNodeName(node.Outlets[i]));
    for (const std::string& p : portNames) RemoveNodeNameReferences(doc, p);
}

void SetDrawnReferenceFilter(DrawnReferenceFilter filter) { Filter() = std::move(filter); }

void InstallNameIntegrity(TGraphDocument& doc) {
    doc.RemoveNodeReferences = [&doc](TGraphNode& node) {
        doc.Vacancies.Clearing(doc, node, [&doc, &node] { RemoveNodeReferences(doc, node); });
    };
}

void RenameReferences(TGraphDocument& doc, const TSystemData& obj, std::string_view oldName,
                      std::string_view newName) {
    if (Blank(oldName, newName)) return;
    std::optional<Group> g = GroupOfClass(obj.ClassName());
    const Holders* holders = g ? HoldersOf(*g) : nullptr;
    const std::string from(oldName), to(newName);
    const NameKind kind = g == Group::Operations       ? NameKind::Operation
                          : g == Group::Schedules      ? NameKind::Schedule
                          : g == Group::EquipmentLists ? NameKind::EquipmentList
                          : g == Group::Thermostats || g == Group::Controllers ||
                                  g == Group::SystemAvailabilityManagers
                              ? NameKind::Member
                              : NameKind::Any;
    const std::string type = kind == NameKind::Operation || kind == NameKind::Member
                                 ? doc.Names.IdfTypeOfClass(obj.ClassName())
                                 : std::string();
    if (holders) RenameIn(doc, *holders, from, to, g, kind, type);
    if (g == Group::Schedules)
        ForScheduleCells(doc, Group::Controllers, [&](std::string& cell) {
            if (cell == from) cell = to;
        });
    if (g == Group::SurfaceGroups) RenameSurfaceGroup(doc, from, to);
}

void RenameDeviceInTables(TGraphDocument& doc, std::string_view oldName, std::string_view newName,
                          const TGraphNode* renamed, bool subName) {
    if (Blank(oldName, newName)) return;
    const std::string from(oldName), to(newName);
    // Rows typed as another component holding the old name stay its.
    std::set<std::string> others = OtherComponentTypes(doc, renamed, from, to);
    // A sub-component renamed keeps its unit's rows where both bore one text.
    if (subName && renamed && !renamed->Data()->Info().nameIsReference &&
        renamed->DataName() == from) {
        const std::string own = AsciiLowerCase(doc.Names.IdfTypeOfClass(renamed->ClassName()));
        if (!own.empty()) others.insert(own);
    }
    for (Group g : kComponentHolders.cells)
        for (const auto& obj : doc.List(g))
            for (size_t i = 0; i < obj->Cells.size(); ++i)
                if (obj->Cells[i] == from && CellHolds(*obj, i, NameKind::Component) &&
                    !RowOfType(*obj, i, others))
                    obj->Cells[i] = to;
    if (!HeaterOfOther(others))
        for (const auto& sizing : doc.List(Group::WaterHeaterSizings))
            if (sizing->Name() == from) sizing->SetName(to);
    for (TGraphNode* n : DataNodes(doc)) {
        if (n == renamed)
            RenamePropsWhere(*n->Data(), from, to, MayNameComponent);
        else
            RenamePropsWhere(*n->Data(), from, to, NamesOtherComponent(*n));
    }
    // A node captioned with the name it refers to shows the new one.
    for (TGraphNode* n : DataNodes(doc))
        if (n->Data()->Info().nameIsReference && n->Text == oldName) n->Text = n->DataName();
}

namespace {

// A node name held by an object of the document: its property `prop`, or
// with none its table's cell `cell`.
struct NameAt {
    TSystemData* obj;
    int prop;
    size_t cell;
    void Set(std::string value) const {
        if (prop >= 0)
            obj->SetPropAt(prop, std::move(value));
        else
            obj->Cells[cell] = std::move(value);
    }
};

constexpr std::string_view kOutdoorAirController = "TController_OutsideAir";

// The places naming `name` as where outdoor air enters, the actuator nodes
// of the outdoor-air controllers last.
std::vector<NameAt> OutdoorEntryRefs(const TGraphDocument& doc, std::string_view name) {
    std::vector<NameAt> at;
    if (name.empty()) return at;
    for (const auto& node : doc.List(Group::OutsideAirNodes))
        if (node->Name() == name) at.push_back({node.get(), node->Info().nameIndex, 0});
    std::set<std::string, std::less<>> lists;  // the node lists the inlet lists name
    for (const auto& list : doc.List(Group::OutsideAirInletNodeLists))
        for (size_t i = 0; i < list->Cells.size(); ++i) {
            lists.insert(list->Cells[i]);
            if (list->Cells[i] == name) at.push_back({list.get(), -1, i});
        }
    for (const auto& list : doc.List(Group::NodeLists))
        if (lists.contains(list->Name()))
            for (size_t i = 0; i < list->Cells.size(); ++i)
                if (list->Cells[i] == name) at.push_back({list.get(), -1, i});
    for (const auto& c : doc.List(Group::Controllers)) {
        const int actuator = c->Info().PropIndex("ActuatorNodeName");
        if (c->ClassName() == kOutdoorAirController && actuator >= 0 && c->PropAt(actuator) == name)
            at.push_back({c.get(), actuator, 0});
    }
    return at;
}

// Each outdoor-air node once: a later row naming a node an earlier row of
// its list names goes, and so does a later outdoor-air node of one name.
void DeclareOutdoorNodesOnce(TGraphDocument& doc) {
    auto once = [](TSystemData& list) {
        std::set<std::string> seen;
        std::vector<std::string> kept;
        for (std::string& cell : list.Cells)
            if (cell.empty() || seen.insert(cell).second) kept.push_back(std::move(cell));
        list.Cells = std::move(kept);
    };
    std::set<std::string, std::less<>> lists;
    for (const auto& list : doc.List(Group::OutsideAirInletNodeLists)) {
        once(*list);
        lists.insert(list->Cells.begin(), list->Cells.end());
    }
    for (const auto& list : doc.List(Group::NodeLists))
        if (lists.contains(list->Name())) once(*list);
    TSystemDataList& nodes = doc.List(Group::OutsideAirNodes);
    std::set<std::string> named;
    for (int i = 0; i < nodes.Count();)
        if (named.insert(nodes.GetItem(i)->Name()).second || nodes.GetItem(i)->Name().empty())
            ++i;
        else
            nodes.Delete(i);
}

}  // namespace

bool IsOutdoorAirNode(const TGraphDocument& doc, std::string_view name) {
    for (const NameAt& at : OutdoorEntryRefs(doc, name))
        if (at.obj->ClassName() != kOutdoorAirController) return true;
    return false;
}

void RenameNodeName(TGraphDocument& doc, std::string_view oldName, std::string_view newName,
                    NodeRefs refs) {
    if (Blank(oldName, newName)) return;
    const std::string from(oldName), to(newName);
    if (refs == NodeRefs::OutdoorEntry) {
        for (const NameAt& at : OutdoorEntryRefs(doc, from)) at.Set(to);
        DeclareOutdoorNodesOnce(doc);
        return;
    }
    const std::vector<NameAt> kept =
        refs == NodeRefs::ButOutdoorEntry ? OutdoorEntryRefs(doc, from) : std::vector<NameAt>{};
    RenameIn(doc, kNodeNameHolders, from, to, std::nullopt, NameKind::NodeName);
    for (const auto& node : doc.List(Group::OutsideAirNodes))
        if (node->Name() == from) node->SetName(to);
    RenameTypedNodeFields(doc, from, to);
    for (const NameAt& at : kept) at.Set(from);
}

void RenameConnector(TGraphDocument& doc, std::string_view oldName, std::string_view newName,
                     std::string_view nodeClass) {
    if (Blank(oldName, newName)) return;
    if (const std::string_view type = PathMemberType(nodeClass); !type.empty()) {
        for (const auto& path : doc.List(Group::AirPaths))
            for (size_t i = 0; i < path->Cells.size(); ++i)
                if (NamesPathMember(*path, i, type, oldName)) path->Cells[i] = std::string(newName);
        return;
    }
    const std::string type = doc.Names.IdfTypeOfClass(nodeClass);
    for (const auto& list : doc.List(Group::ConnectorLists))
        RenamePropsWhere(*list, oldName, newName, [&type](const TDataObject& o, int i) {
            return NamesConnector(o, i, type);
        });
}

}  // namespace plenarium
