// The template library: groups and files listed from the program folder,
// the chosen template loaded from its own path, never the current folder.
#include "editor/dialogs/load_template.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "dialogs_fixture.h"
#include "editor/core/annotation.h"
#include "editor/core/document.h"
#include "editor/core/relation_table.h"
#include "editor/dialogs/dialog_runner.h"
#include "editor/dialogs/load_template_window.h"
#include "platform/ui/dialogs.h"

namespace plenarium::dialogs {
namespace {

using testing::ScopedLanguage;
using testing::Spit;
using testing::TempFolder;
using Names = std::vector<std::string>;

// The workbook is loaded on the first call and then shared by the tests of this program run, which
// get it as const.
const RelationWorkbook& Relation() {
    static const RelationWorkbook wb = RelationWorkbook::Load(RELATION_WORKBOOK);
    return wb;
}

// A project holding one schedule type of the given name, as the editor saves it.
void WriteProject(const std::filesystem::path& file, const std::string& scheduleType) {
    TGraphDocument doc;
    auto type = CreateSystemData("TScheduleType", &doc);
    // The name has to be set before the move below, which leaves the pointer empty.
    type->SetName(scheduleType);
    doc.List(Group::ScheduleTypes).Add(std::move(type));
    std::filesystem::create_directories(file.parent_path());
    AnnotateAndSaveProject(doc, file, Relation(), false);
}

// Returns the name only when there is exactly one schedule type; otherwise the count in brackets,
// such as "<0>", so that a failed comparison shows what was loaded.
std::string ScheduleTypeOf(const TGraphDocument& doc) {
    const TSystemDataList& types = doc.List(Group::ScheduleTypes);
    return types.Count() == 1 ? types.GetItem(0)->Name()
                              : "<" + std::to_string(types.Count()) + ">";
}

// A program folder whose library has groups of 1, 2 and more characters.
class TemplateLibrary : public ::testing::Test {
protected:
    TemplateLibrary() {
        const std::filesystem::path lib = folder_ / "Template";
        WriteProject(lib / "Office" / "VAV Reheat.xml", "office-vav");
        // The upper-case ending checks that the extension is matched without regard to case.
        WriteProject(lib / "Office" / "Fan Coil.XML", "office-fcu");
        // Has the same file name as one in Office but another schedule type, so a load from the
        // wrong group shows up as "lab-vav".
        WriteProject(lib / "Lab" / "VAV Reheat.xml", "lab-vav");
        Spit(lib / "Office" / "notes.txt", "not a template");
        std::filesystem::create_directories(lib / "Office" / "sub.xml");  // a folder, not a file
        // The root element is never closed, so reading this file fails, though it is still listed
        // by its name.
        Spit(lib / "Lab" / "Broken.xml", "<EnergyPlusRoot><Nope/>");
        std::filesystem::create_directories(lib / "AB");
        std::filesystem::create_directories(lib / "X");
        // A length test that counted bytes would wrongly list this group; counted in characters it
        // is too short, like "AB".
        std::filesystem::create_directories(lib / "空调");  // two characters, six bytes
        std::filesystem::create_directories(lib / "空调系统");
        Spit(lib / "loose.xml", "a file, not a group");
    }
    std::filesystem::path Folder() const { return folder_.path(); }

    // Runs the loader; `act` plays the user.
    std::unique_ptr<TFrmLoadTemplate> Run(const std::function<void(TFrmLoadTemplate&)>& act,
                                          int* result = nullptr) {
        // The form outlives the run and is returned, so the caller can still ask it for LoadedFile
        // and TakeDocument.
        auto form = std::make_unique<TFrmLoadTemplate>(Folder(), Relation());
        // The runner stands in for the user while Execute runs: it lets `act` press the buttons
        // and then hands back the dialog's result. The cast is unchecked, so no other kind of
        // dialog may be run here.
        ScopedDialogRunner runner([&](QDialog& d) {
            act(static_cast<TFrmLoadTemplate&>(d));
            return d.result();
        });
        const int r = form->Execute();
        if (result) *result = r;
        return form;
    }

