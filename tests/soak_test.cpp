// Random players play games of every type to GAME OVER on the virtual clock, using every key, click,
// pause and window command at random moments, and the game's invariants are checked after every
// event. The figures printed are asserted, so a run that plays nothing fails.
//
// A longer run: BRX_SOAK_GAMES=1000 build/test/tests/brx_tests --gtest_filter='Soak.*'
// (games per type; the default keeps a sanitized `make test` near a minute).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "backend/headless/headless.h"
#include "game/game_state.h"
#include "scoring/top_ten_window.h"
#include "settings/settings_window.h"
#include "tests/headless_fixture.h"
#include "windows/help_about.h"

namespace {

constexpr int kDefaultGamesPerType = 25;
constexpr int kMaxEventsPerGame = 200000;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kSpace = 32;

int GamesPerType() {
    const char* games = std::getenv("BRX_SOAK_GAMES");
    return games ? std::max(1, std::atoi(games)) : kDefaultGamesPerType;
}

// What the invariants compare from one event to the next.
struct Snapshot {
    int restingTiles = 0;
    int figures = 0, lines = 0, level = 0, score = 0;
    bool falling = false, stopped = false;
};

class Soak : public StartedProgramTest {
  protected:
    using Cell = std::pair<int, int>;

    // The cells of a figure slot that lie on the board.
    std::vector<Cell> CellsOf(int s) {
        const auto& slot = z().FigureSlots[static_cast<size_t>(s)];
        auto f = static_cast<size_t>(slot.SlotFigure);
        std::vector<Cell> cells;
        for (int k = 1; k <= z().Figures.CellCount[f]; ++k) {
            int col = slot.SlotCol + z().Figures.CellCol[f][static_cast<size_t>(k)];
            int row = slot.SlotRow + z().Figures.CellRow[f][static_cast<size_t>(k)];
            if (col >= 1 && col <= kColumns && row >= 1 && row <= kRows) cells.emplace_back(col, row);
        }
        return cells;
    }

    // Falling figures, and the player's figure while it rests before the settle step: not yet tiles.
    bool Unplaced(int s) {
        return z().FigureSlots[static_cast<size_t>(s)].SlotActive ||
               (s == 0 && z().FallingMode && !GameStopped && z().Timer2.Enabled());
    }

    Snapshot Take() {
        Snapshot now{0, FiguresCount, LinesCount, Level, Score, z().FallingMode, GameStopped};
        std::array<std::array<bool, kRows + 2>, kColumns + 2> figureCell{};
        if (z().FallingMode && !GameStopped)
            for (int s = 0; s <= 5; ++s)
                if (Unplaced(s))
                    for (auto [c, r] : CellsOf(s)) figureCell[c][r] = true;
        for (int c = 1; c <= kColumns; ++c)
            for (int r = 1; r <= kRows; ++r) now.restingTiles += z().Board[c][r] > 0 && !figureCell[c][r];
        return now;
    }

    bool DialogOpen() { return TopTenForm || SettingsForm || HelpAboutForm; }

    // How often each invariant that depends on the state of play was actually compared: a soak whose
    // games never reach one of them checks nothing there, and says so.
    struct Checked {
        long long figureCells = 0, puzzleScore = 0, tileBalance = 0;
    };
    Checked checked_;

