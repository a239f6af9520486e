// The transcribed family tables: defaults and shapes that the forms, the
// project file and the relation workbook rely on.
#include <gtest/gtest.h>

#include "editor/model/class_info.h"
#include "editor/model/data_objects.h"

using namespace plenarium;

namespace {

// Turns a missing descriptor into an exception, so a misspelled class name in a table fails its
// test with that name in the message instead of dereferencing null. The result refers to the
// descriptor that FindClassInfo points at, not to a copy.
const ClassInfo& Info(const char* name) {
    const ClassInfo* info = FindClassInfo(name);
    if (!info) throw std::runtime_error(std::string("no descriptor ") + name);
    return *info;
}

}  // namespace

TEST(ModelFamilies, ZoneEquipmentConnection) {
    TDeviceData d(Info("DControlledZoneEquipConfiguration"));
    EXPECT_EQ(d.NameProp(), "ZoneGroupName");
    std::vector<std::string> names;
    // Collects the names in list order while checking the values, so one pass covers both the
    // defaults and the sequence compared below.
    for (const PropInfo& p : PropList(d)) {
        names.push_back(p.name);
        EXPECT_EQ(d.GetProp(p.name), "") << p.name;
    }
    // Comparing the whole vector catches a missing, extra, renamed or reordered property, which a
    // lookup by name would not.
    EXPECT_EQ(names, (std::vector<std::string>{"ZoneGroupName", "ZoneEquipmentListName",
                                               "ZoneAirInletNodes", "ZoneAirExhaustNodes",
                                               "ZoneAirNodeName", "ZoneReturnAirNodeName"}));
    EXPECT_TRUE(d.ZoneNames.empty());
}

// Values are compared as text, so letter case counts: TPlantLoop has "SEQUENTIAL" where
// TCondenserLoop has "Sequential", and making the two alike would fail one row.
TEST(ModelFamilies, DefaultTexts) {
    struct Case {
        const char* cls;
        const char* prop;
        const char* value;
    } cases[] = {
        {"TPlantLoop", "FluidType", "Water"},
        {"TPlantLoop", "MinimumLoopVolumetricFlowRate", "0"},
        {"TPlantLoop", "VolumeOfThePlantLoop", "autocalculate"},
        {"TPlantLoop", "LoadDistributionScheme", "SEQUENTIAL"},
        {"TPlantLoop", "PlantLoopDemandCalculationScheme", "SingleSetPoint"},
        {"TPlantLoop", "CommonPipeSimulation", "NONE"},
        {"TPlantLoop", "PressureSimulationType", "None"},
        {"TCondenserLoop", "LoadDistributionScheme", "Sequential"},
        {"TAirPrimaryLoop", "PrimaryAirDesignVolumetricFlowRate", "autosize"},
        {"TAirPrimaryLoop", "ControllerListName", ""},
        {"TBranch", "MaximumBranchFlowRate", ""},
        {"TConnectorList", "TypeOfConnector1", "Connector:Splitter"},
        {"TConnectorList", "TypeOfConnector2", "Connector:Mixer"},
        {"TZoneSizing", "OutsideAirMethod", "flow/person"},
        {"TZoneSizing", "OutsideAirFlowPerPerson", "0.00944"},
        {"TZoneSizing", "CoolingMinAirFlowPerZoneArea", "0.000762"},
        {"TZoneSizing", "HeatingMaxAirFlowPerZoneArea", "0.002032"},
        {"TZoneSizing", "HeatingMaxAirFlow", "0.1415762"},
        {"TZoneSizing", "HeatingMaxAirFlowFraction", "0.3"},
        {"TZoneSizing", "CoolingDesignAirFlowMethod", "designday"},
        {"TZoneSizing", "NameOfAZone", ""},
        {"TSizingParameters", "CoolingSizingFactor", "1"},
        {"TSizingParameters", "HeatingSizingFactor", "1"},
        {"TCurve_Biquadratic", "InputUnitTypeforY", "Dimensionless"},
        {"TCurve_Quadratic", "OutputUnitType", "Dimensionless"},
        {"TScheduleType", "UnitType", "Dimensionless"},
    };
    for (const Case& c : cases) {
        // A new object per row means that GetProp reads the default from the descriptor, not a
        // value left by an earlier row.
        TSystemData s(Info(c.cls));
        EXPECT_EQ(s.GetProp(c.prop), c.value) << c.cls << "." << c.prop;
    }
}

// Checks the descriptor itself, with no data object: the name property, the name prefix and the
// ordered table columns.
TEST(ModelFamilies, NamesAndTables) {
    struct Case {
        const char* cls;
        const char* nameProp;
        const char* prefix;
        std::vector<std::string> columns;
    } cases[] = {
        {"TBranch",
         "BranchName",
         "Branch",
         {"ComType", "ComName", "InletNode", "OutletNode", "ControlType"}},
        {"TConnectorList", "ConnectorListName", "ConnectorList", {}},
        {"TZoneEquipmentList",
         "Name",
         "Zone_EquipList",
         {"ZoneEquipmentType", "TypeName", "CoolingPriority", "HeatingPriority"}},
        {"TPlantOperationSchemes",
         "PlantOperationSchemeName",
         "PO_Schemes",
         {"Key_ControlScheme", "SchemeName", "SchemeSchedule"}},
        {"TSchedule_Compact", "Name", "Schedule_CP", {"ComplexField"}},
        {"TOutsideAirNode", "Name", "", {}},
        {"TOutsideAirInletNodeList", "", "", {"Node(s)Name"}},
        {"TSizingParameters", "", "", {}},
        {"TPlantSizing", "NameOfAPlantLoopOrCondenserLoopObject", "", {}},
    };
    // EXPECT instead of ASSERT lets the remaining rows run after a mismatch, and the class name in
    // the message tells which row failed.
    for (const Case& c : cases) {
        const ClassInfo& info = Info(c.cls);
        EXPECT_EQ(info.nameProp, c.nameProp) << c.cls;
        EXPECT_EQ(info.namePrefix, c.prefix) << c.cls;
        EXPECT_EQ(info.columns, c.columns) << c.cls;
    }
    // Table columns are not counted as properties: this class has the column "Node(s)Name" and
    // still a count of 0. The two curve classes below pin the totals 16 and 10, so a field added
    // or dropped there shows up here.
    EXPECT_EQ(PropCount(TSystemData(Info("TOutsideAirInletNodeList"))), 0);
    EXPECT_EQ(PropCount(TSystemData(Info("TCurve_Biquadratic"))), 16);
    EXPECT_EQ(PropCount(TSystemData(Info("TCurve_Quadratic"))), 10);
}
