// Report files and report strings through the interface: saving, opening,
// the version check, compression, the view after a load, failures.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <fstream>
#include <random>
#include <tuple>

#include "report/io/report_stream.h"
#include "report/io/stream/report_text.h"
#include "stream_fixtures.h"

namespace tabulon {
namespace {

using namespace platform::com;
using namespace tabulon::testing;

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

struct Files : ::testing::Test {
    QTemporaryDir dir;
    StreamControl t{4, 5};
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();
    std::string Path(const char* name) { return dir.filePath(name).toStdString(); }
    std::u16string Wide(const char* name) { return dir.filePath(name).toStdU16String(); }
    std::string marked;
    // A marked report: a value, an input cell and a selection, unsaved.
    void Mark() {
        r.Cells[0][0].Value = "mark";
        r.InputCol = r.InputRow = 1;
        r.SelectCol1 = r.SelectRow1 = r.SelectCol2 = r.SelectRow2 = 1;
        r.Saved = false;
        marked = DumpReport(r);
        t.Take();
    }
    // The report as marked, its input cell, selection and Saved too.
    bool Marked() {
        return DumpReport(r) == marked && r.Marks() == TTabulon::TCellMarks{1, 1, 1, 1, 1, 1} &&
               !r.Saved;
    }
};

TEST_F(Files, ASavedReportOpensAsItWasWithTheViewReset) {
    MakeRichReport(t);
    const std::string dump = DumpReport(r);
    r.Saved = false;
    ASSERT_EQ(itf.SaveReport(Wide("a.tab")), S_OK);
    EXPECT_TRUE(r.Saved);
    EXPECT_EQ(ReadFile(Path("a.tab")), WriteReportStream(r));
    StreamControl u;
    u.report().InputCol = u.report().InputRow = 2;
    u.report().SelectCol1 = u.report().SelectRow1 = u.report().SelectCol2 = 2;
    u.report().SelectRow2 = 3;
    u.report().Saved = false;
    u.Take();
    ASSERT_EQ(u.itf().OpenReport(Wide("a.tab")), S_OK);
    TTabulon& l = u.report();
    EXPECT_EQ(DumpReport(l), dump);
    EXPECT_TRUE(l.Saved);
    EXPECT_EQ(u.Take(),
              (std::vector<std::string>{"OnInputChange(0,0)", "OnSelectChange(0,0,0,0)"}));
    // Frozen columns 1..2: the view starts after them.
    EXPECT_EQ(l.LeftCol, 2);
    EXPECT_EQ(l.HorzBar.Position, 3);
    EXPECT_EQ(l.TopRow, 2);
    EXPECT_EQ(l.VertBar.Position, 3);
    EXPECT_TRUE(l.HorzBar.Bound && l.VertBar.Bound);
    EXPECT_GT(l.VisibleColCount, 0);
    EXPECT_EQ(l.SizeHandles.size(), 8u);
    // The charts stand at their places: after the headers and the frozen
    // columns (rows), less what the view scrolled past.
    const TChartObject* line = ChartObject(l.Charts[0]);
    const std::vector<int>&cols = l.ColPole.Sizes, &rows = l.RowPole.Sizes;
    EXPECT_EQ(line->PanelLeft,
              l.PoleWidth + l.Charts[0].Left + cols[0] + cols[1] - (cols[0] + cols[1]));
    EXPECT_EQ(line->PanelTop, l.PoleHeight + l.Charts[0].Top + rows[1] - (rows[0] + rows[1]));
    EXPECT_FALSE(l.PageWidths.empty());
}

// A missing file is nothing. A file that is no report (one of 0 to 9
// bytes, one too short for its version, random bytes, a version that is no
// version), a folder, and a version the control cannot read fail, say which
// file and why, and leave the report and its edits as they were.
TEST_F(Files, OpenReportFailsForWhatIsNoReportAndKeepsTheReport) {
    Mark();
    ASSERT_EQ(itf.OpenReport(Wide("missing.tab")), S_OK);
    EXPECT_TRUE(t.Take().empty());
    const std::string stream = WriteReportStream(r);
    std::string noise(64, '\0');
    std::mt19937 rng(5);
    for (char& c : noise) c = static_cast<char>(rng());
    noise[0] = 'x';
    auto shortFile = [](int bytes) {
        return "文件过短（" + std::to_string(bytes) + " 字节），不是完整的报表文件";
    };
    const std::pair<std::string, std::string> cases[] = {
        {"", shortFile(0)},
        {"TABUL", shortFile(5)},
        {stream.substr(0, 9), shortFile(9)},
        {std::string("TABULON\x10\x07"
                     "2.5",
                     12),
         shortFile(12)},
        {noise, "不是报表文件：开头不是“TABULON”"},
        {"TABULON\x11" + stream.substr(8), "不是报表文件：没有版本记录"},
        {stream.substr(0, 9) + "\x93\xFF.5.0.0" + stream.substr(16), "版本号已损坏"},
    };
    for (const auto& [bytes, cause] : cases) {
        SCOPED_TRACE(cause);
        WriteFile(Path("f.tab"), bytes);
        const std::string message =
            "控件错误，不能打开文件：" + Path("f.tab") + "（" + cause + "）";
        EXPECT_EQ(itf.OpenReport(Wide("f.tab")), E_FAIL);
        EXPECT_EQ(t.Take(), std::vector<std::string>{"OnError(" + message + ")"});
        EXPECT_EQ(Utf16ToUtf8(t.control->LastErrorText()), message);
        EXPECT_TRUE(Marked());
    }
    EXPECT_EQ(itf.OpenReport(dir.path().toStdU16String()), E_FAIL);
    EXPECT_EQ(t.Take(), std::vector<std::string>{"OnError(控件错误，不能打开文件：" +
                                                 dir.path().toStdString() + "（这是文件夹）)"});
    EXPECT_TRUE(Marked());
    std::string newer = stream;
    for (const char* version : {"2.6.0.0", "1.9.0.0"}) {
        newer.replace(9, 7, version);
        WriteFile(Path("v.tab"), newer);
        EXPECT_EQ(itf.OpenReport(Wide("v.tab")), E_FAIL);
        EXPECT_EQ(t.Take(), std::vector<std::string>{std::string("OnError(控件错误，需要控件版本") +
                                                     version + "：" + Path("v.tab") + ")"});
        EXPECT_TRUE(Marked());
    }
}

// What the system says of a file it cannot read is said in Chinese too.
TEST_F(Files, OpenReportGivesTheSystemsReasonInChinese) {
    Mark();
    const std::string tooLong = Path((std::string(300, 'x') + ".tab").c_str());
    EXPECT_EQ(itf.OpenReport(Utf8ToUtf16(tooLong)), E_FAIL);
    EXPECT_EQ(t.Take(), std::vector<std::string>{"OnError(控件错误，不能打开文件：" + tooLong +
                                                 "（无法读取：文件名过长）)"});
    EXPECT_TRUE(Marked());
}

// A damaged or too large stream fails, naming the file and the damage, and
// the open report stays as it was: its edits, input cell, selection and
// Saved, an editor open in it, its charts, its strips' sizes. A good file
// opens after.
TEST_F(Files, ADamagedOrTooLargeFileFailsAndKeepsTheReport) {
    MakeRichReport(t);
    const std::string stream = WriteReportStream(r);
    const std::string opened = "OnError(控件错误，不能打开文件：" + Path("bad.tab") + "（";
    std::string wide = stream;  // its row header 99 pixels wide
    const std::string strip = FromHex("02 00 00 00 32 00 00 00 14");
    ASSERT_NE(wide.find(strip), std::string::npos);
    wide.replace(wide.find(strip), strip.size(), FromHex("02 00 00 00 63 00 00 00 14"));
    const std::pair<std::string, std::string> cases[] = {
        // Cut with its end byte, it is damaged where the first block breaks off.
        {stream.substr(0, 40) + "\xFF", "第 21 字节处的数据已损坏"},
        {stream.substr(0, 40), "数据不完整：最后一个字节不是结束标记"},
        // Cut inside its chart, after its settings and cells were read.
        {wide.substr(0, wide.size() - 30) + "\xFF", "第 "},
    };
    for (const auto& [bytes, cause] : cases) {
        SCOPED_TRACE(cause);
        WriteFile(Path("bad.tab"), bytes);
        Mark();
        r.Editing = true;
        const TChartObject* chart = ChartObject(r.Charts.at(0));
        EXPECT_EQ(itf.OpenReport(Wide("bad.tab")), E_FAIL);
        const std::vector<std::string> events = t.Take();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].rfind(opened + cause, 0), 0u) << events[0];
        EXPECT_TRUE(Marked());
        EXPECT_TRUE(r.Editing);
        r.Editing = false;
        EXPECT_EQ(ChartObject(r.Charts.at(0)), chart);
        EXPECT_EQ(r.PoleWidth, 50);
    }
    // A whole stream past the limit reads as damaged.
    WriteFile(Path("bad.tab"), stream);
    Mark();
    r.MaxStreamBytes = stream.size() - 1;
    EXPECT_EQ(itf.OpenReport(Wide("bad.tab")), E_FAIL);
    EXPECT_EQ(t.Take(),
              (std::vector<std::string>{opened + "文件有 " + std::to_string(stream.size()) +
                                        " 字节，超过报表的上限 " +
                                        std::to_string(stream.size() - 1) + " 字节）)"}));
    EXPECT_TRUE(Marked());
    r.MaxStreamBytes = stream.size();
    ASSERT_EQ(itf.OpenReport(Wide("bad.tab")), S_OK);
    EXPECT_EQ(r.Cells[0][0].Value, "block");
    EXPECT_TRUE(r.Saved);
}

