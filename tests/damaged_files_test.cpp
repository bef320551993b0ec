// Damaged files never crash the game: thousands of mutated figure-set, settings and top-ten files are
// read, each either accepted or refused with a GameError, and every accepted figure set is played.
// Run under the sanitizers, this is where a read or a move outside the tables would show.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "falling/figure_tables.h"
#include "game/game_state.h"
#include "game/random.h"
#include "platform/error.h"
#include "scoring/top_ten_files.h"
#include "settings/settings_file.h"
#include "tests/board_text.h"
#include "tests/headless_fixture.h"

namespace {

// Mutated files tried per test; with fixed seeds, the same files are tried on every run.
constexpr int kMutations = 1500;

// Splits at commas and newlines and keeps each separator as a token of its own, so joining the
// tokens gives the text back. For example, 2,1 followed by CR LF gives 2, the comma, 1 with its
// CR, the newline and an empty last token.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::string current;
    for (char c : text) {
        if (c == ',' || c == '\n') {
            tokens.push_back(current);
            tokens.emplace_back(1, c);
            current.clear();
        } else {
            current += c;
        }
    }
    tokens.push_back(current);
    return tokens;
}

// One to three random edits: a field replaced by an awkward value, dropped, or repeated.
std::string Mutate(const std::string& text, std::mt19937& rng) {
    static const char* const awkward[] = {"-32768", "-100", "-3", "-1", "0",     "1",  "2",   "5",    "6",
                                          "12",     "13",   "80", "81", "32767", "x",  "",    "1.5",  "\"",
                                          "99999",  " 7 ",  "\r", "-",  "+1",    "0x", "1e3", "\"a\""};
    auto tokens = Tokens(text);
    int edits = 1 + static_cast<int>(rng() % 3);
    // Stops early once every token has been erased.
    for (int e = 0; e < edits && !tokens.empty(); ++e) {
        size_t at = rng() % tokens.size();
        // Half the edits replace a token and a quarter erase one, which can drop a separator and
        // merge two fields. The rest repeat a token in place, separators included.
        switch (rng() % 4) {
        case 0:
        case 1:
            tokens[at] = awkward[rng() % (sizeof awkward / sizeof *awkward)];
            break;
        case 2:
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        default:
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(at), tokens[at]);
            break;
        }
    }
    std::string out;
    for (const auto& t : tokens) out += t;
    return out;
}

// Read in binary, so carriage returns reach the mutations unchanged.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DamagedFiles : public StartedProgramTest {
  protected:
    std::filesystem::path Write(const std::string& name, const std::string& content) {
        WriteProgramFile(name, content);
        return folder_ / name;
    }

    // A short falling game on the accepted tables: every figure of the set dropped, moved and turned.
    void Play(const FigureTables& tables, std::mt19937& rng) {
        // The accepted tables replace the form's figures on an empty board with no active slots,
        // at level 9, before the first figure is spawned.
        z().Figures = tables;
        WriteBorder(z(), 4);
        PaintRows(z(), 1, std::vector<std::string>(28, "..............."));
        for (auto& slot : z().FigureSlots) slot.SlotActive = false;
        z().FigureFirst = 1;
        z().FigureCount = 18;
        z().CurrentGameType = 1;
        GameStopped = false;
        z().FallingMode = true;
        z().SetLevel(9);
        z().Timer1.SetEnabled(true);
        z().SpawnFigure(0);
        // At most 60 steps, each a random key, a fall step and a settle step, so a game that never
        // ends still stops; the loop ends early once the game is lost.
        for (int step = 0; step < 60 && !GameStopped; ++step) {
            static const int keys[] = {37, 38, 39, 40, 32};
            z().Form_KeyDown(keys[rng() % 5], 0);
            z().FallStep();
            z().SettleStep();
        }
        // Stopping play leaves the form ready for the next accepted set.
        z().StopPlay();
    }
};

