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

#include "launcher/form_fields.h"
#include "launcher/idf_objects.h"

namespace solwick {

struct IddField;
struct Messages;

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

// The object lists a field may draw on: the dictionary's, or the one the
// engine reads where the dictionary names another (the detailed ice
// storage reads a Curve:QuadraticLinear, not the four-variable curve of its
// list), and where they fall short of the types the field before it
// offers, the list of those (a desiccant system's regeneration fan may be a
// Fan:ConstantVolume, which the engine takes). Measured.
std::vector<std::string> FieldObjectLists(const IddObject& d, const IddField& f);

// A component (an object with an inlet and an outlet) that no branch, unit,
// air terminal unit, air path or equipment list holds: the engine leaves it
// out. Where its nodes place it, if anywhere: on a branch or in an outdoor
// air equipment list beside a member whose outlet feeds its inlet (or whose
// inlet its outlet feeds), or in the equipment list of the zone whose
// exhaust node feeds it or whose inlet it feeds.
struct UnheldComponent {
    const IdfInput::Entry* entry;
    enum class Place { None, Branch, OutdoorAirList, ZoneList } place = Place::None;
    const IdfInput::Entry* holder = nullptr;  // the branch or list
    // The member it goes after; null: first.
    std::string afterType = {}, afterName = {};
    std::string inlet = {}, outlet = {};  // Branch: its nodes there
    std::string zone = {};                // ZoneList
    // Branch: the member after it begins at its outlet, so the branch is
    // broken there (the engine stops on it).
    bool breaks = false;
    // The engine reads objects of its kind (another is held): it then
    // reports each inlet nothing feeds; otherwise it never reads it.
    bool kindRead = false;
};
std::vector<UnheldComponent> UnheldComponents(const IdfInput& in);
// What to do with it, in the language of `m`.
std::string HoldingRemedy(const UnheldComponent& u, const Messages& m);

// What IDF File says of an assembled input, one MsgUnlinkedPort text a line
// (object type, name, field, node): the inlets nothing feeds (not those of
// a component the engine never reads), and the outlets that are outdoor
// air nodes; and the components nothing holds: where one breaks a branch
// (MsgUnheldBreaksBranch), and the others (MsgUnheld). `classes`: the
// project class that wrote each object, whose form the fields named are
// shown in.
struct InputNodeNotes {
    std::vector<std::string> unfed = {}, outdoorOutlets = {};
    std::vector<std::string> brokenBranches = {}, unheld = {};
};
InputNodeNotes NoteInputNodes(std::string_view idf, const Idd& idd,
                              const ObjectClasses& classes = {});

}  // namespace solwick
