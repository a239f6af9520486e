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

// `bytes` (GBK, the input's code page) as the 7.x engines upper-case names:
// byte by byte, as if they were Latin-1, so besides "a"-"z" every byte
// 0xE0-0xFE loses 0x20, both bytes of a GBK character included.
std::string EngineUpperCase(std::string_view bytes);
// The names `a` and `b` (UTF-8) are one name to the engine: their GBK forms
// are equal once upper-cased as it does.
bool SameEngineName(std::string_view a, std::string_view b);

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
