// config.xml reading, path resolution, the start-up steps and the
// window-free command rules.
#include <gtest/gtest.h>

#include "editor/core/component_catalogue.h"
#include "editor/core/editor_config.h"
#include "editor/core/editor_context.h"
#include "editor/core/main_commands.h"
#include "mainwin_fixture.h"
#include "platform/ui/language.h"

using namespace plenarium;
using namespace plenarium::testing;
using platform::ui::Language;

namespace {

// Checks how the editor comes up: config.xml or command line arguments become an EditorConfig,
// that becomes project and building paths, and an EditorSession runs the start-up steps with them.
// Sessions run in temporary program folders, and a config handed over must be set before Run to
// take the place of config.xml. Run returns the failure text, or nothing on success, and the
// session then tells whether the project may be written or is untitled. The language is shared by
// the whole process, so the start-up tests put it back. The remaining tests call the command rules
// and the component catalogue without a window.
struct LanguageCase {
    const char* children;
    Language expected;
};

TEST(EditorConfigTest, LanguageRules) {
    // The value counts as English when it is that word in any letter case; other text, a trailing
    // blank and an empty element all give Chinese. With no element at all the language is English.
    // Of two elements the last one holds, so French followed by english gives English.
    const LanguageCase cases[] = {
        {"<language>ENGLISH</language>", Language::English},
        {"<language>english</language>", Language::English},
        {"<LANGUAGE>English</LANGUAGE>", Language::English},  // element name in any case
        {"<language>English </language>", Language::Chinese},
        {"<language>Chinese</language>", Language::Chinese},
        {"<language></language>", Language::Chinese},
        {"<language>French</language><language>english</language>", Language::English},
        {"<solution>S</solution>", Language::English},  // no element
    };
    TempProgramFolder folder("lang");
    for (const LanguageCase& c : cases) {
        folder.WriteConfig(c.children);
        EXPECT_EQ(ReadEditorConfig(folder.dir / "config.xml").Language, c.expected) << c.children;
    }
}

// Unlike the language element, the solution and path elements must match in letter case:
// "Solution" and "hvacsystem_input_path" are passed over. A repeated element overwrites the
// earlier one, so A then B leaves B.
TEST(EditorConfigTest, ElementNamesAndOverwrites) {
    TempProgramFolder folder("names");
    folder.WriteConfig(
        "<Solution>Wrong</Solution><solution>A</solution><solution>B</solution>"
        "<hvacsystem_input_path>x</hvacsystem_input_path>"
        "<HVACsystem_input_path>H</HVACsystem_input_path><building_input_path>D/</"
        "building_input_path>"
        "<other>ignored</other>");
    const EditorConfig config = ReadEditorConfig(folder.dir / "config.xml");
    // Stops here when there is no solution, as the next line reads the value out of the optional.
    ASSERT_TRUE(config.Solution);
    EXPECT_EQ(*config.Solution, "B");
    EXPECT_EQ(config.HvacPath, "H");
    EXPECT_EQ(config.BuildingPath, "D/");

    folder.WriteConfig("<language>English</language>");
    // A config without the element gives no value at all, which callers can tell from a solution
    // with a name.
    EXPECT_FALSE(ReadEditorConfig(folder.dir / "config.xml").Solution);
    // Reading a file that is not there throws, whereas a session started without config.xml goes
    // on untitled and reports no failure.
    EXPECT_THROW(ReadEditorConfig(folder.dir / "missing.xml"), std::exception);
}

// What Solwick hands over on the command line: the four values config.xml
// holds, read alike; without a solution, nothing.
TEST(EditorConfigTest, ArgumentsHandOverASolution) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::optional<std::string> solution;
        Language language;
        std::string hvac, building;
    };
    // In the "others ignored" row a bare file name, an option in other letter case and one without
    // "=" have no effect. The value runs from the first "=" to the end, so "--solution=S=1" names
    // the solution "S=1". A blank value counts as no solution.
    const Case cases[] = {
        {"all four",
         {"--language=Chinese", "--solution=Study", "--hvac-path=/s/Study/HVAC/",
          "--building-path=/s/Study/BDL/"},
         "Study",
         Language::Chinese,
         "/s/Study/HVAC/",
         "/s/Study/BDL/"},
        {"the language as config.xml reads it",
         {"--solution=S", "--language=ENGLISH"},
         "S",
         Language::English,
         "",
         ""},
        {"others ignored",
         {"file.xml", "--Solution=T", "--solution", "--solution=S=1"},
         "S=1",
         Language::English,
         "",
         ""},
        {"no solution",
         {"--language=Chinese", "--hvac-path=/s/HVAC/"},
         std::nullopt,
         Language::English,
         "",
         ""},
        {"a blank one", {"--solution= "}, std::nullopt, Language::English, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<EditorConfig> config = EditorConfigFromArguments(c.arguments);
        ASSERT_EQ(config.has_value(), c.solution.has_value());
        // Rows without a solution end here, so their language and path columns are not compared.
        if (!config) continue;
        EXPECT_EQ(config->Solution, c.solution);
        EXPECT_EQ(config->Language, c.language);
        EXPECT_EQ(config->HvacPath, c.hvac);
        EXPECT_EQ(config->BuildingPath, c.building);
    }
}

