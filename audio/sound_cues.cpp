// The four cues of play, each on its own player of the main window; silent while there is none.
#include "audio/sound_cues.h"

#include "game/game_state.h"

void LandingSound() {
    if (MainForm) MainForm->PlayCue(MainForm->MMControl2);
}

void LinesSound() {
    if (MainForm) MainForm->PlayCue(MainForm->MMControl4);
}

void BonusSound() {
    if (MainForm) MainForm->PlayCue(MainForm->MMControl3);
}

void RecordSound() {
    if (MainForm) MainForm->PlayCue(MainForm->MMControl10);
}
