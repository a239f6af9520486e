// The mouse on the shown control: cell clicks and their zones, the double
// click, links, the note hint, the scrolling drag, and the headers.
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "grid_fixtures.h"
#include "report/grid/desktop_links.h"
#include "report/grid/grid_mouse.h"
#include "report/grid/tabulon_form.h"
#include "report/grid/text_layout.h"
#include "report/grid/view_geometry.h"
#include "support/window_keys.h"

namespace tabulon {
namespace {

using namespace testing;
using platform::com::Utf16ToUtf8;
using Verb = ITabulonDesktop::Verb;

// Hook and content calls land in the same event list as the events logged here, so a test can
// check their order against each other. Most cell events carry 1-based numbers, while
// OnButtonClick gets 0-based ones: the button in cell 2,3 logs as 1,2.
class MouseEventLog : public GridEventLog {
public:
    std::u16string buttonAnswer;  // what OnButtonClick gives back as the script
    std::u16string listAnswer;    // what OnDropDown gives back as the list
    void OnCellLDown(int32_t c, int32_t r) override { Add("OnCellLDown(" + Join({c, r}) + ")"); }
    void OnCellLUp(int32_t c, int32_t r) override { Add("OnCellLUp(" + Join({c, r}) + ")"); }
    // The last two arguments are left out of the log, so the expected strings depend on the cell
    // alone.
    void OnCellRDown(int32_t c, int32_t r, int32_t, int32_t) override {
        Add("OnCellRDown(" + Join({c, r}) + ")");
    }
    void OnCellDblCLick(int32_t c, int32_t r) override {
        Add("OnCellDblCLick(" + Join({c, r}) + ")");
    }
    void OnButtonClick(int32_t c, int32_t r, const std::u16string& text,
                       std::u16string& script) override {
        // The entry is written before the script is replaced, so it shows the script the cell held
        // when the event came in.
        Add("OnButtonClick(" + Join({c, r}) + "," + Utf16ToUtf8(text) + "," + Utf16ToUtf8(script) +
            ")");
        // The assignment is unconditional: a test that leaves buttonAnswer empty hands back an
        // empty script.
        script = buttonAnswer;
    }
    void OnDropDown(int32_t c, int32_t r, std::u16string& list) override {
        Add("OnDropDown(" + Join({c, r}) + ")");
        list = listAnswer;
    }
    void OnPoleLDown(int32_t i, int32_t o) override { Add("OnPoleLDown(" + Join({i, o}) + ")"); }
    void OnPoleRDown(int32_t i, int32_t o, int32_t, int32_t) override {
        Add("OnPoleRDown(" + Join({i, o}) + ")");
    }
    void OnPoleLUp(int32_t i, int32_t o) override { Add("OnPoleLUp(" + Join({i, o}) + ")"); }
};

class MouseHooks : public GridHooks {
public:
    // No list is built. Setting Editing is all that tells the control an editor is now open.
    void ShowDropDownList(TTabulon& r, int col, int row) override {
        Add("ShowDropDownList(" + std::to_string(col) + "," + std::to_string(row) + ")");
        r.Editing = true;
    }
    // Makes the next commits throw until the test resets it.
    bool failCommit = false;
    void CommitCellEditor(TTabulon& r) override {
        // The base call comes first, so the commit is in the log even when the throw follows.
        GridHooks::CommitCellEditor(r);
        if (failCommit) throw std::runtime_error("commit failed");
    }
    void ShowCellEditor(TTabulon& r) override {
        // CellDblClicked is read during the call because it is off again once the double click is
        // over. The suffix is how a test sees that the editor was opened by a double click.
        Add(std::string("ShowCellEditor") + (r.CellDblClicked ? "(double)" : ""));
    }
};

class MouseContent : public RecordingContent {
public:
    // The numbers are 0-based here, as in OnButtonClick.
    void RunButtonActions(TTabulon&, int col, int row) override {
        Add("RunButtonActions(" + std::to_string(col) + "," + std::to_string(row) + ")");
    }
};

// A move with no button held (QTest moves the real cursor then) and the
// window system's double click: press, release, double click, release.
void Move(QWidget* w, QPoint p, Qt::KeyboardModifiers mods = {}) {
    // The event is sent straight to the widget and handled before the call returns, so a test can
    // check the hover state on its next line.
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, mods);
    QApplication::sendEvent(w, &e);
}

// All four events hit the same point, so the first click has its full effect, such as selecting a
// cell or running a button, before the double click arrives.
void DClick(QWidget* w, QPoint p) {
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

// The control shown offscreen with the grid's hooks, fake services and
// fixed text measures.
struct ShownGrid {
    FakeServices services;
    FixedFonts fonts;
    // hooks and content are filled in by MakeGridControl. The fixture keeps them to set flags and
    // never deletes them.
    MouseHooks* hooks;
    MouseContent* content;
    MouseEventLog sink;
    TabulonControl* control;
    TTabulonForm* form;

    // The order matters: the form gets its size before it is shown, and the paint after exposure
    // fills the hot zones that ZoneMid searches. The log is cleared last, so a test starts without
    // the entries of the start-up.
    explicit ShownGrid(QSize size = {500, 300}) {
        control = MakeGridControl(services, fonts, sink, hooks, content);
        form = static_cast<TTabulonForm*>(control->Widget());
        form->resize(size);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        Paint();
        sink.events.clear();
    }
    // The destructor body runs before the members are destroyed, so the services, fonts and sink
    // still exist while the control is released.
    ~ShownGrid() { control->Release(); }
    ShownGrid(const ShownGrid&) = delete;
    ShownGrid& operator=(const ShownGrid&) = delete;

    TTabulon& report() { return control->Report(); }
    ITabulon& itf() { return *control; }
    // Takes 1-based numbers like the interface, while Cells is 0-based and indexed by column
    // first.
    TReportCell& cell(int col, int row) { return report().Cells[col - 1][row - 1]; }
    // repaint() paints at once, where update() would wait for the event loop.
    void Paint() { form->pnl_cell->repaint(); }
    // The events and hook calls so far, paints left out.
    std::vector<std::string> Take() {
        // The strings are moved out and the list is cleared, so each call returns what was logged
        // since the one before. Tests also call it just to drop the entries of their set-up.
        std::vector<std::string> e;
        for (std::string& x : sink.events)
            if (x != "OnPaint()") e.push_back(std::move(x));
        sink.events.clear();
        return e;
    }
    // The middle of a 1-based cell on the cell panel.
    QPoint Mid(int col, int row) {
        // With the default sizes, cell 2,2 gives x = 43 + 80 + 40 = 163 and y = 17 + 19 + 9 = 45.
        // The panel's coordinates include the 43 px row header and the 17 px column header.
        const TReportCell& c = cell(col, row);
        return {CellScreenLeft(report(), col - 1) + c.Width / 2,
                CellScreenTop(report(), row - 1) + c.Height / 2};
    }
    // Kinds used in these tests: 0 the drop-down arrow, 1 a push button, 2 a check box, 3 a radio
    // option, 5 a link. Option 0 accepts the first zone that fits the kind and cell; radio options
    // count from 1.
    QPoint ZoneMid(int kind, int col, int row, int option = 0) {
        for (const THotZone& z : report().HotZones)
            if (z.Kind == kind && z.Col == col - 1 && z.Row == row - 1 &&
                (option == 0 || z.Option == option))
                return {(z.Left + z.Right) / 2, (z.Top + z.Bottom) / 2};
        // The failure is not fatal: the test runs on with the point 0,0.
        ADD_FAILURE() << "no zone of kind " << kind;
        return {};
    }
    void Click(QPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(form->pnl_cell, b, mods, p);
    }
    void Select(int col, int row) { Click(Mid(col, row)); }
    // The fake clock also supplies the cursor, in screen coordinates. Drag tests set it to the
    // same point as the move, so that the event and the service agree on where the mouse is.
    void SetCursor(QWidget* w, QPoint p) {
        const QPoint g = w->mapToGlobal(p);
        services.clock.cursor = {g.x(), g.y()};
    }
};

// ---- Selection clicks ----

TEST(CellMouseTest, ClicksSelectAndReport) {
    ShownGrid t;
    TTabulon& r = t.report();
    // Four columns end at 43 + 4 * 80 = 363, which leaves free panel on their right for the click
    // beyond the last column.
    t.itf().put_ColCount(4);
    t.itf().put_RowCount(5);
    t.Take();
    t.Select(2, 2);
    // This is the full order of a left click: the open editor is committed before anything else
    // changes, OnCellLDown comes before both change events, and the editor is shown before the
    // button comes up.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor", "OnCellLDown(2,2)",
                                                  "OnInputChange(2,2)", "OnSelectChange(2,2,2,2)",
                                                  "ShowCellEditor", "OnCellLUp(2,2)"}));
    // Shift-click: the selection spans the input cell and the click.
    t.Click(t.Mid(4, 3), Qt::ShiftModifier);
    // The fields are 0-based and the events 1-based: columns 1 to 3 and rows 1 to 2 here are 2,2
    // to 4,3 in the log.
    EXPECT_EQ(std::make_tuple(r.InputCol, r.InputRow, r.SelectCol1, r.SelectRow1, r.SelectCol2,
                              r.SelectRow2),
              std::make_tuple(1, 1, 1, 1, 3, 2));
    // OnCellLDown and OnCellLUp name the input cell 2,2 and not the clicked cell 4,3. The input
    // cell did not move, so OnInputChange is missing.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor", "OnCellLDown(2,2)",
                                                  "OnSelectChange(2,2,4,3)", "ShowCellEditor",
                                                  "OnCellLUp(2,2)"}));
    // Beyond the last column: nothing selected, no OnCellLDown.
    t.Click(QPoint(43 + 4 * 80 + 20, t.Mid(1, 1).y()));
    // An empty selection is reported as zeros, one more than the -1 that the 0-based fields hold
    // for no cell. OnCellLUp is not fired either.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor", "OnInputChange(0,0)",
                                                  "OnSelectChange(0,0,0,0)"}));
    EXPECT_FALSE(r.CellDragging);
}

