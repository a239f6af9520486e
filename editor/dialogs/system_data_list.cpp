#include "editor/dialogs/system_data_list.h"

#include <algorithm>
#include <filesystem>

#include "editor/dialogs/building_schedules.h"
#include "editor/core/editor_context.h"
#include "editor/formkit/form_driver.h"
#include "editor/core/name_integrity.h"
#include "editor/core/registry.h"
#include "platform/text/codepage.h"
#include "platform/text/line_reader.h"
#include "platform/ui/dialogs.h"

namespace plenarium::dialogs {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool LessNoCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
    });
}

std::vector<SystemDataCategory> BuildCategories() {
    std::vector<SystemDataCategory> tree = {
        {"AirPaths", {"AirLoopHVAC_ReturnPaths", "AirLoopHVAC_SupplyPaths"}},
        {"Branches", {}},
        {"BranchLists", {}},
        {"ConnectorLists", {}},
        {"ControllerLists", {}},
        {"Controllers",
         {"Controller_MechanicalVentilations", "Controller_OutsideAirs", "Controller_Simples",
          "ZoneHVAC_EnergyRecoveryVentilator_Controllers"}},
        {"Curves", {"Curve_Biquadratics", "Curve_Cubics", "Curve_Linears", "Curve_Quadratics"}},
        {"EquipmentLists",
         {"AirLoopEquipmentLists", "CondenserEquipmentLists", "PlantEquipmentLists",
          "ZoneEquipmentLists"}},
        {"Loops", {"AirPrimaryLoops", "CondenserLoops", "PlantLoops"}},
        {"NodeLists", {}},
        {"Operations",
         {"ComponentSetpointBasedOperations", "CoolingLoadRangeBasedOperations",
          "HeatingLoadRangeBasedOperations", "OutdoorDrybulbRangeBasedOperations",
          "OutdoorDrybulbTemperatureDifferenceBasedOperations",
          "OutdoorRhpercentRangeBasedOperations", "OutdoorWetbulbRangeBasedOperations",
          "OutdoorWetbulbTemperatureDifferenceBasedOperations", "UncontrolledLoopOperations"}},
        {"OutsideAirInletNodeLists", {}},
        {"OutsideAirNodes", {}},
        {"Schedules", {}},
        {"ScheduleTypes", {}},
        {"Schemes", {"CondenserOperationSchemes", "PlantOperationSchemes"}},
        {"SetPointManagers",
         {"SetPointManager_Coldests",
          "SetPointManager_MixedAirs",
          "SetpointManager_MultiZone_Cooling_Averages",
          "SetpointManager_MultiZone_Heating_Averages",
          "SetpointManager_MultiZone_Humidity_Maximums",
          "SetpointManager_MultiZone_Humidity_Minimums",
          "SetpointManager_MultiZone_MaximumHumidity_Averages",
          "SetpointManager_MultiZone_MinimumHumidity_Averages",
          "SetPointManager_OutsideAirPretreats",
          "SetPointManager_OutsideAirs",
          "SetPointManager_ReturnAirBypassFlows",
          "SetPointManager_Scheduled_DualSetpoints",
          "SetPointManager_Schedules",
          "SetPointManager_SingleZoneCoolings",
          "SetPointManager_SingleZoneHeatings",
          "SetPointManager_SingleZoneMaxHums",
          "SetPointManager_SingleZoneMinHums",
          "SetPointManager_SingleZoneReheats",
          "SetPointManager_Warmests",
          "SetPointManager_WarmestTempFlows"}},
        {kSimulationControl, {}},
        {kSizings,
         {"PlantSizings", "SizingParameters", "SystemSizings", "WaterHeaterSizings",
          "ZoneSizings"}},
        {"SurfaceGroups", {}},
        {"SystemAvailabilityManagerLists", {}},
        {"SystemAvailabilityManagers",
         {"SystemAvailabilityManager_DifferentialThermostats",
          "SystemAvailabilityManager_HighTemperatureTurnOffs",
          "SystemAvailabilityManager_HighTemperatureTurnOns",
          "SystemAvailabilityManager_HybridVentilationControls",
          "SystemAvailabilityManager_LowTemperatureTurnOffs",
          "SystemAvailabilityManager_LowTemperatureTurnOns",
          "SystemAvailabilityManager_NightCycles", "SystemAvailabilityManager_NightVentilations",
          "SystemAvailabilityManager_Scheduleds", "SystemAvailabilityManager_ScheduleOffs",
          "SystemAvailabilityManager_ScheduleOns"}},
        {"Thermostats",
         {"DualSetpointWithDeadbands", "DualThermalComfortSetpointWithDeadband_Fangers",
          "SingleCoolingSetpoints", "SingleHeatingCoolingSetpoints", "SingleHeatingSetpoints",
          "SingleThermalComfortCoolingSetpoint_Fangers",
          "SingleThermalComfortHeatingCoolingSetpoint_Fangers",
          "SingleThermalComfortHeatingSetpoint_Fangers"}},
        {"ZoneControls",
         {"ZoneControl_Humidistats", "ZoneControl_ThermalComforts",
          "ZoneControl_Thermostatic_OperativeTemperatures", "ZoneControl_Thermostatics"}},
    };
    // The tree sorts its entries by text.
    std::stable_sort(tree.begin(), tree.end(),
                     [](const auto& a, const auto& b) { return LessNoCase(a.text, b.text); });
    for (SystemDataCategory& c : tree)
        std::stable_sort(c.children.begin(), c.children.end(), LessNoCase);
    return tree;
}

