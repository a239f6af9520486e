#pragma once
// What the end-to-end roads share: a program folder as the build writes it,
// the editor run in place of its program, the engine's runs and results,
// and simulation input taken apart into its objects.
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/process/process.h"

class QDialog;
namespace plenarium {
class TMainForm;
namespace dialogs {
class TFrmSystemDataList;
}
}  // namespace plenarium

namespace e2e {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p);
void Put(const fs::path& p, const std::string& text);
// A file of tests/fixtures/e2e.
std::string Fixture(const std::string& name);

// A program folder with what the launcher's commands need (the workbooks,
// the data dictionary, Report.txt, the run script, the engine's workspace
// and its ini, the templates).
void MakeProgramFolder(const fs::path& program);
// Besides, the report control the editor loads from its folder, registered
// in the registry file `registry`.
void AddReportControl(const fs::path& program, const fs::path& registry);

// Runs the editor in place of its program when the launcher starts it;
// every other program runs for real, with `environment` set besides the
// caller's.
class EditorInProcess : public platform::process::ProcessRunner {
public:
    std::function<void()> editor;
    std::vector<std::pair<std::string, std::string>> environment;
    platform::process::RunResult Run(const std::string& program,
                                     const std::vector<std::string>& args,
                                     const platform::process::RunOptions& options) override;
    platform::process::StartResult Start(const std::string& program,
                                         const std::vector<std::string>& args,
                                         const platform::process::StartOptions& options) override;
    std::vector<std::string> programs;  // every program asked for, in order
};

// Starts the editor on the program folder as HVAC System does (the
// language, solution and folders from its config.xml) and hands `work` its
// main window and system data list; `answer` answers the editor's own
// dialogs meanwhile.
void InEditor(const fs::path& program, const std::function<int(QDialog&)>& answer,
              const std::function<void(plenarium::TMainForm&,
                                       plenarium::dialogs::TFrmSystemDataList&)>& work);

// Expects `text` in the source tree's data/Template/<name>/<file>, which
// SOLWICK_WRITE_TEMPLATE=<source folder> first writes.
void ExpectShipped(const std::string& text, const std::string& name, const fs::path& file);

// ---- the engine --------------------------------------------------------------

// The folder holding the 7.2 engine's program "EnergyPlus": the one in
// ../shared/tools/energyplus-7.2/bin beside the project, else
// ENERGYPLUS_DIR's; none when there is none to run.
std::optional<fs::path> EngineFolder();
// Says why the engine steps are skipped; under CI (CI=true) that fails.
// True when the caller goes on without the engine.
bool NoEngine();

// Runs <inputs>/<name>.idf with <inputs>/<weather>.epw through the program
// folder's run script in a program folder of its own under `root`, the
// results in <root>/<name>; at once, the result later.
std::future<platform::process::RunResult> StartRun(const fs::path& engine, const fs::path& root,
                                                   const std::string& name,
                                                   const fs::path& inputs,
                                                   const std::string& weather);

// "End Uses" of a summary table page in GJ: "Heating / Natural Gas" -> 68.82.
std::map<std::string, double> EndUses(const fs::path& tables);
// The warnings of an error file, each once per warning.
std::multiset<std::string> Warnings(const fs::path& err);
// The run ended "Completed Successfully" without a severe error.
bool Completed(const fs::path& end, const fs::path& err);

// ---- simulation input as objects --------------------------------------------

// An object of IDF text with the text it takes: from the end of the object
// before (its comments) to the end of the line of its ";".
struct Piece {
    std::string type;  // as written
    std::string text;
};
std::vector<Piece> Pieces(const std::string& idf);

// Drops every object of `type` from IDF text laid out one field a line.
std::string WithoutObjects(std::string text, const std::string& type);
// Blanks the value of every field line whose comment is `field`.
std::string WithoutField(std::string text, const std::string& field);

}  // namespace e2e
