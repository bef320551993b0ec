// A random player plays many games of each type to GAME OVER on the virtual clock, and the board's
// invariants are checked after every event. Prints games per second (a figure, not a threshold).
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

#include "game/game_state.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "tests/headless_fixture.h"

namespace {

constexpr int kGamesPerType = 1000;
constexpr int kMaxEventsPerGame = 200000;

class Soak : public StartedProgramTest {
  protected:
    // Empty on failure; otherwise names the broken invariant.
    std::string BrokenInvariant() {
        for (int c = 1; c <= kColumns; ++c)
            for (int r = 1; r <= kRows; ++r)
                if (z().Board[c][r] < 0 || z().Board[c][r] > z().ColorCount)
                    return "cell " + std::to_string(c) + "," + std::to_string(r) + " holds " +
                           std::to_string(z().Board[c][r]);
        if (z().FallingMode && !GameStopped) {
            for (int s = 0; s <= 5; ++s) {
                const auto& slot = z().FigureSlots[static_cast<size_t>(s)];
                if (!slot.SlotActive) continue;
                auto f = static_cast<size_t>(slot.SlotFigure);
                for (int k = 1; k <= z().Figures.CellCount[f]; ++k) {
                    int col = slot.SlotCol + z().Figures.CellCol[f][static_cast<size_t>(k)];
                    int row = slot.SlotRow + z().Figures.CellRow[f][static_cast<size_t>(k)];
                    if (z().Board[col][row] != slot.SlotColor[static_cast<size_t>(k)])
                        return "slot " + std::to_string(s) + " lost its cell " + std::to_string(k);
                }
            }
        }
        if (z().CurrentGameType == 2 && !z().FallingMode) {
            int tiles = 0;
            for (int c = 1; c <= kColumns; ++c)
                for (int r = 1; r <= kRows; ++r) tiles += z().Board[c][r] > 0;
            if (tiles != Score)
                return "score " + std::to_string(Score) + " but " + std::to_string(tiles) + " tiles";
        }
        return {};
    }

    // One random action of a player who mostly drops figures and clicks tiles.
    void Act(std::mt19937& rng) {
        int choice = static_cast<int>(rng() % 100);
        if (z().FallingMode) {
            using namespace platform::key;
            static const int keys[] = {kLeft, kRight, kUp, kSpace, kDown};
            if (choice < 40)
                platform::headless::KeyDown(z(), keys[rng() % 5]);
            else if (choice < 42 && z().CurrentGameType == 0)
                platform::headless::KeyPress(z(), 'w');
            else if (choice < 43)
                platform::headless::KeyPress(z(), 'p');
            else
                platform::headless::Advance(50 + rng() % 700);
        } else {
            if (choice < 60)
                platform::headless::Click(z(), 206 + static_cast<int>(rng() % 524),
                                          29 + static_cast<int>(rng() % 559));
            else if (choice < 61)
                platform::headless::KeyPress(z(), 'p');
            else
                platform::headless::Advance(100 + rng() % 1500);
        }
    }
};

TEST_F(Soak, RandomPlayersReachGameOverInEveryGameTypeWithTheBoardIntact) {
    std::mt19937 rng(2026);
    auto start = std::chrono::steady_clock::now();
    int games = 0;
    for (int type = 0; type <= 2; ++type) {
        for (int game = 0; game < kGamesPerType; ++game) {
            GameTypeSetting = type;
            FigureSetSetting = game % 3;
            ExtraColorsSetting = game % 4;
            StartLevelSetting = game % 10;
            platform::headless::KeyPress(z(), 'n');
            int events = 0;
            while (!z().Image8.Visible() && events < kMaxEventsPerGame) {
                if (Paused) platform::headless::KeyPress(z(), 'p');
                Act(rng);
                ++events;
                std::string broken = BrokenInvariant();
                ASSERT_EQ(broken, "") << "type " << type << ", game " << game << ", event " << events;
            }
            ASSERT_TRUE(z().Image8.Visible()) << "type " << type << ", game " << game << " never ended";
            ++games;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %d games in %.1f s, %.0f games per second\n", games, seconds, games / seconds);
}

} // namespace
