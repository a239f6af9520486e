// The plant and control families: pipes and ducts, boilers, chillers and
// towers, pumps and other plant components, operation schemes, setpoint and
// availability managers, controllers, thermostats and zone controls.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/document.h"
#include "editor/core/registry.h"
#include "editor/model/class_info.h"
#include "editor/model/data_objects.h"

using namespace plenarium;

namespace {

// Turns a missing descriptor into an exception that names the class, so a mistyped name in a table
// below ends the test with a clear message instead of a null dereference. GoogleTest reports the
// exception as a failure, and the remaining rows of that test are then not checked.
const ClassInfo& Info(const char* name) {
    const ClassInfo* info = FindClassInfo(name);
    if (!info) throw std::runtime_error(std::string("no descriptor ") + name);
    return *info;
}

// One expected row for EveryClassHasItsDescriptorAndShape. The first two names differ for drawn
// devices, where a T class is backed by a D data class, and are the same where the class serves as
// its own data class.
struct Shape {
    const char* cls;   // registered node or non-drawn class
    // Compared with the descriptor's stored name letter for letter. TChiller_Spark_EChiller, for
    // example, goes with DChiller_Spark_Echiller, whose second c is small, so this name can't be
    // formed by just swapping the first letter.
    const char* data;  // its descriptor
    // Counts the whole property list, the name property included. For both kinds of data the same
    // number must also come back from PropCount on a created object.
    int props;         // published properties
    // Leaves out the properties that SizingDefaults() lists for the class, even if they carry a
    // default text. A change to the sizing table alone should therefore not alter this number.
    int defaults;      // properties with a default text
};

// Every class of these families. The pipe counts and the tower coefficient
// ranges (Coefficient1 to 35, to 27) are the stated ones; the others are
// counted from the property lists.
const std::vector<Shape>& Shapes() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and repeated calls see the same rows. The values in a row follow the field order of Shape:
    // class, data class, property count, default count. A new row also needs the total in the test
    // below raised.
    static const std::vector<Shape> rows = {
        {"TPipe_Adiabatic", "DPipe_Adiabatic", 3, 0},
        {"TPipe_Indoor", "DPipe_Indoor", 11, 2},
        {"TPipe_Outdoor", "DPipe_Outdoor", 8, 1},
        {"TPipe_Underground", "DPipe_Underground", 12, 4},
        {"TDuct", "DDuct", 3, 0},
        {"TBoiler_Simple", "DBoiler_Simple", 16, 5},
        {"TBoiler_Steam", "DBoiler_Steam", 15, 1},
        {"TBoiler_Spark_Sboiler", "DBoiler_Spark_Sboiler", 16, 0},
        {"TChiller_Electric", "DChiller_Electric", 34, 6},
        {"TChiller_Electric_Eir", "DChiller_Electric_Eir", 30, 11},
        {"TChiller_Electric_ReformulatedEir", "DChiller_Electric_ReformulatedEir", 24, 8},
        {"TChiller_CombustionTurbine", "DChiller_CombustionTurbine", 53, 4},
        {"TChiller_Absorption", "DChiller_Absorption", 27, 4},
        {"TChiller_DirectFiredAbsorption", "DChiller_DirectFiredAbsorption", 35, 15},
        {"TChiller_ConstCop", "DChiller_ConstCop", 15, 5},
        {"TChiller_Spark_EChiller", "DChiller_Spark_Echiller", 19, 0},
        {"TChiller_Enginedriven", "DChiller_Enginedriven", 42, 4},
        {"TChiller_Absorption_Indirect", "DChiller_Absorption_Indirect", 30, 7},
        {"TCoolingTower_SingleSpeed", "DCoolingTower_SingleSpeed", 29, 14},
        {"TCoolingTower_TwoSpeed", "DCoolingTower_TwoSpeed", 32, 13},
        {"TCoolingTower_VariableSpeed", "DCoolingTower_VariableSpeed", 25, 8},
        {"TCoolingTower_VariableSpeed_CooltoolsmodelCoefficients",
         "DCoolingTower_VariableSpeed_CooltoolsmodelCoefficients", 44, 0},
        {"TCoolingTower_VariableSpeed_YorkcalcmodelCoefficients",
         "DCoolingTower_VariableSpeed_YorkcalcmodelCoefficients", 37, 0},
        {"TPump_ConstantSpeed", "DPump_ConstantSpeed", 13, 4},
        {"TPump_VariableSpeed", "DPump_VariableSpeed", 15, 9},
        {"TPump_Condensate", "DPump_Condensate", 13, 7},
        {"THeaderedPumps_Simple_ConstantSpeed", "DHeaderedPumps_Simple_ConstantSpeed", 12, 5},
        {"THeaderedPumps_Simple_VariableSpeed", "DHeaderedPumps_Simple_VariableSpeed", 17, 10},
        {"TTemperingValve", "DTemperingValve", 6, 0},
        {"TPurchased_ChilledWater", "DPurchased_ChilledWater", 4, 1},
        {"TPurchased_HotWater", "DPurchased_HotWater", 4, 1},
        {"TGroundWaterWell", "DGroundWaterWell", 12, 0},
        {"TConnection_Component_PlantLoop", "DConnection_Component_PlantLoop", 11, 0},
        {"TPlantLoadProfile", "DPlantLoadProfile", 6, 0},
        {"TCoolingLoadRangeBasedOperation", "TCoolingLoadRangeBasedOperation", 1, 0},
        {"TComponentSetpointBasedOperation", "TComponentSetpointBasedOperation", 1, 0},
        {"THeatingLoadRangeBasedOperation", "THeatingLoadRangeBasedOperation", 1, 0},
        {"TOutdoorDrybulbRangeBasedOperation", "TOutdoorDrybulbRangeBasedOperation", 1, 0},
        {"TOutdoorDrybulbTemperatureDifferenceBasedOperation",
         "TOutdoorDrybulbTemperatureDifferenceBasedOperation", 2, 0},
        {"TOutdoorRhpercentRangeBasedOperation", "TOutdoorRhpercentRangeBasedOperation", 1, 0},
        {"TOutdoorWetbulbRangeBasedOperation", "TOutdoorWetbulbRangeBasedOperation", 1, 0},
        {"TOutdoorWetbulbTemperatureDifferenceBasedOperation",
         "TOutdoorWetbulbTemperatureDifferenceBasedOperation", 2, 0},
        {"TUncontrolledLoopOperation", "TUncontrolledLoopOperation", 2, 0},
        {"TSetPointManager_Warmest", "TSetPointManager_Warmest", 7, 2},
        {"TSetPointManager_Coldest", "TSetPointManager_Coldest", 7, 2},
        {"TSetPointManager_MixedAir", "TSetPointManager_MixedAir", 6, 0},
        {"TSetPointManager_OutsideAir", "TSetPointManager_OutsideAir", 12, 0},
        {"TSetPointManager_OutsideAirPretreat", "TSetPointManager_OutsideAirPretreat", 11, 4},
        {"TSetPointManager_ReturnAirBypassFlow", "TSetPointManager_ReturnAirBypassFlow", 4, 0},
        {"TSetPointManager_Schedule", "TSetPointManager_Schedule", 4, 0},
        {"TSetPointManager_Scheduled_DualSetpoint", "TSetPointManager_Scheduled_DualSetpoint", 5,
         0},
        {"TSetPointManager_SingleZoneCooling", "TSetPointManager_SingleZoneCooling", 8, 2},
        {"TSetPointManager_SingleZoneHeating", "TSetPointManager_SingleZoneHeating", 8, 2},
        {"TSetPointManager_SingleZoneMaxHum", "TSetPointManager_SingleZoneMaxHum", 5, 0},
        {"TSetPointManager_SingleZoneMinHum", "TSetPointManager_SingleZoneMinHum", 5, 0},
        {"TSetPointManager_SingleZoneReheat", "TSetPointManager_SingleZoneReheat", 8, 2},
        {"TSetPointManager_WarmestTempFlow", "TSetPointManager_WarmestTempFlow", 8, 3},
        {"TSetpointManager_MultiZone_Cooling_Average", "TSetpointManager_MultiZone_Cooling_Average",
         5, 2},
        {"TSetpointManager_MultiZone_Heating_Average", "TSetpointManager_MultiZone_Heating_Average",
         5, 2},
        {"TSetpointManager_MultiZone_Humidity_Maximum",
         "TSetpointManager_MultiZone_Humidity_Maximum", 5, 2},
        {"TSetpointManager_MultiZone_Humidity_Minimum",
         "TSetpointManager_MultiZone_Humidity_Minimum", 5, 2},
        {"TSetpointManager_MultiZone_MaximumHumidity_Average",
         "TSetpointManager_MultiZone_MaximumHumidity_Average", 5, 2},
        {"TSetpointManager_MultiZone_MinimumHumidity_Average",
         "TSetpointManager_MultiZone_MinimumHumidity_Average", 5, 2},
        {"TSystemAvailabilityManager_HybridVentilationControl",
         "TSystemAvailabilityManager_HybridVentilationControl", 17, 6},
        {"TSystemAvailabilityManager_DifferentialThermostat",
         "TSystemAvailabilityManager_DifferentialThermostat", 5, 0},
        {"TSystemAvailabilityManager_HighTemperatureTurnOff",
         "TSystemAvailabilityManager_HighTemperatureTurnOff", 3, 0},
        {"TSystemAvailabilityManager_HighTemperatureTurnOn",
         "TSystemAvailabilityManager_HighTemperatureTurnOn", 3, 0},
        {"TSystemAvailabilityManager_LowTemperatureTurnOn",
         "TSystemAvailabilityManager_LowTemperatureTurnOn", 3, 0},
        {"TSystemAvailabilityManager_LowTemperatureTurnOff",
         "TSystemAvailabilityManager_LowTemperatureTurnOff", 4, 0},
        {"TSystemAvailabilityManager_NightCycle", "TSystemAvailabilityManager_NightCycle", 7, 3},
        {"TSystemAvailabilityManager_NightVentilation",
         "TSystemAvailabilityManager_NightVentilation", 8, 3},
        {"TSystemAvailabilityManager_Scheduled", "TSystemAvailabilityManager_Scheduled", 2, 0},
        {"TSystemAvailabilityManager_ScheduleOn", "TSystemAvailabilityManager_ScheduleOn", 2, 0},
        {"TSystemAvailabilityManager_ScheduleOff", "TSystemAvailabilityManager_ScheduleOff", 2, 0},
        {"TController_MechanicalVentilation", "TController_MechanicalVentilation", 4, 0},
        {"TController_OutsideAir", "TController_OutsideAir", 26, 8},
        {"TController_Simple", "TController_Simple", 9, 1},
        {"TZoneHVAC_EnergyRecoveryVentilator_Controller",
         "TZoneHVAC_EnergyRecoveryVentilator_Controller", 13, 5},
        {"TDualSetpointWithDeadband", "TDualSetpointWithDeadband", 3, 0},
        {"TDualThermalComfortSetpointWithDeadband_Fanger",
         "TDualThermalComfortSetpointWithDeadband_Fanger", 3, 0},
        {"TSingleCoolingSetpoint", "TSingleCoolingSetpoint", 2, 0},
        {"TSingleHeatingCoolingSetpoint", "TSingleHeatingCoolingSetpoint", 2, 0},
        {"TSingleHeatingSetpoint", "TSingleHeatingSetpoint", 2, 0},
        {"TSingleThermalComfortCoolingSetpoint_Fanger",
         "TSingleThermalComfortCoolingSetpoint_Fanger", 2, 0},
        {"TSingleThermalComfortHeatingCoolingSetpoint_Fanger",
         "TSingleThermalComfortHeatingCoolingSetpoint_Fanger", 2, 0},
        {"TSingleThermalComfortHeatingSetpoint_Fanger",
         "TSingleThermalComfortHeatingSetpoint_Fanger", 2, 0},
        {"TZoneControl_Humidistat", "TZoneControl_Humidistat", 3, 0},
        {"TZoneControl_ThermalComfort", "TZoneControl_ThermalComfort", 7, 3},
        {"TZoneControl_Thermostatic", "TZoneControl_Thermostatic", 3, 0},
        {"TZoneControl_Thermostatic_OperativeTemperature",
         "TZoneControl_Thermostatic_OperativeTemperature", 4, 1},
    };
    return rows;
}

}  // namespace

