// The compound forms through the real driver and document: new units with
// their shared names, mirrors on every keystroke, renames reaching the rest
// of the drawing, the field checks with their messages and pages, the lists,
// and the keys that leave a compound form open.
#include "editor/forms/compound/compound_forms.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "editor/core/linking.h"
#include "editor/core/main_commands.h"
#include "editor/core/registry.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"
#include "support/window_keys.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Answer;
using platform::ui::Language;

// These are form class names, not node class names: Insert takes the node class, which is the same
// text with "TFrm" cut to "T". So "TFrmFanCoilUnit_4Pipe_FanCon" belongs to the node class
// "TFanCoilUnit_4Pipe_FanCon". FormClassNameFor goes from the node class to the form class.
const std::string kFanCon = "TFrmFanCoilUnit_4Pipe_FanCon";
const std::string kFanOnF = "TFrmFanCoilUnit_4Pipe_FanOnF";
const std::string kPthp = "TFrmZoneHVAC_PackagedTerminalHeatPump_FanCon";
const std::string kWahp = "TFrmZoneHVAC_WaterToAirHeatPump_FanCon";
const std::string kFcvchw = "TFrmZoneHVAC_PackagedTerminalAirConditioner_FCVCHW";
const std::string kErv = "TFrmZoneHVAC_EnergyRecoveryVentilator";
const std::string kAirToAir = "TFrmUnitarySystem_HeatPump_AirToAir_FanCon";
const std::string kWaterToAir = "TFrmUnitarySystem_HeatPump_WaterToAir_FanCon";
const std::string kWheel = "TFrmDehumidifier_Desiccant_FanConCoil";
const std::string kMultiSpeed = "TFrmUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon";
const std::string kDesiccantSystem = "TFrmDehumidifier_Desiccant_System_FanCon";
const std::string kCoolOnly = "TFrmAirLoopHVAC_UnitaryCoolOnly_CoilHS";

// The helpers share one pattern. Script takes a function that plays the user inside the form and
// returns the dialog's result, and EditDeviceData then opens the form on a node, runs that
// function and stores the values or leaves them. Dialogs().answers holds the replies to coming
// questions, and the texts shown gather until a test clears Dialogs().shown.
class CompoundFormsTest : public FormsTest {
protected:
    // A snapshot in property order, one entry per property name, so a value shared by two names
    // appears twice. Comparing two snapshots of one node shows whether an edit changed any
    // property of it.
    std::vector<std::string> Values(const TGraphNode& node) {
        std::vector<std::string> v;
        for (int i = 0; i < PropCount(*node.Data()); ++i) v.push_back(node.Data()->PropAt(i));
        return v;
    }
    // Opens the node's form, runs `edit` in it and presses OK; every
    // question is answered Yes.
    void EditAndOk(TGraphNode& node, std::function<void(TPropertyForm&)> edit) {
        // The wrapper holds its own copy of `edit`, but what `edit` captured by reference must
        // still live when EditDeviceData runs it below. That holds for locals of the calling test,
        // because the form is opened and closed before this helper returns.
        Script([edit](TPropertyForm& form) {
            edit(form);
            return int(QDialog::Accepted);
        });
        // Four replies leave room for more than one question in a single OK. The rest are cleared
        // afterwards, or a later opening that expects No or no question at all would find an old
        // Yes waiting. The shown texts are not cleared here, so a test that reads them has to
        // clear them itself first.
        Dialogs().answers.assign(4, Answer::Yes);
        EditDeviceData(FormClassNameFor(node.ClassName()), node);
        Dialogs().answers.clear();
    }
    // The document's list takes the object over and the returned pointer is only for the test to
    // fill and read. The group must be the one the class belongs to, as nothing here derives it
    // from `cls`. With an empty `name` the object keeps whatever name it was created with.
    TSystemData* Add(const std::string& cls, Group g, const std::string& name = {}) {
        TSystemData* obj = doc.List(g).Add(CreateSystemData(cls, &doc));
        if (!name.empty()) obj->SetName(name);
        return obj;
    }
    // A filled form of `node`, its bound controls in property order.
    std::vector<BoundControl> Fill(TPropertyForm& form, const TGraphNode& node) {
        // The cast is needed because EditedNode is not a pointer to const. Fill itself only reads
        // the node, so tests may hand it a node they go on comparing.
        form.EditedNode = const_cast<TGraphNode*>(&node);
        std::vector<BoundControl> bound = FindBoundControls(form, PropList(*node.Data()));
        // The controls are filled from the last property to the first. Setting a control can write
        // into others through a mirror, so where two properties disagree the text written from the
        // earlier one is left standing. Filling forwards would let a later copy's own stored text
        // replace what its source had put there.
        for (auto it = bound.rbegin(); it != bound.rend(); ++it)
            TPropertyForm::SetTextOf(it->control, node.Data()->PropAt(it->prop));
        return bound;
    }
    // A number or text in every empty required field.
    static void FillRequired(TPropertyForm& form) {
        // The text is read anew for each field, so a copy already filled through the mirror of an
        // earlier field is left alone. A field without a number type gets "X" and its own property
        // name, such as "XFanName", which keeps two filled names from being equal. A typed field
        // gets "1", which can be read both as an integer and as a decimal.
        for (const FieldSpec& f : form.Description().fields) {
            if (!f.check.required || !TextIn(form, f.prop).empty()) continue;
            Type(form, f.prop, f.check.type.empty() ? "X" + f.prop : "1");
        }
    }
    // A multi-speed heat pump's form filled so that OK asks nothing.
    static void FillMultiSpeedUnit(TPropertyForm& form) {
        // FillRequired has to come first, since it skips fields that already hold text, and the
        // typing after it then replaces whatever stands in the two counts and the coil's name. The
        // name typed in CName also ends up in CoolingCoilName, as the tests that store the form
        // check.
        FillRequired(form);
        for (const char* count : {"NumberOfSpeedsForHeating", "NumberOfSpeedsForCooling"})
            Type(form, count, "2");
        Type(form, "CName", "MS_CCOIL");
    }
    // Qt reports a focus widget only for the active window, so a form that is merely shown would
    // leave QApplication::focusWidget() null and the focus expectations would fail. Tests that
    // look only at texts and stored values can do without this.
    static void Show(TPropertyForm& form) {
        form.show();
        QApplication::setActiveWindow(&form);
    }
};

// The form is accepted while required fields are still empty, so OK asks whether to go on. The No
// given here must hold back the whole store, not just the empty fields, which is why the full
// snapshot is compared at the end.
TEST_F(CompoundFormsTest, NewFanCoilShowsItsSharedNamesAndAsksOnceOnOk) {
    TGraphNode* node = Insert("TFanCoilUnit_4Pipe_FanCon");
    EXPECT_EQ(node->Text, "FanCoil_4PC1");
    const std::vector<std::string> before = Values(*node);
    // This pins the number of published properties. Adding or removing one in the data class has
    // to be matched here, and the count includes both names of a shared value.
    EXPECT_EQ(before.size(), 69u);
    // The texts are copied out into a map because the form exists only while the script runs. The
    // expectations then stand after the driver has returned.
    std::map<std::string, std::string> shown;
    Script([&shown](TPropertyForm& form) {
        for (const char* p : {"UnitFanName", "FanName", "ReturnAirStreamNode", "AirInletNode"})
            shown[p] = TextIn(form, p);
        return int(QDialog::Accepted);
    });
    Dialogs().answers = {Answer::No};
    EditDeviceData(kFanCon, *node);
    EXPECT_EQ(shown["UnitFanName"], "FanCoil_4PC1_Fan");
    EXPECT_EQ(shown["FanName"], "FanCoil_4PC1_Fan");
    EXPECT_EQ(shown["ReturnAirStreamNode"], "FanCoil_4PC1_ReturnAirStreamNode");
    EXPECT_EQ(shown["AirInletNode"], "FanCoil_4PC1_ReturnAirStreamNode");
    // The comparison is with the complete list of texts, so a second question or a field message
    // beside this one would fail as well.
    EXPECT_EQ(Texts(), std::vector<std::string>{Editor().MsgDataIncomplete});
    EXPECT_EQ(Values(*node), before);
}

TEST_F(CompoundFormsTest, NewHeatPumpShowsItsSubObjectsTwiceAndChainsOneNode) {
    TGraphNode* node = Insert("TZoneHVAC_PackagedTerminalHeatPump_FanCon");
    ASSERT_EQ(node->Text, "PTHP_FanCon1");
    const FormDescription& d = Form(kPthp);
    // The script ends with Rejected, so what it types serves only to watch the mirrors in the open
    // form and the node keeps its names.
    Script([&d](TPropertyForm& form) {
        const struct {
            const char *unit, *own, *suffix;
        } pairs[] = {{"Outsideairmixername", "UnitOutsideAirMixerName", "_OAMixer"},
                     {"Supplyairfanname", "UnitFanName", "_Fan"},
                     {"Coolingcoilname", "UnitCoolingName", "_CCoil"},
                     {"Heatingcoilname", "UnitHeatingName", "_HCoil"},
                     {"Supplementalheatingcoilname", "UnitSHeatingCoilName", "_SHCoil"}};
        // Both names must show the same text, here "PTHP_FanCon1" with the suffix, such as
        // "PTHP_FanCon1_Fan". The unit's copy has to be on page 0 and the sub-object's own field
        // on another page. The cast is there because FieldNamed takes a description that is not
        // const; nothing is changed through it.
        for (const auto& p : pairs) {
            EXPECT_EQ(TextIn(form, p.unit), std::string("PTHP_FanCon1") + p.suffix);
            EXPECT_EQ(TextIn(form, p.own), TextIn(form, p.unit));
            EXPECT_EQ(FieldNamed(const_cast<FormDescription&>(d), p.unit).page, 0);
            EXPECT_NE(FieldNamed(const_cast<FormDescription&>(d), p.own).page, 0);
        }
        std::map<std::string, std::string> before;
        // Every field is read before and after one node name is typed, and the set of changed
        // fields is compared as a whole. This catches a mirror that fails to reach the
        // supplemental coil's inlet and also one that spreads further than that inlet.
        for (const FieldSpec& f : d.fields) before[f.prop] = TextIn(form, f.prop);
        Type(form, "HeatingAirOutletNodeName", "HC_OUT");
        std::set<std::string> changed;
        for (const FieldSpec& f : d.fields)
            if (TextIn(form, f.prop) != before[f.prop]) changed.insert(f.prop);
        EXPECT_EQ(changed,
                  (std::set<std::string>{"HeatingAirOutletNodeName", "SHeatingCoilAirInletNode"}));
        return int(QDialog::Rejected);
    });
    EditDeviceData(kPthp, *node);
}

