// A building model whose zones are named in Chinese (GBK), through the
// editor's forms to the engine: the template's solution with two of its
// zones renamed, the zone group, the zone sizings and the thermostats moved
// onto the new names by picking them from their lists and pressing OK, IDF
// File, the checker, and a run of the design days; and before they are
// moved, IDF File and the checker naming the objects that keep the old
// names, and the zone-group picker offering the new ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <future>
#include <set>

#include "conversion_support.h"
#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/graph_objects.h"
#include "editor/dialogs/dialog_runner.h"
#include "editor/dialogs/set_zone.h"
#include "editor/dialogs/system_data_list_window.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/property_form.h"
#include "editor/mainwin/main_form.h"
#include "editor/model/data_objects.h"
#include "editor_driver.h"
#include "engine_support.h"
#include "launcher/idd.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/solution.h"
#include "platform/ui/dialogs.h"
#include "road_support.h"
#include "support/idf_checker.h"

namespace {

namespace fs = std::filesystem;
using plenarium::TGraphNode;
using plenarium::TSystemData;
using plenarium::forms::TFormCombo;
using plenarium::forms::TPropertyForm;

// Two zones of the building in Chinese, in the building's code page and as
// the editor holds them.
const std::string kOfficeGbk = std::string("\xB0\xEC\xB9\xAB\xCA\xD2") + "1-1";
const std::string kMeetingGbk = std::string("\xBB\xE1\xD2\xE9\xCA\xD2") + "2-1";
const std::string kOffice = "办公室1-1";
const std::string kMeeting = "会议室2-1";

// Opens the object of the system data list's `entry` whose `field` holds
// `zone`, picks `to` from the field's list and clicks OK.
void RepickZone(plenarium::dialogs::TFrmSystemDataList& list, const std::string& entry,
                const std::string& field, const std::string& zone, const std::string& to) {
    SCOPED_TRACE(entry + " " + zone);
    ASSERT_TRUE(list.SelectEntry(entry));
    const auto& items = list.Model().Items();
    int row = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].object && items[i].object->GetProp(field) == zone) row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    TSystemData* object = items[static_cast<size_t>(row)].object;
    plenarium::forms::ScopedModalRunner runner([&](TPropertyForm& form) {
        form.show();
        QApplication::setActiveWindow(&form);
        auto* combo = dynamic_cast<TFormCombo*>(form.Control(field));
        EXPECT_NE(combo, nullptr);
        if (!combo) return static_cast<int>(QDialog::Rejected);
        combo->setFocus(Qt::MouseFocusReason);
        combo->DropDown();
        const int at = combo->findText(QString::fromStdString(to));
        EXPECT_GE(at, 0) << to << " is not offered";
        combo->setCurrentIndex(at);
        // As a click on OK: the focus moves to it, then it is pressed.
        form.OkButton()->setFocus(Qt::MouseFocusReason);
        form.OkButton()->click();
        EXPECT_FALSE(form.isVisible()) << "OK refused " << to;
        return form.result();
    });
    list.findChild<QListWidget*>("SystemDataList")->setCurrentRow(row);
    list.SystemDataListDblClick();
    EXPECT_EQ(object->GetProp(field), to);
}

// The zone group's picker: `from` given back to the building's list, `to`
// chosen.
e2e::Entry RegroupZones(std::vector<std::string> from, std::vector<std::string> to) {
    return {{}, {}, [from, to](TPropertyForm& form) {
                plenarium::dialogs::ScopedDialogRunner picks([&](QDialog& dialog) {
                    auto* picker = dynamic_cast<plenarium::dialogs::TFrmSetZone*>(&dialog);
                    EXPECT_NE(picker, nullptr);
                    if (!picker) return static_cast<int>(QDialog::Rejected);
                    auto select = [](QListWidget* list, const std::vector<std::string>& names) {
                        list->clearSelection();
                        for (const std::string& name : names) {
                            const auto found =
                                list->findItems(QString::fromStdString(name), Qt::MatchExactly);
                            EXPECT_EQ(found.size(), 1) << name;
                            for (QListWidgetItem* item : found) item->setSelected(true);
                        }
                    };
                    select(picker->ChosenList(), from);
                    picker->Button2Click();
                    select(picker->AvailableList(), to);
                    picker->Button1Click();
                    picker->Button3Click();
                    return picker->result();
                });
                e2e::Click(form, "Button4");
            }};
}

