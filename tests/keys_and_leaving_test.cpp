// The keys beyond the letters (function keys, Escape, Pause, Ctrl with a letter), letter keys of a
// layout that types no Latin letter, and a running game pausing when the player leaves it.
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "backend/headless/headless.h"
#include "game/game_state.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "scoring/top_ten_window.h"
#include "settings/settings_window.h"
#include "tests/headless_fixture.h"
#include "toolkit/events.h"
#include "windows/help_about.h"

namespace {

using namespace platform::key;
using platform::headless::Advance;
using platform::headless::KeyDown;

class KeysAndLeaving : public StartedProgramTest {
  protected:
    // Falling play only: a running game whose figure falls.
    void StartGame() {
        // Setting 1 before the 'n' key makes the new game one of falling play; the assertions end
        // the calling test early, through ASSERT_NO_FATAL_FAILURE, when no game runs or Timer1 is
        // off.
        GameTypeSetting = 1;
        platform::headless::KeyPress(z(), 'n');
        ASSERT_FALSE(GameStopped);
        ASSERT_TRUE(z().Timer1.Enabled());
    }
    // The tests read this row before and after advancing the clock to tell whether the figure
    // fell.
    int FigureRow() { return z().FigureSlots[0].SlotRow; }
};

TEST_F(KeysAndLeaving, NewGameKeysStartAGame) {
    for (auto [key, shift] :
         {std::pair{kF2, 0}, std::pair{int{'N'}, kCtrlMask}, std::pair{int{'N'}, kLetterByPlace}}) {
        // Each key starts from a stopped game scored 99, so a running game with a score of 0 can
        // only come from that key starting a fresh one.
        GameTypeSetting = 1;
        Score = 99;
        GameStopped = true;
        KeyDown(z(), key, shift);
        EXPECT_FALSE(GameStopped) << key << " " << shift;
        EXPECT_EQ(Score, 0) << key << " " << shift;
    }
}

TEST_F(KeysAndLeaving, PauseKeysPauseAndResumeAsTheyShould) {
    struct Case {
        const char* name;
        int key, shift;
        bool pausedAfterOne, pausedAfterTwo;
    };
    // Each case gives the pause state after one press and after a second: Pause and P by place
    // toggle, Escape only pauses, and P without the by-place flag or with Ctrl changes nothing.
    for (Case c : {Case{"Pause", kPause, 0, true, false}, Case{"Escape", kEscape, 0, true, true},
                   Case{"P by place", 'P', kLetterByPlace, true, false},
                   Case{"p by place with shift", 'P', kLetterByPlace | kShiftMask, true, false},
                   Case{"P of a Latin layout (its character does it)", 'P', 0, false, false},
                   Case{"Ctrl and P by place", 'P', kLetterByPlace | kCtrlMask, false, false}}) {
        // The game is started anew for each case, so one case's pause does not carry into the
        // next.
        ASSERT_NO_FATAL_FAILURE(StartGame());
        KeyDown(z(), c.key, c.shift);
        EXPECT_EQ(Paused, c.pausedAfterOne) << c.name;
        KeyDown(z(), c.key, c.shift);
        EXPECT_EQ(Paused, c.pausedAfterTwo) << c.name;
        // Three seconds on, the figure's row is unchanged exactly when the game stayed paused
        // after both presses.
        int row = FigureRow();
        Advance(3000);
        EXPECT_EQ(FigureRow() == row, c.pausedAfterTwo) << c.name << ": the figure falls only in play";
    }
}

TEST_F(KeysAndLeaving, F1OpensTheHelpViewAndPauses) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    KeyDown(z(), kF1);
    EXPECT_TRUE(Paused);
    ASSERT_TRUE(HelpAboutForm);
    EXPECT_TRUE(HelpAboutForm->IsShown());
    EXPECT_TRUE(HelpAboutForm->Image1.Visible()) << "the help view, not the about view";
}

