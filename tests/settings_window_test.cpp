// The Settings window: opening at a first start, the marks, Save with and without a game in progress,
// the confirmation strip, music and sound picks, close and the loss of focus.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "backend/headless/headless.h"
#include "game/game_state.h"
#include "settings/settings_window.h"
#include "tests/headless_fixture.h"

namespace {

constexpr int kLeft = 271, kTop = 124; // the window's place over the main window

class SettingsWindow : public HeadlessTest {
  protected:
    void Start(bool firstStart = false) {
        if (!firstStart) WriteProgramFile("brx.ini", "0,0,0,0,1,1\r\n");
        ASSERT_EQ(RunMain(), -1);
    }
    Zirud& z() { return *MainForm; }
    // A click at a point of the Settings window.
    void Click(int x, int y) { platform::headless::Click(z(), kLeft + x, kTop + y); }
    void Open() {
        platform::headless::KeyPress(z(), 's');
        platform::headless::Advance(1);
        ASSERT_NE(SettingsForm, nullptr);
    }
    std::string IniFile() {
        std::ifstream in(folder_ / "brx.ini", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Whether the window's image shows something other than its background around (x, y).
    bool MarkedNear(int x, int y) {
        for (int dy = 0; dy < 24; ++dy)
            for (int dx = 0; dx < 24; ++dx)
                if (SettingsForm->Image().Pixel(x + dx, y + dy) != Background().Pixel(x + dx, y + dy))
                    return true;
        return false;
    }
    const platform::Canvas& Background() {
        static platform::PictureRef picture = [] {
            Settings fresh;
            fresh.Clear();
            return std::make_shared<const platform::Canvas>(fresh.Image());
        }();
        return *picture;
    }
};

TEST_F(SettingsWindow, AFirstStartOpensTheWindowHalfASecondAfterTheMainWindow) {
    Start(true);
    platform::headless::Advance(499);
    EXPECT_EQ(SettingsForm, nullptr);
    platform::headless::Advance(1);
    ASSERT_NE(SettingsForm, nullptr);
    EXPECT_TRUE(SettingsForm->IsShown());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "brx.ini")) << "nothing is written before Save";
}

TEST_F(SettingsWindow, MarksFollowTheWorkingValuesAndHideWhatTheGameTypeDoesNotUse) {
    Start();
    Open();
    EXPECT_TRUE(MarkedNear(233, 34)) << "game type 0";
    EXPECT_TRUE(MarkedNear(248, 160)) << "three colours";
    EXPECT_TRUE(MarkedNear(301, 96)) << "seven figures";
    EXPECT_TRUE(MarkedNear(87, 258)) << "level pointer at 0";
    Click(251 + 5, 244 + 5); // start level 4
    EXPECT_TRUE(MarkedNear(203 + 13 * 3, 258));
    EXPECT_FALSE(MarkedNear(87, 258));
    Click(96 + 5, 57 + 5); // falling play only: no colour mark
    EXPECT_FALSE(MarkedNear(248, 160));
    EXPECT_TRUE(MarkedNear(233, 34 + 17));
    Click(96 + 5, 74 + 5); // the puzzle: no figure-set mark, no level pointer
    EXPECT_TRUE(MarkedNear(248, 160));
    EXPECT_FALSE(MarkedNear(301, 96));
    EXPECT_FALSE(MarkedNear(203 + 13 * 3, 258));
    EXPECT_TRUE(SettingsForm->SettingsChanged);
}

TEST_F(SettingsWindow, SavingANewKindWithNoGameStartsItPausedFiveMillisecondsLater) {
    Start();
    Open();
    Click(96 + 5, 74 + 5);    // clicks play only
    Click(296 + 40, 37 + 10); // Save
    EXPECT_EQ(IniFile(), "2,0,0,0,1,1\r\n");
    EXPECT_EQ(SettingsForm->Image26.Picture(), SettingsForm->Image27.Picture()) << "the saved-state picture";
    EXPECT_TRUE(GameStopped);
    platform::headless::Advance(5);
    EXPECT_FALSE(GameStopped);
    EXPECT_EQ(z().CurrentGameType, 2);
    EXPECT_TRUE(Paused);
    ASSERT_NE(SettingsForm, nullptr) << "Save never closes the window";
    Click(366 + 5, 5 + 5); // close: the new game runs half a second later
    EXPECT_EQ(SettingsForm, nullptr);
    platform::headless::Advance(500);
    EXPECT_FALSE(Paused);
}

TEST_F(SettingsWindow, DuringAGameSaveAsksFirstAndNoKeepsEverything) {
    Start();
    platform::headless::KeyPress(z(), 'n');
    Open();
    EXPECT_TRUE(Paused) << "opening the window paused the game";
    Click(96 + 5, 40 + 5); // the game type already chosen still counts as a pick
    Click(296 + 40, 37 + 10);
    EXPECT_EQ(SettingsForm->Height(), 368);
    EXPECT_FALSE(SettingsForm->Image25.Visible());
    Click(260 + 5, 333 + 5); // No
    EXPECT_EQ(SettingsForm->Height(), 308);
    EXPECT_EQ(IniFile(), "0,0,0,0,1,1\r\n");
    Click(296 + 40, 37 + 10); // asks again
    EXPECT_EQ(SettingsForm->Height(), 368);
    Score = 77;
    Click(202 + 5, 333 + 5); // Yes
    EXPECT_EQ(IniFile(), "0,0,0,0,1,1\r\n");
    platform::headless::Advance(5);
    EXPECT_EQ(Score, 0) << "a new game";
    EXPECT_TRUE(Paused);
}

TEST_F(SettingsWindow, MusicAndSoundPicksActAtOnceAndSaveWithoutANewGame) {
    Start(); // music and sound off
    Open();
    Click(82 + 5, 282 + 5); // music on
    EXPECT_EQ(MusicSetting, 1);
    EXPECT_EQ(platform::headless::PlayerLog(z().MMControl1).back(), "Play");
    Click(264 + 5, 282 + 5); // sound on: a sample of the lines cue
    EXPECT_EQ(SoundSetting, 1);
    EXPECT_EQ(platform::headless::PlayerLog(z().MMControl4).back(), "Play");
    EXPECT_FALSE(SettingsForm->SettingsChanged);
    Click(296 + 40, 37 + 10);
    EXPECT_EQ(IniFile(), "0,0,0,0,-1,-1\r\n");
    platform::headless::Advance(100);
    EXPECT_TRUE(GameStopped) << "no new game";
}

TEST_F(SettingsWindow, LosingTheFocusClosesWithoutResumingAndDropsUnsavedPicks) {
    Start();
    platform::headless::KeyPress(z(), 'n');
    Open();
    Click(96 + 5, 74 + 5);
    platform::headless::Click(z(), 230, 500); // on the board, outside the window
    EXPECT_EQ(SettingsForm, nullptr);
    platform::headless::Advance(1000);
    EXPECT_TRUE(Paused);
    EXPECT_EQ(GameTypeSetting, 0);
}

TEST_F(SettingsWindow, AFileThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
    Start();
    BlockWrites(folder_ / "brx.ini");
    Open();
    Click(296 + 40, 37 + 10);
    ASSERT_EQ(platform::headless::MessageBoxes().size(), 1u);
    EXPECT_NE(platform::headless::MessageBoxes()[0].text.find("brx.ini"), std::string::npos);
    EXPECT_EQ(IniFile(), "0,0,0,0,1,1\r\n");
    EXPECT_NE(SettingsForm->Image26.Picture(), SettingsForm->Image27.Picture());
}

} // namespace
