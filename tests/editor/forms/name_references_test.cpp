// Renames of every kind of name one object holds of another, through the
// commands a user takes (a property form, a connector editor, a link). The
// places that can hold a kind's names are read from the forms themselves:
// every drop-down and member-grid row that offers names of that kind. Each
// place holds the old name (a table twice), and each must follow.
#include <functional>
#include <map>
#include <set>

#include "editor/core/linking.h"
#include "editor/core/name_integrity.h"
#include "editor/core/registry.h"
#include "editor/formkit/connector_editors.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

constexpr const char* kOld = "OLD_NAME";
constexpr const char* kNew = "NEW_NAME";

// The kinds of names: a document list's group name, or one of these.
constexpr const char* kComponents = "Components";  // drawn components and their sub-components
constexpr const char* kNodes = "Nodes";            // EnergyPlus node names of ports
// Mixers, splitters and plenums: the kind is the connector's class.

// A property, or (column >= 0) a column of the member table, of a class.
struct Place {
    std::string cls;  // the data class (a non-drawn class is its own)
    std::string prop;
    int column = -1;
    // The type a row's first column names, where the row names a member of
    // that type only (an air path's zone connectors); empty: any row.
    std::string rowType = {};
    bool operator<(const Place& o) const {
        return std::tie(cls, prop, column, rowType) < std::tie(o.cls, o.prop, o.column, o.rowType);
    }
};

std::vector<std::string> KindsOf(const ListSource& s) {
    switch (s.kind) {
        case ListSource::List:
            return {s.group == "Objects" ? kComponents : s.group};
        case ListSource::Curves:
            return {"Curves"};
        case ListSource::Nodes:
            return {kNodes};
        case ListSource::NodeOrNodeList:
            return {kNodes, "NodeLists"};
        case ListSource::WaterTanks:
        case ListSource::WaterUseEquipment:
            return {kComponents};
        case ListSource::Drawn:
            return s.classes;
        default:
            return {};  // building-model names and fixed items are never renamed here
    }
}

std::vector<std::string> KindsOf(const GridList& g) {
    switch (g.kind) {
        case GridList::Objects:
        case GridList::ObjectsOfRow1Type:
            return {g.group == "Objects" ? kComponents : g.group};
        case GridList::ZoneEquipmentOfRow1Type:
            return {kComponents};
        case GridList::Nodes:
        case GridList::InletNodesOfRow2:
        case GridList::OutletNodesOfRow2:
            return {kNodes};
        default:
            return {};  // DrawnOfRow1Type: by type, in ReferencePlaces
    }
}

// Every place of each kind, from every form that edits a data object.
std::map<std::string, std::set<Place>> ReferencePlaces() {
    std::map<std::string, std::set<Place>> places;
    for (const FormDescription* d : Forms().All()) {
        if (d->dataClass.empty()) continue;  // connector forms: no data object
        for (const FieldSpec& f : d->fields)
            for (const std::string& kind : KindsOf(f.list))
                places[kind].insert({d->dataClass, f.prop});
        for (size_t row = 0; row < d->gridLists.size(); ++row) {
            const GridList& g = d->gridLists[row];
            if (g.kind == GridList::DrawnOfRow1Type) {
                for (size_t t = 0; t < g.classes.size() && t < g.items.size(); ++t)
                    places[g.classes[t]].insert(
                        {d->dataClass, "", static_cast<int>(row), g.items[t]});
                continue;
            }
            for (const std::string& kind : KindsOf(g))
                places[kind].insert({d->dataClass, "", static_cast<int>(row)});
        }
    }
    return places;
}

class NameReferencesTest : public FormsTest {
protected:
    // An object of `cls` in the document: a non-drawn object in its list, or
    // the data of a new node of the first class drawing it. Null for a data
    // class that only placeholder classes draw (their nodes never join).
    TDataObject* Holder(const std::string& cls) {
        if (std::optional<Group> g = GroupOfClass(cls))
            return doc.List(*g).Add(CreateSystemData(cls, &doc));
        bool placeholder = false;
        for (const RegisteredClass* c : Registry().Classes()) {
            if (!SameTextAscii(c->data, cls)) continue;
            placeholder = placeholder || c->kind == RegKind::Placeholder;
            if (c->kind == RegKind::Node)
                if (TGraphNode* node = Insert(std::string(c->name))) return node->Data();
        }
        if (!placeholder) ADD_FAILURE() << "no object of " << cls;
        return nullptr;
    }

    // Puts the old name into every place; the objects holding them, by place.
    std::map<Place, TDataObject*> Fill(const std::set<Place>& places) {
        std::map<Place, TDataObject*> held;
        for (const Place& p : places) {
            TDataObject* obj = Holder(p.cls);
            if (!obj) continue;
            if (p.column < 0) {
                obj->SetProp(p.prop, kOld);
            } else {
                auto& sys = static_cast<TSystemData&>(*obj);
                const int n = sys.ColCount();
                if (p.column >= n) {
                    ADD_FAILURE() << p.cls << " has no column " << p.column;
                    continue;
                }
                sys.Cells.assign(static_cast<size_t>(2 * n), "-");
                sys.Cells[static_cast<size_t>(p.column)] = kOld;
                sys.Cells[static_cast<size_t>(n + p.column)] = kOld;  // named twice
                if (!p.rowType.empty())
                    sys.Cells[0] = sys.Cells[static_cast<size_t>(n)] = p.rowType;
            }
            held[p] = obj;
        }
        return held;
    }

    // Every place holds the new name; those `kept` holds the old one still.
    static void ExpectRenamed(const std::map<Place, TDataObject*>& held, const std::string& how,
                              const std::function<bool(const Place&)>& kept = {}) {
        for (const auto& [p, obj] : held) {
            const std::string& name = kept && kept(p) ? kOld : kNew;
            if (p.column < 0) {
                EXPECT_EQ(obj->GetProp(p.prop), name) << how << ": " << p.cls << "." << p.prop;
                continue;
            }
            const auto& sys = static_cast<const TSystemData&>(*obj);
            const size_t n = static_cast<size_t>(sys.ColCount());
            for (size_t row = 0; row < 2; ++row)
                EXPECT_EQ(sys.Cells[row * n + static_cast<size_t>(p.column)], name)
                    << how << ": " << p.cls << " column " << p.column << " row " << row + 1;
        }
    }

    // Runs `action` with every form it opens accepted after `typing`.
    template <typename Action>
    void Accepting(std::function<void(TPropertyForm&)> typing, Action action) {
        Script([typing](TPropertyForm& form) {
            typing(form);
            return int(QDialog::Accepted);
        });
        for (int i = 0; i < 4; ++i) Dialogs().answers.push_back(platform::ui::Answer::Yes);
        action();
        Dialogs().answers.clear();
    }

    void Start() {
        doc.Clear();
        InstallNameIntegrity(doc);
    }

