/*
 * Runs the launcher's commands from end to end on a temporary program folder with one solution and
 * checks the files, message boxes and started programs that result. Data goes from the imports
 * into the solution's BDL and weather folders, through IDF File into output/Office.idf, through
 * the simulation script into the results, and on to View Report. LauncherTest replaces dialogs and
 * file openers with recording ones, while the simulation scripts run as real processes.
 * RunScriptTest adds the shipped script and a small engine. Most commands need an open solution,
 * and the recorded dialogs must be cleared between steps that compare them.
 */
#include "launcher/launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <tuple>

#include "launcher/file_opener.h"
#include "launcher/idd.h"
#include "launcher/solution.h"
#include "launcher_test_util.h"
#include "platform/process/process.h"
#include "platform/text/codepage.h"
#include "platform/ui/dialogs.h"
#include "support/idf_checker.h"

namespace {

using namespace launcher_test;
using Texts = std::vector<std::string>;

// A program folder with its data files and one solution folder "Office".
class LauncherTest : public TempDirTest {
protected:
    // The base class prepares the temporary folder that Path and Put work in, so it runs first.
    // The dictionary is a small fixture copied under the name the launcher looks for, and the
    // solution gets its sub-folders but no files. The launcher starts with no solution open, which
    // the refusal tests rely on; other tests call Open.
    void SetUp() override {
        TempDirTest::SetUp();
        program = Path("prog");
        sol = Path("sol/Office");
        fs::create_directories(program + "/EPWorkSpace");
        fs::copy_file(Fixture("mini.idd"), program + "/" + solwick::kIddFileName);
        Put(program + "/Report.txt",
            Crlf({"Output:Variable,", "    *,", "    Outdoor Dry Bulb,", "    Hourly;"}));
        for (const char* sub : solwick::kSolutionSubfolders)
            fs::create_directories(sol + "/" + sub);
        launcher = std::make_unique<solwick::Launcher>(program);
    }

    // Opens the solution directly, without a picker, a solution file or a config.xml.
    void Open() { launcher->SetSolution("Office", sol); }
    // Gives the texts of the dialogs recorded since the list was last cleared. A picker counts
    // with its title, so a cancelled import leaves one entry and a refused one leaves two.
    Texts Shown() const { return dialogs.dialogs.Texts(); }
    // The script needs the execute permission because the launcher starts it as a program. It gets
    // five arguments: the solution's name twice, the output folder twice and the weather folder,
    // the folders with a slash at the end. In the scripts below "$4$1.err" is thus the solution's
    // output/Office.err.
    void Script(const std::string& name, const std::string& body) {
        Put(program + "/" + name, "#!/bin/bash\n" + body);
        fs::permissions(program + "/" + name, fs::perms::owner_all);
    }

    std::string program, sol;
    std::unique_ptr<solwick::Launcher> launcher;
    // Pickers are answered from dialogs.paths in order, an empty optional meaning Cancel. What is
    // shown is added to dialogs.shown, with the message kind, filters and start folder that some
    // tests look at.
    platform::ui::ScopedScriptedDialogs dialogs;
    // opened records the files the launcher opens in either way, openedAsText those it opens as
    // text. A test sets result and missing to play an opener that fails and says why.
    solwick::ScopedRecordingFileOpener opener;
};

// A weather file of the engine's form: the eight header lines, then data.
std::string Weather(const std::string& place = "Chicago", int hours = 3) {
    std::string text = Crlf({"LOCATION," + place + ",IL,USA,TMY3,725300,41.98,-87.92,-6.0,201.0",
                             "DESIGN CONDITIONS,0", "TYPICAL/EXTREME PERIODS,0",
                             "GROUND TEMPERATURES,0", "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0",
                             "COMMENTS 1,a test", "COMMENTS 2,",
                             "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31"});
    for (int h = 1; h <= hours; ++h)
        text += "1986,1,1," + std::to_string(h) +
                ",0,?9?9?9?9E0?9?9?9?9?9?9?9?9?9?9?9?9?9?9*_*9*9*9*9*9,-12.2,-16.1,73,99500,0,0,"
                "218,0,0,0,0,0,0,0,270,2.6,9,9,24.1,2740,9,999999999,40,0.0000,0,88,0.000,0.0,0.0\r\n";
    return text;
}

// One command refused in one state. The command is held in a std::function that takes the
// launcher, so a row can name a member function directly and the loop calls it on whatever
// launcher it has.
struct Refusal {
    const char* what;
    std::function<void()> setup;
    std::function<void(solwick::Launcher&)> command;
    const char* english;
    const char* chinese;
};

TEST_F(LauncherTest, CommandsCheckTheirPreconditionsInOrder) {
    auto none = [] {};
    auto open = [this] { Open(); };
    // An empty file is enough here, because the missing HVAC file is reported before the model's
    // content matters. The next lambda does the same for the missing weather file.
    auto withBdl = [this] {
        Open();
        Put(sol + "/BDL/Office.bdl", "");
    };
    auto withIdf = [this] {
        Open();
        Put(sol + "/output/Office.idf", "");
    };
    const char* noSolution[] = {"There is No Existed Solution File!",
                                "当前没有打开任何解决方案文件!"};
    const char* noIdf[] = {"There is No Idf File in Current Solution!",
                           "当前方案中不存在已经生成的idf文件!"};
    // For one command the rows go through its checks in order, each set-up meeting one condition
    // more than the row before. Simulation first lacks a solution, then the input, then the
    // weather, and must name the first thing it lacks. IDF File has a text of its own for a
    // launcher without a solution.
    const Refusal cases[] = {
        {"View Idf File", none, &solwick::Launcher::ViewIdfFile, noSolution[0], noSolution[1]},
        {"View Idf File", open, &solwick::Launcher::ViewIdfFile, noIdf[0], noIdf[1]},
        {"Import Building Model", none, &solwick::Launcher::ImportBuildingModel, noSolution[0],
         noSolution[1]},
        {"Select Weather File", none, &solwick::Launcher::ImportWeatherFile, noSolution[0],
         noSolution[1]},
        {"HVAC System", none, &solwick::Launcher::HvacSystem, noSolution[0], noSolution[1]},
        {"IDF File", none, &solwick::Launcher::IdfOutput, "Invalid Solution File!",
         "这不是一个合法的解决方案文件!"},
        {"IDF File", open, &solwick::Launcher::IdfOutput,
         "There is No BDL File in Current Solution!", "当前方案中不存在BDL文件!"},
        {"IDF File", withBdl, &solwick::Launcher::IdfOutput,
         "There is No HVAC File in Current Solution!", "当前方案中不存在HVAC文件!"},
        {"Report Setup", none, &solwick::Launcher::ReportSetup, noSolution[0], noSolution[1]},
        {"Report Setup", open, &solwick::Launcher::ReportSetup, noIdf[0], noIdf[1]},
        {"Simulation", none, &solwick::Launcher::Simulation, noSolution[0], noSolution[1]},
        {"Simulation", open, &solwick::Launcher::Simulation, noIdf[0], noIdf[1]},
        {"Simulation", withIdf, &solwick::Launcher::Simulation,
         "There is No Epw File in Current Solution!", "当前方案中不存在Epw文件!"},
        {"View Report", none, &solwick::Launcher::ViewReport, noSolution[0], noSolution[1]},
    };
    platform::process::ScopedRecordingProcessRunner runner;
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        for (const auto& c : cases) {
            // Rows leave files and an open solution behind. Deleting the folder, making empty
            // sub-folders again and setting an empty solution gives each row the same start, so
            // that its set-up alone decides which check fails.
            fs::remove_all(sol);
            for (const char* sub : solwick::kSolutionSubfolders)
                fs::create_directories(sol + "/" + sub);
            launcher->SetSolution("", "");
            dialogs.dialogs.shown.clear();
            c.setup();
            c.command(*launcher);
            EXPECT_EQ(Shown(), Texts({language == solwick::kChinese ? c.chinese : c.english}))
                << c.what << " in " << language;
        }
    }
    // Over both languages no refused command has started a program or opened a file.
    EXPECT_TRUE(runner.runner.calls.empty());
    EXPECT_TRUE(opener.opener.opened.empty());
}

TEST_F(LauncherTest, TheEditorIsRefusedWithoutASolutionOfThisRunEvenWithAConfigXml) {
    Put(program + "/config.xml", "<Root/>");
    platform::process::ScopedRecordingProcessRunner runner;
    // The command goes by the solution this launcher has open; a config.xml in the program folder
    // does not take its place.
    launcher->HvacSystem();
    EXPECT_EQ(Shown(), Texts({"There is No Existed Solution File!"}));
    EXPECT_TRUE(runner.runner.calls.empty());
}

TEST_F(LauncherTest, CreationWritesEnergyPlusIniOrReportsWhyItCannot) {
    launcher->Create();
    EXPECT_TRUE(fs::exists(program + "/EPWorkSpace/Energy+.ini"));
    EXPECT_TRUE(Shown().empty());
    fs::remove_all(program + "/EPWorkSpace");
    // A solution is opened before the second call so that HasSolution can show that Create closes
    // it.
    Open();
    launcher->Create();
    EXPECT_FALSE(launcher->HasSolution());
    ASSERT_EQ(Shown().size(), 1u);
    // A search with rfind from position 0 can match just at the start, so a result of 0 means
    // "begins with". The tests below use this form too where the rest of a message, such as the
    // system's own reason, is not compared.
    EXPECT_EQ(Shown()[0].rfind("Could not write " + program + "/EPWorkSpace/Energy+.ini: ", 0), 0u);
}

// ---------------------------------------------------------------- IDF File

const char* kProject =
    "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n"
    "<EnergyPlusRoot>\r\n"
    "  <ScheduleTypes>\r\n"
    "    <Object Type=\"TScheduleType\" IdfType=\"ScheduleTypeLimits\">\r\n"
    "      <Field Name=\"Name\" UnitType=\"ScheduleTypeLimits\">FRACTION</Field>\r\n"
    "      <Field Name=\"Lower Limit Value\">0</Field>\r\n"
    "      <Field Name=\"Upper Limit Value\">1</Field>\r\n"
    "    </Object>\r\n"
    "    <Object Type=\"TScheduleType\" IdfType=\"ScheduleTypeLimits\">\r\n"
    "      <Field Name=\"Name\" UnitType=\"ScheduleTypeLimits\">OnOff</Field>\r\n"
    "      <Field Name=\"Lower Limit Value\">0</Field>\r\n"
    "      <Field Name=\"Upper Limit Value\">1</Field>\r\n"
    "    </Object>\r\n"
    "  </ScheduleTypes>\r\n"
    "  <Curves>\r\n"
    "    <Object Type=\"TCurve_Linear\" IdfType=\"Curve:Linear\" BelongedGroup=\"G9\">\r\n"
    "      <Field Name=\"Name\" UnitType=\"Curve:Linear\">Lost</Field>\r\n"
    "    </Object>\r\n"
    "    <Object Type=\"TCurve_Linear\" IdfType=\"Curve:Linear\">\r\n"
    "      <Field Name=\"Name\" UnitType=\"Curve:Linear\">C1</Field>\r\n"
    "      <Field Name=\"Coefficient1 Constant\">0.5</Field>\r\n"
    "      <Field Name=\"\" Property=\"Slope\">2</Field>\r\n"
    "    </Object>\r\n"
    "  </Curves>\r\n"
    "</EnergyPlusRoot>\r\n";

// One field as the HVAC conversion writes it: three blanks, the value, its separator, 25 blanks
// and the field's name as a comment. The last field of an object takes a semicolon, as in F("1",
// ';', "Upper Limit Value").
std::string F(const std::string& v, char sep, const std::string& name) {
    return "   " + v + sep + std::string(25, ' ') + "!" + name;
}

TEST_F(LauncherTest, IdfFileAssemblesBuildingHvacAndReportInBothLanguages) {
    const std::string building =
        Crlf({"Version,7.2;", "ScheduleTypeLimits,", "    Fraction,                !- Name",
              "    0,                       !- Lower Limit Value",
              "    1;                       !- Upper Limit Value", ""});
    // The input is the building's text, the converted HVAC system, an empty line and Report.txt.
    // FRACTION is left out because the building defines Fraction, and the curve Lost because its
    // zone group G9 has no zone node in the project. C1 keeps two fields: its Slope value has no
    // field to go into, so 0.5 is the last value written and takes the semicolon.
    const std::string expected =
        building +
        Crlf({"ScheduleTypeLimits,", F("OnOff", ',', "Name"), F("0", ',', "Lower Limit Value"),
              F("1", ';', "Upper Limit Value"), "Curve:Linear,", F("C1", ',', "Name"),
              F("0.5", ';', "Coefficient1 Constant"), "", "Output:Variable,", "    *,",
              "    Outdoor Dry Bulb,", "    Hourly;"});
    Open();
    Put(sol + "/BDL/Office.bdl", building);
    Put(sol + "/HVAC/Office.xml", kProject);
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        dialogs.dialogs.shown.clear();
        launcher->IdfOutput();
        EXPECT_EQ(Slurp(sol + "/output/Office.idf"), expected) << language;
        // Office.bdl.idf is the command's own copy of the building model, and here it holds the
        // same bytes.
        EXPECT_EQ(Slurp(sol + "/BDL/Office.bdl.idf"), building);
        ASSERT_EQ(Shown().size(), 2u);
        EXPECT_EQ(Shown()[0], "Convert Complete!");  // English in both languages
        // Then what the input lacks: objects and values.
        EXPECT_EQ(Shown()[1], language == solwick::kChinese
                                  ? "以下对象所属的温区组没有温区节点，未写入IDF文件：\n"
                                    "Curve:Linear \"Lost\"（温区组\"G9\"）\n\n"
                                    "以下数值在EnergyPlus 7.2对象中没有对应字段，未写入IDF文件：\n"
                                    "Curve:Linear \"C1\"：Slope = \"2\""
                                  : "These objects were left out of the IDF file because their "
                                    "zone group has no zone node:\n"
                                    "Curve:Linear \"Lost\" (zone group \"G9\")\n\n"
                                    "These values have no field in the EnergyPlus 7.2 object and "
                                    "were not written to the IDF file:\n"
                                    "Curve:Linear \"C1\": Slope = \"2\"");
    }
}