// Takes each row from the registry to its descriptor, compares the counts, then builds an object
// from the descriptor and asks it the same questions. An EXPECT that fails lets the loop go on to
// the next row; an ASSERT that fails leaves the whole test, so the later classes stay unchecked.
TEST(PlantControlFamilies, EveryClassHasItsDescriptorAndShape) {
    // The loop can only check rows that exist, so a row dropped by accident would go unnoticed
    // without this total.
    EXPECT_EQ(Shapes().size(), 90u);
    for (const Shape& s : Shapes()) {
        // Adds the class name to each failure reported within this pass of the loop, which is why
        // the checks below carry no message of their own.
        SCOPED_TRACE(s.cls);
        // Found in any letter case, with the data class's descriptor.
        const RegisteredClass& cls = FindClass(AsciiLowerCase(s.cls));
        const ClassInfo* info = cls.Descriptor();
        // Has to be an ASSERT, since the lines below dereference the pointer.
        ASSERT_NE(info, nullptr);
        // Compares addresses: the registry and the lookup by name must lead to the very same
        // descriptor object, not to two with equal contents.
        EXPECT_EQ(info, FindClassInfo(s.data));
        EXPECT_EQ(info->name, s.data);
        // The cast keeps the comparison between two ints; size() is unsigned while the table's
        // count is signed.
        EXPECT_EQ(static_cast<int>(info->props.size()), s.props);
        // The table's defaults; the sizes the build leaves to the engine
        // come on top.
        std::set<int> sized;
        // Collects the slots of the properties with a sizing entry for this class. The entries are
        // matched by the node class name, not the data class name, and the string_view makes it a
        // comparison of characters, letter case included. Each matching entry must name a property
        // of the descriptor, because the result of PropIndex is used directly as an index. Being a
        // set, it holds a slot once even if two entries name the same property.
        for (const SizingDefault& d : SizingDefaults())
            if (std::string_view(d.cls) == s.cls)
                sized.insert(info->props[static_cast<size_t>(info->PropIndex(d.prop))].slot);
        // Counts the properties that have a default text and no sizing entry. With 6 default
        // texts, 2 of them on sized slots, the result is 4. A text such as "0" or "0.0" counts
        // like any other, since only the text's emptiness is tested, not its numeric value.
        int defaults = 0;
        for (const PropInfo& p : info->props)
            defaults += p.defaultText.empty() || sized.count(p.slot) ? 0 : 1;
        EXPECT_EQ(defaults, s.defaults);
        // Each class in the table needs a property that holds its name. The check comes before the
        // objects are built, so a descriptor without one stops the test here.
        ASSERT_GE(info->nameIndex, 0);

        // The registry's kind picks the branch, so the table needs no column for it. System
        // classes are created through CreateSystemData and belong to a document list; the rest
        // must be devices, whose data object is built straight from the descriptor.
        if (cls.kind == RegKind::System) {
            EXPECT_EQ(info->kind, DataKind::System);
            // The descriptor's list is the document list that holds the class.
            auto group = GroupOfClass(info->name);
            // The optional is dereferenced on the next line, which is undefined when it is empty,
            // hence ASSERT and not EXPECT.
            ASSERT_TRUE(group.has_value());
            EXPECT_EQ(GroupName(*group), info->list);
            // Creation must accept the lower-case name too. No document is passed, so only the
            // count and the class name are checked here; the default names, which are numbered
            // within a document, have their own test in DefaultNamesPerList.
            auto obj = CreateSystemData(AsciiLowerCase(s.cls), nullptr);
            EXPECT_EQ(PropCount(*obj), s.props);
            // The object reports the registered spelling, although it was created from the
            // lower-case one.
            EXPECT_EQ(obj->ClassName(), s.cls);
        } else {
            EXPECT_EQ(info->kind, DataKind::Device);
            // Device data needs only the descriptor. Neither a document nor the node class takes
            // part, and no name is made up for it at this point.
            TDeviceData d(*info);
            EXPECT_EQ(PropCount(d), s.props);
            EXPECT_EQ(d.Name(), "");
        }
    }
}

