// Zone forced-air units: packaged terminal air conditioners and heat pumps,
// zone water-to-air heat pumps and the energy recovery ventilator. Each is
// one flat data object: the parent object's fields, then one field group per
// component. Shared values tie a parent field to the component field that
// must agree with it (a component's name, or the air node between two
// components).
#include "editor/model/families.h"
#include "editor/model/node_families.h"
#include "editor/model/unit_field_groups.h"

namespace plenarium {

namespace {

using Shared = std::vector<std::vector<std::string_view>>;

// Packaged terminal air conditioners: the 19 leading fields.
PropsBuilder PtacLeading(std::string_view fanType, std::string_view heatingCoilType) {
    // Only the fan type and the heating coil type vary between the four air conditioners, so they
    // come in as parameters and become field defaults. The cooling coil type is fixed. The fan
    // operating mode schedule has no default here, whereas both heat pump families below start it
    // at CycFanCycComp.
    return {{"Airconditionername"},
            {"Availabilityschedulename"},
            {"Airinletnodename"},
            {"Airoutletnodename"},
            {"Outsideairmixername"},
            {"Supplyairvolumetricflowrateduringcoolingoperation"},
            {"Supplyairvolumetricflowrateduringheatingoperation"},
            {"Supplyairvolumetricflowratewhennocoolingorheatingisneeded"},
            {"Outsideairvolumetricflowrateduringcoolingoperation"},
            {"Outsideairvolumetricflowrateduringheatingoperation"},
            {"Outsideairvolumetricflowratewhennocoolingorheatingisneeded"},
            {"Supplyairfantype", fanType},
            {"Supplyairfanname"},
            {"Heatingcoiltype", heatingCoilType},
            {"Heatingcoilname"},
            {"Coolingcoiltype", "Coil:Cooling:DX:SingleSpeed"},
            {"Coolingcoilname"},
            {"Fanplacement", "blowthrough"},
            {"Supplyairfanoperatingmodeschedulename"}};
}

// The same pairs serve the hot water and the electric variant. This works only while both heating
// groups use the same names for the coil name, air inlet and air outlet fields; a group with other
// names would need its own pairs.
Shared PtacShared() {
    // The first four pairs tie component names and the other five follow the air. The unit inlet
    // is the return stream of the mixer, mixed air enters the fan, the fan feeds the cooling coil,
    // the cooling coil feeds the heating coil, and that coil's outlet is the unit outlet. The fan
    // stands before the coils, in line with the blowthrough default of the parent.
    return {{"Outsideairmixername", "UnitOutsideAirMixerName"},
            {"Supplyairfanname", "UnitFanName"},
            {"Heatingcoilname", "UnitHeatingCoilName"},
            {"Coolingcoilname", "UnitCoolingName"},
            {"Airinletnodename", "ReturnAirStreamNode"},
            {"FanInletNode", "MixedAirNode"},
            {"FanOutletNode", "CoolingAirInletNodeName"},
            {"CoolingAirOutletNodeName", "HeatingCoilAirInletNode"},
            {"Airoutletnodename", "HeatingCoilAirOutletNode"}};
}

// The heating coil is described by two arguments that have to agree. heatingCoilType only sets the
// default of the parent's type field, while hotWater picks the heating field group and the type
// listed for the component. Passing a water type with false would give a parent that names a water
// coil over electric coil fields.
void AddPtac(ClassCatalog& c, std::string_view name, std::string_view fanType,
             std::string_view heatingCoilType, bool hotWater) {
    // The parentheses around the choice are needed: ?: binds more loosely than +, so without them
    // the whole sum before it would become the condition. The mixer group comes last although air
    // reaches the mixer first, so field order must not be read as air order.
    PropsBuilder f = PtacLeading(fanType, heatingCoilType) + FanGroup() + DxCoolingGroup() +
                     (hotWater ? HotWaterHeatingGroup() : ElectricHeatingGroup()) +
                     OutdoorAirMixerGroup();
    // subNameProps and subIdfTypes run in parallel with four entries each: mixer, fan, heating
    // coil, cooling coil. The mixer and fan entries in the type list are empty but keep the coil
    // types at the right position, so a component has to be added or moved in both lists.
    c.Add({.name = name,
           .base = "TDeviceData",
           .nameProp = "Airconditionername",
           .props = f.Specs(),
           .shared = PtacShared(),
           .subNameProps = {"UnitOutsideairmixername", "UnitFanName", "UnitHeatingcoilname",
                            "UnitCoolingName"},
           .subIdfTypes = {"", "", hotWater ? "Coil:Heating:Water" : "Coil:Heating:Electric",
                           "Coil:Cooling:DX:SingleSpeed"}});
}

// Packaged terminal heat pumps: 26 leading fields.
void AddPthp(ClassCatalog& c, std::string_view name, std::string_view fanType) {
    // Two temperature defaults work side by side: -8.0 is the lowest outdoor temperature for the
    // compressor and 21.0 the highest for the supplemental heater. Outdoor air at 0 is within both
    // limits, while at -10 only the heater's limit is met. The fan type is the single default that
    // differs between the two heat pumps registered from here.
    PropsBuilder f =
        PropsBuilder{{"Heatpumpname"},
                     {"Availabilityschedulename"},
                     {"Airinletnodename"},
                     {"Airoutletnodename"},
                     {"Outsideairmixername"},
                     {"Supplyairvolumetricflowrateduringcoolingoperation"},
                     {"Supplyairvolumetricflowrateduringheatingoperation"},
                     {"Supplyairvolumetricflowratewhennocoolingorheatingisneeded"},
                     {"Outsideairvolumetricflowrateduringcoolingoperation"},
                     {"Outsideairvolumetricflowrateduringheatingoperation"},
                     {"Outsideairvolumetricflowratewhennocoolingorheatingisneeded"},
                     {"Supplyairfantype", fanType},
                     {"Supplyairfanname"},
                     {"Heatingcoiltype", "Coil:Heating:DX:SingleSpeed"},
                     {"Heatingcoilname"},
                     {"Heatingconvergencetolerance", "0.001"},
                     {"Minimumoutdoordrybulbtemperatureforcompressoroperation", "-8.0"},
                     {"Coolingcoiltype", "Coil:Cooling:DX:SingleSpeed"},
                     {"Coolingcoilname"},
                     {"Coolingconvergencetolerance", "0.001"},
                     {"Supplementalheatingcoiltype", "Coil:Heating:Electric"},
                     {"Supplementalheatingcoilname"},
                     {"Maximumsupplyairtemperaturefromsupplementalheater"},
                     {"Maximumoutdoordrybulbtemperatureforsupplementalheateroperation", "21.0"},
                     {"Fanplacement", "blowthrough"},
                     {"SupplyAirFanOperatingModeScheduleName", "CycFanCycComp"}} +
        FanGroup() + DxCoolingGroup() + DxHeatingGroup() + SupplementalHeatingGroup() +
        OutdoorAirMixerGroup();
    // Compared with the air conditioner the air path has one more stage. The DX heating coil no
    // longer ends at the unit outlet but feeds the supplemental coil, whose outlet takes that
    // place. That gives five name pairs and six node pairs, and five entries in each of the two
    // parallel component lists.
    c.Add({.name = name,
           .base = "TDeviceData",
           .nameProp = "Heatpumpname",
           .props = f.Specs(),
           .shared = {{"Outsideairmixername", "UnitOutsideAirMixerName"},
                      {"Supplyairfanname", "UnitFanName"},
                      {"Heatingcoilname", "UnitHeatingName"},
                      {"Coolingcoilname", "UnitCoolingName"},
                      {"Supplementalheatingcoilname", "UnitSHeatingCoilName"},
                      {"Airinletnodename", "ReturnAirStreamNode"},
                      {"FanInletNode", "MixedAirNode"},
                      {"FanOutletNode", "CoolingAirInletNodeName"},
                      {"CoolingAirOutletNodeName", "HeatingAirInletNodeName"},
                      {"HeatingAirOutletNodeName", "SHeatingCoilAirInletNode"},
                      {"Airoutletnodename", "SHeatingCoilAirOutletNode"}},
           .subNameProps = {"UnitOutsideAirMixerName", "UnitFanName", "UnitHeatingName",
                            "UnitCoolingName", "UnitSHeatingCoilName"},
           .subIdfTypes = {"", "", "Coil:Heating:DX:SingleSpeed", "Coil:Cooling:DX:SingleSpeed",
                           "Coil:Heating:Electric"}});
}

// Zone water-to-air heat pumps: 28 leading fields.
void AddWahp(ClassCatalog& c, std::string_view name, std::string_view fanType) {
    // The parent names its heating coil before its cooling coil, but the component groups are
    // appended cooling first, which is the order of the air. This family has cycling defaults
    // (2.5, 60, 0.01 and 60) where the packaged heat pumps have convergence tolerances.
    PropsBuilder f =
        PropsBuilder{{"Name"},
                     {"Availabilityschedulename"},
                     {"Airinletnodename"},
                     {"Airoutletnodename"},
                     {"OutdoorAirMixerName"},
                     {"SupplyAirFlowRateDuringCoolingOperation"},
                     {"SupplyAirFlowRateDuringHeatingOperation"},
                     {"SupplyAirFlowRateWhenNoCoolingorHeatingisNeeded"},
                     {"OutdoorAirFlowRateDuringCoolingOperation"},
                     {"OutdoorAirFlowRateDuringHeatingOperation"},
                     {"OutdoorAirFlowRateWhenNoCoolingorHeatingisNeeded"},
                     {"SupplyAirFanObjectType", fanType},
                     {"SupplyAirFanName"},
                     {"HeatingCoilObjectType", "Coil:Heating:WaterToAirHeatPump:EquationFit"},
                     {"HeatingCoilName"},
                     {"CoolingCoilObjectType", "Coil:Cooling:WaterToAirHeatPump:EquationFit"},
                     {"CoolingCoilName"},
                     {"MaximumCyclingRate", "2.5"},
                     {"HeatPumpTimeConstant", "60"},
                     {"FractionofOnCyclePowerUse", "0.01"},
                     {"HeatPumpFanDelayTime", "60"},
                     {"SupplementalHeatingCoilObjectType", "Coil:Heating:Electric"},
                     {"SupplementalHeatingCoilName"},
                     {"MaximumSupplyAirTemperaturefromSupplementalHeater"},
                     {"MaximumOutdoorDryBulbTemperatureforSupplementalHeaterOperation", "21.0"},
                     {"OutdoorDryBulbTemperatureSensorNodeName"},
                     {"FanPlacement", "blowthrough"},
                     {"SupplyAirFanOperatingModeScheduleName", "CycFanCycComp"}} +
        FanGroup() + WaterToAirCoolingGroup() + WaterToAirHeatingGroup() +
        SupplementalHeatingGroup() + OutdoorAirMixerGroup();
    // The air takes the same route as in the packaged heat pump: mixer, fan, cooling coil, heating
    // coil, supplemental coil. The pairs are still written out anew because the water-to-air coil
    // groups and this parent use other field names, such as CoolingCoilAirInletNodeName and
    // OutdoorAirMixerName.
    c.Add(
        {.name = name,
         .base = "TDeviceData",
         .nameProp = "Name",
         .props = f.Specs(),
         .shared = {{"OutdoorAirMixerName", "UnitOutsideAirMixerName"},
                    {"SupplyAirFanName", "UnitFanName"},
                    {"HeatingCoilName", "UnitHeatingNameofCoil"},
                    {"CoolingCoilName", "UnitCoolingNameofCoil"},
                    {"SupplementalHeatingCoilName", "UnitSHeatingCoilName"},
                    {"Airinletnodename", "ReturnAirStreamNode"},
                    {"FanInletNode", "MixedAirNode"},
                    {"FanOutletNode", "CoolingCoilAirInletNodeName"},
                    {"CoolingCoilAirOutletNodeName", "HeatingCoilAirInletNodeName"},
                    {"HeatingCoilAirOutletNodeName", "SHeatingCoilAirInletNode"},
                    {"Airoutletnodename", "SHeatingCoilAirOutletNode"}},
         .subNameProps = {"UnitOutsideAirMixerName", "UnitFanName", "UnitHeatingNameofCoil",
                          "UnitCoolingNameOfCoil", "UnitSHeatingCoilName"},
         .subIdfTypes = {"", "", "Coil:Heating:WaterToAirHeatPump:EquationFit",
                         "Coil:Cooling:WaterToAirHeatPump:EquationFit", "Coil:Heating:Electric"}});
}

// Air-to-air sensible and latent heat exchanger of the ventilator (23).
PropsBuilder ErvHeatExchangerGroup() {
    // The exchanger's own fields start with Unit where the ventilator has a similar one, as in
    // UnitSupplyAirInletNodeName and Supplyairinletnodename. All fields end up in one flat object,
    // so the prefix is what lets a shared pair refer to the parent's field and the component's
    // field separately.
    return PropsBuilder{{"UnitHeatExchangerName"},
                        {"UnitAvailabilityScheduleName"},
                        {"NominalSupplyAirFlowRate"}} +
           PlateEffectivenessGroup() +
           PropsBuilder{{"UnitSupplyAirInletNodeName"},
                        {"UnitSupplyAirOutletNodeName"},
                        {"UnitExhaustAirInletNodeName"},
                        {"UnitExhaustAirOutletNodeName"}} +
           ExchangerControlGroup();
}

}  // namespace

// Adds nine data classes, each with a counterpart in RegisterZoneForcedAirUnitNodes whose name
// starts with T instead of D. The helpers hold what is common to a family, so the calls below show
// just what sets one variant apart.
void RegisterZoneForcedAirUnits(ClassCatalog& c) {
    // The name ending follows the arguments: FOF goes with Fan:OnOff and FCV with
    // FAN:ConstantVolume, a final W with a water coil and true, a final E with an electric coil
    // and false. A new variant has to keep name, types and flag in step.
    AddPtac(c, "DZoneHVAC_PackagedTerminalAirConditioner_FOFCHW", "Fan:OnOff", "COIL:Heating:Water",
            true);
    // The constant-volume fan's type, as in the electric twin FCVCHE: the
    // parent object names the fan object the unit writes.
    AddPtac(c, "DZoneHVAC_PackagedTerminalAirConditioner_FCVCHW", "FAN:ConstantVolume",
            "Coil:Heating:Water", true);
    // With false the object gets the electric coil's field group and so has no coil water nodes.
    // The node class of the same ending has to leave out its hot water ports for that reason.
    AddPtac(c, "DZoneHVAC_PackagedTerminalAirConditioner_FOFCHE", "Fan:OnOff",
            "COIL:Heating:Electric", false);
    AddPtac(c, "DZoneHVAC_PackagedTerminalAirConditioner_FCVCHE", "FAN:ConstantVolume",
            "COIL:Heating:Electric", false);

    // Both variants have identical fields, shared pairs and component lists. They differ in class
    // name and in the default of the parent's fan type field.
    AddPthp(c, "DZoneHVAC_PackagedTerminalHeatPump_FanCon", "FAN:ConstantVolume");
    AddPthp(c, "DZoneHVAC_PackagedTerminalHeatPump_FanOnF", "FAN:OnOff");

    // As with the packaged heat pumps, the fan type is the only varying default. Both coil types
    // are fixed inside AddWahp.
    AddWahp(c, "DZoneHVAC_WaterToAirHeatPump_FanCon", "FAN:ConstantVolume");
    AddWahp(c, "DZoneHVAC_WaterToAirHeatPump_FanOnF", "FAN:OnOff");

    // The ventilator's controller is a non-drawn object of its own; the unit
    // only names it.
    PropsBuilder erv = PropsBuilder{{"StandaloneERVname"},        {"Availabilityschedulename"},
                                    {"Heatexchangername"},        {"Supplyairflowrate"},
                                    {"Supplyairinletnodename"},   {"Supplyairoutletnodename"},
                                    {"Exhaustairflowrate"},       {"Exhaustairinletnodename"},
                                    {"Exhaustairoutletnodename"}, {"Supplyairfanname"},
                                    {"Exhaustairfanname"},        {"ERVcontrollername"}} +
                       ErvHeatExchangerGroup() + FanGroup("S", "S") + FanGroup("E", "E");
    // Two air streams run through one exchanger, each with a fan after it. Supply air goes from
    // the unit inlet through the exchanger into the S fan and on to the unit outlet, and exhaust
    // air does the same with the E fan. The S and E arguments to FanGroup keep the two sets of fan
    // fields apart in the flat object. The controller's name has no pair and no entry in
    // subNameProps, since none of its fields are held here.
    c.Add({.name = "DZoneHVAC_EnergyRecoveryVentilator",
           .base = "TDeviceData",
           .nameProp = "StandaloneERVname",
           .props = erv.Specs(),
           .shared = {{"Heatexchangername", "UnitHeatExchangerName"},
                      {"Supplyairfanname", "SFanName"},
                      {"Exhaustairfanname", "EFanName"},
                      {"Supplyairinletnodename", "UnitSupplyAirInletNodeName"},
                      {"UnitSupplyAirOutletNodeName", "SFanInletNode"},
                      {"Supplyairoutletnodename", "SFanOutletNode"},
                      {"Exhaustairinletnodename", "UnitExhaustAirInletNodeName"},
                      {"UnitExhaustAirOutletNodeName", "EFanInletNode"},
                      {"Exhaustairoutletnodename", "EFanOutletNode"}},
           .subNameProps = {"SFanName", "UnitHeatExchangerName", "EFanName"},
           .subIdfTypes = {"", "HeatExchanger:AirToAir:SensibleAndLatent", ""}});
}

// Sizes and positions in grid units. The compartment painter reads its row of
// components from the label: "M" mixer, "F:<letters>" fan, "C:<letters>"
// cooling coil, "H:<letters>" heating coil or heater, then ";<caption>".
void RegisterZoneForcedAirUnitNodes(NodeClassCatalog& c) {
    using enum PortKind;
    // In the node classes below, portColors has one entry per inlet, in the order in which the
    // inlets are listed. Adding, removing or reordering an inlet therefore means changing the
    // color list too.
    constexpr TColor P = kAirColor;
    constexpr TColor R = kHotWaterColor;
    constexpr TColor B = kChilledWaterColor;
    // The suffixes are attached to the parent's name fields, not to the components' own. The
    // shared pairs of the data class tie each of these to its component field, for example
    // Supplyairfanname to UnitFanName. The list is captured by reference in the lambdas below, so
    // they must not be kept beyond this function.
    const std::vector<SubNameSuffix> ptacSubs = {{"Supplyairfanname", "_Fan"},
                                                 {"Coolingcoilname", "_CCoil"},
                                                 {"Heatingcoilname", "_HCoil"},
                                                 {"Outsideairmixername", "_OAMixer"}};
    // hotWater decides whether the two water ports exist, but it does not touch the label. Callers
    // have to pass H:W with true and H:E with false, and the same choice as in the data class.
    auto ptac = [&](std::string_view name, std::string_view prefix, std::string_view button,
                    bool hotWater, std::string_view label) {
        // Positions are measured from a body 8 units wide and 2 high, so -1 and 9 lie one unit
        // beside it, and -1 and 3 one unit above and below. Four components share the 8 units, two
        // each if divided evenly, which puts x = 1, 5 and 7 at the middle of the mixer, the
        // cooling coil and the heating coil.
        std::vector<PortSpec> ports = {{Inlet, -1_G, 1_G, "ReturnAirStreamNode", mdAir},
                                       {Inlet, 1_G, 3_G, "OutsideAirStreamNode", mdAir}};
        // This has to come before the condenser air inlet. It makes hot water the third inlet,
        // matching the third color in P, P, R, P; pushed one step later, the condenser air would
        // take the hot water color.
        if (hotWater) ports.push_back({Inlet, 7_G, -1_G, "HeatingCoilWaterInletNode", mdHotWater});
        // Present in both variants, because the DX cooling coil is the same whichever heating coil
        // is used. Without hot water it is the third inlet, and the three air colors suffice.
        ports.push_back({Inlet, 5_G, -1_G, "CoolingCondenserAirInletNodeName", mdAir});
        // The port uses the heating coil's field, which the shared pairs tie to the unit's own
        // Airoutletnodename. The return air inlet relies on the same link between
        // ReturnAirStreamNode and Airinletnodename.
        ports.push_back({Outlet, 9_G, 1_G, "HeatingCoilAirOutletNode", mdAir});
        ports.push_back({Outlet, 1_G, -1_G, "ReliefAirStreamNode", mdAir});
        // Sits directly below the water inlet at x = 7, so the circuit runs straight down through
        // the heating coil. It depends on the same flag as the inlet, so that the coil has both
        // water ports or neither.
        if (hotWater) ports.push_back({Outlet, 7_G, 3_G, "HeatingCoilWaterOutletNode", mdHotWater});
        // Internal ports have no position or medium and stand for the air nodes between
        // neighboring components. Four components leave three gaps: mixer to fan, fan to cooling
        // coil, cooling coil to heating coil. Each is named by one field of its shared pair, here
        // MixedAirNode, which is tied to FanInletNode.
        ports.push_back({Internal, {}, {}, "MixedAirNode"});
        ports.push_back({Internal, {}, {}, "FanOutletNode"});
        ports.push_back({Internal, {}, {}, "CoolingAirOutletNodeName"});
        c.Add({.name = name,
               .base = "TZoneForcedAirUnits",
               .namePrefix = prefix,
               .toolbarButton = button,
               .width = 8_G,
               .height = 2_G,
               .ports = ports,
               .portColors =
                   hotWater ? std::vector<TColor>{P, P, R, P} : std::vector<TColor>{P, P, P},
               .shape = "compartments",
               .label = label,
               .subNames = ptacSubs});
    };
    // The label reads in air order: a mixer, a fan marked OF, a cooling coil marked DX and a
    // heating coil marked W, then the caption PTAC after the semicolon. The order has to match the
    // shared pairs, since the ports are placed to suit it.
    ptac("TZoneHVAC_PackagedTerminalAirConditioner_FOFCHW", "PTAC_FOFCHW",
         "TBZoneHVAC_PackagedTerminalAirConditioner_FOFCHW", true, "M|F:OF|C:DX|H:W;PTAC");
    // H:E and false go together: this variant has three air inlets and no water ports.
    ptac("TZoneHVAC_PackagedTerminalAirConditioner_FOFCHE", "PTAC_FOFCHE",
         "TBZoneHVAC_PackagedTerminalAirConditioner_FOFCHE", false, "M|F:OF|C:DX|H:E;PTAC");
    // Differs from the first variant only in the fan letters, C in place of OF. The ports are the
    // same because the fan has none of its own on the outside.
    ptac("TZoneHVAC_PackagedTerminalAirConditioner_FCVCHW", "PTAC_FCVCHW",
         "TBZoneHVAC_PackagedTerminalAirConditioner_FCVCHW", true, "M|F:C|C:DX|H:W;PTAC");
    ptac("TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE", "PTAC_FCVCHE",
         "TBZoneHVAC_PackagedTerminalAirConditioner_FCVCHE", false, "M|F:C|C:DX|H:E;PTAC");

    // The supplemental heater is a fifth component of two units, so the body grows from 8 to 10
    // and the supply outlet moves from x = 9 to x = 11. No heating flag is needed, as both
    // variants have the same coils.
    auto pthp = [&](std::string_view name, std::string_view prefix, std::string_view button,
                    std::string_view label) {
        // Works on a copy because ptacSubs is const and the air conditioners have no supplemental
        // coil field for the extra suffix to refer to.
        std::vector<SubNameSuffix> subs = ptacSubs;
        subs.push_back({"Supplementalheatingcoilname", "_SHCoil"});
        // The outlet belongs to the supplemental coil, the last component in the air path, and the
        // heating coil's air outlet becomes a fourth internal node instead. With no water ports
        // the three inlets all carry air, hence three air colors.
        c.Add({.name = name,
               .base = "TZoneForcedAirUnits",
               .namePrefix = prefix,
               .toolbarButton = button,
               .width = 10_G,
               .height = 2_G,
               .ports = {{Inlet, -1_G, 1_G, "ReturnAirStreamNode", mdAir},
                         {Inlet, 1_G, 3_G, "OutsideAirStreamNode", mdAir},
                         {Inlet, 5_G, -1_G, "CoolingCondenserAirInletNodeName", mdAir},
                         {Outlet, 11_G, 1_G, "SHeatingCoilAirOutletNode", mdAir},
                         {Outlet, 1_G, -1_G, "ReliefAirStreamNode", mdAir},
                         {Internal, {}, {}, "MixedAirNode"},
                         {Internal, {}, {}, "FanOutletNode"},
                         {Internal, {}, {}, "CoolingAirOutletNodeName"},
                         {Internal, {}, {}, "HeatingAirOutletNodeName"}},
               .portColors = {P, P, P},
               .shape = "compartments",
               .label = label,
               .subNames = subs});
    };
    // The two H parts are different coils, and their order matters: DX first, then the electric
    // supplemental heater, as in the shared pairs. The fan letters have to agree with the fan type
    // of the data class, C for FanCon and OF for FanOnF.
    pthp("TZoneHVAC_PackagedTerminalHeatPump_FanCon", "PTHP_FanCon",
         "TBZoneHVAC_PackagedTerminalHeatPump_FanCon", "M|F:C|C:DX|H:DX|H:E;PTHP");
    pthp("TZoneHVAC_PackagedTerminalHeatPump_FanOnF", "PTHP_FanOnF",
         "TBZoneHVAC_PackagedTerminalHeatPump_FanOnF", "M|F:OF|C:DX|H:DX|H:E;PTHP");

    // Has the same five-part body as the packaged heat pump, but the condenser air inlet gives way
    // to water circuits on both the cooling and the heating coil.
    auto wahp = [&](std::string_view name, std::string_view prefix, std::string_view button,
                    std::string_view label) {
        // Each water circuit enters above its coil and leaves below it, chilled water at x = 5 and
        // hot water at x = 7. As the third and fourth inlets they take the colors B and R. The
        // name suffixes are listed here instead of being copied from ptacSubs because this
        // parent's fields differ, for example OutdoorAirMixerName.
        c.Add({.name = name,
               .base = "TZoneForcedAirUnits",
               .namePrefix = prefix,
               .toolbarButton = button,
               .width = 10_G,
               .height = 2_G,
               .ports = {{Inlet, -1_G, 1_G, "ReturnAirStreamNode", mdAir},
                         {Inlet, 1_G, 3_G, "OutsideAirStreamNode", mdAir},
                         {Inlet, 5_G, -1_G, "CoolingCoilWaterInletNodeName", mdChilledWater},
                         {Inlet, 7_G, -1_G, "HeatingCoilWaterInletNodeName", mdHotWater},
                         {Outlet, 11_G, 1_G, "SHeatingCoilAirOutletNode", mdAir},
                         {Outlet, 1_G, -1_G, "ReliefAirStreamNode", mdAir},
                         {Outlet, 5_G, 3_G, "CoolingCoilWaterOutletNodeName", mdChilledWater},
                         {Outlet, 7_G, 3_G, "HeatingCoilWaterOutletNodeName", mdHotWater},
                         {Internal, {}, {}, "MixedAirNode"},
                         {Internal, {}, {}, "FanOutletNode"},
                         {Internal, {}, {}, "CoolingCoilAirOutletNodeName"},
                         {Internal, {}, {}, "HeatingCoilAirOutletNodeName"}},
               .portColors = {P, P, B, R},
               .shape = "compartments",
               .label = label,
               .subNames = {{"SupplyAirFanName", "_Fan"},
                            {"CoolingCoilName", "_CCoil"},
                            {"HeatingCoilName", "_HCoil"},
                            {"OutdoorAirMixerName", "_OAMixer"},
                            {"SupplementalHeatingCoilName", "_SHCoil"}}});
    };
    // HP marks both water-to-air coils in the label, while the supplemental heater stays H:E as in
    // the packaged heat pumps.
    wahp("TZoneHVAC_WaterToAirHeatPump_FanCon", "WAHP_FanCon",
         "TBZoneHVAC_WaterToAirHeatPump_FanCon", "M|F:C|C:HP|H:HP|H:E;WAHP");
    // The on-off fan changes only the letters to OF; ports, colors and suffixes come from the
    // lambda unchanged.
    wahp("TZoneHVAC_WaterToAirHeatPump_FanOnF", "WAHP_FanOnF",
         "TBZoneHVAC_WaterToAirHeatPump_FanOnF", "M|F:OF|C:HP|H:HP|H:E;WAHP");

    // Supply air enters on the right and leaves on the left; exhaust the reverse.
    c.Add({.name = "TZoneHVAC_EnergyRecoveryVentilator",
           .base = "TZoneForcedAirUnits",
           .namePrefix = "ERV",
           .toolbarButton = "TBZoneHVAC_EnergyRecoveryVentilator",
           .width = 6_G,
           .height = 4_G,
           .ports = {{Inlet, 7_G, 1_G, "Supplyairinletnodename", mdAir},
                     {Inlet, -1_G, 3_G, "Exhaustairinletnodename", mdAir},
                     {Outlet, -1_G, 1_G, "SupplyairOutletnodename", mdAir},
                     {Outlet, 7_G, 3_G, "ExhaustairOutletnodename", mdAir},
                     {Internal, {}, {}, "UnitSupplyairOutletnodename"},
                     {Internal, {}, {}, "UnitExhaustairOutletnodename"}},
           .portColors = {P, P},
           .shape = "erv",
           .subNames = {{"Heatexchangername", "_HX"},
                        {"Supplyairfanname", "_SupplyFan"},
                        {"Exhaustairfanname", "_ExhaustFan"}}});
}

}  // namespace plenarium
