// Xlib's macros (Status, Window, Bool...) clash with the game's names, so its header stays in here.
// Xlib is only there when SDL loaded it: its functions are looked up, as the error handlers' are.
#include "backend/sdl/xlib_fullscreen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <algorithm>

#include "platform/library.h"

namespace platform::sdl {

namespace {

struct Xlib {
    using InternAtom = Atom (*)(Display*, const char*, int);
    using GetProperty = int (*)(Display*, ::Window, Atom, long, long, int, Atom, Atom*, int*, unsigned long*,
                                unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    InternAtom internAtom = nullptr;
    GetProperty getProperty = nullptr;
    Free free = nullptr;
};

Xlib LoadedXlib() {
    Xlib x;
    FindInLoadedLibrary("libX11.so.6", [&x](void* xlib) {
        return Find(xlib, x.internAtom, "XInternAtom") && Find(xlib, x.getProperty, "XGetWindowProperty") &&
               Find(xlib, x.free, "XFree");
    });
    return x;
}

} // namespace

bool WindowManagerGrantsFullscreen(SDL_Window* native) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(native, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Xlib x = LoadedXlib();
    if (!x.internAtom || !x.getProperty || !x.free) return false;
    Display* display = info.info.x11.display;
    Atom supported = x.internAtom(display, "_NET_SUPPORTED", False);
    Atom fullscreen = x.internAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool granted = false;
    if (x.getProperty(display, DefaultRootWindow(display), supported, 0, 1024, False, XA_ATOM, &type, &format,
                      &count, &after, &data) == Success &&
        data && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        granted = std::find(atoms, atoms + count, fullscreen) != atoms + count;
    }
    if (data) x.free(data);
    return granted;
}

} // namespace platform::sdl