TEST(EditorConfigTest, PathResolution) {
    TempProgramFolder folder("paths");
    // The HVAC folder exists below the program folder and the building folder does not.
    fs::create_directories(folder.dir / "rel" / "HVAC");
    EditorConfig config;
    config.Solution = "Study";

    // A relative HVAC folder beside the program gets "/" and the program folder.
    config.HvacPath = "rel/HVAC";
    config.BuildingPath = "rel/BDL";
    // "rel/HVAC" gains the separator, the file name and the program folder in front; "rel/BDL"
    // gains the separator and the file name but no folder.
    ProjectPaths p = ResolveProjectPaths(folder.Path(), config);
    EXPECT_EQ(p.ProjectFileName, folder.Path() + "rel/HVAC/Study.xml");
    EXPECT_EQ(p.BuildingFileName, "rel/BDL/Study.bdl");  // stays relative

    // A relative path naming nothing there stays as written.
    config.HvacPath = "nowhere/";
    EXPECT_EQ(ResolveProjectPaths(folder.Path(), config).ProjectFileName, "nowhere/Study.xml");

    // Absolute paths are used unchanged.
    config.HvacPath = "/srv/solutions/Study/HVAC/";
    EXPECT_EQ(ResolveProjectPaths(folder.Path(), config).ProjectFileName,
              "/srv/solutions/Study/HVAC/Study.xml");

    // Without a solution there is no project file at all.
    config.Solution.reset();
    // The HVAC path is still set at this point; without a solution it is not used to make up a
    // name.
    EXPECT_EQ(ResolveProjectPaths(folder.Path(), config).ProjectFileName, "");
}

// Runs start-up against a temporary program folder and a scoped store. Language and shared
// messages are global, so they are put back to English after each test, or a Chinese run would
// colour the next one.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ui::SetLanguage(Language::English); }
    void TearDown() override {
        platform::ui::SetLanguage(Language::English);
        // Comes after the language has been set, because the shared messages are texts in the
        // language in force.
        Editor().SetSharedMessages();
    }
    // Lets a test count the reads of the building file, or make them fail.
    ScopedStore scoped;
    TempProgramFolder folder{"startup"};
    // Run is given the smart pointer itself, and the tests read the document through it
    // afterwards.
    std::unique_ptr<TGraphDocument> doc = std::make_unique<TGraphDocument>();
};

