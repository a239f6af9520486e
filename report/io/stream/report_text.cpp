#include "report/io/stream/report_text.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <new>

#include "report/grid/cell_format.h"

namespace tabulon {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kLine = 76;

constexpr std::array<int8_t, 256> DecodeTable() {
    std::array<int8_t, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}

// The integer a whole text stands for: an optional sign and digits.
std::optional<int> ReadInteger(std::string_view text) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string EncodeBase64Lines(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 3 * 4 * (kLine + 2) / kLine + 8);
    size_t lineLength = 0;
    auto put = [&](char c) {
        out.push_back(c);
        if (++lineLength == kLine) {
            out.append("\r\n");
            lineLength = 0;
        }
    };
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 |
                           static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        put(kAlphabet[v >> 18]);
        put(kAlphabet[(v >> 12) & 63]);
        put(kAlphabet[(v >> 6) & 63]);
        put(kAlphabet[v & 63]);
    }
    if (const size_t rest = bytes.size() - i; rest > 0) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        put(kAlphabet[v >> 18]);
        put(kAlphabet[(v >> 12) & 63]);
        put(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        put('=');
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view text, size_t limit) {
    static constexpr std::array<int8_t, 256> table = DecodeTable();
    std::string out;
    uint32_t group = 0;
    int filled = 0, padding = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n') continue;
        if (c == '=') {
            // Padding completes a group of two or three characters.
            if (filled + padding < 2) return std::nullopt;
            if (++padding + filled > 4) return std::nullopt;
            continue;
        }
        const int8_t v = table[static_cast<uint8_t>(c)];
        if (v < 0 || padding > 0) return std::nullopt;
        group = group << 6 | static_cast<uint32_t>(v);
        if (++filled == 4) {
            if (out.size() + 3 > limit) return std::nullopt;
            out.push_back(static_cast<char>(group >> 16));
            out.push_back(static_cast<char>(group >> 8));
            out.push_back(static_cast<char>(group));
            group = 0;
            filled = 0;
        }
    }
    if (filled == 1) return std::nullopt;
    if (padding > 0 && filled + padding != 4) return std::nullopt;
    if (filled > 1) {
        group <<= 6 * (4 - filled);
        if (out.size() + static_cast<size_t>(filled - 1) > limit) return std::nullopt;
        out.push_back(static_cast<char>(group >> 16));
        if (filled == 3) out.push_back(static_cast<char>(group >> 8));
    }
    return out;
}

std::string Deflate(std::string_view bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
    out.resize(size);
    return out;
}

std::optional<std::string> Inflate(std::string_view zlib, size_t limit) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::bad_alloc();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zlib.data()));
    z.avail_in = static_cast<uInt>(zlib.size());
    std::string out;
    constexpr size_t kChunk = 16384;
    int status = Z_OK;
    while (status == Z_OK) {
        const size_t at = out.size();
        if (at >= limit + 1) break;
        const size_t room = std::min(kChunk, limit + 1 - at);
        out.resize(at + room);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + at);
        z.avail_out = static_cast<uInt>(room);
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(at + room - z.avail_out);
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;  // cut short
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END || out.size() > limit) return std::nullopt;
    return out;
}

std::string CompressReportText(std::string_view bytes) { return EncodeBase64Lines(Deflate(bytes)); }

std::optional<std::string> ExpandReportText(std::string_view text, size_t limit) {
    // The deflated bytes are never larger than what they inflate to by more
    // than zlib's framing.
    std::optional<std::string> zlib = DecodeBase64(text, limit + limit / 1000 + 64);
    if (!zlib) return std::nullopt;
    return Inflate(*zlib, limit);
}

bool IsVersionReadable(std::string_view control, std::string_view file) {
    const size_t a = control.find('.'), b = file.find('.');
    if (a == std::string_view::npos || b == std::string_view::npos) return false;
    const std::optional<int> a1 = ReadInteger(control.substr(0, a)),
                             b1 = ReadInteger(file.substr(0, b));
    if (!a1 || !b1 || *a1 < *b1) return false;
    const std::string_view aRest = control.substr(a + 1), bRest = file.substr(b + 1);
    const size_t a2End = aRest.find('.'), b2End = bRest.find('.');
    if (a2End == std::string_view::npos || b2End == std::string_view::npos) return false;
    const std::optional<int> a2 = ReadInteger(aRest.substr(0, a2End)),
                             b2 = ReadInteger(bRest.substr(0, b2End));
    return a2 && b2 && *a2 >= *b2;
}

std::string MakeReportString(std::string_view version, std::string_view stream, bool compression) {
    std::string payload = compression ? CompressReportText(stream) : EncodeBase64Lines(stream);
    for (char& c : payload)
        if (c == '\r' || c == '\n') c = '-';
    std::string out = "TABULON";
    out.append(version).append("#").append(payload).append("#");
    return out;
}

TReportString SplitReportString(std::string_view text) {
    TReportString s;
    text = TrimBlanks(text);
    s.blank = text.empty();
    for (size_t i = 0; i < 7 && i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != "tabulon"[i]) return s;
    }
    s.prefixed = !s.blank;
    if (text.size() < 7) return s;
    const size_t first = text.find('#');
    if (first == std::string_view::npos) return s;
    s.framed = true;
    s.version.assign(text.substr(7, first - 7));
    const size_t second = text.find('#', first + 1);
    if (second == std::string_view::npos) return s;
    s.hasPayload = true;
    const std::string_view payload = text.substr(first + 1, second - first - 1);
    s.payload.reserve(payload.size());
    for (size_t i = 0; i < payload.size(); ++i) {
        if (payload[i] != '-') {
            s.payload.push_back(payload[i]);
            continue;
        }
        s.payload.push_back('\r');
        if (i + 1 < payload.size()) {
            s.payload.push_back('\n');
            ++i;
        }
    }
    return s;
}

std::optional<std::string> DecodeReportPayload(std::string_view payload, bool compression,
                                               size_t limit) {
    return compression ? ExpandReportText(payload, limit) : DecodeBase64(payload, limit);
}

}  // namespace tabulon
