// Every recorded game in tests/recorded_games/ is played on the virtual clock and its dumps compared
// with the committed ones: a change that alters the course of a game shows here as a readable diff.
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

#include "tests/committed_fixtures.h"
#include "tests/headless_fixture.h"
#include "tests/recorded_game.h"

namespace {

std::vector<std::string> Recordings() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/recorded_games")))
        if (entry.path().extension() == ".rec") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class RecordedGame : public HeadlessTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RecordedGame, PlaysAsCommitted) {
    auto folder = SourcePath("tests/recorded_games");
    std::ifstream in(folder / (GetParam() + ".rec"));
    std::stringstream recording;
    recording << in.rdbuf();
    std::string dumps = PlayRecordedGame(recording.str(), folder_);
    EXPECT_EQ(CompareWithCommittedText(folder / (GetParam() + ".dump"), dumps), "");
}

INSTANTIATE_TEST_SUITE_P(, RecordedGame, ::testing::ValuesIn(Recordings()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
