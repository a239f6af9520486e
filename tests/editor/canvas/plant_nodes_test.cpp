// Node classes of the plant families and the connectors: default names and
// the constructor quirks, port layouts, orientation rules (pipes in four
// directions, the tempering valve flipped top-bottom, connectors by count),
// link rules by medium, regions, and every symbol painted.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "editor/canvas/painters.h"
#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/linking.h"
#include "editor/core/node_factory.h"
#include "platform/ui/dialogs.h"

using namespace plenarium;

namespace {

TPoint At(const TNode& port) { return {port.X, port.Y}; }

TGraphNode* Insert(TGraphDocument& doc, std::string_view cls, int x = 160, int y = 160) {
    TGraphNode* node = InsertNodeAt(doc, {x, y}, cls);
    if (!node) throw std::logic_error("no node for " + std::string(cls));
    return node;
}

// A node as the project reader makes it: loaded, then the stored orientation.
TGraphNode* Load(TGraphDocument& doc, std::string_view cls, int x, int y, int lr, int in = 2,
                 int out = 2) {
    TGraphNode* node = CreateNode(doc, cls, osLoading, {x, y, lr, in, out});
    node->SetLR(lr);
    node->SetState(osIdle);
    return node;
}

const std::string& Prop(const TGraphNode* node, std::string_view prop) {
    return node->Data()->GetProp(prop);
}

// Every node class of these families that can be drawn.
const char* const kClasses[] = {"TMixer",
                                "TZoneMixer",
                                "TMySplitter",
                                "TZoneSplitter",
                                "TZoneSupplyPlenum",
                                "TZoneReturnPlenum",
                                "TPipe_Adiabatic",
                                "TPipe_Indoor",
                                "TPipe_Outdoor",
                                "TPipe_Underground",
                                "TDuct",
                                "TBoiler_Simple",
                                "TBoiler_Steam",
                                "TBoiler_Spark_Sboiler",
                                "TChiller_Electric",
                                "TChiller_Electric_Eir",
                                "TChiller_Absorption",
                                "TChiller_DirectFiredAbsorption",
                                "TChiller_ConstCop",
                                "TChiller_Electric_ReformulatedEir",
                                "TChiller_CombustionTurbine",
                                "TChiller_Spark_EChiller",
                                "TChiller_Enginedriven",
                                "TChiller_Absorption_Indirect",
                                "TCoolingTower_SingleSpeed",
                                "TCoolingTower_TwoSpeed",
                                "TCoolingTower_VariableSpeed",
                                "TCoolingTower_VariableSpeed_CooltoolsmodelCoefficients",
                                "TCoolingTower_VariableSpeed_YorkcalcmodelCoefficients",
                                "TPump_ConstantSpeed",
                                "TPump_VariableSpeed",
                                "TPump_Condensate",
                                "THeaderedPumps_Simple_ConstantSpeed",
                                "THeaderedPumps_Simple_VariableSpeed",
                                "TTemperingValve",
                                "TPurchased_ChilledWater",
                                "TPurchased_HotWater",
                                "TConnection_Component_PlantLoop",
                                "TGroundWaterWell"};

}  // namespace

