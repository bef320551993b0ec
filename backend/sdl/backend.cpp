// The real backend: one SDL window per top-level window (dialogs are drawn into their owner's), input
// translated into the game's events, and a main loop that sleeps until a timer is due or input arrives.
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <pthread.h>
#include <signal.h>
#include <string_view>
#include <sys/prctl.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "backend/sdl/event_wait.h"
#include "backend/sdl/gamepad.h"
#include "backend/sdl/handles.h"
#include "backend/sdl/media.h"
#include "backend/sdl/pointer.h"
#include "backend/sdl/posted_work.h"
#include "backend/sdl/scaling.h"
#include "backend/sdl/wayland_seat.h"
#include "backend/sdl/xlib_handlers.h"
#include "platform/app.h"
#include "platform/backend.h"
#include "platform/changes.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "platform/timer.h"
#include "toolkit/events.h"
#include "toolkit/form.h"
#include "toolkit/window_system.h"

namespace platform {

namespace {

// SDL falls back to drawing into memory when there is no display at all: a game nobody can see,
// still playing its music. Only a test that asks for such a driver by name gets one.
void RequireARealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (!invisible || (asked && std::strstr(asked, driver))) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw GameError(kPathAccessError, "SDL",
                    "No display: DISPLAY is not set or names no display that answers");
}

// A Wayland compositor without a seat gives nobody a way to play, and SDL's Wayland driver fails
// inside on one, ending the program with a crash: the game takes X where there is an X display.
void PassOverAWaylandWithoutASeat() {
    if (sdl::WaylandOffersASeat()) return;
    if (!std::getenv("DISPLAY"))
        throw GameError(kPathAccessError, "SDL",
                        "No display: the Wayland compositor offers no seat (keyboard or pointer)");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
}

void OpenDisplay() {
    PassOverAWaylandWithoutASeat();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw GameError(kPathAccessError, "SDL", std::string("No display: ") + SDL_GetError());
}

struct Video {
    Video() {
        // SIGTERM and SIGINT keep their usual meaning, ending the program whatever it is doing: SDL's
        // own handlers would only queue a quit event, which nothing reads while a message box waits.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Plain X11 shared-memory images: no GL driver (and its threads and memory) for a 2D game.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Every window is borderless, so a Wayland compositor without server-side frames needs no
        // client-side ones either; the frame library can also call back into a window already gone.
        SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
        // A click that brings the window to the front also acts, as on the desktops around it; SDL
        // would otherwise drop a press that comes within a few milliseconds of the focus.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Before SDL's own: SDL keeps the handler it finds and puts it back as it closes its display
        // connections, which is when a late wake-up's error arrives.
        sdl::InstallXlibHandlers();
        OpenDisplay();
        RequireARealDisplay();
        // Under Wayland a window's pixels always reach the compositor through a GL renderer: there
        // the hint would leave the window without any surface.
        if (std::string_view(SDL_GetCurrentVideoDriver()) == "wayland")
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    ~Video() {
        sdl::StopGamepads();
        SDL_Quit();
    }
};

void EnsureVideo() {
    static Video video;
}

// SDL shows a message box from a child process of its own and waits for it. Set while a box is up,
// so that the child, and only that child, is ended by the kernel when the program ends.
pid_t boxOwner = 0;

void EndWithTheProgram() {
    if (boxOwner == 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have ended before the request was made.
    if (getppid() != boxOwner) _exit(1);
}

// The box is centred on the screen, which is where the game's windows stand too. Placed over a
// window of ours, SDL counts that window's offset twice and puts the box partly off the screen.
bool ShowBox(const std::string& title, const std::string& text) {
    static bool hooked = pthread_atfork(nullptr, nullptr, EndWithTheProgram) == 0;
    boxOwner = hooked ? getpid() : 0;
    bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
    boxOwner = 0;
    return shown;
}

struct Window {
    sdl::WindowHandle handle;
    // The surface that holds the window's whole picture; a new one (after a resize) is drawn whole.
    SDL_Surface* surface = nullptr;
    // The window system lost what it showed (uncovered, restored): the surface is sent whole again.
    bool exposed = false;
    // Where the picture stood when last drawn; standing elsewhere now, it is drawn whole.
    sdl::Scale drawnAt{};
};

std::map<Form*, Window>& Windows() {
    static std::map<Form*, Window> windows;
    return windows;
}

SDL_Window* AnyWindow() {
    return Windows().empty() ? nullptr : Windows().begin()->second.handle.get();
}

std::uint64_t shownChanges = ~std::uint64_t{0};

// The largest icon handed to the window system. An X server takes a property of a few megabytes at
// most, and refuses a larger one with an error; the task list shows icons far smaller than this.
constexpr int kLargestIcon = 256;

// The application icon, for the window system's task list and window switcher. A missing, broken or
// over-large icon file leaves the window without one: it is no reason to stop the game.
sdl::SurfaceHandle LoadWindowIcon() {
    PictureRef icon;
    try {
        icon = LoadPictureFile(DataFolder() / "icons" / "brixelle-64.png");
    } catch (const GameError&) {
        return nullptr;
    }
    if (icon->Width() > kLargestIcon || icon->Height() > kLargestIcon) return nullptr;
    sdl::SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, icon->Width(), icon->Height(), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    for (int y = 0; y < icon->Height(); ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < icon->Width(); ++x)
            row[x] = (Uint32{icon->Coverage(x, y)} << 24) | (icon->Pixel(x, y) & 0xFFFFFF);
    }
    return surface;
}

// Decoded once for all the windows: the splash and the main window both stand on the start-up's path.
void SetWindowIcon(SDL_Window* native) {
    static const sdl::SurfaceHandle icon = LoadWindowIcon();
    if (icon) SDL_SetWindowIcon(native, icon.get());
}

// A fullscreen window keeps the screen's size; any other has the form's size at the windows' factor.
SDL_Surface* SurfaceOfSize(Form& form, Window& w) {
    int width = 0, height = 0, factor = sdl::WindowedFactor();
    SDL_GetWindowSize(w.handle.get(), &width, &height);
    bool fullscreen = SDL_GetWindowFlags(w.handle.get()) & SDL_WINDOW_FULLSCREEN;
    if (!fullscreen && (width != form.Width() * factor || height != form.Height() * factor)) {
        SDL_SetWindowSize(w.handle.get(), form.Width() * factor, form.Height() * factor);
        w.surface = nullptr;
    }
    return SDL_GetWindowSurface(w.handle.get());
}

// Pixels composed at a time: a band this small is taken from the heap and used again, where a
// window-sized one would be mapped, faulted in page by page and unmapped at every present.
constexpr int kBandPixels = 16 * 1024;

// Composes each area into the window's surface, in bands of whole rows, so no window-sized buffer
// is kept or made beside the window's image and the surface.
std::vector<SDL_Rect> DrawAreas(Form& form, SDL_Surface* target, const sdl::Scale& scale,
                                const std::vector<Rect>& areas) {
    std::vector<SDL_Rect> drawn;
    Canvas part;
    for (const Rect& area : areas) {
        int rows = std::max(1, kBandPixels / std::max(1, area.w));
        for (int y = area.y; y < area.y + area.h; y += rows) {
            Rect band{area.x, y, area.w, std::min(rows, area.y + area.h - y)};
            form.Compose(part, band);
            sdl::DrawScaled(part, band, scale, target);
        }
        drawn.push_back(sdl::OnScreen(scale, area));
    }
    return drawn;
}

// Composes what changed into the window's surface; the areas to send. A new surface is drawn whole
// and left to be sent whole.
std::vector<SDL_Rect> DrawChanges(Form& form, Window& w) {
    SDL_Surface* target = SurfaceOfSize(form, w);
    if (!target) return {};
    std::vector<Rect> damage = form.TakeDamage();
    sdl::Scale scale = sdl::ScaleIn(w.handle.get(), form.Width(), form.Height());
    if (target != w.surface || scale != w.drawnAt) {
        // A fullscreen picture stands on black.
        SDL_FillRect(target, nullptr, 0);
        damage.assign(1, Rect{0, 0, form.Width(), form.Height()});
        w.surface = target;
        w.drawnAt = scale;
        w.exposed = true;
    }
    return DrawAreas(form, target, scale, damage);
}

void Send(Window& w, const std::vector<SDL_Rect>& drawn) {
    if (std::exchange(w.exposed, false))
        SDL_UpdateWindowSurface(w.handle.get());
    else if (!drawn.empty())
        SDL_UpdateWindowSurfaceRects(w.handle.get(), drawn.data(), static_cast<int>(drawn.size()));
}

// Sends only what changed: nothing at all when no pixel of the window did.
void Present(Form& form, Window& w) {
    Send(w, DrawChanges(form, w));
}

bool AnyExposed() {
    for (auto& [form, window] : Windows())
        if (window.exposed) return true;
    return false;
}

void PresentIfChanged() {
    if (ChangeCount() == shownChanges && !AnyExposed()) return;
    for (auto& [form, window] : Windows())
        if (form->IsShown() && !form->IsMinimised()) Present(*form, window);
    // Drawing left for the moment a window is shown counts as part of this pass.
    shownChanges = ChangeCount();
}

Form* FormOf(SDL_Window* native) {
    for (auto& [form, window] : Windows())
        if (window.handle.get() == native) return form;
    return nullptr;
}

Form* FormOf(Uint32 windowId) {
    return FormOf(SDL_GetWindowFromID(windowId));
}

// The pointer at (x, y) of a native window, in its picture's own pixels; false outside the picture.
bool InPicture(Form& form, Uint32 windowId, int& x, int& y) {
    SDL_Window* native = SDL_GetWindowFromID(windowId);
    return native && sdl::InPicture(sdl::ScaleIn(native, form.Width(), form.Height()), form.Width(),
                                    form.Height(), x, y);
}

// A window losing the focus to another of the program's windows, or having it back already by the
// time its loss is handled (a message box of ours came and went), is no loss for the program.
void HandleFocusLost(Form& form) {
    if (!FormOf(SDL_GetKeyboardFocus())) DispatchFocusLost(form);
}

// The box of our own took the keyboard while it stood; when it goes, the window system may hand the
// focus back to no window at all. Either way the player never left the game.
void ForgetFocusLostToTheBox() {
    SDL_PumpEvents();
    SDL_FilterEvents(
        [](void*, SDL_Event* e) {
            return e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_FOCUS_LOST ? 0 : 1;
        },
        nullptr);
}

// Whatever uncovered or restored a window has it sent again from its surface.
void NoteExposed(Form& form, Uint8 event) {
    bool lost = event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_RESTORED ||
                event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_SIZE_CHANGED;
    auto it = Windows().find(&form);
    if (!lost || it == Windows().end()) return;
    it->second.exposed = true;
}

int ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
        return kRightButton;
    case SDL_BUTTON_MIDDLE:
        return kMiddleButton;
    default:
        return kLeftButton;
    }
}