// The engine upper-cases 办 (B0EC) into 疤 (B0CC): two zones it takes for
// one are named after "Convert Complete!".
TEST_F(LauncherTest, IdfFileNamesTheNamesTheEngineTakesForOne) {
    Open();
    // The model is written in GBK, while the message shows the names in UTF-8. The second byte of
    // 办 is EC, and EC less 20 in hexadecimal is CC, the second byte of 疤. 会议室 has no partner and
    // is not mentioned, and the People object adds no third name to the group.
    Put(sol + "/BDL/Office.bdl",
        platform::text::Utf8ToGbk(Crlf({"Version,7.2;", "Zone,办公室;", "Zone,疤公室;",
                                        "Zone,会议室;", "People,办公室 People,办公室;"})));
    Put(sol + "/HVAC/Office.xml", "<EnergyPlusRoot/>");
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        dialogs.dialogs.shown.clear();
        launcher->IdfOutput();
        EXPECT_EQ(Shown(),
                  Texts({"Convert Complete!",
                         language == solwick::kChinese
                             ? "EnergyPlus逐字节地将名称转为大写，这会把某些汉字变成别的"
                               "汉字，因此把以下名称当作同一个名称：\n"
                               "\"办公室\", \"疤公室\"：EnergyPlus都读作\"疤公室\""
                             : "EnergyPlus upper-cases names byte by byte, which turns "
                               "some Chinese characters into others, and takes these "
                               "names for one:\n"
                               "\"办公室\", \"疤公室\": EnergyPlus reads each as \"疤公室\""}));
    }
}

// The engine upper-cases names before it compares them: a project that
// holds "occupy-1" and the library's "OCCUPY-1" stops it ("Schedule:Compact
// Name, duplicate name=OCCUPY-1"), and so do two zones of the building, or
// a compact and a constant schedule (one list of names). Variables' keys,
// objects of two kinds, report tables and a tariff's charges (measured: the
// small office's "TaxofeightPercent" and "TaxofEightPercent") differ freely.
TEST_F(LauncherTest, IdfFileNamesObjectsOfOneKindWhoseNamesDifferOnlyInLetterCase) {
    Open();
    // Two of the three groups expected below come from here, the zones and the pair of a constant
    // and a compact schedule. Zone Hall and the schedule type hall are objects of two kinds, and
    // the output variables, monthly tables and charges may differ in case alone, so none of them
    // is listed.
    Put(sol + "/BDL/Office.bdl",
        Crlf({"Version,7.2;", "Zone,Office;", "Zone,OFFICE;", "Zone,Hall;", "Schedule:Constant,",
              "  always on,  !- Name", "  ,", "  1;", "Schedule:Compact,ALWAYS ON,,Through: 12/31;",
              "Output:Variable,office,Zone Mean Air Temperature,Hourly;",
              "Output:Variable,OFFICE,Zone Mean Air Temperature,Hourly;",
              "Output:Table:Monthly,Energy,2;", "Output:Table:Monthly,ENERGY,2;",
              "UtilityCost:Charge:Simple,TaxofeightPercent,A;",
              "UtilityCost:Charge:Simple,TaxofEightPercent,B;",
              "ScheduleTypeLimits,hall;"}));
    std::string schedules;
    // The first two clash with each other. Always_On has an underscore where the building's two
    // schedules have a blank, so it is a name of its own.
    for (const char* name : {"occupy-1", "OCCUPY-1", "Always_On"})
        schedules += std::string(
                         "    <Object Type=\"TSchedule_Compact\" IdfType=\"Schedule:Compact\">"
                         "<Field Name=\"Name\" UnitType=\"Schedule:Compact\">") +
                     name +
                     "</Field><Field Name=\"Schedule Type Limits Name\">Fraction</Field>"
                     "<Field Name=\"Field 1\">Through: 12/31</Field></Object>\r\n";
    Put(sol + "/HVAC/Office.xml", "<EnergyPlusRoot>\r\n  <Schedules>\r\n" + schedules +
                                      "  </Schedules>\r\n</EnergyPlusRoot>");
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        dialogs.dialogs.shown.clear();
        launcher->IdfOutput();
        const bool chinese = language == solwick::kChinese;
        const std::string reads = chinese ? "：EnergyPlus都读作" : ": EnergyPlus reads each as ";
        // The groups come in the order in which the input holds them, the building's before the
        // project's. Each gives type and name of its two objects and then the name as the engine
        // reads it.
        EXPECT_EQ(
            Shown(),
            Texts({"Convert Complete!",
                   std::string(chinese ? "EnergyPlus比较名称时不区分大小写，同类的两个对象同名时"
                                         "会停止（“duplicate name”）；请为其中一个改名：\n"
                                       : "EnergyPlus compares names with letter case aside and "
                                         "stops on two objects of one kind under one name "
                                         "(\"duplicate name\"); rename one of them:\n") +
                       "Zone \"Office\", Zone \"OFFICE\"" + reads + "\"OFFICE\"\n" +
                       "Schedule:Constant \"always on\", Schedule:Compact \"ALWAYS ON\"" + reads +
                       "\"ALWAYS ON\"\n" +
                       "Schedule:Compact \"occupy-1\", Schedule:Compact \"OCCUPY-1\"" + reads +
                       "\"OCCUPY-1\""}))
            << language;
    }
}

// Whichever step fails, the simulation input assembled before stays byte for
// byte (with Report Setup's choices in it), and the message says so.
TEST_F(LauncherTest, AFailedIdfFileKeepsThePreviousSimulationInput) {
    Open();
    const std::string smallBuilding = Crlf({"Version,7.2;", ""});
    // Against a limit of 4000 bytes: a building and a project larger than
    // that, and a building smaller, whose assembly with the project is not.
    constexpr rlim_t kLimit = 4000;
    // The 5000 letters pass the limit as soon as the building is copied. The medium building has
    // 3817 bytes, so its copy fits into 4000, and the limit is met later, when the project's
    // objects follow it in the simulation input.
    const std::string largeBuilding = "Version,7.2;\r\n!" + std::string(5000, 'x') + "\r\n";
    const std::string mediumBuilding = "Version,7.2;\r\n!" + std::string(3800, 'x') + "\r\n";
    std::string largeProject = kProject;
    // The long name goes into a whole Object element inside Curves, so the project stays well
    // formed and its size is what fails.
    largeProject.insert(
        largeProject.find("  </Curves>"),
        "<Object Type=\"TCurve_Linear\" IdfType=\"Curve:Linear\"><Field Name=\"Name\" "
        "UnitType=\"Curve:Linear\">" +
            std::string(5000, 'x') + "</Field></Object>");
    // breakIt runs after the files are in place, for faults that the files' content cannot cause.
    // messagePart is text that tells which step failed, and it may stand at any place in the
    // message.
    struct Case {
        const char* what;
        std::string building;
        std::string project;
        rlim_t limit;  // 0: none
        std::function<void()> breakIt;
        std::string messagePart;
    };
    // Each row breaks a different step: the copy of the building, the copy of the project, the
    // conversion, the reading of the project, the write of the input, Report.txt and the
    // dictionary. The project cut at 600 characters ends with elements still open.
    const Case cases[] = {
        {"building copy on a full disk", largeBuilding, kProject, kLimit, [] {},
         sol + "/BDL/Office.bdl.idf"},
        {"project copy on a full disk", smallBuilding, largeProject, kLimit, [] {},
         sol + "/HVAC/Office.xmlXXX"},
        {"unconvertible project", smallBuilding,
         "<EnergyPlusRoot><Curves><Object Type=\"T\"><Field Name=\"Name\">C</Field></Object>"
         "</Curves></EnergyPlusRoot>",
         0, [] {}, "has no IDF object type"},
        {"project cut short", smallBuilding, std::string(kProject).substr(0, 600), 0, [] {},
         sol + "/HVAC/Office.xml"},
        {"input write on a full disk", mediumBuilding, kProject, kLimit, [] {},
         sol + "/output/Office.idf"},
        {"missing Report.txt", smallBuilding, kProject, 0,
         [&] { fs::remove(program + "/Report.txt"); }, program + "/Report.txt"},
        {"missing dictionary", smallBuilding, kProject, 0,
         [&] { fs::remove(program + "/" + solwick::kIddFileName); },
         "Could not read the EnergyPlus data dictionary " + program + "/" + solwick::kIddFileName},
    };
    const std::string keptNote = "\n\nThe simulation input " + sol +
                                 "/output/Office.idf was not replaced: it is still the one the "
                                 "previous IDF File assembled.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With a previous input the file must keep its bytes and the message must end with the
        // note. Without one there must be no file afterwards, not even a partial one, and no note
        // that speaks of it.
        for (bool previous : {true, false}) {
            // A good assembly first (or none), then the same command with
            // the step broken; each launcher reads the dictionary anew.
            Put(sol + "/BDL/Office.bdl", smallBuilding);
            Put(sol + "/HVAC/Office.xml", kProject);
            // The last two rows delete Report.txt and the dictionary, so both are put back before
            // each pass.
            Put(program + "/Report.txt", "Output:VariableDictionary,IDF;\r\n");
            fs::copy_file(Fixture("mini.idd"), program + "/" + solwick::kIddFileName,
                          fs::copy_options::overwrite_existing);
            fs::remove(sol + "/output/Office.idf");
            if (previous) {
                solwick::Launcher good(program);
                good.SetSolution("Office", sol);
                good.IdfOutput();
            }
            const std::string before = Slurp(sol + "/output/Office.idf");
            // Checks the test's own preparation: if the good assembly had failed, there would be
            // no earlier input to compare with, and the checks below would prove nothing.
            ASSERT_EQ(previous, !before.empty());
            Put(sol + "/BDL/Office.bdl", c.building);
            Put(sol + "/HVAC/Office.xml", c.project);
            c.breakIt();
            dialogs.dialogs.shown.clear();
            solwick::Launcher broken(program);
            broken.SetSolution("Office", sol);
            {
                // The limit holds for the command alone and ends with this block, since a large
                // building that the test writes next would meet it too. The optional stays empty
                // when the row sets no limit.
                std::optional<FileSizeLimit> limit;
                if (c.limit) limit.emplace(c.limit);
                solwick::RunCommand([&] { broken.IdfOutput(); });
            }
            EXPECT_EQ(fs::exists(sol + "/output/Office.idf"), previous);
            EXPECT_EQ(Slurp(sol + "/output/Office.idf"), before);
            ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
            EXPECT_NE(Shown()[0].find(c.messagePart), std::string::npos) << Shown()[0];
            EXPECT_EQ(Shown()[0].ends_with(keptNote), previous) << Shown()[0];
        }
    }
    // The output folder holds no half-written input.
    for (const auto& entry : fs::directory_iterator(sol + "/output"))
        EXPECT_EQ(entry.path().filename(), "Office.idf");
}