    // Deletes a list object, or renames it to kNew in its form.
    void RenameOrDelete(TSystemData* obj, bool deleting) {
        const std::string cls = obj->ClassName();
        if (deleting) {
            RemoveSystemData(doc, *GroupOfClass(cls), obj);
        } else {
            Accepting([](TPropertyForm& form) { Type(form, "Name", kNew); },
                      [&] { EditSystemData(FormClassNameFor(cls), *obj, false); });
        }
    }

    // A list object of `cls` named kOld deleted or renamed in its form, or a
    // drawn chiller of `cls` renamed in its form.
    void RenameOrDeleteNamed(const std::string& cls, bool deleting) {
        if (const std::optional<Group> g = GroupOfClass(cls)) {
            TSystemData* obj = doc.List(*g).Add(CreateSystemData(cls, &doc));
            obj->SetName(kOld);
            RenameOrDelete(obj, deleting);
            return;
        }
        TGraphNode* node = Insert(cls);
        node->Data()->SetProp("ChillerName", kOld);
        Accepting([](TPropertyForm& form) { Type(form, "ChillerName", kNew); },
                  [&] { EditDeviceData(FormClassNameFor(cls), *node); });
        ASSERT_EQ(node->Data()->GetProp("ChillerName"), kNew);
    }

    // A new pump whose inlet node is kOld (or `node`, its port `port`)
    // deleted, or the node renamed to kNew in its form.
    void RenameOrDeletePort(bool deleting, TGraphNode* node = nullptr, std::string port = {}) {
        if (!node) {
            node = Insert("TPump_ConstantSpeed");
            port = node->Inlets.at(0).PortName;
            node->Data()->SetProp(port, kOld);
        }
        if (deleting) {
            node->SetState(osDeleting);
            return;
        }
        Accepting([port](TPropertyForm& form) { Type(form, port, kNew); },
                  [&] { EditDeviceData(FormClassNameFor(node->ClassName()), *node); });
        ASSERT_EQ(node->Data()->GetProp(port), kNew);
    }

    const std::map<std::string, std::set<Place>> places_ = ReferencePlaces();
};

TEST_F(NameReferencesTest, TheFormsOfferEveryKindOfName) {
    // A kind no form offers would be missing from the tables below.
    for (const char* kind : {kComponents,
                             kNodes,
                             "TMixer",
                             "TMySplitter",
                             "TZoneMixer",
                             "TZoneSplitter",
                             "TZoneSupplyPlenum",
                             "TZoneReturnPlenum",
                             "Schedules",
                             "ScheduleTypes",
                             "Curves",
                             "Loops",
                             "BranchLists",
                             "Branches",
                             "ConnectorLists",
                             "Schemes",
                             "Operations",
                             "EquipmentLists",
                             "NodeLists",
                             "Controllers",
                             "ControllerLists",
                             "SystemAvailabilityManagers",
                             "SystemAvailabilityManagerLists",
                             "Thermostats"})
        EXPECT_FALSE(places_.count(kind) == 0) << kind;
}

// A non-drawn object renamed in its property form, or deleted: no field its
// rename reaches keeps naming it (a deleted loop apart: its sizing objects
// and managers keep its name).
TEST_F(NameReferencesTest, RenamingOrDeletingAListObjectReachesEveryReference) {
    for (const auto& [kind, places] : places_) {
        std::optional<Group> g = GroupOfName(kind);
        if (!g) continue;
        for (const bool deleting : {false, true}) {
            SCOPED_TRACE(kind + (deleting ? " deleted" : " renamed"));
            Start();
            const std::map<Place, TDataObject*> held = Fill(places);
            // An object of the kind's first class, or of one a place names.
            const std::string cls(GroupClasses(*g).front());
            TSystemData* obj = doc.List(*g).Add(CreateSystemData(cls, &doc));
            obj->SetName(kOld);
            if (deleting) {
                RemoveSystemData(doc, *g, obj);
                for (const auto& [p, holder] : held) {
                    // A loop's sizing objects go with it.
                    const std::optional<Group> hg = GroupOfClass(p.cls);
                    if (p.column >= 0 ||
                        (hg && !doc.List(*hg).Contains(static_cast<TSystemData*>(holder))))
                        continue;
                    EXPECT_NE(holder->GetProp(p.prop), kOld) << p.cls << "." << p.prop;
                }
                continue;
            }
            const std::string nameProp = obj->NameProp();
            Accepting([nameProp](TPropertyForm& form) { Type(form, nameProp, kNew); },
                      [&] { EditSystemData(FormClassNameFor(cls), *obj, false); });
            ASSERT_EQ(obj->Name(), kNew);
            ExpectRenamed(held, cls);
        }
    }
}

// A deleted loop or water heater takes the sizing objects it names along (a
// sizing of nothing stops the engine); other sizings stay.
TEST_F(NameReferencesTest, DeletingALoopOrAWaterHeaterTakesItsSizingsAlong) {
    auto sizing = [this](Group g, const std::string& name) {
        TSystemData* s =
            doc.List(g).Add(CreateSystemData(std::string(GroupClasses(g).front()), &doc));
        s->SetName(name);
        return s;
    };
    auto names = [this](Group g) {
        std::vector<std::string> out;
        for (const auto& s : doc.List(g)) out.push_back(s->Name());
        return out;
    };
    using Names = std::vector<std::string>;
    for (const char* cls : {"TPlantLoop", "TAirPrimaryLoop"}) {
        SCOPED_TRACE(cls);
        Start();
        TSystemData* loop = doc.List(Group::Loops).Add(CreateSystemData(cls, &doc));
        loop->SetName(kOld);
        for (Group s : {Group::PlantSizings, Group::SystemSizings}) {
            sizing(s, kOld);
            sizing(s, "OTHER");
        }
        RemoveSystemData(doc, Group::Loops, loop);
        EXPECT_EQ(names(Group::PlantSizings), Names{"OTHER"});
        EXPECT_EQ(names(Group::SystemSizings), Names{"OTHER"});
    }
    for (const char* cls : {"TWaterHeater_Mixed", "TWaterHeater_Stratified"}) {
        SCOPED_TRACE(cls);
        Start();
        TGraphNode* heater = Insert(cls);
        ASSERT_FALSE(heater->DataName().empty());
        sizing(Group::WaterHeaterSizings, "OTHER");
        sizing(Group::WaterHeaterSizings, heater->DataName());
        heater->SetState(osDeleting);
        EXPECT_EQ(names(Group::WaterHeaterSizings), Names{"OTHER"});
    }
}

// The index of an object's own name, which is no reference; -1 for a name
// naming another object (a sizing's).
int OwnNameIndex(const TDataObject& obj) {
    return obj.Info().nameIsReference ? -1 : obj.Info().nameIndex;
}

