// Insertion, default names, linking and its node-name sharing, attaching
// loaded links.
#include "editor/core/linking.h"

#include <gtest/gtest.h>

#include "editor/core/editor_context.h"
#include "editor/core/name_integrity.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "node_rows.h"
#include "platform/ui/dialogs.h"

using namespace plenarium;
using namespace plenarium::testing;

namespace {

constexpr const char* kZone = "TControlledZoneEquipConfiguration";

TSystemData* AddRows(TGraphDocument& doc, Group g, const std::string& cls, const std::string& name,
                     std::vector<std::string> cells) {
    auto obj = CreateSystemData(cls, nullptr);
    obj->SetName(name);
    obj->Cells = std::move(cells);
    return doc.List(g).Add(std::move(obj));
}

TSystemData* AddController(TGraphDocument& doc, const std::string& sensor,
                           const std::string& actuator) {
    static const ClassCatalog catalog = [] {
        ClassCatalog c;
        c.Add({.name = "TTestController",
               .base = "TSystemData",
               .kind = DataKind::System,
               .nameProp = "Name",
               .props = {{"Name"}, {"SensorNode"}, {"ActuatorNode"}}});
        return c;
    }();
    auto obj = std::make_unique<TSystemData>(*catalog.Find("TTestController"));
    obj->SetProp("SensorNode", sensor);
    obj->SetProp("ActuatorNode", actuator);
    return doc.List(Group::Controllers).Add(std::move(obj));
}

}  // namespace

TEST(Insertion, DefaultNamesTakeTheFirstFreeNumber) {
    TGraphDocument doc;
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) names.push_back(InsertNodeAt(doc, {i * 160, 0}, kZone)->Text);
    EXPECT_EQ(names, (std::vector<std::string>{"ZoneGroup1", "ZoneGroup2", "ZoneGroup3"}));

    // a caption that differs only in letter case holds its number, as the
    // engine takes the two names for one
    doc.Objects.Items(1)->SetText("zonegroup2");
    EXPECT_EQ(InsertNodeAt(doc, {160, 160}, kZone)->Text, "ZoneGroup4");
}

// A renamed node keeps the port node names of its default name, so its
// number stays taken until it is deleted: two nodes sharing node names
// stop the engine. Classes sharing a prefix share those names too.
TEST(Insertion, DefaultNamesPassPortNamesStillInUse) {
    const std::pair<const char*, const char*> cases[] = {
        {kZone, kZone},
        {"TBoiler_Simple", "TBoiler_Simple"},
        {"TZoneMixer", "TZoneMixer"},
        {"TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE",
         "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE"},
        {"TDehumidifier_Desiccant_FanConCoil", "TDehumidifier_Desiccant_FanVarCoil"},
        {"TCoil_Electric_Heating", "TCoil_Gas_Heating"},
    };
    for (const auto& [cls, next] : cases) {
        SCOPED_TRACE(next);
        TGraphDocument doc;
        TGraphNode* first = InsertNodeAt(doc, {0, 0}, cls);
        const std::string prefixed = first->Text;
        const std::string prefix = prefixed.substr(0, prefixed.size() - 1);
        first->SetText("Lobby");
        if (first->Data()) first->Data()->SetName("Lobby");
        TGraphNode* second = InsertNodeAt(doc, {0, 160}, next);
        EXPECT_EQ(second->Text, prefix + "2");
        for (const auto* ports : {&first->Inlets, &first->Outlets, &first->Internals})
            for (const TNode& p : *ports)
                for (const auto* others : {&second->Inlets, &second->Outlets, &second->Internals})
                    for (const TNode& q : *others)
                        EXPECT_NE(first->PortNodeName(p), second->PortNodeName(q));
        for (size_t i = 0; i < first->SubNameProps().size(); ++i)
            EXPECT_NE(first->SubName(i), second->SubName(i));
        // deleting the renamed node frees the number
        first->SetState(osDeleting);
        EXPECT_EQ(InsertNodeAt(doc, {0, 320}, cls)->Text, prefix + "1");
    }
}

