// The mouse pointer, the arrow or the hand, at the size that goes with the windows' factor.
#pragma once

namespace platform::sdl {

// Shows the hand-shaped pointer, or the arrow.
void ShowPointer(bool hand);
// Shows the pointer last asked for again, on a window that has just been made too.
void ShowPointerAgain();

} // namespace platform::sdl
