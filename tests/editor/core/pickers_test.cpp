/*
 * Checks the functions that offer names and types to the user, the checks on a typed name, and the
 * import of chiller curves. The Fill functions replace the contents of a vector, which is why many
 * tests start it with a stale item, while the List functions and IdfTypesOfGroup append CR-ended
 * lines to a text that may already hold some. PickerDiagram supplies a drawing built in a fixed
 * order, and the expected lists depend on that order, so adding or moving an object in its
 * constructor changes them.
 */
#include "editor/core/pickers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "doc_fixture.h"
#include "editor/core/editor_context.h"
#include "editor/core/node_factory.h"
#include "editor/model/node_class_info.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"
#include "platform/workbook/workbook.h"

using namespace plenarium;
using namespace plenarium::testing;
using Items = std::vector<std::string>;

namespace {

// Splits a CR-ended list text into its lines.
Items Lines(const std::string& text) {
    // Blank lines are kept, so "N2\r\rN1\r" gives N2, an empty item and N1. After the loop start
    // is one past the last CR, and it equals the text size only if nothing follows that CR; an
    // empty text passes and gives no items.
    Items out;
    size_t start = 0;
    for (size_t cr; (cr = text.find('\r', start)) != text.npos; start = cr + 1)
        out.push_back(text.substr(start, cr - start));
    EXPECT_EQ(start, text.size()) << "text does not end with CR";
    return out;
}

// A diagram with shared, blank and suffix-related node names, connectors of
// each kind, a compound unit and links.
class PickerDiagram : public ::testing::Test {
protected:
    // N2 is both the pump's outlet and the boiler's inlet, and the boiler's outlet is blank.
    // SupplyInlet is the tail of Main_SupplyInlet, so a duplicate test that looked for a substring
    // would lose one of them.
    PickerDiagram() {
        TGraphNode* pump = AddDevice(doc, "TPump_ConstantSpeed", "P1", "N1", "N2");
        TGraphNode* boiler = AddDevice(doc, "TBoiler_Simple", "B1", "N2", "");
        AddLink(doc, pump, boiler);
        AddConnector(doc, "TZoneSplitter", {"ZS_In"}, {"ZS_Out1", "ZS_Out2"});
        AddConnector(doc, "TMixer", {"M_In1", "M_In2"}, {"M_Out"});
        AddConnector(doc, "TZoneReturnPlenum", {"RP_In"}, {"RP_Out"});
        AddUnit(doc, "U1");
        TGraphNode* last =
            AddDevice(doc, "TPump_ConstantSpeed", "P2", "SupplyInlet", "Main_SupplyInlet");
        AddLink(doc, boiler, last);

        // A class and its object type are paired by having the same index in two areas of the name
        // table, so both must be set together.
        auto relation = [&](int i, const char* cls, const char* type) {
            doc.Names.Set(NameArea::Classes, i, cls);
            doc.Names.Set(NameArea::Types, i, type);
        };
        relation(0, "TPump_ConstantSpeed", "Pump:ConstantSpeed");
        relation(1, "TBoiler_Simple", "Boiler:HotWater");
        relation(2, "TPlantLoop", "PlantLoop");
        relation(3, "TCondenserLoop", "CondenserLoop");
        relation(4, "TAirPrimaryLoop", "AirLoopHVAC");
        relation(5, "TCurve_Quadratic", "Curve:Quadratic");
    }
    TGraphDocument doc;
};

}  // namespace

TEST_F(PickerDiagram, NodeNamesOnceInVisitOrder) {
    Items combo = {"stale"};
    FillNodeNames(doc, combo);
    // The order runs from the newest object to the oldest: P2, U1, the plenum, the splitter, B1,
    // P1. The plenum gives just its outlet, the splitter just its inlet and the mixer nothing. N2
    // appears at the boiler, and the pump visited later adds only N1.
    EXPECT_EQ(combo, (Items{"SupplyInlet", "Main_SupplyInlet", "U1_In", "U1_Out", "RP_Out", "ZS_In",
                            "N2", "", "N1"}));

    // A name already in the text counts as a duplicate: N1 keeps its place at the head and is not
    // added again when the pump is reached.
    std::string text = "N1\r";
    ListNodeNames(doc, text);
    EXPECT_EQ(Lines(text), (Items{"N1", "SupplyInlet", "Main_SupplyInlet", "U1_In", "U1_Out",
                                  "RP_Out", "ZS_In", "N2", ""}));

    AddSystem(doc, Group::NodeLists, "TNodeList", "NL1");
    AddSystem(doc, Group::NodeLists, "TNodeList", "N1");  // not de-duplicated
    // Node-list names follow the node names in the order they were added, so the second N1 comes
    // last.
    FillNodeOrNodeListNames(doc, combo);
    EXPECT_EQ(combo, (Items{"SupplyInlet", "Main_SupplyInlet", "U1_In", "U1_Out", "RP_Out", "ZS_In",
                            "N2", "", "N1", "NL1", "N1"}));
}

