// Air-side node classes (coils, terminals, fans and single air components,
// desiccant dehumidifiers, zone forced-air units, unitary systems): names
// given at insertion, port geometry and mirroring, hit regions, placeholder
// classes and the links their ports accept.
#include <gtest/gtest.h>

#include <map>

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/linking.h"
#include "editor/core/node_factory.h"
#include "platform/ui/dialogs.h"

using namespace plenarium;

namespace {

// Takes the insertion path, the one that derives captions and node names, as against Load below.
// ADD_FAILURE marks the test as failed but does not end it, so a null still goes back to the
// caller.
TGraphNode* Insert(TGraphDocument& doc, std::string_view cls, int x = 160, int y = 160) {
    TGraphNode* node = InsertNodeAt(doc, {x, y}, cls);
    if (!node) ADD_FAILURE() << "no node for " << cls;
    return node;
}

// A node as the project reader makes it: no names, then the stored orientation.
TGraphNode* Load(TGraphDocument& doc, std::string_view cls, int lr, int x = 160, int y = 160) {
    // The osLoading state is what keeps CreateNode from deriving names. The node stays in that
    // state until its orientation is set.
    TGraphNode* node = CreateNode(doc, cls, osLoading, {x, y, 1, 2, 2});
    if (!node) {
        // Returns at once because the two calls below dereference the node.
        ADD_FAILURE() << "no node for " << cls;
        return nullptr;
    }
    // Orientation goes in before the state turns to osIdle, so the change happens while the node
    // still counts as loading.
    node->SetLR(lr);
    node->SetState(osIdle);
    return node;
}

// Port positions in grid units from the node's corner.
std::vector<std::pair<int, int>> GridPositions(const TGraphNode& n,
                                               const std::vector<TNode>& ports) {
    // Division truncates toward zero, so the result is exact only for ports on the 16-pixel grid;
    // an offset of -8 would read as 0. For a node at (160, 96), a port at (144, 128) gives (-16 /
    // 16, 32 / 16) = (-1, 2).
    const int g = 16;
    std::vector<std::pair<int, int>> out;
    for (const TNode& p : ports) out.push_back({(p.X - n.Left) / g, (p.Y - n.Top) / g});
    return out;
}

}  // namespace

