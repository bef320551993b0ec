// The board on screen: the grid, and PaintCell's tiles and marks to the pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "tests/headless_fixture.h"

namespace {

constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kMarkGrey = 0xC9C9C9;
constexpr int kTileWidth = 34, kTileHeight = 19;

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

// The average colour of each colour's tile before the tiles carried symbols; the board's palette
// rests on these, so a symbol may move pixels lighter or darker but not the average.
constexpr std::array<platform::Color, 6> kTileAverages = {0x373E53, 0xF3924A, 0x4A72C0,
                                                          0x146660, 0x9B2E50, 0xD54FB3};

int Channel(platform::Color c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
}

double Lightness(platform::Color c) {
    return 0.2126 * Channel(c, 16) + 0.7152 * Channel(c, 8) + 0.0722 * Channel(c, 0);
}

using PixelSet = std::set<std::pair<int, int>>;

// Contrast as WCAG computes it, from the relative luminance of the two colours.
double RelativeLuminance(platform::Color c) {
    auto linear = [](int channel) {
        double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(Channel(c, 16)) + 0.7152 * linear(Channel(c, 8)) + 0.0722 * linear(Channel(c, 0));
}

double Contrast(platform::Color a, platform::Color b) {
    double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a tile shows beyond its shading, in tile coordinates. A tile's shading runs from top to bottom
// alone, so away from the side edges a row differs from its usual colour only where something is
// drawn on it; colour alone, without a change in lightness, does not count. The face is the side
// (lighter or darker) most of those pixels lie on; the others are its edge.
struct Symbol {
    PixelSet pattern;
    PixelSet face;
    double leastContrast = 0; // of a face pixel against its row's usual colour
};

Symbol SymbolOf(const std::vector<platform::Color>& tile) {
    constexpr double kVisibleStep = 12;
    Symbol symbol;
    PixelSet lighter, darker;
    std::vector<std::pair<std::pair<int, int>, double>> contrasts;
    for (int y = 0; y < kTileHeight; ++y) {
        std::vector<platform::Color> row(tile.begin() + y * kTileWidth + 2,
                                         tile.begin() + (y + 1) * kTileWidth - 2);
        std::vector<platform::Color> sorted = row;
        auto byLightness = [](platform::Color a, platform::Color b) { return Lightness(a) < Lightness(b); };
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end(), byLightness);
        platform::Color usual = sorted[sorted.size() / 2];
        for (size_t i = 0; i < row.size(); ++i) {
            double step = Lightness(row[i]) - Lightness(usual);
            if (std::abs(step) <= kVisibleStep) continue;
            std::pair<int, int> at{static_cast<int>(i) + 2, y};
            symbol.pattern.insert(at);
            (step > 0 ? lighter : darker).insert(at);
            contrasts.emplace_back(at, Contrast(row[i], usual));
        }
    }
    symbol.face = lighter.size() >= darker.size() ? lighter : darker;
    symbol.leastContrast = 99;
    for (auto [at, contrast] : contrasts)
        if (symbol.face.count(at)) symbol.leastContrast = std::min(symbol.leastContrast, contrast);
    return symbol;
}

// A pixel set as text rows from its top-left corner, '#' a pixel, '.' none.
std::vector<std::string> AsRows(const PixelSet& pixels) {
    int left = kTileWidth, top = kTileHeight, right = -1, bottom = -1;
    for (auto [x, y] : pixels) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        rows.emplace_back(static_cast<size_t>(right - left + 1), '.');
        for (int x = left; x <= right; ++x)
            if (pixels.count({x, y})) rows.back()[static_cast<size_t>(x - left)] = '#';
    }
    return rows;
}

// The shape each colour's symbol must show at the window's own size, pixel for pixel.
const std::array<std::vector<std::string>, 6> kSymbolShapes = {{
    {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},
    {"...#...", "...#...", "..###..", "..###..", ".#####.", ".#####.", "#######"},
    {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."},
    {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"},
    {"##...##", "###.###", ".#####.", "..###..", ".#####.", "###.###", "##...##"},
    {".....#.....", "....###....", "###########", "..#######..", "...##.##...", "..##...##..", ".##.....##."},
}};

// The tiles measured as the board shows them, after the game has loaded and drawn its pictures.
TEST_F(BoardPainting, EachColoursTileCarriesItsOwnLegibleSymbolAndKeepsItsAverageColour) {
    std::array<PixelSet, 6> patterns;
    for (int value = 1; value <= 6; ++value) {
        window().PaintCell(value, 1, value, 1);
        std::vector<platform::Color> tile;
        for (int dy = 1; dy <= kTileHeight; ++dy)
            for (int dx = 1; dx <= kTileWidth; ++dx)
                tile.push_back(at(CellLeft(value) + dx, CellTop(1) + dy));

        platform::Color expected = kTileAverages[value - 1];
        for (int shift : {16, 8, 0}) {
            double sum = 0;
            for (platform::Color c : tile) sum += Channel(c, shift);
            EXPECT_NEAR(sum / static_cast<double>(tile.size()), Channel(expected, shift), 1.0)
                << "tile " << value << ", channel shifted by " << shift;
        }

        Symbol symbol = SymbolOf(tile);
        patterns[value - 1] = symbol.pattern;
        EXPECT_EQ(AsRows(symbol.face), kSymbolShapes[static_cast<size_t>(value - 1)])
            << "tile " << value << " shows another shape";
        EXPECT_GE(symbol.leastContrast, 3.0) << "tile " << value << ": a symbol pixel too faint to read";
        // Wholly under the player's mark, which also lies inside the blocked mark: a marked tile shows
        // its mark alone, never a symbol's edge beside it.
        for (auto [x, y] : patterns[value - 1])
            EXPECT_TRUE(x >= 3 && x <= 30 && y >= 6 && y <= 12)
                << "tile " << value << " has a symbol pixel at " << x << "," << y << " outside the mark";
    }
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            PixelSet differing;
            std::set_symmetric_difference(patterns[a].begin(), patterns[a].end(), patterns[b].begin(),
                                          patterns[b].end(), std::inserter(differing, differing.end()));
            EXPECT_GE(differing.size(), 8U) << "tiles " << a + 1 << " and " << b + 1 << " look alike";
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
