// Pumps, headered pump banks, the tempering valve, purchased utilities, the
// plant connection component, the ground-water well and the plant load
// profile: their data and node classes.
#include "editor/model/families.h"
#include "editor/model/node_families.h"

namespace plenarium {

namespace {
constexpr DataKind D = DataKind::Device;
}  // namespace

// Each row lists the properties of a data class in order, with the one named by nameProp first. A
// second string in an entry is its default, given as text. The pump rows share their motor
// defaults: at an efficiency of 0.9 a motor drawing 1000 W loses 100 W, and a fraction of 0 puts
// none of that loss into the water.
void RegisterPumpsValvesPlant(ClassCatalog& c) {
    // Pumps and headered pump banks.
    c.Add({.name = "DPump_ConstantSpeed",
           .base = "DPump",
           .kind = D,
           .nameProp = "PumpName",
           .props = {{"PumpName"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"RatedVolumetricFlowRate"},
                     {"RatedPumpHead", "179352"},
                     {"RatedPowerConsumption"},
                     {"MotorEfficiency", "0.9"},
                     {"FractionOfMotorInefficienciesToFluidStream", "0"},
                     {"PumpControlType", "CONTINUOUS"},
                     {"PumpFlowRateScheduleName"},
                     {"PumpCurveName"},
                     {"ImpellerDiameter"},
                     {"RotationalSpeed"}}});

    // Unlike the constant-speed pump, this one has part-load coefficients and a minimum flow, and
    // no pump curve, impeller diameter or rotational speed. The coefficient defaults 0, 1, 0, 0,
    // read as a cubic with the constant first, make power follow flow in proportion: at half flow
    // 0 + 1 x 0.5 gives half the rated power.
    c.Add({.name = "DPump_VariableSpeed",
           .base = "DPump",
           .kind = D,
           .nameProp = "PumpName",
           .props = {{"PumpName"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"RatedVolumetricFlowRate"},
                     {"RatedPumpHead", "179352"},
                     {"RatedPowerConsumption"},
                     {"MotorEfficiency", "0.9"},
                     {"FractionOfMotorInefficienciesToFluidStream", "0"},
                     {"Coefficient1OfThePartLoadPerformanceCurve", "0"},
                     {"Coefficient2OfThePartLoadPerformanceCurve", "1"},
                     {"Coefficient3OfThePartLoadPerformanceCurve", "0"},
                     {"Coefficient4OfThePartLoadPerformanceCurve", "0"},
                     {"MinFlowRateWhileOperatingInVariableFlowCapacity", "0"},
                     {"PumpControlType", "CONTINUOUS"},
                     {"PumpFlowRateScheduleName"}}});

    // Has the part-load coefficients of the variable-speed pump with the same defaults, but
    // neither its minimum flow nor PumpControlType.
    c.Add({.name = "DPump_Condensate",
           .base = "DPump",
           .kind = D,
           .nameProp = "PumpName",
           .props = {{"PumpName"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"RatedVolumetricFlowRate"},
                     {"RatedPumpHead", "179352"},
                     {"RatedPowerConsumption"},
                     {"MotorEfficiency", "0.9"},
                     {"FractionOfMotorInefficienciesToFluidStream", "0"},
                     {"Coefficient1OfThePartLoadPerformanceCurve", "0"},
                     {"Coefficient2OfThePartLoadPerformanceCurve", "1"},
                     {"Coefficient3OfThePartLoadPerformanceCurve", "0"},
                     {"Coefficient4OfThePartLoadPerformanceCurve", "0"},
                     {"PumpFlowRateScheduleName"}}});

    // The flow property is the total for the bank, and NumberOfPumpsInBank has no default. The
    // power property is called RatedPowerConsumption here but RatedPowerConsumptionOfThePumpBank
    // in the variable-speed bank, so anything moved between the two rows has to change the name.
    c.Add({.name = "DHeaderedPumps_Simple_ConstantSpeed",
           .base = "DHeaderedPumps",
           .kind = D,
           .nameProp = "PumpName",
           .props = {{"PumpName"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"TotalRatedVolumetricFlowRatePumpBank"},
                     {"NumberOfPumpsInBank"},
                     {"FlowSequencingControlScheme", "SEQUENTIAL"},
                     {"RatedPumpHead", "179352"},
                     {"RatedPowerConsumption"},
                     {"MotorEfficiency", "0.9"},
                     {"FractionOfMotorInefficienciesToFluidStream", "0"},
                     {"PumpControlType", "CONTINUOUS"},
                     {"PumpFlowRateScheduleName"}}});

    // Joins the bank properties to the part-load set of the variable-speed pump, with the same
    // defaults. The minimum flow has another name than in the single pump and is a fraction: 0.25
    // of a nominal 0.02 m3/s means 0.005 m3/s.
    c.Add({.name = "DHeaderedPumps_Simple_VariableSpeed",
           .base = "DHeaderedPumps",
           .kind = D,
           .nameProp = "PumpName",
           .props = {{"PumpName"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"TotalRatedVolumetricFlowRatePumpBank"},
                     {"NumberOfPumpsInBank"},
                     {"FlowSequencingControlScheme", "SEQUENTIAL"},
                     {"RatedPumpHead", "179352"},
                     {"RatedPowerConsumptionOfThePumpBank"},
                     {"MotorEfficiency", "0.9"},
                     {"FractionOfMotorInefficienciesToFluidStream", "0"},
                     {"Coefficient1OfThePartLoadPerformanceCurve", "0"},
                     {"Coefficient2OfThePartLoadPerformanceCurve", "1"},
                     {"Coefficient3OfThePartLoadPerformanceCurve", "0"},
                     {"Coefficient4OfThePartLoadPerformanceCurve", "0"},
                     {"MinFlowRateAsAFractionOfNominalFlow", "0"},
                     {"PumpControlType", "CONTINUOUS"},
                     {"PumpFlowRateScheduleName"}}});

    // Valve, purchased utilities, well, connection component, load profile.
    c.Add({.name = "DTemperingValve",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"InletNodeName"},
                     {"OutletNodeName"},
                     {"Stream2SourceNodeName"},
                     {"TemperatureSetpointNodeName"},
                     {"PumpOutletNodeName"}}});

    // The two purchased utilities have the same layout and differ in their name property.
    // PlantLoopInletNode and PlantLoopOutletNode are also the names that the ports in Purchased()
    // carry, so a rename has to reach both places.
    c.Add({.name = "DPurchased_ChilledWater",
           .base = "DPurchased",
           .kind = D,
           .nameProp = "PurchasedChilledWaterName",
           .props = {{"PurchasedChilledWaterName"},
                     {"PlantLoopInletNode"},
                     {"PlantLoopOutletNode"},
                     // 7.2 sizes no purchased utility: the engine's own
                     // examples' capacity.
                     {"NominalCapacity", "1000000"}}});

    c.Add({.name = "DPurchased_HotWater",
           .base = "DPurchased",
           .kind = D,
           .nameProp = "PurchasedHotWaterName",
           .props = {{"PurchasedHotWaterName"},
                     {"PlantLoopInletNode"},
                     {"PlantLoopOutletNode"},
                     // 7.2 sizes no purchased utility: the engine's own
                     // examples' capacity.
                     {"NominalCapacity", "1000000"}}});

    // No property here has a default, and none names an inlet or outlet node. That fits the node
    // class below, whose single port has an empty property name; the tank is given through
    // StorageTank instead.
    c.Add({.name = "DGroundWaterWell",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"StorageTank"},
                     {"DepthOfPump"},
                     {"PumpRatedVolumetricFlowRate"},
                     {"PumpRatedHead"},
                     {"PumpRatedPowerConsumption"},
                     {"PumpEfficiency"},
                     {"WellRecoveryRate"},
                     {"NominalWellStorageVolume"},
                     {"WaterTableDepthMode"},
                     {"WaterTableDepth"},
                     {"WaterTableDepthSchedule"}}});

    // The four node properties, an inlet and an outlet for each side, match the four ports of
    // TConnection_Component_PlantLoop by name. Flow rate and flow mode also come once per side,
    // and nothing in the row has a default.
    c.Add({.name = "DConnection_Component_PlantLoop",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "ConnectionComponentName",
           .props = {{"ConnectionComponentName"},
                     {"PrimarySideInletNode"},
                     {"PrimarySideOutletNode"},
                     {"SecondarySideInletNode"},
                     {"SecondarySideOutletNode"},
                     {"PrimarySideDesignMaxFlowRate"},
                     {"PrimarySideFlowMode"},
                     {"SecondarySideDesignMaxFlowRate"},
                     {"SecondarySideFlowMode"},
                     // The component whose loop the exchanger serves; the
                     // engine requires it.
                     {"ControlledComponentName"},
                     {"ControlledComponentObjectType"}}});

    // Its node never joins the document; the data class stays for its form.
    c.Add({.name = "DPlantLoadProfile",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"InletNode"},
                     {"OutletNode"},
                     {"LoadSchedule"},
                     {"PeakVolumetric_Flow_Rate"},
                     {"FlowRateFractionSchedule"}}});
}

