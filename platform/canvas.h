// A software image of RGB pixels: a window's persistent face, a picture, or the surface a window is
// composed on. Rectangle corners are inclusive, as the game's drawing routines count them. A picture
// may carry coverage (0 transparent .. 255 opaque) per pixel; drawing it blends by that coverage.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"

namespace platform {

class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height, Color fill = 0);
    Canvas(int width, int height, std::vector<Color> pixels);
    Canvas(int width, int height, std::vector<Color> pixels, std::vector<std::uint8_t> coverage);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color Pixel(int x, int y) const;
    // 255 for an opaque image.
    std::uint8_t Coverage(int x, int y) const;
    const std::vector<Color>& Pixels() const { return pixels_; }

    void SetPixel(int x, int y, Color c);
    // One-pixel outline of the rectangle with corners (x1, y1) and (x2, y2), both included.
    void Outline(int x1, int y1, int x2, int y2, Color c);
    // The same rectangle filled, edge included.
    void Fill(int x1, int y1, int x2, int y2, Color c);
    // Copies the whole of src with its top-left pixel at (x, y); only pixels inside clip are written.
    void DrawPicture(const Canvas& src, int x, int y);
    void DrawPicture(const Canvas& src, int x, int y, const Rect& clip);
    void FillAll(Color c);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
    std::vector<std::uint8_t> coverage_; // empty for an opaque image
};

// `over` laid on `under` with the given coverage (0..255).
Color Blend(Color under, Color over, unsigned coverage);

// Pictures are shared between controls (a control may show another's picture), never changed.
using PictureRef = std::shared_ptr<const Canvas>;

} // namespace platform
