#include "system_drawing.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <algorithm>

#include "editor/dialogs/dialog_runner.h"
#include "editor/dialogs/set_zone.h"
#include "editor/formkit/property_form.h"

namespace e2e {

using plenarium::TGraphNode;

std::string Name(const std::string& id) { return "{" + id + "}"; }
std::string Out(const std::string& id, int port) {
    return "{" + id + ">" + std::to_string(port) + "}";
}
std::string In(const std::string& id, int port) {
    return "{" + id + "<" + std::to_string(port) + "}";
}

Fields With(Fields fields, const Fields& changes) {
    for (const auto& [prop, value] : changes) {
        const auto it = std::find_if(fields.begin(), fields.end(),
                                     [&](const auto& f) { return f.first == prop; });
        if (it == fields.end())
            fields.push_back({prop, value});
        else
            it->second = value;
    }
    return fields;
}

TGraphNode* Drawing::Place(const Part& part) {
    EXPECT_EQ(nodes_.count(part.id), 0u) << "two components are " << part.id;
    TGraphNode* node = e_.Insert(part.cls, part.x, part.y, Read(part.entry));
    if (node && part.turned) e_.Rotate(node);
    nodes_[part.id] = node;
    return node;
}

void Drawing::Adopt(const std::string& id, TGraphNode* node) {
    EXPECT_EQ(nodes_.count(id), 0u) << "two components are " << id;
    EXPECT_NE(node, nullptr) << id;
    nodes_[id] = node;
}

void Drawing::Link(const Wire& wire) {
    e_.Link(Node(wire.from), wire.outlet, Node(wire.to), wire.inlet, wire.turns);
}

void Drawing::Make(const Made& made) {
    if (made.part.empty())
        e_.New(made.category, Read(made.entry));
    else if (TGraphNode* node = Node(made.part))
        e_.Fill(*node, Read(made.entry));
}

void Drawing::Draw(const System& system) {
    for (const Made& made : system.before) Make(made);
    for (const Part& part : system.parts) Place(part);
    for (const Wire& wire : system.wires) Link(wire);
    for (const Made& made : system.after) Make(made);
}

TGraphNode* Drawing::Node(const std::string& id) const {
    const auto it = nodes_.find(id);
    EXPECT_TRUE(it != nodes_.end() && it->second) << "no component " << id;
    return it == nodes_.end() ? nullptr : it->second;
}

std::string Drawing::Read(const std::string& text) const {
    std::string out;
    size_t at = 0;
    for (size_t open; (open = text.find('{', at)) != std::string::npos;) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        out += text.substr(at, open - at);
        const std::string ref = text.substr(open + 1, close - open - 1);
        const size_t mark = ref.find_first_of("<>");
        const TGraphNode* node = Node(ref.substr(0, mark));
        if (node && mark == std::string::npos) {
            out += node->DataName();
        } else if (node) {
            const int port = std::stoi(ref.substr(mark + 1));
            out += ref[mark] == '>' ? Editor::Outlet(node, port) : Editor::Inlet(node, port);
        }
        at = close + 1;
    }
    return out + text.substr(at);
}

Entry Drawing::Read(const Entry& entry) const {
    Entry read = entry;
    for (auto& field : read.fields) field.second = Read(field.second);
    for (auto& column : read.members)
        for (std::string& value : column) value = Read(value);
    return read;
}

Entry ZoneGroup(const std::string& group, std::vector<std::string> zones,
                std::vector<std::pair<std::string, std::string>> fields) {
    fields.insert(fields.begin(), {"ZoneGroupName", group});
    return {fields, {}, [zones = std::move(zones)](plenarium::forms::TPropertyForm& form) {
                plenarium::dialogs::ScopedDialogRunner picks([&](QDialog& dialog) {
                    auto* picker = dynamic_cast<plenarium::dialogs::TFrmSetZone*>(&dialog);
                    EXPECT_NE(picker, nullptr) << dialog.objectName().toStdString();
                    if (!picker) return static_cast<int>(QDialog::Rejected);
                    QListWidget* offered = picker->AvailableList();
                    for (const std::string& zone : zones) {
                        const auto found =
                            offered->findItems(QString::fromStdString(zone), Qt::MatchExactly);
                        EXPECT_EQ(found.size(), 1) << zone << " is not offered";
                        for (QListWidgetItem* item : found) item->setSelected(true);
                    }
                    picker->Button1Click();
                    picker->Button3Click();
                    return picker->result();
                });
                Click(form, "Button4");
            }};
}

