// Button actions, clicked on the shown control: line cutting and fields,
// chart refreshes, cell pictures, files through the desktop, and the
// failures that end the action text.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "chart_fixtures.h"
#include "report/grid/text_layout.h"
#include "report/grid/view_geometry.h"

namespace tabulon {
namespace {

using testing::ShownCharts;
using Verb = ITabulonDesktop::Verb;
using Events = std::vector<std::string>;

struct ButtonActionsTest : ::testing::Test {
    ShownCharts t;
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();
    QTemporaryDir dir;
    std::u16string picture, notPicture, doc, script;

    ButtonActionsTest() {
        picture = File("a.bmp");
        notPicture = File("b.bmp");
        doc = File("c.txt");
        script = File("d.sh");
        t.grid.services.pictures.files[picture] = QImage(4, 4, QImage::Format_RGB32);
    }
    std::u16string File(const char* name) {
        const std::string path = dir.filePath(name).toStdString();
        std::ofstream(path) << "x";
        return platform::com::Utf8ToUtf16(path);
    }
    static std::string U8(const std::u16string& s) { return platform::com::Utf16ToUtf8(s); }
    // Clicks the button of cell (1, 1) holding `actions`; Saved is True
    // before the click.
    void Click(const std::u16string& actions) {
        itf.SetButtonCell(1, 1, u"Go", actions);
        t.grid.form->pnl_cell->repaint();
        QPoint face;
        for (const THotZone& z : r.HotZones)
            if (z.Kind == 1 && z.Col == 0 && z.Row == 0)
                face = {(z.Left + z.Right) / 2, (z.Top + z.Bottom) / 2};
        ASSERT_FALSE(face.isNull());
        t.Take();
        t.grid.services.desktop.calls.clear();
        r.Saved = true;
        QTest::mouseClick(t.grid.form->pnl_cell, Qt::LeftButton, {}, face);
    }
    TReportCell& Cell(int col, int row) { return r.Cells[col - 1][row - 1]; }
    void GivePicture() {
        Cell(2, 5).HasPicture = true;
        Cell(2, 5).Stretch = true;
        Cell(2, 5).Extra.edit().Picture = std::make_shared<QImage>(2, 2, QImage::Format_RGB32);
    }
    // The events other than the click's own.
    Events Reported() {
        Events out;
        for (std::string& e : t.Take())
            if (e.rfind("OnCellChang", 0) && e.rfind("OnButtonClick", 0)) out.push_back(e);
        return out;
    }
};

TEST_F(ButtonActionsTest, PicturesAreSetOrRemoved) {
    struct Case {
        std::u16string actions;
        bool before, after, stretch;
    };
    const std::u16string file = u";" + picture;
    const std::u16string folder = platform::com::Utf8ToUtf16(dir.path().toStdString());
    for (const Case& c : {
             Case{u"4;2,5,1;", true, false, false},
             Case{u"4;2,5,0;" + picture + u"x;1", true, false, false},
             Case{u"4;2,5,0;" + folder + u";1", true, false, false},
             Case{u"4;2,5,0" + file, true, true, true},
             Case{u"4;2,5" + file + u";1", true, true, true},
             Case{u"4;2,5,1", true, true, true},
             Case{u"4; 2 , 5 ,0 " + file + u"; 1 ", false, true, true},
             Case{u"4;2,5,0" + file + u";0", false, true, false},
             Case{u"4;2,5,1" + file + u";1", false, true, true},
             Case{u"4;2,99,0" + file + u";1", false, false, true},
         }) {
        Cell(2, 5).HasPicture = false;
        Cell(2, 5).Extra.edit().Picture.reset();
        if (c.before) GivePicture();
        Click(c.actions);
        const TReportCell& cell = Cell(2, 5);
        EXPECT_EQ(cell.HasPicture, c.after) << U8(c.actions);
        EXPECT_EQ(cell.Extra.get().Picture != nullptr, c.after) << U8(c.actions);
        EXPECT_EQ(cell.Stretch, c.stretch) << U8(c.actions);
        if (c.after && !c.before) {
            EXPECT_EQ(cell.Extra.get().Picture->size(), QSize(4, 4));
        }
        EXPECT_FALSE(r.Saved);
        EXPECT_TRUE(Reported().empty()) << U8(c.actions);
    }
}

TEST_F(ButtonActionsTest, APictureThatCannotBeReadEndsTheTextAndLeavesTheCell) {
    for (const std::u16string& bad : {notPicture, doc}) {
        GivePicture();
        Click(u"4;2,5,0;" + bad + u";1\r\n5;" + doc);
        EXPECT_TRUE(Cell(2, 5).HasPicture);
        EXPECT_EQ(Cell(2, 5).Extra.get().Picture->size(), QSize(2, 2));
        EXPECT_TRUE(r.Saved) << "the click did not complete";
        const Events reported = Reported();
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].rfind("OnError(控件错误，", 0), 0u) << reported[0];
        EXPECT_TRUE(t.grid.services.desktop.calls.empty()) << "the next line did not run";
    }
}

