#include "report/grid/tabulon_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "report/grid/cell_editors.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

namespace {

QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void Fill(QWidget* w, TColor color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ToQColor(color));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The platform's cursor numbers (crDefault 0, crArrow -2, ...) in Qt.
bool QtCursorShape(int16_t cursor, Qt::CursorShape& shape) {
    switch (cursor) {
        case -1: shape = Qt::BlankCursor; return true;
        case -2: shape = Qt::ArrowCursor; return true;
        case -3: shape = Qt::CrossCursor; return true;
        case -4: shape = Qt::IBeamCursor; return true;
        case -5:
        case -22: shape = Qt::SizeAllCursor; return true;
        case -6: shape = Qt::SizeBDiagCursor; return true;
        case -7: shape = Qt::SizeVerCursor; return true;
        case -8: shape = Qt::SizeFDiagCursor; return true;
        case -9: shape = Qt::SizeHorCursor; return true;
        case -10: shape = Qt::UpArrowCursor; return true;
        case -11:
        case -17: shape = Qt::WaitCursor; return true;
        case -12: shape = Qt::DragMoveCursor; return true;
        case -13:
        case -18: shape = Qt::ForbiddenCursor; return true;
        case -14: shape = Qt::SplitHCursor; return true;
        case -15: shape = Qt::SplitVCursor; return true;
        case -16: shape = Qt::DragCopyCursor; return true;
        case -19: shape = Qt::BusyCursor; return true;
        case -20: shape = Qt::WhatsThisCursor; return true;
        case -21: shape = Qt::PointingHandCursor; return true;
        default: return false;
    }
}

// Inside the form, its popups (the drop-down list) included.
bool Contains(const QWidget* form, const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w == form) return true;
    return false;
}

}  // namespace

namespace {
thread_local int t_painting = 0;
}

bool TPaintPanel::Painting() { return t_painting > 0; }

void TPaintPanel::paintEvent(QPaintEvent* event) {
    if (!OnPaint) return;
    ++t_painting;
    struct TDone {
        ~TDone() { --t_painting; }
    } done;
    QPainter painter(this);
    OnPaint(painter, event->rect());
}

void TPaintPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (OnResize) OnResize();
}

TTabulonForm::TTabulonForm(TabulonControl* control) : control_(control) {
    setObjectName(QStringLiteral("Tabulon"));
    resize(688, 453);  // the form's design size
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);

    pnl_cell = new TPaintPanel(this);
    pnl_cell->setObjectName(QStringLiteral("pnl_cell"));
    Fill(pnl_cell, 0xFFFFFF);
    pnl_select = new TPaintPanel(pnl_cell);
    pnl_select->setObjectName(QStringLiteral("pnl_select"));
    pnl_top = new TPaintPanel(pnl_cell);
    pnl_top->setObjectName(QStringLiteral("pnl_top"));
    pnl_left = new TPaintPanel(pnl_cell);
    pnl_left->setObjectName(QStringLiteral("pnl_left"));
    pnl_right = new TPaintPanel(this);
    pnl_right->setObjectName(QStringLiteral("pnl_right"));
    sbr_vertical = new QScrollBar(Qt::Vertical, pnl_right);
    sbr_vertical->setObjectName(QStringLiteral("sbr_vertical"));
    sbr_vertical->setFocusPolicy(Qt::NoFocus);
    pnl_bottom = new TPaintPanel(this);
    pnl_bottom->setObjectName(QStringLiteral("pnl_bottom"));
    sbr_horizontal = new QScrollBar(Qt::Horizontal, pnl_bottom);
    sbr_horizontal->setObjectName(QStringLiteral("sbr_horizontal"));
    sbr_horizontal->setFocusPolicy(Qt::NoFocus);
    pnl_margin = new QWidget(pnl_bottom);
    pnl_margin->setObjectName(QStringLiteral("pnl_margin"));

    pnl_cell->OnPaint = [this](QPainter& p, const QRect& r) {
        Handle([&](TabulonControl& c) { c.FormPaint(p, r); });
    };
    pnl_top->OnPaint = [this](QPainter& p, const QRect& r) {
        Handle([&](TabulonControl& c) { c.Report().Hooks->PaintColumnHeader(c.Report(), p, r); });
    };
    pnl_left->OnPaint = [this](QPainter& p, const QRect& r) {
        Handle([&](TabulonControl& c) { c.Report().Hooks->PaintRowHeader(c.Report(), p, r); });
    };
    pnl_bottom->OnResize = [this] {
        Handle([](TabulonControl& c) {
            if (c.Report().StripResizeBound) c.Report().Hooks->pnl_bottomResize(c.Report());
        });
    };
    pnl_right->OnResize = [this] {
        Handle([](TabulonControl& c) {
            if (c.Report().StripResizeBound) c.Report().Hooks->pnl_rightResize(c.Report());
        });
    };

    editors_ = std::make_unique<TCellEditors>(pnl_cell, [this](FunctionRef<void(TTabulon&)> body) {
        Handle([&](TabulonControl& c) { body(c.Report()); });
    });

    WireMouse();

    // Key preview: the form sees the keys sent to it and to its editors.
    installEventFilter(this);
    // The wheel over the bars turns the grid as anywhere on the form.
    sbr_horizontal->installEventFilter(this);
    sbr_vertical->installEventFilter(this);
    for (QWidget* editor : editors_->KeyWidgets()) editor->installEventFilter(this);
    focusChange_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        bool was = Contains(this, old), is = Contains(this, now);
        if (!was && is) Handle([](TabulonControl& c) { c.FormActivate(); });
        if (was && !is) Handle([](TabulonControl& c) { c.FormDeactivate(); });
    });
}

