// Building-model names harvested into the name table.
#include "editor/core/building_names.h"

#include <gtest/gtest.h>

#include <fstream>

namespace plenarium {
namespace {

namespace fs = std::filesystem;

fs::path Write(const std::string& name, const std::string& text) {
    fs::path p =
        fs::temp_directory_path() / ("building_names_" + std::to_string(::getpid()) + name);
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

// The zone names read from a file holding `text`.
std::vector<std::string> ZonesRead(const std::string& name, const std::string& text) {
    const fs::path file = Write(name, text);
    TGraphDocument doc;
    ReadBuildingNames(doc, file);
    fs::remove(file);
    return doc.Names.Names(NameArea::Zones);
}

TEST(BuildingNames, HarvestsTheFourKindsInFileOrder) {
    const fs::path file = Write("a.bdl",
                                "Zone,\r\n"
                                "  Office ,  !- Name\r\n"
                                "  0;\r\n"
                                "ZONE,\nHall,\n"
                                "  zone , ! odd spacing\nStore,\n"
                                "Material:NoMass,\n  Felt,\n"
                                "ZoneList,\n  All,\n"
                                "Material,\n  Brick,\n"
                                "BuildingSurface:Detailed,\n  Wall 1,\n"
                                "Construction,\n  Ext Wall,\n"
                                "Construction,\n");  // the last line: an empty name
    TGraphDocument doc;
    doc.Names.Set(NameArea::Zones, 5, "stale");
    ReadBuildingNames(doc, file);
    EXPECT_EQ(doc.Names.Names(NameArea::Zones),
              (std::vector<std::string>{"Office", "Hall", "Store"}));
    EXPECT_EQ(doc.Names.Get(NameArea::Zones, 5), "");
    EXPECT_EQ(doc.Names.Names(NameArea::Materials), (std::vector<std::string>{"Brick"}));
    EXPECT_EQ(doc.Names.Names(NameArea::Surfaces), (std::vector<std::string>{"Wall 1"}));
    EXPECT_EQ(doc.Names.Get(NameArea::Constructions, 0), "Ext Wall");
    EXPECT_EQ(doc.Names.Get(NameArea::Constructions, 1), "");
    fs::remove(file);
}

// Objects written otherwise than one field a line: the name on the keyword
// line, a name ending the object, a byte order mark before the first line.
TEST(BuildingNames, NamesOfObjectsOnOneLineOrEndedByTheirName) {
    struct Case {
        const char* text;
        std::vector<std::string> zones;
    } cases[] = {
        {"Zone,Office,0,0,0;\nZone,Hall,0;\n", {"Office", "Hall"}},
        {"Zone, Office ,  !- Name\n  0,0;\nZone,\n  Hall,\n", {"Office", "Hall"}},
        {"Zone,\n  Office;  !- Name\nZone,\n  Hall,\n", {"Office", "Hall"}},
        {"ZONE,   !- the office\n  Office,\n", {"Office"}},
        {"\xEF\xBB\xBFZone,\n  Office,\nZone,\n  Hall,\n", {"Office", "Hall"}},
        // Objects after another's ";" on its line.
        {"Version,7.2; Zone,Office,0,0,0; Zone,Hall,0;\n", {"Office", "Hall"}},
        {"Version,7.2;ZONE,\n  Office,\n", {"Office"}},
        {"Zone,Office;  ! Zone,Ghost;\n", {"Office"}},
        // A name ended by ";" on its own line, more objects after it.
        {"Zone,\n  Office; Zone,\n  Hall,\n", {"Office", "Hall"}},
        {"Zone,\n  Office; Zone, Hall, 0;\nZone,\n  Store;\n", {"Office", "Hall", "Store"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZonesRead("line.bdl", c.text), c.zones) << c.text;
    }
}

// Comments are no part of a name: neither a comment after the name that
// holds a comma, nor comment lines between the keyword and the name.
TEST(BuildingNames, CommentsAroundTheNameAreNoPartOfIt) {
    struct Case {
        const char* text;
        std::vector<std::string> zones;
    } cases[] = {
        {"Zone,\n  Office;  !- Name, the only field\nZone,\n  Hall,\n", {"Office", "Hall"}},
        {"Zone,\n  !- the office\n  Office,\nZone,\n  Hall,\n", {"Office", "Hall"}},
        {"Zone,\r\n! one, two\r\n  !- three\r\n  Office,  !- Name\r\nZone,\nHall,\n",
         {"Office", "Hall"}},
        {"Zone,\n  Office,\nZone,\n! the file ends\n", {"Office"}},
        // Blank lines hold no name either.
        {"Zone,\n\n  Office,\nZone,\r\n  \r\n! next\r\n  Hall,\n", {"Office", "Hall"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZonesRead("comment.bdl", c.text), c.zones) << c.text;
    }
}

// A keyword that is a field value, not an object: a surface whose outside
// boundary condition is "Zone" and a cost line item of type "Construction"
// are followed by a zone's and a construction's name, offered only once.
TEST(BuildingNames, KeywordsAsFieldValuesOfferNoNameTwice) {
    const fs::path file = Write("fields.bdl",
                                "Zone,\n  West,\n  0;\n"
                                "BuildingSurface:Detailed,\n"
                                "  West Wall,               !- Name\n"
                                "  Wall,                    !- Surface Type\n"
                                "  Ext Wall,                !- Construction Name\n"
                                "  West,                    !- Zone Name\n"
                                "  Zone,                    !- Outside Boundary Condition\n"
                                "  East,                    !- Outside Boundary Condition Object\n"
                                "  NoSun;\n"
                                "Zone,\n  East,\n  0;\n"
                                "Construction,\n  Ext Wall,\n  Brick;\n"
                                "ComponentCost:LineItem,\n  Walls,\n  ,\n"
                                "  Construction,            !- Line Item Type\n"
                                "  Ext Wall,                !- Item Name\n"
                                "  ;\n"
                                "Construction,\n  Roof,\n  Brick;\n");
    TGraphDocument doc;
    ReadBuildingNames(doc, file);
    EXPECT_EQ(doc.Names.Names(NameArea::Zones), (std::vector<std::string>{"West", "East"}));
    EXPECT_EQ(doc.Names.Names(NameArea::Constructions),
              (std::vector<std::string>{"Ext Wall", "Roof"}));
    EXPECT_EQ(doc.Names.Names(NameArea::Surfaces), (std::vector<std::string>{"West Wall"}));
    fs::remove(file);
}

// A keyword that is a field value before a blank field, or an object without
// its name, takes no entry: the names after it are still offered.
TEST(BuildingNames, NoNameLeavesTheNamesAfterItOffered) {
    struct Case {
        const char* text;
        std::vector<std::string> zones;
    } cases[] = {
        {"Zone,\n  West,\n  0;\n"
         "WaterHeater:Mixed,\n  Heater,\n"
         "  Zone,                    !- Ambient Temperature Indicator\n"
         "  ,                        !- Ambient Temperature Schedule Name\n"
         "  West;                    !- Ambient Temperature Zone Name\n"
         "Zone,\n  East,\n  0;\n",
         {"West", "East"}},
        {"Zone,\n  ;\nZone,\n  Hall,\n", {"Hall"}},
        {"Zone;\nZone,Hall;\n", {"Hall"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZonesRead("blank.bdl", c.text), c.zones) << c.text;
    }
}

TEST(BuildingNames, NamesAreReadFromTheFilesCodePage) {
    // The building file is GBK text, the name table UTF-8: "办公室".
    const fs::path file = Write("gbk.bdl", "Zone,\n  \xB0\xEC\xB9\xAB\xCA\xD2,  !- Name\n");
    TGraphDocument doc;
    ReadBuildingNames(doc, file);
    EXPECT_EQ(doc.Names.Get(NameArea::Zones, 0), "\xE5\x8A\x9E\xE5\x85\xAC\xE5\xAE\xA4");
    fs::remove(file);
}

TEST(BuildingNames, MissingFileLeavesTheAreasEmpty) {
    TGraphDocument doc;
    doc.Names.Set(NameArea::Zones, 0, "old");
    ReadBuildingNames(doc, fs::temp_directory_path() / "no_such_building_file.bdl");
    EXPECT_TRUE(doc.Names.Names(NameArea::Zones).empty());
}

TEST(BuildingNames, NamesPastAnAreaAreDroppedAndReported) {
    std::string text;
    for (int i = 0; i < 205; ++i) text += "Zone,\nZ" + std::to_string(i) + ",\n";
    text += "Material,\nM,\n";
    const fs::path file = Write("b.bdl", text);
    TGraphDocument doc;
    std::vector<std::string> warnings;
    ReadBuildingNames(doc, file, &warnings);
    EXPECT_EQ(doc.Names.Names(NameArea::Zones).size(), 201u);
    EXPECT_EQ(doc.Names.Get(NameArea::Surfaces, 0), "");  // nothing spills over
    EXPECT_EQ(doc.Names.Get(NameArea::Materials, 0), "M");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("4 zone names"), std::string::npos) << warnings[0];
    fs::remove(file);
}

}  // namespace
}  // namespace plenarium
