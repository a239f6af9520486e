// Pump, pipe, plant connection and purchased utility forms: where twins
// differ in their checks, the pump bank's fixed-caption motor check, the
// condensate pump's Chinese buttons and the plant load profile's legacy
// empty-field checks.
#include <QPushButton>
#include <QTabWidget>

#include "editor/core/registry.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Answer;
using platform::ui::Language;

// Drives property forms through the fixture and compares the messages, stored values, button texts
// and list entries that come out. Most tests walk a local table and build a form for each row on
// the fixture's shared document; the empty-field test instead edits an inserted node through a
// scripted dialog. Messages are read from what leaving a field returns or from the fixture's
// record of shown dialogs, which has to be cleared before an action whose output is to be judged
// alone. Where a language is chosen, it is set before the form is built.
class PumpPipeFormsTest : public FormsTest {};

// The field's text on leaving it and the message it gives ("" for none).
struct ExitCase {
    const char* form;
    const char* field;
    const char* text;
    // An initialiser of {} in the table gives an empty string here, which stands for no message.
    std::string message;
};

// Twin forms get the same kind of input in neighbouring rows, so a check added to or lost from
// just one of them shows up. For example, -1 as rated head is refused by the condensate pump and
// accepted by the variable-speed pump.
TEST_F(PumpPipeFormsTest, FieldChecksReportUnderTheirOwnLabels) {
    // Appended to a caption to form the full text, so "Rated Pump Head" gives "Rated Pump Head
    // must be larger than the minimization 0".
    const std::string min0 = " must be larger than the minimization 0";
    // Rows at a limit settle whether the limit itself is allowed: a motor efficiency of 1 passes
    // while 1.01 is refused, and a bank of 1 pump passes while 0 is refused.
    const std::vector<ExitCase> cases = {
        // Only the condensate pump refuses negative flow, head and power.
        {"TFrmPump_Condensate", "RatedVolumetricFlowRate", "-1", {"Rated Flow Rate" + min0}},
        {"TFrmPump_Condensate", "RatedPumpHead", "-1", {"Rated Pump Head" + min0}},
        {"TFrmPump_Condensate", "RatedPowerConsumption", "-1", {"Rated Power Consumption" + min0}},
        {"TFrmPump_Condensate", "RatedVolumetricFlowRate", "AUTOSIZE", {}},
        {"TFrmPump_VariableSpeed", "RatedPumpHead", "-1", {}},
        {"TFrmPump_ConstantSpeed", "RatedPowerConsumption", "-1", {}},
        {"TFrmPump_VariableSpeed", "MotorEfficiency", "1", {}},
        {"TFrmPump_VariableSpeed",
         "FractionOfMotorInefficienciesToFluidStream",
         "1.01",
         {"Fraction of Motor Inefficiencies to Fluid Stream must be smaller than the "
          "maximization 1"}},
        {"TFrmPump_ConstantSpeed", "ImpellerDiameter", "x", {"Impeller Diameter must be decimal"}},
        {"TFrmPump_ConstantSpeed", "RotationalSpeed", "x", {"Rotational Speed must be decimal"}},
        // A bank of no pumps stops the engine.
        {"TFrmHeaderedPumps_Simple_VariableSpeed",
         "NumberOfPumpsInBank",
         "0",
         {"Number of Pumps in Bank" + std::string(kMin) + "1"}},
        {"TFrmHeaderedPumps_Simple_ConstantSpeed",
         "NumberOfPumpsInBank",
         "0",
         {"Number of Pumps in Bank" + std::string(kMin) + "1"}},
        {"TFrmHeaderedPumps_Simple_VariableSpeed", "NumberOfPumpsInBank", "1", {}},
        {"TFrmHeaderedPumps_Simple_VariableSpeed", "NumberOfPumpsInBank", "3", {}},
        {"TFrmHeaderedPumps_Simple_VariableSpeed",
         "NumberOfPumpsInBank",
         "2.5",
         {"Number of Pumps in Bank must be integer"}},
        {"TFrmHeaderedPumps_Simple_VariableSpeed",
         "RatedPowerConsumptionOfThePumpBank",
         "abc",
         {"Rated Power Consumption must be decimal"}},
        // The variable-speed bank names its motor efficiency in Chinese.
        {"TFrmHeaderedPumps_Simple_VariableSpeed",
         "MotorEfficiency",
         "1.01",
         {"电机效率 must be smaller than the maximization 1"}},
        {"TFrmHeaderedPumps_Simple_ConstantSpeed",
         "MotorEfficiency",
         "1.01",
         {"Motor Efficiency must be smaller than the maximization 1"}},
        {"TFrmHeaderedPumps_Simple_ConstantSpeed",
         "RatedPowerConsumption",
         "abc",
         {"Rated Power Consumption must be decimal"}},
        {"TFrmPipe_Underground", "PipeLength", "-0.1", {"Pipe Length" + min0}},
        {"TFrmPipe_Underground", "PipeInsideDiameter", "0.05", {}},
        // The engine's bound holds too: a diameter above 0.
        {"TFrmPipe_Underground", "PipeInsideDiameter", "0", {"Pipe Inside Diameter" + min0}},
        {"TFrmPipe_Underground", "AverageSoilSurfaceTemperature", "-5", {}},
        {"TFrmPipe_Underground",
         "AmplitudeofSoilSurfaceTemperature",
         "-5",
         {"Amplitude of Soil Surface Temperature" + min0}},
        {"TFrmPipe_Indoor", "PipeInsideDiameter", "-0.1", {"Pipe Inside Diameter" + min0}},
        {"TFrmPipe_Outdoor", "PipeLength", "autosize", {}},
        {"TFrmConnection_Component_PlantLoop", "PrimarySideDesignMaxFlowRate", "abc", {}},
        {"TFrmPurchased_HotWater", "NominalCapacity", "-1", {"Nominal Capacity" + min0}},
        // The plant load profile speaks Chinese in either language.
        {"TFrmPlantLoadProfile", "PeakVolumetric_Flow_Rate", "", {"流量峰值不能为空"}},
        {"TFrmPlantLoadProfile", "LoadSchedule", "", {"负荷时间表不能为空"}},
        {"TFrmPlantLoadProfile", "InletNode", "", {}},
    };
    // Holds for the whole table, so the Chinese texts expected in some rows are ones that must
    // appear even with English selected.
    ScopedLanguage lang(Language::English);
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.field + " = " + c.text);
        // A new form for each row keeps text typed for one case from reaching the next.
        TPropertyForm form(Form(c.form), &doc);
        const auto shown = Exit(form, c.field, c.text);
        // Calling front() on an empty vector is undefined, so no message is mapped to "" first,
        // which matches rows whose message is {}.
        EXPECT_EQ(shown.empty() ? "" : shown.front(), c.message);
        // The line above looks at the first message only; this bound makes a second one fail the
        // row too.
        EXPECT_LE(shown.size(), 1u);
    }
}

