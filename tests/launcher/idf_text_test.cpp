/*
 * Checks, on plain strings and on small files, how a building model's lines are compared,
 * imported, converted to GBK and merged with other text without an object being defined twice. The
 * table tests call one function per row and print the row's text when it fails. The file tests
 * work in a temporary folder: Put writes the input, one call works on it, and Slurp fetches the
 * whole result for a byte for byte comparison. Crlf ends each entry with a carriage return and
 * line feed, so an expected list that closes with an empty string asks for one empty line after
 * the text.
 */
#include "launcher/idf_text.h"

#include <gtest/gtest.h>

#include "launcher/idd.h"
#include "launcher_test_util.h"
#include "platform/text/text_writer.h"

namespace {

using namespace launcher_test;
using solwick::SameObjectName;
using solwick::SameObjectToken;

// Shared by both comparisons: a line as a file holds it, the text it is compared with, and the
// expected answer. Both sides are cut and trimmed by the same rule, so a pattern may hold blanks
// or capitals of its own.
struct TokenCase {
    const char* line;
    const char* pattern;
    bool same;
};

// A line without a comma has an empty token, and two empty tokens are equal. A pattern written
// without its comma would therefore match each line that has none, which the last row shows.
TEST(ObjectToken, ComparesTheTrimmedTextBeforeTheFirstCommaIgnoringCase) {
    const TokenCase cases[] = {
        {"Sizing:Parameters,", "sizing:parameters,", true},
        {"   Sizing:Parameters,   !- indented", "sizing:parameters,", true},
        {"SIZING:PARAMETERS,1.2,1.2;", "sizing:parameters,", true},
        {"\tSizing:Parameters ,", "sizing:parameters,", true},
        {"Sizing:Parameters", "sizing:parameters,", false},     // no comma: empty token
        {"Sizing:Parameterz,", "sizing:parameters,", false},    // last letter differs
        {"Sizing:Parameters:X,", "sizing:parameters,", false},  // the whole token counts
        {"no comma here", "nor here", true},                    // two empty tokens
    };
    for (const auto& c : cases) EXPECT_EQ(SameObjectToken(c.line, c.pattern), c.same) << c.line;
}

// The comma is tried first, and the semicolon serves when nothing stands before a comma. "On;" has
// no comma, so its name is "On". In ",Fraction;" the part before the comma is empty, so the name
// becomes ",Fraction", which differs from "Fraction". Names are compared whole: "OnOff" does not
// match "On".
TEST(ObjectName, UsesTheTextBeforeTheCommaOrElseBeforeTheSemicolon) {
    const TokenCase cases[] = {
        {"    Fraction,                !- Name", "fraction,", true},
        {"    On;                      !- Name", "ON,", true},
        {"    Any Number;", "  any number,", true},
        {"    OnOff,", "On,", false},
        {"    ,Fraction;", "Fraction,", false},  // empty before the comma: the part before ";"
        {"    no separator", "x,", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SameObjectName(c.line, c.pattern), c.same) << c.line;
}

// Each parameter is one spelling of the type line that ends the copy. It is spliced into the same
// source text, so the spellings must all give the same output file.
class ImportCutTest : public TempDirTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImportCutTest, DropsEverythingFromTheFirstSizingParametersLine) {
    std::string source = std::string("Version,7.2;\n") +
                         "  Sizing:Parameterz,        !- near miss, kept\n"
                         "Sizing:Parameters           ! no comma, kept\r\n"
                         "Zone,\n"
                         "  Z1;\n" +
                         GetParam() + "\n" +
                         "Zone,\n"
                         "  Z2;\n";
    Put(dir_ / "in.idf", source);
    solwick::ImportBuildingModelFile(dir_ / "in.idf", dir_ / "out.bdl");
    EXPECT_EQ(Slurp(dir_ / "out.bdl"),
              Crlf({"Version,7.2;", "  Sizing:Parameterz,        !- near miss, kept",
                    "Sizing:Parameters           ! no comma, kept", "Zone,", "  Z1;", ""}));
}

INSTANTIATE_TEST_SUITE_P(TypeLines, ImportCutTest,
                         ::testing::Values("  Sizing:Parameters,", "SIZING:PARAMETERS,1.2,1.2;",
                                           "\tsizing:parameters ,  !- tab indented"));

TEST_F(TempDirTest, ImportWithoutSizingParametersKeepsEveryLineAndAddsAnEmptyOne) {
    Put(dir_ / "in.idf", "A,\n  B;\r\n\nC;");  // no line end at the end
    solwick::ImportBuildingModelFile(dir_ / "in.idf", dir_ / "out.bdl");
    // The four source lines end in a line feed, a carriage return with line feed, a line feed and
    // nothing. They come out with the same line end, the empty line in the middle is kept, and the
    // last empty entry is the line the import adds.
    EXPECT_EQ(Slurp(dir_ / "out.bdl"), Crlf({"A,", "  B;", "", "C;", ""}));
    // A second import gives the same file.
    solwick::ImportBuildingModelFile(dir_ / "in.idf", dir_ / "out.bdl");
    EXPECT_EQ(Slurp(dir_ / "out.bdl"), Crlf({"A,", "  B;", "", "C;", ""}));
}

TEST_F(TempDirTest, ImportDropsTheByteOrderMarkOfUtf8Text) {
    // The engine reads the mark as text and reports a severe error on line 1.
    Put(dir_ / "in.idf", "\xEF\xBB\xBFVersion,7.2;\r\n! \xEF\xBB\xBF kept\r\n");
    solwick::ImportBuildingModelFile(dir_ / "in.idf", dir_ / "out.bdl");
    EXPECT_EQ(Slurp(dir_ / "out.bdl"), Crlf({"Version,7.2;", "! \xEF\xBB\xBF kept", ""}));
}

// How a building model's bytes are told UTF-8 or GBK: only text that reads
// as Chinese in UTF-8 is converted, so GBK names whose bytes happen to be
// UTF-8 too (路 reads as "·", 楼 as "¥") stay. The names and values decide;
// comments hold no name, so what GBK cannot hold there becomes "?", and a
// comment in neither (the engine examples' Latin-1 "°") stays as it is.
TEST(BuildingText, Utf8ChineseIsConvertedToGbkAndGbkStays) {
    solwick::InitLanguage(solwick::kEnglish);
    struct Case {
        const char* what;
        std::string in, out;
        std::vector<std::string> replaced = {};
    };
    const std::string room = "\xBB\xFA\xB7\xBF";  // 机房 in GBK
    // A hexadecimal escape takes in each hexadecimal digit that follows it. The letter C after a
    // degree sign is therefore written \x43 or begins a literal of its own; joined to "\xB0" it
    // would be read as part of the escape.
    const Case cases[] = {
        {"ASCII", "Zone,\r\n  Office;\r\n", "Zone,\r\n  Office;\r\n"},
        {"ASCII after the mark", "\xEF\xBB\xBFZone,A;", "Zone,A;"},
        {"GBK", "Zone,\xB0\xEC\xB9\xAB\xCA\xD2;", "Zone,\xB0\xEC\xB9\xAB\xCA\xD2;"},
        {"UTF-8", "Zone,办公室;", "Zone,\xB0\xEC\xB9\xAB\xCA\xD2;"},
        {"UTF-8 that is GBK too", "Zone,大厅;", "Zone,\xB4\xF3\xCC\xFC;"},
        {"UTF-8 with a sign", "Zone,机房;! 25°C\r\n", "Zone," + room + ";! 25\xA1\xE3\x43\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBFZone,办;\r\n", "Zone,\xB0\xEC;\r\n"},
        {"GBK that is UTF-8 too: one character", "Zone,\xC2\xB7\x31;", "Zone,\xC2\xB7\x31;"},
        {"GBK that is UTF-8 too: two characters", "Zone,\xC2\xB7\xC2\xA5;",
         "Zone,\xC2\xB7\xC2\xA5;"},
        {"neither", "Zone,caf\xE9;", "Zone,caf\xE9;"},
        {"UTF-8 names, m² and ½ in comments",
         "Zone,\r\n  机房,  !- 20 m² floor\r\n  0;  !- ½ of it\r\n",
         "Zone,\r\n  " + room + ",  !- 20 m? floor\r\n  0;  !- ? of it\r\n",
         {"line 2: ²", "line 3: ½"}},
        {"UTF-8 names, a Latin-1 degree sign in a comment",
         "! MaxDB= -17.3\xB0"
         "C\r\nZone,机房;\r\n",
         "! MaxDB= -17.3\xB0"
         "C\r\nZone," +
             room + ";\r\n"},
        {"GBK names, a UTF-8 comment",
         "Zone,\xB0\xEC;  ! 办公 m²\r\n",
         "Zone,\xB0\xEC;  ! \xB0\xEC\xB9\xAB m?\r\n",
         {"line 1: ²"}},
        {"ASCII names, an emoji and a Latin-1 sign in comments",
         "! Fan 😀 ½\r\nZone,A;  ! 20\xB0\r\n",
         "! Fan ? ?\r\nZone,A;  ! 20\xB0\r\n",
         {"line 1: 😀 ½"}},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        std::vector<std::string> replaced;
        // The text is converted in place, and false does not mean that nothing changed: the row
        // "UTF-8" gets new bytes, the row "neither" keeps its own, and both give false. The notes
        // tell which characters in comments were lost.
        EXPECT_FALSE(solwick::BuildingTextToGbk(text, &replaced)) << c.what;
        EXPECT_EQ(text, c.out) << c.what;
        EXPECT_EQ(replaced, c.replaced) << c.what;
    }
    // A long file names a dozen lines, then says that more follow.
    std::string many = "Zone,机房;\r\n";
    for (int i = 0; i < 20; ++i) many += "! ½\r\n";
    std::vector<std::string> replaced;
    EXPECT_FALSE(solwick::BuildingTextToGbk(many, &replaced));
    ASSERT_EQ(replaced.size(), 13u);
    EXPECT_EQ(replaced[11], "line 13: ½");
    EXPECT_EQ(replaced[12], "…");
}

TEST_F(TempDirTest, FailedImportLeavesTheOldBuildingModel) {
    Put(dir_ / "out.bdl", "old");
    // The source has to be opened before the old model is touched, or a failed import would leave
    // the model empty.
    EXPECT_THROW(solwick::ImportBuildingModelFile(dir_ / "missing.idf", dir_ / "out.bdl"),
                 std::runtime_error);
    EXPECT_EQ(Slurp(dir_ / "out.bdl"), "old");
}

TEST_F(TempDirTest, RemoveDuplicateSchedulesDropsWhatTheBuildingDefines) {
    Put(dir_ / "a.idf",
        Crlf({"ScheduleTypeLimits,", "    Fraction,                !- Name", "    0,", "    1;",
              "  Schedule:Compact,", "    ALWAYS_ON,", "    Fraction,", "    Through: 12/31,",
              "    For: AllDays,", "    Until: 24:00,1;", ""}));
    Put(dir_ / "b.idf", Crlf({
                            "ScheduleTypeLimits,",
                            "   fraction,                         !Name",  // differs in case only
                            "   0,                         !Lower",
                            "   1;                         !Upper",
                            "  scheduletypelimits,   ! a comment",
                            "   OnOff,                         !Name",  // not in the building
                            "   0,",
                            "   1;",
                            "Schedule:Compact,",
                            "   Always_On;",  // the name line ends the object
                            "Fan:ConstantVolume,",
                            "   Fan1;                         !Name",
                            "Schedule:Compact,",
                            "   Other;",
                        }));
    // The first path names the building, whose schedules win, and the second file is rewritten in
    // place. An object goes as a whole, from its type line to the line with its semicolon:
    // "fraction" takes four lines with it and "Always_On;" two, so the fan after it stays.
    solwick::RemoveDuplicateSchedules(dir_ / "a.idf", dir_ / "b.idf");
    EXPECT_EQ(Slurp(dir_ / "b.idf"),
              Crlf({"ScheduleTypeLimits,", "   OnOff,                         !Name", "   0,",
                    "   1;", "Fan:ConstantVolume,", "   Fan1;                         !Name",
                    "Schedule:Compact,", "   Other;", ""}));
}

// Objects written on one line, and comments holding commas, name their
// schedules too: a duplicate left in would stop the engine.
TEST_F(TempDirTest, RemoveDuplicateSchedulesReadsOneLineObjectsAndComments) {
    // The last object's comment holds a comma. Cut at the first comma, its name would read
    // "Occupied;   !- Name" here and "Occupied; !- Name" in the other file, and the duplicate
    // would stay. The object Kept in the other file spans two lines and must keep both.
    Put(dir_ / "a.idf",
        Crlf({"ScheduleTypeLimits,Fraction,0,1,Continuous;",
              "  Schedule:Compact, Always_On, Fraction, Through: 12/31, "
              "For: AllDays, Until: 24:00, 1;  ! one line",
              "Schedule:Compact,", "    Occupied;   !- Name, the office hours", ""}));
    Put(dir_ / "b.idf", Crlf({
                            "ScheduleTypeLimits,",
                            "   FRACTION,                 !Name",  // defined on one line in a
                            "   0,",
                            "   1;",
                            "Schedule:Compact, always_on, Fraction, Through: 12/31, 1;",
                            "Schedule:Compact,Kept,Fraction,Through: 12/31,For: AllDays,",
                            "   Until: 24:00,1;",
                            "Schedule:Compact,",
                            "   Occupied; !- Name, see above",
                            "Fan:ConstantVolume,",
                            "   Fan1;",
                        }));
    solwick::RemoveDuplicateSchedules(dir_ / "a.idf", dir_ / "b.idf");
    EXPECT_EQ(Slurp(dir_ / "b.idf"),
              Crlf({"Schedule:Compact,Kept,Fraction,Through: 12/31,For: AllDays,",
                    "   Until: 24:00,1;", "Fan:ConstantVolume,", "   Fan1;", ""}));
}

// Blank and comment lines before a name, a byte-order mark, and objects
// after another's ";" on its line hide no schedule of the building part.
TEST_F(TempDirTest, RemoveDuplicateSchedulesReadsPastBlankLinesAndSharedLines) {
    Put(dir_ / "a.idf",
        Crlf({"\xEF\xBB\xBFVersion,7.2; ScheduleTypeLimits,Fraction,0,1,Continuous;",
              "Schedule:Compact,", "", "  ! the name", "   Always_On,", "  Fraction;",
              "Version,7.2;Schedule:Compact,", "   Occupied;", ""}));
    Put(dir_ / "b.idf",
        Crlf({"ScheduleTypeLimits,", "   FRACTION,", "   0,", "   1;",
              "Schedule:Compact, always_on, Fraction, Through: 12/31, 1;", "Schedule:Compact,",
              "   Occupied;", "Fan:ConstantVolume,", "   Fan1;"}));
    solwick::RemoveDuplicateSchedules(dir_ / "a.idf", dir_ / "b.idf");
    EXPECT_EQ(Slurp(dir_ / "b.idf"), Crlf({"Fan:ConstantVolume,", "   Fan1;", ""}));
}

// The engine stops on one schedule name over two schedule types; a day
// schedule's names are another set.
TEST_F(TempDirTest, RemoveDuplicateSchedulesDropsACompactNamedLikeAnyBuildingSchedule) {
    Put(dir_ / "a.idf",
        Crlf({"Schedule:Constant,AlwaysOn,On/Off,1.0;", "Schedule:Year,", "  Year1,", "  Fraction,",
              "  Week1, 1, 1, 12, 31;", "SCHEDULE:FILE, File1, , data.csv, 1, 0;",
              "Schedule:Day:Hourly, Day1, , 1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,"
              "1,1,1,1,1,1,1,1;",
              ""}));
    // The first three compact schedules clash, letter case aside, with a constant, a year and a
    // file schedule. Day1 is the name of an hourly day schedule, so the compact schedule of that
    // name stays.
    Put(dir_ / "b.idf",
        Crlf({"Schedule:Compact,", "   ALWAYSON,", "   On/Off,", "   Through: 12/31,", "   1;",
              "Schedule:Compact, year1, Fraction, Through: 12/31, 1;",
              "Schedule:Compact, File1, Fraction, Through: 12/31, 1;",
              "Schedule:Compact, Day1, Fraction, Through: 12/31, 1;"}));
    solwick::RemoveDuplicateSchedules(dir_ / "a.idf", dir_ / "b.idf");
    EXPECT_EQ(Slurp(dir_ / "b.idf"),
              Crlf({"Schedule:Compact, Day1, Fraction, Through: 12/31, 1;", ""}));
}

// The engine stops on a second object of a unique type, so the report text
// gives way to the building's own.
TEST_F(TempDirTest, ReportObjectsOfAUniqueTypeThePartsHaveAreLeftOut) {
    const solwick::Idd idd = solwick::Idd::Parse(
        "OutputControl:Table:Style,\n  \\unique-object\n  A1 ; \\field Column Separator\n\n"
        "Output:Table:SummaryReports,\n  \\unique-object\n  A1 ; \\field Report 1 Name\n\n"
        "Lead Input;\n  \\unique-object\n\n"
        "Output:Variable,\n  A1 , \\field Key Value\n  A2 ; \\field Variable Name\n");
    Put(dir_ / "a.idf", Crlf({"\xEF\xBB\xBFVersion,7.2;  ! Output:Table:SummaryReports,",
                              "  outputcontrol:table:style,ALL;Lead Input;",
                              "Output:Variable,", "  *,", "  Output:Table:SummaryReports;", ""}));
    // The types come back in lower case. Output:Table:SummaryReports occurs twice in the file, in
    // a comment and as a field's value, and neither makes it an object the building has.
    EXPECT_EQ(solwick::UniqueObjectTypes(dir_ / "a.idf", idd),
              (std::unordered_set<std::string>{"outputcontrol:table:style", "lead input"}));
    Put(dir_ / "report.txt",
        Crlf({"! Report text", "OutputControl:Table:Style,", "    HTML;   !- Separator", "",
              "Output:Table:SummaryReports,", "    AllSummary;", "Lead Input;",
              "Output:Variable,", "    *,", "    Outdoor Dry Bulb;"}));
    {
        platform::text::TextWriter out(dir_ / "o.idf");
        solwick::AppendTextFileSkipping(dir_ / "report.txt", out,
                                        solwick::UniqueObjectTypes(dir_ / "a.idf", idd));
        out.Commit();
    }
    // The style object leaves with its lines, but the comment before it and the empty line after
    // it belong to no object and stay. The summary report stays because the building has none.
    // Unlike an import, this adds no empty line at the end.
    EXPECT_EQ(Slurp(dir_ / "o.idf"),
              Crlf({"! Report text", "", "Output:Table:SummaryReports,", "    AllSummary;",
                    "Output:Variable,", "    *,", "    Outdoor Dry Bulb;"}));
}

// The building's zones, for IDF File's check of the controlling zones: on
// one line or several, after comments, in the system code page.
TEST_F(TempDirTest, ObjectNamesOfATypeAreTheirFirstFields) {
    Put(dir_ / "a.idf",
        Crlf({"\xEF\xBB\xBFZone,West Zone,0;zone  ,  EAST ZONE  ;",
              "  Zone,                  ! Zone, Not This", "    \xB6\xAB\xC7\xF8,   !- Name",
              "    0;", "ZoneList,Zones,West Zone;", "Lead Input;", "  Zone,", "    Cut Short"}));
    // Types are compared whole and without regard to case, so "zone" counts and ZoneList does not.
    // A name loses the blanks around it, keeps the case of its letters and is returned as UTF-8.
    // The last object has no semicolon and still gives its name.
    EXPECT_EQ(solwick::ObjectNamesOfType(dir_ / "a.idf", "Zone"),
              (std::vector<std::string>{"West Zone", "EAST ZONE", "\u4E1C\u533A", "Cut Short"}));
}

TEST_F(TempDirTest, EnergyPlusIniNamesTheWorkspaceTheEngineRunsIn) {
    fs::create_directories(dir_ / "EPWorkSpace");
    // The old text is longer than the new one, so a write that did not cut the file first would
    // leave the old end behind.
    Put(dir_ / "EPWorkSpace" / "Energy+.ini", "stale text that is longer than the new file .....");
    solwick::WriteEnergyPlusIni(dir_.string());
    EXPECT_EQ(Slurp(dir_ / "EPWorkSpace" / "Energy+.ini"),
              Crlf({"[program]", "dir=./", "[BasementGHT]", "dir=PreProcess/GrndTempCalc",
                    "[SlabGHT]", "dir=PreProcess/GrndTempCalc"}));
}

TEST_F(TempDirTest, EnergyPlusIniWithoutItsFolderFails) {
    EXPECT_THROW(solwick::WriteEnergyPlusIni(dir_.string()), std::runtime_error);
}

}  // namespace
