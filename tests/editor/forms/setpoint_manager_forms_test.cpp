// The setpoint-manager forms: Set buttons through the zone-node picker, the
// zone-node fields that take no typing, the name checks of the single-zone
// and multizone managers, the bounded limits and the lists that differ
// between the twins.
#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <tuple>

#include "editor/core/pickers.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"
#include "support/window_keys.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

// The fixture swaps the zone-node picker for a stub while a test runs, so a click on a Set button
// gets its answer from `choice` and waits for nobody.
class SetpointManagerFormsTest : public FormsTest {
protected:
    // The lambda reads `choice` when it is called, not when it is installed, so a test can change
    // the answer between two clicks on the same form.
    SetpointManagerFormsTest() : previous_(SetZoneNodePicker([this] { return choice; })) {}
    // The stub holds `this`. Left installed, it would read a destroyed fixture when a later test
    // clicks a Set button, so the former picker goes back here.
    ~SetpointManagerFormsTest() override { SetZoneNodePicker(std::move(previous_)); }

    // GroupOfClass picks the document list that takes the object, and its result is dereferenced
    // unchecked, so `cls` must be a class that has a group. An empty `name` skips SetName and
    // leaves the object with the name it already has.
    TSystemData* Add(const std::string& cls, const std::string& name = {}) {
        TSystemData* obj = doc.List(*GroupOfClass(cls)).Add(CreateSystemData(cls, &doc));
        if (!name.empty()) obj->SetName(name);
        return obj;
    }
    // Looks the button up by its Qt object name, not its caption. The result is null when the form
    // has no such button.
    static QPushButton* Button(TPropertyForm& form, const std::string& name) {
        return form.findChild<QPushButton*>(QString::fromStdString(name));
    }

    std::optional<std::string> choice;  // the zone-node picker's answer; none: closed

private:
    ZoneNodePicker previous_;
};

// One Set button, by object name, and the property whose field takes its choice. A form with
// several buttons has a row for each one tested.
struct SetCase {
    const char* form;
    const char* button;
    const char* field;
};

// A button's number does not tell its field: Button3 fills the set point node on the
// SingleZoneCooling form but the control zone node on SingleZoneMaxHum, where Button4 fills the
// set point node. Rows that share a form also serve as each other's control fields in the test
// below.
const std::vector<SetCase> kSetButtons = {
    {"TFrmSetPointManager_Schedule", "Button3", "NameOfTheSetPointNodeOrNodeList"},
    {"TFrmSetpointManager_Warmest", "Button3", "NameOfTheSetPointNodeOrNodeList"},
    {"TFrmSetpointManager_Coldest", "Button3", "NameOfTheSetPointNodeOrNodeList"},
    {"TFrmSetpointManager_OutsideAir", "Button3", "NameOfTheSetPointNodeOrNodeList"},
    {"TFrmSetpointManager_Scheduled_DualSetpoint", "Button3", "NameOfTheSetPointNodeOrNodeList"},
    {"TFrmSetpointManager_SingleZoneCooling", "Button3", "NameOfTheSetPointNodeOrNodeList"},
    {"TFrmSetpointManager_SingleZoneCooling", "Button4", "NodeNameOfZoneNode"},
    {"TFrmSetpointManager_SingleZoneCooling", "Button5", "NodeNameOfZoneInletNode"},
    {"TFrmSetpointManager_SingleZoneHeating", "Button4", "NodeNameOfZoneNode"},
    {"TFrmSetpointManager_SingleZoneReheat", "Button5", "NodeNameOfZoneInletNode"},
    {"TFrmSetpointManager_SingleZoneMaxHum", "Button3", "ControlZoneAirNodeName"},
    {"TFrmSetpointManager_SingleZoneMaxHum", "Button4", "NameOfTheSetPointNodeOrNodeList"},
    {"TFrmSetpointManager_SingleZoneMinHum", "Button3", "ControlZoneAirNodeName"},
    {"TFrmSetpointManager_WarmestTempFlow", "Button3", "NameOfTheSetPointNodeOrNodeList"},
    {"TFrmSetpointManager_MultiZone_Humidity_Maximum", "Button3", "SetpointNodeorNodeListName"},
};

