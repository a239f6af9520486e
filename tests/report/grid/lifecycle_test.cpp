// The control's lifecycle: a new control, NewReport, painting switches, the
// mutator steps, the form's events and its child layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "report/grid/gbk_text.h"
#include "report/grid/tabulon_form.h"
#include "support/window_keys.h"
#include "tabulon_fixtures.h"

namespace tabulon {
namespace {

using platform::com::S_OK;
using testing::TestControl;

std::string Utf8(const std::string& gbk) { return platform::com::Utf16ToUtf8(GbkToWide(gbk)); }

TEST(NewControlTest, HoldsTheDefaultReport) {
    TestControl t;
    TTabulon& r = t.report();
    ASSERT_EQ(r.ColCount, 30);
    ASSERT_EQ(r.RowCount, 100);
    ASSERT_EQ(r.Cells.size(), 30u);
    ASSERT_EQ(r.Cells[29].size(), 100u);
    EXPECT_EQ(r.ColPole.Titles.front(), "A");
    // Titles go on with two letters after Z, the 26th column: 27 is AA and 30 is AD.
    EXPECT_EQ(r.ColPole.Titles.back(), "AD");
    EXPECT_EQ(r.RowPole.Titles.front(), "1");
    EXPECT_EQ(r.RowPole.Titles.back(), "100");
    EXPECT_EQ(r.ColPole.Sizes, std::vector<int>(30, 80));
    EXPECT_EQ(r.RowPole.Sizes, std::vector<int>(100, 19));
    // Cells are indexed by column, then row. X and Y add up the sizes before the cell: 29 columns
    // of 80 make 2320 and 99 rows of 19 make 1881.
    EXPECT_EQ(r.Cells[29][99].X, 29 * 80);
    EXPECT_EQ(r.Cells[29][99].Y, 99 * 19);

    bool saved = false, painted = false;
    EXPECT_EQ(t.itf().get_Saved(saved), S_OK);
    EXPECT_EQ(t.itf().get_Painted(painted), S_OK);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(painted);
    // -1 means no input cell and no selection; the events add one and report that as 0.
    EXPECT_EQ(r.InputCol, -1);
    EXPECT_EQ(r.InputRow, -1);
    EXPECT_EQ(r.SelectCol1, -1);
    EXPECT_EQ(r.SelectRow2, -1);
    EXPECT_EQ(r.ControlVersion, "2.5.0.0");
    EXPECT_EQ(r.EnterTo, 1);
    EXPECT_EQ(r.PoleWidth, 43);
    EXPECT_EQ(r.PoleHeight, 17);
    EXPECT_EQ(r.PoleColor, RGB(239, 239, 222));
    EXPECT_TRUE(r.ExecuteScript);
    EXPECT_TRUE(r.UpdateChart);
    EXPECT_FALSE(r.ScriptErrorShown);
    EXPECT_EQ(r.NoteHintCol, -1);

    const TPrintSettings& p = r.Print;
    EXPECT_EQ(Utf8(p.PaperName), "A4 210 × 297 mm");
    EXPECT_EQ(p.PaperSize, 9);
    // The pixel sizes fit millimetres at 96 to the inch, rounded: 210 / 25.4 * 96 is 793.7, so
    // 794, and an 8 mm margin is 30.2, so 30.
    EXPECT_EQ(p.PageWidthPx, 794);
    EXPECT_EQ(p.PageHeightPx, 1123);
    EXPECT_EQ(p.LeftMargin, "20.0");
    EXPECT_EQ(p.BottomMarginPx, 76);
    EXPECT_EQ(p.HeaderMargin, "8.0");
    EXPECT_EQ(p.HeaderMarginPx, 30);
    EXPECT_EQ(p.FooterMargin, "12.0");
    EXPECT_EQ(p.FooterMarginPx, 45);
    EXPECT_TRUE(p.PrintAll);
    EXPECT_EQ(p.PrintArea, "");
    EXPECT_EQ(p.PrintOrder, 1);
    for (const TCellFont& f : p.PageFonts) {
        EXPECT_EQ(Utf8(f.Name()), "宋体");
        EXPECT_EQ(f.Size(), 9);
        EXPECT_EQ(f.Color(), 0u);
        EXPECT_EQ(f.Style(), 0);
    }
    EXPECT_EQ(r.Database.ReportLeft, 1);
    EXPECT_EQ(r.Database.ReportTop, 2);
    EXPECT_EQ(r.Database.AlternatingColor, 0xFFFFFFu);
    // Nine columns of 80 need 720 pixels, more than 794 less even the left margin of 20 mm, so
    // eight go on a page. The closing 30 is the column count, which ends the last page.
    EXPECT_EQ(r.ColPageStarts, (std::vector<int>{0, 8, 16, 24, 30}));  // paginated at creation
}

TEST(NewReportTest, NonPositiveSizesChangeNothing) {
    TestControl t;
    // A real NewReport sets Saved to true, so a flag that stays false shows the call stopped
    // early, although it returns S_OK.
    t.report().Saved = false;
    EXPECT_EQ(t.itf().NewReport(0, 5), S_OK);
    EXPECT_EQ(t.itf().NewReport(5, -1), S_OK);
    EXPECT_EQ(t.report().ColCount, 30);
    EXPECT_FALSE(t.report().Saved);
    EXPECT_TRUE(t.sink.events.empty());
    EXPECT_TRUE(t.hooks->calls.empty());
}

TEST(NewReportTest, ReplacesTheReportAndReportsWhatMoved) {
    TestControl t;
    TTabulon& r = t.report();
    r.SelectCol1 = 1;  // B2:C3, input B2, an editor open
    r.SelectRow1 = 1;
    r.SelectCol2 = 2;
    r.SelectRow2 = 2;
    r.InputCol = 1;
    r.InputRow = 1;
    r.Editing = true;
    r.Saved = false;
    r.LeftCol = 5;
    r.TopRow = 7;
    r.GridLine = false;
    r.Print.PrintArea = "A1:B2";
    r.Print.PrintAll = false;
    r.Cells[0][0].Text = "old";
    testing::CountingView view;
    r.View = &view;
    // Hook calls now land in the host's event list, so the comparison below covers the order
    // between the two.
    t.hooks->log = &t.sink.events;

    ASSERT_EQ(t.itf().NewReport(3, 4), S_OK);

    // The open editor is cancelled, not committed, since the cell it belongs to is about to go.
    // Both events carry zeros because nothing is selected afterwards.
    EXPECT_EQ(t.sink.events, (std::vector<std::string>{"CancelCellEditor", "OnInputChange(0,0)",
                                                       "OnSelectChange(0,0,0,0)"}));
    EXPECT_EQ(view.repaints, 1);
    EXPECT_TRUE(r.Saved);
    EXPECT_FALSE(r.Editing);
    EXPECT_EQ(r.ColCount, 3);
    EXPECT_EQ(r.RowCount, 4);
    EXPECT_EQ(r.ColPole.Titles, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(r.RowPole.Titles, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(r.Cells.size(), 3u);
    EXPECT_EQ(r.Cells[0].size(), 4u);
    EXPECT_EQ(r.Cells[0][0].Text, "");
    EXPECT_EQ(r.LeftCol, 0);
    EXPECT_EQ(r.TopRow, 0);
    EXPECT_TRUE(r.GridLine);
    EXPECT_TRUE(r.Print.PrintAll);
    EXPECT_EQ(r.Print.PrintArea, "");
    // The view is a local that dies before the control does, so the report must let go of it
    // first.
    r.View = nullptr;
}

TEST(NewReportTest, KeepsTheDefaultsOfNewCells) {
    TestControl t;
    TTabulon& r = t.report();
    // CellWidth, PoleWidth and FontSize outlive NewReport and shape the new cells, while the print
    // settings changed below go back to their defaults.
    r.CellWidth = 100;
    r.PoleWidth = 60;
    r.FontSize = 10;
    r.Print.PaperSize = 8;
    r.Print.PageFonts[prFooterLeft].SetSize(20);
    ASSERT_EQ(t.itf().NewReport(2, 2), S_OK);
    EXPECT_EQ(r.ColPole.Sizes, (std::vector<int>{100, 100}));
    // The second column starts where the first, now 100 wide, ends.
    EXPECT_EQ(r.Cells[1][1].X, 100);
    EXPECT_EQ(r.Cells[1][1].Font.Size(), 10);
    EXPECT_EQ(r.PoleWidth, 60);
    EXPECT_EQ(r.RowPole.Size, 60);
    EXPECT_EQ(r.Print.PaperSize, 9);
    EXPECT_EQ(r.Print.PageFonts[prFooterLeft].Size(), 9);
    // Nothing to report: no input cell or selection before either.
    EXPECT_TRUE(t.sink.events.empty());
}

TEST(NewReportTest, RefusesReportsPastTheLimits) {
    TestControl t;
    t.report().Cells[0][0].Text = "kept";
    // The first product, ten thousand million cells, does not fit in 32 bits. The next two are one
    // past a single limit. The last has a column count that would be accepted by itself.
    struct Case {
        int cols, rows;
    } cases[] = {{100000, 100000}, {kMaxColumns + 1, 1}, {1, kMaxRows + 1}, {4096, 4096}};
    for (const Case& c : cases) {
        EXPECT_EQ(t.itf().NewReport(c.cols, c.rows), platform::com::E_INVALIDARG);
        EXPECT_FALSE(t.control->LastErrorText().empty());
    }
    EXPECT_EQ(t.report().ColCount, 30);
    EXPECT_EQ(t.report().Cells[0][0].Text, "kept");
    // The refusal comes before any hook is called, so an open editor and the old cells are left as
    // they were.
    EXPECT_TRUE(t.hooks->calls.empty());
    EXPECT_EQ(t.itf().NewReport(kMaxColumns, 1), S_OK);
    // XFD is column 24 * 676 + 6 * 26 + 4 = 16384, so exactly kMaxColumns is still accepted.
    EXPECT_EQ(t.report().ColPole.Titles.back(), "XFD");
}

// A hint window that says when it is freed.
struct HintWindow : TOwned {
    explicit HintWindow(bool& freed) : freed_(freed) {}
    ~HintWindow() override { freed_ = true; }
    bool& freed_;
};

// Two reports each hold a hint, so state shared between them would show: clearing the first resets
// its column to -1 and must leave the second at 4.
TEST(NoteHintTest, ClearReportFreesOnlyItsOwnHint) {
    TTabulon first, second;
    bool firstFreed = false, secondFreed = false;
    first.NoteHintWindow = std::make_unique<HintWindow>(firstFreed);
    first.NoteHintCol = first.NoteHintRow = 2;
    second.NoteHintWindow = std::make_unique<HintWindow>(secondFreed);
    second.NoteHintCol = second.NoteHintRow = 4;
    first.ClearReport();
    EXPECT_TRUE(firstFreed);
    EXPECT_EQ(first.NoteHintCol, -1);
    EXPECT_FALSE(secondFreed);
    EXPECT_EQ(second.NoteHintCol, 4);
}

TEST(PaintingTest, InvalidateHoldsRepaintsUntilValidate) {
    TestControl t;
    TTabulon& r = t.report();
    testing::CountingView view;
    r.View = &view;
    ASSERT_EQ(t.itf().InvalidatePaint(), S_OK);
    // Each change still clears Saved while painting is held; only the repaint waits, and
    // ValidatePaint makes one for all three.
    for (int i = 0; i < 3; ++i) r.Mutate([&] { r.Cells[0][i].Text = "x"; });
    EXPECT_EQ(view.repaints, 0);
    EXPECT_FALSE(r.Saved);
    ASSERT_EQ(t.itf().ValidatePaint(), S_OK);
    EXPECT_EQ(view.repaints, 1);
    // Painted put only sets the flag.
    ASSERT_EQ(t.itf().put_Painted(false), S_OK);
    ASSERT_EQ(t.itf().put_Painted(true), S_OK);
    // The count stays at 1 because put_Painted(true), unlike ValidatePaint, does not repaint.
    EXPECT_EQ(view.repaints, 1);
    r.View = nullptr;
}

TEST(MutatorTest, CommitsChangesRepaintsThenReports) {
    TestControl t;
    TTabulon& r = t.report();
    testing::CountingView view;
    r.View = &view;
    t.hooks->log = &t.sink.events;
    r.Editing = true;
    // Mutate commits the editor before running the change, so the typed text is stored while the
    // input cell is still the one edited. Afterwards it compares the input cell and selection with
    // what they were and reports those that moved.
    r.Mutate([&] {
        t.sink.events.push_back("change");
        r.InputCol = r.InputRow = 0;
        r.SelectCol1 = r.SelectRow1 = r.SelectCol2 = 0;
        // Events count from 1, so this 2 arrives as the 3 in OnSelectChange(1,1,1,3).
        r.SelectRow2 = 2;
    });
    EXPECT_EQ(t.sink.events, (std::vector<std::string>{"CommitCellEditor", "change",
                                                       "OnInputChange(1,1)",
                                                       "OnSelectChange(1,1,1,3)"}));
    EXPECT_FALSE(r.Editing);
    EXPECT_FALSE(r.Saved);
    EXPECT_EQ(view.repaints, 1);

    // Unmoved input cell, moved selection: only OnSelectChange.
    t.sink.events.clear();
    // The commit hook is called again although Editing is already false, so a hook has to cope
    // with no editor being open.
    r.Mutate([&] { r.SelectRow2 = 0; });
    EXPECT_EQ(t.sink.events, (std::vector<std::string>{"CommitCellEditor", "OnSelectChange(1,1,1,1)"}));

    // A flag: no editor, no events.
    t.sink.events.clear();
    r.Saved = true;
    // The second argument marks a change that touches no cell: the commit step is skipped, but the
    // report still becomes unsaved.
    r.Mutate([&] { r.GridLine = false; }, true);
    EXPECT_TRUE(t.sink.events.empty());
    EXPECT_FALSE(r.Saved);
    r.View = nullptr;
}

TEST(EventsTest, WithoutASinkNothingFiresAndNothingFails) {
    TestControl t;
    t.control->ConnectEvents(nullptr);
    TTabulon& r = t.report();
    // Gives NewReport a selection to drop, so that it has something it would report if a sink were
    // connected.
    r.SelectCol1 = r.SelectRow1 = r.SelectCol2 = r.SelectRow2 = 3;
    EXPECT_EQ(t.itf().NewReport(4, 4), S_OK);
    r.Mutate([&] { r.SelectCol2 = 1; });
    EXPECT_TRUE(t.sink.events.empty());
}

TEST(FormTest, ChildLayoutFollowsThePoleAndStripSizes) {
    TestControl t;
    auto* form = static_cast<TTabulonForm*>(t.control->Widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(t.control->Widget(), form);
    form->resize(400, 300);
    form->show();  // a hidden widget hears of its size when shown
    // The bars take 16 pixels on the right and at the bottom, leaving 384 by 284. The pole strips
    // lie inside that area: the top one is 384 - 43 = 341 wide and the left one 284 - 17 = 267
    // high.
    EXPECT_EQ(form->pnl_cell->geometry(), QRect(0, 0, 384, 284));
    EXPECT_EQ(form->pnl_select->geometry(), QRect(0, 0, 43, 17));
    EXPECT_EQ(form->pnl_top->geometry(), QRect(43, 0, 341, 17));
    EXPECT_EQ(form->pnl_left->geometry(), QRect(0, 17, 43, 267));
    EXPECT_EQ(form->pnl_right->geometry(), QRect(384, 0, 16, 284));
    EXPECT_EQ(form->pnl_bottom->geometry(), QRect(0, 284, 400, 16));
    // Qt gives geometry relative to the parent widget, so a y of 0 need not be the top of the
    // form.
    EXPECT_EQ(form->pnl_margin->geometry(), QRect(384, 0, 16, 16));
    EXPECT_EQ(form->sbr_horizontal->geometry(), QRect(0, 0, 384, 16));
    EXPECT_EQ(form->sbr_vertical->orientation(), Qt::Vertical);
    EXPECT_EQ(form->pnl_top->palette().color(QPalette::Window), QColor(239, 239, 222));
    EXPECT_NE(form->findChild<QWidget*>("pnl_margin"), nullptr);

    TTabulon& r = t.report();
    r.PoleWidth = 60;
    r.RightWidth = 20;
    // The sizes were written straight to the fields, so the layout is asked for here. The right
    // strip then starts at 400 - 20 = 380.
    form->LayoutPanels();
    EXPECT_EQ(form->pnl_select->geometry(), QRect(0, 0, 60, 17));
    EXPECT_EQ(form->pnl_right->geometry(), QRect(380, 0, 20, 284));
}

TEST(FormTest, CreatePaintAndDestroyEvents) {
    testing::EventLog log;
    auto h = std::make_unique<testing::RecordingHooks>();
    h->log = &log.events;
    // Created by hand instead of through TestControl, because the test itself has to release the
    // control and watch it go.
    auto* control = new TabulonControl(TTabulonSetup{std::move(h), nullptr, nullptr});
    control->ConnectEvents(&log);
    QWidget* form = control->Widget();
    ASSERT_NE(form, nullptr);
    // A second call must hand back the existing form; creating another would make the count below
    // 2.
    control->Widget();
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "OnCreate()"), 1);
    bool doubleBuffered = false;
    control->get_DoubleBuffered(doubleBuffered);
    EXPECT_TRUE(doubleBuffered);

    log.events.clear();
    form->resize(300, 200);
    QImage image(300, 200, QImage::Format_ARGB32);
    // Rendering into an image makes the form paint without being shown. The host hears OnPaint
    // first and the cells are drawn right after it.
    form->render(&image);
    auto paint = std::find(log.events.begin(), log.events.end(), "OnPaint()");
    ASSERT_NE(paint, log.events.end());
    EXPECT_EQ(*std::next(paint), "PaintCells");

    log.events.clear();
    // A QPointer turns null when its widget is deleted, which shows that Release takes the form
    // down with the control.
    QPointer<QWidget> watch = form;
    // Runs inside the event, while the control is still being released, so it sees the report as a
    // host's handler would.
    log.react = [&](const std::string& e) {
        if (e == "OnDestroy()") {
            // Still whole while the host hears of it.
            EXPECT_EQ(control->Report().Cells.size(), 30u);
        }
    };
    control->Release();
    EXPECT_EQ(log.events, (std::vector<std::string>{"OnDestroy()"}));
    EXPECT_TRUE(watch.isNull());
}

TEST(FormTest, KeyPressGoesThroughTheHost) {
    TestControl t;
    QWidget* form = t.control->Widget();
    ASSERT_NE(form, nullptr);
    t.sink.events.clear();

    // Key_A without Shift is the character 'a', 97. The host hears it first, and the form's hook
    // gets what the host leaves.
    solwick::testing::SendKey(form, Qt::Key_A);
    EXPECT_EQ(t.sink.events, (std::vector<std::string>{"OnKeyPress(97)"}));
    EXPECT_EQ(t.hooks->calls, (std::vector<std::string>{"FormKeyPress(97)"}));

    struct Case {
        int answer;
        const char* reached;  // what the form's key press sees, '' none
    } cases[] = {{0, ""}, {0x4100, ""}, {'b', "FormKeyPress(98)"}, {0x162, "FormKeyPress(98)"},
                 {0xA1, ""}};
    // The host's answer replaces the character, and only its low byte counts: 0x162 becomes 0x62,
    // 'b', while 0x4100 becomes 0 and swallows the key. 0xA1 lies outside ASCII and does not reach
    // the form either.
    for (const Case& c : cases) {
        t.hooks->calls.clear();
        t.sink.keyAnswer = c.answer;
        solwick::testing::SendKey(form, Qt::Key_A);
        EXPECT_EQ(t.hooks->calls.empty() ? "" : t.hooks->calls[0], std::string(c.reached)) << c.answer;
    }

    // A double-byte character: swallowed by 0, else it goes on unchanged.
    t.hooks->calls.clear();
    t.sink.keyAnswer = 'x';
    // The character is U+4E2D, 20013, which does not fit in one byte, so the answer 'x' cannot
    // replace it.
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
    QCoreApplication::sendEvent(form, &wide);
    EXPECT_EQ(t.hooks->calls, (std::vector<std::string>{"FormKeyPress(20013)"}));
    t.sink.keyAnswer = 0;
    QCoreApplication::sendEvent(form, &wide);
    // Still the one call from before: the answer 0 swallowed the second press.
    EXPECT_EQ(t.hooks->calls.size(), 1u);
}

}  // namespace
}  // namespace tabulon