// The block from 2,2 to 3,4 is columns 1 to 2 and rows 1 to 3 in 0-based numbers. A click on its
// last corner selects all of it, with the input cell at 1,1.
TEST(CellMouseTest, ACoveredCellSelectsItsBlockWithTheMasterAsInputCell) {
    ShownGrid t;
    TTabulon& r = t.report();
    t.itf().MergeCell(2, 2, 3, 4);
    t.Select(3, 4);
    EXPECT_EQ(std::make_tuple(r.InputCol, r.InputRow, r.SelectCol1, r.SelectRow1, r.SelectCol2,
                              r.SelectRow2),
              std::make_tuple(1, 1, 1, 1, 2, 3));
}

TEST(CellMouseTest, RightClicks) {
    ShownGrid t;
    TTabulon& r = t.report();
    t.itf().put_ColCount(4);
    t.Select(1, 1);
    // The selection is now 1,1 to 3,3, so the click on 2,2 falls inside it and the one on 4,5
    // outside.
    t.Click(t.Mid(3, 3), Qt::ShiftModifier);
    t.Take();
    // Inside the selection: it stays, only OnCellRDown.
    t.Click(t.Mid(2, 2), {}, Qt::RightButton);
    // The editor is committed even when the right click changes nothing else.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor", "OnCellRDown(2,2)"}));
    EXPECT_EQ(r.SelectCol2, 2);
    // Outside all cells: the selection stays and nothing is fired.
    t.Click(QPoint(43 + 4 * 80 + 20, 30), {}, Qt::RightButton);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor"}));
    EXPECT_EQ(std::make_tuple(r.SelectCol1, r.SelectCol2), std::make_tuple(0, 2));
    // Elsewhere: that cell, both change events always.
    t.Click(t.Mid(4, 5), {}, Qt::RightButton);
    // Here the button event follows the change events, while a left click fires OnCellLDown ahead
    // of them. No editor is shown.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor", "OnInputChange(4,5)",
                                                  "OnSelectChange(4,5,4,5)", "OnCellRDown(4,5)"}));
}