// AssignNodeName names inlets last to first, then outlets; the towers empty
// their outdoor-air inlet's node name afterwards.
TEST(PlantNodes, InsertedNodesTakeTheirDefaultNames) {
    struct Case {
        const char* cls;
        const char* caption;
        std::vector<std::pair<const char*, const char*>> props;
    };
    const Case cases[] = {
        {"TChiller_Electric",
         "Chiller_E1",
         {{"ChillerName", "Chiller_E1"},
          {"PlantSideInletNode", "Chiller_E1_PlantSideInletNode"},
          {"PlantSideOutletNode", "Chiller_E1_PlantSideOutletNode"},
          {"CondenserSideInletNode", "Chiller_E1_CondenserSideInletNode"},
          {"CondenserSideOutletNode", "Chiller_E1_CondenserSideOutletNode"}}},
        {"TChiller_Electric_Eir",
         "Chiller_Eir1",
         {{"ChilledWaterSideInletNode", "Chiller_Eir1_ChilledWaterSideInletNode"}}},
        {"TChiller_Absorption_Indirect",
         "Chiller_IDA1",
         {{"Name", "Chiller_IDA1"},
          {"GeneratorInletNodeName", "Chiller_IDA1_GeneratorInletNodeName"},
          {"CondenserOutletNodeName", "Chiller_IDA1_CondenserOutletNodeName"}}},
        {"TCoolingTower_SingleSpeed",
         "CTower_SS1",
         {{"TowerName", "CTower_SS1"},
          {"WaterInletNodeName", "CTower_SS1_WaterInletNodeName"},
          {"WaterOutletNodeName", "CTower_SS1_WaterOutletNodeName"},
          {"OutdoorAirInletNodeName", ""}}},
        {"TCoolingTower_TwoSpeed", "CTower_TS1", {{"OutdoorAirInletNodeName", ""}}},
        {"TCoolingTower_VariableSpeed",
         "CTower_VS1",
         {{"OutdoorAirInletNodeName", ""}, {"TowerModelType", "YorkCalc"}}},
        {"TPump_ConstantSpeed",
         "Pump_CS1",
         {{"PumpName", "Pump_CS1"},
          {"InletNode", "Pump_CS1_InletNode"},
          {"OutletNode", "Pump_CS1_OutletNode"}}},
        {"TPump_Condensate", "Pump_VSC1", {}},
        {"THeaderedPumps_Simple_VariableSpeed",
         "HPumps_VS1",
         {{"InletNode", "HPumps_VS1_InletNode"}}},
        {"TConnection_Component_PlantLoop",
         "ConnectionCom1",
         {{"ConnectionComponentName", "ConnectionCom1"},
          {"PrimarySideInletNode", "ConnectionCom1_PrimarySideInletNode"},
          {"PrimarySideOutletNode", "ConnectionCom1_PrimarySideOutletNode"},
          {"SecondarySideInletNode", "ConnectionCom1_SecondarySideInletNode"},
          {"SecondarySideOutletNode", "ConnectionCom1_SecondarySideOutletNode"}}},
        {"TPurchased_HotWater",
         "Purchased_HW1",
         {{"PlantLoopOutletNode", "Purchased_HW1_PlantLoopOutletNode"}}},
        {"TTemperingValve",
         "TemperingValve1",
         {{"OutletNodeName", "TemperingValve1_OutletNodeName"}}},
        {"TBoiler_Steam",
         "Boiler_Steam1",
         {{"BoilerWaterInletNode", "Boiler_Steam1_BoilerWaterInletNode"}}},
        {"TPipe_Underground",
         "UndergroundPipe1",
         {{"FluidInletNodeName", "UndergroundPipe1_FluidInletNodeName"}}},
        {"TDuct", "Duct1", {{"OutletNodeName", "Duct1_OutletNodeName"}}},
        // classes without a default name
        {"TBoiler_Spark_Sboiler", "", {{"BoilerName", ""}}},
        {"TChiller_Enginedriven", "", {{"PlantSideInletNode", ""}}},
        {"TCoolingTower_VariableSpeed_YorkcalcmodelCoefficients", "", {}},
        {"TGroundWaterWell", "", {{"Name", ""}}},
    };
    for (const Case& c : cases) {
        TGraphDocument doc;
        TGraphNode* node = Insert(doc, c.cls);
        EXPECT_EQ(node->Text, c.caption) << c.cls;
        for (const auto& [prop, value] : c.props) EXPECT_EQ(Prop(node, prop), value) << c.cls;
    }

    // A loaded tower keeps what the file gives; only insertion names.
    TGraphDocument doc;
    TGraphNode* tower = Load(doc, "TCoolingTower_SingleSpeed", 0, 0, 1);
    EXPECT_EQ(tower->Text, "");
    tower->Data()->SetProp("OutdoorAirInletNodeName", "OA1");
    EXPECT_EQ(Prop(tower, "OutdoorAirInletNodeName"), "OA1");
    // the first free number is taken
    EXPECT_EQ(Insert(doc, "TPump_ConstantSpeed")->Text, "Pump_CS1");
    EXPECT_EQ(Insert(doc, "TPump_ConstantSpeed")->Text, "Pump_CS2");
}

