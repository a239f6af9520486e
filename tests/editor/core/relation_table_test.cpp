// The relation workbook: the one generated at build time against the class
// descriptors and the engine's 7.2 data dictionary, and the reader against
// small fixture workbooks.
#include "editor/core/relation_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/core/document.h"
#include "editor/core/name_table.h"
#include "editor/core/pickers.h"
#include "editor/core/registry.h"

namespace plenarium {
namespace {

// The workbook is parsed on the first call and shared by the tests that check the generated one,
// so each sees the same read-only data. If the load throws, the static stays uninitialised and the
// next call tries again.
const RelationWorkbook& Generated() {
    static const RelationWorkbook relation = RelationWorkbook::Load(RELATION_WORKBOOK);
    return relation;
}

std::string Fixture(const char* name) { return std::string(RELATION_FIXTURES) + "/" + name; }

// The 7.2 data dictionary: object types (key: lower case) with their exact
// spelling and field names.
struct DictionaryObject {
    std::string type;
    std::set<std::string> fields;
};

std::string Lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for a negative char, which a byte
    // above 127 would be where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    // A string of blanks alone has no first character to keep; without this return, substr would
    // be given npos as its start and throw.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Parses the dictionary once, line by line: a line starting in column one opens an object, and the
// "\field" notes below it fill that object's set until the next one opens.
const std::map<std::string, DictionaryObject>& Dictionary() {
    static const std::map<std::string, DictionaryObject> dict = [] {
        std::map<std::string, DictionaryObject> out;
        std::ifstream in(std::string(SOLWICK_SOURCE_DIR) + "/data/V7-2-0-Energy+.idd");
        if (!in) throw std::runtime_error("cannot read the data dictionary");
        DictionaryObject* cur = nullptr;
        std::string line;
        while (std::getline(in, line)) {
            // Cuts off a comment. With no '!' the find gives npos and the whole line stays.
            line = line.substr(0, line.find('!'));
            std::string t = Trim(line);
            // This test also protects line[0] below, since cutting a comment can leave an empty
            // line.
            if (t.empty()) continue;
            // The indent is tested on the raw line because t has lost it. An unindented line that
            // begins with a backslash is a note and opens no object.
            if (!std::isspace(static_cast<unsigned char>(line[0])) && t[0] != '\\') {
                // The name ends at the comma before its fields, or at a semicolon where the object
                // has none: "Boiler:HotWater," gives "Boiler:HotWater", stored under
                // "boiler:hotwater".
                std::string type = Trim(t.substr(0, t.find_first_of(",;")));
                // The pointer stays good while more types are added, as inserting into a std::map
                // does not move its elements.
                cur = &out[Lower(type)];
                cur->type = type;
                continue;
            }
            // The search runs on a lower-case copy of the same length, so the position also fits
            // the original line, from which the name is taken with its case kept. The 6 skips
            // "\field" itself. Notes ahead of the first object are passed over, cur being null
            // there.
            size_t at = Lower(line).find("\\field");
            if (cur && at != std::string::npos) cur->fields.insert(Trim(line.substr(at + 6)));
        }
        return out;
    }();
    return dict;
}

// The Fields the project writer gives each connector after "Connector_Name",
// and the repeated one of its multi side.
struct ConnectorFields {
    std::vector<std::string> fixed;
    std::string repeated;
};

// The order of the names counts, because the row test compares whole sequences. For TZoneMixer it
// expects Connector_Name, Outlet_Node_Name, then Inlet_Node_Name once per port. A registered
// connector without an entry here makes that test's at() throw.
const std::map<std::string, ConnectorFields> kConnectorFields = {
    {"TZoneSupplyPlenum", {{"ZoneName", "ZoneNodeName", "Inlet_Node_Name"}, "Outlet_Node_Name"}},
    {"TZoneReturnPlenum", {{"ZoneName", "ZoneNodeName", "Outlet_Node_Name"}, "Inlet_Node_Name"}},
    {"TZoneMixer", {{"Outlet_Node_Name"}, "Inlet_Node_Name"}},
    {"TZoneSplitter", {{"Inlet_Node_Name"}, "Outlet_Node_Name"}},
    {"TMixer", {{"Outlet_Branch_Name"}, "Inlet_Branch_Name"}},
    {"TMySplitter", {{"Inlet_Branch_Name"}, "Outlet_Branch_Name"}},
};

// A connector's multi side holds this many ports at most: the workbook has a
// row for each, or a save of a connector with more would fail.
constexpr size_t kConnectorPorts = kMaxConnectorPorts;

// Registered classes whose elements a project file can hold, in
// registration order.
std::vector<const RegisteredClass*> SavableClasses() {
    std::vector<const RegisteredClass*> out;
    // Connectors count even without a descriptor, as their fields come from the table above. Nodes
    // and systems must have one, which is what lets the row test dereference Descriptor() for
    // them.
    for (const RegisteredClass* cls : Registry().Classes())
        if (cls->kind == RegKind::Connector ||
            ((cls->kind == RegKind::Node || cls->kind == RegKind::System) && cls->Descriptor()))
            out.push_back(cls);
    return out;
}

// The Fields' rows, constants left out.
std::vector<std::string> Column1(const RelationClass& cls) {
    std::vector<std::string> keys;
    for (const RelationRow& r : cls.rows)
        if (!r.IsConstant()) keys.push_back(r.property);
    return keys;
}

TEST(GeneratedRelationWorkbook, ListsEverySavableClassInOrderWithAValidSheetName) {
    const auto& classes = Generated().Classes();
    std::vector<std::string> expected, got;
    for (const RegisteredClass* cls : SavableClasses()) expected.emplace_back(cls->name);
    for (const RelationClass& cls : classes) got.push_back(cls.className);
    // Comparing the sequences, not sets, catches a missing, extra or repeated class as well as a
    // wrong order.
    EXPECT_EQ(got, expected);

    std::set<std::string> sheets;
    for (const RelationClass& cls : classes) {
        SCOPED_TRACE(cls.className);
        // Excel allows a sheet name at most 31 characters and none of those listed on the next
        // line.
        EXPECT_LE(cls.sheetName.size(), 31u);
        EXPECT_EQ(cls.sheetName.find_first_of("[]:*?/\\"), std::string::npos);
        // Sheet names are compared in lower case because Excel treats names differing only in case
        // as the same; insert reports false for the second one.
        EXPECT_TRUE(sheets.insert(Lower(cls.sheetName)).second) << "sheet used twice";
        // That name is taken by the workbook's own sheet listing the classes.
        EXPECT_NE(Lower(cls.sheetName), "index");
    }
}

TEST(GeneratedRelationWorkbook, HasARowForEveryFieldInPropertyOrder) {
    for (const RegisteredClass* reg : SavableClasses()) {
        const RelationClass* cls = Generated().FindExact(reg->name);
        ASSERT_NE(cls, nullptr) << reg->name;
        SCOPED_TRACE(cls->className);
        std::vector<std::string> keys = Column1(*cls);
        std::vector<std::string> expected;
        if (reg->kind == RegKind::Connector) {
            const ConnectorFields& f = kConnectorFields.at(std::string(reg->name));
            expected.push_back("Connector_Name");
            expected.insert(expected.end(), f.fixed.begin(), f.fixed.end());
            // This overload of insert adds kConnectorPorts copies of the one name: the repeated
            // rows share it and carry no number, unlike the table cells below.
            expected.insert(expected.end(), kConnectorPorts, f.repeated);
            EXPECT_EQ(keys, expected);
            continue;
        }
        const ClassInfo& info = *reg->Descriptor();
        for (const PropInfo& p : info.props) expected.push_back(p.name);
        if (info.HasTable()) {
            // Then whole rows of cells, each column name with its row number.
            ASSERT_GT(keys.size(), expected.size());
            // The assertion before this keeps the unsigned subtraction from wrapping round, and
            // demands at least one cell.
            size_t cells = keys.size() - expected.size();
            // A last row with some of its columns missing would leave a remainder.
            ASSERT_EQ(cells % info.columns.size(), 0u);
            // The number of table rows is taken from the workbook, so the test fixes their pattern
            // and not how many there are. With columns A and B and four cells it expects A1, B1,
            // A2, B2.
            for (size_t row = 1; row <= cells / info.columns.size(); ++row)
                for (const std::string& col : info.columns)
                    expected.push_back(col + std::to_string(row));
        }
        EXPECT_EQ(keys, expected);
    }
}

TEST(GeneratedRelationWorkbook, NamesOnlyFieldsOfTheRowsObjectTypeIn72) {
    const auto& dict = Dictionary();
    ASSERT_GT(dict.size(), 600u);
    int named = 0;
    for (const RelationClass& cls : Generated().Classes()) {
        SCOPED_TRACE(cls.className);
        // The type carries over from row to row: it starts as the class's own and changes at each
        // row with a unitType. In a packaged unit, the rows from UnitFanName on are checked
        // against Fan:ConstantVolume until UnitCoolingName opens the cooling coil.
        std::string type = cls.idfType;
        for (size_t k = 0; k < cls.rows.size(); ++k) {
            const RelationRow& row = cls.rows[k];
            if (!row.unitType.empty()) type = row.unitType;
            // Looking up in lower case and then comparing the exact spelling tells a type in the
            // wrong case apart from one that does not exist.
            auto it = dict.find(Lower(type));
            ASSERT_NE(it, dict.end()) << type << " is no 7.2 object type";
            EXPECT_EQ(it->second.type, type) << "spelled as the dictionary writes it";
            if (row.field.empty()) continue;
            ++named;
            // A member past the numbered ones the dictionary names ("Field
            // 151" of a compact schedule, which defines 4498) is named like
            // its first.
            const std::regex number("[0-9]+");
            // Only the first number is replaced, so "Field 151" becomes "Field 1" and any later
            // number in the name stays.
            const std::string first =
                std::regex_replace(row.field, number, "1", std::regex_constants::format_first_only);
            // The exact name is tried first; the renumbered one counts only if it differs, so a
            // name without digits gets no second chance. The message numbers the rows from 3, so k
            // = 0 is reported as row 3.
            EXPECT_TRUE(it->second.fields.count(row.field) ||
                        (first != row.field && it->second.fields.count(first)))
                << "row " << k + 3 << ": \"" << row.field << "\" is not a field of " << type;
        }
    }
    // Rows without a field name are skipped above, so a workbook that had lost its names would
    // pass without this lower bound.
    EXPECT_GT(named, 6000);
}

TEST(GeneratedRelationWorkbook, FlagsAreKnownAndNoObjectStartIsDeletable) {
    // The flags are compared as text; the empty string stands for a row without a rule.
    const std::set<std::string> rules = {"", "1", "2", "3", "4"};
    for (const RelationClass& cls : Generated().Classes()) {
        SCOPED_TRACE(cls.className);
        ASSERT_FALSE(cls.rows.empty());
        // The first Field carries the object type, so it starts an object too.
        EXPECT_FALSE(cls.rows.front().deleteIfNull);
        EXPECT_FALSE(cls.rows.front().IsConstant());
        for (size_t i = 0; i < cls.rows.size(); ++i) {
            const RelationRow& row = cls.rows[i];
            EXPECT_TRUE(rules.count(row.expand)) << row.property << ": " << row.expand;
            // A row that opens an object must stay even when its value is empty, or the rows after
            // it would lose the type they belong to.
            if (!row.unitType.empty()) {
                EXPECT_FALSE(row.deleteIfNull) << row.property;
            }
            // A constant names its field and leaves out no object; only the
            // derived objects, after every Field, open one.
            if (row.IsConstant()) {
                EXPECT_TRUE(row.property.empty() && !row.field.empty() && !row.deleteIfNull)
                    << row.field;
                if (!row.unitType.empty()) {
                    EXPECT_GE(i, cls.firstDerived) << row.field;
                }
            }
            // From firstDerived on there are constants only, so no row holding a property may
            // follow the first derived object.
            if (i >= cls.firstDerived) {
                EXPECT_TRUE(row.IsConstant()) << row.property;
            }
        }
    }
}

TEST(GeneratedRelationWorkbook, FillsTheNameTableForLookupsInAnyCase) {
    NameTable names;
    LoadRelationTable(names, Generated());
    EXPECT_EQ(names.IdfTypeOfClass("TBoiler_Simple"), "Boiler:HotWater");
    EXPECT_EQ(names.IdfTypeOfClass("tboiler_simple"), "Boiler:HotWater");
    EXPECT_EQ(names.IdfTypeOfClass("TCOIL_GAS_HEATING"), "Coil:Heating:Gas");
    EXPECT_EQ(names.IdfTypeOfClass("TNoSuchClass"), "");
    // The lookup by type ignores case too, and returns every class sharing the type, each followed
    // by a comma, the last one included.
    EXPECT_EQ(names.ClassesOfIdfType("zonehvac:packagedterminalairconditioner"),
              "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE,"
              "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHW,"
              "TZoneHVAC_PackagedTerminalAirConditioner_FOFCHE,"
              "TZoneHVAC_PackagedTerminalAirConditioner_FOFCHW,");
    // Equal counts show that no class of the workbook was dropped on the way into the name table.
    EXPECT_EQ(names.Names(NameArea::Classes).size(), Generated().Classes().size());

    // A compound unit names each sub-object's type where its fields begin.
    const RelationClass* ptac = Generated().Find("tzonehvac_packagedterminalairconditioner_fcvchw");
    ASSERT_NE(ptac, nullptr);
    std::vector<std::string> starts, constants;
    for (const RelationRow& r : ptac->rows) {
        // A constant has no property, so one that opened an object would show up here with nothing
        // before the "="; the expected list has none for this class.
        if (!r.unitType.empty()) starts.push_back(r.property + "=" + r.unitType);
        if (r.IsConstant()) constants.push_back(r.field + "=" + r.constant);
    }
    // The mixer's type, which no property holds, is written from a constant;
    // so is the fan's, its older default "Fan:OnOff" as the fan written.
    EXPECT_EQ(constants,
              (std::vector<std::string>{"Outdoor Air Mixer Object Type=OutdoorAir:Mixer",
                                        "Supply Air Fan Object Type={Supplyairfantype}",
                                        "Supply Air Fan Object Type=Fan:ConstantVolume"}));
    EXPECT_EQ(starts, (std::vector<std::string>{"UnitFanName=Fan:ConstantVolume",
                                                "UnitCoolingName=Coil:Cooling:DX:SingleSpeed",
                                                "UnitHeatingCoilName=Coil:Heating:Water",
                                                "UnitOutsideAirMixerName=OutdoorAir:Mixer"}));
}

// The scheme, manager and controller lists offer in their second row the
// members of the type chosen in the first; a type that named no class of its
// list would offer every member instead.
TEST(GeneratedRelationWorkbook, EachTypeAListOffersNamesClassesOfThatList) {
    NameTable names;
    LoadRelationTable(names, Generated());
    for (const char* group : {"Operations", "Controllers", "SystemAvailabilityManagers"}) {
        std::string types;
        IdfTypesOfGroup(group, types);
        // Collects the classes reached through all types of the group, so the check can also run
        // the other way: from the group's classes back to the types.
        std::set<std::string> covered;
        // Each type ends with '\r', so "A\rB\r" yields A and B; text after the last '\r' would not
        // be read.
        for (size_t start = 0, cr; (cr = types.find('\r', start)) != types.npos; start = cr + 1) {
            const std::string type = types.substr(start, cr - start);
            SCOPED_TRACE(type);
            const std::string classes = names.ClassesOfIdfType(type);
            // Needed on its own, because an empty list would let the loop below run zero times and
            // pass.
            EXPECT_FALSE(classes.empty());
            // Relies on the closing comma: in "TSecond," the comma is at 7, the name is characters
            // 0 to 6, and the search from 8 ends the loop.
            for (size_t from = 0, comma; (comma = classes.find(',', from)) != classes.npos;
                 from = comma + 1) {
                const std::string cls = classes.substr(from, comma - from);
                EXPECT_EQ(GroupOfClass(cls), GroupOfName(group)) << cls;
                covered.insert(cls);
            }
        }
        // Every class the list holds is offered under its type.
        for (std::string_view cls : GroupClasses(*GroupOfName(group)))
            EXPECT_TRUE(covered.count(std::string(cls))) << group << " " << cls;
    }
}

TEST(RelationWorkbookReader, ClassTableEndsAtItsFirstEmptyCell) {
    RelationWorkbook relation = RelationWorkbook::Load(Fixture("relation_small.xls"));
    ASSERT_EQ(relation.Classes().size(), 3u);
    NameTable names;
    LoadRelationTable(names, relation);
    EXPECT_EQ(names.Names(NameArea::Classes),
              (std::vector<std::string>{"TFirst", "TSecond", "TThird"}));
    // The type column ends at its own first empty cell.
    EXPECT_EQ(names.Get(NameArea::Types, 1), "Shared:Type");
    // Classes and types are matched by slot. TThird in slot 2 is still a class, but its type slot
    // is empty, so the lookup by class below gives an empty string.
    EXPECT_EQ(names.Get(NameArea::Types, 2), "");
    EXPECT_EQ(names.IdfTypeOfClass("TThird"), "");
    EXPECT_EQ(names.ClassesOfIdfType("shared:type"), "TSecond,");
    // The name after the gap must be absent from both the name table and the workbook itself.
    EXPECT_EQ(names.IdfTypeOfClass("TAfterGap"), "");
    EXPECT_EQ(relation.FindExact("TAfterGap"), nullptr);
    // FindExact respects case where Find does not, hence the null here and the hit on the next
    // line.
    EXPECT_EQ(relation.FindExact("tfirst"), nullptr);
    ASSERT_NE(relation.Find("tfirst"), nullptr);
}

TEST(RelationWorkbookReader, ReadsClassSheetRowsWithNumericFlags) {
    RelationWorkbook relation = RelationWorkbook::Load(Fixture("relation_small.xls"));
    const RelationClass* first = relation.FindExact("TFirst");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->idfType, "First:Type");
    ASSERT_EQ(first->rows.size(), 4u);
    EXPECT_EQ(first->rows[1].field, "Zone Name");
    EXPECT_EQ(first->rows[1].expand, "2");
    EXPECT_EQ(first->rows[2].expand, "1");  // stored as 1.0
    EXPECT_FALSE(first->rows[2].deleteIfNull);
    EXPECT_EQ(first->rows[3].expand, "");  // "0" is no rule
    EXPECT_EQ(first->rows[3].field, "");
    EXPECT_TRUE(first->rows[3].deleteIfNull);

