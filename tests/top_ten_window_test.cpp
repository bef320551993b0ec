// The top-ten window over a running program: viewing, placing a pending record, the name entry and
// its width rule, stepping through the tables, reset, closing, losing the focus, and failures.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "game/game_state.h"
#include "platform/error.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "scoring/top_ten_window.h"
#include "tests/headless_fixture.h"

namespace {

using platform::headless::Advance;
using platform::headless::KeyPress;
using platform::headless::MessageBoxes;
using Lines = std::vector<std::string>;

// The window's corner on the main window.
constexpr int kLeft = 271;
constexpr int kTop = 124;
using platform::key::kBackspace;
using platform::key::kEnter;
using platform::key::kTab;
// The settings below choose falling play only with seven figures: this table.
const std::string kTable = "topten/brx1-0.sco";
const std::string kPuzzleTable = "topten/brx2-0.sco";
// Names P..Y; the puzzle counts tiles left, so the lowest comes first.
const char* const kPuzzleEntries = "\"P\",12\r\n\"Q\",13\r\n\"R\",14\r\n\"S\",15\r\n\"T\",16\r\n"
                                   "\"U\",17\r\n\"V\",18\r\n\"W\",19\r\n\"X\",20\r\n\"Y\",21\r\n";

// Names A..J scoring 900, 800, ..., 0.
std::string SteppedTable() {
    std::string text;
    for (int rank = 0; rank < 10; ++rank)
        text += "\"" + std::string(1, static_cast<char>('A' + rank)) + "\"," +
                std::to_string(900 - 100 * rank) + "\r\n";
    return text;
}

Lines LinesOf(const platform::Label& column) {
    Lines lines;
    std::stringstream caption(column.Caption());
    for (std::string line; std::getline(caption, line, '\r');) lines.push_back(line);
    return lines;
}

long PlaysOf(const platform::MediaPlayer& player) {
    const auto& log = platform::headless::PlayerLog(player);
    return std::count(log.begin(), log.end(), "Play");
}

class TopTenWindow : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Falling play only, figure set 0, three colours, music off, sound on (both stored negated).
        WriteProgramFile("brx.ini", "1,0,0,0,1,-1\r\n");
        ASSERT_EQ(RunMain(), -1);
    }

    std::string FileBytes(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // As the Top ten command opens it: a running game pauses first.
    Form2& OpenForViewing() {
        Paused = false;
        MainForm->TogglePause();
        NewRecordPending = false;
        ShowTopTenWindow();
        return *TopTenForm;
    }

    // As game over opens it for a qualifying score.
    Form2& OpenForRecord(int score) {
        Score = score;
        NewRecordPending = true;
        ShowTopTenWindow();
        return *TopTenForm;
    }

    // A click at (x, y) of the window, which lies over the main window.
    void ClickAt(int x, int y) { platform::headless::Click(*MainForm, kLeft + x, kTop + y); }

    void Type(const std::string& text) {
        for (char c : text) KeyPress(*MainForm, static_cast<unsigned char>(c));
    }
};

