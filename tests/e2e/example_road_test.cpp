// Engine examples of other HVAC families, each reproduced on the main road:
// the example's building part imported by Solwick, its HVAC system drawn
// in the editor's own forms and saved, the simulation input assembled by
// IDF File and checked, then simulated beside the example in the engine.
//
// Both run a whole year on the Chicago weather: one RunPeriod from 1/1 to
// 12/31 in place of the example's own (with its first run period's other
// fields; the weather file's start day for an example without one), and
// SimulationControl running it. The building part is the example without
// the objects the editor's classes write (loops, equipment, controls,
// sizing, ...; its schedules stay, the drawn copies are dropped at
// assembly) and without the one-per-input report requests Report.txt
// brings. Every end use of 0.5 GJ or more must be the example's within 1%,
// or, where the classes cannot write something the example uses, the
// example's edited to drop just that.
//
// The drawn systems ship as solution templates and in the template
// library: SOLWICK_WRITE_TEMPLATE=<source folder> rewrites them from the
// drawings.
#include <gtest/gtest.h>

#include <QDialog>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "editor/core/relation_table.h"
#include "editor/dialogs/system_data_list_window.h"
#include "editor/mainwin/main_form.h"
#include "editor_driver.h"
#include "example_systems.h"
#include "heat_pump_systems.h"
#include "launcher/file_opener.h"
#include "launcher/idd.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/solution.h"
#include "platform/ui/dialogs.h"
#include "road_support.h"
#include "support/idf_checker.h"
#include "zone_equipment_systems.h"

namespace {

using namespace e2e;

// What the classes cannot write of an example, and what the example
// becomes without it.
struct Edit {
    std::vector<std::string> dropped = {};  // object types taken out
    std::string added = {};                 // IDF text put in their place
    std::vector<std::string> blanked = {};  // fields left blank (by their comment)
    // Texts put in place of others wherever they stand (each found at
    // least once), once the objects are dropped.
    std::vector<std::pair<std::string, std::string>> replaced = {};