// ---- Zones ----

TEST(CellMouseTest, PushButtonsRunOnlyWhenReleasedOnThem) {
    ShownGrid t;
    TTabulon& r = t.report();
    t.itf().SetButtonCell(2, 3, u"Go", u"old");
    t.sink.buttonAnswer = u"new";
    const QPoint button = t.ZoneMid(1, 2, 3);
    // Set by hand so that the checks below can tell whether a click marks the report as changed.
    r.Saved = true;
    t.Take();
    // Press and release are sent apart: the press just remembers the button, and the release
    // decides whether it runs.
    QTest::mousePress(t.form->pnl_cell, Qt::LeftButton, {}, button);
    EXPECT_EQ(r.PressedButton, "1,2");
    QTest::mouseRelease(t.form->pnl_cell, Qt::LeftButton, {}, t.Mid(5, 5));
    // The release over cell 5,5 does not run the button, and it does not select that cell either.
    EXPECT_EQ(t.Take(), std::vector<std::string>{"CommitCellEditor"});
    EXPECT_TRUE(r.PressedButton.empty());
    EXPECT_TRUE(r.Saved);

    t.Click(button);
    // The event comes first so that the host can replace the script before the actions run.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor", "OnButtonClick(1,2,Go,old)",
                                                  "RunButtonActions(1,2)"}));
    // The script that the handler gave back is stored in the cell, and this counts as a change of
    // the report.
    EXPECT_EQ(t.cell(2, 3).Extra.get().ButtonScript, "new");
    EXPECT_FALSE(r.Saved);
    EXPECT_EQ(r.InputCol, -1) << "a button click selects nothing";

    // A read-only grid: a single click still runs, a double click does not.
    t.itf().put_CellReadOnly(true);
    t.Take();
    t.Click(button);
    // The three entries are the commit, OnButtonClick and RunButtonActions, the same as in a grid
    // that can be edited.
    EXPECT_EQ(t.Take().size(), 3u);
    DClick(t.form->pnl_cell, button);
    const auto events = t.Take();
    // The entries are counted rather than compared as a list, because what matters is how often
    // the actions run over both clicks.
    EXPECT_EQ(std::count(events.begin(), events.end(), "RunButtonActions(1,2)"), 1)
        << "the first click of the two runs, the double click adds nothing";
    EXPECT_FALSE(r.CellDblClicked);
}

TEST(CellMouseTest, CheckBoxesAndRadioOptions) {
    ShownGrid t;
    TTabulon& r = t.report();
    t.itf().SetCheckCell(2, 2, u"On");
    // Each line of the text becomes one option, so the option numbered 2 is "b".
    t.itf().SetRadioCell(3, 2, u"a\r\nb\r\nc");
    t.itf().SetCheckCell(4, 2, u"Locked");
    t.itf().SetCellReadOnly(4, 2, true);
    t.Take();
    t.Click(t.ZoneMid(2, 2, 2));
    EXPECT_EQ(std::string_view(t.cell(2, 2).Value), "1");
    // The log is searched instead of compared whole, and before Take clears it.
    EXPECT_NE(std::find(t.sink.events.begin(), t.sink.events.end(), "OnCellChanged(2,2,1)"),
              t.sink.events.end());
    t.Click(t.ZoneMid(2, 2, 2));
    EXPECT_EQ(std::string_view(t.cell(2, 2).Value), "0");
    // Down on the box, up beside it: no toggle.
    QTest::mousePress(t.form->pnl_cell, Qt::LeftButton, {}, t.ZoneMid(2, 2, 2));
    // The offset of 30 px from the middle is still within the 80 px cell, so leaving the box is
    // enough to cancel the toggle.
    QTest::mouseRelease(t.form->pnl_cell, Qt::LeftButton, {}, t.Mid(2, 2) + QPoint(30, 0));
    EXPECT_EQ(std::string_view(t.cell(2, 2).Value), "0");

    t.Click(t.ZoneMid(2, 4, 2));
    EXPECT_EQ(std::string_view(t.cell(4, 2).Value), "0") << "read-only";

    r.Saved = true;
    t.Click(t.ZoneMid(3, 3, 2, 2));
    // A radio cell's value is the number of the chosen option, not its text.
    EXPECT_EQ(std::string_view(t.cell(3, 2).Value), "2");
    EXPECT_FALSE(r.Saved);
    t.Take();
    // The option is already chosen, so a second click must not report a change. The cut-off name
    // matches each event that starts with it.
    t.Click(t.ZoneMid(3, 3, 2, 2));
    for (const std::string& e : t.Take()) EXPECT_EQ(e.find("OnCellChang"), std::string::npos) << e;
}

