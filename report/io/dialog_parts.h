#pragma once
// What the printing dialogs share: the up-down that steps the number typed
// in an edit, the dialogs' font and warnings, and the dialogs' messages.
#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "report/grid/tabulon.h"

class QDialog;
class QLineEdit;
class QToolButton;

namespace tabulon {

// An up-down beside an edit it is not attached to: a click moves its
// position by the increment within Min .. Max and tells its handler the new
// position first (the handler applies the step to the edit).
class TUpDown : public QWidget {
public:
    TUpDown(int min, int max, int position, int increment, QWidget* parent);
    int Min, Max, Position, Increment;
    // Called with the new position before the position moves.
    std::function<void(int newPosition)> OnChangingEx;
    // A click on the up (true) or down arrow.
    void Click(bool up);
    // Moves to `position` (kept within Min .. Max) as code does, telling
    // the handler the position asked for.
    void Move(int position);

private:
    QToolButton* up_;
    QToolButton* down_;
};

// The step rule of the dialogs' up-downs: new - current position added to
// the whole number in `edit` (or, with `tenths`, to its millimetres x 10),
// shown when the result lies within the up-down's range (millimetres with
// one decimal); an edit without a number stays as it is.
void StepEdit(QLineEdit& edit, const TUpDown& upDown, int newPosition, bool tenths = false);

// GBK can hold the text (the report keeps its texts in GBK), in at most
// `maxBytes` bytes (what the report stream keeps of it).
bool FitsGbk(std::u16string_view text, size_t maxBytes = SIZE_MAX);

// A whole number, blanks around it allowed; none otherwise.
std::optional<int64_t> WholeNumberText(const QString& text);

// The dialogs' font: "宋体", 12 pixels.
void UseDialogFont(TTabulon& report, QWidget& dialog);
// The widget, named (its object name is the name its handlers use).
template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A warning box: caption "警告", information icon, the text.
void Warn(TTabulon& report, const char* text);

// A slot for a dialog's signal: what the handler throws reaches the host as
// the control's error, never Qt's event loop.
template <class F>
auto Handler(TTabulon& report, F handler) {
    return [&report, handler]() {
        try {
            handler();
        } catch (const std::exception& e) {
            report.ReportException(e.what());
        }
    };
}

inline constexpr const char* kBadData = "数据有误，请重新输入数据！";

}  // namespace tabulon
