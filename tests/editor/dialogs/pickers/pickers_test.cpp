// The two-list pickers (surface groups, zone groups) and the zone-node picker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "dialogs_fixture.h"
#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/node_factory.h"
#include "editor/dialogs/dialog_runner.h"
#include "editor/dialogs/set_surface_group.h"
#include "editor/dialogs/set_zone.h"
#include "editor/dialogs/zone_name_set.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/property_form.h"
#include "platform/ui/dialogs.h"

namespace plenarium::dialogs {
namespace {

using testing::ScopedLanguage;
using Names = std::vector<std::string>;

Names Entries(const QListWidget& list) {
    Names names;
    for (int i = 0; i < list.count(); ++i) names.push_back(list.item(i)->text().toStdString());
    return names;
}

// Replaces the selection. The order of `rows` is lost, as a selection only marks rows, and each
// row must exist because item() returns null otherwise. Several rows stay selected only in a list
// that allows multiple selection.
void Select(QListWidget& list, std::initializer_list<int> rows) {
    list.clearSelection();
    for (int r : rows) list.item(r)->setSelected(true);
}

// Each text is split and joined back to exactly the same text. n commas give n + 1 names, so
// "A,B," has an empty third name; the empty text is the exception and gives no names. Spaces
// belong to the names.
TEST(SurfaceGroupNames, SplitAtEveryCommaAndJoinBack) {
    const struct {
        const char* text;
        Names names;
    } cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"A,B", {"A", "B"}},
        {"A,,B", {"A", "", "B"}},
        {"A,B,", {"A", "B", ""}},
        {",", {"", ""}},
        {" A , B", {" A ", " B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitSurfaceGroupNames(c.text), c.names);
        EXPECT_EQ(JoinSurfaceGroupNames(c.names), c.text);
    }
}

TEST(TwoListChoice, OffersTheOthersAndMovesSelectedEntriesToTheEnd) {
    // The first list holds the chosen names, the second the offered ones. Available is the second
    // without the first, so "C" drops out and "c", a different name, stays.
    TwoListChoice choice({"C", "Gone"}, {"A", "B", "C", "D", "c"});
    EXPECT_EQ(choice.Available(), (Names{"A", "B", "D", "c"}));  // exact names
    // The numbers are rows of Available: 3 is "c" and 0 is "A". They are added as "A", "c", by row
    // and not in the order given.
    choice.Choose({3, 0, 9});                                    // list order, out of range ignored
    EXPECT_EQ(choice.Chosen(), (Names{"C", "Gone", "A", "c"}));
    EXPECT_EQ(choice.Available(), (Names{"B", "D"}));
    // Rows 0 and 1 of the chosen list are "C" and "Gone". Both go to the end of Available and not
    // back to an old place, "Gone" included, though it was never offered.
    choice.Release({0, 1});
    EXPECT_EQ(choice.Chosen(), (Names{"A", "c"}));
    EXPECT_EQ(choice.Available(), (Names{"B", "D", "C", "Gone"}));

    // Offered names only: one not offered, given back, leaves both lists.
    TwoListChoice only({"C", "Gone"}, {"A", "C"}, true);
    EXPECT_FALSE(only.IsOffered("Gone"));
    only.Release({1, 0});
    EXPECT_EQ(only.Chosen(), Names{});
    EXPECT_EQ(only.Available(), (Names{"A", "C"}));
}

// A document with surface groups S1, S2, S3 and building zones Z1 .. Z3.
class PickerTest : public ::testing::Test {
protected:
    // Makes `doc` the main document, so that pickers called without a document find the groups and
    // zones set up here.
    PickerTest() : main_(doc) {
        for (const char* name : {"S1", "S2", "S3"}) {
            auto group = CreateSystemData("TRadiantSystemSurfaceGroup", &doc);
            group->SetName(name);
            doc.List(Group::SurfaceGroups).Add(std::move(group));
        }
        for (int k = 0; k < 3; ++k) doc.Names.Set(NameArea::Zones, k, "Z" + std::to_string(k + 1));
    }
    // Sets what the user does in the next dialog, so it has to be called before the picker, and
    // Form must be the class of the dialog that opens, since the cast is unchecked.
    template <typename Form>
    void Script(std::function<void(Form&)> act) {
        // emplace destroys the previous runner before it makes the new one, so the two never
        // overlap. `act` is captured by value because the dialog runs after Script has returned.
        runner_.emplace([act](QDialog& d) {
            act(static_cast<Form&>(d));
            return d.result();
        });
    }