TEST(PlantNodes, PortsLieWhereTheTablesPutThem) {
    TGraphDocument doc;
    struct Case {
        const char* cls;
        int w, h;
        std::vector<TPoint> inlets, outlets;  // offsets for LR 1
    };
    const Case cases[] = {
        {"TBoiler_Simple", 32, 64, {{-16, 48}}, {{48, 48}}},
        {"TChiller_ConstCop", 48, 64, {{-16, 16}, {-16, 48}}, {{64, 16}, {64, 48}}},
        {"TChiller_Absorption_Indirect",
         48,
         64,
         {{-16, 16}, {-16, 48}, {-16, 32}},
         {{64, 16}, {64, 48}, {64, 32}}},
        {"TCoolingTower_TwoSpeed", 64, 48, {{-16, 16}, {32, -16}}, {{80, 16}}},
        {"TPump_VariableSpeed", 32, 32, {{-16, 16}}, {{48, 16}}},
        {"THeaderedPumps_Simple_ConstantSpeed", 96, 96, {{-16, 48}}, {{112, 48}}},
        {"TTemperingValve", 32, 32, {{16, -16}}, {{16, 48}}},
        {"TPurchased_ChilledWater", 48, 64, {{-16, 32}}, {{64, 32}}},
        {"TConnection_Component_PlantLoop", 64, 48, {{-16, 16}, {80, 32}}, {{80, 16}, {-16, 32}}},
        {"TGroundWaterWell", 32, 80, {}, {{-16, 0}}},
        {"TPipe_Indoor", 48, 1, {{-16, 0}}, {{64, 0}}},
    };
    for (const Case& c : cases) {
        TGraphNode* n = Insert(doc, c.cls, 320, 480);
        EXPECT_EQ(n->Width, c.w) << c.cls;
        EXPECT_EQ(n->Height, c.h) << c.cls;
        ASSERT_EQ(n->Inlets.size(), c.inlets.size()) << c.cls;
        ASSERT_EQ(n->Outlets.size(), c.outlets.size()) << c.cls;
        for (size_t i = 0; i < c.inlets.size(); ++i)
            EXPECT_EQ(At(n->Inlets[i]), (TPoint{320 + c.inlets[i].X, 480 + c.inlets[i].Y}))
                << c.cls << " inlet " << i;
        for (size_t i = 0; i < c.outlets.size(); ++i)
            EXPECT_EQ(At(n->Outlets[i]), (TPoint{320 + c.outlets[i].X, 480 + c.outlets[i].Y}))
                << c.cls << " outlet " << i;
    }
    // colours by port index: the tower's water green and its air inlet purple
    const NodeClassInfo* tower = FindNodeClassInfo("TCoolingTower_SingleSpeed");
    EXPECT_EQ(tower->PortColors(), (std::vector<TColor>{kCondenserWaterColor, kAirColor}));
    EXPECT_EQ(FindNodeClassInfo("TGroundWaterWell")->PortColors(),
              (std::vector<TColor>{RGB(0, 255, 0)}));
    // a mirrored chiller: dx' = Width - dx
    TGraphNode* chiller = Load(doc, "TChiller_Electric", 0, 0, 2);
    EXPECT_EQ(At(chiller->Inlets[0]), (TPoint{64, 16}));
    EXPECT_EQ(At(chiller->Outlets[1]), (TPoint{-16, 48}));
}

