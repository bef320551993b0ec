// The board on screen: the grid, and PaintCell's tiles and marks to the pixel.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "tests/headless_fixture.h"

namespace {

constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kMarkGrey = 0xC9C9C9;

class BoardPainting : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_EQ(RunMain(), -1);
    }
    Zirud& window() { return *MainForm; }
    platform::Color at(int x, int y) { return window().Image().Pixel(x, y); }
    // What the tile picture alone puts at (x, y) of the cell's inside.
    platform::Color tile(int value, int dx, int dy) {
        return window().Picture4[value]->Pixel(dx - 1, dy - 1);
    }
};

TEST_F(BoardPainting, GridOutlinesEveryCellAndNothingBeyond) {
    for (int y = 28; y <= 588; ++y) {
        for (int x = 205; x <= 730; x += 35) ASSERT_EQ(at(x, y), kBlack) << x << "," << y;
        EXPECT_NE(at(204, y), kBlack);
        EXPECT_NE(at(731, y), kBlack);
    }
    for (int x = 205; x <= 730; ++x)
        for (int y = 28; y <= 588; y += 20) ASSERT_EQ(at(x, y), kBlack) << x << "," << y;
}

// Expected look of each pixel inside a painted cell, by mode.
platform::Color Expected(int mode, int dx, int dy, platform::Color tilePixel) {
    if (mode == 2) {
        if (dx >= 5 && dx <= 30 && dy >= 8 && dy <= 12) return kMarkGrey;
        bool onFrame =
            (dx == 4 || dx == 31) ? (dy >= 7 && dy <= 13) : (dy == 7 || dy == 13) && dx >= 4 && dx <= 31;
        if (onFrame) return kBlack;
    }
    if (mode == 3 && dx >= 3 && dx <= 32 && dy >= 3 && dy <= 17) return kBlack;
    return tilePixel;
}

TEST_F(BoardPainting, EachModeDrawsExactlyItsMark) {
    struct Case {
        int column, row, value, mode;
    };
    for (Case c :
         {Case{1, 1, 3, 1}, Case{7, 14, 5, 2}, Case{15, 28, 0, 2}, Case{8, 9, 6, 3}, Case{2, 27, 1, 0}}) {
        window().PaintCell(c.column, c.row, c.value, c.mode);
        EXPECT_EQ(window().Board[c.column][c.row], c.value);
        int left = CellLeft(c.column), top = CellTop(c.row);
        for (int dy = 1; dy <= 19; ++dy)
            for (int dx = 1; dx <= 34; ++dx)
                ASSERT_EQ(at(left + dx, top + dy), Expected(c.mode, dx, dy, tile(c.value, dx, dy)))
                    << "cell " << c.column << "," << c.row << " mode " << c.mode << " at +" << dx << ",+"
                    << dy;
    }
}

TEST_F(BoardPainting, RepaintingReplacesTheTileAndItsMark) {
    window().PaintCell(4, 4, 2, 3);
    window().PaintCell(4, 4, 2, 2);
    window().PaintCell(4, 4, 5, 1);
    for (int dy = 1; dy <= 19; ++dy)
        for (int dx = 1; dx <= 34; ++dx) ASSERT_EQ(at(CellLeft(4) + dx, CellTop(4) + dy), tile(5, dx, dy));
}

TEST_F(BoardPainting, NothingIsDrawnOutsideTheCellsInsides) {
    platform::Canvas before = window().Image();
    for (int column = 1; column <= 15; ++column)
        for (int row = 1; row <= 28; ++row)
            window().PaintCell(column, row, (column + row) % 7, 2 + (column + row) % 2);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            bool inside =
                x > 205 && x < 730 && y > 28 && y < 588 && (x - 205) % 35 != 0 && (y - 28) % 20 != 0;
            if (!inside) {
                ASSERT_EQ(window().Image().Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(BoardPainting, BorderAndOutOfRangeCellsAreNeverPainted) {
    platform::Canvas before = window().Image();
    for (auto [column, row] : {std::pair{0, 5}, {16, 5}, {5, 0}, {5, 29}, {-3, 40}})
        window().PaintCell(column, row, 1, 3);
    EXPECT_EQ(window().Image().Pixels(), before.Pixels());
    EXPECT_EQ(window().Board[0][5], 0);
    EXPECT_EQ(window().Board[5][29], 0);
}

} // namespace
