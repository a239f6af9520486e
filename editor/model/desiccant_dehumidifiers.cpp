// Desiccant dehumidifiers: the desiccant wheel without fans of its own, which
// carries its regeneration fan and electric regeneration coil, and the
// desiccant system, which carries its regeneration fan, companion DX cooling
// coil, regeneration heater and balanced-flow heat exchanger.
#include "editor/model/families.h"
#include "editor/model/node_families.h"
#include "editor/model/prop_builder.h"

namespace plenarium {

namespace {

constexpr DataKind D = DataKind::Device;

}  // namespace

// Registers the data classes of five components: two wheels, two systems and the solid
// placeholder. The field lists and shared pairs are built once and reused, so an edit to
// wheelFields or systemFields reaches both classes of that family. The fan and coil fields of the
// two wheels are written out separately and need the same edit twice.
void RegisterDesiccantDehumidifiers(ClassCatalog& c) {
    // The wheel's own fields, common to both fan kinds but for the fan type.
    const std::vector<PropSpec> wheelFields = {
        {"Name"},
        {"AvailabilityScheduleName"},
        {"ProcessAirInletNode"},
        {"ProcessAirOutletNode"},
        {"RegenerationAirInletNode"},
        {"RegenerationFanInletNode"},
        {"ControlType"},
        {"LeavingMaximumHumidityRatioSetpoint"},
        {"NominalProcessAirFlowRate"},
        {"NominalProcessAirVelocity"},
        {"RotorPower"},
        {"RegeneratonCoilType", "Coil:Heating:Electric"},
        {"RegenerationCoilName"},
        {"RegenerationFanType", "Fan:ConstantVolume"},
        {"RegenerationFanName"},
        {"PerformanceModelType"},
        {"LeavingDryBulbFunctionofEnteringDryBulbandHumidityRatioCurve"},
        {"LeavingDryBulbFunctionofAirVelocityCurveName"},
        {"LeavingHumidityRatioFunctionofEnteringDryBulbandHumidityRatioC"},
        {"LeavingHumidityRatioFunctionofAirVelocityCurveName"},
        {"RegenerationEnergyFunctionofEnteringDryBulbandHumidityRatioCurv"},
        {"RegenerationEnergyFunctionofAirVelocityCurveName"},
        {"RegenerationVelocityFunctionofEnteringDryBulbandHumidityRatioC"},
        {"RegenerationVelocityFunctionofAirVelocityCurveName"},
        {"NominalRegenerationTemperature"}};

    // Both wheels: the regeneration coil and fan are named twice, and the fan's
    // and coil's nodes are the wheel's regeneration nodes.
    const std::vector<std::vector<std::string_view>> wheelShared = {
        {"RegenerationAirInletNode", "CoilAirOutletNode"},
        {"RegenerationFanInletNode", "FanInletNode"},
        {"RegenerationCoilName", "CoilName"},
        {"RegenerationFanName", "FanName"},
        {"FanOutletNode", "CoilAirInletNode"}};

    // The desiccant system with an on/off regeneration fan.
    const std::vector<PropSpec> systemFields = {
        {"Name"},
        {"AvailabilityScheduleName"},
        {"DesiccantHeatExchangerObjectType", "HeatExchanger:Desiccant:BalancedFlow"},
        {"DesiccantHeatExchangerName"},
        {"SensorNodeName"},
        {"RegenerationAirFanObjectType", "Fan:OnOff"},
        {"RegenerationAirFanName"},
        {"RegenerationAirFanPlacement", "DrawThrough"},
        {"RegenerationAirHeaterObjectType", "Coil:Heating:Electric"},
        {"RegenerationAirHeaterObjectName"},
        {"RegenerationInletAirSetpointTemperature"},
        {"CompanionCoolingCoilObjectType", "Coil:Cooling:DX:SingleSpeed"},
        {"CompanionCoolingCoilObjectName"},
        {"CompanionCoolingCoilUpstreamofDehumidifierProcessInlet", "No"},
        {"CompanionCoilRegenerationAirHeating", "No"},
        {"ExhaustFanMaximumFlowRate"},
        {"ExhaustFanMaximumPower"},
        {"ExhaustFanPowerCurveName"},
        {"UnitFanName"},
        {"AvailableSchedule"},
        {"FanTotalEfficiency"},
        {"DeltaPressure"},
        {"MaxFlowRate"},
        {"MotorEfficiency"},
        {"MotorInAirstreamFraction"},
        {"FanInletNode"},
        {"FanOutletNode"},
        {"EndUseSubcategory", "General"},
        {"UnitCoolingName"},
        {"CoolingAvailabilityScheduleName"},
        {"CoolingRatedTotalCoolingCapacity"},
        {"CoolingRatedSensibleHeatRatio"},
        {"CoolingRatedCOP", "3"},
        {"CoolingRatedAirFlowRate"},
        {"CoolingRatedEvaporatorFanPowerPerVolumeFlowRate", "773.3"},
        {"CoolingAirInletNodeName"},
        {"CoolingAirOutletNodeName"},
        {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName"},
        {"CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName"},
        {"CoolingEnergyInputRatioFunctionofTemperatureCurveName"},
        {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName"},
        {"CoolingPartLoadFractionCorrelationCurveName"},
        {"CoolingNominalTimeforCondensateRemovaltoBegin", "0"},
        {"CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLat", "0"},
        {"CoolingMaximumCyclingRate", "0"},
        {"CoolingLatentCapacityTimeConstant", "0"},
        {"CoolingCondenserAirInletNodeName"},
        {"CoolingCondenserType", "AirCooled"},
        {"CoolingEvaporativeCondenserEffectiveness", "0.9"},
        {"CoolingEvaporativeCondenserAirFlowRate", "autosize"},
        {"CoolingEvaporativeCondenserPumpRatedPowerConsumption", "0"},
        {"CoolingCrankcaseHeaterCapacity", "10"},
        {"CoolingMaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperat"},
        {"CoolingSupplyWaterStorageTankName"},
        {"CoolingCondensateCollectionWaterStorageTankName"},
        {"CoolingBasinHeaterCapacity", "0"},
        {"CoolingBasinHeaterSetpointTemperature", "2"},
        {"CoolingBasinHeaterOperatingScheduleName"},
        {"UnitHeatingCoilName"},
        {"HeatingAvailableSchedule"},
        {"HeatingEfficiencyoftheCoil", "1"},
        {"HeatingNominalCapacityoftheCoil"},
        {"HeatingCoilAirInletNode"},
        {"HeatingCoilAirOutletNode"},
        {"HeatingCoilTempSetpointNode"},
        {"UnitDesiccantHeatExchangerName"},
        {"HXAvailabilityScheduleName"},
        {"RegenerationAirInletNodeName"},
        {"RegenerationAirOutletNodeName"},
        {"ProcessAirInletNodeName"},
        {"ProcessAirOutletNodeName"},
        {"HeatExchangerPerformanceType",
         "HeatExchanger:Desiccant:BalancedFlow:PerformanceDataType1"},
        {"HeatExchangerPerformanceName"}};

    // Each pair is two names for one stored text, so setting either changes both. The first four
    // tie the unit's reference to a part to that part's own name; the last two join neighbouring
    // parts at a node. The 73 names in systemFields therefore hold 67 texts. No paired name has a
    // default, so the order of declaration cannot make one default overwrite another.
    const std::vector<std::vector<std::string_view>> systemShared = {
        {"DesiccantHeatExchangerName", "UnitDesiccantHeatExchangerName"},
        {"RegenerationAirFanName", "UnitFanName"},
        {"RegenerationAirHeaterObjectName", "UnitHeatingCoilName"},
        {"CompanionCoolingCoilObjectName", "UnitCoolingName"},
        {"FanInletNode", "RegenerationAirOutletNodeName"},
        {"CoolingAirOutletNodeName", "ProcessAirInletNodeName"}};
    // The heat exchanger's regeneration inlet is a value of its own: the
    // heater's outlet feeds it, while the fan, drawing through, leaves the
    // unit at its outlet.

    PropsBuilder wheelCon;
    // The constant-volume fan's and the coil's own fields follow the 25 wheel fields, giving 42
    // names over 37 texts once the five pairs in wheelShared are merged. Through those pairs the
    // regeneration air runs from the fan inlet to the fan outlet, which is the coil inlet, and
    // from the coil outlet into the wheel. FanName and the other paired names must stay in this
    // list for the pairs to refer to.
    wheelCon.Add(wheelFields)
        .Add({{"FanName"},
              {"FanAvailableSchedule"},
              {"FanTotalEfficiency"},
              {"DeltaPressure"},
              {"MaxFlowRate"},
              {"MotorEfficiency"},
              {"MotorInAirstreamFraction"},
              {"FanInletNode"},
              {"FanOutletNode"},
              {"EndUseSubcategory", "General"},
              {"CoilName"},
              {"CoilAvailableSchedule"},
              {"EfficiencyoftheCoil", "1"},
              {"NominalCapacityoftheCoil"},
              {"CoilAirInletNode"},
              {"CoilAirOutletNode"},
              {"CoilTempSetpointNode"}});
    // subNameProps and subIdfTypes line up by position: CoilName is second, and so is its type,
    // Coil:Heating:Electric. Insert or reorder entries in both lists together.
    c.Add({.name = "DDehumidifier_Desiccant_FanConCoil",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = wheelCon.Specs(),
           .shared = wheelShared,
           .subNameProps = {"FanName", "CoilName"},
           .subIdfTypes = {"", "Coil:Heating:Electric"}});

    // A separate builder, so the changed fan type and the extra fan fields stay out of the
    // constant-fan class.
    PropsBuilder wheelVar;
    // Default names a field that wheelFields has just added, so it comes after that Add. It
    // changes the builder's copy only; wheelFields is const and still says Fan:ConstantVolume. The
    // variable fan adds its minimum-flow fields and five coefficients, and unlike the constant fan
    // it starts with efficiencies of 0.7 and 0.9 and a motor airstream fraction of 1.0. In all 50
    // names stand for 45 texts.
    wheelVar.Add(wheelFields)
        .Default("RegenerationFanType", "Fan:VariableVolume")
        .Add({{"FanName"},
              {"FanAvailableSchedule"},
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
              {"EndUseSubcategory", "General"},
              {"CoilName"},
              {"CoilAvailableSchedule"},
              {"EfficiencyoftheCoil", "1"},
              {"NominalCapacityoftheCoil"},
              {"CoilAirInletNode"},
              {"CoilAirOutletNode"},
              {"CoilTempSetpointNode"}});
    // The shared pairs and part lists are those of the constant-fan wheel, because the fan and
    // coil names and their nodes are spelled the same in both field lists. Renaming one of them in
    // only one list would break that reuse.
    c.Add({.name = "DDehumidifier_Desiccant_FanVarCoil",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = wheelVar.Specs(),
           .shared = wheelShared,
           .subNameProps = {"FanName", "CoilName"},
           .subIdfTypes = {"", "Coil:Heating:Electric"}});

    // These are the parts' own name fields, each of which is also the second name of a pair in
    // systemShared. Naming a part therefore also updates the unit's reference to it: setting
    // UnitFanName changes RegenerationAirFanName.
    const std::vector<std::string_view> systemSubs = {
        "UnitFanName", "UnitCoolingName", "UnitHeatingCoilName", "UnitDesiccantHeatExchangerName"};
    // In the order of systemSubs: the cooling coil, heating coil and heat exchanger types stand
    // second, third and fourth, matching their names there. The same type texts are also the
    // defaults of the object type fields in systemFields, so a change of type belongs in both
    // places.
    const std::vector<std::string_view> systemTypes = {"", "Coil:Cooling:DX:SingleSpeed",
                                                       "Coil:Heating:Electric",
                                                       "HeatExchanger:Desiccant:BalancedFlow"};
    // Takes systemFields unchanged, since Fan:OnOff is already the default fan type there.
    c.Add({.name = "DDehumidifier_Desiccant_System_FanOnF",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = systemFields,
           .shared = systemShared,
           .subNameProps = systemSubs,
           .subIdfTypes = systemTypes});

    // Only the default fan type separates this class from the on/off one; fields, pairs and parts
    // are the same. The type is an ordinary text property, so editing it on an object does not
    // turn the object into the other class.
    PropsBuilder systemCon;
    // Must follow Add, which brings in the field whose default is replaced. The const systemFields
    // keeps Fan:OnOff.
    systemCon.Add(systemFields).Default("RegenerationAirFanObjectType", "Fan:ConstantVolume");
    // Specs() is read here, after the default has been changed, so the class receives
    // Fan:ConstantVolume.
    c.Add({.name = "DDehumidifier_Desiccant_System_FanCon",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = systemCon.Specs(),
           .shared = systemShared,
           .subNameProps = systemSubs,
           .subIdfTypes = systemTypes});

    // Data of the placeholder TDesiccantDehumidifier_Solid.
    c.Add({.name = "DDesiccantDehumidifier_Solid",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"AvailabilitySchedule"},
                     {"ProcessAirInletNode"},
                     {"ProcessAirOutletNode"},
                     {"RegenAirInletNode"},
                     {"RegenFanInletNode"},
                     {"ControlType"},
                     {"LeavingMaxHumidityRatioSetpoint"},
                     {"NominalProcessAirFlowRate"},
                     {"NominalProcessAirVelocity"},
                     {"RotorPower"},
                     {"RegenCoilType"},
                     {"RegenCoilName"},
                     {"RegenFanType"},
                     {"RegenFanName"},
                     {"PerformanceModel"},
                     {"LeavingDryBulbfTWCurve"},
                     {"LeavingDryBulbfVCurve"},
                     {"LeavingHumidityRatiofTWCurve"},
                     {"LeavingHumidityRatiofVCurve"},
                     {"RegenEnergyfTWCurve"},
                     {"RegenEnergyfVCurve"},
                     {"RegenVelocityfTWCurve"},
                     {"RegenVelocityfVCurve"},
                     {"NominalRegenTemperature"}}});
}

namespace {

// The constant-fan wheel leaves out its empty lower-right part (lower left
// when mirrored).
bool RegionDesiccantWheel(const NodeBox& box, TPoint at) {
    // Tested with the point as given, before any conversion, because box.body is the rectangle as
    // it stands on the drawing.
    if (!box.body.Contains(at)) return false;
    // From here on the test works in the unmirrored design, so one rule covers both orientations.
    const TPoint p = DesignedPoint(box, at);
    const int g2 = 2 * box.grid;
    // Keeps an L: the top two grid steps over the full width, and the left two over the full
    // height. With a grid of 10 and a body of 60 by 40 at (0, 0), (50, 10) hits by its Y and (10,
    // 30) by its X, but (40, 30) misses both. The limits are exclusive, so (20, 20) misses too.
    return p.Y < box.body.Top + g2 || p.X < box.body.Left + g2;
}

}  // namespace

// Both wheel classes share the prefix, and so one numbering.
void RegisterDesiccantDehumidifierNodes(NodeClassCatalog& c) {
    using enum PortKind;
    // Holds what the two wheel classes have in common; they differ in name, button, label and
    // region. The reference to the catalog is used only while this function runs.
    auto wheel = [&](std::string_view name, std::string_view button, std::string_view label,
                     RegionFn region) {
        // Port names are property keys of the wheel data classes and must match them. Ports lie
        // one grid step outside the 6 by 4 body: x of -1 and 7 at the sides, y of 5 below. The two
        // internal entries have no position; they are the nodes between fan and coil and between
        // coil and wheel. Since FanInletNode shares its text with RegenerationFanInletNode, the
        // node name set at that port is also the wheel's own fan inlet.
        c.Add({.name = name,
               .base = "TDehumidifier_Desiccant_NoFan",
               .namePrefix = "Dehumidifier_NoFan",
               .toolbarButton = button,
               .width = 6_G,
               .height = 4_G,
               .ports = {{Inlet, -1_G, 3_G, "ProcessAirInletNode", mdAir},
                         {Inlet, 7_G, 1_G, "FanInletNode", mdAir},
                         {Outlet, 1_G, 5_G, "ProcessAirOutletNode", mdAir},
                         {Internal, {}, {}, "FanOutletNode"},
                         {Internal, {}, {}, "CoilAirOutletNode"}},
               .portColors = {kAirColor, kAirColor},
               .shape = "desiccant_wheel",
               .label = label,
               .subNames = {{"FanName", "_Fan"}, {"CoilName", "_Coil"}},
               .region = region});
    };
    // Passes the L-shaped region, so a click in the empty corner does not hit this wheel.
    wheel("TDehumidifier_Desiccant_FanConCoil", "TBDehumidifier_Desiccant_FanConCoil", "C",
          &RegionDesiccantWheel);
    // No region function is given, so the cut-out corner of the constant-fan wheel does not apply
    // here.
    wheel("TDehumidifier_Desiccant_FanVarCoil", "TBDehumidifier_Desiccant_FanVarCoil", "V",
          nullptr);

    // The heater's outlet feeds the heat exchanger's regeneration inlet.
    auto system = [&](std::string_view name, std::string_view prefix, std::string_view button,
                      std::string_view label) {
        // Two air paths cross the unit. Regeneration air enters at the right, passes heater, heat
        // exchanger and fan, and leaves at the upper left; process air enters at the lower left,
        // passes cooling coil and heat exchanger, and leaves below. The third inlet serves the
        // condenser. Two joints on these paths are shared texts, but heater outlet to heat
        // exchanger inlet is not, so insertionCopies lists that pair. SetProp on one of those two
        // names later does not change the other.
        c.Add({.name = name,
               .base = "TDehumidifier_Desiccant_System",
               .namePrefix = prefix,
               .toolbarButton = button,
               .width = 6_G,
               .height = 4_G,
               .ports = {{Inlet, 7_G, 1_G, "HeatingCoilAirInletNode", mdAir},
                         {Inlet, -1_G, 3_G, "CoolingAirInletNodeName", mdAir},
                         {Inlet, 1_G, 5_G, "CoolingCondenserAirInletNodeName", mdAir},
                         {Outlet, -1_G, 1_G, "FanOutletNode", mdAir},
                         {Outlet, 3_G, 5_G, "ProcessAirOutletNodeName", mdAir},
                         {Internal, {}, {}, "HeatingCoilAirOutletNode"},
                         {Internal, {}, {}, "RegenerationAirOutletNodeName"},
                         {Internal, {}, {}, "CoolingAirOutletNodeName"}},
               .portColors = {kAirColor, kAirColor, kAirColor},
               .shape = "desiccant_system",
               .label = label,
               .subNames = {{"UnitFanName", "_Fan"},
                            {"UnitCoolingName", "_CCoil"},
                            {"UnitHeatingCoilName", "_HCoil"},
                            {"UnitDesiccantHeatExchangerName", "_HeatExchanger"}},
               .insertionCopies = {{"HeatingCoilAirOutletNode", "RegenerationAirInletNodeName"}}});
    };
    // Unlike the wheels, each system class has a prefix of its own, so their default names start
    // differently.
    system("TDehumidifier_Desiccant_System_FanOnF", "DehumidifierSystem_FOF",
           "TBDehumidifier_Desiccant_System_FanOnF", "OF");
    // Same ports, parts and size as the on/off system, since both come from the lambda; a change
    // there moves both.
    system("TDehumidifier_Desiccant_System_FanCon", "DehumidifierSystem_FC",
           "TBDehumidifier_Desiccant_System_FanCon", "C");
}

}  // namespace plenarium
