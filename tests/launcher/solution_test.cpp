#include "launcher/solution.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "launcher_test_util.h"
#include "platform/ui/dialogs.h"

namespace {

using namespace launcher_test;
using solwick::InputField;

const char* kNameInvalid =
    "The Solution name must not hold \"/\", \"\\\", \"..\", control characters or characters "
    "outside GB2312!";

TEST(SolutionName, RefusesWhatCannotNameAFolderOrBeSavedInGb2312) {
    solwick::InitLanguage(solwick::kEnglish);
    struct Case {
        std::string name;
        const char* message;  // null: accepted
    };
    const Case cases[] = {
        {"Office", nullptr},
        {"a.b", nullptr},
        {"\xE5\x8A\x9E\xE5\x85\xAC\xE6\xA5\xBC", nullptr},  // 办公楼
        {"", "Solution Name Must not be NULL!"},
        {"   ", "there must not be any blank spaces in  Solution name"},
        {"a\tb", "there must not be any blank spaces in  Solution name"},
        {"a/b", kNameInvalid},
        {"a\\b", kNameInvalid},
        {"..", kNameInvalid},
        {"x..y", kNameInvalid},
        {".", kNameInvalid},
        {"a\x01"
         "b",
         kNameInvalid},
        {"a\x7F", kNameInvalid},
        {"\xE2\x82\xAC", kNameInvalid},      // €: in GBK, not in GB2312
        {"\xF0\x9F\x98\x80", kNameInvalid},  // an emoji
        {"\xE4\xB8\x82", kNameInvalid},      // 丂: GBK only
        {"\xFF", kNameInvalid},              // not UTF-8
    };
    for (const auto& c : cases) {
        auto problem = solwick::CheckSolutionName(c.name);
        if (c.message)
            EXPECT_EQ(problem.value_or("(accepted)"), c.message) << c.name;
        else
            EXPECT_FALSE(problem) << c.name << ": " << *problem;
    }
}

TEST_F(TempDirTest, NewSolutionInputIsCheckedInOrderInBothLanguages) {
    struct Case {
        std::string name, path;
        const char* english;
        const char* chinese;
        InputField focus;
    };
    const std::string dir = dir_.string();
    const Case cases[] = {
        {"", "", "Solution Name Must not be NULL!", "解决方案的名称不能为空", InputField::Name},
        {" ", "", "there must not be any blank spaces in  Solution name",
         "解决方案的名称中不能包含空格", InputField::Name},
        {"a/b", "", kNameInvalid,
         "解决方案的名称中不能包含“/”、“\\”、“..”、控制字符或GB2312以外的字符!", InputField::Name},
        {"A", "", "Solution Path Must not be NULL!", "解决方案的路径不能为空", InputField::Path},
        {"A", dir + "/with blank", "there must not be any blank spaces in Solution path",
         "解决方案所在的路径中不能包含空格", InputField::Path},
        {"A", dir + "/\ttab", "there must not be any blank spaces in Solution path",
         "解决方案所在的路径中不能包含空格", InputField::Path},
        {"A", dir + "/missing", "Solution Path Not Exist!", "当前设定路径不存在", InputField::Path},
    };
    for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
        solwick::InitLanguage(language);
        for (const auto& c : cases) {
            auto problem = solwick::ValidateNewSolutionInput(c.name, c.path);
            ASSERT_TRUE(problem) << c.name << " " << c.path;
            EXPECT_EQ(problem->message, language == solwick::kChinese ? c.chinese : c.english);
            EXPECT_EQ(problem->focus, c.focus) << c.english;
        }
        EXPECT_FALSE(solwick::ValidateNewSolutionInput("A", dir));
        EXPECT_FALSE(solwick::ValidateNewSolutionInput("A", dir + "/"));
    }
}

class NewSolutionTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        program = Path("prog");
        parent = Path("solutions");
        fs::create_directories(program);
        fs::create_directories(parent);
        Put(program + "/Template/Small/BDL/Small.bdl", "building\r\n\r\n");
        Put(program + "/Template/Small/HVAC/Small.xml", "<EnergyPlusRoot />");
        Put(program + "/Template/Small/weather/Small.epw", "weather bytes");
    }
    std::string program, parent;
    platform::ui::ScopedScriptedDialogs dialogs;
};

