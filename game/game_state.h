// The main window Zirud: the board, the state of the running game, the window's controls and timers,
// and the declarations of all its routines, each defined in the folder of the part of the game it serves.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "falling/figure_tables.h"
#include "game/board.h"
#include "game/module1.h"
#include "platform/media_player.h"
#include "platform/timer.h"
#include "toolkit/control.h"
#include "toolkit/form.h"

// Timer1's interval during a fast drop. It is also the mark of one: at this interval the fall step
// moves only the player's figure.
constexpr int kFastDropInterval = 85;

class Zirud : public platform::Form {
  public:
    Zirud();

    // The load handler: runs once, before the window is first shown.
    void Form_Load();

    // Cell modes of PaintCell: kPlain (or 0), kPlayerMark, kBlockedMark (game/board.h).
    void PaintCell(int column, int row, int value, int mode);
    void DrawPaintedCells();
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
    void SteerFigure(int keyCode);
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

    // Clicks play.
    void Form_MouseDown(int button, int x, int y);
    void RemoveGroupAt(int column, int row, int mode);
    void MarkGroupCell(int column, int row);
    void ClearGroupMarks();
    void CollapseColumns(int first, int last, int repaint);
    void CloseEmptyColumns(int first, int last);
    void CloseColumn(int column, int side);
    void ClicksClock();
    void FillBoardRandom();
    // The group a press would take, outlined while the pointer rests on it.
    void Form_MouseMove(int x, int y);
    void ShowPointedGroup();
    void DrawPointedGroupOutline(int column, int row);

    void LoadSettings();

    // Game flow.
    void NewGame();
    void LoadTenthPlaceScoreOrReport();
    void SwitchMode();
    void BreakFullRows();
    void TogglePause();
    void ShowPaused(bool paused);
    void HoldPlay();
    void StopPlay();
    void ResolveGameOver();
    void CheckNewRecord();

    // Commands.
    void Form_KeyDown(int keyCode, int shift);
    void Form_KeyPress(int character);
    void LetterCommand(int letter);
    // The player left the game: the window lost the keyboard to another program or was minimised.
    void PlayerLeft();
    void Image5_MouseUp(int button, int x, int y);
    void Image6_MouseUp(int button, int x, int y);
    void Image4_MouseUp(int button, int x, int y);
    // Each pauses a running game first, lets pending events run, then shows its window.
    void OpenSettings();
    void OpenTopTen();
    void ShowHelp();
    void ShowAbout();
    void Image3_MouseUp(int button, int x, int y);
    void Image12_MouseUp(int button, int x, int y);
    void Image1_MouseUp(int button, int x, int y);
    void Image2_Click();
    void Image11_Click();

    void ArmDeferredAction(int action, int delay);
    void DeferredAction();

    void Label20_Click();
    void Label21_Click();

    // Sound and music. SoundOn and SoundOff work on the Settings window's copy of the sound setting.
    void OpenMediaPlayers();
    void PlayCue(platform::MediaPlayer& cue);
    void ToggleSound();
    void SoundOn(int& copy);
    void SoundOff(int& copy);
    platform::MediaPlayer& CurrentMusicPlayer();
    void ToggleMusic();
    void MusicOn();
    void MusicOff();
    void MMControl1_Done();
    void MMControl11_Done();

    // --- The board and the state of the running game.
    BoardCells Board{};
    // Cells painted since the image was last drawn, and the mode each was last painted in (-1: none).
    std::vector<std::pair<int, int>> CellsToDraw;
    std::array<std::array<std::int8_t, kRows + 2>, kColumns + 2> CellModeToDraw;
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

    // The group being removed in clicks play: -1 marks its cells; the box bounds what is found so far.
    BoardCells GroupMarks{};
    int GroupColor = 0;
    int GroupLeft = 0;
    int GroupRight = 0;
    int GroupTop = 0;
    int GroupBottom = 0;
    bool GroupGrew = false;
    bool GroupFound = false;

    // Where the pointer rests on the window itself, -1 elsewhere; and the outline each cell shows of
    // the group under it (0 none; else the sides and corners of the cell that border the outside).
    int PointerX = -1;
    int PointerY = -1;
    BoardCells PointedGroup{};
    // Some cell shows an outline: until one does, a drawing with no group to show has nothing to undo.
    bool PointedGroupShown = false;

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

    platform::MediaPlayer MMControl1{*this};  // music track 0
    platform::MediaPlayer MMControl11{*this}; // music track 1
    platform::MediaPlayer MMControl2{*this};  // cue: landing
    platform::MediaPlayer MMControl3{*this};  // cue: bonus
    platform::MediaPlayer MMControl4{*this};  // cue: lines cleared
    platform::MediaPlayer MMControl10{*this}; // cue: new record
    int MusicTrack = 0;                       // 0 while MMControl1 is the music player, 1 for MMControl11
};

// The one main window, from start-up until the program ends.
extern std::unique_ptr<Zirud> MainForm;
