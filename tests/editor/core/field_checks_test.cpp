/*
 * Exercises the checks that guard text typed into an editor field: by type and bounds, for
 * double-byte characters, for delimiters in names, and a comparison that ignores letter case and
 * outer blanks. Where messages matter, a test compares both the returned bool and the recorded
 * dialog texts, so a check that refuses correctly but says the wrong thing still fails. Two pieces
 * of state outlive a call: the interface language, which selects the message text, and
 * RequiredFieldMissing in the editor context, which the value check changes for empty text only.
 */
#include "editor/core/field_checks.h"

#include <gtest/gtest.h>

#include "editor/core/editor_context.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"

using namespace plenarium;
using platform::ui::Language;
using platform::ui::ScopedScriptedDialogs;
using platform::ui::SetLanguage;

namespace {

class FieldChecks : public ::testing::Test {
protected:
    // Runs after each test, even one that ended early, so a test that switched to Chinese cannot
    // change the messages a later one expects.
    ~FieldChecks() override { SetLanguage(Language::English); }
};

// Not a sentinel: 0 is also a real bound in some rows. Whether a bound applies is decided by
// checkMin and checkMax alone.
constexpr float kNoBound = 0;

}  // namespace

TEST_F(FieldChecks, CheckFieldValueInBothLanguages) {
    struct Case {
        const char* text;
        const char* type;
        bool checkMin, checkMax;
        // Single precision matters for large integers: 16777219 lies halfway between the floats
        // 16777218 and 16777220 and becomes 16777220, still above a maximum of 16777216, so that
        // row fails.
        float min, max;
        const char* english;  // nullptr: passes silently
        // Must be null exactly when english is, because the expected verdict is taken from the
        // column of the current language.
        const char* chinese;
    } cases[] = {
        // autosize and autocalculate pass whatever the bounds, in any case.
        {"autosize", "Int", true, true, 1, 2, nullptr, nullptr},
        {"AutoSize", "float", true, true, 1, 2, nullptr, nullptr},
        {"AUTOCALCULATE", "alpha", false, false, kNoBound, kNoBound, nullptr, nullptr},
        // integers
        {"2.5", "Int", false, false, kNoBound, kNoBound, "Cap must be integer",
         "Cap必须是整数类型的"},
        {"0x10", "int", false, false, kNoBound, kNoBound, "Cap must be integer",
         "Cap必须是整数类型的"},
        {"2147483648", "INT", false, false, kNoBound, kNoBound, "Cap must be integer",
         "Cap必须是整数类型的"},
        {"+7", "Int", true, true, 7, 7, nullptr, nullptr},
        {"-2147483648", "Int", false, false, kNoBound, kNoBound, nullptr, nullptr},
        // compared in single precision: 16777217 rounds to 16777216
        {"16777217", "Int", false, true, kNoBound, 16777216, nullptr, nullptr},
        {"16777219", "Int", false, true, kNoBound, 16777216,
         "Cap must be smaller than the maximization 16777216", "Cap必须小于上限 16777216"},
        // decimals: "." only, no blanks, nan, inf or hex
        {"1e3", "float", false, true, kNoBound, 1000, nullptr, nullptr},
        {"1e3", "Float", false, true, kNoBound, 999,
         "Cap must be smaller than the maximization 999", "Cap必须小于上限 999"},
        {"1,5", "float", false, false, kNoBound, kNoBound, "Cap must be decimal",
         "Cap必须是小数类型的"},
        {"nan", "float", false, false, kNoBound, kNoBound, "Cap must be decimal",
         "Cap必须是小数类型的"},
        {"inf", "float", false, false, kNoBound, kNoBound, "Cap must be decimal",
         "Cap必须是小数类型的"},
        {"0x10", "float", false, false, kNoBound, kNoBound, "Cap must be decimal",
         "Cap必须是小数类型的"},
        {" 1", "float", false, false, kNoBound, kNoBound, "Cap must be decimal",
         "Cap必须是小数类型的"},
        {"1 0", "float", false, false, kNoBound, kNoBound, "Cap must be decimal",
         "Cap必须是小数类型的"},
        // inclusive bounds, printed as the single-precision bound widened
        {"0", "float", true, false, 0, kNoBound, nullptr, nullptr},
        {"-0.001", "float", true, false, 0, kNoBound, "Cap must be larger than the minimization 0",
         "Cap必须大于下限 0"},
        {"0.1", "float", true, false, 0.1f, kNoBound, nullptr, nullptr},
        {"0.05", "float", true, false, 0.1f, kNoBound,
         "Cap must be larger than the minimization 0.100000001490116",
         "Cap必须大于下限 0.100000001490116"},
        // below Min: Max is not tested
        {"-5", "float", true, true, 0, -10, "Cap must be larger than the minimization 0",
         "Cap必须大于下限 0"},
        // other types read no number: the value under test is 0
        {"abc", "alpha", true, false, 0, kNoBound, nullptr, nullptr},
        {"abc", "", true, false, 1, kNoBound, "Cap must be larger than the minimization 1",
         "Cap必须大于下限 1"},
        // double-byte characters fail first, also beside "autosize" and without a type
        {"autosize中", "Int", false, false, kNoBound, kNoBound, "Chinese characters is not allowed",
         "不允许输入汉字"},
        {"é", "", false, false, kNoBound, kNoBound, "Chinese characters is not allowed",
         "不允许输入汉字"},
        // delimiters of the simulation input in a text field
        {"a,b", "alpha", false, false, kNoBound, kNoBound,
         "Cap must not contain \",\", \";\" or \"!\"", "Cap不能包含\",\"、\";\"或\"!\""},
        {"a;b", "", false, false, kNoBound, kNoBound, "Cap must not contain \",\", \";\" or \"!\"",
         "Cap不能包含\",\"、\";\"或\"!\""},
        {"a!", "alpha", false, false, kNoBound, kNoBound,
         "Cap must not contain \",\", \";\" or \"!\"", "Cap不能包含\",\"、\";\"或\"!\""},
    };
    for (Language lang : {Language::English, Language::Chinese}) {
        SetLanguage(lang);
        for (const Case& c : cases) {
            // A fresh recorder for each row; a shared one would carry the messages of earlier rows
            // into the comparison below.
            ScopedScriptedDialogs scripted;
            // The third argument marks the field as required. It is fixed here because no row has
            // an empty text, the case in which it counts.
            bool ok =
                CheckFieldValue(c.text, c.type, true, c.checkMin, c.checkMax, c.min, c.max, "Cap");
            const char* expected = lang == Language::English ? c.english : c.chinese;
            EXPECT_EQ(ok, expected == nullptr) << c.text << " " << c.type;
            std::vector<std::string> shown;
            if (expected) shown.push_back(expected);
            // Comparing the whole list also proves that a passing row shows nothing and a failing
            // row shows one message, not a second for its bounds.
            EXPECT_EQ(scripted.dialogs.Texts(), shown) << c.text << " " << c.type;
        }
    }
}

