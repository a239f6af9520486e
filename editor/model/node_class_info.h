#pragma once
// Node-class tables: what a drawn component class (`T<X>`) fixes as data. Its
// size, ports (position for the designed orientation, the data property that
// holds the port's node name, medium), port colours, default-name prefix,
// painter shape and hit region, sub-component name suffixes and the few
// geometry hooks of the classes whose layout is not a fixed table. The data
// class comes from the class registry; the canvas finds a painter by `shape`.
//
// Positions are offsets from the node's Left/Top in the notations the family
// descriptions use: grid units (`3_G`, `-1_G`) or fixed pixels (`32_px`),
// also combined (`3_G + 8_px`). Grid units scale with the canvas's grid size;
// pixels never do.
//
// A family adds its node classes in its table file with one function
//     void Register<Family>Nodes(NodeClassCatalog& c) { c.Add({...}); ... }
// declared in node_families.h and called from RegisterNodeFamilies.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/geometry.h"
#include "editor/model/nocase.h"

namespace plenarium {

// An offset of g grid units plus px pixels.
struct Offset {
    int g = 0;
    int px = 0;
    constexpr int Resolve(int grid) const { return g * grid + px; }
    constexpr Offset operator-() const { return {-g, -px}; }
    constexpr Offset operator+(Offset o) const { return {g + o.g, px + o.px}; }
    constexpr Offset operator-(Offset o) const { return {g - o.g, px - o.px}; }
    bool operator==(const Offset&) const = default;
};

constexpr Offset operator""_G(unsigned long long n) { return {static_cast<int>(n), 0}; }
constexpr Offset operator""_px(unsigned long long n) { return {0, static_cast<int>(n)}; }

enum class PortKind : uint8_t { Inlet, Outlet, Internal };

// One port as a table writes it. Internal ports carry a name only.
struct PortSpec {
    PortKind kind;
    Offset dx = {};
    Offset dy = {};
    std::string_view portName = {};
    uint8_t medium = 0;
};

// A sub-component of a compound unit: the data property that holds its name
// and the suffix its name gets after the unit's own name at insertion.
struct SubNameSuffix {
    std::string_view prop;
    std::string_view suffix;
};

// A value a new node copies from one data property into another after its
// names are given: two fields its form keeps equal that are not one stored
// value (a node joining two components, named by one of them).
struct PropCopy {
    std::string_view from;
    std::string_view to;
};

// How AssignNodeName names the ports: a device writes "<name>_<PortName>"
// into the data property named by each port; the connector kinds write the
// node names into the ports themselves.
enum class PortNaming : uint8_t {
    Device,
    Mixer,     // outlet "<name>_OutletNode", inlet i "<name>_InletNode<i>"
    Splitter,  // inlet "<name>_InletNode", outlet i "<name>_OutletNode<i>"
};

// Which orientation rule SetLR follows.
enum class Orientation : uint8_t {
    Mirror,  // two states: LR 1 as designed, any other value mirrored left-right
    Pipe,    // four directions 0..3, ports placed by the pipe table
    Flip,    // two states: LR 1 as designed, any other value mirrored top-bottom
};

// Connectors: the side whose port count the user sets (SetInNum/SetOutNum re-lay it).
enum class MultiSide : uint8_t { None, Inlets, Outlets };

// A node's box as the geometry hooks see it.
struct NodeBox {
    TRect body;  // Left, Top, Left + Width, Top + Height
    int lr = 1;
    int grid = 16;
    int inNum = 0;
    int outNum = 0;
};

// Ports laid out for the designed orientation, as offsets from Left/Top.
struct PortLayout {
    int width = 0;
    int height = 0;
    std::vector<TPoint> inlets;
    std::vector<TPoint> outlets;
};

using RegionFn = bool (*)(const NodeBox& box, TPoint p);
using BoundsFn = TRect (*)(const NodeBox& box);
using LayoutFn = PortLayout (*)(int inNum, int outNum, int grid);

// Shared hit regions.
bool RegionBodyRect(const NodeBox& box, TPoint p);
// The body rectangle widened to the right by one grid unit.
bool RegionWidenedRight(const NodeBox& box, TPoint p);
// A point on a mirrored node (LR other than 1) taken back to where it lies as
// designed, for a region that is not symmetric left to right: the painters
// mirror the symbol, so its region follows.
TPoint DesignedPoint(const NodeBox& box, TPoint p);

constexpr TColor kNodeGrey = RGB(128, 128, 128);

// A node class as a family table writes it (designated initializers, in
// this field order).
struct NodeClassSpec {
    std::string_view name;                 // "TControlledZoneEquipConfiguration"
    std::string_view base = "TGraphNode";  // the family base, or TGraphNode / TConnector
    std::string_view namePrefix = {};      // default-name prefix; empty: no default name
    std::string_view toolbarButton = {};   // "TBZone"; empty: none
    Offset width = {};
    Offset height = {};
    std::vector<PortSpec> ports = {};
    // One colour per port index (inlet i and outlet i share entry i); empty:
    // each entry the colour of the medium of inlet i, else of outlet i.
    std::vector<TColor> portColors = {};
    std::string_view shape = "rect";  // painter id
    TColor bodyColor = kNodeGrey;
    std::string_view label = {};  // short symbol text of the shared painters
    int penWidth = 1;
    // The constructor applies the pending orientation itself (before joining
    // the document); otherwise the creator mirrors afterwards.
    bool appliesNewNodeLR = false;
    std::vector<SubNameSuffix> subNames = {};
    std::vector<PropCopy> insertionCopies = {};  // applied in order when inserted
    PortNaming naming = PortNaming::Device;
    Orientation orientation = Orientation::Mirror;
    MultiSide multiSide = MultiSide::None;
    uint8_t multiMedium = 0;                          // connectors: the medium of every port
    LayoutFn layout = nullptr;                        // connectors: ports by count
    RegionFn region = nullptr;                        // null: the body rectangle
    BoundsFn bounds = nullptr;                        // null: the body rectangle one pixel larger
    std::vector<std::string_view> emptiedProps = {};  // emptied at the end of the constructor
};

class NodeClassInfo {
public:
    // Throws std::logic_error for an inconsistent row (no name, a colour list
    // shorter than the larger port count, a multi side without layout, ...).
    explicit NodeClassInfo(const NodeClassSpec& spec);

