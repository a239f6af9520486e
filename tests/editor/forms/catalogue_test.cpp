// Every registered form description against its data class: each published
// property has exactly one control (names compared ignoring case), every
// field edits a published property, and each form opens in both languages.
#include <QAbstractItemView>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <iostream>
#include <set>

#include "editor/core/registry.h"
#include "editor/model/nocase.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

// Value-carrying and other widgets directly on the form's panels and pages.
std::vector<QWidget*> AreaWidgets(const QWidget& form) {
    std::vector<QWidget*> out;
    auto add = [&out](const QObject* parent) {
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o)) out.push_back(w);
    };
    for (QObject* o : form.children()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
            for (int i = 0; i < tabs->count(); ++i) add(TPropertyForm::Area(tabs->widget(i)));
        } else if (auto* w = qobject_cast<QWidget*>(o);
                   w && TPropertyForm::Area(w)->objectName().startsWith("Panel")) {
            add(TPropertyForm::Area(w));
        }
    }
    return out;
}

// The node class or system class whose form this is.
const RegisteredClass* ModelOf(const FormDescription& d) {
    for (const RegisteredClass* c : Registry().Classes())
        if (c->IsModel() && SameTextAscii(c->form, d.formClass)) return c;
    return nullptr;
}

class CatalogueTest : public FormsTest {};

TEST_F(CatalogueTest, EveryPublishedPropertyHasExactlyOneControl) {
    const auto all = Forms().All();
    ASSERT_FALSE(all.empty());
    for (const FormDescription* d : all) {
        SCOPED_TRACE(d->formClass);
        if (d->dataClass.empty()) continue;  // connector forms are filled by their editors
        const ClassInfo* info = FindClassInfo(d->dataClass);
        ASSERT_NE(info, nullptr) << d->dataClass;
        const RegisteredClass* model = ModelOf(*d);
        ASSERT_NE(model, nullptr) << "no registered class opens " << d->formClass;
        ASSERT_NE(model->Descriptor(), nullptr);
        EXPECT_EQ(model->Descriptor(), info);

        TPropertyForm form(*d, &doc);
        const std::vector<QWidget*> area = AreaWidgets(form);
        std::cout << d->formClass << " (" << d->dataClass << "):";
        for (const PropInfo& p : info->props) {
            int n = 0;
            for (QWidget* w : area)
                if (SameTextAscii(w->objectName().toStdString(), p.name)) ++n;
            EXPECT_EQ(n, 1) << p.name;
            std::cout << ' ' << p.name;
        }
        std::cout << '\n';
        for (const FieldSpec& f : d->fields) {
            if (f.unbound) {
                EXPECT_LT(info->PropIndex(f.prop), 0) << f.prop << " is declared unbound";
            } else {
                EXPECT_GE(info->PropIndex(f.prop), 0) << f.prop;
            }
        }
    }
}

// Drawn classes whose forms are still to come; each family removes its own
// classes as its forms arrive, and the list ends empty.
const std::set<std::string, std::less<>> kFormsToCome = {};

// Every node class that can be drawn opens a form: its form description is
// registered (connectors included, whose editors build their forms from it).
TEST_F(CatalogueTest, EveryDrawableClassFindsItsForm) {
    std::vector<std::string> missing;
    for (const RegisteredClass* c : Registry().Classes()) {
        if (c->kind != RegKind::Node && c->kind != RegKind::Connector) continue;
        const bool found = Forms().Find(c->form) != nullptr;
        const bool pending = kFormsToCome.count(c->name) > 0;
        if (!found && !pending) missing.emplace_back(c->name);
        EXPECT_FALSE(found && pending) << c->name << " has its form now: strike it from the list";
    }
    for (const std::string& m : missing) ADD_FAILURE() << m << " opens no form";
    for (const std::string& name : kFormsToCome) {
        const RegisteredClass* c = Registry().TryFindClass(name);
        EXPECT_TRUE(c && c->IsNode()) << name << " is no drawable class";
    }
}

// A shared value takes its first-declared control's text on OK: typing into
// any other control of it that the user can change must reach that control,
// or the edit would be dropped.
TEST_F(CatalogueTest, EveryEditableControlOfASharedValueReachesItsFirstControl) {
    for (const FormDescription* d : Forms().All()) {
        if (d->dataClass.empty()) continue;
        const ClassInfo* info = FindClassInfo(d->dataClass);
        ASSERT_NE(info, nullptr);
        if (info->slotCount == static_cast<int>(info->props.size())) continue;
        TPropertyForm form(*d, &doc);
        const std::vector<BoundControl> bound = FindBoundControls(form, info->props);
        int marker = 0;
        for (size_t i = 0; i < bound.size(); ++i) {
            const int slot = info->props[bound[i].prop].slot;
            QWidget* first = nullptr;
            for (const BoundControl& b : bound)
                if (!first && info->props[b.prop].slot == slot) first = b.control;
            QWidget* c = bound[i].control;
            if (c == first || !c->isEnabled() || c->isHidden()) continue;
            const std::string text = "typed" + std::to_string(++marker);
            TPropertyForm::SetTextOf(c, text);
            EXPECT_EQ(TPropertyForm::TextOf(first), text)
                << d->formClass << ": " << info->props[bound[i].prop].name << " does not reach "
                << first->objectName().toStdString();
        }
    }
}

