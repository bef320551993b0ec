// The one way the audio thread and the music reader reach the window's thread.
#include "backend/sdl/media_events.h"

#include "backend/sdl/media.h"
#include "backend/sdl/posted_work.h"

namespace platform::sdl {

void PushMediaEvent(MediaEvent code, std::uintptr_t play) {
    PostFromThread([code, play] { HandleMediaEvent(code, play); });
}

} // namespace platform::sdl