TEST(Pickers, NoBlankNodeNameWithoutABlankPort) {
    TGraphDocument doc;
    TGraphNode* a = AddDevice(doc, "TPump_ConstantSpeed", "P1", "A", "B");
    AddLink(doc, a, AddDevice(doc, "TPump_ConstantSpeed", "P2", "B", "C"));
    Items combo;
    FillNodeNames(doc, combo);
    // P2 is visited first and gives B and C; P1 then adds only A, because B is already listed. No
    // blank item appears, so the one in the fixture's list comes from the boiler's empty outlet.
    EXPECT_EQ(combo, (Items{"B", "C", "A"}));
}

TEST_F(PickerDiagram, ObjectNamesOfAType) {
    AddSystem(doc, Group::Loops, "TPlantLoop", "PL1");
    AddSystem(doc, Group::Loops, "TCondenserLoop", "CL1");
    AddSystem(doc, Group::Loops, "TAirPrimaryLoop", "AL1");
    AddSystem(doc, Group::Loops, "TPlantLoop", "PL2");
    const TSystemDataList& loops = doc.List(Group::Loops);

    // The filter is matched without regard to case, as an object type or a class name. An empty or
    // unknown filter lists everything, newest first, whereas Curve:Quadratic is a known type with
    // no object among the loops and so gives an empty list.
    struct Case {
        const char* filter;
        Items names;
    } cases[] = {
        {"PlantLoop", {"PL2", "PL1"}},      {"PLANTLOOP", {"PL2", "PL1"}},
        {"", {"PL2", "AL1", "CL1", "PL1"}}, {"NoSuchType", {"PL2", "AL1", "CL1", "PL1"}},
        {"TAirPrimaryLoop", {"AL1"}},  // a class filter lists that class only
        {"tcondenserloop", {"CL1"}},        {"Curve:Quadratic", {}},
    };
    for (const Case& c : cases) {
        Items combo = {"stale"};
        FillObjectNames(doc, loops, combo, c.filter);
        EXPECT_EQ(combo, c.names) << c.filter;
        std::string text = "x\r";
        // Passes the list through its group name instead of the Group value, and must give the
        // same names after the line already in the text.
        ListObjectNames(doc, doc.ListOfGroup("Loops"), text, c.filter);
        Items lines = {"x"};
        lines.insert(lines.end(), c.names.begin(), c.names.end());
        EXPECT_EQ(Lines(text), lines) << c.filter;
    }
}

TEST_F(PickerDiagram, ObjectNamesOnTheDrawing) {
    Items combo;
    FillObjectNames(doc, doc.Objects, combo, "Pump:ConstantSpeed");
    EXPECT_EQ(combo, (Items{"P2", "P1"}));
    // The match is on a part of the compound unit, so the name offered is that of the part,
    // U1_Fan, and not U1.
    FillObjectNames(doc, doc.Objects, combo, "Fan:ConstantVolume");  // sub-component type
    EXPECT_EQ(combo, Items{"U1_Fan"});
    FillObjectNames(doc, doc.Objects, combo, "fan:constantvolume");  // exact in Fill
    EXPECT_EQ(combo, Items{});
    // On the drawing an empty filter gives nothing, unlike the system lists, where it gives every
    // name.
    FillObjectNames(doc, doc.Objects, combo, "");
    EXPECT_EQ(combo, Items{});

    std::string text;
    ListObjectNames(doc, doc.Objects, text, " coil:heating:water");  // trimmed, case ignored
    EXPECT_EQ(Lines(text), Items{"U1_Coil"});
}

TEST_F(PickerDiagram, ComponentTypesOnce) {
    std::string text;
    ListComponentTypes(doc, text);
    // Newest first again: P2 gives the pump type, U1 its fan and coil, B1 the boiler, and P1
    // repeats a type already listed. The connectors add no type.
    EXPECT_EQ(Lines(text), (Items{"Pump:ConstantSpeed", "Fan:ConstantVolume", "Coil:Heating:Water",
                                  "Boiler:HotWater"}));
}

