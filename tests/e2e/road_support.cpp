#include "road_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "editor/dialogs/dialog_runner.h"
#include "editor/dialogs/editor_dialogs.h"
#include "editor/forms/forms.h"
#include "editor/mainwin/main_form.h"
#include "editor/mainwin/start_windows.h"
#include "launcher/idf_text.h"
#include "platform/com/registry.h"
#include "platform/com/server.h"

namespace e2e {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::string Fixture(const std::string& name) {
    return std::string(SOLWICK_FIXTURES) + "/e2e/" + name;
}

void MakeProgramFolder(const fs::path& program) {
    fs::create_directories(program);
    const fs::path bin = SOLWICK_BIN_DIR;
    for (const char* item :
         {"Template", "EPWorkSpace", "Report.txt", "RunEPlus.sh", "V7-2-0-Energy+.idd",
          "XML_Idf_Relation.xls", "Schedule_Library.xls", "Chiller Electric EIR dataset.xls"})
        fs::copy(bin / item, program / item, fs::copy_options::recursive);
    solwick::WriteEnergyPlusIni(program.string());
}

void AddReportControl(const fs::path& program, const fs::path& registry) {
    // Loaded by its own path first: a library knows itself by the name it
    // was first loaded under.
    const fs::path bin = SOLWICK_BIN_DIR;
    std::string error;
    ASSERT_NE(platform::com::ComponentExport((bin / "libtabulon.so").string(),
                                             "DllRegisterServer", &error),
              nullptr)
        << error;
    fs::create_symlink(bin / "libtabulon.so", program / "libtabulon.so");
    platform::com::SetRegistryPath(registry.string());
}

platform::process::RunResult EditorInProcess::Run(const std::string& program,
                                                  const std::vector<std::string>& args,
                                                  const platform::process::RunOptions& options) {
    programs.push_back(program);
    if (fs::path(program).filename() != "plenarium") {
        platform::process::RunOptions withEnvironment = options;
        withEnvironment.environment.insert(withEnvironment.environment.end(),
                                           environment.begin(), environment.end());
        withEnvironment.captureOutput = true;  // the engine's progress lines
        return platform::process::SystemProcessRunner().Run(program, args, withEnvironment);
    }
    if (editor) editor();
    platform::process::RunResult r;
    r.started = true;
    r.exitCode = 0;
    return r;
}

platform::process::StartResult EditorInProcess::Start(
    const std::string& program, const std::vector<std::string>&,
    const platform::process::StartOptions&) {
    programs.push_back(program);
    ADD_FAILURE() << "started " << program;
    return {};
}

void InEditor(const fs::path& program, const std::function<int(QDialog&)>& answer,
              const std::function<void(plenarium::TMainForm&,
                                       plenarium::dialogs::TFrmSystemDataList&)>& work) {
    std::optional<plenarium::EditorWindows> windows =
        plenarium::CreateEditorWindows(program.string());
    ASSERT_TRUE(windows);
    ASSERT_FALSE(windows->StartupFailure) << *windows->StartupFailure;
    plenarium::forms::RegisterAllForms();
    plenarium::dialogs::EditorDialogs own = plenarium::dialogs::CreateEditorDialogs(*windows);
    plenarium::dialogs::ScopedDialogRunner answers(answer);
    work(*windows->MainForm, *own.FrmSystemDataList);
}

void ExpectShipped(const std::string& text, const std::string& name, const fs::path& file) {
    if (const char* source = std::getenv("SOLWICK_WRITE_TEMPLATE")) {
        const fs::path copy = fs::path(source) / "data/Template" / name / file;
        fs::create_directories(copy.parent_path());
        Put(copy, text);
    }
    const fs::path shipped = fs::path(SOLWICK_SOURCE_DIR) / "data/Template" / name / file;
    EXPECT_TRUE(text == Slurp(shipped))
        << shipped << " differs from what the road makes: rebuild it with "
        << "SOLWICK_WRITE_TEMPLATE=<source folder>";
}

// ---- the engine --------------------------------------------------------------

std::optional<fs::path> EngineFolder() {
    const fs::path beside =
        fs::path(SOLWICK_SOURCE_DIR).parent_path() / "shared/tools/energyplus-7.2/bin";
    if (fs::exists(beside / "EnergyPlus")) return beside;
    if (const char* set = std::getenv("ENERGYPLUS_DIR"))
        if (fs::exists(fs::path(set) / "EnergyPlus")) return fs::path(set);
    return std::nullopt;
}

bool NoEngine() {
    const std::string why =
        "the engine steps are skipped: no EnergyPlus 7.2 in ../shared/tools/energyplus-7.2/bin "
        "and none in ENERGYPLUS_DIR";
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") {
        ADD_FAILURE() << why;
        return false;
    }
    std::cout << why << "\n";
    return true;
}

