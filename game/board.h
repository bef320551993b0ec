// The board's shape and where its cells lie on the main window. Cells are written (column, row), row 1
// at the top; columns 1..15 and rows 1..28 are played, the ring around them is the border.
#pragma once

#include <array>
#include <cstdint>

constexpr int kColumns = 15;
constexpr int kRows = 28;

// Board[column][row] with column 0..16 and row 0..29.
using BoardCells = std::array<std::array<std::int16_t, kRows + 2>, kColumns + 2>;

// The cell's top-left grid line; a cell is 35 x 20 pixels, grid line included.
constexpr int CellLeft(int column) {
    return 205 + 35 * (column - 1);
}
constexpr int CellTop(int row) {
    return 28 + 20 * (row - 1);
}
// PaintCell's modes: how a cell is drawn over its tile. Mode 0 draws plainly too.
constexpr int kPlain = 1;
constexpr int kPlayerMark = 2;  // the player's falling figure
constexpr int kBlockedMark = 3; // a figure that could not be drawn where it stands

constexpr int kCellWidth = 35;
constexpr int kCellHeight = 20;
