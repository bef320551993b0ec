// A virtual controller plays the real game through the SDL backend, in a window on a private X
// server: SDL reads it as it reads any controller of its game-controller database, plugged in and
// out while the game runs.
#include "tests/e2e/x_session.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/startup.h"
#include "backend/sdl/gamepad.h"
#include "game/game_state.h"
#include "game/module1.h"
#include "game/random.h"
#include "platform/app.h"
#include "platform/files.h"
#include "toolkit/events.h"
#include "toolkit/gamepad.h"

namespace {

namespace fs = std::filesystem;

// SDL keeps its display connection to the end of the process. Made before SDL's first window, the
// server is ended after SDL has closed that connection.
void StartXServer() {
    static XSession session;
}

void Pump(int milliseconds) {
    Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(milliseconds);
    do {
        platform::DoEvents();
        SDL_Delay(2);
    } while (SDL_GetTicks64() < end);
}

// How often the thread that waits for controllers has run so far.
long long WatcherRuns() {
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name != "brx-gamepad") continue;
        long long ranNs = 0, waitedNs = 0, runs = -1;
        std::ifstream(task.path() / "schedstat") >> ranNs >> waitedNs >> runs;
        return runs;
    }
    return -1;
}

class VirtualController {
  public:
    VirtualController() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "Test controller";
        // Without a device node the game leaves SDL's controllers unstarted; the test starts them
        // for the controller it plugs in, as a node that can be read would.
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = SDL_JoystickOpen(index);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
        EXPECT_TRUE(SDL_IsGameController(index));
        Pump(20);
    }
    ~VirtualController() { Unplug(); }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    // SDL takes a controller's state at its update, which the watcher asks for when a device node
    // stirs; a virtual controller has no node, so the test asks for it.
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
        SDL_GameControllerUpdate();
        platform::DoEvents();
    }
    void Tap(SDL_GameControllerButton button) {
        Button(button, true);
        Button(button, false);
    }
    void Stick(Sint16 x) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_GameControllerUpdate();
        platform::DoEvents();
    }
    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        Pump(20);
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
};

class GamepadSdl : public ::testing::Test {
  protected:
    void SetUp() override {
        StartXServer();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder_ = fs::temp_directory_path() / ("brx-gamepad-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy_file(fs::path(BRX_SOURCE_DIR) / "assets" / "brx.dat", folder_ / "brx.dat");
        // Falling play from level 0, music and sound off.
        std::ofstream(folder_ / "brx.ini") << "1,0,0,0,0,0\r\n";
        platform::SetProgramFolder(folder_);
        platform::SetPictureFolder(fs::path(BRX_SOURCE_DIR) / "assets" / "pictures");
        ResetModule1();
        Randomize(1);
        Main();
        // The game's loop starts them at its first wait; this test pumps the events itself.
        platform::sdl::StartGamepads();
        ASSERT_TRUE(TakeTheKeyboard());
    }
    void TearDown() override {
        UnloadForms();
        fs::remove_all(folder_);
    }

    // With no window manager the window has the keyboard only when it is given it; SDL hands on a
    // controller's input only while one of the program's windows has the keyboard.
    static bool TakeTheKeyboard() {
        for (Uint32 id = 1; id < 16; ++id) {
            SDL_Window* window = SDL_GetWindowFromID(id);
            if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)) continue;
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            if (w != MainForm->Width() || h != MainForm->Height()) continue;
            SDL_SetWindowInputFocus(window);
            for (int waited = 0; waited < 2000 && SDL_GetKeyboardFocus() != window; waited += 10) Pump(10);
            return SDL_GetKeyboardFocus() == window;
        }
        return false;
    }

    static Zirud& z() { return *MainForm; }
    static int Column() { return z().FigureSlots[0].SlotCol; }

    fs::path folder_;
};

TEST_F(GamepadSdl, WithoutAControllerNothingWaitsOrWakes) {
    EXPECT_EQ(SDL_NumJoysticks(), 0);
    // Nor is the controller database loaded while no controller can be read.
    if (!platform::sdl::AnInputDeviceCanBeRead("/dev/input")) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    }
    Pump(50);
    long long runs = WatcherRuns();
    ASSERT_GE(runs, 0) << "no thread waits for controllers";
    Pump(300);
    EXPECT_EQ(WatcherRuns(), runs);
    EXPECT_TRUE(GameStopped);
}

TEST_F(GamepadSdl, AControllerPlaysAndIsPluggedOutAndInAgain) {
    auto pad = std::make_unique<VirtualController>();
    // A controller that lies still wakes nothing either.
    long long runs = WatcherRuns();
    Pump(200);
    EXPECT_EQ(WatcherRuns(), runs);

    pad->Tap(SDL_CONTROLLER_BUTTON_BACK);
    ASSERT_FALSE(GameStopped);
    ASSERT_TRUE(z().FallingMode);

    // Toward the farther wall, so that no wall stops the repeats.
    int start = Column();
    int way = start <= 8 ? 1 : -1;
    auto toward = way > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    pad->Tap(toward);
    EXPECT_EQ(Column(), start + way);
    // Held for the delay and four more intervals: the first move and its repeats, of which a busy
    // machine may miss one or two (a late tick is not made up for).
    pad->Button(toward, true);
    Pump(platform::kPadRepeatDelay + 4 * platform::kPadRepeatInterval + 20);
    pad->Button(toward, false);
    int held = Column();
    EXPECT_GE((held - start) * way, 1 + 3);
    Pump(200);
    EXPECT_EQ(Column(), held);

    pad->Stick(static_cast<Sint16>(-way * 32767));
    EXPECT_EQ(Column(), held - way);
    pad->Stick(0);
    Pump(platform::kPadRepeatDelay + 50);
    EXPECT_EQ(Column(), held - way);

    std::int16_t figure = z().FigureSlots[0].SlotFigure;
    pad->Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(z().FigureSlots[0].SlotFigure, z().Figures.NextTurn[static_cast<size_t>(figure)]);
    pad->Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(z().FigureSlots[0].SlotFigure,
              z().Figures.NextTurn[static_cast<size_t>(z().Figures.NextTurn[static_cast<size_t>(figure)])]);
    pad->Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(z().Timer1.Interval(), kFastDropInterval);
    pad->Button(SDL_CONTROLLER_BUTTON_B, false);

    pad->Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Paused);
    pad->Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Paused);

    // Plugged out while a sideways move is held: the repeat stops with it.
    Pump(800);
    pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad->Unplug();
    int left = Column();
    Pump(platform::kPadRepeatDelay * 2);
    EXPECT_EQ(Column(), left);

    pad = std::make_unique<VirtualController>();
    pad->Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Paused);
}

// Only event and joystick nodes count, and only those that can be opened.
TEST(InputDevices, AControllerCanBeThereOnlyWhereAnEventOrJoystickNodeCanBeRead) {
    fs::path folder = fs::temp_directory_path() / ("brx-input-" + std::to_string(getpid()));
    fs::remove_all(folder);
    EXPECT_FALSE(platform::sdl::AnInputDeviceCanBeRead(folder));
    fs::create_directories(folder / "by-id");
    std::ofstream(folder / "mice");
    std::ofstream(folder / "mouse0");
    EXPECT_FALSE(platform::sdl::AnInputDeviceCanBeRead(folder));
    for (const char* node : {"event7", "js0"}) {
        std::ofstream(folder / node);
        EXPECT_TRUE(platform::sdl::AnInputDeviceCanBeRead(folder)) << node;
        fs::remove(folder / node);
    }
    fs::remove_all(folder);
}

} // namespace
