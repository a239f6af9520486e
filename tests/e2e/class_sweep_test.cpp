// The driver of the class sweep (class_sweep_table.cpp): for each row a
// solution made from its shipped template, the new component put in place
// through the editor's document as the user does it, IDF File before and
// after the row's fields are typed, the input checker, and a run over the
// design days and one day of January in the engine.
#include "class_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "conversion_support.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/linking.h"
#include "editor/core/name_integrity.h"
#include "editor/core/node_factory.h"
#include "editor/core/project_file.h"
#include "editor/core/relation_table.h"
#include "launcher/engine_files.h"
#include "launcher/engine_names.h"
#include "launcher/idf_text.h"
#include "launcher/messages.h"
#include "platform/text/line_reader.h"
#include "road_support.h"
#include "support/idf_checker.h"

namespace {

using namespace e2e;
using namespace e2e::sweep;
using plenarium::Group;
using plenarium::TGraphDocument;
using plenarium::TGraphNode;
using plenarium::TSystemData;

// ---- putting the new component in place ------------------------------------

// The drawn node named `name`: a connector by its caption, a component by
// its data's name.
TGraphNode* NodeNamed(TGraphDocument& doc, const std::string& name) {
    for (plenarium::TGraphObject* o : doc.Objects)
        if (!o->IsLink()) {
            auto* node = static_cast<TGraphNode*>(o);
            if ((node->IsConnector() ? node->Text : node->DataName()) == name) return node;
        }
    ADD_FAILURE() << "no node " << name;
    return nullptr;
}

// The name of a node as its lists hold it.
std::string NameOf(const TGraphNode& node) {
    return node.IsConnector() ? node.Text : node.DataName();
}

// The node name at a port: a device's, an air connector's own, or for a
// plant connector the one the linked device's port holds (plant connectors
// join branches by name, their ports' names are written nowhere).
std::string NodeAt(const TGraphNode& node, const plenarium::TNode& port, bool inlet) {
    if (!node.IsConnector()) return node.PortNodeName(port);
    if (port.Medium == plenarium::mdAir || !port.Link) return port.PortName;
    const plenarium::TGraphLink& l = *port.Link;
    const TGraphNode* other = inlet ? l.FromNode : l.ToNode;
    const int at = inlet ? l.FromPort : l.ToPort;
    const auto& ports = inlet ? other->Outlets : other->Inlets;
    return other->IsConnector() || at < 0 || at >= static_cast<int>(ports.size())
               ? std::string()
               : other->PortNodeName(ports[static_cast<size_t>(at)]);
}

// For each port of `from` the port of `to` that takes its part: the one the
// row pairs it with, else the one of the same property, else by medium in
// order among the rest; -1 when none.
std::vector<int> PairPorts(const std::vector<plenarium::TNode>& from,
                           const std::vector<plenarium::TNode>& to, const Values& pairs) {
    std::vector<int> paired(from.size(), -1);
    std::vector<bool> taken(to.size(), false);
    auto take = [&](size_t i, size_t n) {
        paired[i] = static_cast<int>(n);
        taken[n] = true;
    };
    for (size_t i = 0; i < from.size(); ++i)
        for (const auto& [old, now] : pairs)
            if (from[i].PortName == old)
                for (size_t n = 0; n < to.size(); ++n)
                    if (!taken[n] && to[n].PortName == now && paired[i] < 0) take(i, n);
    for (size_t i = 0; i < from.size(); ++i)
        for (size_t n = 0; n < to.size() && paired[i] < 0; ++n)
            if (!taken[n] && !from[i].PortName.empty() && to[n].PortName == from[i].PortName &&
                to[n].Medium == from[i].Medium)
                take(i, n);
    for (size_t i = 0; i < from.size(); ++i)
        for (size_t n = 0; n < to.size() && paired[i] < 0; ++n)
            if (!taken[n] && to[n].Medium == from[i].Medium) take(i, n);
    return paired;
}

// A zone node's zones, which the zone-group picker gives it, and the field
// they fill.
constexpr const char* kZonesPicked = "ZoneNames";

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    for (size_t at = 0, end; at <= list.size(); at = end + 1) {
        end = std::min(list.find(',', at), list.size());
        out.push_back(list.substr(at, end - at));
    }
    return out;
}

std::string IdfTypeOf(const std::string& cls) {
    const plenarium::RelationClass* rc = ShippedRelation().Find(cls);
    return rc ? rc->idfType : std::string();
}