// The zone node of the template's zone group.
TGraphNode* ZoneGroupNode(plenarium::TGraphDocument& doc) {
    TGraphNode* group = nullptr;
    for (int i = 0; i < doc.Objects.Count(); ++i) {
        auto* node = dynamic_cast<TGraphNode*>(doc.Objects.Items(i));
        if (node && node->Data() && !node->Data()->ZoneNames.empty()) group = node;
    }
    return group;
}

class ChineseZones : public e2e::EditorRoadTest {
protected:
    ChineseZones() : EditorRoadTest("Solwick_ChineseZones_") {}
    // HVAC System then runs the editor and `work` in it; a dialog of the
    // editor's own is a failure.
    void InTheEditor(const std::function<void(plenarium::TMainForm&,
                                              plenarium::dialogs::TFrmSystemDataList&)>& work) {
        runner_.editor = [this, work] {
            e2e::InEditor(
                program_,
                [](QDialog& d) {
                    ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
                    return static_cast<int>(QDialog::Rejected);
                },
                work);
        };
    }
};

TEST_F(ChineseZones, SizingAndThermostatsTakeTheBuildingsNamesAndTheInputRuns) {
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::InitLanguage(solwick::kEnglish);
    std::unique_ptr<solwick::Launcher> solution = TemplateSolution("Zones");
    ASSERT_TRUE(solution);
    solwick::Launcher& launcher = *solution;

    // The building model with two zones renamed, imported as written (GBK).
    ImportRenamedBuilding(launcher, {{"SPACE1-1", kOfficeGbk}, {"SPACE2-1", kMeetingGbk}});
    ASSERT_FALSE(HasFailure());

    bool edited = false;
    InTheEditor([&](plenarium::TMainForm& main, plenarium::dialogs::TFrmSystemDataList& list) {
        e2e::Editor editor(main, list);
        TGraphNode* group = ZoneGroupNode(editor.Doc());
        ASSERT_NE(group, nullptr);
        editor.Fill(*group, RegroupZones({"SPACE1-1", "SPACE2-1"}, {kOffice, kMeeting}));
        EXPECT_EQ(
            group->Data()->ZoneNames,
            (std::vector<std::string>{"SPACE3-1", "SPACE4-1", "SPACE5-1", kOffice, kMeeting}));
        for (const auto& [old, now] : {std::pair{"SPACE1-1", kOffice}, {"SPACE2-1", kMeeting}}) {
            RepickZone(list, "ZoneSizings", "NameOfAZone", old, now);
            RepickZone(list, "ZoneControl_Thermostatics", "ZoneName", old, now);
        }
        ASSERT_TRUE(main.FileSaveExecute());
        edited = true;
    });
    launcher.HvacSystem();
    ASSERT_TRUE(edited);
    EXPECT_TRUE(dialogs.dialogs.Texts().empty()) << dialogs.dialogs.Texts().front();

    launcher.IdfOutput();
    EXPECT_EQ(dialogs.dialogs.Texts(), std::vector<std::string>{"Convert Complete!"});
    const std::string idf = e2e::Slurp(launcher.IdfPath());
    const solwick::Idd idd = solwick::Idd::LoadFile((program_ / solwick::kIddFileName).string());
    EXPECT_EQ(idfcheck::FormatFindings(idfcheck::Checker(idd).CheckText(idf)), "");
    // The sizing and the thermostat of each renamed zone name it in GBK.
    for (const std::string& zone : {kOfficeGbk, kMeetingGbk}) {
        int naming = 0;
        for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(idf))
            if ((o.type == "Sizing:Zone" || o.type == "ZoneControl:Thermostat") &&
                o.fields.size() > 1 && (o.fields[0] == zone || o.fields[1] == zone))
                ++naming;
        EXPECT_EQ(naming, 2) << zone;
    }

    const std::optional<fs::path> engine = e2e::EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    EXPECT_EQ(e2e::RunDesignDays(*engine, root_, idf, launcher.EpwPath(), "Zones"), "");
}

