// The multi-speed DX coil, radiant and baseboard, and engine and turbine
// chiller forms: their field checks, the surface-group picker behind the
// radiant "Set" buttons, the hidden zone names, blocked typing, and the
// lists and pages that set them apart.
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "editor/core/registry.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Answer;
using platform::ui::Language;

// Replaces the surface-group picker for the length of one test, so a click on a form's "Set"
// button runs a lambda instead of a real picker. The lambda logs the text it was given in offered
// and hands back answer, which a test sets before the click and reads the field after it.
class NewEquipmentFormsTest : public FormsTest {
protected:
    // SetSurfaceGroupPicker returns the picker it replaces, and previous_ keeps that one for the
    // destructor. The lambda captures this and uses offered and answer; both are declared before
    // previous_, so they are already constructed when the lambda is installed.
    NewEquipmentFormsTest()
        : previous_(SetSurfaceGroupPicker([this](const TGraphDocument*, const std::string& current)
                                              -> std::optional<std::string> {
              offered.push_back(current);
              return answer;
          })) {}
    // The installed lambda points into this fixture, so it must be replaced before the fixture's
    // members are gone; otherwise a later test's click would reach a destroyed object.
    ~NewEquipmentFormsTest() override { SetSurfaceGroupPicker(std::move(previous_)); }

    // Builds a curve of class cls, names it and hands ownership to the document's curve list. The
    // name is set first because curve is empty after the move; callers get the pointer that Add
    // returns.
    TSystemData* AddCurve(const std::string& cls, const std::string& name) {
        auto curve = CreateSystemData(cls, &doc);
        curve->SetName(name);
        return doc.List(Group::Curves).Add(std::move(curve));
    }

    // The scripted surface-group picker: what it was offered, what it answers.
    std::vector<std::string> offered;
    // Three cases matter: no value acts as Cancel and leaves the field alone, an empty string is a
    // real answer that clears it, and other text replaces the field's text. It starts without a
    // value, so a click before it is set counts as Cancel.
    std::optional<std::string> answer;

private:
    SurfaceGroupPicker previous_;
};