// Each field names one kind of name at most: none, in a drawn component or
// a list object, follows the renames of two kinds (a node and a node list
// apart). A field offering no list takes its kind from its engine field, or
// else from its name.
TEST_F(NameReferencesTest, EveryFieldFollowsTheRenamesOfOneKindOfName) {
    std::vector<std::string> classes;
    for (const RegisteredClass* c : Registry().Classes())
        if ((c->kind == RegKind::Node && !c->data.empty()) || c->kind == RegKind::System)
            classes.push_back(std::string(c->name));
    // A list object of each kind renamed in its form, a port's node name, a
    // chiller's name.
    const std::vector<std::string> kinds = {
        "TSchedule_Compact",   "TCurve_Quadratic", "TNodeList", "TController_Simple",
        "TPlantEquipmentList", "TPlantLoop",       kNodes,      kComponents};
    std::map<std::string, std::set<std::string>> follows;  // by class and property
    for (const std::string& kind : kinds) {
        Start();
        std::vector<TDataObject*> held;
        for (const std::string& cls : classes) {
            TDataObject* obj = nullptr;
            if (std::optional<Group> g = GroupOfClass(cls))
                obj = doc.List(*g).Add(CreateSystemData(cls, &doc));
            else if (TGraphNode* n = Insert(cls))
                obj = n->Data();
            ASSERT_TRUE(obj) << cls;
            for (int i = 0; i < PropCount(*obj); ++i)
                if (i != OwnNameIndex(*obj)) obj->SetPropAt(i, kOld);
            held.push_back(obj);
        }
        if (kind == kNodes) {
            RenameOrDeletePort(false);
        } else if (kind == kComponents) {
            RenameOrDeleteNamed("TChiller_Electric", false);
        } else {
            TSystemData* obj = doc.List(*GroupOfClass(kind)).Add(CreateSystemData(kind, &doc));
            obj->SetName(kOld);
            const std::string nameProp = obj->NameProp();
            Accepting([nameProp](TPropertyForm& form) { Type(form, nameProp, kNew); },
                      [&] { EditSystemData(FormClassNameFor(kind), *obj, false); });
            ASSERT_EQ(obj->Name(), kNew) << kind;
        }
        for (TDataObject* obj : held)
            for (int i = 0; i < PropCount(*obj); ++i)
                if (obj->PropAt(i) == kNew)
                    follows[obj->ClassName() + "." + PropList(*obj)[i].name].insert(
                        kind == "TNodeList" ? kNodes : kind);
    }
    for (const auto& [prop, followed] : follows)
        EXPECT_EQ(followed.size(), 1u) << prop << " follows " << followed.size() << " kinds";
}

// A radiant surface group renamed in its form or deleted: the radiant units
// name it in a comma list (one group per zone of their zone group), and only
// the equal items follow (a delete empties them, keeping the other zones'
// places); a schedule of the same name keeps its fields.
TEST_F(NameReferencesTest, RenamingOrDeletingASurfaceGroupReachesTheRadiantUnitsLists) {
    const struct {
        const char* cls;
        const char* prop;
        std::string before, renamed, deleted;
    } cases[] = {
        {"TLowTempRadiantSystem_Electric", "SurfaceNameOrGroup", kOld, kNew, ""},
        {"TLowTempRadiantSystem_Electric", "SurfaceNameOrGroup",
         std::string("G1,") + kOld + ",X" + kOld + "," + kOld,
         std::string("G1,") + kNew + ",X" + kOld + "," + kNew, std::string("G1,,X") + kOld + ","},
        {"TZoneHVAC_Baseboard_RadiantConvective_Electric", "SurfaceGroupName",
         std::string(",") + kOld, std::string(",") + kNew, ","},
        {"TZoneHVAC_Baseboard_RadiantConvective_Electric", "AvailableScheduleName", kOld, kOld,
         kOld},
    };
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "deleted" : "renamed");
        Start();
        TSystemData* group = doc.List(Group::SurfaceGroups)
                                 .Add(CreateSystemData("TRadiantSystemSurfaceGroup", &doc));
        group->SetName(kOld);
        std::vector<TGraphNode*> units;
        for (const auto& c : cases) {
            units.push_back(Insert(c.cls));
            units.back()->Data()->SetProp(c.prop, c.before);
        }
        if (deleting) {
            RemoveSystemData(doc, Group::SurfaceGroups, group);
        } else {
            Accepting([](TPropertyForm& form) { Type(form, "NameOfThisListOfSurfaces", kNew); },
                      [&] { EditSystemData("TFrmRadiantSystemSurfaceGroup", *group, false); });
            ASSERT_EQ(group->Name(), kNew);
        }
        for (size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(units[i]->Data()->GetProp(cases[i].prop),
                      deleting ? cases[i].deleted : cases[i].renamed)
                << cases[i].cls << "." << cases[i].prop;
    }
}

// A curve and a schedule may share a name (they are in different lists): a
// rename or delete of one leaves a component's fields naming the other.
TEST_F(NameReferencesTest, ACurveAndAScheduleOfOneNameKeepEachOthersFields) {
    const struct {
        const char* cls;      // the object renamed or deleted
        const char* follows;  // the coil's field that names it
        const char* stays;    // the coil's field naming the other object
    } cases[] = {
        {"TCurve_Quadratic", "Speed1PartLoadFractionCorrelationCurveName", "AvailabilitySchedule"},
        {"TSchedule_Compact", "AvailabilitySchedule", "Speed1PartLoadFractionCorrelationCurveName"},
    };
    for (const auto& c : cases) {
        for (bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(c.cls) + (deleting ? " deleted" : " renamed"));
            Start();
            TSystemData* curve =
                doc.List(Group::Curves).Add(CreateSystemData("TCurve_Quadratic", &doc));
            TSystemData* schedule =
                doc.List(Group::Schedules).Add(CreateSystemData("TSchedule_Compact", &doc));
            curve->SetName(kOld);
            schedule->SetName(kOld);
            TGraphNode* coil = Insert("TCoil_Cooling_DX_MultiSpeed");
            coil->Data()->SetProp(c.follows, kOld);
            coil->Data()->SetProp(c.stays, kOld);
            RenameOrDelete(std::string(c.cls) == "TCurve_Quadratic" ? curve : schedule, deleting);
            EXPECT_EQ(coil->Data()->GetProp(c.follows), deleting ? "" : kNew);
            EXPECT_EQ(coil->Data()->GetProp(c.stays), kOld);
        }
    }
}

