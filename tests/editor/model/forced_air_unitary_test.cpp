// Zone forced-air units and unitary systems: the compound data classes, built
// from shared field groups. Positions matter (IDF field order, workbook rows),
// names are matched exactly by forms and project files, and shared values
// keep the air-node chain inside a unit consistent.
#include <gtest/gtest.h>

#include "editor/core/registry.h"
#include "editor/model/class_info.h"
#include "editor/model/data_objects.h"
#include "editor/model/unit_field_groups.h"

using namespace plenarium;

namespace {

// Throws when no descriptor has this name, so a wrong constant fails the running test with the
// name in the message. The string_view has to become a std::string before it can be joined to the
// text.
const ClassInfo& Info(std::string_view name) {
    const ClassInfo* info = FindClassInfo(name);
    if (!info) throw std::runtime_error("no descriptor " + std::string(name));
    return *info;
}

// In this group of four, the CHW classes have 79 fields and default to a water heating coil, while
// the CHE classes have 71 and default to an electric one. The FOF classes default to an on/off fan
// and the FCV classes to a constant-volume fan.
constexpr const char* kFOFCHW = "DZoneHVAC_PackagedTerminalAirConditioner_FOFCHW";
constexpr const char* kFCVCHW = "DZoneHVAC_PackagedTerminalAirConditioner_FCVCHW";
constexpr const char* kFOFCHE = "DZoneHVAC_PackagedTerminalAirConditioner_FOFCHE";
constexpr const char* kFCVCHE = "DZoneHVAC_PackagedTerminalAirConditioner_FCVCHE";
// From here on, a FanCon class and its FanOnF twin have the same field count, the same shared
// values and the same port names; their default fan type differs. A field added to one twin has to
// be added to the other as well, or the tables below disagree.
constexpr const char* kPthpCon = "DZoneHVAC_PackagedTerminalHeatPump_FanCon";
constexpr const char* kPthpOnF = "DZoneHVAC_PackagedTerminalHeatPump_FanOnF";
constexpr const char* kWahpCon = "DZoneHVAC_WaterToAirHeatPump_FanCon";
constexpr const char* kWahpOnF = "DZoneHVAC_WaterToAirHeatPump_FanOnF";
constexpr const char* kErv = "DZoneHVAC_EnergyRecoveryVentilator";
// The base of this class is DUnitarySystem although its name begins differently, so the base
// cannot be worked out from the name.
constexpr const char* kCoolOnly = "DAirLoopHVAC_UnitaryCoolOnly_CoilHS";
constexpr const char* kAaCon = "DUnitarySystem_HeatPump_AirToAir_FanCon";
constexpr const char* kAaOnF = "DUnitarySystem_HeatPump_AirToAir_FanOnF";
constexpr const char* kWaCon = "DUnitarySystem_HeatPump_WaterToAir_FanCon";
constexpr const char* kWaOnF = "DUnitarySystem_HeatPump_WaterToAir_FanOnF";
constexpr const char* kMsCon = "DUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon";
constexpr const char* kMsOnF = "DUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF";
// These three classes share no values, list no components and are registered as placeholders, so
// several tests below give them empty lists.
constexpr const char* kHeatCool = "DUnitarySystem_HeatCool";
constexpr const char* kHeatOnly = "DUnitarySystem_HeatOnly";
constexpr const char* kBypass = "DUnitarySystem_VAV_ChangeOverBypass";

}  // namespace

// Pins the size and identity of each class. A changed count is the first sign that a field group
// grew or shrank, which moves every later field in the IDF object.
TEST(ForcedAirUnitary, CountsNamesAndBases) {
    struct Case {
        const char* cls;
        int count;
        const char* nameProp;
        const char* base;
    } cases[] = {
        {kFOFCHW, 79, "Airconditionername", "TDeviceData"},
        {kFCVCHW, 79, "Airconditionername", "TDeviceData"},
        {kFOFCHE, 71, "Airconditionername", "TDeviceData"},
        {kFCVCHE, 71, "Airconditionername", "TDeviceData"},
        {kPthpCon, 99, "Heatpumpname", "TDeviceData"},
        {kPthpOnF, 99, "Heatpumpname", "TDeviceData"},
        {kWahpCon, 97, "Name", "TDeviceData"},
        {kWahpOnF, 97, "Name", "TDeviceData"},
        {kErv, 55, "StandaloneERVname", "TDeviceData"},
        {kCoolOnly, 40, "Name", "DUnitarySystem"},
        {kAaCon, 89, "NameOfHeatPump", "DUnitarySystem"},
        {kAaOnF, 89, "NameOfHeatPump", "DUnitarySystem"},
        {kWaCon, 90, "HeatPumpName", "DUnitarySystem"},
        {kWaOnF, 90, "HeatPumpName", "DUnitarySystem"},
        {kMsCon, 197, "NameOfMultispeedHeatPump", "DUnitarySystem"},
        {kMsOnF, 197, "NameOfMultispeedHeatPump", "DUnitarySystem"},
        {kHeatCool, 21, "NameOfFurnace", "DUnitarySystem"},
        {kHeatOnly, 14, "NameOfUnitarySystem", "DUnitarySystem"},
        {kBypass, 26, "NameOfUnitarySystem", "DUnitarySystem"},
    };
    for (const Case& c : cases) {
        const ClassInfo& info = Info(c.cls);
        // One C++ type holds the data of all these classes, also those whose base is
        // DUnitarySystem: the shape comes from the descriptor passed in, not from a subclass.
        TDeviceData d(info);
        // PropCount counts property names, not stored texts. For kFOFCHW it is 79, while
        // SharedValuesBothWays expects 70 storage slots for the same class.
        EXPECT_EQ(PropCount(d), c.count) << c.cls;
        EXPECT_EQ(info.nameProp, c.nameProp) << c.cls;
        EXPECT_EQ(info.nameIndex, 0) << c.cls;  // the name leads every object
        EXPECT_EQ(info.base, c.base) << c.cls;
        EXPECT_EQ(info.kind, DataKind::Device) << c.cls;
        EXPECT_EQ(info.namePrefix, "") << c.cls;
    }
}