// A building model another program damaged (a crash cut it and left NUL
// bytes, random bytes wrote over it, it ends inside an object) or wrote in
// two encodings is refused at IDF File as its import would refuse it,
// naming the file and why; the input assembled before stays byte for byte.
TEST_F(LauncherTest, IdfFileRefusesADamagedBuildingModelAndKeepsThePreviousInput) {
    Open();
    std::string sound = "Version,7.2;\r\n";
    // The text must be longer than 40000 bytes so that the cut at 30000 and the one past 20000
    // fall well inside it. The number in each name keeps the objects distinct.
    for (int i = 0; sound.size() < 40000; ++i)
        sound += Crlf({"ScheduleTypeLimits,", "  Limits " + std::to_string(i) + ",", "  0,", "  1,",
                       "  Continuous;"});
    // A fixed seed gives the same bytes on each run, since the C++ standard defines the sequence
    // of mt19937.
    std::mt19937 random(72);
    std::string noise(3000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // The text is cut just before a "  1," line, so its last object has a type, a name and a first
    // value but no semicolon. With n line ends before the cut, the cut is at the start of line n +
    // 1, and the type line three lines above it is line n - 2.
    const size_t cut = sound.find("  1,", 20000);
    // The object's type line, three lines above its "  1," line.
    const int cutObject =
        static_cast<int>(std::count(sound.begin(), sound.begin() + static_cast<long>(cut), '\n')) -
        2;
    struct Case {
        const char* what;
        std::string building;
        std::string reason;  // empty: any
    };
    const Case cases[] = {
        {"cut and NUL bytes after", sound.substr(0, 30000) + std::string(8000, '\0'),
         "it holds bytes that are no text"},
        {"random bytes", noise, ""},
        {"cut inside an object", sound.substr(0, cut),
         "the object that begins on line " + std::to_string(cutObject) + " is not ended by \";\""},
        {"UTF-8 and GBK names",
         "Version,7.2;\r\nScheduleTypeLimits,\r\n  \xE5\x8A\x9E;\r\n"
         "ScheduleTypeLimits,\r\n  \xBB\xE1;\r\n",
         "it is neither wholly UTF-8 nor wholly GBK text: line 3 is UTF-8 text, but line 5 "
         "holds bytes that are no UTF-8; save it in one of the two"},
    };
    const std::string keptNote = "\n\nThe simulation input " + sol +
                                 "/output/Office.idf was not replaced: it is still the one the "
                                 "previous IDF File assembled.";
    Put(sol + "/HVAC/Office.xml", kProject);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool previous : {true, false}) {
            Put(sol + "/BDL/Office.bdl", sound);
            fs::remove(sol + "/output/Office.idf");
            // The same launcher first makes the previous input from the sound model and then meets
            // the damaged one, so a success before must not carry over into the second command.
            if (previous) launcher->IdfOutput();
            const std::string before = Slurp(sol + "/output/Office.idf");
            ASSERT_EQ(previous, !before.empty());
            Put(sol + "/BDL/Office.bdl", c.building);
            dialogs.dialogs.shown.clear();
            launcher->IdfOutput();
            EXPECT_EQ(fs::exists(sol + "/output/Office.idf"), previous);
            EXPECT_EQ(Slurp(sol + "/output/Office.idf"), before);
            ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
            const std::string shown = Shown()[0];
            const std::string head = "The building model " + sol +
                                     "/BDL/Office.bdl cannot go into the simulation input: ";
            EXPECT_EQ(shown.rfind(head + c.reason, 0), 0u) << shown;
            EXPECT_NE(shown.find(". Import the building model again."), std::string::npos) << shown;
            EXPECT_EQ(shown.ends_with(keptNote), previous) << shown;
            EXPECT_EQ(dialogs.dialogs.shown[0].messageKind, platform::ui::MessageKind::Warning);
        }
    }
    // In Chinese, and with the lines from where it went wrong.
    solwick::InitLanguage(solwick::kChinese);
    Put(sol + "/BDL/Office.bdl", "Version,7.2;\r\nScheduleTypeLimits,\r\n  Fraction,\r\n");
    dialogs.dialogs.shown.clear();
    launcher->IdfOutput();
    EXPECT_EQ(Shown(), Texts({"建筑模型" + sol +
                              "/BDL/Office.bdl无法写入模拟输入文件：第2行开始的对象没有以“;”结束。"
                              "请重新导入建筑模型。\n\nScheduleTypeLimits,\n  Fraction,"}));
    EXPECT_FALSE(fs::exists(sol + "/output/Office.idf"));
}

// IDF File takes the building model as its import takes a file: a byte
// order mark another program put before it is left out (the engine reads
// it as part of the first object's type), and UTF-8 text is written in GBK.
TEST_F(LauncherTest, IdfFileTakesTheBuildingModelAsItsImportWould) {
    Open();
    Put(sol + "/HVAC/Office.xml", "<EnergyPlusRoot/>");
    const std::string gbk = "Version,7.2;\r\nScheduleTypeLimits,\r\n  \xB0\xEC\xB9\xAB;\r\n";
    const std::string utf8 = "Version,7.2;\r\nScheduleTypeLimits,\r\n  办公;\r\n";
    // Each row has a label, the bytes of the model and the text with which the input must begin.
    // Marked UTF-8, plain UTF-8 and GBK have to give the same bytes.
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"marked ASCII", "\xEF\xBB\xBFVersion,7.2;\r\n", "Version,7.2;\r\n"},
        {"marked UTF-8", "\xEF\xBB\xBF" + utf8, gbk},
        {"UTF-8", utf8, gbk},
        {"GBK", gbk, gbk},
    };
    for (const auto& [what, building, start] : cases) {
        SCOPED_TRACE(what);
        Put(sol + "/BDL/Office.bdl", building);
        dialogs.dialogs.shown.clear();
        launcher->IdfOutput();
        EXPECT_EQ(Shown(), Texts({"Convert Complete!"}));
        const std::string input = Slurp(sol + "/output/Office.idf");
        // Report.txt follows in the input, so the start alone is compared. The empty line after
        // the building's text belongs to it, so anything else put right behind that text would
        // show.
        EXPECT_EQ(input.rfind(start + "\r\n", 0), 0u) << input;
        EXPECT_EQ(Slurp(sol + "/BDL/Office.bdl"), building) << "the building model stays";
    }
}

// IDF File keeps copies of its own beside the building model and the
// project: where it cannot write them it names the solution's folder and
// why, not a file the user never made, and the input stays as it was.
TEST_F(LauncherTest, IdfFileOnASolutionItCannotWriteNamesTheFolderAndWhy) {
    Open();
    Put(sol + "/BDL/Office.bdl", "Version,7.2;\r\n");
    Put(sol + "/HVAC/Office.xml", kProject);
    // This first assembly provides the input that must be kept and also the copy Office.xml.idf,
    // whose permissions the second row changes.
    launcher->IdfOutput();
    const std::string input = Slurp(sol + "/output/Office.idf");
    ASSERT_FALSE(input.empty());
    const std::string kept = "\n\nThe simulation input " + sol +
                             "/output/Office.idf was not replaced: it is still the one the "
                             "previous IDF File assembled.";
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::string english, chinese;
    };
    // Reading and entering stay allowed, so the folder can be looked into but no file can be
    // created in it.
    const fs::perms readOnly = fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                                  fs::perms::others_write);
    const Case cases[] = {
        {"a read-only folder", [&] { fs::permissions(sol + "/BDL", readOnly); },
         "IDF File cannot write in the solution's folder " + sol +
             "/BDL (Permission denied): it keeps its copies of the building model and the HVAC "
             "system there.",
         "“IDF输出”无法写入方案文件夹" + sol +
             "/BDL（权限不够）：它要在其中存放建筑模型和HVAC系统的副本。"},
        {"a copy marked read-only",
         [&] { fs::permissions(sol + "/HVAC/Office.xml.idf", fs::perms::others_read); },
         "IDF File cannot write in the solution's folder " + sol +
             "/HVAC (its copy Office.xml.idf there: the file is marked read-only): it keeps its "
             "copies of the building model and the HVAC system there.",
         "“IDF输出”无法写入方案文件夹" + sol +
             "/HVAC（其中的副本Office.xml.idf：文件被标记为只读）：它要在其中存放建筑模型和"
             "HVAC系统的副本。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenToEveryAccount(dir_);
        // Comes after OpenToEveryAccount, which would otherwise undo it. The call after the
        // command gives the permissions back, so that the next row and the clean-up find a folder
        // they can write.
        c.breakIt();
        // The command runs under another account because permission bits do not hold back a
        // privileged one such as root. The lambda hands back the messages of both languages as
        // plain strings, and they are compared outside it.
        const std::vector<std::string> shown = AsAnotherAccount([&] {
            std::vector<std::string> lines;
            for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
                solwick::InitLanguage(language);
                dialogs.dialogs.shown.clear();
                launcher->IdfOutput();
                const Texts texts = Shown();
                lines.insert(lines.end(), texts.begin(), texts.end());
            }
            return lines;
        });
        OpenToEveryAccount(dir_);
        EXPECT_EQ(shown,
                  Texts({c.english + kept,
                         c.chinese + "\n\n模拟输入文件" + sol +
                             "/output/Office.idf未被替换，仍是上一次“IDF输出”生成的文件。"}));
        EXPECT_EQ(Slurp(sol + "/output/Office.idf"), input);
    }
}

// The system's reasons inside the messages are in the messages' language,
// and a message that names the file names it once.
TEST_F(LauncherTest, ReasonsAreInTheMessagesLanguage) {
    const std::string idf = sol + "/output/Office.idf";
    const std::string idd = program + "/" + solwick::kIddFileName;
    const std::string script = program + "/RunEPlus.sh";
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> command;
        std::string english, chinese;  // the message, or its start
    };
    // Each row has its fault, the command and the start of the message in both languages. The
    // column in the row of the short project is the end of its text: "<EnergyPlusRoot>" has 16
    // characters and "<Curves>" has 8, so the file ends at column 25.
    const Case cases[] = {
        {"IDF File over an input marked read-only",
         [&] {
             Put(idf, "old");
             ::chmod(idf.c_str(), 0444);
         },
         [&] { solwick::RunCommand([&] { launcher->IdfOutput(); }); },
         "Cannot write \"" + idf + "\": the file is marked read-only\n\nThe simulation input " +
             idf + " was not replaced",
         "无法写入“" + idf + "”：文件被标记为只读\n\n模拟输入文件" + idf + "未被替换"},
        {"IDF File without a data dictionary", [&] { fs::remove(idd); },
         [&] { launcher->IdfOutput(); },
         "Could not read the EnergyPlus data dictionary " + idd + ": No such file or directory",
         "无法读取EnergyPlus数据字典" + idd + "：没有那个文件或目录"},
        {"IDF File of a project cut short",
         [&] { Put(sol + "/HVAC/Office.xml", "<EnergyPlusRoot><Curves>"); },
         [&] { solwick::RunCommand([&] { launcher->IdfOutput(); }); },
         sol + "/HVAC/Office.xml: line 1, column 25: unexpected end of file: an element is not "
               "closed",
         sol + "/HVAC/Office.xml：第1行第25列：文件意外结束：有元素没有关闭"},
        {"Simulation without its script",
         [&] {
             // Input and weather meet the checks that come first, so the command gets as far as
             // starting the script, which this program folder does not have.
             Put(idf, "Version,7.2;\r\n");
             Put(sol + "/weather/Office.epw", "weather");
         },
         [&] { launcher->Simulation(); },
         "The simulation did not start: Could not start " + script + ": cannot start " + script +
             ": No such file or directory",
         "模拟计算没有开始：无法启动" + script + "：无法启动" + script + "：没有那个文件或目录"},
    };
    Open();
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + language);
            // A row may leave a read-only input, a short project or no dictionary. The output
            // folder is made anew, the files are written again, and a new launcher takes over so
            // that no dictionary read for an earlier row can hide the missing one.
            fs::remove_all(sol + "/output");
            fs::create_directories(sol + "/output");
            Put(sol + "/BDL/Office.bdl", "Version,7.2;\r\n");
            Put(sol + "/HVAC/Office.xml", kProject);
            fs::copy_file(Fixture("mini.idd"), idd, fs::copy_options::overwrite_existing);
            launcher = std::make_unique<solwick::Launcher>(program);
            Open();
            c.breakIt();
            dialogs.dialogs.shown.clear();
            c.command();
            ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
            const std::string& expected = language == solwick::kChinese ? c.chinese : c.english;
            EXPECT_EQ(Shown()[0].rfind(expected, 0), 0u) << Shown()[0];
        }
    }
}

// ---------------------------------------------------------------- Solutions and imports

TEST_F(LauncherTest, OpenSolutionReadsTheNameAndWritesConfigXml) {
    // The solution's name is the text of the second child, whatever its tag: name here, solution
    // or b in the tests below. The Chinese in this file does not reach config.xml, which gets the
    // launcher's own language.
    Put(sol + "/Office.xml",
        "<?xml version=\"1.0\" encoding=\"GB2312\"?><ROOT><language>Chinese</language>"
        "<name>Office</name></ROOT>");
    dialogs.dialogs.paths.push_back(sol + "/Office.xml");
    launcher->OpenSolution();
    EXPECT_TRUE(Shown().size() == 1);  // the picker only
    EXPECT_EQ(launcher->SolutionName(), "Office");
    EXPECT_EQ(launcher->SolutionDir(), sol);
    std::string config = Slurp(program + "/config.xml");
    EXPECT_NE(config.find("<language>English</language>"), std::string::npos);
    // The file names no folders, so this path is built from the place where the solution file
    // lies. It ends with a slash.
    EXPECT_NE(config.find("<HVACsystem_input_path>" + sol + "/HVAC/</HVACsystem_input_path>"),
              std::string::npos);
}

