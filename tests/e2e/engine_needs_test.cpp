// What IDF File says of what EnergyPlus 7.2 needs beyond the marks of its
// data dictionary, on small drawings saved through the relation workbook
// and converted: blank sizes the engine reads as 0, fields it stops on when
// blank, values that cannot stand together, setpoints a component needs,
// components where the engine does not take them, objects that can do
// nothing. The engine itself was measured on each (TemplateVariants runs
// the drawn ones).
#include "launcher/engine_needs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "conversion_support.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/node_factory.h"
#include "launcher/idf_objects.h"
#include "launcher/messages.h"

namespace {

using namespace plenarium;
using Values = std::vector<std::pair<std::string, std::string>>;

class EngineNeeds : public ::testing::Test {
protected:
    void SetUp() override { solwick::InitLanguage(solwick::kEnglish); }

    // A new node of class `cls` named `name`, then `values`.
    TGraphNode* Node(const std::string& cls, const std::string& name, const Values& values = {}) {
        TGraphNode* node = InsertNodeAt(doc_, {x_ += 160, 64}, cls);
        EXPECT_NE(node, nullptr) << cls;
        if (!node) return nullptr;
        node->Data()->SetProp(node->Data()->NameProp(), name);
        for (const auto& [prop, value] : values) node->Data()->SetProp(prop, value);
        return node;
    }
    // A new object of the system class `cls` named `name` with `values`
    // and table `cells`.
    TSystemData* System(const std::string& cls, const std::string& name, const Values& values = {},
                        const std::vector<std::string>& cells = {}) {
        TSystemData* o = doc_.List(*GroupOfClass(cls)).Add(CreateSystemData(cls, &doc_));
        if (!o->NameProp().empty()) o->SetProp(o->NameProp(), name);
        for (const auto& [prop, value] : values) o->SetProp(prop, value);
        o->Cells = cells;
        return o;
    }
    // An air loop whose one supply branch holds `components` (type, name,
    // inlet, outlet).
    void AirLoop(const std::vector<std::vector<std::string>>& components) {
        std::vector<std::string> cells;
        for (const auto& c : components) {
            cells.insert(cells.end(), c.begin(), c.end());
            cells.push_back("Passive");
        }
        System("TBranch", "Supply Branch", {}, cells);
        System("TBranchList", "Supply Branches", {}, {"Supply Branch"});
        System("TAirPrimaryLoop", "Air Loop", {{"AirLoopBranchListName", "Supply Branches"}});
    }

    solwick::ConversionResult Converted() {
        solwick::ConversionResult r;
        e2e::SavedAndConverted(doc_, e2e::ShippedRelation(), e2e::ShippedIdd(),
                               ::testing::UnitTest::GetInstance()->current_test_info()->name(), &r);
        return r;
    }

    TGraphDocument doc_;
    int x_ = 0;
};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return all;
}

// A size stored blank, as every project saved before new objects had
// autosize there, is named with the word a new object has; the new object
// itself says nothing; a blank the engine takes as a choice of its own (the
// no-load flow of a packaged unit), or a size of water the object has no
// nodes of, is not named.
TEST_F(EngineNeeds, BlankSizesTheEngineReadsAsZeroAreNamed) {
    const struct {
        std::string cls, prop, type, field;
        std::string nameProp;  // of the object the field is in; "": the node's own
    } cases[] = {
        {"TFan_Simple_ConstVolume", "MaxFlowRate", "Fan:ConstantVolume", "Maximum Flow Rate", ""},
        {"TFan_OnOff", "MaxFlowRate", "Fan:OnOff", "Maximum Flow Rate", ""},
        {"TCoil_Electric_Heating", "NominalCapacityoftheCoil", "Coil:Heating:Electric",
         "Nominal Capacity", ""},
        {"TSingleDuct_VAV_NoReheat", "MaximumAirFlowRate", "AirTerminal:SingleDuct:VAV:NoReheat",
         "Maximum Air Flow Rate", ""},
        {"TChiller_ConstCop", "DesignEvaporatorVolumetricWaterFlowRate", "Chiller:ConstantCOP",
         "Design Chilled Water Flow Rate", ""},
        {"TPump_VariableSpeed", "RatedVolumetricFlowRate", "Pump:VariableSpeed", "Rated Flow Rate",
         ""},
        {"TUnitarySystem_HeatPump_AirToAir_FanCon", "MaxFlowRate", "Fan:ConstantVolume",
         "Maximum Flow Rate", "UnitFanName"},
        {"TUnitarySystem_HeatPump_AirToAir_FanCon", "SHeatingNominalCapacityoftheCoil",
         "Coil:Heating:Electric", "Nominal Capacity", "UnitSHeatingCoilName"},
    };
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        TGraphNode* stored = Node(c.cls, "Stored" + std::to_string(i));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Data()->GetProp(c.prop), "autosize") << c.cls << "." << c.prop;
        stored->Data()->SetProp(c.prop, "");
        Node(c.cls, "New" + std::to_string(i));
        const std::string object =
            c.nameProp.empty() ? stored->DataName() : stored->Data()->GetProp(c.nameProp);
        expected.push_back(
            solwick::Format(solwick::Msg().MsgBlankSize, {c.type, object, c.field, "autosize"}));
    }
    // A radiant floor's cold water flow counts only with its cold water.
    for (const bool cooled : {true, false}) {
        TGraphNode* floor = Node("TLowTempRadiantSystem_Hydronic", cooled ? "Cooled" : "Heated");
        ASSERT_TRUE(floor);
        floor->Data()->SetProp("MaximumColdWaterFlow", "");
        if (!cooled)
            for (const char* node : {"CoolingWaterInletNode", "CoolingWaterOutletNode"})
                floor->Data()->SetProp(node, "");
    }
    expected.push_back(solwick::Format(solwick::Msg().MsgBlankSize,
                                       {"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "Cooled",
                                        "Maximum Cold Water Flow", "autosize"}));
    // A two-speed coil runs no third speed: its sizes are not asked for.
    for (const char* speeds : {"2", "4"})
        Node("TCoil_Cooling_DX_MultiSpeed", speeds + std::string("Speeds"),
             {{"Numberofspeeds", speeds},
              {"Speed3RatedTotalCoolingCapacity", ""},
              {"Speed4RatedAirVolumeFlowRate", ""}});
    expected.push_back(solwick::Format(solwick::Msg().MsgBlankSize,
                                       {"Coil:Cooling:DX:MultiSpeed", "4Speeds",
                                        "Speed 3 Rated Total Cooling Capacity", "autosize"}));
    TGraphNode* ptac = Node("TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE", "Unit");
    ASSERT_TRUE(ptac);
    EXPECT_EQ(ptac->Data()->GetProp("Supplyairvolumetricflowratewhennocoolingorheatingisneeded"),
              "");

    const solwick::ConversionResult r = Converted();
    for (const std::string& line : expected)
        EXPECT_TRUE(Has(r.blankSizes, line)) << line << Joined(r.blankSizes);
    for (const std::string& line : r.blankSizes) {
        EXPECT_EQ(line.find("\"New"), std::string::npos) << line;
        EXPECT_EQ(line.find("No Cooling or Heating"), std::string::npos) << line;
        EXPECT_EQ(line.find("\"Heated\""), std::string::npos) << line;
        EXPECT_FALSE(line.find("\"2Speeds\"") != std::string::npos &&
                     (line.find("Speed 3") != std::string::npos ||
                      line.find("Speed 4") != std::string::npos))
            << line;
    }
}