// Field positions and exact spelling (lookups ignore case; forms, project
// files and workbook rows do not): each group's first field, the odd and
// truncated names, and the last field of every class.
TEST(ForcedAirUnitary, FieldOrderAndExactNames) {
    // Indexes are zero-based, so the last field sits at the count minus one, such as 78 of 79 for
    // kFOFCHW. The rows also fix the group sizes: in kAaCon the fan group runs from 21 to 30 and
    // the cooling group from 31 to 60. In kMsCon the cooling speeds start at 62 and 80, a stride
    // of 18, so speed 4 starts at 116 and ends at 133, just before HName at 134. The heating
    // speeds have a stride of 10, from 150 to 189.
    struct Case {
        const char* cls;
        int index;
        const char* name;
    } cases[] = {
        {kFOFCHW, 18, "Supplyairfanoperatingmodeschedulename"},
        {kFOFCHW, 19, "UnitFanName"},
        {kFOFCHW, 29, "UnitCoolingName"},
        {kFOFCHW, 44, "CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLat"},
        {kFOFCHW, 53, "CoolingMaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperat"},
        {kFOFCHW, 59, "UnitHeatingCoilName"},
        {kFOFCHW, 74, "UnitOutsideAirMixerName"},
        {kFOFCHW, 78, "ReturnAirStreamNode"},
        {kFOFCHE, 59, "UnitHeatingCoilName"},
        {kFOFCHE, 65, "HeatingCoilTempSetpointNode"},
        {kFOFCHE, 66, "UnitOutsideAirMixerName"},
        {kFCVCHE, 70, "ReturnAirStreamNode"},
        {kPthpCon, 25, "SupplyAirFanOperatingModeScheduleName"},
        {kPthpCon, 26, "UnitFanName"},
        {kPthpCon, 36, "UnitCoolingName"},
        {kPthpCon, 66, "UnitHeatingName"},
        {kPthpCon, 82, "HeatingMaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperat"},
        {kPthpCon, 87, "UnitSHeatingCoilName"},
        {kPthpCon, 88, "SHeatingAvailableSchedule"},
        {kPthpCon, 93, "SHeatingCoilTempSetpointNode"},
        {kPthpOnF, 98, "ReturnAirStreamNode"},
        {kWahpCon, 28, "UnitFanName"},
        {kWahpCon, 38, "UnitCoolingNameofCoil"},
        {kWahpCon, 48, "CoolingTotalCoolingCapacityCoefficient1"},
        {kWahpCon, 58, "CoolingSensibleCoolingCapacityCoefficient6"},
        {kWahpCon, 63, "CoolingPowerConsumptionCoefficient5"},
        {kWahpCon, 65, "CoolingRatioofInitialMoistureEvaporationRateandSCapacity"},
        {kWahpCon, 66, "UnitHeatingNameofCoil"},
        {kWahpCon, 75, "HeatingCapacityCoefficient1"},
        {kWahpCon, 84, "HeatingPowerConsumptionCoefficient5"},
        {kWahpCon, 85, "UnitSHeatingCoilName"},
        {kWahpOnF, 96, "ReturnAirStreamNode"},
        {kErv, 11, "ERVcontrollername"},
        {kErv, 12, "UnitHeatExchangerName"},
        {kErv, 34, "EconomizerLockout"},
        {kErv, 35, "SFanName"},
        {kErv, 36, "SAvailableSchedule"},
        {kErv, 44, "SEndUseSubcategory"},
        {kErv, 45, "EFanName"},
        {kErv, 52, "EFanInletNode"},
        {kErv, 54, "EEndUseSubcategory"},
        {kCoolOnly, 10, "UnitCoolingName"},
        {kCoolOnly, 25, "CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLaten"},
        {kCoolOnly, 39, "CoolingBasinHeaterOperatingScheduleName"},
        {kAaCon, 21, "UnitFanName"},
        {kAaCon, 31, "UnitCoolingName"},
        {kAaCon, 46, "CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLaten"},
        {kAaCon, 61, "UnitHeatingName"},
        {kAaCon, 82, "UnitSHeatingCoilName"},
        {kAaOnF, 88, "SHeatingCoilTempSetpointNode"},
        {kWaCon, 6, "FractionOfTheTotalVolumeFlowThatGoesThroughTheControllingZone"},
        {kWaCon, 26, "UnitFanName"},
        {kWaCon, 36, "UnitCoolingNameofCoil"},
        {kWaCon, 64, "UnitHeatingNameofCoil"},
        {kWaCon, 83, "UnitSHeatingCoilName"},
        {kWaOnF, 89, "SHeatingCoilTempSetpointNode"},
        {kMsCon, 27, "SupplyAirVolumetricFlowRateDuringHeatingOperationSpeed1"},
        {kMsCon, 31, "SupplyAirVolumetricFlowRateDuringCoolingOperationSpeed1"},
        {kMsCon, 34, "SupplyAirVolumetricFlowRateDuringCoolingOperationSpeed4"},
        {kMsCon, 35, "UnitFanName"},
        {kMsCon, 45, "CName"},
        {kMsCon, 61, "CNumberofspeeds"},
        {kMsCon, 62, "CSpeed1RatedTotalCoolingCapacity"},
        {kMsCon, 72, "CSpeed1RatioofInitialMoistureEvaporationRateandSteadystateLaten"},
        {kMsCon, 80, "CSpeed2RatedTotalCoolingCapacity"},
        {kMsCon, 126, "CSpeed4RatioofInitialMoistureEvaporationRateandSteadystateLaten"},
        {kMsCon, 133, "CSpeed4EvaporativeCondenserPumpRatedPowerConsumption"},
        {kMsCon, 134, "HName"},
        {kMsCon, 150, "HSpeed1RatedTotalHeatingCapacity"},
        {kMsCon, 160, "HSpeed2RatedTotalHeatingCapacity"},
        {kMsCon, 189, "HSpeed4WasteHeatFunctionofTemperatureCurveName"},
        {kMsCon, 190, "UnitSHeatingCoilName"},
        {kMsOnF, 196, "SHeatingCoilTempSetpointNode"},
        {kHeatCool, 20, "ReheatCoilName"},
        {kHeatOnly, 13, "HeatingCoilName"},
        {kBypass, 25, "DehumidificationControlType"},
    };
    for (const Case& c : cases) {
        const ClassInfo& info = Info(c.cls);
        // The ASSERT guards the subscript on the next line: if a class has become too short, the
        // test ends here instead of reading past the end of props. The cast keeps the comparison
        // between two signed numbers.
        ASSERT_LT(c.index, static_cast<int>(info.props.size())) << c.cls;
        // Reads the name straight from the descriptor, because a lookup by name ignores letter
        // case and would accept a wrong spelling.
        EXPECT_EQ(info.props[c.index].name, c.name) << c.cls << " #" << c.index;
    }
}