    const RelationClass* second = relation.FindExact("TSecond");
    ASSERT_NE(second, nullptr);
    // The sheet's name differs from the class name, so the reader has to follow the name given in
    // the index.
    EXPECT_EQ(second->sheetName, "S2");
    EXPECT_EQ(second->rows[0].unitType, "Unit:Type");
    EXPECT_EQ(second->rows[1].unitType, "Fan:Type");
    EXPECT_TRUE(second->rows[2].deleteIfNull);
}

TEST(RelationWorkbookReader, KeepsAtMost256ClassesAndLeavesOtherAreasAlone) {
    NameTable names;
    // Set before the load, so that a load clearing more than the class and type areas would be
    // noticed.
    names.Set(NameArea::Zones, 0, "ZONE ONE");
    RelationWorkbook many = RelationWorkbook::Load(Fixture("relation_many.xls"));
    ASSERT_EQ(many.Classes().size(), 256u);
    LoadRelationTable(names, many);
    // With 256 classes the slots run from 0 to 255, which makes TClass255 the last one kept and
    // TClass256 unknown.
    EXPECT_EQ(names.Get(NameArea::Classes, 255), "TClass255");
    EXPECT_EQ(names.Get(NameArea::Types, 255), "Type:255");
    EXPECT_EQ(names.Get(NameArea::Zones, 0), "ZONE ONE");
    EXPECT_EQ(names.IdfTypeOfClass("TClass256"), "");

    // A smaller table loaded afterwards leaves no class of the larger one.
    LoadRelationTable(names, RelationWorkbook::Load(Fixture("relation_small.xls")));
    EXPECT_EQ(names.Names(NameArea::Classes).size(), 3u);
    // Slot 200 was filled by the larger table and lies beyond the smaller one's three classes, so
    // it is empty only if loading clears the old entries.
    EXPECT_EQ(names.Get(NameArea::Types, 200), "");
    EXPECT_EQ(names.IdfTypeOfClass("TClass200"), "");
}

TEST(RelationWorkbookReader, RefusesAWorkbookWhoseIndexDoesNotLeadToASheet) {
    // Returns the exception's text, or "no error" if the load succeeds, so a workbook wrongly
    // accepted fails the searches below. An exception of another type is not caught here and fails
    // the test.
    auto message = [](const char* file) {
        try {
            RelationWorkbook::Load(Fixture(file));
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The message has to name the sheet that could not be found: the index itself here, the sheet
    // an index entry points to in the next check.
    EXPECT_NE(message("relation_no_index.xls").find("Index"), std::string::npos);
    EXPECT_NE(message("relation_bad_index.xls").find("Missing"), std::string::npos);
    // A file that does not exist raises the same exception type; its text is left open.
    EXPECT_THROW(RelationWorkbook::Load(Fixture("no_such_file.xls")), std::runtime_error);
}

}  // namespace
}  // namespace plenarium
