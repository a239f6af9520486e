#pragma once
// The validation primitives of the property forms. A failed check has told
// the user why through the Dialogs service, in the current language.
#include <string_view>

namespace plenarium {

// Checks one field's text, in this order: empty (RequiredFieldMissing :=
// required, passes silently); a double-byte character fails (unless
// `allowDoubleByte`: a name the building model holds); "autosize" or
// "autocalculate" in any case passes; "int" / "float" (any case) must parse
// ("." only, no blanks, nan, inf or hex); "list" (a comma list) must not hold
// ";" or "!"; any other type must not hold ",", ";" or "!"; then the
// bounds, compared in single precision: inclusive, or with `minExclusive` /
// `maxExclusive` the bound itself refused.
bool CheckFieldValue(std::string_view text, std::string_view typeName, bool required, bool checkMin,
                     bool checkMax, float min, float max, std::string_view caption,
                     bool minExclusive = false, bool maxExclusive = false,
                     bool allowDoubleByte = false);

// False, with the message, when the text holds a double-byte (non-ASCII) character.
bool CheckNoChinese(std::string_view text);

// The text of a zone field that is no zone of the building: false, with the
// message that no zone of the building model has that name, when it holds a
// double-byte character; typed ASCII passes (IDF File names a zone the
// building lacks).
bool CheckTypedZone(std::string_view text);

// False, with the message, when a name holds ",", ";" or "!", which would
// split the simulation input's fields and the comma-joined name lists.
bool CheckNameDelimiters(std::string_view name);

// Equal after trimming characters up to code 32 at both ends, ASCII case ignored.
bool SameTextTrimmed(std::string_view a, std::string_view b);

// Characters up to code 32 removed at both ends.
std::string_view TrimBlank(std::string_view s);

}  // namespace plenarium
