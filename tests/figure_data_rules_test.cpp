// The shipped figure set keeps the promises the falling code relies on: complete rings of four turns,
// test lists that match the cells exactly, and turns about one fixed centre that keep each tile's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "falling/figure_tables.h"

namespace {

using Cell = std::pair<int, int>; // (column, row), rows growing down
using Cells = std::vector<Cell>;

// Base figures are numbered 1 to 18. With four turns each, they make up the 72 orientations the
// file checks count.
constexpr int kFigures = 18;
// Bases 1 to 7 hold four cells and bases 8 to 18 hold five, as the ring test checks for every
// orientation.
constexpr int kLastFourCellFigure = 7;

std::filesystem::path DataFile() {
    return std::filesystem::path(BRX_SOURCE_DIR) / "assets" / "brx.dat";
}

const FigureTables& Tables() {
    // The file is read once, on the first call, and every test in this file shares the same tables
    // after that.
    static const FigureTables tables = ReadFigureFile(DataFile());
    return tables;
}

std::string Name(int t) {
    return "figure " + std::to_string(t);
}

bool IsFigureNumber(int t) {
    // The number must be a valid index into the per-figure tables. Ring uses this check to stop
    // before it follows a turn out of range.
    return t >= 0 && t < kFigureNumbers;
}

// Entries 1..count of a column/row list pair; a count the list cannot hold yields nothing (and fails).
template <typename List> Cells Entries(const List& cols, const List& rows, int t, int count) {
    // Entry 0 of each list is never read, so a list of size 5 holds at most 4 entries. A count of
    // 5 there fails the test rather than reading past the end.
    const int capacity = static_cast<int>(cols[t].size()) - 1;
    if (count < 0 || count > capacity) {
        ADD_FAILURE() << Name(t) << ": count " << count << " outside 0.." << capacity;
        return {};
    }
    Cells out;
    for (int k = 1; k <= count; ++k) out.emplace_back(cols[t][k], rows[t][k]);
    return out;
}

Cells CellsOf(int t) {
    const auto& f = Tables();
    // The figure's cell count says how many entries of its two cell lists are real.
    return Entries(f.CellCol, f.CellRow, t, f.CellCount[t]);
}

Cells Sorted(Cells cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

// What the figure covers once shifted by (dc, dr) and does not cover now.
Cells NewlyCovered(const Cells& cells, int dc, int dr) {
    // A shifted cell that lands on one of the figure's own cells is not new. A row pair
    // (0,0),(1,0) moved right gives (1,0),(2,0), and only (2,0) is kept.
    const std::set<Cell> own(cells.begin(), cells.end());
    Cells out;
    for (auto [c, r] : cells)
        if (!own.contains({c + dc, r + dr})) out.emplace_back(c + dc, r + dr);
    // The result is sorted so that comparing it with a sorted test list ignores the order the file
    // uses.
    return Sorted(out);
}

// The four figure numbers reached from t by turning, t first; stops early at a number out of range.
std::vector<int> Ring(int t) {
    std::vector<int> ring{t};
    // The loop checks neither that the turns come back to t nor that the numbers differ. A figure
    // that turns into itself yields {t, t, t, t}, which the ring test then rejects as a repeat.
    while (ring.size() < 4 && IsFigureNumber(Tables().NextTurn[ring.back()]))
        ring.push_back(Tables().NextTurn[ring.back()]);
    return ring;
}

// The shape alone: moved to touch the top-left corner, order forgotten.
std::set<Cell> Normalised(const Cells& cells) {
    // The search starts from the first cell, so the list must not be empty; callers assert this
    // before calling.
    int c0 = cells.front().first, r0 = cells.front().second;
    for (auto [c, r] : cells) c0 = std::min(c0, c), r0 = std::min(r0, r);
    std::set<Cell> out;
    // A set keeps each shifted cell only once, so a figure that names a cell twice comes out
    // smaller than its list.
    for (auto [c, r] : cells) out.emplace(c - c0, r - r0);
    return out;
}

bool Connected(const Cells& cells) {
    const std::set<Cell> all(cells.begin(), cells.end());
    std::set<Cell> seen;
    // This is a flood fill from the first cell over the four side neighbours. Cells that touch
    // only at a corner are not joined.
    std::vector<Cell> todo{cells.front()};
    while (!todo.empty()) {
        auto [c, r] = todo.back();
        todo.pop_back();
        // A neighbour outside the figure, or one already reached, is dropped, so the search never
        // leaves the figure's own cells.
        if (!all.contains({c, r}) || !seen.insert({c, r}).second) continue;
        todo.insert(todo.end(), {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}});
    }
    // The figure is connected only when every one of its cells was reached.
    return seen == all;
}

// A centre in half cells: (cx2, cy2) is the point (cx2 / 2, cy2 / 2).
using Centre = std::pair<int, int>;

// A clockwise quarter turn on screen (rows down) about the centre.
Cell Turned(Cell cell, Centre centre) {
    auto [cx2, cy2] = centre;
    // Relative to the centre, (dx, dy) becomes (-dy, dx). With centre (1, 1), passed as (2, 2),
    // the cell (2, 1) goes to ((2 + 2 - 2) / 2, (2 - 2 + 4) / 2) = (1, 2).
    return {(cx2 + cy2 - 2 * cell.second) / 2, (cy2 - cx2 + 2 * cell.first) / 2};
}

// The one centre whose clockwise quarter turn carries `from` onto `to`.
Centre CentreCarrying(Cell from, Cell to) {
    // This solves the Turned formula for the centre, in half cells. From (2, 1) to (1, 2) gives (1
    // + 1 - 2 + 2, 1 + 1 + 2 - 2) = (2, 2), which is the centre (1, 1). Any pair of cells yields
    // some centre, so what the tests check is that tiles and turns agree on it.
    return {to.first + from.second - to.second + from.first, to.first + from.second + to.second - from.first};
}

std::string Show(Centre centre) {
    std::ostringstream out;
    // Dividing by 2.0 prints a half-cell centre such as (3, 1) as (1.5, 0.5).
    out << "(" << centre.first / 2.0 << ", " << centre.second / 2.0 << ")";
    return out.str();
}

TEST(FigureData, FileHoldsEighteenFiguresAsSeventyTwoCrLfRecords) {
    // Binary mode lets the CR LF pairs reach the split below unchanged.
    std::ifstream in(DataFile(), std::ios::binary);
    ASSERT_TRUE(in) << DataFile();
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        // Text after the last CR LF, such as a final line with no ending, fails here instead of
        // being dropped.
        const auto end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "line " << lines.size() + 1 << " does not end in CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    // The file has one count line plus four records for each of the 18 figures, which makes 73
    // lines.
    ASSERT_EQ(lines.size(), 1u + 4 * kFigures);
    EXPECT_EQ(lines.front(), std::to_string(kFigures));
    // A bare LF inside a record would pass the CR LF split, so it is rejected here.
    for (const auto& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos) << line;

    // Every record is one orientation of one figure: the numbers in use are exactly the rings.
    std::set<int> inRings, inUse;
    for (int base = 1; base <= kFigures; ++base)
        for (int t : Ring(base)) inRings.insert(t);
    for (int t = 0; t < kFigureNumbers; ++t)
        if (Tables().CellCount[t] > 0) inUse.insert(t);
    // Equal sets mean that no figure number outside the rings has cells, and that every number in
    // a ring has some.
    EXPECT_EQ(inUse, inRings);
    // Having 72 distinct numbers in use also means that no two rings share an orientation.
    EXPECT_EQ(inUse.size(), 4u * kFigures);
}

TEST(FigureData, EachBaseFigureTurnsThroughFourOrientationsOfOneSize) {
    for (int base = 1; base <= kFigures; ++base) {
        const auto ring = Ring(base);
        // A ring shorter than four means Ring met a turn to a number outside the tables.
        ASSERT_EQ(ring.size(), 4u) << Name(base) << " turns to a number outside 0..80";
        EXPECT_EQ(Tables().NextTurn[ring.back()], base) << Name(base) << " is not back after four turns";
        EXPECT_EQ(std::set<int>(ring.begin(), ring.end()).size(), 4u) << Name(base) << " repeats a number";
        for (int t : ring) {
            EXPECT_GT(t, 0) << Name(base);
            if (t != base) {
                // Non-base orientations lie above 18, so numbers 1 to 18 stay reserved for the
                // base figures.
                EXPECT_GT(t, kFigures) << Name(base) << " turns into another base figure";
            }
            EXPECT_EQ(Tables().CellCount[t], base <= kLastFourCellFigure ? 4 : 5)
                << Name(t) << " in the ring of " << Name(base);
        }
    }
}

TEST(FigureData, BaseFiguresSpawnFlatInsideTheBoard) {
    for (int base = 1; base <= kFigures; ++base) {
        const Cells cells = CellsOf(base);
        ASSERT_FALSE(cells.empty()) << Name(base);
        // These sentinels lie far outside any cell coordinate, so the first cell replaces them.
        int minCol = 99, maxCol = -99, minRow = 99, maxRow = -99;
        for (auto [c, r] : cells) {
            minCol = std::min(minCol, c), maxCol = std::max(maxCol, c);
            minRow = std::min(minRow, r), maxRow = std::max(maxRow, r);
        }
        // Columns are measured from a reference column and may only span -2 to 2.
        EXPECT_GE(minCol, -2) << Name(base);
        EXPECT_LE(maxCol, 2) << Name(base);
        EXPECT_EQ(minRow, 0) << Name(base) << " should start with its top row on the reference row";
        // The column span must be at least the row span. A vertical bar of four, 0 wide and 3
        // high, fails.
        EXPECT_GE(maxCol - minCol, maxRow - minRow) << Name(base) << " should spawn lying flat";
    }
}

TEST(FigureData, FiguresAreEighteenDistinctConnectedShapes) {
    // Seven distinct four-cell shapes are necessarily all seven there are.
    std::set<std::set<Cell>> earlier;
    for (int base = 1; base <= kFigures; ++base) {
        // Turns are kept as a set of shapes, so a symmetric figure whose turns coincide is
        // compared only once.
        std::set<std::set<Cell>> turns;
        for (int t : Ring(base)) {
            const Cells cells = CellsOf(t);
            ASSERT_FALSE(cells.empty()) << Name(t);
            EXPECT_EQ(Normalised(cells).size(), cells.size()) << Name(t) << " names a cell twice";
            EXPECT_TRUE(Connected(cells)) << Name(t) << " falls apart";
            turns.insert(Normalised(cells));
        }
        for (const auto& shape : turns)
            EXPECT_FALSE(earlier.contains(shape)) << Name(base) << " has the shape of an earlier figure";
        earlier.insert(turns.begin(), turns.end());
    }
}

TEST(FigureData, MoveAndLandingTestsAreExactlyTheNewlyCoveredCells) {
    const auto& f = Tables();
    for (int base = 1; base <= kFigures; ++base) {
        for (int t : Ring(base)) {
            const Cells cells = CellsOf(t);
            // Each list pair is bounded by its own count. A count above the list's capacity fails
            // inside Entries.
            const Cells left = Entries(f.LeftTestCol, f.LeftTestRow, t, f.LeftTestCount[t]);
            const Cells right = Entries(f.RightTestCol, f.RightTestRow, t, f.RightTestCount[t]);
            const Cells land = Entries(f.LandTestCol, f.LandTestRow, t, f.LandTestCount[t]);
            EXPECT_EQ(Sorted(left), NewlyCovered(cells, -1, 0)) << Name(t) << " left tests";
            EXPECT_EQ(Sorted(right), NewlyCovered(cells, 1, 0)) << Name(t) << " right tests";
            EXPECT_EQ(Sorted(land), NewlyCovered(cells, 0, 1)) << Name(t) << " landing tests";
        }
    }
}

TEST(FigureData, TurnTestsCoverTheTurnedCellsAndNeverTheFigureItself) {
    const auto& f = Tables();
    for (int base = 1; base <= kFigures; ++base) {
        for (int t : Ring(base)) {
            const Cells cells = CellsOf(t);
            // Turn tests may reach cells beyond the next orientation, but they must include every
            // cell it covers that the figure does not already hold.
            const std::set<Cell> own(cells.begin(), cells.end());
            const Cells tests = Entries(f.TurnTestCol, f.TurnTestRow, t, f.TurnTestCount[t]);
            const std::set<Cell> tested(tests.begin(), tests.end());
            EXPECT_EQ(tested.size(), tests.size()) << Name(t) << " tests a cell twice";
            // Cells of the next orientation that the figure already holds need no test.
            for (const Cell& cell : CellsOf(f.NextTurn[t])) {
                EXPECT_TRUE(own.contains(cell) || tested.contains(cell))
                    << Name(t) << " turns onto (" << cell.first << ", " << cell.second << ") untested";
            }
            for (const Cell& cell : tests)
                EXPECT_FALSE(own.contains(cell))
                    << Name(t) << " tests its own cell (" << cell.first << ", " << cell.second << ")";
        }
    }
}

TEST(FigureData, LineTestsSpanTheFigureRows) {
    for (int base = 1; base <= kFigures; ++base) {
        for (int t : Ring(base)) {
            const Cells cells = CellsOf(t);
            ASSERT_FALSE(cells.empty()) << Name(t);
            // Only rows are compared. Low is the first cell with the smallest row, and high is the
            // last cell with the largest row.
            const auto [low, high] = std::minmax_element(cells.begin(), cells.end(),
                                                         [](Cell a, Cell b) { return a.second < b.second; });
            EXPECT_EQ(Tables().LineTestFirst[t], low->second) << Name(t);
            EXPECT_EQ(Tables().LineTestLast[t], high->second) << Name(t);
        }
    }
}

TEST(FigureData, EachTurnCarriesEveryTileClockwiseAboutOneFixedCentre) {
    for (int base = 1; base <= kFigures; ++base) {
        const auto ring = Ring(base);
        ASSERT_EQ(ring.size(), 4u) << Name(base);
        const Cells start = CellsOf(base);
        ASSERT_FALSE(start.empty()) << Name(base);
        // The base's first tile and the next orientation's first tile fix the centre, and every
        // later step must agree with it.
        const Centre centre = CentreCarrying(start.front(), CellsOf(ring[1]).front());
        Cells carried = start;
        for (int t : ring) {
            const Cells cells = CellsOf(t), next = CellsOf(Tables().NextTurn[t]);
            // Tiles are matched by their position in the list, so equal sizes are needed before
            // comparing them index by index.
            ASSERT_EQ(next.size(), cells.size()) << Name(t);
            EXPECT_EQ(CentreCarrying(cells.front(), next.front()), centre)
                << Name(t) << " does not turn about " << Show(centre) << " as " << Name(base) << " does";
            // Tile k must land on tile k of the next orientation, so the order in the file follows
            // each tile through the turn.
            for (std::size_t k = 0; k < cells.size(); ++k)
                EXPECT_EQ(Turned(cells[k], centre), next[k])
                    << Name(t) << " cell " << k + 1 << " about " << Show(centre) << " lands elsewhere";
            // Each step turns about the centre its own first tiles give, so a ring whose centres
            // differ would drift and fail the final check.
            for (Cell& cell : carried) cell = Turned(cell, CentreCarrying(cells.front(), next.front()));
        }
        // A figure turned round once, each step about the centre its own first tile shows, is back in place.
        EXPECT_EQ(carried, start) << Name(base) << " walks when turned four times";
    }
}

} // namespace