TEST_F(DamagedFiles, FigureSetsAreReadOrRefusedAndAcceptedOnesPlay) {
    std::string shipped = FileText(std::filesystem::path(BRX_SOURCE_DIR) / "assets" / "brx.dat");
    // The same generator also chooses Play's keys, so which files get accepted shapes the later
    // mutations; the sequence still repeats from run to run while the code stays the same.
    std::mt19937 rng(53);
    int accepted = 0;
    for (int i = 0; i < kMutations; ++i) {
        auto path = Write("mutated.dat", Mutate(shipped, rng));
        try {
            FigureTables tables = ReadFigureFile(path);
            ++accepted;
            Play(tables, rng);
        } catch (const platform::GameError& e) {
            // A refusal must carry a description.
            EXPECT_FALSE(e.Description().empty());
        }
    }
    // Printed so that a run shows how many mutations got past the reader and into play.
    std::printf("figure sets: %d of %d mutations accepted and played\n", accepted, kMutations);
}

TEST_F(DamagedFiles, SettingsFilesAlwaysGiveValidSettings) {
    std::mt19937 rng(62);
    for (int i = 0; i < kMutations; ++i) {
        // Every field of the unmutated record lies within the range checked below.
        auto path = Write("brx-mutated.ini", Mutate("2,1,3,9,-1,1\r\n", rng));
        try {
            SettingsRecord r = ReadSettingsFile(path);
            // ASSERT ends the test at the first out-of-range field, so one bad reader is not
            // reported up to 1500 times.
            ASSERT_TRUE(r.GameType >= 0 && r.GameType <= 2);
            ASSERT_TRUE(r.FigureSet >= 0 && r.FigureSet <= 2);
            ASSERT_TRUE(r.ExtraColors >= 0 && r.ExtraColors <= 3);
            ASSERT_TRUE(r.StartLevel >= 0 && r.StartLevel <= 9);
            ASSERT_TRUE(r.NegatedMusic == 1 || r.NegatedMusic == -1);
            ASSERT_TRUE(r.NegatedSound == 1 || r.NegatedSound == -1);
        } catch (const platform::GameError&) {
        }
    }
}

// Splits at newlines only, so each line keeps its CR, as the entries of lines do.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A damaged table is never refused: the lines before the first damaged one keep their entries at their
// ranks, and whatever is lost is made up by default entries at the bottom.
TEST_F(DamagedFiles, TopTenTablesLoseOnlyTheirDamagedLines) {
    std::vector<std::string> lines;
    std::string table;
    for (int rank = 1; rank <= 10; ++rank) {
        // Rank N is Player N with 1000 - N points, so the scores run from 999 down to 990.
        lines.push_back("\"Player " + std::to_string(rank) + "\"," + std::to_string(1000 - rank) + "\r");
        table += lines.back() + "\n";
    }
    std::filesystem::create_directories(folder_ / "topten");
    std::mt19937 rng(420);
    int tablesWithLosses = 0;
    for (int i = 0; i < kMutations; ++i) {
        std::string mutated = Mutate(table, rng);
        Write("topten/brx1-0.sco", mutated);
        TopTenTable read;
        try {
            // No table may be refused; a refusal is recorded as a failure and the next mutation is
            // tried.
            read = ReadTopTenTable("topten/brx1-0.sco", 1);
        } catch (const platform::GameError& e) {
            ADD_FAILURE() << "refused: " << e.Description() << "\n" << mutated;
            continue;
        }
        std::vector<std::string> now = Lines(mutated);
        // Counts the leading lines the mutation left alone. An edit in the fourth line gives 3, so
        // ranks 1 to 3 must be read exactly as written.
        size_t intact = 0;
        while (intact < now.size() && intact < lines.size() && now[intact] == lines[intact]) ++intact;
        for (size_t rank = 0; rank < intact; ++rank)
            EXPECT_EQ(read[rank],
                      (TopTenEntry{"Player " + std::to_string(rank + 1), 999 - static_cast<int>(rank)}))
                << mutated;
        // From the first default entry onward, only default entries may follow.
        auto firstDefault = std::find(read.begin(), read.end(), TopTenEntry{"Unknown", 0});
        EXPECT_TRUE(
            std::all_of(firstDefault, read.end(), [](const TopTenEntry& e) { return e.Name == "Unknown"; }))
            << "default entries rank last\n"
            << mutated;
        tablesWithLosses += firstDefault != read.end();
    }
    std::printf("top-ten tables: %d of %d mutations lost an entry\n", tablesWithLosses, kMutations);
    // Both outcomes must occur: some mutations must cost the table an entry and some must not.
    EXPECT_GT(tablesWithLosses, 0);
    EXPECT_LT(tablesWithLosses, kMutations);
}

} // namespace