// Solution files as older versions and other systems left them open too:
// relative paths with backslashes, folders named by absolute paths (only
// the root's name and its second child are read), a folder that kept only
// some of its sub-folders (an archive drops empty ones).
TEST_F(LauncherTest, OlderSolutionFilesOpen) {
    // Builds a solution file with four path elements. The base goes before each tag's name and the
    // slash after it, so one lambda covers relative paths, paths of this system and paths on a
    // drive.
    auto file = [](const std::string& base, const char* slash) {
        std::string paths;
        for (const char* tag :
             {"HVACsystem_input_path", "building_input_path", "price_path", "output_path"})
            paths += std::string("<") + tag + ">" + base + tag + slash + "</" + tag + ">";
        return "<Root><language>English</language><solution>Old</solution>" + paths + "</Root>";
    };
    const std::pair<const char*, std::string> cases[] = {
        {"relative, with backslashes", file("", "\\")},
        {"absolute, as config.xml names them", file(Path("old/Old") + "/", "/")},
        {"absolute, on a drive", file("D:\\Solutions\\Old\\", "\\")},
    };
    // HVAC is the one sub-folder this solution has, and that is enough for its file to be
    // accepted.
    Put(Path("old/Old/HVAC/Old.xml"), "<EnergyPlusRoot/>");
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        // Closes the solution of the previous row, so that the name and folder checked below can
        // come from this file alone.
        launcher->SetSolution("", "");
        Put(Path("old/Old/Old.xml"), content);
        dialogs.dialogs.shown.clear();
        dialogs.dialogs.paths.push_back(Path("old/Old/Old.xml"));
        launcher->OpenSolution();
        EXPECT_EQ(Shown(), Texts({"Open Solution"}));
        EXPECT_EQ(launcher->SolutionName(), "Old");
        // The folder is the one the solution file lies in, whatever paths the file names.
        // Solutions can thus be moved or come from another system.
        EXPECT_EQ(launcher->SolutionDir(), Path("old/Old"));
    }
}

TEST_F(LauncherTest, OpenSolutionRefusesWhatIsNoSolution) {
    Open();
    struct Case {
        const char* what;
        std::string file;
        std::string content;  // empty: not written
        std::string message;
    };
    // The file with a blank in its path is not written, yet the message is about the blank, so the
    // path is checked before the file is read. The file with one child has no second one to take a
    // name from. The file in folder f names a solution properly and is refused because none of a
    // solution's folders lies beside it.
    const Case cases[] = {
        {"blank in the path", Path("with blank/Office.xml"), "",
         "there must not be any blank spaces in Solution path"},
        {"another root", Path("a/Office.xml"), "<Project><a/><solution>X</solution></Project>",
         "Invalid Solution File!"},
        {"a name reaching out", Path("b/Office.xml"), "<Root><a/><b>../Office</b></Root>",
         "The Solution name must not hold \"/\", \"\\\", \"..\", control characters or "
         "characters outside GB2312!"},
        {"a blank name", Path("c/Office.xml"), "<Root><a/><b>My Office</b></Root>",
         "there must not be any blank spaces in  Solution name"},
        {"one child", Path("d/Office.xml"), "<Root><language>English</language></Root>",
         Path("d/Office.xml") + ": the solution file names no solution"},
        {"the program folder's config.xml", program + "/config.xml", "*",
         program + "/config.xml is no solution file: it is the program folder's config.xml, "
                   "which tells the editor the open solution."},
        {"a file in a folder of no solution", Path("f/Office.xml"),
         "<Root><language>English</language><solution>Office</solution>"
         "<HVACsystem_input_path>HVAC/</HVACsystem_input_path></Root>",
         Path("f/Office.xml") + " is no solution file: its folder holds none of a solution's "
                                "folders (BDL, HVAC, output, weather, price)."},
    };
    // config.xml as New Solution and Open Solution write it, naming another
    // solution.
    solwick::WriteConfigXml(program, "English", "Other", Path("other/Other"));
    const std::string config = Slurp(program + "/config.xml");
    for (const auto& c : cases) {
        // The asterisk asks for the bytes of the config.xml written above, so the row offers the
        // real file and the check of its bytes below still holds.
        if (c.content == "*")
            Put(c.file, config);
        else if (!c.content.empty())
            Put(c.file, c.content);
        dialogs.dialogs.shown.clear();
        dialogs.dialogs.paths.push_back(c.file);
        solwick::RunCommand([&] { launcher->OpenSolution(); });
        EXPECT_EQ(Shown(), Texts({"Open Solution", c.message})) << c.what;
        // A refusal changes nothing: the solution opened before stays open, and config.xml keeps
        // its bytes.
        EXPECT_EQ(launcher->SolutionDir(), sol) << c.what;
        EXPECT_EQ(Slurp(program + "/config.xml"), config) << c.what;
    }
    // Frees the name for the folder that is created below.
    fs::remove(program + "/config.xml");
    dialogs.dialogs.paths.push_back(std::nullopt);  // cancelled
    launcher->OpenSolution();
    EXPECT_EQ(launcher->SolutionDir(), sol);

    // A sound solution file, but config.xml cannot be written (a folder of
    // that name stands for any write failure): the editor would be started
    // on another solution, so this one is not opened.
    fs::create_directory(program + "/config.xml");
    Put(Path("e/Other.xml"), "<Root><language>English</language><solution>Other</solution></Root>");
    // Without one of a solution's folders beside it, this file would be refused earlier, and the
    // write of config.xml would not be reached.
    fs::create_directories(Path("e/HVAC"));
    dialogs.dialogs.shown.clear();
    dialogs.dialogs.paths.push_back(Path("e/Other.xml"));
    solwick::RunCommand([&] { launcher->OpenSolution(); });
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1].rfind("The program folder " + program + " cannot be written (", 0), 0u)
        << Shown()[1];
    // config.xml has to be written before the launcher takes over the new solution, so that a
    // failure leaves both name and folder as they were.
    EXPECT_EQ(launcher->SolutionName(), "Office");
    EXPECT_EQ(launcher->SolutionDir(), sol);
}

TEST_F(LauncherTest, ImportsCopyIntoTheSolutionAndReportFailures) {
    Open();
    Put(Path("in.idf"), "ScheduleTypeLimits,Any;\nSizing:Parameters,\n1.2;\n");
    Put(Path("in.epw"), Weather());
    // The answers are used in this order: a building, a weather file, two cancels, then a weather
    // file that does not exist.
    dialogs.dialogs.paths = {Path("in.idf"), Path("in.epw"), std::nullopt, std::nullopt,
                             Path("missing.epw")};
    launcher->ImportBuildingModel();
    // The import stops at the Sizing:Parameters line, so the value line after it goes too, and an
    // empty line is added at the end.
    EXPECT_EQ(Slurp(sol + "/BDL/Office.bdl"), Crlf({"ScheduleTypeLimits,Any;", ""}));
    launcher->ImportWeatherFile();
    EXPECT_EQ(Slurp(sol + "/weather/Office.epw"), Weather());
    launcher->ImportBuildingModel();  // cancelled
    launcher->ImportWeatherFile();    // cancelled
    EXPECT_EQ(Shown(), Texts({"Select Idf File", "Select Weather File", "Select Idf File",
                              "Select Weather File"}));
    launcher->ImportWeatherFile();
    // Four pickers came before, and the failed import adds its own picker and its message, which
    // makes six.
    ASSERT_EQ(Shown().size(), 6u);
    EXPECT_EQ(
        Shown()[5].rfind(
            "Could not copy " + Path("missing.epw") + " to " + sol + "/weather/Office.epw: ", 0),
        0u);
    EXPECT_EQ(Slurp(sol + "/weather/Office.epw"), Weather());
}

// The pickers offer the files of their kind under names in the build's
// language: the building model as input (*.idf) or as the template keeps it
// (*.bdl).
TEST_F(LauncherTest, ImportPickersOfferTheirFileKindsInTheBuildsLanguage) {
    Open();
    using Filters = std::vector<std::pair<std::string, std::string>>;
    // Turns the filters of the dialog at index i into pairs that can be compared. For a dialog
    // that was not shown, at throws instead of reading past the end of the list.
    auto filters = [this](size_t i) {
        Filters out;
        for (const auto& f : dialogs.dialogs.shown.at(i).filters) out.emplace_back(f.description, f.patterns);
        return out;
    };
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        const bool chinese = language == solwick::kChinese;
        dialogs.dialogs.shown.clear();
        dialogs.dialogs.paths = {std::nullopt, std::nullopt};
        launcher->ImportBuildingModel();
        launcher->ImportWeatherFile();
        EXPECT_EQ(filters(0), (Filters{{chinese ? "IDF文件" : "IDF File", "*.idf"},
                                      {chinese ? "BDL文件" : "BDL File", "*.bdl"}}));
        EXPECT_EQ(filters(1), (Filters{{chinese ? "Epw文件" : "Epw File", "*.epw"}}));
    }
}

// The pickers open in the solution's own folders, not in the last folder
// any dialog used.
TEST_F(LauncherTest, PickersOpenInTheSolutionsFolders) {
    Open();
    dialogs.dialogs.paths = {std::nullopt, std::nullopt, std::nullopt};
    launcher->ImportBuildingModel();
    launcher->ImportWeatherFile();
    launcher->OpenSolution();
    std::vector<std::string> starts;
    for (const auto& s : dialogs.dialogs.shown) starts.push_back(s.startDir);
    // The building starts in BDL, the weather in its own folder and Open Solution in the
    // solution's folder itself. The three pickers are cancelled, so the solution is the same for
    // each of them.
    EXPECT_EQ(starts, Texts({sol + "/BDL", sol + "/weather", sol}));
}