TEST(Pickers, IdfTypesOfGroup) {
    std::string text = "x\r";
    IdfTypesOfGroup("Controllers", text);
    EXPECT_EQ(Lines(text), (Items{"x", "CONTROLLER:WaterCoil", "Controller:OutdoorAir",
                                  "Controller:MechanicalVentilation",
                                  "ZoneHVAC:EnergyRecoveryVentilator:Controller"}));
    std::string ops;
    IdfTypesOfGroup("Operations", ops);
    EXPECT_EQ(Lines(ops).size(), 9u);
    EXPECT_EQ(Lines(ops).back(), "PlantEquipmentOperation:Uncontrolled");
    std::string sams;
    IdfTypesOfGroup("SystemAvailabilityManagers", sams);
    EXPECT_EQ(Lines(sams).size(), 11u);
    std::string none;
    // The group name is case-sensitive, and Loops has no types here. Both calls share one text, so
    // output from either would fail the check.
    IdfTypesOfGroup("operations", none);
    IdfTypesOfGroup("Loops", none);
    EXPECT_EQ(none, "");
}

TEST(Pickers, WaterTanksAndWaterUse) {
    TGraphDocument doc;
    AddDevice(doc, "TWaterStorageTank", "T1");
    AddDevice(doc, "TWaterHeater_Mixed", "H1");
    AddDevice(doc, "TWaterUse_Equipment", "WU1");
    AddDevice(doc, "TWaterHeater_Stratified", "H2");
    AddDevice(doc, "TPump_ConstantSpeed", "P1");
    AddDevice(doc, "TWaterUse_Equipment", "WU2");
    Items combo = {"stale"};
    FillWaterTankNames(doc, combo);
    // The three tank and heater classes are merged into one list in newest-first order, not
    // grouped by class; the pump and the water-use equipment stay out.
    EXPECT_EQ(combo, (Items{"H2", "H1", "T1"}));
    FillWaterUseEquipmentNames(doc, combo);
    EXPECT_EQ(combo, (Items{"WU2", "WU1"}));
}

TEST(Pickers, NameTableAreas) {
    TGraphDocument doc;
    Items combo = {"stale"};
    FillZoneNames(doc, combo);
    EXPECT_TRUE(combo.empty());

    // Fills indexes 0 to 200 without a gap, because a blank entry would end the area early. The
    // leading space must be gone from the listed names.
    for (int k = 0; k < 201; ++k) doc.Names.Set(NameArea::Zones, k, " Z" + std::to_string(k));
    doc.Names.Set(NameArea::Surfaces, 0, "S0");
    doc.Names.Set(NameArea::Surfaces, 1, "  ");  // blank after trimming ends the area
    doc.Names.Set(NameArea::Surfaces, 2, "S2");
    doc.Names.Set(NameArea::Materials, 0, "M0");
    doc.Names.Set(NameArea::Constructions, 0, "C0\t");

    FillZoneNames(doc, combo);
    ASSERT_EQ(combo.size(), 201u);
    EXPECT_EQ(combo.front(), "Z0");
    EXPECT_EQ(combo.back(), "Z200");
    FillSurfaceNames(doc, combo);
    EXPECT_EQ(combo, Items{"S0"});
    FillMaterialNames(doc, combo);
    EXPECT_EQ(combo, Items{"M0"});
    FillConstructionNames(doc, combo);
    EXPECT_EQ(combo, Items{"C0"});

    std::string text = "first\r";
    ListZoneNames(doc, text);
    // The 201 zones plus the line that was there before, which stays first, so Z0 is at index 1.
    EXPECT_EQ(Lines(text).size(), 202u);
    EXPECT_EQ(Lines(text)[1], "Z0");
}

