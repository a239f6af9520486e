// Zone-group membership written on Save.
#include "editor/core/zone_groups.h"

#include <gtest/gtest.h>

#include <map>

#include "editor/core/project_file.h"
#include "platform/xml/xml.h"
#include "tests/editor/core/project_rows.h"

namespace plenarium {
namespace {

using platform::xml::XmlDocument;
using platform::xml::XmlElement;
using testing::AddObject;
using testing::Join;
using testing::Place;

// "Type/key" -> BelongedGroup, "-" for an element without one.
std::map<std::string, std::string> Belonged(const TGraphDocument& doc) {
    // Maps each written element to its group so that a test can compare one entry at a time.
    // ComputeBelongedGroups marks the elements that WriteDocument has put into the XML, so it must
    // run second.
    XmlDocument xml;
    WriteDocument(doc, xml);
    ComputeBelongedGroups(doc, xml);
    std::map<std::string, std::string> out;
    // Counts the elements without a "Field" child through the whole document, not per type, and
    // gives them the keys "#0", "#1" and so on.
    int unnamed = 0;
    for (XmlElement group : xml.Root().Children())
        for (XmlElement e : group.Children()) {
            XmlElement f = e.FindChild("Field");
            std::string key = f ? f.Text() : "#" + std::to_string(unnamed++);
            // A later element with the same type and key overwrites an earlier one, so the tests
            // give their objects distinct names. The "-" default tells a missing attribute from
            // one that is present but empty.
            out[e.Attribute("Type") + "/" + key] = e.Attribute("BelongedGroup", "-");
        }
    return out;
}

// Two zone groups A and B with their equipment lists.
struct Zones {
    TGraphDocument doc;
    TGraphNode* zoneA;
    TGraphNode* zoneB;

