// The main window offscreen: start-up, captions in both languages, the
// close question, Save's refusal, Undo/Redo, the toolbar, export and a
// screenshot of the drawn nodes.
#include "editor/mainwin/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <fstream>

#include "editor/canvas/graph_canvas.h"
#include "editor/canvas/painters.h"
#include "editor/core/component_catalogue.h"
#include "editor/core/editor_context.h"
#include "editor/core/registry.h"
#include "editor/mainwin/button_icons.h"
#include "editor/mainwin/member_grid_table.h"
#include "editor/mainwin/start_windows.h"
#include "editor/mainwin/tabulon_member_grid.h"
#include "editor/model/node_class_info.h"
#include "mainwin_fixture.h"
#include "platform/com/registry.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qt_dialogs.h"

using namespace plenarium;
using namespace plenarium::testing;
using platform::ui::Answer;
using platform::ui::Language;

namespace {

// Scripted dialogs that also keep the proposed save paths.
class Dialogs : public platform::ui::ScriptedDialogs {
public:
    std::vector<std::string> proposed;
    std::optional<std::string> PickSaveFile(const std::string& title,
                                            const std::vector<platform::ui::FileFilter>& filters,
                                            const std::string& proposedPath) override {
        proposed.push_back(proposedPath);
        return ScriptedDialogs::PickSaveFile(title, filters, proposedPath);
    }
};

class ScopedDialogs {
public:
    ScopedDialogs() : previous_(platform::ui::InstallDialogs(&dialogs)) {}
    ~ScopedDialogs() { platform::ui::InstallDialogs(previous_); }
    Dialogs dialogs;

private:
    platform::ui::Dialogs* previous_;
};

// Device classes of the toolbar that can be created now.
std::vector<std::string> UsableClasses() {
    std::vector<std::string> out;
    for (const ComponentButton& b : ComponentButtons()) {
        const std::string cls(b.NodeClass);
        if (!FindNodeClassInfo(cls) || IsConnectorClass(cls)) continue;
        try {
            TGraphDocument scratch;
            if (CreateNode(scratch, cls, osLoading, {})) out.push_back(cls);
        } catch (const std::exception&) {
        }
    }
    return out;
}

void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        classes = UsableClasses();
        ASSERT_GE(classes.size(), 2u) << "no drawable node classes";
        platform::ui::SetLanguage(Language::English);
    }
    void TearDown() override {
        form.reset();
        Flush();
        UnregisterMemberGrid();
        platform::ui::SetLanguage(Language::English);
        platform::ui::InstallQtTranslations(Language::English);
        Editor().SetSharedMessages();
    }

    // Starts the editor on a program folder holding a two-node project.
    void Start(const std::string& language = "English", bool withProject = true) {
        folder.WriteStudyConfig(language);
        folder.CopyWorkbooks();
        if (withProject)
            folder.WriteProject(classes[0] + " 64 64 1\n" + classes[1] + " 320 64 1\n");
        windows = CreateEditorWindows(folder.Path());
        ASSERT_TRUE(windows);
        form = std::move(windows->MainForm);
        form->show();
        Flush();
    }

    void InsertAt(QPoint p) {
        form->InsertButtonClick(*FindButton(classes[0]));
        form->Canvas().MouseDown(Qt::LeftButton, {}, p);
        form->Canvas().MouseUp(Qt::LeftButton, {}, p);
    }

    static const ComponentButton* FindButton(const std::string& cls) {
        for (const ComponentButton& b : ComponentButtons())
            if (b.NodeClass == cls) return &b;
        return nullptr;
    }

    std::vector<std::string> classes;
    ScopedStore scoped;
    ScopedDialogs scripted;
    TempProgramFolder folder{"mainform"};
    std::optional<EditorWindows> windows;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormTest, StartsWithTheProjectLoaded) {
    Start();
    EXPECT_EQ(windows->Created, (std::vector<std::string>{"MainForm", "FrmAbout"}));
    EXPECT_FALSE(windows->StartupFailure);
    EXPECT_TRUE(scripted.dialogs.shown.empty());
    EXPECT_EQ(form->windowTitle().toStdString(), folder.ProjectFile() + " - Loopwright");
    EXPECT_EQ(form->Document().Objects.Count(), 2);
    EXPECT_FALSE(form->Action("Undo")->isEnabled());
    EXPECT_FALSE(form->Action("Redo")->isEnabled());
    EXPECT_EQ(form->StatusText(0), "Editing");
    EXPECT_EQ(form->PressedToolButton(), form->ToolButton("TBEdit"));
    EXPECT_EQ(form->ComponentTabWidget()->currentIndex(), 0);
    EXPECT_TRUE(RegisteredMemberGrid() != nullptr);
}

TEST_F(MainFormTest, AbsentProjectStartsEmptyWithTheCaption) {
    Start("English", false);
    EXPECT_EQ(form->Document().Objects.Count(), 0);
    EXPECT_EQ(form->windowTitle().toStdString(), folder.ProjectFile() + " - Loopwright");
    // The first Save creates the project file.
    EXPECT_TRUE(form->FileSaveExecute());
    EXPECT_TRUE(fs::exists(folder.ProjectFile()));
}

