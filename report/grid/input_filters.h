#pragma once
// The input filters of the in-place text editors, as pure functions: the
// key filter (may a typed character go in?), the change filter (the text an
// editor holds after any change, typed or pasted) and the character case.
// Texts are the editors' UTF-16; every character of GBK text is one UTF-16
// unit, so positions count characters as the cells do. ControlType:
// 0 anything, 1 letters, 2 unsigned whole number, 3 signed whole number,
// 4 letters and digits, 5 letters, digits and "_", 6 real number.
#include <string>
#include <string_view>

namespace tabulon {

inline constexpr char16_t kBackspace = 0x08;

// Whether `key` typed into `text` (caret at `caret`, `selLength`
// characters selected from there) passes the filter of `controlType`.
// Under a filter a double-byte character never passes; a control character
// (Backspace, Delete, Ctrl with a letter) always does; other characters a
// filter does not name pass only while Ctrl is held under filters 2, 3 and
// 6, so that shortcuts reach the editor.
bool KeyPasses(std::u16string_view text, int caret, int selLength, char16_t key, int controlType,
               bool ctrlHeld);

// The text rebuilt from its single-byte characters by `controlType`. Under
// 2 and 3 a kept point rounds the text to a whole number ("12.6" gives
// "13"); a point that leaves no number is dropped ("-." gives "-"). Under 6
// a trailing exponent letter, with its sign, is dropped.
std::u16string ChangeFilter(std::u16string_view text, int controlType);

// A typed letter in the cell's character case: 1 upper, 2 lower, else as
// typed.
char16_t ApplyCharCase(char16_t c, int charCase);

}  // namespace tabulon
