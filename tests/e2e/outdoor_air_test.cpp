// The outdoor air a user enters in older layouts' fields reaches the
// simulation input: zone sizing's method and rates, the purchased air's
// outdoor air and the mechanical ventilation controller's zone rows become
// the 7.2 design specification objects, named where 7.2 names them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "conversion_support.h"
#include "editor/core/annotation.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "editor/core/relation_table.h"
#include "engine_support.h"
#include "five_zone_system.h"
#include "launcher/idd.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/solution.h"
#include "platform/process/process.h"
#include "platform/ui/dialogs.h"
#include "support/idf_checker.h"

namespace {

namespace fs = std::filesystem;
using namespace plenarium;
using Objects = std::vector<idfcheck::IdfObject>;

// Holds the document that a test fills, the shipped relation workbook and dictionary that convert
// it, and helpers that search the parsed result. GoogleTest builds a fresh fixture for each test,
// so the document starts anew, while the workbook and dictionary are only read.
class OutdoorAir : public ::testing::Test {
protected:
    // The group is dereferenced unchecked, so cls must be a class that belongs to one. The list
    // takes ownership of the new object; the returned pointer only lets the caller fill it in
    // place while the document holds it.
    TSystemData* Add(const std::string& cls) {
        return doc.List(*GroupOfClass(cls)).Add(CreateSystemData(cls, &doc));
    }
    // The object of `type` named `name`; null (and a failure) when none.
    const idfcheck::IdfObject* Find(const Objects& objects, const std::string& type,
                                    const std::string& name) {
        // Both type and name must match exactly, and the first match wins. The pointer leads into
        // the caller's vector, so it holds only while that vector lives unchanged.
        for (const auto& o : objects)
            if (o.type == type && o.Name() == name) return &o;
        // This failure does not end the test. Callers therefore test the pointer before they read
        // fields, and the later checks still run.
        ADD_FAILURE() << "no " << type << " \"" << name << "\"";
        return nullptr;
    }
    // Counts over the whole input catch surplus objects, which Find cannot notice because it looks
    // only for names the test expects.
    int Count(const Objects& objects, const std::string& type) {
        return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                              [&](const auto& o) { return o.type == type; }));
    }
    std::string Field(const idfcheck::IdfObject& object, const std::string& name) {
        return e2e::FieldOf(object, name);
    }

    const RelationWorkbook& relation = e2e::ShippedRelation();
    const solwick::Idd& idd = e2e::ShippedIdd();
    TGraphDocument doc;
};