// The 5-zone template's solution given a new building model whose first two
// zones are renamed, one in Chinese (GBK), one in ASCII: IDF File names, in
// both languages, every object that still names the old zones, and the
// checker finds those very objects; the editor's zone-group picker shows the
// group's old zones marked and offers the building's zones only, an old zone
// given back included.
TEST_F(ChineseZones, OldZonesAfterANewBuildingAreNamedAndOnlyItsZonesOffered) {
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::InitLanguage(solwick::kEnglish);
    std::unique_ptr<solwick::Launcher> solution = TemplateSolution("Renamed");
    ASSERT_TRUE(solution);
    solwick::Launcher& launcher = *solution;
    ImportRenamedBuilding(launcher, {{"SPACE1-1", kOfficeGbk}, {"SPACE2-1", "OFFICE2-1"}});
    ASSERT_FALSE(HasFailure());

    // What IDF File names: one line per object and field.
    std::set<std::string> named;
    const std::pair<std::string, std::string> headings[] = {
        {solwick::kEnglish,
         "These fields name a zone the building model does not have; EnergyPlus stops on them:"},
        {solwick::kChinese, "以下字段所指的温区在建筑模型中不存在；EnergyPlus将因此停止："}};
    for (const auto& [language, heading] : headings) {
        solwick::InitLanguage(language);
        dialogs.dialogs.shown.clear();
        launcher.IdfOutput();
        const std::vector<std::string> said = dialogs.dialogs.Texts();
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[0], "Convert Complete!");
        ASSERT_EQ(said[1].rfind(heading + "\n", 0), 0u) << said[1];
        std::set<std::string> lines;
        for (size_t at = heading.size() + 1, end; at < said[1].size(); at = end + 1) {
            end = std::min(said[1].find('\n', at), said[1].size());
            lines.insert(said[1].substr(at, end - at));
        }
        if (named.empty()) named = lines;
        EXPECT_EQ(lines.size(), named.size());
    }
    solwick::InitLanguage(solwick::kEnglish);
    for (const char* line :
         {"Sizing:Zone \"SPACE1-1\": Zone or ZoneList Name = \"SPACE1-1\"",
          "ZoneControl:Thermostat \"SPACE2-1 Control\": Zone or ZoneList Name = \"SPACE2-1\"",
          "ZoneHVAC:EquipmentConnections \"SPACE1-1\": Zone Name = \"SPACE1-1\""})
        EXPECT_TRUE(named.count(line)) << line;
    for (const std::string& line : named)
        EXPECT_TRUE(line.ends_with("= \"SPACE1-1\"") || line.ends_with("= \"SPACE2-1\"")) << line;

    // The checker finds the same objects and fields.
    std::set<std::string> found;
    for (const idfcheck::Finding& f :
         idfcheck::Checker(e2e::ShippedIdd())
             .CheckText(e2e::Slurp(launcher.IdfPath()), idfcheck::kReference))
        found.insert(f.type + " \"" + f.name + "\": " + f.fieldName);
    std::set<std::string> objects;
    for (const std::string& line : named) objects.insert(line.substr(0, line.rfind(" = ")));
    EXPECT_EQ(found, objects);

    // The editor, started on the solution, reads the new building's zones.
    bool picked = false;
    InTheEditor([&](plenarium::TMainForm&, plenarium::dialogs::TFrmSystemDataList&) {
        plenarium::TGraphDocument& doc = plenarium::MainDocument();
        TGraphNode* group = ZoneGroupNode(doc);
        ASSERT_NE(group, nullptr);
        plenarium::dialogs::ScopedDialogRunner runner([&](QDialog& dialog) {
            auto* picker = dynamic_cast<plenarium::dialogs::TFrmSetZone*>(&dialog);
            EXPECT_NE(picker, nullptr);
            if (!picker) return static_cast<int>(QDialog::Rejected);
            QListWidget* chosen = picker->ChosenList();
            std::vector<std::string> marked, offered;
            for (int i = 0; i < chosen->count(); ++i)
                if (!chosen->item(i)->toolTip().isEmpty())
                    marked.push_back(chosen->item(i)->text().toStdString());
            EXPECT_EQ(marked, (std::vector<std::string>{"SPACE1-1", "SPACE2-1"}));
            // Both old zones given back: neither is offered.
            for (int i = 0; i < chosen->count(); ++i)
                chosen->item(i)->setSelected(!chosen->item(i)->toolTip().isEmpty());
            picker->Button2Click();
            for (int i = 0; i < picker->AvailableList()->count(); ++i)
                offered.push_back(picker->AvailableList()->item(i)->text().toStdString());
            EXPECT_EQ(offered, (std::vector<std::string>{"PLENUM-1", kOffice, "OFFICE2-1"}));
            picker->Button3Click();
            picked = true;
            return picker->result();
        });
        EXPECT_EQ(plenarium::dialogs::PickZoneGroup(doc, group->Data()->ZoneNames),
                  (std::vector<std::string>{"SPACE3-1", "SPACE4-1", "SPACE5-1"}));
    });
    launcher.HvacSystem();
    EXPECT_TRUE(picked);
}

}  // namespace
