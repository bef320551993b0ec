// The figure tables: for each figure number 0..80 (one orientation of one figure) its cells and the
// cells to test before a move, a turn, and for landing, all as offsets from the reference cell.
// Lists count from 1, as the data file numbers its entries.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

constexpr int kFigureNumbers = 81;
constexpr int kMaxCells = 5;
constexpr int kMaxTurnTests = 12;

struct FigureTables {
    template <int N> using List = std::array<std::array<std::int16_t, N + 1>, kFigureNumbers>;
    using PerFigure = std::array<std::int16_t, kFigureNumbers>;

    PerFigure NextTurn{};
    PerFigure CellCount{};
    PerFigure LeftTestCount{};
    PerFigure RightTestCount{};
    PerFigure TurnTestCount{};
    PerFigure LandTestCount{};
    PerFigure LineTestFirst{};
    PerFigure LineTestLast{};
    List<kMaxCells> CellCol{}, CellRow{};
    List<kMaxCells> LeftTestCol{}, LeftTestRow{};
    List<kMaxCells> RightTestCol{}, RightTestRow{};
    List<kMaxTurnTests> TurnTestCol{}, TurnTestRow{};
    List<kMaxCells> LandTestCol{}, LandTestRow{};

    bool operator==(const FigureTables&) const = default;
};

// Reads a figure-set data file. Raises GameError: 53 when the file is missing, 62 when it ends before
// all records are complete, 13 for text that is not a number, 9 for a figure number or a count
// outside what the tables hold.
FigureTables ReadFigureFile(const std::filesystem::path& path);
