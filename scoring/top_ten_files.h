// The top-ten tables: one file of ten ranked names and scores for each of the 19 kinds of game, in the
// topten folder. Paths are ScoreFilePath values, relative to the program folder.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/error.h"

struct TopTenEntry {
    std::string Name;
    std::int32_t Score = 0;

    bool operator==(const TopTenEntry&) const = default;
};

// Rank 1, the best, first.
using TopTenTable = std::array<TopTenEntry, 10>;

// "topten/brx0-F-C.sco" for the mixed game, "topten/brx1-F.sco" for falling play only and
// "topten/brx2-C.sco" for the puzzle, F the figure set (0..2) and C the extra colours (0..3).
std::string ScoreFileName(int gameType, int figureSet, int extraColors);

// Ten "Unknown" entries scoring 0, or 420 (every cell of the board left) for the puzzle.
TopTenTable DefaultTopTenTable(int gameType);

// True when `score` beats `tenthPlaceScore` strictly: higher is better, but in the puzzle (game type
// 2, which counts the tiles left) lower is.
bool ScoreQualifies(int gameType, std::int32_t score, std::int32_t tenthPlaceScore);

// The entries of the file's first ten lines, nothing when there is no file. A line whose score is not
// a 32-bit whole number (or that has none) loses its entry alone; the entries kept move up, and a
// file of fewer good lines is filled up with the default entries of `gameType`, which rank last.
// Raises GameError for any other failure (a missing topten folder among them); the caller reports it
// and ends the program.
std::optional<TopTenTable> ReadTopTenFile(const std::string& scoreFilePath, int gameType);

// The table as the top-ten window shows it: the file, or the default table when there is none. The
// default is not written.
TopTenTable ReadTopTenTable(const std::string& scoreFilePath, int gameType);

// Places a new score, walking up from rank 10 past every entry it beats (ScoreQualifies' sense of
// better), so an equal score stays below the older entry. Entries it passes move down one rank and
// the last tenth score is gone; the new entry carries `name`, except at rank 10 where the old tenth
// name stays until the player confirms one. Returns the new entry's rank, 1..10.
int PlaceNewScore(TopTenTable& table, int gameType, std::int32_t score, const std::string& name);

// Writes the ten entries, "name",score and CR LF each, replacing the file whole: a failure leaves the
// old table readable and raises GameError. The caller then sets TenthPlaceScore to the rank 10 score.
// A double quote, which the format cannot hold, is stored as an apostrophe; a line end as a space.
void WriteTopTenTable(const std::string& scoreFilePath, const TopTenTable& table);

// Enters a confirmed record into the table as it is on disk now, not as it was when the window read
// it: another copy of the game may have stored a record since, and that one must stay. The topten
// folder is locked from the read to the write, so two copies confirming at once both keep theirs.
// Nothing is written without the lock: held elsewhere for more than two seconds, it is a failure. On
// success `table` becomes what was written and the new entry's rank is returned; a failure
// raises GameError and leaves `table` and the file as they were.
int StoreNewRecord(const std::string& scoreFilePath, int gameType, const TopTenEntry& record,
                   TopTenTable& table);

// Deletes the table's file; returns false, changing nothing, when there is none.
bool DeleteTopTenTable(const std::string& scoreFilePath);

// The character code a name box takes for a typed one (the window's OnKeyPress hands it over): an
// apostrophe for a double quote, every other character (Enter and Backspace among them) as it is.
int SanitiseNameCharacter(int typed);

// ScoreFilePath for the kind of game the settings choose.
void BuildScoreFilePath();

// TenthPlaceScore from the table ScoreFilePath names; a table that does not exist is written as the
// default table of GameTypeSetting (a damaged one is read as ReadTopTenFile reads it, and left alone).
// A table that cannot be read raises GameError, for the caller to report and end the program. A
// default table that cannot be written (or not under the lock) is handed back instead, TenthPlaceScore
// already holding the default bar, for the caller to report while the game goes on.
std::optional<platform::GameError> LoadTenthPlaceScore();