// The host may change a cell's type while the click on it is still being handled. The first click
// makes the drop-down cell, and the second one, on the arrow, opens the list.
TEST(CellMouseTest, TheArrowOfADropDownCellThatTheHostMadeOnCellLDown) {
    ShownGrid t;
    TTabulon& r = t.report();
    t.sink.listAnswer = u"a\rb\r";
    t.sink.react = [&](const std::string& e) {
        // The type check makes the conversion run once; a later OnCellLDown on the same cell
        // leaves it alone.
        if (e == "OnCellLDown(2,3)" && t.cell(2, 3).CellType != 1) {
            std::u16string v;
            // The value is read before the cell is converted and written back afterwards, so that
            // "x" does not depend on what SetDropCell does to it.
            t.itf().GetCellValue(2, 3, v);
            t.itf().SetDropCell(2, 3, u"");
            t.itf().SetCellValue(2, 3, v);
        }
    };
    t.itf().SetCellValue(2, 3, u"x");
    t.Select(2, 3);
    // An assertion, because without the conversion there is no arrow zone to look for below.
    ASSERT_EQ(t.cell(2, 3).CellType, 1);
    // The repaint came at once: the arrow's zone is there for the next click.
    t.Take();
    const QPoint arrow = t.ZoneMid(0, 2, 3);
    QTest::mousePress(t.form->pnl_cell, Qt::LeftButton, {}, arrow);
    // The press alone opens the list. OnDropDown goes first because its answer becomes the list
    // text, and no OnCellLDown is fired for the arrow.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor", "OnDropDown(2,3)",
                                                  "ShowDropDownList(1,2)"}));
    EXPECT_EQ(t.cell(2, 3).Extra.get().DropText, "a\rb\r");
    EXPECT_EQ(r.DroppedCell, "1,2");
    QTest::mouseRelease(t.form->pnl_cell, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(r.DroppedCell, "1,2") << "the list stays open";
}

