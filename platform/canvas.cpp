// Drawing into software images. Every change bumps the change counter so that the window system
// knows a window must be shown again.
#include "platform/canvas.h"

#include <algorithm>
#include <utility>

#include "platform/changes.h"

namespace platform {

// Each 8-bit channel is mixed as (under × (255 − coverage) + over × coverage + 127) / 255, the
// +127 rounding to nearest: under 0, over 255, coverage 128 gives 32767 / 255 = 128. Coverage 0
// returns under's channels and 255 returns over's; bits above the low 24 are dropped.
Color Blend(Color under, Color over, unsigned coverage) {
    auto mix = [&](int shift) {
        unsigned a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
        return ((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
    };
    return mix(16) | mix(8) | mix(0);
}

// Negative sizes become 0, leaving an empty image whose every lookup falls outside.
Canvas::Canvas(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Canvas::Canvas(int width, int height, std::vector<Color> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    // The pixel list is cut or padded with the zero colour to width × height, so row-and-column
    // indexing stays inside it.
    pixels_.resize(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
}

Canvas::Canvas(int width, int height, std::vector<Color> pixels, std::vector<std::uint8_t> coverage)
    : Canvas(width, height, std::move(pixels)) {
    coverage_ = std::move(coverage);
    // Missing coverage counts as opaque; once present, even if all 255, drawing this image goes
    // through Blend.
    coverage_.resize(pixels_.size(), 255);
}

Color Canvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

std::uint8_t Canvas::Coverage(int x, int y) const {
    if (coverage_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return 255;
    return coverage_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Canvas::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
    NoteChange();
}

void Canvas::Fill(int x1, int y1, int x2, int y2, Color c) {
    // Corners may come in either order and are clamped to the image; the change is noted even when
    // nothing was written.
    int left = std::max(std::min(x1, x2), 0);
    int right = std::min(std::max(x1, x2), width_ - 1);
    int top = std::max(std::min(y1, y2), 0);
    int bottom = std::min(std::max(y1, y2), height_ - 1);
    for (int y = top; y <= bottom; ++y) {
        auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(row + left, row + right + 1, c);
    }
    NoteChange();
}

void Canvas::Outline(int x1, int y1, int x2, int y2, Color c) {
    // Four one-pixel-wide fills; each corner pixel is written twice.
    Fill(x1, y1, x2, y1, c);
    Fill(x1, y2, x2, y2, c);
    Fill(x1, y1, x1, y2, c);
    Fill(x2, y1, x2, y2, c);
}

void Canvas::DrawPicture(const Canvas& src, int x, int y) {
    DrawPicture(src, x, y, Rect{0, 0, width_, height_});
}

void Canvas::DrawPicture(const Canvas& src, int x, int y, const Rect& clip) {
    // Only the part of src inside both clip and this image is drawn: a 4×4 picture at (-1, -1)
    // gives area (0, 0, 3, 3), its first row starting at src element 1 × 4 + 1 = 5. Opaque
    // pictures copy whole rows; others blend each pixel by its coverage.
    Rect area = Rect{x, y, src.width_, src.height_}.Intersect(clip).Intersect(Rect{0, 0, width_, height_});
    for (int row = area.y; row < area.y + area.h; ++row) {
        auto first = static_cast<std::ptrdiff_t>(row - y) * src.width_ + (area.x - x);
        auto from = src.pixels_.begin() + first;
        auto to = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + area.x;
        if (src.coverage_.empty()) {
            std::copy(from, from + area.w, to);
            continue;
        }
        for (int i = 0; i < area.w; ++i)
            to[i] = Blend(to[i], from[i], src.coverage_[static_cast<size_t>(first + i)]);
    }
    NoteChange();
}

void Canvas::FillAll(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
    NoteChange();
}

} // namespace platform