// The first unit of each kind in an empty drawing: its caption, the node
// names written through the ports (last write wins on shared values) and
// the sub-component names from the unit's name.
TEST(AirSideNodes, InsertedUnitsNameThemselvesTheirPortsAndComponents) {
    // One row for each class. The map holds only the properties worth checking, so a property left
    // out of a row is not tested.
    struct Case {
        const char* cls;
        const char* caption;
        std::map<std::string, std::string> props;  // "~" stands for the caption
    };
    // Two properties with the same expected text are usually one shared value seen under two
    // names. For the VAV box with the electric coil the caption is SVAV_RH_CHE1, so
    // DamperAirOutletNode and HeatingCoilAirInletNode are both expected to read
    // SVAV_RH_CHE1_HeatingCoilAirInletNode. When the order of port writes changes in a class, the
    // name that wins changes with it, and these rows have to follow.
    const Case cases[] = {
        {"TCoil_Cooling_DX_SingleSpeed",
         "CCoil_DXS1",
         {{"Name", "~"},
          {"AirInletNodeName", "~_AirInletNodeName"},
          {"AirOutletNodeName", "~_AirOutletNodeName"},
          {"CondenserAirInletNodeName", "~_CondenserAirInletNodeName"}}},
        {"TCoil_Heating_DX_MultiSpeed",
         "HCoil_DXM1",
         {{"Defrostenergyinputratiomodifiercurve", ""},
          {"MaximumOutdoorDrybulbTemperatureforDefrostOperation", "5.0"}}},
        {"TSingleDuct_VAV_Reheat_CoilHE",
         "SVAV_RH_CHE1",
         {{"CoilName", "~_Coil"},
          {"NameOfReheatComponent", "~_Coil"},
          {"AirDistributionUnitName", "~_AHU"},
          {"ComponentName1", "~"},
          {"HeatingCoilAirInletNode", "~_HeatingCoilAirInletNode"},
          {"DamperAirOutletNode", "~_HeatingCoilAirInletNode"},
          {"AirDistUnitOutletNodeName", "~_HeatingCoilAirOutletNode"}}},
        {"TSingleDuct_VAV_NoReheat", "SVAV_NoRH1", {{"AirDistributionUnitName", "~_AHU"}}},
        {"TSingleDuct_SeriesPiu_Reheat_CoilHW",
         "SSPiu_RH_CHW1",
         {{"ZoneMixerComponentName", "~_ZoneMixer"},
          {"FanComponentName", "~_Fan"},
          {"ReheatCoilName", "~_Coil"},
          {"ReheatWaterControlNode", "~_CoilWaterInletNode"},
          {"FanInletNode", "~_ZoneMixerOutletNode"}}},
        // the hot-water parallel box: its own prefix, both mixer and both coil
        // names set, and the shared internal node named by the last write
        {"TSingleDuct_ParallelPiu_Reheat_CoilHW",
         "SPPiu_RH1",
         {{"CoilName", "~_Coil"},
          {"ReheatCoilName", "~_Coil"},
          {"ZoneMixerName", "~_ZoneMixer"},
          {"ZoneMixerComponentName", "~_ZoneMixer"},
          {"FanName", "~_Fan"},
          {"FanComponentName", "~_Fan"},
          {"AirDistributionUnitName", "~_AHU"},
          {"ZoneMixerOutletNode", "~_ZoneMixerOutletNode"},
          {"CoilAirInletNode", "~_ZoneMixerOutletNode"},
          {"ReheatCoilAirNodeInletNode", "~_ZoneMixerOutletNode"},
          {"ZoneMixerInletNode2", "~_FanOutletNode"}}},
        {"TSingleDuct_ParallelPiu_Reheat_CoilHE",
         "SPPiu_RH_CHE1",
         {{"ReheatCoilName", "~_Coil"},
          {"ZoneMixerComponentName", "~_ZoneMixer"},
          {"HeatingCoilAirInletNode", "~_ZoneMixerOutletNode"},
          {"ZoneMixerInletNode2", "~_FanOutletNode"}}},
        {"TOutsideAirMixer",
         "OAMixer1",
         {{"OASystemName", "~_OASystem"},
          {"MixedAirNode", "~_MixedAirNode"},
          {"OutsideAirStreamNode", "~_OutsideAirStreamNode"},
          {"ReliefAirStreamNode", "~_ReliefAirStreamNode"},
          {"ReturnAirStreamNode", "~_ReturnAirStreamNode"}}},
        {"TDirectAir",
         "SingleDuct_Uncontrolled1",
         {{"ZoneSupplyAirNodeName", "~_ZoneSupplyAirNodeName"}}},
        {"TFan_ZoneExhaust",
         "Fan_ZE1",
         {{"ExhaustFanName", "~"}, {"FanInletNode", "~_FanInletNode"}}},
        {"TFanPerformance_NightVentilation", "", {{"Nameofafandefinedelsewhere", ""}}},
        {"TDehumidifier_Desiccant_FanVarCoil",
         "Dehumidifier_NoFan1",
         {{"FanName", "~_Fan"},
          {"RegenerationFanName", "~_Fan"},
          {"CoilName", "~_Coil"},
          {"RegenerationCoilName", "~_Coil"},
          {"FanOutletNode", "~_FanOutletNode"},
          {"CoilAirInletNode", "~_FanOutletNode"},
          {"CoilAirOutletNode", "~_CoilAirOutletNode"},
          {"RegenerationAirInletNode", "~_CoilAirOutletNode"}}},
        {"TDehumidifier_Desiccant_System_FanOnF",
         "DehumidifierSystem_FOF1",
         {{"RegenerationAirFanName", "~_Fan"},
          {"CompanionCoolingCoilObjectName", "~_CCoil"},
          {"RegenerationAirHeaterObjectName", "~_HCoil"},
          {"DesiccantHeatExchangerName", "~_HeatExchanger"},
          {"RegenerationAirOutletNodeName", "~_RegenerationAirOutletNodeName"},
          {"FanInletNode", "~_RegenerationAirOutletNodeName"},
          {"CoolingAirOutletNodeName", "~_CoolingAirOutletNodeName"},
          {"ProcessAirInletNodeName", "~_CoolingAirOutletNodeName"},
          {"RegenerationAirInletNodeName", "~_HeatingCoilAirOutletNode"},
          {"CoolingCondenserAirInletNodeName", "~_CoolingCondenserAirInletNodeName"},
          {"CoolingEvaporativeCondenserAirFlowRate", "autosize"}}},
        {"TZoneHVAC_PackagedTerminalAirConditioner_FOFCHW",
         "PTAC_FOFCHW1",
         {{"Supplyairfanname", "~_Fan"},
          {"UnitFanName", "~_Fan"},
          {"Coolingcoilname", "~_CCoil"},
          {"Heatingcoilname", "~_HCoil"},
          {"Outsideairmixername", "~_OAMixer"},
          {"ReturnAirStreamNode", "~_ReturnAirStreamNode"},
          {"Airinletnodename", "~_ReturnAirStreamNode"},
          {"MixedAirNode", "~_MixedAirNode"},
          {"FanInletNode", "~_MixedAirNode"},
          {"FanOutletNode", "~_FanOutletNode"},
          {"CoolingAirInletNodeName", "~_FanOutletNode"},
          {"HeatingCoilAirOutletNode", "~_HeatingCoilAirOutletNode"},
          {"Airoutletnodename", "~_HeatingCoilAirOutletNode"}}},
        {"TZoneHVAC_PackagedTerminalHeatPump_FanOnF",
         "PTHP_FanOnF1",
         {{"Supplementalheatingcoilname", "~_SHCoil"}, {"UnitSHeatingCoilName", "~_SHCoil"}}},
        {"TZoneHVAC_WaterToAirHeatPump_FanCon",
         "WAHP_FanCon1",
         {{"OutdoorAirMixerName", "~_OAMixer"}, {"UnitCoolingNameofCoil", "~_CCoil"}}},
        {"TZoneHVAC_EnergyRecoveryVentilator",
         "ERV1",
         {{"SupplyairOutletnodename", "~_SupplyairOutletnodename"},
          {"SFanOutletNode", "~_SupplyairOutletnodename"},
          {"Heatexchangername", "~_HX"},
          {"Supplyairfanname", "~_SupplyFan"},
          {"Exhaustairfanname", "~_ExhaustFan"}}},
        {"TUnitarySystem_HeatPump_AirToAir_FanOnF",
         "USHPAA_FanOF1",
         {{"SupplyAirFanName", "~_Fan"},
          {"UnitFanName", "~_Fan"},
          {"FanInletNode", "~_FanInletNode"},
          {"HeatPumpAirInletNodeName", "~_FanInletNode"},
          {"SupplementalHeatingCoilName", "~_SHCoil"}}},
        {"TUnitarySystem_HeatPump_WaterToAir_FanCon",
         "USHPWA_FanCon1",
         {{"MaximumSupplyAirTemperatureFromHeatPumpSupplementalHeater", "21.0"},
          {"MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation", ""},
          {"UnitCoolingNameofCoil", "~_CCoil"}}},
        {"TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF",
         "USMSHP_FanOnF1",
         {{"CName", "~_CCoil"},
          {"HName", "~_HCoil"},
          {"CCondenserAirInletNodeName", "~_CCondenserAirInletNodeName"}}},
        // no underscore before this system's coil suffix
        {"TAirLoopHVAC_UnitaryCoolOnly_CoilHS",
         "UnitaryCoolOnly1",
         {{"CoolingCoilName", "~CCoil"}, {"UnitCoolingName", "~CCoil"}}},
    };
    for (const Case& c : cases) {
        // Puts the class name on each failure in this pass, since the assertions below do not
        // print it.
        SCOPED_TRACE(c.cls);
        // A new document for each row keeps the numbering at 1. With one document for all rows, a
        // second class with a prefix already in use would get a higher number.
        TGraphDocument doc;
        TGraphNode* node = Insert(doc, c.cls);
        // Leaves the whole test, not just this pass, because the lines below dereference the node.
        // Rows after a class that cannot be created are then not run.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Text, c.caption);
        for (const auto& [prop, want] : c.props) {
            std::string expected = want;
            // The position is tested first because replace throws when given npos. Values without
            // the mark, such as "5.0" or "autosize", are compared as they stand. Only the first
            // mark is replaced, so a row may hold one at most: "~_Fan" with caption PTAC_FOFCHW1
            // becomes PTAC_FOFCHW1_Fan.
            if (auto at = expected.find('~'); at != std::string::npos)
                expected.replace(at, 1, c.caption);
            EXPECT_EQ(node->Data()->GetProp(prop), expected) << prop;
        }
    }
}