// A file that is no weather file of the engine is refused with its name and
// the reason, and the solution's weather stays as it was, byte for byte.
TEST_F(LauncherTest, SelectWeatherFileRefusesWhatIsNoWeatherFile) {
    Open();
    const std::string weather = Weather("Original");
    Put(sol + "/weather/Office.epw", weather);
    std::string fewFields = Weather();
    fewFields.replace(fewFields.rfind(",0.0,0.0"), 8, "");
    struct Case {
        const char* what;
        std::string content;
        std::string reason;
    };
    const Case cases[] = {
        {"a note", "Meeting notes, Tuesday: bring the weather file.\r\n",
         "line 1 is not its \"LOCATION\" header line"},
        {"a header out of place",
         Weather().replace(Weather().find("GROUND"), 6, "GRAUND"),
         "line 4 is not its \"GROUND TEMPERATURES\" header line"},
        {"headers only", Weather("Chicago", 0), "it holds no data line after its eight header lines"},
        {"cut short", Weather().substr(0, Weather().find("COMMENTS 1")), "line 6 is not its \"COMMENTS 1\""},
        {"a data line short of fields", fewFields, "line 11 is no weather data line"},
        {"an hour out of range", Weather().replace(Weather().rfind("1986,1,1,3"), 10, "1986,1,1,25"),
         "line 11 is no weather data line"},
        {"an empty line inside the data", Weather("Chicago", 1) + "\r\n" + Weather().substr(Weather().rfind("1986")),
         "line 10 is no weather data line"},
        {"bytes that are no text", std::string("LOCATION,A\0", 11), "no text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = Path("in.epw");
        Put(file, c.content);
        dialogs.dialogs.shown.clear();
        dialogs.dialogs.paths = {file};
        launcher->ImportWeatherFile();
        ASSERT_EQ(Shown().size(), 2u);
        EXPECT_EQ(Shown()[1].rfind(file + " is no EnergyPlus weather file: ", 0), 0u) << Shown()[1];
        EXPECT_NE(Shown()[1].find(c.reason), std::string::npos) << Shown()[1];
        EXPECT_EQ(dialogs.dialogs.shown[1].messageKind, platform::ui::MessageKind::Warning);
        EXPECT_EQ(Slurp(sol + "/weather/Office.epw"), weather);
    }
    // Empty lines after the data are no fault.
    Put(Path("in.epw"), Weather() + "\r\n\r\n");
    dialogs.dialogs.paths = {Path("in.epw")};
    launcher->ImportWeatherFile();
    // The weather is stored as it came, with the empty lines at its end.
    EXPECT_EQ(Slurp(sol + "/weather/Office.epw"), Weather() + "\r\n\r\n");
}

// The mark some editors put before UTF-8 text: the weather is taken, and
// stored without it.
TEST_F(LauncherTest, SelectWeatherFileDropsTheByteOrderMark) {
    Open();
    Put(Path("in.epw"), "\xEF\xBB\xBF" + Weather());
    dialogs.dialogs.paths = {Path("in.epw")};
    launcher->ImportWeatherFile();
    EXPECT_EQ(Shown(), Texts({"Select Weather File"}));
    EXPECT_EQ(Slurp(sol + "/weather/Office.epw"), Weather());
}

// A building model in UTF-8 is stored in GBK; one whose names GBK cannot
// hold, or in an encoding the import does not read, is refused naming why,
// and the building model stays as it was. What GBK cannot hold in a comment
// becomes "?", and the import says so.
TEST_F(LauncherTest, ImportStoresUtf8BuildingsInGbkOrRefusesThem) {
    Open();
    const std::string model = Crlf({"ScheduleTypeLimits,", "  Fraction;", ""});
    Put(sol + "/BDL/Office.bdl", model);
    // A row with stored text expects the import to succeed; its reason is then the note shown
    // afterwards, or empty when there is none. A row without stored text expects a refusal with
    // that reason.
    struct Case {
        const char* what;
        std::string content;
        std::string stored;  // empty: refused with `reason`
        std::string reason;  // or, when stored, the note shown
    };
    const std::string utf8 = "ScheduleTypeLimits,\r\n  \xE5\x8A\x9E\xE5\x85\xAC;\r\n";  // 办公
    const std::string gbk = "ScheduleTypeLimits,\r\n  \xB0\xEC\xB9\xAB;\r\n";
    const std::string latin1 =
        "ScheduleTypeLimits,\r\n  Temperature,  !- -60 \xB0"
        "C\r\n  -60;\r\n";
    const Case cases[] = {
        {"UTF-8", utf8, gbk + "\r\n", ""},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, gbk + "\r\n", ""},
        {"GBK", gbk, gbk + "\r\n", ""},
        {"UTF-8 with m² and ½ in comments", utf8 + "! 20 m², ½ of it\r\n",
         gbk + "! 20 m?, ? of it\r\n\r\n",
         "Comments of the building model held characters that GBK, the code page of building "
         "models, cannot hold; each was replaced with \"?\" (EnergyPlus skips comments, and no "
         "name changed):\nline 3: ² ½"},
        // The engine examples' comments beside UTF-8 names: no name is at stake.
        {"UTF-8 with the engine examples' Latin-1 degree sign", latin1 + utf8,
         latin1 + gbk + "\r\n", ""},
        {"a character GBK lacks", utf8 + "Curve:Linear,\r\n  Fan \xF0\x9F\x98\x80;\r\n", "",
         "line 4 holds the character \"\xF0\x9F\x98\x80\" (U+1F600), which GBK, the code page "
         "of building models, cannot hold"},
        {"an emoji alone", "ScheduleTypeLimits,\r\n  Fan \xF0\x9F\x98\x80;\r\n", "",
         "line 2 holds the character \"\xF0\x9F\x98\x80\" (U+1F600), which GBK, the code page "
         "of building models, cannot hold"},
        // Names in two encodings: which one a name is in cannot be told.
        {"UTF-8 and GBK names", utf8 + "ScheduleTypeLimits,\r\n  \xBB\xE1\xD2\xE9;\r\n", "",
         "it is neither wholly UTF-8 nor wholly GBK text: line 2 is UTF-8 text, but line 4 "
         "holds bytes that are no UTF-8; save it in one of the two"},
        {"the mark before GBK", "\xEF\xBB\xBF" + gbk, "",
         "it begins with the byte order mark of UTF-8 text, but line 2 holds bytes that are no "
         "UTF-8"},
        {"UTF-16", std::string("\xFF\xFES\0c\0h\0", 8), "",
         "it is UTF-16 text (byte order mark FF FE); save it as UTF-8 or GBK text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(Path("in.idf"), c.content);
        // Put back before each row, because a row that succeeds replaces the model, and a refusal
        // is judged by the model staying the same.
        Put(sol + "/BDL/Office.bdl", model);
        dialogs.dialogs.shown.clear();
        dialogs.dialogs.paths = {Path("in.idf")};
        launcher->ImportBuildingModel();
        if (!c.stored.empty()) {
            EXPECT_EQ(Shown(), c.reason.empty() ? Texts({"Select Idf File"})
                                                : Texts({"Select Idf File", c.reason}));
            EXPECT_EQ(Slurp(sol + "/BDL/Office.bdl"), c.stored);
            continue;
        }
        EXPECT_EQ(Shown(),
                  Texts({"Select Idf File", Path("in.idf") + " cannot be imported: " + c.reason +
                                                ". The building model was not replaced."}));
        EXPECT_EQ(dialogs.dialogs.shown.back().messageKind, platform::ui::MessageKind::Warning);
        EXPECT_EQ(Slurp(sol + "/BDL/Office.bdl"), model);
    }
}

// A file that is no simulation input is refused with its name and the
// reason, and the building model in place stays as it was; one that is
// (comments, several objects on a line, types the dictionary does not know
// beside one it knows) is imported.
TEST_F(LauncherTest, ImportRefusesAFileThatIsNoSimulationInput) {
    Open();
    const std::string model = Crlf({"ScheduleTypeLimits,", "  Fraction;", ""});
    Put(sol + "/BDL/Office.bdl", model);
    struct Case {
        const char* what;
        std::string content;  // empty: no such file
        std::string reason;
    };
    const Case cases[] = {
        {"a short note", "These are the notes of the meeting on Tuesday.", "not ended by \";\""},
        {"bytes that are no text", std::string("ScheduleTypeLimits,A;\0\x01", 24), "no text"},
        {"an object left open", "ScheduleTypeLimits,A;\nCurve:Linear,\n  C1,\n  0", "line 2"},
        {"no object the dictionary knows", "Building,House;\nTimestep,4;\n", "no object"},
        {"only a comment", "! ScheduleTypeLimits,A;\n", "no object"},
        {"no such file", "", "Cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is named after its row, so the check for the file's name cannot be met by a
        // message about an earlier row. The last row writes no file.
        const std::string file = Path(std::string("in_") + c.what + ".idf");
        if (!c.content.empty()) Put(file, c.content);
        dialogs.dialogs.shown.clear();
        dialogs.dialogs.paths = {file};
        launcher->ImportBuildingModel();
        ASSERT_EQ(Shown().size(), 2u);
        EXPECT_NE(Shown()[1].find(file), std::string::npos) << Shown()[1];
        EXPECT_NE(Shown()[1].find(c.reason), std::string::npos) << Shown()[1];
        EXPECT_EQ(Slurp(sol + "/BDL/Office.bdl"), model);
    }

    // The reason, then the file's lines from where it went wrong, as lines:
    // at most four, a long one cut at a blank with an ellipsis.
    const std::string note =
        "Minutes of the meeting on Tuesday\r\n\r\nPresent: the whole design team of the office "
        "building, the engineers of both contractors and the owner\r\nAgreed: a new weather "
        "file\r\nNext: Thursday\r\nEnd\r\n";
    Put(Path("note.idf"), note);
    dialogs.dialogs.shown.clear();
    dialogs.dialogs.paths = {Path("note.idf")};
    launcher->ImportBuildingModel();
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1], Path("note.idf") +
                              " is no simulation input: the object that begins on line 1 is not "
                              "ended by \";\". The building model was not replaced.\n\n"
                              "Minutes of the meeting on Tuesday\n"
                              "\n"
                              "Present: the whole design team of the office building, the "
                              "engineers of…\n"
                              "Agreed: a new weather file\n"
                              "…");
    EXPECT_EQ(dialogs.dialogs.shown[1].messageKind, platform::ui::MessageKind::Warning);

    Put(Path("good.idf"),
        "! a building\nVersion,7.2;  Building,House; ! ends\n"
        "ScheduleTypeLimits,\n  Any;\n");
    dialogs.dialogs.shown.clear();
    dialogs.dialogs.paths = {Path("good.idf")};
    launcher->ImportBuildingModel();
    EXPECT_EQ(Shown(), Texts({"Select Idf File"}));
    EXPECT_EQ(Slurp(sol + "/BDL/Office.bdl"),
              Crlf({"! a building", "Version,7.2;  Building,House; ! ends", "ScheduleTypeLimits,",
                    "  Any;", ""}));
}

// ---------------------------------------------------------------- Started programs

TEST_F(LauncherTest, TheEditorStartsInTheProgramFolderAndAFailedStartIsReported) {
    Open();
    {
        // Within this block a start is recorded and nothing runs. After it the recorder is gone,
        // and a real start fails because the program folder has no plenarium.
        platform::process::ScopedRecordingProcessRunner runner;
        launcher->HvacSystem();
        ASSERT_EQ(runner.runner.calls.size(), 1u);
        EXPECT_EQ(runner.runner.calls[0].program, program + "/plenarium");
        // This window's solution, whatever config.xml names.
        EXPECT_EQ(runner.runner.calls[0].args,
                  Texts({"--language=English", "--solution=Office", "--hvac-path=" + sol + "/HVAC/",
                         "--building-path=" + sol + "/BDL/"}));
        EXPECT_EQ(runner.runner.calls[0].workingDirectory, program);
        EXPECT_FALSE(runner.runner.calls[0].timeout);
        EXPECT_TRUE(Shown().empty());
    }
    launcher->HvacSystem();  // no editor in this program folder
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("Could not start " + program + "/plenarium: ", 0), 0u);
}

TEST_F(LauncherTest, SimulationPassesFiveArgumentsAndShowsTheErrorFileOnlyWhenThereIsOne) {
    Open();
    Put(sol + "/output/Office.idf", "Version,7.2;\r\n");
    // Simulation needs a weather file to be there but does not check its form, which the import
    // does. One word is therefore enough in these tests.
    Put(sol + "/weather/Office.epw", "weather");
    Script("RunEPlus.sh",
           "printf '%s\\n' \"$PWD\" \"$#\" \"$@\" > \"$PWD/args.txt\"\n"
           "if [ -f \"$PWD/make_err\" ]; then echo severe > \"$4$1.err\"; fi\n");
    launcher->Simulation();
    // The script writes its folder, the number of its arguments and the arguments themselves, one
    // per line. The first line shows that it runs in the program folder, and the 5 that no
    // argument was split or lost.
    EXPECT_EQ(Slurp(program + "/args.txt"), program + "\n5\nOffice\nOffice\n" + sol + "/output/\n" +
                                                sol + "/output/\n" + sol + "/weather/\n");
    EXPECT_TRUE(opener.opener.opened.empty());
    // The script looks for this file and writes an error file when it finds it. The run before
    // left none, so nothing was opened; this run's file is opened as text.
    Put(program + "/make_err", "");
    launcher->Simulation();
    EXPECT_EQ(opener.opener.openedAsText, Texts({sol + "/output/Office.err"}));
    EXPECT_TRUE(Shown().empty());

    fs::remove(program + "/RunEPlus.sh");
    launcher->Simulation();
    EXPECT_EQ(opener.opener.opened.size(), 1u);  // a failed start shows no error file
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind(
                  "The simulation did not start: Could not start " + program + "/RunEPlus.sh: ", 0),
              0u)
        << Shown()[0];
}

// The script says its own lines in the launcher's language.
TEST_F(LauncherTest, TheSimulationScriptIsAskedForTheLaunchersLanguage) {
    Open();
    Put(sol + "/output/Office.idf", "Version,7.2;\r\n");
    Put(sol + "/weather/Office.epw", "weather");
    // The expansion prints "unset" when the variable does not exist, not when it is empty. In
    // English the launcher thus leaves the variable out altogether, and in Chinese it sets the
    // language's name.
    Script("RunEPlus.sh", "echo \"${RUNEPLUS_LANGUAGE-unset}\" > \"$PWD/language.txt\"\n");
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        launcher->Simulation();
        EXPECT_EQ(Slurp(program + "/language.txt"),
                  language == solwick::kChinese ? "Chinese\n" : "unset\n");
    }
}

TEST_F(LauncherTest, AFailedSimulationShowsTheEndOfItsErrorFile) {
    Open();
    Put(sol + "/output/Office.idf", "Version,7.2;\r\n");
    Put(sol + "/weather/Office.epw", "weather");
    // As the shipped script fails once the run has started (the workspace
    // cannot be made, the input cannot be copied).
    Script("RunEPlus.sh",
           "{ for i in $(seq 1 30); do printf 'line %s\\r\\n' $i; done\n"
           "  printf '   ** Severe  ** EnergyPlus was not found.\\r\\n\\r\\n'\n"
           "  printf '   **  Fatal  ** The simulation did not run.\\r\\n'; } > \"$4$1.err\"\n"
           "exit 1\n");
    launcher->Simulation();
    std::string tail;
    for (int i = 21; i <= 30; ++i) tail += "line " + std::to_string(i) + "\n";
    tail +=
        "   ** Severe  ** EnergyPlus was not found.\n"
        "   **  Fatal  ** The simulation did not run.";
    EXPECT_EQ(Shown(), Texts({"The simulation did not complete (exit status 1; 0 warnings, 1 "
                              "severe error). The end of its error file " +
                              sol + "/output/Office.err:\n\n" + tail}));
    EXPECT_EQ(dialogs.dialogs.shown[0].messageKind, platform::ui::MessageKind::Error);
    // The box does not replace the viewer: the whole error file is opened as text too.
    EXPECT_EQ(opener.opener.openedAsText, Texts({sol + "/output/Office.err"}));

    // Failed without writing one.
    fs::remove(sol + "/output/Office.err");
    // The shell kills itself, so there is a signal and no exit status. The old error file was
    // removed before, so the message has to say that there is none, and the viewer must not be
    // called a second time.
    Script("RunEPlus.sh", "kill -9 $$\n");
    dialogs.dialogs.shown.clear();
    launcher->Simulation();
    EXPECT_EQ(Shown(), Texts({"The simulation did not complete (ended by signal 9) and wrote no "
                              "error file " + sol + "/output/Office.err."}));
    EXPECT_EQ(opener.opener.opened.size(), 1u);

    // In Chinese its parts are set off by Chinese marks.
    solwick::InitLanguage(solwick::kChinese);
    Script("RunEPlus.sh", "printf '   ** Severe  ** bad\\r\\n' > \"$4$1.err\"\nexit 1\n");
    dialogs.dialogs.shown.clear();
    launcher->Simulation();
    EXPECT_EQ(Shown(), Texts({"模拟计算没有完成（退出状态1；0个警告，1个严重错误）。错误文件" +
                              sol + "/output/Office.err的末尾：\n\n   ** Severe  ** bad"}));
}

