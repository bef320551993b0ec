// The fall step, landing, the settle step and line clearing. Calls nest: a fall step may land a
// figure, clear rows, shift the board, redraw the other figures and land them in turn.
#include <array>
#include <cmath>
#include <string>

#include "audio/sound_cues.h"
#include "game/game_state.h"

namespace {

// Level² − 2·Level + 4: the points of a placed player's figure (an extra figure earns half).
int FigurePoints(int level) {
    return level * level - 2 * level + 4;
}
} // namespace

// Slots count down from 5 so that the extra figures move before the player's figure, whose keys
// act between steps: the player's figure always sees the others already in their new places.
void Zirud::FallStep() {
    int first = Timer1.Interval() == kFastDropInterval ? 0 : 5;
    for (int s = first; s >= 0 && !GameStopped; --s) {
        FigureSlot& slot = FigureSlots[static_cast<size_t>(s)];
        if (!slot.SlotActive) continue;
        // The player may have slid a figure under this one since its last landing test.
        if (LandingBlocked(s)) {
            CheckLanding(s);
        } else {
            EraseFigure(s);
            slot.SlotRow += 1;
            DrawFigure(s, true, 0);
            if (slot.SlotRow == 9) SpawnExtraFigure();
        }
        if (Timer1.Interval() == kFastDropInterval) s = first + 1;
    }
}

bool Zirud::LandingBlocked(int slot) const {
    const FigureSlot& s = FigureSlots[static_cast<size_t>(slot)];
    auto f = static_cast<size_t>(s.SlotFigure);
    for (int k = 1; k <= Figures.LandTestCount[f]; ++k) {
        auto i = static_cast<size_t>(k);
        if (Occupied(s.SlotCol + Figures.LandTestCol[f][i], s.SlotRow + Figures.LandTestRow[f][i]))
            return true;
    }
    return false;
}

void Zirud::CheckLanding(int slot) {
    if (!LandingBlocked(slot)) return;
    FigureSlots[static_cast<size_t>(slot)].SlotActive = false;
    LandingSound();
    if (slot == 0) {
        // A figure slid along after touching down keeps the settle time it already has: the settle
        // step comes one interval after the first touch, however the player slides it about.
        if (!GameStopped && !Timer2.Enabled()) Timer2.SetEnabled(true);
        return;
    }
    if (Level > 0) AddPoints(FigurePoints(Level) / 2);
    CountPlacedFigure();
    ClearFullLines(slot);
}

void Zirud::CountPlacedFigure() {
    FiguresCount += 1;
    Label15.SetCaption(std::to_string(FiguresCount));
}

void Zirud::SettleStep() {
    Timer2.SetEnabled(false);
    // Moved off its resting place by the player: it is falling again.
    if (FigureSlots[0].SlotActive) return;
    if (Level > 0) AddPoints(FigurePoints(Level));
    CountPlacedFigure();
    DrawFigure(0, false, kPlain);
    ClearFullLines(0);
    SetLevel(Level);
    HandOverPlayerSlot();
}

// The lowest falling extra figure becomes the player's; with none falling, a new figure starts.
void Zirud::HandOverPlayerSlot() {
    int lowest = 0;
    for (int s = 1; s <= 5; ++s) {
        const FigureSlot& slot = FigureSlots[static_cast<size_t>(s)];
        if (slot.SlotActive &&
            (lowest == 0 || slot.SlotRow > FigureSlots[static_cast<size_t>(lowest)].SlotRow))
            lowest = s;
    }
    if (lowest == 0) {
        SpawnFigure(0);
        return;
    }
    FigureSlots[0] = FigureSlots[static_cast<size_t>(lowest)];
    FigureSlots[static_cast<size_t>(lowest)].SlotActive = false;
    FigureSlots[0].SlotActive = true;
}

bool Zirud::RowFull(int row) const {
    if (row < 1 || row > kRows) return false;
    for (int c = 1; c <= kColumns; ++c)
        if (Board[c][row] <= 0) return false;
    return true;
}

