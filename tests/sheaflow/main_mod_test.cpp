#include "sheaflow/main_mod.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "test_support.h"

namespace fs = std::filesystem;
using sheaflow::Main;
using sheaflow_test::ReadFile;
using sheaflow_test::TempDir;
using sheaflow_test::WriteFile;

namespace {

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

}  // namespace

TEST(OutputPath, CutsTheExtensionOfTheFileNameOnly) {
    struct Case {
        const char* input;
        const char* output;
    } cases[] = {
        {"/data/run.csv", "/data/run-SHEAF.csv"},
        {"/data/a.b/run", "/data/a.b/run-SHEAF.csv"},
        {"/data/x.tar.csv", "/data/x.tar-SHEAF.csv"},
        {"run.csv", "run-SHEAF.csv"},
        {"run", "run-SHEAF.csv"},
        {"./run", "./run-SHEAF.csv"},
        {"/data/run.", "/data/run-SHEAF.csv"},
        {"/data/.hidden", "/data/.hidden-SHEAF.csv"},  // a leading dot is no extension
        {"/data/my result.csv", "/data/my result-SHEAF.csv"},
    };
    for (const auto& c : cases) EXPECT_EQ(sheaflow::OutputPath(c.input), c.output) << c.input;
}

TEST(JoinArguments, ArgumentsJoinedBySingleBlanks) {
    const char* none[] = {"sheaflow"};
    const char* two[] = {"sheaflow", "my", "result.csv"};
    const char* blanks[] = {"sheaflow", "a  b.csv"};
    EXPECT_EQ(sheaflow::JoinArguments(1, none), "");
    EXPECT_EQ(sheaflow::JoinArguments(3, two), "my result.csv");
    EXPECT_EQ(sheaflow::JoinArguments(2, blanks), "a  b.csv");
}

TEST(Main, HeaderOnlyGivesLabelsWithoutCells) {
    TempDir dir;
    std::string input = dir / "in.csv";
    WriteFile(input, "Date/Time,A,B\r\n");
    std::string message;
    ASSERT_EQ(Main(input, message), 0) << message;

    std::string expected = "FileName,Kind,Date/Time,A,B\r\n";
    for (const char* label : {",SUM,,", ",MAX,,", ",MIN,,", ",AVERAGE,,", ",COUNT,,"})
        expected += input + label + "\r\n";
    for (int t = 0; t <= 100; t += 5)
        expected += input + ",COUNTIF > " + std::to_string(t) + " ,,\r\n";
    for (const char* label : {",COUNTIF = 1,,", ",COUNTIF < 19.9,,", ",COUNTIF > 24.0,,"})
        expected += input + label + "\r\n";
    for (int i = 0; i < 10; ++i) expected += "\r\n";
    EXPECT_EQ(ReadFile(dir / "in-SHEAF.csv"), expected);
}

TEST(Main, EmptyInputGivesEmptyOutput) {
    TempDir dir;
    WriteFile(dir / "in.csv", "");
    std::string message;
    ASSERT_EQ(Main(dir / "in.csv", message), 0) << message;
    ASSERT_TRUE(fs::exists(dir / "in-SHEAF.csv"));
    EXPECT_EQ(fs::file_size(dir / "in-SHEAF.csv"), 0u);
}

TEST(Main, ReplacesAnExistingOutputAndKeepsItsMode) {
    TempDir dir;
    WriteFile(dir / "a.csv", "h\n");
    WriteFile(dir / "a-SHEAF.csv", "old");
    ::chmod((dir / "a-SHEAF.csv").c_str(), 0640);
    WriteFile(dir / "b.csv", "h\n");
    mode_t mask = ::umask(022);
    std::string message;
    EXPECT_EQ(Main(dir / "a.csv", message), 0) << message;
    EXPECT_EQ(Main(dir / "b.csv", message), 0) << message;
    ::umask(mask);

    EXPECT_EQ(ReadFile(dir / "a-SHEAF.csv").substr(0, 16), "FileName,Kind,h\r");
    struct stat st;
    ASSERT_EQ(::stat((dir / "a-SHEAF.csv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_EQ(::stat((dir / "b-SHEAF.csv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(Names(dir.path()),
              (std::set<std::string>{"a.csv", "a-SHEAF.csv", "b.csv", "b-SHEAF.csv"}));
}

TEST(Main, FailedReadLeavesNoFileAndKeepsTheOldOutput) {
    TempDir dir;
    fs::create_directory(dir / "folder.csv");  // opens, but reading fails
    WriteFile(dir / "folder-SHEAF.csv", "old");
    std::string message;
    EXPECT_EQ(Main(dir / "folder.csv", message), 1);
    EXPECT_NE(message.find("folder.csv"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(dir / "folder-SHEAF.csv"), "old");
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"folder.csv", "folder-SHEAF.csv"}));
}
