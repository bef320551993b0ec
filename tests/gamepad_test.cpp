// The controller's commands on the virtual clock: what each does to a falling game, the repeat of a
// held sideways command, and what stops it.
#include <gtest/gtest.h>

#include "backend/headless/headless.h"
#include "game/game_state.h"
#include "game/module1.h"
#include "scoring/top_ten_window.h"
#include "tests/headless_fixture.h"
#include "toolkit/gamepad.h"

namespace {

using platform::PadCommand;
using platform::headless::Advance;

// Each test begins with a game of type 1 already falling. It is started by pressing and then
// releasing the pad's NewGame command, so no command is held when the test body runs.
class Gamepad : public StartedProgramTest {
  protected:
    void SetUp() override {
        StartedProgramTest::SetUp();
        GameTypeSetting = 1;
        platform::DispatchPadPress(z(), PadCommand::NewGame);
        platform::DispatchPadRelease(PadCommand::NewGame);
    }
    // The first figure slot's column. Sideways commands are checked by how far it moves from a
    // recorded start.
    int Column() { return z().FigureSlots[0].SlotCol; }
};

TEST_F(Gamepad, BackStartsAGameAndStartPausesAndResumesIt) {
    EXPECT_FALSE(GameStopped);
    EXPECT_TRUE(z().FallingMode);
    platform::DispatchPadPress(z(), PadCommand::Pause);
    EXPECT_TRUE(Paused);
    platform::DispatchPadPress(z(), PadCommand::Pause);
    EXPECT_FALSE(Paused);
}

TEST_F(Gamepad, TurnAndDropActAsUpAndDown) {
    std::int16_t figure = z().FigureSlots[0].SlotFigure;
    platform::DispatchPadPress(z(), PadCommand::Turn);
    // Turn swaps the slot's figure for the one that Figures.NextTurn lists for it.
    EXPECT_EQ(z().FigureSlots[0].SlotFigure, z().Figures.NextTurn[static_cast<size_t>(figure)]);
    platform::DispatchPadPress(z(), PadCommand::Drop);
    // Drop switches Timer1 to the fast drop interval.
    EXPECT_EQ(z().Timer1.Interval(), kFastDropInterval);
}

TEST_F(Gamepad, AHeldSidewaysCommandRepeatsUntilLetGo) {
    int start = Column();
    platform::DispatchPadPress(z(), PadCommand::Left);
    EXPECT_EQ(Column(), start - 1);
    // The press itself moved one column. Nothing more happens until a full kPadRepeatDelay has
    // passed: one tick short the column is still start - 1, at the delay it is start - 2, and
    // after one kPadRepeatInterval more it is start - 3.
    Advance(platform::kPadRepeatDelay - 1);
    EXPECT_EQ(Column(), start - 1);
    Advance(1);
    EXPECT_EQ(Column(), start - 2);
    Advance(platform::kPadRepeatInterval);
    EXPECT_EQ(Column(), start - 3);
    // Letting go of another command leaves the held one repeating.
    platform::DispatchPadRelease(PadCommand::Right);
    Advance(platform::kPadRepeatInterval);
    EXPECT_EQ(Column(), start - 4);
    platform::DispatchPadRelease(PadCommand::Left);
    // Once Left is released, waiting twice the delay moves nothing.
    Advance(platform::kPadRepeatDelay * 2);
    EXPECT_EQ(Column(), start - 4);
}

TEST_F(Gamepad, LosingTheKeyboardOrTheControllerStopsTheRepeat) {
    // Both ways of letting go are run in turn on the same game. The unary plus turns each
    // captureless lambda into a plain function pointer, so both share one type in the initializer
    // list.
    for (auto letGo : {+[] { platform::ReleasePad(); }, +[] { platform::headless::FocusLost(*MainForm); }}) {
        int start = Column();
        platform::DispatchPadPress(z(), PadCommand::Right);
        letGo();
        Advance(platform::kPadRepeatDelay * 2);
        // Only the step made by the press itself counts; the repeat never starts.
        EXPECT_EQ(Column(), start + 1);
    }
}

TEST_F(Gamepad, ADialogTakesNoCommandFromTheController) {
    // The top-ten window waiting for a record's name: no button may type a letter into it.
    Score = 1000;
    NewRecordPending = true;
    // With a score and a record pending, the window opens with its name field shown.
    ShowTopTenWindow();
    ASSERT_EQ(z().ActiveDialog(), TopTenForm.get());
    ASSERT_TRUE(TopTenForm->Player.Visible());
    int start = Column();
    bool paused = Paused;
    // Every command is pressed while the dialog is active, Pause and NewGame included. The checks
    // below show that none typed, moved the piece, paused or replaced the dialog.
    for (PadCommand c : {PadCommand::Left, PadCommand::Right, PadCommand::Turn, PadCommand::Drop,
                         PadCommand::Pause, PadCommand::NewGame})
        platform::DispatchPadPress(z(), c);
    // Waiting past the delay also shows that a pressed Left or Right does not repeat into the
    // game.
    Advance(platform::kPadRepeatDelay * 2);
    EXPECT_EQ(TopTenForm->Player.Text(), "");
    EXPECT_EQ(Column(), start);
    EXPECT_EQ(Paused, paused);
    EXPECT_EQ(z().ActiveDialog(), TopTenForm.get());
}

} // namespace
