// Text results open in the desktop's application for plain text whatever
// their extension; what cannot be opened names the missing program.
#include "launcher/file_opener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "launcher_test_util.h"
#include "platform/process/process.h"

namespace {

using namespace launcher_test;
using Texts = std::vector<std::string>;

// A desktop of its own: XDG folders and a PATH under the test's folder, so
// that nothing of this machine's desktop counts.
class DesktopTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        env.Set("HOME", Path("home"));
        env.Set("XDG_CONFIG_HOME", Path("config"));
        env.Set("XDG_CONFIG_DIRS", Path("etc-xdg"));
        env.Set("XDG_DATA_HOME", Path("data"));
        env.Set("XDG_DATA_DIRS", Path("share"));
        env.Set("XDG_CURRENT_DESKTOP", "XFCE");
        env.Set("PATH", Path("bin"));
        fs::create_directories(Path("bin"));
    }
    // An executable called `name` in the test's PATH.
    std::string Program(const std::string& name) {
        const std::string p = Path("bin/" + name);
        Put(p, "#!/bin/sh\n");
        fs::permissions(p, fs::perms::owner_all);
        return p;
    }
    void App(const std::string& file, const std::string& lines) {
        Put(Path("share/applications/" + file), "[Desktop Entry]\nType=Application\n" + lines);
    }

    ScopedEnv env;
    platform::process::ScopedRecordingProcessRunner runner;
};

TEST_F(DesktopTest, TextOpensInTheDefaultApplicationForPlainText) {
    const std::string err = "/sol/output/Office.err";
    struct Case {
        const char* what;
        std::function<void()> desktop;
        Texts command;  // program, then its arguments
    };
    const Case cases[] = {
        {"the user's default, after a terminal editor and one not installed",
         [this] {
             Program("vim");
             Program("mousepad");
             App("vim.desktop", "Exec=vim %F\nTerminal=true\n");
             App("gone.desktop", "Exec=no-such-editor %f\n");
             App("org.xfce.mousepad.desktop", "Exec=mousepad %U\n");
             Put(Path("config/mimeapps.list"),
                 "[Added Associations]\ntext/plain=vim.desktop;\n"
                 "[Default Applications]\ntext/plain=vim.desktop;gone.desktop;"
                 "org.xfce.mousepad.desktop;\n");
         },
         {"bin/mousepad", err}},
        {"the desktop's own list comes before the plain one",
         [this] {
             Program("a");
             Program("b");
             App("a.desktop", "Exec=a\n");
             App("b.desktop", "Exec=b --new-window \"%f\"\n");
             Put(Path("etc-xdg/mimeapps.list"), "[Default Applications]\ntext/plain=a.desktop\n");
             Put(Path("etc-xdg/xfce-mimeapps.list"),
                 "[Default Applications]\ntext/plain=b.desktop\n");
         },
         {"bin/b", "--new-window", err}},
        {"the cache of the applications' MIME types",
         [this] {
             Program("kate");
             App("org.kde.kate.desktop", "Exec=kate -b %U\n");
             Put(Path("share/applications/mimeinfo.cache"),
                 "[MIME Cache]\ntext/html=x.desktop;\ntext/plain=org.kde.kate.desktop;\n");
         },
         {"bin/kate", "-b", err}},
        {"an application that says it takes text",
         [this] {
             Program("my editor");
             App("my.desktop",
                   "MimeType=text/x-c;text/plain;\nExec=\"my editor\" --title=\"A \\\\\"b\\\\\"\" "
                   "--file=%f\n");
         },
         {"bin/my editor", "--title=A \"b\"", "--file=" + err}},
        {"no association: a text editor on PATH", [this] { Program("gedit"); },
         {"bin/gedit", err}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Path("share"));
        fs::remove_all(Path("config"));
        fs::remove_all(Path("etc-xdg"));
        fs::remove_all(Path("bin"));
        fs::create_directories(Path("bin"));
        c.desktop();
        runner.runner.calls.clear();
        solwick::SystemFileOpener opener;
        ASSERT_TRUE(opener.OpenText(err));
        ASSERT_EQ(runner.runner.calls.size(), 1u);
        Texts command = {runner.runner.calls[0].program};
        command.insert(command.end(), runner.runner.calls[0].args.begin(),
                       runner.runner.calls[0].args.end());
        Texts expected = c.command;
        expected[0] = Path(expected[0]);
        EXPECT_EQ(command, expected);
        EXPECT_EQ(runner.runner.calls[0].kind, "start");
    }
}

TEST_F(DesktopTest, WhatCannotBeOpenedNamesTheMissingProgram) {
    solwick::SystemFileOpener opener;
    EXPECT_FALSE(opener.OpenText("/sol/output/Office.idf"));
    EXPECT_FALSE(opener.Open("/sol/output/OfficeTable.html"));
    EXPECT_TRUE(runner.runner.calls.empty());
    EXPECT_EQ(opener.MissingProgram(true), solwick::Msg().MsgNoTextViewer);
    EXPECT_EQ(opener.MissingProgram(false),
              "The desktop opener xdg-open (package xdg-utils) is not installed.");
    // The opener is there, but nothing shows web pages: said as clearly as
    // for text, and nothing is started that would fail unseen.
    Program("xdg-open");
    EXPECT_FALSE(opener.Open("/sol/output/OfficeTable.html"));
    EXPECT_TRUE(runner.runner.calls.empty());
    EXPECT_EQ(opener.MissingProgram(false), solwick::Msg().MsgNoReportViewer);
    EXPECT_NE(opener.MissingProgram(false).find("text/html"), std::string::npos);
    fs::create_directories(Path("sol/output"));
    EXPECT_FALSE(opener.Open(Path("sol/output")));
    EXPECT_EQ(opener.MissingProgram(false), "The desktop has no application for this kind of file.");

    Program("firefox");
    App("firefox.desktop", "MimeType=text/html;inode/directory;\nExec=firefox %u\n");
    for (const std::string& path :
         {std::string("/sol/output/OfficeTable.HTML"), Path("sol/output")}) {
        runner.runner.calls.clear();
        EXPECT_TRUE(opener.Open(path));
        ASSERT_EQ(runner.runner.calls.size(), 1u);
        EXPECT_EQ(runner.runner.calls[0].program, "xdg-open");
        EXPECT_EQ(runner.runner.calls[0].args, Texts({path}));
    }
}

}  // namespace
