#pragma once
// Small metafiles built in the tests: records appended in order, sizes and
// headers filled in by Bytes().
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace metafile_bytes {

inline void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8 & 0xFF);
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0;

// A Windows metafile; placeable when `inch` is not 0.
struct Wmf {
    int16_t left = 0, top = 0, right = 720, bottom = 360;
    uint16_t inch = 1440;
    uint16_t objects = 4;
    std::string records;
    // A record of 16-bit parameters (colours as two words, low first).
    Wmf& Add(uint16_t fn, std::initializer_list<int> words) {
        Put32(records, static_cast<uint32_t>(3 + words.size()));
        Put16(records, fn);
        for (int w : words) Put16(records, static_cast<uint32_t>(w));
        return *this;
    }
    Wmf& Raw(uint16_t fn, const std::string& params) {
        Put32(records, static_cast<uint32_t>(3 + params.size() / 2));
        Put16(records, fn);
        records += params;
        return *this;
    }
    std::string Bytes(bool withEnd = true) const {
        std::string s;
        if (inch != 0) {
            Put32(s, 0x9AC6CDD7);
            Put16(s, 0);
            for (int v : {left, top, right, bottom}) Put16(s, static_cast<uint32_t>(v));
            Put16(s, inch);
            Put32(s, 0);
            uint16_t sum = 0;
            for (size_t i = 0; i < 20; i += 2)
                sum ^= static_cast<uint16_t>(static_cast<uint8_t>(s[i]) |
                                             static_cast<uint8_t>(s[i + 1]) << 8);
            Put16(s, sum);
        }
        Put16(s, 1);
        Put16(s, 9);
        Put16(s, 0x300);
        Put32(s, static_cast<uint32_t>((18 + records.size() + 6) / 2));
        Put16(s, objects);
        Put32(s, 0);
        Put16(s, 0);
        s += records;
        if (withEnd) s += std::string("\x03\0\0\0\0\0", 6);
        return s;
    }
};

// An enhanced metafile; the frame in hundredths of a millimetre on a
// reference device of 96 pixels an inch.
struct Emf {
    int32_t frame[4] = {0, 0, 1270, 635};
    uint16_t handles = 4;
    std::string records;
    Emf& Add(uint32_t type, std::initializer_list<uint32_t> values) {
        Put32(records, type);
        Put32(records, static_cast<uint32_t>(8 + 4 * values.size()));
        for (uint32_t v : values) Put32(records, v);
        return *this;
    }
    // A record of raw bytes (a multiple of 4).
    Emf& Raw(uint32_t type, const std::string& params) {
        Put32(records, type);
        Put32(records, static_cast<uint32_t>(8 + params.size()));
        records += params;
        return *this;
    }
    std::string Bytes() const {
        std::string s;
        Put32(s, 1);
        Put32(s, 88);
        for (int i = 0; i < 4; ++i) Put32(s, 0);
        for (int32_t v : frame) Put32(s, static_cast<uint32_t>(v));
        Put32(s, 0x464D4520);
        Put32(s, 0x10000);
        Put32(s, static_cast<uint32_t>(88 + records.size() + 20));
        Put32(s, 0);
        Put16(s, handles);
        Put16(s, 0);
        for (int i = 0; i < 3; ++i) Put32(s, 0);
        for (uint32_t v : {960u, 480u, 254u, 127u}) Put32(s, v);
        s += records;
        Put32(s, 14);
        Put32(s, 20);
        Put32(s, 0);
        Put32(s, 0);
        Put32(s, 20);
        return s;
    }
};