TEST_F(SetpointManagerFormsTest, SetButtonsPutThePickersChoiceIntoTheirFieldOnly) {
    for (const SetCase& c : kSetButtons) {
        SCOPED_TRACE(std::string(c.form) + " " + c.button);
        // A new form for each row, so that a value picked for one button cannot show up as a stray
        // value in the next round.
        TPropertyForm form(Form(c.form), &doc);
        QPushButton* set = Button(form, c.button);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->text().toStdString(), "Set");
        // The field starts with a text, so the check after the click shows that the choice
        // replaces it and is not added to it.
        Type(form, c.field, "Old");
        choice = "Z1_N1";
        set->click();
        EXPECT_EQ(TextIn(form, c.field), "Z1_N1");
        // The other fields listed for the same form must still be empty. For Button4 of
        // SingleZoneCooling these are NameOfTheSetPointNodeOrNodeList and NodeNameOfZoneInletNode.
        // The std::string on one side makes each comparison one of text, not of pointers.
        for (const SetCase& other : kSetButtons)
            if (other.form == std::string(c.form) && other.field != std::string(c.field)) {
                EXPECT_EQ(TextIn(form, other.field), "") << other.field;
            }
        choice.reset();  // closed without a choice
        // An empty answer must leave the field as it is: the earlier choice stays and is not
        // cleared.
        set->click();
        EXPECT_EQ(TextIn(form, c.field), "Z1_N1");
    }
}

TEST_F(SetpointManagerFormsTest, FormsWithoutSetButtonsHaveNone) {
    for (const char* name :
         {"TFrmSetpointManager_MixedAir", "TFrmSetpointManager_OutsideAirPretreat",
          "TFrmSetpointManager_ReturnAirBypassFlow"}) {
        TPropertyForm form(Form(name), &doc);
        // Counts the push buttons whatever their names, so an extra one fails here even if it is
        // not called Button3, Button4 or Button5.
        EXPECT_EQ(form.findChildren<QPushButton*>().size(), 2) << name;  // OK and Cancel
    }
    // The language changes before the form is built, so the button is created with the Chinese
    // caption.
    ScopedLanguage chinese(Language::Chinese);
    TPropertyForm form(Form("TFrmSetpointManager_SingleZoneCooling"), &doc);
    EXPECT_EQ(Button(form, "Button4")->text().toStdString(), "设置");
}

TEST_F(SetpointManagerFormsTest, PickedZoneNodeOfAGreyedFieldIsStoredOnOk) {
    TSystemData* manager = Add("TSetPointManager_SingleZoneCooling");
    // Set before the driver runs, because the click happens inside the script while EditSystemData
    // has the form open.
    choice = "Z1_N1";
    Script([](TPropertyForm& form) {
        // The field is greyed, so the picker is the way to fill it. Storing must therefore not
        // pass over disabled fields, or the choice would be lost on OK.
        EXPECT_FALSE(form.Control("NodeNameOfZoneNode")->isEnabled());
        form.findChild<QPushButton*>("Button4")->click();
        return int(QDialog::Accepted);
    });
    // Queued before the call, since the question comes up while EditSystemData is still running.
    // With Yes the incomplete manager is stored, which the last check needs.
    Dialogs().answers.push_back(platform::ui::Answer::Yes);  // the other required fields are empty
    EXPECT_TRUE(EditSystemData("TFrmSetpointManager_SingleZoneCooling", *manager, false));
    EXPECT_EQ(manager->GetProp("NodeNameOfZoneNode"), "Z1_N1");
}

