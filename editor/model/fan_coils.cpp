// Four-pipe fan coil units: the fan coil's own fields, then those of its fan
// (constant-volume, variable-volume or on/off), chilled-water cooling coil,
// hot-water heating coil and outdoor-air mixer. The sub-objects' names and the
// air nodes between them are second names of the fan coil's own fields.
#include "editor/model/families.h"
#include "editor/model/node_families.h"
#include "editor/model/prop_builder.h"

namespace plenarium {

namespace {
// Kind given to each data class registered below. The unnamed namespace keeps it local, so other
// family files can have a constant D of their own.
constexpr DataKind D = DataKind::Device;
}

// Builds three data classes from one field list cut in two. The cut falls between the fan's
// MaxFlowRate and its FanInletNode, the place where the fan kinds differ, so each class is head,
// then its own fan fields, then tail. A field common to all three belongs in head or tail; a field
// of one fan kind belongs in the middle part.
void RegisterFanCoils(ClassCatalog& c) {
    // The fan coil's fields, then the fan's up to its flow rate.
    const std::vector<PropSpec> head = {{"NameOfFanCoilUnit"},
                                        {"AvailabilitySchedule"},
                                        {"CapacityControlMethod"},
                                        {"MaximumAirFlowRate"},
                                        {"LowSpeedSupplyAirFlowRatio", "0.33"},
                                        {"MediumSpeedSupplyAirFlowRatio", "0.66"},
                                        {"MaximumOutsideAirFlowRate"},
                                        {"OutsideAirScheduleName"},
                                        {"AirInletNode"},
                                        {"AirOutletNode"},
                                        {"OutsideAirNode"},
                                        {"AirReliefNode"},
                                        {"OutsideAirMixerName"},
                                        {"FanName"},
                                        {"CoolingCoilName"},
                                        {"MaximumColdWaterFlow"},
                                        {"MinimumColdWaterFlow", "0.0"},
                                        {"CoolingConvergenceTolerance", "0.001"},
                                        {"HeatingCoilName"},
                                        {"MaximumHotWaterFlow"},
                                        {"MinimumHotWaterFlow", "0.0"},
                                        {"HeatingConvergenceTolerance", "0.001"},
                                        {"CoolingCoilType", "Coil:Cooling:Water"},
                                        {"UnitFanName"},
                                        {"AvailableSchedule"},
                                        {"FanTotalEfficiency"},
                                        {"DeltaPressure"},
                                        {"MaxFlowRate"}};
    // From the fan's inlet node on: the rest of the fan, the cooling coil, the
    // heating coil and the mixer.
    const std::vector<PropSpec> tail = {{"FanInletNode"},
                                        {"FanOutletNode"},
                                        {"EndUseSubcategory", "General"},
                                        {"UnitCoolingCoilName"},
                                        {"CoolingAvailableSchedule"},
                                        {"CoolingDesignWaterFlowRateofCoil"},
                                        {"CoolingDesignAirVolumeFlowRate"},
                                        {"CoolingDesignInletWaterTemperature"},
                                        {"CoolingDesignInletAirTemperature"},
                                        {"CoolingDesignOutletAirTemperature"},
                                        {"CoolingDesignInletAirHumidityRatio"},
                                        {"CoolingDesignOutletAirHumidityRatio"},
                                        {"CoolingCoilWaterInletNode"},
                                        {"CoolingCoilWaterOutletNode"},
                                        {"CoolingCoilAirInletNode"},
                                        {"CoolingCoilAirOutletNode"},
                                        {"CoolingTypeofAnalysis"},
                                        {"CoolingHeatExchangerConfiguration"},
                                        {"CoolingNameofWaterStorageTankforCondensateCollection"},
                                        {"UnitHeatingCoilName"},
                                        {"HeatingAvailableSchedule"},
                                        {"HeatingUAOfTheCoil"},
                                        {"HeatingMaxWaterFlowRateOfCoil"},
                                        {"HeatingCoilWaterInletNode"},
                                        {"HeatingCoilWaterOutletNode"},
                                        {"HeatingCoilAirInletNode"},
                                        {"HeatingCoilAirOutletNode"},
                                        {"HeatingCoilPerformanceInputMethod"},
                                        {"HeatingNominalCapacity"},
                                        {"HeatingDesignInletWaterTemperature", "82.2"},
                                        {"HeatingDesignInletAirTemperature", "16.6"},
                                        {"HeatingDesignOutletWaterTemperature", "71.1"},
                                        {"HeatingDesignOutletAirTemperature", "32.2"},
                                        {"HeatingRatedRatioforAirandWaterConvection", "0.5"},
                                        {"UnitOutsideAirMixerName"},
                                        {"MixedAirNode"},
                                        {"OutsideAirStreamNode"},
                                        {"ReliefAirStreamNode"},
                                        {"ReturnAirStreamNode"}};
    // Each row lists two names for one stored value, so both names must exist in head or tail.
    // Together the node rows chain the air path: AirInletNode is the mixer's ReturnAirStreamNode,
    // the mixer's MixedAirNode is FanInletNode, FanOutletNode is CoolingCoilAirInletNode,
    // CoolingCoilAirOutletNode is HeatingCoilAirInletNode, and HeatingCoilAirOutletNode is the
    // unit's AirOutletNode. Changing the order of the components means changing these rows.
    const std::vector<std::vector<std::string_view>> shared = {
        {"FanName", "UnitFanName"},
        {"CoolingCoilName", "UnitCoolingCoilName"},
        {"FanOutletNode", "CoolingCoilAirInletNode"},
        {"HeatingCoilName", "UnitHeatingCoilName"},
        {"CoolingCoilAirOutletNode", "HeatingCoilAirInletNode"},
        {"AirOutletNode", "HeatingCoilAirOutletNode"},
        {"OutsideAirMixerName", "UnitOutsideAirMixerName"},
        {"FanInletNode", "MixedAirNode"},
        {"OutsideAirNode", "OutsideAirStreamNode"},
        {"AirReliefNode", "ReliefAirStreamNode"},
        {"AirInletNode", "ReturnAirStreamNode"}};
    const std::vector<std::string_view> subs = {"UnitOutsideAirMixerName", "UnitFanName",
                                                "UnitHeatingcoilname", "UnitCoolingCoilName"};
    // Goes with subs by position, so the two lists must stay equally long and in the same order:
    // mixer, fan, heating coil, cooling coil. That is not the order of the air path, where the
    // cooling coil comes before the heating coil.
    const std::vector<std::string_view> subTypes = {"", "", "Coil:Heating:Water",
                                                    "Coil:Cooling:Water"};

    // Constant-volume and on/off fans have the same fields.
    for (std::string_view name : {"DFanCoilUnit_4Pipe_FanCon", "DFanCoilUnit_4Pipe_FanOnF"}) {
        // A new builder for each class: Add appends, so one builder kept across the loop would
        // give the second class the fields of the first as well.
        PropsBuilder p;
        // The two motor fields land between MaxFlowRate and FanInletNode, as in the standalone
        // constant-volume and on/off fans. That makes 28 specs from head, 2 here and 39 from tail,
        // 69 in all.
        p.Add(head).Add({{"MotorEfficiency"}, {"MotorInAirstreamFraction"}}).Add(tail);
        // The initializers must follow the order in which the descriptor declares its members, as
        // C++ requires, so a new one cannot simply go at the end.
        c.Add({.name = name,
               .base = "TDeviceData",
               .kind = D,
               .nameProp = "NameOfFanCoilUnit",
               .props = p.Specs(),
               .shared = shared,
               .subNameProps = subs,
               .subIdfTypes = subTypes});
    }

    // The variable-volume fan's fields in the fan part.
    PropsBuilder var;
    // Default changes a field that is already in the builder, so it has to come after Add(head).
    // The 0.7 applies to this class alone, because head itself is const and the other two classes
    // leave FanTotalEfficiency without a default. The fields, their order and their defaults
    // repeat those of DFan_Simple_VariableVolume, with Series standing for FanCoefficient1 to
    // FanCoefficient5; a change to one should be checked against the other.
    var.Add(head)
        .Default("FanTotalEfficiency", "0.7")
        .Add({{"FanPowerMinimumFlowRateInputMethod", "Fraction"},
              {"FanPowerMinimumFlowFraction", "0.25"},
              {"FanPowerMinimumAirFlowRate"},
              {"MotorEfficiency", "0.9"},
              {"MotorInAirstreamFraction", "1.0"}})
        .Series("FanCoefficient#", 1, 5)
        .Add(tail);
    // Only the name and the props differ from the other two classes. The shared rows can be reused
    // because they name fields of head and tail only, none of the fan-specific ones.
    c.Add({.name = "DFanCoilUnit_4Pipe_FanVar",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "NameOfFanCoilUnit",
           .props = var.Specs(),
           .shared = shared,
           .subNameProps = subs,
           .subIdfTypes = subTypes});
}

// The three fan kinds share one 5G x 4G body: return air in on the left and
// supply air out on the right at row 2, chilled water at column 3 and hot
// water at column 4 (inlets above, outlets below), outdoor air in below and
// relief air out above at column 1. The sub-components are named after the
// unit at insertion.
void RegisterFanCoilNodes(NodeClassCatalog& c) {
    using enum PortKind;
    // Positions count from the body's top left corner, and each outside port sits one grid step
    // off the body: with a width of 5 and a height of 4, the right side is x = 6, the bottom is y
    // = 5, and the left and top are -1. The names are those of the sub-objects, such as
    // ReturnAirStreamNode, and reach the unit's own AirInletNode through the shared rows. The
    // three Internal entries have no position; they are the nodes between mixer, fan, cooling coil
    // and heating coil.
    const std::vector<PortSpec> ports = {
        {Inlet, -1_G, 2_G, "ReturnAirStreamNode", mdAir},
        {Outlet, 6_G, 2_G, "HeatingCoilAirOutletNode", mdAir},
        {Inlet, 3_G, -1_G, "CoolingCoilWaterInletNode", mdChilledWater},
        {Outlet, 3_G, 5_G, "CoolingCoilWaterOutletNode", mdChilledWater},
        {Inlet, 4_G, -1_G, "HeatingCoilWaterInletNode", mdHotWater},
        {Outlet, 4_G, 5_G, "HeatingCoilWaterOutletNode", mdHotWater},
        {Inlet, 1_G, 5_G, "OutsideAirStreamNode", mdAir},
        {Outlet, 1_G, -1_G, "ReliefAirStreamNode", mdAir},
        {Internal, {}, {}, "MixedAirNode"},
        {Internal, {}, {}, "FanOutletNode"},
        {Internal, {}, {}, "CoolingCoilAirOutletNode"}};
    // Four colors for eight outside ports: they follow the order of the inlet and outlet pairs
    // above, which are main air, chilled water, hot water, then outdoor and relief air. Keep the
    // two lists in step when moving a pair.
    const std::vector<TColor> colors = {kAirColor, kChilledWaterColor, kHotWaterColor, kAirColor};
    // A unit named Unit1 gets Unit1_Fan, Unit1_CCoil, Unit1_HCoil and Unit1_OAMixer. Only the
    // unit's own fields are listed, since UnitFanName and the other second names share their
    // values.
    const std::vector<SubNameSuffix> subs = {{"FanName", "_Fan"},
                                             {"CoolingCoilName", "_CCoil"},
                                             {"HeatingCoilName", "_HCoil"},
                                             {"OutsideAirMixerName", "_OAMixer"}};
    // Holds what differs between the three node classes. The views point at string literals, which
    // live as long as the program, so they stay valid after the loop.
    struct Kind {
        std::string_view name, prefix, button, label;
    };
    // The class names match those of the data classes except for the first letter, T here and D
    // there, and the ports name fields that all three data classes have. A fourth fan kind would
    // need an entry here and a data class with the same fields.
    for (const Kind& k :
         {Kind{"TFanCoilUnit_4Pipe_FanCon", "FanCoil_4PC", "TBFanCoilUnit_4Pipe_FanCon", "C"},
          Kind{"TFanCoilUnit_4Pipe_FanVar", "FanCoil_4PV", "TBFanCoilUnit_4Pipe_FanVar", "V"},
          Kind{"TFanCoilUnit_4Pipe_FanOnF", "FanCoil_4POF", "TBFanCoilUnit_4Pipe_FanOnF", "OF"}})
        c.Add({.name = k.name,
               .base = "TFanCoilUnit_4Pipe",
               .namePrefix = k.prefix,
               .toolbarButton = k.button,
               .width = 5_G,
               .height = 4_G,
               .ports = ports,
               .portColors = colors,
               .shape = "fan_coil_4pipe",
               .bodyColor = RGB(128, 255, 128),
               .label = k.label,
               .subNames = subs});
}

}  // namespace plenarium
