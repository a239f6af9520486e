// Whole systems drawn from a cleared drawing of the 5-zone building, led
// only by what IDF File and the input checker say: each round is what was
// said and what the user then does in the editor, through its own
// operations. A round that IDF File lets through runs in the engine.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "conversion_support.h"
#include "editor/core/editor_context.h"
#include "editor/core/name_integrity.h"
#include "editor/dialogs/system_data_list_window.h"
#include "editor/mainwin/main_form.h"
#include "editor_driver.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "platform/text/idf_line.h"
#include "platform/ui/dialogs.h"
#include "road_support.h"
#include "support/idf_checker.h"
#include "system_drawing.h"

namespace {

using namespace e2e;
using plenarium::TGraphNode;
using solwick::Format;

// ---- what the user does, one line each ---------------------------------------
//
//   delete drawing                      select all on the canvas, Delete, Yes
//   delete <entry> | <name>             the system data list's Delete, Yes
//   place <id> <class> <x> <y> [| f]   a component inserted, its form typed
//   turn <id>                           the main window's Rotate
//   link <id>.<outlet> <id>.<inlet>     a link between the ports
//   fill <id> | f                       the component's form typed
//   new <entry> | f [| m]               New in the system data list
//   open <entry> | <name> | f [| m]     the object's form typed
//   delete what names nothing drawn     a delete of each object IDF File
//                                       names so, under its entry
//
// f: the fields typed, "property=value" separated by "; "; "zones=..." picks
// the zones of a zone group (", " between them), "lines=..." lays the lines
// of a compact schedule (" ~ " between them). m: the member grid, "members="
// then columns separated by "; ", a column's cells by ", ". Texts may name a
// drawn component as the drawing tables do: "{id}", "{id>0}", "{id<1}".

std::vector<std::string> Split(const std::string& text, const std::string& by) {
    std::vector<std::string> out;
    for (size_t at = 0;;) {
        const size_t end = text.find(by, at);
        out.push_back(std::string(platform::text::TrimBlanks(text.substr(at, end - at))));
        if (end == std::string::npos) return out;
        at = end + by.size();
    }
}

// A form's entry from the pieces after the command's own.
Entry EntryOf(const std::vector<std::string>& pieces) {
    Entry entry;
    std::vector<std::string> zones, lines;
    for (const std::string& piece : pieces) {
        if (piece.rfind("members=", 0) == 0) {
            for (const std::string& column : Split(piece.substr(8), "; "))
                entry.members.push_back(Split(column, ", "));
            continue;
        }
        if (piece.empty()) continue;
        for (const std::string& field : Split(piece, "; ")) {
            const size_t eq = field.find('=');
            const std::string prop = field.substr(0, eq);
            const std::string value = eq == std::string::npos ? "" : field.substr(eq + 1);
            if (prop == "zones")
                zones = Split(value, ", ");
            else if (prop == "lines")
                lines = Split(value, " ~ ");
            else
                entry.fields.emplace_back(prop, value);
        }
    }
    if (!zones.empty()) {
        Entry group = ZoneGroup("", zones, entry.fields);
        group.fields.erase(group.fields.begin());  // the group's name is among the fields
        group.members = entry.members;
        return group;
    }
    if (!lines.empty()) entry.then = ScheduleLines(lines);
    return entry;
}

// The drawn components known by id across sessions of the editor: each
// session finds them again by name.
class User {
public:
    void Do(Editor& e, Drawing& d, const std::string& line) {
        SCOPED_TRACE(line);
        const std::vector<std::string> pieces = Split(line, " | ");
        std::istringstream head(pieces.front());
        std::string command, what;
        head >> command;
        std::getline(head >> std::ws, what);
        const std::vector<std::string> rest(pieces.begin() + 1, pieces.end());
        if (command == "delete" && what == "drawing") {
            e.DeleteDrawing();
            names_.clear();
        } else if (command == "delete") {
            ASSERT_EQ(rest.size(), 1u);
            e.Delete(what, rest[0]);
        } else if (command == "place") {
            std::istringstream words(what);
            Part part;
            words >> part.id >> part.cls >> part.x >> part.y;
            part.entry = EntryOf(rest);
            Remember(part.id, d.Place(part));
        } else if (command == "turn") {
            e.Rotate(d.Node(what));
        } else if (command == "link") {
            std::istringstream words(what);
            std::string from, to;
            words >> from >> to;
            const size_t f = from.rfind('.'), t = to.rfind('.');
            d.Link({from.substr(0, f), std::stoi(from.substr(f + 1)), to.substr(0, t),
                    std::stoi(to.substr(t + 1))});
        } else if (command == "fill") {
            d.Make({"", EntryOf(rest), what});
            Remember(what, d.Node(what));
        } else if (command == "new") {
            d.Make({what, EntryOf(rest)});
        } else if (command == "open") {
            ASSERT_GE(rest.size(), 1u);
            const std::vector<std::string> typed(rest.begin() + 1, rest.end());
            Entry entry = EntryOf(typed);
            for (auto& field : entry.fields) field.second = d.Read(field.second);
            for (auto& column : entry.members)
                for (std::string& cell : column) cell = d.Read(cell);
            e.Open(what, d.Read(rest[0]), entry);
        } else {
            ADD_FAILURE() << "no such command: " << command;
        }
    }

    // The components drawn in earlier sessions, found by their names.
    void Recall(Editor& e, Drawing& d) const {
        for (const auto& [id, name] : names_) {
            TGraphNode* found = nullptr;
            for (plenarium::TGraphObject* o : e.Doc().Objects) {
                if (o->IsLink()) continue;
                auto* node = static_cast<TGraphNode*>(o);
                if ((node->IsConnector() ? node->Text : node->DataName()) == name) found = node;
            }
            d.Adopt(id, found);
        }
    }

private:
    void Remember(const std::string& id, TGraphNode* node) {
        if (node) names_[id] = node->IsConnector() ? node->Text : node->DataName();
    }
    std::map<std::string, std::string> names_;
};

// ---- the rounds -------------------------------------------------------------

// What IDF File says that the user acts on (each the beginning of one of
// its lines), then what the user does.
struct Step {
    std::vector<std::string> said;
    std::vector<std::string> typed;
};

// What IDF File says of an input it has nothing more to say of.
const std::string kSilent = std::string(solwick::kConvertComplete) + "\n";

// The user's deletions in the system data list of what IDF File names as
// naming nothing drawn, under the entry it gives ("Loops > PlantLoops").
std::vector<std::string> LeftOverDeletes(const std::string& said) {
    std::vector<std::string> deletes;
    const size_t heading = said.find(solwick::Msg().MsgObjectsLeftOver);
    if (heading == std::string::npos) return deletes;
    size_t at = said.find('\n', heading);
    for (size_t end; at != std::string::npos && at + 1 < said.size(); at = end) {
        end = said.find('\n', at + 1);
        const std::string line = said.substr(at + 1, end - at - 1);
        const size_t open = line.find('"'), close = line.rfind('"'), entry = line.rfind('(');
        if (line.empty() || open == close || entry == std::string::npos) break;
        std::string category = line.substr(entry + 1, line.size() - entry - 2);
        if (const size_t sub = category.rfind(" > "); sub != std::string::npos)
            category = category.substr(sub + 3);
        deletes.push_back("delete " + category + " | " + line.substr(open + 1, close - open - 1));
    }
    return deletes;
}

class FromScratch : public EditorRoadTest {
protected:
    FromScratch() : EditorRoadTest("Solwick_Scratch_") {}
    void SetUp() override {
        EditorRoadTest::SetUp();
        solwick::InitLanguage(solwick::kEnglish);
        launcher_ = TemplateSolution("Scratch");
    }

