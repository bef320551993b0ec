// Xvfb, the game process and the X calls the end-to-end tests need.
#include "tests/e2e/x_session.h"

#include "platform/files.h"
#include "platform/picture.h"

#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Every polling loop in this file sleeps through this helper.
void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Windows come and go while the tests look at them (the splash closes as the main window maps): a
// request about a window that has just gone fails, and the failed call's result says so.
int IgnoreVanishedWindows(Display*, XErrorEvent*) {
    // Returning 0 lets Xlib carry on. It is installed for the whole connection, replacing Xlib's
    // default handler, which would print the error and end the harness.
    return 0;
}

// A child starts as a program started from a desktop does: every signal at its default and none
// blocked. The harness itself may have been started with some ignored (a background job of a script
// starts with SIGINT and SIGQUIT ignored), and an ignored signal stays ignored across exec.
void ResetSignals() {
    // Numbers run from 1 to NSIG - 1. signal() refuses SIGKILL and SIGSTOP, which keep their
    // default anyway.
    for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
    // The blocked-signal mask also survives exec, so it is emptied as well as the handlers reset.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

void Run(const std::string& command) {
    // Any nonzero status throws, including a shell that cannot find xdotool or a command killed by
    // a signal. A failed input step therefore stops the test instead of passing unnoticed.
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

} // namespace

// Starts a private Xvfb with one screen of that size at 24 bits, for example "2880x1800x24". It
// learns the display number through a pipe and connects to it.
XSession::XSession(int width, int height) {
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    int fds[2];
    // The write end goes to Xvfb by number. It stays open across exec because pipe() sets no
    // close-on-exec flag.
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    server_ = fork();
    if (server_ == 0) {
        close(fds[0]);
        // Xvfb's own messages go to /dev/null, so they cannot mix into the test output.
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // The server must not outlive a test that dies, or it would hold the test's output open.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        std::string fd = std::to_string(fds[1]);
        // -displayfd has Xvfb choose a free display number and write it, ending in a newline, to
        // that descriptor once it accepts clients. -nolisten tcp keeps it to local sockets.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // _exit rather than exit, so a failed exec runs none of the forked harness's atexit
        // handlers.
        _exit(127);
    }
    // The parent's copy of the write end must close here. Otherwise, if Xvfb died before writing,
    // the read loop below would block instead of seeing end of file.
    close(fds[1]);
    // The number is read byte by byte up to the newline: "1\n" gives display ":1".
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // Empty means end of file came first: Xvfb failed to start or exited before accepting clients.
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    std::string name = ":" + number;
    // Set in the harness's own environment, so every program started later reaches this server,
    // such as the game, xdotool and openbox.
    setenv("DISPLAY", name.c_str(), 1);
    display_ = XOpenDisplay(name.c_str());
    if (!display_) throw std::runtime_error("cannot open " + name);
    XSetErrorHandler(IgnoreVanishedWindows);
}

// The connection closes before the server is stopped. waitpid reaps Xvfb so no zombie remains.
XSession::~XSession() {
    if (display_) XCloseDisplay(display_);
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

int XSession::ScreenWidth() const {
    return DisplayWidth(display_, DefaultScreen(display_));
}
int XSession::ScreenHeight() const {
    return DisplayHeight(display_, DefaultScreen(display_));
}

// Only viewable direct children of the root are returned. Windows reparented into a window
// manager's frames are not among them.
std::vector<Window> XSession::TopLevelWindows() {
    std::vector<Window> mapped;
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return mapped;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable)
            mapped.push_back(children[i]);
    }
    if (children) XFree(children);
    return mapped;
}

// Polls every 10 ms for a viewable top-level of exactly that size, other than besides, that
// already shows a drawing. Returns 0 when the polls run out.
Window XSession::WaitForWindow(int width, int height, int timeoutMs, Window besides) {
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        for (Window w : TopLevelWindows()) {
            XWindowAttributes a;
            if (w != besides && XGetWindowAttributes(display_, w, &a) && a.width == width &&
                a.height == height && Drawn(w))
                return w;
        }
        Sleep(10);
    }
    return 0;
}

