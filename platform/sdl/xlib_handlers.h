// What the game does when the display reports a fault: Xlib's defaults end the program for faults
// that need not end it, and hang on the one that must.
#pragma once

namespace platform::sdl {

// Into the Xlib that SDL loaded; does nothing when SDL runs on a display without it.
void InstallXlibHandlers();

} // namespace platform::sdl