// Whether a node of the drawing lies within a node's size of (left, top).
bool Taken(TGraphDocument& doc, int left, int top) {
    for (plenarium::TGraphObject* o : doc.Objects)
        if (!o->IsLink()) {
            const auto* node = static_cast<TGraphNode*>(o);
            if (std::abs(node->Left - left) < 128 && std::abs(node->Top - top) < 96) return true;
        }
    return false;
}

// A new node of `cls` at (left, top), or below it where a node lies there
// (a project file finds links by their ends' places).
TGraphNode* Draw(TGraphDocument& doc, const std::string& cls, int left, int top) {
    while (Taken(doc, left, top)) top += 96;
    TGraphNode* node = plenarium::InsertNodeAt(doc, {left, top}, cls);
    EXPECT_NE(node, nullptr) << cls;
    return node;
}

void Join(TGraphDocument& doc, TGraphNode* from, int outlet, TGraphNode* to, int inlet) {
    EXPECT_NE(plenarium::LinkPorts(doc, from, outlet, to, inlet, {}), nullptr)
        << NameOf(*from) << " " << outlet << " to " << NameOf(*to) << " " << inlet;
}

// `old` deleted as the user deletes it, and a new node of `cls` drawn
// where it was and linked to its neighbours.
TGraphNode* PutInPlaceOf(TGraphDocument& doc, TGraphNode& old, const std::string& cls,
                         const Values& pairs) {
    struct End {
        TGraphNode* node;
        int port;
    };
    std::map<size_t, End> feeds, fed;  // by the old node's inlet and outlet
    for (size_t i = 0; i < old.Inlets.size(); ++i)
        if (const plenarium::TGraphLink* l = old.Inlets[i].Link)
            feeds[i] = {l->FromNode, l->FromPort};
    for (size_t i = 0; i < old.Outlets.size(); ++i)
        if (const plenarium::TGraphLink* l = old.Outlets[i].Link) fed[i] = {l->ToNode, l->ToPort};
    const std::vector<plenarium::TNode> inlets = old.Inlets, outlets = old.Outlets;
    const std::string zone = old.ZoneName, zoneNode = old.ZoneNodeName;
    const int left = old.Left, top = old.Top, inNum = old.InNum(), outNum = old.OutNum();

    old.SetState(plenarium::osDeleting);
    TGraphNode* node = Draw(doc, cls, left, top);
    if (!node) return nullptr;
    if (node->IsConnector()) {
        // As many ports on its many side as the old one had, its zone.
        node->SetInNum(inNum);
        node->SetOutNum(outNum);
        node->ZoneName = zone;
        node->ZoneNodeName = zoneNode;
    }
    const std::vector<int> in = PairPorts(inlets, node->Inlets, pairs);
    for (size_t i = 0; i < inlets.size(); ++i)
        if (const auto it = feeds.find(i); it != feeds.end() && in[i] >= 0)
            Join(doc, it->second.node, it->second.port, node, in[i]);
    const std::vector<int> out = PairPorts(outlets, node->Outlets, pairs);
    for (size_t i = 0; i < outlets.size(); ++i)
        if (const auto it = fed.find(i); it != fed.end() && out[i] >= 0)
            Join(doc, node, out[i], it->second.node, it->second.port);
    // A connector's port the new node does not take is one the user takes
    // off in its editor.
    for (const auto& [i, end] : feeds)
        if (in[i] < 0 && end.node->IsConnector()) end.node->SetOutNum(end.node->OutNum() - 1);
    for (const auto& [i, end] : fed)
        if (out[i] < 0 && end.node->IsConnector()) end.node->SetInNum(end.node->InNum() - 1);
    return node;
}

// The branch row whose node in column `column` (2 the inlet, 3 the
// outlet) is `node`, else the row of an outdoor-air equipment list or a
// branch naming `name`; the index of that row's first cell.
std::pair<TSystemData*, size_t> RowOf(TGraphDocument& doc, const std::string& node, size_t column,
                                      const std::string& name) {
    for (const auto& o : doc.List(Group::Branches))
        for (size_t c = column; c < o->Cells.size(); c += 5)
            if (o->Cells[c] == node) return {o.get(), c - column};
    for (Group g : {Group::EquipmentLists, Group::Branches})
        for (const auto& o : doc.List(g))
            for (size_t c = 0; c < o->Cells.size(); ++c)
                if (o->Cells[c] == name && (c % static_cast<size_t>(o->ColCount())) == 1)
                    return {o.get(), c - 1};
    ADD_FAILURE() << "no branch or equipment list names " << name;
    return {nullptr, 0};
}

