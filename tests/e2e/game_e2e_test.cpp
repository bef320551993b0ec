// Playing the real game: New game from the keyboard, figures falling on screen, a drop, pause and
// resume with the PAUSE picture; a click on the puzzle's board.
#include <gtest/gtest.h>

#include "platform/picture.h"
#include "tests/e2e/x_session.h"

namespace {

class GameE2E : public GameWindowTest {};

// The PAUSE and GAME OVER plaques stand here on the main window.
constexpr int kPlaqueX = 16, kPlaqueY = 47 + 426;

// Pixels of the board area that differ between two screenshots.
int BoardChanges(const platform::Canvas& a, const platform::Canvas& b) {
    int changed = 0;
    for (int y = 29; y < 588; ++y)
        for (int x = 206; x < 730; ++x) changed += a.Pixel(x, y) != b.Pixel(x, y);
    return changed;
}

// The tile shown in a board cell, by its picture: 0 empty, 1..6 a colour, -1 none of them.
int TileAt(const platform::Canvas& shot, int column, int row) {
    int left = 205 + 35 * (column - 1) + 1, top = 28 + 20 * (row - 1) + 1;
    for (int tile = 0; tile <= 6; ++tile) {
        auto picture = Shipped("tile" + std::to_string(tile) + ".png");
        if (Differences(shot, *picture, left, top) == 0) return tile;
    }
    return -1;
}

// Cells of the bottom row that show a coloured tile rather than the empty one.
int TilesInBottomRow(const platform::Canvas& shot) {
    int tiles = 0;
    for (int column = 1; column <= 15; ++column) tiles += TileAt(shot, column, 28) > 0;
    return tiles;
}

TEST_F(GameE2E, NewGameFallsDropsPausesAndResumes) {
    ASSERT_NO_FATAL_FAILURE(StartGame("1,0,0,0,1,1\r\n"));
    platform::Canvas empty = Shot();
    Key("n");
    ASSERT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& s) { return BoardChanges(empty, s) > 0; }))
        << "a figure appears";
    platform::Canvas started = Shot();
    ASSERT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& s) {
        return BoardChanges(started, s) > 100;
    })) << "figures fall";
    EXPECT_EQ(TilesInBottomRow(Shot()), 0);

    Key("space");
    EXPECT_TRUE(WaitForScreen(5000, [](const platform::Canvas& s) { return TilesInBottomRow(s) > 0; }))
        << "the figure dropped to the floor and was placed";

    auto pause = Shipped("pause.png");
    Key("p");
    ASSERT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& s) {
        return Differences(s, *pause, kPlaqueX, kPlaqueY) == 0;
    })) << "PAUSE";
    platform::Canvas paused = Shot();
    // Nothing to wait for: the board must stay as it is for longer than a fall step of level 0.
    Wait(1000);
    EXPECT_EQ(BoardChanges(paused, Shot()), 0) << "nothing moves while paused";
    Key("P");
    EXPECT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& s) {
        return Differences(s, *pause, kPlaqueX, kPlaqueY) != 0;
    })) << "PAUSE goes";
    EXPECT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& s) { return BoardChanges(paused, s) > 0; }))
        << "play goes on";
}

TEST_F(GameE2E, APuzzleClickRemovesAGroup) {
    ASSERT_NO_FATAL_FAILURE(StartGame("2,0,0,0,1,1\r\n"));
    Key("n");
    platform::Canvas board;
    ASSERT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& s) {
        board = s;
        return TileAt(s, 1, 1) > 0 && TileAt(s, 15, 28) > 0;
    })) << "the board fills";
    int pairColumn = 0, pairRow = 0;
    for (int c = 1; c < 15 && !pairColumn; ++c)
        for (int r = 1; r <= 28 && !pairColumn; ++r)
            if (TileAt(board, c, r) > 0 && TileAt(board, c, r) == TileAt(board, c + 1, r))
                pairColumn = c, pairRow = r;
    ASSERT_NE(pairColumn, 0) << "a full random board has a pair somewhere";
    ClickAt(205 + 35 * (pairColumn - 1) + 17, 28 + 20 * (pairRow - 1) + 10);
    EXPECT_TRUE(WaitForScreen(5000, [](const platform::Canvas& s) {
        int empty = 0;
        for (int c = 1; c <= 15; ++c)
            for (int r = 1; r <= 28; ++r) empty += TileAt(s, c, r) == 0;
        return empty >= 2;
    })) << "the group's cells are empty now";
}

} // namespace