// A save that writes nothing fails, says which file and the system's
// reason, and keeps the old file and Saved. (Tests run as root: a folder
// marked read-only would be written.)
TEST_F(Files, ASaveThatWritesNothingFailsNamingTheFileAndWhy) {
    WriteFile(Path("old.tab"), "old");
    ASSERT_EQ(chmod(Path("old.tab").c_str(), 0444), 0);
    WriteFile(Path("plain"), "plain");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const std::pair<std::string, std::string> cases[] = {
        {Path("old.tab"), "文件被标记为只读"},
        {Path("no/such/folder.tab"), "没有那个文件或目录"},
        {Path("folder"), "是一个目录"},
        {Path("plain/x.tab"), "不是目录"},
        {"", "没有给出文件名"},
    };
    for (const auto& [target, reason] : cases)
        for (bool saved : {true, false}) {
            SCOPED_TRACE(target);
            r.Saved = saved;
            t.Take();
            const std::string message = "控件错误，不能保存文件" +
                                        (target.empty() ? "" : "：" + target) + "（" + reason +
                                        "）";
            EXPECT_EQ(itf.SaveReport(Utf8ToUtf16(target)), E_FAIL);
            EXPECT_EQ(r.Saved, saved);
            EXPECT_EQ(t.Take(), std::vector<std::string>{"OnError(" + message + ")"});
            EXPECT_EQ(Utf16ToUtf8(t.control->LastErrorText()), message);
        }
    // A disk that fills: writes past a file size limit fail as they would.
    ASSERT_EQ(chmod(Path("old.tab").c_str(), 0644), 0);
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const HRESULT full = itf.SaveReport(Wide("old.tab"));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(full, E_FAIL);
    EXPECT_EQ(t.Take(), std::vector<std::string>{"OnError(控件错误，不能保存文件：" +
                                                 Path("old.tab") + "（文件过大）)"});
    EXPECT_EQ(ReadFile(Path("old.tab")), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(),
              "old.tab plain");
}

