// The project file: writer layout, reader, round trips, annotation with the
// relation workbook and the refusals that keep a project intact.
#include "editor/core/project_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "editor/core/annotation.h"
#include "editor/core/editor_context.h"
#include "platform/ui/language.h"
#include "platform/xml/xml.h"
#include "tests/editor/core/project_rows.h"

namespace plenarium {
namespace {

using platform::xml::XmlDocument;
using platform::xml::XmlElement;
using testing::AddObject;
using testing::Join;
using testing::MakeNode;
using testing::Place;

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of the running test, removed with the fixture.
class TempFolder {
public:
    TempFolder()
        : dir_(fs::temp_directory_path() /
               ("project_file_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~TempFolder() { fs::remove_all(dir_); }
    fs::path operator/(const std::string& name) const { return dir_ / name; }

private:
    fs::path dir_;
};

std::unique_ptr<TGraphDocument> Reload(const std::string& text,
                                       std::vector<std::string>* warnings = nullptr) {
    XmlDocument xml = XmlDocument::LoadString(text);
    auto doc = std::make_unique<TGraphDocument>();
    ReadDocument(*doc, xml, warnings,
                 [](TGraphDocument& d, std::string_view cls, uint8_t mode, const NewNodeValues& v) {
                     return MakeNode(d, cls, mode, v);
                 });
    return doc;
}

const RelationWorkbook& AnnotationWorkbook() {
    static const RelationWorkbook wb = RelationWorkbook::Load(ANNOTATION_WORKBOOK);
    return wb;
}

const RelationWorkbook& GeneratedWorkbook() {
    static const RelationWorkbook wb = RelationWorkbook::Load(RELATION_WORKBOOK);
    return wb;
}

// A plant branch of two rows (a pump and a ground heat exchanger), a zone
// node with two zones fed by a zone splitter whose middle outlet is unlinked,
// and a mixer whose second inlet comes from a pump on no branch.
struct Fixture {
    TGraphDocument doc;
    TGraphNode* zone = nullptr;
    TGraphNode* splitter = nullptr;
    TGraphNode* mixer = nullptr;
    TGraphNode* ghx = nullptr;

    Fixture() {
        ghx = Place(doc, "TGroundHeatExchanger_Vertical", 32, 608);
        TDeviceData& g = *ghx->Data();
        for (int i = 0; i < PropCount(g); ++i) g.SetPropAt(i, "");
        for (int i = 0; i < 31; ++i) g.SetPropAt(i, "g" + std::to_string(i));
        g.SetProp("GroundHeatExchangerName", "GHX1");
        g.SetProp("GHEInletNode", "GHX1_In");
        g.SetProp("GHEOutletNode", "GHX1_Out");
        ghx->Text = "GHX1";

        zone = Place(doc, "TControlledZoneEquipConfiguration", 400, 32);
        zone->Data()->SetProp("ZoneGroupName", "ZG1");
        zone->Data()->SetProp("ZoneAirInletNodes", "ZG1_Supply");
        zone->Data()->ZoneNames = {"AB", "C"};
        zone->Text = "ZG1";

        TGraphNode* p1 = Place(doc, "TPump_ConstantSpeed", 32, 320);
        p1->Data()->SetProp("PumpName", "P1");
        p1->Data()->SetProp("InletNode", "P1_In");
        p1->Data()->SetProp("OutletNode", "P1_Out");
        p1->Text = "P1";
        TGraphNode* p2 = Place(doc, "TPump_ConstantSpeed", 32, 448);
        p2->Data()->SetProp("PumpName", "P2");
        p2->Data()->SetProp("InletNode", "P2_In");
        p2->Data()->SetProp("OutletNode", "P2_Out");
        p2->Text = "P2";

        splitter = Place(doc, "TZoneSplitter", 160, 32, 1, 3);
        splitter->Text = "SPL";
        splitter->Inlets[0].PortName = "SPL_In";
        mixer = Place(doc, "TMixer", 192, 320, 2, 1);
        mixer->Text = "MIX";
        mixer->Outlets[0].PortName = "MIX_Out";

        Join(doc, splitter, 0, zone, 0, "TAirLink");
        Join(doc, splitter, 2, zone, 1, "TAirLink");
        Join(doc, p1, 0, mixer, 0);
        TGraphLink* bent = Join(doc, p2, 0, mixer, 1);
        TPoint a = bent->Points.front(), b = bent->Points.back();
        bent->Points = {a, {a.X + 32, a.Y}, {a.X + 32, b.Y}, b};
        AttachLinksToPorts(doc);

        TSystemData* branch =
            AddObject(doc, "TBranch", "B1",
                      {"Pump:ConstantSpeed", "P1", "P1_In", "P1_Out", "Active",
                       "GroundHeatExchanger:Vertical", "GHX1", "GHX1_In", "GHX1_Out", "Passive"});
        branch->SetProp("MaximumBranchFlowRate", "0.5");
        AddObject(doc, "TPlantLoop", "Loop1");
        AddObject(doc, "TBranchList", "BL1", {"B1"});
    }
};

std::vector<std::string> ChildNames(XmlElement e) {
    std::vector<std::string> out;
    for (XmlElement c : e.Children()) out.push_back(c.Name());
    return out;
}

std::vector<std::string> FieldAttr(XmlElement e, std::string_view attr) {
    std::vector<std::string> out;
    for (XmlElement f : e.FindChildren("Field")) out.push_back(f.Attribute(attr));
    return out;
}

std::vector<std::string> FieldTexts(XmlElement e) {
    std::vector<std::string> out;
    for (XmlElement f : e.FindChildren("Field")) out.push_back(f.Text());
    return out;
}

XmlElement ElementOfType(XmlElement root, std::string_view group, std::string_view type) {
    for (XmlElement e : root.FindChild(group).Children())
        if (e.Attribute("Type") == type) return e;
    return {};
}

TEST(ProjectWriter, EmptyDocumentHasEveryGroupInOrderAndNothingElse) {
    TGraphDocument doc;
    XmlDocument xml = XmlDocument::LoadString(SaveDocumentToString(doc));
    std::vector<std::string> expected;
    for (Group g : AllGroups()) expected.emplace_back(GroupName(g));
    expected.push_back("Components");
    expected.push_back("Links");
    EXPECT_EQ(xml.Root().Name(), "EnergyPlusRoot");
    EXPECT_EQ(ChildNames(xml.Root()), expected);
    for (XmlElement g : xml.Root().Children()) EXPECT_EQ(g.ChildCount(), 0) << g.Name();
}

TEST(ProjectWriter, WritesElementsAndChildrenInTheLauncherOrder) {
    Fixture f;
    XmlDocument xml = XmlDocument::LoadString(SaveDocumentToString(f.doc));
    XmlElement root = xml.Root();

    XmlElement branch = ElementOfType(root, "Branches", "TBranch");
    EXPECT_EQ(FieldAttr(branch, "Name"),
              (std::vector<std::string>{"BranchName", "MaximumBranchFlowRate",
                                        "PressureDropCurveName", "ComType1", "ComName1",
                                        "InletNode1", "OutletNode1", "ControlType1", "ComType2",
                                        "ComName2", "InletNode2", "OutletNode2", "ControlType2"}));

    // Non-connectors first, then connectors, each in drawing order.
    XmlElement comps = root.FindChild("Components");
    std::vector<std::string> types;
    for (XmlElement e : comps.Children()) types.push_back(e.Name() + ":" + e.Attribute("Type"));
    EXPECT_EQ(types,
              (std::vector<std::string>{
                  "Component:TGroundHeatExchanger_Vertical",
                  "Component:TControlledZoneEquipConfiguration", "Component:TPump_ConstantSpeed",
                  "Component:TPump_ConstantSpeed", "Connector:TZoneSplitter", "Connector:TMixer"}));

    // The zone list is the zone node's fourth child.
    XmlElement zone = ElementOfType(root, "Components", "TControlledZoneEquipConfiguration");
    EXPECT_EQ(zone.Child(0).Name(), "Left");
    EXPECT_EQ(zone.Child(1).Name(), "Top");
    EXPECT_EQ(zone.Child(2).Name(), "LR");
    EXPECT_EQ(zone.Child(3).Name(), "ZoneNames");
    EXPECT_EQ(zone.Child(3).Text(), "AB,C");
    EXPECT_EQ(zone.Child(4).Attribute("Name"), "ZoneGroupName");

    XmlElement spl = ElementOfType(root, "Components", "TZoneSplitter");
    EXPECT_EQ(ChildNames(spl), (std::vector<std::string>{"Left", "Top", "InOutNum", "LR", "Field",
                                                         "Field", "Field", "Field", "Field"}));
    EXPECT_EQ(spl.FindChild("InOutNum").Attribute("OutNum"), "3");
    EXPECT_EQ(FieldAttr(spl, "Name"),
              (std::vector<std::string>{"Connector_Name", "Inlet_Node_Name", "Outlet_Node_Name",
                                        "Outlet_Node_Name", "Outlet_Node_Name"}));
    EXPECT_EQ(FieldTexts(spl),
              (std::vector<std::string>{"SPL", "SPL_In", "ZG1_Supply", "", "ZG1_Supply"}));

    // Branch names: the upstream pump of inlet 1 is on B1, that of inlet 2 on none.
    XmlElement mix = ElementOfType(root, "Components", "TMixer");
    EXPECT_EQ(FieldAttr(mix, "Name"),
              (std::vector<std::string>{"Connector_Name", "Outlet_Branch_Name", "Inlet_Branch_Name",
                                        "Inlet_Branch_Name"}));
    EXPECT_EQ(FieldTexts(mix), (std::vector<std::string>{"MIX", "", "B1", ""}));

    // Every property, empty ones included.
    XmlElement ghx = ElementOfType(root, "Components", "TGroundHeatExchanger_Vertical");
    EXPECT_EQ(ghx.FindChildren("Field").size(), 223u);

    XmlElement links = root.FindChild("Links");
    ASSERT_EQ(links.ChildCount(), 4);
    XmlElement bent = links.Child(3);
    EXPECT_EQ(bent.ChildText("MidPointNum"), "4");
    EXPECT_EQ(bent.FindChildren("Point").size(), 4u);
}

TEST(ProjectReader, SaveLoadSaveIsByteIdentical) {
    Fixture f;
    const std::string first = SaveDocumentToString(f.doc);
    std::vector<std::string> warnings;
    auto doc = Reload(first, &warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(SaveDocumentToString(*doc), first);

    // What the bytes do not show directly: the links found their ports again.
    int attached = 0;
    for (TGraphObject* o : doc->Objects)
        if (o->IsLink() && static_cast<TGraphLink*>(o)->Attached()) ++attached;
    EXPECT_EQ(attached, 4);
    TGraphNode* zone = doc->FindNodeByName("ZG1");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Data()->ZoneNames, (std::vector<std::string>{"AB", "C"}));
    EXPECT_EQ(zone->Text, "ZG1");
}

TEST(ProjectReader, SavedProjectFileReloadsAndSavesByteIdentical) {
    // The same fixture through the file functions and the generated workbook.
    Fixture f;
    TempFolder dir;
    std::vector<std::string> warnings;
    AnnotateAndSaveProject(f.doc, dir / "first.xml", GeneratedWorkbook(), true, &warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    auto loaded = LoadProjectDocument(dir / "first.xml", GeneratedWorkbook(), &warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    AnnotateAndSaveProject(*loaded, dir / "second.xml", GeneratedWorkbook(), true);
    EXPECT_EQ(Slurp(dir / "second.xml"), Slurp(dir / "first.xml"));
    EXPECT_EQ(SaveDocumentToString(*loaded), SaveDocumentToString(f.doc));
}

// The vertical ground heat exchanger through the annotated project file: a
// gap in the g-function pairs and a cleared reference ratio come back as they
// were. Files written when its Fields stopped at the first empty value from
// the reference ratio on still load, the missing properties at their defaults.
TEST(ProjectReader, GroundHeatExchangerKeepsEveryPairOldFilesLoad) {
    constexpr int kRatio = 21;  // GFunctionReferenceRatio, where the old cut began
    struct Case {
        const char* ratio;
        std::vector<std::pair<const char*, const char*>> pairs;  // from pair 1; "" = empty
    };
    const Case cases[] = {
        {"0.001",
         {{"-15.2", "-0.3"}, {"-14.0", "0.1"}, {"-13.1", "0.5"}, {"", ""}, {"-11", "1.2"}}},
        {"", {{"-15.2", "-0.3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("ratio '") + c.ratio + "'");
        TGraphDocument doc;
        TGraphNode* ghx = Place(doc, "TGroundHeatExchanger_Vertical", 32, 32);
        TDeviceData& data = *ghx->Data();
        data.SetProp("GroundHeatExchangerName", "GHX1");
        ghx->Text = "GHX1";
        data.SetProp("GFunctionReferenceRatio", c.ratio);
        data.SetProp("NumberofdatapairsoftheGfunction", std::to_string(c.pairs.size()));
        for (size_t i = 0; i < c.pairs.size(); ++i) {
            data.SetProp("LnValue" + std::to_string(i + 1), c.pairs[i].first);
            data.SetProp("GValue" + std::to_string(i + 1), c.pairs[i].second);
        }
        std::vector<std::string> saved;
        for (int i = 0; i < PropCount(data); ++i) saved.push_back(data.PropAt(i));

        TempFolder dir;
        AnnotateAndSaveProject(doc, dir / "new.xml", GeneratedWorkbook(), true);
        auto loaded = LoadProjectDocument(dir / "new.xml", GeneratedWorkbook());
        ASSERT_EQ(loaded->Objects.Count(), 1);
        const TDeviceData& back = *static_cast<TGraphNode*>(loaded->Objects.Items(0))->Data();
        for (int i = 0; i < PropCount(back); ++i)
            EXPECT_EQ(back.PropAt(i), saved[i]) << back.Info().props[i].name;

        // The same file as the old writer cut it.
        XmlDocument old = XmlDocument::LoadFile((dir / "new.xml").string());
        XmlElement e = ElementOfType(old.Root(), "Components", "TGroundHeatExchanger_Vertical");
        std::vector<XmlElement> fields = e.FindChildren("Field");
        size_t cut = kRatio;
        while (cut < fields.size() && !fields[cut].Text().empty()) ++cut;
        for (size_t i = cut; i < fields.size(); ++i) e.RemoveChild(fields[i]);
        old.SaveFile((dir / "old.xml").string());
        auto reloaded = LoadProjectDocument(dir / "old.xml", GeneratedWorkbook());
        const TDeviceData& got = *static_cast<TGraphNode*>(reloaded->Objects.Items(0))->Data();
        for (int i = 0; i < PropCount(got); ++i) {
            const std::string& name = got.Info().props[i].name;
            const std::string expected =
                static_cast<size_t>(i) < cut ? saved[i] : got.Info().props[i].defaultText;
            EXPECT_EQ(got.PropAt(i), expected) << name;
        }
    }
}

// Older files kept a terminal's copies apart, and a link wrote only its
// port's name: on load the name its form copies from wins over stale copies,
// whichever comes last; a copy stands where that name is empty.
TEST(ProjectReader, SharedValuesTakeTheTextOfTheirLeadingName) {
    struct Case {
        const char* cls;
        std::vector<std::pair<const char*, const char*>> stored;  // in the file
        std::vector<std::pair<const char*, const char*>> loaded;
    };
    const Case cases[] = {
        {"TSingleDuct_VAV_Reheat_CoilHW",
         {{"CoilAirOutletNode", "Zone_In"},
          {"UnitAirOutletNode", "Old"},
          {"AirDistUnitOutletNodeName", "Old"},
          {"CoilName", "Coil"},
          {"NameOfReheatComponent", "OldCoil"},
          {"NameOfSystem", "Box"},
          {"ComponentName1", "OldBox"}},
         {{"UnitAirOutletNode", "Zone_In"},
          {"AirDistUnitOutletNodeName", "Zone_In"},
          {"NameOfReheatComponent", "Coil"},
          {"ComponentName1", "Box"}}},
        {"TSingleDuct_VAV_Reheat_CoilHE",
         {{"HeatingCoilAirOutletNode", "Zone_In"}, {"AirDistUnitOutletNodeName", "Old"}},
         {{"UnitAirOutletNode", "Zone_In"}, {"AirDistUnitOutletNodeName", "Zone_In"}}},
        {"TSingleDuct_VAV_NoReheat",
         {{"UnitAirOutletNode", "Zone_In"}, {"AirDistUnitOutletNodeName", "Old"}},
         {{"AirDistUnitOutletNodeName", "Zone_In"}}},
        {"TSingleDuct_VAV_NoReheat",
         {{"UnitAirOutletNode", ""}, {"AirDistUnitOutletNodeName", "Kept"}},
         {{"UnitAirOutletNode", "Kept"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        TGraphDocument doc;
        Place(doc, c.cls, 32, 32);
        XmlDocument xml = XmlDocument::LoadString(SaveDocumentToString(doc));
        XmlElement e = ElementOfType(xml.Root(), "Components", c.cls);
        for (XmlElement f : e.FindChildren("Field"))
            for (const auto& [name, text] : c.stored)
                if (f.AttributeView("Name") == name) f.SetText(text);
        auto loaded = LoadDocumentFromString(xml.ToString());
        const TDeviceData& back = *static_cast<TGraphNode*>(loaded->Objects.Items(0))->Data();
        for (const auto& [name, text] : c.loaded) EXPECT_EQ(back.GetProp(name), text) << name;
    }
}

TEST(ProjectReader, PlenumsKeepTheirZoneAndZoneNode) {
    TGraphDocument doc;
    TGraphNode* supply = Place(doc, "TZoneSupplyPlenum", 160, 32, 1, 2);
    supply->Text = "SP";
    supply->ZoneName = "Plenum Zone";
    supply->ZoneNodeName = "SP_ZoneNode";
    supply->Inlets[0].PortName = "SP_In";
    TGraphNode* ret = Place(doc, "TZoneReturnPlenum", 320, 32, 2, 1);
    ret->Text = "RP";
    ret->ZoneName = "Attic";
    ret->ZoneNodeName = "RP_ZoneNode";
    ret->Outlets[0].PortName = "RP_Out";

    XmlDocument xml = XmlDocument::LoadString(SaveDocumentToString(doc));
    XmlElement sp = ElementOfType(xml.Root(), "Components", "TZoneSupplyPlenum");
    EXPECT_EQ(
        FieldAttr(sp, "Name"),
        (std::vector<std::string>{"Connector_Name", "ZoneName", "ZoneNodeName", "Inlet_Node_Name",
                                  "Outlet_Node_Name", "Outlet_Node_Name"}));
    EXPECT_EQ(FieldTexts(sp),
              (std::vector<std::string>{"SP", "Plenum Zone", "SP_ZoneNode", "SP_In", "", ""}));
    XmlElement rp = ElementOfType(xml.Root(), "Components", "TZoneReturnPlenum");
    EXPECT_EQ(FieldAttr(rp, "Name"),
              (std::vector<std::string>{"Connector_Name", "ZoneName", "ZoneNodeName",
                                        "Outlet_Node_Name", "Inlet_Node_Name", "Inlet_Node_Name"}));
    EXPECT_EQ(FieldTexts(rp),
              (std::vector<std::string>{"RP", "Attic", "RP_ZoneNode", "RP_Out", "", ""}));

    // Through the workbook: the engine's field names in the file, the values back.
    TempFolder dir;
    AnnotateAndSaveProject(doc, dir / "p.xml", GeneratedWorkbook(), true);
    XmlDocument saved = XmlDocument::LoadFile((dir / "p.xml").string());
    EXPECT_EQ(FieldAttr(ElementOfType(saved.Root(), "Components", "TZoneReturnPlenum"), "Name"),
              (std::vector<std::string>{"Name", "Zone Name", "Zone Node Name", "Outlet Node Name",
                                        "Inlet 1 Node Name", "Inlet 2 Node Name"}));
    auto loaded = LoadProjectDocument(dir / "p.xml", GeneratedWorkbook());
    ASSERT_EQ(loaded->Objects.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TGraphNode* want = i == 0 ? supply : ret;
        const auto* got = static_cast<const TGraphNode*>(loaded->Objects.Items(i));
        EXPECT_EQ(got->Text, want->Text);
        EXPECT_EQ(got->ZoneName, want->ZoneName);
        EXPECT_EQ(got->ZoneNodeName, want->ZoneNodeName);
    }
    EXPECT_EQ(SaveDocumentToString(*loaded), SaveDocumentToString(doc));
}

// Units linked into the inlets of a return plenum or a zone mixer keep their
// own node names: each inlet is written with the node of the unit linked to
// it, a second unit's beside the first's.
TEST(ProjectWriter, AConnectorsInletsNameTheNodeOfEachUnitLinkedToThem) {
    for (const char* cls : {"TZoneReturnPlenum", "TZoneMixer"}) {
        SCOPED_TRACE(cls);
        TGraphDocument doc;
        TGraphNode* c = Place(doc, cls, 320, 32, 3, 1);
        c->Text = "C";
        std::vector<std::string> nodes;
        for (int k = 0; k < 2; ++k) {
            TGraphNode* unit = InsertNodeAt(doc, {0, 160 * k}, "TCoil_Electric_Heating");
            ASSERT_NE(LinkPorts(doc, unit, 0, c, k, {}), nullptr);
            nodes.push_back(unit->PortNodeName(unit->Outlets[0]));
            EXPECT_EQ(nodes.back(), unit->DataName() + "_CoilAirOutletNode");
        }
        XmlDocument xml = XmlDocument::LoadString(SaveDocumentToString(doc));
        const std::vector<std::string> texts =
            FieldTexts(ElementOfType(xml.Root(), "Components", cls));
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
                  (std::vector<std::string>{nodes[0], nodes[1], ""}));
    }
}

TEST(ProjectReader, ZoneNamesSplitAtEveryComma) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"AB,C", {"AB", "C"}}, {"A,B,C", {"A", "B", "C"}}, {"", {}}};
    for (const auto& [text, zones] : cases) {
        const std::string xml =
            "<EnergyPlusRoot><Components><Component Type='TControlledZoneEquipConfiguration'>"
            "<Left>0</Left><Top>0</Top><LR>1</LR><ZoneNames>" +
            text + "</ZoneNames></Component></Components></EnergyPlusRoot>";
        auto doc = Reload(xml);
        ASSERT_EQ(doc->Objects.Count(), 1);
        EXPECT_EQ(static_cast<TGraphNode*>(doc->Objects.Items(0))->Data()->ZoneNames, zones)
            << text;
    }
}

// Turned nodes come back turned with their links: the pipes in their four
// directions, the classes that mirror themselves while constructed (water
// heater, water-use connections) and ones the reader mirrors afterwards.
TEST(ProjectReader, TurnedNodesKeepTheirPortsAndLinks) {
    struct Case {
        const char* cls;
        int lr;
        const char* partner;  // linked to the node's first outlet and first inlet
    };
    const Case cases[] = {
        {"TPipe_Adiabatic", 0, "TPump_ConstantSpeed"},
        {"TPipe_Indoor", 2, "TPump_ConstantSpeed"},
        {"TPipe_Underground", 3, "TPump_ConstantSpeed"},
        {"TDuct", 3, "TDuct"},
        {"TWaterHeater_Mixed", 2, "TPipe_Adiabatic"},
        {"TWaterUse_Connections", 2, "TPipe_Adiabatic"},
        {"TFanCoilUnit_4Pipe_FanVar", 2, "TDuct"},
        {"TChiller_Absorption_Indirect", 2, "TPipe_Adiabatic"},
        {"TLowTempRadiantSystem_Hydronic", 2, "TPipe_Adiabatic"},
    };
    // Nodes first, then links, as the reader finds them.
    TGraphDocument doc;
    std::vector<std::array<TGraphNode*, 3>> rows;
    int top = 64;
    for (const Case& c : cases) {
        TGraphNode* node = Place(doc, c.cls, 320, top);
        node->SetLR(c.lr);
        rows.push_back({Place(doc, c.partner, 32, top), node, Place(doc, c.partner, 640, top)});
        top += 160;
    }
    for (const auto& [up, node, down] : rows) {
        Join(doc, up, 0, node, 0);
        Join(doc, node, 0, down, 0);
    }
    AttachLinksToPorts(doc);

    auto ports = [](const TGraphDocument& d) {
        std::vector<std::string> out;
        for (TGraphObject* o : d.Objects) {
            if (o->IsLink()) {
                auto* l = static_cast<TGraphLink*>(o);
                out.push_back(std::string(l->Attached() ? "attached " : "loose ") +
                              (l->FromNode ? l->FromNode->ClassName() : "") + " > " +
                              (l->ToNode ? l->ToNode->ClassName() : ""));
                continue;
            }
            auto* n = static_cast<TGraphNode*>(o);
            std::string s = n->ClassName() + " LR " + std::to_string(n->LR);
            for (const TNode& p : n->Inlets)
                s += " in " + std::to_string(p.X) + "," + std::to_string(p.Y);
            for (const TNode& p : n->Outlets)
                s += " out " + std::to_string(p.X) + "," + std::to_string(p.Y);
            out.push_back(s);
        }
        return out;
    };
    const std::vector<std::string> before = ports(doc);
    for (const std::string& s : before) EXPECT_EQ(s.find("loose"), std::string::npos) << s;
    auto loaded = Reload(SaveDocumentToString(doc));
    EXPECT_EQ(ports(*loaded), before);
}

// The groups may come in any order: links read before the nodes they join,
// or a node after the first link, still attach to their ports.
TEST(ProjectReader, LinksAttachWhateverTheOrderOfNodesAndLinks) {
    TGraphDocument doc;
    TGraphNode* pump = Place(doc, "TPump_ConstantSpeed", 32, 64);
    TGraphNode* pipe = Place(doc, "TPipe_Adiabatic", 320, 64);
    TGraphNode* last = Place(doc, "TPipe_Adiabatic", 640, 64);
    Join(doc, pump, 0, pipe, 0);
    Join(doc, pipe, 0, last, 0);
    const std::string saved = SaveDocumentToString(doc);
    const size_t comps = saved.find("<Components>");
    const size_t links = saved.find("<Links>");
    const size_t linksEnd = saved.find("</Links>") + std::string("</Links>").size();
    ASSERT_NE(comps, std::string::npos);
    ASSERT_LT(comps, links);
    const std::string linksGroup = saved.substr(links, linksEnd - links);
    // The links group before the components, and a components group split
    // around the links (the last pipe after them).
    const size_t lastPipe = saved.rfind("<Component Type=\"TPipe_Adiabatic\"", links);
    ASSERT_NE(lastPipe, std::string::npos);
    const std::string firstNodes = saved.substr(comps, lastPipe - comps) + "</Components>";
    const std::string lastNode = "<Components>" +
                                 saved.substr(lastPipe, saved.find("</Components>") - lastPipe) +
                                 "</Components>";
    for (const std::string& body :
         {linksGroup + firstNodes + lastNode, firstNodes + linksGroup + lastNode}) {
        const std::string text = saved.substr(0, comps) + body + saved.substr(linksEnd);
        auto loaded = Reload(text);
        int attached = 0;
        for (TGraphObject* o : loaded->Objects)
            if (o->IsLink() && static_cast<TGraphLink*>(o)->Attached()) ++attached;
        EXPECT_EQ(attached, 2) << body;
        for (TGraphObject* o : loaded->Objects) {
            if (o->IsLink()) continue;
            auto* n = static_cast<TGraphNode*>(o);
            for (const TNode& p : n->Inlets)
                if (p.Link) { EXPECT_EQ(p.Link->ToNode, n) << body; }
            for (const TNode& p : n->Outlets)
                if (p.Link) { EXPECT_EQ(p.Link->FromNode, n) << body; }
        }
    }
}

TEST(ProjectReader, GroupsInAnyOrderOrMissingLoad) {
    auto doc = Reload(
        "<EnergyPlusRoot><Loops><Object Type='tplantloop'><Field Name='LOOPNAME'>L</Field>"
        "</Object></Loops><Branches><Object Type='TBranch'><Field Name='BranchName'>B</Field>"
        "<Field Name='MaximumBranchFlowRate'/><Field Name='PressureDropCurveName'/>"
        "<Field Name='x'>T</Field><Field Name='y'>N</Field></Object></Branches></EnergyPlusRoot>");
    ASSERT_EQ(doc->List(Group::Loops).Count(), 1);
    EXPECT_EQ(doc->List(Group::Loops).GetItem(0)->Name(), "L");
    // Cells are taken in order whatever their names.
    EXPECT_EQ(doc->List(Group::Branches).GetItem(0)->Cells, (std::vector<std::string>{"T", "N"}));
}

TEST(ProjectReader, LinkPointsAreCountedNotEndedByZero) {
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "<Point X='" + std::to_string(10 * i) + "' Y='5'/>";
    std::vector<std::string> warnings;
    auto doc = Reload(
        "<EnergyPlusRoot><Links>"
        "<Object Type='TGraphLink'><Point X='16' Y='16'/><Point X='48' Y='16'/>"
        "<Point X='0' Y='32'/></Object>"
        "<Object Type='TGraphLink'>" +
            twelve +
            "</Object>"
            "<Object Type='TAirLink'><Point X='16' Y='16'/></Object>"
            "</Links></EnergyPlusRoot>",
        &warnings);
    ASSERT_EQ(doc->Objects.Count(), 2);
    EXPECT_EQ(static_cast<TGraphLink*>(doc->Objects.Items(0))->Points.size(), 3u);
    EXPECT_EQ(static_cast<TGraphLink*>(doc->Objects.Items(1))->Points.size(), 11u);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("12 points"), std::string::npos);
    EXPECT_NE(warnings[1].find("fewer than 2"), std::string::npos);
}

// Each reason in both languages of the messages.
TEST(ProjectReader, RefusesBrokenFilesWithAMessage) {
    const std::string comp = "<Component Type='TControlledZoneEquipConfiguration'>";
    struct Case {
        std::string xml;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {"<Project/>", "not a valid E+ File", "这不是一个合法的E+文件"},
        {"<EnergyPlusRoot><Loops><Object Type='TNoSuchClass'/></Loops></EnergyPlusRoot>",
         "Class TNoSuchClass not found", "类TNoSuchClass不存在"},
        {"<EnergyPlusRoot><Loops><Object Type='TPlantLoop'><Field Name='Nope'>x</Field>"
         "</Object></Loops></EnergyPlusRoot>",
         "Property Nope does not exist", "属性Nope不存在"},
        {"<EnergyPlusRoot><Components>" + comp +
             "<Left>1x</Left><Top>0</Top><LR>1</LR></Component></Components></EnergyPlusRoot>",
         "not a valid integer", "“1x”不是有效的整数值（TControlledZoneEquipConfiguration的Left）"},
        {"<EnergyPlusRoot><Components>" + comp +
             "<Left>0</Left><Top>0</Top><Field Name='ZoneGroupName'>Z</Field><LR>1</LR>"
             "</Component></Components></EnergyPlusRoot>",
         "Field before LR", "在LR之前有Field"},
        {"<EnergyPlusRoot><Components>" + comp +
             "<Top>0</Top><LR>1</LR></Component></Components></EnergyPlusRoot>",
         "no Left or Top", "在LR之前没有Left或Top"},
        {"<EnergyPlusRoot><Components>" + comp +
             "<Left>0</Left><Top>0</Top></Component></Components></EnergyPlusRoot>",
         "has no LR", "部件TControlledZoneEquipConfiguration没有LR"},
        {"<EnergyPlusRoot><Components><Connector Type='TZoneMixer'><Left>0</Left><Top>0</Top>"
         "<InOutNum InNum='-1' OutNum='1'/><LR>0</LR></Connector></Components></EnergyPlusRoot>",
         "InNum -1", "连接件TZoneMixer的InNum为-1（允许1到150）"},
        {"<EnergyPlusRoot><Components><Connector Type='TZoneMixer'><Left>0</Left><Top>0</Top>"
         "<InOutNum InNum='100000' OutNum='1'/><LR>0</LR></Connector></Components>"
         "</EnergyPlusRoot>",
         "InNum 100000", "InNum为100000"},
        {"<EnergyPlusRoot><Components><Connector Type='TZoneMixer'><Left>0</Left><Top>0</Top>"
         "<LR>0</LR></Connector></Components></EnergyPlusRoot>",
         "InOutNum", "连接件TZoneMixer缺少Left、Top、LR或InOutNum"},
    };
    for (const platform::ui::Language language :
         {platform::ui::Language::English, platform::ui::Language::Chinese}) {
        platform::ui::SetLanguage(language);
        Editor().SetSharedMessages();
        const bool chinese = language == platform::ui::Language::Chinese;
        for (const Case& c : cases) {
            const std::string expected = chinese ? c.chinese : c.english;
            try {
                Reload(c.xml);
                ADD_FAILURE() << "accepted: " << c.xml;
            } catch (const ProjectFileError& e) {
                EXPECT_NE(e.Text(chinese).find(expected), std::string::npos)
                    << e.Text(chinese) << " / expected " << expected;
            }
        }
    }
    platform::ui::SetLanguage(platform::ui::Language::English);
    Editor().SetSharedMessages();
}

// The single side keeps its one port whatever is stored; a multi side of 0
// ports, which older files may hold, loads with one port and a warning.
TEST(ProjectReader, ConnectorCountsOfTheSingleSideOrZeroStillLoad) {
    struct Case {
        const char* cls;
        const char* in;
        const char* out;
        int inNum, outNum;
        bool warned;
    };
    const Case cases[] = {
        {"TMixer", "2", "3", 2, 1, false},
        {"TZoneMixer", "3", "0", 3, 1, false},
        {"TMySplitter", "0", "3", 1, 3, false},
        {"TZoneSupplyPlenum", "100000", "2", 1, 2, false},
        {"TZoneReturnPlenum", "0", "1", 1, 1, true},
        {"TZoneSplitter", "1", "0", 1, 1, true},
        {"TZoneSplitter", "1", "150", 1, 150, false},  // as many as its form's list holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        std::vector<std::string> warnings;
        auto doc = Reload(std::string("<EnergyPlusRoot><Components><Connector Type='") + c.cls +
                              "'><Left>32</Left><Top>32</Top><InOutNum InNum='" + c.in +
                              "' OutNum='" + c.out +
                              "'/><LR>1</LR><Field Name='Connector_Name'>C</Field></Connector>"
                              "</Components></EnergyPlusRoot>",
                          &warnings);
        ASSERT_EQ(doc->Objects.Count(), 1);
        const auto* node = static_cast<const TGraphNode*>(doc->Objects.Items(0));
        EXPECT_EQ(node->InNum(), c.inNum);
        EXPECT_EQ(node->OutNum(), c.outNum);
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u);
    }
}

// The reader finds classes letter case aside: a connector or a link whose
// type is written in other case loads as its class, with what it holds
// (the whole project was refused as naming no component class).
TEST(ProjectReader, ConnectorsAndLinksTypedInOtherLetterCaseLoad) {
    auto doc = Reload(
        "<EnergyPlusRoot><Components>"
        "<Connector Type='TZONERETURNPLENUM'><Left>320</Left><Top>32</Top>"
        "<InOutNum InNum='2' OutNum='1'/><LR>1</LR><Field Name='Connector_Name'>RP</Field>"
        "<Field Name='ZoneName'>Attic</Field><Field Name='ZoneNodeName'>RP_ZoneNode</Field>"
        "<Field Name='Outlet_Node_Name'>RP_Out</Field></Connector>"
        "<Connector Type='tmixer'><Left>160</Left><Top>160</Top>"
        "<InOutNum InNum='3' OutNum='2'/><LR>0</LR><Field Name='Connector_Name'>M</Field>"
        "</Connector>"
        "<Object Type='tairlink'><MidPointNum>2</MidPointNum><Point X='0' Y='0'/>"
        "<Point X='16' Y='0'/></Object>"
        "</Components></EnergyPlusRoot>");
    ASSERT_EQ(doc->Objects.Count(), 3);
    const auto* plenum = static_cast<const TGraphNode*>(doc->Objects.Items(0));
    EXPECT_EQ(plenum->ClassName(), "TZoneReturnPlenum");
    EXPECT_EQ(plenum->ZoneName, "Attic");
    EXPECT_EQ(plenum->ZoneNodeName, "RP_ZoneNode");
    EXPECT_EQ(plenum->Outlets[0].PortName, "RP_Out");
    const auto* mixer = static_cast<const TGraphNode*>(doc->Objects.Items(1));
    EXPECT_EQ(mixer->ClassName(), "TMixer");
    EXPECT_EQ(mixer->InNum(), 3);
    EXPECT_EQ(mixer->OutNum(), 1);
    EXPECT_EQ(doc->Objects.Items(2)->ClassName(), "TAirLink");

    // Through a saved file, its Fields under the engine's names.
    TempFolder dir;
    AnnotateAndSaveProject(*doc, dir / "p.xml", GeneratedWorkbook(), true);
    std::string text = Slurp(dir / "p.xml");
    text.replace(text.find("TZoneReturnPlenum"), 17, "tzonereturnplenum");
    { std::ofstream(dir / "case.xml", std::ios::binary) << text; }
    auto loaded = LoadProjectDocument(dir / "case.xml", GeneratedWorkbook());
    ASSERT_EQ(loaded->Objects.Count(), 3);
    const auto* again = static_cast<const TGraphNode*>(loaded->Objects.Items(0));
    EXPECT_EQ(again->ClassName(), "TZoneReturnPlenum");
    EXPECT_EQ(again->ZoneName, "Attic");
    EXPECT_EQ(again->Outlets[0].PortName, "RP_Out");
}

TEST(ProjectReader, AnInvalidRootIsReportedInTheEditorsLanguage) {
    const platform::ui::Language previous = platform::ui::CurrentLanguage();
    platform::ui::SetLanguage(platform::ui::Language::Chinese);
    Editor().SetSharedMessages();
    std::string shown;
    try {
        Reload("<Project/>");
    } catch (const ProjectFileError& e) {
        shown = e.what();
    }
    platform::ui::SetLanguage(previous);
    Editor().SetSharedMessages();
    EXPECT_EQ(shown, "这不是一个合法的E+文件");
}

TEST(ProjectReader, PositionsOutsideTheCanvasAreMovedInsideWithAWarning) {
    // Hand-made extremes once overflowed the arithmetic of node placement.
    XmlDocument xml = XmlDocument::LoadString(
        "<EnergyPlusRoot><Components>"
        "<Component Type='TBoiler_Simple'><Left>2147483647</Left><Top>-2147483648</Top>"
        "<LR>1</LR></Component>"
        "<Connector Type='TMixer'><Left>-5</Left><Top>2147483600</Top>"
        "<InOutNum InNum='2' OutNum='1'/><LR>0</LR></Connector></Components>"
        "<Links><Object Type='TGraphLink'><Point X='2147483647' Y='16'/>"
        "<Point X='-2147483648' Y='16'/></Object></Links></EnergyPlusRoot>");
    TGraphDocument doc;
    std::vector<std::string> warnings;
    ReadDocument(doc, xml, &warnings);
    ASSERT_EQ(doc.Objects.Count(), 3);
    auto* boiler = static_cast<TGraphNode*>(doc.Objects.Items(0));
    auto* mixer = static_cast<TGraphNode*>(doc.Objects.Items(1));
    EXPECT_EQ(boiler->Left, kMaxCoordinate);
    EXPECT_EQ(boiler->Top, 0);
    EXPECT_EQ(mixer->Left, 0);
    EXPECT_EQ(mixer->Top, kMaxCoordinate);
    // The ports lie beside their node, not wrapped round to the far side.
    for (const TGraphNode* n : {boiler, mixer})
        for (const auto* ports : {&n->Inlets, &n->Outlets})
            for (const TNode& p : *ports) {
                EXPECT_LE(std::abs(p.X - n->Left), 256);
                EXPECT_LE(std::abs(p.Y - n->Top), 256);
            }
    const auto& points = static_cast<TGraphLink*>(doc.Objects.Items(2))->Points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].X, kMaxCoordinate);
    EXPECT_EQ(points[1].X, 0);
    ASSERT_EQ(warnings.size(), 6u);
    EXPECT_EQ(warnings[0],
              "TBoiler_Simple: Left 2147483647 lies outside the drawing (0 to 100000) and was "
              "set to 100000");
}

TEST(ProjectReader, SkipsPlaceholderComponentsWithAWarning) {
    std::vector<std::string> warnings;
    auto doc = Reload(
        "<EnergyPlusRoot><Components><Component Type='THeatExchanger_Plate'>"
        "<Left>0</Left><Top>0</Top><LR>1</LR><Field Name='X'>1</Field></Component>"
        "</Components></EnergyPlusRoot>",
        &warnings);
    EXPECT_EQ(doc->Objects.Count(), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("THeatExchanger_Plate"), std::string::npos);
}

TEST(ProjectReader, BranchNameOfPortIsEmptyForAConnectorNeighbour) {
    TGraphDocument doc;
    TGraphNode* split = Place(doc, "TMySplitter", 32, 32, 1, 2);
    TGraphNode* mix = Place(doc, "TMixer", 160, 32, 2, 1);
    Join(doc, split, 0, mix, 0);
    AttachLinksToPorts(doc);
    AddObject(doc, "TBranch", "B", {"T", "", "", "", ""});  // a blank cell matches nothing
    EXPECT_EQ(BranchNameOfPort(doc, *mix, 0, true), "");
    EXPECT_EQ(BranchNameOfPort(doc, *split, 0, false), "");
    EXPECT_EQ(BranchNameOfPort(doc, *mix, 7, true), "");
}

// ---- with the relation workbook ----

// The fixture without pumps and ground heat exchanger (not in the small
// workbook), with a pipe before the zone node that the workbook lacks.
void GoldenDocument(TGraphDocument& doc) {
    TGraphNode* pipe = Place(doc, "TPipe_Adiabatic", 32, 200);
    pipe->Data()->SetProp("Name", "Pipe1");
    TGraphNode* zone = Place(doc, "TControlledZoneEquipConfiguration", 400, 32);
    zone->Data()->SetProp("ZoneGroupName", "ZG1");
    zone->Data()->SetProp("ZoneEquipmentListName", "ZG1_Equipment");
    zone->Data()->SetProp("ZoneAirInletNodes", "ZG1_Supply");
    zone->Data()->ZoneNames = {"AB", "C"};
    TGraphNode* spl = Place(doc, "TZoneSplitter", 160, 32, 1, 3, true);
    spl->Text = "SPL";
    spl->Inlets[0].PortName = "SPL_In";
    TGraphNode* mix = Place(doc, "TMixer", 192, 320, 2, 1, true);
    mix->Text = "MIX";
    Join(doc, spl, 0, zone, 0, "TAirLink");
    AttachLinksToPorts(doc);
    AddObject(doc, "TPlantLoop", "Loop1");
    AddObject(doc, "TBranch", "B1",
              {"Pump:ConstantSpeed", "P1", "P1_In", "P1_Out", "Active", "Pipe:Adiabatic", "Pipe1",
               "Pipe1_In", "Pipe1_Out", "Passive"});
}

TEST(ProjectAnnotation, MatchesTheGoldenFile) {
    TGraphDocument doc;
    GoldenDocument(doc);
    doc.Modified = true;
    TempFolder dir;
    const fs::path file = dir / "golden.xml";
    std::vector<std::string> warnings;
    AnnotateAndSaveProject(doc, file, AnnotationWorkbook(), false, &warnings);
    EXPECT_FALSE(doc.Modified);
    const std::string golden = Slurp(PROJECT_FIXTURES "/annotated_project.xml");
    EXPECT_EQ(Slurp(file), golden);
    // The pipe and the loop are saved without annotation; the objects after
    // them in their groups are annotated. Links are not reported.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("TPlantLoop \"Loop1\""), std::string::npos);
    EXPECT_NE(warnings[1].find("TPipe_Adiabatic \"Pipe1\""), std::string::npos);
}

TEST(ProjectAnnotation, SaveAddsZoneGroupsAndSaveAsDoesNot) {
    TGraphDocument doc;
    GoldenDocument(doc);
    TempFolder dir;
    AnnotateAndSaveProject(doc, dir / "save.xml", AnnotationWorkbook(), true);
    AnnotateAndSaveProject(doc, dir / "saveas.xml", AnnotationWorkbook(), false);
    EXPECT_NE(Slurp(dir / "save.xml").find("BelongedGroup"), std::string::npos);
    EXPECT_EQ(Slurp(dir / "saveas.xml").find("BelongedGroup"), std::string::npos);
    XmlDocument xml = XmlDocument::LoadFile((dir / "save.xml").string());
    EXPECT_EQ(ElementOfType(xml.Root(), "Components", "TControlledZoneEquipConfiguration")
                  .Attribute("BelongedGroup"),
              "ZG1");
    EXPECT_EQ(ElementOfType(xml.Root(), "Components", "TZoneSplitter").Attribute("BelongedGroup"),
              "N,N,N");
}

TEST(ProjectAnnotation, ASheetShorterThanTheFieldsRefusesTheSave) {
    TGraphDocument doc;
    TGraphNode* spl = Place(doc, "TZoneSplitter", 160, 32, 1, 4);  // the sheet has 3 outlets
    spl->Text = "SPL";
    doc.Modified = true;
    TempFolder dir;
    const fs::path file = dir / "project.xml";
    { std::ofstream(file, std::ios::binary) << "old content"; }
    try {
        AnnotateAndSaveProject(doc, file, AnnotationWorkbook(), true);
        ADD_FAILURE() << "saved";
    } catch (const ProjectFileError& e) {
        EXPECT_NE(std::string(e.what()).find("ZoneSplitter"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(Slurp(file), "old content");
    EXPECT_TRUE(doc.Modified);
}

TEST(ProjectAnnotation, LoadRestoresPropertyNamesAndReportsTheFileOnError) {
    // The zone node has a real node row, so the whole file path runs.
    TGraphDocument doc;
    TGraphNode* zone = Place(doc, "TControlledZoneEquipConfiguration", 400, 32);
    zone->Data()->SetProp("ZoneGroupName", "ZG1");
    zone->Data()->SetProp("ZoneReturnAirNodeName", "ZG1_Return");
    zone->Data()->ZoneNames = {"AB", "C"};
    AddObject(doc, "TBranch", "B1", {"T", "N", "I", "O", "Active"});
    TempFolder dir;
    AnnotateAndSaveProject(doc, dir / "p.xml", AnnotationWorkbook(), true);
    EXPECT_NE(Slurp(dir / "p.xml").find("Zone Return Air Node Name"), std::string::npos);

    auto loaded = LoadProjectDocument(dir / "p.xml", AnnotationWorkbook());
    EXPECT_EQ(SaveDocumentToString(*loaded), SaveDocumentToString(doc));
    EXPECT_EQ(loaded->Names.IdfTypeOfClass("tbranch"), "Branch");

    { std::ofstream(dir / "bad.xml", std::ios::binary) << "<Project/>"; }
    { std::ofstream(dir / "broken.xml", std::ios::binary) << "<EnergyPlusRoot><Loops>"; }
    // The file, and why, in both languages.
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"bad.xml", ": This is not a valid E+ File", "：This is not a valid E+ File"},
        {"broken.xml", ": line 1, column 24: unexpected end of file: an element is not closed",
         "：第1行第24列：文件意外结束：有元素没有关闭"},
        {"missing.xml", "\": No such file or directory", "”：没有那个文件或目录"},
    };
    for (const auto& [name, english, chinese] : cases) {
        try {
            LoadProjectDocument(dir / name, AnnotationWorkbook());
            ADD_FAILURE() << name;
        } catch (const ProjectFileError& e) {
            EXPECT_NE(std::string(e.what()).find((dir / name).string()), std::string::npos)
                << e.what();
            EXPECT_TRUE(std::string(e.what()).ends_with(english)) << e.what();
            EXPECT_TRUE(e.Text(true).ends_with(chinese)) << e.Text(true);
        }
    }
}

// Values of older layouts that 7.2 takes from objects of their own: the
// object writes a Field naming each such object where its row stands and
// the object's Fields after its own, from its values; none when its values
// are empty or its switch is off. Loading drops them again.
TEST(ProjectAnnotation, DerivedObjectsComeFromTheirValues) {
    struct Case {
        const char* what;
        std::function<void(TGraphDocument&)> make;
        std::vector<std::string> made;     // "[type] field=value" of the added Fields
        std::vector<std::string> derived;  // properties whose values they take
    };
    const std::vector<std::string> inputMethods = {
        "Zone Cooling Design Supply Air Temperature Input Method=SupplyAirTemperature",
        "Zone Heating Design Supply Air Temperature Input Method=SupplyAirTemperature"};
    auto sizing = [](std::string method, std::string perPerson, std::string perArea) {
        return [=](TGraphDocument& doc) {
            TSystemData* z = AddObject(doc, "TZoneSizing", "SPACE1-1");
            z->SetProp("OutsideAirMethod", method);
            z->SetProp("OutsideAirFlowPerPerson", perPerson);
            z->SetProp("OutsideAirFlowPerZoneArea", perArea);
            z->SetProp("OutsideAirFlowPerZone", "");
        };
    };
    auto purchased = [](std::string outside, std::string rate) {
        return [=](TGraphDocument& doc) {
            TDeviceData& d = *Place(doc, "TPurchasedAir", 64, 64)->Data();
            d.SetProp("PurchasedAirName", "Ideal");
            d.SetProp("OutsideAir", outside);
            d.SetProp("OutsideAirFlowRate", rate);
        };
    };
    const std::vector<std::string> oaSizing = {"OutsideAirMethod", "OutsideAirFlowPerPerson",
                                               "OutsideAirFlowPerZoneArea",
                                               "OutsideAirFlowPerZone"};
    const std::vector<std::string> oaPurchased = {"OutsideAir", "OutsideAirFlowRate"};
    // A heat pump's fan mode: a schedule's name as typed, the older layout's
    // cycling fan as the engine's default (blank), its constant fan as a
    // schedule of the unit's own.
    auto heatPump = [](std::string mode) {
        return [=](TGraphDocument& doc) {
            TDeviceData& d =
                *Place(doc, "TUnitarySystem_HeatPump_WaterToAir_FanOnF", 64, 64)->Data();
            d.SetProp("HeatPumpName", "HP");
            d.SetProp("HeatPumpOperatingMode", mode);
        };
    };
    const std::string fanMode = "Supply Air Fan Operating Mode Schedule Name=";
    const Case cases[] = {
        {"a heat pump's fan schedule",
         heatPump("Fan Sched"),
         {fanMode + "Fan Sched"},
         {"HeatPumpOperatingMode"}},
        {"a heat pump's cycling fan", heatPump("cycfancyccomp"), {}, {"HeatPumpOperatingMode"}},
        {"a heat pump's constant fan",
         heatPump("ContFanCycComp"),
         {fanMode + "HP Fan Mode Schedule", "[Schedule:Compact] Name=HP Fan Mode Schedule",
          "Field 1=Through: 12/31", "Field 2=For: AllDays", "Field 3=Until: 24:00", "Field 4=1"},
         {"HeatPumpOperatingMode"}},
        {"zone sizing",
         sizing("sum", "0.00236", "0.000305"),
         {inputMethods[0], inputMethods[1],
          "Design Specification Outdoor Air Object Name=SZ DSOA SPACE1-1",
          "[DesignSpecification:OutdoorAir] Name=SZ DSOA SPACE1-1", "Outdoor Air Method=sum",
          "Outdoor Air Flow per Person=0.00236", "Outdoor Air Flow per Zone Floor Area=0.000305"},
         oaSizing},
        {"zone sizing without outdoor air", sizing("", "", ""), inputMethods, oaSizing},
        {"purchased air with outdoor air",
         purchased("outside air", "0.1"),
         {"Design Specification Outdoor Air Object Name=Ideal DSOA x1",
          "Outdoor Air Inlet Node Name=Ideal OA Inlet Node x1",
          "[DesignSpecification:OutdoorAir] Name=Ideal DSOA x1", "Outdoor Air Method=Flow/Zone",
          "Outdoor Air Flow per Zone=0.1", "[OutdoorAir:Node] Name=Ideal OA Inlet Node x1"},
         oaPurchased},
        {"purchased air without", purchased("NO OUTSIDE AIR", "0.1"), {}, oaPurchased},
        {"mechanical ventilation",
         [](TGraphDocument& doc) {
             TSystemData* c = AddObject(doc, "TController_MechanicalVentilation", "MV",
                                        {"Z1", "0.0003", "0.0025", "", "", "",  //
                                         "Z2", "", "", "1.2", "", "Eff"});
             c->SetProp("ZoneOutdoorAirMethod", "Sum");
         },
         {"Design Specification Outdoor Air Object Name 1=MV DSOA Z1",
          "Design Specification Zone Air Distribution Object Name 2=MV DSZAD Z2",
          "[DesignSpecification:OutdoorAir] Name=MV DSOA Z1", "Outdoor Air Method=Sum",
          "Outdoor Air Flow per Person=0.0025", "Outdoor Air Flow per Zone Floor Area=0.0003",
          "[DesignSpecification:ZoneAirDistribution] Name=MV DSZAD Z2",
          "Zone Air Distribution Effectiveness in Cooling Mode=1.2",
          "Zone Air Distribution Effectiveness Schedule Name=Eff"},
         {"ZoneOutdoorAirMethod", "Ventilation Rate per Unit Floor Area1",
          "Ventilation Rate per Occupant1", "Zone Air Distribution Effectiveness in Cooling Mode1",
          "Zone Air Distribution Effectiveness in Heating Mode1",
          "Zone Air Distribution Effectiveness Schedule Name1",
          "Ventilation Rate per Unit Floor Area2", "Ventilation Rate per Occupant2",
          "Zone Air Distribution Effectiveness in Cooling Mode2",
          "Zone Air Distribution Effectiveness in Heating Mode2",
          "Zone Air Distribution Effectiveness Schedule Name2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGraphDocument doc;
        c.make(doc);
        TempFolder dir;
        AnnotateAndSaveProject(doc, dir / "p.xml", GeneratedWorkbook(), false);
        const XmlDocument xml = XmlDocument::LoadFile((dir / "p.xml").string());
        std::vector<std::string> made, derived;
        for (XmlElement group : xml.Root().Children())
            for (XmlElement e : group.Children()) {
                bool opened = false;  // the derived objects come last
                for (XmlElement f : e.FindChildren("Field")) {
                    if (f.HasAttribute("Derived")) derived.push_back(f.Attribute("Property"));
                    if (!f.HasAttribute("Constant")) {
                        EXPECT_FALSE(opened) << f.Attribute("Name");
                        continue;
                    }
                    std::string type = f.Attribute("UnitType");
                    opened = opened || !type.empty();
                    made.push_back((type.empty() ? "" : "[" + type + "] ") + f.Attribute("Name") +
                                   "=" + f.Text() +
                                   (f.Attribute("ExpandFlag") == "1" ? " x1" : ""));
                }
            }
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(derived, c.derived);
        auto loaded = LoadProjectDocument(dir / "p.xml", GeneratedWorkbook());
        EXPECT_EQ(SaveDocumentToString(*loaded), SaveDocumentToString(doc));
    }
}

// A property without an engine field whose value the class also stores
// under a written name (a fan coil's outdoor-air node is its mixer's) loses
// nothing: it is marked as written through that name, so IDF File does not
// list it as dropped. A value with no written twin stays unmarked.
TEST(ProjectAnnotation, SecondNamesOfWrittenValuesAreMarkedWritten) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"TFanCoilUnit_4Pipe_FanOnF", {"OutsideAirNode", "AirReliefNode"}},
        {"TZoneHVAC_EnergyRecoveryVentilator",
         {"Supplyairinletnodename", "Supplyairoutletnodename", "Exhaustairinletnodename",
          "Exhaustairoutletnodename"}},
        {"TGroundHeatExchanger_Vertical", {}}};
    for (const auto& [cls, expected] : cases) {
        SCOPED_TRACE(cls);
        TGraphDocument doc;
        Place(doc, cls, 64, 64);
        TempFolder dir;
        AnnotateAndSaveProject(doc, dir / "p.xml", GeneratedWorkbook(), false);
        const XmlDocument xml = XmlDocument::LoadFile((dir / "p.xml").string());
        std::vector<std::string> derived, lost;
        for (XmlElement group : xml.Root().Children())
            for (XmlElement e : group.Children()) {
                for (XmlElement f : e.FindChildren("Field")) {
                    if (!f.HasAttribute("Property")) continue;
                    (f.HasAttribute("Derived") ? derived : lost).push_back(f.Attribute("Property"));
                }
            }
        EXPECT_EQ(derived, expected);
        if (expected.empty()) {
            EXPECT_FALSE(lost.empty());
        }
    }
}

// Files saved before a class changed its layout: the thermal-comfort control
// without its control-type schedule (the schedule loads empty, the control
// pairs intact), the gas coil with the electric coil's data, and the
// temperature-difference scheme with a switch in its third cell.
TEST(ProjectAnnotation, FilesOfOlderLayoutsLoad) {
    auto doc = LoadProjectDocument(fs::path(SOLWICK_FIXTURES) / "editor/old_layouts_project.xml",
                                   GeneratedWorkbook());
    const TSystemData& comfort = *doc->List(Group::ZoneControls).GetItem(0);
    EXPECT_EQ(comfort.Name(), "Comfort1");
    EXPECT_EQ(comfort.GetProp("MaximumDryBulbTemperatureSetpoint"), "50");
    EXPECT_EQ(comfort.GetProp("ThermalComfortControlTypeSCHEDULEName"), "");
    EXPECT_EQ(comfort.Cells,
              (std::vector<std::string>{
                  "ThermostatSetpoint:ThermalComfort:Fanger:SingleHeating", "Heat1",
                  "ThermostatSetpoint:ThermalComfort:Fanger:SingleCooling", "Cool1"}));

    // A class named in other letter case: its Fields get their properties
    // back (they went into the table, and the save was refused).
    {
        std::string text = Slurp(fs::path(SOLWICK_FIXTURES) / "editor/old_layouts_project.xml");
        const std::string cls = "TZoneControl_ThermalComfort";
        text.replace(text.find(cls), cls.size(), "TZONECONTROL_THERMALCOMFORT");
        TempFolder dir;
        { std::ofstream(dir / "case.xml", std::ios::binary) << text; }
        auto other = LoadProjectDocument(dir / "case.xml", GeneratedWorkbook());
        const TSystemData& c = *other->List(Group::ZoneControls).GetItem(0);
        EXPECT_EQ(c.Name(), "Comfort1");
        EXPECT_EQ(c.Cells, comfort.Cells);
        EXPECT_NO_THROW(
            AnnotateAndSaveProject(*other, dir / "saved.xml", GeneratedWorkbook(), true));
    }

    const TSystemData& scheme = *doc->List(Group::Operations).GetItem(0);
    EXPECT_EQ(scheme.GetProp("ReferenceTemperatureNodeName"), "RefNode");
    EXPECT_EQ(scheme.Cells,
              (std::vector<std::string>{"-5", "5", "EqList1", "", "5", "10", "EqList2", ""}));
    // A range whose switch was left empty had its list in the fourth cell too.
    auto blankSwitch = Reload(
        "<EnergyPlusRoot><Operations>"
        "<Object Type='TOutdoorWetbulbTemperatureDifferenceBasedOperation'>"
        "<Field Name='Name'>W</Field><Field Name='ReferenceTemperatureNodeName'>R</Field>"
        "<Field Name='DrybulbTempDifferenceRangeLowerLimit1'>-5</Field>"
        "<Field Name='DrybulbTempDifferenceRangeUpperLimit1'>5</Field>"
        "<Field Name='PriorityControlEquipListName1'/><Field Name='1'>EqList1</Field>"
        "</Object></Operations></EnergyPlusRoot>");
    EXPECT_EQ(blankSwitch->List(Group::Operations).GetItem(0)->Cells,
              (std::vector<std::string>{"-5", "5", "EqList1", ""}));

    ASSERT_EQ(doc->Objects.Count(), 1);
    const TDeviceData& coil = *static_cast<TGraphNode*>(doc->Objects.Items(0))->Data();
    EXPECT_EQ(coil.ClassName(), "DCoil_Gas_Heating");
    EXPECT_EQ(coil.GetProp("GasBurnerEfficiencyoftheCoil"), "0.85");
    EXPECT_EQ(coil.GetProp("CoilTempSetpointNode"), "GasOut");
    EXPECT_EQ(coil.GetProp("ParasiticGasLoad"), "");

    // Written with property names (no workbook annotated it), the electric
    // coil's efficiency lands in the burner efficiency.
    auto named = Reload(
        "<EnergyPlusRoot><Components><Component Type='TCoil_Gas_Heating'><Left>0</Left>"
        "<Top>0</Top><LR>1</LR><Field Name='CoilName'>G</Field>"
        "<Field Name='EfficiencyoftheCoil'>0.7</Field></Component></Components>"
        "</EnergyPlusRoot>");
    EXPECT_EQ(static_cast<TGraphNode*>(named->Objects.Items(0))
                  ->Data()
                  ->GetProp("GasBurnerEfficiencyoftheCoil"),
              "0.7");
}

// Every class with a descriptor and (for components) a node row, saved and
// loaded through the project file and the generated workbook: distinct values
// in every property (and two table rows) come back.
TEST(ProjectAnnotation, EveryRegisteredClassKeepsEveryProperty) {
    TGraphDocument doc;
    int serial = 0;
    auto fill = [&](TDataObject& obj) {
        for (int i = 0; i < PropCount(obj); ++i) obj.SetPropAt(i, "v" + std::to_string(++serial));
    };
    int left = 0;
    int nodes = 0;
    int systems = 0;
    for (const RegisteredClass* cls : Registry().Classes()) {
        const ClassInfo* desc = cls->Descriptor();
        if (!desc) continue;
        if (cls->kind == RegKind::System) {
            std::unique_ptr<TSystemData> obj = CreateSystemData(cls->name, nullptr);
            fill(*obj);
            if (obj->HasTable()) {
                int rows = 2;
                if (const RelationClass* rc = GeneratedWorkbook().FindExact(cls->name)) {
                    int fieldRows = 0;
                    for (const RelationRow& r : rc->rows) fieldRows += r.IsConstant() ? 0 : 1;
                    rows = std::min<int>(2, (fieldRows - PropCount(*obj)) / obj->ColCount());
                }
                for (int c = 0; c < rows * obj->ColCount(); ++c)
                    obj->Cells.push_back("c" + std::to_string(++serial));
            }
            doc.List(*GroupOfClass(cls->name)).Add(std::move(obj));
            ++systems;
        } else if (cls->kind == RegKind::Node && FindNodeClassInfo(cls->name)) {
            TGraphNode* node = CreateNode(doc, cls->name, osLoading, {left, 0, 1, 2, 2});
            node->SetBounds(left, 0, node->Width, node->Height);
            node->SetState(osIdle);
            left += 400;
            fill(*node->Data());
            ++nodes;
        }
    }
    ASSERT_GT(nodes, 0);
    ASSERT_GT(systems, 0);
    TempFolder dir;
    std::vector<std::string> warnings;
    AnnotateAndSaveProject(doc, dir / "all.xml", GeneratedWorkbook(), true, &warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.size() << " warnings, first: " << warnings.front();
    // A property with no engine field is named for the launcher's list of
    // values it cannot write.
    const auto saved = platform::xml::XmlDocument::LoadFile((dir / "all.xml").string());
    int unmapped = 0;
    for (auto group : saved.Root().Children())
        for (auto object : group.Children())
            for (auto field : object.FindChildren("Field"))
                if (field.HasAttribute("Property")) {
                    ++unmapped;
                    EXPECT_EQ(field.Attribute("Name"), "") << field.Attribute("Property");
                }
    EXPECT_GT(unmapped, 60);
    auto back = LoadProjectDocument(dir / "all.xml", GeneratedWorkbook(), &warnings);
    EXPECT_TRUE(warnings.empty());
    // The ground heat exchanger keeps all its values: none is empty.
    EXPECT_EQ(SaveDocumentToString(*back), SaveDocumentToString(doc));
    for (Group g : AllGroups())
        EXPECT_EQ(back->List(g).Count(), doc.List(g).Count()) << GroupName(g);
    EXPECT_EQ(back->Objects.Count(), doc.Objects.Count());
}

}  // namespace
}  // namespace plenarium
