// Reading the figure-set data file. The numbers are read strictly in order, whatever lines they are
// spread over. A file that would put a value outside the fixed tables, or hand the game a figure that
// could never come to rest, is refused with a report that names the figure and the value.
#include <algorithm>
#include <string>

#include "falling/figure_tables.h"
#include "game/value_reader.h"
#include "platform/error.h"

namespace {

constexpr int kTypeMismatch = 13;
constexpr int kSubscriptOutOfRange = 9;
constexpr int kFirstBaseFigure = 1;
constexpr int kLastBaseFigure = 18;
// Longer than any number the tables hold; a report quotes no more of a value than this.
constexpr std::size_t kLongestShownValue = 32;

// Hands out the file's numbers one by one; blank fields (empty lines, a comma before a line end) are
// passed over.
class NumberReader {
  public:
    explicit NumberReader(const std::filesystem::path& path) : path_(path), values_(path, kNumberFormat) {}

    int Next() {
        for (;;) {
            std::string field = values_.Next();
            if (!field.empty()) return Parse(field);
        }
    }

    // Reads a number that must lie in [low, high].
    int Next(int low, int high, const std::string& what) {
        int value = Next();
        if (value < low || value > high)
            throw Refuse(kSubscriptOutOfRange, what + " is " + std::to_string(value) + "; it must lie in " +
                                                   std::to_string(low) + ".." + std::to_string(high));
        return value;
    }

    platform::GameError Refuse(int number, const std::string& why) const {
        return platform::GameError(number, platform::kAppName, path_.filename().string() + ": " + why);
    }

  private:
    // Blanks around a number are no part of it, however many there are: only the text between them
    // counts toward the length that marks a field as no number at all.
    int Parse(const std::string& field) {
        ++count_;
        size_t i = field[0] == '-' ? 1 : 0;
        bool digits = i < field.size() && field.size() - i <= 6;
        for (size_t k = i; digits && k < field.size(); ++k) digits = field[k] >= '0' && field[k] <= '9';
        if (!digits)
            throw Refuse(kTypeMismatch, "number " + std::to_string(count_) + " of the file, \"" +
                                            Shown(field) + "\", is not a whole number");
        int value = std::stoi(field);
        if (value < -32768 || value > 32767)
            throw Refuse(kSubscriptOutOfRange,
                         "number " + std::to_string(count_) + " of the file, " + field + ", is too large");
        return value;
    }

    // The value as the report quotes it: a tab as a space, and a long value by its start, without the
    // blanks where it was cut.
    static std::string Shown(std::string field) {
        std::replace(field.begin(), field.end(), '\t', ' ');
        if (field.size() <= kLongestShownValue) return field;
        field.resize(kLongestShownValue);
        while (field.back() == ' ') field.pop_back();
        return field + "...";
    }

    std::filesystem::path path_;
    ValueReader values_;
    int count_ = 0;
};

template <int N>
void ReadPairs(NumberReader& in, int count, std::array<std::int16_t, N + 1>& cols,
               std::array<std::int16_t, N + 1>& rows) {
    for (int k = 1; k <= count; ++k) {
        cols[static_cast<size_t>(k)] = static_cast<std::int16_t>(in.Next());
        rows[static_cast<size_t>(k)] = static_cast<std::int16_t>(in.Next());
    }
}

void ReadRecord(NumberReader& in, FigureTables& t, std::array<bool, kFigureNumbers>& defined) {
    int f = in.Next(0, kFigureNumbers - 1, "a figure number");
    std::string of = " of figure " + std::to_string(f);
    auto i = static_cast<size_t>(f);
    t.NextTurn[i] = static_cast<std::int16_t>(in.Next(0, kFigureNumbers - 1, "the next orientation" + of));
    t.CellCount[i] = static_cast<std::int16_t>(in.Next(1, kMaxCells, "the cell count" + of));
    t.LeftTestCount[i] = static_cast<std::int16_t>(in.Next(0, kMaxCells, "the left-test count" + of));
    t.RightTestCount[i] = static_cast<std::int16_t>(in.Next(0, kMaxCells, "the right-test count" + of));
    t.TurnTestCount[i] = static_cast<std::int16_t>(in.Next(0, kMaxTurnTests, "the turn-test count" + of));
    // Without a landing test a figure would fall through the floor and a drop would never end.
    t.LandTestCount[i] = static_cast<std::int16_t>(in.Next(1, kMaxCells, "the landing-test count" + of));
    t.LineTestFirst[i] = static_cast<std::int16_t>(in.Next());
    t.LineTestLast[i] = static_cast<std::int16_t>(in.Next());
    ReadPairs<kMaxCells>(in, t.CellCount[i], t.CellCol[i], t.CellRow[i]);
    ReadPairs<kMaxCells>(in, t.LeftTestCount[i], t.LeftTestCol[i], t.LeftTestRow[i]);
    ReadPairs<kMaxCells>(in, t.RightTestCount[i], t.RightTestCol[i], t.RightTestRow[i]);
    ReadPairs<kMaxTurnTests>(in, t.TurnTestCount[i], t.TurnTestCol[i], t.TurnTestRow[i]);
    ReadPairs<kMaxCells>(in, t.LandTestCount[i], t.LandTestCol[i], t.LandTestRow[i]);
    defined[i] = true;
}

// Every figure a game can start, and every orientation a turn can lead to, must have its record.
// Four turns must bring a figure back to where it started, with as many cells all the way round: a
// turn that changed the cell count would leave a cell behind on the board or paint one from nowhere,
// and a ring that never closes hands the game orientations that were never meant to fall.
void RequireClosedTurnRings(const NumberReader& in, const FigureTables& t,
                            const std::array<bool, kFigureNumbers>& defined) {
    for (int base = kFirstBaseFigure; base <= kLastBaseFigure; ++base) {
        auto cells = t.CellCount[static_cast<size_t>(base)];
        int f = base;
        for (int turn = 0; turn < 4; ++turn) {
            auto i = static_cast<size_t>(f);
            if (!defined[i])
                throw in.Refuse(platform::kBadFileFormat,
                                "figure " + std::to_string(f) + " is used but no record describes it");
            if (t.CellCount[i] != cells)
                throw in.Refuse(platform::kBadFileFormat,
                                "figure " + std::to_string(f) + " has " + std::to_string(t.CellCount[i]) +
                                    " cells where its base figure " + std::to_string(base) + " has " +
                                    std::to_string(cells));
            f = t.NextTurn[i];
        }
        if (f != base)
            throw in.Refuse(platform::kBadFileFormat, "four turns of figure " + std::to_string(base) +
                                                          " lead to figure " + std::to_string(f) +
                                                          ", not back to it");
    }
}

} // namespace

FigureTables ReadFigureFile(const std::filesystem::path& path) {
    NumberReader in(path);
    FigureTables tables;
    std::array<bool, kFigureNumbers> defined{};
    int figures = in.Next(0, kFigureNumbers, "the number of figures");
    for (int record = 0; record < 4 * figures; ++record) ReadRecord(in, tables, defined);
    RequireClosedTurnRings(in, tables, defined);
    return tables;
}