// Rows come in pairs around each limit, and the limits themselves pass: 2 and 4 speeds are silent,
// 1 and 5 give a message. 2.5 lies within the range, so its message shows that the integer check
// is separate from the bounds.
TEST_F(NewEquipmentFormsTest, FieldChecksFollowTheTables) {
    // Must precede the forms that ExpectLeaving builds, since most expected messages are compared
    // word for word with English text.
    ScopedLanguage lang(Language::English);
    const std::string cool = "TFrmCoil_Cooling_DX_MultiSpeed";
    const std::string heat = "TFrmCoil_Heating_DX_MultiSpeed";
    const std::string water = "TFrmZoneHVAC_Baseboard_RadiantConvective_Water";
    const std::string& min = kMin;
    const std::string& max = kMax;
    // For example, leaving "1" in the cooling coil's speed field must show exactly "Number of
    // speeds must be larger than the minimization 2". The defrost limit prints as 7.21999979019165
    // because that is 7.22 in single precision; a typed 7.22 still passes and 7.3 does not.
    ExpectLeaving({
        {cool, "Numberofspeeds", "2", ""},
        {cool, "Numberofspeeds", "4", ""},
        {cool, "Numberofspeeds", "2.5", "Number of speeds must be integer"},
        {cool, "Numberofspeeds", "1", "Number of speeds" + min + "2"},
        {cool, "Numberofspeeds", "5", "Number of speeds" + max + "4"},
        {heat, "Numberofspeeds", "3", ""},
        {heat, "Numberofspeeds", "2.5", "Number of speeds must be integer"},
        {heat, "Numberofspeeds", "5", "*"},
        {cool, "Speed1RatedSensibleHeatRatio", "0.5", ""},
        {cool, "Speed3RatedSensibleHeatRatio", "1", ""},
        {cool, "Speed3RatedSensibleHeatRatio", "AutoSize", ""},
        {cool, "Speed1RatedSensibleHeatRatio", "0.49", "Rated Sensible Heat Ratio" + min + "0.5"},
        {cool, "Speed3RatedSensibleHeatRatio", "1.01", "Rated Sensible Heat Ratio" + max + "1"},
        {heat, "MaximumOutdoorDrybulbTemperatureforDefrostOperation", "7.22", ""},
        {heat, "MaximumOutdoorDrybulbTemperatureforDefrostOperation", "7.3",
         "Maximum Outdoor Dry-bulb Temperature for Defrost Operation" + max + "7.21999979019165"},
        {cool, "BasinHeaterSetpointTemperature", "2", ""},
        {cool, "BasinHeaterSetpointTemperature", "1.9", "*"},
        {water, "RatedAverageWaterTemperature", "20", ""},
        {water, "RatedAverageWaterTemperature", "150", ""},
        {water, "RatedAverageWaterTemperature", "19.9", "*"},
        {water, "RatedAverageWaterTemperature", "150.1", "*"},
        // Text checks: their bounds compare the number 0.
        {"TFrmZoneHVAC_Baseboard_Convective_Electric", "NominalCapacity", "abc", ""},
        {"TFrmZoneHVAC_Baseboard_Convective_Electric", "Efficiency", "abc", ""},
        {"TFrmZoneHVAC_Baseboard_RadiantConvective_Electric", "Efficiency", "abc",
         "Efficiency must be decimal"},
        {"TFrmLowTempRadiantSystem_ConstantFlow", "HydronicTubingLength", "1", ""},
        {"TFrmLowTempRadiantSystem_ConstantFlow", "HydronicTubingLength", "0.9", "*"},
        // One surface-group name per zone of the group.
        {"TFrmLowTempRadiantSystem_Hydronic", "SurfaceNameOrGroup", "G1,G2,", ""},
        {"TFrmLowTempRadiantSystem_Hydronic", "SurfaceNameOrGroup", "G1;G2", "*"},
        {"TFrmChiller_Enginedriven", "MaximumTempForHeatRecovery", "100", ""},
        {"TFrmChiller_Enginedriven", "MaximumTempForHeatRecovery", "100.5",
         "Maximum Temp for Heat Recovery" + max + "100"},
        // No bound of the form's own; the engine's holds.
        {"TFrmChiller_CombustionTurbine", "MaximumTempForHeatRecovery", "100.5",
         "Maximum Temp for Heat Recovery" + max + "100"},
    });
}

// Type sets text without running the exit handler, so the single message expected here belongs to
// accepting the form, not to leaving a field. The text "abc" counts as filled in; the empty
// Efficiency is what raises the question.
TEST_F(NewEquipmentFormsTest, ElectricBaseboardAsksWhenItsTextFieldsAreEmpty) {
    TGraphNode* node = Insert("TZoneHVAC_Baseboard_Convective_Electric");
    Script([](TPropertyForm& form) {
        Type(form, "AvailableScheduleName", "Always");
        Type(form, "NominalCapacity", "abc");
        Type(form, "Efficiency", "");
        return int(QDialog::Accepted);
    });
    // Queued before the edit because the question is asked inside EditDeviceData, after the script
    // has returned Accepted.
    Dialogs().answers = {Answer::No};
    EditDeviceData("TFrmZoneHVAC_Baseboard_Convective_Electric", *node);
    EXPECT_EQ(Texts(), std::vector<std::string>{Editor().MsgDataIncomplete});
    // Answering No keeps the form's empty text out of the node's data.
    EXPECT_EQ(node->Data()->GetProp("Efficiency"), "1");
}

