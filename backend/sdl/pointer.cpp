#include "backend/sdl/pointer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xcursor/Xcursor.h>
#include <algorithm>
#include <cstdlib>

#include "backend/sdl/handles.h"
#include "backend/sdl/scale_rule.h"
#include "backend/sdl/scaling.h"

namespace platform::sdl {

namespace {

// The theme the desktop's own pointers come from: the display's setting on X11, where SDL's system
// pointers take it too; elsewhere the variable every pointer library reads.
const char* PointerTheme(SDL_Window* any) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (any && SDL_GetWindowWMInfo(any, &info) && info.subsystem == SDL_SYSWM_X11)
        return XcursorGetTheme(info.info.x11.display);
    return std::getenv("XCURSOR_THEME");
}

// The theme's pointer of that name at the size, read from its file as the window system would: the
// size is the game's to choose, where SDL's system pointers take the desktop's. Null when the theme
// has no such pointer.
CursorHandle ThemePointer(const char* name, const char* theme, int size) {
    XcursorImage* image = XcursorLibraryLoadImage(name, theme, size);
    if (!image) return nullptr;
    // Both hold the pixels as the window system takes them, premultiplied ARGB.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image->pixels, static_cast<int>(image->width), static_cast<int>(image->height), 32,
        static_cast<int>(image->width) * 4, SDL_PIXELFORMAT_ARGB8888);
    CursorHandle pointer(
        surface ? SDL_CreateColorCursor(surface, static_cast<int>(image->xhot), static_cast<int>(image->yhot))
                : nullptr);
    SDL_FreeSurface(surface);
    XcursorImageDestroy(image);
    return pointer;
}

struct Pointers {
    CursorHandle arrow;
    CursorHandle hand;
};

// At the desktop's own scale the arrow is the desktop's, as every other window shows it.
bool AtTheDesktopsScale() {
    return WindowedFactor() == std::max(1, ScaleHint(std::getenv("GDK_SCALE")));
}

// Away from the desktop's scale, a theme without the pointers leaves the desktop's.
Pointers MakePointers(SDL_Window* any) {
    Pointers made;
    if (!AtTheDesktopsScale()) {
        const char* theme = PointerTheme(any);
        int size = PointerSize(std::getenv("XCURSOR_SIZE"), std::getenv("GDK_SCALE"), WindowedFactor());
        made.arrow = ThemePointer("left_ptr", theme, size);
        made.hand = ThemePointer("hand2", theme, size);
    }
    if (!made.hand) made.hand.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    return made;
}

bool handShown = false;

} // namespace

void ShowPointer(SDL_Window* any, bool hand) {
    static Pointers pointers = MakePointers(any);
    handShown = hand;
    SDL_Cursor* shown = hand ? pointers.hand.get() : pointers.arrow.get();
    SDL_SetCursor(shown ? shown : SDL_GetDefaultCursor());
}

// A new window shows the desktop's arrow by itself; the pointers are made, off the start-up's path,
// only when one of ours is to be shown.
void ShowPointerAgain(SDL_Window* made) {
    if (handShown || !AtTheDesktopsScale()) ShowPointer(made, handShown);
}

} // namespace platform::sdl
