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
          "Zone,办公室;\r\nZone,疤公室;\r\nZone,办;\r\nZone,疤痕;\r\nZone,会;\r\n");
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
        {"between marks", G("Node=疤公室1-1 INLET,(涣)'涣'"), G("Node=办公室1-1 INLET,(会)'会'")},
        // 会 comes back as 涣: a text that begins with it is no name.
        {"whole names only", G("涣散 A涣 涣-1"), G("涣散 A涣 涣-1")},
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

// In the results a name stands as a whole field, or as a whole ":" part of
// one before its units: a variable's key, a zone meter's zone.
TEST(EngineNames, ResultsGetWholeNamesBackOnly) {
    const solwick::EngineNames names =
        solwick::EngineNames::FromInput(G("Zone,办公室1-1;Zone,会;Zone,a:办;Zone,Lab 卫生间a;"));
    struct Case {
        const char* what;
        std::string engine, restored;
    };
    const Case cases[] = {
        {"keys of a header",
         G("Date/Time,疤公室1-1:Zone Mean Air Temperature [C](Hourly),涣:Zone People [](Hourly) "
           "\r"),
         G("Date/Time,办公室1-1:Zone Mean Air Temperature [C](Hourly),会:Zone People [](Hourly) "
           "\r")},
        {"zone meters",
         G("Heating:EnergyTransfer:Zone:疤公室1-1 [J](Hourly),EnergyTransfer:Zone:涣 [J](Hourly)"),
         G("Heating:EnergyTransfer:Zone:办公室1-1 [J](Hourly),EnergyTransfer:Zone:会 [J](Hourly)")},
        {"whole fields, blanks kept", G(",疤公室1-1,232.26, 涣 ,Yes"),
         G(",办公室1-1,232.26, 会 ,Yes")},
        {"a name holding a colon", G("A:疤:Zone Temp [C](Hourly),A:疤"),
         G("A:办:Zone Temp [C](Hourly),A:办")},
        {"texts that hold a form", G("涣散,涣 散,LAB 卫哨寄A PEOPLE,X涣:Y,涣 [C"),
         G("涣散,涣 散,LAB 卫哨寄A PEOPLE,X涣:Y,涣 [C")},
        {"units are no name", G("Zone:疤公室1-1 [涣](Hourly),涣 [J](Hourly)"),
         G("Zone:办公室1-1 [涣](Hourly),会 [J](Hourly)")},
        // The surfaces that may shadow one, each followed by " |".
        {"a list", G(",涣 |疤公室1-1 |LAB 卫哨寄A |,涣散 |涣 |, 涣 | "),
         G(",会 |办公室1-1 |LAB 卫生间A |,涣散 |会 |, 会 | ")},
    };
    for (const Case& c : cases) EXPECT_EQ(names.RestoreFields(c.engine), c.restored) << c.what;
}

// The page View Report opens: its texts between tags as fields of the
// results (the tags, and so its links, keep the engine's form), and its
// code page declared.
TEST_F(TempDirTest, TheReportPageGetsItsNamesBackAndDeclaresItsCodePage) {
    const solwick::EngineNames names =
        solwick::EngineNames::FromInput(G("Zone,办公室1-1;Construction,外墙构造;Zone,会;"));
    const std::string head =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>";
    const std::string meta =
        "\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GBK\">";
    const std::string rest =
        "\n<title> Office - EnergyPlus</title>\n</head>\n<body>\n"
        "<a name=ZoneComponentLoadSummary::疤公室1-1></a>\n<p>For:<b> 疤公室1-1</b></p>\n"
        "<td align=\"right\">吐墙构蕴</td>\n<td align=\"right\">EnergyTransfer:Zone:涣</td>\n"
        "<td>涣散</td><td align=\"right\">吐墙构蕴 |涣 |</td></body>\n</html>\n";
    const std::string restored =
        "\n<title> Office - EnergyPlus</title>\n</head>\n<body>\n"
        "<a name=ZoneComponentLoadSummary::疤公室1-1></a>\n<p>For:<b> 办公室1-1</b></p>\n"
        "<td align=\"right\">外墙构造</td>\n<td align=\"right\">EnergyTransfer:Zone:会</td>\n"
        "<td>涣散</td><td align=\"right\">外墙构造 |会 |</td></body>\n</html>\n";
    const std::string page = Path("OfficeTable.html");
    Put(page, G(head + rest));
    EXPECT_TRUE(solwick::RestoreNamesInPage(page, names));
    EXPECT_EQ(Slurp(page), G(head + meta + restored));
    EXPECT_FALSE(solwick::RestoreNamesInPage(page, names));  // once

    // Without names to give back the code page is still declared; one
    // declared already stays.
    Put(page, "<html><title>x</title>\r\n<p>1</p></html>");
    EXPECT_TRUE(solwick::RestoreNamesInPage(page, solwick::EngineNames()));
    EXPECT_EQ(Slurp(page), "<html>" + meta + "<title>x</title>\r\n<p>1</p></html>");
    const std::string declared =
        "<HTML><HEAD><META charset=\"UTF-8\"></HEAD><BODY>\xE4\xB8\xAD</BODY></HTML>";
    Put(page, declared);
    EXPECT_FALSE(solwick::RestoreNamesInPage(page, names));
    EXPECT_EQ(Slurp(page), declared);
    EXPECT_THROW(solwick::RestoreNamesInPage(Path("missing.html"), names), std::runtime_error);

    struct Case {
        const char* what;
        std::string page, codePage;
    };
    const Case cases[] = {
        {"ASCII", "<p>Entire Facility</p>", "GBK"},
        {"GBK", G("<p>办公室</p>"), "GBK"},
        {"UTF-8", "<p>\xE4\xB8\xAD\xE6\x96\x87</p>", "UTF-8"},
        {"neither", G("<p>办</p>") + "\xFF", "GBK"},
    };
    for (const Case& c : cases) EXPECT_EQ(solwick::PageCodePage(c.page), c.codePage) << c.what;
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