TEST(Insertion, ZoneNodeLayoutNamesAndState) {
    TGraphDocument doc;
    int inserted = 0;
    doc.OnObjectsChange = [&](TGraphObject*, TGraphObjectList::Action a) {
        inserted += a == TGraphObjectList::Added;
    };
    TGraphNode* zone = InsertNodeAt(doc, {160, 96}, kZone);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(inserted, 1);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(zone->State, osIdle);
    EXPECT_TRUE(zone->Selected);
    EXPECT_EQ(zone->Width, 64);
    EXPECT_EQ(zone->Height, 64);
    EXPECT_EQ(zone->LR, 1);
    ASSERT_EQ(zone->InNum(), 3);
    ASSERT_EQ(zone->OutNum(), 1);
    EXPECT_EQ(zone->InternalNum(), 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(zone->Inlets[k].X, 160 + 5 * 16);
        EXPECT_EQ(zone->Inlets[k].Y, 96 + (k + 1) * 16);
        EXPECT_EQ(zone->Inlets[k].Medium, mdAir);
        EXPECT_EQ(zone->Inlets[k].PortName, "ZoneAirInletNodes");
    }
    EXPECT_EQ(zone->Outlets[0].X, 160 - 16);
    EXPECT_EQ(zone->Outlets[0].Y, 96 + 32);
    EXPECT_EQ(zone->PortColors, (std::vector<TColor>(3, RGB(128, 0, 128))));

    const TDeviceData& d = *zone->Data();
    EXPECT_EQ(d.ClassName(), "DControlledZoneEquipConfiguration");
    EXPECT_EQ(d.GetProp("ZoneGroupName"), "ZoneGroup1");
    EXPECT_EQ(d.GetProp("ZoneAirInletNodes"), "ZoneGroup1_ZoneAirInletNodes");
    EXPECT_EQ(d.GetProp("ZoneReturnAirNodeName"), "ZoneGroup1_ZoneReturnAirNodeName");
    for (const char* empty : {"ZoneEquipmentListName", "ZoneAirExhaustNodes", "ZoneAirNodeName"})
        EXPECT_EQ(d.GetProp(empty), "") << empty;
    EXPECT_TRUE(d.ZoneNames.empty());

    // Rotated: inlets on the left, the outlet on the right.
    zone->SetLR(-2);
    EXPECT_EQ(zone->Inlets[0].X, 160 - 16);
    EXPECT_EQ(zone->Outlets[0].X, 160 + 80);
}

TEST(Insertion, LoadedNodesAndSpecialClasses) {
    TGraphDocument doc;
    int notified = 0;
    doc.OnObjectsChange = [&](TGraphObject*, TGraphObjectList::Action) { ++notified; };
    // loading: no notification, no default name, the stored orientation applied
    TGraphNode* loaded = CreateNode(doc, kZone, osLoading, {32, 32, 2});
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(loaded->Text, "");
    EXPECT_EQ(loaded->Data()->GetProp("ZoneAirInletNodes"), "");
    EXPECT_EQ(loaded->Inlets[0].X, 32 - 16);
    EXPECT_FALSE(doc.Modified);

    // a placeholder never joins the document
    EXPECT_EQ(CreateNode(doc, "TPlantLoadProfile", osInserting, {}), nullptr);
    EXPECT_EQ(doc.Objects.Count(), 1);
    EXPECT_THROW(CreateNode(doc, "TNoSuchClass", osInserting, {}), ClassNotFound);
    EXPECT_THROW(CreateNode(doc, "TAirLink", osInserting, {}), std::invalid_argument);
    // a class lookup ignores case
    EXPECT_EQ(CreateNode(doc, "tcontrolledzoneequipconfiguration", osLoading, {})->ClassName(),
              kZone);
}

TEST(Insertion, ConnectorsNameTheirPortsThemselves) {
    TGraphDocument doc;
    TGraphNode* mixer = NewRow(doc, "TZoneMixer", {160, 160, 0, 2, 2});
    EXPECT_TRUE(mixer->IsConnector());
    EXPECT_EQ(mixer->Data(), nullptr);
    EXPECT_EQ(mixer->Text, "ZoneMixer1");
    EXPECT_EQ(mixer->LR, 0);
    EXPECT_EQ(mixer->Height, 16);
    ASSERT_EQ(mixer->InNum(), 2);
    EXPECT_EQ(mixer->Inlets[0].PortName, "ZoneMixer1_InletNode1");
    EXPECT_EQ(mixer->Inlets[1].PortName, "ZoneMixer1_InletNode2");
    EXPECT_EQ(mixer->Outlets[0].PortName, "ZoneMixer1_OutletNode");
    // LR 0: inlets at (3, 0) and (3, 1), the outlet at (-1, 1)
    EXPECT_EQ((TPoint{mixer->Inlets[0].X, mixer->Inlets[0].Y}), (TPoint{208, 160}));
    EXPECT_EQ((TPoint{mixer->Inlets[1].X, mixer->Inlets[1].Y}), (TPoint{208, 176}));
    EXPECT_EQ((TPoint{mixer->Outlets[0].X, mixer->Outlets[0].Y}), (TPoint{144, 176}));

    TGraphNode* splitter = NewRow(doc, "TMySplitter", {320, 160, 0, 2, 3});
    EXPECT_EQ(splitter->Inlets[0].PortName, "Splitter1_InletNode");
    EXPECT_EQ(splitter->Outlets[2].PortName, "Splitter1_OutletNode3");

    // a compound unit names its sub-components after itself
    TGraphNode* coil = NewCoil(doc, 0, 320);
    EXPECT_EQ(coil->Data()->GetProp("FanName"), "Coil1_Fan");
    EXPECT_EQ(coil->Data()->GetProp("BetweenNode"), "Coil1_BetweenNode");  // internal port
}