TEST(CellMouseTest, DoubleClickOpensTheEditorWithTheValue) {
    ShownGrid t;
    t.itf().SetCellValue(2, 2, u"abc");
    t.Take();
    DClick(t.form->pnl_cell, t.Mid(2, 2));
    const auto e = t.Take();
    // The first click logs its own selection entries, so the last two are enough. The editor is
    // shown before the host hears of the double click.
    const std::vector<std::string> tail(e.end() - 2, e.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ShowCellEditor(double)", "OnCellDblCLick(2,2)"}));
    EXPECT_FALSE(t.report().CellDblClicked);
}

// The commit is the first step of a click. Its exception must end up as an OnError event and not
// leave the mouse handler.
TEST(CellMouseTest, AFailingHandlerIsThisControlsError) {
    ShownGrid t;
    t.hooks->failCommit = true;
    t.Select(2, 2);
    const auto e = t.Take();
    EXPECT_NE(std::find(e.begin(), e.end(), "OnError(控件错误，commit failed)"), e.end());
    t.hooks->failCommit = false;
    // The same click works again once the hook stops throwing, which shows that the failure left
    // no state behind that blocks it.
    t.Select(2, 2);
    EXPECT_EQ(t.report().InputCol, 1) << "the control goes on";
}

// ---- Links ----

class LinkTest : public ::testing::Test {
protected:
    // Link addresses are relative to the current folder, so the test moves into a temporary one
    // and remembers the old one for TearDown.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        std::ofstream("a.txt") << "x";
        std::ofstream("run.sh") << "echo";
        std::ofstream("tool") << "x";
        // "tool" has no extension, so the execute permission is what marks it as a program.
        // "run.sh" gets no such permission and so covers a separate rule.
        std::filesystem::permissions("tool", std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
        std::filesystem::create_directory("sub");
        std::ofstream("sub/b.txt") << "x";
    }
    // TearDown runs before the fixture's members are destroyed, so the process has left the folder
    // by the time QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(previous); }
    std::u16string Abs(const char* name) {
        return (QDir(dir.path()).absoluteFilePath(QString::fromUtf8(name))).toStdU16String();
    }
    QTemporaryDir dir;
    QString previous;
};

// An address has up to three parts, target;verb;show. Verb 0 opens, 1 prints and 2 shows the
// folder that holds the file. The show value is 1 when it is left out.
TEST_F(LinkTest, AddressesAreOpenedOrRefused) {
    struct Case {
        const char16_t* address;
        bool opened;
        // These defaults fill the refused cases, which give just the address and false.
        Verb verb = Verb::Open;
        const char* target = "";  // relative to the folder; an address as it is
        int show = 0;
    };
    const Case cases[] = {
        {u"a.txt", true, Verb::Open, "a.txt", 1},
        {u" a.txt ;1", true, Verb::Print, "a.txt", 1},
        {u"a.txt;x;3", true, Verb::Open, "a.txt", 1},
        {u"a.txt;0;7", true, Verb::Open, "a.txt", 7},
        {u"sub/b.txt;2", true, Verb::Explore, "sub", 1},
        {u"http://h/p;0;3", true, Verb::Open, "http://h/p", 3},
        {u"mailto:a@b.c", true, Verb::Open, "mailto:a@b.c", 1},
        {u"run.sh", false},
        {u"tool", false},
        {u"missing.txt", false},
        {u"ftp://h/p", false},
        {u"file:///etc/passwd", false},
        {u"http://h/p;1", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        // A new control for each case starts with an empty call list, so one case cannot affect
        // the next.
        GridControl t;
        t.itf().SetLinkCell(1, 1, u"link", c.address);
        t.Take();
        // Called directly with 0-based numbers, so no window or painted zone is needed.
        OpenLinkCell(t.report(), 0, 0);
        const std::string address = Utf16ToUtf8(c.address);
        // A refused address never reaches the desktop service. The error names the target alone:
        // the part before the first semicolon, trimmed.
        if (!c.opened) {
            EXPECT_TRUE(t.services.desktop.calls.empty()) << address;
            EXPECT_EQ(
                t.Take(),
                std::vector<std::string>{
                    "OnError(控件错误，不能打开文件：" +
                    std::string(
                        QString::fromStdU16String(c.address).split(';')[0].trimmed().toUtf8()) +
                    ")"})
                << address;
            continue;
        }
        // An assertion, because the next line reads the first call.
        ASSERT_EQ(t.services.desktop.calls.size(), 1u) << address;
        const auto& call = t.services.desktop.calls[0];
        // A colon marks a target that is passed on unchanged; other targets are expected as
        // absolute paths.
        const std::u16string target = std::string_view(c.target).find(':') != std::string_view::npos
                                          ? platform::com::Utf8ToUtf16(c.target)
                                          : Abs(c.target);
        EXPECT_EQ(std::make_tuple(call.verb, Utf16ToUtf8(call.target), call.show),
                  std::make_tuple(c.verb, Utf16ToUtf8(target), c.show))
            << address;
        EXPECT_TRUE(t.Take().empty()) << address;
    }
}

TEST_F(LinkTest, AFailingOpenerIsReportedAndAClickOpensTheLink) {
    ShownGrid t;
    t.itf().SetLinkCell(2, 2, u"link", u"a.txt");
    const QPoint link = t.ZoneMid(5, 2, 2);
    t.Take();
    t.Click(link);
    ASSERT_EQ(t.services.desktop.calls.size(), 1u);
    // Now the desktop service itself fails, and the user gets the same message as for a refused
    // address.
    t.services.desktop.succeed = false;
    t.Click(link);
    const auto e = t.Take();
    EXPECT_NE(std::find(e.begin(), e.end(), "OnError(控件错误，不能打开文件：a.txt)"), e.end());
}

// ---- Hover ----

TEST(CellMouseTest, HoverShowsOneNoteHintPerCellAndTheHandOverLinks) {
    ShownGrid t;
    TTabulon& r = t.report();
    t.itf().SetCellNote(2, 2, u"a note");
    t.itf().SetLinkCell(3, 3, u"link", u"a.txt");
    Move(t.form->pnl_cell, t.Mid(2, 2));
    ASSERT_NE(r.NoteHintWindow, nullptr);
    // The address is kept so that the next move can show it is still the same window and not a new
    // one with the same text.
    const TOwned* shown = r.NoteHintWindow.get();
    Move(t.form->pnl_cell, t.Mid(2, 2) + QPoint(5, 2));
    EXPECT_EQ(r.NoteHintWindow.get(), shown) << "not rebuilt within the cell";
    const auto hints = t.form->findChildren<QLabel*>(QStringLiteral("tabulon_hint"));
    ASSERT_EQ(hints.size(), 1);
    const QLabel* hint = hints[0];
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("a note"));
    EXPECT_EQ(hint->palette().color(QPalette::Window), QColor(253, 253, 223));
    EXPECT_LE(hint->width(), 1000);
    // 43 + 160 is the right edge of column 2 after two columns of 80 px, and 17 + 19 is the top of
    // row 2. The label is a child of the form but is placed in screen coordinates.
    EXPECT_EQ(hint->pos(), t.form->pnl_cell->mapToGlobal(QPoint(43 + 160, 17 + 19)))
        << "at the cell's top right corner";

    Move(t.form->pnl_cell, t.Mid(3, 3));
    EXPECT_EQ(r.NoteHintWindow, nullptr);
    EXPECT_EQ(r.NoteHintCol, -1);
    // The event loop has not run since the move, so the label must be deleted at once and not
    // later.
    EXPECT_TRUE(t.form->findChildren<QLabel*>(QStringLiteral("tabulon_hint")).isEmpty());
    // The hand belongs to the link's zone, not to the cell as a whole, so the mouse goes to that
    // zone.
    Move(t.form->pnl_cell, t.ZoneMid(5, 3, 3));
    EXPECT_EQ(t.form->pnl_cell->cursor().shape(), Qt::PointingHandCursor);
    Move(t.form->pnl_cell, t.Mid(1, 1));
    // The attribute is off when the panel's cursor was unset, which a plain arrow set by hand
    // would not achieve.
    EXPECT_FALSE(t.form->pnl_cell->testAttribute(Qt::WA_SetCursor));
}

// A note on a merged block whose master is scrolled away: the hint stands at
// the edge of the scrolled part, not above or left of the grid.
TEST(CellMouseTest, TheNoteHintOfAScrolledAwayMasterStaysAtTheScrolledPartsEdge) {
    struct Case {
        int col1, row1, col2, row2, leftCol, topRow;
        QPoint over, corner;
    };
    // In the first case row 5 is on top, and y = 22 is 5 px into it, on the block. The hint's x of
    // 283 is the right edge of the master's own column 3, not of the block. In the second case
    // column 4 is leftmost, so x stops at 43 while y keeps the top of row 2.
    const Case cases[] = {
        {3, 2, 4, 8, 1, 5, {213, 22}, {43 + 3 * 80, 17}},  // master row above TopRow
        {2, 2, 5, 3, 4, 1, {48, 40}, {43, 17 + 19}},       // master column left of LeftCol
    };
    for (const Case& c : cases) {
        ShownGrid t;
        t.itf().MergeCell(c.col1, c.row1, c.col2, c.row2);
        t.itf().SetCellNote(c.col1, c.row1, u"n");
        t.itf().put_LeftCol(c.leftCol);
        t.itf().put_TopRow(c.topRow);
        t.Paint();
        Move(t.form->pnl_cell, c.over);
        const auto hints = t.form->findChildren<QLabel*>(QStringLiteral("tabulon_hint"));
        ASSERT_EQ(hints.size(), 1) << c.col1;
        EXPECT_EQ(hints[0]->pos(), t.form->pnl_cell->mapToGlobal(c.corner)) << c.col1;
    }
}

// ---- The scrolling drag ----

TEST(CellMouseTest, ADragPastTheRightEdgeScrollsOnTheClocksPace) {
    ShownGrid t;
    TTabulon& r = t.report();
    QWidget* panel = t.form->pnl_cell;
    QTest::mousePress(panel, Qt::LeftButton, {}, t.Mid(2, 2));
    ASSERT_TRUE(r.CellDragging);
    // Past the right edge, in the outer half of the margin's first half.
    const QPoint beyond(panel->width() + 2, t.Mid(2, 2).y());
    t.SetCursor(panel, beyond);
    // The scrolling steps are timed by this fake clock, so the test decides exactly when the next
    // one is due.
    t.services.clock.now = 1000;
    QTest::mouseMove(panel, beyond);
    EXPECT_EQ(r.LeftCol, 1) << "the first step at once";
    EXPECT_EQ(r.SelectCol1, 1);
    t.services.clock.now += 79;
    // Real time passes here so that timers can fire, but the fake clock stands at 79 ms, one short
    // of the next step.
    QTest::qWait(120);
    EXPECT_EQ(r.LeftCol, 1) << "not before 80 ms of the clock";
    t.services.clock.now += 1;
    // The wait ends as soon as the column moves; 5 seconds is just the limit for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&r] { return r.LeftCol == 2; }, 5000)) << r.LeftCol;
    EXPECT_EQ(r.SelectCol1, 1) << "the input cell stays the anchor";
    QTest::mouseRelease(panel, Qt::LeftButton, {}, beyond);
    EXPECT_FALSE(r.CellDragging);
    // Far more than one step's time goes by after the release, so a drag still running would have
    // scrolled again.
    t.services.clock.now += 500;
    QTest::qWait(120);
    EXPECT_EQ(r.LeftCol, 2) << "the mouse-up ended it";
    EXPECT_TRUE(t.services.clock.waits.empty()) << "no nested event loop";
}

TEST(CellMouseTest, TheDragStepsFastPastTheMiddleOfTheMargin) {
    ShownGrid t;
    TTabulon& r = t.report();
    QWidget* panel = t.form->pnl_cell;
    QTest::mousePress(panel, Qt::LeftButton, {}, t.Mid(2, 2));
    // This point is measured from ClientWidth, not from the panel's width as in the slow drag
    // above.
    const QPoint far(r.ClientWidth - 2, t.Mid(2, 2).y());
    t.SetCursor(panel, far);
    QTest::mouseMove(panel, far);
    // The next step is due after 1 ms instead of 80.
    EXPECT_EQ(r.DragDueMs, t.services.clock.now + 1);
    t.services.clock.now += 1;
    EXPECT_TRUE(QTest::qWaitFor([&r] { return r.LeftCol == 2; }, 5000)) << r.LeftCol;
    QTest::mouseRelease(panel, Qt::LeftButton, {}, far);
}

TEST(CellMouseTest, ADragInsideStretchesTheSelectionFromTheInputCell) {
    ShownGrid t;
    TTabulon& r = t.report();
    QWidget* panel = t.form->pnl_cell;
    QTest::mousePress(panel, Qt::LeftButton, {}, t.Mid(3, 3));
    t.SetCursor(panel, t.Mid(1, 5));
    QTest::mouseMove(panel, t.Mid(1, 5));
    // The drag goes left and down from 3,3 to 1,5. The input cell stays at 2,2, and the corners
    // are put in order, giving columns 0 to 2 and rows 2 to 4.
    EXPECT_EQ(std::make_tuple(r.InputCol, r.InputRow, r.SelectCol1, r.SelectRow1, r.SelectCol2,
                              r.SelectRow2),
              std::make_tuple(2, 2, 0, 2, 2, 4));
    EXPECT_EQ(r.DragDueMs, -1) << "nothing to scroll: no timer";
    QTest::mouseRelease(panel, Qt::LeftButton, {}, t.Mid(1, 5));
}

// ---- Headers ----

TEST(HeaderMouseTest, AColumnClickSelectsItWithTheFirstPlainCellAsInputCell) {
    ShownGrid t;
    TTabulon& r = t.report();
    // Rows 1 and 2 of the column are merged, so its first plain cell is in row 3, which is 2 when
    // counted from 0.
    t.itf().MergeCell(2, 1, 2, 2);
    t.Take();
    // The header panel has no row header in it, so column 2 runs from 80 to 160 and its middle is
    // 120. The move sets the hover state that a real mouse would have left before the press.
    Move(t.form->pnl_top, QPoint(80 + 40, 5));
    QTest::mouseClick(t.form->pnl_top, Qt::LeftButton, {}, QPoint(80 + 40, 5));
    EXPECT_EQ(std::make_tuple(r.InputCol, r.InputRow, r.SelectCol1, r.SelectRow1, r.SelectCol2,
                              r.SelectRow2),
              std::make_tuple(1, 2, 1, 0, 1, r.RowCount - 1));
    EXPECT_TRUE(r.WholeColsSelected);
    // The selection runs over all 100 rows, while OnInputChange names the cell in row 3. In the
    // pole events the column comes first and the row is 0.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor", "OnPoleLDown(2,0)",
                                                  "OnInputChange(2,3)", "OnSelectChange(2,1,2,100)",
                                                  "ShowCellEditor", "OnPoleLUp(2,0)"}));
    // A right click in it keeps it.
    QTest::mouseClick(t.form->pnl_top, Qt::RightButton, {}, QPoint(80 + 40, 5));
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor", "OnPoleRDown(2,0)"}));
    // A row click.
    Move(t.form->pnl_left, QPoint(10, 19 * 4 + 9));
    QTest::mouseClick(t.form->pnl_left, Qt::LeftButton, {}, QPoint(10, 19 * 4 + 9));
    EXPECT_EQ(std::make_tuple(r.InputCol, r.InputRow, r.SelectCol1, r.SelectRow1, r.SelectCol2,
                              r.SelectRow2),
              std::make_tuple(0, 4, 0, 4, r.ColCount - 1, 4));
    EXPECT_TRUE(r.WholeRowsSelected);
    // Selecting a row whole also takes back the mark of the whole column selected before.
    EXPECT_FALSE(r.WholeColsSelected);
}