TEST_F(ButtonActionsTest, FilesGoToTheDesktopWithTheirVerbAndShow) {
    struct Case {
        std::u16string tail;
        Verb verb;
        int show;
    };
    for (const Case& c :
         {Case{u"", Verb::Open, 1}, Case{u";1", Verb::Print, 1}, Case{u";0;2", Verb::Open, 3},
          Case{u";x;2", Verb::Open, 1}, Case{u"; 1 ;x", Verb::Print, 1},
          Case{u";2147483647;2147483647", Verb::Explore, 2147483647}}) {
        Click(u"5; " + doc + u" " + c.tail);
        const auto& calls = t.grid.services.desktop.calls;
        ASSERT_EQ(calls.size(), 1u) << U8(c.tail);
        EXPECT_EQ(calls[0].verb, c.verb) << U8(c.tail);
        EXPECT_EQ(calls[0].show, c.show) << U8(c.tail);
        const std::u16string expected =
            c.verb == Verb::Explore ? platform::com::Utf8ToUtf16(dir.path().toStdString()) : doc;
        EXPECT_EQ(calls[0].target, expected);
        EXPECT_TRUE(Reported().empty());
    }
}

TEST_F(ButtonActionsTest, AProgramIsRefusedAndTheNextLineRuns) {
    Click(u"5;" + script + u"\r5;" + doc);
    const auto& calls = t.grid.services.desktop.calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, doc);
    EXPECT_EQ(Reported(), (Events{"OnError(控件错误，不能打开文件：" + U8(script) + ")"}));
}

TEST_F(ButtonActionsTest, LinesAreCutAtEveryLineEndAndMalformedOnesSkipped) {
    // 5 and 5; (or an empty file with a verb) name no file.
    Click(u"6;x\r\na;1\n\n   \r5\r\n5;\r\n5; ;1\r\n0;" + doc + u"\n 5 ;" + doc + u";1\r\n5;" + doc +
          u";0;1");
    const auto& calls = t.grid.services.desktop.calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].verb, Verb::Print);
    EXPECT_EQ(calls[1].show, 2);
    EXPECT_TRUE(Reported().empty());
}

TEST_F(ButtonActionsTest, ANumberBeyond32BitsEndsTheText) {
    for (const char16_t* number :
         {u"99999999999;1", u"1;99999999999", u"5;x;1;99999999999", u"4;2,99999999999,1;"}) {
        Click(std::u16string(number) + u"\r\n5;" + doc);
        const Events reported = Reported();
        ASSERT_EQ(reported.size(), 1u) << U8(number);
        EXPECT_EQ(reported[0].rfind("OnError(控件错误，", 0), 0u);
        EXPECT_TRUE(t.grid.services.desktop.calls.empty());
        EXPECT_TRUE(r.Saved);
    }
}

TEST_F(ButtonActionsTest, FormulasAreRecomputedInTheOrderAsked) {
    struct Case {
        const char16_t* actions;
        const char *a2, *b1;
    };
    for (const Case c : {Case{u"1", "0", "0"}, Case{u"1;5", "0", "0"}, Case{u"1;2;0,3", "0", "0"},
                         Case{u"1;2;3", "0", "0"}, Case{u"1;2;1,2,5", "0", "0"},
                         Case{u"1;0", "0", "1"}, Case{u"1;1", "10", "1"},
                         Case{u"1;2;2,1", "0", "1"}, Case{u" 1 ; 2 ; 1 , 2 ", "0", "0"}}) {
        itf.SetCellValue(1, 2, u"0");
        itf.SetCellValue(2, 1, u"0");
        itf.SetCellExpression(1, 2, u"B1*10");
        itf.SetCellExpression(2, 1, u"A2+1");
        Click(c.actions);
        EXPECT_EQ(t.grid.Value(1, 2), c.a2) << U8(c.actions);
        EXPECT_EQ(t.grid.Value(2, 1), c.b1) << U8(c.actions);
        EXPECT_TRUE(Reported().empty()) << U8(c.actions);
    }
}

