/*
 * Checks the document model without a canvas: the grouped lists of non-drawn data, the shared list
 * of nodes and links, the selection, the name table, and the editor context that holds the
 * messages and the main document. Nodes, links and system data come from the fixture helpers,
 * which hand ownership to the document, so the raw pointers they return are good only while the
 * document keeps the object. Several cases depend on the order of insertion, because name lookup,
 * default numbering and the order of freeing all follow it. The language and the main document are
 * shared by the whole process, so the tests that change them put them back.
 */
#include "editor/core/document.h"

#include <gtest/gtest.h>

#include <set>

#include "doc_fixture.h"
#include "editor/core/editor_context.h"
#include "editor/core/registry.h"
#include "platform/ui/language.h"

using namespace plenarium;
using namespace plenarium::testing;

// Comparing the collected names as one vector fixes the number of groups, their spelling and their
// order together. A new group has to be added here at its place in the file.
TEST(Document, NewDocumentHas27EmptyListsInFileOrder) {
    TGraphDocument doc;
    std::vector<std::string_view> names;
    for (Group g : AllGroups()) {
        names.push_back(GroupName(g));
        EXPECT_TRUE(doc.List(g).Empty());
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"ScheduleTypes",
                                                    "Schedules",
                                                    "NodeLists",
                                                    "BranchLists",
                                                    "Loops",
                                                    "AirPaths",
                                                    "Branches",
                                                    "ConnectorLists",
                                                    "Schemes",
                                                    "Operations",
                                                    "EquipmentLists",
                                                    "ControllerLists",
                                                    "Controllers",
                                                    "SurfaceGroups",
                                                    "SystemAvailabilityManagerLists",
                                                    "SystemAvailabilityManagers",
                                                    "SetPointManagers",
                                                    "OutsideAirNodes",
                                                    "OutsideAirInletNodeLists",
                                                    "Thermostats",
                                                    "SizingParameters",
                                                    "PlantSizings",
                                                    "SystemSizings",
                                                    "ZoneSizings",
                                                    "WaterHeaterSizings",
                                                    "ZoneControls",
                                                    "Curves"}));
    EXPECT_TRUE(doc.Objects.Empty());
    EXPECT_TRUE(doc.Selection.Empty());
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(doc.EditedData, nullptr);
}

// Works in both directions. Each listed class must lead back to its own group, and the set of
// listed classes must equal the set of registered system classes. A class that is registered but
// not listed fails, and so does one that is listed but not registered.
TEST(Document, EveryNonDrawnClassHasExactlyOneList) {
    std::set<std::string_view> listed;
    for (Group g : AllGroups())
        for (std::string_view cls : GroupClasses(g)) {
            // The second part of the insert result is false when the class was seen before, in
            // this group or an earlier one.
            EXPECT_TRUE(listed.insert(cls).second) << cls;
            EXPECT_EQ(GroupOfClass(cls), g);
        }
    std::set<std::string_view> registered;
    for (const RegisteredClass* cls : Registry().Classes())
        if (cls->kind == RegKind::System) registered.insert(cls->name);
    EXPECT_EQ(listed, registered);
}

// The result carries either a data list or the object list and converts to false when the name is
// unknown. Two names may lead to one list: the radiant surface groups share the list of
// SurfaceGroups, and Components and Links both mean the drawn objects.
TEST(Document, ListOfGroupComparesExactly) {
    TGraphDocument doc;
    EXPECT_EQ(doc.ListOfGroup("Loops").data, &doc.List(Group::Loops));
    EXPECT_EQ(doc.ListOfGroup("SurfaceGroups").data, &doc.List(Group::SurfaceGroups));
    EXPECT_EQ(doc.ListOfGroup("RadiantSystemSurfaceGroups").data, &doc.List(Group::SurfaceGroups));
    EXPECT_EQ(doc.ListOfGroup("Components").objects, &doc.Objects);
    EXPECT_EQ(doc.ListOfGroup("Links").objects, &doc.Objects);
    for (const char* name : {"surfacegroups", "SURFACEGROUPS", "loops", "Component", "", "Root"})
        EXPECT_FALSE(doc.ListOfGroup(name)) << name;
}

