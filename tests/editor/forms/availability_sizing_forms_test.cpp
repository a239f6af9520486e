// Availability-manager and sizing forms: the greyed node fields and their
// Set buttons, the bounded and integer checks, the class-restricted loop
// lists, the sizing name fields without an in-use test, the required
// fields that hold back OK and the managers' fields that renames reach.
#include <QLabel>
#include <QPushButton>
#include <array>

#include "editor/core/name_integrity.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Answer;
using platform::ui::Language;
using Items = std::vector<std::string>;

// Adds objects to the fixture's document and drives property forms over them. Checks on a single
// field build a form directly, leave the field through Exit and compare the messages that returns.
// Tests of storing instead queue a Script and then call EditSystemData, which runs it on the form
// it opens, so the script has to be set first. Dialogs() records what was shown and supplies the
// answers, and is shared by every pass of a loop within a test. The last test opens no form and
// works on the document's references alone.
class AvailabilitySizingFormsTest : public FormsTest {
protected:
    // The object moves into the list of its class's group, which owns it from then on; the
    // returned pointer is only borrowed. GroupOfClass is dereferenced unchecked, so cls must be a
    // class that has a group. Without a name the object keeps whatever CreateSystemData gave it.
    TSystemData* Add(const std::string& cls, const std::string& name = {}) {
        auto obj = CreateSystemData(cls, &doc);
        if (!name.empty()) obj->SetName(name);
        return doc.List(*GroupOfClass(cls)).Add(std::move(obj));
    }
    // Drops the list down before reading it, so the result is what a user would be offered. A
    // control that is no TFormCombo gives an empty list, which fails any caller expecting items.
    static Items DroppedItems(TPropertyForm& form, const std::string& prop) {
        auto* combo = dynamic_cast<TFormCombo*>(form.Control(prop));
        if (!combo) return {};
        combo->DropDown();
        return combo->Items();
    }
};

// The node fields are greyed: only their own Set button fills them.
TEST_F(AvailabilitySizingFormsTest, GreyedNodeFieldsAreFilledByTheirOwnSetButton) {
    // Each row holds the form class, the button's object name and the field it must fill. The
    // differential thermostat has two rows, Button3 for HotNode and Button4 for ColdNode, so
    // swapped buttons would leave the expected field without the text.
    const std::vector<std::array<const char*, 3>> cases = {
        {"TFrmSystemAvailabilityManager_DifferentialThermostat", "Button3", "HotNode"},
        {"TFrmSystemAvailabilityManager_DifferentialThermostat", "Button4", "ColdNode"},
        {"TFrmSystemAvailabilityManager_HighTemperatureTurnOff", "Button3", "SensorNode"},
        {"TFrmSystemAvailabilityManager_HighTemperatureTurnOn", "Button3", "SensorNode"},
        {"TFrmSystemAvailabilityManager_LowTemperatureTurnOff", "Button3", "SensorNode"},
        {"TFrmSystemAvailabilityManager_LowTemperatureTurnOn", "Button3", "SensorNode"},
    };
    // The Set buttons take their text from this picker; a fixed answer makes the result known and
    // needs no user. The call hands back the picker that was in force, kept here to be put back
    // after the loop.
    ZoneNodePicker previous = SetZoneNodePicker([] { return std::string("Zone 1_Node 1"); });
    for (const auto& [formClass, button, field] : cases) {
        SCOPED_TRACE(std::string(formClass) + " " + button);
        TPropertyForm form(Form(formClass), &doc);
        // Checked before the click: the field must refuse typing and still receive the button's
        // text below.
        EXPECT_FALSE(form.Control(field)->isEnabled());
        auto* set = form.findChild<QPushButton*>(button);
        ASSERT_NE(set, nullptr);
        // click() runs the connected slots before it returns, so the field can be read on the next
        // line. It does nothing on a disabled button, so this also needs the button to be enabled.
        set->click();
        EXPECT_EQ(TextIn(form, field), "Zone 1_Node 1");
    }
    SetZoneNodePicker(std::move(previous));
}

