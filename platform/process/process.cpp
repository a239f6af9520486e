/*
 * Routes the free Run and Start calls to one process-wide, swappable runner, and implements the
 * runner that starts nothing and plays back prepared answers. The free functions look the runner
 * up anew on each call, so a swap takes effect from the next call on. The swap stores a bare
 * pointer, so an installed runner has to outlive its installation.
 */
#include "platform/process/process.h"

#include <atomic>

namespace platform::process {

namespace {
std::atomic<ProcessRunner*> g_runner{nullptr};
}

ProcessRunner& CurrentProcessRunner() {
    if (ProcessRunner* r = g_runner.load()) return *r;
    // Built on first use; concurrent first callers are guaranteed to share one object.
    static SystemProcessRunner system;
    return system;
}

ProcessRunner* InstallProcessRunner(ProcessRunner* r) { return g_runner.exchange(r); }

RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const RunOptions& options) {
    return CurrentProcessRunner().Run(program, args, options);
}

StartResult Start(const std::string& program, const std::vector<std::string>& args,
                  const StartOptions& options) {
    return CurrentProcessRunner().Start(program, args, options);
}

RunResult RecordingProcessRunner::Run(const std::string& program,
                                      const std::vector<std::string>& args,
                                      const RunOptions& options) {
    calls.push_back(
        {"run", program, args, options.workingDirectory, options.environment, options.timeout});
    RunResult r = defaultRun;
    if (!runResults.empty()) {
        r = runResults.front();
        runResults.pop_front();
    }
    // The whole output arrives as one piece, whether or not captureOutput is set.
    if (options.onOutput && !r.output.empty()) options.onOutput(r.output);
    return r;
}

StartResult RecordingProcessRunner::Start(const std::string& program,
                                          const std::vector<std::string>& args,
                                          const StartOptions& options) {
    calls.push_back(
        {"start", program, args, options.workingDirectory, options.environment, std::nullopt});
    if (startResults.empty()) return defaultStart;
    StartResult r = startResults.front();
    startResults.pop_front();
    return r;
}

}  // namespace platform::process