    // Empty when every invariant holds; otherwise names the one broken.
    std::string BrokenInvariant(const Snapshot& before, const Snapshot& now) {
        for (int c = 1; c <= kColumns; ++c)
            for (int r = 1; r <= kRows; ++r)
                if (z().Board[c][r] < 0 || z().Board[c][r] > z().ColorCount)
                    return "cell " + std::to_string(c) + "," + std::to_string(r) + " holds " +
                           std::to_string(z().Board[c][r]);
        if (z().FallingMode && !GameStopped) {
            ++checked_.figureCells;
            // Every falling figure is on the board in its own colours, and no cell is two figures'.
            std::array<std::array<int, kRows + 2>, kColumns + 2> owner{};
            for (int s = 0; s <= 5; ++s) {
                if (!Unplaced(s)) continue;
                const auto& slot = z().FigureSlots[static_cast<size_t>(s)];
                auto f = static_cast<size_t>(slot.SlotFigure);
                for (int k = 1; k <= z().Figures.CellCount[f]; ++k) {
                    int col = slot.SlotCol + z().Figures.CellCol[f][static_cast<size_t>(k)];
                    int row = slot.SlotRow + z().Figures.CellRow[f][static_cast<size_t>(k)];
                    if (z().Board[col][row] != slot.SlotColor[static_cast<size_t>(k)])
                        return "slot " + std::to_string(s) + " lost its cell " + std::to_string(k);
                    if (owner[col][row])
                        return "slots " + std::to_string(s) + " and " + std::to_string(owner[col][row] - 1) +
                               " share a cell";
                    owner[col][row] = s + 1;
                }
            }
        }
        if (z().CurrentGameType == 2 && !z().FallingMode) {
            ++checked_.puzzleScore;
            if (now.restingTiles != Score)
                return "score " + std::to_string(Score) + " but " + std::to_string(now.restingTiles) +
                       " tiles";
        }
        if (z().Image8.Visible() && z().Image11.Visible()) return "GAME OVER under PAUSE";
        if (DialogOpen() && (!GameStopped || z().Timer5.Enabled()) && !Paused)
            return "the game goes on behind a window";

        // Counters only grow within a game (the puzzle's score, the tiles left, only falls).
        if (now.figures < before.figures || now.lines < before.lines || now.level < before.level)
            return "a counter went back";
        if (z().CurrentGameType == 2 ? now.score > before.score : now.score < before.score)
            return "the score went the wrong way";

        // Tiles come only from placed figures and go only by cleared rows and removed groups; across a
        // switch of play or the end of play they are counted afresh.
        if (now.falling != before.falling || now.stopped || before.stopped) return {};
        ++checked_.tileBalance;
        int gained = now.restingTiles - before.restingTiles;
        int placed = now.figures - before.figures;
        int cleared = now.lines - before.lines;
        bool fits = now.falling ? gained <= kMaxCells * placed && gained >= 4 * placed - kColumns * cleared &&
                                      (placed > 0 || cleared > 0 || gained == 0)
                                : gained <= 0;
        if (!fits)
            return std::to_string(gained) + " tiles gained with " + std::to_string(placed) +
                   " figures placed and " + std::to_string(cleared) + " rows cleared";
        return {};
    }

    void ClickMain(int x, int y) { platform::headless::Click(z(), x, y); }

    // The close mark of whichever dialog is open.
    void CloseDialog() {
        if (TopTenForm || SettingsForm) // the same place over the board
            ClickMain(271 + 376, 124 + 14);
        else if (HelpAboutForm)
            ClickMain(285 + 337, 145 + 22);
    }

    void ActInDialog(std::mt19937& rng) {
        int choice = static_cast<int>(rng() % 100);
        if (choice < 40) {
            CloseDialog();
        } else if (choice < 55) {
            ClickMain(300, 400); // a click on the main window: the dialog loses the focus
        } else if (choice < 80) {
            static const char typed[] = "Bo b\b\rpPwW\t\"";
            platform::headless::KeyPress(z(), static_cast<unsigned char>(typed[rng() % (sizeof typed - 1)]));
        } else {
            platform::headless::Advance(100 + rng() % 900);
        }
    }

    // One random action: keys, clicks on the board and the panel, pause, and every window command.
    void Act(std::mt19937& rng) {
        if (DialogOpen()) return ActInDialog(rng);
        int choice = static_cast<int>(rng() % 1000);
        if (Paused && choice < 600) {
            static const std::array<std::pair<int, int>, 2> resumers{{{405, 9}, {100, 47 + 426 + 30}}};
            if (choice < 400)
                platform::headless::KeyPress(z(), 'p');
            else
                ClickMain(resumers[rng() % 2].first, resumers[rng() % 2].second);
            return;
        }
        if (choice < 20) {
            static const char windows[] = "hast";
            platform::headless::KeyPress(z(), windows[rng() % 4]);
        } else if (choice < 30) {
            static const std::array<std::pair<int, int>, 4> menu{{{117, 9}, {189, 9}, {265, 9}, {321, 9}}};
            auto [x, y] = menu[rng() % 4];
            ClickMain(x, y);
        } else if (choice < 34) {
            ClickMain(765, 10); // minimise, then the player brings the window back
            z().NoteRestored();
        } else if (choice < 50) {
            static const char letters[] = "pPmMeEwWxq";
            platform::headless::KeyPress(z(), letters[rng() % 10]);
        } else if (choice < 56) {
            ClickMain(405, 9); // the Pause word
        } else if (choice < 62) {
            ClickMain(100, 47 + 426 + 30); // the switch button, or the PAUSE picture over it
        } else if (choice < 64) {
            ClickMain(34, 47 + 239 + 10); // Speed up
        } else if (z().FallingMode && choice < 300) {
            platform::headless::KeyDown(z(), FallingKey(rng));
        } else if (!z().FallingMode && choice < 600) {
            ClickMain(206 + static_cast<int>(rng() % 524), 29 + static_cast<int>(rng() % 559));
        } else {
            platform::headless::Advance(z().FallingMode ? 50 + rng() % 700 : 100 + rng() % 1500);
        }
    }

