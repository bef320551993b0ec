// The real media players' link to the event loop: the mixer's audio thread only pushes an SDL user
// event, and the loop hands it back here, on the window's thread.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// Media events travel as SDL_USEREVENT; nothing else in the program pushes one.
void HandleMediaEvent(const SDL_UserEvent& event);
// Carries out what the players were asked during the start-up; later calls do nothing.
void StartAudio();

} // namespace platform::sdl