// A thermostat or a schedule named like a zone, or like each other, renamed
// in its form or deleted: a zone control's fields naming the others stay, and
// only the fields (or setpoint-grid cells) naming it follow.
TEST_F(NameReferencesTest, AZoneControlKeepsFieldsNamingOtherKindsOfOneName) {
    const std::vector<std::string> row = {"ThermostatSetpoint:SingleHeating", kOld};
    const struct {
        const char* cls;      // the object renamed or deleted
        const char* follows;  // the control's field naming it; none: the grid's name cell
        std::vector<const char*> stay;
    } cases[] = {
        {"TSingleHeatingSetpoint", nullptr, {"ZoneName", "ControlTypeScheduleName"}},
        {"TSchedule_Compact", "ControlTypeScheduleName", {"ZoneName"}},
    };
    for (const auto& c : cases) {
        for (bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(c.cls) + (deleting ? " deleted" : " renamed"));
            Start();
            TSystemData* control = doc.List(Group::ZoneControls)
                                       .Add(CreateSystemData("TZoneControl_Thermostatic", &doc));
            control->SetName("ZC");
            control->SetProp("ZoneName", kOld);
            control->SetProp("ControlTypeScheduleName", kOld);
            control->Cells = row;
            TSystemData* obj = doc.List(*GroupOfClass(c.cls)).Add(CreateSystemData(c.cls, &doc));
            obj->SetName(kOld);
            RenameOrDelete(obj, deleting);
            const std::string now = deleting ? "" : kNew;
            if (c.follows) {
                EXPECT_EQ(control->GetProp(c.follows), now);
                EXPECT_EQ(control->Cells, row);
            } else {
                const std::vector<std::string> cells =
                    deleting ? std::vector<std::string>{} : std::vector<std::string>{row[0], kNew};
                EXPECT_EQ(control->Cells, cells);
            }
            for (const char* p : c.stay) EXPECT_EQ(control->GetProp(p), kOld) << p;
        }
    }
}

// The thermal-comfort control's averaging object names a People object,
// which the editor keeps none of: a schedule of its text renamed or deleted
// leaves it, while the control-type schedule follows.
TEST_F(NameReferencesTest, AComfortControlsAveragingObjectIsNoSchedule) {
    for (bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "deleted" : "renamed");
        Start();
        TSystemData* control = doc.List(Group::ZoneControls)
                                   .Add(CreateSystemData("TZoneControl_ThermalComfort", &doc));
        control->SetProp("ObjectNameForSpecificObjectAveragingMethod", kOld);
        control->SetProp("ThermalComfortControlTypeSCHEDULEName", kOld);
        TSystemData* schedule =
            doc.List(Group::Schedules).Add(CreateSystemData("TSchedule_Compact", &doc));
        schedule->SetName(kOld);
        RenameOrDelete(schedule, deleting);
        EXPECT_EQ(control->GetProp("ThermalComfortControlTypeSCHEDULEName"), deleting ? "" : kNew);
        EXPECT_EQ(control->GetProp("ObjectNameForSpecificObjectAveragingMethod"), kOld);
    }
}

// A drawn component renamed in its form, by its own name or a sub-component's.
TEST_F(NameReferencesTest, RenamingAComponentOrSubComponentRenamesEveryReference) {
    struct Case {
        std::string nodeClass, prop;
    };
    for (const Case& c :
         std::vector<Case>{{"TWaterStorageTank", "Name"},
                           {"TFanCoilUnit_4Pipe_FanCon", "UnitCoolingCoilName"},
                           {"TSingleDuct_VAV_Reheat_CoilHW", "AirDistributionUnitName"}}) {
        SCOPED_TRACE(c.nodeClass + "." + c.prop);
        Start();
        const std::map<Place, TDataObject*> held = Fill(places_.at(kComponents));
        TGraphNode* node = Insert(c.nodeClass);
        ASSERT_NE(node, nullptr);
        node->Data()->SetProp(c.prop, kOld);
        const std::string prop = c.prop;
        Accepting([prop](TPropertyForm& form) { Type(form, prop, kNew); },
                  [&] { EditDeviceData(FormClassNameFor(c.nodeClass), *node); });
        ASSERT_EQ(node->Data()->GetProp(c.prop), kNew);
        ExpectRenamed(held, c.nodeClass);
    }
}

// A drawn component deleted, by its own name or a sub-component's: no other
// component's field its rename reaches keeps naming it, and a node captioned
// with the name it refers to (a night-ventilation fan performance) shows the
// emptied name.
TEST_F(NameReferencesTest, DeletingAComponentClearsTheComponentsFieldsNamingIt) {
    struct Case {
        std::string nodeClass, prop;
    };
    for (const Case& c : std::vector<Case>{{"TFan_Simple_ConstVolume", "FanName"},
                                           {"TWaterStorageTank", "Name"},
                                           {"TFanCoilUnit_4Pipe_FanCon", "UnitCoolingCoilName"}}) {
        SCOPED_TRACE(c.nodeClass + "." + c.prop);
        Start();
        std::set<Place> drawn;
        for (const Place& p : places_.at(kComponents))
            if (!GroupOfClass(p.cls)) drawn.insert(p);
        const std::map<Place, TDataObject*> held = Fill(drawn);
        ASSERT_FALSE(held.empty());
        TGraphNode* night = Insert("TFanPerformance_NightVentilation");
        night->Data()->SetProp("Nameofafandefinedelsewhere", kOld);
        night->Text = kOld;
        TGraphNode* node = Insert(c.nodeClass);
        node->Data()->SetProp(c.prop, kOld);
        node->SetState(osDeleting);
        for (const auto& [p, obj] : held)
            EXPECT_EQ(obj->GetProp(p.prop), "") << p.cls << "." << p.prop;
        EXPECT_EQ(night->Data()->GetProp("Nameofafandefinedelsewhere"), "");
        EXPECT_EQ(night->Text, "");
    }
}

// Objects of different kinds may share a name: a component renamed in its
// form, or a schedule or curve renamed in its own or deleted, leaves the
// drawn components' fields that offer names of the other kinds.
TEST_F(NameReferencesTest, ARenameOrDeleteLeavesTheFieldsOfOtherKindsOfItsName) {
    const struct {
        std::string renamed, prop;        // a node class, or a list object's class
        std::vector<std::string> others;  // the kinds whose places keep the name
    } cases[] = {
        {"TChiller_Electric", "ChillerName", {"Schedules", "Curves"}},
        {"TUnitarySystem_HeatPump_AirToAir_FanCon", "UnitFanName", {"Schedules", "Curves"}},
        {"TSchedule_Compact", "Name", {kComponents, kNodes, "Curves"}},
        {"TCurve_Quadratic", "Name", {kComponents, kNodes, "Schedules"}},
        {"TControllerList", "Name", {kComponents, "Schedules", "EquipmentLists"}},
        {"TNodeList", "NodeListName", {kComponents, "Schedules", "Curves"}},
        {"TController_MechanicalVentilation", "Name", {kComponents, "Schedules", "Curves"}},
    };
    for (const auto& c : cases)
        for (bool deleting : {false, true}) {
            const std::optional<Group> g = GroupOfClass(c.renamed);
            if (deleting && !g) continue;
            SCOPED_TRACE(c.renamed + (deleting ? " deleted" : " renamed"));
            Start();
            const std::string own = g ? std::string(GroupName(*g)) : kComponents;
            std::set<Place> others;
            for (const std::string& kind : c.others)
                for (const Place& p : places_.at(kind))
                    if (!GroupOfClass(p.cls) && !places_.at(own).count(p)) others.insert(p);
            const std::map<Place, TDataObject*> held = Fill(others);
            ASSERT_FALSE(held.empty());
            if (g) {
                TSystemData* obj = doc.List(*g).Add(CreateSystemData(c.renamed, &doc));
                obj->SetName(kOld);
                if (deleting) {
                    RemoveSystemData(doc, *g, obj);
                } else {
                    Accepting([&c](TPropertyForm& form) { Type(form, c.prop, kNew); },
                              [&] { EditSystemData(FormClassNameFor(c.renamed), *obj, false); });
                    ASSERT_EQ(obj->Name(), kNew);
                }
            } else {
                TGraphNode* node = Insert(c.renamed);
                node->Data()->SetProp(c.prop, kOld);
                Accepting([&c](TPropertyForm& form) { Type(form, c.prop, kNew); },
                          [&] { EditDeviceData(FormClassNameFor(c.renamed), *node); });
                ASSERT_EQ(node->Data()->GetProp(c.prop), kNew);
            }
            for (const auto& [p, obj] : held)
                EXPECT_EQ(obj->GetProp(p.prop), kOld) << p.cls << "." << p.prop;
        }
}

