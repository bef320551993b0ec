// Recorded games: a game written down as its settings, the clock seed and the player's timed input,
// played headless on the virtual clock, with text dumps of the board and counters at chosen moments.
//
// One command a line; '#' starts a comment.
//   settings 1,0,0,9,1,1    the brx.ini line the program starts with (music and sound off: 1,1)
//   seed 7                  the clock seed the start-up draws its random numbers from
//   key n                   a key: a character, or left right up down space enter backspace tab
//   type Ada                a key for each character
//   click 300 100           a left click at that pixel of the main window (dialogs included)
//   wait 517                the clock moves on by that many milliseconds, timers firing on the way
//   paint 25 ...12.3333.... paints that row plainly (15 characters, '.' empty), for a game set up
//   set Score 7400          one of Score, SwitchesLeft, LevelElapsed, for a game well under way
//   dump after the clear    the state now, under that label
//   file topten/brx2-0.sco  a file of the program folder, byte for byte ("\r\n" shown as "\n")
//   picture paused          what the main window shows now, dialogs included, under that name
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"

struct RecordedGameResult {
    std::string dumps;
    std::vector<std::pair<std::string, platform::Canvas>> pictures;
};

// Plays the recording in the program folder (which must hold brx.dat). A malformed line throws
// std::runtime_error naming it.
RecordedGameResult PlayRecordedGame(const std::string& recording, const std::filesystem::path& programFolder);

// The state of the running program as text: counters, flags, bars, timers, windows and the board.
std::string DumpState(const std::string& label);
