// Measures the real game as a player meets it, beside the least SDL program that maps an 800 × 600
// window (backend/sdl/minimal_window.cpp), under an X server of its own (bench/startup.sh starts Xvfb).
// Start-up: exec to the splash mapped, to the main window mapped and to its first paint, the game and
// the floor program started in turn so that both meet the same machine load. Then, in one game
// process: memory after five seconds, and the CPU and wake-ups per second of the whole process while
// idle, paused, with the mouse moving over the still board, and playing; the pixels it sends for keys
// it has no use for; in a second process, the mouse moving over the groups of the clicks puzzle; and,
// each in a process of its own, the CPU and memory with the music off, on with the shipped tracks and
// on with a track the player replaced.
// Usage: brx_process_bench <brixelle> <floor program>; RUNS (starts, default 10) and SECONDS (length
// of each measured stretch, default 30) come from the environment.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Display* d = nullptr;
int damageEvent = 0;

// A window (and its damage record) goes when its program ends; forgetting it then is no error.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

double Since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

pid_t Launch(const std::string& exe) {
    pid_t pid = fork();
    if (pid == 0) {
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Waits up to `ms` for the next X event; false when none came.
bool NextEvent(XEvent& e, int ms) {
    if (!XPending(d)) {
        int fd = ConnectionNumber(d);
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{ms / 1000, (ms % 1000) * 1000};
        if (select(fd + 1, &set, nullptr, nullptr, &tv) <= 0 && !XPending(d)) return false;
    }
    XNextEvent(d, &e);
    return true;
}

struct Start {
    double splashMs = -1;
    double mappedMs = -1;
    double paintedMs = -1;
    pid_t pid = -1;
    Window main = 0;
};

// Starts a program and follows the root window's children until its 800 × 600 window is mapped and
// first drawn on (the damage extension reports the drawing).
Start Measure(const std::string& exe) {
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    std::map<Window, std::pair<int, int>> sizes;
    std::map<Window, Damage> damages;
    Start s;
    auto t0 = Clock::now();
    s.pid = Launch(exe);
    while (s.paintedMs < 0 && Since(t0) < 20000) {
        XEvent e;
        if (!NextEvent(e, 20)) continue;
        double at = Since(t0);
        if (e.type == CreateNotify) {
            sizes[e.xcreatewindow.window] = {e.xcreatewindow.width, e.xcreatewindow.height};
            damages[e.xcreatewindow.window] = XDamageCreate(d, e.xcreatewindow.window, XDamageReportNonEmpty);
        }
        if (e.type == ConfigureNotify) sizes[e.xconfigure.window] = {e.xconfigure.width, e.xconfigure.height};
        if (e.type == MapNotify) {
            auto size = sizes[e.xmap.window];
            if (size == std::pair{340, 215} && s.splashMs < 0) s.splashMs = at;
            if (size == std::pair{800, 600} && s.mappedMs < 0) {
                s.mappedMs = at;
                s.main = e.xmap.window;
            }
        }
        if (e.type == damageEvent) {
            auto& notify = reinterpret_cast<XDamageNotifyEvent&>(e);
            XDamageSubtract(d, notify.damage, None, None);
            if (notify.drawable == s.main && s.mappedMs >= 0) s.paintedMs = at;
        }
    }
    for (auto& [window, damage] : damages) XDamageDestroy(d, damage);
    XSelectInput(d, DefaultRootWindow(d), NoEventMask);
    XSync(d, True);
    return s;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// KiB summed over the named fields ("Rss:") of the process's memory summary.
long RollupKiB(pid_t pid, std::initializer_list<std::string_view> fields) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    long kib = 0;
    while (std::getline(rollup, line))
        for (std::string_view field : fields)
            if (line.rfind(field, 0) == 0) kib += std::stol(line.substr(field.size()));
    return kib;
}

// KiB of the process's resident, proportional and unique set. The unique set (the pages no other
// process maps) is what the game alone costs, and the memory figure to hold it to: the other two count
// shared libraries, in full or in part, that on a desktop other programs map as well.
struct MemoryKiB {
    long rss = 0;
    long pss = 0;
    long uss = 0;
};

MemoryKiB Memory(pid_t pid) {
    return {RollupKiB(pid, {"Rss:"}), RollupKiB(pid, {"Pss:"}),
            RollupKiB(pid, {"Private_Clean:", "Private_Dirty:"})};
}

void PrintMemory(const char* what, const MemoryKiB& m) {
    std::printf("%s RSS %5.1f  PSS %5.1f  USS %5.1f MiB", what, m.rss / 1024.0, m.pss / 1024.0,
                m.uss / 1024.0);
}

// CPU nanoseconds and times scheduled in, summed over the process's threads.
struct Usage {
    double cpuNs = 0;
    double wakeups = 0;
};

Usage UsageOf(pid_t pid) {
    Usage u;
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& entry : std::filesystem::directory_iterator(tasks)) {
        std::ifstream stat(entry.path() / "schedstat");
        double cpu = 0, waited = 0, slices = 0;
        if (stat >> cpu >> waited >> slices) {
            u.cpuNs += cpu;
            u.wakeups += slices;
        }
    }
    return u;
}

struct Stretch {
    double cpuPercent = 0;
    double wakeupsPerSecond = 0;
    double seconds = 0;
};

// Measures the process over `seconds`, running `during` (if any) in the meantime.
Stretch Observe(pid_t pid, int seconds, const std::function<void(Clock::time_point end)>& during = {}) {
    Usage before = UsageOf(pid);
    auto t0 = Clock::now();
    auto end = t0 + std::chrono::seconds(seconds);
    if (during) during(end);
    std::this_thread::sleep_until(end);
    Usage after = UsageOf(pid);
    double s = Since(t0) / 1000.0;
    return Stretch{100.0 * (after.cpuNs - before.cpuNs) / 1e9 / s, (after.wakeups - before.wakeups) / s, s};
}

void Keys(Window w, const std::string& keys) {
    std::string command = "xdotool windowfocus --sync " + std::to_string(w) + " key --delay 20 " + keys;
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "xdotool failed: %s\n", command.c_str());
}