TEST(HeaderMouseTest, ARightClickOutsideTheSelectionSelectsThatColumnWhole) {
    ShownGrid t;
    TTabulon& r = t.report();
    QWidget* top = t.form->pnl_top;
    t.itf().MergeCell(4, 1, 5, 2);
    t.Select(2, 2);
    t.Take();
    QTest::mouseClick(top, Qt::RightButton, {}, QPoint(4 * 80 + 40, 5));  // column E
    // Column 5 alone would cut the block, so the selection grows to columns 3 and 4 in 0-based
    // numbers. A left click looks for a plain cell, but this click takes the block's master.
    EXPECT_EQ(std::make_tuple(r.InputCol, r.InputRow, r.SelectCol1, r.SelectRow1, r.SelectCol2,
                              r.SelectRow2),
              std::make_tuple(3, 0, 3, 0, 4, r.RowCount - 1))
        << "widened over the block; its master is the input cell";
    EXPECT_FALSE(r.WholeColsSelected) << "a right click leaves it";
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor", "OnInputChange(4,1)",
                                                  "OnSelectChange(4,1,5,100)",
                                                  "OnPoleRDown(5,0)"}));
    // Past the last column the selection stays and nothing is fired.
    ASSERT_EQ(t.itf().put_ColCount(5), platform::com::S_OK);
    t.Take();
    QTest::mouseClick(top, Qt::RightButton, {}, QPoint(5 * 80 + 20, 5));
    EXPECT_EQ(std::make_tuple(r.InputCol, r.SelectCol1, r.SelectCol2), std::make_tuple(3, 3, 4));
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"CommitCellEditor"}));
}

