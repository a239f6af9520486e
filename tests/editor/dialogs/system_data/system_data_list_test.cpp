// The system data list without its window: the category tree and its class
// rule, the items a category shows, New, Open, Delete, the sort and the
// import from the building file.
#include "editor/dialogs/system_data_list.h"

#include <QDialog>
#include <set>

#include "editor/core/registry.h"
#include "system_data_fixture.h"

namespace plenarium::dialogs::testing {
namespace {

using platform::ui::Answer;

std::vector<std::string> Captions(const SystemDataListModel& m) {
    std::vector<std::string> out;
    for (const SystemDataItem& it : m.Items()) out.push_back(it.caption);
    return out;
}

std::vector<TSystemData*> Objects(const SystemDataListModel& m) {
    std::vector<TSystemData*> out;
    for (const SystemDataItem& it : m.Items()) out.push_back(it.object);
    return out;
}

TEST(SystemDataCategories, TopLevelOrderAndSortedChildren) {
    std::vector<std::string> top;
    for (const SystemDataCategory& c : SystemDataCategories()) top.emplace_back(c.text);
    const std::vector<std::string> expected = {"AirPaths",
                                               "Branches",
                                               "BranchLists",
                                               "ConnectorLists",
                                               "ControllerLists",
                                               "Controllers",
                                               "Curves",
                                               "EquipmentLists",
                                               "Loops",
                                               "NodeLists",
                                               "Operations",
                                               "OutsideAirInletNodeLists",
                                               "OutsideAirNodes",
                                               "Schedules",
                                               "ScheduleTypes",
                                               "Schemes",
                                               "SetPointManagers",
                                               "Simulation Control",
                                               "Sizings",
                                               "SurfaceGroups",
                                               "SystemAvailabilityManagerLists",
                                               "SystemAvailabilityManagers",
                                               "Thermostats",
                                               "ZoneControls"};
    EXPECT_EQ(top, expected);

    // Children in the order the tree shows them (letter case ignored), e.g.
    // "SetpointManager_MultiZone_..." between "..._MixedAirs" and "..._OutsideAir...".
    auto children = [](std::string_view parent) {
        for (const SystemDataCategory& c : SystemDataCategories())
            if (c.text == parent)
                return std::vector<std::string>(c.children.begin(), c.children.end());
        return std::vector<std::string>{};
    };
    EXPECT_EQ(children("Sizings"),
              (std::vector<std::string>{"PlantSizings", "SizingParameters", "SystemSizings",
                                        "WaterHeaterSizings", "ZoneSizings"}));
    EXPECT_EQ(children("ZoneControls"),
              (std::vector<std::string>{"ZoneControl_Humidistats", "ZoneControl_ThermalComforts",
                                        "ZoneControl_Thermostatic_OperativeTemperatures",
                                        "ZoneControl_Thermostatics"}));
    const std::vector<std::string> spm = children("SetPointManagers");
    ASSERT_EQ(spm.size(), 20u);
    EXPECT_EQ(spm[1], "SetPointManager_MixedAirs");
    EXPECT_EQ(spm[2], "SetpointManager_MultiZone_Cooling_Averages");
    EXPECT_EQ(spm[8], "SetPointManager_OutsideAirPretreats");
    EXPECT_EQ(spm[19], "SetPointManager_WarmestTempFlows");
    EXPECT_EQ(children("SystemAvailabilityManagers").size(), 11u);
    EXPECT_EQ(children("Thermostats").size(), 8u);
    EXPECT_EQ(children("Operations").size(), 9u);
}

TEST(SystemDataCategories, ClassRuleAndExceptions) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"PlantLoops", "TPlantLoop"},
        {"SetPointManager_Coldests", "TSetPointManager_Coldest"},
        {"ScheduleTypes", "TScheduleType"},
        {"Branches", "TBranch"},
        {"PlantOperationSchemes", "TPlantOperationSchemes"},
        {"CondenserOperationSchemes", "TCondenserOperationSchemes"},
        {"Schedules", "TSchedule_Compact"},
        {"SizingParameters", "TSizingParameters"},
        {"SurfaceGroups", "TRadiantSystemSurfaceGroup"},
    };
    for (const auto& [entry, cls] : cases) EXPECT_EQ(CategoryClassName(entry), cls) << entry;
}

