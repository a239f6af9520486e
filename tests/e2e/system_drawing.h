#pragma once
// An HVAC system as tables, drawn through the editor's own code: the
// components placed on the canvas with what their forms get typed in, the
// links between their ports, and the objects of the system data list.
//
// A text of the tables may name a drawn component by its id in braces, read
// when the text is typed (after every component is placed and linked for
// the objects that follow the drawing): "{fan}" is the component's name,
// "{fan>0}" the node name at its outlet 0, "{coil<1}" at its inlet 1.
//
// Loops come from their own tables: a plant or condenser loop side as
// branches of drawn members between a splitter and a mixer, an air loop's
// branch as its members in the order the air passes them.
#include <map>
#include <string>
#include <vector>

#include "editor_driver.h"

namespace e2e {

// Values typed into a form, by property.
using Fields = std::vector<std::pair<std::string, std::string>>;

// `fields` with the values of `changes` in place of theirs; the changes
// they lack come last.
Fields With(Fields fields, const Fields& changes);

// The texts naming a component's name and ports.
std::string Name(const std::string& id);
std::string Out(const std::string& id, int port = 0);
std::string In(const std::string& id, int port = 0);

// A drawn component: its node class, the top-left corner it is inserted
// at, its form's entry, and whether the main window's Rotate turns it
// once it is filled.
struct Part {
    std::string id, cls;
    int x = 0, y = 0;
    Entry entry;
    bool turned = false;
};

// A link from a component's outlet to another's inlet, routed around the
// drawing or, with `turns`, drawn along them (Editor::Link).
struct Wire {
    std::string from;
    int outlet = 0;
    std::string to;
    int inlet = 0;
    std::vector<int> turns = {};
};

// An object made in the system data list's category; or, with `part`
// given, what the form of that drawn component gets typed in once more
// (a value its links set, such as a zone's inlet node list).
struct Made {
    std::string category;
    Entry entry;
    std::string part = {};
};

// The tables of one system, drawn in this order: the objects before the
// drawing, the components, the links, the objects after.
struct System {
    std::vector<Made> before;
    std::vector<Part> parts;
    std::vector<Wire> wires;
    std::vector<Made> after;
};

// The drawing: places components, links them and makes objects, each text
// read as above.
class Drawing {
public:
    explicit Drawing(Editor& e) : e_(e) {}

    plenarium::TGraphNode* Place(const Part& part);
    // A component already drawn, known by `id` from now on.
    void Adopt(const std::string& id, plenarium::TGraphNode* node);
    void Link(const Wire& wire);
    void Make(const Made& made);
    // The tables in their order.
    void Draw(const System& system);

    plenarium::TGraphNode* Node(const std::string& id) const;
    std::string Read(const std::string& text) const;
    Editor& Driver() { return e_; }

private:
    Entry Read(const Entry& entry) const;