    const NodeClassSpec& Spec() const { return spec_; }
    std::string_view Name() const { return spec_.name; }
    int InNum() const { return inNum_; }
    int OutNum() const { return outNum_; }
    int InternalNum() const { return internalNum_; }
    // The ports of one kind in table order.
    std::vector<const PortSpec*> Ports(PortKind kind) const;
    // The resolved colour list (explicit or by medium).
    const std::vector<TColor>& PortColors() const { return colors_; }
    bool IsConnectorKind() const { return spec_.naming != PortNaming::Device; }

private:
    NodeClassSpec spec_;
    int inNum_ = 0;
    int outNum_ = 0;
    int internalNum_ = 0;
    std::vector<TColor> colors_;
};

// Node-class rows found by class name, letter case ignored.
class NodeClassCatalog {
public:
    // Throws std::logic_error for a name given twice (in any case) or a bad row.
    const NodeClassInfo& Add(const NodeClassSpec& spec);
    const NodeClassInfo* Find(std::string_view name) const;
    size_t Count() const { return infos_.size(); }
    const std::deque<NodeClassInfo>& All() const { return infos_; }

private:
    std::deque<NodeClassInfo> infos_;  // stable addresses
    NoCaseMap<const NodeClassInfo*> index_;
};

// The program's node classes, built from every family's node table on first use.
const NodeClassCatalog& NodeCatalog();
const NodeClassInfo* FindNodeClassInfo(std::string_view name);

}  // namespace plenarium