TEST_F(KeysAndLeaving, CtrlQEndsTheProgramFromTheWindowAndFromADialog) {
    // '\0' opens no window; 't', 's' and 'h' open the top ten, settings and help dialogs, and the
    // posted events are run so the dialog is active when Ctrl+Q arrives.
    for (char opener : {'\0', 't', 's', 'h'}) {
        if (opener) platform::headless::KeyPress(z(), opener);
        platform::RunPostedEvents();
        try {
            // The end of the program arrives as a thrown platform::ProgramEnded; catching it lets
            // the loop go on to the next opener.
            KeyDown(z(), 'Q', kCtrlMask);
            ADD_FAILURE() << "Ctrl+Q did not end the program, window opened by " << (opener ? opener : '-');
        } catch (const platform::ProgramEnded& ended) {
            EXPECT_EQ(ended.Status, 0);
        }
    }
    // Q alone and Q by place must not end the program: a ProgramEnded thrown here would escape and
    // fail the test.
    KeyDown(z(), 'Q', 0);
    KeyDown(z(), 'Q', kLetterByPlace);
}

TEST_F(KeysAndLeaving, EscapeClosesEachDialogAsItsCloseMarkDoes) {
    struct Case {
        char opener;
        std::function<bool()> open;
    };
    // Each case pairs the key that opens a dialog with a check that it is open; 'h' and 'a' both
    // show HelpAboutForm.
    for (const Case& c :
         {Case{'t', [] { return TopTenForm != nullptr; }}, Case{'s', [] { return SettingsForm != nullptr; }},
          Case{'h', [] { return HelpAboutForm != nullptr; }},
          Case{'a', [] { return HelpAboutForm != nullptr; }}}) {
        ASSERT_NO_FATAL_FAILURE(StartGame());
        platform::headless::KeyPress(z(), c.opener);
        platform::RunPostedEvents();
        ASSERT_TRUE(c.open()) << c.opener;
        KeyDown(z(), kEscape);
        EXPECT_FALSE(c.open()) << c.opener;
        EXPECT_TRUE(Paused) << c.opener;
        Advance(500);
        EXPECT_FALSE(Paused) << c.opener << ": resumed half a second later, as by the close mark";
    }
}

TEST_F(KeysAndLeaving, LeavingPausesARunningGameAndComingBackDoesNotResume) {
    struct Case {
        const char* name;
        std::function<void(Zirud&)> leave;
    };
    for (const Case& c : {Case{"focus lost", [](Zirud& z) { platform::headless::FocusLost(z); }},
                          Case{"minimised", [](Zirud& z) { platform::headless::Minimised(z); }}}) {
        ASSERT_NO_FATAL_FAILURE(StartGame());
        c.leave(z());
        EXPECT_TRUE(Paused) << c.name;
        EXPECT_TRUE(z().Image11.Visible()) << c.name;
        // The window is marked restored before the wait, so the wait shows that coming back alone
        // does not resume.
        z().NoteRestored();
        int row = FigureRow();
        Advance(10000);
        EXPECT_TRUE(Paused) << c.name;
        EXPECT_EQ(FigureRow(), row) << c.name;
        platform::headless::KeyPress(z(), 'p');
        EXPECT_FALSE(Paused) << c.name << ": P resumes";

        // A resume that a dialog's close mark left is called off.
        platform::headless::KeyPress(z(), 'h');
        platform::RunPostedEvents();
        KeyDown(z(), kEscape);
        // The player leaves within the half second that Escape left before its resume; a second
        // later the game must still be paused.
        c.leave(z());
        Advance(1000);
        EXPECT_TRUE(Paused) << c.name;
        z().NoteRestored();
    }
}

TEST_F(KeysAndLeaving, LeavingWithNoGameRunningChangesNothing) {
    // With no game started, leaving only minimises the window.
    platform::headless::FocusLost(z());
    platform::headless::Minimised(z());
    EXPECT_FALSE(Paused);
    EXPECT_TRUE(z().IsMinimised());
    EXPECT_FALSE(z().Image11.Visible());
}

} // namespace