void Zirud::ClearFullLines(int slot) {
    Timer1.SetEnabled(false);
    const FigureSlot& s = FigureSlots[static_cast<size_t>(slot)];
    auto f = static_cast<size_t>(s.SlotFigure);
    int cleared = 0;
    // From the figure's top row down: a shift moves only rows above, so rows still to test stay put.
    for (int d = Figures.LineTestFirst[f]; d <= Figures.LineTestLast[f]; ++d) {
        int row = s.SlotRow + d;
        if (!RowFull(row)) continue;
        for (int c = 1; c <= kColumns; ++c) PaintCell(c, row, 0, kPlain);
        cleared += 1;
        ShiftRowsDown(row);
    }
    if (cleared > 0) {
        double multiplier = 1 + (cleared - 1) / 4.0;
        int base = Level == 0 ? 6 : 3 * FigurePoints(Level);
        AddPoints(static_cast<int>(std::floor(multiplier * cleared * base)));
        LinesCount += cleared;
        Label14.SetCaption(std::to_string(LinesCount));
        LinesSound();
    }
    if (s.SlotRow == 1 && cleared == 0) {
        // Came to rest where it started without clearing anything: falling play is over.
        StopPlay();
        DrawFigure(slot, false, kBlockedMark);
        Timer5.SetEnabled(true);
    } else if (FallingMode && !Paused && !GameStopped) {
        Timer1.SetEnabled(true);
    }
}

// Every falling figure, and the player's figure while it rests waiting for the settle step, is lifted
// off the board while the rows move and put back at its own place, so that a figure's recorded place
// always matches its cells. A tile moves down only into a cell that is free: what lies on a lifted
// figure stays on it instead of sliding into its place and being painted over. All of them are back
// on the board before any is tested for landing, since a landing may clear rows and shift it again.
void Zirud::ShiftRowsDown(int row) {
    if (row <= 1 || row > kRows) return;
    bool playerResting = !FigureSlots[0].SlotActive && Timer2.Enabled();
    auto lifted = [&](int s) {
        return FigureSlots[static_cast<size_t>(s)].SlotActive || (s == 0 && playerResting);
    };
    std::array<std::array<bool, kRows + 2>, kColumns + 2> figureCell{};
    for (int s = 0; s <= 5; ++s) {
        if (!lifted(s)) continue;
        const FigureSlot& slot = FigureSlots[static_cast<size_t>(s)];
        auto f = static_cast<size_t>(slot.SlotFigure);
        for (int k = 1; k <= Figures.CellCount[f]; ++k) {
            int c = slot.SlotCol + Figures.CellCol[f][static_cast<size_t>(k)];
            int r = slot.SlotRow + Figures.CellRow[f][static_cast<size_t>(k)];
            if (c >= 1 && c <= kColumns && r >= 1 && r <= kRows) figureCell[c][r] = true;
        }
        EraseFigure(s);
    }
    for (int c = 1; c <= kColumns; ++c) {
        // Every tile above the row moves down one where it can; the column is worked out first and only
        // the cells that change are painted, so a deep stack costs one picture per changed cell.
        auto after = Board[c];
        for (int i = row; i >= 2; --i) {
            if (after[i - 1] > 0 && after[i] == 0 && !figureCell[c][i]) {
                after[i] = after[i - 1];
                after[i - 1] = 0;
            }
        }
        for (int r = 1; r <= row; ++r)
            if (after[r] != Board[c][r]) PaintCell(c, r, after[r], kPlain);
    }
    for (int s = 0; s <= 5; ++s)
        if (lifted(s)) DrawFigure(s, false, 0);
    for (int s = 0; s <= 5; ++s) {
        FigureSlot& slot = FigureSlots[static_cast<size_t>(s)];
        if (slot.SlotActive)
            CheckLanding(s);
        else if (s == 0 && playerResting && !LandingBlocked(0))
            slot.SlotActive = true; // the resting figure lost its support: it falls on
    }
}
