// What the objects of the system data list must give a drawn system, as IDF
// File and the input checker both say it: on the engine's 5-zone example,
// which runs, each case changed as the engine was measured to stop on it.
#include "launcher/system_needs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "launcher/idd.h"
#include "launcher/messages.h"
#include "support/idf_checker.h"

namespace {

using solwick::Format;
using solwick::Msg;

// The dictionary is read once, on the first call, and then shared by the tests: a static local
// keeps it alive to the end of the process, so the checkers and the calls that take this reference
// can hold it without owning it.
const solwick::Idd& Shipped() {
    static const solwick::Idd idd =
        solwick::Idd::LoadFile(std::string(SOLWICK_SOURCE_DIR) + "/data/V7-2-0-Energy+.idd");
    return idd;
}

// The name is joined to the e2e folder, so a name such as "../examples/x.idf" reaches the folder
// beside it. The file is read in binary, which leaves its line ends as they are. A file that
// cannot be opened gives an empty string and no failure here; a Replaced or Without on that text
// then fails for want of its pattern.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(SOLWICK_FIXTURES) + "/e2e/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `text` with the first `from` replaced by `to`; a failure when it has none.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match changes, so `from` has to be long enough to reach the intended object
    // first; many cases therefore match a name line together with the field after it. A missing
    // pattern is reported by EXPECT, since gtest's ASSERT macros cannot be used in a function that
    // returns a value, and the text comes back unchanged.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// `text` without the object that begins with `head` (its type line and
// name).
std::string Without(const std::string& text, const std::string& head) {
    // The cut runs from the head through the first semicolon after it, which must be the one that
    // closes the object: a semicolon in a comment between the fields would end the cut early. Of
    // several objects with the same head only the first goes, so calling this again on the result
    // takes out the next.
    const size_t at = text.find(head);
    EXPECT_NE(at, std::string::npos) << head;
    // Without this return npos would go through the line below: substr(0, npos) is the whole text,
    // the search from npos finds nothing, and npos + 1 wraps to 0, so the text would come back
    // doubled.
    if (at == std::string::npos) return text;
    return text.substr(0, at) + text.substr(text.find(';', at) + 1);
}

// Each line is led by a line break and two spaces, so the list can be streamed straight after a
// failure message; an empty list adds nothing.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return all;
}

// The checker's findings of the system rules (those naming the system data
// list, or one of its rules' words).
std::string SystemFindings(const std::string& idf) {
    // A finding is kept when its message holds one of the three phrases, and the others are
    // dropped, so unrelated findings cannot disturb these tests. A system rule reworded to hold
    // none of the phrases would vanish from here too. The result has one finding a line, in the
    // checker's order, and is empty when none matched.
    const idfcheck::Checker checker(Shipped());
    std::string out;
    for (const idfcheck::Finding& f : checker.CheckText(idf))
        if (f.message.find("system data list") != std::string::npos ||
            f.message.find("without flow") != std::string::npos ||
            f.message.find("zone sizing") != std::string::npos)
            out += f.ToString() + "\n";
    return out;
}

// The language is state of the whole process, so it is set to English before each test, for the
// messages the tests build with Msg(), and again after it, because one test ends in Chinese. gtest
// makes a new object of this class for each test, so the example is read afresh each time.
class SystemNeeds : public ::testing::Test {
protected:
    void SetUp() override { solwick::InitLanguage(solwick::kEnglish); }
    void TearDown() override { solwick::InitLanguage(solwick::kEnglish); }
    const std::string example_ = Fixture("5ZoneAirCooled.idf");
};

// The example as it runs: nothing is said.
TEST_F(SystemNeeds, TheExampleThatRunsLacksNothing) {
    // This is the baseline of the tests on the example: since the unchanged text yields no notes
    // and no system findings, what a changed text yields comes from its change.
    const solwick::SystemNotes notes = solwick::NoteSystemNeeds(example_, Shipped());
    EXPECT_TRUE(notes.leftOver.empty()) << Joined(notes.leftOver);
    EXPECT_TRUE(notes.lacking.empty()) << Joined(notes.lacking);
    EXPECT_EQ(SystemFindings(example_), "");
}

