// The real game in a real window: start-up in a fresh folder, the main window's first pixels and its
// pixels, the pointer's cost, Exit, and the Compose table a player's later starts find ready.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/picture.h"
#include "tests/e2e/x_session.h"

namespace {

class MainWindowE2E : public GameWindowTest {};

// How often the process's threads have been scheduled in so far, all of them together.
long TimesScheduled(pid_t pid) {
    long total = 0;
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream stat(task.path() / "schedstat");
        long long ran = 0, waited = 0, slices = 0;
        if (stat >> ran >> waited >> slices) total += static_cast<long>(slices);
    }
    return total;
}

TEST_F(MainWindowE2E, AStartShowsTheEmptyBoardCentredAndMakesTopten) {
    // A settings file keeps the first-start Settings window off the board while it is checked.
    ASSERT_NO_FATAL_FAILURE(StartGame("0,0,0,0,1,1\r\n"));
    int left = 0, top = 0;
    x.Position(window, left, top);
    EXPECT_EQ(left, (x.ScreenWidth() - 800) / 2);
    EXPECT_EQ(top, (x.ScreenHeight() - 600) / 2);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "topten"));

    platform::Canvas shot = Shot();
    for (int gx = 205; gx <= 730; gx += 35)
        for (int gy = 28; gy <= 588; ++gy) ASSERT_EQ(shot.Pixel(gx, gy), 0u) << gx << "," << gy;
    for (int gy = 28; gy <= 588; gy += 20)
        for (int gx = 205; gx <= 730; ++gx) ASSERT_EQ(shot.Pixel(gx, gy), 0u) << gx << "," << gy;
    EXPECT_EQ(Differences(shot, *Shipped("menubar.jpg"), 0, 0), 0);
    EXPECT_EQ(Differences(shot, *Shipped("cover.png"), 750, 78), 0);
    EXPECT_EQ(Differences(shot, *Shipped("cover.png"), 771, 78), 0);
    // The side panel shows its picture everywhere but under the score's "0".
    int panel = Differences(shot, *Shipped("sidepanel.jpg"), 0, 47);
    EXPECT_GT(panel, 50);
    EXPECT_LT(panel, 900);
    EXPECT_EQ(shot.Pixel(5, 300), Shipped("sidepanel.jpg")->Pixel(5, 253));
}

// From the splash to the main window the screen never goes blank: the main window is mapped while
// the splash still stands, and taken as soon as the server reports it mapped, it already shows its
// picture, neither black nor what stood there before.
TEST_F(MainWindowE2E, TheMainWindowTakesTheSplashsPlaceWithItsPictureOnIt) {
    Display* d = x.display();
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    folder.WriteSettings("0,0,0,0,1,1\r\n");
    game = std::make_unique<GameProcess>(folder.path());
    // The sizes come with the windows' creation: the splash may be gone by the time its map is read.
    std::map<Window, int> widths;
    Window mapped = 0;
    bool splashGone = false;
    platform::Canvas first;
    ASSERT_TRUE(WaitUntil(20000, [&] {
        pollfd connection{ConnectionNumber(d), POLLIN, 0};
        poll(&connection, 1, 20);
        while (!mapped && XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == CreateNotify) widths[e.xcreatewindow.window] = e.xcreatewindow.width;
            if (e.type == UnmapNotify && widths[e.xunmap.window] == 340) splashGone = true;
            if (e.type == MapNotify && widths[e.xmap.window] == 800) mapped = e.xmap.window;
        }
        if (mapped) first = x.Screenshot(mapped);
        return mapped != 0;
    })) << game->StandardError();
    EXPECT_FALSE(splashGone) << "the splash went before the main window came";
    EXPECT_EQ(Differences(first, *Shipped("menubar.jpg"), 0, 0), 0);
}

