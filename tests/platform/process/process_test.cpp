/*
 * Runs real programs through SystemProcessRunner and checks the RunResult or StartResult that
 * comes back: exit code, output, signal, time-out, cancel and start errors. The last two tests put
 * a recording runner in its place, queue up answers and check that the free functions Run and
 * Start reach it. The system tests rely on ordinary shell tools in PATH, and some of them on
 * /proc. Where a script leaves a child in the background, it prints the child's pid and Ended then
 * polls that pid.
 */
#include "platform/process/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace platform::process;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

RunOptions Capture() {
    RunOptions o;
    o.captureOutput = true;
    return o;
}

// The folder lives as long as the object, so a program that uses it as working directory has to be
// finished with it before the end of the test.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "solwick_process_XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs a writable string; path
        // is set only when the folder was made.
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// True once `pid` is gone or a zombie.
bool Ended(long long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    // The entry in /proc disappears once the process has been reaped.
    if (!in) return true;
    std::string line;
    std::getline(in, line);
    // The program name stands in parentheses and may itself hold blanks or a ')', so the search is
    // for the last one: in "12 (a) b) Z 1" it finds the one before " Z".
    std::size_t paren = line.rfind(')');
    // The state letter is two places after the parenthesis. A zombie counts because an orphan is
    // reaped by some other process, at a time this test does not control. An empty line, from a
    // process that vanished after the open, gives false, and the next poll finds no entry.
    return paren != std::string::npos && line.substr(paren + 2, 1) == "Z";
}

}  // namespace

TEST(SystemProcessRunner, ReportsExitCodeAndOutput) {
    SystemProcessRunner runner;
    RunResult r =
        runner.Run("/bin/sh", {"-c", "echo hello; echo to-stderr >&2; exit 3"}, Capture());
    EXPECT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_FALSE(r.crashed);
    EXPECT_FALSE(r.timedOut);
    // A non-zero exit code alone is enough to make ok() false, even when the program started and
    // ended normally.
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.output, "hello\n");

    // Standard input is empty rather than the caller's.
    r = runner.Run("cat", {}, Capture());
    // cat copies its input until the end, so exit code 0 with no output means it met the end of
    // input at once.
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.output, "");

    // Without capture, output is not collected and waiting has no time limit.
    r = runner.Run("sh", {"-c", "exit 0"}, {});
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.output, "");
}

TEST(SystemProcessRunner, ArgumentsReachTheProgramUnchanged) {
    // Each of these would be split, expanded or dropped if a shell saw the command line unquoted;
    // the empty one must still arrive as an argument of its own.
    const std::vector<std::string> args = {
        "two words", "\"double\"", "it's", "a; echo injected", "$HOME",      "*",
        "`id`",      "",           "中文", "back\\slash",      "line\nbreak"};
    // printf repeats its format until the arguments run out, so every argument comes out followed
    // by a bar and an empty one shows as "||". With %s the backslash is not interpreted.
    std::vector<std::string> printfArgs = {"%s|"};
    printfArgs.insert(printfArgs.end(), args.begin(), args.end());
    RunResult r = SystemProcessRunner().Run("printf", printfArgs, Capture());
    ASSERT_TRUE(r.ok()) << r.error;
    std::string expected;
    for (const auto& a : args) expected += a + "|";
    EXPECT_EQ(r.output, expected);
}

TEST(SystemProcessRunner, UsesWorkingDirectoryAndEnvironment) {
    TempDir dir;
    RunOptions o = Capture();
    o.workingDirectory = dir.path.string();
    // These are added to the inherited environment: HOME is replaced, while PATH stays set, which
    // is what makes the script print has-path.
    o.environment = {{"SOLWICK_TEST_VAR", "a b"}, {"HOME", "/nowhere"}};
    RunResult r = SystemProcessRunner().Run(
        "sh", {"-c", "pwd; echo \"$SOLWICK_TEST_VAR\"; echo $HOME; echo ${PATH:+has-path}"}, o);
    ASSERT_TRUE(r.ok()) << r.error;
    // The shell learns its folder from the kernel, which reports it without symbolic links, so the
    // expected path is resolved too.
    EXPECT_EQ(r.output, fs::canonical(dir.path).string() + "\na b\n/nowhere\nhas-path\n");
}

