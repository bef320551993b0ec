// The question is put before SDL chooses its video driver, so SDL's own connection to the compositor
// does not exist yet; asking on SDL's would mean starting the very driver that crashes without a seat.
// A connection of its own costs one round trip to the compositor, and is closed at once.
#include "backend/sdl/wayland_seat.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <wayland-client.h>

namespace platform::sdl {

namespace {

void Global(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
}

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kListener = {Global, GlobalRemoved};

} // namespace

bool WaylandOffersASeat() {
    // Without a compositor named, SDL takes X, and a question asked anyway has libwayland complain.
    if (!std::getenv("WAYLAND_DISPLAY")) return true;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return true;
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    bool answered = registry && wl_registry_add_listener(registry, &kListener, &seat) == 0 &&
                    wl_display_roundtrip(display) >= 0;
    if (registry) wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return seat || !answered;
}

} // namespace platform::sdl
