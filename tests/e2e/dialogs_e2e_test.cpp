// The dialog windows in the real game: the Settings window of a first start and its Save, and a
// record entered with the player's name after GAME OVER.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "platform/picture.h"
#include "tests/e2e/x_session.h"

namespace {

class DialogsE2E : public GameWindowTest {};

constexpr int kDialogLeft = 271, kDialogTop = 124;
constexpr int kPlaqueX = 16, kPlaqueY = 47 + 426;

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(DialogsE2E, AFirstStartOpensSettingsAndSavingThePuzzleStartsItPaused) {
    ASSERT_NO_FATAL_FAILURE(StartGame(""));
    auto settings = Shipped("settings.png");
    platform::Canvas crop(393, 300);
    crop.DrawPicture(*settings, 0, 0);
    EXPECT_LT(Shown(Shot(), crop, kDialogLeft, kDialogTop), 0.5) << "not yet";
    ASSERT_TRUE(WaitForScreen(3000, [&](const platform::Canvas& shot) {
        return Shown(shot, crop, kDialogLeft, kDialogTop) > 0.9;
    })) << "the Settings window opens by itself";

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
    auto topten = Shipped("topten.png");
    platform::Canvas title(393, 30);
    title.DrawPicture(*topten, 0, 0);
    ASSERT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& shot) {
        return Shown(shot, title, kDialogLeft, kDialogTop) > 0.9;
    })) << "the top-ten window opens for the record";
    // A drop sent as the window opened may have typed a space into the name box.
    Key("BackSpace BackSpace BackSpace A d a Return");
    auto table = folder.path() / "topten" / "brx1-0.sco";
    EXPECT_TRUE(WaitUntil(5000, [&] { return FileText(table).rfind("\"Ada\",", 0) == 0; }))
        << FileText(table);
    EXPECT_NE(FileText(table).find("\"Unknown\",0\r\n"), std::string::npos) << FileText(table);
}

} // namespace
