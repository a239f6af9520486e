// A plant mixer with more inlets than its form's port list shows: the
// 5-zone template's hot-water demand side widened to 30 parallel branches
// in the editor (the splitter's and mixer's counts typed, 26 bypass pipes
// drawn, linked, put on branches and listed), saved, opened again and the
// mixer renamed through its form; IDF File writes every port, the input
// passes the checker and runs over the design days.
#include <gtest/gtest.h>

#include <QDialog>
#include <algorithm>
#include <string>
#include <vector>

#include "conversion_support.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/dialogs/system_data_list_window.h"
#include "editor/mainwin/main_form.h"
#include "editor_driver.h"
#include "engine_support.h"
#include "five_zone_system.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "platform/ui/dialogs.h"
#include "road_support.h"
#include "support/idf_checker.h"
#include "system_drawing.h"

namespace {

namespace fs = std::filesystem;
using plenarium::TGraphNode;

constexpr int kBranches = 30;  // past the mixer's 20 rows
constexpr int kTemplateBranches = 4;

TGraphNode* Named(plenarium::TGraphDocument& doc, const std::string& cls, const std::string& name) {
    for (plenarium::TGraphObject* o : doc.Objects)
        if (!o->IsLink() && static_cast<TGraphNode*>(o)->ClassName() == cls && o->Text == name)
            return static_cast<TGraphNode*>(o);
    ADD_FAILURE() << "no " << cls << " " << name;
    return nullptr;
}

std::string ExtraBranch(int k) { return "Extra Bypass Branch " + std::to_string(k); }

class ConnectorPorts : public e2e::EditorRoadTest {
protected:
    ConnectorPorts() : EditorRoadTest("Solwick_ConnectorPorts_") {}
    // HVAC System runs the editor with `work` in it, then saves; a dialog of
    // the editor's own is a failure.
    void InTheEditor(const std::function<void(e2e::Editor&)>& work) {
        runner_.editor = [this, work] {
            e2e::InEditor(
                program_, e2e::UnexpectedDialog,
                [&](plenarium::TMainForm& main, plenarium::dialogs::TFrmSystemDataList& list) {
                    e2e::Editor editor(main, list);
                    work(editor);
                    EXPECT_TRUE(main.FileSaveExecute());
                });
        };
    }
};

TEST_F(ConnectorPorts, AMixerOfThirtyInletsIsStoredEditedWrittenWholeAndRuns) {
    platform::ui::ScopedScriptedDialogs dialogs;
    solwick::InitLanguage(solwick::kEnglish);
    std::unique_ptr<solwick::Launcher> solution = TemplateSolution("Thirty");
    ASSERT_TRUE(solution);
    solwick::Launcher& launcher = *solution;

    // The demand side widened: both counts typed, a bypass pipe on a branch
    // of its own for each new port, the branches listed before the outlet
    // branch.
    InTheEditor([](e2e::Editor& e) {
        e2e::Drawing d(e);
        TGraphNode* splitter = Named(e.Doc(), "TMySplitter", "Heating Demand Splitter");
        TGraphNode* mixer = Named(e.Doc(), "TMixer", "Heating Demand Mixer");
        ASSERT_TRUE(splitter && mixer);
        // First moved where their 30 ports have room, as a user drags them.
        splitter->SetBounds(2200, 2400, splitter->Width, splitter->Height);
        mixer->SetBounds(2800, 2400, mixer->Width, mixer->Height);
        e.Fill(*splitter, {{{"OutNum", std::to_string(kBranches)}}});
        e.Fill(*mixer, {{{"InNum", std::to_string(kBranches)}}});
        ASSERT_EQ(splitter->OutNum(), kBranches);
        ASSERT_EQ(mixer->InNum(), kBranches);
        d.Adopt("splitter", splitter);
        d.Adopt("mixer", mixer);
        std::vector<std::string> list = {"Heating Demand Inlet Branch", "Reheat Branch",
                                         "OA Heating Coil Branch", "Main Heating Coil 1 Branch",
                                         "Heating Demand Bypass Branch"};
        for (int k = kTemplateBranches + 1; k <= kBranches; ++k) {
            const std::string id = "pipe " + std::to_string(k);
            const std::string name = "Extra Bypass " + std::to_string(k);
            d.Place(e2e::Pipe(id, name, name + " Inlet", name + " Outlet", 2450, 1800 + 64 * k));
            d.Link({"splitter", k - 1, id, 0, {2300 + 4 * k}});
            d.Link({id, 0, "mixer", k - 1, {2780 - 4 * k}});
            d.Make(e2e::BranchObject({ExtraBranch(k), {{"Pipe:Adiabatic", id, 0, "Bypass"}}}));
            list.push_back(ExtraBranch(k));
        }
        list.push_back("Heating Demand Outlet Branch");
        std::vector<std::vector<std::string>> members;
        for (const std::string& b : list) members.push_back({b});
        e.Open("BranchLists", "Heating Demand Side Branches", {{}, members});
    });
    launcher.HvacSystem();
    ASSERT_FALSE(HasFailure());

    // Opened again from the stored project: its form takes the count it holds
    // and a new name.
    InTheEditor([](e2e::Editor& e) {
        TGraphNode* mixer = Named(e.Doc(), "TMixer", "Heating Demand Mixer");
        ASSERT_TRUE(mixer);
        ASSERT_EQ(mixer->InNum(), kBranches);
        e.Fill(*mixer, {{{"MixerName", "Wide Heating Demand Mixer"}}});
        EXPECT_EQ(mixer->Text, "Wide Heating Demand Mixer");
        EXPECT_EQ(mixer->InNum(), kBranches);
    });
    launcher.HvacSystem();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(dialogs.dialogs.Texts(), std::vector<std::string>{});

    launcher.IdfOutput();
    EXPECT_EQ(dialogs.dialogs.Texts(), std::vector<std::string>{"Convert Complete!"});
    const std::string idf = e2e::Slurp(launcher.IdfPath());
    EXPECT_EQ(idfcheck::FormatFindings(idfcheck::Checker(e2e::ShippedIdd()).CheckText(idf)), "");
    // Every port written: the mixer's inlets and the splitter's outlets, the
    // template's first (its reheat branch once per zone of its group), the
    // new ones last; and the connector list naming the mixer anew.
    int written = 0;
    for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(idf)) {
        const bool mixer =
            o.type == "Connector:Mixer" && o.fields[0] == "Wide Heating Demand Mixer";
        const bool splitter =
            o.type == "Connector:Splitter" && o.fields[0] == "Heating Demand Splitter";
        if (mixer || splitter) {
            ++written;
            const std::vector<std::string> ports(o.fields.begin() + 2, o.fields.end());
            const size_t added = kBranches - kTemplateBranches;
            ASSERT_GE(ports.size(), static_cast<size_t>(kBranches)) << o.type;
            for (const char* b : {"SPACE1-1_Reheat Branch", "OA Heating Coil Branch",
                                  "Main Heating Coil 1 Branch", "Heating Demand Bypass Branch"})
                EXPECT_EQ(std::count(ports.begin(), ports.end() - added, b), 1) << o.type << b;
            for (size_t k = 0; k < added; ++k)
                EXPECT_EQ(ports[ports.size() - added + k],
                          ExtraBranch(static_cast<int>(kTemplateBranches + 1 + k)))
                    << o.type;
        }
        if (o.type == "ConnectorList" && o.fields[0] == "Heating Demand Side Connectors") {
            ASSERT_EQ(o.fields.size(), 5u);
            EXPECT_EQ(o.fields[4], "Wide Heating Demand Mixer");
        }
    }
    EXPECT_EQ(written, 2);

    const std::optional<fs::path> engine = e2e::EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    EXPECT_EQ(e2e::RunDesignDays(*engine, root_, idf, launcher.EpwPath(), "Thirty"), "");
}

}  // namespace
