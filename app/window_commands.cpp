// The commands that open a dialog window. Each pauses a running game first (and the follow-up of a
// game just lost), lets pending events run, then shows the window or brings the open one to the front.
#include "game/game_state.h"
#include "platform/app.h"
#include "scoring/top_ten_window.h"
#include "settings/settings_window.h"
#include "toolkit/events.h"
#include "windows/help_about.h"

namespace {
void PauseForWindow(Zirud& z) {
    z.HoldPlay();
    platform::DoEvents();
}
} // namespace

void Zirud::OpenSettings() {
    PauseForWindow(*this);
    ShowSettingsWindow();
}

void Zirud::OpenTopTen() {
    PauseForWindow(*this);
    NewRecordPending = false;
    ShowTopTenWindow();
}

void Zirud::ShowHelp() {
    PauseForWindow(*this);
    ShowHelpAbout(true);
}

void Zirud::ShowAbout() {
    PauseForWindow(*this);
    ShowHelpAbout(false);
}
