// Clicks play: a press on a tile removes its whole group of one colour, the tiles above fall into the
// gaps, and emptied columns close toward the middle of the board.
#include "game/game_state.h"

namespace {
constexpr int kLeftSide = 1;
constexpr int kRightSide = 2;
constexpr int kMiddleColumn = kColumns / 2; // columns 1..7 close rightward, 8..15 leftward
} // namespace

void Zirud::Form_MouseDown(int, int x, int y) {
    if (Paused || GameStopped || FallingMode) return;
    if (x < 206 || x > 729 || y < 29 || y > 587) return;
    RemoveGroupAt((x - 205) / kCellWidth + 1, (y - 28) / kCellHeight + 1, 0);
}

// Mode 0 removes the group at the cell; mode 1 only tells, through GroupFound, whether there is one.
void Zirud::RemoveGroupAt(int column, int row, int mode) {
    int value = Board[column][row];
    if (value == 0) return;
    bool paired = Board[column - 1][row] == value || Board[column + 1][row] == value ||
                  Board[column][row - 1] == value || Board[column][row + 1] == value;
    if (!paired) return;
    if (mode == 1) {
        GroupFound = true;
        return;
    }
    ClearGroupMarks();
    GroupColor = value;
    GroupLeft = GroupRight = column;
    GroupTop = GroupBottom = row;
    GroupMarks[column][row] = -1;
    GroupGrew = true;
    if (CurrentGameType == 2) AddPoints(-1);
    PaintCell(column, row, 0, kPlain);
    // Each sweep runs over the box as it was when the sweep began; cells found during a sweep widen
    // the box for the next one. A found cell is emptied at once, so none is found twice.
    while (GroupGrew) {
        GroupGrew = false;
        int left = GroupLeft, right = GroupRight, top = GroupTop, bottom = GroupBottom;
        for (int c = left; c <= right; ++c) {
            for (int r = top; r <= bottom; ++r) {
                if (GroupMarks[c][r] != -1) continue;
                if (Board[c][r + 1] == GroupColor) MarkGroupCell(c, r + 1);
                if (Board[c][r - 1] == GroupColor) MarkGroupCell(c, r - 1);
                if (Board[c + 1][r] == GroupColor) MarkGroupCell(c + 1, r);
                if (Board[c - 1][r] == GroupColor) MarkGroupCell(c - 1, r);
            }
        }
    }
    CollapseColumns(GroupLeft, GroupRight, 0);
}

void Zirud::MarkGroupCell(int column, int row) {
    GroupMarks[column][row] = -1;
    GroupGrew = true;
    PaintCell(column, row, 0, kPlain);
    if (CurrentGameType == 2) AddPoints(-1);
    if (column < GroupLeft) GroupLeft = column;
    if (column > GroupRight) GroupRight = column;
    if (row < GroupTop) GroupTop = row;
    if (row > GroupBottom) GroupBottom = row;
}

void Zirud::ClearGroupMarks() {
    GroupMarks = BoardCells{};
    GroupLeft = GroupRight = GroupTop = GroupBottom = GroupColor = 0;
    GroupGrew = false;
}

// Every column becomes a gap-free stack standing on row 28, in its former order.
void Zirud::CollapseColumns(int first, int last, int repaint) {
    for (int c = first; c <= last; ++c) {
        for (int r = kRows; r >= 2; --r) {
            if (Board[c][r] != 0) continue;
            int k = r - 1;
            while (k >= 1 && !(Board[c][k] >= 1 && Board[c][k] <= ColorCount)) --k;
            if (k < 1) continue;
            PaintCell(c, r, Board[c][k], kPlain);
            PaintCell(c, k, 0, kPlain);
        }
    }
    if (repaint == 1) {
        // Falling figures' cells lose their marks and become plain tiles.
        for (int c = 1; c <= kColumns; ++c)
            for (int r = kRows; r >= 1 && Board[c][r] >= 1; --r) PaintCell(c, r, Board[c][r], kPlain);
    }
    CloseEmptyColumns(first, last);
}

// Ascending on the left and descending on the right, so neighbouring empty columns close in one call.
void Zirud::CloseEmptyColumns(int first, int last) {
    for (int c = first; c <= kMiddleColumn && c <= last; ++c) CloseColumn(c, kLeftSide);
    for (int c = last; c >= kMiddleColumn + 1 && c >= first; --c) CloseColumn(c, kRightSide);
}

void Zirud::CloseColumn(int column, int side) {
    if (column == 1 || column == kColumns) return;
    for (int r = 1; r <= kRows; ++r)
        if (Board[column][r] > 0) return;
    auto moveStack = [this](int from, int to) {
        for (int r = kRows; r >= 1 && Board[from][r] >= 1; --r) {
            PaintCell(to, r, Board[from][r], kPlain);
            PaintCell(from, r, 0, kPlain);
        }
    };
    if (side == kLeftSide) {
        for (int i = column - 1; i >= 1; --i) moveStack(i, i + 1);
    } else {
        for (int i = column + 1; i <= kColumns; ++i) moveStack(i, i - 1);
    }
}
