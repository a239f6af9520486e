#pragma once
// What the end-to-end tests on the real engine share: finding the engine,
// program folders for runs side by side, a run through the program
// folder's RunEPlus.sh, and reading its results (end uses, warnings).
//
// The engine: ../shared/tools/energyplus-7.2/bin beside the project, else
// the ENERGYPLUS_DIR the test runs with.
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/process/process.h"

namespace e2e {

// The folder holding the 7.2 engine's program "EnergyPlus"; none when there
// is none to run.
std::optional<std::filesystem::path> EngineFolder();

// Why the engine steps are skipped: without an engine a test skips them,
// under CI (CI=true) it fails.
std::string NoEngineReason();
bool UnderCi();

// Ends the test where `found` (the engine, or a run of it) is not there:
// skipped, or failed under CI.
#define E2E_NEEDS_ENGINE(found)                                      \
    do {                                                             \
        if (!(found)) {                                              \
            if (::e2e::UnderCi()) FAIL() << ::e2e::NoEngineReason(); \
            GTEST_SKIP() << ::e2e::NoEngineReason();                 \
        }                                                            \
    } while (false)

// A program folder with what a simulation needs: the script, the data
// dictionary, the templates and the engine's workspace with its ini.
void MakeProgramFolder(const std::filesystem::path& program);

// Runs `folder`/`name`.idf with `weather`.epw of the same folder through a
// program folder of its own (`root`/`name`Prog); the results go to
// `root`/`name` (`name`.end, `name`.err, `name`Table.html).
std::future<platform::process::RunResult> StartRun(const std::filesystem::path& engine,
                                                   const std::filesystem::path& root,
                                                   const std::filesystem::path& folder,
                                                   const std::string& name,
                                                   const std::string& weather);

// The run ended as the engine's end file says success, without a severe
// error.
bool Completed(const std::filesystem::path& end, const std::filesystem::path& err);

// "End Uses" of a summary-table page in GJ: "Heating / Natural Gas" -> 68.82.
std::map<std::string, double> EndUses(const std::filesystem::path& tables);

// The sum of a column of the engine's CSV results named as its header
// reads before the unit ("PLENUM-1:Zone/Sys Sensible Heating Energy"; the
// post-processor leaves out the blank before the unit of a long name); none
// when the file has no such column.
std::optional<double> ColumnTotal(const std::filesystem::path& csv, const std::string& column);

// The messages of the warnings in an error file, each once per warning.
std::multiset<std::string> Warnings(const std::filesystem::path& err);

// The end uses of 0.5 GJ and more of `got` that are not within 1% of
// `expected`'s, one line each; empty when all are.
std::string EndUsesApart(const std::map<std::string, double>& got,
                         const std::map<std::string, double>& expected);

// The input run over January only: the run period of `idf` text ends on
// January 31st.
std::string JanuaryOnly(std::string idf);

// Drops every object of `type` (letter case aside) from IDF text laid out
// one field a line, with the line it starts on.
std::string WithoutObjects(std::string text, const std::string& type);

// Sets the value of every field line whose comment ends in `field` (the
// engine's "!- " comments and the converter's "!"), within the objects of
// `type` only when given.
std::string SetField(std::string text, const std::string& field, const std::string& value,
                     const std::string& type = {});

// Runs `idf` with the weather file `epw` over its design days only, as
// `root`/Inputs/`name`.idf; the results go to `root`/`name`. Empty when it
// completed without a severe error, else the error file.
std::string RunDesignDays(const std::filesystem::path& engine, const std::filesystem::path& root,
                          const std::string& idf, const std::filesystem::path& epw,
                          const std::string& name);

// ENERGYPLUS_DIR set to `engine` for the scope, as the launcher's user sets it.
class ScopedEngineDir {
public:
    explicit ScopedEngineDir(const std::filesystem::path& engine);
    ~ScopedEngineDir();
    ScopedEngineDir(const ScopedEngineDir&) = delete;
    ScopedEngineDir& operator=(const ScopedEngineDir&) = delete;

private:
    std::optional<std::string> previous_;
};

std::string Slurp(const std::filesystem::path& p);
void Put(const std::filesystem::path& p, const std::string& text);

}  // namespace e2e