// The bank's motor check runs when the focus goes to Cancel and keeps the
// page; its constant-speed twin is silent then.
TEST_F(PumpPipeFormsTest, BankMotorCheckIgnoresCancelAndKeepsThePage) {
    // With Chinese selected the rest of the sentence is Chinese as well, whereas the English table
    // above expects the same Chinese caption followed by English words.
    ScopedLanguage lang(Language::Chinese);
    const struct {
        const char* form;
        std::vector<std::string> messages;
    } cases[] = {{"TFrmHeaderedPumps_Simple_VariableSpeed", {"电机效率必须小于上限 1"}},
                 {"TFrmHeaderedPumps_Simple_ConstantSpeed", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        TPropertyForm form(Form(c.form), &doc);
        // Qt gives keyboard focus only to a widget in the active window, so the form must be shown
        // and activated before Cancel can take the focus.
        form.show();
        QApplication::setActiveWindow(&form);
        // Pages count from 0, so this is the second one; the last check of the loop expects the
        // same index.
        form.Pages()->setCurrentIndex(1);
        form.CancelButton()->setFocus();
        // Without this the row could pass with the focus elsewhere and prove nothing about Cancel.
        // A failed ASSERT leaves the whole test, not just this row.
        ASSERT_EQ(QApplication::focusWidget(), form.CancelButton());
        // The value 2 is above the limit of 1, so the variable-speed bank must report it even
        // though Cancel has the focus.
        EXPECT_EQ(Exit(form, "MotorEfficiency", "2"), c.messages);
        EXPECT_EQ(form.Pages()->currentIndex(), 1);
    }
}

TEST_F(PumpPipeFormsTest, CondensatePumpKeepsChineseButtons) {
    // The condensate pump is listed under both languages to show that its captions do not follow
    // the setting; the variable-speed pump is the contrast, with English captions under English.
    const struct {
        const char* form;
        Language lang;
        const char* ok;
        const char* cancel;
    } cases[] = {{"TFrmPump_Condensate", Language::English, "确定", "取消"},
                 {"TFrmPump_Condensate", Language::Chinese, "确定", "取消"},
                 {"TFrmPump_VariableSpeed", Language::English, "OK", "Cancel"},
                 {"TFrmPlantLoadProfile", Language::English, "确定", "取消"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ScopedLanguage lang(c.lang);
        TPropertyForm form(Form(c.form), &doc);
        EXPECT_EQ(form.OkButton()->text().toStdString(), c.ok);
        EXPECT_EQ(form.CancelButton()->text().toStdString(), c.cancel);
    }
}

// Starred fields that are not required store empty; required ones ask.
TEST_F(PumpPipeFormsTest, EmptyFieldOnOkAsksOnlyWhereRequired) {
    const struct {
        const char* node;
        const char* prop;
        // True when OK on the emptied field must bring up the incomplete-data message and leave
        // the old value in place.
        bool asks;
    } cases[] = {
        {"TPump_ConstantSpeed", "InletNode", false},
        {"TPump_ConstantSpeed", "OutletNode", false},
        {"TPump_VariableSpeed", "OutletNode", true},
        {"TPump_Condensate", "InletNode", true},
        {"THeaderedPumps_Simple_ConstantSpeed", "InletNode", true},
        // An empty count of pumps stops the engine.
        {"THeaderedPumps_Simple_ConstantSpeed", "NumberOfPumpsInBank", true},
        {"THeaderedPumps_Simple_VariableSpeed", "NumberOfPumpsInBank", true},
        {"TPurchased_HotWater", "NominalCapacity", false},
        {"TPurchased_ChilledWater", "NominalCapacity", true},
        {"TConnection_Component_PlantLoop", "SecondarySideDesignMaxFlowRate", true},
        {"TPipe_Underground", "SoilMaterialName", true},
        {"TTemperingValve", "Stream2SourceNodeName", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + "." + c.prop);
        TGraphNode* node = Insert(c.node);
        ASSERT_NE(node, nullptr);
        TDeviceData& data = *node->Data();
        // Every other field holds a valid value.
        for (int i = 0; i < PropCount(data); ++i) data.SetPropAt(i, "1");
        // The loop above also wrote "1" into the name, so the name has to be set after it. The
        // object count is part of the name to tell the units of different rows apart.
        data.SetProp(data.NameProp(), "Unit" + std::to_string(doc.Objects.Count()));
        // The lambda below captures this string by value and so holds its own copy of the property
        // name.
        const std::string prop = c.prop;
        // Has to be registered before the edit starts, since it plays the user's part: it empties
        // the one field and closes the form as if OK had been pressed.
        Script([prop](TPropertyForm& form) {
            Type(form, prop, "");
            return int(QDialog::Accepted);
        });
        // Drops messages recorded earlier, so that Texts() reflects this edit alone.
        Dialogs().shown.clear();
        // Answers the incomplete-data question with No, after which the row expects the stored
        // value to be unchanged.
        Dialogs().answers = {Answer::No};
        EditDeviceData(FormClassNameFor(c.node), *node);
        if (c.asks) {
            EXPECT_EQ(Texts(), std::vector<std::string>{Editor().MsgDataIncomplete});
            // The "1" written before the edit must survive, which shows that the empty text was
            // not stored.
            EXPECT_EQ(data.GetProp(c.prop), "1");
        } else {
            EXPECT_TRUE(Texts().empty());
            // Here the empty text must have replaced the "1", so the edit was stored without a
            // question.
            EXPECT_EQ(data.GetProp(c.prop), "");
        }
        // A row that asks nothing leaves its No unused; clearing it keeps that answer from being
        // taken by a later dialog.
        Dialogs().answers.clear();
    }
}

// Its checks refuse only empty texts, report them on OK last field first and
// never hold the store back.
TEST_F(PumpPipeFormsTest, PlantLoadProfileReportsEmptyFieldsWithoutBlockingOk) {
    ScopedLanguage lang(Language::English);
    TPropertyForm form(Form("TFrmPlantLoadProfile"), &doc);
    // The title is Chinese although English is selected.
    EXPECT_EQ(form.windowTitle().toStdString(), "系统负荷曲线");
    const auto bound = FindBoundControls(form, FindClassInfo("DPlantLoadProfile")->props);
    // Six controls are bound but four messages are expected below, so two of the fields may stay
    // empty without a word.
    ASSERT_EQ(bound.size(), 6u);
    // The result must be true even though messages are shown, because a false here would stand for
    // a refused store.
    EXPECT_TRUE(ValidateControls(form, bound));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"流量比例时间表不能为空", "流量峰值不能为空",
                                                 "负荷时间表不能为空", "名称不能为空"}));
}

