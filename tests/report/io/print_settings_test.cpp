// The print settings through the interface: units, ranges, the paper from
// the printer's list, orientation, the follow-ups of every put, and the
// device mode a job starts with.
#include "report/io/print_settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "pdf_printers.h"
#include "print_fixture.h"
#include "report/grid/services.h"

namespace tabulon {
namespace {

using testing::PrintControl;

// Report texts are held as GBK bytes, so they go through UTF-16 to UTF-8 before they are compared
// with the UTF-8 literals of this source.
std::string Utf8(const std::string& gbk) { return platform::com::Utf16ToUtf8(GbkToWide(gbk)); }

// A length text becomes whole tenths of a millimetre, and a tie goes to the even tenth: 0.25 is
// 2.5 tenths and gives 2, 0.35 is 3.5 and gives 4, -1.05 is -10.5 and gives -10. One digit past
// the tie decides it, so 0.251 gives 3. Blanks around the number and an exponent are accepted;
// empty or malformed text gives no value rather than 0.
TEST(LengthTextTest, TenthsRoundHalfToEvenOnTheDecimalDigits) {
    struct Case {
        const char* text;
        std::optional<int64_t> tenths;
    } cases[] = {{"20.0", 200},       {"12.5", 125},
                 {" 210.5 ", 2105},   {"12.34", 123},
                 {"0.25", 2},         {"0.35", 4},
                 {"0.251", 3},        {"-1.05", -10},
                 {"7", 70},           {".5", 5},
                 {"1e1", 100},        {"", std::nullopt},
                 {"x", std::nullopt}, {"1.2.3", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(MmTextTenths(c.text), c.tenths) << c.text;
    // The way back from tenths to text. -5 is the case to watch: the whole part is 0 and carries
    // no sign, so the minus has to be written separately.
    EXPECT_EQ(TenthsText(2105), "210.5");
    EXPECT_EQ(TenthsText(-5), "-0.5");
}

TEST(PrintSettingsTest, NewControlNamesNoPrinterAndKeepsItsPaper) {
    PrintControl t;
    // -1 means that no printer is chosen, even though the fixture has printers to offer.
    EXPECT_EQ(t.Int(&ITabulon::get_PrinterIndex), -1);
    t.report().Saved = true;
    // Paper codes are looked up in the chosen printer's list. Without a printer there is no list,
    // so the put must leave both the paper (9, A4) and the Saved flag as they were.
    t.itf().put_PaperSize(1);
    EXPECT_EQ(t.print().PaperSize, 9);
    EXPECT_TRUE(t.report().Saved);
    // A4 portrait, read back in tenths.
    EXPECT_EQ(t.Int(&ITabulon::get_PageWidth), 2100);
    // Margins are stored as millimetre texts but read as tenths: "20.0" comes back as 200.
    EXPECT_EQ(t.Int(&ITabulon::get_LeftMargin), 200);
    EXPECT_EQ(t.Int(&ITabulon::get_FooterMargin), 120);
}

TEST(PrintSettingsTest, PaperComesFromThePrintersList) {
    PrintControl t;
    t.itf().put_PageWidth(2105);  // not a user size: ignored
    EXPECT_EQ(t.print().PageWidth, "210.0");

    // The printer has to be chosen before the paper, because the paper code is resolved against
    // that printer's list.
    t.itf().put_PrinterIndex(0);
    // Code 256 is the user size. It brings a name but no measurements, so the width stays at 210.0
    // until a width put, which is now accepted, changes it.
    t.itf().put_PaperSize(256);
    EXPECT_EQ(t.print().PaperSize, 256);
    EXPECT_EQ(Utf8(t.print().PaperName), "自定义纸张 mm × mm");
    EXPECT_EQ(t.print().PageWidth, "210.0");
    t.itf().put_PageWidth(2105);
    EXPECT_EQ(t.print().PageWidth, "210.5");
    // Pixels are counted at 96 to the inch: 210.5 / 25.4 * 96 = 795.6, rounded to 796. The pixel
    // width has to be updated together with the text.
    EXPECT_EQ(t.print().PageWidthPx, 796);
    EXPECT_EQ(t.Int(&ITabulon::get_PageWidth), 2105);

    // Code 11 is listed twice: the last entry wins.
    t.itf().put_PaperSize(11);
    EXPECT_EQ(Utf8(t.print().PaperName), "A5 Extra");
    EXPECT_EQ(t.print().PageWidth, "174.0");
    EXPECT_EQ(t.print().PageHeight, "235.0");
    // A code the printer lacks leaves the paper.
    t.itf().put_PaperSize(70);
    // 11 is the code chosen just before, so a refused code keeps the last good paper and does not
    // fall back to A4.
    EXPECT_EQ(t.print().PaperSize, 11);
}

// The 300 added papers have codes 1000 to 1299 and names of 71 characters, which tests both the
// length of the list and the limit on the stored name.
TEST(PrintSettingsTest, ALongPaperListIsReadWhole) {
    PrintControl t;
    // This is a reference into the fixture's own map, so the entries pushed below are what the
    // control sees when it asks for the papers of Office.
    std::vector<PrinterPaper>& list = t.printers().papers[u"Office"];
    for (int i = 0; i < 300; ++i)
        list.push_back({1000 + i, u"P" + std::u16string(70, u'x'), 1000, 2000});
    t.itf().put_PrinterIndex(0);
    // 1299 is the very last entry; a list cut off anywhere before its end would leave the paper at
    // 9.
    t.itf().put_PaperSize(1299);
    EXPECT_EQ(t.print().PaperSize, 1299);
    // The stored name keeps 64 characters: the P and 63 of the 70 x.
    EXPECT_EQ(t.print().PaperName, "P" + std::string(63, 'x'));  // cut to 64
    EXPECT_EQ(t.print().PageHeight, "200.0");
}

TEST(PrintSettingsTest, PaperSizeKeepsALandscapePageLandscape) {
    PrintControl t;
    t.itf().put_PrinterIndex(0);
    // False means landscape. It is put before the paper, so the paper put has to honour an
    // orientation that is already set.
    t.itf().put_PrintOrientation(false);
    t.itf().put_PaperSize(1);  // Letter, 215.9 x 279.4 portrait
    // The list gives the portrait measures, so the put exchanges them for a landscape page: 215.9
    // x 279.4 is stored as 279.4 wide and 215.9 high.
    EXPECT_EQ(t.print().PageWidth, "279.4");
    EXPECT_EQ(t.print().PageHeight, "215.9");
    EXPECT_GT(t.print().PageWidthPx, t.print().PageHeightPx);
}

TEST(PrintSettingsTest, PaperSizeWithoutAListChangesNothing) {
    PrintControl t;
    t.itf().put_PrinterIndex(0);
    // The printer stays chosen but no longer answers with a paper list, which is a different path
    // from having no printer at all.
    t.printers().papers.clear();
    // -7 is a marker that cannot come from pagination. If it is still there after the put, the
    // page starts were not worked out again.
    t.report().ColPageStarts = {-7};
    t.report().Saved = true;
    t.itf().put_PaperSize(1);
    EXPECT_EQ(t.print().PaperSize, 9);
    EXPECT_EQ(t.report().ColPageStarts, std::vector<int>{-7});
    EXPECT_TRUE(t.report().Saved);
}

// The put exchanges width and height only when the orientation really changes. A second exchange
// for the same value would turn the page back to portrait measures while the flag still said
// landscape.
TEST(PrintSettingsTest, OrientationExchangesThePageOnce) {
    PrintControl t;
    t.itf().put_PrintOrientation(false);
    EXPECT_EQ(t.print().PageWidth, "297.0");
    EXPECT_EQ(t.print().PageHeight, "210.0");
    // At 96 pixels to the inch, 297.0 mm is 1122.5 and rounds to 1123, and 210.0 mm is 793.7 and
    // rounds to 794.
    EXPECT_EQ(t.print().PageWidthPx, 1123);
    EXPECT_EQ(t.print().PageHeightPx, 794);
    // Starts as true so that the false expected below must have been written by the getter.
    bool portrait = true;
    t.itf().get_PrintOrientation(portrait);
    EXPECT_FALSE(portrait);
    t.report().Saved = true;
    // The same value again: the page keeps its measures, and Saved stays set because nothing
    // changed.
    t.itf().put_PrintOrientation(false);
    EXPECT_EQ(t.print().PageWidth, "297.0");
    EXPECT_TRUE(t.report().Saved);
}

// A put outside its range keeps the previous value; it neither clamps nor reports an error. The
// arguments are chosen just past the limits so that a shifted bound shows up.
TEST(PrintSettingsTest, ArgumentsOutOfRangeAreIgnored) {
    PrintControl t;
    TPrintSettings& p = t.print();
    // 30 is the largest count of title columns that is taken; 31 and -1 are both refused below and
    // leave it at 30.
    t.itf().put_LeftColCount(30);
    EXPECT_EQ(p.LeftColCount, 30);
    t.itf().put_LeftColCount(31);
    t.itf().put_LeftColCount(-1);
    EXPECT_EQ(p.LeftColCount, 30);
    t.itf().put_BottomRowCount(101);
    EXPECT_EQ(p.BottomRowCount, 0);

    // The interface speaks in percent and the setting holds a factor, so 50 is stored as 0.5 and
    // read back as 50. Zero is refused and leaves 0.5.
    t.itf().put_PrintZoom(50);
    EXPECT_EQ(t.Int(&ITabulon::get_PrintZoom), 50);
    t.itf().put_PrintZoom(0);
    EXPECT_DOUBLE_EQ(p.PrintZoom, 0.5);

    // Past what a report stream keeps: ignored too.
    t.itf().put_PrintZoom(kMaxPrintZoom + 1);
    EXPECT_DOUBLE_EQ(p.PrintZoom, 0.5);
    t.itf().put_PrintZoom(kMaxPrintZoom);
    EXPECT_EQ(t.Int(&ITabulon::get_PrintZoom), kMaxPrintZoom);

    t.itf().put_PageFontSize(0);
    t.itf().put_PageFontSize(kMaxFontSize + 1);
    // One past the largest 24-bit colour, 0xFFFFFF.
    t.itf().put_PageFontColor(0x1000000);
    t.itf().put_PrintCopies(0);
    t.itf().put_PrintCopies(kMaxPrintCopies + 1);
    t.itf().put_TopMargin(-1);
    // Page font puts go to all six fonts, so looking at one of them is enough to see that the
    // refused size and colour were not stored.
    EXPECT_EQ(p.PageFonts[prFooterRight].Size(), 9);
    EXPECT_EQ(p.PageFonts[prFooterRight].Color(), 0u);
    EXPECT_EQ(p.PrintCopies, 1);
    EXPECT_EQ(p.TopMargin, "20.0");
    // An empty font name is not out of range: it is taken and reaches all six fonts.
    t.itf().put_PageFontName(u"");
    for (const TCellFont& f : p.PageFonts) EXPECT_EQ(f.Name(), "");
}

TEST(PrintSettingsTest, PrintAreaOfBlanksPrintsTheWholeSheetAndKeepsTheOldRange) {
    PrintControl t;
    // The leading blank is kept as given; blanks matter only when the text holds nothing else.
    t.itf().put_PrintArea(u" A1:C3");
    EXPECT_EQ(t.Text(&ITabulon::get_PrintArea), u" A1:C3");
    EXPECT_FALSE(t.print().PrintAll);
    // Only the PrintAll flag changes here. The getter then answers with empty text, while the
    // stored range stays in the settings, so code that reads PrintArea directly must look at
    // PrintAll first.
    t.itf().put_PrintArea(u"   ");
    EXPECT_EQ(t.Text(&ITabulon::get_PrintArea), u"");
    EXPECT_TRUE(t.print().PrintAll);
    EXPECT_EQ(t.print().PrintArea, " A1:C3");
}

TEST(PrintSettingsTest, PageFontsAndTextsGoToAllSixOrTheirOwn) {
    PrintControl t;
    // Each style put may touch its own style bit only: taking bold off again must leave italic on.
    t.itf().put_PageFontStyleBold(true);
    t.itf().put_PageFontStyleItalic(true);
    t.itf().put_PageFontStyleBold(false);
    t.itf().put_PageFontColor(0x0000FF);
    for (const TCellFont& f : t.print().PageFonts) {
        EXPECT_FALSE(f.Bold());
        EXPECT_TRUE(f.Italic());
        EXPECT_EQ(f.Color(), 0x0000FFu);
    }
    // Unlike the fonts, a page text belongs to one of the six places. It comes in as UTF-16, is
    // stored as GBK and must come back unchanged.
    t.itf().put_PageFooterCenterText(u"第 @NUMBER 页");
    EXPECT_EQ(Utf8(t.print().PageTexts[prFooterCenter]), "第 @NUMBER 页");
    EXPECT_EQ(t.Text(&ITabulon::get_PageFooterCenterText), u"第 @NUMBER 页");
    EXPECT_EQ(t.print().PageTexts[prHeaderCenter], "");
}

TEST(PrintSettingsTest, PrintersAreFoundByNameWhateverTheCaseAndBlanks) {
    PrintControl t;
    t.printers().names = {u"Office", u"Second Printer"};
    // Starts at -2, which is neither a position nor the -1 for not found, so the call must have
    // written its answer.
    int32_t index = -2;
    t.itf().GetPrinterIndex(u"  second PRINTER ", index);
    EXPECT_EQ(index, 1);
    t.itf().GetPrinterIndex(u"Third", index);
    EXPECT_EQ(index, -1);
    // The line end follows every name, the last one included, so a caller that splits the text
    // gets an empty piece at the end.
    EXPECT_EQ(t.Text(&ITabulon::GetAllPrinters), u"Office\r\nSecond Printer\r\n");
    // The stored name need not have the spelling of the installed printer; the index is found by a
    // comparison that ignores case.
    t.print().PrinterName = "SECOND printer";
    EXPECT_EQ(t.Int(&ITabulon::get_PrinterIndex), 1);
    // With two printers the valid indexes are 0 and 1, so 2 is refused and the stored name keeps
    // its own spelling.
    t.itf().put_PrinterIndex(2);  // past the list
    EXPECT_EQ(t.print().PrinterName, "SECOND printer");
}

TEST(PrintSettingsTest, WithoutPrintersNothingIsFoundOrChosen) {
    PrintControl t;
    t.printers().names.clear();
    // A printer name left in the settings does not count as a printer: it is looked up in the
    // list, and the list is empty.
    t.print().PrinterName = "Office";
    EXPECT_EQ(t.Int(&ITabulon::get_PrinterIndex), -1);
    int32_t index = 0;
    t.itf().GetPrinterIndex(u"Office", index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(t.Text(&ITabulon::GetAllPrinters), u"");
    t.itf().put_PrinterIndex(0);
    t.itf().put_PaperSize(256);
    EXPECT_EQ(t.print().PaperSize, 9);
    // A job has no printer to fall back on either, and gets an empty name.
    EXPECT_EQ(JobPrinter(t.report()), u"");
}

// Each put's follow-ups: pagination of columns and rows, Saved, repaint,
// and never the editor's commit.
TEST(PrintSettingsTest, EveryPutTakesItsOwnFollowUps) {
    // One row for each put, with the follow-ups it must take. What changes the usable width, such
    // as a left margin, renews the column pages; what changes the height renews the row pages; the
    // zoom does both. In this table a repaint goes with either kind of pagination, and a put that
    // needs neither, such as the header margin, does not repaint.
    struct Case {
        const char* member;
        std::function<void(ITabulon&)> put;
        bool columns, rows, repaint;
    } cases[] = {
        {"PrinterIndex", [](ITabulon& i) { i.put_PrinterIndex(1); }, false, false, false},
        {"PaperSize", [](ITabulon& i) { i.put_PaperSize(1); }, true, true, true},
        {"PageHeight", [](ITabulon& i) { i.put_PageHeight(2000); }, false, true, true},
        {"PrintOrientation", [](ITabulon& i) { i.put_PrintOrientation(false); }, true, true, true},
        {"PrintCopies", [](ITabulon& i) { i.put_PrintCopies(3); }, false, false, false},
        {"LeftMargin", [](ITabulon& i) { i.put_LeftMargin(100); }, true, false, true},
        {"RightMargin", [](ITabulon& i) { i.put_RightMargin(100); }, true, false, true},
        {"TopMargin", [](ITabulon& i) { i.put_TopMargin(100); }, false, true, true},
        {"BottomMargin", [](ITabulon& i) { i.put_BottomMargin(100); }, false, true, true},
        {"HeaderMargin", [](ITabulon& i) { i.put_HeaderMargin(100); }, false, false, false},
        {"FooterMargin", [](ITabulon& i) { i.put_FooterMargin(100); }, false, false, false},
        {"PrintBorders", [](ITabulon& i) { i.put_PrintBorders(false); }, false, false, false},
        {"PageFontSize", [](ITabulon& i) { i.put_PageFontSize(12); }, false, false, false},
        {"PageHeaderLeftText", [](ITabulon& i) { i.put_PageHeaderLeftText(u"a"); }, false, false,
         false},
        {"LeftColCount", [](ITabulon& i) { i.put_LeftColCount(1); }, true, false, true},
        {"BottomRowCount", [](ITabulon& i) { i.put_BottomRowCount(1); }, false, true, true},
        {"PrintZoom", [](ITabulon& i) { i.put_PrintZoom(80); }, true, true, true},
        {"PrintArea", [](ITabulon& i) { i.put_PrintArea(u"A1:B2"); }, true, true, true},
        {"PrintOrder", [](ITabulon& i) { i.put_PrintOrder(false); }, false, false, false},
        {"PaperSource", [](ITabulon& i) { i.put_PaperSource(2); }, false, false, false},
    };
    // A new control for each row, so that a follow-up of one put cannot be mistaken for one of the
    // next.
    for (const Case& c : cases) {
        PrintControl t;
        t.print().PrinterName = "Office";
        t.print().PaperSize = 256;  // so that the page size puts take
        // An editor is left open so that a put which commits it would show, both in this flag and
        // in the log read at the end.
        t.report().Editing = true;
        // The marker -7 is replaced only when the put paginates that direction.
        t.report().ColPageStarts = t.report().RowPageStarts = {-7};
        t.report().Saved = true;
        // Empties the log of everything the preparation caused, so that the last check sees only
        // what the put did.
        t.Take();
        const int repaints = t.view.repaints;
        c.put(t.itf());
        EXPECT_EQ(t.report().ColPageStarts != std::vector<int>{-7}, c.columns) << c.member;
        EXPECT_EQ(t.report().RowPageStarts != std::vector<int>{-7}, c.rows) << c.member;
        // Clearing Saved is the one follow-up shared by all the rows, including those that neither
        // paginate nor repaint.
        EXPECT_FALSE(t.report().Saved) << c.member;
        EXPECT_EQ(t.view.repaints > repaints, c.repaint) << c.member;
        EXPECT_TRUE(t.report().Editing) << c.member;
        EXPECT_TRUE(t.Take().empty()) << c.member;  // no commit, no event
    }
}

TEST(DeviceModeTest, JobSettingsMarkWhatTheReportSets) {
    PrintControl t;
    TTabulon& r = t.report();
    // The name is matched without regard to case, and the job gets the spelling of the installed
    // printer, PDF.
    r.Print.PrinterName = "pdf";
    r.Print.PrintCopies = 3;
    r.Print.PrintOrientation = 1;
    PrinterDeviceMode m = ApplyPrinterSettings(r);
    EXPECT_EQ(m.printer, u"PDF");
    EXPECT_EQ(m.copies, 3);
    // The report counts portrait as 0 and landscape as 1, the device mode counts them as 1 and 2,
    // so 1 becomes 2.
    EXPECT_EQ(m.orientation, 2);
    EXPECT_EQ(m.paperSize, 9);
    using M = PrinterDeviceMode;
    // The mask tells the driver which members count. A value filled in without its bit would be
    // ignored, and a bit without a value would override the driver's default.
    EXPECT_EQ(m.fields, uint32_t(M::dmPaperSize | M::dmCopies | M::dmOrientation));

    // The bin only when it is neither the default (256) nor 0.
    for (int source : {256, 0}) {
        r.Print.PaperSource = source;
        EXPECT_FALSE(ApplyPrinterSettings(r).fields & M::dmDefaultSource) << source;
    }
    r.Print.PaperSource = 2;
    // For the user size the measures go along in tenths of a millimetre, so 100.5 becomes 1005.
    // They are taken from the page texts.
    r.Print.PaperSize = 256;
    r.Print.PageWidth = "100.5";
    r.Print.PageHeight = "150.0";
    m = ApplyPrinterSettings(r);
    EXPECT_EQ(m.defaultSource, 2);
    EXPECT_EQ(m.paperWidth, 1005);
    EXPECT_EQ(m.paperLength, 1500);
    EXPECT_TRUE(m.fields & M::dmDefaultSource);
    // Restoring takes the bin's bit out of the mask again and leaves paper size, copies and
    // orientation marked.
    RestorePrinterSettings(r, m);
    EXPECT_EQ(m.fields, uint32_t(M::dmPaperSize | M::dmCopies | M::dmOrientation));

    // A printer not installed: the default one.
    r.Print.PrinterName = "Gone";
    t.printers().defaultName = u"PDF";
    EXPECT_EQ(ApplyPrinterSettings(r).printer, u"PDF");
}

// The control's own service on Qt: a printer it does not know has no
// details, papers, bins or jobs (CI has no printer at all).
TEST(QtPrintersTest, AnUnknownPrinterAnswersNone) {
    const std::unique_ptr<ITabulonPrinters> printers = MakeQtPrinters();
    const std::u16string name = u"no such printer";
    // Makes sure of the premise: on a machine that really had a printer of this name the checks
    // below would mean nothing.
    for (const std::u16string& n : printers->PrinterNames()) ASSERT_NE(n, name);
    PrinterDetails details;
    std::vector<PrinterPaper> papers;
    std::vector<PrinterBin> bins;
    EXPECT_FALSE(printers->Details(name, details));
    EXPECT_FALSE(printers->Papers(name, papers));
    EXPECT_FALSE(printers->Bins(name, bins));
    EXPECT_FALSE(printers->WritesFile(name));
    PrinterDeviceMode mode;
    mode.printer = name;
    // Null rather than a job on some other printer, so callers must test the result before they
    // begin.
    EXPECT_EQ(printers->MakeJob(mode), nullptr);
}

// A job on a QPrinter takes the device mode's paper and orientation.
TEST(QPrinterJobTest, PrintsThePagesOnThePaperItWasGiven) {
    QTemporaryDir dir;
    testing::PdfFilePrinters printers;
    printers.path = dir.filePath(QStringLiteral("job.pdf"));
    PrinterDeviceMode mode;
    mode.printer = u"PDF";
    // Only marked members are meant to count, so the bits are set along with the paper and the
    // orientation.
    mode.fields = PrinterDeviceMode::dmPaperSize | PrinterDeviceMode::dmOrientation;
    mode.paperSize = 8;  // A3
    mode.orientation = 2;
    std::unique_ptr<ITabulonPrintJob> job = printers.MakeJob(mode);
    ASSERT_TRUE(job->Begin());
    job->Painter().drawText(10, 10, QStringLiteral("1"));
    // Begin opens the first page by itself; NewPage is called only between pages, which makes two
    // pages from one call.
    ASSERT_TRUE(job->NewPage());
    job->Painter().drawText(10, 10, QStringLiteral("2"));
    EXPECT_TRUE(job->Printing());
    // End has to come before the file is read, since a PDF is complete only once its writer has
    // finished.
    ASSERT_TRUE(job->End());
    EXPECT_FALSE(job->Printing());
    EXPECT_EQ(testing::PdfInfo(printers.path, QStringLiteral("Pages")), "2");
    // A3 is 297 x 420 mm, or 842 x 1191 points at 72 to the inch. The longer side comes first
    // because orientation 2 is landscape.
    EXPECT_EQ(testing::PdfInfo(printers.path, QStringLiteral("Page size")), "1191 x 842 pts (A3)");
}

}  // namespace
}  // namespace tabulon