TEST_F(LauncherTest, TextResultsOpenAsTextAndTheReportWithTheDesktopOpener) {
    Open();
    // View Report judges by the files in the output folder. With no table and no error file there
    // has been no run. With an error file and no table the run failed. With the table and an end
    // file that counts no severe errors the report opens. The steps below make these states one
    // after the other.
    Put(sol + "/output/Office.idf", "");
    launcher->ViewIdfFile();
    launcher->ViewReport();  // before any simulation
    Put(sol + "/output/Office.err", "   ** Severe  ** bad\r\n");
    launcher->ViewReport();  // after one that did not complete
    EXPECT_EQ(Shown(), Texts({"There is no report yet (" + sol +
                                  "/output/OfficeTable.html): Simulation makes it.",
                              "The last simulation did not complete, so there is no report (" +
                                  sol + "/output/OfficeTable.html). Its error file " + sol +
                                  "/output/Office.err says why."}));
    Put(sol + "/output/OfficeTable.html", "<html/>");
    Put(sol + "/output/Office.end",
        " EnergyPlus Completed Successfully-- 3 Warning; 0 Severe Errors; Elapsed Time=1s\n");
    launcher->ViewReport();
    EXPECT_EQ(opener.opener.opened,
              Texts({sol + "/output/Office.idf", sol + "/output/OfficeTable.html"}));
    // The input is in both lists and the report in the first alone, since a web page goes to the
    // desktop's own program for it.
    EXPECT_EQ(opener.opener.openedAsText, Texts({sol + "/output/Office.idf"}));
    // From here the opener fails with this text. It becomes the reason in the message and is
    // passed on as the opener gave it, in the Chinese message too.
    opener.opener.result = false;
    opener.opener.missing = "No program to show text files was found.";
    dialogs.dialogs.shown.clear();
    launcher->ViewIdfFile();
    EXPECT_EQ(Shown(), Texts({"Could not open " + sol +
                              "/output/Office.idf: No program to show text files was found."}));
    solwick::InitLanguage(solwick::kChinese);
    dialogs.dialogs.shown.clear();
    launcher->ViewIdfFile();
    EXPECT_EQ(Shown(), Texts({"无法打开" + sol +
                              "/output/Office.idf：No program to show text files was found."}));
}

// A monitor that runs the work at once and keeps what it is told.
class RecordingMonitor : public solwick::SimulationMonitor {
public:
    // The work runs on the calling thread, so the run is over when Simulation returns. The cancel
    // flag is left alone.
    void Run(const std::function<void()>& work, std::atomic<bool>&) override { work(); }
    void Output(std::string_view text) override { output += text; }
    void Finished(const std::string& text, bool completed) override {
        finished = text;
        // The parameter hides the member of the same name, so the member needs this.
        this->completed = completed;
    }
    std::string output, finished;
    bool completed = false;
};

// A zone is 温区 in every Chinese message, as the forms call it.
TEST(MessageTexts, AZoneIsWenquInChinese) {
    // Goes through the pairs that MessageTexts returns, so a message added there is covered
    // without a change here. The two words looked for are other ways to say zone, and the English
    // text tells which message failed.
    for (const auto& [english, chinese] : solwick::MessageTexts()) {
        EXPECT_EQ(chinese.find("热区"), std::string_view::npos) << english;
        EXPECT_EQ(chinese.find("区域"), std::string_view::npos) << english;
    }
}

TEST(MessageCounts, OneIsSingular) {
    struct Case {
        long long warnings, severe;
        const char *english, *chinese;
    };
    // Zero and 21 take the plural and 1 the singular, while the Chinese words have one form for
    // each count.
    const Case cases[] = {
        {0, 0, "0 warnings, 0 severe errors", "0个警告，0个严重错误"},
        {1, 1, "1 warning, 1 severe error", "1个警告，1个严重错误"},
        {21, 2, "21 warnings, 2 severe errors", "21个警告，2个严重错误"},
    };
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        for (const Case& c : cases)
            EXPECT_EQ(solwick::MessageCountsText(c.warnings, c.severe),
                      language == solwick::kChinese ? c.chinese : c.english);
    }
    // The language outlives the test, so English is set again for tests that do not choose one.
    solwick::InitLanguage(solwick::kEnglish);
}

