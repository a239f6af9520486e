#pragma once
// A window-free main document, scripted dialogs and a scripted modal runner
// for the form tests; the QApplication comes from the test main.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <string>

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/graph_objects.h"
#include "editor/core/node_factory.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/property_form.h"
#include "editor/forms/forms.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"
#include "support/editor_language.h"
#include "support/window_keys.h"

namespace plenarium::forms::testing {

using plenarium::testing::ScopedLanguage;

class FormsTest : public ::testing::Test {
protected:
    FormsTest() : main_(doc) { RegisterAllForms(); }

    // Runs `script` in place of the modal loop; it answers the result.
    void Script(std::function<int(TPropertyForm&)> script) {
        runner_.reset();
        runner_.emplace(std::move(script));
    }
    TGraphNode* Insert(const std::string& nodeClass) {
        return InsertNodeAt(doc, {32 + 96 * doc.Objects.Count(), 32}, nodeClass);
    }
    std::vector<std::string> Texts() const { return dialogs_.dialogs.Texts(); }
    // Puts `text` into `prop`, runs its exit handler and returns the messages.
    std::vector<std::string> Exit(TPropertyForm& form, const std::string& prop,
                                  const std::string& text) {
        dialogs_.dialogs.shown.clear();
        TPropertyForm::SetTextOf(form.Control(prop), text);
        form.RunExitHandler(form.Control(prop));
        return Texts();
    }
    static const FormDescription& Form(const std::string& name) {
        const FormDescription* d = Forms().Find(name);
        EXPECT_NE(d, nullptr) << name;
        return *d;
    }
    platform::ui::ScriptedDialogs& Dialogs() { return dialogs_.dialogs; }
    // Shows the form, types `text` into field `prop` with the focus in it and
    // presses Enter there, messages before it forgotten; the field.
    QWidget* EnterInField(TPropertyForm& form, const std::string& prop, const std::string& text) {
        form.show();
        QApplication::setActiveWindow(&form);
        QWidget* field = form.Control(prop);
        field->setFocus(Qt::MouseFocusReason);
        TPropertyForm::SetTextOf(field, text);
        Dialogs().shown.clear();
        solwick::testing::SendKey(QApplication::focusWidget(), Qt::Key_Return);
        return field;
    }

    // A field's text on leaving it in a new form of its own, and the message
    // that gives: "" for none, "*" for any one message.
    struct LeavingCase {
        std::string form, field, text, message;
    };
    void ExpectLeaving(const std::vector<LeavingCase>& cases) {
        for (const LeavingCase& c : cases) {
            SCOPED_TRACE(c.form + " " + c.field + " " + c.text);
            TPropertyForm form(Form(c.form), &doc);
            const std::vector<std::string> shown = Exit(form, c.field, c.text);
            if (c.message.empty()) {
                EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown.front());
            } else {
                ASSERT_EQ(shown.size(), 1u);
                if (c.message != "*") {
                    EXPECT_EQ(shown.front(), c.message);
                }
            }
        }
    }
    // The bound messages of the field check, in English.
    static inline const std::string kMin = " must be larger than the minimization ";
    static inline const std::string kMax = " must be smaller than the maximization ";

    TGraphDocument doc;

private:
    ScopedMainDocument main_;
    platform::ui::ScopedScriptedDialogs dialogs_;
    std::optional<ScopedModalRunner> runner_;
};

inline void Type(TPropertyForm& form, const std::string& prop, const std::string& text) {
    QWidget* c = form.Control(prop);
    ASSERT_NE(c, nullptr) << prop;
    TPropertyForm::SetTextOf(c, text);
}

inline std::string TextIn(TPropertyForm& form, const std::string& prop) {
    return TPropertyForm::TextOf(form.Control(prop));
}

}  // namespace plenarium::forms::testing