// Defaults are compared as text, not as numbers or without case. kPthpCon has "-8.0" in one field
// and "-8" in another, kMsCon has "10.0" for cooling and "10." for heating, and the same fan type
// appears as "FAN:ConstantVolume" and "Fan:ConstantVolume". Tidying any of these into one form
// breaks a row.
TEST(ForcedAirUnitary, DefaultTexts) {
    struct Case {
        const char* cls;
        const char* prop;
        const char* value;
    } cases[] = {
        {kFOFCHW, "Supplyairfantype", "Fan:OnOff"},
        {kFOFCHW, "Heatingcoiltype", "COIL:Heating:Water"},
        {kFOFCHW, "Coolingcoiltype", "Coil:Cooling:DX:SingleSpeed"},
        {kFOFCHW, "Fanplacement", "blowthrough"},
        {kFOFCHW, "EndUseSubcategory", "General"},
        {kFOFCHW, "CoolingRatedAirFlowRate", ""},
        {kFOFCHW, "CoolingRatedEvaporatorFanPowerPerVolumeFlowRate", "773.3"},
        {kFOFCHW, "CoolingCrankcaseHeaterCapacity", "10"},
        {kFOFCHW, "CoolingMaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperat", ""},
        {kFOFCHW, "CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLat", "0"},
        {kFOFCHW, "HeatingCoilPerformanceInputMethod", "UFactorTimesAreaAndDesignWaterFlowRate"},
        {kFOFCHW, "HeatingDesignOutletWaterTemperature", "71.1"},
        {kFOFCHW, "Airconditionername", ""},
        // Constant-volume fan, as the fan object the unit writes.
        {kFCVCHW, "Supplyairfantype", "FAN:ConstantVolume"},
        {kFCVCHW, "Heatingcoiltype", "Coil:Heating:Water"},
        {kFOFCHE, "Supplyairfantype", "Fan:OnOff"},
        {kFOFCHE, "Heatingcoiltype", "COIL:Heating:Electric"},
        {kFOFCHE, "HeatingEfficiencyoftheCoil", "1"},
        {kFCVCHE, "Supplyairfantype", "FAN:ConstantVolume"},
        {kFCVCHE, "Heatingcoiltype", "COIL:Heating:Electric"},
        {kPthpCon, "Supplyairfantype", "FAN:ConstantVolume"},
        {kPthpCon, "Minimumoutdoordrybulbtemperatureforcompressoroperation", "-8.0"},
        {kPthpCon, "Maximumoutdoordrybulbtemperatureforsupplementalheateroperation", "21.0"},
        {kPthpCon, "Maximumsupplyairtemperaturefromsupplementalheater", ""},
        {kPthpCon, "SupplyAirFanOperatingModeScheduleName", "CycFanCycComp"},
        {kPthpCon, "HeatingMinimumOutdoorDryBulbTemperatureforCompressorOperation", "-8"},
        {kPthpCon, "HeatingMaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperat", "10"},
        {kPthpCon, "HeatingDefrostTimePeriodFraction", "0.058333"},
        {kPthpCon, "HeatingResistiveDefrostHeaterCapacity", "0.0"},
        {kPthpCon, "SHeatingEfficiencyoftheCoil", "1"},
        {kPthpOnF, "Supplyairfantype", "FAN:OnOff"},
        {kWahpCon, "SupplyAirFanObjectType", "FAN:ConstantVolume"},
        {kWahpCon, "MaximumCyclingRate", "2.5"},
        {kWahpCon, "MaximumOutdoorDryBulbTemperatureforSupplementalHeaterOperation", "21.0"},
        {kWahpCon, "CoolingRatioofInitialMoistureEvaporationRateandSCapacity", "0"},
        {kWahpCon, "HeatingCapacityCoefficient3", ""},
        {kWahpOnF, "SupplyAirFanObjectType", "FAN:OnOff"},
        {kErv, "HeatExchangerType", "Plate"},
        {kErv, "ThresholdTemperature", "1.7"},
        {kErv, "EconomizerLockout", "Yes"},
        {kErv, "SEndUseSubcategory", "General"},
        {kErv, "EEndUseSubcategory", "General"},
        {kErv, "ERVcontrollername", ""},
        {kCoolOnly, "CoolingCoilObjectType", "Coil:Cooling:DX:SingleSpeed"},
        {kCoolOnly, "DehumidificationControlType", "None"},
        {kCoolOnly, "RunonSensibleLoad", "Yes"},
        {kCoolOnly, "RunonLatentLoad", "No"},
        {kAaCon, "SupplyAirFanType", "FAN:ConstantVolume"},
        {kAaCon, "MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation", "21.0"},
        {kAaCon, "MaximumSupplyAirTemperatureFromHeatPumpSupplementalHeater", ""},
        {kAaCon, "CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLaten", "0"},
        {kAaCon, "CoolingRatedCOP", "3"},
        {kAaCon, "HeatingDefrostStrategy", "ReverseCycle"},
        {kAaOnF, "SupplyAirFanType", "FAN:OnOff"},
        // The water-to-air heat pump has 21.0 on the other temperature limit.
        {kWaCon, "SupplyAirFanType", "Fan:ConstantVolume"},
        {kWaCon, "MaximumSupplyAirTemperatureFromHeatPumpSupplementalHeater", "21.0"},
        {kWaCon, "MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation", ""},
        {kWaCon, "HeatPumpOperatingMode", "CycFanCycComp"},
        {kWaOnF, "SupplyAirFanType", "FAN:OnOff"},
        {kMsCon, "SupplyAirFanType", "Fan:ConstantVolume"},
        {kMsCon, "MaximumTempForHeatRecovery", "80.0"},
        {kMsCon, "CMaximumOutdoorDrybulbTemperatureforCrankcaseHeaterOperation", "10.0"},
        {kMsCon, "HMaximumOutdoorDrybulbTemperatureforCrankcaseHeaterOperation", "10."},
        {kMsCon, "HMaximumOutdoorDrybulbTemperatureforDefrostOperation", "5.0"},
        {kMsCon, "HDefrostenergyinputratiomodifiercurve", ""},
        {kMsCon, "CSpeed3EvaporativeCondenserEffectiveness", "0.9"},
        {kMsCon, "CSpeed4RatioofInitialMoistureEvaporationRateandSteadystateLaten", "0.0"},
        {kMsCon, "CSpeed2EvaporativeCondenserAirFlowRate", ""},
        {kMsOnF, "SupplyAirFanType", "Fan:OnOff"},
    };
    for (const Case& c : cases) {
        // The object is built anew for each row and nothing is written to it, so the value read is
        // the default.
        TDeviceData d(Info(c.cls));
        EXPECT_EQ(d.GetProp(c.prop), c.value) << c.cls << "." << c.prop;
    }

    // Every speed of the multi-speed coils has the same defaults.
    TDeviceData ms(Info(kMsOnF));
    // Speeds are numbered from 1 in the property names, so the loop runs from 1 to 4 inclusive; n
    // = 2 reads "CSpeed2RatedCOP". A default changed for a single speed fails with that speed
    // number in the message.
    for (int n = 1; n <= 4; ++n) {
        std::string s = std::to_string(n);
        EXPECT_EQ(ms.GetProp("CSpeed" + s + "RatedCOP"), "3.0") << n;
        EXPECT_EQ(ms.GetProp("CSpeed" + s + "MaximumONOFFCyclingRate"), "0.0") << n;
        // The heating coil is checked apart from the cooling coil because its rated COP does not
        // have the "3.0" of the cooling speeds.
        EXPECT_EQ(ms.GetProp("HSpeed" + s + "RatedCOP"), "") << n;
    }
    // The cooling coil system's DX group and the three systems that never
    // join a drawing start empty.
    const ClassInfo& coolOnly = Info(kCoolOnly);
    TDeviceData co(coolOnly);
    // Starts at 10, where UnitCoolingName opens the coil group, and runs to the last field at 39.
    // The ten fields before it belong to the system itself and some do have defaults, such as
    // "Yes" for RunonSensibleLoad.
    for (int i = 10; i < PropCount(co); ++i) EXPECT_EQ(co.PropAt(i), "") << coolOnly.props[i].name;
    for (const char* cls : {kHeatCool, kHeatOnly, kBypass}) {
        TDeviceData d(Info(cls));
        // Reads by position, so each field is covered without listing its name; the index in the
        // message can be looked up in the descriptor.
        for (int i = 0; i < PropCount(d); ++i) EXPECT_EQ(d.PropAt(i), "") << cls << " #" << i;
    }
}

