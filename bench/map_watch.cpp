// Measures the real game as a player meets it: time from exec to the splash and to the main window
// being mapped (median of several starts), resident memory five seconds after start, and the CPU it
// uses over 30 seconds left alone. Run under an X server (bench/startup.sh starts Xvfb). With 0 starts
// it measures the idle CPU alone, under the label given.
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds after the fork; -1 means the window was not seen mapped within the 20-second wait.
struct Start {
    double splashMs = -1;
    double mainMs = -1;
    pid_t pid = -1;
};

// The game runs with no arguments. If exec fails, the child exits with 127, and the parent,
// holding its pid, simply sees no window appear.
pid_t Launch(const std::string& exe) {
    pid_t pid = fork();
    if (pid == 0) {
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Starts the game and follows the root window's children until the main window is mapped.
Start Measure(Display* d, const std::string& exe) {
    // XSync with discard True drops events left from an earlier start, so that they are not timed
    // against this one.
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    // MapNotify carries no size, so each window's size is kept from its latest CreateNotify or
    // ConfigureNotify.
    std::map<Window, std::pair<int, int>> sizes;
    Start s;
    auto t0 = Clock::now();
    s.pid = Launch(exe);
    int fd = ConnectionNumber(d);
    while (s.mainMs < 0) {
        double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (elapsed > 20000) break;
        // With nothing queued, this waits at most 20 ms on the connection's socket, so the
        // 20-second limit is checked again at least that often.
        if (!XPending(d)) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval tv{0, 20000};
            select(fd + 1, &set, nullptr, nullptr, &tv);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        double at = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (e.type == CreateNotify)
            sizes[e.xcreatewindow.window] = {e.xcreatewindow.width, e.xcreatewindow.height};
        if (e.type == ConfigureNotify) sizes[e.xconfigure.window] = {e.xconfigure.width, e.xconfigure.height};
        if (e.type == MapNotify) {
            auto size = sizes[e.xmap.window];
            // A 340 × 215 window is taken for the splash, and only its first mapping counts. An
            // 800 × 600 window ends the loop.
            if (size == std::pair{340, 215} && s.splashMs < 0) s.splashMs = at;
            if (size == std::pair{800, 600}) s.mainMs = at;
        }
    }
    // Stops listening, so that no events queue up between starts.
    XSelectInput(d, DefaultRootWindow(d), NoEventMask);
    return s;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    // Reaping the child means the next start does not overlap this one.
    waitpid(pid, nullptr, 0);
}

// For an even count, this takes the upper middle: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 3. The
// -1 of a timed-out start sorts first.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

long RssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces, so parsing starts two characters past the
    // last ')', at field 3. Fields 14 and 15 are user and system time in clock ticks.
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <brixelle executable> [runs] [idle seconds] [idle label]\n", argv[0]);
        return 2;
    }
    std::string exe = argv[1];
    int runs = argc > 2 ? std::stoi(argv[2]) : 10;
    int idle = argc > 3 ? std::stoi(argv[3]) : 30;
    std::string label = argc > 4 ? std::string(" (") + argv[4] + ")" : "";
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    std::vector<double> splash, main;
    for (int i = 0; i < runs; ++i) {
        Start s = Measure(d, exe);
        splash.push_back(s.splashMs);
        main.push_back(s.mainMs);
        Stop(s.pid);
    }
    if (runs > 0) {
        std::printf("exec to splash mapped:      %7.1f ms (median of %d)\n", Median(splash), runs);
        std::printf("exec to main window mapped: %7.1f ms (median of %d)\n", Median(main), runs);
    }

    // One more start, kept running, for the memory and idle figures. With 0 runs, only the idle
    // CPU is printed.
    Start s = Measure(d, exe);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    if (runs > 0)
        std::printf("resident memory after 5 s:  %7.1f MiB\n", static_cast<double>(RssKiB(s.pid)) / 1024.0);
    double before = CpuSeconds(s.pid);
    std::this_thread::sleep_for(std::chrono::seconds(idle));
    double used = CpuSeconds(s.pid) - before;
    // For example, 0.3 s of CPU over 30 s idle prints 1 % of a core.
    std::printf("CPU while idle for %d s%s: %7.3f %% of a core\n", idle, label.c_str(), 100.0 * used / idle);
    Stop(s.pid);
    XCloseDisplay(d);
    return 0;
}
