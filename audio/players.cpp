// The six media players' set-up at start-up, and the sound effects: playing a cue, and switching the
// four cue players on and off.
#include <string>

#include "game/game_state.h"
#include "platform/files.h"

namespace {

// A player is named before it is opened. Neither the opening nor any later command is waited for or
// reported, and a player whose file is missing stays silent.
void NamePlayer(platform::MediaPlayer& player, const std::string& fileName) {
    player.Notify = false;
    player.Wait = false;
    player.FileName = (platform::DataFolder() / fileName).string();
}

void MuteCues(Zirud& z, bool silent) {
    for (platform::MediaPlayer* cue : {&z.MMControl2, &z.MMControl3, &z.MMControl4, &z.MMControl10})
        cue->SetSilent(silent);
}

} // namespace

void Zirud::OpenMediaPlayers() {
    NamePlayer(MMControl1, "brx0.mid");
    MMControl1.Command("Open");
    NamePlayer(MMControl11, "brx1.mid");
    MMControl11.Command("Open");
    NamePlayer(MMControl2, "brx1.wav");
    NamePlayer(MMControl3, "brx3.wav");
    NamePlayer(MMControl4, "brx2.wav");
    NamePlayer(MMControl10, "brx0.wav");
    for (platform::MediaPlayer* cue : {&MMControl2, &MMControl3, &MMControl4, &MMControl10})
        cue->Command("Open");
    MMControl1.OnDone = [this] { MMControl1_Done(); };
    MMControl11.OnDone = [this] { MMControl11_Done(); };
}

// A cue that is still sounding is cut off and starts again.
void Zirud::PlayCue(platform::MediaPlayer& cue) {
    if (SoundSetting != 1) return;
    cue.Command("Prev");
    cue.Command("Play");
}

void Zirud::ToggleSound() {
    MuteCues(*this, SoundSetting == 1);
    SoundSetting = -SoundSetting;
}

// The Settings window passes its own copy of the sound setting; switching on plays the lines cue as
// a sample.
void Zirud::SoundOn(int& copy) {
    if (copy == 1) return;
    copy = SoundSetting = 1;
    MuteCues(*this, false);
    PlayCue(MMControl4);
}

void Zirud::SoundOff(int& copy) {
    if (copy == -1) return;
    copy = SoundSetting = -1;
    MuteCues(*this, true);
}
