// What SDL and libX11 read from the environment alone, set before SDL starts.
#include "platform/environment.h"

#include "backend/sdl/compose_cache.h"

namespace platform {

void SettleEnvironment() {
    // SDL's udev notice of a new controller can come after the node's last change in /dev/input, with
    // nothing left to wake the gamepad watcher: SDL watches the folder as the watcher does.
    SetForTheGameOnly("SDL_JOYSTICK_DISABLE_UDEV", "1");
    sdl::PointLibX11AtTheComposeCache();
}

} // namespace platform
