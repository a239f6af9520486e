// What IDF File writes and says for zone equipment the examples do not
// draw: two zone groups whose equipment shares local node names, a loop
// whose boiler was deleted; simulated in the engine, a zone served by
// radiant equipment alone, without air, a zone ventilated through an energy
// recovery ventilator and one conditioned by a packaged terminal heat pump.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <tuple>

#include "conversion_support.h"
#include "editor/core/annotation.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/linking.h"
#include "editor/core/node_factory.h"
#include "editor/core/relation_table.h"
#include "editor_driver.h"
#include "example_systems.h"
#include "five_zone_system.h"
#include "launcher/engine_names.h"
#include "launcher/file_opener.h"
#include "launcher/idd.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/solution.h"
#include "platform/ui/dialogs.h"
#include "road_support.h"
#include "support/idf_checker.h"
#include "system_drawing.h"

namespace {

using namespace e2e;
using plenarium::TGraphDocument;
using plenarium::TGraphNode;

class ZoneEquipment : public ::testing::Test {
protected:
    void SetUp() override {
        // Capital letters in every folder: the 7.x engine lower-cases the
        // program folder its ini names.
        root_ = e2e::FreshTestFolder("Solwick_Zones_");
        solwick::InitLanguage(solwick::kEnglish);
    }
    void TearDown() override {
        if (!std::getenv("SOLWICK_E2E_KEEP")) fs::remove_all(root_);
    }

    // A solution from the shipped template `name` whose HVAC project
    // `change` edits through the editor's project file, assembled by IDF
    // File: what IDF File says, and the input.
    std::pair<std::vector<std::string>, std::string> Assemble(
        const std::string& name, const std::function<void(TGraphDocument&)>& change) {
        Assembled a = AssembleTemplate(root_, name, change);
        return {std::move(a.said), std::move(a.idf)};
    }

    static TGraphNode* NodeOf(TGraphDocument& doc, const std::string& cls) {
        return FirstNodeOf(doc, cls);
    }

    static void AddList(TGraphDocument& doc, const std::string& cls, const std::string& name,
                        std::vector<std::string> cells) {
        std::unique_ptr<plenarium::TSystemData> list = plenarium::CreateSystemData(cls, &doc);
        list->SetName(name);
        list->Cells = std::move(cells);
        doc.List(*plenarium::GroupOfClass(cls)).Add(std::move(list));
    }

    // A run of a one-zone solution: what IDF File says and writes, then,
    // with an engine, what Simulation says and where its results are.
    struct OneZoneRun {
        std::vector<std::string> idfSaid;
        std::string idf;
        bool simulated = false;
        std::vector<std::string> runSaid;
        fs::path output;
    };

    // A new solution `name` of `building` and the Chicago weather whose
    // HVAC system `draw` draws in the editor, assembled by IDF File and
    // simulated when there is an engine.
    OneZoneRun RunOneZone(const std::string& name, const std::string& building,
                          const std::function<void(Editor&)>& draw) {
        OneZoneRun run;
        platform::ui::ScopedScriptedDialogs dialogs;
        solwick::ScopedRecordingFileOpener opened;
        EditorInProcess runner;
        platform::process::ProcessRunner* previous =
            platform::process::InstallProcessRunner(&runner);
        struct Restore {
            platform::process::ProcessRunner* previous;
            ~Restore() { platform::process::InstallProcessRunner(previous); }
        } restore{previous};

        const fs::path program = root_ / "Prog", inputs = root_ / "Inputs";
        MakeEditorProgramFolder(program, root_ / "com-registry");
        fs::create_directories(inputs);
        Put(inputs / "Building.idf", building);
        fs::copy_file(program / "Template/5ZoneAirCooled/weather/5ZoneAirCooled.epw",
                      inputs / "Chicago.epw");
        const std::optional<solwick::NewSolutionResult> created =
            solwick::CreateNewSolution(program.string(), "English", "none", name, root_.string());
        EXPECT_TRUE(created);
        if (!created) return run;
        solwick::Launcher launcher(program.string());
        launcher.Create();
        launcher.SetSolution(created->name, created->Folder());
        dialogs.dialogs.paths = {(inputs / "Building.idf").string(),
                                 (inputs / "Chicago.epw").string()};
        launcher.ImportBuildingModel();
        launcher.ImportWeatherFile();
        dialogs.dialogs.shown.clear();

        bool saved = false;
        runner.editor = [&] { saved = DrawAndSave(program, draw); };
        launcher.HvacSystem();
        EXPECT_TRUE(saved);
        if (!saved) return run;

        launcher.IdfOutput();
        run.idfSaid = dialogs.dialogs.Texts();
        dialogs.dialogs.shown.clear();
        run.idf = Slurp(launcher.IdfPath());

        const std::optional<fs::path> engine = EngineFolder();
        if (!engine) return run;
        {
            ScopedEngineDir dir(*engine);
            launcher.Simulation();
        }
        run.simulated = true;
        run.runSaid = dialogs.dialogs.Texts();
        run.output = created->Folder() + "/output";
        return run;
    }

