// Xlib's macros (Status, Window, Bool...) clash with the game's names, so its header stays in here.
// Xlib is only there when SDL loaded it: its functions are looked up, as the error handlers' are.
#include "platform/sdl/xlib_background.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include "platform/library.h"

namespace platform::sdl {

namespace {

// Pointers to the Xlib functions this file calls, looked up by name in the libX11 that SDL loaded
// rather than linked against.
struct Xlib {
    int (*getWindowAttributes)(Display*, ::Window, XWindowAttributes*) = nullptr;
    Pixmap (*createPixmap)(Display*, Drawable, unsigned, unsigned, unsigned) = nullptr;
    GC (*createGC)(Display*, Drawable, unsigned long, XGCValues*) = nullptr;
    int (*initImage)(XImage*) = nullptr;
    int (*putImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned) = nullptr;
    int (*setBackgroundPixmap)(Display*, ::Window, Pixmap) = nullptr;
    int (*freeGC)(Display*, GC) = nullptr;
    int (*freePixmap)(Display*, Pixmap) = nullptr;
    int (*flush)(Display*) = nullptr;

    // True only when every one of the nine lookups succeeded; both public functions check this
    // first, so a partial lookup is never called.
    bool Complete() const {
        return getWindowAttributes && createPixmap && createGC && initImage && putImage &&
               setBackgroundPixmap && freeGC && freePixmap && flush;
    }
};

const Xlib& LoadedXlib() {
    // The lookup runs once, on the first call; its result, complete or not, stands for the rest of
    // the run.
    static const Xlib x = [] {
        Xlib found;
        // The chain of && stops at the first name not found, leaving the later pointers null.
        FindInLoadedLibrary("libX11.so.6", [&found](void* xlib) {
            return Find(xlib, found.getWindowAttributes, "XGetWindowAttributes") &&
                   Find(xlib, found.createPixmap, "XCreatePixmap") &&
                   Find(xlib, found.createGC, "XCreateGC") && Find(xlib, found.initImage, "XInitImage") &&
                   Find(xlib, found.putImage, "XPutImage") &&
                   Find(xlib, found.setBackgroundPixmap, "XSetWindowBackgroundPixmap") &&
                   Find(xlib, found.freeGC, "XFreeGC") && Find(xlib, found.freePixmap, "XFreePixmap") &&
                   Find(xlib, found.flush, "XFlush");
        });
        return found;
    }();
    return x;
}

// Gives the X display and window behind an SDL window through its reference parameters; on false
// they are left as they were.
bool X11WindowOf(SDL_Window* native, Display*& display, ::Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Any other window system, such as Wayland, makes this false.
    if (!SDL_GetWindowWMInfo(native, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    return true;
}

} // namespace

bool SetBackgroundPicture(SDL_Window* native, SDL_Surface* surface) {
    Display* display = nullptr;
    ::Window window = 0;
    const Xlib& x = LoadedXlib();
    if (!x.Complete() || !X11WindowOf(native, display, window)) return false;
    XWindowAttributes attributes;
    // SDL made the surface in the window's own pixel layout: 32 bits a pixel on a true-colour visual.
    if (!x.getWindowAttributes(display, window, &attributes) || surface->format->BitsPerPixel != 32 ||
        attributes.depth < 24)
        return false;
    // Describes the surface's pixels in place as an X image, without copying them.
    XImage image{};
    image.width = surface->w;
    image.height = surface->h;
    image.format = ZPixmap;
    image.data = static_cast<char*>(surface->pixels);
    // SDL_BYTEORDER is the machine's own order, which is how the 32-bit pixels lie in memory.
    image.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = attributes.depth;
    // The surface's pitch is used, not width times four, so rows that SDL padded are still stepped
    // correctly.
    image.bytes_per_line = surface->pitch;
    image.bits_per_pixel = 32;
    image.red_mask = surface->format->Rmask;
    image.green_mask = surface->format->Gmask;
    image.blue_mask = surface->format->Bmask;
    // XInitImage sets up the image's own routines from these fields; zero means it refused the
    // layout.
    if (!x.initImage(&image)) return false;
    auto width = static_cast<unsigned>(surface->w), height = static_cast<unsigned>(surface->h);
    // The pixmap takes the window's depth, as X requires of a window's background pixmap.
    Pixmap picture = x.createPixmap(display, window, width, height, static_cast<unsigned>(attributes.depth));
    GC gc = x.createGC(display, picture, 0, nullptr);
    x.putImage(display, picture, gc, &image, 0, 0, 0, 0, width, height);
    // The window holds the pixmap while it is its background.
    x.setBackgroundPixmap(display, window, picture);
    // The GC was needed only for the one XPutImage.
    x.freeGC(display, gc);
    x.freePixmap(display, picture);
    return true;
}

void ClearBackgroundPicture(SDL_Window* native) {
    Display* display = nullptr;
    ::Window window = 0;
    const Xlib& x = LoadedXlib();
    if (!x.Complete() || !X11WindowOf(native, display, window)) return;
    // XFlush sends the request at once instead of leaving it in Xlib's output buffer.
    x.setBackgroundPixmap(display, window, None);
    x.flush(display);
}

} // namespace platform::sdl
