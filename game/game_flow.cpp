// The course of a game: a new game for each game type, switching between falling and clicks play,
// pause, stopping play and the follow-up two seconds later that spends a switch or ends the game.
#include <cmath>
#include <optional>
#include <string>

#include "game/error_report.h"
#include "game/game_state.h"
#include "game/random.h"
#include "platform/app.h"
#include "scoring/top_ten_files.h"
#include "scoring/top_ten_window.h"
#include "toolkit/events.h"

namespace {} // namespace

void Zirud::NewGame() {
    StopPlay(); // a game in progress is dropped without a question and without a score entry
    Image8.SetVisible(false);
    Timer5.SetEnabled(false);
    ColorCount = 3 + ExtraColorsSetting;
    CurrentGameType = GameTypeSetting;
    auto border = static_cast<std::int16_t>(ColorCount + 1);
    for (int c = 0; c <= kColumns + 1; ++c) Board[c][0] = Board[c][kRows + 1] = border;
    for (int r = 1; r <= kRows; ++r) Board[0][r] = Board[kColumns + 1][r] = border;
    FigureCount = FigureSetSetting == 0 ? 7 : FigureSetSetting == 1 ? 18 : 11;
    FigureFirst = FigureSetSetting == 2 ? 8 : 1;

    int startingScore = 0;
    if (GameTypeSetting == 2) {
        Label12.SetCaption("");
        Label14.SetCaption("");
        Label15.SetCaption("");
        startingScore = kColumns * kRows; // the puzzle counts the tiles left
    } else {
        SetLevel(StartLevelSetting);
        LinesCount = 0;
        Label14.SetCaption("0");
        FiguresCount = 0;
        Label15.SetCaption("0");
    }
    Score = startingScore;
    if (GameTypeSetting == 0) {
        NextSwitchScore = 7500;
        SwitchesLeft = 1 + 2 * FigureSetSetting;
        Label13.SetCaption(std::to_string(SwitchesLeft));
        Image2.SetVisible(true);
    } else {
        SwitchesLeft = GameTypeSetting - 1;
        Label13.SetCaption("");
        Image2.SetVisible(false);
    }
    AddPoints(0);
    BuildScoreFilePath();
    LoadTenthPlaceScoreOrReport();
    LevelDuration = 900 / (10 - StartLevelSetting);
    LevelElapsed = 0;
    ShowLevelBar();
    ClicksDuration = 35 + 15 * ExtraColorsSetting;
    ClicksElapsed = 0;
    ShowClicksBar();
    GameStopped = false;
    ShowPaused(false);
    // The closing switch enters falling play in game types 0 and 1 and clicks play in game type 2.
    if (GameTypeSetting != 2) {
        FallingMode = false;
        for (int c = 1; c <= kColumns; ++c)
            for (int r = 1; r <= kRows; ++r) PaintCell(c, r, 0, kPlain);
        Timer3.SetInterval(3000);
    } else {
        FallingMode = true;
        Timer3.SetInterval(1000);
    }
    SwitchMode();
}

// A table that cannot be read ends the program, whatever the system's reason; one that cannot be
// written is reported and the game goes on against the default table's bar.
void Zirud::LoadTenthPlaceScoreOrReport() {
    std::optional<platform::GameError> unwritten;
    try {
        unwritten = LoadTenthPlaceScore();
    } catch (const platform::GameError& error) {
        ErrorReport(error);
        platform::EndProgram(1);
    }
    if (unwritten) ErrorReport(*unwritten);
}

void Zirud::SwitchMode() {
    if (GameStopped) return;
    // Pending clicks and ticks run first; they see the game running and the old way of play.
    platform::DoEvents();
    if (FallingMode) {
        if (SwitchesLeft == 0) return;
        FallingMode = false;
        Timer1.SetEnabled(false);
        Timer2.SetEnabled(false);
        ClicksElapsed = 0;
        ShowClicksBar();
        SwitchesLeft -= 1;
        ClearGroupMarks();
        CollapseColumns(1, kColumns, 1);
        if (CurrentGameType == 2)
            FillBoardRandom();
        else
            Label13.SetCaption(std::to_string(SwitchesLeft));
        Timer3.SetEnabled(true);
        Image2.SetPicture(Image9.Picture());
    } else {
        for (auto& slot : FigureSlots) slot.SlotActive = false;
        FallingMode = true;
        BreakFullRows();
        Timer3.SetEnabled(Level != 9);
        Image2.SetPicture(Image10.Picture());
        if (Timer1.Interval() == kFastDropInterval) SetLevel(Level);
        Timer1.SetEnabled(true);
        SpawnFigure(0);
    }
}

// Each row of the unbroken run of full rows at the bottom loses one tile, in a column from 1 to 14.
void Zirud::BreakFullRows() {
    for (int row = kRows; row >= 1; --row) {
        if (!RowFull(row)) return;
        int column = static_cast<int>(std::floor(Rnd() * 14)) + 1;
        PaintCell(column, row, 0, kPlain);
    }
}

// The settle step's timer keeps running through a pause, so a figure at rest is still placed. The
// part of the current fall step and clock tick already played is kept, so that paused time is not
// counted and tapping P cannot hold the figures or the clocks still.
void Zirud::TogglePause() {
    if (GameStopped) {
        // A lost game paused before its follow-up may be resumed; the follow-up then goes on at once.
        if (Paused && Timer5.Enabled()) ShowPaused(false);
        return;
    }
    if (!Paused) {
        Timer1.Hold();
        Timer3.Hold();
        ShowPaused(true);
    } else {
        if (FallingMode) Timer1.Release();
        Timer3.Release();
        ShowPaused(false);
    }
}

void Zirud::ShowPaused(bool paused) {
    Paused = paused;
    Image6.SetPicture(paused ? Image16.Picture() : nullptr);
    Image11.SetVisible(paused);
}

// Nothing goes on behind a window or while minimised: a running game pauses, a lost game's follow-up
// waits for the player to resume, and a resume that a window closed a moment ago left is called off.
void Zirud::HoldPlay() {
    if (Timer4.Enabled() && Timer4.Tag == "1") Timer4.SetEnabled(false);
    if (Paused) return;
    if (!GameStopped)
        TogglePause();
    else if (Timer5.Enabled())
        ShowPaused(true);
}

void Zirud::StopPlay() {
    GameStopped = true;
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
    Timer3.SetEnabled(false);
}

// A game lost during a pause goes on in clicks play only when the player resumes it; a game over is
// never left standing behind PAUSE.
void Zirud::ResolveGameOver() {
    Timer5.SetEnabled(false);
    if (SwitchesLeft > 0) {
        // The lost falling play becomes clicks play, spending a switch: the game goes on.
        GameStopped = false;
        SwitchMode();
        if (Paused) {
            Paused = false;
            TogglePause();
        }
        return;
    }
    ShowPaused(false);
    Image8.SetVisible(true);
    CheckNewRecord();
}

// A tie with the tenth entry does not qualify; in the puzzle lower is better.
void Zirud::CheckNewRecord() {
    if (!ScoreQualifies(CurrentGameType, Score, TenthPlaceScore)) return;
    NewRecordPending = true;
    ShowTopTenWindow();
}