    Editor& e_;
    std::map<std::string, plenarium::TGraphNode*> nodes_;
};

// The entry of a zone equipment connection that serves `zones` as the zone
// group `group`: its fields, then the zones picked in the zone-group
// picker its button opens.
Entry ZoneGroup(const std::string& group, std::vector<std::string> zones,
                std::vector<std::pair<std::string, std::string>> fields);

// A zone group of one zone that one drawn zone unit serves alone: the zone
// node at (x, y), turned, fed at its first inlet by the unit's outlet 0; the
// unit's inlet `returnInlet` the zone's exhaust node and its inlets
// `outdoorInlets` outdoor-air nodes (under the zone's name, as IDF File
// writes them); the lists named `names` + " Equipment", " Inlets",
// " Exhausts" and " OutsideAirInletNodes".
struct UnitZone {
    std::string unit, type;  // the unit's id and engine type
    std::string group, zone, names, airNode, returnNode;
    int returnInlet = 0;
    std::vector<int> outdoorInlets;
};
void AddUnitZone(System& s, const UnitZone& z, int x, int y);

// An air loop's object: its name, lists and design flow, and the nodes it
// names (as In and Out give them): the return inlet, the zone equipment's
// outlet, the supply path's inlet and the loop's outlet.
struct AirLoopValues {
    std::string name, controllers, availability, flow, branches;
    std::string returnInlet, zoneOutlet, supplyInlet, outlet;
};
Made AirLoopObject(const AirLoopValues& loop);

// ---- loops ----------------------------------------------------------------

// A component on a branch: a drawn component through its port pair `port`
// (its name, or `name` when given), or with `id` empty an object named
// `name` whose nodes are `in` and `out`.
struct Member {
    std::string type, id;
    int port = 0;
    std::string control = "PASSIVE";
    std::string name = {}, in = {}, out = {};
};

struct Branch {
    std::string name;
    std::vector<Member> members;
    std::string maxFlow = "0";
};

// One side of a plant or condenser loop: the inlet branch, parallel
// branches between a splitter and a mixer, the outlet branch. The splitter
// and the mixer are drawn with as many ports as there are parallel
// branches, turned to face the flow, their single ports at the points
// given.
struct LoopSide {
    std::string branchList, connectorList, splitter, mixer;
    Branch inlet;
    std::vector<Branch> parallel;
    Branch outlet;
    int splitterX = 0, splitterY = 0, mixerX = 0, mixerY = 0;

    // The ids of the drawn splitter and mixer.
    std::string SplitterId() const { return "splitter " + splitter; }
    std::string MixerId() const { return "mixer " + mixer; }
    // The side's first and last drawn members.
    const Member& First() const { return inlet.members.front(); }
    const Member& Last() const { return outlet.members.back(); }
};

// A splitter (TMySplitter, TZoneSplitter) or mixer (TMixer, TZoneMixer)
// with `n` ports on its many side, turned to face the flow, its single
// port at (x, y). `fields` are typed in besides its name and port count.
Part Connector(const std::string& id, const std::string& cls, const std::string& name, int n, int x,
               int y, std::vector<std::pair<std::string, std::string>> fields = {});

// The side's splitter and mixer.
std::vector<Part> SideParts(const LoopSide& side);
// Its links: along each branch, into the splitter and out of the mixer.
std::vector<Wire> SideWires(const LoopSide& side);
// Its branches, branch list and connector list.
std::vector<Made> SideObjects(const LoopSide& side);

// A branch object of its members.
Made BranchObject(const Branch& branch);
// The links between a branch's drawn members, one after the other.
std::vector<Wire> BranchWires(const Branch& branch);

// A member's inlet and outlet node.
std::string In(const Member& member);
std::string Out(const Member& member);

// A plant loop ("PlantLoops") or condenser loop ("CondenserLoops") over its
// two sides: the values of `head` (name to volume), the sides' nodes and
// lists, the values of `tail`.
Made LoopObject(const std::string& category, const LoopSide& supply, const LoopSide& demand,
                std::vector<std::pair<std::string, std::string>> head,
                const std::vector<std::pair<std::string, std::string>>& tail);

// A loop's operation: one scheme running one operation, always on, whose
// ranges (lower limit, upper limit) each run a list of equipment.
struct Operation {
    std::string category;  // "CoolingLoadRangeBasedOperations", ...
    std::string type;      // "PlantEquipmentOperation:CoolingLoad", ...
    std::string scheme, name, schedule;
    // Per range: its limits and its list's name and members (type, name).
    struct Range {
        std::string lower, upper, list;
        std::vector<std::vector<std::string>> equipment;
    };
    std::vector<Range> ranges;
    bool condenser = false;  // a condenser loop's scheme and lists
};
std::vector<Made> OperationObjects(const Operation& operation);

// A setpoint manager setting `node` from a schedule.
Made ScheduledSetpoint(const std::string& name, const std::string& schedule,
                       const std::string& node);

}  // namespace e2e