namespace {

using enum PortKind;

// The ellipse inscribed in the body rectangle.
bool RegionEllipse(const NodeBox& b, TPoint p) {
    // Half the width and height, divided by 2.0 so that an odd size keeps its half: a width of 5
    // gives 2.5.
    const double rx = b.body.Width() / 2.0, ry = b.body.Height() / 2.0;
    // An empty body contains no point, and leaving here also keeps the divisions below from
    // dividing by zero.
    if (rx <= 0 || ry <= 0) return false;
    // Offset from the centre in units of the half-axis, so the edges lie at -1 and 1. The 0.5
    // tests the middle of the pixel and keeps both sides alike: for Left 0 and width 20, X = 0
    // gives -0.95 and X = 19 gives 0.95.
    const double dx = (p.X + 0.5 - b.body.Left - rx) / rx;
    const double dy = (p.Y + 0.5 - b.body.Top - ry) / ry;
    // In these units the ellipse is the unit circle. In a 20 x 20 body at (0, 0) the corner pixel
    // gives 0.9025 + 0.9025 = 1.805 and is outside, while (10, 0) gives 0.0025 + 0.9025 = 0.905
    // and is inside.
    return dx * dx + dy * dy <= 1.0;
}

// Pumps: 2G x 2G, any water through at G; a circle.
NodeClassSpec Pump(std::string_view name, std::string_view prefix, std::string_view button,
                   std::string_view label) {
    // The ports lie 1G outside the body, at -1G on the left and 2G + 1G = 3G on the right, halfway
    // down. Their property names are those of the three pump data classes. The region leaves the
    // corners of the square out.
    return {.name = name,
            .base = "TPump",
            .namePrefix = prefix,
            .toolbarButton = button,
            .width = 2_G,
            .height = 2_G,
            .ports = {{Inlet, -1_G, 1_G, "InletNode", mdAnyWater},
                      {Outlet, 3_G, 1_G, "OutletNode", mdAnyWater}},
            .shape = "pump",
            .label = label,
            .appliesNewNodeLR = true,
            .region = &RegionEllipse};
}

// Headered pump banks: 6G x 6G, any water through at 3G.
NodeClassSpec PumpBank(std::string_view name, std::string_view prefix, std::string_view button,
                       std::string_view label) {
    // The same scheme as Pump on a larger body: the outlet is at 6G + 1G = 7G and both ports are
    // at half the height. No region is set here.
    return {.name = name,
            .base = "THeadEredPumps",
            .namePrefix = prefix,
            .toolbarButton = button,
            .width = 6_G,
            .height = 6_G,
            .ports = {{Inlet, -1_G, 3_G, "InletNode", mdAnyWater},
                      {Outlet, 7_G, 3_G, "OutletNode", mdAnyWater}},
            .shape = "headered_pumps",
            .label = label,
            .appliesNewNodeLR = true};
}

// Purchased chilled or hot water: 3G x 4G, through at 2G.
NodeClassSpec Purchased(std::string_view name, std::string_view prefix, std::string_view button,
                        uint8_t medium, TColor body) {
    // One medium goes to both ports, so the inlet and outlet of a utility can't differ. The outlet
    // is at 3G + 1G = 4G.
    return {.name = name,
            .base = "TPurchased",
            .namePrefix = prefix,
            .toolbarButton = button,
            .width = 3_G,
            .height = 4_G,
            .ports = {{Inlet, -1_G, 2_G, "PlantLoopInletNode", medium},
                      {Outlet, 4_G, 2_G, "PlantLoopOutletNode", medium}},
            .shape = "purchased",
            .bodyColor = body};
}

}  // namespace

