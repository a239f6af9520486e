// Powered induction unit, evaporative cooler and outdoor-air mixer forms:
// the mirrors that join a terminal's objects (on opening and while typing),
// the electric units' name check on leaving the pages, the twins' differing
// checks and the mixer's equipment-list drop-down.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <map>
#include <optional>

#include "editor/core/document.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using Items = std::vector<std::string>;

class PiuEvapFormsTest : public FormsTest {
protected:
    PiuEvapFormsTest() { lang_.emplace(platform::ui::Language::English); }
    std::optional<ScopedLanguage> lang_;
};

const std::string kParallelWater = "TFrmSingleDuct_ParallelPiu_Reheat_CoilHW";
const std::string kParallelElectric = "TFrmSingleDuct_ParallelPiu_Reheat_CoilHE";
const std::string kSeriesWater = "TFrmSingleDuct_SeriesPiu_Reheat_CoilHW";
const std::string kSeriesElectric = "TFrmSingleDuct_SeriesPiu_Reheat_CoilHE";

// Opening fills the fields last property first, and each fill fires the
// mirrors: a target after its source shows the source's text, a target
// before it keeps its own until the source is edited.
TEST_F(PiuEvapFormsTest, ParallelWaterMirrorsOnOpeningFollowPropertyOrder) {
    TGraphNode* node = Insert("TSingleDuct_ParallelPiu_Reheat_CoilHW");
    ASSERT_NE(node, nullptr);
    TDataObject& data = *node->Data();
    // Values the data class keeps apart (the others are one stored value).
    const std::vector<std::pair<std::string, std::string>> stored = {
        {"FanOutletNode", "FanOut"},
        {"ZoneMixerInletNode2", "OldIn2"},
        {"ZoneMixerName", "M1"},
        {"ZoneMixerComponentName", "OldMixer"},
        {"CoilName", "C1"},
        {"ReheatCoilName", "OldCoil"},
        {"CoilWaterInletNode", "WaterIn"},
        {"ReheatWaterControlNode", "OldControl"}};
    for (const auto& [prop, value] : stored) data.SetProp(prop, value);

    std::map<std::string, std::string> shown;
    Script([&shown](TPropertyForm& form) {
        for (const char* p : {"ZoneMixerInletNode2", "ZoneMixerComponentName", "ReheatCoilName",
                              "ReheatWaterControlNode"})
            shown[p] = TextIn(form, p);
        return int(QDialog::Rejected);
    });
    EditDeviceData(kParallelWater, *node);
    const std::map<std::string, std::string> expected = {{"ZoneMixerInletNode2", "FanOut"},
                                                         {"ZoneMixerComponentName", "OldMixer"},
                                                         {"ReheatCoilName", "OldCoil"},
                                                         {"ReheatWaterControlNode", "OldControl"}};
    EXPECT_EQ(shown, expected);

    // OK with nothing touched stores what the form showed.
    Script([](TPropertyForm&) { return int(QDialog::Accepted); });
    for (int i = 0; i < 4; ++i) Dialogs().answers.push_back(platform::ui::Answer::Yes);
    EditDeviceData(kParallelWater, *node);
    for (const auto& [prop, value] : expected) EXPECT_EQ(data.GetProp(prop), value) << prop;
}