// Virtual key codes as the game knows them; 0 for keys it has no use for.
int VirtualKeyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_LEFT:
        return key::kLeft;
    case SDLK_UP:
        return key::kUp;
    case SDLK_RIGHT:
        return key::kRight;
    case SDLK_DOWN:
        return key::kDown;
    case SDLK_SPACE:
        return key::kSpace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return key::kEnter;
    case SDLK_BACKSPACE:
        return key::kBackspace;
    case SDLK_TAB:
        return key::kTab;
    case SDLK_ESCAPE:
        return key::kEscape;
    case SDLK_PAUSE:
        return key::kPause;
    case SDLK_F1:
        return key::kF1;
    case SDLK_F2:
        return key::kF2;
    default:
        break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<int>(key - SDLK_a) + 65;
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int>(key - SDLK_0) + 48;
    return 0;
}

// A key at a letter's place that types a letter of another script: the Latin letter of that place.
int LetterByPlace(const SDL_Keysym& keysym) {
    bool otherScript = keysym.sym >= 0x80 && (keysym.sym & SDLK_SCANCODE_MASK) == 0;
    if (!otherScript || keysym.scancode < SDL_SCANCODE_A || keysym.scancode > SDL_SCANCODE_Z) return 0;
    return static_cast<int>(keysym.scancode - SDL_SCANCODE_A) + 65;
}

