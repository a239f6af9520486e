/*
 * Runs the launcher and the editor inside the test process and hands back what they write. The
 * launcher starts its editor through the installed process runner, so a test puts an
 * EditorInProcess there, whose callback opens the editor's windows, changes the document and saves
 * it. The assembling functions share one path: make a solution from a template, change it, run IDF
 * File and collect its messages and output. The installed runner is shared state, so whoever
 * replaces it has to put the previous one back before its own goes away. The last functions cut
 * simulation input into objects and set its run period.
 */
#include "road_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDialog>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "conversion_support.h"
#include "editor/core/annotation.h"
#include "editor/core/graph_objects.h"
#include "editor/core/linking.h"
#include "editor/core/node_factory.h"
#include "editor/dialogs/dialog_runner.h"
#include "editor/dialogs/editor_dialogs.h"
#include "editor/forms/forms.h"
#include "editor/mainwin/main_form.h"
#include "editor/mainwin/start_windows.h"
#include "editor_driver.h"
#include "launcher/launcher.h"
#include "launcher/solution.h"
#include "platform/com/registry.h"
#include "platform/com/server.h"
#include "platform/text/idf_line.h"
#include "platform/ui/dialogs.h"
#include "support/idf_checker.h"

namespace e2e {

std::string Fixture(const std::string& name) {
    return std::string(SOLWICK_FIXTURES) + "/e2e/" + name;
}

// Call it only while a test is running, since the name is read from the current test without a
// check for null.
fs::path FreshTestFolder(const std::string& prefix) {
    const fs::path root = fs::temp_directory_path() /
                          (prefix + std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left. A parameterized test's
    // name contains a slash, hence create_directories, which makes every level.
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

void MakeEditorProgramFolder(const fs::path& program, const fs::path& registry) {
    MakeProgramFolder(program);
    const fs::path bin = SOLWICK_BIN_DIR;
    // Copying onto an existing file throws, so the program folder has to be a fresh one.
    for (const char* item :
         {"XML_Idf_Relation.xls", "Schedule_Library.xls", "Chiller Electric EIR dataset.xls"})
        fs::copy(bin / item, program / item);
    // Loaded by its own path first: a library knows itself by the name it
    // was first loaded under.
    std::string error;
    // A failure here leaves only this function: the link and the registry path are then not set,
    // yet the caller carries on.
    ASSERT_NE(platform::com::ComponentExport((bin / "libtabulon.so").string(), "DllRegisterServer",
                                             &error),
              nullptr)
        << error;
    fs::create_symlink(bin / "libtabulon.so", program / "libtabulon.so");
    platform::com::SetRegistryPath(registry.string());
}

void EditorRoadTest::SetUp() {
    root_ = FreshTestFolder(prefix_);
    program_ = root_ / "prog";
    MakeEditorProgramFolder(program_, root_ / "com-registry");
    // The runner found here is kept for TearDown, and is installed only once the program folder is
    // complete.
    previous_ = platform::process::InstallProcessRunner(&runner_);
}

std::unique_ptr<solwick::Launcher> EditorRoadTest::TemplateSolution(const std::string& name) {
    std::optional<solwick::NewSolutionResult> created = solwick::CreateNewSolution(
        program_.string(), "English", "5ZoneAirCooled", name, root_.string());
    // A function that returns a value cannot use ASSERT_TRUE, so the failure is recorded first and
    // the null return follows.
    EXPECT_TRUE(created);
    if (!created) return nullptr;
    auto launcher = std::make_unique<solwick::Launcher>(program_.string());
    launcher->Create();
    launcher->SetSolution(created->name, created->Folder());
    return launcher;
}

void EditorRoadTest::ImportRenamedBuilding(
    solwick::Launcher& launcher, const std::vector<std::pair<std::string, std::string>>& renames) {
    std::string text = Slurp(Fixture("5ZoneAirCooled.idf"));
    // The search resumes behind the inserted text, so replacing "A" by "AA" ends instead of
    // finding its own result again. The pairs run in order, and a later one also sees what an
    // earlier one wrote. The first text of a pair must not be empty, as an empty text is found
    // everywhere.
    for (const auto& [from, to] : renames)
        for (size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    const fs::path model = root_ / "Renamed.idf";
    Put(model, text);
    // Scripted dialogs answer the import's file question with the path of the changed model, so
    // they have to be in place before the import begins.
    platform::ui::ScopedScriptedDialogs dialogs;
    dialogs.dialogs.paths = {model.string()};
    launcher.ImportBuildingModel();
    // The file dialog is recorded among the shown ones too, so only those of the kind "message"
    // count as failures.
    for (const auto& shown : dialogs.dialogs.shown) EXPECT_NE(shown.kind, "message") << shown.text;
}

void EditorRoadTest::TearDown() {
    // Comes first because runner_ is a member of the fixture and must not stay installed after the
    // fixture is gone.
    platform::process::InstallProcessRunner(previous_);
    fs::remove_all(root_);
}

platform::process::RunResult EditorInProcess::Run(const std::string& program,
                                                  const std::vector<std::string>& args,
                                                  const platform::process::RunOptions& options) {
    // Only the file name is compared, so the editor is recognised in whatever folder the launcher
    // starts it from.
    if (fs::path(program).filename() != "plenarium")
        return platform::process::SystemProcessRunner().Run(program, args, options);
    // Stored before the callback runs, so that the callback can already read them, for instance to
    // pass them to InEditor.
    arguments = args;
    if (editor) editor();
    // The launcher is told of a normal exit whatever the callback did; a callback that can fail
    // has to report it by other means, as AssembleEdited does with its flag.
    platform::process::RunResult r;
    r.started = true;
    r.exitCode = 0;
    return r;
}

platform::process::StartResult EditorInProcess::Start(const std::string& program,
                                                      const std::vector<std::string>&,
                                                      const platform::process::StartOptions&) {
    // Here even the editor is a failure: only Run replaces it, and a program started this way gets
    // an empty result.
    ADD_FAILURE() << "started " << program;
    return {};
}

int UnexpectedDialog(QDialog& dialog) {
    ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
    // Answering as if cancelled lets the editor carry on, so the test ends with a failure instead
    // of waiting for a user.
    return static_cast<int>(QDialog::Rejected);
}

void InEditor(
    const fs::path& program, const std::function<int(QDialog&)>& answer,
    const std::function<void(plenarium::TMainForm&, plenarium::dialogs::TFrmSystemDataList&)>& work,
    const std::vector<std::string>& arguments) {
    std::optional<plenarium::EditorWindows> windows = plenarium::CreateEditorWindows(
        program.string(), {}, plenarium::EditorConfigFromArguments(arguments));
    // The two checks build on each other: the windows have to exist before their startup failure
    // can be read. Either one returns without calling `work`, so a caller has to notice by itself
    // that nothing ran.
    ASSERT_TRUE(windows);
    ASSERT_FALSE(windows->StartupFailure) << *windows->StartupFailure;
    plenarium::forms::RegisterAllForms();
    // The dialogs are built on the windows and declared after them, so they are destroyed first;
    // the answers, declared last, cover all of `work` and end before both.
    plenarium::dialogs::EditorDialogs own = plenarium::dialogs::CreateEditorDialogs(*windows);
    plenarium::dialogs::ScopedDialogRunner answers(answer);
    work(*windows->MainForm, *own.FrmSystemDataList);
}

namespace {

// Starts the editor as InEditor does and has `edit` change the document it
// opened (empty when `fresh`) through `Editor`, then saves; a dialog of the
// editor's own is a failure. Whether it saved.
bool EditAndSave(const fs::path& program, bool fresh, const std::function<void(Editor&)>& edit) {
    // Stays false when the editor does not start or the document is not in the expected state,
    // because the callback then never reaches the save.
    bool saved = false;
    InEditor(program, UnexpectedDialog,
             [&](plenarium::TMainForm& main, plenarium::dialogs::TFrmSystemDataList& list) {
                 // With `fresh` the document must hold no object, without it at least one. A
                 // failure returns from this lambda only, so neither `edit` nor the save runs.
                 ASSERT_EQ(main.Document().Objects.Count() == 0, fresh);
                 Editor editor(main, list);
                 edit(editor);
                 saved = main.FileSaveExecute();
             });
    return saved;
}

}  // namespace

bool DrawAndSave(const fs::path& program, const std::function<void(Editor&)>& draw) {
    return EditAndSave(program, true, draw);
}

// Links and nodes share one list, so links are sorted out before the cast to a node; of several
// nodes of the class the first in document order is returned.
plenarium::TGraphNode* FirstNodeOf(plenarium::TGraphDocument& doc, const std::string& cls) {
    for (plenarium::TGraphObject* o : doc.Objects)
        if (!o->IsLink() && static_cast<plenarium::TGraphNode*>(o)->ClassName() == cls)
            return static_cast<plenarium::TGraphNode*>(o);
    ADD_FAILURE() << "no " << cls;
    return nullptr;
}

plenarium::TGraphNode* NodeNamed(plenarium::TGraphDocument& doc, const std::string& name) {
    for (plenarium::TGraphObject* o : doc.Objects)
        if (!o->IsLink()) {
            auto* n = static_cast<plenarium::TGraphNode*>(o);
            // A connector is known by its caption, any other node by its data's name. When two
            // nodes have the same name the first one wins.
            if ((n->IsConnector() ? n->Text : n->DataName()) == name) return n;
        }
    ADD_FAILURE() << "no node " << name;
    return nullptr;
}

// Works in three steps: note the neighbours, delete and insert, then link again. The order matters
// because the old links are the only record of what was connected.
plenarium::TGraphNode* ReplaceAtItsPorts(
    plenarium::TGraphDocument& doc, plenarium::TGraphNode& old, const std::string& cls,
    const std::vector<int>& inlets, const std::vector<int>& outlets,
    const std::function<void(plenarium::TGraphNode&)>& before) {
    struct End {
        bool inlet;
        int port;
        plenarium::TGraphNode* far;
        int farPort;
    };
    std::vector<End> ends;
    for (const bool inlet : {true, false}) {
        const std::vector<plenarium::TNode>& ports = inlet ? old.Inlets : old.Outlets;
        // Unlinked ports leave no entry. The far end is where an inlet's link comes from or where
        // an outlet's link goes to.
        for (size_t k = 0; k < ports.size(); ++k)
            if (const plenarium::TGraphLink* l = ports[k].Link)
                ends.push_back({inlet, static_cast<int>(k), inlet ? l->FromNode : l->ToNode,
                                inlet ? l->FromPort : l->ToPort});
    }
    // The last values needed from `old`; nothing below touches it once its state is set to
    // deleting.
    const int inNum = old.InNum(), outNum = old.OutNum();
    const plenarium::TPoint at{old.Left, old.Top};
    old.SetState(plenarium::osDeleting);
    plenarium::TGraphNode* n = plenarium::InsertNodeAt(doc, at, cls);
    EXPECT_NE(n, nullptr) << cls;
    if (!n) return nullptr;
    // The ports have to exist before the links are drawn, so a connector gets the old one's counts
    // first.
    if (n->IsConnector()) {
        n->SetInNum(inNum);
        n->SetOutNum(outNum);
    }
    if (before) before(*n);
    for (const End& e : ends) {
        const std::vector<int>& map = e.inlet ? inlets : outlets;
        // The map is searched backwards, from old port to new: with inlets {2, 0} old inlet 2 goes
        // to new inlet 0, old inlet 0 to new inlet 1, and old inlet 1 gives -1 and is left out. An
        // empty map keeps the port numbers, so it cannot be used to drop all links.
        const auto k = std::find(map.begin(), map.end(), e.port);
        const int port = map.empty()      ? e.port
                         : k == map.end() ? -1
                                          : static_cast<int>(k - map.begin());
        if (port < 0) continue;
        // A link runs from an outlet to an inlet, so the neighbour is the source on the inlet side
        // and the new node on the outlet side. A link that fails is recorded and the others are
        // still tried.
        EXPECT_NE(e.inlet ? plenarium::LinkPorts(doc, e.far, e.farPort, n, port, {})
                          : plenarium::LinkPorts(doc, n, port, e.far, e.farPort, {}),
                  nullptr)
            << cls << (e.inlet ? " inlet " : " outlet ") << port;
    }
    return n;
}

namespace {

// The solution `name` made in `root` from the shipped template `from` of the
// program folder `program`, the launcher on it handed to `change`, then
// assembled by IDF File, which alone says something.
Assembled AssembleFrom(const fs::path& program, const fs::path& root, const std::string& from,
                       const std::string& name,
                       const std::function<void(solwick::Launcher&)>& change) {
    const std::optional<solwick::NewSolutionResult> created =
        solwick::CreateNewSolution(program.string(), "English", from, name, root.string());
    EXPECT_TRUE(created);
    if (!created) return {};
    // In place from here to the return, so messages of the launcher's start, of `change` and of
    // IDF File are all caught.
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::Launcher launcher(program.string());
    launcher.Create();
    launcher.SetSolution(created->name, created->Folder());
    change(launcher);
    // Nothing may have been said so far; clearing the record then leaves only IDF File's own
    // messages for the result.
    EXPECT_EQ(dialogs.dialogs.Texts(), std::vector<std::string>{});
    dialogs.dialogs.shown.clear();
    launcher.IdfOutput();
    // The input is read only now because IDF File has just written it.
    return {dialogs.dialogs.Texts(), Slurp(launcher.IdfPath()), launcher.IdfPath(),
            launcher.EpwPath()};
}

}  // namespace

Assembled AssembleChanged(const fs::path& program, const fs::path& root, const std::string& from,
                          const std::string& name,
                          const std::function<void(plenarium::TGraphDocument&)>& change,
                          const std::function<std::string(std::string)>& building) {
    return AssembleFrom(program, root, from, name, [&](solwick::Launcher& launcher) {
        // An empty `building` leaves the template's model alone; otherwise the file is rewritten
        // in place, before IDF File reads it.
        if (building) Put(launcher.BdlPath(), building(Slurp(launcher.BdlPath())));
        std::unique_ptr<plenarium::TGraphDocument> doc =
            plenarium::LoadProjectDocument(launcher.HvacPath(), ShippedRelation());
        change(*doc);
        // Saved under the path it was loaded from, which is where IDF File looks for the
        // solution's project.
        plenarium::AnnotateAndSaveProject(*doc, launcher.HvacPath(), ShippedRelation(), true);
    });
}

Assembled AssembleEdited(const fs::path& program, const fs::path& root, const std::string& from,
                         const std::string& name, const std::function<void(Editor&)>& edit) {
    return AssembleFrom(program, root, from, name, [&](solwick::Launcher& launcher) {
        EditorInProcess runner;
        bool saved = false;
        // Runs while HvacSystem is waiting for its editor, so runner and flag, both captured by
        // reference, are still alive.
        runner.editor = [&] { saved = EditAndSave(program, false, edit); };
        platform::process::ProcessRunner* previous =
            platform::process::InstallProcessRunner(&runner);
        launcher.HvacSystem();
        // The local runner ends with this lambda, so the previous one goes back before anything
        // else can start a program.
        platform::process::InstallProcessRunner(previous);
        // Also fails when HVAC System never started the editor, since the flag is then still
        // false.
        EXPECT_TRUE(saved);
    });
}

Assembled AssembleTemplate(const fs::path& root, const std::string& name,
                           const std::function<void(plenarium::TGraphDocument&)>& change) {
    // The plain program folder is enough here, because the project is changed through its file and
    // no editor is started.
    MakeProgramFolder(root / "Prog");
    return AssembleChanged(root / "Prog", root, name, name, change);
}

void ExpectShipped(const std::string& text, const std::string& name, const fs::path& file) {
    // Writing does not replace the check: the comparison below still reads the tree the tests were
    // built from, so it passes after a rewrite only if the variable names that same tree.
    if (const char* source = std::getenv("SOLWICK_WRITE_TEMPLATE")) {
        const fs::path copy = fs::path(source) / "data/Template" / name / file;
        fs::create_directories(copy.parent_path());
        Put(copy, text);
    }
    const fs::path shipped = fs::path(SOLWICK_SOURCE_DIR) / "data/Template" / name / file;
    // Comparing inside EXPECT_TRUE keeps a failure to the path and the hint instead of printing
    // two whole files.
    EXPECT_TRUE(text == Slurp(shipped))
        << shipped << " differs from what the road makes: rebuild it with "
        << "SOLWICK_WRITE_TEMPLATE=<source folder>";
}

// ---- simulation input as objects --------------------------------------------

std::vector<Piece> Pieces(const std::string& idf) {
    // One pass over the characters: "! note\nVersion,8.0; !- v\n" gives a single piece of type
    // "Version" whose text is the whole string. Text after the last object's line belongs to no
    // piece and is not returned.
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
        // Commas and semicolons within a comment do not count; the comment lasts until the line
        // ends.
        if (comment) continue;
        if (c == '!') {
            comment = true;
        } else if (c == ';') {
            // The piece takes the rest of its line so that a trailing comment stays with it; this
            // relies on no second object beginning on that line. Without a line end the piece
            // reaches to the end of the text.
            size_t end = idf.find('\n', i);
            end = end == std::string::npos ? idf.size() : end + 1;
            pieces.push_back(
                {std::string(platform::text::TrimBlanks(type)), idf.substr(start, end - start)});
            start = end;
            // One short of the next piece, because the loop's own increment then lands exactly on
            // it.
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
            // The first comma ends the type; an object without fields has none, and its type runs
            // up to the semicolon.
            if (c == ',')
                typeDone = true;
            else
                type += c;
        }
    }
    return pieces;
}

std::string RunPeriodOnly(const std::string& idf, int beginMonth, int beginDay, int endMonth,
                          int endDay) {
    std::string out;
    for (const Piece& p : Pieces(idf)) {
        // Other objects are passed on with their text untouched, comments included; each run
        // period found is rebuilt from its fields and so loses its comments.
        if (!platform::text::SameTextNoCase(p.type, "RunPeriod")) {
            out += p.text;
            continue;
        }
        std::vector<std::string> fields = idfcheck::ParseIdf(p.text).front().fields;
        // Makes sure positions 1 to 4 exist even in a short object, and never cuts a longer one.
        fields.resize(std::max<size_t>(fields.size(), 5));
        fields[1] = std::to_string(beginMonth);
        fields[2] = std::to_string(beginDay);
        fields[3] = std::to_string(endMonth);
        fields[4] = std::to_string(endDay);
        // The name in field 0 and whatever follows the dates are kept:
        // "RunPeriod,X,1,1,12,31,Tuesday;" with the dates 1/14 to 1/14 becomes
        // "RunPeriod,X,1,14,1,14,Tuesday;".
        out += "\r\nRunPeriod," + fields[0];
        for (size_t k = 1; k < fields.size(); ++k) out += "," + fields[k];
        out += ";\r\n";
    }
    return out;
}

}  // namespace e2e
