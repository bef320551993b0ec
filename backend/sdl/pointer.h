// The mouse pointer, the arrow or the hand, at the size that goes with the windows' factor.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// Shows the hand-shaped pointer, or the arrow. Any of the program's windows tells the display.
void ShowPointer(SDL_Window* any, bool hand);
// Shows the pointer last asked for again, on a window that has just been made too.
void ShowPointerAgain(SDL_Window* made);

} // namespace platform::sdl
