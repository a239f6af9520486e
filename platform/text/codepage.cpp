/*
 * Converts between GBK and UTF-8 through iconv, and checks, decodes and encodes UTF-8 by hand. The
 * conversions share one loop: Run takes as much input as it can, advances the view and stops at
 * the first character it cannot convert. Its caller then either puts in a substitute, skips ahead
 * and calls again, or gives up. Each thread has its own descriptors, so conversion state is not
 * shared between threads.
 */
#include "platform/text/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform::text {

// Each loop narrows down what the one before left. With 45 bytes and the first non-ASCII one at
// 42, the steps are 32, then 8, then single bytes at 40 and 41. memcpy makes the word reads
// independent of alignment.
std::size_t AsciiPrefix(std::string_view s) {
    std::size_t i = 0;
    // Thirty-two bytes at a time, then eight, while none has its high bit set.
    for (; i + 32 <= s.size(); i += 32) {
        std::uint64_t words[4];
        std::memcpy(words, s.data() + i, 32);
        if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080u) break;
    }
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080u) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

namespace {

// One iconv descriptor per direction and thread, opened on first use. ASCII
// is the same in GBK and UTF-8, so runs of it are copied and only the text
// between them goes through iconv.
class Converter {
public:
    // `gbkInput`: the input is GBK, whose second bytes may look like ASCII.
    Converter(const char* to, const char* from, bool gbkInput)
        : cd_(iconv_open(to, from)), gbkInput_(gbkInput) {
        // A constructor that throws skips the destructor, so iconv_close never gets the failed
        // descriptor.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " +
                                     to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much of `in` as possible, appending to `out`. Returns 0 when
    // all input was consumed, else the errno that stopped it (EILSEQ or
    // EINVAL); `in` is advanced past what was converted.
    int Run(std::string_view& in, std::string& out) {
        while (!in.empty()) {
            const size_t ascii = AsciiPrefix(in);
            out.append(in.data(), ascii);
            in.remove_prefix(ascii);
            if (in.empty()) break;
            // The characters up to the next ASCII one: in GBK a lead byte
            // takes the byte after it, whatever it is (0x80 stands alone).
            size_t end = 0;
            // For GBK 61 81 40 62, the 61 is already copied; 81 takes 40 along although that is
            // ASCII "@", and 62 ends the segment. Stopping at 40 would cut the character in two.
            while (end < in.size() && static_cast<unsigned char>(in[end]) >= 0x80)
                end += gbkInput_ && static_cast<unsigned char>(in[end]) != 0x80 ? 2 : 1;
            // A lone lead byte at the end of the input makes `end` overshoot by one.
            std::string_view segment = in.substr(0, std::min(end, in.size()));
            const size_t before = segment.size();
            const int err = Convert(segment, out);
            // Convert shortens `segment` by what it consumed, so after an error `in` starts at the
            // byte that stopped it. The callers' skipping relies on this.
            in.remove_prefix(before - segment.size());
            if (err != 0) return err;
        }
        return 0;
    }

private:
    int Convert(std::string_view& in, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // initial shift state
        char buf[4096];
        while (!in.empty()) {
            char* src = const_cast<char*>(in.data());
            size_t srcLeft = in.size();
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            int err = r == static_cast<size_t>(-1) ? errno : 0;
            out.append(buf, static_cast<size_t>(dst - buf));
            in.remove_prefix(in.size() - srcLeft);
            // The buffer was full; its content is already in `out`, so the loop goes on with the
            // rest of the input.
            if (err == E2BIG) continue;
            if (err != 0) return err;
        }
        return 0;
    }

    iconv_t cd_;
    bool gbkInput_;
};

Converter& GbkDecoder() {
    thread_local Converter c("UTF-8", "GBK", true);
    return c;
}

Converter& GbkEncoder() {
    thread_local Converter c("GBK", "UTF-8", false);
    return c;
}

}  // namespace

// Returns the length of the first character, or 0 when it is malformed or cut short, in which case
// `cp` may hold a partial value. `s` must not be empty. E2 82 AC gives 2, then 0x82, then 0x20AC,
// and returns 3.
std::size_t DecodeUtf8(std::string_view s, char32_t& cp) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = b(0);
    size_t len;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past the Unicode range: E0 80 80 decodes to 0,
    // below the 0x800 that three bytes require.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Does not check `cp`: surrogates and values above 0x10FFFF have to be kept out by the caller.
// 0x4E2D becomes E4 B8 AD.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string GbkToUtf8(std::string_view gbk) {
    std::string out;
    out.reserve(gbk.size() + gbk.size() / 2);
    Converter& c = GbkDecoder();
    while (c.Run(gbk, out) != 0) {
        out += "\xEF\xBF\xBD";
        // Dropping a single byte guarantees progress and keeps what follows: 81 31 becomes U+FFFD
        // and then "1", as 31 cannot be a second byte.
        gbk.remove_prefix(1);
    }
    return out;
}

std::string Utf8OrGbkToUtf8(std::string_view bytes) {
    // UTF-8 wins when both readings are possible: the bytes C4 A3 are valid in either encoding and
    // stay as they are, read as U+0123.
    return ValidUtf8Prefix(bytes) == bytes.size() ? std::string(bytes) : GbkToUtf8(bytes);
}

bool TryGbkToUtf8(std::string_view gbk, std::string& utf8, std::size_t& badOffset) {
    utf8.clear();
    utf8.reserve(gbk.size() + gbk.size() / 2);
    std::string_view rest = gbk;
    if (GbkDecoder().Run(rest, utf8) == 0) return true;
    // `rest` begins at the byte that stopped the conversion. `utf8` keeps the text before it, and
    // `badOffset` is written only on failure.
    badOffset = gbk.size() - rest.size();
    return false;
}

bool FitsGbk(std::string_view utf8) {
    if (AsciiPrefix(utf8) == utf8.size()) return true;
    std::string out;
    // Malformed UTF-8 stops the conversion too and so counts as not fitting.
    return GbkEncoder().Run(utf8, out) == 0;
}

std::string Utf8ToGbk(std::string_view utf8,
                      const std::function<std::string(char32_t)>& unmappable) {
    std::string out;
    out.reserve(utf8.size());
    Converter& c = GbkEncoder();
    while (c.Run(utf8, out) != 0) {
        char32_t cp = 0;
        size_t len = DecodeUtf8(utf8, cp);
        // A valid character without a GBK form is skipped whole, while malformed input goes byte
        // by byte: a cut-off E2 82 calls `unmappable` twice with U+FFFD. What the callback returns
        // is appended unconverted, so it has to be GBK already.
        if (len == 0) {
            cp = 0xFFFD;
            len = 1;
        }
        out += unmappable(cp);
        utf8.remove_prefix(len);
    }
    return out;
}

std::string Utf8ToGbk(std::string_view utf8) {
    return Utf8ToGbk(utf8, [](char32_t) { return std::string("?"); });
}

std::size_t ValidUtf8Prefix(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        i += AsciiPrefix(s.substr(i));
        if (i == s.size()) break;
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80             ? 1
                          : (c & 0xE0) == 0xC0 ? 2
                          : (c & 0xF0) == 0xE0 ? 3
                          : (c & 0xF8) == 0xF0 ? 4
                                               : 0;
        // A character cut off at the end is left out of the prefix: for 61 62 E4 B8 the result is
        // 2.
        if (len == 0 || i + len > s.size()) return i;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < len; ++k) {
            auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (t & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // The lead byte test above lets C0 and F5 through; the range check stops them here, as C0
        // 80 gives 0, below 0x80.
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += len;
    }
    return i;
}

}  // namespace platform::text
