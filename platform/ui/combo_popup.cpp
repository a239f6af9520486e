#include "platform/ui/combo_popup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

namespace platform::ui {

namespace {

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
    combo.setFocusPolicy(Qt::StrongFocus);
}

void WidenPopupToItems(QComboBox& combo) { WidenToItems(combo, combo.view()); }

void WidenCompleterToItems(QComboBox& combo) {
    if (QCompleter* completer = combo.completer()) WidenToItems(combo, completer->popup());
}

}  // namespace platform::ui
