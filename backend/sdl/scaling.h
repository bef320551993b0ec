// The game draws every window at 800 × 600 scale; here alone its pictures become screen pixels: each
// picture pixel a factor × factor square, at the corner of a window sized to fit, or centred on black
// in a fullscreen window. Input comes back the same way, to the picture's own pixels.
#pragma once

#include <SDL.h>

#include "platform/canvas.h"
#include "platform/geometry.h"

namespace platform::sdl {

// Where a window's picture stands in its native window.
struct Scale {
    int factor = 1;
    int left = 0;
    int top = 0;
    bool operator==(const Scale&) const = default;
};

// The factor of every window that is not fullscreen, chosen once from the primary display's usable
// area and the desktop's scale hint.
int WindowedFactor();
// The picture of a width × height window in its native window as it is now.
Scale ScaleIn(SDL_Window* native, int width, int height);
// The native window's pixels that show a picture area.
SDL_Rect OnScreen(const Scale& scale, const Rect& area);
// The picture pixel under the native pixel (x, y); false when that pixel lies outside the picture.
bool InPicture(const Scale& scale, int width, int height, int& x, int& y);
// Sends one composed area of the picture into the native window's surface.
void DrawScaled(const Canvas& part, const Rect& area, const Scale& scale, SDL_Surface* target);
// Fullscreen, or back to the window at the windowed factor.
void ToggleFullscreen(SDL_Window* native);

} // namespace platform::sdl