    const idfcheck::Checker checker_{ShippedIdd()};
    fs::path root_;
};

TEST_F(ZoneEquipment, GroupsWhoseEquipmentSharesLocalNamesEachGetTheirOwnInletLists) {
    // The template's ideal loads serve the west zone alone. A second zone
    // group serves the east and north zones with ideal loads of their own,
    // whose supply node has the same local name, through an inlet list of
    // its own.
    const auto [said, idf] = Assemble("PurchAirWithDaylighting", [this](TGraphDocument& doc) {
        TGraphNode* zone = NodeOf(doc, "TControlledZoneEquipConfiguration");
        TGraphNode* ideal = NodeOf(doc, "TPurchasedAir");
        ASSERT_TRUE(zone && ideal);
        zone->Data()->ZoneNames = {"West Zone"};
        TGraphNode* ideal2 =
            plenarium::InsertNodeAt(doc, {ideal->Left, ideal->Top + 160}, "TPurchasedAir");
        TGraphNode* zone2 = plenarium::InsertNodeAt(doc, {zone->Left, zone->Top + 160},
                                                    "TControlledZoneEquipConfiguration");
        *ideal2->Data() = *ideal->Data();
        ideal2->Data()->SetName("Air 2");
        *zone2->Data() = *zone->Data();
        zone2->Data()->SetProp("ZoneGroupName", "North East");
        zone2->Data()->SetProp("ZoneEquipmentListName", "Equipment 2");
        zone2->Data()->ZoneNames = {"EAST ZONE", "NORTH ZONE"};
        ASSERT_NE(plenarium::LinkPorts(doc, ideal2, 0, zone2, 0, {}), nullptr);
        zone2->Data()->SetProp("ZoneAirInletNodes", "Inlets 2");
        const std::string supply = ideal->Data()->GetProp("ZoneSupplyAirNodeName");
        EXPECT_EQ(ideal2->Data()->GetProp("ZoneSupplyAirNodeName"), supply);
        AddList(doc, "TZoneEquipmentList", "Equipment 2",
                {"ZoneHVAC:IdealLoadsAirSystem", "Air 2", "1", "1"});
        AddList(doc, "TNodeList", "Inlets 2", {supply});
    });
    EXPECT_EQ(said, std::vector<std::string>{"Convert Complete!"});
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(idf)), "");
    // Each zone's inlet list holds its own supply node.
    for (const auto& [zone, list] :
         {std::pair{"West Zone", "Inlets"}, std::pair{"EAST ZONE", "Inlets 2"},
          std::pair{"NORTH ZONE", "Inlets 2"}}) {
        const idfcheck::IdfObject nodes =
            ObjectNamed(idf, "NodeList", zone + std::string("_") + list);
        EXPECT_EQ(nodes.fields, (std::vector<std::string>{zone + std::string("_") + list,
                                                          zone + std::string("_Supply Node")}))
            << zone;
    }
}

TEST_F(ZoneEquipment, ADeletedBoilerLeavesEveryBlankRequiredFieldListedAsTheCheckerFindsThem) {
    // The hot-water loop's boiler deleted: its branch goes, and with it the
    // splitter's and mixer's member, its operation's equipment and the
    // setpoint manager's node.
    const auto [said, idf] = Assemble("5ZoneAirCooled", [this](TGraphDocument& doc) {
        TGraphNode* boiler = NodeOf(doc, "TBoiler_Simple");
        ASSERT_TRUE(boiler);
        boiler->SetState(plenarium::osDeleting);
    });
    std::string found;
    for (const idfcheck::Finding& f : checker_.CheckText(idf, idfcheck::kObjectRules))
        if (f.rule == idfcheck::kRequired)
            found += "\n" + f.type + " \"" + f.name + "\": " + f.fieldName;
    for (const char* field :
         {"PlantLoop \"Hot Water Loop\": Plant Equipment Operation Scheme Name",
          "SetpointManager:Scheduled \"Central Boiler Setpoint Manager\": Setpoint Node or "
          "NodeList Name",
          "Connector:Splitter \"Heating Supply Splitter\": Outlet Branch 1 Name",
          "Connector:Mixer \"Heating Supply Mixer\": Inlet Branch 1 Name"})
        EXPECT_NE((found + "\n").find(std::string("\n") + field + "\n"), std::string::npos)
            << field;
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "Convert Complete!");
    // The setpoint manager, which names nothing drawn any more, comes first
    // with the system data list's entry that holds it; then the splitter's
    // and mixer's ports the branch left, with what to do; the other fields
    // are listed as the checker finds them, a connector's branch with where
    // it comes from.
    const solwick::Messages& m = solwick::Msg();
    const std::string before =
        m.MsgObjectsLeftOver + "\n" +
        solwick::Format(m.MsgLeftOverObject,
                        {"SetpointManager:Scheduled", "Central Boiler Setpoint Manager",
                         "SetPointManagers > SetPointManager_Schedules"}) +
        "\n\n" + m.MsgPortsWithoutBranch +
        "\nConnector:Splitter \"Heating Supply Splitter\": outlet 1"
        "\nConnector:Mixer \"Heating Supply Mixer\": inlet 1\n\n" +
        m.MsgValuesMissing;
    ASSERT_EQ(said[1].rfind(before, 0), 0u) << said[1];
    std::vector<std::string> listed, checked;
    for (size_t at = before.size(); at < said[1].size();) {
        const size_t end = std::min(said[1].find('\n', at + 1), said[1].size());
        listed.push_back(said[1].substr(at + 1, end - at - 1));
        at = end;
    }
    for (size_t at = 0; at < found.size();) {
        const size_t end = std::min(found.find('\n', at + 1), found.size());
        const std::string line = found.substr(at + 1, end - at - 1);
        if (line.rfind("SetpointManager:Scheduled", 0) != 0) checked.push_back(line);
        at = end;
    }
    ASSERT_EQ(listed.size(), checked.size()) << said[1];
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(listed[i].rfind(checked[i], 0), 0u) << listed[i];
}

