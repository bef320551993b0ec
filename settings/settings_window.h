// The Settings window: the player's six settings picked on one picture, check marks painted beside
// the current choices, music and sound switched at once, Save storing all six.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/control.h"
#include "toolkit/form.h"

class Settings : public platform::Form {
  public:
    Settings();

    void Form_Load();
    void DrawSettingsMarks();
    // Stores the working values as the settings and writes the settings file.
    void saveini();
    void ScheduleNewGame();

    void PickGameKind(int& setting, int value);
    void Image21_Click();
    void Image22_Click();
    void Image23_Click();
    void Image24_Click();
    void Image26_Click();
    void Label1_Click();
    void Label2_Click();
    void Label3_Click();
    void Form_Deactivate();

    // Working values: copies of the settings while the window is open.
    int WorkGameType = 0;
    int WorkFigureSet = 0;
    int WorkExtraColors = 0;
    int WorkStartLevel = 0;
    int WorkSound = 1;
    std::int16_t WorkMusic = 1;
    // A game-kind setting was picked since the window opened or was last saved.
    bool SettingsChanged = false;

    platform::Image Image1, Image2, Image3;          // game type 0, 1, 2
    platform::Image Image4, Image5, Image6;          // figure set 0, 1, 2
    platform::Image Image7, Image8, Image9, Image10; // extra colours 0..3
    platform::Image Image11, Image12, Image13, Image14, Image15, Image16, Image17, Image18, Image19,
        Image20;                      // start level 0..9
    platform::Image Image21, Image22; // music on, off
    platform::Image Image23, Image24; // sound on, off
    platform::PictureBox Image25;     // the lower edge of the short window
    platform::Image Image26;          // Save
    platform::Image Image27;          // the saved-state picture
    platform::Label Label1;           // close
    platform::Label Label2;           // Yes
    platform::Label Label3;           // No
    platform::PictureRef Picture1;    // the level pointer
    platform::PictureRef Picture2;    // the check mark

  private:
    void ShowStrip(bool shown);
};

extern std::unique_ptr<Settings> SettingsForm;

// Opens the window, or brings the open one to the front.
void ShowSettingsWindow();