TEST(PlantNodes, LinksFollowTheMediaAndRefuseAirPortsWithoutProperty) {
    platform::ui::ScopedScriptedDialogs scripted;
    TGraphDocument doc;
    TGraphNode* chiller = Insert(doc, "TChiller_Electric", 0, 0);
    TGraphNode* boiler = Insert(doc, "TBoiler_Simple", 320, 0);
    TGraphNode* pump = Insert(doc, "TPump_ConstantSpeed", 640, 0);
    TGraphNode* pump2 = Insert(doc, "TPump_VariableSpeed", 960, 0);
    TGraphNode* purchased = Insert(doc, "TPurchased_ChilledWater", 0, 320);
    TGraphNode* connection = Insert(doc, "TConnection_Component_PlantLoop", 320, 320);
    TGraphNode* pipe = Insert(doc, "TPipe_Adiabatic", 640, 320);
    TGraphNode* duct = Insert(doc, "TDuct", 960, 320);
    TGraphNode* duct2 = Insert(doc, "TDuct", 1280, 320);
    TGraphNode* duct3 = Insert(doc, "TDuct", 1600, 320);
    TGraphNode* tower = Insert(doc, "TCoolingTower_SingleSpeed", 0, 640);
    TGraphNode* engine = Load(doc, "TChiller_Enginedriven", 320, 640, 1);
    TGraphNode* spark = Load(doc, "TBoiler_Spark_Sboiler", 640, 640, 1);
    TGraphNode* coeff =
        Load(doc, "TCoolingTower_VariableSpeed_CooltoolsmodelCoefficients", 960, 640, 1);
    TGraphNode* well = Insert(doc, "TGroundWaterWell", 1280, 640);
    TGraphNode* hot = Insert(doc, "TPurchased_HotWater", 1600, 640);
    const std::string invalid = Editor().MsgInvalidLink;

    struct Case {
        const char* what;
        TGraphNode* from;
        int out;
        TGraphNode* to;
        int in;
        bool made;
    };
    const Case cases[] = {
        {"condenser outlet to boiler inlet", chiller, 1, boiler, 0, false},
        {"chilled-water outlet to pump", chiller, 0, pump, 0, true},
        {"hot-water boiler outlet to purchased chilled water", boiler, 0, purchased, 0, false},
        {"pump to purchased chilled water", pump, 0, purchased, 0, true},
        {"pump to purchased hot water", pump2, 0, hot, 0, true},
        {"purchased chilled water to the secondary inlet", purchased, 0, connection, 1, true},
        {"condenser water to the primary inlet", tower, 0, connection, 0, false},
        {"secondary outlet to a pipe", connection, 1, pipe, 0, true},
        {"pipe to a duct", pipe, 0, duct, 0, false},
        {"duct to duct", duct, 0, duct2, 0, true},
        {"duct to the tower's air inlet", duct2, 0, tower, 1, true},
        // A water link shares no node name, so a port naming no property takes one.
        {"into a port without property (engine chiller)", connection, 0, engine, 0, true},
        {"from a port without property (spark boiler)", spark, 0, boiler, 0, true},
        {"into a port without property (coefficients)", chiller, 1, coeff, 0, true},
        // An air link would share its name with a port that cannot hold it.
        {"air into a port without property (coefficients)", duct3, 0, coeff, 1, false},
        {"from the well's unnamed port", well, 0, tower, 0, false},
    };
    for (const Case& c : cases) {
        scripted.dialogs.shown.clear();
        const int before = doc.Objects.Count();
        TGraphLink* link = LinkPorts(doc, c.from, c.out, c.to, c.in, {});
        EXPECT_EQ(link != nullptr, c.made) << c.what;
        EXPECT_EQ(doc.Objects.Count(), before + (c.made ? 1 : 0)) << c.what;
        EXPECT_EQ(scripted.dialogs.Texts(),
                  c.made ? std::vector<std::string>{} : std::vector<std::string>{invalid})
            << c.what;
    }
    // The water links into unnamed ports changed no node name.
    EXPECT_EQ(Prop(engine, "PlantSideInletNode"), "");
    EXPECT_EQ(Prop(connection, "PrimarySideOutletNode"), "ConnectionCom1_PrimarySideOutletNode");
    // The air link gave the tower's empty air inlet the duct's outlet name.
    EXPECT_EQ(Prop(tower, "OutdoorAirInletNodeName"), "Duct2_OutletNodeName");
    // Deleted, a link gives its inlet back the class's default: the default
    // name for the pump, empty for the tower's outdoor-air inlet.
    for (TNode* inlet : {&tower->Inlets[1], &pump->Inlets[0]}) {
        ASSERT_NE(inlet->Link, nullptr);
        inlet->Link->SetState(osDeleting);
    }
    EXPECT_EQ(Prop(tower, "OutdoorAirInletNodeName"), "");
    EXPECT_EQ(Prop(pump, "InletNode"), "Pump_CS1_InletNode");
}