TTabulonForm::~TTabulonForm() {
    // The focus leaves the children while QWidget's part is destroyed.
    disconnect(focusChange_);
    if (control_) control_->WidgetDestroyed();
    control_ = nullptr;  // the editors going down run no handler
}

void TTabulonForm::DetachControl() {
    BindScrollBars(false);
    control_ = nullptr;
}

void TTabulonForm::Handle(const std::function<void(TabulonControl&)>& body) {
    if (!control_) return;
    TabulonControl::HandlerScope scope(control_);
    TabulonControl& control = *control_;
    control.Guard([&] { body(control); });
}

void TTabulonForm::ApplyFormProperties(const TFormProperties& p, TServices& services) {
    setWindowTitle(QString::fromStdU16String(p.Caption));
    setEnabled(p.Enabled);
    if ((p.Color & 0xFF000000u) == 0) Fill(this, p.Color);
    setFont(services.Fonts().Font(p.Font.Name, p.Font.Size, p.Font.Bold, p.Font.Italic,
                                  p.Font.Underline, p.Font.Strikethrough));
    Qt::CursorShape shape;
    if (QtCursorShape(p.Cursor, shape))
        setCursor(shape);
    else
        unsetCursor();
    if (!p.Visible) hide();
}

// At once while shown, so that a click right after a change meets the
// change's zones; queued inside a paint and while hidden.
void TTabulonForm::Repaint() {
    if (isVisible() && !TPaintPanel::Painting()) {
        // The headers are opaque children of the cell panel, which paints
        // around them: they paint themselves.
        pnl_cell->repaint();
        pnl_top->repaint();
        pnl_left->repaint();
        return;
    }
    update();
    pnl_cell->update();
    pnl_top->update();
    pnl_left->update();
}

void TTabulonForm::LayoutPanels() {
    if (!control_) return;
    const TTabulon& r = control_->Report();
    const int w = width(), h = height();
    const int right = std::max(0, r.RightWidth), bottom = std::max(0, r.BottomHeight);
    const int cellW = std::max(0, w - right), cellH = std::max(0, h - bottom);
    pnl_bottom->setGeometry(0, cellH, w, bottom);
    pnl_margin->setGeometry(std::max(0, w - right), 0, right, bottom);
    sbr_horizontal->setGeometry(0, 0, std::max(0, w - right), bottom);
    pnl_right->setGeometry(cellW, 0, right, cellH);
    sbr_vertical->setGeometry(0, 0, right, cellH);
    pnl_cell->setGeometry(0, 0, cellW, cellH);
    const int poleW = std::max(0, r.PoleWidth), poleH = std::max(0, r.PoleHeight);
    pnl_select->setGeometry(0, 0, poleW, poleH);
    pnl_top->setGeometry(poleW, 0, std::max(0, cellW - poleW), poleH);
    pnl_left->setGeometry(0, poleH, poleW, std::max(0, cellH - poleH));
    Fill(pnl_select, r.PoleColor);
    Fill(pnl_top, r.PoleColor);
    Fill(pnl_left, r.PoleColor);
}

// The bars are the user's way to move the model's bars; the model runs the
// change handlers (while they are bound) and is mirrored back.
void TTabulonForm::BindScrollBars(bool bound) {
    disconnect(horizontalChange_);
    disconnect(verticalChange_);
    if (!bound || !control_) return;
    horizontalChange_ = connect(sbr_horizontal, &QScrollBar::valueChanged, this, [this](int v) {
        if (syncingBars_) return;
        Handle([v](TabulonControl& c) { SetScrollPosition(c.Report(), true, v); });
    });
    verticalChange_ = connect(sbr_vertical, &QScrollBar::valueChanged, this, [this](int v) {
        if (syncingBars_) return;
        Handle([v](TabulonControl& c) { SetScrollPosition(c.Report(), false, v); });
    });
    ScrollBarsChanged();
}