// The row a new component takes in the branch or list `list`, at `at`,
// with its `inlet` and `outlet` on the branch, where the list does not
// name it already.
void TypeRow(TSystemData& list, size_t at, const TGraphNode& node, int inlet = 0, int outlet = 0) {
    for (size_t c = 1; c < list.Cells.size(); c += static_cast<size_t>(list.ColCount()))
        if (list.Cells[c] == NameOf(node)) return;
    std::vector<std::string> row = {IdfTypeOf(node.ClassName()), NameOf(node)};
    if (list.ColCount() >= 5)
        row.insert(row.end(),
                   {NodeAt(node, node.Inlets.at(static_cast<size_t>(inlet)), true),
                    NodeAt(node, node.Outlets.at(static_cast<size_t>(outlet)), false), "Passive"});
    list.Cells.insert(list.Cells.begin() + static_cast<long>(at), row.begin(), row.end());
}

// On the link from the outlet `port` of `at`, into the new one's `inlet`
// and on from its `outlet`.
TGraphNode* PutAfter(TGraphDocument& doc, TGraphNode& at, int port, const std::string& cls,
                     int inlet, int outlet) {
    plenarium::TGraphLink* link = at.Outlets.at(static_cast<size_t>(port)).Link;
    EXPECT_NE(link, nullptr) << NameOf(at) << " outlet " << port;
    if (!link) return nullptr;
    TGraphNode* next = link->ToNode;
    const int nextInlet = link->ToPort;
    link->SetState(plenarium::osDeleting);
    TGraphNode* node = Draw(doc, cls, at.Left + at.Width + 32, at.Top + 96);
    if (!node) return nullptr;
    Join(doc, &at, port, node, inlet);
    Join(doc, node, outlet, next, nextInlet);
    const std::string from = NodeAt(*node, node->Inlets.at(static_cast<size_t>(inlet)), true);
    if (const auto [list, row] = RowOf(doc, from, 3, NameOf(at)); list)
        TypeRow(*list, row + static_cast<size_t>(list->ColCount()), *node, inlet, outlet);
    return node;
}

// Before the free inlet `port` of `at`, from the new one's `outlet`.
TGraphNode* PutBefore(TGraphDocument& doc, TGraphNode& at, int port, const std::string& cls,
                      int outlet) {
    TGraphNode* node = Draw(doc, cls, std::max(at.Left - 160, 0), at.Top + 96);
    if (!node) return nullptr;
    Join(doc, node, outlet, &at, port);
    const std::string to = NodeAt(*node, node->Outlets.at(static_cast<size_t>(outlet)), false);
    if (const auto [list, row] = RowOf(doc, to, 2, NameOf(at)); list)
        TypeRow(*list, row, *node, 0, outlet);
    return node;
}

// Beside the zone equipment of the zone node `zone`, its outlet `outlet`
// (none when -1) linked to the zone.
TGraphNode* PutInZone(TGraphDocument& doc, TGraphNode& zone, const std::string& cls, int outlet) {
    TGraphNode* node = Draw(doc, cls, std::max(zone.Left - 192, 0), zone.Top + 192);
    if (!node) return nullptr;
    if (outlet >= 0 && outlet < node->OutNum() &&
        node->Outlets[static_cast<size_t>(outlet)].Medium == plenarium::mdAir)
        for (size_t i = 0; i < zone.Inlets.size(); ++i)
            if (!zone.Inlets[i].Link) {
                Join(doc, node, outlet, &zone, static_cast<int>(i));
                break;
            }
    const std::string list = zone.Data()->GetProp("ZoneEquipmentListName");
    for (const auto& o : doc.List(Group::EquipmentLists))
        if (o->Name() == list) {
            // First to cool and heat, the others after it.
            for (size_t c = 2; c + 1 < o->Cells.size(); c += 4)
                for (size_t k : {c, c + 1})
                    o->Cells[k] = std::to_string(std::stoi(o->Cells[k]) + 1);
            const std::vector<std::string> row = {IdfTypeOf(cls), NameOf(*node), "1", "1"};
            o->Cells.insert(o->Cells.begin(), row.begin(), row.end());
        }
    return node;
}

