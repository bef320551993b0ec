// The background music: two tracks that take turns for as long as music is on, and the ways of
// switching it on and off (the key M at any time, the Settings window's picks).
#include "game/game_state.h"

platform::MediaPlayer& Zirud::CurrentMusicPlayer() {
    return MusicTrack == 1 ? MMControl11 : MMControl1;
}

// Off stops and rewinds the current track, so switching on again starts it from its beginning.
void Zirud::ToggleMusic() {
    platform::MediaPlayer& current = CurrentMusicPlayer();
    if (MusicSetting == 1) {
        current.Command("Stop");
        current.Command("Prev");
    } else {
        current.Command("Play");
    }
    MusicSetting = -MusicSetting;
}

void Zirud::MusicOn() {
    if (MusicSetting == 1) return;
    MusicSetting = 1;
    CurrentMusicPlayer().Command("Play");
}

void Zirud::MusicOff() {
    if (MusicSetting == -1) return;
    MusicSetting = -1;
    CurrentMusicPlayer().Command("Stop");
    CurrentMusicPlayer().Command("Prev");
}

// An end that arrives after music was switched off finds the setting at -1 and starts nothing.
void Zirud::MMControl1_Done() {
    if (MusicSetting != 1) return;
    MusicTrack = 1;
    MMControl1.Command("Stop");
    MMControl11.Command("Play");
    MMControl1.Command("Prev");
}

void Zirud::MMControl11_Done() {
    if (MusicSetting != 1) return;
    MusicTrack = 0;
    MMControl11.Command("Stop");
    MMControl1.Command("Play");
    MMControl11.Command("Prev");
}
