// Fans, the night-ventilation fan performance object, evaporative coolers,
// the electric steam humidifier, the outdoor-air mixer (with the fields of the
// outdoor air system that holds it), the direct-air terminal and the
// purchased-air unit. No class here shares a stored value.
#include "editor/model/families.h"
#include "editor/model/node_families.h"

namespace plenarium {

namespace {
// Kind given to each data class registered below, local to this file through the unnamed
// namespace.
constexpr DataKind D = DataKind::Device;
}

// Adds the data half of each class; the node half is added by RegisterFanEvapHumidifierNodes. The
// two meet in the property names: a port there names a field here, so renaming a node field such
// as FanInletNode means changing the port too.
void RegisterFansEvapHumidifiers(ClassCatalog& c) {
    // Most fields have no default; only EndUseSubcategory starts with a value. The initializers
    // have to keep the order of the descriptor's members.
    c.Add({.name = "DFan_Simple_ConstVolume",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "FanName",
           .props = {{"FanName"},
                     {"AvailableSchedule"},
                     {"FanTotalEfficiency"},
                     {"DeltaPressure"},
                     {"MaxFlowRate"},
                     {"MotorEfficiency"},
                     {"MotorInAirstreamFraction"},
                     {"FanInletNode"},
                     {"FanOutletNode"},
                     {"EndUseSubcategory", "General"}}});

    // Compared with the constant-volume fan this adds three minimum-flow fields and five
    // coefficients, and gives defaults to the efficiency and motor fields. The variable-volume fan
    // coil repeats the same fields and defaults in its fan part, so a change here should be
    // checked there as well.
    c.Add({.name = "DFan_Simple_VariableVolume",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "FanName",
           .props = {{"FanName"},
                     {"AvailableSchedule"},
                     {"FanTotalEfficiency", "0.7"},
                     {"DeltaPressure"},
                     {"MaxFlowRate"},
                     {"FanPowerMinimumFlowRateInputMethod", "Fraction"},
                     {"FanPowerMinimumFlowFraction", "0.25"},
                     {"FanPowerMinimumAirFlowRate"},
                     {"MotorEfficiency", "0.9"},
                     {"MotorInAirstreamFraction", "1.0"},
                     {"FanCoefficient1"},
                     {"FanCoefficient2"},
                     {"FanCoefficient3"},
                     {"FanCoefficient4"},
                     {"FanCoefficient5"},
                     {"FanInletNode"},
                     {"FanOutletNode"},
                     {"EndUseSubcategory", "General"}}});

    // The same ten fields as the constant-volume fan, in the same order. The fan coil table relies
    // on this when it builds both of its kinds in one loop, so a field added to one of the two
    // fans would have to split that loop.
    c.Add({.name = "DFan_OnOff",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "FanName",
           .props = {{"FanName"},
                     {"AvailableSchedule"},
                     {"FanTotalEfficiency"},
                     {"DeltaPressure"},
                     {"MaxFlowRate"},
                     {"MotorEfficiency"},
                     {"MotorInAirstreamFraction"},
                     {"FanInletNode"},
                     {"FanOutletNode"},
                     {"EndUseSubcategory", "General"}}});

    // Differs from the other fans in three ways: the name is stored in ExhaustFanName, the
    // schedule field is AvailabilitySchedule instead of AvailableSchedule, and there are no motor
    // fields. Code that wants the name of any fan should therefore go through nameProp and not
    // assume FanName. The node fields are spelled as in the other fans, which lets one port list
    // serve all four.
    c.Add({.name = "DFan_ZoneExhaust",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "ExhaustFanName",
           .props = {{"ExhaustFanName"},
                     {"AvailabilitySchedule"},
                     {"FanTotalEfficiency"},
                     {"DeltaPressure"},
                     {"MaxFlowRate"},
                     {"FanInletNode"},
                     {"FanOutletNode"},
                     {"EndUseSubcategory", "General"}}});

    // Its name is not its own but that of a fan defined elsewhere, hence nameIsReference; two
    // objects with the same name are expected here. It has no node fields, and its node class has
    // no ports. The spelling also differs from the fans, Maxflowrate against MaxFlowRate, so the
    // names cannot be copied from one to the other.
    c.Add({.name = "DFanPerformance_NightVentilation",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Nameofafandefinedelsewhere",
           .props = {{"Nameofafandefinedelsewhere"},
                     {"Fantotalefficiency"},
                     {"Deltapressure"},
                     {"Maxflowrate"},
                     {"Motorefficiency"},
                     {"Motorinairstreamfraction"}},
           .nameIsReference = true});

    // Evaporative coolers; the wet-coil and RDD kinds belong to placeholder nodes.

    c.Add({.name = "DEvapCooler_Direct_CelDekPad",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "EvapCoolerName",
           .props = {{"EvapCoolerName"},
                     {"AvailableSchedule"},
                     {"DirectPadArea"},
                     {"DirectPadDepth"},
                     {"RecircWaterPumpPowerConsumption"},
                     {"EvapAirInletNode"},
                     {"EvapAirOutletNode"},
                     {"ControlType"},
                     {"NameOfWaterSupplyStorageTank"}}});

    // The nine fields of the direct cooler plus five: three for the secondary fan, the heat
    // exchanger effectiveness and SecondaryOutsideAirInletNode. That last node has no port on the
    // drawn cooler, which shows only the EvapAir inlet and outlet.
    c.Add({.name = "DEvapCooler_InDirect_CelDekPad",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "EvapCoolerName",
           .props = {{"EvapCoolerName"},
                     {"AvailableSchedule"},
                     {"DirectPadArea"},
                     {"DirectPadDepth"},
                     {"RecircWaterPumpPowerConsumption"},
                     {"SecondaryFanFlowRate"},
                     {"SecondaryFanEfficiency"},
                     {"SecondaryFanDeltaPressure"},
                     {"IndirectHeatExchangerEffectiveness"},
                     {"EvapAirInletNode"},
                     {"EvapAirOutletNode"},
                     {"ControlType"},
                     {"NameOfWaterSupplyStorageTank"},
                     {"SecondaryOutsideAirInletNode"}}});

    // Has the coil's efficiency and flow ratio in place of the pad's area and depth, and no heat
    // exchanger effectiveness. The rest follows the indirect pad cooler.
    c.Add({.name = "DEvapCooler_InDirect_WetCoil",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "EvapCoolerName",
           .props = {{"EvapCoolerName"},
                     {"AvailableSchedule"},
                     {"CoilMaximumEfficiency"},
                     {"CoilFlowRatio"},
                     {"RecircWaterPumpPowerConsumption"},
                     {"SecondaryFanFlowRate"},
                     {"SecondaryFanEfficiency"},
                     {"SecondaryFanDeltaPressure"},
                     {"EvapAirInletNode"},
                     {"EvapAirOutletNode"},
                     {"ControlType"},
                     {"NameOfWaterSupplyStorageTank"},
                     {"SecondaryOutsideAirInletNode"}}});

    // Keeps the secondary fan fields but has no SecondaryOutsideAirInletNode; it has purge and
    // relief air inlets and a control node instead. The storage tank is the last field here, not
    // the one after ControlType as in the other coolers.
    c.Add({.name = "DEvapCooler_InDirect_RDDSpecial",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "EvapCoolerName",
           .props = {{"EvapCoolerName"},
                     {"AvailableSchedule"},
                     {"CoolerMaximumEffectiveness"},
                     {"CoolerFlowRatio"},
                     {"RecircWaterPumpPowerConsumption"},
                     {"SecondaryFanFlowRate"},
                     {"SecondaryFanEfficiency"},
                     {"SecondaryFanDeltaPressure"},
                     {"EvapAirInletNode"},
                     {"EvapAirOutletNode"},
                     {"ControlType"},
                     {"DewpointEffectivenessfactor"},
                     {"PurgeSecondaryAirInletNode"},
                     {"ControlNodeName"},
                     {"ReliefTertiaryAirInletNode"},
                     {"NameOfWaterSupplyStorageTank"}}});

    // The node fields are plain AirInletNode and AirOutletNode, and the humidifier's two ports use
    // exactly these names.
    c.Add({.name = "DHumidifier_Steam_Electrical",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"AvailableSchedule"},
                     {"RatedCapacity"},
                     {"RatedPower"},
                     {"RatedFanPower"},
                     {"StandbyPower"},
                     {"AirInletNode"},
                     {"AirOutletNode"},
                     {"NameOfWaterStorageTank"}}});

    // The mixer's fields, then those of its outdoor air system.

    c.Add({.name = "DOutsideAirMixer",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"MixedAirNode"},
                     {"OutsideAirStreamNode"},
                     {"ReliefAirStreamNode"},
                     {"ReturnAirStreamNode"},
                     {"OASystemName"},
                     {"ControllerListName"},
                     {"NameOfAnAirLoopEquipmentList"},
                     {"NameOfASystemAvailabilityManagerList"}},
           .subNameProps = {"OASystemName"},
           .subIdfTypes = {"AirLoopHVAC:OutdoorAirSystem"}});

    // Holds a single air node, ZoneSupplyAirNodeName, which both ports of the node class refer to.
    c.Add({.name = "DDirectAir",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "DirectAirName",
           .props = {{"DirectAirName"},
                     {"ScheduleNameForOnOffSchedule"},
                     {"ZoneSupplyAirNodeName"},
                     {"MaximumAirFlowRate"}}});

    // Like the direct-air terminal it has one air node for two ports. None of its fields has a
    // default.
    c.Add({.name = "DPurchasedAir",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "PurchasedAirName",
           .props = {{"PurchasedAirName"},
                     {"ZoneSupplyAirNodeName"},
                     {"HeatingSupplyAirTemp"},
                     {"CoolingSupplyAirTemp"},
                     {"HeatingSupplyAirHumidityRatio"},
                     {"CoolingSupplyAirHumidityRatio"},
                     {"HeatingLimit"},
                     {"MaximumHeatingAirFlowRate"},
                     {"CoolingLimit"},
                     {"MaximumCoolingAirFlowRate"},
                     {"OutsideAir"},
                     {"OutsideAirFlowRate"},
                     {"HeatingAvailabilitySchedule"},
                     {"CoolingAvailabilitySchedule"}}});
}

