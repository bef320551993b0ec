// The real media players' link to the event loop: the mixer's audio thread and the music reader only
// post their news (media_events.h), and the loop hands it back here, on the window's thread.
#pragma once

#include <cstdint>

#include "backend/sdl/media_events.h"

namespace platform::sdl {

// `play` numbers the music play that ended (kMusicEnded), 0 for the other events.
void HandleMediaEvent(MediaEvent event, std::uintptr_t play);
// Carries out what the players were asked during the start-up; later calls do nothing.
void StartAudio();

} // namespace platform::sdl