// Fields naming one drawn object (the desiccant exchanger's performance
// object, the variable-speed tower's model coefficients, the fan a
// night-ventilation object belongs to): a schedule or curve of that name
// renamed or deleted leaves them, the object renamed in its form takes them
// along; the object deleted empties them.
TEST_F(NameReferencesTest, DrawnObjectNameFieldsFollowOnlyTheirObject) {
    struct Case {
        const char *holder, *prop, *target, *targetName;
    };
    const Case cases[] = {
        {"THeatExchanger_Desiccant_BalancedFlow", "HeatExchangerPerformanceName",
         "THeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1", "Name"},
        {"TCoolingTower_VariableSpeed", "TowerModelCoefficientName",
         "TCoolingTower_VariableSpeed_YorkcalcmodelCoefficients", "TowerModelCoefficientName"},
        {"TFanPerformance_NightVentilation", "Nameofafandefinedelsewhere", "TFan_OnOff", "FanName"},
    };
    for (const Case& c : cases)
        for (const char* cls : {"TSchedule_Compact", "TCurve_Quadratic", c.target})
            for (bool deleting : {false, true}) {
                const std::optional<Group> g = GroupOfClass(cls);
                SCOPED_TRACE(std::string(c.prop) + " " + cls +
                             (deleting ? " deleted" : " renamed"));
                Start();
                TGraphNode* holder = Insert(c.holder);
                holder->Data()->SetProp(c.prop, kOld);
                if (g) {
                    TSystemData* obj = doc.List(*g).Add(CreateSystemData(cls, &doc));
                    obj->SetName(kOld);
                    RenameOrDelete(obj, deleting);
                } else {
                    TGraphNode* node = Insert(cls);
                    node->Data()->SetProp(c.targetName, kOld);
                    if (deleting)
                        node->SetState(osDeleting);
                    else
                        Accepting([&c](TPropertyForm& form) { Type(form, c.targetName, kNew); },
                                  [&] { EditDeviceData(FormClassNameFor(cls), *node); });
                }
                EXPECT_EQ(holder->Data()->GetProp(c.prop), g ? kOld : (deleting ? "" : kNew));
            }
}

// A component named like another component's own name or sub-component
// (a duplicate the name check reports and stores), renamed in its form or
// deleted: every drawn class keeps its own names and their copies.
TEST_F(NameReferencesTest, AComponentOfAnotherComponentsOwnNameLeavesItsNames) {
    for (bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "deleted" : "renamed");
        Start();
        std::vector<TGraphNode*> nodes;
        std::vector<std::string> owned;
        for (const RegisteredClass* c : Registry().Classes()) {
            if (c->kind != RegKind::Node || c->data.empty()) continue;
            TGraphNode* n = Insert(std::string(c->name));
            ASSERT_TRUE(n) << c->name;
            if (n->Data()->Info().nameIsReference) continue;
            nodes.push_back(n);
            owned.push_back(n->DataName());
            for (size_t i = 0; i < n->SubNameProps().size(); ++i) owned.push_back(n->SubName(i));
        }
        std::vector<std::vector<std::string>> before;
        for (TGraphNode* n : nodes) {
            before.emplace_back();
            for (int i = 0; i < PropCount(*n->Data()); ++i)
                before.back().push_back(n->Data()->PropAt(i));
        }
        int k = 0;
        for (const std::string& name : owned) {
            if (name.empty()) continue;
            TGraphNode* fan = Insert("TFan_OnOff");
            fan->Data()->SetProp("FanName", name);
            fan->Text = name;
            if (deleting) {
                fan->SetState(osDeleting);
                continue;
            }
            doc.Selection.Clear();
            doc.Selection.Add(fan);
            const std::string renamed = kNew + std::to_string(++k);
            Accepting([renamed](TPropertyForm& form) { Type(form, "FanName", renamed); },
                      [&] { EditDeviceData("TFrmFan_OnOff", *fan); });
            ASSERT_EQ(fan->DataName(), renamed);
        }
        for (size_t n = 0; n < nodes.size(); ++n)
            for (int i = 0; i < PropCount(*nodes[n]->Data()); ++i)
                EXPECT_EQ(nodes[n]->Data()->PropAt(i), before[n][size_t(i)])
                    << nodes[n]->ClassName() << "." << PropList(*nodes[n]->Data())[i].name;
    }
}

// A drawn tank deleted: the fields naming it as their tank are emptied, as
// its rename reaches them; a free number field of equal text stays.
TEST_F(NameReferencesTest, DeletingATankEmptiesTheFieldsNamingIt) {
    for (const char* cls : {"TWaterStorageTank", "TWaterHeater_Mixed"}) {
        SCOPED_TRACE(cls);
        Start();
        TGraphNode* unit = Insert("TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon");
        TDeviceData& data = *unit->Data();
        TGraphNode* tank = Insert(cls);
        const std::string name = tank->DataName();
        ASSERT_FALSE(name.empty());
        data.SetProp("CSupplyWaterStorageTankName", name);
        data.SetProp("CCondensateCollectionWaterStorageTankName", name);
        data.SetProp("CCrankcaseHeaterCapacity", name);
        tank->SetState(osDeleting);
        EXPECT_EQ(data.GetProp("CSupplyWaterStorageTankName"), "");
        EXPECT_EQ(data.GetProp("CCondensateCollectionWaterStorageTankName"), "");
        EXPECT_EQ(data.GetProp("CCrankcaseHeaterCapacity"), name);
    }
}