void AddUnitZone(System& s, const UnitZone& z, int x, int y) {
    const std::string equipment = z.names + " Equipment", inlets = z.names + " Inlets",
                      exhausts = z.names + " Exhausts", outdoor = z.names + " OutsideAirInletNodes";
    s.parts.push_back({"zone", "TControlledZoneEquipConfiguration", x, y,
                       ZoneGroup(z.group, {z.zone},
                                 {{"ZoneEquipmentListName", equipment},
                                  {"ZoneAirExhaustNodes", ""},
                                  {"ZoneAirNodeName", z.airNode},
                                  {"ZoneReturnAirNodeName", z.returnNode}}),
                       true});
    s.wires.push_back({z.unit, 0, "zone", 0});
    std::vector<std::vector<std::string>> outdoorNodes;
    for (int port : z.outdoorInlets) outdoorNodes.push_back({z.zone + "_" + In(z.unit, port)});
    s.after.insert(
        s.after.end(),
        {{"ZoneEquipmentLists", {{{"Name", equipment}}, {{z.type, Name(z.unit), "1", "1"}}}},
         {"NodeLists", {{{"NodeListName", inlets}}, {{Out(z.unit)}}}},
         {"NodeLists", {{{"NodeListName", exhausts}}, {{In(z.unit, z.returnInlet)}}}},
         {"", {{{"ZoneAirInletNodes", inlets}, {"ZoneAirExhaustNodes", exhausts}}}, "zone"},
         {"NodeLists", {{{"NodeListName", outdoor}}, outdoorNodes}},
         {"OutsideAirInletNodeLists", {{}, {{outdoor}}}}});
}

// ---- loops ----------------------------------------------------------------

Part Connector(const std::string& id, const std::string& cls, const std::string& name, int n, int x,
               int y, std::vector<std::pair<std::string, std::string>> fields) {
    const bool splitter = cls.find("Splitter") != std::string::npos;
    const std::string count = std::to_string(n);
    fields.insert(fields.begin(), {{splitter ? "SplitterName" : "MixerName", name},
                                   {splitter ? "OutNum" : "InNum", count}});
    // Turned, the single port of a splitter lies at its left, a mixer's at
    // its right; the many side is centred on the single port's line.
    return {id, cls, splitter ? x + 16 : x - 48, y - n / 2 * 16, {fields}, true};
}

std::vector<Part> SideParts(const LoopSide& side) {
    const int n = static_cast<int>(side.parallel.size());
    return {Connector(side.SplitterId(), "TMySplitter", side.splitter, n, side.splitterX,
                      side.splitterY),
            Connector(side.MixerId(), "TMixer", side.mixer, n, side.mixerX, side.mixerY)};
}

std::vector<Wire> BranchWires(const Branch& branch) {
    std::vector<Wire> wires;
    for (size_t i = 1; i < branch.members.size(); ++i) {
        const Member &a = branch.members[i - 1], &b = branch.members[i];
        if (!a.id.empty() && !b.id.empty()) wires.push_back({a.id, a.port, b.id, b.port});
    }
    return wires;
}

std::vector<Wire> SideWires(const LoopSide& side) {
    std::vector<Wire> wires = BranchWires(side.inlet);
    wires.push_back(
        {side.inlet.members.back().id, side.inlet.members.back().port, side.SplitterId(), 0});
    for (size_t i = 0; i < side.parallel.size(); ++i) {
        const Branch& b = side.parallel[i];
        const int k = static_cast<int>(i);
        wires.push_back({side.SplitterId(), k, b.members.front().id, b.members.front().port});
        for (const Wire& w : BranchWires(b)) wires.push_back(w);
        wires.push_back({b.members.back().id, b.members.back().port, side.MixerId(), k});
    }
    wires.push_back(
        {side.MixerId(), 0, side.outlet.members.front().id, side.outlet.members.front().port});
    for (const Wire& w : BranchWires(side.outlet)) wires.push_back(w);
    return wires;
}

Made BranchObject(const Branch& branch) {
    std::vector<std::vector<std::string>> rows;
    for (const Member& m : branch.members) {
        rows.push_back({m.type, m.name.empty() ? Name(m.id) : m.name, In(m), Out(m), m.control});
    }
    return {"Branches",
            {{{"BranchName", branch.name}, {"MaximumBranchFlowRate", branch.maxFlow}}, rows}};
}