TEST_F(NewSolutionTest, CreatesTheFoldersTheTemplateCopiesAndBothConfigurationFiles) {
    auto result = solwick::CreateNewSolution(program, "English", "Small", "Office", parent + "/");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->name, "Office");
    EXPECT_EQ(result->parentPath, parent);  // the trailing "/" dropped
    const std::string sol = parent + "/Office";
    EXPECT_EQ(result->Folder(), sol);
    for (const char* sub : {"BDL", "HVAC", "output", "weather", "price"})
        EXPECT_TRUE(fs::is_directory(sol + "/" + sub)) << sub;
    EXPECT_EQ(Slurp(sol + "/BDL/Office.bdl"), "building\r\n\r\n");
    EXPECT_EQ(Slurp(sol + "/HVAC/Office.xml"), "<EnergyPlusRoot />");
    EXPECT_EQ(Slurp(sol + "/weather/Office.epw"), "weather bytes");

    auto config = [](const std::string& language, const std::string& base) {
        return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n"
               "<Root>\r\n"
               "  <language>" +
               language +
               "</language>\r\n"
               "  <solution>Office</solution>\r\n"
               "  <HVACsystem_input_path>" +
               base +
               "HVAC/</HVACsystem_input_path>\r\n"
               "  <building_input_path>" +
               base +
               "BDL/</building_input_path>\r\n"
               "  <price_path>" +
               base +
               "price/</price_path>\r\n"
               "  <output_path>" +
               base +
               "output/</output_path>\r\n"
               "  <weather_path>" +
               base +
               "weather/</weather_path>\r\n"
               "</Root>\r\n";
    };
    EXPECT_EQ(Slurp(program + "/config.xml"), config("English", sol + "/"));
    EXPECT_EQ(Slurp(sol + "/Office.xml"), config("English", ""));
    EXPECT_TRUE(dialogs.dialogs.shown.empty());

    // Again in Chinese, into the same folder without a template: the folder
    // is reused, the files stay, both configuration files name the language.
    ASSERT_TRUE(solwick::CreateNewSolution(program, "Chinese", "none", "Office", parent));
    EXPECT_EQ(Slurp(sol + "/BDL/Office.bdl"), "building\r\n\r\n");
    EXPECT_EQ(Slurp(program + "/config.xml"), config("Chinese", sol + "/"));
    EXPECT_EQ(Slurp(sol + "/Office.xml"), config("Chinese", ""));
}

// Every file under `folders`, with its bytes.
std::map<std::string, std::string> FilesUnder(std::initializer_list<std::string> folders) {
    std::map<std::string, std::string> files;
    for (const std::string& folder : folders)
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file()) files[e.path().string()] = Slurp(e.path());
    return files;
}

// A template over a solution of the same name replaces its files only after
// a Yes; the question names the solution, defaults to No, and No changes
// nothing at all.
TEST_F(NewSolutionTest, ATemplateReplacesAnExistingSolutionOnlyAfterYes) {
    const std::string sol = parent + "/Office";
    ASSERT_TRUE(solwick::CreateNewSolution(program, "English", "none", "Office", parent));
    Put(sol + "/BDL/Office.bdl", "the user's building");
    Put(sol + "/HVAC/Office.xml", "the user's drawing");
    Put(sol + "/output/Office.idf", "the user's input");
    Put(program + "/config.xml", "another solution opened since");
    const auto before = FilesUnder({parent, program});

    struct Want {
        const char* language;
        std::string question;
    };
    const Want wants[] = {
        {solwick::kEnglish,
         "The solution \"Office\" exists already in " + parent +
             ".\n\nIts building model, HVAC system and weather will be replaced "
             "by those of the template \"Small\", and what was drawn or imported "
             "there is lost. Replace them?"},
        {solwick::kChinese, "解决方案\"Office\"已存在于" + parent +
                                "。\n\n其建筑模型、HVAC系统和天气文件将被模版\"Small\"的替换，"
                                "其中已绘制或导入的内容将丢失。是否替换？"},
    };
    for (const Want& w : wants) {
        solwick::InitLanguage(w.language);
        dialogs.dialogs.shown.clear();
        dialogs.dialogs.answers = {platform::ui::Answer::No};
        EXPECT_FALSE(solwick::CreateNewSolution(program, w.language, "Small", "Office", parent));
        ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.dialogs.shown[0].kind, "yesno");
        EXPECT_EQ(dialogs.dialogs.shown[0].text, w.question);
        EXPECT_EQ(dialogs.dialogs.shown[0].preferred, platform::ui::Answer::No);
        EXPECT_EQ(FilesUnder({parent, program}), before) << w.language;
    }

    solwick::InitLanguage(solwick::kEnglish);
    dialogs.dialogs.answers = {platform::ui::Answer::Yes};
    ASSERT_TRUE(solwick::CreateNewSolution(program, "English", "Small", "Office", parent));
    EXPECT_EQ(Slurp(sol + "/BDL/Office.bdl"), "building\r\n\r\n");
    EXPECT_EQ(Slurp(sol + "/HVAC/Office.xml"), "<EnergyPlusRoot />");
    EXPECT_EQ(Slurp(sol + "/weather/Office.epw"), "weather bytes");
    EXPECT_NE(Slurp(program + "/config.xml").find("<solution>Office</solution>"),
              std::string::npos);
    EXPECT_TRUE(dialogs.dialogs.answers.empty());
}

