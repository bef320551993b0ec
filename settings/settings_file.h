// The settings file brx.ini: one line of the six settings, read once at start-up with each field
// checked on its own, and written whole by Save.
#pragma once

#include <filesystem>

// The six fields of the file, in its order. Music and sound are stored negated (-1 on, 1 off): the
// toggles that start the music and the sound at load negate them back to the in-memory 1 = on.
struct SettingsRecord {
    int GameType = 0;
    int FigureSet = 0;
    int ExtraColors = 0;
    int StartLevel = 0;
    int NegatedMusic = -1;
    int NegatedSound = -1;

    bool operator==(const SettingsRecord&) const = default;
};

// The program folder's brx.ini.
std::filesystem::path SettingsFilePath();

// Reads the six fields and checks each: a value out of range, or not a number at all, takes that
// field's default alone; the start level is first rounded down. A missing file, or one that ends
// before the sixth value, gives all the defaults. Never creates the file.
// Raises GameError for any other failure: the caller reports it and ends the program.
// LoadSettings stores the result into the six settings as it is, then runs BuildScoreFilePath,
// ToggleMusic and ToggleSound, whose negation turns the stored music and sound into 1 = on.
SettingsRecord ReadSettingsFile(const std::filesystem::path& path);

// Writes exactly the six fields, comma-separated, and CR LF. The old file stays whole if this fails;
// the GameError raised says which file could not be saved and why. saveini passes the four game-kind
// settings and -MusicSetting, -SoundSetting.
void WriteSettingsFile(const std::filesystem::path& path, const SettingsRecord& record);
