#include "report/io/print_setup_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "report/content/dialog_icon.h"
#include "report/grid/gbk_text.h"
#include "report/grid/grid_painter.h"
#include "report/grid/grid_support.h"
#include "report/grid/tabulon.h"
#include "report/io/dialog_parts.h"
#include "report/io/page_text_dialogs.h"
#include "report/io/print_dialog.h"

namespace tabulon {

const char* const kPageTemplates[6] = {
    "(无)",
    "第 @NUMBER 页 ",
    "第 @NUMBER 页 共 @COUNT 页",
    "第 @NUMBER 页 @DATE",
    "第 @NUMBER 页 共 @COUNT 页 @DATE",
    "第 @NUMBER 页 共 @COUNT 页 @DATE @TIME",
};

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }
QString Q(const std::string& gbk) { return GbkToQString(gbk); }

// The working copies' places of the header's (footer's) left, centre and
// right text.
std::array<size_t, 3> Slots(bool footer) {
    return footer ? std::array<size_t, 3>{1, 3, 5} : std::array<size_t, 3>{0, 2, 4};
}

QString TenthsQ(int64_t tenths) { return QString::fromStdString(TenthsText(tenths)); }

}  // namespace

void DrawPageThumbnail(TTabulon& r, QPaintDevice& image, const std::array<TCellFont, 3>& fonts,
                       const std::array<std::string, 3>& texts) {
    QPainter p(&image);
    const int w = image.width();
    p.fillRect(QRect(0, 0, w, image.height()), Qt::white);
    for (size_t k = 0; k < 3; ++k) {
        if (texts[k].empty()) continue;
        const TCellFont& f = fonts[k];
        const QFont font = r.Services.Fonts().Font(GbkToWide(f.Name()), f.Size(), f.Bold(),
                                                   f.Italic(), f.Underline(), f.StrikeOut());
        const QFontMetrics m(font);
        const qreal ascent = QFontMetricsF(font, &image).ascent();
        p.setFont(font);
        p.setPen(QColorOf(f.Color()));
        for (const QString& line : Q(texts[k]).split(QStringLiteral("\r\n"))) {
            const int tw = m.horizontalAdvance(line);
            const int x = k == 0 ? 0 : k == 1 ? (w - tw) / 2 : w - tw;
            p.drawText(QPointF(x, 20 + ascent), line);
        }
    }
}