// What the readers would refuse as too large (MaxStreamBytes, 256 MiB) is
// not written: not as a file, a string or a copy on the clipboard.
TEST_F(Files, AReportLargerThanItsReadersTakeIsNeitherSavedNorCopied) {
    EXPECT_EQ(r.MaxStreamBytes, size_t(256) << 20);
    itf.SetCellValue(1, 1, u"x");
    t.Add(2, 2, u"C", 40, 30);
    r.SelectedChart.clear();
    const size_t size = WriteReportStream(r).size();
    WriteFile(Path("old.tab"), "old");
    r.MaxStreamBytes = size - 1;
    for (bool saved : {true, false}) {
        r.Saved = saved;
        t.Take();
        EXPECT_EQ(itf.SaveReport(Wide("old.tab")), E_FAIL);
        EXPECT_EQ(r.Saved, saved);
        const std::vector<std::string> e = t.Take();
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].rfind("OnError(控件错误，不能保存文件：" + Path("old.tab") + "（报表有 ", 0),
                  0u)
            << e[0];
    }
    EXPECT_EQ(ReadFile(Path("old.tab")), "old");
    std::u16string value = u"kept";
    for (bool compression : {false, true}) {
        ASSERT_EQ(itf.SaveString(compression, value), S_OK);
        EXPECT_EQ(value, u"");
        EXPECT_EQ(t.Take(), std::vector<std::string>{"OnError(控件错误，不能保存报表字符串)"});
    }
    // A range or chart whose stream is past the cap stays off the
    // clipboard, and a cut cuts nothing.
    t.services.clipboard.content = {{"text", "before"}};
    r.MaxStreamBytes = 10;
    EXPECT_EQ(itf.CopyCell(1, 1, 4, 5), E_INVALIDARG);
    EXPECT_EQ(itf.CutCell(1, 1, 4, 5), E_INVALIDARG);
    EXPECT_EQ(itf.CopyObject(u"C"), E_INVALIDARG);
    EXPECT_EQ(itf.CutObject(u"C"), E_INVALIDARG);
    EXPECT_EQ(t.services.clipboard.content,
              (std::vector<std::pair<std::string, std::string>>{{"text", "before"}}));
    EXPECT_EQ(r.Cells[0][0].Value, "x");
    EXPECT_EQ(r.Charts.size(), 1u);
    // At the cap everything goes, and comes back.
    r.MaxStreamBytes = size;
    ASSERT_EQ(itf.SaveReport(Wide("old.tab")), S_OK);
    ASSERT_EQ(itf.SaveString(true, value), S_OK);
    StreamControl u;
    u.report().MaxStreamBytes = size;
    ASSERT_EQ(u.itf().OpenString(value, true), S_OK);
    EXPECT_EQ(DumpReport(u.report()), DumpReport(r));
}