// The `pair`-th water inlet and outlet of `node` on a new branch of the
// side of `tap`.
void PutOnBranch(TGraphDocument& doc, TGraphNode& node, const Tap& tap) {
    auto water = [](const std::vector<plenarium::TNode>& ports, int k) {
        for (size_t i = 0; i < ports.size(); ++i)
            if (ports[i].Medium != plenarium::mdAir && k-- == 0) return static_cast<int>(i);
        return -1;
    };
    const int in = water(node.Inlets, tap.pair), out = water(node.Outlets, tap.pair);
    TGraphNode* splitter = NodeNamed(doc, tap.splitter);
    TGraphNode* mixer = NodeNamed(doc, tap.mixer);
    EXPECT_TRUE(in >= 0 && out >= 0) << NameOf(node) << " has no water pair " << tap.pair;
    if (!splitter || !mixer || in < 0 || out < 0) return;
    // The side's branch list: the one listing the splitter's inlet branch.
    const std::string first = plenarium::BranchNameOfPort(doc, *splitter, 0, true, nullptr);
    splitter->SetOutNum(splitter->OutNum() + 1);
    mixer->SetInNum(mixer->InNum() + 1);
    Join(doc, splitter, splitter->OutNum() - 1, &node, in);
    Join(doc, &node, out, mixer, mixer->InNum() - 1);
    std::unique_ptr<TSystemData> branch = plenarium::CreateSystemData("TBranch", &doc);
    const std::string name = NameOf(node) + " Branch " + std::to_string(tap.pair + 1);
    branch->SetName(name);
    const std::string type = tap.type.empty() ? IdfTypeOf(node.ClassName()) : tap.type;
    const std::string component =
        tap.component.empty() ? NameOf(node) : node.Data()->GetProp(tap.component);
    branch->Cells = {type, component, node.PortNodeName(node.Inlets[static_cast<size_t>(in)]),
                     node.PortNodeName(node.Outlets[static_cast<size_t>(out)]), "Active"};
    doc.List(Group::Branches).Add(std::move(branch));
    for (const auto& list : doc.List(Group::BranchLists))
        if (std::find(list->Cells.begin(), list->Cells.end(), first) != list->Cells.end())
            list->Cells.insert(list->Cells.end() - 1, name);
}

// The new node's names that texts of the row read; `also` those of the
// other new components.
struct Placed {
    std::string name;
    std::vector<std::string> subs, inlets, outlets;
    std::vector<Placed> also = {};
};

// A text of the row with the new nodes' names in it.
std::string Read(const std::string& text, const Placed& placed) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t open = std::min(text.find("{new", at), text.find("{also", at));
        if (open == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const size_t close = text.find('}', open);
        std::string inside = text.substr(open + 1, close - open - 1);
        const Placed* of = &placed;
        if (inside.starts_with("also")) {
            size_t digits = 4;
            while (digits < inside.size() &&
                   std::isdigit(static_cast<unsigned char>(inside[digits])))
                ++digits;
            const size_t k = std::stoul(inside.substr(4, digits - 4));
            of = k < placed.also.size() ? &placed.also[k] : nullptr;
            inside = inside.substr(digits);
        } else {
            inside = inside.substr(3);
        }
        if (!of) {
            ADD_FAILURE() << "no new component for " << text;
        } else if (inside.empty()) {
            out += of->name;
        } else {
            const size_t k = std::stoul(inside.substr(1));
            const auto& ports = inside[0] == '>' ? of->outlets : of->inlets;
            out += k < ports.size() ? ports[k] : std::string();
        }
        at = close + 1;
    }
    return out;
}

// A new node of `cls` put where `where` says (drawn alone, at `left`).
TGraphNode* Place(TGraphDocument& doc, Where where, const std::string& atName, int port,
                  const std::string& cls, const Values& ports, int left, int inlet = 0,
                  int outlet = 0) {
    TGraphNode* at = where == Where::Alone ? nullptr : NodeNamed(doc, atName);
    switch (where) {
        case Where::InPlaceOf:
            return at ? PutInPlaceOf(doc, *at, cls, ports) : nullptr;
        case Where::After:
            return at ? PutAfter(doc, *at, port, cls, inlet, outlet) : nullptr;
        case Where::Before:
            return at ? PutBefore(doc, *at, port, cls, outlet) : nullptr;
        case Where::InZone:
            return at ? PutInZone(doc, *at, cls, port) : nullptr;
        case Where::Alone:
            break;
    }
    return Draw(doc, cls, left, 3200);
}

// The names of a placed node that texts read.
Placed NamesOf(const TGraphNode& node) {
    Placed placed;
    placed.name = NameOf(node);
    for (size_t i = 0; i < node.SubNameProps().size(); ++i)
        if (!node.SubName(i).empty()) placed.subs.push_back(node.SubName(i));
    for (const plenarium::TNode& p : node.Inlets) placed.inlets.push_back(NodeAt(node, p, true));
    for (const plenarium::TNode& p : node.Outlets) placed.outlets.push_back(NodeAt(node, p, false));
    return placed;
}