// The areas lie end to end in one flat table, each starting where the one before it stops: 512 +
// 201 = 713 for Surfaces, 713 + 1201 = 1914 for Materials. Changing one capacity moves every area
// after it.
TEST(NameTable, AreasKeepTheirBounds) {
    struct Case {
        NameArea area;
        int first;
        int capacity;
    } cases[] = {
        {NameArea::Classes, 0, 256},      {NameArea::Types, 256, 256},
        {NameArea::Zones, 512, 201},      {NameArea::Surfaces, 713, 1201},
        {NameArea::Materials, 1914, 201}, {NameArea::Constructions, 2115, 201},
    };
    NameTable t;
    for (const Case& c : cases) {
        EXPECT_TRUE(t.Set(c.area, 0, "first"));
        EXPECT_EQ(t.Entry(c.first), "first");
        EXPECT_TRUE(t.Set(c.area, c.capacity - 1, "last"));
        EXPECT_EQ(t.Entry(c.first + c.capacity - 1), "last");
        // A write past the capacity is dropped: the next area keeps its entry 0.
        EXPECT_FALSE(t.Set(c.area, c.capacity, "spill"));
        // A negative index must be refused as well: -1 in Types would land on entry 255, the last
        // one of Classes.
        EXPECT_FALSE(t.Set(c.area, -1, "spill"));
    }
    for (int i = 0; i < NameTable::kSize; ++i) EXPECT_NE(t.Entry(i), "spill") << i;
    EXPECT_EQ(t.Entry(NameTable::kSize), "");
    // The last area ends exactly at the table size, 2115 + 201 = 2316, so no entry is left over.
    EXPECT_EQ(NameTable::Bounds(NameArea::Constructions).first +
                  NameTable::Bounds(NameArea::Constructions).capacity,
              NameTable::kSize);

    // An area ends at its first empty entry.
    t.ClearArea(NameArea::Zones);
    t.Set(NameArea::Zones, 0, "Z1");
    // Entry 1 stays empty, so Z3 is stored but not listed. Whoever fills an area must leave no
    // gaps.
    t.Set(NameArea::Zones, 2, "Z3");
    EXPECT_EQ(t.Names(NameArea::Zones), std::vector<std::string>{"Z1"});
}

// A class and its type are related only by having the same index in the two areas. Lookups ignore
// case and return the spelling that is stored.
TEST(NameTable, RelationLookups) {
    NameTable t;
    t.Set(NameArea::Classes, 0, "TPlantLoop");
    t.Set(NameArea::Types, 0, "PlantLoop");
    t.Set(NameArea::Classes, 1, "TWaterHeater_Mixed");
    t.Set(NameArea::Types, 1, "WaterHeater:Mixed");
    t.Set(NameArea::Classes, 2, "TCondenserLoop");
    t.Set(NameArea::Types, 2, "plantloop");
    EXPECT_EQ(t.IdfTypeOfClass("tplantloop"), "PlantLoop");
    EXPECT_EQ(t.IdfTypeOfClass("TBoiler_Simple"), "");
    EXPECT_EQ(t.IdfTypeOfClass(""), "");
    // Several classes may share a type. They come in index order, each followed by a comma, the
    // last one too.
    EXPECT_EQ(t.ClassesOfIdfType("PLANTLOOP"), "TPlantLoop,TCondenserLoop,");
    EXPECT_EQ(t.ClassesOfIdfType(""), "");
    // The indexes follow later writes.
    t.Set(NameArea::Types, 0, "Other");
    // Only entry 2 still matches after entry 0 was renamed, so a lookup must not answer from an
    // index built before the write.
    EXPECT_EQ(t.ClassesOfIdfType("PlantLoop"), "TCondenserLoop,");
}

TEST(Document, ClearKeepsTheNameTable) {
    TGraphDocument doc;
    doc.Names.Set(NameArea::Zones, 0, "Zone1");
    TGraphNode* a = AddDevice(doc, "TPump_ConstantSpeed", "P1");
    // The link and its two nodes point to each other, and one node is selected, so Clear has to
    // deal with objects that are still referred to.
    AddLink(doc, a, AddDevice(doc, "TPump_ConstantSpeed", "P2"));
    doc.SetSelected(a, true);
    AddSystem(doc, Group::Loops, "TPlantLoop", "L1");
    doc.Clear();
    EXPECT_TRUE(doc.Objects.Empty());
    EXPECT_TRUE(doc.Selection.Empty());
    for (Group g : AllGroups()) EXPECT_TRUE(doc.List(g).Empty());
    EXPECT_EQ(doc.Names.Get(NameArea::Zones, 0), "Zone1");
}