// TPlantLoadProfile is a placeholder class (its nodes never join a
// document), so it has no row.
void RegisterPumpValvePlantNodes(NodeClassCatalog& c) {
    // The node class names are the data class names with T for D, as TPump_ConstantSpeed for
    // DPump_ConstantSpeed. The pumps get the same size, ports and shape from Pump(), so the last
    // argument, the label, is what sets their symbols apart.
    c.Add(Pump("TPump_ConstantSpeed", "Pump_CS", "TBPump_ConstantSpeed", "C"));
    c.Add(Pump("TPump_VariableSpeed", "Pump_VS", "TBPump_VariableSpeed", "V"));
    c.Add(Pump("TPump_Condensate", "Pump_VSC", "TBPump_Condensate", "VC"));
    // The banks reuse the labels C and V of the single pumps; the shape and the larger body keep
    // them apart.
    c.Add(PumpBank("THeaderedPumps_Simple_ConstantSpeed", "HPumps_CS",
                   "TBHeaderedPumps_Simple_ConstantSpeed", "C"));
    c.Add(PumpBank("THeaderedPumps_Simple_VariableSpeed", "HPumps_VS",
                   "TBHeaderedPumps_Simple_VariableSpeed", "V"));

    // The valve's ports lie on its vertical centre line, so mirroring swaps
    // them top and bottom (in SetLR, not when painted).
    c.Add({.name = "TTemperingValve",
           .namePrefix = "TemperingValve",
           .toolbarButton = "TBTemperingValve",
           .width = 2_G,
           .height = 2_G,
           .ports = {{Inlet, 1_G, -1_G, "InletNodeName", mdAnyWater},
                     {Outlet, 1_G, 3_G, "OutletNodeName", mdAnyWater}},
           .shape = "tempering_valve",
           .orientation = Orientation::Flip});

    // Purchased() does not check that medium and body colour fit each other, so a change to one
    // needs a look at the other.
    c.Add(Purchased("TPurchased_ChilledWater", "Purchased_CW", "TBPurchased_ChilledWater",
                    mdChilledWater, RGB(130, 191, 253)));
    c.Add(Purchased("TPurchased_HotWater", "Purchased_HW", "TBPurchased_HotWater", mdHotWater,
                    RGB(200, 0, 0)));

    // The secondary side runs right to left, one G below the primary pair.
    c.Add({.name = "TConnection_Component_PlantLoop",
           .base = "TConnectionCom",
           .namePrefix = "ConnectionCom",
           .toolbarButton = "TBConnection_Component_PlantLoop",
           .width = 4_G,
           .height = 3_G,
           .ports = {{Inlet, -1_G, 1_G, "PrimarySideInletNode", mdChilledWater},
                     {Inlet, 5_G, 2_G, "SecondarySideInletNode", mdChilledWater},
                     {Outlet, 5_G, 1_G, "PrimarySideOutletNode", mdChilledWater},
                     {Outlet, -1_G, 2_G, "SecondarySideOutletNode", mdChilledWater}},
           .shape = "connection_component",
           .bodyColor = RGB(130, 191, 253),
           .appliesNewNodeLR = true});

    // The well's one outlet has neither node-name property nor medium, so
    // nothing links to it; it sits left of the node's top-left corner.
    c.Add({.name = "TGroundWaterWell",
           .width = 2_G,
           .height = 5_G,
           .ports = {{Outlet, -1_G, 0_G, "", 0}},
           .portColors = {RGB(0, 255, 0)},
           .shape = "ground_water_well"});
}

}  // namespace plenarium