// Every pair is one stored text: writing either name changes the other, and
// no other properties share storage.
TEST(ForcedAirUnitary, SharedValuesBothWays) {
    using Pairs = std::vector<std::pair<const char*, const char*>>;
    // The first four pairs tie the names the unit gives its parts to the names of the parts
    // themselves. The other five form the air path: unit inlet to mixer, mixer to fan, fan to
    // cooling coil, cooling coil to heating coil, heating coil to unit outlet. Because an outlet
    // and the next inlet are one text, they cannot drift apart when one is renamed.
    const Pairs ptac = {{"Outsideairmixername", "UnitOutsideAirMixerName"},
                        {"Supplyairfanname", "UnitFanName"},
                        {"Heatingcoilname", "UnitHeatingCoilName"},
                        {"Coolingcoilname", "UnitCoolingName"},
                        {"Airinletnodename", "ReturnAirStreamNode"},
                        {"FanInletNode", "MixedAirNode"},
                        {"FanOutletNode", "CoolingAirInletNodeName"},
                        {"CoolingAirOutletNodeName", "HeatingCoilAirInletNode"},
                        {"Airoutletnodename", "HeatingCoilAirOutletNode"}};
    // A supplemental heating coil follows the main one here. The main coil's outlet is therefore
    // shared with the supplemental coil's inlet, and the unit outlet is shared with the
    // supplemental coil's outlet. Its name and that extra joint raise the pairs from nine to
    // eleven.
    const Pairs pthp = {{"Outsideairmixername", "UnitOutsideAirMixerName"},
                        {"Supplyairfanname", "UnitFanName"},
                        {"Heatingcoilname", "UnitHeatingName"},
                        {"Coolingcoilname", "UnitCoolingName"},
                        {"Supplementalheatingcoilname", "UnitSHeatingCoilName"},
                        {"Airinletnodename", "ReturnAirStreamNode"},
                        {"FanInletNode", "MixedAirNode"},
                        {"FanOutletNode", "CoolingAirInletNodeName"},
                        {"CoolingAirOutletNodeName", "HeatingAirInletNodeName"},
                        {"HeatingAirOutletNodeName", "SHeatingCoilAirInletNode"},
                        {"Airoutletnodename", "SHeatingCoilAirOutletNode"}};
    // The air path is the same as in the list above, but the properties are spelled differently,
    // such as UnitHeatingNameofCoil for UnitHeatingName. These are different names, not just
    // different letter case, so the lists cannot be merged.
    const Pairs wahp = {{"OutdoorAirMixerName", "UnitOutsideAirMixerName"},
                        {"SupplyAirFanName", "UnitFanName"},
                        {"HeatingCoilName", "UnitHeatingNameofCoil"},
                        {"CoolingCoilName", "UnitCoolingNameofCoil"},
                        {"SupplementalHeatingCoilName", "UnitSHeatingCoilName"},
                        {"Airinletnodename", "ReturnAirStreamNode"},
                        {"FanInletNode", "MixedAirNode"},
                        {"FanOutletNode", "CoolingCoilAirInletNodeName"},
                        {"CoolingCoilAirOutletNodeName", "HeatingCoilAirInletNodeName"},
                        {"HeatingCoilAirOutletNodeName", "SHeatingCoilAirInletNode"},
                        {"Airoutletnodename", "SHeatingCoilAirOutletNode"}};
    // Two separate air streams cross the heat exchanger. Supply air goes from the unit inlet
    // through the exchanger and the SFan group to the unit outlet, and exhaust air does the same
    // through the EFan group. No pair joins one stream to the other.
    const Pairs erv = {{"Heatexchangername", "UnitHeatExchangerName"},
                       {"Supplyairfanname", "SFanName"},
                       {"Exhaustairfanname", "EFanName"},
                       {"Supplyairinletnodename", "UnitSupplyAirInletNodeName"},
                       {"UnitSupplyAirOutletNodeName", "SFanInletNode"},
                       {"Supplyairoutletnodename", "SFanOutletNode"},
                       {"Exhaustairinletnodename", "UnitExhaustAirInletNodeName"},
                       {"UnitExhaustAirOutletNodeName", "EFanInletNode"},
                       {"Exhaustairoutletnodename", "EFanOutletNode"}};
    // This system holds a single coil and no fan group, so the coil's name, inlet and outlet are
    // all there is to share.
    const Pairs coolOnly = {{"CoolingCoilName", "UnitCoolingName"},
                            {"DXCoolingCoilSystemInletNodeName", "CoolingAirInletNodeName"},
                            {"DXCoolingCoilSystemOutletNodeName", "CoolingAirOutletNodeName"}};
    // Without a mixer in the unit, the unit inlet is shared directly with the fan inlet. Four
    // pairs join component names and five join the air path, which makes nine.
    const Pairs airToAir = {{"SupplyAirFanName", "UnitFanName"},
                            {"HeatingCoilName", "UnitHeatingName"},
                            {"CoolingCoilName", "UnitCoolingName"},
                            {"SupplementalHeatingCoilName", "UnitSHeatingCoilName"},
                            {"HeatPumpAirInletNodeName", "FanInletNode"},
                            {"FanOutletNode", "CoolingAirInletNodeName"},
                            {"CoolingAirOutletNodeName", "HeatingAirInletNodeName"},
                            {"HeatingAirOutletNodeName", "SHeatingCoilAirInletNode"},
                            {"HeatPumpAirOutletNodeName", "SHeatingCoilAirOutletNode"}};
    // Same joints as the air-to-air list, with the longer coil property names of the water-to-air
    // groups.
    const Pairs waterToAir = {{"SupplyAirFanName", "UnitFanName"},
                              {"HeatingCoilName", "UnitHeatingNameofCoil"},
                              {"CoolingCoilName", "UnitCoolingNameofCoil"},
                              {"SupplementalHeatingCoilName", "UnitSHeatingCoilName"},
                              {"HeatPumpAirInletNodeName", "FanInletNode"},
                              {"FanOutletNode", "CoolingCoilAirInletNodeName"},
                              {"CoolingCoilAirOutletNodeName", "HeatingCoilAirInletNodeName"},
                              {"HeatingCoilAirOutletNodeName", "SHeatingCoilAirInletNode"},
                              {"HeatPumpAirOutletNodeName", "SHeatingCoilAirOutletNode"}};
    // The coil groups carry the prefixes C and H, so a coil's own name is CName or HName. The
    // order of the air path stays fan, cooling coil, heating coil, supplemental coil.
    const Pairs multiSpeed = {{"SupplyAirFanName", "UnitFanName"},
                              {"CoolingCoilName", "CName"},
                              {"HeatingCoilName", "HName"},
                              {"SupplementalHeatingCoilName", "UnitSHeatingCoilName"},
                              {"HeatPumpAirInletNodeName", "FanInletNode"},
                              {"FanOutletNode", "CAirInletNode"},
                              {"CAirOutletNode", "HAirInletNodeName"},
                              {"HAirOutletNodeName", "SHeatingCoilAirInletNode"},
                              {"HeatPumpAirOutletNodeName", "SHeatingCoilAirOutletNode"}};
    // With an empty list the slot check below demands one slot per property, and the read and
    // write loop has nothing to do.
    const Pairs none;
    // Rows point at the lists above instead of copying them, so the lists have to stay alive for
    // the whole loop. Fan variants of one unit point at the same list and so are held to the same
    // sharing.
    const std::pair<const char*, const Pairs*> cases[] = {
        {kFOFCHW, &ptac},      {kFCVCHW, &ptac},       {kFOFCHE, &ptac},      {kFCVCHE, &ptac},
        {kPthpCon, &pthp},     {kPthpOnF, &pthp},      {kWahpCon, &wahp},     {kWahpOnF, &wahp},
        {kErv, &erv},          {kCoolOnly, &coolOnly}, {kAaCon, &airToAir},   {kAaOnF, &airToAir},
        {kWaCon, &waterToAir}, {kWaOnF, &waterToAir},  {kMsCon, &multiSpeed}, {kMsOnF, &multiSpeed},
        {kHeatCool, &none},    {kHeatOnly, &none},     {kBypass, &none},
    };
    for (const auto& [cls, pairs] : cases) {
        const ClassInfo& info = Info(cls);
        // Each pair saves one slot: 79 - 9 = 70 for kFOFCHW, 99 - 11 = 88 for kPthpCon, 197 - 9 =
        // 188 for kMsCon. No property occurs in two pairs of a list, so once the loop below has
        // shown that each pair shares storage, an exact slot count leaves no room for further
        // sharing.
        EXPECT_EQ(info.slotCount, static_cast<int>(info.props.size() - pairs->size())) << cls;
        TDeviceData d(info);
        for (const auto& [a, b] : *pairs) {
            // The written text names the property it went through, so the two writes of a pair
            // differ and the second check cannot pass on the text left by the first.
            d.SetProp(a, std::string("via ") + a);
            EXPECT_EQ(d.GetProp(b), std::string("via ") + a) << cls << ": " << a << " -> " << b;
            // The way back is needed too: a one-way copy from the first property to the second
            // would have passed the check above.
            d.SetProp(b, std::string("via ") + b);
            EXPECT_EQ(d.GetProp(a), std::string("via ") + b) << cls << ": " << b << " -> " << a;
        }
    }
}

