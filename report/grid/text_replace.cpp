/*
 * Searches and replaces in GBK text by stepping from character to character, so a match cannot
 * begin in the second half of a double-byte character. Both public operations build a TFolded,
 * which holds lowered copies when case is ignored, and search with FindAtBoundary. ReplaceText
 * finds positions in the folded copy but copies its output from the original.
 */
#include "report/grid/text_replace.h"

namespace tabulon {

namespace {

bool IsGbkLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool IsGbkTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// Length of the character at `i`: 2 for a double-byte character, else 1.
size_t CharLength(std::string_view s, size_t i) {
    // A lead byte at the end or before an invalid trail byte counts as one character, so a walk
    // always advances.
    return IsGbkLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
                   IsGbkTrail(static_cast<unsigned char>(s[i + 1]))
               ? 2
               : 1;
}

}  // namespace

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size();) {
        size_t n = CharLength(out, i);
        // The second byte of a double-byte character can have the value of a capital letter, hence
        // the length test.
        if (n == 1 && out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] + 32);
        i += n;
    }
    return out;
}

size_t FindAtBoundary(std::string_view text, std::string_view find, size_t from) {
    for (size_t i = from; i <= text.size(); i += CharLength(text, i)) {
        if (text.size() - i >= find.size() && text.compare(i, find.size(), find) == 0) return i;
        // An empty `find` may match at the very end, but CharLength must not read there.
        if (i == text.size()) break;
    }
    return std::string_view::npos;
}

namespace {

// A text and what is searched in it, both folded when case does not matter.
struct TFolded {
    std::string foldedText, foldedFind;
    // The views may point into this object's own strings, so it is used in place and not copied.
    std::string_view t, f;
    TFolded(std::string_view text, std::string_view find, bool caseSensitive) : t(text), f(find) {
        if (caseSensitive) return;
        foldedText = LowerAscii(text);
        foldedFind = LowerAscii(find);
        t = foldedText;
        f = foldedFind;
    }
};

}  // namespace

bool TextMatches(std::string_view text, std::string_view findText, bool caseSensitive,
                 bool wholeText) {
    const TFolded x(text, findText, caseSensitive);
    return wholeText ? x.t == x.f : FindAtBoundary(x.t, x.f, 0) != std::string_view::npos;
}

std::string ReplaceText(std::string_view text, std::string_view findText,
                        std::string_view replaceWith, bool caseSensitive, bool wholeText) {
    const TFolded x(text, findText, caseSensitive);
    const std::string_view t = x.t, f = x.f;
    if (wholeText) return std::string(t == f ? replaceWith : text);
    // An empty search text would match at `done` without ever advancing it.
    if (f.empty()) return std::string(text);
    // Folding keeps every byte's place, so positions in `t` are positions in `text`.
    std::string out;
    size_t done = 0;
    for (size_t at; (at = FindAtBoundary(t, f, done)) != std::string_view::npos;) {
        out.append(text.substr(done, at - done));
        out.append(replaceWith);
        // Matches do not overlap: replacing "aa" by "b" in "aaa" gives "ba".
        done = at + f.size();
    }
    out.append(text.substr(done));
    return out;
}

}  // namespace tabulon
