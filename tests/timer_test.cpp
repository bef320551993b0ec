// Timers on the virtual clock behave as desktop timer controls do.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "platform/app.h"
#include "platform/timer.h"
#include "tests/headless_fixture.h"
#include "toolkit/events.h"

namespace {

class Timers : public HeadlessTest {
  protected:
    std::vector<std::string> ticks;
    void Record(platform::Timer& t, const std::string& name) {
        // The lambda copies name, so the tick label survives the call. Each tick records the label
        // with the virtual time, for example "a@517".
        t.OnTimer = [this, name] { ticks.push_back(name + "@" + std::to_string(platform::NowMs())); };
    }
    using V = std::vector<std::string>;
};

// off is never enabled, and zero has interval 0, so only a ticks. The clock reaches 1617, so a
// ticks at 517, 1034 and 1551, and its next tick would come at 2068.
TEST_F(Timers, FiresEveryIntervalWhileEnabledAndNeverWhenDisabledOrZero) {
    platform::Timer a, off, zero;
    Record(a, "a");
    Record(off, "off");
    Record(zero, "zero");
    a.SetInterval(517);
    a.SetEnabled(true);
    off.SetInterval(100);
    zero.SetInterval(0);
    zero.SetEnabled(true);
    platform::headless::Advance(516);
    EXPECT_TRUE(ticks.empty());
    platform::headless::Advance(1);
    EXPECT_EQ(ticks, V{"a@517"});
    platform::headless::Advance(1100);
    EXPECT_EQ(ticks, (V{"a@517", "a@1034", "a@1551"}));
}

// Enabling again at 300 restarts the count, so the tick moves from 400 to 700. SetInterval at 600
// restarts it again, giving a tick at 600 + 85 = 685.
TEST_F(Timers, SettingIntervalOrEnabledStartsTheCountAfresh) {
    platform::Timer t;
    Record(t, "t");
    t.SetInterval(400);
    t.SetEnabled(true);
    platform::headless::Advance(300);
    t.SetEnabled(true);
    platform::headless::Advance(300);
    EXPECT_TRUE(ticks.empty());
    t.SetInterval(85);
    platform::headless::Advance(85);
    EXPECT_EQ(ticks, V{"t@685"});
}

// Hold at 300 keeps the 100 ms still to run; Release at 5300 then gives a tick at 5400. In the
// second part the hold starts at 5950, but SetInterval restarts the count, so the tick comes at
// 5950 + 400 = 6350.
TEST_F(Timers, HoldKeepsThePartAlreadyRunUnlessTheTimerIsSetMeanwhile) {
    platform::Timer t;
    Record(t, "t");
    t.SetInterval(400);
    t.SetEnabled(true);
    platform::headless::Advance(300);
    t.Hold();
    platform::headless::Advance(5000);
    t.Release();
    platform::headless::Advance(100);
    EXPECT_EQ(ticks, V{"t@5400"}) << "the 100 ms still to go";
    platform::headless::Advance(400);
    EXPECT_EQ(ticks, (V{"t@5400", "t@5800"})) << "then whole intervals";

    platform::headless::Advance(150);
    t.Hold();
    t.SetInterval(400);
    t.Release();
    platform::headless::Advance(399);
    EXPECT_EQ(ticks.size(), 2u) << "a new interval forgets the part kept";
    platform::headless::Advance(1);
    EXPECT_EQ(ticks.back(), "t@6350");
}

// early is due at 60. second and first are both due at 100, and second fires first because it was
// enabled first.
TEST_F(Timers, DueTimersFireInDeadlineOrderThenInArmingOrder) {
    platform::Timer first, second, early;
    Record(first, "first");
    Record(second, "second");
    Record(early, "early");
    first.SetInterval(100);
    second.SetInterval(100);
    second.SetEnabled(true);
    first.SetEnabled(true);
    early.SetInterval(60);
    early.SetEnabled(true);
    platform::headless::Advance(100);
    EXPECT_EQ(ticks, (V{"early@60", "second@100", "first@100"}));
}

// All three timers are due at 100, and stopper was armed first, so it runs first. It resets
// victim's count to 50 from 100 (due 150) and destroys doomed before either can fire. stopper
// records nothing itself.
TEST_F(Timers, ATickMayStopRearmOrDestroyAnotherTimer) {
    platform::Timer stopper, victim;
    auto doomed = std::make_unique<platform::Timer>();
    Record(victim, "victim");
    Record(*doomed, "doomed");
    stopper.OnTimer = [&] {
        stopper.SetEnabled(false);
        victim.SetInterval(50);
        doomed.reset();
    };
    for (platform::Timer* t : {&stopper, &victim, doomed.get()}) {
        t->SetInterval(100);
        t->SetEnabled(true);
    }
    platform::headless::Advance(120);
    EXPECT_TRUE(ticks.empty());
    platform::headless::Advance(30);
    EXPECT_EQ(ticks, V{"victim@150"});
}

// DoEvents does not move the clock, so a timer due at 5 stays silent at 0 and at 4.
TEST_F(Timers, DoEventsRunsOnlyWhatIsAlreadyDue) {
    platform::Timer t;
    Record(t, "t");
    t.SetInterval(5);
    t.SetEnabled(true);
    platform::DoEvents();
    EXPECT_TRUE(ticks.empty());
    platform::headless::Advance(4);
    platform::DoEvents();
    EXPECT_TRUE(ticks.empty());
}

} // namespace