// Pixels reported damaged over the next `ms`.
long DamagedPixels(int ms) {
    long pixels = 0;
    auto t0 = Clock::now();
    while (Since(t0) < ms) {
        XEvent e;
        if (!NextEvent(e, 10)) continue;
        if (e.type != damageEvent) continue;
        auto& notify = reinterpret_cast<XDamageNotifyEvent&>(e);
        pixels += static_cast<long>(notify.area.width) * notify.area.height;
    }
    return pixels;
}

// Pixels drawn on the window while `action` runs and for a quarter of a second after it.
long PixelsSent(Window w, const std::function<void()>& action) {
    Damage damage = XDamageCreate(d, w, XDamageReportRawRectangles);
    XSync(d, False);
    // A new damage record reports the whole window once: that is not the program's drawing.
    DamagedPixels(100);
    action();
    long pixels = DamagedPixels(250);
    XDamageDestroy(d, damage);
    return pixels;
}

void WriteSettings(const std::string& exe, const std::string& line) {
    std::ofstream(std::filesystem::path(exe).parent_path() / "brx.ini", std::ios::binary) << line << "\r\n";
}

void Print(const char* what, const Stretch& s) {
    std::printf("%-44s %8.4f %% of a core  %7.2f wake-ups/s\n", what, s.cpuPercent, s.wakeupsPerSecond);
}

// The clicks-only puzzle on six colours, music and sound off: the pointer still over the board, then
// 100 moves a second between cells three columns apart, so that nearly every move outlines another
// group (or takes the outline away). The still figure is taken off the moving one.
void MeasureClicksPointer(const std::string& game, int seconds) {
    WriteSettings(game, "2,0,3,0,1,1");
    Start g = Measure(game);
    Keys(g.main, "n");
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(d, g.main, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x + 400, y + 300);
    XFlush(d);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Stretch still = Observe(g.pid, seconds);
    Print("clicks puzzle, the pointer resting on it", still);
    long moves = 0;
    Stretch moving = Observe(g.pid, seconds, [&](Clock::time_point end) {
        for (auto next = Clock::now(); next < end; next += std::chrono::milliseconds(10), ++moves) {
            XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x + 380 + 105 * (moves % 2),
                         y + 300 + 20 * (moves % 7));
            XFlush(d);
            std::this_thread::sleep_until(next);
        }
    });
    Print("clicks puzzle, the mouse moving over groups", moving);
    double perMove = (moving.cpuPercent - still.cpuPercent) / 100.0 * moving.seconds * 1000.0 / moves;
    std::printf("  CPU per motion event: %.4f ms (%ld events, the still figure taken off)\n", perMove, moves);
    Stop(g.pid);
}

