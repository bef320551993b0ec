// Clicks play: whole groups removed with one press, columns closing toward the middle, the press
// bounds, the clicks clock and the clicks-only puzzle.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/headless/headless.h"
#include "tests/board_text.h"
#include "tests/headless_fixture.h"

namespace {

class Clicks : public StartedProgramTest {
  protected:
    // Clicks play of the given game type on a board whose bottom rows are given; the rest is empty.
    void StartClicks(int gameType, const std::vector<std::string>& bottom) {
        WriteBorder(z(), 3);
        z().CurrentGameType = gameType;
        GameStopped = false;
        z().FallingMode = false;
        PaintRows(z(), 1, std::vector<std::string>(28, "..............."));
        PaintRows(z(), 29 - static_cast<int>(bottom.size()), bottom);
    }
    void Press(int column, int row) {
        platform::headless::MouseDown(z(), CellLeft(column) + 17, CellTop(row) + 10);
        platform::headless::MouseUp(z(), CellLeft(column) + 17, CellTop(row) + 10);
    }
};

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
    for (Case c : {Case{205, 30, false}, Case{206, 28, false}, Case{730, 30, false}, Case{210, 588, false},
                   Case{240, 48, true}, Case{729, 587, true}}) {
        StartClicks(0, std::vector<std::string>(28, "112233112233112"));
        PaintRows(z(), 1, {"221133221133223"});
        platform::headless::MouseDown(z(), c.x, c.y);
        int tiles = 0;
        for (int col = 1; col <= 15; ++col)
            for (int row = 1; row <= 28; ++row) tiles += z().Board[col][row] > 0;
        EXPECT_EQ(tiles < 420, c.removes) << c.x << "," << c.y;
    }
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

TEST_F(Clicks, TheClicksPhaseOfAMixedGameLastsWholeTicks) {
    GameTypeSetting = 0;
    z().NewGame();
    platform::headless::KeyPress(z(), 'w');
    ASSERT_FALSE(z().FallingMode);
    PaintRows(z(), 1, std::vector<std::string>(28, "..............."));
    PaintRows(z(), 27, {"11.............", "22............."});
    platform::headless::Advance(3000);
    EXPECT_EQ(z().Picture5.Bounds().h, 400 - 32) << "8 percent of 35 s after one tick";
    platform::headless::Advance(32999);
    EXPECT_FALSE(z().FallingMode);
    platform::headless::Advance(1);
    EXPECT_TRUE(z().FallingMode) << "back in falling play after 36 s";
}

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
    EXPECT_EQ(Score, 420);
    EXPECT_EQ(z().SwitchesLeft, 0);
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 28; ++r) ASSERT_GE(z().Board[c][r], 1) << "a full random board";
    PaintRows(z(), 1, std::vector<std::string>(28, "..............."));
    PaintRows(z(), 27, {"..........2....", "..........11.23"});
    Score = 5;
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
    Press(7, 28);
    platform::headless::Advance(1000);
    EXPECT_TRUE(GameStopped);
    EXPECT_EQ(Score, 0);
}

} // namespace