// Pipe edge cases at (100, 200): rotation steps go through SetLR.
TEST(PlantNodes, PipesTurnInFourDirectionsAndNormaliseOtherValues) {
    TGraphDocument doc;
    TGraphNode* pipe = Insert(doc, "TPipe_Adiabatic", 100, 200);
    EXPECT_EQ(pipe->Text, "Pipe1");
    EXPECT_EQ(pipe->Width, 48);
    EXPECT_EQ(At(pipe->Inlets[0]), (TPoint{84, 200}));
    EXPECT_EQ(At(pipe->Outlets[0]), (TPoint{164, 200}));

    pipe->SetLR(3);  // one rotation
    EXPECT_EQ(At(pipe->Inlets[0]), (TPoint{116, 248}));
    EXPECT_EQ(At(pipe->Outlets[0]), (TPoint{116, 168}));
    EXPECT_EQ(pipe->GetBoundsRect(), (TRect{115, 183, 118, 233}));
    const struct {
        int x, y;
        bool in;
    } hits[] = {{110, 184, true},  {121, 231, true},  {109, 200, false},
                {122, 200, false}, {115, 183, false}, {115, 232, false}};
    for (const auto& h : hits) EXPECT_EQ(pipe->ContainsPoint(h.x, h.y), h.in) << h.x << "," << h.y;

    for (int lr : {0, 2, 1}) pipe->SetLR(lr);  // the other three rotations
    EXPECT_EQ(pipe->LR, 1);
    EXPECT_EQ(At(pipe->Inlets[0]), (TPoint{84, 200}));
    EXPECT_EQ(At(pipe->Outlets[0]), (TPoint{164, 200}));
    EXPECT_TRUE(pipe->ContainsPoint(100, 194));
    EXPECT_TRUE(pipe->ContainsPoint(147, 205));
    EXPECT_FALSE(pipe->ContainsPoint(100, 206));

    // Values outside 0..3 (a damaged file) become the designed direction,
    // so the ports are placed and the segment can be hit.
    for (int bad : {7, -1, -2, 4}) {
        TGraphNode* loaded = Load(doc, "TPipe_Outdoor", 400, 400, 2);
        loaded->SetLR(bad);
        EXPECT_EQ(loaded->LR, 1) << bad;
        EXPECT_EQ(At(loaded->Inlets[0]), (TPoint{384, 400})) << bad;
        EXPECT_TRUE(loaded->ContainsPoint(420, 400)) << bad;
        TGraphNode* fresh = Load(doc, "TPipe_Outdoor", 400, 400, bad);
        EXPECT_EQ(fresh->LR, 1) << bad;
    }

    // The duct's bar is thicker; its region reaches one pixel further down.
    TGraphNode* duct = Insert(doc, "TDuct", 100, 600);
    EXPECT_EQ(duct->GetBoundsRect(), (TRect{100, 594, 148, 606}));
    EXPECT_TRUE(duct->ContainsPoint(100, 606));
    duct->SetLR(2);
    EXPECT_EQ(At(duct->Inlets[0]), (TPoint{116, 568}));
    EXPECT_EQ(At(duct->Outlets[0]), (TPoint{116, 648}));
    EXPECT_EQ(duct->GetBoundsRect(), (TRect{110, 584, 123, 632}));
}

// The valve's ports are placed by LR when it changes (not when painted), so
// a loaded mirrored valve has them in place before any drawing.
TEST(PlantNodes, TemperingValveSwapsItsPortsVertically) {
    TGraphDocument doc;
    TGraphNode* valve = Insert(doc, "TTemperingValve", 160, 160);
    const TPoint above{176, 144}, below{176, 208};
    EXPECT_EQ(At(valve->Inlets[0]), above);
    EXPECT_EQ(At(valve->Outlets[0]), below);
    valve->SetLR(-2);
    EXPECT_EQ(At(valve->Inlets[0]), below);
    EXPECT_EQ(At(valve->Outlets[0]), above);
    valve->SetLR(2);  // still mirrored: nothing moves
    EXPECT_EQ(At(valve->Inlets[0]), below);
    valve->SetLR(1);
    EXPECT_EQ(At(valve->Inlets[0]), above);

    TGraphNode* loaded = Load(doc, "TTemperingValve", 320, 160, 2);
    EXPECT_EQ(At(loaded->Inlets[0]), (TPoint{336, 208}));
    EXPECT_EQ(At(loaded->Outlets[0]), (TPoint{336, 144}));

    // An attached link follows the swap.
    TGraphNode* pump = Insert(doc, "TPump_ConstantSpeed", 0, 400);
    TGraphLink* link = LinkPorts(doc, pump, 0, valve, 0, {});
    ASSERT_NE(link, nullptr);
    doc.ClearSelection();
    valve->SetLR(-2);
    EXPECT_EQ(link->Points.back(), below);
}