TEST(Linking, RulesByMediaAndNodes) {
    platform::ui::ScopedScriptedDialogs scripted;
    TGraphDocument doc;
    TGraphNode* a = NewCoil(doc, 0, 0);
    TGraphNode* b = NewCoil(doc, 320, 0);
    TGraphNode* mixer = NewRow(doc, "TZoneMixer", {0, 320, 0, 2, 2});
    TGraphNode* splitter = NewRow(doc, "TMySplitter", {320, 320, 0, 2, 2});
    const std::string invalid = Editor().MsgInvalidLink;
    ASSERT_EQ(invalid, "Invalid Link");

    struct Case {
        const char* what;
        TGraphNode* from;
        int out;
        TGraphNode* to;
        int in;
        const char* linkClass;  // null: refused
        bool message;
    };
    const Case cases[] = {
        {"air outlet to hot-water inlet", a, 0, b, 1, nullptr, true},
        {"two connectors", mixer, 0, splitter, 0, nullptr, true},
        {"two ports of one node", a, 0, a, 0, nullptr, false},
        {"inlet naming no property", a, 0, b, 3, nullptr, true},
        {"port index out of range", a, 5, b, 0, nullptr, false},
        {"chilled water to any water", a, 1, b, 2, "TGraphLink", false},
        {"air to air", a, 0, b, 0, "TAirLink", false},
        {"occupied outlet", a, 0, splitter, 0, nullptr, false},
        {"device to connector", b, 0, mixer, 0, "TAirLink", false},
    };
    for (const Case& c : cases) {
        scripted.dialogs.shown.clear();
        int before = doc.Objects.Count();
        TGraphLink* link = LinkPorts(doc, c.from, c.out, c.to, c.in, {});
        if (c.linkClass) {
            ASSERT_NE(link, nullptr) << c.what;
            EXPECT_EQ(link->ClassName(), c.linkClass) << c.what;
            EXPECT_TRUE(link->Selected);
            EXPECT_EQ(link->State, osIdle);
            EXPECT_EQ(c.from->Outlets[c.out].Link, link);
            EXPECT_EQ(c.to->Inlets[c.in].Link, link);
            EXPECT_EQ(doc.Objects.Count(), before + 1) << c.what;
        } else {
            EXPECT_EQ(link, nullptr) << c.what;
            EXPECT_EQ(doc.Objects.Count(), before) << c.what;
        }
        EXPECT_EQ(scripted.dialogs.Texts(),
                  c.message ? std::vector<std::string>{invalid} : std::vector<std::string>{})
            << c.what;
    }
    // the water link is black, the air link purple, both width 2
    auto* water = static_cast<TGraphLink*>(a->Outlets[1].Link);
    EXPECT_EQ(water->Pen.Color, RGB(0, 0, 0));
    EXPECT_EQ(water->Pen.Width, 2);
    EXPECT_EQ(a->Outlets[0].Link->Pen.Color, RGB(128, 0, 128));
    // a link with a connector end shares no name
    EXPECT_EQ(b->Data()->GetProp("AirOutletNode"), "Coil2_AirOutletNode");
}

// Air and water links between two devices alike: one node name, the
// upstream outlet's; deleting the link gives the inlet its own back.
TEST(Linking, DeviceLinksShareTheUpstreamNameAndGiveItBackOnDelete) {
    struct Case {
        const char* what;
        int outlet, inlet;
        const char* outletProp;
        const char* inletProp;
        const char* linkClass;
    };
    const Case cases[] = {
        {"air", 0, 0, "AirOutletNode", "AirInletNode", "TAirLink"},
        {"water", 1, 2, "ChilledWaterOutletNode", "AnyWaterInletNode", "TGraphLink"},
    };
    for (const Case& c : cases) {
        platform::ui::ScopedScriptedDialogs scripted;
        TGraphDocument doc;
        TGraphNode* fan = NewCoil(doc, 0, 0);     // Coil1
        TGraphNode* coil = NewCoil(doc, 320, 0);  // Coil2
        const std::string up = std::string("Coil1_") + c.outletProp;
        const std::string old = std::string("Coil2_") + c.inletProp;
        // two branches list the coil's inlet, one of them twice
        TSystemData* b1 = AddRows(doc, Group::Branches, "TBranch", "B1",
                                  {"Coil", "Coil2", old, "x", "", "Coil", "Other", "y", old, ""});
        TSystemData* b2 =
            AddRows(doc, Group::Branches, "TBranch", "B2", {"Coil", "Coil2", old, "z", ""});
        TSystemData* nodes = AddRows(doc, Group::NodeLists, "TNodeList", "NL", {old, "k", old});
        TSystemData* ctrl = AddController(doc, old, old);

        TGraphLink* link = LinkPorts(doc, fan, c.outlet, coil, c.inlet, {});
        ASSERT_NE(link, nullptr) << c.what;
        EXPECT_EQ(link->ClassName(), c.linkClass);
        EXPECT_EQ(coil->Data()->GetProp(c.inletProp), up) << c.what;
        EXPECT_EQ(b1->Cells[2], up) << c.what;
        EXPECT_EQ(b1->Cells[8], up) << c.what;
        EXPECT_EQ(b2->Cells[2], up) << c.what;
        EXPECT_EQ(nodes->Cells, (std::vector<std::string>{up, "k", up}))  // every one
            << c.what;
        EXPECT_EQ(ctrl->GetProp("SensorNode"), up) << c.what;
        EXPECT_EQ(ctrl->GetProp("ActuatorNode"), up) << c.what;
        EXPECT_TRUE(scripted.dialogs.shown.empty()) << c.what;

        // Deleting it: the coil and the last inlet cell of each branch that
        // held the shared name get "<coil name>_<inlet property>"; an outlet
        // cell keeps it, as the upstream outlet does, and so do the other lists.
        link->SetState(osDeleting);
        EXPECT_EQ(coil->Data()->GetProp(c.inletProp), old) << c.what;
        EXPECT_EQ(b1->Cells[2], old) << c.what;
        EXPECT_EQ(b1->Cells[8], up) << c.what;
        EXPECT_EQ(b2->Cells[2], old) << c.what;
        EXPECT_EQ(nodes->Cells[2], up) << c.what;
        EXPECT_FALSE(fan->HasLinks()) << c.what;
        EXPECT_FALSE(coil->HasLinks()) << c.what;
    }
}