// Every entry New can act on names a registered class that belongs to the
// list the entry shows; every text is unique, so selecting by text is safe.
TEST(SystemDataCategories, EveryCreatableEntryNamesAClassOfItsList) {
    std::set<std::string_view> texts;
    for (const SystemDataCategory& c : SystemDataCategories()) {
        EXPECT_TRUE(texts.insert(c.text).second) << c.text;
        for (std::string_view child : c.children) {
            EXPECT_TRUE(texts.insert(child).second) << child;
            const std::string cls = CategoryClassName(child);
            const std::string_view list = c.text == kSizings ? child : c.text;
            ASSERT_NE(Registry().TryFindClass(cls), nullptr) << cls;
            EXPECT_EQ(GroupOfClass(cls), GroupOfName(list)) << child;
        }
        if (c.children.empty() && c.text != kSimulationControl) {
            const std::string cls = CategoryClassName(c.text);
            ASSERT_NE(Registry().TryFindClass(cls), nullptr) << cls;
            EXPECT_EQ(GroupOfClass(cls), GroupOfName(c.text)) << c.text;
        }
    }
}

class SystemDataListTest : public SystemDataTest {
protected:
    SystemDataListModel model{doc};
};

TEST_F(SystemDataListTest, EmptyProjectShowsNothingAndNewFollowsTheEntryKind) {
    for (const SystemDataCategory& c : SystemDataCategories()) {
        model.Select(c.text);
        if (c.text == kSimulationControl) {
            EXPECT_EQ(Captions(model), std::vector<std::string>{"Simulation Control"});
        } else {
            EXPECT_TRUE(model.Items().empty()) << c.text;
        }
        EXPECT_EQ(model.CanNew(), c.children.empty() && c.text != kSimulationControl) << c.text;
        for (std::string_view child : c.children) {
            model.Select(child);
            EXPECT_TRUE(model.Items().empty()) << child;
            EXPECT_TRUE(model.CanNew()) << child;
        }
    }
    EXPECT_FALSE(model.Select("NoSuchEntry"));
}

TEST_F(SystemDataListTest, CategoriesShowTheirObjects) {
    TSystemData* plant = Add("TPlantLoop", "PL");
    TSystemData* air = Add("TAirPrimaryLoop", "AL");
    TSystemData* plant2 = Add("TPlantLoop", "PL2");
    TSystemData* sizing = Add("TPlantSizing");
    sizing->SetPropAt(0, "PL");
    TSystemData* params = Add("TSizingParameters");

    model.Select("Loops");
    EXPECT_EQ(Objects(model), (std::vector<TSystemData*>{plant, air, plant2}));
    EXPECT_EQ(Captions(model), (std::vector<std::string>{"PL", "AL", "PL2"}));
    EXPECT_EQ(model.CurrentList(), Group::Loops);
    model.Select("PlantLoops");
    EXPECT_EQ(Objects(model), (std::vector<TSystemData*>{plant, plant2}));
    model.Select("CondenserLoops");
    EXPECT_TRUE(model.Items().empty());
    EXPECT_EQ(model.CurrentList(), Group::Loops);

    model.Select("PlantSizings");
    EXPECT_EQ(Captions(model), std::vector<std::string>{"PL"});
    EXPECT_EQ(model.CurrentList(), Group::PlantSizings);
    model.Select("SizingParameters");
    EXPECT_EQ(Objects(model), std::vector<TSystemData*>{params});
    EXPECT_EQ(Captions(model), std::vector<std::string>{""});
    // "Sizings" itself shows nothing and keeps the current list.
    model.Select("Sizings");
    EXPECT_TRUE(model.Items().empty());
    EXPECT_EQ(model.CurrentList(), Group::SizingParameters);
    model.Select("Simulation Control");
    EXPECT_EQ(model.CurrentList(), Group::SizingParameters);
}

