// SDL updated on its own would poll every joystick each millisecond while the program waits, as
// soon as one is attached. Here it is updated only when a watcher thread, asleep in poll() on the
// input folder and on the open controllers' device nodes, sees one of them stir; while nothing is
// plugged in or touched, nothing wakes.
#include "backend/sdl/gamepad.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "backend/sdl/posted_work.h"
#include "platform/file_descriptor.h"
#include "toolkit/gamepad.h"

namespace platform::sdl {

namespace {

// A stick counts as pushed past half its travel, and as let go again below a quarter, so that a
// stick resting near a threshold does not chatter.
constexpr Sint16 kStickPushed = 16384;
constexpr Sint16 kStickLetGo = 8192;

// Where the kernel puts its input devices' nodes.
const char* const kInputFolder = "/dev/input";

struct ControllerCloser {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using ControllerHandle = std::unique_ptr<SDL_GameController, ControllerCloser>;

// Drains what a descriptor has to read; false when it is gone (a device unplugged).
bool Drain(int fd) {
    std::array<char, 4096> buffer{};
    for (;;) {
        ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got > 0) continue;
        return got < 0 && (errno == EAGAIN || errno == EINTR);
    }
}

// On the main loop, when the watcher saw a device stir.
void UpdateControllers();

void Nudge(int fd) {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(fd, &one, sizeof one);
}

class Watcher {
  public:
    Watcher()
        : nudge_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), folder_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        if (folder_.IsOpen())
            inotify_add_watch(folder_.Get(), kInputFolder,
                              IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM);
        if (nudge_.IsOpen()) thread_ = std::thread([this] { Run(); });
    }
    ~Watcher() {
        stopping_ = true;
        Nudge(nudge_.Get());
        if (thread_.joinable()) thread_.join();
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // The device nodes of the open controllers.
    void Watch(std::vector<std::string> paths) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            paths_ = std::move(paths);
            changed_ = true;
        }
        Nudge(nudge_.Get());
    }

    // The main loop took the wake-up: the next stir sends another.
    void Woken() { pending_ = false; }

  private:
    void Run() {
        pthread_setname_np(pthread_self(), "brx-gamepad");
        std::vector<std::unique_ptr<FileDescriptor>> devices;
        while (!stopping_) {
            OpenChanged(devices);
            std::vector<pollfd> fds{{nudge_.Get(), POLLIN, 0}, {folder_.Get(), POLLIN, 0}};
            for (const auto& device : devices) fds.push_back({device->Get(), POLLIN, 0});
            if (poll(fds.data(), fds.size(), -1) < 0) continue;
            if (fds[0].revents) Drain(nudge_.Get());
            bool stirred = fds[1].revents && Drain(folder_.Get());
            for (size_t i = 2; i < fds.size(); ++i) {
                if (!fds[i].revents) continue;
                stirred = true;
                // A node that has gone stays out of the poll until the controllers are counted again.
                if (!Drain(fds[i].fd)) devices[i - 2]->Close();
            }
            std::erase_if(devices, [](const auto& d) { return !d->IsOpen(); });
            if (stirred) Wake();
        }
    }

    void OpenChanged(std::vector<std::unique_ptr<FileDescriptor>>& devices) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!std::exchange(changed_, false)) return;
        devices.clear();
        for (const std::string& path : paths_) {
            auto device =
                std::make_unique<FileDescriptor>(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
            if (device->IsOpen()) devices.push_back(std::move(device));
        }
    }

    void Wake() {
        if (pending_.exchange(true)) return;
        // A wake-up that found the queue full must not stop the next stir from sending another.
        if (!PostFromThread(UpdateControllers)) pending_ = false;
    }

    FileDescriptor nudge_;
    FileDescriptor folder_;
    std::mutex mutex_;
    std::vector<std::string> paths_;
    bool changed_ = false;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> pending_{false};
    std::thread thread_;
};

struct Gamepads {
    // SDL's controller subsystem, with its database of every known controller in memory, is started
    // only once a controller can be there at all.
    bool started = false;
    std::map<SDL_JoystickID, ControllerHandle> controllers;
    // Where each controller's left stick points sideways: -1, 0 or 1.
    std::map<SDL_JoystickID, int> sticks;
    std::unique_ptr<Watcher> watcher;
};

