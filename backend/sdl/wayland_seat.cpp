// libwayland-client is there when SDL's Wayland driver runs: its functions are looked up, as Xlib's
// are, and only its types come from its header.
#include "backend/sdl/wayland_seat.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <wayland-client-core.h>

#include "platform/library.h"

namespace platform::sdl {

namespace {

// The registry's request and events, as the core protocol numbers them.
constexpr std::uint32_t kGetRegistry = 1;

struct Wayland {
    wl_display* (*connect)(const char*) = nullptr;
    void (*disconnect)(wl_display*) = nullptr;
    int (*roundtrip)(wl_display*) = nullptr;
    wl_proxy* (*marshalConstructor)(wl_proxy*, std::uint32_t, const wl_interface*, ...) = nullptr;
    int (*addListener)(wl_proxy*, void (**)(), void*) = nullptr;
    void (*destroy)(wl_proxy*) = nullptr;
    const wl_interface* registryInterface = nullptr;
};

bool Load(Wayland& w) {
    return FindInLoadedLibrary("libwayland-client.so.0", [&w](void* library) {
        return Find(library, w.connect, "wl_display_connect") &&
               Find(library, w.disconnect, "wl_display_disconnect") &&
               Find(library, w.roundtrip, "wl_display_roundtrip") &&
               Find(library, w.marshalConstructor, "wl_proxy_marshal_constructor") &&
               Find(library, w.addListener, "wl_proxy_add_listener") &&
               Find(library, w.destroy, "wl_proxy_destroy") &&
               Find(library, w.registryInterface, "wl_registry_interface");
    });
}

void Global(void* data, wl_proxy*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
}

void GlobalRemoved(void*, wl_proxy*, std::uint32_t) {}

} // namespace

bool WaylandOffersASeat() {
    // Without a compositor named, SDL takes X, and a question asked anyway has libwayland complain.
    if (!std::getenv("WAYLAND_DISPLAY")) return true;
    Wayland w;
    if (!Load(w)) return true;
    wl_display* display = w.connect(nullptr);
    if (!display) return true;
    bool seat = false;
    auto* registry = w.marshalConstructor(reinterpret_cast<wl_proxy*>(display), kGetRegistry,
                                          w.registryInterface, nullptr);
    // The registry's listener is its two events' handlers, in the protocol's order.
    static void (*const listener[])() = {reinterpret_cast<void (*)()>(Global),
                                         reinterpret_cast<void (*)()>(GlobalRemoved)};
    bool answered = registry && w.addListener(registry, const_cast<void (**)()>(listener), &seat) == 0 &&
                    w.roundtrip(display) >= 0;
    if (registry) w.destroy(registry);
    w.disconnect(display);
    return seat || !answered;
}

} // namespace platform::sdl