TEST_F(ZoneEquipment, APumpWhoseInletIsLinkedToNothingIsListedAndFoundWithTheComponentsOnNoBranch) {
    // A pump and a boiler drawn beside the template's loops, the pump's
    // outlet linked to the boiler, neither put on a branch: the engine
    // simulates, then stops on the pump's inlet, which nothing feeds (it
    // reads every pump, as the template's are held), and warns of both
    // components on no branch, which do nothing.
    const auto [said, idf] = Assemble("5ZoneAirCooled", [](TGraphDocument& doc) {
        TGraphNode* pump = plenarium::InsertNodeAt(doc, {64, 1600}, "TPump_ConstantSpeed");
        TGraphNode* boiler = plenarium::InsertNodeAt(doc, {192, 1600}, "TBoiler_Simple");
        ASSERT_TRUE(pump && boiler);
        boiler->Data()->SetProp("FuelType", "NaturalGas");
        boiler->Data()->SetProp("TheoreticalBoilerEfficiency", "0.8");
        ASSERT_NE(plenarium::LinkPorts(doc, pump, 0, boiler, 0, {}), nullptr);
    });
    const solwick::Messages& m = solwick::Msg();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "Convert Complete!");
    EXPECT_EQ(said[1],
              m.MsgPortsUnlinked +
                  "\nPump:ConstantSpeed \"Pump_CS1\": Inlet Node Name \"Pump_CS1_InletNode\"\n\n" +
                  m.MsgObjectsIdle + "\n" +
                  solwick::Format(m.MsgUnheld,
                                  {"Pump:ConstantSpeed", "Pump_CS1", m.MsgLinkWhereHeldOrDelete}) +
                  "\n" +
                  solwick::Format(m.MsgUnheld, {"Boiler:HotWater", "Boiler_Simple1",
                                                m.MsgLinkWhereHeldOrDelete}));
    std::vector<std::string> found;
    for (const idfcheck::Finding& f : checker_.CheckText(idf, idfcheck::kNodes))
        found.push_back(f.type + " \"" + f.name + "\" " + f.fieldName + ": " + f.message);
    const std::string onNoBranch =
        "the component is on no Branch, and no unit, air terminal unit, air path or equipment "
        "list holds it: " +
        m.MsgLinkWhereHeldOrDelete;
    EXPECT_EQ(found, (std::vector<std::string>{
                         "Pump:ConstantSpeed \"Pump_CS1\" Inlet Node Name: nothing feeds the inlet "
                         "node \"Pump_CS1_InletNode\": it leaves no component and is no node of a "
                         "loop, branch or zone, nor an outdoor air node",
                         "Pump:ConstantSpeed \"Pump_CS1\" : " + onNoBranch,
                         "Boiler:HotWater \"Boiler_Simple1\" : " + onNoBranch}));
}

// The index of the air port of `ports`.
int AirPort(const std::vector<plenarium::TNode>& ports) {
    for (size_t i = 0; i < ports.size(); ++i)
        if (ports[i].Medium == plenarium::mdAir) return static_cast<int>(i);
    return -1;
}

// The electric coil drawn between the cooling and heating coils: the link
// between them deleted, the coil linked from the one and to the other.
TGraphNode* LinkInBetween(TGraphDocument& doc) {
    TGraphNode* cooling = NodeNamed(doc, "Main Cooling Coil 1");
    TGraphNode* heating = NodeNamed(doc, "Main Heating Coil 1");
    if (!cooling || !heating) return nullptr;
    const int out = AirPort(cooling->Outlets), in = AirPort(heating->Inlets);
    plenarium::TGraphLink* link = cooling->Outlets.at(static_cast<size_t>(out)).Link;
    EXPECT_TRUE(link && link->ToNode == heating);
    if (!link) return nullptr;
    link->SetState(plenarium::osDeleting);
    TGraphNode* coil = plenarium::InsertNodeAt(
        doc, {cooling->Left + cooling->Width + 32, cooling->Top + 96}, "TCoil_Electric_Heating");
    EXPECT_TRUE(coil);
    if (!coil) return nullptr;
    EXPECT_NE(plenarium::LinkPorts(doc, cooling, out, coil, 0, {}), nullptr);
    EXPECT_NE(plenarium::LinkPorts(doc, coil, 0, heating, in, {}), nullptr);
    return coil;
}