TEST(ForcedAirUnitary, SubComponents) {
    using Names = std::vector<std::string>;
    // The two lists run in parallel: the IDF type at a position belongs to the component whose
    // name property has that position. Inserting or moving an entry in one list means doing the
    // same in the other.
    struct Case {
        const char* cls;
        Names subNameProps;
        Names subIdfTypes;
    };
    // The spelling is that of the component list, not of the field: "UnitHeatingcoilname" here,
    // "UnitHeatingCoilName" among the fields. Lookups ignore case and so still find the field, but
    // the comparison below is exact. The order is also not the air path, since heating stands
    // before cooling.
    const Names ptacNames = {"UnitOutsideairmixername", "UnitFanName", "UnitHeatingcoilname",
                             "UnitCoolingName"};
    const Names pthpNames = {"UnitOutsideAirMixerName", "UnitFanName", "UnitHeatingName",
                             "UnitCoolingName", "UnitSHeatingCoilName"};
    const Names pthpTypes = {"", "", "Coil:Heating:DX:SingleSpeed", "Coil:Cooling:DX:SingleSpeed",
                             "Coil:Heating:Electric"};
    // "UnitCoolingNameOfCoil" has a capital O here, while the field is "UnitCoolingNameofCoil";
    // the component list is checked with its own spelling.
    const Names wahpNames = {"UnitOutsideAirMixerName", "UnitFanName", "UnitHeatingNameofCoil",
                             "UnitCoolingNameOfCoil", "UnitSHeatingCoilName"};
    const Names wahpTypes = {"", "", "Coil:Heating:WaterToAirHeatPump:EquationFit",
                             "Coil:Cooling:WaterToAirHeatPump:EquationFit",
                             "Coil:Heating:Electric"};
    // The same order as the heat pumps above without the mixer, so the fan moves to position 0 and
    // the supplemental coil to position 3.
    const Names aaNames = {"UnitFanName", "UnitHeatingName", "UnitCoolingName",
                           "UnitSHeatingCoilName"};
    const Names aaTypes = {"", "Coil:Heating:DX:SingleSpeed", "Coil:Cooling:DX:SingleSpeed",
                           "Coil:Heating:Electric"};
    const Names waTypes = {"", "Coil:Heating:WaterToAirHeatPump:EquationFit",
                           "Coil:Cooling:WaterToAirHeatPump:EquationFit", "Coil:Heating:Electric"};
    // Cooling stands before heating here, the reverse of the other heat pumps. The type list below
    // follows that order; taking aaTypes as a pattern would swap the two coils.
    const Names msNames = {"UnitFanName", "CName", "HName", "UnitSHeatingCoilName"};
    const Names msTypes = {"", "Coil:Cooling:DX:MultiSpeed", "Coil:Heating:DX:MultiSpeed",
                           "Coil:Heating:Electric"};
    const Case cases[] = {
        {kFOFCHW, ptacNames, {"", "", "Coil:Heating:Water", "Coil:Cooling:DX:SingleSpeed"}},
        {kFCVCHW, ptacNames, {"", "", "Coil:Heating:Water", "Coil:Cooling:DX:SingleSpeed"}},
        {kFOFCHE, ptacNames, {"", "", "Coil:Heating:Electric", "Coil:Cooling:DX:SingleSpeed"}},
        {kFCVCHE, ptacNames, {"", "", "Coil:Heating:Electric", "Coil:Cooling:DX:SingleSpeed"}},
        {kPthpCon, pthpNames, pthpTypes},
        {kPthpOnF, pthpNames, pthpTypes},
        {kWahpCon, wahpNames, wahpTypes},
        {kWahpOnF, wahpNames, wahpTypes},
        {kErv,
         {"SFanName", "UnitHeatExchangerName", "EFanName"},
         {"", "HeatExchanger:AirToAir:SensibleAndLatent", ""}},
        {kCoolOnly, {"UnitCoolingName"}, {"Coil:Cooling:DX:SingleSpeed"}},
        {kAaCon, aaNames, aaTypes},
        {kAaOnF, aaNames, aaTypes},
        // The constant-volume variant names the parent's fields for its fan
        // and heater; through the shared values they hold the same names.
        {kWaCon,
         {"SupplyAirFanName", "UnitHeatingNameofCoil", "UnitCoolingNameofCoil",
          "SupplementalHeatingCoilName"},
         waTypes},
        {kWaOnF,
         {"UnitFanName", "UnitHeatingNameofCoil", "UnitCoolingNameofCoil", "UnitSHeatingCoilName"},
         waTypes},
        {kMsCon, msNames, msTypes},
        {kMsOnF, msNames, msTypes},
        {kHeatCool, {}, {}},
        {kHeatOnly, {}, {}},
        {kBypass, {}, {}},
    };
    for (const Case& c : cases) {
        const ClassInfo& info = Info(c.cls);
        // A vector comparison covers length, order and letter case at once, so it also fails when
        // a component is added without a row change.
        EXPECT_EQ(info.subNameProps, c.subNameProps) << c.cls;
        EXPECT_EQ(info.subIdfTypes, c.subIdfTypes) << c.cls;
    }
    // Both water-to-air variants reach the same stored components.
    for (const char* cls : {kWaCon, kWaOnF}) {
        // Starting from new data for each variant keeps the names written for kWaCon from
        // satisfying the checks of kWaOnF.
        TDeviceData d(Info(cls));
        d.SetProp("UnitFanName", "F");
        d.SetProp("UnitSHeatingCoilName", "S");
        // Position 0 is the fan in both variants. For kWaCon the entry is SupplyAirFanName, so
        // "F", written through UnitFanName, comes back only if the two share storage; for kWaOnF
        // it is the very field that was written.
        EXPECT_EQ(d.GetProp(Info(cls).subNameProps[0]), "F") << cls;
        // Position 3 is the supplemental coil, reached by kWaCon through
        // SupplementalHeatingCoilName and by kWaOnF directly.
        EXPECT_EQ(d.GetProp(Info(cls).subNameProps[3]), "S") << cls;
    }
}