TEST(Document, RemovedObjectsLeaveTheSelection) {
    TGraphDocument doc;
    TGraphNode* a = AddDevice(doc, "TPump_ConstantSpeed", "P1");
    TGraphNode* b = AddDevice(doc, "TPump_ConstantSpeed", "P2");
    doc.SetSelected(a, true);
    doc.SetSelected(b, true);
    EXPECT_TRUE(a->Selected);
    // Adding a pointer that is already held returns its present index, here 0, and Remove returns
    // the index the object had.
    EXPECT_EQ(doc.Objects.Add(a), 0);  // present already: nothing added
    EXPECT_EQ(doc.Objects.Remove(a), 0);
    ASSERT_EQ(doc.Selection.Count(), 1);
    EXPECT_EQ(doc.Selection.First(), b);
    doc.SetSelected(b, false);
    // The flag on the node and the selection list change together; both are checked because either
    // could be left behind.
    EXPECT_FALSE(b->Selected);
    EXPECT_EQ(doc.Selection.First(), nullptr);
}

namespace {

// Records the order in which objects are freed.
struct Tracked : TSystemData {
    // The base class needs a registered class description, so that of TNodeList is borrowed. The
    // log is held by reference and must outlive the object.
    Tracked(int id, std::vector<int>& log)
        : TSystemData(*FindClassInfo("TNodeList")), id(id), log(log) {}
    ~Tracked() override { log.push_back(id); }
    int id;
    std::vector<int>& log;
};

}  // namespace

TEST(SystemDataList, OwnsItsObjects) {
    // Declared before the list and the tracked object, so it is destroyed after them and can still
    // take the entries their destructors write.
    std::vector<int> freed;
    TSystemDataList list;
    TSystemData* one = list.Add(std::make_unique<Tracked>(1, freed));
    TSystemData* two = list.Add(std::make_unique<Tracked>(2, freed));
    list.Add(std::make_unique<Tracked>(3, freed));
    list.Add(std::make_unique<Tracked>(4, freed));

    // Adding an object that is in the list already changes nothing.
    EXPECT_EQ(list.Add(std::unique_ptr<TSystemData>(two)), two);
    EXPECT_EQ(list.Count(), 4);

    // Removing an object that is not there frees nothing.
    Tracked outside(9, freed);
    // The object is on the stack, so the list must only report -1 and never delete it.
    EXPECT_EQ(list.Remove(&outside), -1);
    EXPECT_TRUE(freed.empty());

    EXPECT_EQ(list.Remove(two), 1);
    list.Delete(0);
    // Removing index 1 frees object 2, then deleting index 0 frees object 1. Objects 3 and 4
    // remain, which makes index 2 the first one out of range below.
    EXPECT_EQ(freed, (std::vector<int>{2, 1}));
    (void)one;

    EXPECT_THROW(list.GetItem(2), std::out_of_range);
    EXPECT_THROW(list.Delete(-1), std::out_of_range);

    // Extract hands the object back without freeing it.
    TSystemData* five = list.Add(std::make_unique<Tracked>(5, freed));
    std::unique_ptr<TSystemData> taken = list.Extract(five);
    EXPECT_EQ(taken.get(), five);
    EXPECT_FALSE(list.Contains(five));
    // A second Extract finds nothing and returns null. The pointer is still valid for the
    // comparison because the test now owns the object.
    EXPECT_EQ(list.Extract(five), nullptr);
    EXPECT_EQ(freed, (std::vector<int>{2, 1}));
    list.Add(std::move(taken));
    // Empties the log so that it shows only what Clear frees. Object 5 went back in at the end,
    // after 3 and 4.
    freed.clear();
    list.Clear();  // last first
    EXPECT_EQ(freed, (std::vector<int>{5, 4, 3}));
}

TEST(Document, FindNodeByName) {
    TGraphDocument doc;
    AddUnit(doc, "U1")->Data()->SetProp("CoilName", "X");  // holds X as a sub-component
    TGraphNode* firstX = AddUnit(doc, "X");
    TGraphNode* holderA = AddUnit(doc, "A");  // holds A_Fan
    TGraphNode* holderB = AddUnit(doc, "B");
    holderB->Data()->SetProp("FanName", "A_Fan");  // holds A_Fan as well
    // A connector has no data, only port names. One of them equals the name searched for below,
    // and it must not count as a holder.
    AddConnector(doc, "TZoneMixer", {"A_Fan"}, {"Out"});
    TGraphNode* lastX = AddDevice(doc, "TPump_ConstantSpeed", "X");

    // Three nodes could answer to X: the unit that holds it as a coil name, the unit called X and
    // the pump called X. A node's own name ranks above a held name, whatever the order.
    EXPECT_EQ(doc.FindNodeByName("X"), lastX);        // the last named node wins
    EXPECT_EQ(doc.FindNodeByName("A_Fan"), holderA);  // else the first holder
    EXPECT_EQ(doc.FindNodeByName("B_Coil"), holderB);
    EXPECT_EQ(doc.FindNodeByName("x"), nullptr);  // exact compare
    EXPECT_EQ(doc.FindNodeByName(""), nullptr);
    doc.Objects.Remove(lastX);
    EXPECT_EQ(doc.FindNodeByName("X"), firstX);  // a named node beats an earlier holder
}