void TTabulonForm::ScrollBarsChanged() {
    if (!control_) return;
    const TTabulon& r = control_->Report();
    syncingBars_ = true;
    for (auto [bar, state] : {std::pair{sbr_horizontal, &r.HorzBar}, std::pair{sbr_vertical, &r.VertBar}}) {
        // A QScrollBar's maximum leaves the page out.
        const int last = std::max(state->Min, state->Max - std::max(1, state->PageSize) + 1);
        bar->setRange(state->Min, last);
        bar->setPageStep(std::max(1, state->PageSize));
        bar->setSingleStep(std::max(1, state->SmallChange));
        bar->setValue(std::min(state->Position, last));
    }
    syncingBars_ = false;
}

QSize TTabulonForm::CellAreaSize() const { return pnl_cell->size(); }

void TTabulonForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (control_) {
        control_->Report().ClientWidth = width();
        control_->Report().ClientHeight = height();
    }
    LayoutPanels();
}

void TTabulonForm::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    Handle([delta](TabulonControl& c) { c.Report().Hooks->MouseWheel(c.Report(), delta); });
    event->accept();
}

void TTabulonForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Delete:
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TTabulonForm::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Handle([](TabulonControl& c) { c.FormClick(); });
}

void TTabulonForm::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Handle([](TabulonControl& c) { c.FormDblClick(); });
}

bool TTabulonForm::eventFilter(QObject* watched, QEvent* event) {
    // The bars and the date panel's picker would step themselves: the wheel
    // turns the grid.
    if (event->type() == QEvent::Wheel && (watched == sbr_horizontal || watched == sbr_vertical ||
                                           watched == editors_->dtp_datetime)) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::KeyPress && !resending_ && control_ && PreviewsKey(watched))
        return KeyPress(watched, static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool TTabulonForm::PreviewsKey(const QObject* watched) {
    if (editors_->TakesKeys(watched)) return true;
    return watched == this && !editors_->TakesKeys(focusWidget());
}

// The key goes down (the form's key-down handler sees it first); then each
// typed character goes to the host's OnKeyPress, which may swallow or
// replace it, and on to the form's key-press handling and the target: the
// focused editor (the key-down may have opened it for typing).
bool TTabulonForm::KeyPress(QObject* watched, QKeyEvent* event) {
    TabulonControl::HandlerScope scope(control_);
    TabulonControl& control = *control_;
    const QString text = event->text();
    // A key without a code of its own goes by its character.
    int code = event->key();
    if ((code == 0 || code == Qt::Key_unknown) && text.size() == 1) code = text.at(0).unicode();
    const TTabulon& report = control.Report();
    const std::pair<int, int> inputBefore{report.InputCol, report.InputRow};
    control.Guard([&] {
        control.Report().Hooks->ActiveFormKeyDown(control.Report(), code,
                                                  static_cast<int>(event->modifiers()));
    });
    if (!control_) return true;  // the form let go of the control meanwhile
    // A key that moved the input cell has done its work: the editor the move
    // opened (a date cell's panel) must not take it as a step of its own.
    const bool moved = inputBefore != std::pair{report.InputCol, report.InputRow};
    QObject* target = watched;
    if (QWidget* focus = focusWidget(); focus && focus != watched && editors_->TakesKeys(focus))
        target = focus;
    char16_t key = 0;
    // Delete types no character, though X11 gives it the text "\x7f": the
    // host's key press never sees it, and a host that swallows characters
    // cannot take it from the editor.
    if (text.size() == 1 && event->key() != Qt::Key_Delete) {
        const char16_t typed = text.at(0).unicode();
        key = typed;
        bool keep = true;
        control.Guard([&] { keep = control.FormKeyPress(key); });
        if (!keep) return true;
        control.Guard([&] { control.Report().Hooks->FormKeyPress(control.Report(), key); });
        if (key == typed) key = 0;
    }
    if (moved) return true;
    if (key == 0 && target == watched) return false;
    QKeyEvent resent(QEvent::KeyPress, event->key(), event->modifiers(),
                     key != 0 ? QString(QChar(key)) : text, event->isAutoRepeat(),
                     static_cast<quint16>(event->count()));
    resending_ = true;
    QCoreApplication::sendEvent(target, &resent);
    resending_ = false;
    return true;
}

}  // namespace tabulon