Window XSession::WaitForTitled(const std::string& title, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        for (Window w : TopLevelWindows()) {
            // The title may be stored as UTF-8, which XFetchName does not hand out.
            XTextProperty name{};
            // The whole property is compared byte for byte over nitems bytes, so the title must
            // match exactly with nothing trailing.
            bool match = XGetWMName(display_, w, &name) && name.value &&
                         title == std::string(reinterpret_cast<char*>(name.value), name.nitems);
            if (name.value) XFree(name.value);
            if (match) return w;
        }
        Sleep(10);
    }
    return 0;
}

// True only while w is a viewable child of the root; an unmapped or destroyed window gives false.
bool XSession::Mapped(Window w) {
    for (Window mapped : TopLevelWindows())
        if (mapped == w) return true;
    return false;
}

void XSession::Move(Window w, int x, int y) {
    XMoveWindow(display_, w, x, y);
    // Flushing and waiting here means the move has reached the server before the caller's next
    // screenshot or position query.
    XSync(display_, False);
}

// The harness's own connection closes first, so the kill raises no X error in the harness. SIGKILL
// gives the server no clean shutdown. Setting server_ to -1 keeps the destructor from signalling
// or reaping it again.
void XSession::KillServer() {
    XCloseDisplay(display_);
    display_ = nullptr;
    kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
    server_ = -1;
}

// A window counts as shown once its middle row holds anything but black: before the game's first
// drawing reaches it, input sent to it may be lost.
bool XSession::Drawn(Window w) {
    // Only the middle row is scanned, so a window that is black across that row counts as not
    // drawn.
    platform::Canvas shot = Screenshot(w);
    for (int x = 0; x < shot.Width(); ++x)
        if (shot.Pixel(x, shot.Height() / 2) != 0) return true;
    return false;
}

void XSession::Position(Window w, int& x, int& y) {
    Window child;
    // Translating the window's (0, 0) into root coordinates gives its corner on screen, even
    // inside a window manager's frame.
    XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
}

