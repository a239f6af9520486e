#include "report/io/print_preview.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "report/content/dialog_icon.h"
#include "report/grid/grid_support.h"
#include "report/grid/tabulon.h"
#include "report/io/dialog_parts.h"
#include "report/io/page_renderer.h"
#include "report/io/pagination.h"
#include "report/io/print_setup_dialog.h"
#include "report/io/printing.h"

namespace tabulon {

namespace {

const char* const kZooms[] = {"600", "500", "400", "300", "200", "150",
                              "125", "100", "75",  "50",  "25",  "10"};

bool HasPrinters(TTabulon& r) { return !r.Services.Printers().PrinterNames().empty(); }

}  // namespace

TPrintPreviewFrm::TPrintPreviewFrm(TTabulon& report, QWidget* parent)
    : QDialog(parent), Report(report) {
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    UseDialogFont(report, *this);
    resize(696, 480);
    setWindowState(Qt::WindowMaximized);

    tbr_preview = Named(new QToolBar(this), "tbr_preview");
    auto button = [this](const char* name, const char* hint, QStyle::StandardPixmap icon) {
        auto* b = Named(new QToolButton(tbr_preview), name);
        b->setToolTip(QString::fromUtf8(hint));
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        return b;
    };
    tbn_print = button("tbn_print", "打印", QStyle::SP_DialogSaveButton);
    tbn_printset = button("tbn_printset", "打印设置", QStyle::SP_FileDialogDetailedView);
    pnl_zoom = Named(new QWidget(tbr_preview), "pnl_zoom");
    cbx_zoom = Named(new QComboBox(pnl_zoom), "cbx_zoom");
    cbx_zoom->setEditable(true);
    for (const char* z : kZooms) cbx_zoom->addItem(QString::fromLatin1(z));
    cbx_zoom->setCurrentIndex(7);  // "100"
    // The zoom edit lies over the box's own edit part (PlaceZoomEdit), so
    // one zoom text shows.
    edt_zoom = Named(new QLineEdit(QStringLiteral("100"), cbx_zoom), "edt_zoom");
    edt_zoom->setFrame(false);
    edt_zoom->setAutoFillBackground(true);
    edt_zoom->setPalette(QPalette(Qt::white));
    edt_zoom->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edt_zoom));
    {
        auto* zoom = new QHBoxLayout(pnl_zoom);
        zoom->setContentsMargins(0, 0, 0, 0);
        zoom->setSpacing(0);
        zoom->addWidget(cbx_zoom);
        cbx_zoom->lineEdit()->installEventFilter(this);
        PlaceZoomEdit();
    }
    tbn_zoom = button("tbn_zoom", "最适高宽", QStyle::SP_TitleBarMaxButton);
    tbn_first = button("tbn_first", "第一页", QStyle::SP_MediaSkipBackward);
    tbn_previous = button("tbn_previous", "前一页", QStyle::SP_MediaSeekBackward);
    tbn_next = button("tbn_next", "下一页", QStyle::SP_MediaSeekForward);
    tbn_last = button("tbn_last", "最后一页", QStyle::SP_MediaSkipForward);
    pnl_exit = Named(new QWidget(tbr_preview), "pnl_exit");
    sbn_exit = Named(new QToolButton(pnl_exit), "sbn_exit");
    sbn_exit->setText(QStringLiteral("关闭"));
    sbn_exit->setAutoRaise(true);
    (new QHBoxLayout(pnl_exit))->addWidget(sbn_exit);
    pnl_title = Named(new QWidget(tbr_preview), "pnl_title");
    lbl_preview = Named(new QLabel(pnl_title), "lbl_preview");
    (new QHBoxLayout(pnl_title))->addWidget(lbl_preview);

    auto separator = [this](const char* name) {
        QAction* a = tbr_preview->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    items_ = {tbr_preview->addWidget(tbn_print), tbr_preview->addWidget(tbn_printset),
              separator("tbn_separator1"),       tbr_preview->addWidget(pnl_zoom),
              tbr_preview->addWidget(tbn_zoom),  separator("tbn_separator2"),
              tbr_preview->addWidget(tbn_first), tbr_preview->addWidget(tbn_previous),
              tbr_preview->addWidget(tbn_next),  tbr_preview->addWidget(tbn_last),
              separator("tbn_separator3"),       tbr_preview->addWidget(pnl_exit),
              tbr_preview->addWidget(pnl_title)};

    sbx_preview = Named(new QScrollArea(this), "sbx_preview");
    sbx_preview->setBackgroundRole(QPalette::Dark);
    sbx_preview->setFocusPolicy(Qt::StrongFocus);
    // The scroll box's client: at least the viewport, the page on it.
    client_ = new QWidget;
    sbx_preview->setWidget(client_);
    pnl_preview = Named(new QWidget(client_), "pnl_preview");
    pnl_preview->setAutoFillBackground(true);
    pnl_preview->setPalette(QPalette(Qt::white));
    PageImage = Named(new QLabel(pnl_preview), "PageImage");
    // FormCreate: the status bar's panel.
    stb_preview = Named(new QStatusBar(this), "stb_preview");
    stb_panel = new QLabel(stb_preview);
    stb_panel->setFixedWidth(150);
    stb_preview->addWidget(stb_panel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tbr_preview);
    layout->addWidget(sbx_preview, 1);
    layout->addWidget(stb_preview);

    for (QObject* o :
         std::initializer_list<QObject*>{sbx_preview, sbx_preview->viewport(), PageImage})
        o->installEventFilter(this);
    connect(tbn_print, &QToolButton::clicked, this, Handler(report, [this] { tbn_printClick(); }));
    connect(tbn_printset, &QToolButton::clicked, this,
            Handler(report, [this] { tbn_printsetClick(); }));
    connect(cbx_zoom, &QComboBox::activated, this, Handler(report, [this] { cbx_zoomChange(); }));
    connect(edt_zoom, &QLineEdit::returnPressed, this,
            Handler(report, [this] { edt_zoomEnter(); }));
    connect(tbn_zoom, &QToolButton::clicked, this, Handler(report, [this] { tbn_zoomClick(); }));
    connect(tbn_first, &QToolButton::clicked, this, Handler(report, [this] { tbn_firstClick(); }));
    connect(tbn_previous, &QToolButton::clicked, this,
            Handler(report, [this] { tbn_previousClick(); }));
    connect(tbn_next, &QToolButton::clicked, this, Handler(report, [this] { tbn_nextClick(); }));
    connect(tbn_last, &QToolButton::clicked, this, Handler(report, [this] { tbn_lastClick(); }));
    connect(sbn_exit, &QToolButton::clicked, this, [this] { reject(); });
}