// An outlet linked onto an inlet where outdoor air enters (an outdoor-air
// mixer's, declared by an outdoor-air inlet list, by a node list such a list
// names, or by an outdoor-air node) does not become an outdoor-air node: the
// declaration and the outdoor-air controller's actuator keep naming where
// the outdoor air enters, which moves up the stream to the heat exchanger's
// supply inlet, or to the inlet of the coil feeding that. Declared there
// already, it is declared once. A water link leaves the declaration naming
// no port.
TEST(Linking, AnOutletLinkedOntoAnOutdoorAirInletDoesNotBecomeOneTheDeclarationMovesUpstream) {
    enum class Declared { InletList, NodeList, OutdoorNode };
    struct Case {
        const char* what;
        Declared by;
        bool coilBefore;     // a coil feeds the exchanger's supply inlet
        bool entryDeclared;  // the exchanger's supply inlet is declared too
    };
    const Case cases[] = {
        {"inlet list", Declared::InletList, false, false},
        {"node list", Declared::NodeList, false, false},
        {"outdoor-air node", Declared::OutdoorNode, false, false},
        {"through a coil", Declared::InletList, true, false},
        {"entry declared already", Declared::InletList, false, true},
    };
    const std::string oa = "OA Inlet Node";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ui::ScopedScriptedDialogs scripted;
        TGraphDocument doc;
        TGraphNode* mixer = InsertNodeAt(doc, {640, 0}, "TOutsideAirMixer");
        TGraphNode* hx = InsertNodeAt(doc, {320, 0}, "THeatExchanger_AirToAir_Generic");
        ASSERT_TRUE(mixer && hx);
        mixer->Data()->SetProp("OutsideAirStreamNode", oa);
        const std::string supplyIn = hx->Data()->GetProp("SupplyAirInletNodeName");
        std::vector<std::string> declared{oa};
        if (c.entryDeclared) declared.push_back(supplyIn);
        TSystemData* list = nullptr;
        TSystemData* node = nullptr;
        if (c.by == Declared::OutdoorNode) {
            node = AddRows(doc, Group::OutsideAirNodes, "TOutsideAirNode", oa, {});
            declared.erase(declared.begin());
        }
        if (c.by == Declared::NodeList)
            list = AddRows(doc, Group::NodeLists, "TNodeList", "OA Nodes", declared);
        TSystemData* inlets =
            AddRows(doc, Group::OutsideAirInletNodeLists, "TOutsideAirInletNodeList", "",
                    c.by == Declared::NodeList ? std::vector<std::string>{"OA Nodes"} : declared);
        if (c.by == Declared::InletList) list = inlets;
        auto controller = CreateSystemData("TController_OutsideAir", nullptr);
        controller->SetProp("ActuatorNodeName", oa);
        TSystemData* actuator = doc.List(Group::Controllers).Add(std::move(controller));
        TGraphNode* entry = hx;
        if (c.coilBefore) {
            entry = InsertNodeAt(doc, {0, 0}, "TCoil_Electric_Heating");
            ASSERT_NE(LinkPorts(doc, entry, 0, hx, 0, {}), nullptr);
        }
        const std::string entryProp = c.coilBefore ? "CoilAirInletNode" : "SupplyAirInletNodeName";
        const std::string supplyOut = hx->Data()->GetProp("SupplyAirOutletNodeName");

        ASSERT_NE(LinkPorts(doc, hx, 0, mixer, 1, {}), nullptr);
        EXPECT_EQ(mixer->Data()->GetProp("OutsideAirStreamNode"), supplyOut);
        EXPECT_FALSE(IsOutdoorAirNode(doc, supplyOut));
        const std::string at = c.entryDeclared ? supplyIn : oa;
        EXPECT_EQ(entry->Data()->GetProp(entryProp), at);
        EXPECT_TRUE(IsOutdoorAirNode(doc, at));
        EXPECT_EQ(actuator->GetProp("ActuatorNodeName"), at);
        if (node) {
            EXPECT_EQ(node->Name(), at);
        }
        if (list) {
            EXPECT_EQ(list->Cells, std::vector<std::string>{at});
        }
        EXPECT_TRUE(scripted.dialogs.shown.empty());
    }

    // Water: the chiller's condenser inlet takes the pump's outlet, which
    // the outdoor-air node does not follow.
    TGraphDocument doc;
    TGraphNode* pump = InsertNodeAt(doc, {0, 0}, "TPump_ConstantSpeed");
    TGraphNode* chiller = InsertNodeAt(doc, {320, 0}, "TChiller_Electric");
    ASSERT_TRUE(pump && chiller);
    const std::string condenser = chiller->PortNodeName(chiller->Inlets[1]);
    TSystemData* node = AddRows(doc, Group::OutsideAirNodes, "TOutsideAirNode", condenser, {});
    ASSERT_NE(LinkPorts(doc, pump, 0, chiller, 1, {}), nullptr);
    EXPECT_EQ(chiller->PortNodeName(chiller->Inlets[1]), pump->PortNodeName(pump->Outlets[0]));
    EXPECT_EQ(node->Name(), condenser);
    EXPECT_FALSE(IsOutdoorAirNode(doc, pump->PortNodeName(pump->Outlets[0])));
}