// Fills one document with all the cases, converts it once and then looks up each expected object
// by name. The cases share one input, so the totals at the end must add up over all of them; a
// case added here changes those sums.
TEST_F(OutdoorAir, EveryOlderLayoutsValueReachesItsDesignSpecification) {
    // Zone sizing: each method key of the older layout, and a zone without
    // outdoor air.
    const std::pair<const char*, const char*> methods[] = {{"flow/person", "Flow/Person"},
                                                           {"flow/area", "Flow/Area"},
                                                           {"FLOW/ZONE", "Flow/Zone"},
                                                           {"sum", "Sum"},
                                                           {"maximum", "Maximum"}};
    // Zones Z1 to Z5 carry the same three rates and differ only in the method, so a wrong method
    // in the output can be traced to its key. The keys vary in letter case, and the second of each
    // pair is the spelling expected in the output.
    for (size_t i = 0; i < std::size(methods); ++i) {
        TSystemData* sizing = Add("TZoneSizing");
        sizing->SetProp("NameOfAZone", "Z" + std::to_string(i + 1));
        sizing->SetProp("OutsideAirMethod", methods[i].first);
        sizing->SetProp("OutsideAirFlowPerPerson", "0.00236");
        sizing->SetProp("OutsideAirFlowPerZoneArea", "0.000305");
        sizing->SetProp("OutsideAirFlowPerZone", "0.01");
    }
    // The blanks are written explicitly, so this case does not depend on what a new zone sizing
    // object holds by default.
    TSystemData* none = Add("TZoneSizing");
    none->SetProp("NameOfAZone", "Z0");
    for (const char* p : {"OutsideAirMethod", "OutsideAirFlowPerPerson",
                          "OutsideAirFlowPerZoneArea", "OutsideAirFlowPerZone"})
        none->SetProp(p, "");

    // Purchased air in a zone group of two zones, with outdoor air; another
    // without.
    TGraphNode* zone = InsertNodeAt(doc, {480, 64}, "TControlledZoneEquipConfiguration");
    // The equipment list name must equal the name given to the list below, which in turn names
    // both purchased air objects. The two zone names are what turn one drawn purchased air into
    // two objects in the output.
    TDeviceData& zd = *zone->Data();
    zd.SetProp("ZoneGroupName", "Ideal Zones");
    zd.SetProp("ZoneEquipmentListName", "Eq");
    zd.ZoneNames = {"SPACE1-1", "SPACE2-1"};
    // Both objects get the rate 0.05 and differ only in the OutsideAir key, so the closed one
    // shows that a rate alone must not produce a specification. The first letter of the name picks
    // the height, 64 or 320, which keeps the two nodes apart on the drawing.
    for (const auto& [name, outside] :
         {std::pair{"Ideal", "OUTSIDE AIR"}, std::pair{"Closed", "NO OUTSIDE AIR"}}) {
        TGraphNode* ideal = InsertNodeAt(doc, {64, name[0] == 'I' ? 64 : 320}, "TPurchasedAir");
        TDeviceData& d = *ideal->Data();
        d.SetProp("PurchasedAirName", name);
        d.SetProp("OutsideAir", outside);
        d.SetProp("OutsideAirFlowRate", "0.05");
    }
    // Cells run in rows of four: object type, object name and two numbers. The names must repeat
    // the PurchasedAirName values set above.
    TSystemData* list = Add("TZoneEquipmentList");
    list->SetName("Eq");
    list->Cells = {"ZoneHVAC:IdealLoadsAirSystem", "Ideal",  "1", "1",
                   "ZoneHVAC:IdealLoadsAirSystem", "Closed", "2", "2"};

    // The controller: its zone method for every row, rates and air
    // distribution per row; a row without rates and distribution names none.
    TSystemData* mv = Add("TController_MechanicalVentilation");
    mv->SetName("MV");
    mv->SetProp("ZoneOutdoorAirMethod", "maximum");
    // Cells run in rows of six: zone, flow per floor area, flow per person, cooling effectiveness,
    // heating effectiveness, effectiveness schedule. Area comes before person, so 0.0003 is
    // expected per floor area and 0.0025 per person. The second row leaves gaps to show that a
    // partly filled row still gets both of its objects.
    mv->Cells = {"SPACE1-1", "0.0003", "0.0025", "1.1", "0.9", "",          //
                 "SPACE2-1", "",       "0.01",   "",    "",    "EffSched",  //
                 "PLENUM-1", "",       "",       "",    "",    ""};

    solwick::ConversionResult result;
    const Objects objects =
        idfcheck::ParseIdf(e2e::SavedAndConverted(doc, relation, idd, "outdoor_air", &result));
    // No value of these fields is left unwritten.
    EXPECT_EQ(result.unwritten, std::vector<std::string>{});

    // Walks the same table as the filling loop, so index i again stands for zone Z(i+1); for
    // example, i = 2 entered FLOW/ZONE for Z3 and expects Flow/Zone in SZ DSOA Z3.
    for (size_t i = 0; i < std::size(methods); ++i) {
        SCOPED_TRACE(methods[i].first);
        const std::string z = "Z" + std::to_string(i + 1);
        // The zone's sizing object and the specification are checked separately: one must hold the
        // name, the other must exist under that same name, or the reference would lead nowhere.
        if (const auto* s = Find(objects, "Sizing:Zone", z)) {
            EXPECT_EQ(Field(*s, "Design Specification Outdoor Air Object Name"), "SZ DSOA " + z);
        }
        if (const auto* o = Find(objects, "DesignSpecification:OutdoorAir", "SZ DSOA " + z)) {
            EXPECT_EQ(Field(*o, "Outdoor Air Method"), methods[i].second);
            EXPECT_EQ(Field(*o, "Outdoor Air Flow per Person"), "0.00236");
            EXPECT_EQ(Field(*o, "Outdoor Air Flow per Zone Floor Area"), "0.000305");
            EXPECT_EQ(Field(*o, "Outdoor Air Flow per Zone"), "0.01");
        }
    }
    // The sizing object itself must still be written for the zone without outdoor air; only its
    // reference stays blank.
    if (const auto* s = Find(objects, "Sizing:Zone", "Z0")) {
        EXPECT_EQ(Field(*s, "Design Specification Outdoor Air Object Name"), "");
    }

    // One specification and one outdoor-air node per zone of the group.
    for (const std::string z : {"SPACE1-1", "SPACE2-1"}) {
        SCOPED_TRACE(z);
        // Each zone's copy is named from the zone and the purchased air, as in SPACE1-1_Ideal, and
        // its specification and inlet node extend that name.
        if (const auto* il = Find(objects, "ZoneHVAC:IdealLoadsAirSystem", z + "_Ideal")) {
            EXPECT_EQ(Field(*il, "Design Specification Outdoor Air Object Name"),
                      z + "_Ideal DSOA");
            EXPECT_EQ(Field(*il, "Outdoor Air Inlet Node Name"), z + "_Ideal OA Inlet Node");
        }
        if (const auto* o = Find(objects, "DesignSpecification:OutdoorAir", z + "_Ideal DSOA")) {
            // The purchased air has only one flow rate, so the expected method is Flow/Zone and
            // the per-person field stays blank.
            EXPECT_EQ(Field(*o, "Outdoor Air Method"), "Flow/Zone");
            EXPECT_EQ(Field(*o, "Outdoor Air Flow per Zone"), "0.05");
            EXPECT_EQ(Field(*o, "Outdoor Air Flow per Person"), "");
        }
        // The result is not used because the call is itself the check: Find records a failure when
        // the node is absent.
        Find(objects, "OutdoorAir:Node", z + "_Ideal OA Inlet Node");
        if (const auto* closed = Find(objects, "ZoneHVAC:IdealLoadsAirSystem", z + "_Closed")) {
            EXPECT_EQ(Field(*closed, "Design Specification Outdoor Air Object Name"), "");
            EXPECT_EQ(Field(*closed, "Outdoor Air Inlet Node Name"), "");
        }
    }
    // Two zones times the one purchased air with outdoor air gives 2; a node made for a closed
    // copy would raise the count.
    EXPECT_EQ(Count(objects, "OutdoorAir:Node"), 2);

    // Row n of the controller's cells becomes the fields numbered n. The plenum keeps its place as
    // zone 3 although its two references are blank, so a row without values is not dropped.
    if (const auto* c = Find(objects, "Controller:MechanicalVentilation", "MV")) {
        const std::vector<std::pair<std::string, std::string>> rows = {
            {"Zone 1 Name", "SPACE1-1"},
            {"Design Specification Outdoor Air Object Name 1", "MV DSOA SPACE1-1"},
            {"Design Specification Zone Air Distribution Object Name 1", "MV DSZAD SPACE1-1"},
            {"Zone 2 Name", "SPACE2-1"},
            {"Design Specification Outdoor Air Object Name 2", "MV DSOA SPACE2-1"},
            {"Design Specification Zone Air Distribution Object Name 2", "MV DSZAD SPACE2-1"},
            {"Zone 3 Name", "PLENUM-1"},
            {"Design Specification Outdoor Air Object Name 3", ""},
            {"Design Specification Zone Air Distribution Object Name 3", ""}};
        for (const auto& [field, value] : rows) EXPECT_EQ(Field(*c, field), value) << field;
    }
    if (const auto* o = Find(objects, "DesignSpecification:OutdoorAir", "MV DSOA SPACE1-1")) {
        EXPECT_EQ(Field(*o, "Outdoor Air Method"), "Maximum");
        EXPECT_EQ(Field(*o, "Outdoor Air Flow per Person"), "0.0025");
        EXPECT_EQ(Field(*o, "Outdoor Air Flow per Zone Floor Area"), "0.0003");
    }
    // The area cell of this row was blank and must stay blank in the output, not turn into a
    // number or take the value of the row above.
    if (const auto* o = Find(objects, "DesignSpecification:OutdoorAir", "MV DSOA SPACE2-1")) {
        EXPECT_EQ(Field(*o, "Outdoor Air Flow per Person"), "0.01");
        EXPECT_EQ(Field(*o, "Outdoor Air Flow per Zone Floor Area"), "");
    }
    if (const auto* d =
            Find(objects, "DesignSpecification:ZoneAirDistribution", "MV DSZAD SPACE1-1")) {
        EXPECT_EQ(Field(*d, "Zone Air Distribution Effectiveness in Cooling Mode"), "1.1");
        EXPECT_EQ(Field(*d, "Zone Air Distribution Effectiveness in Heating Mode"), "0.9");
    }
    // This row has a schedule but no effectiveness numbers, so the schedule alone must be enough
    // to create the air distribution object.
    if (const auto* d =
            Find(objects, "DesignSpecification:ZoneAirDistribution", "MV DSZAD SPACE2-1")) {
        EXPECT_EQ(Field(*d, "Zone Air Distribution Effectiveness Schedule Name"), "EffSched");
    }
    // Five zone sizings, two zones of ideal loads, two controller rows.
    EXPECT_EQ(Count(objects, "DesignSpecification:OutdoorAir"), 5 + 2 + 2);
    // The first two controller rows make one object each; the plenum row has no distribution
    // values and adds none.
    EXPECT_EQ(Count(objects, "DesignSpecification:ZoneAirDistribution"), 2);
}

}  // namespace