namespace {

// What inserting a node writes into its data: the name, "<name>_<PortName>"
// into every port's property, then "<name><suffix>" into each component name.
void NameAsInserted(TDeviceData& d, const std::string& name, const std::vector<std::string>& ports,
                    const std::vector<std::pair<std::string, std::string>>& components) {
    d.SetName(name);
    // The port name serves twice, as the lookup key and as part of the value. A difference in
    // letter case still finds the property, while the stored text keeps the port's letters.
    for (const std::string& p : ports) d.SetProp(p, name + "_" + p);
    // The suffix brings its own separator, if it has one: "_Fan" gives "PTAC_FOFCHW1_Fan", and
    // "CCoil" gives "UnitaryCoolOnly1CCoil".
    for (const auto& [prop, suffix] : components) d.SetProp(prop, name + suffix);
}

}  // namespace

// The port names of every unit's node name a data property (letter case
// ignored), so inserting and linking can write node names into them.
TEST(ForcedAirUnitary, PortNamesArePropertiesOfTheData) {
    using Names = std::vector<std::string>;
    // Only one end of each shared air joint is a port, such as FanOutletNode but not
    // CoolingAirInletNodeName. Two ports on one stored text would overwrite each other, and the
    // result would depend on the order of the writes.
    const Names ptacAir = {
        "ReturnAirStreamNode", "HeatingCoilAirOutletNode",         "OutsideAirStreamNode",
        "ReliefAirStreamNode", "CoolingCondenserAirInletNodeName", "MixedAirNode",
        "FanOutletNode",       "CoolingAirOutletNodeName"};
    Names ptacWater = ptacAir;
    // The water coil adds its two water connections to a copy of the eight air ports, making ten;
    // the electric variants keep the eight.
    ptacWater.insert(ptacWater.end(), {"HeatingCoilWaterInletNode", "HeatingCoilWaterOutletNode"});
    const Names pthp = {
        "ReturnAirStreamNode", "SHeatingCoilAirOutletNode",        "OutsideAirStreamNode",
        "ReliefAirStreamNode", "CoolingCondenserAirInletNodeName", "MixedAirNode",
        "FanOutletNode",       "CoolingAirOutletNodeName",         "HeatingAirOutletNodeName"};
    const Names wahp = {"ReturnAirStreamNode",
                        "SHeatingCoilAirOutletNode",
                        "OutsideAirStreamNode",
                        "ReliefAirStreamNode",
                        "CoolingCoilWaterInletNodeName",
                        "CoolingCoilWaterOutletNodeName",
                        "HeatingCoilWaterInletNodeName",
                        "HeatingCoilWaterOutletNodeName",
                        "MixedAirNode",
                        "FanOutletNode",
                        "CoolingCoilAirOutletNodeName",
                        "HeatingCoilAirOutletNodeName"};
    // Several ports differ from their property in letter case, such as "SupplyairOutletnodename"
    // for "Supplyairoutletnodename". They are kept as written because a node's name is built from
    // the port's letters.
    const Names erv = {"Supplyairinletnodename",      "SupplyairOutletnodename",
                       "Exhaustairinletnodename",     "ExhaustairOutletnodename",
                       "UnitSupplyairOutletnodename", "UnitExhaustairOutletnodename"};
    const Names aa = {
        "FanInletNode",  "SHeatingCoilAirOutletNode", "CoolingCondenserAirInletNodeName",
        "FanOutletNode", "CoolingAirOutletNodeName",  "HeatingAirOutletNodeName"};
    // Both coils have a water inlet and a water outlet, so four water ports take the place of the
    // condenser air inlet in the air-to-air list.
    const Names wa = {"FanInletNode",
                      "SHeatingCoilAirOutletNode",
                      "CoolingCoilWaterInletNodeName",
                      "CoolingCoilWaterOutletNodeName",
                      "HeatingCoilWaterInletNodeName",
                      "HeatingCoilWaterOutletNodeName",
                      "FanOutletNode",
                      "CoolingCoilAirOutletNodeName",
                      "HeatingCoilAirOutletNodeName"};
    const Names ms = {"FanInletNode",
                      "SHeatingCoilAirOutletNode",
                      "CCondenserAirInletNodeName",
                      "FanOutletNode",
                      "CAirOutletNode",
                      "HAirOutletNodeName"};
    const std::pair<const char*, const Names*> cases[] = {
        {kFOFCHW, &ptacWater}, {kFCVCHW, &ptacWater}, {kFOFCHE, &ptacAir}, {kFCVCHE, &ptacAir},
        {kPthpCon, &pthp},     {kPthpOnF, &pthp},     {kWahpCon, &wahp},   {kWahpOnF, &wahp},
        {kErv, &erv},          {kAaCon, &aa},         {kAaOnF, &aa},       {kWaCon, &wa},
        {kWaOnF, &wa},         {kMsCon, &ms},         {kMsOnF, &ms},
    };
    // An index of 0 is a valid find, since it is the position of the first field, so the test is
    // for zero or more. Each missing port is reported on its own.
    for (const auto& [cls, ports] : cases)
        for (const std::string& p : *ports)
            EXPECT_TRUE(Info(cls).PropIndex(p) >= 0) << cls << "." << p;
    EXPECT_TRUE(Info(kCoolOnly).PropIndex("CoolingCondenserAirInletNodeName") >= 0);
}