int EnvOr(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// One music setting in a game process of its own, sound off: its memory after five seconds, then its
// CPU while idle.
void MeasureMusicSetting(const std::string& game, const char* what, const char* settings, int seconds) {
    WriteSettings(game, settings);
    Start s = Measure(game);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    MemoryKiB memory = Memory(s.pid);
    Stretch idle = Observe(s.pid, seconds);
    Stop(s.pid);
    std::printf("  %-34s %8.4f %% of a core ", what, idle.cpuPercent);
    PrintMemory("", memory);
    std::printf("\n");
}

// Music off, on with the shipped tracks, and on with brx0.mid replaced by a piece of the player's
// own (the other track's piece, under its name), which has no rendering made from it.
void MeasureMusic(const std::string& game, int seconds) {
    std::filesystem::path folder = std::filesystem::path(game).parent_path();
    std::printf(
        "music, each in a game process of its own with sound off (memory after 5 s, the target its USS; "
        "CPU over %d s):\n",
        seconds);
    MeasureMusicSetting(game, "music off", "0,0,0,0,1,1", seconds);
    MeasureMusicSetting(game, "music on, the shipped tracks", "0,0,0,0,-1,1", seconds);
    std::filesystem::rename(folder / "brx0.mid", folder / "brx0.mid.shipped");
    std::filesystem::copy_file(folder / "brx1.mid", folder / "brx0.mid");
    MeasureMusicSetting(game, "music on, brx0.mid replaced", "0,0,0,0,-1,1", seconds);
    std::filesystem::rename(folder / "brx0.mid.shipped", folder / "brx0.mid");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <brixelle executable> <floor program>\n", argv[0]);
        return 2;
    }
    std::string game = argv[1], floor = argv[2];
    int runs = EnvOr("RUNS", 10), seconds = EnvOr("SECONDS", 30);
    d = XOpenDisplay(nullptr);
    int damageError = 0;
    if (!d || !XDamageQueryExtension(d, &damageEvent, &damageError)) {
        std::fprintf(stderr, "no X display with the damage extension\n");
        return 1;
    }
    damageEvent += XDamageNotify;
    XSetErrorHandler(IgnoreXError);

    // Music and sound off, falling play only, start level 9: the settings every stretch below uses.
    WriteSettings(game, "1,0,0,9,1,1");
    std::vector<double> splash, mapped, painted, floorMapped, floorPainted;
    // The first start after an install writes what later ones find ready (libX11's Compose cache):
    // not the start a player meets each time, so one of each program goes unmeasured.
    Stop(Measure(game).pid);
    Stop(Measure(floor).pid);
    for (int i = 0; i < runs; ++i) {
        Start g = Measure(game);
        Stop(g.pid);
        Start f = Measure(floor);
        Stop(f.pid);
        splash.push_back(g.splashMs);
        mapped.push_back(g.mappedMs);
        painted.push_back(g.paintedMs);
        floorMapped.push_back(f.mappedMs);
        floorPainted.push_back(f.paintedMs);
    }
    if (runs > 0) {
        double base = Median(floorMapped);
        std::printf("start-up, median of %d interleaved starts (ms, and ratio to the floor's map):\n", runs);
        std::printf("  floor program: window mapped %7.1f, painted %7.1f\n", base, Median(floorPainted));
        std::printf("  exec to splash mapped         %7.1f  %5.2fx\n", Median(splash), Median(splash) / base);
        std::printf("  exec to main window mapped    %7.1f  %5.2fx\n", Median(mapped), Median(mapped) / base);
        std::printf("  exec to main window painted   %7.1f  %5.2fx\n", Median(painted),
                    Median(painted) / base);
    }

    Start f = Measure(floor);
    Start g = Measure(game);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    MemoryKiB game5s = Memory(g.pid), floor5s = Memory(f.pid);
    Stop(f.pid);
    std::printf("memory after 5 s, idle with music off (the target is the game's USS):\n");
    PrintMemory("  game ", game5s);
    PrintMemory("\n  floor", floor5s);
    std::printf("\n");
    std::printf("over %d s each, the whole game process:\n", seconds);
    Print("idle, music and sound off", Observe(g.pid, seconds));

    Keys(g.main, "n");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Keys(g.main, "p");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Stretch paused = Observe(g.pid, seconds);
    Print("a paused game", paused);

    // 100 pointer moves a second across the paused board, between two points a tile apart.
    long moves = 0;
    Stretch moving = Observe(g.pid, seconds, [&](Clock::time_point end) {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(d, g.main, DefaultRootWindow(d), 0, 0, &x, &y, &child);
        for (auto next = Clock::now(); next < end; next += std::chrono::milliseconds(10), ++moves) {
            XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x + 200 + 36 * (moves % 2), y + 300);
            XFlush(d);
            std::this_thread::sleep_until(next);
        }
    });
    Print("mouse moving over the still board", moving);
    double perMove = (moving.cpuPercent - paused.cpuPercent) / 100.0 * moving.seconds * 1000.0 / moves;
    std::printf("  CPU per motion event: %.4f ms (%ld events, the paused figure taken off)\n", perMove,
                moves);
    std::string fiftyKeys;
    for (int i = 0; i < 50; ++i) fiftyKeys += " q";
    std::printf("pixels sent for 50 presses of a key the game has no use for: %ld\n",
                PixelsSent(g.main, [&] { Keys(g.main, fiftyKeys); }));

    // Play: resumed, with a new game every 5 s so that the board never fills up.
    Keys(g.main, "p");
    Print("playing level 9, six figures", Observe(g.pid, seconds, [&](Clock::time_point end) {
              for (auto next = Clock::now() + std::chrono::seconds(5); next < end;
                   next += std::chrono::seconds(5)) {
                  std::this_thread::sleep_until(next);
                  Keys(g.main, "n");
              }
          }));
    Stop(g.pid);
    MeasureClicksPointer(game, seconds);

    MeasureMusic(game, seconds);
    XCloseDisplay(d);
    return 0;
}