namespace {

// Random settings within what each member takes, for the property test.
struct Randomly {
    std::mt19937 rng;
    int64_t Int(int64_t lo, int64_t hi) {
        // The bounds themselves come up often.
        const int64_t v = std::uniform_int_distribution<int64_t>(lo, hi)(rng);
        const int edge = std::uniform_int_distribution<int>(0, 5)(rng);
        return edge == 0 ? lo : edge == 1 ? hi : v;
    }
    bool Flag() { return Int(0, 1) == 1; }
    std::u16string Char() {
        static const std::u16string kChars = u"aZ09 <&>\"'#;,.:-+中文表格报告页号";
        return std::u16string(1, kChars[size_t(Int(0, int64_t(kChars.size()) - 1))]);
    }
    // A text of at most `bytes` bytes in GBK: letters, signs, Chinese, line
    // breaks.
    std::u16string Text(size_t bytes) {
        std::u16string s;
        size_t used = 0;
        for (int64_t n = Int(0, 12); n > 0; --n) {
            if (Int(0, 9) == 0 && used + 2 <= bytes) {
                s += u"\r\n";
                used += 2;
                continue;
            }
            const std::u16string c = Char();
            const size_t width = c[0] < 0x80 ? 1 : 2;
            if (used + width > bytes) break;
            s += c;
            used += width;
        }
        return s;
    }
    // For a text the report stream keeps in at most `bytes` bytes: now and
    // then one of about that length, as often past it as not.
    std::u16string Long(size_t bytes) {
        if (Int(0, 3) != 0) return Text(bytes);
        std::u16string s;
        for (size_t used = 0, want = size_t(Int(int64_t(bytes) - 4, int64_t(bytes) + 4));
             used < want;) {
            s += Char();
            used += s.back() < 0x80 ? 1 : 2;
        }
        return s;
    }
};

// A member given a text of `bytes` bytes at most takes it, and refuses a
// longer one, which the report stream would cut.
void ExpectKeptOrRefused(HRESULT hr, const std::u16string& text, size_t bytes) {
    EXPECT_EQ(hr, WideToGbk(text).size() <= bytes ? S_OK : E_INVALIDARG) << Utf16ToUtf8(text);
}
// Likewise a number within `lo` .. `hi`.
void ExpectKeptOrRefused(HRESULT hr, int64_t value, int64_t lo, int64_t hi) {
    EXPECT_EQ(hr, value >= lo && value <= hi ? S_OK : E_INVALIDARG) << value;
}

// The first line in which two dumps differ, both forms of it.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    for (;;) {
        std::string p, q;
        const bool more = static_cast<bool>(std::getline(x, p));
        if (static_cast<bool>(std::getline(y, q)) != more) return "a dump ends early";
        if (!more) return "";
        if (p != q) return "[" + p + "] against [" + q + "]";
    }
}