// The objects `list` made or edited in the system data list (a data node
// drawn on its own), as a user does.
void MakeObjects(TGraphDocument& doc, const std::vector<Object>& list, const Placed& placed) {
    for (const Object& o : list) {
        plenarium::TDataObject* object = nullptr;
        TSystemData* listed = nullptr;
        if (!o.cls.empty() && !plenarium::GroupOfClass(o.cls)) {
            TGraphNode* drawn = Draw(doc, o.cls, 64 + 160 * static_cast<int>(&o - &list[0]), 3400);
            if (!drawn || !drawn->Data()) continue;
            object = drawn->Data();
            object->SetProp(object->NameProp(), Read(o.name, placed));
        } else if (!o.cls.empty()) {
            std::unique_ptr<TSystemData> made = plenarium::CreateSystemData(o.cls, &doc);
            made->SetName(Read(o.name, placed));
            object = listed = doc.List(*plenarium::GroupOfClass(o.cls)).Add(std::move(made));
        } else if (o.gone) {
            for (Group g : plenarium::AllGroups())
                for (const auto& each : doc.List(g))
                    if (each->Name() == o.name) {
                        plenarium::RemoveSystemData(doc, g, each.get());
                        break;
                    }
            continue;
        } else {
            for (Group g : plenarium::AllGroups())
                for (const auto& each : doc.List(g))
                    if (!object && each->Name() == o.name) object = listed = each.get();
            if (!object)
                if (TGraphNode* drawn = NodeNamed(doc, o.name)) object = drawn->Data();
            if (!object) continue;
        }
        for (const auto& [prop, value] : o.props) object->SetProp(prop, Read(value, placed));
        if (!listed) continue;
        if (o.whole) listed->Cells.clear();
        std::vector<std::string> cells;
        for (const std::string& cell : o.cells) cells.push_back(Read(cell, placed));
        listed->Cells.insert(o.front ? listed->Cells.begin() : listed->Cells.end(), cells.begin(),
                             cells.end());
    }
}

// The row's new component in its template's project, `fields` of the row's
// typed into it, and with `objects` its objects made or edited.
Placed PutRow(TGraphDocument& doc, const Row& row, const Values& fields, bool objects) {
    Placed placed;
    std::vector<TGraphNode*> also;
    for (const Also& a : row.also)
        if (TGraphNode* n = Place(doc, a.where, a.at, a.port, a.cls, {},
                                  256 + 192 * static_cast<int>(also.size())))
            also.push_back(n);
    if (also.size() != row.also.size()) return placed;
    TGraphNode* node =
        Place(doc, row.where, row.at, row.port, row.cls, row.ports, 64, row.inlet, row.outlet);
    if (!node) return placed;
    for (const Tap& tap : row.taps) PutOnBranch(doc, *node, tap);
    auto end = [&](const std::string& name) -> TGraphNode* {
        if (name == "new") return node;
        if (name.starts_with("also")) {
            const size_t k = std::stoul(name.substr(4));
            return k < also.size() ? also[k] : nullptr;
        }
        return NodeNamed(doc, name);
    };
    for (const Wire& w : row.wires) {
        TGraphNode* from = end(w.from);
        TGraphNode* to = end(w.to);
        if (from && to) Join(doc, from, w.outlet, to, w.inlet);
    }
    placed = NamesOf(*node);
    for (TGraphNode* n : also) placed.also.push_back(NamesOf(*n));
    for (size_t k = 0; k < also.size(); ++k)
        for (const auto& [prop, value] : row.also[k].fields)
            also[k]->Data()->SetProp(prop, Read(value, placed));
    for (const Also& a : row.also) MakeObjects(doc, a.objects, placed);

    for (const auto& [prop, value] : fields) {
        // A plenum's zone and zone node are the connector's own.
        if (node->IsConnector() && prop == "ZoneName")
            node->ZoneName = Read(value, placed);
        else if (node->IsConnector() && prop == "ZoneNodeName")
            node->ZoneNodeName = Read(value, placed);
        else if (prop == kZonesPicked)  // the zone-group picker's
            node->Data()->ZoneNames = Split(Read(value, placed));
        else
            node->Data()->SetProp(prop, Read(value, placed));
    }
    if (objects) MakeObjects(doc, row.objects, placed);
    return placed;
}