// A branch that lists only the upstream device (a supply fan linked straight
// to a terminal outside every branch) keeps the fan's outlet when the link
// goes: the fan still holds that name.
TEST(Linking, DeletingALinkLeavesTheUpstreamOutletInItsBranch) {
    TGraphDocument doc;
    TGraphNode* fan = NewCoil(doc, 0, 0);
    TGraphNode* terminal = NewCoil(doc, 320, 0);
    TSystemData* branch =
        AddRows(doc, Group::Branches, "TBranch", "Supply",
                {"Coil", "Coil1", "Coil1_AirInletNode", "Coil1_AirOutletNode", ""});
    TGraphLink* link = LinkPorts(doc, fan, 0, terminal, 0, {});
    ASSERT_NE(link, nullptr);
    link->SetState(osDeleting);
    EXPECT_EQ(terminal->Data()->GetProp("AirInletNode"), "Coil2_AirInletNode");
    EXPECT_EQ(fan->Data()->GetProp("AirOutletNode"), "Coil1_AirOutletNode");
    EXPECT_EQ(branch->Cells[3], "Coil1_AirOutletNode");
}

// A component linked in between two that follow each other on an air loop's
// branch stands there on the branch, whichever link comes first, with the
// control type of the row after it; the fan's inlet row and a mixed-air
// setpoint manager's fan inlet name its outlet. Linked on one side only, it
// is on no branch.
TEST(Linking, AComponentLinkedInBetweenTwoOfABranchStandsThereOnIt) {
    auto in = [](const TGraphNode* n) { return n->PortNodeName(n->Inlets[0]); };
    auto out = [](const TGraphNode* n) { return n->PortNodeName(n->Outlets[0]); };
    for (const bool outletFirst : {false, true}) {
        SCOPED_TRACE(outletFirst ? "outlet linked first" : "inlet linked first");
        TGraphDocument doc;
        doc.Names.Set(NameArea::Classes, 0, "TCoil_Electric_Heating");
        doc.Names.Set(NameArea::Types, 0, "Coil:Heating:Electric");
        TGraphNode* coil = InsertNodeAt(doc, {0, 0}, "TCoil_Electric_Heating");
        TGraphNode* fan = InsertNodeAt(doc, {640, 0}, "TFan_Simple_VariableVolume");
        ASSERT_TRUE(coil && fan);
        TGraphLink* link = LinkPorts(doc, coil, 0, fan, 0, {});
        ASSERT_NE(link, nullptr);
        const std::vector<std::string> coilRow = {"Coil:Heating:Electric", coil->DataName(),
                                                  in(coil), out(coil), "PASSIVE"};
        std::vector<std::string> cells = coilRow;
        for (const std::string& cell : {std::string("Fan:VariableVolume"), fan->DataName(), in(fan),
                                        out(fan), std::string("Passive")})
            cells.push_back(cell);
        TSystemData* branch = AddRows(doc, Group::Branches, "TBranch", "Main", cells);
        auto made = CreateSystemData("TSetPointManager_MixedAir", nullptr);
        made->SetProp("FanInletNodeName", out(coil));
        made->SetProp("FanOutletNodeName", out(fan));
        TSystemData* manager = doc.List(Group::SetPointManagers).Add(std::move(made));

        link->SetState(osDeleting);
        TGraphNode* added = InsertNodeAt(doc, {320, 0}, "TCoil_Electric_Heating");
        ASSERT_NE(added, nullptr);
        if (outletFirst) {
            ASSERT_NE(LinkPorts(doc, added, 0, fan, 0, {}), nullptr);
            EXPECT_EQ(branch->Cells.size(), 10u);
        }
        ASSERT_NE(LinkPorts(doc, coil, 0, added, 0, {}), nullptr);
        if (!outletFirst) {
            EXPECT_EQ(branch->Cells.size(), 10u);
            ASSERT_NE(LinkPorts(doc, added, 0, fan, 0, {}), nullptr);
        }
        std::vector<std::string> want = coilRow;
        for (const std::string& cell :
             {std::string("Coil:Heating:Electric"), added->DataName(), out(coil), out(added),
              std::string("Passive"), std::string("Fan:VariableVolume"), fan->DataName(),
              out(added), out(fan), std::string("Passive")})
            want.push_back(cell);
        EXPECT_EQ(branch->Cells, want);
        EXPECT_EQ(in(fan), out(added));
        EXPECT_EQ(manager->GetProp("FanInletNodeName"), out(added));
        EXPECT_EQ(manager->GetProp("FanOutletNodeName"), out(fan));
    }
}