TEST_F(SystemDataListTest, NewBranchIsAddedOnlyOnOk) {
    const std::string defaultName = CreateSystemData("TBranch", &doc)->Name();
    ASSERT_FALSE(defaultName.empty());
    model.Select("Branches");

    int opened = 0;
    Script([&](forms::TPropertyForm& form) {
        ++opened;
        EXPECT_EQ(forms::TPropertyForm::TextOf(form.Control("BranchName")), defaultName);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(model.New(), nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(doc.List(Group::Branches).Empty());
    EXPECT_TRUE(model.Items().empty());

    Script([&](forms::TPropertyForm&) {
        ++opened;
        return int(QDialog::Accepted);
    });
    TSystemData* added = model.New();
    EXPECT_EQ(opened, 2);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(doc.List(Group::Branches).Count(), 1);
    EXPECT_EQ(doc.List(Group::Branches).GetItem(0), added);
    EXPECT_EQ(added->Name(), defaultName);
    EXPECT_EQ(Captions(model), std::vector<std::string>{defaultName});
}

TEST_F(SystemDataListTest, NewUnderASecondLevelEntryJoinsTheParentList) {
    model.Select("PlantLoops");
    Script([](forms::TPropertyForm&) { return int(QDialog::Accepted); });
    Dialogs().answers = {Answer::Yes};  // store the incomplete loop
    TSystemData* added = model.New();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ClassName(), "TPlantLoop");
    EXPECT_TRUE(doc.List(Group::Loops).Contains(added));
}

TEST_F(SystemDataListTest, OpenAndDeleteActOnTheItemsOwnObject) {
    TSystemData* first = Add("TBranch", "Same");
    TSystemData* second = Add("TBranch", "Same");
    TSystemData* list = Add("TBranchList", "BL");
    list->Cells = {"Same"};
    model.Select("Branches");

    TSystemData* edited = nullptr;
    Script([&](forms::TPropertyForm&) {
        edited = doc.EditedData;
        return int(QDialog::Rejected);
    });
    model.Open(1);
    EXPECT_EQ(edited, second);

    Dialogs().answers = {Answer::No};
    EXPECT_FALSE(model.Delete(1));
    EXPECT_EQ(doc.List(Group::Branches).Count(), 2);

    Dialogs().answers = {Answer::Yes};
    EXPECT_TRUE(model.Delete(1));
    EXPECT_EQ(Dialogs().shown.back().text, "Really Delete?");
    ASSERT_EQ(doc.List(Group::Branches).Count(), 1);
    EXPECT_EQ(doc.List(Group::Branches).GetItem(0), first);
    EXPECT_EQ(Objects(model), std::vector<TSystemData*>{first});
    EXPECT_TRUE(doc.Modified);
}

TEST_F(SystemDataListTest, SimulationControlOpensItsHookAndIsNeverDeleted) {
    Add("TBranch", "B1");
    model.Select("Branches");
    int shown = 0;
    model.OnSimulationControl = [&] { ++shown; };
    model.Select("Simulation Control");
    model.Open(0);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(model.CanNew());

    Dialogs().answers = {Answer::Yes};
    EXPECT_FALSE(model.Delete(0));
    EXPECT_EQ(doc.List(Group::Branches).Count(), 1);
    EXPECT_EQ(Captions(model), std::vector<std::string>{"Simulation Control"});
}

TEST_F(SystemDataListTest, SortOrdersCaptionsByBytesAndKeepsReferences) {
    TSystemData* b = Add("TBranch", "b");
    model.Select("Branches");
    model.SortByName();
    EXPECT_EQ(Objects(model), std::vector<TSystemData*>{b});

    TSystemData* upper = Add("TBranch", "B");
    TSystemData* a = Add("TBranch", "a");
    TSystemData* b2 = Add("TBranch", "b");
    model.Refresh();
    model.SortByName();
    EXPECT_EQ(Captions(model), (std::vector<std::string>{"B", "a", "b", "b"}));
    EXPECT_EQ(Objects(model), (std::vector<TSystemData*>{upper, a, b, b2}));
    // The order is lost at the next refresh.
    model.Refresh();
    EXPECT_EQ(Objects(model), (std::vector<TSystemData*>{b, upper, a, b2}));

    // Names read from the building file in Chinese keep the code page's order:
    // "办公" (B0EC) before "住宅" (D7A1), though U+4F4F comes before U+529E.
    Add("TSchedule_Compact", "住宅");
    Add("TSchedule_Compact", "办公");
    Add("TSchedule_Compact", "Zone");
    model.Select("Schedules");
    model.SortByName();
    EXPECT_EQ(Captions(model), (std::vector<std::string>{"Zone", "办公", "住宅"}));
}

// One field per line as the building import writes it, with comments; the
// last object lacks its ";" at the end of the file.
const char* const kBuildingFile =
    "Version,\r\n  7.2;\r\n"
    "ScheduleTypeLimits,\r\n"
    "  Fraction,                !- Name\r\n"
    "  0,                       !- Lower Limit Value\r\n"
    "  1,                       !- Upper Limit Value\r\n"
    "  CONTINUOUS,              !- Numeric Type\r\n"
    "  Dimensionless,           !- Unit Type\r\n"
    "  Extra;                   !- not a field of the class\r\n"
    "ScheduleTypeLimits,\r\n"
    "  Kept Type,\r\n"
    "  5,\r\n"
    "  6;\r\n"
    "Schedule:Compact,\r\n"
    "  Office,                  !- Name\r\n"
    "  Fraction,                !- Schedule Type Limits Name\r\n"
    "  Through: 12/31,          !- Field 1\r\n"
    "  For: AllDays,            !- Field 2\r\n"
    "  Until: 24:00,1;          !- Field 3\r\n"
    "SCHEDULE:COMPACT,\n"
    "  Existing,\n"
    "  On/Off,\n"
    "  Through: 12/31;\n"
    "Material,\n  Brick,\n  Rough;\n"
    "Schedule:Compact,\r\n"
    "  Tail,\r\n"
    "  Fraction,\r\n"
    "  Through: 12/31,\r\n"
    "  For: AllDays,\r\n";

class BuildingImportTest : public SystemDataListTest {
protected:
    BuildingImportTest() {
        TSystemData* type = Add("TScheduleType", "Kept Type");
        type->SetProp("LowerLimitValue", "0");
        existing = Add("TSchedule_Compact", "Existing");
        existing->Cells = {"old"};
        model.SetBuildingFileName(WriteFile(kBuildingFile));
        model.Select("Schedules");
    }
    TSystemData* Schedule(const std::string& name) {
        for (const auto& obj : doc.List(Group::Schedules))
            if (obj->Name() == name) return obj.get();
        return nullptr;
    }
    TSystemData* existing;
};

TEST_F(BuildingImportTest, NoKeepsExistingSchedulesAndReadsTheRest) {
    Dialogs().answers = {Answer::No};
    model.ImportFromBuildingFile();
    ASSERT_EQ(Dialogs().shown.size(), 1u);
    EXPECT_EQ(Dialogs().shown[0].kind, "yesno");
    EXPECT_EQ(Dialogs().shown[0].text, "Replace Schedule With The Same Name?");
    EXPECT_EQ(Dialogs().shown[0].title, "Repalce Schedule");

    const TSystemDataList& types = doc.List(Group::ScheduleTypes);
    ASSERT_EQ(types.Count(), 2);
    EXPECT_EQ(types.GetItem(0)->GetProp("LowerLimitValue"), "0");  // never replaced
    const TSystemData* fraction = types.GetItem(1);
    EXPECT_EQ(fraction->Name(), "Fraction");
    EXPECT_EQ(fraction->GetProp("LowerLimitValue"), "0");
    EXPECT_EQ(fraction->GetProp("UpperLimitValue"), "1");
    EXPECT_EQ(fraction->GetProp("NumericType"), "CONTINUOUS");
    EXPECT_EQ(fraction->GetProp("UnitType"), "Dimensionless");

    ASSERT_EQ(doc.List(Group::Schedules).Count(), 3);
    EXPECT_EQ(Schedule("Existing"), existing);
    EXPECT_EQ(existing->Cells, std::vector<std::string>{"old"});
    const TSystemData* office = Schedule("Office");
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->GetProp("ScheduleType"), "Fraction");
    EXPECT_EQ(office->Cells,
              (std::vector<std::string>{"Through: 12/31", "For: AllDays", "Until: 24:00,1"}));
    const TSystemData* tail = Schedule("Tail");
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->Cells, (std::vector<std::string>{"Through: 12/31", "For: AllDays"}));
    EXPECT_EQ(Captions(model), (std::vector<std::string>{"Existing", "Office", "Tail"}));
    EXPECT_TRUE(doc.Modified);
}

