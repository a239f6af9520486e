#pragma once
// Drawn objects as the document sees them: nodes with their ports and data
// object, and links between an outlet and an inlet port. Geometry and drawing
// are the canvas's; this is the model part it builds on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "editor/model/data_objects.h"

namespace plenarium {

class TGraphLink;
class TGraphNode;

// Object states.
enum : uint8_t { osIdle = 0, osInserting = 1, osDeleting = 2, osLoading = 4 };

// Medium masks of ports.
enum : uint8_t {
    mdChilledWater = 1,
    mdCondenserWater = 2,
    mdAir = 4,
    mdHotWater = 8,
    mdAnyWater = 11,
};

// One port of a node. For a device node PortName is the data property that
// holds the port's EnergyPlus node name; for a connector it is the node name.
struct TNode {
    int X = 0;
    int Y = 0;
    std::string PortName;
    uint8_t Medium = 0;
    TGraphLink* Link = nullptr;
};

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

class TGraphObject {
public:
    virtual ~TGraphObject() = default;
    TGraphObject(const TGraphObject&) = delete;
    TGraphObject& operator=(const TGraphObject&) = delete;

    // The registered class the object was created as ("TBoiler_Simple", "TAirLink").
    const std::string& ClassName() const { return className_; }
    bool IsLink() const { return isLink_; }

    std::string Text;  // caption; for a node its name, links carry none
    bool Visible = true;
    bool Selected = false;  // kept in step with the document's Selection
    uint8_t State = osIdle;

protected:
    TGraphObject(std::string className, bool isLink)
        : className_(std::move(className)), isLink_(isLink) {}

private:
    std::string className_;
    bool isLink_;
};

class TGraphNode : public TGraphObject {
public:
    // `data` is null for connectors and the placeholders without data class.
    TGraphNode(std::string className, std::unique_ptr<TDeviceData> data);

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int LR = 1;
    std::vector<TNode> Inlets;
    std::vector<TNode> Outlets;
    std::vector<TNode> Internals;

    int InNum() const { return static_cast<int>(Inlets.size()); }
    int OutNum() const { return static_cast<int>(Outlets.size()); }

    TDeviceData* Data() { return data_.get(); }
    const TDeviceData* Data() const { return data_.get(); }
    // The name held by the data object's name property; empty without data.
    const std::string& DataName() const;

    // Mixers, splitters and plenums (TConnector): no data, ports hold node names.
    bool IsConnector() const { return isConnector_; }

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

private:
    std::unique_ptr<TDeviceData> data_;
    bool isConnector_;
};

class TGraphLink : public TGraphObject {
public:
    explicit TGraphLink(std::string className = "TGraphLink")
        : TGraphObject(std::move(className), true) {}

    TGraphNode* FromNode = nullptr;  // whose outlet FromPort starts the link
    TGraphNode* ToNode = nullptr;    // whose inlet ToPort ends it
    int FromPort = 0;
    int ToPort = 0;
    std::vector<TPoint> Points;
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
