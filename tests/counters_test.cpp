// The side panel's counters, the speed each level sets, the two time bars, the level clock on the
// virtual clock and the player's speed-up.
#include <gtest/gtest.h>
#include <string>

#include "backend/headless/headless.h"
#include "game/game_state.h"
#include "tests/headless_fixture.h"

namespace {

using platform::headless::Advance;

// Runs the program's main once for each test and keeps its main form, so each test drives the real
// form with the virtual clock moved by Advance.
class Counters : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A program that has run before: no settings window falls due while the clock moves.
        WriteProgramFile("brx.ini", "0,0,0,0,-1,-1\r\n");
        ASSERT_EQ(RunMain(), -1);
        // z is not owned here; it stays valid only as long as MainForm holds the form.
        z = MainForm.get();
    }

    // Falling play under way at `level`, the level clock ticking every 3 s towards a 90 s goal.
    void StartFallingPlay(int level) {
        GameStopped = false;
        z->FallingMode = true;
        z->SetLevel(level);
        z->LevelDuration = 90;
        z->LevelElapsed = 0;
        // Each tick adds 3 s to LevelElapsed, as the clock tests show, so the 90 s goal takes 30
        // ticks.
        z->Timer3.SetInterval(3000);
        z->Timer3.SetEnabled(true);
    }

    // Height of the part of the level bar still covered: 400 with no time spent, 0 once the goal
    // is reached.
    int BlueCover() const { return z->Picture2.Bounds().h; }

    Zirud* z = nullptr;
};

TEST_F(Counters, EachLevelSetsItsFallAndSettleSpeedWithoutStartingThem) {
    struct Case {
        int level, fall, settle;
    };
    // Each settle interval is three quarters of the fall interval, rounded down: 690 gives 517.5,
    // so 517; 75 gives 56.25, so 56.
    const Case cases[] = {{0, 690, 517}, {1, 600, 450}, {2, 510, 382}, {3, 420, 315}, {4, 330, 247},
                          {5, 270, 202}, {6, 210, 157}, {7, 165, 123}, {8, 120, 90},  {9, 75, 56}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        z->SetLevel(c.level);
        EXPECT_EQ(Level, c.level);
        EXPECT_EQ(z->Label12.Caption(), std::to_string(c.level));
        EXPECT_EQ(z->Timer1.Interval(), c.fall);
        EXPECT_EQ(z->Timer2.Interval(), c.settle);
        // SetLevel only changes the intervals; starting the timers is left to the caller.
        EXPECT_FALSE(z->Timer1.Enabled());
        EXPECT_FALSE(z->Timer2.Enabled());
    }
}

TEST_F(Counters, BothBarsFillInWholePercentsAndStandFullOnceTheGoalIsReached) {
    struct Case {
        double seconds;
        int goal, cover;
    };
    // Cover is 400 minus 4 pixels for each whole percent spent. For example, 44.9 of 90 is 49.9%,
    // taken as 49, so 400 - 196 = 204; 1.5 of 90 is still 1%, giving 396. Past the goal (95 of
    // 90), and with a goal of 0, the bar stands full at 0.
    const Case cases[] = {
        {0, 90, 400}, {1, 90, 396}, {1.5, 90, 396}, {44.9, 90, 204}, {87, 90, 16},
        {90, 90, 0},  {95, 90, 0},  {0.5, 35, 396}, {35, 35, 0},     {10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s of " + std::to_string(c.goal));
        // Each bar is drawn with the other's clock at rest, so a bar reading the wrong clock shows.
        z->LevelElapsed = c.seconds, z->LevelDuration = c.goal;
        z->ClicksElapsed = 0, z->ClicksDuration = 35;
        z->ShowLevelBar();
        // The bar's top stays at 78; only its height shrinks.
        EXPECT_EQ(z->Picture2.Bounds().y, 78);
        EXPECT_EQ(z->Picture2.Bounds().h, c.cover);

        z->ClicksElapsed = c.seconds, z->ClicksDuration = c.goal;
        z->LevelElapsed = 0, z->LevelDuration = 90;
        z->ShowClicksBar();
        EXPECT_EQ(z->Picture5.Bounds().y, 78);
        EXPECT_EQ(z->Picture5.Bounds().h, c.cover);
    }
}

TEST_F(Counters, PointsShowInTheScoreBoxAndEarnSwitchesOnlyInTheMixedGame) {
    struct Case {
        int gameType, score, amount, newScore, nextSwitch;
        bool earnsSwitch;
    };
    // Only type 0 earns. Once the new score reaches NextSwitchScore (7500), a switch is added and
    // the mark moves up by 7500. Exactly 7500 counts and 7499 does not. 8000 - 400 = 7600 still
    // earns, because the check uses the score after the change, not the size of the gain.
    const Case cases[] = {
        {0, 7400, 250, 7650, 15000, true},    {0, 7400, 99, 7499, 7500, false},
        {0, 7400, 100, 7500, 15000, true},    {0, 100, -250, -150, 7500, false},
        {0, 8000, -400, 7600, 15000, true},   {1, 7400, 20000, 27400, 7500, false},
        {2, 7400, 20000, 27400, 7500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.gameType) + ": " + std::to_string(c.score) + " + " +
                     std::to_string(c.amount));
        z->CurrentGameType = c.gameType;
        Score = c.score;
        z->NextSwitchScore = 7500;
        z->SwitchesLeft = 2;
        z->Label13.SetCaption("2");
        z->AddPoints(c.amount);
        EXPECT_EQ(Score, c.newScore);
        EXPECT_EQ(z->Label10.Caption(), std::to_string(c.newScore));
        EXPECT_EQ(z->NextSwitchScore, c.nextSwitch);
        EXPECT_EQ(z->SwitchesLeft, c.earnsSwitch ? 3 : 2);
        EXPECT_EQ(z->Label13.Caption(), c.earnsSwitch ? "3" : "2");
    }
}

