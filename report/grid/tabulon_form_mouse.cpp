// The form's mouse: the cell panel, the two headers and the corner pass
// their events to the grid's mouse handlers; the drags' timer, the panels'
// cursors and the hint windows.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "report/grid/gbk_text.h"
#include "report/grid/grid_mouse.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/tabulon_form.h"

namespace tabulon {

namespace {

// Answers false for a button the grid has no name for and leaves `out` unset. The callers declare
// their TMouseButton without a value, so they must test the result before they read it.
bool ToButton(Qt::MouseButton b, TMouseButton& out) {
    switch (b) {
        case Qt::LeftButton:
            out = TMouseButton::Left;
            return true;
        case Qt::RightButton:
            out = TMouseButton::Right;
            return true;
        case Qt::MiddleButton:
            out = TMouseButton::Middle;
            return true;
        default:
            return false;
    }
}

// Coordinates are whole pixels within the cell panel. A move is passed on without a button, while
// presses and releases are dropped when ToButton does not know the button.
void CellPanelMouse(TTabulon& r, const QMouseEvent& e) {
    const QPoint p = e.position().toPoint();
    const bool shift = e.modifiers().testFlag(Qt::ShiftModifier);
    TMouseButton b;
    switch (e.type()) {
        case QEvent::MouseMove:
            pnl_cellMouseMove(r, shift, p.x(), p.y());
            break;
        case QEvent::MouseButtonPress:
            if (ToButton(e.button(), b)) pnl_cellMouseDown(r, b, shift, p.x(), p.y());
            break;
        case QEvent::MouseButtonRelease:
            if (ToButton(e.button(), b)) pnl_cellMouseUp(r, b, shift, p.x(), p.y());
            break;
        case QEvent::MouseButtonDblClick:
            // The double click stands for the second press.
            if (!ToButton(e.button(), b)) break;
            // Qt reports a fast second press as a double click in place of a press. So the press
            // handler runs here too, after pnl_cellDblClick for the left button; without it the
            // release that follows would have no press before it.
            if (b == TMouseButton::Left) pnl_cellDblClick(r);
            pnl_cellMouseDown(r, b, shift, p.x(), p.y());
            break;
        default:
            break;
    }
}

// One routine serves both headers: orientation 0 is the top one and follows x, the other is the
// left one and follows y. The coordinate across the header is dropped.
void HeaderMouse(TTabulon& r, int orientation, const QMouseEvent& e) {
    const QPoint p = e.position().toPoint();
    const int pos = orientation == 0 ? p.x() : p.y();
    const bool shift = e.modifiers().testFlag(Qt::ShiftModifier);
    TMouseButton b;
    switch (e.type()) {
        case QEvent::MouseMove:
            HeaderMouseMove(r, orientation, shift, pos);
            break;
        case QEvent::MouseButtonPress:
            if (ToButton(e.button(), b)) HeaderMouseDown(r, orientation, b, shift, pos);
            break;
        case QEvent::MouseButtonRelease:
            if (ToButton(e.button(), b)) HeaderMouseUp(r, orientation, b, pos);
            break;
        case QEvent::MouseButtonDblClick:
            if (!ToButton(e.button(), b)) break;
            if (b == TMouseButton::Left) HeaderDblClick(r, orientation);
            HeaderMouseDown(r, orientation, b, shift, pos);
            break;
        default:
            break;
    }
}

// A frameless tool window of the control with the hint colour.
class TQtHint final : public THintWindow {
public:
    // The label is a child of `owner`, so either the owner or this object may delete it first.
    // With `fit` the rectangle shrinks to the text; without it the rectangle stays and the font
    // shrinks.
    TQtHint(QWidget* owner, const QRect& rect, bool fit, const std::u16string& text,
            const QFont* font)
        : label_(new QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint)), rect_(rect) {
        label_->setObjectName(QStringLiteral("tabulon_hint"));
        // Showing the hint must not activate its window, or the form would lose the keyboard while
        // the user works in it.
        label_->setAttribute(Qt::WA_ShowWithoutActivating);
        label_->setAutoFillBackground(true);
        QPalette palette = label_->palette();
        palette.setColor(QPalette::Window, QColor(253, 253, 223));
        palette.setColor(QPalette::WindowText, Qt::black);
        label_->setPalette(palette);
        label_->setMargin(2);
        if (font) label_->setFont(*font);
        label_->setWordWrap(fit);
        label_->setText(QString::fromStdU16String(text));
        if (fit) {
            // The text's own size, at most the rectangle's width wide.
            const int margin = 2 * label_->margin() + 2;
            // The margin is 2 * 2 + 2 = 6. In a rectangle 200 wide the text wraps at 194, and a
            // text measured as 120 by 15 gives a hint of 126 by 21. The height of 100000 only
            // keeps the measuring from being limited downwards.
            const QRect bound = QFontMetrics(label_->font())
                                    .boundingRect(QRect(0, 0, rect.width() - margin, 100000),
                                                  Qt::TextWordWrap, label_->text());
            rect_ = QRect(rect.topLeft(), QSize(std::min(rect.width(), bound.width() + margin),
                                                bound.height() + margin));
        } else {
            // A fixed rectangle: no margin above and below, and a font whose
            // line fits its height, so the text is not cut.
            label_->setMargin(0);
            label_->setIndent(2);
            QFont f = label_->font();
            // QFontInfo gives a pixel size even for a font set in points, where QFont itself
            // answers -1. The loop then takes off one pixel at a time until a line fits, and stops
            // at 6 even if it still does not.
            int px = QFontInfo(f).pixelSize();
            while (px > 6 && QFontMetrics(f).height() > rect.height()) f.setPixelSize(--px);
            label_->setFont(f);
        }
        label_->setGeometry(rect_);
        label_->show();
    }
    ~TQtHint() override { delete label_.data(); }
    // The rectangle is not measured again: a new text is shown in the place and size worked out by
    // the constructor.
    void SetText(const std::u16string& text) override {
        if (!label_) return;
        label_->setText(QString::fromStdU16String(text));
        label_->setGeometry(rect_);
    }

private:
    QPointer<QLabel> label_;
    QRect rect_;
};

// A panel window: a paint panel on pnl_cell.
class TQtPanelWindow final : public TPanelWindow {
public:
    explicit TQtPanelWindow(TPaintPanel* panel) : panel_(panel) {}
    // The panel is a child of pnl_cell and may have gone with it, which the QPointer shows as
    // null.
    ~TQtPanelWindow() override {
        TPaintPanel* panel = panel_.data();
        if (!panel) return;
        // Hidden first, so that a panel whose deletion waits for the event loop leaves the screen
        // at once.
        panel->hide();
        // Qt still uses a panel whose mouse handler runs.
        if (panel->InMouse())
            panel->deleteLater();
        else
            delete panel;
    }
    void SetGeometry(const QRect& rect) override {
        if (panel_) panel_->setGeometry(rect);
    }
    void Raise() override {
        if (panel_) panel_->raise();
    }
    void Update() override {
        if (panel_) panel_->update();
    }
    void SetCursorShape(int shape) override {
        if (!panel_) return;
        if (shape < 0)
            panel_->unsetCursor();
        else
            panel_->setCursor(static_cast<Qt::CursorShape>(shape));
    }

private:
    QPointer<TPaintPanel> panel_;
};

}  // namespace