// Typing into a source changes its targets at every keystroke; which field
// the fan's outlet feeds is what tells the parallel units from the series.
TEST_F(PiuEvapFormsTest, TypingIntoSourcesReachesTheirTargets) {
    struct Case {
        std::string form, source;
        Items targets;
    };
    const std::vector<Case> cases = {
        {kParallelWater, "FanOutletNode", {"ZoneMixerInletNode2"}},
        {kParallelElectric, "FanOutletNode", {"ZoneMixerInletNode2"}},
        {kSeriesWater, "FanOutletNode", {"CoilAirInletNode"}},
        {kSeriesElectric, "FanOutletNode", {"HeatingCoilAirInletNode"}},
        {kParallelWater, "ZoneMixerOutletNode", {"CoilAirInletNode"}},
        {kParallelElectric, "ZoneMixerOutletNode", {"HeatingCoilAirInletNode"}},
        {kSeriesWater, "ZoneMixerOutletNode", {"FanInletNode"}},
        {kSeriesElectric, "ZoneMixerInletNode2", {"TerminalBoxSecondaryAirInletNode"}},
        {kSeriesWater, "CoilWaterInletNode", {"ReheatWaterControlNode"}},
        {kParallelWater,
         "CoilAirOutletNode",
         {"TerminalBoxOutletNode", "AirDistUnitOutletNodeName"}},
        {kSeriesElectric,
         "HeatingCoilAirOutletNode",
         {"TerminalBoxOutletNode", "AirDistUnitOutletNodeName"}},
        {kParallelElectric, "TerminalBoxName", {"ComponentName1"}},
        {kSeriesWater, "ZoneMixerName", {"ZoneMixerComponentName"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form + " " + c.source);
        TPropertyForm form(Form(c.form), &doc);
        auto* edit = qobject_cast<QLineEdit*>(form.Control(c.source));
        ASSERT_NE(edit, nullptr);
        edit->insert("N");
        for (const std::string& t : c.targets) EXPECT_EQ(TextIn(form, t), "N") << t;
        edit->insert("1");
        for (const std::string& t : c.targets) EXPECT_EQ(TextIn(form, t), "N1") << t;
    }
    // The reheat water control node takes typing, and the coil's inlet overwrites it.
    TPropertyForm form(Form(kParallelWater), &doc);
    EXPECT_TRUE(form.Control("ReheatWaterControlNode")->isEnabled());
    Type(form, "ReheatWaterControlNode", "Typed");
    Type(form, "CoilWaterInletNode", "WaterIn");
    EXPECT_EQ(TextIn(form, "ReheatWaterControlNode"), "WaterIn");
}

// The fan's data rows: unchecked on the parallel hot-water unit, bounded on
// the three others; "autosize" passes every float check.
TEST_F(PiuEvapFormsTest, FanEfficiencyIsCheckedOnAllButTheParallelWaterUnit) {
    const std::string tooBig = "Fan Total Efficiency must be smaller than the maximization 1";
    struct Case {
        std::string form;
        Items onOneAndHalf;
    };
    for (const Case& c : std::vector<Case>{{kParallelWater, {}},
                                           {kParallelElectric, {tooBig}},
                                           {kSeriesWater, {tooBig}},
                                           {kSeriesElectric, {tooBig}}}) {
        SCOPED_TRACE(c.form);
        TPropertyForm form(Form(c.form), &doc);
        EXPECT_EQ(form.HasExitHandler(form.Control("FanTotalEfficiency")), !c.onOneAndHalf.empty());
        EXPECT_EQ(Exit(form, "FanTotalEfficiency", "1.5"), c.onOneAndHalf);
        EXPECT_EQ(Exit(form, "FanTotalEfficiency", "1"), Items{});
        EXPECT_EQ(Exit(form, "MinimumPrimaryAirFlowFraction", "AutoSize"), Items{});
    }
    TPropertyForm series(Form(kSeriesWater), &doc);
    EXPECT_EQ(Exit(series, "MinReheatWaterFlow", "autosize"), Items{});
    EXPECT_EQ(Exit(series, "MinReheatWaterFlow", "-1"),
              Items{"Min Reheat Water Flow must be larger than the minimization 0"});
}

// An empty fan-on flow fraction is required although its row has no star.
TEST_F(PiuEvapFormsTest, EmptyFanOnFlowFractionHoldsOkBack) {
    TPropertyForm form(Form(kParallelWater), &doc);
    EXPECT_EQ(form.findChild<QLabel*>("Star_FanOnFlowFraction"), nullptr);
    Editor().RequiredFieldMissing = false;
    EXPECT_EQ(Exit(form, "FanOnFlowFraction", ""), Items{});
    EXPECT_TRUE(Editor().RequiredFieldMissing);
    Editor().RequiredFieldMissing = false;
}

// The electric units check the air distribution unit's name when the focus
// leaves the pages for OK; Cancel is silent, and the hot-water units have no
// such check.
TEST_F(PiuEvapFormsTest, ElectricUnitsCheckTheUnitNameOnLeavingThePages) {
    const std::string blank = Editor().MsgNameBlank;
    struct Case {
        std::string form;
        bool toCancel;
        Items messages;
    };
    const std::vector<Case> cases = {{kParallelElectric, false, {blank}},
                                     {kSeriesElectric, false, {blank}},
                                     {kSeriesElectric, true, {}},
                                     {kParallelWater, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form + (c.toCancel ? " (Cancel)" : ""));
        TPropertyForm form(Form(c.form), &doc);
        form.show();
        QApplication::setActiveWindow(&form);
        form.Control("TerminalBoxName")->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form.Control("TerminalBoxName"));
        Type(form, "TerminalBoxName", "Box");
        Dialogs().shown.clear();
        (c.toCancel ? form.CancelButton() : form.OkButton())->setFocus();
        EXPECT_EQ(Texts(), c.messages);
        if (!c.messages.empty()) {
            EXPECT_EQ(form.Pages()->currentIndex(), 4);
            EXPECT_EQ(QApplication::focusWidget(), form.Control("AirDistributionUnitName"));
        }
        form.hide();
    }
}

