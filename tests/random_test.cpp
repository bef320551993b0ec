// The game's random generator: repeatable for a seed, always in [0, 1), and scriptable by tests.
#include <gtest/gtest.h>
#include <vector>

#include "game/random.h"

namespace {

std::vector<double> Draw(int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(Rnd());
    return values;
}

TEST(Random, SameSeedSameSequenceAndEveryValueInRange) {
    Randomize(42);
    auto first = Draw(10000);
    Randomize(42);
    EXPECT_EQ(Draw(10000), first);
    Randomize(43);
    EXPECT_NE(Draw(10000), first);
    int buckets[14] = {};
    for (double v : first) {
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        ++buckets[static_cast<int>(v * 14)];
    }
    // A column drawn as Int(Rnd * 14) must come up about equally often.
    for (int count : buckets) EXPECT_NEAR(count, 10000 / 14, 150);
}

TEST(Random, ScriptedValuesComeFirstThenTheGeneratorGoesOn) {
    Randomize(7);
    auto plain = Draw(3);
    Randomize(7);
    ScriptRandom({0.5, 0.0, 0.999});
    EXPECT_EQ(Draw(3), (std::vector<double>{0.5, 0.0, 0.999}));
    EXPECT_EQ(Draw(3), plain);
}

} // namespace
