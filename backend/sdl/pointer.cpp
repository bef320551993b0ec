#include "backend/sdl/pointer.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "backend/sdl/handles.h"
#include "backend/sdl/scale_rule.h"
#include "backend/sdl/scaling.h"

namespace platform::sdl {

namespace {

// The pointer theme's size is read from the environment when the first pointer is made: it is set
// for that moment only, so that programs the game starts (the web browser) keep the desktop's.
class PointerSizeForTheMoment {
  public:
    explicit PointerSizeForTheMoment(int size) {
        if (const char* setting = std::getenv("XCURSOR_SIZE")) saved_ = setting;
        setenv("XCURSOR_SIZE", std::to_string(size).c_str(), 1);
    }
    ~PointerSizeForTheMoment() {
        if (saved_)
            setenv("XCURSOR_SIZE", saved_->c_str(), 1);
        else
            unsetenv("XCURSOR_SIZE");
    }
    PointerSizeForTheMoment(const PointerSizeForTheMoment&) = delete;
    PointerSizeForTheMoment& operator=(const PointerSizeForTheMoment&) = delete;

  private:
    std::optional<std::string> saved_;
};

struct Pointers {
    CursorHandle arrow;
    CursorHandle hand;
};

// At the desktop's own scale the arrow is the desktop's, as every other window shows it.
bool AtTheDesktopsScale() {
    return WindowedFactor() == std::max(1, ScaleHint(std::getenv("GDK_SCALE")));
}

Pointers MakePointers() {
    Pointers made;
    if (AtTheDesktopsScale()) {
        made.hand.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
        return made;
    }
    PointerSizeForTheMoment moment(
        PointerSize(std::getenv("XCURSOR_SIZE"), std::getenv("GDK_SCALE"), WindowedFactor()));
    made.arrow.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    made.hand.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    return made;
}

bool handShown = false;

} // namespace

void ShowPointer(bool hand) {
    static Pointers pointers = MakePointers();
    handShown = hand;
    SDL_Cursor* shown = hand ? pointers.hand.get() : pointers.arrow.get();
    SDL_SetCursor(shown ? shown : SDL_GetDefaultCursor());
}

// A new window shows the desktop's arrow by itself; the pointers are made, off the start-up's path,
// only when one of ours is to be shown.
void ShowPointerAgain() {
    if (handShown || !AtTheDesktopsScale()) ShowPointer(handShown);
}

} // namespace platform::sdl
