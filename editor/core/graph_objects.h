#pragma once
// Drawn objects: nodes with their ports and data object, links between an
// outlet and an inlet port, their states, geometry and hit tests. Window-free:
// the canvas (editor/canvas) paints them; the document owns them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "editor/model/data_objects.h"
#include "editor/model/geometry.h"
#include "editor/model/node_class_info.h"

namespace plenarium {

class TGraphDocument;
class TGraphLink;
class TGraphNode;

// Object states.
enum : uint8_t { osIdle = 0, osInserting = 1, osDeleting = 2, osLoading = 4 };

// Hit codes.
enum : int { htNone = 0, htNode = 9, htLinkVSegment = 10, htLinkHSegment = 11, htLink = 12 };

// One port of a node. For a device node PortName is the data property that
// holds the port's EnergyPlus node name; for a connector it is the node name.
struct TNode {
    int X = 0;
    int Y = 0;
    std::string PortName;
    uint8_t Medium = 0;
    TGraphLink* Link = nullptr;
};

// Solid pen.
struct TPen {
    TColor Color;
    int Width = 1;
};

struct TFont {
    std::string Name = "Arial";
    int Size = 8;  // points
    bool Bold = true;
    bool Italic = false;
    bool Underline = false;
    TColor Color = RGB(0, 0, 128);
    bool operator==(const TFont&) const = default;
};

enum class TAlignment : uint8_t { Left, Right, Center };

// The result of a hit test: the code and, for a selected link hit on an
// interior segment, the index k of its first point (else -1).
struct THit {
    int Code = htNone;
    int Segment = -1;
};

class TGraphObject {
public:
    virtual ~TGraphObject() = default;
    TGraphObject(const TGraphObject&) = delete;
    TGraphObject& operator=(const TGraphObject&) = delete;

    // The document the object belongs to; null only for objects built
    // outside one (tests).
    TGraphDocument* Owner() const { return owner_; }
    // The registered class the object was created as ("TBoiler_Simple", "TAirLink").
    const std::string& ClassName() const { return className_; }
    bool IsLink() const { return isLink_; }

    TPen Pen;
    TColor BrushColor = kNodeGrey;
    TFont Font;        // the document's font when the object was created
    std::string Text;  // caption; for a node its name, links carry none
    bool Visible = true;
    bool Selected = false;  // kept in step with the document's Selection
    bool Dragging = false;
    uint8_t State = osIdle;

    // Stores the state and runs its consequences: inserting and loading add
    // the object to the document's Objects (loading without notification);
    // deleting deletes it (a node's links first) and frees it, so nothing may
    // touch the object afterwards.
    virtual void SetState(uint8_t value);
    // Links: end points onto the attached ports; nodes: follow the bounds.
    virtual void InitGeometry() {}
    virtual TRect GetBoundsRect() const = 0;
    virtual bool ContainsPoint(int x, int y) const = 0;
    virtual THit HitTest(int x, int y) = 0;

    void SetText(std::string value);
    void SetSelected(bool value);
    void SetDragging(bool value);
    // Asks the document for one repaint at the end of the running event;
    // ignored while loading.
    void Changed();

protected:
    TGraphObject(TGraphDocument* owner, std::string className, bool isLink);
    int GridSize() const;

private:
    TGraphDocument* owner_;
    std::string className_;
    bool isLink_;
};

class TGraphNode : public TGraphObject {
public:
    // `data` is null for connectors. `info` is the node class's table row,
    // null for nodes built by hand (tests), which then behave as plain
    // two-orientation devices with a body-rectangle region.
    TGraphNode(TGraphDocument* owner, std::string className, std::unique_ptr<TDeviceData> data,
               const NodeClassInfo* info = nullptr);

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    TAlignment Alignment = TAlignment::Center;
    int LR = 1;
    std::vector<TNode> Inlets;
    std::vector<TNode> Outlets;
    std::vector<TNode> Internals;
    int PortArrowSize = 4;
    std::vector<TColor> PortColors;