// An electric coil linked in between the 5ZoneAirCooled template's main
// cooling and heating coils: the links put it on the branch between them.
// With its row deleted in the branch's form, nothing holds it; measured,
// the engine then stops on the branch, broken where the coil lies ("Branch
// Outlet does not match Inlet"), and IDF File says so before the run with
// the row to type. As the links leave it, with the setpoint IDF File asks
// for, the design days run without a severe error and the coil heats.
TEST_F(ZoneEquipment, ACoilLinkedInBetweenIsNamedWithItsBranchRowAndRunsOnceTyped) {
    const solwick::Messages& m = solwick::Msg();
    const std::string branch = "VAV Sys 1 Main Branch";
    std::string name, inlet, outlet;
    auto rowOf = [&](plenarium::TSystemData& b) -> size_t {
        for (size_t k = 1; k < b.Cells.size(); k += 5)
            if (b.Cells[k] == name) return k - 1;
        return b.Cells.size();
    };
    const Assembled drawn = AssembleTemplate(root_, "5ZoneAirCooled", [&](TGraphDocument& doc) {
        TGraphNode* coil = LinkInBetween(doc);
        ASSERT_TRUE(coil);
        name = coil->DataName();
        inlet = coil->Data()->GetProp("CoilAirInletNode");
        outlet = coil->Data()->GetProp("CoilAirOutletNode");
        for (const auto& b : doc.List(plenarium::Group::Branches)) {
            if (b->Name() != branch) continue;
            const size_t k = rowOf(*b);
            ASSERT_LT(k, b->Cells.size()) << "the links put the coil on its branch";
            EXPECT_EQ(b->Cells[k - 4], "Main Cooling Coil 1");
            b->Cells.erase(b->Cells.begin() + static_cast<long>(k),
                           b->Cells.begin() + static_cast<long>(k + 5));
        }
    });
    const std::string row =
        solwick::Format(m.MsgTypeOnBranchAfter,
                        {branch, "Coil:Cooling:Water", "Main Cooling Coil 1", inlet, outlet});
    ASSERT_EQ(drawn.said.size(), 2u);
    EXPECT_EQ(drawn.said[1].rfind(m.MsgPlacesRefused + "\n" +
                                      solwick::Format(m.MsgUnheldBreaksBranch,
                                                      {"Coil:Heating:Electric", name, branch, row}),
                                  0),
              0u)
        << drawn.said[1];

    // As the links leave it, with what IDF File asks of the coil on its
    // branch (its availability, and a temperature set at its outlet).
    const Assembled typed =
        AssembleTemplate(root_ / "Typed", "5ZoneAirCooled", [&](TGraphDocument& doc) {
            TGraphNode* coil = LinkInBetween(doc);
            ASSERT_TRUE(coil);
            coil->Data()->SetProp("AvailableSchedule", "FanAvailSched");
            coil->Data()->SetProp("CoilTempSetpointNode", outlet);
            std::unique_ptr<plenarium::TSystemData> schedule =
                plenarium::CreateSystemData("TSchedule_Compact", &doc);
            schedule->SetName("Preheat Setpoint");
            schedule->SetProp("ScheduleType", "Temperature");
            schedule->Cells = {"Through: 12/31", "For: AllDays", "Until: 24:00,18"};
            doc.List(plenarium::Group::Schedules).Add(std::move(schedule));
            std::unique_ptr<plenarium::TSystemData> manager =
                plenarium::CreateSystemData("TSetPointManager_Schedule", &doc);
            manager->SetName("Preheat Setpoint Manager");
            manager->SetProp("ControlVariable", "Temperature");
            manager->SetProp("ScheduleName", "Preheat Setpoint");
            manager->SetProp("NameOfTheSetPointNodeOrNodeList", outlet);
            doc.List(*plenarium::GroupOfClass("TSetPointManager_Schedule")).Add(std::move(manager));
        });
    EXPECT_EQ(typed.said, std::vector<std::string>{"Convert Complete!"});
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(typed.idf)), "");

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    const fs::path run = root_ / "Run";
    fs::create_directories(run);
    Put(run / "Coil.idf", WithoutObjects(typed.idf, "SimulationControl") +
                              "SimulationControl,Yes,Yes,Yes,Yes,No;\r\n"
                              "Output:Variable,*,Heating Coil Energy,Hourly;\r\n");
    fs::copy_file(typed.weather, run / "Coil.epw");
    const platform::process::RunResult result = StartRun(*engine, root_, run, "Coil", "Coil").get();
    EXPECT_TRUE(result.ok()) << result.output;
    const fs::path out = root_ / "Coil";
    ASSERT_TRUE(Completed(out / "Coil.end", out / "Coil.err")) << Slurp(out / "Coil.err");
    const std::optional<double> heat =
        ColumnTotal(out / "Coil.csv", solwick::EngineUpperCase(name) + ":Heating Coil Energy");
    ASSERT_TRUE(heat);
    EXPECT_GT(*heat, 0.0);
}

TEST_F(ZoneEquipment, AChillersFreeCondenserInletIsListedOnlyWhereWaterCoolsIt) {
    // The engine takes an air- or evaporatively cooled chiller's condenser
    // inlet as outdoor air, linked or not; a water-cooled one needs water.
    const fs::path base = root_;
    for (const auto& [condenser, listed] :
         {std::pair{"AirCooled", false}, std::pair{"EvaporativelyCooled", false},
          std::pair{"WaterCooled", true}}) {
        root_ = base / condenser;
        fs::create_directories(root_);
        const auto [said, idf] = Assemble("5ZoneAirCooled", [&](TGraphDocument& doc) {
            TGraphNode* chiller = plenarium::InsertNodeAt(doc, {64, 1600}, "TChiller_Electric");
            ASSERT_TRUE(chiller);
            chiller->Data()->SetProp("CondenserType", condenser);
        });
        ASSERT_EQ(said.size(), 2u) << condenser;
        // The last section of what IDF File says after "Convert Complete!".
        const size_t at = said[1].find(solwick::Msg().MsgPortsUnlinked);
        ASSERT_NE(at, std::string::npos) << said[1];
        const std::string unlinked = said[1].substr(at);
        EXPECT_NE(unlinked.find("Chiller:Electric \"Chiller_E1\": Chilled Water Inlet Node Name"),
                  std::string::npos)
            << condenser;
        EXPECT_EQ(unlinked.find("Condenser Inlet Node Name") != std::string::npos, listed)
            << condenser;
    }
    root_ = base;
}