TEST(ForcedAirUnitary, InsertedNamesReadThroughSharedValues) {
    TDeviceData ptac(Info(kFOFCHW));
    // Writes the ten ports of the water variant in another order than the table above. No two of
    // them share a stored text, so the order does not change the result.
    NameAsInserted(
        ptac, "PTAC_FOFCHW1",
        {"CoolingCondenserAirInletNodeName", "HeatingCoilWaterInletNode", "OutsideAirStreamNode",
         "ReturnAirStreamNode", "HeatingCoilWaterOutletNode", "ReliefAirStreamNode",
         "HeatingCoilAirOutletNode", "MixedAirNode", "FanOutletNode", "CoolingAirOutletNodeName"},
        {{"Supplyairfanname", "_Fan"},
         {"Coolingcoilname", "_CCoil"},
         {"Heatingcoilname", "_HCoil"},
         {"Outsideairmixername", "_OAMixer"}});
    EXPECT_EQ(ptac.GetProp("Airconditionername"), "PTAC_FOFCHW1");
    EXPECT_EQ(ptac.GetProp("UnitFanName"), "PTAC_FOFCHW1_Fan");
    EXPECT_EQ(ptac.GetProp("UnitCoolingName"), "PTAC_FOFCHW1_CCoil");
    EXPECT_EQ(ptac.GetProp("UnitHeatingCoilName"), "PTAC_FOFCHW1_HCoil");
    EXPECT_EQ(ptac.GetProp("UnitOutsideAirMixerName"), "PTAC_FOFCHW1_OAMixer");
    // This and the next four checks read the end of each air joint that was not written. For
    // example, FanOutletNode was set to "PTAC_FOFCHW1_FanOutletNode", and the cooling coil's inlet
    // has to return that same text.
    EXPECT_EQ(ptac.GetProp("Airinletnodename"), "PTAC_FOFCHW1_ReturnAirStreamNode");
    EXPECT_EQ(ptac.GetProp("FanInletNode"), "PTAC_FOFCHW1_MixedAirNode");
    EXPECT_EQ(ptac.GetProp("CoolingAirInletNodeName"), "PTAC_FOFCHW1_FanOutletNode");
    EXPECT_EQ(ptac.GetProp("HeatingCoilAirInletNode"), "PTAC_FOFCHW1_CoolingAirOutletNodeName");
    EXPECT_EQ(ptac.GetProp("Airoutletnodename"), "PTAC_FOFCHW1_HeatingCoilAirOutletNode");

    // The node name follows the port's spelling, not the property's.
    TDeviceData erv(Info(kErv));
    NameAsInserted(erv, "ERV1", {"SupplyairOutletnodename", "UnitSupplyairOutletnodename"},
                   {{"Supplyairfanname", "_SupplyFan"}});
    EXPECT_EQ(erv.GetProp("Supplyairoutletnodename"), "ERV1_SupplyairOutletnodename");
    EXPECT_EQ(erv.GetProp("SFanOutletNode"), "ERV1_SupplyairOutletnodename");
    // The joint between heat exchanger and supply fan takes its text from the exchanger's outlet
    // port, so the fan inlet carries the outlet's name.
    EXPECT_EQ(erv.GetProp("SFanInletNode"), "ERV1_UnitSupplyairOutletnodename");
    EXPECT_EQ(erv.GetProp("SFanName"), "ERV1_SupplyFan");

    TDeviceData hp(Info(kAaOnF));
    // There is no mixer in front of this fan, so its inlet is also the inlet of the whole unit and
    // one port names both.
    NameAsInserted(hp, "USHPAA_FanOF1", {"FanInletNode"}, {{"SupplyAirFanName", "_Fan"}});
    EXPECT_EQ(hp.GetProp("UnitFanName"), "USHPAA_FanOF1_Fan");
    EXPECT_EQ(hp.GetProp("HeatPumpAirInletNodeName"), "USHPAA_FanOF1_FanInletNode");

    // The cooling coil system's suffix has no underscore.
    TDeviceData co(Info(kCoolOnly));
    NameAsInserted(co, "UnitaryCoolOnly1", {"CoolingAirInletNodeName"},
                   {{"CoolingCoilName", "CCoil"}});
    EXPECT_EQ(co.GetProp("UnitCoolingName"), "UnitaryCoolOnly1CCoil");
    // The value came in through the coil's inlet and is read through the system's inlet, which
    // shows that the sharing works from the part up to the system.
    EXPECT_EQ(co.GetProp("DXCoolingCoilSystemInletNodeName"),
              "UnitaryCoolOnly1_CoolingAirInletNodeName");
}