TEST_F(NewEquipmentFormsTest, SetButtonRunsTheSurfaceGroupPickerOnTheField) {
    TPropertyForm form(Form("TFrmZoneHVAC_HighTemperatureRadiant"), &doc);
    auto* set = form.findChild<QPushButton*>("Button3");
    ASSERT_NE(set, nullptr);
    Type(form, "SurfaceGroupName", "G1,G2");

    answer = "G1,G2";  // OK without changes
    set->click();
    // The picker receives the field's current text. This is checked after the first click because
    // each further click appends another entry to offered.
    EXPECT_EQ(offered, std::vector<std::string>{"G1,G2"});
    EXPECT_EQ(TextIn(form, "SurfaceGroupName"), "G1,G2");
    answer.reset();  // Cancel
    set->click();
    EXPECT_EQ(TextIn(form, "SurfaceGroupName"), "G1,G2");
    answer = "";  // every name moved out
    set->click();
    EXPECT_EQ(TextIn(form, "SurfaceGroupName"), "");

    // The hydronic form's button keeps its Chinese caption in English.
    ScopedLanguage lang(Language::English);
    // Built after the language switch, so the caption checked next is what the form shows in
    // English, not a leftover from another language.
    TPropertyForm hydronic(Form("TFrmLowTempRadiantSystem_Hydronic"), &doc);
    EXPECT_EQ(hydronic.findChild<QPushButton*>("Button3")->text(), "设置");
    TPropertyForm electric(Form("TFrmLowTempRadiantSystem_Electric"), &doc);
    EXPECT_EQ(electric.findChild<QPushButton*>("Button3")->text(), "Set");
    // Their simple-style surface fields are text boxes: no list to drop down.
    for (TPropertyForm* f : {&hydronic, &electric}) {
        EXPECT_NE(qobject_cast<QLineEdit*>(f->Control("SurfaceNameOrGroup")), nullptr);
        // The picker returns answer without using it up, but it is set again for each form so that
        // each round stands by itself.
        answer = "G3";
        f->findChild<QPushButton*>("Button3")->click();
        EXPECT_EQ(TextIn(*f, "SurfaceNameOrGroup"), "G3");
    }
    // So do the heating multi-speed coil's OK and Cancel.
    TPropertyForm heating(Form("TFrmCoil_Heating_DX_MultiSpeed"), &doc);
    EXPECT_EQ(heating.OkButton()->text(), "确定");
    EXPECT_EQ(heating.CancelButton()->text(), "取消");
    TPropertyForm cooling(Form("TFrmCoil_Cooling_DX_MultiSpeed"), &doc);
    EXPECT_EQ(cooling.OkButton()->text(), "OK");
}

// The constant-flow system's surface field, which the engine requires, takes
// a surface of the building typed or picked from its list (a building may
// have no radiant surface group to pick), or the groups the Set button's
// picker gives; its control type is shown as loaded though not offered.
TEST_F(NewEquipmentFormsTest, ConstantFlowTakesATypedSurfaceAndShowsLoadedValues) {
    TGraphNode* node = Insert("TLowTempRadiantSystem_ConstantFlow");
    TDeviceData& data = *node->Data();
    // The only surface name in the document, set before the form is opened, so the drop-down list
    // can be compared as a whole.
    doc.Names.Set(NameArea::Surfaces, 0, "Slab Floor");
    // Guards the test's premise: if the new node held some other control type, the later checks
    // that this value is shown and kept would prove nothing.
    ASSERT_EQ(data.GetProp("TemperatureControlType"), "MeanAirTemperature");  // not offered
    // Collects the combo box entries. It hides the fixture member of the same name, which records
    // what the picker was given.
    std::vector<std::string> offered;
    Script([&](TPropertyForm& form) {
        EXPECT_EQ(TextIn(form, "TemperatureControlType"), "MeanAirTemperature");
        auto* surface = qobject_cast<QComboBox*>(form.Control("SurfaceNameOrGroup"));
        EXPECT_NE(surface, nullptr);
        // An ASSERT macro returns void and cannot be used in a lambda that returns int, so the
        // null case leaves by hand before the pointer is used.
        if (!surface) return int(QDialog::Rejected);
        // The list is opened and closed before its entries are read, so that entries filled in on
        // opening are there to count.
        surface->showPopup();
        surface->hidePopup();
        for (int i = 0; i < surface->count(); ++i)
            offered.push_back(surface->itemText(i).toStdString());
        Type(form, "SurfaceNameOrGroup", "Slab Floor");
        return int(QDialog::Accepted);
    });
    // Queues enough Yes answers for up to four questions on accepting; which questions appear is
    // not checked here. Yes lets the form's values be stored, whereas No in the other tests leaves
    // the data as it was.
    for (int i = 0; i < 4; ++i) Dialogs().answers.push_back(Answer::Yes);
    EditDeviceData("TFrmLowTempRadiantSystem_ConstantFlow", *node);
    EXPECT_EQ(offered, std::vector<std::string>{"Slab Floor"});
    EXPECT_EQ(data.GetProp("SurfaceNameOrGroup"), "Slab Floor");
    EXPECT_EQ(data.GetProp("TemperatureControlType"), "MeanAirTemperature");

    // Reopens the same node, whose surface field now holds "Slab Floor". The picker's answer must
    // replace that text completely, not be added to it.
    Script([this](TPropertyForm& form) {
        answer = "G1,G2";
        form.findChild<QPushButton*>("Button3")->click();
        return int(QDialog::Accepted);
    });
    for (int i = 0; i < 4; ++i) Dialogs().answers.push_back(Answer::Yes);
    EditDeviceData("TFrmLowTempRadiantSystem_ConstantFlow", *node);
    EXPECT_EQ(data.GetProp("SurfaceNameOrGroup"), "G1,G2");
}

