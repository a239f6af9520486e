// The zone node's form: the inlet node list built from the links drawn into
// the node, the zones chosen through the picker, and the zone list box that
// the driver loads and stores.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "editor/core/linking.h"
#include "editor/model/data_objects.h"
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

// Opens the zone node's form through EditDeviceData with a scripted user and compares the document
// before and after. The helpers draw feeding nodes and link them to the zone's inlets; a press of
// Button1 then turns those links into a node list in the document, and Button4 hands the zone
// names to an installed picker. Both buttons act at once and survive Cancel, whereas the form's
// fields and the list box reach the node on OK. Scripts and answers must be queued before the form
// is opened, because EditDeviceData uses them while it runs.
constexpr const char* kForm = "TFrmControlledZoneEquipConfiguration";

// Puts a zone picker in place for one scope and restores the previous one at its end, so a test
// that stops early does not leave its picker, and the locals it refers to, behind for others.
class ScopedZonePicker {
public:
    explicit ScopedZonePicker(ZoneGroupPicker p) : previous_(SetZoneGroupPicker(std::move(p))) {}
    ~ScopedZonePicker() { SetZoneGroupPicker(std::move(previous_)); }

private:
    // The picker that SetZoneGroupPicker handed back on the exchange; an empty one is restored
    // like any other.
    ZoneGroupPicker previous_;
};

