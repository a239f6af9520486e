/*
 * Finds the places where a simulation input's nodes do not join up: inlets nothing feeds, outlets
 * that end on outdoor air nodes, and components no other object holds. NoteInputNodes drives it:
 * it parses the text, asks UnheldComponents first, and uses the answer to drop findings of
 * UnfedInlets about components the engine never reads. Fields are picked by words in their
 * dictionary names, through RoleNodes, so most rules need no table per object type. Node names are
 * compared in lower case, and sets of them hold lower-case names. Findings point at entries of the
 * IdfInput they came from, so they must not outlive it.
 */
#include "launcher/input_nodes.h"

#include <algorithm>

#include "launcher/idd.h"
#include "launcher/messages.h"
#include "launcher/outdoor_air_inlets.h"

namespace solwick {

namespace {

using Entry = IdfInput::Entry;

// The nodes of `value` (a node or a NodeList), lower case, into `set`.
void AddNodes(const IdfInput& in, std::string_view value, std::unordered_set<std::string>& set) {
    // Looking a name up in such a set without lower-casing it first would miss nodes written with
    // capitals.
    for (const std::string& n : in.NodesOf(value)) set.insert(LowerAscii(n));
}

// The node fields through which air or water leaves a component: its outlet
// nodes, an outdoor-air mixer's mixed and relief air.
std::vector<std::pair<int, std::string>> Outlets(const Entry& e) {
    // The result runs role by role, not in field order: fields with "outlet" come first, then
    // mixed air, then relief air. Callers that take the front element therefore get an outlet when
    // there is one, and a mixer's mixed air node otherwise. The test for "node" drops fields that
    // merely mention an outlet, such as an outlet temperature.
    std::vector<std::pair<int, std::string>> out;
    for (const char* role : {"outlet", "mixed air node", "relief air stream node"})
        for (auto& [i, n] : RoleNodes(e, role))
            if (NormaliseFieldName(e.dict->FieldName(static_cast<size_t>(i))).find("node") !=
                std::string::npos)
                out.emplace_back(i, std::move(n));
    return out;
}

// The nodes something feeds, lower case: what leaves a component, the
// loops' and branches' nodes (their own rules judge those), the zones' air,
// return and exhaust nodes, and outdoor air.
std::unordered_set<std::string> FedNodes(const IdfInput& in,
                                         const std::unordered_set<std::string>& outdoor) {
    // Starting from the outdoor nodes lets a single lookup answer for them too.
    std::unordered_set<std::string> fed = outdoor;
    for (const Entry& e : in.Entries()) {
        // Setpoint managers, controllers and availability managers name nodes they watch or act
        // on. Counting those as fed would hide an inlet that no component supplies.
        if (IsSensing(*e.dict)) continue;
        const std::string type = LowerAscii(e.dict->type);
        for (const auto& [i, n] : Outlets(e)) AddNodes(in, n, fed);
        // The zone's air inlet nodes are left out on purpose: equipment has to supply them, so the
        // zone itself is no source for them. The three fields listed are where air comes out of
        // the zone.
        if (type == "zonehvac:equipmentconnections") {
            for (const char* field : {"Zone Air Node Name", "Zone Return Air Node Name",
                                      "Zone Air Exhaust Node or NodeList Name"})
                AddNodes(in, e.Value(field), fed);
        } else if (NamesOthersNodes(*e.dict) && type != "nodelist" &&
                   type.rfind("outdoorair:node", 0) != 0) {
            // Loops, branches and paths count with both their inlet and outlet nodes, so a
            // component inlet repeated on its branch is fed here. A NodeList only groups names and
            // feeds nothing; the outdoor air objects are already in the set.
            for (const auto& [i, n] : RoleNodes(e, "node")) AddNodes(in, n, fed);
        }
    }
    return fed;
}

}  // namespace

// Matches `role` anywhere in the normalised field name, so it must be given in lower case, and a
// short role catches more: "inlet node" finds both "Air Inlet Node Name" and "Water Inlet Node
// Name". The number in each pair is the field's position in the object. Blank fields are skipped,
// and the search ends at the first field the dictionary does not describe. Values are returned as
// written, so a NodeList name is not expanded.
std::vector<std::pair<int, std::string>> RoleNodes(const Entry& e, std::string_view role) {
    std::vector<std::pair<int, std::string>> nodes;
    const auto& fields = e.object->fields;
    for (size_t i = 0; i < fields.size(); ++i) {
        const IddField* f = e.dict->Field(i);
        if (!f) break;
        if (!fields[i].empty() && NormaliseFieldName(f->name).find(role) != std::string::npos)
            nodes.emplace_back(static_cast<int>(i), fields[i]);
    }
    return nodes;
}

// The name must match as a whole here, unlike in RoleNodes: "Supply Air Inlet Node Name" does not
// qualify. The two excluded types share the prefix but describe the zone's connections and its
// equipment list, not a unit.
bool IsZoneUnitAirInlet(const Entry& e, int field) {
    const std::string type = LowerAscii(e.dict->type);
    return type.rfind("zonehvac:", 0) == 0 && type != "zonehvac:equipmentconnections" &&
           type != "zonehvac:equipmentlist" &&
           NormaliseFieldName(e.dict->FieldName(static_cast<size_t>(field))) ==
               "air inlet node name";
}

// The object's condenser type goes along with the field because the same field can mean outdoor
// air for one kind of condenser and not for another.
bool TakesOutdoorAir(const Entry& e, int field) {
    return IsOutdoorAirReference(*e.dict, static_cast<size_t>(field), e.Value("Condenser Type"));
}

bool IsSetpointManager(const IddObject& d) {
    return LowerAscii(d.type).rfind("setpointmanager:", 0) == 0;
}

// The last prefix has no colon, so that AvailabilityManagerAssignmentList counts as well as the
// AvailabilityManager: types.
bool IsSensing(const IddObject& d) {
    const std::string type = LowerAscii(d.type);
    return IsSetpointManager(d) || type.rfind("controller:", 0) == 0 ||
           type.rfind("availabilitymanager", 0) == 0;
}

bool NamesNode(const IddField& f) {
    return NormaliseFieldName(f.name).find("node") != std::string::npos;
}

// These objects repeat nodes that belong to components. Taking them for components would report a
// loop's or branch's own node fields as unfed inlets, or the object itself as unheld. Entries in
// the set must be lower case.
bool NamesOthersNodes(const IddObject& d) {
    static const std::unordered_set<std::string> types = {"branch",
                                                          "plantloop",
                                                          "condenserloop",
                                                          "airloophvac",
                                                          "airloophvac:supplypath",
                                                          "airloophvac:returnpath",
                                                          "zonehvac:equipmentconnections",
                                                          "nodelist",
                                                          "outdoorair:node",
                                                          "outdoorair:nodelist"};
    return IsSensing(d) || types.count(LowerAscii(d.type)) > 0;
}

// An OutdoorAir:Node is itself the node, so its name is what counts. An OutdoorAir:NodeList may
// hold node names or names of NodeLists in any field, which AddNodes expands.
std::unordered_set<std::string> OutdoorNodes(const IdfInput& in) {
    std::unordered_set<std::string> outdoor;
    for (const Entry* e : in.OfType("OutdoorAir:Node"))
        outdoor.insert(LowerAscii(e->object->Name()));
    for (const Entry* e : in.OfType("OutdoorAir:NodeList"))
        for (const std::string& value : e->object->fields) AddNodes(in, value, outdoor);
    return outdoor;
}

// Field 0 is the list's own name; type and name pairs follow from field 1. With five fields the
// pairs are 1-2 and 3-4; with four, the lone field 3 is left out. Pairs that name no object in the
// input are skipped, so a position in the result need not be the position in the list.
std::vector<const Entry*> ListedComponents(const IdfInput& in, const Entry& list) {
    std::vector<const Entry*> components;
    const auto& fields = list.object->fields;
    for (size_t i = 1; i + 1 < fields.size(); i += 2)
        if (const Entry* c = in.Named(fields[i], fields[i + 1])) components.push_back(c);
    return components;
}

// Works in three passes with different sources: outdoor air systems, then mixers outside them,
// then other components. A component listed in a system is judged in the first pass only, so it is
// not reported twice.
std::vector<UnfedInlet> UnfedInlets(const IdfInput& in) {
    std::vector<UnfedInlet> out;
    const std::unordered_set<std::string> outdoor = OutdoorNodes(in);
    // In an outdoor-air system the air enters each component from outdoors
    // or from another component of the system.
    std::unordered_set<const Entry*> inSystems;
    // Outlets are gathered from the whole list before any inlet is checked, so the order of the
    // components does not matter. They are gathered anew for each list: an outlet in another
    // system feeds nothing here.
    for (const Entry* list : in.OfType("AirLoopHVAC:OutdoorAirSystem:EquipmentList")) {
        const std::vector<const Entry*> components = ListedComponents(in, *list);
        inSystems.insert(components.begin(), components.end());
        std::unordered_set<std::string> outlets;
        // Relief air counts as a source because a heat recovery unit in the system takes the
        // mixer's relief air as its exhaust inlet.
        for (const Entry* c : components)
            for (const char* role : {"air outlet node", "relief air stream node"})
                for (const auto& [i, n] : RoleNodes(*c, role)) outlets.insert(LowerAscii(n));
        for (const Entry* c : components)
            for (const char* role : {"air inlet node", "outdoor air stream node"})
                for (const auto& [i, n] : RoleNodes(*c, role))
                    if (!outlets.count(LowerAscii(n)) && !outdoor.count(LowerAscii(n)))
                        out.push_back({{c, i, n}, UnfedInlet::Where::OutdoorAirSystem, list});
    }
    // The outdoor-air mixer of a zone unit takes in outdoor air, or air
    // that leaves some component.
    std::unordered_set<std::string> outlets;
    // A unit's mixer may draw from any component in the input, so this set spans all of them, less
    // the sensing objects, whose outlet fields name nodes they do not feed.
    for (const Entry& e : in.Entries())
        if (!IsSensing(*e.dict))
            for (const auto& [i, n] : RoleNodes(e, "outlet node")) outlets.insert(LowerAscii(n));
    for (const Entry* m : in.OfType("OutdoorAir:Mixer")) {
        const char* field = "Outdoor Air Stream Node Name";
        const std::string& n = m->Value(field);
        // A mixer with a blank outdoor air field is passed over, as there is no node to report.
        if (inSystems.count(m) || n.empty() || outdoor.count(LowerAscii(n)) ||
            outlets.count(LowerAscii(n)))
            continue;
        out.push_back({{m, m->Index(field), n}, UnfedInlet::Where::UnitMixer});
    }
    // Any other component's inlet takes what an outlet, a loop, a zone or
    // outdoors gives.
    const std::unordered_set<std::string> fed = FedNodes(in, outdoor);
    for (const Entry& e : in.Entries()) {
        // The lookup goes by address: it relies on ListedComponents handing out pointers to these
        // same entries, not to copies.
        if (NamesOthersNodes(*e.dict) || inSystems.count(&e)) continue;
        for (const auto& [i, value] : RoleNodes(e, "inlet node")) {
            if (TakesOutdoorAir(e, i)) continue;
            // The field may name a NodeList; each of its nodes is judged alone, so one field can
            // give several findings.
            for (const std::string& n : in.NodesOf(value))
                if (!fed.count(LowerAscii(n))) out.push_back({{&e, i, n}});
        }
    }
    return out;
}

// Uses the same Outlets as FedNodes, so a mixer's mixed and relief air are checked too. Without
// outdoor air nodes there is nothing to meet, and the walk is skipped.
std::vector<NodeAt> OutdoorAirOutlets(const IdfInput& in) {
    std::vector<NodeAt> out;
    const std::unordered_set<std::string> outdoor = OutdoorNodes(in);
    if (outdoor.empty()) return out;
    for (const Entry& e : in.Entries()) {
        if (NamesOthersNodes(*e.dict)) continue;
        for (const auto& [i, value] : Outlets(e))
            for (const std::string& n : in.NodesOf(value))
                if (outdoor.count(LowerAscii(n))) out.push_back({&e, i, n});
    }
    return out;
}

// Corrects the dictionary for two types: the ice storage curve fields get one list in place of
// their own, while the desiccant system's fan field keeps its lists and gains one.
// UnheldComponents depends on these lists to tell whether a field can name a given component.
std::vector<std::string> FieldObjectLists(const IddObject& d, const IddField& f) {
    const std::string type = LowerAscii(d.type), field = LowerAscii(f.name);
    if (type == "thermalstorage:ice:detailed" &&
        (field == "discharging curve name" || field == "charging curve name"))
        return {"QuadraticLinearCurves"};
    std::vector<std::string> lists = f.objectLists;
    if (type == "dehumidifier:desiccant:system" && field == "regeneration air fan name")
        lists.push_back("FansCVandOnOffandVAV");
    return lists;
}

namespace {

// Objects that name equipment without holding it: the engine still looks
// for the component on a branch or in a parent.
bool NamesWithoutHolding(const IddObject& d) {
    // Prefixes without a colon take in whole families: "plantequipment" covers both
    // PlantEquipmentList and the PlantEquipmentOperation: types, and "output" covers
    // OutputControl: types.
    const std::string type = LowerAscii(d.type);
    for (const char* prefix : {"plantequipment", "condenserequipment", "energymanagementsystem",
                               "output", "meter:", "componentcost:"})
        if (type.rfind(prefix, 0) == 0) return true;
    return IsSensing(d);
}

// Types the engine reads together: once an object of one of them is held,
// it reads every object of all of them.
const std::vector<std::vector<std::string_view>> kReadTogether = {
    {"Pump:VariableSpeed", "Pump:ConstantSpeed", "Pump:VariableSpeed:Condensate",
     "HeaderedPumps:ConstantSpeed", "HeaderedPumps:VariableSpeed"},
    {"Fan:ConstantVolume", "Fan:VariableVolume", "Fan:OnOff", "Fan:ZoneExhaust"},
    {"Coil:Cooling:Water", "Coil:Heating:Water", "Coil:Cooling:Water:DetailedGeometry"},
    {"Coil:Heating:Electric", "Coil:Heating:Gas", "Coil:Heating:Desuperheater"},
    {"Coil:Cooling:DX:SingleSpeed", "Coil:Heating:DX:SingleSpeed", "Coil:Cooling:DX:TwoSpeed",
     "Coil:Cooling:DX:MultiSpeed", "Coil:Heating:DX:MultiSpeed"},
    {"Pipe:Adiabatic", "Pipe:Adiabatic:Steam"},
};

// The kind the engine reads `type` with: its group above, or itself.
std::string KindOf(std::string_view type) {
    // The first type of a group serves as the key for the whole group: Fan:OnOff and
    // Fan:ZoneExhaust both give "fan:constantvolume". A type in no group is its own kind.
    for (const auto& group : kReadTogether)
        for (std::string_view t : group)
            if (LowerAscii(t) == LowerAscii(type)) return LowerAscii(group.front());
    return LowerAscii(type);
}

// Whether `node` is one of the nodes the fields `values` name.
bool Meets(const IdfInput& in, const std::vector<std::pair<int, std::string>>& values,
           std::string_view node) {
    // A blank node meets nothing; otherwise members with missing nodes would seem to be
    // neighbours.
    if (node.empty()) return false;
    for (const auto& [i, v] : values)
        for (const std::string& n : in.NodesOf(v))
            if (LowerAscii(n) == LowerAscii(node)) return true;
    return false;
}

// One member of a branch or an outdoor air equipment list.
struct Held {
    std::string type, name, inlet, outlet;
};

// Reads the repeating groups of a branch as type, name, inlet and outlet, in that order, which is
// why a group of fewer than four fields gives no members. With groups of four starting at field 3,
// members begin at fields 3, 7, 11 and so on.
std::vector<Held> BranchMembers(const IdfInput::Entry& branch) {
    std::vector<Held> out;
    const IddObject& d = *branch.dict;
    if (d.extensible < 4 || d.extensibleStart < 0) return out;
    const auto& f = branch.object->fields;
    for (size_t g = static_cast<size_t>(d.extensibleStart); g < f.size();
         g += static_cast<size_t>(d.extensible)) {
        // The last group may be cut short in the input; its absent fields read as empty.
        auto at = [&](size_t k) { return k < f.size() ? f[k] : std::string(); };
        if (at(g).empty() && at(g + 1).empty()) continue;
        out.push_back({at(g), at(g + 1), at(g + 2), at(g + 3)});
    }
    return out;
}

// The list itself names no nodes, so they are taken from the components: the first inlet in field
// order and the first of Outlets.
std::vector<Held> ListMembers(const IdfInput& in, const IdfInput::Entry& list) {
    std::vector<Held> out;
    for (const IdfInput::Entry* c : ListedComponents(in, list)) {
        const auto inlets = RoleNodes(*c, "inlet node");
        const auto outlets = Outlets(*c);
        out.push_back({c->object->type, c->object->Name(),
                       inlets.empty() ? std::string() : inlets.front().second,
                       outlets.empty() ? std::string() : outlets.front().second});
    }
    return out;
}

// Places `u` beside the members of `holder` where its nodes meet theirs.
bool PlaceAmong(const IdfInput& in, UnheldComponent& u, const IdfInput::Entry& holder,
                const std::vector<Held>& members, UnheldComponent::Place place) {
    const auto inlets = RoleNodes(*u.entry, "inlet node");
    const auto outlets = Outlets(*u.entry);
    for (size_t k = 0; k < members.size(); ++k) {
        const bool after = Meets(in, inlets, members[k].outlet);
        const bool before = !after && Meets(in, outlets, members[k].inlet);
        if (!after && !before) continue;
        u.place = place;
        u.holder = &holder;
        // When `u` comes before the first member there is no previous one, and afterType and
        // afterName stay empty. HoldingRemedy reads an empty afterName as "first".
        const Held* previous = after ? &members[k] : k > 0 ? &members[k - 1] : nullptr;
        if (previous) {
            u.afterType = previous->type;
            u.afterName = previous->name;
        }
        for (const auto& [i, n] : inlets)
            if (!previous || LowerAscii(n) == LowerAscii(previous->outlet)) u.inlet = n;
        // Meets expands NodeLists but the comparison above does not, so a meeting found through a
        // list can leave the inlet unset. The first inlet then stands in.
        if (u.inlet.empty() && !inlets.empty()) u.inlet = inlets.front().second;
        const Held* next =
            after ? (k + 1 < members.size() ? &members[k + 1] : nullptr) : &members[k];
        for (const auto& [i, n] : outlets)
            if (next && LowerAscii(n) == LowerAscii(next->inlet)) u.outlet = n;
        if (u.outlet.empty() && !outlets.empty()) u.outlet = outlets.front().second;
        // True only where `u` fills a gap: the next member starts at the outlet of `u` and not at
        // the outlet of the member before. In the example n3 equals n3 and differs from n2, so the
        // branch is broken without `u`. If B began at n2, the branch would be continuous and the
        // flag stays false.
        u.breaks = place == UnheldComponent::Place::Branch && after && next &&
                   LowerAscii(next->inlet) == LowerAscii(u.outlet) &&
                   LowerAscii(next->inlet) != LowerAscii(members[k].outlet);
        return true;
    }
    return false;
}

// Places `u`, zone equipment, in the list of the zone whose exhaust node
// feeds it or whose inlet it feeds.
void PlaceInZone(const IdfInput& in, UnheldComponent& u) {
    const std::vector<const IdfInput::Entry*> lists = in.OfType("ZoneHVAC:EquipmentList");
    if (lists.empty()) return;
    // The dictionary entry is the same for each equipment list, so the first one serves to read
    // which types the list accepts. A component of any other type is not proposed for a zone.
    const IddObject& listDict = *lists.front()->dict;
    const int typeField = listDict.FieldIndex("Zone Equipment 1 Object Type");
    const IddField* keys = typeField < 0 ? nullptr : listDict.Field(static_cast<size_t>(typeField));
    if (!keys || !keys->FindKey(u.entry->dict->type)) return;
    const auto inlets = RoleNodes(*u.entry, "inlet node");
    const auto outlets = Outlets(*u.entry);
    // Takes the first zone that both meets the component and names an equipment list found in the
    // input; a zone that meets it without such a list is passed over.
    for (const IdfInput::Entry* z : in.OfType("ZoneHVAC:EquipmentConnections")) {
        bool meets = false;
        for (const std::string& n : in.NodesOf(z->Value("Zone Air Exhaust Node or NodeList Name")))
            meets = meets || Meets(in, inlets, n);
        for (const std::string& n : in.NodesOf(z->Value("Zone Air Inlet Node or NodeList Name")))
            meets = meets || Meets(in, outlets, n);
        const IdfInput::Entry* list =
            in.Named("ZoneHVAC:EquipmentList", z->Value("Zone Conditioning Equipment List Name"));
        if (!meets || !list) continue;
        u.place = UnheldComponent::Place::ZoneList;
        u.holder = list;
        u.zone = z->Value("Zone Name");
        return;
    }
}

}  // namespace

// Works in three steps: index the names that objects give in their fields, sort components into
// held and unheld, then look for a place for each unheld one. Only objects with both an inlet and
// an outlet node count as components.
std::vector<UnheldComponent> UnheldComponents(const IdfInput& in) {
    // Names other objects give in fields that may name a component:
    // lower name -> the objects and the object lists of their fields.
    struct Holder {
        const IdfInput::Entry* by;
        std::vector<std::string> lists;
    };
    std::unordered_map<std::string, std::vector<Holder>> holders;
    for (const IdfInput::Entry& e : in.Entries()) {
        if (NamesWithoutHolding(*e.dict) || LowerAscii(e.dict->type) == "nodelist") continue;
        const auto& fields = e.object->fields;
        // Field 0 is the object's own name and would make each object its own holder.
        for (size_t i = 1; i < fields.size(); ++i) {
            const IddField* f = e.dict->Field(i);
            if (!f) break;
            // Node fields are left out because a node may bear the same name as a component
            // without holding it.
            if (!fields[i].empty() && !NamesNode(*f))
                holders[LowerAscii(fields[i])].push_back({&e, FieldObjectLists(*e.dict, *f)});
        }
    }
    std::vector<UnheldComponent> out;
    std::unordered_set<std::string> heldKinds;
    for (const IdfInput::Entry& c : in.Entries()) {
        if (NamesOthersNodes(*c.dict) || c.object->Name().empty()) continue;
        const auto inlets = RoleNodes(c, "inlet node");
        // A component whose inlets all take outdoor air is not examined.
        const bool hasInlet = std::any_of(inlets.begin(), inlets.end(), [&](const auto& n) {
            return !TakesOutdoorAir(c, n.first);
        });
        if (!hasInlet || RoleNodes(c, "outlet node").empty()) continue;
        // The lists a field naming the component may draw on.
        std::unordered_set<std::string> lists;
        // Gathers the object lists this component's name belongs to, by its class and by its name
        // field.
        for (const std::string& l : c.dict->referenceClassNames) lists.insert(LowerAscii(l));
        if (const IddField* name = c.dict->Field(0))
            for (const std::string& l : name->references) lists.insert(LowerAscii(l));
        bool held = false;
        auto it = holders.find(LowerAscii(c.object->Name()));
        // A matching name is not enough: the field must draw on a list the component belongs to. A
        // coil sharing its name with a schedule is not held by a field that takes schedule names.
        // A field with no lists at all could name anything and is believed. An object naming
        // itself does not count.
        if (it != holders.end())
            for (const Holder& h : it->second)
                held = held ||
                       (h.by != &c &&
                        (h.lists.empty() ||
                         std::any_of(h.lists.begin(), h.lists.end(), [&](const std::string& l) {
                             return lists.count(LowerAscii(l)) > 0;
                         })));
        if (held)
            heldKinds.insert(KindOf(c.dict->type));
        else
            out.push_back({&c});
    }
    for (UnheldComponent& u : out) {
        // Must wait until the loop above has seen the whole input, since a held component may come
        // after an unheld one of its kind. With a Fan:ConstantVolume held, an unheld Fan:OnOff is
        // still read.
        u.kindRead = heldKinds.count(KindOf(u.entry->dict->type)) > 0;
        bool placed = false;
        // Branches are tried first, then outdoor air lists, then zones; the first place found
        // stands.
        for (const IdfInput::Entry* b : in.OfType("Branch"))
            if (!placed)
                placed = PlaceAmong(in, u, *b, BranchMembers(*b), UnheldComponent::Place::Branch);
        for (const IdfInput::Entry* l : in.OfType("AirLoopHVAC:OutdoorAirSystem:EquipmentList"))
            if (!placed)
                placed = PlaceAmong(in, u, *l, ListMembers(in, *l),
                                    UnheldComponent::Place::OutdoorAirList);
        if (!placed) PlaceInZone(in, u);
    }
    return out;
}

// The wording follows the place found. `holder` is empty only for Place::None, which falls through
// to the general advice to link the component or delete it.
std::string HoldingRemedy(const UnheldComponent& u, const Messages& m) {
    using Place = UnheldComponent::Place;
    const std::string holder = u.holder ? u.holder->object->Name() : std::string();
    const bool first = u.afterName.empty();
    switch (u.place) {
        case Place::Branch:
            return first ? Format(m.MsgTypeFirstOnBranch, {holder, u.inlet, u.outlet})
                         : Format(m.MsgTypeOnBranchAfter,
                                  {holder, u.afterType, u.afterName, u.inlet, u.outlet});
        case Place::OutdoorAirList:
            return first ? Format(m.MsgListFirstInOutdoorAir, {holder})
                         : Format(m.MsgListInOutdoorAirAfter, {holder, u.afterType, u.afterName});
        case Place::ZoneList:
            return Format(m.MsgListInZone, {holder, u.zone});
        case Place::None:
            break;
    }
    return m.MsgLinkWhereHeldOrDelete;
}

// Both kinds of port finding share one formatter, which gives the air inlet of a zone unit its own
// wording.
InputNodeNotes NoteInputNodes(std::string_view idf, const Idd& idd, const ObjectClasses& classes) {
    const std::vector<IdfObject> objects = ParseIdf(idf);
    const IdfInput in(idd, objects);
    auto line = [&classes](const NodeAt& n) {
        const IdfObject& o = *n.entry->object;
        return Format(IsZoneUnitAirInlet(*n.entry, n.field) ? Msg().MsgUnlinkedZoneUnitInlet
                                                            : Msg().MsgUnlinkedPort,
                      {o.type, o.Name(),
                       FieldText(o.type, n.entry->dict->FieldName(static_cast<size_t>(n.field)),
                                 classes.Of(o.type, o.Name())),
                       n.node});
    };
    const std::vector<UnheldComponent> unheld = UnheldComponents(in);
    // A component the engine never reads: nothing it names counts.
    std::unordered_set<const IdfInput::Entry*> unread;
    for (const UnheldComponent& u : unheld)
        if (!u.kindRead) unread.insert(u.entry);
    // In the order of the input, as the checker lists its findings.
    std::vector<UnfedInlet> unfed = UnfedInlets(in);
    std::erase_if(unfed, [&](const UnfedInlet& u) { return unread.count(u.entry) > 0; });
    // UnfedInlets returns its findings pass by pass, so they need sorting by line. The stable sort
    // keeps several findings about one object in the order they were found.
    std::stable_sort(unfed.begin(), unfed.end(), [](const NodeAt& a, const NodeAt& b) {
        return a.entry->object->line < b.entry->object->line;
    });
    InputNodeNotes notes;
    for (const UnfedInlet& u : unfed)
        notes.unfed.push_back(
            u.where == UnfedInlet::Where::UnitMixer
                ? Format(Msg().MsgUnlinkedOutdoorAirInlet,
                         {u.entry->object->type, u.entry->object->Name(),
                          u.entry->dict->FieldName(static_cast<size_t>(u.field)), u.node})
                : line(u));
    for (const NodeAt& o : OutdoorAirOutlets(in)) notes.outdoorOutlets.push_back(line(o));
    const Messages& m = Msg();
    for (const UnheldComponent& u : unheld) {
        const std::string type = u.entry->object->type, name = u.entry->object->Name();
        // The flag is set only for a component placed on a branch, so `holder` is not null here.
        if (u.breaks)
            notes.brokenBranches.push_back(
                Format(m.MsgUnheldBreaksBranch,
                       {type, name, u.holder->object->Name(), HoldingRemedy(u, m)}));
        else
            notes.unheld.push_back(Format(m.MsgUnheld, {type, name, HoldingRemedy(u, m)}));
    }
    return notes;
}

}  // namespace solwick