TEST_F(NewSolutionTest, ChineseNamesAreWrittenInGb2312) {
    const std::string name = "\xE5\x8A\x9E\xE5\x85\xAC";  // 办公
    ASSERT_TRUE(solwick::CreateNewSolution(program, "Chinese", "", name, parent));
    std::string config = Slurp(program + "/config.xml");
    EXPECT_NE(config.find("<solution>\xB0\xEC\xB9\xAB</solution>"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(parent + "/" + name + "/BDL"));
}

// Files the template lacks are named in one message, and the solution is
// made without them.
TEST_F(NewSolutionTest, MissingTemplateFilesAreReportedTogetherAndTheRestIsDone) {
    fs::remove(program + "/Template/Small/HVAC/Small.xml");
    fs::remove(program + "/Template/Small/weather/Small.epw");
    auto result = solwick::CreateNewSolution(program, "English", "Small", "Office", parent);
    ASSERT_TRUE(result);
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    const std::string text = dialogs.dialogs.shown[0].text;
    const size_t line = text.find('\n');
    ASSERT_NE(line, std::string::npos) << text;
    EXPECT_EQ(text.rfind("Could not copy " + program + "/Template/Small/HVAC/Small.xml to " +
                             parent + "/Office/HVAC/Office.xml: ",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.substr(line + 1).rfind("Could not copy " + program +
                                              "/Template/Small/weather/Small.epw to " + parent +
                                              "/Office/weather/Office.epw: ",
                                          0),
              0u)
        << text;
    EXPECT_TRUE(fs::exists(parent + "/Office/BDL/Office.bdl"));
    EXPECT_NE(Slurp(program + "/config.xml").find("<solution>Office</solution>"),
              std::string::npos);
}

// A full disk, at a template's file or at the solution file: one message,
// and config.xml still names the solution open before.
TEST_F(NewSolutionTest, AFullDiskLeavesConfigXmlAsItWasWithOneMessage) {
    const std::string open = "<Root><solution>Open</solution></Root>";
    Put(program + "/Template/Small/HVAC/Small.xml", std::string(5000, ' ') + "<EnergyPlusRoot />");
    struct Case {
        const char* what;
        const char* templateName;
        rlim_t limit;
        std::string start;  // of the message
    };
    const Case cases[] = {
        {"a template's file", "Small", 4000,
         "Could not copy " + program + "/Template/Small/HVAC/Small.xml to " + parent +
             "/Office/HVAC/Office.xml: "},
        {"the solution file", "none", 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(parent + "/Office");
        Put(program + "/config.xml", open);
        dialogs.dialogs.shown.clear();
        std::optional<solwick::NewSolutionResult> result;
        {
            FileSizeLimit full(c.limit);
            result =
                solwick::CreateNewSolution(program, "English", c.templateName, "Office", parent);
        }
        EXPECT_FALSE(result);
        EXPECT_EQ(Slurp(program + "/config.xml"), open);
        ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
        const std::string text = dialogs.dialogs.shown[0].text;
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
        EXPECT_NE(text.find(parent + "/Office/"), std::string::npos) << text;
        EXPECT_TRUE(
            text.ends_with("\n\nThe solution \"Office\" was not created: config.xml still "
                           "names the solution that was open, and it stays open."))
            << text;
    }
}

TEST_F(NewSolutionTest, AFolderThatCannotBeCreatedStopsTheCommand) {
    Put(parent + "/Office", "a file where the folder should be");
    auto result = solwick::CreateNewSolution(program, "English", "Small", "Office", parent);
    EXPECT_FALSE(result);
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.shown[0].text.rfind(
                  "Could not create the folder " + parent + "/Office: ", 0),
              0u);
    EXPECT_FALSE(fs::exists(program + "/config.xml"));
}

TEST_F(NewSolutionTest, AProgramFolderThatCannotBeWrittenIsNamedWithTheReason) {
    // A config.xml that is a folder stands for any write failure there (root
    // may write into read-only folders); a read-only folder is tried too when
    // the tests do not run as root.
    fs::create_directory(program + "/config.xml");
    EXPECT_FALSE(solwick::CreateNewSolution(program, "English", "Small", "Office", parent));
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    const std::string text = dialogs.dialogs.shown[0].text;
    EXPECT_EQ(text.rfind("The program folder " + program + " cannot be written (", 0), 0u) << text;
    EXPECT_NE(text.find("Is a directory"), std::string::npos) << text;
    fs::remove(program + "/config.xml");
    if (::geteuid() != 0) {
        dialogs.dialogs.shown.clear();
        fs::permissions(program, fs::perms(0555));
        EXPECT_FALSE(solwick::CreateNewSolution(program, "English", "Small", "Other", parent));
        fs::permissions(program, fs::perms(0755));
        ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.dialogs.shown[0].text,
                  "The program folder " + program +
                      " cannot be written (Permission denied). A new solution is recorded in "
                      "config.xml there: make the folder writable, or install Solwick in a "
                      "folder you may write to.");
        EXPECT_FALSE(fs::exists(parent + "/Other"));
    }
}

TEST_F(TempDirTest, TemplateListHoldsNoneAndTheFoldersLongerThanTwoCharacters) {
    EXPECT_EQ(solwick::ListTemplates(dir_.string()), std::vector<std::string>({"none"}));
    for (const char* folder : {"ab", "abc", "Zed", "\xE5\x8A\x9E\xE5\x85\xAC"})  // 2 characters
        fs::create_directories(dir_ / "Template" / folder);
    Put(dir_ / "Template" / "file.txt", "not a folder");
    EXPECT_EQ(solwick::ListTemplates(dir_.string()),
              std::vector<std::string>({"none", "Zed", "abc"}));
}

}  // namespace