TPrintSetupFrm::TPrintSetupFrm(TTabulon& report, QWidget* parent)
    : QDialog(parent), Report(report) {
    setWindowTitle(QStringLiteral("打印设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    UseDialogFont(report, *this);
    resize(385, 318);
    pgc_setup = Named(new QTabWidget(this), "pgc_setup");
    auto label = [](QWidget* parent, const char* text, const char* name) {
        return Named(new QLabel(Q(text), parent), name);
    };
    auto edit = [](QWidget* parent, const char* text, const char* name) {
        return Named(new QLineEdit(Q(text), parent), name);
    };
    auto radio = [](QWidget* parent, const char* text, const char* name) {
        return Named(new QRadioButton(Q(text), parent), name);
    };
    auto group = [this](QRadioButton* a, QRadioButton* b) {
        auto* g = new QButtonGroup(this);
        g->addButton(a);
        g->addButton(b);
        a->setChecked(true);
    };

    // Page 1: what is printed.
    auto* content = new QWidget;
    lbl_range = label(content, "打印范围", "lbl_range");
    auto* rangeLine = new QFrame(content);
    rangeLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rbn_all = radio(content, "全部", "rbn_all");
    rbn_part = radio(content, "指定范围", "rbn_part");
    group(rbn_all, rbn_part);
    edt_part = edit(content, "", "edt_part");
    lbl_part = label(content, "（示例：A3:I5）", "lbl_part");
    lbl_zoom1 = label(content, "缩放", "lbl_zoom1");
    lbl_zoom2 = label(content, "缩放比例", "lbl_zoom2");
    edt_zoom = edit(content, "100", "edt_zoom");
    udn_zoom = Named(new TUpDown(10, 400, 100, 5, content), "udn_zoom");
    lbl_zoom3 = label(content, "%正常尺寸", "lbl_zoom3");
    lbl_print = label(content, "打印", "lbl_print");
    cbx_border = Named(new QCheckBox(Q("打印表格线"), content), "cbx_border");
    cbx_backcolor = Named(new QCheckBox(Q("打印背景色"), content), "cbx_backcolor");
    cbx_border->setChecked(true);
    cbx_backcolor->setChecked(true);
    lbl_order = label(content, "打印顺序", "lbl_order");
    rbn_col = radio(content, "先列后行", "rbn_col");
    rbn_row = radio(content, "先行后列", "rbn_row");
    group(rbn_col, rbn_row);
    {
        auto* g = new QGridLayout(content);
        g->addWidget(lbl_range, 0, 0);
        g->addWidget(rangeLine, 0, 1, 1, 3);
        g->addWidget(rbn_all, 1, 0);
        g->addWidget(rbn_part, 2, 0);
        g->addWidget(edt_part, 2, 1);
        g->addWidget(lbl_part, 2, 2, 1, 2);
        g->addWidget(lbl_zoom1, 3, 0, 1, 4);
        g->addWidget(lbl_zoom2, 4, 0);
        g->addWidget(edt_zoom, 4, 1);
        g->addWidget(udn_zoom, 4, 2);
        g->addWidget(lbl_zoom3, 4, 3);
        g->addWidget(lbl_print, 5, 0, 1, 4);
        g->addWidget(cbx_border, 6, 0);
        g->addWidget(cbx_backcolor, 6, 1);
        g->addWidget(lbl_order, 7, 0, 1, 4);
        g->addWidget(rbn_col, 8, 0);
        g->addWidget(rbn_row, 8, 1);
    }

    // Page 2: printer and paper.
    auto* printer = new QWidget;
    lbl_printer = label(printer, "打印机", "lbl_printer");
    lbl_printername = label(printer, "名称", "lbl_printername");
    cbx_printer = Named(new QComboBox(printer), "cbx_printer");
    lbl_state1 = label(printer, "状态：", "lbl_state1");
    lbl_state2 = label(printer, "", "lbl_state2");
    lbl_driver1 = label(printer, "类型：", "lbl_driver1");
    lbl_driver2 = label(printer, "", "lbl_driver2");
    lbl_port1 = label(printer, "位置：", "lbl_port1");
    lbl_port2 = label(printer, "", "lbl_port2");
    lbl_description1 = label(printer, "备注：", "lbl_description1");
    lbl_description2 = label(printer, "", "lbl_description2");
    lbl_orientation = label(printer, "方向", "lbl_orientation");
    rbn_portrait = radio(printer, "纵向", "rbn_portrait");
    rbn_landscape = radio(printer, "横向", "rbn_landscape");
    group(rbn_portrait, rbn_landscape);
    lbl_papermm = label(printer, "纸张（单位：mm）", "lbl_papermm");
    lbl_pper = label(printer, "纸张大小", "lbl_pper");
    cbx_paper = Named(new QComboBox(printer), "cbx_paper");
    lbl_paperwidth = label(printer, "纸张宽度", "lbl_paperwidth");
    edt_paperwidth = edit(printer, "", "edt_paperwidth");
    lbl_paperheight = label(printer, "纸张高度", "lbl_paperheight");
    edt_paperheight = edit(printer, "", "edt_paperheight");
    lbl_bin = label(printer, "纸张来源", "lbl_bin");
    cbx_bin = Named(new QComboBox(printer), "cbx_bin");
    lbl_copies1 = label(printer, "份数", "lbl_copies1");
    lbl_copies2 = label(printer, "份数", "lbl_copies2");
    edt_copies = edit(printer, "1", "edt_copies");
    udn_copies = Named(new TUpDown(1, 1000, 1, 1, printer), "udn_copies");
    lbl_copies3 = label(printer, "份", "lbl_copies3");
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_copies1, lbl_copies2, edt_copies,
                                                      udn_copies, lbl_copies3})
        w->setVisible(false);
    {
        auto* g = new QGridLayout(printer);
        g->addWidget(lbl_printer, 0, 0, 1, 4);
        g->addWidget(lbl_printername, 1, 0);
        g->addWidget(cbx_printer, 1, 1, 1, 3);
        int row = 2;
        for (auto [l1, l2] :
             {std::pair{lbl_state1, lbl_state2}, std::pair{lbl_driver1, lbl_driver2},
              std::pair{lbl_port1, lbl_port2}, std::pair{lbl_description1, lbl_description2}}) {
            g->addWidget(l1, row, 0);
            g->addWidget(l2, row++, 1, 1, 3);
        }
        g->addWidget(lbl_orientation, row, 0);
        g->addWidget(rbn_portrait, row, 1);
        g->addWidget(rbn_landscape, row++, 2);
        g->addWidget(lbl_papermm, row++, 0, 1, 4);
        g->addWidget(lbl_pper, row, 0);
        g->addWidget(cbx_paper, row++, 1, 1, 3);
        g->addWidget(lbl_paperwidth, row, 0);
        g->addWidget(edt_paperwidth, row, 1);
        g->addWidget(lbl_paperheight, row, 2);
        g->addWidget(edt_paperheight, row++, 3);
        g->addWidget(lbl_bin, row, 0);
        g->addWidget(cbx_bin, row, 1, 1, 3);
    }

    // Page 3: header and footer.
    auto* texts = new QWidget;
    lbl_haeder = label(texts, "页眉/页脚", "lbl_haeder");
    img_header = Named(new QLabel(texts), "img_header");
    cbb_header = Named(new QComboBox(texts), "cbb_header");
    btn_header = Named(new QPushButton(Q("自定义页眉"), texts), "btn_header");
    btn_footer = Named(new QPushButton(Q("自定义页脚"), texts), "btn_footer");
    cbb_footer = Named(new QComboBox(texts), "cbb_footer");
    img_footer = Named(new QLabel(texts), "img_footer");
    lbl_footercontent = label(texts, "页脚", "lbl_footercontent");
    lbl_footercontent->setVisible(false);
    for (QLabel* img : {img_header, img_footer}) img->setFixedSize(337, 61);
    for (QComboBox* box : {cbb_header, cbb_footer})
        for (const char* t : kPageTemplates) box->addItem(Q(t));
    {
        auto* v = new QVBoxLayout(texts);
        for (QWidget* w : std::initializer_list<QWidget*>{lbl_haeder, img_header, cbb_header})
            v->addWidget(w);
        auto* b = new QHBoxLayout;
        b->addWidget(btn_header);
        b->addWidget(btn_footer);
        v->addLayout(b);
        for (QWidget* w : std::initializer_list<QWidget*>{cbb_footer, img_footer}) v->addWidget(w);
    }

    // Page 4: margins and titles.
    auto* margins = new QWidget;
    lbl_title = label(margins, "打印标题", "lbl_title");
    lbl_toptitle = label(margins, "顶端标题行", "lbl_toptitle");
    edt_toptitle = edit(margins, "", "edt_toptitle");
    lbl_bottomtitle = label(margins, "底端标题行", "lbl_bottomtitle");
    edt_bottomtitle = edit(margins, "", "edt_bottomtitle");
    lbl_lefttitle = label(margins, "左端标题列", "lbl_lefttitle");
    edt_lefttitle = edit(margins, "", "edt_lefttitle");
    lbl_righttitle = label(margins, "右端标题列", "lbl_righttitle");
    edt_righttitle = edit(margins, "", "edt_righttitle");
    lbl_margin = label(margins, "页边距（单位：mm）", "lbl_margin");
    auto margin = [&](const char* caption, const char* text, int step, int position, const char* l,
                      const char* e, const char* u, QLabel*& lbl, QLineEdit*& edt, TUpDown*& udn) {
        lbl = label(margins, caption, l);
        edt = edit(margins, text, e);
        udn = Named(new TUpDown(0, 10000, position, step, margins), u);
    };
    margin("上边距", "20.0", 50, 200, "lbl_topmargin", "edt_topmargin", "udn_topmargin",
           lbl_topmargin, edt_topmargin, udn_topmargin);
    margin("页眉", "8.0", 20, 80, "lbl_headermargin", "edt_headermargin", "udn_headermargin",
           lbl_headermargin, edt_headermargin, udn_headermargin);
    margin("左边距", "20.0", 50, 200, "lbl_leftmargin", "edt_leftmargin", "udn_leftmargin",
           lbl_leftmargin, edt_leftmargin, udn_leftmargin);
    margin("右边距", "20.0", 50, 200, "lbl_rightmargin", "edt_rightmargin", "udn_rightmargin",
           lbl_rightmargin, edt_rightmargin, udn_rightmargin);
    margin("下边距", "20.0", 50, 200, "lbl_bottommargin", "edt_bottommargin", "udn_bottommargin",
           lbl_bottommargin, edt_bottommargin, udn_bottommargin);
    margin("页脚", "12.0", 20, 120, "lbl_footermargin", "edt_footermargin", "udn_footermargin",
           lbl_footermargin, edt_footermargin, udn_footermargin);
    img_margin = Named(new QLabel(margins), "img_margin");
    img_margin->setFixedSize(82, 106);
    {
        QImage page(82, 106, QImage::Format_RGB32);
        page.fill(Qt::lightGray);
        QPainter p(&page);
        p.fillRect(QRect(6, 4, 70, 98), Qt::white);
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.drawRect(QRect(16, 16, 50, 74));
        p.end();
        img_margin->setPixmap(QPixmap::fromImage(page));
    }
    {
        auto* g = new QGridLayout(margins);
        g->addWidget(lbl_title, 0, 0, 1, 6);
        g->addWidget(lbl_toptitle, 1, 0);
        g->addWidget(edt_toptitle, 1, 1);
        g->addWidget(lbl_bottomtitle, 1, 3);
        g->addWidget(edt_bottomtitle, 1, 4);
        g->addWidget(lbl_lefttitle, 2, 0);
        g->addWidget(edt_lefttitle, 2, 1);
        g->addWidget(lbl_righttitle, 2, 3);
        g->addWidget(edt_righttitle, 2, 4);
        g->addWidget(lbl_margin, 3, 0, 1, 6);
        auto put = [&](int row, int column, QLabel* l, QLineEdit* e, TUpDown* u) {
            g->addWidget(l, row, column);
            g->addWidget(e, row, column + 1);
            g->addWidget(u, row, column + 2);
        };
        put(4, 2, lbl_topmargin, edt_topmargin, udn_topmargin);
        put(5, 2, lbl_headermargin, edt_headermargin, udn_headermargin);
        put(6, 0, lbl_leftmargin, edt_leftmargin, udn_leftmargin);
        g->addWidget(img_margin, 6, 3, 3, 1);
        put(6, 4, lbl_rightmargin, edt_rightmargin, udn_rightmargin);
        put(9, 2, lbl_bottommargin, edt_bottommargin, udn_bottommargin);
        put(10, 2, lbl_footermargin, edt_footermargin, udn_footermargin);
    }

    pgc_setup->addTab(content, Q("打印内容"));
    pgc_setup->addTab(printer, Q("打印机"));
    pgc_setup->addTab(texts, Q("页眉/页脚"));
    pgc_setup->addTab(margins, Q("页边距"));
    pgc_setup->setCurrentIndex(1);

    btn_ok = Named(new QPushButton(Q("确定"), this), "btn_ok");
    btn_cancel = Named(new QPushButton(Q("取消"), this), "btn_cancel");
    btn_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgc_setup);
    layout->addLayout(buttons);

    // The handlers.
    connect(edt_part, &QLineEdit::textChanged, this, [this] { rbn_part->setChecked(true); });
    connect(cbx_printer, &QComboBox::currentIndexChanged, this,
            Handler(report, [this] { cbx_printerChange(); }));
    connect(cbx_paper, &QComboBox::currentIndexChanged, this,
            Handler(report, [this] { cbx_paperChange(); }));
    connect(cbx_bin, &QComboBox::currentIndexChanged, this,
            Handler(report, [this] { cbx_paperChange(); }));
    connect(rbn_landscape, &QRadioButton::toggled, this, [this] { rbn_landscapeClick(); });
    for (auto [udn, edt, tenths] :
         {std::tuple{udn_zoom, edt_zoom, false}, std::tuple{udn_copies, edt_copies, false},
          std::tuple{udn_topmargin, edt_topmargin, true},
          std::tuple{udn_headermargin, edt_headermargin, true},
          std::tuple{udn_leftmargin, edt_leftmargin, true},
          std::tuple{udn_rightmargin, edt_rightmargin, true},
          std::tuple{udn_bottommargin, edt_bottommargin, true},
          std::tuple{udn_footermargin, edt_footermargin, true}})
        udn->OnChangingEx = [udn = udn, edt = edt, tenths = tenths](int p) {
            StepEdit(*edt, *udn, p, tenths);
        };
    connect(cbb_header, &QComboBox::currentIndexChanged, this,
            Handler(report, [this] { cbb_headerChange(false); }));
    connect(cbb_footer, &QComboBox::currentIndexChanged, this,
            Handler(report, [this] { cbb_headerChange(true); }));
    connect(btn_header, &QPushButton::clicked, this,
            Handler(report, [this] { btn_headerClick(false); }));
    connect(btn_footer, &QPushButton::clicked, this,
            Handler(report, [this] { btn_headerClick(true); }));
    connect(btn_ok, &QPushButton::clicked, this, Handler(report, [this] { btn_okClick(); }));
    connect(btn_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TPrintSetupFrm::FormShow() {
    const TPrintSettings& s = Report.Print;
    // 1.
    if (!s.PrintAll) {
        const QSignalBlocker quiet(edt_part);
        rbn_part->setChecked(true);
        edt_part->setText(Q(s.PrintArea));
    }
    // 2.
    udn_zoom->Move(RoundEven(s.PrintZoom * 100));
    // 3.
    if (!s.PrintBorders) cbx_border->setChecked(false);
    if (!s.PrintBackColor) cbx_backcolor->setChecked(false);
    if (s.PrintOrder == 0) rbn_row->setChecked(true);
    if (s.PrintOrientation == 1) rbn_landscape->setChecked(true);
    // 4.
    ITabulonPrinters& printers = Report.Services.Printers();
    const std::vector<std::u16string> names = printers.PrinterNames();
    {
        const QSignalBlocker quiet(cbx_printer);
        cbx_printer->clear();
        for (const std::u16string& n : names) cbx_printer->addItem(QString::fromStdU16String(n));
        int index = PrinterIndexOf(printers, GbkToWide(s.PrinterName));
        if (index < 0) index = std::max(0, PrinterIndexOf(printers, printers.DefaultPrinter()));
        if (!names.empty()) cbx_printer->setCurrentIndex(index);
    }
    if (!names.empty()) cbx_printerChange();
    // 5.
    udn_copies->Move(s.PrintCopies);
    // 6.
    for (size_t slot = 0; slot < 6; ++slot) {
        PageFontCopies[slot] = s.PageFonts[kPageSlotRegions[slot]];
        PageTextCopies[slot] = s.PageTexts[kPageSlotRegions[slot]];
    }
    // 7.
    DrawThumbnail(false);
    DrawThumbnail(true);
    // 8.
    edt_toptitle->setText(QString::number(s.TopRowCount));
    edt_bottomtitle->setText(QString::number(s.BottomRowCount));
    edt_lefttitle->setText(QString::number(s.LeftColCount));
    edt_righttitle->setText(QString::number(s.RightColCount));
    // 9.
    for (auto [udn, mm] :
         {std::pair{udn_topmargin, &s.TopMargin}, std::pair{udn_headermargin, &s.HeaderMargin},
          std::pair{udn_leftmargin, &s.LeftMargin}, std::pair{udn_rightmargin, &s.RightMargin},
          std::pair{udn_bottommargin, &s.BottomMargin},
          std::pair{udn_footermargin, &s.FooterMargin}})
        if (const std::optional<int64_t> t = MmTextTenths(*mm))
            udn->Move(static_cast<int>(std::clamp<int64_t>(*t, INT32_MIN, INT32_MAX)));
}

void TPrintSetupFrm::cbx_printerChange() {
    try {
        PrinterChange();
    } catch (const std::exception&) {
        // The dialog stays as far as it got.
    }
}

void TPrintSetupFrm::PrinterChange() {
    const QString name = cbx_printer->currentText();
    if (name.isEmpty()) return;
    ShowPrinterDetails(Report, name, lbl_driver2, lbl_port2, lbl_description2);
    {
        const QSignalBlocker quiet(cbx_paper);
        cbx_paper->clear();
    }
    ITabulonPrinters& printers = Report.Services.Printers();
    std::vector<TPaperType> papers;
    if (!ReadPrinterPapers(printers, name.toStdU16String(), papers)) return;
    PaperTypes.clear();
    {
        const QSignalBlocker quiet(cbx_paper);
        for (const TPaperType& p : papers) {
            if (p.Code == kUserPaper) {
                PaperTypes.push_back({});
                continue;
            }
            PaperTypes.push_back(p);
            cbx_paper->addItem(Q(p.Name));
        }
        PaperTypes.push_back({UserPaperName(), kUserPaper, 0, 0});
        cbx_paper->addItem(Q(UserPaperName()));
        int item = 0;
        for (const TPaperType& p : PaperTypes)
            if (p.Code == Report.Print.PaperSize) {
                item = std::max(0, cbx_paper->findText(Q(p.Name)));
                break;
            }
        cbx_paper->setCurrentIndex(item);
    }
    cbx_paperChange();
    std::vector<PrinterBin> bins;
    printers.Bins(name.toStdU16String(), bins);
    const QSignalBlocker quiet(cbx_bin);
    cbx_bin->clear();
    cbx_bin->addItem(Q("默认"), kDefaultBin);
    for (const PrinterBin& b : bins) cbx_bin->addItem(QString::fromStdU16String(b.name), b.code);
    cbx_bin->setCurrentIndex(std::max(0, cbx_bin->findData(Report.Print.PaperSource)));
}

void TPrintSetupFrm::cbx_paperChange() {
    const QString paper = cbx_paper->currentText();
    if (paper.isEmpty()) return;
    const bool user = cbx_paper->currentIndex() == cbx_paper->count() - 1;
    for (QLineEdit* e : {edt_paperwidth, edt_paperheight}) {
        e->setEnabled(user);
        QPalette palette = e->palette();
        palette.setColor(QPalette::Base,
                         user ? QColor(Qt::white) : palette.color(QPalette::Button));
        e->setPalette(palette);
    }
    const bool landscape = rbn_landscape->isChecked();
    QString w, h;
    if (user) {
        w = Q(Report.Print.PageWidth);
        h = Q(Report.Print.PageHeight);
        if ((landscape ? 1 : 0) != Report.Print.PrintOrientation) std::swap(w, h);
    } else {
        for (const TPaperType& p : PaperTypes)
            if (Q(p.Name) == paper) {
                w = TenthsQ(p.Width);
                h = TenthsQ(p.Height);
            }
        if (landscape) std::swap(w, h);
    }
    edt_paperwidth->setText(w);
    edt_paperheight->setText(h);
}

void TPrintSetupFrm::rbn_landscapeClick() {
    const QString w = edt_paperwidth->text();
    edt_paperwidth->setText(edt_paperheight->text());
    edt_paperheight->setText(w);
}

void TPrintSetupFrm::cbb_headerChange(bool footer) {
    const int item = (footer ? cbb_footer : cbb_header)->currentIndex();
    const std::array<size_t, 3> places = Slots(footer);
    for (size_t s : places) PageTextCopies[s].clear();
    if (item > 0) PageTextCopies[places[1]] = WideToGbk(Q(kPageTemplates[item]).toStdU16String());
    DrawThumbnail(footer);
}

void TPrintSetupFrm::DrawThumbnail(bool footer) {
    QLabel* img = footer ? img_footer : img_header;
    QImage image(img->size(), QImage::Format_RGB32);
    std::array<TCellFont, 3> fonts;
    std::array<std::string, 3> texts;
    const std::array<size_t, 3> places = Slots(footer);
    for (size_t k = 0; k < 3; ++k) {
        fonts[k] = PageFontCopies[places[k]];
        texts[k] = PageTextCopies[places[k]];
    }
    DrawPageThumbnail(Report, image, fonts, texts);
    img->setPixmap(QPixmap::fromImage(image));
}

void TPrintSetupFrm::btn_headerClick(bool footer) {
    TPageSetupFrm editor(Report, this);
    editor.setWindowTitle(Q(footer ? "页脚" : "页眉"));
    const std::array<size_t, 3> places = Slots(footer);
    for (int k = 0; k < 3; ++k)
        editor.SetMemo(k, PageTextCopies[places[k]], PageFontCopies[places[k]]);
    editor.FormShow();
    if (ExecControlDialog(Report, editor) != QDialog::Accepted) return;
    for (int k = 0; k < 3; ++k) {
        PageTextCopies[places[k]] = editor.MemoText(k);
        PageFontCopies[places[k]] = editor.MemoFont(k);
    }
    DrawThumbnail(footer);
}

void TPrintSetupFrm::btn_okClick() {
    TTabulon& r = Report;
    // Every edit is checked before anything is assigned.
    const std::optional<int64_t> zoom = WholeNumberText(edt_zoom->text());
    const std::optional<int64_t> copies = WholeNumberText(edt_copies->text());
    // Lengths as the members take them: tenths from 0 up.
    auto length = [](QLineEdit* e) -> std::optional<int64_t> {
        const std::optional<int64_t> t = MmTextTenths(e->text().toStdString());
        if (!t || *t < 0 || *t > kMaxLengthTenths) return std::nullopt;
        return t;
    };
    const std::optional<int64_t> width = length(edt_paperwidth);
    const std::optional<int64_t> height = length(edt_paperheight);
    auto count = [](QLineEdit* e, int most) -> std::optional<int> {
        const std::optional<int64_t> v = WholeNumberText(e->text());
        if (!v || *v < 0 || *v > most) return std::nullopt;
        return static_cast<int>(*v);
    };
    const std::optional<int> top = count(edt_toptitle, r.RowCount),
                             bottom = count(edt_bottomtitle, r.RowCount),
                             left = count(edt_lefttitle, r.ColCount),
                             right = count(edt_righttitle, r.ColCount);
    const std::array<QLineEdit*, 6> marginEdits{edt_headermargin, edt_footermargin,
                                                edt_leftmargin,   edt_topmargin,
                                                edt_rightmargin,  edt_bottommargin};
    std::array<int64_t, 6> margins{};
    bool marginsRead = true;
    for (size_t k = 0; k < 6; ++k) {
        const std::optional<int64_t> t = length(marginEdits[k]);
        marginsRead = marginsRead && t;
        if (t) margins[k] = *t;
    }
    // A printer without a paper list leaves the paper as it is.
    const bool papers = cbx_paper->count() > 0;
    if (!zoom || *zoom <= 0 || *zoom > kMaxPrintZoom || !copies || *copies < 1 ||
        *copies > kMaxPrintCopies || (papers && (!width || !height)) || !top || !bottom || !left ||
        !right || !marginsRead || cbx_bin->currentIndex() < 0 ||
        !FitsGbk(edt_part->text().toStdU16String(), kMaxShortTextBytes)) {
        Warn(r, kBadData);
        return;
    }
    TPrintSettings& s = r.Print;
    // 1.
    s.PrintAll = rbn_all->isChecked();
    if (!s.PrintAll) s.PrintArea = WideToGbk(edt_part->text().toStdU16String());
    // 2, 3.
    s.PrintZoom = *zoom / 100.0;
    s.PrintBorders = cbx_border->isChecked();
    s.PrintBackColor = cbx_backcolor->isChecked();
    s.PrintOrder = rbn_col->isChecked() ? 1 : 0;
    // 4, 5.
    s.PrinterName = DriverText(cbx_printer->currentText().toStdU16String());
    s.PrintOrientation = rbn_landscape->isChecked() ? 1 : 0;
    if (papers) {
        const std::string paper = DriverText(cbx_paper->currentText().toStdU16String());
        s.PaperName = paper;
        for (const TPaperType& p : PaperTypes)
            if (p.Name == paper) {
                s.PaperSize = p.Code;
                break;
            }
        // 6. In the members' form, which every reader of the report takes.
        s.PageWidth = TenthsText(*width);
        s.PageHeight = TenthsText(*height);
    }
    // 7, 8.
    s.PaperSource = cbx_bin->currentData().toInt();
    s.PrintCopies = static_cast<int>(*copies);
    // 9.
    for (size_t slot = 0; slot < 6; ++slot) {
        s.PageFonts[kPageSlotRegions[slot]] = PageFontCopies[slot];
        s.PageTexts[kPageSlotRegions[slot]] = PageTextCopies[slot];
    }
    // 10.
    s.TopRowCount = *top;
    s.BottomRowCount = *bottom;
    s.LeftColCount = *left;
    s.RightColCount = *right;
    // 11, 12.
    std::string* texts[6] = {&s.HeaderMargin, &s.FooterMargin, &s.LeftMargin,
                             &s.TopMargin,    &s.RightMargin,  &s.BottomMargin};
    for (size_t k = 0; k < 6; ++k) *texts[k] = TenthsText(margins[k]);
    s.PageWidthPx = MmTextToPx(s.PageWidth);
    s.PageHeightPx = MmTextToPx(s.PageHeight);
    s.HeaderMarginPx = MmTextToPx(s.HeaderMargin);
    s.FooterMarginPx = MmTextToPx(s.FooterMargin);
    s.LeftMarginPx = MmTextToPx(s.LeftMargin);
    s.TopMarginPx = MmTextToPx(s.TopMargin);
    s.RightMarginPx = MmTextToPx(s.RightMargin);
    s.BottomMarginPx = MmTextToPx(s.BottomMargin);
    accept();
}

}  // namespace tabulon
