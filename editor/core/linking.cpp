#include "editor/core/linking.h"

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/node_factory.h"
#include "editor/core/node_names.h"
#include "platform/ui/dialogs.h"

namespace plenarium {

namespace {

void InvalidLink() { platform::ui::CurrentDialogs().ShowMessage(Editor().MsgInvalidLink); }

}  // namespace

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
    // A device port that names no property could not carry its node name.
    if (mask == 0 || !from->PortHoldsName(outlet) || !to->PortHoldsName(inlet)) {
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
    if (!from->IsConnector() && !to->IsConnector()) {
        std::string up = from->PortNodeName(outlet);
        std::string old = to->PortNodeName(inlet);
        if (!up.empty()) {
            RenameNodeName(doc, old, up);
            to->SetPortNodeName(inlet, up);
        }
    }
    link->FromNode = from;
    link->ToNode = to;
    link->FromPort = sourcePort;
    link->ToPort = hotPort;
    outlet.Link = link;
    inlet.Link = link;
    link->SetState(osIdle);
    link->SetSelected(true);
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
    std::string restored = link.ToNode->DataName() + "_" + inlet->PortName;
    link.ToNode->SetPortNodeName(*inlet, restored);
    if (shared.empty()) return;
    TSystemDataList& branches = doc.List(Group::Branches);
    for (int i = branches.Count() - 1; i >= 0; --i) {
        std::vector<std::string>& cells = branches.GetItem(i)->Cells;
        for (size_t k = cells.size(); k-- > 0;)
            if (cells[k] == shared) {
                cells[k] = restored;
                break;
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
    int first = -1;
    for (int i = 0; i < doc.Objects.Count(); ++i)
        if (doc.Objects.Items(i)->IsLink()) {
            first = i;
            break;
        }
    if (first < 0) return;
    std::vector<TGraphNode*> nodes;
    for (int i = 0; i < first; ++i) nodes.push_back(static_cast<TGraphNode*>(doc.Objects.Items(i)));

    for (int i = first; i < doc.Objects.Count(); ++i) {
        TGraphObject* obj = doc.Objects.Items(i);
        if (!obj->IsLink()) continue;
        auto* link = static_cast<TGraphLink*>(obj);
        if (link->Points.size() < 2) continue;
        TPoint head = link->Points.front();
        TPoint tail = link->Points.back();
        for (TGraphNode* node : nodes) {
            int port = FindPortAt(*node, PortSide::Outlets, head.X, head.Y);
            if (port >= 0) {
                link->FromNode = node;
                link->FromPort = port;
                break;
            }
        }
        for (TGraphNode* node : nodes) {
            int port = FindPortAt(*node, PortSide::Inlets, tail.X, tail.Y);
            if (port >= 0) {
                link->ToNode = node;
                link->ToPort = port;
                break;
            }
        }
    }
    for (TGraphNode* node : nodes) node->ReattachPortLinks();
}

}  // namespace plenarium
