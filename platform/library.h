// Functions looked up by name in a library opened at run time: only SDL_mixer is, when the game
// first plays something (backend/sdl/mixer_library.h says why).
#pragma once

#include <dlfcn.h>

namespace platform {

// Looks up one function of an opened library; false when it is missing.
template <typename Function> bool Find(void* handle, Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

} // namespace platform