TEST_F(StartupTest, RunsEveryStepInOrder) {
    folder.WriteStudyConfig("Chinese");
    folder.CopyWorkbooks();
    // A building file is supplied so that its step has something to read; the handed solution's
    // test has none and starts without a failure too.
    fs::create_directories(folder.dir / "Study" / "BDL");
    std::ofstream(folder.dir / "Study" / "BDL" / "Study.bdl") << "Version,7.2;\r\n";
    EditorSession session(folder.Path());
    std::vector<int> progress;
    EXPECT_EQ(session.Run(doc, [&](int v) { progress.push_back(v); }), std::nullopt);
    // Progress goes up to 100 in six steps. The runs with a missing solution and without one
    // expect the same six values, so they skip no report.
    EXPECT_EQ(progress, (std::vector<int>{15, 35, 55, 75, 95, 100}));
    EXPECT_TRUE(platform::ui::UseChinese());
    // The shared messages were rebuilt after the language was read, not merely the language switch
    // set.
    EXPECT_EQ(Editor().MsgFileChanged, "文件已经修改，是否保存?");
    EXPECT_EQ(session.ProjectFileName(), folder.ProjectFile());
    EXPECT_TRUE(session.ProjectWritable());  // absent project: the first Save creates it
    // Fatal, unlike the checks around it, though a null Relation would not be used below; the
    // later steps rest on the workbooks having loaded.
    ASSERT_NE(session.Relation(), nullptr);
    EXPECT_FALSE(doc->Names.Entry(0).empty());  // class names read into the name table
    ASSERT_NE(session.ChillerDataset(), nullptr);
    EXPECT_EQ(session.ChillerDataset()->Sheets("Chiller").Cells(4, 1).empty(), false);
    EXPECT_EQ(scoped.store.buildingReads, 1);
}

// Another Solwick window on the program folder wrote config.xml last: the
// solution this window's Solwick handed over is the one opened.
TEST_F(StartupTest, TheHandedSolutionComesBeforeConfigXml) {
    folder.WriteStudyConfig("Chinese");
    folder.CopyWorkbooks();
    // The project that config.xml names exists but holds no objects, so an object count of 1 can
    // come from the other solution's file alone.
    folder.WriteProject("");
    fs::create_directories(folder.dir / "Other" / "HVAC");
    std::ofstream(folder.dir / "Other" / "HVAC" / "Other.xml") << "TBoiler_Simple 16 32 1\n";
    EditorSession session(folder.Path());
    // Must precede Run, which reads the configuration. The optional may be read directly because
    // the arguments do name a solution.
    session.SetHandedConfig(*EditorConfigFromArguments(
        {"--language=English", "--solution=Other", "--hvac-path=" + folder.Path() + "Other/HVAC/",
         "--building-path=" + folder.Path() + "Other/BDL/"}));
    EXPECT_EQ(session.Run(doc), std::nullopt);
    EXPECT_EQ(session.ProjectFileName(), folder.Path() + "Other/HVAC/Other.xml");
    EXPECT_EQ(session.BuildingFileName(), folder.Path() + "Other/BDL/Other.bdl");
    EXPECT_EQ(doc->Objects.Count(), 1);
    // The language is handed over as well: config.xml says Chinese, the arguments English.
    EXPECT_FALSE(platform::ui::UseChinese());
}

TEST_F(StartupTest, AFailingStepIsReportedAndLocksTheProject) {
    folder.WriteStudyConfig("Chinese");
    folder.WriteProject("");  // no workbooks: the load never runs
    EditorSession session(folder.Path());
    std::optional<std::string> failure = session.Run(doc);
    ASSERT_TRUE(failure);
    // In the language config.xml gives, why too.
    EXPECT_EQ(*failure,
              "无法打开工作簿“" + folder.Path() + kRelationWorkbookFile + "”：文件不存在或不可读");
    // The project file is there but was not loaded, so saving the drawing now would overwrite its
    // contents with nothing.
    EXPECT_FALSE(session.ProjectWritable());
    // A failed start is not an untitled one: the solution is known, it just could not be opened.
    EXPECT_FALSE(session.Untitled());
    EXPECT_TRUE(platform::ui::UseChinese()) << "the steps before it stay done";
}

// A step after the project load fails (the building file cannot be read):
// the loaded project stays, and Save may still write it.
TEST_F(StartupTest, AFailureAfterTheProjectLoadLeavesItWritable) {
    folder.WriteStudyConfig();
    folder.CopyWorkbooks();
    folder.WriteProject("TBoiler_Simple 16 32 1\n");
    fs::create_directories(folder.dir / "Study" / "BDL");
    // The file has to exist for the read to be tried; the failure itself comes from the store's
    // switch on the next line.
    std::ofstream(folder.dir / "Study" / "BDL" / "Study.bdl") << "Zone,\r\n";
    scoped.store.failBuilding = true;
    EditorSession session(folder.Path());
    std::optional<std::string> failure = session.Run(doc);
    ASSERT_TRUE(failure);
    // Looks for a fragment that names the culprit and leaves the rest of the wording free.
    EXPECT_NE(failure->find("building file"), std::string::npos) << *failure;
    EXPECT_EQ(doc->Objects.Count(), 1);
    // The contrast to the failure before the load: here the drawing holds the project's one
    // object, so writing it back loses nothing.
    EXPECT_TRUE(session.ProjectWritable());
}