// Uses one document throughout, unlike the test above, so that later nodes meet the captions of
// earlier ones.
TEST(AirSideNodes, NumberingFollowsThePrefix) {
    TGraphDocument doc;
    // both wheel classes share one prefix and so one numbering
    EXPECT_EQ(Insert(doc, "TDehumidifier_Desiccant_FanConCoil", 0, 0)->Text, "Dehumidifier_NoFan1");
    // The number counts captions with the same prefix, not nodes of the same class: this is the
    // first node of its class but gets 2.
    EXPECT_EQ(Insert(doc, "TDehumidifier_Desiccant_FanVarCoil", 160, 0)->Text,
              "Dehumidifier_NoFan2");
    // the gas coil takes the electric coil's prefix
    EXPECT_EQ(Insert(doc, "TCoil_Electric_Heating", 0, 160)->Text, "HCoil_E1");
    // The two coils start again from 1 although two wheels are in the drawing already, so each
    // prefix counts on its own.
    EXPECT_EQ(Insert(doc, "TCoil_Gas_Heating", 160, 160)->Text, "HCoil_E2");
}

// The counterpart of the parallel box row in the first test: the same class gets SPPiu_RH1 and its
// derived names when inserted, and none of them when loaded.
TEST(AirSideNodes, LoadedUnitsDeriveNoNames) {
    TGraphDocument doc;
    TGraphNode* piu = Load(doc, "TSingleDuct_ParallelPiu_Reheat_CoilHW", 1);
    ASSERT_NE(piu, nullptr);
    EXPECT_EQ(piu->Text, "");
    EXPECT_EQ(piu->Data()->GetProp("CoilName"), "");
    // This value is written through a port on insertion, so it shows that the port names are
    // skipped as well as the sub-component names.
    EXPECT_EQ(piu->Data()->GetProp("ZoneMixerOutletNode"), "");
    // A default belongs to the data class and does not depend on the caption, so loading leaves it
    // in place.
    EXPECT_EQ(piu->Data()->GetProp("ReheatCoilObject"), "COIL:Heating:Water");  // defaults stay
}