TEST_F(CatalogueTest, EveryFormOpensInBothLanguagesWithItsCaption) {
    for (const FormDescription* d : Forms().All()) {
        for (Language lang : {Language::English, Language::Chinese}) {
            SCOPED_TRACE(d->formClass);
            ScopedLanguage l(lang);
            TPropertyForm form(*d, &doc);
            form.show();
            const std::string& expected =
                (d->legacy || lang == Language::Chinese) ? d->captionCn : d->captionEn;
            EXPECT_EQ(form.windowTitle().toStdString(), expected);
            EXPECT_TRUE(form.isVisible());
            if (form.Pages()) {
                EXPECT_EQ(form.Pages()->currentIndex(), d->openPage);
            }
            for (const FieldSpec& f : d->fields) {
                const std::string& label =
                    (d->legacy || lang == Language::Chinese || f.labelEn.empty()) ? f.labelCn
                                                                                  : f.labelEn;
                EXPECT_EQ(form.Label(f.prop)->text().toStdString(), label) << f.prop;
            }
            form.hide();
        }
    }
}

// A combo that takes its value from the list only: the keys the window system
// sends to the focused combo (characters, Backspace, a paste) leave a loaded
// value outside the list as it is, and the arrow keys still pick from the list.
TEST_F(CatalogueTest, EveryListOnlyComboRefusesTypingAndPasting) {
    QGuiApplication::clipboard()->setText("pasted");
    int checked = 0;
    for (const FormDescription* d : Forms().All()) {
        for (const FieldSpec& f : d->fields) {
            if (f.key != KeyMode::Block || f.control != ControlKind::Combo || f.disabled) continue;
            SCOPED_TRACE(d->formClass + " " + f.prop);
            TPropertyForm form(*d, &doc);
            auto* combo = dynamic_cast<TFormCombo*>(form.Control(f.prop));
            ASSERT_NE(combo, nullptr);
            combo->SetItems({"Listed"});
            TPropertyForm::SetTextOf(combo, "Kept");
            if (form.Pages()) form.Pages()->setCurrentIndex(f.page);
            combo->setFocus();  // before showing, so no other field's exit check runs
            form.show();
            QApplication::setActiveWindow(&form);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            QTest::keyClicks(focused, "ab");
            QTest::keyClick(focused, Qt::Key_Backspace);
            QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(TextIn(form, f.prop), "Kept");
            QTest::keyClick(focused, Qt::Key_Down);
            EXPECT_EQ(TextIn(form, f.prop), "Listed");
            form.hide();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// A combo whose list drops down on a key: the first key opens the list and
// every key after it, sent where the window system sends it (the open list),
// still types into the field; Enter closes the list on what was typed.
TEST_F(CatalogueTest, EveryComboThatDropsOnAKeyKeepsTakingTyping) {
    int checked = 0;
    for (const FormDescription* d : Forms().All()) {
        for (const FieldSpec& f : d->fields) {
            if (f.key != KeyMode::DropOnKey && f.key != KeyMode::DropOnKeyNoSort) continue;
            if (f.control == ControlKind::Disabled || f.disabled) continue;
            SCOPED_TRACE(d->formClass + " " + f.prop);
            TPropertyForm form(*d, &doc);
            auto* combo = dynamic_cast<TFormCombo*>(form.Control(f.prop));
            ASSERT_NE(combo, nullptr);
            if (!combo->isEnabled()) continue;  // greyed by the form: its Set button fills it
            combo->OnDropDown = [combo] { combo->SetItems({"Listed"}); };  // a list to show
            if (form.Pages()) form.Pages()->setCurrentIndex(f.page);
            combo->setFocus();  // before showing, so no other field's exit check runs
            form.show();
            QApplication::setActiveWindow(&form);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            for (const char* key : {"z", "q", "9"})
                QTest::keyClicks(QApplication::focusWidget(), key);
            EXPECT_TRUE(combo->view()->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            EXPECT_EQ(TextIn(form, f.prop), "zq");
            // Zones keep the building's order.
            EXPECT_EQ(combo->Sorted, f.list.kind != ListSource::Zones &&
                                         (f.sorted || f.key == KeyMode::DropOnKey));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // keeps what was typed
            EXPECT_FALSE(combo->view()->isVisible());
            EXPECT_EQ(TextIn(form, f.prop), "zq");
            // Input-method text opens the list too, sent to the field or,
            // once the list is open, to the list.
            for (QWidget* target : {static_cast<QWidget*>(combo->lineEdit()),
                                    static_cast<QWidget*>(combo->view())}) {
                QInputMethodEvent commit;
                commit.setCommitString("曲");
                QApplication::sendEvent(target, &commit);
                EXPECT_TRUE(combo->view()->isVisible());
            }
            EXPECT_EQ(TextIn(form, f.prop), "zq曲曲");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(TextIn(form, f.prop), "zq曲曲");
            form.hide();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// A component as inserted, its form opened and left with OK: nothing changes.
// What the form copies from one field into another (a node name, a
// component's name) must already agree in a new node, or a unit whose form
// is never opened writes a chain of nodes that does not join.
TEST_F(CatalogueTest, NewComponentsKeepEveryValueThroughAnUneditedOk) {
    for (const FormDescription* d : Forms().All()) {
        const RegisteredClass* model = ModelOf(*d);
        if (!model || model->kind != RegKind::Node || d->dataClass.empty()) continue;
        SCOPED_TRACE(model->name);
        TGraphNode* node = Insert(std::string(model->name));
        ASSERT_NE(node, nullptr);
        TDataObject& data = *node->Data();
        std::vector<std::string> before;
        for (int i = 0; i < PropCount(data); ++i) before.push_back(data.PropAt(i));
        Script([](TPropertyForm&) { return int(QDialog::Accepted); });
        for (int i = 0; i < 4; ++i) Dialogs().answers.push_back(platform::ui::Answer::Yes);
        EditDeviceData(d->formClass, *node);
        for (int i = 0; i < PropCount(data); ++i)
            EXPECT_EQ(data.PropAt(i), before[i]) << data.Info().props[i].name;
        Dialogs().answers.clear();
    }
}

// Scripted OK: an unedited object keeps every value; a marker typed into
// every control reaches its property.
TEST_F(CatalogueTest, ScriptedOkStoresEveryPropertyAndKeepsUneditedOnes) {
    for (const FormDescription* d : Forms().All()) {
        SCOPED_TRACE(d->formClass);
        if (d->dataClass.empty()) continue;
        const RegisteredClass* model = ModelOf(*d);
        ASSERT_NE(model, nullptr);
        if (model->kind == RegKind::Placeholder) continue;  // never drawn, so never opened
        TGraphNode* node = nullptr;
        TDataObject* data = nullptr;
        if (model->IsNode()) {
            node = Insert(std::string(model->name));
            ASSERT_NE(node, nullptr);
            data = node->Data();
        } else {
            auto obj = CreateSystemData(model->name, &doc);
            const auto group = GroupOfClass(model->name);
            ASSERT_TRUE(group.has_value());
            data = doc.List(*group).Add(std::move(obj));
        }
        auto edit = [&] {
            if (node) {
                EditDeviceData(d->formClass, *node);
            } else {
                EXPECT_TRUE(EditSystemData(d->formClass, static_cast<TSystemData&>(*data), false));
            }
        };
        std::vector<std::string> before;
        for (int i = 0; i < PropCount(*data); ++i) before.push_back(data->PropAt(i));

        // A mirror target that follows its source in property order shows the
        // source's text once the form is filled, and is stored so.
        std::vector<std::string> opened;
        Script([data, &opened](TPropertyForm& form) {
            for (const PropInfo& p : data->Info().props) opened.push_back(TextIn(form, p.name));
            return int(QDialog::Accepted);
        });
        for (int i = 0; i < 4; ++i) Dialogs().answers.push_back(platform::ui::Answer::Yes);
        edit();
        auto mirrored = [d](const std::string& prop) {
            for (const FieldSpec& f : d->fields)
                for (const std::string& m : f.mirrors)
                    if (SameTextAscii(m, prop)) return true;
            return false;
        };
        for (int i = 0; i < PropCount(*data); ++i) {
            const std::string& name = data->Info().props[i].name;
            EXPECT_EQ(data->PropAt(i), mirrored(name) ? opened[i] : before[i]) << name;
        }

        // A mirror may copy a later marker into an earlier field, and a shared
        // value keeps its first name's text (stored last): each property gets
        // what the form shows in the first control of its stored value.
        std::vector<std::string> shown;
        Script([data, &shown](TPropertyForm& form) {
            const auto& props = data->Info().props;
            for (int i = 0; i < PropCount(*data); ++i)
                Type(form, props[i].name, "7" + std::to_string(i));
            for (int i = 0; i < PropCount(*data); ++i) shown.push_back(TextIn(form, props[i].name));
            return int(QDialog::Accepted);
        });
        edit();
        const auto& props = data->Info().props;
        ASSERT_EQ(shown.size(), props.size());
        for (int i = 0; i < PropCount(*data); ++i) {
            int first = 0;
            while (props[first].slot != props[i].slot) ++first;
            EXPECT_EQ(shown[i].substr(0, 1), "7") << props[i].name;
            EXPECT_EQ(data->PropAt(i), shown[first]) << props[i].name;
        }
        if (node) {
            EXPECT_EQ(node->Text, data->Name());
        }
        EXPECT_TRUE(doc.Modified);
        Dialogs().answers.clear();
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
