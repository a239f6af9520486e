#pragma once
// What the end-to-end roads through the editor share besides the engine's
// runs (engine_support.h): a program folder the editor starts in, the editor
// run in place of its program, the shipped templates, and simulation input
// taken apart into its objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine_support.h"
#include "platform/process/process.h"

class QDialog;
namespace e2e {
class Editor;
}
namespace solwick {
class Launcher;
}
namespace plenarium {
class TGraphDocument;
class TGraphNode;
class TMainForm;
namespace dialogs {
class TFrmSystemDataList;
}
}  // namespace plenarium

namespace e2e {

namespace fs = std::filesystem;

// A file of tests/fixtures/e2e.
std::string Fixture(const std::string& name);

// An empty temporary folder of this process and test: `prefix`, the process
// id and the running test's name.
fs::path FreshTestFolder(const std::string& prefix);

// A program folder for the launcher and the editor: MakeProgramFolder's,
// the editor's workbooks, and the report control the editor loads from its
// folder, registered in the registry file `registry`.
void MakeEditorProgramFolder(const fs::path& program, const fs::path& registry);

// Runs the editor in place of its program when the launcher starts it;
// every other program runs for real.
class EditorInProcess : public platform::process::ProcessRunner {
public:
    std::function<void()> editor;
    // The arguments the launcher gave the editor it started last.
    std::vector<std::string> arguments;
    platform::process::RunResult Run(const std::string& program,
                                     const std::vector<std::string>& args,
                                     const platform::process::RunOptions& options) override;
    platform::process::StartResult Start(const std::string& program,
                                         const std::vector<std::string>& args,
                                         const platform::process::StartOptions& options) override;
};

// A test with a fresh folder (named after `prefix` and the test) holding
// an editor's program folder "prog", where HVAC System runs `runner_.editor`
// in place of the editor.
class EditorRoadTest : public ::testing::Test {
protected:
    explicit EditorRoadTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override;
    void TearDown() override;
    // A solution `name` from the 5ZoneAirCooled template, made as New
    // Solution makes it (English), and the launcher on it; null, with a
    // failure, when it cannot be made.
    std::unique_ptr<solwick::Launcher> TemplateSolution(const std::string& name);
    // Imports into `launcher`'s solution, as Import Building Model does, the
    // 5-zone building model with each pair's first text replaced by its
    // second (in the building's code page); a message is a failure.
    void ImportRenamedBuilding(solwick::Launcher& launcher,
                               const std::vector<std::pair<std::string, std::string>>& renames);

    fs::path root_, program_;
    EditorInProcess runner_;

private:
    std::string prefix_;
    platform::process::ProcessRunner* previous_ = nullptr;
};

// An answer to the editor's own dialogs where none is expected: a failure.
int UnexpectedDialog(QDialog& dialog);

// Starts the editor on the program folder as HVAC System does (the
// language, solution and folders from `arguments`, the launcher's, or
// without them from its config.xml) and hands `work` its main window and
// system data list; `answer` answers the editor's own dialogs meanwhile.
void InEditor(
    const fs::path& program, const std::function<int(QDialog&)>& answer,
    const std::function<void(plenarium::TMainForm&, plenarium::dialogs::TFrmSystemDataList&)>& work,
    const std::vector<std::string>& arguments = {});

// Starts the editor as InEditor does and has `draw` draw into its empty
// document through `Editor`, then saves; a dialog of the editor's own is a
// failure. Whether it saved.
bool DrawAndSave(const fs::path& program, const std::function<void(Editor&)>& draw);

// The first node of class `cls` in `doc`; null, and a failure, when none.
plenarium::TGraphNode* FirstNodeOf(plenarium::TGraphDocument& doc, const std::string& cls);
// The drawn node named `name` (a connector's caption, or its data's name);
// null, and a failure, when none.
plenarium::TGraphNode* NodeNamed(plenarium::TGraphDocument& doc, const std::string& name);

// `old` deleted as the Delete command deletes it, a new node of `cls` drawn
// where it was (a connector with as many ports) and linked to each of its
// neighbours as a user links it: its inlet k takes the link of the old
// one's inlet `inlets[k]`, likewise its outlets; none given, port for port.
// Links the new one has no port for are not drawn. `before` runs on the new
// node before it is linked.
plenarium::TGraphNode* ReplaceAtItsPorts(
    plenarium::TGraphDocument& doc, plenarium::TGraphNode& old, const std::string& cls,
    const std::vector<int>& inlets = {}, const std::vector<int>& outlets = {},
    const std::function<void(plenarium::TGraphNode&)>& before = {});

// Expects `text` in the source tree's data/Template/<name>/<file>, which
// SOLWICK_WRITE_TEMPLATE=<source folder> first writes.
void ExpectShipped(const std::string& text, const std::string& name, const fs::path& file);

// The solution `name` made in `root` from the shipped template `from` of the
// program folder `program`, its HVAC project changed by `change` through the
// editor's project file and assembled by IDF File: what IDF File says and
// the simulation input.
struct Assembled {
    std::vector<std::string> said;
    std::string idf;
    fs::path idfPath, weather;  // the input and the solution's weather file
};
// With `building` given, the solution's building model is its text changed
// by it, as the user imports a building of their own.
Assembled AssembleChanged(const fs::path& program, const fs::path& root, const std::string& from,
                          const std::string& name,
                          const std::function<void(plenarium::TGraphDocument&)>& change,
                          const std::function<std::string(std::string)>& building = {});
// The same with the project opened in the editor by HVAC System (`program`
// an editor's program folder, MakeEditorProgramFolder) and changed there
// through `edit`, then saved.
Assembled AssembleEdited(const fs::path& program, const fs::path& root, const std::string& from,
                         const std::string& name, const std::function<void(Editor&)>& edit);
// The same for the solution `name` made from the shipped template `name` in
// root/Prog.
Assembled AssembleTemplate(const fs::path& root, const std::string& name,
                           const std::function<void(plenarium::TGraphDocument&)>& change);

// An object of IDF text with the text it takes: from the end of the object
// before (its comments) to the end of the line of its ";".
struct Piece {
    std::string type;  // as written
    std::string text;
};
std::vector<Piece> Pieces(const std::string& idf);

// The input run from `beginMonth`/`beginDay` to `endMonth`/`endDay`: its run
// period's dates set, its other fields kept.
std::string RunPeriodOnly(const std::string& idf, int beginMonth, int beginDay, int endMonth,
                          int endDay);

}  // namespace e2e
