// Falling-figures play on the virtual clock: points, landing and settling times, several figures at
// once, line clearing, the fast drop, the keys, and the end of falling play. Boards are written as
// text rows: '.' empty, digits a tile colour.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "game/game_state.h"
#include "game/random.h"
#include "platform/keys.h"
#include "tests/board_text.h"
#include "tests/headless_fixture.h"

namespace {

constexpr int kSquare = 2; // a 2 x 2 figure whose reference cell is its top-left cell
using platform::key::kDown;
using platform::key::kLeft;
using platform::key::kRight;
using platform::key::kSpace;
using platform::key::kUp;

class Falling : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_EQ(RunMain(), -1);
        z().Timer4.SetEnabled(false);
    }
    Zirud& z() { return *MainForm; }

    // Falling play on an empty board with three colours and one kind of figure.
    void StartFalling(int level, int figure = kSquare) {
        WriteBorder(z(), 3);
        z().FigureFirst = figure;
        z().FigureCount = 1;
        z().CurrentGameType = 1;
        z().SetLevel(level);
        GameStopped = false;
        z().FallingMode = true;
        z().Timer1.SetEnabled(true);
    }
    // Starts a figure in the slot with its reference cell in that column, all cells colour 1.
    void Spawn(int slot, int column) {
        ScriptRandom({(column - 3 + 0.5) / 11, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
        z().SpawnFigure(slot);
    }
    void Paint(int firstRow, const std::vector<std::string>& rows) { PaintRows(z(), firstRow, rows); }
    std::string Row(int row) { return RowText(z(), row); }
    Zirud::FigureSlot& slot(int s) { return z().FigureSlots[static_cast<size_t>(s)]; }
    void Advance(long long ms) { platform::headless::Advance(ms); }
    int CountRows(int first, int last) {
        int tiles = 0;
        for (int r = first; r <= last; ++r)
            for (int c = 1; c <= kColumns; ++c) tiles += z().Board[c][r] > 0;
        return tiles;
    }
    int TileCount() { return CountRows(1, kRows); }
};

TEST_F(Falling, PlacedFiguresScoreByLevel) {
    const int player[10] = {0, 3, 4, 7, 12, 19, 28, 39, 52, 67};
    const int extra[10] = {0, 1, 2, 3, 6, 9, 14, 19, 26, 33};
    for (int level = 0; level <= 9; ++level) {
        StartFalling(level);
        Score = 0;
        slot(0) = Zirud::FigureSlot{3, 27, kSquare, {0, 1, 2, 3, 1, 0}, false};
        z().DrawFigure(0, false, 0);
        z().SettleStep();
        EXPECT_EQ(Score, player[level]) << "player's figure at level " << level;
        slot(1) = Zirud::FigureSlot{8, 27, kSquare, {0, 1, 2, 3, 1, 0}, true};
        z().DrawFigure(1, true, 0);
        EXPECT_EQ(Score, player[level] + extra[level]) << "extra figure at level " << level;
        EXPECT_FALSE(slot(1).SlotActive);
        Paint(1, std::vector<std::string>(28, "..............."));
    }
}

TEST_F(Falling, ClearedRowsScoreByLevelAndCount) {
    const int points[10][5] = {{6, 15, 27, 42, 60},         {9, 22, 40, 63, 90},
                               {12, 30, 54, 84, 120},       {21, 52, 94, 147, 210},
                               {36, 90, 162, 252, 360},     {57, 142, 256, 399, 570},
                               {84, 210, 378, 588, 840},    {117, 292, 526, 819, 1170},
                               {156, 390, 702, 1092, 1560}, {201, 502, 904, 1407, 2010}};
    const int upright = 40; // the five-cell bar standing on end: rows -2..2 of its reference cell
    ASSERT_EQ(z().Figures.LineTestLast[upright] - z().Figures.LineTestFirst[upright], 4);
    for (int level = 0; level <= 9; ++level) {
        for (int rows = 1; rows <= 5; ++rows) {
            StartFalling(level, upright);
            Score = LinesCount = 0;
            std::vector<std::string> board(5, ".1111111111111.");
            for (int r = 0; r < rows; ++r) board[static_cast<size_t>(4 - r)] = "11111111111111.";
            Paint(24, board);
            slot(1) = Zirud::FigureSlot{15, 26, upright, {0, 2, 2, 2, 2, 2}, false};
            z().DrawFigure(1, false, 0);
            z().ClearFullLines(1);
            EXPECT_EQ(Score, points[level][rows - 1]) << "level " << level << ", " << rows << " rows";
            EXPECT_EQ(LinesCount, rows);
            EXPECT_EQ(z().Label14.Caption(), std::to_string(rows));
        }
    }
}

TEST_F(Falling, ThePlayersFigureIsPlacedOneSettleIntervalAfterItComesToRest) {
    StartFalling(3); // fall 420 ms, settle 315 ms
    Spawn(0, 5);
    Advance(26 * 420); // rows 1 -> 27: at rest on the floor
    EXPECT_EQ(slot(0).SlotRow, 27);
    EXPECT_FALSE(slot(0).SlotActive);
    EXPECT_TRUE(z().Timer2.Enabled());
    Advance(314);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(FiguresCount, 0);
    Advance(1);
    EXPECT_EQ(Score, 7);
    EXPECT_EQ(z().Label15.Caption(), "1");
    EXPECT_EQ(Row(28), "....11.........");
    EXPECT_TRUE(slot(0).SlotActive) << "the extra figure started at row 9 is the player's now";
    EXPECT_EQ(slot(0).SlotRow, 19);
    EXPECT_FALSE(slot(1).SlotActive);
}

TEST_F(Falling, SlidingARestingFigureAlongKeepsTheSettleTimeOfItsFirstRest) {
    StartFalling(3); // fall 420 ms, settle 315 ms
    Spawn(0, 5);
    Advance(26 * 420); // at rest on the floor
    ASSERT_FALSE(slot(0).SlotActive);
    Advance(200);
    platform::headless::KeyDown(z(), kRight);
    Advance(100);
    platform::headless::KeyDown(z(), kLeft);
    EXPECT_FALSE(slot(0).SlotActive) << "still resting on the floor";
    Advance(14);
    EXPECT_EQ(Score, 0);
    Advance(1);
    EXPECT_EQ(Score, 7) << "placed 315 ms after the first rest, however it was slid";
    EXPECT_EQ(Row(28), "....11.........");
}

TEST_F(Falling, SlidingOffALedgeBeforeTheSettleStepLetsTheFigureFallOn) {
    StartFalling(3);
    Paint(20, {"....11.........", "....11........."});
    Spawn(0, 5);
    Advance(17 * 420); // rests on the ledge in rows 18 and 19
    ASSERT_EQ(slot(0).SlotRow, 18);
    ASSERT_FALSE(slot(0).SlotActive);
    platform::headless::KeyDown(z(), kRight);
    platform::headless::KeyDown(z(), kRight);
    EXPECT_TRUE(slot(0).SlotActive);
    Advance(315);
    EXPECT_EQ(Score, 0) << "the settle step found the figure falling";
    Advance(9 * 420 - 315); // falls on to the floor
    EXPECT_EQ(slot(0).SlotRow, 27);
    Advance(314);
    EXPECT_EQ(Score, 0);
    Advance(1);
    EXPECT_EQ(Score, 7);
    EXPECT_EQ(Row(28), "......11.......");
}

TEST_F(Falling, FiguresReachingRowNineStartExtraFiguresInTheLowestFreeSlot) {
    StartFalling(0);
    Spawn(0, 3);
    slot(1).SlotActive = true; // slot 1 busy: the next extra figure must take slot 2
    slot(1).SlotRow = 100;
    slot(1).SlotCol = 40; // far off the board, so that it never touches anything
    slot(1).SlotFigure = 0;
    ScriptRandom({0.0, 0.0, 0.0, 0.0, 0.0, 0.0,                   // the first extra figure starts in column 3
                  (10 - 3 + 0.5) / 11, 0.0, 0.0, 0.0, 0.0, 0.0}); // the second in column 10
    Advance(8 * 690);                                             // the player's figure reaches row 9
    EXPECT_EQ(slot(0).SlotRow, 9);
    EXPECT_TRUE(slot(2).SlotActive);
    EXPECT_EQ(slot(2).SlotCol, 3); // scripted values came first in the order drawn
    Advance(8 * 690);              // the first extra figure reaches row 9 in turn
    EXPECT_EQ(slot(2).SlotRow, 9);
    EXPECT_TRUE(slot(3).SlotActive);
    EXPECT_EQ(slot(0).SlotRow, 17) << "all figures fall together";
}

TEST_F(Falling, ARowCompletedPartlyByAFallingExtraFigureIsClearedAndTheFigureKeepsItsPlace) {
    StartFalling(0);
    Paint(19, {"4..............", "11111111111....", "22222222222..22"});
    slot(1) = Zirud::FigureSlot{12, 19, kSquare, {0, 3, 3, 3, 3, 0}, true};
    z().DrawFigure(1, false, 0); // in the air over columns 12-13, rows 19-20
    slot(0) = Zirud::FigureSlot{14, 19, kSquare, {0, 1, 1, 1, 1, 0}, false};
    z().DrawFigure(0, false, 0); // at rest on row 21
    z().SettleStep();
    EXPECT_EQ(Row(19), "...........33..");
    EXPECT_EQ(Row(20), "4..........3311") << "row 19's tiles moved down";
    EXPECT_EQ(Row(21), "22222222222..22");
    EXPECT_EQ(LinesCount, 1);
    // Still falling, the extra figure has become the player's.
    EXPECT_TRUE(slot(0).SlotActive);
    EXPECT_EQ(slot(0).SlotCol, 12);
    EXPECT_EQ(slot(0).SlotRow, 19);
}

TEST_F(Falling, RowsFiveAndSevenFullButSixNot) {
    StartFalling(0);
    const int tall = 19; // the four-cell bar standing on end, rows -1..2 of its reference cell
    ASSERT_EQ(z().Figures.LineTestFirst[tall], -1);
    Paint(2, {"5..............", "6..............", "111111111111111", "22222222222222.", "3333333333333.3",
              "44444444444444.", "5555555555555.."});
    slot(0) = Zirud::FigureSlot{14, 6, tall, {0, 1, 1, 1, 1, 0}, false};
    z().DrawFigure(0, false, 0); // fills column 15 of rows 5..8
    ASSERT_EQ(Row(6), "3333333333333.1");
    z().SettleStep();
    EXPECT_EQ(Row(3), "...............");
    EXPECT_EQ(Row(4), "5..............");
    EXPECT_EQ(Row(5), "6..............");
    EXPECT_EQ(Row(6), "111111111111111");
    EXPECT_EQ(Row(7), "3333333333333.1") << "row 6's tiles";
    EXPECT_EQ(Row(8), "5555555555555.1");
    EXPECT_EQ(LinesCount, 2);
}

TEST_F(Falling, AFastDropLeavesTheExtraFiguresStillUntilTheSettleStep) {
    StartFalling(0);
    Spawn(0, 3);
    Advance(9 * 690); // row 10, one extra figure started at row 9
    ASSERT_TRUE(slot(1).SlotActive);
    int extraRow = slot(1).SlotRow;
    platform::headless::KeyDown(z(), kSpace);
    EXPECT_EQ(slot(0).SlotRow, 27) << "dropped within the key press";
    EXPECT_EQ(z().Timer1.Interval(), 85);
    Advance(516);
    EXPECT_EQ(slot(1).SlotRow, extraRow);
    Advance(1); // settle step: placed, the level's speed back
    EXPECT_EQ(z().Timer1.Interval(), 690);
    EXPECT_EQ(slot(0).SlotRow, extraRow) << "the extra figure became the player's";
    Advance(690);
    EXPECT_EQ(slot(0).SlotRow, extraRow + 1);
}

TEST_F(Falling, KeysSteerOnlyWhileFallingPlayRunsAndStopAtTheWalls) {
    StartFalling(0);
    Spawn(0, 5);
    struct Case {
        bool timer, falling;
        int column;
    };
    for (Case c : {Case{false, true, 5}, Case{true, false, 5}, Case{true, true, 4}}) {
        z().Timer1.SetEnabled(c.timer);
        z().FallingMode = c.falling;
        platform::headless::KeyDown(z(), kLeft);
        EXPECT_EQ(slot(0).SlotCol, c.column);
    }
    for (int i = 0; i < 10; ++i) platform::headless::KeyDown(z(), kLeft);
    EXPECT_EQ(slot(0).SlotCol, 1);
    platform::headless::KeyDown(z(), kDown);
    EXPECT_EQ(slot(0).SlotRow, 27);
    EXPECT_EQ(z().Timer1.Interval(), 85);
}

TEST_F(Falling, ATurnIsRefusedWhenItsCellsAreTaken) {
    StartFalling(0, 1); // the four-cell bar, lying flat
    Spawn(0, 5);
    Advance(690 * 4);
    int row = slot(0).SlotRow;
    z().PaintCell(6, row + 2, 2, 1); // where the bar's lower end would swing to
    platform::headless::KeyDown(z(), kUp);
    EXPECT_EQ(slot(0).SlotFigure, 1);
    z().PaintCell(6, row + 2, 0, 1);
    platform::headless::KeyDown(z(), kUp);
    EXPECT_EQ(slot(0).SlotFigure, z().Figures.NextTurn[1]);
}

TEST_F(Falling, ABlockedStartMarksTheCellsAndStopsPlayForGood) {
    StartFalling(0);
    Paint(1, {"......3........"});
    Spawn(0, 6);
    EXPECT_TRUE(GameStopped);
    EXPECT_TRUE(z().Timer5.Enabled());
    EXPECT_FALSE(z().Timer1.Enabled());
    EXPECT_EQ(z().Board[7][1], 3) << "the blocking tile keeps its colour";
    EXPECT_EQ(z().Image().Pixel(CellLeft(7) + 10, CellTop(1) + 10), 0u) << "blocked mark";
    EXPECT_EQ(z().Board[6][1], 1) << "the free cells take the figure's colours";
    std::string before = Row(1) + Row(2);
    Advance(10000);
    EXPECT_EQ(Row(1) + Row(2), before);
}

TEST_F(Falling, ComingToRestInRowOneWithoutClearingEndsFallingPlayAndNothingMovesAfter) {
    StartFalling(0);
    Paint(3, {"111111111111111"});
    Spawn(0, 3);
    slot(1) = Zirud::FigureSlot{10, 1, kSquare, {0, 2, 2, 2, 2, 0}, true};
    z().DrawFigure(1, false, 0);
    Advance(517); // the player's figure rests in row 1 from the start; the settle step ends play
    EXPECT_TRUE(GameStopped);
    EXPECT_FALSE(z().Timer1.Enabled());
    EXPECT_FALSE(z().Timer2.Enabled());
    EXPECT_TRUE(z().Timer5.Enabled());
    std::string before = Row(1) + Row(2);
    Advance(5000);
    EXPECT_EQ(Row(1) + Row(2), before);
}

// The player's square rests, waiting for the settle step, when an extra square completes row 28: once
// with the row below the resting square, once through it.
TEST_F(Falling, ARestingFigureKeepsItsPlaceAndItsCellsWhenRowsClear) {
    struct Case {
        const char* what;
        int restingRow;
        std::vector<std::string> bottomAfterClear; // rows 26..28
        bool fallsOn;
    };
    const Case cases[] = {
        {"row below", 26, {"..11...........", "..11...........", ".............11"}, true},
        {"row through", 27, {"...............", "..11...........", "..11.........11"}, false},
    };
    for (const auto& c : cases) {
        StartFalling(0);
        z().Timer1.SetEnabled(false);
        LinesCount = 0;
        Paint(1, std::vector<std::string>(28, "..............."));
        Paint(28, {c.restingRow == 26 ? "1111111111111.." : "11..111111111.."});
        slot(0) = Zirud::FigureSlot{3, c.restingRow, kSquare, {0, 1, 1, 1, 1, 0}, false};
        z().DrawFigure(0, false, 0);
        z().Timer2.SetEnabled(true);
        slot(1) = Zirud::FigureSlot{14, 27, kSquare, {0, 1, 1, 1, 1, 0}, true};
        z().DrawFigure(1, true, 0); // lands on the floor and clears row 28
        ASSERT_EQ(LinesCount, 1) << c.what;
        EXPECT_EQ(BottomRows(z(), 3), c.bottomAfterClear) << c.what;
        EXPECT_EQ(slot(0).SlotActive, c.fallsOn) << c.what << ": a figure that lost its support falls on";
        int tilesAfterClear = TileCount();

        // A move leaves no copy behind, and the settle step places the figure where its cells are.
        z().MoveFigureRight(0);
        std::vector<std::string> moved = c.bottomAfterClear;
        for (auto& row : moved)
            if (row.substr(2, 2) == "11") row.replace(2, 3, ".11");
        EXPECT_EQ(BottomRows(z(), 3), moved) << c.what;
        if (slot(0).SlotActive) z().FallStep();
        ASSERT_FALSE(slot(0).SlotActive) << c.what;
        z().SettleStep();
        EXPECT_EQ(TileCount() - CountRows(1, 2), tilesAfterClear) << c.what << ": no cell doubled or revived";
    }
}

TEST_F(Falling, ATileLyingOnAFallingFigureStaysOnItWhenARowBelowClears) {
    StartFalling(0);
    z().Timer1.SetEnabled(false);
    Paint(28, {"1111111111111.."});
    slot(0) = Zirud::FigureSlot{3, 20, kSquare, {0, 1, 1, 1, 1, 0}, true};
    z().DrawFigure(0, false, 0);
    z().PaintCell(3, 19, 2, 1); // an extra figure's tile that landed on it
    z().PaintCell(3, 17, 3, 1); // and one further up the column
    slot(1) = Zirud::FigureSlot{14, 27, kSquare, {0, 1, 1, 1, 1, 0}, true};
    z().DrawFigure(1, true, 0);
    ASSERT_EQ(LinesCount, 1);
    EXPECT_EQ(z().Board[3][19], 2) << "the tile lying on the figure is kept";
    EXPECT_EQ(z().Board[3][18], 3) << "the tile above a gap moves down one as ever";
    EXPECT_EQ(Row(20), "..11...........");
    EXPECT_EQ(Row(21), "..11...........");
    EXPECT_EQ(TileCount(), 4 + 2 + 2);
}

} // namespace
