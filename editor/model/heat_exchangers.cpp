// Heat exchangers: air-to-air (flat plate and sensible-and-latent), the
// balanced-flow desiccant exchanger and its performance object, the hydronic
// free-cooling exchanger and the vertical, pond and surface ground heat
// exchangers.
#include "editor/model/families.h"
#include "editor/model/node_families.h"
#include "editor/model/prop_builder.h"
#include "editor/model/unit_field_groups.h"

namespace plenarium {

namespace {
// The kind passed by all eight registrations in RegisterHeatExchangers. The unnamed namespace
// keeps so short a name from clashing with the same name in another source file.
constexpr DataKind D = DataKind::Device;
}

// Registers the data side: property lists without any drawing fields. RegisterHeatExchangerNodes
// adds one node class for each class here, named with T in place of the leading D. Its port names
// repeat node properties listed here, so renaming such a property means changing both functions.
// Designated initializers must keep the order in which the struct declares its members, or the
// call does not compile. A property written as a pair carries a starting value; one written alone
// carries none.
void RegisterHeatExchangers(ClassCatalog& c) {
    // The four node properties close the list, supply stream before secondary stream and inlet
    // before outlet, the same order in which the node class takes its ports. The streams are not
    // described alike: the supply side has a nominal outlet temperature, the secondary side only a
    // flow rate and an inlet temperature.
    c.Add({.name = "DHeatExchanger_AirToAir_FlatPlate",
           .base = "DHeatExchanger",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"AvailableSchedule"},
                     {"FlowArrangement"},
                     {"EconomizerLockOut", "Yes"},
                     {"HARatio"},
                     {"NominalSupplyAirFlowRate"},
                     {"NominalSupplyAirInletTemperature"},
                     {"NominalSupplyAirOutletTemperature"},
                     {"NominalSecondaryAirFlowRate"},
                     {"NominalSecondaryAirInletTemperature"},
                     {"NominalElectricPower"},
                     {"SupplyAirInletNode"},
                     {"SupplyAirOutletNode"},
                     {"SecondaryAirInletNode"},
                     {"SecondaryAirOutletNode"}}});

    // Joins five parts in order: three leading properties, the plate effectiveness group, the four
    // node names and the control group. The two groups come from functions, so a change inside
    // them also changes this class. Each braced list is wrapped in PropsBuilder because a bare
    // braced list cannot be an operand of +.
    const PropsBuilder generic =
        PropsBuilder{
            {"HeatExchangerName"}, {"AvailabilityScheduleName"}, {"NominalSupplyAirFlowRate"}} +
        PlateEffectivenessGroup() +
        PropsBuilder{{"SupplyAirInletNodeName"},
                     {"SupplyAirOutletNodeName"},
                     {"ExhaustAirInletNodeName"},
                     {"ExhaustAirOutletNodeName"}} +
        ExchangerControlGroup();
    // The name property is HeatExchangerName, the first entry of the joined list, and not Name as
    // in the flat plate class. The node properties also differ: they end in NodeName, and the
    // second stream is called exhaust instead of secondary.
    c.Add({.name = "DHeatExchanger_AirToAir_Generic",
           .base = "DHeatExchanger",
           .kind = D,
           .nameProp = "HeatExchangerName",
           .props = generic.Specs()});

    // The performance object is referred to by two properties, its type and its name. Only the
    // type has a starting value, so a new exchanger names a type but no object yet. Regeneration
    // nodes come before process nodes, and the ports of the node class keep that order.
    c.Add({.name = "DHeatExchanger_Desiccant_BalancedFlow",
           .base = "DHeatExchanger",
           .kind = D,
           .nameProp = "DesiccantHeatExchangerName",
           .props = {{"DesiccantHeatExchangerName"},
                     {"AvailabilityScheduleName"},
                     {"RegenerationAirInletNodeName"},
                     {"RegenerationAirOutletNodeName"},
                     {"ProcessAirInletNodeName"},
                     {"ProcessAirOutletNodeName"},
                     {"HeatExchangerPerformanceType",
                      "HeatExchanger:Desiccant:BalancedFlow:PerformanceDataType1"},
                     {"HeatExchangerPerformanceName"}}});

    // Eight coefficients and sixteen limits for each of the two equations.
    PropsBuilder performance{{"Name"},
                             {"NominalAirVolumeFlowRate"},
                             {"NominalAirFaceVelocity"},
                             {"NominalElectricPower", "0.0"}};
    // The chain extends performance in place and its result is dropped; Specs below reads the
    // grown list of 4 + 8 + 16 + 8 + 16 = 52 properties. The two limit blocks run in parallel
    // except for limits 11 and 12, which bound the regeneration outlet temperature in the first
    // and the outlet humidity ratio in the second. Some names end in the shortened ForTemperatureE
    // or ForHumidityRatioE, so a search for the full ending misses them.
    performance.Series("Coeff#ForTemperatureEquation", 1, 8)
        .Add({{"MinimumRegenerationInletAirHumidityRatioForTemperatureEquation"},
              {"MaximumRegenerationInletAirHumidityRatioForTemperatureEquation"},
              {"MinimumRegenerationInletAirTemperatureForTemperatureEquation"},
              {"MaximumRegenerationInletAirTemperatureForTemperatureEquation"},
              {"MinimumProcessInletAirHumidityRatioForTemperatureEquation"},
              {"MaximumProcessInletAirHumidityRatioForTemperatureEquation"},
              {"MinimumProcessInletAirTemperatureForTemperatureEquation"},
              {"MaximumProcessInletAirTemperatureForTemperatureEquation"},
              {"MinimumRegenerationAirVelocityForTemperatureEquation"},
              {"MaximumRegenerationAirVelocityForTemperatureEquation"},
              {"MinimumRegenerationOutletAirTemperatureForTemperatureEquation"},
              {"MaximumRegenerationOutletAirTemperatureForTemperatureEquation"},
              {"MinimumRegenerationInletAirRelativeHumidityForTemperatureE"},
              {"MaximumRegenerationInletAirRelativeHumidityForTemperatureE"},
              {"MinimumProcessInletAirRelativeHumidityForTemperatureEquation"},
              {"MaximumProcessInletAirRelativeHumidityForTemperatureEquation"}})
        .Series("Coeff#ForHumidityRatioEquation", 1, 8)
        .Add({{"MinimumRegenerationInletAirHumidityRatioForHumidityRatioE"},
              {"MaximumRegenerationInletAirHumidityRatioForHumidityRatioE"},
              {"MinimumRegenerationInletAirTemperatureForHumidityRatioEquation"},
              {"MaximumRegenerationInletAirTemperatureForHumidityRatioEquation"},
              {"MinimumProcessInletAirHumidityRatioForHumidityRatioEquation"},
              {"MaximumProcessInletAirHumidityRatioForHumidityRatioEquation"},
              {"MinimumProcessInletAirTemperatureForHumidityRatioEquation"},
              {"MaximumProcessInletAirTemperatureForHumidityRatioEquation"},
              {"MinimumRegenerationAirVelocityForHumidityRatioEquation"},
              {"MaximumRegenerationAirVelocityForHumidityRatioEquation"},
              {"MinimumRegenerationOutletAirHumidityRatioForHumidityRatioE"},
              {"MaximumRegenerationOutletAirHumidityRatioForHumidityRatioE"},
              {"MinimumRegenerationInletAirRelativeHumidityForHumidityRatioE"},
              {"MaximumRegenerationInletAirRelativeHumidityForHumidityRatioE"},
              {"MinimumProcessInletAirRelativeHumidityForHumidityRatioEquation"},
              {"MaximumProcessInletAirRelativeHumidityForHumidityRatioEquation"}});
    // The class name is spelled the same way in the node class and its toolbar button further
    // down. Keep the three alike when touching any of them.
    c.Add({.name = "DHeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1",
           .base = "DHeatExchanger",
           .kind = D,
           .nameProp = "Name",
           .props = performance.Specs()});

    // Derives from TDeviceData directly, unlike the air-to-air and desiccant classes above. There
    // are two separate schedule properties, Setpointschedulename and
    // HeatExchangerSetpointschedulename, which are easily taken for each other. Of the eight node
    // properties, the first four become ports and the last four, those of the controlled
    // equipment, do not.
    c.Add({.name = "DHeatExchanger_Hydronic",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Nameoffreecoolingheatexchanger",
           .props = {{"Nameoffreecoolingheatexchanger"},
                     {"Controlledcomponentname"},
                     {"Controlledcomponenttype"},
                     {"Setpointschedulename"},
                     {"Condensersidefluidinletnode"},
                     {"Condensersidefluidoutletnode"},
                     {"plantsidefluidinletnode"},
                     {"plantsidefluidoutletnode"},
                     {"Condenserloopfluidname", "Water"},
                     {"plantloopfluidname", "Water"},
                     {"Freecoolingcontrolmode"},
                     {"HeatExchangerSetpointschedulename"},
                     {"Heatexchangemode", "IDEAL"},
                     {"UA"},
                     {"condensersideflowrate"},
                     {"plantsideflowrate"},
                     {"Controlledequipmentcondensersideinletnode"},
                     {"Controlledequipmentcondensersideoutletnode"},
                     {"Controlledequipmentplantsideinletnode"},
                     {"Controlledequipmentplantsideoutletnode"}}});

    // Ground heat exchangers. The vertical one ends in 100 G-function pairs,
    // each an Ln value then a G value.
    PropsBuilder vertical{{"GroundHeatExchangerName"},
                          {"GHEInletNode"},
                          {"GHEOutletNode"},
                          {"MaxGHEFlowRate"},
                          {"NumberofBoreholes"},
                          {"BoreHoleLength"},
                          {"BoreHoleRadius"},
                          {"KofGround"},
                          {"rhoCpofGround"},
                          {"rhoCpofFluid"},
                          {"TempofGround"},
                          {"DesignGHEVolFlowrate"},
                          {"KofGrout"},
                          {"KofPipe"},
                          {"KofFluid"},
                          {"RhoofFluid"},
                          {"MuofFluid"},
                          {"PipeOutDiameter"},
                          {"UTubeDistance"},
                          {"PipeThickness"},
                          {"Maximumlengthofsimulationinyears"},
                          {"GFunctionReferenceRatio", "0.0005"},
                          {"NumberofdatapairsoftheGfunction"}};
    // Grows the list in place after its 23 fixed properties, so this call has to come before Specs
    // is read. Pair n takes places 22 + 2n and 23 + 2n: LnValue1 and GValue1 are the 24th and
    // 25th, and GValue100 is the 223rd and last.
    vertical.Repeat(1, 100, {{"LnValue#"}, {"GValue#"}});
    // The list has a fixed length: properties for all 100 pairs exist whatever
    // NumberofdatapairsoftheGfunction says, and that count has no starting value.
    c.Add({.name = "DGroundHeatExchanger_Vertical",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "GroundHeatExchangerName",
           .props = vertical.Specs()});

    // The inlet and outlet properties are spelled exactly as in the surface class below, while the
    // vertical class calls its own GHEInletNode and GHEOutletNode. That is why the node table
    // names the ports for each row.
    c.Add({.name = "DGroundHeatExchanger_Pond",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "nameofoutsidepondheatexchanger",
           .props = {{"nameofoutsidepondheatexchanger"},
                     {"Fluidinletnode"},
                     {"Fluidoutletnode"},
                     {"Fluidname", "Water"},
                     {"fluidglycolconcentration"},
                     {"ponddepth"},
                     {"pondarea"},
                     {"Hydronictubinginsidediameter"},
                     {"Hydronictubingoutsidediameter"},
                     {"Hydronictubingthermalconductivity"},
                     {"Groundthermalconductivity"},
                     {"Numberofhydronictubingcircuits"},
                     {"Lengthofeachhydroniccircuit"}}});

    // Besides the water default shared with the pond, the lower surface environment starts at
    // GROUND. The name property speaks of a panel, the class name of a surface; nameProp has to
    // follow the property.
    c.Add({.name = "DGroundHeatExchanger_Surface",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "nameofoutsidepanelheatexchanger",
           .props = {{"nameofoutsidepanelheatexchanger"},
                     {"Constructionname"},
                     {"Fluidinletnode"},
                     {"Fluidoutletnode"},
                     {"Fluidname", "Water"},
                     {"Hydronictubinginsidediameter"},
                     {"Numberofhydronictubingcircuits"},
                     {"Hydronictubespacing"},
                     {"surfacelength"},
                     {"surfacewidth"},
                     {"Lowersurfaceenvironment", "GROUND"}}});
}