TEST_F(SetpointManagerFormsTest, ZoneNodeFieldsTakeTypingOnlyOnTheirTwinsThatAllowIt) {
    // The third item is whether the field is enabled. Cooling and Reheat grey both zone fields
    // while Heating leaves both open, and of the two humidity forms MinHum takes typing and MaxHum
    // does not. Similar forms differ here, so each pair is spelled out.
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"TFrmSetpointManager_SingleZoneCooling", "NodeNameOfZoneNode", false},
        {"TFrmSetpointManager_SingleZoneCooling", "NodeNameOfZoneInletNode", false},
        {"TFrmSetpointManager_SingleZoneReheat", "NodeNameOfZoneNode", false},
        {"TFrmSetpointManager_SingleZoneReheat", "NodeNameOfZoneInletNode", false},
        {"TFrmSetpointManager_SingleZoneHeating", "NodeNameOfZoneNode", true},
        {"TFrmSetpointManager_SingleZoneHeating", "NodeNameOfZoneInletNode", true},
        {"TFrmSetpointManager_SingleZoneMaxHum", "ControlZoneAirNodeName", false},
        {"TFrmSetpointManager_SingleZoneMinHum", "ControlZoneAirNodeName", true},
    };
    for (const auto& [name, field, typing] : cases) {
        TPropertyForm form(Form(name), &doc);
        EXPECT_EQ(form.Control(field)->isEnabled(), typing) << name << " " << field;
    }
}

TEST_F(SetpointManagerFormsTest, MultizoneNamesAreCheckedAgainstTheDrawingNotTheManagers) {
    TGraphNode* boiler = Insert("TBoiler_Simple");
    doc.ClearSelection();  // a selected node is the edited one, never in use
    Add("TSetPointManager_SingleZoneCooling", "SM_Other");
    const std::string exists = "The Name Has Already Existed";
    // The two kinds of manager look in opposite places. The single-zone form refuses SM_Other, a
    // manager, and accepts the boiler's name; the multizone form accepts SM_Other, a manager of
    // another type, and refuses the boiler's name. An empty list means that no message may appear.
    const std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> cases = {
        {"TFrmSetpointManager_SingleZoneCooling", "SM_Other", {exists}},
        {"TFrmSetpointManager_SingleZoneCooling", "sm_other", {exists}},  // letter case aside
        {"TFrmSetpointManager_SingleZoneCooling", boiler->Text, {}},
        {"TFrmSetpointManager_MultiZone_Cooling_Average", "SM_Other", {}},
        {"TFrmSetpointManager_MultiZone_Cooling_Average", boiler->Text, {exists}},
        {"TFrmSetpointManager_MultiZone_Humidity_Minimum", "", {"The Name Can Not be Blank"}},
    };
    for (const auto& [formClass, name, messages] : cases) {
        TPropertyForm form(Form(formClass), &doc);
        EXPECT_EQ(Exit(form, "Name", name), messages) << formClass << " " << name;
    }
}

// Checked against the drawing, a multizone manager still refuses the name of
// another manager of its own type, blanks around it aside: the engine stops
// on the two.
TEST_F(SetpointManagerFormsTest, MultizoneNameOfAnotherOfItsTypeIsRefused) {
    // MZ1 shares the edited manager's type, MZ2 is of a different type, and MZ3 is the edited
    // manager itself.
    Add("TSetpointManager_MultiZone_Cooling_Average", "MZ1");
    Add("TSetpointManager_MultiZone_Heating_Average", "MZ2");
    TSystemData* edited = Add("TSetpointManager_MultiZone_Cooling_Average", "MZ3");
    const std::vector<std::string> exists = {"The Name Has Already Existed"};
    // MZ1 is refused in either letter case and with blanks around it. MZ2 passes because its type
    // differs, and MZ3 because a manager does not clash with its own name.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"MZ1", exists}, {"mz1", exists}, {" MZ1 ", exists}, {"MZ2", {}}, {"MZ3", {}}};
    // The names are tried inside EditSystemData, with MZ3 as the object being edited, so that its
    // own name can be told from another manager's. Rejected then drops whatever the last case
    // typed.
    Script([&](TPropertyForm& form) {
        for (const auto& [name, messages] : cases) EXPECT_EQ(Exit(form, "Name", name), messages);
        return int(QDialog::Rejected);
    });
    EditSystemData("TFrmSetpointManager_MultiZone_Cooling_Average", *edited, false);
}