// Every field shows its loaded value from its start: the ones the user
// cannot edit (the unit's copies of its sub-objects' names and types) whole
// in the tooltip, also after a mirror changed them, and the editable ones
// too ("Heat Pump DX Heating Coil 1", not "mp DX Heating Coil 1"); the field
// the user types in keeps the cursor at the typing.
TEST_F(CompoundFormsTest, FieldsShowTheirValuesFromTheStart) {
    const std::pair<std::string, std::string> cases[] = {
        {"TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon", "NameOfMultispeedHeatPump"},
        {"TUnitarySystem_HeatPump_AirToAir_FanCon", "UnitHeatingName"}};
    for (const auto& [cls, named] : cases) {
        SCOPED_TRACE(cls);
        // The long text is stored in the data before the form opens, so the first part of the
        // check concerns a value that was loaded and not typed.
        TGraphNode* node = Insert(cls);
        node->Data()->SetProp(named, "Heat Pump DX Heating Coil 1");
        Script([named = named](TPropertyForm& form) {
            form.show();
            QApplication::setActiveWindow(&form);
            int fixed = 0, editable = 0;
            // A combo is checked through its line edit. Controls without one, and empty ones, are
            // passed over, because a cursor at 0 proves nothing for an empty text. A field counts
            // as editable only if it is both enabled and not read-only; any other must carry its
            // whole text as the tooltip as well.
            auto expectFromStart = [&](const std::string& prop) {
                QWidget* control = form.Control(prop);
                auto* combo = qobject_cast<QComboBox*>(control);
                QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(control);
                if (!edit || edit->text().isEmpty()) return;
                EXPECT_EQ(edit->cursorPosition(), 0) << prop;
                if (control->isEnabled() && !edit->isReadOnly()) {
                    ++editable;
                    return;
                }
                ++fixed;
                EXPECT_EQ(control->toolTip(), edit->text()) << prop;
            };
            for (const FieldSpec& f : form.Description().fields) expectFromStart(f.prop);
            // The lower bounds keep the loop above from passing on nothing, as it would if the
            // lookups returned no line edits or the form opened empty.
            EXPECT_GT(fixed, 3);
            EXPECT_GT(editable, 10);
            // A mirror's copy too: a long name typed in its source reaches it.
            for (const FieldSpec& f : form.Description().fields) {
                // The typed name goes from the source into its mirrors, and only the mirrors are
                // checked. The source is the field being written, for which the start position is
                // not required. The tooltip check inside expectFromStart also proves that a greyed
                // copy's tooltip was renewed with its text.
                if (f.mirrors.empty()) continue;
                Type(form, f.prop, "A_Very_Long_Name_Of_A_Sub_Object_That_Is_Wider_Than_Its_Field");
                for (const std::string& m : f.mirrors) expectFromStart(m);
            }
            // Typed key by key, the name keeps the cursor after the last key.
            auto* typed = qobject_cast<QLineEdit*>(form.Control(named));
            // The named property may be bound to a combo or to a plain edit, so the edit is found
            // either way.
            if (!typed) typed = qobject_cast<QComboBox*>(form.Control(named))->lineEdit();
            // The page is found by asking which one contains the edit, and it is turned to before
            // the focus is set, because a widget on a hidden page cannot take the keys.
            for (int i = 0; i < form.Pages()->count(); ++i)
                if (form.Pages()->widget(i)->isAncestorOf(typed)) form.Pages()->setCurrentIndex(i);
            typed->setFocus();
            // The cursor goes to the end without selecting anything, so "X" is appended and does
            // not replace the text. Afterwards the cursor must equal the new length. If the rule
            // of showing a value from its start were applied to the field being typed in, it would
            // be back at 0 and the next key would land in front.
            typed->end(false);
            QTest::keyClicks(typed, "X");
            EXPECT_EQ(typed->cursorPosition(), typed->text().size());
            return int(QDialog::Rejected);
        });
        EditDeviceData(FormClassNameFor(cls), *node);
    }
}

TEST_F(CompoundFormsTest, FanNameTypedKeyByKeyReachesItsCopyAndTheBranches) {
    TGraphNode* node = Insert("TFanCoilUnit_4Pipe_FanCon");
    TSystemData* branch = Add("TBranch", Group::Branches);
    // A branch row takes five cells, with the component's name in cell 1. The name written here
    // has to be the one the new unit gives its fan: the first such unit in the drawing is
    // "FanCoil_4PC1" and the fan adds "_Fan". Otherwise the rename would find nothing to change.
    branch->Cells = {"Fan:ConstantVolume", "FanCoil_4PC1_Fan", "In", "Out", "ACTIVE"};
    std::vector<std::string> copies;
    EditAndOk(*node, [&copies](TPropertyForm& form) {
        auto* edit = qobject_cast<QLineEdit*>(form.Control("UnitFanName"));
        // A fatal assertion works only in a function that returns void, which is why it can stand
        // in this `edit` function but not in one handed to Script directly. It leaves just the
        // lambda; the driver still finishes its OK and the test goes on.
        ASSERT_NE(edit, nullptr);
        edit->clear();
        // The key events are sent straight to the edit, so no shown window or focus is needed. The
        // copy is read after each one: "F" after the first key and "F1" after the second show that
        // the mirror works per keystroke and does not wait for the field to be left.
        for (const auto& [key, text] : {std::pair{Qt::Key_F, "F"}, std::pair{Qt::Key_1, "1"}}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(edit, &press);
            copies.push_back(TextIn(form, "FanName"));
        }
    });
    EXPECT_EQ(copies, (std::vector<std::string>{"F", "F1"}));
    EXPECT_EQ(node->Data()->GetProp("UnitFanName"), "F1");
    EXPECT_EQ(node->Data()->GetProp("FanName"), "F1");
    EXPECT_EQ(branch->Cells[1], "F1");
}

// The cooling coil's outlet is also the heating coil's inlet, so one typed name must be stored
// under both. In the setpoint manager only the property that held the old node name may change;
// its other node name and its own name are set to different texts to show that they are left
// alone.
TEST_F(CompoundFormsTest, InnerNodeRenameReachesASetpointManager) {
    TGraphNode* node = Insert("TFanCoilUnit_4Pipe_FanCon");
    const std::string old = node->Data()->GetProp("CoolingCoilAirOutletNode");
    TSystemData* manager = Add("TSetPointManager_MixedAir", Group::SetPointManagers, "SPM1");
    manager->SetProp("NameOfTheSetPointNodeOrNodeList", old);
    manager->SetProp("ReferenceSetPointNodeName", "Elsewhere");
    EditAndOk(*node, [](TPropertyForm& form) { Type(form, "CoolingCoilAirOutletNode", "CC_OUT"); });
    EXPECT_EQ(node->Data()->GetProp("HeatingCoilAirInletNode"), "CC_OUT");
    EXPECT_EQ(manager->GetProp("NameOfTheSetPointNodeOrNodeList"), "CC_OUT");
    EXPECT_EQ(manager->GetProp("ReferenceSetPointNodeName"), "Elsewhere");
    EXPECT_EQ(manager->Name(), "SPM1");
}

TEST_F(CompoundFormsTest, VentilatorPortRenamesReachLinkedFansAndNodeLists) {
    TGraphNode* upstream = Insert("TFan_Simple_ConstVolume");
    TGraphNode* erv = Insert("TZoneHVAC_EnergyRecoveryVentilator");
    TGraphNode* downstream = Insert("TFan_Simple_ConstVolume");
    // LinkPorts takes the giving node with an outlet's index, then the receiving node with an
    // inlet's index. Once joined, the two ports carry one node name, which the assertion below
    // relies on before anything is renamed.
    ASSERT_NE(LinkPorts(doc, upstream, 0, erv, 0, {}), nullptr);    // into the supply inlet
    ASSERT_NE(LinkPorts(doc, erv, 0, downstream, 0, {}), nullptr);  // from the supply outlet
    const std::string oldIn = erv->Data()->GetProp("UnitSupplyAirInletNodeName");
    const std::string oldOut = erv->Data()->GetProp("SFanOutletNode");
    ASSERT_EQ(upstream->PortNodeName(upstream->Outlets[0]), oldIn);
    TSystemData* list = Add("TNodeList", Group::NodeLists);
    // "Other" stands beside the old name to show that only the matching cell of the list is
    // rewritten.
    list->Cells = {oldIn, "Other"};
    TSystemData* outList = Add("TNodeList", Group::NodeLists);
    outList->Cells = {oldOut};

    // The edited unit has to be the selected node. The last insert was the downstream fan, so the
    // selection is moved to the ventilator by hand before its form is opened.
    doc.ClearSelection();
    erv->SetSelected(true);
    EditAndOk(*erv, [](TPropertyForm& form) {
        Type(form, "UnitSupplyAirInletNodeName", "OA_IN");
        Type(form, "SFanOutletNode", "SA_OUT");
    });
    EXPECT_EQ(erv->Data()->GetProp("Supplyairinletnodename"), "OA_IN");
    EXPECT_EQ(upstream->PortNodeName(upstream->Outlets[0]), "OA_IN");
    EXPECT_EQ(list->Cells, (std::vector<std::string>{"OA_IN", "Other"}));
    // The outlet port names its property in other letter case.
    EXPECT_EQ(erv->Data()->GetProp("Supplyairoutletnodename"), "SA_OUT");
    EXPECT_EQ(downstream->PortNodeName(downstream->Inlets[0]), "SA_OUT");
    EXPECT_EQ(outList->Cells, std::vector<std::string>{"SA_OUT"});
}

