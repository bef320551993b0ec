// The group under the pointer in clicks play: the cells a press would take are outlined as one
// shape, so the player sees the group before the click. Only the look of the cells changes.
#include "game/game_state.h"
#include "platform/changes.h"

namespace {

// A cell's outline: the sides that border cells outside the group, and the inner corners where both
// neighbours belong to the group but the cell between them does not.
constexpr int kInGroup = 1;
constexpr int kTopSide = 2;
constexpr int kBottomSide = 4;
constexpr int kLeftSide = 8;
constexpr int kRightSide = 16;
constexpr int kTopLeftCorner = 32;
constexpr int kTopRightCorner = 64;
constexpr int kBottomLeftCorner = 128;
constexpr int kBottomRightCorner = 256;

// White reads against every tile colour and beside the black grid line at every scale; two pixels
// wide so it survives a glance, and inside the cell so that repainting the tile takes it away.
constexpr platform::Color kOutline = platform::Rgb(0xFF, 0xFF, 0xFF);
constexpr int kOutlineWidth = 2;

bool OnBoard(int x, int y) {
    return x >= 206 && x <= 729 && y >= 29 && y <= 587;
}

} // namespace

void Zirud::Form_MouseMove(int x, int y) {
    PointerX = x;
    PointerY = y;
    size_t queued = CellsToDraw.size();
    ShowPointedGroup();
    if (CellsToDraw.size() != queued) platform::NoteChange();
}

// Works out the group under the pointer afresh and queues for repainting just the cells whose outline
// differs from what they show; nothing at all while nothing changed.
void Zirud::ShowPointedGroup() {
    BoardCells group{};
    bool found = false;
    bool clicksPlay = !FallingMode && !Paused && !GameStopped && ActiveDialog() == nullptr;
    if (clicksPlay && OnBoard(PointerX, PointerY)) {
        int column = (PointerX - 205) / kCellWidth + 1;
        int row = (PointerY - 28) / kCellHeight + 1;
        int value = Board[column][row];
        // The question the clicks clock asks: would a press here take anything?
        GroupFound = false;
        RemoveGroupAt(column, row, 1);
        found = GroupFound;
        if (found) {
            std::vector<std::pair<int, int>> open{{column, row}};
            group[column][row] = kInGroup;
            while (!open.empty()) {
                auto [c, r] = open.back();
                open.pop_back();
                for (auto [nc, nr] : {std::pair{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}}) {
                    if (Board[nc][nr] != value || group[nc][nr] != 0) continue;
                    group[nc][nr] = kInGroup;
                    open.emplace_back(nc, nr);
                }
            }
        }
    }
    // Falling play and a pointer off every group ask for no outline; once none is shown there is
    // nothing to take away either, and the board is not looked at again.
    if (!found && !PointedGroupShown) return;
    PointedGroupShown = found;
    // The border ring is never in a group, so every neighbour below is safe to read.
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            int outline = group[c][r];
            if (outline != 0) {
                bool up = group[c][r - 1] != 0, down = group[c][r + 1] != 0;
                bool left = group[c - 1][r] != 0, right = group[c + 1][r] != 0;
                if (!up) outline |= kTopSide;
                if (!down) outline |= kBottomSide;
                if (!left) outline |= kLeftSide;
                if (!right) outline |= kRightSide;
                if (up && left && group[c - 1][r - 1] == 0) outline |= kTopLeftCorner;
                if (up && right && group[c + 1][r - 1] == 0) outline |= kTopRightCorner;
                if (down && left && group[c - 1][r + 1] == 0) outline |= kBottomLeftCorner;
                if (down && right && group[c + 1][r + 1] == 0) outline |= kBottomRightCorner;
            }
            if (outline == PointedGroup[c][r]) continue;
            PointedGroup[c][r] = static_cast<std::int16_t>(outline);
            if (CellModeToDraw[c][r] < 0) {
                CellsToDraw.emplace_back(c, r);
                CellModeToDraw[c][r] = static_cast<std::int8_t>(kPlain);
            }
        }
    }
}

// Drawn over the cell's tile, within the cell's inside.
void Zirud::DrawPointedGroupOutline(int column, int row) {
    int outline = PointedGroup[column][row];
    int left = CellLeft(column) + 1, top = CellTop(row) + 1;
    int right = left + kCellWidth - 2, bottom = top + kCellHeight - 2;
    int w = kOutlineWidth - 1;
    if (outline & kTopSide) Image().Fill(left, top, right, top + w, kOutline);
    if (outline & kBottomSide) Image().Fill(left, bottom - w, right, bottom, kOutline);
    if (outline & kLeftSide) Image().Fill(left, top, left + w, bottom, kOutline);
    if (outline & kRightSide) Image().Fill(right - w, top, right, bottom, kOutline);
    if (outline & kTopLeftCorner) Image().Fill(left, top, left + w, top + w, kOutline);
    if (outline & kTopRightCorner) Image().Fill(right - w, top, right, top + w, kOutline);
    if (outline & kBottomLeftCorner) Image().Fill(left, bottom - w, left + w, bottom, kOutline);
    if (outline & kBottomRightCorner) Image().Fill(right - w, bottom - w, right, bottom, kOutline);
}