// A node name renamed in a component's form, or its component deleted: the
// system objects' fields and rows naming objects of other kinds by an equal
// name keep it (a setpoint manager's schedule, a loop's branch list). A
// field offering node lists names a node as well.
TEST_F(NameReferencesTest, ANodeNameLeavesTheFieldsOfOtherKindsOfItsName) {
    auto nodeField = [this](const Place& p) {
        return places_.at(kNodes).count(p) || places_.at("NodeLists").count(p);
    };
    for (bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "deleted" : "renamed");
        Start();
        std::set<Place> others;
        for (const auto& [kind, places] : places_)
            if (kind != kNodes)
                for (const Place& p : places)
                    if (GroupOfClass(p.cls) && !nodeField(p)) others.insert(p);
        const std::map<Place, TDataObject*> held = Fill(others);
        ASSERT_FALSE(held.empty());
        RenameOrDeletePort(deleting);
        for (const auto& [p, obj] : held) {
            if (p.column < 0) {
                EXPECT_EQ(obj->GetProp(p.prop), kOld) << p.cls << "." << p.prop;
                continue;
            }
            const auto& sys = static_cast<const TSystemData&>(*obj);
            const size_t n = static_cast<size_t>(sys.ColCount());
            ASSERT_EQ(sys.Cells.size(), 2 * n) << p.cls << " column " << p.column;
            EXPECT_EQ(sys.Cells[static_cast<size_t>(p.column)], kOld)
                << p.cls << " column " << p.column;
        }
    }
}

// A free field that holds a node name, a number or one of its fixed keys
// names no component, schedule or curve: a coil renamed in its form, or a
// schedule deleted, of the same text leaves it (a coil named like another
// coil's condenser node took that node; a schedule named "Zone" took a tank's
// ambient indicator, one named "General" every fan's end-use subcategory; a
// unit named 5 took the fin diameter of a detailed coil and the parameters of
// a parameter-estimation coil). A node list renamed still reaches the node
// fields.
TEST_F(NameReferencesTest, FreeNodeAndNumberFieldsKeepTheTextOfOtherKindsOfName) {
    std::set<Place> free, nodeFields;
    for (const FormDescription* d : Forms().All()) {
        if (d->dataClass.empty() || GroupOfClass(d->dataClass)) continue;
        for (const FieldSpec& f : d->fields) {
            if (f.list.kind != ListSource::None) continue;
            std::string lower = f.prop;
            for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
            // A number checked as one, or held without a check that parses
            // it (a legacy coil's fin diameter, a temperature whose only
            // check is for a blank): marked, or with a unit (a typed
            // schedule name may carry one).
            const bool numeric =
                SameTextAscii(f.check.type, "float") || SameTextAscii(f.check.type, "int") ||
                f.number ||
                (!f.unit.empty() && !lower.ends_with("name") && !lower.ends_with("schedule"));
            // Fixed items are keys, unless the field is a name one may type;
            // an end-use subcategory is a free word.
            const bool keys =
                (!f.choices.empty() && !lower.ends_with("name")) || lower.ends_with("subcategory");
            const bool node = lower.find("node") != std::string::npos;
            if (!numeric && !keys && !node) continue;
            free.insert({d->dataClass, f.prop});
            if (!numeric && !keys) nodeFields.insert({d->dataClass, f.prop});
        }
    }
    // Numbers and keys held with neither a check nor a unit: a curve's
    // coefficient, a curve fit type.
    for (const Place& p :
         {Place{"DGroundWaterWell", "PumpEfficiency"},
          Place{"DSolarCollectorParameters_FlatPlate", "Coefficient2OfIncidentAngleModifier"},
          Place{"DBoiler_Spark_Sboiler", "Coefficient1ofthefueluse_partloadratiocurve"},
          Place{"DThermalStorage_IceDetailed", "DischargingCurveFitType"},
          Place{"DThermalStorage_IceDetailed", "ChargingCurveFitType"}})
        free.insert(p);
    enum { CoilRenamed, ScheduleDeleted, NodeListRenamed };
    for (int how : {CoilRenamed, ScheduleDeleted, NodeListRenamed}) {
        SCOPED_TRACE(how);
        Start();
        TGraphNode* coil = Insert("TCoil_Cooling_DX_SingleSpeed");
        TSystemData* list = nullptr;
        if (how != CoilRenamed) {
            const char* cls = how == ScheduleDeleted ? "TSchedule_Compact" : "TNodeList";
            list = doc.List(*GroupOfClass(cls)).Add(CreateSystemData(cls, &doc));
            list->SetName(kOld);
        }
        const std::map<Place, TDataObject*> held = Fill(free);
        ASSERT_GT(held.size(), 100u);
        if (how == CoilRenamed) {
            coil->Data()->SetProp("Name", kOld);
            Accepting([](TPropertyForm& form) { Type(form, "Name", kNew); },
                      [&] { EditDeviceData("TFrmCoil_Cooling_DX_SingleSpeed", *coil); });
            ASSERT_EQ(coil->Data()->GetProp("Name"), kNew);
        } else if (how == ScheduleDeleted) {
            RenameOrDelete(list, true);
        } else {
            const std::string prop = list->NameProp();
            Accepting([&prop](TPropertyForm& form) { Type(form, prop, kNew); },
                      [&] { EditSystemData("TFrmNodeList", *list, false); });
            ASSERT_EQ(list->Name(), kNew);
        }
        for (const auto& [p, obj] : held) {
            const bool follows = how == NodeListRenamed && nodeFields.count(p);
            EXPECT_EQ(obj->GetProp(p.prop), follows ? kNew : kOld) << p.cls << "." << p.prop;
        }
    }
}

// A node name renamed in a component's form, or deleted with its port,
// leaves the numbers, fixed keys and zone names of the list objects that
// hold node names (a node named like an outdoor-air controller's zone took
// its humidistat zone, its flow rates and its economizer type).
TEST_F(NameReferencesTest, ANodeNameLeavesTheListObjectsNumbersKeysAndZones) {
    std::set<Place> others;
    for (const FormDescription* d : Forms().All()) {
        if (d->dataClass.empty() || !GroupOfClass(d->dataClass)) continue;
        for (const FieldSpec& f : d->fields) {
            std::string lower = f.prop;
            for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
            if (lower.find("node") != std::string::npos) continue;
            const bool numeric = SameTextAscii(f.check.type, "float") ||
                                 SameTextAscii(f.check.type, "int") || f.number;
            const bool keys =
                !f.choices.empty() && !lower.ends_with("name") && f.list.kind == ListSource::None;
            const bool zones = f.list.kind == ListSource::Zones;
            if (numeric || keys || zones) others.insert({d->dataClass, f.prop});
        }
    }
    for (const char* p :
         {"HumidistatControlZoneName", "MinimumOutdoorAirFlowRate", "EconomizerControlType"})
        EXPECT_TRUE(others.count({"TController_OutsideAir", p})) << p;
    for (bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "deleted" : "renamed");
        Start();
        const std::map<Place, TDataObject*> held = Fill(others);
        RenameOrDeletePort(deleting);
        for (const auto& [p, obj] : held)
            EXPECT_EQ(obj->GetProp(p.prop), kOld) << p.cls << "." << p.prop;
    }
}