// ---- what IDF File and the checker name -------------------------------------

// The engine object type and field that the property `prop` of `cls`
// writes; empty when none.
std::pair<std::string, std::string> EngineFieldOf(const std::string& cls, const std::string& prop) {
    const plenarium::RelationClass* rc = ShippedRelation().Find(cls);
    if (!rc) return {};
    if (prop == kZonesPicked) return {rc->idfType, "Zone Name"};
    std::string type = rc->idfType;
    for (const plenarium::RelationRow& r : rc->rows) {
        if (!r.unitType.empty()) type = r.unitType;
        if (!r.IsConstant() && solwick::SameTextNoCase(r.property, prop)) return {type, r.field};
    }
    return {};
}

// Whether IDF File's messages or the checker's findings name the field
// `field` of an object of `type`.
bool Named(const std::vector<std::string>& said, const std::vector<idfcheck::Finding>& found,
           const std::string& type, const std::string& field) {
    for (const idfcheck::Finding& f : found)
        if (solwick::SameTextNoCase(f.type, type) && f.fieldName == field) return true;
    for (const std::string& text : said)
        for (size_t at = 0, end; at <= text.size(); at = end + 1) {
            end = std::min(text.find('\n', at), text.size());
            const std::string line = text.substr(at, end - at);
            if (line.rfind(type + " \"", 0) == 0 && line.find("\": " + field) != std::string::npos)
                return true;
        }
    return false;
}

// A written name that is `name` or, for equipment of a zone group, that
// name after its zone's ("ZONE_name").
bool OfZone(const std::string& written, const std::string& name) {
    return written == name ||
           (written.size() > name.size() + 1 &&
            written.compare(written.size() - name.size() - 1, std::string::npos, "_" + name) == 0);
}

// Whether IDF File says of the object `name` of `type` (or of its copy in
// a zone) `why`, outside its lists of missing, unwritten and unfed values.
bool SaysItCannotRun(const std::vector<std::string>& said, const std::string& type,
                     const std::string& name, const std::string& why) {
    const solwick::Messages& m = solwick::Msg();
    for (const std::string& text : said) {
        // A message holds sections, a blank line between them, each a
        // heading and its lines.
        bool skipped = false, heading = true;
        for (size_t at = 0, end; at <= text.size(); at = end + 1) {
            end = std::min(text.find('\n', at), text.size());
            const std::string line = text.substr(at, end - at);
            if (line.empty()) {
                heading = true;
                continue;
            }
            if (heading) {
                skipped = line == m.MsgValuesMissing || line == m.MsgValuesUnwritten ||
                          line == m.MsgPortsUnlinked;
                heading = false;
                continue;
            }
            const size_t open = line.find(" \"");
            const size_t close = open == std::string::npos ? open : line.find('"', open + 2);
            if (skipped || close == std::string::npos) continue;
            if (solwick::SameTextNoCase(line.substr(0, open), type) &&
                OfZone(line.substr(open + 2, close - open - 2), name) &&
                line.find(why, close) != std::string::npos)
                return true;
        }
    }
    return false;
}

// ---- the run ------------------------------------------------------------------

// Reports the sweep reads none of, which only slow a run: the engine's
// database, listings of surfaces and constructions, meters, variables.
constexpr const char* kUnread[] = {"Output:SQLite",
                                   "Output:Surfaces:Drawing",
                                   "Output:Surfaces:List",
                                   "Output:Constructions",
                                   "Output:DebuggingData",
                                   "Output:IlluminanceMap",
                                   "Output:EnvironmentalImpactFactors",
                                   "Output:Meter",
                                   "Output:Meter:MeterFileOnly",
                                   "Output:Meter:Cumulative:MeterFileOnly",
                                   "Output:Variable",
                                   "Output:VariableDictionary",
                                   "Output:Table:SummaryReports"};

// The input run over the design days (sized, and simulated) and 2 January,
// reporting each of `outputs` only.
std::string DesignDaysAndADay(std::string idf, const std::vector<std::string>& outputs) {
    for (const char* type : kUnread) idf = WithoutObjects(idf, type);
    idf = WithoutObjects(idf, "SimulationControl");
    idf = RunPeriodOnly(idf, 1, 2, 1, 2);
    idf += "\r\nSimulationControl,Yes,Yes,Yes,Yes,Yes;\r\n";
    for (const std::string& output : std::set<std::string>(outputs.begin(), outputs.end()))
        if (!output.empty()) idf += "Output:Variable,*," + output + ",Hourly;\r\n";
    return idf;
}

