// The print setup dialog, the header/footer editor and the font dialog,
// filled through the control's dialog runner.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "print_fixture.h"
#include "report/io/dialog_parts.h"
#include "report/io/page_text_dialogs.h"
#include "report/io/print_setup_dialog.h"

namespace tabulon {
namespace {

using testing::DialogScript;
using testing::PrintControl;
using platform::com::S_OK;

// Report texts are GBK bytes; this makes them comparable with the UTF-8 literals below.
std::string Utf8(const std::string& gbk) { return platform::com::Utf16ToUtf8(GbkToWide(gbk)); }

// The settings the dialog may change, as one text.
std::string Settings(const TPrintSettings& p) {
    // Two snapshots are compared to show that a dialog changed nothing, so a setting missing from
    // this text could change unnoticed. With PrintAll set the stored range is left out and "all"
    // stands in its place.
    std::string s = p.PrinterName + "|" + p.PaperName + "|" + std::to_string(p.PaperSize) + "|" +
                    p.PageWidth + "|" + p.PageHeight + "|" + std::to_string(p.PageWidthPx) + "|" +
                    p.LeftMargin + "|" + p.TopMargin + "|" + p.HeaderMargin + "|" +
                    std::to_string(p.PrintZoom) + "|" + std::to_string(p.PrintOrientation) + "|" +
                    std::to_string(p.PrintCopies) + "|" + std::to_string(p.PaperSource) + "|" +
                    std::to_string(p.TopRowCount) + "|" + std::to_string(p.LeftColCount) + "|" +
                    (p.PrintAll ? "all" : p.PrintArea) + "|" + std::to_string(p.PrintOrder) + "|" +
                    std::to_string(p.PrintBorders);
    // Fonts go in by name and size only; a change of style or colour does not show in the
    // snapshot.
    for (const std::string& t : p.PageTexts) s += "|" + t;
    for (const TCellFont& f : p.PageFonts) s += "|" + f.Name() + std::to_string(f.Size());
    return s;
}

// The setup dialog of `t`'s report, shown as PrintSetup shows it.
struct SetupDialog {
    // FormShow is called without running the dialog modally, so a test can go on, set the fields
    // and call the handlers itself. The dialog writes to the report on OK, so the control must
    // outlive this object.
    explicit SetupDialog(PrintControl& t) : dialog(t.report()) { dialog.FormShow(); }
    TPrintSetupFrm dialog;
};

TEST(PrintSetupTest, OpensOnThePrinterPageWithTheReportsSettings) {
    PrintControl t;
    t.print().PrinterName = "Office";
    t.print().PrintZoom = 0.5;
    // Has a digit more than the dialog shows, to find out which of the two forms OK stores.
    t.print().TopMargin = "12.34";
    t.print().PrintBackColor = false;
    t.print().PrintOrder = 0;
    t.print().LeftColCount = 2;
    t.print().PaperSource = 2;
    SetupDialog s(t);
    TPrintSetupFrm& d = s.dialog;
    // Index 1 is the printer page, so the dialog does not open on its first tab.
    EXPECT_EQ(d.pgc_setup->currentIndex(), 1);
    EXPECT_EQ(d.pgc_setup->tabText(1), QStringLiteral("打印机"));
    EXPECT_EQ(d.edt_zoom->text(), QStringLiteral("50"));
    EXPECT_EQ(d.edt_topmargin->text(), QStringLiteral("12.3"));
    EXPECT_EQ(d.edt_leftmargin->text(), QStringLiteral("20.0"));
    EXPECT_EQ(d.edt_footermargin->text(), QStringLiteral("12.0"));
    EXPECT_TRUE(d.cbx_border->isChecked());
    EXPECT_FALSE(d.cbx_backcolor->isChecked());
    EXPECT_TRUE(d.rbn_row->isChecked());
    EXPECT_EQ(d.edt_lefttitle->text(), QStringLiteral("2"));
    EXPECT_EQ(d.cbx_printer->currentText(), QStringLiteral("Office"));
    EXPECT_EQ(d.lbl_driver2->text(), QStringLiteral("Office Laser 5"));
    // Driver papers but the one of code 256, then the user size.
    QStringList papers;
    for (int i = 0; i < d.cbx_paper->count(); ++i) papers << d.cbx_paper->itemText(i);
    EXPECT_EQ(papers, (QStringList{"A4", "Letter", "A5", "A5 Extra", "自定义纸张 mm × mm"}));
    // One more than the five items of the combo box, because the empty slot has no item. An index
    // in the box is therefore not an index into PaperTypes once it is past that slot.
    EXPECT_EQ(d.PaperTypes.size(), 6u);
    EXPECT_EQ(d.PaperTypes[2].Code, 0);  // the driver's own user size: an empty slot
    EXPECT_EQ(d.cbx_paper->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(d.cbx_bin->itemText(0), QStringLiteral("默认"));
    // The report's bin code 2 is found by its code, not by its position in the box; item 0 is the
    // default bin.
    EXPECT_EQ(d.cbx_bin->currentText(), QStringLiteral("Lower"));
    EXPECT_EQ(d.cbb_header->currentIndex(), 0);

    // OK unchanged: the margin as shown.
    d.btn_okClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // OK reads the fields back, so merely opening and confirming the dialog rounds 12.34 to 12.3.
    EXPECT_EQ(t.print().TopMargin, "12.3");
    // Worked out from the new text: 12.3 / 25.4 * 96 = 46.5, just below the half, gives 46,
    // whereas the old 12.34 would have given 47.
    EXPECT_EQ(t.print().TopMarginPx, 46);
    EXPECT_DOUBLE_EQ(t.print().PrintZoom, 0.5);
}

TEST(PrintSetupTest, AZoomOutsideTheRangeShowsAHundred) {
    PrintControl t;
    // A factor of 5.0 is 500 percent, beyond the 400 at which the up-down stops. The field shows
    // 100 instead, and OK then stores that 100 as the new zoom.
    t.print().PrintZoom = 5.0;
    SetupDialog s(t);
    EXPECT_EQ(s.dialog.edt_zoom->text(), QStringLiteral("100"));
    s.dialog.btn_okClick();
    EXPECT_DOUBLE_EQ(t.print().PrintZoom, 1.0);
}

// The step starts from the number typed in the field. A step that would leave the range is
// dropped, not cut to the limit: 397 plus 5 is past 400 and stays 397, while 395 reaches exactly
// 400. Text that is no number stays as it is. Margins keep their decimals, so 12.3 becomes 17.3.
TEST(PrintSetupTest, UpDownsStepTheTypedNumberWithinTheirRange) {
    PrintControl t;
    SetupDialog s(t);
    TPrintSetupFrm& d = s.dialog;
    struct Case {
        QLineEdit* edit;
        TUpDown* upDown;
        const char* typed;
        bool up;
        const char* shown;
    } cases[] = {
        {d.edt_zoom, d.udn_zoom, "397", true, "397"},
        {d.edt_zoom, d.udn_zoom, "395", true, "400"},
        {d.edt_zoom, d.udn_zoom, "abc", true, "abc"},
        {d.edt_topmargin, d.udn_topmargin, "12.3", true, "17.3"},
        {d.edt_headermargin, d.udn_headermargin, "1.0", false, "1.0"},
        {d.edt_footermargin, d.udn_footermargin, "2.5", false, "0.5"},
    };
    for (const Case& c : cases) {
        c.edit->setText(QString::fromUtf8(c.typed));
        // Puts the up-down's own position well inside its range. Otherwise a click at one of its
        // ends could be stopped there and the typed number would not be what decides.
        c.upDown->Position = c.upDown->Min + 4 * c.upDown->Increment;
        c.upDown->Click(c.up);
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST(PrintSetupTest, TemplatesFillTheCentreText) {
    PrintControl t;
    t.print().PageTexts[prHeaderLeft] = "L";
    t.print().PageTexts[prHeaderRight] = "R";
    t.print().PageTexts[prFooterLeft] = "F";
    SetupDialog s(t);
    TPrintSetupFrm& d = s.dialog;
    // Choosing a template fills the centre text and empties the left and right ones of the same
    // band, here the header. The copies alternate between the bands: 0, 2 and 4 are the header's
    // left, centre and right, 1, 3 and 5 the footer's.
    d.cbb_header->setCurrentIndex(2);
    EXPECT_EQ(Utf8(d.PageTextCopies[2]), "第 @NUMBER 页 共 @COUNT 页");
    EXPECT_EQ(d.PageTextCopies[0], "");
    EXPECT_EQ(d.PageTextCopies[4], "");
    EXPECT_EQ(d.PageTextCopies[1], "F");  // the footer's stay
    d.cbb_footer->setCurrentIndex(1);
    EXPECT_EQ(Utf8(d.PageTextCopies[3]), "第 @NUMBER 页 ");
    // Item 0 stands for no text and empties all three footer places, the centre text just filled
    // in among them.
    d.cbb_footer->setCurrentIndex(0);
    // The joined text is empty only if each of the three is.
    EXPECT_EQ(d.PageTextCopies[1] + d.PageTextCopies[3] + d.PageTextCopies[5], "");
    // Until OK the templates change only the dialog's copies; this is the step that carries them
    // into the report.
    d.btn_okClick();
    EXPECT_EQ(Utf8(t.print().PageTexts[prHeaderCenter]), "第 @NUMBER 页 共 @COUNT 页");
    EXPECT_EQ(t.print().PageTexts[prHeaderLeft], "");
    EXPECT_EQ(t.print().PageTexts[prFooterLeft], "");
}

TEST(PrintSetupTest, ThumbnailLinesShareOneBaseline) {
    PrintControl t;
    // A recording device notes each drawn text with its position, so the layout can be checked
    // without looking at pixels.
    testing::RecordingDevice device(QSize(337, 61), 96);
    const TCellFont font("Arial", 9);
    DrawPageThumbnail(t.report(), device, {font, font, font}, {"a\r\nb", "c\r\nd", ""});
    // Two lines on the left, two in the centre and none for the empty right text.
    ASSERT_EQ(device.texts.size(), 4u);
    // The second line of a text is drawn at the same height as the first, so all four share one y.
    for (const testing::DrawnText& text : device.texts) EXPECT_NEAR(text.topLeft.y(), 20, 0.01);
    EXPECT_NEAR(device.texts[0].topLeft.x(), 0, 0.01);
    // The third recorded text is the first line of the centre, and each line is centred by its own
    // width. The division is in whole pixels, as the expectation below repeats.
    const int w = QFontMetrics(device.texts[2].font).horizontalAdvance(QStringLiteral("c"));
    EXPECT_NEAR(device.texts[2].topLeft.x(), (337 - w) / 2, 0.01);
}

TEST(PrintSetupTest, PaperSizeEditsFollowPaperOrientationAndBin) {
    PrintControl t;
    t.print().PrinterName = "Office";
    t.itf().put_PrintOrientation(false);  // landscape A4
    SetupDialog s(t);
    TPrintSetupFrm& d = s.dialog;
    EXPECT_TRUE(d.rbn_landscape->isChecked());
    EXPECT_EQ(d.edt_paperwidth->text(), QStringLiteral("297.0"));
    EXPECT_EQ(d.edt_paperheight->text(), QStringLiteral("210.0"));
    // The size edits are open for typing only with the user size; a paper from the driver has
    // fixed measures.
    EXPECT_FALSE(d.edt_paperwidth->isEnabled());
    // Switching the orientation exchanges the two shown measures at once, before anything is
    // stored.
    d.rbn_portrait->setChecked(true);
    EXPECT_EQ(d.edt_paperwidth->text(), QStringLiteral("210.0"));
    EXPECT_EQ(d.edt_paperheight->text(), QStringLiteral("297.0"));

    // The user size takes the report's page, turned as the dialog is.
    t.print().PageWidth = "300.0";
    t.print().PageHeight = "100.0";
    // The user size is always the last item of the list, whatever the driver offers before it.
    d.cbx_paper->setCurrentIndex(d.cbx_paper->count() - 1);
    EXPECT_TRUE(d.edt_paperwidth->isEnabled());
    EXPECT_EQ(d.edt_paperwidth->text(), QStringLiteral("100.0"));
    EXPECT_EQ(d.edt_paperheight->text(), QStringLiteral("300.0"));
    d.edt_paperwidth->setText(QStringLiteral("55.5"));
    // Changing the bin fills the size edits again from the report, so the 55.5 typed before is
    // lost and 100.0 returns.
    d.cbx_bin->setCurrentIndex(2);
    EXPECT_EQ(d.edt_paperwidth->text(), QStringLiteral("100.0"));
    // Typed once more after the bin was chosen; this time OK finds it in the field.
    d.edt_paperwidth->setText(QStringLiteral("55.5"));
    d.btn_okClick();
    EXPECT_EQ(t.print().PaperSize, 256);
    EXPECT_EQ(t.print().PageWidth, "55.5");
    EXPECT_EQ(t.print().PrintOrientation, 0);
    // Item 2 of the bin list has code 1: what is stored is the bin's code, not its position in the
    // box.
    EXPECT_EQ(t.print().PaperSource, 1);

    // A driver paper greys the edits again.
    SetupDialog again(t);
    again.dialog.cbx_paper->setCurrentIndex(1);
    EXPECT_FALSE(again.dialog.edt_paperheight->isEnabled());
    // Letter in portrait, since the first dialog stored orientation 0.
    EXPECT_EQ(again.dialog.edt_paperheight->text(), QStringLiteral("279.4"));
}

// Lengths typed in any form the dialog reads are stored as the members
// store them, so the saved report opens with them.
TEST(PrintSetupTest, TypedLengthsAreStoredInTheMembersFormAndOpenAgain) {
    PrintControl t;
    t.print().PrinterName = "Office";
    // The script is handed the dialog that PrintSetup runs and acts in the user's place, so it has
    // to finish the dialog itself.
    DialogScript script([](QDialog& dialog) {
        auto& d = static_cast<TPrintSetupFrm&>(dialog);
        d.cbx_paper->setCurrentIndex(d.cbx_paper->count() - 1);
        // The typed forms are normalised to one decimal: "+210" becomes 210.0 and "1.5e1" becomes
        // 15.0. " 99.95 " is 999.5 tenths, a tie that goes to the even 1000, so it becomes 100.0.
        d.edt_paperwidth->setText(QStringLiteral("+210"));
        d.edt_paperheight->setText(QStringLiteral(" 99.95 "));
        d.edt_leftmargin->setText(QStringLiteral("+7"));
        d.edt_headermargin->setText(QStringLiteral("1.5e1"));
        d.btn_okClick();
    });
    t.itf().PrintSetup();
    const TPrintSettings& p = t.print();
    EXPECT_EQ(p.PageWidth, "210.0");
    EXPECT_EQ(p.PageHeight, "100.0");
    EXPECT_EQ(p.LeftMargin, "7.0");
    EXPECT_EQ(p.HeaderMargin, "15.0");
    // The pixel width must match the normalised text, not the text as typed.
    EXPECT_EQ(p.PageWidthPx, MmTextToPx("210.0"));
    std::u16string saved;
    ASSERT_EQ(t.itf().SaveString(false, saved), S_OK);
    PrintControl u;
    // Drops what making the control has logged, so that only the events of opening the report are
    // looked at.
    u.Take();
    ASSERT_EQ(u.itf().OpenString(saved, false), S_OK);
    // A length the reader refuses would show up here as an OnError event, even where the values
    // happened to look right.
    for (const std::string& e : u.Take()) EXPECT_EQ(e.find("OnError"), std::string::npos) << e;
    EXPECT_EQ(u.print().PageWidth, "210.0");
    EXPECT_EQ(u.print().PageHeight, "100.0");
    EXPECT_EQ(u.print().PaperSize, 256);
    EXPECT_EQ(u.print().LeftMargin, "7.0");
}

// OK must check all the fields before it assigns the first one. Each row spoils a single field
// after several valid changes, so any early assignment would show as a difference between the
// snapshots.
TEST(PrintSetupTest, AWrongEntryAssignsNothing) {
    struct Case {
        const char* name;
        std::function<void(TPrintSetupFrm&)> spoil;
    } cases[] = {
        {"title x", [](TPrintSetupFrm& d) { d.edt_toptitle->setText(QStringLiteral("x")); }},
        {"title past the columns",
         [](TPrintSetupFrm& d) { d.edt_righttitle->setText(QStringLiteral("31")); }},
        {"zoom 0", [](TPrintSetupFrm& d) { d.edt_zoom->setText(QStringLiteral("0")); }},
        // Values past what a report keeps.
        {"zoom 65536", [](TPrintSetupFrm& d) { d.edt_zoom->setText(QStringLiteral("65536")); }},
        {"copies 65536", [](TPrintSetupFrm& d) { d.edt_copies->setText(QStringLiteral("65536")); }},
        {"print area of 256 bytes",
         [](TPrintSetupFrm& d) { d.edt_part->setText(QString(256, QLatin1Char('A'))); }},
        {"negative margin",
         [](TPrintSetupFrm& d) { d.edt_footermargin->setText(QStringLiteral("-1.0")); }},
        {"negative paper height",
         [](TPrintSetupFrm& d) {
             // The user size comes first: the size edits are open only for it, and a driver paper
             // would not use what is typed there.
             d.cbx_paper->setCurrentIndex(d.cbx_paper->count() - 1);
             d.edt_paperheight->setText(QStringLiteral("-297"));
         }},
        {"paper past the longest length",
         [](TPrintSetupFrm& d) {
             d.cbx_paper->setCurrentIndex(d.cbx_paper->count() - 1);
             // In tenths this is 2147483648, one more than the largest 32-bit signed integer,
             // 2147483647.
             d.edt_paperwidth->setText(QStringLiteral("214748364.8"));
         }},
        {"margin", [](TPrintSetupFrm& d) { d.edt_leftmargin->setText(QStringLiteral("2,0")); }},
        {"no bin", [](TPrintSetupFrm& d) { d.cbx_bin->setCurrentIndex(-1); }},
        {"paper width",
         [](TPrintSetupFrm& d) {
             d.cbx_paper->setCurrentIndex(d.cbx_paper->count() - 1);
             // An empty field is an error as well; it is not read as zero.
             d.edt_paperwidth->setText(QString());
         }},
    };
    for (const Case& c : cases) {
        PrintControl t;
        t.print().PrinterName = "Office";
        // Taken before the dialog opens, so that it also covers changes made by merely showing it.
        const std::string before = Settings(t.print());
        DialogScript script([&](QDialog& dialog) {
            auto& d = static_cast<TPrintSetupFrm&>(dialog);
            // Valid changes on several pages of the dialog, which must be dropped together with
            // the wrong one.
            d.edt_zoom->setText(QStringLiteral("80"));
            d.rbn_landscape->setChecked(true);
            d.cbb_header->setCurrentIndex(3);
            d.edt_topmargin->setText(QStringLiteral("5.0"));
            c.spoil(d);
            d.btn_okClick();
        });
        t.report().Saved = true;
        t.itf().PrintSetup();
        // One message only, however many fields were changed, and an ASSERT because the next line
        // reads the first entry.
        ASSERT_EQ(t.services.messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(t.services.messages.shown[0].text, u"数据有误，请重新输入数据！");
        EXPECT_EQ(Settings(t.print()), before) << c.name;
        EXPECT_TRUE(t.report().Saved) << c.name;
    }
}

TEST(PrintSetupTest, CancelOrClosingChangesNothing) {
    // Both ways out without OK: the Cancel button and closing the window.
    for (bool close : {false, true}) {
        PrintControl t;
        const std::string before = Settings(t.print());
        DialogScript script([&](QDialog& dialog) {
            auto& d = static_cast<TPrintSetupFrm&>(dialog);
            d.edt_zoom->setText(QStringLiteral("80"));
            d.cbb_header->setCurrentIndex(3);
            // Choosing another printer refills the paper and bin lists, but even this must not
            // reach the report without OK.
            d.cbx_printer->setCurrentIndex(1);
            if (close)
                d.close();
            else
                d.btn_cancel->click();
        });
        t.report().Saved = true;
        t.itf().PrintSetup();
        EXPECT_EQ(Settings(t.print()), before);
        EXPECT_TRUE(t.report().Saved);
    }
}

TEST(PrintSetupTest, OkAssignsEverythingAndPaginates) {
    PrintControl t;
    t.Sheet(30, 100);
    DialogScript script([](QDialog& dialog) {
        auto& d = static_cast<TPrintSetupFrm&>(dialog);
        // A range in this field also switches PrintAll off.
        d.edt_part->setText(QStringLiteral("B2:D5"));
        d.edt_zoom->setText(QStringLiteral("80"));
        d.cbx_border->setChecked(false);
        d.cbx_printer->setCurrentIndex(1);
        d.edt_lefttitle->setText(QStringLiteral("1"));
        d.edt_leftmargin->setText(QStringLiteral("10.25"));
        d.btn_okClick();
    });
    t.report().Saved = true;
    t.Take();
    t.itf().PrintSetup();
    const TPrintSettings& p = t.print();
    EXPECT_FALSE(p.PrintAll);
    EXPECT_EQ(p.PrintArea, "B2:D5");
    EXPECT_DOUBLE_EQ(p.PrintZoom, 0.8);
    EXPECT_FALSE(p.PrintBorders);
    EXPECT_EQ(p.PrinterName, "PDF");
    EXPECT_EQ(p.LeftColCount, 1);
    // 10.25 is 102.5 tenths and goes to the even 102, so 10.2 is stored; its pixels are 10.2 /
    // 25.4 * 96 = 38.6, rounded to 39.
    EXPECT_EQ(p.LeftMargin, "10.2");
    EXPECT_EQ(p.LeftMarginPx, 39);
    EXPECT_FALSE(t.report().Saved);
    // The page starts are worked out again from the new settings by the time PrintSetup returns,
    // with no further call needed.
    EXPECT_EQ(t.report().ColPageStarts, (std::vector<int>{1, 4}));
    // Unlike the single puts, the dialog commits an open cell editor first. Nothing else is
    // logged: assigning the settings raises no event.
    EXPECT_EQ(t.Take(), std::vector<std::string>{"CommitCellEditor"});
}

TEST(PrintSetupTest, WithoutPrintersItDoesNotOpen) {
    PrintControl t;
    t.printers().names.clear();
    // Runs only if a dialog opens, which would be the failure.
    DialogScript script([](QDialog&) { FAIL() << "no dialog"; });
    t.Take();
    t.itf().PrintSetup();
    // The cell editor is committed before the printers are looked for, so the commit comes first
    // even when the call ends in an error.
    EXPECT_EQ(t.Take(),
              (std::vector<std::string>{"CommitCellEditor", "OnError(打印错误，没有安装打印机)"}));
}

// ---- Header/footer editor and font dialog ----

TEST(PageTextEditorTest, MacrosGoInAtTheCaretOfTheMemoLastEntered) {
    PrintControl t;
    TPageSetupFrm e(t.report());
    e.SetMemo(0, "AB", TCellFont());
    e.SetMemo(1, "CD", TCellFont());
    // Before FormShow there is no active memo, and a macro button then does nothing.
    e.Button1->click();  // no memo entered yet
    EXPECT_EQ(e.mem_lefttext->toPlainText(), QStringLiteral("AB"));
    e.FormShow();
    // FormShow makes the left memo the active one. Its caret is at the start, so the macro goes in
    // front of the text.
    e.Button2->click();  // right after opening: the left memo
    EXPECT_EQ(e.mem_lefttext->toPlainText(), QStringLiteral("@COUNTAB"));

    // Set by hand in place of the focus change that makes a memo active when the user enters it.
    e.ActiveMemo = e.mem_centertext;
    QTextCursor caret = e.mem_centertext->textCursor();
    caret.setPosition(1);
    e.mem_centertext->setTextCursor(caret);
    e.Button1->click();
    EXPECT_EQ(e.mem_centertext->toPlainText(), QStringLiteral("C@NUMBERD"));
    // The caret ends up behind the macro: it was at 1 and @NUMBER has 7 characters, so it is now
    // at 8 and the next macro would follow on.
    EXPECT_EQ(e.mem_centertext->textCursor().position(), 8);
    EXPECT_FALSE(e.mem_centertext->textCursor().hasSelection());
    // A selection is replaced.
    caret.setPosition(1);
    // Selects exactly the @NUMBER put in before, from 1 to 8.
    caret.setPosition(8, QTextCursor::KeepAnchor);
    e.mem_centertext->setTextCursor(caret);
    e.Button3->click();
    EXPECT_EQ(e.mem_centertext->toPlainText(), QStringLiteral("C@DATED"));
    // Lines come back with CR LF.
    e.mem_righttext->setPlainText(QStringLiteral("x\ny"));
    // The edit field separates lines with a single LF, while the report's page texts use CR LF, so
    // MemoText converts them.
    EXPECT_EQ(e.MemoText(2), "x\r\ny");
}

// The third row has a size and a colour that are not in the lists: the size box opens empty and
// the colour shows as custom. Underline has a check box of its own and is no part of the style
// name, so italic with underline still shows as plain italic.
TEST(FontDialogTest, OpensOnTheMemosFont) {
    PrintControl t;
    struct Case {
        TCellFont font;
        const char *size, *style, *colour;
        bool custom;
    } cases[] = {
        {TCellFont("Arial", 9, RGB(255, 0, 0), fsBold | fsItalic), "9", "粗斜体", "红色", false},
        {TCellFont("Arial", 12, 0, fsItalic | fsUnderline), "12", "斜体", "黑色", false},
        {TCellFont("Arial", 13, RGB(100, 50, 25), 0), "", "常规", "自定义", true},
    };
    for (const Case& c : cases) {
        TFontSetupFrm f(t.report());
        f.Preset(c.font);
        EXPECT_EQ(f.cbb_fontsize->currentText(), QString::fromUtf8(c.size));
        // The size box and its list must agree, also when neither has an entry for the size.
        EXPECT_EQ(f.lbx_fontsize->currentRow(), f.cbb_fontsize->currentIndex());
        EXPECT_EQ(f.cbb_fontstyle->currentText(), QString::fromUtf8(c.style));
        EXPECT_EQ(f.clb_fontcolor->currentText(), QString::fromUtf8(c.colour));
        EXPECT_EQ(f.cbx_underline->isChecked(), c.font.Underline());
        if (!c.custom) continue;
        // The colour is kept; the size typed again.
        f.cbb_fontsize->setEditText(QStringLiteral("13"));
        f.btn_okClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        ASSERT_TRUE(f.Chosen());
        // The custom entry carries no colour itself; the font's own colour has to be kept beside
        // it and given back.
        EXPECT_EQ(f.Chosen()->Color(), RGB(100, 50, 25));
        EXPECT_EQ(f.Chosen()->Size(), 13);
    }
}

TEST(FontDialogTest, SimpleBoxesOverTheirListsInAFixedClientArea) {
    PrintControl t;
    TFontSetupFrm f(t.report());
    EXPECT_EQ(f.size(), QSize(378, 280));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    // The boxes are edit fields with no list to drop down.
    for (const char* name : {"cbb_fontname", "cbb_fontstyle", "cbb_fontsize"}) {
        // Looked up by object name as well as type, so a real combo box put back under one of
        // these names would be noticed.
        EXPECT_EQ(f.findChild<QComboBox*>(name), nullptr) << name;
        EXPECT_NE(f.findChild<QLineEdit*>(name), nullptr) << name;
    }
    // Typing an item's text selects it in the list; a click in the list
    // puts its item into the box.
    f.cbb_fontstyle->setText(QStringLiteral("粗体"));
    EXPECT_EQ(f.lbx_fontstyle->currentRow(), 1);
    f.lbx_fontsize->setCurrentRow(5);
    EXPECT_EQ(f.cbb_fontsize->text(), QStringLiteral("14"));
    f.cbb_fontsize->setText(QStringLiteral("13"));
    // 13 is not in the list, so typing it clears the selection of 14; the text in the box stays as
    // typed.
    EXPECT_EQ(f.lbx_fontsize->currentRow(), -1);
}

TEST(FontDialogTest, OkKeepsTheFontsCharacterSet) {
    PrintControl t;
    for (uint8_t charset : {uint8_t(0), DEFAULT_CHARSET, GB2312_CHARSET}) {
        TFontSetupFrm f(t.report());
        // The dialog has no field for the character set, so the chosen font can get it only from
        // the font that was preset.
        f.Preset(TCellFont("Arial", 9, 0, 0, charset));
        // Changes another property, so that the result is a newly chosen font and not simply the
        // preset one.
        f.cbb_fontsize->setText(QStringLiteral("20"));
        ASSERT_TRUE(f.Chosen());
        EXPECT_EQ(f.Chosen()->Charset(), charset);
        EXPECT_EQ(f.Chosen()->Size(), 20);
    }
}

TEST(PageTextEditorTest, OnlyTheLeftMemoHasAVerticalScrollBar) {
    PrintControl t;
    TPageSetupFrm e(t.report());
    EXPECT_EQ(e.mem_lefttext->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(e.mem_centertext->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(e.mem_righttext->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(FontDialogTest, ASizeThatIsNoNumberDrawsNoSampleAndIsRefused) {
    PrintControl t;
    TPageSetupFrm editor(t.report());
    editor.SetMemo(0, "x", TCellFont("Arial", 10));
    editor.FormShow();
    // The editor itself is not run here; the only dialog the script meets is the font dialog that
    // the button opens.
    DialogScript script([&](QDialog& dialog) {
        auto& f = static_cast<TFontSetupFrm&>(dialog);
        // The sample must be drawn for a valid font first, or the empty picture checked below
        // would prove nothing.
        EXPECT_FALSE(testing::DarkBox(f.img_example->pixmap().toImage()).isNull());
        f.cbb_fontname->setEditText(QStringLiteral("Courier"));
        f.cbb_fontsize->setEditText(QStringLiteral("1x"));
        // The sample follows the typing, and a size that cannot be read leaves the picture without
        // any text.
        EXPECT_TRUE(testing::DarkBox(f.img_example->pixmap().toImage()).isNull());
        f.btn_okClick();
        EXPECT_NE(f.result(), QDialog::Accepted);
    });
    editor.btn_font->click();
    EXPECT_EQ(script.opened, 1);
    EXPECT_EQ(t.services.messages.shown.at(0).text, u"数据有误，请重新输入数据！");
    // The valid new name is dropped together with the bad size: the memo keeps its font whole.
    EXPECT_EQ(editor.MemoFont(0).Name(), "Arial");
    EXPECT_EQ(editor.MemoFont(0).Size(), 10);
}

TEST(FontDialogTest, TheHeaderEditorsFontsAndTextsReachTheReportOnOk) {
    PrintControl t;
    t.print().PrinterName = "Office";
    // Two scripts: the first handles the dialog PrintSetup opens, the second those opened from
    // inside it.
    DialogScript script(
        [](QDialog& dialog) {
            auto& d = static_cast<TPrintSetupFrm&>(dialog);
            // The click returns only when the nested editor has closed, so its texts and fonts are
            // already in the setup dialog's copies when OK runs.
            d.btn_footer->click();  // the editor, and its font dialog, run nested
            d.btn_okClick();
        },
        [](QDialog& dialog) {
            // The nested script may be called for more than one kind of dialog, so the type is
            // tested here and not assumed.
            if (auto* editor = dynamic_cast<TPageSetupFrm*>(&dialog)) {
                EXPECT_EQ(editor->windowTitle(), QStringLiteral("页脚"));
                editor->mem_righttext->setPlainText(QStringLiteral("p\n@NUMBER"));
                editor->ActiveMemo = editor->mem_righttext;
                // Sets the font of the right memo directly, without opening the font dialog, which
                // is why only two dialogs are counted below.
                editor->SetMemoFont(2, TCellFont("Arial", 14, 0, fsBold));
                editor->btn_ok->click();
            }
        });
    t.itf().PrintSetup();
    EXPECT_EQ(script.opened, 2);
    // The text typed with a single LF reaches the report with CR LF, after passing through the
    // editor and the setup dialog.
    EXPECT_EQ(t.print().PageTexts[prFooterRight], "p\r\n@NUMBER");
    EXPECT_EQ(t.print().PageFonts[prFooterRight].Size(), 14);
    EXPECT_TRUE(t.print().PageFonts[prFooterRight].Bold());
    // The editor was opened for the footer, so the header's font on the same side must keep its
    // size of 9.
    EXPECT_EQ(t.print().PageFonts[prHeaderRight].Size(), 9);
}

}  // namespace
}  // namespace tabulon
