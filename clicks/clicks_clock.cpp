// The clicks clock, which ends a clicks phase when its time is up or no group is left, and the random
// full board of the clicks-only puzzle.
#include <cmath>

#include "game/game_state.h"
#include "game/random.h"

// A clicks phase lasts whole ticks: with a 35-second goal it ends at the twelfth tick, after 36 s.
void Zirud::ClicksClock() {
    ClicksElapsed += Timer3.Interval() / 1000.0;
    if (CurrentGameType == 0) ShowClicksBar();
    if (CurrentGameType != 2 && ClicksElapsed >= ClicksDuration) {
        SwitchMode();
        return;
    }
    // Every column is a gap-free stack on row 28, so climbing each stack visits every tile.
    GroupFound = false;
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = kRows; r >= 1 && Board[c][r] >= 1; --r) {
            RemoveGroupAt(c, r, 1);
            if (GroupFound) return;
        }
    }
    if (CurrentGameType == 2) {
        StopPlay();
        Timer5.SetEnabled(true);
    } else {
        SwitchMode();
    }
}

void Zirud::FillBoardRandom() {
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            int value = 1 + static_cast<int>(std::floor(ColorCount * Rnd()));
            if (value == ColorCount + 1) value = ColorCount;
            PaintCell(c, r, value, kPlain);
        }
    }
}
