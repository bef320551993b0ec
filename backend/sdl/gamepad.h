// Game controllers for the real backend: any controller SDL's game-controller database knows,
// plugged in or out at any time, its buttons handed to the shared code as the game's commands.
#pragma once

#include <SDL.h>
#include <filesystem>

namespace platform {
class Form;
}

namespace platform::sdl {

// Once the start-up is on the screen, so that the controllers cost the start nothing; any later call
// does nothing. SDL's controller subsystem itself starts only when an input device node can be read,
// then or later. A system without controller support just has no controllers.
void StartGamepads();
// Whether `folder` holds a device node (event*, js*) this process can open for reading.
bool AnInputDeviceCanBeRead(const std::filesystem::path& folder);
// Before SDL closes: the controllers are let go and the watcher ends.
void StopGamepads();
// Takes the controller events; false for every other event. `focused` is
// our window that has the keyboard, if one has: the controller acts where the keys would.
bool HandleGamepadEvent(const SDL_Event& event, Form* focused);

} // namespace platform::sdl
