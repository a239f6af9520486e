// Thermostat, zone-control and curve forms: typing in the schedule combos,
// the required schedules, the names shared by a whole list, the setpoint
// grid's lists, the control-type schedule that is never stored, the range
// and fixed-caption messages and the formula row of the curve forms.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editor/mainwin/member_grid_table.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Answer;
using platform::ui::Language;

// Gives these tests one shared way to put named or default-named objects into the document that
// the forms are then built on.
class ThermostatCurveFormsTest : public FormsTest {
protected:
    // Creates an object of cls and moves it into the list of its class's group. GroupOfClass is
    // dereferenced unchecked, so cls must belong to a group. The returned pointer comes from the
    // list, which holds the object from then on. With an empty name, the object keeps whatever
    // name CreateSystemData gave it, and several tests read that default back.
    TSystemData* Add(const std::string& cls, const std::string& name = {}) {
        auto obj = CreateSystemData(cls, &doc);
        if (!name.empty()) obj->SetName(name);
        return doc.List(*GroupOfClass(cls)).Add(std::move(obj));
    }
};

TEST_F(ThermostatCurveFormsTest, SingleThermostatsTakeSchedulesFromTheListOnly) {
    const struct {
        const char* form;
        const char* prop;
        // True where a typed letter must leave the box empty; false where the two dual-setpoint
        // forms let it through.
        bool blocked;
    } cases[] = {
        {"TFrmSingleHeatingSetpoint", "SetpointTemperatureScheduleName", true},
        {"TFrmSingleCoolingSetpoint", "SetpointTemperatureScheduleName", true},
        {"TFrmSingleHeatingCoolingSetpoint", "SetpointTemperatureScheduleName", true},
        {"TFrmSingleThermalComfortHeatingSetpoint_Fanger", "FangerThermalComfortPMVScheduleName",
         true},
        {"TFrmSingleThermalComfortCoolingSetpoint_Fanger", "FangerThermalComfortPMVScheduleName",
         true},
        {"TFrmSingleThermalComfortHeatingCoolingSetpoint_Fanger",
         "FangerThermalComfortPMVScheduleName", true},
        {"TFrmDualSetpointWithDeadband", "HeatingSetpointTemperatureScheduleName", false},
        {"TFrmDualThermalComfortSetpointWithDeadband_Fanger",
         "FangerThermalComfortCoolingSetpointPMVScheduleName", false},
    };
    // Added in the opposite order to the one expected below. A plain byte comparison would also
    // put "Zeta" first, because 'Z' is 90 and 'a' is 97, so the expected "alpha", "Zeta" needs a
    // sort that ignores case.
    Add("TSchedule_Compact", "Zeta");
    Add("TSchedule_Compact", "alpha");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        TPropertyForm form(Form(c.form), &doc);
        form.show();
        auto* combo = dynamic_cast<TFormCombo*>(form.Control(c.prop));
        ASSERT_NE(combo, nullptr);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        // sendEvent delivers the key synchronously to the line edit inside the combo, so the stack
        // event stays valid and the window needs no keyboard focus.
        QApplication::sendEvent(combo->lineEdit(), &key);
        EXPECT_EQ(combo->currentText().toStdString(), c.blocked ? "" : "a");
        // Opening the list after the key press shows that a typed "a" in the unblocked forms does
        // not narrow the items to "alpha".
        combo->DropDown();
        EXPECT_EQ(combo->Items(), (std::vector<std::string>{"alpha", "Zeta"}));
        // Index 1 is "Zeta" in the sorted list. Choosing an item must work in the blocked forms
        // too, since there the list is the only way in.
        combo->setCurrentIndex(1);
        EXPECT_EQ(combo->currentText().toStdString(), "Zeta");
    }
}

