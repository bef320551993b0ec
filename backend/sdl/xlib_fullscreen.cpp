// Xlib's macros (Status, Window, Bool...) clash with the game's names, so its header stays in here.
#include "backend/sdl/xlib_fullscreen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <algorithm>

namespace platform::sdl {

bool WindowManagerGrantsFullscreen(SDL_Window* native) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Off X11, or when SDL cannot describe the window, there is nothing to ask and fullscreen
    // counts as granted.
    if (!SDL_GetWindowWMInfo(native, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool granted = false;
    // Reads up to 1024 atoms of the root window's _NET_SUPPORTED list. A window manager that can
    // make windows fullscreen names _NET_WM_STATE_FULLSCREEN there. With no such property, data
    // stays null and the answer is false.
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 1024, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        granted = std::find(atoms, atoms + count, fullscreen) != atoms + count;
    }
    // Xlib allocated the buffer, so it is freed whenever one came back, whatever its format.
    if (data) XFree(data);
    return granted;
}

} // namespace platform::sdl