// Each change stopped the engine (measured on the example over its design
// days); IDF File names it, and the checker finds it at the object and field
// IDF File names.
TEST_F(SystemNeeds, WhatStopsTheEngineIsNamedByIdfFileAndTheChecker) {
    // The last two controllers of a controller list, with the semicolon that ends the object. Two
    // cases below swap this for the shorter ending: one also deletes the controller object, which
    // leaves the coil with none, and the other keeps the object, which is then on no list.
    const std::string coilControllers =
        "    Controller:WaterCoil,    !- Controller 2 Object Type\n"
        "    OA CC Controller 1,      !- Controller 2 Name\n"
        "    Controller:WaterCoil,    !- Controller 3 Object Type\n"
        "    OA HC Controller 1;      !- Controller 3 Name";
    // The semicolon moves up to Controller 2, so that the shortened list is still a closed object
    // and does not run on into the next one.
    const std::string oneCoilController =
        "    Controller:WaterCoil,    !- Controller 2 Object Type\n"
        "    OA CC Controller 1;      !- Controller 2 Name";
    // The changed inputs and the expected lines are built as this array is initialised, so a
    // pattern that is no longer in the example fails before the loop starts, and the failure
    // prints the pattern. The expected lines use the English messages set in SetUp.
    const struct {
        const char* what;
        // Most cases need one replacement. The zone sizing case removes five Sizing:Zone objects
        // with five nested calls, each taking the first one left, and then lengthens the equipment
        // list of SPACE1-1: its closing "1;" becomes "1," followed by a baseboard heater, and the
        // heater with its autosized capacity is added right after the list.
        std::string idf;
        std::string said;     // IDF File's line
        std::string checker;  // the start of the checker's finding (after its line)
    } cases[] = {
        {"an air branch of no flow (\"zero max flow rate\")",
         Replaced(example_, "    VAV Sys 1 Main Branch,   !- Name\n    autosize,",
                  "    VAV Sys 1 Main Branch,   !- Name\n    ,"),
         Format(Msg().MsgAirBranchNoFlow,
                {"Branch", "VAV Sys 1 Main Branch", "Maximum Flow Rate", "VAV Sys 1"}),
         "Branch \"VAV Sys 1 Main Branch\", field 2 \"Maximum Flow Rate\" [nodes]"},
        {"an air loop of no flow (\"has no air flow\")",
         Replaced(example_, "    autosize,                !- Design Supply Air Flow Rate",
                  "    0,                       !- Design Supply Air Flow Rate"),
         Format(Msg().MsgAirLoopNoFlow,
                {"AirLoopHVAC", "VAV Sys 1", "Design Supply Air Flow Rate"}),
         "AirLoopHVAC \"VAV Sys 1\", field 4 \"Design Supply Air Flow Rate\" [nodes]"},
        {"autosized without a system sizing", Without(example_, "  Sizing:System,"),
         Format(Msg().MsgNoSystemSizing, {"AirLoopHVAC", "VAV Sys 1"}),
         "AirLoopHVAC \"VAV Sys 1\" [nodes]: the air loop autosizes"},
        {"a unit's fan autosized, off the branch, without a system sizing",
         Replaced(Fixture("../examples/HeatPumpWaterToAirEquationFit-V8-1to7-2.idf"),
                  "Fan:OnOff,\n    Supply Fan 1,\n    FanAndCoilAvailSched,\n    0.5,\n    "
                  "300.0,\n    1.0,",
                  "Fan:OnOff,\n    Supply Fan 1,\n    FanAndCoilAvailSched,\n    0.5,\n    "
                  "300.0,\n    autosize,"),
         Format(Msg().MsgNoSystemSizing, {"AirLoopHVAC", "WAHP package single zone 1"}),
         "AirLoopHVAC \"WAHP package single zone 1\" [nodes]: the air loop autosizes"},
        {"a zone's equipment autosized without a zone sizing",
         Replaced(
             Without(Without(Without(Without(Without(example_, "  Sizing:Zone,"), "  Sizing:Zone,"),
                                     "  Sizing:Zone,"),
                             "  Sizing:Zone,"),
                     "  Sizing:Zone,"),
             "    SPACE1-1 ATU,            !- Zone Equipment 1 Name\n"
             "    1,                       !- Zone Equipment 1 Cooling Sequence\n"
             "    1;",
             "    SPACE1-1 ATU,            !- Zone Equipment 1 Name\n"
             "    1,                       !- Zone Equipment 1 Cooling Sequence\n"
             "    1,\n    ZoneHVAC:Baseboard:Convective:Electric,\n    SPACE1-1 Baseboard,\n"
             "    2,\n    2;\n"
             "  ZoneHVAC:Baseboard:Convective:Electric,\n    SPACE1-1 Baseboard,\n    ,\n"
             "    autosize,\n    1;"),
         Format(Msg().MsgNoZoneSizing,
                {"ZoneHVAC:Baseboard:Convective:Electric", "SPACE1-1 Baseboard", "SPACE1-1"}),
         "ZoneHVAC:Baseboard:Convective:Electric \"SPACE1-1 Baseboard\" [nodes]: the equipment of "
         "the zone"},
        {"autosized without a plant sizing",
         Without(Without(example_, "  Sizing:Plant,"), "  Sizing:Plant,"),
         Format(Msg().MsgNoPlantSizing, {"PlantLoop", "Hot Water Loop"}),
         "PlantLoop \"Hot Water Loop\" [nodes]: the loop autosizes"},
        {"a water coil without a controller (\"requires a water coil controller\")",
         Replaced(Without(example_, "  Controller:WaterCoil,\n    OA HC Controller 1,"),
                  coilControllers, oneCoilController),
         Format(Msg().MsgCoilWithoutController,
                {"Coil:Heating:Water", "OA Heating Coil 1", "VAV Sys 1",
                 "OA Heating Coil 1 Water Inlet Node", "OA Heating Coil 1 Air Outlet Node"}),
         "Coil:Heating:Water \"OA Heating Coil 1\" [nodes]: no Controller:WaterCoil"},
        {"a controller on no controller list (\"not found on any AirLoopHVAC:ControllerList\")",
         Replaced(example_, coilControllers, oneCoilController),
         Format(Msg().MsgControllerNotListed,
                {"Controller:WaterCoil", "OA HC Controller 1", "Coil:Heating:Water",
                 "OA Heating Coil 1", "VAV Sys 1"}),
         "Controller:WaterCoil \"OA HC Controller 1\" [nodes]: no controller list"},
        {"several branches without connectors (\"multiple branches, yet no splitter\")",
         Replaced(example_,
                  "    Heating Supply Side Connectors,  !- Plant Side Connector List Name",
                  "    ,  !- Plant Side Connector List Name"),
         Format(Msg().MsgNoConnectorList,
                {"PlantLoop", "Hot Water Loop", "Plant Side Branch List Name",
                 "Heating Supply Side Branches", "4", "Plant Side Connector List Name",
                 Format(Msg().MsgConnectorsNamed,
                        {"Heating Supply Splitter", "Heating Supply Mixer"})}),
         "PlantLoop \"Hot Water Loop\", field 14 \"Plant Side Connector List Name\" [nodes]"},
        {"a loop nobody made (\"not matched to a Air/Plant/Condenser Loop\")",
         Without(example_, "  PlantLoop,\n    Hot Water Loop,"),
         Format(Msg().MsgListOnNoLoop, {"BranchList", "Heating Supply Side Branches"}),
         "BranchList \"Heating Supply Side Branches\" [nodes]: no loop names"},
        {"a branch on no branch list",
         Replaced(example_, "    Heating Supply Bypass Branch,  !- Branch 3 Name\n", ""),
         Format(Msg().MsgBranchOnNoList, {"Branch", "Heating Supply Bypass Branch"}),
         "Branch \"Heating Supply Bypass Branch\" [nodes]: the branch is on no BranchList"},
    };
    for (const auto& c : cases) {
        const solwick::SystemNotes notes = solwick::NoteSystemNeeds(c.idf, Shipped());
        // IDF File's line must match in full but may stand anywhere in the list, because one
        // change can bring further lines with it. On failure the whole list is printed.
        EXPECT_NE(std::find(notes.lacking.begin(), notes.lacking.end(), c.said),
                  notes.lacking.end())
            << c.what << ": " << c.said << Joined(notes.lacking);
        const std::string found = SystemFindings(c.idf);
        // The checker's text is looked up as a part, since a finding starts with its line in the
        // input and goes on after the words given here.
        EXPECT_NE(found.find(c.checker), std::string::npos) << c.what << ":\n" << found;
    }
}