QAction* TPrintPreviewFrm::ToolbarItem(int number) const {
    return number >= 0 && number < 13 ? items_[static_cast<size_t>(number)] : nullptr;
}

void TPrintPreviewFrm::RemoveToolbarItems(const std::u16string& parameter) {
    for (int n : PreviewItemsToRemove(parameter)) {
        QAction*& item = items_[static_cast<size_t>(n)];
        if (!item) continue;
        item->setVisible(false);
        tbr_preview->removeAction(item);
        item = nullptr;
    }
}

void TPrintPreviewFrm::PlaceZoomEdit() {
    edt_zoom->setGeometry(cbx_zoom->lineEdit()->geometry());
    edt_zoom->raise();
}

int TPrintPreviewFrm::Zoom() const {
    bool ok = false;
    const int z = cbx_zoom->currentText().toInt(&ok);
    return ok ? z : 100;
}

void TPrintPreviewFrm::FormShow() {
    sbx_preview->setFocus();
    Report.Print.PreviewPage = 0;
    ShowPreviewPage(0, Zoom());
    SetStatus();
}

void TPrintPreviewFrm::ShowPreviewPage(int k, int z) {
    sbx_preview->setUpdatesEnabled(false);
    sbx_preview->horizontalScrollBar()->setValue(0);
    sbx_preview->verticalScrollBar()->setValue(0);
    const TPrintSettings& p = Report.Print;
    const QSize size(std::max(1, RoundEven(z * p.PageWidthPx / 100.0)),
                     std::max(1, RoundEven(z * p.PageHeightPx / 100.0)));
    pnl_preview->resize(size);
    sbx_previewResize();
    PageImage->setGeometry(QRect(QPoint(0, 0), size));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int s = RoundEven(z * p.PrintZoom);
    if (k >= 0 && k < PageCount(Report)) {
        QPainter painter(&image);
        DrawWholePage(Report, painter, PageAt(Report, k), kPixelsPerInch * s, kPixelsPerInch * s,
                      false);
    }
    PageImage->setPixmap(QPixmap::fromImage(image));
    sbx_preview->setUpdatesEnabled(true);
}

void TPrintPreviewFrm::SetStatus() {
    const TPrintSettings& p = Report.Print;
    QString text =
        QStringLiteral("      第%1页  共%2页    ").arg(p.PreviewPage + 1).arg(PageCount(Report));
    if (HasPrinters(Report))
        text += QStringLiteral("打印比例：%1%").arg(RoundEven(p.PrintZoom * 100));
    else
        text += QStringLiteral("没有安装打印机");
    stb_panel->setText(text);
    lbl_preview->setText(text);
}

