/*
 * Maps the game's pictures onto native windows and native coordinates back onto the pictures.
 * ScaleIn yields a Scale, a factor and an offset, that OnScreen, InPicture and DrawScaled all
 * take, so drawing and input agree. Windowed, the factor is fixed once and the picture sits at the
 * corner; fullscreen, the factor fits the window's current size and the offsets centre it.
 * DrawScaled enlarges by repeating pixels, then blits.
 */
#include "backend/sdl/scaling.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "backend/sdl/handles.h"
#include "backend/sdl/scale_rule.h"
#include "backend/sdl/xlib_fullscreen.h"

namespace platform::sdl {

namespace {

// The main window's size decides the factor for all windows, so the splash and the main window match.
constexpr int kGameWidth = 800, kGameHeight = 600;

// Rounds toward negative infinity, unlike C++ division: -1 over 2 gives -1, not 0, so a point just
// left of or above the picture maps outside it. The divisor must be positive.
int FloorDivide(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// Each pixel of the part repeated factor times along its row, and each row factor times.
std::vector<Color> Enlarged(const Canvas& part, int factor) {
    // Each source row is widened once into the first of its factor output rows, then copied down
    // factor - 1 times; a 2 × 1 part at factor 3 gives a 6 × 3 block whose rows all read a a a b b
    // b.
    int width = part.Width() * factor;
    std::vector<Color> out(static_cast<size_t>(width) * static_cast<size_t>(part.Height() * factor));
    Color* row = out.data();
    for (int y = 0; y < part.Height(); ++y) {
        const Color* source =
            part.Pixels().data() + static_cast<size_t>(y) * static_cast<size_t>(part.Width());
        Color* at = row;
        for (int x = 0; x < part.Width(); ++x)
            for (int i = 0; i < factor; ++i) *at++ = source[x];
        for (int copy = 1; copy < factor; ++copy)
            std::copy(row, row + width, row + static_cast<ptrdiff_t>(copy) * width);
        row += static_cast<ptrdiff_t>(width) * factor;
    }
    return out;
}

} // namespace

int WindowedFactor() {
    // The lambda runs on the first call only; when the usable bounds can't be read the factor is 1
    // for the rest of the run, and later display or GDK_SCALE changes are not seen.
    static int factor = [] {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
        return WindowFactor(usable.w, usable.h, kGameWidth, kGameHeight, std::getenv("GDK_SCALE"));
    }();
    return factor;
}

Scale ScaleIn(SDL_Window* native, int width, int height) {
    if (!(SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN)) return Scale{WindowedFactor(), 0, 0};
    int shownWidth = 0, shownHeight = 0;
    SDL_GetWindowSize(native, &shownWidth, &shownHeight);
    int factor = FactorThatFits(shownWidth, shownHeight, width, height);
    // A 1920 × 1080 fullscreen window showing 800 × 600 gives factor 1, left 560 and top 240.
    return Scale{factor, (shownWidth - width * factor) / 2, (shownHeight - height * factor) / 2};
}

SDL_Rect OnScreen(const Scale& scale, const Rect& area) {
    return SDL_Rect{scale.left + area.x * scale.factor, scale.top + area.y * scale.factor,
                    area.w * scale.factor, area.h * scale.factor};
}

bool InPicture(const Scale& scale, int width, int height, int& x, int& y) {
    x = FloorDivide(x - scale.left, scale.factor);
    y = FloorDivide(y - scale.top, scale.factor);
    return x >= 0 && y >= 0 && x < width && y < height;
}

void DrawScaled(const Canvas& part, const Rect& area, const Scale& scale, SDL_Surface* target) {
    std::vector<Color> enlarged;
    // The surface wraps these pixels without owning them, so the enlarged copy has to live until
    // the blit is done.
    if (scale.factor > 1) enlarged = Enlarged(part, scale.factor);
    const Color* pixels = scale.factor > 1 ? enlarged.data() : part.Pixels().data();
    int width = part.Width() * scale.factor, height = part.Height() * scale.factor;
    SurfaceHandle source(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGB888));
    if (!source) return;
    SDL_Rect at = OnScreen(scale, area);
    SDL_BlitSurface(source.get(), nullptr, target, &at);
}

void ToggleFullscreen(SDL_Window* native) {
    bool full = SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN;
    // Entering fullscreen is skipped when WindowManagerGrantsFullscreen returns false; leaving
    // always goes ahead. The desktop variant keeps the current video mode, so ScaleIn fits the
    // picture to the desktop's size.
    if (!full && !WindowManagerGrantsFullscreen(native)) return;
    SDL_SetWindowFullscreen(native, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace platform::sdl