// The severe errors of an error file with the lines that go on from them,
// and its last lines, as the failure box shows them.
std::string Severe(const fs::path& err) {
    platform::text::LineReader in(err);
    const solwick::ErrorExcerpt excerpt = solwick::ErrorFileExcerpt(in, 200, 6);
    std::string out;
    for (const std::vector<std::string>* lines : {&excerpt.severe, &excerpt.tail})
        for (const std::string& line : *lines) out += line + "\n";
    return out;
}

// An output that shows a class working: of a row's class, or of a class
// a row draws besides its own.
struct Shown {
    std::string cls, output, key;
    double least;
    std::string why;
    Placed of;
};

std::vector<Shown> Outputs(const Row& row, const Placed& placed) {
    std::vector<Shown> out = {{row.cls, row.output, row.key, row.least, row.why, placed}};
    for (size_t k = 0; k < row.also.size() && k < placed.also.size(); ++k)
        if (const Also& a = row.also[k]; !a.output.empty())
            out.push_back({a.cls, a.output, a.key, a.least, a.why, placed.also[k]});
    return out;
}

class ClassSweep : public ::testing::TestWithParam<sweep::Input> {
protected:
    void SetUp() override {
        solwick::InitLanguage(solwick::kEnglish);
        root_ = FreshTestFolder("Solwick_Sweep_");
        MakeProgramFolder(root_ / "Prog");
    }
    void TearDown() override {
        if (!std::getenv("SOLWICK_E2E_KEEP")) fs::remove_all(root_);
    }

    // The group's solution `name` assembled by IDF File, each row with its
    // fields of `fields` typed and, with `objects`, its objects; the names
    // of each row's new nodes into `placed`.
    Assembled Assemble(const std::string& name, const std::vector<Values>& fields, bool objects,
                       std::vector<Placed>& placed) {
        const std::vector<Row>& rows = GetParam().rows;
        placed.assign(rows.size(), {});
        const auto building = [&](std::string text) {
            for (const Row& row : rows)
                if (row.building) text = row.building(std::move(text));
            return text;
        };
        return AssembleChanged(
            root_ / "Prog", root_, rows.front().from, name,
            [&](TGraphDocument& doc) {
                for (size_t k = 0; k < rows.size(); ++k)
                    placed[k] = PutRow(doc, rows[k], fields[k], objects);
            },
            building);
    }

    // Something a row's class does not do.
    void Fault(const Row& row, const std::string& what) {
        faults_.push_back(row.cls + ": " + what);
    }

    void Report() {
        for (const std::string& f : faults_) ADD_FAILURE() << f;
    }

    const idfcheck::Checker checker_{ShippedIdd()};
    fs::path root_;
    std::vector<std::string> faults_;
};