    // Falling games start on full rows with a well two columns wide, which the player steers figures
    // into now and then: rows clear often while other figures fall and rest, where the rules meet.
    void NearlyFullRows(std::mt19937& rng) {
        well_ = 1 + static_cast<int>(rng() % (kColumns - 1));
        for (int r = kRows - 9; r <= kRows; ++r)
            for (int c = 1; c <= kColumns; ++c) {
                bool inWell = c == well_ || c == well_ + 1;
                z().PaintCell(c, r, inWell ? 0 : 1 + static_cast<int>(rng() % z().ColorCount), 1);
            }
    }

    // A steering key toward the well half of the time, any steering or dropping key otherwise.
    int FallingKey(std::mt19937& rng) {
        // Drops are few: a figure that lands by itself leaves the others falling while it rests.
        static const int keys[] = {kLeft, kRight, kUp, kLeft, kRight, kUp, kSpace, kDown, 65};
        int column = z().FigureSlots[0].SlotCol;
        if (rng() % 2 && column != well_) return column < well_ ? kRight : kLeft;
        return keys[rng() % 9];
    }

    int well_ = 1;

    // Between games: a record gets a name now and then, and whatever window is open is closed.
    void CloseWindows(std::mt19937& rng) {
        if (TopTenForm && TopTenForm->Player.Visible() && rng() % 2) {
            for (char c : std::string(" Ann "))
                platform::headless::KeyPress(z(), static_cast<unsigned char>(c));
            platform::headless::KeyPress(z(), '\r');
        }
        for (int tries = 0; DialogOpen() && tries < 3; ++tries) CloseDialog();
        ASSERT_FALSE(DialogOpen()) << "a window stayed open between games";
        platform::headless::Advance(600);
    }
};

TEST_F(Soak, RandomPlayersPlayEveryGameTypeToItsEndWithTheInvariantsHolding) {
    std::mt19937 rng(2026);
    const int perType = GamesPerType();
    auto start = std::chrono::steady_clock::now();
    std::array<int, 3> ended{};
    long long events = 0;
    for (int type = 0; type <= 2; ++type) {
        for (int game = 0; game < perType; ++game) {
            GameTypeSetting = type;
            FigureSetSetting = game % 3;
            ExtraColorsSetting = game % 4;
            StartLevelSetting = game % 10;
            platform::headless::KeyPress(z(), 'n');
            ASSERT_FALSE(GameStopped);
            if (type != 2) NearlyFullRows(rng);
            Snapshot before = Take();
            int gameEvents = 0;
            while (!z().Image8.Visible() && gameEvents < kMaxEventsPerGame) {
                Act(rng);
                ++gameEvents;
                Snapshot now = Take();
                std::string broken = BrokenInvariant(before, now);
                ASSERT_EQ(broken, "") << "type " << type << ", game " << game << ", event " << gameEvents;
                before = now;
            }
            ASSERT_TRUE(z().Image8.Visible()) << "type " << type << ", game " << game << " never ended";
            ASSERT_GT(gameEvents, 0);
            events += gameEvents;
            ++ended[static_cast<size_t>(type)];
            CloseWindows(rng);
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: games played to GAME OVER by type 0/1/2: %d/%d/%d; %lld events; figure cells checked "
                "after %lld, the puzzle's score after %lld, the tile balance after %lld; %.1f s\n",
                ended[0], ended[1], ended[2], events, checked_.figureCells, checked_.puzzleScore,
                checked_.tileBalance, seconds);
    for (int type = 0; type <= 2; ++type)
        EXPECT_EQ(ended[static_cast<size_t>(type)], perType) << "type " << type;
    EXPECT_GT(events, 0);
    // Most events fall within one stretch of play, where every invariant applies.
    EXPECT_GT(checked_.tileBalance, events / 2);
    EXPECT_GT(checked_.figureCells, 0);
    EXPECT_GT(checked_.puzzleScore, 0);
}

} // namespace
