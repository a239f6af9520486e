// The program folder's RunEPlus.sh, run with stand-in engines.
#include <gtest/gtest.h>

#include "launcher_test_util.h"
#include "platform/process/process.h"

namespace {

using namespace launcher_test;

class RunEPlusTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        program = Path("prog");
        fs::create_directories(program + "/EPWorkSpace");
        fs::copy_file(std::string(SOLWICK_SOURCE_DIR) + "/data/RunEPlus.sh",
                      program + "/RunEPlus.sh");
        fs::permissions(program + "/RunEPlus.sh", fs::perms::owner_all);
        Put(program + "/V7-2-0-Energy+.idd", "dictionary");
        out = Path("sol/Office/output/");
        weather = Path("sol/Office/weather/");
        Put(out + "Office.idf", "Version,7.2;\r\n");
        Put(weather + "Office.epw", "LOCATION");
        fs::create_directories(Path("bin"));
    }

    // Runs the script with the five arguments; standard error joins the output.
    platform::process::RunResult Run(const std::string& engineDir,
                                     std::vector<std::string> args = {}) {
        if (args.empty()) args = {"Office", "Office", out, out, weather};
        std::vector<std::string> argv = {"-c", "\"$0\" \"$@\" 2>&1", program + "/RunEPlus.sh"};
        argv.insert(argv.end(), args.begin(), args.end());
        platform::process::RunOptions options;
        options.workingDirectory = program;
        options.captureOutput = true;
        options.environment = {{"PATH", Path("bin") + ":/usr/bin:/bin"},
                               {"ENERGYPLUS_DIR", engineDir}};
        return platform::process::SystemProcessRunner().Run("/bin/bash", argv, options);
    }

    void Engine(const std::string& path, const std::string& body) {
        Put(path, "#!/bin/bash\n" + body);
        fs::permissions(path, fs::perms::owner_all);
    }

    std::string program, out, weather;
};

TEST_F(RunEPlusTest, SaysClearlyWhenThereIsNoEngine) {
    if (fs::exists("/usr/bin/energyplus") || fs::exists("/bin/energyplus"))
        GTEST_SKIP() << "an engine is installed";
    Put(out + "Office.err", "stale error file of an earlier run");
    auto r = Run("");
    EXPECT_EQ(r.exitCode, 1);
    const std::string message =
        "EnergyPlus was not found: install EnergyPlus and put energyplus on PATH, or set "
        "ENERGYPLUS_DIR to the folder that holds it.";
    EXPECT_EQ(r.output, "RunEPlus.sh: " + message + "\n");
    EXPECT_EQ(Slurp(out + "Office.err"),
              "RunEPlus.sh\r\n   ** Severe  ** " + message +
                  "\r\n   **  Fatal  ** The simulation did not run.\r\n");

    r = Run(Path("bin"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "RunEPlus.sh: EnergyPlus was not found: ENERGYPLUS_DIR is " + Path("bin") +
                            ", but that folder holds no energyplus program.\n");
}

TEST_F(RunEPlusTest, RunsTheEngineOnPathThroughItsCommandLine) {
    Engine(Path("bin/energyplus"), "printf '%s\\n' \"$@\" > \"" + Path("engine_args.txt") +
                                       "\"\n"
                                       "echo 'Program Version,EnergyPlus' > \"$4/$6.err\"\n"
                                       "echo '<html/>' > \"$4/$6Table.htm\"\n"
                                       "exit 3\n");
    auto r = Run("");
    EXPECT_EQ(r.exitCode, 3);  // the engine's status
    EXPECT_EQ(
        Slurp(Path("engine_args.txt")),
        "--weather\n" + weather + "Office.epw\n--output-directory\n" + Path("sol/Office/output") +
            "\n--output-prefix\nOffice\n--output-suffix\nC\n--readvars\n" + out + "Office.idf\n");
    EXPECT_TRUE(fs::exists(out + "OfficeTable.html"));
    EXPECT_EQ(Slurp(out + "Office.err"), "Program Version,EnergyPlus\n");
}

TEST_F(RunEPlusTest, RunsAnOlderEngineInTheWorkspace) {
    Engine(Path("ep72/EnergyPlus"),
           "cat in.idf in.epw Energy+.idd > eplusout.err\n"
           "echo table > eplustbl.htm\n");
    auto r = Run(Path("ep72"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Slurp(out + "Office.err"), "Version,7.2;\r\nLOCATIONdictionary");
    EXPECT_EQ(Slurp(out + "OfficeTable.html"), "table\n");
    EXPECT_FALSE(fs::exists(program + "/EPWorkSpace/eplusout.err"));
}

TEST_F(RunEPlusTest, MissingInputsAndWrongArgumentsAreRefused) {
    fs::remove(weather + "Office.epw");
    auto r = Run("");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output,
              "RunEPlus.sh: the weather file " + weather + "Office.epw does not exist.\n");
    r = Run("", {"Office", "Office", out, out});
    EXPECT_EQ(r.exitCode, 2);
}

}  // namespace