// 9000 takes the score past both 7500 and 15000, yet this call earns one switch and moves the mark
// only to 15000. The next call, even adding 0, finds 16000 past 15000 and earns the second; after
// that the mark at 22500 is out of reach.
TEST_F(Counters, ALargeGainEarnsOneSwitchPerCallAndTheRestOnLaterCalls) {
    Score = 7000;
    z->AddPoints(9000);
    EXPECT_EQ(Score, 16000);
    EXPECT_EQ(z->NextSwitchScore, 15000);
    EXPECT_EQ(z->SwitchesLeft, 1);
    EXPECT_EQ(z->Label13.Caption(), "1");

    z->AddPoints(0);
    EXPECT_EQ(z->NextSwitchScore, 22500);
    EXPECT_EQ(z->SwitchesLeft, 2);
    EXPECT_EQ(z->Label13.Caption(), "2");

    z->AddPoints(0);
    EXPECT_EQ(z->NextSwitchScore, 22500);
    EXPECT_EQ(z->SwitchesLeft, 2);
}

TEST_F(Counters, TheLevelRisesWhenItsTimeRunsOutAndTheBarEmptiesATickLater) {
    StartFallingPlay(0);
    // After 29 ticks, 87 of 90 s is 96%, so 400 - 384 = 16 is still covered.
    Advance(87000);
    EXPECT_EQ(Level, 0);
    EXPECT_DOUBLE_EQ(z->LevelElapsed, 87);
    EXPECT_EQ(BlueCover(), 16);

    // The 30th tick reaches 90 s: the level rises to 1 with its speed and the clock restarts at 0,
    // while the bar is left drawn full.
    Advance(3000);
    EXPECT_EQ(Level, 1);
    EXPECT_EQ(z->Label12.Caption(), "1");
    EXPECT_EQ(z->Timer1.Interval(), 600);
    EXPECT_DOUBLE_EQ(z->LevelElapsed, 0);
    EXPECT_EQ(BlueCover(), 0);

    // Only now is the bar redrawn for the new level: 3 of 90 s is 3%, so 400 - 12 = 388.
    Advance(3000);
    EXPECT_EQ(Level, 1);
    EXPECT_DOUBLE_EQ(z->LevelElapsed, 3);
    EXPECT_EQ(BlueCover(), 388);
}

