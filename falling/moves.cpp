// The player's keys in falling play: move, turn and drop the figure of slot 0. A move or turn is
// allowed only when the cells the figure tables list for it are empty; there is no wall kick.
#include "game/game_state.h"
#include "platform/keys.h"

void Zirud::SteerFigure(int keyCode) {
    // No steering while paused, after play has stopped, in clicks play or before the first game.
    if (!Timer1.Enabled() || !FallingMode) return;
    switch (keyCode) {
    case platform::key::kUp:
        TurnFigure(0);
        break;
    case platform::key::kLeft:
        MoveFigureLeft(0);
        break;
    case platform::key::kRight:
        MoveFigureRight(0);
        break;
    case platform::key::kDown:
    case platform::key::kSpace:
        FastDrop();
        break;
    default:
        break;
    }
}

// The figure drops to its resting place within this key press; the 85 ms interval stays, keeping the
// extra figures still, until the settle step restores the level's speed.
void Zirud::FastDrop() {
    Timer1.SetInterval(kFastDropInterval);
    FallStep();
}

bool Zirud::CellsFree(int slot, int count, const std::int16_t* cols, const std::int16_t* rows) const {
    const FigureSlot& s = FigureSlots[static_cast<size_t>(slot)];
    for (int k = 1; k <= count; ++k)
        if (Occupied(s.SlotCol + cols[k], s.SlotRow + rows[k])) return false;
    return true;
}

// A successful move makes a resting figure a falling one again; the landing test after the draw
// decides whether it still rests.
void Zirud::MoveFigureTo(int slot, int columnStep, int figure) {
    FigureSlot& s = FigureSlots[static_cast<size_t>(slot)];
    EraseFigure(slot);
    s.SlotCol += columnStep;
    s.SlotFigure = static_cast<std::int16_t>(figure);
    s.SlotActive = true;
    DrawFigure(slot, true, 0);
}

void Zirud::MoveFigureLeft(int slot) {
    auto f = static_cast<size_t>(FigureSlots[static_cast<size_t>(slot)].SlotFigure);
    if (CellsFree(slot, Figures.LeftTestCount[f], Figures.LeftTestCol[f].data(),
                  Figures.LeftTestRow[f].data()))
        MoveFigureTo(slot, -1, static_cast<int>(f));
}

void Zirud::MoveFigureRight(int slot) {
    auto f = static_cast<size_t>(FigureSlots[static_cast<size_t>(slot)].SlotFigure);
    if (CellsFree(slot, Figures.RightTestCount[f], Figures.RightTestCol[f].data(),
                  Figures.RightTestRow[f].data()))
        MoveFigureTo(slot, 1, static_cast<int>(f));
}

// The figure turns about its reference cell; cell k keeps its colour, so the colours turn with it.
void Zirud::TurnFigure(int slot) {
    auto f = static_cast<size_t>(FigureSlots[static_cast<size_t>(slot)].SlotFigure);
    if (CellsFree(slot, Figures.TurnTestCount[f], Figures.TurnTestCol[f].data(),
                  Figures.TurnTestRow[f].data()))
        MoveFigureTo(slot, 0, Figures.NextTurn[f]);
}
