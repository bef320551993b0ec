// The one way another thread reaches the main loop: its work queued as an SDL event and the loop's
// wait woken, in one call, so that no caller can queue and forget to wake. Defined beside the wait
// itself (event_wait.cpp), which alone knows how to end it.
#pragma once

#include <functional>

union SDL_Event;

namespace platform::sdl {

// Any thread, an audio callback's included: the work is boxed (one small allocation), queued under
// SDL's event-queue mutex and the loop woken through a descriptor write that never blocks; nothing
// else is locked or waited for. False, with the work dropped, when the queue is full.
bool PostFromThread(std::function<void()> work);
// The main loop: runs the work an event carries; false when the event carries none.
bool RunPostedWork(const SDL_Event& event);

} // namespace platform::sdl