// Helpers to draw a fed zone, to place and find node lists in the document and to work the form by
// the object names of its controls.
class ZoneEquipmentFormTest : public FormsTest {
protected:
    // A zone node whose inlet i is fed by a node of class `feeds[i]` (none
    // for ""); a device's outlet carries "<class>_<i>".
    TGraphNode* ZoneFedBy(const std::vector<std::string>& feeds) {
        TGraphNode* zone = Insert("TControlledZoneEquipConfiguration");
        // The index counts the gaps too: {"TDirectAir", "", "TPurchasedAir"} feeds inlets 0 and 2
        // and leaves inlet 1 free.
        for (size_t i = 0; i < feeds.size(); ++i) {
            if (feeds[i].empty()) continue;
            TGraphNode* from = Insert(feeds[i]);
            // The outlet name is set before the link is drawn, because linking can itself build
            // the zone's node list from these names. A node without data is linked with no name.
            if (from->Data()) from->Data()->SetProp("ZoneSupplyAirNodeName", Upstream(feeds[i], i));
            // EXPECT rather than ASSERT: googletest's fatal checks need a function returning void,
            // and this one returns the node.
            EXPECT_NE(LinkPorts(doc, from, 0, zone, static_cast<int>(i), {}), nullptr) << i;
        }
        return zone;
    }
    // The inlet number keeps two feeds of one class apart: inlet 2 fed by a TDirectAir gives
    // "TDirectAir_2".
    static std::string Upstream(const std::string& cls, size_t inlet) {
        return cls + "_" + std::to_string(inlet);
    }
    // The document's list owns the new object; the returned pointer is for looking at it and must
    // not be deleted.
    TSystemData* NodeList(const std::string& name, std::vector<std::string> cells) {
        auto list = CreateSystemData("TNodeList", &doc);
        list->SetName(name);
        list->Cells = std::move(cells);
        return doc.List(Group::NodeLists).Add(std::move(list));
    }
    // Compares names exactly, letter case included, and gives the first match or null. Tests of
    // other spellings therefore hold on to their lists by pointer instead.
    const TSystemData* FindNodeList(const std::string& name) const {
        for (const auto& l : doc.List(Group::NodeLists))
            if (l->Name() == name) return l.get();
        return nullptr;
    }
    // A missing button ends this function alone, not the script that called it, so the caller
    // carries on after the failure.
    static void Click(TPropertyForm& form, const char* button) {
        auto* b = form.findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // Update NodeList, fill the required fields and press OK.
    static int UpdateAndOk(TPropertyForm& form) {
        // Update works with the group name already on the form. The fields typed afterwards are
        // required ones; left empty they would bring up a question on OK.
        Click(form, "Button1");
        Type(form, "ZoneEquipmentListName", "ZEL");
        Type(form, "ZoneAirNodeName", "Air");
        Type(form, "ZoneReturnAirNodeName", "Return");
        return int(QDialog::Accepted);
    }
    static QListWidget* ZoneList(TPropertyForm& form) {
        return form.findChild<QListWidget*>("ZoneGroupList");
    }
    // Gives the box's entries in the order shown; the form must have a ZoneGroupList, as the
    // pointer is used unchecked.
    static std::vector<std::string> Shown(TPropertyForm& form) {
        std::vector<std::string> out;
        ListBoxToStrings(out, *ZoneList(form));
        return out;
    }
};

TEST_F(ZoneEquipmentFormTest, UpdateNodeListTakesDeviceOutletsInPortOrder) {
    struct Case {
        std::vector<std::string> feeds;
        std::vector<size_t> members;  // inlets whose upstream name is listed
    };
    // The third case links a splitter and a mixer around a device, and just the device's outlet at
    // inlet 1 is listed. The last case has no links and still expects a list to be made, an empty
    // one.
    const std::vector<Case> cases = {
        {{"TDirectAir", "TDirectAir", "TDirectAir"}, {0, 1, 2}},
        {{"TDirectAir", "", "TPurchasedAir"}, {0, 2}},
        {{"TZoneSplitter", "TDirectAir", "TZoneMixer"}, {1}},
        {{}, {}},
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(n);
        const Case& c = cases[n];
        TGraphNode* zone = ZoneFedBy(c.feeds);
        // A name of its own for each case, since the document is shared and lists made by earlier
        // cases stay in it.
        const std::string group = "Group" + std::to_string(n);
        // The typed group name has not been stored yet, so Update must take it from the form. The
        // form is then cancelled, and the list is expected in the document all the same.
        Script([&](TPropertyForm& form) {
            Type(form, "ZoneGroupName", group);
            Click(form, "Button1");
            EXPECT_EQ(TextIn(form, "ZoneAirInletNodes"), group + "_Inlet Nodelist");
            return int(QDialog::Rejected);
        });
        EditDeviceData(kForm, *zone);
        const TSystemData* list = FindNodeList(group + "_Inlet Nodelist");
        ASSERT_NE(list, nullptr);
        std::vector<std::string> expected;
        for (size_t i : c.members) expected.push_back(Upstream(c.feeds[i], i));
        EXPECT_EQ(list->Cells, expected);
    }
}

TEST_F(ZoneEquipmentFormTest, UpdateNodeListTwiceRewritesOneListAndLeavesOthers) {
    TGraphNode* zone = ZoneFedBy({"TDirectAir", "", "TDirectAir"});
    // The second link made a list of both, under the name the zone had then.
    const std::string inletBefore = zone->Data()->GetProp("ZoneAirInletNodes");
    ASSERT_EQ(inletBefore, "ZoneGroup1_Inlet Nodelist");
    const TSystemData* linked = FindNodeList(inletBefore);
    ASSERT_NE(linked, nullptr);
    // Renaming the zone leaves the list made under the old name where it is; Update has to make a
    // new one beside it.
    zone->Data()->SetProp("ZoneGroupName", "Office");
    TSystemData* other = NodeList("Other", {"x"});
    // Has a blank where the made name has an underscore, so a loose comparison of names would
    // wrongly take it.
    TSystemData* lower = NodeList("Office Inlet Nodelist", {"y"});  // another name

    // Cancel: the list stays made, the inlet field is not stored.
    Script([&](TPropertyForm& form) {
        Click(form, "Button1");
        Click(form, "Button1");
        return int(QDialog::Rejected);
    });
    EditDeviceData(kForm, *zone);
    // Four lists: the one made by linking, "Other", the near miss with the blank, and a single new
    // one in spite of two presses.
    ASSERT_EQ(doc.List(Group::NodeLists).Count(), 4);
    const TSystemData* made = FindNodeList("Office_Inlet Nodelist");
    ASSERT_NE(made, nullptr);
    const std::vector<std::string> members = {Upstream("TDirectAir", 0), Upstream("TDirectAir", 2)};
    EXPECT_EQ(made->Cells, members);
    EXPECT_EQ(other->Cells, std::vector<std::string>{"x"});
    EXPECT_EQ(lower->Cells, std::vector<std::string>{"y"});
    // The list under the zone's former name is neither renamed nor emptied.
    EXPECT_EQ(linked->Cells, members);
    EXPECT_EQ(zone->Data()->GetProp("ZoneAirInletNodes"), inletBefore);

    // A stale list of the group's name is emptied and refilled; OK stores
    // the inlet field.
    const_cast<TSystemData*>(made)->Cells = {"stale", "stale"};
    Script(UpdateAndOk);
    EditDeviceData(kForm, *zone);
    EXPECT_EQ(doc.List(Group::NodeLists).Count(), 4);
    EXPECT_EQ(made->Cells, members);
    EXPECT_EQ(zone->Data()->GetProp("ZoneAirInletNodes"), "Office_Inlet Nodelist");
    // No message came up: the script filled the required fields, and rewriting an existing list is
    // done without asking.
    EXPECT_TRUE(Texts().empty());
}

// The engine takes node list names differing in letter case only for one:
// Update rewrites such a list (the exact spelling first) and names it in the
// inlet field, rather than adding a second list that stops the engine.
TEST_F(ZoneEquipmentFormTest, UpdateNodeListTakesAListNamedInOtherLetterCase) {
    struct Case {
        std::vector<std::string> lists;  // present before, each with member "y"
        size_t rewritten;                // index of the list Update fills
    };
    // In the second case the other spelling comes first in the document, so taking the first match
    // regardless of case would fill the wrong list.
    const std::vector<Case> cases = {
        {{"OFFICE_inlet NODELIST"}, 0},
        {{"office_Inlet Nodelist", "Office_Inlet Nodelist"}, 1},
    };
    for (const Case& c : cases) {
        // Lists of the previous case would match "Office" as well and upset both the choice and
        // the count.
        doc.List(Group::NodeLists).Clear();
        // One feed is enough and keeps the count simple: a second link would make a list of its
        // own under the zone's first name.
        TGraphNode* zone = ZoneFedBy({"TDirectAir"});
        zone->Data()->SetProp("ZoneGroupName", "Office");
        std::vector<TSystemData*> made;
        for (const std::string& name : c.lists) made.push_back(NodeList(name, {"y"}));
        Script(UpdateAndOk);
        EditDeviceData(kForm, *zone);
        EXPECT_EQ(doc.List(Group::NodeLists).Count(), static_cast<int>(c.lists.size()))
            << c.lists.front();
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i]->Cells, i == c.rewritten
                                          ? std::vector<std::string>{Upstream("TDirectAir", 0)}
                                          : std::vector<std::string>{"y"})
                << c.lists[i];
        // The field takes the spelling of the list that was found, not the one composed from the
        // group name.
        EXPECT_EQ(zone->Data()->GetProp("ZoneAirInletNodes"), c.lists[c.rewritten]);
    }
}

