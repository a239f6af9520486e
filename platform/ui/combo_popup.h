#pragma once
// Drop-down lists as wide as their longest item: a list in a narrow cell or
// field would otherwise cut every long name short.
class QComboBox;

namespace platform::ui {

// Lets the combo box's popup list grow to its longest item (with room for
// the scroll bar), but not past the screen the box is on; never narrower
// than the box itself. Call before the list is shown.
void WidenPopupToItems(QComboBox& combo);
// The same for the list the box's completer drops down while keys are typed.
void WidenCompleterToItems(QComboBox& combo);

// The wheel neither focuses the combo nor changes it without the focus: it
// goes on to the page under the pointer. In the focused combo it steps.
void WheelOnlyWhenFocused(QComboBox& combo);

}  // namespace platform::ui