// Both fans of a ventilator are Fan:OnOff objects: the engine stops on the
// two under one name, typed on either fan's page.
TEST_F(CompoundFormsTest, AVentilatorsTwoFansCannotTakeOneName) {
    TGraphNode* erv = Insert("TZoneHVAC_EnergyRecoveryVentilator");
    const std::string supply = erv->Data()->GetProp("SFanName");
    const std::string exhaust = erv->Data()->GetProp("EFanName");
    std::vector<std::string> shown;
    int page = -1;
    Script([&](TPropertyForm& form) {
        Show(form);
        FillRequired(form);
        // The first attempt gives the exhaust fan the supply fan's name. The page is read at once,
        // before any further typing, because it must be the exhaust fan's page that the failed
        // check turned to.
        shown = Exit(form, "EFanName", supply);
        page = form.Pages()->currentIndex();
        // The engine reads a name without the blanks around it.
        const std::vector<std::string> padded = Exit(form, "EFanName", " " + supply + " ");
        shown.insert(shown.end(), padded.begin(), padded.end());
        // The exhaust fan gets its own name back, so the only clash left is the one made next from
        // the supply fan's side. That one is found by the click on OK, not on leaving the field.
        Exit(form, "EFanName", exhaust);
        Type(form, "SFanName", exhaust);  // no check of its own
        Dialogs().shown.clear();
        form.OkButton()->click();
        for (const std::string& t : Texts()) shown.push_back(t);
        // A refused click leaves the dialog's result at Rejected, the value it starts with, so the
        // driver stores nothing. The queued Yes replies make sure that it is the refusal, and not
        // an unanswered question, that keeps both old names.
        return form.result();
    });
    Dialogs().answers.assign(4, Answer::Yes);
    EditDeviceData(kErv, *erv);
    // Three equal messages are expected: one for the plain name, one for the name with blanks
    // around it, and one for the click on OK.
    EXPECT_EQ(shown, (std::vector<std::string>(3, Editor().MsgNameExists)));
    EXPECT_EQ(page, 3);
    EXPECT_EQ(erv->Data()->GetProp("SFanName"), supply);
    EXPECT_EQ(erv->Data()->GetProp("EFanName"), exhaust);
}