// Order, exact spelling (misspellings and cut names included) and default
// texts at chosen positions; index -1 is the last property.
TEST(PlantControlFamilies, PropertiesInOrderWithDefaults) {
    // Here cls is the descriptor's name, so devices appear with their D name and not with the node
    // class. A row pins one property to one position: inserting or removing a property earlier in
    // the class shifts the later ones and makes their rows fail.
    struct Case {
        const char* cls;
        int index;
        const char* name;
        const char* def;
    } cases[] = {
        {"DPipe_Indoor", 4, "FluidName", "Water"},
        {"DPipe_Indoor", 5, "EnvironmentType", "Schedule"},
        {"DPipe_Underground", -1, "PhaseConstantofSoilSurfaceTemperature", "0"},
        {"DDuct", -1, "OutletNodeName", ""},
        {"DBoiler_Simple", 7, "MinimumPartLoadRatio", "0.0"},
        {"DBoiler_Simple", -1, "SizingFactor", "1.0"},
        {"DBoiler_Spark_Sboiler", 12, "Boiler_Water_Inlet_Node", ""},
        {"DBoiler_Spark_Sboiler", 9, "Coefficient1ofthefueluse_partloadratiocurve", ""},
        {"DChiller_Electric", 1, "CondenserType", "AirCooled"},
        {"DChiller_Electric", -1, "BasinHeaterOperatingScheduleName", ""},
        {"DChiller_CombustionTurbine", 1, "CondenserType", "AirCooled"},
        {"DChiller_Enginedriven", 1, "CondenserType", "AirCooled"},
        {"DChiller_CombustionTurbine", 51, "FuelType", "NaturalGas"},
        {"DChiller_Enginedriven", 27, "TheRecovery_JacketHeatCurve", ""},
        {"DChiller_Enginedriven", -1, "MaximumTempForHeatRecovery", "60"},
        {"DChiller_DirectFiredAbsorption", 18, "DesignEvaporatorVolumetricWaterFlowRate",
         "autosize"},
        {"DChiller_Absorption", 23, "GeneratorFluidType", "steam"},
        {"DChiller_Absorption_Indirect", 23,
         "GeneratorHeatInputCorrectionFunctionofCondenserTemperatureCu", ""},
        {"DChiller_Absorption_Indirect", 24,
         "GeneratorHeatInputCorrectionFunctionofChilledWaterTemperatur", ""},
        {"DChiller_Absorption_Indirect", -1, "DegreeofSubcoolinginSteamCondensateLoop", "0"},
        {"DChiller_Spark_Echiller", -1, "CondenserHeatTransferCoefficient", ""},
        {"DCoolingTower_SingleSpeed", 22, "OutdoorAirInletNodeName", ""},
        {"DCoolingTower_SingleSpeed", 23, "CapacityControl", "FanCycling"},
        {"DCoolingTower_TwoSpeed", -1, "SizingFactor", "1.0"},
        {"DCoolingTower_VariableSpeed", 15, "BasinHeaterSetPointTemperature", "2.0"},
        {"DCoolingTower_VariableSpeed_CooltoolsmodelCoefficients", 9, "Coefficient1", ""},
        {"DCoolingTower_VariableSpeed_CooltoolsmodelCoefficients", -1, "Coefficient35", ""},
        {"DCoolingTower_VariableSpeed_YorkcalcmodelCoefficients", 9, "MaximumLiquidToGasRatio", ""},
        {"DCoolingTower_VariableSpeed_YorkcalcmodelCoefficients", 10, "Coefficient1", ""},
        {"DCoolingTower_VariableSpeed_YorkcalcmodelCoefficients", -1, "Coefficient27", ""},
        {"DPump_ConstantSpeed", 4, "RatedPumpHead", "179352"},
        {"DPump_ConstantSpeed", 8, "PumpControlType", "CONTINUOUS"},
        {"DPump_Condensate", -1, "PumpFlowRateScheduleName", ""},
        {"DHeaderedPumps_Simple_VariableSpeed", 5, "FlowSequencingControlScheme", "SEQUENTIAL"},
        {"DHeaderedPumps_Simple_VariableSpeed", 7, "RatedPowerConsumptionOfThePumpBank",
         "autosize"},
        {"DPlantLoadProfile", 4, "PeakVolumetric_Flow_Rate", ""},
        {"DConnection_Component_PlantLoop", 3, "SecondarySideInletNode", ""},
        {"TSetPointManager_Warmest", 2, "NameOfAIRPRIMARYLOOPForWhichWarmestStrategyWillBeEmployed",
         ""},
        {"TSetPointManager_Warmest", 3, "MinimumSetPointTemperature", "12"},
        {"TSetPointManager_Warmest", 4, "MaximumSetPointTemperature", "18"},
        {"TSetPointManager_Coldest", 3, "MinimumSetPointTemperature", "20"},
        {"TSetPointManager_Coldest", 4, "MaximumSetPointTemperature", "50"},
        {"TSetPointManager_WarmestTempFlow", -1, "MinimumTurndown", "1"},
        {"TSetPointManager_OutsideAirPretreat", 4, "MinimumSetPointHumidityRatio", "0.00001"},
        {"TSetpointManager_MultiZone_Humidity_Minimum", 2, "MinimumSetpointHumidityRatio", "0.008"},
        {"TSystemAvailabilityManager_NightCycle", 3, "ControlType", "StayOff"},
        {"TSystemAvailabilityManager_NightCycle", 4, "ThermostatOnOffTolerance", "1.0"},
        {"TSystemAvailabilityManager_NightCycle", 5, "CyclingRunTime", "3600"},
        {"TSystemAvailabilityManager_HybridVentilationControl", 4, "UseWeatherFileRainIndicators",
         "yes"},
        {"TSystemAvailabilityManager_ScheduleOff", 1, "ScheduleName", ""},
        {"TController_Simple", 6, "ControllerConvergenceTorerance", ""},
        {"TController_Simple", -1, "MinActuatorFlow", "0.0000001"},
        {"TController_OutsideAir", 7, "EconomizerControlType", "NoEconomizer"},
        {"TController_OutsideAir", -1, "HeatRecoveryBypassControlType",
         "BypassWhenWithinEconomizerLimits"},
        {"TZoneHVAC_EnergyRecoveryVentilator_Controller", 6, "ExhaustAirTemperatureLimit",
         "NoExhaustAirTemperatureLimit"},
        {"TZoneControl_Humidistat", -1, "RelativeHumiditySchedualeEName", ""},
        {"TZoneControl_ThermalComfort", 4, "MinimumDryBulbTemperatureSetpoint", "0"},
        {"TZoneControl_ThermalComfort", 5, "MaximumDryBulbTemperatureSetpoint", "50"},
    };
    for (const Case& c : cases) {
        const ClassInfo& info = Info(c.cls);
        // A negative index counts back from the end and may go back no further than the number of
        // properties. For the Cooltools coefficients, with 44 properties, -1 becomes 43.
        // Coefficient1 sits at 9, so 9 + 34 = 43 is Coefficient35, which shows that the run has no
        // gap. For the Yorkcalc ones, 37 properties give 36, and 10 + 26 = 36 is Coefficient27.
        int i = c.index < 0 ? static_cast<int>(info.props.size()) + c.index : c.index;
        // Stops the test before a read past the end of the property list, which a class that lost
        // properties would otherwise cause.
        ASSERT_LT(i, static_cast<int>(info.props.size())) << c.cls;
        // The message prints the index as written in the table, -1 included, so that the row can
        // be found by searching for it.
        EXPECT_EQ(info.props[i].name, c.name) << c.cls << " #" << c.index;
        // Defaults are compared as text, not as numbers: "0.0" for the boiler's part load ratio
        // and "0" for the pipe's phase constant are different values here, and "1" would not pass
        // for "1.0".
        EXPECT_EQ(info.props[i].defaultText, c.def) << c.cls << "." << c.name;
    }
}

