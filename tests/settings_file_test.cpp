// The settings file: each field checked on its own, short and missing files, the exact bytes Save
// writes, and a save that fails without harming the file already there.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "platform/error.h"
#include "settings/settings_file.h"
#include "tests/headless_fixture.h"

namespace {

class SettingsFile : public HeadlessTest {
  protected:
    std::string FileBytes() const {
        std::ifstream in(folder_ / "brx.ini", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

constexpr SettingsRecord kDefaults{0, 0, 0, 0, -1, -1};

TEST_F(SettingsFile, EachFieldIsCheckedOnItsOwn) {
    struct Case {
        const char* content;
        SettingsRecord expected;
    };
    const Case cases[] = {
        {"2,0,3,9,1,-1\r\n", {2, 0, 3, 9, 1, -1}},
        {"1,2,3,5,-1,1\r\n", {1, 2, 3, 5, -1, 1}},
        {"3,2,1,5,1,1\r\n", {0, 2, 1, 5, 1, 1}},
        {"0,3,4,0,2,-2\r\n", {0, 0, 0, 0, -1, -1}},
        {"1,1,1,9.9,1,1\r\n", {1, 1, 1, 9, 1, 1}},
        {"1,1,1,10,1,1\r\n", {1, 1, 1, 0, 1, 1}},
        {"1,1,1,-1,1,1\r\n", {1, 1, 1, 0, 1, 1}},
        {"1,1,1,-0.5,1,1\r\n", {1, 1, 1, 0, 1, 1}},
        {"2.0,1.0,3.0,3.7,-1.0,1.0\r\n", {2, 1, 3, 3, -1, 1}},
        {"1,1,1,1,0,1\r\n", {1, 1, 1, 1, -1, 1}},
        // Not a number, or no value at all between two commas: that field alone takes its default.
        {"word,1,1,1,1,1\r\n", {0, 1, 1, 1, 1, 1}},
        {"1,1,1,5x,1,1\r\n", {1, 1, 1, 0, 1, 1}},
        {"1,,2,3,1,1\r\n", {1, 0, 2, 3, 1, 1}},
        {"1,2,0,5,1,\r\n", {1, 2, 0, 5, 1, -1}},
        {"1,2,0,5,1,", {1, 2, 0, 5, 1, -1}},
        {"1,1,1,1,nan,inf\r\n", {1, 1, 1, 1, -1, -1}},
        // Layout: blanks, values spread over lines, and anything after the sixth value.
        {" 1 , 2 ,\t3,4, 1 ,1\r\n", {1, 2, 3, 4, 1, 1}},
        {"1,2\r\n\r\n3,4\n1,1", {1, 2, 3, 4, 1, 1}},
        {"1,2,3,4,1,1,7\r\n2,2,2,2,-1,-1\r\n", {1, 2, 3, 4, 1, 1}},
        // Fewer than six values: every field takes its default, also those that were read.
        {"1,1,1,1,1\r\n", kDefaults},
        {"", kDefaults},
    };
    for (const auto& c : cases) {
        WriteProgramFile("brx.ini", c.content);
        EXPECT_EQ(ReadSettingsFile(SettingsFilePath()), c.expected) << c.content;
    }
}

TEST_F(SettingsFile, MissingFileGivesDefaultsAndIsNotCreated) {
    EXPECT_EQ(ReadSettingsFile(SettingsFilePath()), kDefaults);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "brx.ini"));
}

TEST_F(SettingsFile, UnreadableFileIsAnErrorNotDefaults) {
    std::filesystem::create_directory(folder_ / "brx.ini");
    try {
        ReadSettingsFile(SettingsFilePath());
        ADD_FAILURE() << "a folder was read as a settings file";
    } catch (const platform::GameError& error) {
        EXPECT_NE(error.Number, platform::kFileNotFound);
        EXPECT_NE(error.Number, platform::kInputPastEnd);
    }
}

TEST_F(SettingsFile, SaveWritesExactBytesThatReadBackTheSame) {
    WriteProgramFile("brx.ini", "0,0,0,0,-1,-1,and a much longer older line\r\n");
    const SettingsRecord saved{2, 1, 0, 4, 1, -1}; // music off, sound on
    WriteSettingsFile(SettingsFilePath(), saved);
    EXPECT_EQ(FileBytes(), "2,1,0,4,1,-1\r\n");
    EXPECT_EQ(ReadSettingsFile(SettingsFilePath()), saved);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"brx.dat", "brx.ini"})) << "no temporary file is left behind";
}

TEST_F(SettingsFile, FailedSaveLeavesTheOldFileAndSaysWhy) {
    WriteProgramFile("brx.ini", "1,2,3,5,-1,1\r\n");
    BlockWrites(SettingsFilePath());
    try {
        WriteSettingsFile(SettingsFilePath(), {2, 1, 0, 4, 1, -1});
        ADD_FAILURE() << "the save reported success";
    } catch (const platform::GameError& error) {
        EXPECT_NE(error.Description().find("brx.ini"), std::string::npos) << error.Description();
    }
    EXPECT_EQ(FileBytes(), "1,2,3,5,-1,1\r\n");
}

} // namespace
