// Runs the built program: exit status, standard error and the files it leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "test_support.h"

namespace fs = std::filesystem;
using sheaflow_test::ReadFile;
using sheaflow_test::TempDir;
using sheaflow_test::WriteFile;

namespace {

struct RunResult {
    int status = -1;
    std::string err;
};

// Starts bin/sheaflow with `args` in folder `cwd`.
RunResult RunSheaflow(const std::vector<std::string>& args, const fs::path& cwd) {
    std::string program = SOLWICK_BIN_DIR "/sheaflow";
    TempDir capture;
    std::string errPath = capture / "stderr";
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        if (::chdir(cwd.c_str()) != 0) ::_exit(127);
        std::vector<char*> argv{program.data()};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    RunResult run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadFile(errPath);
    return run;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

}  // namespace

TEST(Program, GoldenOutput) {
    TempDir dir;
    fs::copy_file(SOLWICK_FIXTURES "/sheaflow/golden.csv", dir / "golden.csv");
    RunResult run = RunSheaflow({"golden.csv"}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile(dir / "golden-SHEAF.csv"),
              ReadFile(SOLWICK_FIXTURES "/sheaflow/golden-SHEAF.expected"));
}

TEST(Program, ArgumentsAreJoinedIntoOnePath) {
    TempDir dir;
    WriteFile(dir / "my result.csv", "h,a\nx,1\n");
    RunResult run = RunSheaflow({"my", "result.csv"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    std::string out = ReadFile(dir / "my result-SHEAF.csv");
    const std::string start = "FileName,Kind,h,a\r\nmy result.csv,SUM,, 1 ,\r\n";
    EXPECT_EQ(out.substr(0, start.size()), start);
}

TEST(Program, FailuresExitWithOneLineAndWriteNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        void (*prepare)(const TempDir&);
    } cases[] = {
        {"no argument", {}, [](const TempDir&) {}},
        {"missing input", {"missing.csv"}, [](const TempDir&) {}},
        {"output is a folder",
         {"in.csv"},
         [](const TempDir& d) {
             WriteFile(d / "in.csv", "h\n");
             fs::create_directory(d / "in-SHEAF.csv");
         }},
        {"output marked read-only",
         {"in.csv"},
         [](const TempDir& d) {
             WriteFile(d / "in.csv", "h\n");
             WriteFile(d / "in-SHEAF.csv", "kept");
             fs::permissions(d / "in-SHEAF.csv", fs::perms(0444));
         }},
        {"UTF-16 text",
         {"in.csv"},
         [](const TempDir& d) { WriteFile(d / "in.csv", std::string("\xFF\xFEh\0\n\0", 6)); }},
        {"output name too long",
         {std::string(250, 'n') + ".csv"},
         [](const TempDir& d) { WriteFile(d / (std::string(250, 'n') + ".csv"), "h\n"); }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        c.prepare(dir);
        auto before = Names(dir.path());
        RunResult run = RunSheaflow(c.args, dir.path());
        EXPECT_EQ(run.status, 1) << c.what;
        ASSERT_FALSE(run.err.empty()) << c.what;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": " << run.err;
        EXPECT_EQ(Names(dir.path()), before) << c.what;
    }
}

TEST(Program, UnwritableFolderExitsWithOneLineAndWritesNothing) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    WriteFile(dir / "in.csv", "h\nx,1\n");
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    RunResult run = RunSheaflow({"in.csv"}, dir.path());
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"in.csv"}));
}

// A path that the header's code page cannot hold whole: the statistics are
// written with "?" for what it cannot hold, and a note says so.
TEST(Program, NotesAPathTheHeadersCodePageCannotHold) {
    TempDir dir;
    const std::string name = "\xE7\xBB\x93\xF0\x9F\x98\x80.csv";  // 结😀.csv
    WriteFile(dir / name, "Date/Time,\xB0\xEC\xB9\xAB\xCA\xD2\r\nx,1\r\n");
    RunResult run = RunSheaflow({name}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("\"?\""), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    const std::string out = ReadFile(dir / "\xE7\xBB\x93\xF0\x9F\x98\x80-SHEAF.csv");
    EXPECT_NE(out.find("\r\n\xBD\xE1?.csv,SUM,, 1 ,\r\n"), std::string::npos) << out;
}