// The air-to-air exchangers share a 3G x 3G body: the first stream enters on
// the left at row 1 and leaves on the right at row 2, the second enters on
// the right at row 1 and leaves on the left at row 2. The hydronic
// exchanger has the same body but water ports: its condenser side (inlet 0,
// outlet 0) carries condenser water and its plant side (inlet 1, outlet 1)
// chilled water, so it can join both of its loops. Its ports are its own
// nodes: the controlled component's are typed (linked through them, the
// component's own branches would be named twice).
void RegisterHeatExchangerNodes(NodeClassCatalog& c) {
    using enum PortKind;
    // One table row for each exchanger with two crossing streams. The rows are filled by position,
    // so they must follow the order of these members; two swapped strings would still compile and
    // give a port the wrong property. The views point at string literals, which live as long as
    // the program.
    struct Exchange {
        std::string_view name, prefix, button, label;
        std::string_view in0, out0, in1, out1;
        // One medium for each stream, used for both its inlet and its outlet, so a stream cannot
        // enter as one medium and leave as another.
        uint8_t medium0, medium1;
    };
    // Port names must be spelled as the properties of the matching data class. In the hydronic row
    // stream 0 is the condenser side and stream 1 the plant side; exchanging the media without the
    // names would let each side link to the wrong loop.
    const Exchange exchangers[] = {
        {"THeatExchanger_AirToAir_FlatPlate", "HeatEx_ATA_FP", "TbHeatExchanger_AirToAir_FlatPlate",
         "P12", "SupplyAirInletNode", "SupplyAirOutletNode", "SecondaryAirInletNode",
         "SecondaryAirOutletNode", mdAir, mdAir},
        {"THeatExchanger_AirToAir_Generic", "HeatEx_ATA_G", "TBHeatExchanger_AirToAir_Generic",
         "GSE", "SupplyAirInletNodeName", "SupplyAirOutletNodeName", "ExhaustAirInletNodeName",
         "ExhaustAirOutletNodeName", mdAir, mdAir},
        {"THeatExchanger_Hydronic", "HeatEx_Hydronic", "TBHeatExchanger_Hydronic", "HCP",
         "Condensersidefluidinletnode", "Condensersidefluidoutletnode", "plantsidefluidinletnode",
         "plantsidefluidoutletnode", mdCondenserWater, mdChilledWater},
    };
    // The body is three grid steps wide, so -1_G and 4_G each lie one step outside it. Port order
    // counts: the n-th inlet and the n-th outlet form stream n. With no portColors given,
    // NodeClassInfo takes colour n from the medium of inlet n, so the hydronic exchanger gets
    // green for stream 0 and blue for stream 1, and the air exchangers get the air colour twice.
    for (const Exchange& x : exchangers)
        c.Add({.name = x.name,
               .base = "THeatExchange",
               .namePrefix = x.prefix,
               .toolbarButton = x.button,
               .width = 3_G,
               .height = 3_G,
               .ports = {{Inlet, -1_G, 1_G, x.in0, x.medium0},
                         {Outlet, 4_G, 2_G, x.out0, x.medium0},
                         {Inlet, 4_G, 1_G, x.in1, x.medium1},
                         {Outlet, -1_G, 2_G, x.out1, x.medium1}},
               .shape = "heat_exchange",
               .bodyColor = RGB(200, 0, 0),
               .label = x.label});

    // Both streams run from left to right here, at rows 1 and 3 of a body four steps high, instead
    // of crossing. The outlets at 3_G are one step beyond the width of 2_G. Two inlets and two
    // outlets need two colours, which is just what portColors gives.
    c.Add({.name = "THeatExchanger_Desiccant_BalancedFlow",
           .namePrefix = "HX_Desiccant_BF",
           .toolbarButton = "TBHeatExchanger_Desiccant_BalancedFlow",
           .width = 2_G,
           .height = 4_G,
           .ports = {{Inlet, -1_G, 1_G, "RegenerationAirInletNodeName", mdAir},
                     {Outlet, 3_G, 1_G, "RegenerationAirOutletNodeName", mdAir},
                     {Inlet, -1_G, 3_G, "ProcessAirInletNodeName", mdAir},
                     {Outlet, 3_G, 3_G, "ProcessAirOutletNodeName", mdAir}},
           .portColors = {kAirColor, kAirColor},
           .shape = "hx_desiccant",
           .bodyColor = RGB(255, 255, 255)});
    // Has no ports, so nothing can be linked to it. NodeClassInfo then needs zero colours and
    // accepts the missing portColors.
    c.Add({.name = "THeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1",
           .namePrefix = "HX_Desiccant_BF_Per",
           .toolbarButton = "TBHeatExchanger_Ddsiccant_Balancedflow_PerformanceDataType1",
           .width = 2_G,
           .height = 2_G,
           .shape = "hx_desiccant_performance",
           .bodyColor = RGB(255, 255, 255),
           .label = "P"});

    // Ground exchangers: condenser water in on the left and out on the
    // right, both at row 1.
    struct Ground {
        // Filled by position, like the exchanger rows above. There is no medium member because the
        // loop below gives every row condenser water.
        std::string_view name, prefix, button, in, out;
    };
    const Ground grounds[] = {
        {"TGroundHeatExchanger_Vertical", "GroundHX_Vertical", "TBGroundHeatExchanger_Vertical",
         "GHEInletNode", "GHEOutletNode"},
        {"TGroundHeatExchanger_Pond", "GroundHX_Pond", "TBGroundHeatExchanger_Pond",
         "Fluidinletnode", "Fluidoutletnode"},
        {"TGroundHeatExchanger_Surface", "GroundHX_Surface", "TBGroundHeatExchanger_Surface",
         "Fluidinletnode", "Fluidoutletnode"},
    };
    // The outlet at 6_G lies one step beyond the width of 5_G, as the inlet at -1_G does on the
    // left. One inlet and one outlet need one colour. A row with another medium would need both
    // the port masks and portColors changed, since a given colour takes precedence over the one
    // derived from the medium.
    for (const Ground& g : grounds)
        c.Add({.name = g.name,
               .namePrefix = g.prefix,
               .toolbarButton = g.button,
               .width = 5_G,
               .height = 4_G,
               .ports = {{Inlet, -1_G, 1_G, g.in, mdCondenserWater},
                         {Outlet, 6_G, 1_G, g.out, mdCondenserWater}},
               .portColors = {kCondenserWaterColor},
               .shape = "ground_hx",
               .bodyColor = RGB(255, 255, 255)});
}

}  // namespace plenarium
