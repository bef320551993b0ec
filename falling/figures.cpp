// The six figure slots: starting a figure, drawing it into the board and erasing it. A falling
// figure's cells live in Board like placed tiles, so falling figures block each other as tiles do.
#include <cmath>

#include "game/game_state.h"
#include "game/random.h"

namespace {
constexpr int kPlayerSlot = 0;

int RandomBelow(int n) {
    return static_cast<int>(std::floor(Rnd() * n));
}
} // namespace

bool Zirud::Occupied(int column, int row) const {
    if (column < 0 || column > kColumns + 1 || row < 0 || row > kRows + 1) return true;
    return Board[column][row] > 0;
}

void Zirud::SpawnFigure(int slot) {
    if (GameStopped || !FallingMode) return;
    FigureSlot& s = FigureSlots[static_cast<size_t>(slot)];
    // Two columns of margin on each side: half the width of the widest figure.
    s.SlotCol = 2 + RandomBelow(11) + 1;
    s.SlotRow = 1;
    int figure = FigureFirst + RandomBelow(FigureCount);
    if (figure == FigureFirst + FigureCount) figure = FigureFirst + FigureCount - 1;
    s.SlotFigure = static_cast<std::int16_t>(figure);
    s.SlotActive = true;
    auto f = static_cast<size_t>(figure);
    for (int k = 1; k <= Figures.CellCount[f]; ++k) {
        s.SlotColor[static_cast<size_t>(k)] = static_cast<std::int16_t>(1 + RandomBelow(ColorCount));
        int column = s.SlotCol + Figures.CellCol[f][static_cast<size_t>(k)];
        int row = s.SlotRow + Figures.CellRow[f][static_cast<size_t>(k)];
        if (!Occupied(column, row)) {
            PaintCell(column, row, s.SlotColor[static_cast<size_t>(k)],
                      slot == kPlayerSlot ? kPlayerMark : 0);
        } else {
            // The figure does not fit: show where it is blocked, keep painting the rest of it.
            s.SlotActive = false;
            if (column >= 1 && column <= kColumns && row >= 1 && row <= kRows)
                PaintCell(column, row, Board[column][row], kBlockedMark);
        }
    }
    if (!s.SlotActive) {
        StopPlay();
        Timer5.SetEnabled(true);
        return;
    }
    DrawFigure(slot, true, 0);
}

void Zirud::SpawnExtraFigure() {
    for (int s = 1; s <= 5; ++s) {
        if (!FigureSlots[static_cast<size_t>(s)].SlotActive) {
            SpawnFigure(s);
            return;
        }
    }
}

void Zirud::DrawFigure(int slot, bool testLanding, int mode) {
    const FigureSlot& s = FigureSlots[static_cast<size_t>(slot)];
    int paintMode = slot == kPlayerSlot ? kPlayerMark : kPlain;
    if (mode > 0) paintMode = mode;
    auto f = static_cast<size_t>(s.SlotFigure);
    for (int k = 1; k <= Figures.CellCount[f]; ++k) {
        auto i = static_cast<size_t>(k);
        PaintCell(s.SlotCol + Figures.CellCol[f][i], s.SlotRow + Figures.CellRow[f][i], s.SlotColor[i],
                  paintMode);
    }
    if (testLanding) CheckLanding(slot);
}

void Zirud::EraseFigure(int slot) {
    const FigureSlot& s = FigureSlots[static_cast<size_t>(slot)];
    auto f = static_cast<size_t>(s.SlotFigure);
    for (int k = 1; k <= Figures.CellCount[f]; ++k) {
        auto i = static_cast<size_t>(k);
        PaintCell(s.SlotCol + Figures.CellCol[f][i], s.SlotRow + Figures.CellRow[f][i], 0, kPlain);
    }
}