TEST_F(Counters, AtTheTopLevelTheLevelClockStops) {
    StartFallingPlay(8);
    z->LevelElapsed = 87;
    // Reaching level 9 still leaves the clock running; the next tick, at the top level, disables
    // Timer3 and counts nothing.
    Advance(3000);
    EXPECT_EQ(Level, 9);
    EXPECT_EQ(z->Timer1.Interval(), 75);
    EXPECT_EQ(z->Timer2.Interval(), 56);
    EXPECT_TRUE(z->Timer3.Enabled());

    Advance(3000);
    EXPECT_FALSE(z->Timer3.Enabled());
    EXPECT_EQ(Level, 9);
    EXPECT_DOUBLE_EQ(z->LevelElapsed, 0);
    EXPECT_EQ(BlueCover(), 0);

    // A resume starts the clock even here; its next tick stops it again and counts nothing.
    z->TogglePause();
    z->TogglePause();
    EXPECT_TRUE(z->Timer3.Enabled());
    Advance(3000);
    EXPECT_FALSE(z->Timer3.Enabled());
    EXPECT_EQ(Level, 9);
    EXPECT_DOUBLE_EQ(z->LevelElapsed, 0);
}

TEST_F(Counters, InClicksPlayTheLevelClockStandsStill) {
    StartFallingPlay(3);
    z->FallingMode = false;
    z->CurrentGameType = 2; // a puzzle with a group left keeps clicks play going
    // Two cells side by side in the bottom row form the group that keeps the puzzle, and so clicks
    // play, going.
    z->PaintCell(1, 28, 1, 1);
    z->PaintCell(2, 28, 1, 1);
    z->LevelElapsed = 30;
    // Three ticks pass with Timer3 still enabled, yet neither the elapsed time nor the level
    // moves.
    Advance(9000);
    EXPECT_EQ(Level, 3);
    EXPECT_DOUBLE_EQ(z->LevelElapsed, 30);
    EXPECT_TRUE(z->Timer3.Enabled());
}

TEST_F(Counters, SpeedingUpSharesTheTimeLeftOverTheLevelsToCome) {
    struct Case {
        int level;
        double elapsed;
        int duration, newDuration;
    };
    // Real division, then rounded down: 100 + 69.5 / 7 is 109.93.
    const Case cases[] = {{0, 30, 90, 96}, {2, 30.5, 100, 109}, {8, 50, 90, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        StartFallingPlay(c.level);
        z->LevelElapsed = c.elapsed, z->LevelDuration = c.duration;
        z->ShowLevelBar();
        Score = 500;
        z->SpeedUp();
        EXPECT_EQ(z->LevelDuration, c.newDuration);
        EXPECT_EQ(Level, c.level + 1);
        EXPECT_EQ(z->Label12.Caption(), std::to_string(c.level + 1));
        EXPECT_DOUBLE_EQ(z->LevelElapsed, 0);
        // The bar starts empty for the new level, and speeding up costs no points.
        EXPECT_EQ(BlueCover(), 400);
        EXPECT_EQ(Score, 500);
    }
    // The last case reached the top level at its speed.
    EXPECT_EQ(z->Timer1.Interval(), 75);
    EXPECT_EQ(z->Timer2.Interval(), 56);
}

TEST_F(Counters, SpeedingUpWorksWhilePaused) {
    StartFallingPlay(0);
    // Paused does not block SpeedUp: 60 s left over 9 levels still gives 96.
    Paused = true;
    z->LevelElapsed = 30;
    z->SpeedUp();
    EXPECT_EQ(Level, 1);
    EXPECT_EQ(z->LevelDuration, 96);
}

TEST_F(Counters, SpeedingUpDoesNothingAtTheTopInClicksPlayOrWithNoGame) {
    struct Case {
        const char* when;
        int level;
        bool fallingMode, gameStopped;
    };
    // In each case SpeedUp changes nothing: the bar stays at 45 of 90 s, which is 50%, so 200
    // stays covered.
    const Case cases[] = {{"at the top level", 9, true, false},
                          {"in clicks play", 4, false, false},
                          {"with no game running", 4, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        StartFallingPlay(c.level);
        z->FallingMode = c.fallingMode;
        GameStopped = c.gameStopped;
        z->LevelElapsed = 45;
        z->ShowLevelBar();
        z->SpeedUp();
        EXPECT_EQ(Level, c.level);
        EXPECT_EQ(z->LevelDuration, 90);
        EXPECT_DOUBLE_EQ(z->LevelElapsed, 45);
        EXPECT_EQ(BlueCover(), 200);
    }
}

} // namespace
