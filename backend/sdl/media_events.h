// What the audio thread and the music reader tell the window's thread: work posted to the loop
// (PostFromThread), which hands the news to the media players (HandleMediaEvent).
#pragma once

#include <cstdint>

namespace platform::sdl {

enum MediaEvent : std::uint8_t { kMusicEnded = 1, kSoundEnded = 2, kMusicRead = 3 };

// Queues the event and wakes the loop; safe from any thread. `play` numbers the music play that
// ended, so that the end of a play a command has since replaced is told apart.
void PushMediaEvent(MediaEvent code, std::uintptr_t play = 0);

} // namespace platform::sdl
