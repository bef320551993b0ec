// What a window asks to have shown again: only areas whose pixels may have changed, and always enough
// of them that a screen kept up to date from those areas alone shows what the whole window composes to.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "game/window_layout.h"
#include "platform/changes.h"
#include "platform/keys.h"
#include "scoring/top_ten_window.h"
#include "settings/settings_window.h"
#include "tests/headless_fixture.h"
#include "toolkit/events.h"
#include "toolkit/form.h"
#include "toolkit/pointer.h"
#include "toolkit/text_box.h"

namespace {

using platform::Canvas;
using platform::Form;
using platform::Rect;

// A screen kept the way the real window system keeps it: composed whole once, then only the areas
// the window reports.
class Mirror {
  public:
    // Takes the window's pending areas before the first full compose, so that the first Update
    // reports only what changes after the mirror exists.
    explicit Mirror(Form& form) : form_(form) {
        form_.TakeDamage();
        form_.Compose(screen_);
    }

    // Follows what the window system does with reported areas: each one is composed on its own and
    // pasted at its own origin, and nothing else is redrawn. The areas are returned so a caller
    // can check that a change was reported at all.
    std::vector<Rect> Update() {
        auto areas = form_.TakeDamage();
        Canvas part;
        // If an area is missed, its old pixels stay on screen_ and ShowsTheWholeWindow finds them.
        for (const Rect& area : areas) {
            form_.Compose(part, area);
            screen_.DrawPicture(part, area.x, area.y);
        }
        return areas;
    }

    ::testing::AssertionResult ShowsTheWholeWindow() const {
        // Composes the window whole and compares it pixel by pixel with the kept screen. It stops
        // at the first difference and names its coordinates.
        Canvas whole;
        form_.Compose(whole);
        for (int y = 0; y < whole.Height(); ++y)
            for (int x = 0; x < whole.Width(); ++x)
                if (whole.Pixel(x, y) != screen_.Pixel(x, y))
                    return ::testing::AssertionFailure() << "stale pixel at " << x << "," << y;
        return ::testing::AssertionSuccess();
    }

  private:
    // The mirrored form must outlive the Mirror, which holds only a reference to it.
    Form& form_;
    Canvas screen_;
};

// One scripted action, the label shown when it fails, and whether it must report a change.
struct Step {
    std::string what;
    bool changes;
    std::function<void()> action;
};

// Runs each step, then checks that it reported a change exactly when it should, and that the mirror
// kept from the reported areas alone shows the window as it is.
void RunSteps(Mirror& mirror, const std::vector<Step>& steps) {
    // The Mirror is updated after every step, so each step's areas are judged on their own and not
    // merged with the next step's.
    for (const Step& step : steps) {
        step.action();
        auto areas = mirror.Update();
        // This check works both ways: a no-op that reports an area fails, and so does a visible
        // change that reports none.
        EXPECT_EQ(!areas.empty(), step.changes) << step.what;
        EXPECT_TRUE(mirror.ShowsTheWholeWindow()) << step.what;
    }
}

// Each call makes a new shared font, and the label and the box each hold their own.
std::shared_ptr<const platform::Font> Sans() {
    return std::make_shared<const platform::Font>("Liberation Sans", "Regular", 12);
}

class ScreenUpdates : public HeadlessTest {
  protected:
    // An owner of 200 by 150 with a label, and a separate 80 by 50 dialog that holds a text box.
    // The dialog is not shown until a step shows it.
    Form owner{"owner", 200, 150};
    platform::Label label{owner, Rect{10, 10, 80, 20}};
    Form dialog{"dialog", 80, 50};
    platform::TextBox box{dialog, Rect{5, 5, 70, 20}};