TEST(PlantNodes, PumpRegionIsTheInscribedCircle) {
    TGraphDocument doc;
    TGraphNode* pump = Insert(doc, "TPump_ConstantSpeed", 160, 160);
    EXPECT_TRUE(pump->ContainsPoint(176, 176));
    EXPECT_TRUE(pump->ContainsPoint(161, 176));
    EXPECT_FALSE(pump->ContainsPoint(160, 160));  // corners of the body rectangle
    EXPECT_FALSE(pump->ContainsPoint(191, 191));
    EXPECT_FALSE(pump->ContainsPoint(162, 162));
    TGraphNode* bank = Insert(doc, "THeaderedPumps_Simple_ConstantSpeed", 320, 160);
    EXPECT_TRUE(bank->ContainsPoint(320, 160));  // body rectangle
}

// Connectors: positions by count and orientation (LR 1 and -1 alike, LR 0
// mirrored), names of their ports, and the counts their setters accept.
TEST(Connectors, LayoutsByCountAndOrientation) {
    struct Case {
        const char* cls;
        int lr;
        int n;
        int height;         // in G
        TPoint single;      // in G from the top-left corner
        TPoint firstMulti;  // port k = 0
        TPoint lastMulti;   // port k = n - 1
    };
    const Case cases[] = {
        {"TZoneMixer", 0, 2, 1, {-1, 1}, {3, 0}, {3, 1}},
        {"TMixer", 1, 4, 3, {3, 2}, {-1, 0}, {-1, 3}},
        {"TMixer", -1, 3, 2, {3, 1}, {-1, 0}, {-1, 2}},
        {"TMixer", 1, 1, 0, {3, 0}, {-1, 0}, {-1, 0}},
        {"TMySplitter", 1, 3, 2, {-1, 1}, {3, 0}, {3, 2}},
        {"TZoneSplitter", 0, 2, 1, {3, 1}, {-1, 0}, {-1, 1}},
        {"TZoneSupplyPlenum", 1, 3, 4, {-1, 2}, {3, 1}, {3, 3}},
        {"TZoneSupplyPlenum", 0, 2, 3, {3, 1}, {-1, 1}, {-1, 2}},
        {"TZoneReturnPlenum", 1, 2, 3, {-1, 1}, {3, 1}, {3, 2}},
        {"TZoneReturnPlenum", 0, 4, 5, {3, 2}, {-1, 1}, {-1, 4}},
    };
    for (const Case& c : cases) {
        TGraphDocument doc;
        TGraphNode* node = Load(doc, c.cls, 160, 160, c.lr, c.n, c.n);
        const bool mixerKind = FindNodeClassInfo(c.cls)->Spec().multiSide == MultiSide::Inlets;
        const std::vector<TNode>& multi = mixerKind ? node->Inlets : node->Outlets;
        const TNode& single = mixerKind ? node->Outlets[0] : node->Inlets[0];
        SCOPED_TRACE(std::string(c.cls) + " LR " + std::to_string(c.lr));
        ASSERT_EQ(multi.size(), static_cast<size_t>(c.n));
        EXPECT_EQ((mixerKind ? node->OutNum() : node->InNum()), 1);
        EXPECT_EQ(node->Width, 32);
        EXPECT_EQ(node->Height, c.height * 16);
        auto g = [](TPoint p) { return TPoint{160 + 16 * p.X, 160 + 16 * p.Y}; };
        EXPECT_EQ(At(single), g(c.single));
        EXPECT_EQ(At(multi.front()), g(c.firstMulti));
        EXPECT_EQ(At(multi.back()), g(c.lastMulti));
        EXPECT_EQ(node->PortColors.size(), static_cast<size_t>(c.n));
    }

    // A new zone mixer: turned, two inlets on the right, named by its prefix.
    TGraphDocument doc;
    TGraphNode* zm = Insert(doc, "TZoneMixer", 160, 160);
    EXPECT_EQ(zm->Text, "ZoneMixer1");
    EXPECT_EQ(zm->LR, 0);
    EXPECT_EQ(At(zm->Inlets[0]), (TPoint{208, 160}));
    EXPECT_EQ(At(zm->Outlets[0]), (TPoint{144, 176}));
    EXPECT_EQ(zm->Pen.Width, 3);
    EXPECT_EQ(zm->Inlets[1].Medium, mdAir);
    TGraphNode* rp = Insert(doc, "TZoneReturnPlenum", 320, 160);
    EXPECT_EQ(rp->Outlets[0].PortName, "ZoneReturnPlenum1_OutletNode");
    EXPECT_EQ(rp->Inlets[1].PortName, "ZoneReturnPlenum1_InletNode2");
    EXPECT_LT(rp->Inlets[0].X, rp->Left);  // LR 0: the return plenum's inlets on the left
    TGraphNode* sp = Insert(doc, "TZoneSupplyPlenum", 480, 160);
    EXPECT_EQ(sp->Inlets[0].PortName, "ZoneSupplyPlenum1_InletNode");
    EXPECT_EQ(sp->Outlets[0].PortName, "ZoneSupplyPlenum1_OutletNode1");
    TGraphNode* mixer = Insert(doc, "TMixer", 640, 160);
    EXPECT_EQ(mixer->Pen.Width, 2);
    EXPECT_EQ(mixer->Inlets[0].Medium, mdAnyWater);
    EXPECT_EQ(mixer->PortColors[0], kAnyWaterColor);
    EXPECT_EQ(Insert(doc, "TZoneSplitter", 800, 160)->Outlets[1].PortName,
              "ZoneSplitter1_OutletNode2");

    // A one-inlet mixer: height 0, its region G above and below its top.
    TGraphNode* one = Load(doc, "TMixer", 160, 480, 1, 1, 1);
    EXPECT_EQ(one->Height, 0);
    EXPECT_TRUE(one->ContainsPoint(160, 480 - 16));
    EXPECT_TRUE(one->ContainsPoint(160 - 16, 480 + 15));
    EXPECT_FALSE(one->ContainsPoint(160, 480 + 16));
    // Two inlets: the region is the widened body only.
    TGraphNode* two = Load(doc, "TMySplitter", 320, 480, 1, 1, 2);
    EXPECT_TRUE(two->ContainsPoint(320 + 47, 480));
    EXPECT_FALSE(two->ContainsPoint(320, 479));
    // The plenums' region is their body.
    EXPECT_FALSE(sp->ContainsPoint(sp->Left - 1, sp->Top));
}