namespace {

// A fan is hit on its casing circle or its duct band, also when mirrored.
bool RegionFan(const NodeBox& box, TPoint at) {
    // Has to come first: the tests below measure from the left edge of the unmirrored body, so a
    // click on a mirrored fan must be turned back to that layout.
    const TPoint p = DesignedPoint(box, at);
    // Radius in pixels. The casing touches the left and top edges of the body, so its center is 24
    // in from both.
    const int r = 24;
    const int cx = box.body.Left + r;
    const int cy = box.body.Top + r;
    const int dx = p.X - cx;
    const int dy = p.Y - cy;
    // Compares squares, so no root is needed and the rim counts as a hit. An offset of 17 and 17
    // gives 578, more than 576, and misses the circle.
    if (dx * dx + dy * dy <= r * r) return true;
    // The band starts 8 pixels right of the circle's center and ends level with it. It catches
    // points the circle misses: 34 right and 1 down from the corner gives 100 + 529 = 629, outside
    // the circle but inside the band.
    return TRect{box.body.Left + 32, box.body.Top, box.body.Right, box.body.Top + 24}.Contains(p);
}

}  // namespace

// Every port is an air port.
void RegisterFanEvapHumidifierNodes(NodeClassCatalog& c) {
    using enum PortKind;
    // Body color of the classes below, except the evaporative coolers, which set none.
    constexpr TColor kYellow = RGB(255, 255, 128);
    // Adds one fan node class. Only the names and the label vary; size, ports, shape and hit
    // region are common, so a change here reaches all four fans. The port names work for each
    // because all four fan data classes have FanInletNode and FanOutletNode.
    auto fan = [&](std::string_view name, std::string_view prefix, std::string_view button,
                   std::string_view label) {
        // The ports lie one grid step off a body 4 wide, at x = -1 and x = 5, and in row 1, the
        // upper part of the 3 high body.
        c.Add({.name = name,
               .base = "TFan",
               .namePrefix = prefix,
               .toolbarButton = button,
               .width = 4_G,
               .height = 3_G,
               .ports = {{Inlet, -1_G, 1_G, "FanInletNode", mdAir},
                         {Outlet, 5_G, 1_G, "FanOutletNode", mdAir}},
               .shape = "fan",
               .bodyColor = kYellow,
               .label = label,
               .region = &RegionFan});
    };
    fan("TFan_Simple_ConstVolume", "Fan_CV", "TBFan_ConstVolume", "C");
    fan("TFan_Simple_VariableVolume", "Fan_VV", "TBFan_VariableVolume", "V");
    fan("TFan_OnOff", "Fan_OF", "TBFan_OnOff", "OF");
    fan("TFan_ZoneExhaust", "Fan_ZE", "TBFan_ZoneExhaust", "ZE");
    // Does not go through the fan helper, as it has neither ports nor the fan's hit region. It
    // sets no name prefix either, since its name refers to an existing fan.
    c.Add({.name = "TFanPerformance_NightVentilation",
           .toolbarButton = "TBFanPerformance_NightVentilation",
           .width = 4_G,
           .height = 3_G,
           .shape = "fan_night",
           .bodyColor = kYellow});

    // Adds one evaporative cooler node class. Unlike the fan helper it takes the base as a
    // parameter, because the two coolers have different ones.
    auto evap = [&](std::string_view name, std::string_view base, std::string_view prefix,
                    std::string_view button, std::string_view label) {
        c.Add({.name = name,
               .base = base,
               .namePrefix = prefix,
               .toolbarButton = button,
               .width = 7_G,
               .height = 5_G,
               .ports = {{Inlet, -1_G, 3_G, "EvapAirInletNode", mdAir},
                         {Outlet, 8_G, 3_G, "EvapAirOutletNode", mdAir}},
               .shape = "evap_cooler",
               .label = label});
    };
    // The base is spelled out because the helper sets it in each call; classes added directly
    // without a base get the descriptor's default.
    evap("TEvapCooler_Direct_CelDekPad", "TGraphNode", "DirectEvapCooler",
         "TBEvapCooler_Direct_CelDekPad", "Direct");
    evap("TEvapCooler_InDirect_CelDekPad", "TInDirectEvapCooler", "InDirectEvapCooler",
         "TBEvapCooler_InDirect_CelDekPad", "InDirect");

    // Air passes from left to right at half height: row 2 of a body 4 high, with the ports one
    // step outside its width of 2.
    c.Add({.name = "THumidifier_Steam_Electrical",
           .namePrefix = "Humidifier",
           .toolbarButton = "TBHumidiFier_Steam_Electrical",
           .width = 2_G,
           .height = 4_G,
           .ports = {{Inlet, -1_G, 2_G, "AirInletNode", mdAir},
                     {Outlet, 3_G, 2_G, "AirOutletNode", mdAir}},
           .shape = "humidifier",
           .bodyColor = kYellow});
    // The ports carry the same four field names as the mixer part of a fan coil, but MixedAirNode
    // is an outlet here, while in the fan coil it is an internal node. A mixer named Mixer1 gets
    // Mixer1_OASystem as its OASystemName, the field that the data class lists as its sub-object.
    c.Add({.name = "TOutsideAirMixer",
           .namePrefix = "OAMixer",
           .toolbarButton = "TBOutsideAirMixer",
           .width = 3_G,
           .height = 2_G,
           .ports = {{Inlet, -1_G, 1_G, "ReturnAirStreamNode", mdAir},
                     {Inlet, 2_G, 3_G, "OutsideAirStreamNode", mdAir},
                     {Outlet, 4_G, 1_G, "MixedAirNode", mdAir},
                     {Outlet, 1_G, -1_G, "ReliefAirStreamNode", mdAir}},
           .shape = "oa_mixer",
           .bodyColor = kYellow,
           .subNames = {{"OASystemName", "_OASystem"}}});
    // One node only: both ports write the same property.
    c.Add({.name = "TDirectAir",
           .namePrefix = "SingleDuct_Uncontrolled",
           .toolbarButton = "TBDirectAir",
           .width = 4_G,
           .height = 2_G,
           .ports = {{Inlet, 5_G, 1_G, "ZoneSupplyAirNodeName", mdAir},
                     {Outlet, -1_G, 1_G, "ZoneSupplyAirNodeName", mdAir}},
           .shape = "direct_air",
           .bodyColor = kYellow});
    // Both ports name ZoneSupplyAirNodeName, as in the direct-air terminal, but here the inlet is
    // on the left and the outlet on the right. The port height is given in pixels, not in grid
    // steps, so it would not follow a change of the grid size as the width and height do.
    c.Add({.name = "TPurchasedAir",
           .namePrefix = "IdealLoadsAirSystem",
           .toolbarButton = "TBPurchasedAir",
           .width = 2_G,
           .height = 4_G,
           .ports = {{Inlet, -1_G, 32_px, "ZoneSupplyAirNodeName", mdAir},
                     {Outlet, 3_G, 32_px, "ZoneSupplyAirNodeName", mdAir}},
           .shape = "purchased_air",
           .bodyColor = kYellow});
}

}  // namespace plenarium
