// Work handed to the main loop: the function rides in the event's pointer field, owned by the event
// until the loop takes it.
#include "backend/sdl/posted_work.h"

#include <SDL.h>
#include <memory>

#include "backend/sdl/event_wait.h"

namespace platform::sdl {

namespace {

// Registered on first use, from whichever thread posts first.
Uint32 WorkEvent() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

} // namespace

void PostWork(std::function<void()> work) {
    if (WorkEvent() == static_cast<Uint32>(-1)) return;
    auto carried = std::make_unique<std::function<void()>>(std::move(work));
    SDL_Event event{};
    event.type = WorkEvent();
    event.user.data1 = carried.get();
    if (SDL_PushEvent(&event) != 1) return;
    // The event owns it now; the loop takes it back in RunPostedWork.
    static_cast<void>(carried.release());
    WakeEventLoop();
}

bool RunPostedWork(const SDL_Event& event) {
    if (event.type != WorkEvent()) return false;
    std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(event.user.data1));
    if (work && *work) (*work)();
    return true;
}

} // namespace platform::sdl
