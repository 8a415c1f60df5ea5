// Points, rectangles and colours. Coordinates start at the bottom left and grow upwards.
#pragma once

#include <algorithm>
#include <cstdint>

namespace quorvan {

struct TPoint {
    int x = 0;
    int y = 0;

    bool operator==(const TPoint&) const = default;
};

// `right` and `top` lie just outside: a control of 10 x 5 pixels has the client rectangle {0, 0, 10, 5}.
struct TRect {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return top - bottom; }
    // Also true for a rectangle turned inside out, which Intersection returns for two that lie
    // apart.
    constexpr bool Empty() const { return right <= left || top <= bottom; }
    // {0, 0, 10, 5} holds (9, 4) but neither (10, 4) nor (9, 5), so neighbours that share an edge
    // have no point in common.
    constexpr bool Contains(TPoint p) const { return p.x >= left && p.x < right && p.y >= bottom && p.y < top; }
    bool operator==(const TRect&) const = default;
};

constexpr TRect RectAt(int left, int bottom, int width, int height)
{
    return {left, bottom, left + width, bottom + height};
}

// Ask Empty() before using the size: {0, 0, 10, 5} and {20, 0, 30, 5} give {20, 0, 10, 5}, whose
// width is -10.
constexpr TRect Intersection(const TRect& a, const TRect& b)
{
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
            std::min(a.top, b.top)};
}

// The smallest rectangle that holds both.
constexpr TRect Union(const TRect& a, const TRect& b)
{
    // An empty rectangle adds nothing, or {0, 0, 0, 0} would stretch the result to the origin.
    if (a.Empty() || b.Empty())
        return a.Empty() ? b : a;
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

using TColor = std::uint32_t; // 0xRRGGBB

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clYellow = 0xFFFF00;
inline constexpr TColor clLtGray = 0xD3D3D3;
inline constexpr TColor clSilver = 0xC6C6C6;
inline constexpr TColor clDlgWindow = 0xCCCCCC;

constexpr int RedOf(TColor color)
{
    return color >> 16 & 0xFF;
}
constexpr int GreenOf(TColor color)
{
    return color >> 8 & 0xFF;
}
constexpr int BlueOf(TColor color)
{
    return color & 0xFF;
}
// Each part must be within 0 to 255, as nothing is cut off: a green of 256 would set the lowest
// bit of red.
constexpr TColor Rgb(int red, int green, int blue)
{
    return red << 16 | green << 8 | blue;
}

} // namespace quorvan
