// The player's commands on the main window, and the one-shot deferred action that dialog windows and
// the start-up leave for the main window to run a moment later.
#include <cstdlib>

#include "game/game_state.h"
#include "platform/app.h"

void Zirud::Label20_Click() {
    Minimise();
}

// Exit ends the program at once; nothing is saved at this moment.
void Zirud::Label21_Click() {
    platform::EndProgram(0);
}

// The action number travels in Timer4's tag; arming again before the tick replaces it.
void Zirud::ArmDeferredAction(int action, int delay) {
    Timer4.SetInterval(delay);
    Timer4.Tag = std::to_string(action);
    Timer4.SetEnabled(true);
}

void Zirud::DeferredAction() {
    Timer4.SetEnabled(false);
    // Resuming (1), the paused new game (2) and opening Settings (3) run here once those commands
    // exist (issues #4 and #6).
}