// Fields the engine stops on when blank that the dictionary leaves optional
// are listed with the required fields; a new object lists each.
TEST_F(EngineNeeds, FieldsTheEngineRequiresAreListedAsMissing) {
    const struct {
        std::string cls;
        Values values;
        std::string type;
        std::vector<std::string> fields;
    } cases[] = {
        {"TSingleDuct_VAV_NoReheat",
         {},
         "AirTerminal:SingleDuct:VAV:NoReheat",
         {"Zone Minimum Air Flow Input Method"}},
        {"TPipe_Indoor", {}, "Pipe:Indoor", {"Pipe Inside Diameter", "Pipe Length"}},
        {"TPipe_Underground", {}, "Pipe:Underground", {"Pipe Inside Diameter", "Pipe Length"}},
        {"THeaderedPumps_Simple_VariableSpeed",
         {},
         "HeaderedPumps:VariableSpeed",
         {"Number of Pumps in Bank"}},
        {"TChiller_Electric",
         {},
         "Chiller:Electric",
         {"Minimum Part Load Ratio", "Design Chilled Water Outlet Temperature",
          "Coefficient 1 of Capacity Ratio Curve", "Chilled Water Outlet Temperature Lower Limit"}},
        // Autosized, the tower on its condenser loop sizes to 0: not autosize
        // in a new object, and asked for.
        {"TChiller_Absorption",
         {},
         "Chiller:Absorption",
         {"Optimum Part Load Ratio", "Design Condenser Water Flow Rate"}},
        // Its g-function's pairs up to their count (none after, below).
        {"TGroundHeatExchanger_Vertical",
         {{"NumberofdatapairsoftheGfunction", "2"}},
         "GroundHeatExchanger:Vertical",
         {"Bore Hole Radius", "Pipe Thickness", "G-Function Ln(T/Ts) Value 1",
          "G-Function G Value 2"}},
        {"TEvapCooler_InDirect_CelDekPad",
         {},
         "EvaporativeCooler:Indirect:CelDekPad",
         {"Direct Pad Area", "Secondary Fan Flow Rate", "Indirect Heat Exchanger Effectiveness"}},
        {"THeatExchanger_AirToAir_FlatPlate",
         {},
         "HeatExchanger:AirToAir:FlatPlate",
         {"Flow Arrangement Type"}},
        {"TFan_Simple_VariableVolume", {}, "Fan:VariableVolume", {"Fan Power Coefficient 1"}},
        {"TZoneHVAC_HighTemperatureRadiant",
         {},
         "ZoneHVAC:HighTemperatureRadiant",
         {"Surface 1 Name", "Heating Setpoint Temperature Schedule Name"}},
        // Heated only: the cooling side's schedule is not asked for (below).
        {"TLowTempRadiantSystem_Hydronic",
         {{"CoolingWaterInletNode", ""}, {"CoolingWaterOutletNode", ""}},
         "ZoneHVAC:LowTemperatureRadiant:VariableFlow",
         {"Surface Name or Radiant Surface Group Name",
          "Heating Control Temperature Schedule Name"}},
        {"TSingleDuct_VAV_Reheat_CoilHW",
         {{"ZoneMinimumAirFlowInputMethod", "Constant"}},
         "AirTerminal:SingleDuct:VAV:Reheat",
         {"Constant Minimum Air Flow Fraction"}},
        {"TFan_ZoneExhaust", {}, "Fan:ZoneExhaust", {"Maximum Flow Rate"}},
        {"TGroundHeatExchanger_Surface",
         {},
         "GroundHeatExchanger:Surface",
         {"Hydronic Tubing Inside Diameter", "Number of Tubing Circuits", "Hydronic Tube Spacing",
          "Surface Length", "Surface Width"}},
        {"TLowTempRadiantSystem_ConstantFlow",
         {},
         "ZoneHVAC:LowTemperatureRadiant:ConstantFlow",
         {"Surface Name or Radiant Surface Group Name", "Hydronic Tubing Length", "Rated Flow Rate",
          "Rated Power Consumption", "Heating Low Control Temperature Schedule Name"}},
        {"TThermalStorage_ChilledWater_Stratified",
         {{"AmbientTemperatureIndicator", "Outdoors"}},
         "ThermalStorage:ChilledWater:Stratified",
         {"Setpoint Temperature Schedule Name", "Ambient Temperature Outdoor Air Node Name"}},
        {"TThermalStorage_ChilledWater_Stratified",
         {{"AmbientTemperatureIndicator", "Zone"}},
         "ThermalStorage:ChilledWater:Stratified",
         {"Ambient Temperature Zone Name", "Nominal Cooling Capacity"}},
        {"TThermalStorage_ChilledWater_Stratified",
         {{"AmbientTemperatureIndicator", "Schedule"}},
         "ThermalStorage:ChilledWater:Stratified",
         {"Ambient Temperature Schedule Name"}},
        {"TCoolingTower_TwoSpeed",
         {{"TowerPerformanceInputMethod", "NominalCapacity"}},
         "CoolingTower:TwoSpeed",
         {"High Speed Nominal Capacity", "Low Speed Nominal Capacity"}},
        {"THeatPump_WaterToWater_ParameterEstimation_Cooling",
         {},
         "HeatPump:WaterToWater:ParameterEstimation:Cooling",
         {"Nominal COP", "Load Side Flow Rate", "Piston Displacement", "Loss Factor"}},
        {"THeatPump_WaterToWater_ParameterEstimation_Heating",
         {},
         "HeatPump:WaterToWater:ParameterEstimation:Heating",
         {"Source Side Heat Transfer Coefficient", "Superheating",
          "Constant Part of Electromechanical Power Losses"}},
        {"TThermalStorage_Ice_Simple", {}, "ThermalStorage:Ice:Simple", {"Capacity"}},
        {"TChiller_Absorption_Indirect",
         {{"GeneratorHeatSourceType", "HotWater"}},
         "Chiller:Absorption:Indirect",
         {"Design Generator Fluid Flow Rate"}},
        {"TBoiler_Steam",
         {},
         "Boiler:Steam",
         {"Maximum Operating Pressure", "Theoretical Efficiency", "Design Outlet Steam Temperature",
          "Minimum Part Load Ratio", "Maximum Part Load Ratio",
          "Coefficient 1 of Fuel Use Function of Part Load Ratio Curve",
          "Coefficient 3 of Fuel Use Function of Part Load Ratio Curve"}},
        // Autosized, the condenser loop overheats: not autosize in a new
        // object, and asked for.
        {"TChiller_Absorption_Indirect",
         {},
         "Chiller:Absorption:Indirect",
         {"Design Condenser Water Flow Rate"}},
        // Its setpoint with its control type blank, which the engine takes
        // for the fixed setpoint (not so with the node's, below).
        {"TDehumidifier_Desiccant_FanVarCoil",
         {},
         "Dehumidifier:Desiccant:NoFans",
         {"Nominal Process Air Flow Rate", "Nominal Process Air Velocity",
          "Leaving Maximum Humidity Ratio Setpoint"}},
        {"TDehumidifier_Desiccant_FanConCoil",
         {{"PerformanceModelType", "UserCurves"}},
         "Dehumidifier:Desiccant:NoFans",
         {"Leaving Dry-Bulb Function of Air Velocity Curve Name",
          "Regeneration Velocity Function of Entering Dry-Bulb and Humidity Ratio Curve Name"}},
        {"TDehumidifier_Desiccant_System_FanOnF",
         {},
         "Dehumidifier:Desiccant:System",
         {"Regeneration Inlet Air Setpoint Temperature"}},
        {"TConnection_Component_PlantLoop",
         {},
         "HeatExchanger:Plate",
         {"Demand Side Flow Rate", "Supply Side Flow Rate"}},
        {"THeatExchanger_Hydronic",
         {},
         "HeatExchanger:Hydronic",
         {"Setpoint Schedule Name", "U-Factor Times Area Value", "Condenser Side Flow Rate",
          "Plant Side Flow Rate", "Controlled Component Plant Inlet Node Name"}},
        {"TThermalStorage_ChilledWater_Mixed",
         {},
         "ThermalStorage:ChilledWater:Mixed",
         {"Setpoint Temperature Schedule Name", "Nominal Cooling Capacity"}},
        {"TThermalStorage_IceDetailed",
         {},
         "ThermalStorage:Ice:Detailed",
         {"Discharging Curve Object Type", "Timestep of the Curve Data"}},
        // Supplied by its float valve, blank capacities never open it.
        {"TWaterStorageTank",
         {{"FloatValveOnCapacity", ""}, {"FloatValveOffCapacity", ""}},
         "WaterUse:Storage",
         {"Float Valve On Capacity", "Float Valve Off Capacity"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        Node(cases[i].cls, "N" + std::to_string(i), cases[i].values);
    const solwick::ConversionResult r = Converted();
    for (size_t i = 0; i < std::size(cases); ++i)
        for (const std::string& field : cases[i].fields) {
            const std::string line = solwick::Format(
                solwick::Msg().MsgMissingValue, {cases[i].type, "N" + std::to_string(i), field});
            EXPECT_TRUE(Has(r.missing, line)) << line << Joined(r.missing);
        }
    for (const std::string& line : r.missing)
        for (const char* field : {"Cooling Control Temperature Schedule Name", "Value 3"})
            EXPECT_EQ(line.find(field), std::string::npos) << line;
    // What the editor cannot make, or only a drawn object names, says where
    // it comes from.
    Node("TFanPerformance_NightVentilation", "");
    const solwick::ConversionResult from = Converted();
    for (const auto& [type, name, field, where] :
         {std::tuple{"ThermalStorage:Ice:Detailed", "N" + std::to_string(std::size(cases) - 2),
                     "Charging Curve Name", solwick::Msg().MsgQuadraticLinearFrom},
          std::tuple{"FanPerformance:NightVentilation", std::string(), "Fan Name",
                     solwick::Msg().MsgFanItIsFor}}) {
        const std::string line =
            solwick::Format(solwick::Msg().MsgMissingValueFrom, {type, name, field, where});
        EXPECT_TRUE(Has(from.missing, line)) << line << Joined(from.missing);
    }
    // A tank no float valve supplies needs no capacities.
    Node("TWaterStorageTank", "Unsupplied",
         {{"TypeOfSupplyControlledByFloatValve", "None"},
          {"FloatValveOnCapacity", ""},
          {"FloatValveOffCapacity", ""}});
    for (const std::string& line : Converted().missing)
        EXPECT_FALSE(line.find("\"Unsupplied\"") != std::string::npos &&
                     line.find("Float Valve") != std::string::npos)
            << line;
    Node("TDehumidifier_Desiccant_FanConCoil", "NodeSetpoint",
         {{"ControlType", "SystemNodeMaximumHumidityRatioSetpoint"}});
    for (const std::string& line : Converted().missing)
        EXPECT_FALSE(line.find("\"NodeSetpoint\"") != std::string::npos &&
                     line.find("Humidity Ratio Setpoint") != std::string::npos)
            << line;
    // A new tower takes its sizes by UA and water flow, all autosize: it
    // asks for none of either method's.
    Node("TCoolingTower_TwoSpeed", "NewTower");
    Node("TCoolingTower_SingleSpeed", "NewSingle");
    for (const std::string& line : Converted().missing) {
        if (line.find("\"New") == std::string::npos) continue;
        for (const char* field : {"Water Flow Rate", "U-Factor", "Nominal Capacity"})
            EXPECT_EQ(line.find(field), std::string::npos) << line;
    }
}

// Values that cannot stand together: a tower's sizes the nominal-capacity
// method takes none of, its free convection capacity without air under that
// method, an autosized
// water heater without its sizing object, a condenser cooled by air on a
// loop and one cooled by water on none, the detailed ice storage's curve
// type as the dictionary keys it
// (measured: the engine stops), a chilled water tank's linked side of no
// flow. Each is named; what the message asks for says nothing.
TEST_F(EngineNeeds, ValuesThatCannotStandTogetherAreNamed) {
    const solwick::Messages& m = solwick::Msg();
    Node("TCoolingTower_TwoSpeed", "Nominal", {{"TowerPerformanceInputMethod", "NominalCapacity"}});
    Node("TCoolingTower_SingleSpeed", "FreeConvection",
         {{"TowerPerformanceInputMethod", "NominalCapacity"},
          {"DesignWaterFlowRate", ""},
          {"TowerUAValueAtDesignAirFlowRate", ""},
          {"TowerNominalCapacity", "100000"},
          {"TowerFreeConvectionCapacity", "10000"}});
    // By UA the engine reads no free convection capacity (measured: runs).
    Node("TCoolingTower_SingleSpeed", "ByUa", {{"TowerFreeConvectionCapacity", "10000"}});
    Node("TWaterHeater_Mixed", "Heater");
    TGraphNode* sized = Node("TWaterHeater_Mixed", "SizedHeater");
    System("TWaterHeaterSizing", "SizedHeater", {{"DesignMode", "PeakDraw"}});
    TGraphNode* air = Node("TChiller_ConstCop", "AirCooled");
    TGraphNode* water =
        Node("TChiller_ConstCop", "WaterCooled", {{"CondenserType", "WaterCooled"}});
    // Cooled by water, its chilled water on a branch and its condenser on
    // none; and on no branch at all, which the engine leaves out.
    TGraphNode* offLoop = Node("TChiller_ConstCop", "OffLoop", {{"CondenserType", "WaterCooled"}});
    Node("TChiller_ConstCop", "Loose", {{"CondenserType", "WaterCooled"}});
    // Heated only, its cold water flow still autosize; and heated and cooled.
    Node("TLowTempRadiantSystem_Hydronic", "HeatedFloor",
         {{"CoolingWaterInletNode", ""}, {"CoolingWaterOutletNode", ""}});
    Node("TLowTempRadiantSystem_Hydronic", "BothFloor");
    // The dictionary's key where the engine takes another; that one.
    Node("TThermalStorage_IceDetailed", "Ice",
         {{"DischargingCurveFitType", "curve:quadraticlinear"},
          {"ChargingCurveFitType", "QuadraticLinear"}});
    // A chilled water tank's side of no flow; a side without its inlet.
    Node("TThermalStorage_ChilledWater_Mixed", "Tank", {{"UseSideDesignFlowRate", "0"}});
    Node("TThermalStorage_ChilledWater_Stratified", "Unlinked",
         {{"SourceSideDesignFlowRate", "0"}, {"SourceSideInletNodeName", ""}});
    ASSERT_TRUE(air && water && offLoop && sized);
    System("TBranch", "OffLoop Chilled Water Branch", {},
           {"Chiller:ConstantCOP", "OffLoop", offLoop->Data()->GetProp("PlantSideInletNode"),
            offLoop->Data()->GetProp("PlantSideOutletNode"), "Active"});
    EXPECT_EQ(sized->Data()->GetProp("HeaterMaximumCapacity"), "autosize");
    for (TGraphNode* chiller : {air, water}) {
        const std::string name = chiller->DataName();
        System("TBranch", name + " Condenser Branch", {},
               {"Chiller:ConstantCOP", name, chiller->Data()->GetProp("CondenserSideInletNode"),
                chiller->Data()->GetProp("CondenserSideOutletNode"), "Active"});
    }

    const solwick::ConversionResult r = Converted();
    const std::vector<std::string> expected = {
        solwick::Format(m.MsgMustBeBlankUnder,
                        {"CoolingTower:TwoSpeed", "Nominal", "Design Water Flow Rate", "autosize",
                         "Performance Input Method", "NominalCapacity"}),
        solwick::Format(
            m.MsgMustBeBlankUnder,
            {"CoolingTower:TwoSpeed", "Nominal", "U-Factor Times Area Value at High Fan Speed",
             "autosize", "Performance Input Method", "NominalCapacity"}),
        solwick::Format(
            m.MsgMustBeBlankUnder,
            {"CoolingTower:TwoSpeed", "Nominal", "U-Factor Times Area Value at Low Fan Speed",
             "autosize", "Performance Input Method", "NominalCapacity"}),
        solwick::Format(m.MsgMustBeAboveZeroWith,
                        {"CoolingTower:SingleSpeed", "FreeConvection",
                         "Air Flow Rate in Free Convection Regime", "Free Convection Capacity"}),
        solwick::Format(
            m.MsgAutosizeNeedsObject,
            {"WaterHeater:Mixed", "Heater", "Heater Maximum Capacity", "WaterHeater:Sizing"}),
        solwick::Format(m.MsgAirCondenserOnLoop, {"Chiller:ConstantCOP", "AirCooled", "AirCooled",
                                                  air->Data()->GetProp("CondenserSideInletNode"),
                                                  "AirCooled Condenser Branch"}),
        solwick::Format(m.MsgCondenserOffLoop,
                        {"Chiller:ConstantCOP", "OffLoop", "WaterCooled",
                         offLoop->Data()->GetProp("CondenserSideInletNode")}),
        solwick::Format(m.MsgEngineTakesKey,
                        {"ThermalStorage:Ice:Detailed", "Ice", "Discharging Curve Object Type",
                         "curve:quadraticlinear", "QuadraticLinear"}),
        solwick::Format(m.MsgNoFlowOnSide,
                        {"ThermalStorage:ChilledWater:Mixed", "Tank", "Use Side Design Flow Rate",
                         "Use Side Inlet Node Name"}),
    };
    std::vector<std::string> conditions = r.conditions;
    EXPECT_EQ(std::erase(conditions, solwick::Format(m.MsgAutosizeWithout,
                                                     {"ZoneHVAC:LowTemperatureRadiant:VariableFlow",
                                                      "HeatedFloor", "Maximum Cold Water Flow",
                                                      "Cooling Water Inlet Node Name"})),
              1u);
    EXPECT_EQ(conditions, expected);
}

// A heating coil on an air loop's branch works to the temperature a
// setpoint manager sets at the node it names, a humidifier to the minimum
// humidity ratio at its outlet; inside a unit neither needs one.
TEST_F(EngineNeeds, ComponentsOnABranchWithoutTheirSetpointAreNamed) {
    const solwick::Messages& m = solwick::Msg();
    TGraphNode* blank = Node("TCoil_Electric_Heating", "NoNode");
    TGraphNode* unset = Node("TCoil_Electric_Heating", "NoManager");
    TGraphNode* set = Node("TCoil_Electric_Heating", "Managed");
    TGraphNode* dry = Node("THumidifier_Steam_Electrical", "Dry");
    TGraphNode* humid = Node("THumidifier_Steam_Electrical", "Humid");
    TGraphNode* zoneHumid = Node("THumidifier_Steam_Electrical", "ZoneHumid");
    ASSERT_TRUE(blank && unset && set && dry && humid && zoneHumid);
    for (TGraphNode* coil : {unset, set})
        coil->Data()->SetProp("CoilTempSetpointNode", coil->Data()->GetProp("CoilAirOutletNode"));
    std::vector<std::vector<std::string>> components;
    for (TGraphNode* n : {blank, unset, set}) {
        const TDataObject& d = *n->Data();
        components.push_back({"Coil:Heating:Electric", n->DataName(), d.GetProp("CoilAirInletNode"),
                              d.GetProp("CoilAirOutletNode")});
    }
    for (TGraphNode* n : {dry, humid, zoneHumid}) {
        const TDataObject& d = *n->Data();
        components.push_back({"Humidifier:Steam:Electric", n->DataName(), d.GetProp("AirInletNode"),
                              d.GetProp("AirOutletNode")});
    }
    AirLoop(components);
    System("TSetPointManager_Schedule", "Coil Setpoint",
           {{"ControlVariable", "Temperature"},
            {"ScheduleName", "Supply Temperature"},
            {"NameOfTheSetPointNodeOrNodeList", set->Data()->GetProp("CoilAirOutletNode")}});
    System("TSetPointManager_Schedule", "Humidity Setpoint",
           {{"ControlVariable", "MinimumHumidityRatio"},
            {"ScheduleName", "Humidity"},
            {"NameOfTheSetPointNodeOrNodeList", humid->Data()->GetProp("AirOutletNode")}});
    // A manager whose control variable field is deprecated sets what its
    // type says.
    System("TSetPointManager_SingleZoneMinHum", "Zone Minimum Humidity",
           {{"NameOfTheSetPointNodeOrNodeList", zoneHumid->Data()->GetProp("AirOutletNode")},
            {"ControlZoneAirNodeName", "Zone Air Node"}});
    // Inside a unit: no setpoint of its own.
    Node("TUnitarySystem_HeatPump_AirToAir_FanOnF", "Unit");

    EXPECT_EQ(
        Converted().setpoints,
        (std::vector<std::string>{
            solwick::Format(m.MsgSetpointNodeBlank,
                            {"Coil:Heating:Electric", "NoNode", "Temperature Setpoint Node Name"}),
            solwick::Format(m.MsgNoSetpointAt, {"Coil:Heating:Electric", "NoManager", "Temperature",
                                                unset->Data()->GetProp("CoilAirOutletNode")}),
            solwick::Format(m.MsgNoSetpointAt,
                            {"Humidifier:Steam:Electric", "Dry", "MinimumHumidityRatio",
                             dry->Data()->GetProp("AirOutletNode")})}));
}

// Components the engine refuses on an air loop's branch or in an outdoor
// air system's list (measured: "Invalid Air Loop Component Type", "invalid
// Outside Air Component") are named with where they run, and their own
// fields are not asked for there; the same types on a plant loop's branch,
// and what the engine takes there, are not named.
TEST_F(EngineNeeds, ComponentsWhereTheEngineDoesNotTakeThemAreNamed) {
    const solwick::Messages& m = solwick::Msg();
    Node("TCoil_Cooling_DX_SingleSpeed", "Single");
    Node("TCoil_Cooling_DX_SingleSpeed", "Aside");
    AirLoop({{"Coil:Heating:DX:MultiSpeed", "Multi", "A", "B"},
             {"Coil:Cooling:DX:SingleSpeed", "Single", "B", "C"},
             {"Fan:OnOff", "OnOff", "C", "D"},
             {"Coil:Heating:Electric", "Heater", "D", "E"},
             {"Fan:ConstantVolume", "Constant", "E", "F"}});
    System("TAirLoopEquipmentList", "Outdoor Air Equipment", {},
           {"Humidifier:Steam:Electric", "Humidifier", "OutdoorAir:Mixer", "Mixer"});
    System("TBranch", "Plant Branch", {},
           {"Coil:Cooling:DX:SingleSpeed", "PlantSingle", "P", "Q", "Active"});
    const std::string branch = "Supply Branch", list = "Outdoor Air Equipment";
    const solwick::ConversionResult r = Converted();
    auto asked = [&](const std::string& name) {
        return std::count_if(r.missing.begin(), r.missing.end(), [&](const std::string& l) {
            return l.starts_with("Coil:Cooling:DX:SingleSpeed \"" + name + "\"");
        });
    };
    EXPECT_EQ(asked("Single"), 0);
    EXPECT_GT(asked("Aside"), 0);
    EXPECT_EQ(r.places,
              (std::vector<std::string>{
                  solwick::Format(m.MsgRefusedOnAirBranch, {"Coil:Heating:DX:MultiSpeed", "Multi",
                                                            branch, m.MsgRunsInMultiSpeedHeatPump}),
                  solwick::Format(m.MsgRefusedOnAirBranch, {"Coil:Cooling:DX:SingleSpeed", "Single",
                                                            branch, m.MsgRunsInDxSystemOrUnit}),
                  solwick::Format(m.MsgRefusedOnAirBranch,
                                  {"Fan:OnOff", "OnOff", branch, m.MsgOnOffFanRunsInUnit}),
                  solwick::Format(
                      m.MsgRefusedInOutdoorAirList,
                      {"Humidifier:Steam:Electric", "Humidifier", list, m.MsgRunsOnBranch})}));
}

// Objects that can do nothing: a night ventilation fan performance with no
// night ventilation manager, a water storage tank nothing draws from, a
// desiccant exchanger's performance data no exchanger names, an ice storage
// no component setpoint scheme runs (a load scheme's list does not). With
// what uses each, nothing is said.
TEST_F(EngineNeeds, ObjectsThatCanDoNothingAreNamed) {
    const solwick::Messages& m = solwick::Msg();
    Node("TFanPerformance_NightVentilation", "Night Fan");
    Node("TWaterStorageTank", "Idle Tank");
    Node("THeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1", "Idle Data");
    Node("TThermalStorage_Ice_Simple", "Ice");
    Node("TThermalStorage_IceDetailed", "Detailed Ice");
    System("TPlantEquipmentList", "Cooling Plant", {},
           {"ThermalStorage:Ice:Simple", "Ice", "ThermalStorage:Ice:Detailed", "Detailed Ice"});
    EXPECT_EQ(Converted().idle,
              (std::vector<std::string>{
                  solwick::Format(m.MsgIdleObject, {"FanPerformance:NightVentilation", "Night Fan",
                                                    m.MsgIdleNightVentilation}),
                  solwick::Format(m.MsgIdleObject,
                                  {"WaterUse:Storage", "Idle Tank", m.MsgIdleStorageTank}),
                  solwick::Format(m.MsgIdleObject,
                                  {"HeatExchanger:Desiccant:BalancedFlow:PerformanceDataType1",
                                   "Idle Data", m.MsgIdlePerformanceData}),
                  solwick::Format(m.MsgIdleObject,
                                  {"ThermalStorage:Ice:Simple", "Ice", m.MsgIdleIceStorage}),
                  solwick::Format(m.MsgIdleObject, {"ThermalStorage:Ice:Detailed", "Detailed Ice",
                                                    m.MsgIdleIceStorage})}));

    System("TSystemAvailabilityManager_NightVentilation", "Night Venting");
    // The second component of the scheme runs the detailed one.
    System("TComponentSetpointBasedOperation", "Storage Operation", {},
           {"ThermalStorage:Ice:Simple", "Ice", "A", "B", "autosize", "Cooling",
            "ThermalStorage:Ice:Detailed", "Detailed Ice", "C", "D", "autosize", "Cooling"});
    Node("TEvapCooler_Direct_CelDekPad", "Cooler", {{"NameOfWaterSupplyStorageTank", "Idle Tank"}});
    Node("THeatExchanger_Desiccant_BalancedFlow", "Wheel",
         {{"HeatExchangerPerformanceName", "Idle Data"}});
    EXPECT_EQ(Converted().idle, std::vector<std::string>{});
}

// A surface ground heat exchanger's construction, and the construction of
// each surface a low-temperature radiant system heats, must be one with an
// internal source (measured: an electric radiant system on the building's
// ordinary floor ends the run with 5 severe errors, "does not have a
// source/sink present"). IDF File, which reads the building model, names
// each; where the building has no such construction at all it says to
// import one, as the forms list only the building's.
TEST_F(EngineNeeds, ConstructionsWithoutAnInternalSourceAreNamed) {
    const solwick::Messages& m = solwick::Msg();
    Node("TGroundHeatExchanger_Surface", "Panel", {{"Constructionname", "Slab"}});
    Node("TLowTempRadiantSystem_Electric", "Floor Heat", {{"SurfaceNameOrGroup", "Floor 1"}});
    const std::string source = "Construction:InternalSource,SLAB,2,2,0.1,0,Concrete;\n";
    const std::string floor = "Floor:Detailed,Floor 1,FLOOR,Zone 1,,,4,0,0,0,1,0,0,1,1,0,0,1,0;\n";
    const std::string slabFloor = "Floor:Detailed,FLOOR 1,Slab,Zone 1;\n";
    auto panel = [&](std::string_view what) {
        return solwick::Format(m.MsgNoInternalSource, {"GroundHeatExchanger:Surface", "Panel",
                                                       "Construction Name", "Slab", what});
    };
    auto radiant = [&](std::string_view what) {
        return solwick::Format(
            m.MsgSurfaceNoInternalSource,
            {"ZoneHVAC:LowTemperatureRadiant:Electric", "Floor Heat", "Floor 1", "FLOOR", what});
    };
    const struct {
        std::string building;
        std::vector<std::string> named;
    } cases[] = {
        {source + slabFloor, {}},
        {source + floor, {radiant(m.MsgNameSourceSurface)}},
        {floor, {panel(m.MsgImportSourceConstruction), radiant(m.MsgImportSourceSurface)}},
        // A surface the building lacks is the reference rule's.
        {"", {panel(m.MsgImportSourceConstruction)}},
    };
    const solwick::ConversionResult converted = Converted();
    for (const auto& c : cases) {
        solwick::ConversionResult r = converted;
        solwick::NoteInternalSources(r, c.building, e2e::ShippedIdd());
        EXPECT_EQ(std::vector<std::string>(
                      r.conditions.begin() + static_cast<long>(converted.conditions.size()),
                      r.conditions.end()),
                  c.named)
            << c.building;
    }
}

// A water-to-water parameter-estimation heat pump reads R22, which no field
// names: IDF File names each one the building model holds no properties of.
TEST_F(EngineNeeds, AnEstimationHeatPumpsRefrigerantMustBeInTheBuilding) {
    Node("THeatPump_WaterToWater_ParameterEstimation_Cooling", "Cooler");
    Node("THeatPump_WaterToWater_ParameterEstimation_Heating", "Heater");
    Node("THeatPump_WaterToWater_EquationFit_Heating", "Fitted");
    solwick::ConversionResult r = Converted();
    const std::vector<std::string> before = r.conditions;
    solwick::NoteRefrigerants(r, {"r22"});
    EXPECT_EQ(r.conditions, before);
    solwick::NoteRefrigerants(r, {"Water"});
    std::vector<std::string> added(r.conditions.begin() + static_cast<long>(before.size()),
                                   r.conditions.end());
    EXPECT_EQ(
        added,
        (std::vector<std::string>{
            solwick::Format(solwick::Msg().MsgNoRefrigerant,
                            {"HeatPump:WaterToWater:ParameterEstimation:Cooling", "Cooler", "R22"}),
            solwick::Format(
                solwick::Msg().MsgNoRefrigerant,
                {"HeatPump:WaterToWater:ParameterEstimation:Heating", "Heater", "R22"})}));
}

// The engine starts a pond at the mean of a design day's dry-bulb and its
// month's deep ground temperature, and stops once the pond has been frozen
// 30 hours: IDF File, which reads the building model, names a pond that
// starts below 0 C, with the first design day that starts it so.
TEST_F(EngineNeeds, APondTheEngineStartsFrozenIsNamed) {
    Node("TGroundHeatExchanger_Pond", "Pond");
    auto deep = [](const char* t) {
        std::string o = "Site:GroundTemperature:Deep";
        for (int m = 0; m < 12; ++m) o += std::string(",") + t;
        return o + ";\n";
    };
    const std::string winter = "SizingPeriod:DesignDay,Winter,1,21,WinterDesignDay,-17.3,0;\n";
    const std::string summer = "SizingPeriod:DesignDay,Summer,7,21,SummerDesignDay,31.5,10.7;\n";
    const struct {
        std::string building, start;  // "" when not named
    } cases[] = {
        {summer + winter + deep("16.5"), "-0.40"},
        {winter + deep("18"), ""},
        {winter, "-0.65"},  // the dictionary's 16 C
        {summer, ""},
    };
    const solwick::ConversionResult converted = Converted();
    for (const auto& c : cases) {
        solwick::ConversionResult r = converted;
        solwick::NoteFrozenPonds(r, c.building, e2e::ShippedIdd());
        std::vector<std::string> added(
            r.conditions.begin() + static_cast<long>(converted.conditions.size()),
            r.conditions.end());
        std::vector<std::string> expected;
        if (!c.start.empty())
            expected.push_back(
                solwick::Format(solwick::Msg().MsgPondStartsFrozen,
                                {"GroundHeatExchanger:Pond", "Pond", c.start, "Winter"}));
        EXPECT_EQ(added, expected) << c.building;
    }
}

// A direct-fired chiller-heater draws its hot water's ports beside its
// chilled and condenser water's: a new one names their nodes, so IDF File
// (and its form) asks for none, and a hot-water loop links to them.
TEST_F(EngineNeeds, AChillerHeaterDrawsItsHotWaterPorts) {
    TGraphNode* heater = Node("TChiller_DirectFiredAbsorption", "Heater");
    ASSERT_TRUE(heater);
    int hot = 0;
    for (const std::vector<TNode>* ports : {&heater->Inlets, &heater->Outlets})
        for (const TNode& p : *ports)
            if (p.Medium == mdHotWater) {
                ++hot;
                EXPECT_FALSE(heater->PortNodeName(p).empty()) << p.PortName;
            }
    EXPECT_EQ(hot, 2);
    for (const std::string& line : Converted().missing)
        EXPECT_EQ(line.find("Hot Water"), std::string::npos) << line;
}

// A plant loop carries one fluid: a steam component on a water loop, a water
// component on a steam loop, and an absorption chiller's generator whose
// heat source is not the fluid of the loop it is on are named; its chilled
// water side on a water loop is not, nor an adiabatic pipe that shares no
// node with steam. So is a steam generator's blank flow.
TEST_F(EngineNeeds, AComponentOfTheOtherFluidThanItsLoopsIsNamed) {
    TGraphNode* steamFed = Node("TChiller_Absorption_Indirect", "SteamFed");
    TGraphNode* waterFed =
        Node("TChiller_Absorption", "WaterFed", {{"GeneratorFluidType", "HotWater"}});
    ASSERT_TRUE(steamFed && waterFed);
    auto side = [&](const std::string& loop, const std::string& fluid,
                    const std::vector<std::vector<std::string>>& components) {
        std::vector<std::string> cells;
        for (const auto& c : components)
            cells.insert(cells.end(), {c[0], c[1], c[2], c[3], "Active"});
        System("TBranch", loop + " Branch", {}, cells);
        System("TBranchList", loop + " Branches", {}, {loop + " Branch"});
        System("TPlantLoop", loop,
               {{"FluidType", fluid}, {"PlantSideBranchListName", loop + " Branches"}});
    };
    const auto port = [](TGraphNode* n, const char* prop) { return n->Data()->GetProp(prop); };
    side("Steam Loop", "Steam",
         {{"Pump:VariableSpeed:Condensate", "Condensate", "S1", "S2"},
          {"Pump:VariableSpeed", "WaterPump", "S2", "S3"},
          {"Boiler:Steam", "SteamBoiler", "S3", "S4"},
          {"Chiller:Absorption:Indirect", "SteamFed", port(steamFed, "GeneratorInletNodeName"),
           port(steamFed, "GeneratorOutletNodeName")},
          {"Chiller:Absorption", "WaterFed", port(waterFed, "AbsorberSteamInletNode"),
           port(waterFed, "AbsorberSteamOutletNode")},
          // An adiabatic pipe, on its nodes alone, runs as a steam pipe.
          {"Pipe:Adiabatic", "Bypass", "P1", "P2"},
          {"Pipe:Adiabatic", "OutletPipe", "S4", "S5"}});
    side("Water Loop", "Water",
         {{"Boiler:Steam", "WrongBoiler", "W1", "W2"},
          {"Boiler:HotWater", "Boiler", "W2", "W3"},
          {"Chiller:Absorption:Indirect", "SteamFed", port(steamFed, "ChilledWaterInletNodeName"),
           port(steamFed, "ChilledWaterOutletNodeName")}});
    side("Bare Loop", "Water",
         {{"Boiler:Steam", "AloneBoiler", "B1", "B2"}, {"Pipe:Adiabatic", "BarePipe", "B2", "B3"}});

    // Setting the loop's fluid is offered only where nothing on the loop
    // takes the loop's own (an adiabatic pipe takes either).
    const solwick::Messages& m = solwick::Msg();
    const std::vector<std::string> named = {
        solwick::Format(m.MsgLoopFluidHeld,
                        {"Pump:VariableSpeed", "WaterPump", "Water", "Steam Loop", "Steam",
                         "Pump:VariableSpeed:Condensate", "Condensate"}),
        solwick::Format(m.MsgLoopFluidKeyDiffers,
                        {"Chiller:Absorption", "WaterFed", "Generator Heat Source Type", "HotWater",
                         "Steam Loop", "Steam"}),
        solwick::Format(m.MsgLoopFluidHeld,
                        {"Pipe:Adiabatic", "OutletPipe", "Water", "Steam Loop", "Steam",
                         "Pump:VariableSpeed:Condensate", "Condensate"}),
        solwick::Format(m.MsgLoopFluidHeld, {"Boiler:Steam", "WrongBoiler", "Steam", "Water Loop",
                                             "Water", "Boiler:HotWater", "Boiler"}),
        solwick::Format(m.MsgLoopFluidDiffers,
                        {"Boiler:Steam", "AloneBoiler", "Steam", "Bare Loop", "Water"}),
    };
    const std::vector<std::string> conditions = Converted().conditions;
    std::vector<std::string> found;
    for (const std::string& line : conditions)
        if (line.find("carries") != std::string::npos) found.push_back(line);
    EXPECT_EQ(found, named) << Joined(found);

    // A steam generator's blank flow sizes its loop to nothing: named until
    // typed.
    const std::string blankFlow =
        solwick::Format(m.MsgSteamFlowBlank, {"Chiller:Absorption:Indirect", "SteamFed",
                                              "Design Generator Fluid Flow Rate", "Steam Loop"});
    EXPECT_TRUE(Has(conditions, blankFlow)) << Joined(conditions);
    steamFed->Data()->SetProp("DesignGeneratorFluidFlowRate", "autosize");
    EXPECT_FALSE(Has(Converted().conditions, blankFlow));
}

// A desiccant wheel: its regeneration coil autosized is sized as a coil of
// the air loop, too small to regenerate, and a size typed is too small below
// 170 kW for each m3/s of regeneration air (measured on a VAV loop); its
// default model (blank too) stops on a constant-volume fan. An indoor pipe in a zone (the
// dictionary's default, blank too) stops the sizing. A size typed, user curves and a scheduled
// environment say nothing.
TEST_F(EngineNeeds, KeysAndSizesTheEngineFailsOnAreNamed) {
    const solwick::Messages& m = solwick::Msg();
    TGraphNode* variable = Node("TDehumidifier_Desiccant_FanVarCoil", "Variable");
    // Its regeneration fan's 1.05 m3/s needs 178,500 W.
    TGraphNode* small = Node("TDehumidifier_Desiccant_FanVarCoil", "Small",
                             {{"MaxFlowRate", "1.05"}, {"NominalCapacityoftheCoil", "40000"}});
    Node("TDehumidifier_Desiccant_FanVarCoil", "Ample",
         {{"MaxFlowRate", "1.05"}, {"NominalCapacityoftheCoil", "180000"}});
    Node("TDehumidifier_Desiccant_FanConCoil", "Constant", {{"NominalCapacityoftheCoil", "40000"}});
    Node("TDehumidifier_Desiccant_FanConCoil", "Curves",
         {{"NominalCapacityoftheCoil", "40000"}, {"PerformanceModelType", "UserCurves"}});
    Node("TPipe_Indoor", "InZone", {{"EnvironmentType", "Zone"}});
    Node("TPipe_Indoor", "Blank", {{"EnvironmentType", ""}});
    Node("TPipe_Indoor", "Scheduled", {{"EnvironmentType", "Schedule"}});
    ASSERT_TRUE(variable && small);
    auto pipe = [&](const char* name) {
        return solwick::Format(m.MsgKeyRefused, {"Pipe:Indoor", name, "Environment Type", "Zone",
                                                 m.MsgPipeInZoneStops, "Schedule"});
    };
    const std::vector<std::string> expected = {
        solwick::Format(
            m.MsgAutosizeFallsShort,
            {"Coil:Heating:Electric", variable->Data()->GetProp("CoilName"), "Nominal Capacity",
             "Dehumidifier:Desiccant:NoFans", "Variable", "170000", m.MsgFlowAutosized}),
        solwick::Format(
            m.MsgSizeFallsShort,
            {"Coil:Heating:Electric", small->Data()->GetProp("CoilName"), "Nominal Capacity",
             "40000", "Dehumidifier:Desiccant:NoFans", "Small", "1.05", "178500", "170000"}),
        solwick::Format(
            m.MsgRefusedUnder,
            {"Dehumidifier:Desiccant:NoFans", "Constant", "Performance Model Type", "Default",
             "Regeneration Fan Object Type", "Fan:ConstantVolume", "UserCurves"}),
        pipe("InZone"), pipe("Blank")};
    EXPECT_EQ(Converted().conditions, expected);
}

// A desiccant system on a branch works to the maximum humidity ratio at its
// sensor node; blank, that node is a required field and named as such.
TEST_F(EngineNeeds, ADesiccantSystemNeedsAMaximumHumiditySetpoint) {
    const solwick::Messages& m = solwick::Msg();
    std::vector<std::vector<std::string>> components;
    std::map<std::string, std::string> outlets;
    for (const char* name : {"Unset", "Set", "Blank"}) {
        TGraphNode* n = Node("TDehumidifier_Desiccant_System_FanOnF", name);
        ASSERT_TRUE(n);
        TDataObject& d = *n->Data();
        outlets[name] = d.GetProp("ProcessAirOutletNodeName");
        if (std::string(name) != "Blank") d.SetProp("SensorNodeName", outlets[name]);
        components.push_back({"Dehumidifier:Desiccant:System", name,
                              d.GetProp("CoolingAirInletNodeName"), outlets[name]});
    }
    AirLoop(components);
    System("TSetPointManager_SingleZoneMaxHum", "Zone Maximum Humidity",
           {{"NameOfTheSetPointNodeOrNodeList", outlets["Set"]},
            {"ControlZoneAirNodeName", "Zone Air Node"}});
    std::vector<std::string> humidity;
    for (const std::string& s : Converted().setpoints)
        if (s.find("HumidityRatio") != std::string::npos) humidity.push_back(s);
    EXPECT_EQ(humidity, std::vector<std::string>{solwick::Format(
                            m.MsgNoSetpointAt, {"Dehumidifier:Desiccant:System", "Unset",
                                                "MaximumHumidityRatio", outlets["Unset"]})});
}

// The engine runs a desiccant system's companion DX coil only as a
// component of the air loop: the branch lists the coil, in a coil system
// sensing at its outlet, before the system, which takes the branch from its
// exchanger's process inlet; the coil system needs a temperature setpoint
// there. A system whose companion coil type is blank keeps its row.
TEST_F(EngineNeeds, ADesiccantSystemsCompanionCoilRunsOnItsBranch) {
    TGraphNode* n = Node("TDehumidifier_Desiccant_System_FanOnF", "Dry");
    ASSERT_TRUE(n);
    const TDataObject& d = *n->Data();
    const std::string in = d.GetProp("CoolingAirInletNodeName");
    const std::string coilOut = d.GetProp("CoolingAirOutletNodeName");
    const std::string out = d.GetProp("ProcessAirOutletNodeName");
    const std::string coil = d.GetProp("UnitCoolingName");
    ASSERT_EQ(d.GetProp("ProcessAirInletNodeName"), coilOut);
    TGraphNode* apart = Node("TDehumidifier_Desiccant_System_FanCon", "Apart");
    ASSERT_TRUE(apart);
    apart->Data()->SetProp("CompanionCoolingCoilObjectType", "");
    const std::string apartIn = apart->Data()->GetProp("CoolingAirInletNodeName");
    const std::string apartOut = apart->Data()->GetProp("ProcessAirOutletNodeName");
    AirLoop({{"Dehumidifier:Desiccant:System", "Dry", in, out},
             {"Dehumidifier:Desiccant:System", "Apart", apartIn, apartOut}});

    const solwick::ConversionResult r = Converted();
    std::string written;
    for (const std::string& l : r.lines) written += l + "\n";
    std::vector<std::string> branch;
    std::vector<std::vector<std::string>> systems;
    for (const solwick::IdfObject& o : solwick::ParseIdf(written)) {
        if (o.type == "Branch") branch = o.fields;
        if (o.type == "CoilSystem:Cooling:DX") systems.push_back(o.fields);
    }
    const std::vector<std::string> rows = {"CoilSystem:Cooling:DX",
                                           coil + " System",
                                           in,
                                           coilOut,
                                           "Passive",
                                           "Dehumidifier:Desiccant:System",
                                           "Dry",
                                           coilOut,
                                           out,
                                           "Passive",
                                           "Dehumidifier:Desiccant:System",
                                           "Apart",
                                           apartIn,
                                           apartOut,
                                           "Passive"};
    ASSERT_GE(branch.size(), rows.size());
    EXPECT_EQ(std::vector<std::string>(branch.end() - static_cast<long>(rows.size()), branch.end()),
              rows);
    EXPECT_EQ(systems, (std::vector<std::vector<std::string>>{
                           {coil + " System", d.GetProp("CoolingAvailabilityScheduleName"), in,
                            coilOut, coilOut, "Coil:Cooling:DX:SingleSpeed", coil}}));
    EXPECT_TRUE(Has(r.setpoints, solwick::Format(solwick::Msg().MsgNoSetpointAt,
                                                 {"CoilSystem:Cooling:DX", coil + " System",
                                                  "Temperature", coilOut})))
        << Joined(r.setpoints);
    EXPECT_TRUE(r.cannotRun.empty()) << Joined(r.cannotRun);
}

// Where the engine stops on a component standing where it can draw it: a
// free-cooling exchanger's plant side on the chilled water loop's demand
// side ("The plant side of component is not connected to the supply side of
// the loop"), a direct-fired chiller-heater a heating scheme runs (measured:
// in place of both chiller and boiler, or listed after the boiler, the
// cooling design day stops at its first step, "Condenser flow = 0"), and a
// water use equipment that a second connections names ("already referenced
// by another object"). On the supply side, on a cooling list only, and named
// once, nothing is said.
TEST_F(EngineNeeds, PlacementsTheEngineStopsOnAreNamed) {
    const solwick::Messages& m = solwick::Msg();
    TGraphNode* demand = Node("THeatExchanger_Hydronic", "On Demand");
    TGraphNode* supply = Node("THeatExchanger_Hydronic", "On Supply");
    ASSERT_TRUE(demand && supply);
    auto row = [](TGraphNode* n) {
        const TDataObject& d = *n->Data();
        return std::vector<std::string>{"HeatExchanger:Hydronic", n->DataName(),
                                        d.GetProp("plantsidefluidinletnode"),
                                        d.GetProp("plantsidefluidoutletnode"), "Active"};
    };
    System("TBranch", "CW Supply Branch", {}, row(supply));
    System("TBranch", "CW Demand Branch", {}, row(demand));
    System("TBranchList", "CW Supply Branches", {}, {"CW Supply Branch"});
    System("TBranchList", "CW Demand Branches", {}, {"CW Demand Branch"});
    System("TPlantLoop", "Chilled Water Loop",
           {{"PlantSideBranchListName", "CW Supply Branches"},
            {"DemandSideBranchListName", "CW Demand Branches"}});
    Node("TChiller_DirectFiredAbsorption", "Both Loops");
    System("TPlantEquipmentList", "Heating Plant", {},
           {"Boiler:HotWater", "Boiler", "ChillerHeater:Absorption:DirectFired", "Both Loops"});
    System("TPlantEquipmentList", "Cooling Plant", {},
           {"ChillerHeater:Absorption:DirectFired", "Both Loops"});
    System("THeatingLoadRangeBasedOperation", "Heating Scheme", {},
           {"0", "1000000", "Heating Plant"});
    System("TCoolingLoadRangeBasedOperation", "Cooling Scheme", {},
           {"0", "1000000", "Cooling Plant"});
    Node("TWaterUse_Equipment", "Sinks");
    Node("TWaterUse_Connections", "First", {{"WaterUseEquipment1Name", "Sinks"}});
    Node("TWaterUse_Connections", "Second", {{"WaterUseEquipment1Name", "sinks"}});
    const solwick::ConversionResult r = Converted();
    EXPECT_EQ(r.places,
              (std::vector<std::string>{
                  solwick::Format(m.MsgInHeatingList,
                                  {"ChillerHeater:Absorption:DirectFired", "Both Loops",
                                   "Heating Plant", m.MsgChillerHeaterHeatingStops}),
                  solwick::Format(m.MsgOnDemandSide,
                                  {"HeatExchanger:Hydronic", "On Demand", "Plant Inlet Node Name",
                                   demand->Data()->GetProp("plantsidefluidinletnode"),
                                   "Chilled Water Loop", m.MsgFreeCoolingOnSupply})}));
    EXPECT_TRUE(Has(r.conditions,
                    solwick::Format(m.MsgNamedTwice, {"WaterUse:Equipment", "sinks",
                                                      "WaterUse:Connections", "First", "Second"})))
        << Joined(r.conditions);
}

// New objects of these classes get values with which they work; a stored one
// holding what a new one had before is named: the generic air-to-air
// exchanger's effectiveness (0: measured, 8 to 64 J over a month; 0.7: 1.4
// to 4.0 GJ), a storage tank's float valve (blank capacities: it never
// fills; typed, it takes 8 m3), an indoor pipe's environment (a zone stops
// the sizing), district heating's and cooling's capacity (7.2 takes no
// "autosize" there, and the field is required).
TEST_F(EngineNeeds, NewObjectsWorkAndStoredOnesThatCannotAreNamed) {
    const solwick::Messages& m = solwick::Msg();
    const struct {
        std::string cls;
        Values made;    // what a new one holds
        Values stored;  // what an older project holds
        std::string said;
    } cases[] = {
        {"THeatExchanger_AirToAir_Generic",
         {{"SensibleEffectivenessAt100AirflowHeatingCondition", "0.76"},
          {"LatentEffectivenessAt75AirflowCoolingCondition", "0.73"}},
         {{"SensibleEffectivenessAt100AirflowHeatingCondition", "0"},
          {"LatentEffectivenessAt100AirflowHeatingCondition", ""},
          {"SensibleEffectivenessAt75AirflowHeatingCondition", "0"},
          {"LatentEffectivenessAt75AirflowHeatingCondition", "0"},
          {"SensibleEffectivenessAt100AirflowCoolingCondition", "0"},
          {"LatentEffectivenessAt100AirflowCoolingCondition", "0.0"},
          {"SensibleEffectivenessAt75AirflowCoolingCondition", "0"},
          {"LatentEffectivenessAt75AirflowCoolingCondition", "0"}},
         solwick::Format(m.MsgIdleObject, {"HeatExchanger:AirToAir:SensibleAndLatent", "Stored0",
                                           m.MsgIdleNoEffectiveness})},
        {"TWaterStorageTank",
         {{"TypeOfSupplyControlledByFloatValve", "Mains"},
          {"FloatValveOnCapacity", "2"},
          {"FloatValveOffCapacity", "8"}},
         {{"TypeOfSupplyControlledByFloatValve", "Mains"},
          {"FloatValveOnCapacity", ""},
          {"FloatValveOffCapacity", ""}},
         solwick::Format(m.MsgMissingValue,
                         {"WaterUse:Storage", "Stored1", "Float Valve On Capacity"})},
        {"TPipe_Indoor",
         {{"EnvironmentType", "Schedule"}},
         {{"EnvironmentType", "Zone"}},
         solwick::Format(m.MsgKeyRefused, {"Pipe:Indoor", "Stored2", "Environment Type", "Zone",
                                           m.MsgPipeInZoneStops, "Schedule"})},
        {"TPurchased_HotWater",
         {{"NominalCapacity", "1000000"}},
         {{"NominalCapacity", "autosize"}},
         solwick::Format(m.MsgSizingWordRefused,
                         {"DistrictHeating", "Stored3", "Nominal Capacity", "autosize"})},
        {"TPurchased_ChilledWater",
         {{"NominalCapacity", "1000000"}},
         {{"NominalCapacity", "AutoSize"}},
         solwick::Format(m.MsgSizingWordRefused,
                         {"DistrictCooling", "Stored4", "Nominal Capacity", "AutoSize"})},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        TGraphNode* made = Node(cases[i].cls, "New" + std::to_string(i));
        ASSERT_TRUE(made);
        for (const auto& [prop, value] : cases[i].made)
            EXPECT_EQ(made->Data()->GetProp(prop), value) << cases[i].cls << "." << prop;
        Node(cases[i].cls, "Stored" + std::to_string(i), cases[i].stored);
    }
    const solwick::ConversionResult r = Converted();
    std::vector<std::string> said;
    for (const std::vector<std::string>* lines : {&r.missing, &r.conditions, &r.idle})
        said.insert(said.end(), lines->begin(), lines->end());
    for (const auto& c : cases) EXPECT_TRUE(Has(said, c.said)) << c.said << Joined(said);
    for (const std::string& line : said) {
        if (line.find("\"New") == std::string::npos) continue;
        for (const char* field :
             {"Effectiveness", "Float Valve", "Environment Type", "Nominal Capacity"})
            EXPECT_EQ(line.find(field), std::string::npos) << line;
    }
}

// An outdoor pipe on a loop that only cools (a condenser loop, a plant loop
// run on cooling loads) takes the standing water to the outdoor air's
// temperature (measured on the 5ZoneWarmest example's winter design day:
// -17.3 C and over 600 warnings that the loop falls below its minimum): IDF
// File says so. On a heating loop, which runs in winter, nothing is said.
TEST_F(EngineNeeds, AnOutdoorPipeOnALoopThatOnlyCoolsIsNamed) {
    const solwick::Messages& m = solwick::Msg();
    Node("TPipe_Outdoor", "Tower Pipe");
    Node("TPipe_Outdoor", "Chilled Pipe");
    Node("TPipe_Outdoor", "Hot Pipe");
    for (const auto& [loop, cls, pipe, scheme] :
         {std::tuple{"Condenser Loop", "TCondenserLoop", "Tower Pipe", ""},
          {"Chilled Loop", "TPlantLoop", "Chilled Pipe", "PlantEquipmentOperation:CoolingLoad"},
          {"Hot Loop", "TPlantLoop", "Hot Pipe", "PlantEquipmentOperation:HeatingLoad"}}) {
        const std::string l = loop;
        System("TBranch", l + " Branch", {}, {"Pipe:Outdoor", pipe, l + " A", l + " B", "Passive"});
        System("TBranchList", l + " Branches", {}, {l + " Branch"});
        const bool condenser = std::string(cls) == "TCondenserLoop";
        if (!condenser)
            System("TPlantOperationSchemes", l + " Operation", {},
                   {scheme, l + " Scheme", "Always On"});
        System(cls, l,
               {{condenser ? "CondenserDemandSideBranchListName" : "DemandSideBranchListName",
                 l + " Branches"},
                {condenser ? "CondenserOperationSchemeListName" : "PlantOperationSchemeListName",
                 l + " Operation"}});
    }
    EXPECT_EQ(Converted().warned,
              (std::vector<std::string>{
                  solwick::Format(m.MsgOutdoorsOnIdleLoop,
                                  {"Pipe:Outdoor", "Tower Pipe", "Condenser Loop"}),
                  solwick::Format(m.MsgOutdoorsOnIdleLoop,
                                  {"Pipe:Outdoor", "Chilled Pipe", "Chilled Loop"})}));
}

}  // namespace