TEST(Connectors, CountsStayAtLeastOneAndAtLeastTheLinkedPorts) {
    platform::ui::ScopedScriptedDialogs scripted;
    for (const char* cls : {"TMixer", "TZoneMixer", "TMySplitter", "TZoneSplitter",
                            "TZoneSupplyPlenum", "TZoneReturnPlenum"}) {
        SCOPED_TRACE(cls);
        TGraphDocument doc;
        const bool air = FindNodeClassInfo(cls)->Spec().multiMedium == mdAir;
        const bool mixerKind = FindNodeClassInfo(cls)->Spec().multiSide == MultiSide::Inlets;
        TGraphNode* conn = Load(doc, cls, 320, 320, 1, 0, 0);
        auto count = [&] { return mixerKind ? conn->InNum() : conn->OutNum(); };
        auto set = [&](int n) { mixerKind ? conn->SetInNum(n) : conn->SetOutNum(n); };
        EXPECT_EQ(count(), 1);  // a stored 0 becomes 1
        set(-3);
        EXPECT_EQ(count(), 1);
        EXPECT_EQ(mixerKind ? conn->OutNum() : conn->InNum(), 1);

        set(3);
        const char* device = air ? "TDuct" : "TPipe_Adiabatic";
        TGraphNode* a = Insert(doc, device, 0, 0);
        TGraphNode* b = Insert(doc, device, 0, 160);
        auto link = [&](TGraphNode* d, int port) {
            return mixerKind ? LinkPorts(doc, d, 0, conn, port, {})
                             : LinkPorts(doc, conn, port, d, 0, {});
        };
        TGraphLink* la = link(a, 1);
        TGraphLink* lb = link(b, 2);
        ASSERT_TRUE(la && lb);
        doc.ClearSelection();
        set(1);  // never below the linked ports
        EXPECT_EQ(count(), 2);
        const std::vector<TNode>& multi = mixerKind ? conn->Inlets : conn->Outlets;
        EXPECT_EQ(multi[0].Link, la);
        EXPECT_EQ(multi[1].Link, lb);
        EXPECT_EQ(mixerKind ? lb->Points.back() : lb->Points.front(), At(multi[1]));
    }
}