// The width is the start width plus the distance from the press: 80 + (x - 162). At x = 40 that is
// -42, which is held at 0, and at x = 100 it is 18.
TEST(HeaderMouseTest, ASeparatorDragResizesDownToZeroAndBack) {
    ShownGrid t;
    TTabulon& r = t.report();
    QWidget* top = t.form->pnl_top;
    Move(top, QPoint(160 + 2, 5));
    // The separator belongs to the column on its left, so x = 162 is the edge of column 2, index
    // 1. It is caught a few pixels off the line too.
    EXPECT_EQ(r.ColSeparatorHot, 1);
    EXPECT_EQ(top->cursor().shape(), Qt::SplitHCursor);
    t.SetCursor(top, QPoint(160 + 2, 5));
    QTest::mousePress(top, Qt::LeftButton, {}, QPoint(160 + 2, 5));
    ASSERT_TRUE(r.ColResizing);
    const auto hints = t.form->findChildren<QLabel*>(QStringLiteral("tabulon_hint"));
    ASSERT_EQ(hints.size(), 1);
    // The millimetres follow from 96 px to the inch: 80 * 25.4 / 96 = 21.17, shown as 21.2.
    EXPECT_EQ(hints[0]->text(), QStringLiteral("宽度：80像素  21.2毫米"));
    const QRect fixed = hints[0]->geometry();
    EXPECT_EQ(fixed.size(), QSize(150, 14));
    EXPECT_LE(QFontMetrics(hints[0]->font()).height() + 2 * hints[0]->margin(), fixed.height())
        << "the text's line is not cut by the box";
    QTest::mouseMove(top, QPoint(40, 5));
    EXPECT_EQ(r.ColPole.Sizes[1], 0) << "dragged past the column's start";
    // The cells to the right move while the drag is still going on, not just at its end.
    EXPECT_EQ(t.cell(3, 1).X, 80);
    QTest::mouseMove(top, QPoint(60, 5));
    EXPECT_EQ(r.ColPole.Sizes[1], 0) << "left of the column's start";
    QTest::mouseMove(top, QPoint(100, 5));
    EXPECT_EQ(r.ColPole.Sizes[1], 18)
        << "growing from 0 at the start (82: pressed 2 px right of the edge)";
    EXPECT_EQ(hints[0]->text(), QStringLiteral("宽度：18像素  4.8毫米"));
    // The box keeps its place and size while its text changes.
    EXPECT_EQ(hints[0]->geometry(), fixed);
    QTest::mouseMove(top, QPoint(106, 5));
    EXPECT_EQ(hints[0]->text(), QStringLiteral("宽度：24像素  6.4毫米")) << "6.35 rounded up";
    QTest::mouseMove(top, QPoint(100, 5));
    // Set just before the release, so it is the mouse-up that must mark the report as changed.
    r.Saved = true;
    QTest::mouseRelease(top, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_FALSE(r.ColResizing);
    EXPECT_FALSE(r.Saved);
    EXPECT_TRUE(t.form->findChildren<QLabel*>(QStringLiteral("tabulon_hint")).isEmpty());
    // Column 1 keeps its 80 px and column 2 ends at 18, so column 3 starts at 98.
    EXPECT_EQ(t.cell(3, 1).X, 98);
    EXPECT_EQ(t.cell(2, 1).Width, 18);
}

TEST(HeaderMouseTest, SelectedColumnsTakeTheDraggedWidthAtMouseUp) {
    ShownGrid t;
    TTabulon& r = t.report();
    QWidget* top = t.form->pnl_top;
    // The block covers one column outside the selection and two inside, so its width shows whether
    // merged cells are measured again.
    t.itf().MergeCell(1, 5, 3, 5);
    Move(top, QPoint(120, 5));
    QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(120, 5));
    // x = 120 is in column 2 and x = 280 in column 4, so the shift-click selects indexes 1 to 3.
    QTest::mouseClick(top, Qt::LeftButton, Qt::ShiftModifier, QPoint(280, 5));
    ASSERT_EQ(std::make_tuple(r.SelectCol1, r.SelectCol2), std::make_tuple(1, 3));
    Move(top, QPoint(160, 5));
    QTest::mousePress(top, Qt::LeftButton, {}, QPoint(160, 5));
    // 20 px to the right takes the dragged column from 80 to 100.
    QTest::mouseMove(top, QPoint(180, 5));
    EXPECT_EQ(r.ColPole.Sizes[2], 80) << "the others follow at mouse-up";
    QTest::mouseRelease(top, Qt::LeftButton, {}, QPoint(180, 5));
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(r.ColPole.Sizes[c], 100) << c;
    int x = 0;
    for (int c = 0; c < r.ColCount; ++c) {
        // Each column must start where the one before it ends, so x is the running sum of the
        // widths.
        EXPECT_EQ(r.Cells[c][0].X, x) << c;
        x += r.ColPole.Sizes[c];
    }
    EXPECT_EQ(t.cell(1, 5).Width, 80 + 100 + 100) << "the block over A..C";
}