TEST_F(TopTenWindow, OpenedForViewingShowsTheCurrentKindsTableAndNoNameBox) {
    WriteProgramFile(kTable, SteppedTable());
    Form2& w = OpenForViewing();
    EXPECT_EQ(w.Left, kLeft);
    EXPECT_EQ(w.Top, kTop);
    EXPECT_EQ(MainForm->ActiveDialog(), &w);
    EXPECT_EQ(ScoreFilePath, kTable);
    EXPECT_EQ(LinesOf(w.Label3), (Lines{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(LinesOf(w.Label2), (Lines{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}));
    EXPECT_EQ(LinesOf(w.Label4), (Lines{"900", "800", "700", "600", "500", "400", "300", "200", "100", "0"}));
    EXPECT_FALSE(w.Player.Visible());
    EXPECT_EQ(PlaysOf(MainForm->MMControl10), 0);

    // The kind's lines: the game type and the figure set; falling play only has no colour line.
    EXPECT_EQ(w.Image1.Picture(), w.Image11.Picture());
    EXPECT_EQ(w.Image2.Picture(), w.Image20.Picture());
    EXPECT_TRUE(w.Image2.Visible());
    EXPECT_FALSE(w.Image3.Visible());
    EXPECT_EQ(w.Image1.Bounds().w, w.Image11.Picture()->Width());

    // Enter with no name box stores nothing; opening again brings the same window forward.
    KeyPress(*MainForm, kEnter);
    EXPECT_EQ(FileBytes(kTable), SteppedTable());
    ShowTopTenWindow();
    EXPECT_EQ(TopTenForm.get(), &w);
}

TEST_F(TopTenWindow, APendingRecordIsPlacedWithTheNameBoxOnItsLine) {
    struct Case {
        const char* what;
        bool tableOnDisk;
        int score;
        int rank;
        Lines names;
        Lines scores;
        long recordCues;
    };
    const Case cases[] = {
        {"beats only the tenth: the old tenth name stays until Enter", true, 50, 10,
         Lines{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
         Lines{"900", "800", "700", "600", "500", "400", "300", "200", "100", "50"}, 0},
        {"beats all: everyone moves down, the record cue sounds", true, 1000, 1,
         Lines{"", "A", "B", "C", "D", "E", "F", "G", "H", "I"},
         Lines{"1000", "900", "800", "700", "600", "500", "400", "300", "200", "100"}, 1},
        {"a table deleted during the game: a fresh default table", false, 5, 1,
         Lines{"", "Unknown", "Unknown", "Unknown", "Unknown", "Unknown", "Unknown", "Unknown", "Unknown",
               "Unknown"},
         Lines{"5", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder_ / kTable);
        if (c.tableOnDisk) WriteProgramFile(kTable, SteppedTable());
        long cuesBefore = PlaysOf(MainForm->MMControl10);
        Form2& w = OpenForRecord(c.score);
        EXPECT_EQ(w.NewEntryIndex, c.rank);
        EXPECT_EQ(LinesOf(w.Label2), c.names);
        EXPECT_EQ(LinesOf(w.Label4), c.scores);
        EXPECT_TRUE(w.Player.Visible());
        EXPECT_EQ(w.Player.Bounds().y, 25 + 19 * c.rank);
        EXPECT_EQ(PlaysOf(MainForm->MMControl10) - cuesBefore, c.recordCues);
        TopTenForm.reset();
    }
}

TEST_F(TopTenWindow, EnterStoresTheNameTabDoesNothingAndAQuoteBecomesAnApostrophe) {
    WriteProgramFile(kTable, SteppedTable());
    TenthPlaceScore = 0;
    Form2& w = OpenForRecord(450);
    ASSERT_EQ(w.NewEntryIndex, 6);
    Type("Zo");
    KeyPress(*MainForm, kTab);
    Type("\"e");
    EXPECT_EQ(w.Player.Text(), "Zo'e");
    KeyPress(*MainForm, kEnter);

    EXPECT_EQ(FileBytes(kTable), "\"A\",900\r\n\"B\",800\r\n\"C\",700\r\n\"D\",600\r\n\"E\",500\r\n"
                                 "\"Zo'e\",450\r\n\"F\",400\r\n\"G\",300\r\n\"H\",200\r\n\"I\",100\r\n");
    EXPECT_EQ(TenthPlaceScore, 100);
    EXPECT_FALSE(w.Player.Visible());
    EXPECT_EQ(LinesOf(w.Label2), (Lines{"A", "B", "C", "D", "E", "Zo'e", "F", "G", "H", "I"}));
    EXPECT_EQ(LinesOf(w.Label3).size(), 10u);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(TopTenWindow, ALongNameStopsAtTheWidthLimitButBackspaceAndEnterStillWork) {
    Form2& w = OpenForRecord(10);
    Type(std::string(40, 'W'));
    std::string name = w.Player.Text();
    platform::Font columnFont("Liberation Serif", "Bold", 17);
    // The key that carried the name past 203 pixels was still taken; none after it.
    EXPECT_GE(columnFont.TextWidth(name), 203);
    EXPECT_LT(columnFont.TextWidth(name.substr(0, name.size() - 1)), 203);
    EXPECT_EQ(w.Label5.Bounds().w, columnFont.TextWidth(name));

    KeyPress(*MainForm, kBackspace);
    KeyPress(*MainForm, kBackspace);
    EXPECT_EQ(w.Player.Text(), name.substr(0, name.size() - 2));
    Type("i");
    KeyPress(*MainForm, kEnter);
    EXPECT_EQ(FileBytes(kTable).substr(0, name.size() + 6),
              "\"" + name.substr(0, name.size() - 2) + "i\",10\r\n");
}

// A player still pressing the drop key as the game ends types blanks first: they are not taken, so
// the name the player types next still fits, and blanks at its end are not stored.
TEST_F(TopTenWindow, BlanksBeforeANameAreNotTypedAndNoneAreStoredAroundIt) {
    Form2& w = OpenForRecord(10);
    Type(std::string(60, ' '));
    EXPECT_EQ(w.Player.Text(), "");
    Type("Bob  ");
    EXPECT_EQ(w.Player.Text(), "Bob  ");
    KeyPress(*MainForm, kEnter);
    EXPECT_EQ(FileBytes(kTable).substr(0, 10), "\"Bob\",10\r\n");
}

// The desktop hands typed text over as code points; a name in another script is stored as its UTF-8
// bytes, which the table shows with that script's glyphs (the test below).
TEST_F(TopTenWindow, ANameTypedInAnotherScriptIsStoredAsTyped) {
    Form2& w = OpenForRecord(10);
    for (int codePoint : {0x5C71, 0x7530}) KeyPress(*MainForm, codePoint);
    EXPECT_EQ(w.Player.Text(), "山田");
    KeyPress(*MainForm, kEnter);
    EXPECT_EQ(FileBytes(kTable).substr(0, 13), "\"山田\",10\r\n");
}

TEST_F(TopTenWindow, SteppingDropsTheRecordAndShowsTheNextTableWithItsLines) {
    WriteProgramFile(kTable, SteppedTable());
    WriteProgramFile(kPuzzleTable, kPuzzleEntries);
    Form2& w = OpenForRecord(450);
    ASSERT_TRUE(w.Player.Visible());

    struct Step {
        int x, y; // a point on the line clicked, in window pixels
        const char* table;
        bool figureSetLine;
        bool colourLine;
    };
    const Step steps[] = {
        {95, 255, "topten/brx2-0.sco", false, true},   // game type: the puzzle
        {125, 290, "topten/brx2-1.sco", false, true},  // colours
        {95, 255, "topten/brx0-0-1.sco", true, true},  // game type: mixed
        {100, 270, "topten/brx0-1-1.sco", true, true}, // figure set
        {95, 255, "topten/brx1-1.sco", true, false},   // game type: falling only
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.table);
        ClickAt(s.x, s.y);
        ASSERT_EQ(TopTenForm.get(), &w);
        EXPECT_EQ(ScoreFilePath, s.table);
        EXPECT_EQ(w.Image2.Visible(), s.figureSetLine);
        EXPECT_EQ(w.Image3.Visible(), s.colourLine);
        EXPECT_FALSE(w.Player.Visible());
        EXPECT_FALSE(NewRecordPending);
        if (&s == &steps[0]) {
            EXPECT_EQ(LinesOf(w.Label2), (Lines{"P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y"}));
            EXPECT_EQ(w.Image1.Picture(), w.Image12.Picture());
            EXPECT_EQ(w.Image3.Picture(), w.Image30.Picture());
        }
    }
    // The record was never stored.
    EXPECT_EQ(FileBytes(kTable), SteppedTable());
}

TEST_F(TopTenWindow, ResetDeletesAWrittenTableAndShowsTheDefaultsOnlyThen) {
    // Nothing on disk: reset leaves even a record being entered alone.
    Form2& w = OpenForRecord(10);
    ClickAt(300, 250);
    EXPECT_TRUE(w.Player.Visible());
    EXPECT_TRUE(NewRecordPending);
    EXPECT_FALSE(std::filesystem::exists(folder_ / kTable));

    WriteProgramFile(kPuzzleTable, kPuzzleEntries);
    ClickAt(95, 255);
    ASSERT_EQ(ScoreFilePath, kPuzzleTable);
    ClickAt(300, 250);
    EXPECT_FALSE(std::filesystem::exists(folder_ / kPuzzleTable));
    EXPECT_EQ(LinesOf(w.Label2), Lines(10, "Unknown"));
    EXPECT_EQ(LinesOf(w.Label4), Lines(10, "420"));
}

TEST_F(TopTenWindow, CloseMarkResumesThePausedGameHalfASecondLater) {
    MainForm->NewGame();
    OpenForViewing();
    ASSERT_TRUE(Paused);
    ClickAt(375, 12);
    EXPECT_EQ(TopTenForm, nullptr);
    EXPECT_EQ(MainForm->ActiveDialog(), nullptr);
    EXPECT_EQ(MainForm->Timer4.Tag, "1");
    Advance(499);
    EXPECT_TRUE(Paused);
    Advance(1);
    EXPECT_FALSE(Paused);
}

TEST_F(TopTenWindow, LosingTheFocusUnloadsAndTheGameStaysPaused) {
    MainForm->NewGame();
    OpenForViewing();
    platform::headless::Click(*MainForm, 100, 300);
    EXPECT_EQ(TopTenForm, nullptr);
    EXPECT_FALSE(MainForm->Timer4.Enabled());
    Advance(1000);
    EXPECT_TRUE(Paused);
}

// Another program taking the keyboard at the name box closes the window as ever, but the record stays:
// it is stored with the name typed so far. One that cannot be stored keeps the window and its box.
TEST_F(TopTenWindow, LosingTheFocusAtTheNameBoxStoresTheNameTypedSoFar) {
    WriteProgramFile(kTable, SteppedTable());
    TenthPlaceScore = 0;
    Form2& w = OpenForRecord(450);
    BlockWrites(folder_ / kTable);
    Type("Ma");
    platform::headless::FocusLost(*MainForm);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(FileBytes(kTable), SteppedTable());
    ASSERT_EQ(TopTenForm.get(), &w);
    EXPECT_TRUE(w.Player.Visible());

    UnblockWrites(folder_ / kTable);
    ClickAt(100, 100);
    Type("x");
    platform::headless::FocusLost(*MainForm);
    EXPECT_EQ(TopTenForm, nullptr);
    EXPECT_EQ(FileBytes(kTable), "\"A\",900\r\n\"B\",800\r\n\"C\",700\r\n\"D\",600\r\n\"E\",500\r\n"
                                 "\"Max\",450\r\n\"F\",400\r\n\"G\",300\r\n\"H\",200\r\n\"I\",100\r\n");
    EXPECT_EQ(TenthPlaceScore, 100);
    EXPECT_EQ(MessageBoxes().size(), 1u);
}

// The main face has no glyphs for these names: they come from a face of another script. Drawn with
// the main face alone, both names would be the same two empty boxes, and nothing tells them apart.
TEST_F(TopTenWindow, ANameInAnotherScriptShowsItsOwnGlyphs) {
    std::string table = "\"山田\",900\r\n\"田山\",800\r\n";
    for (int rank = 3; rank <= 10; ++rank) table += "\"\",0\r\n";
    WriteProgramFile(kTable, table);
    Form2& w = OpenForViewing();
    platform::Canvas named, unnamed;
    MainForm->Compose(named);
    w.Label2.SetCaption("");
    MainForm->Compose(unnamed);

    const platform::Rect& column = w.Label2.Bounds();
    const int line = w.Label2.TextFont->LineHeight();
    auto far = [](platform::Color a, platform::Color b) {
        int distance = 0;
        for (int shift : {0, 8, 16})
            distance += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        return distance > 96;
    };
    // Which pixels of a name's line the name covers well: faint edges blend differently on each line.
    auto ink = [&](int row) {
        std::vector<bool> covered;
        for (int y = 0; y < line; ++y)
            for (int x = 0; x < column.w; ++x) {
                int sx = kLeft + column.x + x, sy = kTop + column.y + row * line + y;
                covered.push_back(far(named.Pixel(sx, sy), unnamed.Pixel(sx, sy)));
            }
        return covered;
    };
    auto first = ink(0), second = ink(1);
    int differing = 0;
    for (size_t i = 0; i < first.size(); ++i) differing += first[i] != second[i];
    EXPECT_GT(std::count(first.begin(), first.end(), true), 60);
    // Two pairs of empty boxes differ in about 30 such pixels (the lines fall differently on whole
    // pixels); the two names in about 140.
    EXPECT_GT(differing, 90);
}

TEST_F(TopTenWindow, AFailedWriteKeepsTheOldTableTheWindowAndTheGame) {
    WriteProgramFile(kTable, SteppedTable());
    BlockWrites(folder_ / kTable);
    TenthPlaceScore = 0;
    Form2& w = OpenForRecord(450);
    Type("Max");
    KeyPress(*MainForm, kEnter);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].title, "Error");
    EXPECT_EQ(FileBytes(kTable), SteppedTable());
    EXPECT_EQ(TenthPlaceScore, 0);
    ASSERT_EQ(TopTenForm.get(), &w);
    EXPECT_TRUE(w.Player.Visible());

    // Once the way is clear, Enter stores the same entry.
    UnblockWrites(folder_ / kTable);
    KeyPress(*MainForm, kEnter);
    EXPECT_NE(FileBytes(kTable).find("\"Max\",450\r\n"), std::string::npos);
    EXPECT_EQ(TenthPlaceScore, 100);
}

TEST_F(TopTenWindow, AReadFailureOtherThanAMissingFileIsReportedAndEndsTheProgram) {
    std::filesystem::remove_all(folder_ / "topten");
    try {
        OpenForViewing();
        FAIL() << "the program went on without its topten folder";
    } catch (const platform::ProgramEnded& ended) {
        EXPECT_EQ(ended.Status, 1);
    }
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].title, "Error");
}

TEST_F(TopTenWindow, ARecordArrivingWhileOpenIsPlacedInTheRunningKindsTable) {
    WriteProgramFile(kTable, SteppedTable());
    Form2& w = OpenForViewing();
    ClickAt(95, 255);
    ASSERT_EQ(ScoreFilePath, kPuzzleTable);
    OpenForRecord(450);
    EXPECT_EQ(TopTenForm.get(), &w);
    EXPECT_EQ(ScoreFilePath, kTable);
    EXPECT_EQ(w.NewEntryIndex, 6);
    EXPECT_TRUE(w.Player.Visible());
}

// Another copy of the game stores its record while this one waits for a name: both records stay.
TEST_F(TopTenWindow, EnterPlacesTheRecordIntoTheTableAsItIsOnDiskNow) {
    WriteProgramFile(kTable, SteppedTable());
    Form2& w = OpenForRecord(450);
    EXPECT_EQ(w.NewEntryIndex, 6);
    TopTenTable other;
    EXPECT_EQ(StoreNewRecord(kTable, 1, {"Other", 650}, other), 4);
    Type("Max");
    KeyPress(*MainForm, kEnter);
    EXPECT_EQ(LinesOf(w.Label2), (Lines{"A", "B", "C", "Other", "D", "E", "Max", "F", "G", "H"}));
    EXPECT_EQ(LinesOf(w.Label4),
              (Lines{"900", "800", "700", "650", "600", "500", "450", "400", "300", "200"}));
    EXPECT_NE(FileBytes(kTable).find("\"Other\",650\r\n\"D\",600\r\n\"E\",500\r\n\"Max\",450\r\n"),
              std::string::npos);
    EXPECT_EQ(TenthPlaceScore, 200);
    EXPECT_FALSE(w.Player.Visible());
}

} // namespace
