/*
 * Maps group names and class names to the document's lists and keeps its object lists in step. One
 * static table answers the lookups in both directions, and its row order stands in for the enum
 * values. The constructor hooks Objects and Selection, so a removal from Objects also leaves
 * Selection, and membership in Selection drives each object's Selected flag. Clear empties the
 * lists in an order those hooks can survive. CreateSystemData uses the same table to find the list
 * in which a new object's default name must be unique.
 */
#include "editor/core/document.h"

#include <stdexcept>
#include <unordered_map>

#include "editor/core/pickers.h"
#include "editor/core/registry.h"

namespace plenarium {

namespace {

struct GroupRow {
    Group group;
    std::string_view name;
    std::vector<std::string_view> classes;
};

// The 27 lists in file order with the classes each holds.
const std::vector<GroupRow>& GroupTable() {
    // Rows must stand in the order of the Group enum, since Row picks them by position: a new
    // group needs its enum value, its row here at the same place and a higher kGroupCount.
    static const std::vector<GroupRow> rows = {
        {Group::ScheduleTypes, "ScheduleTypes", {"TScheduleType"}},
        {Group::Schedules, "Schedules", {"TSchedule_Compact"}},
        {Group::NodeLists, "NodeLists", {"TNodeList"}},
        {Group::BranchLists, "BranchLists", {"TBranchList"}},
        {Group::Loops, "Loops", {"TPlantLoop", "TCondenserLoop", "TAirPrimaryLoop"}},
        {Group::AirPaths, "AirPaths", {"TAirLoopHVAC_SupplyPath", "TAirLoopHVAC_ReturnPath"}},
        {Group::Branches, "Branches", {"TBranch"}},
        {Group::ConnectorLists, "ConnectorLists", {"TConnectorList"}},
        {Group::Schemes, "Schemes", {"TPlantOperationSchemes", "TCondenserOperationSchemes"}},
        {Group::Operations,
         "Operations",
         {"TCoolingLoadRangeBasedOperation", "TComponentSetpointBasedOperation",
          "THeatingLoadRangeBasedOperation", "TOutdoorDrybulbRangeBasedOperation",
          "TOutdoorDrybulbTemperatureDifferenceBasedOperation",
          "TOutdoorRhpercentRangeBasedOperation", "TOutdoorWetbulbRangeBasedOperation",
          "TOutdoorWetbulbTemperatureDifferenceBasedOperation", "TUncontrolledLoopOperation"}},
        {Group::EquipmentLists,
         "EquipmentLists",
         {"TPlantEquipmentList", "TCondenserEquipmentList", "TAirLoopEquipmentList",
          "TZoneEquipmentList"}},
        {Group::ControllerLists, "ControllerLists", {"TControllerList"}},
        {Group::Controllers,
         "Controllers",
         {"TController_Simple", "TController_OutsideAir", "TController_MechanicalVentilation",
          "TZoneHVAC_EnergyRecoveryVentilator_Controller"}},
        {Group::SurfaceGroups, "SurfaceGroups", {"TRadiantSystemSurfaceGroup"}},
        {Group::SystemAvailabilityManagerLists,
         "SystemAvailabilityManagerLists",
         {"TSystemAvailabilityManagerList"}},
        {Group::SystemAvailabilityManagers,
         "SystemAvailabilityManagers",
         {"TSystemAvailabilityManager_Scheduled", "TSystemAvailabilityManager_ScheduleOn",
          "TSystemAvailabilityManager_ScheduleOff", "TSystemAvailabilityManager_NightVentilation",
          "TSystemAvailabilityManager_NightCycle",
          "TSystemAvailabilityManager_LowTemperatureTurnOn",
          "TSystemAvailabilityManager_LowTemperatureTurnOff",
          "TSystemAvailabilityManager_HighTemperatureTurnOn",
          "TSystemAvailabilityManager_HighTemperatureTurnOff",
          "TSystemAvailabilityManager_DifferentialThermostat",
          "TSystemAvailabilityManager_HybridVentilationControl"}},
        {Group::SetPointManagers,
         "SetPointManagers",
         {"TSetPointManager_Schedule",
          "TSetPointManager_Scheduled_DualSetpoint",
          "TSetPointManager_OutsideAir",
          "TSetPointManager_SingleZoneReheat",
          "TSetPointManager_SingleZoneHeating",
          "TSetPointManager_SingleZoneCooling",
          "TSetPointManager_SingleZoneMinHum",
          "TSetPointManager_SingleZoneMaxHum",
          "TSetPointManager_MixedAir",
          "TSetPointManager_OutsideAirPretreat",
          "TSetPointManager_Warmest",
          "TSetPointManager_Coldest",
          "TSetPointManager_ReturnAirBypassFlow",
          "TSetPointManager_WarmestTempFlow",
          "TSetpointManager_MultiZone_Cooling_Average",
          "TSetpointManager_MultiZone_Heating_Average",
          "TSetpointManager_MultiZone_MinimumHumidity_Average",
          "TSetpointManager_MultiZone_MaximumHumidity_Average",
          "TSetpointManager_MultiZone_Humidity_Minimum",
          "TSetpointManager_MultiZone_Humidity_Maximum"}},
        {Group::OutsideAirNodes, "OutsideAirNodes", {"TOutsideAirNode"}},
        {Group::OutsideAirInletNodeLists, "OutsideAirInletNodeLists", {"TOutsideAirInletNodeList"}},
        {Group::Thermostats,
         "Thermostats",
         {"TSingleHeatingSetpoint", "TSingleCoolingSetpoint", "TSingleHeatingCoolingSetpoint",
          "TDualSetpointWithDeadband", "TSingleThermalComfortHeatingSetpoint_Fanger",
          "TSingleThermalComfortCoolingSetpoint_Fanger",
          "TSingleThermalComfortHeatingCoolingSetpoint_Fanger",
          "TDualThermalComfortSetpointWithDeadband_Fanger"}},
        {Group::SizingParameters, "SizingParameters", {"TSizingParameters"}},
        {Group::PlantSizings, "PlantSizings", {"TPlantSizing"}},
        {Group::SystemSizings, "SystemSizings", {"TSystemSizing"}},
        {Group::ZoneSizings, "ZoneSizings", {"TZoneSizing"}},
        {Group::WaterHeaterSizings, "WaterHeaterSizings", {"TWaterHeaterSizing"}},
        {Group::ZoneControls,
         "ZoneControls",
         {"TZoneControl_Thermostatic", "TZoneControl_Humidistat", "TZoneControl_ThermalComfort",
          "TZoneControl_Thermostatic_OperativeTemperature"}},
        {Group::Curves,
         "Curves",
         {"TCurve_Linear", "TCurve_Quadratic", "TCurve_Cubic", "TCurve_Biquadratic"}},
    };
    return rows;
}

const GroupRow& Row(Group g) { return GroupTable()[static_cast<size_t>(g)]; }

}  // namespace

const std::array<Group, kGroupCount>& AllGroups() {
    // Casting 0 to 26 yields each group once because the enum has no explicit values or gaps.
    static const std::array<Group, kGroupCount> groups = [] {
        std::array<Group, kGroupCount> a{};
        for (int i = 0; i < kGroupCount; ++i) a[static_cast<size_t>(i)] = static_cast<Group>(i);
        return a;
    }();
    return groups;
}

std::string_view GroupName(Group g) { return Row(g).name; }

std::optional<Group> GroupOfName(std::string_view name) {
    for (const GroupRow& row : GroupTable())
        if (row.name == name) return row.group;
    return std::nullopt;
}

const std::vector<std::string_view>& GroupClasses(Group g) { return Row(g).classes; }

std::optional<Group> GroupOfClass(std::string_view className) {
    static const std::unordered_map<std::string_view, Group> byClass = [] {
        std::unordered_map<std::string_view, Group> m;
        // emplace keeps the first entry, so a class listed in two rows would belong to the earlier
        // group.
        for (const GroupRow& row : GroupTable())
            for (std::string_view cls : row.classes) m.emplace(cls, row.group);
        return m;
    }();
    auto it = byClass.find(className);
    if (it == byClass.end()) return std::nullopt;
    return it->second;
}

TGraphDocument::TGraphDocument() {
    Objects.OnListChange = [this](TGraphObjectList&, TGraphObject* obj,
                                  TGraphObjectList::Action action) {
        // A removed object is freed next: it must not stay selected.
        if (action == TGraphObjectList::Removed) Selection.Remove(obj);
        if (OnObjectsChange) OnObjectsChange(obj, action);
    };
    Selection.OnListChange = [this](TGraphObjectList&, TGraphObject* obj,
                                    TGraphObjectList::Action action) {
        // The flag changes before the callback, so a handler reads the new state; other actions
        // leave it alone.
        if (action == TGraphObjectList::Added) obj->Selected = true;
        if (action == TGraphObjectList::Removed) obj->Selected = false;
        // Clearing holds back only the callback; the flags above are still updated.
        if (!Clearing && OnSelectionChange) OnSelectionChange(obj, action);
    };
}

// Clear can still fire the hooks set in the constructor; with the callbacks dropped first, nothing
// outside the document gets called through them during teardown. Doing this in the body matters,
// as members such as Selection, which the Objects hook uses, are still alive here.
TGraphDocument::~TGraphDocument() {
    OnObjectsChange = nullptr;
    OnSelectionChange = nullptr;
    OnCanMoveResizeNode = nullptr;
    RemoveNodeReferences = nullptr;
    Clear();
}

ListRef TGraphDocument::ListOfGroup(std::string_view groupName) {
    // These names are tested first because the table doesn't know them. Components and Links yield
    // the same list, so a caller wanting one kind has to filter.
    if (groupName == "Components" || groupName == "Links") return {nullptr, &Objects};
    if (groupName == "RadiantSystemSurfaceGroups") return {&List(Group::SurfaceGroups), nullptr};
    if (auto g = GroupOfName(groupName)) return {&List(*g), nullptr};
    return {};
}

// Say A and B, in drawing order, both hold the sub-name X. The scan meets B, then A, and returns
// A; had any other eligible node the data name X, that node would win wherever it stands.
TGraphNode* TGraphDocument::FindNodeByName(std::string_view name) const {
    if (name.empty()) return nullptr;
    TGraphNode* holder = nullptr;
    for (int i = Objects.Count() - 1; i >= 0; --i) {
        TGraphObject* obj = Objects.Items(i);
        if (obj->IsLink()) continue;
        auto* node = static_cast<TGraphNode*>(obj);
        if (node->IsConnector() || !node->Data() || node->Data()->Info().nameIsReference) continue;
        if (node->DataName() == name) return node;
        for (size_t k = 0; k < node->SubNameProps().size(); ++k)
            if (node->SubName(k) == name) {
                // Overwritten by each earlier holder rather than returned, as a data name further
                // down may still match.
                holder = node;
                break;
            }
    }
    return holder;
}

void TGraphDocument::SetSelected(TGraphObject* obj, bool selected) { obj->SetSelected(selected); }

// Relies on SetSelected(false) taking the object out of Selection; if it stayed, the loop would
// never end. Taking First anew each round avoids walking a list that shrinks.
void TGraphDocument::ClearSelection() {
    while (!Selection.Empty()) Selection.First()->SetSelected(false);
}

void TGraphDocument::DoCanMoveResizeNode(TGraphNode& node, int& left, int& top, int& width,
                                         int& height) {
    // Only the corner is clamped, so the box shifts and keeps its size: left -5 with width 40
    // becomes left 0, width 40. The callback runs afterwards and its values aren't clamped again.
    if (FreezeTopLeft) {
        if (left < 0) left = 0;
        if (top < 0) top = 0;
    }
    if (OnCanMoveResizeNode) OnCanMoveResizeNode(node, left, top, width, height);
}

void TGraphDocument::Clear() {
    // Saved and restored so that a Clear begun while Clearing was already set doesn't switch it
    // off early.
    bool wasClearing = Clearing;
    Clearing = true;
    // Selection goes first: its hook writes to the objects, which Objects frees in the next step.
    Selection.Clear();
    Objects.Clear();
    for (TSystemDataList& list : lists_) list.Clear();
    Vacancies.Clear();
    // A plain pointer, which would dangle if its object sat in one of the lists emptied above.
    EditedData = nullptr;
    Clearing = wasClearing;
}

// The object is returned, not added to a list; the caller owns it. Its name is checked against the
// list as it stands now, so adding it before creating the next one keeps two defaults from
// coinciding.
std::unique_ptr<TSystemData> CreateSystemData(std::string_view className,
                                              const TGraphDocument* doc) {
    const RegisteredClass& cls = FindClass(className);
    if (cls.kind != RegKind::System)
        throw std::invalid_argument("Class " + std::string(className) +
                                    " is not a non-drawn object class");
    const ClassInfo* info = cls.Descriptor();
    if (!info) throw std::invalid_argument("Class " + std::string(cls.name) + " has no descriptor");
    auto obj = std::make_unique<TSystemData>(*info);
    // A class without a prefix, or one missing from the group table, gets no default name even
    // when a document is given.
    if (doc && !info->namePrefix.empty()) {
        if (auto g = GroupOfClass(info->name))
            obj->SetName(MakeUniqueName(info->namePrefix, doc->List(*g)));
    }
    return obj;
}

}  // namespace plenarium