    // Records the message boxes instead of showing them. Tests read dialogs.shown to see that a
    // message came, or that none did.
    platform::ui::ScopedScriptedDialogs dialogs_;

private:
    TempFolder folder_;
};

TEST_F(TemplateLibrary, ListsGroupsLongerThanTwoCharactersAndTheirXmlFiles) {
    // Office was created before Lab, so the expected order also shows that the groups are sorted.
    // "AB", "X" and "空调" are too short, and loose.xml is not a folder.
    EXPECT_EQ(TemplateGroups(Folder()), (Names{"Lab", "Office", "空调系统"}));
    Names captions, files;
    for (const TemplateEntry& e : TemplatesOfGroup(Folder(), "Office")) {
        captions.push_back(e.caption);
        files.push_back(e.fileName);
    }
    // The caption drops the ending, while the file name keeps it as it is on disk. notes.txt and
    // the folder sub.xml do not appear.
    EXPECT_EQ(captions, (Names{"Fan Coil", "VAV Reheat"}));
    EXPECT_EQ(files, (Names{"Fan Coil.XML", "VAV Reheat.xml"}));
    EXPECT_TRUE(TemplatesOfGroup(Folder(), "空调系统").empty());

    TempFolder empty;
    EXPECT_TRUE(TemplateGroups(empty.path()).empty());  // no Template folder
}

TEST_F(TemplateLibrary, TheWindowShowsTheFirstGroupAndFollowsTheTree) {
    // The form is not executed here: its constructor alone must fill the tree, make the first
    // group current and list that group's files.
    TFrmLoadTemplate form(Folder(), Relation());
    ASSERT_EQ(form.TVTemplate->topLevelItemCount(), 3);
    EXPECT_EQ(form.TVTemplate->topLevelItem(2)->text(0).toStdString(), "空调系统");
    EXPECT_EQ(form.TVTemplate->currentItem()->text(0).toStdString(), "Lab");
    ASSERT_EQ(form.LoadTemplate->count(), 2);
    EXPECT_EQ(form.LoadTemplate->item(0)->text().toStdString(), "Broken");
    form.TVTemplate->setCurrentItem(form.TVTemplate->topLevelItem(1));
    ASSERT_EQ(form.LoadTemplate->count(), 2);
    EXPECT_EQ(form.LoadTemplate->item(1)->text().toStdString(), "VAV Reheat");
}

TEST_F(TemplateLibrary, LoadReadsTheChosenGroupsFileAndKeepsTheCurrentFolder) {
    // Taken before the first load and compared after each of the two, because the loader must work
    // with full paths and leave the process's current folder alone.
    const std::filesystem::path cwd = std::filesystem::current_path();
    int result = 0;
    auto form = Run(
        [](TFrmLoadTemplate& f) {
            f.TVTemplate->setCurrentItem(f.TVTemplate->topLevelItem(1));  // Office
            f.LoadTemplate->setCurrentRow(1);                             // VAV Reheat
            f.Button1->click();
        },
        &result);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(form->LoadedFile(), Folder() / "Template" / "Office" / "VAV Reheat.xml");
    // Hands the document over to the caller, who owns it from here on.
    std::unique_ptr<TGraphDocument> doc = form->TakeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ScheduleTypeOf(*doc), "office-vav");
    EXPECT_TRUE(dialogs_.dialogs.shown.empty());
    EXPECT_EQ(std::filesystem::current_path(), cwd);

