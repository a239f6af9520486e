/*
 * Changes how a QComboBox behaves from outside, without a subclass: the widening functions set a
 * minimum width on a list view, the others install event filters. Each filter is a child of the
 * widget it watches, so Qt deletes them together.
 */
#include "platform/ui/combo_popup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

namespace platform::ui {

namespace {

// With a widest text of 300, a frame of 1, an average character of 7 and a bar of 14, the list
// asks for 300 + 16 + 14 = 330 pixels. An empty box falls back to its own width.
void WidenToItems(QComboBox& combo, QAbstractItemView* view) {
    const QFontMetrics fm(view->font());
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(combo.itemText(i)));
    // Item padding and frame on both sides, and the vertical scroll bar.
    const int margins =
        2 * (combo.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view) +
             fm.averageCharWidth());
    int width = widest + margins + view->verticalScrollBar()->sizeHint().width();
    QScreen* screen = combo.screen() ? combo.screen() : QGuiApplication::primaryScreen();
    if (screen) width = std::min(width, screen->availableGeometry().width());
    view->setMinimumWidth(std::max(width, combo.width()));
}

// On the list's window: a press outside the list and the box closes the
// list, then goes, at once and once, to the box's window under the pointer.
class PressesBeside : public QObject {
public:
    PressesBeside(QComboBox& combo, QWidget& popup) : QObject(&popup), combo_(&combo) {
        setObjectName("PressesBeside");
        popup.installEventFilter(this);
    }
    // Returning false leaves the press to Qt's usual handling, as for one inside the list, on the
    // box or over another window.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!pass || e->type() != QEvent::MouseButtonPress || !combo_) return false;
        auto* popup = static_cast<QWidget*>(watched);
        const auto* press = static_cast<QMouseEvent*>(e);
        const QPoint global = press->globalPosition().toPoint();
        // An open popup also receives presses made outside it, so the position is compared in
        // global coordinates.
        if (popup->rect().contains(popup->mapFromGlobal(global)) ||
            combo_->rect().contains(combo_->mapFromGlobal(global)))
            return false;
        QWidget* window = combo_->window();
        QWidget* target = QApplication::widgetAt(global);
        QWindow* handle = window->windowHandle();
        if (!target || target->window() != window || !handle) return false;
        // Closed here, the list leaves nothing for the platform to replay.
        popup->setAttribute(Qt::WA_NoMouseReplay);
        // Hidden before the press is sent again, since an open popup would catch it a second time.
        combo_->hidePopup();
        const QPointF local = handle->mapFromGlobal(press->globalPosition());
        QMouseEvent again(QEvent::MouseButtonPress, local, local, press->globalPosition(),
                          press->button(), press->buttons(), press->modifiers(),
                          press->pointingDevice());
        // Sent to the window handle rather than to the widget, so that Qt does its normal
        // delivery, click focus included.
        QCoreApplication::sendEvent(handle, &again);
        return true;
    }

    bool pass = false;

private:
    // Turns null if the box is destroyed before the popup.
    QPointer<QComboBox> combo_;
};

class UnfocusedWheel : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (e->type() != QEvent::Wheel || !combo || combo->hasFocus()) return false;
        e->ignore();  // ignored, it reaches the parents
        return true;
    }
};

}  // namespace

void WheelOnlyWhenFocused(QComboBox& combo) {
    combo.installEventFilter(new UnfocusedWheel(&combo));
    // Takes focus by Tab and click but not by the wheel, which would otherwise focus the box
    // before the filter's test.
    combo.setFocusPolicy(Qt::StrongFocus);
}

void WidenPopupToItems(QComboBox& combo) { WidenToItems(combo, combo.view()); }

void PassPressesBesideThePopup(QComboBox& combo, bool pass) {
    QWidget* popup = combo.view()->window();
    // A list without a window of its own would put the filter on the box's whole window.
    if (popup == combo.window()) return;
    // Named so by its constructor alone.
    auto* filter = static_cast<PressesBeside*>(
        popup->findChild<QObject*>("PressesBeside", Qt::FindDirectChildrenOnly));
    if (!filter) {
        if (!pass) return;
        filter = new PressesBeside(combo, *popup);
    }
    // One filter per popup is reused and only its flag changes, so repeated calls do not send a
    // press twice.
    filter->pass = pass;
}

void WidenCompleterToItems(QComboBox& combo) {
    // A box that is not editable has no completer, and nothing happens.
    if (QCompleter* completer = combo.completer()) WidenToItems(combo, completer->popup());
}

}  // namespace platform::ui