// The top-level entry holding `entry` (itself for a top-level entry); null
// for an unknown text.
const SystemDataCategory* FindEntry(std::string_view entry, bool& isChild) {
    for (const SystemDataCategory& c : SystemDataCategories()) {
        if (c.text == entry) {
            isChild = false;
            return &c;
        }
        for (std::string_view child : c.children) {
            if (child == entry) {
                isChild = true;
                return &c;
            }
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<SystemDataCategory>& SystemDataCategories() {
    static const std::vector<SystemDataCategory> tree = BuildCategories();
    return tree;
}

std::string CategoryClassName(std::string_view entry) {
    struct Exception {
        std::string_view entry, cls;
    };
    static constexpr Exception kExceptions[] = {
        {"Branches", "TBranch"},
        {"PlantOperationSchemes", "TPlantOperationSchemes"},
        {"CondenserOperationSchemes", "TCondenserOperationSchemes"},
        {"Schedules", "TSchedule_Compact"},
        {"SizingParameters", "TSizingParameters"},
        {"SurfaceGroups", "TRadiantSystemSurfaceGroup"},
    };
    for (const Exception& e : kExceptions)
        if (e.entry == entry) return std::string(e.cls);
    if (entry.empty()) return "T";
    return "T" + std::string(entry.substr(0, entry.size() - 1));
}

bool CategoryEntry::HasChildren() const {
    if (!parent.empty()) return false;
    bool isChild = false;
    const SystemDataCategory* c = FindEntry(text, isChild);
    return c && !c->children.empty();
}

SystemDataListModel::SystemDataListModel(TGraphDocument& doc, std::string buildingFileName)
    : doc_(&doc), buildingFileName_(std::move(buildingFileName)) {}

void SystemDataListModel::SetDocument(TGraphDocument& doc) {
    doc_ = &doc;
    current_.reset();
    Refresh();
}

bool SystemDataListModel::Select(std::string_view entry) {
    bool isChild = false;
    const SystemDataCategory* c = FindEntry(entry, isChild);
    if (!c) return false;
    selected_ = CategoryEntry{std::string(entry), isChild ? std::string(c->text) : std::string()};
    Refresh();
    return true;
}

void SystemDataListModel::Refresh() {
    items_.clear();
    if (!selected_) return;
    const CategoryEntry& e = *selected_;
    if (e.parent.empty()) {
        if (e.text == kSimulationControl) {
            items_.push_back({std::string(kSimulationControl), nullptr});
            return;
        }
        if (e.text == kSizings) return;
        current_ = GroupOfName(e.text);
        if (!current_) return;
        for (const auto& obj : doc_->List(*current_)) items_.push_back({obj->Name(), obj.get()});
        return;
    }
    if (e.parent == kSizings) {
        current_ = GroupOfName(e.text);
        if (!current_) return;
        // A sizing object's first property names what it sizes, which is also
        // its name; sizing parameters have none.
        for (const auto& obj : doc_->List(*current_)) {
            const bool named = obj->ClassName() != "TSizingParameters" && PropCount(*obj) > 0;
            items_.push_back({named ? obj->PropAt(0) : std::string(), obj.get()});
        }
        return;
    }
    current_ = GroupOfName(e.parent);
    if (!current_) return;
    const std::string cls = CategoryClassName(e.text);
    for (const auto& obj : doc_->List(*current_))
        if (obj->ClassName() == cls) items_.push_back({obj->Name(), obj.get()});
}

bool SystemDataListModel::CanNew() const {
    if (!selected_) return false;
    if (!selected_->parent.empty()) return true;
    return selected_->text != kSimulationControl && !selected_->HasChildren();
}

TSystemData* SystemDataListModel::ObjectOf(int item) const {
    if (!ValidItem(item) || !current_) return nullptr;
    TSystemData* obj = items_[static_cast<size_t>(item)].object;
    return obj && doc_->List(*current_).Contains(obj) ? obj : nullptr;
}

void SystemDataListModel::Open(int item) {
    if (!ValidItem(item)) {
        Refresh();
        return;
    }
    const SystemDataItem& it = items_[static_cast<size_t>(item)];
    if (!it.object && it.caption == kSimulationControl && selected_ &&
        selected_->text == kSimulationControl) {
        if (OnSimulationControl) OnSimulationControl();
        return;
    }
    if (TSystemData* obj = ObjectOf(item))
        forms::EditSystemData(FormClassNameFor(obj->ClassName()), *obj, false);
    Refresh();
}

TSystemData* SystemDataListModel::New() {
    if (!CanNew() || !current_) return nullptr;
    const std::string cls = CategoryClassName(selected_->text);
    std::unique_ptr<TSystemData> obj = CreateSystemData(cls, doc_);
    TSystemData* added = nullptr;
    if (forms::EditSystemData(FormClassNameFor(cls), *obj, true))
        added = doc_->List(*current_).Add(std::move(obj));
    Refresh();
    return added;
}

bool SystemDataListModel::Delete(int item) {
    if (!ValidItem(item)) return false;
    if (platform::ui::CurrentDialogs().AskYesNo(Editor().MsgReallyDelete) !=
        platform::ui::Answer::Yes)
        return false;
    TSystemData* obj = ObjectOf(item);
    if (!obj) return false;
    RemoveSystemData(*doc_, *current_, obj);
    doc_->Modified = true;
    Refresh();
    return true;
}

void SystemDataListModel::ImportScheduleLibrary() {
    if (OnImportScheduleLibrary) OnImportScheduleLibrary();
    Refresh();
}

void SystemDataListModel::SortByName() {
    if (items_.size() < 2) return;
    // Neighbour swaps until sorted keep equal captions in their order, as a
    // stable sort does. Captions compare by their bytes in the system code
    // page (GBK), where a name read from the building file has its order.
    std::vector<std::pair<std::string, SystemDataItem>> keyed;
    keyed.reserve(items_.size());
    for (SystemDataItem& it : items_)
        keyed.emplace_back(platform::text::Utf8ToGbk(it.caption), std::move(it));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) items_[i] = std::move(keyed[i].second);
}

void SystemDataListModel::ImportFromBuildingFile() {
    std::error_code ec;
    if (buildingFileName_.empty() || !std::filesystem::is_regular_file(buildingFileName_, ec))
        return;
    const bool replace =
        platform::ui::CurrentDialogs().AskYesNo("Replace Schedule With The Same Name?",
                                                "Repalce Schedule") == platform::ui::Answer::Yes;
    platform::text::LineReader in(buildingFileName_);
    if (ImportBuildingSchedules(*doc_, in, replace)) doc_->Modified = true;
    Refresh();
}

}  // namespace plenarium::dialogs