// The series powered induction unit, a water-to-water heat pump and the
// variable-speed tower drawn beside the 5ZoneAirCooled template's systems,
// linked to nothing: IDF File lists the inlets nothing feeds by the rule the
// checker finds them by, the unit's secondary air inlet among them, but not
// those of the heat pump and the tower, which nothing holds and whose kind
// the engine then never reads: IDF File says they do nothing.
TEST_F(ZoneEquipment, IdfFileListsTheInletsNothingFeedsAsTheCheckerFindsThem) {
    const auto [said, idf] = Assemble("5ZoneAirCooled", [](TGraphDocument& doc) {
        int left = 64;
        for (const char* cls :
             {"TSingleDuct_SeriesPiu_Reheat_CoilHE", "THeatPump_WaterToWater_EquationFit_Cooling",
              "TCoolingTower_VariableSpeed"}) {
            ASSERT_NE(plenarium::InsertNodeAt(doc, {left, 1600}, cls), nullptr) << cls;
            left += 320;
        }
    });
    const solwick::Messages& m = solwick::Msg();
    ASSERT_EQ(said.size(), 2u);
    const size_t at = said[1].find(m.MsgPortsUnlinked);
    ASSERT_NE(at, std::string::npos) << said[1];
    std::string listed = said[1].substr(at + m.MsgPortsUnlinked.size());
    listed = listed.substr(0, listed.find("\n\n")) + "\n";
    // The checker's findings in IDF File's words: the node is the first
    // quoted in the message.
    std::string found;
    const std::vector<std::string> unread = {"HeatPump:WaterToWater:EquationFit:Cooling",
                                             "CoolingTower:VariableSpeed"};
    for (const idfcheck::Finding& f : checker_.CheckText(idf, idfcheck::kNodes)) {
        if (!f.message.starts_with("nothing feeds") ||
            std::find(unread.begin(), unread.end(), f.type) != unread.end())
            continue;
        const size_t open = f.message.find('"'), close = f.message.find('"', open + 1);
        found += "\n" + f.type + " \"" + f.name + "\": " + f.fieldName + " " +
                 f.message.substr(open, close - open + 1);
    }
    EXPECT_EQ(listed, found + "\n");
    EXPECT_NE(listed.find("\nAirTerminal:SingleDuct:SeriesPIU:Reheat \"SSPiu_RH_CHE1\": Secondary "
                          "Air Inlet Node Name"),
              std::string::npos);
    for (const auto& [type, name] :
         {std::pair{unread[0], "HeatPump_EFC1"}, std::pair{unread[1], "CTower_VS1"}})
        EXPECT_NE(
            said[1].find(solwick::Format(m.MsgUnheld, {type, name, m.MsgLinkWhereHeldOrDelete})),
            std::string::npos)
            << type;
}

// `old` deleted as the Delete command deletes it, and a new node of its
// class put in its place, given its values but not its names, and linked at
// every port it was linked at.
TGraphNode* ReplaceAtTheSamePorts(TGraphDocument& doc, TGraphNode& old) {
    std::set<std::string> names{old.Data()->NameProp()};
    for (const auto* ports : {&old.Inlets, &old.Outlets, &old.Internals})
        for (const plenarium::TNode& p : *ports) names.insert(p.PortName);
    const plenarium::TDeviceData values = *old.Data();
    const std::string cls = old.ClassName();  // `old` goes first
    return ReplaceAtItsPorts(doc, old, cls, {}, {}, [&](TGraphNode& n) {
        for (int i = 0; i < plenarium::PropCount(values); ++i)
            if (!names.contains(plenarium::PropList(values)[static_cast<size_t>(i)].name))
                n.Data()->SetPropAt(i, values.PropAt(i));
    });
}

// The hot-water loop's boiler (alone on its branch), the air loop's supply
// fan (its outlet the loop's supply outlet, the setpoint managers' node) and
// the main heating coil (a water coil with its controller) of the
// 5ZoneAirCooled template each deleted and replaced at the same ports by a
// new one of its class: what the Delete emptied and took away comes back
// naming the new one, so IDF File says only "Convert Complete!", as of the
// unedited template, and the checker finds nothing.
TEST_F(ZoneEquipment, AComponentReplacedAtTheSamePortsTakesOverWhatTheDeleteEmptied) {
    const fs::path base = root_;
    for (const auto& [cls, pick] :
         {std::pair{"TBoiler_Simple", 0}, std::pair{"TFan_Simple_VariableVolume", 0},
          std::pair{"TCoil_Water_SimpleHeating", 1}}) {
        SCOPED_TRACE(cls);
        root_ = base / cls;
        fs::create_directories(root_);
        std::string name;
        const auto [said, idf] = Assemble("5ZoneAirCooled", [&](TGraphDocument& doc) {
            std::vector<TGraphNode*> found;
            for (plenarium::TGraphObject* o : doc.Objects)
                if (!o->IsLink() && static_cast<TGraphNode*>(o)->ClassName() == cls)
                    found.push_back(static_cast<TGraphNode*>(o));
            ASSERT_GT(found.size(), static_cast<size_t>(pick));
            TGraphNode* n = ReplaceAtTheSamePorts(doc, *found[static_cast<size_t>(pick)]);
            ASSERT_TRUE(n);
            name = n->DataName();
        });
        EXPECT_EQ(said, std::vector<std::string>{"Convert Complete!"});
        EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(idf)), "");
        EXPECT_NE(idf.find(name + ","), std::string::npos) << name;
    }
    root_ = base;
}

// ---- a zone served without air ----------------------------------------------------

// The one-zone example's building over three days of January, no sizing;
// without the reports Report.txt brings.
std::string OneZoneBuilding() {
    std::string text = Slurp(Fixture("1ZoneUncontrolled.idf"));
    for (const char* type :
         {"Output:VariableDictionary", "OutputControl:Table:Style", "Output:Table:SummaryReports"})
        text = WithoutObjects(text, type);
    text = SetField(text, "Run Simulation for Sizing Periods", "No", "SimulationControl");
    text = SetField(text, "End Month", "1", "RunPeriod");
    return SetField(text, "End Day of Month", "3", "RunPeriod");
}

// The one-zone building with a radiant floor: a construction with a heat
// source after its first layer.
std::string RadiantBuilding() {
    std::string text = OneZoneBuilding();
    const std::string floor = "    FLOOR,                   !- Construction Name";
    const size_t at = text.find(floor);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        text.replace(at, floor.size(), "    Radiant Floor,  !- Construction Name");
    return text +
           "\n  Construction:InternalSource,Radiant Floor,1,1,1,0.15,"
           "C5 - 4 IN HW CONCRETE,C5 - 4 IN HW CONCRETE;\n"
           "  ScheduleTypeLimits,Temperature,-60,200,CONTINUOUS;\n";
}