TEST_F(SetpointManagerFormsTest, LimitsHaveTheirBoundsOnly) {
    // The tails carry the bound itself, so a changed limit fails the comparison just as a changed
    // wording does.
    const std::string larger = " must be larger than the minimization 0";
    const std::string smaller = " must be smaller than the maximization 1";
    const std::string decimal = " must be decimal";
    const std::string silent;
    // form, field, text typed, what the message adds to the label (none: silent)
    const std::vector<std::tuple<std::string, std::string, std::string, std::string>> cases = {
        {"TFrmSetpointManager_Warmest", "MinimumSetPointTemperature", "-5", larger},
        {"TFrmSetpointManager_Warmest", "MinimumSetPointTemperature", "autosize", silent},
        {"TFrmSetpointManager_Coldest", "MaximumSetPointTemperature", "-5", larger},
        {"TFrmSetpointManager_WarmestTempFlow", "MinimumTurndown", "-1", larger},
        {"TFrmSetpointManager_WarmestTempFlow", "MinimumSetPointTemperature", "abc", decimal},
        {"TFrmSetpointManager_OutsideAirPretreat", "MaximumSetPointHumidityRatio", "1.5", smaller},
        {"TFrmSetpointManager_OutsideAirPretreat", "MinimumSetPointHumidityRatio", "0.00001",
         silent},
        {"TFrmSetpointManager_OutsideAirPretreat", "MinimumSetPointTemperature", "-99", silent},
        {"TFrmSetpointManager_SingleZoneReheat", "MinimumSupplyAirTemperature", "-20", silent},
        {"TFrmSetpointManager_MultiZone_Humidity_Minimum", "MinimumSetpointHumidityRatio", "-0.001",
         larger},
        {"TFrmSetpointManager_MultiZone_Humidity_Minimum", "MinimumSetpointHumidityRatio", "5",
         silent},
        {"TFrmSetpointManager_MultiZone_Heating_Average", "MaximumSetpointTemperature", "-1",
         larger},
    };
    // The whole message is the field's own label followed by the tail, so the label is read from
    // the form. Typing -5 into Warmest's minimum, which is below 0, must give that label and "
    // must be larger than the minimization 0". An empty tail leaves `expected` empty, and then any
    // message fails the case.
    for (const auto& [name, field, text, message] : cases) {
        TPropertyForm form(Form(name), &doc);
        std::vector<std::string> expected;
        if (!message.empty()) expected.push_back(form.Label(field)->text().toStdString() + message);
        EXPECT_EQ(Exit(form, field, text), expected) << name << " " << field << " " << text;
    }
}

TEST_F(SetpointManagerFormsTest, LoopAndSetPointListsDifferBetweenTheTwins) {
    // One loop of each kind, so that a list restricted to air loops shows AL alone while an
    // unrestricted one shows three names.
    Add("TPlantLoop", "PL");
    Add("TAirPrimaryLoop", "AL");
    Add("TCondenserLoop", "CL");
    Add("TNodeList", "NL");
    Insert("TBoiler_Simple");
    std::vector<std::string> nodes;
    FillNodeNames(doc, nodes);
    // Without diagram nodes the last case would shrink to the node list alone and no longer tell
    // the two set point lists apart.
    ASSERT_FALSE(nodes.empty());
    nodes.push_back("NL");  // the diagram's nodes, then the node lists
    const std::string loop = "NameOfAIRPRIMARYLOOPForWhich";
    // form, field, the items in list order (a sorted combo sorts them)
    const std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> cases = {
        {"TFrmSetpointManager_Warmest", loop + "WarmestStrategyWillBeEmployed", {"CL", "AL", "PL"}},
        {"TFrmSetpointManager_WarmestTempFlow",
         loop + "WarmestStrategyWillBeEmployed",
         {"CL", "AL", "PL"}},
        {"TFrmSetpointManager_Coldest", loop + "ColdestStrategyWillBeEmployed", {"AL"}},
        {"TFrmSetpointManager_ReturnAirBypassFlow", loop + "ManagerWillBeEmployed", {"AL"}},
        {"TFrmSetpointManager_MultiZone_Cooling_Average", "HVACAirLoopName", {"AL"}},
        {"TFrmSetPointManager_Schedule", "NameOfTheSetPointNodeOrNodeList", {"NL"}},
        {"TFrmSetpointManager_MultiZone_Humidity_Maximum", "SetpointNodeorNodeListName", nodes},
    };
    for (const auto& [name, field, items] : cases) {
        TPropertyForm form(Form(name), &doc);
        auto* combo = dynamic_cast<TFormCombo*>(form.Control(field));
        ASSERT_NE(combo, nullptr) << name;
        // The items are read after the drop-down, which gives the combo the chance to fill its
        // list from the document.
        combo->DropDown();
        std::vector<std::string> expected = items;
        // For a sorted combo CL, AL, PL is expected as AL, CL, PL. An unsorted one must match the
        // order written in the table.
        if (combo->Sorted) std::sort(expected.begin(), expected.end());
        EXPECT_EQ(combo->Items(), expected) << name << " " << field;
    }
}

