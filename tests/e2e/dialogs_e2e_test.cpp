// The dialog windows in the real game: the Settings window of a first start and its Save, a record
// entered with the player's name after GAME OVER, a window opened while another's resume is pending,
// and a game lost during a pause.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "platform/picture.h"
#include "tests/e2e/x_session.h"

namespace {

class DialogsE2E : public GameWindowTest {};

constexpr int kPlaqueX = 16, kPlaqueY = 47 + 426;

TEST_F(DialogsE2E, AFirstStartOpensSettingsAndSavingThePuzzleStartsItPaused) {
    auto settings = Shipped("settings.jpg");
    platform::Canvas crop(393, 300);
    crop.DrawPicture(*settings, 0, 0);
    // Measured from before the launch, so that a slow machine cannot make the wait look too short.
    auto launched = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(StartGame(""));
    ASSERT_TRUE(WaitForScreen(3000, [&](const platform::Canvas& shot) {
        return Shown(shot, crop, kDialogLeft, kDialogTop) > 0.9;
    })) << "the Settings window opens by itself";
    EXPECT_GE(std::chrono::steady_clock::now() - launched, std::chrono::milliseconds(500))
        << "half a second after the main window, not with it";

    ClickAt(kDialogLeft + 96 + 20, kDialogTop + 74 + 8);   // clicks play only
    ClickAt(kDialogLeft + 296 + 40, kDialogTop + 37 + 10); // Save
    auto ini = folder.path() / "brx.ini";
    EXPECT_TRUE(WaitUntil(5000, [&] { return FileText(ini) == "2,0,0,0,-1,-1\r\n"; })) << FileText(ini);
    auto pause = Shipped("pause.png");
    EXPECT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& shot) {
        return Shown(shot, *pause, kPlaqueX, kPlaqueY) > 0.99;
    })) << "the new puzzle starts paused";
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "topten" / "brx2-0.sco"));
}

TEST_F(DialogsE2E, ARecordIsEnteredWithTheNameTypedAfterGameOver) {
    // Falling play only, from level 9, music and sound off: every figure dropped at once fills the
    // board within seconds.
    ASSERT_NO_FATAL_FAILURE(StartGame("1,0,0,9,1,1\r\n"));
    Key("n");
    auto gameOver = Shipped("gameover.png");
    auto over = [&](const platform::Canvas& shot) {
        return Shown(shot, *gameOver, kPlaqueX, kPlaqueY) > 0.99;
    };
    ASSERT_TRUE(WaitUntil(60000, [&] {
        Key("space");
        return over(Shot());
    })) << "GAME OVER";
    auto topten = Shipped("topten.jpg");
    platform::Canvas title(393, 30);
    title.DrawPicture(*topten, 0, 0);
    ASSERT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& shot) {
        return Shown(shot, title, kDialogLeft, kDialogTop) > 0.9;
    })) << "the top-ten window opens for the record";
    // Blanks typed before the name (a player still pressing the drop key) are not taken, and none are
    // stored after it; one inside it stays.
    Key("space space space A space d a space Return");
    auto table = folder.path() / "topten" / "brx1-0.sco";
    EXPECT_TRUE(WaitUntil(5000, [&] { return FileText(table).rfind("\"A da\",", 0) == 0; }))
        << FileText(table);
    EXPECT_NE(FileText(table).find("\"Unknown\",0\r\n"), std::string::npos) << FileText(table);
}

// Pixels of the board area that differ between two screenshots.
int BoardChanges(const platform::Canvas& a, const platform::Canvas& b) {
    int changed = 0;
    for (int y = 29; y < 588; ++y)
        for (int x = 206; x < 730; ++x) changed += a.Pixel(x, y) != b.Pixel(x, y);
    return changed;
}

TEST_F(DialogsE2E, AWindowOpenedJustAfterAnotherClosedKeepsTheGamePaused) {
    ASSERT_NO_FATAL_FAILURE(StartGame("1,0,0,0,1,1\r\n"));
    platform::Canvas empty = Shot();
    Key("n");
    ASSERT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& s) { return BoardChanges(empty, s) > 0; }));
    auto pause = Shipped("pause.png");
    auto paused = [&](const platform::Canvas& s) { return Shown(s, *pause, kPlaqueX, kPlaqueY) > 0.99; };
    Key("h");
    ASSERT_TRUE(WaitForScreen(5000, paused)) << "the help window pauses the game";
    ClickAt(285 + 337, 145 + 22); // the help window's close mark: resume in half a second
    Key("t");
    auto topten = Shipped("topten.jpg");
    platform::Canvas title(393, 30);
    title.DrawPicture(*topten, 0, 0);
    ASSERT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& shot) {
        return Shown(shot, title, kDialogLeft, kDialogTop) > 0.9;
    })) << "the top-ten window opens";
    // The resume would have come half a second after the close mark; nothing may move for longer.
    Wait(1000);
    platform::Canvas opened = Shot();
    Wait(1500);
    EXPECT_EQ(BoardChanges(opened, Shot()), 0) << "nothing falls behind the top-ten window";
    EXPECT_TRUE(paused(opened)) << "the game stays paused";
}

TEST_F(DialogsE2E, AGameLostDuringAPauseShowsGameOverWithoutPause) {
    // Falling play only from level 9, music and sound off: the board fills within seconds.
    ASSERT_NO_FATAL_FAILURE(StartGame("1,0,0,9,1,1\r\n"));
    auto gameOver = Shipped("gameover.png");
    auto over = [&](const platform::Canvas& shot) {
        return Shown(shot, *gameOver, kPlaqueX, kPlaqueY) > 0.99;
    };
    // The game runs only for the moment of a drop: the settle step that places each figure, and at
    // last finds the next one blocked, runs during the pause.
    Key("n space p");
    EXPECT_TRUE(WaitUntil(90000, [&] {
        if (WaitForScreen(400, over)) return true;
        Key("p space p");
        return false;
    })) << "GAME OVER shows, not PAUSE";
}

} // namespace