    bool empty() const {
        return dropped.empty() && added.empty() && blanked.empty() && replaced.empty();
    }
    std::string Apply(std::string text) const;
};

struct Example {
    std::string fixture;  // in tests/fixtures/examples
    // The solution template (Template/<name>) and the template library's
    // copy of the system in its folder.
    std::string name, library;
    void (*draw)(Editor&);
    Edit edit = {};
    // The values IDF File lists as having no field in their 7.2 object.
    std::vector<std::string> unwritten = {};
};

// An object in the layout of the engine's examples.
std::string ObjectText(const std::string& type, const std::vector<std::string>& fields) {
    std::string text = "  " + type + ",\n";
    for (size_t i = 0; i < fields.size(); ++i)
        text += "    " + fields[i] + (i + 1 < fields.size() ? ",\n" : ";\n");
    return text + "\n";
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string Edit::Apply(std::string text) const {
    std::set<std::string> types;
    for (const std::string& type : dropped) types.insert(Lower(type));
    std::string kept;
    for (const Piece& p : Pieces(text))
        if (!types.count(Lower(p.type))) kept += p.text;
    for (const std::string& field : blanked) kept = SetField(kept, field, "");
    for (const auto& [from, to] : replaced) {
        EXPECT_NE(kept.find(from), std::string::npos) << "not found: " << from;
        for (size_t at = 0; (at = kept.find(from, at)) != std::string::npos; at += to.size())
            kept.replace(at, from.size(), to);
    }
    return kept + added;
}

// The example over a whole year (above).
std::string WholeYear(const std::string& example) {
    std::vector<std::string> period;
    std::string out;
    std::vector<std::string> control;
    for (const Piece& p : Pieces(example)) {
        const std::string type = Lower(p.type);
        if (type == "runperiod") {
            if (period.empty()) period = idfcheck::ParseIdf(p.text).front().fields;
            continue;
        }
        if (type == "simulationcontrol") {
            control = idfcheck::ParseIdf(p.text).front().fields;
            continue;
        }
        out += p.text;
    }
    EXPECT_EQ(control.size(), 5u) << "no SimulationControl of five fields";
    if (control.size() == 5) control[4] = "Yes";
    if (period.empty())
        period = {"", "1", "1", "12", "31", "UseWeatherFile", "Yes", "Yes", "No", "Yes", "Yes"};
    period[1] = period[2] = "1";
    period[3] = "12";
    period[4] = "31";
    return out + ObjectText("SimulationControl", control) + ObjectText("RunPeriod", period);
}

// The object types the editor's classes write, lower-cased: each class's and
// each of its sub-objects', the outdoor-air specifications the conversion
// makes of their values, and `edited`; schedules stay with the building.
std::set<std::string> HvacTypes(const fs::path& program, const Edit& edit) {
    const plenarium::RelationWorkbook relation =
        plenarium::RelationWorkbook::Load(program / "XML_Idf_Relation.xls");
    std::set<std::string> types{"designspecification:outdoorair",
                                "designspecification:zoneairdistribution"};
    for (const plenarium::RelationClass& c : relation.Classes()) {
        types.insert(Lower(c.idfType));
        for (const plenarium::RelationRow& row : c.rows)
            if (!row.unitType.empty()) types.insert(Lower(row.unitType));
    }
    for (const std::string& type : edit.dropped) types.insert(Lower(type));
    for (const char* schedule : {"schedule:compact", "scheduletypelimits", ""})
        types.erase(schedule);
    return types;
}

// The example's building part (above).
std::string BuildingPart(const std::string& example, const std::set<std::string>& hvac,
                         const solwick::Idd& idd, const std::string& report) {
    std::set<std::string> reported;  // one-per-input types Report.txt brings
    for (const Piece& p : Pieces(report))
        if (const solwick::IddObject* o = idd.Find(p.type); o && o->uniqueObject)
            reported.insert(Lower(p.type));
    std::string building;
    for (const Piece& p : Pieces(example))
        if (!hvac.count(Lower(p.type)) && !reported.count(Lower(p.type))) building += p.text;
    return building;
}

// How many objects of each HVAC type, schedules aside.
std::map<std::string, int> HvacCounts(const std::string& idf, const std::set<std::string>& hvac) {
    std::map<std::string, int> counts;
    for (const Piece& p : Pieces(idf))
        if (hvac.count(Lower(p.type))) ++counts[p.type];
    return counts;
}

class ExampleRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Capital letters in every folder: the 7.x engine lower-cases the
        // program folder its ini names.
        root_ = e2e::FreshTestFolder("Solwick_Example_");
        previous_ = platform::process::InstallProcessRunner(&runner_);
    }
    void TearDown() override {
        platform::process::InstallProcessRunner(previous_);
        if (!std::getenv("SOLWICK_E2E_KEEP")) fs::remove_all(root_);
    }

    void Run(const Example& example);

    fs::path root_;
    EditorInProcess runner_;
    platform::process::ProcessRunner* previous_ = nullptr;
};