// Zone sizing with no zone's equipment stops the engine ("Zone Sizing is
// requested but there are no ZoneHVAC:EquipmentConnections statements"),
// as an empty drawing's input has it; not when the simulation control asks
// for no zone sizing. A zone's thermostat without the zone's equipment
// stops it too ("has specified a Thermostatic control but is not a
// controlled zone").
TEST_F(SystemNeeds, ZoneSizingAndThermostatsWithoutTheZonesEquipmentAreNamed) {
    // Two objects to append, a zone sizing and a thermostat, both for ZONE ONE, which has no
    // equipment in this input. The leading line break keeps the first object off the fixture's
    // last line, whether or not that line is ended.
    const std::string sizing =
        "\n  Sizing:Zone,ZONE ONE,SupplyAirTemperature,14.,,SupplyAirTemperature,50.,,0.009,"
        "0.004,,0.0,0.0,DesignDay,,,,,DesignDay,,,,;\n"
        "  ZoneControl:Thermostat,Zone One Control,ZONE ONE,Control Types,"
        "ThermostatSetpoint:SingleHeating,Heating Setpoint;\n";
    const std::string thermostat = Format(
        Msg().MsgThermostatNoEquipment, {"ZoneControl:Thermostat", "Zone One Control", "ZONE ONE"});
    // The start of the fixture's simulation control, with its first field at No. The replacement
    // also fails the test if the fixture ever stops saying No, which the second turn of the loop
    // relies on.
    const std::string control =
        "  SimulationControl,\n    No,                      !- Do Zone Sizing Calculation";
    const std::string one = Fixture("1ZoneUncontrolled.idf") + sizing;
    // With zone sizing asked for, both the sizing and the thermostat are named; without it only
    // the thermostat is, as its rule does not depend on the simulation control.
    for (const bool asked : {true, false}) {
        const std::string idf =
            asked ? Replaced(one, control,
                             "  SimulationControl,\n    Yes,  !- Do Zone Sizing Calculation")
                  : one;
        const solwick::SystemNotes notes = solwick::NoteSystemNeeds(idf, Shipped());
        const std::string said =
            Format(Msg().MsgZoneSizingNoEquipment, {"Sizing:Zone", "ZONE ONE"});
        // The sizing comes before the thermostat, and the vectors are compared whole, so another
        // line or another order fails as well.
        const std::vector<std::string> expected = asked ? std::vector<std::string>{said, thermostat}
                                                        : std::vector<std::string>{thermostat};
        EXPECT_EQ(notes.lacking, expected) << asked;
        const std::string found = SystemFindings(idf);
        // An equality of two truth values checks both turns at once: the finding must be there
        // when sizing is asked for and must be missing when it is not.
        EXPECT_EQ(found.find("Sizing:Zone \"ZONE ONE\" [nodes]: zone sizing") != std::string::npos,
                  asked);
        // Expected in both turns, and at field 2, where the thermostat names its zone.
        EXPECT_NE(found.find("ZoneControl:Thermostat \"Zone One Control\", field 2 \"Zone or "
                             "ZoneList Name\" [nodes]: the zone \"ZONE ONE\" has no "
                             "ZoneHVAC:EquipmentConnections"),
                  std::string::npos)
            << found;
    }
}