// A new thermostat's default name shows whole in its name box, in both
// languages (the longest prefixes end in "_WithDeadband").
TEST_F(ThermostatCurveFormsTest, DefaultNamesShowWhole) {
    const char* kinds[] = {"SingleHeatingSetpoint",
                           "SingleCoolingSetpoint",
                           "SingleHeatingCoolingSetpoint",
                           "DualSetpointWithDeadband",
                           "SingleThermalComfortHeatingSetpoint_Fanger",
                           "SingleThermalComfortCoolingSetpoint_Fanger",
                           "SingleThermalComfortHeatingCoolingSetpoint_Fanger",
                           "DualThermalComfortSetpointWithDeadband_Fanger"};
    // The document lives through both passes, so the second language adds a second object of each
    // kind and sixteen thermostats exist at the end.
    for (Language language : {Language::English, Language::Chinese}) {
        ScopedLanguage lang(language);
        for (const char* kind : kinds) {
            SCOPED_TRACE(kind);
            TSystemData* t = Add(std::string("T") + kind);
            // Script stores the function that acts as the user in the dialog EditSystemData opens,
            // so it has to be set first. The returned int is the dialog result. Capturing by
            // reference works because EditSystemData runs within the same loop pass.
            Script([&](TPropertyForm& form) {
                form.show();
                auto* name = qobject_cast<QLineEdit*>(form.Control("Name"));
                // An ASSERT macro returns void and would not compile in a lambda that returns int,
                // hence the EXPECT followed by an explicit null check.
                EXPECT_NE(name, nullptr);
                if (!name) return int(QDialog::Rejected);
                // A name that is 200 pixels wide in the box's font needs a contents width of at
                // least 208 to pass.
                const int room = name->contentsRect().width() - 8;  // the box's inner margins
                EXPECT_GE(room, name->fontMetrics().horizontalAdvance(name->text()))
                    << name->text().toStdString();
                return int(QDialog::Rejected);
            });
            EditSystemData(std::string("TFrm") + kind, *t, true);
        }
    }
}

