#include "launcher/system_needs.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "launcher/idd.h"
#include "launcher/idf_text.h"
#include "launcher/input_nodes.h"
#include "launcher/messages.h"
#include "platform/text/codepage.h"

namespace solwick {

namespace {

using Entry = IdfInput::Entry;
using Kind = SystemNeed::Kind;

// --- The system data list's categories ----------------------------------------

struct Category {
    std::string_view key;  // an engine type, or a type's prefix ending in ":"
    std::string_view category;
};
constexpr Category kTypeCategories[] = {
    {"Branch", "Branches"},
    {"BranchList", "BranchLists"},
    {"ConnectorList", "ConnectorLists"},
    {"PlantLoop", "Loops > PlantLoops"},
    {"CondenserLoop", "Loops > CondenserLoops"},
    {"AirLoopHVAC", "Loops > AirPrimaryLoops"},
    {"AirLoopHVAC:SupplyPath", "AirPaths > AirLoopHVAC_SupplyPaths"},
    {"AirLoopHVAC:ReturnPath", "AirPaths > AirLoopHVAC_ReturnPaths"},
    {"AirLoopHVAC:ControllerList", "ControllerLists"},
    {"Controller:WaterCoil", "Controllers > Controller_Simples"},
    {"Controller:OutdoorAir", "Controllers > Controller_OutsideAirs"},
    {"Controller:MechanicalVentilation", "Controllers > Controller_MechanicalVentilations"},
    {"AvailabilityManagerAssignmentList", "SystemAvailabilityManagerLists"},
    {"SetpointManager:Scheduled", "SetPointManagers > SetPointManager_Schedules"},
    {"SetpointManager:MixedAir", "SetPointManagers > SetPointManager_MixedAirs"},
    {"SetpointManager:", "SetPointManagers"},
    {"AvailabilityManager:Scheduled",
     "SystemAvailabilityManagers > SystemAvailabilityManager_Scheduleds"},
    {"AvailabilityManager:LowTemperatureTurnOff",
     "SystemAvailabilityManagers > SystemAvailabilityManager_LowTemperatureTurnOffs"},
    {"AvailabilityManager:NightCycle",
     "SystemAvailabilityManagers > SystemAvailabilityManager_NightCycles"},
    {"AvailabilityManager:", "SystemAvailabilityManagers"},
    {"Sizing:Plant", "Sizings > PlantSizings"},
    {"Sizing:System", "Sizings > SystemSizings"},
    {"Sizing:Zone", "Sizings > ZoneSizings"},
    {"ZoneControl:Thermostat", "ZoneControls > ZoneControl_Thermostatics"},
    {"PlantEquipmentOperationSchemes", "Schemes > PlantOperationSchemes"},
    {"CondenserEquipmentOperationSchemes", "Schemes > CondenserOperationSchemes"},
    {"PlantEquipmentOperation:", "Operations"},
    {"PlantEquipmentList", "EquipmentLists > PlantEquipmentLists"},
    {"CondenserEquipmentList", "EquipmentLists > CondenserEquipmentLists"},
    {"ZoneHVAC:EquipmentList", "EquipmentLists > ZoneEquipmentLists"},
    {"AirLoopHVAC:OutdoorAirSystem:EquipmentList", "EquipmentLists > AirLoopEquipmentLists"},
    {"NodeList", "NodeLists"},
    {"Curve:", "Curves"},
    {"Schedule:Compact", "Schedules"},
};

// The dictionary's object lists of the objects the system data list makes.
constexpr Category kListCategories[] = {
    {"Branches", "Branches"},
    {"BranchLists", "BranchLists"},
    {"ConnectorLists", "ConnectorLists"},
    {"PlantLoops", "Loops > PlantLoops"},
    {"AirPrimaryLoops", "Loops > AirPrimaryLoops"},
    {"AirLoopControllers", "Controllers"},
    {"ControllerLists", "ControllerLists"},
    {"ControlSchemeList", "Operations"},
    {"PlantOperationSchemes", "Schemes > PlantOperationSchemes"},
    {"CondenserOperationSchemes", "Schemes > CondenserOperationSchemes"},
    {"PlantAndCondenserEquipmentLists", "EquipmentLists"},
    {"PlantEquipmentLists", "EquipmentLists > PlantEquipmentLists"},
    {"CondenserEquipmentLists", "EquipmentLists > CondenserEquipmentLists"},
    {"ZoneEquipmentLists", "EquipmentLists > ZoneEquipmentLists"},
    {"AirLoopOAEquipmentLists", "EquipmentLists > AirLoopEquipmentLists"},
    {"SetpointManagers", "SetPointManagers"},
    {"SystemAvailabilityManagers", "SystemAvailabilityManagers"},
    {"SystemAvailabilityManagerLists", "SystemAvailabilityManagerLists"},
    {"NodeLists", "NodeLists"},
    {"ScheduleNames", "Schedules"},
};

bool SameKey(std::string_view a, std::string_view b) { return LowerAscii(a) == LowerAscii(b); }

// --- The input's structure --------------------------------------------------------

// A component of a branch.
struct OnBranch {
    std::string type, name, inlet, outlet;
};

std::vector<OnBranch> BranchMembers(const Entry& branch) {
    std::vector<OnBranch> out;
    const IddObject& d = *branch.dict;
    if (d.extensible < 4 || d.extensibleStart < 0) return out;
    const auto& fields = branch.object->fields;
    for (size_t g = static_cast<size_t>(d.extensibleStart); g + 1 < fields.size();
         g += static_cast<size_t>(d.extensible)) {
        auto at = [&](size_t k) { return k < fields.size() ? fields[k] : std::string(); };
        if (at(g).empty() && at(g + 1).empty()) continue;
        out.push_back({at(g), at(g + 1), at(g + 2), at(g + 3)});
    }
    return out;
}

// The names a list holds after its own name (branch lists, controller lists).
std::vector<std::string> Members(const Entry& list) {
    std::vector<std::string> out;
    const auto& fields = list.object->fields;
    for (size_t i = 1; i < fields.size(); ++i)
        if (!fields[i].empty()) out.push_back(fields[i]);
    return out;
}

// A loop side: the fields naming its branch list and connector list.
struct Side {
    std::string_view loopType, branchList, connectorList;
};
constexpr Side kSides[] = {
    {"PlantLoop", "Plant Side Branch List Name", "Plant Side Connector List Name"},
    {"PlantLoop", "Demand Side Branch List Name", "Demand Side Connector List Name"},
    {"CondenserLoop", "Condenser Side Branch List Name", "Condenser Side Connector List Name"},
    {"CondenserLoop", "Condenser Demand Side Branch List Name",
     "Condenser Demand Side Connector List Name"},
    {"AirLoopHVAC", "Branch List Name", "Connector List Name"},
};

// The water coils the engine controls on an air loop through a controller.
constexpr std::string_view kControlledCoils[] = {
    "Coil:Cooling:Water", "Coil:Cooling:Water:DetailedGeometry", "Coil:Heating:Water"};

bool IsAutosize(std::string_view value) { return SameKey(TrimBlanks(value), "autosize"); }

bool AnyAutosized(const Entry& e) {
    return std::any_of(e.object->fields.begin(), e.object->fields.end(),
                       [](const std::string& v) { return IsAutosize(v); });
}

// Whether a part a unit names by its type and name (a unitary heat pump's
// fan and coils, off the branch) autosizes: the engine sizes it through the
// unit, with the unit's air loop's system sizing.
bool AnyPartAutosized(const IdfInput& in, const Entry& unit) {
    const auto& fields = unit.object->fields;
    for (size_t i = 1; i + 1 < fields.size(); ++i)
        if (const Entry* part = in.Named(fields[i], fields[i + 1]);
            part && part != &unit && AnyAutosized(*part))
            return true;
    return false;
}

// A flow the engine takes as none: blank or 0.
bool NoFlow(std::string_view value) {
    const std::optional<double> x = ParseIddNumber(TrimBlanks(value));
    return TrimBlanks(value).empty() || (x && *x == 0);
}

class System {
public:
    explicit System(const IdfInput& in) : in_(in) {
        for (const Entry* list : in.OfType("BranchList"))
            for (const std::string& b : Members(*list)) listed_.insert(LowerAscii(b));
        for (const Side& s : kSides)
            for (const Entry* loop : in.OfType(s.loopType))
                if (const Entry* list = in.Named("BranchList", loop->Value(s.branchList)))
                    for (const std::string& b : Members(*list)) loopOf_[LowerAscii(b)] = loop;
        // The nodes of what is drawn: the components' own nodes and the
        // zones' (a Delete of a component takes its nodes from the rest).
        // The loops' and branches' nodes, which a manager or controller may
        // sense or set as well.
        for (const Entry& e : in.Entries()) {
            const std::string type = LowerAscii(e.dict->type);
            const bool structure = type == "branch" || type == "plantloop" ||
                                   type == "condenserloop" || type == "airloophvac";
            if (NamesOthersNodes(*e.dict) && !structure && type != "zonehvac:equipmentconnections")
                continue;
            for (size_t i = 0; i < e.object->fields.size(); ++i) {
                const IddField* f = e.dict->Field(i);
                if (!f) break;
                if (!e.object->fields[i].empty() && NamesNode(*f))
                    for (const std::string& n : in.NodesOf(e.object->fields[i]))
                        (structure ? structure_ : drawn_).insert(LowerAscii(n));
            }
        }
    }

