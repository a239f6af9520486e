// The supply fan's operating mode of the heat pumps whose older layout
// chose it by keyword (CycFanCycComp, the classes' default, or
// ContFanCycComp) where 7.2 names a schedule: the engine stops on a keyword
// there ("Illegal Supply Air Fan Operating Mode Schedule Name"). A cycling
// fan is the engine's default, left blank; a constant fan is an always-on
// schedule of the unit's own; a schedule's name stands as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion_support.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"

namespace {

using namespace plenarium;
using Objects = std::vector<idfcheck::IdfObject>;

const idfcheck::IdfObject* Find(const Objects& objects, const std::string& type,
                                const std::string& name) {
    const auto it = std::find_if(objects.begin(), objects.end(),
                                 [&](const auto& o) { return o.type == type && o.Name() == name; });
    return it == objects.end() ? nullptr : &*it;
}

void Name(TGraphNode& node, const std::string& name) {
    node.SetText(name);
    node.Data()->SetProp(node.Data()->NameProp(), name);
}

TEST(FanMode, TheOlderLayoutsKeywordsReachTheEngineAsItTakesThem) {
    TGraphDocument doc;
    // Air-loop heat pumps, one per mode (the first keeps its class's default).
    struct Unit {
        const char* name;
        const char* mode;
        const char* field;  // as written
        bool schedule;      // a schedule of the unit's own written
    };
    const Unit units[] = {{"Cycling", nullptr, "", false},
                          {"Constant", "ContFanCycComp", "Constant Fan Mode Schedule", true},
                          {"Scheduled", "Fan Mode Sched", "Fan Mode Sched", false},
                          {"Lower", "contfancyccomp", "Lower Fan Mode Schedule", true}};
    int x = 64;
    for (const Unit& u : units) {
        TGraphNode* node = InsertNodeAt(doc, {x, 64}, "TUnitarySystem_HeatPump_WaterToAir_FanOnF");
        ASSERT_NE(node, nullptr);
        x += 256;
        Name(*node, u.name);
        if (u.mode)
            node->Data()->SetProp("HeatPumpOperatingMode", u.mode);
        else
            EXPECT_EQ(node->Data()->GetProp("HeatPumpOperatingMode"), "CycFanCycComp");
    }

    // Zone heat pumps on a constant fan in a zone group of two zones: one
    // schedule per zone.
    TGraphNode* zone = InsertNodeAt(doc, {1200, 320}, "TControlledZoneEquipConfiguration");
    zone->Data()->SetProp("ZoneGroupName", "Zones");
    zone->Data()->SetProp("ZoneEquipmentListName", "Eq");
    zone->Data()->ZoneNames = {"SPACE1-1", "SPACE2-1"};
    for (const auto& [cls, name] :
         {std::pair{"TZoneHVAC_WaterToAirHeatPump_FanOnF", "WAHP"},
          std::pair{"TZoneHVAC_PackagedTerminalHeatPump_FanOnF", "PTHP"}}) {
        TGraphNode* unit = InsertNodeAt(doc, {x, 320}, cls);
        ASSERT_NE(unit, nullptr);
        x += 256;
        Name(*unit, name);
        unit->Data()->SetProp("SupplyAirFanOperatingModeScheduleName", "ContFanCycComp");
    }
    TSystemData* list = doc.List(*GroupOfClass("TZoneEquipmentList"))
                            .Add(CreateSystemData("TZoneEquipmentList", &doc));
    list->SetName("Eq");
    list->Cells = {"ZoneHVAC:WaterToAirHeatPump", "WAHP", "1", "1",
                   "ZoneHVAC:PackagedTerminalHeatPump", "PTHP", "2", "2"};

    solwick::ConversionResult result;
    const Objects objects = idfcheck::ParseIdf(e2e::SavedAndConverted(
        doc, e2e::ShippedRelation(), e2e::ShippedIdd(), "fan_mode", &result));
    EXPECT_EQ(result.unwritten, std::vector<std::string>{});
    const char* const field = "Supply Air Fan Operating Mode Schedule Name";
    for (const Unit& u : units) {
        SCOPED_TRACE(u.name);
        const auto* unit = Find(objects, "AirLoopHVAC:UnitaryHeatPump:WaterToAir", u.name);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(e2e::FieldOf(*unit, field), u.field);
        const auto* schedule =
            Find(objects, "Schedule:Compact", std::string(u.name) + " Fan Mode Schedule");
        ASSERT_EQ(schedule != nullptr, u.schedule);
        if (schedule) {
            EXPECT_EQ(schedule->fields, (std::vector<std::string>{
                                            u.field, "", "Through: 12/31", "For: AllDays",
                                            "Until: 24:00", "1"}));
        }
    }
    for (const std::string z : {"SPACE1-1", "SPACE2-1"}) {
        for (const auto& [type, name] :
             {std::pair{"ZoneHVAC:WaterToAirHeatPump", "WAHP"},
              std::pair{"ZoneHVAC:PackagedTerminalHeatPump", "PTHP"}}) {
            SCOPED_TRACE(z + " " + name);
            const std::string own = z + "_" + name + " Fan Mode Schedule";
            const auto* unit = Find(objects, type, z + "_" + name);
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(e2e::FieldOf(*unit, field), own);
            EXPECT_NE(Find(objects, "Schedule:Compact", own), nullptr);
        }
    }
}

}  // namespace