TEST_F(BuildingImportTest, YesReplacesSchedulesButNeverScheduleTypes) {
    Dialogs().answers = {Answer::Yes};
    model.ImportFromBuildingFile();
    EXPECT_EQ(doc.List(Group::ScheduleTypes).GetItem(0)->GetProp("LowerLimitValue"), "0");
    EXPECT_EQ(doc.List(Group::ScheduleTypes).Count(), 2);
    ASSERT_EQ(doc.List(Group::Schedules).Count(), 3);
    const TSystemData* replaced = Schedule("Existing");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetProp("ScheduleType"), "On/Off");
    EXPECT_EQ(replaced->Cells, std::vector<std::string>{"Through: 12/31"});
    EXPECT_EQ(Captions(model), (std::vector<std::string>{"Office", "Existing", "Tail"}));
}

TEST_F(BuildingImportTest, ObjectsOnFewerLinesAndGbkNames) {
    // "办公" in GBK; fields on the type line are split at their commas, the
    // lines after it still give one value each.
    model.SetBuildingFileName(
        WriteFile("Schedule:Compact,\r\n  \xB0\xEC\xB9\xAB,\r\n  Fraction,\r\n  Through: 12/31;\r\n"
                  "Schedule:Compact, Inline, Fraction, Through: 12/31,\r\n"
                  "  For: AllDays,\r\n  Until: 24:00,1;\r\n"
                  "ScheduleTypeLimits,Kept Type,1,2;\r\n"
                  "ScheduleTypeLimits,OnOff,0,1,DISCRETE;\r\n"
                  "Schedule:Compact,Existing,On/Off,Through: 12/31;\r\n"));
    Dialogs().answers = {Answer::No};
    model.ImportFromBuildingFile();
    EXPECT_EQ(Captions(model), (std::vector<std::string>{"Existing", "办公", "Inline"}));
    const TSystemData* inline_ = doc.List(Group::Schedules).GetItem(2);
    EXPECT_EQ(inline_->GetProp("ScheduleType"), "Fraction");
    EXPECT_EQ(inline_->Cells,
              (std::vector<std::string>{"Through: 12/31", "For: AllDays", "Until: 24:00,1"}));
    EXPECT_EQ(existing->Cells, std::vector<std::string>{"old"});
    ASSERT_EQ(doc.List(Group::ScheduleTypes).Count(), 2);
    const TSystemData* onOff = doc.List(Group::ScheduleTypes).GetItem(1);
    EXPECT_EQ(onOff->Name(), "OnOff");
    EXPECT_EQ(onOff->GetProp("NumericType"), "DISCRETE");
    EXPECT_EQ(onOff->GetProp("UnitType"), "Dimensionless");
}

