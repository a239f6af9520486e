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

// With `pass`, a press beside the box's open list closes the list and lands
// where it was made, in the box's window: another field takes the focus and
// the next keys, a button is pressed; the press is not spent on closing the
// list, whatever the platform does with it. A press on the box itself only
// closes the list. Without, the platform's way holds. Call each time the
// list is shown: it holds for that showing.
void PassPressesBesideThePopup(QComboBox& combo, bool pass);

// The wheel neither focuses the combo nor changes it without the focus: it
// goes on to the page under the pointer. In the focused combo it steps.
void WheelOnlyWhenFocused(QComboBox& combo);

}  // namespace platform::ui
