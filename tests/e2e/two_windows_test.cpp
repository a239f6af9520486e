// Two Solwick windows on one program folder, each with a solution of its
// own: HVAC System in either opens that window's solution in the editor,
// whatever the other wrote into the shared config.xml since, so the user's
// edits land in the solution the window shows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/core/document.h"
#include "editor/mainwin/main_form.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/solution.h"
#include "platform/ui/dialogs.h"
#include "road_support.h"

namespace {

class TwoWindows : public e2e::EditorRoadTest {
protected:
    TwoWindows() : EditorRoadTest("Solwick_TwoWindows") {}
};

TEST_F(TwoWindows, EachWindowsEditorOpensItsOwnSolution) {
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::InitLanguage(solwick::kEnglish);
    // Window A's solution first; window B's New Solution then writes
    // config.xml for its own.
    std::unique_ptr<solwick::Launcher> a = TemplateSolution("First");
    ASSERT_TRUE(a);
    ASSERT_TRUE(solwick::CreateNewSolution(program_.string(), "English", "PurchAirWithDaylighting",
                                           "Second", root_.string()));
    solwick::Launcher b(program_.string());
    b.Create();
    b.SetSolution("Second", (root_ / "Second").string());

    // The project each editor opened, and what it holds.
    std::vector<std::pair<std::string, int>> opened;
    runner_.editor = [&] {
        e2e::InEditor(
            program_, e2e::UnexpectedDialog,
            [&](plenarium::TMainForm& main, plenarium::dialogs::TFrmSystemDataList&) {
                opened.emplace_back(main.Session().ProjectFileName(),
                                    main.Document().Objects.Count());
            },
            runner_.arguments);
    };
    a->HvacSystem();
    b.HvacSystem();
    // Window A opens its solution again: config.xml names it; B's stays B's.
    dialogs.dialogs.paths = {(root_ / "First/First.xml").string()};
    a->OpenSolution();
    b.HvacSystem();
    a->HvacSystem();
    for (const auto& shown : dialogs.dialogs.shown) EXPECT_NE(shown.kind, "message") << shown.text;

    const std::string first = (root_ / "First/HVAC/First.xml").string();
    const std::string second = (root_ / "Second/HVAC/Second.xml").string();
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0].first, first);
    EXPECT_EQ(opened[1].first, second);
    EXPECT_EQ(opened[2].first, second);
    EXPECT_EQ(opened[3].first, first);
    // Each loaded its own drawing: the two templates' differ.
    EXPECT_NE(opened[0].second, opened[1].second);
    EXPECT_EQ(opened[0].second, opened[3].second);
    EXPECT_EQ(opened[1].second, opened[2].second);
}

}  // namespace