// The indirect pad cooler passes no type to its checks: nothing is parsed,
// only empty schedules and double-byte text are caught.
TEST_F(PiuEvapFormsTest, IndirectPadChecksTextOnlyWhereDirectPadParses) {
    TPropertyForm direct(Form("TFrmEvapCooler_Direct_CelDekPad"), &doc);
    EXPECT_EQ(Exit(direct, "DirectPadArea", "abc"), Items{"Direct Pad Area must be decimal"});
    EXPECT_EQ(Exit(direct, "DirectPadArea", "-1"),
              Items{"Direct Pad Area must be larger than the minimization 0"});

    TPropertyForm indirect(Form("TFrmEvapCooler_InDirect_CelDekPad"), &doc);
    EXPECT_EQ(Exit(indirect, "DirectPadArea", "-1"), Items{});
    EXPECT_EQ(Exit(indirect, "SecondaryFanEfficiency", "5"), Items{});
    EXPECT_EQ(Exit(indirect, "SecondaryFanEfficiency", "abc"), Items{});
    EXPECT_EQ(Exit(indirect, "IndirectHeatExchangerEffectiveness", "效率"),
              Items{"Chinese characters is not allowed"});
    Editor().RequiredFieldMissing = false;
    EXPECT_EQ(Exit(indirect, "AvailableSchedule", ""), Items{});
    EXPECT_TRUE(Editor().RequiredFieldMissing);
    Editor().RequiredFieldMissing = false;
}

// The mixer offers the air loop equipment lists only, last first.
TEST_F(PiuEvapFormsTest, MixerOffersTheAirLoopEquipmentLists) {
    for (const auto& [cls, name] :
         std::vector<std::pair<std::string, std::string>>{{"TPlantEquipmentList", "Plant"},
                                                          {"TAirLoopEquipmentList", "Air"},
                                                          {"TZoneEquipmentList", "Zone"},
                                                          {"TAirLoopEquipmentList", "Air2"}}) {
        auto obj = CreateSystemData(cls, &doc);
        obj->SetName(name);
        doc.List(Group::EquipmentLists).Add(std::move(obj));
    }
    TPropertyForm form(Form("TFrmOutsideAirMixer"), &doc);
    auto* combo = dynamic_cast<TFormCombo*>(form.Control("NameOfAnAirLoopEquipmentList"));
    ASSERT_NE(combo, nullptr);
    combo->DropDown();
    EXPECT_EQ(combo->Items(), (Items{"Air2", "Air"}));
}

}  // namespace
}  // namespace plenarium::forms::testing