TEST_F(AvailabilitySizingFormsTest, NumericChecksKeepTheirBoundsAndTypes) {
    struct Case {
        const char* form;
        const char* prop;
        const char* text;
        const char* message;  // after the label's caption; empty: passes
    };
    // Bounds come in two kinds that share one wording. An inclusive bound accepts its own value:
    // wind speed 40 and air flow ratio 1 pass, while 40.5 and 1.01 do not. An exclusive one
    // refuses it: enthalpy 299999 passes but 300000 fails, and a cooling sizing factor of 0 fails
    // where 0.1 passes. Rows with an empty message also pin what must stay accepted, such as an
    // empty dewpoint, autosize, or 2.5 bedrooms.
    const std::vector<Case> cases = {
        {"TFrmSystemAvailabilityManager_HybridVentilationControl", "MaximumWindSpeed", "40", ""},
        {"TFrmSystemAvailabilityManager_HybridVentilationControl", "MaximumWindSpeed", "40.5",
         " must be smaller than the maximization 40"},
        {"TFrmSystemAvailabilityManager_HybridVentilationControl", "MaximumWindSpeed", "-1",
         " must be larger than the minimization 0"},
        // The engine's bounds hold too: its maximum enthalpy is below 300000.
        {"TFrmSystemAvailabilityManager_HybridVentilationControl", "MinimumOutdoorEnthalpy",
         "299999", ""},
        {"TFrmSystemAvailabilityManager_HybridVentilationControl", "MinimumOutdoorEnthalpy",
         "300000", " must be smaller than the maximization 300000"},
        {"TFrmSystemAvailabilityManager_HybridVentilationControl", "MinimumOutdoorEnthalpy",
         "300001", " must be smaller than the maximization 300000"},
        {"TFrmSystemAvailabilityManager_HybridVentilationControl", "MinimumOutdoorTemperature",
         "-100", ""},
        {"TFrmSystemAvailabilityManager_HybridVentilationControl", "MinimumOutdoorTemperature",
         "-100.5", " must be larger than the minimization -100"},
        {"TFrmSystemAvailabilityManager_HybridVentilationControl", "MaximumOutdoorDewpoint", "",
         ""},
        {"TFrmSystemAvailabilityManager_DifferentialThermostat", "TemperatureDifferenceOffLimit",
         "abc", ""},
        {"TFrmSystemAvailabilityManager_NightCycle", "ControlType", "Sometimes", ""},
        {"TFrmSizingParameters", "CoolingSizingFactor", "0.1", ""},
        {"TFrmSizingParameters", "CoolingSizingFactor", "0",
         " must be larger than the minimization 0"},
        {"TFrmSizingParameters", "HeatingSizingFactor", "-0.1",
         " must be larger than the minimization 0"},
        {"TFrmSizingParameters", "TimeStepsInAveragingWindow", "1.5", " must be integer"},
        {"TFrmSizingParameters", "TimeStepsInAveragingWindow", "0",
         " must be larger than the minimization 1"},
        {"TFrmSystemSizing", "MinimumSystemAirFlowRatio", "1", ""},
        {"TFrmSystemSizing", "MinimumSystemAirFlowRatio", "1.01",
         " must be smaller than the maximization 1"},
        {"TFrmSystemSizing", "PreheatDesignTemperature", "autosize", ""},
        {"TFrmSystemSizing", "DesignOutsideAirVolumetricFlowRate", "-5",
         " must be larger than the minimization 0"},
        {"TFrmWaterHeaterSizing", "NumberofBedrooms", "2.5", ""},
        {"TFrmWaterHeaterSizing", "NumberofUnits", "0.5",
         " must be larger than the minimization 1"},
    };
    // The expected endings are English, so the language is fixed for the rest of the test.
    ScopedLanguage lang(Language::English);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.prop + " = " + c.text);
        TPropertyForm form(Form(c.form), &doc);
        const Items shown = Exit(form, c.prop, c.text);
        if (std::string(c.message).empty()) {
            // The streamed part is evaluated only when the expectation fails, that is when shown
            // has an element, so front() is not called on an empty vector.
            EXPECT_TRUE(shown.empty()) << shown.front();
        } else {
            // The caption is read from the form's own label, so rewording a label does not break
            // the row. Comparing with a one-element list also demands that exactly one message
            // appears.
            EXPECT_EQ(shown, Items{form.Label(c.prop)->text().toStdString() + c.message});
        }
    }
}

