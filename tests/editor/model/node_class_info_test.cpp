// Node-class tables: the position notations, row checks, and the program's
// rows against the registry and the data descriptors.
#include "editor/model/node_class_info.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "editor/core/registry.h"

using namespace plenarium;

TEST(NodeClassInfo, OffsetsInGridUnitsAndPixels) {
    EXPECT_EQ((3_G).Resolve(16), 48);
    EXPECT_EQ((-1_G).Resolve(16), -16);
    EXPECT_EQ((32_px).Resolve(16), 32);
    EXPECT_EQ((32_px).Resolve(8), 32);  // pixels never scale
    EXPECT_EQ((3_G + 8_px).Resolve(8), 32);
    EXPECT_EQ((2_G - 1_px).Resolve(16), 31);
}

TEST(NodeClassInfo, PortCountsAndColoursByMedium) {
    using enum PortKind;
    NodeClassInfo info({.name = "TTwoSides",
                        .ports = {{Inlet, -1_G, 1_G, "AirIn", mdAir},
                                  {Inlet, 1_G, 4_G, "WaterIn", mdHotWater},
                                  {Outlet, 5_G, 1_G, "AirOut", mdAir},
                                  {Internal, {}, {}, "Between"}}});
    EXPECT_EQ(info.InNum(), 2);
    EXPECT_EQ(info.OutNum(), 1);
    EXPECT_EQ(info.InternalNum(), 1);
    EXPECT_EQ(info.PortColors(), (std::vector<TColor>{kAirColor, kHotWaterColor}));
    EXPECT_EQ(info.Ports(Internal).at(0)->portName, "Between");
    EXPECT_EQ(MediumColor(mdChilledWater), RGB(0, 0, 255));
    EXPECT_EQ(MediumColor(mdCondenserWater), RGB(0, 255, 0));
    EXPECT_EQ(MediumColor(mdAnyWater), RGB(0, 0, 0));
}

TEST(NodeClassInfo, InconsistentRowsAreRefused) {
    using enum PortKind;
    const NodeClassSpec bad[] = {
        {.name = "Boiler"},  // not a T name
        {.name = "TShortColours",
         .ports = {{Inlet, {}, {}, "A", mdAir}, {Inlet, {}, {}, "B", mdAir}},
         .portColors = {kAirColor}},
        {.name = "TNoMedium", .ports = {{Outlet, {}, {}, "A", 0}}},
        {.name = "TMultiWithoutLayout", .multiSide = MultiSide::Inlets, .multiMedium = mdAir},
        {.name = "TMixerNamingOnly", .naming = PortNaming::Mixer},
        {.name = "TTwiceSub", .subNames = {{"FanName", "_Fan"}, {"fanname", "_F"}}},
    };
    for (const NodeClassSpec& spec : bad)
        EXPECT_THROW(NodeClassInfo{spec}, std::logic_error) << spec.name;

    NodeClassCatalog c;
    c.Add({.name = "TOne"});
    EXPECT_THROW(c.Add({.name = "tone"}), std::logic_error);
    EXPECT_EQ(c.Find("TONE")->Name(), "TOne");
    EXPECT_EQ(c.Find("TTwo"), nullptr);
}

// The classes whose ports name no property of their data class, kept as
// designed: such a port takes no air link (linking refuses it with "Invalid
// Link"), since an air link shares its node name.
const std::set<std::string_view> kPortsWithoutProperty = {
    // coils loaded only, with their family's air and water port names
    "TCoiL_Water_DesuperheaterHeating",
    "TCoil_WaterToAirHP_ParameterEstimation_Heating",
    "TCoil_Water_CoolingHeatExchangerAssisted",
    "TCoil_WaterToAirHP_ParameterEstimation_Cooling",
    "TCoilPerformance_DX_CoolingBypassFactorEmpirical",
    "TCoil_DX_MultiMode_CoolingEmpirical",    // the water ones only
    "TCoil_DX_CoolingBypassFactorEmpirical",  // the water ones only

    "THeatPump_WaterHeater",                           // the heat pumps' source/load names
    "TRainWaterCollector",                             // one unnamed outlet
    "TSolarCollectorParameters_FlatPlate",             // unnamed ports
    "TSolarCollector_UnglazedTranspired",              // unnamed ports
    "TSolarCollector_UnglazedTranspired_MultiSystem",  // unnamed ports
    "TBoiler_Spark_Sboiler",  // BoilerWaterInletNode: its data says Boiler_Water_Inlet_Node
    "TChiller_Electric_ReformulatedEir",                       // unnamed ports
    "TChiller_CombustionTurbine",                              // unnamed ports
    "TChiller_Spark_EChiller",                                 // unnamed ports
    "TChiller_Enginedriven",                                   // unnamed ports
    "TCoolingTower_VariableSpeed_CooltoolsmodelCoefficients",  // the towers' node names
    "TCoolingTower_VariableSpeed_YorkcalcmodelCoefficients",   // the towers' node names
    "TGroundWaterWell",                                        // one unnamed outlet
};

// Every row is a registered node class whose data class is transcribed, and
// every device port names a property of that data class (but for the list above).
TEST(NodeClassInfo, ProgramRowsMatchTheRegistryAndTheDataClasses) {
    ASSERT_NE(NodeCatalog().Find("TControlledZoneEquipConfiguration"), nullptr);
    for (const NodeClassInfo& info : NodeCatalog().All()) {
        SCOPED_TRACE(std::string(info.Name()));
        const RegisteredClass* cls = Registry().TryFindClass(info.Name());
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->name, info.Name()) << "spelling differs from the registry";
        EXPECT_TRUE(cls->kind == RegKind::Node || cls->kind == RegKind::Connector);
        EXPECT_EQ(cls->kind == RegKind::Connector, info.IsConnectorKind());
        if (cls->kind == RegKind::Connector) continue;
        const ClassInfo* data = cls->Descriptor();
        ASSERT_NE(data, nullptr) << "data class " << cls->data;
        if (kPortsWithoutProperty.count(info.Name())) {
            bool any = false;
            for (const PortSpec& port : info.Spec().ports)
                any = any || data->PropIndex(port.portName) < 0;
            EXPECT_TRUE(any) << "listed as having ports without property, but has none";
        } else {
            for (const PortSpec& port : info.Spec().ports)
                EXPECT_GE(data->PropIndex(port.portName), 0) << port.portName;
        }
        for (const SubNameSuffix& sub : info.Spec().subNames)
            EXPECT_GE(data->PropIndex(sub.prop), 0) << sub.prop;
        for (std::string_view prop : info.Spec().emptiedProps)
            EXPECT_GE(data->PropIndex(prop), 0) << prop;
        for (const PropCopy& copy : info.Spec().insertionCopies) {
            EXPECT_GE(data->PropIndex(copy.from), 0) << copy.from;
            EXPECT_GE(data->PropIndex(copy.to), 0) << copy.to;
        }
    }
}