// A four-inlet mixer with links on inlets 2 and 4 grown to five has them on
// inlets 1 and 2, their ends following; the same count again changes nothing.
TEST(Connectors, GrowingAMixerPacksItsLinks) {
    TGraphDocument doc;
    TGraphNode* mixer = Load(doc, "TMixer", 320, 320, 1, 4, 1);
    TGraphNode* p2 = Insert(doc, "TPump_ConstantSpeed", 0, 0);
    TGraphNode* p4 = Insert(doc, "TPump_ConstantSpeed", 0, 160);
    TGraphLink* l2 = LinkPorts(doc, p2, 0, mixer, 1, {});
    TGraphLink* l4 = LinkPorts(doc, p4, 0, mixer, 3, {});
    ASSERT_TRUE(l2 && l4);
    doc.ClearSelection();
    mixer->SetInNum(5);
    EXPECT_EQ(mixer->Inlets[0].Link, l2);
    EXPECT_EQ(mixer->Inlets[1].Link, l4);
    for (int k = 2; k < 5; ++k) EXPECT_EQ(mixer->Inlets[k].Link, nullptr);
    EXPECT_EQ(l2->ToPort, 0);
    EXPECT_EQ(l4->ToPort, 1);
    EXPECT_EQ(l2->Points.back(), (TPoint{304, 320}));
    EXPECT_EQ(l4->Points.back(), (TPoint{304, 336}));
    EXPECT_EQ(At(mixer->Outlets[0]), (TPoint{368, 352}));  // 5 div 2
    EXPECT_EQ(mixer->Height, 64);

    // Loosen l2, then set 5 again: nothing is re-packed.
    mixer->Inlets[0].Link = nullptr;
    mixer->Inlets[3].Link = l2;
    mixer->SetInNum(5);
    EXPECT_EQ(mixer->Inlets[3].Link, l2);
}

// Every symbol paints, unmirrored and mirrored, with its own painter.
TEST(PlantNodes, EverySymbolPaints) {
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = {arg0, nullptr};
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) app = std::make_unique<QGuiApplication>(argc, argv);

    TGraphDocument doc;
    QImage image(1200, 1200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    int x = 64, y = 64;
    for (const char* cls : kClasses) {
        const NodeClassInfo* info = FindNodeClassInfo(cls);
        ASSERT_NE(info, nullptr) << cls;
        EXPECT_NE(Painters().Find(info->Spec().shape), nullptr) << cls << " " << info->Spec().shape;
        for (int lr : {1, 0, 2}) {
            TGraphNode* node = Load(doc, cls, x, y, lr);
            DrawNode(painter, *node);
            x += 160;
            if (x > 1000) x = 64, y += 128;
        }
    }
    painter.end();
    // spot checks: a boiler's body is red inside
    TGraphDocument one;
    TGraphNode* boiler = Insert(one, "TBoiler_Simple", 32, 32);
    QImage small(128, 128, QImage::Format_RGB32);
    small.fill(Qt::white);
    QPainter p2(&small);
    DrawNode(p2, *boiler);
    p2.end();
    EXPECT_EQ(small.pixelColor(36, 90), QColor(200, 0, 0));
}