TEST_F(BuildingImportTest, ByteOrderMarkCommentsAndBlankLinesHoldNoField) {
    // A mark before the first type; comment and blank lines inside objects,
    // where the name and every field would otherwise shift by one.
    model.SetBuildingFileName(
        WriteFile("\xEF\xBB\xBFScheduleTypeLimits,\r\n"
                  "! limits of a fraction\r\n"
                  "  Part,\r\n\r\n  0,\r\n  1;\r\n"
                  "Schedule:Compact,\r\n"
                  "  ! the office hours\r\n"
                  "  Office,\r\n"
                  "\r\n"
                  "  Part,\r\n"
                  "  Through: 12/31,  !- Field 1\r\n"
                  "  !For: Weekdays,\r\n"
                  "  For: AllDays,\r\n"
                  "  ,\r\n"
                  "  Until: 24:00,1;\r\n"));
    Dialogs().answers = {Answer::No};
    model.ImportFromBuildingFile();
    ASSERT_EQ(doc.List(Group::ScheduleTypes).Count(), 2);
    const TSystemData* part = doc.List(Group::ScheduleTypes).GetItem(1);
    EXPECT_EQ(part->Name(), "Part");
    EXPECT_EQ(part->GetProp("LowerLimitValue"), "0");
    EXPECT_EQ(part->GetProp("UpperLimitValue"), "1");
    const TSystemData* office = Schedule("Office");
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->GetProp("ScheduleType"), "Part");
    // An empty field stays one.
    EXPECT_EQ(office->Cells,
              (std::vector<std::string>{"Through: 12/31", "For: AllDays", "", "Until: 24:00,1"}));
    EXPECT_EQ(Captions(model), (std::vector<std::string>{"Existing", "Office"}));
}

TEST_F(BuildingImportTest, NoBuildingFileDoesNothing) {
    model.SetBuildingFileName("/nonexistent/building.idf");
    model.ImportFromBuildingFile();
    model.SetBuildingFileName("");
    model.ImportFromBuildingFile();
    EXPECT_TRUE(Dialogs().shown.empty());
    EXPECT_EQ(doc.List(Group::Schedules).Count(), 1);
    EXPECT_FALSE(doc.Modified);
}

}  // namespace
}  // namespace plenarium::dialogs::testing