// A 2 x 2 bitmap (top left green, top right yellow, bottom left magenta,
// bottom right cyan) of 8, 24 or 32 bits, its header, table and bits.
inline std::string Dib(int bits, bool topDown = false) {
    const uint32_t green = 0x00FF00, yellow = 0xFFFF00, magenta = 0xFF00FF, cyan = 0x00FFFF;
    std::string s;
    Put32(s, 40);
    Put32(s, 2);
    Put32(s, static_cast<uint32_t>(topDown ? -2 : 2));
    Put16(s, 1);
    Put16(s, static_cast<uint32_t>(bits));
    for (uint32_t v : {0u, 0u, 0u, 0u, bits == 8 ? 4u : 0u, 0u}) Put32(s, v);
    std::vector<uint32_t> top{green, yellow}, bottom{magenta, cyan};
    if (bits == 8) {
        for (uint32_t c : {green, yellow, magenta, cyan}) Put32(s, c);  // 0x00RRGGBB as B G R 0
    }
    auto row = [&](const std::vector<uint32_t>& px, int first) {
        std::string r;
        for (size_t i = 0; i < px.size(); ++i) {
            if (bits == 8) {
                r += static_cast<char>(first + static_cast<int>(i));
            } else {
                r += static_cast<char>(px[i] & 0xFF);
                r += static_cast<char>(px[i] >> 8 & 0xFF);
                r += static_cast<char>(px[i] >> 16 & 0xFF);
                if (bits == 32) r += '\0';
            }
        }
        while (r.size() % 4) r += '\0';
        return r;
    };
    s += topDown ? row(top, 0) + row(bottom, 2) : row(bottom, 2) + row(top, 0);
    return s;
}

// A red square at 4..20, a blue line at y 12 from x 28 to 46 and the 2 x 2
// bitmap stretched onto 28..44 x 16..24, in pixels of a 48 x 24 picture
// (15 logical units a pixel).
inline Wmf WmfPicture(int bits) {
    Wmf w;
    w.Add(0x020B, {0, 0}).Add(0x020C, {360, 720});
    w.Add(0x02FC, {0, kRed & 0xFFFF, kRed >> 16, 0});  // brush, slot 0
    w.Add(0x02FA, {5, 0, 0, 0, 0});                    // null pen, slot 1
    w.Add(0x012D, {0}).Add(0x012D, {1});
    w.Add(0x041B, {300, 300, 60, 60});
    w.Add(0x01F0, {1});                                      // frees slot 1
    w.Add(0x02FA, {0, 30, 0, kBlue & 0xFFFF, kBlue >> 16});  // takes slot 1
    w.Add(0x012D, {1});
    w.Add(0x0214, {180, 420}).Add(0x0213, {180, 690});
    std::string dib;
    for (int v : {0x0020, 0x00CC, 0, 2, 2, 0, 0, 120, 240, 240, 420})
        Put16(dib, static_cast<uint32_t>(v));
    w.Raw(0x0F43, dib + Dib(bits));
    return w;
}

inline std::string Bounds() { return std::string(16, '\0'); }

inline std::string Points16(std::initializer_list<int> xy) {
    std::string s;
    Put32(s, static_cast<uint32_t>(xy.size() / 2));
    for (int v : xy) Put16(s, static_cast<uint32_t>(v));
    return s;
}

inline std::string StretchDibits(int bits, bool topDown) {
    const std::string dib = Dib(bits, topDown);
    const uint32_t info = bits == 8 ? 56 : 40;
    std::string s = Bounds();
    for (uint32_t v : {28u, 16u, 0u, 0u, 2u, 2u, 80u, info, 80u + info,
                       static_cast<uint32_t>(dib.size()) - info, 0u, 0x00CC0020u, 16u, 8u})
        Put32(s, v);
    return s + dib;
}

// The same picture as WmfPicture, one logical unit a pixel.
inline Emf EmfPicture(int bits, bool topDown = false) {
    Emf e;
    e.Add(39, {1, 0, kRed, 0}).Add(37, {1}).Add(37, {0x80000008});
    e.Raw(86, Bounds() + Points16({4, 4, 20, 4, 20, 20, 4, 20}));
    e.Add(38, {2, 0, 2, 0, kBlue}).Add(37, {2});
    e.Add(27, {28, 12}).Add(54, {46, 12});
    e.Raw(81, StretchDibits(bits, topDown));
    return e;
}

}  // namespace metafile_bytes
