/*
 * Turns a registered class name into a drawn object owned by the document. The name is resolved to
 * a table row and, where the class has one, a data object; the node is then built, sized and given
 * its ports while a unique_ptr still holds it, and SetState hands it over. Default names are given
 * after that, and the emptied properties come last. Links take a similar path with checked points,
 * and InsertNodeAt wraps node creation in a change of selection.
 */
#include "editor/core/node_factory.h"

#include <stdexcept>
#include <string>

#include "editor/core/document.h"
#include "editor/core/registry.h"

namespace plenarium {

namespace {

// Port positions are absolute, so Left and Top must be set before this runs: with Left 100 and a
// dx that resolves to 20, X is 120.
void LayOutTablePorts(TGraphNode& node, const NodeClassInfo& info, int grid) {
    const NodeClassSpec& spec = info.Spec();
    node.Width = spec.width.Resolve(grid);
    node.Height = spec.height.Resolve(grid);
    node.SetInNum(info.InNum());
    node.SetOutNum(info.OutNum());
    node.Internals.resize(static_cast<size_t>(info.InternalNum()));
    node.PortColors = info.PortColors();
    // Each kind has its own counter, so the table may mix the kinds; the counts set above must
    // cover the entries of each kind.
    size_t in = 0, out = 0, internal = 0;
    for (const PortSpec& p : spec.ports) {
        TNode* port = nullptr;
        switch (p.kind) {
            case PortKind::Inlet:
                port = &node.Inlets[in++];
                break;
            case PortKind::Outlet:
                port = &node.Outlets[out++];
                break;
            case PortKind::Internal:
                node.Internals[internal++].PortName = std::string(p.portName);
                continue;
        }
        port->X = node.Left + p.dx.Resolve(grid);
        port->Y = node.Top + p.dy.Resolve(grid);
        port->PortName = std::string(p.portName);
        port->Medium = p.medium;
    }
}

}  // namespace

TGraphNode* CreateNode(TGraphDocument& doc, std::string_view className, uint8_t mode,
                       const NewNodeValues& values) {
    const RegisteredClass& cls = FindClass(className);
    if (!cls.IsNode())
        throw std::invalid_argument("Class " + std::string(cls.name) + " is not a node class");
    // Tested before the table lookup, so a placeholder without a node table gives null and does
    // not throw.
    if (cls.kind == RegKind::Placeholder) return nullptr;
    const NodeClassInfo* info = FindNodeClassInfo(cls.name);
    if (!info)
        throw std::invalid_argument("Node class " + std::string(cls.name) + " has no node table");
    std::unique_ptr<TDeviceData> data;
    if (!cls.data.empty()) {
        const ClassInfo* desc = cls.Descriptor();
        if (!desc)
            throw std::invalid_argument("Data class " + std::string(cls.data) +
                                        " has no descriptor");
        data = std::make_unique<TDeviceData>(*desc);
    }
    return CreateNode(doc, *info, std::move(data), mode, values);
}

TGraphNode* CreateNode(TGraphDocument& doc, const NodeClassInfo& info,
                       std::unique_ptr<TDeviceData> data, uint8_t mode,
                       const NewNodeValues& values) {
    const NodeClassSpec& spec = info.Spec();
    auto node =
        std::make_unique<TGraphNode>(&doc, std::string(info.Name()), std::move(data), &info);
    node->Left = values.Left;
    node->Top = values.Top;
    const int grid = doc.GridSize;

    switch (spec.multiSide) {
        case MultiSide::Inlets:
            node->Outlets.resize(1);
            node->SetInNum(values.InNum);
            break;
        case MultiSide::Outlets:
            node->Inlets.resize(1);
            node->SetOutNum(values.OutNum);
            break;
        case MultiSide::None:
            LayOutTablePorts(*node, info, grid);
            break;
    }
    if (spec.appliesNewNodeLR) node->SetLR(values.LR);

    TGraphNode* raw = node.release();
    raw->SetState(mode);  // the document's Objects owns it from here
    if (mode == osInserting && !spec.namePrefix.empty()) {
        raw->AssignNodeName(spec.namePrefix);
        if (TDeviceData* d = raw->Data()) {
            // With Text "Unit1" and suffix " Coil" the sub-component is named "Unit1 Coil", so
            // AssignNodeName has to run first.
            for (const SubNameSuffix& sub : spec.subNames)
                d->SetProp(sub.prop, raw->Text + std::string(sub.suffix));
            // Copied after the sub-names are set, so a copy can pick up one of them.
            for (const PropCopy& copy : spec.insertionCopies)
                d->SetProp(copy.to, d->GetProp(copy.from));
        }
    }
    // Runs in every mode and after the copies, so a property listed here is emptied even if a copy
    // has just filled it.
    if (TDeviceData* d = raw->Data())
        for (std::string_view prop : spec.emptiedProps) d->SetProp(prop, "");
    return raw;
}

TGraphLink* CreateLink(TGraphDocument& doc, std::string_view className, uint8_t mode,
                       std::vector<TPoint> points) {
    const RegisteredClass& cls = FindClass(className);
    if (cls.kind != RegKind::Link)
        throw std::invalid_argument("Class " + std::string(cls.name) + " is not a link class");
    // The points are checked before anything is built, so a bad count leaves the document
    // unchanged.
    if (points.size() < 2 || points.size() > static_cast<size_t>(kMaxLinkPoints))
        throw std::invalid_argument("A link needs 2 to " + std::to_string(kMaxLinkPoints) +
                                    " points, not " + std::to_string(points.size()));
    auto link = std::make_unique<TGraphLink>(&doc, std::string(cls.name));
    link->Points = std::move(points);
    link->ComputeSegmentDirs();
    TGraphLink* raw = link.release();
    raw->SetState(mode);
    return raw;
}

TGraphNode* InsertNodeAt(TGraphDocument& doc, TPoint p, std::string_view className) {
    // Happens before creation, so the selection is empty even when a placeholder class gives null
    // below.
    doc.ClearSelection();
    NewNodeValues values{p.X, p.Y, 1, 2, 2};
    if (IsConnectorClass(className)) values.LR = 0;
    TGraphNode* node = CreateNode(doc, className, osInserting, values);
    if (!node) return nullptr;
    node->SetBounds(p.X, p.Y, 0, 0);
    node->SetState(osIdle);
    node->SetSelected(true);
    return node;
}

}  // namespace plenarium