void TPrintPreviewFrm::GoTo(int page) {
    Report.Print.PreviewPage = page;
    const int x = sbx_preview->horizontalScrollBar()->value();
    const int y = sbx_preview->verticalScrollBar()->value();
    ShowPreviewPage(page, Zoom());
    sbx_preview->horizontalScrollBar()->setValue(x);
    sbx_preview->verticalScrollBar()->setValue(y);
    SetStatus();
}

void TPrintPreviewFrm::tbn_firstClick() {
    if (PageCount(Report) > 0 && Report.Print.PreviewPage != 0) GoTo(0);
}
void TPrintPreviewFrm::tbn_previousClick() {
    if (PageCount(Report) > 0 && Report.Print.PreviewPage != 0) GoTo(Report.Print.PreviewPage - 1);
}
void TPrintPreviewFrm::tbn_nextClick() {
    const int n = PageCount(Report);
    if (n > 0 && Report.Print.PreviewPage != n - 1) GoTo(Report.Print.PreviewPage + 1);
}
void TPrintPreviewFrm::tbn_lastClick() {
    const int n = PageCount(Report);
    if (n > 0 && Report.Print.PreviewPage != n - 1) GoTo(n - 1);
}

void TPrintPreviewFrm::cbx_zoomChange() {
    if (edt_zoom->text() != cbx_zoom->currentText()) edt_zoom->setText(cbx_zoom->currentText());
    ShowPreviewPage(Report.Print.PreviewPage, Zoom());
    sbx_preview->setFocus();
}

void TPrintPreviewFrm::edt_zoomEnter() {
    const QString text = edt_zoom->text().trimmed();
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (text.isEmpty())
        edt_zoom->setText(QStringLiteral("100"));
    else if (ok && v == 0)
        edt_zoom->setText(QStringLiteral("1"));
    else if (!ok || v > 600)
        edt_zoom->setText(QStringLiteral("600"));
    cbx_zoom->setEditText(edt_zoom->text());
    cbx_zoomChange();
}

void TPrintPreviewFrm::tbn_zoomClick() {
    int zoom = 100;
    if (edt_zoom->text() == QStringLiteral("100")) {
        const TPrintSettings& p = Report.Print;
        const double w = sbx_preview->width() - 4, h = sbx_preview->height() - 4;
        const double fw = w / std::max(1, p.PageWidthPx), fh = h / std::max(1, p.PageHeightPx);
        zoom = static_cast<int>(std::clamp(std::trunc((fw > fh ? fh : fw) * 100), 1.0, 600.0));
    }
    edt_zoom->setText(QString::number(zoom));
    cbx_zoom->setEditText(edt_zoom->text());
    cbx_zoomChange();
}

void TPrintPreviewFrm::tbn_printsetClick() {
    TTabulon& r = Report;
    if (!HasPrinters(r)) return;
    TPrintSetupFrm setup(r, this);
    setup.FormShow();
    if (ExecControlDialog(r, setup) != QDialog::Accepted) return;
    r.Storage->PaginateColumns(r);
    r.Storage->PaginateRows(r);
    r.Saved = false;
    const int n = PageCount(r);
    if (r.Print.PreviewPage > n - 1) r.Print.PreviewPage = std::max(0, n - 1);
    ShowPreviewPage(r.Print.PreviewPage, Zoom());
    SetStatus();
}

void TPrintPreviewFrm::tbn_printClick() {
    if (!HasPrinters(Report) || PageCount(Report) == 0) return;
    RunPrintJob(Report, nullptr);
}

void TPrintPreviewFrm::sbx_previewResize() {
    const QSize view = sbx_preview->viewport()->size(), page = pnl_preview->size();
    client_->resize(std::max(view.width(), page.width()), std::max(view.height(), page.height()));
    pnl_preview->move(page.width() < view.width() ? (view.width() - page.width()) / 2 : 0,
                      page.height() < view.height() ? (view.height() - page.height()) / 2 : 0);
}

void TPrintPreviewFrm::FormMouseWheel(int delta) {
    QScrollBar* bar = sbx_preview->verticalScrollBar();
    bar->setValue(bar->value() - delta / 6);
}

bool TPrintPreviewFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    if (event->type() == QEvent::Resize && watched == sbx_preview->viewport()) sbx_previewResize();
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        watched == cbx_zoom->lineEdit())
        PlaceZoomEdit();
    if (event->type() == QEvent::MouseButtonPress && watched == PageImage) sbx_preview->setFocus();
    return QDialog::eventFilter(watched, event);
}

}  // namespace tabulon
