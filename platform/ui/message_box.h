#pragma once
// The message box of every program: Dialogs' messages and questions and the
// report control's own boxes.
#include <QMessageBox>

namespace platform::ui {

// Runs a modal box on `parent` (none: on its own) and gives the button
// pressed. The text is plain, never markup; the box is wide enough for its
// title. A text too tall or too wide for the free area of the box's screen
// (a list) shows its first line, and the rest in a scrolling area sized to
// that free area, so that the buttons stay on the screen.
QMessageBox::StandardButton RunMessageBox(QMessageBox::Icon icon, const QString& title,
                                          const QString& text, QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton,
                                          QWidget* parent);

}  // namespace platform::ui
