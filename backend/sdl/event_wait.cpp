// SDL 2.26 wakes its own waiting thread for every event it reads from X11: the wake-up it sends for
// events pushed by other threads goes out, over a second connection, for the display's events too,
// and comes back as one more event to read, so every pointer move woke the game twice. On X11 the
// main thread therefore waits on the display connection itself, and a media thread that pushes an
// event wakes it through a descriptor of its own, which PostFromThread writes as it queues the
// event. Elsewhere (Wayland) SDL's wait stays, as it also
// drives what the compositor leaves to the client (key repeat).
#include "backend/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <cstdint>
#include <memory>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "backend/sdl/posted_work.h"
#include "platform/file_descriptor.h"

namespace platform::sdl {

namespace {

FileDescriptor& WakeDescriptor() {
    static FileDescriptor wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    return wake;
}

// -1 when the window is not on an X11 display.
int DisplayConnection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
    return ConnectionNumber(info.info.x11.display);
}

void TakeWakeUps() {
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t got = read(WakeDescriptor().Get(), &count, sizeof count);
}

// Registered on first use, from whichever thread posts first.
Uint32 WorkEvent() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

void WakeEventLoop() {
    std::uint64_t one = 1;
    if (!WakeDescriptor().IsOpen()) return;
    [[maybe_unused]] ssize_t written = write(WakeDescriptor().Get(), &one, sizeof one);
}

} // namespace

bool WaitForEvent(SDL_Window* anyWindow, SDL_Event& event, int timeoutMs) {
    // Reads whatever the display sent and flushes what we sent it: nothing waits in Xlib's queue
    // while the connection is watched below.
    if (SDL_PollEvent(&event)) return true;
    // Every window of the program is on the one display: its connection is looked up once.
    static int display = -1;
    if (display < 0) display = DisplayConnection(anyWindow);
    if (display < 0 || !WakeDescriptor().IsOpen())
        return (timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs)) != 0;
    pollfd watched[] = {{display, POLLIN, 0}, {WakeDescriptor().Get(), POLLIN, 0}};
    if (poll(watched, 2, timeoutMs) > 0 && watched[1].revents) TakeWakeUps();
    return SDL_PollEvent(&event) != 0;
}

// The function rides in the event's pointer field, owned by the event until the loop takes it.
bool PostFromThread(std::function<void()> work) {
    if (WorkEvent() == static_cast<Uint32>(-1)) return false;
    auto carried = std::make_unique<std::function<void()>>(std::move(work));
    SDL_Event event{};
    event.type = WorkEvent();
    event.user.data1 = carried.get();
    if (SDL_PushEvent(&event) != 1) return false;
    // The event owns the function now.
    static_cast<void>(carried.release());
    WakeEventLoop();
    return true;
}

bool RunPostedWork(const SDL_Event& event) {
    if (event.type != WorkEvent()) return false;
    std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(event.user.data1));
    if (work && *work) (*work)();
    return true;
}

} // namespace platform::sdl
