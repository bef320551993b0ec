// The course of a game: new games of each type, switching, pause, the end of play and the follow-up,
// the menu words, the letter keys and the deferred actions.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "game/game_state.h"
#include "game/random.h"
#include "platform/error.h"
#include "tests/board_text.h"
#include "tests/headless_fixture.h"
#include "toolkit/events.h"

namespace {

// Each test drives the started program through key presses, clicks and simulated time, then reads
// the results back from z() and the shared globals.
class GameFlow : public StartedProgramTest {
  protected:
    // The settings are set before the 'n' key, because the new game reads them when it starts.
    // Settings not passed here keep whatever value the previous call or test left.
    void NewGameOfType(int type, int figureSet = 0) {
        GameTypeSetting = type;
        FigureSetSetting = figureSet;
        platform::headless::KeyPress(z(), 'n');
    }
    // Ends falling play as a blocked figure does: the start rows filled, a new figure started.
    void BlockTheTop() {
        // Filling rows 1 and 2 with colours leaves the new figure no room, so GameStopped is set
        // at once, as the tests check.
        PaintRows(z(), 1, {"123123123123123", "231231231231231"});
        // The player's slot is cleared first, as after a landing, and then the next figure is
        // spawned into it.
        z().FigureSlots[0].SlotActive = false;
        z().SpawnFigure(0);
    }
};

TEST_F(GameFlow, NewGameSetsUpEachGameType) {
    struct Case {
        int type, figureSet, switches;
        bool button, falling;
        int timer3, score;
        std::string lines, bonus;
        int startLevel, extraColors;
        int levelSeconds, clicksSeconds; // 900 shared by the levels from the start level; 35 + 15 a colour
        bool levelClock;                 // the top level has nothing to count towards
    };
    // Two worked values of the rule above: start level 3 leaves seven levels, and 900 / 7
    // truncates to 128. Three extra colours give 35 + 45 = 80 clicks seconds.
    for (Case c : {Case{0, 0, 1, true, true, 3000, 0, "0", "1", 0, 0, 90, 35, true},
                   Case{0, 1, 3, true, true, 3000, 0, "0", "3", 5, 1, 180, 50, true},
                   Case{0, 2, 5, true, true, 3000, 0, "0", "5", 3, 2, 128, 65, true},
                   Case{1, 2, 0, false, true, 3000, 0, "0", "", 9, 3, 900, 80, false},
                   Case{2, 0, 0, false, false, 1000, 420, "", "", 9, 3, 900, 80, true}}) {
        // Each case starts a new game over the previous one, so both settings are set fresh every
        // time.
        StartLevelSetting = c.startLevel;
        ExtraColorsSetting = c.extraColors;
        NewGameOfType(c.type, c.figureSet);
        std::string what = "type " + std::to_string(c.type) + ", set " + std::to_string(c.figureSet);
        EXPECT_EQ(z().SwitchesLeft, c.switches) << what;
        EXPECT_EQ(z().Image2.Visible(), c.button) << what;
        EXPECT_EQ(z().FallingMode, c.falling) << what;
        EXPECT_EQ(z().Timer3.Interval(), c.timer3) << what;
        EXPECT_EQ(z().Timer3.Enabled(), c.levelClock) << what;
        EXPECT_EQ(z().LevelDuration, c.levelSeconds) << what;
        EXPECT_EQ(z().ClicksDuration, c.clicksSeconds) << what;
        EXPECT_EQ(Score, c.score) << what;
        EXPECT_EQ(z().Label10.Caption(), std::to_string(c.score)) << what;
        EXPECT_EQ(z().Label14.Caption(), c.lines) << what;
        EXPECT_EQ(z().Label15.Caption(), c.lines) << what;
        EXPECT_EQ(z().Label13.Caption(), c.bonus) << what;
        EXPECT_EQ(z().Board[0][5], 4 + c.extraColors) << "the border holds colours + 1";
        // A new game clears the stopped state, whatever the previous case left behind.
        EXPECT_FALSE(GameStopped);
        if (c.falling) {
            EXPECT_TRUE(z().FigureSlots[0].SlotActive) << "the player's first figure";
        }
    }
    // The loop ends on the clicks game, which leaves the level caption empty.
    EXPECT_EQ(z().Label12.Caption(), "") << "no level in the puzzle";
}

TEST_F(GameFlow, SwitchingIntoFallingPlayBreaksTheFullRowsAtTheBottom) {
    NewGameOfType(0);
    platform::headless::KeyPress(z(), 'w');
    ASSERT_FALSE(z().FallingMode);
    // All 28 rows are cleared first, so only the four rows painted at the bottom hold tiles.
    PaintRows(z(), 1, std::vector<std::string>(28, "..............."));
    PaintRows(z(), 25, {"1231231231231.3", "123123123123123", "312312312312312", "231231231231231"});
    // Multiplied by 14, the scripted values give columns 0, 13 and 6. The expected rows below show
    // those columns cleared in rows 28, 27 and 26, so each full row loses one cell, working from
    // the bottom up.
    ScriptRandom({0.0, 13.5 / 14, 6.2 / 14});
    platform::headless::KeyPress(z(), 'w');
    ASSERT_TRUE(z().FallingMode);
    // Row 25 already has a gap, so it and every row above it keep their cells.
    EXPECT_EQ(RowText(z(), 25), "1231231231231.3") << "rows above the first row that is not full";
    EXPECT_EQ(RowText(z(), 26), "123123.23123123");
    EXPECT_EQ(RowText(z(), 27), "3123123123123.2");
    EXPECT_EQ(RowText(z(), 28), ".31231231231231");
}

TEST_F(GameFlow, ALostFallingGameSpendsASwitchTwoSecondsLaterAndThenEnds) {
    NewGameOfType(0);
    BlockTheTop();
    // The stop is immediate, but the switch waits for the follow-up.
    EXPECT_TRUE(GameStopped);
    // Advancing 1999 ms and then 1 ms more pins the follow-up to exactly 2000 ms after the block.
    platform::headless::Advance(1999);
    EXPECT_TRUE(z().FallingMode);
    platform::headless::Advance(1);
    EXPECT_FALSE(GameStopped);
    EXPECT_FALSE(z().FallingMode) << "clicks play with the switch";
    // The only switch that figure set 0 gives is spent, and the bonus caption shows what is left.
    EXPECT_EQ(z().SwitchesLeft, 0);
    EXPECT_EQ(z().Label13.Caption(), "0");

    // A falling-only game has no switch, so the same block ends the game after the same two
    // seconds.
    NewGameOfType(1);
    BlockTheTop();
    platform::headless::Advance(2000);
    EXPECT_TRUE(GameStopped);
    EXPECT_TRUE(z().Image8.Visible()) << "GAME OVER";
    EXPECT_FALSE(z().Timer5.Enabled());
}

TEST_F(GameFlow, NewGameDuringTheTwoSecondsCancelsTheFollowUp) {
    NewGameOfType(1);
    BlockTheTop();
    // A second new game started 1000 ms into the wait must call off the pending follow-up. 5000 ms
    // later, no GAME OVER has shown.
    platform::headless::Advance(1000);
    NewGameOfType(1);
    platform::headless::Advance(5000);
    EXPECT_FALSE(z().Image8.Visible());
    EXPECT_FALSE(GameStopped);
}

TEST_F(GameFlow, PauseFreezesFallAndClockButNotTheSettleStep) {
    NewGameOfType(1);
    platform::headless::Advance(3 * 690);
    z().FigureSlots[0].SlotActive = false;
    z().Timer2.SetEnabled(true); // the player's figure has just come to rest
    platform::headless::KeyPress(z(), 'P');
    EXPECT_TRUE(Paused);
    EXPECT_TRUE(z().Image11.Visible());
    EXPECT_EQ(z().Image6.Picture(), z().Image16.Picture());
    EXPECT_FALSE(z().Timer1.Enabled());
    EXPECT_FALSE(z().Timer3.Enabled());
    // The settle step runs on Timer2, so it still places the rested figure while Timer1 and Timer3
    // are off.
    platform::headless::Advance(517);
    EXPECT_EQ(FiguresCount, 1) << "placed during the pause";
    int row = z().FigureSlots[0].SlotRow;
    // A long wait while paused shows that the figure's row stays put.
    platform::headless::Advance(10000);
    EXPECT_EQ(z().FigureSlots[0].SlotRow, row) << "nothing falls while paused";
    platform::headless::Click(z(), 16 + 50, 47 + 426 + 30); // the PAUSE picture resumes
    EXPECT_FALSE(Paused);
    EXPECT_FALSE(z().Image11.Visible());
    EXPECT_TRUE(z().Timer1.Enabled());
    EXPECT_TRUE(z().Timer3.Enabled());
}

// Click presses and releases at one spot. A press on a menu word that is released elsewhere must
// not act.
TEST_F(GameFlow, MenuWordsActOnReleaseOverThem) {
    platform::headless::Click(z(), 40, 10); // New game
    EXPECT_FALSE(GameStopped);
    platform::headless::Click(z(), 400, 8); // Pause
    EXPECT_TRUE(Paused);
    platform::headless::MouseDown(z(), 400, 8);
    platform::headless::MouseUp(z(), 600, 100); // released elsewhere: nothing
    EXPECT_TRUE(Paused);
    platform::headless::Click(z(), 400, 8);
    EXPECT_FALSE(Paused);
}

TEST_F(GameFlow, TheSwitchKeyWorksOnlyInTheMixedGameAndNeverWhilePaused) {
    for (int type : {1, 2}) {
        NewGameOfType(type);
        // In types 1 and 2, the key must leave the mode as it was.
        bool falling = z().FallingMode;
        platform::headless::KeyPress(z(), 'w');
        EXPECT_EQ(z().FallingMode, falling) << "type " << type;
    }
    NewGameOfType(0);
    platform::headless::KeyPress(z(), 'p');
    // While paused, the upper-case key must not switch either.
    platform::headless::KeyPress(z(), 'W');
    EXPECT_TRUE(z().FallingMode);
    platform::headless::KeyPress(z(), 'p');
    // After resuming, the on-screen button switches the mode in place of the key.
    platform::headless::Click(z(), 20 + 50, 47 + 426 + 30); // the switch button
    EXPECT_FALSE(z().FallingMode);
    // The button's picture follows the mode: Image9's in clicks play and Image10's in falling
    // play.
    EXPECT_EQ(z().Image2.Picture(), z().Image9.Picture());
    platform::headless::Click(z(), 20 + 50, 47 + 426 + 30);
    EXPECT_TRUE(z().FallingMode);
    EXPECT_EQ(z().Image2.Picture(), z().Image10.Picture());
    // Set 0 gives one switch. The trip into clicks play and back is allowed, but a second trip
    // into clicks play is not.
    platform::headless::Click(z(), 20 + 50, 47 + 426 + 30);
    EXPECT_TRUE(z().FallingMode) << "no switch left";
}

TEST_F(GameFlow, DeferredActionsResumeOrStartAPausedGame) {
    NewGameOfType(1);
    platform::headless::KeyPress(z(), 'p');
    // Action 1 resumes a paused game after its delay: exactly at 500 ms, not at 499 ms.
    z().ArmDeferredAction(1, 500);
    platform::headless::Advance(499);
    EXPECT_TRUE(Paused);
    platform::headless::Advance(1);
    EXPECT_FALSE(Paused);
    // When the game is already running, the same action leaves it running.
    z().ArmDeferredAction(1, 500);
    platform::headless::Advance(500);
    EXPECT_FALSE(Paused) << "nothing to resume";

    // A score set by hand shows whether action 2 started a new game. That game starts paused, with
    // the PAUSE picture shown.
    Score = 99;
    z().ArmDeferredAction(2, 5);
    platform::headless::Advance(5);
    EXPECT_EQ(Score, 0) << "a new game";
    EXPECT_TRUE(Paused);
    EXPECT_TRUE(z().Image11.Visible());
}

TEST_F(GameFlow, MinimisingPausesAndRestoringDoesNotResume) {
    NewGameOfType(1);
    // Clicking this spot pauses as it minimises. Restoring alone must not resume, even 5000 ms
    // later.
    platform::headless::Click(z(), 765, 10);
    EXPECT_TRUE(Paused);
    EXPECT_TRUE(z().IsMinimised());
    z().NoteRestored();
    platform::headless::Advance(5000);
    EXPECT_TRUE(Paused);
}

TEST_F(GameFlow, SpeedUpRaisesTheLevelFromTheArrow) {
    NewGameOfType(1);
    // This click lands on the speed-up arrow, and both the level and its caption move to 1.
    platform::headless::Click(z(), 24 + 10, 47 + 239 + 10);
    EXPECT_EQ(Level, 1);
    EXPECT_EQ(z().Label12.Caption(), "1");
}

TEST_F(GameFlow, AGameLostDuringAPauseEndsOrWaitsForTheResume) {
    // No switch left: GAME OVER shows, and the pause is lifted with it.
    NewGameOfType(1);
    platform::headless::KeyPress(z(), 'p');
    BlockTheTop(); // as the settle step does when the next figure does not fit
    platform::headless::Advance(2000);
    EXPECT_TRUE(z().Image8.Visible());
    EXPECT_FALSE(Paused);
    EXPECT_FALSE(z().Image11.Visible());
    // The pause picture is cleared along with the pause.
    EXPECT_EQ(z().Image6.Picture(), nullptr);

    // A switch left: the game goes on in clicks play, but only once the player resumes it.
    NewGameOfType(0);
    platform::headless::KeyPress(z(), 'p');
    BlockTheTop();
    platform::headless::Advance(2000);
    EXPECT_FALSE(z().FallingMode);
    EXPECT_EQ(z().SwitchesLeft, 0);
    EXPECT_TRUE(Paused);
    EXPECT_TRUE(z().Image11.Visible());
    // A minute with the pause still on leaves the clicks clock at zero. After the resume it counts
    // one per second, reaching 3 in 3000 ms.
    platform::headless::Advance(60000);
    EXPECT_EQ(z().ClicksElapsed, 0) << "the clicks clock waits for the resume";
    EXPECT_FALSE(z().FallingMode);
    platform::headless::KeyPress(z(), 'p');
    EXPECT_FALSE(Paused);
    platform::headless::Advance(3000);
    EXPECT_EQ(z().ClicksElapsed, 3);
}

TEST_F(GameFlow, AWindowOpenedBeforeTheFollowUpHoldsItUntilTheResume) {
    NewGameOfType(0);
    BlockTheTop();
    platform::headless::Advance(1000);
    // The help window opens 1000 ms into the follow-up wait and pauses the game, yet the follow-up
    // still fires 1000 ms later.
    platform::headless::KeyPress(z(), 'h');
    EXPECT_TRUE(Paused);
    platform::headless::Advance(1000);
    EXPECT_FALSE(z().FallingMode) << "the switch is spent";
    platform::headless::Advance(30000);
    EXPECT_EQ(z().ClicksElapsed, 0) << "no clicks time runs behind the window";
    z().ArmDeferredAction(1, 500); // the window's close mark
    platform::headless::Advance(500);
    EXPECT_FALSE(Paused);
    platform::headless::Advance(3000);
    EXPECT_EQ(z().ClicksElapsed, 3);
}

TEST_F(GameFlow, OpeningAWindowOrMinimisingCallsOffAPendingResume) {
    // Three window keys, and 0 for the minimise spot, each get the same run, with a resume pending
    // when they act.
    for (int opener : {int{'t'}, int{'s'}, int{'a'}, 0}) {
        NewGameOfType(1);
        platform::headless::KeyPress(z(), 'h');
        ASSERT_TRUE(Paused);
        // Posted events are run so the help window is open before its close mark is clicked.
        platform::RunPostedEvents();
        platform::headless::Click(z(), 285 + 337, 145 + 22); // the help window's close mark
        // The close mark must have left a resume pending on Timer4 before the other window or the
        // minimise acts.
        ASSERT_EQ(z().Timer4.Tag, "1");
        platform::headless::Advance(200);
        if (opener)
            platform::headless::KeyPress(z(), opener);
        else
            platform::headless::Click(z(), 765, 10); // minimise
        // Still being paused, with Timer1 off, a second later shows the pending resume was called
        // off.
        platform::headless::Advance(1000);
        EXPECT_TRUE(Paused) << static_cast<char>(opener);
        EXPECT_FALSE(z().Timer1.Enabled()) << static_cast<char>(opener);
        // This restores the window after the minimise case, so the next round starts from a
        // restored window.
        z().NoteRestored();
    }
}

TEST_F(GameFlow, PausingKeepsThePartOfATickAlreadyPlayed) {
    StartLevelSetting = 0;
    NewGameOfType(1);
    // Each 400 ms of play is shorter than a 690 ms fall step, so the figure falls only if the part
    // played before each pause carries over.
    for (int i = 0; i < 10; ++i) {
        platform::headless::Advance(400);
        platform::headless::KeyPress(z(), 'p');
        platform::headless::Advance(5000); // paused time counts for nothing
        platform::headless::KeyPress(z(), 'p');
    }
    // Ten rounds of 400 ms make 4000 ms of play. 4000 / 690 truncates to 5 steps, which puts the
    // figure on row 6.
    EXPECT_EQ(z().FigureSlots[0].SlotRow, 1 + 4000 / 690) << "fall steps of 4 s of play";
    // The 3000 ms level clock fits once into 4000 ms, and LevelElapsed then reads 3.
    EXPECT_EQ(z().LevelElapsed, 3) << "one level tick in 4 s of play";

    NewGameOfType(2);
    for (int i = 0; i < 10; ++i) {
        // Pausing and resuming with no time between must not restart the 1000 ms clicks clock.
        // Otherwise 700 ms pieces would never reach a tick, while 7000 ms of play should give 7.
        platform::headless::Advance(700);
        platform::headless::KeyPress(z(), 'p');
        platform::headless::KeyPress(z(), 'p');
    }
    EXPECT_EQ(z().ClicksElapsed, 7) << "clicks clock ticks in 7 s of play";
}

TEST_F(GameFlow, ATableThatCannotBeReadEndsTheProgramAtNewGame) {
    // A folder sits where the score table's file is expected, so reading the table at the new game
    // fails.
    std::filesystem::create_directory(folder_ / "topten" / "brx1-0.sco");
    GameTypeSetting = 1;
    FigureSetSetting = 0;
    // The failure ends the program through ProgramEnded, after showing one error box.
    EXPECT_THROW(platform::headless::KeyPress(z(), 'n'), platform::ProgramEnded);
    ASSERT_EQ(platform::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(platform::headless::MessageBoxes()[0].title, "Error");
}

} // namespace