// One zone heated by a hydronic radiant floor on a loop of purchased hot
// water and by an electric radiant baseboard; no air reaches it.
void DrawRadiantSystem(Editor& e) {
    System s;
    s.before = {
        Schedule("Plant On", "Fraction", {"Through: 12/31", "For: AllDays", "Until: 24:00,1"}),
        Schedule("HW Loop Temp Schedule", "Temperature",
                 {"Through: 12/31", "For: AllDays", "Until: 24:00,45"}),
        Schedule("Radiant Heating Setpoints", "Temperature",
                 {"Through: 12/31", "For: AllDays", "Until: 24:00,21"}),
        // The floor's group, which it names; the baseboard's, which
        // it takes in place.
        {"SurfaceGroups",
         {{{"NameOfThisListOfSurfaces", "Floor Surfaces"}}, {{"Zn001:Flr001", "1.0"}}}},
        {"SurfaceGroups",
         {{{"NameOfThisListOfSurfaces", "Wall Surfaces"}},
          {{"Zn001:Wall001", "0.4"}, {"Zn001:Wall002", "0.4"}}}}};
    constexpr int kZone = 400, kSupply = 880;
    s.parts = {{"radiant floor",
                "TLowTempRadiantSystem_Hydronic",
                608,
                kZone - 16,
                {{{"NameOfHydronicLowTemperatureRadiantSystem", "Radiant Floor"},
                  {"AvailabilitySchedule", "Plant On"},
                  {"SurfaceNameOrGroup", "Floor Surfaces"},
                  {"HydronicTubingInsideDiameter", "0.013"},
                  {"HydronicTubingLength", "400"},
                  {"TemperatureControlType", "MeanAirTemperature"},
                  {"MaximumHotWaterFlow", "0.0005"},
                  {"HeatingControlThrottlingRange", "2.0"},
                  {"HeatingControlTemperatureSchedule", "Radiant Heating Setpoints"},
                  {"MaximumColdWaterFlow", ""},
                  {"CoolingControlThrottlingRange", ""},
                  {"CoolingControlTemperatureSchedule", ""},
                  {"CondensationControlType", "Off"},
                  {"CondensationControlDewpointOffset", "1.0"},
                  {"HeatingWaterInletNode", "Radiant Water Inlet"},
                  {"HeatingWaterOutletNode", "Radiant Water Outlet"},
                  {"CoolingWaterInletNode", ""},
                  {"CoolingWaterOutletNode", ""}}}},
               {"baseboard",
                "TZoneHVAC_Baseboard_RadiantConvective_Electric",
                608,
                kZone - 160,
                {{{"Name", "Baseboard"},
                  {"AvailableScheduleName", "Plant On"},
                  {"NominalCapacity", "1000"},
                  {"Efficiency", "1"},
                  {"FractionRadiant", "0.4"},
                  {"FractionofRadiantEnergyIncidentonPeople", "0.2"},
                  {"SurfaceGroupName", "Wall Surfaces"}}}},
               // The zone's inlet node list keeps the name it was given.
               {"zone", "TControlledZoneEquipConfiguration", 1216, kZone - 32,
                ZoneGroup("Radiant Zone", {"ZONE ONE"},
                          {{"ZoneEquipmentListName", "Radiant Equipment"},
                           {"ZoneAirExhaustNodes", ""},
                           {"ZoneAirNodeName", "Air Node"},
                           {"ZoneReturnAirNodeName", "Return Node"}})},
               {"district heat",
                "TPurchased_HotWater",
                304,
                kSupply - 32,
                {{{"PurchasedHotWaterName", "District Heat"},
                  {"PlantLoopInletNode", "District Heat Inlet Node"},
                  {"PlantLoopOutletNode", "District Heat Outlet Node"},
                  {"NominalCapacity", "20000"}}}}};
    Part pump = Pump("hw pump", "HW Circ Pump", "HW Supply Inlet Node", "HW Pump Outlet Node", "",
                     64, kSupply);
    pump.entry.fields = With(pump.entry.fields, {{"RatedVolumetricFlowRate", "0.0005"},
                                                 {"RatedPowerConsumption", "200"}});
    s.parts.push_back(pump);
    const LoopSide supply = SupplySide(s.parts, "hw", HotWaterSupplyNames(), "hw pump",
                                       "district heat", "DistrictHeating", kSupply);
    const LoopSide demand = DemandSide(
        s.parts, "hw", HotWaterDemandNames(),
        {{"Radiant Branch",
          {{"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "radiant floor", 0, "ACTIVE"}}}},
        112, 608, 656);
    for (const LoopSide* side : {&supply, &demand})
        for (const Wire& w : SideWires(*side)) s.wires.push_back(w);

    s.after = {{"ZoneEquipmentLists",
                {{{"Name", "Radiant Equipment"}},
                 {{"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "Radiant Floor", "1", "1"},
                  {"ZoneHVAC:Baseboard:RadiantConvective:Electric", "Baseboard", "2", "2"}}}}};
    for (const auto& side : {SideObjects(supply), SideObjects(demand)})
        s.after.insert(s.after.end(), side.begin(), side.end());
    for (const Made& m : OperationObjects(
             {"HeatingLoadRangeBasedOperations",
              "PlantEquipmentOperation:HeatingLoad",
              "Hot Loop Operation",
              "Purchased Heating Only",
              "Plant On",
              {{"0", "1000000", "heating plant", {{"DistrictHeating", "District Heat"}}}}}))
        s.after.push_back(m);
    s.after.push_back(ScheduledSetpoint("Hot Water Loop Setpoint Manager", "HW Loop Temp Schedule",
                                        Out(supply.Last())));
    s.after.push_back(LoopObject(
        "PlantLoops", supply, demand,
        {{"LoopName", "Hot Water Loop"},
         {"FluidType", "Water"},
         {"PlantOperationSchemeListName", "Hot Loop Operation"},
         {"LoopTempSetpointNodeName", Out(supply.Last())},
         {"MaximumLoopTemp", "100"},
         {"MinimumLoopTemp", "10"},
         {"MaximumLoopVolumetricFlowRate", "0.0005"},
         {"MinimumLoopVolumetricFlowRate", "0.0"},
         {"VolumeOfThePlantLoop", ""}},
        {{"LoadDistributionScheme", "Sequential"}, {"SystemAvailabilityManagerList", ""}}));
    Drawing(e).Draw(s);
}

TEST_F(ZoneEquipment, AZoneServedOnlyByRadiantEquipmentRunsInTheEngine) {
    const OneZoneRun run = RunOneZone("RadiantFloor", RadiantBuilding(), DrawRadiantSystem);

    // The zone's inlets are written blank; the floor's surface group, which
    // the floor names, is written, the baseboard's, taken in place, is not.
    EXPECT_EQ(run.idfSaid, std::vector<std::string>{"Convert Complete!"});
    const std::string& idf = run.idf;
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(idf)), "");
    EXPECT_EQ(FieldOf(ObjectNamed(idf, "ZoneHVAC:EquipmentConnections", "ZONE ONE"),
                      "Zone Air Inlet Node or NodeList Name"),
              "");
    const std::string group = "ZoneHVAC:LowTemperatureRadiant:SurfaceGroup";
    EXPECT_EQ(ObjectNamed(idf, group, "Floor Surfaces").fields.size(), 3u);
    EXPECT_EQ(ObjectNamed(idf, group, "Wall Surfaces").fields.size(), 0u);
    EXPECT_EQ(FieldOf(ObjectNamed(idf, "ZoneHVAC:Baseboard:RadiantConvective:Electric",
                                  "ZONE ONE_Baseboard"),
                      "Surface 2 Name"),
              "Zn001:Wall002");

    E2E_NEEDS_ENGINE(run.simulated);
    EXPECT_TRUE(run.runSaid.empty()) << run.runSaid.front();
    ASSERT_TRUE(Completed(run.output / "RadiantFloor.end", run.output / "RadiantFloor.err"))
        << Slurp(run.output / "RadiantFloor.err");
    EXPECT_GT(EndUses(run.output / "RadiantFloorTable.html")["Heating / District Heating"], 0.0);
}

// ---- a zone ventilated through an energy recovery ventilator ---------------------

// One zone whose air an energy recovery ventilator exchanges with outdoor
// air: its supply outlet linked to the zone, its exhaust inlet the zone's
// exhaust node and its supply inlet an outdoor-air node; every name in the
// chain of heat exchanger and fans the one the ventilator gave at insertion.
void DrawVentilatorSystem(Editor& e) {
    System s;
    s.before = {
        Schedule("Vent On", "Fraction", {"Through: 12/31", "For: AllDays", "Until: 24:00,1"})};
    Fields f = {{"Availabilityschedulename", "Vent On"},
                {"Supplyairflowrate", "0.05"},
                {"Exhaustairflowrate", "0.05"},
                {"UnitAvailabilityScheduleName", "Vent On"},
                {"NominalSupplyAirFlowRate", "0.05"}};
    for (const char* condition : {"Heating", "Cooling"})
        for (const auto& [kind, at100, at75] :
             {std::tuple{"Sensible", "0.76", "0.81"}, std::tuple{"Latent", "0.68", "0.73"}}) {
            const std::string stem = std::string(kind) + "EffectivenessAt";
            f.push_back({stem + "100Airflow" + condition + "Condition", at100});
            f.push_back({stem + "75Airflow" + condition + "Condition", at75});
        }
    f.push_back({"NominalElectricPower", "50"});
    for (const std::string fan : {"S", "E"})
        f.insert(f.end(), {{fan + "AvailableSchedule", "Vent On"},
                           {fan + "FanTotalEfficiency", "0.5"},
                           {fan + "DeltaPressure", "75"},
                           {fan + "MaxFlowRate", "0.05"},
                           {fan + "MotorEfficiency", "0.9"},
                           {fan + "MotorInAirstreamFraction", "1"}});
    constexpr int kZone = 400;
    s.parts = {{"erv", "TZoneHVAC_EnergyRecoveryVentilator", 400, kZone - 16, {f}}};
    AddUnitZone(s,
                {.unit = "erv",
                 .type = "ZoneHVAC:EnergyRecoveryVentilator",
                 .group = "Ventilated Zone",
                 .zone = "ZONE ONE",
                 .names = "Ventilated",
                 .airNode = "Air Node",
                 .returnNode = "Return Node",
                 .returnInlet = 1,
                 .outdoorInlets = {0}},
                1216, kZone - 32);
    Drawing(e).Draw(s);
}

TEST_F(ZoneEquipment, AZoneVentilatedThroughAnEnergyRecoveryVentilatorRunsInTheEngine) {
    const OneZoneRun run = RunOneZone("Ventilated", OneZoneBuilding(), DrawVentilatorSystem);
    EXPECT_EQ(run.idfSaid, std::vector<std::string>{"Convert Complete!"});
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(run.idf)), "");
    EXPECT_EQ(FieldOf(ObjectNamed(run.idf, "Fan:OnOff", "ZONE ONE_ERV1_SupplyFan"),
                      "Air Inlet Node Name"),
              FieldOf(ObjectNamed(run.idf, "HeatExchanger:AirToAir:SensibleAndLatent",
                                  "ZONE ONE_ERV1_HX"),
                      "Supply Air Outlet Node Name"));

    E2E_NEEDS_ENGINE(run.simulated);
    EXPECT_TRUE(run.runSaid.empty()) << run.runSaid.front();
    ASSERT_TRUE(Completed(run.output / "Ventilated.end", run.output / "Ventilated.err"))
        << Slurp(run.output / "Ventilated.err");
}

// ---- a zone conditioned by a packaged terminal heat pump ------------------------

// One zone on dual setpoints conditioned by a packaged terminal heat pump of
// class `cls` (the examples' curves; defrost by resistance) at fixed flows;
// its outdoor-air and condenser inlets listed as outdoor-air nodes.
void DrawHeatPumpSystem(Editor& e, const std::string& cls) {
    System s;
    s.before = {
        Schedule("Unit On", "Fraction", {"Through: 12/31", "For: AllDays", "Until: 24:00,1"}),
        Schedule("Heating Setpoints", "Temperature",
                 {"Through: 12/31", "For: AllDays", "Until: 24:00,21"}),
        Schedule("Cooling Setpoints", "Temperature",
                 {"Through: 12/31", "For: AllDays", "Until: 24:00,24"}),
        Schedule("Control Type Sched", "Control Type",
                 {"Through: 12/31", "For: AllDays", "Until: 24:00,4"}),
        {"DualSetpointWithDeadbands",
         {{{"Name", "DualSetPoint"},
           {"HeatingSetpointTemperatureScheduleName", "Heating Setpoints"},
           {"CoolingSetpointTemperatureScheduleName", "Cooling Setpoints"}}}},
        Thermostat("Zone Thermostat", "ZONE ONE", "Control Type Sched",
                   {{"ThermostatSetpoint:DualSetpoint", "DualSetPoint"}})};
    for (const Made& m : PackagedTerminalCurves()) s.before.push_back(m);
    Fields f;
    for (const char* flow : {"Supply", "Outside"})
        for (const char* mode :
             {"duringcoolingoperation", "duringheatingoperation", "whennocoolingorheatingisneeded"})
            f.push_back({std::string(flow) + "airvolumetricflowrate" + mode,
                         flow == std::string("Supply") ? "0.3" : "0.03"});
    f.insert(f.end(),
             {{"Availabilityschedulename", "Unit On"},
              {"Maximumsupplyairtemperaturefromsupplementalheater", "50"},
              {"AvailableSchedule", "Unit On"},
              {"FanTotalEfficiency", "0.5"},
              {"DeltaPressure", "75"},
              {"MaxFlowRate", "0.3"},
              {"MotorEfficiency", "0.9"},
              {"MotorInAirstreamFraction", "1"},
              {"CoolingAvailabilityScheduleName", "Unit On"},
              {"CoolingRatedTotalCoolingCapacity", "5000"},
              {"CoolingRatedSensibleHeatRatio", "0.75"},
              {"CoolingRatedAirFlowRate", "0.3"},
              {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName", "HPACCoolCapFT"},
              {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName", "HPACCoolCapFFF"},
              {"CoolingEnergyInputRatioFunctionofTemperatureCurveName", "HPACEIRFT"},
              {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName", "HPACEIRFFF"},
              {"CoolingPartLoadFractionCorrelationCurveName", "HPACPLFFPLR"},
              {"HeatingAvailabilityScheduleName", "Unit On"},
              {"HeatingRatedTotalHeatingCapacity", "5000"},
              {"HeatingRatedAirFlowRate", "0.3"},
              {"HeatingTotalHeatingCapacityFunctionofTemperatureCurveName", "HPACHeatCapFT"},
              {"HeatingTotalHeatingCapacityFunctionofFlowFractionCurveName", "HPACHeatCapFFF"},
              {"HeatingEnergyInputRatioFunctionofTemperatureCurveName", "HPACHeatEIRFT"},
              {"HeatingEnergyInputRatioFunctionofFlowFractionCurveName", "HPACHeatEIRFFF"},
              {"HeatingPartLoadFractionCorrelationCurveName", "HPACPLFFPLR"},
              {"HeatingDefrostStrategy", "Resistive"},
              {"HeatingResistiveDefrostHeaterCapacity", "1000"},
              {"SHeatingAvailableSchedule", "Unit On"},
              {"SHeatingNominalCapacityoftheCoil", "5000"}});
    constexpr int kZone = 400;
    s.parts = {{"hp", cls, 400, kZone - 16, {f}}};
    AddUnitZone(s,
                {.unit = "hp",
                 .type = "ZoneHVAC:PackagedTerminalHeatPump",
                 .group = "Heat Pump Zone",
                 .zone = "ZONE ONE",
                 .names = "Heat Pump",
                 .airNode = "Air Node",
                 .returnNode = "Return Node",
                 .outdoorInlets = {1, 2}},
                1216, kZone - 32);
    Drawing(e).Draw(s);
}

TEST_F(ZoneEquipment, AZoneConditionedByAPackagedTerminalHeatPumpRunsInTheEngine) {
    for (const std::string cls : {"TZoneHVAC_PackagedTerminalHeatPump_FanOnF",
                                  "TZoneHVAC_PackagedTerminalHeatPump_FanCon"}) {
        SCOPED_TRACE(cls);
        const std::string name = cls.substr(cls.rfind('_') + 1);  // FanOnF, FanCon
        const OneZoneRun run =
            RunOneZone(name,
                       OneZoneBuilding() +
                           "\n  ScheduleTypeLimits,Temperature,-60,200,CONTINUOUS;\n"
                           "  ScheduleTypeLimits,Control Type,0,4,DISCRETE;\n",
                       [&](Editor& e) { DrawHeatPumpSystem(e, cls); });
        EXPECT_EQ(run.idfSaid, std::vector<std::string>{"Convert Complete!"});
        EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(run.idf)), "");
        E2E_NEEDS_ENGINE(run.simulated);
        EXPECT_TRUE(run.runSaid.empty()) << run.runSaid.front();
        EXPECT_TRUE(Completed(run.output / (name + ".end"), run.output / (name + ".err")))
            << Slurp(run.output / (name + ".err"));
        // The next kind in a fresh folder.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
}

}  // namespace