    int InNum() const { return static_cast<int>(Inlets.size()); }
    int OutNum() const { return static_cast<int>(Outlets.size()); }
    int InternalNum() const { return static_cast<int>(Internals.size()); }
    // The port counts. A connector's multi side is re-laid out: linked ports
    // are packed to the front in their order, each link keeps its far end,
    // and the links follow the new positions. Other sides just resize.
    void SetInNum(int value);
    void SetOutNum(int value);

    const NodeClassInfo* ClassInfo() const { return info_; }
    TDeviceData* Data() { return data_.get(); }
    const TDeviceData* Data() const { return data_.get(); }
    // The name held by the data object's name property; empty without data.
    const std::string& DataName() const;

    // Mixers, splitters and plenums (TConnector): no data, ports hold node names.
    bool IsConnector() const { return isConnector_; }
    // Plenums only: the plenum's zone and that zone's air node.
    std::string ZoneName;
    std::string ZoneNodeName;
    bool IsPipe() const { return info_ && info_->Spec().orientation == Orientation::Pipe; }
    // The ports lie mirrored (connectors: LR 0; other nodes: LR other than 1).
    bool IsMirrored() const { return isConnector_ ? LR == 0 : LR != 1; }

    // Compound units: the data properties holding sub-component names and, at
    // the same positions, the sub-components' object types (from the data class).
    const std::vector<std::string>& SubNameProps() const;
    const std::vector<std::string>& SubIdfTypes() const;
    // The value of sub-component name property i.
    const std::string& SubName(size_t i) const;

    // The EnergyPlus node name at a port: a connector's PortName itself, a
    // device's data property named by PortName; empty when that property
    // does not exist.
    const std::string& PortNodeName(const TNode& port) const;
    // True when the port can hold a node name: always for a connector, for a
    // device when its PortName is a property of its data.
    bool PortHoldsName(const TNode& port) const;
    // Writes a port's node name; false (nothing written) when it cannot hold one.
    bool SetPortNodeName(TNode& port, std::string value);

    TRect BodyRect() const { return {Left, Top, Left + Width, Top + Height}; }
    NodeBox Box() const;
    // Moves the node (never resizes it): the document may adjust the values
    // first (FreezeTopLeft, the move event); the ports move along and the
    // attached links follow.
    void SetBounds(int left, int top, int width, int height);
    void BoundsChanged(int dx, int dy, int dw, int dh);
    // Orientation: mirrors every inlet and outlet port when the node turns
    // from designed to mirrored or back (internal ports keep theirs); Flip
    // classes mirror top-bottom; pipes place their two ports by direction
    // (0..3; any other value is taken as 1).
    void SetLR(int value);
    int MirrorX(int x) const { return 2 * Left + Width - x; }
    // Any of the inlet or outlet ports carries a link.
    bool HasLinks() const;
    // The rectangle of selection marker 1..8 (left, right, top, bottom
    // middles, then the four corners); empty for any other number.
    TRect GetMarkerRect(int marker) const;

    // Default name: Prefix with the smallest number from 1 that no caption of
    // the document bears (case counts), as caption, data name and in the
    // port node names.
    void AssignNodeName(std::string_view prefix);

    void SetState(uint8_t value) override;
    void InitGeometry() override { BoundsChanged(Left, Top, Width, Height); }
    TRect GetBoundsRect() const override;
    bool ContainsPoint(int x, int y) const override;
    THit HitTest(int x, int y) override;

private:
    void Relayout(MultiSide side, int value);
    void PlacePipePorts();

    std::unique_ptr<TDeviceData> data_;
    const NodeClassInfo* info_;
    bool isConnector_;
};

// Positions on the canvas, node corners and link points alike, lie in
// 0 .. kMaxCoordinate: far beyond any drawing, and small enough that sizes,
// ports and the zoomed view never overflow. The project reader moves what a
// file places outside back inside, with a warning.
constexpr int kMaxCoordinate = 100000;

// A connector's multi-side ports: 1 .. this, the longest port list of the
// connector forms (zone splitters, zone mixers and plenums; the engine's
// lists are longer still). Each form takes as many as its list shows.
constexpr int kMaxConnectorPorts = 150;

enum class TLinkKind : uint8_t { Undirected, Directed, Bidirected };

// At most this many points in a link: its outlet, nine way points, its inlet
// (and eleven in a project file).
constexpr int kMaxLinkPoints = 11;

class TGraphLink : public TGraphObject {
public:
    explicit TGraphLink(TGraphDocument* owner, std::string className = "TGraphLink");

