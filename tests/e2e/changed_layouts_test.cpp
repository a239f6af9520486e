// Classes whose layout changed, through the project file and into the
// simulation input: the gas coil's own ten fields, the thermal-comfort
// control-type schedule, the temperature-difference scheme's three cells per
// range, the night-cycle manager's control type; a water use connection's
// list of equipment; and the shipped chiller dataset, which names no nodes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "conversion_support.h"
#include "editor/core/annotation.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "editor/core/relation_table.h"
#include "editor/model/nocase.h"
#include "launcher/idd.h"
#include "platform/workbook/workbook.h"
#include "support/idf_checker.h"

namespace {

namespace fs = std::filesystem;
using namespace plenarium;

class ChangedLayouts : public ::testing::Test {
protected:
    // The first object of `type` in the converted input.
    const idfcheck::IdfObject* Find(const std::vector<idfcheck::IdfObject>& objects,
                                    const std::string& type) {
        for (const auto& o : objects)
            if (o.type == type) return &o;
        ADD_FAILURE() << "no " << type;
        return nullptr;
    }
    std::string Field(const idfcheck::IdfObject& object, const std::string& name) {
        return e2e::FieldOf(object, name);
    }
    TSystemData* Add(const std::string& cls) {
        return doc.List(*GroupOfClass(cls)).Add(CreateSystemData(cls, &doc));
    }

