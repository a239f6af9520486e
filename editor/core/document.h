#pragma once
// The project document: the drawn objects, the selection, the 27 lists of
// non-drawn objects, the name table, the Modified flag, the object open in
// its form and the undo snapshot. The canvas draws it; everything here works
// without a window.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/graph_objects.h"
#include "editor/core/name_table.h"
#include "editor/core/system_data_list.h"
#include "editor/core/vacancies.h"

namespace plenarium {

// The 27 lists, in the order in which the project file stores their groups.
enum class Group {
    ScheduleTypes,
    Schedules,
    NodeLists,
    BranchLists,
    Loops,
    AirPaths,
    Branches,
    ConnectorLists,
    Schemes,
    Operations,
    EquipmentLists,
    ControllerLists,
    Controllers,
    SurfaceGroups,
    SystemAvailabilityManagerLists,
    SystemAvailabilityManagers,
    SetPointManagers,
    OutsideAirNodes,
    OutsideAirInletNodeLists,
    Thermostats,
    SizingParameters,
    PlantSizings,
    SystemSizings,
    ZoneSizings,
    WaterHeaterSizings,
    ZoneControls,
    Curves,
};
constexpr int kGroupCount = 27;

// All groups in file order.
const std::array<Group, kGroupCount>& AllGroups();
// The group element name ("ScheduleTypes", ...).
std::string_view GroupName(Group g);
// The group of an exact group name (the 27 names only).
std::optional<Group> GroupOfName(std::string_view name);
// The classes a list holds.
const std::vector<std::string_view>& GroupClasses(Group g);
// The list that holds objects of a class (exact class name); none for other names.
std::optional<Group> GroupOfClass(std::string_view className);

// A document list or the drawn objects, as ListOfGroup answers and the
// pickers take them.
struct ListRef {
    TSystemDataList* data = nullptr;
    TGraphObjectList* objects = nullptr;
    explicit operator bool() const { return data || objects; }
};

class TGraphDocument {
public:
    TGraphDocument();
    ~TGraphDocument();
    TGraphDocument(const TGraphDocument&) = delete;
    TGraphDocument& operator=(const TGraphDocument&) = delete;

    // Every drawn object in drawing order; owns them.
    TGraphObjectList Objects{true};
    // The selected objects; the first is the one edit commands act on.
    TGraphObjectList Selection{false};
    // The document has changed since it was created, loaded or saved.
    bool Modified = false;
    // The non-drawn object open in its property form; the name check skips it.
    TSystemData* EditedData = nullptr;
    // The project as the project writer last wrote it for Undo; empty: none.
    std::string UndoSnapshot;
    // Filled at start-up and kept when the document is cleared or reloaded.
    NameTable Names;

    // Called after Objects adds, removes (before freeing) or moves an object.
    std::function<void(TGraphObject*, TGraphObjectList::Action)> OnObjectsChange;
    // Called after an object enters or leaves Selection (not while Clearing).
    std::function<void(TGraphObject*, TGraphObjectList::Action)> OnSelectionChange;

    // Drawing settings the objects read.
    int GridSize = 16;   // the geometry unit G
    int MarkerSize = 3;  // half-size of a selection marker
    // Nothing moves to negative coordinates.
    bool FreezeTopLeft = true;
    // Copied into every drawn object when it is created.
    TFont Font;
    // Some object changed during the running mouse or keyboard event.
    bool RefreshPending = false;
    // Set while Clear runs: no notifications reach the handlers.
    bool Clearing = false;

    // Every node move passes its new box here (FreezeTopLeft first, then this
    // callback may change the values).
    std::function<void(TGraphNode&, int& left, int& top, int& width, int& height)>
        OnCanMoveResizeNode;
    void DoCanMoveResizeNode(TGraphNode& node, int& left, int& top, int& width, int& height);

    // Clears the references of the document's lists to a node being deleted
    // (after its links are gone, before it is removed and freed); installed
    // by the name-integrity code. Nothing is cleared while it is unset.
    std::function<void(TGraphNode&)> RemoveNodeReferences;
    // What Deletes emptied, for components linked in the deleted ones' places.
    TVacancies Vacancies;

    TSystemDataList& List(Group g) { return lists_[static_cast<size_t>(g)]; }
    const TSystemDataList& List(Group g) const { return lists_[static_cast<size_t>(g)]; }

    // The list of a group element name, compared exactly: each of the 27
    // names, "RadiantSystemSurfaceGroups" for SurfaceGroups, "Components" and
    // "Links" for Objects; nothing for any other name.
    ListRef ListOfGroup(std::string_view groupName);

    // The drawn node that carries name: scanning from the last object to the
    // first (links, connectors and nodes whose name refers to another object
    // skipped), a node whose data name equals it
    // wins at once; otherwise the first node in drawing order holding it as a
    // sub-component name. Null when none does, and for an empty name.
    TGraphNode* FindNodeByName(std::string_view name) const;

    // Adds an object to or removes it from Selection, keeping Selected in step.
    void SetSelected(TGraphObject* obj, bool selected);
    // Empties Selection (every object notified, unless Clearing).
    void ClearSelection();

    // Empties Objects, Selection and the 27 lists without notifications; the
    // name table stays.
    void Clear();

private:
    std::array<TSystemDataList, kGroupCount> lists_;
};

// A new non-drawn object of a registered class with its defaults and, when
// its class gives a default-name prefix, the name MakeUniqueName finds in the
// list it will join (in `doc`; without a document, no default name). Throws
// ClassNotFound for an unregistered name and std::invalid_argument for a
// class that is not a non-drawn class or whose descriptor is missing.
std::unique_ptr<TSystemData> CreateSystemData(std::string_view className,
                                              const TGraphDocument* doc);

}  // namespace plenarium