// A typed curve, schedule or component name (a field without a list: the
// direct-fired chiller's curves, the well's water table schedule, the
// heat-exchanger-assisted coil's exchanger and coil, ...) follows its own
// kind only: a component, schedule or curve of the same name, renamed or
// deleted, leaves it.
TEST_F(NameReferencesTest, TypedCurveAndScheduleNamesFollowTheirKindOnly) {
    const std::map<Place, std::string> typed = {
        {{"DChiller_DirectFiredAbsorption", "CoolingCapacityFunctionOfTemperatureCurve"}, "Curves"},
        {{"DChiller_DirectFiredAbsorption", "HeatingCapacityFunctionOfCoolingCapacityCurve"},
         "Curves"},
        {{"DThermalStorage_IceDetailed", "DischargingCurveFitName"}, "Curves"},
        {{"DCoiL_Water_DesuperheaterHeating",
          "HeatReclaimEfficiencyModifierCurveNamefunctionoftemperature"},
         "Curves"},
        {{"DDehumidifier_Desiccant_System_FanCon", "ExhaustFanPowerCurveName"}, "Curves"},
        {{"DGroundWaterWell", "WaterTableDepthSchedule"}, "Schedules"},
        {{"DSolarCollector_UnglazedTranspired", "FreeHeatingSetpointScheduleName"}, "Schedules"},
        {{"DUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon",
          "SupplyAirFanOperatingModeScheduleName"},
         "Schedules"},
        // beside fixed items, with no list
        {{"DAirLoopHVAC_UnitaryCoolOnly_CoilHS", "CoolingBasinHeaterOperatingScheduleName"},
         "Schedules"},
        {{"DZoneHVAC_WaterToAirHeatPump_FanCon", "SupplyAirFanOperatingModeScheduleName"},
         "Schedules"},
        {{"DCoil_Water_CoolingHeatExchangerAssisted", "HeatExchangerName"}, kComponents},
        {{"DCoil_Water_CoolingHeatExchangerAssisted", "CoolingCoilName"}, kComponents},
        {{"DCoiL_Water_DesuperheaterHeating", "WaterHeaterTankName"}, kComponents},
        {{"DCoiL_Water_DesuperheaterHeating", "HeatingSourceName"}, kComponents},
        // The empirical DX coils' free fields: a part-load curve, the
        // performance objects and the water tanks they name.
        {{"DCoil_DX_CoolingBypassFactorEmpirical",
          "PartLoadFractionCorrelationfunctionofpartloadratio"},
         "Curves"},
        {{"DCoilPerformance_DX_CoolingBypassFactorEmpirical",
          "PartLoadFractionCorrelationfunctionofpartloadratio"},
         "Curves"},
        {{"DCoil_DX_MultiMode_CoolingEmpirical", "NormalModeStage1CoilPerformanceObjectName"},
         kComponents},
        {{"DCoil_DX_MultiMode_CoolingEmpirical", "DehumidMode1Stage12CoilPerformanceObjectName"},
         kComponents},
        {{"DCoil_DX_MultiMode_CoolingEmpirical", "NameofWaterStorageTankforSupply"}, kComponents},
        {{"DCoil_DX_CoolingBypassFactorEmpirical", "NameofWaterStorageTankforCondensateCollection"},
         kComponents}};
    std::set<Place> places;
    for (const auto& [p, kind] : typed) places.insert(p);
    const struct {
        const char* cls;  // renamed in its form or deleted
        bool deleting;
    } cases[] = {{"TCurve_Quadratic", false},
                 {"TCurve_Quadratic", true},
                 {"TSchedule_Compact", false},
                 {"TSchedule_Compact", true},
                 {"TChiller_Electric", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + (c.deleting ? " deleted" : " renamed"));
        Start();
        const std::map<Place, TDataObject*> held = Fill(places);
        ASSERT_EQ(held.size(), places.size());
        const std::optional<Group> g = GroupOfClass(c.cls);
        RenameOrDeleteNamed(c.cls, c.deleting);
        for (const auto& [p, obj] : held) {
            const bool own = g ? GroupName(*g) == typed.at(p) : typed.at(p) == kComponents;
            EXPECT_EQ(obj->GetProp(p.prop), !own         ? kOld
                                            : c.deleting ? ""
                                                         : kNew)
                << p.cls << "." << p.prop;
        }
    }
}

// A free field holding an object type, a control type, a fit type or a mode
// names nothing: a component, schedule or curve of that text renamed or deleted
// leaves it (a hydronic exchanger's controlled component type, a terminal
// unit's fan type).
TEST_F(NameReferencesTest, TypeFieldsKeepTheTextOfAnyName) {
    std::set<Place> places;
    for (const FormDescription* d : Forms().All())
        for (const FieldSpec& f : d->fields)
            if (!d->dataClass.empty() && AsciiLowerCase(f.prop).ends_with("type") &&
                f.list.kind == ListSource::None && f.choices.empty())
                places.insert({d->dataClass, f.prop});
    ASSERT_TRUE(places.count({"DHeatExchanger_Hydronic", "Controlledcomponenttype"}));
    ASSERT_TRUE(places.count({"DEvapCooler_InDirect_CelDekPad", "ControlType"}));
    // A mode is a key as well (an empirical coil performance's fan mode).
    places.insert(
        {"DCoilPerformance_DX_CoolingBypassFactorEmpirical", "SupplyAirFanOperationMode"});
    const struct {
        const char* cls;  // renamed in its form or deleted
        bool deleting;
    } cases[] = {
        {"TCurve_Quadratic", false}, {"TSchedule_Compact", true}, {"TChiller_Electric", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + (c.deleting ? " deleted" : " renamed"));
        Start();
        const std::map<Place, TDataObject*> held = Fill(places);
        ASSERT_FALSE(held.empty());
        RenameOrDeleteNamed(c.cls, c.deleting);
        for (const auto& [p, obj] : held)
            EXPECT_EQ(obj->GetProp(p.prop), kOld) << p.cls << "." << p.prop;
    }
}