TEST_F(ButtonActionsTest, AFailingFormulaIsReportedAndTheNextLineRuns) {
    itf.SetCellExpression(2, 3, u"1/0+");
    itf.SetCellExpression(3, 3, u"2*3");
    Click(u"1;0\r\n5;" + doc);
    EXPECT_EQ(t.grid.Value(2, 3), "#Error");
    EXPECT_EQ(t.grid.Value(3, 3), "6") << "the next cell follows";
    const Events reported = Reported();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].rfind("OnError(公式错误，第3行，第2列，", 0), 0u) << reported[0];
    EXPECT_EQ(t.grid.services.desktop.calls.size(), 1u);
    EXPECT_FALSE(r.Saved);
}

TEST_F(ButtonActionsTest, ScriptsRunForTheButtonOrTheCellNamed) {
    itf.SetCellScript(1, 1, 1, u"SetCellValue(4, 4, 'own');");
    itf.SetCellScript(2, 3, 1, u"SetCellValue(4, 4, 'B3');");
    struct Case {
        const char16_t* actions;
        bool execute;
        const char* value;
    };
    for (const Case c : {Case{u"2", true, "own"}, Case{u"2;", true, ""}, Case{u"2;2,3", true, "B3"},
                         Case{u"2;3,3", true, ""}, Case{u"2;2,3,4", true, ""},
                         Case{u"2;2,30", true, ""}, Case{u"2", false, ""}}) {
        itf.SetCellValue(4, 4, u"");
        itf.put_ExecuteScript(c.execute);
        Click(c.actions);
        EXPECT_EQ(t.grid.Value(4, 4), c.value) << U8(c.actions) << " " << c.execute;
        EXPECT_TRUE(Reported().empty()) << U8(c.actions);
    }
}

TEST_F(ButtonActionsTest, AFailingScriptIsReportedOnceAndEndsTheText) {
    itf.SetCellScript(1, 1, 1, u"var x = 1;\r\nnoSuchThing();");
    Click(u"2\r\n5;" + doc);
    const Events reported = Reported();
    ASSERT_EQ(reported.size(), 1u) << "the script host's report alone";
    EXPECT_EQ(reported[0].find("控件错误"), std::string::npos) << reported[0];
    EXPECT_TRUE(t.grid.services.desktop.calls.empty());
    EXPECT_TRUE(r.Saved);
    EXPECT_FALSE(r.ScriptErrorShown);
}

TEST_F(ButtonActionsTest, AButtonsScriptWritesNoFileUntilTheHostTrustsTheContent) {
    const std::string book = dir.filePath("book.xls").toStdString();
    itf.SetCellScript(1, 1, 1,
                      platform::com::Utf8ToUtf16("ExportExcel('" + book + "', 'S', true);"));
    Click(u"2");
    EXPECT_FALSE(std::filesystem::exists(book));
    const Events reported = Reported();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("不允许脚本调用ExportExcel"), std::string::npos) << reported[0];
    t.grid.control->SetContentTrusted(true);
    Click(u"2");
    EXPECT_TRUE(std::filesystem::exists(book));
    EXPECT_TRUE(Reported().empty());
}

TEST_F(ButtonActionsTest, ChartsAreRefreshedAllOrByTheirExactName) {
    itf.SetCellValue(3, 1, u"1");
    itf.SetCellValue(4, 1, u"10");
    for (const char16_t* name : {u"Chart1", u"chart1", u"Other"}) {
        t.Add(5, 3, name, 100, 80);
        itf.AddChartSeries(name, 1, u"1", u"", u"3,1,4,1");
    }
    r.Charts[2].Name = "Chart1";  // as a loaded report may name two charts
    itf.put_UpdateChart(false);
    auto y = [&](size_t chart) { return SeriesObject(r.Charts[chart].Series[0])->Points.at(0).Y; };
    int value = 10;
    struct Case {
        const char16_t* actions;
        std::array<bool, 3> refreshed;
    };
    for (const Case c :
         {Case{u"3;", {false, false, false}}, Case{u"3;Chart1", {true, false, false}},
          Case{u"3", {true, true, true}}, Case{u"3; chart1 ", {false, true, false}},
          Case{u"3;none", {false, false, false}}}) {
        const double before[3] = {y(0), y(1), y(2)};
        itf.SetCellValue(4, 1, platform::com::Utf8ToUtf16(std::to_string(++value)));
        Click(c.actions);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(y(i) == value, c.refreshed[i]) << U8(c.actions) << " chart " << i;
        for (size_t i = 0; i < 3; ++i)
            if (!c.refreshed[i]) {
                EXPECT_EQ(y(i), before[i]);
            }
    }
}

}  // namespace
}  // namespace tabulon