TEST(AirSideNodes, SizesAndPortPositions) {
    TGraphDocument doc;
    TGraphNode* dx = Insert(doc, "TCoil_Cooling_DX_SingleSpeed", 160, 96);
    EXPECT_EQ(dx->Width, 32);
    EXPECT_EQ(dx->Height, 64);
    // Ports lie one grid step outside the body: 160 - 16 = 144 on the left and 160 + 32 + 16 = 208
    // on the right, both halfway down at 96 + 32 = 128. Access through at() makes a missing port
    // an exception, which the test framework reports, rather than a read past the end.
    EXPECT_EQ(dx->Inlets.at(0).X, 144);
    EXPECT_EQ(dx->Inlets.at(0).Y, 128);
    EXPECT_EQ(dx->Outlets.at(0).X, 208);
    EXPECT_EQ(dx->Outlets.at(0).Y, 128);
    EXPECT_EQ(dx->Internals.size(), 1u);

    TGraphNode* cw = Insert(doc, "TCoil_Water_Cooling", 320, 96);
    // Index 1 is the water side. Its inlet is one step above the body, at 96 - 16 = 80, and its
    // outlet 80 below the top, at 176; both are 16 in from the left edge. Comparing pairs shows
    // both coordinates when either is wrong.
    EXPECT_EQ(std::make_pair(cw->Inlets.at(1).X, cw->Inlets.at(1).Y), std::make_pair(336, 80));
    EXPECT_EQ(std::make_pair(cw->Outlets.at(1).X, cw->Outlets.at(1).Y), std::make_pair(336, 176));
    EXPECT_EQ(cw->Inlets.at(1).Medium, mdChilledWater);

    TGraphNode* mixer = Insert(doc, "TOutsideAirMixer", 480, 96);
    // From the corner at (480, 96) this is two steps right and three down, while the outlet
    // checked next is one step right and one above the top.
    EXPECT_EQ(std::make_pair(mixer->Inlets.at(1).X, mixer->Inlets.at(1).Y),
              std::make_pair(512, 144));
    EXPECT_EQ(std::make_pair(mixer->Outlets.at(1).X, mixer->Outlets.at(1).Y),
              std::make_pair(496, 80));

    TGraphNode* ptac = Insert(doc, "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE", 0, 320);
    // Port counts depend on the coil variant: this one has three inlets, while the FOFCHW variant
    // in the mirroring test below has four.
    EXPECT_EQ(ptac->InNum(), 3);
    EXPECT_EQ(ptac->OutNum(), 2);
    EXPECT_EQ(GridPositions(*ptac, ptac->Inlets).at(2), std::make_pair(5, -1));
    EXPECT_EQ(ptac->PortColors.at(2), kAirColor);

    // Loaded rather than inserted, so the ports must come from creating the node and not from the
    // naming done on insertion.
    TGraphNode* gas = Load(doc, "TCoil_Gas_Heating", 1, 640, 320);
    EXPECT_EQ(gas->InNum(), 1);
    EXPECT_EQ(gas->OutNum(), 1);
    EXPECT_EQ(gas->Inlets.at(0).Y - gas->Top, 32);
}