TEST(Pickers, IsNameInUse) {
    TGraphDocument doc;
    TSystemData* edited = AddSystem(doc, Group::Curves, "TCurve_Quadratic", "C1");
    AddSystem(doc, Group::Curves, "TCurve_Linear", "C2");
    const TSystemDataList& curves = doc.List(Group::Curves);
    // Must run before EditedData is set, as it shows that C1 counts as taken when no object is
    // being edited.
    EXPECT_TRUE(IsNameInUse(doc, "C1", curves));
    doc.EditedData = edited;  // the object's own name is not in use
    EXPECT_FALSE(IsNameInUse(doc, "C1", curves));
    EXPECT_TRUE(IsNameInUse(doc, "C2", curves));
    EXPECT_TRUE(IsNameInUse(doc, "c2", curves));  // the engine ignores letter case
    EXPECT_TRUE(IsNameInUse(doc, " C2  ", curves));  // and blanks around a name

    TGraphNode* pump = AddDevice(doc, "TPump_ConstantSpeed", "P1");
    TGraphNode* unit = AddUnit(doc, "U1");
    AddLink(doc, pump, unit);
    // Works with an empty selection.
    EXPECT_TRUE(IsNameInUse(doc, "P1", doc.Objects));
    EXPECT_TRUE(IsNameInUse(doc, "U1_Fan", doc.Objects));  // a sub-component name
    EXPECT_FALSE(IsNameInUse(doc, "U1_In", doc.Objects));  // node names do not count
    EXPECT_TRUE(IsNameInUse(doc, "p1", doc.Objects));
    EXPECT_TRUE(IsNameInUse(doc, "u1_fan", doc.Objects));
    EXPECT_TRUE(IsNameInUse(doc, "  P1 ", doc.Objects));
    EXPECT_TRUE(IsNameInUse(doc, "\tu1_fan ", doc.Objects));
    // Skipping the selected unit frees its own name and those of its parts together, while P1 on
    // the other node stays in use.
    doc.SetSelected(unit, true);  // the node being edited is skipped
    EXPECT_FALSE(IsNameInUse(doc, "U1", doc.Objects));
    EXPECT_FALSE(IsNameInUse(doc, "U1_Fan", doc.Objects));
    EXPECT_TRUE(IsNameInUse(doc, "P1", doc.ListOfGroup("Components")));
}

// Every compound class as the catalogue builds it: each sub-component of a
// new unit is a name in use, finds its unit, and the picker asked for its
// object type offers it (the pickers read the same two lists).
TEST(Pickers, SubComponentsOfEveryNewCompoundUnit) {
    int units = 0;
    for (const NodeClassInfo& info : NodeCatalog().All()) {
        TGraphDocument doc;
        // A new document for each class keeps names of earlier units out, so the exact one-item
        // lists below hold.
        TGraphNode* unit = InsertNodeAt(doc, {160, 160}, info.Name());
        if (!unit || unit->SubNameProps().empty()) continue;
        ++units;
        // IsNameInUse skips selected nodes, so a selection left by the insertion would make the
        // new unit's names look free.
        doc.ClearSelection();
        std::string types;
        ListComponentTypes(doc, types);
        for (size_t i = 0; i < unit->SubNameProps().size(); ++i) {
            const std::string& name = unit->SubName(i);
            const std::string& type = unit->SubIdfTypes()[i];
            SCOPED_TRACE(std::string(info.Name()) + " " + unit->SubNameProps()[i]);
            ASSERT_FALSE(name.empty());
            EXPECT_TRUE(IsNameInUse(doc, name, doc.Objects));
            EXPECT_EQ(doc.FindNodeByName(name), unit);
            // A part without an object type has no type filter to test; its name checks above
            // still apply.
            if (type.empty()) continue;
            Items combo;
            FillObjectNames(doc, doc.Objects, combo, type);
            // Exactly one item is expected, so this also fails if two parts of one unit share an
            // object type.
            EXPECT_EQ(combo, Items{name});
            const Items listed = Lines(types);
            EXPECT_NE(std::find(listed.begin(), listed.end(), type), listed.end());
        }
    }
    // Guards against a loop that passes by skipping: if insertion failed or the classes lost their
    // parts, the checks above would not run.
    EXPECT_GT(units, 30);
}

TEST(Pickers, MakeUniqueNameFillsGaps) {
    TGraphDocument doc;
    TSystemDataList& curves = doc.List(Group::Curves);
    EXPECT_EQ(MakeUniqueName("Curve_Quadratic", curves), "Curve_Quadratic1");
    AddSystem(doc, Group::Curves, "TCurve_Quadratic", "Curve_Quadratic1");
    TSystemData* three = AddSystem(doc, Group::Curves, "TCurve_Quadratic", "Curve_Quadratic3");
    // A name differing in letter case only is the same name to the engine.
    AddSystem(doc, Group::Curves, "TCurve_Linear", "curve_quadratic2");
    // Numbers are tried from 1 upwards and the first free one wins: 1 and 3 are taken exactly and
    // 2 in another letter case, so the result is 4. Once the third curve is renamed, 3 is free and
    // is chosen before 4.
    EXPECT_EQ(MakeUniqueName("Curve_Quadratic", curves), "Curve_Quadratic4");
    three->SetName("Renamed");
    EXPECT_EQ(MakeUniqueName("Curve_Quadratic", curves), "Curve_Quadratic3");
}

