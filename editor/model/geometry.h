#pragma once
// Plain geometry and colour values of the diagram: points and rectangles in
// canvas units (pixels at zoom 100, origin at the diagram's top-left), RGB
// colours, and the medium masks of ports with their colours.
#include <algorithm>
#include <cstdint>

namespace plenarium {

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Left and top edges are inside, right and bottom edges outside.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    // True when the two rectangles share a non-empty area.
    bool Intersects(const TRect& o) const {
        return std::max(Left, o.Left) < std::min(Right, o.Right) &&
               std::max(Top, o.Top) < std::min(Bottom, o.Bottom);
    }
    TRect Inflated(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
    TRect Inflated(int d) const { return Inflated(d, d); }
    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    TRect United(const TRect& o) const {
        return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right),
                std::max(Bottom, o.Bottom)};
    }
    // The rectangle spanned by two corners in any order.
    static TRect Spanned(TPoint a, TPoint b) {
        return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
    }
};

struct TColor {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    bool operator==(const TColor&) const = default;
};

constexpr TColor RGB(int r, int g, int b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// Medium masks of ports.
enum : uint8_t {
    mdChilledWater = 1,
    mdCondenserWater = 2,
    mdAir = 4,
    mdHotWater = 8,
    mdAnyWater = 11,
};

constexpr TColor kAirColor = RGB(128, 0, 128);
constexpr TColor kChilledWaterColor = RGB(0, 0, 255);
constexpr TColor kHotWaterColor = RGB(255, 0, 0);
constexpr TColor kCondenserWaterColor = RGB(0, 255, 0);
constexpr TColor kAnyWaterColor = RGB(0, 0, 0);

// The port colour of a medium mask; black for any other mask.
constexpr TColor MediumColor(uint8_t medium) {
    switch (medium) {
        case mdAir:
            return kAirColor;
        case mdChilledWater:
            return kChilledWaterColor;
        case mdHotWater:
            return kHotWaterColor;
        case mdCondenserWater:
            return kCondenserWaterColor;
        default:
            return kAnyWaterColor;
    }
}

}  // namespace plenarium