    void SetUp() override {
        HeadlessTest::SetUp();
        // The two distinct fills mean any area drawn in the wrong place shows up as a stale pixel.
        owner.Image().FillAll(0x203040);
        dialog.Image().FillAll(0xE0E0E0);
        label.TextFont = Sans();
        // Needed by the later tooltip step: the resting pointer has a tip to show.
        label.ToolTipText = "tip";
        box.TextFont = Sans();
        owner.Show();
    }
};

TEST_F(ScreenUpdates, OnlyRealChangesAreReportedAndTheyCoverEverythingThatChanged) {
    using platform::headless::Advance;
    using platform::headless::MouseMove;
    // Built after SetUp, so the caption font and the tip are already part of the baseline screen.
    Mirror mirror(owner);
    std::unique_ptr<platform::PictureBox> extra;
    // The first step fills corners 0,0 to 199,149, which is the whole 200 by 150 image, with its
    // own colour. That fill changes no pixel, so it must report nothing.
    RunSteps(
        mirror,
        {
            {"drawing what is already there", false, [&] { owner.Image().Fill(0, 0, 199, 149, 0x203040); }},
            {"a filled rectangle", true, [&] { owner.Image().Fill(20, 40, 59, 49, 0xFF0000); }},
            {"the same rectangle again", false, [&] { owner.Image().Fill(20, 40, 59, 49, 0xFF0000); }},
            {"a caption", true, [&] { label.SetCaption("Score"); }},
            {"the same caption", false, [&] { label.SetCaption("Score"); }},
            {"a hidden label", true, [&] { label.SetVisible(false); }},
            {"a label shown again", true, [&] { label.SetVisible(true); }},
            {"a label moved", true,
             [&] {
                 // The label moves from 10,10 to 30,100. Both the place it left and the place it
                 // reaches must be redrawn.
                 label.SetBounds(Rect{30, 100, 80, 20});
             }},
            {"a new control", true,
             [&] {
                 extra = std::make_unique<platform::PictureBox>(owner, Rect{150, 10, 20, 20}, 1);
             }},
            {"a control gone", true, [&] { extra.reset(); }},
            {"a dialog shown", true, [&] { dialog.ShowOver(owner, 100, 80); }},
            {"text typed into its box", true, [&] { box.Type('a'); }},
            {"its image drawn on", true, [&] { dialog.Image().Fill(0, 40, 79, 49, 0x0000FF); }},
            {"the dialog losing the keyboard (its caret)", true, [&] { owner.DeactivateDialog(); }},
            {"the dialog moved", true, [&] { dialog.ShowOver(owner, 20, 20); }},
            {"the dialog hidden", true, [&] { dialog.Hide(); }},
            {"the tip of a resting pointer", true,
             [&] { MouseMove(owner, 40, 105), Advance(platform::kToolTipDelayMs); }},
            {"the pointer moving off the label", true, [&] { MouseMove(owner, 150, 10); }},
            {"the pointer moving over nothing", false, [&] { MouseMove(owner, 160, 20); }},
        });
}

// Composing the window, whole or in part, reads it only. The change counter and the pending areas
// must both stay as they were.
TEST_F(ScreenUpdates, ComposingAndReadingTheWindowAreNoChange) {
    Mirror mirror(owner);
    auto before = platform::ChangeCount();
    Canvas screen;
    owner.Compose(screen);
    owner.Compose(screen, Rect{10, 10, 30, 30});
    EXPECT_EQ(platform::ChangeCount(), before);
    EXPECT_TRUE(mirror.Update().empty());
}

TEST_F(ScreenUpdates, AnAreaBeyondTheWindowEdgeComposesAsTheWholeWindowDoes) {
    label.SetCaption("Edge");
    Canvas whole, part;
    owner.Compose(whole);
    // This area runs to 230,180, past the 200 by 150 window. Only its 50 by 30 overlap with the
    // window is compared with the whole compose.
    owner.Compose(part, Rect{150, 120, 80, 60});
    ASSERT_EQ(part.Width(), 80);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(part.Pixel(x, y), whole.Pixel(150 + x, 120 + y)) << x << "," << y;
}

// The whole game, driven as a player drives it: whatever it draws reaches the screen, and what does
// nothing to the picture sends nothing.
class GameScreenUpdates : public StartedProgramTest {};

// The same check runs on the started game, through the main form that z() returns.
TEST_F(GameScreenUpdates, PlayPauseAndDialogsKeepTheScreenTrue) {
    using platform::headless::Advance;
    using platform::headless::KeyDown;
    using platform::headless::KeyPress;
    Mirror mirror(z());
    // Every step that should change the picture advances the virtual clock by this much or more,
    // so the game's timers fire.
    auto tick = [&] { Advance(517); };
    RunSteps(mirror,
             {
                 {"a new game", true, [&] { KeyPress(z(), 'n'), tick(); }},
                 {"a key the game has no use for", false, [&] { KeyDown(z(), 'Q'), KeyPress(z(), 'q'); }},
                 {"steering left", true, [&] { KeyDown(z(), 37), tick(); }},
                 {"turning", true, [&] { KeyDown(z(), 38), tick(); }},
                 {"falling for a while", true,
                  [&] {
                      // Forty ticks move the clock on by 20680 ms of falling.
                      for (int i = 0; i < 40; ++i) tick();
                  }},
                 {"dropping", true, [&] { KeyDown(z(), 40), Advance(3000); }},
                 {"pause", true, [&] { KeyPress(z(), 'p'), Advance(100); }},
                 {"a long pause", false, [&] { Advance(20000); }},
                 {"the pointer over the still board", false,
                  [&] { platform::headless::MouseMove(z(), 200, 300); }},
                 {"the top ten", true, [&] { KeyPress(z(), 't'), Advance(100); }},
                 {"the top ten closing as the game loses the focus", true,
                  [&] { platform::headless::FocusLost(z()), Advance(100); }},
             });
}

// Falling play only, so that a lost game ends at once with GAME OVER.
class OverlayScreenUpdates : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The settings line this fixture starts the game with. RunMain must return -1 before any
        // step runs.
        WriteProgramFile("brx.ini", "1,0,0,0,-1,-1\r\n");
        ASSERT_EQ(RunMain(), -1);
    }
    Zirud& z() { return *MainForm; }
};