// A port's node renamed in its form, or its component deleted: another
// component's typed node field naming it (a desiccant system's sensor node)
// follows, or is emptied; every port of that text of every drawn class
// stays, whichever name of the port's stored value the engine calls a node
// field (a parallel fan-powered box's secondary air inlet is its fan's
// inlet), and so does a copy of a port's name (a mirror target).
TEST_F(NameReferencesTest, TypedNodeFieldsOfComponentsFollowTheirNode) {
    for (bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "deleted" : "renamed");
        Start();
        TGraphNode* fan = Insert("TFan_Simple_ConstVolume");
        const std::string port = fan->Outlets.at(0).PortName;
        fan->Data()->SetProp(port, kOld);
        TGraphNode* unit = Insert("TDehumidifier_Desiccant_System_FanCon");
        unit->Data()->SetProp("SensorNodeName", kOld);
        TGraphNode* other = Insert("TFan_Simple_ConstVolume");
        const std::string otherPort = other->Inlets.at(0).PortName;
        other->Data()->SetProp(otherPort, kOld);
        TGraphNode* cooling = Insert("TAirLoopHVAC_UnitaryCoolOnly_CoilHS");
        cooling->Data()->SetProp("DXCoolingCoilSystemInletNodeName", kOld);
        std::vector<std::pair<TGraphNode*, std::string>> ports = {{other, otherPort}};
        for (const RegisteredClass* c : Registry().Classes()) {
            if (c->kind != RegKind::Node || c->data.empty()) continue;
            TGraphNode* n = Insert(std::string(c->name));
            ASSERT_TRUE(n) << c->name;
            for (const std::vector<TNode>* side : {&n->Inlets, &n->Outlets, &n->Internals})
                for (const TNode& p : *side)
                    if (n->Data()->HasProp(p.PortName)) {
                        n->Data()->SetProp(p.PortName, kOld);
                        ports.emplace_back(n, p.PortName);
                    }
        }
        RenameOrDeletePort(deleting, fan, port);
        EXPECT_EQ(unit->Data()->GetProp("SensorNodeName"), deleting ? "" : kNew);
        for (const auto& [n, p] : ports)
            EXPECT_EQ(n->Data()->GetProp(p), kOld) << n->ClassName() << "." << p;
        EXPECT_EQ(cooling->Data()->GetProp("DXCoolingCoilSystemInletNodeName"), kOld);
    }
}
// A port's node name renamed: in the component's form, in a zone connector's
// editor, and by an air link that gives the downstream inlet the upstream
// outlet's name.
TEST_F(NameReferencesTest, RenamingANodeNameRenamesEveryReference) {
    Start();
    {
        SCOPED_TRACE("component form");
        const std::map<Place, TDataObject*> held = Fill(places_.at(kNodes));
        RenameOrDeletePort(false);
        ExpectRenamed(held, "component form");
    }
    Start();
    {
        SCOPED_TRACE("zone mixer editor");
        const std::map<Place, TDataObject*> held = Fill(places_.at(kNodes));
        TGraphNode* mixer = Insert("TZoneMixer");
        mixer->Outlets.at(0).PortName = kOld;
        Accepting([](TPropertyForm& form) { Type(form, "OutletNodeName", kNew); },
                  [&] { EditConnector("EditZoneMixer", *mixer); });
        ASSERT_EQ(mixer->Outlets.at(0).PortName, kNew);
        ExpectRenamed(held, "zone mixer editor");
    }
    Start();
    {
        SCOPED_TRACE("air link");
        const std::map<Place, TDataObject*> held = Fill(places_.at(kNodes));
        TGraphNode* up = Insert("TFan_Simple_ConstVolume");
        TGraphNode* down = Insert("TFan_Simple_ConstVolume");
        up->Data()->SetProp(up->Outlets.at(0).PortName, kNew);
        down->Data()->SetProp(down->Inlets.at(0).PortName, kOld);
        ASSERT_NE(LinkPorts(doc, up, 0, down, 0, {}), nullptr);
        // The old name is declared outdoor air: the places naming where
        // outdoor air enters keep it, and the upstream fan's inlet takes it.
        ExpectRenamed(held, "air link", [](const Place& p) {
            return p.cls == "TOutsideAirNode" || p.cls == "TOutsideAirInletNodeList" ||
                   (p.cls == "TController_OutsideAir" && p.prop == "ActuatorNodeName");
        });
        EXPECT_EQ(up->Data()->GetProp(up->Inlets.at(0).PortName), kOld);
    }
    Start();
    {
        // What a rename reaches in the lists, a delete empties (or drops its
        // row); branch rows of other components keep the node they still hold.
        SCOPED_TRACE("component deleted");
        const std::map<Place, TDataObject*> held = Fill(places_.at(kNodes));
        RenameOrDeletePort(true);
        for (const auto& [p, obj] : held) {
            const std::optional<Group> g = GroupOfClass(p.cls);
            if (!g || *g == Group::Branches ||
                !doc.List(*g).Contains(static_cast<TSystemData*>(obj)))
                continue;
            const auto& sys = static_cast<const TSystemData&>(*obj);
            if (p.column < 0)
                EXPECT_NE(obj->GetProp(p.prop), kOld) << p.cls << "." << p.prop;
            else
                for (size_t i = static_cast<size_t>(p.column); i < sys.Cells.size();
                     i += static_cast<size_t>(sys.ColCount()))
                    EXPECT_NE(sys.Cells[i], kOld) << p.cls << " column " << p.column;
        }
    }
}

// Mixers and splitters are named in connector lists, zone splitters, zone
// mixers and plenums in the air paths (a plenum is in no connector list).
TEST_F(NameReferencesTest, RenamingAConnectorInItsEditorRenamesEveryReference) {
    struct Case {
        const char* nodeClass;
        const char* editor;
        const char* nameField;
    };
    for (const Case& c : {Case{"TMixer", "EditMixer", "MixerName"},
                          Case{"TMySplitter", "EditSplitter", "SplitterName"},
                          Case{"TZoneMixer", "EditZoneMixer", "MixerName"},
                          Case{"TZoneSplitter", "EditZoneSplitter", "SplitterName"},
                          Case{"TZoneSupplyPlenum", "EditZoneSupplyPlenum", "ZonePlenumName"},
                          Case{"TZoneReturnPlenum", "EditZoneReturnPlenum", "ZonePlenumName"}}) {
        SCOPED_TRACE(c.nodeClass);
        Start();
        const std::map<Place, TDataObject*> held = Fill(places_.at(c.nodeClass));
        TGraphNode* node = Insert(c.nodeClass);
        node->Text = kOld;
        const std::string field = c.nameField;
        Accepting([field](TPropertyForm& form) { Type(form, field, kNew); },
                  [&] { EditConnector(c.editor, *node); });
        ASSERT_EQ(node->Text, kNew);
        ExpectRenamed(held, c.nodeClass);
    }
}

}  // namespace
// A list object deleted clears the fields that offer its kind, not a
// choice of equal text: a node list named "Temperature" leaves the setpoint
// manager's control variable, a branch list named "Water" the loop's fluid.
TEST_F(NameReferencesTest, DeletingAListObjectLeavesChoicesOfItsName) {
    const struct {
        const char *cls, *name, *holder, *choice, *reference;
    } cases[] = {
        {"TNodeList", "Temperature", "TSetPointManager_Warmest", "ControlVariable",
         "NameOfTheSetPointNodeOrNodeList"},
        {"TBranchList", "Water", "TPlantLoop", "FluidType", "PlantSideBranchListName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        Start();
        const Group g = *GroupOfClass(c.cls);
        TSystemData* holder =
            doc.List(*GroupOfClass(c.holder)).Add(CreateSystemData(c.holder, &doc));
        ASSERT_TRUE(holder->HasProp(c.choice) && holder->HasProp(c.reference));
        holder->SetProp(c.choice, c.name);
        holder->SetProp(c.reference, c.name);
        TSystemData* obj = doc.List(g).Add(CreateSystemData(c.cls, &doc));
        obj->SetName(c.name);
        RemoveSystemData(doc, g, obj);
        EXPECT_EQ(holder->GetProp(c.choice), c.name);
        EXPECT_EQ(holder->GetProp(c.reference), "");
    }
}

}  // namespace plenarium::forms::testing
