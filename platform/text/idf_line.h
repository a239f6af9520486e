#pragma once
// Line-level reading of IDF text, the simulation engine's input format: an
// object starts on a line "<type>," and its name stands on the next line.
#include <string>
#include <string_view>

namespace platform::text {

// `s` without leading and trailing blanks and control characters.
std::string_view TrimBlanks(std::string_view s);
// Equal ignoring the case of ASCII letters.
bool SameTextNoCase(std::string_view a, std::string_view b);
// `s` with its ASCII letters lower-case.
std::string LowerAscii(std::string_view s);

// The text before the first comma, trimmed; empty when there is no comma.
std::string_view ObjectToken(std::string_view line);
// The object tokens of `line` and `pattern` are equal, letter case ignored
// ("sizing:parameters," as pattern).
bool SameObjectToken(std::string_view line, std::string_view pattern);
// The text before the first comma, trimmed; when that is empty, the text
// before the first ";", trimmed (empty when there is no ";").
std::string_view ObjectName(std::string_view line);
bool SameObjectName(std::string_view line, std::string_view pattern);

}  // namespace platform::text
