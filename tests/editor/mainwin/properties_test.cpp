// Properties on every registered class, the way a user opens it: a drawn
// component selected on the canvas and Enter (the canvas's double-click), a
// non-drawn object chosen in the system data list and its row double-clicked.
// Each opens its own registered form, and OK on it changes nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <unordered_set>

#include "editor/canvas/graph_canvas.h"
#include "editor/core/registry.h"
#include "editor/dialogs/editor_dialogs.h"
#include "editor/dialogs/system_data_list.h"
#include "editor/dialogs/system_data_list_window.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/property_form.h"
#include "editor/forms/forms.h"
#include "editor/mainwin/main_form.h"
#include "editor/mainwin/start_windows.h"
#include "editor/mainwin/tabulon_member_grid.h"
#include "editor/model/nocase.h"
#include "mainwin_fixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"

using namespace plenarium;
using namespace plenarium::testing;

namespace {

// Records everything shown; a question is answered Yes (store what the form
// shows).
class YesDialogs : public platform::ui::ScriptedDialogs {
public:
    platform::ui::Answer AskYesNo(const std::string& text, const std::string& title,
                                  platform::ui::Answer preferred) override {
        shown.push_back(
            {"yesno", text, title, platform::ui::MessageKind::Information, {}, {}, preferred});
        return platform::ui::Answer::Yes;
    }
};

// What OK must leave as it was: every property, the caption, the zone list
// and the node names of the ports.
std::vector<std::string> StateOf(const TGraphNode& node) {
    std::vector<std::string> s{"caption " + node.Text};
    if (const TDeviceData* d = node.Data()) {
        const std::vector<PropInfo>& props = PropList(*d);
        for (int i = 0; i < PropCount(*d); ++i)
            s.push_back(props[static_cast<size_t>(i)].name + " " + d->PropAt(i));
        for (const std::string& zone : d->ZoneNames) s.push_back("zone " + zone);
    }
    for (const TNode& p : node.Inlets) s.push_back("inlet " + node.PortNodeName(p));
    for (const TNode& p : node.Outlets) s.push_back("outlet " + node.PortNodeName(p));
    return s;
}

// The entries of `after` that differ from `before`, as "before -> after",
// but for the properties that take the text of another control of the form
// (a mirror makes its pair equal on OK).
std::vector<std::string> Changes(const std::vector<std::string>& before,
                                 const std::vector<std::string>& after,
                                 const forms::FormDescription* form) {
    std::unordered_set<std::string, NoCaseHash, NoCaseEqual> mirrored;
    if (form)
        for (const forms::FieldSpec& f : form->fields)
            mirrored.insert(f.mirrors.begin(), f.mirrors.end());
    std::vector<std::string> out;
    for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        const std::string b = i < before.size() ? before[i] : "(none)";
        const std::string a = i < after.size() ? after[i] : "(none)";
        if (a != b && !mirrored.count(b.substr(0, b.find(' ')))) out.push_back(b + " -> " + a);
    }
    return out;
}

std::vector<std::string> StateOf(const TSystemData& obj) {
    std::vector<std::string> s;
    for (int i = 0; i < PropCount(obj); ++i) s.push_back(obj.PropAt(i));
    s.push_back("|");
    s.insert(s.end(), obj.Cells.begin(), obj.Cells.end());
    return s;
}

// The system data list's entry whose objects are of `cls`.
std::string EntryOf(std::string_view cls) {
    for (const dialogs::SystemDataCategory& c : dialogs::SystemDataCategories()) {
        if (c.children.empty() && dialogs::CategoryClassName(c.text) == cls)
            return std::string(c.text);
        for (std::string_view child : c.children)
            if (dialogs::CategoryClassName(child) == cls) return std::string(child);
    }
    return {};
}

class PropertiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui::SetLanguage(platform::ui::Language::English);
        folder.CopyWorkbooks();  // no config.xml: an untitled drawing
        windows = CreateEditorWindows(folder.Path());
        ASSERT_TRUE(windows);
        forms::RegisterAllForms();
        lists = dialogs::CreateEditorDialogs(*windows);
        main().OnEditProperties = forms::EditProperties;
        main().show();
        dialogs.shown.clear();
    }
    void TearDown() override {
        lists.FrmSystemDataList.reset();
        windows.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UnregisterMemberGrid();
    }
    TMainForm& main() { return *windows->MainForm; }

    // The forms opened by `open`, each accepted at once.
    std::vector<const forms::FormDescription*> OpenAndAccept(const std::function<void()>& open) {
        std::vector<const forms::FormDescription*> opened;
        forms::ScopedModalRunner runner([&](forms::TPropertyForm& form) {
            opened.push_back(&form.Description());
            return static_cast<int>(QDialog::Accepted);
        });
        open();
        return opened;
    }
    // Errors shown while the form opened or stored (the field checks' own
    // warnings about empty defaults are the forms' business).
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& s : dialogs.shown)
            if (s.kind == "message" && s.messageKind == platform::ui::MessageKind::Error)
                out.push_back(s.text);
        return out;
    }

    // Opens `cls`'s object through `open`: its own registered form opens,
    // shows no error, and OK leaves `state` as it was. True when one opened.
    bool OpensItsOwnFormAndOkKeeps(const RegisteredClass& cls, const std::function<void()>& open,
                                   const std::function<std::vector<std::string>()>& state) {
        const std::vector<std::string> before = state();
        dialogs.shown.clear();
        const std::vector<const forms::FormDescription*> forms = OpenAndAccept(open);
        EXPECT_EQ(Errors(), std::vector<std::string>{});
        EXPECT_EQ(forms.size(), 1u) << "no form opened";
        if (forms.size() != 1) return false;
        EXPECT_TRUE(SameTextAscii(forms[0]->formClass, cls.form)) << forms[0]->formClass;
        EXPECT_EQ(Changes(before, state(), forms[0]), std::vector<std::string>{})
            << "OK changed what the form showed";
        return true;
    }

    TempProgramFolder folder{"properties"};
    ScopedStore store;
    YesDialogs dialogs;
    struct Installed {
        explicit Installed(platform::ui::Dialogs* d) : previous(platform::ui::InstallDialogs(d)) {}
        ~Installed() { platform::ui::InstallDialogs(previous); }
        platform::ui::Dialogs* previous;
    } installed{&dialogs};
    std::optional<EditorWindows> windows;
    dialogs::EditorDialogs lists;
};