// A file handed over reaches the program under the number asked for, also
// when it is close-on-exec here and has that number already; its number
// here is not open there.
TEST(SystemProcessRunner, PassesTheFilesItIsGiven) {
    TempDir dir;
    const std::string handed = (dir.path / "handed").string();
    struct Case {
        int here, there;
    };
    // 45 to 44 needs a real copy. 47 to 47 is the special one: dup2 onto the same number does
    // nothing and would leave close-on-exec set, closing the file when the program starts.
    for (const Case c : {Case{45, 44}, Case{47, 47}}) {
        SCOPED_TRACE(c.there);
        // O_TRUNC empties the file between rounds, so the second cannot pass on the text of the
        // first.
        const int fd = ::open(handed.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        // dup3 rather than dup2, because a copy made by dup2 loses the close-on-exec flag that
        // this test is about.
        ASSERT_EQ(::dup3(fd, c.here, O_CLOEXEC), c.here);
        ::close(fd);
        RunOptions o = Capture();
        o.passedFiles = {{c.here, c.there}};
        const std::string here = std::to_string(c.here), there = std::to_string(c.there);
        // bash, because some shells, dash among them, accept only one-digit descriptor numbers.
        // For 45 to 44 the script writes to 44 and prints "leaked" if 45 is open; for 47 to 47 the
        // first bracket is true and ends the check there.
        RunResult r = SystemProcessRunner().Run(
            "bash",
            {"-c", "echo handed >&" + there + "; [ " + here + " = " + there +
                       " ] || [ ! -e /proc/$$/fd/" + here + " ] || echo leaked"},
            o);
        ::close(c.here);
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.output, "");
        std::ifstream in(handed);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "handed");
    }
}

TEST(SystemProcessRunner, ReportsProgramsThatCannotStart) {
    TempDir dir;
    const fs::path notExecutable = dir.path / "plain.txt";
    std::ofstream(notExecutable) << "#!/bin/sh\n";
    // Without an execute bit for anyone, even root is refused, so the case does not depend on who
    // runs the tests.
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);

    struct Case {
        std::string program;
        std::string workingDirectory;
        std::string errorPart;
    };
    // A name with a slash is taken as a path and a bare one is looked up in PATH, hence the two
    // different messages for a program that is not there.
    const Case cases[] = {
        {"/nonexistent/program", "", "/nonexistent/program: No such file"},
        {"solwick-no-such-program", "", "solwick-no-such-program: not found in PATH"},
        {notExecutable.string(), "", "Permission denied"},
        {"/bin/sh", (dir.path / "missing").string(), "missing does not exist"},
        {"", "", "no program"},
    };
    SystemProcessRunner runner;
    for (const Case& c : cases) {
        RunOptions ro;
        ro.workingDirectory = c.workingDirectory;
        RunResult r = runner.Run(c.program, {"-c", "true"}, ro);
        EXPECT_FALSE(r.started) << c.program;
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;

        // Start has to report the same errors as Run, although it does not wait for the program to
        // end.
        StartResult s = runner.Start(c.program, {"-c", "true"}, {c.workingDirectory, {}});
        EXPECT_FALSE(s.started) << c.program;
        EXPECT_NE(s.error.find(c.errorPart), std::string::npos) << s.error;
    }
}

TEST(SystemProcessRunner, TimeOutKillsTheProgramAndWhatItStarted) {
    RunOptions o = Capture();
    RunResult r;
    // On a loaded machine the shell may not get to print its child's pid within a short
    // time-out; give it longer until it does.
    for (auto timeout : {200ms, 1000ms, 5000ms}) {
        // Output without a pid makes atoll return 0, and the next, longer limit is tried.
        o.timeout = timeout;
        r = SystemProcessRunner().Run("sh", {"-c", "sleep 10 & echo $!; wait; echo done"}, o);
        if (std::atoll(r.output.c_str()) > 0) break;
    }
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    // Being killed for the time-out is reported as timedOut and not as a crash.
    EXPECT_FALSE(r.crashed);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.output.find("done"), std::string::npos);
    long long sleeper = std::atoll(r.output.c_str());
    ASSERT_GT(sleeper, 0) << r.output;
    // Polls for about 5 seconds (500 times 10 ms). After the shorter time-outs that is well before
    // the sleep of 10 seconds would end by itself.
    for (int i = 0; i < 500 && !Ended(sleeper); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(Ended(sleeper));

    // A program that ends in time is not touched.
    o.timeout = 60s;
    r = SystemProcessRunner().Run("sh", {"-c", "exit 4"}, o);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 4);
}