void ExampleRoad::Run(const Example& example) {
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::ScopedRecordingFileOpener opened;
    solwick::InitLanguage(solwick::kEnglish);
    const std::optional<fs::path> engine = EngineFolder();

    // The example, and the example as the classes can hold it, start at once.
    const fs::path program = root_ / "Prog", inputs = root_ / "Inputs";
    MakeEditorProgramFolder(program, root_ / "com-registry");
    fs::create_directories(inputs);
    const std::string year =
        WholeYear(Slurp(std::string(SOLWICK_FIXTURES) + "/examples/" + example.fixture));
    const bool edited = !example.edit.empty();
    Put(inputs / "Example.idf", year);
    if (edited) Put(inputs / "Edited.idf", example.edit.Apply(year));
    fs::copy_file(program / "Template/5ZoneAirCooled/weather/5ZoneAirCooled.epw",
                  inputs / "Chicago.epw");
    std::map<std::string, std::future<platform::process::RunResult>> runs;
    if (engine) {
        runs["Example"] = StartRun(*engine, root_, inputs, "Example", "Chicago");
        if (edited) runs["Edited"] = StartRun(*engine, root_, inputs, "Edited", "Chicago");
    }

    // Solwick: a new solution, the building part and the weather imported.
    const solwick::Idd idd = solwick::Idd::LoadFile((program / solwick::kIddFileName).string());
    const std::set<std::string> hvac = HvacTypes(program, example.edit);
    Put(inputs / "Building.idf", BuildingPart(year, hvac, idd, Slurp(program / "Report.txt")));
    std::optional<solwick::NewSolutionResult> created = solwick::CreateNewSolution(
        program.string(), "English", "none", example.name, root_.string());
    ASSERT_TRUE(created);
    solwick::Launcher launcher(program.string());
    launcher.Create();
    launcher.SetSolution(created->name, created->Folder());
    dialogs.dialogs.paths = {(inputs / "Building.idf").string(), (inputs / "Chicago.epw").string()};
    launcher.ImportBuildingModel();
    launcher.ImportWeatherFile();
    for (const auto& shown : dialogs.dialogs.shown)
        EXPECT_EQ(shown.kind, "open") << shown.text;  // the two files picked, nothing said
    dialogs.dialogs.shown.clear();

    // HVAC System: the editor draws the system and saves it.
    bool saved = false;
    runner_.editor = [&] { saved = DrawAndSave(program, example.draw); };
    launcher.HvacSystem();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(dialogs.dialogs.Texts().empty()) << dialogs.dialogs.Texts().front();

    // The shipped solution template holds this building part and this
    // drawing, and the template library the drawing.
    const std::string drawing = Slurp(launcher.HvacPath());
    ExpectShipped(drawing, example.name, fs::path("HVAC") / (example.name + ".xml"));
    ExpectShipped(drawing, example.name, example.library);
    ExpectShipped(Slurp(launcher.BdlPath()), example.name,
                  fs::path("BDL") / (example.name + ".bdl"));
    ExpectShipped(Slurp(inputs / "Chicago.epw"), example.name,
                  fs::path("weather") / (example.name + ".epw"));

    // IDF File: the whole input passes the checker, and its HVAC part holds
    // as many objects of each type as the example (as the classes hold it).
    launcher.IdfOutput();
    std::vector<std::string> said{"Convert Complete!"};
    if (!example.unwritten.empty()) {
        said.push_back(solwick::Msg().MsgValuesUnwritten);
        for (const std::string& line : example.unwritten) said.back() += "\n" + line;
    }
    EXPECT_EQ(dialogs.dialogs.Texts(), said);
    dialogs.dialogs.shown.clear();
    const std::string idf = Slurp(launcher.IdfPath());
    const idfcheck::Checker checker(idd);
    EXPECT_EQ(idfcheck::FormatFindings(checker.CheckText(idf)), "");
    EXPECT_EQ(HvacCounts(Slurp(launcher.HvacPath() + ".idf"), hvac),
              HvacCounts(edited ? example.edit.Apply(year) : year, hvac));

    E2E_NEEDS_ENGINE(engine);
    {
        ScopedEngineDir dir(*engine);
        launcher.Simulation();
    }
    const fs::path output = created->Folder() + "/output";
    EXPECT_TRUE(dialogs.dialogs.Texts().empty()) << dialogs.dialogs.Texts().front();
    const std::string road = example.name;
    ASSERT_TRUE(Completed(output / (road + ".end"), output / (road + ".err")))
        << Slurp(output / (road + ".err"));
    for (auto& [name, run] : runs) {
        const platform::process::RunResult r = run.get();
        ASSERT_TRUE(r.ok()) << name << " ended with " << r.exitCode;
        ASSERT_TRUE(Completed(root_ / name / (name + ".end"), root_ / name / (name + ".err")))
            << name;
    }

    // End uses of 0.5 GJ and more, side by side.
    const auto drawn = EndUses(output / (road + "Table.html"));
    const auto full = EndUses(root_ / "Example/ExampleTable.html");
    const auto without = edited ? EndUses(root_ / "Edited/EditedTable.html") : full;
    ASSERT_FALSE(full.empty());
    auto near = [](double a, double b) { return std::fabs(a - b) <= 0.01 * std::fabs(b); };
    auto at = [](const std::map<std::string, double>& uses, const std::string& use) {
        const auto it = uses.find(use);
        return it == uses.end() ? 0.0 : it->second;
    };
    std::string table = "end use                             example   edited    drawn\n";
    for (const auto& [use, value] : full) {
        const double mine = at(drawn, use), other = at(without, use);
        if (std::max({value, mine, other}) < 0.5) continue;
        char line[128];
        std::snprintf(line, sizeof line, "%-34s %8.2f %8.2f %8.2f\n", use.c_str(), value, other,
                      mine);
        table += line;
        // A difference counts as explained where the edit moves the example.
        EXPECT_TRUE(near(mine, value) || (!near(other, value) && near(mine, other))) << use;
    }
    std::cout << table;
}

