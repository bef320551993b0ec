// Xlib's macros (Status, Window, Bool...) clash with the game's names, so its header stays in here.
#include "backend/sdl/xlib_handlers.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

namespace platform::sdl {

namespace {

// Called by Xlib when the connection to the display breaks. Its default ends the program through
// exit(), whose clean-up then talks to the dead connection and never returns; this ends it at once,
// with no X call and no clean-up on the way.
int DisplayLost(Display*) {
    static const char message[] = "brixelle: the connection to the display was lost\n";
    // Nothing is left to do when even stderr is gone.
    if (write(STDERR_FILENO, message, sizeof message - 1) < 0) {
    }
    _exit(1);
}

XErrorHandler xlibDefaultErrorHandler = nullptr;

// Faults that leave the game playable, which Xlib's default handler would end it for, with status 1.
// SDL wakes its waiting main thread by sending an event, over a second connection, to one of the
// windows: when a media thread does that just as the window closes, the event has nowhere to go. A
// property the server refuses (an icon or a title too large for it) leaves the window without it.
int IgnoreHarmlessFaults(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    if (error->request_code == X_ChangeProperty &&
        (error->error_code == BadLength || error->error_code == BadAlloc))
        return 0;
    return xlibDefaultErrorHandler ? xlibDefaultErrorHandler(display, error) : 0;
}

} // namespace

void InstallXlibHandlers() {
    XSetIOErrorHandler(DisplayLost);
    xlibDefaultErrorHandler = XSetErrorHandler(IgnoreHarmlessFaults);
}

} // namespace platform::sdl
