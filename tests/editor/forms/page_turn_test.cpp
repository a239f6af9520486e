// Turning a page by a click on its tab enters no field of the new page: the
// focus goes to the tab bar, so no check runs for a field the user never
// entered, and Cancel then closes the form while OK stores it.
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "editor/core/registry.h"
#include "editor/model/data_objects.h"
#include "editor/model/nocase.h"
#include "forms_fixture.h"
#include "support/window_keys.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Answer;

class PageTurnTest : public FormsTest {
protected:
    // The model class a form edits: a drawn node's or a non-drawn object's.
    static const RegisteredClass* EditedClass(const FormDescription& d) {
        for (const RegisteredClass* cls : Registry().Classes())
            if ((cls->kind == RegKind::Node || cls->kind == RegKind::System) &&
                SameTextAscii(cls->form, d.formClass))
                return cls;
        return nullptr;
    }

    // Opens a new object of `cls` in form `d` through its driver, `script`
    // playing the user; the messages shown after the script (the OK pass).
    std::vector<std::string> Edit(const FormDescription& d, const RegisteredClass& cls,
                                  std::function<int(TPropertyForm&)> script) {
        Dialogs().answers = {Answer::Yes};  // "Required Data is Not Completed,Save?"
        size_t during = 0;
        Script([&](TPropertyForm& form) {
            form.show();
            QApplication::setActiveWindow(&form);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            Dialogs().shown.clear();
            const int result = script(form);
            during = Texts().size();
            return result;
        });
        if (cls.kind == RegKind::Node) {
            TGraphNode* node = Insert(std::string(cls.name));
            doc.Modified = false;
            EditDeviceData(d.formClass, *node);
        } else {
            std::unique_ptr<TSystemData> data = CreateSystemData(std::string(cls.name), &doc);
            doc.Modified = false;
            EditSystemData(d.formClass, *data, true);
        }
        Dialogs().answers.clear();
        const std::vector<std::string> all = Texts();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(during, all.size())), all.end()};
    }

    // Puts the focus in the first field of the shown page whose check its
    // text passes, as a click into it does; false when there is none.
    bool FocusAFieldThatPasses(TPropertyForm& form) {
        const int page = form.Pages()->currentIndex();
        for (const FieldSpec& f : form.Description().fields) {
            QWidget* c = form.Control(f.prop);
            if (f.page != page || !c || !c->isEnabled() || !c->isVisible() ||
                !(c->focusPolicy() & Qt::ClickFocus) || f.check.kind == CheckKind::Custom)
                continue;
            Dialogs().shown.clear();
            if (!RunFieldCheck(f.check, TPropertyForm::TextOf(c), f.prop, &doc) ||
                !Dialogs().shown.empty())
                continue;
            c->setFocus(Qt::MouseFocusReason);
            return QApplication::focusWidget() == c;
        }
        return false;
    }

    // Scrolls the tab bar, by its arrow buttons, until tab `i` is in view.
    static QPoint TabInView(QTabBar& tabs, int i) {
        for (int step = 0; step < tabs.count(); ++step) {
            const QPoint at = tabs.tabRect(i).center();
            if (tabs.rect().contains(at) && !tabs.childAt(at)) return at;
            for (QToolButton* arrow : tabs.findChildren<QToolButton*>())
                if (arrow->isVisible() && arrow->isEnabled() &&
                    arrow->arrowType() == (at.x() < 0 ? Qt::LeftArrow : Qt::RightArrow))
                    QTest::mouseClick(arrow, Qt::LeftButton);
        }
        return tabs.tabRect(i).center();
    }

    // Clicks every other page's tab in turn; each turn shows no message and
    // leaves the focus out of the fields.
    void TurnEveryPage(TPropertyForm& form) {
        QTabBar* tabs = form.Pages()->tabBar();
        const int open = form.Pages()->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == open) continue;
            SCOPED_TRACE("page " + std::to_string(i));
            const QPoint at = TabInView(*tabs, i);
            ASSERT_TRUE(tabs->rect().contains(at) && !tabs->childAt(at));
            QTest::mouseClick(tabs, Qt::LeftButton, {}, at);
            EXPECT_EQ(Texts(), std::vector<std::string>{});
            EXPECT_EQ(form.Pages()->currentIndex(), i);
            EXPECT_FALSE(form.FocusInField());
        }
    }
};