TEST_F(SetpointManagerFormsTest, OutsideAirResetNeedsTheFirstPairOnly) {
    TSystemData* manager = Add("TSetPointManager_OutsideAir");
    const std::vector<std::pair<std::string, std::string>> filled = {
        {"NameOfTheSetPointNodeOrNodeList", "N1"},
        {"SetPointAtOutsideLow", "16"},
        {"OutsideLow", "-5"},
        {"SetPointAtOutsideHigh", "12"},
        {"OutsideHigh", "20"}};
    // The empty string matches no property, so the first round fills all five fields. The other
    // rounds blank the one they name.
    for (const char* cleared : {"", "OutsideLow", "NameOfTheSetPointNodeOrNodeList"}) {
        SCOPED_TRACE(cleared);
        Script([&](TPropertyForm& form) {
            // The blank is typed rather than left out: the first round stored its values in the
            // manager, so the form opens with them in the later rounds.
            for (const auto& [prop, text] : filled) Type(form, prop, prop == cleared ? "" : text);
            return int(QDialog::Accepted);
        });
        Dialogs().shown.clear();
        // No refuses to save incomplete data. The complete round asks nothing and leaves this
        // answer unused, so the queue is emptied at the end of each round.
        Dialogs().answers.push_back(platform::ui::Answer::No);
        const bool stored = EditSystemData("TFrmSetpointManager_OutsideAir", *manager, false);
        const bool complete = std::string(cleared).empty();
        EXPECT_EQ(stored, complete);
        EXPECT_EQ(Texts(), complete
                               ? std::vector<std::string>{}
                               : std::vector<std::string>{"Required Data is Not Completed,Save?"});
        Dialogs().answers.clear();
    }
}

// Keys with the text the window system gives them: the list-only combos
// ignore typing and deleting; a node field drops its list on the first key
// and keeps what is typed.
TEST_F(SetpointManagerFormsTest, ListOnlyCombosIgnoreTypedKeys) {
    Add("TNodeList", "NL1");
    // The last item is the text expected after the keys. "Nx" also marks the one field that takes
    // typing.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"TFrmSetPointManager_Schedule", "ControlVariable", "Temperature"},
        {"TFrmSetpointManager_Warmest", "Strategy", "MaximumTemperature"},
        {"TFrmSetPointManager_Schedule", "NameOfTheSetPointNodeOrNodeList", "Nx"},
    };
    for (const auto& [name, field, after] : cases) {
        SCOPED_TRACE(name + " " + field);
        TPropertyForm form(Form(name), &doc);
        // Keys go to the widget with the focus, and that needs a shown form in the active window.
        form.show();
        QApplication::setActiveWindow(&form);
        auto* combo = dynamic_cast<TFormCombo*>(form.Control(field));
        ASSERT_NE(combo, nullptr);
        Type(form, "Name", "SM9");  // the name check takes the focus back from a blank name
        combo->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), combo);
        const bool listOnly = after != "Nx";
        // A list-only combo starts with the value it must still hold afterwards. The node field
        // starts empty, so typing Nxy and then one Backspace leaves Nx.
        Type(form, field, listOnly ? after : "");
        solwick::testing::TypeAtFocus("Nxy");
        // The focus is asked for again, because the list that dropped on the first key may have
        // moved it.
        solwick::testing::SendKey(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_EQ(TextIn(form, field), after);
        // The list must still be open after the last key in the node field, and must not have
        // opened at all in a list-only combo.
        EXPECT_EQ(combo->view()->isVisible(), !listOnly);
        if (!listOnly) {
            EXPECT_EQ(combo->Items(), std::vector<std::string>{"NL1"});
        }
        // Closes the list before the form goes out of scope, so that no popup is open when the
        // next case starts.
        combo->hidePopup();
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
