// Boards written as text rows for tests: '.' an empty cell, '1'..'6' a tile of that colour.
#pragma once

#include <string>
#include <vector>

#include "game/game_state.h"

// Paints the rows from firstRow downward; each row is 15 characters.
inline void PaintRows(Zirud& z, int firstRow, const std::vector<std::string>& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 1; c <= kColumns; ++c) {
            char ch = rows[i][static_cast<size_t>(c - 1)];
            z.PaintCell(c, firstRow + static_cast<int>(i), ch == '.' ? 0 : ch - '0', 1);
        }
}

inline std::string RowText(const Zirud& z, int row) {
    std::string text;
    for (int c = 1; c <= kColumns; ++c)
        text += z.Board[c][row] ? static_cast<char>('0' + z.Board[c][row]) : '.';
    return text;
}

// The bottom rows of the board, ending at row 28.
inline std::vector<std::string> BottomRows(const Zirud& z, int count) {
    std::vector<std::string> rows;
    for (int r = kRows - count + 1; r <= kRows; ++r) rows.push_back(RowText(z, r));
    return rows;
}

// The border ring for a game of `colors` colours, written as a new game writes it.
inline void WriteBorder(Zirud& z, int colors) {
    z.ColorCount = colors;
    for (int c = 0; c <= kColumns + 1; ++c)
        z.Board[c][0] = z.Board[c][kRows + 1] = static_cast<std::int16_t>(colors + 1);
    for (int r = 1; r <= kRows; ++r)
        z.Board[0][r] = z.Board[kColumns + 1][r] = static_cast<std::int16_t>(colors + 1);
}
