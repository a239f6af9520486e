// A component linked where a deleted one was takes over what the Delete
// emptied.
#include "editor/core/vacancies.h"

#include <gtest/gtest.h>

#include "editor/core/linking.h"
#include "editor/core/name_integrity.h"
#include "tests/editor/core/project_rows.h"

namespace plenarium {
namespace {

using testing::AddObject;

// A hot-water loop's supply side: a splitter, the boiler alone on its
// branch, a mixer; the boiler's equipment list, operation and scheme list,
// the setpoint manager on its outlet.
struct HotWaterSide {
    TGraphDocument doc;
    TGraphNode *splitter, *boiler, *mixer;
    TSystemData *loop, *branches, *manager;

    HotWaterSide() {
        InstallNameIntegrity(doc);
        doc.Names.Set(NameArea::Classes, 0, "TBoiler_Simple");
        doc.Names.Set(NameArea::Types, 0, "Boiler:HotWater");
        doc.Names.Set(NameArea::Classes, 1, "TPurchased_HotWater");
        doc.Names.Set(NameArea::Types, 1, "DistrictHeating");
        splitter = InsertNodeAt(doc, {0, 0}, "TMySplitter");
        boiler = InsertNodeAt(doc, {160, 0}, "TBoiler_Simple");
        mixer = InsertNodeAt(doc, {320, 0}, "TMixer");
        EXPECT_NE(LinkPorts(doc, splitter, 0, boiler, 0, {}), nullptr);
        EXPECT_NE(LinkPorts(doc, boiler, 0, mixer, 0, {}), nullptr);
        AddObject(doc, "TBranch", "Boiler Branch",
                  {"Boiler:HotWater", "Boiler_Simple1", In(boiler), Out(boiler), "ACTIVE"});
        AddObject(doc, "TBranch", "Bypass Branch",
                  {"Pipe:Adiabatic", "Bypass", "Bypass In", "Bypass Out", "PASSIVE"});
        branches = AddObject(doc, "TBranchList", "Supply Branches",
                             {"Inlet Branch", "Boiler Branch", "Bypass Branch", "Outlet Branch"});
        AddObject(doc, "TPlantEquipmentList", "Heating Plant",
                  {"Boiler:HotWater", "Boiler_Simple1"});
        AddObject(doc, "THeatingLoadRangeBasedOperation", "Heating Operation",
                  {"0", "1000000", "Heating Plant"});
        AddObject(doc, "TPlantOperationSchemes", "Hot Loop Operation",
                  {"PlantEquipmentOperation:HeatingLoad", "Heating Operation", "On"});
        loop = AddObject(doc, "TPlantLoop", "Hot Water Loop");
        loop->SetProp("PlantOperationSchemeListName", "Hot Loop Operation");
        loop->SetProp("PlantSideBranchListName", "Supply Branches");
        manager = AddObject(doc, "TSetPointManager_Schedule", "Boiler Setpoint");
        manager->SetProp("NameOfTheSetPointNodeOrNodeList", Out(boiler));
    }
    static std::string In(const TGraphNode* n) { return n->PortNodeName(n->Inlets[0]); }
    static std::string Out(const TGraphNode* n) { return n->PortNodeName(n->Outlets[0]); }
    const TSystemData* Find(Group g, std::string_view name) {
        for (const auto& o : doc.List(g))
            if (o->Name() == name) return o.get();
        return nullptr;
    }
    // The boiler deleted; `cls` inserted and linked at its ports.
    TGraphNode* Replace(const std::string& cls, bool both = true) {
        boiler->SetState(osDeleting);
        EXPECT_EQ(Find(Group::Branches, "Boiler Branch"), nullptr);
        EXPECT_EQ(loop->GetProp("PlantOperationSchemeListName"), "");
        EXPECT_EQ(manager->GetProp("NameOfTheSetPointNodeOrNodeList"), "");
        TGraphNode* n = InsertNodeAt(doc, {160, 0}, cls);
        EXPECT_NE(LinkPorts(doc, splitter, 0, n, 0, {}), nullptr);
        if (both) {
            EXPECT_NE(LinkPorts(doc, n, 0, mixer, 0, {}), nullptr);
        }
        return n;
    }
};

// Every place the Delete emptied, and the branch, equipment list, operation
// and scheme list it took away, come back naming the new component, its
// object type in its rows; the branch list has the branch where it stood.
TEST(Vacancies, AComponentLinkedWhereADeletedOneWasTakesItsPlace) {
    struct Case {
        const char* cls;
        const char* type;
    };
    for (const Case& c : {Case{"TBoiler_Simple", "Boiler:HotWater"},
                          Case{"TPurchased_HotWater", "DistrictHeating"}}) {
        SCOPED_TRACE(c.cls);
        HotWaterSide s;
        TGraphNode* n = s.Replace(c.cls);
        const std::string name = n->DataName();
        const TSystemData* branch = s.Find(Group::Branches, "Boiler Branch");
        ASSERT_NE(branch, nullptr);
        EXPECT_EQ(branch->Cells, (std::vector<std::string>{c.type, name, HotWaterSide::In(n),
                                                           HotWaterSide::Out(n), "ACTIVE"}));
        EXPECT_EQ(s.branches->Cells, (std::vector<std::string>{"Inlet Branch", "Boiler Branch",
                                                               "Bypass Branch", "Outlet Branch"}));
        const TSystemData* plant = s.Find(Group::EquipmentLists, "Heating Plant");
        ASSERT_NE(plant, nullptr);
        EXPECT_EQ(plant->Cells, (std::vector<std::string>{c.type, name}));
        ASSERT_NE(s.Find(Group::Operations, "Heating Operation"), nullptr);
        ASSERT_NE(s.Find(Group::Schemes, "Hot Loop Operation"), nullptr);
        EXPECT_EQ(s.loop->GetProp("PlantOperationSchemeListName"), "Hot Loop Operation");
        EXPECT_EQ(s.manager->GetProp("NameOfTheSetPointNodeOrNodeList"), HotWaterSide::Out(n));
        EXPECT_TRUE(s.doc.Vacancies.Empty());
    }
}

// Nothing comes back before the new component is linked at every port the
// deleted one was, nor what was put in place since, nor a place next to a
// node deleted or laid out anew since.
TEST(Vacancies, APlaceIsTakenOnlyWholeAndKeepsWhatWasPutThereSince) {
    {
        HotWaterSide s;
        TGraphNode* n = s.Replace("TBoiler_Simple", false);
        EXPECT_EQ(s.Find(Group::Branches, "Boiler Branch"), nullptr);
        EXPECT_EQ(s.manager->GetProp("NameOfTheSetPointNodeOrNodeList"), "");
        // Typed meanwhile: stays.
        s.manager->SetProp("NameOfTheSetPointNodeOrNodeList", "Typed");
        ASSERT_NE(LinkPorts(s.doc, n, 0, s.mixer, 0, {}), nullptr);
        EXPECT_EQ(s.manager->GetProp("NameOfTheSetPointNodeOrNodeList"), "Typed");
        EXPECT_NE(s.Find(Group::Branches, "Boiler Branch"), nullptr);
    }
    {
        HotWaterSide s;
        s.boiler->SetState(osDeleting);
        EXPECT_FALSE(s.doc.Vacancies.Empty());
        s.mixer->SetState(osDeleting);
        EXPECT_TRUE(s.doc.Vacancies.Empty());
    }
    {
        // The splitter's ports laid out anew: its links may stand elsewhere.
        HotWaterSide s;
        s.boiler->SetState(osDeleting);
        s.splitter->SetOutNum(3);
        TGraphNode* n = InsertNodeAt(s.doc, {160, 0}, "TBoiler_Simple");
        ASSERT_NE(LinkPorts(s.doc, s.splitter, 0, n, 0, {}), nullptr);
        ASSERT_NE(LinkPorts(s.doc, n, 0, s.mixer, 0, {}), nullptr);
        EXPECT_EQ(s.Find(Group::Branches, "Boiler Branch"), nullptr);
        EXPECT_TRUE(s.doc.Vacancies.Empty());
    }
}

// A zone lists a terminal by its air distribution unit where it has one
// (the engine refuses the terminal's own type there): a terminal linked
// where another was comes back in the zone's list by its unit, or by its
// own name and type where it has none.
TEST(Vacancies, ATerminalInAZonesListComesBackByItsAirDistributionUnit) {
    const std::string direct = "AirTerminal:SingleDuct:Uncontrolled";
    const std::string vav = "AirTerminal:SingleDuct:VAV:NoReheat";
    const std::string unit = "ZoneHVAC:AirDistributionUnit";
    struct Case {
        const char *from, *to;
    };
    for (const Case& c : {Case{"TDirectAir", "TSingleDuct_VAV_NoReheat"},
                          Case{"TSingleDuct_VAV_NoReheat", "TDirectAir"},
                          Case{"TSingleDuct_VAV_NoReheat", "TSingleDuct_VAV_NoReheat"}}) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        TGraphDocument doc;
        InstallNameIntegrity(doc);
        doc.Names.Set(NameArea::Classes, 0, "TDirectAir");
        doc.Names.Set(NameArea::Types, 0, direct);
        doc.Names.Set(NameArea::Classes, 1, "TSingleDuct_VAV_NoReheat");
        doc.Names.Set(NameArea::Types, 1, vav);
        TGraphNode* splitter = InsertNodeAt(doc, {0, 0}, "TZoneSplitter");
        TGraphNode* old = InsertNodeAt(doc, {160, 0}, c.from);
        ASSERT_NE(LinkPorts(doc, splitter, 0, old, 0, {}), nullptr);
        // How a zone lists a terminal.
        auto row = [&](const TGraphNode* n) {
            const std::string* u = n->Data()->FindProp("AirDistributionUnitName");
            return u ? std::vector<std::string>{unit, *u, "1", "1"}
                     : std::vector<std::string>{direct, n->DataName(), "1", "1"};
        };
        // Its only row gone with the Delete, the list goes too, and comes back.
        AddObject(doc, "TZoneEquipmentList", "Zone Equipment", row(old));
        old->SetState(osDeleting);
        EXPECT_EQ(doc.List(Group::EquipmentLists).Count(), 0);
        TGraphNode* n = InsertNodeAt(doc, {160, 0}, c.to);
        ASSERT_NE(LinkPorts(doc, splitter, 0, n, 0, {}), nullptr);
        ASSERT_EQ(doc.List(Group::EquipmentLists).Count(), 1);
        EXPECT_EQ((*doc.List(Group::EquipmentLists).begin())->Cells, row(n));
    }
}

// A water coil on an air loop's branch, its water on a branch of its own,
// deleted and replaced at its ports with its water linked before its air
// outlet: the air links put its row on the air branch (the control type of
// the row after it), and taking the place gives that row back no second
// time, whatever its control type, the water branch where it stood.
TEST(Vacancies, AComponentReplacedOnABranchStandsOnItOnce) {
    TGraphDocument doc;
    InstallNameIntegrity(doc);
    doc.Names.Set(NameArea::Classes, 0, "TCoil_Water_SimpleHeating");
    doc.Names.Set(NameArea::Types, 0, "Coil:Heating:Water");
    TGraphNode* before = InsertNodeAt(doc, {0, 0}, "TCoil_Electric_Heating");
    TGraphNode* coil = InsertNodeAt(doc, {160, 0}, "TCoil_Water_SimpleHeating");
    TGraphNode* fan = InsertNodeAt(doc, {320, 0}, "TFan_Simple_VariableVolume");
    TGraphNode* splitter = InsertNodeAt(doc, {160, -160}, "TMySplitter");
    TGraphNode* mixer = InsertNodeAt(doc, {160, 160}, "TMixer");
    ASSERT_NE(LinkPorts(doc, before, 0, coil, 0, {}), nullptr);
    ASSERT_NE(LinkPorts(doc, coil, 0, fan, 0, {}), nullptr);
    ASSERT_NE(LinkPorts(doc, splitter, 0, coil, 1, {}), nullptr);
    ASSERT_NE(LinkPorts(doc, coil, 1, mixer, 0, {}), nullptr);
    auto port = [](const TGraphNode* n, bool inlet, int k) {
        return n->PortNodeName((inlet ? n->Inlets : n->Outlets)[static_cast<size_t>(k)]);
    };
    auto row = [](std::string type, const TGraphNode* n, std::string in, std::string out,
                  std::string control) {
        return std::vector<std::string>{std::move(type), n->DataName(), std::move(in),
                                        std::move(out), std::move(control)};
    };
    // The air branch: the coil before, the coil `c` (of that control type),
    // the fan.
    auto rows = [&](const TGraphNode* c, const std::string& control) {
        std::vector<std::string> cells = row("Coil:Heating:Electric", before, port(before, true, 0),
                                             port(before, false, 0), "PASSIVE");
        for (const auto& r :
             {row("Coil:Heating:Water", c, port(c, true, 0), port(c, false, 0), control),
              row("Fan:VariableVolume", fan, port(c, false, 0), port(fan, false, 0), "ACTIVE")})
            cells.insert(cells.end(), r.begin(), r.end());
        return cells;
    };
    TSystemData* air = AddObject(doc, "TBranch", "Air Branch", rows(coil, "PASSIVE"));
    AddObject(doc, "TBranch", "Coil Branch",
              {"Coil:Heating:Water", coil->DataName(), port(coil, true, 1), port(coil, false, 1),
               "ACTIVE"});

    coil->SetState(osDeleting);
    ASSERT_EQ(air->Cells.size(), 10u);
    TGraphNode* n = InsertNodeAt(doc, {160, 0}, "TCoil_Water_SimpleHeating");
    ASSERT_NE(LinkPorts(doc, before, 0, n, 0, {}), nullptr);
    ASSERT_NE(LinkPorts(doc, splitter, 0, n, 1, {}), nullptr);
    ASSERT_NE(LinkPorts(doc, n, 0, fan, 0, {}), nullptr);
    EXPECT_EQ(air->Cells, rows(n, "ACTIVE"));
    ASSERT_NE(LinkPorts(doc, n, 1, mixer, 0, {}), nullptr);
    EXPECT_EQ(air->Cells, rows(n, "ACTIVE"));
    ASSERT_EQ(doc.List(Group::Branches).Count(), 2);
    EXPECT_EQ(doc.List(Group::Branches).GetItem(1)->Cells,
              (std::vector<std::string>{"Coil:Heating:Water", n->DataName(), port(n, true, 1),
                                        port(n, false, 1), "ACTIVE"}));
}

// A water heating coil between two fans on an air branch, its water side
// on a plant branch between a splitter and a mixer.
struct HeatingCoil {
    TGraphDocument doc;
    TGraphNode *fan, *coil, *after, *splitter, *mixer;
    TSystemData *air, *demand;