// Sets every report setting and some cells through the members, each
// within the values the member takes; texts and numbers the report stream
// keeps in few bytes also past them, which the member refuses.
void BuildRandomReport(StreamControl& t, Randomly& pick) {
    ITabulon& m = t.itf();
    TTabulon& r = t.report();
    auto text = [&](size_t bytes, const std::function<HRESULT(const std::u16string&)>& put) {
        const std::u16string value = pick.Long(bytes);
        ExpectKeptOrRefused(put(value), value, bytes);
    };
    auto number = [&](int64_t lo, int64_t hi, const std::function<HRESULT(int32_t)>& put) {
        const int64_t value = pick.Int(lo - 1, hi + 1);
        ExpectKeptOrRefused(put(int32_t(value)), value, lo, hi);
    };
    const int cols = int(pick.Int(1, 8)), rows = int(pick.Int(1, 10));
    ASSERT_EQ(m.NewReport(cols, rows), S_OK);
    m.put_ExecuteScript(false);
    // Print settings.
    m.put_PrinterIndex(int32_t(pick.Int(0, 1)));
    m.put_PaperSize(std::array{9, 1, 256, 11, 8}[size_t(pick.Int(0, 4))]);
    m.put_PageWidth(int32_t(pick.Int(0, INT32_MAX)));
    m.put_PageHeight(int32_t(pick.Int(0, INT32_MAX)));
    m.put_PrintOrientation(pick.Flag());
    m.put_PrintCopies(int32_t(pick.Int(1, 65535)));
    for (auto put : {&ITabulon::put_LeftMargin, &ITabulon::put_TopMargin,
                     &ITabulon::put_RightMargin, &ITabulon::put_BottomMargin,
                     &ITabulon::put_HeaderMargin, &ITabulon::put_FooterMargin})
        (m.*put)(int32_t(pick.Int(0, INT32_MAX)));
    m.put_PrintBorders(pick.Flag());
    m.put_PrintBackColor(pick.Flag());
    text(255, [&](auto& v) { return m.put_PageFontName(v); });
    m.put_PageFontSize(int32_t(pick.Int(1, kMaxFontSize)));
    m.put_PageFontColor(int32_t(pick.Int(0, 0xFFFFFF)));
    m.put_PageFontStyleBold(pick.Flag());
    m.put_PageFontStyleItalic(pick.Flag());
    for (auto put : {&ITabulon::put_PageHeaderLeftText, &ITabulon::put_PageHeaderCenterText,
                     &ITabulon::put_PageHeaderRightText, &ITabulon::put_PageFooterLeftText,
                     &ITabulon::put_PageFooterCenterText, &ITabulon::put_PageFooterRightText})
        (m.*put)(pick.Text(200));
    m.put_LeftColCount(int32_t(pick.Int(0, cols)));
    m.put_RightColCount(int32_t(pick.Int(0, cols)));
    m.put_TopRowCount(int32_t(pick.Int(0, rows)));
    m.put_BottomRowCount(int32_t(pick.Int(0, rows)));
    m.put_PrintZoom(int32_t(pick.Int(1, kMaxPrintZoom)));
    text(255, [&](auto& v) { return m.put_PrintArea(v); });
    m.put_PrintOrder(pick.Flag());
    m.put_PaperSource(int32_t(pick.Int(0, INT32_MAX)));
    // The grid's settings.
    m.put_PoleWidth(int32_t(pick.Int(0, kMaxColumnWidth)));
    m.put_PoleHeight(int32_t(pick.Int(0, kMaxColumnWidth)));
    m.put_RightWidth(int32_t(pick.Int(0, kMaxColumnWidth)));
    m.put_BottomHeight(int32_t(pick.Int(0, kMaxColumnWidth)));
    m.put_EnterTo(int32_t(pick.Int(0, 3)));
    text(255, [&](auto& v) { return m.put_FontName(v); });
    m.put_FontSize(int32_t(pick.Int(1, kMaxFontSize)));
    m.put_CellWidth(int32_t(pick.Int(0, kMaxColumnWidth)));
    m.put_CellHeight(int32_t(pick.Int(0, kMaxRowHeight)));
    m.SetFrozenCol(int32_t(pick.Int(0, cols - 1)), int32_t(pick.Int(0, cols - 1)));
    m.SetFrozenRow(int32_t(pick.Int(0, rows - 1)), int32_t(pick.Int(0, rows - 1)));
    for (int k = int(pick.Int(0, 3)); k > 0; --k) {
        m.SetColPageBreak(int32_t(pick.Int(1, cols)), true);
        m.SetRowPageBreak(int32_t(pick.Int(1, rows)), true);
    }
    // (A title set empty reads back as its default, as the stream defines.)
    for (int c = 1; c <= cols; ++c) {
        m.SetColWidth(c, int32_t(pick.Int(0, kMaxColumnWidth / cols)));
        if (pick.Flag()) text(254, [&](auto& v) { return m.SetPoleText(0, c, u"t" + v); });
    }
    for (int w = 1; w <= rows; ++w) {
        m.SetRowHeight(w, int32_t(pick.Int(0, kMaxRowHeight)));
        if (pick.Flag()) text(254, [&](auto& v) { return m.SetPoleText(1, w, u"t" + v); });
    }
    // Cells.
    for (int k = int(pick.Int(0, 2 * cols)); k > 0; --k) {
        const int32_t c = int32_t(pick.Int(1, cols)), w = int32_t(pick.Int(1, rows));
        switch (pick.Int(0, 6)) {
            case 1: m.SetDropCell(c, w, pick.Text(100)); break;
            case 2: m.SetButtonCell(c, w, pick.Text(50), pick.Text(100)); break;
            case 3: m.SetCheckCell(c, w, pick.Text(50)); break;
            case 4: m.SetDateCell(c, w); break;
            case 5: m.SetLinkCell(c, w, pick.Text(50), pick.Text(100)); break;
            default: break;
        }
        m.SetCellValue(c, w, pick.Text(300));
        text(255, [&](auto& v) { return m.SetCellFontName(c, w, v); });
        m.SetCellFontSize(c, w, int32_t(pick.Int(1, kMaxFontSize)));
        m.SetCellFontColor(c, w, int32_t(pick.Int(0, 0xFFFFFF)));
        m.SetCellFontStyle(c, w, int32_t(pick.Int(0, 3)), pick.Flag());
        m.SetCellBackColor(c, w, int32_t(pick.Int(0, 0xFFFFFF)));
        m.SetCellHAlignment(c, w, int32_t(pick.Int(0, 2)));
        m.SetCellVAlignment(c, w, int32_t(pick.Int(0, 2)));
        m.SetCellMultiline(c, w, pick.Flag());
        m.SetCellReadOnly(c, w, pick.Flag());
        // (A style is kept with a width, as the stream defines.)
        const int32_t border = int32_t(pick.Int(0, 255));
        m.SetCellBorder(c, w, int32_t(pick.Int(0, 6)), border, border ? int32_t(pick.Int(0, 4)) : 0);
        // (A pattern is kept with a format type, as the stream defines.)
        const int32_t format = int32_t(pick.Int(0, 4));
        m.SetCellFormat(c, w, format, format ? pick.Text(40) : u"");
        text(255, [&](auto& v) { return m.SetCellAlias(c, w, v); });
        m.SetCellNote(c, w, pick.Text(100));
        m.SetCellTextLength(c, w, int32_t(pick.Int(0, INT32_MAX)));
        m.SetCellCharCase(c, w, int32_t(pick.Int(0, 2)));
        m.SetCellControl(c, w, int32_t(pick.Int(0, 6)));
        m.SetCellPrintHide(c, w, pick.Flag());
        m.SetCellNextPos(c, w, int32_t(pick.Int(0, INT32_MAX)), int32_t(pick.Int(0, INT32_MAX)));
        const int32_t data = int32_t(pick.Int(0, 255));
        m.SetCellAppendDataLength(c, w, data);
        if (data > 0) m.SetCellAppendData(c, w, int32_t(pick.Int(0, data - 1)), pick.Text(100));
        m.SetCellExpression(c, w, pick.Text(100));
        m.SetCellScript(c, w, int32_t(pick.Int(0, 1)), pick.Text(300));
    }
    if (cols > 1 && rows > 1 && pick.Flag()) m.MergeCell(1, 1, 2, 2);
    m.put_SeparatorLine(pick.Flag());
    m.put_GridLine(pick.Flag());
    m.put_DisplayZero(pick.Flag());
    m.put_PoleReadOnly(pick.Flag());
    m.put_CellReadOnly(pick.Flag());
    m.put_MoveChart(pick.Flag());
    m.put_UpdateChart(pick.Flag());
    m.put_ExecuteScript(pick.Flag());
    // The database definition.
    m.put_ConnectionString(pick.Text(100));
    m.put_QueryFrom(pick.Text(100));
    m.put_QueryWhere(pick.Text(100));
    m.put_QueryHaving(pick.Text(100));
    m.put_ReportType(int32_t(pick.Int(0, 2)));
    number(0, kMaxGroupType, [&](int32_t v) { return m.put_GroupType(v); });
    m.put_GroupPageBreak(pick.Flag());
    number(0, 0xFFFFFF, [&](int32_t v) { return m.put_AlternatingColor(v); });
    if (pick.Int(0, 5) == 0) {
        EXPECT_EQ(m.put_AlternatingColor(int32_t(0x80000018)), E_INVALIDARG);  // a system colour
    }
    m.put_ColTotal(pick.Flag());
    m.put_RowTotal(pick.Flag());
    number(0, kMaxReportOrigin, [&](int32_t v) { return m.put_ReportLeft(v); });
    number(0, kMaxReportOrigin, [&](int32_t v) { return m.put_ReportTop(v); });
    for (int k = int(pick.Int(0, 3)); k > 0; --k) {
        const int64_t column = pick.Int(0, kMaxFieldColumn + 1),
                      level = pick.Int(0, kMaxGroupLevel + 1);
        const std::u16string attribute =
            Utf8ToUtf16(std::to_string(column) + "," + std::to_string(pick.Int(0, 1)) + "," +
                        std::to_string(pick.Int(0, 1)) + "," + std::to_string(level) + "," +
                        std::to_string(pick.Int(0, 1)));
        const std::u16string name = pick.Int(0, 2) ? u"sum(" + pick.Text(20) + u")" : pick.Text(20);
        const bool fits = column <= kMaxFieldColumn && level <= kMaxGroupLevel;
        EXPECT_EQ(m.AddField(name, attribute, int32_t(pick.Int(-1, 3))),
                  name.empty() || fits ? S_OK : E_INVALIDARG);
        m.AddFieldOrder(pick.Text(20), pick.Flag(), int32_t(pick.Int(-1, 3)));
        text(255, [&](auto& alias) {
            const std::u16string field = u"f" + pick.Text(20);
            return alias.empty() ? m.AddFieldCell(u"a", field, int32_t(pick.Int(-1, 3)))
                                 : m.AddFieldCell(alias, field, int32_t(pick.Int(-1, 3)));
        });
    }
    EXPECT_EQ(r.ColCount, cols);
}

}  // namespace

