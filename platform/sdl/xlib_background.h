// A window that appears with its picture on it. An X server shows a newly mapped window with its
// background (none, for SDL's windows: what was on the screen there, or black) until the program's
// first drawing reaches it a moment later.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// Makes the surface's pixels the hidden window's background, which the server itself paints as it
// maps the window. False, with nothing changed, on any other window system or visual.
bool SetBackgroundPicture(SDL_Window* native, SDL_Surface* surface);
// Back to no background once the window shows its own drawing: a stale picture would otherwise
// flash wherever the window is uncovered or grows.
void ClearBackgroundPicture(SDL_Window* native);

} // namespace platform::sdl