    Zones() {
        zoneA = Zone("A", 800, 0);
        zoneB = Zone("B", 800, 160);
    }
    // Only names the list "EL_" + group; the list itself comes from List(). A test that never adds
    // it leaves the zone with a list name that leads nowhere, as group B in
    // ZoneConnectorsHaveOneEntryPerPort.
    TGraphNode* Zone(const std::string& group, int left, int top) {
        TGraphNode* z = Place(doc, "TControlledZoneEquipConfiguration", left, top);
        z->Data()->SetProp("ZoneGroupName", group);
        z->Data()->SetProp("ZoneEquipmentListName", "EL_" + group);
        z->Text = group;
        return z;
    }
    TGraphNode* Unit(std::string_view cls, const std::string& name, int left, int top) {
        TGraphNode* n = Place(doc, cls, left, top, 2, 2, true);
        n->Data()->SetName(name);
        n->Text = name;
        return n;
    }
    // Each name becomes four cells with the name in the second, so {"PTAC1", "ADU1"} gives eight
    // cells. Tests therefore pass just the names by which equipment is looked up.
    void List(const std::string& name, std::vector<std::string> typeNames) {
        std::vector<std::string> cells;
        for (const std::string& t : typeNames) cells.insert(cells.end(), {"Type", t, "1", "1"});
        AddObject(doc, "TZoneEquipmentList", name, cells);
    }
};

// A zone node names its equipment list, the list names equipment, and the equipment takes the
// zone's group. PTAC1 stands in EL_A and gets "A"; PTAC2 stands in no list and gets "N".
TEST(ZoneGroups, EquipmentIsFoundThroughTheZoneEquipmentLists) {
    Zones z;
    const std::string ptac = "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE";
    z.Unit(ptac, "PTAC1", 0, 0);
    z.Unit(ptac, "PTAC2", 0, 100);
    // Air terminals count by their air distribution unit, never by their own name.
    TGraphNode* t1 = z.Unit("TSingleDuct_VAV_NoReheat", "T1", 0, 200);
    t1->Data()->SetProp("AirDistributionUnitName", "ADU1");
    TGraphNode* t2 = z.Unit("TSingleDuct_VAV_NoReheat", "T2", 0, 300);
    t2->Data()->SetProp("AirDistributionUnitName", "ADU2");
    z.List("EL_A", {"PTAC1", "ADU1"});
    // Lists the terminal by its own name instead of "ADU2", so T2 must come out as "N".
    z.List("EL_B", {"T2"});
    auto b = Belonged(z.doc);
    EXPECT_EQ(b[ptac + "/PTAC1"], "A");
    EXPECT_EQ(b[ptac + "/PTAC2"], "N");
    EXPECT_EQ(b["TSingleDuct_VAV_NoReheat/T1"], "A");
    EXPECT_EQ(b["TSingleDuct_VAV_NoReheat/T2"], "N");
    EXPECT_EQ(b["TControlledZoneEquipConfiguration/A"], "A");
    EXPECT_EQ(b["TZoneEquipmentList/EL_A"], "A");
    EXPECT_EQ(b["TZoneEquipmentList/EL_B"], "B");
    // operator[] of the map creates an empty string for an unknown key, so "" here means the
    // element does not exist, whereas "-" would mean it exists without the attribute.
    EXPECT_EQ(b["TPlantLoop/L"], "");  // not present: other classes get nothing
}

// The expected text has one entry per port, in port order. The mixer has three inlets joined to
// zone A, zone B and nothing, hence "A,B,N"; the splitter has two outlets joined to T1 and
// nothing, hence "A,N".
TEST(ZoneGroups, ZoneConnectorsHaveOneEntryPerPort) {
    Zones z;
    // Links are attached to the nodes drawn before them.
    TGraphNode* mixer = Place(z.doc, "TZoneMixer", 1100, 0, 3, 1);
    mixer->Text = "ZM";
    TGraphNode* t1 = z.Unit("TSingleDuct_VAV_NoReheat", "T1", 400, 0);
    t1->Data()->SetProp("AirDistributionUnitName", "ADU1");
    z.List("EL_A", {"ADU1"});
    TGraphNode* splitter = Place(z.doc, "TZoneSplitter", 200, 400, 1, 2);
    splitter->Text = "ZS";
    Join(z.doc, z.zoneA, 0, mixer, 0);
    Join(z.doc, z.zoneB, 0, mixer, 1);
    Join(z.doc, splitter, 0, t1, 0);
    // Must come after the last Join: the connectors find their neighbours through the port links.
    // The ASSERT below makes sure that T1 has its link before any group is asked for.
    AttachLinksToPorts(z.doc);
    ASSERT_NE(t1->Inlets[0].Link, nullptr);
    // Asks for the group straight from the document, without any XML, and goes the same way
    // through ADU1 and EL_A.
    EXPECT_EQ(ZoneGroupOfNode(z.doc, *t1), "A");
    auto b = Belonged(z.doc);
    EXPECT_EQ(b["TZoneMixer/ZM"], "A,B,N");
    EXPECT_EQ(b["TZoneSplitter/ZS"], "A,N");
}

TEST(ZoneGroups, PlantSideFollowsBranchesToTheirFirstComponent) {
    Zones z;
    TGraphNode* fcu = z.Unit("TFanCoilUnit_4Pipe_FanCon", "FCU1", 0, 0);
    // This property ties the coil to the unit: EL_A lists FCU1, FCU1 owns FCU1_CCoil, and so a
    // branch that starts with that coil belongs to A.
    fcu->Data()->SetProp("UnitCoolingCoilName", "FCU1_CCoil");
    z.List("EL_A", {"FCU1"});
    TGraphNode* pump = Place(z.doc, "TPump_ConstantSpeed", 0, 400);
    pump->Data()->SetProp("PumpName", "P1");
    pump->Data()->SetProp("InletNode", "P1_In");
    pump->Data()->SetProp("OutletNode", "P1_Out");
    TGraphNode* mixer = Place(z.doc, "TMixer", 200, 400, 2, 1);
    mixer->Text = "M";
    Join(z.doc, pump, 0, mixer, 0);
    AttachLinksToPorts(z.doc);
    // A branch takes five cells per component: type, name, inlet, outlet and a last word. The coil
    // comes first and decides the group; the pump P1 comes second and leads the mixer to this
    // branch.
    AddObject(z.doc, "TBranch", "CoilBranch",
              {"Coil:Cooling:Water", "FCU1_CCoil", "C_In", "C_Out", "Active", "Pump:ConstantSpeed",
               "P1", "P1_In", "P1_Out", "Active"});
    AddObject(z.doc, "TBranch", "Plain", {"Pipe:Adiabatic", "Pipe9", "I", "O", "Passive"});
    AddObject(z.doc, "TBranch", "Empty");
    AddObject(z.doc, "TBranchList", "BL", {"Plain", "Missing", "CoilBranch"});
    auto b = Belonged(z.doc);
    // Inlet 0 goes over the pump to CoilBranch and its first component, the coil of group A. Inlet
    // 1 is not joined and gives "N".
    EXPECT_EQ(b["TMixer/M"], "A,N");
    EXPECT_EQ(b["TBranch/CoilBranch"], "A");
    EXPECT_EQ(b["TBranch/Plain"], "N");
    // A branch without components has no first one to follow, so it gets no attribute at all
    // rather than "N".
    EXPECT_EQ(b["TBranch/Empty"], "-");
    // A branch list has one entry per named branch, in list order. "Missing" matches no branch and
    // leaves its place empty, which keeps the later entries in position.
    EXPECT_EQ(b["TBranchList/BL"], "N,,A");
}

TEST(ZoneGroups, OutdoorAirNodesAndListsFollowZoneEquipmentPorts) {
    Zones z;
    const std::string erv = "TZoneHVAC_EnergyRecoveryVentilator";
    z.Unit(erv, "ERV_A", 0, 0)->Data()->SetProp("Supplyairinletnodename", "OA_A");
    z.Unit(erv, "ERV_B", 0, 200)->Data()->SetProp("Supplyairinletnodename", "OA_B");
    z.List("EL_A", {"ERV_A"});
    z.List("EL_B", {"ERV_B"});
    AddObject(z.doc, "TOutsideAirNode", "OA_B");
    AddObject(z.doc, "TOutsideAirNode", "OA_X");
    AddObject(z.doc, "TNodeList", "NL", {"OA_A", "OA_X"});
    // Each list answers from its own members.
    AddObject(z.doc, "TOutsideAirInletNodeList", "", {"OA_A", "OA_X"});
    AddObject(z.doc, "TOutsideAirInletNodeList", "", {"OA_B"});
    auto b = Belonged(z.doc);
    EXPECT_EQ(b["TOutsideAirNode/OA_B"], "B");
    EXPECT_EQ(b["TOutsideAirNode/OA_X"], "N");
    // A node list has a single answer, taken from its first node OA_A, although OA_X alone would
    // give "N". The inlet node lists below answer once per node instead, hence "A,N".
    EXPECT_EQ(b["TNodeList/NL"], "A");
    // These lists are found under their first node, since that is their first "Field" in the XML.
    EXPECT_EQ(b["TOutsideAirInletNodeList/OA_A"], "A,N");
    EXPECT_EQ(b["TOutsideAirInletNodeList/OA_B"], "B");
}

TEST(ZoneGroups, NodeListsGoToTheGroupsThatNameThemBeforeTheirFirstNodesEquipment) {
    // The terminals of both groups name their outlets alike, as the
    // terminals of one group's zones do anyway.
    Zones z;
    for (const auto& [group, top] :
         {std::pair{std::string("A"), 0}, std::pair{std::string("B"), 200}}) {
        TGraphNode* t = z.Unit("TSingleDuct_VAV_NoReheat", "T" + group, 0, top);
        t->Data()->SetProp("AirDistributionUnitName", "ADU" + group);
        t->Data()->SetProp("UnitAirOutletNode", "In Node");
        z.List("EL_" + group, {"ADU" + group});
    }
    z.zoneA->Data()->SetProp("ZoneAirInletNodes", "Inlets A");
    z.zoneB->Data()->SetProp("ZoneAirInletNodes", "Inlets B");
    // Set on B before A, while "A,B" is expected below: the order of the groups must not depend on
    // the order of these calls.
    z.zoneB->Data()->SetProp("ZoneAirExhaustNodes", "Both");
    z.zoneA->Data()->SetProp("ZoneAirExhaustNodes", "Both");
    // One node list, the nodes in it and the groups it should get. "Both" and "Loose" hold the
    // same node, which no equipment has, so only the naming by the zone nodes tells them apart.
    struct Case {
        const char* list;
        std::vector<std::string> nodes;
        const char* groups;
    } cases[] = {
        {"Inlets A", {"In Node"}, "A"},  // named by its own zone node, whatever its nodes
        {"Inlets B", {"In Node"}, "B"},
        {"Both", {"Elsewhere"}, "A,B"},   // named by both zone nodes
        {"Unnamed", {"In Node"}, "A,B"},  // no zone node names it: both groups' equipment
        {"Loose", {"Elsewhere"}, "N"},
    };
    for (const Case& c : cases) AddObject(z.doc, "TNodeList", c.list, c.nodes);
    auto b = Belonged(z.doc);
    for (const Case& c : cases)
        EXPECT_EQ(b[std::string("TNodeList/") + c.list], c.groups) << c.list;
}

}  // namespace
}  // namespace plenarium