// Each object is opened twice: as new, and holding a value of its own in
// every property, as a project file may give it.
constexpr bool kLoaded[] = {false, true};

void GiveEveryPropertyAValue(TDataObject& data) {
    for (int i = 0; i < PropCount(data); ++i) data.SetPropAt(i, "7" + std::to_string(i));
}

TEST_F(PropertiesTest, EveryDrawnClassOpensItsOwnFormAndOkKeepsIt) {
    TGraphCanvas& canvas = main().Canvas();
    int opened = 0;
    for (const RegisteredClass* cls : Registry().Classes()) {
        // Placeholder classes never join a drawing, so nothing selects them.
        if (cls->kind != RegKind::Node && cls->kind != RegKind::Connector) continue;
        for (bool loaded : kLoaded) {
            SCOPED_TRACE(std::string(cls->name) + (loaded ? " with values" : " as new"));
            main().Document().ClearSelection();
            TGraphNode* node = canvas.InsertNodeAt({64, 64}, std::string(cls->name));
            ASSERT_NE(node, nullptr);
            ASSERT_TRUE(node->Selected);
            if (TDeviceData* d = node->Data(); d && loaded) {
                GiveEveryPropertyAValue(*d);
                node->SetText(d->Name());
            }
            opened += OpensItsOwnFormAndOkKeeps(
                *cls, [&] { QTest::keyClick(&canvas, Qt::Key_Return); },
                [node] { return StateOf(*node); });
            node->SetState(osDeleting);
        }
    }
    EXPECT_EQ(opened, 2 * 135);  // 145 node classes less the 10 placeholders
}

TEST_F(PropertiesTest, EveryNonDrawnClassOpensItsOwnFormFromTheSystemDataList) {
    TGraphDocument& doc = main().Document();
    dialogs::TFrmSystemDataList& list = *lists.FrmSystemDataList;
    list.SetDocument(doc);
    auto* rows = list.findChild<QListWidget*>("SystemDataList");
    ASSERT_NE(rows, nullptr);
    int opened = 0;
    for (const RegisteredClass* cls : Registry().Classes()) {
        if (cls->kind != RegKind::System) continue;
        const std::string entry = EntryOf(cls->name);
        for (bool loaded : kLoaded) {
            SCOPED_TRACE(std::string(cls->name) + (loaded ? " with values" : " as new"));
            ASSERT_FALSE(entry.empty()) << "no entry of the system data list shows it";
            std::unique_ptr<TSystemData> made = CreateSystemData(cls->name, &doc);
            if (loaded) GiveEveryPropertyAValue(*made);
            made->SetName("Opened " + std::string(cls->name) + (loaded ? " 2" : ""));
            TSystemData* obj = doc.List(*GroupOfClass(cls->name)).Add(std::move(made));
            ASSERT_TRUE(list.SelectEntry(entry));
            int row = -1;
            for (size_t i = 0; i < list.Model().Items().size(); ++i)
                if (list.Model().Items()[i].object == obj) row = static_cast<int>(i);
            ASSERT_GE(row, 0);
            rows->setCurrentRow(row);
            opened += OpensItsOwnFormAndOkKeeps(
                *cls, [&] { list.SystemDataListDblClick(); }, [obj] { return StateOf(*obj); });
        }
    }
    EXPECT_EQ(opened, 2 * 87);
}

// The status bar names the selected component as the canvas does: a name
// given in its form shows there once the form closes, in both languages.
TEST_F(PropertiesTest, TheStatusBarShowsTheNameGivenInTheForm) {
    TGraphCanvas& canvas = main().Canvas();
    for (auto language : {platform::ui::Language::English, platform::ui::Language::Chinese}) {
        platform::ui::SetLanguage(language);
        const std::string renamed =
            language == platform::ui::Language::English ? "Hot Water Boiler" : "Boiler 2";
        main().Document().ClearSelection();
        TGraphNode* node = canvas.InsertNodeAt({64, 64}, "TBoiler_Simple");
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->Selected);
        EXPECT_EQ(main().StatusText(3), node->Text);
        forms::ScopedModalRunner runner([&](forms::TPropertyForm& form) {
            auto* name = form.findChild<QWidget*>(
                QString::fromStdString(std::string(node->Data()->Info().nameProp)));
            if (auto* edit = qobject_cast<QLineEdit*>(name)) edit->setText(renamed.c_str());
            if (auto* combo = qobject_cast<QComboBox*>(name))
                combo->setCurrentText(renamed.c_str());
            return static_cast<int>(QDialog::Accepted);
        });
        QTest::keyClick(&canvas, Qt::Key_Return);
        EXPECT_EQ(node->Text, renamed);
        EXPECT_EQ(main().StatusText(3), renamed);
        node->SetState(osDeleting);
    }
    platform::ui::SetLanguage(platform::ui::Language::English);
}

}  // namespace
