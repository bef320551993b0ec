// The shared values and their start-up defaults.
#include "game/module1.h"

// Defines the values the main window shares with the dialogs, each with its start-up value;
// ResetModule1 sets them back to those same values, so the two lists must change together.
int Score = 0;
int LinesCount = 0;
int FiguresCount = 0;
int Level = 0;
int GameTypeSetting = 0;
int FigureSetSetting = 0;
int ExtraColorsSetting = 0;
int StartLevelSetting = 0;
int MusicSetting = 1;
int SoundSetting = 1;
int TenthPlaceScore = 0;
std::string ScoreFilePath;
bool NewRecordPending = false;
bool Paused = false;
// Starts true, so SwitchMode does nothing until NewGame clears it.
bool GameStopped = true;

void ResetModule1() {
    Score = LinesCount = FiguresCount = Level = 0;
    GameTypeSetting = FigureSetSetting = ExtraColorsSetting = StartLevelSetting = 0;
    MusicSetting = SoundSetting = 1;
    TenthPlaceScore = 0;
    ScoreFilePath.clear();
    NewRecordPending = Paused = false;
    GameStopped = true;
}