// Every node class of these families finds its data descriptor by name.
TEST(ForcedAirUnitary, RegisteredNodeClassesFindTheirData) {
    // Covers the 19 classes of this file from the registry side. The placeholders are registered
    // and lead to a descriptor like the others; only their kind differs.
    const std::pair<const char*, RegKind> cases[] = {
        {"TZoneHVAC_PackagedTerminalAirConditioner_FOFCHW", RegKind::Node},
        {"TZoneHVAC_PackagedTerminalAirConditioner_FOFCHE", RegKind::Node},
        {"TZoneHVAC_PackagedTerminalAirConditioner_FCVCHW", RegKind::Node},
        {"TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE", RegKind::Node},
        {"TZoneHVAC_PackagedTerminalHeatPump_FanCon", RegKind::Node},
        {"TZoneHVAC_PackagedTerminalHeatPump_FanOnF", RegKind::Node},
        {"TZoneHVAC_WaterToAirHeatPump_FanCon", RegKind::Node},
        {"TZoneHVAC_WaterToAirHeatPump_FanOnF", RegKind::Node},
        {"TZoneHVAC_EnergyRecoveryVentilator", RegKind::Node},
        {"TAirLoopHVAC_UnitaryCoolOnly_CoilHS", RegKind::Node},
        {"TUnitarySystem_HeatPump_AirToAir_FanCon", RegKind::Node},
        {"TUnitarySystem_HeatPump_AirToAir_FanOnF", RegKind::Node},
        {"TUnitarySystem_HeatPump_WaterToAir_FanCon", RegKind::Node},
        {"TUnitarySystem_HeatPump_WaterToAir_FanOnF", RegKind::Node},
        {"TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon", RegKind::Node},
        {"TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF", RegKind::Node},
        {"TUnitarySystem_HeatCool", RegKind::Placeholder},
        {"TUnitarySystem_HeatOnly", RegKind::Placeholder},
        {"TUnitarySystem_VAV_ChangeOverBypass", RegKind::Placeholder},
    };
    for (const auto& [node, kind] : cases) {
        const RegisteredClass& cls = FindClass(node);
        EXPECT_EQ(cls.kind, kind) << node;
        const ClassInfo* info = cls.Descriptor();
        // Has to stop the test before the next line, which would otherwise dereference a null
        // descriptor.
        ASSERT_NE(info, nullptr) << node;
        // The data class name is the node class name with its first letter T replaced by D:
        // "TUnitarySystem_HeatCool" becomes "DUnitarySystem_HeatCool". A node class named outside
        // this pattern would fail here.
        EXPECT_EQ(info->name, "D" + std::string(node).substr(1)) << node;
    }
}

TEST(ForcedAirUnitary, FieldsPatterns) {
    // Two template fields repeated for three speeds give six fields, grouped by speed and not by
    // field: 1A, 1B, 2A, 2B, 3A, 3B. Each copy keeps the default of its template field. The
    // multi-speed classes have the same layout, a full block of fields per speed.
    PropsBuilder speeds = PropsBuilder{{"XSpeed1A", "1"}, {"XSpeed1B"}}.ForEachSpeed(3);
    std::vector<std::pair<std::string, std::string>> got;
    // The specs are copied into pairs of strings so that one comparison covers names, defaults and
    // order. The builder is a named variable and stays alive while the loop walks its specs.
    for (const PropSpec& p : speeds.Specs()) got.emplace_back(p.name, p.defaultText);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"XSpeed1A", "1"},
                                                                     {"XSpeed1B", ""},
                                                                     {"XSpeed2A", "1"},
                                                                     {"XSpeed2B", ""},
                                                                     {"XSpeed3A", "1"},
                                                                     {"XSpeed3B", ""}}));
    // A name without a "Speed1" to renumber would come out the same for both speeds, so it is
    // refused with an exception instead of giving duplicate fields.
    EXPECT_THROW(PropsBuilder{{"NoSpeed"}}.ForEachSpeed(2), std::logic_error);
    // The bounds are first and last, both included: 2, 3 and 4 make three fields. Read as a start
    // and a length, the call would give four.
    EXPECT_EQ(PropsBuilder().Series("C#", 2, 4).Count(), 3u);
    // A fan group has ten fields, so index 19 is the last field of the second group. The check
    // thus reaches the part that was joined on, not just the first group.
    EXPECT_EQ((FanGroup() + FanGroup("S", "S")).WithoutDefaults().Specs()[19].defaultText, "");
    // a joined copy owns its texts: the parts may go away
    PropsBuilder joined = FanGroup("S", "S");
    // The builder on the right is a temporary that is gone after this statement, so the reads
    // below depend on what was copied into joined.
    joined += PropsBuilder{{"Extra", "x"}};
    // The prefix also replaces the "Unit" of the plain group's first field, giving "SFanName" and
    // not "SUnitFanName".
    EXPECT_EQ(joined.Specs()[0].name, "SFanName");
    // The group fills positions 0 to 9, so the appended field lands at 10, after the fields that
    // were there before.
    EXPECT_EQ(joined.Specs()[10].defaultText, "x");
}
