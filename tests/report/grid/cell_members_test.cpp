// Cell properties and kinds through the interface, and the member-grid
// pattern of the diagram editor's list forms.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "grid_fixtures.h"
#include "platform/picture/metafile_bytes.h"

namespace tabulon {
namespace {

using namespace platform::com;

using platform::com::Variant;
using testing::GridControl;
using Events = std::vector<std::string>;

// The test framework builds a new fixture for each test, so no cell or flag carries over. The
// control must be declared before the two references, because members are initialised in that
// order.
struct CellMembersTest : ::testing::Test {
    GridControl t;
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();
    // Takes any text getter as a member pointer. The "stale" seed makes a getter that leaves its
    // output untouched visible in the caller's comparison.
    std::u16string Str(HRESULT (ITabulon::*getter)(int32_t, int32_t, std::u16string&), int c,
                       int rw) {
        std::u16string v = u"stale";
        EXPECT_EQ((itf.*getter)(c, rw, v), S_OK);
        return v;
    }
    // Works like Str for whole numbers; -99 is the mark of an output that was not written, and one
    // test below expects exactly that.
    int32_t Int(HRESULT (ITabulon::*getter)(int32_t, int32_t, int32_t&), int c, int rw) {
        int32_t v = -99;
        EXPECT_EQ((itf.*getter)(c, rw, v), S_OK);
        return v;
    }
    // The fixture injected a fake loader: the real one reads the files.
    struct RealPictures : ITabulonPictures {
        std::unique_ptr<ITabulonPictures> own = MakeQtPictures();
        QImage Load(const std::u16string& p) override { return own->Load(p); }
        QImage Decode(const std::string& b) override { return own->Decode(b); }
    } realPictures;
    // The control is handed a pointer to a fixture member, which stays valid throughout the test
    // body. Only the picture loader is set here, so tests that watch other services do not call
    // this.
    void UseRealPictures() {
        TabulonServices s;
        s.pictures = &realPictures;
        t.control->SetServices(s);
    }
};

// Unusable arguments are ignored with S_OK, not reported as errors. The proof that nothing
// happened lies in the flags, the empty event list and the compared cell fields.
TEST_F(CellMembersTest, RejectedArgumentsChangeNothingAtAll) {
    // Both flags start as true, so a call that closed the editor or marked the report as changed
    // would turn one of them to false.
    r.Editing = true;
    r.Saved = true;
    const TReportCell before = t.cell(2, 2);
    struct Case {
        const char* what;
        // The calls are stored as lambdas and run one by one in the loop, so each failure is tied
        // to its own description.
        std::function<HRESULT()> call;
    } cases[] = {
        {"back colour -1", [&] { return itf.SetCellBackColor(2, 2, -1); }},
        {"back colour $1000000", [&] { return itf.SetCellBackColor(2, 2, 0x1000000); }},
        {"negative border", [&] { return itf.SetCellBorder(2, 2, 0, -1, 0); }},
        // Values the report stream cannot keep.
        {"border 256", [&] { return itf.SetCellBorder(2, 2, 0, 256, 0); }},
        {"font size 0", [&] { return itf.SetCellFontSize(2, 2, 0); }},
        {"font size -4", [&] { return itf.SetCellFontSize(2, 2, -4); }},
        {"font size 1639", [&] { return itf.SetCellFontSize(2, 2, kMaxFontSize + 1); }},
        {"font colour -1", [&] { return itf.SetCellFontColor(2, 2, -1); }},
        {"font colour $1000000", [&] { return itf.SetCellFontColor(2, 2, 0x1000000); }},
        {"negative text length", [&] { return itf.SetCellTextLength(2, 2, -3); }},
        {"negative next column", [&] { return itf.SetCellNextPos(2, 2, -7, 9); }},
        {"negative next row", [&] { return itf.SetCellNextPos(2, 2, 7, -9); }},
        {"negative data count", [&] { return itf.SetCellAppendDataLength(2, 2, -1); }},
        {"data index = count", [&] { return itf.SetCellAppendData(2, 2, 0, u"x"); }},
        {"missing picture", [&] { return itf.AddCellPicture(2, 2, u"/no/such/file.bmp", true); }},
        {"cell outside", [&] { return itf.SetCellValue(31, 1, u"x"); }},
        {"pole outside", [&] { return itf.SetPoleText(2, 1, u"x"); }},
        {"width -1", [&] { return itf.SetColWidth(2, -1); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), S_OK) << c.what;
        EXPECT_TRUE(r.Editing) << c.what << ": the editor stays open";
        EXPECT_TRUE(r.Saved) << c.what;
    }
    // Take hands over the events recorded so far and empties the list. One look after the loop
    // therefore covers all the calls.
    EXPECT_TRUE(t.Take().empty());
    EXPECT_EQ(t.cell(2, 2).BackColor, before.BackColor);
    // Too large a count is an error, unlike a negative one. Cut to 16 bits, 65537 would become 1
    // and look valid; 256 is the first count above the limit of 255.
    EXPECT_EQ(itf.SetCellAppendDataLength(2, 2, 65537), E_INVALIDARG);
    EXPECT_EQ(itf.SetCellAppendDataLength(2, 2, 256), E_INVALIDARG) << "a stream keeps 255";
    EXPECT_TRUE(t.cell(2, 2).Font == before.Font);
    EXPECT_EQ(t.cell(2, 2).Extra.get().NextCol, 0);
    EXPECT_EQ(t.cell(2, 2).Extra.get().TextLength, 0);
    // The count is still 0, so neither the refused counts nor the write at index 0 made an entry.
    EXPECT_EQ(Int(&ITabulon::GetCellAppendDataLength, 2, 2), 0);
}

// A member that fails after its change keeps the change: the report is
// unsaved. Here the host gives back a value GBK cannot hold.
TEST_F(CellMembersTest, AFailureAfterTheChangeLeavesTheReportUnsaved) {
    // The sink plays a host whose change handler answers with a replacement text. The emoji cannot
    // be converted to GBK, so the failure comes only after the new value is in the cell.
    t.sink.changeAnswer = true;
    t.sink.changeText = u"\U0001F600";
    r.Saved = true;
    EXPECT_EQ(itf.SetCellValue(2, 2, u"x"), E_INVALIDARG);
    // The cell holds the caller's "x", neither the old text nor the host's, which is why Saved has
    // to be false although the call failed.
    EXPECT_EQ(Str(&ITabulon::GetCellValue, 2, 2), u"x");
    EXPECT_FALSE(r.Saved);
}

// The empty value differs by getter: a colour output is left untouched, type and code give -1, a
// font size gives 0 and texts are cleared. Callers cannot test for one common value.
TEST_F(CellMembersTest, GettersOutsideTheGridGiveTheirEmptyValues) {
    EXPECT_EQ(Int(&ITabulon::GetCellBackColor, 0, 1), -99) << "the caller's value stays";
    EXPECT_EQ(Int(&ITabulon::GetCellType, 31, 1), -1);
    EXPECT_EQ(Int(&ITabulon::GetCellCode, 1, 101), -1);
    EXPECT_EQ(Int(&ITabulon::GetCellFontSize, 1, 0), 0);
    EXPECT_EQ(Str(&ITabulon::GetCellValue, 0, 0), u"");
    EXPECT_EQ(Str(&ITabulon::GetCellLabel, 31, 1), u"");
    int32_t w = 5, s = 5;
    itf.GetCellBorder(0, 0, 1, w, s);
    EXPECT_EQ(std::pair(w, s), std::pair(0, 0));
    // Through late binding the retval is always written.
    Variant args[] = {Variant::I4(0), Variant::I4(0)};
    // The 77 would survive if the retval were left alone. Both arguments are 0, a cell outside the
    // grid, so their order does not matter here.
    Variant result = Variant::I4(77);
    ASSERT_EQ(
        t.control->Invoke(79, platform::com::DISPATCH_METHOD, args, &result, nullptr, nullptr),
        S_OK);
    EXPECT_EQ(result.AsI4(), 0);
}

TEST_F(CellMembersTest, FontsAlignmentsAndBorders) {
    // Style index 0 is bold.
    itf.SetCellFontStyle(3, 3, 0, true);
    EXPECT_TRUE(t.cell(3, 3).Font.Bold());
    r.Saved = true;
    t.Take();
    // An unknown style index leaves the font alone but still counts as a change to the report,
    // unlike the rejected arguments tested above.
    itf.SetCellFontStyle(3, 3, 7, true);
    EXPECT_EQ(t.cell(3, 3).Font.Style(), fsBold) << "no style change";
    EXPECT_FALSE(r.Saved) << "but Saved is cleared";
    bool bold = false;
    itf.GetCellFontStyle(3, 3, 0, bold);
    EXPECT_TRUE(bold);
    // The variable holds true from the previous call, so false shows that an unknown index is
    // answered and not skipped.
    itf.GetCellFontStyle(3, 3, 9, bold);
    EXPECT_FALSE(bold);

    itf.SetCellFontSize(3, 3, kMaxFontSize);
    EXPECT_EQ(Int(&ITabulon::GetCellFontSize, 3, 3), kMaxFontSize);
    itf.SetCellFontName(3, 3, u"黑体");
    EXPECT_EQ(Str(&ITabulon::GetCellFontName, 3, 3), u"黑体");
    EXPECT_EQ(itf.SetCellFontName(3, 3, u"\U0001F600"), E_INVALIDARG) << "no GBK form";

    itf.SetCellHAlignment(3, 3, 2);
    // The out-of-range alignment is ignored and the earlier 2 stays.
    itf.SetCellHAlignment(3, 3, 5);
    EXPECT_EQ(Int(&ITabulon::GetCellHAlignment, 3, 3), 2);
    // Written straight into the cell, past the setter's check. The getter has to turn the unusable
    // 7 into 0 itself.
    t.cell(3, 3).VAlignment = 7;  // as a loader may leave it
    EXPECT_EQ(Int(&ITabulon::GetCellVAlignment, 3, 3), 0);

    itf.SetCellBorder(4, 4, 2, 3, 1);
    // Side 0 addresses all four edges at once. The width 2 is taken, but 7 is no valid style, so
    // edge 2 keeps the style 1 it was just given and the others stay at 0.
    itf.SetCellBorder(4, 4, 0, 2, 7);
    int32_t w, s;
    for (int side = 1; side <= 4; ++side) {
        itf.GetCellBorder(4, 4, side, w, s);
        EXPECT_EQ(w, 2) << side;
        EXPECT_EQ(s, side == 2 ? 1 : 0) << "styles kept: " << side;
    }
    // Sides 5 and 6 are the two diagonals, which share one field: 5 stores 1, 6 stores 2, and 0
    // means none. The width is only tested against zero, so 1000 is accepted here although an edge
    // refuses 256.
    itf.SetCellBorder(4, 4, 6, 1000, 0);
    EXPECT_EQ(t.cell(4, 4).Diagonal, 2) << "any width above 0 draws a diagonal";
    itf.SetCellBorder(4, 4, 5, 0, 0);
    EXPECT_EQ(t.cell(4, 4).Diagonal, 0) << "clearing either type removes the diagonal";
    // As there is one field, a cell has one diagonal at a time: setting side 5 makes side 6 read
    // as 0, and the width comes back as 1.
    itf.SetCellBorder(4, 4, 5, 1, 0);
    itf.GetCellBorder(4, 4, 5, w, s);
    EXPECT_EQ(std::pair(w, s), std::pair(1, 0));
    itf.GetCellBorder(4, 4, 6, w, s);
    EXPECT_EQ(std::pair(w, s), std::pair(0, 0));
    // Side 0 works for setting only; reading it gives zeros.
    itf.GetCellBorder(4, 4, 0, w, s);
    EXPECT_EQ(std::pair(w, s), std::pair(0, 0));
}

// Each setter here commits the open editor and clears Saved, even when it leaves the cell as it
// was, as with deleting a picture that is not there. Only those that alter what is drawn repaint.
TEST_F(CellMembersTest, WhatSettersTouch) {
    struct Case {
        const char* what;
        std::function<void()> set;
        bool repaint;
    } cases[] = {
        {"read-only", [&] { itf.SetCellReadOnly(5, 5, true); }, false},
        {"control", [&] { itf.SetCellControl(5, 5, 9); }, false},  // kept, Saved still cleared
        {"text length", [&] { itf.SetCellTextLength(5, 5, 3); }, false},
        {"print hide", [&] { itf.SetCellPrintHide(5, 5, true); }, false},
        {"next pos", [&] { itf.SetCellNextPos(5, 5, 7, 99999); }, false},
        {"note", [&] { itf.SetCellNote(5, 5, u"看这里"); }, true},
        {"back colour", [&] { itf.SetCellBackColor(5, 5, 0xFF); }, true},
        {"delete picture", [&] { itf.DelCellPicture(5, 5); }, true},
        {"alias", [&] { itf.SetCellAlias(5, 5, u"Total"); }, false},
    };
    for (const Case& c : cases) {
        // The flag, the repaint count and the events are reset for each case, or the effects of
        // one setter would hide a missing effect of the next.
        r.Saved = true;
        t.view.repaints = 0;
        t.Take();
        c.set();
        EXPECT_FALSE(r.Saved) << c.what;
        EXPECT_EQ(t.view.repaints > 0, c.repaint) << c.what;
        EXPECT_EQ(t.Take(), (Events{"CommitCellEditor"})) << c.what;
    }
    // The 9 set above is no usable control number and reads back as 0, although that call cleared
    // Saved.
    EXPECT_EQ(Int(&ITabulon::GetCellControl, 5, 5), 0);
    EXPECT_EQ(Int(&ITabulon::GetCellTextLength, 5, 5), 3);
    int32_t nc, nr;
    // The next position is not held to the grid's size: row 99999 comes back unchanged.
    itf.GetCellNextPos(5, 5, nc, nr);
    EXPECT_EQ(std::pair(nc, nr), std::pair(7, 99999));
    EXPECT_EQ(Str(&ITabulon::GetCellNote, 5, 5), u"看这里");
    EXPECT_EQ(Int(&ITabulon::GetCellBackColor, 5, 5), 0xFF);

    // Indexes count from 0, so a length of 3 allows index 2. Growing to 4 adds an empty entry at
    // index 3, and index 4, equal to the count, reads as empty text.
    itf.SetCellAppendDataLength(5, 5, 3);
    itf.SetCellAppendData(5, 5, 2, u"third");
    itf.SetCellAppendDataLength(5, 5, 4);
    std::u16string v;
    itf.GetCellAppendData(5, 5, 2, v);
    EXPECT_EQ(v, u"third") << "entries that remain are kept";
    itf.GetCellAppendData(5, 5, 3, v);
    EXPECT_EQ(v, u"");
    itf.GetCellAppendData(5, 5, 4, v);
    EXPECT_EQ(v, u"");
}

TEST_F(CellMembersTest, InputCellSettersReachTheEditorAndInputMethod) {
    // Making (2,2) the input cell matters, because the editor and the input method are only told
    // about that cell.
    itf.SetSelectCell(2, 2, 2, 2);
    t.Take();
    itf.SetCellMultiline(2, 2, true);
    itf.SetCellCharCase(2, 2, 1);  // multi-line: the single-line editor is not told
    itf.SetCellMultiline(2, 2, false);
    itf.SetCellCharCase(2, 2, 2);
    itf.SetCellCharCase(2, 2, 3);
    itf.SetCellCharCase(3, 3, 1);  // not the input cell
    // The events in call order: each multiline switch commits and reopens the editor, and each
    // case setter commits. Only the case 2 on the single-line input cell reaches the editor; the
    // value 3 and the cell (3,3) add no more than a commit.
    EXPECT_EQ(t.Take(), (Events{"CommitCellEditor", "ShowCellEditor", "CommitCellEditor",
                                "CommitCellEditor", "ShowCellEditor", "CommitCellEditor",
                                "SetEditorCharCase(2)", "CommitCellEditor", "CommitCellEditor"}));
    // The invalid 3 did not replace the 2.
    EXPECT_EQ(Int(&ITabulon::GetCellCharCase, 2, 2), 2);
    itf.SetCellIme(2, 2, u"拼音");
    itf.SetCellIme(2, 2, u"");
    // This name is stored in its cell but not passed on, as (3,3) is not the input cell; hence two
    // calls below. The empty name is passed on for the input cell.
    itf.SetCellIme(3, 3, u"五笔");
    EXPECT_EQ(t.services.inputMethod.calls, (std::vector<std::u16string>{u"拼音", u""}));
    EXPECT_EQ(Str(&ITabulon::GetCellIme, 3, 3), u"五笔");
}

// A zero vanishes from the caption in two ways: DisplayZero is off, or the pattern's third section
// is empty. The second is decided by the caption itself, since FormatNumberText alone turns 0 with
// that same pattern into "0.00". The test is numeric, so "0.0" and "-0" count as zeros and "abc"
// does not.
TEST_F(CellMembersTest, CaptionsHideZeros) {
    struct Case {
        const char* value;
        bool displayZero;
        int formatType;
        const char* pattern;
        const char16_t* caption;
    } cases[] = {
        {"0.0", false, 0, "", u""},
        {"0.0", true, 0, "", u"0.0"},
        {"0", true, 1, "#,##0.00;-#,##0.00;;@", u""},
        {"5", true, 1, "#,##0.00;-#,##0.00;;@", u"5.00"},
        {"abc", false, 0, "", u"abc"},
        {"-0", false, 0, "", u""},
    };
    for (const Case& c : cases) {
        itf.put_DisplayZero(c.displayZero);
        itf.SetCellFormat(6, 6, c.formatType, platform::com::Utf8ToUtf16(c.pattern));
        itf.SetCellValue(6, 6, platform::com::Utf8ToUtf16(c.value));
        EXPECT_EQ(Str(&ITabulon::GetCellCaption, 6, 6), c.caption) << c.value << " " << c.pattern;
    }
    itf.put_DisplayZero(false);
    // The caption of a button that reads "0" must stay visible even with DisplayZero off.
    itf.SetButtonCell(7, 7, u"0", u"");
    EXPECT_EQ(Str(&ITabulon::GetCellCaption, 7, 7), u"0") << "only text cells hide a zero";
    EXPECT_EQ(Str(&ITabulon::GetCellValue, 7, 7), u"0");
}

TEST_F(CellMembersTest, PicturesLoadFirstAndReplaceWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Unequal sides let the size check catch swapped width and height.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString base = dir.path() + "/p";
    ASSERT_TRUE(image.save(base + ".bmp"));
    ASSERT_TRUE(image.save(base + ".jpg"));
    ASSERT_TRUE(image.save(base + ".ico"));
    QFile wmf(base + ".wmf");
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    // The name promises a metafile but the content is none, so loading has to fail on the bytes.
    // The second bitmap below has the right first letters and nothing valid after them.
    wmf.write("not a picture");
    wmf.close();
    QFile broken(base + "2.bmp");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BM broken");
    broken.close();
    auto path = [&](const char* ext) { return (base + ext).toStdU16String(); };
    // Without this the fixture's fake loader would answer and the files on disk would not be read.
    UseRealPictures();

    for (const char* ext : {".bmp", ".jpg", ".ico"}) {
        ASSERT_EQ(itf.AddCellPicture(1, 1, path(ext), false), S_OK) << ext;
        EXPECT_TRUE(t.cell(1, 1).HasPicture) << ext;
        EXPECT_EQ(t.cell(1, 1).Extra.get().Picture->size(), QSize(4, 3)) << ext;
        EXPECT_FALSE(t.cell(1, 1).Stretch);
    }
    // Comparing this pointer later proves that the same image object stayed, not an equal one.
    // Holding a reference also keeps its address from being reused.
    std::shared_ptr<const QImage> kept = t.cell(1, 1).Extra.get().Picture;
    r.Saved = true;
    // Stretch is passed as true while the cell has false. A setter that stored the flag before
    // loading would be caught by the check below.
    EXPECT_EQ(itf.AddCellPicture(1, 1, path(".wmf"), true), platform::com::E_FAIL);
    EXPECT_EQ(itf.AddCellPicture(1, 1, path("2.bmp"), true), platform::com::E_FAIL);
    EXPECT_EQ(t.cell(1, 1).Extra.get().Picture, kept) << "the cell keeps its picture";
    EXPECT_FALSE(t.cell(1, 1).Stretch);
    EXPECT_TRUE(r.Saved);
    itf.DelCellPicture(1, 1);
    EXPECT_FALSE(t.cell(1, 1).HasPicture);
    EXPECT_EQ(t.cell(1, 1).Extra.get().Picture, nullptr);

    // The report's own picture follows the same rule: load first, and replace only on success.
    ASSERT_EQ(itf.AddPicture(path(".jpg")), S_OK);
    EXPECT_TRUE(r.HasReportPicture);
    EXPECT_EQ(itf.AddPicture(path(".wmf")), platform::com::E_FAIL);
    EXPECT_TRUE(r.HasReportPicture);
    itf.DelPicture();
    EXPECT_FALSE(r.HasReportPicture);
    EXPECT_EQ(r.ReportPicture, nullptr);
}

TEST_F(CellMembersTest, MetafilesLoadAsPicturesAndBrokenOnesFail) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the full path. The QFile closes when the lambda ends, so the bytes are on disk
    // before the loader opens the file.
    auto write = [&](const char* name, const std::string& bytes) {
        QFile f(dir.path() + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return f.fileName().toStdU16String();
    };
    const std::string emf = metafile_bytes::EmfPicture(24).Bytes();
    // The second name is in upper case, so a loader that went by lower-case endings alone would
    // fail.
    const std::u16string files[] = {write("p.wmf", metafile_bytes::WmfPicture(24).Bytes()),
                                    write("P.EMF", emf)};
    // Removing 40 bytes leaves a valid beginning without its end, which has to fail as a whole and
    // not give a partly drawn picture.
    const std::u16string cut = write("cut.emf", emf.substr(0, emf.size() - 40));
    UseRealPictures();

    for (const std::u16string& file : files) {
        ASSERT_EQ(itf.AddCellPicture(1, 1, file, false), S_OK);
        const QImage& image = *t.cell(1, 1).Extra.get().Picture;
        // The size is asserted before any pixel is read, since the coordinates below rely on it. x
        // = 12 lies in the left half and x = 37 in the right one, so a mirrored or badly scaled
        // picture shows up as a wrong colour.
        ASSERT_EQ(image.size(), QSize(48, 24));
        EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(37, 12), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    }
    // This is the image from the last pass of the loop; the truncated file must leave it in place.
    std::shared_ptr<const QImage> kept = t.cell(1, 1).Extra.get().Picture;
    EXPECT_EQ(itf.AddCellPicture(1, 1, cut, true), platform::com::E_FAIL);
    EXPECT_EQ(t.cell(1, 1).Extra.get().Picture, kept);
    ASSERT_EQ(itf.AddPicture(files[0]), S_OK);
    EXPECT_EQ(r.ReportPicture->size(), QSize(48, 24));
    EXPECT_EQ(itf.AddPicture(cut), platform::com::E_FAIL);
}

// An alias names one cell at most, and the comparison respects case. A duplicate is dropped
// silently, so a caller has to read the alias back to know whether it was taken.
TEST_F(CellMembersTest, AliasesAndLabels) {
    itf.SetCellAlias(5, 1, u"Total");
    itf.SetCellAlias(2, 3, u"Total");
    EXPECT_EQ(Str(&ITabulon::GetCellAlias, 2, 3), u"") << "refused";
    itf.SetCellAlias(2, 3, u"total");
    EXPECT_EQ(Str(&ITabulon::GetCellAlias, 2, 3), u"total") << "case-sensitive";
    itf.SetCellAlias(2, 3, u"");
    EXPECT_EQ(Str(&ITabulon::GetCellAlias, 2, 3), u"total") << "an alias cannot be removed";
    int32_t c = 9, rw = 9;
    itf.GetCellCoordinate(u"total", c, rw);
    EXPECT_EQ(std::pair(c, rw), std::pair(2, 3));
    // An empty name is searched for like any other, so it matches the first cell whose alias is
    // empty, (1,1), and does not mean "not found".
    itf.GetCellCoordinate(u"", c, rw);
    EXPECT_EQ(std::pair(c, rw), std::pair(1, 1)) << "the first cell without an alias";
    // The outputs are set again because an unknown alias leaves them untouched; 9 and 9 would
    // otherwise prove nothing.
    c = rw = 9;
    itf.GetCellCoordinate(u"unknown", c, rw);
    EXPECT_EQ(std::pair(c, rw), std::pair(9, 9));

    EXPECT_EQ(Str(&ITabulon::GetCellLabel, 28, 12), u"AB12");
    std::u16string label = u"x";
    // The range runs backwards, from column 2 to column 1, and gives an empty label; the corners
    // are not swapped.
    itf.GetRangeLabel(2, 2, 1, 5, label);
    EXPECT_EQ(label, u"");
    itf.GetRangeLabel(2, 2, 4, 10, label);
    EXPECT_EQ(label, u"B2:D10");
    int32_t c1, r1, c2, r2;
    bool ok;
    itf.GetLabelRange(u" b2 : d10 ", c1, r1, c2, r2, ok);
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2, ok}), std::vector<int>({2, 2, 4, 10, 1}));
    // The first corner is still delivered although the range fails, so only the flag tells whether
    // the four numbers form a range.
    itf.GetLabelRange(u"B2:D", c1, r1, c2, r2, ok);
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2, ok}), std::vector<int>({2, 2, 0, 0, 0}));
    // Letters must come first, and nothing may follow the digits.
    for (const char16_t* bad : {u"B２", u"2B", u"B2C", u"B2:C3:D4"}) {
        // Reset on each pass so that false has to come from this call. The wide digit in the list
        // shows that only ASCII digits count.
        ok = true;
        itf.GetLabelRange(bad, c1, r1, c2, r2, ok);
        EXPECT_FALSE(ok) << platform::com::Utf16ToUtf8(bad);
    }

    std::u16string title;
    // A heading that was not set reads as its own number.
    itf.GetPoleText(1, 3, title);
    EXPECT_EQ(title, u"3");
    title = u"x";
    itf.GetPoleText(2, 1, title);
    EXPECT_EQ(title, u"");
    // Zero is a valid width, while the -1 below is ignored and leaves the zero in place.
    itf.SetColWidth(3, 0);
    int32_t w;
    itf.GetColWidth(3, w);
    EXPECT_EQ(w, 0);
    itf.SetColWidth(3, -1);
    itf.GetColWidth(3, w);
    EXPECT_EQ(w, 0);
    // A height above the limit is reported as an error, unlike the negative width, which is passed
    // over with S_OK.
    EXPECT_EQ(itf.SetRowHeight(3, kMaxRowHeight + 1), E_INVALIDARG);
    itf.SetRowHeight(3, 30);
    // A row starts where the heights above it end: rows 1 and 2 at the default 19 and row 3 at 30
    // put row 4 at 68.
    EXPECT_EQ(t.cell(1, 4).Y, 19 * 2 + 30);
}