    const RelationWorkbook& relation = e2e::ShippedRelation();
    const solwick::Idd& idd = e2e::ShippedIdd();
    TGraphDocument doc;
};

TEST_F(ChangedLayouts, ReachTheProjectFileAndTheSimulationInput) {
    TGraphNode* coil = InsertNodeAt(doc, {64, 64}, "TCoil_Gas_Heating");
    ASSERT_NE(coil, nullptr);
    TDeviceData& gas = *coil->Data();
    const std::vector<std::pair<std::string, std::string>> gasValues = {
        {"AvailableSchedule", "Always"},
        {"GasBurnerEfficiencyoftheCoil", "0.82"},
        {"NominalCapacityoftheCoil", "12000"},
        {"CoilTempSetpointNode", "Setpoint_Node"},
        {"ParasiticElectricLoad", "50"},
        {"Partloadfractioncorrelation", "PLF_Curve"},
        {"ParasiticGasLoad", "75"}};
    for (const auto& [prop, value] : gasValues) gas.SetProp(prop, value);

    TSystemData* comfort = Add("TZoneControl_ThermalComfort");
    comfort->SetProp("ZoneName", "Zone1");
    comfort->SetProp("ThermalComfortControlTypeSCHEDULEName", "Comfort_Types");
    comfort->Cells = {"ThermostatSetpoint:ThermalComfort:Fanger:SingleHeating", "Fanger1"};

    TSystemData* scheme = Add("TOutdoorDrybulbTemperatureDifferenceBasedOperation");
    scheme->SetProp("ReferenceTemperatureNodeName", "Ref_Node");
    scheme->Cells = {"-5", "5", "EqList1", ""};

    TSystemData* night = Add("TSystemAvailabilityManager_NightCycle");
    EXPECT_EQ(night->GetProp("ControlType"), "StayOff");

    // Saved and loaded back: every value kept.
    const fs::path dir =
        fs::temp_directory_path() / ("solwick_layouts_" + std::to_string(getpid()));
    fs::create_directories(dir);
    AnnotateAndSaveProject(doc, dir / "p.xml", relation, true);
    auto loaded = LoadProjectDocument(dir / "p.xml", relation);
    fs::remove_all(dir);
    const TSystemData& comfortBack = *loaded->List(Group::ZoneControls).GetItem(0);
    EXPECT_EQ(comfortBack.GetProp("ThermalComfortControlTypeSCHEDULEName"), "Comfort_Types");
    EXPECT_EQ(comfortBack.Cells, comfort->Cells);
    const TDeviceData& gasBack = *static_cast<TGraphNode*>(loaded->Objects.Items(0))->Data();
    for (const auto& [prop, value] : gasValues) EXPECT_EQ(gasBack.GetProp(prop), value) << prop;
    EXPECT_EQ(loaded->List(Group::Operations).GetItem(0)->Cells, scheme->Cells);

    // Converted: each value under its engine field.
    const std::vector<idfcheck::IdfObject> objects =
        idfcheck::ParseIdf(e2e::SavedAndConverted(doc, relation, idd, "changed_layouts"));
    if (const auto* o = Find(objects, "Coil:Heating:Gas")) {
        EXPECT_EQ(Field(*o, "Gas Burner Efficiency"), "0.82");
        EXPECT_EQ(Field(*o, "Temperature Setpoint Node Name"), "Setpoint_Node");
        EXPECT_EQ(Field(*o, "Parasitic Electric Load"), "50");
        EXPECT_EQ(Field(*o, "Part Load Fraction Correlation Curve Name"), "PLF_Curve");
        EXPECT_EQ(Field(*o, "Parasitic Gas Load"), "75");
    }
    if (const auto* o = Find(objects, "ZoneControl:Thermostat:ThermalComfort")) {
        EXPECT_EQ(Field(*o, "Thermal Comfort Control Type Schedule Name"), "Comfort_Types");
        EXPECT_EQ(Field(*o, "Thermal Comfort Control 1 Name"), "Fanger1");
    }
    if (const auto* o = Find(objects, "PlantEquipmentOperation:OutdoorDryBulbDifference")) {
        EXPECT_EQ(o->fields,
                  (std::vector<std::string>{scheme->Name(), "Ref_Node", "-5", "5", "EqList1"}));
    }
    if (const auto* o = Find(objects, "AvailabilityManager:NightCycle")) {
        EXPECT_EQ(Field(*o, "Control Type"), "StayOff");
    }
}

// A water use connection names as many equipment, and a rain collector as
// many surfaces, as it has, in the order of their slots, whichever slots
// hold them: the engine stops on a blank name in either list.
TEST_F(ChangedLayouts, SlotListsNameOnlyWhatTheirSlotsHold) {
    struct Case {
        std::string nodeClass, type, slot;  // slot: the property with "#" for its number
        size_t fixed;                       // engine fields before the list
        std::vector<std::pair<int, std::string>> slots;
        std::vector<std::string> listed;
    };
    const std::string use = "TWaterUse_Connections", rain = "TRainWaterCollector";
    const std::string useType = "WaterUse:Connections", rainType = "WaterUse:RainCollector";
    const std::string equipment = "WaterUseEquipment#Name", surface = "CollectionSurface#";
    const std::vector<Case> cases = {
        {use, useType, equipment, 10, {{1, "Sinks"}, {2, "Showers"}}, {"Sinks", "Showers"}},
        {use,
         useType,
         equipment,
         10,
         {{1, "Sinks"}, {3, "Showers"}, {10, "Tubs"}},
         {"Sinks", "Showers", "Tubs"}},
        {use, useType, equipment, 10, {{1, "Sinks"}, {10, "Tubs"}}, {"Sinks", "Tubs"}},
        {rain, rainType, surface, 6, {{1, "Roof1"}}, {"Roof1"}},
        {rain, rainType, surface, 6, {{1, "Roof1"}, {4, "Roof4"}}, {"Roof1", "Roof4"}},
        {"TSolarCollector_UnglazedTranspired",
         "SolarCollector:UnglazedTranspired",
         "SurfaceName#",
         22,
         {{1, "Wall1"}, {3, "Wall3"}},
         {"Wall1", "Wall3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodeClass + " " + std::to_string(c.slots.back().first));
        doc.Clear();
        TGraphNode* node = InsertNodeAt(doc, {64, 64}, c.nodeClass);
        ASSERT_NE(node, nullptr);
        for (const auto& [slot, name] : c.slots) {
            std::string prop = c.slot;
            prop.replace(prop.find('#'), 1, std::to_string(slot));
            node->Data()->SetProp(prop, name);
        }
        const std::vector<idfcheck::IdfObject> objects =
            idfcheck::ParseIdf(e2e::SavedAndConverted(doc, relation, idd, "slot_lists"));
        const auto* o = Find(objects, c.type);
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->fields.size(), c.fixed + c.listed.size());
        EXPECT_EQ(std::vector<std::string>(o->fields.begin() + static_cast<long>(c.fixed),
                                           o->fields.end()),
                  c.listed);
    }
}

// A hot-water terminal air conditioner with a constant-volume fan stored
// with "Fan:OnOff" as its fan's type (the older default) names the fan object
// it writes, which the engine looks up by type and name; the field is
// read-only in its form.
TEST_F(ChangedLayouts, ConstantVolumeAirConditionerNamesTheFanTypeItWrites) {
    const std::string written = "Fan:ConstantVolume";
    for (const char* stored : {"Fan:OnOff", "fan:onoff", "FAN:ConstantVolume"}) {
        SCOPED_TRACE(stored);
        TGraphDocument units;
        TGraphNode* unit =
            InsertNodeAt(units, {64, 64}, "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHW");
        ASSERT_NE(unit, nullptr);
        unit->Data()->SetProp("Supplyairfantype", stored);
        solwick::ConversionResult result;
        const std::vector<idfcheck::IdfObject> objects = idfcheck::ParseIdf(
            e2e::SavedAndConverted(units, relation, idd, "ptac_fan_type", &result));
        const auto* ptac = Find(objects, "ZoneHVAC:PackagedTerminalAirConditioner");
        ASSERT_NE(ptac, nullptr);
        EXPECT_EQ(Field(*ptac, "Supply Air Fan Object Type"), written);
        const std::string fan = Field(*ptac, "Supply Air Fan Name");
        std::string fanType;
        for (const auto& o : objects)
            if (o.Name() == fan && o.type.starts_with("Fan:")) fanType = o.type;
        EXPECT_TRUE(SameTextAscii(fanType, written)) << fanType;
        EXPECT_TRUE(result.unwritten.empty()) << result.unwritten.front();
    }
}

// A chiller's node names belong to the diagram: the dataset leaves them empty.
TEST(ShippedChillerDataset, NamesNoNodes) {
    const auto book = platform::workbook::Workbook::Open(std::string(SOLWICK_BIN_DIR) +
                                                         "/Chiller Electric EIR dataset.xls");
    const platform::workbook::Sheet* sheet = book.FindSheet("Chiller");
    ASSERT_NE(sheet, nullptr);
    ASSERT_GT(sheet->LastUsedRow(), 10);
    int models = 0;
    for (int row = 4; row <= sheet->LastUsedRow(); ++row) {
        if (sheet->Cells(row, 1).empty()) continue;
        ++models;
        EXPECT_FALSE(sheet->Cells(row, 8).empty()) << "row " << row << " names no curve";
        for (int col : {15, 16, 17, 18, 25, 26})
            EXPECT_EQ(sheet->Cells(row, col), "") << "row " << row << ", column " << col;
    }
    EXPECT_GT(models, 10);
}

}  // namespace