TEST(Document, CreateSystemDataGivesListUniqueDefaultNames) {
    TGraphDocument doc;
    // Each object is added to its list before the next is created, since the default number is
    // chosen against the names already there.
    auto add = [&](const char* cls) {
        auto obj = CreateSystemData(cls, &doc);
        // The group is looked up before the object is moved into the list. The class name comes
        // from the object because the argument may be in other letter case, as with
        // tcurve_biquadratic below.
        auto g = GroupOfClass(obj->ClassName());  // the registered spelling
        return doc.List(*g).Add(std::move(obj))->Name();
    };
    EXPECT_EQ(add("TConnectorList"), "ConnectorList1");
    EXPECT_EQ(add("TConnectorList"), "ConnectorList2");
    // Equipment lists share one list but each class has its own prefix.
    EXPECT_EQ(add("TCondenserEquipmentList"), "C_EquipList1");
    EXPECT_EQ(add("TPlantEquipmentList"), "P_EquipList1");
    EXPECT_EQ(add("TPlantEquipmentList"), "P_EquipList2");
    EXPECT_EQ(add("tcurve_biquadratic"), "Curve_Biquadratic1");
    // No default name for sizing and outdoor-air objects.
    EXPECT_EQ(add("TZoneSizing"), "");
    EXPECT_EQ(add("TOutsideAirNode"), "");

    auto branch = CreateSystemData("TBranch", &doc);
    EXPECT_EQ(branch->ColCount(), 5);
    EXPECT_EQ(branch->RowCount(), 0);
    // Without a document there is no list to number against, so no default name is given.
    EXPECT_EQ(CreateSystemData("TBranch", nullptr)->Name(), "");

    // The two errors differ: the first name is not a known class, while the second is known but is
    // not a class of system data.
    EXPECT_THROW(CreateSystemData("TLoop", &doc), ClassNotFound);
    EXPECT_THROW(CreateSystemData("TBoiler_Simple", &doc), std::invalid_argument);
}

TEST(EditorContext, SharedMessagesByLanguage) {
    using platform::ui::Language;
    // A separate context, so the texts of the shared one stay as they are for other tests.
    EditorContext ctx;
    auto texts = [&] {
        return std::vector<std::string>{
            ctx.MsgInvalidLink,  ctx.MsgInvalidFile,           ctx.MsgNew,
            ctx.MsgDelete,       ctx.MsgImportScheduleLibrary, ctx.MsgFileChanged,
            ctx.MsgReallyDelete, ctx.MsgDataIncomplete,        ctx.MsgNameExists,
            ctx.MsgNameBlank};
    };
    EXPECT_EQ(texts(),
              (std::vector<std::string>{
                  "Invalid Link", "This is not a valid E+ File", "New", "Delete",
                  "Import Schedule Library", "File has been changed,Would you like to save?",
                  "Really Delete?", "Required Data is Not Completed,Save?",
                  "The Name Has Already Existed", "The Name Can Not be Blank"}));
    platform::ui::SetLanguage(Language::Chinese);
    // The texts are stored strings, not looked up on each read, so changing the language has no
    // effect until SetSharedMessages runs.
    EXPECT_EQ(ctx.MsgNew, "New");  // set only when asked
    ctx.SetSharedMessages();
    // English is set again before the comparison, so later tests start from it. The stored texts
    // remain Chinese, which the next check relies on.
    platform::ui::SetLanguage(Language::English);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "这样的连接不合法", "这不是一个合法的E+文件", "新建", "删除",
                           "导入Schedule库", "文件已经修改，是否保存?", "确实要删除吗?",
                           "数据不完整，是否保存?", "此名称已存在", "名称不能为空"}));
}

TEST(EditorContext, MainDocument) {
    // Asking for the main document before one is installed throws, so this test needs every
    // earlier one to have removed its own.
    EXPECT_THROW(MainDocument(), std::logic_error);
    TGraphDocument doc;
    {
        // The installation lasts as long as this object; the inner block ends it while the
        // document itself is still alive.
        ScopedMainDocument installed(doc);
        EXPECT_EQ(&MainDocument(), &doc);
    }
    EXPECT_EQ(Editor().Document, nullptr);
}
