/*
 * Fills combo boxes and text lists with the names a form can offer, tests whether a name is taken
 * and imports chiller curves from a workbook. Private walkers go through the name areas, data
 * lists or drawn objects and pass each name to a sink. The public functions differ mainly in that
 * sink, which either refills an emptied combo or appends lines ended by a carriage return to a
 * text. The name checks leave out the object being edited, which they take from the document's
 * EditedData or its selection.
 */
#include "editor/core/pickers.h"

#include <functional>
#include <stdexcept>
#include <unordered_set>

#include "editor/core/editor_context.h"
#include "editor/core/field_checks.h"
#include "editor/core/registry.h"
#include "platform/ui/dialogs.h"
#include "platform/workbook/workbook.h"

namespace plenarium {

namespace {

using Sink = std::function<void(const std::string&)>;

// Adds each name once to a combo that starts empty.
class UniqueCombo {
public:
    explicit UniqueCombo(ComboItems& combo) : combo_(combo) { combo_.clear(); }
    void Add(const std::string& name) {
        // The comparison is exact, so names that differ only in letter case are both kept.
        if (seen_.insert(name).second) combo_.push_back(name);
    }

private:
    ComboItems& combo_;
    std::unordered_set<std::string> seen_;
};

// Appends each name once as a line of text, counting the lines already there.
class UniqueLines {
public:
    explicit UniqueLines(std::string& text) : text_(text) {
        size_t start = 0;
        // Only text closed by a carriage return counts as a line: after A, a carriage return and
        // B, the set holds A but not B.
        for (size_t cr; (cr = text.find('\r', start)) != text.npos; start = cr + 1)
            seen_.insert(text.substr(start, cr - start));
    }
    void Add(const std::string& name) {
        if (seen_.insert(name).second) text_ += name + '\r';
    }

private:
    std::string& text_;
    std::unordered_set<std::string> seen_;
};

void ForEachNodeLastToFirst(const TGraphObjectList& objects,
                            const std::function<void(const TGraphNode&)>& fn) {
    for (int i = objects.Count() - 1; i >= 0; --i) {
        const TGraphObject* obj = objects.Items(i);
        // Links share the object list with nodes and must be left out before the cast to
        // TGraphNode.
        if (!obj->IsLink()) fn(*static_cast<const TGraphNode*>(obj));
    }
}

// Devices: nodes that are not connectors and have a data object.
void ForEachDeviceLastToFirst(const TGraphObjectList& objects,
                              const std::function<void(const TGraphNode&)>& fn) {
    ForEachNodeLastToFirst(objects, [&](const TGraphNode& node) {
        if (!node.IsConnector() && node.Data()) fn(node);
    });
}

void AreaNames(const TGraphDocument& doc, NameArea area, const Sink& add) {
    for (int k = 0; k < NameTable::Bounds(area).capacity; ++k) {
        // Names are trimmed before the test, so an entry of blanks ends the area here, while
        // NameTable::Names stops only at an entry without characters.
        std::string_view name = TrimBlank(doc.Names.Get(area, k));
        if (name.empty()) break;
        add(std::string(name));
    }
}

void FillArea(const TGraphDocument& doc, NameArea area, ComboItems& combo) {
    combo.clear();
    AreaNames(doc, area, [&](const std::string& name) { combo.push_back(name); });
}

void NodeNames(const TGraphDocument& doc, const Sink& add) {
    ForEachNodeLastToFirst(doc.Objects, [&](const TGraphNode& node) {
        if (node.IsConnector()) {
            // A connector contributes the one port on its single side: the inlet of a splitter or
            // supply plenum, the outlet of a mixer or return plenum. Its PortName is the node name
            // itself, and other connector classes add nothing.
            const std::string& cls = node.ClassName();
            if ((cls == "TZoneSplitter" || cls == "TZoneSupplyPlenum") && node.InNum() > 0)
                add(node.Inlets[0].PortName);
            else if ((cls == "TZoneMixer" || cls == "TZoneReturnPlenum") && node.OutNum() > 0)
                add(node.Outlets[0].PortName);
            return;
        }
        if (!node.Data()) return;
        // For a device PortName is the name of a data property, and the value of that property is
        // the node name; a port without such a property is passed over.
        auto port = [&](const TNode& p) {
            if (const std::string* v = node.Data()->FindProp(p.PortName)) add(*v);
        };
        for (auto it = node.Inlets.rbegin(); it != node.Inlets.rend(); ++it) port(*it);
        for (auto it = node.Outlets.rbegin(); it != node.Outlets.rend(); ++it) port(*it);
    });
}

// The lower-cased class names an object-type filter selects; empty: no filter.
std::unordered_set<std::string> ClassFilter(const TGraphDocument& doc, std::string_view idfType) {
    std::unordered_set<std::string> out;
    std::string classes = doc.Names.ClassesOfIdfType(idfType);
    // The type may itself be the name of a registered model class; it then becomes a list of one
    // class, with the comma the loop below relies on.
    if (classes.empty() && !idfType.empty()) {
        const RegisteredClass* cls = Registry().TryFindClass(idfType);
        if (cls && cls->IsModel()) classes = std::string(cls->name) + ",";
    }
    // For "TA,TB," the cuts fall at 2 and 5 and give ta and tb; text after the last comma would
    // not be read.
    size_t start = 0;
    for (size_t comma; (comma = classes.find(',', start)) != classes.npos; start = comma + 1)
        if (comma > start) out.insert(AsciiLowerCase(classes.substr(start, comma - start)));
    return out;
}

void ObjectNames(const TGraphDocument& doc, const TSystemDataList& list, std::string_view idfType,
                 const Sink& add) {
    // An empty set, from an empty type or one that no class matches, lets all objects of the list
    // through.
    auto classes = ClassFilter(doc, idfType);
    for (int i = list.Count() - 1; i >= 0; --i) {
        const TSystemData* obj = list.GetItem(i);
        if (classes.empty() || classes.count(AsciiLowerCase(obj->ClassName()))) add(obj->Name());
    }
}

// Gives at most one name per device: its own when its class matches the type, otherwise that of
// the first sub-component of that type. Unlike in the overload above, an empty class set does not
// open the filter; the sub-component types then decide alone.
void ObjectNames(const TGraphDocument& doc, const TGraphObjectList& objects,
                 std::string_view idfType, bool typeNoCase, const Sink& add) {
    auto classes = ClassFilter(doc, idfType);
    ForEachDeviceLastToFirst(objects, [&](const TGraphNode& node) {
        if (!classes.empty() && classes.count(AsciiLowerCase(node.ClassName()))) {
            add(node.DataName());
            return;
        }
        const auto& types = node.SubIdfTypes();
        for (size_t k = 0; k < types.size(); ++k) {
            // FillObjectNames asks for an exact match of the type, ListObjectNames for
            // SameTextTrimmed.
            bool same = typeNoCase ? SameTextTrimmed(types[k], idfType) : types[k] == idfType;
            if (same) {
                add(node.SubName(k));
                return;
            }
        }
    });
}

void Append(std::string& text, const std::string& line) { text += line + '\r'; }

}  // namespace

void FillZoneNames(const TGraphDocument& doc, ComboItems& combo) {
    FillArea(doc, NameArea::Zones, combo);
}
void FillSurfaceNames(const TGraphDocument& doc, ComboItems& combo) {
    FillArea(doc, NameArea::Surfaces, combo);
}
void FillMaterialNames(const TGraphDocument& doc, ComboItems& combo) {
    FillArea(doc, NameArea::Materials, combo);
}
void FillConstructionNames(const TGraphDocument& doc, ComboItems& combo) {
    FillArea(doc, NameArea::Constructions, combo);
}

void ListZoneNames(const TGraphDocument& doc, std::string& text) {
    AreaNames(doc, NameArea::Zones, [&](const std::string& name) { Append(text, name); });
}

bool IsBuildingName(const TGraphDocument& doc, NameArea area, std::string_view name) {
    bool found = false;
    // The walk cannot be cut short, so found has to keep an earlier match. The area's names arrive
    // trimmed and name is compared as given, so callers pass it without outer blanks.
    AreaNames(doc, area, [&](const std::string& n) { found = found || n == name; });
    return found;
}

void FillNodeNames(const TGraphDocument& doc, ComboItems& combo) {
    UniqueCombo unique(combo);
    NodeNames(doc, [&](const std::string& name) { unique.Add(name); });
}

void ListNodeNames(const TGraphDocument& doc, std::string& text) {
    UniqueLines unique(text);
    NodeNames(doc, [&](const std::string& name) { unique.Add(name); });
}

void FillNodeOrNodeListNames(const TGraphDocument& doc, ComboItems& combo) {
    // Must come first, since it empties the combo; the list names that follow are added without a
    // test against the node names.
    FillNodeNames(doc, combo);
    for (const auto& list : doc.List(Group::NodeLists)) combo.push_back(list->Name());
}

void FillWaterTankNames(const TGraphDocument& doc, ComboItems& combo) {
    combo.clear();
    // No registered class derives from these three, so the class name decides.
    ForEachDeviceLastToFirst(doc.Objects, [&](const TGraphNode& node) {
        const std::string& cls = node.ClassName();
        if (cls == "TWaterStorageTank" || cls == "TWaterHeater_Mixed" ||
            cls == "TWaterHeater_Stratified")
            combo.push_back(node.DataName());
    });
}

void FillWaterUseEquipmentNames(const TGraphDocument& doc, ComboItems& combo) {
    combo.clear();
    ForEachDeviceLastToFirst(doc.Objects, [&](const TGraphNode& node) {
        if (node.ClassName() == "TWaterUse_Equipment") combo.push_back(node.DataName());
    });
}

void FillObjectNames(const TGraphDocument& doc, const TSystemDataList& list, ComboItems& combo,
                     std::string_view idfType) {
    combo.clear();
    ObjectNames(doc, list, idfType, [&](const std::string& name) { combo.push_back(name); });
}

void FillObjectNames(const TGraphDocument& doc, const TGraphObjectList& objects, ComboItems& combo,
                     std::string_view idfType) {
    combo.clear();
    ObjectNames(doc, objects, idfType, false,
                [&](const std::string& name) { combo.push_back(name); });
}

void FillObjectNames(const TGraphDocument& doc, ListRef list, ComboItems& combo,
                     std::string_view idfType) {
    // The data list is taken first if set; with neither pointer set the combo is still emptied, so
    // no names of an earlier list stay in it.
    if (list.data)
        FillObjectNames(doc, *list.data, combo, idfType);
    else if (list.objects)
        FillObjectNames(doc, *list.objects, combo, idfType);
    else
        combo.clear();
}

void ListObjectNames(const TGraphDocument& doc, const TSystemDataList& list, std::string& text,
                     std::string_view idfType) {
    ObjectNames(doc, list, idfType, [&](const std::string& name) { Append(text, name); });
}

void ListObjectNames(const TGraphDocument& doc, const TGraphObjectList& objects, std::string& text,
                     std::string_view idfType) {
    ObjectNames(doc, objects, idfType, true, [&](const std::string& name) { Append(text, name); });
}

void ListObjectNames(const TGraphDocument& doc, ListRef list, std::string& text,
                     std::string_view idfType) {
    if (list.data) ListObjectNames(doc, *list.data, text, idfType);
    if (list.objects) ListObjectNames(doc, *list.objects, text, idfType);
}

void ListComponentTypes(const TGraphDocument& doc, std::string& text) {
    UniqueLines unique(text);
    ForEachDeviceLastToFirst(doc.Objects, [&](const TGraphNode& node) {
        // A device with sub-components is described by their types alone; the type of its own
        // class is looked up only when it has none.
        if (!node.SubNameProps().empty()) {
            for (const std::string& type : node.SubIdfTypes())
                if (!type.empty()) unique.Add(type);
            return;
        }
        std::string type = doc.Names.IdfTypeOfClass(node.ClassName());
        if (!type.empty()) unique.Add(type);
    });
}

void IdfTypesOfGroup(std::string_view groupKey, std::string& text) {
    // The key must match exactly; any other adds nothing, and the text is not emptied first.
    static const std::vector<std::pair<std::string_view, std::vector<const char*>>> kTypes = {
        {"Operations",
         {"PlantEquipmentOperation:CoolingLoad", "PlantEquipmentOperation:HeatingLoad",
          "PlantEquipmentOperation:OutdoorDryBulb", "PlantEquipmentOperation:OutdoorWetBulb",
          "PlantEquipmentOperation:OutdoorRelativeHumidity",
          "PlantEquipmentOperation:ComponentSetpoint",
          "PlantEquipmentOperation:OutdoorWetBulbDifference",
          "PlantEquipmentOperation:OutdoorDryBulbDifference",
          "PlantEquipmentOperation:Uncontrolled"}},
        {"Controllers",
         {"CONTROLLER:WaterCoil", "Controller:OutdoorAir", "Controller:MechanicalVentilation",
          "ZoneHVAC:EnergyRecoveryVentilator:Controller"}},
        {"SystemAvailabilityManagers",
         {"AvailabilityManager:Scheduled", "AvailabilityManager:NightCycle",
          "AvailabilityManager:DifferentialThermostat",
          "AvailabilityManager:HighTemperatureTurnOff", "AvailabilityManager:HighTemperatureTurnOn",
          "AvailabilityManager:LowTemperatureTurnOff", "AvailabilityManager:LowTemperatureTurnOn",
          "AvailabilityManager:NightVentilation", "AvailabilityManager:HybridVentilation",
          "AvailabilityManager:ScheduledOn", "AvailabilityManager:ScheduledOff"}},
    };
    for (const auto& [key, types] : kTypes)
        if (key == groupKey)
            for (const char* type : types) Append(text, type);
}

namespace {

// An operative-temperature control bears the name of the thermostatic
// control it modifies: the engine finds that control by it.
bool NamesItsThermostaticControl(const TSystemData* edited, const TSystemData& other) {
    // Without an edited object there is no pair to exempt, and the name clash stands.
    if (!edited) return false;
    static constexpr std::string_view kThermostatic = "TZoneControl_Thermostatic";
    static constexpr std::string_view kOperative = "TZoneControl_Thermostatic_OperativeTemperature";
    const std::string& a = edited->ClassName();
    const std::string& b = other.ClassName();
    // The exemption works both ways, whichever of the two is being edited; two controls of the
    // same class still clash.
    return (a == kOperative && b == kThermostatic) || (a == kThermostatic && b == kOperative);
}

}  // namespace

bool IsNameInUse(const TGraphDocument& doc, std::string_view name, const TSystemDataList& list) {
    for (int i = list.Count() - 1; i >= 0; --i) {
        const TSystemData* obj = list.GetItem(i);
        // Leaving out the edited object lets a form confirm a name that has not changed.
        if (obj != doc.EditedData && SameTextTrimmed(obj->Name(), name) &&
            !NamesItsThermostaticControl(doc.EditedData, *obj))
            return true;
    }
    return false;
}

bool IsNameInUse(const TGraphDocument& doc, std::string_view name,
                 const TGraphObjectList& objects) {
    // Here the first selected object, not EditedData, counts as the one being edited, so its
    // caption and its sub-component names are both left out.
    const TGraphObject* edited = doc.Selection.First();  // none when nothing is selected
    for (int i = objects.Count() - 1; i >= 0; --i) {
        const TGraphObject* obj = objects.Items(i);
        if (obj->IsLink() || obj == edited) continue;
        const auto* node = static_cast<const TGraphNode*>(obj);
        // A caption that repeats the name of the object it refers to is no name.
        if (node->Data() && node->Data()->Info().nameIsReference) continue;
        if (SameTextTrimmed(obj->Text, name)) return true;
        if (node->IsConnector()) continue;
        // Sub-component names are held against the new name just as captions are, so it may repeat
        // neither.
        for (size_t k = 0; k < node->SubNameProps().size(); ++k)
            if (SameTextTrimmed(node->SubName(k), name)) return true;
    }
    return false;
}

bool IsNameInUse(const TGraphDocument& doc, std::string_view name, ListRef list) {
    if (list.data) return IsNameInUse(doc, name, *list.data);
    if (list.objects) return IsNameInUse(doc, name, *list.objects);
    return false;
}

std::string MakeUniqueName(std::string_view prefix, const TSystemDataList& list) {
    // The engine takes names that differ in letter case only for one.
    std::unordered_set<std::string> taken;
    for (const auto& obj : list) taken.insert(AsciiLowerCase(obj->Name()));
    // Takes the lowest free number: with prefix "Fan" and the names FAN1 and Fan3 in the list the
    // result is Fan2. The loop ends because the list is finite.
    for (long long n = 1;; ++n) {
        std::string candidate = std::string(prefix) + std::to_string(n);
        if (!taken.count(AsciiLowerCase(candidate))) return candidate;
    }
}

bool CheckNameField(const TGraphDocument& doc, std::string_view name, ListRef list, bool testInUse,
                    bool allowDoubleByte) {
    // These two checks come first, and this function adds no message when they fail; the blank and
    // in-use tests below show their own.
    if ((!allowDoubleByte && !CheckNoChinese(name)) || !CheckNameDelimiters(name)) return false;
    auto& dialogs = platform::ui::CurrentDialogs();
    if (TrimBlank(name).empty()) {
        dialogs.ShowMessage(Editor().MsgNameBlank, {}, platform::ui::MessageKind::Warning);
        return false;
    }
    if (testInUse && IsNameInUse(doc, name, list)) {
        dialogs.ShowMessage(Editor().MsgNameExists, {}, platform::ui::MessageKind::Warning);
        return false;
    }
    return true;
}

// Reads one curve from a workbook row and adds it to the document's curves, with the sheet and
// curve class chosen by kind. A blank name or one already in the list gives null and adds nothing,
// so a null result does not tell the two apart.
TSystemData* ImportChillerCurves(TGraphDocument& doc, const platform::workbook::Workbook& excel,
                                 int row, int kind) {
    // The order is that of the sheet's columns, since the copy loop pairs properties and cells by
    // position.
    static const std::vector<const char*> kBiquadratic = {
        "Coeff1Constant",  "Coeff2X",        "Coeff3Xxx2",      "Coeff4Y",
        "Coeff5Yxx2",      "Coeff6XxY",      "MinimumValueOfX", "MaximumValueOfX",
        "MinimumValueOfY", "MaximumValueOfY"};
    static const std::vector<const char*> kQuadratic = {"Coeff1Constant", "Coeff2X", "Coeff3Xxx2",
                                                        "MinimumValueOfX", "MaximumValueOfX"};

    struct CurveSheet {
        const char* sheet;
        const char* curveClass;
        const std::vector<const char*>& props;
    };
    // Kind picks the row as kind - 1, so kind 3 takes the quadratic sheet; reordering the rows
    // changes what callers get.
    static const CurveSheet kSheets[] = {
        {"CURVE BIQUADRATIC CAPFT", "TCurve_Biquadratic", kBiquadratic},
        {"CURVE BIQUADRATIC EIRFT", "TCurve_Biquadratic", kBiquadratic},
        {"CURVE QUADRATIC EIRFPLR", "TCurve_Quadratic", kQuadratic},
    };
    if (kind < 1 || kind > 3)
        throw std::invalid_argument("ImportChillerCurves: kind " + std::to_string(kind));
    const CurveSheet& cs = kSheets[kind - 1];

    const platform::workbook::Sheet& sheet = excel.Sheets(cs.sheet);
    std::string name(TrimBlank(sheet.Cells(row, 1)));
    if (name.empty()) return nullptr;
    // One curve per name: the engine refuses two curves of one name.
    for (const auto& c : doc.List(Group::Curves))
        if (SameTextAscii(c->Name(), name)) return nullptr;

    // The curve joins the list only at Add, so an exception while the cells are read leaves the
    // list unchanged.
    auto curve = CreateSystemData(cs.curveClass, &doc);
    curve->SetName(std::move(name));
    // Column 1 holds the name, so property i comes from column i + 2: the ten biquadratic values
    // are read from columns 2 to 11, the five quadratic ones from 2 to 6.
    for (size_t i = 0; i < cs.props.size(); ++i)
        curve->SetProp(cs.props[i], sheet.Cells(row, static_cast<int>(i) + 2));
    return doc.List(Group::Curves).Add(std::move(curve));
}

}  // namespace plenarium
