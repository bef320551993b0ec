// What the game does when the display reports a fault: Xlib's defaults end the program for faults
// that need not end it, and hang on the one that must.
#pragma once

namespace platform::sdl {

// Into the Xlib that SDL is linked with, before SDL opens the display: SDL chains its own handler to
// the one it finds and restores that one when it closes the display.
void InstallXlibHandlers();

} // namespace platform::sdl