// Mirrored (LR other than 1) inlets and outlets lie at Width - dx; internal
// ports do not move.
TEST(AirSideNodes, MirroredPorts) {
    using P = std::vector<std::pair<int, int>>;
    // Positions are in grid units from the top left corner; -1 lies one step left of or above the
    // body.
    struct Case {
        const char* cls;
        P inlets, outlets;
    };
    // With a body 32 wide, an inlet designed at dx -16 moves to 32 - (-16) = 48, which is the 3 in
    // the first row, and an outlet designed at 48 moves to -16, the -1. A port at half the width,
    // such as dx 16 here, stays where it is. Mirroring leaves the second number of each pair
    // alone.
    const Case cases[] = {
        {"TCoil_Water_SimpleHeating", {{3, 2}, {1, -1}}, {{-1, 2}, {1, 5}}},
        {"TSingleDuct_SeriesPiu_Reheat_CoilHE", {{-1, 1}, {1, -1}}, {{7, 1}}},
        {"TZoneHVAC_PackagedTerminalAirConditioner_FOFCHW",
         {{9, 1}, {7, 3}, {1, -1}, {3, -1}},
         {{-1, 1}, {7, -1}, {1, 3}}},
        {"TUnitarySystem_HeatPump_AirToAir_FanCon", {{9, 1}, {5, -1}}, {{-1, 1}}},
        {"TAirLoopHVAC_UnitaryCoolOnly_CoilHS", {{5, 2}, {2, -1}}, {{-1, 2}}},
        {"TDehumidifier_Desiccant_System_FanCon", {{-1, 1}, {7, 3}, {5, 5}}, {{7, 1}, {3, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        TGraphDocument doc;
        TGraphNode* node = Load(doc, c.cls, 0);
        ASSERT_NE(node, nullptr);
        // Whole vectors are compared, so the number of ports and their order are fixed too. Order
        // matters because links address ports by index.
        EXPECT_EQ(GridPositions(*node, node->Inlets), c.inlets);
        EXPECT_EQ(GridPositions(*node, node->Outlets), c.outlets);
    }
}

TEST(AirSideNodes, HitRegions) {
    TGraphDocument doc;
    // Most offsets below are multiples of the document's grid size; the fan rows are plain pixels.
    const int g = doc.GridSize;
    // VAV boxes are hit up to G right of the body, mirrored too
    for (int lr : {1, 0}) {
        TGraphNode* vav = Load(doc, "TSingleDuct_VAV_Reheat_CoilHW", lr, 0, 160 * lr);
        const int right = vav->Left + vav->Width;
        // The region ends just before right + g: the last column inside is right + g - 1. The
        // extra strip stays on the right for both orientations, so this check needs no reflection.
        EXPECT_TRUE(vav->ContainsPoint(right + g - 1, vav->Top + 4)) << lr;
        EXPECT_FALSE(vav->ContainsPoint(right + g, vav->Top + 4)) << lr;
    }
    // The regions that are not symmetric follow the drawn symbol when the node
    // is mirrored: points as designed (LR 1), reflected for LR 0.
    struct Case {
        // Offsets are given for LR 1 only; the loop derives the mirrored point from them.
        const char* cls;
        int dx, dy;  // from Left, Top as designed
        bool hit;
    };
    const Case cases[] = {
        // the constant-fan wheel leaves out its empty lower right
        {"TDehumidifier_Desiccant_FanConCoil", 5 * g, 3 * g, false},
        {"TDehumidifier_Desiccant_FanConCoil", g, 3 * g, true},  // the wheel
        {"TDehumidifier_Desiccant_FanConCoil", 5 * g, g, true},  // the fan
        {"TDehumidifier_Desiccant_FanVarCoil", 5 * g, 3 * g, true},
        // a fan is hit on its casing at the left end and its duct band
        {"TFan_OnOff", 8, 36, true},
        {"TFan_OnOff", 62, 8, true},
        {"TFan_OnOff", 62, 40, false},
    };
    int at = 320;
    for (const Case& c : cases) {
        for (int lr : {1, 0}) {
            // The step is added before use, so the first node stands at 480 and every later one
            // 160 further right, each in its own place.
            TGraphNode* n = Load(doc, c.cls, lr, at += 160, 0);
            // Pixel columns run from 0 to Width - 1, so column dx reflects to Width - 1 - dx; in a
            // body 64 wide, 62 becomes 1. Ports mirror at Width - dx, without the 1, because they
            // are positions and not columns.
            const int x = lr == 1 ? n->Left + c.dx : n->Left + n->Width - 1 - c.dx;
            EXPECT_EQ(n->ContainsPoint(x, n->Top + c.dy), c.hit)
                << c.cls << " (" << c.dx << ", " << c.dy << ") LR " << lr;
        }
    }
}

TEST(AirSideNodes, PlaceholderClassesCreateNothing) {
    TGraphDocument doc;
    for (const char* cls : {"TUnitarySystem_HeatCool", "TUnitarySystem_HeatOnly",
                            "TUnitarySystem_VAV_ChangeOverBypass", "TEvapCooler_InDirect_WetCoil",
                            "TEvapCooler_InDirect_RDDSpecial", "TDesiccantDehumidifier_Solid",
                            "TDehumidifier_Desiccant_NoFanCoil"}) {
        // Calls InsertNodeAt directly, since the Insert helper would record a failure for the null
        // that is expected here. Insertion and loading are both tried because each has its own
        // entry point.
        EXPECT_EQ(InsertNodeAt(doc, {0, 0}, cls), nullptr) << cls;
        EXPECT_EQ(CreateNode(doc, cls, osLoading, {}), nullptr) << cls;
    }
    // A null result alone would not show that nothing was left behind, so the object list is
    // checked as well.
    EXPECT_EQ(doc.Objects.Count(), 0);
}

TEST(AirSideNodes, LinksByMediumAndPortsWithoutProperty) {
    // Has to be in place before the first refused link, because it collects the message that the
    // refusal shows.
    platform::ui::ScopedScriptedDialogs scripted;
    TGraphDocument doc;
    TGraphNode* hot = Insert(doc, "TCoil_Water_SimpleHeating", 0, 0);
    TGraphNode* cold = Insert(doc, "TCoil_Water_Cooling", 0, 160);
    TGraphNode* vav = Insert(doc, "TSingleDuct_VAV_Reheat_CoilHW", 320, 0);
    TGraphNode* piu = Insert(doc, "TSingleDuct_ParallelPiu_Reheat_CoilHW", 320, 160);
    // loaded member whose data class has none of its base's port names
    TGraphNode* assisted = Load(doc, "TCoil_Water_CoolingHeatExchangerAssisted", 1, 640, 0);
    TGraphNode* dx = Insert(doc, "TCoil_Cooling_DX_SingleSpeed", 640, 160);
    // Links are kept in the same list as nodes, so the count is taken after the last node and
    // later differences are links alone.
    const int before = doc.Objects.Count();

    EXPECT_EQ(LinkPorts(doc, cold, 1, vav, 1, {}), nullptr);  // chilled to hot water
    // Unlike the link above, this one fails on the inlet itself: its data class has no property to
    // hold the node name.
    EXPECT_EQ(LinkPorts(doc, dx, 0, assisted, 0, {}), nullptr);
    // Comparing the full list also proves that each refusal shows its message once.
    EXPECT_EQ(scripted.dialogs.Texts(),
              (std::vector<std::string>{Editor().MsgInvalidLink, Editor().MsgInvalidLink}));
    EXPECT_EQ(doc.Objects.Count(), before);
    // A refused link must not stay attached to the port, or the port would point to an object that
    // the document does not hold.
    EXPECT_EQ(assisted->Inlets[0].Link, nullptr);

    // Uses the very inlet that refused the chilled water above, which shows that the failed
    // attempt left it free.
    EXPECT_NE(LinkPorts(doc, hot, 1, vav, 1, {}), nullptr);
    EXPECT_NE(LinkPorts(doc, vav, 1, piu, 0, {}), nullptr);
    EXPECT_EQ(doc.Objects.Count(), before + 2);
}