    // The editor opened by HVAC System, the lines done there and saved; then
    // IDF File: every message it shows, a line end after each.
    std::string Round(const std::vector<std::string>& lines) {
        runner_.editor = [&] {
            InEditor(
                program_, UnexpectedDialog,
                [&](plenarium::TMainForm& main, plenarium::dialogs::TFrmSystemDataList& list) {
                    // A form whose required fields are blank asks whether to
                    // store it: Yes, IDF File says what they lack. Nothing
                    // else is asked or shown.
                    platform::ui::ScopedScriptedDialogs asked;
                    asked.dialogs.answers.assign(64, platform::ui::Answer::Yes);
                    Editor e(main, list);
                    Drawing d(e);
                    user_.Recall(e, d);
                    for (const std::string& line : lines) {
                        const size_t before = asked.dialogs.shown.size();
                        user_.Do(e, d, line);
                        for (size_t i = before; i < asked.dialogs.shown.size(); ++i)
                            EXPECT_EQ(asked.dialogs.shown[i].text,
                                      plenarium::Editor().MsgDataIncomplete)
                                << line;
                    }
                    EXPECT_TRUE(main.FileSaveExecute());
                },
                runner_.arguments);
        };
        launcher_->HvacSystem();
        std::string said;
        platform::ui::ScopedScriptedDialogs dialogs;
        launcher_->IdfOutput();
        for (const std::string& text : dialogs.dialogs.Texts()) said += text + "\n";
        return said;
    }

    void Draw(const std::vector<Step>& steps, const std::string& name, std::array<int, 4> period,
              const std::string& use);