// The engine keeps all DX coils under one list of names, whatever their
// type, and all water-to-air heat pump coils under another: a unit's two
// coils cannot share a name, in any letter case, typed on either coil's page
// (the terminal heat pump checks its heating coil's name on OK only).
TEST_F(CompoundFormsTest, AUnitsTwoDxCoilsCannotTakeOneName) {
    const struct {
        std::string node, cooling, heating;
        // False means that leaving the heating coil's field says nothing, so that half of the case
        // is skipped and `pages` has a single entry. The number of entries in `pages` is also the
        // number of messages expected.
        bool heatingChecked;
        std::vector<int> pages;
    } cases[] = {
        {"TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon", "CName", "HName", true, {2, 5}},
        {"TUnitarySystem_HeatPump_AirToAir_FanOnF",
         "UnitCoolingName",
         "UnitHeatingName",
         true,
         {2, 3}},
        {"TZoneHVAC_PackagedTerminalHeatPump_FanCon",
         "UnitCoolingName",
         "UnitHeatingName",
         false,
         {2}},
        // So are the water-to-air heat pump coils, cooling and heating.
        {"TUnitarySystem_HeatPump_WaterToAir_FanOnF",
         "UnitCoolingNameofCoil",
         "UnitHeatingNameofCoil",
         true,
         {2, 3}},
        {"TZoneHVAC_WaterToAirHeatPump_FanOnF",
         "UnitCoolingNameofCoil",
         "UnitHeatingNameofCoil",
         true,
         {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        TGraphNode* unit = Insert(c.node);
        const std::string cooling = unit->Data()->GetProp(c.cooling);
        const std::string heating = unit->Data()->GetProp(c.heating);
        std::string lowerHeating = heating;
        // The character goes through unsigned char because std::tolower is undefined for negative
        // values, which a plain char can hold for bytes outside ASCII.
        std::transform(lowerHeating.begin(), lowerHeating.end(), lowerHeating.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        std::vector<std::string> shown;
        std::vector<int> pages;
        Script([&](TPropertyForm& form) {
            Show(form);
            // The cooling field is given the heating coil's name in lower case and the heating
            // field the cooling coil's name as it stands, so both the comparison without letter
            // case and the plain one are covered. The third item is the field's own name, put back
            // afterwards; without it the second attempt would be compared with the text left by
            // the first.
            for (const auto& [field, text, back] :
                 {std::tuple{c.cooling, lowerHeating, cooling}, {c.heating, cooling, heating}}) {
                if (field == c.heating && !c.heatingChecked) continue;
                for (const std::string& m : Exit(form, field, text)) shown.push_back(m);
                pages.push_back(form.Pages()->currentIndex());
                Exit(form, field, back);
            }
            return int(QDialog::Rejected);
        });
        EditDeviceData(FormClassNameFor(unit->ClassName()), *unit);
        EXPECT_EQ(shown, std::vector<std::string>(c.pages.size(), Editor().MsgNameExists));
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(unit->Data()->GetProp(c.cooling), cooling);
    }
}

// The constant- and variable-volume fan coils' sub-objects: a name another
// drawn unit's sub-object carries, or the unit's other water coil's (the
// engine lists heating and cooling water coils under one set of names), is
// refused on leaving the field, on its own page; a blank one passes there
// (OK asks), and a fan may share a name with a coil.
TEST_F(CompoundFormsTest, AFanCoilsSubObjectsCannotTakeANameInUse) {
    for (const std::string nodeClass : {"TFanCoilUnit_4Pipe_FanCon", "TFanCoilUnit_4Pipe_FanVar"}) {
        SCOPED_TRACE(nodeClass);
        // The other unit is inserted first and the edited one last, so the edited one is the
        // selected node when its form opens. Two units of one class are needed to have a fan name
        // and a mixer name that are in use elsewhere in the drawing.
        TGraphNode* other = Insert(nodeClass);
        TGraphNode* unit = Insert(nodeClass);
        const TDeviceData& own = *unit->Data();
        std::string otherFan = other->Data()->GetProp("UnitFanName");
        std::transform(otherFan.begin(), otherFan.end(), otherFan.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        // The fan's case uses the other unit's name in lower case, so the search through the
        // drawing must ignore letter case too. The coil cases take the name of the same unit's
        // other coil. The last two rows must stay silent: a blank name, and a fan called the same
        // as a coil of its own unit.
        const struct {
            std::string field, text, message;
            int page;  // shown after a failure; -1: none
        } cases[] = {
            {"UnitFanName", otherFan, Editor().MsgNameExists, 1},
            {"UnitCoolingCoilName", own.GetProp("UnitHeatingCoilName"), Editor().MsgNameExists, 2},
            {"UnitHeatingCoilName", own.GetProp("UnitCoolingCoilName"), Editor().MsgNameExists, 3},
            {"UnitOutsideAirMixerName", other->Data()->GetProp("UnitOutsideAirMixerName"),
             Editor().MsgNameExists, 4},
            {"UnitCoolingCoilName", "", "", -1},
            {"UnitFanName", own.GetProp("UnitCoolingCoilName"), "", -1},
        };
        const std::vector<std::string> before = Values(*unit);
        Script([&](TPropertyForm& form) {
            Show(form);
            for (const auto& c : cases) {
                SCOPED_TRACE(c.field + " = " + c.text);
                const std::string back = TextIn(form, c.field);
                // The form goes back to page 0 before each attempt, so the page seen afterwards
                // can only have been turned to by the check, not left over from the case before.
                form.Pages()->setCurrentIndex(0);
                const std::vector<std::string> shown = Exit(form, c.field, c.text);
                EXPECT_EQ(shown, c.message.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.message});
                if (c.page >= 0) { EXPECT_EQ(form.Pages()->currentIndex(), c.page); }
                // The old text is restored before the next row. Several rows use the same field,
                // and the names taken from the unit's data would otherwise be compared with a text
                // left in the form.
                Exit(form, c.field, back);
            }
            return int(QDialog::Rejected);
        });
        EditDeviceData(FormClassNameFor(unit->ClassName()), *unit);
        EXPECT_EQ(Values(*unit), before);
    }
}

// The on/off fan coil's two coils are water coils of one set of names:
// each is checked against the other, whichever the user renames.
TEST_F(CompoundFormsTest, AnOnOffFanCoilsTwoCoilsCannotTakeOneName) {
    // Both directions are tried on a unit of their own. The name already taken must be refused,
    // while the same name with "_2" passes, so the check compares whole names and not their
    // beginnings.
    for (const auto& [typed, other] : {std::pair{"UnitCoolingCoilName", "UnitHeatingCoilName"},
                                       std::pair{"UnitHeatingCoilName", "UnitCoolingCoilName"}}) {
        SCOPED_TRACE(typed);
        TGraphNode* unit = Insert("TFanCoilUnit_4Pipe_FanOnF");
        const std::string taken = unit->Data()->GetProp(other);
        ASSERT_FALSE(taken.empty());
        Script([&](TPropertyForm& form) {
            Show(form);
            EXPECT_EQ(Exit(form, typed, taken), std::vector<std::string>{Editor().MsgNameExists});
            EXPECT_EQ(Exit(form, typed, taken + "_2"), std::vector<std::string>{});
            return int(QDialog::Rejected);
        });
        EditDeviceData(FormClassNameFor(unit->ClassName()), *unit);
    }
}

// Every compound unit: its name, each sub-object's name and each port's node
// name, typed where its form lets the user type it (the sub-object's page,
// whichever of the two names of a shared value that is), reaches the
// branches and node lists that named it.
TEST_F(CompoundFormsTest, EveryNameTypedInACompoundFormReachesItsReferences) {
    for (const FormDescription* d : CompoundForms()) {
        // Cutting four characters removes "TFrm" and the new "T" makes the node class's name. A
        // description whose class is unknown, or is not a drawn node, is passed over.
        const RegisteredClass* cls = Registry().TryFindClass("T" + d->formClass.substr(4));
        if (!cls || cls->kind != RegKind::Node) continue;  // never joins a drawing
        SCOPED_TRACE(d->formClass);
        TGraphNode* node = Insert(std::string(cls->name));
        doc.ClearSelection();
        node->SetSelected(true);
        // The order of this vector carries the whole test: first the unit's name, then the
        // sub-objects' names, then the node names of the inlets, outlets and internal ports. The
        // cell positions and the expectations below are both worked out from an index into it.
        std::vector<std::string> names = {node->Data()->Name()};
        for (const std::string& p : node->SubNameProps()) names.push_back(node->Data()->GetProp(p));
        for (const auto* ports : {&node->Inlets, &node->Outlets, &node->Internals})
            for (const TNode& port : *ports) names.push_back(node->PortNodeName(port));
        // A branch row per name: a component's in its name column, a node
        // name in its inlet column.
        const size_t components = node->SubNameProps().size() + 1;
        // Each name gets a branch row of five cells to itself. With three sub-objects there are
        // four components, so index 1 lands in cell 6, the name column of row 1, and index 4, the
        // first port, in cell 22, the inlet column of row 4.
        auto cellOf = [components](size_t i) { return i * 5 + (i < components ? 1 : 2); };
        TSystemData* branch = Add("TBranch", Group::Branches);
        branch->Cells.assign(names.size() * 5, "");
        for (size_t i = 0; i < names.size(); ++i) branch->Cells[cellOf(i)] = names[i];
        TSystemData* nodeList = Add("TNodeList", Group::NodeLists);
        // The node list holds the component names as well as the node names, so it can show that
        // renaming a component leaves an equal text in a node list untouched.
        nodeList->Cells = names;
        std::set<std::string> typed;
        EditAndOk(*node, [&names, &typed, d](TPropertyForm& form) {
            for (const FieldSpec& f : d->fields) {
                // The text is read at the moment the field's turn comes. A copy that a mirror has
                // already changed shows the new text, which is not among the old names, and is
                // skipped; a second field still showing an old name that was typed elsewhere is
                // skipped through `typed`. Greyed fields are left out, as the user could not type
                // there.
                const std::string text = TextIn(form, f.prop);
                if (!form.Control(f.prop)->isEnabled() || typed.count(text) ||
                    std::find(names.begin(), names.end(), text) == names.end())
                    continue;
                typed.insert(text);
                Type(form, f.prop, text + "_2");
            }
        });
        for (size_t i = 0; i < names.size(); ++i) {
            // A name that no enabled field shows would make the expectations after it meaningless,
            // so it is reported by itself as one that cannot be typed.
            EXPECT_TRUE(typed.count(names[i])) << names[i] << " cannot be typed";
            EXPECT_EQ(branch->Cells[cellOf(i)], names[i] + "_2");
            // Node lists hold node names only.
            EXPECT_EQ(nodeList->Cells[i],
                      i <= node->SubNameProps().size() ? names[i] : names[i] + "_2");
        }
    }
}

TEST_F(CompoundFormsTest, CancelOrTheCloseBoxAfterEditsKeepsEveryValue) {
    for (const FormDescription* d : CompoundForms()) {
        SCOPED_TRACE(d->formClass);
        const RegisteredClass* cls = Registry().TryFindClass("T" + d->formClass.substr(4));
        if (!cls || cls->kind != RegKind::Node) continue;  // never joins a drawing
        TGraphNode* node = Insert(std::string(cls->name));
        ASSERT_NE(node, nullptr);
        const std::vector<std::string> before = Values(*node);
        // Both ways of leaving use the same node and the same snapshot, so a value that slipped
        // into the data in the first round would also show in the second.
        for (bool closeBox : {false, true}) {
            Script([d, closeBox](TPropertyForm& form) {
                for (const FieldSpec& f : d->fields)
                    if (form.Control(f.prop)->isEnabled()) Type(form, f.prop, "edited");
                if (!closeBox) return int(QDialog::Rejected);
                // The form is shown before it is closed because QDialog turns a close into a
                // rejection only while the dialog is visible.
                form.show();
                form.close();
                return form.result();
            });
            EditDeviceData(d->formClass, *node);
            EXPECT_EQ(Values(*node), before);
        }
    }
}

TEST_F(CompoundFormsTest, ChecksReportTheirMessagesAndPages) {
    // This unit supplies a fan name that is already in use. The second one is inserted after it
    // and is the edited node, so its own coil's name can be tried on its fan and must pass.
    TGraphNode* otherUnit = Insert("TFanCoilUnit_4Pipe_FanOnF");
    TGraphNode* self = Insert("TFanCoilUnit_4Pipe_FanOnF");  // selected: the edited node
    // The two middle parts bring their own blanks and the bound follows them, so "Motor
    // Efficiency" with the lower one and "0" reads "Motor Efficiency must be larger than the
    // minimization 0". Some captions end in blanks of their own, which stay in the message, and
    // the comparison is exact. Joining these texts more neatly would break the rows.
    const std::string max = " must be smaller than the maximization ";
    const std::string min = " must be larger than the minimization ";
    const std::string noChinese = "Chinese characters is not allowed";
    // Rows come in pairs around a bound: the value on it passes and the next one beyond it fails.
    // Some bounds appear in the message as single-precision numbers written out, 0.05 as
    // 0.0500000007450581 and 7.22 as 7.21999979019165. The text 7.22 must still pass, although in
    // double precision it is larger than the bound printed, so a change to how the two are
    // compared has to keep these rows.
    const struct {
        std::string form, field, text;
        Language lang;
        std::string message;  // empty: none
        int page;             // shown after a failure; -1: not asked
    } cases[] = {
        {kFanCon, "FanTotalEfficiency", "1.5", Language::English,
         "Fan Total Efficiency  " + max + "1", 1},
        {kFanCon, "FanTotalEfficiency", "1.5", Language::Chinese, "风机总效率 必须小于上限 1", 1},
        {kFanCon, "MaximumAirFlowRate", "AutoSize", Language::English, "", -1},
        {kFanCon, "LowSpeedSupplyAirFlowRatio", "-1", Language::English,
         "Low Speed Supply Air Flow Ratio  must be larger than the minimization 0", 0},
        {kFanCon, "MaximumColdWaterFlow", "1二", Language::English, noChinese, 0},
        {kFanCon, "HeatingDesignInletWaterTemperature", "1二", Language::English, noChinese, 3},
        {kFanOnF, "UnitCoolingCoilName", "", Language::English, Editor().MsgNameBlank, 2},
        {kFanOnF, "UnitFanName", otherUnit->Data()->GetProp("UnitFanName"), Language::English,
         Editor().MsgNameExists, 1},
        {kFanOnF, "UnitFanName", self->Data()->GetProp("UnitCoolingCoilName"), Language::English,
         "", -1},
        {kWahp, "FractionofOnCyclePowerUse", "0.05", Language::English, "", -1},
        {kWahp, "FractionofOnCyclePowerUse", "0.051", Language::English,
         "Fraction of On-Cycle Power Use" + max + "0.0500000007450581", 0},
        {kWahp, "MixedAirNode", "混合", Language::English, noChinese, 5},
        {kWahp, "MaximumOutdoorDryBulbTemperatureforSupplementalHeaterOperation", "-40",
         Language::English, "", -1},
        {kWahp, "MaximumOutdoorDryBulbTemperatureforSupplementalHeaterOperation", "21.5",
         Language::English,
         "Maximum Outdoor Dry-Bulb Temperature for Supplemental Heater Operation" + max + "21", 0},
        {kWahp, "HeatingCapacityCoefficient2", "x", Language::English,
         "Heating Capacity Coefficient 2 must be decimal", 3},
        {kCoolOnly, "CoolingRatedSensibleHeatRatio", "1", Language::English, "", -1},
        {kCoolOnly, "CoolingRatedSensibleHeatRatio", "1.01", Language::English,
         "Rated Sensible Heat Ratio" + max + "1", 1},
        {kCoolOnly, "CoolingBasinHeaterSetpointTemperature", "1.9", Language::English,
         "Basin Heater Setpoint Temperature" + min + "2", 1},
        {kCoolOnly, "CoolingRatedEvaporatorFanPowerPerVolumeFlowRate", "1250.5", Language::Chinese,
         "单位体积流量额定蒸发器风机功率必须小于上限 1250", 1},
        {kCoolOnly, "DXCoolingCoilSystemSensorNodeName", "节点", Language::English, noChinese, 0},
        {kCoolOnly, "CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLaten", "x",
         Language::English, "", -1},
        {kPthp, "HeatingMaximumOutdoorDryBulbTemperatureforDefrostOperation", "7.22",
         Language::English, "", -1},
        {kPthp, "HeatingMaximumOutdoorDryBulbTemperatureforDefrostOperation", "7.23",
         Language::English,
         "Maximum Outdoor Dry-Bulb Temperature for Defrost Operation" + max + "7.21999979019165",
         3},
        {kPthp, "CoolingRatedSensibleHeatRatio", "0.4", Language::English,
         "Rated Sensible Heat Ratio must be larger than the minimization 0.5", 2},
        {kAirToAir, "HeatingMaximumOutdoorDryBulbTemperatureforDefrostOperation", "7.22",
         Language::English, "", -1},
        {kAirToAir, "HeatingMaximumOutdoorDryBulbTemperatureforDefrostOperation", "7.23",
         Language::English,
         "Maximum Outdoor Dry-Bulb Temperature for Defrost Operation" + max + "7.21999979019165",
         3},
        {kAirToAir, "MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation", "-40",
         Language::English, "", -1},
        {kAirToAir, "MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation", "21.01",
         Language::English,
         "Maximum outdoor dry-bulb temperature for supplemental heater operation" + max + "21", 0},
        {kAirToAir, "UnitSHeatingCoilName", "", Language::English, Editor().MsgNameBlank, 4},
        {kWaterToAir, "FractionOfOnCyclePowerUse", "0.06", Language::English,
         "Fraction of On-Cycle Power Use " + max + "0.0500000007450581", 0},
        // The constant-volume fans, written as on/off ones, keep the engine's bounds.
        {kWaterToAir, "FanTotalEfficiency", "0", Language::English,
         "Fan Total Efficiency" + min + "0", 1},
        {kWahp, "MotorEfficiency", "0", Language::English, "Motor Efficiency" + min + "0", 1},
        {kWaterToAir, "CoolingPowerConsumptionCoefficient5", "x", Language::Chinese,
         "制冷功耗系数C5必须是小数类型的", 2},
        {kWaterToAir, "HeatingRatedHeatingCapacity", "-1", Language::English,
         "Rated Heating Capacity must be larger than the minimization 0", 3},
        {kMultiSpeed, "MinimumOutdoorDryBulbTemperatureForCompressorOperation", "-20",
         Language::English, "", -1},
        {kMultiSpeed, "MinimumOutdoorDryBulbTemperatureForCompressorOperation", "-8",
         Language::English, "", -1},
        {kMultiSpeed, "MinimumOutdoorDryBulbTemperatureForCompressorOperation", "-7.9",
         Language::English,
         "Minimum outdoor dry-bulb temperature for compressor operation" + max + "-8", 0},
        {kMultiSpeed, "MinimumOutdoorDryBulbTemperatureForCompressorOperation", "-20.1",
         Language::English,
         "Minimum outdoor dry-bulb temperature for compressor operation" + min + "-20", 0},
        // The engine takes at most 21 here.
        {kMultiSpeed, "MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation", "10",
         Language::English, "", -1},
        {kMultiSpeed, "MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation", "21",
         Language::English, "", -1},
        {kMultiSpeed, "MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation", "25",
         Language::English,
         "Maximum outdoor dry-bulb temperature for supplemental heater operation" + max + "21", 0},
        {kMultiSpeed, "MaximumTempForHeatRecovery", "0.01", Language::English, "", -1},
        {kMultiSpeed, "MaximumTempForHeatRecovery", "100", Language::English, "", -1},
        {kMultiSpeed, "MaximumTempForHeatRecovery", "0", Language::English,
         "Maximum Temp for Heat Recovery" + min + "0.00999999977648258", 0},
        {kMultiSpeed, "CNumberofspeeds", "4", Language::English, "", -1},
        {kMultiSpeed, "CNumberofspeeds", "2.5", Language::English,
         "Number of speeds must be integer", 2},
        {kMultiSpeed, "HNumberofspeeds", "2", Language::English, "", -1},
        {kMultiSpeed, "HNumberofspeeds", "2.5", Language::English,
         "Number of speeds must be integer", 5},
        {kMultiSpeed, "NumberOfSpeedsForHeating", "5", Language::English,
         "Number of speeds for heating" + max + "4", 0},
        {kMultiSpeed, "CSpeed3RatedCOP", "-1", Language::English, "Rated COP3" + min + "0", 4},
        {kMultiSpeed, "HSpeed4RatedCOP", "-1", Language::Chinese, "额定COP4必须大于下限 0", 7},
        {"TFrmUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF", "CSpeed3RatedCOP", "-1",
         Language::English, "Rated COP" + min + "0", 4},
        {"TFrmUnitarySystem_HeatCool", "SupplyAirVolumetricFlowRateDuringCoolingOperation", "0",
         Language::English, "", -1},
        {"TFrmUnitarySystem_HeatCool", "SupplyAirVolumetricFlowRateDuringCoolingOperation",
         "autosize", Language::English, "", -1},
        {"TFrmUnitarySystem_HeatCool", "SupplyAirVolumetricFlowRateDuringCoolingOperation", "-1",
         Language::English, "供冷时送风量" + min + "0", 0},
        {"TFrmUnitarySystem_HeatCool", "NameOfFurnace", "", Language::English, "单元机名称不能为空",
         0},
        {"TFrmDesiccantDehumidifier_Solid", "NominalRegenTemperature", "251", Language::English,
         "名义再生温度" + max + "250", 0},  // legacy checks turn no page
        {kWheel, "NominalProcessAirVelocity", "6", Language::English, "", -1},
        {kWheel, "NominalProcessAirVelocity", "6.5", Language::English,
         "Nominal Process Air Velocity" + max + "6", 0},
        {kWheel, "FanTotalEfficiency", "autosize", Language::English, "", -1},
        {kWheel, "CoilAirOutletNode", "出口", Language::English, noChinese, 2},
        {kDesiccantSystem, "RegenerationAirOutletNodeName", "出口", Language::English, noChinese,
         4},
        {kDesiccantSystem, "FanTotalEfficiency", "1.01", Language::English,
         "Fan Total Efficiency" + max + "1", 1},
        {kDesiccantSystem, "UnitDesiccantHeatExchangerName", "", Language::English, "", -1},
        // The cooling coil's page: its process air inlet is typed there.
        {kDesiccantSystem, "CoolingAirInletNodeName", "入口", Language::English, noChinese, 2},
        {kDesiccantSystem, "CoolingRatedSensibleHeatRatio", "0.49", Language::English,
         "Rated Sensible Heat Ratio" + min + "0.5", 2},
        {kDesiccantSystem, "CoolingMaximumCyclingRate", "5", Language::English, "", -1},
        {kDesiccantSystem, "CoolingMaximumCyclingRate", "5.5", Language::English,
         "Maximum Cycling Rate" + max + "5", 2},
        {kErv, "SensibleEffectivenessAt75AirflowCoolingCondition", "1.01", Language::English,
         "Sensible effectiveness at 75% airflow cooling condition" + max + "1", 1},
        {kErv, "SFanName", "", Language::English, "", -1},
        {kErv, "EFanName", "", Language::English, Editor().MsgNameBlank, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form + "." + c.field + " = " + c.text);
        // The language is set before the form is built, because the captions quoted in the
        // messages depend on it. Being declared first, it also stays in force until the form is
        // gone.
        ScopedLanguage lang(c.lang);
        // A new form is made for each row, so a failed check's focus, page or text cannot carry
        // over into the next one. It has no node behind it; the names in use are found through the
        // document.
        TPropertyForm form(Form(c.form), &doc);
        Show(form);
        const std::vector<std::string> shown = Exit(form, c.field, c.text);
        if (c.message.empty()) {
            // The text after the stream operator is evaluated only when the expectation fails, and
            // then the vector is not empty, so front() is never called on an empty one.
            EXPECT_TRUE(shown.empty()) << shown.front();
            continue;
        }
        // Three things must hold after a failure: exactly one message, the page named in the
        // table, and the focus back in the field that was typed in.
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
        EXPECT_EQ(form.Pages()->currentIndex(), c.page);
        EXPECT_EQ(QApplication::focusWidget(), form.Control(c.field));
    }

    // A field left for Cancel is not checked.
    TPropertyForm form(Form(kFanCon), &doc);
    Show(form);
    // The focus is on Cancel before the field is left. The same 1.5 that fails in the table's
    // first row then brings no message.
    form.CancelButton()->setFocus();
    EXPECT_TRUE(Exit(form, "FanTotalEfficiency", "1.5").empty());
}

// The engine requires the unit's controlling zone: the form shows it on
// the unit's page and counts it blank as missing.
TEST_F(CompoundFormsTest, AirToAirHeatPumpOpensOnItsHeatingCoilAndAsksForItsControllingZone) {
    TGraphNode* node = Insert("TUnitarySystem_HeatPump_AirToAir_FanCon");
    Script([](TPropertyForm& form) {
        // FillRequired would put a text into the zone as well, so the zone is emptied after it.
        // That leaves the zone as the one empty required field, and the question must come because
        // of it alone.
        FillRequired(form);
        Type(form, "ControllingZoneOrThermostatLocation", "");
        return int(QDialog::Accepted);
    });
    Dialogs().answers = {Answer::No};
    EditDeviceData(kAirToAir, *node);
    EXPECT_EQ(Texts(), std::vector<std::string>{Editor().MsgDataIncomplete});

    // The question from the first opening is still in the list and would spoil the check further
    // down that the second opening asked nothing.
    Dialogs().shown.clear();
    std::string page;
    bool zoneShown = false, labelShown = false;
    EditAndOk(*node, [&](TPropertyForm& form) {
        Show(form);
        // The tab's text is read before the script turns a page itself, so it is the page the form
        // opened on.
        page = form.Pages()->tabText(form.Pages()->currentIndex()).toStdString();
        // isVisible() is true only when all parents are visible too, so the unit's page has to be
        // the current one before the zone's field and label are asked.
        form.Pages()->setCurrentIndex(0);
        zoneShown = form.Control("ControllingZoneOrThermostatLocation")->isVisible();
        labelShown =
            form.findChild<QLabel*>("Label_ControllingZoneOrThermostatLocation")->isVisible();
        FillRequired(form);
        Type(form, "ControllingZoneOrThermostatLocation", "EAST ZONE");
        Type(form, "UnitFanName", "HP_FAN");
    });
    EXPECT_EQ(page, "Heating Coil:Electric");
    EXPECT_TRUE(zoneShown);
    EXPECT_TRUE(labelShown);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(node->Data()->GetProp("ControllingZoneOrThermostatLocation"), "EAST ZONE");
    EXPECT_EQ(node->Data()->GetProp("SupplyAirFanName"), "HP_FAN");
}

// The unitary heat pumps' controlling zone is picked from the building's
// zones, as other zone fields are, or typed.
TEST_F(CompoundFormsTest, ControllingZonesOfferTheBuildingsZones) {
    // Two zone names are entered in the document by index, and out of alphabetical order.
    doc.Names.Set(NameArea::Zones, 0, "WEST ZONE");
    doc.Names.Set(NameArea::Zones, 1, "EAST ZONE");
    for (const std::string& cls :
         {kAirToAir, std::string("TFrmUnitarySystem_HeatPump_AirToAir_FanOnF"), kWaterToAir,
          kMultiSpeed}) {
        SCOPED_TRACE(cls);
        TPropertyForm form(Form(cls), &doc);
        auto* zone = dynamic_cast<TFormCombo*>(form.Control("ControllingZoneOrThermostatLocation"));
        ASSERT_NE(zone, nullptr);
        // Opening the list is what fills it from the document, so the items are read only
        // afterwards. They are sorted in a copy because only the contents matter here, not the
        // order in which the list offers them.
        zone->DropDown();
        std::vector<std::string> items = zone->Items();
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, (std::vector<std::string>{"EAST ZONE", "WEST ZONE"}));
        EXPECT_TRUE(zone->isEditable());
    }
}

TEST_F(CompoundFormsTest, WaterToAirUnitaryRenamesReachBranchAndEquipmentTables) {
    TGraphNode* node = Insert("TUnitarySystem_HeatPump_WaterToAir_FanCon");
    const std::string fan = node->Data()->GetProp("UnitFanName");
    const std::string heater = node->Data()->GetProp("UnitSHeatingCoilName");
    ASSERT_EQ(node->Data()->GetProp("SupplyAirFanName"), fan);
    TSystemData* branch = Add("TBranch", Group::Branches);
    // Two rows of five cells: the fan's name is in cell 1 and the heater's in cell 6. The
    // equipment table below has its own row width, taken from ColCount(), and also keeps the name
    // in its second cell.
    branch->Cells = {"Fan:ConstantVolume",    fan,    "In",  "Mid", "ACTIVE",
                     "Coil:Heating:Electric", heater, "Mid", "Out", "ACTIVE"};
    TSystemData* equipment = Add("TZoneEquipmentList", Group::EquipmentLists);
    equipment->Cells = std::vector<std::string>(equipment->ColCount(), "");
    equipment->Cells[1] = heater;
    EditAndOk(*node, [](TPropertyForm& form) {
        Type(form, "UnitFanName", "WF");
        Type(form, "UnitSHeatingCoilName", "WSH");
        // The unit's copies are checked once in the open form, where the mirror fills them, and
        // again after OK in the stored data. The two checks tell a failing mirror apart from a
        // failing store.
        EXPECT_EQ(TextIn(form, "SupplyAirFanName"), "WF");
        EXPECT_EQ(TextIn(form, "SupplementalHeatingCoilName"), "WSH");
    });
    EXPECT_EQ(node->Data()->GetProp("SupplyAirFanName"), "WF");
    EXPECT_EQ(node->Data()->GetProp("SupplementalHeatingCoilName"), "WSH");
    EXPECT_EQ(branch->Cells[1], "WF");
    EXPECT_EQ(branch->Cells[6], "WSH");
    EXPECT_EQ(equipment->Cells[1], "WSH");
}

// The unit's air inlet and outlet are each one value under two names, the
// first-declared of them a greyed copy on page 1: a rename typed at the
// fan's inlet or the supplemental heater's outlet, and at the coils' water
// ports, reaches the linked neighbours and the lists naming the old node.
TEST_F(CompoundFormsTest, WaterToAirUnitaryPortRenamesReachLinkedNeighbours) {
    for (const char* cls : {"TUnitarySystem_HeatPump_WaterToAir_FanCon",
                            "TUnitarySystem_HeatPump_WaterToAir_FanOnF"}) {
        SCOPED_TRACE(cls);
        TGraphNode* unit = Insert(cls);
        TGraphNode* up = Insert("TFan_Simple_ConstVolume");
        TGraphNode* down = Insert("TFan_Simple_ConstVolume");
        TGraphNode* water = Insert("TPurchased_ChilledWater");
        // LinkPorts works with indexes, so the asserts first fix which port each index means:
        // inlet 0 is the air, inlet 1 the cooling coil's water, outlet 0 the air after the
        // supplemental heater. If the order of the ports changed, the links below would silently
        // join other ones.
        ASSERT_EQ(unit->Inlets[0].PortName, "FanInletNode");
        ASSERT_EQ(unit->Outlets[0].PortName, "SHeatingCoilAirOutletNode");
        ASSERT_EQ(unit->Inlets[1].PortName, "CoolingCoilWaterInletNodeName");
        ASSERT_NE(LinkPorts(doc, up, 0, unit, 0, {}), nullptr);
        ASSERT_NE(LinkPorts(doc, unit, 0, down, 0, {}), nullptr);
        ASSERT_NE(LinkPorts(doc, water, 0, unit, 1, {}), nullptr);
        // The node names are read into the list after the links are made, so it holds the names
        // the joined ports carry now, whichever side of a link they came from.
        TSystemData* list = Add("TNodeList", Group::NodeLists);
        for (const char* p :
             {"FanInletNode", "SHeatingCoilAirOutletNode", "CoolingCoilWaterInletNodeName"})
            list->Cells.push_back(unit->Data()->GetProp(p));
        doc.ClearSelection();
        unit->SetSelected(true);
        EditAndOk(*unit, [](TPropertyForm& form) {
            Type(form, "FanInletNode", "HP_IN");
            Type(form, "SHeatingCoilAirOutletNode", "HP_OUT");
            Type(form, "CoolingCoilWaterInletNodeName", "CW_IN");
            EXPECT_EQ(TextIn(form, "HeatPumpAirInletNodeName"), "HP_IN");
            EXPECT_EQ(TextIn(form, "HeatPumpAirOutletNodeName"), "HP_OUT");
        });
        // Both names of each shared air value are read back, the greyed one and the typed one. The
        // water inlet has only the one name here.
        for (const auto& [p, v] : std::vector<std::pair<std::string, std::string>>{
                 {"FanInletNode", "HP_IN"},
                 {"HeatPumpAirInletNodeName", "HP_IN"},
                 {"SHeatingCoilAirOutletNode", "HP_OUT"},
                 {"HeatPumpAirOutletNodeName", "HP_OUT"},
                 {"CoolingCoilWaterInletNodeName", "CW_IN"}})
            EXPECT_EQ(unit->Data()->GetProp(p), v) << p;
        // The neighbours are asked through their own ports, the fan and the water source by an
        // outlet and the second fan by its inlet, since a rename has to travel both up and down
        // the links.
        EXPECT_EQ(up->PortNodeName(up->Outlets[0]), "HP_IN");
        EXPECT_EQ(down->PortNodeName(down->Inlets[0]), "HP_OUT");
        EXPECT_EQ(water->PortNodeName(water->Outlets[0]), "CW_IN");
        EXPECT_EQ(list->Cells, (std::vector<std::string>{"HP_IN", "HP_OUT", "CW_IN"}));
    }
}

TEST_F(CompoundFormsTest, NewUnitsTakeTheirNamesFromTheModel) {
    TGraphNode* con = Insert("TDehumidifier_Desiccant_FanConCoil");
    TGraphNode* var = Insert("TDehumidifier_Desiccant_FanVarCoil");
    // The two wheels are different classes but are numbered in one sequence, so the second is 2
    // although it is the first of its class.
    EXPECT_EQ(con->Text, "Dehumidifier_NoFan1");
    EXPECT_EQ(var->Text, "Dehumidifier_NoFan2");
    for (TGraphNode* wheel : {con, var}) {
        std::map<std::string, std::string> shown;
        Script([&shown](TPropertyForm& form) {
            for (const char* p :
                 {"FanName", "RegenerationFanName", "CoilName", "RegenerationCoilName"})
                shown[p] = TextIn(form, p);
            return int(QDialog::Rejected);
        });
        EditDeviceData(FormClassNameFor(wheel->ClassName()), *wheel);
        // The process side and the regeneration side show the same fan and the same coil: for the
        // first wheel both fan fields read "Dehumidifier_NoFan1_Fan".
        EXPECT_EQ(shown["FanName"], wheel->Text + "_Fan");
        EXPECT_EQ(shown["RegenerationFanName"], wheel->Text + "_Fan");
        EXPECT_EQ(shown["CoilName"], wheel->Text + "_Coil");
        EXPECT_EQ(shown["RegenerationCoilName"], wheel->Text + "_Coil");
    }
    TGraphNode* coolOnly = Insert("TAirLoopHVAC_UnitaryCoolOnly_CoilHS");
    // This unit's coil name has no underscore before its ending, unlike the wheels' names above.
    EXPECT_EQ(coolOnly->Data()->GetProp("UnitCoolingName"), "UnitaryCoolOnly1CCoil");
    EditAndOk(*coolOnly, [](TPropertyForm& form) {
        EXPECT_EQ(TextIn(form, "CoolingCoilName"), "UnitaryCoolOnly1CCoil");
        Type(form, "CoolingAirInletNodeName", "DX_IN");
        EXPECT_EQ(TextIn(form, "DXCoolingCoilSystemInletNodeName"), "DX_IN");
    });
    EXPECT_EQ(coolOnly->Data()->GetProp("DXCoolingCoilSystemInletNodeName"), "DX_IN");
}

TEST_F(CompoundFormsTest, DesiccantSystemShowsTheHeaterOutletAsItsRegenerationInlet) {
    TGraphNode* node = Insert("TDehumidifier_Desiccant_System_FanCon");
    // The two properties are given different texts on purpose. On opening, the heater's outlet
    // must win over the stored regeneration inlet, and an OK must then store the winner under both
    // names.
    node->Data()->SetProp("HeatingCoilAirOutletNode", "HEATER_OUT");
    node->Data()->SetProp("RegenerationAirInletNodeName", "HX_REGEN_IN");
    std::string shown;
    EditAndOk(*node, [&shown](TPropertyForm& form) {
        // The text is taken first, before FillRequired types anything, so it is what the form
        // showed when it was filled from the node.
        shown = TextIn(form, "RegenerationAirInletNodeName");
        FillRequired(form);
    });
    EXPECT_EQ(shown, "HEATER_OUT");
    EXPECT_EQ(node->Data()->GetProp("RegenerationAirInletNodeName"), "HEATER_OUT");
    EXPECT_EQ(node->Data()->GetProp("HeatingCoilAirOutletNode"), "HEATER_OUT");
}

// A node typed in the desiccant system's or the multi-speed heat pump's
// form reaches the node lists naming the old node, whether the field is a
// port, an inner node, one of a shared pair or the source of a mirror that
// feeds a value of its own.
TEST_F(CompoundFormsTest, DesiccantAndMultiSpeedNodeRenamesReachNodeLists) {
    // A case lists the fields to type in and, for each, the properties that must hold the new text
    // after OK. Typing HeatingCoilAirOutletNode, for instance, must also store
    // RegenerationAirInletNodeName.
    struct Case {
        std::string nodeClass;
        // The field typed, and the fields that store the typed text.
        std::vector<std::pair<std::string, std::vector<std::string>>> typed;
    };
    const std::vector<Case> cases = {
        {"TDehumidifier_Desiccant_System_FanCon",
         {{"HeatingCoilAirInletNode", {"HeatingCoilAirInletNode"}},
          {"HeatingCoilAirOutletNode",
           {"HeatingCoilAirOutletNode", "RegenerationAirInletNodeName"}},
          {"RegenerationAirOutletNodeName", {"RegenerationAirOutletNodeName", "FanInletNode"}},
          {"FanOutletNode", {"FanOutletNode"}},
          {"CoolingAirInletNodeName", {"CoolingAirInletNodeName"}},
          {"CoolingAirOutletNodeName", {"CoolingAirOutletNodeName", "ProcessAirInletNodeName"}},
          {"ProcessAirOutletNodeName", {"ProcessAirOutletNodeName"}}}},
        {"TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF",
         {{"CAirOutletNode", {"CAirOutletNode", "HAirInletNodeName"}},
          {"HAirOutletNodeName", {"HAirOutletNodeName", "SHeatingCoilAirInletNode"}},
          {"FanOutletNode", {"FanOutletNode", "CAirInletNode"}}}},
    };
    for (const Case& c : cases) {
        for (const auto& [field, stored] : c.typed) {
            SCOPED_TRACE(c.nodeClass + " " + field);
            // Each field gets a newly inserted unit and a list of its own, so the old name looked
            // for has not been touched by an earlier rename.
            TGraphNode* node = Insert(c.nodeClass);
            const std::string old = node->Data()->GetProp(field);
            TSystemData* list = Add("TNodeList", Group::NodeLists);
            list->Cells = {old, "Other"};
            doc.ClearSelection();
            node->SetSelected(true);
            EditAndOk(*node, [&field](TPropertyForm& form) { Type(form, field, "RENAMED"); });
            // All the properties named in the case must have taken the text. The list must have
            // swapped only its first cell, which held the old name.
            for (const std::string& s : stored) EXPECT_EQ(node->Data()->GetProp(s), "RENAMED") << s;
            EXPECT_EQ(list->Cells, (std::vector<std::string>{"RENAMED", "Other"}));
        }
    }
}

TEST_F(CompoundFormsTest, AFilledMultiSpeedUnitPassesOkWithoutAQuestion) {
    TGraphNode* node = Insert("TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon");
    EXPECT_EQ(node->Data()->GetProp("SupplyAirFanPlacement"), "BlowThrough");
    // Unlike EditAndOk this queues no reply, since a properly filled form must get through OK
    // without asking anything.
    Script([](TPropertyForm& form) {
        FillMultiSpeedUnit(form);
        return int(QDialog::Accepted);
    });
    EditDeviceData(FormClassNameFor(node->ClassName()), *node);
    EXPECT_TRUE(Texts().empty()) << Texts().front();
    // The name typed in CName is expected here under the unit's property, and the count of speeds
    // as it was typed.
    EXPECT_EQ(node->Data()->GetProp("CoolingCoilName"), "MS_CCOIL");
    EXPECT_EQ(node->Data()->GetProp("NumberOfSpeedsForCooling"), "2");
    // A new unit's sizes of its third speed are the engine's to size.
    EXPECT_EQ(node->Data()->GetProp("CSpeed3RatedTotalCoolingCapacity"), "autosize");
    EXPECT_EQ(node->Data()->GetProp("CSpeed3RatedCOP"), "3.0");
}

// Older project files store the greyed fan placement empty; the engine stops
// on that, so the form shows the blow-through placement of the node's air path.
TEST_F(CompoundFormsTest, AMultiSpeedUnitStoredWithoutFanPlacementTakesBlowThrough) {
    // The first two cases store an empty placement and expect the form to fill it in. The third
    // stores DrawThrough and proves that the fallback applies to an empty value only and does not
    // overwrite a choice that was saved.
    for (const auto& [cls, stored, expected] :
         {std::tuple{"TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon", "", "BlowThrough"},
          std::tuple{"TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF", "", "BlowThrough"},
          std::tuple{"TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon", "DrawThrough",
                     "DrawThrough"}}) {
        SCOPED_TRACE(std::string(cls) + " " + stored);
        TGraphNode* node = Insert(cls);
        node->Data()->SetProp("SupplyAirFanPlacement", stored);
        std::string shown;
        Script([&shown](TPropertyForm& form) {
            Show(form);
            // The placement is read before the rest is filled in, so it is the form's own doing
            // and not FillRequired's.
            shown = TextIn(form, "SupplyAirFanPlacement");
            FillMultiSpeedUnit(form);
            return int(QDialog::Accepted);
        });
        EditDeviceData(FormClassNameFor(node->ClassName()), *node);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(node->Data()->GetProp("SupplyAirFanPlacement"), expected);
    }
}

// The legacy unitary forms' nodes never join a drawing: their data objects
// are made directly, as a project file makes them.
TEST_F(CompoundFormsTest, LegacyUnitaryFormsStoreEveryPropertyOnTheirOkButtonOnly) {
    for (const char* cls : {"TUnitarySystem_HeatCool", "TUnitarySystem_HeatOnly"}) {
        SCOPED_TRACE(cls);
        const std::string formClass = FormClassNameFor(cls);
        const FormDescription& d = Form(formClass);
        // The data object is built from the class named in the form's description, and the
        // document's object list then owns the node together with it. The raw pointer is valid as
        // long as the node stays in the document.
        auto data = std::make_unique<TDeviceData>(*FindClassInfo(d.dataClass));
        TGraphNode* node =
            doc.Objects.Add(std::make_unique<TGraphNode>(&doc, cls, std::move(data)));
        // A text field gets "T" and its property name, so two text fields that were mixed up when
        // stored would show in the comparison. Fields with a type get "1", a value their checks
        // can read.
        auto typeAll = [&d](TPropertyForm& form) {
            for (const FieldSpec& f : d.fields)
                Type(form, f.prop, f.check.type.empty() ? "T" + f.prop : "1");
        };
        // Cancel comes first and must leave the new object's empty values as they are. The other
        // way round, the cancelled round would find the values the OK had stored, and the
        // expectation of empty ones could not hold.
        for (bool ok : {false, true}) {
            Script([&](TPropertyForm& form) {
                Show(form);
                typeAll(form);
                (ok ? form.OkButton() : form.CancelButton())->click();
                return form.result();
            });
            EditDeviceData(formClass, *node);
            for (const FieldSpec& f : d.fields) {
                const std::string expected = !ok ? "" : f.check.type.empty() ? "T" + f.prop : "1";
                EXPECT_EQ(node->Data()->GetProp(f.prop), expected) << f.prop;
            }
        }
        // The loop above goes over the form's fields. Equal counts tie it to the data class, so a
        // property added without a field would be noticed here.
        EXPECT_EQ(d.fields.size(), static_cast<size_t>(PropCount(*node->Data())));
    }
}

// The wheel alone has a form but no data class: its node (made by hand, as
// the class never joins a drawing) opens nothing and reports nothing, by its
// properties command or by the driver directly.
TEST_F(CompoundFormsTest, ANodeWithoutDataOpensNoFormAndReportsNothing) {
    const std::string cls = "TDehumidifier_Desiccant_NoFanCoil";
    // The asserts show that the class does choose the usual driver and that its form description
    // is registered. What keeps the form from opening is therefore the node's missing data and
    // nothing else.
    const PropertyEditorChoice choice = PropertyEditorFor(cls);
    ASSERT_EQ(choice.Editor, "EditDeviceData");
    ASSERT_NE(Forms().Find(choice.FormClass), nullptr);
    TGraphNode* node = doc.Objects.Add(std::make_unique<TGraphNode>(&doc, cls, nullptr));
    node->Text = "Wheel";
    ASSERT_EQ(node->Data(), nullptr);
    // Adding the node may already have marked the document as changed, so the flag is reset just
    // before the two calls whose effect is checked.
    doc.Modified = false;
    int opened = 0;
    Script([&opened](TPropertyForm&) {
        ++opened;
        return int(QDialog::Accepted);
    });
    EditProperties(*node, choice);
    EditDeviceData(choice.FormClass, *node);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(Texts().empty());
    EXPECT_FALSE(doc.Modified);
    // After an accepted edit the node's text follows its data's name. With no data it must keep
    // the text it was given by hand.
    EXPECT_EQ(node->Text, "Wheel");
}

// The wheel alone has no sub-object pages: its two regeneration nodes are
// typed, while the regeneration fan and coil stay greyed, as on the wheels
// with their fan and coil.
TEST_F(CompoundFormsTest, TheWheelAloneTypesOnlyItsRegenerationNodes) {
    for (const char* name : {"TFrmDehumidifier_Desiccant_NoFanCoil", kWheel.c_str()}) {
        SCOPED_TRACE(name);
        // Both forms have the same property names, so one loop serves them. `alone` is true only
        // for the form without fan and coil, and it is the expected state of the two node fields;
        // the four type and name fields below must be greyed in both.
        const bool alone = std::string(name) != kWheel;
        TPropertyForm form(Form(name), &doc);
        for (const char* prop : {"RegenerationAirInletNode", "RegenerationFanInletNode"})
            EXPECT_EQ(form.Control(prop)->isEnabled(), alone) << prop;
        for (const char* prop : {"RegeneratonCoilType", "RegenerationCoilName",
                                 "RegenerationFanType", "RegenerationFanName"})
            EXPECT_FALSE(form.Control(prop)->isEnabled()) << prop;
    }
}

TEST_F(CompoundFormsTest, GreyedNameCopiesCheckTheFieldWhereTheNameIsTyped) {
    ScopedLanguage lang(Language::English);
    TPropertyForm form(Form(kFanCon), &doc);
    Show(form);
    // The text is typed on the fan's page and the greyed copy on page 0 takes it over. The exit
    // check is then started for the copy, and it must turn to page 1 and focus the fan's own
    // field, because the copy cannot be edited.
    Type(form, "UnitFanName", "风机");
    EXPECT_EQ(TextIn(form, "FanName"), "风机");
    // Going to page 0 first makes the turn to page 1 visible; otherwise the form could already be
    // standing there.
    form.Pages()->setCurrentIndex(0);
    form.RunExitHandler(form.Control("FanName"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Chinese characters is not allowed"});
    EXPECT_EQ(form.Pages()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form.Control("UnitFanName"));

    // An empty name on its page flags the form incomplete through either binding.
    Type(form, "UnitFanName", "");
    // RequiredFieldMissing is state shared by the whole editor. It is cleared before the call, so
    // that a true value comes from this check alone, and again afterwards, so that it does not
    // leak into later work.
    Editor().RequiredFieldMissing = false;
    form.RunExitHandler(form.Control("FanName"));
    EXPECT_TRUE(Editor().RequiredFieldMissing);
    Editor().RequiredFieldMissing = false;
}

TEST_F(CompoundFormsTest, AFailingGreyedNodeTurnsToTheFieldThatFeedsIt) {
    TGraphNode* node = Insert("TZoneHVAC_PackagedTerminalAirConditioner_FCVCHW");
    {
        // The inner block destroys this form before the driver opens another one on the same node.
        // Here the controls are checked by calling ValidateControls directly, which lets the test
        // look at the page and the focus while the form is still open.
        TPropertyForm form(Form(kFcvchw), &doc);
        // Fill comes first because it writes all bound controls from the node, then the empty
        // required ones are completed, and the bad text is typed last. In another order one of the
        // other steps could replace it or add a question of its own.
        const std::vector<BoundControl> bound = Fill(form, *node);
        FillRequired(form);
        Type(form, "FanOutletNode", "出口");
        Show(form);
        form.Pages()->setCurrentIndex(0);
        EXPECT_TRUE(ValidateControls(form, bound));
        // The bad text stands in the fan's outlet and in its greyed copy, the cooling coil's
        // inlet, yet only one message may come. The page and the focus must be those of the fan's
        // outlet, where the user can mend it.
        EXPECT_EQ(Texts(), std::vector<std::string>{"Chinese characters is not allowed"});
        EXPECT_EQ(form.Pages()->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), form.Control("FanOutletNode"));
        form.hide();
    }
    // Through the driver the edit is stored all the same.
    Dialogs().shown.clear();
    EditAndOk(*node, [](TPropertyForm& form) {
        FillRequired(form);
        Type(form, "FanOutletNode", "出口");
    });
    EXPECT_EQ(Texts(), std::vector<std::string>{"Chinese characters is not allowed"});
    EXPECT_EQ(node->Data()->GetProp("CoolingAirInletNodeName"), "出口");

    // An empty fan outlet holds the store back through its greyed copy.
    Dialogs().shown.clear();
    Script([](TPropertyForm& form) {
        FillRequired(form);
        Type(form, "FanOutletNode", "");
        return int(QDialog::Accepted);
    });
    Dialogs().answers = {Answer::No};
    EditDeviceData(kFcvchw, *node);
    EXPECT_EQ(Texts(), std::vector<std::string>{Editor().MsgDataIncomplete});
    // The last value stored was the one from the opening before, so it must still be there after
    // the No.
    EXPECT_EQ(node->Data()->GetProp("FanOutletNode"), "出口");
}

// The frame: a check may take its caption from another label and keep its
// page switch; a greyed field with no mirror feeding it turns to its page
// and leaves the focus where it is.
TEST_F(CompoundFormsTest, FrameCaptionFromAnotherLabelAndUnfedGreyedFields) {
    ScopedLanguage lang(Language::English);
    // This description is made up for the test and is not registered. The sizing factor takes its
    // caption from the name field, so -1 is reported as "Alpha" and not as its own "Own". The fuel
    // field is greyed, is checked as text and has no field that mirrors into it. The description
    // is declared before the form and so outlives it.
    FormDescription probe{.formClass = "TFrmCaptionProbe",
                          .dataClass = "DBoiler_Simple",
                          .captionEn = "Probe",
                          .captionCn = "Probe",
                          .pages = {{"One", "一"}, {"Two", "二"}},
                          .fields = {{.prop = "BoilerName", .labelEn = "Alpha", .labelCn = "甲"},
                                     {.prop = "SizingFactor",
                                      .labelEn = "Own",
                                      .labelCn = "己",
                                      .check = {.kind = CheckKind::Field,
                                                .type = "Float",
                                                .checkMin = true,
                                                .min = 0,
                                                .captionFrom = "BoilerName"},
                                      .page = 1},
                                     {.prop = "FuelType",
                                      .labelEn = "Fuel",
                                      .labelCn = "燃料",
                                      .disabled = true,
                                      .check = Text(),
                                      .page = 1}}};
    TPropertyForm form(probe, &doc);
    Show(form);
    EXPECT_EQ(Exit(form, "SizingFactor", "-1"),
              std::vector<std::string>{"Alpha must be larger than the minimization 0"});
    EXPECT_EQ(form.Pages()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form.Control("SizingFactor"));

    // The focus outside the pages, where turning one does not move it.
    Type(form, "SizingFactor", "1");
    form.Pages()->setCurrentIndex(0);
    form.OkButton()->setFocus();
    // Pending events are worked off so that the focus has settled before it is noted as the one to
    // compare with.
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    // The failing field is greyed and nothing feeds it, so there is no field to send the user to.
    // The message comes and the page turns to 1, but the focus must be the widget noted above.
    EXPECT_EQ(Exit(form, "FuelType", "燃料"),
              std::vector<std::string>{"Chinese characters is not allowed"});
    EXPECT_EQ(form.Pages()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), focus);
}

TEST_F(CompoundFormsTest, ListsAreRebuiltAtEveryOpening) {
    // The form is built before any schedule exists, so the names that turn up later can only have
    // been read when the list was opened.
    TPropertyForm fanCoil(Form(kFanCon), &doc);
    auto* outdoor = dynamic_cast<TFormCombo*>(fanCoil.Control("OutsideAirScheduleName"));
    auto* available = dynamic_cast<TFormCombo*>(fanCoil.Control("AvailabilitySchedule"));
    ASSERT_TRUE(outdoor && available);
    EXPECT_EQ(outdoor->Items(), std::vector<std::string>{"autosize"});  // until it first opens
    Add("TSchedule_Compact", Group::Schedules, "Zone_Sch");
    available->DropDown();
    EXPECT_EQ(available->Items(), std::vector<std::string>{"Zone_Sch"});
    // The second schedule is added after the list has been opened once. The next opening must show
    // it, and in alphabetical place, before "Zone_Sch", although it was added after it.
    Add("TSchedule_Compact", Group::Schedules, "All_Sch");
    available->DropDown();
    EXPECT_EQ(available->Items(), (std::vector<std::string>{"All_Sch", "Zone_Sch"}));
    outdoor->DropDown();
    EXPECT_EQ(outdoor->Items(), (std::vector<std::string>{"All_Sch", "Zone_Sch"}));

    // The four curves are added in an order that is not alphabetical and with mixed kinds, so that
    // the three lists below can be told apart by which kinds they offer and by whether they sort.
    for (const auto& [cls, name] :
         std::vector<std::pair<std::string, std::string>>{{"TCurve_Quadratic", "Q_Zeta"},
                                                          {"TCurve_Biquadratic", "B_Yota"},
                                                          {"TCurve_Cubic", "C_Xi"},
                                                          {"TCurve_Biquadratic", "B_Alpha"}})
        Add(cls, Group::Curves, name);
    TPropertyForm pthp(Form(kPthp), &doc);
    // The list is opened on each call, since that is what fills it.
    auto items = [&pthp](const char* prop) {
        auto* combo = dynamic_cast<TFormCombo*>(pthp.Control(prop));
        combo->DropDown();
        return combo->Items();
    };
    // The first list offers all the kinds added here in the order they were added. The second
    // offers only the biquadratic curves, sorted, so "B_Alpha" comes before "B_Yota". The third
    // offers the quadratic one alone.
    EXPECT_EQ(items("HeatingDefrostEnergyInputRatioFunctionofTemperatureCurveName"),
              (std::vector<std::string>{"Q_Zeta", "B_Yota", "C_Xi", "B_Alpha"}));
    EXPECT_EQ(items("HeatingTotalHeatingCapacityFunctionofTemperatureCurveName"),
              (std::vector<std::string>{"B_Alpha", "B_Yota"}));
    EXPECT_EQ(items("CoolingPartLoadFractionCorrelationCurveName"),
              std::vector<std::string>{"Q_Zeta"});
}

TEST_F(CompoundFormsTest, EnterAndEscapeLeaveACompoundFormOpen) {
    auto press = [](QWidget* target, Qt::Key key) { solwick::testing::SendKey(target, key); };
    TPropertyForm form(Form(kErv), &doc);
    Show(form);
    QWidget* name = form.Control("StandaloneERVname");
    // Enter is sent to a focused field, where a default button would react to it, and Escape to
    // the form itself, where a plain QDialog would reject. Neither may close this one, as a long
    // form could otherwise be lost to a stray key.
    name->setFocus();
    press(name, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    press(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.OkButton()->isDefault());

    // Other forms keep OK as their default button.
    TPropertyForm boiler(Form("TFrmBoiler_Simple"), &doc);
    Show(boiler);
    QWidget* capacity = boiler.Control("NominalCapacity");
    capacity->setFocus();
    press(capacity, Qt::Key_Return);
    EXPECT_FALSE(boiler.isVisible());
    EXPECT_EQ(boiler.result(), QDialog::Accepted);
}

TEST_F(CompoundFormsTest, WindowsFollowTheirKinds) {
    for (const FormDescription* d : CompoundForms()) {
        TPropertyForm form(*d, &doc);
        const bool heatPump = d->formClass.find("PackagedTerminalHeatPump") != std::string::npos;
        // The underscore in front matters. The multi-speed forms contain
        // "MultiSpeedHeatPump_AirToAir", where a letter stands before "HeatPump", so they do not
        // match and are expected to open on page 0.
        const bool airToAir = d->formClass.find("_HeatPump_AirToAir") != std::string::npos;
        const bool multiSpeed = d->formClass.find("MultiSpeed") != std::string::npos;
        const bool panel = d->pages.empty();  // the desiccant wheel alone
        const bool unitaryLegacy = d->legacy && d->formClass.starts_with("TFrmUnitarySystem_");
        // Of the legacy unitary forms only the one for heating and cooling opens on its first
        // page; the others open on the second, which is index 1.
        const bool secondPage = unitaryLegacy && d->formClass != "TFrmUnitarySystem_HeatCool";
        // The wheel alone, the solid desiccant form and the legacy unitary
        // forms have all three boxes.
        const bool allBoxes = panel || d->legacy;
        EXPECT_EQ(d->sizeable, heatPump || allBoxes) << d->formClass;
        EXPECT_EQ(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint), multiSpeed || allBoxes)
            << d->formClass;
        // The comparison is with the complete form name, so the FanOnF form of the same unit is
        // expected without this box even though `airToAir` is true for it.
        EXPECT_EQ(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint),
                  d->formClass == kAirToAir || allBoxes)
            << d->formClass;
        // A form made of a single panel has no pages to ask for a current index.
        if (!panel) {
            // Index 3 is the heating coil's page, the same one the air-to-air test above finds by
            // its tab text.
            EXPECT_EQ(form.Pages()->currentIndex(), airToAir     ? 3
                                                    : secondPage ? 1
                                                                 : 0)
                << d->formClass;
        }
        // Captions stand right-aligned before their fields; the solid
        // desiccant form's stand left-aligned.
        const Qt::Alignment side =
            d->formClass == "TFrmDesiccantDehumidifier_Solid" ? Qt::AlignLeft : Qt::AlignRight;
        // The mask drops the vertical part of the alignment, which would otherwise make the
        // comparison with a purely horizontal value fail.
        for (const FieldSpec& f : d->fields)
            EXPECT_EQ(form.Label(f.prop)->alignment() & Qt::AlignHorizontal_Mask, side)
                << d->formClass << " " << f.prop;
    }
    // The probe is a copy, so switching on its minimize box leaves the registered description
    // alone. With only that switch set, the minimize and close buttons must appear and the
    // maximize button must not, which shows that the boxes are set one by one.
    FormDescription probe = Form(kErv);
    probe.formClass = "TFrmBoxesProbe";
    probe.minimizeBox = true;
    TPropertyForm form(probe, &doc);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

}  // namespace
}  // namespace plenarium::forms::testing
