// The values the main window shares with the dialog windows: the six settings, the counters behind
// the side panel, and the flags that say whether a game is running, paused or waiting for a record.
#pragma once

#include <string>

extern int Score;
extern int LinesCount;
extern int FiguresCount;
extern int Level;

// 0 mixed, 1 falling play only, 2 clicks-only puzzle.
extern int GameTypeSetting;
// 0: 7 figures, 1: 18 figures, 2: 11 figures.
extern int FigureSetSetting;
// Colours in play minus 3.
extern int ExtraColorsSetting;
extern int StartLevelSetting;
// 1 on, -1 off.
extern int MusicSetting;
extern int SoundSetting;

extern int TenthPlaceScore;
extern std::string ScoreFilePath;
extern bool NewRecordPending;
extern bool Paused;
extern bool GameStopped;

// Puts every shared value back to what it is when the program starts.
void ResetModule1();
