#pragma once
// How the nodes of a simulation input connect, by the rules IDF File and
// the input checker share: the inlets nothing feeds, on which the engine
// stops, and the outlets declared outdoor air nodes, whose air the engine
// replaces by the outdoor air's.
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "launcher/idf_objects.h"

namespace solwick {

struct IddField;

// The nodes an object names in fields whose dictionary name holds `role`
// ("inlet node", "outlet node"), with their field indexes; blanks left out.
std::vector<std::pair<int, std::string>> RoleNodes(const IdfInput::Entry& e, std::string_view role);

// The air inlet of a zone unit (ZoneHVAC:...), which takes its air from the
// zone through one of the zone's exhaust nodes.
bool IsZoneUnitAirInlet(const IdfInput::Entry& e, int field);

// An inlet field the engine takes as a reference to outdoor air
// (IsOutdoorAirReference), which nothing has to feed.
bool TakesOutdoorAir(const IdfInput::Entry& e, int field);

bool IsSetpointManager(const IddObject& d);
// Setpoint managers, controllers and availability managers: they sense or
// set nodes of the system without being part of it.
bool IsSensing(const IddObject& d);
// A field that names a node.
bool NamesNode(const IddField& f);
// Objects whose node fields are not a component's own connections: loops,
// branches, air paths, the zones' connections, node lists, outdoor air
// nodes, and what senses or sets nodes.
bool NamesOthersNodes(const IddObject& d);

// The outdoor air nodes, lower case: OutdoorAir:Node objects and the nodes
// (or node lists' nodes) of the OutdoorAir:NodeList objects.
std::unordered_set<std::string> OutdoorNodes(const IdfInput& in);

// The components an outdoor-air system's equipment list names, in order.
std::vector<const IdfInput::Entry*> ListedComponents(const IdfInput& in,
                                                     const IdfInput::Entry& list);

// A node field of an object.
struct NodeAt {
    const IdfInput::Entry* entry;
    int field;
    std::string node;
};

// An inlet nothing feeds: no component's outlet, no node of a loop, branch
// or zone, no outdoor air node (the inlets the engine takes as outdoor air
// aside). A component of an outdoor-air system takes its air from outdoors
// or from another component of that system; the outdoor-air mixer of a zone
// unit from outdoors or from any component.
struct UnfedInlet : NodeAt {
    enum class Where { Component, OutdoorAirSystem, UnitMixer };
    Where where = Where::Component;
    const IdfInput::Entry* system = nullptr;  // OutdoorAirSystem: its equipment list
};
std::vector<UnfedInlet> UnfedInlets(const IdfInput& in);

// The outlets of components (an outdoor-air mixer's mixed and relief air
// too) that are outdoor air nodes: the engine sets such a node to the
// outdoor air, whatever leaves the component.
std::vector<NodeAt> OutdoorAirOutlets(const IdfInput& in);

// What IDF File says of an assembled input, one MsgUnlinkedPort text a line
// (object type, name, field, node): the inlets nothing feeds, and the
// outlets that are outdoor air nodes.
struct InputNodeNotes {
    std::vector<std::string> unfed, outdoorOutlets;
};
InputNodeNotes NoteInputNodes(std::string_view idf, const Idd& idd);

}  // namespace solwick
