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

// A node of class `cls` named `name` at `x` on the row `y`; `x` moves on.
TGraphNode* Named(TGraphDocument& doc, int& x, int y, const char* cls, const std::string& name) {
    TGraphNode* node = InsertNodeAt(doc, {x, y}, cls);
    EXPECT_NE(node, nullptr) << cls;
    x += 256;
    if (!node) return nullptr;
    node->SetText(name);
    node->Data()->SetProp(node->Data()->NameProp(), name);
    return node;
}

// The zone group "Zones" of two zones, SPACE1-1 and SPACE2-1, whose
// equipment list "Eq" holds `cells`.
void TwoZones(TGraphDocument& doc, std::vector<std::string> cells) {
    TGraphNode* zone = InsertNodeAt(doc, {1200, 320}, "TControlledZoneEquipConfiguration");
    zone->Data()->SetProp("ZoneGroupName", "Zones");
    zone->Data()->SetProp("ZoneEquipmentListName", "Eq");
    zone->Data()->ZoneNames = {"SPACE1-1", "SPACE2-1"};
    TSystemData* list = doc.List(*GroupOfClass("TZoneEquipmentList"))
                            .Add(CreateSystemData("TZoneEquipmentList", &doc));
    list->SetName("Eq");
    list->Cells = std::move(cells);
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
        TGraphNode* node = Named(doc, x, 64, "TUnitarySystem_HeatPump_WaterToAir_FanOnF", u.name);
        ASSERT_NE(node, nullptr);
        if (u.mode)
            node->Data()->SetProp("HeatPumpOperatingMode", u.mode);
        else
            EXPECT_EQ(node->Data()->GetProp("HeatPumpOperatingMode"), "CycFanCycComp");
    }

    // Zone heat pumps on a constant fan in a zone group of two zones: one
    // schedule per zone.
    for (const auto& [cls, name] :
         {std::pair{"TZoneHVAC_WaterToAirHeatPump_FanOnF", "WAHP"},
          std::pair{"TZoneHVAC_PackagedTerminalHeatPump_FanOnF", "PTHP"}}) {
        TGraphNode* unit = Named(doc, x, 320, cls, name);
        ASSERT_NE(unit, nullptr);
        unit->Data()->SetProp("SupplyAirFanOperatingModeScheduleName", "ContFanCycComp");
    }
    TwoZones(doc, {"ZoneHVAC:WaterToAirHeatPump", "WAHP", "1", "1",
                   "ZoneHVAC:PackagedTerminalHeatPump", "PTHP", "2", "2"});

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

namespace {

// The water-to-air heat pumps with a constant-volume fan: 7.2 takes an
// on/off fan only there ("Illegal Supply Air Fan Object Type"). The fan is
// written as an on/off fan with the constant-volume fan's values (its
// defaults for blank ones, which differ from the on/off fan's) that runs
// always: a keyword of the older layout, or none, is an always-on schedule
// of the unit's own; a schedule's name stands.
TEST(FanMode, ConstantVolumeFansOfTheWaterToAirHeatPumpsAreOnOffFansRunningAlways) {
    TGraphDocument doc;
    struct Unit {
        const char* name;
        const char* mode;                       // null: the class's default
        std::vector<std::string> efficiencies;  // fan, motor, in airstream; empty: blank
        const char* schedule;                   // as written
    };
    const Unit units[] = {
        {"Default", nullptr, {}, "Default Fan Mode Schedule"},
        {"Cycling", "cycfancyccomp", {"0.5", "0.85", "0.2"}, "Cycling Fan Mode Schedule"},
        {"Blank", "", {}, "Blank Fan Mode Schedule"},
        {"Scheduled", "Fan Mode Sched", {}, "Fan Mode Sched"}};
    int x = 64;
    for (const Unit& u : units) {
        TGraphNode* node = Named(doc, x, 64, "TUnitarySystem_HeatPump_WaterToAir_FanCon", u.name);
        ASSERT_NE(node, nullptr);
        if (u.mode) node->Data()->SetProp("HeatPumpOperatingMode", u.mode);
        const char* const props[] = {"FanTotalEfficiency", "MotorEfficiency",
                                     "MotorInAirstreamFraction"};
        for (size_t k = 0; k < u.efficiencies.size(); ++k)
            node->Data()->SetProp(props[k], u.efficiencies[k]);
    }
    ASSERT_NE(Named(doc, x, 320, "TZoneHVAC_WaterToAirHeatPump_FanCon", "WAHP"), nullptr);
    TwoZones(doc, {"ZoneHVAC:WaterToAirHeatPump", "WAHP", "1", "1"});

    solwick::ConversionResult result;
    const std::string idf = e2e::SavedAndConverted(doc, e2e::ShippedRelation(), e2e::ShippedIdd(),
                                                   "constant_fans", &result);
    const Objects objects = idfcheck::ParseIdf(idf);
    EXPECT_EQ(result.unwritten, std::vector<std::string>{});
    for (const auto& o : objects) EXPECT_NE(o.type, "Fan:ConstantVolume") << o.Name();

    // The unit's fan as written, and the unit and fan as the checker reads them.
    const idfcheck::Checker checker(e2e::ShippedIdd());
    auto fanOf = [&](const idfcheck::IdfObject& unit) {
        EXPECT_EQ(e2e::FieldOf(unit, "Supply Air Fan Object Type"), "Fan:OnOff");
        const auto* fan = Find(objects, "Fan:OnOff", e2e::FieldOf(unit, "Supply Air Fan Name"));
        EXPECT_NE(fan, nullptr);
        for (const auto* o : {&unit, fan})
            if (o)
                for (const auto& f : checker.CheckObject(*o, idfcheck::kChoice | idfcheck::kNumber))
                    ADD_FAILURE() << f.message;
        return fan;
    };
    const char* const field = "Supply Air Fan Operating Mode Schedule Name";
    for (const Unit& u : units) {
        SCOPED_TRACE(u.name);
        const auto* unit = Find(objects, "AirLoopHVAC:UnitaryHeatPump:WaterToAir", u.name);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(e2e::FieldOf(*unit, field), u.schedule);
        EXPECT_EQ(Find(objects, "Schedule:Compact", u.schedule) != nullptr,
                  std::string(u.schedule).ends_with(" Fan Mode Schedule"));
        const auto* fan = fanOf(*unit);
        if (!fan) continue;
        const std::vector<std::string> written = {
            e2e::FieldOf(*fan, "Fan Efficiency"), e2e::FieldOf(*fan, "Motor Efficiency"),
            e2e::FieldOf(*fan, "Motor In Airstream Fraction")};
        const std::vector<std::string> defaults = {"0.7", "0.9", "1.0"};
        EXPECT_EQ(written, u.efficiencies.empty() ? defaults : u.efficiencies);
        EXPECT_EQ(e2e::FieldOf(*fan, "Fan Power Ratio Function of Speed Ratio Curve Name"), "");
    }
    for (const std::string z : {"SPACE1-1", "SPACE2-1"}) {
        SCOPED_TRACE(z);
        const auto* unit = Find(objects, "ZoneHVAC:WaterToAirHeatPump", z + "_WAHP");
        ASSERT_NE(unit, nullptr);
        const std::string own = z + "_WAHP Fan Mode Schedule";
        EXPECT_EQ(e2e::FieldOf(*unit, field), own);
        EXPECT_NE(Find(objects, "Schedule:Compact", own), nullptr);
        fanOf(*unit);
    }
}

}  // namespace
