// Playing the real game: New game from the keyboard, figures falling on screen, a drop, pause and
// resume with the PAUSE picture.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include "platform/files.h"
#include "platform/picture.h"
#include "tests/e2e/x_session.h"

namespace {

// Pixels of the board area that differ between two screenshots.
int BoardChanges(const platform::Canvas& a, const platform::Canvas& b) {
    int changed = 0;
    for (int y = 29; y < 588; ++y)
        for (int x = 206; x < 730; ++x) changed += a.Pixel(x, y) != b.Pixel(x, y);
    return changed;
}

// Cells of the bottom row that show a coloured tile rather than the empty one.
int TilesInBottomRow(const platform::Canvas& shot) {
    auto empty = Shipped("tile0.png");
    int tiles = 0;
    for (int column = 1; column <= 15; ++column) {
        int left = 205 + 35 * (column - 1) + 1, top = 28 + 20 * 27 + 1;
        tiles += shot.Pixel(left + 10, top + 15) != empty->Pixel(10, 15);
    }
    return tiles;
}

TEST(GameE2E, NewGameFallsDropsPausesAndResumes) {
    XSession x;
    FreshProgramFolder folder("play");
    folder.WriteSettings("1,0,0,0,1,1\r\n");
    GameProcess game(folder.path());
    Window w = x.WaitForWindow(800, 600, 20000);
    ASSERT_NE(w, 0u) << game.StandardError();

    x.Key(w, "n");
    Wait(300);
    platform::Canvas started = x.Screenshot(w);
    Wait(1600);
    platform::Canvas later = x.Screenshot(w);
    EXPECT_GT(BoardChanges(started, later), 100) << "figures fall";
    EXPECT_EQ(TilesInBottomRow(later), 0);

    x.Key(w, "space");
    Wait(1200); // the settle step places the dropped figure
    EXPECT_GT(TilesInBottomRow(x.Screenshot(w)), 0) << "the figure dropped to the floor";

    auto pause = Shipped("pause.png");
    x.Key(w, "p");
    Wait(300);
    platform::Canvas paused = x.Screenshot(w);
    EXPECT_EQ(Differences(paused, *pause, 16, 47 + 426), 0);
    Wait(1500);
    EXPECT_EQ(BoardChanges(paused, x.Screenshot(w)), 0) << "nothing moves while paused";
    x.Key(w, "P");
    Wait(300);
    EXPECT_NE(Differences(x.Screenshot(w), *pause, 16, 47 + 426), 0);
    Wait(1500);
    EXPECT_GT(BoardChanges(paused, x.Screenshot(w)), 0) << "play goes on";
}

} // namespace

namespace {

// The tile shown in a board cell, by its picture: 0 empty, 1..6 a colour, -1 none of them.
int TileAt(const platform::Canvas& shot, int column, int row) {
    int left = 205 + 35 * (column - 1) + 1, top = 28 + 20 * (row - 1) + 1;
    for (int tile = 0; tile <= 6; ++tile) {
        auto picture = Shipped("tile" + std::to_string(tile) + ".png");
        if (Differences(shot, *picture, left, top) == 0) return tile;
    }
    return -1;
}

TEST(GameE2E, APuzzleClickRemovesAGroup) {
    XSession x;
    FreshProgramFolder folder("puzzle");
    folder.WriteSettings("2,0,0,0,1,1\r\n");
    GameProcess game(folder.path());
    Window w = x.WaitForWindow(800, 600, 20000);
    ASSERT_NE(w, 0u) << game.StandardError();
    x.Key(w, "n");
    Wait(300);
    platform::Canvas board = x.Screenshot(w);
    int pairColumn = 0, pairRow = 0;
    for (int c = 1; c < 15 && !pairColumn; ++c)
        for (int r = 1; r <= 28 && !pairColumn; ++r)
            if (TileAt(board, c, r) > 0 && TileAt(board, c, r) == TileAt(board, c + 1, r))
                pairColumn = c, pairRow = r;
    ASSERT_NE(pairColumn, 0) << "a full random board has a pair somewhere";
    int left = 0, top = 0;
    x.Position(w, left, top);
    x.Click(left + 205 + 35 * (pairColumn - 1) + 17, top + 28 + 20 * (pairRow - 1) + 10);
    Wait(300);
    platform::Canvas after = x.Screenshot(w);
    int empty = 0;
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 28; ++r) empty += TileAt(after, c, r) == 0;
    EXPECT_GE(empty, 2) << "the group's cells are empty now";
}

} // namespace