    HeatingCoil() {
        InstallNameIntegrity(doc);
        for (int i = 0; const auto& [cls, type] :
                        {std::pair{"TCoil_Water_SimpleHeating", "Coil:Heating:Water"},
                         std::pair{"TCoil_Electric_Heating", "Coil:Heating:Electric"},
                         std::pair{"TFan_Simple_ConstVolume", "Fan:ConstantVolume"}}) {
            doc.Names.Set(NameArea::Classes, i, cls);
            doc.Names.Set(NameArea::Types, i++, type);
        }
        fan = InsertNodeAt(doc, {0, 0}, "TFan_Simple_ConstVolume");
        coil = InsertNodeAt(doc, {160, 0}, "TCoil_Water_SimpleHeating");
        after = InsertNodeAt(doc, {320, 0}, "TFan_Simple_ConstVolume");
        splitter = InsertNodeAt(doc, {160, 160}, "TMySplitter");
        mixer = InsertNodeAt(doc, {320, 160}, "TMixer");
        EXPECT_NE(LinkPorts(doc, fan, 0, coil, 0, {}), nullptr);
        EXPECT_NE(LinkPorts(doc, coil, 0, after, 0, {}), nullptr);
        EXPECT_NE(LinkPorts(doc, splitter, 0, coil, 1, {}), nullptr);
        EXPECT_NE(LinkPorts(doc, coil, 1, mixer, 0, {}), nullptr);
        air = AddObject(doc, "TBranch", "Air Branch",
                        {"Fan:ConstantVolume", fan->DataName(), "Fan In", Port(fan, 0, false),
                         "PASSIVE", "Coil:Heating:Water", coil->DataName(), Port(coil, 0, true),
                         Port(coil, 0, false), "PASSIVE"});
        AddObject(doc, "TBranch", "Coil Water Branch",
                  {"Coil:Heating:Water", coil->DataName(), Port(coil, 1, true),
                   Port(coil, 1, false), "ACTIVE"});
        demand = AddObject(doc, "TBranchList", "Demand Branches",
                           {"Inlet Branch", "Coil Water Branch", "Outlet Branch"});
        AddObject(doc, "TConnectorList", "Demand Connectors")
            ->SetProp("NameOfConnector1", splitter->Text);
    }
    static std::string Port(const TGraphNode* n, int k, bool inlet) {
        return n->PortNodeName(inlet ? n->Inlets[static_cast<size_t>(k)]
                                     : n->Outlets[static_cast<size_t>(k)]);
    }
    const TSystemData* Find(Group g, std::string_view name) {
        for (const auto& o : doc.List(g))
            if (o->Name() == name) return o.get();
        return nullptr;
    }
};

// A class with other ports takes the place once linked wherever it has a
// port for: what names its counterparts comes back, what names the water
// side it lacks stays gone, and so do the rows naming that.
TEST(Vacancies, AClassWithOtherPortsTakesWhatMapsOnceLinkedWhereItCanBe) {
    HeatingCoil s;
    s.coil->SetState(osDeleting);
    EXPECT_EQ(s.Find(Group::Branches, "Coil Water Branch"), nullptr);
    TGraphNode* n = InsertNodeAt(s.doc, {160, 0}, "TCoil_Electric_Heating");
    ASSERT_NE(LinkPorts(s.doc, s.fan, 0, n, 0, {}), nullptr);
    // Its outlet could still be linked where the old one's was.
    EXPECT_EQ(s.air->Cells.size(), 5u);
    ASSERT_NE(LinkPorts(s.doc, n, 0, s.after, 0, {}), nullptr);
    EXPECT_EQ(s.air->Cells, (std::vector<std::string>{"Fan:ConstantVolume", s.fan->DataName(),
                                                      "Fan In", HeatingCoil::Port(s.fan, 0, false),
                                                      "PASSIVE", "Coil:Heating:Electric",
                                                      n->DataName(), HeatingCoil::Port(n, 0, true),
                                                      HeatingCoil::Port(n, 0, false), "PASSIVE"}));
    EXPECT_EQ(s.Find(Group::Branches, "Coil Water Branch"), nullptr);
    EXPECT_EQ(s.demand->Cells, (std::vector<std::string>{"Inlet Branch", "Outlet Branch"}));
    EXPECT_TRUE(s.doc.Vacancies.Empty());
}

// A connector, and a zone node, take the place of one of their kind: the
// connector list names the new splitter, the new zone node names the old
// one's equipment list.
TEST(Vacancies, AConnectorOrAZoneNodeTakesThePlaceOfOneOfItsKind) {
    {
        HeatingCoil s;
        s.splitter->SetState(osDeleting);
        EXPECT_EQ(s.Find(Group::ConnectorLists, "Demand Connectors"), nullptr);
        TGraphNode* n = InsertNodeAt(s.doc, {160, 160}, "TMySplitter");
        ASSERT_NE(LinkPorts(s.doc, n, 0, s.coil, 1, {}), nullptr);
        const TSystemData* list = s.Find(Group::ConnectorLists, "Demand Connectors");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetProp("NameOfConnector1"), n->Text);
    }
    {
        TGraphDocument doc;
        InstallNameIntegrity(doc);
        TGraphNode* terminal = InsertNodeAt(doc, {0, 0}, "TDirectAir");
        TGraphNode* zone = InsertNodeAt(doc, {160, 0}, "TControlledZoneEquipConfiguration");
        ASSERT_NE(LinkPorts(doc, terminal, 0, zone, 0, {}), nullptr);
        AddObject(doc, "TZoneEquipmentList", "Zone Equipment",
                  {"AirTerminal:SingleDuct:Uncontrolled", terminal->DataName(), "1", "1"});
        zone->Data()->SetProp("ZoneEquipmentListName", "Zone Equipment");
        zone->SetState(osDeleting);
        TGraphNode* n = InsertNodeAt(doc, {160, 0}, "TControlledZoneEquipConfiguration");
        ASSERT_NE(LinkPorts(doc, terminal, 0, n, 1, {}), nullptr);
        EXPECT_EQ(n->Data()->GetProp("ZoneEquipmentListName"), "Zone Equipment");
    }
}

}  // namespace
}  // namespace plenarium