// Checks three things a descriptor says beyond its property list: which property holds the name,
// the prefix that default names start with, and the headers of the table, if the class has one.
// DefaultNamesPerList then shows the prefix and the columns at work on created objects.
TEST(PlantControlFamilies, NamesPrefixesAndTables) {
    using Cols = std::vector<std::string>;
    const Cols ranges = {"LoadRangeLowerLimit", "LoadRangeUpperLimit",
                         "PriorityControlEquipListName"};
    // Has four entries, and the last one counts: vectors are equal only if their lengths match as
    // well, so a descriptor with just the first three would fail.
    const Cols difference = {"DrybulbTempDifferenceRangeLowerLimit",
                             "DrybulbTempDifferenceRangeUpperLimit", "PriorityControlEquipListName",
                             ""};
    // Shared by the thermal comfort and the thermostatic control. The operative temperature
    // variant expects no columns at all, though its class name extends the thermostatic one.
    const Cols zoneControl = {"Control Object Type", "Control Name"};
    struct Case {
        const char* cls;
        // Not the same for all classes: the humidistat keeps its name in HumidistatName, for
        // example, while the schemes use plain Name.
        const char* nameProp;
        const char* prefix;
        // Each row holds its own copy of the list. Empty braces are a real expectation, that the
        // class has no columns, and not a row to be skipped.
        Cols columns;
    } cases[] = {
        {"TCoolingLoadRangeBasedOperation", "Name", "CLRBOperation", ranges},
        {"THeatingLoadRangeBasedOperation", "Name", "HLRBOperation", ranges},
        {"TComponentSetpointBasedOperation",
         "Name",
         "CSBOperation",
         {"EquipmentType", "EquipmentName", "DemandCaculationNode", "SetpointNode",
          "ComponentFlowrate", "OperationType"}},
        {"TOutdoorDrybulbTemperatureDifferenceBasedOperation", "Name", "ODTDBOperation",
         difference},
        // The wet-bulb scheme uses the dry-bulb column names.
        {"TOutdoorWetbulbTemperatureDifferenceBasedOperation", "Name", "OWTDBOperation",
         difference},
        {"TUncontrolledLoopOperation", "Name", "ULOperation", {}},
        {"TSetPointManager_Scheduled_DualSetpoint", "Name", "SM_Scheduled_DualSetpoint", {}},
        {"TSetpointManager_MultiZone_Cooling_Average", "Name", "", {}},
        {"TSetpointManager_MultiZone_MinimumHumidity_Average", "Name", "", {}},
        {"TSystemAvailabilityManager_HybridVentilationControl", "Name", "SAM_HVC", {}},
        {"TSystemAvailabilityManager_ScheduleOn", "Name", "", {}},
        {"TController_MechanicalVentilation",
         "Name",
         "Controller_MV",
         {"Zone Name", "Ventilation Rate per Unit Floor Area", "Ventilation Rate per Occupant",
          "Zone Air Distribution Effectiveness in Cooling Mode",
          "Zone Air Distribution Effectiveness in Heating Mode",
          "Zone Air Distribution Effectiveness Schedule Name"}},
        {"TZoneHVAC_EnergyRecoveryVentilator_Controller", "Name", "Controller_ZHERV", {}},
        {"TSingleCoolingSetpoint", "Name", "SCS", {}},
        {"TSingleThermalComfortHeatingCoolingSetpoint_Fanger", "Name", "TCHCS_WithDeadband", {}},
        {"TZoneControl_Humidistat", "HumidistatName", "ZoneControl_H", {}},
        {"TZoneControl_ThermalComfort", "ThermalComfortControlName", "ZoneControl_TC", zoneControl},
        {"TZoneControl_Thermostatic", "ThermostatName", "ZoneControl_T", zoneControl},
        {"TZoneControl_Thermostatic_OperativeTemperature",
         "ZoneControlThermostaticName",
         "ZoneControl_T_OT",
         {}},
        {"DPurchased_HotWater", "PurchasedHotWaterName", "", {}},
        {"DConnection_Component_PlantLoop", "ConnectionComponentName", "", {}},
        {"DCoolingTower_VariableSpeed_YorkcalcmodelCoefficients",
         "TowerModelCoefficientName",
         "",
         {}},
        {"DChiller_Absorption_Indirect", "Name", "", {}},
    };
    for (const Case& c : cases) {
        const ClassInfo& info = Info(c.cls);
        EXPECT_EQ(info.nameProp, c.nameProp) << c.cls;
        EXPECT_EQ(info.namePrefix, c.prefix) << c.cls;
        // Compares number, order and text of the headers in one go.
        EXPECT_EQ(info.columns, c.columns) << c.cls;
    }
}

