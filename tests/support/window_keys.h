#pragma once
// Keys as the window system delivers them on X11 and Wayland (xkbcommon, a
// US layout): each key event carries the text the key types, so Delete
// arrives as "\x7f", Backspace "\b", Return and Enter "\r", Escape "\x1b",
// Tab "\t", Ctrl with a letter its control character; keys that type
// nothing (arrows, Home, End, the page keys) carry none. Tests that send
// keys to editors and grids send them through here.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWheelEvent>
#include <QWidget>

namespace solwick::testing {

// xkbcommon's control transformation of a typed character.
inline char16_t ControlOf(char16_t c) {
    if ((c >= u'@' && c < 0x7F) || c == u' ') return c & 0x1F;
    if (c == u'2') return 0;
    if (c >= u'3' && c <= u'7') return c - (u'3' - 0x1B);
    if (c == u'8') return 0x7F;
    if (c == u'/') return u'_' & 0x1F;
    return c;
}

inline QString KeyText(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    char16_t c = 0;
    switch (key) {
        case Qt::Key_Backspace:
            c = 0x08;
            break;
        case Qt::Key_Tab:
            c = u'\t';
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            c = u'\r';
            break;
        case Qt::Key_Escape:
            c = 0x1B;
            break;
        case Qt::Key_Delete:
            c = 0x7F;
            break;
        default:
            // Keys whose code is their character: space, digits, punctuation, letters.
            if (key < Qt::Key_Space || key > Qt::Key_AsciiTilde) return {};
            c = static_cast<char16_t>(key);
            if (c >= u'A' && c <= u'Z' && !mods.testFlag(Qt::ShiftModifier)) c += u'a' - u'A';
    }
    if (mods.testFlag(Qt::ControlModifier)) {
        c = ControlOf(c);
        if (c == 0) return {};
    }
    return QString(QChar(c));
}

// A key pressed and released at `target` with `text`.
inline void SendKeyText(QObject* target, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &up);
}

// A key pressed and released at `target`, with the text it types.
inline void SendKey(QObject* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    SendKeyText(target, key, mods, KeyText(key, mods));
}

// The character `c` typed: its key (an upper-case letter with Shift) and
// text; a character beyond the keys comes without a key code, as an input
// method brings it.
inline void SendChar(QObject* target, QChar ch) {
    const char16_t c = ch.unicode();
    if (c >= u'a' && c <= u'z')
        SendKey(target, c - u'a' + Qt::Key_A);
    else if (c >= u'A' && c <= u'Z')
        SendKey(target, c, Qt::ShiftModifier);
    else if (c >= u' ' && c < 0x7F)
        SendKey(target, c);
    else
        SendKeyText(target, 0, Qt::NoModifier, QString(ch));
}

inline void SendText(QObject* target, const QString& text) {
    for (QChar c : text) SendChar(target, c);
}

// Typing as a person does: each key goes to the widget that has the
// keyboard focus when it is pressed.
inline void TypeAtFocus(const QString& text) {
    for (QChar c : text)
        if (QWidget* focus = QApplication::focusWidget()) SendChar(focus, c);
}

// One notch of the wheel (down for a negative delta) at the widget's centre.
inline void SendWheel(QWidget* target, int delta = -120) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent e(at, target->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

}  // namespace solwick::testing