// config.xml or Solwick's arguments name a solution whose folders are gone:
// the start says so in its language, not the first Save; the workbooks load
// all the same.
TEST_F(StartupTest, ASolutionThatIsNotThereIsSaidAtStart) {
    struct Case {
        const char* language;
        // True when the solution comes as arguments, false when it comes from config.xml; both
        // ways must give the same report.
        bool handed;
        const char* head;
    };
    const Case cases[] = {
        {"English", false, "The solution \"Gone\" is not there: its project folder "},
        {"Chinese", true, "方案“Gone”不存在：其项目文件夹"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // A folder for each case, because the missing project folder is created further down and
        // would otherwise be there for the next case.
        TempProgramFolder f(std::string("gone") + c.language);
        f.CopyWorkbooks();
        const std::string hvac = f.Path() + "Gone/HVAC/";
        // Built in both cases but used just when the solution is handed over.
        const std::vector<std::string> arguments = {std::string("--language=") + c.language,
                                                    "--solution=Gone", "--hvac-path=" + hvac,
                                                    "--building-path=" + f.Path() + "Gone/BDL/"};
        if (!c.handed)
            f.WriteConfig(std::string("<language>") + c.language +
                          "</language><solution>Gone</solution><HVACsystem_input_path>" + hvac +
                          "</HVACsystem_input_path>");
        EditorSession session(f.Path());
        if (c.handed) session.SetHandedConfig(*EditorConfigFromArguments(arguments));
        auto d = std::make_unique<TGraphDocument>();
        std::vector<int> progress;
        const std::optional<std::string> failure =
            session.Run(d, [&](int v) { progress.push_back(v); });
        ASSERT_TRUE(failure);
        // The message goes on with the full folder path straight after the opening words, so the
        // user can see where it was looked for.
        EXPECT_TRUE(failure->starts_with(c.head + hvac)) << *failure;
        // The text names the shortcut in both languages.
        EXPECT_NE(failure->find("Ctrl+Shift+S"), std::string::npos);
        // A missing project folder does not cut the start short: the later steps still report, and
        // the workbooks are loaded.
        EXPECT_EQ(progress, (std::vector<int>{15, 35, 55, 75, 95, 100}));
        EXPECT_FALSE(session.Untitled());
        EXPECT_NE(session.Relation(), nullptr);
        // With the folder there, nothing is said.
        fs::create_directories(hvac);
        // A new session with the same settings. The folder exists now but has no project file in
        // it, and that alone is no failure.
        EditorSession again(f.Path());
        if (c.handed) again.SetHandedConfig(*EditorConfigFromArguments(arguments));
        EXPECT_EQ(again.Run(d), std::nullopt);
    }
}

// Without a solution the workbooks load all the same and the drawing starts
// untitled: no project file is read or may be written, and a config.xml
// that cannot be read is reported besides.
TEST_F(StartupTest, WithoutASolutionTheDrawingStartsUntitled) {
    struct Case {
        const char* name;
        const char* config;  // null: no config.xml
        bool raw;            // written as it stands, not as the root's children
        bool chinese;
        bool failure;
    };
    // A later empty solution element cancels an earlier one, so "A" followed by nothing is
    // untitled. The broken XML holds the word Chinese, but nothing from it is taken over and the
    // language stays English.
    const Case cases[] = {
        {"no config.xml", nullptr, false, false, false},
        {"no solution in it", "<language>Chinese</language>", false, true, false},
        {"an empty solution", "<solution>A</solution><solution></solution>", false, false, false},
        {"a blank solution", "<solution> </solution>", false, false, false},
        {"not XML", "<Root><language>Chinese", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer difference is the index of the case, which gives it a folder name of its
        // own.
        TempProgramFolder f("untitled" + std::to_string(&c - cases));
        if (c.config && c.raw) std::ofstream(f.dir / "config.xml") << c.config;
        if (c.config && !c.raw) f.WriteConfig(c.config);
        f.CopyWorkbooks();
        EditorSession session(f.Path());
        auto d = std::make_unique<TGraphDocument>();
        // The second case switches to Chinese; resetting makes the check below speak about this
        // run and not the one before.
        platform::ui::SetLanguage(Language::English);
        std::vector<int> progress;
        const std::optional<std::string> failure =
            session.Run(d, [&](int v) { progress.push_back(v); });
        EXPECT_EQ(failure.has_value(), c.failure);
        if (failure) {
            EXPECT_NE(failure->find("config.xml"), std::string::npos) << *failure;
        }
        // A notice is there exactly when no failure is reported, so the user gets one explanation
        // in either case.
        EXPECT_EQ(session.Notice().has_value(), !c.failure);
        EXPECT_TRUE(session.Untitled());
        EXPECT_FALSE(session.ProjectWritable());
        EXPECT_EQ(session.ProjectFileName(), "");
        EXPECT_EQ(progress, (std::vector<int>{15, 35, 55, 75, 95, 100}));
        ASSERT_NE(session.Relation(), nullptr);
        EXPECT_NE(session.ScheduleLibrary(), nullptr);
        EXPECT_FALSE(d->Names.Entry(0).empty());
        EXPECT_EQ(platform::ui::UseChinese(), c.chinese);
        // The store is shared by all the cases, so zero here means that none of the runs so far
        // has read a building file.
        EXPECT_EQ(scoped.store.buildingReads, 0);
    }
}

TEST(CommandRulesTest, RotateCycles) {
    struct Case {
        int lr;
        bool pipe;
        bool connector;
        int next;
    };
    // A pipe goes 0, 2, 1, 3 and back to 0; -1 is treated like 1, and 5 is left as it is. A
    // connector swaps -1 and 0, with 1 also going to 0. Another device swaps 1 and -2, and a 2
    // goes to 1.
    const Case cases[] = {
        {0, true, false, 2}, {2, true, false, 1},   {1, true, false, 3},   {-1, true, false, 3},
        {3, true, false, 0}, {5, true, false, 5},   {0, false, true, -1},  {-1, false, true, 0},
        {1, false, true, 0}, {1, false, false, -2}, {-2, false, false, 1}, {2, false, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextRotation(c.lr, c.pipe, c.connector), c.next) << c.lr
                                                                   << (c.pipe        ? " pipe"
                                                                       : c.connector ? " connector"
                                                                                     : " device");
    // Four turns bring a pipe back; two any other node.
    int lr = 0;
    // Passes through 2, 1 and 3 and ends at 0.
    for (int i = 0; i < 4; ++i) lr = NextRotation(lr, true, false);
    EXPECT_EQ(lr, 0);
}

TEST(CommandRulesTest, TextsAndExtension) {
    EXPECT_EQ(CommandModeText(0), "View Only");
    EXPECT_EQ(CommandModeText(1), "Editing");
    EXPECT_EQ(CommandModeText(2), "Inserting Device");
    EXPECT_EQ(CommandModeText(3), "Linking Device");
    // The caption is cut at the line break, and the carriage return goes with it.
    EXPECT_EQ(FirstCaptionLine("Boiler 1\r\nsecond"), "Boiler 1");
    EXPECT_EQ(FirstCaptionLine("Boiler 1"), "Boiler 1");
    EXPECT_EQ(PositionText(32, 48), "(32, 48)");
    EXPECT_EQ(SizeText(64, 32), "64 x 32");
    EXPECT_EQ(ZoomText(100), "100%");
    EXPECT_EQ(ReplaceExtension("/s/HVAC/Study.xml", ".svg"), "/s/HVAC/Study.svg");
    // A name without an extension gets the new one added, where the path above had ".xml"
    // replaced.
    EXPECT_EQ(ReplaceExtension("Untitled", ".svg"), "Untitled.svg");
}

// Zone mixers and zone return plenums have editors of their own and must not fall to the plain
// mixer or the general one. A class with no special editor goes to EditDeviceData along with its
// form's class, "TBoiler_Simple" giving "TFrmBoiler_Simple".
TEST(CommandRulesTest, PropertiesDispatch) {
    EXPECT_EQ(PropertyEditorFor("TZoneMixer").Editor, "EditZoneMixer");
    EXPECT_EQ(PropertyEditorFor("TMixer").Editor, "EditMixer");
    EXPECT_EQ(PropertyEditorFor("TMySplitter").Editor, "EditSplitter");
    EXPECT_EQ(PropertyEditorFor("TZoneReturnPlenum").Editor, "EditZoneReturnPlenum");
    const PropertyEditorChoice boiler = PropertyEditorFor("TBoiler_Simple");
    EXPECT_EQ(boiler.Editor, "EditDeviceData");
    EXPECT_EQ(boiler.FormClass, "TFrmBoiler_Simple");
}

// Undo and redo are one step deep and exclude each other: an undo switches undo off and redo on,
// and a redo turns that round. Reset switches both off.
TEST(CommandRulesTest, UndoRedoSwitch) {
    UndoRedoState s;
    EXPECT_FALSE(s.UndoEnabled());
    EXPECT_FALSE(s.RedoEnabled());
    s.Edited();
    EXPECT_TRUE(s.UndoEnabled());
    // The text passed in is the state being left; it is kept so that a redo can bring it back.
    s.Undone("after edit");
    EXPECT_FALSE(s.UndoEnabled());
    EXPECT_TRUE(s.RedoEnabled());
    EXPECT_EQ(s.RedoSnapshot(), "after edit");
    s.Redone();
    EXPECT_TRUE(s.UndoEnabled());
    EXPECT_FALSE(s.RedoEnabled());
    s.Edited();
    s.Reset();
    EXPECT_FALSE(s.UndoEnabled() || s.RedoEnabled());
}

// The catalogue against a hand transcription kept as a fixture.
TEST(ComponentCatalogueTest, MatchesTheTranscribedToolbar) {
    // The macro has to be a string literal, as it is joined to the path by standing next to it.
    std::ifstream in(SOLWICK_FIXTURES "/editor/component_toolbar.tsv");
    ASSERT_TRUE(in);
    std::vector<std::vector<std::string>> tabs, buttons;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        size_t start = 0;
        // Cuts the line at its tabs, keeping empty cells so that the column numbers stay right.
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        // The rest after the last tab, or the whole line if there is none, so there is at least
        // one cell to look at below.
        cells.push_back(line.substr(start));
        (cells[0] == "TAB" ? tabs : buttons).push_back(cells);
    }
    const auto catalogueTabs = ComponentTabs();
    const auto catalogueButtons = ComponentButtons();
    ASSERT_EQ(catalogueTabs.size(), 28u);
    ASSERT_EQ(catalogueButtons.size(), 112u);
    // Sizes are asserted before the loops, which index the fixture rows and the catalogue with the
    // same number.
    ASSERT_EQ(tabs.size(), catalogueTabs.size());
    ASSERT_EQ(buttons.size(), catalogueButtons.size());
    int total = 0;
    for (size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(catalogueTabs[i].Name, tabs[i][1]);
        EXPECT_EQ(catalogueTabs[i].English, tabs[i][2]);
        EXPECT_EQ(catalogueTabs[i].Chinese, tabs[i][3]);
        EXPECT_EQ(catalogueTabs[i].ButtonCount, std::stoi(tabs[i][4]));
        total += catalogueTabs[i].ButtonCount;
    }
    // The tabs' own counts have to add up to the number of buttons, which ties the two tables
    // together.
    EXPECT_EQ(total, 112);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const ComponentButton& b = catalogueButtons[i];
        // The button's Tab is an index into the tabs, counted from 0; the fixture gives the tab by
        // its English name instead.
        EXPECT_EQ(catalogueTabs[b.Tab].English, buttons[i][1]) << b.Name;
        EXPECT_EQ(b.Name, buttons[i][2]);
        EXPECT_EQ(b.NodeClass, buttons[i][3]) << b.Name;
        EXPECT_EQ(b.EnglishHint, buttons[i][4]) << b.Name;
        // The Chinese hint is the sixth column and may be left out of a row; the catalogue must
        // then have an empty one.
        EXPECT_EQ(b.ChineseHint, buttons.at(i).size() > 5 ? buttons[i][5] : "") << b.Name;
    }
}

}  // namespace