TEST_F(MainWindowE2E, EachPointerMoveOverTheStillBoardWakesTheGameOnceAtMost) {
    ASSERT_NO_FATAL_FAILURE(StartGame("0,0,0,0,1,1\r\n"));
    int left = 0, top = 0;
    x.Position(window, left, top);
    Window root = DefaultRootWindow(x.display());
    auto moveTo = [&](int wx) {
        XWarpPointer(x.display(), None, root, 0, 0, 0, 0, left + wx, top + 300);
        XSync(x.display(), False);
    };
    moveTo(200);
    Wait(500);
    constexpr int kMoves = 40;
    long before = TimesScheduled(game->Pid());
    // Each move on its own, a tile apart, as a hand moves the mouse.
    for (int i = 0; i < kMoves; ++i) {
        moveTo(236 - 36 * (i % 2));
        Wait(20);
    }
    Wait(300);
    EXPECT_LE(TimesScheduled(game->Pid()) - before, kMoves + kMoves / 4);
}

TEST_F(MainWindowE2E, TheCloseGlyphEndsTheGameWithStatusZero) {
    // With a settings file: the Settings window of a first start would take the click for itself.
    ASSERT_NO_FATAL_FAILURE(StartGame("0,0,0,0,1,1\r\n"));
    ClickAt(787, 10);
    EXPECT_EQ(game->WaitExit(10000), 0) << "stderr: " << game->StandardError();
}

// libX11 keeps the Compose table it read only for a user who is not root, in a folder that user owns
// and nobody else may write to: run as root, the suite starts the game as the user nobody, with a
// home of the test's own and a UTF-8 locale (whose table is the large one).
class ComposeCacheE2E : public ::testing::Test {
  protected:
    ComposeCacheE2E()
        : folder("ComposeCache"), home(folder.path() / "home"), cache(home / ".cache/brixelle/compose") {}

    void SetUp() override {
        std::filesystem::create_directories(home);
        std::string player = getuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
        launcher = folder.path() / "as_player.sh";
        std::ofstream(launcher) << "#!/bin/sh\nexec " << player
                                << "env -u XDG_CACHE_HOME -u XCOMPOSECACHE HOME='" << home.string()
                                << "' LANG=C.UTF-8 LC_ALL= '" << (folder.path() / "brixelle").string()
                                << "'\n";
        std::filesystem::permissions(launcher, static_cast<std::filesystem::perms>(0755));
        if (getuid() == 0) {
            ASSERT_EQ(std::system(("chown -R nobody:nogroup '" + folder.path().string() + "'").c_str()), 0);
        }
    }

    // Starts the game, waits for its main window, and ends it.
    void StartAndEnd() {
        GameProcess game(launcher, folder.path() / "stderr.txt");
        Window w = x.WaitForWindow(800, 600, 20000);
        ASSERT_NE(w, 0u) << "no main window; stderr: " << game.StandardError();
        game.Signal(SIGTERM);
        EXPECT_NE(game.WaitExit(10000), -1);
    }

    std::vector<std::filesystem::path> CacheFiles() {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(cache, ec))
            files.push_back(entry.path());
        return files;
    }

    XSession x;
    FreshProgramFolder folder;
    std::filesystem::path home, cache, launcher;
};

TEST_F(ComposeCacheE2E, TheFirstStartKeepsTheComposeTableAndLaterStartsReadIt) {
    ASSERT_NO_FATAL_FAILURE(StartAndEnd());
    auto files = CacheFiles();
    ASSERT_EQ(files.size(), 1u) << "the cache folder " << cache << " does not hold exactly one table";
    EXPECT_GT(std::filesystem::file_size(files[0]), 0u);
    auto perms = std::filesystem::status(cache).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    auto written = std::filesystem::last_write_time(files[0]);

    ASSERT_NO_FATAL_FAILURE(StartAndEnd());
    ASSERT_EQ(CacheFiles(), files);
    EXPECT_EQ(std::filesystem::last_write_time(files[0]), written) << "the table was written again";
}

} // namespace