int ModifiersOf(Uint16 mod) {
    return ((mod & KMOD_SHIFT) ? key::kShiftMask : 0) | ((mod & KMOD_CTRL) ? key::kCtrlMask : 0) |
           ((mod & KMOD_ALT) ? key::kAltMask : 0);
}

// Control keys reach KeyPress as their character codes, as typed text does.
void DispatchKeyCharacter(Form& form, int keyCode) {
    if (keyCode == key::kEnter || keyCode == key::kBackspace || keyCode == key::kTab ||
        keyCode == key::kEscape)
        DispatchKeyPress(form, keyCode);
}

void DispatchText(Form& form, const char* utf8) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        int code = *p++;
        int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        if (extra) code &= 0x3F >> extra;
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra) code = (code << 6) | (*p++ & 0x3F);
        DispatchKeyPress(form, code);
    }
}

// SDL's own quit event. A close request of the player's comes as a window event before it and has
// ended the game already: alone, it says that the connection to a Wayland compositor broke (Xlib
// reports that through the game's handler). Nothing more is asked of that connection on the way out.
[[noreturn]] void EndWithTheDisplayLost() {
    std::fputs("brixelle: the connection to the display was lost\n", stderr);
    _exit(1);
}

void Handle(const SDL_Event& e) {
    int x = 0, y = 0;
    switch (e.type) {
    case SDL_QUIT:
        EndWithTheDisplayLost();
    case SDL_MOUSEBUTTONDOWN:
        x = e.button.x, y = e.button.y;
        if (Form* f = FormOf(e.button.windowID); f && InPicture(*f, e.button.windowID, x, y))
            DispatchMouseDown(*f, ButtonOf(e.button.button), x, y);
        break;
    case SDL_MOUSEBUTTONUP:
        x = e.button.x, y = e.button.y;
        if (Form* f = FormOf(e.button.windowID); f && InPicture(*f, e.button.windowID, x, y))
            DispatchMouseUp(*f, ButtonOf(e.button.button), x, y);
        break;
    case SDL_MOUSEMOTION:
        x = e.motion.x, y = e.motion.y;
        if (Form* f = FormOf(e.motion.windowID)) {
            // The black around a fullscreen picture counts as leaving the window.
            if (!InPicture(*f, e.motion.windowID, x, y)) x = y = -1;
            DispatchMouseMove(*f, x, y);
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11) {
            if (SDL_Window* native = SDL_GetWindowFromID(e.key.windowID)) sdl::ToggleFullscreen(native);
            break;
        }
        if (Form* f = FormOf(e.key.windowID)) {
            int code = VirtualKeyOf(e.key.keysym.sym);
            int shift = ModifiersOf(e.key.keysym.mod);
            if (int letter = LetterByPlace(e.key.keysym)) {
                code = letter;
                shift |= key::kLetterByPlace;
            }
            if (code) DispatchKeyDown(*f, code, shift);
            DispatchKeyCharacter(*f, code);
        }
        break;
    case SDL_TEXTINPUT:
        if (Form* f = FormOf(e.text.windowID)) DispatchText(*f, e.text.text);
        break;
    case SDL_WINDOWEVENT:
        if (Form* f = FormOf(e.window.windowID)) {
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) f->NoteRestored();
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) DispatchMinimised(*f);
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) EndProgram(0);
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) DispatchMouseMove(*f, -1, -1);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) HandleFocusLost(*f);
            NoteExposed(*f, e.window.event);
        }
        break;
    default:
        if (!sdl::RunPostedWork(e)) sdl::HandleGamepadEvent(e, FormOf(SDL_GetKeyboardFocus()));
        break;
    }
}

