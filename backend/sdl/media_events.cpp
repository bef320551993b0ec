// The one way the audio thread and the music reader reach the window's thread.
#include "backend/sdl/media_events.h"

#include "backend/sdl/event_wait.h"

namespace platform::sdl {

void PushMediaEvent(MediaEvent code, std::uintptr_t play) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    // The play number rides in the pointer field, never used as one.
    event.user.data1 = reinterpret_cast<void*>(play); // NOLINT(performance-no-int-to-ptr)
    SDL_PushEvent(&event);
    WakeEventLoop();
}

} // namespace platform::sdl