// The zone node's three inlets share ZoneAirInletNodes. A second unit
// linked into the zone keeps the first one's node there: a zone inlet
// naming a node list (in any letter case) gets the new node added; one that
// another link feeds becomes a node list of both. Nothing the first link
// named is renamed: a list holding its node, a manager naming the zone's
// list, the zone's exhaust list. Deleting a link takes its node out of the
// list again.
TEST(Linking, ASecondUnitLinkedIntoAZoneKeepsTheFirst) {
    struct Case {
        const char* what;
        const char* inlets;  // the zone's inlet field before; empty: fed by the first link
        std::vector<std::string> list;  // the node list "Inlets" before
        bool firstLinked;               // the first unit feeds the zone through a link
    };
    const Case cases[] = {
        {"one link's node", "", {}, true},
        {"a node list", "Inlets", {"Coil1_AirOutletNode"}, true},
        {"a node list in other letter case", "INLETS", {"Coil1_AirOutletNode"}, true},
        {"a node list no link feeds", "Inlets", {"Coil1_AirOutletNode"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ui::ScopedScriptedDialogs scripted;
        TGraphDocument doc;
        TGraphNode* first = NewCoil(doc, 0, 0);     // Coil1
        TGraphNode* second = NewCoil(doc, 0, 320);  // Coil2
        TGraphNode* zone = InsertNodeAt(doc, {640, 0}, kZone);
        ASSERT_NE(zone, nullptr);
        ASSERT_EQ(zone->Inlets[0].PortName, zone->Inlets[1].PortName);
        zone->Data()->SetProp("ZoneAirExhaustNodes", "Exhausts");
        TSystemData* exhausts =
            AddRows(doc, Group::NodeLists, "TNodeList", "Exhausts", {"Coil1_AirInletNode"});
        TSystemData* nodes =
            AddRows(doc, Group::NodeLists, "TNodeList", "NL", {"Coil1_AirOutletNode"});
        TSystemData* inlets = c.list.empty()
                                  ? nullptr
                                  : AddRows(doc, Group::NodeLists, "TNodeList", "Inlets", c.list);
        auto manager = CreateSystemData("TSetPointManager_Schedule", nullptr);
        manager->SetProp("NameOfTheSetPointNodeOrNodeList", c.inlets);
        TSystemData* setpoints = doc.List(Group::SetPointManagers).Add(std::move(manager));
        TGraphLink* one = c.firstLinked ? LinkPorts(doc, first, 0, zone, 0, {}) : nullptr;
        EXPECT_EQ(one != nullptr, c.firstLinked);
        if (*c.inlets) zone->Data()->SetProp("ZoneAirInletNodes", c.inlets);

        TGraphLink* two = LinkPorts(doc, second, 0, zone, 1, {});
        ASSERT_NE(two, nullptr);
        const std::vector<std::string> both{"Coil1_AirOutletNode", "Coil2_AirOutletNode"};
        const std::string named = zone->Data()->GetProp("ZoneAirInletNodes");
        if (inlets) {
            EXPECT_EQ(named, c.inlets);
            EXPECT_EQ(inlets->Cells, both);
        } else {
            EXPECT_EQ(named, "ZoneGroup1_Inlet Nodelist");
            ASSERT_EQ(doc.List(Group::NodeLists).Count(), 3);
            inlets = doc.List(Group::NodeLists).GetItem(2);
            EXPECT_EQ(inlets->Name(), named);
            EXPECT_EQ(inlets->Cells, both);
        }
        EXPECT_EQ(second->Data()->GetProp("AirOutletNode"), "Coil2_AirOutletNode");
        EXPECT_EQ(nodes->Cells, std::vector<std::string>{"Coil1_AirOutletNode"});
        EXPECT_EQ(exhausts->Cells, std::vector<std::string>{"Coil1_AirInletNode"});
        EXPECT_EQ(zone->Data()->GetProp("ZoneAirExhaustNodes"), "Exhausts");
        EXPECT_EQ(setpoints->GetProp("NameOfTheSetPointNodeOrNodeList"), c.inlets);
        two->SetState(osDeleting);
        EXPECT_EQ(inlets->Cells, std::vector<std::string>{"Coil1_AirOutletNode"});
        EXPECT_EQ(zone->Data()->GetProp("ZoneAirInletNodes"), named);
        ASSERT_NE(LinkPorts(doc, second, 0, zone, 2, {}), nullptr);
        EXPECT_EQ(inlets->Cells, both);
        if (one) {
            one->SetState(osDeleting);
            EXPECT_EQ(inlets->Cells, std::vector<std::string>{"Coil2_AirOutletNode"});
        } else {
            // a unit the list holds already is listed once
            ASSERT_NE(LinkPorts(doc, first, 0, zone, 0, {}), nullptr);
            EXPECT_EQ(inlets->Cells, both);
        }
        EXPECT_TRUE(scripted.dialogs.shown.empty());
    }
}

// Two links into the zone's inlets as an older project holds them, the
// zone naming the last one's node: deleting one leaves the name of the link
// that still feeds the zone.
TEST(Linking, DeletingOneOfTwoLinksIntoOneNodeLeavesTheOther) {
    TGraphDocument doc;
    TGraphNode* first = NewCoil(doc, 0, 0);
    TGraphNode* second = NewCoil(doc, 0, 320);
    TGraphNode* zone = InsertNodeAt(doc, {640, 0}, kZone);
    ASSERT_NE(zone, nullptr);
    TGraphLink* one = LinkPorts(doc, first, 0, zone, 0, {});
    TGraphLink* two = CreateLink(doc, "TAirLink", osLoading, {{0, 0}, {16, 0}});
    two->FromNode = second;
    two->ToNode = zone;
    two->ToPort = 1;
    second->Outlets[0].Link = two;
    zone->Inlets[1].Link = two;
    two->SetState(osIdle);
    zone->Data()->SetProp("ZoneAirInletNodes", "Coil2_AirOutletNode");
    two->SetState(osDeleting);
    EXPECT_EQ(zone->Data()->GetProp("ZoneAirInletNodes"), "Coil1_AirOutletNode");
    one->SetState(osDeleting);
    EXPECT_EQ(zone->Data()->GetProp("ZoneAirInletNodes"), "ZoneGroup1_ZoneAirInletNodes");
}

// The direct-air and purchased-air units hold one node name for both ports:
// whichever link changes it, the device linked on the other side follows, so
// the two ends of that link keep naming one node. A zone naming a node list
// keeps it, the unit's row of the list following.
TEST(Linking, AOneNodeUnitCarriesItsNameToItsOtherLink) {
    for (const char* cls : {"TDirectAir", "TPurchasedAir"})
        for (const bool listed : {false, true}) {
            SCOPED_TRACE(std::string(cls) + (listed ? " into a node list" : ""));
            platform::ui::ScopedScriptedDialogs scripted;
            TGraphDocument doc;
            TGraphNode* coil = NewCoil(doc, 0, 0);  // Coil1
            TGraphNode* unit = InsertNodeAt(doc, {320, 0}, cls);
            TGraphNode* zone = InsertNodeAt(doc, {640, 0}, kZone);
            ASSERT_TRUE(unit && zone);
            const std::string own = unit->Text + "_ZoneSupplyAirNodeName";
            TSystemData* list = nullptr;
            if (listed) {
                list = AddRows(doc, Group::NodeLists, "TNodeList", "Inlets", {"Other Unit Outlet"});
                zone->Data()->SetProp("ZoneAirInletNodes", "Inlets");
            }
            auto unitNode = [&] { return unit->Data()->GetProp("ZoneSupplyAirNodeName"); };
            // What feeds the zone: its inlet field, or the list's last row.
            auto fed = [&] {
                return list ? list->Cells.back() : zone->Data()->GetProp("ZoneAirInletNodes");
            };

            ASSERT_NE(LinkPorts(doc, unit, 0, zone, 0, {}), nullptr);
            EXPECT_EQ(fed(), own);
            TGraphLink* in = LinkPorts(doc, coil, 0, unit, 0, {});
            ASSERT_NE(in, nullptr);
            EXPECT_EQ(unitNode(), "Coil1_AirOutletNode");
            EXPECT_EQ(fed(), "Coil1_AirOutletNode");
            in->SetState(osDeleting);
            EXPECT_EQ(unitNode(), own);
            EXPECT_EQ(fed(), own);
            if (list) {
                EXPECT_EQ(zone->Data()->GetProp("ZoneAirInletNodes"), "Inlets");
                EXPECT_EQ(list->Cells, (std::vector<std::string>{"Other Unit Outlet", own}));
            }
            EXPECT_TRUE(scripted.dialogs.shown.empty());
        }
}

TEST(Linking, BlankNamesAreNeverRenamed) {
    TGraphDocument doc;
    TGraphNode* fan = NewCoil(doc, 0, 0);
    TGraphNode* coil = NewCoil(doc, 320, 0);
    TSystemData* branch = AddRows(doc, Group::Branches, "TBranch", "B", {"Coil", "", "", "", ""});
    TSystemData* oa = AddRows(doc, Group::OutsideAirNodes, "TOutsideAirNode", "", {});

    // a blank downstream name: the inlet takes the upstream name, no blank cell changes
    coil->Data()->SetProp("AirInletNode", "");
    TGraphLink* link = LinkPorts(doc, fan, 0, coil, 0, {});
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(coil->Data()->GetProp("AirInletNode"), "Coil1_AirOutletNode");
    EXPECT_EQ(branch->Cells, (std::vector<std::string>{"Coil", "", "", "", ""}));
    EXPECT_EQ(oa->Name(), "");

    // a blank upstream name: nothing is shared and nothing renamed
    link->SetState(osDeleting);
    fan->Data()->SetProp("AirOutletNode", "");
    branch->Cells[2] = "Coil2_AirInletNode";
    ASSERT_NE(LinkPorts(doc, fan, 0, coil, 0, {}), nullptr);
    EXPECT_EQ(coil->Data()->GetProp("AirInletNode"), "Coil2_AirInletNode");
    EXPECT_EQ(branch->Cells[2], "Coil2_AirInletNode");

    RenameNodeName(doc, "", "X");
    RenameNodeName(doc, "Coil2_AirInletNode", "");
    EXPECT_EQ(branch->Cells, (std::vector<std::string>{"Coil", "", "Coil2_AirInletNode", "", ""}));
}

TEST(Linking, LoadedLinksAttachAtExactPortPositions) {
    TGraphDocument doc;
    auto load = [&](int left, int top) {
        TGraphNode* n = NewRow(doc, "TTestCoil", {left, top}, osLoading);
        n->SetState(osIdle);
        return n;
    };
    TGraphNode* a = load(0, 0);      // air outlet (80, 16)
    TGraphNode* b = load(320, 0);    // air inlet (304, 16)
    TGraphNode* c = load(320, 160);  // air inlet (304, 176)
    TGraphLink* exact = CreateLink(doc, "TAirLink", osLoading, {{80, 16}, {200, 16}, {304, 16}});
    TGraphLink* off = CreateLink(doc, "TAirLink", osLoading, {{81, 16}, {303, 176}});
    // two links ending at one inlet: the later one keeps it
    TGraphLink* first = CreateLink(doc, "TGraphLink", osLoading, {{0, 0}, {304, 176}});
    TGraphLink* second = CreateLink(doc, "THotWaterLink", osLoading, {{5, 5}, {304, 176}});
    AttachLinksToPorts(doc);

    EXPECT_EQ(exact->FromNode, a);
    EXPECT_EQ(exact->ToNode, b);
    EXPECT_EQ(exact->FromPort, 0);
    EXPECT_EQ(exact->ToPort, 0);
    EXPECT_EQ(b->Inlets[0].Link, exact);
    EXPECT_EQ(a->Outlets[0].Link, exact);
    EXPECT_EQ(off->FromNode, nullptr);  // one pixel off the outlet
    EXPECT_EQ(off->ToNode, nullptr);    // and off the inlet
    EXPECT_EQ(c->Inlets[0].Link, second);
    EXPECT_EQ(first->ToNode, nullptr);
    EXPECT_EQ(second->ToNode, c);
    EXPECT_EQ(second->FromNode, nullptr);
    EXPECT_EQ(FindPortAt(*b, PortSide::Inlets, 304, 16), 0);
    EXPECT_EQ(FindPortAt(*b, PortSide::Outlets, 304, 16), -1);

    // an unattached link is not hit and keeps its points
    EXPECT_EQ(first->HitTest(100, 100).Code, htNone);
    EXPECT_THROW(CreateLink(doc, "TAirLink", osLoading, {{1, 1}}), std::invalid_argument);
    EXPECT_THROW(CreateLink(doc, "TAirLink", osLoading, std::vector<TPoint>(12)),
                 std::invalid_argument);
    // a first point at X = 0 is an ordinary point
    EXPECT_EQ(first->Points.size(), 2u);
}
