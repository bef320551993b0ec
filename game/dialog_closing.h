// How the three dialog windows (Settings, top ten, help and about) close. With their close mark they
// leave the main window the resumption of a game they paused, half a second later; by losing the
// focus they leave a paused game paused. Either way the window is discarded.
#pragma once

#include <memory>

#include "game/game_state.h"
#include "platform/keys.h"

enum class DialogClosing { ByCloseMark, ByLosingFocus };

// Nothing of the dialog may be touched after this.
template <typename Dialog>
void CloseDialog(Dialog& dialog, std::unique_ptr<Dialog>& instance, DialogClosing how) {
    if (how == DialogClosing::ByCloseMark) MainForm->ArmDeferredAction(1, 500);
    dialog.Close();
    if (instance.get() == &dialog) instance.reset();
}

// Keys every dialog takes alike: Escape is its close mark, and Ctrl+Q ends the game as the main
// window's close glyph does.
template <typename Dialog> void DialogKeyDown(Dialog& dialog, int keyCode, int shift) {
    if (keyCode == platform::key::kEscape)
        dialog.Label1_Click();
    else if (keyCode == 'Q' && (shift & platform::key::kCtrlMask))
        MainForm->Label21_Click();
}