TEST_F(FieldChecks, EmptyFieldSetsRequiredFieldMissingSilently) {
    ScopedScriptedDialogs scripted;
    // Start from false, so that the true expected below can only come from the call.
    Editor().RequiredFieldMissing = false;
    // Empty text is accepted before type and bounds are looked at: read as 0, it would fall below
    // the minimum of 1.
    EXPECT_TRUE(CheckFieldValue("", "Int", true, true, true, 1, 2, "Cap"));
    EXPECT_TRUE(Editor().RequiredFieldMissing);
    EXPECT_TRUE(CheckFieldValue("5", "alpha", false, false, false, 0, 0, "Cap"));
    EXPECT_TRUE(Editor().RequiredFieldMissing);  // a non-empty text leaves it
    // A refused value leaves the flag alone too.
    EXPECT_FALSE(CheckFieldValue("x", "Int", false, false, false, 0, 0, "Cap"));
    EXPECT_TRUE(Editor().RequiredFieldMissing);
    // The flag reflects the latest empty field; it does not accumulate over calls.
    EXPECT_TRUE(CheckFieldValue("", "Int", false, false, false, 0, 0, "Cap"));
    EXPECT_FALSE(Editor().RequiredFieldMissing);  // an empty optional field clears it
    EXPECT_EQ(scripted.dialogs.Texts(), std::vector<std::string>{"Cap must be integer"});
}

TEST_F(FieldChecks, NoChineseAndNameDelimiters) {
    ScopedScriptedDialogs scripted;
    EXPECT_TRUE(CheckNoChinese(""));
    // The exclamation mark passes here, since delimiters are the concern of CheckNameDelimiters
    // alone.
    EXPECT_TRUE(CheckNoChinese("Boiler 1!"));
    EXPECT_FALSE(CheckNoChinese("锅炉1"));
    EXPECT_TRUE(CheckNameDelimiters("Boiler_1 (main)"));
    EXPECT_FALSE(CheckNameDelimiters("B1,B2"));
    SetLanguage(Language::Chinese);
    EXPECT_FALSE(CheckNoChinese("Boiler锅炉"));
    EXPECT_FALSE(CheckNameDelimiters("B1;"));
    // One text for each of the four refusals, in call order: two from before the language switch,
    // two from after it.
    EXPECT_EQ(scripted.dialogs.Texts(),
              (std::vector<std::string>{"Chinese characters is not allowed",
                                        "The Name Can Not Contain \",\", \";\" or \"!\"",
                                        "不允许输入汉字", "名称不能包含\",\"、\";\"或\"!\""}));
}

TEST_F(FieldChecks, SameTextTrimmed) {
    EXPECT_TRUE(SameTextTrimmed("  Coil:Heating:Water \t", "COIL:HEATING:WATER"));
    EXPECT_TRUE(SameTextTrimmed("\r\n", ""));
    EXPECT_FALSE(SameTextTrimmed("Fan:OnOff", "Fan:OnOfg"));
    // A proper prefix is not a match.
    EXPECT_FALSE(SameTextTrimmed("Fan:OnOff", "Fan:OnOf"));
    // Only blanks at the ends are dropped; an inner one still counts.
    EXPECT_FALSE(SameTextTrimmed("Fan: OnOff", "Fan:OnOff"));
}