// Runs twelve rounds, four classes by three zone names: a plain one, an empty one and one outside
// ASCII. A hidden field gives the user no sign of a changed value, so the stored text is compared
// exactly.
TEST_F(NewEquipmentFormsTest, HiddenZoneNamesAreStoredBackUnchanged) {
    for (const char* cls :
         {"TZoneHVAC_HighTemperatureRadiant", "TLowTempRadiantSystem_Hydronic",
          "TLowTempRadiantSystem_ConstantFlow", "TLowTempRadiantSystem_Electric"}) {
        for (const char* zone : {"Zone 1", "", "区域"}) {
            SCOPED_TRACE(std::string(cls) + " " + zone);
            TGraphNode* node = Insert(cls);
            node->Data()->SetProp("ZoneName", zone);
            // Starts false so that a round in which the script never runs fails too.
            bool hidden = false;
            Script([&hidden](TPropertyForm& form) {
                // isVisibleTo tells whether the control would appear once the form is shown. Plain
                // isVisible is false for every control of a form that is not on screen, and so
                // would prove nothing.
                hidden = !form.Control("ZoneName")->isVisibleTo(&form);
                return int(QDialog::Accepted);
            });
            for (int i = 0; i < 4; ++i) Dialogs().answers.push_back(Answer::Yes);
            EditDeviceData(FormClassNameFor(cls), *node);
            // Drops the answers this round did not use, so they do not pile up for the next one.
            Dialogs().answers.clear();
            EXPECT_TRUE(hidden);
            EXPECT_EQ(node->Data()->GetProp("ZoneName"), zone);
        }
    }
}