TEST_P(ClassSweep, RunsOrIsNamed) {
    const std::vector<Row>& rows = GetParam().rows;
    ASSERT_FALSE(rows.empty());
    const bool debug = std::getenv("SOLWICK_SWEEP_SAY") != nullptr;
    const bool named = !rows.front().named.empty();
    for (const Row& row : rows) {
        ASSERT_EQ(row.from, rows.front().from) << row.cls << ": one template an input";
        ASSERT_EQ(row.named.empty(), !named) << row.cls << ": rows that run or named ones";
        if (named) continue;
        Placed unplaced;
        unplaced.also.resize(row.also.size());
        for (const Shown& shown : Outputs(row, unplaced))
            ASSERT_TRUE(shown.least > 0 && !shown.why.empty())
                << shown.cls << ": the least of \"" << shown.output
                << "\" that shows it working, and why";
    }

    // Their fields blank, their objects made: IDF File or the checker names
    // each field a row types, or names it once those it named are typed (a
    // field another one's value asks for).
    std::vector<Values> typed(rows.size()), left(rows.size());
    for (size_t k = 0; k < rows.size(); ++k) left[k] = rows[k].fields;
    for (int round = 0;; ++round) {
        if (std::all_of(left.begin(), left.end(), [](const Values& v) { return v.empty(); })) break;
        std::vector<Placed> placed;
        const Assembled blank = Assemble("Blank" + std::to_string(round), typed, true, placed);
        const std::vector<idfcheck::Finding> found = checker_.CheckText(blank.idf);
        if (debug) {
            for (const std::string& s : blank.said) std::cout << "BLANK SAID " << s << "\n";
            std::cout << "BLANK FOUND " << idfcheck::FormatFindings(found) << "\n";
        }
        bool more = false;
        for (size_t k = 0; k < rows.size(); ++k) {
            Values still;
            for (const auto& field : left[k]) {
                const auto [type, engineField] = EngineFieldOf(rows[k].cls, field.first);
                const bool said =
                    !engineField.empty() && Named(blank.said, found, type, engineField);
                (said ? typed[k] : still).push_back(field);
                more = more || said;
            }
            left[k] = std::move(still);
        }
        if (!more) break;
    }
    for (size_t k = 0; k < rows.size(); ++k)
        for (const auto& field : left[k])
            Fault(rows[k],
                  field.first + " is typed though neither IDF File nor the checker names it");

    std::vector<Values> fields;
    for (const Row& row : rows) fields.push_back(row.fields);
    std::vector<Placed> placed;
    const Assembled a = Assemble("Typed", fields, true, placed);
    const std::string findings = idfcheck::FormatFindings(checker_.CheckText(a.idf));
    if (debug) {
        for (const std::string& s : a.said) std::cout << "SAID " << s << "\n";
        std::cout << "FOUND " << findings << "\n";
    }
    if (named) {
        for (size_t k = 0; k < rows.size(); ++k)
            if (!SaysItCannotRun(a.said, IdfTypeOf(rows[k].cls), placed[k].name, rows[k].named))
                Fault(rows[k], "IDF File does not say of it \"" + rows[k].named + "\"");
        return Report();
    }
    auto each = [&](const std::string& what) {
        for (const Row& row : rows) Fault(row, what);
    };
    if (a.said != std::vector<std::string>{"Convert Complete!"}) {
        std::string text;
        for (const std::string& s : a.said) text += s + "\n";
        each("IDF File says more than Convert Complete!:\n" + text);
    }
    if (!findings.empty()) each("the checker finds:\n" + findings);

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    const fs::path inputs = root_ / "Inputs";
    fs::create_directories(inputs);
    std::vector<std::string> outputs;
    for (size_t k = 0; k < rows.size(); ++k)
        for (const Shown& shown : Outputs(rows[k], placed[k])) outputs.push_back(shown.output);
    Put(inputs / "Run.idf", DesignDaysAndADay(a.idf, outputs));
    fs::copy_file(a.weather, inputs / "Run.epw");
    const platform::process::RunResult r = StartRun(*engine, root_, inputs, "Run", "Run").get();
    const fs::path out = root_ / "Run";
    if (!r.ok()) each("the run ended with " + std::to_string(r.exitCode));
    if (!Completed(out / "Run.end", out / "Run.err"))
        each("the engine did not complete without a severe error:\n" + Severe(out / "Run.err"));

    // Each output: of its component's objects as written (per zone of a
    // zone group), or of the key named.
    const std::vector<idfcheck::IdfObject> objects = idfcheck::ParseIdf(a.idf);
    for (size_t k = 0; k < rows.size(); ++k)
        for (const Shown& shown : Outputs(rows[k], placed[k])) {
            std::set<std::string> keys;
            if (!shown.key.empty()) {
                keys.insert(Read(shown.key, placed[k]));
            } else {
                std::vector<std::string> names = shown.of.subs;
                names.push_back(shown.of.name);
                for (const idfcheck::IdfObject& o : objects)
                    for (const std::string& n : names)
                        if (OfZone(o.Name(), n)) keys.insert(o.Name());
            }
            double total = 0;
            bool reported = false;
            for (const std::string& key : keys)
                if (const std::optional<double> t = ColumnTotal(
                        out / "Run.csv", solwick::EngineUpperCase(key) + ":" + shown.output)) {
                    total += *t;
                    reported = true;
                }
            if (debug)
                std::cout << "TOTAL " << shown.cls << " " << shown.output << " " << total << "\n";
            const std::string what = shown.cls + ": ";
            if (!reported)
                faults_.push_back(what + "no \"" + shown.output +
                                  "\" of its object in the results");
            else if (total < shown.least)
                faults_.push_back(what + "its \"" + shown.output + "\" is " +
                                  std::to_string(total) + ", below the " +
                                  std::to_string(shown.least) +
                                  " that shows it working: " + shown.why);
        }
    Report();
}

std::string InputName(const ::testing::TestParamInfo<sweep::Input>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Toolbar, ClassSweep, ::testing::ValuesIn(FirstWays()), InputName);
INSTANTIATE_TEST_SUITE_P(SecondWay, ClassSweep, ::testing::ValuesIn(SecondWays()), InputName);

}  // namespace
