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
    for (const std::string& n : in.NodesOf(value)) set.insert(LowerAscii(n));
}

// The node fields through which air or water leaves a component: its outlet
// nodes, an outdoor-air mixer's mixed and relief air.
std::vector<std::pair<int, std::string>> Outlets(const Entry& e) {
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
    std::unordered_set<std::string> fed = outdoor;
    for (const Entry& e : in.Entries()) {
        if (IsSensing(*e.dict)) continue;
        const std::string type = LowerAscii(e.dict->type);
        for (const auto& [i, n] : Outlets(e)) AddNodes(in, n, fed);
        if (type == "zonehvac:equipmentconnections") {
            for (const char* field : {"Zone Air Node Name", "Zone Return Air Node Name",
                                      "Zone Air Exhaust Node or NodeList Name"})
                AddNodes(in, e.Value(field), fed);
        } else if (NamesOthersNodes(*e.dict) && type != "nodelist" &&
                   type.rfind("outdoorair:node", 0) != 0) {
            for (const auto& [i, n] : RoleNodes(e, "node")) AddNodes(in, n, fed);
        }
    }
    return fed;
}

}  // namespace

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

bool IsZoneUnitAirInlet(const Entry& e, int field) {
    const std::string type = LowerAscii(e.dict->type);
    return type.rfind("zonehvac:", 0) == 0 && type != "zonehvac:equipmentconnections" &&
           type != "zonehvac:equipmentlist" &&
           NormaliseFieldName(e.dict->FieldName(static_cast<size_t>(field))) ==
               "air inlet node name";
}

bool TakesOutdoorAir(const Entry& e, int field) {
    return IsOutdoorAirReference(*e.dict, static_cast<size_t>(field), e.Value("Condenser Type"));
}

bool IsSetpointManager(const IddObject& d) {
    return LowerAscii(d.type).rfind("setpointmanager:", 0) == 0;
}

bool IsSensing(const IddObject& d) {
    const std::string type = LowerAscii(d.type);
    return IsSetpointManager(d) || type.rfind("controller:", 0) == 0 ||
           type.rfind("availabilitymanager", 0) == 0;
}

bool NamesNode(const IddField& f) {
    return NormaliseFieldName(f.name).find("node") != std::string::npos;
}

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

std::unordered_set<std::string> OutdoorNodes(const IdfInput& in) {
    std::unordered_set<std::string> outdoor;
    for (const Entry* e : in.OfType("OutdoorAir:Node"))
        outdoor.insert(LowerAscii(e->object->Name()));
    for (const Entry* e : in.OfType("OutdoorAir:NodeList"))
        for (const std::string& value : e->object->fields) AddNodes(in, value, outdoor);
    return outdoor;
}

std::vector<const Entry*> ListedComponents(const IdfInput& in, const Entry& list) {
    std::vector<const Entry*> components;
    const auto& fields = list.object->fields;
    for (size_t i = 1; i + 1 < fields.size(); i += 2)
        if (const Entry* c = in.Named(fields[i], fields[i + 1])) components.push_back(c);
    return components;
}

std::vector<UnfedInlet> UnfedInlets(const IdfInput& in) {
    std::vector<UnfedInlet> out;
    const std::unordered_set<std::string> outdoor = OutdoorNodes(in);
    // In an outdoor-air system the air enters each component from outdoors
    // or from another component of the system.
    std::unordered_set<const Entry*> inSystems;
    for (const Entry* list : in.OfType("AirLoopHVAC:OutdoorAirSystem:EquipmentList")) {
        const std::vector<const Entry*> components = ListedComponents(in, *list);
        inSystems.insert(components.begin(), components.end());
        std::unordered_set<std::string> outlets;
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
    for (const Entry& e : in.Entries())
        if (!IsSensing(*e.dict))
            for (const auto& [i, n] : RoleNodes(e, "outlet node")) outlets.insert(LowerAscii(n));
    for (const Entry* m : in.OfType("OutdoorAir:Mixer")) {
        const char* field = "Outdoor Air Stream Node Name";
        const std::string& n = m->Value(field);
        if (inSystems.count(m) || n.empty() || outdoor.count(LowerAscii(n)) ||
            outlets.count(LowerAscii(n)))
            continue;
        out.push_back({{m, m->Index(field), n}, UnfedInlet::Where::UnitMixer});
    }
    // Any other component's inlet takes what an outlet, a loop, a zone or
    // outdoors gives.
    const std::unordered_set<std::string> fed = FedNodes(in, outdoor);
    for (const Entry& e : in.Entries()) {
        if (NamesOthersNodes(*e.dict) || inSystems.count(&e)) continue;
        for (const auto& [i, value] : RoleNodes(e, "inlet node")) {
            if (TakesOutdoorAir(e, i)) continue;
            for (const std::string& n : in.NodesOf(value))
                if (!fed.count(LowerAscii(n))) out.push_back({{&e, i, n}});
        }
    }
    return out;
}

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

InputNodeNotes NoteInputNodes(std::string_view idf, const Idd& idd) {
    const std::vector<IdfObject> objects = ParseIdf(idf);
    const IdfInput in(idd, objects);
    auto line = [](const NodeAt& n) {
        return Format(IsZoneUnitAirInlet(*n.entry, n.field) ? Msg().MsgUnlinkedZoneUnitInlet
                                                            : Msg().MsgUnlinkedPort,
                      {n.entry->object->type, n.entry->object->Name(),
                       n.entry->dict->FieldName(static_cast<size_t>(n.field)), n.node});
    };
    // In the order of the input, as the checker lists its findings.
    std::vector<UnfedInlet> unfed = UnfedInlets(in);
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
    return notes;
}

}  // namespace solwick
