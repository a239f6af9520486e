/*
 * Implements the drawn nodes and links and the list that holds them. SetState drives their life:
 * inserting and loading put an object into the document's Objects, while deleting detaches it,
 * takes it out and frees it. A port points to its link, and the link points back with a node
 * pointer and a port index, so both sides must be changed together. Ports store absolute
 * positions: a node that moves or gets another port count places its ports first and then lets the
 * links take over the new end points.
 */
#include "editor/core/graph_objects.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <unordered_set>

#include "editor/core/document.h"
#include "editor/core/linking.h"
#include "editor/core/registry.h"

namespace plenarium {

namespace {

// The name getters return references, so "no name" and "no list" need objects that outlive the
// call.
const std::string kEmpty;
const std::vector<std::string> kNone;

TGraphDocument& RequireOwner(TGraphDocument* owner) {
    if (!owner) throw std::logic_error("A drawn object without document cannot change state");
    return *owner;
}

// The class specification decides when there is one. Without it a non-connector is a device, the
// three classes listed below are mixers, and a connector of another class counts as a splitter.
PortNaming NamingOf(const TGraphNode& node) {
    if (const NodeClassInfo* info = node.ClassInfo()) return info->Spec().naming;
    if (!node.IsConnector()) return PortNaming::Device;
    const std::string& cls = node.ClassName();
    if (SameTextAscii(cls, "TMixer") || SameTextAscii(cls, "TZoneMixer") ||
        SameTextAscii(cls, "TZoneReturnPlenum"))
        return PortNaming::Mixer;
    return PortNaming::Splitter;
}

}  // namespace

// ---- TGraphObject ----

TGraphObject::TGraphObject(TGraphDocument* owner, std::string className, bool isLink)
    : owner_(owner), className_(std::move(className)), isLink_(isLink) {
    if (owner_) Font = owner_->Font;
}

int TGraphObject::GridSize() const { return owner_ ? owner_->GridSize : 16; }

void TGraphObject::SetState(uint8_t value) {
    // Stored before Objects.Add, which reads it: an object being loaded is added without a
    // notification, and Changed asks for no refresh. Loading also leaves the document's Modified
    // flag alone, unlike inserting.
    State = value;
    switch (value) {
        case osInserting: {
            TGraphDocument& doc = RequireOwner(owner_);
            doc.Objects.Add(this);
            doc.Modified = true;
            InitGeometry();
            break;
        }
        case osLoading:
            RequireOwner(owner_).Objects.Add(this);
            InitGeometry();
            break;
        default:
            break;
    }
}

void TGraphObject::SetText(std::string value) {
    if (value == Text) return;
    Text = std::move(value);
    Changed();
}

void TGraphObject::SetSelected(bool value) {
    if (value == Selected) return;
    Selected = value;
    Changed();
    if (!owner_) return;
    // Keeps the document's Selection list in step with the flag. Writing Selected directly would
    // leave the list out of date.
    if (value)
        owner_->Selection.Add(this);
    else
        owner_->Selection.Remove(this);
}

void TGraphObject::SetDragging(bool value) {
    if (value == Dragging) return;
    Dragging = value;
    Changed();
}

void TGraphObject::Changed() {
    if (owner_ && State != osLoading) owner_->RefreshPending = true;
}

// ---- TGraphNode ----

TGraphNode::TGraphNode(TGraphDocument* owner, std::string className,
                       std::unique_ptr<TDeviceData> data, const NodeClassInfo* info)
    : TGraphObject(owner, std::move(className), false),
      data_(std::move(data)),
      info_(info),
      isConnector_(IsConnectorClass(ClassName())) {
    Pen = {RGB(0, 0, 0), info_ ? info_->Spec().penWidth : 1};
    BrushColor = kNodeGrey;
}

const std::string& TGraphNode::DataName() const { return data_ ? data_->Name() : kEmpty; }

const std::vector<std::string>& TGraphNode::SubNameProps() const {
    return data_ ? data_->Info().subNameProps : kNone;
}

const std::vector<std::string>& TGraphNode::SubIdfTypes() const {
    return data_ ? data_->Info().subIdfTypes : kNone;
}

const std::string& TGraphNode::SubName(size_t i) const {
    const std::vector<std::string>& props = SubNameProps();
    // Without data SubNameProps is empty, so this test also returns before data_ is used.
    if (i >= props.size()) return kEmpty;
    const std::string* v = data_->FindProp(props[i]);
    return v ? *v : kEmpty;
}

const std::string& TGraphNode::PortNodeName(const TNode& port) const {
    // PortName has two meanings. On a connector it is the node name itself; on a device it is the
    // name of the data property that holds the node name.
    if (isConnector_) return port.PortName;
    if (!data_) return kEmpty;
    const std::string* v = data_->FindProp(port.PortName);
    return v ? *v : kEmpty;
}

bool TGraphNode::PortHoldsName(const TNode& port) const {
    if (isConnector_) return true;
    return data_ && data_->HasProp(port.PortName);
}

bool TGraphNode::SetPortNodeName(TNode& port, std::string value) {
    if (isConnector_) {
        port.PortName = std::move(value);
        return true;
    }
    // A device whose data lacks the property is left unchanged and the caller gets false, so no
    // new property is created here.
    if (!PortHoldsName(port)) return false;
    data_->SetProp(port.PortName, std::move(value));
    return true;
}

NodeBox TGraphNode::Box() const { return {BodyRect(), LR, GridSize(), InNum(), OutNum()}; }

// The side that can have many ports goes through Relayout, which keeps links and places the ports.
// The other path only resizes: it accepts 0, gives new ports no position and does not look at the
// links of ports it drops.
void TGraphNode::SetInNum(int value) {
    if (info_ && info_->Spec().multiSide == MultiSide::Inlets)
        Relayout(MultiSide::Inlets, value);
    else
        Inlets.resize(static_cast<size_t>(std::max(value, 0)));
}

void TGraphNode::SetOutNum(int value) {
    if (info_ && info_->Spec().multiSide == MultiSide::Outlets)
        Relayout(MultiSide::Outlets, value);
    else
        Outlets.resize(static_cast<size_t>(std::max(value, 0)));
}

// Changes the port count on the variable side and lays the whole node out again. It reads info_
// without a test, so callers must have checked it, as SetInNum and SetOutNum do.
void TGraphNode::Relayout(MultiSide side, int value) {
    value = std::clamp(value, 1, kMaxConnectorPorts);
    std::vector<TNode>& multi = side == MultiSide::Inlets ? Inlets : Outlets;
    if (static_cast<int>(multi.size()) == value) return;

    std::vector<TGraphLink*> linked;
    // Links are collected in port order and handed out again from port 0, which closes gaps. With
    // four inlets linked at 0 and 3 and a new count of 2, the second link's ToPort goes from 3 to
    // 1.
    for (const TNode& p : multi)
        if (p.Link) linked.push_back(p.Link);
    // Links beyond the new count have no port to go to; the connector
    // editors never ask for fewer ports than are linked.
    if (static_cast<int>(linked.size()) > value) value = static_cast<int>(linked.size());

    const NodeClassSpec& spec = info_->Spec();
    int oldWidth = Width;
    int oldHeight = Height;
    // Must precede the layout call, which gets its counts from the port vectors.
    multi.resize(static_cast<size_t>(value));
    PortLayout lay = spec.layout(InNum(), OutNum(), GridSize());
    // The place step below indexes the offsets by port number, so a layout with fewer entries
    // would be read past its end.
    if (lay.inlets.size() != Inlets.size() || lay.outlets.size() != Outlets.size())
        throw std::logic_error("Node class " + ClassName() + ": layout does not match its ports");
    Width = lay.width;
    Height = lay.height;

    TColor color = spec.portColors.empty() ? MediumColor(spec.multiMedium) : spec.portColors[0];
    PortColors.assign(static_cast<size_t>(value), color);
    for (TNode& p : Inlets) p.Medium = spec.multiMedium;
    for (TNode& p : Outlets) p.Medium = spec.multiMedium;
    // Both directions are rewritten together: the port's Link and the link's port index. The loop
    // also clears Link on the ports after the last linked one, which may still hold a link that
    // has moved down.
    for (size_t k = 0; k < multi.size(); ++k) {
        multi[k].Link = k < linked.size() ? linked[k] : nullptr;
        if (k < linked.size()) {
            if (side == MultiSide::Inlets)
                linked[k]->ToPort = static_cast<int>(k);
            else
                linked[k]->FromPort = static_cast<int>(k);
        }
    }
    bool mirrored = IsMirrored();
    auto place = [&](std::vector<TNode>& ports, const std::vector<TPoint>& offsets) {
        for (size_t i = 0; i < ports.size(); ++i) {
            ports[i].X = Left + offsets[i].X;
            ports[i].Y = Top + offsets[i].Y;
            if (mirrored) ports[i].X = MirrorX(ports[i].X);
        }
    };
    place(Inlets, lay.inlets);
    place(Outlets, lay.outlets);
    // Comes last because the links look up their port by the index and position set above. With dx
    // and dy at 0 this does not count as a move, so each attached link is updated.
    BoundsChanged(0, 0, Width - oldWidth, Height - oldHeight);
}

// Applies the position only; Width and Height stay as they are. The document sees the request
// before it is compared with the current position.
void TGraphNode::SetBounds(int left, int top, int width, int height) {
    if (TGraphDocument* doc = Owner()) doc->DoCanMoveResizeNode(*this, left, top, width, height);
    if (left == Left && top == Top) return;
    int dx = left - Left;
    int dy = top - Top;
    Left = left;
    Top = top;
    // Port positions are absolute, so they shift by the same amount as the body, and this has to
    // happen before BoundsChanged makes the links read them.
    for (TNode& p : Outlets) p.X += dx, p.Y += dy;
    for (TNode& p : Inlets) p.X += dx, p.Y += dy;
    BoundsChanged(dx, dy, 0, 0);
    Changed();
}

void TGraphNode::BoundsChanged(int dx, int dy, int dw, int dh) {
    // On a plain move, a link whose both ends move with the selection is
    // moved as a whole. Ports laid out anew (port count, orientation) move
    // alone, so every attached link end follows them.
    const bool moving = (dx != 0 || dy != 0) && dw == 0 && dh == 0;
    for (TNode& p : Inlets) {
        TGraphLink* link = p.Link;
        // Only a link that is selected together with the node at its other end is skipped. If the
        // link itself is not selected, its end follows this node even when both nodes move.
        if (link && !(moving && link->Selected && link->FromNode && link->FromNode->Selected))
            link->UpdateEndPoints();
    }
    for (TNode& p : Outlets) {
        TGraphLink* link = p.Link;
        if (link && !(moving && link->Selected && link->ToNode && link->ToNode->Selected))
            link->UpdateEndPoints();
    }
}

void TGraphNode::PlacePipePorts() {
    if (Inlets.empty() || Outlets.empty()) return;
    TPoint in;
    TPoint out;
    // Offsets are from the top-left corner, with Y growing downwards. The direction from inlet to
    // outlet is leftwards for 0, rightwards for 1, down for 2 and up for 3, and the ports are 80
    // apart in each case. With Left at 100 and LR 1, the inlet is at X 84 and the outlet at 164.
    switch (LR) {
        case 0:
            in = {64, 0}, out = {-16, 0};
            break;
        case 1:
            in = {-16, 0}, out = {64, 0};
            break;
        case 2:
            in = {16, -32}, out = {16, 48};
            break;
        case 3:
            in = {16, 48}, out = {16, -32};
            break;
        default:
            return;
    }
    Inlets[0].X = Left + in.X, Inlets[0].Y = Top + in.Y;
    Outlets[0].X = Left + out.X, Outlets[0].Y = Top + out.Y;
}

void TGraphNode::SetLR(int value) {
    // A pipe has four directions; any other value (a damaged file) is taken
    // as the designed one, so the segment keeps its ports and its region.
    if (IsPipe() && (value < 0 || value > 3)) value = 1;
    if (value == LR) return;
    // Two values of one state (connectors: 1 and -1; others: 0, -2, 2, ...)
    // lay the ports out alike.
    const bool wasMirrored = IsMirrored();
    LR = value;
    if (IsPipe()) {
        PlacePipePorts();
        BoundsChanged(0, 0, 0, 0);
        return;
    }
    // The code below reflects the ports from where they are now, so running it without a real
    // change of state would turn them the wrong way.
    if (wasMirrored == IsMirrored()) return;
    if (info_ && info_->Spec().orientation == Orientation::Flip) {
        // Ports above and below the body swap places.
        for (TNode& p : Inlets) p.Y = 2 * Top + Height - p.Y;
        for (TNode& p : Outlets) p.Y = 2 * Top + Height - p.Y;
        BoundsChanged(0, 0, 0, 0);
        return;
    }
    for (TNode& p : Inlets) p.X = MirrorX(p.X);
    for (TNode& p : Outlets) p.X = MirrorX(p.X);
}

bool TGraphNode::HasLinks() const {
    for (const TNode& p : Inlets)
        if (p.Link) return true;
    for (const TNode& p : Outlets)
        if (p.Link) return true;
    return false;
}

TRect TGraphNode::GetMarkerRect(int marker) const {
    int r = Left + Width;
    int b = Top + Height;
    int mx = Left + Width / 2;
    int my = Top + Height / 2;
    // Markers 1..8: left, right, top and bottom middles, then the corners
    // top-left, top-right, bottom-left, bottom-right.
    static constexpr int kX[] = {0, 2, 1, 1, 0, 2, 0, 2};  // 0 left, 1 middle, 2 right
    static constexpr int kY[] = {1, 1, 0, 2, 0, 0, 2, 2};  // 0 top, 1 middle, 2 bottom
    // Marker numbers start at 1 and the tables at 0. Marker 6 reads entry 5, which is column 2 and
    // row 0, the top-right corner. A number outside 1 to 8 gives an empty rectangle.
    if (marker < 1 || marker > 8) return {};
    const int xs[] = {Left, mx, r};
    const int ys[] = {Top, my, b};
    const TPoint at{xs[kX[marker - 1]], ys[kY[marker - 1]]};
    int size = Owner() ? Owner()->MarkerSize : 3;
    return TRect{at.X, at.Y, at.X, at.Y}.Inflated(size);
}

TRect TGraphNode::GetBoundsRect() const {
    // The class's own function wins; otherwise the bounds are the body extended by one unit on
    // each side.
    if (info_ && info_->Spec().bounds) return info_->Spec().bounds(Box());
    return {Left - 1, Top - 1, Left + Width + 1, Top + Height + 1};
}

bool TGraphNode::ContainsPoint(int x, int y) const {
    if (!Visible) return false;
    // A class may define its own clickable shape; without one the body rectangle is used.
    if (info_ && info_->Spec().region) return info_->Spec().region(Box(), {x, y});
    return BodyRect().Contains({x, y});
}

THit TGraphNode::HitTest(int x, int y) { return {ContainsPoint(x, y) ? htNode : htNone, -1}; }

// Gives the node the prefix with the lowest number from 1 for which neither the name nor the port
// and sub-component names made from it are in use, then writes those names. The ports, and the
// data if the node has any, must already be there, because the names are derived from them.
void TGraphNode::AssignNodeName(std::string_view prefix) {
    // Letter case aside, as the engine compares names.
    std::unordered_set<std::string> taken, takenPorts;
    // Only names that begin with the prefix can clash with a name it gives.
    const std::string lowPrefix = AsciiLowerCase(prefix);
    auto keep = [&](std::unordered_set<std::string>& set, const std::string& n) {
        // Compares in lower case: with the prefix "Fan", "FAN3_x" is kept and "Pump1_x" is
        // dropped.
        if (n.size() >= lowPrefix.size() &&
            AsciiLowerCase(n.substr(0, lowPrefix.size())) == lowPrefix)
            set.insert(AsciiLowerCase(n));
    };
    if (Owner())
        for (const TGraphObject* obj : Owner()->Objects) {
            // Runs before the test that skips this node, so if the node is already in Objects its
            // present text counts as taken. Links count with their text too.
            taken.insert(AsciiLowerCase(obj->Text));
            if (obj == this || obj->IsLink()) continue;
            const auto& node = static_cast<const TGraphNode&>(*obj);
            // Nodes of the classes with this prefix hold the names it gives.
            if (node.ClassInfo() != info_ &&
                (!node.ClassInfo() || node.ClassInfo()->Spec().namePrefix != prefix))
                continue;
            for (const auto* ports : {&node.Inlets, &node.Outlets, &node.Internals})
                for (const TNode& p : *ports) keep(takenPorts, node.PortNodeName(p));
            // Sub-component names share the set with the object texts, so a new name cannot equal
            // one of them either.
            for (size_t i = 0; i < node.SubNameProps().size(); ++i) keep(taken, node.SubName(i));
        }
    const PortNaming naming = NamingOf(*this);
    // The port node and sub-component names a name gives; a renamed node
    // keeps those of its default name, which a new node must not take again.
    auto portNamesFree = [&](const std::string& name) {
        auto free = [&](const std::string& n) { return !takenPorts.count(AsciiLowerCase(n)); };
        // Tests exactly the names the switch below assigns. A mixer with two inlets needs
        // name_OutletNode, name_InletNode1 and name_InletNode2 to be free; a splitter swaps the
        // roles.
        if (naming == PortNaming::Mixer || naming == PortNaming::Splitter) {
            const bool mixer = naming == PortNaming::Mixer;
            const auto& many = mixer ? Inlets : Outlets;
            if (!free(name + (mixer ? "_OutletNode" : "_InletNode"))) return false;
            for (size_t i = 0; i < many.size(); ++i)
                if (!free(name + (mixer ? "_InletNode" : "_OutletNode") + std::to_string(i + 1)))
                    return false;
            return true;
        }
        // With no data there is no property to hold port names, so only the node's text has to be
        // unique.
        if (!data_) return true;
        if (info_)
            for (const SubNameSuffix& sub : info_->Spec().subNames)
                if (taken.count(AsciiLowerCase(name + std::string(sub.suffix)))) return false;
        for (const auto* ports : {&Inlets, &Outlets, &Internals})
            for (const TNode& p : *ports)
                if (data_->HasProp(p.PortName) && !free(name + "_" + p.PortName)) return false;
        return true;
    };
    std::string name;
    // Ends because the sets are finite. If "Fan1" is in use as a text and a renamed node still
    // holds port names starting with "Fan2_", and they match this node's, the result is "Fan3".
    for (int n = 1;; ++n) {
        name = std::string(prefix) + std::to_string(n);
        if (!taken.count(AsciiLowerCase(name)) && portNamesFree(name)) break;
    }
    SetText(name);

    switch (naming) {
        // For mixers and splitters the node names go straight into PortName. The single port gets
        // no number and the ports of the other side are numbered from 1.
        case PortNaming::Mixer:
            if (!Outlets.empty()) Outlets[0].PortName = name + "_OutletNode";
            for (size_t i = 0; i < Inlets.size(); ++i)
                Inlets[i].PortName = name + "_InletNode" + std::to_string(i + 1);
            return;
        case PortNaming::Splitter:
            if (!Inlets.empty()) Inlets[0].PortName = name + "_InletNode";
            for (size_t i = 0; i < Outlets.size(); ++i)
                Outlets[i].PortName = name + "_OutletNode" + std::to_string(i + 1);
            return;
        case PortNaming::Device:
            break;
    }
    if (!data_) return;
    data_->SetName(name);
    auto names = [&](std::vector<TNode>& ports) {
        // Here PortName is the key and stays unchanged; the value becomes the node's name, an
        // underscore and that key. Ports without a matching property are passed over.
        for (auto it = ports.rbegin(); it != ports.rend(); ++it)
            if (data_->HasProp(it->PortName))
                data_->SetProp(it->PortName, name + "_" + it->PortName);
    };
    names(Inlets);
    names(Outlets);
    names(Internals);
}

void TGraphNode::SetState(uint8_t value) {
    if (value != osDeleting) {
        TGraphObject::SetState(value);
        return;
    }
    State = value;
    TGraphDocument& doc = RequireOwner(Owner());
    doc.Modified = true;
    // Takes the node out of the document's Selection list while it still exists; otherwise the
    // list would keep a pointer to freed memory.
    SetSelected(false);
    doc.Vacancies.NodeDeleting(*this);
    // The links go before the node because their own deletion reaches this node's ports through
    // FromNode and ToNode. Each deleted link also clears the port's Link, so a link that starts
    // and ends on this node is not deleted twice.
    for (size_t i = Inlets.size(); i-- > 0;)
        if (TGraphLink* link = Inlets[i].Link) link->SetState(osDeleting);
    for (size_t i = Outlets.size(); i-- > 0;)
        if (TGraphLink* link = Outlets[i].Link) link->SetState(osDeleting);
    // The callback is optional and runs while the node can still be read.
    if (doc.RemoveNodeReferences) doc.RemoveNodeReferences(*this);
    // No member may be used after this line. The same holds at the end of the link's deletion.
    doc.Objects.Remove(this);  // frees this node
}

// ---- TGraphLink ----

TGraphLink::TGraphLink(TGraphDocument* owner, std::string className)
    : TGraphObject(owner, std::move(className), true) {
    Pen = {IsAirLink() ? kAirColor : RGB(0, 0, 0), 2};
}

TNode* TGraphLink::FromPortPtr() const {
    // Covers a free end as well as an index beyond the current ports. The pointer returned leads
    // into the node's port vector and is valid only until that vector is resized.
    if (!FromNode || FromPort < 0 || FromPort >= FromNode->OutNum()) return nullptr;
    return &FromNode->Outlets[static_cast<size_t>(FromPort)];
}

TNode* TGraphLink::ToPortPtr() const {
    if (!ToNode || ToPort < 0 || ToPort >= ToNode->InNum()) return nullptr;
    return &ToNode->Inlets[static_cast<size_t>(ToPort)];
}

void TGraphLink::ComputeSegmentDirs() {
    auto dir = [](TPoint a, TPoint b) -> uint8_t {
        // 1 means horizontal, 2 vertical and 0 slanted. Two equal points count as horizontal
        // because Y is tested first.
        if (a.Y == b.Y) return 1;
        if (a.X == b.X) return 2;
        return 0;
    };
    size_t n = Points.size();
    FirstSegmentDir = n >= 2 ? dir(Points[0], Points[1]) : 0;
    LastSegmentDir = n >= 2 ? dir(Points[n - 2], Points[n - 1]) : 0;
}

void TGraphLink::UpdateEndPoints() {
    TNode* out = FromPortPtr();
    TNode* in = ToPortPtr();
    size_t n = Points.size();
    if (!out || !in || n < 2) return;
    // The neighbouring point follows the port on one axis so that the end segment stays straight.
    // For (10,20), (50,20), (50,80) with the outlet moved to (10,30), the middle point becomes
    // (50,30) and both segments keep their direction. The stored directions are used because the
    // moved port would already make the segment look slanted. With two points there is no bend to
    // adjust.
    if (n >= 3) {
        if (FirstSegmentDir == 2)
            Points[1].X = out->X;
        else if (FirstSegmentDir == 1)
            Points[1].Y = out->Y;
    }
    Points[0] = {out->X, out->Y};
    if (n >= 3) {
        if (LastSegmentDir == 2)
            Points[n - 2].X = in->X;
        else if (LastSegmentDir == 1)
            Points[n - 2].Y = in->Y;
    }
    Points[n - 1] = {in->X, in->Y};
}

void TGraphLink::OffsetPoints(int dx, int dy) {
    for (TPoint& p : Points) {
        // Each point is limited to 0 separately, so a line pushed past the edge is squeezed: X
        // values 5 and 40 moved by -10 become 0 and 30.
        p.X = std::max(p.X + dx, 0);
        p.Y = std::max(p.Y + dy, 0);
    }
}

void TGraphLink::SetState(uint8_t value) {
    if (value != osDeleting) {
        TGraphObject::SetState(value);
        return;
    }
    State = value;
    TGraphDocument& doc = RequireOwner(Owner());
    doc.Modified = true;
    SetSelected(false);
    // Done while both ports are still attached, because the link is passed on and its ends are
    // cleared right after.
    if (SharesNodeName(*this)) RestoreLinkedNames(doc, *this);
    // Only the attached ends are detached.
    if (TNode* p = FromPortPtr(); p && p->Link == this) p->Link = nullptr;
    if (TNode* p = ToPortPtr(); p && p->Link == this) p->Link = nullptr;
    doc.Objects.Remove(this);  // frees this link
}

TRect TGraphLink::GetBoundsRect() const {
    if (Points.empty()) return {};
    // Starts from the first point, not from an empty rectangle, which would pull the origin into
    // the bounds.
    TRect r{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
    for (const TPoint& p : Points) r = r.United({p.X, p.Y, p.X, p.Y});
    return r;
}

bool TGraphLink::ContainsPoint(int x, int y) const {
    // A link with a free end cannot be hit.
    if (!Visible || !FromNode || !ToNode) return false;
    // Half a grid step on each side of a segment, 8 for a grid of 16.
    int tolerance = GridSize() / 2;
    // Written as i + 1 < size because size - 1 would wrap around for a link without points.
    for (size_t i = 0; i + 1 < Points.size(); ++i)
        if (TRect::Spanned(Points[i], Points[i + 1]).Inflated(tolerance).Contains({x, y}))
            return true;
    return false;
}

THit TGraphLink::HitTest(int x, int y) {
    if (!ContainsPoint(x, y)) return {};
    THit hit{htLink, -1};
    int n = static_cast<int>(Points.size());
    // Single segments can be picked only on a link that is already selected and has at least one
    // segment between its first and last.
    if (!Selected || n < 4) return hit;
    int best = INT_MAX;
    int bestK = -1;
    // Leaves out the first and last segments, which are tied to the ports. Five points make four
    // segments, and k takes the values 1 and 2 for the inner two.
    for (int k = 1; k <= n - 3; ++k) {
        const TPoint& a = Points[static_cast<size_t>(k)];
        const TPoint& b = Points[static_cast<size_t>(k + 1)];
        int dist = 0;
        if (a.X == b.X)
            dist = std::abs(x - a.X);
        else if (a.Y == b.Y)
            dist = std::abs(y - a.Y);
        if (dist <= best) best = dist, bestK = k;  // the later one on a tie
    }
    // The inner segment must be nearer than one grid step, otherwise the hit is on the link as a
    // whole.
    if (bestK < 0 || best >= GridSize()) return hit;
    Changed();
    const TPoint& a = Points[static_cast<size_t>(bestK)];
    const TPoint& b = Points[static_cast<size_t>(bestK + 1)];
    return {a.Y == b.Y ? htLinkHSegment : htLinkVSegment, bestK};
}

// ---- TGraphObjectList ----

TGraphObjectList::~TGraphObjectList() {
    // Only an owning list deletes its objects. This happens without notifications, unlike Clear.
    if (owns_)
        for (TGraphObject* obj : items_) delete obj;
}

TGraphObject* TGraphObjectList::Items(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

int TGraphObjectList::IndexOf(const TGraphObject* obj) const {
    if (!Contains(obj)) return -1;
    // From the end: objects leave a list mostly from there (Clear, deleting
    // the last one drawn).
    auto it = std::find(items_.rbegin(), items_.rend(), obj);
    // Turns the reverse position into an index: in a list of five, a match at index 3 is four
    // steps from rend, and 4 - 1 = 3.
    return static_cast<int>(items_.rend() - it) - 1;
}

int TGraphObjectList::Add(TGraphObject* obj) {
    if (!obj) throw std::invalid_argument("TGraphObjectList::Add: null object");
    // Adding an object twice keeps its place, returns its existing index and sends no
    // notification.
    if (Contains(obj)) return IndexOf(obj);
    items_.push_back(obj);
    present_.insert(obj);
    if (obj->State != osLoading) Notify(obj, Added);
    return Count() - 1;
}

int TGraphObjectList::Remove(TGraphObject* obj) {
    int index = IndexOf(obj);
    if (index < 0) return -1;
    items_.erase(items_.begin() + index);
    present_.erase(obj);
    // Sent after the object has left the list but before it is deleted, so the receiver can still
    // read it.
    Notify(obj, Removed);
    if (owns_) delete obj;
    return index;
}

void TGraphObjectList::Delete(int index) { Remove(Items(index)); }

void TGraphObjectList::Move(int curIndex, int newIndex) {
    TGraphObject* obj = Items(curIndex);
    // Both indexes are checked before the erase, so a bad one throws with the list unchanged.
    // newIndex counts after the removal: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    Items(newIndex);  // range check
    items_.erase(items_.begin() + curIndex);
    items_.insert(items_.begin() + newIndex, obj);
    Notify(obj, Moved);
}

// Removes from the end through Delete, so a Removed notification goes out for each object and an
// owning list frees it.
void TGraphObjectList::Clear() {
    while (!items_.empty()) Delete(Count() - 1);
}

}  // namespace plenarium
