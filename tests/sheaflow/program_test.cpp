// Runs the built program: exit status, standard error and the files it leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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

// A status of -1 means that the program did not exit by itself, for example because a signal ended
// it.
struct RunResult {
    int status = -1;
    std::string err;
};

// Starts bin/sheaflow with `args` in folder `cwd`.
RunResult RunSheaflow(const std::vector<std::string>& args, const fs::path& cwd) {
    std::string program = SOLWICK_BIN_DIR "/sheaflow";
    // Standard error is caught in a folder of its own, so that the file does not appear when a
    // test lists cwd.
    TempDir capture;
    std::string errPath = capture / "stderr";
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        // The child leaves through _exit, which skips the exit handlers and buffered output it
        // inherited from the test process. The status 127 also marks a failed exec, and no test
        // expects it.
        if (::chdir(cwd.c_str()) != 0) ::_exit(127);
        std::vector<char*> argv{program.data()};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    RunResult run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after waitpid, when the program has ended and its output is complete.
    run.err = ReadFile(errPath);
    return run;
}

// Starts bin/sheaflow on `input` in folder `cwd` and returns its process.
pid_t StartSheaflow(const std::string& input, const fs::path& cwd) {
    std::string program = SOLWICK_BIN_DIR "/sheaflow";
    // Returns without waiting, so the caller has to collect the process with waitpid.
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open("/dev/null", O_WRONLY);
        ::dup2(fd, 2);
        if (::chdir(cwd.c_str()) != 0) ::_exit(127);
        ::execl(program.c_str(), program.c_str(), input.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// The names in `folder` that start with `prefix`, once there is one (or
// after ten seconds).
std::vector<std::string> AwaitNames(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> found;
    // At most 1000 rounds with pauses of 10 ms make up the ten seconds. The result is empty when
    // no name turned up, so callers must check its size.
    for (int i = 0; i < 1000 && found.empty(); ++i) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename();
            // Searching backwards from position 0 can match only at the start of the name.
            if (name.rfind(prefix, 0) == 0) found.push_back(name);
        }
        if (found.empty()) ::usleep(10000);
    }
    return found;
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
    // The name is given relative to the folder because it is written into each row; a full path
    // would bring the random folder name into the output and break the comparison.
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
             // The folder stays writable, and a rename over the file would need rights on the
             // folder only, so the program cannot rely on the rename to fail here.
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
        // Taken after prepare, so the comparison covers only what the run itself changes.
        auto before = Names(dir.path());
        RunResult run = RunSheaflow(c.args, dir.path());
        EXPECT_EQ(run.status, 1) << c.what;
        // For an empty string size() - 1 wraps around to npos, which is also what find returns, so
        // the one-line check below would pass without any message.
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
    // The rights come back before the checks, so the folder is writable again whatever their
    // outcome.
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
    // A replaced character is only noted: the run still counts as a success.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("\"?\""), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    const std::string out = ReadFile(dir / "\xE7\xBB\x93\xF0\x9F\x98\x80-SHEAF.csv");
    EXPECT_NE(out.find("\r\n\xBD\xE1?.csv,SUM,, 1 ,\r\n"), std::string::npos) << out;
}

// A run stopped while it reads (its input a pipe no one writes to) leaves
// its earlier output as it was and no temporary: one it could not remove
// (SIGKILL) goes with the next run of that output.
TEST(Program, AKilledRunLeavesNoTemporaryBehind) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(signal);
        TempDir dir;
        ASSERT_EQ(::mkfifo((dir / "in.csv").c_str(), 0600), 0);
        WriteFile(dir / "in-SHEAF.csv", "old");
        // Opening the pipe for reading and writing does not wait for a partner on Linux. While
        // this descriptor stays open the pipe has a writer, so the program can open its input but
        // then waits for data instead of seeing the end of the file.
        const int writer = ::open((dir / "in.csv").c_str(), O_RDWR);
        const pid_t pid = StartSheaflow("in.csv", dir.path());
        // Once the temporary file is there, the run has begun its output and the signal strikes in
        // the middle of it.
        const std::vector<std::string> temporary = AwaitNames(dir.path(), ".in-SHEAF.csv.");
        ASSERT_EQ(temporary.size(), 1u);
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(writer);
        // The program must die from the signal itself; cleaning up and then exiting with an
        // ordinary status would fail here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(ReadFile(dir / "in-SHEAF.csv"), "old");
        std::set<std::string> left = {"in.csv", "in-SHEAF.csv"};
        if (signal == SIGKILL) left.insert(temporary[0]);
        EXPECT_EQ(Names(dir.path()), left);

        // An ordinary file takes the pipe's place so that the next run can reach its end. That run
        // must remove the file left by SIGKILL although it is only moments old.
        fs::remove(dir / "in.csv");
        WriteFile(dir / "in.csv", "h\n");
        EXPECT_EQ(RunSheaflow({"in.csv"}, dir.path()).status, 0);
        EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"in.csv", "in-SHEAF.csv"}));
    }
}
