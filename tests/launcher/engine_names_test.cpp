// The input's names as the engine gives them back, and given back again.
#include "launcher/engine_names.h"

#include <gtest/gtest.h>

#include "launcher_test_util.h"
#include "platform/text/codepage.h"

namespace {

using namespace launcher_test;
using platform::text::Utf8ToGbk;

std::string G(const std::string& utf8) { return Utf8ToGbk(utf8); }

// Measured on the 7.2 engine with zones and surfaces so named (the CSV
// headers' keys): every byte 0xE0-0xFE loses 0x20, 0xF7 too, and ASCII
// letters are upper-cased also where they are a GBK trail byte.
TEST(EngineNames, TheEngineUpperCasesByteByByte) {
    struct Case {
        std::string name, engine;
    };
    const Case cases[] = {
        {G("办公室1-1"), G("疤公室1-1")},
        {G("会议室2-1"), G("涣疑室2-1")},
        {G("大厅"), G("从誊")},
        {G("卫生间"), G("卫哨寄")},
        {G("机房"), G("悔房")},
        {"\xB0\xF7\xB0\xFE", "\xB0\xD7\xB0\xDE"},
        {"\xB0\x61\xB0\xE0", "\xB0\x41\xB0\xC0"},
        {"\xE0\xA1\xF7\xA1", "\xC0\xA1\xD7\xA1"},
        {"\xB0\xDF", "\xB0\xDF"},
        {"zone 1", "ZONE 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(solwick::EngineUpperCase(c.name), c.engine) << c.name;
}

TEST(EngineNames, NamesComeBackWhereTheEnginesFormStandsForOneName) {
    const std::string input =
        G("Zone,办公室1-1;  ! 机房 is in a comment only\r\n"
          "Zone,\r\n  会议室2-1 , !- Name\r\n  0;\r\n"
          "Zone,Lab 卫生间a;\r\n"
          // Two names the engine takes for one, and a name that holds the
          // engine's form of a shorter one.
          "Zone,办公室;\r\nZone,疤公室;\r\nZone,办;\r\nZone,疤痕;\r\n");
    const solwick::EngineNames names = solwick::EngineNames::FromInput(input);
    struct Case {
        const char* what;
        std::string engine, restored;
    };
    const Case cases[] = {
        {"a CSV header",
         G("Date/Time,疤公室1-1:Zone Mean Air Temperature [C](Hourly),涣疑室2-1:Zone Mean Air "
           "Temperature [C](Hourly) "),
         G("Date/Time,办公室1-1:Zone Mean Air Temperature [C](Hourly),会议室2-1:Zone Mean Air "
           "Temperature [C](Hourly) ")},
        {"ASCII letters stay upper-case", G("LAB 卫哨寄A PEOPLE"), G("LAB 卫生间A PEOPLE")},
        {"a name of a comment only is none", G("悔房"), G("悔房")},
        {"a form two names share stays", G("疤公室,疤公室1-1"), G("疤公室,办公室1-1")},
        {"the longest form first", G("疤痕 疤"), G("疤痕 办")},
        // B0CC stands here across two characters (C4B0, CCB9): no name.
        {"character starts only", "\xC4\xB0\xCC\xB9\xAB\xCA\xD2", "\xC4\xB0\xCC\xB9\xAB\xCA\xD2"},
        {"ASCII", "ZONE ONE,1.5", "ZONE ONE,1.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(names.Restore(c.engine), c.restored) << c.what;

    ASSERT_EQ(names.Clashes().size(), 1u);
    EXPECT_EQ(names.Clashes()[0].engineForm, G("疤公室"));
    EXPECT_EQ(names.Clashes()[0].names, std::vector<std::string>({G("办公室"), G("疤公室")}));

    // Names that differ in ASCII case alone are one name to the engine and
    // to the user; names the engine keeps need nothing.
    EXPECT_TRUE(solwick::EngineNames::FromInput(G("Zone,办a;Zone,办A;")).Clashes().empty());
    EXPECT_TRUE(solwick::EngineNames::FromInput(G("Zone,公室;Zone,ZONE ONE;")).Empty());
}

TEST_F(TempDirTest, ACsvResultGetsItsNamesBackAndKeepsEveryOtherByte) {
    const solwick::EngineNames names =
        solwick::EngineNames::FromInput(G("Zone,办公室1-1;Zone,会议室2-1;"));
    const std::string csv = Path("Office.csv");
    Put(csv, G("Date/Time,疤公室1-1:Zone Mean Air Temperature [C](Hourly) \n"
               " 01/01  01:00:00,20.5 \r\n 01/01  02:00:00,涣疑室2-1"));
    EXPECT_TRUE(solwick::RestoreNamesInFile(csv, names));
    EXPECT_EQ(Slurp(csv), G("Date/Time,办公室1-1:Zone Mean Air Temperature [C](Hourly) \n"
                            " 01/01  01:00:00,20.5 \r\n 01/01  02:00:00,会议室2-1"));

    // A file without the engine's forms is not rewritten.
    const std::string meters = Path("OfficeMeter.csv");
    Put(meters, "Date/Time,Electricity:Facility [J](Hourly) \n");
    fs::permissions(meters, fs::perms::owner_read);
    EXPECT_FALSE(solwick::RestoreNamesInFile(meters, names));
    EXPECT_THROW(solwick::RestoreNamesInFile(Path("missing.csv"), names), std::runtime_error);
}

}  // namespace