TEST(HeaderMouseTest, ReadOnlyHeadersAndShiftGiveNoResizeCursor) {
    ShownGrid t;
    TTabulon& r = t.report();
    QWidget* top = t.form->pnl_top;
    // Shift stands for stretching the selection, so the separator under the mouse is not offered
    // for a drag.
    Move(top, QPoint(161, 5), Qt::ShiftModifier);
    EXPECT_EQ(r.ColSeparatorHot, -1);
    EXPECT_FALSE(top->testAttribute(Qt::WA_SetCursor));

    // With read-only headers a press on the separator is a normal header click: it selects and
    // does not resize.
    r.PoleReadOnly = true;
    Move(top, QPoint(160, 5));
    EXPECT_EQ(r.ColSeparatorHot, -1);
    QTest::mousePress(top, Qt::LeftButton, {}, QPoint(160, 5));
    QTest::mouseMove(top, QPoint(200, 5));
    QTest::mouseRelease(top, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_EQ(r.ColPole.Sizes[1], 80);
    EXPECT_TRUE(r.WholeColsSelected) << "the click selected";
    // The double click that would fit the column does nothing here either.
    DClick(top, QPoint(160, 5));
    EXPECT_EQ(r.ColPole.Sizes[1], 80);
}

TEST(HeaderMouseTest, DoubleClickOnASeparatorFitsThatColumnAlone) {
    ShownGrid t;
    TTabulon& r = t.report();
    QWidget* top = t.form->pnl_top;
    // 18 * 5 = 90 px of text is more than the default width of 80, so fitting must change the
    // column.
    t.itf().SetCellValue(2, 1, u"a rather long text");  // 18 characters of 5 px
    t.itf().SetCellValue(4, 1, u"another long text here");
    Move(top, QPoint(280, 5));
    // Column 4 also holds a long text and is selected, so it would change if the fit were applied
    // to the selection instead of the separator's column.
    QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(280, 5));  // column D selected whole
    Move(top, QPoint(160, 5));
    DClick(top, QPoint(160, 5));
    EXPECT_EQ(r.ColPole.Sizes[1], GetColBestWidth(r, 1));
    // Makes sure the comparison above did not pass with a width that never changed.
    EXPECT_NE(r.ColPole.Sizes[1], 80);
    EXPECT_EQ(r.ColPole.Sizes[3], 80) << "the selected column stays";
    EXPECT_FALSE(r.ColHeaderDblClicked);
}

TEST(HeaderMouseTest, AHeaderDragScrollsAndKeepsWholeColumns) {
    ShownGrid t;
    TTabulon& r = t.report();
    QWidget* top = t.form->pnl_top;
    Move(top, QPoint(120, 5));
    QTest::mousePress(top, Qt::LeftButton, {}, QPoint(120, 5));
    ASSERT_TRUE(r.ColHeaderDragging);
    const QPoint beyond(top->width() + 2,
                        5);  // past the scrolling area, in the margin's first half
    t.SetCursor(top, beyond);
    QTest::mouseMove(top, beyond);
    EXPECT_EQ(r.LeftCol, 1);
    // The rows stay at first to last although the mouse moves over the header, which is what keeps
    // the selection one of whole columns.
    EXPECT_EQ(std::make_tuple(r.SelectCol1, r.SelectRow1, r.SelectRow2),
              std::make_tuple(1, 0, r.RowCount - 1));
    // The first step came at once with the move, and the second is due 80 ms later.
    EXPECT_EQ(r.DragDueMs, t.services.clock.now + 80);
    t.services.clock.now += 80;
    EXPECT_TRUE(QTest::qWaitFor([&r] { return r.LeftCol == 2; }, 5000)) << r.LeftCol;
    t.Take();
    QTest::mouseRelease(top, Qt::LeftButton, {}, beyond);
    EXPECT_FALSE(r.ColHeaderDragging);
    // -1 means that no further step is planned.
    EXPECT_EQ(r.DragDueMs, -1);
    // The release is beyond the right edge, but the event still names column 2, where the drag
    // began. The editor is shown before it.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"ShowCellEditor", "OnPoleLUp(2,0)"}));
    EXPECT_TRUE(r.WholeColsSelected);
}

TEST(HeaderMouseTest, TheCornerSelectsAll) {
    ShownGrid t;
    TTabulon& r = t.report();
    t.itf().SetFrozenCol(1, 2);
    t.Take();
    QTest::mouseClick(t.form->pnl_select, Qt::LeftButton);
    // The input cell goes to FrozenColStart, while the selection itself starts at column 0.
    EXPECT_EQ(std::make_tuple(r.InputCol, r.InputRow, r.SelectCol1, r.SelectRow1, r.SelectCol2,
                              r.SelectRow2),
              std::make_tuple(r.FrozenColStart, 0, 0, 0, r.ColCount - 1, r.RowCount - 1));
    EXPECT_TRUE(r.WholeColsSelected && r.WholeRowsSelected);
    // Ctrl+A does the same.
    t.Select(3, 3);
    // The click on one cell must first clear the marks, or the checks after Ctrl+A would pass on
    // the old state.
    ASSERT_FALSE(r.WholeColsSelected);
    solwick::testing::SendKey(t.form, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(std::make_tuple(r.SelectCol1, r.SelectCol2, r.SelectRow2),
              std::make_tuple(0, r.ColCount - 1, r.RowCount - 1));
    EXPECT_TRUE(r.WholeColsSelected && r.WholeRowsSelected);
}

}  // namespace
}  // namespace tabulon