TEST_F(ExampleRoad, PurchAirWithDaylighting) {
    // The ideal loads systems' humidity control: the class has no field
    // for either type.
    Run({"PurchAirWithDaylighting-V7-2.idf",
         "PurchAirWithDaylighting",
         "IdealLoadsAirSystems.xml",
         DrawPurchAirSystem,
         {.blanked = {"Dehumidification Control Type", "Humidification Control Type"}}});
}

TEST_F(ExampleRoad, FiveZoneWarmest) {
    // The condenser loop's setpoint follows the outdoor wet-bulb in the
    // example; no class writes that manager, so a scheduled 10 C (its lower
    // limit) stands in for it. The boiler names no temperature its (constant)
    // efficiency curve is evaluated at.
    Run({"5ZoneWarmest-V7-2.idf",
         "5ZoneWarmest",
         "VAVReheatWaterCooledChillerWarmestReset.xml",
         DrawFiveZoneWarmestSystem,
         {.dropped = {"SetpointManager:FollowOutdoorAirTemperature"},
          .added = ObjectText("SetpointManager:Scheduled",
                              {"MyCondenserControl", "Temperature", "Condenser Setpoint Schedule",
                               "Condenser Supply Outlet Node"}) +
                   ObjectText("Schedule:Compact",
                              {"Condenser Setpoint Schedule", "Temperature", "Through: 12/31",
                               "For: AllDays", "Until: 24:00", "10"}),
          .blanked = {"Efficiency Curve Temperature Evaluation Variable"}}});
}

TEST_F(ExampleRoad, HeatPumpWaterToAirEquationFit) {
    // The units' supplemental heaters: the unit class writes electric
    // coils only, so the example's gas heaters become electric coils of the
    // same efficiency, capacity and nodes (the gas coil's first fields are
    // the electric one's). The condenser loop's setpoint follows the deep
    // ground temperature in the example; no class writes that manager, so a
    // scheduled 16.5 C (that temperature all year) stands in for it.
    Run({"HeatPumpWaterToAirEquationFit-V8-1to7-2.idf",
         "HeatPumpWaterToAirEquationFit",
         "WaterToAirHeatPumpsGroundLoop.xml",
         DrawHeatPumpEquationFitSystem,
         {.dropped = {"SetpointManager:FollowGroundTemperature"},
          .added = ObjectText("SetpointManager:Scheduled",
                              {"MyCondenserControl", "Temperature", "Ground Temperature Schedule",
                               "Condenser Supply Outlet Node"}) +
                   ObjectText("Schedule:Compact",
                              {"Ground Temperature Schedule", "Temperature", "Through: 12/31",
                               "For: AllDays", "Until: 24:00", "16.5"}),
          .replaced = {{"Coil:Heating:Gas,", "Coil:Heating:Electric,"}}}});
}

TEST_F(ExampleRoad, WaterLoopHeatPump) {
    // The units' coils: no unit class holds parameter-estimation coils, so
    // the equation-fit coils of WaterLoopEquationFitCoils stand for them,
    // in the units and on the loop's branches. The supplemental heaters
    // become electric coils as in HeatPumpWaterToAirEquationFit. The boiler
    // names no temperature its (constant) efficiency curve is evaluated at.
    Run({"5ZoneWaterLoopHeatPump.idf",
         "5ZoneWaterLoopHeatPump",
         "WaterToAirHeatPumpsBoilerChillerLoop.xml",
         DrawWaterLoopHeatPumpSystem,
         {.dropped = {"Coil:Cooling:WaterToAirHeatPump:ParameterEstimation",
                      "Coil:Heating:WaterToAirHeatPump:ParameterEstimation"},
          .added = WaterLoopEquationFitCoils(),
          .replaced = {
              {"WaterToAirHeatPump:ParameterEstimation,", "WaterToAirHeatPump:EquationFit,"},
              {"Coil:Heating:Gas,", "Coil:Heating:Electric,"},
              {"    LeavingBoiler,", "    ,"}}}});
}