std::future<platform::process::RunResult> StartRun(const fs::path& engine, const fs::path& root,
                                                   const std::string& name,
                                                   const fs::path& inputs,
                                                   const std::string& weather) {
    const fs::path folder = root / (name + "Prog");
    MakeProgramFolder(folder);
    platform::process::RunOptions options;
    options.environment = {{"ENERGYPLUS_DIR", engine.string()}};
    options.timeout = std::chrono::minutes(10);
    options.captureOutput = true;  // the engine's progress lines
    return std::async(std::launch::async, [=] {
        platform::process::SystemProcessRunner runner;
        return runner.Run((folder / "RunEPlus.sh").string(),
                          {name, weather, inputs.string(), (root / name).string(), inputs.string()},
                          options);
    });
}

namespace {

std::string Trim(std::string s) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    return s;
}

// The cells of each row of the first table after `heading` in a page of
// the engine's summary tables.
std::vector<std::vector<std::string>> Table(const std::string& html, const std::string& heading) {
    std::vector<std::vector<std::string>> rows;
    const size_t at = html.find("<b>" + heading + "</b>");
    if (at == std::string::npos) return rows;
    const size_t end = html.find("</table>", at);
    for (size_t row = html.find("<tr>", at); row < end; row = html.find("<tr>", row + 1)) {
        const size_t rowEnd = std::min(html.find("</tr>", row), end);
        std::vector<std::string> cells;
        for (size_t cell = html.find("<td", row); cell < rowEnd;
             cell = html.find("<td", cell + 1)) {
            const size_t from = html.find('>', cell) + 1;
            cells.push_back(Trim(html.substr(from, html.find("</td>", from) - from)));
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

}  // namespace

std::map<std::string, double> EndUses(const fs::path& tables) {
    std::map<std::string, double> uses;
    const auto rows = Table(Slurp(tables), "End Uses");
    if (rows.empty()) return uses;
    const std::vector<std::string>& header = rows.front();
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& cells = rows[r];
        if (cells.empty() || cells[0].empty() || cells[0] == "&nbsp;") continue;
        for (size_t c = 1; c < cells.size() && c < header.size(); ++c) {
            const size_t unit = header[c].find(" [GJ]");
            if (unit == std::string::npos) continue;
            uses[cells[0] + " / " + header[c].substr(0, unit)] =
                std::strtod(cells[c].c_str(), nullptr);
        }
    }
    return uses;
}

std::multiset<std::string> Warnings(const fs::path& err) {
    std::multiset<std::string> warnings;
    std::istringstream in(Slurp(err));
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("** Warning **");
        if (at != std::string::npos) warnings.insert(Trim(line.substr(at + 13)));
    }
    return warnings;
}

bool Completed(const fs::path& end, const fs::path& err) {
    return Slurp(end).find("EnergyPlus Completed Successfully") != std::string::npos &&
           Slurp(err).find("** Severe  **") == std::string::npos;
}

// ---- simulation input as objects --------------------------------------------

std::vector<Piece> Pieces(const std::string& idf) {
    std::vector<Piece> pieces;
    size_t start = 0;  // where the next piece's text begins
    size_t typeStart = std::string::npos;
    std::string type;
    bool comment = false, typeDone = false;
    for (size_t i = 0; i < idf.size(); ++i) {
        const char c = idf[i];
        if (c == '\n') {
            comment = false;
            continue;
        }
        if (comment) continue;
        if (c == '!') {
            comment = true;
        } else if (c == ';') {
            size_t end = idf.find('\n', i);
            end = end == std::string::npos ? idf.size() : end + 1;
            pieces.push_back({Trim(type), idf.substr(start, end - start)});
            start = end;
            i = end - 1;
            type.clear();
            typeStart = std::string::npos;
            typeDone = false;
        } else if (typeStart == std::string::npos) {
            if (!std::isspace(static_cast<unsigned char>(c))) {
                typeStart = i;
                type += c;
            }
        } else if (!typeDone) {
            if (c == ',')
                typeDone = true;
            else
                type += c;
        }
    }
    return pieces;
}

std::string WithoutObjects(std::string text, const std::string& type) {
    for (size_t at; (at = text.find("  " + type + ",")) != std::string::npos;) {
        const size_t semicolon = text.find(';', at);
        text.erase(at, text.find('\n', semicolon) + 1 - at);
    }
    return text;
}

std::string WithoutField(std::string text, const std::string& field) {
    const std::string comment = "!- " + field;
    for (size_t at = text.find(comment); at != std::string::npos;
         at = text.find(comment, at + comment.size())) {
        const size_t line = text.rfind('\n', at) + 1;
        const size_t value = text.find_first_not_of(' ', line);
        const size_t sep = text.find_first_of(",;", value);
        text.erase(value, sep - value);
        at -= sep - value;
    }
    return text;
}

}  // namespace e2e
