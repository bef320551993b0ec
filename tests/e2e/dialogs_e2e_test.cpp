// The dialog windows in the real game: the Settings window of a first start and its Save, a record
// entered with the player's name after GAME OVER, a window opened while another's resume is pending,
// and a game lost during a pause.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

#include "platform/files.h"
#include "platform/picture.h"
#include "tests/e2e/x_session.h"

namespace {

constexpr int kDialogLeft = 271, kDialogTop = 124;

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pixels of a picture, drawn at (x, y), that the screen shows unchanged.
double Shown(const platform::Canvas& shot, const platform::Canvas& picture, int x, int y) {
    double area = picture.Width() * picture.Height();
    return (area - Differences(shot, picture, x, y)) / area;
}

// Polls until the predicate holds on a screenshot, up to the timeout.
template <typename Predicate> bool WaitForScreen(XSession& x, Window w, int timeoutMs, Predicate holds) {
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        if (holds(x.Screenshot(w))) return true;
        Wait(100);
    }
    return false;
}

TEST(DialogsE2E, AFirstStartOpensSettingsAndSavingThePuzzleStartsItPaused) {
    XSession x;
    FreshProgramFolder folder("first-settings");
    GameProcess game(folder.path());
    Window w = x.WaitForWindow(800, 600, 20000);
    ASSERT_NE(w, 0u) << game.StandardError();
    auto settings = Shipped("settings.png");
    platform::Canvas crop(393, 300);
    crop.DrawPicture(*settings, 0, 0);
    EXPECT_LT(Shown(x.Screenshot(w), crop, kDialogLeft, kDialogTop), 0.5) << "not yet";
    ASSERT_TRUE(WaitForScreen(x, w, 3000, [&](const platform::Canvas& shot) {
        return Shown(shot, crop, kDialogLeft, kDialogTop) > 0.9;
    })) << "the Settings window opens by itself";

    int left = 0, top = 0;
    x.Position(w, left, top);
    x.Click(left + kDialogLeft + 96 + 20, top + kDialogTop + 74 + 8);   // clicks play only
    x.Click(left + kDialogLeft + 296 + 40, top + kDialogTop + 37 + 10); // Save
    Wait(500);
    EXPECT_EQ(FileText(folder.path() / "brx.ini"), "2,0,0,0,-1,-1\r\n");
    auto pause = Shipped("pause.png");
    EXPECT_GT(Shown(x.Screenshot(w), *pause, 16, 47 + 426), 0.99) << "the new puzzle starts paused";
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "topten" / "brx2-0.sco"));
}

} // namespace

namespace {

TEST(DialogsE2E, ARecordIsEnteredWithTheNameTypedAfterGameOver) {
    XSession x;
    FreshProgramFolder folder("record");
    // Falling play only, from level 9: the board fills within seconds; music and sound off.
    folder.WriteSettings("1,0,0,9,1,1\r\n");
    GameProcess game(folder.path());
    Window w = x.WaitForWindow(800, 600, 20000);
    ASSERT_NE(w, 0u) << game.StandardError();
    x.Key(w, "n");
    auto gameOver = Shipped("gameover.png");
    ASSERT_TRUE(WaitForScreen(x, w, 90000, [&](const platform::Canvas& shot) {
        return Shown(shot, *gameOver, 16, 47 + 426) > 0.99;
    })) << "GAME OVER";
    auto topten = Shipped("topten.png");
    platform::Canvas title(393, 30);
    title.DrawPicture(*topten, 0, 0);
    ASSERT_TRUE(WaitForScreen(x, w, 3000, [&](const platform::Canvas& shot) {
        return Shown(shot, title, kDialogLeft, kDialogTop) > 0.9;
    })) << "the top-ten window opens for the record";
    // Blanks typed before the name (a player still pressing the drop key) are not taken, and none are
    // stored after it; one inside it stays.
    x.Key(w, "space space space A space d a space Return");
    Wait(500);
    std::string table = FileText(folder.path() / "topten" / "brx1-0.sco");
    EXPECT_EQ(table.rfind("\"A da\",", 0), 0u) << table;
    EXPECT_NE(table.find("\"Unknown\",0\r\n"), std::string::npos) << table;
}

} // namespace

namespace {

// Pixels of the board area that differ between two screenshots.
int BoardChanges(const platform::Canvas& a, const platform::Canvas& b) {
    int changed = 0;
    for (int y = 29; y < 588; ++y)
        for (int x = 206; x < 730; ++x) changed += a.Pixel(x, y) != b.Pixel(x, y);
    return changed;
}

TEST(DialogsE2E, AWindowOpenedJustAfterAnotherClosedKeepsTheGamePaused) {
    XSession x;
    FreshProgramFolder folder("resume-called-off");
    folder.WriteSettings("1,0,0,0,1,1\r\n");
    GameProcess game(folder.path());
    Window w = x.WaitForWindow(800, 600, 20000);
    ASSERT_NE(w, 0u) << game.StandardError();
    int left = 0, top = 0;
    x.Position(w, left, top);
    x.Key(w, "n");
    Wait(500);
    x.Key(w, "h");
    Wait(500);
    x.Click(left + 285 + 337, top + 145 + 22); // the help window's close mark: resume in half a second
    x.Key(w, "t");
    Wait(1000);
    platform::Canvas opened = x.Screenshot(w);
    Wait(1500);
    EXPECT_EQ(BoardChanges(opened, x.Screenshot(w)), 0) << "nothing falls behind the top-ten window";
    EXPECT_GT(Shown(opened, *Shipped("pause.png"), 16, 47 + 426), 0.99) << "the game stays paused";
}

TEST(DialogsE2E, AGameLostDuringAPauseShowsGameOverWithoutPause) {
    XSession x;
    FreshProgramFolder folder("lost-in-pause");
    // Falling play only from level 9, music and sound off: the board fills within seconds.
    folder.WriteSettings("1,0,0,9,1,1\r\n");
    GameProcess game(folder.path());
    Window w = x.WaitForWindow(800, 600, 20000);
    ASSERT_NE(w, 0u) << game.StandardError();
    auto gameOver = Shipped("gameover.png");
    bool over = false;
    // The game runs only for the moment of a drop: the settle step that places each figure, and at
    // last finds the next one blocked, runs during the pause.
    x.Key(w, "n space p");
    for (int round = 0; round < 120 && !over; ++round) {
        Wait(1200);
        over = Shown(x.Screenshot(w), *gameOver, 16, 47 + 426) > 0.99;
        if (!over) x.Key(w, "p space p");
    }
    if (!over)
        over = WaitForScreen(x, w, 3000, [&](const platform::Canvas& shot) {
            return Shown(shot, *gameOver, 16, 47 + 426) > 0.99;
        });
    EXPECT_TRUE(over) << "GAME OVER shows, not PAUSE";
}

} // namespace
