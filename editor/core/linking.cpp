#include "editor/core/linking.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/name_integrity.h"
#include "editor/core/node_factory.h"
#include "editor/model/nocase.h"
#include "platform/ui/dialogs.h"

namespace plenarium {

namespace {

void InvalidLink() { platform::ui::CurrentDialogs().ShowMessage(Editor().MsgInvalidLink); }

// The links that share their names into the other inlets of `node` holding
// the same property as `inlet` (the zone node's three inlets hold one), in
// port order, those bringing a name only.
std::vector<const TGraphLink*> LinksBeside(const TGraphNode& node, const TNode& inlet) {
    std::vector<const TGraphLink*> links;
    for (const TNode& other : node.Inlets)
        if (&other != &inlet && other.Link && other.PortName == inlet.PortName &&
            other.Link->ToNode == &node && SharesNodeName(*other.Link) &&
            other.Link->FromPortPtr() &&
            !other.Link->FromNode->PortNodeName(*other.Link->FromPortPtr()).empty())
            links.push_back(other.Link);
    return links;
}

// The inlet of `node` by which the air or water leaving `outlet` came in:
// the inlet whose property is named as the outlet's with "Inlet" for
// "Outlet" (a heat exchanger's two streams), else the node's only inlet of
// the outlet's medium. None (-1) for an inlet whose property an outlet
// holds too (a unit passing one node through).
int StreamInlet(const TGraphNode& node, const TNode& outlet) {
    std::string paired = outlet.PortName;
    const size_t at = AsciiLowerCase(paired).find("outlet");
    if (at != std::string::npos) paired.replace(at, 6, "Inlet");
    int found = -1, sameMedium = 0;
    for (int i = 0; i < node.InNum(); ++i) {
        const TNode& in = node.Inlets[static_cast<size_t>(i)];
        if (at != std::string::npos && SameTextAscii(in.PortName, paired)) {
            found = i;
            sameMedium = 1;
            break;
        }
        if (in.Medium & outlet.Medium) {
            found = i;
            ++sameMedium;
        }
    }
    if (sameMedium != 1) return -1;
    for (const TNode& out : node.Outlets)
        if (SameTextAscii(out.PortName, node.Inlets[static_cast<size_t>(found)].PortName))
            return -1;
    return found;
}

// Where the stream leaving `outlet` of `node` enters the drawing: up the
// stream, through devices whose links share their names, the first inlet
// no link reaches. None when the stream cannot be followed that far (a
// connector, an inlet no stream rule finds, `stop` reached).
std::pair<TGraphNode*, TNode*> StreamEntry(TGraphNode& node, const TNode& outlet,
                                           const TGraphNode* stop) {
    TGraphNode* at = &node;
    const TNode* out = &outlet;
    for (int hops = 0; at != stop && hops < 64; ++hops) {
        const int i = StreamInlet(*at, *out);
        if (i < 0) break;
        TNode& in = at->Inlets[static_cast<size_t>(i)];
        if (!at->PortHoldsName(in)) break;
        if (!in.Link) return {at, &in};
        if (!SharesNodeName(*in.Link) || !in.Link->FromPortPtr()) break;
        out = in.Link->FromPortPtr();
        at = in.Link->FromNode;
    }
    return {nullptr, nullptr};
}

// The references to the linked inlet's old name follow it to the upstream
// outlet's. Where it names an outdoor-air node the outlet does not become
// one: the places naming where outdoor air enters keep the name, which an
// air link moves up the stream to the inlet the air now enters by, that
// inlet's references with it.
void RenameLinkedInlet(TGraphDocument& doc, TGraphNode& from, const TNode& outlet,
                       const TGraphNode& to, bool air, const std::string& old,
                       const std::string& up) {
    if (!IsOutdoorAirNode(doc, old)) {
        RenameNodeName(doc, old, up);
        return;
    }
    RenameNodeName(doc, old, up, NodeRefs::ButOutdoorEntry);
    if (!air) return;
    const auto [node, entry] = StreamEntry(from, outlet, &to);
    if (!entry) return;
    const std::string name = node->PortNodeName(*entry);
    if (name == old) return;
    if (IsOutdoorAirNode(doc, name)) {
        // Declared already: the places keep it, once.
        RenameNodeName(doc, old, name, NodeRefs::OutdoorEntry);
        return;
    }
    RenameNodeName(doc, name, old);
    node->SetPortNodeName(*entry, old);
}

// The node list of that name, exactly or else in other letter case, as the
// engine reads names; null when there is none.
TSystemData* NodeListNamed(TGraphDocument& doc, const std::string& name) {
    if (name.empty()) return nullptr;
    TSystemDataList& lists = doc.List(Group::NodeLists);
    for (const auto& list : lists)
        if (list->Name() == name) return list.get();
    for (const auto& list : lists)
        if (SameTextAscii(list->Name(), name)) return list.get();
    return nullptr;
}

// The node names the links beside `inlet` bring, each once.
std::vector<std::string> NamesFedBeside(const TGraphNode& node, const TNode& inlet) {
    std::vector<std::string> names;
    for (const TGraphLink* link : LinksBeside(node, inlet))
        if (const std::string& n = link->FromNode->PortNodeName(*link->FromPortPtr());
            std::find(names.begin(), names.end(), n) == names.end())
            names.push_back(n);
    return names;
}

// A new node list of `nodes` for the inlets of `node`: "<name>_Inlet Nodelist",
// numbered after when another list bears that name; its name.
std::string MakeInletNodeList(TGraphDocument& doc, const TGraphNode& node,
                              std::vector<std::string> nodes) {
    const std::string stem = InletNodeListName(node.DataName());
    std::string name = stem;
    for (int n = 2; NodeListNamed(doc, name); ++n) name = stem + std::to_string(n);
    auto list = CreateSystemData("TNodeList", &doc);
    list->SetName(name);
    list->Cells = std::move(nodes);
    doc.List(Group::NodeLists).Add(std::move(list));
    return name;
}

// A mixed-air setpoint manager names the inlet and outlet of its fan: the
// inlet follows a link into the fan, whose outlet it names.
void FollowFanInlet(TGraphDocument& doc, const TGraphNode& fan, const TNode& inlet,
                    const std::string& name) {
    for (const TNode& out : fan.Outlets) {
        if (!fan.PortHoldsName(out) || fan.PortNodeName(out).empty()) continue;
        const int in = StreamInlet(fan, out);
        if (in < 0 || &fan.Inlets[static_cast<size_t>(in)] != &inlet) continue;
        for (const auto& m : doc.List(Group::SetPointManagers))
            if (m->ClassName() == "TSetPointManager_MixedAir" &&
                m->GetProp("FanOutletNodeName") == fan.PortNodeName(out))
                m->SetProp("FanInletNodeName", name);
    }
}

// Whether a branch row names the node or one of its sub-components.
bool OnABranch(TGraphDocument& doc, const TGraphNode& node) {
    for (const auto& branch : doc.List(Group::Branches)) {
        const std::vector<std::string>& columns = branch->Columns();
        const auto at = std::find(columns.begin(), columns.end(), "ComName");
        if (at == columns.end()) continue;
        const size_t width = columns.size(), column = static_cast<size_t>(at - columns.begin());
        for (size_t c = column; c < branch->Cells.size(); c += width) {
            const std::string& cell = branch->Cells[c];
            if (cell.empty()) continue;
            if (cell == node.DataName()) return true;
            for (size_t s = 0; s < node.SubNameProps().size(); ++s)
                if (cell == node.SubName(s)) return true;
        }
    }
    return false;
}

// A component on no branch, its air linked in from one component and out to
// the next of a branch, stands there: its row goes in between theirs, with
// the control type of the row after it.
void TakeBranchPlace(TGraphDocument& doc, const TGraphNode& node) {
    if (node.IsConnector() || !node.Data() || node.Data()->Info().nameIsReference ||
        node.DataName().empty() || OnABranch(doc, node))
        return;
    for (const TNode& out : node.Outlets) {
        if (out.Medium != mdAir || !out.Link || !SharesNodeName(*out.Link)) continue;
        const int i = StreamInlet(node, out);
        if (i < 0) continue;
        const TNode& in = node.Inlets[static_cast<size_t>(i)];
        if (in.Medium != mdAir || !in.Link || !SharesNodeName(*in.Link)) continue;
        const std::string& inName = node.PortNodeName(in);
        const std::string& outName = node.PortNodeName(out);
        if (inName.empty() || outName.empty()) continue;
        for (const auto& branch : doc.List(Group::Branches)) {
            const std::vector<std::string>& columns = branch->Columns();
            auto column = [&columns](const char* name) {
                return static_cast<size_t>(std::find(columns.begin(), columns.end(), name) -
                                           columns.begin());
            };
            const size_t width = columns.size(), type = column("ComType"), name = column("ComName"),
                         inlet = column("InletNode"), outlet = column("OutletNode"),
                         control = column("ControlType");
            if (std::max({type, name, inlet, outlet, control}) >= width) continue;
            std::vector<std::string>& cells = branch->Cells;
            for (size_t row = width; row + width <= cells.size(); row += width) {
                if (cells[row - width + outlet] != inName || cells[row + inlet] != outName)
                    continue;
                std::vector<std::string> put(width);
                put[type] = doc.Names.IdfTypeOfClass(node.ClassName());
                put[name] = node.DataName();
                put[inlet] = inName;
                put[outlet] = outName;
                put[control] = cells[row + control];
                cells.insert(cells.begin() + static_cast<long>(row), put.begin(), put.end());
                return;
            }
        }
    }
}

}  // namespace

std::string InletNodeListName(const std::string& nodeName) { return nodeName + "_Inlet Nodelist"; }

void CarryThrough(TGraphNode& node, const TNode& inlet, const std::string& name,
                  const std::string* only) {
    TGraphNode* at = &node;
    const TNode* in = &inlet;
    for (int hops = 0; at && in && hops < 64; ++hops) {
        TGraphNode* next = nullptr;
        const TNode* nextInlet = nullptr;
        for (const TNode& out : at->Outlets) {
            if (in->PortName.empty() || out.PortName != in->PortName || !out.Link ||
                !SharesNodeName(*out.Link))
                continue;
            TNode* down = out.Link->ToPortPtr();
            TGraphNode& to = *out.Link->ToNode;
            if (!down || !to.PortHoldsName(*down)) continue;
            const std::string& held = to.PortNodeName(*down);
            // An inlet naming a node list keeps it; the list's row follows.
            if (TSystemData* list = to.Owner() ? NodeListNamed(*to.Owner(), held) : nullptr) {
                if (only) std::replace(list->Cells.begin(), list->Cells.end(), *only, name);
                continue;
            }
            if (only && held != *only) continue;
            to.SetPortNodeName(*down, name);
            next = &to;
            nextInlet = down;
        }
        at = next;
        in = nextInlet;
    }
}

TGraphLink* LinkPorts(TGraphDocument& doc, TGraphNode* from, int sourcePort, TGraphNode* to,
                      int hotPort, std::vector<TPoint> points) {
    if (!from || !to || from == to) return nullptr;
    if (sourcePort < 0 || sourcePort >= from->OutNum() || hotPort < 0 || hotPort >= to->InNum())
        return nullptr;
    TNode& outlet = from->Outlets[static_cast<size_t>(sourcePort)];
    TNode& inlet = to->Inlets[static_cast<size_t>(hotPort)];
    if (outlet.Link || inlet.Link) return nullptr;
    if (from->IsConnector() && to->IsConnector()) {
        InvalidLink();
        return nullptr;
    }
    uint8_t mask = outlet.Medium & inlet.Medium;
    // An air link shares its node name, which a device port naming no
    // property cannot hold; a water link shares none.
    if (mask == 0 ||
        (mask == mdAir && (!from->PortHoldsName(outlet) || !to->PortHoldsName(inlet)))) {
        InvalidLink();
        return nullptr;
    }

    if (points.size() < 2) {
        std::vector<TPoint> ends{{outlet.X, outlet.Y}};
        ends.insert(ends.end(), points.begin(), points.end());
        ends.push_back({inlet.X, inlet.Y});
        points = std::move(ends);
    }
    bool air = mask == mdAir;
    TGraphLink* link =
        CreateLink(doc, air ? "TAirLink" : "TGraphLink", osInserting, std::move(points));
    const bool shares = !from->IsConnector() && !to->IsConnector();
    if (const std::string up = shares ? from->PortNodeName(outlet) : std::string(); !up.empty()) {
        const std::string old = to->PortNodeName(inlet);
        if (TSystemData* list = NodeListNamed(doc, old)) {
            // The inlet names a node list (a zone's inlets): the outlet joins
            // the nodes it holds.
            if (std::find(list->Cells.begin(), list->Cells.end(), up) == list->Cells.end())
                list->Cells.push_back(up);
        } else if (std::vector<std::string> fed = NamesFedBeside(*to, inlet); !fed.empty()) {
            // Another link feeds the property: both feed it through a node
            // list, and the old name stays that link's.
            fed.push_back(up);
            to->SetPortNodeName(inlet, MakeInletNodeList(doc, *to, std::move(fed)));
        } else {
            RenameLinkedInlet(doc, *from, outlet, *to, mask == mdAir, old, up);
            to->SetPortNodeName(inlet, up);
            CarryThrough(*to, inlet, up, old.empty() ? nullptr : &old);
        }
        FollowFanInlet(doc, *to, inlet, up);
    }
    link->FromNode = from;
    link->ToNode = to;
    link->FromPort = sourcePort;
    link->ToPort = hotPort;
    outlet.Link = link;
    inlet.Link = link;
    link->SetState(osIdle);
    link->SetSelected(true);
    doc.Vacancies.Linked(doc, *link);
    if (shares && air) {
        TakeBranchPlace(doc, *from);
        TakeBranchPlace(doc, *to);
    }
    return link;
}

bool SharesNodeName(const TGraphLink& link) {
    return link.FromNode && link.ToNode && !link.FromNode->IsConnector() &&
           !link.ToNode->IsConnector();
}

void RestoreLinkedNames(TGraphDocument& doc, const TGraphLink& link) {
    TNode* outlet = link.FromPortPtr();
    TNode* inlet = link.ToPortPtr();
    if (!outlet || !inlet || !link.ToNode->PortHoldsName(*inlet)) return;
    std::string shared = link.FromNode->PortNodeName(*outlet);
    if (TSystemData* list = NodeListNamed(doc, link.ToNode->PortNodeName(*inlet))) {
        // The inlet's node list loses the link's node; a Delete of either
        // end takes its names itself.
        if (!shared.empty() && link.FromNode->State != osDeleting &&
            link.ToNode->State != osDeleting)
            if (const auto at = std::find(list->Cells.rbegin(), list->Cells.rend(), shared);
                at != list->Cells.rend())
                list->Cells.erase(std::next(at).base());
        return;
    }
    if (const auto beside = LinksBeside(*link.ToNode, *inlet); !beside.empty()) {
        // Another link still feeds the property: it takes that link's name.
        const TGraphLink& other = *beside.front();
        link.ToNode->SetPortNodeName(*inlet, other.FromNode->PortNodeName(*other.FromPortPtr()));
        return;
    }
    std::string restored = link.ToNode->DataName() + "_" + inlet->PortName;
    // A port its class leaves unnamed (a tower's outdoor-air inlet, which
    // the engine takes only as an outdoor air node) goes back to empty.
    if (const NodeClassInfo* info = link.ToNode->ClassInfo()) {
        const auto& emptied = info->Spec().emptiedProps;
        if (std::find(emptied.begin(), emptied.end(), inlet->PortName) != emptied.end())
            restored.clear();
    }
    link.ToNode->SetPortNodeName(*inlet, restored);
    CarryThrough(*link.ToNode, *inlet, restored, shared.empty() ? nullptr : &shared);
    if (shared.empty()) return;
    // The downstream inlet's cell, the last of each branch: the upstream
    // outlet keeps the shared name, and so does its cell.
    TSystemDataList& branches = doc.List(Group::Branches);
    for (int i = branches.Count() - 1; i >= 0; --i) {
        TSystemData& branch = *branches.GetItem(i);
        const std::vector<std::string>& columns = branch.Columns();
        const auto inletColumn = std::find(columns.begin(), columns.end(), "InletNode");
        if (inletColumn == columns.end()) continue;
        const size_t width = columns.size();
        const size_t column = static_cast<size_t>(inletColumn - columns.begin());
        std::vector<std::string>& cells = branch.Cells;
        for (size_t row = cells.size() / width; row-- > 0;) {
            std::string& inlet = cells[row * width + column];
            if (inlet == shared) {
                inlet = restored;
                break;
            }
        }
    }
}

int FindPortAt(const TGraphNode& node, PortSide side, int x, int y) {
    const std::vector<TNode>& ports = side == PortSide::Inlets ? node.Inlets : node.Outlets;
    for (size_t i = 0; i < ports.size(); ++i)
        if (ports[i].X == x && ports[i].Y == y) return static_cast<int>(i);
    return -1;
}

void AttachLinksToPorts(TGraphDocument& doc) {
    // Every node, in drawing order: a file may hold links before nodes (its
    // groups in another order), and a link still attaches to a later node.
    int first = -1;
    std::vector<TGraphNode*> nodes;
    for (int i = 0; i < doc.Objects.Count(); ++i) {
        TGraphObject* obj = doc.Objects.Items(i);
        if (!obj->IsLink())
            nodes.push_back(static_cast<TGraphNode*>(obj));
        else if (first < 0)
            first = i;
    }
    if (first < 0) return;

    // The first node, in drawing order, with a port at a position, and the
    // first such port of it: one look-up per link end.
    struct PortRef {
        TGraphNode* node;
        int port;
    };
    auto key = [](int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    };
    std::unordered_map<uint64_t, PortRef> outlets, inlets;
    for (TGraphNode* node : nodes) {
        for (int k = 0; k < node->OutNum(); ++k)
            outlets.emplace(key(node->Outlets[k].X, node->Outlets[k].Y), PortRef{node, k});
        for (int k = 0; k < node->InNum(); ++k)
            inlets.emplace(key(node->Inlets[k].X, node->Inlets[k].Y), PortRef{node, k});
    }
    for (int i = first; i < doc.Objects.Count(); ++i) {
        TGraphObject* obj = doc.Objects.Items(i);
        if (!obj->IsLink()) continue;
        auto* link = static_cast<TGraphLink*>(obj);
        if (link->Points.size() < 2) continue;
        const TPoint head = link->Points.front();
        const TPoint tail = link->Points.back();
        if (auto it = outlets.find(key(head.X, head.Y)); it != outlets.end()) {
            link->FromNode = it->second.node;
            link->FromPort = it->second.port;
        }
        if (auto it = inlets.find(key(tail.X, tail.Y)); it != inlets.end()) {
            link->ToNode = it->second.node;
            link->ToPort = it->second.port;
        }
    }
    // Each port takes the last link in drawing order that ends at it; an
    // earlier one there loses that end.
    for (TGraphNode* node : nodes) {
        for (TNode& p : node->Inlets) p.Link = nullptr;
        for (TNode& p : node->Outlets) p.Link = nullptr;
    }
    for (int i = first; i < doc.Objects.Count(); ++i) {
        TGraphObject* obj = doc.Objects.Items(i);
        if (!obj->IsLink()) continue;
        auto* link = static_cast<TGraphLink*>(obj);
        TGraphNode* to = link->ToNode;
        if (TGraphNode* from = link->FromNode) {
            if (link->FromPort >= 0 && link->FromPort < from->OutNum()) {
                TNode& port = from->Outlets[static_cast<size_t>(link->FromPort)];
                if (port.Link && port.Link != link) port.Link->FromNode = nullptr;
                port.Link = link;
            }
            if (to == from) continue;  // a link from a node to itself keeps its outlet only
        }
        if (to && link->ToPort >= 0 && link->ToPort < to->InNum()) {
            TNode& port = to->Inlets[static_cast<size_t>(link->ToPort)];
            if (port.Link && port.Link != link) port.Link->ToNode = nullptr;
            port.Link = link;
        }
    }
}

}  // namespace plenarium