std::vector<Made> SideObjects(const LoopSide& side) {
    std::vector<Made> made{BranchObject(side.inlet)};
    std::vector<std::vector<std::string>> names{{side.inlet.name}};
    for (const Branch& b : side.parallel) {
        made.push_back(BranchObject(b));
        names.push_back({b.name});
    }
    made.push_back(BranchObject(side.outlet));
    names.push_back({side.outlet.name});
    made.push_back({"BranchLists", {{{"BranchListName", side.branchList}}, names}});
    made.push_back({"ConnectorLists",
                    {{{"ConnectorListName", side.connectorList},
                      {"TypeOfConnector1", "Connector:Splitter"},
                      {"NameOfConnector1", side.splitter},
                      {"TypeOfConnector2", "Connector:Mixer"},
                      {"NameOfConnector2", side.mixer}}}});
    return made;
}

std::string In(const Member& m) { return m.id.empty() ? m.in : In(m.id, m.port); }
std::string Out(const Member& m) { return m.id.empty() ? m.out : Out(m.id, m.port); }

Made LoopObject(const std::string& category, const LoopSide& supply, const LoopSide& demand,
                std::vector<std::pair<std::string, std::string>> head,
                const std::vector<std::pair<std::string, std::string>>& tail) {
    const bool plant = category == "PlantLoops";
    const std::vector<std::pair<std::string, std::string>> sides = {
        {plant ? "PlantSideInletNodeName" : "CondenserSideInletNodeName", In(supply.First())},
        {plant ? "PlantSideOutletNodeName" : "CondenserSideOutletNodeName", Out(supply.Last())},
        {plant ? "PlantSideBranchListName" : "CondenserSideBranchListName", supply.branchList},
        {plant ? "PlantSideConnectorListName" : "CondenserSideConnectorListName",
         supply.connectorList},
        {"DemandSideInletNodeName", In(demand.First())},
        {"DemandSideOutletNodeName", Out(demand.Last())},
        {plant ? "DemandSideBranchListName" : "CondenserDemandSideBranchListName",
         demand.branchList},
        {plant ? "DemandSideConnectorListName" : "CondenserDemandSideConnectorListName",
         demand.connectorList}};
    head.insert(head.end(), sides.begin(), sides.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return {category, {head}};
}

std::vector<Made> OperationObjects(const Operation& o) {
    std::vector<Made> made;
    std::vector<std::vector<std::string>> ranges;
    for (const Operation::Range& r : o.ranges) {
        made.push_back({o.condenser ? "CondenserEquipmentLists" : "PlantEquipmentLists",
                        {{{"EquipListName", r.list}}, r.equipment}});
        ranges.push_back({r.lower, r.upper, r.list});
    }
    made.push_back({o.category, {{{"Name", o.name}}, ranges}});
    made.push_back(
        {o.condenser ? "CondenserOperationSchemes" : "PlantOperationSchemes",
         {{{o.condenser ? "CondenserOperationSchemeName" : "PlantOperationSchemeName", o.scheme}},
          {{o.type, o.name, o.schedule}}}});
    return made;
}

Made ScheduledSetpoint(const std::string& name, const std::string& schedule,
                       const std::string& node) {
    return {"SetPointManager_Schedules",
            {{{"Name", name},
              {"ControlVariable", "Temperature"},
              {"ScheduleName", schedule},
              {"NameOfTheSetPointNodeOrNodeList", node}}}};
}

Made AirLoopObject(const AirLoopValues& loop) {
    return {"AirPrimaryLoops",
            {{{"LoopName", loop.name},
              {"ControllerListName", loop.controllers},
              {"SystemAvailabilityManagerListName", loop.availability},
              {"PrimaryAirDesignVolumetricFlowRate", loop.flow},
              {"AirLoopBranchListName", loop.branches},
              {"AirLoopConnectorListName", ""},
              {"ReturnairAirloopInletNode", loop.returnInlet},
              {"ZoneEquipGroupOutLetNode", loop.zoneOutlet},
              {"SupplyAirPathZoneEquipGroupInletNode", loop.supplyInlet},
              {"AirLoopOutletNodes", loop.outlet}}}};
}

}  // namespace e2e
