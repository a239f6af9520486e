#pragma once
// The system code page of the suite's 8-bit text files is GBK (code page 936);
// strings inside the programs are UTF-8. Conversion goes through glibc iconv
// and is safe to call from several threads at once.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform::text {

// GBK bytes to UTF-8. A byte that does not start a valid GBK character
// (including a lead byte cut off at the end) becomes U+FFFD and decoding
// goes on with the next byte.
std::string GbkToUtf8(std::string_view gbk);

// Strict decoding: false, with `badOffset` at the first byte sequence GBK
// does not define (or a lead byte cut off at the end).
bool TryGbkToUtf8(std::string_view gbk, std::string& utf8, std::size_t& badOffset);

// Length of the longest prefix of `s` that is ASCII (bytes below 0x80); the
// same text in GBK and UTF-8.
std::size_t AsciiPrefix(std::string_view s);

// Length of the well-formed UTF-8 sequence at the start of `s` (not empty)
// and its code point in `cp`; 0 when the bytes there are not one.
std::size_t DecodeUtf8(std::string_view s, char32_t& cp);
// Appends the UTF-8 form of `cp` (at most U+10FFFF) to `out`.
void AppendUtf8(std::string& out, char32_t cp);

// Length of the longest prefix of `s` that is valid UTF-8 (no overlong
// forms, surrogates or code points past U+10FFFF); s.size() when all is.
std::size_t ValidUtf8Prefix(std::string_view s);

// Text whose encoding is not known, as UTF-8: valid UTF-8 stays as it is,
// anything else is read as GBK.
std::string Utf8OrGbkToUtf8(std::string_view bytes);

// True when every character of `utf8` has a GBK form.
bool FitsGbk(std::string_view utf8);

// UTF-8 to GBK. A character GBK cannot hold, and each byte of invalid
// UTF-8, becomes "?".
std::string Utf8ToGbk(std::string_view utf8);

// As above, but each character GBK cannot hold is replaced by what
// `unmappable` returns for its code point (inserted as is, so it must be
// GBK or ASCII). A byte of invalid UTF-8 is passed as U+FFFD. The callback
// may throw to make the conversion fail.
std::string Utf8ToGbk(std::string_view utf8,
                      const std::function<std::string(char32_t)>& unmappable);

}  // namespace platform::text
