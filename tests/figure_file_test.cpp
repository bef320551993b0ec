// Reading the figure-set data file: layouts that must read alike, the short and missing file, and
// every kind of malformed file refused with a report that names what is wrong.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

#include "app/startup.h"
#include "backend/headless/headless.h"
#include "falling/figure_tables.h"
#include "game/game_state.h"
#include "platform/error.h"
#include "tests/headless_fixture.h"

namespace {

// The shipped file as records: the count, then one vector of numbers per record.
struct Records {
    int count = 0;
    std::vector<std::vector<std::string>> records;
};

Records ShippedRecords() {
    std::ifstream in(std::filesystem::path(BRX_SOURCE_DIR) / "assets" / "brx.dat");
    Records r;
    std::string line;
    std::getline(in, line);
    r.count = std::stoi(line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> numbers;
        std::stringstream fields(line);
        for (std::string n; std::getline(fields, n, ',');) numbers.push_back(n);
        if (!numbers.empty()) r.records.push_back(numbers);
    }
    return r;
}

std::string OneRecordPerLine(const Records& r) {
    std::string text = std::to_string(r.count) + "\r\n";
    for (const auto& rec : r.records) {
        for (size_t i = 0; i < rec.size(); ++i) text += (i ? "," : "") + rec[i];
        text += "\r\n";
    }
    return text;
}

std::string OneNumberPerLine(const Records& r, const std::string& padding = "  ") {
    std::string text = std::to_string(r.count) + "\n";
    for (const auto& rec : r.records)
        for (const auto& n : rec) text += padding + n + padding + "\n";
    return text;
}

class FigureFile : public HeadlessTest {
  protected:
    FigureTables Read(const std::string& content) {
        WriteProgramFile("test.dat", content);
        return ReadFigureFile(folder_ / "test.dat");
    }
    // The error a file gives; fails the test when it reads.
    platform::GameError Refusal(const std::string& content) {
        try {
            Read(content);
        } catch (const platform::GameError& e) {
            return e;
        }
        ADD_FAILURE() << "the file was accepted";
        return platform::GameError(0, "", "");
    }
};

TEST_F(FigureFile, LayoutOrderAndTrailingTextDoNotChangeTheTables) {
    Records shipped = ShippedRecords();
    ASSERT_EQ(shipped.records.size(), 72u);
    FigureTables byRecord = Read(OneRecordPerLine(shipped));
    EXPECT_EQ(Read(OneNumberPerLine(shipped)), byRecord);
    // Blanks around a number are no part of it, however many.
    EXPECT_EQ(Read(OneNumberPerLine(shipped, std::string(40, ' '))), byRecord);
    Records reversed = shipped;
    std::reverse(reversed.records.begin(), reversed.records.end());
    EXPECT_EQ(Read(OneRecordPerLine(reversed)), byRecord);
    EXPECT_EQ(Read(OneRecordPerLine(shipped) + "99,not,a,record\r\nanything at all"), byRecord);
    EXPECT_EQ(byRecord.CellCount[1], 4);
    EXPECT_EQ(byRecord.CellCount[18], 5);
}

TEST_F(FigureFile, ALaterRecordOverwritesAnEarlierOne) {
    Records shipped = ShippedRecords();
    FigureTables plain = Read(OneRecordPerLine(shipped));
    // A whole figure described twice over, first with other line-test rows: the later records win.
    Records twice = shipped;
    twice.count += 1;
    for (size_t i = shipped.records.size() - 4; i < shipped.records.size(); ++i) {
        auto earlier = shipped.records[i];
        earlier[7] = "9";
        twice.records.insert(twice.records.begin(), earlier);
    }
    EXPECT_EQ(Read(OneRecordPerLine(twice)), plain);
}

TEST_F(FigureFile, AShortFileIsInputPastTheEndAndAMissingOneIsFileNotFound) {
    Records shipped = ShippedRecords();
    shipped.records.pop_back();
    EXPECT_EQ(Refusal(OneRecordPerLine(shipped)).Number, 62);
    EXPECT_EQ(Refusal("").Number, 62);
    EXPECT_EQ(Refusal("18\r\n1,19,4").Number, 62);
    try {
        ReadFigureFile(folder_ / "nothing-here.dat");
        FAIL();
    } catch (const platform::GameError& e) {
        EXPECT_EQ(e.Number, 53);
    }
    // The data folder is only ever read: its absence is the file's absence.
    try {
        ReadFigureFile(folder_ / "no-folder" / "brx.dat");
        FAIL();
    } catch (const platform::GameError& e) {
        EXPECT_EQ(e.Number, 53);
    }
}

TEST_F(FigureFile, MalformedFilesAreRefusedWithTheValueNamed) {
    Records shipped = ShippedRecords();
    auto with = [&](size_t record, size_t field, const std::string& value) {
        Records r = shipped;
        r.records[record][field] = value;
        return OneRecordPerLine(r);
    };
    struct Case {
        std::string content;
        int number;
        std::string named;
    };
    std::vector<Case> cases = {
        {with(0, 0, "95"), 9, "95"},          // figure number beyond the tables
        {with(0, 0, "-1"), 9, "-1"},          // and below them
        {with(0, 1, "81"), 9, "81"},          // a turn leading outside the tables
        {with(0, 2, "6"), 9, "cell count"},   // more cells than a figure holds
        {with(0, 5, "13"), 9, "turn-test"},   // more turn tests than the list holds
        {with(0, 6, "0"), 9, "landing-test"}, // a figure that could never land
        {with(3, 9, "abc"), 13, "abc"},       // text that is not a number
        {with(3, 9, "1.5"), 13, "1.5"},       // nor is a fraction
        {with(3, 9, "99999999"), 13, "9999"}, // nor a number too long for the tables
        {with(3, 9, "\"7\""), 13, "\"7\""},   // a number in quotes is text here
        {with(3, 9, std::string(30, '7') + "  77"), 13, std::string(30, '7') + "...\""}, // quoted in part
        {"1\r\n" + OneRecordPerLine(shipped).substr(4), 321, "figure"},    // base figures left undescribed
        {with(3, 1, "2"), 321, "four turns of figure 1 lead to figure 2"}, // a turn ring that never closes
        {with(2, 1, "8"), 321, "figure 8 has 5 cells where its base figure 1 has 4"}, // a cell from nowhere
        {"500\r\n", 9, "500"},
    };
    for (const Case& c : cases) {
        platform::GameError e = Refusal(c.content);
        EXPECT_EQ(e.Number, c.number) << e.Description();
        EXPECT_NE(e.Description().find(c.named), std::string::npos) << e.Description();
        EXPECT_NE(e.Description().find("test.dat"), std::string::npos) << e.Description();
    }
}

TEST_F(FigureFile, StartUpEndsWithTheErrorBoxWhenTheFileIsMissingOrShort) {
    std::filesystem::remove(folder_ / "brx.dat");
    EXPECT_EQ(RunMain(), 1);
    ASSERT_EQ(platform::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(platform::headless::MessageBoxes()[0].text.rfind(
                  "Error # 53 was generated by Brixelle\nNo such file or directory", 0),
              0u);
    EXPECT_EQ(std::count(platform::headless::WindowLog().begin(), platform::headless::WindowLog().end(),
                         "show Zirud"),
              0);

    UnloadForms();
    Records shipped = ShippedRecords();
    shipped.records.pop_back();
    WriteProgramFile("brx.dat", OneRecordPerLine(shipped));
    EXPECT_EQ(RunMain(), 1);
    ASSERT_EQ(platform::headless::MessageBoxes().size(), 2u);
    EXPECT_EQ(platform::headless::MessageBoxes()[1].text,
              "Error # 62 was generated by Brixelle\nInput past end of file");
}

} // namespace
