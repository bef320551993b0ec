// The keys beyond the letters on the real game, a letter key of a Russian layout acting by its place,
// and a running game pausing when the window is minimised or another program takes the keyboard.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/picture.h"
#include "tests/e2e/x_session.h"

namespace {

// The PAUSE plaque and the help window's page, where they stand on the main window.
constexpr int kPlaqueX = 16, kPlaqueY = 47 + 426;
constexpr int kHelpX = 285 + 13, kHelpY = 145 + 10;

void RunCommand(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A window manager on the test's X server, for as long as the object lives.
class WindowManager {
  public:
    WindowManager() {
        pid_ = fork();
        if (pid_ == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowManager() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

  private:
    pid_t pid_ = -1;
};

class KeysE2E : public GameWindowTest {
  protected:
    bool PauseShown(const platform::Canvas& s) { return Differences(s, *pause, kPlaqueX, kPlaqueY) == 0; }
    bool HelpShown(const platform::Canvas& s) { return Shown(s, *help, kHelpX, kHelpY) > 0.95; }
    bool TopTenShown(const platform::Canvas& s) { return Shown(s, *topten, kDialogLeft, kDialogTop) > 0.5; }
    // Play goes on: PAUSE is not shown and the board moves.
    bool Playing() {
        platform::Canvas before = Shot();
        return !PauseShown(before) &&
               WaitForScreen(5000, [&](const platform::Canvas& s) { return BoardChanges(before, s) > 0; });
    }
    // Paused, and nothing moves for longer than a fall step of level 0.
    bool StaysPaused() {
        if (!WaitForScreen(5000, [&](const platform::Canvas& s) { return PauseShown(s); })) return false;
        platform::Canvas paused = Shot();
        Wait(1000);
        return BoardChanges(paused, Shot()) == 0;
    }
    static int BoardChanges(const platform::Canvas& a, const platform::Canvas& b) {
        int changed = 0;
        for (int y = 29; y < 588; ++y)
            for (int x = 206; x < 730; ++x) changed += a.Pixel(x, y) != b.Pixel(x, y);
        return changed;
    }

    platform::PictureRef pause = Shipped("pause.png");
    platform::PictureRef help = Shipped("help.jpg");
    platform::PictureRef topten = Shipped("topten.jpg");
};

TEST_F(KeysE2E, EachNewKeyDoesItsCommandInPlayAndInAWindow) {
    ASSERT_NO_FATAL_FAILURE(StartGame("1,0,0,0,1,1\r\n"));
    struct Step {
        const char* keys;
        const char* what;
        std::function<bool(const platform::Canvas&)> then;
    };
    auto pauseShown = [&](const platform::Canvas& s) { return PauseShown(s); };
    auto running = [&](const platform::Canvas& s) {
        return !PauseShown(s) && !HelpShown(s) && !TopTenShown(s);
    };
    const Step steps[] = {
        {"F2", "a new game from F2", [&](const platform::Canvas& s) { return !PauseShown(s) && Playing(); }},
        {"Pause", "the Pause key pauses", pauseShown},
        {"Pause", "and resumes", running},
        {"Escape", "Escape pauses", pauseShown},
        {"ctrl+n", "a new game from Ctrl+N, not paused", running},
        {"F1", "F1 opens the help view",
         [&](const platform::Canvas& s) { return HelpShown(s) && PauseShown(s); }},
        {"Escape", "Escape closes it as its close mark, which resumes", running},
        {"t", "the top ten", [&](const platform::Canvas& s) { return TopTenShown(s); }},
        {"Escape", "Escape closes it too", running},
    };
    for (const Step& step : steps) {
        Key(step.keys);
        ASSERT_TRUE(WaitForScreen(5000, step.then)) << step.what;
    }
    EXPECT_TRUE(Playing());
    Key("ctrl+q");
    EXPECT_EQ(game->WaitExit(5000), 0) << "Ctrl+Q ends the game";
}

// With a Russian layout the letter keys type Cyrillic: the commands go by the keys' places.
TEST_F(KeysE2E, ARussianLayoutsLetterKeysActByTheirPlace) {
    RunCommand("setxkbmap ru");
    ASSERT_EQ(XkbKeycodeToKeysym(x.display(), 33, 0, 0), static_cast<KeySym>(XK_Cyrillic_ze))
        << "the P key types a Cyrillic letter";
    ASSERT_NO_FATAL_FAILURE(StartGame("1,0,0,0,1,1\r\n"));
    struct Step {
        const char* keys;
        const char* what;
        bool paused;
    };
    // X key codes: 57 is the N key's place, 33 the P key's.
    for (Step step : {Step{"57", "N starts a game", false}, Step{"33", "P pauses", true},
                      Step{"shift+33", "Shift+P resumes", false}, Step{"33", "P pauses again", true}}) {
        Key(step.keys);
        if (step.paused)
            EXPECT_TRUE(StaysPaused()) << step.what;
        else
            EXPECT_TRUE(Playing()) << step.what;
    }
}

TEST_F(KeysE2E, AnotherProgramTakingTheKeyboardPausesAndGivingItBackDoesNotResume) {
    ASSERT_NO_FATAL_FAILURE(StartGame("1,0,0,0,1,1\r\n"));
    Key("n");
    ASSERT_TRUE(Playing());
    // The test itself is the other program: a window of its own takes the keyboard.
    Display* d = x.display();
    Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 100, 100, 0, 0, 0);
    XMapWindow(d, other);
    XSync(d, False);
    RunCommand("xdotool windowfocus --sync " + std::to_string(other));
    EXPECT_TRUE(StaysPaused());
    RunCommand("xdotool windowfocus --sync " + std::to_string(window));
    EXPECT_TRUE(StaysPaused()) << "coming back does not resume";
    Key("p");
    EXPECT_TRUE(Playing()) << "P does";
}

TEST_F(KeysE2E, MinimisingThroughTheWindowManagerPausesAndRestoringDoesNotResume) {
    ASSERT_NO_FATAL_FAILURE(StartGame("1,0,0,0,1,1\r\n"));
    WindowManager manager;
    // The manager has taken the window in hand once it has put it into a frame of its own.
    ASSERT_TRUE(WaitUntil(10000, [&] {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x.display(), window, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        return parent != root;
    }));
    Key("n");
    ASSERT_TRUE(Playing());
    RunCommand("xdotool windowminimize --sync " + std::to_string(window));
    RunCommand("xdotool windowactivate --sync " + std::to_string(window));
    EXPECT_TRUE(StaysPaused()) << "paused while minimised, and restoring does not resume";
    Key("p");
    EXPECT_TRUE(Playing());
}

} // namespace