TEST_F(CellMembersTest, KindSettersResetWhatTheOldKindKept) {
    itf.SetCellValue(2, 2, u"abc");
    t.Take();
    // Changing the kind empties the value through the normal store, so the host sees both change
    // events with an empty text. The chart event counts from 0 and names the same cell (1,1).
    ASSERT_EQ(itf.SetDropCell(2, 2, u""), S_OK);
    EXPECT_EQ(Int(&ITabulon::GetCellType, 2, 2), 1);
    EXPECT_EQ(Str(&ITabulon::GetCellValue, 2, 2), u"");
    EXPECT_EQ(Str(&ITabulon::GetCellDropText, 2, 2), u"");
    EXPECT_EQ(t.Take(), (Events{"CommitCellEditor", "OnCellChanging(2,2,)", "OnCellChanged(2,2,)",
                                "RefreshChartsForCell(1,1)"}));

    itf.SetCellFontStyle(3, 3, 0, true);
    // A link brings its own font look. It replaces the style as a whole, which is why the bold set
    // just before is gone.
    itf.SetLinkCell(3, 3, u"site", u"http://example.org");
    EXPECT_EQ(t.cell(3, 3).Font.Style(), fsUnderline) << "underlined, not bold";
    EXPECT_EQ(t.cell(3, 3).Font.Color(), 0xFF0000u);
    EXPECT_EQ(Str(&ITabulon::GetCellButtonText, 3, 3), u"site");
    EXPECT_EQ(Str(&ITabulon::GetCellButtonScript, 3, 3), u"http://example.org");
    // Leaving the link kind takes back its underline, colour and script; otherwise a plain drop
    // list would still look like a link.
    itf.SetDropCell(3, 3, u"a\r\nb");
    EXPECT_EQ(t.cell(3, 3).Font.Style(), 0);
    EXPECT_EQ(t.cell(3, 3).Font.Color(), 0u);
    EXPECT_EQ(Str(&ITabulon::GetCellButtonScript, 3, 3), u"");
    EXPECT_EQ(Str(&ITabulon::GetCellDropText, 3, 3), u"a\r\nb");

    // The label goes to the button text while the value starts as "0".
    itf.SetCheckCell(4, 4, u"yes");
    EXPECT_EQ(Str(&ITabulon::GetCellValue, 4, 4), u"0");
    EXPECT_EQ(Str(&ITabulon::GetCellButtonText, 4, 4), u"yes");
    EXPECT_EQ(Str(&ITabulon::GetCellButtonScript, 4, 4), u"");

    itf.SetBarCodeCell(5, 5, 1);
    EXPECT_EQ(Int(&ITabulon::GetCellCode, 5, 5), 1);
    itf.SetBarCodeCell(5, 5, 5);
    // A code out of range falls back to 0, where an invalid alignment would have kept the previous
    // setting.
    EXPECT_EQ(Int(&ITabulon::GetCellCode, 5, 5), 0);
    t.cell(5, 5).CellType = 12;  // as a loader may leave it
    EXPECT_EQ(Int(&ITabulon::GetCellType, 5, 5), -1);

    // A kind set again lays out its new items even when the value stays "0".
    itf.SetRadioCell(6, 6, u"a\r\nb");
    itf.SetRadioCell(6, 6, u"x\r\ny\r\nz");
    // The size is asserted first because the next line indexes the third item. Two lines would
    // mean the layout of the first list was kept.
    ASSERT_EQ(t.cell(6, 6).Lines.get().size(), 3u);
    EXPECT_EQ(t.cell(6, 6).Lines.get()[2].Text, "z");

    // Kinds with an editor of their own prepare it on the input cell.
    itf.SetSelectCell(7, 7, 7, 7);
    // Drops the events of the selection, so that the count below covers the two kind setters
    // alone.
    t.Take();
    itf.SetDateCell(7, 7);
    itf.SetCheckCell(7, 7, u"");
    Events events = t.Take();
    // One of the two setters opens the editor and the other does not; a count of 2 would mean both
    // kinds did.
    EXPECT_EQ(std::count(events.begin(), events.end(), "ShowCellEditor"), 1);
}