// How a run ended, said once it has: a completed run with its counts from
// the error file, the script's notes and a text viewer that is missing as
// notes; a failed one with the end of its error file in the error box.
TEST_F(LauncherTest, SimulationSaysHowTheRunEnded) {
    Open();
    Put(sol + "/output/Office.idf", "Version,7.2;\r\n");
    Put(sol + "/weather/Office.epw", "weather");
    // The error file holds one warning line, but its closing line says 3 warnings. The expected
    // text has 3, so the engine's own total counts when there is one. The failing row has no
    // closing line, and there the single severe line gives the count of 1.
    const std::string summary =
        "printf '   ** Warning ** one\\r\\n   ************* EnergyPlus Completed Successfully-- "
        "3 Warning; 0 Severe Errors; Elapsed Time=00hr 00min  6.10sec\\r\\n' > \"$4$1.err\"\n";
    // The script writes this to its error output. In the message the note appears without the
    // script's name before it.
    const std::string noted =
        "echo 'RunEPlus.sh: ReadVarsESO was not found: no CSV results.' >&2\n";
    const std::string missingViewer = "No program to show text files was found.";
    const std::string notShown =
        "The error file " + sol + "/output/Office.err was not shown: " + missingViewer;
    // An asterisk as the message asks for the same text as finished. A completed run that has
    // nothing to note shows no box even without a monitor, so its message is empty.
    struct Case {
        const char* what;
        std::string script;
        bool viewer;
        std::string finished;   // what the monitor is told
        bool completed;
        std::string message;    // the box without a monitor; "" none
    };
    const Case cases[] = {
        {"completed", "echo ' Warming up {1}'\n" + summary, true,
         "The simulation completed: 3 warnings, 0 severe errors.", true, ""},
        {"completed, with a note", summary + noted, true,
         "The simulation completed: 3 warnings, 0 severe errors.\n\nReadVarsESO was not found: "
         "no CSV results.",
         true, "*"},
        {"completed, no text viewer", summary, false,
         "The simulation completed: 3 warnings, 0 severe errors.\n\n" + notShown, true, "*"},
        {"failed", "printf '   ** Severe  ** bad\\r\\n' > \"$4$1.err\"\nexit 1\n", true,
         "The simulation did not complete (exit status 1; 0 warnings, 1 severe error).", false,
         "The simulation did not complete (exit status 1; 0 warnings, 1 severe error). The end "
         "of its error file " +
             sol + "/output/Office.err:\n\n   ** Severe  ** bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script("RunEPlus.sh", c.script);
        opener.opener.result = c.viewer;
        opener.opener.missing = missingViewer;
        for (bool monitored : {true, false}) {
            RecordingMonitor monitor;
            // The launcher gets a pointer to a local object, so each pass sets it again before it
            // runs anything. The second pass sets none, and no pointer to the monitor of the first
            // is left in use.
            launcher->SetSimulationMonitor(monitored ? &monitor : nullptr);
            dialogs.dialogs.shown.clear();
            launcher->Simulation();
            if (monitored) {
                EXPECT_EQ(monitor.finished, c.finished);
                EXPECT_EQ(monitor.completed, c.completed);
                if (c.script.find("Warming") != std::string::npos) {
                    // The output reaches the monitor unchanged: {1} is the program's own text here
                    // and not a place for a value.
                    EXPECT_EQ(monitor.output, " Warming up {1}\n");
                }
            }
            const std::string box = c.message == "*" ? c.finished : c.message;
            // A window that reports a completed run makes the box needless. A failure shows its
            // box with or without a monitor, because the box also holds the end of the error file,
            // which the monitor's text lacks.
            if (c.completed && monitored) {
                EXPECT_TRUE(Shown().empty());  // the window says it
            } else if (box.empty()) {
                EXPECT_TRUE(Shown().empty());
            } else {
                EXPECT_EQ(Shown(), Texts({box}));
                EXPECT_EQ(dialogs.dialogs.shown[0].messageKind,
                          c.completed ? platform::ui::MessageKind::Information
                                      : platform::ui::MessageKind::Error);
            }
        }
    }
    launcher->SetSimulationMonitor(nullptr);
}

// A run that ends with a severe error leaves its report: View Report goes
// by how the launcher saw the run end, kept with the output, so also after
// a restart; without that record (a run by hand, an older launcher) by the
// engine's end file, and not at all without one.
TEST_F(LauncherTest, ViewReportFollowsHowTheLastRunEnded) {
    Open();
    Put(sol + "/output/Office.idf", "Version,7.2;\r\n");
    Put(sol + "/weather/Office.epw", "weather");
    const std::string report = sol + "/output/OfficeTable.html";
    const std::string opens = "opens";
    const std::string notShown = "The last simulation did not complete, so its report " + report +
                                 " is not shown: its figures may be wrong. Its error file " + sol +
                                 "/output/Office.err says why.";
    const std::string unknown = "The report " + report +
                                " is not shown: it is not known whether the simulation that wrote "
                                "it completed (there is no end file " +
                                sol + "/output/Office.end). Simulation makes it anew.";
    // Runs a script that writes a report, an end file and an error file, the last two with the
    // given number of severe errors, and ends with the given status. It goes through Simulation,
    // so the launcher's own record is left as well.
    auto run = [&](const std::string& severe, int status) {
        Script("RunEPlus.sh",
               "echo '<html/>' > \"$4$1Table.html\"\n"
               "echo ' EnergyPlus Completed Successfully-- 0 Warning; " +
                   severe +
                   " Severe Errors;' | tee \"$4$1.end\" > \"$4$1.err\"\n"
                   "exit " +
                   std::to_string(status) + "\n");
        launcher->Simulation();
    };
    struct Case {
        const char* what;
        std::function<void()> before;
        std::string shown;  // or opens
    };
    // The rows depend on their order: the restart row runs nothing and reads the record that the
    // failed run before it left. Office.run is that record. The last three rows delete it after a
    // run, so the end file decides: no severe errors opens the report, one keeps it back, and
    // without an end file the launcher says that it does not know.
    const Case cases[] = {
        {"a completed run", [&] { run("0", 0); }, opens},
        {"a run with a severe error at its end", [&] { run("2", 1); }, notShown},
        {"its record, after a restart",
         [&] { launcher = std::make_unique<solwick::Launcher>(program), Open(); }, notShown},
        {"no record, the end file says it completed",
         [&] {
             run("0", 0);
             fs::remove(sol + "/output/Office.run");
         },
         opens},
        {"no record, the end file says severe errors",
         [&] {
             run("1", 1);
             fs::remove(sol + "/output/Office.run");
         },
         notShown},
        {"no record, no end file",
         [&] {
             run("0", 0);
             fs::remove(sol + "/output/Office.run");
             fs::remove(sol + "/output/Office.end");
         },
         unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        // The run inside the row may have opened the error file or shown a box. Both lists are
        // cleared so that what remains comes from View Report.
        opener.opener.opened.clear();
        dialogs.dialogs.shown.clear();
        launcher->ViewReport();
        if (c.shown == opens) {
            EXPECT_EQ(opener.opener.opened, Texts({report}));
            EXPECT_TRUE(Shown().empty());
        } else {
            EXPECT_TRUE(opener.opener.opened.empty());
            EXPECT_EQ(Shown(), Texts({c.shown}));
        }
    }
}

// The engine's end says little when a node is what failed: the box shows
// the severe errors first, with the input's names as the user wrote them.
TEST_F(LauncherTest, AFailedRunShowsItsSevereErrorsFirst) {
    Open();
    // The input has 办公室1-1, while the error file below has 疤公室1-1. The box must show the input's
    // spelling, and this file is where the launcher can find it.
    Put(sol + "/output/Office.idf", platform::text::Utf8ToGbk("Zone,办公室1-1;\r\n"));
    Put(sol + "/weather/Office.epw", "weather");
    // The line with ~~~ carries on the severe message above it and is shown together with it. The
    // warning after it belongs to neither and is left out of that part of the box.
    std::string err = platform::text::Utf8ToGbk(
        "   ** Severe  ** Node Connection Error, Node=疤公室1-1 INLET, Inlet node did not find "
        "an appropriate matching \"outlet\" node.\r\n"
        "   **   ~~~   ** Reference Object=Pump:VariableSpeed, Name=PUMP 1\r\n"
        "   ** Warning ** a warning\r\n");
    for (int i = 1; i <= 20; ++i) err += "line " + std::to_string(i) + "\r\n";
    err += "   ************* EnergyPlus Completed Successfully-- 1 Warning; 1 Severe Errors;\r\n";
    Put(program + "/err.txt", err);
    Script("RunEPlus.sh", "cp \"$PWD/err.txt\" \"$4$1.err\"\nexit 1\n");
    launcher->Simulation();
    std::string tail;
    for (int i = 10; i <= 20; ++i) tail += "line " + std::to_string(i) + "\n";
    tail += "   ************* EnergyPlus Completed Successfully-- 1 Warning; 1 Severe Errors;";
    EXPECT_EQ(Shown(), Texts({"The simulation did not complete (exit status 1; 1 warning, 1 severe "
                              "error). The severe errors in its error file " +
                              sol +
                              "/output/Office.err:\n\n"
                              "   ** Severe  ** Node Connection Error, Node=办公室1-1 INLET, Inlet "
                              "node did not find an appropriate matching \"outlet\" node.\n"
                              "   **   ~~~   ** Reference Object=Pump:VariableSpeed, Name=PUMP 1"
                              "\n\nThe end of the error file:\n\n" +
                              tail}));

    // Many: the first ones and a mark.
    err.clear();
    // Of thirty severe errors the first 24 are shown, and a mark takes the place of the rest. The
    // twelve lines added next fill the end of the file, so a "severe 25" in the box could come
    // from nowhere but the first part.
    for (int i = 1; i <= 30; ++i) err += "   ** Severe  ** severe " + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 12; ++i) err += "line " + std::to_string(i) + "\r\n";
    Put(program + "/err.txt", err);
    dialogs.dialogs.shown.clear();
    launcher->Simulation();
    ASSERT_EQ(Shown().size(), 1u);
    const std::string box = Shown()[0];
    EXPECT_NE(box.find("severe 24\n…\n\nThe end of the error file:\n\nline 1\n"), std::string::npos)
        << box;
    EXPECT_EQ(box.find("severe 25"), std::string::npos) << box;
}

// The engine upper-cases 办 into 疤; the CSV results, which Sheaflow and the
// user read, and the report View Report opens get the input's names back
// where a name stands whole (会 comes back as 涣: 涣散 is no name). The
// error file stays the engine's.
TEST_F(LauncherTest, TheResultsGetTheInputsNamesBack) {
    Open();
    const auto gbk = [](const std::string& s) { return platform::text::Utf8ToGbk(s); };
    // One of the three names is the single character 会. It shows the rule for whole names: a field
    // that is just 涣 gets 会 back, while 涣散, which begins with the same character, stays as it is.
    Put(sol + "/output/Office.idf",
        gbk("Zone,\r\n  办公室1-1;  !- Name\r\nZone,会议室2-1;\r\nZone,会;\r\n"));
    Put(sol + "/weather/Office.epw", "weather");
    const std::string header =
        "Date/Time,疤公室1-1:Zone Mean Air Temperature [C](Hourly),"
        "涣疑室2-1:Zone Mean Air Temperature [C](Hourly),涣:Zone People [](Hourly) \n";
    Put(program + "/header.txt", gbk(header + " 01/01  01:00:00,20.5,21.5,涣散 \n"));
    Put(program + "/table.html", gbk("<html><head><title>涣散</title></head>\n"
                                     "<td align=\"right\">疤公室1-1</td></html>\n"));
    // The same bytes go into two result files and the error file, so a difference afterwards comes
    // from the kind of file and not from its content.
    Script("RunEPlus.sh",
           "for f in .csv Zsz.csv .err; do cp \"$PWD/header.txt\" \"$4$1$f\"; done\n"
           "cp \"$PWD/table.html\" \"$4$1Table.html\"\n");
    launcher->Simulation();
    const std::string restored =
        gbk("Date/Time,办公室1-1:Zone Mean Air Temperature [C](Hourly),"
            "会议室2-1:Zone Mean Air Temperature [C](Hourly),会:Zone People [](Hourly) \n"
            " 01/01  01:00:00,20.5,21.5,涣散 \n");
    EXPECT_EQ(Slurp(sol + "/output/Office.csv"), restored);
    EXPECT_EQ(Slurp(sol + "/output/OfficeZsz.csv"), restored);
    EXPECT_EQ(Slurp(sol + "/output/Office.err"), Slurp(program + "/header.txt"));
    // The page also gets a line that states its encoding, so that a browser reads the GBK bytes as
    // such. The title holds 涣散, which is not a name of the input, and keeps it.
    EXPECT_EQ(Slurp(sol + "/output/OfficeTable.html"),
              gbk("<html><head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                  "charset=GBK\"><title>涣散</title></head>\n"
                  "<td align=\"right\">办公室1-1</td></html>\n"));
    EXPECT_TRUE(Shown().empty());
}

// The engine runs in a folder of the run's own in the output folder, which
// goes whatever happens: the script cannot clean up after a kill.
TEST_F(LauncherTest, EachRunHasAWorkspaceOfItsOwnThatGoesWithIt) {
    Open();
    Put(sol + "/output/Office.idf", "Version,7.2;\r\n");
    Put(sol + "/weather/Office.epw", "weather");
    const std::string seen = Path("workspace.txt");
    // Three ways to end: success, failure and a kill that gives the script no chance to clean up.
    // None may leave a folder behind.
    for (const char* end : {"exit 0", "exit 1", "kill -9 $$"}) {
        SCOPED_TRACE(end);
        // Status 7 would tell that the workspace was not there or not empty at the start, and the
        // last loop looks for it in the messages. The half result leaves the folder with content,
        // so the launcher has to remove more than an empty folder.
        Script("RunEPlus.sh", "echo \"$RUNEPLUS_WORKSPACE\" > '" + seen +
                                  "'\n"
                                  "[ -d \"$RUNEPLUS_WORKSPACE\" ] && [ -z \"$(ls -A "
                                  "\"$RUNEPLUS_WORKSPACE\")\" ] || exit 7\n"
                                  "echo half > \"$RUNEPLUS_WORKSPACE/eplusout.eso\"\n" +
                                  end + "\n");
        dialogs.dialogs.shown.clear();
        launcher->Simulation();
        std::string workspace = Slurp(seen);
        workspace.pop_back();
        EXPECT_EQ(workspace.rfind(sol + "/output/Office.EPWorkSpace.", 0), 0u) << workspace;
        EXPECT_FALSE(fs::exists(workspace));
        for (const auto& e : fs::directory_iterator(sol + "/output"))
            EXPECT_FALSE(e.is_directory()) << e.path();
        for (const std::string& text : Shown())
            EXPECT_EQ(text.find("exit status 7"), std::string::npos);
    }
}

// Simulation on the shipped script and a stand-in engine of the 7.x kind.
class RunScriptTest : public LauncherTest {
protected:
    // The launcher's folders come first, since the script is copied into them. ENERGYPLUS_DIR
    // points to a folder that has no engine until a test calls Engine. The solution is open and
    // has an input and weather, so Simulation gets past its first checks and reaches the script.
    void SetUp() override {
        LauncherTest::SetUp();
        fs::copy_file(std::string(SOLWICK_SOURCE_DIR) + "/data/RunEPlus.sh",
                      program + "/RunEPlus.sh");
        fs::permissions(program + "/RunEPlus.sh", fs::perms::owner_all);
        fs::create_directories(Path("ep72"));
        env.Set("ENERGYPLUS_DIR", Path("ep72"));
        Open();
        Put(sol + "/output/Office.idf", "Version,7.2;\r\n");
        Put(sol + "/weather/Office.epw", "weather");
    }
    // Writes the engine as a shell script. Its body runs in the run's workspace and uses the
    // engine's own file names, such as eplustbl.htm, which ends up in the output folder as
    // OfficeTable.html.
    void Engine(const std::string& body) {
        Put(Path("ep72/EnergyPlus"), "#!/bin/bash\n" + body);
        fs::permissions(Path("ep72/EnergyPlus"), fs::perms::owner_all);
    }
    // RunEPlus.sh on the solution's input as from a shell, in a process
    // group of its own.
    platform::process::RunResult ByHand() {
        // Error output is merged into the output, so a refusal is found there whichever stream the
        // script uses. The time limit turns a script that hangs into a failed test. The arguments
        // below are the five that the launcher passes.
        platform::process::RunOptions options;
        options.captureOutput = true;
        options.mergeErrorOutput = true;
        options.timeout = std::chrono::seconds(60);
        const std::string out = sol + "/output/";
        return platform::process::SystemProcessRunner().Run(
            program + "/RunEPlus.sh", {"Office", "Office", out, out, sol + "/weather/"}, options);
    }
    // The output folder's files and their bytes.
    std::map<std::string, std::string> Output() const {
        // A map lets one comparison cover names and bytes together, so a file that was added,
        // removed or changed is noticed. A folder, such as a run's workspace, has a fixed mark in
        // place of bytes.
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(sol + "/output"))
            files[e.path().filename().string()] = e.is_directory() ? "(folder)" : Slurp(e.path());
        return files;
    }
    // Looks every 10 milliseconds and at most 1000 times, so it gives up after about ten seconds.
    // The result tells whether the file has come.
    static bool Await(const std::string& file) {
        for (int i = 0; i < 1000 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(file);
    }

    ScopedEnv env;
    // The end of a good run: tee writes the closing line into the end file, and its own output
    // puts the same line into the error file.
    const std::string kEnd =
        "echo ' EnergyPlus Completed Successfully-- 0 Warning; 0 Severe Errors;'"
        " | tee eplusout.end > eplusout.err\n";
};

// With no engine nothing runs: the results of the last run, its record and
// its report stay as they were, and the window says why.
TEST_F(RunScriptTest, WithoutAnEngineThePreviousResultsStay) {
    // Files as an earlier run leaves them, so that anything a start cleared too early would be
    // noticed. The record says that this run completed, which the last check of the test needs.
    const std::map<std::string, std::string> earlier = {
        {"Office.idf", "Version,7.2;\r\n"},
        {"Office.err", "of the last run"},
        {"Office.end", "of the last run"},
        {"OfficeTable.html", "<html/>"},
        {"Office.csv", "of the last run"},
        {"Office-SHEAF.csv", "of the last run"},
        {"Office.run", "completed\r\nThe simulation completed.\r\n"}};
    for (const auto& [name, bytes] : earlier) Put(sol + "/output/" + name, bytes);
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        SCOPED_TRACE(language);
        solwick::InitLanguage(language);
        dialogs.dialogs.shown.clear();
        RecordingMonitor monitor;
        launcher->SetSimulationMonitor(&monitor);
        launcher->Simulation();
        const std::string why = "EnergyPlus was not found: ENERGYPLUS_DIR is " + Path("ep72") +
                                ", but that folder holds no energyplus program.";
        const std::string whyChinese =
            "找不到EnergyPlus：ENERGYPLUS_DIR是" + Path("ep72") + "，但该文件夹中没有energyplus程序。";
        EXPECT_EQ(Shown(),
                  Texts({language == solwick::kChinese
                             ? "模拟计算没有开始：" + whyChinese + "\n\n上次模拟计算的结果保持不变。"
                             : "The simulation did not start: " + why +
                                   "\n\nThe results of the last simulation are as "
                                   "they were."}));
        EXPECT_FALSE(monitor.completed);
        // A run that does not start is told both to the monitor and in a box, with the same text.
        EXPECT_EQ(monitor.finished, Shown().front());
        std::map<std::string, std::string> left = Output();
        // The attempt leaves a lock file in the folder, which is not a result.
        left.erase("Office.lock");
        EXPECT_EQ(left, earlier);
        EXPECT_TRUE(opener.opener.opened.empty());  // not the last run's error file
    }
    launcher->SetSimulationMonitor(nullptr);
    // The report of the earlier run still opens, since its record and its table have outlasted two
    // failed starts.
    launcher->ViewReport();
    EXPECT_EQ(opener.opener.opened, Texts({sol + "/output/OfficeTable.html"}));
}