// Every form of pages, from a field of its open page that passes: a click on
// each other tab checks nothing more; Cancel then closes without a word and
// stores nothing, OK closes and stores with the messages of its own pass, as
// OK on the unturned form gives them.
TEST_F(PageTurnTest, EveryPagedFormTurnsByTabThenCancelClosesAndOkStores) {
    int forms = 0;
    for (const FormDescription* d : Forms().All()) {
        if (d->pages.size() < 2) continue;
        const RegisteredClass* cls = EditedClass(*d);
        if (!cls) continue;
        SCOPED_TRACE(d->formClass);
        ++forms;
        const std::vector<std::string> unturned = Edit(*d, *cls, [](TPropertyForm& form) {
            QTest::mouseClick(form.OkButton(), Qt::LeftButton);
            EXPECT_FALSE(form.isVisible());
            return form.result();
        });
        EXPECT_TRUE(doc.Modified);

        for (bool ok : {false, true}) {
            SCOPED_TRACE(ok ? "OK" : "Cancel");
            const std::vector<std::string> after = Edit(*d, *cls, [&](TPropertyForm& form) {
                FocusAFieldThatPasses(form);
                Dialogs().shown.clear();
                TurnEveryPage(form);
                QTest::mouseClick(ok ? form.OkButton() : form.CancelButton(), Qt::LeftButton);
                EXPECT_EQ(Texts(), std::vector<std::string>{});
                EXPECT_FALSE(form.isVisible());
                return form.result();
            });
            EXPECT_EQ(doc.Modified, ok);
            EXPECT_EQ(after, ok ? unturned : std::vector<std::string>{});
        }
    }
    EXPECT_GT(forms, 100);
}

// The two empirical DX forms whose page starts with a field of a legacy
// empty-text check, that field empty: a value typed on another page, the
// tab of the field's page clicked, then Cancel closes and OK stores.
TEST_F(PageTurnTest, ALegacyFieldOfTheNewPageIsNotEntered) {
    const struct {
        std::string form, node, typed, text, legacy;
    } cases[] = {
        {"TFrmCOIL_DX_MultiMode_CoolingEmpirical", "TCoil_DX_MultiMode_CoolingEmpirical",
         "CoilName", "Typed1", "NormalModeStage1CoilPerformanceObjectType"},
        {"TFrmCoilPerformance_DX_CoolingBypassFactorEmpirical",
         "TCoilPerformance_DX_CoolingBypassFactorEmpirical", "FractionofAirFlowBypassedAroundCoil",
         "0.25", "CoilPerformanceSpecificationName"},
    };
    for (const auto& c : cases) {
        auto& d = const_cast<FormDescription&>(Form(c.form));
        const int typedPage = FieldNamed(d, c.typed).page;
        const int legacyPage = FieldNamed(d, c.legacy).page;
        ASSERT_NE(typedPage, legacyPage);
        for (bool ok : {false, true}) {
            SCOPED_TRACE(c.form + (ok ? " OK" : " Cancel"));
            TGraphNode* node = Insert(c.node);
            node->Data()->SetProp(c.legacy, "");
            const std::string before = node->Data()->GetProp(c.typed);
            Script([&](TPropertyForm& form) {
                form.show();
                QApplication::setActiveWindow(&form);
                EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
                QTabBar* tabs = form.Pages()->tabBar();
                if (form.Pages()->currentIndex() != typedPage)
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(typedPage).center());
                form.Control(c.typed)->setFocus(Qt::MouseFocusReason);
                Type(form, c.typed, c.text);
                Dialogs().shown.clear();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(legacyPage).center());
                EXPECT_EQ(form.Pages()->currentIndex(), legacyPage);
                EXPECT_NE(QApplication::focusWidget(), form.Control(c.legacy));
                QTest::mouseClick(ok ? form.OkButton() : form.CancelButton(), Qt::LeftButton);
                EXPECT_EQ(Texts(), std::vector<std::string>{});
                EXPECT_FALSE(form.isVisible());
                return form.result();
            });
            Dialogs().shown.clear();
            Dialogs().answers = {Answer::Yes};  // a required field left empty
            EditDeviceData(c.form, *node);
            Dialogs().answers.clear();
            EXPECT_EQ(node->Data()->GetProp(c.typed), ok ? c.text : before);
            // Cancel says nothing; OK's own pass may speak, and stores all the same.
            if (!ok) {
                EXPECT_EQ(Texts(), std::vector<std::string>{});
            }
        }
    }
}

// Ctrl+Tab in a field turns the page as the click does: the field left is
// checked where it stands, a failing one keeps its page and the focus.
TEST_F(PageTurnTest, CtrlTabLeavesTheFieldForTheTabBar) {
    for (const std::string text : {"0.6", "0.4"}) {
        SCOPED_TRACE(text);
        TPropertyForm form(Form("TFrmZoneHVAC_PackagedTerminalHeatPump_FanCon"), &doc);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QWidget* field = form.Control("CoolingRatedSensibleHeatRatio");
        const int page = FieldNamed(const_cast<FormDescription&>(form.Description()),
                                    "CoolingRatedSensibleHeatRatio")
                             .page;
        ASSERT_LT(page + 1, form.Pages()->count());
        form.Pages()->setCurrentIndex(page);
        field->setFocus(Qt::MouseFocusReason);
        Type(form, "CoolingRatedSensibleHeatRatio", text);
        Dialogs().shown.clear();
        QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
        if (text == "0.6") {
            EXPECT_TRUE(Texts().empty());
            EXPECT_EQ(form.Pages()->currentIndex(), page + 1);
            EXPECT_EQ(QApplication::focusWidget(), form.Pages()->tabBar());
        } else {
            EXPECT_EQ(Texts().size(), 1u);
            EXPECT_EQ(form.Pages()->currentIndex(), page);
            EXPECT_EQ(QApplication::focusWidget(), field);
        }
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