    TGraphNode* FromNode = nullptr;  // whose outlet FromPort starts the link
    TGraphNode* ToNode = nullptr;    // whose inlet ToPort ends it
    int FromPort = 0;
    int ToPort = 0;
    TLinkKind Kind = TLinkKind::Directed;  // stored; links draw no arrowheads
    int ArrowSize = 4;
    // The outlet's position, the way points, the inlet's position; the count
    // is explicit (a point at X = 0 is an ordinary point).
    std::vector<TPoint> Points;
    // Orientation of the first and last segment when the link was made:
    // 1 horizontal, 2 vertical, 0 neither.
    uint8_t FirstSegmentDir = 0;
    uint8_t LastSegmentDir = 0;

    bool IsAirLink() const { return ClassName() == "TAirLink"; }
    bool Attached() const { return FromNode && ToNode; }
    // The attached outlet and inlet ports; null for an end not attached.
    TNode* FromPortPtr() const;
    TNode* ToPortPtr() const;
    void ComputeSegmentDirs();
    // Ends onto the attached ports; a bend next to an end follows the end so
    // the end segment stays horizontal or vertical.
    void UpdateEndPoints();
    // Every point moves; a coordinate that becomes negative is set to 0.
    void OffsetPoints(int dx, int dy);

    void SetState(uint8_t value) override;
    void InitGeometry() override { UpdateEndPoints(); }
    TRect GetBoundsRect() const override;
    bool ContainsPoint(int x, int y) const override;
    // A selected link with at least four points answers for its interior
    // segment nearest the point when that is closer than the grid size.
    THit HitTest(int x, int y) override;
};

// A list of drawn objects, optionally owning them. Adding an object that is
// present does nothing; an owning list frees an object after removing it.
class TGraphObjectList {
public:
    enum Action { Added = 0, Removed = 1, Moved = 2 };

    explicit TGraphObjectList(bool ownsObjects) : owns_(ownsObjects) {}
    ~TGraphObjectList();
    TGraphObjectList(const TGraphObjectList&) = delete;
    TGraphObjectList& operator=(const TGraphObjectList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    // Throws std::out_of_range outside the list.
    TGraphObject* Items(int index) const;
    // The first object, or null when the list is empty.
    TGraphObject* First() const { return items_.empty() ? nullptr : items_.front(); }
    int IndexOf(const TGraphObject* obj) const;
    bool Contains(const TGraphObject* obj) const { return present_.count(obj) != 0; }

    // Index of the object; appends it when absent (an owning list takes it
    // over) and notifies unless the object is loading.
    int Add(TGraphObject* obj);
    template <typename T>
    T* Add(std::unique_ptr<T> obj) {
        T* p = obj.release();
        Add(static_cast<TGraphObject*>(p));
        return p;
    }
    // Former index, or -1 when absent; notifies, then an owning list frees it.
    int Remove(TGraphObject* obj);
    void Delete(int index);
    void Move(int curIndex, int newIndex);
    // Deletes the last object until the list is empty.
    void Clear();

    std::vector<TGraphObject*>::const_iterator begin() const { return items_.begin(); }
    std::vector<TGraphObject*>::const_iterator end() const { return items_.end(); }

    std::function<void(TGraphObjectList&, TGraphObject*, Action)> OnListChange;

private:
    void Notify(TGraphObject* obj, Action action) {
        if (OnListChange) OnListChange(*this, obj, action);
    }
    std::vector<TGraphObject*> items_;
    std::unordered_set<const TGraphObject*> present_;
    bool owns_;
};

}  // namespace plenarium