// At namespace scope, set up before main, so it outlives the video (a static made at the start-up),
// whose end is what stops the controllers.
std::unique_ptr<Gamepads> openPads;

std::unique_ptr<Gamepads>& Pads() {
    return openPads;
}

void WatchOpenControllers(Gamepads& pads) {
    std::vector<std::string> paths;
    for (const auto& [id, controller] : pads.controllers)
        if (const char* path = SDL_GameControllerPath(controller.get())) paths.emplace_back(path);
    pads.watcher->Watch(std::move(paths));
}

void Open(Gamepads& pads, int deviceIndex) {
    ControllerHandle controller(SDL_GameControllerOpen(deviceIndex));
    if (!controller) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
    pads.controllers[id] = std::move(controller);
    WatchOpenControllers(pads);
}

// SDL lets go of every button and the stick of a controller that goes before it says so.
void Close(Gamepads& pads, SDL_JoystickID id) {
    if (pads.controllers.erase(id) == 0) return;
    pads.sticks.erase(id);
    WatchOpenControllers(pads);
}

std::optional<PadCommand> CommandOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadCommand::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadCommand::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_A:
        return PadCommand::Turn;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case SDL_CONTROLLER_BUTTON_B:
        return PadCommand::Drop;
    case SDL_CONTROLLER_BUTTON_START:
        return PadCommand::Pause;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadCommand::NewGame;
    default:
        return std::nullopt;
    }
}

// The stick only moves sideways: its up and down would turn or drop a figure on a sideways push
// that strays a little, and a stray drop cannot be taken back.
void MoveStick(Gamepads& pads, SDL_JoystickID id, Sint16 value, Form* focused) {
    int& side = pads.sticks[id];
    int now = value <= -kStickPushed ? -1 : value >= kStickPushed ? 1 : side;
    if (value > -kStickLetGo && value < kStickLetGo) now = 0;
    if (now == side) return;
    if (side != 0) DispatchPadRelease(side < 0 ? PadCommand::Left : PadCommand::Right);
    side = now;
    if (side != 0 && focused) DispatchPadPress(*focused, side < 0 ? PadCommand::Left : PadCommand::Right);
}

// Starts SDL's controllers once a device node is there that this player may read: a controller's
// node is readable by whoever sits at the machine, a keyboard's or a mouse's normally by nobody but
// the system.
void StartControllersOnceOneCanBeRead(Gamepads& pads) {
    if (pads.started || !AnInputDeviceCanBeRead(kInputFolder)) return;
    pads.started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// The controllers may have gone since the watcher saw them stir.
void UpdateControllers() {
    if (!Pads()) return;
    Gamepads& pads = *Pads();
    pads.watcher->Woken();
    StartControllersOnceOneCanBeRead(pads);
    if (pads.started) SDL_GameControllerUpdate();
}

} // namespace

bool AnInputDeviceCanBeRead(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with("event") && !name.starts_with("js")) continue;
        if (FileDescriptor(open(it->path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)).IsOpen()) return true;
    }
    return false;
}

void StartGamepads() {
    static bool started = false;
    if (std::exchange(started, true)) return;
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    // Controllers are read through the kernel's input devices, whose nodes the watcher can wait on;
    // SDL's own USB drivers would read other nodes, unseen by it. Its udev is switched off in the
    // environment, before any thread starts (SettleEnvironment).
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    auto pads = std::make_unique<Gamepads>();
    pads->watcher = std::make_unique<Watcher>();
    StartControllersOnceOneCanBeRead(*pads);
    Pads() = std::move(pads);
}

void StopGamepads() {
    if (!Pads()) return;
    Pads()->watcher.reset();
    bool started = Pads()->started;
    Pads().reset();
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool HandleGamepadEvent(const SDL_Event& event, Form* focused) {
    if (!Pads()) return false;
    Gamepads& pads = *Pads();
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Open(pads, event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(pads, event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        if (auto command = CommandOf(event.cbutton.button); command && focused)
            DispatchPadPress(*focused, *command);
        return true;
    case SDL_CONTROLLERBUTTONUP:
        if (auto command = CommandOf(event.cbutton.button)) DispatchPadRelease(*command);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            MoveStick(pads, event.caxis.which, event.caxis.value, focused);
        return true;
    default:
        return false;
    }
}

} // namespace platform::sdl