// Every overlay that comes and goes over the board: once it has gone, the screen kept from the
// reported areas shows exactly what a full repaint of the window shows.
TEST_F(OverlayScreenUpdates, EveryOverlayLeavesNothingBehindWhenItGoes) {
    using platform::headless::Advance;
    using platform::headless::Click;
    using platform::headless::KeyDown;
    using platform::headless::KeyPress;
    using platform::headless::MouseMove;
    namespace at = layout;
    // A dialog placed at 271,124 of the main window gives the base for onDialog's offsets.
    Mirror mirror(z());
    // A click at a point of a dialog that stands at (271, 124) of the main window.
    auto onDialog = [&](int x, int y) { Click(z(), 271 + x, 124 + y); };
    // The extra millisecond lets queued timers act on the key before the Mirror is updated.
    auto press = [&](char letter) { KeyPress(z(), letter), Advance(1); };
    auto escape = [&] { KeyDown(z(), platform::key::kEscape), Advance(1); };
    // Clicks land 5 pixels inside the named layout item, so the edges of the item are never hit.
    auto save = [&] { onDialog(at::Settings::Image26.x + 5, at::Settings::Image26.y + 5); };
    auto levelFour = [&] { onDialog(at::Settings::Image15.x + 5, at::Settings::Image15.y + 5); };
    // The huge Score makes the lost game a top-ten entry, so the name box appears. Each try holds
    // the drop key for 600 ms, with at most 500 tries before the game must have stopped.
    auto loseTheGame = [&] {
        Score = 1000000; // a record, whatever the table holds
        for (int i = 0; i < 500 && !GameStopped; ++i) KeyDown(z(), platform::key::kDown), Advance(600);
        ASSERT_TRUE(GameStopped);
        Advance(2500); // the follow-up: GAME OVER and the name box
        ASSERT_TRUE(TopTenForm && TopTenForm->Player.Visible());
    };
    // Label22's layout position is relative to Picture1, so Picture1's origin is added to reach
    // main-window coordinates. The extra 5 pixels land inside the label.
    int speedUpX = at::Zirud::Picture1.x + at::Zirud::Label22.x + 5;
    int speedUpY = at::Zirud::Picture1.y + at::Zirud::Label22.y + 5;
    RunSteps(
        mirror,
        {
            {"a new game", true, [&] { press('n'), Advance(517); }},
            {"PAUSE shown", true, [&] { press('p'); }},
            {"PAUSE gone", true, [&] { press('p'); }},
            {"a tooltip shown", true,
             [&] { MouseMove(z(), speedUpX, speedUpY), Advance(platform::kToolTipDelayMs); }},
            {"the tooltip gone", true, [&] { MouseMove(z(), 400, 400); }},
            {"Settings shown", true, [&] { press('s'); }},
            {"a start level picked and Save: the confirmation strip", true, [&] { levelFour(), save(); }},
            {"No: the strip gone", true,
             [&] { onDialog(at::Settings::Label3.x + 5, at::Settings::Label3.y + 5); }},
            {"Save again: the strip", true, [&] { save(); }},
            {"Yes: the strip gone", true,
             [&] { onDialog(at::Settings::Label2.x + 5, at::Settings::Label2.y + 5); }},
            {"the new game Yes asked for", true, [&] { Advance(5); }},
            {"Settings closed", true, [&] { escape(), Advance(500); }},
            {"the top ten shown", true, [&] { press('t'); }},
            {"the top ten closed", true, [&] { escape(), Advance(500); }},
            {"help shown", true, [&] { press('h'); }},
            {"help closed", true, [&] { escape(), Advance(500); }},
            {"about shown", true, [&] { press('a'); }},
            {"about closed", true, [&] { escape(), Advance(500); }},
            {"GAME OVER and the name box", true, loseTheGame},
            {"a name typed", true, [&] { press('Z'); }},
            {"Enter: the name box gone", true, [&] { KeyPress(z(), platform::key::kEnter), Advance(1); }},
            {"the top ten closed over GAME OVER", true, [&] { escape(); }},
            {"a new game: GAME OVER gone", true, [&] { press('n'), Advance(517); }},
        });
    // Image15 picked start level 4 before the first Save. The level only sticks if the second
    // strip's Yes was applied.
    EXPECT_EQ(StartLevelSetting, 4) << "the strip's Yes was taken";
}

} // namespace