void TTabulonForm::WireMouse() {
    // Without tracking Qt sends moves only while a button is held. The corner is not in the list
    // because its handler uses presses alone.
    for (TPaintPanel* panel : {pnl_cell, pnl_top, pnl_left}) panel->setMouseTracking(true);
    pnl_cell->OnMouse = [this](QMouseEvent& e) {
        Handle([&](TabulonControl& c) { CellPanelMouse(c.Report(), e); });
    };
    pnl_top->OnMouse = [this](QMouseEvent& e) {
        Handle([&](TabulonControl& c) { HeaderMouse(c.Report(), 0, e); });
    };
    pnl_left->OnMouse = [this](QMouseEvent& e) {
        Handle([&](TabulonControl& c) { HeaderMouse(c.Report(), 1, e); });
    };
    // A quick second click on the corner arrives as a double click and counts as another press.
    pnl_select->OnMouse = [this](QMouseEvent& e) {
        if (e.type() == QEvent::MouseButtonPress || e.type() == QEvent::MouseButtonDblClick)
            Handle([](TabulonControl& c) { pnl_selectMouseDown(c.Report()); });
    };
    // Single shot: a tick does not repeat by itself, so a drag that goes on has to call
    // ScheduleDragTick again.
    dragTimer_ = new QTimer(this);
    dragTimer_->setSingleShot(true);
    connect(dragTimer_, &QTimer::timeout, this,
            [this] { Handle([](TabulonControl& c) { DragTick(c.Report()); }); });
}

// Answers false without a handler, and the event then takes QWidget's default road. With one the
// event is accepted, so Qt does not offer it to the parent as well: a click on a panel window
// stays off pnl_cell.
bool TPaintPanel::Mouse(QMouseEvent* event) {
    if (!OnMouse) return false;
    // A count and not a flag, since a handler may run an event loop that brings in another mouse
    // event. The guard below lowers it even when the handler throws. While it is above zero
    // ~TQtPanelWindow puts the deletion off, so this object still exists when the handler returns.
    ++inMouse_;
    struct TDone {
        int& n;
        ~TDone() { --n; }
    } done{inMouse_};
    OnMouse(*event);
    event->accept();
    return true;
}

