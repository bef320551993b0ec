// The main window Zirud: the board, the state of the running game, the window's controls and timers,
// and the declarations of all its routines, each defined in the folder of the part of the game it serves.
#pragma once

#include <array>
#include <memory>

#include "falling/figure_tables.h"
#include "game/board.h"
#include "game/module1.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/timer.h"

class Zirud : public platform::Form {
  public:
    Zirud();

    // The load handler: runs once, before the window is first shown.
    void Form_Load();

    // Cell modes of PaintCell: 0 and 1 plain, 2 the player's mark, 3 the blocked mark.
    void PaintCell(int column, int row, int value, int mode);
    void DrawGrid();

    // True for a tile, a falling figure's cell, the border, and anything outside the board.
    bool Occupied(int column, int row) const;

    // Falling figures.
    void SpawnFigure(int slot);
    void SpawnExtraFigure();
    void DrawFigure(int slot, bool testLanding, int mode);
    void EraseFigure(int slot);
    void FallStep();
    bool LandingBlocked(int slot) const;
    void CheckLanding(int slot);
    void CountPlacedFigure();
    void SettleStep();
    void HandOverPlayerSlot();
    bool RowFull(int row) const;
    void ClearFullLines(int slot);
    void ShiftRowsDown(int row);
    void Form_KeyDown(int keyCode, int shift);
    bool CellsFree(int slot, int count, const std::int16_t* cols, const std::int16_t* rows) const;
    void MoveFigureTo(int slot, int columnStep, int figure);
    void MoveFigureLeft(int slot);
    void MoveFigureRight(int slot);
    void TurnFigure(int slot);
    void FastDrop();

    // Counters, level and speed.
    void AddPoints(int amount);
    void SetLevel(int level);
    void ShowLevelBar();
    void ShowClicksBar();
    void LevelClock();
    void SpeedUp();
    void Timer3_Timer();

    // Game flow.
    void StopPlay();
    void ResolveGameOver();

    void ArmDeferredAction(int action, int delay);
    void DeferredAction();

    void Label20_Click();
    void Label21_Click();

    // --- The board and the state of the running game.
    BoardCells Board{};
    int ColorCount = 0;
    int CurrentGameType = 0;
    bool FallingMode = false;
    int SwitchesLeft = 0;
    int NextSwitchScore = 7500;
    int FigureFirst = 1;
    int FigureCount = 7;
    double LevelElapsed = 0;  // seconds at the current level (blue bar)
    int LevelDuration = 90;   // seconds until the level rises
    double ClicksElapsed = 0; // seconds since clicks play began (red bar)
    int ClicksDuration = 35;  // seconds of clicks play allowed

    FigureTables Figures;
    // Slot 0 holds the player's figure, slots 1..5 the extra figures that fall on their own.
    struct FigureSlot {
        int SlotCol = 0;
        int SlotRow = 0;
        std::int16_t SlotFigure = 0;
        std::array<std::int16_t, kMaxCells + 1> SlotColor{}; // colour of cell k, k from 1
        bool SlotActive = false;
    };
    std::array<FigureSlot, 6> FigureSlots{};

    // --- Controls, from back to front.
    platform::PictureBox Picture3;                // menu bar
    platform::Image Image5;                       // New game
    platform::Image Image3;                       // Top ten
    platform::Image Image4;                       // Settings
    platform::Image Image12;                      // Help
    platform::Image Image1;                       // About
    platform::Image Image6;                       // Pause
    platform::PictureBox Picture1;                // side panel
    platform::Label Label10;                      // SCORE
    platform::Label Label14;                      // LINES
    platform::Label Label15;                      // FIGURES
    platform::Label Label12;                      // LEVEL
    platform::Label Label13;                      // BONUS
    platform::Label Label22;                      // Speed up arrow
    platform::Image Image9;                       // face: switch to falling play
    platform::Image Image10;                      // face: switch to clicks play
    platform::Image Image2;                       // the switch button
    platform::Image Image8;                       // GAME OVER
    platform::Image Image11;                      // PAUSE
    platform::PictureBox Picture2;                // cover over the blue bar (level time)
    platform::PictureBox Picture5;                // cover over the red bar (clicks time)
    platform::Label Label20;                      // minimise glyph
    platform::Label Label21;                      // close glyph
    platform::Image Image16;                      // the highlighted Pause word
    std::array<platform::PictureRef, 7> Picture4; // the tiles: 0 empty, 1..6 the colours

    platform::Timer Timer1; // fall step
    platform::Timer Timer2; // settle step
    platform::Timer Timer3; // level clock, or clicks clock in clicks play
    platform::Timer Timer4; // deferred action
    platform::Timer Timer5; // game-over follow-up
};

// The one main window, from start-up until the program ends.
extern std::unique_ptr<Zirud> MainForm;