TEST_F(CellMembersTest, ButtonCaptionDoesNotRunTheCellScript) {
    // Gives the cell a script that a normal value change would run, as the end of this test shows.
    t.cell(2, 2).Extra.edit().ScriptText = "Beep";
    // Both settings are tried because the setter has to put back the value it found; one that
    // always ended with true would pass only the first round.
    for (bool execute : {true, false}) {
        r.ExecuteScript = execute;
        t.Take();
        ASSERT_EQ(itf.SetButtonCell(2, 2, u"Go", u"1;A1"), S_OK);
        for (const std::string& e : t.Take())
            EXPECT_EQ(e.find("RunCellScript"), std::string::npos) << e;
        EXPECT_EQ(r.ExecuteScript, execute);
    }
    EXPECT_EQ(Str(&ITabulon::GetCellButtonText, 2, 2), u"Go");
    EXPECT_EQ(Str(&ITabulon::GetCellButtonScript, 2, 2), u"1;A1");
    // Also when the store fails (a host's text without a GBK form).
    r.ExecuteScript = true;
    t.sink.changeAnswer = true;
    t.sink.changeText = u"\U0001F600";
    // ExecuteScript must be restored on the failing path too, or one bad host answer would leave
    // scripts switched off for the whole report.
    EXPECT_EQ(itf.SetButtonCell(2, 2, u"Go", u""), E_INVALIDARG);
    EXPECT_TRUE(r.ExecuteScript);
    // The host's answer is switched off again, or the next store would fail in the same way.
    t.sink.changeAnswer = false;
    itf.SetCellValue(2, 2, u"Stop");  // SetCellValue ignores the kind
    EXPECT_EQ(Str(&ITabulon::GetCellButtonText, 2, 2), u"Stop");
    // The counterpart of the loop above: a plain value change on the same cell does run the
    // script, so its absence there is due to the button setter.
    EXPECT_NE(std::find(t.sink.events.begin(), t.sink.events.end(),
                        "RunCellScript(Beep,cell,vbs,ExecuteScript=1)"),
              t.sink.events.end());
}

