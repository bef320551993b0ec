// A private X server (Xvfb) for end-to-end tests of the real game: start the game in a program
// folder of the test's own, find its windows, read their pixels, and drive mouse and keys.
#pragma once

// GoogleTest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/canvas.h"

class XSession {
  public:
    explicit XSession(int width = 1280, int height = 1024);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    Display* display() const { return display_; }
    int ScreenWidth() const;
    int ScreenHeight() const;

    // A mapped and drawn top-level window of that size other than `besides`, or 0 after the timeout.
    Window WaitForWindow(int width, int height, int timeoutMs, Window besides = 0);
    // A mapped top-level window with that title, or 0 after the timeout.
    Window WaitForTitled(const std::string& title, int timeoutMs);
    // True while the window is there and mapped.
    bool Mapped(Window w);
    void Move(Window w, int x, int y);
    // Ends the X server the hard way, as a lost connection looks to its clients.
    void KillServer();
    // The window's position on the screen.
    void Position(Window w, int& x, int& y);
    platform::Canvas Screenshot(Window w);

    // Mouse and keys through xdotool, at screen coordinates.
    void Click(int x, int y);
    void Key(Window w, const std::string& keys);

  private:
    bool Drawn(Window w);
    std::vector<Window> TopLevelWindows();

    pid_t server_ = -1;
    Display* display_ = nullptr;
};

// A picture as the game ships it, to compare with what the screen shows.
platform::PictureRef Shipped(const std::string& name);
void Wait(int ms);

// Pixels of the screen area under a picture drawn at (x, y) that differ from the picture.
int Differences(const platform::Canvas& shot, const platform::Canvas& picture, int x, int y);

// The game's program folder copied to a fresh folder, so each test starts from a clean install;
// removed again when the test ends.
class FreshProgramFolder {
  public:
    explicit FreshProgramFolder(const std::string& name);
    ~FreshProgramFolder();
    FreshProgramFolder(const FreshProgramFolder&) = delete;
    FreshProgramFolder& operator=(const FreshProgramFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

    // Writes brx.ini: the program then starts as one that has saved its settings.
    void WriteSettings(const std::string& line) const;
    // Takes one of the copied files away, or puts something else in its place.
    void Remove(const std::string& name) const;

  private:
    std::filesystem::path path_;
};

class GameProcess {
  public:
    explicit GameProcess(const std::filesystem::path& programFolder);
    // An executable elsewhere, such as an installed one; its standard error goes to errFile.
    GameProcess(const std::filesystem::path& executable, const std::filesystem::path& errFile);
    ~GameProcess();
    // The exit status, or -1 when the game is still running after the timeout.
    int WaitExit(int timeoutMs);
    std::string StandardError() const;
    void Signal(int signal) const;
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    std::filesystem::path errFile_;
};

// The fixture of every end-to-end test: a private X server and a fresh program folder named after the
// test. Write into folder (files, settings) and set the environment first, then StartGame; the test
// then drives the game's main window in window pixels and waits on what the screen shows.
class GameWindowTest : public ::testing::Test {
  protected:
    GameWindowTest();
    // On a private X screen of that size.
    GameWindowTest(int screenWidth, int screenHeight);

    // Starts the game; settings is the brx.ini line, empty for a first start without the file. Fails
    // the test when no main window is mapped and drawn (wrap it in ASSERT_NO_FATAL_FAILURE).
    void StartGame(const std::string& settings);
    platform::Canvas Shot() { return x.Screenshot(window); }
    void Key(const std::string& keys) { x.Key(window, keys); }
    // A left click at (wx, wy) of the main window.
    void ClickAt(int wx, int wy);
    // Polls the screen until the condition holds; false when it did not within the timeout.
    bool WaitForScreen(int timeoutMs, const std::function<bool(const platform::Canvas&)>& holds);

    XSession x;
    FreshProgramFolder folder;
    std::unique_ptr<GameProcess> game;
    Window window = 0;
};

// Polls until the condition holds; false when it did not within the timeout.
bool WaitUntil(int timeoutMs, const std::function<bool()>& holds);

// The share of a picture's pixels, drawn at (x, y), that the screen shows unchanged (0..1).
double Shown(const platform::Canvas& shot, const platform::Canvas& picture, int x, int y);

// The whole contents of a file; empty when it cannot be read.
std::string FileText(const std::filesystem::path& path);

// Where the dialog windows stand on the main window.
constexpr int kDialogLeft = 271, kDialogTop = 124;

// Polls window w until the dialog drawn from the shipped picture shows its title strip; false when it
// did not within the timeout.
bool WaitForDialog(XSession& x, Window w, const std::string& picture, int timeoutMs);