    TGraphDocument doc;
    platform::ui::ScopedScriptedDialogs dialogs_;

private:
    // Declared after `doc`, so it is constructed after the document and destroyed before it.
    ScopedMainDocument main_;
    std::optional<ScopedDialogRunner> runner_;
};

TEST_F(PickerTest, SurfaceGroupsKeepStaleAndEmptyNamesAndWriteThemBack) {
    Script<TFrmSetSurfaceGroup>([](TFrmSetSurfaceGroup& f) {
        EXPECT_EQ(Entries(*f.ChosenList()), (Names{"Old", "", "S2"}));
        EXPECT_EQ(Entries(*f.AvailableList()), (Names{"S1", "S3"}));
        // Row 1 of the available list is "S3", which goes behind the three names already there.
        Select(*f.AvailableList(), {1});
        f.Button(1)->click();  // "<<"
        // Buttons are addressed by number: 1 moves names into the chosen list, 2 moves them out, 3
        // is OK, 4 is Cancel, and 5 and 6 select everything in the chosen and the available list.
        f.Button(3)->click();
    });
    // "Old" is no group of the document and the second name is empty, yet both are written back in
    // their places, so OK loses nothing of the stored text.
    EXPECT_EQ(PickSurfaceGroups(doc, "Old,,S2"), "Old,,S2,S3");
}

TEST_F(PickerTest, EmptySurfaceGroupTextChoosesNothingAndOffersEveryGroup) {
    Script<TFrmSetSurfaceGroup>([](TFrmSetSurfaceGroup& f) {
        EXPECT_EQ(f.ChosenList()->count(), 0);
        EXPECT_EQ(Entries(*f.AvailableList()), (Names{"S1", "S2", "S3"}));
        f.Button(6)->click();  // select all available
        f.Button(1)->click();
        EXPECT_EQ(Entries(*f.ChosenList()), (Names{"S1", "S2", "S3"}));
        // Rows 0 and 2 are S1 and S3; moving them out leaves S2, the value returned after OK.
        Select(*f.ChosenList(), {0, 2});
        f.Button(2)->click();  // ">>"
        EXPECT_EQ(Entries(*f.AvailableList()), (Names{"S1", "S3"}));
        f.Button(5)->click();  // select all chosen
        // Only S2 is left in the list, so selecting all gives the single row 0.
        EXPECT_EQ(SelectedRows(*f.ChosenList()), (std::vector<int>{0}));
        f.Button(3)->click();
    });
    EXPECT_EQ(PickSurfaceGroups(doc, ""), "S2");

    Script<TFrmSetSurfaceGroup>([](TFrmSetSurfaceGroup& f) {
        f.Button(6)->click();
        f.Button(1)->click();
        f.Button(4)->click();  // Cancel
    });
    // Cancel returns nullopt even though names were moved, so a caller can tell it from an empty
    // choice confirmed by OK.
    EXPECT_EQ(PickSurfaceGroups(doc, "S1"), std::nullopt);
}

TEST_F(PickerTest, ZoneGroupOffersTheBuildingsOtherZones) {
    // A full group leaves nothing to offer; a zone the building does not
    // have stays, marked, and is stored.
    Script<TFrmSetZone>([](TFrmSetZone& f) {
        // Z1 to Z3 are all in the group already, which leaves nothing to offer.
        EXPECT_EQ(Entries(*f.AvailableList()), Names{});
        Names marked;
        for (int i = 0; i < f.ChosenList()->count(); ++i)
            if (const QListWidgetItem* item = f.ChosenList()->item(i); !item->toolTip().isEmpty()) {
                EXPECT_EQ(item->toolTip().toStdString(),
                          "No zone of the building model has this name");
                EXPECT_EQ(item->foreground().color(), QColor(Qt::red));
                marked.push_back(item->text().toStdString());
            }
        EXPECT_EQ(marked, Names{"Gone"});
        f.Button(3)->click();
    });
    EXPECT_EQ(PickZoneGroupOfMainDocument({"Z3", "Gone", "Z1", "Z2"}),
              (Names{"Z3", "Gone", "Z1", "Z2"}));

    // Given back, such a zone is offered no more; the building's zone is.
    Script<TFrmSetZone>([](TFrmSetZone& f) {
        f.Button(5)->click();
        f.Button(2)->click();
        // Z1 and Z3 were on offer from the start; the returned Z2 goes to the end. "Gone" appears
        // in neither list any more.
        EXPECT_EQ(Entries(*f.AvailableList()), (Names{"Z1", "Z3", "Z2"}));
        f.Button(3)->click();
    });
    // OK with everything moved out gives an empty list, not nullopt.
    EXPECT_EQ(PickZoneGroup(doc, {"Gone", "Z2"}), Names{});

    // "<<" appends at the end, in list order; comparison is exact.
    Script<TFrmSetZone>([](TFrmSetZone& f) {
        // "z1" in the group does not hide "Z1", which therefore can be added beside it.
        EXPECT_EQ(Entries(*f.AvailableList()), (Names{"Z1", "Z3"}));
        Select(*f.AvailableList(), {1, 0});
        f.Button(1)->click();
        f.Button(3)->click();
    });
    EXPECT_EQ(PickZoneGroup(doc, {"Z2", "z1"}), (Names{"Z2", "z1", "Z1", "Z3"}));

    // Cancel after moving returns nothing; the same through the form driver's hook.
    InstallZoneGroupPicker();
    Script<TFrmSetZone>([](TFrmSetZone& f) {
        f.Button(5)->click();
        f.Button(2)->click();
        f.Button(4)->click();
    });
    EXPECT_EQ(forms::PickZoneGroup({"Z2"}), std::nullopt);
    forms::SetZoneGroupPicker({});
}

TEST_F(PickerTest, ZoneGroupOffersAtMost201ZonesUpToTheFirstEmptyEntry) {
    for (int k = 0; k < 250; ++k) doc.Names.Set(NameArea::Zones, k, "Zone" + std::to_string(k));
    Names zones = BuildingZoneNames(doc);
    // 250 zones are set, but only the entries 0 to 200 are read, so "Zone200" is the last.
    ASSERT_EQ(zones.size(), 201u);
    EXPECT_EQ(zones.back(), "Zone200");
    doc.Names.Set(NameArea::Zones, 5, "");
    // The empty entry at index 5 ends the list, leaving entries 0 to 4, although more names
    // follow.
    EXPECT_EQ(BuildingZoneNames(doc).size(), 5u);
    doc.Names.Set(NameArea::Zones, 5, " ");  // a blank entry is a name
    Script<TFrmSetZone>([](TFrmSetZone& f) {
        // The blank entry no longer ends the list, so there are 201 names again, less "Zone0",
        // which is already in the group.
        EXPECT_EQ(f.AvailableList()->count(), 200);
        f.Button(4)->click();
    });
    EXPECT_EQ(PickZoneGroup(doc, {"Zone0"}), std::nullopt);
}

TEST_F(PickerTest, PickerCaptionsInBothLanguages) {
    struct Want {
        platform::ui::Language language;
        Names surface;  // Label1, Label2, Label3, OK, Cancel, Select All
        Names zone;     // Label1, Label2, the mark of a zone the building does not have
    };
    const Want wants[] = {
        {platform::ui::Language::English,
         {"Current SurfaceGroup List", "All Available SurfaceGroups",
          "Press \"Shift\" To MultiSelect", "OK", "Cancel", "Select All"},
         {"Zone Names Of ZoneGroup", "All Available Zone Names",
          "No zone of the building model has this name"}},
        {platform::ui::Language::Chinese,
         {"当前的表面组列表", "所有可用的表面组列表", "通过\"Shift\"键可以实现多选", "确定", "取消",
          "全选"},
         {"温区组的温区名称列表", "所有可用的温区名称列表", "建筑模型中没有这个温区"}},
    };
    // Finds a label by its object name. A label that was renamed gives a null pointer here, so the
    // names in the form and in this test must change together.
    auto label = [](QWidget& w, const char* name) {
        return w.findChild<QLabel*>(name)->text().toStdString();
    };
    for (const Want& w : wants) {
        // Has to precede both forms, whose captions are read in this language.
        ScopedLanguage language(w.language);
        TFrmSetSurfaceGroup surface(doc);
        surface.FormShow();
        // The window title is the same in both languages, so it is not part of Want.
        EXPECT_EQ(surface.windowTitle().toStdString(), "FrmSetSurfaceGroup");
        EXPECT_EQ(
            (Names{label(surface, "Label1"), label(surface, "Label2"), label(surface, "Label3"),
                   surface.Button(3)->text().toStdString(), surface.Button(4)->text().toStdString(),
                   surface.Button(6)->text().toStdString()}),
            w.surface);
        EXPECT_NE(surface.findChild<QListWidget*>("TheGroupsList"), nullptr);
        EXPECT_NE(surface.findChild<QListWidget*>("AllGroupsList"), nullptr);
        TFrmSetZone zone(doc);
        // FormShow takes the current group; the one unknown zone makes row 0 carry the tooltip
        // that is compared below.
        zone.FormShow({"Gone"});
        EXPECT_EQ(zone.windowTitle().toStdString(), "FrmSetZone");
        EXPECT_EQ((Names{label(zone, "Label1"), label(zone, "Label2"),
                         zone.ChosenList()->item(0)->toolTip().toStdString()}),
                  w.zone);
        EXPECT_NE(zone.findChild<QListWidget*>("TheZoneNamesList"), nullptr);
    }
}

// ---- zone-node picker ----

TEST(ZoneNodeName, ZoneAndNodeOrTheNodeAlone) {
    // The underscore depends on the zone alone: with a zone and no node name the result is "Z1_",
    // without a zone it is the bare node name.
    EXPECT_EQ(ComposeNodeName("Z1", "Inlet"), "Z1_Inlet");
    EXPECT_EQ(ComposeNodeName("", "Inlet"), "Inlet");
    EXPECT_EQ(ComposeNodeName("Z1", ""), "Z1_");
}

TEST_F(PickerTest, ZoneNodePickerComposesKeepsItsTextsAndClearsOnClose) {
    TGraphNode* pump = InsertNodeAt(doc, {32, 32}, "TPump_VariableSpeed");
    ASSERT_NE(pump, nullptr);
    // A port's node name is stored in the node's data under the port's PortName. These two values
    // are what the picker should offer.
    pump->Data()->SetProp(pump->Inlets[0].PortName, "Pump In");
    pump->Data()->SetProp(pump->Outlets[0].PortName, "A Out");
    // Replaces the fixture's first two zones; "Z3" remains as the third.
    doc.Names.Set(NameArea::Zones, 0, "West");
    doc.Names.Set(NameArea::Zones, 1, "Atrium");

    TFrmZoneNameSet form;
    Script<TFrmZoneNameSet>([](TFrmZoneNameSet& f) {
        // The test reads Items only after DropDown, for both boxes.
        f.BelongedZone->DropDown();
        // The building model's order, as the zone-group picker's.
        EXPECT_EQ(f.BelongedZone->Items(), (Names{"West", "Atrium", "Z3"}));
        f.NodeName->DropDown();
        // "A Out" is listed first although it was set second.
        EXPECT_EQ(f.NodeName->Items(), (Names{"A Out", "Pump In"}));
        f.BelongedZone->setCurrentText("West");
        f.NodeName->setCurrentText("Pump In");
        f.Button1->click();
    });
    EXPECT_EQ(form.Execute(), QDialog::Accepted);
    EXPECT_TRUE(form.HasSelection);
    // Zone and node joined by an underscore, as ComposeNodeName does it.
    EXPECT_EQ(form.SelectedNodeName, "West_Pump In");

    // Shown again: the last texts stay; closing the window clears the choice.
    Script<TFrmZoneNameSet>([](TFrmZoneNameSet& f) {
        EXPECT_EQ(f.BelongedZone->currentText().toStdString(), "West");
        EXPECT_EQ(f.NodeName->currentText().toStdString(), "Pump In");
        // QDialog rejects on close only while it is visible, so the form has to be shown first.
        f.show();
        f.close();  // the window's close button
    });
    form.Execute();
    // Both the flag and the name from the first run must be gone, or a caller could take
    // "West_Pump In" for a new choice.
    EXPECT_FALSE(form.HasSelection);
    EXPECT_EQ(form.SelectedNodeName, "");

    // Without a zone, through the global picker.
    Script<TFrmZoneNameSet>([](TFrmZoneNameSet& f) {
        // Clears the zone explicitly, so the result is the node name without an underscore.
        f.BelongedZone->setCurrentText("");
        f.NodeName->setCurrentText("A Out");
        f.Button1->click();
    });
    EXPECT_EQ(PickZoneNode(), "A Out");
    Script<TFrmZoneNameSet>([](TFrmZoneNameSet& f) { f.Button2->click(); });
    EXPECT_EQ(PickZoneNode(), std::nullopt);
    // PickZoneNode works on this shared form, so after Cancel the earlier "A Out" must no longer
    // count as a selection.
    EXPECT_FALSE(FrmZoneNameSet().HasSelection);
}

// The picker shows a node name of the engine's examples' length whole, in
// both boxes, so the composed name can be read before OK.
TEST(ZoneNodePicker, ShowsLongNamesWhole) {
    TFrmZoneNameSet form;
    form.show();
    // Lets the pending layout work finish, so that the widths below are the final ones.
    QApplication::processEvents();
    const QString name = "SPACE1-1 Zone Equip Inlet Node";
    // A braced list needs one common element type, hence the casts to the base class.
    for (QComboBox* box :
         {static_cast<QComboBox*>(form.BelongedZone), static_cast<QComboBox*>(form.NodeName)}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Only an editable combo box has a line edit; the ASSERT stops the test before a null
        // pointer is used.
        ASSERT_NE(box->lineEdit(), nullptr);
        // Compares with the line edit and not the box, whose width also includes the drop-down
        // arrow.
        EXPECT_GE(box->lineEdit()->width(), box->fontMetrics().horizontalAdvance(name));
    }
}

TEST(ZoneNodePicker, CaptionsInBothLanguages) {
    for (auto [language, want] :
         {std::pair{platform::ui::Language::English,
                    Names{"Node Set", "Belonged Zone", "Node Name", "Ok", "Cancel"}},
          std::pair{platform::ui::Language::Chinese,
                    Names{"结点设置", "所在温区名称", "结点名称", "确定", "取消"}}}) {
        ScopedLanguage scoped(language);
        TFrmZoneNameSet form;
        form.FormShow();
        // Label2 belongs to the zone box and Label1 to the node box, so they are read in that
        // order to match `want`.
        EXPECT_EQ((Names{form.windowTitle().toStdString(),
                         form.findChild<QLabel*>("Label2")->text().toStdString(),
                         form.findChild<QLabel*>("Label1")->text().toStdString(),
                         form.Button1->text().toStdString(), form.Button2->text().toStdString()}),
                  want);
    }
}

}  // namespace
}  // namespace plenarium::dialogs