// Creates objects against one shared document and checks the number that follows the prefix. The
// order of the calls matters, since each expected name depends on what was added before it.
TEST(PlantControlFamilies, DefaultNamesPerList) {
    // Declared first so that it is destroyed last; the objects created with its address further
    // down go before it.
    TGraphDocument doc;
    // Creates an object, notes the name it was given, and puts it in the list of its class. Adding
    // is part of the step because the next object must find this one in the document to get the
    // next number.
    auto add = [&](const char* cls) {
        auto obj = CreateSystemData(cls, &doc);
        // Copied before the object is moved away, since obj can't be used after the next line.
        std::string name = obj->Name();
        // The list is chosen by obj->ClassName() in the same statement that moves obj. That works
        // because, since C++17, the part before .Add is evaluated before the argument is
        // initialised.
        doc.List(*GroupOfClass(obj->ClassName())).Add(std::move(obj));
        return name;
    };
    EXPECT_EQ(add("TCoolingLoadRangeBasedOperation"), "CLRBOperation1");
    EXPECT_EQ(add("TCoolingLoadRangeBasedOperation"), "CLRBOperation2");
    EXPECT_EQ(add("TSetpointManager_MultiZone_Cooling_Average"), "");
    EXPECT_EQ(add("TSystemAvailabilityManager_ScheduleOn"), "");
    // Starts at 1 even though two schemes are already in the document: they don't use up numbers
    // for a controller.
    EXPECT_EQ(add("TController_OutsideAir"), "Controller_OA1");
    // Two thermostat kinds in one list number their prefixes independently.
    EXPECT_EQ(add("TSingleCoolingSetpoint"), "SCS1");
    // Gets 1 although SCS1 is already in the list, and the SCS object after it gets 2 although it
    // is the third one there. The number therefore can't be the list's size plus one; it goes by
    // the prefix.
    EXPECT_EQ(add("TSingleHeatingSetpoint"), "SHS_WithDeadband1");
    EXPECT_EQ(add("TSingleCoolingSetpoint"), "SCS2");

    // A new scheme with ranges has its columns and no cells; the uncontrolled one has neither.
    auto scheme = CreateSystemData("TComponentSetpointBasedOperation", &doc);
    // The six columns are the ones NamesPrefixesAndTables lists for this class. They come from the
    // descriptor, while the cells stay empty until rows are filled in.
    EXPECT_EQ(scheme->ColCount(), 6);
    EXPECT_TRUE(scheme->Cells.empty());
    // The object is a temporary that lives to the end of this statement and is never added to the
    // document.
    EXPECT_FALSE(CreateSystemData("TUncontrolledLoopOperation", &doc)->HasTable());

    // The scheduled-on manager's name is readable and writable.
    auto on = CreateSystemData("TSystemAvailabilityManager_ScheduleOn", &doc);
    // Writes through SetName and reads back through GetProp("Name") below, so both must reach the
    // same stored value.
    on->SetName("NightOn");
    // The property is addressed in lower case here and as ScheduleName when read back. Only the
    // lookup ignores case; the value OnSchedule must return unchanged.
    on->SetProp("schedulename", "OnSchedule");
    EXPECT_EQ(on->GetProp("Name"), "NightOn");
    EXPECT_EQ(on->GetProp("ScheduleName"), "OnSchedule");
}