// The events the game posted to itself run, and the windows show what they changed, until none is left.
void RunPostedAndPresent() {
    do PresentIfChanged();
    while (RunPostedEvents());
}

// Sleeps until input arrives, a thread posts work or the next timer is due, and handles what came.
void WaitAndHandleEvents() {
    long long next = Timer::NextDeadline();
    long long wait = next < 0 ? -1 : next - NowMs();
    int timeout = next < 0 ? -1 : static_cast<int>(wait < 0 ? 0 : wait > INT_MAX ? INT_MAX : wait);
    SDL_Event e;
    if (sdl::WaitForEvent(AnyWindow(), e, timeout)) {
        Handle(e);
        while (SDL_PollEvent(&e)) Handle(e);
    }
}

using LoopWork = void (*)();
// Before every wait.
constexpr LoopWork kBeforeEachWait[] = {RunPostedAndPresent};
// Once, before the first wait: everything of the start-up is on the screen by then, so the sound
// and the controllers cost the start nothing.
constexpr LoopWork kBeforeTheFirstWait[] = {sdl::StartAudio, sdl::StartGamepads};

} // namespace

long long NowMs() {
    return static_cast<long long>(SDL_GetTicks64());
}

unsigned long long ClockSeed() {
    return static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count());
}

void RunEventLoop() {
    for (bool first = true;; first = false) {
        for (LoopWork work : kBeforeEachWait) work();
        if (first)
            for (LoopWork work : kBeforeTheFirstWait) work();
        WaitAndHandleEvents();
        Timer::FireDue(NowMs());
    }
}

