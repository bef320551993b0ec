// The cost of the two busiest steps of falling play, painting included: one fall step with six
// figures in the air, and clearing four rows at once, each with the drawing of the cells it changed.
// Runs on the headless backend.
#include <benchmark/benchmark.h>
#include <filesystem>

#include "game/game_state.h"
#include "platform/files.h"

namespace {

constexpr int kUpright = 19; // the four-cell bar standing on end: rows -1..2, one column right

Zirud& Board() {
    static Zirud* z = [] {
        platform::SetPictureFolder(std::filesystem::path(BRX_SOURCE_DIR) / "assets" / "pictures");
        auto* w = new Zirud();
        w->Figures = ReadFigureFile(std::filesystem::path(BRX_SOURCE_DIR) / "assets" / "brx.dat");
        w->ColorCount = 6;
        for (int c = 0; c <= 16; ++c) w->Board[c][0] = w->Board[c][29] = 7;
        for (int r = 1; r <= 28; ++r) w->Board[0][r] = w->Board[16][r] = 7;
        GameStopped = false;
        w->FallingMode = true;
        w->SetLevel(5);
        return w;
    }();
    return *z;
}

void PlaceSixFigures(Zirud& z) {
    for (int s = 0; s <= 5; ++s) {
        if (z.FigureSlots[static_cast<size_t>(s)].SlotActive) z.EraseFigure(s);
        z.FigureSlots[static_cast<size_t>(s)] =
            Zirud::FigureSlot{2 + 2 * s, 2, kUpright, {0, 1, 2, 3, 4, 5}, true};
        z.DrawFigure(s, false, 0);
    }
}

void BM_FallStepSixFigures(benchmark::State& state) {
    Zirud& z = Board();
    for (auto _ : state) {
        state.PauseTiming();
        PlaceSixFigures(z);
        z.Image();
        state.ResumeTiming();
        z.FallStep();
        // Reading the image draws the cells the step painted: the cost includes the pixels.
        benchmark::DoNotOptimize(z.Image().Pixel(0, 0));
    }
}
BENCHMARK(BM_FallStepSixFigures);

void BM_ClearFourRows(benchmark::State& state) {
    Zirud& z = Board();
    for (auto _ : state) {
        state.PauseTiming();
        for (int s = 0; s <= 5; ++s) z.FigureSlots[static_cast<size_t>(s)].SlotActive = false;
        for (int r = 1; r <= 28; ++r)
            for (int c = 1; c <= 15; ++c) z.PaintCell(c, r, r >= 15 && c < 15 ? 1 + (c + r) % 6 : 0, 1);
        z.FigureSlots[1] = Zirud::FigureSlot{14, 26, kUpright, {0, 1, 2, 3, 4, 5}, false};
        z.DrawFigure(1, false, 0);
        z.Image();
        state.ResumeTiming();
        z.ClearFullLines(1);
        benchmark::DoNotOptimize(z.Image().Pixel(0, 0));
    }
}
BENCHMARK(BM_ClearFourRows);

} // namespace

BENCHMARK_MAIN();
