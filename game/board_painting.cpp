// Painting the board: the grid drawn once at start-up, and PaintCell, the only way a play cell changes,
// so that the board in memory and the board on screen always agree. A cell's pixels are drawn when the
// window's image is next read or shown, once, however often the cell changed in between: a cleared
// row moves every tile above it, and several rows at once would otherwise paint each tile many times.
#include "game/game_state.h"
#include "platform/changes.h"

namespace {
constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kMarkGrey = platform::Rgb(0xC9, 0xC9, 0xC9);
} // namespace

void Zirud::DrawGrid() {
    for (int x = CellLeft(1); x <= CellLeft(kColumns); x += kCellWidth)
        for (int y = CellTop(1); y <= CellTop(kRows); y += kCellHeight)
            Image().Outline(x, y, x + kCellWidth, y + kCellHeight, kBlack);
}

void Zirud::PaintCell(int column, int row, int value, int mode) {
    if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
    Board[column][row] = static_cast<std::int16_t>(value);
    if (CellModeToDraw[column][row] < 0) CellsToDraw.emplace_back(column, row);
    CellModeToDraw[column][row] = static_cast<std::int8_t>(mode);
    platform::NoteChange();
}

// Every repaint covers the whole inside of its cell, so the last value and mode alone decide its look.
void Zirud::DrawPaintedCells() {
    for (auto [column, row] : CellsToDraw) {
        int value = Board[column][row];
        int mode = CellModeToDraw[column][row];
        CellModeToDraw[column][row] = -1;
        int left = CellLeft(column);
        int top = CellTop(row);
        if (value >= 0 && value < static_cast<int>(Picture4.size()))
            Image().DrawPicture(*Picture4[value], left + 1, top + 1);
        if (mode == kPlayerMark) {
            // The player's figure: a small framed grey bar across the middle of each tile.
            Image().Fill(left + 5, top + 8, left + 30, top + 12, kMarkGrey);
            Image().Outline(left + 4, top + 7, left + 31, top + 13, kBlack);
        } else if (mode == kBlockedMark) {
            // A blocked figure: black inside, a thin rim of the tile left around it.
            Image().Fill(left + 3, top + 3, left + 32, top + 17, kBlack);
        } else if (PointedGroup[column][row] != 0) {
            DrawPointedGroupOutline(column, row);
        }
    }
    CellsToDraw.clear();
}
