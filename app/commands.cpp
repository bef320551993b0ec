// The player's commands on the main window, and the one-shot deferred action that dialog windows and
// the start-up leave for the main window to run a moment later.
#include <cstdlib>

#include "game/game_state.h"
#include "platform/app.h"
#include "platform/keys.h"

namespace {

// A menu word acts when the button is released over it.
bool Over(const platform::Control& control, int x, int y) {
    return x >= 0 && y >= 0 && x < control.Bounds().w && y < control.Bounds().h;
}

bool Is(int character, char letter) {
    return character == letter || character == letter + ('a' - 'A');
}

} // namespace

void Zirud::Image5_MouseUp(int, int x, int y) {
    if (Over(Image5, x, y)) NewGame();
}

void Zirud::Image6_MouseUp(int, int x, int y) {
    if (Over(Image6, x, y)) TogglePause();
}

void Zirud::Image4_MouseUp(int, int x, int y) {
    if (Over(Image4, x, y)) OpenSettings();
}

void Zirud::Image3_MouseUp(int, int x, int y) {
    if (Over(Image3, x, y)) OpenTopTen();
}

void Zirud::Image12_MouseUp(int, int x, int y) {
    if (Over(Image12, x, y)) ShowHelp();
}

void Zirud::Image1_MouseUp(int, int x, int y) {
    if (Over(Image1, x, y)) ShowAbout();
}

void Zirud::Image2_Click() {
    if (!GameStopped && !Paused) SwitchMode();
}

void Zirud::Image11_Click() {
    TogglePause();
}

// Keys that type no character of their own. A letter key of a layout that types no Latin letter acts
// as the letter at its place; Ctrl with a letter does not.
void Zirud::Form_KeyDown(int keyCode, int shift) {
    using namespace platform::key;
    bool ctrl = (shift & kCtrlMask) != 0;
    if (ctrl && keyCode == 'Q')
        Label21_Click();
    else if ((ctrl && keyCode == 'N') || keyCode == kF2)
        NewGame();
    else if (keyCode == kF1)
        ShowHelp();
    else if (keyCode == kPause)
        TogglePause();
    else if (keyCode == kEscape)
        HoldPlay();
    else if ((shift & kLetterByPlace) && !(shift & (kCtrlMask | kAltMask)))
        LetterCommand(keyCode);
    else
        SteerFigure(keyCode);
}

void Zirud::Form_KeyPress(int character) {
    LetterCommand(character);
}

// Letter keys act in upper and lower case, whether or not a game is running; pause and switch
// ignore them while no game is in progress.
void Zirud::LetterCommand(int character) {
    if (Is(character, 'P'))
        TogglePause();
    else if (Is(character, 'M'))
        ToggleMusic();
    else if (Is(character, 'N'))
        NewGame();
    else if (Is(character, 'S'))
        OpenSettings();
    else if (Is(character, 'T'))
        OpenTopTen();
    else if (Is(character, 'E'))
        ToggleSound();
    else if (Is(character, 'H'))
        ShowHelp();
    else if (Is(character, 'A'))
        ShowAbout();
    else if (Is(character, 'W') && CurrentGameType == 0)
        Image2_Click();
}

// Minimising pauses a running game; restoring the window does not resume it.
void Zirud::Label20_Click() {
    HoldPlay();
    Minimise();
}

// However the player went away, play waits for P: coming back is no sign of being ready.
void Zirud::PlayerLeft() {
    HoldPlay();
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
    int action = std::atoi(Timer4.Tag.c_str());
    if (action == 1) {
        if (Paused) TogglePause();
    } else if (action == 2) {
        NewGame();
        TogglePause();
    } else if (action == 3) {
        OpenSettings();
    }
}