TEST_F(ZoneEquipmentFormTest, SetTakesThePickersChoiceAtOnce) {
    TGraphNode* zone = Insert("TControlledZoneEquipConfiguration");
    const std::vector<std::string> start = {"Z1", "Z2"};
    struct Case {
        bool installed;
        // No value means that the picker was cancelled and the zones stay; an empty vector is a
        // real choice of no zones and clears them.
        std::optional<std::vector<std::string>> answer;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {true, std::vector<std::string>{"Z3", "Z1"}, {"Z3", "Z1"}},
        {true, std::vector<std::string>{}, {}},
        {true, std::nullopt, start},  // the picker cancelled
        {false, std::nullopt, start},
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(n);
        const Case& c = cases[n];
        zone->Data()->ZoneNames = start;
        // Declared before the picker that writes to it, so it is still alive when the picker is
        // taken out again.
        std::vector<std::string> offered;
        // Both branches name the ZoneGroupPicker type, because a lambda and an empty picker have
        // no common type by themselves.
        ScopedZonePicker picker(c.installed ? ZoneGroupPicker([&](const auto& current) {
            offered = current;
            return c.answer;
        })
                                            : ZoneGroupPicker());
        // The form is cancelled afterwards: the zones are kept all the same.
        Script([&](TPropertyForm& form) {
            EXPECT_EQ(Shown(form), start);
            Click(form, "Button4");
            EXPECT_EQ(Shown(form), c.after);
            return int(QDialog::Rejected);
        });
        EditDeviceData(kForm, *zone);
        EXPECT_EQ(zone->Data()->ZoneNames, c.after);
        // Without a picker nothing fills the offered names, so comparing them makes sense for
        // installed pickers alone.
        if (c.installed) {
            EXPECT_EQ(offered, start);
        }
    }
}

