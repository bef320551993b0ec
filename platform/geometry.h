// Plain value types shared by the whole platform layer: rectangles and colours.
// Colours are 0xRRGGBB; rectangles are position plus size in pixels.
#pragma once

#include <cstdint>

namespace platform {

using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
    return (static_cast<Color>(r) << 16) | (static_cast<Color>(g) << 8) | static_cast<Color>(b);
}

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    Rect Intersect(const Rect& o) const;
};

inline Rect Rect::Intersect(const Rect& o) const {
    int left = x > o.x ? x : o.x;
    int top = y > o.y ? y : o.y;
    int right = (x + w) < (o.x + o.w) ? (x + w) : (o.x + o.w);
    int bottom = (y + h) < (o.y + o.h) ? (y + h) : (o.y + o.h);
    if (right <= left || bottom <= top) return Rect{left, top, 0, 0};
    return Rect{left, top, right - left, bottom - top};
}

} // namespace platform
