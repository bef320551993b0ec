// The top-ten tables: their 19 file names, the default table a first game writes, qualification, the
// ranking walk, the exact file format, and a failed write that leaves the old table readable.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "game/module1.h"
#include "platform/error.h"
#include "scoring/top_ten_files.h"
#include "tests/headless_fixture.h"

namespace {

// Every test in this fixture starts with an empty topten folder inside the headless program
// folder, so each table file has somewhere to go; the test for a missing folder removes it again.
class TopTenFiles : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::filesystem::create_directory(folder_ / "topten");
    }
    // Reads in binary mode, so the CR LF pairs and any byte above 127 are compared exactly as the
    // code under test wrote them.
    std::string FileBytes(const std::string& scoreFilePath) const {
        std::ifstream in(folder_ / scoreFilePath, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// Entries A, B, C... with the given scores, rank 1 first.
TopTenTable Lettered(std::initializer_list<int> scores) {
    // Fills entries from rank 1 downward, naming them A, B, C in turn; entries after the given
    // scores stay as TopTenTable constructs them.
    TopTenTable table;
    char name = 'A';
    auto entry = table.begin();
    for (int score : scores) *entry++ = {std::string(1, name++), score};
    return table;
}

// Each entry becomes "Name:Score " with a trailing space, so every expected string below ends in a
// space and lists all ten entries.
std::string Text(const TopTenTable& table) {
    std::string text;
    for (const auto& entry : table) text += entry.Name + ":" + std::to_string(entry.Score) + " ";
    return text;
}

// Mixed play (type 0) names the figure set and the colour count, falling only (type 1) names only
// the set, and the puzzle (type 2) names only the colours, as the first three checks show.
TEST(TopTenFileNames, NineteenTablesNamedByTheKindOfGame) {
    EXPECT_EQ(ScoreFileName(0, 1, 3), "topten/brx0-1-3.sco");
    EXPECT_EQ(ScoreFileName(1, 2, 3), "topten/brx1-2.sco");
    EXPECT_EQ(ScoreFileName(2, 2, 1), "topten/brx2-1.sco");
    std::set<std::string> names;
    // Thirty-six calls collapse in the set, because types 1 and 2 each ignore one argument: 3 sets
    // times 4 colours gives 12 for type 0, plus 3 for type 1 and 4 for type 2, which makes 19.
    for (int type = 0; type <= 2; ++type)
        for (int set = 0; set <= 2; ++set)
            for (int colours = 0; colours <= 3; ++colours) names.insert(ScoreFileName(type, set, colours));
    EXPECT_EQ(names.size(), 19u); // 12 mixed, 3 falling only, 4 puzzle
}

TEST_F(TopTenFiles, FirstGameOfAKindWritesItsDefaultTable) {
    struct Case {
        int gameType;
        const char* file;
        const char* line;
        int tenth;
    };
    // Falling play's default table holds ten "Unknown" lines at 0, the puzzle's ten at 420, each
    // ending in CR LF.
    const Case cases[] = {{1, "topten/brx1-2.sco", "\"Unknown\",0\r\n", 0},
                          {2, "topten/brx2-3.sco", "\"Unknown\",420\r\n", 420}};
    for (const auto& c : cases) {
        GameTypeSetting = c.gameType;
        FigureSetSetting = 2;
        ExtraColorsSetting = 3;
        // A value no default table holds, so the check below proves that LoadTenthPlaceScore set
        // it.
        TenthPlaceScore = -7;
        // ScoreFilePath is built from the three settings just assigned, and LoadTenthPlaceScore
        // reads that path, so the path must be built first.
        BuildScoreFilePath();
        ASSERT_EQ(ScoreFilePath, c.file);
        // A false result means no error was reported; the missing file is created from the
        // defaults.
        EXPECT_FALSE(LoadTenthPlaceScore());
        EXPECT_EQ(TenthPlaceScore, c.tenth);
        EXPECT_EQ(FileBytes(c.file), Repeat(c.line, 10));
    }
}

TEST_F(TopTenFiles, TenthScoreComesFromTheGoodLinesAndOnlyAMissingTableIsWritten) {
    const std::string nine = Repeat("\"Ann\",900\r\n", 9);
    struct Case {
        std::string content;
        int tenth;
    };
    // The tenth place comes from the tenth well-formed line, and anything after it is ignored.
    // When the tenth line is missing, unfinished, not a number or out of the int range, the
    // default entry's 0 is used instead.
    const Case cases[] = {
        {nine + "\"Bob\",150\r\n", 150},
        {nine + "\"Bob\",-3\r\n\"Extra\",1\r\nmore text", -3},
        // Nine good lines: the tenth place is a default entry's.
        {nine, 0},
        {nine + "\"Bob\"", 0},
        {nine + "\"Bob\",lots\r\n", 0},
        {nine + "\"Bob\",99999999999\r\n", 0},
        {"", 0},
    };
    GameTypeSetting = 0;
    ScoreFilePath = "topten/brx0-0-0.sco";
    for (const auto& c : cases) {
        WriteProgramFile(ScoreFilePath, c.content);
        EXPECT_FALSE(LoadTenthPlaceScore());
        EXPECT_EQ(TenthPlaceScore, c.tenth) << c.content;
        // The comparison also covers the empty file, which must stay empty rather than be filled
        // with defaults.
        EXPECT_EQ(FileBytes(ScoreFilePath), c.content) << "a table on disk is never replaced by defaults";
    }
}

// Each damage sits on the third of ten lines: that entry alone is lost, the nine others keep their
// order, and a default entry fills the last place.
TEST_F(TopTenFiles, ADamagedLineLosesOnlyItsOwnEntry) {
    const std::string path = "topten/brx1-0.sco";
    const std::string before = "\"A\",900\r\n\"B\",800\r\n";
    // D to J score 600 down to 0: D gives 1000 - 100 * 4 = 600, and J gives 1000 - 100 * 10 = 0.
    std::string after;
    for (char name = 'D'; name <= 'J'; ++name)
        after += "\"" + std::string(1, name) + "\"," + std::to_string(1000 - 100 * (name - 'A' + 1)) + "\r\n";
    // Rejected forms: a plus sign, a decimal point, an empty score, a word, a value past 32 bits,
    // an unclosed quote, a missing comma, a value below the int minimum, and an empty line.
    const char* damaged[] = {"\"C\",+700", "\"C\",700.0",       "\"C\",",
                             "\"C\",word", "\"C\",4294967996",  "\"C,700",
                             "\"C\"",      "\"C\",-2147483649", ""};
    for (const char* line : damaged) {
        WriteProgramFile(path, before + line + "\r\n" + after);
        TopTenTable read = ReadTopTenTable(path, 1);
        EXPECT_EQ(Text(read), "A:900 B:800 D:600 E:500 F:400 G:300 H:200 I:100 J:0 Unknown:0 ") << line;
    }

    // A short table keeps its lines; the puzzle's defaults (420, the worst) fill it up.
    WriteProgramFile("topten/brx2-0.sco", "\"Ann\",3\r\n\"Bob\",4\r\n");
    TopTenTable puzzle = DefaultTopTenTable(2);
    puzzle[0] = {"Ann", 3};
    puzzle[1] = {"Bob", 4};
    EXPECT_EQ(ReadTopTenTable("topten/brx2-0.sco", 2), puzzle);
}

TEST_F(TopTenFiles, MissingFolderIsAnErrorNotADefaultTable) {
    // Without the folder, LoadTenthPlaceScore throws, unlike a missing file, which it answers by
    // writing defaults.
    std::filesystem::remove(folder_ / "topten");
    ScoreFilePath = "topten/brx1-0.sco";
    EXPECT_THROW(LoadTenthPlaceScore(), platform::GameError);
    try {
        ReadTopTenFile(ScoreFilePath, 1);
        ADD_FAILURE() << "a table was read from a missing folder";
    } catch (const platform::GameError& error) {
        // The test pins the thrown error's Number at 76.
        EXPECT_EQ(error.Number, 76) << error.Description();
    }
}

TEST(TopTenRanking, OnlyAStrictlyBetterScoreQualifies) {
    struct Case {
        int gameType;
        int score;
        int tenth;
        bool qualifies;
    };
    // Types 0 and 1 need a higher score than the tenth, and type 2 needs a lower one; an equal
    // score never qualifies. For example, 501 against 500 qualifies but 420 against 420 in the
    // puzzle does not.
    const Case cases[] = {{1, 1, 0, true},     {1, 0, 0, false},    {0, 499, 500, false},
                          {0, 501, 500, true}, {2, 419, 420, true}, {2, 420, 420, false},
                          {2, 421, 420, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ScoreQualifies(c.gameType, c.score, c.tenth), c.qualifies)
            << c.gameType << ": " << c.score << " against " << c.tenth;
}

TEST(TopTenRanking, NewScoreWalksUpPastEveryEntryItBeats) {
    struct Case {
        int gameType;
        TopTenTable before;
        int score;
        int rank;
        const char* after;
    };
    const Case cases[] = {
        {1, Lettered({900, 800, 700, 600, 500, 400, 300, 200, 100, 0}), 450, 6,
         "A:900 B:800 C:700 D:600 E:500 new:450 F:400 G:300 H:200 I:100 "},
        // An equal score goes below the older entry.
        {0, Lettered({900, 800, 700, 600, 500, 400, 300, 200, 100, 0}), 500, 6,
         "A:900 B:800 C:700 D:600 E:500 new:500 F:400 G:300 H:200 I:100 "},
        {0, Lettered({900, 800, 700, 600, 500, 400, 300, 200, 100, 0}), 901, 1,
         "new:901 A:900 B:800 C:700 D:600 E:500 F:400 G:300 H:200 I:100 "},
        // Rank 10 keeps the old name until the player confirms one.
        {1, Lettered({900, 800, 700, 600, 500, 400, 300, 200, 100, 0}), 50, 10,
         "A:900 B:800 C:700 D:600 E:500 F:400 G:300 H:200 I:100 J:50 "},
        // The puzzle counts tiles left: lower is better.
        {2, Lettered({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}), 35, 4,
         "A:10 B:20 C:30 new:35 D:40 E:50 F:60 G:70 H:80 I:90 "},
        {2, Lettered({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}), 10, 2,
         "A:10 new:10 B:20 C:30 D:40 E:50 F:60 G:70 H:80 I:90 "},
    };
    for (const auto& c : cases) {
        TopTenTable table = c.before;
        // PlaceNewScore changes the table in place and returns the 1-based rank. The old tenth
        // entry drops off, except at rank 10, where only the score is replaced.
        EXPECT_EQ(PlaceNewScore(table, c.gameType, c.score, "new"), c.rank) << c.after;
        EXPECT_EQ(Text(table), c.after);
    }
}

TEST_F(TopTenFiles, TableIsWrittenInTheRecordFormatAndReadsBack) {
    const std::string path = "topten/brx0-1-2.sco";
    TopTenTable table = DefaultTopTenTable(0);
    // These cover a comma inside a name, the int maximum, an empty name, a negative score and a
    // byte above 127, all of which must round-trip unchanged.
    table[0] = {"Ann, the best", 2147483647};
    table[1] = {"", -5};
    table[2] = {"caf\xe9", 12};
    WriteTopTenTable(path, table);
    // Each line is a quoted name, a comma, the decimal score and CR LF; the seven untouched
    // defaults follow.
    EXPECT_EQ(FileBytes(path), "\"Ann, the best\",2147483647\r\n\"\",-5\r\n\"caf\xe9\",12\r\n" +
                                   Repeat("\"Unknown\",0\r\n", 7));
    EXPECT_EQ(ReadTopTenTable(path, 0), table);

    // A name the format cannot hold is stored so that the table still reads.
    table[0].Name = "Say \"hi\"\r\nthere";
    WriteTopTenTable(path, table);
    // ReadTopTenFile returns something that tests true only when a table was read, and it throws
    // when the folder is missing.
    auto read = ReadTopTenFile(path, 0);
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[0].Name, "Say 'hi'  there");
    // The last entry still matches, so the line break in the name did not shift any rows.
    EXPECT_EQ((*read)[9], table[9]);
    EXPECT_EQ(SanitiseNameCharacter('"'), '\'');
    EXPECT_EQ(SanitiseNameCharacter('\r'), '\r');
}

TEST_F(TopTenFiles, MissingOrShortTableShowsDefaultsWithoutWritingThem) {
    EXPECT_EQ(ReadTopTenTable("topten/brx2-0.sco", 2), DefaultTopTenTable(2));
    // Showing a missing table's defaults must not create the file.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "topten" / "brx2-0.sco"));
    WriteProgramFile("topten/brx2-0.sco", "\"Ann\",3\r\n\"Bob\",4\r\n");
    ReadTopTenTable("topten/brx2-0.sco", 2);
    // Reading a short table leaves its bytes as they were, with no padding added.
    EXPECT_EQ(FileBytes("topten/brx2-0.sco"), "\"Ann\",3\r\n\"Bob\",4\r\n");
    EXPECT_EQ(DefaultTopTenTable(2)[9], (TopTenEntry{"Unknown", 420}));
}

TEST_F(TopTenFiles, DeleteRemovesOnlyAnExistingTable) {
    WriteTopTenTable("topten/brx1-1.sco", DefaultTopTenTable(1));
    // DeleteTopTenTable returns true only when a file was there to remove; a second call returns
    // false.
    EXPECT_TRUE(DeleteTopTenTable("topten/brx1-1.sco"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "topten" / "brx1-1.sco"));
    EXPECT_FALSE(DeleteTopTenTable("topten/brx1-1.sco"));
}

TEST_F(TopTenFiles, FailedWriteLeavesTheOldTableReadable) {
    const std::string path = "topten/brx1-0.sco";
    TopTenTable old = Lettered({900, 800, 700, 600, 500, 400, 300, 200, 100, 0});
    WriteTopTenTable(path, old);
    // BlockWrites makes any write to this path fail.
    BlockWrites(folder_ / path);
    TopTenTable updated = old;
    PlaceNewScore(updated, 1, 950, "new");
    // The failed write throws, and the file must still read back as the ten old entries.
    EXPECT_THROW(WriteTopTenTable(path, updated), platform::GameError);
    EXPECT_EQ(ReadTopTenTable(path, 1), old);

    // A first game whose default table cannot be written still plays against the default bar.
    GameTypeSetting = 2;
    ScoreFilePath = "topten/brx2-0.sco";
    BlockWrites(folder_ / ScoreFilePath);
    // Here the failure is returned rather than thrown: the description names the file, and
    // TenthPlaceScore still takes the puzzle default of 420.
    auto unwritten = LoadTenthPlaceScore();
    ASSERT_TRUE(unwritten);
    EXPECT_NE(unwritten->Description().find("brx2-0.sco"), std::string::npos) << unwritten->Description();
    EXPECT_EQ(TenthPlaceScore, 420);
}

} // namespace
