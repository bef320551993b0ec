// Drawing into software images. In a tracked image (a window's) a change to its pixels bumps the
// change counter so that the window system knows that window must be shown again.
#include "platform/canvas.h"

#include <algorithm>
#include <utility>

#include "platform/changes.h"

namespace platform {

Color Blend(Color under, Color over, unsigned coverage) {
    auto mix = [&](int shift) {
        unsigned a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
        return ((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
    };
    return mix(16) | mix(8) | mix(0);
}

Canvas::Canvas(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Canvas::Canvas(int width, int height, std::vector<Color> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    pixels_.resize(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
}

Canvas::Canvas(int width, int height, std::vector<Color> pixels, std::vector<std::uint8_t> coverage)
    : Canvas(width, height, std::move(pixels)) {
    coverage_ = std::move(coverage);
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
    Color& pixel = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    if (pixel == c) return;
    pixel = c;
    Changed(Rect{x, y, 1, 1});
}

void Canvas::Fill(int x1, int y1, int x2, int y2, Color c) {
    int left = std::max(std::min(x1, x2), 0);
    int right = std::min(std::max(x1, x2), width_ - 1);
    int top = std::max(std::min(y1, y2), 0);
    int bottom = std::min(std::max(y1, y2), height_ - 1);
    Damage changed;
    for (int y = top; y <= bottom; ++y) {
        auto first = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + left;
        auto last = first + (right - left + 1);
        if (tracked_ && std::all_of(first, last, [c](Color p) { return p == c; })) continue;
        std::fill(first, last, c);
        if (tracked_) changed.Add(Rect{left, y, right - left + 1, 1});
    }
    for (const Rect& area : changed.Take()) Changed(area);
}

void Canvas::Outline(int x1, int y1, int x2, int y2, Color c) {
    Fill(x1, y1, x2, y1, c);
    Fill(x1, y2, x2, y2, c);
    Fill(x1, y1, x1, y2, c);
    Fill(x2, y1, x2, y2, c);
}

void Canvas::DrawPicture(const Canvas& src, int x, int y) {
    DrawPicture(src, x, y, Rect{0, 0, width_, height_});
}

void Canvas::DrawPicture(const Canvas& src, int x, int y, const Rect& clip) {
    Rect area = Rect{x, y, src.width_, src.height_}.Intersect(clip).Intersect(Rect{0, 0, width_, height_});
    Damage changed;
    for (int row = area.y; row < area.y + area.h; ++row) {
        auto first = static_cast<std::ptrdiff_t>(row - y) * src.width_ + (area.x - x);
        auto from = src.pixels_.begin() + first;
        auto to = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + area.x;
        bool rowChanged = false;
        if (src.coverage_.empty()) {
            rowChanged = !tracked_ || !std::equal(from, from + area.w, to);
            if (rowChanged) std::copy(from, from + area.w, to);
        } else {
            for (int i = 0; i < area.w; ++i) {
                Color blended = Blend(to[i], from[i], src.coverage_[static_cast<size_t>(first + i)]);
                rowChanged = rowChanged || blended != to[i];
                to[i] = blended;
            }
        }
        if (rowChanged && tracked_) changed.Add(Rect{area.x, row, area.w, 1});
    }
    for (const Rect& r : changed.Take()) Changed(r);
}

void Canvas::FillAll(Color c) {
    if (tracked_ && std::all_of(pixels_.begin(), pixels_.end(), [c](Color p) { return p == c; })) return;
    std::fill(pixels_.begin(), pixels_.end(), c);
    Changed(Rect{0, 0, width_, height_});
}

void Canvas::Changed(const Rect& area) {
    if (!tracked_) return;
    changes_.Add(area);
    NoteChange();
}

} // namespace platform