TEST(Pickers, NameFieldCheck) {
    TGraphDocument doc;
    AddSystem(doc, Group::Branches, "TBranch", "Br1");
    ListRef branches = doc.ListOfGroup("Branches");
    // Collects the message of each refusal. Of the next six checks four fail, so four texts are
    // expected, in call order; a check that passes adds none.
    platform::ui::ScopedScriptedDialogs scripted;
    EXPECT_TRUE(CheckNameField(doc, "Br2", branches));
    EXPECT_FALSE(CheckNameField(doc, "Br1", branches));
    // The last argument turns off the duplicate test, so the taken name Br1 is accepted.
    EXPECT_TRUE(CheckNameField(doc, "Br1", branches, false));
    EXPECT_FALSE(CheckNameField(doc, " ", branches));
    EXPECT_FALSE(CheckNameField(doc, "Br,3", branches));
    EXPECT_FALSE(CheckNameField(doc, "支路", branches));
    EXPECT_EQ(scripted.dialogs.Texts(),
              (Items{"The Name Has Already Existed", "The Name Can Not be Blank",
                     "The Name Can Not Contain \",\", \";\" or \"!\"",
                     "Chinese characters is not allowed"}));

    platform::ui::SetLanguage(platform::ui::Language::Chinese);
    // The shared messages are set again after each language change so that they follow it. English
    // is restored before the last checks because the language setting outlives this test's
    // document and would affect later tests.
    Editor().SetSharedMessages();
    EXPECT_FALSE(CheckNameField(doc, "", branches));
    EXPECT_FALSE(CheckNameField(doc, "Br1", branches));
    platform::ui::SetLanguage(platform::ui::Language::English);
    Editor().SetSharedMessages();
    // Indexes 4 and 5 follow the four English messages at 0 to 3.
    EXPECT_EQ(scripted.dialogs.Texts().at(4), "名称不能为空");
    EXPECT_EQ(scripted.dialogs.Texts().at(5), "此名称已存在");
}

TEST(Pickers, ImportChillerCurves) {
    auto excel = platform::workbook::Workbook::Open(CHILLER_DATASET);
    TGraphDocument doc;

    // The third argument picks the model's row and the fourth the curve: 1 and 2 give the CAPFT
    // and EIRFT curves, and 3 the quadratic EIRFPLR. The curve's name joins the model name to that
    // suffix.
    TSystemData* capft = ImportChillerCurves(doc, excel, 2, 1);
    ASSERT_NE(capft, nullptr);
    EXPECT_EQ(capft->ClassName(), "TCurve_Biquadratic");
    EXPECT_EQ(capft->Name(), "ModelA_CAPFT");  // trimmed
    EXPECT_EQ(capft->GetProp("Coeff1Constant"), "0.2578");
    EXPECT_EQ(capft->GetProp("Coeff3Xxx2"), "-0.000217");
    EXPECT_EQ(capft->GetProp("MinimumValueOfY"), "24");
    EXPECT_EQ(capft->GetProp("MaximumValueOfY"), " 35 ");  // untrimmed
    EXPECT_EQ(capft->GetProp("MinimumCurveOutput"), "");
    EXPECT_EQ(capft->GetProp("InputUnitTypeforY"), "Dimensionless");

    TSystemData* eirft = ImportChillerCurves(doc, excel, 2, 2);
    EXPECT_EQ(eirft->Name(), "ModelA_EIRFT");
    EXPECT_EQ(eirft->GetProp("Coeff6XxY"), "-0.00122");

    TSystemData* plr = ImportChillerCurves(doc, excel, 4, 3);
    EXPECT_EQ(plr->ClassName(), "TCurve_Quadratic");
    EXPECT_EQ(plr->Name(), "ModelC_EIRFPLR");
    EXPECT_EQ(plr->GetProp("MinimumValueOfX"), "0.25");
    EXPECT_EQ(plr->GetProp("MaximumValueOfX"), "1.5E-5");

    // A row without a model name adds nothing.
    EXPECT_EQ(ImportChillerCurves(doc, excel, 3, 1), nullptr);
    // Curve numbers end at 3, so 4 throws instead of returning null as a row without a model does.
    EXPECT_THROW(ImportChillerCurves(doc, excel, 2, 4), std::invalid_argument);

    const TSystemDataList& curves = doc.List(Group::Curves);
    // Three successful imports leave three curves in import order; neither the null result nor the
    // exception has added one.
    ASSERT_EQ(curves.Count(), 3);
    EXPECT_EQ(curves.GetItem(0), capft);
    EXPECT_EQ(curves.GetItem(2), plr);
}
