// Whether an X window manager is there to make a window fullscreen.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// Fullscreen is the window manager's to grant. On an X display without one that does, SDL would take
// the window for fullscreen while the window system leaves it as it was. True on any other system.
bool WindowManagerGrantsFullscreen(SDL_Window* native);

} // namespace platform::sdl