TEST_F(MainFormTest, CaptionsInBothLanguages) {
    struct Case {
        const char* language;
        const char* save;
        const char* about;
        const char* editHint;
        const char* firstTab;
        const char* spiltter;
    };
    const Case cases[] = {
        {"English", "Save", "About", "Edit Mode", "Boiler", "Spiltter"},
        {"Chinese", "保存", "相关", "编辑模式", "锅炉", "分离器"},
    };
    for (const Case& c : cases) {
        TempProgramFolder f(std::string("lang") + c.language);
        f.WriteStudyConfig(c.language);
        f.CopyWorkbooks();
        auto w = CreateEditorWindows(f.Path());
        ASSERT_TRUE(w);
        w->MainForm->show();
        TMainForm& m = *w->MainForm;
        EXPECT_EQ(m.MenuItem("N_Save")->text().toStdString(), c.save) << c.language;
        EXPECT_EQ(m.MenuItem("N_Related")->text().toStdString(), c.about);
        EXPECT_EQ(m.ToolButton("TBEdit")->toolTip().toStdString(), c.editHint);
        EXPECT_EQ(m.ComponentTabWidget()->tabText(0).toStdString(), c.firstTab);
        EXPECT_EQ(m.ComponentTabWidget()->tabText(21).toStdString(), c.spiltter);
        EXPECT_EQ(m.windowTitle().toStdString(), f.ProjectFile() + " - Loopwright");
        // Every insert button carries its hint of the language.
        const bool chinese = std::string(c.language) == "Chinese";
        for (const ComponentButton& b : ComponentButtons())
            EXPECT_EQ(m.ToolButton(std::string(b.Name))->toolTip().toStdString(),
                      chinese ? b.ChineseHint : b.EnglishHint);
        EXPECT_EQ(m.Action("FileSaveAs")->text().toStdString(), "Save  As...");
        // Qt's own buttons speak the language from the start, so the boxes
        // the start-up itself shows do too.
        EXPECT_EQ(QMessageBox(QMessageBox::Question, "", "", QMessageBox::Cancel)
                      .button(QMessageBox::Cancel)
                      ->text()
                      .toStdString(),
                  chinese ? "取消" : "Cancel");
        w.reset();
        Flush();
    }
}

TEST_F(MainFormTest, CloseQuestion) {
    struct Case {
        const char* name;
        Answer answer;
        bool saveFails;
        bool closes;
        bool written;
    };
    const Case cases[] = {
        {"yes saves", Answer::Yes, false, true, true},
        {"failing save keeps the window", Answer::Yes, true, false, false},
        {"no discards", Answer::No, false, true, false},
        {"cancel keeps", Answer::Cancel, false, false, false},
    };
    for (const Case& c : cases) {
        Start();
        scripted.dialogs.shown.clear();
        const std::string before = folder.ReadProject();
        InsertAt({500, 300});
        ASSERT_TRUE(form->Document().Modified) << c.name;
        scoped.store.failSave = c.saveFails;
        scripted.dialogs.answers.push_back(c.answer);
        EXPECT_EQ(form->close(), c.closes) << c.name;
        ASSERT_FALSE(scripted.dialogs.shown.empty());
        EXPECT_EQ(scripted.dialogs.shown[0].text, "File has been changed,Would you like to save?");
        EXPECT_EQ(folder.ReadProject() != before, c.written) << c.name;
        // Only Save gives the objects their zone groups.
        if (c.written) { EXPECT_TRUE(scoped.store.lastWithZoneGroups) << c.name; }
        EXPECT_EQ(form->Document().Modified, !c.closes) << c.name;
        if (c.saveFails) {
            EXPECT_EQ(scripted.dialogs.shown.back().text, "disk full");
            EXPECT_EQ(form->windowTitle().toStdString(), folder.ProjectFile() + " - Loopwright");
        }
        scoped.store.failSave = false;
        form->Document().Modified = false;
        form.reset();
        Flush();
    }
}

// Another program (another editor window) wrote the project file since
// this window loaded or saved it: Save asks first, No keeps that file, Yes
// writes and the next Save asks no more. Save As to another name, and Open
// of the file itself, do not ask.
TEST_F(MainFormTest, SaveAsksBeforeWritingOverAFileChangedOnDisk) {
    struct Case {
        const char* what;
        const char* language;
        bool projectAtStart;
        bool throughClose;  // the close question's Yes saves
        Answer answer;
        const char* asked;
    };
    const Case cases[] = {
        {"changed, no keeps it", "English", true, false, Answer::No,
         "Another program has written the project file"},
        {"changed, yes writes", "Chinese", true, false, Answer::Yes, "其他程序已写入项目文件"},
        {"created since the start", "English", false, false, Answer::No, "Another program"},
        {"the close question's yes", "English", true, true, Answer::No, "Another program"},
    };
    const std::string other = classes[1] + " 640 64 1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(folder.ProjectFile());
        Start(c.language, c.projectAtStart);
        scripted.dialogs.shown.clear();
        InsertAt({500, 300});
        folder.WriteProject(other);
        if (c.throughClose) scripted.dialogs.answers.push_back(Answer::Yes);
        scripted.dialogs.answers.push_back(c.answer);
        const bool saved = c.throughClose ? form->close() : form->FileSaveExecute();
        const bool yes = c.answer == Answer::Yes;
        EXPECT_EQ(saved, yes);
        ASSERT_FALSE(scripted.dialogs.shown.empty());
        const auto& question = scripted.dialogs.shown.back();
        EXPECT_EQ(question.kind, "yesno");
        EXPECT_NE(question.text.find(c.asked), std::string::npos) << question.text;
        EXPECT_NE(question.text.find(folder.ProjectFile()), std::string::npos);
        EXPECT_EQ(question.preferred, Answer::No) << "the default keeps the other file";
        EXPECT_EQ(folder.ReadProject() == other, !yes);
        EXPECT_EQ(form->Document().Modified, !yes);
        if (yes) {
            // The file written is this window's now: no question.
            const size_t asked = scripted.dialogs.shown.size();
            InsertAt({500, 500});
            EXPECT_TRUE(form->FileSaveExecute());
            EXPECT_EQ(scripted.dialogs.shown.size(), asked);
        }
        form->Document().Modified = false;
        form.reset();
        Flush();
    }

    Start();
    InsertAt({500, 300});
    folder.WriteProject(other);
    scripted.dialogs.shown.clear();
    const std::string copy = folder.dir.string() + "/Study/HVAC/Copy.xml";
    scripted.dialogs.paths.push_back(copy);
    EXPECT_TRUE(form->FileSaveAsExecute());
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(folder.ReadProject(), other);
    // Open of the project file reads what lies there now: Save then writes it.
    scripted.dialogs.paths.push_back(folder.ProjectFile());
    form->FileOpenExecute();
    InsertAt({500, 300});
    EXPECT_TRUE(form->FileSaveExecute());
    EXPECT_NE(folder.ReadProject(), other);
    EXPECT_EQ(scripted.dialogs.Texts().size(), 2u) << "the save and open dialogs only";
}

