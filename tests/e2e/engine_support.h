#pragma once
// What the tests that run the real engine share: where the engine is, and
// a program folder of their own with what a simulation needs.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "launcher/idf_text.h"

namespace engine_support {

namespace fs = std::filesystem;

// The folder holding the 7.2 engine's program "EnergyPlus": the one beside
// the project, else ENERGYPLUS_DIR's; none when there is none to run.
inline std::optional<fs::path> EngineFolder() {
    const fs::path beside =
        fs::path(SOLWICK_SOURCE_DIR).parent_path() / "shared/tools/energyplus-7.2/bin";
    if (fs::exists(beside / "EnergyPlus")) return beside;
    if (const char* set = std::getenv("ENERGYPLUS_DIR"))
        if (fs::exists(fs::path(set) / "EnergyPlus")) return fs::path(set);
    return std::nullopt;
}

// Skips the test without an engine, with a line that says so; under CI
// (CI=true) that is a failure. Use as `if (!engine) NO_ENGINE();`.
#define NO_ENGINE()                                                                          \
    do {                                                                                     \
        const char* why =                                                                    \
            "the engine steps are skipped: no EnergyPlus 7.2 in "                            \
            "../shared/tools/energyplus-7.2/bin and none in ENERGYPLUS_DIR";                 \
        if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") FAIL() << why; \
        GTEST_SKIP() << why;                                                                 \
    } while (0)

// A program folder with what a simulation needs: the script, the data
// dictionary, Report.txt, the template and the engine's workspace with its ini.
inline void MakeProgramFolder(const fs::path& program) {
    fs::create_directories(program);
    const fs::path bin = SOLWICK_BIN_DIR;
    for (const char* item :
         {"Template", "EPWorkSpace", "Report.txt", "RunEPlus.sh", "V7-2-0-Energy+.idd"})
        fs::copy(bin / item, program / item, fs::copy_options::recursive);
    solwick::WriteEnergyPlusIni(program.string());
}

// Sets ENERGYPLUS_DIR for the scope, as the launcher's user would.
class ScopedEngineDir {
public:
    explicit ScopedEngineDir(const fs::path& dir) {
        if (const char* previous = std::getenv("ENERGYPLUS_DIR")) previous_ = previous;
        ::setenv("ENERGYPLUS_DIR", dir.c_str(), 1);
    }
    ~ScopedEngineDir() {
        if (previous_)
            ::setenv("ENERGYPLUS_DIR", previous_->c_str(), 1);
        else
            ::unsetenv("ENERGYPLUS_DIR");
    }
    ScopedEngineDir(const ScopedEngineDir&) = delete;
    ScopedEngineDir& operator=(const ScopedEngineDir&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace engine_support