TEST_F(AvailabilitySizingFormsTest, LoopListsOfferAirLoopsOnlyWhereRestricted) {
    // One loop of each class, so that a restricted list differs from an unrestricted one.
    Add("TPlantLoop", "Plant");
    Add("TAirPrimaryLoop", "Air");
    Add("TCondenserLoop", "Condenser");
    struct Case {
        const char* form;
        const char* prop;
        Items items;
    };
    // Order counts in the comparison: the unrestricted list must give Condenser, Air, Plant
    // although the loops were added as Plant, Air, Condenser. The plant sizing field offers the
    // air loop too, despite its property name.
    const std::vector<Case> cases = {
        {"TFrmSystemAvailabilityManager_HybridVentilationControl", "AirPrimaryLoopName", {"Air"}},
        {"TFrmSystemSizing", "NameOfAnAirPrimaryLoopObject", {"Air"}},
        {"TFrmPlantSizing", "NameOfAPlantLoopOrCondenserLoopObject", {"Condenser", "Air", "Plant"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        TPropertyForm form(Form(c.form), &doc);
        EXPECT_EQ(DroppedItems(form, c.prop), c.items);
    }
}

TEST_F(AvailabilitySizingFormsTest, ManagerNamesAreUniqueButSizingNamesMayRepeat) {
    Add("TSystemAvailabilityManager_Scheduled", "Taken");
    TSystemData* manager = Add("TSystemAvailabilityManager_NightCycle");
    Add("TZoneSizing", "Zone 1");
    TSystemData* sizing = Add("TZoneSizing");
    EXPECT_EQ(sizing->Name(), "");

    // The lambda captures locals by reference, which holds because it runs inside the
    // EditSystemData call below. A name borne by another manager is refused, even one of a
    // different class, while the manager's own name does not count as a duplicate of itself.
    Script([&](TPropertyForm& form) {
        EXPECT_EQ(Exit(form, "Name", "Taken"), Items{Editor().MsgNameExists});
        EXPECT_TRUE(Exit(form, "Name", manager->Name()).empty());
        return int(QDialog::Rejected);
    });
    EditSystemData("TFrmSystemAvailabilityManager_NightCycle", *manager, false);

    // "Zone 1" is already the name of the first sizing and still passes; only a blank name is
    // refused.
    Script([this](TPropertyForm& form) {
        EXPECT_EQ(Exit(form, "NameOfAZone", ""), Items{Editor().MsgNameBlank});
        EXPECT_TRUE(Exit(form, "NameOfAZone", "Zone 1").empty());
        return int(QDialog::Rejected);
    });
    EditSystemData("TFrmZoneSizing", *sizing, true);
}

TEST_F(AvailabilitySizingFormsTest, OnlyAnEmptyRequiredFieldAsksBeforeStoring) {
    struct Case {
        const char* cls;
        const char* prop;
        bool asks;
    };
    const std::vector<Case> cases = {
        {"TSystemAvailabilityManager_DifferentialThermostat", "TemperatureDifferenceOnLimit", true},
        {"TSystemAvailabilityManager_HighTemperatureTurnOff", "SensorNode", false},
        {"TSystemAvailabilityManager_HybridVentilationControl", "ControlledZoneName", true},
        {"TSystemSizing", "MinimumSystemAirFlowRatio", true},
        {"TSystemSizing", "DesignOutsideAirVolumetricFlowRate", false},
    };
    // Numbers the objects Obj1 to Obj5, so no two share a name and a duplicate cannot cause a
    // message of its own.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.prop);
        TSystemData* data = Add(c.cls, "Obj" + std::to_string(++n));
        // Swaps the leading T for TFrm: TSystemSizing becomes TFrmSystemSizing.
        const std::string form = "TFrm" + std::string(c.cls).substr(1);
        // Every other field holds a value that passes its check.
        Script([data, &c](TPropertyForm& f) {
            // Leaves the field under test as the only empty one, so a question can be put down to
            // it alone. The name property is skipped because the object already has a name, and it
            // is looked up in Info() since it differs between classes.
            for (int i = 0; i < PropCount(*data); ++i) {
                const std::string& prop = data->Info().props[i].name;
                if (prop != data->Info().nameProp) Type(f, prop, prop == c.prop ? "" : "1");
            }
            return int(QDialog::Accepted);
        });
        Dialogs().shown.clear();
        // Answering No to the incomplete-data question must keep the object from being stored, so
        // EditSystemData returns false exactly in the rows that ask. In the others it returns true
        // and no text is shown.
        Dialogs().answers = {Answer::No};
        EXPECT_EQ(EditSystemData(form, *data, false), !c.asks);
        EXPECT_EQ(Texts(), c.asks ? Items{Editor().MsgDataIncomplete} : Items{});
        // Rows that ask nothing leave the No unused; it must not linger for a later dialog.
        Dialogs().answers.clear();
    }
}

// The sizing forms mark each field whose emptiness holds OK back with the
// red star, and no other.
TEST_F(AvailabilitySizingFormsTest, SizingFormsStarTheirRequiredFields) {
    // The names are compared in the order findChildren yields the stars, so moving a field within
    // a form can require reordering its row.
    const std::vector<std::pair<const char*, Items>> cases = {
        {"TFrmSizingParameters", {}},
        {"TFrmPlantSizing", {"LoopType", "DesignLoopExitTemperature", "DesignLoopDeltaT"}},
        {"TFrmSystemSizing",
         {"TypeOfLoadToSizeOn", "MinimumSystemAirFlowRatio", "PreheatDesignTemperature",
          "PreheatDesignHumidityRatio", "PrecoolDesignTemperature", "PrecoolDesignHumidityRatio",
          "CentralCoolingDesignSupplyAirTemperature", "CentralHeatingDesignSupplyAirTemperature",
          "CentralCoolingDesignSupplyAirHumidityRatio",
          "CentralHeatingDesignSupplyAirHumidityRatio"}},
        {"TFrmZoneSizing",
         {"ZoneCoolingDesignSupplyAirTemperature", "ZoneHeatingDesignSupplyAirTemperature",
          "ZoneCoolingDesignSupplyAirHumidityRatio", "ZoneHeatingDesignSupplyAirHumidityRatio"}},
        {"TFrmWaterHeaterSizing", {}},
    };
    for (const auto& [formClass, required] : cases) {
        TPropertyForm form(Form(formClass), &doc);
        Items starred;
        // A star's object name is "Star_" plus the property, and mid(5) cuts that prefix:
        // Star_LoopType gives LoopType.
        for (const QLabel* star : form.findChildren<QLabel*>())
            if (star->objectName().startsWith("Star_")) {
                EXPECT_EQ(star->text(), "*");
                starred.push_back(star->objectName().mid(5).toStdString());
            }
        EXPECT_EQ(starred, required) << formClass;
    }
}

// Every field of every manager holds one text; a schedule, a curve, an air
// loop or a node name of that text renamed or deleted reaches only the
// fields naming its kind: numbers, keys, zones and the typed ventilation
// object keep it (a node renamed like a zone took the control zone; a
// schedule renamed took the ventilation object), and a deleted node leaves
// no sensor naming it.
TEST_F(AvailabilitySizingFormsTest, RenamesAndDeletesReachOnlyTheManagersFieldsOfTheirKind) {
    // Pooled over all manager classes: a manager is checked only for the properties it has, so
    // names it lacks do no harm. A new schedule field on any manager has to be added here.
    const std::vector<std::string> schedules = {"ScheduleName",
                                                "ApplicabilityScheduleName",
                                                "FanScheduleName",
                                                "VentilationTemperatureSchedule",
                                                "VentilationControlModeScheduleName",
                                                "MinimumOutdoorVentilationAirScheduleName",
                                                "AirflowNetworkControlTypeScheduleName",
                                                "SimpleAirflowControlTypeScheduleName"};
    struct Case {
        const char* cls;  // the renamed or deleted object's; empty: a node name
        bool deleting;
        std::vector<std::string> reached;
    };
    const std::vector<std::string> nodes = {"HotNode", "ColdNode", "SensorNode"};
    // The manager list row reaches nothing: no manager field names an object of that class, so all
    // must keep the text.
    const std::vector<Case> cases = {
        {"TSchedule_Compact", false, schedules},
        {"TSchedule_Compact", true, schedules},
        {"TCurve_Quadratic", false, {"OpeningFactorFunctionofWindSpeedCurveName"}},
        {"TCurve_Quadratic", true, {"OpeningFactorFunctionofWindSpeedCurveName"}},
        {"TAirPrimaryLoop", false, {"AirPrimaryLoopName"}},
        {"TSystemAvailabilityManagerList", false, {}},
        {"", false, nodes},
        {"", true, nodes},
    };
    const std::string kOld = "Same", kNew = "Renamed";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + (c.deleting ? " deleted" : " renamed"));
        // Starts each case with fresh managers, since the previous ones hold replaced or emptied
        // fields and the names M0, M1 and so on are used again.
        doc.List(Group::SystemAvailabilityManagers).Clear();
        std::vector<TSystemData*> managers;
        for (const char* kind :
             {"Scheduled", "ScheduleOn", "ScheduleOff", "NightVentilation", "NightCycle",
              "LowTemperatureTurnOn", "LowTemperatureTurnOff", "HighTemperatureTurnOn",
              "HighTemperatureTurnOff", "DifferentialThermostat", "HybridVentilationControl"}) {
            TSystemData* m = Add(std::string("TSystemAvailabilityManager_") + kind,
                                 "M" + std::to_string(managers.size()));
            // Numbers and keys get the same text as well, so a field can be told apart only by the
            // kind it refers to, not by its value.
            for (const PropInfo& p : PropList(*m))
                if (p.name != "Name") m->SetProp(p.name, kOld);
            managers.push_back(m);
        }
        // A node name has no object added for it here, so it is renamed or removed by its text
        // alone.
        if (std::string(c.cls).empty()) {
            if (c.deleting)
                RemoveNodeNameReferences(doc, kOld);
            else
                RenameNodeName(doc, kOld, kNew);
        } else {
            TSystemData* named = Add(c.cls, kOld);
            if (c.deleting)
                RemoveSystemData(doc, *GroupOfClass(c.cls), named);
            else
                RenameReferences(doc, *named, kOld, kNew);
        }
        for (const TSystemData* m : managers)
            for (const PropInfo& p : PropList(*m)) {
                if (p.name == "Name") continue;
                const bool reached =
                    std::find(c.reached.begin(), c.reached.end(), p.name) != c.reached.end();
                // A reached field becomes empty after a delete and "Renamed" after a rename; any
                // other must still read "Same". This catches both a missed field and one changed
                // wrongly.
                EXPECT_EQ(m->GetProp(p.name), reached ? (c.deleting ? "" : kNew) : kOld)
                    << m->ClassName() << "." << p.name;
            }
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