TEST_F(Files, ReportsBuiltThroughTheMembersOpenAsTheySaved) {
    Randomly pick{std::mt19937(45)};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        StreamControl a;
        BuildRandomReport(a, pick);
        if (HasFatalFailure()) return;
        a.Take();
        const std::string dump = DumpReport(a.report());
        const std::u16string file = Wide(("r" + std::to_string(round) + ".tab").c_str());
        ASSERT_EQ(a.itf().SaveReport(file), S_OK);
        std::u16string plain, packed;
        ASSERT_EQ(a.itf().SaveString(false, plain), S_OK);
        ASSERT_EQ(a.itf().SaveString(true, packed), S_OK);
        EXPECT_TRUE(a.Take().empty());
        for (int form = 0; form < 3; ++form) {
            StreamControl b;
            b.Take();
            const HRESULT opened = form == 0   ? b.itf().OpenReport(file)
                                   : form == 1 ? b.itf().OpenString(plain, false)
                                               : b.itf().OpenString(packed, true);
            ASSERT_EQ(opened, S_OK);
            EXPECT_TRUE(b.Take().empty()) << form;
            EXPECT_EQ(FirstDifference(DumpReport(b.report()), dump), "") << form;
        }
    }
}

// Every member that sets a text the report stream keeps with a one-byte
// length takes 255 bytes and refuses 256 with E_INVALIDARG and a text,
// changing nothing, where the stream would cut it on save.
TEST_F(Files, TextsTheStreamWouldCutAreRefused) {
    using Member = std::function<HRESULT(ITabulon&, const std::u16string&)>;
    std::u16string made;
    const struct {
        const char* what;
        Member put;
    } cases[] = {
        {"PrintArea", [](ITabulon& m, auto& v) { return m.put_PrintArea(v); }},
        {"FontName", [](ITabulon& m, auto& v) { return m.put_FontName(v); }},
        {"PageFontName", [](ITabulon& m, auto& v) { return m.put_PageFontName(v); }},
        {"SetCellFontName", [](ITabulon& m, auto& v) { return m.SetCellFontName(1, 1, v); }},
        {"SetCellAlias", [](ITabulon& m, auto& v) { return m.SetCellAlias(1, 1, v); }},
        {"SetCellIme", [](ITabulon& m, auto& v) { return m.SetCellIme(2, 2, v); }},
        {"SetPoleText", [](ITabulon& m, auto& v) { return m.SetPoleText(0, 1, v); }},
        {"SetPoleText rows", [](ITabulon& m, auto& v) { return m.SetPoleText(1, 2, v); }},
        {"AddFieldCell", [](ITabulon& m, auto& v) { return m.AddFieldCell(v, u"f", 0); }},
        {"AddObjectChart name",
         [&](ITabulon& m, auto& v) {
             return m.AddObjectChart(1, 1, v, 40, 30, u"", u"", u"", made);
         }},
        {"AddObjectChart texts",
         [&](ITabulon& m, auto& v) {
             return m.AddObjectChart(1, 1, u"D", 40, 30, v, u"h", u"v", made);
         }},
        {"ChangeObjectChart",
         [](ITabulon& m, auto& v) { return m.ChangeObjectChart(u"C", 0, 0, u"t", v, u"v"); }},
    };
    const std::u16string kept = std::u16string(127, u'表') + u"a", cut = std::u16string(128, u'表');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StreamControl a;
        a.Add(2, 2, u"C", 40, 30);
        a.Take();
        const std::string before = DumpReport(a.report());
        EXPECT_EQ(c.put(a.itf(), cut), E_INVALIDARG);
        EXPECT_FALSE(a.control->LastErrorText().empty());
        EXPECT_EQ(FirstDifference(DumpReport(a.report()), before), "");
        ASSERT_EQ(c.put(a.itf(), kept), S_OK);
        const std::string dump = DumpReport(a.report());
        EXPECT_NE(dump, before);
        std::u16string saved;
        ASSERT_EQ(a.itf().SaveString(false, saved), S_OK);
        StreamControl b;
        ASSERT_EQ(b.itf().OpenString(saved, false), S_OK);
        EXPECT_EQ(FirstDifference(DumpReport(b.report()), dump), "");
    }
}

