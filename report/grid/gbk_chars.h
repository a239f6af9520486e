#pragma once
// Characters of the report's GBK text as the grid walks it: a lead byte
// (0x81 to 0xFE) starts a double-byte character whatever byte follows; any
// other byte is a character of its own. A lead byte at the very end stands
// alone.
#include <cstddef>
#include <string_view>

namespace tabulon {

inline bool IsGbkLeadByte(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return b >= 0x81 && b <= 0xFE;
}

// Bytes of the character that starts at `i` (1 or 2).
inline size_t GbkCharBytes(std::string_view s, size_t i) {
    return IsGbkLeadByte(s[i]) && i + 1 < s.size() ? 2 : 1;
}

inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace tabulon