// Both runs enter 2 as the number of speeds and differ only in how many speeds have their fields
// filled. Filling two raises the incomplete-data question; filling four is accepted silently.
TEST_F(NewEquipmentFormsTest, TwoSpeedCoilStillChecksSpeedsThreeAndFour) {
    TGraphNode* node = Insert("TCoil_Cooling_DX_MultiSpeed");
    // Returns a script that fills nine fields for each speed from 1 to speeds, with names such as
    // "Speed3RatedCOP". speeds is captured by value because the script runs after fill has
    // returned.
    auto fill = [](int speeds) {
        return [speeds](TPropertyForm& form) {
            Type(form, "AvailabilitySchedule", "Always");
            Type(form, "Numberofspeeds", "2");
            for (int n = 1; n <= speeds; ++n)
                for (const char* field : {"RatedTotalCoolingCapacity", "RatedSensibleHeatRatio",
                                          "RatedCOP", "RatedAirVolumeFlowRate",
                                          "TotalCoolingCapacityFunctionofTemperatureCurveName",
                                          "TotalCoolingCapacityFunctionofFlowFractionCurveName",
                                          "EnergyInputRatioFunctionofTemperatureCurveName",
                                          "EnergyInputRatioFunctionofFlowFractionCurveName",
                                          "PartLoadFractionCorrelationCurveName"})
                    Type(form, "Speed" + std::to_string(n) + field, "autosize");
            return int(QDialog::Accepted);
        };
    };
    Script(fill(2));
    Dialogs().answers = {Answer::No};
    EditDeviceData("TFrmCoil_Cooling_DX_MultiSpeed", *node);
    EXPECT_EQ(Texts(), std::vector<std::string>{Editor().MsgDataIncomplete});
    // The typed 2 was not stored, so No discards the whole edit and not just the incomplete
    // fields.
    EXPECT_EQ(node->Data()->GetProp("Numberofspeeds"), "");
    // Messages accumulate across edits; without this the first run's question would still be there
    // when the second is expected to show none.
    Dialogs().shown.clear();
    Script(fill(4));
    EditDeviceData("TFrmCoil_Cooling_DX_MultiSpeed", *node);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(node->Data()->GetProp("Numberofspeeds"), "2");

    // Speed n stands on page n + 1.
    TPropertyForm form(Form("TFrmCoil_Heating_DX_MultiSpeed"), &doc);
    // indexOf counts from 0, so index 3 is the fourth page. It takes the page widget itself, which
    // is why the field's direct parent is passed.
    EXPECT_EQ(form.Pages()->indexOf(form.Control("Speed3RatedCOP")->parentWidget()), 3);
}

TEST_F(NewEquipmentFormsTest, ChillerPagesAndCurveLists) {
    ScopedLanguage lang(Language::English);
    TPropertyForm turbine(Form("TFrmChiller_CombustionTurbine"), &doc);
    EXPECT_EQ(turbine.Pages()->tabText(turbine.Pages()->currentIndex()), "Link Node");

    // Class and order are mixed on purpose: only the two quadratic curves may be listed, and Zeta
    // before Alpha shows that the list keeps document order instead of sorting.
    AddCurve("TCurve_Quadratic", "Zeta");
    AddCurve("TCurve_Biquadratic", "Beta");
    AddCurve("TCurve_Cubic", "Gamma");
    AddCurve("TCurve_Quadratic", "Alpha");
    TPropertyForm engine(Form("TFrmChiller_Enginedriven"), &doc);
    EXPECT_EQ(engine.Pages()->currentIndex(), 0);
    for (const char* prop :
         {"TheFuelUseCurve", "TheRecovery_JacketHeatCurve", "TheRecoveryLubeHeatCurve",
          "TheTotalExhaustEnergyCurve", "TheExhaustTemperatureCurve"}) {
        auto* combo = dynamic_cast<TFormCombo*>(engine.Control(prop));
        ASSERT_NE(combo, nullptr) << prop;
        // The list is dropped down before its items are read, as a user would do it.
        combo->DropDown();
        EXPECT_EQ(combo->Items(), (std::vector<std::string>{"Zeta", "Alpha"})) << prop;
    }

    // The low-temperature electric form lists its availability schedules
    // as the filler adds them, the last schedule of the document first.
    for (const char* name : {"Sch_A", "Sch_B"}) {
        auto s = CreateSystemData("TSchedule_Compact", &doc);
        s->SetName(name);
        doc.List(Group::Schedules).Add(std::move(s));
    }
    TPropertyForm electric(Form("TFrmLowTempRadiantSystem_Electric"), &doc);
    auto* schedules = dynamic_cast<TFormCombo*>(electric.Control("AvailabilitySchedule"));
    schedules->DropDown();
    // The schedules were added as Sch_A, then Sch_B, so reversed order and name order give
    // different results and the two fields of this form can be told apart.
    EXPECT_EQ(schedules->Items(), (std::vector<std::string>{"Sch_B", "Sch_A"}));
    auto* sorted =
        dynamic_cast<TFormCombo*>(electric.Control("HeatingSetpointTemperatureSchedule"));
    sorted->DropDown();
    EXPECT_EQ(sorted->Items(), (std::vector<std::string>{"Sch_A", "Sch_B"}));
}

}  // namespace
}  // namespace plenarium::forms::testing