TEST_F(MainFormTest, SaveRefusesAProjectThatWasNotLoaded) {
    folder.WriteStudyConfig();
    folder.WriteProject("precious\n");  // no workbooks: the load never runs
    auto w = CreateEditorWindows(folder.Path());
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->StartupFailure);
    ASSERT_EQ(scripted.dialogs.shown.size(), 1u);  // the failing step, reported
    EXPECT_NE(scripted.dialogs.shown[0].text.find(kRelationWorkbookFile), std::string::npos);
    scripted.dialogs.answers.push_back(Answer::No);
    EXPECT_FALSE(w->MainForm->FileSaveExecute());
    EXPECT_EQ(folder.ReadProject(), "precious\n");
    EXPECT_EQ(scoped.store.saves, 0);
    EXPECT_NE(scripted.dialogs.shown.back().text.find("Save As, Ctrl+Shift+S"), std::string::npos);
    w.reset();
    Flush();
}

TEST_F(MainFormTest, SaveRefusalOffersSaveAsAtOnce) {
    // A damaged project: the workbooks are there, the project does not load.
    folder.WriteStudyConfig();
    folder.CopyWorkbooks();
    folder.WriteProject("TNoSuchClass 64 64 1\n");
    auto w = CreateEditorWindows(folder.Path());
    ASSERT_TRUE(w);
    TMainForm& main = *w->MainForm;
    main.show();
    Flush();
    const std::string other = folder.dir.string() + "/Study/HVAC/Copy.xml";
    scripted.dialogs.answers.push_back(Answer::Yes);
    scripted.dialogs.paths.push_back(other);
    EXPECT_TRUE(main.FileSaveExecute());
    EXPECT_EQ(scoped.store.saves, 1);
    EXPECT_FALSE(scoped.store.lastWithZoneGroups) << "Save As writes no zone groups";
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(folder.ReadProject(), "TNoSuchClass 64 64 1\n");  // never written over
    EXPECT_EQ(main.windowTitle().toStdString(), other + " - Loopwright");
    // Save As has its usual shortcut, although its menu item is hidden.
    EXPECT_EQ(main.Action("FileSaveAs")->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_FALSE(main.MenuItem("N_SaveAs")->isVisible());
    w.reset();
    Flush();
}

TEST_F(MainFormTest, FailingGridRegistrationEndsTheStart) {
    folder.WriteStudyConfig();
    auto w = CreateEditorWindows(folder.Path(), [](QWidget*) -> std::unique_ptr<IMemberGrid> {
        throw std::runtime_error("no grid library");
    });
    EXPECT_FALSE(w);
    ASSERT_EQ(scripted.dialogs.shown.size(), 1u);
    EXPECT_NE(scripted.dialogs.shown[0].text.find("no grid library"), std::string::npos);
}

// The report control's library comes from the program folder: without it
// the start ends with a message naming it; with it the control registers.
TEST_F(MainFormTest, GridLibraryFromTheProgramFolder) {
    folder.WriteStudyConfig();
    folder.CopyWorkbooks();
    const fs::path library = folder.dir / "libtabulon.so";
    fs::remove(library);
    auto w = CreateEditorWindows(folder.Path());
    EXPECT_FALSE(w);
    ASSERT_EQ(scripted.dialogs.shown.size(), 1u);
    EXPECT_NE(scripted.dialogs.shown[0].text.find(library.string()), std::string::npos)
        << scripted.dialogs.shown[0].text;
    EXPECT_FALSE(fs::exists(folder.Registry()));

    folder.LinkGridLibrary();
    w = CreateEditorWindows(folder.Path());
    ASSERT_TRUE(w);
    platform::com::ClassRecord record;
    ASSERT_EQ(platform::com::LookupClass("Tabulon.Tabulon", record), platform::com::S_OK);
    EXPECT_EQ(record.server, fs::canonical(library).string());
    std::unique_ptr<IMemberGrid> grid = RegisteredMemberGrid()(nullptr);
    EXPECT_NE(dynamic_cast<TTabulonMemberGrid*>(grid.get()), nullptr);
    grid.reset();
    w.reset();
    Flush();

    // A registry that cannot be written (its temporary file is blocked): the
    // record in place names this library, so the start goes on.
    fs::create_directory(folder.Registry().string() + ".tmp");
    w = CreateEditorWindows(folder.Path());
    EXPECT_TRUE(w);
    EXPECT_EQ(scripted.dialogs.shown.size(), 1u);
    w.reset();
    Flush();

    // Without that record the failing registration ends the start.
    fs::remove(folder.Registry());
    w = CreateEditorWindows(folder.Path());
    EXPECT_FALSE(w);
    ASSERT_EQ(scripted.dialogs.shown.size(), 2u);
    EXPECT_NE(scripted.dialogs.shown[1].text.find("registration failed"), std::string::npos)
        << scripted.dialogs.shown[1].text;
    Flush();
}

TEST_F(MainFormTest, UndoAndRedo) {
    Start();
    InsertAt({500, 300});
    ASSERT_EQ(form->Document().Objects.Count(), 3);
    EXPECT_TRUE(form->Action("Undo")->isEnabled());
    EXPECT_FALSE(form->Action("Redo")->isEnabled());

    form->UndoExecute();
    Flush();
    EXPECT_EQ(form->Document().Objects.Count(), 2);  // the project as loaded
    EXPECT_FALSE(form->Action("Undo")->isEnabled());
    EXPECT_TRUE(form->Action("Redo")->isEnabled());

    form->RedoExecute();  // the edit comes back
    Flush();
    EXPECT_EQ(form->Document().Objects.Count(), 3);
    EXPECT_TRUE(form->Action("Undo")->isEnabled());
    EXPECT_FALSE(form->Action("Redo")->isEnabled());

    // Save switches both off.
    EXPECT_TRUE(form->FileSaveExecute());
    EXPECT_FALSE(form->Action("Undo")->isEnabled());
    EXPECT_FALSE(form->Action("Redo")->isEnabled());
    EXPECT_FALSE(form->Document().Modified);
}

// Undo and Redo bring the drawing back where the user was looking.
TEST_F(MainFormTest, UndoAndRedoKeepTheZoomAndTheScrollPositions) {
    folder.WriteProject(classes[0] + " 64 64 1\n" + classes[1] + " 3000 2400 1\n");
    Start("English", false);
    for (int i = 0; i < 5; ++i) form->ViewZoomInExecute();
    TGraphCanvas& before = form->Canvas();
    ASSERT_EQ(before.Zoom(), 150);
    before.SetHorzPosition(900);
    before.SetVertPosition(700);
    ASSERT_EQ(before.HorzPosition(), 900);
    ASSERT_EQ(before.VertPosition(), 700);
    InsertAt({500, 300});
    for (auto command : {&TMainForm::UndoExecute, &TMainForm::RedoExecute}) {
        (form.get()->*command)();
        Flush();
        EXPECT_EQ(form->Canvas().Zoom(), 150);
        EXPECT_EQ(form->Canvas().HorzPosition(), 900);
        EXPECT_EQ(form->Canvas().VertPosition(), 700);
        EXPECT_EQ(form->StatusText(5), "150%");
    }
    EXPECT_EQ(form->Document().Objects.Count(), 3);
}

// At each zoom a view the wheel scrolled past the drawing's end stays where
// it is through inserts that lengthen the drawing less far, and each new
// node lies where it was clicked.
TEST_F(MainFormTest, InsertsKeepAScrolledViewWhereItIs) {
    folder.WriteProject(classes[0] + " 64 64 1\n" + classes[1] + " 3000 2400 1\n");
    Start("English", false);
    for (const int zoomIns : {0, 5}) {
        SCOPED_TRACE(zoomIns);
        for (int i = 0; i < zoomIns; ++i) form->ViewZoomInExecute();
        TGraphCanvas& canvas = form->Canvas();
        canvas.SetHorzPosition(900);
        canvas.SetVertPosition(canvas.VertRange());
        for (int notch = 0; notch < 3; ++notch) {
            QWheelEvent wheel(
                QPointF(100, 100), QPointF(canvas.viewport()->mapToGlobal(QPoint(100, 100))),
                QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(canvas.viewport(), &wheel);
        }
        const int h = canvas.HorzPosition(), v = canvas.VertPosition();
        for (const QPoint at : {QPoint(500, 300), QPoint(200, 340), QPoint(320, 620)}) {
            const TPoint clicked = canvas.ClientToGraph(at);
            InsertAt(at);
            Flush();
            EXPECT_EQ(canvas.HorzPosition(), h) << at.x();
            EXPECT_EQ(canvas.VertPosition(), v) << at.x();
            auto* node = static_cast<TGraphNode*>(form->Document().Selection.First());
            ASSERT_NE(node, nullptr);
            EXPECT_LE(std::abs(node->Left - clicked.X), 8);
            EXPECT_LE(std::abs(node->Top - clicked.Y), 8);
        }
    }
}

TEST_F(MainFormTest, LoadTemplateReplacesTheDrawingAndKeepsCaptionNamesAndSnapshot) {
    Start();
    InsertAt({500, 300});  // Undo on, the drawing modified
    const std::string caption = form->windowTitle().toStdString();
    const std::string snapshot = form->Document().UndoSnapshot;
    form->Document().Names.Set(NameArea::Zones, 0, "SPACE1-1");
    int asked = 0;
    form->OnLoadTemplate = [&]() -> std::unique_ptr<TGraphDocument> {
        ++asked;
        return nullptr;  // cancelled
    };
    // A modified drawing is offered for saving first; Cancel keeps everything.
    scripted.dialogs.answers.push_back(Answer::Cancel);
    form->Action("LoadTemplate")->trigger();
    EXPECT_EQ(asked, 0);
    ASSERT_FALSE(scripted.dialogs.shown.empty());
    EXPECT_EQ(scripted.dialogs.shown.back().text, "File has been changed,Would you like to save?");
    scripted.dialogs.answers.push_back(Answer::Yes);
    form->Action("LoadTemplate")->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(scoped.store.saves, 1);
    EXPECT_EQ(form->Document().Objects.Count(), 3);

    form->OnLoadTemplate = [&] {
        auto doc = std::make_unique<TGraphDocument>();
        InsertNodeAt(*doc, {64, 64}, classes[1]);
        return doc;
    };
    // Reached by its shortcut, although its menu item is hidden.
    EXPECT_EQ(form->Action("LoadTemplate")->shortcut(), QKeySequence("Ctrl+T"));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(&form->Canvas(), Qt::Key_T, Qt::ControlModifier);
    Flush();
    EXPECT_EQ(form->Document().Objects.Count(), 1);
    EXPECT_EQ(form->windowTitle().toStdString(), caption);
    EXPECT_EQ(form->Document().UndoSnapshot, snapshot);
    EXPECT_EQ(form->Document().Names.Get(NameArea::Zones, 0), "SPACE1-1");
    EXPECT_TRUE(form->Document().Modified);  // closing asks to save it
    EXPECT_FALSE(form->Action("Undo")->isEnabled());
    EXPECT_FALSE(form->Action("Redo")->isEnabled());
    EXPECT_EQ(&MainDocument(), &form->Document());
    form->Document().Modified = false;
}

// No to "save?" before a load only skips the save: when the template
// dialog or the open dialog is cancelled, or the chosen file fails to load,
// the edits stay on screen marked changed, and closing asks for them again.
TEST_F(MainFormTest, NoBeforeALoadThatDoesNotHappenKeepsTheEditsChanged) {
    struct Case {
        const char* what;
        const char* action;
        std::optional<std::string> file;  // the open dialog's answer
    };
    const Case cases[] = {
        {"template cancelled", "LoadTemplate", std::nullopt},
        {"open cancelled", "FileOpen", std::nullopt},
        {"open fails", "FileOpen", std::string("/nonexistent/Other.xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        form->OnLoadTemplate = [] { return std::unique_ptr<TGraphDocument>(); };
        InsertAt({500, 300});
        ASSERT_EQ(form->Document().Objects.Count(), 3);
        scripted.dialogs.shown.clear();
        scripted.dialogs.answers = {Answer::No};
        scripted.dialogs.paths = {c.file};  // none: Cancel
        form->Action(c.action)->trigger();
        EXPECT_EQ(scripted.dialogs.shown.front().text,
                  "File has been changed,Would you like to save?");
        EXPECT_EQ(form->Document().Objects.Count(), 3);
        EXPECT_TRUE(form->Document().Modified);
        // Closing asks; Cancel keeps the window and the edits.
        scripted.dialogs.shown.clear();
        scripted.dialogs.answers = {Answer::Cancel};
        EXPECT_FALSE(form->close());
        ASSERT_EQ(scripted.dialogs.shown.size(), 1u);
        EXPECT_EQ(scripted.dialogs.shown[0].text, "File has been changed,Would you like to save?");
        EXPECT_EQ(form->Document().Objects.Count(), 3);
        form->Document().Modified = false;
        form.reset();
        Flush();
    }
}

TEST_F(MainFormTest, DeleteRotateAndEnableRules) {
    Start();
    TGraphDocument& doc = form->Document();
    form->ActionListUpdate();
    EXPECT_FALSE(form->Action("EditDelete")->isEnabled());
    EXPECT_FALSE(form->Action("EditRotate_Her")->isEnabled());
    EXPECT_TRUE(form->Action("FileExport")->isEnabled());
    EXPECT_TRUE(form->ToolButton("TBLink")->isEnabled());  // two objects

    auto* node = static_cast<TGraphNode*>(doc.Objects.Items(0));
    doc.SetSelected(node, true);
    form->ActionListUpdate();
    EXPECT_TRUE(form->Action("EditDelete")->isEnabled());
    EXPECT_TRUE(form->Action("EditRotate_Her")->isEnabled());

    const int start = node->LR;
    form->EditRotate_HerExecute();
    EXPECT_NE(node->LR, start);
    EXPECT_TRUE(doc.Modified);
    EXPECT_TRUE(form->Action("Undo")->isEnabled());
    if (!node->IsPipe()) {
        form->EditRotate_HerExecute();
        EXPECT_EQ(node->LR, 1);
    }

    // Delete answered No changes nothing.
    scripted.dialogs.answers.push_back(Answer::No);
    form->EditDeleteExecute();
    EXPECT_EQ(doc.Objects.Count(), 2);
    scripted.dialogs.answers.push_back(Answer::Yes);
    form->EditDeleteExecute();
    EXPECT_EQ(doc.Objects.Count(), 1);
    EXPECT_EQ(scripted.dialogs.shown.back().text, "Really Delete?");
    form->ActionListUpdate();
    EXPECT_FALSE(form->ToolButton("TBLink")->isEnabled());  // one object left

    // Zoom In stops at the canvas's 400.
    for (int i = 0; i < 50; ++i) form->ViewZoomInExecute();
    EXPECT_EQ(form->Canvas().Zoom(), 400);
    EXPECT_FALSE(form->Action("ViewZoomIn")->isEnabled());
    EXPECT_EQ(form->StatusText(5), "400%");
    for (int i = 0; i < 50; ++i) form->ViewZoomOutExecute();
    EXPECT_EQ(form->Canvas().Zoom(), form->Canvas().ZoomMin());
    EXPECT_FALSE(form->Action("ViewZoomOut")->isEnabled());

    doc.Modified = false;
}

// Space reaches Rotate through its shortcut as soon as a linked node is
// selected, before the idle update has disabled the action: a linked node
// must keep its orientation all the same.
TEST_F(MainFormTest, SpaceRightAfterSelectingALinkedNodeLeavesItAlone) {
    Start();
    TGraphDocument& doc = form->Document();
    auto* first = static_cast<TGraphNode*>(doc.Objects.Items(0));
    auto* second = static_cast<TGraphNode*>(doc.Objects.Items(1));
    ASSERT_FALSE(first->Outlets.empty());
    ASSERT_FALSE(second->Inlets.empty());
    doc.SetSelected(second, true);
    form->ActionListUpdate();  // an unlinked node: Rotate on
    ASSERT_TRUE(form->Action("EditRotate_Her")->isEnabled());
    auto link = std::make_unique<TGraphLink>(&doc, "TAirLink");
    link->FromNode = first;
    link->ToNode = second;
    link->Points = {{0, 0}, {16, 0}};
    first->Outlets[0].Link = link.get();
    second->Inlets[0].Link = link.get();
    doc.Objects.Add(std::move(link));
    doc.Modified = false;

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const int lr = second->LR;
    const bool undo = form->Action("Undo")->isEnabled();
    QTest::keyClick(&form->Canvas(), Qt::Key_Space);
    EXPECT_EQ(second->LR, lr);
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(form->Action("Undo")->isEnabled(), undo);
}

// A key typed at once after a click that selects a node acts on it: its
// action must not wait for the idle update to be enabled.
TEST_F(MainFormTest, KeysRightAfterAClickActOnTheNewSelection) {
    struct Case {
        const char* what;
        Qt::Key key;
        int objectsLeft;
        bool turned;
    } cases[] = {
        {"Delete", Qt::Key_Delete, 2, false},
        {"Rotate", Qt::Key_Space, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        InsertAt({500, 300});
        TGraphDocument& doc = form->Document();
        auto* node = static_cast<TGraphNode*>(doc.Objects.Items(2));
        const int lr = node->LR;
        QTest::mouseClick(form->Canvas().viewport(), Qt::LeftButton, {}, QPoint(700, 200));
        ASSERT_TRUE(doc.Selection.Empty());
        form->ActionListUpdate();  // nothing selected: Delete and Rotate off
        ASSERT_FALSE(form->Action("EditDelete")->isEnabled());
        if (c.key == Qt::Key_Delete) scripted.dialogs.answers.push_back(Answer::Yes);
        QTest::mouseClick(form->Canvas().viewport(), Qt::LeftButton, {},
                          QPoint(node->Left + node->Width / 2, node->Top + node->Height / 2));
        ASSERT_EQ(doc.Selection.Count(), 1);
        QTest::keyClick(&form->Canvas(), c.key);
        EXPECT_EQ(form->Document().Objects.Count(), c.objectsLeft);
        if (c.turned) { EXPECT_NE(node->LR, lr); }
        form->Document().Modified = false;
        form.reset();
        Flush();
        UnregisterMemberGrid();
    }
}

// Undo and Redo put a new canvas in place; the keys only the canvas
// handles (Enter, Tab, arrows) must still reach it.
TEST_F(MainFormTest, UndoAndRedoByKeyLeaveTheCanvasFocused) {
    Start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    InsertAt({500, 300});
    form->Canvas().setFocus();
    for (Qt::Key key : {Qt::Key_Z, Qt::Key_Y}) {
        TGraphCanvas* before = &form->Canvas();
        QTest::keyClick(before, key, Qt::ControlModifier);
        Flush();
        ASSERT_NE(&form->Canvas(), before);
        EXPECT_EQ(QApplication::focusWidget(), &form->Canvas()) << char(key);
    }
    EXPECT_EQ(form->Document().Objects.Count(), 3);
    form->Document().Modified = false;
}

TEST_F(MainFormTest, BoldItalicAndUnderlineFlipForTheSelectionAndShow) {
    Start();
    TGraphDocument& doc = form->Document();
    for (TGraphObject* o : doc.Objects) {
        o->Text = "Caption";
        doc.SetSelected(o, true);
    }
    struct Style {
        const char* action;
        Qt::Key key;
        bool TFont::*flag;
        bool (QFont::*shown)() const;
    };
    const Style styles[] = {
        {"FormatBold", Qt::Key_B, &TFont::Bold, &QFont::bold},
        {"FormatItalic", Qt::Key_I, &TFont::Italic, &QFont::italic},
        {"FormatUnderline", Qt::Key_U, &TFont::Underline, &QFont::underline},
    };
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const Style& st : styles) {
        SCOPED_TRACE(st.action);
        QTest::keyClick(&form->Canvas(), st.key, Qt::ControlModifier);
        const bool first = form->Action(st.action)->isChecked();
        EXPECT_TRUE(first);
        for (TGraphObject* o : doc.Objects) {
            EXPECT_EQ(o->Font.*st.flag, first);
            EXPECT_EQ((ToQFont(o->Font).*st.shown)(), first);
        }
        const QImage once = form->Canvas().RenderPicture();
        QTest::keyClick(&form->Canvas(), st.key, Qt::ControlModifier);
        EXPECT_TRUE(form->Canvas().RenderPicture() != once);  // with and without the style
        for (TGraphObject* o : doc.Objects) EXPECT_EQ(o->Font.*st.flag, !first);
    }
    // Without a selection nothing changes.
    doc.ClearSelection();
    const bool checked = form->Action("FormatItalic")->isChecked();
    QTest::keyClick(&form->Canvas(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(form->Action("FormatItalic")->isChecked(), checked);
}

TEST_F(MainFormTest, PrintKeepsItsMarginOnThePage) {
    Start();
    // A wide drawing, so that scaled to the page its own padding is small.
    auto* far = static_cast<TGraphNode*>(form->Document().Objects.Items(1));
    far->SetBounds(3000, 1500, far->Width, far->Height);
    QImage page(800, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        form->Canvas().PrintPage(p, page.rect());
    }
    const int m = TGraphCanvas::kPrintMargin;
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "nothing printed";
    EXPECT_GE(left, m);
    EXPECT_GE(top, m);
    EXPECT_LT(right, page.width() - m);
    EXPECT_LT(bottom, page.height() - m);
    // Scaled to fit the page less its margin: the drawing comes close to it.
    EXPECT_LE(left - m, 15);
    EXPECT_LE(page.width() - m - right, 15);
}

// An insert button shows its own class's node as the canvas paints it:
// two buttons of one tab differ outside the corner where a number may
// stand, a class drawn like no other carries no number, and one drawn like
// another carries one.
TEST_F(MainFormTest, InsertButtonsShowTheirClassesNodes) {
    Start();
    auto icon = [&](const char* name) {
        QToolButton* b = form->ToolButton(name);
        EXPECT_NE(b, nullptr) << name;
        return b ? b->icon().pixmap(32, 32).toImage().convertToFormat(
                       QImage::Format_ARGB32_Premultiplied)
                 : QImage();
    };
    auto outsideCorner = [](const QImage& image) {
        QImage out = image.copy();
        {
            QPainter painter(&out);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(QRect(18, 20, 14, 12), Qt::transparent);
        }
        return out;
    };
    const QImage fan = icon("TBFan_ConstVolume");
    const QImage night = icon("TBFanPerformance_NightVentilation");
    ASSERT_FALSE(fan.isNull());
    EXPECT_NE(outsideCorner(fan), outsideCorner(night));
    EXPECT_EQ(night, NodeClassPicture("TFanPerformance_NightVentilation", 32));
    // The two steam and hot-water boilers differ only in a label too small
    // to read at this size: numbered.
    const QImage steam = icon("TBBoiler_Steam");
    const QImage plain = NodeClassPicture("TBoiler_Steam", 32);
    EXPECT_NE(steam, plain);
    EXPECT_EQ(outsideCorner(steam), outsideCorner(plain));
}

TEST_F(MainFormTest, ToolbarButtonsSetTheMode) {
    Start();
    const ComponentButton* a = FindButton(classes[0]);
    const ComponentButton* b = FindButton(classes[1]);
    form->InsertButtonClick(*a);
    EXPECT_EQ(form->Canvas().CommandMode(), cmInsertNode);
    EXPECT_EQ(form->StatusText(0), "Inserting Device");
    form->InsertButtonClick(*b);
    EXPECT_EQ(form->Canvas().InsertClass, classes[1]);
    EXPECT_FALSE(form->ToolButton(std::string(a->Name))->isChecked());
    EXPECT_TRUE(form->ToolButton(std::string(b->Name))->isChecked());
    EXPECT_EQ(form->PressedToolButton(), form->ToolButton(std::string(b->Name)));

    form->TBLinkClick();
    EXPECT_EQ(form->StatusText(0), "Linking Device");
    // A link begun on a free outlet, left for edit mode: the link button
    // starts afresh.
    auto* first = static_cast<TGraphNode*>(form->Document().Objects.Items(0));
    ASSERT_GT(first->OutNum(), 0);
    const QPoint outlet(first->Outlets[0].X, first->Outlets[0].Y);
    form->Canvas().MouseMove(Qt::NoButton, {}, outlet);
    form->Canvas().MouseDown(Qt::LeftButton, {}, outlet);
    form->Canvas().MouseUp(Qt::LeftButton, {}, outlet);
    ASSERT_EQ(form->Canvas().LinkSource(), first);
    form->TBEditClick();
    EXPECT_EQ(form->StatusText(0), "Editing");
    EXPECT_TRUE(form->ToolButton("TBEdit")->isChecked());
    form->TBLinkClick();
    EXPECT_EQ(form->Canvas().LinkSource(), nullptr);
    EXPECT_TRUE(form->Canvas().WayPoints().empty());
    form->TBEditClick();

    // The zone button inserts the zone node class; the adiabatic pipe button TPipe_Adiabatic.
    for (const ComponentButton& btn : ComponentButtons()) {
        if (btn.Name == "TBZone") {
            EXPECT_EQ(btn.NodeClass, "TControlledZoneEquipConfiguration");
        }
        if (btn.Name == "TBPipe_Adiabatic_Steam") {
            EXPECT_EQ(btn.NodeClass, "TPipe_Adiabatic");
        }
    }
    // An insertion releases the button and returns to edit mode.
    InsertAt({600, 400});
    EXPECT_EQ(form->Canvas().CommandMode(), cmEdit);
    EXPECT_EQ(form->PressedToolButton(), form->ToolButton("TBEdit"));
    form->Document().Modified = false;
}

// Undo and Redo replace the canvas with one in edit mode: the toolbar
// follows, so no insert or link button stays down over an edit-mode canvas.
TEST_F(MainFormTest, UndoAndRedoReturnTheToolbarToEdit) {
    Start();
    InsertAt({500, 300});
    form->InsertButtonClick(*FindButton(classes[1]));
    form->UndoExecute();
    Flush();
    EXPECT_EQ(form->Canvas().CommandMode(), cmEdit);
    EXPECT_EQ(form->PressedToolButton(), form->ToolButton("TBEdit"));
    form->TBLinkClick();
    form->RedoExecute();
    Flush();
    EXPECT_EQ(form->Canvas().CommandMode(), cmEdit);
    EXPECT_EQ(form->PressedToolButton(), form->ToolButton("TBEdit"));
    EXPECT_EQ(form->StatusText(0), "Editing");
    form->Document().Modified = false;
}

TEST_F(MainFormTest, ExportProposesTheProjectNameAndWritesSvg) {
    Start();
    const std::string svg = (folder.dir / "drawing.svg").string();
    scripted.dialogs.paths.push_back(svg);
    form->FileExportExecute();
    ASSERT_EQ(scripted.dialogs.proposed.size(), 1u);
    EXPECT_EQ(scripted.dialogs.proposed[0], (folder.dir / "Study" / "HVAC" / "Study.svg").string());
    ASSERT_TRUE(fs::exists(svg));
    QSvgRenderer renderer(QString::fromStdString(svg));
    EXPECT_TRUE(renderer.isValid());

    // Cancelled: nothing written, nothing shown.
    scripted.dialogs.paths.push_back(std::nullopt);
    form->FileExportExecute();
    EXPECT_TRUE(std::none_of(scripted.dialogs.shown.begin(), scripted.dialogs.shown.end(),
                             [](const auto& s) { return s.kind == "message"; }));
}

TEST_F(MainFormTest, WindowShowsTheDrawnNodes) {
    Start();
    form->resize(1200, 800);
    Flush();
    TGraphCanvas& canvas = form->Canvas();
    const QImage shot = canvas.viewport()->grab().toImage();
    for (TGraphObject* o : form->Document().Objects) {
        auto* n = static_cast<TGraphNode*>(o);
        int ink = 0;
        for (int y = n->Top; y < n->Top + n->Height; ++y)
            for (int x = n->Left; x < n->Left + n->Width; ++x) {
                const QRgb px = shot.pixel(x - canvas.HorzPosition(), y - canvas.VertPosition());
                if (QColor(px) !=
                        QColor(kCanvasBackground.R, kCanvasBackground.G, kCanvasBackground.B) &&
                    QColor(px) != QColor(kGridColor.R, kGridColor.G, kGridColor.B))
                    ++ink;
            }
        EXPECT_GT(ink, n->Width * n->Height / 20) << n->ClassName();
    }
}

}  // namespace

namespace {

// The editor started on its own, with no config.xml beside it: the
// workbooks load, the drawing is untitled, one message says why, Save asks
// for a name (in the program folder), the next Save writes that file again,
// and a new start opens it. The real project file code throughout.
TEST(MainFormAloneTest, AnUntitledDrawingIsSavedThroughSaveAsAndReopened) {
    platform::ui::SetLanguage(Language::English);
    ScopedDialogs scripted;
    TempProgramFolder folder("alone");
    folder.CopyWorkbooks();
    std::string cls;
    for (const ComponentButton& b : ComponentButtons())
        if (b.Name == "TBBoiler_Simple") cls = std::string(b.NodeClass);
    const std::string file = folder.dir.string() + "/Drawing.xml";
    {
        auto w = CreateEditorWindows(folder.Path());
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->StartupFailure) << *w->StartupFailure;
        ASSERT_EQ(scripted.dialogs.shown.size(), 1u);
        EXPECT_EQ(scripted.dialogs.shown[0].kind, "message");
        EXPECT_NE(scripted.dialogs.shown[0].text.find("No solution is open"), std::string::npos);
        EXPECT_NE(scripted.dialogs.shown[0].text.find("Solwick"), std::string::npos);
        TMainForm& m = *w->MainForm;
        m.show();
        EXPECT_EQ(m.windowTitle().toStdString(), "Untitled - Loopwright");
        EXPECT_FALSE(m.Document().Names.Entry(0).empty()) << "the relation table is read";
        for (const ComponentButton& b : ComponentButtons())
            if (b.Name == "TBBoiler_Simple") m.InsertButtonClick(b);
        m.Canvas().MouseDown(Qt::LeftButton, {}, {200, 200});
        m.Canvas().MouseUp(Qt::LeftButton, {}, {200, 200});
        ASSERT_EQ(m.Document().Objects.Count(), 1);

        scripted.dialogs.paths.push_back(file);
        EXPECT_TRUE(m.FileSaveExecute()) << ::testing::PrintToString(scripted.dialogs.Texts());
        EXPECT_EQ(scripted.dialogs.proposed,
                  std::vector<std::string>{folder.Path() + "Untitled.xml"});
        EXPECT_TRUE(fs::exists(file));
        EXPECT_EQ(m.windowTitle().toStdString(), file + " - Loopwright");
        // Save again: the same file, without asking.
        fs::remove(file);
        EXPECT_TRUE(m.FileSaveExecute());
        EXPECT_TRUE(fs::exists(file));
        EXPECT_EQ(scripted.dialogs.proposed.size(), 1u);
        ASSERT_EQ(scripted.dialogs.shown.size(), 2u) << "the notice and the one save dialog";
        EXPECT_EQ(scripted.dialogs.shown[1].kind, "save");
        w.reset();
        Flush();
    }
    auto w = CreateEditorWindows(folder.Path());
    ASSERT_TRUE(w);
    scripted.dialogs.paths.push_back(file);
    w->MainForm->FileOpenExecute();
    ASSERT_EQ(w->MainForm->Document().Objects.Count(), 1);
    EXPECT_EQ(w->MainForm->Document().Objects.Items(0)->ClassName(), cls);
    w.reset();
    Flush();
    UnregisterMemberGrid();
}

// What the reader leaves out of an opened file (a component of a kind the
// editor cannot draw, a link of one point) is lost on the next save: Open
// tells the user, as start-up does.
TEST(MainFormAloneTest, OpenShowsWhatTheReaderLeftOut) {
    platform::ui::SetLanguage(Language::English);
    ScopedDialogs scripted;
    TempProgramFolder folder("open_warnings");
    folder.CopyWorkbooks();
    const std::string file = folder.dir.string() + "/Odd.xml";
    {
        std::ofstream out(file, std::ios::binary);
        out << "<?xml version='1.0' encoding='GB2312'?><EnergyPlusRoot><Components>"
               "<Component Type='THeatExchanger_Plate'><Left>0</Left><Top>0</Top><LR>1</LR>"
               "</Component></Components><Links><Object Type='TGraphLink'><MidPointNum>1"
               "</MidPointNum><Point X='5' Y='5'/></Object></Links></EnergyPlusRoot>";
    }
    auto w = CreateEditorWindows(folder.Path());
    ASSERT_TRUE(w);
    scripted.dialogs.shown.clear();
    scripted.dialogs.paths.push_back(file);
    w->MainForm->FileOpenExecute();
    EXPECT_EQ(w->MainForm->Document().Objects.Count(), 0);
    ASSERT_EQ(scripted.dialogs.shown.size(), 2u)
        << ::testing::PrintToString(scripted.dialogs.Texts());
    EXPECT_EQ(scripted.dialogs.shown[1].kind, "message");
    EXPECT_NE(scripted.dialogs.shown[1].text.find("THeatExchanger_Plate"), std::string::npos);
    EXPECT_NE(scripted.dialogs.shown[1].text.find("fewer than 2 points"), std::string::npos);
    w.reset();
    Flush();
    UnregisterMemberGrid();
}

// The real project file code on the solution template: start, draw, Save,
// start again.
TEST(MainFormTemplateTest, SavesAndReopensTheTemplateProject) {
    platform::ui::SetLanguage(Language::English);
    ScopedDialogs scripted;
    TempProgramFolder folder("template");
    fs::remove_all(folder.dir / "Study");
    fs::copy(SOLWICK_SOURCE_DIR "/data/Template/5ZoneAirCooled", folder.dir / "Study",
             fs::copy_options::recursive);
    fs::rename(folder.dir / "Study" / "HVAC" / "5ZoneAirCooled.xml", folder.ProjectFile());
    fs::rename(folder.dir / "Study" / "BDL" / "5ZoneAirCooled.bdl",
               folder.dir / "Study" / "BDL" / "Study.bdl");
    folder.WriteStudyConfig();
    folder.CopyWorkbooks();

    std::string cls;
    for (const ComponentButton& b : ComponentButtons())
        if (b.Name == "TBBoiler_Simple") cls = std::string(b.NodeClass);
    int shipped = 0;
    {
        auto w = CreateEditorWindows(folder.Path());
        ASSERT_TRUE(w);
        ASSERT_FALSE(w->StartupFailure) << *w->StartupFailure;
        TMainForm& m = *w->MainForm;
        m.show();
        // The template's system is loaded.
        shipped = m.Document().Objects.Count();
        EXPECT_GT(shipped, 0);
        EXPECT_FALSE(m.Document().Names.Get(NameArea::Zones, 0).empty());  // building names
        for (const ComponentButton& b : ComponentButtons())
            if (b.Name == "TBBoiler_Simple") m.InsertButtonClick(b);
        m.Canvas().MouseDown(Qt::LeftButton, {}, {200, 200});
        m.Canvas().MouseUp(Qt::LeftButton, {}, {200, 200});
        ASSERT_EQ(m.Document().Objects.Count(), shipped + 1);
        m.UndoExecute();
        Flush();
        EXPECT_EQ(m.Document().Objects.Count(), shipped);
        m.RedoExecute();
        Flush();
        ASSERT_EQ(m.Document().Objects.Count(), shipped + 1);
        EXPECT_TRUE(m.FileSaveExecute());
        w.reset();
        Flush();
    }
    auto w = CreateEditorWindows(folder.Path());
    ASSERT_TRUE(w);
    ASSERT_FALSE(w->StartupFailure) << *w->StartupFailure;
    ASSERT_EQ(w->MainForm->Document().Objects.Count(), shipped + 1);
    int boilers = 0;  // the template's and the new one
    for (int i = 0; i < w->MainForm->Document().Objects.Count(); ++i)
        boilers += w->MainForm->Document().Objects.Items(i)->ClassName() == "TBoiler_Simple";
    EXPECT_EQ(boilers, 2);
    w.reset();
    Flush();
    UnregisterMemberGrid();
}

}  // namespace