// What a Delete of a component leaves: a controller and a setpoint manager
// whose nodes it held name nothing drawn; they are listed with the system
// data list's entry that holds them, and their blank fields are theirs no
// more; the coil still needs a controller.
TEST_F(SystemNeeds, ObjectsNamingNothingDrawnAreListedWithTheirEntry) {
    // The sensor is blanked here and the actuator in the next step, which leaves the coil's
    // controller without a single node.
    std::string idf =
        Replaced(example_, "    OA Heating Coil 1 Air Outlet Node,  !- Sensor Node Name",
                 "    ,  !- Sensor Node Name");
    idf = Replaced(idf, "    OA Heating Coil 1 Water Inlet Node,  !- Actuator Node Name",
                   "    ,  !- Actuator Node Name");
    // The manager is left the other way: its node field is not blank but holds a name that no
    // drawn component bears. The match starts at the manager's name, so that this object is the
    // one changed and not another manager with similar fields.
    idf = Replaced(idf,
                   "    OA Air Temp Manager 2,   !- Name\n"
                   "    Temperature,             !- Control Variable\n"
                   "    OA Heating Supply Air Temp Sch,  !- Schedule Name\n"
                   "    OA Heating Coil 1 Air Outlet Node;  !- Setpoint Node or NodeList Name",
                   "    OA Air Temp Manager 2,   !- Name\n"
                   "    Temperature,             !- Control Variable\n"
                   "    OA Heating Supply Air Temp Sch,  !- Schedule Name\n"
                   "    Gone Node;  !- Setpoint Node or NodeList Name");
    // The expected lines are built again inside the loop, in the language just set. The class
    // names and the path of the list entry, as "Controllers > Controller_Simples", are the same in
    // both languages.
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        const solwick::SystemNotes notes = solwick::NoteSystemNeeds(idf, Shipped());
        EXPECT_EQ(notes.leftOver,
                  (std::vector<std::string>{
                      Format(Msg().MsgLeftOverObject, {"Controller:WaterCoil", "OA HC Controller 1",
                                                       "Controllers > Controller_Simples"}),
                      Format(Msg().MsgLeftOverObject,
                             {"SetpointManager:Scheduled", "OA Air Temp Manager 2",
                              "SetPointManagers > SetPointManager_Schedules"})}))
            << language;
        EXPECT_EQ(notes.leftOverObjects.size(), 2u);
        // The whole list is this one line: the controller's blank sensor and actuator are not
        // reported next to it, and the coil's two nodes are given so that the user can fill in a
        // new controller.
        EXPECT_EQ(notes.lacking,
                  std::vector<std::string>{Format(
                      Msg().MsgCoilWithoutController,
                      {"Coil:Heating:Water", "OA Heating Coil 1", "VAV Sys 1",
                       "OA Heating Coil 1 Water Inlet Node", "OA Heating Coil 1 Air Outlet Node"})})
            << language;
    }
    // The loop ended in Chinese and the language has not been set back, yet the checker's text is
    // expected in English: its findings do not follow the language of the messages.
    EXPECT_NE(SystemFindings(idf).find(
                  "Controller:WaterCoil \"OA HC Controller 1\" [nodes]: the object names nothing "
                  "drawn: delete it (the system data list's Controllers > Controller_Simples)"),
              std::string::npos)
        << SystemFindings(idf);
}