// ---- in the engine --------------------------------------------------------

namespace {

using e2e::SetField;
using e2e::Slurp;
using e2e::WithoutObjects;

// Collects simulation inputs and runs them together. Example writes an input and queues its name,
// Assemble builds one through the launcher and hands it to Example, and RunAll runs whatever is
// queued by then. An input added after RunAll is not simulated.
class OutdoorAirEngine : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder. A
        // later test in the same process gets the same path, so the folder is emptied first.
        root_ = fs::temp_directory_path() / ("Solwick_OutdoorAir_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Inputs");
        fs::create_directories(root_ / "Solutions");
        // The program folder must be in place before the next step, which copies the weather file
        // out of its template. The copy's stem, Chicago, is the name RunAll passes to each run.
        e2e::MakeProgramFolder(root_ / "Prog");
        fs::copy_file(root_ / "Prog/Template/5ZoneAirCooled/weather/5ZoneAirCooled.epw",
                      root_ / "Inputs/Chicago.epw");
    }
    // Run outputs also lie below this folder and go with it, which is why RunAll puts the error
    // file's text into the failure message.
    void TearDown() override { fs::remove_all(root_); }

    // The engine's example over January, as `name`.
    void Example(const std::string& name, const std::string& text) {
        // The name serves as file stem, run name, output folder and key of the results, so each
        // input needs its own; a repeated name would overwrite the earlier input.
        e2e::Put(root_ / "Inputs" / (name + ".idf"), e2e::JanuaryOnly(text));
        names_.push_back(name);
    }

    // A solution from the shipped template whose HVAC project `change` edits
    // (through the editor's project file), assembled by IDF File: the input
    // must pass the checker; it runs over January as `name`.
    std::string Assemble(const std::string& name,
                         const std::function<void(TGraphDocument&)>& change) {
        // GoogleTest's fatal assertions need a function returning void. This one returns text, so
        // it records the failure and leaves by hand before the empty optional is read.
        std::optional<solwick::NewSolutionResult> created =
            solwick::CreateNewSolution((root_ / "Prog").string(), "English", "5ZoneAirCooled", name,
                                       (root_ / "Solutions").string());
        EXPECT_TRUE(created);
        if (!created) return {};
        // The solution is set before the launcher is asked for any path, since the HVAC and input
        // paths used below belong to that solution.
        solwick::Launcher launcher((root_ / "Prog").string());
        launcher.Create();
        launcher.SetSolution(created->name, created->Folder());
        std::unique_ptr<TGraphDocument> doc = LoadProjectDocument(launcher.HvacPath(), relation_);
        // The change is saved to the same project path it was loaded from, before the launcher
        // writes the input; in the other order the output would not contain the edit.
        change(*doc);
        AnnotateAndSaveProject(*doc, launcher.HvacPath(), relation_, true);
        launcher.IdfOutput();
        const std::string idf = Slurp(launcher.IdfPath());
        EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(idf)), "") << name;
        // Example cuts only its own copy down to January. The returned text is the input as
        // assembled, so a caller can derive a further input from it and pass that through Example
        // in turn.
        Example(name, idf);
        return idf;
    }

    // Every input, each in the engine at once; the end uses by input.
    std::map<std::string, std::map<std::string, double>> RunAll(const fs::path& engine) {
        std::map<std::string, std::future<platform::process::RunResult>> runs;
        // All runs are started before the first result is awaited. Waiting inside this loop would
        // run them one after another.
        for (const std::string& name : names_)
            runs[name] = e2e::StartRun(engine, root_, root_ / "Inputs", name, "Chicago");
        std::map<std::string, std::map<std::string, double>> uses;
        for (auto& [name, run] : runs) {
            // Blocks until this run ends; a future gives its result only once. A failed run is
            // reported without stopping the loop, so the remaining runs are still collected.
            const platform::process::RunResult r = run.get();
            const fs::path out = root_ / name;
            EXPECT_TRUE(r.ok() && e2e::Completed(out / (name + ".end"), out / (name + ".err")))
                << name << ":\n"
                << Slurp(out / (name + ".err"));
            uses[name] = e2e::EndUses(out / (name + "Table.html"));
        }
        return uses;
    }

    // The workbook is used for both loading and saving the project, so the two directions follow
    // the same relation.
    const RelationWorkbook& relation_ = e2e::ShippedRelation();
    const idfcheck::Checker checker_{e2e::ShippedIdd()};
    fs::path root_;
    std::vector<std::string> names_;
};