TEST_F(ZoneEquipmentFormTest, ZoneListBoxIsStoredBackOnOkOnly) {
    TGraphNode* zone = Insert("TControlledZoneEquipConfiguration");
    // Each way of closing starts from the same two zones, which are set again inside the loop.
    for (int result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        SCOPED_TRACE(result);
        zone->Data()->ZoneNames = {"A", "B"};
        Script([result](TPropertyForm& form) {
            EXPECT_EQ(Shown(form), (std::vector<std::string>{"A", "B"}));
            // Changes the box directly, without the picker, so the new names exist in the widget
            // alone until OK stores them. The order B, C, A must survive, which rules out sorting.
            StringsToListBox({"B", "C", "A"}, *ZoneList(form));
            return result;
        });
        // Lets OK go through despite the empty fields. The cancelled run does not need the answer,
        // hence the clearing at the end of the loop.
        Dialogs().answers.push_back(platform::ui::Answer::Yes);  // required fields empty
        EditDeviceData(kForm, *zone);
        const std::vector<std::string> expected = result == QDialog::Accepted
                                                      ? std::vector<std::string>{"B", "C", "A"}
                                                      : std::vector<std::string>{"A", "B"};
        EXPECT_EQ(zone->Data()->ZoneNames, expected);
        Dialogs().answers.clear();
    }
}

TEST_F(ZoneEquipmentFormTest, OwnControlsFollowTheLanguage) {
    struct Case {
        Language lang;
        std::string list, set, update, ok, cancel;
    };
    const std::vector<Case> cases = {
        {Language::English, "Zone Names", "Set", "Update NodeList", "Ok", "Cancel"},
        {Language::Chinese, "温区名称列表", "设置", "更新NodeList", "确定", "取消"},
    };
    for (const Case& c : cases) {
        // In force before the form is built; a new form is made for each language.
        ScopedLanguage l(c.lang);
        TPropertyForm form(*Forms().Find(kForm), &doc);
        EXPECT_EQ(form.Label("ZoneGroupList")->text().toStdString(), c.list);
        EXPECT_EQ(form.findChild<QPushButton*>("Button4")->text().toStdString(), c.set);
        EXPECT_EQ(form.findChild<QPushButton*>("Button1")->text().toStdString(), c.update);
        // This form has OK and Cancel buttons with object names of its own, and the form must
        // treat exactly these as its closing buttons.
        EXPECT_EQ(form.OkButton()->objectName(), "Button5");
        EXPECT_EQ(form.OkButton()->text().toStdString(), c.ok);
        EXPECT_EQ(form.CancelButton()->objectName(), "Button6");
        EXPECT_EQ(form.CancelButton()->text().toStdString(), c.cancel);
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