    const idfcheck::Checker checker_{ShippedIdd()};
    std::unique_ptr<solwick::Launcher> launcher_;
    User user_;
};

// ---- the three systems -------------------------------------------------------

// The drawing cleared, then every object IDF File names as naming nothing
// drawn deleted under the entry it gives (one line each); IDF File then
// names the zone sizing of zones without equipment.
std::vector<Step> ClearedDrawing() {
    return {{{}, {"delete drawing"}},
            {{"These objects name nothing that is drawn",
              "PlantLoop \"Hot Water Loop\" (Loops > PlantLoops)",
              "Controller:WaterCoil \"OA HC Controller 1\" (Controllers > Controller_Simples)",
              "SetpointManager:MixedAir \"Mixed Air Temp Manager 1\" (SetPointManagers > "
              "SetPointManager_MixedAirs)"},
             {"delete what names nothing drawn"}}};
}

const char* const kZoneSizingWithoutEquipment =
    "Sizing:Zone \"SPACE1-1\": zone sizing sizes the equipment of the zones, and no zone has any";
const char* const kFiveZones = "zones=SPACE1-1, SPACE2-1, SPACE3-1, SPACE4-1, SPACE5-1";

std::vector<Step> Baseboards() {
    std::vector<Step> steps = ClearedDrawing();
    const std::vector<Step> rest = {
        {{kZoneSizingWithoutEquipment},
         {"place bb TBaseboardHeater_Water_Convective 304 352 | BaseboardName=Baseboard",
          "new ZoneEquipmentLists | Name=Baseboard Equipment | "
          "members=ZoneHVAC:Baseboard:Convective:Water, Baseboard, 1, 1",
          std::string(
              "place zone TControlledZoneEquipConfiguration 800 192 | ZoneGroupName=Baseboard "
              "Zones; ZoneEquipmentListName=Baseboard Equipment; ") +
              kFiveZones,
          "place pump TPump_VariableSpeed 64 864 | PumpName=HW Pump",
          "place boiler TBoiler_Simple 304 816 | BoilerName=Boiler",
          "place ss TMySplitter 192 864 | SplitterName=HW Supply Splitter; OutNum=2",
          "turn ss",
          "place sbypass TPipe_Adiabatic 304 960 | Name=HW Supply Bypass",
          "place sm TMixer 432 864 | MixerName=HW Supply Mixer; InNum=2",
          "turn sm",
          "place sout TPipe_Adiabatic 560 880 | Name=HW Supply Outlet",
          "link pump.0 ss.0",
          "link ss.0 boiler.0",
          "link ss.1 sbypass.0",
          "link boiler.0 sm.0",
          "link sbypass.0 sm.1",
          "link sm.0 sout.0",
          "place din TPipe_Adiabatic 32 400 | Name=HW Demand Inlet",
          "place ds TMySplitter 160 384 | SplitterName=HW Demand Splitter; OutNum=2",
          "turn ds",
          "place dbypass TPipe_Adiabatic 304 480 | Name=HW Demand Bypass",
          "place dm TMixer 432 384 | MixerName=HW Demand Mixer; InNum=2",
          "turn dm",
          "place dout TPipe_Adiabatic 544 400 | Name=HW Demand Outlet",
          "link din.0 ds.0",
          "link ds.0 bb.0",
          "link ds.1 dbypass.0",
          "link bb.0 dm.0",
          "link dbypass.0 dm.1",
          "link dm.0 dout.0"}},
        // The unit's and the boiler's blank fields; the connectors' branch
        // names, which come from branches.
        {{"ZoneHVAC:Baseboard:Convective:Water \"SPACE1-1_Baseboard\": U-Factor Times Area Value",
          "ZoneHVAC:EquipmentConnections \"SPACE1-1\": Zone Air Node Name",
          "Boiler:HotWater \"Boiler\": Nominal Thermal Efficiency",
          "Connector:Splitter \"HW Supply Splitter\": Outlet Branch 1 Name: the connector's editor "
          "shows it but cannot change it: it is the branch that holds the component linked at its "
          "outlet 1, made in the system data list (Branches)"},
         {"fill bb | AvailableSchedule=ReheatCoilAvailSched; UA=autosize; "
          "MaxWaterFlowRate=autosize",
          "fill zone | ZoneAirNodeName=Zone Air Node",
          "fill boiler | FuelType=NaturalGas; TheoreticalBoilerEfficiency=0.8",
          "new Branches | BranchName=HW Supply Inlet Branch | members=Pump:VariableSpeed, {pump}, "
          "{pump<0}, {pump>0}, Active",
          "new Branches | BranchName=HW Boiler Branch | members=Boiler:HotWater, {boiler}, "
          "{boiler<0}, {boiler>0}, Active",
          "new Branches | BranchName=HW Supply Bypass Branch | members=Pipe:Adiabatic, {sbypass}, "
          "{sbypass<0}, {sbypass>0}, Bypass",
          "new Branches | BranchName=HW Supply Outlet Branch | members=Pipe:Adiabatic, {sout}, "
          "{sout<0}, {sout>0}, Passive",
          "new Branches | BranchName=HW Demand Inlet Branch | members=Pipe:Adiabatic, {din}, "
          "{din<0}, {din>0}, Passive",
          "new Branches | BranchName=HW Baseboard Branch | "
          "members=ZoneHVAC:Baseboard:Convective:Water, {bb}, {bb<0}, {bb>0}, Active",
          "new Branches | BranchName=HW Demand Bypass Branch | members=Pipe:Adiabatic, {dbypass}, "
          "{dbypass<0}, {dbypass>0}, Bypass",
          "new Branches | BranchName=HW Demand Outlet Branch | members=Pipe:Adiabatic, {dout}, "
          "{dout<0}, {dout>0}, Passive"}},
        {{"Branch \"HW Supply Inlet Branch\" is on no branch list",
          "Branch \"SPACE5-1_HW Baseboard Branch\" is on no branch list"},
         {"new BranchLists | BranchListName=HW Supply Branches | members=HW Supply Inlet Branch; "
          "HW Boiler Branch; HW Supply Bypass Branch; HW Supply Outlet Branch",
          "new BranchLists | BranchListName=HW Demand Branches | members=HW Demand Inlet Branch; "
          "HW Baseboard Branch; HW Demand Bypass Branch; HW Demand Outlet Branch"}},
        // A loop nobody made.
        {{"BranchList \"HW Supply Branches\": no loop names it",
          "BranchList \"HW Demand Branches\": no loop names it"},
         {"new PlantLoops | LoopName=Hot Water Loop; PlantSideBranchListName=HW Supply Branches; "
          "DemandSideBranchListName=HW Demand Branches"}},
        {{"PlantLoop \"Hot Water Loop\": Loop Temperature Setpoint Node Name",
          "PlantLoop \"Hot Water Loop\": the branch list \"HW Supply Branches\" of Plant Side "
          "Branch List Name holds 4 branches, but Plant Side Connector List Name is blank",
          "PlantLoop \"Hot Water Loop\": the branch list \"HW Demand Branches\" of Demand Side "
          "Branch List Name holds 8 branches, but Demand Side Connector List Name is blank, and "
          "EnergyPlus stops on a side of several branches without a splitter: make a connector "
          "list in the system data list (ConnectorLists) naming the splitter \"HW Demand "
          "Splitter\" and the mixer \"HW Demand Mixer\" drawn on that side",
          "PlantLoop \"Hot Water Loop\" autosizes"},
         {"new PlantEquipmentLists | EquipListName=HW Equipment | members=Boiler:HotWater, "
          "{boiler}",
          "new HeatingLoadRangeBasedOperations | Name=HW Heating | members=0, 1000000, HW "
          "Equipment",
          "new PlantOperationSchemes | PlantOperationSchemeName=HW Schemes | "
          "members=PlantEquipmentOperation:HeatingLoad, HW Heating, PlantOnSched",
          "new ConnectorLists | ConnectorListName=HW Supply Connectors; NameOfConnector1=HW Supply "
          "Splitter; NameOfConnector2=HW Supply Mixer",
          "new ConnectorLists | ConnectorListName=HW Demand Connectors; NameOfConnector1=HW Demand "
          "Splitter; NameOfConnector2=HW Demand Mixer",
          "new PlantSizings | NameOfAPlantLoopOrCondenserLoopObject=Hot Water Loop; "
          "LoopType=Heating; DesignLoopExitTemperature=82; DesignLoopDeltaT=11",
          "open PlantLoops | Hot Water Loop | PlantOperationSchemeListName=HW Schemes; "
          "LoopTempSetpointNodeName={sout>0}; MaximumLoopTemp=100; MinimumLoopTemp=10; "
          "MaximumLoopVolumetricFlowRate=autosize; PlantSideInletNodeName={pump<0}; "
          "PlantSideOutletNodeName={sout>0}; DemandSideInletNodeName={din<0}; "
          "DemandSideOutletNodeName={dout>0}; PlantSideConnectorListName=HW Supply Connectors; "
          "DemandSideConnectorListName=HW Demand Connectors"}},
        {{"PlantLoop \"Hot Water Loop\": no setpoint manager sets Temperature at "
          "\"Pipe2_OutletNodeName\""},
         {"new SetPointManager_Schedules | Name=HW Loop Setpoint; ControlVariable=Temperature; "
          "ScheduleName=HW Loop Temp Schedule; NameOfTheSetPointNodeOrNodeList={sout>0}"}},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

// The packaged terminal heat pump of the shipped template, its curves made
// with the template's values.
std::vector<Step> HeatPumps() {
    std::vector<Step> steps = ClearedDrawing();
    const std::vector<Step> rest = {
        {{kZoneSizingWithoutEquipment},
         {"place pthp TZoneHVAC_PackagedTerminalHeatPump_FanCon 400 176 | Heatpumpname=PTHP",
          "new ZoneEquipmentLists | Name=PTHP Equipment | "
          "members=ZoneHVAC:PackagedTerminalHeatPump, PTHP, 1, 1",
          std::string("place zone TControlledZoneEquipConfiguration 800 192 | ZoneGroupName=PTHP "
                      "Zones; ZoneEquipmentListName=PTHP Equipment; ") +
              kFiveZones,
          "link pthp.0 zone.0"}},
        // Blank fields and curves, the unit's air from the zone, its
        // outdoor air.
        {{"Coil:Cooling:DX:SingleSpeed \"SPACE1-1_PTHP_FanCon1_CCoil\": Total Cooling Capacity "
          "Function of Temperature Curve Name",
          "Curves are made in the system data list (Curves)",
          "ZoneHVAC:PackagedTerminalHeatPump \"SPACE1-1_PTHP\": Air Inlet Node Name "
          "\"SPACE1-1_PTHP_FanCon1_ReturnAirStreamNode\": a zone unit takes this air from its "
          "zone: choose the node in the zone group's Zone Air Exhaust Node(s) field",
          "OutdoorAir:Mixer \"SPACE1-1_PTHP_FanCon1_OAMixer\": Outdoor Air Stream Node Name "
          "\"SPACE1-1_PTHP_FanCon1_OutsideAirStreamNode\": the unit takes in outdoor air here: "
          "declare its inlet an outdoor air node in the system data list "
          "(OutsideAirInletNodeLists)"},
         {"new Curve_Biquadratics | Name=HPACCoolCapFT; Coeff1Constant=0.942587793; "
          "Coeff2X=0.009543347; Coeff3Xxx2=0.000683770; Coeff4Y=-0.011042676; "
          "Coeff5Yxx2=0.000005249; Coeff6XxY=-0.000009720; MinimumValueOfX=12.77778; "
          "MaximumValueOfX=23.88889; MinimumValueOfY=18.0; MaximumValueOfY=46.11111",
          "new Curve_Biquadratics | Name=HPACEIRFT; Coeff1Constant=0.342414409; "
          "Coeff2X=0.034885008; Coeff3Xxx2=-0.000623700; Coeff4Y=0.004977216; "
          "Coeff5Yxx2=0.000437951; Coeff6XxY=-0.000728028; MinimumValueOfX=12.77778; "
          "MaximumValueOfX=23.88889; MinimumValueOfY=18.0; MaximumValueOfY=46.11111",
          "new Curve_Quadratics | Name=HPACCoolCapFFF; Coeff1Constant=0.8; Coeff2X=0.2; "
          "Coeff3Xxx2=0.0; MinimumValueOfX=0.5; MaximumValueOfX=1.5",
          "new Curve_Quadratics | Name=HPACEIRFFF; Coeff1Constant=1.1552; Coeff2X=-0.1808; "
          "Coeff3Xxx2=0.0256; MinimumValueOfX=0.5; MaximumValueOfX=1.5",
          "new Curve_Quadratics | Name=HPACPLFFPLR; Coeff1Constant=0.85; Coeff2X=0.15; "
          "Coeff3Xxx2=0.0; MinimumValueOfX=0.0; MaximumValueOfX=1.0",
          "new Curve_Quadratics | Name=HPACHeatEIRFFF; Coeff1Constant=1.3824; Coeff2X=-0.4336; "
          "Coeff3Xxx2=0.0512; MinimumValueOfX=0.0; MaximumValueOfX=1.0",
          "new Curve_Cubics | Name=HPACHeatCapFT; Coefficient1Constant=0.758746; "
          "Coefficient2X=0.027626; Coefficient3X2=0.000148716; Coefficient4X3=0.0000034992; "
          "MinimumValueofx=-20.0; MaximumValueofx=20.0",
          "new Curve_Cubics | Name=HPACHeatCapFFF; Coefficient1Constant=0.84; Coefficient2X=0.16; "
          "Coefficient3X2=0.0; Coefficient4X3=0.0; MinimumValueofx=0.5; MaximumValueofx=1.5",
          "new Curve_Cubics | Name=HPACHeatEIRFT; Coefficient1Constant=1.19248; "
          "Coefficient2X=-0.0300438; Coefficient3X2=0.00103745; Coefficient4X3=-0.000023328; "
          "MinimumValueofx=-20.0; MaximumValueofx=20.0",
          "fill pthp | Availabilityschedulename=FanAvailSched; "
          "Supplyairvolumetricflowrateduringcoolingoperation=autosize; "
          "Supplyairvolumetricflowrateduringheatingoperation=autosize; "
          "Outsideairvolumetricflowrateduringcoolingoperation=autosize; "
          "Outsideairvolumetricflowrateduringheatingoperation=autosize; "
          "Maximumsupplyairtemperaturefromsupplementalheater=50; AvailableSchedule=FanAvailSched; "
          "DeltaPressure=75; CoolingAvailabilityScheduleName=CoolingCoilAvailSched; "
          "CoolingRatedTotalCoolingCapacity=autosize; CoolingRatedSensibleHeatRatio=autosize; "
          "CoolingRatedAirFlowRate=autosize; "
          "CoolingTotalCoolingCapacityFunctionofTemperatureCurveName=HPACCoolCapFT; "
          "CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName=HPACCoolCapFFF; "
          "CoolingEnergyInputRatioFunctionofTemperatureCurveName=HPACEIRFT; "
          "CoolingEnergyInputRatioFunctionofFlowFractionCurveName=HPACEIRFFF; "
          "CoolingPartLoadFractionCorrelationCurveName=HPACPLFFPLR; "
          "HeatingAvailabilityScheduleName=ReheatCoilAvailSched; "
          "HeatingRatedTotalHeatingCapacity=autosize; HeatingRatedAirFlowRate=autosize; "
          "HeatingTotalHeatingCapacityFunctionofTemperatureCurveName=HPACHeatCapFT; "
          "HeatingTotalHeatingCapacityFunctionofFlowFractionCurveName=HPACHeatCapFFF; "
          "HeatingEnergyInputRatioFunctionofTemperatureCurveName=HPACHeatEIRFT; "
          "HeatingEnergyInputRatioFunctionofFlowFractionCurveName=HPACHeatEIRFFF; "
          "HeatingPartLoadFractionCorrelationCurveName=HPACPLFFPLR; "
          "HeatingDefrostEnergyInputRatioFunctionofTemperatureCurveName=HPACEIRFT; "
          "SHeatingAvailableSchedule=ReheatCoilAvailSched",
          "new NodeLists | NodeListName=PTHP Air Inlets | members={pthp<0}",
          "fill zone | ZoneAirNodeName=Zone Air Node; ZoneAirExhaustNodes=PTHP Air Inlets",
          "new OutsideAirInletNodeLists | members={pthp<1}"}},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

// A VAV air loop with an outdoor-air system and a chilled-water coil, a
// chilled-water loop with a water-cooled chiller, a condenser loop with a
// tower. The user lists the outdoor-air mixer on the air loop's branch
// first, where IDF File says the outdoor air system goes.
std::vector<Step> ChillerAndTower() {
    std::vector<Step> steps = ClearedDrawing();
    const std::vector<Step> rest = {
        {{kZoneSizingWithoutEquipment},
         {"place oamixer TOutsideAirMixer 560 384 | Name=OA Mixer",
          "place coil TCoil_Water_Cooling 720 368 | CoilName=Cooling Coil",
          "place fan TFan_Simple_VariableVolume 1008 384 | FanName=Supply Fan",
          "place zsplit TZoneSplitter 1200 400 | SplitterName=Zone Splitter; OutNum=1",
          "turn zsplit",
          "place vav TSingleDuct_VAV_NoReheat 1328 384 | NameOfSystem=VAV Terminal",
          "turn vav",
          std::string(
              "place zone TControlledZoneEquipConfiguration 1488 384 | ZoneGroupName=VAV Zones; ") +
              kFiveZones,
          "turn zone",
          "place zmix TZoneMixer 1632 400 | MixerName=Zone Mixer; InNum=1",
          "link oamixer.0 coil.0",
          "link coil.0 fan.0",
          "link zsplit.0 vav.0",
          "link vav.0 zone.0",
          "link zone.0 zmix.0",
          "place cwpump TPump_VariableSpeed 64 1024 | PumpName=CW Pump",
          "place chiller TChiller_Electric 304 1008 | ChillerName=Chiller",
          "place cwss TMySplitter 192 1024 | SplitterName=CW Supply Splitter; OutNum=2",
          "turn cwss",
          "place cwsbypass TPipe_Adiabatic 304 1120 | Name=CW Supply Bypass",
          "place cwsm TMixer 432 1024 | MixerName=CW Supply Mixer; InNum=2",
          "turn cwsm",
          "place cwsout TPipe_Adiabatic 560 1040 | Name=CW Supply Outlet",
          "link cwpump.0 cwss.0",
          "link cwss.0 chiller.0",
          "link cwss.1 cwsbypass.0",
          "link chiller.0 cwsm.0",
          "link cwsbypass.0 cwsm.1",
          "link cwsm.0 cwsout.0",
          "place cwdin TPipe_Adiabatic 32 240 | Name=CW Demand Inlet",
          "place cwds TMySplitter 160 224 | SplitterName=CW Demand Splitter; OutNum=2",
          "turn cwds",
          "place cwdbypass TPipe_Adiabatic 1040 784 | Name=CW Demand Bypass",
          "place cwdm TMixer 1712 720 | MixerName=CW Demand Mixer; InNum=2",
          "turn cwdm",
          "place cwdout TPipe_Adiabatic 1824 736 | Name=CW Demand Outlet",
          "link cwdin.0 cwds.0",
          "link cwds.0 coil.1",
          "link cwds.1 cwdbypass.0",
          "link coil.1 cwdm.0",
          "link cwdbypass.0 cwdm.1",
          "link cwdm.0 cwdout.0",
          "place cdpump TPump_VariableSpeed 64 1184 | PumpName=CD Pump",
          "place tower TCoolingTower_SingleSpeed 304 1184 | TowerName=Tower",
          "place cdss TMySplitter 192 1184 | SplitterName=CD Supply Splitter; OutNum=2",
          "turn cdss",
          "place cdsbypass TPipe_Adiabatic 304 1280 | Name=CD Supply Bypass",
          "place cdsm TMixer 432 1184 | MixerName=CD Supply Mixer; InNum=2",
          "turn cdsm",
          "place cdsout TPipe_Adiabatic 560 1200 | Name=CD Supply Outlet",
          "link cdpump.0 cdss.0",
          "link cdss.0 tower.0",
          "link cdss.1 cdsbypass.0",
          "link tower.0 cdsm.0",
          "link cdsbypass.0 cdsm.1",
          "link cdsm.0 cdsout.0",
          "place cddin TPipe_Adiabatic 32 1440 | Name=CD Demand Inlet",
          "place cdds TMySplitter 160 1424 | SplitterName=CD Demand Splitter; OutNum=2",
          "turn cdds",
          "place cddbypass TPipe_Adiabatic 304 1520 | Name=CD Demand Bypass",
          "place cddm TMixer 432 1424 | MixerName=CD Demand Mixer; InNum=2",
          "turn cddm",
          "place cddout TPipe_Adiabatic 544 1440 | Name=CD Demand Outlet",
          "link cddin.0 cdds.0",
          "link cdds.0 chiller.1",
          "link cdds.1 cddbypass.0",
          "link chiller.1 cddm.0",
          "link cddbypass.0 cddm.1",
          "link cddm.0 cddout.0"}},
        {{"AirLoopHVAC:OutdoorAirSystem \"OAMixer1_OASystem\": Outdoor Air Equipment List Name",
          "Fan:VariableVolume \"Supply Fan\": Fan Power Coefficient 1",
          "AirTerminal:SingleDuct:VAV:NoReheat \"VAV Terminal\": Zone Minimum Air Flow Input "
          "Method",
          "ZoneHVAC:EquipmentConnections \"SPACE1-1\": Zone Conditioning Equipment List Name",
          "Chiller:Electric \"Chiller\": Nominal COP",
          "CoolingTower:SingleSpeed \"Tower\": Design Air Flow Rate",
          "OutdoorAir:Mixer \"OA Mixer\": Outdoor Air Stream Node Name"},
         {"fill coil | AvailableSchedule=CoolingCoilAvailSched",
          "fill fan | AvailableSchedule=FanAvailSched; DeltaPressure=600; "
          "FanCoefficient1=0.35071223; FanCoefficient2=0.30850535; FanCoefficient3=-0.54137364; "
          "FanCoefficient4=0.87198823",
          "fill vav | SystemAvailabilitySchedule=FanAvailSched; "
          "ZoneMinimumAirFlowInputMethod=Constant; ConstantMinimumAirFlowFraction=0.3; "
          "AirDistributionUnitName=VAV ADU",
          "new ZoneEquipmentLists | Name=VAV Equipment | members=ZoneHVAC:AirDistributionUnit, VAV "
          "ADU, 1, 1",
          "fill zone | ZoneEquipmentListName=VAV Equipment; ZoneAirNodeName=Zone Air Node",
          "fill chiller | NominalCapacity=autosize; COP=3.2; TempRiseCoefficient=2.778; "
          "MinimumPartLoadRatio=0.0; MaximumPartLoadRatio=1.0; OptPartLoadRatio=0.65; "
          "TempDesignCondenserInlet=29.4; TempDesignEvaporatorOutlet=6.67; "
          "Coefficient1OfTheCapacityRatioCurve=0.9949; "
          "Coefficient2OfTheCapacityRatioCurve=-0.045954; "
          "Coefficient3OfTheCapacityRatioCurve=-0.0013543; Coefficient1OfThePowerRatioCurve=2.333; "
          "Coefficient2OfThePowerRatioCurve=-1.975; Coefficient3OfThePowerRatioCurve=0.6121; "
          "Coefficient1OfTheFullLoadRatioCurve=0.03303; "
          "Coefficient2OfTheFullLoadRatioCurve=0.6852; Coefficient3OfTheFullLoadRatioCurve=0.2818; "
          "TempLowerLimitEvaporatorOutlet=5",
          "fill tower | DesignAirFlowRate=autosize; FanPowerAtDesignAirFlowRate=autosize",
          "new AirLoopEquipmentLists | Name=OA Equipment | members=OutdoorAir:Mixer, OA Mixer",
          "new Controller_OutsideAirs | Name=OA Controller; ReliefAirOutletNodeName={oamixer>1}; "
          "ReturnAirNodeName={oamixer<0}; MixedAirNodeName={oamixer>0}; "
          "ActuatorNodeName={oamixer<1}; MinimumOutdoorAirFlowRate=autosize; "
          "MaximumOutdoorAirFlowRate=autosize; MinimumOutdoorAirScheduleName=Min OA Sched",
          "new ControllerLists | Name=OA Controllers | members=Controller:OutdoorAir, OA "
          "Controller",
          "fill oamixer | ControllerListName=OA Controllers; NameOfAnAirLoopEquipmentList=OA "
          "Equipment",
          "new OutsideAirInletNodeLists | members={oamixer<1}"}},
        {{"Pump:VariableSpeed \"CW Pump\": no branch, unit or list holds it",
          "Connector:Splitter \"CD Demand Splitter\": Inlet Branch Name: the connector's editor"},
         {"new Branches | BranchName=VAV Main Branch | members=OutdoorAir:Mixer, {oamixer}, "
          "{oamixer<0}, {oamixer>0}, Passive; Coil:Cooling:Water, {coil}, {coil<0}, {coil>0}, "
          "Passive; Fan:VariableVolume, {fan}, {fan<0}, {fan>0}, Active",
          "new Branches | BranchName=CW Supply Inlet Branch | members=Pump:VariableSpeed, "
          "{cwpump}, {cwpump<0}, {cwpump>0}, Active",
          "new Branches | BranchName=CW Chiller Branch | members=Chiller:Electric, {chiller}, "
          "{chiller<0}, {chiller>0}, Active",
          "new Branches | BranchName=CW Supply Bypass Branch | members=Pipe:Adiabatic, "
          "{cwsbypass}, {cwsbypass<0}, {cwsbypass>0}, Bypass",
          "new Branches | BranchName=CW Supply Outlet Branch | members=Pipe:Adiabatic, {cwsout}, "
          "{cwsout<0}, {cwsout>0}, Passive",
          "new Branches | BranchName=CW Demand Inlet Branch | members=Pipe:Adiabatic, {cwdin}, "
          "{cwdin<0}, {cwdin>0}, Passive",
          "new Branches | BranchName=CW Coil Branch | members=Coil:Cooling:Water, {coil}, "
          "{coil<1}, {coil>1}, Active",
          "new Branches | BranchName=CW Demand Bypass Branch | members=Pipe:Adiabatic, "
          "{cwdbypass}, {cwdbypass<0}, {cwdbypass>0}, Bypass",
          "new Branches | BranchName=CW Demand Outlet Branch | members=Pipe:Adiabatic, {cwdout}, "
          "{cwdout<0}, {cwdout>0}, Passive",
          "new Branches | BranchName=CD Supply Inlet Branch | members=Pump:VariableSpeed, "
          "{cdpump}, {cdpump<0}, {cdpump>0}, Active",
          "new Branches | BranchName=CD Tower Branch | members=CoolingTower:SingleSpeed, {tower}, "
          "{tower<0}, {tower>0}, Active",
          "new Branches | BranchName=CD Supply Bypass Branch | members=Pipe:Adiabatic, "
          "{cdsbypass}, {cdsbypass<0}, {cdsbypass>0}, Bypass",
          "new Branches | BranchName=CD Supply Outlet Branch | members=Pipe:Adiabatic, {cdsout}, "
          "{cdsout<0}, {cdsout>0}, Passive",
          "new Branches | BranchName=CD Demand Inlet Branch | members=Pipe:Adiabatic, {cddin}, "
          "{cddin<0}, {cddin>0}, Passive",
          "new Branches | BranchName=CD Chiller Branch | members=Chiller:Electric, {chiller}, "
          "{chiller<1}, {chiller>1}, Active",
          "new Branches | BranchName=CD Demand Bypass Branch | members=Pipe:Adiabatic, "
          "{cddbypass}, {cddbypass<0}, {cddbypass>0}, Bypass",
          "new Branches | BranchName=CD Demand Outlet Branch | members=Pipe:Adiabatic, {cddout}, "
          "{cddout<0}, {cddout>0}, Passive"}},
        {{"Branch \"VAV Main Branch\" is on no branch list",
          "Branch \"CD Demand Outlet Branch\" is on no branch list",
          "Chiller:Electric \"Chiller\": Condenser Type is AirCooled, but its condenser inlet"},
         {"fill chiller | CondenserType=WaterCooled",
          "new BranchLists | BranchListName=VAV Branches | members=VAV Main Branch",
          "new BranchLists | BranchListName=CW Supply Branches | members=CW Supply Inlet Branch; "
          "CW Chiller Branch; CW Supply Bypass Branch; CW Supply Outlet Branch",
          "new BranchLists | BranchListName=CW Demand Branches | members=CW Demand Inlet Branch; "
          "CW Coil Branch; CW Demand Bypass Branch; CW Demand Outlet Branch",
          "new BranchLists | BranchListName=CD Supply Branches | members=CD Supply Inlet Branch; "
          "CD Tower Branch; CD Supply Bypass Branch; CD Supply Outlet Branch",
          "new BranchLists | BranchListName=CD Demand Branches | members=CD Demand Inlet Branch; "
          "CD Chiller Branch; CD Demand Bypass Branch; CD Demand Outlet Branch"}},
        {{"BranchList \"VAV Branches\": no loop names it",
          "BranchList \"CW Supply Branches\": no loop names it",
          "BranchList \"CD Demand Branches\": no loop names it"},
         {"new AirPrimaryLoops | LoopName=VAV Loop; AirLoopBranchListName=VAV Branches",
          "new PlantLoops | LoopName=CW Loop; PlantSideBranchListName=CW Supply Branches; "
          "DemandSideBranchListName=CW Demand Branches",
          "new CondenserLoops | LoopName=CD Loop; CondenserSideBranchListName=CD Supply Branches; "
          "CondenserDemandSideBranchListName=CD Demand Branches"}},
        // The new air loop autosizes; the mixer goes in its system's place;
        // the coil needs a controller; the loops their connectors and
        // sizing.
        {{"OutdoorAir:Mixer \"OA Mixer\" on the air loop branch \"VAV Main Branch\": it is in the "
          "equipment list of AirLoopHVAC:OutdoorAirSystem \"OAMixer1_OASystem\" already, which "
          "the branch row names in its place",
          "AirLoopHVAC \"VAV Loop\" autosizes (its flow, a branch's or a component's), which needs "
          "a system sizing of the loop",
          "Branch \"VAV Main Branch\" on the air loop \"VAV Loop\": Maximum Flow Rate is blank or "
          "0",
          "Coil:Cooling:Water \"Cooling Coil\" on the air loop \"VAV Loop\": no "
          "Controller:WaterCoil",
          "PlantLoop \"CW Loop\": the branch list \"CW Supply Branches\" of Plant Side Branch List "
          "Name holds 4 branches",
          "PlantLoop \"CW Loop\" autosizes", "CondenserLoop \"CD Loop\" autosizes",
          "AirLoopHVAC \"VAV Loop\": Supply Side Inlet Node Name"},
         {"open Branches | VAV Main Branch | MaximumBranchFlowRate=autosize | "
          "members=AirLoopHVAC:OutdoorAirSystem, OAMixer1_OASystem, {oamixer<0}, {oamixer>0}, "
          "Passive; Coil:Cooling:Water, {coil}, {coil<0}, {coil>0}, Passive; Fan:VariableVolume, "
          "{fan}, {fan<0}, {fan>0}, Active",
          "new Controller_Simples | Name=Cooling Coil Controller; ControlVariable=Temperature; "
          "Action=Reverse; ActuatorVariable=FLOW; ControlNode={coil>0}; ActuatorNode={coil<1}; "
          "ControllerConvergenceTorerance=0.002; MaxActuatorFlow=autosize; MinActuatorFlow=0.0",
          "new ControllerLists | Name=VAV Controllers | members=Controller:WaterCoil, Cooling Coil "
          "Controller",
          "new SetPointManager_Schedules | Name=Coil Setpoint; ControlVariable=Temperature; "
          "ScheduleName=Seasonal Reset Supply Air Temp Sch; "
          "NameOfTheSetPointNodeOrNodeList={coil>0}",
          "new SystemSizings | NameOfAnAirPrimaryLoopObject=VAV Loop; TypeOfLoadToSizeOn=sensible; "
          "DesignOutsideAirVolumetricFlowRate=autosize; MinimumSystemAirFlowRatio=0.3; "
          "PreheatDesignTemperature=7.0; PreheatDesignHumidityRatio=0.008; "
          "PrecoolDesignTemperature=11.0; PrecoolDesignHumidityRatio=0.008; "
          "CentralCoolingDesignSupplyAirTemperature=12.8; "
          "CentralHeatingDesignSupplyAirTemperature=16.7; "
          "CentralCoolingDesignSupplyAirHumidityRatio=0.008; "
          "CentralHeatingDesignSupplyAirHumidityRatio=0.008",
          "open AirPrimaryLoops | VAV Loop | ControllerListName=VAV Controllers; "
          "ReturnairAirloopInletNode={oamixer<0}; ZoneEquipGroupOutLetNode={zmix>0}; "
          "SupplyAirPathZoneEquipGroupInletNode={zsplit<0}; AirLoopOutletNodes={fan>0}",
          "new PlantEquipmentLists | EquipListName=CW Equipment | members=Chiller:Electric, "
          "{chiller}",
          "new CoolingLoadRangeBasedOperations | Name=CW Cooling | members=0, 1000000, CW "
          "Equipment",
          "new PlantOperationSchemes | PlantOperationSchemeName=CW Schemes | "
          "members=PlantEquipmentOperation:CoolingLoad, CW Cooling, PlantOnSched",
          "new ConnectorLists | ConnectorListName=CW Supply Connectors; NameOfConnector1=CW Supply "
          "Splitter; NameOfConnector2=CW Supply Mixer",
          "new ConnectorLists | ConnectorListName=CW Demand Connectors; NameOfConnector1=CW Demand "
          "Splitter; NameOfConnector2=CW Demand Mixer",
          "new PlantSizings | NameOfAPlantLoopOrCondenserLoopObject=CW Loop; LoopType=Cooling; "
          "DesignLoopExitTemperature=7; DesignLoopDeltaT=4",
          "open PlantLoops | CW Loop | PlantOperationSchemeListName=CW Schemes; "
          "LoopTempSetpointNodeName={cwsout>0}; MaximumLoopTemp=98; MinimumLoopTemp=1; "
          "MaximumLoopVolumetricFlowRate=autosize; PlantSideInletNodeName={cwpump<0}; "
          "PlantSideOutletNodeName={cwsout>0}; DemandSideInletNodeName={cwdin<0}; "
          "DemandSideOutletNodeName={cwdout>0}; PlantSideConnectorListName=CW Supply Connectors; "
          "DemandSideConnectorListName=CW Demand Connectors",
          "new CondenserEquipmentLists | EquipListName=CD Equipment | "
          "members=CoolingTower:SingleSpeed, {tower}",
          "new CoolingLoadRangeBasedOperations | Name=CD Cooling | members=0, 1000000, CD "
          "Equipment",
          "new CondenserOperationSchemes | CondenserOperationSchemeName=CD Schemes | "
          "members=PlantEquipmentOperation:CoolingLoad, CD Cooling, PlantOnSched",
          "new ConnectorLists | ConnectorListName=CD Supply Connectors; NameOfConnector1=CD Supply "
          "Splitter; NameOfConnector2=CD Supply Mixer",
          "new ConnectorLists | ConnectorListName=CD Demand Connectors; NameOfConnector1=CD Demand "
          "Splitter; NameOfConnector2=CD Demand Mixer",
          "new PlantSizings | NameOfAPlantLoopOrCondenserLoopObject=CD Loop; LoopType=Condenser; "
          "DesignLoopExitTemperature=29.4; DesignLoopDeltaT=5.6",
          "open CondenserLoops | CD Loop | CondenserOperationSchemeListName=CD Schemes; "
          "CondenserLoopTemperatureSetpointNodeOrReference={cdsout>0}; MaximumLoopTemperature=80; "
          "MinimumLoopTemperature=10; MaximumLoopVolumetricFlowRate=autosize; "
          "CondenserSideInletNodeName={cdpump<0}; CondenserSideOutletNodeName={cdsout>0}; "
          "DemandSideInletNodeName={cddin<0}; DemandSideOutletNodeName={cddout>0}; "
          "CondenserSideConnectorListName=CD Supply Connectors; "
          "CondenserDemandSideConnectorListName=CD Demand Connectors"}},
        {{"PlantLoop \"CW Loop\": no setpoint manager sets Temperature at \"Pipe2_OutletNodeName\"",
          "CondenserLoop \"CD Loop\": no setpoint manager sets Temperature at "
          "\"Pipe7_OutletNodeName\"",
          "AirLoopHVAC \"VAV Loop\": no supply air path begins at its Demand Side Inlet Node Names "
          "\"ZoneSplitter1_InletNode\", and EnergyPlus stops on an air loop whose air reaches no "
          "zone: make one in the system data list (AirPaths > AirLoopHVAC_SupplyPaths) from that "
          "node through the zone splitter \"Zone Splitter\"",
          "AirLoopHVAC \"VAV Loop\": no return air path ends at its Demand Side Outlet Node Name "
          "\"ZoneMixer1_OutletNode\", nor is it a zone's return air node, and EnergyPlus stops on "
          "it: make one in the system data list (AirPaths > AirLoopHVAC_ReturnPaths) through the "
          "zone mixer \"Zone Mixer\" to that node"},
         {"new SetPointManager_Schedules | Name=CW Loop Setpoint; ControlVariable=Temperature; "
          "ScheduleName=CW Loop Temp Schedule; NameOfTheSetPointNodeOrNodeList={cwsout>0}",
          "new Schedules | Name=CD Loop Temp Schedule; ScheduleType=Temperature; lines=Through: "
          "12/31 ~ For: AllDays ~ Until: 24:00,29.4",
          "new SetPointManager_Schedules | Name=CD Loop Setpoint; ControlVariable=Temperature; "
          "ScheduleName=CD Loop Temp Schedule; NameOfTheSetPointNodeOrNodeList={cdsout>0}",
          "new AirLoopHVAC_SupplyPaths | Name=Supply Path; SupplyAirPathInletNodeName={zsplit<0} | "
          "members=AirLoopHVAC:ZoneSplitter, Zone Splitter",
          "new AirLoopHVAC_ReturnPaths | Name=Return Path; ReturnAirPathOutletNodeName={zmix>0} | "
          "members=AirLoopHVAC:ZoneMixer, Zone Mixer"}},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

// The rounds of `steps`, each checked against what IDF File said before
// it; then IDF File has nothing more to say, the checker finds nothing, and
// the engine runs over the design days and the `period` (from month, day,
// to month, day): its end use `use` (GJ) is above 0.
void FromScratch::Draw(const std::vector<Step>& steps, const std::string& name,
                       std::array<int, 4> period, const std::string& use) {
    std::string said;
    for (size_t r = 0; r < steps.size(); ++r) {
        SCOPED_TRACE("round " + std::to_string(r + 1));
        for (const std::string& line : steps[r].said)
            EXPECT_NE(said.find("\n" + line), std::string::npos) << line << "\n\nsaid:\n" << said;
        if (r > 0) {
            EXPECT_NE(said, kSilent) << "IDF File named nothing before this round";
        }
        std::vector<std::string> typed;
        for (const std::string& line : steps[r].typed) {
            if (line == "delete what names nothing drawn") {
                const std::vector<std::string> deletes = LeftOverDeletes(said);
                EXPECT_FALSE(deletes.empty());
                typed.insert(typed.end(), deletes.begin(), deletes.end());
            } else {
                typed.push_back(line);
            }
        }
        said = Round(typed);
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(said, kSilent);
    const std::string idf = Slurp(launcher_->IdfPath());
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(idf)), "");
    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    const fs::path inputs = root_ / "Inputs";
    fs::create_directories(inputs);
    Put(inputs / (name + ".idf"), RunPeriodOnly(idf, period[0], period[1], period[2], period[3]));
    fs::copy_file(launcher_->EpwPath(), inputs / (name + ".epw"));
    platform::process::RunResult r = StartRun(*engine, root_, inputs, name, name).get();
    ASSERT_TRUE(r.ok()) << name << " ended with " << r.exitCode;
    ASSERT_TRUE(Completed(root_ / name / (name + ".end"), root_ / name / (name + ".err")))
        << Slurp(root_ / name / (name + ".err"));
    const std::map<std::string, double> uses = EndUses(root_ / name / (name + "Table.html"));
    const auto it = uses.find(use);
    ASSERT_NE(it, uses.end()) << use;
    EXPECT_GT(it->second, 0.0) << use;
}

TEST_F(FromScratch, HotWaterBaseboardsOnABoilerLoopHeat) {
    Draw(Baseboards(), "Baseboards", {1, 2, 1, 4}, "Heating / Natural Gas");
}

TEST_F(FromScratch, APackagedTerminalHeatPumpPerZoneHeats) {
    Draw(HeatPumps(), "HeatPumps", {1, 2, 1, 4}, "Heating / Electricity");
}

TEST_F(FromScratch, AChillerWithACondenserLoopAndTowerServingAVavAirLoopCools) {
    Draw(ChillerAndTower(), "Chiller", {7, 1, 7, 3}, "Cooling / Electricity");
}

// ---- where to type it, in both languages ------------------------------------

class WhereToTypeIt : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = FreshTestFolder("Solwick_WhereToTypeIt_");
        MakeProgramFolder(root_ / "Prog");
    }
    void TearDown() override {
        solwick::InitLanguage(solwick::kEnglish);
        if (!std::getenv("SOLWICK_E2E_KEEP")) fs::remove_all(root_);
    }
    // What IDF File says, one text, of the template `from` changed by
    // `change`, in the language `language`.
    std::string Said(const std::string& language, const std::string& from,
                     const std::function<void(plenarium::TGraphDocument&)>& change) {
        solwick::InitLanguage(language);
        const Assembled a = AssembleChanged(root_ / "Prog", root_, from,
                                            from + language + std::to_string(++runs_), change);
        std::string text;
        for (const std::string& t : a.said) text += t + "\n";
        checked_ = idfcheck::FormatFindings(checker_.CheckText(a.idf));
        return text;
    }
    plenarium::TSystemData* Named(plenarium::TGraphDocument& doc, plenarium::Group g,
                                  const std::string& name) {
        for (const auto& o : doc.List(g))
            if (o->Name() == name) return o.get();
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }

    const idfcheck::Checker checker_{ShippedIdd()};
    fs::path root_;
    std::string checked_;  // the checker's findings in the input assembled last
    int runs_ = 0;
};

// A splitter's branch that no branch holds; the outdoor-air mixer listed on
// the air loop's branch in place of its outdoor air system.
TEST_F(WhereToTypeIt, TheSplittersBranchesAndTheOutdoorAirSystemsRow) {
    const auto change = [this](plenarium::TGraphDocument& doc) {
        plenarium::RemoveSystemData(
            doc, plenarium::Group::Branches,
            Named(doc, plenarium::Group::Branches, "Heating Supply Bypass Branch"));
        plenarium::TSystemData* main =
            Named(doc, plenarium::Group::Branches, "VAV Sys 1 Main Branch");
        ASSERT_NE(main, nullptr);
        ASSERT_EQ(main->Cells.at(0), "AirLoopHVAC:OutdoorAirSystem");
        main->Cells[0] = "OutdoorAir:Mixer";
        main->Cells[1] = "OA Mixing Box 1";
    };
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        const std::string said = Said(language, "5ZoneAirCooled", change);
        const solwick::Messages& m = solwick::Msg();
        for (const std::string& line :
             {Format(m.MsgConnectorBranchMissing,
                     {"Connector:Splitter", "Heating Supply Splitter", "Outlet Branch 2 Name",
                      Format(m.MsgConnectorNumberedPort, {m.MsgConnectorOutlet, "2"})}),
              Format(m.MsgRefusedOnAirBranch,
                     {"OutdoorAir:Mixer", "OA Mixing Box 1", "VAV Sys 1 Main Branch",
                      Format(m.MsgBranchNamesOutdoorAirSystem,
                             {"AirLoopHVAC:OutdoorAirSystem", "OA Sys 1"})})})
            EXPECT_NE(said.find("\n" + line + "\n"), std::string::npos)
                << language << ": " << line << "\n\nsaid:\n"
                << said;
    }
}

// A zone unit's air inlet that no zone exhaust node names, its outdoor air
// inlet declared nowhere, a curve it lacks.
TEST_F(WhereToTypeIt, TheZoneUnitsExhaustNodeOutdoorAirAndCurves) {
    const auto change = [](plenarium::TGraphDocument& doc) {
        plenarium::TGraphNode* zone = nullptr;
        for (plenarium::TGraphObject* o : doc.Objects)
            if (!o->IsLink() && static_cast<TGraphNode*>(o)->DataName() == "WEST ZONE Group")
                zone = static_cast<TGraphNode*>(o);
        ASSERT_NE(zone, nullptr);
        zone->Data()->SetProp("ZoneAirExhaustNodes", "");
        doc.List(plenarium::Group::OutsideAirInletNodeLists).Clear();
        TGraphNode* unit = FirstNodeOf(doc, "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE");
        ASSERT_NE(unit, nullptr);
        unit->Data()->SetProp("CoolingTotalCoolingCapacityFunctionofTemperatureCurveName", "");
    };
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        const std::string said = Said(language, "PackagedTerminalAirConditioner", change);
        const solwick::Messages& m = solwick::Msg();
        for (const std::string& line :
             {Format(m.MsgUnlinkedZoneUnitInlet,
                     {"ZoneHVAC:PackagedTerminalAirConditioner", "WEST ZONE_Zone1PTAC",
                      "Air Inlet Node Name", "WEST ZONE_Zone1PTACAirInletNode"}),
              Format(m.MsgUnlinkedOutdoorAirInlet,
                     {"OutdoorAir:Mixer", "WEST ZONE_Zone1PTACOAMixer",
                      "Outdoor Air Stream Node Name", "WEST ZONE_Zone1PTACOAInNode"}),
              m.MsgCurvesWhere})
            EXPECT_NE(said.find("\n" + line + "\n"), std::string::npos)
                << language << ": " << line << "\n\nsaid:\n"
                << said;
    }
    for (const char* finding :
         {"\"WEST ZONE_Zone1PTACAirInletNode\": it leaves no component and is no node of a loop, "
          "branch or zone, nor an outdoor air node; a zone unit takes this air from its zone "
          "through the zone group's Zone Air Exhaust Node(s) field",
          "the outdoor air enters at \"WEST ZONE_Zone1PTACOAInNode\", which is no outdoor air "
          "node and leaves no component: declare it one (the system data list's "
          "OutsideAirInletNodeLists)"})
        EXPECT_NE(checked_.find(finding), std::string::npos) << finding << "\n" << checked_;
}

}  // namespace
