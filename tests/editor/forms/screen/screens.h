#pragma once
// The screens of the form-screen tests, named in FORM_SCREENS.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace plenarium::forms::testing {

inline QScreen* ScreenNamed(const char* name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name) return s;
    return nullptr;
}

// A window filling `screen`, over which forms open.
inline void OwnerOn(QWidget& owner, QScreen* screen) {
    ASSERT_NE(screen, nullptr);
    owner.setScreen(screen);
    owner.setGeometry(screen->availableGeometry());
    owner.show();
}

}  // namespace plenarium::forms::testing
