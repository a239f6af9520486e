// A template's component deleted and a new one drawn and linked at its
// ports, as a user replaces it: at a loop's ends, of a class with other
// ports, a connector, a zone group's unit and zone node. What maps comes
// back; IDF File names what does not, with what to do; a zone group's unit
// and a loop's pump so replaced run in the engine over the design days.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "conversion_support.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "launcher/messages.h"
#include "road_support.h"
#include "support/idf_checker.h"

namespace {

using namespace e2e;
using plenarium::TGraphDocument;
using plenarium::TGraphNode;

class DeleteAndReplace : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = FreshTestFolder("Solwick_Replace_");
        solwick::InitLanguage(solwick::kEnglish);
    }
    void TearDown() override {
        if (!std::getenv("SOLWICK_E2E_KEEP")) fs::remove_all(root_);
    }
    const idfcheck::Checker checker_{ShippedIdd()};
    fs::path root_;
};

// The node `name` replaced by one of `cls` at its ports (ReplaceAtItsPorts).
TGraphNode* ReplaceAt(TGraphDocument& doc, const std::string& name, const std::string& cls,
                      const std::vector<int>& inlets = {}, const std::vector<int>& outlets = {}) {
    TGraphNode* old = NodeNamed(doc, name);
    return old ? ReplaceAtItsPorts(doc, *old, cls, inlets, outlets) : nullptr;
}

// The lines of what IDF File said.
std::vector<std::string> Lines(const std::vector<std::string>& said) {
    std::vector<std::string> lines;
    for (const std::string& text : said)
        for (size_t at = 0, end; at <= text.size(); at = end + 1) {
            end = std::min(text.find('\n', at), text.size());
            lines.push_back(text.substr(at, end - at));
        }
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Replaced at a loop's ends, and a splitter: the branch, the loop's nodes,
// the return path and the connector list come back naming the new one, so
// IDF File says only "Convert Complete!" and the checker finds nothing.
TEST_F(DeleteAndReplace, AtALoopsEndsAndASplitterEverythingComesBack) {
    struct Case {
        const char *name, *cls;
    };
    int k = 0;
    for (const Case& c :
         {Case{"HW Circ Pump", "TPump_ConstantSpeed"},
          Case{"Heating Demand Inlet Pipe", "TPipe_Adiabatic"},
          Case{"Heating Supply Outlet", "TPipe_Adiabatic"}, Case{"Return-Plenum-1", "TZoneMixer"},
          Case{"Heating Demand Splitter", "TMySplitter"}}) {
        SCOPED_TRACE(c.name);
        const fs::path root = root_ / std::to_string(++k);
        fs::create_directories(root);
        const Assembled a = AssembleTemplate(
            root, "5ZoneAirCooled", [&](TGraphDocument& doc) { ReplaceAt(doc, c.name, c.cls); });
        EXPECT_EQ(a.said, std::vector<std::string>{"Convert Complete!"});
        EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(a.idf)), "");
    }
}

// Replaced by a class with other ports, linked where it has them: its rows
// and the zones' lists come back naming it, and IDF File names the ports of
// the splitter and mixer its missing water side leaves without a branch.
TEST_F(DeleteAndReplace, ByAClassWithOtherPortsWhatMapsComesBackAndTheRestIsNamed) {
    const std::string& heading = solwick::Msg().MsgPortsWithoutBranch;
    {
        // The main heating coil, a water coil, by a DX coil on the air loop.
        const Assembled a =
            AssembleTemplate(root_ / "Dx", "5ZoneAirCooled", [](TGraphDocument& doc) {
                ReplaceAt(doc, "Main Heating Coil 1", "TCoil_Heating_DX_SingleSpeed", {0}, {0});
            });
        const std::vector<std::string> lines = Lines(a.said);
        EXPECT_TRUE(Has(lines, heading));
        EXPECT_TRUE(Has(lines, "Connector:Splitter \"Heating Demand Splitter\": outlet 3"));
        EXPECT_TRUE(Has(lines, "Connector:Mixer \"Heating Demand Mixer\": inlet 3"));
        // On the air loop's branch, where IDF File says it cannot run.
        EXPECT_TRUE(Has(lines,
                        "Coil:Heating:DX:SingleSpeed \"HCoil_DXS1\" on the air loop branch "
                        "\"VAV Sys 1 Main Branch\": it runs only inside a heat pump that "
                        "holds it"));
    }
    {
        // The fan coil by a packaged terminal air conditioner, air ports only.
        const Assembled a =
            AssembleTemplate(root_ / "Ptac", "FanCoilAutoSize", [](TGraphDocument& doc) {
                ReplaceAt(doc, "FanCoil", "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE", {0},
                          {0});
            });
        const std::vector<std::string> lines = Lines(a.said);
        for (const char* port : {"Connector:Splitter \"Zones ChW Splitter\": outlet 1",
                                 "Connector:Mixer \"Zones ChW Mixer\": inlet 1",
                                 "Connector:Splitter \"Zones HW Splitter\": outlet 1",
                                 "Connector:Mixer \"Zones HW Mixer\": inlet 1"})
            EXPECT_TRUE(Has(lines, port)) << port;
        // Each zone lists its unit, which its inlet and exhaust lists name.
        int zones = 0;
        for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(a.idf)) {
            if (o.type != "ZoneHVAC:EquipmentConnections") continue;
            ++zones;
            const std::string zone = o.Name();
            std::string unit;
            for (const idfcheck::IdfObject& l : idfcheck::ParseIdf(a.idf))
                if (l.type == "ZoneHVAC:EquipmentList" &&
                    l.Name() == FieldOf(o, "Zone Conditioning Equipment List Name"))
                    unit = FieldOf(l, "Zone Equipment 1 Name");
            EXPECT_EQ(unit, zone + "_PTAC_FCVCHE1") << zone;
            for (const char* list :
                 {"Zone Air Inlet Node or NodeList Name", "Zone Air Exhaust Node or NodeList Name"})
                EXPECT_FALSE(FieldOf(o, list).empty()) << zone << " " << list;
        }
        EXPECT_EQ(zones, 3);
        std::string found;
        for (const idfcheck::Finding& f : checker_.CheckText(a.idf))
            if (f.type.starts_with("ZoneHVAC:Equipment") ||
                f.message.find("inlet node") != std::string::npos)
                found += f.message + "\n";
        EXPECT_EQ(found, "");
    }
}