    // The same through the main window's entry point, by double click, with
    // an upper-case ending.
    ScopedDialogRunner runner([](QDialog& d) {
        auto& f = static_cast<TFrmLoadTemplate&>(d);
        f.TVTemplate->setCurrentItem(f.TVTemplate->topLevelItem(1));
        f.LoadTemplate->setCurrentRow(0);
        // Emits the signal directly instead of simulating mouse events, so it reaches whatever the
        // form has connected to it.
        emit f.LoadTemplate->itemDoubleClicked(f.LoadTemplate->item(0));
        return d.result();
    });
    std::unique_ptr<TGraphDocument> fcu = RunLoadTemplate(Folder(), Relation());
    ASSERT_NE(fcu, nullptr);
    EXPECT_EQ(ScheduleTypeOf(*fcu), "office-fcu");
    EXPECT_EQ(std::filesystem::current_path(), cwd);
}

// What the reader leaves out of a template (a component of a kind the editor
// cannot draw) is lost on the next save: the load tells the user.
TEST_F(TemplateLibrary, LoadShowsWhatTheReaderLeftOut) {
    // Spit creates the "Odds" folder too. This has to happen before RunLoadTemplate, whose form
    // lists the groups. The file is well-formed and its only component is of a kind that cannot be
    // drawn.
    Spit(Folder() / "Template" / "Odds" / "Odd.xml",
         "<EnergyPlusRoot><Components><Component Type='THeatExchanger_Plate'><Left>0</Left>"
         "<Top>0</Top><LR>1</LR></Component></Components></EnergyPlusRoot>");
    ScopedDialogRunner runner([](QDialog& d) {
        auto& f = static_cast<TFrmLoadTemplate&>(d);
        // Finds the group by its caption because the new folder shifts the rows of the sorted
        // tree: "Odds" now sits between "Lab" and "Office".
        for (int i = 0; i < f.TVTemplate->topLevelItemCount(); ++i)
            if (f.TVTemplate->topLevelItem(i)->text(0) == "Odds")
                f.TVTemplate->setCurrentItem(f.TVTemplate->topLevelItem(i));
        f.LoadTemplate->setCurrentRow(0);
        f.Button1->click();
        return d.result();
    });
    std::unique_ptr<TGraphDocument> doc = RunLoadTemplate(Folder(), Relation());
    ASSERT_NE(doc, nullptr);
    // The load succeeds with an empty drawing; the component left out shows only in the one
    // message, which must name its type.
    EXPECT_EQ(doc->Objects.Count(), 0);
    ASSERT_EQ(dialogs_.dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs_.dialogs.shown[0].text.find("THeatExchanger_Plate"), std::string::npos);
}

TEST_F(TemplateLibrary, LoadWithNothingSelectedDoesNothing) {
    int result = 0;
    auto form = Run(
        [](TFrmLoadTemplate& f) {
            // In Qt setCurrentRow also selects the row, and clearSelection then leaves it current.
            // The Load button must go by the selection, so it does nothing here.
            f.LoadTemplate->setCurrentRow(1);  // current, but not selected
            f.LoadTemplate->clearSelection();
            f.Button1->click();
            EXPECT_NE(f.result(), QDialog::Accepted);
            // The dialog is still open after the ignored Load, so the script has to leave it by
            // Cancel.
            f.Button2->click();
        },
        &result);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(form->TakeDocument(), nullptr);
    EXPECT_TRUE(dialogs_.dialogs.shown.empty());
}

TEST_F(TemplateLibrary, AnInvalidFileIsReportedAndTheDialogStaysOpen) {
    // The title and the message are compared as English text, so the language is fixed for this
    // test.
    ScopedLanguage english(platform::ui::Language::English);
    int result = 0;
    auto form = Run(
        [](TFrmLoadTemplate& f) {
            // Needs no group chosen first: Lab is the first group and is current when the form
            // opens.
            f.LoadTemplate->setCurrentRow(0);  // Lab / Broken
            f.Button1->click();
            EXPECT_NE(f.result(), QDialog::Accepted);
            EXPECT_EQ(f.windowTitle().toStdString(), "Load Template");
            f.Button2->click();
        },
        &result);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(form->TakeDocument(), nullptr);
    ASSERT_EQ(dialogs_.dialogs.shown.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; what follows
    // the first line of the message is left open.
    EXPECT_EQ(dialogs_.dialogs.shown[0].text.rfind("This is not a valid E+ File\n", 0), 0u);
}

// The shipped library's long names ("5ZoneWaterLoopHeatPump",
// "HeatPumpWaterToAirEquationFit") are shown whole, in both lists.
TEST(TemplateLoaderLists, AreAsWideAsTheirNames) {
    TempFolder folder;
    const std::filesystem::path lib = folder / "Template";
    WriteProject(lib / "HeatPumpWaterToAirEquationFit" / "WaterToAirHeatPumpsGroundLoop.xml", "a");
    WriteProject(lib / "5ZoneWaterLoopHeatPump" / "WaterToAirHeatPumpsBoilerChillerLoop.xml", "b");
    // Sorted first, this group is current when the form opens, and its only file has the shortest
    // name. A list sized for the first group alone would be too narrow for the other two.
    WriteProject(lib / "5ZoneAirCooled" / "VAV.xml", "c");
    TFrmLoadTemplate form(folder.path(), Relation());
    // The widgets get their real sizes only when the window is shown, so the widths are measured
    // after this.
    form.show();
    ASSERT_EQ(form.TVTemplate->topLevelItemCount(), 3);
    // QTreeView makes sizeHintForColumn protected, while the base class QAbstractItemView has it
    // public; hence the call through a base reference.
    const QAbstractItemView& tree = *form.TVTemplate;
    // The viewport is the area left for the text, without the frame and scroll bars.
    EXPECT_GE(form.TVTemplate->viewport()->width(), tree.sizeHintForColumn(0));
    for (int i = 0; i < 3; ++i) {  // the list fits the names of every group, not just the first
        form.TVTemplate->setCurrentItem(form.TVTemplate->topLevelItem(i));
        ASSERT_EQ(form.LoadTemplate->count(), 1);
        EXPECT_GE(form.LoadTemplate->viewport()->width(), form.LoadTemplate->sizeHintForColumn(0))
            << form.LoadTemplate->item(0)->text().toStdString();
    }
}

TEST_F(TemplateLibrary, CaptionsInBothLanguages) {
    struct Want {
        platform::ui::Language language;
        const char *title, *label, *load, *cancel;
    };
    const Want wants[] = {
        {platform::ui::Language::English, "Load Template", "Please Select The Template:", "Load",
         "Cancel"},
        {platform::ui::Language::Chinese, "加载模版", "请选择要加载的模版:", "加载", "取消"},
    };
    for (const Want& w : wants) {
        // Set before the form is built and, being declared first, restored only after the form is
        // gone.
        ScopedLanguage language(w.language);
        TFrmLoadTemplate form(Folder(), Relation());
        // Called by hand because the form is not executed here.
        form.FormShow();
        EXPECT_EQ(form.windowTitle().toStdString(), w.title);
        EXPECT_EQ(form.Label1->text().toStdString(), w.label);
        EXPECT_EQ(form.Button1->text().toStdString(), w.load);
        EXPECT_EQ(form.Button2->text().toStdString(), w.cancel);
    }
}

}  // namespace
}  // namespace plenarium::dialogs