// OK with an empty schedule: only the thermal-comfort ones ask, and No keeps
// the object as it was.
TEST_F(ThermostatCurveFormsTest, OnlyThermalComfortSchedulesAreRequired) {
    // asks tells whether OK with an empty schedule brings up a question; one single and one dual
    // form stand for each answer.
    const struct {
        const char* cls;
        bool asks;
    } cases[] = {
        {"TSingleHeatingSetpoint", false},
        {"TDualSetpointWithDeadband", false},
        {"TSingleThermalComfortCoolingSetpoint_Fanger", true},
        {"TDualThermalComfortSetpointWithDeadband_Fanger", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        TSystemData* t = Add(c.cls);
        const std::string name = t->Name();
        // The name is changed together with the empty schedule so that the object itself reveals
        // whether the edit was stored: the new name means stored, the old one means left alone.
        const std::string renamed = name + "_renamed";
        Script([&renamed](TPropertyForm& form) {
            Type(form, "Name", renamed);
            return int(QDialog::Accepted);
        });
        Dialogs().shown.clear();
        // The No is consumed only by the forms that ask. The others leave it in the queue, which
        // is why the answers are cleared at the end of the pass.
        Dialogs().answers = {Answer::No};
        // substr(1) drops the leading T of the class, so "TSingleHeatingSetpoint" opens
        // "TFrmSingleHeatingSetpoint". The result is true when the edit was stored, so a form that
        // asks and gets No must return false.
        EXPECT_EQ(EditSystemData("TFrm" + std::string(c.cls).substr(1), *t, false), !c.asks);
        EXPECT_EQ(Texts().size(), c.asks ? 1u : 0u);
        EXPECT_EQ(t->Name(), c.asks ? name : renamed);
        Dialogs().answers.clear();
    }
}

// Every kind in a list shares its names; the edited object keeps its own.
TEST_F(ThermostatCurveFormsTest, NamesAreUniqueAcrossTheKindsOfAList) {
    // Each row pairs two different classes that live in the same list. The name property is given
    // per row because the zone controls do not call it "Name".
    const struct {
        const char* otherClass;
        const char* editedClass;
        const char* nameProp;
    } cases[] = {
        {"TDualSetpointWithDeadband", "TSingleCoolingSetpoint", "Name"},
        {"TZoneControl_Thermostatic", "TZoneControl_Humidistat", "HumidistatName"},
        {"TZoneControl_Humidistat", "TZoneControl_ThermalComfort", "ThermalComfortControlName"},
        {"TCurve_Cubic", "TCurve_Biquadratic", "Name"},
        {"TCurve_Biquadratic", "TCurve_Linear", "Name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editedClass);
        TSystemData* other = Add(c.otherClass);
        TSystemData* edited = Add(c.editedClass);
        // EditedData tells the name check which object is being edited. Without it, the object's
        // own name, already in the list, would count as taken and the second check below would
        // fail.
        doc.EditedData = edited;
        TPropertyForm form(Form("TFrm" + std::string(c.editedClass).substr(1)), &doc);
        EXPECT_EQ(Exit(form, c.nameProp, other->Name()),
                  std::vector<std::string>{Editor().MsgNameExists});
        EXPECT_TRUE(Exit(form, c.nameProp, edited->Name()).empty());
        EXPECT_EQ(Exit(form, c.nameProp, ""), std::vector<std::string>{Editor().MsgNameBlank});
        // Cleared so that the next pass does not start with an object of another row marked as
        // edited.
        doc.EditedData = nullptr;
    }
}

// An operative-temperature control bears the name of the thermostatic
// control it modifies (the engine finds that control by it): the two pass
// each other's name check, and OK stores the name; any other zone control's
// name is still refused.
TEST_F(ThermostatCurveFormsTest, OperativeTemperatureControlBearsItsThermostaticControlsName) {
    Add("TZoneControl_Thermostatic", "ZC_T");
    Add("TZoneControl_Thermostatic_OperativeTemperature", "ZC_OT");
    Add("TZoneControl_Humidistat", "ZC_H");
    const std::string ot = "TZoneControl_Thermostatic_OperativeTemperature";
    // The rows cover both directions of the exception and its limits. An operative-temperature
    // control may take "zc_t" but not "ZC_OT", which another of its own kind holds, nor the
    // humidistat's "ZC_H". A thermostatic control may take "ZC_OT" but not "ZC_T". A humidistat
    // gets no exception at all.
    const struct {
        std::string edited;
        const char* nameProp;
        const char* name;
        bool refused;
    } cases[] = {
        {ot, "ZoneControlThermostaticName", "zc_t", false},
        {ot, "ZoneControlThermostaticName", "ZC_OT", true},
        {ot, "ZoneControlThermostaticName", "ZC_H", true},
        {"TZoneControl_Thermostatic", "ThermostatName", "ZC_OT", false},
        {"TZoneControl_Thermostatic", "ThermostatName", "ZC_T", true},
        {"TZoneControl_Humidistat", "HumidistatName", "ZC_OT", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edited + " " + c.name);
        // A fresh object is edited in each pass, so "ZC_T", "ZC_OT" and "ZC_H" remain untouched as
        // the names to collide with.
        TSystemData* edited = Add(c.edited);
        doc.EditedData = edited;
        TPropertyForm form(Form("TFrm" + c.edited.substr(1)), &doc);
        EXPECT_EQ(Exit(form, c.nameProp, c.name),
                  c.refused ? std::vector<std::string>{Editor().MsgNameExists}
                            : std::vector<std::string>{});
        doc.EditedData = nullptr;
        // Removes the object this pass appended, which is the last in the list, so the list is
        // back to the three named controls. EditedData is reset before this because it would
        // otherwise point to a deleted object.
        doc.List(Group::ZoneControls).Delete(doc.List(Group::ZoneControls).Count() - 1);
    }

    // The loop above runs only the exit check; this part takes the shared name through a complete
    // edit, from typing to the stored name.
    TSystemData* control = Add(ot);
    Script([this](TPropertyForm& form) {
        form.show();
        // Qt gives keyboard focus only within the active window, so the form is activated before
        // the name box is focused.
        QApplication::setActiveWindow(&form);
        form.Control("ZoneControlThermostaticName")->setFocus(Qt::MouseFocusReason);
        Type(form, "ZoneControlThermostaticName", "ZC_T");
        Dialogs().shown.clear();
        // A real click runs the form's own OK handling, unlike the scripts that just return
        // Accepted. The messages are cleared right before it, so a name refused at this point
        // would show up in Texts() and the form would stay open.
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(Texts().empty());
        return form.result();
    });
    EXPECT_TRUE(EditSystemData("TFrm" + ot.substr(1), *control, false));
    EXPECT_EQ(control->Name(), "ZC_T");
}

TEST_F(ThermostatCurveFormsTest, SetpointGridOffersTheThermostatsOfTheTypeInRow1) {
    // The relation table's classes of the setpoint types.
    const std::pair<const char*, const char*> relation[] = {
        {"TSingleCoolingSetpoint", "ThermostatSetpoint:SingleCooling"},
        {"TDualSetpointWithDeadband", "ThermostatSetpoint:DualSetpoint"},
        {"TSingleThermalComfortHeatingSetpoint_Fanger",
         "ThermostatSetpoint:ThermalComfort:Fanger:SingleHeating"}};
    // A class and its type belong together by sharing the index i in the two name areas, so both
    // must be set at the same position.
    for (int i = 0; i < 3; ++i) {
        doc.Names.Set(NameArea::Classes, i, relation[i].first);
        doc.Names.Set(NameArea::Types, i, relation[i].second);
    }
    Add("TSingleCoolingSetpoint", "SC");
    Add("TDualSetpointWithDeadband", "D1");
    Add("TSingleThermalComfortHeatingSetpoint_Fanger", "TH");
    Add("TDualSetpointWithDeadband", "D2");
    // The reverse of the order in which the four were added: the grid's list offers the newest
    // first.
    const std::vector<std::string> all = {"D2", "TH", "D1", "SC"};

    const FormDescription& thermostatic = Form("TFrmZoneControl_Thermostatic");
    TPropertyForm form(thermostatic, &doc);
    IMemberGrid& grid = *form.MembersGrid();
    // The two numbers are column and row. Each column describes one thermostat, with its type in
    // row 1 and its name in row 2. Four types are offered although the relation table above holds
    // only two of them, so this list does not depend on that table.
    EXPECT_EQ(GridListItems(thermostatic, doc, grid, 1, 1),
              (std::vector<std::string>{
                  "ThermostatSetpoint:SingleHeating", "ThermostatSetpoint:SingleCooling",
                  "ThermostatSetpoint:SingleHeatingOrCooling", "ThermostatSetpoint:DualSetpoint"}));
    // Column 1 gets a type with a class behind it, column 3 one without, and column 2 stays empty.
    // Row 2 then narrows to "D2" and "D1" only in column 1; the other two columns fall back to the
    // full list.
    grid.SetCellValue(1, 1, "ThermostatSetpoint:DualSetpoint");
    grid.SetCellValue(3, 1, "NoSuchType");
    EXPECT_EQ(GridListItems(thermostatic, doc, grid, 1, 2), (std::vector<std::string>{"D2", "D1"}));
    EXPECT_EQ(GridListItems(thermostatic, doc, grid, 2, 2), all);  // row 1 empty
    EXPECT_EQ(GridListItems(thermostatic, doc, grid, 3, 2), all);  // a type no class has

    const FormDescription& comfort = Form("TFrmZoneControl_ThermalComfort");
    TPropertyForm comfortForm(comfort, &doc);
    IMemberGrid& comfortGrid = *comfortForm.MembersGrid();
    const auto types = GridListItems(comfort, doc, comfortGrid, 1, 1);
    // Must stop the test on a mismatch, because types[0] is read next and would be out of range in
    // an empty list.
    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(types[0], "ThermostatSetpoint:ThermalComfort:Fanger:SingleHeating");
    comfortGrid.SetCellValue(1, 1, types[0]);
    EXPECT_EQ(GridListItems(comfort, doc, comfortGrid, 1, 2), std::vector<std::string>{"TH"});
}

// The control-type schedule of the thermal-comfort control is a property
// like the others: loaded, checked on OK (the engine requires it) and stored.
TEST_F(ThermostatCurveFormsTest, ComfortControlTypeScheduleIsLoadedCheckedAndStored) {
    TSystemData* control = Add("TZoneControl_ThermalComfort");
    const std::string schedule = "ThermalComfortControlTypeSCHEDULEName";
    // A value that no default would supply, so finding it in the form proves it was loaded, and
    // finding it again after the refused OK proves nothing was written.
    control->SetProp(schedule, "OldTypes");
    Script([&](TPropertyForm& form) {
        EXPECT_EQ(TextIn(form, schedule), "OldTypes");
        // Chinese text in the schedule name brings exactly one message on leaving the field.
        EXPECT_EQ(Exit(form, schedule, "时间表").size(), 1u);
        Type(form, schedule, "");
        // The zone is filled in so that the empty schedule is what makes the data incomplete.
        Type(form, "ZoneName", "Z1");
        // Drops the message caused by the Chinese text; the check after the dialog expects only
        // the one raised by OK.
        Dialogs().shown.clear();
        return int(QDialog::Accepted);
    });
    Dialogs().answers = {platform::ui::Answer::No};
    EXPECT_FALSE(EditSystemData("TFrmZoneControl_ThermalComfort", *control, false));
    EXPECT_EQ(Texts(), std::vector<std::string>{Editor().MsgDataIncomplete});
    EXPECT_EQ(control->GetProp(schedule), "OldTypes");

    Script([&](TPropertyForm& form) {
        Type(form, schedule, "ComfortTypes");
        // The zone typed in the first dialog was discarded along with the rest, so it has to be
        // entered again.
        Type(form, "ZoneName", "Z1");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditSystemData("TFrmZoneControl_ThermalComfort", *control, false));
    EXPECT_EQ(control->GetProp(schedule), "ComfortTypes");
    EXPECT_EQ(control->GetProp("ZoneName"), "Z1");
    // Neither script touched this field, so "50" is the form's preset, stored by OK along with the
    // typed values.
    EXPECT_EQ(control->GetProp("MaximumDryBulbTemperatureSetpoint"), "50");
}

// A new control's mode and averaging method start at the forms' preset
// texts (the engine stops on a blank mode), which an untouched OK keeps; a
// choice made replaces them.
TEST_F(ThermostatCurveFormsTest, NewControlsKeepTheirPresetChoices) {
    const struct {
        const char* cls;
        const char* prop;
        const char* preset;
        std::vector<std::string> items;
    } cases[] = {
        {"TZoneControl_Thermostatic_OperativeTemperature", "RadiativeFractionInputMode",
         "CONSTANT", {"CONSTANT", "SCHEDULED"}},
        {"TZoneControl_ThermalComfort", "AveragingMethodForZonesWithMultiplePeopleObjects",
         "PeopleAverage", {"PeopleAverage", "SpecificObject", "ObjectAverage"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prop);
        TSystemData* control = Add(c.cls);
        const std::string form = "TFrm" + std::string(c.cls).substr(1);
        // The order matters. The first pass leaves the preset alone and stores it, so the second
        // also finds the preset on opening and then picks the last item, for example "SCHEDULED"
        // after "CONSTANT".
        for (const std::string& choice : {std::string(c.preset), c.items.back()}) {
            Script([&](TPropertyForm& f) {
                EXPECT_EQ(TextIn(f, c.prop), c.preset);
                auto* combo = dynamic_cast<TFormCombo*>(f.Control(c.prop));
                EXPECT_TRUE(combo && combo->Items() == c.items);
                if (choice != c.preset) Type(f, c.prop, choice);
                return int(QDialog::Accepted);
            });
            Dialogs().answers = {Answer::Yes};  // the comfort control's empty zone
            EXPECT_TRUE(EditSystemData(form, *control, false));
            EXPECT_EQ(control->GetProp(c.prop), choice);
            // Drops a Yes that no question used up, so it cannot answer one in a later pass.
            Dialogs().answers.clear();
        }
    }
}

// Exit checks: the bounds as printed, the fixed captions of the curve
// coefficients in both languages, and which empty fields are required.
TEST_F(ThermostatCurveFormsTest, ExitChecksNameTheirFieldAndBounds) {
    // An empty required field gives no message on exit; it only raises the missing flag. That is
    // why the rows with an empty text expect no messages and differ only in missing. Upper bounds
    // are inclusive despite the wording "smaller than": 50 passes and 50.5 is refused. The printed
    // 0.899999976158142 is 0.9 held in single precision, slightly below the typed 0.9, so 0.9 is
    // refused while 0.89 passes.
    const struct {
        const char* form;
        const char* prop;
        const char* text;
        std::vector<std::string> messages;
        bool missing;
        // Rows that leave this out run in English; the Chinese rows name the language explicitly.
        Language lang = Language::English;
    } cases[] = {
        {"TFrmZoneControl_Thermostatic_OperativeTemperature",
         "FixedRadiativeFraction",
         "0.89",
         {},
         false},
        // The engine refuses 0.9 itself.
        {"TFrmZoneControl_Thermostatic_OperativeTemperature",
         "FixedRadiativeFraction",
         "0.9",
         {"Fixed Radiative Fraction must be smaller than the maximization 0.899999976158142"},
         false},
        {"TFrmZoneControl_Thermostatic_OperativeTemperature",
         "FixedRadiativeFraction",
         "0.95",
         {"Fixed Radiative Fraction must be smaller than the maximization 0.899999976158142"},
         false},
        {"TFrmZoneControl_Thermostatic_OperativeTemperature",
         "FixedRadiativeFraction",
         "",
         {},
         false},
        {"TFrmZoneControl_ThermalComfort", "MaximumDryBulbTemperatureSetpoint", "50", {}, false},
        {"TFrmZoneControl_ThermalComfort",
         "MaximumDryBulbTemperatureSetpoint",
         "50.5",
         {"Maximum dry-bulb temperature Setpoint must be smaller than the maximization 50"},
         false},
        {"TFrmZoneControl_ThermalComfort",
         "MinimumDryBulbTemperatureSetpoint",
         "-1",
         {"Minimum dry-bulb temperature Setpoint must be larger than the minimization 0"},
         false},
        {"TFrmZoneControl_ThermalComfort", "MinimumDryBulbTemperatureSetpoint", "", {}, true},
        {"TFrmZoneControl_Humidistat", "ZoneName", "", {}, true},
        {"TFrmCurve_Biquadratic", "Coeff2X", "abc", {"Coeff2X must be decimal"}, false},
        {"TFrmCurve_Biquadratic",
         "Coeff2X",
         "abc",
         {"Coeff2X必须是小数类型的"},
         false,
         Language::Chinese},
        {"TFrmCurve_Biquadratic", "Coeff6XxY", "", {}, true},
        {"TFrmCurve_Biquadratic",
         "MinimumValueOfY",
         "y",
         {"minimum value of y must be decimal"},
         false},
        {"TFrmCurve_Biquadratic", "MaximumCurveOutput", "", {}, false},
        {"TFrmCurve_Quadratic",
         "MinimumCurveOutput",
         "?",
         {"曲线输出最小值必须是小数类型的"},
         false,
         Language::Chinese},
        {"TFrmCurve_Linear", "Coefficient2x", "abc", {"C Of X must be decimal"}, false},
        {"TFrmCurve_Linear", "MinimumCurveOutput", "", {}, true},
        {"TFrmCurve_Cubic", "Coefficient3X2", "abc", {"C Of X^2 must be decimal"}, false},
        {"TFrmCurve_Cubic", "Coefficient4X3", "", {}, true},
        {"TFrmCurve_Cubic", "MinimumCurveOutput", "", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.prop + " '" + c.text + "'");
        // The language is set before the form is built, so that captions and messages both come
        // out in the row's language.
        ScopedLanguage lang(c.lang);
        TPropertyForm form(Form(c.form), &doc);
        // The flag sits in the shared editor state, not in the form. Without the reset, one empty
        // required field would make the following rows look missing too.
        Editor().RequiredFieldMissing = false;
        EXPECT_EQ(Exit(form, c.prop, c.text), c.messages);
        EXPECT_EQ(Editor().RequiredFieldMissing, c.missing);
    }
    // The last rows may leave the flag set, and the editor state can outlive this test.
    Editor().RequiredFieldMissing = false;
}

// The coefficient fields stand in one row, each followed by its fixed text,
// behind the "Curve Function" caption.
TEST_F(ThermostatCurveFormsTest, CurveFormsShowTheFormulaInOneRow) {
    const struct {
        const char* form;
        const char* lead;
        // Pairs of a coefficient's property and the text standing right after its field. The plus
        // sign belongs to the text before the next field, so the last term has none.
        std::vector<std::pair<std::string, std::string>> terms;
    } cases[] = {
        {"TFrmCurve_Biquadratic",
         "Curve Function:",
         {{"Coeff1Constant", "+"},
          {"Coeff2X", "X +"},
          {"Coeff3Xxx2", "X**2 +"},
          {"Coeff4Y", "Y +"},
          {"Coeff5Yxx2", "Y**2 +"},
          {"Coeff6XxY", "X*Y"}}},
        {"TFrmCurve_Quadratic",
         "Curve Function:",
         {{"Coeff1Constant", "+"}, {"Coeff2X", "X +"}, {"Coeff3Xxx2", "X**2"}}},
        {"TFrmCurve_Linear",
         "Curve Function",
         {{"Coefficient1Constant", "+"}, {"Coefficient2x", "X"}}},
        {"TFrmCurve_Cubic",
         "Curve Function",
         {{"Coefficient1Constant", "+"},
          {"Coefficient2x", "X +"},
          {"Coefficient3X2", "X^2 +"},
          {"Coefficient4X3", "X^3"}}},
    };
    ScopedLanguage lang(Language::English);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        TPropertyForm form(Form(c.form), &doc);
        // Shown before anything is measured, because the layout settles the positions only then.
        // The check for hidden captions would also pass trivially on a form that was never shown,
        // since isVisible is false for the children of a hidden window.
        form.show();
        auto* lead = form.findChild<QLabel*>("LabelFunction");
        ASSERT_NE(lead, nullptr);
        EXPECT_EQ(lead->text().toStdString(), c.lead);
        // x is the right edge of the last widget passed. It moves along the row term by term, so
        // for the linear curve the order must be caption, Coefficient1Constant, "+",
        // Coefficient2x, "X", with no overlaps.
        int x = lead->geometry().right();
        const int y = lead->geometry().center().y();
        for (size_t i = 0; i < c.terms.size(); ++i) {
            SCOPED_TRACE(c.terms[i].first);
            QWidget* field = form.Control(c.terms[i].first);
            // The term labels are numbered from 1 while i starts at 0.
            auto* text = form.findChild<QLabel*>(QString("LabelTerm%1").arg(i + 1));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text().toStdString(), c.terms[i].second);
            // The field's ordinary caption must be hidden, since the formula text takes its place
            // in the row.
            EXPECT_FALSE(form.Label(c.terms[i].first)->isVisible());
            EXPECT_LT(x, field->geometry().left());
            EXPECT_LT(field->geometry().right(), text->geometry().left());
            // Fields and labels differ in height, so their centres may lie up to 8 pixels apart
            // and still count as one row.
            EXPECT_NEAR(field->geometry().center().y(), y, 8);
            x = text->geometry().right();
        }
    }
    // The cubic's Coefficient2X is edited by the control Coefficient2x.
    TPropertyForm cubic(Form("TFrmCurve_Cubic"), &doc);
    EXPECT_EQ(cubic.Control("Coefficient2X")->objectName().toStdString(), "Coefficient2x");
}

}  // namespace
}  // namespace plenarium::forms::testing