TEST_F(ExampleRoad, HeatPumpAuto) {
    // The unit's supplemental heater: the class writes an electric coil
    // only, so the example's gas heater becomes an electric coil of the same
    // efficiency, capacity and nodes, as in HeatPumpWaterToAirEquationFit.
    Run({"HeatPumpAuto-V8-1to7-2.idf",
         "HeatPumpAuto",
         "AirToAirHeatPumpDirectAir.xml",
         DrawHeatPumpAutoSystem,
         {.replaced = {{"Coil:Heating:Gas,", "Coil:Heating:Electric,"}}}});
}

TEST_F(ExampleRoad, SmallOffice) {
    Run({"SmallOffice-V7-2.idf", "SmallOffice", "PackagedSingleZoneDXGasHeat.xml",
         DrawSmallOfficeSystem});
}

TEST_F(ExampleRoad, FanCoilAutoSize) {
    Run({"FanCoilAutoSize-V8-1to7-2.idf", "FanCoilAutoSize", "FourPipeFanCoilsDistrictWater.xml",
         DrawFanCoilSystem});
}

TEST_F(ExampleRoad, PackagedTerminalAirConditioner) {
    // The classes' units heat with an electric or a hot-water coil placed
    // after their fan: the west zone's gas coil and the north zone's steam
    // coil, drawn through by the fan, become electric coils after the fan,
    // and the steam loop (with the sizing of a hot-water loop the example
    // does not have) goes.
    const std::string electric = "    Coil:Heating:Electric,\n";
    Run({"PackagedTerminalAirConditioner-V8-1to7-2.idf",
         "PackagedTerminalAirConditioner",
         "PackagedTerminalACsElectricHeat.xml",
         DrawPackagedTerminalSystem,
         {.dropped = {"Coil:Heating:Gas", "Coil:Heating:Steam", "Boiler:Steam",
                      "Pump:VariableSpeed:Condensate", "Pipe:Adiabatic:Steam", "Branch",
                      "BranchList", "Connector:Splitter", "Connector:Mixer", "ConnectorList",
                      "PlantLoop", "PlantEquipmentList", "PlantEquipmentOperation:HeatingLoad",
                      "PlantEquipmentOperationSchemes", "SetpointManager:Scheduled",
                      "Sizing:Plant"},
          .added = ObjectText("Coil:Heating:Electric",
                              {"Zone1PTACHeater", "HeatingCoilAvailSched", "1.0", "autosize",
                               "Zone1PTACDXCoolCoilOutletNode", "Zone1PTACAirOutletNode"}) +
                   ObjectText("Coil:Heating:Electric",
                              {"Zone3PTACHeater", "HeatingCoilAvailSched", "1.0", "autosize",
                               "Zone3PTACCoolCoilOutletNode", "Zone3PTACAirOutletNode"}),
          .replaced = {{"    Coil:Heating:Gas,\n    Zone1PTACHeater,\n",
                        electric + "    Zone1PTACHeater,\n"},
                       {"    Coil:Heating:Steam,\n    Zone3PTACHeater,\n",
                        electric + "    Zone3PTACHeater,\n"},
                       {"    Zone3PTACDXCoolCoil,\n    DrawThrough,",
                        "    Zone3PTACDXCoolCoil,\n    BlowThrough,"},
                       // The fan from the mixer to the cooling coil.
                       {"    Zone3PTACDXHeatCoilOutletNode,\n    Zone3PTACAirOutletNode;",
                        "    Zone3PTACOAMixerOutletNode,\n    Zone3PTACFanOutletNode;"},
                       {"    Zone3PTACOAMixerOutletNode,\n    Zone3PTACCoolCoilOutletNode,",
                        "    Zone3PTACFanOutletNode,\n    Zone3PTACCoolCoilOutletNode,"}}}});
}

}  // namespace