TEST_F(PumpPipeFormsTest, PumpCurveListOffersEveryCurveSorted) {
    // The first element spells out std::pair to fix the element type; the bare braces after it
    // convert to that type. The names are deliberately out of order, and the curves are of three
    // classes, so both the sorting and the mix of classes are tested.
    for (auto [cls, name] : {std::pair{"TCurve_Quadratic", "quad"},
                             {"TCurve_Biquadratic", "Bi"},
                             {"TCurve_Cubic", "cubic"}}) {
        auto curve = CreateSystemData(cls, &doc);
        // The name is set while the local pointer still owns the curve; after the move in the next
        // statement it must not be used.
        curve->SetName(name);
        doc.List(Group::Curves).Add(std::move(curve));
    }
    TPropertyForm form(Form("TFrmPump_ConstantSpeed"), &doc);
    auto* combo = dynamic_cast<TFormCombo*>(form.Control("PumpCurveName"));
    // A dynamic_cast on a pointer gives null if the control is missing or of another type, so this
    // stops the test before the pointer is used.
    ASSERT_NE(combo, nullptr);
    // The list is opened before its items are read, as a user would do it.
    combo->DropDown();
    EXPECT_EQ(combo->Items(), (std::vector<std::string>{"Bi", "cubic", "quad"}));
}

}  // namespace
}  // namespace plenarium::forms::testing