    bool OnList(const Entry& branch) const {
        return listed_.count(LowerAscii(branch.object->Name())) > 0;
    }
    bool Drawn(std::string_view node) const { return drawn_.count(LowerAscii(node)) > 0; }
    // A node a manager or controller may sense or set besides: an outdoor
    // air node, a loop's or a branch's.
    bool Sensed(std::string_view node) const {
        return outdoor_.count(LowerAscii(node)) > 0 || structure_.count(LowerAscii(node)) > 0;
    }
    // The loop whose branch list holds the branch; null when none.
    const Entry* LoopOf(const Entry& branch) const {
        auto it = loopOf_.find(LowerAscii(branch.object->Name()));
        return it == loopOf_.end() ? nullptr : it->second;
    }
    // The branches of a loop, every side.
    std::vector<const Entry*> BranchesOf(const Entry& loop) const {
        std::vector<const Entry*> out;
        for (const Side& s : kSides) {
            if (!SameKey(s.loopType, loop.dict->type)) continue;
            if (const Entry* list = in_.Named("BranchList", loop.Value(s.branchList)))
                for (const std::string& b : Members(*list))
                    if (const Entry* branch = in_.Named("Branch", b)) out.push_back(branch);
        }
        return out;
    }
    // The components of a loop: on its branches, and in the equipment lists
    // of the outdoor air systems there.
    std::vector<const Entry*> ComponentsOf(const Entry& loop) const {
        std::vector<const Entry*> out;
        for (const Entry* branch : BranchesOf(loop))
            for (const OnBranch& c : BranchMembers(*branch)) {
                const Entry* e = in_.Named(c.type, c.name);
                if (!e) continue;
                out.push_back(e);
                if (SameKey(c.type, "AirLoopHVAC:OutdoorAirSystem"))
                    if (const Entry* list = in_.Named("AirLoopHVAC:OutdoorAirSystem:EquipmentList",
                                                      e->Value("Outdoor Air Equipment List Name")))
                        for (const Entry* m : ListedComponents(in_, *list)) out.push_back(m);
            }
        return out;
    }
    // The controller lists an air loop runs: its own and its outdoor air
    // systems'.
    std::vector<const Entry*> ControllerListsOf(const Entry& loop) const {
        std::vector<const Entry*> out;
        if (const Entry* l =
                in_.Named("AirLoopHVAC:ControllerList", loop.Value("Controller List Name")))
            out.push_back(l);
        for (const Entry* branch : BranchesOf(loop))
            for (const OnBranch& c : BranchMembers(*branch))
                if (SameKey(c.type, "AirLoopHVAC:OutdoorAirSystem"))
                    if (const Entry* e = in_.Named(c.type, c.name))
                        if (const Entry* l = in_.Named("AirLoopHVAC:ControllerList",
                                                       e->Value("Controller List Name")))
                            out.push_back(l);
        return out;
    }

private:
    const IdfInput& in_;
    std::unordered_set<std::string> listed_;  // branches a branch list holds
    std::unordered_map<std::string, const Entry*> loopOf_;
    std::unordered_set<std::string> drawn_, structure_;
    std::unordered_set<std::string> outdoor_ = OutdoorNodes(in_);
};

// --- Objects naming nothing drawn -------------------------------------------------

// The objects a Delete of what they serve leaves: whether one still names
// something drawn. Only objects that name nodes can tell.
bool PointsAtDrawing(const IdfInput& in, const System& s, const Entry& e,
                     const std::unordered_set<const Entry*>& leftOver) {
    const std::string type = LowerAscii(e.dict->type);
    if (type == "airloophvac:controllerlist" || type == "availabilitymanagerassignmentlist") {
        const auto& fields = e.object->fields;
        for (size_t i = 1; i + 1 < fields.size(); i += 2)
            if (const Entry* m = in.Named(fields[i], fields[i + 1]); m && !leftOver.count(m))
                return true;
        return false;
    }
    // A water coil's controller acts on the coil's water inlet: without one
    // (the coil's Delete emptied it) it controls nothing, whatever it senses.
    if (type == "controller:watercoil" && TrimBlanks(e.Value("Actuator Node Name")).empty())
        return false;
    bool anyNodeField = false;
    for (size_t i = 0; i < e.object->fields.size(); ++i) {
        const IddField* f = e.dict->Field(i);
        if (!f) break;
        const std::string& v = e.object->fields[i];
        const std::string field = NormaliseFieldName(f->name);
        if (NamesNode(*f)) {
            anyNodeField = true;
            if (v.empty()) continue;
            for (const std::string& n : in.NodesOf(v))
                if (s.Drawn(n) || (IsSensing(*e.dict) && s.Sensed(n))) return true;
        } else if (!v.empty() && field.find("branch list name") != std::string::npos) {
            if (in.Named("BranchList", v)) return true;
        }
    }
    // An air path names its components.
    if (type == "airloophvac:supplypath" || type == "airloophvac:returnpath") {
        const auto& fields = e.object->fields;
        for (size_t i = 2; i + 1 < fields.size(); i += 2)
            if (in.Named(fields[i], fields[i + 1])) return true;
    }
    return !anyNodeField;
}

bool MayBeLeftOver(const IddObject& d) {
    const std::string type = LowerAscii(d.type);
    for (std::string_view t : {"plantloop", "condenserloop", "airloophvac",
                               "airloophvac:supplypath", "airloophvac:returnpath",
                               "airloophvac:controllerlist", "availabilitymanagerassignmentlist"})
        if (type == t) return true;
    return IsSensing(d);
}

// --- The rules ---------------------------------------------------------------------

void NoteBranches(const IdfInput& in, const System& s, std::vector<SystemNeed>& out) {
    for (const Entry* b : in.OfType("Branch"))
        if (!s.OnList(*b)) out.push_back({Kind::BranchOnNoList, b});
    std::unordered_set<std::string> named;  // the branch lists loops name
    for (const Side& side : kSides)
        for (const Entry* loop : in.OfType(side.loopType))
            named.insert(LowerAscii(loop->Value(side.branchList)));
    for (const Entry* list : in.OfType("BranchList"))
        if (!named.count(LowerAscii(list->object->Name())))
            out.push_back({Kind::ListOnNoLoop, list});
}

// The connector of `type` whose branches are among `branches`; "" for none.
std::string ConnectorOn(const IdfInput& in, std::string_view type,
                        const std::unordered_set<std::string>& branches) {
    for (const Entry* c : in.OfType(type)) {
        const auto& fields = c->object->fields;
        for (size_t i = 1; i < fields.size(); ++i)
            if (branches.count(LowerAscii(fields[i]))) return c->object->Name();
    }
    return {};
}

// The engine stops on a plant or condenser loop side of several branches
// without its splitter and mixer ("multiple branches, yet no splitter").
void NoteConnectorLists(const IdfInput& in, std::vector<SystemNeed>& out) {
    for (const Side& side : kSides) {
        if (SameKey(side.loopType, "AirLoopHVAC")) continue;
        for (const Entry* loop : in.OfType(side.loopType)) {
            const Entry* list = in.Named("BranchList", loop->Value(side.branchList));
            if (!list || !loop->Value(side.connectorList).empty()) continue;
            const std::vector<std::string> branches = Members(*list);
            if (branches.size() < 2) continue;
            std::unordered_set<std::string> keys;
            for (const std::string& b : branches) keys.insert(LowerAscii(b));
            out.push_back(
                {Kind::NoConnectorList,
                 loop,
                 loop->Index(side.connectorList),
                 {loop->dict->FieldName(static_cast<size_t>(loop->Index(side.branchList))),
                  list->object->Name(), std::to_string(branches.size()),
                  ConnectorOn(in, "Connector:Splitter", keys),
                  ConnectorOn(in, "Connector:Mixer", keys)}});
        }
    }
}

void NoteAirLoops(const IdfInput& in, const System& s, std::vector<SystemNeed>& out) {
    std::unordered_set<std::string> sized;
    for (const Entry* z : in.OfType("Sizing:System"))
        sized.insert(LowerAscii(z->Value("AirLoop Name")));
    for (const Entry* loop : in.OfType("AirLoopHVAC")) {
        const std::string& name = loop->object->Name();
        const char* flowField = "Design Supply Air Flow Rate";
        const std::string& flow = loop->Value(flowField);
        if (NoFlow(flow)) out.push_back({Kind::AirLoopNoFlow, loop, loop->Index(flowField)});
        bool autosized = IsAutosize(flow);
        for (const Entry* b : s.BranchesOf(*loop)) {
            const char* field = "Maximum Flow Rate";
            if (NoFlow(b->Value(field)))
                out.push_back({Kind::AirBranchNoFlow, b, b->Index(field), {name}});
            autosized = autosized || IsAutosize(b->Value(field));
        }
        const std::vector<const Entry*> components = s.ComponentsOf(*loop);
        for (const Entry* c : components)
            autosized = autosized || AnyAutosized(*c) || AnyPartAutosized(in, *c);
        if (autosized && !sized.count(LowerAscii(name)))
            out.push_back({Kind::NoSystemSizing, loop});
        // Each water coil needs a controller the loop runs.
        std::unordered_set<std::string> listed;
        for (const Entry* l : s.ControllerListsOf(*loop)) {
            const auto& fields = l->object->fields;
            for (size_t i = 1; i + 1 < fields.size(); i += 2)
                listed.insert(LowerAscii(fields[i + 1]));
        }
        for (const Entry* c : components) {
            if (std::none_of(std::begin(kControlledCoils), std::end(kControlledCoils),
                             [&](std::string_view t) { return SameKey(t, c->dict->type); }))
                continue;
            const std::string& water = c->Value("Water Inlet Node Name");
            const Entry* controller = nullptr;
            for (const Entry* w : in.OfType("Controller:WaterCoil"))
                if (!water.empty() && SameKey(w->Value("Actuator Node Name"), water))
                    controller = w;
            if (!controller)
                out.push_back({Kind::CoilWithoutController,
                               c,
                               -1,
                               {name, water, c->Value("Air Outlet Node Name")}});
            else if (!listed.count(LowerAscii(controller->object->Name())))
                out.push_back({Kind::ControllerNotListed,
                               controller,
                               -1,
                               {c->object->type, c->object->Name(), name}});
        }
    }
}

// The name of the first object of `types` whose `field` is `node`; "" for
// none.
std::string HolderOf(const IdfInput& in, std::initializer_list<std::string_view> types,
                     std::string_view field, std::string_view node) {
    for (std::string_view type : types)
        for (const Entry* e : in.OfType(type))
            if (SameKey(e->Value(field), node)) return e->object->Name();
    return {};
}

// An air loop's air goes to the zones through a supply path and comes back
// through a return path or a zone's return air node (measured: the engine
// stops on a demand side's node that none of them holds).
void NoteAirPaths(const IdfInput& in, std::vector<SystemNeed>& out) {
    std::unordered_set<std::string> supplied, returned;
    for (const Entry* p : in.OfType("AirLoopHVAC:SupplyPath"))
        supplied.insert(LowerAscii(p->Value("Supply Air Path Inlet Node Name")));
    for (const Entry* p : in.OfType("AirLoopHVAC:ReturnPath"))
        returned.insert(LowerAscii(p->Value("Return Air Path Outlet Node Name")));
    for (const Entry* z : in.OfType("ZoneHVAC:EquipmentConnections"))
        returned.insert(LowerAscii(z->Value("Zone Return Air Node Name")));
    for (const Entry* loop : in.OfType("AirLoopHVAC")) {
        const char* inlets = "Demand Side Inlet Node Names";
        if (!loop->Value(inlets).empty())
            for (const std::string& n : in.NodesOf(loop->Value(inlets)))
                if (!supplied.count(LowerAscii(n)))
                    out.push_back(
                        {Kind::NoSupplyPath,
                         loop,
                         loop->Index(inlets),
                         {n, HolderOf(in, {"AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:SupplyPlenum"},
                                      "Inlet Node Name", n)}});
        const char* outlet = "Demand Side Outlet Node Name";
        const std::string& n = loop->Value(outlet);
        if (!n.empty() && !returned.count(LowerAscii(n)))
            out.push_back({Kind::NoReturnPath,
                           loop,
                           loop->Index(outlet),
                           {n, HolderOf(in, {"AirLoopHVAC:ZoneMixer", "AirLoopHVAC:ReturnPlenum"},
                                        "Outlet Node Name", n)}});
    }
}

void NotePlantSizing(const IdfInput& in, const System& s, std::vector<SystemNeed>& out) {
    std::unordered_set<std::string> sized;
    for (const Entry* z : in.OfType("Sizing:Plant"))
        sized.insert(LowerAscii(z->Value("Plant or Condenser Loop Name")));
    for (std::string_view type : {"PlantLoop", "CondenserLoop"})
        for (const Entry* loop : in.OfType(type)) {
            if (sized.count(LowerAscii(loop->object->Name()))) continue;
            bool autosized = IsAutosize(loop->Value("Maximum Loop Flow Rate"));
            for (const Entry* c : s.ComponentsOf(*loop)) autosized = autosized || AnyAutosized(*c);
            if (autosized) out.push_back({Kind::NoPlantSizing, loop});
        }
}

// Zone sizing runs over the zones' equipment: measured, the engine stops
// when the simulation control asks for it and the input has no
// ZoneHVAC:EquipmentConnections ("Zone Sizing is requested but there are
// no ZoneHVAC:EquipmentConnections statements").
void NoteZoneSizing(const IdfInput& in, std::vector<SystemNeed>& out) {
    const std::vector<const Entry*> sizings = in.OfType("Sizing:Zone");
    const std::vector<const Entry*> control = in.OfType("SimulationControl");
    if (sizings.empty() || control.empty() ||
        !SameKey(TrimBlanks(control.front()->Value("Do Zone Sizing Calculation")), "Yes") ||
        !in.OfType("ZoneHVAC:EquipmentConnections").empty())
        return;
    out.push_back({Kind::ZoneSizingNoEquipment, sizings.front()});
}

// Zone equipment that autosizes needs a zone sizing run: measured, with no
// zone sizing the engine stops ("For autosizing of ..., a zone sizing run
// must be done. No "Sizing:Zone" objects were entered"). Only its own
// sizes: a packaged terminal heat pump whose coils and fan autosize from its
// own flows runs. Ideal loads size only what their limits use: autosized
// without limits, they run.
void NoteZoneEquipmentSizing(const IdfInput& in, std::vector<SystemNeed>& out) {
    if (!in.OfType("Sizing:Zone").empty()) return;
    for (const Entry* z : in.OfType("ZoneHVAC:EquipmentConnections"))
        if (const Entry* list = in.Named("ZoneHVAC:EquipmentList",
                                         z->Value("Zone Conditioning Equipment List Name")))
            for (const Entry* e : ListedComponents(in, *list))
                if (!SameKey(e->dict->type, "ZoneHVAC:IdealLoadsAirSystem") && AnyAutosized(*e))
                    out.push_back({Kind::NoZoneSizing, e, -1, {z->Value("Zone Name")}});
}

// A zone's thermostat needs the zone's equipment (measured: "has specified
// a Thermostatic control but is not a controlled zone"). While a zone
// group has no zones, which IDF File names, its zones are not known.
void NoteThermostats(const IdfInput& in, std::vector<SystemNeed>& out) {
    std::unordered_set<std::string> equipped;
    for (const Entry* z : in.OfType("ZoneHVAC:EquipmentConnections")) {
        if (z->Value("Zone Name").empty()) return;
        equipped.insert(LowerAscii(z->Value("Zone Name")));
    }
    for (const Entry* t : in.OfType("ZoneControl:Thermostat")) {
        const std::string& named = t->Value("Zone or ZoneList Name");
        std::vector<std::string> zones{named};
        if (const Entry* list = in.Named("ZoneList", named)) zones = Members(*list);
        for (const std::string& zone : zones)
            if (!zone.empty() && !equipped.count(LowerAscii(zone))) {
                out.push_back(
                    {Kind::ThermostatNoEquipment, t, t->Index("Zone or ZoneList Name"), {zone}});
                break;
            }
    }
}

}  // namespace

std::string_view CategoryOfType(std::string_view type) {
    for (const Category& c : kTypeCategories)
        if (c.key.back() == ':' ? LowerAscii(type).rfind(LowerAscii(c.key), 0) == 0
                                : SameKey(type, c.key))
            return c.category;
    return {};
}

std::string_view CategoryOfList(std::string_view list) {
    for (const Category& c : kListCategories)
        if (SameKey(list, c.key)) return c.category;
    if (LowerAscii(list).find("curve") != std::string::npos) return "Curves";
    return {};
}

std::vector<SystemNeed> FindSystemNeeds(const IdfInput& in) {
    const System s(in);
    std::vector<SystemNeed> out;
    // Objects naming nothing drawn; a controller list of such controllers
    // is one too, so lists come after what they list.
    std::unordered_set<const Entry*> leftOver;
    for (int pass = 0; pass < 2; ++pass)
        for (const Entry& e : in.Entries()) {
            if (!MayBeLeftOver(*e.dict) || leftOver.count(&e)) continue;
            const std::string type = LowerAscii(e.dict->type);
            const bool list =
                type == "airloophvac:controllerlist" || type == "availabilitymanagerassignmentlist";
            if (list != (pass == 1) || PointsAtDrawing(in, s, e, leftOver)) continue;
            leftOver.insert(&e);
            out.push_back(
                {Kind::NamesNothingDrawn, &e, -1, {std::string(CategoryOfType(e.dict->type))}});
        }
    std::vector<SystemNeed> rest;
    NoteBranches(in, s, rest);
    NoteConnectorLists(in, rest);
    NoteAirLoops(in, s, rest);
    NoteAirPaths(in, rest);
    NotePlantSizing(in, s, rest);
    NoteZoneSizing(in, rest);
    NoteZoneEquipmentSizing(in, rest);
    NoteThermostats(in, rest);
    // What the objects left over lack is theirs no more.
    for (SystemNeed& n : rest)
        if (!leftOver.count(n.entry)) out.push_back(std::move(n));
    std::stable_sort(out.begin(), out.end(), [](const SystemNeed& a, const SystemNeed& b) {
        return a.entry->object->line < b.entry->object->line;
    });
    return out;
}

SystemNotes NoteSystemNeeds(std::string_view idf, const Idd& idd, const ObjectClasses& classes) {
    const std::vector<IdfObject> objects = ParseIdf(platform::text::Utf8OrGbkToUtf8(idf));
    const IdfInput in(idd, objects);
    const Messages& m = Msg();
    SystemNotes notes;
    for (const SystemNeed& n : FindSystemNeeds(in)) {
        const std::string& type = n.entry->object->type;
        const std::string& name = n.entry->object->Name();
        const std::string field =
            n.field >= 0 ? FieldText(type, n.entry->dict->FieldName(static_cast<size_t>(n.field)),
                                     classes.Of(type, name))
                         : std::string();
        auto arg = [&n](size_t i) { return i < n.args.size() ? n.args[i] : std::string(); };
        switch (n.kind) {
            case Kind::NamesNothingDrawn:
                notes.leftOver.push_back(Format(m.MsgLeftOverObject, {type, name, arg(0)}));
                notes.leftOverObjects.emplace_back(type, name);
                continue;
            case Kind::BranchOnNoList:
                notes.lacking.push_back(Format(m.MsgBranchOnNoList, {type, name}));
                break;
            case Kind::ListOnNoLoop:
                notes.lacking.push_back(Format(m.MsgListOnNoLoop, {type, name}));
                break;
            case Kind::NoConnectorList: {
                const std::string connectors = arg(3).empty() || arg(4).empty()
                                                   ? m.MsgConnectorsOfSide
                                                   : Format(m.MsgConnectorsNamed, {arg(3), arg(4)});
                notes.lacking.push_back(Format(
                    m.MsgNoConnectorList, {type, name, arg(0), arg(1), arg(2), field, connectors}));
                break;
            }
            case Kind::CoilWithoutController:
                notes.lacking.push_back(
                    Format(m.MsgCoilWithoutController, {type, name, arg(0), arg(1), arg(2)}));
                break;
            case Kind::ControllerNotListed:
                notes.lacking.push_back(
                    Format(m.MsgControllerNotListed, {type, name, arg(0), arg(1), arg(2)}));
                break;
            case Kind::AirBranchNoFlow:
                notes.lacking.push_back(Format(m.MsgAirBranchNoFlow, {type, name, field, arg(0)}));
                break;
            case Kind::AirLoopNoFlow:
                notes.lacking.push_back(Format(m.MsgAirLoopNoFlow, {type, name, field}));
                break;
            case Kind::NoSystemSizing:
                notes.lacking.push_back(Format(m.MsgNoSystemSizing, {type, name}));
                break;
            case Kind::NoPlantSizing:
                notes.lacking.push_back(Format(m.MsgNoPlantSizing, {type, name}));
                break;
            case Kind::ZoneSizingNoEquipment:
                notes.lacking.push_back(Format(m.MsgZoneSizingNoEquipment, {type, name}));
                break;
            case Kind::NoZoneSizing:
                notes.lacking.push_back(Format(m.MsgNoZoneSizing, {type, name, arg(0)}));
                break;
            case Kind::ThermostatNoEquipment:
                notes.lacking.push_back(Format(m.MsgThermostatNoEquipment, {type, name, arg(0)}));
                break;
            case Kind::NoSupplyPath:
                notes.lacking.push_back(
                    Format(m.MsgNoSupplyPath,
                           {type, name, field, arg(0),
                            arg(1).empty() ? m.MsgZoneSplitterThere
                                           : Format(m.MsgZoneSplitterNamed, {arg(1)})}));
                break;
            case Kind::NoReturnPath:
                notes.lacking.push_back(Format(
                    m.MsgNoReturnPath, {type, name, field, arg(0),
                                        arg(1).empty() ? m.MsgZoneMixerThere
                                                       : Format(m.MsgZoneMixerNamed, {arg(1)})}));
                break;
        }
    }
    return notes;
}

}  // namespace solwick
