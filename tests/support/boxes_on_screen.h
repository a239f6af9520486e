#pragma once
// Message boxes as a person sees them on a screen: where the box and its
// buttons lie, and what it shows. For the tests that give the offscreen
// platform screens of their own sizes.
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <vector>

#include "platform/ui/window_frame.h"

namespace solwick::testing {

inline QScreen* ScreenNamed(const char* name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name) return s;
    return nullptr;
}

// `window` shown on `screen` near its top-left corner: the owner of the
// boxes a test shows there.
inline void ShowOn(QWidget& window, QScreen& screen, QSize size) {
    window.setScreen(&screen);
    window.setGeometry(QRect(screen.availableGeometry().topLeft() + QPoint(40, 40), size));
    window.show();
}

struct SeenBox {
    QRect box;  // on the screen
    std::vector<QRect> buttons;
    QString text;
    QString list;  // the text of its scrolling list, if it has one
    bool scrolls = false;
};

inline SeenBox See(QMessageBox& box) {
    SeenBox seen;
    seen.box = QRect(box.mapToGlobal(QPoint(0, 0)), box.size());
    for (QAbstractButton* b : box.buttons())
        seen.buttons.push_back(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
    seen.text = box.text();
    if (auto* area = box.findChild<QScrollArea*>()) {
        if (auto* label = qobject_cast<QLabel*>(area->widget())) seen.list = label->text();
        seen.scrolls = area->verticalScrollBar()->maximum() > 0;
    }
    return seen;
}

// The box with a window manager's frame around it, title bar included, lies
// on the free area.
inline bool FramedWithin(const QRect& box, const QRect& free) {
    const int side = platform::ui::kWindowFrameRoom.width() / 2;
    return free.contains(box.marginsAdded(
        {side, platform::ui::kWindowTitleRoom, side,
         platform::ui::kWindowFrameRoom.height() - platform::ui::kWindowTitleRoom}));
}

// The modal box shown now, seen, then closed with `button`; null when none is.
inline QMessageBox* SeeAndClose(std::vector<SeenBox>& seen,
                                QMessageBox::StandardButton button = QMessageBox::Ok) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->button(button)) return nullptr;
    seen.push_back(See(*box));
    box->button(button)->click();
    return box;
}

}  // namespace solwick::testing
