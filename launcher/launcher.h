#pragma once
// Solwick's commands without the window: the open solution, each command's
// preconditions in their order, and the work behind them. The main window
// forwards its menu items and buttons here.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process/process.h"

namespace solwick {

class Idd;

// The data dictionary shipped in the program folder.
inline constexpr const char* kIddFileName = "V7-2-0-Energy+.idd";
// The editor, the simulation script and the default report outputs.
inline constexpr const char* kEditorProgram = "plenarium";
inline constexpr const char* kSimulationScript = "RunEPlus.sh";
inline constexpr const char* kReportFile = "Report.txt";
// The simulation script's exit status when the run did not start (another
// run of the input is running, no engine, no input): it changed nothing.
inline constexpr int kRunNotStarted = 75;
// The lock a run of an input holds, "<output folder><name>.lock", and the
// descriptor the script finds it under (RUNEPLUS_LOCK_FD).
inline constexpr const char* kRunLockSuffix = ".lock";
inline constexpr int kRunLockDescriptor = 3;

// Runs `work`, which waits for a started program, and returns when it is
// done. The window passes one that keeps repainting and takes no input.
using WaitFunction = std::function<void(const std::function<void()>& work)>;

// What the user sees of a simulation: the engine's output while it runs,
// a way to cancel it, and how it ended.
class SimulationMonitor {
public:
    virtual ~SimulationMonitor() = default;
    // Runs `work`, which runs the engine and returns when it has ended, and
    // returns when `work` has; sets `cancel` when the user cancels.
    virtual void Run(const std::function<void()>& work, std::atomic<bool>& cancel) = 0;
    // A piece of the engine's output (not cut at line ends), on the thread
    // that runs `work`.
    virtual void Output(std::string_view text) = 0;
    // How the run ended, once it has: completed, or not (failed, cancelled
    // or not started), in one text for the user.
    virtual void Finished(const std::string& text, bool completed) = 0;
};

class Launcher {
public:
    // `programDir`: the folder of the running program, absolute, no trailing "/".
    explicit Launcher(std::string programDir);
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // The creation steps without the window: no solution is open and
    // Energy+.ini is rewritten; a failure to write it is shown and creation
    // goes on.
    void Create();

    const std::string& ProgramDir() const { return programDir_; }
    const std::string& SolutionName() const { return solutionName_; }
    const std::string& SolutionDir() const { return solutionDir_; }
    bool HasSolution() const { return !solutionName_.empty(); }
    // What the New Solution dialog hands back, however it was closed: an
    // empty name leaves no solution open.
    void SetSolution(const std::string& name, const std::string& dir);

    // Files of the open solution.
    std::string BdlPath() const;   // <sol>/BDL/<n>.bdl
    std::string HvacPath() const;  // <sol>/HVAC/<n>.xml
    std::string IdfPath() const;   // <sol>/output/<n>.idf
    std::string EpwPath() const;   // <sol>/weather/<n>.epw
    std::string ErrPath() const;   // <sol>/output/<n>.err
    std::string EndPath() const;   // <sol>/output/<n>.end
    // How the last Simulation of the solution ended, as the launcher saw
    // it: <sol>/output/<n>.run, "completed" or "not completed" on its first
    // line. The script removes it with the input's other results.
    std::string RunRecordPath() const;
    // The file the report viewer shows: <sol>/output/<n>Table.html.
    std::string ReportPath() const;

    // The commands. A refused command shows its message and changes
    // nothing; unexpected failures throw (RunCommand shows them).
    void OpenSolution();
    void ImportWeatherFile();
    void ViewIdfFile();
    void ImportBuildingModel();
    void HvacSystem();
    void IdfOutput();
    void ReportSetup();
    void Simulation();
    void ViewReport();

    void SetWaitFunction(WaitFunction wait) { wait_ = std::move(wait); }
    // The simulation's monitor (owned by the caller; nullptr for none: the
    // run then waits through the wait function, and a completed run says
    // something only when there is something to note).
    void SetSimulationMonitor(SimulationMonitor* monitor) { monitor_ = monitor; }
    // The report setup window, given the assembled input's path.
    void SetReportSetup(std::function<void(const std::string& idfPath)> f) {
        reportSetup_ = std::move(f);
    }
    // The path handed to the report setup window.
    const std::string& ReportIdfPath() const { return reportIdfPath_; }

private:
    // Starts `program` in the program folder and waits for it; how it ended
    // (not started: reported already).
    platform::process::RunResult RunAndWait(const std::string& program,
                                            const std::vector<std::string>& args);
    // Shows a file with the desktop's opener, or a text file in the
    // desktop's application for text; a failure names what is missing.
    void OpenFile(const std::string& path, bool asText);
    // Shows the error file of a run; on failure the note that says why not.
    std::string ShowErrorFile();
    // Keeps how the run ended with the solution's output.
    void RecordRun(bool completed, const std::string& how);
    // The last run completed, as its record says or, without one (a run
    // by hand, an older launcher), the engine's end file; none when neither
    // is there.
    std::optional<bool> LastRunCompleted() const;
    // The data dictionary, read once; nullptr when it cannot be read, which
    // is shown with `note` after the reason.
    const Idd* Dictionary(const std::string& note = {});

    std::string programDir_;
    std::string solutionName_;
    std::string solutionDir_;
    std::string reportIdfPath_;
    WaitFunction wait_;
    SimulationMonitor* monitor_ = nullptr;
    std::function<void(const std::string&)> reportSetup_;
    std::unique_ptr<Idd> idd_;
};

// Runs a command handler; an exception ends the command with its message in
// an error box.
void RunCommand(const std::function<void()>& handler);

}  // namespace solwick
