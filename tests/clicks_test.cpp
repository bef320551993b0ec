// Clicks play: whole groups removed with one press, the group under the pointer outlined, columns
// closing toward the middle, the press bounds, the clicks clock and the clicks-only puzzle.
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "game/game_state.h"
#include "platform/changes.h"
#include "tests/board_text.h"
#include "tests/headless_fixture.h"

namespace {

// Each helper paints the board straight from text rows, so every test starts from an exact layout
// rather than from play.
class Clicks : public StartedProgramTest {
  protected:
    // Clicks play of the given game type on a board whose bottom rows are given; the rest is empty.
    void StartClicks(int gameType, const std::vector<std::string>& bottom) {
        // A three-colour ring, so the border cells hold 4 and never match the tiles 1 to 3 the
        // tests paint.
        WriteBorder(z(), 3);
        z().CurrentGameType = gameType;
        GameStopped = false;
        z().FallingMode = false;
        // The whole board is cleared first, then the given rows are painted so they end at row 28:
        // four rows land on rows 25 to 28.
        PaintRows(z(), 1, std::vector<std::string>(28, "..............."));
        PaintRows(z(), 29 - static_cast<int>(bottom.size()), bottom);
    }
    // The clicks phase of a mixed game, switched to from falling play, on a board of the given bottom
    // rows.
    void SwitchToClicksOn(const std::vector<std::string>& bottom) {
        // Game type 0 followed by 'w' must leave falling play. The ASSERT only ends this helper,
        // so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        GameTypeSetting = 0;
        z().NewGame();
        platform::headless::KeyPress(z(), 'w');
        ASSERT_FALSE(z().FallingMode);
        PaintRows(z(), 1, std::vector<std::string>(28, "..............."));
        PaintRows(z(), 29 - static_cast<int>(bottom.size()), bottom);
    }
    // The offsets +17 and +10 fall near the middle of the cell's 34 by 19 inside, away from the
    // grid lines. A down followed by an up makes one press.
    void Press(int column, int row) {
        platform::headless::MouseDown(z(), CellLeft(column) + 17, CellTop(row) + 10);
        platform::headless::MouseUp(z(), CellLeft(column) + 17, CellTop(row) + 10);
    }
};

// Pressing the 1s removes the whole U: three rows of two side tiles plus five on the bottom row,
// 11 in all. Columns 1 and 5 empty out, so the 2s fall one row and columns 2 to 4 shift one step
// right to columns 3 to 5.
TEST_F(Clicks, AUShapedGroupGoesWholeAndTheColumnsClose) {
    StartClicks(2, {"12221..........", "12221..........", "12221..........", "11111.........."});
    Score = 15;
    Press(1, 25);
    EXPECT_EQ(BottomRows(z(), 4), (std::vector<std::string>{"...............", "..222..........",
                                                            "..222..........", "..222.........."}));
    EXPECT_EQ(Score, 4) << "one point less for each of the 11 tiles";
}

TEST_F(Clicks, EmptiedColumnsCloseTowardTheMiddle) {
    struct Case {
        std::string name;
        std::vector<std::string> before;
        int column, row;
        std::vector<std::string> after;
    };
    // In the column 5 case the two 3s go, the 2 above column 6 falls, and columns 1 to 4 each move
    // one step right into the gap. In the column 8 case the middle column empties and is filled
    // from the right: column 9 onward each move one step left.
    std::vector<Case> cases = {
        {"column 5", {"1213.2.........", "2121332........"}, 5, 28, {".1213..........", ".212122........"}},
        {"column 8", {".......32......", "......1312....1"}, 8, 28, {".......2.......", "......112....1."}},
        {"columns 3 and 4",
         {"12..1..........", "21332.........."},
         4,
         28,
         {"..121..........", "..212.........."}},
        {"the edge column 1",
         {"1..............", "12............."},
         1,
         28,
         {"...............", ".2............."}},
    };
    // StartClicks repaints the whole board, so no case sees another case's result.
    for (const Case& c : cases) {
        StartClicks(0, c.before);
        Press(c.column, c.row);
        EXPECT_EQ(BottomRows(z(), static_cast<int>(c.after.size())), c.after) << c.name;
    }
}

TEST_F(Clicks, OnlyPressesOnTheBoardInClicksPlayRemoveTiles) {
    struct Case {
        int x, y;
        bool removes;
    };
    // Presses on the board's outer outline remove nothing. The point (240, 48) lies on an inner
    // grid-line crossing and still removes, and (729, 587) is the last inside pixel of column 15,
    // row 28.
    for (Case c : {Case{205, 30, false}, Case{206, 28, false}, Case{730, 30, false}, Case{210, 588, false},
                   Case{240, 48, true}, Case{729, 587, true}}) {
        // 420 tiles, 15 by 28, fill the board. A different top row is painted over it, and the
        // test counts on a removal whenever a press lands on a cell. Only MouseDown is sent, so
        // removal must happen on the down alone.
        StartClicks(0, std::vector<std::string>(28, "112233112233112"));
        PaintRows(z(), 1, {"221133221133223"});
        platform::headless::MouseDown(z(), c.x, c.y);
        int tiles = 0;
        for (int col = 1; col <= 15; ++col)
            for (int row = 1; row <= 28; ++row) tiles += z().Board[col][row] > 0;
        EXPECT_EQ(tiles < 420, c.removes) << c.x << "," << c.y;
    }
    // Paused, GameStopped and falling play are each tried in turn. The pair in row 28 must survive
    // all three presses.
    StartClicks(0, {"11............."});
    for (auto* blocked : {&Paused, &GameStopped}) {
        *blocked = true;
        Press(1, 28);
        *blocked = false;
    }
    z().FallingMode = true;
    Press(1, 28);
    EXPECT_EQ(RowText(z(), 28), "11.............");
}

using Cells = std::set<std::pair<int, int>>;

// The cells of the lower board whose pixels are not their plain tile's: the ones the pointer marks.
Cells MarkedCells(Zirud& z) {
    // Only rows 20 to 28 are checked. A cell counts as marked if any pixel inside it differs from
    // the plain tile picture for its value, including the empty picture 0.
    Cells marked;
    const platform::Canvas& image = z.Image();
    for (int c = 1; c <= kColumns; ++c)
        for (int r = 20; r <= kRows; ++r) {
            const platform::Canvas& tile = *z.Picture4[z.Board[c][r]];
            for (int y = 0; y < tile.Height(); ++y)
                for (int x = 0; x < tile.Width(); ++x)
                    if (image.Pixel(CellLeft(c) + 1 + x, CellTop(r) + 1 + y) != tile.Pixel(x, y))
                        marked.emplace(c, r);
        }
    return marked;
}

// The whole window as the player sees it.
platform::Canvas Screen(Zirud& z) {
    // Compose yields the whole window, not only the board image, so side panel changes are caught
    // too.
    platform::Canvas screen;
    z.Compose(screen);
    return screen;
}

TEST_F(Clicks, TheGroupUnderThePointerIsOutlinedAndOnlyIt) {
    ASSERT_NO_FATAL_FAILURE(SwitchToClicksOn({"1122.3.........", "1232.3........."}));
    // Row 27 "1122.3" and row 28 "1232.3" give two three-cell groups. The 2 at (2, 28) and the 3
    // at (3, 28) stand alone, and the 3s in column 6 make a pair.
    const Cells ones = {{1, 27}, {2, 27}, {1, 28}}, twos = {{3, 27}, {4, 27}, {4, 28}}, none;
    auto pointAt = [&](int column, int row) {
        platform::headless::MouseMove(z(), CellLeft(column) + 17, CellTop(row) + 10);
    };
    platform::Canvas away = Screen(z());
    ASSERT_EQ(MarkedCells(z()), none);

    pointAt(1, 28);
    EXPECT_EQ(MarkedCells(z()), ones);
    // Nothing but the group's cells changed on the whole window.
    platform::Canvas marked = Screen(z());
    for (int y = 0; y < marked.Height(); ++y)
        for (int x = 0; x < marked.Width(); ++x)
            if (marked.Pixel(x, y) != away.Pixel(x, y)) {
                // Every changed pixel must map to one of the group's three cells.
                ASSERT_TRUE(ones.count({(x - 205) / kCellWidth + 1, (y - 28) / kCellHeight + 1}))
                    << "a pixel changed at " << x << "," << y;
            }

    // ChangeCount is unchanged only if moving within one group repaints nothing.
    auto changes = platform::ChangeCount();
    pointAt(2, 27);
    EXPECT_EQ(platform::ChangeCount(), changes) << "within the same group nothing is repainted";
    EXPECT_TRUE(Screen(z()).Pixels() == marked.Pixels());

    pointAt(4, 28);
    // Moving from one group to the other queues exactly six cells.
    EXPECT_EQ(z().CellsToDraw.size(), 6U) << "the three cells the mark leaves and the three it takes";
    EXPECT_EQ(MarkedCells(z()), twos);

    struct Case {
        const char* where;
        std::function<void()> move;
    };
    // Each case first sets the mark on the 1s, then moves somewhere without a removable group.
    // Both the mark and every pixel must return to the unmarked screen.
    for (const Case& c :
         {Case{"a single tile", [&] { pointAt(2, 28); }}, Case{"an empty cell", [&] { pointAt(8, 28); }},
          Case{"the side panel", [&] { platform::headless::MouseMove(z(), 100, 300); }},
          Case{"outside the window", [&] { platform::headless::MouseMove(z(), -1, -1); }}}) {
        pointAt(1, 27);
        ASSERT_EQ(MarkedCells(z()), ones) << c.where;
        c.move();
        EXPECT_EQ(MarkedCells(z()), none) << c.where;
        EXPECT_TRUE(Screen(z()).Pixels() == away.Pixels()) << c.where;
    }

    pointAt(1, 27);
    // Pausing hides the mark. Resuming must bring it back without any pointer move.
    platform::headless::KeyPress(z(), 'p');
    EXPECT_EQ(MarkedCells(z()), none) << "paused";
    platform::headless::KeyPress(z(), 'p');
    EXPECT_EQ(MarkedCells(z()), ones) << "resumed with the pointer still on the group";

    // Opening help hides the mark. After a focus loss and 100 ms, one 'p' must leave play unpaused
    // with the mark restored.
    platform::headless::KeyPress(z(), 'h');
    EXPECT_EQ(MarkedCells(z()), none) << "the help window open";
    platform::headless::FocusLost(z());
    platform::headless::Advance(100);
    platform::headless::KeyPress(z(), 'p');
    ASSERT_FALSE(Paused);
    ASSERT_EQ(MarkedCells(z()), ones);

    // 36 s in clicks play switches back to falling play, which shows no mark.
    platform::headless::Advance(36000);
    ASSERT_TRUE(z().FallingMode);
    EXPECT_EQ(MarkedCells(z()), none) << "back in falling play";
}

TEST_F(Clicks, TheClicksPhaseOfAMixedGameLastsWholeTicks) {
    ASSERT_NO_FATAL_FAILURE(SwitchToClicksOn({"11.............", "22............."}));
    // After one 3 s tick the timer bar is 32 pixels shorter than 400. At 35999 ms clicks play
    // still runs; the switch comes only at the 36000 ms tick.
    platform::headless::Advance(3000);
    EXPECT_EQ(z().Picture5.Bounds().h, 400 - 32) << "8 percent of 35 s after one tick";
    platform::headless::Advance(32999);
    EXPECT_FALSE(z().FallingMode);
    platform::headless::Advance(1);
    EXPECT_TRUE(z().FallingMode) << "back in falling play after 36 s";
}

// With only a 1 and a 2 on the board no group can be removed. The first tick at 3000 ms switches
// back, and not a millisecond earlier.
TEST_F(Clicks, WithoutARemovableGroupTheNextTickSwitchesBack) {
    GameTypeSetting = 0;
    z().NewGame();
    platform::headless::KeyPress(z(), 'W');
    PaintRows(z(), 1, std::vector<std::string>(28, "..............."));
    PaintRows(z(), 28, {"12............."});
    platform::headless::Advance(2999);
    EXPECT_FALSE(z().FallingMode);
    platform::headless::Advance(1);
    EXPECT_TRUE(z().FallingMode);
}

// The only group is the two 1s in column 15, rows 26 and 27. Row 28 alternates three colours, so
// the group search must reach the last column or the game would stop.
TEST_F(Clicks, AGroupOnlyInColumnFifteenKeepsThePuzzleGoing) {
    GameTypeSetting = 2;
    z().NewGame();
    PaintRows(z(), 1, std::vector<std::string>(28, "..............."));
    PaintRows(z(), 26, {"..............1", "..............1", "123123123123123"});
    platform::headless::Advance(5000);
    EXPECT_FALSE(GameStopped);
}

TEST_F(Clicks, ThePuzzleScoresTheTilesLeftAndEndsWithinASecondOfTheLastGroup) {
    GameTypeSetting = 2;
    z().NewGame();
    // The puzzle starts with one point per tile, 420 for a full board, and no switches.
    EXPECT_EQ(Score, 420);
    EXPECT_EQ(z().SwitchesLeft, 0);
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 28; ++r) ASSERT_GE(z().Board[c][r], 1) << "a full random board";
    PaintRows(z(), 1, std::vector<std::string>(28, "..............."));
    PaintRows(z(), 27, {"..........2....", "..........11.23"});
    Score = 5;
    // Two tiles removed take the score from 5 to 3. The game must stop at the next 1 s tick, with
    // GAME OVER shown two seconds after that.
    Press(11, 28);
    EXPECT_EQ(Score, 3);
    platform::headless::Advance(1000);
    EXPECT_TRUE(GameStopped) << "no group left: the next tick ends the game";
    EXPECT_FALSE(z().Image8.Visible());
    platform::headless::Advance(2000);
    EXPECT_TRUE(z().Image8.Visible()) << "GAME OVER two seconds later";
    EXPECT_EQ(Score, 3);
}

TEST_F(Clicks, AClearedPuzzleEndsWithScoreZero) {
    GameTypeSetting = 2;
    z().NewGame();
    PaintRows(z(), 1, std::vector<std::string>(28, "..............."));
    PaintRows(z(), 28, {"......33......."});
    Score = 2;
    // Removing the last pair brings the score from 2 to 0, so a cleared board ends at zero.
    Press(7, 28);
    platform::headless::Advance(1000);
    EXPECT_TRUE(GameStopped);
    EXPECT_EQ(Score, 0);
}

} // namespace
