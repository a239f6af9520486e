#pragma once
// Finding and replacing in the report's GBK text. A double-byte character is
// one character: a match never starts inside it, and case folding touches
// ASCII letters only.
#include <string>
#include <string_view>

namespace tabulon {

// ASCII letters lowered; the bytes of double-byte characters left alone.
std::string LowerAscii(std::string_view s);

// The first occurrence of `find` in `text` that starts at a character
// boundary at or after `from` (itself a boundary); npos when there is none.
// An empty `find` is found at `from`.
size_t FindAtBoundary(std::string_view text, std::string_view find, size_t from);

// Does `text` equal (wholeText) or contain `findText`?
bool TextMatches(std::string_view text, std::string_view findText, bool caseSensitive,
                 bool wholeText);

// Text with FindText replaced by ReplaceWith. WholeText: the whole text is
// replaced when it equals FindText (an empty FindText matches only an empty
// text). Otherwise every occurrence, left to right, the search going on after
// the occurrence (inserted text is never searched again); an empty FindText
// replaces nothing. Without CaseSensitive ASCII letters compare folded, and
// the text not replaced keeps its case.
std::string ReplaceText(std::string_view text, std::string_view findText,
                        std::string_view replaceWith, bool caseSensitive, bool wholeText);

}  // namespace tabulon
