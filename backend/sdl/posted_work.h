// Work that another thread hands to the main loop, to run there between other events: the one way a
// thread reaches the loop, an SDL event pushed and the loop's wait woken.
#pragma once

#include <functional>

union SDL_Event;

namespace platform::sdl {

// Any thread. Work that finds the event queue full is dropped.
void PostWork(std::function<void()> work);
// The main loop: runs the work an event carries; false when the event carries none.
bool RunPostedWork(const SDL_Event& event);

} // namespace platform::sdl