// Output handed over while the program runs, standard error with it; a
// cancel ends the program's group: politely (its TERM handler runs), or by
// force once the grace time is out when it ignores TERM.
TEST(SystemProcessRunner, StreamsOutputAndCancelsTheProgramsGroup) {
    struct Case {
        const char* what;
        const char* script;
        bool handlerRuns;
    };
    // A trapped signal interrupts wait, so the handler runs at once; with sleep in the foreground
    // it would run only after the sleep. An ignored signal stays ignored in children, so in the
    // second case sleep survives TERM as well and both need the forced end.
    const Case cases[] = {
        {"handles TERM", "trap 'echo cleaned; exit 5' TERM; sleep 30 & echo ready $!; wait", true},
        {"ignores TERM", "trap '' TERM; sleep 30 & echo ready $!; wait", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> cancel{false};
        std::string streamed;
        RunOptions o;
        o.mergeErrorOutput = true;
        o.cancel = &cancel;
        o.cancelGrace = 300ms;
        o.onOutput = [&](std::string_view text) {
            streamed += text;
            // Searches all the text so far, since a piece of output may end in the middle of a
            // word.
            if (streamed.find("ready") != std::string::npos) cancel = true;
        };
        RunResult r =
            SystemProcessRunner().Run("sh", {"-c", std::string("echo to-stderr >&2; ") + c.script}, o);
        EXPECT_TRUE(r.started);
        EXPECT_TRUE(r.cancelled);
        EXPECT_FALSE(r.crashed);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.output.empty());  // streamed, not captured
        EXPECT_NE(streamed.find("to-stderr\n"), std::string::npos) << streamed;
        EXPECT_EQ(streamed.find("cleaned") != std::string::npos, c.handlerRuns) << streamed;
        if (c.handlerRuns) {
            EXPECT_EQ(r.exitCode, 5);
        }
        // Skips "ready" and the blank, 6 characters, so "ready 1234" gives 1234.
        const long long sleeper = std::atoll(streamed.c_str() + streamed.find("ready") + 6);
        ASSERT_GT(sleeper, 0) << streamed;
        for (int i = 0; i < 500 && !Ended(sleeper); ++i) std::this_thread::sleep_for(10ms);
        EXPECT_TRUE(Ended(sleeper));
    }

    // Streamed and captured alike; a flag never set changes nothing.
    std::atomic<bool> never{false};
    std::string streamed;
    RunOptions o = Capture();
    o.cancel = &never;
    o.onOutput = [&](std::string_view text) { streamed += text; };
    // The pause makes it likely that the two lines arrive as separate pieces, which must add up to
    // the same text in both places.
    RunResult r = SystemProcessRunner().Run("sh", {"-c", "echo a; sleep 0.2; echo b; exit 2"}, o);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.output, "a\nb\n");
    EXPECT_EQ(streamed, "a\nb\n");
}

TEST(SystemProcessRunner, ReportsACrash) {
    RunResult r = SystemProcessRunner().Run("sh", {"-c", "kill -SEGV $$"});
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.crashed);
    EXPECT_EQ(r.signal, SIGSEGV);
    EXPECT_FALSE(r.ok());
}

TEST(SystemProcessRunner, StartDoesNotWait) {
    TempDir dir;
    StartOptions o;
    o.workingDirectory = dir.path.string();
    o.environment = {{"SOLWICK_TEST_VAR", "started"}};
    // Writes its pid once a marker exists, so the call returns before it ends.
    StartResult s = SystemProcessRunner().Start(
        "sh", {"-c", "while [ ! -e go ]; do sleep 0.01; done; echo $$ $SOLWICK_TEST_VAR > pid.txt"},
        o);
    ASSERT_TRUE(s.started) << s.error;
    EXPECT_GT(s.pid, 0);
    // The marker is made only after Start has returned; a Start that waited would hang here, as
    // the script loops until the marker exists.
    std::ofstream(dir.path / "go") << "";
    std::string text;
    // The shell creates pid.txt before echo fills it, so an empty line means trying again.
    for (int i = 0; i < 500 && text.empty(); ++i) {
        std::this_thread::sleep_for(10ms);
        std::ifstream in(dir.path / "pid.txt");
        std::getline(in, text);
    }
    // $$ is the shell's own pid, so the pid reported belongs to the program itself and not to a
    // helper process in between.
    EXPECT_EQ(text, std::to_string(s.pid) + " started");
}

TEST(RecordingProcessRunner, RecordsCallsAndAnswersFromQueue) {
    ScopedRecordingProcessRunner scoped;
    RunResult failed;
    failed.started = true;
    failed.exitCode = 2;
    scoped.runner.runResults = {failed};
    // Run and Start take their answers from separate queues. Each holds one here, so the second
    // call of either kind gets the default success.
    scoped.runner.startResults = {StartResult{false, "no viewer", 0}};

    RunOptions o;
    o.workingDirectory = "/work/dir/";
    o.timeout = 5s;
    EXPECT_EQ(platform::process::Run("RunEPlus.sh", {"in", "weather file"}, o).exitCode, 2);
    EXPECT_TRUE(
        platform::process::Run("second", {}).ok());  // the default answer once the queue is empty
    EXPECT_EQ(platform::process::Start("xdg-open", {"/tmp/a.txt"}).error, "no viewer");
    EXPECT_TRUE(platform::process::Start("xdg-open", {"/tmp/b.txt"}).started);

    // Both kinds of call share one list in call order: 0 and 1 are the runs, 2 and 3 the starts.
    const auto& calls = scoped.runner.calls;
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, "run");
    EXPECT_EQ(calls[0].program, "RunEPlus.sh");
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"in", "weather file"}));
    EXPECT_EQ(calls[0].workingDirectory, "/work/dir/");
    EXPECT_EQ(calls[0].timeout, 5s);
    EXPECT_EQ(calls[2].kind, "start");
    EXPECT_EQ(calls[3].args, std::vector<std::string>{"/tmp/b.txt"});
}

TEST(RecordingProcessRunner, GuardRestoresTheSystemRunner) {
    {
        ScopedRecordingProcessRunner scoped;
        EXPECT_EQ(&CurrentProcessRunner(), &scoped.runner);
    }
    // Compares the type, as the test holds no pointer to the runner that was current before.
    EXPECT_NE(dynamic_cast<SystemProcessRunner*>(&CurrentProcessRunner()), nullptr);
}