// The zone sizing's outdoor air: the template with its values simulates
// as the 5-zone example, with them blank as the example without its
// outdoor-air objects. A mechanical ventilation controller with the
// example's rates: as the example given such a controller naming its zones'
// specifications; with zone names only, as the example. Ideal loads with
// outdoor air in a zone group of the five zones: as the same input naming a
// specification written as the engine's examples write one; without, less.
// Everything over January in the Chicago weather.
TEST_F(OutdoorAirEngine, EachClassesValuesActAsTheExampleSays) {
    // Declared first so that the scripted dialogs stay in force for every launcher and project
    // step of the test.
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::InitLanguage(solwick::kEnglish);
    const std::string example = Slurp(std::string(SOLWICK_FIXTURES) + "/e2e/5ZoneAirCooled.idf");
    Example("Ex", example);
    // Removing the specifications is not enough: the fields naming them are blanked too, or they
    // would refer to objects that are gone.
    Example("ExNoOA", SetField(WithoutObjects(example, "DesignSpecification:OutdoorAir"),
                               "Design Specification Outdoor Air Object Name", ""));
    // The outdoor-air controller names the mechanical ventilation controller
    // in its third field after the minimum outdoor-air schedule.
    std::string withController = example;
    // The searched text ends in the semicolon that closes the object, and the replacement reopens
    // it: two empty fields follow the schedule, then MV1 and a new semicolon. The assertion guards
    // the replace, which throws when the text is not found.
    const std::string last = "Min OA Sched;            !- Minimum Outdoor Air Schedule Name";
    ASSERT_NE(withController.find(last), std::string::npos);
    withController.replace(withController.find(last), last.size(), "Min OA Sched,,,MV1;");
    // The object is left open here. Each zone then appends three fields: its name, its
    // specification and a blank air distribution name. The semicolon added after the loop closes
    // the last blank field.
    withController += "\n  Controller:MechanicalVentilation,MV1,FanAvailSched,No,ZoneSum,1";
    for (const std::string& z : e2e::FiveZones())
        withController += ",\n    " + z + ",SZ DSOA " + z + ",";
    withController += ";\n";
    Example("ExMV", withController);

    Assemble("T", [](TGraphDocument&) {});
    // Blanks the same four properties on every zone sizing, so the method goes along with the
    // rates.
    Assemble("TBlank", [](TGraphDocument& doc) {
        for (int i = 0; i < doc.List(Group::ZoneSizings).Count(); ++i)
            for (const char* p : {"OutsideAirMethod", "OutsideAirFlowPerPerson",
                                  "OutsideAirFlowPerZoneArea", "OutsideAirFlowPerZone"})
                doc.List(Group::ZoneSizings).GetItem(i)->SetProp(p, "");
    });
    // Returns the edit as a function. The rates flag is captured by value because the inner
    // function runs after this outer call has returned.
    auto controller = [](bool rates) {
        return [rates](TGraphDocument& doc) {
            std::unique_ptr<TSystemData> mv =
                CreateSystemData("TController_MechanicalVentilation", &doc);
            mv->SetName("MV1");
            mv->SetProp("AvailabilityScheduleName", "FanAvailSched");
            mv->SetProp("ZoneOutdoorAirMethod", "Sum");
            mv->SetProp("SystemOutdoorAirMethod", "ZoneSum");
            // Builds the same six-cell rows as the controller in the conversion test: zone, area
            // rate, person rate and three blanks. Without rates only the zone name is filled, but
            // all six cells are still pushed so that the rows stay aligned.
            for (const std::string& z : e2e::FiveZones())
                for (const std::string& cell :
                     {z, std::string(rates ? "0.000305" : ""), std::string(rates ? "0.00236" : ""),
                      std::string(), std::string(), std::string()})
                    mv->Cells.push_back(cell);
            TSystemDataList& controllers = doc.List(Group::Controllers);
            // Points every outside-air controller at MV1, the same link the edited example makes
            // by hand. The new controller is moved into the list last, after which mv no longer
            // holds it.
            for (int i = 0; i < controllers.Count(); ++i)
                if (controllers.GetItem(i)->ClassName() == "TController_OutsideAir")
                    controllers.GetItem(i)->SetProp("MechanicalVentilationControllerName", "MV1");
            controllers.Add(std::move(mv));
        };
    };
    Assemble("TMV", controller(true));
    Assemble("TMVBlank", controller(false));

    // Ideal loads in place of the template's system: its schedules,
    // thermostats and zone sizing kept.
    auto idealLoads = [](const std::string& outside) {
        return [outside](TGraphDocument& doc) {
            // Clearing comes before inserting, because the equipment list's own group is among
            // those cleared. The six groups spared carry the schedules, thermostats and sizing on
            // which the zones still depend.
            doc.Objects.Clear();
            for (Group g : AllGroups())
                if (g != Group::ScheduleTypes && g != Group::Schedules && g != Group::Thermostats &&
                    g != Group::ZoneControls && g != Group::ZoneSizings &&
                    g != Group::SizingParameters)
                    doc.List(g).Clear();
            // The names set here must agree with the objects below: Eq is the equipment list, and
            // Supply is both the zones' inlet and the purchased air's supply node.
            TGraphNode* zone = InsertNodeAt(doc, {480, 64}, "TControlledZoneEquipConfiguration");
            TDeviceData& zd = *zone->Data();
            zd.SetProp("ZoneGroupName", "Ideal Zones");
            zd.SetProp("ZoneEquipmentListName", "Eq");
            zd.SetProp("ZoneAirInletNodes", "Supply");
            zd.SetProp("ZoneAirNodeName", "Node");
            zd.SetProp("ZoneReturnAirNodeName", "Return");
            zd.ZoneNames = e2e::FiveZones();
            TDeviceData& ideal = *InsertNodeAt(doc, {64, 64}, "TPurchasedAir")->Data();
            for (const auto& [p, v] : std::vector<std::pair<const char*, std::string>>{
                     {"PurchasedAirName", "Ideal"},
                     {"ZoneSupplyAirNodeName", "Supply"},
                     {"HeatingSupplyAirTemp", "50"},
                     {"CoolingSupplyAirTemp", "13"},
                     {"HeatingSupplyAirHumidityRatio", "0.015"},
                     {"CoolingSupplyAirHumidityRatio", "0.009"},
                     {"HeatingLimit", "NoLimit"},
                     {"CoolingLimit", "NoLimit"},
                     {"OutsideAir", outside},
                     {"OutsideAirFlowRate", "0.05"}})
                ideal.SetProp(p, v);
            std::unique_ptr<TSystemData> list = CreateSystemData("TZoneEquipmentList", &doc);
            list->SetName("Eq");
            list->Cells = {"ZoneHVAC:IdealLoadsAirSystem", "Ideal", "1", "1"};
            doc.List(Group::EquipmentLists).Add(std::move(list));
        };
    };
    Assemble("IL", idealLoads("OUTSIDE AIR"));
    // This text is kept because the reference input is made from it, so the two differ only in the
    // outdoor air.
    const std::string closed = Assemble("ILBlank", idealLoads("NO OUTSIDE AIR"));
    // The last argument limits the edit to ideal loads objects, leaving the zone sizings' field of
    // the same name alone. All five share one specification, whose two empty fields are the
    // per-person and per-area flows before 0.05 per zone, the rate typed in the IL case.
    Example("ILRef", SetField(closed, "Design Specification Outdoor Air Object Name", "Ref DSOA",
                              "ZoneHVAC:IdealLoadsAirSystem") +
                         "\r\nDesignSpecification:OutdoorAir,Ref DSOA,Flow/Zone,,,0.05;\r\n");
    // A fatal assertion inside a helper leaves only that helper, so the test has to ask here.
    // Failures recorded by EXPECT in Assemble are not fatal and do not stop it.
    if (HasFatalFailure()) return;

    // The engine is looked up only now, so assembling and checking the inputs does not depend on
    // it.
    const std::optional<fs::path> engine = e2e::EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    auto uses = RunAll(*engine);
    // Each pair of references apart, so that each check tells values from blanks.
    for (const auto& [a, b] :
         {std::pair{"Ex", "ExNoOA"}, std::pair{"ExMV", "Ex"}, std::pair{"ILRef", "ILBlank"}})
        EXPECT_NE(e2e::EndUsesApart(uses[a], uses[b]), "") << a << " and " << b;
    // An empty text means the two runs agree. The controller with zone names only is held against
    // Ex and not ExNoOA, because its zones are expected to keep the outdoor air of their own
    // sizing.
    for (const auto& [mine, theirs] :
         {std::pair{"T", "Ex"}, std::pair{"TBlank", "ExNoOA"}, std::pair{"TMV", "ExMV"},
          std::pair{"TMVBlank", "Ex"}, std::pair{"IL", "ILRef"}})
        EXPECT_EQ(e2e::EndUsesApart(uses[mine], uses[theirs]), "") << mine << " against " << theirs;
    // Prints the end uses of each input for reading by eye. Values below 0.5 are left out, as are
    // names that begin with Total, which is what rfind at position 0 tests.
    for (const auto& [name, inputUses] : uses) {
        std::cout << name << ":";
        for (const auto& [use, value] : inputUses)
            if (value >= 0.5 && use.rfind("Total", 0) != 0) std::cout << " " << use << " " << value;
        std::cout << "\n";
    }
}

}  // namespace
