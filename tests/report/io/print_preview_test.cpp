// The print preview, opened through PrintPreview and driven through the
// control's dialog runner.
#include "report/io/print_preview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>

#include "print_fixture.h"
#include "report/io/print_setup_dialog.h"

namespace tabulon {
namespace {

using testing::DialogScript;
using testing::PrintControl;

// 16 columns and 153 rows: 2 column pages x 3 row pages, each page's first
// body cell in a colour of its own (red = 40 x column page + row page + 1).
void SixPages(PrintControl& t) {
    t.Sheet(16, 153);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r)
            t.itf().SetCellBackColor(c * 8 + 1, r * 51 + 1, RGB(40 * c + r + 1, 0, 0));
    ASSERT_EQ(PageCount(t.report()), 6);
}

// The page shown: the red of its first body cell (at 100 %).
int ShownColour(TPrintPreviewFrm& p) { return qRed(p.PageImage->pixmap().toImage().pixel(80, 80)); }

// Opens the preview and runs `drive` on it, shown.
void Preview(PrintControl& t, std::function<void(TPrintPreviewFrm&)> drive,
             DialogScript::Fill nested = nullptr) {
    DialogScript script(
        [&](QDialog& d) {
            auto& p = static_cast<TPrintPreviewFrm&>(d);
            p.show();
            QApplication::processEvents();
            drive(p);
            p.hide();
        },
        std::move(nested));
    t.itf().PrintPreview();
    ASSERT_GE(script.opened, 1);
}

TEST(PreviewTest, TheZoomEditCoversTheZoomBoxsEditPart) {
    PrintControl t;
    t.Sheet(4, 4);
    Preview(t, [&](TPrintPreviewFrm& p) {
        const QRect part = p.cbx_zoom->lineEdit()->geometry();
        EXPECT_EQ(p.edt_zoom->parentWidget(), p.cbx_zoom);
        EXPECT_EQ(p.edt_zoom->geometry(), part);
        // Where the box shows its text, the edit is on top: one zoom text.
        EXPECT_EQ(p.cbx_zoom->childAt(part.center()), p.edt_zoom);
        EXPECT_TRUE(p.edt_zoom->isVisible());
    });
}

TEST(PreviewTest, PageButtonsWalkThePagesInPrintOrder) {
    for (int order : {1, 0}) {
        PrintControl t;
        SixPages(t);
        t.print().PrintOrder = order;
        Preview(t, [&](TPrintPreviewFrm& p) {
            EXPECT_EQ(t.print().PreviewPage, 0);
            EXPECT_EQ(ShownColour(p), 1);
            p.tbn_previousClick();
            p.tbn_firstClick();
            EXPECT_EQ(t.print().PreviewPage, 0);
            for (int k = 0; k < 3; ++k) p.tbn_nextClick();
            EXPECT_EQ(t.print().PreviewPage, 3);
            // Index 3: column page 1, row page 0 down first; else row page 1.
            EXPECT_EQ(ShownColour(p), order == 1 ? 41 : 42);
            p.tbn_lastClick();
            p.tbn_nextClick();
            EXPECT_EQ(t.print().PreviewPage, 5);
            p.tbn_previousClick();
            EXPECT_EQ(t.print().PreviewPage, 4);
        });
    }
}

TEST(PreviewTest, OnePageOrNoneKeepsTheButtonsStill) {
    for (const char16_t* area : {u"", u"B1:A5"}) {
        PrintControl t;
        t.itf().NewReport(2, 2);
        t.itf().put_PrintArea(area);
        Preview(t, [&](TPrintPreviewFrm& p) {
            for (auto click :
                 {&TPrintPreviewFrm::tbn_nextClick, &TPrintPreviewFrm::tbn_lastClick,
                  &TPrintPreviewFrm::tbn_previousClick, &TPrintPreviewFrm::tbn_firstClick})
                (p.*click)();
            EXPECT_EQ(t.print().PreviewPage, 0);
            // No pages: one empty page of the paper's size.
            EXPECT_EQ(p.PageImage->size(), QSize(794, 1123));
            p.tbn_printClick();
        });
        EXPECT_EQ(t.printers().jobs.size(), area[0] ? 0u : 1u);
    }
}

TEST(PreviewTest, OnPreviewShowRemovesTheToolbarItemsItNames) {
    struct Case {
        const char16_t* answer;
        std::vector<int> removed;
    } cases[] = {
        {u" 0 , 1 ,2;5", {0, 1, 2}},
        {u"a,13,4", {4}},
        {u"0,,2", {0}},
        {u"012, 99999999999999999999, 7", {7, 12}},
        {u"   ", {}},
    };
    for (const Case& c : cases) {
        PrintControl t;
        t.log.previewChange = true;
        t.log.previewParameter = c.answer;
        Preview(t, [&](TPrintPreviewFrm& p) {
            std::vector<int> removed;
            for (int n = 0; n <= 12; ++n)
                if (!p.ToolbarItem(n)) removed.push_back(n);
            EXPECT_EQ(removed, c.removed);
            EXPECT_EQ(p.tbr_preview->actions().size(),
                      13 - static_cast<qsizetype>(c.removed.size()));
        });
        EXPECT_EQ(t.log.events.at(1), "OnPreviewShow()");
    }
    // Left unchanged, the answer counts for nothing.
    PrintControl t;
    t.log.previewParameter = u"0,1";
    Preview(t, [](TPrintPreviewFrm& p) { EXPECT_TRUE(p.ToolbarItem(0)); });
}

TEST(PreviewTest, TheHostMayChangeOrReleaseTheControlInOnPreviewShow) {
    PrintControl t;
    SixPages(t);
    t.log.react = [&](const std::string& e) {
        if (e == "OnPreviewShow()") t.itf().NewReport(2, 2);
    };
    Preview(t, [](TPrintPreviewFrm& p) {
        EXPECT_EQ(p.stb_panel->text(), QStringLiteral("      第1页  共1页    打印比例：100%"));
    });

    testing::ReleasingHost host("OnPreviewShow");
    ITabulon& itf = *host.control;
    DialogScript script([](QDialog& d) { static_cast<TPrintPreviewFrm&>(d).tbn_nextClick(); });
    EXPECT_EQ(itf.PrintPreview(), platform::com::S_OK);
    EXPECT_EQ(script.opened, 1);
    EXPECT_EQ(host.control, nullptr);
    EXPECT_EQ(host.log.events.back(), "OnDestroy()");
}

TEST(PreviewTest, TheZoomEditKeepsItsValueBetweenOneAndSixHundred) {
    PrintControl t;
    Preview(t, [](TPrintPreviewFrm& p) {
        struct Case {
            const char* typed;
            const char* zoom;
        } cases[] = {
            {"0", "1"}, {"999", "600"}, {"", "100"}, {"99999999999999999999", "600"}, {"50", "50"}};
        for (const Case& c : cases) {
            p.edt_zoom->setText(QString::fromUtf8(c.typed));
            p.edt_zoomEnter();
            EXPECT_EQ(p.edt_zoom->text(), QString::fromUtf8(c.zoom)) << c.typed;
            EXPECT_EQ(p.cbx_zoom->currentText(), QString::fromUtf8(c.zoom));
        }
        EXPECT_EQ(p.pnl_preview->size(), QSize(397, 562));  // 50 % of 794 x 1123
    });
}

TEST(PreviewTest, FitFitsThePageAndReturnsToAHundred) {
    PrintControl t;
    Preview(t, [](TPrintPreviewFrm& p) {
        p.tbn_zoomClick();
        const int w = p.sbx_preview->width() - 4, h = p.sbx_preview->height() - 4;
        const int fit = static_cast<int>(std::min(w / 794.0, h / 1123.0) * 100);
        EXPECT_EQ(p.edt_zoom->text(), QString::number(fit));
        EXPECT_LE(p.pnl_preview->height(), h + 1);
        p.tbn_zoomClick();
        EXPECT_EQ(p.edt_zoom->text(), QStringLiteral("100"));
    });
}

TEST(PreviewTest, TheStatusNamesThePageAndTheScaleOrThatThereIsNoPrinter) {
    PrintControl t;
    SixPages(t);
    t.itf().put_PrintZoom(50);
    const int pages = PageCount(t.report());
    Preview(t, [&](TPrintPreviewFrm& p) {
        EXPECT_EQ(p.stb_panel->text(),
                  QStringLiteral("      第1页  共%1页    打印比例：50%").arg(pages));
        EXPECT_EQ(p.lbl_preview->text(), p.stb_panel->text());
        // Half the zoom on a page of full size: the margins stay, the cells halve.
        const QImage page = p.PageImage->pixmap().toImage();
        EXPECT_EQ(page.size(), QSize(794, 1123));
        EXPECT_EQ(testing::ColorBox(page, qRgb(1, 0, 0)), QRect(76, 76, 40, 10));
    });
    t.printers().names.clear();
    Preview(t, [&](TPrintPreviewFrm& p) {
        EXPECT_EQ(p.stb_panel->text(),
                  QStringLiteral("      第1页  共%1页    没有安装打印机").arg(pages));
    });
}

TEST(PreviewTest, AfterSetupFewerPagesShowTheLastOne) {
    PrintControl t;
    SixPages(t);
    Preview(
        t,
        [&](TPrintPreviewFrm& p) {
            p.tbn_lastClick();
            p.tbn_printsetClick();
            EXPECT_EQ(PageCount(t.report()), 2);
            EXPECT_EQ(t.print().PreviewPage, 1);
            EXPECT_EQ(p.stb_panel->text(), QStringLiteral("      第2页  共2页    打印比例：50%"));
            EXPECT_FALSE(t.report().Saved);
        },
        [](QDialog& d) {
            auto& setup = static_cast<TPrintSetupFrm&>(d);
            setup.edt_zoom->setText(QStringLiteral("50"));
            setup.btn_okClick();
        });
}

TEST(PreviewTest, PageButtonsKeepTheScrollZoomAndWheelMoveIt) {
    PrintControl t;
    SixPages(t);
    Preview(t, [](TPrintPreviewFrm& p) {
        p.edt_zoom->setText(QStringLiteral("200"));
        p.edt_zoomEnter();
        QScrollBar* v = p.sbx_preview->verticalScrollBar();
        QScrollBar* h = p.sbx_preview->horizontalScrollBar();
        v->setValue(300);
        h->setValue(40);
        p.tbn_nextClick();
        EXPECT_EQ(v->value(), 300);
        EXPECT_EQ(h->value(), 40);
        p.FormMouseWheel(120);  // a forward notch
        EXPECT_EQ(v->value(), 280);
        p.FormMouseWheel(-240);
        EXPECT_EQ(v->value(), 320);
        p.cbx_zoom->setCurrentIndex(3);  // "300"
        p.cbx_zoomChange();
        EXPECT_EQ(v->value(), 0);
        EXPECT_EQ(h->value(), 0);
        EXPECT_EQ(p.edt_zoom->text(), QStringLiteral("300"));
    });
}

TEST(PreviewTest, ASmallPageIsCentredInTheScrollBox) {
    PrintControl t;
    Preview(t, [](TPrintPreviewFrm& p) {
        p.edt_zoom->setText(QStringLiteral("10"));
        p.edt_zoomEnter();
        QApplication::processEvents();
        const QSize client = p.sbx_preview->viewport()->size();
        EXPECT_EQ(p.pnl_preview->pos(),
                  QPoint((client.width() - 79) / 2, (client.height() - 112) / 2));
    });
}

TEST(PreviewTest, PrintingFromThePreviewPrintsEveryPage) {
    PrintControl t;
    SixPages(t);
    Preview(t, [](TPrintPreviewFrm& p) { p.tbn_printClick(); });
    EXPECT_EQ(t.recorder.pages.size(), 6u);
    t.printers().names.clear();
    Preview(t, [](TPrintPreviewFrm& p) {
        p.tbn_printClick();
        p.tbn_printsetClick();  // no printer: nothing
    });
    EXPECT_EQ(t.printers().jobs.size(), 1u);
}

}  // namespace
}  // namespace tabulon
