// Every recorded game in tests/recorded_games/ is played on the virtual clock; its dumps are compared
// with the committed ones and its pictures with the references in tests/reference_pictures/. A change
// that alters the course of a game shows as a readable diff, one that alters a window as a picture.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

#include "tests/committed_fixtures.h"
#include "tests/headless_fixture.h"
#include "tests/recorded_game.h"
#include "windows/splash.h"

namespace {

std::vector<std::string> Recordings() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/recorded_games")))
        if (entry.path().extension() == ".rec") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class RecordedGame : public HeadlessTest, public ::testing::WithParamInterface<std::string> {};
class ReferencePicture : public HeadlessTest {};

TEST_P(RecordedGame, PlaysAsCommitted) {
    auto folder = SourcePath("tests/recorded_games");
    std::ifstream in(folder / (GetParam() + ".rec"));
    std::stringstream recording;
    recording << in.rdbuf();
    RecordedGameResult played = PlayRecordedGame(recording.str(), folder_);
    std::string difference = CompareWithCommittedText(folder / (GetParam() + ".dump"), played.dumps);
    EXPECT_TRUE(difference.empty()) << difference;
    for (const auto& [name, picture] : played.pictures) {
        difference =
            CompareWithCommittedPicture(SourcePath("tests/reference_pictures") / (name + ".png"), picture);
        EXPECT_TRUE(difference.empty()) << difference;
    }
}

INSTANTIATE_TEST_SUITE_P(, RecordedGame, ::testing::ValuesIn(Recordings()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

// The splash lives only during the start-up, so it is drawn on its own.
TEST_F(ReferencePicture, Splash) {
    frmSplash splash;
    platform::Canvas screen(splash.Width(), splash.Height());
    splash.Compose(screen);
    std::string difference =
        CompareWithCommittedPicture(SourcePath("tests/reference_pictures/splash.png"), screen);
    EXPECT_TRUE(difference.empty()) << difference;
}

} // namespace