// A zone group's zone node replaced: its equipment list comes back, and
// IDF File names it by its group, which has no zones yet, with what to do.
TEST_F(DeleteAndReplace, AZoneGroupsZoneNodeIsNamedByItsGroup) {
    const Assembled a = AssembleTemplate(root_, "5ZoneAirCooled", [](TGraphDocument& doc) {
        TGraphNode* zone = ReplaceAt(doc, "VAV Zones", "TControlledZoneEquipConfiguration");
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->Data()->GetProp("ZoneEquipmentListName"), "Eq");
    });
    const solwick::Messages& m = solwick::Msg();
    EXPECT_EQ(
        a.said,
        (std::vector<std::string>{
            "Convert Complete!",
            m.MsgZoneGroupsWithoutZones + "\nzone group \"ZoneGroup1\"\n\n" + m.MsgValuesMissing +
                "\nZoneHVAC:EquipmentConnections \"ZoneGroup1\": Zone Name"
                "\nZoneHVAC:EquipmentConnections \"ZoneGroup1\": Zone Air Node Name"}));
}

// The 5-zone template's reheat terminal replaced by a VAV terminal without
// reheat, and its hot-water pump by a constant-speed one; then what IDF
// File names typed: the terminal is written for each zone of its group and
// the design days run.
TEST_F(DeleteAndReplace, AZoneGroupsUnitAndALoopsPumpReplacedRunForEveryZone) {
    auto replace = [](TGraphDocument& doc) {
        ReplaceAt(doc, "VAV Reheat", "TSingleDuct_VAV_NoReheat", {0}, {0});
        ReplaceAt(doc, "HW Circ Pump", "TPump_ConstantSpeed");
    };
    const solwick::Messages& m = solwick::Msg();
    std::string missing = m.MsgValuesMissing;
    for (const char* zone : {"SPACE1-1", "SPACE2-1", "SPACE3-1", "SPACE4-1", "SPACE5-1"})
        for (const char* field :
             {"Availability Schedule Name", "Zone Minimum Air Flow Input Method"})
            missing += "\nAirTerminal:SingleDuct:VAV:NoReheat \"" + std::string(zone) +
                       "_SVAV_NoRH1\": " + field;
    // The blank branch names too, among the required fields, with where
    // they come from.
    missing +=
        "\n" +
        solwick::Format(m.MsgConnectorBranchMissing,
                        {"Connector:Splitter", "Heating Demand Splitter", "Outlet Branch 1 Name",
                         solwick::Format(m.MsgConnectorNumberedPort, {m.MsgConnectorOutlet, "1"})});
    missing +=
        "\n" +
        solwick::Format(m.MsgConnectorBranchMissing,
                        {"Connector:Mixer", "Heating Demand Mixer", "Inlet Branch 1 Name",
                         solwick::Format(m.MsgConnectorNumberedPort, {m.MsgConnectorInlet, "1"})});
    EXPECT_EQ(
        AssembleTemplate(root_ / "Said", "5ZoneAirCooled", replace).said,
        (std::vector<std::string>{"Convert Complete!",
                                  m.MsgPortsWithoutBranch +
                                      "\nConnector:Splitter \"Heating Demand Splitter\": outlet 1"
                                      "\nConnector:Mixer \"Heating Demand Mixer\": inlet 1\n\n" +
                                      missing}));

    // What IDF File asks: the reheat branch's ports taken off, the
    // terminal's fields typed.
    const Assembled a =
        AssembleTemplate(root_ / "Typed", "5ZoneAirCooled", [&](TGraphDocument& doc) {
            replace(doc);
            for (const auto& [name, inlets] : {std::pair{"Heating Demand Splitter", false},
                                               std::pair{"Heating Demand Mixer", true}}) {
                TGraphNode* c = NodeNamed(doc, name);
                ASSERT_TRUE(c);
                if (inlets)
                    c->SetInNum(c->InNum() - 1);
                else
                    c->SetOutNum(c->OutNum() - 1);
            }
            TGraphNode* terminal = FirstNodeOf(doc, "TSingleDuct_VAV_NoReheat");
            ASSERT_TRUE(terminal);
            terminal->Data()->SetProp("SystemAvailabilitySchedule", "ReheatCoilAvailSched");
            terminal->Data()->SetProp("ZoneMinimumAirFlowInputMethod", "Constant");
        });
    EXPECT_EQ(a.said, std::vector<std::string>{"Convert Complete!"});
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(a.idf)), "");
    int terminals = 0;
    for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(a.idf))
        terminals += o.type == "AirTerminal:SingleDuct:VAV:NoReheat";
    EXPECT_EQ(terminals, 5);

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    EXPECT_EQ(RunDesignDays(*engine, root_, a.idf, a.weather, "Replaced"), "");
}

}  // namespace
