#pragma once
// 128-bit class, interface and library identifiers, written
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::com {

struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    friend bool operator==(const Guid&, const Guid&) = default;
};

// Accepts the braced form, letter case ignored; nullopt otherwise.
std::optional<Guid> ParseGuid(std::string_view text);
// Upper-case braced form.
std::string FormatGuid(const Guid& guid);

// Compile-time literal for constants; the text must be a well-formed braced
// GUID (checked when used in a constant expression).
consteval Guid MakeGuid(const char (&text)[39]) {
    auto hex = [&](int i) -> uint8_t {
        char c = text[i];
        if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
        if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
        if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
        throw "bad GUID digit";
    };
    auto bytes = [&](int at, int count) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i) v = (v << 8) | (hex(at + 2 * i) << 4) | hex(at + 2 * i + 1);
        return v;
    };
    if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-' ||
        text[37] != '}')
        throw "bad GUID layout";
    Guid g;
    g.data1 = bytes(1, 4);
    g.data2 = static_cast<uint16_t>(bytes(10, 2));
    g.data3 = static_cast<uint16_t>(bytes(15, 2));
    g.data4[0] = static_cast<uint8_t>(bytes(20, 1));
    g.data4[1] = static_cast<uint8_t>(bytes(22, 1));
    for (int i = 0; i < 6; ++i) g.data4[2 + i] = static_cast<uint8_t>(bytes(25 + 2 * i, 1));
    return g;
}

// The standard interfaces every component answers.
inline constexpr Guid IID_IUnknown = MakeGuid("{00000000-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IDispatch = MakeGuid("{00020400-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IClassFactory = MakeGuid("{00000001-0000-0000-C000-000000000046}");

}  // namespace platform::com