// A water coil's controller whose actuator a Delete emptied controls
// nothing though it still senses a drawn node (another class drawn in the
// coil's place takes its outlet): it is listed so, and its blank actuator is
// not asked for.
TEST_F(SystemNeeds, AWaterCoilControllerWithoutActuatorNamesNothingDrawn) {
    // Unlike in the test before, the sensor field keeps its drawn node. The empty actuator alone
    // is enough for the controller to be listed as left over.
    const std::string idf =
        Replaced(example_, "    OA Heating Coil 1 Water Inlet Node,  !- Actuator Node Name",
                 "    ,  !- Actuator Node Name");
    const solwick::SystemNotes notes = solwick::NoteSystemNeeds(idf, Shipped());
    EXPECT_EQ(notes.leftOver,
              std::vector<std::string>{
                  Format(Msg().MsgLeftOverObject, {"Controller:WaterCoil", "OA HC Controller 1",
                                                   "Controllers > Controller_Simples"})});
}

// The checker names the system data list's entries where the dictionary
// has its own object lists.
TEST_F(SystemNeeds, TheCheckerNamesTheSystemDataListsEntries) {
    // Each case turns one reference into a name that no object has, and expects the message to
    // give the place in the system data list: a single entry such as ControllerLists, or an entry
    // inside another, as "Schemes > PlantOperationSchemes".
    const struct {
        std::string from, to, said;
    } cases[] = {
        {"    Hot Loop Operation,      !- Plant Equipment Operation Scheme Name",
         "    No Such Schemes,         !- Plant Equipment Operation Scheme Name",
         "\"No Such Schemes\" names no object of the system data list's Schemes > "
         "PlantOperationSchemes"},
        {"    VAV Sys 1 Controllers,   !- Controller List Name",
         "    No Such Controllers,     !- Controller List Name",
         "\"No Such Controllers\" names no object of the system data list's ControllerLists"},
        {"    Central Cooling Coil Controller 1,  !- Controller 1 Name",
         "    No Such Controller,  !- Controller 1 Name",
         "\"No Such Controller\" names no object of the system data list's Controllers"},
        {"    Central Boiler Only,     !- Control Scheme 1 Name",
         "    No Such Operation,       !- Control Scheme 1 Name",
         "\"No Such Operation\" names no object of the system data list's Operations"},
        {"    heating plant;           !- Range 1 Equipment List Name",
         "    No Such Equipment;       !- Range 1 Equipment List Name",
         "\"No Such Equipment\" names no object of the system data list's EquipmentLists"},
    };
    const idfcheck::Checker checker(Shipped());
    for (const auto& c : cases) {
        // All findings are taken here, not the filtered ones of SystemFindings, because the check
        // below must also see a finding that the filter would have dropped.
        const std::string found =
            idfcheck::FormatFindings(checker.CheckText(Replaced(example_, c.from, c.to)));
        EXPECT_NE(found.find(c.said), std::string::npos) << c.said << "\n" << found;
        // These are the dictionary's own names for such lists. None of them may appear in any
        // finding, in place of the system data list's entry or beside it.
        for (const char* engine :
             {"ControlSchemeList", "AirLoopControllers", "PlantAndCondenserEquipmentLists"})
            EXPECT_EQ(found.find(engine), std::string::npos) << found;
    }
}

}  // namespace
