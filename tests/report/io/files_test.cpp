// Report files and report strings through the interface: saving, opening,
// the version check, compression, the view after a load, failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <QTemporaryDir>
#include <fstream>

#include "report/io/report_stream.h"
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
    int markedCols = 0;
    // A marked report: a value, an input cell and a selection.
    void Mark() {
        markedCols = r.ColCount;
        r.Cells[0][0].Value = "mark";
        r.InputCol = r.InputRow = 1;
        r.SelectCol1 = r.SelectRow1 = r.SelectCol2 = r.SelectRow2 = 1;
        r.Saved = false;
        t.Take();
    }
    bool Marked() { return r.Cells[0][0].Value == "mark" && r.ColCount == markedCols && !r.Saved; }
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

TEST_F(Files, OpenReportLeavesTheReportForWhatItCannotRead) {
    Mark();
    // A missing file, a file too short for its version, a version too new
    // or too old.
    ASSERT_EQ(itf.OpenReport(Wide("missing.tab")), S_OK);
    WriteFile(Path("short.tab"), std::string("TABULON\x10\x07"
                                             "2.5",
                                             12));
    ASSERT_EQ(itf.OpenReport(Wide("short.tab")), S_OK);
    EXPECT_TRUE(t.Take().empty());
    EXPECT_TRUE(Marked());
    std::string stream = WriteReportStream(r);
    for (const char* version : {"2.6.0.0", "1.9.0.0"}) {
        stream.replace(9, 7, version);
        WriteFile(Path("v.tab"), stream);
        ASSERT_EQ(itf.OpenReport(Wide("v.tab")), S_OK);
        EXPECT_EQ(t.Take(), std::vector<std::string>{std::string("OnError(控件错误，需要控件版本") +
                                                     version + ")"});
        EXPECT_TRUE(Marked());
    }
}

TEST_F(Files, ADamagedOrTooLargeFileLeavesTheDefaultGrid) {
    r.CellWidth = 50;
    const std::string stream = WriteReportStream(r);
    WriteFile(Path("bad.tab"), stream.substr(0, 40) + "\xFF");
    Mark();
    ASSERT_EQ(itf.OpenReport(Wide("bad.tab")), S_OK);
    EXPECT_EQ(t.Take(),
              (std::vector<std::string>{"OnError(控件错误，不能打开文件)", "OnInputChange(0,0)",
                                        "OnSelectChange(0,0,0,0)"}));
    EXPECT_EQ(r.ColCount, 30);
    EXPECT_EQ(r.RowCount, 100);
    EXPECT_EQ(r.ColPole.Sizes[29], 50);
    EXPECT_EQ(r.Cells[29][99].X, 29 * 50);
    EXPECT_TRUE(r.Saved);
    // A whole stream past the limit reads as damaged.
    WriteFile(Path("big.tab"), stream);
    r.MaxStreamBytes = stream.size() - 1;
    ASSERT_EQ(itf.OpenReport(Wide("big.tab")), S_OK);
    EXPECT_EQ(t.Take()[0], "OnError(控件错误，不能打开文件)");
    r.MaxStreamBytes = stream.size();
    ASSERT_EQ(itf.OpenReport(Wide("big.tab")), S_OK);
    EXPECT_EQ(r.ColCount, 4);
}

TEST_F(Files, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheReportUnsaved) {
    WriteFile(Path("old.tab"), "old");
    ASSERT_EQ(chmod(Path("old.tab").c_str(), 0444), 0);
    for (const std::u16string& target : {Wide("old.tab"), Wide("no/such/folder.tab")}) {
        r.Saved = true;
        t.Take();
        ASSERT_EQ(itf.SaveReport(target), S_OK);
        EXPECT_FALSE(r.Saved);
        EXPECT_EQ(t.Take(), std::vector<std::string>{"OnError(控件错误，不能保存文件)"});
    }
    EXPECT_EQ(ReadFile(Path("old.tab")), "old");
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
    // Not a report string: nothing at all.
    Mark();
    for (const char16_t* text :
         {u"TABULOX2.5.0.0#AAAA#", u"TABULON2.5.0.0", u"TABULON2.5.0.0#AAAA"})
        ASSERT_EQ(itf.OpenString(text, false), S_OK);
    EXPECT_TRUE(t.Take().empty());
    EXPECT_TRUE(Marked());
    // Versions it cannot read: OnError, the report stays.
    for (const char16_t* version : {u"2.6.0.0", u"1.9.0.0", u"2.5"}) {
        ASSERT_EQ(itf.OpenString(u"TABULON" + std::u16string(version) + plain.substr(14), false),
                  S_OK);
        EXPECT_EQ(t.Take(), std::vector<std::string>{"OnError(控件错误，需要控件版本" +
                                                     Utf16ToUtf8(version) + ")"});
        EXPECT_TRUE(Marked());
    }
    // The wrong compression flag, either way, is a failed read.
    for (auto [text, compression] : {std::pair{plain, true}, {packed, false}}) {
        Mark();
        ASSERT_EQ(itf.OpenString(text, compression), S_OK);
        EXPECT_EQ(t.Take()[0], "OnError(控件错误，不能打开文件)");
        EXPECT_EQ(r.ColCount, 30);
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
    ASSERT_EQ(itf.OpenString(packed, true), S_OK);
    EXPECT_EQ(t.Take()[0], "OnError(控件错误，不能打开文件)");
    EXPECT_EQ(r.ColCount, 30);
}

}  // namespace
}  // namespace tabulon
