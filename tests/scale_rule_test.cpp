// The factor the windows take on a screen, with and without the desktop's scale hint, and the
// pointer's size that goes with it.
#include <gtest/gtest.h>

#include "backend/sdl/scale_rule.h"

namespace {

using platform::sdl::PointerSize;
using platform::sdl::WindowFactor;

struct Screen {
    int width, height;
    const char* hint;
    int factor;
};

TEST(ScaleRule, TheLargestFactorInsideTheMarginOrTheHintWhereItFits) {
    const Screen screens[] = {
        {1280, 1024, nullptr, 1},
        {1920, 1080, nullptr, 1},
        {2560, 1440, nullptr, 2},
        // 3× would fill the height to the last pixel.
        {2880, 1800, nullptr, 2},
        {3840, 2160, nullptr, 3},
        {640, 480, nullptr, 1},
        {2880, 1800, "3", 3},
        {2880, 1800, "1", 1},
        {1920, 1080, "2", 1},
        // No whole number, no hint.
        {2880, 1800, "1.5", 2},
        {2880, 1800, "", 2},
        {2880, 1800, "0", 2},
        {2880, 1800, "two", 2},
    };
    for (const Screen& s : screens)
        EXPECT_EQ(WindowFactor(s.width, s.height, 800, 600, s.hint), s.factor)
            << s.width << "x" << s.height << " hint " << (s.hint ? s.hint : "none");
}

TEST(ScaleRule, ThePointerGrowsFromTheDesktopsSizeBeyondItsOwnScale) {
    EXPECT_EQ(PointerSize(nullptr, nullptr, 2), 48);
    EXPECT_EQ(PointerSize("32", nullptr, 3), 96);
    EXPECT_EQ(PointerSize(nullptr, "2", 2), 48);
    EXPECT_EQ(PointerSize("48", "2", 1), 24);
}

} // namespace
