// The side panel's counters (score, level, bonus switches), the fall speed each level sets, and the two
// time bars with the level clock and the player's speed-up that move the blue one.
#include <algorithm>
#include <cmath>
#include <string>

#include "audio/sound_cues.h"
#include "game/game_state.h"

namespace {

constexpr int kPointsPerSwitch = 7500;
constexpr int kTopLevel = 9;
constexpr int kBarHeight = 400; // px, the full height of either time bar
constexpr int kPxPerPercent = 4;

// Only the mixed game earns switches: the other types never leave their one kind of play.
constexpr int kMixedGameType = 0;

// Fall step in ms: the early levels slow down quickly, the last ones in small steps.
int FallInterval(int level) {
    if (level <= 3) return 690 - 90 * level;
    if (level >= 7) return 480 - 45 * level;
    return 570 - 60 * level;
}

// The bar fills in whole percents; past the goal, or with no goal at all, it stands full.
int CoverHeight(double seconds, int goal) {
    if (goal <= 0 || seconds > goal) return 0;
    int filled = kPxPerPercent * static_cast<int>(std::floor(100 * seconds / goal));
    return kBarHeight - std::min(filled, kBarHeight);
}

} // namespace

// One switch per call at most, so a large gain pays out its further switches over later calls.
void Zirud::AddPoints(int amount) {
    Score += amount;
    Label10.SetCaption(std::to_string(Score));
    if (CurrentGameType != kMixedGameType || Score < NextSwitchScore) return;
    NextSwitchScore += kPointsPerSwitch;
    ++SwitchesLeft;
    Label13.SetCaption(std::to_string(SwitchesLeft));
    BonusSound();
}

// Settling runs at three quarters of the fall step. A new interval restarts the timers' count but
// leaves them running or stopped as they were.
void Zirud::SetLevel(int level) {
    Level = level;
    Label12.SetCaption(std::to_string(Level));
    Timer1.SetInterval(FallInterval(level));
    Timer2.SetInterval(Timer1.Interval() * 75 / 100);
}

void Zirud::ShowLevelBar() {
    Picture2.SetHeight(CoverHeight(LevelElapsed, LevelDuration));
}

void Zirud::ShowClicksBar() {
    Picture5.SetHeight(CoverHeight(ClicksElapsed, ClicksDuration));
}

// At the top level the clock has nothing left to count towards. On a level change the bar keeps
// showing full until the next tick, so the player sees the level run out.
void Zirud::LevelClock() {
    if (Level == kTopLevel) {
        Timer3.SetEnabled(false);
        return;
    }
    LevelElapsed += Timer3.Interval() / 1000.0;
    ShowLevelBar();
    if (LevelElapsed < LevelDuration) return;
    LevelElapsed = 0;
    SetLevel(Level + 1);
    BonusSound();
}

// Skipping ahead is not free: the time left at this level is shared out over the levels still to
// come, and each of them lasts that much longer.
void Zirud::SpeedUp() {
    if (GameStopped || Level == kTopLevel || !FallingMode) return;
    LevelDuration =
        static_cast<int>(std::floor(LevelDuration + (LevelDuration - LevelElapsed) / (kTopLevel - Level)));
    LevelElapsed = 0;
    ShowLevelBar();
    SetLevel(Level + 1);
}

void Zirud::Timer3_Timer() {
    if (FallingMode)
        LevelClock();
    else
        ClicksClock();
}