// ---- Strings ----

TEST_F(Files, AReportStringIsFramedWithDashesForItsLineBreaks) {
    std::u16string s;
    ASSERT_EQ(itf.SaveString(false, s), S_OK);
    const std::string text = Utf16ToUtf8(s);
    EXPECT_EQ(text.rfind("TABULON2.5.0.0#", 0), 0u);
    EXPECT_EQ(text.back(), '#');
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    // A break after every 76 characters of base64.
    const std::string payload = text.substr(15, text.size() - 16);
    for (size_t at = 76; at < payload.size(); at += 78)
        EXPECT_EQ(payload.substr(at, 2), "--") << at;
}

TEST_F(Files, PythonsZlibAndBase64ReadACompressedStringAsTheFile) {
    MakeRichReport(t);
    ASSERT_EQ(itf.SaveReport(Wide("r.tab")), S_OK);
    std::u16string s;
    ASSERT_EQ(itf.SaveString(true, s), S_OK);
    WriteFile(Path("r.txt"), Utf16ToUtf8(s));
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c",
                  "import sys,zlib,base64;t=open(sys.argv[1]).read();p=t[t.index('#')+1:-1];"
                  "sys.stdout.buffer.write(zlib.decompress(base64.b64decode(p.replace('-',''))))",
                  QString::fromStdString(Path("r.txt"))});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QByteArray out = python.readAllStandardOutput();
    EXPECT_EQ(std::string(out.constData(), size_t(out.size())), ReadFile(Path("r.tab")));
}