namespace backend {

void ShowWindow(Form& form) {
    // A dialog is drawn into its owner's window; the change counter has that window shown again.
    if (form.Owner()) return;
    EnsureVideo();
    auto& windows = Windows();
    auto it = windows.find(&form);
    if (it == windows.end()) {
        Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
        if (!form.ShowInTaskbar) flags |= SDL_WINDOW_SKIP_TASKBAR;
        int x = form.Place == Placement::CentredOnScreen ? SDL_WINDOWPOS_CENTERED : form.Left;
        int y = form.Place == Placement::CentredOnScreen ? SDL_WINDOWPOS_CENTERED : form.Top;
        int factor = sdl::WindowedFactor();
        SDL_Window* native = SDL_CreateWindow(form.Caption.c_str(), x, y, form.Width() * factor,
                                              form.Height() * factor, flags);
        if (!native) throw GameError(kPathAccessError, "SDL", SDL_GetError());
        SetWindowIcon(native);
        sdl::ShowPointerAgain(native);
        it = windows.emplace(&form, Window{sdl::WindowHandle(native)}).first;
    }
    Window& w = it->second;
    // Drawn whole: what changed while it was hidden was never sent.
    w.surface = nullptr;
    std::vector<SDL_Rect> drawn = DrawChanges(form, w);
    SDL_ShowWindow(w.handle.get());
    SDL_RaiseWindow(w.handle.get());
    Send(w, drawn);
}

void HideWindow(Form& form) {
    auto it = Windows().find(&form);
    if (it != Windows().end()) SDL_HideWindow(it->second.handle.get());
}

void DestroyWindow(Form& form) {
    Windows().erase(&form);
}

void MinimiseWindow(Form& form) {
    auto it = Windows().find(&form);
    if (it != Windows().end()) SDL_MinimizeWindow(it->second.handle.get());
}

void ShowHandPointer(bool hand) {
    sdl::ShowPointer(AnyWindow(), hand);
}

void PumpNativeEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    PresentIfChanged();
}

// The words go to stderr as well: a player who started the game from a terminal, or whose desktop
// keeps its programs' output in the journal, still has them once the box is gone.
void ShowMessageBox(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    ShowBox(title, text);
    ForgetFocusLostToTheBox();
}

} // namespace backend
} // namespace platform