// Two windows on one solution, and a shell: while one run of the input
// runs, a second one from another window or from the shell is refused
// naming the input and touches nothing, so the first keeps its results
// and its record. A run that is killed (the whole group, no clean-up)
// leaves no lock behind, and Cancel removes what its own run wrote only.
TEST_F(RunScriptTest, ASecondRunOfARunningInputIsRefused) {
    // These two shell lines hold the engine at a known point: it makes one file to say that it
    // runs and then waits until the test makes the other.
    const std::string started = "touch '" + Path("started") + "'\n";
    const std::string held = "while [ ! -e '" + Path("release") + "' ]; do sleep 0.02; done\n";
    Engine(started + held + "echo '<html/>' > eplustbl.htm\n" + kEnd);
    // Belongs to another input in the same folder and has to outlast the runs and the cancel
    // below.
    Put(sol + "/output/Other.csv", "another input's");
    solwick::Launcher other(program);
    other.SetSolution("Office", sol);
    RecordingMonitor monitor, otherMonitor;
    other.SetSimulationMonitor(&otherMonitor);
    launcher->SetSimulationMonitor(&monitor);
    // The first run does not return until its engine is released, so it gets a thread of its own
    // while the second launcher is used on this one.
    auto first = std::async(std::launch::async, [&] { launcher->Simulation(); });
    // The file shows that the first run has the input. A second run started earlier could get
    // there first, and the wrong one would be refused.
    ASSERT_TRUE(Await(Path("started")));
    const std::map<std::string, std::string> running = Output();

    other.Simulation();
    EXPECT_EQ(Shown(), Texts({sol + "/output/Office.idf is being simulated already, in another "
                                    "Solwick window or by RunEPlus.sh: it cannot be simulated "
                                    "twice at once. The results of that run stay; start this one "
                                    "when it has ended."}));
    const platform::process::RunResult shell = ByHand();
    EXPECT_EQ(shell.exitCode, solwick::kRunNotStarted) << shell.output;
    EXPECT_EQ(shell.output,
              "RunEPlus.sh: " + sol +
                  "/output/Office.idf is being simulated "
                  "already (in Solwick or by this script) and writes its results into " +
                  sol +
                  "/output: it cannot be simulated twice at once. Start this run "
                  "when that one has ended.\n");
    // Two refused runs have changed no file, and the workspace of the first run is still in the
    // list.
    EXPECT_EQ(Output(), running);

    Put(Path("release"), "");
    // Waits for the first run's thread, so its monitor can be read without a race.
    first.get();
    EXPECT_TRUE(monitor.completed) << monitor.finished;
    EXPECT_EQ(Slurp(sol + "/output/OfficeTable.html").rfind("<html/>", 0), 0u);
    EXPECT_EQ(Slurp(sol + "/output/Office.run").rfind("completed\r\n", 0), 0u);
    // The second launcher did not run this simulation. It knows from the record in the output
    // folder that the run completed.
    other.ViewReport();
    EXPECT_EQ(opener.opener.opened.back(), sol + "/output/OfficeTable.html");

    // Killed, engine and script at once: the next run goes, and takes away
    // the workspace the killed one left.
    Engine("kill -KILL 0\n");
    // For kill, process 0 means the whole process group, so engine and script die together. ByHand
    // gives them a group of their own, which keeps the test itself out of it.
    EXPECT_EQ(ByHand().signal, SIGKILL);
    Engine("echo '<html/>' > eplustbl.htm\n" + kEnd);
    EXPECT_EQ(ByHand().exitCode, 0);
    other.Simulation();
    EXPECT_TRUE(otherMonitor.completed) << otherMonitor.finished;

    // Cancel: what its run wrote goes, another input's results stay.
    fs::remove(Path("started"));
    // The engine writes half a result before it makes the file that the cancelling thread waits
    // for, so there is something to remove when the cancel comes. The file of the first run was
    // deleted above, or the wait would end at once.
    Engine("echo half > eplusout.err\n" + started + "sleep 30\n");
    // The work stays on the calling thread, which is then busy, so a second thread waits for the
    // engine and sets the flag. It is joined before Run returns because it uses the flag and this
    // object by reference. wait has to be set before Simulation calls Run.
    struct Cancelling : RecordingMonitor {
        std::function<void()> wait;
        void Run(const std::function<void()>& work, std::atomic<bool>& cancel) override {
            std::thread canceller([&] {
                wait();
                cancel = true;
            });
            work();
            canceller.join();
        }
    } cancelling;
    cancelling.wait = [&] { Await(Path("started")); };
    launcher->SetSimulationMonitor(&cancelling);
    launcher->Simulation();
    EXPECT_EQ(cancelling.finished,
              "The simulation was cancelled; the files it had written were removed.");
    // Of the cancelled input just the input itself and an empty lock file are left, and the other
    // input's result keeps its bytes.
    EXPECT_EQ(Output(), (std::map<std::string, std::string>{{"Office.idf", "Version,7.2;\r\n"},
                                                            {"Office.lock", ""},
                                                            {"Other.csv", "another input's"}}));
    launcher->SetSimulationMonitor(nullptr);
}

// The lock file stays in the output folder, owned by whoever ran first: a
// run of another account takes it all the same (reading it is enough, and
// one it cannot read is replaced), from Solwick and from a shell. Where the
// output folder cannot be written nothing runs, and both say why.
TEST_F(RunScriptTest, ALockFileAnotherAccountLeftIsTakenAndAFolderThatCannotBeWrittenSaysWhy) {
    Engine("echo '<html/>' > eplustbl.htm\n" + kEnd);
    const std::string output = sol + "/output", lock = output + "/Office.lock";
    const std::string folder =
        "the output folder " + output + " cannot be written (Permission denied)";
    const std::string folderChinese = "输出文件夹" + output + "不可写（权限不够）";
    const std::string opened = "the lock file " + lock +
                               ", which keeps two runs of the input apart, cannot be opened "
                               "(Permission denied)";
    // lockMode holds the permission bits of the lock file. A row without English text expects the
    // run to complete. A refused row without a script text leaves what the script says by hand
    // unchecked.
    struct Case {
        const char* what;
        int lockMode;  // -1: no lock file
        fs::perms folderMode;
        std::string english = {}, chinese = {};       // what is said; empty: the run completes
        std::string script = {}, scriptChinese = {};  // what the script says by hand
    };
    const fs::perms readOnly = fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                                  fs::perms::others_write);
    // In a read-only folder the blame depends on the lock file. With none, or with one that can be
    // read, the folder is named. With one that cannot be read the lock file is named, since it
    // cannot be replaced there either.
    const Case cases[] = {
        {"another account's lock file", 0444, fs::perms::all},
        {"one this account cannot read", 0, fs::perms::all},
        {"a read-only folder", -1, readOnly, folder, folderChinese, folder, folderChinese},
        {"a read-only folder with a lock file", 0666, readOnly, folder, folderChinese},
        {"a lock file that cannot be read in a read-only folder", 0, readOnly, opened,
         "无法打开用于使同一输入的两次运行互不干扰的锁文件" + lock + "（权限不够）",
         "cannot open the lock file " + lock + " (Permission denied)",
         "无法打开锁文件" + lock + "（权限不够）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(output, fs::perms::all);
        for (const char* result : {"Office.lock", "OfficeTable.html", "Office.end", "Office.err"})
            fs::remove(output + "/" + result);
        if (c.lockMode >= 0) {
            Put(lock, "");
            fs::permissions(lock, static_cast<fs::perms>(c.lockMode));
        }
        // Changes permissions below the temporary folder, so the modes under test are set after
        // it. That is why the lock file's mode is set a second time, and the output folder's mode
        // comes last.
        OpenToEveryAccount(dir_, {program + "/RunEPlus.sh", Path("ep72/EnergyPlus")});
        if (c.lockMode >= 0) fs::permissions(lock, static_cast<fs::perms>(c.lockMode));
        fs::permissions(output, c.folderMode);
        // A run that completes is run once; one refused, in both languages.
        const bool completes = c.english.empty();
        // Returns eight strings at fixed places: outcome and box in English at 0 and 1 and in
        // Chinese at 2 and 3, then exit status and output of the run by hand in English at 4 and 5
        // and in Chinese at 6 and 7. Steps that are skipped add fillers, so that the places stay
        // the same.
        const std::vector<std::string> seen = AsAnotherAccount([&] {
            std::vector<std::string> lines;
            for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
                if (completes && language == solwick::kChinese) {
                    lines.insert(lines.end(), {"completed", ""});
                    continue;
                }
                solwick::InitLanguage(language);
                RecordingMonitor monitor;
                launcher->SetSimulationMonitor(&monitor);
                dialogs.dialogs.shown.clear();
                launcher->Simulation();
                lines.push_back(monitor.completed ? "completed" : monitor.finished);
                lines.push_back(Shown().empty() ? "" : Shown().back());
            }
            solwick::InitLanguage(solwick::kEnglish);
            for (const char* language : {"English", "Chinese"}) {
                if (c.script.empty() && language == std::string("Chinese")) {
                    lines.insert(lines.end(), {"", ""});
                    continue;
                }
                ::setenv("RUNEPLUS_LANGUAGE", language, 1);
                const platform::process::RunResult shell = ByHand();
                lines.push_back(std::to_string(shell.exitCode));
                lines.push_back(shell.output);
            }
            ::unsetenv("RUNEPLUS_LANGUAGE");
            return lines;
        });
        fs::permissions(output, fs::perms::all);
        ASSERT_EQ(seen.size(), 8u) << ::testing::PrintToString(seen);
        if (completes) {
            EXPECT_EQ(seen[0], "completed");
            EXPECT_EQ(seen[2], "completed");
            EXPECT_EQ(seen[4], "0") << seen[5];
            // One this account made in place of the other's is left readable
            // by every account.
            EXPECT_NE(fs::status(lock).permissions() & fs::perms::others_read, fs::perms::none);
            continue;
        }
        const std::string kept = "\n\nThe results of the last simulation are as they were.";
        EXPECT_EQ(seen[1], "The simulation did not start: " + c.english + kept);
        EXPECT_EQ(seen[3], "模拟计算没有开始：" + c.chinese + "\n\n上次模拟计算的结果保持不变。");
        if (!c.script.empty()) {
            EXPECT_EQ(seen[4], std::to_string(solwick::kRunNotStarted));
            EXPECT_EQ(seen[5], "RunEPlus.sh: " + c.script + ".\n");
            EXPECT_EQ(seen[7], "RunEPlus.sh: " + c.scriptChinese + "。\n");
        }
        EXPECT_FALSE(fs::exists(sol + "/output/OfficeTable.html"));
    }
}

TEST_F(LauncherTest, ReportSetupGetsTheAssembledInput) {
    Open();
    Put(sol + "/output/Office.idf", "");
    // Without a handler the command just says so in a box. Once SetReportSetup has given it one,
    // it calls it with the path of the assembled input, and ReportIdfPath gives the same path.
    launcher->ReportSetup();
    EXPECT_EQ(Shown(), Texts({"Report setup is not part of this version of Solwick."}));
    std::string seen;
    launcher->SetReportSetup([&](const std::string& path) { seen = path; });
    launcher->ReportSetup();
    EXPECT_EQ(seen, sol + "/output/Office.idf");
    EXPECT_EQ(launcher->ReportIdfPath(), seen);
}

}  // namespace

namespace {

// The shipped program folder: the template solution assembled with the
// shipped dictionary and Report.txt.
TEST_F(TempDirTest, TheShippedTemplateAssemblesIntoASimulationInput) {
    const std::string data = std::string(SOLWICK_SOURCE_DIR) + "/data";
    const std::string program = Path("prog");
    // The whole data folder is copied, so that the launcher can write into its program folder
    // without changing the source tree.
    fs::copy(data, program, fs::copy_options::recursive);
    platform::ui::ScopedScriptedDialogs dialogs;
    EXPECT_EQ(solwick::ListTemplates(program),
              Texts({"none", "5ZoneAirCooled", "5ZoneWarmest", "5ZoneWaterLoopHeatPump",
                     "FanCoilAutoSize", "HeatPumpAuto", "HeatPumpWaterToAirEquationFit",
                     "PackagedTerminalAirConditioner", "PurchAirWithDaylighting", "SmallOffice"}));
    auto created =
        solwick::CreateNewSolution(program, "English", "5ZoneAirCooled", "Office", dir_.string());
    ASSERT_TRUE(created);
    solwick::Launcher launcher(program);
    // Create comes before SetSolution because it closes whatever solution is open.
    launcher.Create();
    launcher.SetSolution(created->name, created->Folder());
    launcher.IdfOutput();
    EXPECT_EQ(dialogs.dialogs.Texts(), Texts({"Convert Complete!"}));
    const std::string building = Slurp(data + "/Template/5ZoneAirCooled/BDL/5ZoneAirCooled.bdl");
    const std::string idf = Slurp(Path("Office/output/Office.idf"));
    // The input begins with the template's building model byte for byte. The model has the form
    // that an import gives: no Sizing:Parameters, and an empty line at the end, which its last
    // four bytes show.
    EXPECT_EQ(idf.rfind(building, 0), 0u);
    EXPECT_EQ(building.find("Sizing:Parameters"), std::string::npos);
    EXPECT_EQ(building.substr(building.size() - 4), "\r\n\r\n");
    // Its HVAC system makes an input the checker finds nothing in.
    const solwick::Idd idd = solwick::Idd::LoadFile(program + "/" + solwick::kIddFileName);
    // The checker works with the shipped dictionary, and an empty text means that it has no
    // findings. The air terminal looked for next shows that the HVAC objects were part of what it
    // checked.
    EXPECT_EQ(idfcheck::FormatFindings(idfcheck::Checker(idd).CheckText(idf)), "");
    EXPECT_NE(idf.find("AirTerminal:SingleDuct:VAV:Reheat,"), std::string::npos);
}

// A building model with the summary report settings of its own, as the
// engine's examples have them: the input takes them once.
TEST_F(TempDirTest, ABuildingWithItsOwnReportSettingsAssemblesIntoASimulationInput) {
    const std::string data = std::string(SOLWICK_SOURCE_DIR) + "/data";
    const std::string program = Path("prog");
    fs::copy(data, program, fs::copy_options::recursive);
    platform::ui::ScopedScriptedDialogs dialogs;
    auto created = solwick::CreateNewSolution(program, "English", "none", "Office", dir_.string());
    ASSERT_TRUE(created);
    const std::string sol = created->Folder();
    // The building brings both of the summary report types that the counts below look for. If
    // objects of these types from Report.txt were added to them, a count would be 2, and the
    // engine would stop on the second object.
    Put(sol + "/BDL/Office.bdl",
        Crlf({"Version,7.2;", "  OutputControl:Table:Style,", "    ALL;  !- Column Separator",
              "  Output:Table:SummaryReports,AllSummary;", ""}));
    Put(sol + "/HVAC/Office.xml", kProject);
    solwick::Launcher launcher(program);
    launcher.SetSolution(created->name, sol);
    launcher.IdfOutput();
    const std::string idf = Slurp(sol + "/output/Office.idf");
    // Counts the places where the text occurs by searching again one character past each hit.
    auto count = [&idf](const std::string& what) {
        size_t n = 0;
        for (size_t at = idf.find(what); at != std::string::npos; at = idf.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("OutputControl:Table:Style,"), 1u);
    EXPECT_EQ(count("Output:Table:SummaryReports,"), 1u);
    // The style object that is left is the building's own, known by its value and comment.
    EXPECT_NE(idf.find("ALL;  !- Column Separator"), std::string::npos);
    EXPECT_NE(idf.find("Output:VariableDictionary,"), std::string::npos);  // not unique: kept
}

}  // namespace