TEST_F(Files, OpenStringTakesThePrefixInAnyCaseAndChecksItsVersion) {
    MakeRichReport(t);
    const std::string dump = DumpReport(r);
    std::u16string plain, packed;
    ASSERT_EQ(itf.SaveString(false, plain), S_OK);
    ASSERT_EQ(itf.SaveString(true, packed), S_OK);
    EXPECT_LT(packed.size(), plain.size());
    for (auto [text, compression] : {std::pair{plain, false}, {packed, true}}) {
        StreamControl u;
        ASSERT_EQ(u.itf().OpenString(u" \r\n tAbUlOn" + text.substr(7) + u"  ", compression), S_OK);
        EXPECT_EQ(DumpReport(u.report()), dump);
    }
    // An empty string is nothing; one cut short, or no report string, fails
    // and says why; the report stays.
    Mark();
    ASSERT_EQ(itf.OpenString(u" \r\n", false), S_OK);
    EXPECT_TRUE(t.Take().empty());
    const std::string noEnd = "报表字符串不完整：没有结尾的“#”";
    const std::pair<std::u16string, std::string> cases[] = {
        {plain.substr(0, 5), "报表字符串不完整：版本号后没有“#”"},
        {plain.substr(0, 10), "报表字符串不完整：版本号后没有“#”"},
        {plain.substr(0, 20), noEnd},
        {plain.substr(0, plain.size() / 2), noEnd},
        {packed.substr(0, packed.size() / 2), noEnd},
        {u"TABULOX2.5.0.0#AAAA#", "不是报表字符串：开头不是“TABULON”"},
        {u"TABULON2.x.0.0#AAAA#", "版本号已损坏"},
    };
    for (const auto& [text, cause] : cases) {
        SCOPED_TRACE(Utf16ToUtf8(text));
        EXPECT_EQ(itf.OpenString(text, false), E_FAIL);
        EXPECT_EQ(t.Take(), std::vector<std::string>{
                                "OnError(控件错误，不能打开文件：报表字符串（" + cause + "）)"});
        EXPECT_TRUE(Marked());
    }
    // Versions it cannot read: OnError, the report stays.
    for (const char16_t* version : {u"2.6.0.0", u"1.9.0.0", u"2.5"}) {
        EXPECT_EQ(itf.OpenString(u"TABULON" + std::u16string(version) + plain.substr(14), false),
                  E_FAIL);
        EXPECT_EQ(t.Take(), std::vector<std::string>{"OnError(控件错误，需要控件版本" +
                                                     Utf16ToUtf8(version) + "：报表字符串)"});
        EXPECT_TRUE(Marked());
    }
    // The wrong compression flag, either way, and a stream cut short are
    // failed reads; the report stays.
    const std::string cut = MakeReportString("2.5.0.0", WriteReportStream(r).substr(0, 40), false);
    const std::tuple<std::u16string, bool, std::string> flags[] = {
        {plain, true, "内容不是压缩的报表数据，或已损坏、过大"},
        {packed, false, "不是报表数据：开头不是“TABULON”"},
        {Utf8ToUtf16(cut), false, "数据不完整：最后一个字节不是结束标记"},
    };
    for (const auto& [text, compression, cause] : flags) {
        SCOPED_TRACE(cause);
        Mark();
        EXPECT_EQ(itf.OpenString(text, compression), E_FAIL);
        EXPECT_EQ(t.Take(), std::vector<std::string>{
                                "OnError(控件错误，不能打开文件：报表字符串（" + cause + "）)"});
        EXPECT_TRUE(Marked());
    }
    // A character GBK cannot hold: refused before anything changes.
    Mark();
    EXPECT_EQ(itf.OpenString(u"TABULON2.5.0.0#\U0001F600#", false), E_INVALIDARG);
    EXPECT_TRUE(Marked());
}

TEST_F(Files, AStringInflatingPastTheLimitIsAFailedRead) {
    // Cells compress well: a string under the limit, a stream over it.
    ASSERT_EQ(itf.NewReport(300, 300), S_OK);
    std::u16string packed;
    ASSERT_EQ(itf.SaveString(true, packed), S_OK);
    EXPECT_LT(packed.size(), size_t(1) << 20);
    EXPECT_GT(WriteReportStream(r).size(), size_t(1) << 20);
    Mark();
    r.MaxStreamBytes = size_t(1) << 20;
    EXPECT_EQ(itf.OpenString(packed, true), E_FAIL);
    EXPECT_EQ(t.Take()[0].rfind("OnError(控件错误，不能打开文件：报表字符串（", 0), 0u);
    EXPECT_TRUE(Marked());
}

}  // namespace
}  // namespace tabulon