void TPaintPanel::mousePressEvent(QMouseEvent* event) {
    if (!Mouse(event)) QWidget::mousePressEvent(event);
}
void TPaintPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!Mouse(event)) QWidget::mouseMoveEvent(event);
}
void TPaintPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (!Mouse(event)) QWidget::mouseReleaseEvent(event);
}
void TPaintPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!Mouse(event)) QWidget::mouseDoubleClickEvent(event);
}

// 1 is the top header, 2 the left one; any other number gives the cell panel.
QWidget* TTabulonForm::Panel(int panel) const {
    return panel == 1   ? static_cast<QWidget*>(pnl_top)
           : panel == 2 ? static_cast<QWidget*>(pnl_left)
                        : pnl_cell;
}

QPoint TTabulonForm::PanelFromScreen(QPoint screen) const {
    return pnl_cell->mapFromGlobal(screen);
}
QPoint TTabulonForm::ScreenFromPanel(QPoint panel) const { return pnl_cell->mapToGlobal(panel); }

// A widget without a cursor of its own would report its parent's, so the attribute is asked first.
// The -1 is what SetPanelCursor takes as "unset": a shape read here can be handed back to restore
// the former state.
int TTabulonForm::PanelCursor(int panel) const {
    const QWidget* w = Panel(panel);
    return w->testAttribute(Qt::WA_SetCursor) ? static_cast<int>(w->cursor().shape()) : -1;
}

void TTabulonForm::SetPanelCursor(int panel, int shape) {
    QWidget* w = Panel(panel);
    if (shape < 0)
        w->unsetCursor();
    else
        w->setCursor(static_cast<Qt::CursorShape>(shape));
}

// Starting a running timer restarts it, so at most one tick is pending. A negative delay becomes
// 0, which fires on the next turn of the event loop.
void TTabulonForm::ScheduleDragTick(int ms) {
    if (dragTimer_) dragTimer_->start(std::max(0, ms));
}

void TTabulonForm::StopDragTick() {
    if (dragTimer_) dragTimer_->stop();
}

std::unique_ptr<THintWindow> TTabulonForm::ShowHint(const QRect& rect, bool fit,
                                                    const std::u16string& text, const QFont* font) {
    return std::make_unique<TQtHint>(this, rect, fit, text, font);
}

std::unique_ptr<TPanelWindow> TTabulonForm::MakePanelWindow(const QRect& rect, TPanelPaint paint,
                                                            TPanelMouseHandler mouse) {
    auto* panel = new TPaintPanel(pnl_cell);
    // Qt does not clear the background under this attribute, so `paint` has to fill the whole
    // panel.
    panel->setAttribute(Qt::WA_OpaquePaintEvent);
    panel->setMouseTracking(true);
    panel->setGeometry(rect);
    // The panel's size is read at each paint, so the painter follows a later SetGeometry. The raw
    // `panel` pointer is held by the panel's own handler and cannot outlive it.
    panel->OnPaint = [this, panel, paint = std::move(paint)](QPainter& p, const QRect&) {
        Handle([&](TabulonControl& c) { paint(c.Report(), p, panel->size()); });
    };
    panel->OnMouse = [this, mouse = std::move(mouse)](QMouseEvent& e) {
        TPanelMouse m;
        switch (e.type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                m.kind = TPanelMouse::Press;
                break;
            case QEvent::MouseButtonRelease:
                m.kind = TPanelMouse::Release;
                break;
            case QEvent::MouseMove:
                m.kind = TPanelMouse::Move;
                break;
            default:
                return;
        }
        // A move leaves `button` at its default. A press or release of a button unknown to
        // ToButton ends here and does not reach `mouse`.
        if (m.kind != TPanelMouse::Move) {
            TMouseButton b;
            if (!ToButton(e.button(), b)) return;
            m.button = static_cast<int>(b);
        }
        const QPoint p = e.position().toPoint();
        m.x = p.x();
        m.y = p.y();
        Handle([&](TabulonControl& c) { mouse(c.Report(), m); });
    };
    // A child made after its parent is on screen stays hidden until it is shown.
    panel->show();
    panel->raise();
    return std::make_unique<TQtPanelWindow>(panel);
}

// The last one raised lies on top: the top header above the left one, and both above the corner.
void TTabulonForm::RaiseHeaderPanels() {
    pnl_select->raise();
    pnl_left->raise();
    pnl_top->raise();
}

}  // namespace tabulon