// The diagram editor's member grids, as its list forms drive them.
TEST(MemberGridTest, TheEditorsPattern) {
    GridControl t;
    ITabulon& itf = t.itf();
    // Sets a property by late binding, looking up the name's id first and then invoking it. A
    // failed assertion here leaves only the lambda, so the test goes on after it.
    auto put = [&](const char16_t* name, int32_t value) {
        Variant arg = Variant::I4(value);
        int32_t dispid = 0;
        std::u16string_view names[] = {name};
        ASSERT_EQ(t.control->GetIDsOfNames(names, &dispid), S_OK);
        ASSERT_EQ(t.control->Invoke(dispid, platform::com::DISPATCH_PROPERTYPUT, std::span(&arg, 1),
                                    nullptr, nullptr, nullptr),
                  S_OK)
            << platform::com::Utf16ToUtf8(name);
    };
    // 1.
    put(u"ColCount", 6);
    // The counts have to come first, as the loops below address cells up to column 6 and row 5.
    put(u"RowCount", 5);
    for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 5; ++r) ASSERT_EQ(itf.SetCellFontSize(c, r, 10), S_OK);
    put(u"PoleWidth", 120);
    for (int r = 1; r <= 5; ++r)
        itf.SetPoleText(1, r, u"Field " + std::u16string(1, char16_t(u'0' + r)));
    EXPECT_EQ(t.report().PoleWidth, 120);
    // 2.
    t.view.repaints = 0;
    // Painting is held back until ValidatePaint, so adding a column between the two calls gives
    // one repaint in all.
    itf.InvalidatePaint();
    itf.AppendCol(1);
    itf.ValidatePaint();
    EXPECT_EQ(t.view.repaints, 1);
    // 3.
    itf.SetSelectCell(3, 1, 4, 5);
    int32_t c1, r1, c2, r2;
    itf.GetSelectCell(c1, r1, c2, r2);
    // Both ends of the selection count, so columns 3 to 4 make 4 - 3 + 1 = 2. With the column
    // added above, 6 + 1 - 2 leaves 5.
    ASSERT_EQ(itf.DeleteCol(c1, c2 - c1 + 1), S_OK);
    int32_t n;
    itf.get_ColCount(n);
    EXPECT_EQ(n, 5);
    // 4.
    itf.SetCellValue(2, 2, u"Pump 1");
    t.Take();
    std::u16string value;
    // The value has to be read before the kind is set, because SetDropCell empties it; the caller
    // then writes it back.
    itf.GetCellValue(2, 2, value);
    itf.SetDropCell(2, 2, u"");
    itf.SetCellValue(2, 2, value);
    // The array counts from 0, so this is the cell the interface calls (2,2). Writing the value
    // back did not change its kind.
    EXPECT_EQ(t.report().Cells[1][1].CellType, 1);
    itf.GetCellValue(2, 2, value);
    EXPECT_EQ(value, u"Pump 1");
    Events events = t.Take();
    // Keeps only the host's events, whose names begin with "On", and drops those of the editor and
    // the charts.
    std::erase_if(events, [](const std::string& e) { return e.rfind("On", 0) != 0; });
    // The host is told twice, once for the emptying and once for the value put back, so it sees an
    // empty text in between.
    EXPECT_EQ(events, (Events{"OnCellChanging(2,2,)", "OnCellChanged(2,2,)",
                              "OnCellChanging(2,2,Pump 1)", "OnCellChanged(2,2,Pump 1)"}));
    std::u16string title;
    // Adding and deleting columns must not disturb the row headings set at the start.
    itf.GetPoleText(1, 5, title);
    EXPECT_EQ(title, u"Field 5");
}

}  // namespace
}  // namespace tabulon
