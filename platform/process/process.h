#pragma once
// Starting other programs: the simulation script, a text viewer, the
// desktop's opener. A program gets an argument list, never a shell line.
// Code goes through CurrentProcessRunner() so tests can install a
// RecordingProcessRunner in place of the real one.
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::process {

struct RunOptions {
    // Empty: the caller's working directory.
    std::string workingDirectory;
    // Variables set for the program on top of the caller's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    // None: wait as long as the program runs. When it runs out, the program
    // and every process it started (its process group) are killed.
    std::optional<std::chrono::milliseconds> timeout;
    // Collect the program's standard output into RunResult::output instead of
    // passing it through. Standard error is passed through unless
    // mergeErrorOutput.
    bool captureOutput = false;
    // Called on the calling thread with each piece of standard output as it
    // comes (pieces end anywhere, not at line ends); the output then no
    // longer reaches the terminal.
    std::function<void(std::string_view)> onOutput;
    // Standard error goes where standard output goes, when that is captured
    // or handed to onOutput.
    bool mergeErrorOutput = false;
    // Set from another thread to end the run: the program's process group
    // gets SIGTERM, then SIGKILL when the program has not ended cancelGrace
    // later; what is left of the group once the program has ended is killed.
    const std::atomic<bool>* cancel = nullptr;
    std::chrono::milliseconds cancelGrace{10000};
    // Open files handed to the program: this process's descriptor `first`
    // is the program's `second` (above 2), close-on-exec here or not.
    std::vector<std::pair<int, int>> passedFiles;
};

struct RunResult {
    bool started = false;
    std::string error;      // why it did not start
    int exitCode = -1;      // when it exited normally
    bool crashed = false;   // ended by a signal it did not handle
    int signal = 0;         // that signal
    bool timedOut = false;  // killed when the time-out ran out
    bool cancelled = false;  // ended through RunOptions::cancel
    std::string output;     // standard output, when captured

    // Started, ran to its end and returned 0.
    bool ok() const { return started && !crashed && !timedOut && !cancelled && exitCode == 0; }
};

struct StartOptions {
    std::string workingDirectory;
    std::vector<std::pair<std::string, std::string>> environment;
};

struct StartResult {
    bool started = false;
    std::string error;  // why it did not start
    long long pid = 0;
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Runs `program` (a path, or a name looked up in PATH) with `args` and
    // waits for it to end.
    virtual RunResult Run(const std::string& program, const std::vector<std::string>& args,
                          const RunOptions& options = {}) = 0;
    // Starts `program` detached, in a session of its own, and does not wait.
    virtual StartResult Start(const std::string& program, const std::vector<std::string>& args,
                              const StartOptions& options = {}) = 0;
};

// The real runner, over posix_spawn and fork/exec. Standard input is
// /dev/null; the program gets default signal handling and an empty mask.
class SystemProcessRunner : public ProcessRunner {
public:
    RunResult Run(const std::string& program, const std::vector<std::string>& args,
                  const RunOptions& options = {}) override;
    StartResult Start(const std::string& program, const std::vector<std::string>& args,
                      const StartOptions& options = {}) override;
};

// The installed runner; a process-wide SystemProcessRunner when none is.
ProcessRunner& CurrentProcessRunner();
// Installs `r` (owned by the caller; nullptr for the system runner) and
// returns the previously installed one.
ProcessRunner* InstallProcessRunner(ProcessRunner* r);

// Shorthands for CurrentProcessRunner().Run/Start.
RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const RunOptions& options = {});
StartResult Start(const std::string& program, const std::vector<std::string>& args,
                  const StartOptions& options = {});

// Records every call and answers from queues: `runResults` for Run,
// `startResults` for Start; an empty queue answers `defaultRun` or
// `defaultStart` (started, exit code 0). A run's answer hands its `output`
// to the caller's onOutput.
class RecordingProcessRunner : public ProcessRunner {
public:
    struct Call {
        std::string kind;  // "run" or "start"
        std::string program;
        std::vector<std::string> args;
        std::string workingDirectory;
        std::vector<std::pair<std::string, std::string>> environment;
        std::optional<std::chrono::milliseconds> timeout;  // Run only
    };

    std::vector<Call> calls;
    std::deque<RunResult> runResults;
    std::deque<StartResult> startResults;
    RunResult defaultRun = [] {
        RunResult r;
        r.started = true;
        r.exitCode = 0;
        return r;
    }();
    StartResult defaultStart = {true, {}, 0};

    RunResult Run(const std::string& program, const std::vector<std::string>& args,
                  const RunOptions& options = {}) override;
    StartResult Start(const std::string& program, const std::vector<std::string>& args,
                      const StartOptions& options = {}) override;
};

// Installs a RecordingProcessRunner for the lifetime of the guard.
class ScopedRecordingProcessRunner {
public:
    ScopedRecordingProcessRunner() : previous_(InstallProcessRunner(&runner)) {}
    ~ScopedRecordingProcessRunner() { InstallProcessRunner(previous_); }
    ScopedRecordingProcessRunner(const ScopedRecordingProcessRunner&) = delete;
    ScopedRecordingProcessRunner& operator=(const ScopedRecordingProcessRunner&) = delete;
    RecordingProcessRunner runner;

private:
    ProcessRunner* previous_;
};

}  // namespace platform::process
