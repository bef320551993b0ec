// The main thread's sleep until input arrives, a media thread has news or the next timer is due.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// Waits up to timeoutMs (for ever when negative) for the next event; false when none came. Any of
// the program's windows tells which display connection to watch.
bool WaitForEvent(SDL_Window* anyWindow, SDL_Event& event, int timeoutMs);
// Another thread ends the wait only through PostFromThread (posted_work.h), which queues and wakes in
// one call.

} // namespace platform::sdl
