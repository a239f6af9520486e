// The IDF File command on a generated project of 2,000 objects: prune,
// convert with zone-group expansion and engine field order, remove duplicate
// schedules and assemble building model + HVAC part + Report.txt.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "platform/ui/dialogs.h"

namespace {

namespace fs = std::filesystem;

std::string Field(const std::string& name, const std::string& text, const std::string& attrs = {}) {
    return "<Field Name=\"" + name + "\"" + attrs + ">" + text + "</Field>";
}

// 50 zone nodes of 4 zones, 1,200 components (every other one in a zone
// group, every fifth one a boiler whose fields stand out of the engine's
// order), 300 branches, 150 zone splitters and 300 compact schedules.
std::string MakeProject() {
    std::string schedules, branches, components, connectors;
    int objects = 0;
    for (int s = 0; s < 300; ++s, ++objects) {
        std::string name =
            s % 10 == 0 ? "ALWAYS_ON" + std::to_string(s) : "Sched" + std::to_string(s);
        schedules += "<Object Type=\"TSchedule_Compact\" IdfType=\"Schedule:Compact\">" +
                     Field("Name", name, " UnitType=\"Schedule:Compact\"") +
                     Field("Schedule Type Limits Name", "Fraction");
        const char* lines[] = {"Through: 12/31",    "For: Weekdays", "Until: 08:00", "0.0",
                               "Until: 18:00",      "1.0",           "Until: 24:00", "0.0",
                               "For: AllOtherDays", "Until: 24:00",  "0.0"};
        int i = 1;
        for (const char* l : lines) schedules += Field("Field " + std::to_string(i++), l);
        schedules += "</Object>";
    }
    for (int b = 0; b < 300; ++b, ++objects) {
        branches += "<Object Type=\"TBranch\" IdfType=\"Branch\" BelongedGroup=\"N\">" +
                    Field("Name", "Branch" + std::to_string(b), " UnitType=\"Branch\"") +
                    Field("Maximum Flow Rate", "autosize") + Field("Pressure Drop Curve Name", "");
        for (int c = 1; c <= 3; ++c) {
            std::string n = std::to_string(c);
            branches += Field("Component " + n + " Object Type", "Pipe:Adiabatic") +
                        Field("Component " + n + " Name", "Pipe" + std::to_string(b) + "_" + n) +
                        Field("Component " + n + " Inlet Node Name", "In" + n) +
                        Field("Component " + n + " Outlet Node Name", "Out" + n) +
                        Field("Component " + n + " Branch Control Type", "Passive");
        }
        branches += "</Object>";
    }
    for (int z = 0; z < 50; ++z, ++objects) {
        std::string g = "G" + std::to_string(z);
        components +=
            "<Component Type=\"TControlledZoneEquipConfiguration\" "
            "IdfType=\"ZoneHVAC:EquipmentConnections\" BelongedGroup=\"" +
            g + "\"><Left>0</Left><Top>0</Top><LR>1</LR><ZoneNames>" + g + "_Z1," + g + "_Z2," + g +
            "_Z3," + g + "_Z4</ZoneNames>" +
            Field("Zone Name", "", " UnitType=\"ZoneHVAC:EquipmentConnections\" ExpandFlag=\"2\"") +
            Field("Zone Conditioning Equipment List Name", "Eq", " ExpandFlag=\"1\"") +
            Field("Zone Air Inlet Node or NodeList Name", "In", " ExpandFlag=\"1\"") +
            Field("Zone Air Exhaust Node or NodeList Name", "") +
            Field("Zone Air Node Name", "Air", " ExpandFlag=\"1\"") +
            Field("Zone Return Air Node Name", "Ret", " ExpandFlag=\"1\"") + "</Component>";
    }
    for (int c = 0; objects < 1850; ++c, ++objects) {
        std::string group = c % 2 ? "G" + std::to_string(c % 50) : "N";
        std::string name = "Unit" + std::to_string(c);
        if (c % 5 == 0) {
            // Capacity and fuel type swapped against the engine's order.
            components +=
                "<Component Type=\"TBoiler_HotWater\" IdfType=\"Boiler:HotWater\" "
                "BelongedGroup=\"" +
                group + "\"><Left>0</Left><Top>0</Top><LR>1</LR>" +
                Field("Name", name, " UnitType=\"Boiler:HotWater\" ExpandFlag=\"1\"") +
                Field("Nominal Capacity", "autosize") + Field("Fuel Type", "NaturalGas") +
                Field("Nominal Thermal Efficiency", "0.8") +
                Field("Boiler Water Inlet Node Name", name + "_In", " ExpandFlag=\"1\"") +
                Field("Boiler Water Outlet Node Name", name + "_Out", " ExpandFlag=\"1\"") +
                "</Component>";
        } else {
            components +=
                "<Component Type=\"TFan_ConstantVolume\" IdfType=\"Fan:ConstantVolume\" "
                "BelongedGroup=\"" +
                group + "\"><Left>0</Left><Top>0</Top><LR>1</LR>" +
                Field("Name", name, " UnitType=\"Fan:ConstantVolume\" ExpandFlag=\"1\"") +
                Field("Availability Schedule Name", "Sched1") +
                Field("Fan Total Efficiency", "0.7") + Field("Pressure Rise", "600") +
                Field("Maximum Flow Rate", "autosize") + Field("Motor Efficiency", "0.9") +
                Field("Motor In Airstream Fraction", "1.0") +
                Field("Air Inlet Node Name", name + "_In", " ExpandFlag=\"1\"") +
                Field("Air Outlet Node Name", name + "_Out", " ExpandFlag=\"1\"") +
                Field("End-Use Subcategory", "", " DeleteIfNull=\"1\"") + "</Component>";
        }
    }
    for (int s = 0; objects < 2000; ++s, ++objects) {
        std::string g = "G" + std::to_string(s % 50);
        connectors +=
            "<Connector Type=\"TZoneSplitter\" IdfType=\"AirLoopHVAC:ZoneSplitter\" "
            "BelongedGroup=\"" +
            g +
            ",N\"><Left>0</Left><Top>0</Top>"
            "<InOutNum InNum=\"1\" OutNum=\"2\" /><LR>0</LR>" +
            Field("Name", "Splitter" + std::to_string(s),
                  " UnitType=\"AirLoopHVAC:ZoneSplitter\"") +
            Field("Inlet Node Name", "SplIn" + std::to_string(s)) +
            Field("Outlet 1 Node Name", "Supply") + Field("Outlet 2 Node Name", "Bypass") +
            "</Connector>";
    }
    return "<?xml version=\"1.0\" "
           "encoding=\"GB2312\"?>\n<EnergyPlusRoot><ScheduleTypes/><Schedules>" +
           schedules + "</Schedules><Branches>" + branches + "</Branches><Components>" +
           components + connectors + "</Components><Links/></EnergyPlusRoot>\n";
}

void Copy(const std::string& from, const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

struct Setup {
    fs::path root;
    std::string program, sol;
    // The generated project, or the one a solution made from the shipped
    // template holds.
    explicit Setup(bool shippedTemplate = false) {
        root = fs::temp_directory_path() / ("solwick_bench_" + std::to_string(::getpid()));
        program = (root / "prog").string();
        sol = (root / "Office").string();
        const std::string data = std::string(SOLWICK_SOURCE_DIR) + "/data";
        Copy(data + "/V7-2-0-Energy+.idd", program + "/" + solwick::kIddFileName);
        Copy(data + "/Report.txt", program + "/Report.txt");
        fs::create_directories(program + "/EPWorkSpace");
        Copy(data + "/Template/5ZoneAirCooled/BDL/5ZoneAirCooled.bdl", sol + "/BDL/Office.bdl");
        fs::create_directories(sol + "/output");
        fs::create_directories(sol + "/HVAC");
        if (shippedTemplate)
            Copy(data + "/Template/5ZoneAirCooled/HVAC/5ZoneAirCooled.xml",
                 sol + "/HVAC/Office.xml");
        else
            std::ofstream(sol + "/HVAC/Office.xml", std::ios::binary) << MakeProject();
    }
    ~Setup() { fs::remove_all(root); }
};

void RunIdfFile(solwick::Launcher& launcher, platform::ui::ScriptedDialogs& dialogs) {
    dialogs.shown.clear();
    launcher.IdfOutput();
    if (dialogs.shown.empty() || dialogs.shown[0].text != solwick::kConvertComplete)
        throw std::runtime_error("IDF File failed: " +
                                 (dialogs.shown.empty() ? std::string() : dialogs.shown[0].text));
}

// The command as the window runs it after its first use: the data
// dictionary is loaded already.
void BM_IdfFile2000Objects(benchmark::State& state) {
    solwick::InitLanguage(solwick::kEnglish);
    Setup setup;
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::Launcher launcher(setup.program);
    launcher.SetSolution("Office", setup.sol);
    RunIdfFile(launcher, dialogs.dialogs);
    for (auto _ : state) RunIdfFile(launcher, dialogs.dialogs);
    state.counters["idf_bytes"] =
        static_cast<double>(fs::file_size(setup.sol + "/output/Office.idf"));
}
BENCHMARK(BM_IdfFile2000Objects)->Unit(benchmark::kMillisecond);

// The first use in a run: the data dictionary is read as well.
void BM_IdfFile2000ObjectsFirstRun(benchmark::State& state) {
    solwick::InitLanguage(solwick::kEnglish);
    Setup setup;
    platform::ui::ScopedScriptedDialogs dialogs;
    for (auto _ : state) {
        solwick::Launcher launcher(setup.program);
        launcher.SetSolution("Office", setup.sol);
        RunIdfFile(launcher, dialogs.dialogs);
    }
}
BENCHMARK(BM_IdfFile2000ObjectsFirstRun)->Unit(benchmark::kMillisecond);

// A solution made from the shipped template (the 5-zone system), the
// dictionary loaded already. Goal: under 200 ms.
void BM_IdfFileShippedTemplate(benchmark::State& state) {
    solwick::InitLanguage(solwick::kEnglish);
    Setup setup(true);
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::Launcher launcher(setup.program);
    launcher.SetSolution("Office", setup.sol);
    RunIdfFile(launcher, dialogs.dialogs);
    for (auto _ : state) RunIdfFile(launcher, dialogs.dialogs);
}
BENCHMARK(BM_IdfFileShippedTemplate)->Unit(benchmark::kMillisecond);

// The same as the first use in a run, the dictionary read as well.
void BM_IdfFileShippedTemplateFirstRun(benchmark::State& state) {
    solwick::InitLanguage(solwick::kEnglish);
    Setup setup(true);
    platform::ui::ScopedScriptedDialogs dialogs;
    for (auto _ : state) {
        solwick::Launcher launcher(setup.program);
        launcher.SetSolution("Office", setup.sol);
        RunIdfFile(launcher, dialogs.dialogs);
    }
}
BENCHMARK(BM_IdfFileShippedTemplateFirstRun)->Unit(benchmark::kMillisecond);

}  // namespace