platform::Canvas XSession::Screenshot(Window w) {
    XWindowAttributes a;
    XGetWindowAttributes(display_, w, &a);
    XImage* image = XGetImage(display_, w, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    platform::Canvas shot(a.width, a.height);
    if (!image) return shot;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            shot.SetPixel(x, y, static_cast<platform::Color>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return shot;
}

void XSession::Click(int x, int y) {
    // Screen coordinates, not window ones. --sync waits for the pointer to arrive before the
    // click.
    Run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

void XSession::Key(Window w, const std::string& keys) {
    // keys reaches the shell as written, so "n Down Down" presses three keys in turn.
    Run("xdotool windowfocus --sync " + std::to_string(w) + " key " + keys);
}

platform::PictureRef Shipped(const std::string& name) {
    // The folder is set on every call, so the lookup always reads from the source tree's assets.
    platform::SetPictureFolder(std::filesystem::path(BRX_SOURCE_DIR) / "assets" / "pictures");
    return platform::LoadPicture(name);
}

void Wait(int ms) {
    Sleep(ms);
}

// Counts the picture's pixels that differ from shot when the picture's corner is placed at (x, y)
// in shot. 0 means an exact match.
int Differences(const platform::Canvas& shot, const platform::Canvas& picture, int x, int y) {
    int count = 0;
    for (int py = 0; py < picture.Height(); ++py)
        for (int px = 0; px < picture.Width(); ++px)
            count += shot.Pixel(x + px, y + py) != picture.Pixel(px, py);
    return count;
}

FreshProgramFolder::FreshProgramFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / ("brx-e2e-" + std::to_string(getpid()) + "-" + name)) {
    const auto& folder = path_;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(BRX_GAME_DIR)) {
        // The high scores and settings are left out, so a test starts as a first start unless it
        // writes settings itself.
        if (entry.path().filename() == "topten" || entry.path().filename() == "brx.ini") continue;
        std::filesystem::copy(entry.path(), folder / entry.path().filename(),
                              std::filesystem::copy_options::recursive);
    }
}

void FreshProgramFolder::WriteSettings(const std::string& line) const {
    std::ofstream(path_ / "brx.ini", std::ios::binary) << line;
}

void FreshProgramFolder::Remove(const std::string& name) const {
    std::filesystem::remove_all(path_ / name);
}

FreshProgramFolder::~FreshProgramFolder() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

GameProcess::GameProcess(const std::filesystem::path& programFolder)
    : GameProcess(programFolder / "brixelle", programFolder / "stderr.txt") {}

GameProcess::GameProcess(const std::filesystem::path& executable, const std::filesystem::path& errFile)
    : errFile_(errFile) {
    pid_ = fork();
    if (pid_ == 0) {
        // stderr goes to a truncated file, so StandardError holds only this run's output.
        int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        // If the harness dies, the game is killed too, instead of lingering.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        ResetSignals();
        std::string exe = executable.string();
        // No arguments, and the inherited environment, so variables set by the tests reach the
        // game.
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

GameProcess::~GameProcess() {
    // WaitExit(0) reaps a game that has already ended. One still running is killed and then
    // reaped.
    if (pid_ > 0 && WaitExit(0) == -1) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

int GameProcess::WaitExit(int timeoutMs) {
    for (int waited = 0;; waited += 10) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            // A game killed by a signal gives 128 plus its number, so SIGKILL gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // With a timeout of 0 the process is checked once, with no sleep.
        if (waited >= timeoutMs) return -1;
        Sleep(10);
    }
}

void GameProcess::Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
}

std::string GameProcess::StandardError() const {
    std::ifstream in(errFile_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

GameWindowTest::GameWindowTest() : GameWindowTest(1280, 1024) {}

GameWindowTest::GameWindowTest(int screenWidth, int screenHeight)
    : x(screenWidth, screenHeight), folder(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

void GameWindowTest::StartGame(const std::string& settings) {
    // An empty string leaves the folder without brx.ini.
    if (!settings.empty()) folder.WriteSettings(settings);
    game = std::make_unique<GameProcess>(folder.path());
    window = x.WaitForWindow(800, 600, 20000);
    ASSERT_NE(window, 0u) << game->StandardError();
}

void GameWindowTest::ClickAt(int wx, int wy) {
    int left = 0, top = 0;
    // The window's position is read at each click, so a window moved in between is still hit where
    // intended.
    x.Position(window, left, top);
    x.Click(left + wx, top + wy);
}

bool GameWindowTest::WaitForScreen(int timeoutMs, const std::function<bool(const platform::Canvas&)>& holds) {
    return WaitUntil(timeoutMs, [&] { return holds(Shot()); });
}

// holds is tried before the deadline is checked, so a timeout of 0 still tries it once. Retries
// come every 20 ms.
bool WaitUntil(int timeoutMs, const std::function<bool()>& holds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (holds()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Sleep(20);
    }
}

double Shown(const platform::Canvas& shot, const platform::Canvas& picture, int x, int y) {
    double area = picture.Width() * picture.Height();
    // The share of matching pixels: 10 differences in a 100 × 10 picture give 0.99.
    return (area - Differences(shot, picture, x, y)) / area;
}

bool WaitForDialog(XSession& x, Window w, const std::string& picture, int timeoutMs) {
    auto shipped = Shipped(picture);
    // Only the top 30 rows of the shipped dialog picture are compared, at kDialogLeft and
    // kDialogTop. A 90% match is enough.
    platform::Canvas title(shipped->Width(), 30);
    title.DrawPicture(*shipped, 0, 0);
    return WaitUntil(timeoutMs, [&] { return Shown(x.Screenshot(w), title, kDialogLeft, kDialogTop) > 0.9; });
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The harness that drives the game is not itself checked for leaks: at its exit LeakSanitizer's
// thread-stopping tracer now and then crashed (signal 11) after every test had passed. The game
// processes it starts keep their own leak check.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the sanitizer runtime looks for.
extern "C" int __lsan_is_turned_off() {
    // A nonzero return tells LeakSanitizer to skip this process's leak check.
    return 1;
}
